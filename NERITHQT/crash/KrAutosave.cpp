/*
 * Keeps DXF copies of changed drawings in the autosave folder. The timer drives Check(), which
 * first drops the copies of drawings no longer changed and, once SAVETIME has run out with no
 * command active, calls SaveChanged(); SaveOne() then writes each copy and records it in m_copies
 * and in the recovery list. The keys of m_copies are plain document pointers that ForgetSaved()
 * follows, so an entry must go before its document is destroyed, which the reactor sees to.
 */
#include "crash/KrAutosave.h"

#include "crash/KrRecoveryCopy.h"

#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrOwnFolder.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

// Closed drawings give up their copies.
class CKrAutosave::Reactor : public CKrDocumentManagerReactor
{
public:
  explicit Reactor(CKrAutosave* owner) : m_pOwner(owner) {}
  void DocumentToBeDestroyed(CKrDocument* document) override { m_pOwner->Forget(document); }
  // The unique_ptr in CKrAutosave owns the reactor, so reference counting must not delete it.
  void addRef() override {}
  void release() override {}

private:
  CKrAutosave* m_pOwner;
};

namespace
{
CKrDocumentManager* documentsOf(CKrSystemServices* hub) { return hub ? hub->GetKrDocumentManager() : nullptr; }

int saveTime(CKrSystemServices* hub)
{
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host ? host->getSAVETIME() : 0;
}

QString fileNameOf(CKrDatabase* database)
{
  const CKrFileData* own = database ? database->GetFileData() : nullptr;
  return own ? own->GetFileName().toQString() : QString();
}

bool isChanged(CKrDocument* document)
{
  CKrDatabasePtr database = document ? document->GetKrDatabase() : CKrDatabasePtr();
  return !database.isNull() && database->getDBMOD() != 0;
}
}

CKrAutosave::CKrAutosave(CKrSystemServices* hub, const CKrRecoveryList& list, int checkIntervalMs, QObject* parent)
    : QObject(parent), m_pHub(hub), m_list(list), m_reactor(std::make_unique<Reactor>(this))
{
  m_since.start();
  if (CKrDocumentManager* documents = documentsOf(m_pHub))
    documents->AddReactor(m_reactor.get());
  m_timer.setInterval(checkIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &CKrAutosave::Check);
  m_timer.start();
}

CKrAutosave::~CKrAutosave()
{
  m_timer.stop();
  // The manager was given a plain pointer to the reactor, which is freed with the members, so it
  // has to be taken off first.
  if (CKrDocumentManager* documents = documentsOf(m_pHub))
    documents->RemoveReactor(m_reactor.get());
  // Forget() erases the entry it is given, so begin() moves on until the map is empty. After
  // KeepCopies() it already is, and the files stay.
  while (!m_copies.empty())
    Forget(m_copies.begin()->first);
}

QString CKrAutosave::Folder(QString* why) const
{
  QString folder;
  CKrProfileManager* profiles = m_pHub ? m_pHub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr)
    folder = files->GetAutosavePath().toQString();
  if (folder.isEmpty())
    folder = QDir(KrUserCacheFolder()).filePath(QCoreApplication::applicationName() + QStringLiteral("_autosave"));
  if (!KrMakeOwnFolder(folder, why))
    return QString();
  // Cleaned and absolute because SaveOne() compares it as text with the folder of the existing
  // copy.
  return QDir::cleanPath(QDir(folder).absolutePath());
}

QString CKrAutosave::CopyName(const QString& folder, const QString& fileName, qint64 process, int serial)
{
  // Only the last suffix goes: plan.v2.dwg with process 4711 and serial 3 becomes
  // plan.v2_autosave_4711-3.dxf.
  QString base = QFileInfo(fileName).completeBaseName();
  if (base.isEmpty())
    base = QStringLiteral("Drawing");
  return QDir(folder).filePath(QStringLiteral("%1_autosave_%2-%3.dxf").arg(base).arg(process).arg(serial));
}

QString CKrAutosave::CopyOf(CKrDocument* document) const
{
  const auto found = m_copies.find(document);
  return found == m_copies.end() ? QString() : found->second;
}

void CKrAutosave::Check()
{
  // A value of 10 gives a limit of 10 * 60000 = 600000 ms, worked out in 64 bits so that a large
  // setting does not overflow.
  const int minutes = saveTime(m_pHub);
  ForgetSaved();
  if (minutes <= 0)
  {
    // While the automatic save is off the clock keeps starting afresh, so switching it on begins a
    // full interval.
    m_since.restart();
    return;
  }
  // A command halfway through waits for the next check.
  if (m_since.elapsed() < qint64(minutes) * 60000 || IsBusy())
    return;
  SaveChanged();
  // Restarts after failures too: the next try comes a full interval later, not at the next check.
  m_since.restart();
}

int CKrAutosave::SaveChanged()
{
  CKrDocumentManager* documents = documentsOf(m_pHub);
  if (!documents)
    return 0;
  int written = 0;
  int failed = 0;
  QString why;
  // An unusable folder does not end the run here: the loop still counts the changed drawings, so
  // nothing is reported when there was nothing to save.
  const QString folder = Folder(&why);
  const OdUInt16 count = documents->GetDocumentCount();
  for (OdUInt16 i = 0; i < count; ++i)
  {
    CKrDocument* document = documents->GetDocumentByIndex(i);
    if (!isChanged(document))
      continue;
    if (folder.isEmpty())
    {
      ++failed;
      continue;
    }
    if (SaveOne(document, folder))
      ++written;
    else
      ++failed;
  }
  // One message covers all drawings when the folder is at fault. The box is armed again only by a
  // run that wrote something and failed nowhere; a run without changed drawings leaves it as it
  // was.
  if (folder.isEmpty() && failed)
    ReportFailure(tr("Automatic save not written: the autosave folder (SAVEFILEPATH) is not usable: %1").arg(why));
  else if (failed == 0 && written)
    m_bFailureShown = false;
  return written;
}

bool CKrAutosave::SaveOne(CKrDocument* document, const QString& folder)
{
  CKrDatabasePtr database = document->GetKrDatabase();
  const QString drawing = fileNameOf(database.get());
  QString copy = CopyOf(document);
  // A copy keeps its name from save to save; a new serial is drawn only for the first copy or
  // after the folder has changed.
  if (copy.isEmpty() || QFileInfo(copy).absolutePath() != folder)
    copy = CopyName(folder, drawing, QCoreApplication::applicationPid(), ++m_serial);
  // Never over the drawing itself, whatever its name.
  if (!drawing.isEmpty() && QFileInfo(drawing).absoluteFilePath() == QFileInfo(copy).absoluteFilePath())
    return false;
  QString reason;
  if (!CKrRecoveryCopy::Write(database.get(), copy, &reason, drawing))
  {
    ReportFailure(tr("Automatic save %1 not written: %2").arg(QDir::toNativeSeparators(copy), reason));
    return false;
  }
  // The old file goes only after the new one is written, so a failed write leaves the earlier copy
  // in place.
  const QString previous = CopyOf(document);
  if (!previous.isEmpty() && previous != copy)
  {
    QFile::remove(previous);
    m_list.Remove(previous);
  }
  m_copies[document] = copy;
  m_list.Add({CKrRecoveryList::kAutosave, copy, drawing});
  return true;
}

void CKrAutosave::Forget(CKrDocument* document)
{
  const auto found = m_copies.find(document);
  if (found == m_copies.end())
    return;
  QFile::remove(found->second);
  m_list.Remove(found->second);
  m_copies.erase(found);
}

// At the command line each time; in a box only at the first failure since
// the last automatic save that succeeded.
void CKrAutosave::ReportFailure(const QString& text)
{
  std::fprintf(stderr, "%s\n", qPrintable(text));
  if (!m_pHub)
    return;
  m_pHub->WriteLine(CKrString(text));
  if (m_bFailureShown)
    return;
  // Set before the box opens, so a failure reported while it is still open does not bring up a
  // second one.
  m_bFailureShown = true;
  CKrHostAppServices* host = m_pHub->GetHostAppServices();
  const CKrString title(host ? CKrString(host->program()) : CKrString());
  m_pHub->MessageBox(CKrString(text + tr("\n\nFurther failures of the automatic save are reported at the command line.")),
                     title, CKrSystemServices::kMbOk | CKrSystemServices::kMbIconWarning);
}

bool CKrAutosave::IsBusy() const
{
  CKrDocumentManager* documents = documentsOf(m_pHub);
  CKrDocument* active = documents ? documents->GetActiveDocument() : nullptr;
  CKrCommandContext* context = active ? active->GetKrCommandContext() : nullptr;
  return context && !context->IsQuiescent();
}

// A drawing saved by the user (no longer changed) needs no copy.
void CKrAutosave::ForgetSaved()
{
  for (auto it = m_copies.begin(); it != m_copies.end();)
  {
    CKrDocument* document = it->first;
    // Steps on first, because Forget() erases this entry and would leave the iterator invalid.
    ++it;
    if (!isChanged(document))
      Forget(document);
  }
}
