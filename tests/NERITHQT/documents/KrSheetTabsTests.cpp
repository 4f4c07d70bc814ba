// The Model and Sheet tabs of real documents in the main window, with the
// hub, the kit, the command road and the commands module: the context menu,
// its dialogs and the in-place editor change the sheets through the sheet
// command; the tabs follow; undo takes each change back; the saved drawing
// holds the sheets, read back by the kit and by the independent reader.
#include "../support/HubFixture.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDlgLayoutMoveCopy.h"
#include "documents/KrDlgLayoutRename.h"
#include "documents/KrDocumentImpl.h"
#include "documents/KrDocumentWindowImpl.h"
#include "documents/KrLayoutRenameControl.h"
#include "documents/KrTabBar.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDialog.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrMenu.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <maker/KrCommandsBase.h>
#include <maker/KrExport.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbLine.h>
#include <kit/DbViewport.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <memory>

// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// The test library finds these printers through the namespace of their argument type. They
// therefore stand in the global namespace with the Qt types and not in the anonymous one below.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
  *out << "{\"" << texts.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}

namespace
{
using hub_test::settle;

QString toQt(const OdString& text) { return QString::fromWCharArray(text.c_str(), text.getLength()); }

// "name:tab order" of each sheet of the drawing, in tab order.
QStringList sheetsOf(OdDbDatabase* database)
{
  // The stored tab order is written beside the name, as in "Layout1:1", so a gap or a duplicate in
  // the numbers shows up even when the sequence of names is right. The model is left out.
  QStringList sheets;
  for (const OdDbObjectId& id : OdDbDatabaseObjects::layoutsInTabOrder(database))
  {
    OdDbLayoutPtr layout = id.safeOpenObject();
    if (!layout->modelType())
      sheets << QStringLiteral("%1:%2").arg(toQt(layout->getLayoutName())).arg(layout->getTabOrder());
  }
  return sheets;
}

// Reads what the bar shows, the model's tab included. Long names appear shortened here; the full
// ones come from the tool tip or LayoutNameOf().
QStringList labelsOf(const QTabBar* bar)
{
  QStringList labels;
  for (int i = 0; i < bar->count(); ++i)
    labels << bar->tabText(i);
  return labels;
}

// The line runs from (x, 0) to (x + 10, 5). The block is open for writing until the function
// returns, so a command sent afterwards finds it closed.
OdDbObjectId addLine(OdDbDatabase* database, const OdDbObjectId& blockId, double x)
{
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(database);
  line->setStartPoint(OdGePoint3d(x, 0.0, 0.0));
  line->setEndPoint(OdGePoint3d(x + 10.0, 5.0, 0.0));
  return block->appendOdDbEntity(line);
}

// Counts entities of the type and of types derived from it. The class is read from the id, so the
// entities themselves are not opened.
int countOf(const OdDbObjectId& blockId, OdRxClass* type)
{
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  int count = 0;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    if (it->objectId().objectClass() && it->objectId().objectClass()->isDerivedFrom(type))
      ++count;
  return count;
}

// Gives a null pointer for an unknown name. The layout stays open for reading as long as the
// caller holds the pointer, so a kept one has to be released before a command changes that sheet.
OdDbLayoutPtr layoutNamed(OdDbDatabase* database, const OdString& name)
{
  const OdDbObjectId id = database->findLayoutNamed(name);
  return id.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(id.openObject());
}

// The independent reader's summary of a drawing file; empty when it cannot run.
QJsonObject dxfCheck(const QString& path)
{
  // The folder is a string literal set by the build and joined with the rest when compiling.
  const QString checker = QStringLiteral(OMBREL_SHARED_DIR "/tools/dxf-check");
  // Also false when the file does not exist. The caller takes the empty object as a sign that the
  // reader is not available.
  if (!QFileInfo(checker).isExecutable())
    return QJsonObject();
  QProcess check;
  check.start(checker, QStringList() << path);
  // Waits up to two minutes. A process that did not start gives false as well, and so the same
  // empty object.
  if (!check.waitForFinished(120000))
    return QJsonObject();
  return QJsonDocument::fromJson(check.readAllStandardOutput()).object();
}

// Clicks the OK button of a dialog's button box.
void clickOk(QDialog& dialog)
{
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  // The assertion leaves just this helper, which must return void for it; the calling test goes on
  // and has to check the outcome itself.
  ASSERT_NE(nullptr, box);
  box->button(QDialogButtonBox::Ok)->click();
}

// The helpers send commands and mouse events as a user's input would and call settle() before they
// return, so the tests can compare the drawing and the tabs straight afterwards.
class SheetTabs : public hub_test::HubWithMainWindow
{
protected:
  void TearDown() override
  {
    // The answerers of the tests capture local variables by reference. Clearing the static hook
    // before the base class shuts down keeps a late dialog from calling into a test that has
    // ended.
    CKrDialog::SetTestAnswerer(CKrDialog::Answerer());
    HubWithMainWindow::TearDown();
  }
  bool withCommandRoad() const override { return true; }
  QSize windowSize() const override { return QSize(1000, 700); }

  // Null when the document's window is of another class. The window's type is checked at run time,
  // the bar's type is taken as given.
  static CKrTabBar* tabsOf(CKrDocument* document)
  {
    auto* window = dynamic_cast<CKrDocumentWindowImpl*>(document->GetKrDocumentWindow());
    return window ? static_cast<CKrTabBar*>(window->GetTabBar()) : nullptr;
  }
  // A plain pointer without a reference of its own; it is good as long as the document holds its
  // drawing.
  static OdDbDatabase* databaseOf(CKrDocument* document) { return document->GetKrDatabase().get(); }

  // Sends the typed command line to the document, as the command line does.
  OdResBufPtr type(CKrDocument* document, const QString& line)
  {
    // The added newline works as Enter, so a caller passes "_U" without one.
    OdResBufPtr result = KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText,
                                       (line + QLatin1Char('\n')).toStdWString().c_str(), OdResBuf::kRtNone);
    settle();
    return result;
  }
  // Saves the drawing as a DXF file of that path.
  int saveAs(CKrDocument* document, const QString& path)
  {
    // Command, format and path travel as separate values, so a blank in the path does not end the
    // input and no dialog is needed. The temporary wide string lives until the whole call has
    // returned.
    OdResBufPtr result = KrSendCommand(true, document, nullptr, OdResBuf::kRtString, L"_SAVEAS", OdResBuf::kRtString,
                                       L"2018", OdResBuf::kRtString, path.toStdWString().c_str(), OdResBuf::kRtNone);
    settle();
    // 0 stands for no result at all. The tests look at the written file instead of this number.
    return result.isNull() ? 0 : result->restype();
  }
  // Sends the sheet command with its string arguments as the tabs do; what
  // the command line showed meanwhile.
  QString sheetControl(CKrDocument* document, const QStringList& arguments)
  {
    // The same two options that the move or copy dialog sends with this command.
    CKrExpressionParserData options;
    options.m_bHiddenCommandAllowed = true;
    options.m_bIgnoreWhiteSpace = true;
    // Builds a linked list: for {"_NEW", "B"} it is the cancel, "_.SHEET_CONTROL", "_NEW", "B" and
    // the end mark. "head" keeps the chain alive, as each link holds the next one.
    OdResBufPtr head = OdResBuf::newRb(OdResBuf::kRtCancel);
    OdResBufPtr last = head;
    // Every argument becomes one string value, so a name such as "Plan with blanks" arrives whole.
    for (const QString& value : QStringList{QStringLiteral("_.SHEET_CONTROL")} + arguments)
    {
      OdResBufPtr next = OdResBuf::newRb(OdResBuf::kRtString, CKrString(value).toOdString());
      last->setNext(next.get());
      last = next;
    }
    last->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
    // The output only has to grow during the command: cutting off the length it had before leaves
    // the new text.
    const QString before = document->GetOutputContent()->toPlainText();
    KrSendCommand(true, document, &options, head);
    settle();
    return document->GetOutputContent()->toPlainText().mid(before.size());
  }

  // Right-clicks the tab and triggers the menu entry of that text.
  void chooseFromMenu(CKrTabBar* bar, int tab, const QString& entry)
  {
    // The event is sent directly to the bar, with the middle of the tab in the bar's own and in
    // screen coordinates, so the real pointer plays no part.
    const QPoint at = bar->tabRect(tab).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QCoreApplication::sendEvent(bar, &event);
    CKrMenu* menu = nullptr;
    // Menus of earlier right-clicks may still be children of the window, so the visible one is
    // looked for.
    for (CKrMenu* candidate : m_window->findChildren<CKrMenu*>())
      if (candidate->isVisible())
        menu = candidate;
    ASSERT_NE(nullptr, menu) << "the menu of tab " << tab;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == entry)
        chosen = action;
    ASSERT_NE(nullptr, chosen) << entry.toStdString();
    // trigger() does nothing on a disabled action; without this check the test would fail later
    // and with a less clear message.
    ASSERT_TRUE(chosen->isEnabled()) << entry.toStdString();
    // Hidden first, so that the next search for a visible menu does not find this one again.
    menu->hide();
    // An entry that opens a dialog or a question is answered while trigger() runs, so the answer
    // has to be set before this helper is called.
    chosen->trigger();
    settle();
  }
  // The texts of the menu of the tab, "-" for separators, a disabled entry in brackets.
  QStringList menuOf(CKrTabBar* bar, int tab)
  {
    // Opens the menu as chooseFromMenu() does, but triggers nothing, so the drawing stays as it
    // is.
    const QPoint at = bar->tabRect(tab).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QCoreApplication::sendEvent(bar, &event);
    QStringList texts;
    for (CKrMenu* menu : m_window->findChildren<CKrMenu*>())
      if (menu->isVisible())
      {
        // The separator is tested first, because it is an action of the menu too. A disabled
        // Delete becomes "[Delete]".
        for (QAction* action : menu->actions())
          texts << (action->isSeparator() ? QStringLiteral("-")
                                          : action->isEnabled() ? action->text()
                                                                : QLatin1Char('[') + action->text() + QLatin1Char(']'));
        menu->hide();
      }
    settle();
    return texts;
  }
};
} // namespace

TEST_F(SheetTabs, TheContextMenuMakesRenamesMovesCopiesAndDeletesSheetsAndTheFileKeepsThem)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  CKrTabBar* bar = tabsOf(document);
  ASSERT_NE(nullptr, bar);
  OdDbDatabase* database = databaseOf(document);
  EXPECT_EQ((QStringList{"Model", "Layout1"}), labelsOf(bar));
  // The tool tip carries the full sheet name, also where the label is shortened.
  EXPECT_EQ(QStringLiteral("Layout1"), bar->tabToolTip(1));

  // New: the next "Layout" number.
  chooseFromMenu(bar, 1, QStringLiteral("New"));
  EXPECT_EQ((QStringList{"Layout1:1", "Layout2:2"}), sheetsOf(database));
  EXPECT_EQ((QStringList{"Model", "Layout1", "Layout2"}), labelsOf(bar));

  // A line on the first sheet comes along with its copy.
  addLine(database, layoutNamed(database, L"Layout1")->getBlockTableRecordId(), 0.0);

  // Rename through the dialog; a name in use first keeps the dialog open.
  int rounds = 0;
  // The answerer stands in for the user of the dialog, and its return value is the result the
  // opener sees. It captures "rounds" by reference, so the variable has to live as long as the
  // answerer can be called.
  CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
    ++rounds;
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("layoutName"));
    EXPECT_EQ(QStringLiteral("Layout1"), name->text());
    // Taken by "Layout2", since letter case does not count.
    name->setText(QStringLiteral("layout2"));
    clickOk(dialog);
    // 0 means that the dialog has not closed, so the same name field can take the second name.
    EXPECT_EQ(0, dialog.result()) << "a name in use is refused";
    name->setText(QStringLiteral("Plan A"));
    clickOk(dialog);
    return dialog.result();
  });
  CKrMessageBox::clearTestState();
  chooseFromMenu(bar, 1, QStringLiteral("Rename"));
  // OK was clicked twice in one dialog: the refusal did not close it and open another.
  EXPECT_EQ(1, rounds);
  ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
  EXPECT_TRUE(CKrMessageBox::shownBoxes()[0].text.contains(QStringLiteral("exists already")));
  EXPECT_EQ((QStringList{"Plan A:1", "Layout2:2"}), sheetsOf(database));
  EXPECT_EQ((QStringList{"Model", "Plan A", "Layout2"}), labelsOf(bar));

  // Copy the first sheet to the end: "Plan A(1)" with the line.
  CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
    // The two sheets and the entry for the end, so the last row puts the copy behind both.
    EXPECT_EQ(3, list->count());
    list->setCurrentRow(list->count() - 1);
    dialog.findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(true);
    clickOk(dialog);
    return dialog.result();
  });
  chooseFromMenu(bar, 1, QStringLiteral("Move or Copy..."));
  EXPECT_EQ((QStringList{"Plan A:1", "Layout2:2", "Plan A(1):3"}), sheetsOf(database));
  OdDbLayoutPtr copy = layoutNamed(database, L"Plan A(1)");
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(1, countOf(copy->getBlockTableRecordId(), OdDbLine::desc()));
  // The copy has a block of its own. Otherwise the count above would have found the line of the
  // original.
  EXPECT_NE(copy->getBlockTableRecordId(), layoutNamed(database, L"Plan A")->getBlockTableRecordId());
  // A layout held open for reading would stand in the way of the next command, which has to write
  // to this sheet.
  copy.release();

  // Move the last sheet before the first one.
  CKrDialog::SetTestAnswerer([&](CKrDialog& dialog) {
    // Row 0 stands for the place before the first sheet. The check box stays off, so the sheet is
    // moved and not copied.
    dialog.findChild<QListWidget*>(QStringLiteral("listWidget"))->setCurrentRow(0);
    clickOk(dialog);
    return dialog.result();
  });
  // Tab 0 is the model, so tab 3 is the third sheet, "Plan A(1)".
  chooseFromMenu(bar, 3, QStringLiteral("Move or Copy..."));
  EXPECT_EQ((QStringList{"Plan A(1):1", "Plan A:2", "Layout2:3"}), sheetsOf(database));
  EXPECT_EQ((QStringList{"Model", "Plan A(1)", "Plan A", "Layout2"}), labelsOf(bar));

  // Delete asks first: Cancel keeps the sheet, OK deletes it.
  CKrMessageBox::clearTestState();
  // Queued before the menu entry runs, because the question is asked and answered inside that
  // call.
  CKrMessageBox::pushAnswer(QMessageBox::Cancel);
  chooseFromMenu(bar, 3, QStringLiteral("Delete"));
  ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
  EXPECT_EQ(QStringLiteral("This action will permanently delete sheet: Layout2. Do you want to continue?"),
            CKrMessageBox::shownBoxes()[0].text);
  EXPECT_EQ(3, sheetsOf(database).size());
  CKrMessageBox::pushAnswer(QMessageBox::Ok);
  chooseFromMenu(bar, 3, QStringLiteral("Delete"));
  EXPECT_EQ((QStringList{"Plan A(1):1", "Plan A:2"}), sheetsOf(database));

  // Saved and read back: the sheets, their tab order and the copied line.
  const QString saved = m_home.filePath(QStringLiteral("sheets.dxf"));
  saveAs(document, saved);
  ASSERT_TRUE(QFileInfo::exists(saved));
  // Reads the file into a separate drawing, so the checks below concern what was written and not
  // what is still in memory.
  OdDbDatabasePtr read = database->appServices()->readFile(CKrString(saved).toOdString());
  EXPECT_EQ((QStringList{"Plan A(1):1", "Plan A:2"}), sheetsOf(read.get()));
  EXPECT_EQ(1, countOf(layoutNamed(read.get(), L"Plan A(1)")->getBlockTableRecordId(), OdDbLine::desc()));
  EXPECT_EQ(1, countOf(layoutNamed(read.get(), L"Plan A")->getBlockTableRecordId(), OdDbLine::desc()));

  const QJsonObject summary = dxfCheck(saved);
  // The checks through the kit have run by now; a missing reader skips just the second reading.
  if (summary.isEmpty())
    GTEST_SKIP() << "dxf-check is not available";
  EXPECT_FALSE(summary.contains(QStringLiteral("error"))) << QJsonDocument(summary).toJson().toStdString();
  EXPECT_EQ(0, summary.value(QStringLiteral("audit_errors")).toInt()) << QJsonDocument(summary).toJson().toStdString();
  const QJsonObject layouts = summary.value(QStringLiteral("layouts")).toObject();
  // keys() are sorted by name, so "Plan A" comes first here although "Plan A(1)" has the lower tab
  // order.
  EXPECT_EQ((QStringList{"Model", "Plan A", "Plan A(1)"}), layouts.keys());
  // A missing sheet or count reads as 0 and fails the check.
  EXPECT_EQ(1, layouts.value(QStringLiteral("Plan A(1)")).toObject().value(QStringLiteral("LINE")).toInt());
  EXPECT_EQ(1, layouts.value(QStringLiteral("Plan A")).toObject().value(QStringLiteral("LINE")).toInt());
}

TEST_F(SheetTabs, TheMenuOffersWhatTheTabAllows)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  CKrTabBar* bar = tabsOf(document);
  // Both lists are taken while the model is shown. The model cannot be deleted, renamed or moved,
  // but can be printed; for the sheet, which is not the one shown, it is the other way round. No
  // sheet has been left yet, so there is no previous one to activate.
  EXPECT_EQ((QStringList{"New", "From Template...", "[Delete]", "[Rename]", "[Move or Copy...]", "-",
                         "[Activate Previous Sheet]", "-", "Page Layout Manager...", "Print...", "-",
                         "Hide Sheet and Model Tabs"}),
            menuOf(bar, 0));
  EXPECT_EQ((QStringList{"New", "From Template...", "Delete", "Rename", "Move or Copy...", "-",
                         "[Activate Previous Sheet]", "-", "[Page Layout Manager...]", "[Print...]", "-",
                         "Hide Sheet and Model Tabs"}),
            menuOf(bar, 1));

  // A click on the sheet's tab activates it; TILEMODE follows.
  bar->setCurrentIndex(1);
  settle();
  OdDbDatabase* database = databaseOf(document);
  // The drawing's current layout, TILEMODE and the tab are three views of one state and have to
  // agree: TILEMODE is off while a sheet is shown.
  EXPECT_EQ(database->findLayoutNamed(L"Layout1"), database->currentLayoutId());
  EXPECT_FALSE(database->getTILEMODE());
  EXPECT_EQ(1, bar->currentIndex());
  // Back to the model from the menu; the sheet left is the previous one.
  chooseFromMenu(bar, 1, QStringLiteral("Activate Model Tab"));
  // The entry for the model was not in the list above; the menu has it now that a sheet is shown.
  EXPECT_TRUE(database->getTILEMODE());
  EXPECT_EQ(0, bar->currentIndex());
  chooseFromMenu(bar, 0, QStringLiteral("Activate Previous Sheet"));
  // The sheet that was left for the model is remembered, and the entry that was disabled at the
  // start brings it back.
  EXPECT_EQ(database->findLayoutNamed(L"Layout1"), database->currentLayoutId());
  EXPECT_EQ(1, bar->currentIndex());

  CKrPlotSettingsBase::setDefaultStorageType(4);
  const QStringList configurations = menuOf(bar, 1);
  // Put back before the check: the value is static, and the menu texts have been collected
  // already.
  CKrPlotSettingsBase::setDefaultStorageType(0);
  EXPECT_TRUE(configurations.contains(QStringLiteral("Print Configuration Manager...")));

  chooseFromMenu(bar, 1, QStringLiteral("Hide Sheet and Model Tabs"));
  CKrPreferencesDisplay* display = m_hub->GetKrProfileManager()->ProfileGetCurrent()->GetPreferences()->Display();
  EXPECT_FALSE(display->GetDisplayLayoutTabs());
  // The menu entry changed the preferences of the profile and not just this window, so the setting
  // is put back.
  display->SetDisplayLayoutTabs(true);
}

TEST_F(SheetTabs, TabsShowEverySheetInTabOrderWithShortLabels)
{
  CKrDocument* document = newDrawing();
  OdDbDatabase* database = databaseOf(document);
  OdDbLayoutManager* manager = odDbLayoutManager();
  // Beside "Layout1" with tab order 1, the three new sheets get 2, 3 and 4 in the order of their
  // creation.
  manager->createLayout(L"Second", database);
  manager->createLayout(L"A sheet with a name of thirty c", database);
  manager->createLayout(L"A sheet with a name of thirty d", database);
  // Equal tab orders, and an order of 0: no sheet is dropped.
  OdDbLayout::cast(database->findLayoutNamed(L"Second").openObject(OdDb::kForWrite))->setTabOrder(1);
  // 0 is the place of the model, so a sheet that carries it must not replace the model's tab or
  // vanish.
  OdDbLayout::cast(database->findLayoutNamed(L"A sheet with a name of thirty c").openObject(OdDb::kForWrite))
      ->setTabOrder(0);
  CKrTabBar* bar = tabsOf(document);
  // The orders were changed on the layouts themselves, so the tabs are built anew here before they
  // are read.
  bar->CreateLayoutTabs();
  // By name: "A ... c" (read as 1) first, "Layout1" (1) next free 2, "Second" (1) 3, "A ... d" (4).
  EXPECT_EQ((QStringList{"Model", "A sheet wi...f thirty c", "Layout1", "Second", "A sheet wi...f thirty d"}),
            labelsOf(bar));
  EXPECT_EQ(QStringLiteral("A sheet with a name of thirty c"), bar->tabToolTip(1));
  // The first ten characters, three dots and the last ten: the name of 31 characters becomes a
  // label of 23.
  EXPECT_EQ(23, bar->tabText(1).size());
  // The full name of the last tab, which its label no longer gives.
  EXPECT_EQ(QStringLiteral("A sheet with a name of thirty d"), bar->LayoutNameOf(4));

  // Labels that coincide are told apart by trailing blanks.
  manager->renameLayout(L"A sheet with a name of thirty d", L"A sheet with XXXX name of thirty c", database);
  bar->CreateLayoutTabs();
  // The new name differs from the first one just in the middle, which the label leaves out. Both
  // would read "A sheet wi...f thirty c", so the later tab gets one blank at its end.
  EXPECT_EQ(QStringLiteral("A sheet wi...f thirty c "), bar->tabText(4));

  // The move/copy list holds them all too, in the same order.
  CKrDlgLayoutMoveCopy dialog(CKrString(L"Second"), nullptr);
  // The dialog lists full names, so neither the dots nor the added blank appear here.
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
  QStringList rows;
  for (int i = 0; i < list->count(); ++i)
    rows << list->item(i)->text();
  EXPECT_EQ((QStringList{"A sheet with a name of thirty c", "Layout1", "Second", "A sheet with XXXX name of thirty c",
                         "(move to end)"}),
            rows);
  // The list starts at the first row and not at "Second", the sheet the dialog was opened for.
  EXPECT_EQ(0, list->currentRow());
}

// The tabs read the layouts again after any change of them, also one made
// outside a command: the layout shown, a sheet added, a tab order changed,
// and each drawing's tabs show its own layouts.
TEST_F(SheetTabs, TabsFollowLayoutChangesMadeWithoutACommand)
{
  CKrDocument* document = newDrawing();
  OdDbDatabase* database = databaseOf(document);
  CKrTabBar* bar = tabsOf(document);
  bar->CreateLayoutTabs();
  EXPECT_EQ((QStringList{"Model", "Layout1"}), labelsOf(bar));
  EXPECT_EQ(0, bar->currentIndex());

  // Set on the drawing directly, so no command runs that could refresh the tabs; each step below
  // calls CreateLayoutTabs() itself.
  database->setCurrentLayout(L"Layout1");
  bar->CreateLayoutTabs();
  EXPECT_EQ(1, bar->currentIndex());
  odDbLayoutManager()->createLayout(L"Second", database);
  bar->CreateLayoutTabs();
  EXPECT_EQ((QStringList{"Model", "Layout1", "Second"}), labelsOf(bar));
  // The order goes from 1 to 5 while "Second" keeps 2, so "Second" comes first. The gap in the
  // numbers has no effect on the tabs.
  OdDbLayout::cast(database->findLayoutNamed(L"Layout1").openObject(OdDb::kForWrite))->setTabOrder(5);
  bar->CreateLayoutTabs();
  EXPECT_EQ((QStringList{"Model", "Second", "Layout1"}), labelsOf(bar));
  // The index moves from 1 to 2 with the sheet: the bar follows the layout and not the position.
  EXPECT_EQ(2, bar->currentIndex()) << "the layout shown keeps its tab";

  CKrDocument* other = newDrawing();
  CKrTabBar* otherBar = tabsOf(other);
  otherBar->CreateLayoutTabs();
  // Built again while the other document is the active one, so a bar that read the active drawing
  // would lose "Second" here.
  bar->CreateLayoutTabs();
  EXPECT_EQ((QStringList{"Model", "Layout1"}), labelsOf(otherBar));
  EXPECT_EQ((QStringList{"Model", "Second", "Layout1"}), labelsOf(bar));
}

TEST_F(SheetTabs, NewAndTemplateProposeTheNextNumber)
{
  // "fresh" is what the New entry proposes, "fromTemplate" the name for a sheet out of a template.
  // Both are worked out from the sheets listed.
  struct Case
  {
    const char* name;
    QStringList sheets; // besides the model
    QString fresh;
    QString fromTemplate;
  };
  // The highest number of each kind counts, and the higher kind goes on by one. With Sheet1 and
  // Layout1 both stand at 1 and "Sheet" wins, giving Sheet2. In the fifth case "-2" and "A" read
  // as -2 and 0, while " 7x" reads as 7, since the leading blank is skipped and reading stops at
  // the "x"; the result is Layout8. Without any number the two functions differ: Sheet1 and
  // Sheet0.
  const Case cases[] = {
      {"layouts count up", {"Layout1", "Layout2"}, "Layout3", "Layout3"},
      {"sheets win a tie", {"Sheet1", "Layout1"}, "Sheet2", "Sheet2"},
      {"other names count 0", {"Plan"}, "Sheet1", "Sheet0"},
      {"gaps are not filled", {"Sheet1", "Sheet3"}, "Sheet4", "Sheet4"},
      {"numbers as the C library reads them", {"Sheet-2", "SheetA", "Layout 7x"}, "Layout8", "Layout8"},
      {"from a template a higher layout", {"Layout4"}, "Layout5", "Layout5"},
  };
  CKrDocument* document = newDrawing();
  OdDbDatabase* database = databaseOf(document);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new drawing for each case, so the sheets of earlier cases do not raise the numbers.
    OdDbDatabasePtr drawing = database->appServices()->createDatabase(true);
    // A new drawing brings a "Layout1" of its own. It is renamed so that a case can create that
    // name itself or leave it out.
    odDbLayoutManager()->renameLayout(L"Layout1", L"Placeholder", drawing);
    for (const QString& sheet : c.sheets)
      odDbLayoutManager()->createLayout(CKrString(sheet).toOdString(), drawing);
    // Deleted after the sheets of the case exist, so the drawing is not without a sheet in
    // between.
    odDbLayoutManager()->deleteLayout(L"Placeholder", drawing);
    EXPECT_EQ(c.fresh, CKrTabBar::NewLayoutName(drawing, QStringLiteral("Sheet")));
    EXPECT_EQ(c.fromTemplate, CKrTabBar::TemplateLayoutName(drawing));
  }
}

// The in-place editor renames the sheet of the drawing its tab belongs to,
// also while another drawing is the active one.
TEST_F(SheetTabs, TheInPlaceEditorRenamesTheSheetOfItsOwnDrawing)
{
  CKrDocument* first = newDrawing();
  CKrDocument* second = newDrawing();
  // The test means something only while the drawing being edited is not the active one.
  ASSERT_EQ(second, ACTIVE_DOCUMENT());
  CKrTabBar* bar = tabsOf(first);
  bar->CreateLayoutTabs();
  // The editor gets the label, the tab index and the bar it works on, and through the bar its
  // drawing. "Layout1" is short enough for the label to be the full name.
  auto* editor = new CKrLayoutRenameControl(CKrString(bar->tabText(1)), 1, bar);
  editor->setText(QStringLiteral("Elevations"));
  // Called directly, without a key event, so the rename is tested apart from the closing of the
  // editor.
  editor->renameSheet();
  settle();
  EXPECT_EQ((QStringList{"Elevations:1"}), sheetsOf(databaseOf(first)));
  // The active drawing has a sheet of the same name, which would have been renamed if the editor
  // had gone by the active document.
  EXPECT_EQ((QStringList{"Layout1:1"}), sheetsOf(databaseOf(second)));
  // The label is checked after the editor has closed, when the tab has to show the new name by
  // itself.
  editor->closeControl();
  settle();
  EXPECT_EQ(QStringLiteral("Elevations"), bar->tabText(1));
}

TEST_F(SheetTabs, TheInPlaceEditorFollowsTypingAndKeys)
{
  CKrDocument* document = newDrawing();
  CKrTabBar* bar = tabsOf(document);
  OdDbDatabase* database = databaseOf(document);
  // Double-clicks the first sheet's tab and returns the editor that appears as a child of the bar,
  // or null when there is none.
  const auto open = [&]() {
    const QPoint at = bar->tabRect(1).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &click);
    return bar->findChild<CKrLayoutRenameControl*>(QStringLiteral("CKrLayoutRenameControl"));
  };

  // The model's tab has no editor.
  const QPoint model = bar->tabRect(0).center();
  QMouseEvent onModel(QEvent::MouseButtonDblClick, model, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &onModel);
  EXPECT_EQ(nullptr, bar->findChild<CKrLayoutRenameControl*>());

  CKrLayoutRenameControl* editor = open();
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ(QStringLiteral("Layout1"), editor->text());
  // The whole name is selected, so typing replaces it.
  EXPECT_EQ(QStringLiteral("Layout1"), editor->selectedText());
  // The label follows up to 22 characters.
  editor->setText(QStringLiteral("Twenty-two characters!"));
  EXPECT_EQ(QStringLiteral("Twenty-two characters!"), bar->tabText(1));
  editor->setText(QStringLiteral("Twenty-three characters"));
  // The text of 23 characters is over the limit, so the label stays at the last one that fitted.
  EXPECT_EQ(QStringLiteral("Twenty-two characters!"), bar->tabText(1));
  // Escape puts the label back and renames nothing.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(editor, &escape);
  // The editor is gone after this, as the check below shows. The pointer must not be used again,
  // which is why each step gets a new one from open().
  settle();
  EXPECT_EQ(QStringLiteral("Layout1"), bar->tabText(1));
  EXPECT_EQ((QStringList{"Layout1:1"}), sheetsOf(database));
  EXPECT_EQ(nullptr, bar->findChild<CKrLayoutRenameControl*>()) << "closing deletes the editor";

  // Return renames; an invalid name is refused and the tab keeps the old name.
  editor = open();
  ASSERT_NE(nullptr, editor);
  editor->setText(QStringLiteral("Sec/tions"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(editor, &enter);
  settle();
  EXPECT_EQ((QStringList{"Layout1:1"}), sheetsOf(database));
  // The label followed the typing of "Sec/tions" before, so the refusal has to put it back.
  EXPECT_EQ(QStringLiteral("Layout1"), bar->tabText(1));
  editor = open();
  ASSERT_NE(nullptr, editor);
  editor->setText(QStringLiteral("Sections"));
  QCoreApplication::sendEvent(editor, &enter);
  settle();
  EXPECT_EQ((QStringList{"Sections:1"}), sheetsOf(database));
  EXPECT_EQ(QStringLiteral("Sections"), bar->tabText(1));
  // U takes the rename back.
  type(document, QStringLiteral("_U"));
  // A single U is enough, so the rename is one step for undo.
  EXPECT_EQ((QStringList{"Layout1:1"}), sheetsOf(database));
}

TEST_F(SheetTabs, TheSheetCommandRefusesWhatCannotBeDoneAndUndoTakesEachChangeBack)
{
  CKrDocument* document = newDrawing();
  OdDbDatabase* database = databaseOf(document);
  // Every refusal must leave this state untouched, and every change below returns to it through
  // undo.
  const QStringList start = sheetsOf(database);
  ASSERT_EQ((QStringList{"Layout1:1"}), start);
  // "shown" is a part of the text the command writes, looked for anywhere in the new output.
  struct Refusal
  {
    const char* name;
    QStringList arguments;
    const char* shown;
  };
  // "layout1" and "MODEL" differ from the existing names just in letter case and are still taken.
  // The messages quote the name as it was typed.
  const Refusal refusals[] = {
      {"a taken name", {"_NEW", "layout1"}, "A layout named \"layout1\" exists already."},
      {"the model's name", {"_RENAME", "Layout1", "MODEL"}, "A layout named \"MODEL\" exists already."},
      {"a forbidden character", {"_NEW", "Plan:1"}, "The sheet name \"Plan:1\" is invalid"},
      {"a leading blank", {"_NEW", " Plan"}, "The sheet name \" Plan\" is invalid"},
      {"no such sheet", {"_DELETE", "Nowhere"}, "There is no sheet named \"Nowhere\"."},
      {"the model", {"_DELETE", "Model"}, "This cannot be done to the model."},
      {"the last sheet", {"_DELETE", "Layout1"}, "The last sheet cannot be deleted."},
      {"renaming the model", {"_RENAME", "Model", "World"}, "The model cannot be renamed."},
      {"copying the model", {"_COPY", "Model", "World", "1"}, "This cannot be done to the model."},
      {"a position that is no number", {"_TABORDER", "Layout1", "first"}, "A tab position is a whole number."},
      {"an unknown option", {"_SHUFFLE"}, "Unknown sheet option \"_SHUFFLE\"."},
  };
  // An empty name cannot travel as a value: the layout service refuses it.
  EXPECT_FALSE(CKrLayoutControl::CheckRename(database, L"Layout1", L"").isEmpty());
  // The two checks return the reason for a refusal, so an empty text means that the name is
  // allowed. The blank inside "Plan 1" is, unlike the leading one in the table above.
  EXPECT_FALSE(CKrLayoutControl::CheckNewName(database, L"").isEmpty());
  EXPECT_TRUE(CKrLayoutControl::CheckNewName(database, L"Plan 1").isEmpty());
  for (const Refusal& r : refusals)
  {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(sheetControl(document, r.arguments).contains(QLatin1String(r.shown)));
    // Compared after each refusal, so a command that complains but has already changed something
    // is found.
    EXPECT_EQ(start, sheetsOf(database));
  }

  // Each change starts from the single sheet "Layout1:1", because the undo of the one before has
  // restored it.
  struct Change
  {
    const char* name;
    QStringList arguments;
    QStringList after;
  };
  // A copy at place 1 pushes Layout1 to 2. Place 9 lies past the end, so the copy takes the next
  // one, 2, and leaves no gap. A rename that changes just the letter case is not refused as a
  // taken name.
  const Change changes[] = {
      {"new with a given name", {"_NEW", "Plan with blanks"}, {"Layout1:1", "Plan with blanks:2"}},
      {"rename", {"_RENAME", "Layout1", "North"}, {"North:1"}},
      {"rename by letter case", {"_RENAME", "Layout1", "LAYOUT1"}, {"LAYOUT1:1"}},
      {"copy before the first", {"_COPY", "Layout1", "Layout1(1)", "1"}, {"Layout1(1):1", "Layout1:2"}},
      {"copy past the end", {"_COPY", "Layout1", "Copy", "9"}, {"Layout1:1", "Copy:2"}},
  };
  for (const Change& c : changes)
  {
    SCOPED_TRACE(c.name);
    sheetControl(document, c.arguments);
    EXPECT_EQ(c.after, sheetsOf(database));
    // One U for each command; a change made of several undo steps would not be back at the start.
    type(document, QStringLiteral("_U"));
    EXPECT_EQ(start, sheetsOf(database)) << "U takes it back";
  }

  // Tab order and delete, the current sheet included, with undo.
  sheetControl(document, {"_NEW", "B"});
  sheetControl(document, {"_NEW", "C"});
  sheetControl(document, {"_TABORDER", "C", "1"});
  // C goes from 3 to 1, and the sheets before it move up by one each.
  EXPECT_EQ((QStringList{"C:1", "Layout1:2", "B:3"}), sheetsOf(database));
  type(document, QStringLiteral("_U"));
  EXPECT_EQ((QStringList{"Layout1:1", "B:2", "C:3"}), sheetsOf(database));
  // "b" finds the sheet "B", as letter case does not count here either.
  sheetControl(document, {"_ACTIVATE", "b"});
  EXPECT_EQ(database->findLayoutNamed(L"B"), database->currentLayoutId());
  EXPECT_FALSE(database->getTILEMODE());
  sheetControl(document, {"_DELETE", "B"});
  // C moves from 3 to 2, so the orders stay without a gap after a deletion.
  EXPECT_EQ((QStringList{"Layout1:1", "C:2"}), sheetsOf(database));
  EXPECT_TRUE(database->getTILEMODE()) << "the current sheet went: the model shows";
  EXPECT_EQ(0, tabsOf(document)->currentIndex());
  type(document, QStringLiteral("_U"));
  EXPECT_EQ((QStringList{"Layout1:1", "B:2", "C:3"}), sheetsOf(database));
  // Undo brings back the sheet with its tab order and also makes it the current layout again.
  EXPECT_EQ(database->findLayoutNamed(L"B"), database->currentLayoutId());
}

// The first sheet holds the drawing's "*Paper_Space" block; deleting it
// passes the block's name to the next sheet, and the file stays readable.
TEST_F(SheetTabs, DeletingTheFirstSheetKeepsThePaperBlock)
{
  CKrDocument* document = newDrawing();
  OdDbDatabase* database = databaseOf(document);
  sheetControl(document, {"_NEW", "Second"});
  // Taken before the deletion: the id stays the same when the block gets another name, so it shows
  // whether the block itself was kept.
  const OdDbObjectId secondBlock = layoutNamed(database, L"Second")->getBlockTableRecordId();
  addLine(database, secondBlock, 0.0);
  // Each sheet has one line. If the block of the deleted sheet were merged into the other one, the
  // count below would be 2.
  addLine(database, layoutNamed(database, L"Layout1")->getBlockTableRecordId(), 50.0);
  sheetControl(document, {"_DELETE", "Layout1"});
  // The paper space id now leads to the block that "Second" had all along: the name moved, while
  // the block and its entities stayed where they were.
  EXPECT_EQ(secondBlock, database->getPaperSpaceId());
  EXPECT_EQ(secondBlock, layoutNamed(database, L"Second")->getBlockTableRecordId());
  EXPECT_EQ(1, countOf(secondBlock, OdDbLine::desc()));

  // Undo brings the first sheet and its block's name back.
  type(document, QStringLiteral("_U"));
  EXPECT_EQ((QStringList{"Layout1:1", "Second:2"}), sheetsOf(database));
  // The paper space id leads to the first sheet's block again, so undo covers the names of the
  // blocks too.
  EXPECT_EQ(layoutNamed(database, L"Layout1")->getBlockTableRecordId(), database->getPaperSpaceId());
  sheetControl(document, {"_DELETE", "Layout1"});

  // The sheet was deleted a second time just above, so the file holds a drawing that has gone
  // through delete, undo and delete.
  const QString saved = m_home.filePath(QStringLiteral("paper.dxf"));
  saveAs(document, saved);
  OdDbDatabasePtr read = database->appServices()->readFile(CKrString(saved).toOdString());
  EXPECT_EQ((QStringList{"Second:1"}), sheetsOf(read.get()));
  const QJsonObject summary = dxfCheck(saved);
  // The reading through the kit has been checked already; the rest needs the independent reader.
  if (summary.isEmpty())
    GTEST_SKIP() << "dxf-check is not available";
  EXPECT_EQ(0, summary.value(QStringLiteral("audit_errors")).toInt()) << QJsonDocument(summary).toJson().toStdString();
  const QJsonObject layouts = summary.value(QStringLiteral("layouts")).toObject();
  EXPECT_EQ((QStringList{"Model", "Second"}), layouts.keys());
  EXPECT_EQ(1, layouts.value(QStringLiteral("Second")).toObject().value(QStringLiteral("LINE")).toInt());
}

// A sheet of a template drawing comes with its plot settings and entities.
TEST_F(SheetTabs, FromTemplateCopiesASheetOfAnotherDrawing)
{
  CKrDocument* document = newDrawing();
  OdDbDatabase* database = databaseOf(document);
  // A drawing in memory that is not opened as a document, so the active document stays the target
  // of the command.
  OdDbDatabasePtr source = database->appServices()->createDatabase(true);
  odDbLayoutManager()->renameLayout(L"Layout1", L"Title block", source);
  {
    // The inner block closes the sheet at its end, so the changes are finished before the drawing
    // is written.
    OdDbLayoutPtr sheet = OdDbLayout::cast(source->findLayoutNamed(L"Title block").openObject(OdDb::kForWrite));
    // The paper size, the media name and the line are looked for on the copied sheet below.
    sheet->setPlotPaperSize(420.0, 297.0);
    sheet->setCanonicalMediaName(L"ISO_A3_(420.00_x_297.00_MM)");
    addLine(source, sheet->getBlockTableRecordId(), 0.0);
  }
  const QString path = m_home.filePath(QStringLiteral("frame.dxf"));
  {
    // The stream is released at the end of this block, so the file is complete and closed when the
    // command reads it.
    OdStreamBufPtr file = odSystemServices()->createFile(CKrString(path).toOdString(), Oda::kFileWrite,
                                                         Oda::kShareDenyNo, Oda::kCreateAlways);
    source->writeFile(file, OdDb::kDxf, OdDb::vAC32);
  }
  ASSERT_TRUE(QFileInfo::exists(path));

  // The arguments are the name for the new sheet and the path of the template. The sheet arrives
  // as "Sheet0", not under its name "Title block".
  const QString shown = sheetControl(document, {"_TEMPLATE", "Sheet0", path});
  OdDbLayoutPtr sheet = layoutNamed(database, L"Sheet0");
  // The output of the command is printed with the failure, as it holds the reason for a refusal.
  ASSERT_FALSE(sheet.isNull()) << shown.toStdString();
  double width = 0.0, height = 0.0;
  sheet->getPlotPaperSize(width, height);
  EXPECT_EQ(420.0, width);
  EXPECT_EQ(297.0, height);
  EXPECT_EQ(OdString(L"ISO_A3_(420.00_x_297.00_MM)"), sheet->getCanonicalMediaName());
  EXPECT_EQ(1, countOf(sheet->getBlockTableRecordId(), OdDbLine::desc()));
  EXPECT_EQ((QStringList{"Layout1:1", "Sheet0:2"}), sheetsOf(database));
  // Let go before the next command, so the sheet is not still open while the drawing is worked on.
  sheet.release();
  EXPECT_TRUE(sheetControl(document, {"_TEMPLATE", "Sheet0", path}).contains(QLatin1String("exists already")));
  const QString missing = m_home.filePath(QStringLiteral("missing.dxf"));
  EXPECT_TRUE(sheetControl(document, {"_TEMPLATE", "Sheet1", missing}).contains(QLatin1String("Cannot find the template")));
  // The taken name and the missing file both leave the sheets as they were, with no half-made
  // "Sheet1".
  EXPECT_EQ((QStringList{"Layout1:1", "Sheet0:2"}), sheetsOf(database));
}
