// The LISP host of a document: it makes the document's interpreter through
// the LISP module, hands it expressions, and serves what the interpreter
// asks of the program (commands, variables, prompts, output, Esc).
#pragma once

#include <kernel/KrLISPKernel.h>

#include <kit/EdCommand.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CKrDocument;
class CKrLISPModule;

// Watches the keyboard while LISP computes: Esc asks for a break; other keys
// are held and handed on when the evaluation ends, and mouse input is
// dropped, so that nothing starts in the middle. While a prompt waits for its
// answer, the input is the prompt's.
class CKrLISPBreakWatch : public QObject
{
public:
  explicit CKrLISPBreakWatch(std::function<bool()> promptWaiting) : m_promptWaiting(std::move(promptWaiting)) {}
  ~CKrLISPBreakWatch() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool IsBreakRequested() const { return m_break; }
  void Clear() { m_break = false; }

private:
  std::function<bool()> m_promptWaiting;
  bool m_break = false;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> m_heldKeys;
};

class CKrLISPKernelImpl : public CKrLISPKernel
{
public:
  explicit CKrLISPKernelImpl(CKrDocument* document);
  ~CKrLISPKernelImpl() override;
  CKrLISPKernelImpl(const CKrLISPKernelImpl&) = delete;
  CKrLISPKernelImpl& operator=(const CKrLISPKernelImpl&) = delete;

  // The module that makes the interpreters: the hub's unless one is given.
  static void SetModule(CKrLISPModule* module);
  static CKrLISPModule* Module();

  void InitializeLISP(CKrAPI* api) override;
  void RunStartup() override;
  void UninitializeLISP() override;
  void ExecuteLISP(const CKrString& expression, OdResBufPtr& result, bool resultWanted) override;

  int ZPCCO_SetCommandState(const wchar_t* name, int state) override;
  int ZPCCO_RegisterCmd(const wchar_t* name, short type) override;
  int ZPCCO_UnregisterCmd(const wchar_t* name) override;
  int ZPCCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile, const wchar_t* helpKey) override;
  void* LoadLib(const wchar_t* name) override;
  int GetZPCERRNO() override;
  void SetZPCERRNO(int value) override;
  CKrLISP* GetKrLisp() override { return m_pLISP; }
  CKrAPI* GetKrAPI() override { return m_pAPI; }

  CKrUserIO* GetKrUserIO() override;
  void Write(const CKrString& text) override;
  OdResBufPtr SendCommand(const OdResBufPtr& chain) override;
  bool GetVariable(const CKrString& name, OdResBufPtr& value) override;
  bool SetVariable(const CKrString& name, const OdResBuf* value, CKrString* reason) override;
  CKrString FindFile(const CKrString& name) override;
  CKrString FindCodeFile(const CKrString& name) override;
  bool UserBreak() override;
  int Menucmd(const CKrString& request, CKrString& reply) override;

  // The result type of the evaluation that ended last (0 before any): the
  // parser reports a LISP cancel as 5000, a LISP command still ends cancelled.
  int LastOutcome() const { return m_lastOutcome; }
  void ClearLastOutcome() { m_lastOutcome = 0; }

  // The LISP command of this document's group with that name, or null.
  OdEdCommandPtr FindLISPCommand(const CKrString& name) const;
  CKrDocument* GetDocument() const { return m_pDocument; }

private:
  CKrDocument* m_pDocument;
  CKrAPI* m_pAPI = nullptr;
  CKrLISP* m_pLISP = nullptr;
  CKrLISPModule* m_pMadeBy = nullptr;
  int m_evaluating = 0;
  int m_lastOutcome = 0;
  std::unique_ptr<CKrLISPBreakWatch> m_pBreakWatch;
  QElapsedTimer m_lastPoll;
};

// The entry for other parts of command processing (menu macros and the like)
// that hand LISP text to a document: evaluates it as the document's LISP
// host does. With resultWanted the value comes back as a result buffer (a
// point, number, text, 5019 for nil); otherwise it is printed. An error gives
// -5001, a cancel -5002; null without a document or interpreter.
OdResBufPtr KrEvaluateLISP(CKrDocument* document, const CKrString& expression, bool resultWanted);
