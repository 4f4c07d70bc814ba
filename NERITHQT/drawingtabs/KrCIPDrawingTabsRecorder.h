// How the drawing tabs are used: switches, new drawings, closes and the
// largest numbers of open drawings and layouts, written for the
// usage-statistics service as one "DrawingTabs" element.
#pragma once

#include <kernel/KrCIP.h>

class CKrCIPDrawingTabsDataRecord
{
public:
  // The counters, in the order in which they are written.
  int m_maxOpenDocs = 0;
  int m_maxLayouts = 0;
  int m_documentSwitch = 0;
  int m_documentSwitchUsingTabs = 0;
  int m_layoutSwitch = 0;
  int m_layoutSwitchUsingTabs = 0;
  int m_newDocumentCreated = 0;
  int m_newDocumentCreatedUsingTabs = 0;
  int m_documentClosed = 0;
  int m_documentClosedUsingTabs = 0;

  // Appends the element "DrawingTabs" with every counter under the parent.
  void WriteXML(QDomElement& parent) const;
};

class CKrCIPDrawingTabsRecorder : public CKrCIPRecorder
{
public:
  CKrCIPDrawingTabsRecorder() = default;
  // Leaves the service it was added to, when that service is still there.
  ~CKrCIPDrawingTabsRecorder() override;

  void StartRecording() override {}
  void StopRecording() override {}
  void WriteXML(QDomElement& parent) override { m_record.WriteXML(parent); }

  const CKrCIPDrawingTabsDataRecord& Record() const { return m_record; }

  // A maximum only grows; the paired counters grow together.
  void RaiseMaxOpenDocs(int count);
  void RaiseMaxLayouts(int count);
  void CountDocumentSwitch() { ++m_record.m_documentSwitch; }
  void CountDocumentSwitchUsingTabs() { ++m_record.m_documentSwitchUsingTabs; }
  void CountLayoutSwitchUsingTabs();
  void CountNewDocumentUsingTabs();
  void CountDocumentClosedUsingTabs();

  CKrCIP* RegisteredWith() const { return m_pService; }
  void SetRegisteredWith(CKrCIP* service) { m_pService = service; }

private:
  CKrCIPDrawingTabsDataRecord m_record;
  CKrCIP* m_pService = nullptr;
};

// The one recorder, added to the service on the first call that finds one;
// null while the service does not exist, and then nothing is counted.
CKrCIPDrawingTabsRecorder* GetDrawingTabsRecorder();
