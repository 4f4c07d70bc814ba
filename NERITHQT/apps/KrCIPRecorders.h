// The host's recorders for the usage-statistics service: exceptions of
// commands, loaded add-in applications and the user-interface layout.
#pragma once

#include <kernel/KrCIP.h>
#include <kernel/KrReactors.h>
#include <kernel/KrString.h>

#include <QDomDocument>

#include <vector>

class CKrAppInfo;
class CKrUIWorkspace;

// Exceptions of commands; always records. One instance for the program,
// reached through GetCIPExceptionRecorder.
class CKrCIPExceptionRecorder : public CKrCIPRecorder
{
public:
  CKrCIPExceptionRecorder() = default;
  // Leaves the service it was added to, when that service is still there.
  ~CKrCIPExceptionRecorder() override;

  void StartRecording() override {}
  void StopRecording() override {}
  void WriteXML(QDomElement& parent) override;

  // The drawing text is the service's text for the document.
  void RecordException(CKrDocument* document, const CKrString& command, const CKrString& error);

  // The service the recorder is registered with, or null.
  CKrCIP* RegisteredWith() const { return m_pService; }
  void SetRegisteredWith(CKrCIP* service) { m_pService = service; }

private:
  struct Record
  {
    CKrString drawing;
    CKrString command;
    CKrString error;
  };
  std::vector<Record> m_records;
  CKrCIP* m_pService = nullptr;
};

// Null while the service does not exist; adds the recorder to the service
// on the first call that finds one.
CKrCIPExceptionRecorder* GetCIPExceptionRecorder();

struct CKrCIPPluginDataRecord
{
  CKrString appName;
  CKrString typeText;
};

// Applications loaded through the application list; records while started.
class CKrCIPPluginRecorder : public CKrCIPRecorder
{
public:
  void StartRecording() override { m_recording = true; }
  void StopRecording() override { m_recording = false; }
  void WriteXML(QDomElement& parent) override;

  bool IsRecording() const { return m_recording; }
  // Ignored for a null record or while not recording.
  void OnPluginLoaded(const CKrAppInfo* app);

private:
  std::vector<CKrCIPPluginDataRecord> m_records;
  bool m_recording = false;
};

// The workspace in force: its name, toolbars and shown dock palettes, as one
// "workspace" element. No workspace gives an empty record.
class CKrCIPUIDataRecord
{
public:
  explicit CKrCIPUIDataRecord(CKrUIWorkspace* workspace);

  bool IsEmpty() const { return m_document.documentElement().isNull(); }
  // Appends a copy of the element under the parent.
  void WriteXML(QDomElement& parent) const;

private:
  QDomDocument m_document;
};

// The layout of the user interface, taken once at the first document created
// while recording. Owned by the UI customisation root.
class CKrCIPUIRecorder : public CKrCIPRecorder, public CKrDocumentManagerReactor
{
public:
  // Owned by value; references count nothing.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // Joins and leaves the document manager's reactors.
  void StartRecording() override;
  void StopRecording() override;
  void WriteXML(QDomElement& parent) override;

  void DocumentCreated(CKrDocument* document) override;

  bool IsRecording() const { return m_recording; }
  bool IsDone() const { return m_done; }

private:
  std::vector<CKrCIPUIDataRecord> m_records;
  bool m_recording = false;
  bool m_done = false;
};
