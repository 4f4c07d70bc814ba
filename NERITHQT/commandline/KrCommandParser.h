// The command parser: turns the tokens of a chain into actions on one
// document: cancels, answers to a waiting prompt, commands (also
// transparent ones in the middle of a prompt), repeats and posted expressions.
#pragma once

#include <kernel/KrCommandContext.h>
#include <kernel/KrExpressionParser.h>

#include <functional>
#include <vector>

class CKrCommandContextImpl;
class CKrCommandsHistoryImpl;
class CKrScriptEngineImpl;
class CKrUserIO;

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
  // ParseString needs the token alone.
  size_t TokenWindowEnd(const std::wstring&, size_t, size_t tokenEnd) const override { return tokenEnd; }
  // Runs the token's command through the kit's command stack. Kit errors end
  // here: a cancel gives -5002, any other error -5001.
  void ExecuteCommand(const CKrCommandToken& token, OdResBufPtr& out);
  void ExecuteLISP(const CKrString& expression, OdResBufPtr& out);

  static CKrString FlushInputToken(CKrDocument* document);
  static void Fire_lispWillStart(OdEdCommandContext* context, const CKrString& expression);
  static void Fire_lispCancelled(OdEdCommandContext* context);
  static void Fire_lispEnded(OdEdCommandContext* context);

  static CKrCommandParserHooks& Hooks();

  // The program is on its way out (its exit was asked for, or a termination
  // signal arrived): long work stops so that control gets back to the event loop.
  static bool IsProgramEnding();

  static CKrCommandContextImpl* ContextOf(CKrDocument* document);
  static CKrCommandsHistoryImpl* HistoryOf(CKrDocument* document);

protected:
  // Marks the parser as processing and restores the earlier state on every exit.
  class ProcessingScope
  {
  public:
    explicit ProcessingScope(CKrExpressionParser* parser) : m_pParser(parser), m_was(parser->IsProcessing())
    {
      parser->SetProcessing(true);
    }
    ~ProcessingScope() { m_pParser->SetProcessing(m_was); }

  private:
    CKrExpressionParser* m_pParser;
    bool m_was;
  };
  // The start of ProcessToken that this parser and the macro parser share: a
  // parser chained behind this one takes the token (and goes once it is used
  // up), and a value that is no text passes as it is. True when that finished
  // the token.
  bool TakenBeforeText(const OdResBufPtr& in, OdResBufPtr& out);

private:
  // The prompt, keywords and initget flags that a transparent command interrupts.
  struct SavedPrompt
  {
    CKrString prompt;
    std::vector<CKrString> global, local;
    int initget = 0;
    void Take(CKrUserIO* io);
    void GiveBack(CKrUserIO* io) const;
  };

  // The steps of ProcessToken, in their order. Each that returns true has
  // finished the token and set the out value.
  bool takeLeadingToken(CKrDocument* document, const OdResBufPtr& in, CKrString& text, OdResBufPtr& out);
  // An answer to a waiting prompt that is neither a transparent command nor
  // LISP goes to the prompt as typed, without being looked up as a command.
  bool answerAsTyped(CKrDocument* document, const CKrString& text, const OdResBufPtr& in, OdResBufPtr& out);
  bool answerWaitingPrompt(CKrDocument* document, const CKrCommandToken& token, const OdResBufPtr& in,
                           OdResBufPtr& out);
  bool refuseTooDeep(CKrDocument* document, const CKrString& text, OdResBufPtr& out);
  void beginToken(CKrDocument* document, const CKrCommandToken& token);
  void processLISPToken(CKrDocument* document, const CKrCommandToken& token, const OdResBufPtr& in,
                        OdResBufPtr& out);
  void processCommandToken(CKrDocument* document, const CKrCommandToken& token, const OdResBufPtr& in,
                           OdResBufPtr& out);
  void echoCommandName(CKrDocument* document, const CKrCommandToken& token, const OdResBufPtr& in,
                       const OdEdCommandPtr& command);
  void runCommand(CKrDocument* document, const CKrCommandToken& token, const OdEdCommandPtr& command,
                  OdResBufPtr& out);
  void repeatCommand(CKrCommandContextImpl* context, const OdEdCommandPtr& command, const OdResBufPtr& out);
  void resumePrompt(CKrDocument* document, const SavedPrompt& saved, const OdEdCommandPtr& command);
  void endToken(CKrDocument* document, const CKrCommandToken& token, const OdEdCommandPtr& command,
                const OdResBufPtr& out);
  void afterToken(CKrDocument* document, const OdEdCommandPtr& command);
  void sendExpressionToExecute(CKrDocument* document, CKrCommandContextImpl* context);
  void chainScript(CKrScriptEngineImpl* script, CKrCommandContextImpl* context);
  bool sameViewCommand(const CKrCommandToken& token, CKrDocument* document, OdResBufPtr& out,
                       const OdResBufPtr& in);
};
