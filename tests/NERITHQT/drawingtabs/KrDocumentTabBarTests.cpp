// The drawing tabs over real documents: a tab per drawing with its mark,
// switching, reordering, closing with the save question answered, the
// keyboard traversal, the context menu of a tab that is not the active one,
// FILETABSTATE and the strip's buttons and list.
#include "DrawingTabsFixture.h"

#include <kernel/KrHostAppServices.h>
#include <kernel/KrMenu.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QEventLoop>
#include <QTimer>

using namespace drawingtabs_test;

namespace
{
// The text must match in full, dots included. Null means that the menu has no such entry, which
// the read-only check uses.
QAction* entry(QMenu* menu, const QString& text)
{
  for (QAction* action : menu->actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

QStringList entries(QMenu* menu)
{
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      texts << action->text();
  return texts;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class DrawingTabs : public DrawingTabsWithHub
{
protected:
  // Opens the context menu of a tab and hands it back.
  QMenu* contextMenuOf(int index)
  {
    // The events follow a real right click: hover, press, release, then the request for the menu.
    // Mouse events sent straight to a widget do not make Qt send the context menu event, so it is
    // sent here by hand.
    const QPoint at = bar()->tabRect(index).center();
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &release);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar()->mapToGlobal(at));
    QCoreApplication::sendEvent(bar(), &event);
    return bar()->ContextMenu();
  }
};

TEST_F(DrawingTabs, EveryOpenDrawingHasATabInTheOrderTheyWereOpened)
{
  ASSERT_NE(nullptr, strip());
  EXPECT_EQ(QStringLiteral("DRAWING_TAB"), strip()->objectName());
  EXPECT_TRUE(tabTexts().isEmpty());
  // The strip is there before a drawing is opened, with an empty bar.
  EXPECT_EQ(1, strip()->NewButton()->x()) << "without drawings the new-drawing button starts the strip";

  const std::vector<CKrDocument*> opened = openSeveral(3);
  ASSERT_EQ(3u, opened.size());
  for (CKrDocument* document : opened)
  {
    ASSERT_NE(nullptr, document);
    // DBMOD is 0 while a drawing has no unsaved changes; the tab's asterisk is checked against the
    // same state in the later tests.
    EXPECT_EQ(0, document->GetKrDatabase()->getDBMOD()) << "a drawing just opened has no changes";
  }
  EXPECT_EQ((QStringList{"first.dxf", "second.dxf", "third.dxf"}), tabTexts());
  EXPECT_EQ(tabOf(active()), bar()->currentIndex()) << "the active drawing's tab is current";
  EXPECT_EQ(opened[2], active());
  EXPECT_TRUE(bar()->isMovable());
  EXPECT_TRUE(strip()->isVisible());
  // The workspace keeps a top margin as high as the strip, so the drawings do not lie under it.
  EXPECT_EQ(strip()->height(), m_window->GetWorkspaceImpl()->GetViewportMargins().top())
      << "the drawings lie below the strip";
  // All fit: no arrows, no list button, the new-drawing button right of the last tab.
  EXPECT_FALSE(strip()->ExpansionButton()->isVisible());
  EXPECT_FALSE(strip()->LeftArrow()->isVisible());
  // QRect::right() is one less than the true edge, hence the + 1; the button then overlaps the bar
  // by 2 pixels. A bar at x = 0 that is 300 wide has right() = 299 and puts the button at 298.
  EXPECT_EQ(bar()->geometry().right() + 1 - 2, strip()->NewButton()->x());
  // The width is 16 times that of a W in the bar's font, whatever the name: with a W of 11 pixels
  // a tab is 176 wide.
  EXPECT_EQ(QSize(16 * bar()->fontMetrics().horizontalAdvance(QLatin1Char('W')), bar()->tabSizeHint(0).height()),
            bar()->tabRect(0).size())
      << "every tab has one width";
}

TEST_F(DrawingTabs, AChangeMarksTheTabAndASaveTakesTheMarkAway)
{
  const std::vector<CKrDocument*> opened = openSeveral(2);
  CKrDocument* second = opened[1];
  ASSERT_EQ(second, active());
  // The drawing opened last is the active one, so no switch is needed before the command.
  drawLine(second);
  EXPECT_EQ((QStringList{"first.dxf", "second.dxf*"}), tabTexts());
  drawLine(second);
  EXPECT_EQ(QStringLiteral("second.dxf*"), tabTexts()[1]) << "one mark only";

  // The drawing already has a file name, so QSAVE writes to it without asking for one.
  KrSendCommand(false, second, nullptr, OdResBuf::kRtRawText, L"_QSAVE ", OdResBuf::kRtNone);
  settle();
  EXPECT_EQ(0, second->GetKrDatabase()->getDBMOD());
  EXPECT_EQ((QStringList{"first.dxf", "second.dxf"}), tabTexts());
}

TEST_F(DrawingTabs, APressOnATabSendsTheSwitchChainAndTheDrawingBecomesActive)
{
  const std::vector<CKrDocument*> opened = openSeveral(3);
  // Counted after the opening, so that only what the click sends is looked at.
  const size_t before = sentChains().size();
  clickTab(0);
  const std::vector<SentChain> switches = switchesSince(before);
  // A click sends one chain to the drawing that is still active. Two cancels end a command that
  // may be running there, and the target is given by its document number, not by its tab index,
  // which changes when tabs are moved.
  ASSERT_EQ(1u, switches.size());
  EXPECT_TRUE(switches[0].plain);
  EXPECT_TRUE(switches[0].hiddenAllowed);
  EXPECT_EQ(opened[2], switches[0].document) << "sent to the drawing that was active";
  EXPECT_EQ((QStringList{"^C", "^C", "_SETACTIVEDOCUMENT", "_NU", QString::number(opened[0]->GetKrNumber())}),
            switches[0].values);
  EXPECT_EQ(opened[0], active());
  EXPECT_EQ(0, bar()->currentIndex());
  // The tab, the active document and the window in front must agree after the switch.
  EXPECT_EQ(opened[0]->GetDocumentWindow(), m_window->GetWorkspaceImpl()->activeSubWindow()->widget());

  // A press on the tab of the active drawing sends nothing.
  const size_t again = sentChains().size();
  clickTab(0);
  EXPECT_TRUE(switchesSince(again).empty());
}

TEST_F(DrawingTabs, DraggingATabReordersTheTabsAndTraversalFollowsTheNewOrder)
{
  const std::vector<CKrDocument*> opened = openSeveral(3);
  clickTab(0);
  ASSERT_EQ(opened[0], active());
  // Drag the first tab to the right, past the middle of the third.
  const QPoint from = bar()->tabRect(0).center();
  // With tabs 100 pixels wide, the drag goes from 50 to 250 + 25 = 275, past the third tab's
  // centre, so the dragged tab changes places with both others.
  const QPoint to = bar()->tabRect(2).center() + QPoint(bar()->tabRect(2).width() / 4, 0);
  QMouseEvent hover(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar(), &hover);
  QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar(), &press);
  // QTabBar starts a drag only after the mouse has moved a minimum distance with the button down,
  // and it moves tabs as the mouse passes them. Ten steps imitate that; the last one lands exactly
  // on the target.
  for (int step = 1; step <= 10; ++step)
  {
    const QPoint at = from + (to - from) * step / 10;
    // A move changes no button, so the first button argument is NoButton, while the second shows
    // that the left one is held.
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &move);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar(), &release);
  // The moved tab settles after its animation.
  QEventLoop wait;
  // The animation needs a running event loop and real time, so this waits 400 ms before the order
  // is read.
  QTimer::singleShot(400, &wait, &QEventLoop::quit);
  wait.exec();
  settle();
  EXPECT_EQ((QStringList{"second.dxf", "third.dxf", "first.dxf"}), tabTexts());
  // The index of a document follows its tab, so the first drawing is now found at the end.
  EXPECT_EQ(2, tabOf(opened[0]));

  // Forward from the last tab wraps to the first one, now the second drawing.
  bar()->TraverseDocument(true);
  settle();
  // The first drawing was active at index 2, the last place; one step forward leads to index 0,
  // where the second drawing now stands.
  EXPECT_EQ(opened[1], active());
  // Closing the middle tab's drawing makes its right-hand neighbour the next one.
  EXPECT_EQ(opened[0], bar()->getNextDocument(opened[2]));
  // The order is second, third, first. The third drawing has the first one on its right; the first
  // drawing has nothing on its right, so the choice falls back to the left.
  EXPECT_EQ(opened[2], bar()->getNextDocument(opened[0])) << "the last tab's left neighbour";
}

TEST_F(DrawingTabs, ControlTabInTheDrawingAreaGoesToTheNextTabAndWraps)
{
  const std::vector<CKrDocument*> opened = openSeveral(3);
  ASSERT_EQ(opened[2], active());
  // The keys go to the frame of the active drawing, not to the tab bar, and it is the release of
  // Tab that switches.
  QMdiSubWindow* frame = m_window->GetWorkspaceImpl()->activeSubWindow();
  ASSERT_NE(nullptr, frame);
  QKeyEvent forward(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
  QCoreApplication::sendEvent(frame, &forward);
  settle();
  EXPECT_EQ(opened[0], active()) << "from the last tab to the first";
  // Qt reports Tab with Shift held as Key_Backtab, so the way back has a key code of its own.
  QKeyEvent back(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  // The active frame is asked for again, because the first switch changed it.
  QCoreApplication::sendEvent(m_window->GetWorkspaceImpl()->activeSubWindow(), &back);
  settle();
  EXPECT_EQ(opened[2], active()) << "from the first tab back to the last";
}

TEST_F(DrawingTabs, CloseFromTheContextMenuFollowsTheAnswerToTheSaveQuestion)
{
  const std::vector<CKrDocument*> opened = openSeveral(3);
  const QString thirdPath = m_drawings.filePath(QStringLiteral("third.dxf"));
  // The bytes from before the change show later whether the file was written.
  const QByteArray original = contents(thirdPath);
  drawLine(opened[2]);
  ASSERT_EQ(QStringLiteral("third.dxf*"), tabTexts()[2]);

  // Cancel keeps the drawing open with its changes.
  CKrMessageBox::pushAnswer(QMessageBox::Cancel);
  // The answer must be queued before Close is triggered, because the save question takes it while
  // the command runs.
  QMenu* menu = contextMenuOf(2);
  ASSERT_NE(nullptr, entry(menu, QStringLiteral("Close")));
  entry(menu, QStringLiteral("Close"))->trigger();
  settle();
  EXPECT_EQ(3, documents()->GetDocumentCount());
  EXPECT_EQ(QStringLiteral("third.dxf*"), tabTexts()[2]);
  // Shows that the drawing stayed open because of the Cancel and not because Close did nothing.
  ASSERT_FALSE(CKrMessageBox::shownBoxes().empty()) << "the save question was asked";

  // Yes saves the drawing, then closes it; its tab goes.
  CKrMessageBox::pushAnswer(QMessageBox::Yes);
  // The menu is opened again for the second try; the cancelled close left the third drawing at
  // index 2.
  entry(contextMenuOf(2), QStringLiteral("Close"))->trigger();
  settle();
  EXPECT_EQ(2, documents()->GetDocumentCount());
  EXPECT_EQ((QStringList{"first.dxf", "second.dxf"}), tabTexts());
  EXPECT_NE(original, contents(thirdPath)) << "the line was saved";

  // No closes without saving.
  const QString firstPath = m_drawings.filePath(QStringLiteral("first.dxf"));
  const QByteArray firstBefore = contents(firstPath);
  // The point has to be drawn in the first drawing, so that one is made active before the command
  // is sent.
  clickTab(0);
  drawLine(opened[0]);
  CKrMessageBox::pushAnswer(QMessageBox::No);
  entry(contextMenuOf(0), QStringLiteral("Close"))->trigger();
  settle();
  EXPECT_EQ((QStringList{"second.dxf"}), tabTexts());
  // Unchanged bytes prove that the change was dropped, which the vanished tab alone would not
  // show.
  EXPECT_EQ(firstBefore, contents(firstPath));
}

TEST_F(DrawingTabs, SaveAndCloseOnATabThatIsNotActiveActOnThatTabsDrawing)
{
  const std::vector<CKrDocument*> opened = openSeveral(3);
  const QString firstPath = m_drawings.filePath(QStringLiteral("first.dxf"));
  const QString thirdPath = m_drawings.filePath(QStringLiteral("third.dxf"));
  // Both the first and the third drawing get changes and the third is active again at the end. A
  // save that went to the active drawing would then show up in DBMOD, in the file and in the
  // marks.
  clickTab(0);
  drawLine(opened[0]);
  clickTab(2);
  drawLine(opened[2]);
  ASSERT_EQ(opened[2], active());
  const QByteArray firstBefore = contents(firstPath);
  const QByteArray thirdBefore = contents(thirdPath);
  // Saves into the folder of automatic saves rename no tab: the mark goes by the drawing's state alone.
  m_hub->GetHostAppServices()->setSAVEFILEPATH(
      OdString(QDir::toNativeSeparators(m_drawings.path() + QLatin1Char('/')).toStdWString().c_str()));

  // Save on the first tab saves the first drawing, not the active third one.
  QMenu* menu = contextMenuOf(0);
  ASSERT_NE(nullptr, entry(menu, QStringLiteral("Save")));
  entry(menu, QStringLiteral("Save"))->trigger();
  settle();
  // Each side is checked twice, by DBMOD and by the bytes on disk: the first drawing must be saved
  // and the third must be left alone.
  EXPECT_EQ(0, opened[0]->GetKrDatabase()->getDBMOD());
  EXPECT_NE(firstBefore, contents(firstPath));
  EXPECT_NE(0, opened[2]->GetKrDatabase()->getDBMOD()) << "the active drawing keeps its changes";
  EXPECT_EQ(thirdBefore, contents(thirdPath));
  EXPECT_EQ((QStringList{"first.dxf", "second.dxf", "third.dxf*"}), tabTexts());
  EXPECT_EQ(opened[2], active()) << "saving does not switch";

  // Close on the second tab closes the second drawing; the active one stays.
  entry(contextMenuOf(1), QStringLiteral("Close"))->trigger();
  settle();
  // The second drawing had no changes, so it closes without a save question and no answer is
  // queued for it.
  EXPECT_EQ((QStringList{"first.dxf", "third.dxf*"}), tabTexts());
  EXPECT_EQ(2, documents()->GetDocumentCount());
  EXPECT_EQ(opened[2], active());
  // The document manager no longer finds the closed drawing by its path.
  EXPECT_EQ(nullptr, documents()->GetDocumentByFileName(CKrString(m_drawings.filePath(QStringLiteral("second.dxf")))));
}

TEST_F(DrawingTabs, TheContextMenuOffersWhatTheTabAllows)
{
  const std::vector<CKrDocument*> opened = openSeveral(2);
  // The entries depend on the tab's place: the first of two tabs offers Make Last Tab, and the
  // last one offers Make First Tab.
  EXPECT_EQ((QStringList{"New...", "Open...", "Save", "Save All", "Save As...", "Close", "Close All",
                         "Close Other Drawings", "Make Last Tab", "Open Containing Folder"}),
            entries(contextMenuOf(0)));
  EXPECT_EQ((QStringList{"New...", "Open...", "Save", "Save All", "Save As...", "Close", "Close All",
                         "Close Other Drawings", "Make First Tab", "Open Containing Folder"}),
            entries(contextMenuOf(1)));
  EXPECT_NE(nullptr, dynamic_cast<CKrMenu*>(contextMenuOf(1))) << "the kernel's menu class";
  // The tooltip of each entry must repeat its text.
  for (QAction* action : contextMenuOf(1)->actions())
    if (!action->isSeparator())
      EXPECT_EQ(action->text(), action->toolTip());

  // Make First Tab moves the tab and activates its drawing.
  clickTab(0);
  // The first tab was made active just before, so the check below shows that the command also
  // switches to the drawing it moves.
  entry(contextMenuOf(1), QStringLiteral("Make First Tab"))->trigger();
  settle();
  EXPECT_EQ((QStringList{"second.dxf", "first.dxf"}), tabTexts());
  EXPECT_EQ(opened[1], active());

  // A read-only drawing has the lock and no Save.
  opened[0]->GetKrDatabase()->GetFileData()->SetReadOnly(true);
  // After the move the first drawing stands at index 1, so this is the menu of the drawing just
  // set to read-only.
  EXPECT_EQ(nullptr, entry(contextMenuOf(1), QStringLiteral("Save")));
}

TEST_F(DrawingTabs, CloseOtherDrawingsStopsAtTheFirstCancel)
{
  // The setup leaves changes in the first and third drawings and none in the second, which is
  // active and is the one to keep.
  const std::vector<CKrDocument*> opened = openSeveral(3);
  drawLine(opened[2]);
  clickTab(0);
  drawLine(opened[0]);
  clickTab(1);
  // The first of the others asks and is cancelled: all three stay.
  CKrMessageBox::pushAnswer(QMessageBox::Cancel);
  // One answer is queued and two drawings have changes: the Cancel has to end the whole command,
  // not just the close of one drawing.
  entry(contextMenuOf(1), QStringLiteral("Close Other Drawings"))->trigger();
  settle();
  EXPECT_EQ(3, documents()->GetDocumentCount());
  // Answered No twice, both others go.
  CKrMessageBox::pushAnswer(QMessageBox::No);
  CKrMessageBox::pushAnswer(QMessageBox::No);
  // Both others ask, so two answers are needed. The second drawing keeps its tab and is now the
  // only one.
  entry(contextMenuOf(1), QStringLiteral("Close Other Drawings"))->trigger();
  settle();
  EXPECT_EQ((QStringList{"second.dxf"}), tabTexts());
}

TEST_F(DrawingTabs, FiletabstateRemovesTheStripAndBringsItBackWithEveryTab)
{
  openSeveral(2);
  CKrHostAppServices* host = m_hub->GetHostAppServices();
  // With 0 the strip is taken out of the workspace, not merely hidden, and the margin above the
  // drawings goes back to 0.
  host->setFILETABSTATE(0);
  settle();
  EXPECT_EQ(nullptr, m_window->GetWorkspaceImpl()->GetDrawingTabCtrl());
  EXPECT_EQ(0, m_window->GetWorkspaceImpl()->GetViewportMargins().top());
  host->setFILETABSTATE(1);
  settle();
  // strip() and bar() look the strip up again, so the checks below read the one that is there now.
  // Its tabs must match the open documents, with the second, active one current.
  ASSERT_NE(nullptr, strip());
  EXPECT_TRUE(strip()->isVisible());
  EXPECT_EQ((QStringList{"first.dxf", "second.dxf"}), tabTexts());
  EXPECT_EQ(1, bar()->currentIndex());
  EXPECT_EQ(strip()->height(), m_window->GetWorkspaceImpl()->GetViewportMargins().top());
}

TEST_F(DrawingTabs, TheNewDrawingButtonAddsATabForANewDrawing)
{
  openSeveral(1);
  // The button goes through the command entry like typed input, so its chain can be found among
  // those recorded after this point.
  const size_t before = sentChains().size();
  strip()->NewButton()->click();
  settle();
  bool sent = false;
  // The cancels are part of one text here. A tab click sends them as separate cancel values
  // instead, which the recorder lists as "^C" entries.
  for (size_t i = before; i < sentChains().size(); ++i)
    sent = sent || sentChains()[i].values == QStringList{"^C^C_SMARTNEW"};
  EXPECT_TRUE(sent);
  // The new drawing gets the second tab and becomes current.
  ASSERT_EQ(2, bar()->count());
  EXPECT_EQ(1, bar()->currentIndex());
  EXPECT_EQ(2, documents()->GetDocumentCount());
}

TEST_F(DrawingTabs, ManyDrawingsGetArrowsAndAListOfAllDrawingsThatSwitches)
{
  // Narrowed before the drawings are opened, so that the five tabs cannot all fit and the arrows
  // and the list button are needed.
  m_window->resize(500, 600);
  settle();
  const std::vector<CKrDocument*> opened = openSeveral(5);
  ASSERT_NE(nullptr, strip()) << "the current tab and the buttons fit";
  EXPECT_TRUE(strip()->ExpansionButton()->isVisible());
  EXPECT_TRUE(strip()->LeftArrow()->isVisible());
  // The minimum width leaves room for the current tab, both arrows and the list button, so the
  // current tab can still be shown in a narrow window.
  EXPECT_GE(strip()->minimumWidth(), bar()->tabRect(bar()->currentIndex()).width() +
                                         strip()->LeftArrow()->width() + strip()->RightArrow()->width() +
                                         strip()->ExpansionButton()->width());
  // The click opens the list, so DocumentList() is asked for only afterwards.
  strip()->ExpansionButton()->click();
  settle();
  CKrDocumentList* list = strip()->DocumentList();
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(5, list->count());
  EXPECT_EQ(QStringLiteral("first.dxf"), list->item(0)->text());
  // A row carries the number of its document, which identifies the drawing apart from the text
  // shown. The rows follow the opening order, so row 3 belongs to opened[3].
  EXPECT_EQ(int(opened[3]->GetKrNumber()), list->item(3)->data(CKrDrawingPreview::kNumberRole).toInt());
  // The signal is emitted directly in place of a mouse click on the row; the switch hangs on the
  // signal.
  emit list->itemClicked(list->item(1));
  settle();
  EXPECT_EQ(opened[1], active());
  EXPECT_EQ(1, bar()->currentIndex());
}
