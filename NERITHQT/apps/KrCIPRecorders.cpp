#include "apps/KrCIPRecorders.h"

#include "apps/KrAppInfoImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

namespace
{
CKrDocumentManager* documentManager()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}
}

// ---------------------------------------------------------------------------
// Exceptions

CKrCIPExceptionRecorder::~CKrCIPExceptionRecorder()
{
  if (m_pService && m_pService == GetKrCIP())
    m_pService->RemoveRecorder(this);
  m_pService = nullptr;
}

CKrCIPExceptionRecorder* GetCIPExceptionRecorder()
{
  static CKrCIPExceptionRecorder recorder;
  CKrCIP* service = GetKrCIP();
  if (!service)
    return nullptr;
  // A service that replaced the one the recorder joined gets it too.
  if (recorder.RegisteredWith() != service)
  {
    service->AddRecorder(&recorder);
    recorder.SetRegisteredWith(service);
  }
  return &recorder;
}

void CKrCIPExceptionRecorder::RecordException(CKrDocument* document, const CKrString& command, const CKrString& error)
{
  CKrCIP* service = GetKrCIP();
  if (!service)
    return;
  m_records.push_back({service->GetDocumentId(document), command, error});
  service->OnRecorderDataChanged(this);
}

void CKrCIPExceptionRecorder::WriteXML(QDomElement& parent)
{
  QDomDocument document = parent.ownerDocument();
  for (const Record& record : m_records)
  {
    QDomElement element = document.createElement(QStringLiteral("exception"));
    CKrCIP::WriteXML(element, L"drawing", record.drawing);
    CKrCIP::WriteXML(element, L"command", record.command);
    CKrCIP::WriteXML(element, L"error", record.error);
    parent.appendChild(element);
  }
  m_records.clear();
}

// ---------------------------------------------------------------------------
// Loaded applications

void CKrCIPPluginRecorder::OnPluginLoaded(const CKrAppInfo* app)
{
  if (!app || !m_recording)
    return;
  m_records.push_back({app->GetAppName(), CKrAppInfoImpl::ConvertApplicationType(app->GetType())});
  if (CKrCIP* service = GetKrCIP())
    service->OnRecorderDataChanged(this);
}

void CKrCIPPluginRecorder::WriteXML(QDomElement& parent)
{
  QDomDocument document = parent.ownerDocument();
  for (const CKrCIPPluginDataRecord& record : m_records)
  {
    QDomElement element = document.createElement(QStringLiteral("plugin"));
    CKrCIP::WriteXML(element, L"filename", record.appName);
    CKrCIP::WriteXML(element, L"type", record.typeText);
    parent.appendChild(element);
  }
  m_records.clear();
}

// ---------------------------------------------------------------------------
// User-interface layout

CKrCIPUIDataRecord::CKrCIPUIDataRecord(CKrUIWorkspace* workspace)
{
  if (!workspace)
    return;
  QDomElement root = m_document.createElement(QStringLiteral("workspace"));
  root.setAttribute(QStringLiteral("name"), workspace->GetName().toQString());
  m_document.appendChild(root);
  if (CKrUIToolbarItemCollection* toolbars = workspace->GetToolbars())
  {
    for (unsigned int i = 0; i < toolbars->GetCount(); ++i)
    {
      CKrUIToolbarItem* item = toolbars->GetItem(i);
      if (!item)
        continue;
      QDomElement toolbar = m_document.createElement(QStringLiteral("toolbar"));
      CKrCIP::WriteXML(toolbar, L"UID", item->GetUID());
      root.appendChild(toolbar);
    }
  }
  if (CKrUIDockableWindowCollection* windows = workspace->GetDockableWindows())
  {
    for (unsigned int i = 0; i < windows->GetCount(); ++i)
    {
      CKrUIDockableWindow* window = windows->GetItem(i);
      if (!window || !window->GetShow())
        continue;
      QDomElement dock = m_document.createElement(QStringLiteral("dock_widget"));
      CKrCIP::WriteXML(dock, L"ObjectName", window->GetObjectName());
      root.appendChild(dock);
    }
  }
}

void CKrCIPUIDataRecord::WriteXML(QDomElement& parent) const
{
  if (IsEmpty())
    return;
  parent.appendChild(parent.ownerDocument().importNode(m_document.documentElement(), true));
}

void CKrCIPUIRecorder::StartRecording()
{
  if (CKrDocumentManager* manager = documentManager())
    manager->AddReactor(this);
  m_recording = true;
}

void CKrCIPUIRecorder::StopRecording()
{
  if (CKrDocumentManager* manager = documentManager())
    manager->RemoveReactor(this);
  m_recording = false;
}

void CKrCIPUIRecorder::DocumentCreated(CKrDocument* document)
{
  if (!document || !m_recording || m_done)
    return;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  m_records.emplace_back(ui ? ui->GetCurrentWorkspace() : nullptr);
  if (CKrCIP* service = GetKrCIP())
    service->OnRecorderDataChanged(this);
  m_done = true;
}

void CKrCIPUIRecorder::WriteXML(QDomElement& parent)
{
  for (const CKrCIPUIDataRecord& record : m_records)
    record.WriteXML(parent);
  m_records.clear();
}
