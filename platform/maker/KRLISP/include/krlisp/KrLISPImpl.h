// The LISP library's interpreter object: one per document.
#pragma once

#include "krlisp/KrLispInterpreter.h"

#include <kernel/KrLISP.h>

#include <string>
#include <vector>

#define KRLISP_EXPORT __attribute__((visibility("default")))

class CKrLISPImpl : public CKrLISP
{
public:
  CKrLISPImpl();
  ~CKrLISPImpl() override;
  CKrLISPImpl(const CKrLISPImpl&) = delete;
  CKrLISPImpl& operator=(const CKrLISPImpl&) = delete;

  void Initialize(CKrLISPKernel* host) override;
  void Evaluate(const CKrString& expression, OdResBufPtr& result, bool resultWanted) override;
  void RunStartup() override;
  void Shutdown() override;

  int LoadLisp(const CKrString& fileName) override;
  zpt_resbufW* Loaded(CKrAPI& api) override;
  int GetSym(CKrAPI& api, const CKrString& symbol, zpt_resbufW** value) override;
  int SetSym(const CKrString& symbol, const zpt_resbufW* value) override;
  int Invoke(CKrAPI& api, const zpt_resbufW* call, zpt_resbufW** result) override;
  bool IsFunction(const CKrString& name) const override;
  int Register(const CKrString& function, const CKrString& appName, const OdUInt64* parameter) override;
  int RegFunc(const CKrString& function, int (*callback)()) override;
  int UnregFunc(const CKrString& function) override;
  zpt_resbufW* GetArguments(CKrAPI& api) override;
  int SetReturnResBuf(const zpt_resbufW* value) override;
  CKrString GetCallingFunctionName() const override;
  int GetApplicationList(CKrAPI& api, zpt_resbufW** list) override;
  int LoadApplication(CKrAPI& api, const CKrString& file, bool load) override;

  void DialogCreated(void* dialog) override;
  void DialogStarted() override;
  void DialogsEnded() override;

  KrLisp::Interpreter& Interpreter() { return m_lisp; }

private:
  // The API object of the interpreter's document, for lists it reads.
  CKrAPI* api() const;

  KrLisp::Interpreter m_lisp;
  // The files LoadLisp loaded, each once, in the order of their first load.
  std::vector<std::wstring> m_loaded;
  // The C add-in libraries loaded, in the order of loading.
  struct Library
  {
    std::wstring path;
    void* handle = nullptr;
    void* entry = nullptr;
    void* notifyA = nullptr;
    void* notifyW = nullptr;
    // The LISP functions it registered while it loaded.
    std::vector<std::wstring> functions;
  };
  std::vector<Library> m_libraries;
  // The library whose load entry runs; its registrations are its own.
  Library* m_loading = nullptr;
  int loadLibrary(CKrAPI& api, const std::wstring& path);
  int unloadLibrary(CKrAPI& api, const std::wstring& path);
};

extern "C" {
KRLISP_EXPORT CKrLISP* CreateKrLISP();
KRLISP_EXPORT void DeleteKrLISP(CKrLISP* lisp);
}
