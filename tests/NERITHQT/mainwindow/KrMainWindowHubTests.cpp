// The main window with the real hub, the kit and the commands module: the
// documents' reactor puts each new drawing's window into the drawing area,
// the area follows the active document, and the hub reaches the window as
// the main frame.
#include "../support/HubFixture.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/RxModule.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QFile>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace
{
using hub_test::settle;

// Adds nothing to the base fixture; it gives the tests a suite name of their own and is the base
// of the two option toolbar fixtures further down.
class MainWindowWithHub : public hub_test::HubWithMainWindow
{
};
} // namespace

TEST_F(MainWindowWithHub, NewDrawingsShowInTheAreaAndTheAreaFollowsTheActiveDocument)
{
  // The host must already know this very window, and the hub must hand it out as its main frame;
  // the rest of the test relies on that link to get drawings into the area.
  ASSERT_EQ(m_window.get(), m_host.window);
  EXPECT_EQ(static_cast<CKrMainFrame*>(m_window.get()), m_hub->GetMainFrame());
  CKrDocument* first = newDrawing();
  ASSERT_NE(nullptr, first);
  settle();
  CKrWorkspaceImpl* area = m_window->GetWorkspaceImpl();
  ASSERT_EQ(1, area->subWindowList().size());
  // The document's window is not itself the sub window: it is the widget inside a QMdiSubWindow
  // frame, so each comparison goes through widget().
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
  // subWindowList() gives creation order by default, so front() is the first drawing's frame
  // although the second one is active. QWidget drops mouse events while it is disabled, so the
  // switch has to come from code that sees the press before QWidget::event() does.
  EXPECT_FALSE(firstFrame->isEnabled());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(firstFrame, &press);
  settle();
  // Both sides are checked, the document manager's active document and the area's active frame,
  // because either could move without the other.
  EXPECT_EQ(first, m_hub->GetKrDocumentManager()->GetActiveDocument());
  EXPECT_EQ(first->GetDocumentWindow(), activeSubWindow()->widget());

  // Switching by command moves the area along.
  KrSendCommand(true, first, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                L"_SETACTIVEDOCUMENT", OdResBuf::kRtString, L"_NU",
                OdResBuf::kRtString, CKrString().format(L"%i", int(second->GetKrNumber())).c_str(), OdResBuf::kRtNone);
  // The command went to the first drawing's context and named the second by its number, so it is
  // run by a document that loses its active place through it.
  settle();
  EXPECT_EQ(second, m_hub->GetKrDocumentManager()->GetActiveDocument());
  EXPECT_EQ(second->GetDocumentWindow(), activeSubWindow()->widget());

  // The document closed here is the active one; its frame has to leave the area too, and the frame
  // that stays has to be the first drawing's.
  m_hub->GetKrDocumentManager()->CloseDocument(second);
  settle();
  EXPECT_EQ(1, area->subWindowList().size());
  EXPECT_EQ(first->GetDocumentWindow(), area->subWindowList().front()->widget());
}

// ---------------------------------------------------------------------------
// The option toolbar the main window makes, docked or in its options window

namespace
{
// Keeps the order of the actions, so a comparison with {"Undo", "Close"} checks the order of the
// buttons as well as their texts.
QStringList texts(const QList<QAction*>& actions)
{
  QStringList list;
  for (QAction* action : actions)
    list << action->text();
  return list;
}

// Walks model space and counts the entities that cast to OdDbLine; the cast gives null for other
// types, which are passed over.
size_t lineCount(CKrDocument* document)
{
  OdDbBlockTableRecordPtr model = document->GetKrDatabase()->getModelSpaceId().safeOpenObject();
  size_t count = 0;
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    if (!OdDbLine::cast(it->entity().get()).isNull())
      ++count;
  return count;
}

// The keyword bar is the toolbar's child toolbar.
QToolBar* keywordBar(QWidget* options) { return options->findChild<QToolBar*>(QStringLiteral("keywords")); }
// The buttons shown: the bar keeps hidden ones for the next prompts.
QList<QAction*> shownActions(QToolBar* bar)
{
  // The result is a new list, so a caller can trigger an action that changes the bar while it
  // still loops over what was shown.
  QList<QAction*> shown;
  for (QAction* action : bar->actions())
    if (action->isVisible())
      shown << action;
  return shown;
}

// With the command road and the prompts of the program installed.
class MainWindowOptions : public MainWindowWithHub
{
protected:
  bool withCommandRoad() const override { return true; }
  // Runs step while LINE waits for its fourth point (keywords Undo and Close);
  // the command is cancelled afterwards when step did not end it.
  void atLinePrompt(CKrDocument* document, std::function<void()> step)
  {
    // Queued before the command is sent, so that step runs from the event loop that turns while
    // LINE waits for input. The lambda holds its own copies of document and step; what step itself
    // refers to, such as a test's local variables, must live until it has run.
    QTimer::singleShot(0, [document, step]() {
      step();
      // When step has answered with Close the command is already over and no cancel is sent;
      // otherwise the cancel keeps LINE from staying open into the checks that follow.
      if (!document->GetKrCommandContext()->IsQuiescent())
        KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtNone);
    });
    // Three points, each ended by a space: 0,0 to 4,0 and 4,0 to 4,3 make two segments, and the
    // prompt for the fourth point stays open.
    KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText, L"_LINE 0,0 4,0 4,3 ", OdResBuf::kRtNone);
    settle();
  }
};

class MainWindowStandaloneOptions : public MainWindowOptions
{
protected:
  void beforeWindow() override
  {
    // The mode goes into the current profile before the main window exists, because the window's
    // choice between dock and options window is already checked at the start of the test.
    MainWindowOptions::beforeWindow();
    CKrProfileManager* profiles = m_hub->GetKrProfileManager();
    ASSERT_NE(nullptr, profiles);
    profiles->ProfileGetCurrent()->GetPreferences()->Display()->SetOptionsToolbarMode(1);
  }
};
} // namespace

TEST_F(MainWindowOptions, TheDockedToolbarShowsTheWaitingPromptsKeywords)
{
  QWidget* options = m_window->GetOptionToolBar();
  ASSERT_NE(nullptr, options);
  auto* dock = qobject_cast<QDockWidget*>(m_window->GetOptionToolBarDock());
  ASSERT_NE(nullptr, dock);
  EXPECT_EQ(QStringLiteral("OptionToolBar"), dock->objectName());
  EXPECT_EQ(QStringLiteral("Options Toolbar"), dock->windowTitle());
  EXPECT_EQ(options, dock->widget());
  EXPECT_EQ(Qt::TopDockWidgetArea, m_window->dockWidgetArea(dock));
  EXPECT_EQ(Qt::DockWidgetAreas(Qt::TopDockWidgetArea), dock->allowedAreas());
  EXPECT_FALSE(dock->isVisible()) << "the dock starts hidden";
  // The two forms exclude each other: with the dock there is no OptionsWidget, and in the other
  // mode there is no dock.
  EXPECT_EQ(nullptr, m_window->findChild<QDockWidget*>(QStringLiteral("OptionsWidget")));

  m_window->ShowOptionToolbar(true);
  settle();
  ASSERT_TRUE(options->isVisible());
  auto* label = options->findChild<QLabel*>();
  ASSERT_NE(nullptr, label);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(QStringLiteral("No command options available"), label->text());

  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  settle();
  QStringList shown;
  // Starts as true, the opposite of what is expected, so the check fails if the step never ran.
  bool labelShown = true;
  // The step only records; the comparison comes later. By then Close has ended the command and the
  // bar is empty again, so the texts have to be copied here.
  atLinePrompt(document, [&]() {
    // The command window has updated the buttons at the prompt.
    shown = texts(shownActions(keywordBar(options)));
    labelShown = label->isVisible();
    for (QAction* action : shownActions(keywordBar(options)))
      if (action->text() == QStringLiteral("Close"))
        action->trigger();
  });
  EXPECT_EQ((QStringList{"Undo", "Close"}), shown);
  EXPECT_FALSE(labelShown);
  EXPECT_TRUE(document->GetKrCommandContext()->IsQuiescent()) << "Close answered the prompt";
  EXPECT_EQ(3u, lineCount(document)) << "the two segments and the closing line";
  EXPECT_TRUE(shownActions(keywordBar(options)).isEmpty()) << "the command prompt has no options";
  EXPECT_TRUE(label->isVisible());

  m_window->ShowOptionToolbar(false);
  EXPECT_FALSE(dock->isVisible());
}

TEST_F(MainWindowStandaloneOptions, TheOptionsWindowShowsOnlyWhileAPromptHasKeywords)
{
  EXPECT_EQ(nullptr, m_window->GetOptionToolBarDock()) << "no dock palette in this mode";
  auto* options = m_window->findChild<QDockWidget*>(QStringLiteral("OptionsWidget"));
  ASSERT_NE(nullptr, options);
  EXPECT_EQ(m_window->GetOptionToolBar(), options->widget());
  EXPECT_EQ(QStringLiteral("Options"), options->windowTitle());
  EXPECT_TRUE(options->isFloating());
  EXPECT_EQ(Qt::DockWidgetAreas(Qt::NoDockWidgetArea), options->allowedAreas());
  EXPECT_FALSE(options->features() & QDockWidget::DockWidgetClosable);
  EXPECT_FALSE(options->isVisible());

  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  settle();
  EXPECT_FALSE(options->isVisible()) << "the command prompt has no keywords";
  bool visible = false;
  QStringList shown;
  // The three variables start with the values that are not expected, false, empty and Horizontal,
  // so a step that did not run cannot pass.
  Qt::Orientation orientation = Qt::Horizontal;
  atLinePrompt(document, [&]() {
    visible = options->isVisible();
    shown = texts(shownActions(keywordBar(options->widget())));
    orientation = keywordBar(options->widget())->orientation();
  });
  EXPECT_TRUE(visible);
  EXPECT_EQ((QStringList{"Undo", "Close"}), shown);
  EXPECT_EQ(Qt::Vertical, orientation) << "a column of buttons";
  EXPECT_TRUE(document->GetKrCommandContext()->IsQuiescent());
  EXPECT_FALSE(options->isVisible()) << "hidden again at the command prompt";
}
