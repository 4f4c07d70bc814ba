// Test hooks of the program entry.
#include "app/KrTestHooks.h"

#include "app/KrApplication.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrReactors.h>

#include <kit/RxModule.h>

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <memory>

namespace
{
std::unique_ptr<QFile>& logFile()
{
  static std::unique_ptr<QFile> file;
  return file;
}

class CKrTestLinkerReactor : public OdRxDLinkerReactor
{
public:
  void rxAppLoaded(OdRxModule* module) override
  {
    KrTestLog("module", QString::fromStdWString(module->moduleName().str()));
  }
  void addRef() override {}
  void release() override {}
};

CKrTestLinkerReactor& linkerReactor()
{
  static CKrTestLinkerReactor reactor;
  return reactor;
}

bool s_linkerReactorAdded = false;

// Document events as "document" lines: the event, the drawing's file and the window's title.
class CKrTestDocumentReactor : public CKrDocumentManagerReactor
{
public:
  void DocumentCreated(CKrDocument* document) override { log("created", document); }
  void DocumentActivated(CKrDocument* document) override { log("activated", document); }
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override
  {
    KrTestLog("document", QStringLiteral("destroyed\t") + fileName.toQString());
  }
  void addRef() override {}
  void release() override {}

private:
  static void log(const char* event, CKrDocument* document)
  {
    const OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
    const CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData();
    const QWidget* window = document ? document->GetDocumentWindow() : nullptr;
    KrTestLog("document", QString::fromLatin1(event) + QLatin1Char('\t') +
                              (fileData ? fileData->GetFileName().toQString() : QString()) + QLatin1Char('\t') +
                              (window ? window->windowTitle() : QString()));
  }
};

CKrTestDocumentReactor& documentReactor()
{
  static CKrTestDocumentReactor reactor;
  return reactor;
}

CKrDocumentManager* s_pLoggedDocuments = nullptr;

// Boxes shown for real are logged as they come up, as "messagebox" lines like the answered ones.
class CKrShownBoxLogger : public QObject
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched))
        KrTestLog("messagebox", box->windowTitle() + QLatin1Char('\t') + box->text());
    return false;
  }
};

std::unique_ptr<CKrShownBoxLogger>& shownBoxLogger()
{
  static std::unique_ptr<CKrShownBoxLogger> logger;
  return logger;
}
}

void KrTestLog(const char* kind, const QString& text)
{
  std::unique_ptr<QFile>& file = logFile();
  if (!file)
    return;
  QString line = QString::fromLatin1(kind);
  if (!text.isNull())
  {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    line += QLatin1Char('\t') + escaped;
  }
  line += QLatin1Char('\n');
  file->write(line.toUtf8());
  file->flush();
}

void KrInstallTestHooks(CKrApplication& application)
{
  const QByteArray path = qgetenv("OMBREL_TEST_LOG");
  if (path.isEmpty())
    return;
  auto file = std::make_unique<QFile>(QString::fromLocal8Bit(path));
  // A pipe or terminal cannot seek: append only to a regular file.
  QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
  if (QFileInfo(file->fileName()).isFile())
    mode |= QIODevice::Append;
  if (!file->open(mode))
    return;
  logFile() = std::move(file);

  if (qgetenv("OMBREL_TEST_SHOW_BOXES") == "1")
  {
    shownBoxLogger() = std::make_unique<CKrShownBoxLogger>();
    application.installEventFilter(shownBoxLogger().get());
  }
  else
  {
    CKrMessageBox::setTestMode(true);
    CKrMessageBox::setRecordSink([](const CKrMessageBoxRecord& record) {
      KrTestLog("messagebox", record.title + QLatin1Char('\t') + record.text);
    });
  }
  odrxDynamicLinker()->addReactor(&linkerReactor());
  s_linkerReactorAdded = true;

  s_pLoggedDocuments = application.GetKrSystemServicesImpl()->GetKrDocumentManager();
  s_pLoggedDocuments->AddReactor(&documentReactor());
  QObject::connect(&application, &CKrSingleApplication::messageReceived,
                   [](const QString& message, bool&) { KrTestLog("handover", message); });
  const bool exitWhenIdle = qgetenv("OMBREL_TEST_EXIT_WHEN_IDLE") == "1";
  const bool crashWhenIdle = qgetenv("OMBREL_TEST_CRASH_WHEN_IDLE") == "1";
  QObject::connect(&application, &CKrApplication::firstIdle, [&application, exitWhenIdle, crashWhenIdle]() {
    KrTestLog("idle", QString());
    if (crashWhenIdle)
      std::raise(SIGSEGV);
    if (exitWhenIdle)
      QTimer::singleShot(0, &application, [&application]() {
        application.GetKrSystemServicesImpl()->ExitApplication(0);
      });
  });
}

void KrRemoveTestHooks()
{
  if (s_pLoggedDocuments)
    s_pLoggedDocuments->RemoveReactor(&documentReactor());
  s_pLoggedDocuments = nullptr;
  if (s_linkerReactorAdded)
    odrxDynamicLinker()->removeReactor(&linkerReactor());
  s_linkerReactorAdded = false;
  CKrMessageBox::setRecordSink(nullptr);
  shownBoxLogger().reset();
  logFile().reset();
}
