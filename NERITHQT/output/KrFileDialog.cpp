/*
 * Asks the user for one or more file names with a Qt file dialog and reports the outcome as a
 * result code. GetFileName and GetFileNames both go through runDialog, which first writes the
 * request into a record. In test mode the record is kept and a queued answer is returned;
 * otherwise a modal dialog is set up from the same record. The test state is a single object
 * shared by all calls. Filter indices count from 1 on the way in and out.
 */
#include "output/KrFileDialog.h"

#include <kernel/KrResultCodes.h>

#include <QFileDialog>
#include <QFileInfo>

#include <deque>
#include <utility>

namespace
{
struct TestAnswer
{
  QStringList files;
  int filterIndex = 0;
};

// Answers are used up in the order they were pushed, one for each dialog.
struct TestState
{
  bool on = false;
  std::deque<TestAnswer> answers;
  std::vector<CKrFileDialogRecord> shown;
  std::function<void(const CKrFileDialogRecord&)> sink;
};

TestState& testState()
{
  static TestState state;
  return state;
}

// Runs the dialog (or answers it in test mode); the chosen files, none when cancelled.
QStringList runDialog(QWidget* parent, CKrUserIO::_FileNameType type, bool multiple, const CKrString& caption,
                      const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder,
                      int* filterIndex, const CKrString& name)
{
  CKrFileDialogRecord record;
  record.type = type;
  record.multiple = multiple;
  record.caption = caption.toQString();
  record.defaultSuffix = defaultExtension.toQString();
  // Callers may pass ".dwg" or "dwg"; both end up as "dwg".
  while (record.defaultSuffix.startsWith(QLatin1Char('.')))
    record.defaultSuffix.remove(0, 1);
  record.nameFilters = CKrFileDialog::NameFilters(filter);
  record.folder = initialFolder.toQString();
  record.selectedName = name.toQString();
  // A name with its folder and no folder of its own: the dialog starts in
  // that folder with the bare name (none for a name that is only a folder).
  const QFileInfo named(record.selectedName);
  // "/work/plan.dwg" gives the folder "/work" and the name "plan.dwg". A folder given by the
  // caller wins, and a relative name stays as it is.
  if (record.folder.isEmpty() && named.isAbsolute())
  {
    record.folder = named.path();
    record.selectedName = named.fileName();
  }
  // A choice of several files is an open dialog whatever the type says.
  const bool save = !multiple && type == CKrUserIO::kFileNameCreate;

  TestState& state = testState();
  if (state.on)
  {
    state.shown.push_back(record);
    if (state.sink)
      state.sink(record);
    // A dialog with no answer waiting counts as cancelled, as does an answer without files.
    if (state.answers.empty())
      return QStringList();
    // Copied before the pop, which destroys the queued element.
    TestAnswer answer = state.answers.front();
    state.answers.pop_front();
    if (filterIndex && !answer.files.isEmpty())
      *filterIndex = answer.filterIndex;
    if (!multiple && answer.files.size() > 1)
      answer.files = answer.files.mid(0, 1);
    return answer.files;
  }

  QFileDialog dialog(parent, record.caption, record.folder);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!record.defaultSuffix.isEmpty())
    dialog.setDefaultSuffix(record.defaultSuffix);
  if (!record.nameFilters.isEmpty())
  {
    dialog.setNameFilters(record.nameFilters);
    // An index of 2 selects the second filter, at position 1 in the list. Zero or an index past
    // the end leaves the dialog's own choice.
    if (filterIndex && *filterIndex >= 1 && *filterIndex <= record.nameFilters.size())
      dialog.selectNameFilter(record.nameFilters.at(*filterIndex - 1));
  }
  if (!record.selectedName.isEmpty())
    dialog.selectFile(record.selectedName);
  if (dialog.exec() != QDialog::Accepted)
    return QStringList();
  // Back to counting from 1; a filter not found in the list gives 0. After a cancel the caller's
  // index is untouched.
  if (filterIndex && !record.nameFilters.isEmpty())
    *filterIndex = record.nameFilters.indexOf(dialog.selectedNameFilter()) + 1;
  return dialog.selectedFiles();
}
} // namespace

// The filter string alternates descriptions and patterns, parted by "&":
// "Drawing&*.dwg;*.dxf&All&*.*" becomes "Drawing (*.dwg *.dxf)" and "All (*.*)".
QStringList CKrFileDialog::NameFilters(const CKrString& filter)
{
  const QStringList parts = filter.toQString().split(QLatin1Char('&'));
  QStringList filters;
  // Steps by pairs, so a last part without a partner is ignored.
  for (int i = 0; i + 1 < parts.size(); i += 2)
  {
    const QString description = parts.at(i).trimmed();
    QString patterns = parts.at(i + 1).trimmed();
    if (patterns.isEmpty())
      continue;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // A description that already shows its patterns keeps its own form.
    if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
      filters << description;
    else if (description.isEmpty())
      filters << patterns;
    else
      filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

int CKrFileDialog::GetFileName(QWidget* parent, CKrUserIO::_FileNameType type, const CKrString& caption,
                               const CKrString& defaultExtension, const CKrString& filter,
                               const CKrString& initialFolder, int* filterIndex, const CKrString& name,
                               CKrString* result)
{
  if (!result)
    return kKrResultError;
  const QStringList files =
      runDialog(parent, type, false, caption, defaultExtension, filter, initialFolder, filterIndex, name);
  // On cancel the result keeps the value it had.
  if (files.isEmpty() || files.front().isEmpty())
    return kKrResultCancel;
  *result = CKrString(files.front());
  return kKrResultNormal;
}

// Names are appended: what the vector already holds stays in front of them.
int CKrFileDialog::GetFileNames(QWidget* parent, CKrUserIO::_FileNameType type, const CKrString& caption,
                                const CKrString& defaultExtension, const CKrString& filter,
                                const CKrString& initialFolder, int* filterIndex, const CKrString& name,
                                std::vector<CKrString>* results)
{
  if (!results)
    return kKrResultError;
  const QStringList files =
      runDialog(parent, type, true, caption, defaultExtension, filter, initialFolder, filterIndex, name);
  bool any = false;
  for (const QString& file : files)
    if (!file.isEmpty())
    {
      results->push_back(CKrString(file));
      any = true;
    }
  return any ? kKrResultNormal : kKrResultCancel;
}

// Switching off throws away waiting answers and recorded dialogs. Switching on clears nothing, so
// answers may be pushed beforehand.
void CKrFileDialog::setTestMode(bool on)
{
  TestState& state = testState();
  state.on = on;
  if (!on)
    clearTestState();
}

bool CKrFileDialog::isTestMode() { return testState().on; }

void CKrFileDialog::pushAnswer(const QStringList& files, int filterIndex)
{
  testState().answers.push_back(TestAnswer{files, filterIndex});
}

// The reference is to the live list, which grows with each dialog in test mode and is emptied by
// clearTestState.
const std::vector<CKrFileDialogRecord>& CKrFileDialog::shownDialogs() { return testState().shown; }

void CKrFileDialog::setRecordSink(std::function<void(const CKrFileDialogRecord&)> sink)
{
  testState().sink = std::move(sink);
}

// The mode switch and the record sink stay as they are; the sink is taken off by setting an empty
// one.
void CKrFileDialog::clearTestState()
{
  testState().answers.clear();
  testState().shown.clear();
}
