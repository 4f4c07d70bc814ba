// The LISP library, opened at run time: it makes and frees the interpreters
// of the documents through its exports CreateKrLISP and DeleteKrLISP.
#pragma once

#include <kernel/KrString.h>

class CKrLISP;

class CKrLISPModule
{
public:
  CKrLISPModule() = default;
  virtual ~CKrLISPModule();
  CKrLISPModule(const CKrLISPModule&) = delete;
  CKrLISPModule& operator=(const CKrLISPModule&) = delete;

  // Opens the library of the Frameworks folder; true when it is open.
  virtual bool Load();
  // Closes the library and forgets its handle. While interpreters it made
  // are alive the library stays open until the last one is released.
  virtual void Unload();
  // A new interpreter, or null when the library is not open or lacks the export.
  virtual CKrLISP* CreateKrLISP();
  virtual void ReleaseKrLISP(CKrLISP* lisp);

  // Opens the library at a path (Load uses the Frameworks folder's).
  bool LoadFrom(const CKrString& path);
  bool IsLoaded() const { return m_handle != nullptr; }
  // Why the last open failed, empty when it did not.
  const CKrString& LoadError() const { return m_loadError; }

  // The library's file name on this platform.
  static const wchar_t* LibraryName();
  // Opens a library: a name starting with "/" is the path, any other name
  // is looked for in "/../Frameworks/" beside the program. Null on failure.
  static void* LoadLibraryInternal(const CKrString& name);

private:
  void close();

  void* m_handle = nullptr;
  int m_liveInterpreters = 0;
  bool m_closePending = false;
  CKrString m_loadError;
};
