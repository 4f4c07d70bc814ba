// The Model and Sheet buttons and the annotation-scale menu of the status bar.
#include "StatusBarFixture.h"

#include "statusbar/KrQtWidgetAnnotationScaleList.h"

#include <maker/KrCommandsBase.h>
#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrScaleList.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrMenu.h>
#include <kernel/KrUtils.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbViewport.h>

#include <kit/DbDatabaseObjects.h>
#include <kit/DbLayout.h>

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QWidgetAction>

namespace
{
// With the layout tabs of the drawing windows off, so that the buttons show.
class LayoutButtons : public StatusBarWithHub
{
protected:
  // The layout tabs and these buttons exclude each other: with the tabs on, Model and Sheet are
  // hidden and the MODEL switch is shown in their place.
  void beforeWindow() override { display()->SetDisplayLayoutTabs(false); }

  // Beta is created before Alpha on purpose: creation order then differs from name order, and a
  // menu that forgot to sort would be noticed. UpdateButtons brings both new sheets into the menu.
  CKrDocument* drawingWithSheets()
  {
    CKrDocument* document = newDrawing();
    OdDbDatabase* db = document->GetKrDatabase().get();
    OdDbDatabaseObjects::createLayout(db, L"Beta");
    OdDbDatabaseObjects::createLayout(db, L"Alpha");
    bar()->UpdateButtons(document);
    return document;
  }
  // A checked entry gets a trailing star, so one list comparison covers the names, their order and
  // the check mark. "Beta*" is the sheet that is active.
  QStringList menuTexts() const
  {
    QStringList texts;
    for (QAction* action : button("Sheet")->menu()->actions())
      texts << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
    return texts;
  }
  // Gives null when no entry has that exact text; the caller below uses the result unchecked, so
  // it must name a sheet that drawingWithSheets provides.
  QAction* menuEntry(const QString& name) const
  {
    for (QAction* action : button("Sheet")->menu()->actions())
      if (action->text() == name)
        return action;
    return nullptr;
  }
  // The chains of the layout command, each as its values.
  QList<QStringList> layoutCommands() const
  {
    // The parser and option checks sit in this helper, so each test that reads the chains also
    // checks how they were sent. They are EXPECTs because an ASSERT cannot be used in a function
    // that returns a value.
    QList<QStringList> chains;
    for (const SentChain& chain : sentTo(QStringLiteral("_.SHEET_CONTROL")))
    {
      EXPECT_TRUE(chain.plainParser);
      EXPECT_TRUE(chain.options.m_bHiddenCommandAllowed);
      EXPECT_TRUE(chain.options.m_bIgnoreWhiteSpace);
      chains << chain.values;
    }
    return chains;
  }
};
} // namespace

TEST_F(LayoutButtons, OnTheModelTheModelButtonIsCheckedAndTheSheetMenuListsTheSheetsByName)
{
  drawingWithSheets();
  ASSERT_TRUE(button("Model")->isVisible());
  EXPECT_TRUE(button("Model")->isChecked());
  EXPECT_FALSE(button("Sheet")->isChecked());
  EXPECT_EQ(QStringLiteral("Sheet"), button("Sheet")->text());
  EXPECT_EQ(QStringLiteral("Layout1"), button("Sheet")->toolTip()) << "the sheet active last";
  EXPECT_EQ(QStringLiteral("Model"), button("Model")->toolTip());
  ASSERT_NE(nullptr, button("Sheet")->menu());
  // dynamic_cast looks at the real C++ class, so a plain QMenu with the same entries would fail
  // here.
  EXPECT_NE(nullptr, dynamic_cast<CKrMenu*>(button("Sheet")->menu())) << "the kernel's menu class";
  EXPECT_EQ((QStringList{"Alpha", "Beta", "Layout1"}), menuTexts()) << "sorted, and never the model";
}

TEST_F(LayoutButtons, TheButtonsSendTheLayoutCommandAndFollowTheSwitch)
{
  CKrDocument* document = drawingWithSheets();
  button("Sheet")->click();
  ASSERT_EQ(1, layoutCommands().size());
  // Two cancels come first, then the command, its option and the sheet: five values, with the
  // command at index 2 and the name at index 4. The menu test further down picks them by these
  // positions.
  EXPECT_EQ((QStringList{"cancel", "cancel", "_.SHEET_CONTROL", "_ACTIVATE", "Layout1"}), layoutCommands()[0]);

  // The command is another's; the bar follows the switch however it comes.
  CKrLayoutControl::DoActivate(nullptr, document->GetKrDatabase().get(), L"Beta", false);
  settle();
  EXPECT_FALSE(button("Model")->isChecked());
  EXPECT_TRUE(button("Sheet")->isChecked());
  EXPECT_EQ((QStringList{"Alpha", "Beta*", "Layout1"}), menuTexts());
  EXPECT_EQ(QStringLiteral("SHEET"), button("MODEL")->text());

  // Without this the chain of the Sheet click would still be counted and the next size check would
  // see two.
  s_sent.clear();
  button("Model")->click();
  ASSERT_EQ(1, layoutCommands().size());
  EXPECT_EQ((QStringList{"cancel", "cancel", "_.SHEET_CONTROL", "_ACTIVATE", "Model"}), layoutCommands()[0]);
  CKrLayoutControl::DoActivate(nullptr, document->GetKrDatabase().get(), L"Model", false);
  settle();
  EXPECT_TRUE(button("Model")->isChecked());
  EXPECT_FALSE(button("Sheet")->isChecked());
  EXPECT_EQ(QStringLiteral("MODEL"), button("MODEL")->text());
}

TEST_F(LayoutButtons, ASheetChosenFromTheMenuKeepsTheMenuAndMovesTheCheckMark)
{
  CKrDocument* document = drawingWithSheets();
  // Kept to compare after the switch, when the bar has refreshed its entries.
  QMenu* menu = button("Sheet")->menu();
  // The sheet's command, as the layout command does it, runs while the entry's signal is handled.
  SetKrCommandEntry([](bool plain, CKrDocument* doc, const CKrSystemServices::CKrExpressionParserData* options,
                       const OdResBufPtr& chain) {
    // Recording comes first because the code below reads the chain back from s_sent. A lambda
    // without captures is needed to convert to the plain function pointer of the command entry, so
    // the shared list is the way to reach the values.
    OdResBufPtr result = recordingEntry(plain, doc, options, chain);
    // The size is tested before the indexes 2 and 4 are used, and chains of other commands pass
    // through without switching a sheet.
    if (!s_sent.empty() && s_sent.back().values.size() == 5 && s_sent.back().values[2] == "_.SHEET_CONTROL")
      CKrLayoutControl::DoActivate(nullptr, doc->GetKrDatabase().get(),
                                     OdString(s_sent.back().values[4].toStdWString().c_str()), false);
    return result;
  });
  menuEntry(QStringLiteral("Alpha"))->trigger();
  settle();
  // The switch happens inside the entry's own triggered signal. Replacing the menu at that moment
  // would destroy the sender while its signal is still being delivered, so the bar has to refill
  // the existing one.
  EXPECT_EQ(menu, button("Sheet")->menu()) << "the menu that delivered the click lives on";
  EXPECT_EQ(QStringLiteral("Alpha"), button("Sheet")->toolTip());
  EXPECT_EQ((QStringList{"Alpha*", "Beta", "Layout1"}), menuTexts());
  ASSERT_EQ(1, layoutCommands().size());
  EXPECT_EQ(QStringLiteral("Alpha"), layoutCommands()[0].last());
  // Read from the drawing itself, so the test does not rest on the bar's view of the switch alone.
  EXPECT_EQ(CKrString(L"Alpha"),
            CKrString(OdDbLayout::cast(document->GetKrDatabase()->currentLayoutId().openObject().get())->getLayoutName()));
  // The entry is global, so the switching lambda is taken out before the last refresh and leaves
  // nothing behind for later commands.
  SetKrCommandEntry(&StatusBarWithHub::recordingEntry);
  bar()->UpdateButtons(document);
  EXPECT_NE(nullptr, button("Sheet")->menu());
}

TEST_F(LayoutButtons, ThePreferenceForLayoutTabsSwapsTheButtonsAndTheModelSwitch)
{
  // No drawing is made in this test: the swap depends on the preference alone, while the sheet
  // menu needs a drawing to list.
  EXPECT_TRUE(button("Model")->isVisible()) << "shown with no drawing open";
  EXPECT_EQ(nullptr, button("Sheet")->menu()) << "nothing else changes without a drawing";
  display()->SetDisplayLayoutTabs(true);
  settle();
  EXPECT_FALSE(button("Model")->isVisible());
  EXPECT_FALSE(button("Sheet")->isVisible());
  EXPECT_TRUE(button("MODEL")->isVisible());
  display()->SetDisplayLayoutTabs(false);
  settle();
  EXPECT_TRUE(button("Model")->isVisible());
  EXPECT_FALSE(button("MODEL")->isVisible());
}

TEST_F(LayoutButtons, TheButtonsMenuTurnsTheLayoutTabsOn)
{
  newDrawing();
  // Emitting the signal stands in for the right click, so no mouse event or screen position is
  // involved. The menu that opens is then found among the visible top-level widgets.
  emit button("Model")->customContextMenuRequested(QPoint());
  QMenu* menu = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* candidate = qobject_cast<QMenu*>(top))
      if (candidate->isVisible())
        menu = candidate;
  ASSERT_NE(nullptr, menu);
  // Asserted rather than expected, since front() on an empty list is undefined.
  ASSERT_EQ(1, menu->actions().size());
  EXPECT_EQ(QStringLiteral("Display Sheet and Model Tabs"), menu->actions().front()->text());
  menu->actions().front()->trigger();
  // Triggering an action from code does not close its menu, and an open one would be found by the
  // next search for a visible menu.
  menu->close();
  EXPECT_TRUE(display()->GetDisplayLayoutTabs());
  EXPECT_FALSE(button("Model")->isVisible());
}

// --- The annotation scale --------------------------------------------------------

namespace
{
// The coordinates field and the scale label share the object name right_label. They differ by
// parent: the coordinates lie directly on the bar, the scale label inside another widget. The
// coordinates helper of the status bar tests uses the opposite condition.
QLabel* scaleLabel(CKrStatusBarImpl* bar)
{
  for (QLabel* label : bar->findChildren<QLabel*>(QStringLiteral("right_label")))
    if (label->parentWidget() != bar)
      return label;
  return nullptr;
}

// Null both when the bar offers no scale list and when the action holds some other widget, so the
// callers assert on it before use.
CKrQtWidgetAnnotationScaleList* listOf(CKrStatusBarImpl* bar)
{
  QWidgetAction* action = bar->GetScaleListAction();
  return action ? qobject_cast<CKrQtWidgetAnnotationScaleList*>(action->defaultWidget()) : nullptr;
}

// Entries without a number in their data read as 0 and are left out, which keeps the result to the
// menu's own commands.
QStringList actionTexts(QMenu* menu)
{
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && action->data().toInt() != 0)
      texts << action->text();
  return texts;
}
} // namespace

TEST_F(StatusBarWithHub, OnTheModelTabTheLabelShowsTheCurrentAnnotationScale)
{
  CKrDocument* document = newDrawing();
  document->GetKrDatabase()->setCannoscale(L"1:50");
  settle();
  QLabel* label = scaleLabel(bar());
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(QStringLiteral("(1:50)"), label->toolTip());
  // Only the parentheses of the visible text are checked; the exact scale name is taken from the
  // tool tip.
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("("))) << label->text().toStdString();
  EXPECT_TRUE(label->text().endsWith(QStringLiteral(")")));
  EXPECT_EQ(CKrString(L"1:50"), bar()->getUpdatedScaleValue());
}

TEST_F(StatusBarWithHub, TheMenuListsTheScalesWithTheCurrentOneMarkedAndAppliesAChoice)
{
  CKrDocument* document = newDrawing();
  document->GetKrDatabase()->setCannoscale(L"1:10");
  host()->setANNOAUTOSCALE(3);
  // The variables are set first, because the list marks the scale that is current when it is
  // built.
  bar()->addAnnotationScaleListMenu();
  CKrQtWidgetAnnotationScaleList* list = listOf(bar());
  ASSERT_NE(nullptr, list);
  QListWidget* items = list->listWidget();
  // Also guards the rows 0 and 2 that are used below.
  ASSERT_GT(items->count(), 10);
  EXPECT_EQ(QStringLiteral("1:1"), items->item(0)->text()) << "no Scale to fit on the model tab";
  ASSERT_NE(nullptr, items->currentItem());
  EXPECT_EQ(QStringLiteral("1:10"), items->currentItem()->text());
  // The distinction matters to the arrow keys: they start from the first or last row when nothing
  // is selected, even though a row is current.
  EXPECT_TRUE(items->selectedItems().isEmpty()) << "current, not selected";
  EXPECT_EQ((QStringList{"Scale list...", "Display reference scales",
                         "Show all annotation representations for selected entity",
                         "Show annotation entities for current scale only",
                         "Automatically add scale to annotative entities"}),
            actionTexts(bar()->GetAnnotationMenu()));

  s_sent.clear();
  // The slot is called directly in place of a mouse click, and the row's text becomes the last
  // value of the chain.
  list->slot_itemClicked(items->item(2));
  const std::vector<SentChain> sent = sentTo(QStringLiteral("_ANNOTATIVEINTERNAL"));
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ((QStringList{"cancel", "cancel", "_ANNOTATIVEINTERNAL", "CANNOSCALE", items->item(2)->text()}),
            sent[0].values);
  EXPECT_TRUE(sent[0].options.m_bSuppressCommandOutput);
  EXPECT_TRUE(sent[0].options.m_bHiddenCommandAllowed);
  EXPECT_EQ(QLatin1Char('(') + items->item(2)->text() + QLatin1Char(')'), scaleLabel(bar())->toolTip())
      << "the label shows the choice at once";

  // The automatic-scale switch keeps its mode and flips its sign.
  const struct
  {
    short before;
    // The value travels as text in the chain. 3 becomes -3 and -3 becomes 3, while 0 has no sign
    // to flip and is switched on as 1.
    QString sent;
  } cases[] = {{3, "-3"}, {-3, "3"}, {0, "1"}};
  for (const auto& row : cases)
  {
    host()->setANNOAUTOSCALE(row.before);
    s_sent.clear();
    // The entry is found by the number in its data, so its wording can change without breaking
    // this loop.
    for (QAction* action : bar()->GetAnnotationMenu()->actions())
      if (action->data().toInt() == CKrQtWidgetAnnotationScaleList::AutoAddScale)
        bar()->OnAnnotationActionClicked(action);
    ASSERT_EQ(1u, sentTo(QStringLiteral("_ANNOTATIVEINTERNAL")).size());
    EXPECT_EQ((QStringList{"cancel", "cancel", "_ANNOTATIVEINTERNAL", "ANNOAUTOSCALE", row.sent}),
              sentTo(QStringLiteral("_ANNOTATIVEINTERNAL"))[0].values);
  }
}

TEST_F(StatusBarWithHub, TheArrowKeysMoveThroughTheListAndOnIntoTheMenu)
{
  newDrawing();
  bar()->addAnnotationScaleListMenu();
  CKrQtWidgetAnnotationScaleList* list = listOf(bar());
  ASSERT_NE(nullptr, list);
  QListWidget* items = list->listWidget();
  std::vector<int> hovered;
  // Leaving the list is announced by this signal, with the menu entry that is to be highlighted
  // next.
  QObject::connect(list, &CKrQtWidgetAnnotationScaleList::signal_actionWidgetHoverd,
                   [&hovered](CKrQtWidgetAnnotationScaleList::AnnotationMenuActionType type) { hovered.push_back(type); });
  // The return value tells whether the move left the list: false means a row took the selection,
  // true means the menu takes over.
  EXPECT_FALSE(list->moveSelectionBelow()) << "nothing selected: the first row";
  EXPECT_EQ(0, items->row(list->currentItem()));
  // The list and the menu form a ring. Up from row 0 lands on the menu's last entry and drops the
  // selection, so the next move up enters the list at its last row. Down from there reaches the
  // menu's first entry.
  EXPECT_TRUE(list->moveSelectionAbove()) << "up from the first row leaves the list";
  EXPECT_EQ(CKrQtWidgetAnnotationScaleList::AutoAddScale, hovered.back());
  EXPECT_FALSE(list->moveSelectionAbove()) << "nothing selected: the last row";
  EXPECT_EQ(items->count() - 1, items->row(list->currentItem()));
  EXPECT_TRUE(list->moveSelectionBelow()) << "down from the last row leaves the list";
  EXPECT_EQ(CKrQtWidgetAnnotationScaleList::ScaleListDialog, hovered.back());

  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // sendEvent returns after the key has been handled, so the row can be read at once. The list was
  // just left downwards, so Down starts again at row 0.
  QCoreApplication::sendEvent(list, &down);
  EXPECT_EQ(0, items->row(list->currentItem()));
  s_sent.clear();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(list, &enter);
  EXPECT_EQ(1u, sentTo(QStringLiteral("_ANNOTATIVEINTERNAL")).size()) << "Return applies the current row";
}

TEST_F(StatusBarWithHub, WithAHundredScalesTheListIsHalfTheScreenHigh)
{
  newDrawing();
  CKrScaleList many;
  // Builds 1:1 to 1:100, each as one paper unit to i drawing units, which is far more than fits in
  // half a screen.
  for (int i = 1; i <= 100; ++i)
    many.Add(CKrScaleList::Scale{QStringLiteral("1:%1").arg(i), 1.0, double(i)});
  CKrObjectAnnotationContext::SetScaleList(many);
  bar()->addAnnotationScaleListMenu();
  // The scale list is shared by the whole program. The default goes back as soon as the menu is
  // built and before the assertion below, so a failure cannot leave a hundred scales to later
  // tests.
  CKrObjectAnnotationContext::SetScaleList(CKrScaleList::CreateDefault());
  CKrQtWidgetAnnotationScaleList* list = listOf(bar());
  ASSERT_NE(nullptr, list);
  // Screen number -1 means the default screen in Qt. The division is an integer one, so an odd
  // height is rounded down.
  EXPECT_EQ(QApplication::desktop()->screenGeometry(-1).height() / 2, list->listWidget()->height());
}

TEST_F(StatusBarWithHub, ACustomScaleThatNoListedScaleMatchesIsShownAsANumber)
{
  CKrDocument* document = newDrawing();
  // Zero is the answer for a name that is neither listed nor a ratio. Otherwise the value is paper
  // divided by drawing units: 1:50 gives 1 / 50 = 0.02 and 3:2 gives 1.5.
  EXPECT_EQ(0.0, CKrObjectAnnotationContext::GetScaleValue(document->GetKrDatabase(), CKrString(L"no scale")));
  EXPECT_DOUBLE_EQ(0.02, CKrObjectAnnotationContext::GetScaleValue(document->GetKrDatabase(), CKrString(L"1:50")));
  EXPECT_DOUBLE_EQ(1.5, CKrObjectAnnotationContext::GetScaleValue(document->GetKrDatabase(), CKrString(L"3:2")))
      << "a ratio that the list lacks";
  document->GetKrDatabase()->setCannoscale(L"7:3");
  std::vector<CKrString> names;
  CKrObjectAnnotationContext(document->GetKrDatabase()->getActiveViewportId())
      .GetScales(names, CKrObjectAnnotationContext::kAllScales);
  ASSERT_FALSE(names.empty());
  // Appended after the listed scales, hence back() and not a search.
  EXPECT_EQ(CKrString(L"7:3"), names.back()) << "the drawing's scale joins the list";
}

// --- Annotation scales on a sheet ---------------------------------------------

namespace
{
class SheetScales : public StatusBarWithHub
{
protected:
  // Activates Layout1 and checks both conditions the tests rely on: TILEMODE is off, and no
  // viewport's model space is active. These are EXPECTs because the function returns a value.
  CKrDocument* sheet()
  {
    CKrDocument* document = newDrawing();
    CKrDatabase* db = document->GetKrDatabase().get();
    EXPECT_TRUE(CKrLayoutControl::DoActivate(nullptr, db, L"Layout1", false));
    settle();
    EXPECT_FALSE(db->getTILEMODE());
    EXPECT_FALSE(CKrUtils::IsModelModeActive(db)) << "sheet space";
    return document;
  }
  // The scale is paper units per drawing unit, so 1:50 is passed as 0.02. The viewport is
  // completed, lock included, before it is appended to the paper space block, which must be open
  // for writing.
  OdDbObjectId viewport(CKrDocument* document, double scale, bool locked = false)
  {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(5.0, 5.0, 0.0));
    viewport->setWidth(4.0);
    viewport->setHeight(3.0);
    viewport->setCustomScale(scale);
    if (locked)
      viewport->setLocked();
    OdDbBlockTableRecordPtr paper =
        document->GetKrDatabase()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    return paper->appendOdDbEntity(viewport);
  }
  // Replaces the whole selection, so an empty array means nothing is selected.
  void select(CKrDocument* document, const OdDbObjectIdArray& ids)
  {
    CKrSelectionSetImpl* selection = ss_impl(document->GetKrMainSelectionSet());
    ASSERT_NE(nullptr, selection);
    selection->Clear();
    selection->SetIdArrayImpl(ids, false);
  }
  // The id has to name a viewport, as the result of the cast is used unchecked.
  double customScale(const OdDbObjectId& id)
  {
    return OdDbViewport::cast(id.openObject().get())->customScale();
  }
};
} // namespace

TEST_F(SheetScales, SelectedViewportsShowTheirScaleOrVaries)
{
  CKrDocument* document = sheet();
  // This is the value expected when no viewport is selected; every other row gets its text from
  // the viewports.
  document->GetKrDatabase()->setCannoscale(L"1:1");
  const OdDbObjectId fifty = viewport(document, 1.0 / 50.0);
  const OdDbObjectId ten = viewport(document, 0.1);
  const OdDbObjectId odd = viewport(document, 0.123456);
  // A value that matches a named scale shows the name, so 0.02 is 1:50. Different values give
  // *VARIES*, and an unnamed one is written with four decimals: 0.123456 becomes 0.1235.
  const struct
  {
    const char* name;
    OdDbObjectIdArray ids;
    const char* shown;
  } cases[] = {
      {"nothing selected", {}, "1:1"},
      {"one viewport", {fifty}, "1:50"},
      {"two of one scale", {fifty, fifty}, "1:50"},
      {"two scales", {fifty, ten}, "*VARIES*"},
      {"a scale of no name", {odd}, "0.1235"},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    select(document, row.ids);
    EXPECT_EQ(CKrString(QString::fromUtf8(row.shown)), bar()->getUpdatedScaleValue());
  }
  select(document, {fifty, ten});
  bar()->onUpdateScaleValue(bar()->getUpdatedScaleValue().toQString());
  EXPECT_EQ(QStringLiteral("(*VARIES*)"), scaleLabel(bar())->text());
}

TEST_F(SheetScales, TheListIsOfferedOnlyForUnlockedViewports)
{
  CKrDocument* document = sheet();
  const OdDbObjectId open = viewport(document, 0.5);
  const OdDbObjectId locked = viewport(document, 0.5, true);
  select(document, {});
  bar()->addAnnotationScaleListMenu();
  EXPECT_EQ(nullptr, bar()->GetScaleListAction()) << "sheet space without a selection";
  // One locked viewport in the selection is enough to withdraw the list, though the other could
  // take a scale.
  select(document, {open, locked});
  bar()->addAnnotationScaleListMenu();
  EXPECT_EQ(nullptr, bar()->GetScaleListAction());
  // The menu itself stays, without "Display reference scales", which is offered on the model tab.
  EXPECT_EQ((QStringList{"Scale list...", "Show all annotation representations for selected entity",
                         "Show annotation entities for current scale only",
                         "Automatically add scale to annotative entities"}),
            actionTexts(bar()->GetAnnotationMenu()));
  select(document, {open});
  bar()->addAnnotationScaleListMenu();
  CKrQtWidgetAnnotationScaleList* list = listOf(bar());
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(QStringLiteral("Scale to fit"), list->listWidget()->item(0)->text()) << "first on a sheet";
  // The open viewport's 0.5 is 1:2, so the current row comes from the viewport and not from the
  // drawing's scale.
  EXPECT_EQ(QStringLiteral("1:2"), list->listWidget()->currentItem()->text());
}

TEST_F(SheetScales, AChosenScaleGoesToTheSelectedViewportsAsOneUndoStep)
{
  CKrDocument* document = sheet();
  CKrDatabase* db = document->GetKrDatabase().get();
  db->setCannoscale(L"1:1");
  const OdDbObjectId first = viewport(document, 0.5);
  const OdDbObjectId second = viewport(document, 0.25);
  select(document, {first, second});
  bar()->addAnnotationScaleListMenu();
  CKrQtWidgetAnnotationScaleList* list = listOf(bar());
  ASSERT_NE(nullptr, list);
  // value(0) gives null for an empty result where indexing would fail, and the next line turns
  // that into a clear message.
  QListWidgetItem* tenth = list->listWidget()->findItems(QStringLiteral("1:10"), Qt::MatchExactly).value(0);
  ASSERT_NE(nullptr, tenth);
  s_sent.clear();
  list->slot_itemClicked(tenth);
  EXPECT_DOUBLE_EQ(0.1, customScale(first));
  EXPECT_DOUBLE_EQ(0.1, customScale(second));
  EXPECT_TRUE(sentTo(QStringLiteral("_ANNOTATIVEINTERNAL")).empty()) << "viewports took the scale";
  EXPECT_EQ(CKrString(L"1:10"), bar()->getUpdatedScaleValue());
  // A single undo must bring back both viewports, 0.5 and 0.25; one step for each viewport would
  // leave one of them at 0.1.
  db->undo();
  EXPECT_DOUBLE_EQ(0.5, customScale(first));
  EXPECT_DOUBLE_EQ(0.25, customScale(second));

  select(document, {first});
  bar()->addAnnotationScaleListMenu();
  // The menu was built anew for the new selection, so the list is fetched again and the earlier
  // pointer is not used any more.
  list = listOf(bar());
  list->slot_itemClicked(list->listWidget()->item(0));
  // Scale to fit is a standard scale type of the viewport and not a ratio, so it is checked by
  // type.
  EXPECT_EQ(OdDbViewport::kScaleToFit, OdDbViewport::cast(first.openObject().get())->standardScale());
  EXPECT_EQ(CKrString(L"1:1"), CKrString(db->cannoscale())) << "scale to fit leaves CANNOSCALE";
  EXPECT_TRUE(sentTo(QStringLiteral("_ANNOTATIVEINTERNAL")).empty());
}

TEST_F(StatusBarWithHub, OnTheModelTabAChosenScaleBecomesTheDrawingsScale)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  db->setCannoscale(L"1:1");
  // This test looks at the result in the drawing and not at the recorded chain, so the command has
  // to run.
  s_forwardChains = true;
  bar()->addAnnotationScaleListMenu();
  CKrQtWidgetAnnotationScaleList* list = listOf(bar());
  ASSERT_NE(nullptr, list);
  QListWidgetItem* twenty = list->listWidget()->findItems(QStringLiteral("1:20"), Qt::MatchExactly).value(0);
  ASSERT_NE(nullptr, twenty);
  list->slot_itemClicked(twenty);
  settle();
  EXPECT_EQ(CKrString(L"1:20"), CKrString(db->cannoscale()));
  EXPECT_EQ(QStringLiteral("(1:20)"), scaleLabel(bar())->toolTip());
  // The command must have closed its undo block, or later changes would be added to the same step.
  EXPECT_FALSE(db->isUndoBlockStarted());

  host()->setANNOAUTOSCALE(4);
  for (QAction* action : bar()->GetAnnotationMenu()->actions())
    if (action->data().toInt() == CKrQtWidgetAnnotationScaleList::AutoAddScale)
      bar()->OnAnnotationActionClicked(action);
  settle();
  // The same sign flip as in the table above, this time read from the variable after the command
  // has run.
  EXPECT_EQ(-4, host()->getANNOAUTOSCALE());
}
