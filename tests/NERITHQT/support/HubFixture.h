// The real hub with the kit, the profile and the runtime modules in a home of
// its own, and on top of it a real main window, optionally with the command
// road (command line, command-window output, user input). Fixtures of the
// frame's parts derive from these and install their own parts in the hooks.
#pragma once

#include "../../platform/kernel/helpers/StagedModuleFolder.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "customization/KrUIImpl.h"
#include "documents/KrDocumentImpl.h"
#include "hub/KrSystemServicesImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResources.h>
#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace hub_test
{
// The application object's part that the hub and the documents ask for.
class TestApplicationHost : public CKrApplicationHost
{
public:
  QMainWindow* GetMainFrameImpl() const override { return window; }
  CKrMainFrame* GetMainFrame() const override { return window; }
  CKrStartupSwitches& GetStartupSwitches() override { return switches; }
  void SetTranslators(const OdArray<QTranslator*>&) override {}
  size_t PostedExpressionCount() const override { return 0; }
  void PostExpression(const OdResBufPtr&) override {}

  CKrMainWindowImpl* window = nullptr;
  int count = 0;
  CKrStartupSwitches switches{count, nullptr, QStringList()};
};

// Runs the posted events a few times, and the deferred deletions.
inline void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HubFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    {
      const QString folder = m_home.path() + QLatin1Char('/') + QString::fromLatin1(variable);
      QDir().mkpath(folder);
      qputenv(variable, folder.toLocal8Bit());
    }
    m_resources = std::make_unique<CKrResourcesImpl>(QStringLiteral(OMBREL_STAGE_DIR "/bin"));
    if (!productName().isEmpty())
      m_resources->SetProductName(CKrString(productName()));
    SetKrResources(m_resources.get());
    CKrMessageBox::setTestMode(true);
    m_modules = std::make_unique<StagedModuleFolder>();
    KrSetProfileConnections(KrApplicationProfileConnections());
    m_hub = std::make_unique<CKrSystemServicesImpl>();
    m_hub->SetApplicationHost(&m_host);
    m_hub->InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_FALSE(m_hub->IsApplicationExiting());
  }
  void TearDown() override
  {
    closeAllDocuments();
    m_hub->UninitializeDWGDirect();
    m_hub->SetApplicationHost(nullptr);
    m_hub.reset();
    KrSetProfileConnections(CKrProfileConnections());
    m_modules.reset();
    CKrMessageBox::clearTestState();
    CKrMessageBox::setTestMode(false);
    SetKrResources(nullptr);
  }

  // The product name of the resources; empty keeps the staged one.
  virtual QString productName() const { return QString(); }

  // Closes every open drawing without asking to save it.
  void closeAllDocuments()
  {
    if (CKrDocumentManager* documents = m_hub->GetKrDocumentManager())
      while (CKrDocument* document = documents->GetActiveDocument())
      {
        if (CKrDatabase* database = document->GetKrDatabase().get())
          database->setDBMOD(0);
        documents->CloseDocument(document);
      }
    settle();
  }

  CKrDocument* newDrawing()
  {
    CKrDocument* document = m_hub->GetKrDocumentManager()->NewDocument(CKrString(), 0, OdString(), CKrString());
    settle();
    return document;
  }

  QTemporaryDir m_home;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  std::unique_ptr<StagedModuleFolder> m_modules;
  TestApplicationHost m_host;
  std::unique_ptr<CKrSystemServicesImpl> m_hub;
};

class HubWithMainWindow : public HubFixture
{
protected:
  void SetUp() override
  {
    HubFixture::SetUp();
    if (HasFatalFailure())
      return;
    if (withCommandRoad())
    {
      KrInstallCommandLine(m_filter, QCoreApplication::instance(), CKrCommandLineConnections());
      KrInstallCommandWindowOutput();
      KrInstallUserInput();
    }
    installParts();
    CKrMainWindowConnections connections;
    connections.registerWindow = [this](QMainWindow* w) { m_host.window = qobject_cast<CKrMainWindowImpl*>(w); };
    KrInstallMainWindow(connections);
    beforeWindow();
    m_window = std::make_unique<CKrMainWindowImpl>();
    if (windowSize().isValid())
      m_window->resize(windowSize());
    m_window->show();
    settle();
  }
  void TearDown() override
  {
    closeAllDocuments();
    m_window.reset();
    settle();
    KrInstallMainWindow(CKrMainWindowConnections());
    uninstallParts();
    if (withCommandRoad())
    {
      KrUninstallCommandLine(m_filter);
      CKrDocumentImpl::SetUserIOFactory(nullptr);
    }
    HubFixture::TearDown();
  }

  // Whether the command line, its output and the user input are installed.
  virtual bool withCommandRoad() const { return false; }
  // The parts of the frame a fixture installs before the main window is, and
  // takes away after it went.
  virtual void installParts() {}
  virtual void uninstallParts() {}
  // Runs between the main window's installation and its construction.
  virtual void beforeWindow() {}
  // The window's size; invalid keeps the default.
  virtual QSize windowSize() const { return QSize(); }

  QMdiSubWindow* activeSubWindow() { return m_window->GetWorkspaceImpl()->activeSubWindow(); }

  // Gives the hub a customisation root, connected to the main window as the
  // application connects them; called from beforeWindow.
  CKrUIImpl* installCustomization()
  {
    auto ui = std::make_unique<CKrUIImpl>();
    CKrUIImpl* root = ui.get();
    m_hub->SetKrUI(
        std::move(ui), [this, root] { root->OnMainFrameCreated(m_window.get()); },
        [root] { root->OnMainFrameAboutToDestroy(); }, [root] { root->DetachDocumentReactor(); });
    CKrMainWindowConnections connections;
    connections.registerWindow = [this](QMainWindow* w) { m_host.window = qobject_cast<CKrMainWindowImpl*>(w); };
    connections.uiUpdate = [root] { root->DoUpdate(); };
    connections.documentWindowAdded = [root](QWidget* w) { root->CreateShortcutsForWidget(w); };
    KrInstallMainWindow(connections);
    return root;
  }

  std::unique_ptr<CKrMainWindowImpl> m_window;
  CKrEventFilter m_filter;
};

// The program as the application runs it on the hub: the staged program
// folder with its default files, the customisation on the main window, the
// start and the end of the main window, and a new start in the same home.
class ProgramOnHub : public HubWithMainWindow
{
protected:
  void beforeWindow() override { m_root = installCustomization(); }

  void SetUp() override
  {
    m_applicationDir = CKrUtils::applicationDirPath();
    CKrUtils::SetApplicationDirPath(CKrString(QStringLiteral(OMBREL_STAGE_DIR "/bin")));
    HubWithMainWindow::SetUp();
    if (HasFatalFailure())
      return;
    start();
  }
  void TearDown() override
  {
    if (m_window)
      closeProgram();
    HubWithMainWindow::TearDown();
    CKrUtils::SetApplicationDirPath(m_applicationDir);
  }

  void start()
  {
    m_window->SetInitialized(true);
    m_hub->OnMainFrameCreated();
    settle();
  }
  // Drawings closed, the window's about-to-go step, the window gone.
  void closeProgram()
  {
    closeAllDocuments();
    m_hub->OnMainFrameAboutToDestroy();
    m_window.reset();
    settle();
  }
  void restart()
  {
    closeProgram();
    KrInstallMainWindow(CKrMainWindowConnections());
    if (withCommandRoad())
    {
      KrUninstallCommandLine(m_filter);
      CKrDocumentImpl::SetUserIOFactory(nullptr);
    }
    m_hub->UninitializeDWGDirect();
    m_hub->SetApplicationHost(nullptr);
    m_hub.reset();
    m_hub = std::make_unique<CKrSystemServicesImpl>();
    m_hub->SetApplicationHost(&m_host);
    m_hub->InitializeDWGDirect(nullptr, nullptr, nullptr);
    if (withCommandRoad())
    {
      KrInstallCommandLine(m_filter, QCoreApplication::instance(), CKrCommandLineConnections());
      KrInstallCommandWindowOutput();
      KrInstallUserInput();
    }
    beforeWindow();
    m_window = std::make_unique<CKrMainWindowImpl>();
    if (windowSize().isValid())
      m_window->resize(windowSize());
    m_window->show();
    settle();
    start();
  }

  CKrUIImpl* m_root = nullptr;
  CKrString m_applicationDir;
};
} // namespace hub_test
