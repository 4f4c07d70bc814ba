// The recorder's filing of commands and prompts, and what it does while no
// recording runs. The recorder here has no document; commands and prompts
// are told to it as the command stack and the prompts would.
#include "KitEnvironment.h"

#include "actionrecorder/KrActionRecorderImpl.h"
#include "actionrecorder/KrVariableRecords.h"
#include "userinput/KrUserIOImpl.h"

#include "NullUserIO.h"

#include <kernel/KrPropertyDescription.h>
#include <kernel/KrResultCodes.h>

#include <maker/KrKeywordsResolver.h>

namespace
{
using recorder_test::TestCommand;

// Flattens a record list into one line that a test can compare whole. Commands give their global
// name with nested records in parentheses, prompts give "answer" with their status, so a LINE
// holding one accepted prompt reads "LINE(answer5100)". The recursion follows nesting to whatever
// depth the records have.
std::string names(const CKrActionRecordArray& records)
{
  std::string out;
  for (const CKrActionRecordPtr& record : records)
  {
    // The blank goes before every record but the first. A nested call starts with its own empty
    // string, so no blank follows an opening parenthesis.
    if (!out.empty())
      out += ' ';
    if (auto* command = dynamic_cast<CKrUserCommandImpl*>(record.get()))
    {
      out += command->GlobalNameText().toQString().toStdString();
      // A command with nothing filed under it gets no parentheses, so a bare "CIRCLE" in an
      // expected text also states that no prompt or inner command was kept for it.
      if (!command->GetNestedActions().isEmpty())
        out += "(" + names(command->GetNestedActions()) + ")";
    }
    else if (auto* answer = dynamic_cast<CKrUserInteractionImpl*>(record.get()))
      out += "answer" + std::to_string(answer->GetReturnStatus());
    else if (dynamic_cast<CKrPropertyChanged*>(record.get()))
      out += "property";
    else if (dynamic_cast<CKrCustomAction*>(record.get()))
      out += "custom";
    else
      out += "other";
  }
  return out;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own recorder and
// nothing filed by another test can show up in it.
class Recorder : public ::testing::Test
{
protected:
  // Ends the running recording and describes what it handed over. This changes the recorder, so a
  // second call checks what an idle recorder returns rather than reading the same records again.
  std::string stop()
  {
    CKrActionRecordArray records;
    m_recorder.StopRecording(records);
    return names(records);
  }
  // Sends a start and its matching end, with optional events between them. The callback is a plain
  // function pointer, so the lambdas passed here cannot capture anything and reach the recorder
  // only through their argument.
  void run(TestCommand& command, void (*inside)(CKrActionRecorderImpl&) = nullptr)
  {
    m_recorder.commandWillStart(&command, nullptr);
    if (inside)
      inside(m_recorder);
    m_recorder.commandEnded(&command);
  }
  CKrActionRecorderImpl m_recorder;
};

// Follows one LINE with two point prompts, a transparent ZOOM, a HIDDEN command and a failed
// BROKEN. What is left shows both the nesting and the order: records stand in the order in which
// they were completed, not the order in which their prompts opened.
TEST_F(Recorder, CommandsNestAndFileTheirAnswers)
{
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
  EXPECT_EQ(CKrActionRecorder::kMacro, m_recorder.GetType());
  OdStaticRxObject<TestCommand> line(L"LINE"), zoom(L"ZOOM", OdEdCommand::kTransparent);
  OdStaticRxObject<TestCommand> hidden(L"HIDDEN", OdEdCommand::kNoActionRecord), broken(L"BROKEN");
  m_recorder.commandWillStart(&line, nullptr);
  m_recorder.BeginGetPoint(nullptr);
  m_recorder.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d(0, 0, 0));
  // This second point prompt stays open while ZOOM runs. Its answer arrives after ZOOM has ended,
  // so ZOOM is filed between the two point answers, and ZOOM's own cancelled string stays inside
  // ZOOM.
  m_recorder.BeginGetPoint(nullptr);
  // A transparent command inside the prompt ends before the prompt's answer.
  run(zoom, [](CKrActionRecorderImpl& r) {
    r.BeginGetString(nullptr);
    r.EndGetString(kKrResultCancel, nullptr, CKrString());
  });
  m_recorder.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d(10, 10, 0));
  // The kNoActionRecord flag covers the prompts inside the command as well: neither HIDDEN nor its
  // point answer appears under LINE.
  run(hidden, [](CKrActionRecorderImpl& r) {
    r.BeginGetPoint(nullptr);
    r.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d());
  });
  m_recorder.commandEnded(&line);
  // BROKEN closes through commandFailed instead of commandEnded. Its answered real goes with it
  // and does not move up to the top level.
  m_recorder.commandWillStart(&broken, nullptr);
  m_recorder.BeginGetReal(nullptr, nullptr);
  m_recorder.EndGetReal(kKrResultNormal, nullptr, 1.0);
  m_recorder.commandFailed(&broken);
  m_recorder.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d()); // no prompt open: nothing
  m_recorder.commandEnded(&line);                        // no command open: nothing
  EXPECT_EQ("LINE(answer5100 ZOOM(answer-5002) answer5100)", stop());
  EXPECT_EQ(CKrActionRecorder::kNone, m_recorder.GetType());
  EXPECT_FALSE(m_recorder.IsRecording());
}

// No command is open here, so the answer is filed at the top level of the recording. The array is
// taken directly instead of through stop(), because the test needs the record itself and not its
// text.
TEST_F(Recorder, APointAnswerIsRecordedWithItsValue)
{
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
  m_recorder.BeginGetPoint(nullptr);
  m_recorder.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d(1, 2, 3));
  CKrActionRecordArray records;
  m_recorder.StopRecording(records);
  ASSERT_EQ(1u, records.size());
  OdResBufPtr value = records[0]->GetExecutableData();
  ASSERT_FALSE(value.isNull());
  EXPECT_EQ(5009, value->restype());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), value->getPoint3d());
}

// The command that stops a recording is still open when it stops; the next
// recording must not begin with it.
TEST_F(Recorder, ASecondRecordingStartsClean)
{
  // STOPPER and its string prompt are both open when the first recording ends, and the returned
  // text holds only CIRCLE: a command is handed over once it has ended, not while it is running.
  OdStaticRxObject<TestCommand> circle(L"CIRCLE"), stopper(L"STOPPER");
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
  run(circle);
  m_recorder.commandWillStart(&stopper, nullptr);
  m_recorder.BeginGetString(nullptr);
  EXPECT_EQ("CIRCLE", stop());
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
  // The end of STOPPER and its late answer arrive during the second recording, which has no
  // matching start for them. They must file nothing, or the second text would hold more than
  // CIRCLE.
  m_recorder.commandEnded(&stopper);
  m_recorder.EndGetString(kKrResultNormal, nullptr, CKrString(L"late"));
  run(circle);
  EXPECT_EQ("CIRCLE", stop());
  EXPECT_EQ("", stop()) << "stopping twice hands back nothing";
}

TEST_F(Recorder, OutsideCallsFileNothingWhileIdle)
{
  const CKrPropertyDescription color(L"General", L"Color", CKrPropertyDescription::kColor,
                                     [](const CKrPropertyDescription&, const OdDbObject*, const CKrVariant&) {
                                       return CKrVariant();
                                     });
  // These four calls come before any recording. The empty recording that follows proves they were
  // dropped, not held back for the next start.
  m_recorder.OnPropertyChanged(nullptr, &color, CKrVariant(1), CKrVariant());
  m_recorder.OnCustomAction(7, {CKrCustomActionData(L"x")});
  m_recorder.OnLayerControlWillStart(L"WALLS", L"_OFF");
  m_recorder.OnLayerControlEnded(L"WALLS", L"_OFF");
  m_recorder.StartRecording(false, CKrActionRecorder::kMacro);
  EXPECT_EQ("", stop());

  // The same property and custom calls now run inside a recording and are filed in call order, so
  // the empty result above is due to the idle state and not to the arguments.
  m_recorder.StartRecording(false, CKrActionRecorder::kMacro);
  m_recorder.OnPropertyChanged(nullptr, &color, CKrVariant(1), CKrVariant());
  m_recorder.OnCustomAction(7, {CKrCustomActionData(L"x")});
  EXPECT_EQ("property custom", stop());
}

// Playing is switched on and off without a recording ever being started. The last two checks need
// no recorder at all: the lookup is static, and it accepts "osmode" in lower case.
TEST_F(Recorder, PlayingStateIsApartFromRecording)
{
  EXPECT_FALSE(m_recorder.IsPlaying());
  m_recorder.StartPlaying();
  EXPECT_TRUE(m_recorder.IsPlaying());
  m_recorder.AbortPlaying();
  EXPECT_FALSE(m_recorder.IsPlaying());
  EXPECT_TRUE(CKrActionRecorderImpl::isRegistrySysvar(L"osmode"));
  EXPECT_FALSE(CKrActionRecorderImpl::isRegistrySysvar(L"CLAYER"));
}
// A user-input object with the typed text, keywords and input context a test gives it.
class TypedIO : public NullUserIO
{
public:
  using NullUserIO::GetUserInput;
  // The tests keep this object on the stack, so reference counting must do nothing; a release that
  // deleted it would free memory that was never allocated.
  void addRef() override {}
  void release() override {}
  CKrString GetUserInput() const override { return m_input; }
  CKrKeywordsResolver* GetKeywordsResolver() override { return m_resolver; }
  CKrUserIOContext* GetCurrentIOContext() override { return m_context; }
  CKrString m_input;
  // Both pointers are borrowed. The test that sets them has to keep the resolver or context alive
  // for as long as the recorder may ask for it.
  CKrKeywordsResolver* m_resolver = nullptr;
  CKrUserIOContext* m_context = nullptr;
};

// Each leading mark is looked for once, in the order apostrophe, underscore, point. In "._OSMODE"
// the underscore's turn comes while the point is still in front, so only the point goes and
// "_OSMODE" remains. At the end, blanks are looked for before the line feed, so "OSMODE \n" keeps
// its blank.
TEST(RecorderNames, AVariableGivenAsACommandLosesItsMarksInOrder)
{
  const struct
  {
    const wchar_t* typed;
    const wchar_t* recorded;
  } cases[] = {
      {L"'_.OSMODE\n", L"OSMODE"}, // apostrophe, underscore, point, line feed: all four go
      {L"._OSMODE", L"_OSMODE"},    // an underscore after the point stays
      {L"OSMODE \n", L"OSMODE "},  // a blank before the final line feed stays
      {L"OSMODE  ", L"OSMODE"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CKrString(c.recorded), CKrActionRecorderImpl::TrimmedVariableName(CKrString(c.typed))) << c.typed;
}

// An abbreviation is used only when exactly one keyword fits. "undo" fits Undo alone and becomes
// "U"; "c" fits Close and Copy, and "xyz" fits none, so both stay as typed.
TEST_F(Recorder, AKeywordIsRecordedAsItsAbbreviationWhenOneMatches)
{
  CKrKeywordsResolver resolver;
  resolver.SetKeywords({CKrString(L"_Close"), CKrString(L"_Undo"), CKrString(L"_Copy")},
                       {CKrString(L"Close"), CKrString(L"Undo"), CKrString(L"Copy")});
  TypedIO io;
  io.m_resolver = &resolver;
  const struct
  {
    const wchar_t* typed;
    const wchar_t* recorded;
  } cases[] = {{L"undo", L"U"}, {L"c", L"c"} /* Close and Copy */, {L"xyz", L"xyz"}};
  // Each case has a recording of its own, so the single record checked below belongs to that case.
  for (const auto& c : cases)
  {
    m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
    io.m_input = c.typed;
    m_recorder.BeginGetKeyword(&io);
    m_recorder.EndGetKeyword(kKrResultKeyword, &io, CKrString(c.typed));
    CKrActionRecordArray records;
    m_recorder.StopRecording(records);
    ASSERT_EQ(1u, records.size());
    auto* answer = dynamic_cast<CKrUserInteractionImpl*>(records[0].get());
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->GetResult().isNull());
    EXPECT_EQ(5005, answer->GetResult()->restype());
    EXPECT_EQ(CKrString(c.recorded), CKrString(answer->GetResult()->getString())) << c.typed;
    EXPECT_EQ(kKrResultKeyword, answer->GetReturnStatus());
    // The typed text is not kept as raw input for a keyword; it lives on only in the result value.
    EXPECT_TRUE(answer->GetRawInput().isEmpty());
    std::vector<CKrString> local, global;
    answer->GetKeyWordArrays(local, global);
    EXPECT_EQ(3u, global.size());
  }
}

// Steps of a selection: keywords typed, steps of its own set and of another.
TEST_F(Recorder, ASelectionTakesItsAddRemoveKeywordsAndItsOwnSteps)
{
  // The addresses of two integers stand in as selection set handles. No set lies behind them, so
  // they may be compared and stored but never dereferenced.
  int own = 0, other = 0;
  CKrSelectionSet* ownSet = reinterpret_cast<CKrSelectionSet*>(&own);
  CKrSelectionSet* otherSet = reinterpret_cast<CKrSelectionSet*>(&other);
  CKrUserIOContext context(nullptr);
  context.SetSelectionSet(ownSet);
  TypedIO io;
  io.m_context = &context;
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
  m_recorder.BeginSSGet(&io);
  // "_add" and "_REMOVE" become steps 0 and 1, whatever their case. "_WINDOW" adds no step of its
  // own, as the window is recorded when OnSelection reports it with its corners.
  for (const wchar_t* typed : {L"_add", L"_WINDOW", L"_REMOVE"})
  {
    io.m_input = typed;
    m_recorder.OnGetPointInternal(kKrResultKeyword, &io, OdGePoint3d());
  }
  const OdArray<OdGePoint3d> corners{OdGePoint3d(), OdGePoint3d(1, 1, 0)};
  // The window on the prompt's own set becomes step 2. The crossing window on the other set is
  // ignored, while the plain pick, method 0, is taken as step 3 although it names the other set
  // too.
  m_recorder.OnSelection(ownSet, CKrUserSelection::kWindow, corners, OdDbObjectId());
  m_recorder.OnSelection(otherSet, CKrUserSelection::kCrossingWindow, corners, OdDbObjectId());
  m_recorder.OnSelection(otherSet, 0, OdArray<OdGePoint3d>{OdGePoint3d()}, OdDbObjectId());
  // This word is no selection keyword, so it becomes the result of the prompt. The keyword status
  // it sets outlasts the normal status passed to EndSSGet, as the checks below show.
  io.m_input = L"other";
  m_recorder.OnGetPointInternal(kKrResultKeyword, &io, OdGePoint3d());
  m_recorder.EndSSGet(kKrResultNormal, &io, OdDbObjectIdArray());
  CKrActionRecordArray records;
  m_recorder.StopRecording(records);
  ASSERT_EQ(1u, records.size());
  auto* selection = dynamic_cast<CKrUserSelectionImpl*>(records[0].get());
  ASSERT_TRUE(selection);
  EXPECT_EQ(ownSet, selection->GetSelectionSet());
  ASSERT_EQ(4u, selection->GetSelectionCount());
  EXPECT_EQ(CKrUserSelection::kAdd, selection->GetSelectionMethod(0));
  EXPECT_EQ(CKrUserSelection::kRemove, selection->GetSelectionMethod(1));
  EXPECT_EQ(CKrUserSelection::kWindow, selection->GetSelectionMethod(2));
  EXPECT_EQ(0, int(selection->GetSelectionMethod(3))) << "a plain pick counts whatever its set";
  EXPECT_EQ(kKrResultKeyword, selection->GetReturnStatus());
  ASSERT_FALSE(selection->GetResult().isNull());
  EXPECT_EQ(CKrString(L"other"), CKrString(selection->GetResult()->getString()));
}
} // namespace
