// The command-option toolbar on the prompts of a real drawing, docked and
// standalone, and the output pane's keys, offscreen.
#include "KrStartedHub.h"

#include "commandline/KrCommandLine.h"
#include "commandline/KrOptionToolBar.h"
#include "commandline/KrOutputWindow.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace
{
// Copies the labels out while the actions exist, since the buttons are gone once the prompt has
// ended.
QStringList texts(const QList<QAction*>& actions)
{
  QStringList list;
  for (QAction* action : actions)
    list << action->text();
  return list;
}

class OptionToolBar : public KrStartedHub
{
protected:
  void SetUp() override
  {
    KrStartedHub::SetUp();
    // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use the drawing
    // without checking it.
    ASSERT_NE(nullptr, newDrawing());
  }
  // Runs step while LINE waits for its fourth point (keywords Undo and Close).
  void atLinePrompt(std::function<void()> step)
  {
    // The timer is queued before the command starts and fires in the event loop that the waiting
    // prompt runs. Queued after macro(), it would find the command already over.
    QTimer::singleShot(0, [this, step]() {
      step();
      // Whatever step did, the command must end.
      if (!m_document->GetKrCommandContext()->IsQuiescent())
        cancel();
    });
    // Three points make two segments and leave LINE waiting. The call returns when the command has
    // ended, so callers can read what step captured right after atLinePrompt().
    macro(L"_LINE 0,0 4,0 4,3 ");
  }
  size_t lines()
  {
    OdDbBlockTableRecordPtr model = m_document->GetKrDatabase()->getModelSpaceId().safeOpenObject();
    size_t count = 0;
    // The cast gives null for entities of other kinds, so just the lines are counted.
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      if (!OdDbLine::cast(it->entity().get()).isNull())
        ++count;
    return count;
  }
};
} // namespace

TEST_F(OptionToolBar, DockedShowsTheKeywordsAsButtonsThatAnswerThePrompt)
{
  QMainWindow window;
  auto* dock = new QDockWidget(&window);
  window.addDockWidget(Qt::TopDockWidgetArea, dock);
  auto* toolbar = new CKrOptionToolBar;
  toolbar->SetDockWidget(dock);
  // Qt reports a child as visible only when its window is shown too, so the label checks below
  // depend on this call.
  window.show();
  ASSERT_FALSE(toolbar->IsStandalone());
  toolbar->Update();
  EXPECT_TRUE(toolbar->GetKeywordActions().isEmpty());
  ASSERT_NE(nullptr, toolbar->GetNoOptionsLabel());
  EXPECT_TRUE(toolbar->GetNoOptionsLabel()->isVisible());
  EXPECT_EQ(QStringLiteral("No command options available"), toolbar->GetNoOptionsLabel()->text());

  // The starting values are the opposite of the expected ones, so a step that did not run fails
  // the test.
  QStringList shown;
  bool labelHidden = false;
  Qt::Orientation orientation = Qt::Vertical;
  atLinePrompt([&]() {
    toolbar->Update();
    shown = texts(toolbar->GetKeywordActions());
    labelHidden = !toolbar->GetNoOptionsLabel()->isVisible();
    orientation = toolbar->GetKeywordBar()->orientation();
    // Close answers the prompt: the last point joins the first.
    for (QAction* action : toolbar->GetKeywordActions())
      if (action->text() == QStringLiteral("Close"))
        action->trigger();
  });
  EXPECT_EQ((QStringList{"Undo", "Close"}), shown);
  EXPECT_TRUE(labelHidden);
  EXPECT_EQ(Qt::Horizontal, orientation);
  // The segments are 0,0 to 4,0 and 4,0 to 4,3; Close adds 4,3 to 0,0, which makes three.
  EXPECT_EQ(3u, lines()) << "the two segments and the closing line";
  EXPECT_TRUE(m_document->GetKrCommandContext()->IsQuiescent());

  // This test makes no command window, so it has to refresh the toolbar itself after the command.
  toolbar->Update();
  EXPECT_TRUE(toolbar->GetKeywordActions().isEmpty()) << "the old buttons are released";
  EXPECT_TRUE(toolbar->GetNoOptionsLabel()->isVisible());
  EXPECT_EQ(toolbar->GetHelpAction(), toolbar->actions().last()) << "help stays the last button";
}

TEST_F(OptionToolBar, ButtonsAreKeptFromPromptToPromptNotPiledUp)
{
  QMainWindow window;
  auto* dock = new QDockWidget(&window);
  window.addDockWidget(Qt::TopDockWidgetArea, dock);
  auto* toolbar = new CKrOptionToolBar;
  toolbar->SetDockWidget(dock);
  window.show();
  // A script runs its prompts without returning to the event loop, where
  // removed buttons would be deleted: they must not be made anew each time.
  int buttons = 0;
  QStringList shown;
  atLinePrompt([&]() {
    for (int i = 0; i < 50; ++i)
      toolbar->Update();
    shown = texts(toolbar->GetKeywordActions());
    // Buttons awaiting deletion are still children of the bar and are counted here. Making two new
    // ones in each of the 50 updates would give about 100 where at most 3 are allowed.
    buttons = toolbar->GetKeywordBar()->findChildren<QToolButton*>().size();
  });
  EXPECT_EQ((QStringList{"Undo", "Close"}), shown);
  EXPECT_LE(buttons, 3) << "the bar's own extension button and the two keywords";
}

TEST_F(OptionToolBar, TheCommandWindowUpdatesTheButtonsAtEachPrompt)
{
  QMainWindow window;
  auto* dock = new QDockWidget(&window);
  window.addDockWidget(Qt::BottomDockWidgetArea, dock);
  auto* toolbar = new CKrOptionToolBar;
  toolbar->SetDockWidget(dock);
  window.show();
  m_window = std::make_unique<CKrCommandWindow>(false);
  m_window->SwitchDocumentContext(m_document);
  // The command window is not handed the toolbar by this test, so GetCurrent() must name it before
  // the prompt starts.
  ASSERT_EQ(toolbar, CKrOptionToolBar::GetCurrent());

  QStringList shown;
  // Update() is not called here, so the captured labels show that the command window did the
  // refresh. The step gives no answer, and atLinePrompt() then cancels LINE.
  atLinePrompt([&]() { shown = texts(toolbar->GetKeywordActions()); });
  EXPECT_EQ((QStringList{"Undo", "Close"}), shown);
  EXPECT_TRUE(toolbar->GetKeywordActions().isEmpty()) << "the command prompt has no options";
  EXPECT_TRUE(toolbar->GetNoOptionsLabel()->isVisible());
}

TEST_F(OptionToolBar, DockSizesFollowFloatingAndTheDockArea)
{
  QMainWindow window;
  auto* dock = new QDockWidget(&window);
  window.addDockWidget(Qt::BottomDockWidgetArea, dock);
  auto* toolbar = new CKrOptionToolBar;
  toolbar->SetDockWidget(dock);
  window.show();
  dock->setFloating(true);
  // The height limit holds while the dock floats; docking must lift it again to Qt's largest
  // widget size, which means no limit.
  EXPECT_EQ(50, dock->maximumHeight());
  dock->setFloating(false);
  EXPECT_EQ(16777215, dock->maximumHeight());
  EXPECT_EQ(30, dock->minimumHeight());

  // Adding a dock that is already in the window moves it. The side area turns both bars vertical,
  // and the move to the top shows that the toolbar turns back.
  window.addDockWidget(Qt::LeftDockWidgetArea, dock);
  EXPECT_EQ(Qt::Vertical, toolbar->orientation());
  EXPECT_EQ(Qt::Vertical, toolbar->GetKeywordBar()->orientation());
  window.addDockWidget(Qt::TopDockWidgetArea, dock);
  EXPECT_EQ(Qt::Horizontal, toolbar->orientation());
}

TEST_F(OptionToolBar, StandaloneWindowShowsOnlyWhileAPromptHasKeywords)
{
  QWidget options;
  auto* toolbar = new CKrOptionToolBar(&options);
  // Shown first on purpose: the next check proves something only if Update() has a visible window
  // to hide.
  options.show();
  toolbar->Update();
  EXPECT_FALSE(options.isVisible()) << "no prompt, no options window";

  bool visible = false;
  QStringList shown;
  Qt::Orientation orientation = Qt::Horizontal;
  QSize fixed;
  atLinePrompt([&]() {
    toolbar->Update();
    visible = options.isVisible();
    shown = texts(toolbar->GetKeywordActions());
    orientation = toolbar->GetKeywordBar()->orientation();
    fixed = options.maximumSize();
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(options.minimumSize(), options.maximumSize());
  });
  EXPECT_TRUE(visible);
  EXPECT_EQ((QStringList{"Undo", "Close"}), shown);
  EXPECT_EQ(Qt::Vertical, orientation);
  // Compared before the next Update(), which takes the keyword buttons away and may change the
  // size hint.
  EXPECT_EQ(toolbar->sizeHint(), fixed);
  toolbar->Update();
  EXPECT_FALSE(options.isVisible());
}

// ---------------------------------------------------------------------------
// Output pane

TEST(OutputPane, TypingGoesToTheInputLineAndArrowsDoNothing)
{
  QWidget window;
  auto* pane = new CKrOutputWindow(&window);
  auto* line = new CKrCommandLine(&window);
  pane->SetCommandLine(line);
  pane->setPlainText(QStringLiteral("first\nsecond\nthird"));
  window.show();
  // Widgets get the keyboard focus only in the active window, so without this the hasFocus()
  // checks would fail.
  QApplication::setActiveWindow(&window);
  pane->setFocus();
  // The cursor starts at position 0, from where Down, End, PageDown and Right would each move it
  // if the pane handled them.
  QTextCursor start(pane->document());
  pane->setTextCursor(start);
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Right})
    QTest::keyClick(pane, key);
  EXPECT_EQ(0, pane->textCursor().position()) << "the pane does not move by keys";
  EXPECT_TRUE(pane->hasFocus());

  QTest::keyClick(pane, Qt::Key_A);
  EXPECT_TRUE(line->hasFocus());
  // Just the end is compared, so text already in the input line does not matter.
  EXPECT_TRUE(line->toPlainText().endsWith(QLatin1Char('a'))) << line->toPlainText().toStdString();
  EXPECT_EQ(QStringLiteral("first\nsecond\nthird"), pane->toPlainText());

  // The letter moved the focus to the input line; it has to come back first, or the check after
  // Ctrl+C would prove nothing.
  pane->setFocus();
  QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(line->hasFocus()) << "a Command key only moves the focus";
}

TEST(OutputPane, LinesCountIsTruncated)
{
  CKrOutputWindow pane;
  const int spacing = pane.fontMetrics().lineSpacing();
  // With a spacing of 1 the extra spacing - 1 below would be 0 and no partial line would be
  // tested.
  ASSERT_GT(spacing, 1);
  // With a spacing of 15 the height is 59, and 59 / 15 truncates to 3; rounding would give 4. The
  // exact height of 105 gives 7.
  pane.resize(200, 3 * spacing + spacing - 1);
  EXPECT_EQ(3, pane.GetLinesCount());
  pane.resize(200, 7 * spacing);
  EXPECT_EQ(7, pane.GetLinesCount());
}
