// Program entry of ombrel: arguments, single instance, configuration-folder
// check, kit start with the runtime modules, main window, main loop, and the
// shutdown in reverse.
#include "app/KrApplication.h"
#include "app/KrTestHooks.h"
#include "apps/KrExtendedApiModule.h"
#include "apps/KrNERITHQTGateImpl.h"
#include "commandline/KrLISPModule.h"
#include "crash/KrAutosave.h"
#include "crash/KrEmergencySave.h"
#include "crash/KrRecoveryOffer.h"
#include "mainwindow/KrAppDataManager.h"
#include "mainwindow/KrMFCUIImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowLayout.h"
#include "reactors/KrEditorReactorImpl.h"
#include "settings/KrSettingsImpl.h"
#include "startup/KrConfigFolder.h"
#include "startup/KrConfigPathCheck.h"
#include "startup/KrEnvironmentArgs.h"
#include "startup/KrStartupTiming.h"
#include "startup/KrVersionInfo.h"
#include "testhooks/KrTestUtilsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrAddinLoadGuard.h>
#include <kernel/KrAppDataProgress.h>
#include <kit/OdError.h>
#include <kernel/KrAssert.h>
#include <kernel/KrFileLockManager.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMemory.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSettings.h>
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

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <unistd.h>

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

// The hand-over message: every argument quoted (a quote inside doubled), the
// files and folders it names made absolute against this start's working
// folder, since the running instance has a working folder of its own.
QString handOverMessage(int count, char** arguments)
{
  const QStringList decoded = QCoreApplication::arguments();
  QTextCodec* codec = QTextCodec::codecForLocale();
  QStringList list;
  for (int i = 0; i < count; ++i)
    list << (i < decoded.size() ? decoded.at(i) : codec->toUnicode(arguments[i]));
  return CKrSingleApplication::HandOverMessage(CKrStartupSwitches::WithAbsolutePaths(list, QDir::current()));
}

// What the steps of the program share, in the order they are made; whatever
// is still there goes in reverse order when main returns.
struct ProgramRun
{
  ProgramRun(int processCount, char** processArguments)
      : count(processCount), arguments(processArguments), argv(processArguments)
  {
  }

  CKrStartupSwitches& switches() { return application->GetStartupSwitches(); }

  CKrExtendedApiModule extendedApi;
  // The host-UI module: loaded only when the profile asks for it.
  CKrMFCUIImpl uiModule;
  // The LISP library: opened once the kit is up, closed at shutdown, freed last.
  CKrLISPModule lispModule;
  std::unique_ptr<CKrIncrementalTimerHelper> startupTimer =
      std::make_unique<CKrIncrementalTimerHelper>(L"main::startup", true, true, false);
  // The arguments in use, and the process's own.
  int count;
  char** arguments;
  char** argv;
  std::unique_ptr<CKrResourcesImpl> resources;
  std::unique_ptr<CKrApplication> application;
  std::unique_ptr<CKrTerminationNotifier> termination;
  std::unique_ptr<QSplashScreen> splash;
  std::unique_ptr<CKrSplashScreenEventFilter> splashFilter;
  std::unique_ptr<CKrMainWindowImpl> window;
  std::unique_ptr<CKrAutosave> autosave;
  CKrSystemServicesImpl* hub = nullptr;
  int exitCode = 0;
  bool terminating = false;
};

// Arguments from NerithArgs replace the process's own.
bool takeEnvironmentArguments(ProgramRun& run)
{
  bool found = false;
  const CKrString environmentArgs = CKrUtilsBase::getenv(L"NerithArgs", &found);
  if (found)
    KrEnvironmentArgs::getArgumentsByEnv(environmentArgs.ansi_str().c_str(), run.argv[0], run.count, run.arguments);
  return true;
}

// The version switch is answered before any window system is touched.
bool answerVersionSwitch(ProgramRun& run)
{
  for (int i = 1; i < run.count; ++i)
  {
    if (qstrcmp(run.arguments[i], "--version") == 0)
    {
      std::fputs("Version Information:\n", stdout);
      printfVersionInformation(stdout);
      std::fflush(stdout);
      return false;
    }
  }
  return true;
}

bool setUpResources(ProgramRun& run)
{
  const QString resourceFolder =
      run.count < 1 ? QStringLiteral(".") : QFileInfo(QString::fromLatin1(run.argv[0])).absolutePath();
  run.resources = std::make_unique<CKrResourcesImpl>(resourceFolder);
  CKrResourcesImpl& resources = *run.resources;
  SetKrResources(&resources);
  QCoreApplication::setOrganizationName(
      CKrUtilsResources::resourceStringSimplified(resources.GetOrganizationName()).toQString());
  QCoreApplication::setOrganizationDomain(
      CKrUtilsResources::resourceStringUrl4PList(resources.GetOrganizationDomain()).toQString());
  QCoreApplication::setApplicationName(
      CKrUtilsResources::resourceStringSimplified(resources.GetProductName()).toQString());
  return true;
}

bool createApplication(ProgramRun& run)
{
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  // No widget draws through OpenGL: windows made for it would load the
  // platform's OpenGL driver when the first one is shown.
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  run.application = std::make_unique<CKrApplication>(run.count, run.arguments);
  CKrUtils::SetApplicationDirPath(QCoreApplication::applicationDirPath());
  CKrUtils::SetApplicationFilePath(QCoreApplication::applicationFilePath());
  return true;
}

// A drawing goes to the running instance when there is one; of starts at the
// same moment, the one that claims the port first runs and the others hand over.
bool keepDrawingHere(ProgramRun& run)
{
  return run.switches().GetDrawingFile().isEmpty() ||
         !run.application->handOver(handOverMessage(run.count, run.arguments));
}

bool enablePerformanceMonitor(ProgramRun& run)
{
  if (run.switches().IsPerformanceMonitor())
    CKrIncrementalTimerManager::enable(true);
  return true;
}

// The event loop took a termination request up.
std::atomic<bool> s_terminationServed{false};
// How long a request may wait for the event loop before another thread serves it.
constexpr int kTerminationGraceMs = 3000;

// Nobody may be there to answer a question (a closed terminal, a logout):
// every changed drawing gets a recovery copy, then the program ends through
// its normal shutdown with the conventional code of the signal.
void endOnSignal(ProgramRun& run, int signalNumber)
{
  if (run.terminating)
    return;
  run.terminating = true;
  s_terminationServed = true;
  CKrAddinLoadGuard::TerminationServed();
  CKrSystemServicesImpl* hub = run.application->GetKrSystemServicesImpl();
  int failures = 0;
  CKrEmergencySave::SaveChanged(hub, CKrRecoveryList(), &failures);
  // Without a recovery copy of every drawing, the automatic saves stay for the next start.
  if (failures > 0 && run.autosave)
    run.autosave->KeepCopies();
  hub->ExitApplication(128 + signalNumber);
}

// A termination request that the main thread keeps from its event loop
// (a long walk over a drawing, a command that lets no event through) is
// served from a thread of its own after the grace: the main thread kept
// still, the recovery copies written, the program ended with the signal's code.
void watchTermination(CKrSystemServicesImpl* hub)
{
  std::thread([hub] {
    while (CKrTerminationNotifier::RequestCount() == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int waited = 0; waited < kTerminationGraceMs && !s_terminationServed.load(); waited += 50)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (s_terminationServed.load() || !CKrCrashManager::KeepMainThreadStill())
      return;
    const int signalNumber = CKrTerminationNotifier::RequestedSignal();
    CKrEmergencySave::SaveChanged(hub, CKrRecoveryList());
    ::_exit(128 + signalNumber);
  }).detach();
}

// Before the first box can show: the test hooks answer it, and SIGTERM,
// SIGINT and SIGHUP end the program through its normal shutdown.
bool installTestHooksAndTermination(ProgramRun& run)
{
  KrInstallTestHooks(*run.application);
  run.termination = std::make_unique<CKrTerminationNotifier>();
  QObject::connect(run.termination.get(), &CKrTerminationNotifier::terminationRequested, run.application.get(),
                   [&run](int signalNumber) { endOnSignal(run, signalNumber); });
  // An add-in's load that never returns keeps the request from the event loop.
  CKrAddinLoadGuard::SetTerminationQuery(&CKrTerminationNotifier::RequestCount,
                                         &CKrTerminationNotifier::RequestedSignal);
  watchTermination(run.application->GetKrSystemServicesImpl());
  return true;
}

// The migration marker and the profile reset, then a usable configuration folder.
bool prepareConfigurationFolder(ProgramRun& run)
{
  CKrStartupSwitches& switches = run.switches();
  CKrSettingsImpl::OnCreate();
  const QString configFolder = KrConfigurationFolder();
  if (switches.IsMigration())
    KrCreateMigrationMarker(configFolder);
  if (switches.IsResetProfile())
    KrResetProfileFolder(configFolder);

  {
    CKrIncrementalTimerHelper timer(L"main::application.initialize", true, true, false);
    run.application->holdHandOversForWindow();
    run.application->initialize(false);
  }
  return KrCheckConfigurationFolder(configFolder) == 0;
}

bool installApplicationServices(ProgramRun& run)
{
  SetIgnoreAll(run.switches().IsIgnoreAllAsserts());
  {
    CKrIncrementalTimerHelper timer(L"main::registerResource", true, true, false);
    SetApp(run.application.get());
    QResource::registerResource(QCoreApplication::applicationDirPath() + QStringLiteral("/resource.rcc"));
  }
  CKrEditorReactorImpl::LoadTranslators(0);
  // The commands library reaches the host through its gate.
  CKrNERITHQTGateImpl::Instance();
  return true;
}

bool showSplash(ProgramRun& run)
{
  CKrStartupSwitches& switches = run.switches();
  run.splash = std::make_unique<QSplashScreen>();
  run.splashFilter = std::make_unique<CKrSplashScreenEventFilter>(run.splash.get());
  run.application->installEventFilter(run.splashFilter.get());
  if (!switches.IsNoLogo() && !switches.IsAutomation())
  {
    CKrIncrementalTimerHelper timer(L"main::doSplash", true, true, false);
    doSplash(*run.splash);
  }
  // The application-data window reports the building of the profile's
  // folders (it shows only when asked to), and finishing repaints the splash.
  SetKrAppDataProgress(CKrAppDataManager::get());
  if (!switches.IsAutomation())
  {
    CKrIncrementalTimerHelper timer(L"main::splash.showMessage", true, true, false);
    run.splash->showMessage(QString(), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
    CKrAppDataManager::get()->setSplashScreen(run.splash.get());
  }
  return true;
}

// The user's language follows the operating system's.
void followSystemLanguage(CKrSystemServicesImpl* hub)
{
  CKrHostAppServices* host = hub->GetHostAppServices();
  if (!host)
    return;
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

bool startKit(ProgramRun& run)
{
  {
    CKrIncrementalTimerHelper timer(L"main::InitializeDWGDirect", true, true, false);
    run.application->InitializeDWGDirect(&run.extendedApi, &run.uiModule, &run.lispModule);
  }
  // Without the library the program runs without LISP.
  if (run.lispModule.Load())
    KrTestLog("module", QString::fromWCharArray(CKrLISPModule::LibraryName()));
  else
    qWarning("LISP library not loaded: %s", qPrintable(run.lispModule.LoadError().toQString()));
  UseCustomAssert(true);
  followSystemLanguage(run.application->GetKrSystemServicesImpl());
  {
    CKrIncrementalTimerHelper timer(L"main::krMFCUIImpl, krExtendedApiImpl", true, true, false);
    CKrProfileManager* profiles = run.application->GetKrSystemServicesImpl()->GetKrProfileManager();
    CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
    CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    if (preferences && preferences->System() && preferences->System()->GetLoadMFCUI())
      run.uiModule.Load();
    run.extendedApi.Load();
  }
  run.hub = run.application->GetKrSystemServicesImpl();
  return true;
}

// A start step; false stops the start, and the program ends with the exit code.
struct StartStep
{
  bool (*run)(ProgramRun&);
  int exitCode;
};

const StartStep kStartSteps[] = {
    {takeEnvironmentArguments, 0},
    {answerVersionSwitch, 0},
    {setUpResources, 0},
    {createApplication, 0},
    {keepDrawingHere, 0},
    {enablePerformanceMonitor, 0},
    {installTestHooksAndTermination, 0},
    {prepareConfigurationFolder, kExitStartFailed},
    {installApplicationServices, 0},
    {showSplash, 0},
    {startKit, 0},
};

void createMainWindow(ProgramRun& run)
{
  CKrIncrementalTimerHelper timer(L"main::pMainWindow", true, true, false);
  CKrApplication& application = *run.application;
  run.window = std::make_unique<CKrMainWindowImpl>();
  application.SetMainFrameImpl(run.window.get());
  if (run.switches().IsHidden())
  {
    run.window->hide();
    run.window->hideApplicationWindows(true);
  }
  else
  {
    application.MainWindowCreated(run.window.get());
    QObject::connect(&application, &CKrSingleApplication::messageReceived, run.window.get(),
                     &CKrMainWindowImpl::handleMessage);
    QObject::connect(run.window.get(), &CKrMainWindowImpl::needToShow, &application,
                     &CKrSingleApplication::activateWindow);
    application.setActivationWindow(run.window.get());
  }
}

void initializeExtensions(ProgramRun& run)
{
  {
    CKrIncrementalTimerHelper timer(L"main::CKrDriverBlacklist", true, true, false);
    checkGraphicsDriver(run.hub, run.switches());
  }
  {
    CKrIncrementalTimerHelper timer(L"main::krMFCUIImpl.Initialize", true, true, false);
    run.uiModule.Initialize();
    run.extendedApi.Initialize();
    run.application->ArxDllInitialized();
  }
}

// The add-in interface, in its ActiveX mode when the switch is given.
void startAddIns(ProgramRun& run)
{
  CKrOMAPIManager* addIns = GetKrOMAPIManager();
  if (!addIns)
    return;
  addIns->InitOmApi();
  const QStringList decoded = QCoreApplication::arguments();
  for (int i = 1; i < run.count; ++i)
  {
    const QString argument = i < decoded.size() ? decoded.at(i) : QString::fromLocal8Bit(run.arguments[i]);
    if (argument.compare(QStringLiteral("-activex"), Qt::CaseInsensitive) == 0)
    {
      addIns->fCKrStartupSwitches_GetValue_SetActivexMode();
      break;
    }
  }
}

void showMainWindow(ProgramRun& run)
{
  CKrIncrementalTimerHelper timer(L"main::pMainWindow->show", true, true, false);
  CKrStartupSwitches& switches = run.switches();
  if (!switches.GetWorkspace().isEmpty() && run.hub->GetHostAppServices())
  {
    try
    {
      run.hub->GetHostAppServices()->setWSCURRENT(switches.GetWorkspace());
    }
    catch (const OdError&)
    {
      // The workspace that was current stays.
    }
  }
  if (!switches.IsHidden())
  {
    // A saved geometry brings its own state; a first start fills the screen.
    const CKrMainWindowLayout* layout = run.window->GetLayout(CKrMainWindowLayout::kDocumentLayout);
    if (switches.IsMinimized())
      run.window->showMinimized();
    else if (layout && !layout->isGeometryEmpty())
      run.window->show();
    else
      run.window->showMaximized();
  }
  if (!switches.IsAutomation())
    run.splash->finish(run.window.get());
  run.window->SetInitialized(true);
}

void runEventLoop(ProgramRun& run)
{
  CKrApplication& application = *run.application;
  KrFollowPerformanceMonitorPreference(systemPreferences(run.hub));
  QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application, &QCoreApplication::quit);
  if (run.hub->IsApplicationExiting())
  {
    run.exitCode = run.hub->ExitCode();
    return;
  }
  InstallCrashReporter(run.hub, run.arguments[0]);
  QCoreApplication::postEvent(run.window.get(),
                              new QEvent(static_cast<QEvent::Type>(CKrMainWindowImpl::kDeferredStartupEvent)));
  // Once the start-up drawing is there: the copies the last run left.
  CKrSystemServicesImpl* hub = run.hub;
  QMetaObject::invokeMethod(run.window.get(), [hub]() { CKrRecoveryOffer::Run(hub); }, Qt::QueuedConnection);
  run.autosave = std::make_unique<CKrAutosave>(run.hub);
  run.exitCode = application.exec();
}

// The settings as they are now go to disc before any add-in's code runs for
// the last time: a crash in an add-in's unload loses none of them.
void saveSettingsBeforeAddInsUnload(CKrSystemServicesImpl* hub)
{
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  if (!profiles)
    return;
  for (CKrProfile* profile : {profiles->ProfileGetFixed(), profiles->ProfileGetCurrent()})
  {
    if (!profile)
      continue;
    profile->Flush();
    if (CKrSettings* settings = profile->GetSettings())
      settings->Flush();
  }
}

void closeMainWindow(ProgramRun& run)
{
  // A normal end: the automatic saves are not needed any more.
  run.autosave.reset();
  saveSettingsBeforeAddInsUnload(run.hub);
  run.window->hide();
  if (CKrCrashManager* crashes = GetCrashManager())
    crashes->Uninstall();
  if (CKrOMAPIManager* addIns = GetKrOMAPIManager())
    addIns->UninitOmApi();
  run.application->ArxDllUninitialized();
  run.uiModule.Uninitialize();
  run.extendedApi.Uninitialize();
  run.application->MainWindowAboutToDestroy(run.window.get());
  run.application->SetMainFrameImpl(nullptr);
  run.window.reset();
}

// The main window's life, or the exit code of a start that is already ending.
void runMainWindow(ProgramRun& run)
{
  if (run.hub->IsApplicationExiting())
  {
    run.exitCode = run.hub->ExitCode() != 0 ? run.hub->ExitCode() : kExitStartFailed;
    return;
  }
  for (void (*step)(ProgramRun&) :
       {createMainWindow, initializeExtensions, startAddIns, showMainWindow, runEventLoop, closeMainWindow})
    step(run);
}

void shutDown(ProgramRun& run)
{
  UseCustomAssert(false);
  run.application->UninitializeDWGDirect();
  run.lispModule.Unload();
  KrRemoveTestHooks();
  run.splashFilter.reset();
  SetKrAppDataProgress(nullptr);
  CKrAppDataManager::get()->setSplashScreen(nullptr);
  run.splash.reset();
  run.startupTimer.reset();
  run.uiModule.Unload();
  run.extendedApi.Unload();
  SetKrResources(nullptr);
  KrTestUtilsUninitialize();
  CKrFileLockManager::Release();
}
}

int main(int argc, char** argv)
{
  krKeepHeapsTrimmed();
  CKrFileLockManager::Instance();
  KrTestUtilsInitialize();
  ProgramRun run(argc, argv);
  for (const StartStep& step : kStartSteps)
  {
    if (!step.run(run))
    {
      CKrFileLockManager::Release();
      return step.exitCode;
    }
  }
  runMainWindow(run);
  shutDown(run);
  return run.exitCode;
}
