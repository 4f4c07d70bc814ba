// Loading, connecting, disconnecting and unloading the add-ins of the list,
// and the list's messages.
#include "omAddinMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QApplication>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentWindow.h>
#include <kit/SysVarInfo.h>
#include <kernel/KrAddinLoadGuard.h>

#include <om/omApplication.h>
#include <om/omCommandMessage.h>

#include <cstdio>

#include "omAddin.h"
#include "omAddinHost.h"
#include "omAddinPropertiesDlg.h"

namespace
{
// A script runs, or FILEDIA is 0: a new library takes its defaults unasked.
bool answersWithoutDialog()
{
  // A null document is allowed: the script test is passed over and FILEDIA is still asked for,
  // without a database.
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (document != nullptr && document->IsScriptActive())
    return true;
  OdSysVarInfoPtr fileDia = odSysVarLookup(OdString(L"FILEDIA"));
  // A variable that cannot be looked up, has no value or throws counts as "do not ask", so no
  // dialog opens on an unknown setting.
  if (fileDia.isNull())
    return true;
  try {
    OdResBufPtr value = fileDia->getValue(document != nullptr ? document->GetKrDatabase().get() : nullptr);
    if (value.isNull())
      return true;
    // The number may come in a 16-bit or a wider buffer, and the getter has to fit the type.
    // FILEDIA 1 gives false here and the dialog is shown; 0 gives true.
    const int number = value->restype() == OdResBuf::kRtInt16 ? value->getInt16() : value->getInt32();
    return number == 0;
  } catch (const OdError&) {
    return true;
  }
}

// The line for a load that failed: why its library was refused, if it was.
QString loadFailure(const omAddin& addin)
{
  if (!addin.refusal.isEmpty())
    return QCoreApplication::translate("omAddinMgr", "The add-in library %1 was refused: %2.")
        .arg(addin.resolvedLibraryPath(), addin.refusal);
  return QCoreApplication::translate("omAddinMgr", "The add-in %1 (%2) could not be loaded.")
      .arg(addin.name, addin.resolvedLibraryPath());
}

// The user names the new add-in in the properties dialog, over the active drawing's window.
bool askToLoad(omAddin& addin)
{
  // True means go on with the load, either unasked with the defaults or after OK.
  if (answersWithoutDialog())
    return true;
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrDocumentWindow* window = document != nullptr ? document->GetKrDocumentWindow() : nullptr;
  // The dialog works on the record itself. OK has stored the fields by the time exec() returns, so
  // the load that follows uses them.
  omAddinPropertiesDlg dialog(&addin, window != nullptr ? window->GetQWidget() : nullptr);
  return dialog.exec() == QDialog::Accepted;
}
}

int omAddinMgr::loadAddin(omAddin* addin)
{
  if (addin == nullptr)
    return 3;
  // Starting from 3 makes a load that leaves the value untouched count as failed.
  int error = 3;
  omAddinHost* application = omCurrentAddinHost();
  if (application != nullptr)
    application->addinLoadingStarted();
  // The record is active just while load() runs. That lets findAddInByCLSID and
  // setCurrentAddinUuid reach a new record that openDllFile has not yet put in m_addins.
  setActiveAddinForLoad(addin);
  addin->load(error);
  setActiveAddinForLoad(nullptr);
  if (application != nullptr)
    application->addinLoadingFinished();
  return error;
}

void omAddinMgr::loadAddins()
{
  for (bool comKind : {true, false}) {
    // The loop runs over a copy, so it stays valid if m_addins changes during a load. The copy
    // holds the same pointers, so the records themselves must live until the pass ends.
    const QList<omAddin*> records = m_addins;
    for (omAddin* record : records) {
      if (record->com != comKind || !record->startup || record->loaded)
        continue;
      // A load that never returned last time (a crash, a hang, an exit): loaded only when the user says so.
      const QString path = record->resolvedLibraryPath();
      CKrString report;
      // The question is put only when the guard still marks this path as loading. A no moves on to
      // the next record and leaves this one in the list, not loaded.
      if (CKrAddinLoadGuard::WasLoading(CKrString(path)) &&
          !CKrAddinLoadGuard::AskToLoadAgain(CKrString(record->name), CKrString(path), report)) {
        if (!report.isEmpty())
          showMessage(report.toQString());
        continue;
      }
      if (loadAddin(record) != 0)
        showMessage(loadFailure(*record));
    }
  }
}

bool omAddinMgr::unloadAddin(omAddin* addin)
{
  if (addin == nullptr || !addin->loaded)
    return false;
  // The objects must go first, while the add-in's library is still in memory to serve them.
  if (omAddinHost* application = omCurrentAddinHost())
    application->RemoveAddinObjects(addin->identifier);
  return addin->unload();
}

void omAddinMgr::unloadAddins()
{
  for (bool comKind : {true, false}) {
    const QList<omAddin*> records = m_addins;
    for (omAddin* record : records) {
      if (record->com == comKind && record->loaded)
        unloadAddin(record);
    }
  }
}

bool omAddinMgr::openDllFile(const QString& path)
{
  if (omAddin* known = findAddInByFileName(QDir::toNativeSeparators(path))) {
    if (!known->loaded)
      loadAddin(known);
    // The mark is tested instead of the return value, so a library that was loaded before the call
    // also ends here with true.
    if (known->loaded)
      return true;
    if (!known->refusal.isEmpty())
      showMessage(loadFailure(*known));
  } else {
    // The new record belongs to this function until it is appended to m_addins; the paths for a
    // refused question and a failed load delete it.
    omAddin* record = makeAddin(path);
    const bool confirmed = confirmNewAddin ? confirmNewAddin(*record) : askToLoad(*record);
    if (!confirmed) {
      delete record;
      return true;
    }
    // The description is written and the record joins the list only after a successful load, so a
    // library that fails leaves no trace in either.
    if (loadAddin(record) == 0) {
      record->storeToXML(getPluginsXmlFolder());
      m_addins.append(record);
      return true;
    }
    if (!record->refusal.isEmpty())
      showMessage(loadFailure(*record));
    delete record;
  }
  showMessage(QCoreApplication::translate("omAddinMgr", "%1 is not a valid add-in.").arg(path));
  return false;
}

void omAddinMgr::SaveLoadedAddins()
{
  m_saved.clear();
  const QList<omAddin*> records = m_addins;
  for (omAddin* record : records) {
    if (!record->loaded)
      continue;
    // Remembered whatever unloadAddin returns; RestoreLoadedAddins passes over a record that is
    // still loaded.
    m_saved.append(record);
    unloadAddin(record);
  }
}

void omAddinMgr::RestoreLoadedAddins()
{
  // The memory is emptied before the first load, so each save serves one restore.
  const QList<omAddin*> saved = m_saved;
  m_saved.clear();
  for (omAddin* record : saved) {
    // contains() compares pointers without following them, so a record that has left the list is
    // dropped before its loaded mark is read.
    if (m_addins.contains(record) && !record->loaded)
      loadAddin(record);
  }
}

bool omAddinMgr::printMessage(const QString& text)
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  omCommandMessage* message = nullptr;
  // Both calls report success with 1. Anything else falls through to the collected messages.
  if (application != nullptr && application->GetCommandMessage(&message) == 1 && message != nullptr &&
      message->PrintLine(text) == 1)
    return true;
  if (!m_collect)
    return false;
  m_pending.append(text);
  return true;
}

void omAddinMgr::showMessage(const QString& text)
{
  if (printMessage(text))
    return;
  // No drawing to print on: the message goes to the program's error output.
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
