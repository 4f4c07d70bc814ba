/*
 * Checks the test mode of CKrMessageBox, in which boxes are answered from a queue and recorded
 * instead of waiting for a user. A test queues answers, shows boxes through the static functions
 * or exec(), then compares the results with the records in shownBoxes(). Queue and records are
 * static and shared between boxes, so answers must be queued before the box that is to take them.
 * Leaving the mode clears both.
 */
#include <kernel/KrMessageBox.h>

#include <gtest/gtest.h>

#include <QPushButton>

namespace
{
class KrMessageBoxTest : public ::testing::Test
{
protected:
  void SetUp() override { CKrMessageBox::setTestMode(true); }
  // Runs even when a fatal check ended the test early, so leftover answers never reach the next
  // test.
  void TearDown() override { CKrMessageBox::setTestMode(false); }
};

typedef QMessageBox MB;
}

TEST_F(KrMessageBoxTest, StaticBoxesAreRecordedAndAnsweredInOrder)
{
  // Taken first in, first out: the warning gets Cancel, the question Yes. The third box finds the
  // queue empty and falls back to OK.
  CKrMessageBox::pushAnswer(MB::Cancel);
  CKrMessageBox::pushAnswer(MB::Yes);
  EXPECT_EQ(CKrMessageBox::pendingAnswers(), 2);

  EXPECT_EQ(CKrMessageBox::warning(nullptr, "Sheet", "Delete sheet: Layout1?", MB::Ok | MB::Cancel, MB::Cancel),
            MB::Cancel);
  EXPECT_EQ(CKrMessageBox::question(nullptr, "Save", "Save changes?"), MB::Yes);
  EXPECT_EQ(CKrMessageBox::critical(nullptr, "Start", "Failed to load modules."), MB::Ok);
  EXPECT_EQ(CKrMessageBox::pendingAnswers(), 0);

  const std::vector<CKrMessageBoxRecord>& shown = CKrMessageBox::shownBoxes();
  // Fatal, since the checks below index the records.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].icon, MB::Warning);
  EXPECT_EQ(shown[0].title, "Sheet");
  EXPECT_EQ(shown[0].text, "Delete sheet: Layout1?");
  EXPECT_EQ(shown[0].buttons, MB::Ok | MB::Cancel);
  EXPECT_EQ(shown[0].defaultButton, MB::Cancel);
  EXPECT_EQ(shown[0].answer, MB::Cancel);
  EXPECT_EQ(shown[1].icon, MB::Question);
  EXPECT_EQ(shown[1].buttons, MB::Yes | MB::No);
  EXPECT_EQ(shown[2].icon, MB::Critical);
  EXPECT_EQ(shown[2].buttons, MB::StandardButtons(MB::Ok));
}

TEST_F(KrMessageBoxTest, BoxesWithoutAUsableAnswer)
{
  struct Case
  {
    const char* name;
    bool queue;
    MB::StandardButton queued;
    MB::StandardButtons buttons;
    MB::StandardButton defaultButton;
    MB::StandardButton want;
  };
  // The order of choice is a queued answer that is on the box, then the default if it is on the
  // box, then the first button. Flags keep no order, so No | Yes is the same set as Yes | No, and
  // its first button is Yes.
  const Case cases[] = {
      {"empty queue takes the default", false, MB::NoButton, MB::Ok | MB::Cancel, MB::Cancel, MB::Cancel},
      {"no default takes the first button", false, MB::NoButton, MB::No | MB::Yes, MB::NoButton, MB::Yes},
      {"answer not on the box", true, MB::Retry, MB::Ok | MB::Cancel, MB::Ok, MB::Ok},
      {"default not on the box", false, MB::NoButton, MB::Save | MB::Discard, MB::Yes, MB::Save},
      {"no buttons: OK", false, MB::NoButton, MB::NoButton, MB::NoButton, MB::Ok},
  };
  for (const Case& c : cases)
  {
    CKrMessageBox::clearTestState();
    if (c.queue)
      CKrMessageBox::pushAnswer(c.queued);
    EXPECT_EQ(CKrMessageBox::information(nullptr, "t", "x", c.buttons, c.defaultButton), c.want) << c.name;
    // A queued Retry that does not fit is dropped, not kept, or it would answer some later box.
    EXPECT_EQ(CKrMessageBox::pendingAnswers(), 0) << c.name << ": an unusable answer is used up";
    ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u) << c.name;
    EXPECT_EQ(CKrMessageBox::shownBoxes()[0].answer, c.want) << c.name;
  }
}

TEST_F(KrMessageBoxTest, ModalBoxWithOwnButtonsIsAnsweredByIndex)
{
  CKrMessageBox box(MB::Warning, "Action Recorder", "No value was recorded.");
  QPushButton* atPlayback = box.addButton("Use the value that is current at playback", MB::ActionRole);
  QPushButton* useDefault = box.addButton("Use the current default value", MB::ActionRole);

  // The index counts own buttons in the order they were added: 0 is atPlayback, 1 is useDefault.
  CKrMessageBox::pushCustomAnswer(1);
  EXPECT_EQ(box.exec(), 1);
  EXPECT_EQ(box.clickedButton(), useDefault);

  EXPECT_EQ(box.exec(), 0) << "without an answer the first own button is taken";
  EXPECT_EQ(box.clickedButton(), atPlayback);

  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 2u);
  const CKrMessageBoxRecord& r = CKrMessageBox::shownBoxes()[0];
  EXPECT_EQ(r.icon, MB::Warning);
  EXPECT_EQ(r.title, "Action Recorder");
  EXPECT_EQ(r.customButtons,
            QStringList({"Use the value that is current at playback", "Use the current default value"}));
  EXPECT_EQ(r.customAnswer, 1);
  // An own button has no standard value, so the choice is recorded in customAnswer and answer
  // stays NoButton.
  EXPECT_EQ(r.answer, MB::NoButton);
}

TEST_F(KrMessageBoxTest, ModalBoxWithStandardButtons)
{
  CKrMessageBox box(nullptr);
  box.setIcon(MB::Critical);
  box.setWindowTitle("Xml error");
  box.setText("Xml error: unexpected end, line = 3");
  box.setStandardButtons(MB::Retry | MB::Abort);
  box.setDefaultButton(MB::Abort);

  // With standard buttons exec() returns the button's value, not an index. Nothing is queued yet,
  // so the default, Abort, is taken.
  EXPECT_EQ(box.exec(), int(MB::Abort));
  EXPECT_EQ(box.clickedButton(), box.button(MB::Abort));
  CKrMessageBox::pushAnswer(MB::Retry);
  EXPECT_EQ(box.exec(), int(MB::Retry));
  EXPECT_EQ(box.clickedButton(), box.button(MB::Retry));
  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 2u);
  EXPECT_EQ(CKrMessageBox::shownBoxes()[0].defaultButton, MB::Abort);
  EXPECT_EQ(CKrMessageBox::shownBoxes()[0].text, "Xml error: unexpected end, line = 3");
}

TEST(KrMessageBoxMode, LeavingTestModeForgetsEverything)
{
  CKrMessageBox::setTestMode(true);
  CKrMessageBox::pushAnswer(MB::No);
  CKrMessageBox::warning(nullptr, "a", "b");
  // Leaves both an unused answer and a recorded box behind, so that the queue and the records each
  // have something to lose.
  CKrMessageBox::pushAnswer(MB::Yes);
  CKrMessageBox::setTestMode(false);
  EXPECT_FALSE(CKrMessageBox::isTestMode());
  EXPECT_EQ(CKrMessageBox::pendingAnswers(), 0);
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());
}
