/*
 * Collects what the application adds to a crash report and then starts the emergency save. Run()
 * goes through the steps in a fixed order, each inside runStep(), so an exception in one does not
 * stop the next. The writing steps build their text in static functions, put it into the log,
 * temporary or test folder, and hand most of the files to the crash manager through addToReport().
 * Services are looked up afresh from the hub and checked for null at each link, since a crash can
 * come before they exist or after they are gone.
 */
#include "crash/KrCrashReport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrAddinLoadGuard.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrCommandsHistory.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrGsModel.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMemory.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRasterImageCache.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <maker/KrCommandsBase.h>
#include <maker/KrCrashRpt.h>
#include <maker/KrDriverBlacklist.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace
{
CKrSystemFiles* currentSystemFiles()
{
  CKrSystemServices* hub = GetKrSystemServices();
  // A gap anywhere in this chain gives null, and LogFolder() and TempFolder() then use the crash
  // manager's fallback folder.
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSystemFiles() : nullptr;
}

CKrDocumentManager* documentManager()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

CKrHostAppServices* hostAppServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

QString folderOr(const CKrString& folder)
{
  return folder.isEmpty() ? CKrCrashManager::FallbackFolder().toQString() : folder.toQString();
}

void addToReport(const QString& path, const wchar_t* description)
{
  if (CKrCrashManager* manager = GetCrashManager())
    manager->AddFile(CKrString(path), CKrString(description));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
  // Truncating matters because the names are the same from crash to crash: a shorter report would
  // otherwise end with the tail of an older one.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return false;
  const bool written = file.write(bytes) == bytes.size();
  file.close();
  return written;
}

// Each step stands alone: whatever one of them meets in a crashed program,
// the next still runs.
template <class Step>
void runStep(Step step)
{
  // Swallows C++ exceptions of any type, without a message. A step therefore has to leave its own
  // state in order if it throws halfway.
  try
  {
    step();
  }
  catch (...)
  {
  }
}
}

CKrCrashReport::CKrCrashReport(bool outOfMemory, std::function<void()> saveEmergency,
                               std::function<void()> saveUnattended)
    : m_bOutOfMemory(outOfMemory), m_saveEmergency(std::move(saveEmergency)),
      m_saveUnattended(std::move(saveUnattended))
{
}

int CKrCrashReport::Run()
{
  // Comes first because the steps after it build strings and files and need memory themselves.
  if (m_bOutOfMemory)
    runStep([this] { ReleaseMemory(); });
  runStep([this] { WriteHistory(); });
  runStep([this] { WriteDrawingReports(); });
  runStep([this] { WriteVariables(); });
  runStep([this] { WriteTestReport(); });
  // Noted before the emergency save, which may wait for answers from the user, so the add-in is on
  // record even if the program does not get past that point.
  runStep([this] { NameCrashedAddin(); });
  // The save needs memory to write whole drawings, so it is left out when memory has run out.
  // Otherwise it follows the reports, which are then already written.
  if (!m_bOutOfMemory)
    runStep([this] { SaveEmergency(); });
  // The second call is made only when the first returns false. This stands last so that waiting
  // holds up none of the other steps.
  runStep([] {
    if (!CKrDriverBlacklist::WaitForGLInfoFileReady(10000, false))
      CKrDriverBlacklist::WaitForGLInfoFileReady(0, true);
  });
  return 1;
}

QString CKrCrashReport::LogFolder()
{
  CKrSystemFiles* files = currentSystemFiles();
  return folderOr(files ? files->GetLogFilePath() : CKrString());
}

QString CKrCrashReport::TempFolder()
{
  CKrSystemFiles* files = currentSystemFiles();
  return folderOr(files ? files->GetTempPath() : CKrString());
}

QString CKrCrashReport::TestFolder()
{
  const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::TempLocation);
  if (locations.isEmpty() || locations.first().isEmpty())
    return QString();
  // With /tmp as the first temporary location this gives /tmp/NerithATF.
  return QStringLiteral("%1/NerithATF").arg(locations.first());
}

void CKrCrashReport::ReleaseMemory()
{
  CKrHostAppServices* host = hostAppServices();
  // Read before it is switched off, so that the user's setting can be put back once the images and
  // display data are released.
  const bool rasterPreview = host ? host->getRASTERPREVIEW() : false;
  if (host)
    host->setRASTERPREVIEW(false);
  // The releases run as steps of their own, so an exception in one of them skips neither the other
  // nor the restoring of RASTERPREVIEW below.
  runStep([] {
    if (CKrRasterImageCache* cache = GetKrRasterImageCache())
      cache->ReleaseImages();
  });
  runStep([] {
    CKrDocumentManager* manager = documentManager();
    const OdUInt16 count = manager ? manager->GetDocumentCount() : 0;
    for (OdUInt16 i = 0; i < count; ++i)
    {
      CKrDocument* document = manager->GetDocumentByIndex(i);
      CKrDatabasePtr database = document ? document->GetKrDatabase() : CKrDatabasePtr();
      if (database.isNull())
        continue;
      // Undo records and display data are given up for each open drawing; the drawing's own
      // objects are not touched here.
      database->clearUndo();
      if (CKrGsModel* model = database->GetKrGsModel())
        model->ReleaseDisplayData(database.get());
    }
  });
  if (host)
    runStep([&] { host->setRASTERPREVIEW(rasterPreview); });
  // Runs after the releases above, so that the pools can also give back what those have just
  // freed.
  krShrinkAllPools();
}

void CKrCrashReport::WriteHistory()
{
  // The name is joined without a separator, so the folder has to end with one: /logs/ gives
  // /logs/history.txt. The same holds for the other files put into LogFolder() and TempFolder().
  const QString path = QDir::toNativeSeparators(LogFolder() + QStringLiteral("history.txt"));
  // Takes the history of the active document only; those of all open drawings go into the drawing
  // reports.
  if (SaveHistory(ACTIVE_DOCUMENT(), CKrString(path)))
    addToReport(path, L"Application's command history");
}

void CKrCrashReport::WriteDrawingReports()
{
  CKrDocumentManager* manager = documentManager();
  CKrDocumentIteratorPtr it = manager ? manager->CreateDocumentIterator() : CKrDocumentIteratorPtr();
  if (it.isNull())
    return;
  CKrDocument* active = ACTIVE_DOCUMENT();
  const QString folder = TempFolder();
  for (; !it->Done(); it->Step())
  {
    CKrDocument* document = it->Document();
    CKrDatabasePtr database = document ? document->GetKrDatabase() : CKrDatabasePtr();
    if (database.isNull())
      continue;
    // One step for each drawing: a damaged database that throws costs its own report, not those of
    // the drawings after it.
    runStep([&] {
      const CKrFileData* fileData = database->GetFileData();
      const QString fileName = fileData ? fileData->GetFileName().toQString() : QString();
      const QString path = folder + QFileInfo(fileName).baseName() + QStringLiteral(".txt");
      if (writeFile(path, DrawingReport(document, document == active).toUtf8()))
        addToReport(path, L"command history");
    });
  }
}

QString CKrCrashReport::DrawingReport(CKrDocument* document, bool active)
{
  CKrDatabasePtr database = document ? document->GetKrDatabase() : CKrDatabasePtr();
  if (database.isNull())
    return QString();
  const CKrFileData* fileData = database->GetFileData();
  const QString fileName = fileData ? fileData->GetFileName().toQString() : QString();
  const QFileInfo info(fileName);
  // A drawing never saved, or whose file has gone, counts as 0 bytes, and its report is still
  // written.
  const qint64 size = !fileName.isEmpty() && info.exists() ? info.size() : 0;

  QString text;
  text += QStringLiteral("File Name : %1\n").arg(info.baseName());
  text += QStringLiteral("File Path : %1\n").arg(fileName.isEmpty() ? QString() : info.absoluteFilePath());
  text += QStringLiteral("File Extension : %1\n").arg(info.suffix());
  text += QStringLiteral("File Version: %1\n")
              .arg(CKrUtils::getDWGVersion(database->originalFileVersion(), false).toQString());
  text += QStringLiteral("File SavedByVersion: %1\n")
              .arg(CKrUtils::getDWGVersion(database->lastSavedAsVersion(), false).toQString());
  text += QStringLiteral("File Size : %1 MB\n").arg(FileSizeText(size));
  text += QStringLiteral("Was Active : %1\n").arg(active ? QStringLiteral("True") : QStringLiteral("False"));
  text += QStringLiteral("History : \n");

  CKrUnitsFormatter* formatter = database->GetUnitsFormatter();
  const CKrCommandsHistory* history = document->GetHistory();
  // The records need the drawing's units formatter to become text; without it or the history, the
  // report ends after the History heading.
  if (formatter && history)
  {
    CKrString records;
    for (const CKrHistoryObject* record : history->GetRecords())
    {
      if (record)
        record->AppendText(records, formatter);
      // Added for a null record too, which therefore shows as an empty line.
      records += L'\n';
    }
    text += records.toQString();
  }
  return text;
}

QString CKrCrashReport::FileSizeText(qint64 bytes)
{
  // 1572864 bytes give 1572864 / 1048576 = 1.5, and 512 bytes give 0.000488281. Zero stays 0.
  const double value = bytes > 0 ? double(bytes) / 1048576.0 : double(bytes);
  return QString::number(value, 'g', 6);
}

void CKrCrashReport::WriteVariables()
{
  const QString path = QDir::toNativeSeparators(LogFolder() + QStringLiteral("variables.txt"));
  // Encoded for the system locale, while the drawing reports are written as UTF-8.
  if (writeFile(path, VariablesReport().toLocal8Bit()))
    addToReport(path, L"Application's variables");
}

QString CKrCrashReport::VariablesReport()
{
  QString text = QStringLiteral("System locale: %1\n").arg(QLocale::system().name());
  // Without the host application services the variables are not known.
  if (CKrHostAppServices* host = hostAppServices())
  {
    text += QStringLiteral("LANGUAGE = %1\n").arg(host->getLANGUAGE());
    text += QStringLiteral("DEBUGMODE = %1\n").arg(host->getDEBUGMODE());
    text += QStringLiteral("DISPLAYOPTIONS = %1\n").arg(host->getDISPLAYOPTIONS());
    text += QStringLiteral("DEVOPTIONS = %1\n").arg(host->getDEVOPTIONS());
  }
  return text;
}

void CKrCrashReport::WriteTestReport()
{
  // The folder is not created here: its presence decides whether the XML report is written at all.
  const QString folder = TestFolder();
  const QFileInfo info(folder);
  // The temporary location is shared: only a real folder of this user is
  // written, and the file is replaced, never written through a link.
  if (folder.isEmpty() || !info.isDir() || info.isSymLink() || info.ownerId() != ::geteuid())
    return;
  QSaveFile file(QStringLiteral("%1/crash.xml").arg(folder));
  if (!file.open(QIODevice::WriteOnly))
    return;
  // QSaveFile collects the text in a temporary file, and commit() puts it in place of crash.xml.
  // After a write error or an exception the old file stays as it was.
  file.write(TestReport(ACTIVE_DOCUMENT(), QDateTime::currentDateTime()).toUtf8());
  file.commit();
}

QString CKrCrashReport::TestReport(CKrDocument* activeDocument, const QDateTime& time)
{
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  text += QStringLiteral("<crash_report written_by=\"%1\">\n").arg(XmlEscaped(QStringLiteral("CKrApplication::CrashCallback()")));
  text += QStringLiteral("<time>%1</time>\n").arg(time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
  // Without an active document or its command context the element is left out, not written empty.
  if (const CKrCommandContext* context = activeDocument ? activeDocument->GetKrCommandContext() : nullptr)
    text += QStringLiteral("<active_command>%1</active_command>\n")
                .arg(XmlEscaped(context->GetActiveCommandName().toQString()));
  text += QStringLiteral("</crash_report>\n");
  return text;
}

// Looks at each character once, so the ampersand of an inserted entity is not escaped again: a<b &
// c becomes a&lt;b &amp; c. Characters XML cannot hold are replaced by U+FFFD, not dropped, so a
// reader sees that something stood there.
QString CKrCrashReport::XmlEscaped(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
  {
    switch (c.unicode())
    {
    case '&': out += QStringLiteral("&amp;"); break;
    case '<': out += QStringLiteral("&lt;"); break;
    case '>': out += QStringLiteral("&gt;"); break;
    case '"': out += QStringLiteral("&quot;"); break;
    case '\'': out += QStringLiteral("&apos;"); break;
    default:
      // XML 1.0 has no form for the other control characters.
      if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
        out += QChar(0xFFFD);
      else if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
        out += QChar(0xFFFD);
      else
        out += c;
    }
  }
  return out;
}

// An add-in whose code the crashed thread ran is not loaded at the next start
// without asking, as one that crashed while loading.
void CKrCrashReport::NameCrashedAddin()
{
  // Works from the frames the crash manager has recorded; without a manager no add-in is noted.
  if (CKrCrashManager* manager = GetCrashManager())
    CKrAddinLoadGuard::NoteCrash(manager->GetCrashFrames());
}

void CKrCrashReport::SaveEmergency()
{
  // The questions are dialogs, which live on the GUI thread only.
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is no thread to compare with, and the call counts as one
  // from the GUI thread.
  const bool guiThread = !app || QThread::currentThread() == app->thread();
  // An empty function means no save on that thread; the other one is not used in its place, as it
  // may ask questions where no dialog can be shown.
  const std::function<void()>& save = guiThread ? m_saveEmergency : m_saveUnattended;
  if (save)
    save();
}
