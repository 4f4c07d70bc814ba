// The application object.
#include "app/KrApplication.h"

#include "actionrecorder/KrActionMacroManagerImpl.h"
#include "actionrecorder/KrActionRecorderInstall.h"
#include "apps/KrApplicationsImpl.h"
#include "apps/KrCIPRecorders.h"
#include "commandline/KrCommandLineInstall.h"
#include "userinput/KrUserIOImpl.h"
#include "zpt/ZPTWrapper.h"
#include "commandline/KrCommandWindow.h"

#include "crash/KrCrashReport.h"
#include "crash/KrEmergencySave.h"
#include "customization/KrUIImpl.h"
#include "drawingtabs/KrDrawingTabCtrl.h"
#include "help/KrHelpWindow.h"
#include "mainwindow/KrDocumentWindowManagerImpl.h"
#include "mainwindow/KrMacStyleMatrixToolbar.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "hostservices/KrHostAppServicesImpl.h"
#include "preferences/KrOptionsCommands.h"
#include "statusbar/KrPredefinedShortcut.h"
#include "statusbar/KrStatusBarInstall.h"
#include "preferences/KrPreferencesImpl.h"
#include "profiles/KrProfileManagerImpl.h"
#include "profiles/KrRecentFiles.h"
#include "settings/KrSettingsImpl.h"
#include "reactors/KrEditorReactorImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDialog.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrReactors.h>

#include <kit/EditorImpl.h>

#include <maker/KrCrashRpt.h>
#include <kit/OdError.h>

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QThread>
#include <QTranslator>

#include <clocale>
#include <memory>
#include <csignal>

bool CKrApplication::s_IsOutOfMemory = false;

namespace
{
CKrApplication* s_pApplication = nullptr;

void raiseCrashSignal() { CKrCrashHandler::instance()->raiseSignal(); }

// Called by notify for exceptions it does not rethrow; it is never null, since
// SetUnexpectedExceptionHandler puts the default back for a null handler.
void (*s_unexpectedExceptionHandler)() = raiseCrashSignal;
}

// What the profiles take from the areas around them.
CKrProfileConnections KrApplicationProfileConnections()
{
  CKrProfileConnections connections;
  // The callbacks below cast preferences and recent files statically to the classes created here,
  // so a change of the created type must be made in those casts too.
  connections.createPreferences = [](CKrProfileImpl&) -> std::unique_ptr<CKrPreferences> {
    return std::make_unique<CKrPreferencesImpl>();
  };
  connections.loadPreferences = [](CKrPreferences& preferences, CKrSettings* settings) {
    // The settings are cast dynamically, so settings of another kind reach Load as null.
    static_cast<CKrPreferencesImpl&>(preferences).Load(dynamic_cast<CKrSettingsImpl*>(settings));
  };
  connections.savePreferences = [](CKrPreferences& preferences, CKrSettings* settings) {
    static_cast<CKrPreferencesImpl&>(preferences).Save(dynamic_cast<CKrSettingsImpl*>(settings));
  };
  connections.applyPreferences = [](CKrPreferences& preferences) {
    static_cast<CKrPreferencesImpl&>(preferences).Apply();
  };
  connections.createRecentFiles = [](CKrProfileImpl&) -> std::shared_ptr<CKrRecentFiles> {
    return std::make_shared<CKrRecentFilesImpl>();
  };
  connections.loadRecentFiles = [](CKrRecentFiles& recent, CKrSettings* settings) {
    static_cast<CKrRecentFilesImpl&>(recent).Load(dynamic_cast<CKrSettingsImpl*>(settings));
  };
  connections.saveRecentFiles = [](CKrRecentFiles& recent, CKrSettings* settings) {
    static_cast<CKrRecentFilesImpl&>(recent).Save(dynamic_cast<CKrSettingsImpl*>(settings));
  };
  // The application-level variables travel with the current profile.
  auto hostServices = []() -> CKrHostAppServicesImpl* {
    // The application is looked up at each call instead of being captured. While none is set,
    // loading and saving the variables does nothing.
    CKrApplication* app = GetApp();
    return app ? dynamic_cast<CKrHostAppServicesImpl*>(app->GetKrSystemServicesImpl()->GetHostAppServices()) : nullptr;
  };
  connections.loadVariables = [hostServices](CKrSettings* settings) {
    if (CKrHostAppServicesImpl* host = hostServices())
      host->LoadVariables(dynamic_cast<CKrSettingsImpl*>(settings));
  };
  connections.saveVariables = [hostServices](CKrSettings* settings) {
    if (CKrHostAppServicesImpl* host = hostServices())
      host->SaveVariables(dynamic_cast<CKrSettingsImpl*>(settings));
  };
  return connections;
}

CKrApplication* GetApp() { return s_pApplication; }

// Makes the given application the current one and the host of its services. A different earlier
// application loses its host role first; null only detaches. Setting the same application again
// does not detach it in between.
void SetApp(CKrApplication* application)
{
  if (s_pApplication && s_pApplication != application)
    s_pApplication->GetKrSystemServicesImpl()->SetApplicationHost(nullptr);
  s_pApplication = application;
  if (application)
    application->GetKrSystemServicesImpl()->SetApplicationHost(application);
}

void CKrApplication::SetUnexpectedExceptionHandler(void (*handler)())
{
  s_unexpectedExceptionHandler = handler ? handler : raiseCrashSignal;
}

// The base class is constructed first, so the startup switches are read from the count and
// arguments as it leaves them.
CKrApplication::CKrApplication(int& count, char** arguments)
    : CKrSingleApplication(QStringLiteral("CAD Application"), count, arguments),
      m_startupSwitches(count, arguments, QStringList())
{
  // Set after the base constructor, because on Unix Qt takes the user's locale there. Numeric C
  // functions then use a decimal point whatever the user's language.
  std::setlocale(LC_NUMERIC, "POSIX");
  // setlocale returns null and changes nothing for an unknown name, which leads to the second
  // choice.
  if (!std::setlocale(LC_CTYPE, "C.UTF-32"))
    std::setlocale(LC_CTYPE, "C.UTF-8");
  addLibraryPath(applicationDirPath());
  // The application's style; the application owns it.
  setStyle(new CKrMacStyle);
  m_systemServices.GetKrApplicationsImpl()->SetStartupSwitches(&m_startupSwitches);
  // The query asks for the current application each time and answers false when there is none.
  CKrHostAppServicesImpl::SetHiddenQuery([]() { return GetApp() && GetApp()->GetStartupSwitches().IsHidden(); });
  KrSetProfileConnections(KrApplicationProfileConnections());
  CKrEditorReactorImpl::SetTranslatorInstaller([](const OdArray<QTranslator*>& translators) {
    if (CKrApplication* app = GetApp())
      app->SetTranslators(translators);
  });
  // These callbacks hold this and the UI root; the destructor replaces them with empty ones, so
  // that none is called on an application that is gone.
  CKrMainWindowConnections mainWindow;
  mainWindow.registerWindow = [this](QMainWindow* window) { SetMainFrameImpl(window); };
  mainWindow.startup = [this] { Startup(m_startupSwitches.GetDrawingFile()); };
  // The customisation root builds the window's menus, toolbars and shortcuts.
  auto ui = std::make_unique<CKrUIImpl>();
  // The plain pointer is taken before ownership moves to the services. The callbacks use it from
  // then on, so it is valid only as long as the services keep the UI object.
  CKrUIImpl* root = ui.get();
  m_systemServices.SetKrUI(
      std::move(ui), [this, root] { root->OnMainFrameCreated(m_pMainWindow.data()); },
      [root] { root->OnMainFrameAboutToDestroy(); }, [root] { root->DetachDocumentReactor(); });
  mainWindow.uiUpdate = [root] { root->DoUpdate(); };
  mainWindow.documentWindowAdded = [this, root](QWidget* documentWindow) {
    root->CreateShortcutsForWidget(documentWindow);
    // A drawing in a window of its own also gets the fixed function keys that no
    // customised shortcut holds there; in the drawing area the main window's serve it.
    auto* window = qobject_cast<CKrMainWindowImpl*>(m_pMainWindow.data());
    if (window && window->IsTopLevelMode())
      KrCreatePredefinedShortcuts(documentWindow);
  };
  mainWindow.dockMenuUpdate = [root] { root->UpdateDockMenu(); };
  KrInstallMainWindow(mainWindow);
  KrInstallStatusBar();
  KrInstallDrawingTabs();
}

CKrApplication::~CKrApplication()
{
  // The callbacks go first, while the members they reach still exist; members are destroyed only
  // after this body has run.
  CKrHostAppServicesImpl::SetHiddenQuery(nullptr);
  KrSetProfileConnections(CKrProfileConnections());
  CKrEditorReactorImpl::SetTranslatorInstaller(nullptr);
  KrInstallMainWindow(CKrMainWindowConnections());
  KrUninstallStatusBar();
  KrUninstallDrawingTabs();
  m_postedExpressions.clear();
  m_heldExpression.release();
}

CKrMainFrame* CKrApplication::GetMainFrame() const
{
  QMainWindow* window = m_pMainWindow.data();
  // The cast result is cached together with the window it was made for, so a replaced window leads
  // to a new cast. A failed cast leaves both members null and is tried again at the next call.
  if (window != m_pFrameOf || !m_pFrame)
  {
    m_pFrame = dynamic_cast<CKrMainFrame*>(window);
    m_pFrameOf = m_pFrame ? window : nullptr;
  }
  return m_pFrame;
}

void CKrApplication::InitializeDWGDirect(CKrExtendedApiModule* extendedApi, CKrMFCUIImpl* uiModule,
                                         CKrLISPModule* lispModule)
{
  // The services come up before the installers below, whose callbacks reach into them.
  m_systemServices.InitializeDWGDirect(extendedApi, uiModule, lispModule);
  CKrCommandLineConnections connections;
  // The command line fetches posted expressions through this callback, one chain per call, until
  // it gets null.
  connections.takePostedExpression = [this]() { return GetPostedExpr(); };
  connections.executeDocumentStartup = [this](CKrDocument* document) {
    // The document's startup work runs before the macro notices are written.
    if (CKrApplicationsImpl* applications = m_systemServices.GetKrApplicationsImpl())
      applications->ExecuteDocumentStartup(document);
    // What the start found in the macro files is told where the user sees it.
    if (CKrActionMacroManagerImpl* macros = KrActionMacroManager())
      macros->WriteNotices(document);
  };
  connections.recordException = [](CKrDocument* document, const CKrString& command, const CKrString& error) {
    if (CKrCIPExceptionRecorder* recorder = GetCIPExceptionRecorder())
      recorder->RecordException(document, command, error);
  };
  KrInstallCommandLine(m_eventFilter, this, connections);
  KrInstallUserInput();
  KrInstallZPT();
  KrInstallActionRecorder();
  KrInstallCommandWindowOutput();
  KrInstallOptionsCommands();
}

void CKrApplication::UninitializeDWGDirect()
{
  // Options commands and the command line are taken down while the services still run, the reverse
  // of the order in which they were set up.
  KrUninstallOptionsCommands();
  KrUninstallCommandLine(m_eventFilter);
  m_systemServices.UninitializeDWGDirect();
}

void CKrApplication::ArxDllInitialized() { m_systemServices.OnArxDllInitialized(); }

void CKrApplication::ArxDllUninitialized() { m_systemServices.OnArxDllUninitialized(); }

void CKrApplication::OnIdle() { m_systemServices.OnIdle(); }

void CKrApplication::OnAboutToBlock()
{
  // Runs each time the event loop is about to sleep, so idle work happens after pending events
  // have been handled.
  OnIdle();
  if (!m_idleSeen)
  {
    // The flag is set before the signal, so a slot that runs its own event loop does not cause a
    // second firstIdle.
    m_idleSeen = true;
    emit firstIdle();
  }
}

void CKrApplication::OnAwake() {}

bool CKrApplication::nativeEventFilter(const QByteArray&, void*, long*) { return false; }

namespace
{
// The editor reactors of the application, in registration order, over a copy of the list.
template <class F>
void forEachEditorReactor(F notice)
{
  OdEditorImplPtr editor = OdEditorImpl::cast(odedEditor().get());
  if (!editor)
    return;
  // A notified reactor may add or remove reactors; the walk goes over the copy and is not
  // disturbed. Reactors that are not CKrEditorReactor are skipped.
  const OdRxEventReactorArray reactors = editor->reactors();
  for (const OdRxEventReactorPtr& reactor : reactors)
    if (CKrEditorReactorPtr own = CKrEditorReactor::cast(reactor.get()))
      notice(own.get());
}
}

void CKrApplication::MainWindowCreated(QMainWindow* window)
{
  // The services learn of the window first, then the window settings are loaded, and only then are
  // the reactors told, so they find both in place.
  m_systemServices.OnMainFrameCreated();
  // HELP, F1 and the help buttons open the command help window.
  CKrHelpWindow::InstallAsViewer();
  if (auto* main = qobject_cast<CKrMainWindowImpl*>(window))
    main->GetDocumentWindowManager()->LoadSettings();
  forEachEditorReactor([window](CKrEditorReactor* reactor) { reactor->mainFrameCreated(window); });
  // Connected last, so idle handling starts only once the window is set up. The dispatcher is that
  // of the application's own thread.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
  {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CKrApplication::OnAboutToBlock);
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &CKrApplication::OnAwake);
  }
}

void CKrApplication::MainWindowAboutToDestroy(QMainWindow* window)
{
  // Undoes MainWindowCreated in reverse: reactors are told while window and services are still
  // whole, the window settings are saved, and the services are told last.
  forEachEditorReactor([window](CKrEditorReactor* reactor) { reactor->mainFrameDestroyed(window); });
  CKrHelp::SetViewer(nullptr);
  if (auto* main = qobject_cast<CKrMainWindowImpl*>(window))
    main->GetDocumentWindowManager()->SaveSettings();
  m_systemServices.OnMainFrameAboutToDestroy();
}

// Takes ownership of the translators: the previous ones are removed and deleted here. The new
// array must therefore contain none of the old pointers.
void CKrApplication::SetTranslators(const OdArray<QTranslator*>& translators)
{
  for (QTranslator* translator : m_translators)
  {
    removeTranslator(translator);
    delete translator;
  }
  m_translators = translators;
  // Qt searches the translator installed last first, so when two hold the same text, the later one
  // in the array wins.
  for (QTranslator* translator : m_translators)
    installTranslator(translator);
}

// Hands out the posted chains in the order they stand in the queue and removes each as it is
// taken; null means that none is waiting.
OdResBufPtr CKrApplication::GetPostedExpr()
{
  if (m_postedExpressions.empty())
    return OdResBufPtr();
  OdResBufPtr chain = m_postedExpressions.front();
  m_postedExpressions.pop_front();
  return chain;
}

bool CKrApplication::notify(QObject* receiver, QEvent* event)
{
  // Events are delivered only in the thread the receiver lives in; for a receiver of another
  // thread the event is dropped and counts as not handled.
  if (receiver && receiver->thread() != QThread::currentThread())
    return false;
  CKrDocumentPtr document;
  if (GetKrSystemServices())
    document = ACTIVE_DOCUMENT();
  try
  {
    return QApplication::notify(receiver, event);
  }
  catch (const OdError&)
  {
    // Kit errors travel on to the caller of notify; all other exceptions go to the handler below.
    throw;
  }
  catch (...)
  {
    s_unexpectedExceptionHandler();
    // Reached only if the handler returns; the event then counts as not handled and the loop goes
    // on.
    return false;
  }
}

namespace
{
// The profile's template (ZPCTEMPLATE, in the template folder unless it
// names a path); empty when there is no such file.
CKrString startTemplate(CKrSystemServices& hub)
{
  CKrHostAppServices* host = hub.GetHostAppServices();
  CKrProfileManager* profiles = hub.GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  // Without a current profile or its file settings there is no template folder, so the result is
  // empty.
  if (!host || !files)
    return CKrString();
  const QString name = QString::fromStdWString(host->getZPCTEMPLATE().c_str());
  // filePath joins a relative name to the folder but returns an absolute one unchanged: with the
  // folder /t, "a.dwt" becomes /t/a.dwt, while /x/a.dwt stays as it is.
  const QString path = QDir(files->GetTemplateDWGPath().toQString()).filePath(name);
  return !name.isEmpty() && QFileInfo(path).isFile() ? CKrString(path) : CKrString();
}
} // namespace

// Opens the drawing named at the start, or else creates a new document from the profile's
// template. A drawing that fails to open also leads to the new document, unless another open was
// requested.
void CKrApplication::Startup(const CKrString& drawing)
{
  CKrApplication* app = GetApp();
  CKrDocumentManager* documents = app ? app->m_systemServices.GetKrDocumentManager() : nullptr;
  bool opened = false;
  if (documents && !drawing.isEmpty())
  {
    CKrDocumentRequest request;
    request.m_kind = 32;
    // The request is passed as an integer holding its address. It is a local variable, so that
    // address is good only while OpenDocument runs.
    opened = documents->OpenDocument(drawing, nullptr, static_cast<OdUInt64>(reinterpret_cast<uintptr_t>(&request)),
                                     OdString()) != nullptr;
  }
  // The flag is read once and cleared, so it suppresses the new document for this start only.
  const bool requested = m_bOpenFileOnStartUp;
  m_bOpenFileOnStartUp = false;
  if (opened || requested || !documents)
    return;
  documents->NewDocument(startTemplate(app->m_systemServices), 0, OdString(), CKrString());
}

// Works without an application: the services pointer is then null and the first save callback does
// nothing. The returned number is the one the report gives.
int CKrApplication::CrashCallback(void*)
{
  CKrApplication* app = GetApp();
  CKrSystemServicesImpl* hub = app ? app->GetKrSystemServicesImpl() : nullptr;
  return CKrCrashReport(
             s_IsOutOfMemory,
             [hub]() {
               if (hub)
                 hub->SaveEmergency();
             },
             [hub]() { CKrEmergencySave::SaveChanged(hub); })
      .Run();
}
