// The command parser: turns the tokens of a chain into actions on one
// document: cancels, answers to a waiting prompt, commands (also
// transparent ones in the middle of a prompt), repeats and posted expressions.
#pragma once

#include <kernel/KrCommandContext.h>
#include <kernel/KrExpressionParser.h>

#include <functional>

class CKrCommandContextImpl;
class CKrCommandsHistoryImpl;

// What the parser asks of the areas above it; each may be empty.
struct CKrCommandParserHooks
{
  // The command window has typed text of its own for the document.
  std::function<bool(CKrDocument*)> hasLiteralInput;
  // Moves the typed input behind the echo text of the document's line.
  std::function<void(CKrDocument*)> flushInputToken;
  // Rebuilds the input line of the command window.
  std::function<void()> updateCommandLine;
  // Runs the start-up of a document after a command that asks for it.
  std::function<void(CKrDocument*)> executeDocumentStartup;
  // Records a kit error that ended a command (document, global name, text).
  std::function<void(CKrDocument*, const CKrString&, const CKrString&)> recordException;
  // Takes the oldest posted expression; null when none waits.
  std::function<OdResBufPtr()> takePostedExpression;
};

class CKrCommandParser : public CKrExpressionParser
{
public:
  enum
  {
    kMaxCommandStackDepth = 11
  };

  CKrCommandParser(CKrDocument* document, const OdResBufPtr& chain);
  ~CKrCommandParser() override;

  // The first token of the text with its terminator, as a 5005 value.
  CKrString ParseString(const CKrString& text, OdResBufPtr& value) override;
  void ProcessToken(const OdResBufPtr& in, OdResBufPtr& out) override;
  // Runs the token's command through the kit's command stack. Kit errors end
  // here: a cancel gives -5002, any other error -5001.
  void ExecuteCommand(const CKrCommandToken& token, OdResBufPtr& out);
  void ExecuteLISP(const CKrString& expression, OdResBufPtr& out);

  static CKrString FlushInputToken(CKrDocument* document);
  static void Fire_lispWillStart(OdEdCommandContext* context, const CKrString& expression);
  static void Fire_lispCancelled(OdEdCommandContext* context);
  static void Fire_lispEnded(OdEdCommandContext* context);

  static CKrCommandParserHooks& Hooks();

  static CKrCommandContextImpl* ContextOf(CKrDocument* document);
  static CKrCommandsHistoryImpl* HistoryOf(CKrDocument* document);

private:
  void afterToken(CKrDocument* document, const OdEdCommandPtr& command);
  bool sameViewCommand(const CKrCommandToken& token, CKrDocument* document, OdResBufPtr& out,
                       const OdResBufPtr& in);
};
