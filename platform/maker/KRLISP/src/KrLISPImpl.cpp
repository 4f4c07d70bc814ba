// The interpreter object the program makes for each document, and the two
// exports through which the program makes and frees it.
#include "krlisp/KrLISPImpl.h"

#include "krlisp/KrLispConvert.h"
#include "krlisp/KrLispDialogs.h"

#include <kernel/KrLISPKernel.h>

#include <dlfcn.h>

CKrLISPImpl::CKrLISPImpl() = default;
CKrLISPImpl::~CKrLISPImpl()
{
  KrLisp::ForgetDialogs(m_lisp);
  // The document is going: its libraries close without their unload entry.
  for (const Library& library : m_libraries)
    dlclose(library.handle);
}

void CKrLISPImpl::Initialize(CKrLISPKernel* host) { m_lisp.SetHost(host); }

void CKrLISPImpl::Evaluate(const CKrString& expression, OdResBufPtr& result, bool resultWanted)
{
  KrLisp::Error::Kind failed = KrLisp::Error::kNone;
  const KrLisp::Value value = m_lisp.EvalText(expression.str(), &failed);
  if (failed != KrLisp::Error::kNone)
    result = OdResBuf::newRb(failed == KrLisp::Error::kCancel ? OdResBuf::kRtCancel : OdResBuf::kRtError);
  else if (resultWanted)
  {
    result = KrLisp::ToResBuf(value);
    if (result.isNull())
      result = OdResBuf::newRb(OdResBuf::kRtNone);
  }
  else
    m_lisp.Write(KrLisp::Interpreter::Print(value, true));
}

void CKrLISPImpl::RunStartup()
{
  KrLisp::Symbol* startup = m_lisp.Intern(L"S::STARTUP");
  if (startup->bound && startup->value.isFunction())
    m_lisp.EvalText(L"(S::STARTUP)", nullptr);
}

void CKrLISPImpl::Shutdown() { m_lisp.SetHost(nullptr); }

void CKrLISPImpl::DialogCreated(void* dialog) { KrLisp::DialogCreated(m_lisp, dialog); }
void CKrLISPImpl::DialogStarted() { KrLisp::DialogStarted(m_lisp); }
void CKrLISPImpl::DialogsEnded() { KrLisp::DialogsEnded(m_lisp); }

extern "C" {
KRLISP_EXPORT CKrLISP* CreateKrLISP() { return new CKrLISPImpl(); }
KRLISP_EXPORT void DeleteKrLISP(CKrLISP* lisp)
{
  delete lisp;
  // The last document's interpreter gone: the cells go back to the heap.
  KrLisp::ReleaseFreeConsCells();
}
}
