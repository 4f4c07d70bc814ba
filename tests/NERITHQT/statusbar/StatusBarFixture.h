// The status bar in a real main window over the real hub, the kit, the
// commands module and the command road, with real drawings; the chains that
// reach the command entry are recorded on their way.
#pragma once

#include "../../platform/kernel/helpers/StagedModuleFolder.h"
#include "hub/KrSystemServicesImpl.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "statusbar/KrStatusBarImpl.h"
#include "statusbar/KrStatusBarInstall.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

class StatusBarTestHost : public CKrApplicationHost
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

// One chain that reached the command entry.
struct SentChain
{
  bool plainParser = false;
  CKrSystemServices::CKrExpressionParserData options;
  // Each value as text: "cancel", a text, or a number.
  QStringList values;
};

inline void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

class StatusBarWithHub : public ::testing::Test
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
    m_resources->SetProductName(L"Ombrel Test");
    SetKrResources(m_resources.get());
    CKrMessageBox::setTestMode(true);
    m_modules = std::make_unique<StagedModuleFolder>();
    KrSetProfileConnections(KrApplicationProfileConnections());
    m_hub = std::make_unique<CKrSystemServicesImpl>();
    m_hub->SetApplicationHost(&m_host);
    m_hub->InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_FALSE(m_hub->IsApplicationExiting());
    KrInstallCommandLine(m_filter, QCoreApplication::instance(), CKrCommandLineConnections());
    KrInstallCommandWindowOutput();
    KrInstallUserInput();
    CKrMainWindowConnections connections;
    connections.registerWindow = [this](QMainWindow* w) { m_host.window = qobject_cast<CKrMainWindowImpl*>(w); };
    KrInstallMainWindow(connections);
    KrInstallStatusBar();
    beforeWindow();
    m_window = std::make_unique<CKrMainWindowImpl>();
    m_window->show();
    settle();
    s_sent.clear();
    s_forwardChains = false;
    s_forward = GetKrCommandEntry();
    SetKrCommandEntry(&StatusBarWithHub::recordingEntry);
  }
  void TearDown() override
  {
    SetKrCommandEntry(s_forward);
    if (CKrDocumentManager* documents = m_hub->GetKrDocumentManager())
      while (CKrDocument* document = documents->GetActiveDocument())
        documents->CloseDocument(document);
    settle();
    m_window.reset();
    KrUninstallStatusBar();
    KrInstallMainWindow(CKrMainWindowConnections());
    KrUninstallCommandLine(m_filter);
    CKrDocumentImpl::SetUserIOFactory(nullptr);
    m_hub->UninitializeDWGDirect();
    m_hub->SetApplicationHost(nullptr);
    m_hub.reset();
    KrSetProfileConnections(CKrProfileConnections());
    m_modules.reset();
    CKrMessageBox::clearTestState();
    CKrMessageBox::setTestMode(false);
    SetKrResources(nullptr);
  }
  virtual void beforeWindow() {}

  CKrDocument* newDrawing()
  {
    CKrDocument* document = m_hub->GetKrDocumentManager()->NewDocument(CKrString(), 0, OdString(), CKrString());
    settle();
    return document;
  }
  CKrStatusBarImpl* bar() const { return dynamic_cast<CKrStatusBarImpl*>(m_window->GetStatusBar()); }
  QToolButton* button(const char* name) const { return bar()->findChild<QToolButton*>(QString::fromLatin1(name)); }
  CKrHostAppServices* host() const { return m_hub->GetHostAppServices(); }
  CKrPreferencesDisplay* display() const
  {
    return m_hub->GetKrProfileManager()->ProfileGetCurrent()->GetPreferences()->Display();
  }
  // The first text of a chain.
  static QString commandOf(const SentChain& chain)
  {
    for (const QString& value : chain.values)
      if (value != QStringLiteral("cancel"))
        return value;
    return QString();
  }
  // The chains sent whose command (their first text) is the one given.
  std::vector<SentChain> sentTo(const QString& command) const
  {
    std::vector<SentChain> found;
    for (const SentChain& chain : s_sent)
    {
      const QString first = commandOf(chain);
      if (first == command || first.startsWith(command + QLatin1Char(' ')))
        found.push_back(chain);
    }
    return found;
  }

  static OdResBufPtr recordingEntry(bool plainParser, CKrDocument* document,
                                    const CKrSystemServices::CKrExpressionParserData* options,
                                    const OdResBufPtr& chain)
  {
    SentChain sent;
    sent.plainParser = plainParser;
    if (options)
      sent.options = *options;
    for (OdResBufPtr value = chain; !value.isNull() && value->restype() != OdResBuf::kRtNone; value = value->next())
    {
      switch (value->restype())
      {
      case OdResBuf::kRtCancel: sent.values << QStringLiteral("cancel"); break;
      case OdResBuf::kRtString:
      case OdResBuf::kRtRawText: sent.values << QString::fromStdWString(value->getString().c_str()); break;
      case OdResBuf::kRtInt16: sent.values << QString::number(value->getInt16()); break;
      case OdResBuf::kRtInt32: sent.values << QString::number(value->getInt32()); break;
      default: sent.values << QStringLiteral("?"); break;
      }
    }
    s_sent.push_back(sent);
    // The commands that the bar and the keys send belong to other modules;
    // they are recorded, not run. Everything else (a new drawing's start) runs.
    static const QStringList held{"_.SHEET_CONTROL", "._TILEMODE", "._SHEETMODE", "._MODELMODE", "^P'_",
                                  "_ANNOTATIVEINTERNAL", "'_HELP", "_EDITSCALELIST"};
    const QString command = commandOf(sent);
    const bool hold = std::any_of(held.begin(), held.end(), [&](const QString& h) { return command.startsWith(h); });
    if ((hold && !s_forwardChains) || !s_forward)
      return OdResBuf::newRb(OdResBuf::kRtNorm);
    return s_forward(plainParser, document, options, chain);
  }

  static std::vector<SentChain> s_sent;
  static KrCommandEntryFn s_forward;
  // True passes on also the commands of other modules that the bar sends.
  static bool s_forwardChains;

  QTemporaryDir m_home;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  std::unique_ptr<StagedModuleFolder> m_modules;
  StatusBarTestHost m_host;
  std::unique_ptr<CKrSystemServicesImpl> m_hub;
  std::unique_ptr<CKrMainWindowImpl> m_window;
  CKrEventFilter m_filter;
};
