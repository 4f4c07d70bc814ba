// The token parser that every command chain runs through: it hands out the
// values of a chain one at a time, cutting raw text into tokens, keeps the
// parsers chained behind it and the flags its callers set.
#pragma once

#include <kernel/KrString.h>

#include <kit/ResBuf.h>

#include <string>

class CKrDocument;
class CKrExecutionContext;

class CKrExpressionParser
{
public:
  // The chain stays the caller's; the parser copies the values it keeps.
  CKrExpressionParser(CKrDocument* document, const OdResBufPtr& chain);
  // Deletes the parsers chained behind it.
  virtual ~CKrExpressionParser();
  CKrExpressionParser(const CKrExpressionParser&) = delete;
  CKrExpressionParser& operator=(const CKrExpressionParser&) = delete;

  // The first token of text (ExtractToken on a copy); value becomes a 5005
  // value holding it. The default keeps the terminator out of the token.
  virtual CKrString ParseString(const CKrString& text, OdResBufPtr& value);
  virtual void ProcessToken(const OdResBufPtr& in, OdResBufPtr& out) = 0;
  // No value is left in the buffer.
  virtual bool IsEmpty() const;
  // A chance to change raw text before it is cut; nothing by default.
  virtual void PrepareStringToParse(CKrString& text) {}
  // How much of the raw text, from pos, ParseString is shown for the token
  // that ends (terminator included) at tokenEnd. By default the token's
  // whole line, or all that is left for an expression; a parser that only
  // cuts the first token needs no more than tokenEnd.
  virtual size_t TokenWindowEnd(const std::wstring& text, size_t pos, size_t tokenEnd) const;

  // The next value of the buffer: raw text (1000) is cut into tokens, a
  // token at a time (each a 5005 value holding the token with its
  // terminator: a blank or a line feed, only a line feed while white space
  // is ignored; a blank inside double quotes ends nothing unless double
  // quotes are ignored); the end marker 5000 is skipped; any other value is
  // handed out as it stands. False when nothing is left.
  bool GetToken(OdResBufPtr& value);
  // What is left: the rest of a raw text first (as a new 1000 value), then
  // the values behind it, which are the buffer's own (taking tokens leaves
  // them as they are; callers read them and never change them). Null when
  // nothing is left.
  OdResBufPtr GetBuffer() const;
  // The rest begins with raw text (GetBuffer would hand out a 1000 value first).
  bool IsRawTextAhead() const;
  void ClearBuffer();
  // Puts values in front of the buffer (a chain, copied).
  void PushFront(const OdResBufPtr& chain);

  CKrDocument* GetKrDocument() const { return m_pDocument; }

  // Cuts the first token off text and returns it with its terminator. A
  // token ends after the first blank (unless ignoreWhiteSpace) or line feed
  // outside double quotes (inside them when ignoreDoubleQuotes). With
  // keepTerminator false the terminator is dropped from the result. The
  // other flags are kept for callers that pass them.
  static CKrString ExtractToken(CKrString& text, bool ignoreWhiteSpace, bool keepTerminator, bool ignoreDoubleQuotes,
                                bool stopAtLineFeed, bool unused);
  // The length of the text's first token with its terminator, as
  // ExtractToken would cut it; nothing is copied.
  static size_t TokenLength(const std::wstring& text, bool ignoreWhiteSpace, bool ignoreDoubleQuotes);

  // The chain of parsers behind this one: SetNextParser appends at the end
  // and takes ownership; GetLastParser is the last of the chain (null when
  // none is chained); PopLastParser deletes the last one.
  void SetNextParser(CKrExpressionParser* parser);
  CKrExpressionParser* GetNextParser() const { return m_pNext; }
  CKrExpressionParser* GetLastParser() const;
  void PopLastParser();

  // Flags, all false after construction.
  void SuppressSystemOutput(bool on) { m_suppressSystemOutput = on; }
  void SuppressCommandOutput(bool on) { m_suppressCommandOutput = on; }
  void SuppressCommandNames(bool on) { m_suppressCommandNames = on; }
  void SetIgnoreLISP(bool on) { m_ignoreLISP = on; }
  void DisableHistory(bool on) { m_historyDisabled = on; }
  void ProhibitSelectionSetModifications(bool on) { m_noSelectionSetChanges = on; }
  void SetIgnoreDoubleQuotes(bool on) { m_ignoreDoubleQuotes = on; }
  void SetHiddenCommandAllowed(bool on) { m_hiddenCommandAllowed = on; }
  void SetUCS(bool on) { m_ucs = on; }
  void SetLispResultWanted(bool on) { m_lispResultWanted = on; }
  void SetIgnoreWhiteSpace(bool on) { m_ignoreWhiteSpace = on; }
  void SetContinuousCommand(bool on) { m_continuousCommand = on; }
  void SetIgnoreMacroSymbols(bool on) { m_ignoreMacroSymbols = on; }
  // The text is all the input the run gets (a run made and waited for by
  // an add-in): a prompt that finds it used up is cancelled instead of
  // waiting for input that only the caller's return could bring.
  void SetEndsWithItsText(bool on) { m_endsWithItsText = on; }
  bool IsSystemOutputSuppressed() const { return m_suppressSystemOutput; }
  bool IsCommandOutputSuppressed() const { return m_suppressCommandOutput; }
  bool IsCommandNamesSuppressed() const { return m_suppressCommandNames; }
  bool IsLISPIgnored() const { return m_ignoreLISP; }
  bool IsHistoryDisabled() const { return m_historyDisabled; }
  bool IsSelectionSetModificationProhibited() const { return m_noSelectionSetChanges; }
  bool IsDoubleQuotesIgnored() const { return m_ignoreDoubleQuotes; }
  bool IsHiddenCommandAllowed() const { return m_hiddenCommandAllowed; }
  bool IsUCS() const { return m_ucs; }
  bool IsLispResultWanted() const { return m_lispResultWanted; }
  bool IsWhiteSpaceIgnored() const { return m_ignoreWhiteSpace; }
  bool IsContinuousCommand() const { return m_continuousCommand; }
  bool IsMacroSymbolsIgnored() const { return m_ignoreMacroSymbols; }
  bool EndsWithItsText() const { return m_endsWithItsText; }

  // True while ProcessToken runs (the parser then stays in its chain).
  bool IsProcessing() const { return m_processing; }
  void SetProcessing(bool on) { m_processing = on; }
  // True while a prompt fed by the parser waits in its loop.
  bool IsPaused() const { return m_paused; }
  void SetPaused(bool on) { m_paused = on; }

  // The context that runs the parser; set by the context.
  CKrExecutionContext* GetExecutionContext() const { return m_pExecutionContext; }
  void SetExecutionContext(CKrExecutionContext* context) { m_pExecutionContext = context; }

  // The parser handling a top-level token, process-wide.
  static CKrExpressionParser* GetStaticExpressionParser();
  static void SetStaticExpressionParser(CKrExpressionParser* parser);

private:
  // The next value of this parser's own buffer, without the chain behind it.
  bool takeOwnToken(OdResBufPtr& value);
  // The end (terminator included) of the raw-text token at m_rawPos; an
  // expression left open takes the raw-text values that follow it.
  size_t scanRawToken();

  CKrDocument* m_pDocument;
  OdResBufPtr m_pBuffer; // copies of the values still to hand out
  std::wstring m_rawText; // the current raw text; from m_rawPos on not yet cut
  size_t m_rawPos = 0;
  bool m_inRawText = false;
  CKrExpressionParser* m_pNext = nullptr;
  CKrExecutionContext* m_pExecutionContext = nullptr;
  bool m_suppressSystemOutput = false;
  bool m_suppressCommandOutput = false;
  bool m_suppressCommandNames = false;
  bool m_ignoreLISP = false;
  bool m_historyDisabled = false;
  bool m_noSelectionSetChanges = false;
  bool m_ignoreDoubleQuotes = false;
  bool m_hiddenCommandAllowed = false;
  bool m_ucs = false;
  bool m_lispResultWanted = false;
  bool m_ignoreWhiteSpace = false;
  bool m_continuousCommand = false;
  bool m_ignoreMacroSymbols = false;
  bool m_endsWithItsText = false;
  bool m_processing = false;
  bool m_paused = false;
};
