/*
 * Counts the interpreters handed out against those given back and lets that count decide when the
 * library may be closed. A load has to come first, since making and freeing an interpreter both
 * look up their exports through the one handle. An unload asked for while interpreters are alive
 * only marks the close as pending, which stops new ones from being made, and the release that
 * brings the count to zero then closes.
 */
#include "commandline/KrLISPModule.h"

#include <kernel/KrLISP.h>
#include <kernel/KrUtils.h>

#include <dlfcn.h>

CKrLISPModule::~CKrLISPModule()
{
  // Live interpreters still run code of the library, so it is left open for them.
  if (m_liveInterpreters == 0)
    close();
}

const wchar_t* CKrLISPModule::LibraryName() { return L"libKRLISP.so"; }

void* CKrLISPModule::LoadLibraryInternal(const CKrString& name)
{
  const CKrString path = name.left(1) == CKrString(L"/")
                             ? name
                             : CKrString(CKrUtils::applicationDirPath().str() + L"/../Frameworks/" + name.str());
  return ::dlopen(path.toQString().toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
}

bool CKrLISPModule::Load() { return LoadFrom(CKrString(LibraryName())); }

bool CKrLISPModule::LoadFrom(const CKrString& path)
{
  if (m_handle)
    return true;
  m_handle = LoadLibraryInternal(path);
  // dlerror reports the latest failure, so it is read before any other dl call.
  m_loadError = m_handle ? CKrString() : CKrString(::dlerror());
  m_closePending = false;
  return m_handle != nullptr;
}

void CKrLISPModule::Unload()
{
  if (m_liveInterpreters > 0)
  {
    m_closePending = true;
    return;
  }
  close();
}

void CKrLISPModule::close()
{
  if (m_handle)
    ::dlclose(m_handle);
  // Nothing may be called through a closed library.
  m_handle = nullptr;
  m_closePending = false;
}

CKrLISP* CKrLISPModule::CreateKrLISP()
{
  if (!m_handle || m_closePending)
    return nullptr;
  auto create = reinterpret_cast<CreateKrLISPFn>(::dlsym(m_handle, "CreateKrLISP"));
  CKrLISP* lisp = create ? create() : nullptr;
  if (lisp)
    ++m_liveInterpreters;
  return lisp;
}

void CKrLISPModule::ReleaseKrLISP(CKrLISP* lisp)
{
  if (!lisp || !m_handle)
    return;
  auto release = reinterpret_cast<DeleteKrLISPFn>(::dlsym(m_handle, "DeleteKrLISP"));
  if (!release)
    return;
  release(lisp);
  if (--m_liveInterpreters == 0 && m_closePending)
    close();
}
