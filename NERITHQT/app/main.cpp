// Program entry of ombrel: arguments, single instance, configuration-folder
// check, kit start with the runtime modules, main window, main loop, and the
// shutdown in reverse.
#include "app/KrApplication.h"
#include "app/KrMainWindowPlaceholder.h"
#include "app/KrTestHooks.h"
#include "apps/KrExtendedApiModule.h"
#include "apps/KrNERITHQTGateImpl.h"
#include "reactors/KrEditorReactorImpl.h"
#include "settings/KrSettingsImpl.h"
#include "startup/KrConfigFolder.h"
#include "startup/KrConfigPathCheck.h"
#include "startup/KrEnvironmentArgs.h"
#include "startup/KrVersionInfo.h"

#include <kernel/KrAccessors.h>
#include <kit/OdError.h>
#include <kernel/KrAssert.h>
#include <kernel/KrFileLockManager.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrUtils.h>


#include <maker/KrCrashRpt.h>
#include <maker/KrDriverBlacklist.h>

#include <native/KrTerminationNotifier.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTextCodec>

#include <cstdio>
#include <memory>

namespace
{
// The early exits that stop a start which cannot go on.
constexpr int kExitStartFailed = 1;

// Hides the splash screen as soon as a dialog is about to be shown.
class CKrSplashScreenEventFilter : public QObject
{
public:
  explicit CKrSplashScreenEventFilter(QSplashScreen* splash) : m_splash(splash) {}

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) && m_splash && m_splash->isVisible())
    {
      m_splash->hide();
      qApp->removeEventFilter(this);
    }
    return false;
  }

private:
  QSplashScreen* m_splash;
};

void doSplash(QSplashScreen& splash)
{
  splash.setPixmap(QPixmap(QStringLiteral(":/images/splash.png")));
  splash.show();
  QCoreApplication::processEvents();
}

// The crash reporter calls the application's crash report on a fatal signal.
void InstallCrashReporter(CKrSystemServicesImpl* hub, const char* program)
{
  CKrCrashManager* crashes = GetCrashManager();
  if (!crashes)
    return;
  CKrCrashInstallInfo info;
  info.programName = QFileInfo(QString::fromLocal8Bit(program)).baseName();
  info.version = hub->GetVersion();
  info.callback = &CKrApplication::CrashCallback;
  if (CKrResources* resources = GetKrResources())
  {
    info.productTexts[0] = resources->GetCrashReportUrl();
    info.productTexts[1] = resources->GetSupportUrl();
    info.productTexts[2] = resources->GetPrivacyUrl();
  }
  info.messagesFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                 QStringLiteral("/../Resources/messages"));
  CKrProfileManager* profiles = hub->GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (profile && profile->GetSystemFiles())
    info.tempFolder = QDir::toNativeSeparators(profile->GetSystemFiles()->GetTempPath().toQString());
  if (auto* network = static_cast<CKrNetworkAccessManagerImpl*>(hub->GetKrNetworkAccessManager()))
    info.proxyConfigFile = network->getConfigFilename();
  info.oemVersion = hub->GetOEMVersion();
  info.organisation = QCoreApplication::organizationName();
  crashes->Install(info);
}

CKrPreferencesSystem* systemPreferences(CKrSystemServicesImpl* hub)
{
  CKrProfileManager* profiles = hub->GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->System() : nullptr;
}

// The graphics-driver check: display options for drivers with known problems.
void checkGraphicsDriver(CKrSystemServicesImpl* hub, CKrStartupSwitches& switches)
{
  CKrPreferencesSystem* system = systemPreferences(hub);
  CKrHostAppServices* host = hub->GetHostAppServices();
  const bool checkBackBuffer = system && system->GetCheckBackBufferIssues();
  if (!host)
    return;
  if (CKrDriverBlacklist::IsDriverBlackListed())
  {
    const int flags = CKrDriverBlacklist::DriverFlags();
    if (flags != 0 && flags != -1)
      host->setDISPLAYOPTIONS(host->getDISPLAYOPTIONS() | flags);
    else
    {
      QString text = QCoreApplication::translate(
          "CKrOverallWindowGL", "The video card driver %1 is out-dated and can cause display and stability problems. "
                                "Please update the driver.");
      text = text.arg(CKrDriverBlacklist::GetBlackListedDriverInfo());
      if (flags == 0)
        host->setDISPLAYOPTIONS(host->getDISPLAYOPTIONS() | 0x10000);
      CKrResources* resources = GetKrResources();
      if (resources && !resources->GetDriverHelpUrl().isEmpty())
        text += QCoreApplication::translate("CKrOverallWindowGL", "<p>Visit for help: <a href=\"%1\">%1</a></p>")
                    .arg(resources->GetDriverHelpUrl().toQString());
      const bool abort =
          !switches.IsIgnoreBlacklist() && checkBackBuffer &&
          CKrMessageBox::critical(nullptr, QCoreApplication::translate("CKrOverallWindowGL", "Driver incompatibility"),
                                  text, QMessageBox::Abort | QMessageBox::Ignore,
                                  QMessageBox::Abort) == QMessageBox::Abort;
      if (abort)
        hub->ExitApplication(kExitStartFailed);
      else if (system)
        system->SetCheckBackBufferIssues(false);
    }
  }
  if (checkBackBuffer && CKrDriverBlacklist::IsBackBufferProblem())
  {
    host->setDISPLAYOPTIONS((host->getDISPLAYOPTIONS() & ~3) | 1);
    system->SetCheckBackBufferIssues(false);
  }
  if (!(host->getDEVOPTIONS() & 8) && CKrDriverBlacklist::IsIntelProblem())
    host->setDEVOPTIONS(host->getDEVOPTIONS() | 8);
  if (CKrDriverBlacklist::IsIntelAtomProblem())
  {
    host->setDISPLAYOPTIONS(host->getDISPLAYOPTIONS() | 0x110000);
    if (host->getHIGHLIGHTCOLOR() == 0)
      host->setHIGHLIGHTCOLOR(host->getWINDOWAREACOLOR());
  }
}

// The hand-over message: every argument quoted and followed by one blank.
QString handOverMessage(int count, char** arguments)
{
  const QStringList decoded = QCoreApplication::arguments();
  QTextCodec* codec = QTextCodec::codecForLocale();
  QString message;
  for (int i = 0; i < count; ++i)
  {
    const QString argument = i < decoded.size() ? decoded.at(i) : codec->toUnicode(arguments[i]);
    message += QLatin1Char('"') + argument + QStringLiteral("\" ");
  }
  return message;
}
}

int main(int argc, char** argv)
{
  CKrFileLockManager::Instance();
  CKrExtendedApiModule extendedApi;
  std::unique_ptr<CKrIncrementalTimerHelper> startupTimer =
      std::make_unique<CKrIncrementalTimerHelper>(L"main::startup", true, true, false);

  // Arguments from NerithArgs replace the process's own.
  int count = argc;
  char** arguments = argv;
  bool found = false;
  const CKrString environmentArgs = CKrUtilsBase::getenv(L"NerithArgs", &found);
  if (found)
    KrEnvironmentArgs::getArgumentsByEnv(environmentArgs.ansi_str().c_str(), argv[0], count, arguments);

  // The version switch is answered before any window system is touched.
  for (int i = 1; i < count; ++i)
  {
    if (qstrcmp(arguments[i], "--version") == 0)
    {
      std::fputs("Version Information:\n", stdout);
      printfVersionInformation(stdout);
      std::fflush(stdout);
      CKrFileLockManager::Release();
      return 0;
    }
  }

  const QString resourceFolder =
      count < 1 ? QStringLiteral(".") : QFileInfo(QString::fromLatin1(argv[0])).absolutePath();
  auto resources = std::make_unique<CKrResourcesImpl>(resourceFolder);
  SetKrResources(resources.get());
  QCoreApplication::setOrganizationName(
      CKrUtilsResources::resourceStringSimplified(resources->GetOrganizationName()).toQString());
  QCoreApplication::setOrganizationDomain(
      CKrUtilsResources::resourceStringUrl4PList(resources->GetOrganizationDomain()).toQString());
  QCoreApplication::setApplicationName(
      CKrUtilsResources::resourceStringSimplified(resources->GetProductName()).toQString());

  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  CKrApplication application(count, arguments);
  CKrStartupSwitches& switches = application.GetStartupSwitches();
  CKrUtils::SetApplicationDirPath(QCoreApplication::applicationDirPath());
  CKrUtils::SetApplicationFilePath(QCoreApplication::applicationFilePath());

  // A drawing goes to the running instance when there is one.
  if (!switches.GetDrawingFile().isEmpty())
  {
    if (application.sendMessage(handOverMessage(count, arguments), 5000))
    {
      CKrFileLockManager::Release();
      return 0;
    }
  }

  if (switches.IsPerformanceMonitor())
    CKrIncrementalTimerManager::enable(true);

  CKrSettingsImpl::OnCreate();
  const QString configFolder = KrConfigurationFolder();
  if (switches.IsMigration())
  {
    QDir().mkpath(configFolder);
    QFile marker(QDir(configFolder).filePath(QStringLiteral(".migration")));
    if (!marker.exists() && marker.open(QIODevice::WriteOnly))
      marker.close();
  }
  if (switches.IsResetProfile())
    KrResetProfileFolder(configFolder);

  {
    CKrIncrementalTimerHelper timer(L"main::application.initialize", true, true, false);
    application.initialize(false);
  }

  if (KrCheckConfigurationFolder(configFolder) != 0)
  {
    CKrFileLockManager::Release();
    return kExitStartFailed;
  }
  SetIgnoreAll(switches.IsIgnoreAllAsserts());

  {
    CKrIncrementalTimerHelper timer(L"main::registerResource", true, true, false);
    SetApp(&application);
    QResource::registerResource(QCoreApplication::applicationDirPath() + QStringLiteral("/resource.rcc"));
  }

  KrInstallTestHooks(application);
  CKrEditorReactorImpl::LoadTranslators(0);
  // The commands library reaches the host through its gate.
  CKrNERITHQTGateImpl::Instance();

  // SIGTERM, SIGINT and SIGHUP end the program through its normal shutdown.
  CKrTerminationNotifier termination;
  QObject::connect(&termination, &CKrTerminationNotifier::terminationRequested, &application,
                   [&application](int) { application.GetKrSystemServicesImpl()->ExitApplication(0); });

  auto splash = std::make_unique<QSplashScreen>();
  auto splashFilter = std::make_unique<CKrSplashScreenEventFilter>(splash.get());
  application.installEventFilter(splashFilter.get());
  if (!switches.IsNoLogo() && !switches.IsAutomation())
  {
    CKrIncrementalTimerHelper timer(L"main::doSplash", true, true, false);
    doSplash(*splash);
  }
  if (!switches.IsAutomation())
  {
    CKrIncrementalTimerHelper timer(L"main::splash.showMessage", true, true, false);
    splash->showMessage(QString(), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
  }

  {
    CKrIncrementalTimerHelper timer(L"main::InitializeDWGDirect", true, true, false);
    application.InitializeDWGDirect(&extendedApi, nullptr, nullptr);
  }
  UseCustomAssert(true);

  // The user's language follows the operating system's.
  if (CKrHostAppServices* host = application.GetKrSystemServicesImpl()->GetHostAppServices())
  {
    const int systemLanguage = CKrUtils::GetLanguageManager()->GetSystemLangId();
    try
    {
      if (host->getLANGUAGE() != systemLanguage)
        host->setLANGUAGE(systemLanguage);
    }
    catch (const OdError&)
    {
      // A refused value leaves the language as it was.
    }
  }
  {
    CKrIncrementalTimerHelper timer(L"main::krMFCUIImpl, krExtendedApiImpl", true, true, false);
    extendedApi.Load();
  }

  CKrSystemServicesImpl* hub = application.GetKrSystemServicesImpl();
  int exitCode = 0;
  std::unique_ptr<CKrMainWindowPlaceholder> window;
  if (!hub->IsApplicationExiting())
  {
    {
      CKrIncrementalTimerHelper timer(L"main::pMainWindow", true, true, false);
      window = std::make_unique<CKrMainWindowPlaceholder>();
      application.SetMainFrameImpl(window.get());
      if (switches.IsHidden())
        window->hide();
      else
      {
        application.MainWindowCreated(window.get());
        QObject::connect(&application, &CKrSingleApplication::messageReceived, window.get(),
                         &CKrMainWindowPlaceholder::handleMessage);
        application.setActivationWindow(window.get());
      }
    }
    {
      CKrIncrementalTimerHelper timer(L"main::CKrDriverBlacklist", true, true, false);
      checkGraphicsDriver(hub, switches);
    }
    {
      CKrIncrementalTimerHelper timer(L"main::krMFCUIImpl.Initialize", true, true, false);
      extendedApi.Initialize();
      application.ArxDllInitialized();
    }
    if (CKrOMAPIManager* addIns = GetKrOMAPIManager())
    {
      addIns->InitOmApi();
      const QStringList decoded = QCoreApplication::arguments();
      for (int i = 1; i < count; ++i)
      {
        const QString argument = i < decoded.size() ? decoded.at(i) : QString::fromLocal8Bit(arguments[i]);
        if (argument.compare(QStringLiteral("-activex"), Qt::CaseInsensitive) == 0)
        {
          addIns->fCKrStartupSwitches_GetValue_SetActivexMode();
          break;
        }
      }
    }
    {
      CKrIncrementalTimerHelper timer(L"main::pMainWindow->show", true, true, false);
      if (!switches.GetWorkspace().isEmpty() && hub->GetHostAppServices())
      {
        try
        {
          hub->GetHostAppServices()->setWSCURRENT(switches.GetWorkspace());
        }
        catch (const OdError&)
        {
          // The workspace that was current stays.
        }
      }
      if (!switches.IsHidden())
      {
        if (switches.IsMinimized())
          window->showMinimized();
        else
          window->showMaximized();
      }
      if (!switches.IsAutomation())
        splash->finish(window.get());
    }
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application, &QCoreApplication::quit);

    if (!hub->IsApplicationExiting())
    {
      InstallCrashReporter(hub, arguments[0]);
      QCoreApplication::postEvent(window.get(), new QEvent(static_cast<QEvent::Type>(CKrMainWindowPlaceholder::kDeferredStartupEvent)));
      exitCode = application.exec();
    }
    else
      exitCode = hub->ExitCode();

    window->hide();
    if (CKrCrashManager* crashes = GetCrashManager())
      crashes->Uninstall();
    if (CKrOMAPIManager* addIns = GetKrOMAPIManager())
      addIns->UninitOmApi();
    application.ArxDllUninitialized();
    extendedApi.Uninitialize();
    application.MainWindowAboutToDestroy(window.get());
    application.SetMainFrameImpl(nullptr);
    window.reset();
  }
  else
    exitCode = hub->ExitCode() != 0 ? hub->ExitCode() : kExitStartFailed;

  UseCustomAssert(false);
  application.UninitializeDWGDirect();
  KrRemoveTestHooks();
  splashFilter.reset();
  splash.reset();
  startupTimer.reset();
  extendedApi.Unload();
  SetKrResources(nullptr);
  CKrFileLockManager::Release();
  return exitCode;
}
