// The command entry of the program: every command, answer and expression
// reaches a document through KrCommandEntry (installed behind the kernel's
// KrSendCommand), and the chains it takes are built by CreateRbCommandChain.
// Menu macros run through CKrMacroParser, which reads their control tokens
// in front of the command parser.
#pragma once

#include "commandline/KrCommandParser.h"

#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <cstdarg>
#include <memory>

class CKrDocument;
class CKrInputContextReactor;
class CKrExpressionParser;

// Builds the parser over the chain and either hands it to the prompt that
// waits in the document or runs it in the active execution context. A null
// chain gives a 5000 value; input that no waiting prompt can take gives -5001.
OdResBufPtr KrCommandEntry(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                           const OdResBufPtr& chain);
// The same for a chain handed over: it is let go once the parser has its
// copy, so a long script is not held twice while it runs.
OdResBufPtr KrCommandEntryTaking(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                                 OdResBufPtr chain);

// Pairs of type code and value (see KrCreateRbCommandChain); null when empty.
OdResBufPtr CreateRbCommandChain(int firstType, va_list args);
OdResBufPtr CreateRbCommandChain(int firstType, ...);

// The parser flags of a data record, in the order the entry sets them.
void KrApplyParserData(CKrExpressionParser* parser, const CKrExpressionParserData& data);

// The parser of menu and toolbar macros: control tokens ("^C", ";", "\\",
// "*^C", the toggles), "$M=" DIESEL text and "$P" pop-up items; plain text
// collects in the document's pending execution text and leaves, once a blank
// or line feed ends it, as one piece for the command parser.
class CKrMacroParser : public CKrCommandParser
{
public:
  // Keeps MENUECHO bit 0 to restore it when the parser goes.
  CKrMacroParser(CKrDocument* document, const OdResBufPtr& chain);
  ~CKrMacroParser() override;

  CKrString ParseString(const CKrString& text, OdResBufPtr& value) override;
  void ProcessToken(const OdResBufPtr& in, OdResBufPtr& out) override;
  void PrepareStringToParse(CKrString& text) override { EvaluateMenuText(text); }
  // A macro's token may depend on its whole line (a pop-up item is never split).
  size_t TokenWindowEnd(const std::wstring& text, size_t pos, size_t tokenEnd) const override
  {
    return IsMacroSymbolsIgnored() ? tokenEnd : CKrExpressionParser::TokenWindowEnd(text, pos, tokenEnd);
  }
  // A macro paused for input is not used up.
  bool IsEmpty() const override;

  // The rest of a paused macro comes back once the user answered (typed
  // input chained behind the parser, or the end of the prompt).
  bool IsHoldingPause() const { return !m_pHeld.isNull(); }
  void ResumeAfterPause();
  // "$M=..." replaced by its DIESEL result; false (text unchanged) when the
  // text does not start with "$M" or holds no second "$".
  bool EvaluateMenuText(CKrString& text);

  virtual void OnMenu(const CKrString& text);
  virtual void OnCtrlB();
  virtual void OnCtrlC();
  virtual void OnCtrlD();
  virtual void OnCtrlE();
  virtual void OnCtrlG();
  virtual void OnCtrlH();
  virtual void OnCtrlO();
  virtual void OnCtrlP();
  virtual void OnCtrlQ() {}
  virtual void OnCtrlT();
  virtual void OnCtrlV();
  virtual void OnCtrlZ() {}
  virtual void OnCommand(const OdResBufPtr& in, OdResBufPtr& out);
  virtual void OnArbitraryInput(const CKrString& text);

  // The next token of a macro text: a control token, a LISP expression, or
  // plain text up to and with its blank or line feed, or up to the next
  // control token. A last word without terminator gets a blank (implicit).
  // consumed is what the token takes of the text.
  static CKrString ExtractMacroToken(const CKrString& text, bool ignoreWhiteSpace, bool ignoreDoubleQuotes,
                                     bool ignoreLISP, int& consumed);

  // What a "$P" item asks of the user interface: its menu section (0 is the
  // cursor menu) takes the item the value names, or pops up for "*". Empty
  // until the user interface is there.
  static std::function<void(int section, const CKrString& value)>& MenuSectionHandler();

private:
  struct Pass;
  // The steps of ProcessToken: one token of the loop (true ends the call),
  // the control tokens of the table, plain text, a piece sent, a pause and
  // the echo at the end of the call.
  bool takeMacroToken(Pass& pass, const CKrString& token, OdResBufPtr& out);
  bool takeControlToken(const CKrString& token, OdResBufPtr& out, bool& stop);
  void addPlain(Pass& pass, const CKrString& text);
  void sendPiece(Pass& pass, wchar_t terminator, OdResBufPtr& out);
  void pauseForInput(CKrDocument* document, OdResBufPtr& out);
  void finishPass(Pass& pass, bool exhausted);

  bool m_bMenuEcho;
  // The rest of the macro, held back during a pause so that the waiting
  // prompt takes the user's own input first.
  OdResBufPtr m_pHeld;
  std::unique_ptr<CKrInputContextReactor> m_pResumeReactor;
};
