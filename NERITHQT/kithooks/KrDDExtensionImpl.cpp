#include "KrDDExtensionImpl.h"

// Database hook.

CKrDbExtensionImpl::CKrDbExtensionImpl() { EnableDrawImageFrame(true); }

void CKrDbExtensionImpl::OnObjectAppended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtensionImpl::OnObjectUnappended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtensionImpl::OnObjectReappended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtensionImpl::OnObjectErased(OdDbDatabase*, const OdDbObject*) {}

void CKrDbExtensionImpl::SetUseWorldCoordinatesForZoom(bool use) { m_useWorldCoordinatesForZoom = use; }
bool CKrDbExtensionImpl::GetUseWorldCoordinatesForZoom() const { return m_useWorldCoordinatesForZoom; }
bool& CKrDbExtensionImpl::SuppressWriteFileEvents() { return m_suppressWriteFileEvents; }
OdString& CKrDbExtensionImpl::ActualWriteFileName() { return m_actualWriteFileName; }
void CKrDbExtensionImpl::SetIsInsideXrefReload(bool inside) { m_insideXrefReload = inside; }
bool CKrDbExtensionImpl::IsInsideXrefReload() const { return m_insideXrefReload; }
void CKrDbExtensionImpl::OnOle2FrameCreate() { ++m_ole2FrameCount; }
void CKrDbExtensionImpl::InitOle2FrameCount() { m_ole2FrameCount = 0; }
int CKrDbExtensionImpl::Ole2FrameCount() const { return m_ole2FrameCount; }
bool CKrDbExtensionImpl::IsPDFUnderlayEnabled() const { return true; }
void CKrDbExtensionImpl::OnUndoGroupBegin(OdDbDatabase*) {}
void CKrDbExtensionImpl::EnableDrawAttDefs(bool enable) { m_drawAttDefs = enable; }
bool CKrDbExtensionImpl::IsDrawAttDefsEnabled() const { return m_drawAttDefs; }

// Installer.

CKrDbExtensionImpl* CKrDDExtensionImpl::s_pDbExtension = nullptr;
CKrGeExtensionImpl* CKrDDExtensionImpl::s_pGeExtension = nullptr;
CKrDbRootExtensionImpl* CKrDDExtensionImpl::s_pDbRootExtension = nullptr;
CKrRootExtensionImpl* CKrDDExtensionImpl::s_pRootExtension = nullptr;

namespace
{
// Takes the hook out of the kit first, then destroys it.
template <class T, class Base>
void removeHook(T*& pHook, void (*setter)(Base*))
{
  setter(nullptr);
  delete pHook;
  pHook = nullptr;
}
}

void CKrDDExtensionImpl::OnDWGDirectInitialized()
{
  s_pDbExtension = new CKrDbExtensionImpl;
  SetKrDbExtension(s_pDbExtension);
  s_pGeExtension = new CKrGeExtensionImpl;
  SetKrGeExtension(s_pGeExtension);
  s_pDbRootExtension = new CKrDbRootExtensionImpl;
  SetKrDbRootExtension(s_pDbRootExtension);
  s_pRootExtension = new CKrRootExtensionImpl;
  SetKrRootExtension(s_pRootExtension);
}

void CKrDDExtensionImpl::OnDWGDirectUninitialized()
{
  removeHook(s_pDbExtension, &SetKrDbExtension);
  removeHook(s_pGeExtension, &SetKrGeExtension);
  removeHook(s_pDbRootExtension, &SetKrDbRootExtension);
  removeHook(s_pRootExtension, &SetKrRootExtension);
}
