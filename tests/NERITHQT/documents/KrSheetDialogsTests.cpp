// The sheet dialogs over a fake hub and a drawing of the kit: the rename
// dialog with the layout service and the action recorder, and what the
// move or copy dialog sends.
#include "documents/KrDlgLayoutMoveCopy.h"
#include "documents/KrDlgLayoutRename.h"

#include "DocumentWindowFakes.h"

#include <kernel/KrActionRecorder.h>
#include <kernel/KrMessageBox.h>

#include <maker/KrExport.h>

#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>
#include <vector>

namespace
{
// IsRecording() and IsDetailed() answer from plain fields, so that a test can play each state of
// the recorder without running a real recording.
class RecordingActions : public CKrActionRecorder
{
public:
  bool IsRecording() const override { return recording; }
  bool IsPlaying() const override { return false; }
  bool IsDetailed() const override { return detailed; }
  // Keeps the code with the text of each item, in the order received; other members of the data
  // are dropped.
  void OnCustomAction(int code, const std::vector<CKrCustomActionData>& data) override
  {
    QStringList texts;
    for (const CKrCustomActionData& item : data)
      texts << item.m_text.toQString();
    actions.emplace_back(code, texts);
  }
  bool recording = false;
  bool detailed = false;
  std::vector<std::pair<int, QStringList>> actions;
};

// Code that asks the active document for its recorder gets the recording one, whose fields the
// tests set directly.
class RecordingDocument : public FakeDocument
{
public:
  CKrActionRecorder* GetActionRecorder() override { return &recorder; }
  RecordingActions recorder;
};

// Each test gets a drawing with the model at tab order 0 and Sheet1 to Sheet3 at 1 to 3. The
// dialogs are given a sheet name and no document, so they reach the drawing through the hub's
// active document.
class SheetDialogs : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // kOdRxObjAttach takes over the reference the new object is born with. Adding another would
    // leave the count one too high and the drawing would never be freed.
    m_drawing = OdSmartPtr<FakeDatabase>(new FakeDatabase, kOdRxObjAttach);
    // The tables come before the layouts, since addLayout() asks the drawing for its model space
    // block.
    m_drawing->createDefaultSymbolTables();
    addLayout(L"Model", 0, true);
    for (int i = 1; i <= 3; ++i)
      addLayout(OdString().format(L"Sheet%d", i), i, false);
    m_document.setDatabase(m_drawing.get());
    // The dialogs find their document here; this has to be set before a test builds one.
    m_hub.documents.active = &m_document;
    CKrMessageBox::setTestMode(true);
  }
  void TearDown() override
  {
    CKrMessageBox::setTestMode(false);
    m_document.setDatabase(nullptr);
  }
  // Enters the layout straight into the dictionary, past the layout manager, so no rename or
  // creation is reported to its reactors. The sheets get no block; just the model is tied to one.
  void addLayout(const OdString& name, int tabOrder, bool model)
  {
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    layout->setLayoutName(name);
    layout->setTabOrder(tabOrder);
    layout->setModelType(model);
    if (model)
      layout->setBlockTableRecordId(m_drawing->getModelSpaceId());
    OdDbDictionaryPtr layouts = m_drawing->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    layouts->setAt(name, layout.get());
  }
  bool has(const OdString& name) const { return !m_drawing->findLayoutNamed(name).isNull(); }
  static void clickOk(QDialog& dialog)
  {
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
  }

  FakeHub m_hub;
  // Declared after m_hub because it takes its address: members are built in this order and
  // destroyed in reverse, so the hub outlives the scope.
  HubScope m_scope{&m_hub};
  OdSmartPtr<FakeDatabase> m_drawing;
  RecordingDocument m_document;
};
} // namespace

TEST_F(SheetDialogs, RenameAcceptsWhatTheLayoutServiceTakesAndRecordsIt)
{
  // "typed" goes into the name field of a dialog opened for Sheet1. "accepted" means that the
  // dialog closes, "renamed" that the drawing changed, "recorded" that the recorder got an action.
  struct Case
  {
    const char* name;
    const wchar_t* typed;
    bool detailed;
    bool accepted;
    bool renamed;
    bool recorded;
  };
  // The cases run in turn on one drawing. "sheet2" collides with Sheet2 because letter case does
  // not tell layout names apart.
  const Case cases[] = {
      {"the same name closes without a rename", L"Sheet1", true, true, false, false},
      {"a new name renames and is recorded", L"North", true, true, true, true},
      {"a plain recording keeps no details", L"North", false, true, true, false},
      {"a taken name keeps the dialog open", L"sheet2", true, false, false, false},
      {"an invalid name keeps the dialog open", L"No*rth", true, false, false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Takes back the rename of the case before: the second case leaves North behind, and the third
    // needs Sheet1 again.
    if (has(L"North"))
      odDbLayoutManager()->renameLayout(L"North", L"Sheet1", m_drawing.get());
    // A new recorder drops the actions of the case before, so the counts below start from zero.
    m_document.recorder = RecordingActions();
    m_document.recorder.recording = true;
    m_document.recorder.detailed = c.detailed;
    CKrMessageBox::clearTestState();
    CKrDlgLayoutRename dialog(CKrString(L"Sheet1"), nullptr);
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(QStringLiteral("Rename Sheet"), dialog.windowTitle());
    dialog.SetLayoutName(CKrString(L"Sheet1"));
    dialog.findChild<QLineEdit*>(QStringLiteral("layoutName"))->setText(QString::fromWCharArray(c.typed));
    clickOk(dialog);
    // A refused name leaves the dialog open, and the result of a dialog that has not closed is 0.
    EXPECT_EQ(c.accepted ? QDialog::Accepted : 0, dialog.result());
    // Both halves are needed. For the typed "Sheet1" the name exists but so does the old one; for
    // "sheet2" the name is found as another sheet while Sheet1 remains. Either way nothing was
    // renamed.
    EXPECT_EQ(c.renamed, has(c.typed) && !has(L"Sheet1"));
    EXPECT_EQ(c.accepted, CKrMessageBox::shownBoxes().empty()) << "a refusal says why";
    // Fatal, because the checks below index the first action.
    ASSERT_EQ(c.recorded ? 1u : 0u, m_document.recorder.actions.size());
    if (c.recorded)
    {
      EXPECT_EQ(13, m_document.recorder.actions[0].first);
      // The old name comes first, then the new one.
      EXPECT_EQ((QStringList{"Sheet1", "North"}), m_document.recorder.actions[0].second);
    }
    EXPECT_TRUE(CKrPlotSettingsBase_isCopyPlotSettingsEnabled()) << "the switch is back on";
  }
}

TEST_F(SheetDialogs, TheCopyChoiceShowsForANamedPrintConfiguration)
{
  // Builds a new dialog for each question, so that the answer belongs to the storage type and
  // configuration set just before.
  const auto shown = [](const wchar_t* sheet) {
    CKrDlgLayoutRename dialog(CKrString(sheet), nullptr);
    return dialog.IsCopyChoiceShown();
  };
  OdDbLayout::cast(m_drawing->findLayoutNamed(L"Sheet2").openObject(OdDb::kForWrite))->setPlotCfgName(L"Plotter");
  EXPECT_FALSE(shown(L"Sheet2")) << "page layouts have no choice";
  CKrPlotSettingsBase::setDefaultStorageType(4);
  // Same sheet and same configuration as in the check above; the storage type alone makes the
  // choice appear.
  EXPECT_TRUE(shown(L"Sheet2"));
  EXPECT_FALSE(shown(L"Sheet1")) << "without a configuration";
  CKrPlotSettingsBase::setDefaultStorageType(0);

  // Unchecked, the plot settings stay behind while the rename runs.
  CKrPlotSettingsBase::setDefaultStorageType(4);
  CKrDlgLayoutRename dialog(CKrString(L"Sheet2"), nullptr);
  // The storage type is static and is put back as soon as the dialog is built; the check box of
  // this dialog still decides about the rename below.
  CKrPlotSettingsBase::setDefaultStorageType(0);
  dialog.findChild<QCheckBox*>(QStringLiteral("cbCopyActivePrintCfg"))->setChecked(false);
  dialog.SetLayoutName(CKrString(L"East"));
  // Starts as true, so that a listener that is never called fails the check instead of passing it.
  bool copyDuringRename = true;
  // The switch is on again once the rename has ended, so its state in between can be seen only
  // from a callback that runs during the rename.
  struct Listener : OdDbLayoutManagerReactor
  {
    bool* seen;
    void layoutRenamed(const OdString&, const OdString&, const OdDbObjectId&) override
    {
      *seen = CKrPlotSettingsBase_isCopyPlotSettingsEnabled();
    }
  };
  // The object lives on the stack and is not deleted by reference counting.
  OdStaticRxObject<Listener> listener;
  listener.seen = &copyDuringRename;
  odDbLayoutManager()->addReactor(&listener);
  clickOk(dialog);
  // The manager holds the address of the local listener, so it has to be taken out before the test
  // returns.
  odDbLayoutManager()->removeReactor(&listener);
  EXPECT_TRUE(has(L"East"));
  EXPECT_FALSE(copyDuringRename);
  EXPECT_TRUE(CKrPlotSettingsBase_isCopyPlotSettingsEnabled());
}

TEST_F(SheetDialogs, MoveOrCopySendsThePlaceBeforeTheChosenSheet)
{
  // "row" counts the entries of the dialog's list: 0 to 2 are the sheets, 3 is the end. "sent"
  // holds the values that follow the cancel and the command name.
  struct Case
  {
    const char* name;
    const wchar_t* sheet;
    int row;
    bool copy;
    QStringList sent;
  };
  // The place counts from 1 and is the one the sheet has afterwards. Sheet3 before row 1 becomes
  // 2. Sheet1 before row 2 also becomes 2, not 3, because taking it out moves the later sheets
  // forward. At the end a move gives 3, as there are still three sheets, and a copy gives 4.
  const Case cases[] = {
      {"back before the second", L"Sheet3", 1, false, {"_TABORDER", "Sheet3", "2"}},
      {"forward before the third", L"Sheet1", 2, false, {"_TABORDER", "Sheet1", "2"}},
      {"before itself stays", L"Sheet1", 0, false, {"_TABORDER", "Sheet1", "1"}},
      {"a move to the end", L"Sheet1", 3, false, {"_TABORDER", "Sheet1", "3"}},
      {"a copy to the end", L"Sheet1", 3, true, {"_COPY", "Sheet1", "Sheet1(1)", "4"}},
      {"a copy before the second", L"Sheet3", 1, true, {"_COPY", "Sheet3", "Sheet3(1)", "2"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the commands of earlier cases are not counted.
    CommandRecorder commands;
    CKrDlgLayoutMoveCopy dialog(CKrString(c.sheet), nullptr);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
    // Three sheets and the entry for the end; fatal, as the rows read below depend on it.
    ASSERT_EQ(4, list->count());
    EXPECT_EQ(QStringLiteral("Sheet1"), list->item(0)->text()) << "the model is not listed";
    EXPECT_EQ(QStringLiteral("(move to end)"), list->item(3)->text());
    list->setCurrentRow(c.row);
    dialog.findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(c.copy);
    clickOk(dialog);
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    ASSERT_EQ(1u, commands.sent.size());
    const SentCommand& sent = commands.sent[0];
    EXPECT_TRUE(sent.plainParser);
    EXPECT_EQ(&m_document, sent.document);
    EXPECT_TRUE(sent.options.m_bHiddenCommandAllowed);
    EXPECT_TRUE(sent.options.m_bIgnoreWhiteSpace);
    EXPECT_FALSE(sent.options.m_bSuppressCommandOutput);
    EXPECT_EQ(QStringList({"<cancel>", "_.SHEET_CONTROL"}) + c.sent, sent.values);
  }
  // The copy takes the first free number.
  addLayout(L"Sheet1(1)", 4, false);
  CommandRecorder commands;
  CKrDlgLayoutMoveCopy dialog(CKrString(L"Sheet1"), nullptr);
  // The row is left as the dialog sets it, since just the name of the copy is checked.
  dialog.findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(true);
  // Called directly, without the OK button, so only the sending of the copy command is tested
  // here.
  dialog.CreateCopyLayout();
  ASSERT_EQ(1u, commands.sent.size());
  // The values are the cancel, the command, the option, the source sheet and the new name, so the
  // name has index 4. value() gives an empty text when the list is shorter.
  EXPECT_EQ(QStringLiteral("Sheet1(2)"), commands.sent[0].values.value(4));
}
