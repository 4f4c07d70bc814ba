#include "apps/KrApplicationsImpl.h"

#include "apps/KrAppInfoImpl.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrAddinLoadGuard.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>

#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace
{
bool matches(const CKrAppInfo* app, int typeMask, int reasonMask)
{
  return (int(app->GetType()) & typeMask) != 0 && (int(app->GetLoadReasons()) & reasonMask) != 0;
}

// A kit module named in "startup.rx": read from that file at every start, so
// it lives only as long as the file names it.
bool fromStartFile(const CKrAppInfo* app)
{
  return app->GetType() == CKrAppInfo::kTypeTX && app->GetLoadReasons() == CKrAppInfo::kReasonLoad;
}

// A library whose load never returned when the program last ended (a crash,
// a hang, an exit) loads with the profile's list only when the user says so.
bool skipsUnfinishedLoad(const CKrAppInfo* app)
{
  if (app->GetType() != CKrAppInfo::kTypeTX && app->GetType() != CKrAppInfo::kTypeDLL)
    return false;
  const CKrString identity = app->GetFileName();
  CKrString report;
  if (!CKrAddinLoadGuard::WasLoading(identity) ||
      CKrAddinLoadGuard::AskToLoadAgain(app->GetAppName(), identity, report))
    return false;
  if (CKrSystemServices* hub = GetKrSystemServices(); hub && !report.isEmpty())
    hub->WriteLine(report);
  return true;
}
}

CKrApplicationsImpl::~CKrApplicationsImpl()
{
  if (m_pRecorderService && m_pRecorderService == GetKrCIP())
  {
    m_pluginRecorder.StopRecording();
    m_pRecorderService->RemoveRecorder(&m_pluginRecorder);
  }
  m_pRecorderService = nullptr;
  Clear();
}

// ---------------------------------------------------------------------------
// Queries

void CKrApplicationsImpl::GetStartupSuite(std::vector<CKrAppInfo*>& apps) const
{
  apps.clear();
  for (CKrAppInfo* app : m_apps)
    if (int(app->GetLoadReasons()) & CKrAppInfo::kReasonStartup)
      apps.push_back(app);
}

void CKrApplicationsImpl::GetApplicationsByDocument(CKrDocument* document, std::vector<CKrAppInfo*>& apps) const
{
  apps.clear();
  for (const App2DocMapping& pair : m_mapping)
    if (pair.first == document)
      apps.push_back(pair.second);
}

void CKrApplicationsImpl::GetExtendedApiModules(std::vector<CKrAppInfo*>& apps) const
{
  apps.clear();
  for (CKrAppInfo* app : m_apps)
    if (app->GetType() == CKrAppInfo::kTypeExtendedApi)
      apps.push_back(app);
}

CKrAppInfo* CKrApplicationsImpl::FindApplication(const CKrString& name) const
{
  for (CKrAppInfo* app : m_apps)
    if (app->GetFileName().equalNoCase(name))
      return app;
  const CKrString withSuffix = name + L".TX";
  for (CKrAppInfo* app : m_apps)
  {
    if (app->GetType() != CKrAppInfo::kTypeTX)
      continue;
    const CKrString appName = app->GetAppName();
    if (appName.equalNoCase(name) || appName.equalNoCase(withSuffix))
      return app;
  }
  return nullptr;
}

CKrAppInfo* CKrApplicationsImpl::GetAppInfo(int index) const
{
  if (index < 0 || index >= GetAppCount())
    return nullptr;
  return m_apps[size_t(index)];
}

CKrString CKrApplicationsImpl::FormatsFilterString() const
{
  return CKrString(tr("Lisp Files (*.lsp *.mnl)") + QStringLiteral("&*.lsp;*.mnl&") + tr("Add-ins (*.dylib)") +
                   QStringLiteral("&*.dylib&") + QStringLiteral("&"));
}

CKrString CKrApplicationsImpl::FileDescription(const CKrString& fileName) const
{
  const QString suffix = QFileInfo(fileName.toQString()).suffix();
  const QString lower = suffix.toLower();
  if (lower == QLatin1String("lsp") || lower == QLatin1String("mnl") || lower == QLatin1String("vlx") ||
      lower == QLatin1String("fas"))
    return CKrString(tr("Lisp file"));
  if (lower == QLatin1String("dylib") || lower == QLatin1String("so"))
    return CKrString(tr("ZPT dylib library"));
  if (lower == QLatin1String("tx"))
    return CKrString(tr("TX file"));
  return CKrString(suffix);
}

// ---------------------------------------------------------------------------
// Records and pairs

CKrAppInfo* CKrApplicationsImpl::Add(const CKrString& fileName, CKrDocument*)
{
  m_apps.push_back(new CKrAppInfoImpl(fileName));
  return m_apps.back();
}

void CKrApplicationsImpl::Remove(CKrAppInfo* app, CKrDocument*)
{
  auto it = std::find(m_apps.begin(), m_apps.end(), app);
  if (it == m_apps.end())
    return;
  m_mapping.erase(std::remove_if(m_mapping.begin(), m_mapping.end(),
                                 [app](const App2DocMapping& pair) { return pair.second == app; }),
                  m_mapping.end());
  m_apps.erase(it);
  delete static_cast<CKrAppInfoImpl*>(app);
}

void CKrApplicationsImpl::RemoveAll(int reasonMask)
{
  std::vector<CKrAppInfo*> doomed;
  for (CKrAppInfo* app : m_apps)
    if (int(app->GetLoadReasons()) & reasonMask)
      doomed.push_back(app);
  for (CKrAppInfo* app : doomed)
    Remove(app);
}

void CKrApplicationsImpl::Clear()
{
  for (CKrAppInfo* app : m_apps)
    delete static_cast<CKrAppInfoImpl*>(app);
  m_apps.clear();
  m_mapping.clear();
}

void CKrApplicationsImpl::AddPair(CKrDocument* document, CKrAppInfo* app)
{
  const App2DocMapping pair(document, app);
  if (std::find(m_mapping.begin(), m_mapping.end(), pair) == m_mapping.end())
    m_mapping.push_back(pair);
}

void CKrApplicationsImpl::RemovePair(CKrDocument* document, CKrAppInfo* app)
{
  m_mapping.erase(std::remove(m_mapping.begin(), m_mapping.end(), App2DocMapping(document, app)), m_mapping.end());
}

// ---------------------------------------------------------------------------
// Loading and unloading

void CKrApplicationsImpl::Uninitialize()
{
  UnloadModules(ACTIVE_DOCUMENT(), 15, 63);
  m_initialized = false;
}

void CKrApplicationsImpl::LoadModules(CKrDocument* document, int typeMask, int reasonMask)
{
  if (!m_initialized)
    return;
  // By index: a load may add records behind the current one.
  for (size_t i = 0; i < m_apps.size(); ++i)
  {
    CKrAppInfo* app = m_apps[i];
    if (!matches(app, typeMask, reasonMask) || skipsUnfinishedLoad(app))
      continue;
    app->Load(document);
    AddPair(document, app);
  }
}

void CKrApplicationsImpl::UnloadModules(CKrDocument* document, int typeMask, int reasonMask)
{
  if (!m_initialized)
    return;
  for (size_t i = m_apps.size(); i-- > 0;)
  {
    if (i >= m_apps.size())
      continue;
    CKrAppInfo* app = m_apps[i];
    if (!matches(app, typeMask, reasonMask))
      continue;
    app->Unload(document);
    RemovePair(document, app);
  }
}

CKrAppInfo* CKrApplicationsImpl::LoadApplication(CKrDocument* document, const CKrString& fileName)
{
  CKrAppInfo* app = FindApplication(fileName);
  const bool made = !app;
  if (made)
    app = Add(fileName, ACTIVE_DOCUMENT());
  const bool loaded = app->Load(document);
  AddPair(document, app);
  if (loaded && GetKrCIP())
  {
    if (CKrCIPPluginRecorder* recorder = GetPluginRecorder())
      recorder->OnPluginLoaded(app);
  }
  if (made)
    app->SetLoadReasons(CKrAppInfo::kReasonCommand);
  return app;
}

bool CKrApplicationsImpl::UnloadApplication(CKrDocument* document, const CKrString& fileName)
{
  CKrAppInfo* app = FindApplication(fileName);
  if (!app)
    return false;
  const bool unloaded = app->Unload(document);
  RemovePair(document, app);
  return unloaded;
}

CKrCIPPluginRecorder* CKrApplicationsImpl::GetPluginRecorder()
{
  CKrCIP* service = GetKrCIP();
  if (!service)
    return nullptr;
  if (m_pRecorderService != service)
  {
    service->AddRecorder(&m_pluginRecorder);
    m_pRecorderService = service;
    m_pluginRecorder.StartRecording();
  }
  return &m_pluginRecorder;
}

// ---------------------------------------------------------------------------
// Persistence

void CKrApplicationsImpl::Save(CKrSettings* settings, const CKrString& groupKey)
{
  if (!settings)
    return;
  settings->RemoveGroup(L"/applications");
  int written = 0;
  for (CKrAppInfo* app : m_apps)
  {
    // Applications loaded on request belong to the session, not the profile;
    // modules of "startup.rx" to the file (kept, a path would run at every
    // start even after the file is gone).
    if (app->GetLoadReasons() == CKrAppInfo::kReasonCommand || fromStartFile(app))
      continue;
    ++written;
    app->Save(settings, groupKey + L"/Item" + CKrString(QString::number(written)));
  }
}

void CKrApplicationsImpl::Load(CKrSettings* settings, const CKrString& groupKey)
{
  RemoveAll(59);
  if (settings)
  {
    for (const CKrString& group : settings->GetGroups(groupKey))
    {
      const CKrString path = groupKey + L"/" + group;
      CKrAppInfo* app = Add(KrReadSettingsText(settings, path, CKrAppInfoImpl::GetAppNameKey()));
      app->Load(settings, path);
      // A module of "startup.rx" kept by an earlier version: the file decides.
      if (fromStartFile(app))
      {
        Remove(app);
        continue;
      }
      AddPair(ACTIVE_DOCUMENT(), app);
    }
  }
  LoadStartupRx(nullptr);
}

// ---------------------------------------------------------------------------
// Profile and document events

void CKrApplicationsImpl::ForEachDocument(void (CKrApplicationsImpl::*action)(CKrDocument*, int, int), int typeMask,
                                          int reasonMask)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* manager = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!manager)
    return;
  const OdUInt16 count = manager->GetDocumentCount();
  for (OdUInt16 i = 0; i < count; ++i)
    if (CKrDocument* document = manager->GetDocumentByIndex(i))
      (this->*action)(document, typeMask, reasonMask);
}

void CKrApplicationsImpl::currentProfileWillChange(const CKrString&)
{
  ForEachDocument(&CKrApplicationsImpl::UnloadModules, 15, CKrAppInfo::kReasonStartup);
}

void CKrApplicationsImpl::currentProfileWillBeReset(const CKrString&)
{
  ForEachDocument(&CKrApplicationsImpl::UnloadModules, 15, CKrAppInfo::kReasonStartup);
}

void CKrApplicationsImpl::currentProfileChanged(const CKrString&)
{
  ForEachDocument(&CKrApplicationsImpl::LoadModules, 15, CKrAppInfo::kReasonStartup);
}

void CKrApplicationsImpl::currentProfileReset(const CKrString&)
{
  ForEachDocument(&CKrApplicationsImpl::LoadModules, 15, CKrAppInfo::kReasonStartup);
}

void CKrApplicationsImpl::currentProfileWillBeSaved(const CKrString&, CKrSettings* settings)
{
  Save(settings, GetKeyName());
}

void CKrApplicationsImpl::currentProfileWillBeLoaded(const CKrString&, CKrSettings* settings)
{
  Load(settings, GetKeyName());
}

void CKrApplicationsImpl::DocumentCreated(CKrDocument* document)
{
  if (QWidget* window = document ? document->GetDocumentWindow() : nullptr)
    window->setCursor(Qt::ArrowCursor);
}

void CKrApplicationsImpl::DocumentToBeDestroyed(CKrDocument* document)
{
  if (!document)
    return;
  CKrAPI* api = document->GetKrAPI();
  OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (api && !database.isNull())
  {
    const OdString fileName = database->getFilename();
    api->zpti_notify(6, fileName.c_str());
  }
  OnDocumentToBeDestroyed(document);
}

void CKrApplicationsImpl::OnDocumentToBeDestroyed(CKrDocument* document)
{
  UnloadModules(document, CKrAppInfo::kTypeLISP | CKrAppInfo::kTypeDLL, 63);
}

void CKrApplicationsImpl::DocumentDestroyed(CKrDocument* document, const CKrString& fileName)
{
  m_mapping.erase(std::remove_if(m_mapping.begin(), m_mapping.end(),
                                 [document](const App2DocMapping& pair) { return pair.first == document; }),
                  m_mapping.end());
  if (CKrAPI* api = document ? document->GetKrAPI() : nullptr)
    api->zpti_notify(7, fileName.c_str());
}
