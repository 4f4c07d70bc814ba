// The application's part of a crash report: the command histories, a few
// application-level variables and, while automated tests run, a short XML
// description of the crash; then the emergency save of the open drawings.
#pragma once

#include <QString>

#include <functional>

class CKrDocument;
class QDateTime;

class CKrCrashReport
{
public:
  // outOfMemory: memory ran out (memory is released first and the emergency
  // save left out). saveEmergency: the hub's emergency save, whose questions
  // need the GUI thread; saveUnattended: the save that asks nothing, for a
  // report that runs on another thread. Either may be empty.
  CKrCrashReport(bool outOfMemory, std::function<void()> saveEmergency,
                 std::function<void()> saveUnattended = std::function<void()>());

  // Runs every step; a step that fails leaves the others to run. Always 1,
  // the answer the crash reporter expects of its call-back.
  int Run();

  // The log-file and temporary folders of the current profile, each ending
  // with a separator; the crash reporter's own folder of the user when no
  // profile is current or it names none.
  static QString LogFolder();
  static QString TempFolder();
  // "NerithATF" in the first of the system's temporary locations; empty
  // when there is none.
  static QString TestFolder();

  // The texts of the report files.
  static QString DrawingReport(CKrDocument* document, bool active);
  static QString VariablesReport();
  static QString TestReport(CKrDocument* activeDocument, const QDateTime& time);
  // A file size in megabytes, up to six significant digits ("1.5").
  static QString FileSizeText(qint64 bytes);
  // Text made safe for XML content and attribute values.
  static QString XmlEscaped(const QString& text);

private:
  void ReleaseMemory();
  void WriteHistory();
  void WriteDrawingReports();
  void WriteVariables();
  void WriteTestReport();
  void NameCrashedAddin();
  void SaveEmergency();

  bool m_bOutOfMemory;
  std::function<void()> m_saveEmergency;
  std::function<void()> m_saveUnattended;
};
