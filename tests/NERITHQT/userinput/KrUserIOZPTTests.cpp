// The C-level interface's general input and event read, and their trackers.
#include "DocumentPromptFixture.h"

#include <kernel/KrResultCodes.h>

#include <userinput/KrZPTTrackers.h>

#include <QPainter>

namespace
{
// One thing the user does while a prompt waits. Only the member that fits the kind is used: value
// for kValue, pixel for the mouse kinds.
struct Answer
{
  enum Kind
  {
    kValue, // sent to the waiting prompt
    kClick, // a left click at the pixel
    kMove   // a cursor move to the pixel
  } kind;
  OdResBufPtr value;
  QPoint pixel;
};

Answer typed(const wchar_t* text) { return {Answer::kValue, RawText(text), QPoint()}; }
// A result buffer with a type and no content, for answers such as cancel or nil where the type
// says it all.
Answer value(int type) { return {Answer::kValue, OdResBuf::newRb(type), QPoint()}; }
Answer click(int x, int y) { return {Answer::kClick, OdResBufPtr(), QPoint(x, y)}; }
Answer move(int x, int y) { return {Answer::kMove, OdResBufPtr(), QPoint(x, y)}; }

// Runs a prompt that blocks while answers arrive from outside. answer() hooks into the waiting,
// and input() and grRead() build on it and turn the raw result into strings that are easy to
// compare.
class ZPTInputTest : public DocumentPromptTest
{
protected:
  // Gives the answers in order, each once the prompt waits; what the prompt
  // does not take is dropped when the body ends.
  void answer(const std::vector<Answer>& answers, const std::function<void()>& body)
  {
    // Shared, because the callback runs later, from inside the prompt, and has to see both its own
    // removals and the final clear().
    auto pending = std::make_shared<std::vector<Answer>>(answers);
    auto next = std::make_shared<std::function<void()>>();
    // The function must set itself up again but may not own itself: a strong pointer in its own
    // capture would form a cycle that is never freed.
    const std::weak_ptr<std::function<void()>> self = next;
    *next = [this, pending, self]() {
      if (pending->empty())
        return;
      const Answer a = pending->front();
      // Removed before it is sent, so whatever the answer sets off already finds the next one at
      // the front.
      pending->erase(pending->begin());
      if (a.kind == Answer::kValue)
        send(a.value);
      else if (a.kind == Answer::kMove)
        mouse(QEvent::MouseMove, Qt::NoButton, a.pixel);
      else
      {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, a.pixel);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, a.pixel);
      }
      // One answer for each wait: the next is given only when the prompt waits again, so a refused
      // answer is dealt with before its successor arrives. Once answer() has returned, the lock
      // fails and nothing more is set up.
      if (const auto again = self.lock())
        whileWaiting(*again);
    };
    window().show();
    // Has to come before the command, which does not return until the prompt inside it has ended.
    whileWaiting(*next);
    command({}, body);
    // A callback that is still set up then finds no answers and returns.
    pending->clear();
    window().hide();
  }

  QStringList input(const std::vector<Answer>& answers, const wchar_t* prompt = L"Input: ", int flags = 0)
  {
    zpt_resbufW* list = nullptr;
    answer(answers, [&]() { list = io().GetInputZPT(prompt, flags); });
    // The items are copied into strings first, since the list is released on the next line.
    const QStringList items = ListItems(list);
    api().zpt_relrbW(list);
    return items;
  }

  struct Read
  {
    int code = 0;
    // No event kind expected here is -1, so a read that leaves the type alone is noticed.
    int type = -1;
    QString value;
  };
  Read grRead(const std::vector<Answer>& answers, bool track = false)
  {
    Read read;
    zpt_resbufW result = {};
    answer(answers, [&]() { read.code = io().GetGrReadZPT(0, &read.type, &result, track); });
    // The buffer is looked at only after a successful read; otherwise the value stays empty.
    if (read.code == kKrResultNormal)
    {
      // The read fills a single buffer, so the chain is ended here to keep ListItems from
      // following it further.
      result.next = nullptr;
      read.value = ListItems(&result).value(0);
      // The buffer lives on the stack, so it cannot be released as a list; only the string that a
      // 5005 result carries has to be freed, and only after it has been read.
      if (result.type == 5005)
        api().zpt_strfreeW(result.value.rvString);
    }
    return read;
  }

  // A key press as the command line hands it to the active drawing's trackers.
  void pressKey(int code, const QString& text)
  {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    m_document->GetKrInputPointManager()->UpdateTrackers(&press);
  }

  // With these limits 3,3 is inside, while 15,15 and the point 50,25 that a click at pixel
  // (150,25) gives are outside.
  void limits()
  {
    db().setLIMCHECK(true);
    db().setLIMMIN(OdGePoint2d(0, 0));
    db().setLIMMAX(OdGePoint2d(12, 9));
  }
};

// ---------------------------------------------------------------------------
// The general input

TEST_F(ZPTInputTest, TheListTellsWhatAnsweredTheInput)
{
  io().Initget(0, std::vector<CKrString>{L"_Close", L"_Undo"}, std::vector<CKrString>{L"Close", L"Undo"});
  struct Case
  {
    const char* name;
    std::vector<Answer> answers;
    // Each entry is a type and a value: 5003 a short, 5001 a real, 5005 a text, 5009 a point. The
    // first short tells the kind of answer: 4 a point, 512 a keyword, 8 other text, 2 a number, 1
    // cancel or nil, 0 an error. A keyword gives the typed text and then its full name. Other text
    // ends at the first blank, so "hello world" gives "hello".
    QStringList list;
    const wchar_t* userInput;
  };
  // Pixel (150,25) shows the point (50,25).
  const Case cases[] = {
      {"typed point", {typed(L"3,4\n")}, {"5003 4", "5009 3,4,0", "5009 3,4,0", "5005 3,4", "5003 3"}, L"3,4"},
      {"picked point", {click(150, 25)}, {"5003 4", "5009 50,25,0", "5009 50,25,0", "5005 ", "5003 3"}, L""},
      {"keyword", {typed(L"c\n")}, {"5003 512", "5005 c", "5005 _Close", "5003 1", "5003 2"}, L"_Close"},
      {"other text", {typed(L"hello world\n")}, {"5003 8", "5005 hello", "5003 2"}, L"hello"},
      {"empty answer", {typed(L"\n")}, {"5003 8", "5005 ", "5003 2"}, L""},
      {"number", {typed(L"2.5\n")}, {"5003 2", "5001 2.5", "5005 2.5", "5003 2"}, L"2.5"},
      {"cancel", {value(OdResBuf::kRtCancel)}, {"5003 1"}, L""},
      {"nil", {value(OdResBuf::kRtNil)}, {"5003 1"}, L""},
      {"error", {value(OdResBuf::kRtError)}, {"5003 0"}, L""},
  };
  for (const Case& c : cases)
  {
    io().Initget(0, std::vector<CKrString>{L"_Close", L"_Undo"}, std::vector<CKrString>{L"Close", L"Undo"});
    // Any nonzero number will do: the input has to clear it in every case, even after a cancel or
    // an error.
    db().setERRNO(7);
    EXPECT_EQ(input(c.answers), c.list) << c.name;
    EXPECT_EQ(io().GetUserInput(), CKrString(c.userInput)) << c.name;
    EXPECT_EQ(db().getERRNO(), 0) << c.name;
    // The input works in a context of its own, which must be gone again however it ended.
    EXPECT_EQ(io().GetInputContextCount(), 1) << c.name;
  }
}

TEST_F(ZPTInputTest, PointsComeInWorldAndInUserCoordinates)
{
  // World position of the answer 3,4: the origin 10,0 plus 3 along world Y and 4 along negative
  // world X, which is 6,3. The list gives the world point first and the user point second.
  db().setUCSORG(OdGePoint3d(10, 0, 0));
  db().setUCSXDIR(OdGeVector3d::kYAxis);
  db().setUCSYDIR(-OdGeVector3d::kXAxis);
  // The typed point is in the user system: 3 along its X (world Y), 4 along its Y (world -X).
  EXPECT_EQ(input({typed(L"3,4\n")}), (QStringList{"5003 4", "5009 6,3,0", "5009 3,4,0", "5005 3,4", "5003 3"}));
}

TEST_F(ZPTInputTest, APointOutsideTheLimitsIsRefusedAndAskedAgain)
{
  limits();
  EXPECT_EQ(input({typed(L"15,15\n"), typed(L"3,3\n")}),
            (QStringList{"5003 4", "5009 3,3,0", "5009 3,3,0", "5005 3,3", "5003 3"}));
  EXPECT_EQ(m_hub.output.count("\nOutside drawing boundaries\n"), 1) << m_hub.output.toStdString();
  EXPECT_EQ(m_hub.output.count("Input: "), 2) << "asked again";
  // The user input belongs to the accepted answer, not to the refused 15,15.
  EXPECT_EQ(io().GetUserInput(), CKrString(L"3,3"));
  // A picked point is checked the same way.
  EXPECT_EQ(input({click(150, 25), typed(L"1,1\n")}).value(1), QString("5009 1,1,0"));
}

// The typed text is remembered while its point is checked, so a refusal has to forget it.
// Otherwise the next answer, if it has no text, would report "15,15" as its own.
TEST_F(ZPTInputTest, AnAnswerAfterARefusedOneReportsNoneOfTheRefusedText)
{
  limits();
  // A keyword sent as a value: no text of its own, and not the refused one.
  EXPECT_EQ(input({typed(L"15,15\n"), value(OdResBuf::kRtKeyword)}), (QStringList{"5003 8", "5005 ", "5003 2"}));
  EXPECT_TRUE(io().GetUserInput().isEmpty());
  EXPECT_EQ(input({typed(L"15,15\n"), value(OdResBuf::kRtCancel)}), QStringList{"5003 1"});
  EXPECT_TRUE(io().GetUserInput().isEmpty());
  // Two refusals in a row, one typed and one picked; the fourth item is the text of the accepted
  // point.
  EXPECT_EQ(input({typed(L"15,15\n"), click(150, 25), typed(L"2,2\n")}).value(3), QString("5005 2,2"));
}

TEST_F(ZPTInputTest, TheInputPromptIsWrittenUnlessTheParserSuppressesOutput)
{
  input({typed(L"1,1\n")}, L"Where: ");
  EXPECT_TRUE(m_hub.output.startsWith("Where: ")) << m_hub.output.toStdString();
  // The first run shows that this very prompt is written normally, so its absence now is due to
  // the switch.
  m_parser->SuppressSystemOutput(true);
  input({typed(L"1,1\n")}, L"Where: ");
  EXPECT_FALSE(m_hub.output.contains("Where: ")) << m_hub.output.toStdString();
}

TEST_F(ZPTInputTest, NoListMeansErrorNumber52)
{
  api().refuseLists = true;
  // A pointer that is not null and is never followed, so the check proves that the call really
  // returned null.
  zpt_resbufW* list = reinterpret_cast<zpt_resbufW*>(1);
  command({RawText(L"1,1\n")}, [&]() { list = io().GetInputZPT(L"Input: ", 0); });
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(db().getERRNO(), 52);
  EXPECT_EQ(io().GetInputContextCount(), 1);
}

// ---------------------------------------------------------------------------
// The event read

TEST_F(ZPTInputTest, AnEventReadReportsTheKindOfEvent)
{
  struct Case
  {
    const char* name;
    std::vector<Answer> answers;
    bool track;
    // 2 stands for the keyboard, 3 for a point, typed or picked, and 5 for a cursor movement.
    int type;
    QString value;
  };
  // Pixel (100,0) shows 0,50 and (150,25) shows 50,25, so x is the pixel less 100 and y is 50 less
  // the pixel. Without tracking the movement does not end the read, which goes on to the click.
  const Case cases[] = {
      {"typed text", {typed(L"abc\n")}, false, 2, "5005 abc"},
      {"typed point", {typed(L"3,4\n")}, false, 3, "5009 3,4,0"},
      {"click", {click(150, 25)}, false, 3, "5009 50,25,0"},
      {"movement tracked", {move(150, 25)}, true, 5, "5009 50,25,0"},
      {"movement not tracked", {move(150, 25), click(100, 0)}, false, 3, "5009 0,50,0"},
  };
  for (const Case& c : cases)
  {
    db().setERRNO(7);
    const Read read = grRead(c.answers, c.track);
    EXPECT_EQ(read.code, kKrResultNormal) << c.name;
    EXPECT_EQ(read.type, c.type) << c.name;
    EXPECT_EQ(read.value, c.value) << c.name;
    EXPECT_EQ(db().getERRNO(), 0) << c.name;
    EXPECT_EQ(io().GetInputContextCount(), 1) << c.name;
  }
  EXPECT_EQ(grRead({value(OdResBuf::kRtCancel)}).code, kKrResultCancel);
  const Read error = grRead({value(OdResBuf::kRtError)});
  EXPECT_EQ(error.code, kKrResultError);
  EXPECT_TRUE(m_hub.output.contains("*Error*"));
}

TEST_F(ZPTInputTest, AKeyPressReadsAsItsCharacterCode)
{
  Read read;
  zpt_resbufW result = {};
  // Both keys arrive during the same wait. If Shift were taken as an answer, the read would end
  // before the x and the character check would fail.
  whileWaiting([this]() {
    // A modifier alone types nothing and answers nothing.
    pressKey(Qt::Key_Shift, QString());
    pressKey(Qt::Key_X, QStringLiteral("x"));
  });
  command({}, [&]() { read.code = io().GetGrReadZPT(0, &read.type, &result, false); });
  EXPECT_EQ(read.code, kKrResultNormal);
  EXPECT_EQ(read.type, 2);
  // A single key comes as a short with its character code, whereas a typed line comes as a text of
  // type 5005.
  EXPECT_EQ(result.type, 5003);
  EXPECT_EQ(result.value.rvShort, short('x'));
}

// The last reported movement is remembered from one read to the next, so these reads depend on
// their order.
TEST_F(ZPTInputTest, AnUnmovedCursorIsNotReportedAgainUntilAClick)
{
  // Pixel (160,25) shows the point (60,25).
  EXPECT_EQ(grRead({move(150, 25)}, true).value, QString("5009 50,25,0"));
  // The first move repeats the point of the previous read and is passed over; the second, to pixel
  // (160,25), is what the read returns.
  Read read = grRead({move(150, 25), move(160, 25)}, true);
  EXPECT_EQ(read.type, 5);
  EXPECT_EQ(read.value, QString("5009 60,25,0")) << "the same point is not reported twice";
  read = grRead({click(160, 25)}, true);
  EXPECT_EQ(read.type, 3);
  // The same point as the last reported movement, yet reported again, because the click in between
  // cleared the memory.
  read = grRead({move(160, 25)}, true);
  EXPECT_EQ(read.type, 5) << "a click forgets the last movement";
  EXPECT_EQ(read.value, QString("5009 60,25,0"));
}

TEST_F(ZPTInputTest, AnEventReadThatCannotDeliverItsResultSetsErrorNumber52)
{
  int type = 0;
  zpt_resbufW result = {};
  // No answers are set up: a read with nowhere to put its result has to fail at once, without
  // waiting for an event.
  EXPECT_EQ(io().GetGrReadZPT(0, &type, nullptr, false), kKrResultError);
  EXPECT_EQ(db().getERRNO(), 52);
  EXPECT_EQ(io().GetInputContextCount(), 1);
  // Cleared so that the next 52 can only come from the next call.
  db().setERRNO(0);
  EXPECT_EQ(io().GetGrReadZPT(0, nullptr, &result, false), kKrResultError);
  EXPECT_EQ(db().getERRNO(), 52);
  // The copy of a typed text that cannot be made.
  api().refuseStrings = true;
  int code = 0;
  command({RawText(L"abc\n")}, [&]() { code = io().GetGrReadZPT(0, &type, &result, false); });
  EXPECT_EQ(code, kKrResultError);
  EXPECT_EQ(db().getERRNO(), 52);
}

TEST_F(ZPTInputTest, AnEventReadOutsideTheLimitsReadsAgain)
{
  limits();
  const Read read = grRead({typed(L"15,15\n"), click(150, 25), typed(L"2,2\n")});
  EXPECT_EQ(read.type, 3);
  EXPECT_EQ(read.value, QString("5009 2,2,0"));
  // One message each for the typed and the picked point; both are refused before 2,2 is accepted.
  EXPECT_EQ(m_hub.output.count("Outside drawing boundaries"), 2);
}

// ---------------------------------------------------------------------------
// The trackers

class KeyboardHit : public CKrHitTestInfo
{
public:
  CKrDocument* GetDocument() const override { return nullptr; }
  QEvent* GetEvent() const override { return nullptr; }
  QPointF GetDevicePosition() const override { return QPointF(); }
  OdGePoint3d GetCursorPoint() const override { return OdGePoint3d::kOrigin; }
  bool IsKeyboardEvent() const override { return keyboard; }
  bool IsMouseMove() const override { return !keyboard; }
  void ProcessKeyboardEvent(CKrTrackerContext*) override { ++handled; }
  bool keyboard = true;
  int handled = 0;
};

// One hit serves all three updates, so the count has to stay at 1 after the first: the second
// tracker holds the key back, and the third update is no key press.
TEST(KrZPTInputTracker, PassesKeyPressesOnUnlessFlag0x20ForbidsIt)
{
  KeyboardHit hit;
  CKrZPTInputTracker open(0x01);
  open.Update(nullptr, &hit);
  EXPECT_EQ(hit.handled, 1);
  CKrZPTInputTracker closed(0x20 | 0x01);
  closed.Update(nullptr, &hit);
  EXPECT_EQ(hit.handled, 1);
  hit.keyboard = false;
  open.Update(nullptr, &hit);
  EXPECT_EQ(hit.handled, 1) << "a mouse event is not the keyboard's";
}
} // namespace
