// The tool matrix on the real main window, with the real hub, its profile and
// the UI customisation of the shipped defaults: toolbars named in the profile
// live in the matrix, show their buttons and run their commands, the small
// view packs them into columns, and a toolbar keeps its column over a
// restart. Also the column's fit rule and the matrix's own style.
#include "../support/HubFixture.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIToolbarItemImpl.h"
#include "mainwindow/KrMacStyleMatrixToolbar.h"
#include "mainwindow/KrMainWindowLayout.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrMatrixToolbarColumn.h"
#include "mainwindow/KrMatrixToolbarEntry.h"
#include "mainwindow/KrToolBarsImpl.h"
#include "profiles/KrProfileManagerImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrCommandContext.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolBar>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace
{
using hub_test::settle;

// Toolbars of the shipped main customisation file.
const QString kStandard = "{0a5e1d00-0000-4000-8000-000000000044}";
const QString kDraw = "{0a5e1d00-0000-4000-8000-000000000055}";
const QString kModify = "{0a5e1d00-0000-4000-8000-000000000061}";

// The settings group of one toolbar. The fixture writes its kept rows here before the window
// exists and the save test looks for the groups here, so the path must stay the one the program
// itself reads and writes.
QString matrixGroup(const QString& uid) { return "preferences_matrixtoolbar/toolbars/" + uid; }

// Gives null when there is no profile manager or no current profile, so beforeWindow can assert on
// the result instead of failing inside the chain.
CKrSettingsImpl* currentSettings()
{
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  CKrProfileImpl* profile = profiles ? profiles->GetCurrentProfile() : nullptr;
  return profile ? profile->GetSettingsImpl() : nullptr;
}

// Only direct children count, so buttons nested deeper in the area stay out of the list, and a
// button without a default action is skipped. The texts come in the order of the child list, which
// the tests compare with the order of the tools.
QStringList buttonTexts(QWidget* area)
{
  QStringList texts;
  for (QToolButton* button : area->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (button->defaultAction())
      texts << button->defaultAction()->text();
  return texts;
}

// One row of the matrix content a profile holds before the program starts.
struct Kept
{
  QString uid;
  // The settings keep whole numbers, so the folded state is an int as well: 1 is unfolded, 0
  // folded.
  int index;
  int expanded;
  int visible; // -1: no "visible" key
};

// The matrix content has to be in the profile before the main window is built, so the fixture
// writes it in beforeWindow. Derived fixtures change only the two virtual functions smallView and
// keptInProfile, and the same set-up then builds another starting state.
class ToolMatrixTest : public hub_test::ProgramOnHub
{
protected:
  // The profile's settings files, as the program registers their format.
  static void SetUpTestSuite() { CKrSettingsImpl::OnCreate(); }
  bool withCommandRoad() const override { return true; }
  QSize windowSize() const override { return QSize(1100, 800); }

  void beforeWindow() override
  {
    ProgramOnHub::beforeWindow();
    CKrProfileManager* profiles = m_hub->GetKrProfileManager();
    ASSERT_NE(nullptr, profiles);
    // The preference names the extended view, the fixture the small one, hence the negation:
    // smallView() false writes true.
    profiles->ProfileGetCurrent()->GetPreferences()->MatrixToolbar()->SetExtendedView(!smallView());
    CKrSettingsImpl* settings = currentSettings();
    ASSERT_NE(nullptr, settings);
    for (const Kept& kept : keptInProfile())
    {
      const CKrString group(matrixGroup(kept.uid));
      settings->Write<int>(group, CKrString(L"index"), kept.index);
      settings->Write<int>(group, CKrString(L"expanded"), kept.expanded);
      // A negative value leaves the key out altogether, which is not the same as writing 0: a
      // missing key reads as shown, a 0 would be a stored answer.
      if (kept.visible >= 0)
        settings->Write<int>(group, CKrString(L"visible"), kept.visible);
    }
  }

  virtual bool smallView() const { return false; }
  // Draw comes first, unfolded and shown; Modify comes second, folded and without a "visible" key.
  // The tests below count on this order and on these two states.
  virtual std::vector<Kept> keptInProfile() const { return {{kDraw, 0, 1, 1}, {kModify, 1, 0, -1}}; }

  CKrMatrixToolbar* matrix() const { return m_window->GetMatrixToolbar(); }
  QDockWidget* dock() const { return qobject_cast<QDockWidget*>(m_window->GetMatrixToolbarDock()); }

  // Searches the toolbars of the OMBREL group one by one. The text comparison is case-sensitive,
  // so the uid has to be spelled as GetUID gives it. Null means that the group or the toolbar was
  // not found.
  CKrUIToolbarItemImpl* item(const QString& uid) const
  {
    CKrUIGroupImpl* group = m_root->GetGroupImpl(CKrString(L"OMBREL"));
    if (!group)
      return nullptr;
    for (unsigned i = 0; i < group->GetToolbarsImpl()->GetCount(); ++i)
      if (group->GetToolbarsImpl()->GetItemImpl(i)->GetUID().toQString() == uid)
        return group->GetToolbarsImpl()->GetItemImpl(i);
    return nullptr;
  }

  // Finds the toolbar's separate widget by the end of its object name, which carries the uid.
  // isVisibleTo asks whether the widget would show with the main window, so a hidden widget counts
  // as none: a null result means absent or hidden.
  CKrToolBarWidget* ownWidget(const QString& uid) const
  {
    for (CKrToolBarWidget* widget : m_window->findChildren<CKrToolBarWidget*>())
      if (widget->objectName().endsWith(uid) && widget->isVisibleTo(m_window.get()))
        return widget;
    return nullptr;
  }

  // A drawing open and the matrix shown: the matrix lays its toolbars out.
  CKrDocument* openAndShow()
  {
    // The drawing has to come first, since without one the window keeps its start-up layout and
    // the matrix stays empty. settle() then lets the pending layout work finish before a test
    // looks at the widgets.
    CKrDocument* document = newDrawing();
    m_window->ShowMatrixToolbarWindow(true);
    settle();
    return document;
  }

  // The order is told by object names, which for matrix entries are the toolbar uids. An empty
  // slot is written as "null", so it shows up as a difference in the comparison instead of a
  // crash.
  QStringList matrixOrder() const
  {
    QStringList order;
    for (CKrMatrixToolbarWidget* entry : matrix()->GetToolbars())
      order << (entry ? entry->objectName() : QString("null"));
    return order;
  }

  // The column of the matrix that shows the toolbar, or -1.
  int columnOf(const QString& uid) const
  {
    // Columns and their entries are searched from the left and from the top, and the first entry
    // with the uid decides.
    const QList<CKrToolMatrixColumn*>& columns = matrix()->GetColumns();
    for (int i = 0; i < columns.size(); ++i)
      for (int k = 0; k < columns[i]->GetCount(); ++k)
        if (columns[i]->GetAt(k)->objectName() == uid)
          return i;
    return -1;
  }

};

// Starts with Standard alone in the matrix, so the group buttons under test come from one known
// toolbar.
class ToolMatrixSmallView : public ToolMatrixTest
{
protected:
  bool smallView() const override { return true; }
  std::vector<Kept> keptInProfile() const override { return {{kStandard, 0, 1, 1}}; }
};
} // namespace

TEST_F(ToolMatrixTest, PaletteIsADockOfTheMainWindowInTheLeftOrRightArea)
{
  ASSERT_NE(nullptr, matrix());
  ASSERT_NE(nullptr, dock());
  EXPECT_EQ(QString("MatrixToolbarWindow"), dock()->objectName());
  EXPECT_EQ(QString("Tool Matrix"), dock()->windowTitle());
  EXPECT_EQ(matrix(), dock()->widget());
  // An exact comparison: a further area, such as the top or the bottom, would fail here as much as
  // a missing one.
  EXPECT_EQ(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, dock()->allowedAreas());
  EXPECT_EQ(Qt::LeftDockWidgetArea, m_window->dockWidgetArea(dock()));
  EXPECT_EQ(QString("CKrMatrixToolbar"), matrix()->objectName());
  EXPECT_FALSE(matrix()->isSmallView()) << "the preference ExtendedView is true";
  // Without a drawing the window shows the start-up layout: nothing in the matrix.
  EXPECT_TRUE(matrix()->GetToolbars().isEmpty());
  EXPECT_FALSE(matrix()->isLayoutEnabled());
  EXPECT_FALSE(dock()->isVisible());
}

// Nothing is put into the matrix by this test. What it finds was written by beforeWindow and read
// by the program when the drawing opened, so it covers the whole way from the settings to the
// buttons.
TEST_F(ToolMatrixTest, ToolbarsKeptInTheProfileLiveInTheMatrixWithTheirButtonsAndFoldedState)
{
  openAndShow();
  ASSERT_TRUE(matrix()->isVisible());
  EXPECT_TRUE(matrix()->isLayoutEnabled());
  EXPECT_EQ(QStringList({kDraw, kModify}), matrixOrder());
  // In the matrix the toolbars have no widget of their own; Standard keeps its own.
  EXPECT_EQ(nullptr, ownWidget(kDraw));
  EXPECT_EQ(nullptr, ownWidget(kModify));
  EXPECT_NE(nullptr, ownWidget(kStandard));
  ASSERT_NE(nullptr, item(kDraw));
  EXPECT_TRUE(item(kDraw)->IsInMatrixToolbar());
  EXPECT_FALSE(item(kStandard)->IsInMatrixToolbar());
  EXPECT_TRUE(item(kModify)->IsVisibleInMatrixToolbar()) << "a missing \"visible\" key reads as shown";

  CKrMatrixToolbarWidget* draw = matrix()->GetMatrixTooBarWidget(CKrString(kDraw));
  ASSERT_NE(nullptr, draw);
  // The parts of an entry are found by object name: "name" is the title label and "toolButton" the
  // arrow that folds. Renaming them in the entry's form would give null here.
  EXPECT_EQ(QString("Draw"), draw->findChild<QLabel*>("name")->text());
  EXPECT_TRUE(draw->isExpanded());
  EXPECT_TRUE(draw->getButtonWidget()->isVisible());
  EXPECT_EQ(QStringList({"Line", "Construction Line", "Polyline", "Polygon", "Rectangle", "Arc", "Circle", "Spline",
                         "Ellipse", "Insert Block", "Make Block", "Point", "Hatch", "Multiline Text"}),
            buttonTexts(draw->getButtonWidget()));

  // The folded case: the entry exists and has its title, but its button area is not visible and
  // the arrow points down. The click on that arrow must change both the entry and the item,
  // because the item is what outlives the widget.
  CKrMatrixToolbarWidget* modify = matrix()->GetMatrixTooBarWidget(CKrString(kModify));
  ASSERT_NE(nullptr, modify);
  EXPECT_FALSE(modify->isExpanded()) << "kept folded";
  EXPECT_FALSE(modify->getButtonWidget()->isVisible());
  EXPECT_EQ(Qt::DownArrow, modify->findChild<QToolButton*>("toolButton")->arrowType());
  // Unfolding is written into the item at once.
  modify->findChild<QToolButton*>("toolButton")->click();
  EXPECT_TRUE(modify->isExpanded());
  EXPECT_TRUE(item(kModify)->IsExpanded());
  EXPECT_EQ(QStringList({"Erase", "Copy", "Mirror", "Offset", "Array", "Move", "Rotate", "Scale", "Stretch", "Trim",
                         "Extend", "Break", "Join", "Chamfer", "Fillet", "Explode"}),
            buttonTexts(modify->getButtonWidget()));
}

// The click only asks for the command, which then waits for input inside the event loop. A timer
// therefore looks at the drawing from within that loop, notes the name of the running command and
// cancels it, so that settle() can return.
TEST_F(ToolMatrixTest, ButtonInTheMatrixRunsItsCommandInTheActiveDrawing)
{
  CKrDocument* document = openAndShow();
  ASSERT_NE(nullptr, document);
  CKrMatrixToolbarWidget* draw = matrix()->GetMatrixTooBarWidget(CKrString(kDraw));
  ASSERT_NE(nullptr, draw);
  QToolButton* line = nullptr;
  for (QToolButton* button : draw->getButtonWidget()->findChildren<QToolButton*>())
    if (button->defaultAction() && button->defaultAction()->text() == "Line")
      line = button;
  ASSERT_NE(nullptr, line);
  // The command starts from the event loop and waits for its first point;
  // the watch notes it there and cancels it.
  CKrString running;
  QTimer watch;
  // Bounds the wait. While the drawing is quiescent the watch returns, up to turn 999; at turn
  // 1000 it goes on even without a command, so a click that starts nothing ends in a failed name
  // check and not in an endless wait.
  int turns = 0;
  QObject::connect(&watch, &QTimer::timeout, [&]() {
    ++turns;
    if (document->GetKrCommandContext()->IsQuiescent() && turns < 1000)
      return;
    watch.stop();
    // The name has to be read before the cancel, since the cancelled command is no longer the
    // active one.
    running = document->GetKrCommandContext()->GetActiveCommandName();
    KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtNone);
  });
  // The watch is started before the click, so it is already running if the command enters its own
  // event loop. An interval of 0 lets it fire on each turn of the loop.
  watch.start(0);
  line->click();
  settle();
  // Stops the timer also when the watch did not get that far; its handler refers to local
  // variables of this test.
  watch.stop();
  // Case and underscores are taken away before the comparison, so "_line" and "LINE" both pass.
  EXPECT_EQ(QString("LINE"), running.toQString().toUpper().remove('_'));
  EXPECT_TRUE(document->GetKrCommandContext()->IsQuiescent());
}

// Hiding and leaving are two separate states. The item stays marked as in the matrix while its
// entry is hidden, and so no widget of its own may appear. Showing it again has to bring back the
// same entry, whose pointer is kept over both calls.
TEST_F(ToolMatrixTest, HidingAToolbarInsideTheMatrixKeepsItThereHidden)
{
  openAndShow();
  CKrToolBarsImpl* set = m_window->GetToolBarsImpl();
  set->SetVisible(item(kDraw), false);
  settle();
  CKrMatrixToolbarWidget* draw = matrix()->GetMatrixTooBarWidget(CKrString(kDraw));
  ASSERT_NE(nullptr, draw);
  // isHidden tells of this entry's own hidden flag; isVisible would also be false when merely the
  // dock or the window is not shown.
  EXPECT_TRUE(draw->isHidden());
  EXPECT_TRUE(item(kDraw)->IsInMatrixToolbar());
  EXPECT_FALSE(item(kDraw)->IsVisibleInMatrixToolbar());
  EXPECT_FALSE(set->IsVisible(item(kDraw)));
  EXPECT_EQ(nullptr, ownWidget(kDraw));
  set->SetVisible(item(kDraw), true);
  settle();
  EXPECT_FALSE(draw->isHidden());
  EXPECT_TRUE(set->IsVisible(item(kDraw)));
}

// Leaving takes two steps: the item's flag is cleared, then UpdateToolbarsIndices brings the
// matrix and the numbering into line with the flags. Draw was at 0 and must still be there after
// Modify at 1 has gone.
TEST_F(ToolMatrixTest, ToolbarTakenOutOfTheMatrixGetsItsOwnWidgetBack)
{
  openAndShow();
  item(kModify)->SetInMatrixToolbar(false);
  matrix()->UpdateToolbarsIndices();
  settle();
  EXPECT_EQ(QStringList({kDraw}), matrixOrder());
  EXPECT_EQ(0, item(kDraw)->GetMatrixToolbarIndex());
  // The same call that shows an entry while the toolbar is in the matrix now has to give it a
  // widget of its own, and must not put it back among the entries.
  m_window->GetToolBarsImpl()->SetVisible(item(kModify), true);
  settle();
  EXPECT_NE(nullptr, ownWidget(kModify));
  EXPECT_EQ(QStringList({kDraw}), matrixOrder());
}

TEST_F(ToolMatrixTest, DragBeyondTheStartDistanceTakesTheToolbarOutOfTheMatrix)
{
  openAndShow();
  CKrMatrixToolbarWidget* draw = matrix()->GetMatrixTooBarWidget(CKrString(kDraw));
  ASSERT_NE(nullptr, draw);
  const int distance = QApplication::startDragDistance();
  // Builds the mouse events as Qt does: a move names no button as its cause but still reports the
  // left one as held, while a press names the left button itself. sendEvent delivers at once, so
  // the checks may follow without settle().
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, draw->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(draw, &event);
  };
  const QPoint start(4, 4);
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  // Exactly the start distance is not enough, one pixel more is: with a distance of 10 the offset
  // (10, 0) leaves the toolbar in place and (10, 1) takes it out.
  send(QEvent::MouseMove, start + QPoint(distance, 0), Qt::LeftButton);
  EXPECT_TRUE(item(kDraw)->IsInMatrixToolbar()) << "a move within the start distance";
  EXPECT_EQ(draw, matrix()->GetMatrixTooBarWidget(CKrString(kDraw)));
  send(QEvent::MouseMove, start + QPoint(distance, 1), Qt::LeftButton);
  EXPECT_FALSE(item(kDraw)->IsInMatrixToolbar());
  EXPECT_EQ(nullptr, matrix()->GetMatrixTooBarWidget(CKrString(kDraw)));
  EXPECT_EQ(QStringList({kModify}), matrixOrder());
  EXPECT_EQ(0, item(kModify)->GetMatrixToolbarIndex()) << "renumbered";
  // The drag goes on with the toolbar's live object, found by the item's object name. The old
  // entry is not used any more from here on, because the matrix has given it up.
  CKrToolBarImpl* live = m_window->GetToolBarsImpl()->Find(item(kDraw)->GetObjectName());
  ASSERT_NE(nullptr, live);
  ASSERT_NE(nullptr, live->GetWidget());
  EXPECT_TRUE(live->GetWidget()->isVisible()) << "the toolbar floats on its own";
  // The press has had no release yet. It goes to the floating widget, which has taken the entry's
  // place under the drag, so the drag is over before the window is torn down.
  QMouseEvent release(QEvent::MouseButtonRelease, QPoint(2, 2), live->GetWidget()->mapToGlobal(QPoint(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(live->GetWidget(), &release);
  settle();
}

// One toolbar is dropped twice on the same entry, at two heights. In between it is taken out
// again, so both rows start from Draw, Modify with Standard outside.
TEST_F(ToolMatrixTest, ToolbarDroppedOnAnEntryGoesBeforeOrAfterItByTheNearerAnchor)
{
  openAndShow();
  CKrToolBarsImpl* set = m_window->GetToolBarsImpl();
  CKrToolBarImpl* standard = set->Find(item(kStandard)->GetObjectName());
  ASSERT_NE(nullptr, standard);
  struct Row
  {
    const char* name;
    double along; // of the entry's height, from its top
    QStringList order;
  };
  // For an entry 40 pixels high, 0.75 gives y = 30, nearer the bottom edge, so Standard goes after
  // Draw; 0.25 gives y = 10, nearer the top edge, so it goes before.
  const Row rows[] = {{"lower half of Draw", 0.75, {kDraw, kStandard, kModify}},
                      {"upper half of Draw", 0.25, {kStandard, kDraw, kModify}}};
  for (const Row& row : rows)
  {
    // Looked up anew in each row, since the matrix changes between the rows and an entry kept from
    // the first could be out of date.
    CKrMatrixToolbarWidget* draw = matrix()->GetMatrixTooBarWidget(CKrString(kDraw));
    ASSERT_NE(nullptr, draw);
    // The short palette scrolls: the drop goes where the entry shows.
    matrix()->GetScrollArea()->ensureWidgetVisible(draw, 0, 0);
    settle();
    const QPoint at = draw->mapToGlobal(QPoint(draw->width() / 2, int(draw->height() * row.along)));
    // Dragging only shows the indicator at the place found and moves nothing; the drop at the same
    // point places the toolbar and has to take the indicator away again.
    EXPECT_TRUE(matrix()->dragToolbar(at, standard)) << row.name;
    EXPECT_TRUE(matrix()->GetDropIndicator()->isVisible()) << row.name;
    ASSERT_TRUE(matrix()->dropToolbar(at, standard)) << row.name;
    settle();
    EXPECT_FALSE(matrix()->GetDropIndicator()->isVisible()) << row.name;
    EXPECT_EQ(row.order, matrixOrder()) << row.name;
    EXPECT_EQ(nullptr, ownWidget(kStandard)) << row.name;
    EXPECT_TRUE(item(kStandard)->IsVisibleInMatrixToolbar()) << row.name;
    // Out again, as it came.
    item(kStandard)->SetInMatrixToolbar(false);
    matrix()->UpdateToolbarsIndices();
    set->SetVisible(item(kStandard), true);
    settle();
    // A fatal check, because the next row needs Standard outside the matrix to begin with.
    ASSERT_NE(nullptr, ownWidget(kStandard)) << row.name;
  }
  // Outside the palette nothing is placed.
  EXPECT_FALSE(matrix()->dropToolbar(m_window->mapToGlobal(QPoint(m_window->width() / 2, m_window->height() / 2)),
                                     standard));
  // The refused drop must also leave no trace: neither a new entry nor another order.
  EXPECT_EQ(QStringList({kDraw, kModify}), matrixOrder());
}

// Both toolbars had a group in the profile from the start. Modify leaves before the save, so its
// group has to be deleted by the save; a save that only wrote the present toolbars would leave it
// behind, and the toolbar would return at the next start.
TEST_F(ToolMatrixTest, MatrixContentIsSavedAndTheGroupOfAToolbarThatLeftIsRemoved)
{
  openAndShow();
  item(kModify)->SetInMatrixToolbar(false);
  matrix()->UpdateToolbarsIndices();
  CKrSettingsImpl* settings = currentSettings();
  // Saved by a direct call, so the result can be read from the same settings object without
  // closing the program.
  m_root->SaveToolMatrixContent(settings);
  const CKrString draw(matrixGroup(kDraw));
  ASSERT_TRUE(settings->HasGroup(draw));
  EXPECT_EQ(0, settings->Read<int>(draw, CKrString(L"index")));
  EXPECT_EQ(1, settings->Read<int>(draw, CKrString(L"expanded")));
  EXPECT_EQ(1, settings->Read<int>(draw, CKrString(L"visible")));
  EXPECT_FALSE(settings->HasGroup(CKrString(matrixGroup(kModify))));
}

TEST_F(ToolMatrixTest, SwitchButtonTogglesTheViewAndTheTabifiedDockKeepsItExpanded)
{
  openAndShow();
  matrix()->GetSwitchButton()->click();
  settle();
  EXPECT_TRUE(matrix()->isSmallView());
  ASSERT_FALSE(matrix()->GetColumns().isEmpty());
  // The columns belong to the small view, and a short content fills them from the first, which has
  // index 0.
  EXPECT_EQ(0, columnOf(kDraw));
  CKrMatrixToolbarWidget* draw = matrix()->GetMatrixTooBarWidget(CKrString(kDraw));
  // In the small view the entry swaps its full button area for the group buttons. Visibility is
  // asked relative to the entry, so it does not matter whether the palette itself is on the
  // screen.
  EXPECT_TRUE(draw->getGroupButtonWidget()->isVisibleTo(draw));
  EXPECT_FALSE(draw->getButtonWidget()->isVisibleTo(draw));

  // The handler is called directly, without tabbing two real docks. It must leave the small view
  // and hide the switch, and toggleSmallView must have no effect until the dock is out of the
  // tabs.
  matrix()->onDockWidgetTabified(true);
  EXPECT_FALSE(matrix()->isSmallView());
  EXPECT_TRUE(matrix()->GetSwitchButton()->isHidden());
  matrix()->toggleSmallView();
  EXPECT_FALSE(matrix()->isSmallView()) << "a tabified dock shows only the expanded view";
  matrix()->onDockWidgetTabified(false);
  EXPECT_FALSE(matrix()->isSmallView()) << "leaving the tabs keeps the expanded view";
  EXPECT_FALSE(matrix()->GetSwitchButton()->isHidden());
  // The switch works again after the tabs, which shows that the lock was released and not merely
  // the button shown.
  matrix()->GetSwitchButton()->click();
  EXPECT_TRUE(matrix()->isSmallView());
}

// With the top-level preference on, a toolbar recorded as docked is recorded
// floating when it shows, and one shown without a record goes into the matrix.
TEST_F(ToolMatrixTest, TopLevelPreferenceFloatsRecordedToolbarsAndPutsUnrecordedOnesInTheMatrix)
{
  // Two branches of one call are taken in turn with the same toolbar: first with a layout record,
  // then after the record has been erased. Standard suits both, because it starts outside the
  // matrix.
  openAndShow();
  CKrUIToolbarItemImpl* standard = item(kStandard);
  ASSERT_NE(nullptr, standard);
  ASSERT_FALSE(standard->IsInMatrixToolbar());
  CKrMainWindowLayout* layout = krMainWindowLayout(-1);
  ToolBarData* entry = layout->toolBarData(standard->GetObjectName(), false);
  ASSERT_NE(nullptr, entry);
  // Set to docked by hand, so the true read later can come only from the call under test.
  entry->m_bFloating = false;
  // The mode in force lives in the fixed profile (the preference's setter names the next start's).
  CKrSettings* fixed = m_hub->GetKrProfileManager()->ProfileGetFixed()->GetSettings();
  // Writes the switch where the running program reads it. It is turned on just before the two
  // SetVisible calls and off right after them, so the rest of the test and the closing of the
  // window run without it.
  const auto setTopLevel = [fixed](bool on) {
    fixed->Write(CKrString(L"mac_ui"), CKrString(L"top_mode"), OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(on)));
  };
  setTopLevel(true);
  CKrToolBarsImpl* set = m_window->GetToolBarsImpl();
  set->SetVisible(standard, true);
  // The record is asked for again by name, so the check reads what the layout now holds and does
  // not depend on the earlier pointer.
  EXPECT_TRUE(layout->toolBarData(standard->GetObjectName(), false)->m_bFloating);
  EXPECT_FALSE(standard->IsInMatrixToolbar()) << "a recorded toolbar keeps its own widget";

  // The records are keyed by the object name in lower case; the name as the item spells it might
  // match nothing, and the toolbar would still count as recorded.
  layout->toolBarsState().erase(CKrString(standard->GetObjectName().toQString().toLower()));
  set->SetVisible(standard, true);
  setTopLevel(false);
  EXPECT_TRUE(standard->IsInMatrixToolbar());
  EXPECT_TRUE(matrixOrder().contains(kStandard));
}

TEST_F(ToolMatrixSmallView, GroupButtonsShowTheFirstToolOfEachGroupAndTakeThePickedOne)
{
  openAndShow();
  ASSERT_TRUE(matrix()->isSmallView());
  CKrMatrixToolbarWidget* standard = matrix()->GetMatrixTooBarWidget(CKrString(kStandard));
  ASSERT_NE(nullptr, standard);
  // New Open Save | Print Preview | Undo Redo | Pan Zoom-window Zoom-extents
  EXPECT_EQ(QStringList({"New", "Print...", "Undo", "Pan"}), buttonTexts(standard->getGroupButtonWidget()));
  QToolButton* undo = nullptr;
  for (QToolButton* button : standard->getGroupButtonWidget()->findChildren<QToolButton*>())
    if (button->defaultAction()->text() == "Undo")
      undo = button;
  ASSERT_NE(nullptr, undo);
  ASSERT_NE(nullptr, undo->menu());
  // In this mode a click on the button runs its present tool and only the arrow part opens the
  // menu with the whole group.
  EXPECT_EQ(QToolButton::MenuButtonPopup, undo->popupMode());
  QStringList inMenu;
  for (QAction* action : undo->menu()->actions())
    inMenu << action->text();
  EXPECT_EQ(QStringList({"Undo", "Redo"}), inMenu);
  // Redo waits for a step to take again; another group's second tool, picked
  // from its menu, becomes that group's button.
  EXPECT_FALSE(undo->menu()->actions()[1]->isEnabled()) << "nothing to redo";
  QToolButton* pan = nullptr;
  for (QToolButton* button : standard->getGroupButtonWidget()->findChildren<QToolButton*>())
    if (button->defaultAction()->text() == "Pan")
      pan = button;
  ASSERT_NE(nullptr, pan);
  ASSERT_NE(nullptr, pan->menu());
  // Checked before the second action is taken by index; a group with a single tool would have
  // nothing to pick.
  ASSERT_GE(pan->menu()->actions().size(), 2);
  QAction* second = pan->menu()->actions()[1];
  ASSERT_TRUE(second->isEnabled());
  // Queued before the pick, so it runs at the first turn of the event loop and cancels a command
  // that has started and waits for input; otherwise settle() could be held up by it. With no
  // drawing or no running command it does nothing.
  QTimer::singleShot(0, [this]() {
    if (CKrDocument* document = m_hub->GetKrDocumentManager()->GetActiveDocument())
      if (!document->GetKrCommandContext()->IsQuiescent())
        KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtNone);
  });
  // The menu's signal is sent directly, so no menu has to be opened on the screen. The button
  // listens to it and takes the picked action as its own default.
  emit pan->menu()->triggered(second);
  settle();
  EXPECT_EQ(second, pan->defaultAction());
  // The buttons keep one fixed size.
  for (QToolButton* button : standard->getGroupButtonWidget()->findChildren<QToolButton*>())
    EXPECT_EQ(button->minimumSize(), button->maximumSize()) << button->defaultAction()->text().toStdString();
}

// Standard, Draw and Modify in the small view of a short window: they fill
// two columns, and each keeps its column when the program starts again.
class ToolMatrixColumnsOverARestart : public ToolMatrixTest
{
protected:
  bool smallView() const override { return true; }
  QSize windowSize() const override { return QSize(900, 520); }
  // The profile starts with an empty matrix, so what comes back after the restart can only be what
  // this test put in and the program saved.
  std::vector<Kept> keptInProfile() const override { return {}; }
};

TEST_F(ToolMatrixColumnsOverARestart, ToolbarKeepsItsColumnAndFoldedStateOverARestart)
{
  openAndShow();
  ASSERT_TRUE(matrix()->isSmallView());
  // A palette seen for the first time floats; this one is docked on the left,
  // above a tall command window, so that the three toolbars need two columns.
  dock()->setFloating(false);
  // In a window 520 pixels high, a command window of at least 330 leaves at most 190 for the
  // palette above it. That is too short for three toolbars in one column.
  m_window->GetDockWidget(m_window->GetCommandWindowDock())->SetMinimumSize(344, 330);
  settle();
  ASSERT_FALSE(dock()->isFloating());
  EXPECT_EQ(Qt::LeftDockWidgetArea, m_window->dockWidgetArea(dock()));
  CKrToolBarsImpl* set = m_window->GetToolBarsImpl();
  // The toolbars enter one after the other, and this order is the one expected in the matrix,
  // before and after the restart.
  for (const QString& uid : {kStandard, kDraw, kModify})
  {
    CKrToolBarImpl* live = set->Find(item(uid)->GetObjectName());
    ASSERT_NE(nullptr, live);
    // The toolbar's own "into the tool matrix" state, as its menu gives it.
    live->SetState(5, 0, 0);
    set->SetVisible(item(uid), true);
  }
  matrix()->UpdateToolbarsIndices();
  settle();
  EXPECT_EQ(QStringList({kStandard, kDraw, kModify}), matrixOrder());
  // Fatal, because columns[1] is used further down.
  ASSERT_GE(matrix()->GetColumns().size(), 2) << "the short palette needs a second column";
  const int standardColumn = columnOf(kStandard);
  const int drawColumn = columnOf(kDraw);
  const int modifyColumn = columnOf(kModify);
  // Only the ends are fixed: Standard is in the first column and Modify is beyond it. Where Draw
  // lands depends on button and font sizes, so it is only held between them and compared with
  // itself after the restart.
  EXPECT_EQ(0, standardColumn);
  EXPECT_GE(modifyColumn, 1);
  EXPECT_LE(drawColumn, modifyColumn);
  EXPECT_EQ(nullptr, ownWidget(kStandard));
  // A new state that has to survive: Draw is folded here so that the check after the restart does
  // not pass by a default.
  matrix()->GetMatrixTooBarWidget(CKrString(kDraw))->expandToolbar(false);

  // Docked left, the second column lies over the main window, one column
  // width and the frame width right of the first, hidden until the first
  // column's chevron shows it.
  const QList<CKrToolMatrixColumn*>& columns = matrix()->GetColumns();
  // This pointer and the list belong to the present window. After restart() the columns are asked
  // for again through matrix().
  CKrToolMatrixColumn* second = columns[1];
  EXPECT_EQ(m_window.get(), second->parentWidget());
  EXPECT_TRUE(second->isHidden());
  ASSERT_FALSE(columns[0]->GetChevron()->isHidden());
  // The signal stands for a press on the chevron; the second column is a child of the main window
  // and not of the dock, so it can lie over the drawing area.
  emit columns[0]->GetChevron()->pressed();
  settle();
  EXPECT_FALSE(second->isHidden());
  const int frame = QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  // With the first column at x = 100, a frame of 4 and a column width of 60, the second would
  // start at 164. Both are compared in screen coordinates, as they have different parents.
  EXPECT_EQ(columns[0]->mapToGlobal(QPoint(0, 0)).x() + frame + CKrMatrixToolbar::getSmallMinWidth(),
            second->mapToGlobal(QPoint(0, 0)).x());
  EXPECT_EQ(columns[0]->mapToGlobal(QPoint(0, 0)).y(), second->mapToGlobal(QPoint(0, 0)).y());

  restart();
  // The view mode is already in force before a drawing is open; the toolbars come in only with
  // openAndShow().
  EXPECT_TRUE(matrix()->isSmallView());
  openAndShow();
  EXPECT_EQ(QStringList({kStandard, kDraw, kModify}), matrixOrder());
  EXPECT_FALSE(item(kDraw)->IsExpanded());
  // The numbers noted before the restart are compared, not fixed ones, so the test holds with
  // other fonts and styles as long as the columns are kept.
  EXPECT_EQ(standardColumn, columnOf(kStandard));
  EXPECT_EQ(drawColumn, columnOf(kDraw));
  EXPECT_EQ(modifyColumn, columnOf(kModify));
  EXPECT_EQ(nullptr, ownWidget(kDraw));
  // The two columns shown when the last drawing closed show again.
  ASSERT_GE(matrix()->GetColumns().size(), 2);
  // Showing the second column before the restart raised the number of columns to open to 2, and
  // that number is what brings it back without a press on the chevron.
  EXPECT_EQ(2, matrix()->GetPreferredColumnCount());
  EXPECT_FALSE(matrix()->GetColumns()[1]->isHidden());
}

// --- The column's fit rule ----------------------------------------------------------

namespace
{
// An entry of a given height, with no toolbar item.
class FixedEntry : public CKrMatrixToolbarWidget
{
public:
  // The null item means that the entry has no toolbar behind it; the height is the only thing a
  // column can learn from it.
  explicit FixedEntry(int height) : CKrMatrixToolbarWidget(false, nullptr), m_height(height) {}
  // The width is ignored, so the sums in the rows below are exact and do not depend on buttons or
  // fonts.
  int heightForWidth(int) const override { return m_height; }

private:
  int m_height;
};

// Tests the column alone, without window or hub, at a fixed size of 120 by 300. The entries belong
// to the tests, which take them out of the column before they are destroyed.
class ToolMatrixColumnTest : public ::testing::Test
{
protected:
  void SetUp() override { column.resize(120, 300); }
  CKrToolMatrixColumn column{false};
};
} // namespace

TEST_F(ToolMatrixColumnTest, EmptyColumnHasTheChevronsHeightAndAZeroRange)
{
  EXPECT_EQ(0, column.GetCount());
  EXPECT_TRUE(column.IsEmpty());
  EXPECT_EQ(0, column.GetStartIndex());
  EXPECT_EQ(0, column.GetLastIndex());
  // The minimum is the chevron's 30 even with no toolbar, the same 30 that the fit rule below
  // subtracts.
  EXPECT_EQ(30, column.GetMinimumHeight());
  // An index outside the column gives null, so a caller has to check before using the entry.
  EXPECT_EQ(nullptr, column.GetAt(0));
}

TEST_F(ToolMatrixColumnTest, ToolbarsFitWhileTheySumBelowTheHeightLessChevronAndTen)
{
  // Limit: 300 - 30 - 10 = 260.
  struct Row
  {
    const char* name;
    std::vector<int> before;
    // Runs parallel to before: hidden[i] belongs to before[i], and both lists need the same
    // length.
    std::vector<bool> hidden;
    int height;
    bool fits;
  };
  // The limit is strict, so a sum of 259 fits and 260 does not, even for a single toolbar in an
  // empty column. In the row with a hidden entry the sum is 100 + 150 = 250, which fits; with the
  // hidden 120 it would be 370.
  const Row rows[] = {
      {"first of 100 into an empty column", {}, {}, 100, true},
      {"120 after 100: 220", {100}, {false}, 120, true},
      {"40 after 100 and 120: 260 is not below 260", {100, 120}, {false, false}, 40, false},
      {"39 after 100 and 120: 259", {100, 120}, {false, false}, 39, true},
      {"a hidden toolbar adds nothing", {100, 120}, {false, true}, 150, true},
      {"one too tall for an empty column", {}, {}, 260, false},
  };
  for (const Row& row : rows)
  {
    // A new column for each row, so no entry from an earlier row adds to the sum.
    CKrToolMatrixColumn fresh(false);
    fresh.resize(120, 300);
    std::vector<std::unique_ptr<FixedEntry>> held;
    for (size_t i = 0; i < row.before.size(); ++i)
    {
      held.push_back(std::make_unique<FixedEntry>(row.before[i]));
      // The third argument may be null when the caller does not want to know about an overflow.
      fresh.Insert(held.back().get(), int(i), nullptr);
      if (row.hidden[i])
        held.back()->hide();
    }
    FixedEntry candidate(row.height);
    // The candidate is only measured, at the end of the column and for a width of 120; it is not
    // inserted and so needs no removal.
    EXPECT_EQ(row.fits, fresh.AbleToFitItem(&candidate, int(row.before.size()), 120)) << row.name;
    // The entries are owned by held, not by the column, and have to leave it before held destroys
    // them.
    for (auto& entry : held)
      fresh.Remove(entry.get());
  }
}

TEST_F(ToolMatrixColumnTest, InsertReportsOverflowOnlyWhenALaterToolbarNoLongerFits)
{
  FixedEntry a(100), b(120), c(50);
  column.setMinimumWidth(120);
  // Starts as true, so the first check proves that Insert writes false and does not merely leave
  // the variable alone.
  bool overflow = true;
  column.Insert(&a, 0, &overflow);
  EXPECT_FALSE(overflow);
  column.Insert(&b, 1, &overflow);
  EXPECT_FALSE(overflow) << "at the end of a column with room";
  // The order is now 50, 100, 120. The first two sum to 150, and the 120 that used to fit ends at
  // 270, over the limit of 260.
  column.Insert(&c, 0, &overflow);
  EXPECT_TRUE(overflow) << "50 on top pushes 120 to 270";
  // Insert only reports the overflow. The entry that no longer fits stays in the column, and
  // moving it on is left to the caller.
  EXPECT_EQ(3, column.GetCount());
  EXPECT_EQ(&c, column.GetAt(0));
  // The three entries live on the stack and die before the fixture's column, so they have to be
  // taken out here.
  for (FixedEntry* entry : {&a, &b, &c})
    column.Remove(entry);
  EXPECT_TRUE(column.IsEmpty());
}

TEST_F(ToolMatrixColumnTest, HidingAColumnResetsItsChevron)
{
  column.SetChevronVisible(true);
  EXPECT_FALSE(column.AreNextColumnsShown());
  // The column is shown first so that the following setVisible(false) is a real change from shown
  // to hidden.
  column.show();
  column.setVisible(false);
  EXPECT_FALSE(column.AreNextColumnsShown());
  // Icons have no comparison of their own, so both are drawn at the same size and compared as
  // images. The up arrows are the picture of the reset state.
  EXPECT_EQ(QIcon(":/images/matrixtoolbar/upArrows.png").pixmap(60, 15).toImage(),
            column.GetChevron()->icon().pixmap(60, 15).toImage());
}

// The header folds on the release, and only if it comes where the press was. A release six pixels
// further right is treated as no click, so the entry stays unfolded.
TEST(ToolMatrixEntry, HeaderClickFoldsOnlyWhenPressAndReleaseMeet)
{
  struct Row
  {
    const char* name;
    QPoint release;
    bool toggles;
  };
  const Row rows[] = {{"release where pressed", QPoint(3, 3), true}, {"release elsewhere", QPoint(9, 3), false}};
  for (const Row& row : rows)
  {
    CKrMatrixToolbarWidget entry(false, nullptr);
    auto* header = entry.findChild<CKrMatrixToolbarWidgetHeader*>("textFrame");
    ASSERT_NE(nullptr, header);
    EXPECT_TRUE(entry.isExpanded()) << "a new entry starts unfolded";
    EXPECT_EQ(QString("TextLabel"), entry.findChild<QLabel*>("name")->text()) << "no item, no name";
    // Only the position within the header matters here, so the same point also serves as the
    // global one.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(3, 3), QPoint(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(header, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, row.release, row.release, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(header, &release);
    // The entry starts unfolded, so a click that toggles leaves it folded: toggles true expects
    // isExpanded() false. The arrow has to follow, down for folded and up for unfolded.
    EXPECT_EQ(!row.toggles, entry.isExpanded()) << row.name;
    EXPECT_EQ(row.toggles ? Qt::DownArrow : Qt::UpArrow, entry.findChild<QToolButton*>("toolButton")->arrowType())
        << row.name;
  }
}

// --- The matrix's style -------------------------------------------------------------

namespace
{
// A new QImage of a given size has undefined pixels. The white fill gives the style tests a known
// ground, so whatever is not white was painted by the style.
QImage canvas(int width, int height)
{
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}
} // namespace

TEST(ToolMatrixStyle, ComboLabelIsBlackOrGreyWhateverThePaletteSays)
{
  CKrMacStyle style;
  for (bool enabled : {true, false})
  {
    QComboBox combo;
    combo.setEnabled(enabled);
    combo.resize(120, 24);
    QStyleOptionComboBox option;
    // Has to come before the lines below: initFrom copies state, rectangle and palette from the
    // combo box and would overwrite the red set afterwards. The enabled state reaches the style by
    // this copy.
    option.initFrom(&combo);
    option.rect = QRect(0, 0, 120, 24);
    // Wide letters with many strokes, so that some pixels are fully covered and show the pen's
    // colour unmixed.
    option.currentText = "WWWWWWWW";
    option.palette.setColor(QPalette::ButtonText, Qt::red);
    option.palette.setColor(QPalette::Text, Qt::red);
    QImage image = canvas(120, 24);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, &combo);
    // The painter has to be finished before the image is read.
    painter.end();
    // The darkest pixel of the antialiased text is the pen's colour.
    int darkest = 255;
    bool red = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
      {
        const QColor pixel = image.pixelColor(x, y);
        darkest = std::min(darkest, qGray(pixel.rgb()));
        // Looks for the palette's red itself: strong in red and weak in green, which neither black
        // nor grey can be.
        red = red || (pixel.red() > 200 && pixel.green() < 80);
      }
    // Pure red has a qGray of 255 * 11 / 32 = 87, which lies in neither range, so a label drawn in
    // the palette's colour would fail on brightness as well. A mid grey of 128 would pass as
    // disabled.
    if (enabled)
      EXPECT_LT(darkest, 40);
    else
    {
      EXPECT_GE(darkest, 118);
      EXPECT_LE(darkest, 140);
    }
    EXPECT_FALSE(red) << (enabled ? "enabled" : "disabled");
  }
}

TEST(ToolMatrixStyle, PaletteIsAGradientWithALightLeftAndADarkRightEdge)
{
  CKrMacStyleMatrixToolbar style;
  QStyleOptionToolBar option;
  option.rect = QRect(0, 0, 50, 20);
  option.state = QStyle::State_None;
  QImage image = canvas(50, 20);
  QPainter painter(&image);
  style.drawControl(QStyle::CE_ToolBar, &option, &painter, nullptr);
  painter.end();
  // The edge lines are derived from the gradient's own colours. lighter(114) multiplies the
  // brightness by 1.14, so 200 becomes 228, and darker(114) divides by it. The last column of a 50
  // pixel wide image is 49.
  EXPECT_EQ(CKrMacStyleMatrixToolbar::mainWindowGradientBegin.lighter(114).rgb(), image.pixel(0, 10));
  EXPECT_EQ(CKrMacStyleMatrixToolbar::mainWindowGradientEnd.darker(114).rgb(), image.pixel(49, 10));
  // Left to right: lighter near the left, darker near the right, the same down a column.
  EXPECT_GT(qGray(image.pixel(5, 10)), qGray(image.pixel(44, 10)));
  // Two rows far apart in one column must match, so the gradient runs only sideways.
  EXPECT_EQ(image.pixel(20, 2), image.pixel(20, 17));
}

TEST(ToolMatrixStyle, CheckedButtonShowsTheFrameAndAnUncheckedOneNoPanel)
{
  CKrMacStyleMatrixToolbar style;
  for (bool checked : {false, true})
  {
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 24, 24);
    // The mouse is over the button in both cases, so the unchecked case also shows that hovering
    // alone paints no panel at the two points.
    option.state = QStyle::State_Enabled | QStyle::State_AutoRaise | QStyle::State_MouseOver;
    if (checked)
      option.state |= QStyle::State_On;
    // No menu part, icon or text is given, so what appears in the image can only be the button's
    // panel and frame.
    option.subControls = QStyle::SC_ToolButton;
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    QImage image = canvas(24, 24);
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, nullptr);
    painter.end();
    // One point lies on the left edge and one in the middle: a checked button has to paint both,
    // an unchecked one neither.
    EXPECT_EQ(checked, image.pixel(0, 12) != qRgb(255, 255, 255)) << (checked ? "checked" : "unchecked");
    EXPECT_EQ(checked, image.pixel(12, 12) != qRgb(255, 255, 255)) << (checked ? "checked" : "unchecked");
  }
}

TEST(ToolMatrixStyle, ArrowIndicatorIsADarkTriangleOneRightToLeftPixelFurtherLeft)
{
  CKrMacStyleMatrixToolbar style;
  // Scans column by column from the left and returns the first x that holds a clearly dark pixel;
  // faint antialiasing of 200 or more is passed over. -1 means that nothing was drawn.
  auto leftmostInk = [&](Qt::LayoutDirection direction) {
    QStyleOption option;
    option.rect = QRect(0, 0, 21, 21);
    option.direction = direction;
    QImage image = canvas(21, 21);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, nullptr);
    painter.end();
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < 200)
          return x;
    return -1;
  };
  const int ltr = leftmostInk(Qt::LeftToRight);
  // Without ink in the first image the comparison below would expect -2, which says nothing; with
  // ltr at 7 the right-to-left arrow has to start at 6.
  ASSERT_GE(ltr, 0);
  EXPECT_EQ(ltr - 1, leftmostInk(Qt::RightToLeft));
}

TEST(ToolMatrixStyle, AStandardIconAskedAgainIsTheBaseStylesForItsDirection)
{
  CKrMacStyle style;
  // A second, separate instance of the same base style, created by name. Its icons are the
  // reference, untouched by anything the wrapping style does or keeps.
  std::unique_ptr<QStyle> base(QStyleFactory::create(style.baseStyle()->objectName()));
  ASSERT_TRUE(base);
  auto picture = [](const QIcon& icon, int size) { return icon.pixmap(size).toImage(); };
  // Asks for an icon in one of two ways. With byOption the direction is in the option while the
  // application stays left to right, so the option has to win; otherwise no option is passed and
  // the application's direction counts.
  auto ask = [&](QStyle& from, QStyle::StandardPixmap which, Qt::LayoutDirection direction, bool byOption) {
    QStyleOption option;
    option.direction = direction;
    QGuiApplication::setLayoutDirection(byOption ? Qt::LeftToRight : direction);
    const QIcon icon = from.standardIcon(which, byOption ? &option : nullptr);
    // Put back before returning, because the application's direction is global and would otherwise
    // leak into the next question and into other tests.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    return icon;
  };
  // A mix of icons that depend on the direction and others that need not, so a style that simply
  // mirrored everything would differ from the base.
  const QStyle::StandardPixmap icons[] = {QStyle::SP_ArrowBack, QStyle::SP_ArrowForward,
                                          QStyle::SP_TitleBarCloseButton, QStyle::SP_FileDialogBack,
                                          QStyle::SP_MediaPlay};
  // Each icon in turns of direction, by the option and by the application's direction.
  for (int round = 0; round < 2; ++round)
    for (QStyle::StandardPixmap which : icons)
      for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
        for (bool byOption : {true, false})
        {
          // The second round asks again after both directions have been seen, so an icon
          // remembered for one direction and handed out for the other would differ here.
          const QIcon ours = ask(style, which, direction, byOption);
          const QIcon theirs = ask(*base, which, direction, byOption);
          // Names the case in a failure, since one line of code checks 40 combinations: 5 icons, 2
          // directions, 2 ways of asking and 2 rounds.
          const std::string what = std::to_string(int(which)) + (direction == Qt::RightToLeft ? " rtl" : " ltr") +
                                   (byOption ? " option" : " application") + " round " + std::to_string(round);
          // The sizes are compared as well as the pictures, because two icons could look alike at
          // 16 and 32 and still differ in what they offer.
          EXPECT_EQ(theirs.availableSizes(), ours.availableSizes()) << what;
          for (int size : {16, 32})
            EXPECT_EQ(picture(theirs, size), picture(ours, size)) << what << " at " << size;
        }
  // The turn of direction is seen: the back arrow points the other way.
  EXPECT_NE(picture(ask(style, QStyle::SP_ArrowBack, Qt::LeftToRight, true), 16),
            picture(ask(style, QStyle::SP_ArrowBack, Qt::RightToLeft, true), 16));
}
