// A document's command state as the host sees it: the stack of command
// tokens and what is running on it.
#pragma once

#include <kernel/KrString.h>

#include <kit/EdCommand.h>

#include <string_view>

class CKrExpressionParser;

// One entry of a document's command stack: a token of a command line and
// what it names. A leading "'" asks for a transparent run, "(" or "!" starts
// a LISP expression; "_" (global name only) and "." in front of a name are
// dropped before the kit's command stack is asked, global names first. The
// command processing marks the token when it starts its command and when
// the command is a LISP-defined one.
class CKrCommandToken
{
public:
  CKrCommandToken() = default;
  // The text as typed, terminator included; it is trimmed (blanks, then line feeds).
  CKrCommandToken(const CKrString& text, CKrExpressionParser* parser);
  virtual ~CKrCommandToken() = default;

  // The trimmed text.
  const CKrString& GetToken() const { return m_text; }
  // The name without its prefixes (for a command the command's local name);
  // a LISP expression's text.
  CKrString GetCommandName() const;
  // The command of the name, or null.
  OdEdCommandPtr GetCommand() const { return m_command; }
  CKrExpressionParser* GetParser() const { return m_pParser; }
  bool IsQuoted() const { return m_quoted; }
  bool IsLISP() const { return m_lisp; }
  bool IsSetVarCommand() const;

  bool IsStartMarked() const { return m_startMarked; }
  void SetStartMarked(bool marked) { m_startMarked = marked; }
  bool IsLISPRegisteredCommand() const { return m_lispRegistered; }
  void SetLISPRegisteredCommand(bool lisp) { m_lispRegistered = lisp; }

  // The text without trailing blanks and then without trailing line feeds.
  static CKrString Trimmed(const CKrString& text);
  static std::wstring_view TrimmedView(std::wstring_view text);
  // Whether a trimmed text asks for a transparent run or starts a LISP
  // expression, read as the constructor reads it but without a look-up.
  static bool IsQuotedOrLISP(const CKrString& text);

private:
  CKrString m_text;
  CKrString m_name;
  OdEdCommandPtr m_command;
  CKrExpressionParser* m_pParser = nullptr;
  bool m_quoted = false;
  bool m_lisp = false;
  bool m_startMarked = false;
  bool m_lispRegistered = false;
};

class CKrCommandContext
{
public:
  virtual ~CKrCommandContext() = default;

  // The token stays the caller's; it must stay alive until it is popped.
  virtual void PushToken(CKrCommandToken* token) = 0;
  virtual void PopToken() = 0;
  // The top token, or null.
  virtual CKrCommandToken* GetActiveCommandToken() const = 0;
  virtual int GetCommandStackDepth() const = 0;
  virtual bool IsLISPActive() const = 0;
  virtual bool IsTransparentCommandActive() const = 0;
  // Empty when no command runs.
  virtual CKrString GetActiveCommandName() const = 0;
  // No command runs and none waits for input.
  virtual bool IsQuiescent() const { return GetCommandStackDepth() == 0; }
  // The token at a place of the stack, 0 the bottom; null outside the stack
  // or where the context keeps no token.
  virtual CKrCommandToken* GetCommandToken(int index) const
  {
    return index >= 0 && index == GetCommandStackDepth() - 1 ? GetActiveCommandToken() : nullptr;
  }
  // The local names of the stacked commands from the bottom up, run
  // together, "'" before each quoted token; tokens without a command (LISP
  // expressions) and LISP-defined commands add no name.
  virtual CKrString get_CMDNAMES() const;
  // The repeat mode: the running command starts again when it ends, until
  // the mode is cleared.
  virtual bool IsMultipleActive() const { return false; }
  virtual void SetMultipleActive(bool active) {}
};
