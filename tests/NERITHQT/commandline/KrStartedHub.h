// A started hub with one new drawing, for tests of menu macros, of LISP and
// of the command window's toolbar, menu and text window.
#pragma once

#include "../../platform/kernel/helpers/StagedModuleFolder.h"
#include "hub/KrSystemServicesImpl.h"

#include "app/KrApplication.h"

#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "documents/KrDocumentManagerImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Starts a hub in a temporary home for each test and takes it down again afterwards. SetUp puts
// the process-wide settings in place first, then the hub, then the command line and the prompts
// that build on it. A test next calls newDrawing or openWindow, which choose the drawing that
// macro, type and cancel send their chains to. A derived fixture can supply a LISP library through
// openLISP and release it in closeLISP.
class CKrLISPModule;

class KrStartedHub : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The variables are redirected before the hub starts, so that files looked up through them
    // land in the temporary folder and not in the user's own.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    {
      const QString folder = m_home.path() + QLatin1Char('/') + QString::fromLatin1(variable);
      QDir().mkpath(folder);
      qputenv(variable, folder.toLocal8Bit());
    }
    m_resources = std::make_unique<CKrResourcesImpl>(QStringLiteral(OMBREL_STAGE_DIR "/bin"));
    SetKrResources(m_resources.get());
    CKrMessageBox::setTestMode(true);
    m_modules = std::make_unique<StagedModuleFolder>();
    KrSetProfileConnections(KrApplicationProfileConnections());
    CKrLISPModule* lisp = openLISP();
    // A fatal assertion inside openLISP only leaves that function, so SetUp has to ask for it
    // before it goes on.
    if (::testing::Test::HasFatalFailure())
      return;
    m_hub = std::make_unique<CKrSystemServicesImpl>();
    m_hub->InitializeDWGDirect(nullptr, nullptr, lisp);
    ASSERT_FALSE(m_hub->IsApplicationExiting());
    KrInstallCommandLine(m_filter, QCoreApplication::instance(), CKrCommandLineConnections());
    KrInstallCommandWindowOutput();
    // The drawings' prompts, as the program has them.
    KrInstallUserInput();
  }
  void TearDown() override
  {
    // The window goes first, while the drawing and the hub it works with still exist.
    m_window.reset();
    // Either can be null here: a test may open no drawing, and SetUp may have returned before the
    // hub was made.
    if (m_document && m_hub)
      m_hub->GetKrDocumentManagerImpl()->CloseDocument(m_document);
    KrUninstallCommandLine(m_filter);
    CKrDocumentImpl::SetUserIOFactory(nullptr);
    if (m_hub)
      m_hub->UninitializeDWGDirect();
    m_hub.reset();
    // Comes after the hub is destroyed, because the hub was given the pointer to the library.
    closeLISP();
    KrSetProfileConnections(CKrProfileConnections());
    m_modules.reset();
    CKrMessageBox::clearTestState();
    CKrMessageBox::setTestMode(false);
    // Clears the global pointer before m_resources is destroyed along with the fixture.
    SetKrResources(nullptr);
  }

  // The LISP library the hub hands its drawings' interpreters from; none by default.
  virtual CKrLISPModule* openLISP() { return nullptr; }
  virtual void closeLISP() {}

  // TearDown closes the drawing remembered here. A test that makes a second one through the
  // document manager closes that one itself.
  CKrDocument* newDrawing()
  {
    m_document = m_hub->GetKrDocumentManagerImpl()->NewDocument(CKrString(), 0, OdString(), CKrString());
    return m_document;
  }
  // The main command window, following the drawing.
  CKrCommandWindow* openWindow()
  {
    m_window = std::make_unique<CKrCommandWindow>(false);
    newDrawing();
    m_window->AddPrompt(CKrString(), m_document);
    return m_window.get();
  }
  CKrHostAppServices* host() { return m_hub->GetHostAppServices(); }

  OdResBufPtr macro(const wchar_t* text)
  {
    return KrSendCommand(false, m_document, nullptr, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
  }
  // What the user types, as the command window sends it.
  void type(const wchar_t* text)
  {
    KrSendCommand(true, m_document, nullptr, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
  }
  void cancel() { KrSendCommand(true, m_document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtNone); }

  QTemporaryDir m_home;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  std::unique_ptr<StagedModuleFolder> m_modules;
  std::unique_ptr<CKrSystemServicesImpl> m_hub;
  CKrEventFilter m_filter;
  std::unique_ptr<CKrCommandWindow> m_window;
  CKrDocument* m_document = nullptr;
};
