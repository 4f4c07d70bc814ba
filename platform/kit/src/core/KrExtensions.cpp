#include <kit/KrExtensions.h>

#include <atomic>

namespace
{
std::atomic<CKrDbExtension*> g_dbExtension{nullptr};
std::atomic<CKrGeExtension*> g_geExtension{nullptr};
std::atomic<CKrDbRootExtension*> g_dbRootExtension{nullptr};
std::atomic<CKrRootExtension*> g_rootExtension{nullptr};
}

CKrDbExtension::CKrDbExtension() = default;
CKrDbExtension::~CKrDbExtension() = default;
void CKrDbExtension::OnObjectAppended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectUnappended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectReappended(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::OnObjectErased(OdDbDatabase*, const OdDbObject*) {}
void CKrDbExtension::SetUseWorldCoordinatesForZoom(bool) {}
bool CKrDbExtension::GetUseWorldCoordinatesForZoom() const { return false; }
void CKrDbExtension::SetIsInsideXrefReload(bool) {}
bool CKrDbExtension::IsInsideXrefReload() const { return false; }
void CKrDbExtension::OnOle2FrameCreate() {}
void CKrDbExtension::InitOle2FrameCount() {}
int CKrDbExtension::Ole2FrameCount() const { return 0; }
bool CKrDbExtension::IsPDFUnderlayEnabled() const { return false; }
void CKrDbExtension::OnUndoGroupBegin(OdDbDatabase*) {}
void CKrDbExtension::EnableDrawAttDefs(bool) {}
bool CKrDbExtension::IsDrawAttDefsEnabled() const { return false; }
void CKrDbExtension::EnableDrawImageFrame(bool enable) { m_drawImageFrame = enable; }
bool CKrDbExtension::IsDrawImageFrameEnabled() const { return m_drawImageFrame; }

CKrGeExtension::CKrGeExtension() = default;
CKrGeExtension::~CKrGeExtension() = default;
CKrDbRootExtension::CKrDbRootExtension() = default;
CKrDbRootExtension::~CKrDbRootExtension() = default;
CKrRootExtension::CKrRootExtension() = default;
CKrRootExtension::~CKrRootExtension() = default;

void SetKrDbExtension(CKrDbExtension* pExtension) { g_dbExtension = pExtension; }
void SetKrGeExtension(CKrGeExtension* pExtension) { g_geExtension = pExtension; }
void SetKrDbRootExtension(CKrDbRootExtension* pExtension) { g_dbRootExtension = pExtension; }
void SetKrRootExtension(CKrRootExtension* pExtension) { g_rootExtension = pExtension; }
CKrDbExtension* GetKrDbExtension() { return g_dbExtension; }
CKrGeExtension* odkrGeExtension() { return g_geExtension; }
CKrDbRootExtension* odkrDbRootExtension() { return g_dbRootExtension; }
CKrRootExtension* odkrRootExtension() { return g_rootExtension; }
