#include "drawingtabs/KrCIPDrawingTabsRecorder.h"

#include <kernel/KrAccessors.h>

#include <algorithm>

void CKrCIPDrawingTabsDataRecord::WriteXML(QDomElement& parent) const
{
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("DrawingTabs"));
  parent.appendChild(element);
  // The names are those the records have always carried, spelling included.
  CKrCIP::WriteXML(element, L"MaxOpenDocs", m_maxOpenDocs);
  CKrCIP::WriteXML(element, L"MaxLayouts", m_maxLayouts);
  CKrCIP::WriteXML(element, L"ToatalDocumentSwitch", m_documentSwitch);
  CKrCIP::WriteXML(element, L"ToatalDocumentSwitchUsingTabs", m_documentSwitchUsingTabs);
  CKrCIP::WriteXML(element, L"ToatalLayoutSwitch", m_layoutSwitch);
  CKrCIP::WriteXML(element, L"ToatalLayoutSwitchUsingTabs", m_layoutSwitchUsingTabs);
  CKrCIP::WriteXML(element, L"ToatalNewDocumentCreated", m_newDocumentCreated);
  CKrCIP::WriteXML(element, L"ToatalNewDocumentCreatedUsingTabs", m_newDocumentCreatedUsingTabs);
  CKrCIP::WriteXML(element, L"ToatalDocumentClosed", m_documentClosed);
  CKrCIP::WriteXML(element, L"ToatalDocumentClosedUsingTabs", m_documentClosedUsingTabs);
}

CKrCIPDrawingTabsRecorder::~CKrCIPDrawingTabsRecorder()
{
  if (m_pService && m_pService == GetKrCIP())
    m_pService->RemoveRecorder(this);
  m_pService = nullptr;
}

void CKrCIPDrawingTabsRecorder::RaiseMaxOpenDocs(int count)
{
  m_record.m_maxOpenDocs = std::max(m_record.m_maxOpenDocs, count);
}

void CKrCIPDrawingTabsRecorder::RaiseMaxLayouts(int count)
{
  m_record.m_maxLayouts = std::max(m_record.m_maxLayouts, count);
}

void CKrCIPDrawingTabsRecorder::CountLayoutSwitchUsingTabs()
{
  ++m_record.m_layoutSwitch;
  ++m_record.m_layoutSwitchUsingTabs;
}

void CKrCIPDrawingTabsRecorder::CountNewDocumentUsingTabs()
{
  ++m_record.m_newDocumentCreated;
  ++m_record.m_newDocumentCreatedUsingTabs;
}

void CKrCIPDrawingTabsRecorder::CountDocumentClosedUsingTabs()
{
  ++m_record.m_documentClosed;
  ++m_record.m_documentClosedUsingTabs;
}

CKrCIPDrawingTabsRecorder* GetDrawingTabsRecorder()
{
  static CKrCIPDrawingTabsRecorder recorder;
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
