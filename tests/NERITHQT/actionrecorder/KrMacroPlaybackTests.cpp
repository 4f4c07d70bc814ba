// A recording made with the real hub, command road and properties palette:
// a circle's colour changed in the palette and a variable set at the command
// line are recorded, made into a macro and played back on the circle.
#include "../support/HubFixture.h"

#include "actionrecorder/KrActionRecorderImpl.h"
#include "actionrecorder/KrActionRecorderInstall.h"

#include "statusbar/KrStatusBarInstall.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>

#include <maker/KrPropertiesPalette.h>
#include <maker/KrPropertyControls.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>

#include <QLabel>

namespace
{
using hub_test::settle;

// Drives the recorder through the hub with input sent as typed text. The command road is switched
// on because the tests start, stop and play macros by command name. A test has to set m_document
// before it calls type, lastCircle or select, which all go through it; colorOf and osmode do not
// need it.
class MacroPlayback : public hub_test::HubWithMainWindow
{
protected:
  bool withCommandRoad() const override { return true; }
  void installParts() override { KrInstallActionRecorder(); }
  // The factory is a static of CKrDocumentImpl, so without this reset it would stay set for later
  // tests in the same process.
  void uninstallParts() override { CKrDocumentImpl::SetActionRecorderFactory(nullptr); }

  // The text goes in raw, so the caller supplies the spaces and line ends that finish each answer.
  // The call to settle() comes before the return so that callers can check the outcome on the next
  // line.
  void type(const wchar_t* text)
  {
    KrSendCommand(false, m_document, nullptr, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
    settle();
  }
  // Overwrites found at each circle, so the last one in the iterator's order wins. A null id means
  // that the model space shows no circle, which tests use as proof that nothing was drawn or that
  // the circle was erased.
  OdDbObjectId lastCircle() const
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::cast(m_document->GetKrDatabase()->getModelSpaceId().openObject());
    OdDbObjectId found;
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      if (OdDbCircle::cast(it->objectId().openObject()).get())
        found = it->objectId();
    return found;
  }
  // Fills the main selection set directly instead of typing a selection. The first test does this
  // while recording and still expects just its two records.
  void select(const OdDbObjectId& id)
  {
    OdDbObjectIdArray ids;
    ids.push_back(id);
    ss_impl(m_document->GetKrMainSelectionSet())->SetIdArrayImpl(ids, false);
  }
  int colorOf(const OdDbObjectId& id) const { return OdDbEntity::cast(id.openObject())->colorIndex(); }
  int osmode() const { return m_hub->GetHostAppServices()->getOSMODE(); }

  CKrDocument* m_document = nullptr;
};

TEST_F(MacroPlayback, PaletteColourAndVariableAreRecordedAndPlayedBack)
{
  m_document = newDrawing();
  ASSERT_TRUE(m_document);
  CKrActionRecorder* recorder = m_document->GetActionRecorder();
  ASSERT_TRUE(recorder);
  // Drawn before recording starts, so that the circle does not become a record of the macro.
  type(L"CIRCLE 5,5 2\n");
  const OdDbObjectId circle = lastCircle();
  ASSERT_FALSE(circle.isNull());
  const int before = colorOf(circle);
  // Starts from 0 so that the 5 read later can come only from the typed command.
  m_hub->GetHostAppServices()->setOSMODE(0);

  type(L"_RECORDMACRO\n");
  ASSERT_TRUE(recorder->IsRecording());
  select(circle);
  CKrPropertiesPalette palette;
  palette.show();
  palette.UpdateProperties();
  ASSERT_TRUE(palette.EditValue(QStringLiteral("Color"), QStringLiteral("Red"))) << palette.Message().toStdString();
  EXPECT_EQ(1, colorOf(circle));
  type(L"OSMODE 5\n");
  EXPECT_EQ(5, osmode());
  // The macro name follows on the same line as the answer to the stop command, and the hub's
  // manager then finds the macro under it.
  type(L"_STOPMACRO PaletteMacro\n");
  ASSERT_FALSE(recorder->IsRecording());
  CKrActionMacro* macro = m_hub->GetKrActionMacroManager()->GetAt(CKrString(L"PaletteMacro"));
  ASSERT_TRUE(macro);
  // The records stand in the order of the actions: the palette change at 0, the typed variable at
  // 1. Selecting the circle and the commands that start and stop recording add none.
  ASSERT_EQ(2u, macro->GetActionCount());
  EXPECT_TRUE(dynamic_cast<CKrPropertyChanged*>(macro->GetAt(0)));
  auto* variable = dynamic_cast<CKrUserCommand*>(macro->GetAt(1));
  ASSERT_TRUE(variable);
  EXPECT_EQ(OdString(L"OSMODE"), variable->GetGlobalName()->getString());

  // Both effects are taken back directly on the circle and the host services. Otherwise colour 1
  // and OSMODE 5 would still be there from the recording, and the checks below would pass without
  // any playback.
  OdDbEntity::cast(circle.openObject(OdDb::kForWrite))->setColorIndex(OdUInt16(before));
  m_hub->GetHostAppServices()->setOSMODE(0);
  // The colour record plays on what is selected, so the circle has to be selected again before the
  // macro runs.
  select(circle);
  type(L"PaletteMacro\n");
  EXPECT_EQ(1, colorOf(circle)) << "the colour played on the selected circle";
  EXPECT_EQ(5, osmode()) << "the variable played as typed";
  EXPECT_FALSE(recorder->IsPlaying());
  // The manager belongs to the hub, not to the drawing, so the macro is removed by name.
  m_hub->GetKrActionMacroManager()->DeleteActionMacro(L"PaletteMacro");
}

// A record that cannot be played asks whether to go on: No ends playback as
// a failure, Yes plays the rest; either way the playing state ends.
TEST_F(MacroPlayback, AnErrorAsksAndNoIsAFailure)
{
  m_document = newDrawing();
  ASSERT_TRUE(m_document);
  CKrActionRecordArray records;
  // A pick with no points and a null object id gives playback nothing to select. It goes first, so
  // the question comes up before the circle command has run.
  OdSmartPtr<CKrUserSelectionImpl> broken = CKrUserSelectionImpl::create(CKrUserSelection::kSSGet);
  broken->AddData(CKrUserSelection::kPick, OdArray<OdGePoint3d>(), OdDbObjectId());
  records.push_back(CKrActionRecordPtr(broken.get()));
  OdSmartPtr<CKrUserCommandImpl> circle = CKrUserCommandImpl::create(L"CIRCLE", L"CIRCLE", false);
  // The two answers that CIRCLE needs, in the order it asks: the centre 20,20,0 and then the
  // radius 1. Both are stored as kPoint interactions, the radius too, although its value is a
  // number.
  for (OdResBufPtr value : {OdResBuf::newRb(5009, OdGePoint3d(20, 20, 0)), OdResBuf::newRb(5001, 1.0)})
  {
    OdSmartPtr<CKrUserInteractionImpl> answer = CKrUserInteractionImpl::create(CKrUserInteraction::kPoint);
    answer->SetReturnStatus(kKrResultNormal);
    answer->SetResult(value, kKrResultNormal);
    circle->GetNestedActions().push_back(CKrActionRecordPtr(answer.get()));
  }
  records.push_back(CKrActionRecordPtr(circle.get()));
  CKrString reason;
  ASSERT_TRUE(m_hub->GetKrActionMacroManager()->CreateActionMacro(records, L"Shaky", false, &reason))
      << reason.toQString().toStdString();
  // Pairs the button pressed with the two outcomes to expect: whether the command returns an error
  // and whether the circle behind the broken record is drawn.
  struct Case
  {
    QMessageBox::StandardButton answer;
    bool failed;
    bool drawn;
  };
  // No has to come first. The circle drawn after Yes stays in the drawing, and lastCircle() would
  // find it in a later No case that expects none.
  for (const Case& c : {Case{QMessageBox::No, true, false}, Case{QMessageBox::Yes, false, true}})
  {
    // Cleared for each case, so that the count of one box below covers this run alone. The answer
    // must be queued before the macro is sent, because the box comes up while it plays.
    CKrMessageBox::clearTestState();
    CKrMessageBox::pushAnswer(c.answer);
    const OdResBufPtr result =
        KrSendCommand(true, m_document, nullptr, OdResBuf::kRtString, L"Shaky", OdResBuf::kRtNone);
    settle();
    ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
    EXPECT_TRUE(CKrMessageBox::shownBoxes()[0].text.contains(QStringLiteral("'Shaky'")));
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(c.failed, result->restype() == kKrResultError) << c.answer << " " << result->restype();
    EXPECT_EQ(c.drawn, !lastCircle().isNull()) << c.answer;
    EXPECT_FALSE(m_document->GetActionRecorder()->IsPlaying());
  }
  m_hub->GetKrActionMacroManager()->DeleteActionMacro(L"Shaky");
}

// Adds the status bar to the recorder fixture. The recorder goes in first and comes out last, so
// the bar is never installed without it.
class RecordingMark : public MacroPlayback
{
protected:
  void installParts() override
  {
    MacroPlayback::installParts();
    KrInstallStatusBar();
  }
  void uninstallParts() override
  {
    KrUninstallStatusBar();
    MacroPlayback::uninstallParts();
  }
  // Looks the label up by its object name on each call. The result is null when there is no status
  // bar, no widget behind it or no such label, so a test asserts it once before asking for
  // visibility.
  QLabel* mark() const
  {
    QWidget* bar = m_window->GetStatusBar() ? m_window->GetStatusBar()->GetQWidget() : nullptr;
    return bar ? bar->findChild<QLabel*>(QStringLiteral("recording_mark")) : nullptr;
  }
};

// The status bar shows the mark exactly while the active drawing records.
TEST_F(RecordingMark, TheStatusBarShowsTheMarkWhileRecording)
{
  m_document = newDrawing();
  ASSERT_TRUE(m_document);
  ASSERT_TRUE(mark());
  EXPECT_FALSE(mark()->isVisible());
  type(L"_RECORDMACRO\n");
  EXPECT_TRUE(mark()->isVisible());
  // One string carries two command lines: the circle gives the recording some content, and the
  // second line stops it and names the macro.
  type(L"CIRCLE 1,1 1\n_STOPMACRO MarkMacro\n");
  EXPECT_FALSE(mark()->isVisible());
  EXPECT_TRUE(m_hub->GetKrActionMacroManager()->GetAt(CKrString(L"MarkMacro")));
  m_hub->GetKrActionMacroManager()->DeleteActionMacro(L"MarkMacro");
}

// The colour control is recorded as the command that makes the same change:
// the variable with nothing selected, the property command with its keyword,
// the first object's colour and an empty answer with objects selected.
TEST_F(MacroPlayback, TheColourControlIsRecordedAsItsCommand)
{
  m_document = newDrawing();
  ASSERT_TRUE(m_document);
  type(L"CIRCLE 5,5 2\n");
  const OdDbObjectId circle = lastCircle();
  // The implementation class is needed to start and stop without commands. StopRecording then
  // hands the records back in an array, so no macro is made and none has to be deleted.
  CKrActionRecorderImpl* recorder = dynamic_cast<CKrActionRecorderImpl*>(m_document->GetActionRecorder());
  ASSERT_TRUE(recorder);
  CKrPropertyControl colors(CKrPropertyControl::kColor, nullptr);
  recorder->StartRecording(false, CKrActionRecorder::kMacro);
  // With nothing selected, the choice becomes a CECOLOR record with one nested answer. After
  // select(), the same control gives a _CHPROP record instead.
  ASSERT_TRUE(colors.Choose(QStringLiteral("Red"))) << colors.Message().toStdString();
  select(circle);
  ASSERT_TRUE(colors.Choose(QStringLiteral("Blue"))) << colors.Message().toStdString();
  CKrActionRecordArray records;
  recorder->StopRecording(records);
  ASSERT_EQ(2u, records.size());
  auto* current = dynamic_cast<CKrUserCommandImpl*>(records[0].get());
  ASSERT_TRUE(current);
  EXPECT_EQ(CKrString(L"CECOLOR"), current->GlobalNameText());
  // Setting the variable does not depend on a selection. The property command does, so its record
  // asks for the selection to be restored.
  EXPECT_FALSE(current->GetRestoreSelection());
  ASSERT_EQ(1u, current->GetNestedActions().size());
  auto* changed = dynamic_cast<CKrUserCommandImpl*>(records[1].get());
  ASSERT_TRUE(changed);
  EXPECT_EQ(CKrString(L"_CHPROP"), changed->GlobalNameText());
  EXPECT_TRUE(changed->GetRestoreSelection());
  const CKrActionRecordArray& answers = changed->GetNestedActions();
  // The answers follow the command's prompts: the keyword _COLOR, then the colour, where Blue is
  // index 5, then an empty answer that ends the options.
  ASSERT_EQ(3u, answers.size());
  EXPECT_EQ(OdString(L"_COLOR"), answers[0]->GetExecutableData()->getString());
  const OdResBufPtr color = answers[1]->GetExecutableData();
  ASSERT_FALSE(color.isNull());
  EXPECT_EQ(5011, color->restype());
  EXPECT_EQ(5, color->getColor().colorIndex());
  EXPECT_TRUE(answers[2]->GetExecutableData()->getString().isEmpty());
  auto* end = dynamic_cast<CKrUserInteractionImpl*>(answers[2].get());
  ASSERT_TRUE(end);
  EXPECT_EQ(CKrUserInteraction::kKeyword, end->GetMode()) << "the options end with an empty keyword";
}
} // namespace

namespace
{
// The steps of a selection typed at the command line land in its record.
TEST_F(MacroPlayback, TheStepsOfATypedSelectionAreRecorded)
{
  m_document = newDrawing();
  ASSERT_TRUE(m_document);
  type(L"CIRCLE 5,5 2\n");
  CKrActionRecorderImpl* recorder = dynamic_cast<CKrActionRecorderImpl*>(m_document->GetActionRecorder());
  ASSERT_TRUE(recorder);
  recorder->StartRecording(true, CKrActionRecorder::kMacro);
  // The corners 0,0 and 10,10 enclose the circle, which reaches from 3 to 7 on both axes. The
  // space ends the second corner, and the line end after it closes the selection.
  type(L"ERASE _WINDOW 0,0 10,10 \n");
  CKrActionRecordArray records;
  recorder->StopRecording(records);
  // Points into an object that records owns, so it is valid only as long as that array lives.
  const CKrUserSelectionImpl* selection = nullptr;
  // The selection is nested inside the record of its command, so the search goes one level down.
  // Other nested records fail the cast and are passed over.
  for (const CKrActionRecordPtr& record : records)
    if (auto* command = dynamic_cast<CKrUserCommandImpl*>(record.get()))
      for (const CKrActionRecordPtr& nested : command->GetNestedActions())
        if (auto* found = dynamic_cast<const CKrUserSelectionImpl*>(nested.get()))
          selection = found;
  ASSERT_TRUE(selection);
  ASSERT_EQ(1u, selection->GetSelectionCount());
  EXPECT_EQ(CKrUserSelection::kWindow, selection->GetSelectionMethod(0));
  EXPECT_EQ(2u, selection->GetSelectionPoints(0).size());
  EXPECT_TRUE(lastCircle().isNull()) << "the circle is erased";
}
} // namespace
