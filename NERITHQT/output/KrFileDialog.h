// The file dialog behind the file-name prompts. In test mode no dialog is
// shown: each one is recorded and answered from a queue of answers.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>

#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

struct CKrFileDialogRecord
{
  CKrUserIO::_FileNameType type = CKrUserIO::kFileNameOpen;
  bool multiple = false;
  QString caption;
  QString defaultSuffix;
  // The name filters as the dialog lists them.
  QStringList nameFilters;
  QString folder;
  QString selectedName;
};

class CKrFileDialog
{
public:
  // One name into result: 5100 when a name was chosen, -5002 when the dialog
  // was cancelled, -5001 without a result. filter holds description and
  // pattern pairs separated by '&' ("Drawing (*.dwg)&*.dwg&DXF&*.dxf");
  // filterIndex (1 for the first pair, 0 for none) is in and out; a
  // non-empty name is the name the dialog starts with.
  static int GetFileName(QWidget* parent, CKrUserIO::_FileNameType type, const CKrString& caption,
                         const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder,
                         int* filterIndex, const CKrString& name, CKrString* result);
  // Several existing files, appended to results.
  static int GetFileNames(QWidget* parent, CKrUserIO::_FileNameType type, const CKrString& caption,
                          const CKrString& defaultExtension, const CKrString& filter,
                          const CKrString& initialFolder, int* filterIndex, const CKrString& name,
                          std::vector<CKrString>* results);

  // The Qt name filters of a '&'-separated list of description and pattern pairs.
  static QStringList NameFilters(const CKrString& filter);

  // Test hooks. Answers are taken in order; an empty answer, or none queued,
  // cancels the dialog. Leaving test mode clears the queue and the records.
  static void setTestMode(bool on);
  static bool isTestMode();
  static void pushAnswer(const QStringList& files, int filterIndex = 0);
  static const std::vector<CKrFileDialogRecord>& shownDialogs();
  // Told of each dialog recorded in test mode (null: nobody).
  static void setRecordSink(std::function<void(const CKrFileDialogRecord&)> sink);
  static void clearTestState();
};
