// The usage-statistics service and the recorders that contribute to it.
#pragma once

#include <kernel/KrString.h>

#include <QDomDocument>
#include <QDomElement>

class CKrDocument;

// A source of usage records; the service asks it to write them under an element.
class CKrCIPRecorder
{
public:
  virtual ~CKrCIPRecorder() = default;

  virtual void StartRecording() = 0;
  virtual void StopRecording() = 0;
  // Appends every record under the parent and discards them.
  virtual void WriteXML(QDomElement& parent) = 0;
};

class CKrCIP
{
public:
  virtual ~CKrCIP() = default;

  virtual void AddRecorder(CKrCIPRecorder* recorder) = 0;
  virtual void RemoveRecorder(CKrCIPRecorder* recorder) = 0;
  // The recorder has new records.
  virtual void OnRecorderDataChanged(CKrCIPRecorder* recorder) = 0;
  // The text that identifies the document in the records.
  virtual CKrString GetDocumentId(CKrDocument* document) = 0;

  // Adds one named value to the element, as a child element holding the value.
  static void WriteXML(QDomElement& element, const CKrString& name, const CKrString& text)
  {
    QDomDocument document = element.ownerDocument();
    QDomElement child = document.createElement(name.toQString());
    child.appendChild(document.createTextNode(text.toQString()));
    element.appendChild(child);
  }
  static void WriteXML(QDomElement& element, const CKrString& name, int value)
  {
    WriteXML(element, name, CKrString(QString::number(value)));
  }
};
