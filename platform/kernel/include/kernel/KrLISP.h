// The interpreter of a document's LISP, made by the LISP library that the
// program opens at run time through its exports CreateKrLISP and DeleteKrLISP.
#pragma once

#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>

#include <kit/ResBuf.h>

class CKrAPI;
class CKrLISPKernel;
struct zpt_resbufA;
struct zpt_resbufW;

// The notification functions of an add-in library (code, value or null).
typedef int (*zpt_notify_funcA)(int code, const zpt_resbufA* value);
typedef int (*zpt_notify_funcW)(int code, const zpt_resbufW* value);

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

  // What the C-level interface asks of the interpreter. Lists are made with
  // the allocator of the interface object given and released through it by
  // the caller. Results: 5100, -5001 for an error or nothing to answer,
  // -5002 for a cancelled evaluation. An interpreter that offers fewer
  // answers -5001 (or null) for the rest.

  // Evaluates every expression of a LISP file (found as LOAD finds it).
  virtual int LoadLisp(const CKrString&) { return kKrResultError; }
  // The files loaded through LoadLisp, in the order of their first load; null for none.
  virtual zpt_resbufW* Loaded(CKrAPI&) { return nullptr; }
  // The value of a symbol; an unbound symbol is nil (one 5019 element).
  virtual int GetSym(CKrAPI&, const CKrString&, zpt_resbufW** value)
  {
    if (value)
      *value = nullptr;
    return kKrResultError;
  }
  // Sets a symbol to the value of the list (several values make a list of them).
  virtual int SetSym(const CKrString&, const zpt_resbufW*) { return kKrResultError; }
  // Calls the function that the first element names (a string) with the
  // values after it as arguments; -5001 also when no function has that name.
  virtual int Invoke(CKrAPI&, const zpt_resbufW*, zpt_resbufW** result)
  {
    if (result)
      *result = nullptr;
    return kKrResultError;
  }
  // Whether the name is bound to a function of the engine.
  virtual bool IsFunction(const CKrString&) const { return false; }
  // External functions: a name that LISP calls, bound to a C function, which
  // reads its arguments with GetArguments and answers with SetReturnResBuf.
  virtual int Register(const CKrString&, const CKrString&, const OdUInt64*) { return kKrResultError; }
  virtual int RegFunc(const CKrString&, int (*)()) { return kKrResultError; }
  virtual int UnregFunc(const CKrString&) { return kKrResultError; }
  // While an external function runs: its arguments, and the value it returns.
  virtual zpt_resbufW* GetArguments(CKrAPI&) { return nullptr; }
  virtual int SetReturnResBuf(const zpt_resbufW*) { return kKrResultError; }
  // The name of the external function running, empty when none runs.
  virtual CKrString GetCallingFunctionName() const { return CKrString(); }
  // The loaded add-in libraries: two elements each, the second holding in
  // its two value words the library's char and wide notification functions
  // (zpt_notify_funcA, zpt_notify_funcW; either may be null).
  virtual int GetApplicationList(CKrAPI&, zpt_resbufW** list)
  {
    if (list)
      *list = nullptr;
    return kKrResultError;
  }

  // C add-in libraries (kernel/KrZptApplication.h): loads the library of the
  // file (found on the support path when it names no folder) and calls its
  // entry, or calls its unload entry, takes back the LISP functions it
  // registered and closes it. kKrResultNormal, or kKrResultError.
  virtual int LoadApplication(CKrAPI&, const CKrString&, bool) { return kKrResultError; }

  // Dialogs of the document's interface object: a dialog was made (its
  // handle), a dialog's run ended (after every start, whatever it answered),
  // and every dialog was ended at once.
  virtual void DialogCreated(void*) {}
  virtual void DialogStarted() {}
  virtual void DialogsEnded() {}
};

// The library's exports, with C linkage.
extern "C" {
typedef CKrLISP* (*CreateKrLISPFn)();
typedef void (*DeleteKrLISPFn)(CKrLISP* lisp);
}
