/*
 * Writes recovery copies of the open drawings when the program has to close, leaving the drawings
 * themselves alone. SaveAll() asks about each drawing and ends with a message, while SaveChanged()
 * asks nothing, takes only changed drawings and reports on stderr. Both get the file name from
 * RecoveryName() and write through saveCopy(), which also enters the copy in the recovery list.
 * Run() wraps SaveAll() so that it happens once in the life of the process.
 */
#include "crash/KrEmergencySave.h"

#include "crash/KrRecoveryCopy.h"

#include <kernel/KrFileReplacement.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

// Set by Run() and never cleared in this code; direct calls of SaveAll() and SaveChanged() do not
// look at it.
std::atomic<bool> CKrEmergencySave::s_bDone{false};

namespace
{
// Looks the texts up under the context CKrSystemServicesImpl, so their translations have to be
// filed under that name.
QString tr(const char* text) { return QCoreApplication::translate("CKrSystemServicesImpl", text); }

QString firstDrawingFolder(CKrSystemServices* hub)
{
  // The hub must not be null here or in productName(); the callers have checked it by then.
  CKrProfileManager* profiles = hub->GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (!files)
    return QString();
  const std::vector<CKrString> folders = files->GetDrawingsPath();
  return folders.empty() ? QString() : folders.front().toQString();
}

QString productName(CKrSystemServices* hub)
{
  CKrHostAppServices* host = hub->GetHostAppServices();
  return host ? CKrString(host->program()).toQString() : QString();
}

// Writes the copy as DXF without touching the drawing, and lists it for the
// next start. True only when the copy is on disk.
bool saveCopy(CKrDatabase* database, const QString& copyName, const CKrRecoveryList& list)
{
  QString reason;
  const CKrFileData* own = database->GetFileData();
  const QString drawing = own ? own->GetFileName().toQString() : QString();
  if (!CKrRecoveryCopy::Write(database, copyName, &reason, drawing))
  {
    std::fprintf(stderr, "Recovery copy %s not written: %s\n", qPrintable(copyName), qPrintable(reason));
    return false;
  }
  // Listed only after the write has succeeded, so a failed copy is not offered at the next start.
  list.Add({CKrRecoveryList::kRecovery, copyName, drawing});
  return true;
}

QString copyNameOf(CKrDatabase* database, const QString& fallbackFolder, const QDate& date)
{
  const CKrFileData* own = database->GetFileData();
  return CKrEmergencySave::RecoveryName(own ? own->GetFileName().toQString() : QString(), fallbackFolder, date);
}
}

void CKrEmergencySave::Run(CKrSystemServices* hub)
{
  // exchange() sets the flag and reads its old value in one step, so of two threads arriving
  // together just one goes on.
  if (s_bDone.exchange(true))
    return;
  SaveAll(hub);
}

void CKrEmergencySave::SaveAll(CKrSystemServices* hub, const CKrRecoveryList& list)
{
  CKrDocumentManager* manager = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!manager)
    return;
  const QString product = productName(hub);
  const CKrString title(tr("%1 Alert").arg(product));
  const QString fallbackFolder = firstDrawingFolder(hub);
  // Taken once, so that all copies of a run carry the same date even if the user answers after
  // midnight.
  const QDate today = QDate::currentDate();

  QStringList saved;
  QStringList failed;
  const OdUInt16 count = manager->GetDocumentCount();
  for (OdUInt16 i = 0; i < count; ++i)
  {
    CKrDocument* document = manager->GetDocumentByIndex(i);
    CKrDatabasePtr database = document ? document->GetKrDatabase() : CKrDatabasePtr();
    if (database.isNull())
      continue;
    const QString copyName = copyNameOf(database.get(), fallbackFolder, today);
    // No name means neither the drawing nor the profile gives a folder, so there is nothing to ask
    // about.
    if (copyName.isEmpty())
      continue;
    const QString question =
        tr("The program must close. Before the program closes, you can try to save changes in:\n\n%1\n\n"
           "Any changes that are saved are those prior to the last command you used.\n\n"
           "Do you want to try to save changes?")
            .arg(copyName);
    if (hub->MessageBox(CKrString(question), title, CKrSystemServices::kMbYesNo | CKrSystemServices::kMbIconCritical) !=
        CKrSystemServices::kIdYes)
      continue;
    (saveCopy(database.get(), copyName, list) ? saved : failed) << copyName;
  }

  // Drawings the user declined are in neither list; if all were declined, no closing message
  // appears.
  if (saved.isEmpty() && failed.isEmpty())
    return;
  // The two-argument arg() fills both places in one pass, so a percent sign in a file name is not
  // taken for a place marker.
  QString text;
  if (failed.isEmpty())
    text = tr("Saving Completed. %1 will now create a crash report.").arg(product);
  else
    text = tr("These recovery copies could not be saved:\n\n%1\n\n%2 will now create a crash report.")
               .arg(failed.join(QLatin1Char('\n')), product);
  hub->MessageBox(CKrString(text), title, CKrSystemServices::kMbOk | CKrSystemServices::kMbIconCritical);
}

QStringList CKrEmergencySave::SaveChanged(CKrSystemServices* hub, const CKrRecoveryList& list, int* failures)
{
  QStringList saved;
  if (failures)
    *failures = 0;
  CKrDocumentManager* manager = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!manager)
    return saved;
  const QString fallbackFolder = firstDrawingFolder(hub);
  const QDate today = QDate::currentDate();
  const OdUInt16 count = manager->GetDocumentCount();
  for (OdUInt16 i = 0; i < count; ++i)
  {
    CKrDocument* document = manager->GetDocumentByIndex(i);
    CKrDatabasePtr database = document ? document->GetKrDatabase() : CKrDatabasePtr();
    if (database.isNull() || database->getDBMOD() == 0)
      continue;
    // Beside the drawing, else (a folder that cannot be written) in the first drawing folder.
    const QString fileName = database->GetFileData() ? database->GetFileData()->GetFileName().toQString() : QString();
    QString copyName = copyNameOf(database.get(), fallbackFolder, today);
    bool written = !copyName.isEmpty() && saveCopy(database.get(), copyName, list);
    if (!written)
    {
      // Passing the bare name makes RecoveryName() see a relative path and choose the fallback
      // folder: when /work/plan.dwg cannot have its copy in /work, plan.dwg gets one in the first
      // drawing folder.
      copyName = RecoveryName(QFileInfo(fileName).fileName(), fallbackFolder, today);
      written = !copyName.isEmpty() && saveCopy(database.get(), copyName, list);
    }
    if (written)
    {
      std::fprintf(stderr, "Recovery copy written: %s\n", qPrintable(copyName));
      saved << copyName;
    }
    else
    {
      std::fprintf(stderr, "No recovery copy of %s could be written\n", qPrintable(fileName));
      if (failures)
        ++*failures;
    }
  }
  return saved;
}

QString CKrEmergencySave::RecoveryName(const QString& fileName, const QString& fallbackFolder, const QDate& date)
{
  // Beside the file a link of the drawing names, as the drawing's backup is.
  const QFileInfo info(QFileInfo(fileName).isAbsolute() ? CKrFileReplacement::LinkTarget(fileName) : fileName);
  QString folder;
  if (!fileName.isEmpty() && info.isAbsolute() && info.dir().exists())
    folder = QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/'));
  else
    folder = fallbackFolder;
  if (folder.isEmpty())
    return QString();
  if (!folder.endsWith(QDir::separator()) && !folder.endsWith(QLatin1Char('/')))
    folder += QDir::separator();

  // Drops the last suffix only, so plan.v2.dwg keeps plan.v2. An unnamed drawing has an empty
  // base, and its copy begins with _recover_.
  const QString base = folder + info.completeBaseName();
  // DXF whatever the drawing's own format: this build writes no other.
  const QString tail = date.toString(Qt::ISODate) + QStringLiteral(".dxf");
  // The first name has no counter. If it exists, _recover_0_ is tried, then _recover_1_ and so on,
  // so earlier copies of the same day are kept and two unnamed drawings do not share a file.
  QString candidate = base + QStringLiteral("_recover_") + tail;
  for (int counter = 0; QFileInfo::exists(candidate); ++counter)
    candidate = base + QStringLiteral("_recover_%1_").arg(counter) + tail;
  return candidate;
}
