// The service hub: construction, destruction and accessors.
#include "hub/KrSystemServicesImpl.h"

#include "appinterface/KrApplicationHost.h"
#include "apps/KrExtendedApiModule.h"
#include "crash/KrEmergencySave.h"

#include <kernel/KrDatabase.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>

#include <kit/EditorImpl.h>

#include <QLocale>

extern "C" {
KrGetIApplicationFn g_pGetIApplication = nullptr;
KrRegisterCOMFn g_pRegisterCOM = nullptr;
KrRegisterCOMFn g_pUnRegisterCOM = nullptr;
}

// The callbacks capture this and read the hub's pointers only when called, because
// m_pApplicationHost and m_pHostAppServices are declared later and are not yet initialised when
// these services are built. Calling one from a service's constructor would read an uninitialised
// pointer.
CKrSystemServicesImpl::CKrSystemServicesImpl()
    : m_output(*this, [this] { return GetMainFrame(); }),
      m_commandQueue([this]() -> CKrPostedExpressions* { return m_pApplicationHost; }, [this] { return GetMainFrame(); }),
      m_versions(&CKrProfileManagerImpl::ReadProgramVersion),
      m_systemCodepage(static_cast<int>(QLocale::system().language())),
      m_dialogFolders([this] { return m_pHostAppServices; }, m_profileManager),
      m_fontList(m_profileManager),
      m_interfaceLock([this]() -> QMainWindow* {
        return m_pApplicationHost ? m_pApplicationHost->GetMainFrameImpl() : nullptr;
      })
{
  // The managers reach each other through what the hub hands them here.
  m_documentManager.SetHostServicesSource([this] { return m_pHostAppServices; });
  m_documentManager.SetMainFrameSource([this] { return GetMainFrame(); });
  m_documentManager.SetProfileManager(&m_profileManager);
  // The two managers point at each other, so they are linked in the body, once both members have
  // been constructed.
  m_profileManager.SetDocumentManager(&m_documentManager);
  m_fileFinder.SetXrefRootDatabaseSource(
      [this]() -> OdDbDatabase* { return m_editorReactor.GetXrefRootDatabase(); });
}

CKrSystemServicesImpl::~CKrSystemServicesImpl()
{
  // Members are destroyed only after this body, so the file finder and the folder lock still exist
  // for the cleanup.
  RemoveTemporaryFiles();
}

void CKrSystemServicesImpl::SetApplicationHost(CKrApplicationHost* host)
{
  // The constructor's lambdas see the new host at their next call, but the reactor and the profile
  // manager must be told. The hub keeps a plain pointer, so pass null before the host is
  // destroyed; that also clears the startup switches.
  m_pApplicationHost = host;
  m_documentManagerReactor.SetApplicationHost(host);
  m_profileManager.SetStartupSwitches(host ? &host->GetStartupSwitches() : nullptr);
}

void CKrSystemServicesImpl::RemoveTemporaryFiles()
{
  m_fileFinder.RemoveDownloadedFiles();
  m_tempFolderLock.Release();
}

OdSmartPtr<CKrEditor> CKrSystemServicesImpl::GetEditor() { return m_pEditor; }

CKrDocumentManager* CKrSystemServicesImpl::GetKrDocumentManager() { return &m_documentManager; }

CKrHostAppServices* CKrSystemServicesImpl::GetHostAppServices()
{
  return m_pHostAppServices;
}

OdRxSystemServices* CKrSystemServicesImpl::GetSystemServices() { return &m_systemServices; }

CKrProfileManager* CKrSystemServicesImpl::GetKrProfileManager() { return &m_profileManager; }

CKrIO* CKrSystemServicesImpl::GetKrIO() { return &m_io; }

CKrApplications* CKrSystemServicesImpl::GetKrApplications() { return &m_applications; }

CKrApplicationsImpl* CKrSystemServicesImpl::GetKrApplicationsImpl() { return &m_applications; }

// The hub keeps ownership; the pointer is null before SetKrUI and invalid once a later SetKrUI
// replaces the root.
CKrUI* CKrSystemServicesImpl::GetKrUI() { return m_pUI.get(); }

void CKrSystemServicesImpl::SetKrUI(std::unique_ptr<CKrUI> ui, std::function<void()> frameCreated,
                                    std::function<void()> frameAboutToDestroy, std::function<void()> documentsClosing)
{
  // Assigning destroys a previous root at once. documentsClosing defaults to an empty function,
  // and calling an empty std::function throws, so test the stored callbacks before use.
  m_pUI = std::move(ui);
  m_uiFrameCreated = std::move(frameCreated);
  m_uiFrameAboutToDestroy = std::move(frameAboutToDestroy);
  m_uiDocumentsClosing = std::move(documentsClosing);
}

// m_runtimeModules asks this too, through the lambda it is built with.
bool CKrSystemServicesImpl::IsApplicationExiting() { return m_bExiting; }

CKrInferencePointManager* CKrSystemServicesImpl::GetInferencePointManager() { return nullptr; }

CKrActionMacroManager* CKrSystemServicesImpl::GetKrActionMacroManager() { return &m_actionMacroManager; }

const CKrActionMacroManager* CKrSystemServicesImpl::GetKrActionMacroManager() const
{
  return &m_actionMacroManager;
}

CKrMFCUIImpl* CKrSystemServicesImpl::GetKrMFCUIImpl() { return m_pUIModule; }

CKrLISPModule* CKrSystemServicesImpl::GetKrLISPModule() { return m_pLISPModule; }

CKrExtendedApi* CKrSystemServicesImpl::GetKrExtendedApi()
{
  return m_pExtendedApiModule ? m_pExtendedApiModule->GetKrExtendedApi() : nullptr;
}

void* CKrSystemServicesImpl::GetVSTA() { return nullptr; }

void CKrSystemServicesImpl::ActivateRibbon(bool) {}

// The hook is read on each call, so a module may set it at any time; until then the result is
// null.
void* CKrSystemServicesImpl::GetIApplication() { return g_pGetIApplication ? g_pGetIApplication() : nullptr; }

void CKrSystemServicesImpl::OnIdle()
{
  if (CKrDocumentManager* documents = GetKrDocumentManager())
    documents->OnIdle();
}

std::vector<CKrString> CKrSystemServicesImpl::GetAvailableFonts(_FontType type)
{
  return m_fontList.GetAvailableFonts(type);
}

// Hands over the hub itself, through which the static Run can reach the managers.
void CKrSystemServicesImpl::SaveEmergency() { CKrEmergencySave::Run(this); }
