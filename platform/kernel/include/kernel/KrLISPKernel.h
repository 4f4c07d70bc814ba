// The LISP host object of a document.
#pragma once

class CKrLISPKernel
{
public:
  virtual ~CKrLISPKernel() = default;

  // Runs the LISP start-up of the document's interpreter.
  virtual void RunStartup() = 0;
};
