// The main window with the real hub, the kit and the commands module: the
// documents' reactor puts each new drawing's window into the drawing area,
// the area follows the active document, and the hub reaches the window as
// the main frame.
#include "../../platform/kernel/helpers/StagedModuleFolder.h"
#include "hub/KrSystemServicesImpl.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <kit/RxModule.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace
{
// The application object's part that the hub and the documents ask for.
class TestHost : public CKrApplicationHost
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

void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

class MainWindowWithHub : public ::testing::Test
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
    SetKrResources(m_resources.get());
    CKrMessageBox::setTestMode(true);
    m_modules = std::make_unique<StagedModuleFolder>();
    KrSetProfileConnections(KrApplicationProfileConnections());
    m_hub = std::make_unique<CKrSystemServicesImpl>();
    m_hub->SetApplicationHost(&m_host);
    m_hub->InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_FALSE(m_hub->IsApplicationExiting());
    CKrMainWindowConnections connections;
    connections.registerWindow = [this](QMainWindow* w) { m_host.window = qobject_cast<CKrMainWindowImpl*>(w); };
    KrInstallMainWindow(connections);
    m_window = std::make_unique<CKrMainWindowImpl>();
    m_window->show();
    settle();
  }
  void TearDown() override
  {
    if (CKrDocumentManager* documents = m_hub->GetKrDocumentManager())
      while (CKrDocument* document = documents->GetActiveDocument())
        documents->CloseDocument(document);
    settle();
    m_window.reset();
    KrInstallMainWindow(CKrMainWindowConnections());
    m_hub->UninitializeDWGDirect();
    m_hub->SetApplicationHost(nullptr);
    m_hub.reset();
    KrSetProfileConnections(CKrProfileConnections());
    m_modules.reset();
    CKrMessageBox::clearTestState();
    CKrMessageBox::setTestMode(false);
    SetKrResources(nullptr);
  }

  CKrDocument* newDrawing()
  {
    return m_hub->GetKrDocumentManager()->NewDocument(CKrString(), 0, OdString(), CKrString());
  }
  QMdiSubWindow* activeSubWindow() { return m_window->GetWorkspaceImpl()->activeSubWindow(); }

  QTemporaryDir m_home;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  std::unique_ptr<StagedModuleFolder> m_modules;
  TestHost m_host;
  std::unique_ptr<CKrSystemServicesImpl> m_hub;
  std::unique_ptr<CKrMainWindowImpl> m_window;
};
} // namespace

TEST_F(MainWindowWithHub, NewDrawingsShowInTheAreaAndTheAreaFollowsTheActiveDocument)
{
  ASSERT_EQ(m_window.get(), m_host.window);
  EXPECT_EQ(static_cast<CKrMainFrame*>(m_window.get()), m_hub->GetMainFrame());
  CKrDocument* first = newDrawing();
  ASSERT_NE(nullptr, first);
  settle();
  CKrWorkspaceImpl* area = m_window->GetWorkspaceImpl();
  ASSERT_EQ(1, area->subWindowList().size());
  EXPECT_EQ(first->GetDocumentWindow(), area->subWindowList().front()->widget());
  ASSERT_NE(nullptr, activeSubWindow());
  EXPECT_EQ(first->GetDocumentWindow(), activeSubWindow()->widget());
  EXPECT_TRUE(first->GetDocumentWindow()->isVisible());

  CKrDocument* second = newDrawing();
  ASSERT_NE(nullptr, second);
  settle();
  EXPECT_EQ(2, area->subWindowList().size());
  EXPECT_EQ(second->GetDocumentWindow(), activeSubWindow()->widget());

  // A click on the first drawing's window, which waits disabled, makes it the active document.
  QMdiSubWindow* firstFrame = area->subWindowList().front();
  EXPECT_FALSE(firstFrame->isEnabled());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(firstFrame, &press);
  settle();
  EXPECT_EQ(first, m_hub->GetKrDocumentManager()->GetActiveDocument());
  EXPECT_EQ(first->GetDocumentWindow(), activeSubWindow()->widget());

  // Switching by command moves the area along.
  KrSendCommand(true, first, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                L"_SETACTIVEDOCUMENT", OdResBuf::kRtString, L"_NU",
                OdResBuf::kRtString, CKrString().format(L"%i", int(second->GetKrNumber())).c_str(), OdResBuf::kRtNone);
  settle();
  EXPECT_EQ(second, m_hub->GetKrDocumentManager()->GetActiveDocument());
  EXPECT_EQ(second->GetDocumentWindow(), activeSubWindow()->widget());

  m_hub->GetKrDocumentManager()->CloseDocument(second);
  settle();
  EXPECT_EQ(1, area->subWindowList().size());
  EXPECT_EQ(first->GetDocumentWindow(), area->subWindowList().front()->widget());
}
