// The LISP library's interpreter object: one per document.
#pragma once

#include "krlisp/KrLispInterpreter.h"

#include <kernel/KrLISP.h>

#define KRLISP_EXPORT __attribute__((visibility("default")))

class CKrLISPImpl : public CKrLISP
{
public:
  CKrLISPImpl();
  ~CKrLISPImpl() override;

  void Initialize(CKrLISPKernel* host) override;
  void Evaluate(const CKrString& expression, OdResBufPtr& result, bool resultWanted) override;
  void RunStartup() override;
  void Shutdown() override;

  KrLisp::Interpreter& Interpreter() { return m_lisp; }

private:
  KrLisp::Interpreter m_lisp;
};

extern "C" {
KRLISP_EXPORT CKrLISP* CreateKrLISP();
KRLISP_EXPORT void DeleteKrLISP(CKrLISP* lisp);
}
