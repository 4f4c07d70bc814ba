// The interpreter of a document's LISP, made by the LISP library that the
// program opens at run time through its exports CreateKrLISP and DeleteKrLISP.
#pragma once

#include <kernel/KrString.h>

#include <kit/ResBuf.h>

class CKrLISPKernel;

class CKrLISP
{
public:
  virtual ~CKrLISP() = default;

  // Binds the interpreter to the document's LISP host, which it calls back.
  virtual void Initialize(CKrLISPKernel* host) = 0;
  // Evaluates every expression of the text. With resultWanted the value of
  // the last one becomes result (as a value a prompt takes); otherwise it is
  // printed on the command line. An error gives a -5001 result, a cancel -5002.
  virtual void Evaluate(const CKrString& expression, OdResBufPtr& result, bool resultWanted) = 0;
  // The document's start-up: runs S::STARTUP when it is defined.
  virtual void RunStartup() = 0;
  // The document is going: no further call reaches the host.
  virtual void Shutdown() = 0;
};

// The library's exports, with C linkage.
extern "C" {
typedef CKrLISP* (*CreateKrLISPFn)();
typedef void (*DeleteKrLISPFn)(CKrLISP* lisp);
}
