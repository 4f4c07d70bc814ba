// The LISP host object of a document: what the document asks of its LISP
// and what the interpreter calls back. The host services answer "none" by
// default, so a host that offers fewer stays valid.
#pragma once

#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>

#include <kit/ResBuf.h>

class CKrAPI;
class CKrLISP;
class CKrUserIO;

class CKrLISPKernel
{
public:
  virtual ~CKrLISPKernel() = default;

  // Runs the LISP start-up of the document's interpreter.
  virtual void RunStartup() = 0;

  // The document's side: a drawing was attached, the document goes, an
  // expression is to be evaluated (see CKrLISP::Evaluate).
  virtual void InitializeLISP(CKrAPI*) {}
  virtual void UninitializeLISP() {}
  virtual void ExecuteLISP(const CKrString&, OdResBufPtr&, bool) {}

  // Commands defined in LISP: 0 (or 1 for a state) on success, -1 otherwise.
  virtual int ZPCCO_SetCommandState(const wchar_t*, int) { return -1; }
  virtual int ZPCCO_RegisterCmd(const wchar_t*, short) { return -1; }
  virtual int ZPCCO_UnregisterCmd(const wchar_t*) { return -1; }
  virtual int ZPCCO_SetExtCmdHelp(const wchar_t*, const wchar_t*, const wchar_t*) { return -1; }
  // Opens a further library (absolute path, or a name in the Frameworks folder).
  virtual void* LoadLib(const wchar_t*) { return nullptr; }
  // The drawing's ERRNO; 74 without a drawing.
  virtual int GetZPCERRNO() { return 74; }
  virtual void SetZPCERRNO(int) {}
  virtual CKrLISP* GetKrLisp() { return nullptr; }
  virtual CKrAPI* GetKrAPI() { return nullptr; }

  // The document's prompts, or null.
  virtual CKrUserIO* GetKrUserIO() { return nullptr; }
  // Text for the command line, as it stands (line feeds end lines).
  virtual void Write(const CKrString&) {}
  // Sends a value chain (ended by 5000) through the command entry; the
  // result value's type is the outcome (5100, 5000, -5001, -5002), null
  // when there is no document.
  virtual OdResBufPtr SendCommand(const OdResBufPtr&) { return OdResBufPtr(); }
  // A system variable by name; false (with a reason) for an unknown name or
  // a refused value.
  virtual bool GetVariable(const CKrString&, OdResBufPtr&) { return false; }
  virtual bool SetVariable(const CKrString&, const OdResBuf*, CKrString*) { return false; }
  // A file found on the support path (the name as given when it names a
  // file), empty when none.
  virtual CKrString FindFile(const CKrString&) { return CKrString(); }
  // A file of code to load (LOAD): the support path first, and other folders
  // only as the user trusts them; empty when none.
  virtual CKrString FindCodeFile(const CKrString& name) { return FindFile(name); }
  // A menu request (MENUCMD): the result code of the program's menu command
  // (kKrResultNormal, kKrResultNone, kKrResultError) and the text it answers ("M=" evaluates its DIESEL).
  virtual int Menucmd(const CKrString&, CKrString&) { return kKrResultError; }
  // Whether the user asked to break off the evaluation (Esc); cheap enough to
  // be asked often.
  virtual bool UserBreak() { return false; }
};
