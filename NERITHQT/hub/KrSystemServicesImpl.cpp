// The service hub: construction, destruction, accessors and the font list.
#include "hub/KrSystemServicesImpl.h"

#include "appinterface/KrApplicationHost.h"
#include "apps/KrExtendedApiModule.h"
#include "crash/KrEmergencySave.h"

#include <kernel/KrDatabase.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>

#include <kit/EditorImpl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>

extern "C" {
KrGetIApplicationFn g_pGetIApplication = nullptr;
KrRegisterCOMFn g_pRegisterCOM = nullptr;
KrRegisterCOMFn g_pUnRegisterCOM = nullptr;
}

CKrSystemServicesImpl::CKrSystemServicesImpl()
{
  m_systemCodepage = CodepageForLanguage(static_cast<int>(QLocale::system().language()));
  m_fileFinder.SetXrefRootDatabaseSource(
      [this]() -> OdDbDatabase* { return m_editorReactor.GetXrefRootDatabase(); });
}

CKrSystemServicesImpl::~CKrSystemServicesImpl()
{
  RemoveTemporaryFiles();
}

void CKrSystemServicesImpl::SetApplicationHost(CKrApplicationHost* host)
{
  m_pApplicationHost = host;
  m_documentManagerReactor.SetApplicationHost(host);
  m_profileManager.SetStartupSwitches(host ? &host->GetStartupSwitches() : nullptr);
}

void CKrSystemServicesImpl::RemoveTemporaryFiles()
{
  m_fileFinder.RemoveDownloadedFiles();
  m_pTempFolderLock.reset();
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

CKrUI* CKrSystemServicesImpl::GetKrUI() { return nullptr; }

bool CKrSystemServicesImpl::IsApplicationExiting() { return m_bExiting; }

CKrInferencePointManager* CKrSystemServicesImpl::GetInferencePointManager() { return nullptr; }

CKrActionMacroManager* CKrSystemServicesImpl::GetKrActionMacroManager() { return nullptr; }

const CKrActionMacroManager* CKrSystemServicesImpl::GetKrActionMacroManager() const { return nullptr; }

CKrMFCUIImpl* CKrSystemServicesImpl::GetKrMFCUIImpl() { return m_pUIModule; }

CKrLISPModule* CKrSystemServicesImpl::GetKrLISPModule() { return m_pLISPModule; }

CKrExtendedApi* CKrSystemServicesImpl::GetKrExtendedApi()
{
  return m_pExtendedApiModule ? m_pExtendedApiModule->GetKrExtendedApi() : nullptr;
}

void* CKrSystemServicesImpl::GetVSTA() { return nullptr; }

void CKrSystemServicesImpl::ActivateRibbon(bool) {}

void* CKrSystemServicesImpl::GetIApplication() { return g_pGetIApplication ? g_pGetIApplication() : nullptr; }

void CKrSystemServicesImpl::OnIdle()
{
  if (CKrDocumentManager* documents = GetKrDocumentManager())
    documents->OnIdle();
}

std::vector<CKrString> CKrSystemServicesImpl::GetAvailableFonts(_FontType type)
{
  std::vector<CKrString> fonts;
  if (type == kFontAll || type == kFontShape)
  {
    CKrProfileManager* profiles = GetKrProfileManager();
    CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
    CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
    if (files)
    {
      for (const CKrString& folder : files->GetFontsPath())
      {
        // Name filters match without regard to case; the order is by name, case-sensitive.
        QStringList names = QDir(folder.toQString()).entryList(QStringList() << QStringLiteral("*.shx"), QDir::Files,
                                                   QDir::NoSort);
        std::sort(names.begin(), names.end());
        for (const QString& name : names)
          fonts.push_back(name);
      }
    }
  }
  // TrueType families come from the kernel's font database once it exists.
  return fonts;
}

void CKrSystemServicesImpl::SaveEmergency() { CKrEmergencySave::Run(this); }
