// The recorder's filing of commands and prompts, and what it does while no
// recording runs. The recorder here has no document; commands and prompts
// are told to it as the command stack and the prompts would.
#include "KitEnvironment.h"

#include "actionrecorder/KrActionRecorderImpl.h"
#include "actionrecorder/KrVariableRecords.h"

#include <kernel/KrPropertyDescription.h>
#include <kernel/KrResultCodes.h>

namespace
{
using recorder_test::TestCommand;

std::string names(const CKrActionRecordArray& records)
{
  std::string out;
  for (const CKrActionRecordPtr& record : records)
  {
    if (!out.empty())
      out += ' ';
    if (auto* command = dynamic_cast<CKrUserCommandImpl*>(record.get()))
    {
      out += command->GlobalNameText().toQString().toStdString();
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

class Recorder : public ::testing::Test
{
protected:
  std::string stop()
  {
    CKrActionRecordArray records;
    m_recorder.StopRecording(records);
    return names(records);
  }
  void run(TestCommand& command, void (*inside)(CKrActionRecorderImpl&) = nullptr)
  {
    m_recorder.commandWillStart(&command, nullptr);
    if (inside)
      inside(m_recorder);
    m_recorder.commandEnded(&command);
  }
  CKrActionRecorderImpl m_recorder;
};

TEST_F(Recorder, CommandsNestAndFileTheirAnswers)
{
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
  EXPECT_EQ(CKrActionRecorder::kMacro, m_recorder.GetType());
  OdStaticRxObject<TestCommand> line(L"LINE"), zoom(L"ZOOM", OdEdCommand::kTransparent);
  OdStaticRxObject<TestCommand> hidden(L"HIDDEN", OdEdCommand::kNoActionRecord), broken(L"BROKEN");
  m_recorder.commandWillStart(&line, nullptr);
  m_recorder.BeginGetPoint(nullptr);
  m_recorder.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d(0, 0, 0));
  m_recorder.BeginGetPoint(nullptr);
  // A transparent command inside the prompt ends before the prompt's answer.
  run(zoom, [](CKrActionRecorderImpl& r) {
    r.BeginGetString(nullptr);
    r.EndGetString(kKrResultCancel, nullptr, CKrString());
  });
  m_recorder.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d(10, 10, 0));
  run(hidden, [](CKrActionRecorderImpl& r) {
    r.BeginGetPoint(nullptr);
    r.EndGetPoint(kKrResultNormal, nullptr, OdGePoint3d());
  });
  m_recorder.commandEnded(&line);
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
  OdStaticRxObject<TestCommand> circle(L"CIRCLE"), stopper(L"STOPPER");
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
  run(circle);
  m_recorder.commandWillStart(&stopper, nullptr);
  m_recorder.BeginGetString(nullptr);
  EXPECT_EQ("CIRCLE", stop());
  m_recorder.StartRecording(true, CKrActionRecorder::kMacro);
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
  m_recorder.OnPropertyChanged(nullptr, &color, CKrVariant(1), CKrVariant());
  m_recorder.OnCustomAction(7, {CKrCustomActionData(L"x")});
  m_recorder.OnLayerControlWillStart(L"WALLS", L"_OFF");
  m_recorder.OnLayerControlEnded(L"WALLS", L"_OFF");
  m_recorder.StartRecording(false, CKrActionRecorder::kMacro);
  EXPECT_EQ("", stop());

  m_recorder.StartRecording(false, CKrActionRecorder::kMacro);
  m_recorder.OnPropertyChanged(nullptr, &color, CKrVariant(1), CKrVariant());
  m_recorder.OnCustomAction(7, {CKrCustomActionData(L"x")});
  EXPECT_EQ("property custom", stop());
}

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
} // namespace
