// The user-input object of a document: the prompt cycle, the wait loop and
// the point and corner prompts, on a small document with a real drawing.
#include "PromptTestSupport.h"

#include <userinput/KrUserIOImpl.h>

#include <commandline/KrEventFilter.h>
#include <commandline/KrMacroParser.h>
#include <documents/KrDatabaseImpl.h>
#include <hostservices/KrHostAppServicesImpl.h>

#include <maker/KrSelectionSetImpl.h>
#include <maker/KrUserIOTracker.h>
#include <maker/KrViewImpl.h>

#include <kernel/KrCustomEvent.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLine.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A document with a drawing, a window of 200 by 100 pixels that shows the
// points from (-100,-50) to (100,50), and its user-input object.
class PromptDocument : public NullDocument
{
public:
  // The database and the view are ready before io is created, because the user-input object
  // receives this document and may ask it for both. io is therefore the last thing built and the
  // first taken down.
  PromptDocument()
  {
    // kOdRxObjAttach lets the smart pointer take over the reference that new already holds.
    // Without it the pointer would add a second reference and the database would never be freed.
    CKrDatabaseImplPtr db(new CKrDatabaseImpl, kOdRxObjAttach);
    db->createDefaultSymbolTables();
    OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
    m_pKrDatabase = db;
    window.setGeometry(100, 100, 200, 100);
    // The camera looks straight down on the origin with a field of 200 by 100 units on a window of
    // 200 by 100 pixels, so one pixel is one unit. Pixel (x,y) shows the point (x-100, 50-y); the
    // y axis is flipped. The expected points of the cursor and mouse tests rest on this mapping.
    view.setView(OdGePoint3d(0, 0, 1), OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, 200, 100);
    io.reset(new CKrUserIOImpl(this));
  }
  ~PromptDocument() override
  {
    // The user-input object goes while the database it works on is still held; the reference to
    // the database is dropped only afterwards.
    io.reset();
    m_pKrDatabase.release();
  }

  // One object answers both as the user input and as the input point manager, so reactors added
  // through either interface reach the same prompts.
  CKrUserIO* GetKrUserIO() override { return io.get(); }
  CKrInputPointManager* GetKrInputPointManager() override { return io.get(); }
  QWidget* GetOverallWindow() override { return &window; }
  const QWidget* GetOverallWindow() const override { return &window; }
  CKrView* GetActiveKrView() override { return &view; }
  const CKrView* GetActiveKrView() const override { return &view; }
  CKrDocument* GetKrDocument() override { return this; }
  const CKrDocument* GetKrDocument() const override { return this; }
  bool IsValid() const override { return true; }
  // Counting does nothing here: the fixture's unique_ptr is the sole owner, and a release() by a
  // caller must not delete the document.
  void addRef() override {}
  void release() override {}

  CKrDatabase* database() { return m_pKrDatabase.get(); }

  QWidget window;
  CKrViewImpl view;
  std::unique_ptr<CKrUserIOImpl> io;
};

// A tracker that carries nothing but a name, so that the order of a tracker list can be compared
// as a list of strings.
class NamedTracker : public CKrTracker
{
public:
  explicit NamedTracker(const wchar_t* name) : m_name(name) {}
  CKrString GetName() const override { return m_name; }

private:
  CKrString m_name;
};

// Records what a point prompt tells its reactors. A Notices lives on the stack of a test, so it
// has to be removed from the manager before it goes out of scope, either by the test or by itself
// through removeSelf.
struct Notices : CKrInputContextReactor
{
  void BeginGetPoint(CKrUserIO* userIO) override
  {
    ++begins;
    // The flags are read at the start because they are cleared once the prompt has ended. With
    // removeSelf the reactor then leaves in the middle of the notification; manager must be set in
    // that case, as it is used without a check.
    flagsSeen.push_back(userIO->InitgetFlags());
    if (removeSelf)
      manager->RemoveInputContextReactor(this);
  }
  void EndGetPoint(int result, CKrUserIO*, const OdGePoint3d& point) override
  {
    // Result and point are stored together, so the same index in both lists belongs to the same
    // prompt, including prompts that were cancelled.
    results.push_back(result);
    points.push_back(point);
  }
  int begins = 0;
  bool removeSelf = false;
  CKrInputPointManager* manager = nullptr;
  std::vector<int> flagsSeen;
  std::vector<int> results;
  std::vector<OdGePoint3d> points;
};

// Copies the names into std::wstring, so that EXPECT_EQ compares text and not tracker addresses.
std::vector<std::wstring> names(const std::vector<CKrTracker*>& trackers)
{
  std::vector<std::wstring> result;
  for (CKrTracker* tracker : trackers)
    result.push_back(tracker->GetName().str());
  return result;
}

// Raw text is still to be split by the parser, so it has to carry its own terminator: "1,1\n" is a
// finished answer, and "abc\n1,1\n" holds two answers in a row.
OdResBufPtr raw(const wchar_t* text) { return OdResBuf::newRb(OdResBuf::kRtRawText, OdString(text)); }

class UserIOTest : public ::testing::Test
{
protected:
  // The order matters: the base database class is registered before the derived one, and the hub
  // with its services is installed before the document is built, since building it already creates
  // a database. Parser and wait road come last because both are given the document.
  void SetUp() override
  {
    CKrDatabase::rxInit();
    CKrDatabaseImpl::rxInit();
    m_services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    m_hub.services = m_services.get();
    SetKrSystemServices(&m_hub);
    m_document.reset(new PromptDocument);
    m_hub.manager.active = m_document.get();
    m_parser.reset(new FeedingParser(m_document.get()));
    m_road.Install(m_document.get());
    // Pixel (100,50) is the middle of the view, the point (0,0). Every test starts from this
    // cursor position unless it sets another.
    io().GetHitTestInfo().SetDevicePosition(QPointF(100, 50));
  }
  // Undoes SetUp in reverse. The wait road and the parser go before the document they were given,
  // and the classes are unregistered only when the document's database and the services have been
  // let go.
  void TearDown() override
  {
    m_road.Uninstall();
    m_parser.reset();
    m_document.reset();
    SetKrSystemServices(nullptr);
    m_services.release();
    CKrDatabaseImpl::rxUninit();
    CKrDatabase::rxUninit();
  }

  CKrUserIOImpl& io() { return *m_document->io; }
  CKrDatabase& db() { return *m_document->database(); }

  // Runs the body as a command whose queued input is the text.
  void command(const wchar_t* queued, const std::function<void()>& body)
  {
    // With null or empty text nothing is queued, so the prompt finds no answer and has to wait in
    // its loop. Tests that push a value themselves pass null for this reason.
    if (queued && *queued)
      m_parser->PushFront(raw(queued));
    m_context.RunBody(m_parser.get(), body);
  }
  // Sends a value to the waiting prompt through the command entry.
  void send(const OdResBufPtr& value) { KrSendCommand(true, m_document.get(), nullptr, value); }
  void sendText(const wchar_t* text) { send(raw(text)); }
  // Runs the step once the prompt waits in its loop.
  void whileWaiting(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

  // Runs one point prompt as a command and returns its result code. base is the point that
  // relative input starts from, fallback the answer to an empty input; either may be null. A kit
  // error raised by the prompt passes through to the caller.
  int point(const wchar_t* queued, OdGePoint3d& result, const OdGePoint3d* base = nullptr,
            const OdGePoint3d* fallback = nullptr)
  {
    int code = 0;
    command(queued, [&]() {
      code = io().GetPoint(L"Point: ", fallback, base, &result, nullptr, CKrString(), false, nullptr, nullptr);
    });
    return code;
  }

  // Delivers the event synchronously, so the window's handlers have run when this returns. The set
  // of held buttons is empty for a release because Qt reports the state after the event.
  void mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& local)
  {
    QWidget& window = m_document->window;
    QMouseEvent event(type, QPointF(local), QPointF(window.mapToGlobal(local)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
  }

  // Its output gathers everything the prompts print and is not emptied between them. A test that
  // counts messages over several cases clears it at the start of each case.
  PromptHub m_hub;
  OdSmartPtr<CKrHostAppServicesImpl> m_services;
  std::unique_ptr<PromptDocument> m_document;
  std::unique_ptr<FeedingParser> m_parser;
  FeedingContext m_context;
  PromptWaitRoad m_road;
};

// ---------------------------------------------------------------------------
// The prompt cycle

TEST_F(UserIOTest, InitgetFlagsReachTheNextPromptAndAreClearedWhenItEnds)
{
  Notices notices;
  io().AddInputContextReactor(&notices);
  io().Initget(0x20);
  OdGePoint3d result;
  EXPECT_EQ(kKrResultNormal, point(L"1,1\n", result));
  EXPECT_EQ(0, io().InitgetFlags()) << "the base context is cleared when the stack falls back to it";

  // A nested prompt inherits the outer flags; the outer ones stay as they were.
  io().Initget(0x08);
  // Opens a context on top of the base one. The flags set next belong to this context, and the
  // prompt run inside it sees them.
  io().BeginInput();
  io().Initget(0x20 | 0x08);
  EXPECT_EQ(kKrResultNormal, point(L"2,2\n", result));
  // The prompt has ended, yet 0x20 | 0x08 = 0x28 is still there: control fell back to the context
  // opened by BeginInput and not to the base one. Only EndInput returns to the base, which also
  // drops the 0x08 set there before.
  EXPECT_EQ(0x28, io().InitgetFlags());
  io().EndInput();
  EXPECT_EQ(0, io().InitgetFlags());
  io().RemoveInputContextReactor(&notices);
  EXPECT_EQ((std::vector<int>{0x20, 0x28}), notices.flagsSeen);
  // The base context stays for good, so a count of 1 means that no prompt has left one behind.
  EXPECT_EQ(1, io().GetInputContextCount());
}

TEST_F(UserIOTest, AReactorThatRemovesItselfIsToldOnceAndTheOthersStillHear)
{
  Notices leaving, staying;
  // This reactor changes the reactor list while the list is being notified. It must miss the end
  // of that same prompt as well, so its results stay empty, while the one registered after it must
  // not be skipped.
  leaving.removeSelf = true;
  leaving.manager = &io();
  io().AddInputContextReactor(&leaving);
  io().AddInputContextReactor(&staying);
  OdGePoint3d result;
  point(L"1,2\n", result);
  point(L"3,4\n", result);
  io().RemoveInputContextReactor(&staying);
  EXPECT_EQ(1, leaving.begins);
  EXPECT_TRUE(leaving.results.empty());
  EXPECT_EQ(2, staying.begins);
  ASSERT_EQ(2u, staying.points.size());
  EXPECT_EQ(OdGePoint3d(3, 4, 0), staying.points[1]);
  EXPECT_EQ((std::vector<int>{kKrResultNormal, kKrResultNormal}), staying.results);
}

TEST_F(UserIOTest, OnlyTheInnermostPromptsTrackersAreRegisteredAndTheOuterOnesReturnExtrasFirst)
{
  // The lists hold plain pointers to these stack objects, so each push is matched by a pop with
  // the same tracker and list before the test ends.
  NamedTracker outer(L"outer"), outerExtra(L"outerExtra"), inner(L"inner"), innerExtra(L"innerExtra");
  std::vector<CKrTracker*> outerList{&outerExtra}, innerList{&innerExtra};
  io().PushTrackers(&outer, &outerList);
  EXPECT_EQ((std::vector<std::wstring>{L"outerExtra", L"outer"}), names(io().GetTrackers()));
  io().PushTrackers(&inner, &innerList);
  EXPECT_EQ((std::vector<std::wstring>{L"innerExtra", L"inner"}), names(io().GetTrackers()));
  io().PopTrackers(&inner, &innerList);
  // Popping the inner pair has to register the outer pair again in its former order, extras before
  // the main tracker.
  EXPECT_EQ((std::vector<std::wstring>{L"outerExtra", L"outer"}), names(io().GetTrackers()));
  io().PopTrackers(&outer, &outerList);
  EXPECT_TRUE(io().GetTrackers().empty());
}

TEST_F(UserIOTest, AnswersAreEchoedAsTheCommandLineShowsThem)
{
  struct Case
  {
    const char* name;
    OdResBufPtr value;
    QString echo;
  };
  // Values are echoed with a line end, cancel and error as starred words without one, and an empty
  // answer prints nothing. The text a<b comes out as a&lt;b because the output is markup, where a
  // bare < would start a tag.
  const Case cases[] = {
      {"short", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(12)), QStringLiteral("12\n")},
      {"real", OdResBuf::newRb(OdResBuf::kRtDouble, 2.5), QStringLiteral("2.5\n")},
      {"markup", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"a<b")), QStringLiteral("a&lt;b\n")},
      {"cancel", OdResBuf::newRb(OdResBuf::kRtCancel), QStringLiteral("*Cancel*")},
      {"error", OdResBuf::newRb(OdResBuf::kRtError), QStringLiteral("*Error*")},
      {"nothing", OdResBuf::newRb(OdResBuf::kRtNone), QString()},
  };
  for (const Case& c : cases)
  {
    m_hub.output.clear();
    io().PrintParameter(c.value);
    EXPECT_EQ(c.echo, m_hub.output) << c.name;
  }
}

TEST_F(UserIOTest, ZoomFactorsAreReadFromTheNumberAndItsUnit)
{
  struct Case
  {
    const wchar_t* text;
    int code;
    double scale;
  };
  // The drawing shows nothing, so a plain number is relative to the limits.
  const double limitsFit = std::min(200.0 / (db().getLIMMAX().x - db().getLIMMIN().x),
                                    100.0 / (db().getLIMMAX().y - db().getLIMMIN().y));
  // A number directly followed by x or xp, in either case, is the scale itself. "2 x" fails
  // because of the blank and "x" because it has no number. A plain number multiplies the scale
  // that fits the limits: for limits of 12 by 9 that is min(200/12, 100/9) = 11.11, so "3" would
  // give 33.33.
  const Case cases[] = {
      {L"2x", kKrResultNormal, 2.0},   {L"2X", kKrResultNormal, 2.0},     {L"2xp", kKrResultNormal, 2.0},      {L"0.5XP", kKrResultNormal, 0.5},
      {L"x", kKrResultError, 0.0},   {L"2 x", kKrResultError, 0.0},   {L"2y", kKrResultError, 0.0},      {L"", kKrResultError, 0.0},
      {L"1", kKrResultNormal, limitsFit}, {L"3", kKrResultNormal, 3 * limitsFit},
  };
  for (const Case& c : cases)
  {
    // Starts at a value that no row expects, so a scale that was not written is noticed. For
    // refused text only the code is compared, and the 0.0 in those rows is not used.
    double scale = -1.0;
    EXPECT_EQ(c.code, io().GetZoomScale(&scale, c.text, &m_document->view)) << CKrString(c.text).ansi_str();
    if (c.code == kKrResultNormal)
    {
      EXPECT_NEAR(c.scale, scale, 1e-9) << CKrString(c.text).ansi_str();
    }
  }
  EXPECT_EQ(kKrResultError, io().GetZoomScale(nullptr, L"2x", &m_document->view));
}

// ---------------------------------------------------------------------------
// Point prompts

TEST_F(UserIOTest, TypedPointsAreAbsoluteOrRelativeToTheLastPoint)
{
  struct Case
  {
    const wchar_t* text;
    bool withBase;
    OdGePoint3d expected;
  };
  const OdGePoint3d base(10, 10, 0);
  // With the base (10,10), "@1,2" adds up to (11,12) and "@5<90" goes 5 units at 90 degrees to
  // (10,15). "2<0" has no @ and ignores the base. A blank ends an answer as a line end does. The
  // order of the rows counts: the last one, a bare "@", leaves (10,10) as the last point for the
  // prompt after the loop.
  const Case cases[] = {
      {L"3,4\n", false, OdGePoint3d(3, 4, 0)},     {L"3,4,5 ", false, OdGePoint3d(3, 4, 5)},
      {L"@1,2\n", true, OdGePoint3d(11, 12, 0)},   {L"@5<90\n", true, OdGePoint3d(10, 15, 0)},
      {L"2<0\n", true, OdGePoint3d(2, 0, 0)},      {L"@\n", true, base},
  };
  for (const Case& c : cases)
  {
    OdGePoint3d result;
    EXPECT_EQ(kKrResultNormal, point(c.text, result, c.withBase ? &base : nullptr)) << CKrString(c.text).ansi_str();
    EXPECT_TRUE(result.isEqualTo(c.expected, OdGeTol(1e-9))) << CKrString(c.text).ansi_str();
    EXPECT_TRUE(db().getLASTPOINT().isEqualTo(c.expected, OdGeTol(1e-9))) << "an accepted point is the last point";
  }
  // Without a base point relative input starts from the last point.
  OdGePoint3d result;
  // The last point is (10,10,0) from the final row, so "@1,1" gives (11,11,0).
  EXPECT_EQ(kKrResultNormal, point(L"@1,1\n", result));
  EXPECT_EQ(OdGePoint3d(11, 11, 0), result);
}

TEST_F(UserIOTest, ADistanceAfterABasePointGoesTowardTheCursor)
{
  const OdGePoint3d base(0, 0, 0);
  // The cursor at pixel (150,50) is the point (50,0).
  io().GetHitTestInfo().SetDevicePosition(QPointF(150, 50));
  OdGePoint3d result;
  // From (0,0) toward the cursor at (50,0) the direction is (1,0), and 10 units along it end at
  // (10,0). The cursor gives only the direction; its own distance of 50 plays no part.
  EXPECT_EQ(kKrResultNormal, point(L"10\n", result, &base));
  EXPECT_TRUE(result.isEqualTo(OdGePoint3d(10, 0, 0), OdGeTol(1e-9)));
  // With the cursor on the base point the answer is the base point.
  io().GetHitTestInfo().SetDevicePosition(QPointF(100, 50));
  // Base and cursor coincide, so there is no direction to go in; the prompt still has to accept
  // the number instead of failing on a vector of length zero.
  EXPECT_EQ(kKrResultNormal, point(L"10\n", result, &base));
  EXPECT_EQ(base, result);
}

TEST_F(UserIOTest, RefusedAnswersWriteTheirMessageAndTheNextAnswerIsTaken)
{
  struct Case
  {
    const char* name;
    int flags;
    const wchar_t* queued;
    QString message;
    OdGePoint3d expected;
  };
  // Each row queues a refused answer followed by a good one. Bit 0x01 is what makes the empty line
  // a refused answer; 13,1 is refused because 13 lies beyond the upper limit of 12.
  const Case cases[] = {
      {"text", 0, L"abc\n1,1\n", QStringLiteral("\nInvalid point."), OdGePoint3d(1, 1, 0)},
      {"empty refused", 0x01, L"\n2,2\n", QStringLiteral("\nInvalid point."), OdGePoint3d(2, 2, 0)},
      {"outside the limits", 0, L"13,1\n3,3\n", QStringLiteral("\nOutside drawing boundaries\n"),
       OdGePoint3d(3, 3, 0)},
  };
  db().setLIMCHECK(true);
  db().setLIMMIN(OdGePoint2d(0, 0));
  db().setLIMMAX(OdGePoint2d(12, 9));
  for (const Case& c : cases)
  {
    m_hub.output.clear();
    // Set again for each row, as the flags last for one prompt only.
    io().Initget(c.flags);
    OdGePoint3d result;
    EXPECT_EQ(kKrResultNormal, point(c.queued, result)) << c.name;
    EXPECT_EQ(c.expected, result) << c.name;
    // One message and two prompt texts show that the prompt refused exactly once and then asked
    // again by itself, within a single call of GetPoint.
    EXPECT_EQ(1, m_hub.output.count(c.message)) << c.name << ": " << m_hub.output.toStdString();
    EXPECT_EQ(2, m_hub.output.count(QStringLiteral("Point: "))) << c.name << ": asked again";
  }
  // No limits check with bit 0x08.
  io().Initget(0x08);
  OdGePoint3d result;
  EXPECT_EQ(kKrResultNormal, point(L"13,1\n", result));
  EXPECT_EQ(OdGePoint3d(13, 1, 0), result);
}

TEST_F(UserIOTest, AKeywordAnswersAPointPromptAndOtherTextAsksForAPointOrKeyword)
{
  // The second list is what the user types from, the first what the program gets back: "c"
  // abbreviates "Close", and the answer is the entry at the same place in the first list,
  // "_Close".
  io().Initget(0, std::vector<CKrString>{L"_Close", L"Undo"}, std::vector<CKrString>{L"Close", L"Undo"});
  // Preset to a point that is not in the input, so that any write to it during the keyword answer
  // would show.
  OdGePoint3d result(9, 9, 9);
  EXPECT_EQ(kKrResultKeyword, point(L"xyz\nc\n", result));
  EXPECT_EQ(CKrString(L"_Close"), io().GetUserInput());
  EXPECT_EQ(OdGePoint3d(9, 9, 9), result) << "a keyword leaves the point";
  EXPECT_EQ(1, m_hub.output.count(QStringLiteral("\nPoint or option keyword required.")));
  EXPECT_EQ(0, m_hub.output.count(QStringLiteral("Invalid point.")));
  // The keywords end with the prompt.
  std::vector<CKrString> abbreviations;
  EXPECT_TRUE(io().GetActiveGlobalKeywords(abbreviations).empty());
}

TEST_F(UserIOTest, AnEmptyAnswerGivesTheDefaultOrTheEmptyAnswer)
{
  const OdGePoint3d fallback(7, 8, 0);
  OdGePoint3d result;
  EXPECT_EQ(kKrResultNormal, point(L"\n", result, nullptr, &fallback));
  EXPECT_EQ(fallback, result);
  // Old text is put in first, so the empty input checked below must have been written by the
  // prompt and not merely left over. Without a default an empty answer counts as a keyword with no
  // text.
  io().SetUserInputText(L"stale");
  EXPECT_EQ(kKrResultKeyword, point(L"\n", result));
  EXPECT_TRUE(io().GetUserInput().isEmpty());
  // With bit 0x80 text that is neither a point nor a known keyword is accepted as the answer and
  // comes back through GetUserInput.
  io().Initget(0x80);
  EXPECT_EQ(kKrResultKeyword, point(L"words\n", result)) << "free text";
  EXPECT_EQ(CKrString(L"words"), io().GetUserInput());
}

TEST_F(UserIOTest, ACancelEndsThePromptAndLeavesTheLastPoint)
{
  // Last point and base differ on purpose: if the prompt left its base behind as the last point,
  // (1,1) would be found instead of (5,5).
  db().setLASTPOINT(OdGePoint3d(5, 5, 0));
  const OdGePoint3d base(1, 1, 0);
  m_parser->PushFront(OdResBuf::newRb(OdResBuf::kRtCancel));
  Notices notices;
  io().AddInputContextReactor(&notices);
  OdGePoint3d result;
  EXPECT_EQ(kKrResultCancel, point(nullptr, result, &base));
  io().RemoveInputContextReactor(&notices);
  EXPECT_EQ(OdGePoint3d(5, 5, 0), db().getLASTPOINT());
  // Reactors hear the end of a cancelled prompt too, so whatever they set up at its beginning can
  // be undone.
  EXPECT_EQ(std::vector<int>{kKrResultCancel}, notices.results);
  EXPECT_TRUE(m_hub.output.endsWith(QStringLiteral("*Cancel*")));
  EXPECT_EQ(1, io().GetInputContextCount());
}

TEST_F(UserIOTest, ATokenSentWhileThePromptWaitsAnswersIt)
{
  bool pendingWhileWaiting = false;
  whileWaiting([&]() {
    // The step comes from a timer, which fires only once an event loop runs. It therefore executes
    // inside the prompt's wait, where IsPending must be true.
    pendingWhileWaiting = io().IsPending();
    // Events of the custom types that are not custom events are left alone.
    QEvent plain1273(QEvent::Type(1273)), plain1286(QEvent::Type(1286)), plain1264(QEvent::Type(1264));
    // These events carry only the type number and none of the custom event's data. A handler that
    // casts by the number alone would read members that do not exist.
    QCoreApplication::sendEvent(qApp, &plain1273);
    QCoreApplication::sendEvent(qApp, &plain1286);
    QCoreApplication::sendEvent(qApp, &plain1264);
    sendText(L"4,5\n");
  });
  OdGePoint3d result;
  EXPECT_EQ(kKrResultNormal, point(nullptr, result));
  EXPECT_TRUE(pendingWhileWaiting);
  EXPECT_FALSE(io().IsPending());
  EXPECT_EQ(OdGePoint3d(4, 5, 0), result);
  EXPECT_TRUE(m_hub.output.contains(QStringLiteral("4,5\n"))) << "the answer is echoed";
}

// A point given as a value by LISP, a macro or an add-in stands as given:
// in the user system when its parser says so, and never moved by the
// running snaps a pick would take.
TEST_F(UserIOTest, APointValueOfTheParserIsTakenInItsSystemAndNotSnapped)
{
  OdDbBlockTableRecordPtr space = db().getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(11.5, 2, 0));
  line->setEndPoint(OdGePoint3d(40, 2, 0));
  space->appendOdDbEntity(line);
  m_services->setOSMODE(1);
  // With the user origin at (10,0,0) the value (1,2,0) means (11,2,0) in the drawing, which is
  // half a unit from the start of the line and so within reach of the snap.
  db().setUCSORG(OdGePoint3d(10, 0, 0));
  io().SetCurrentOSMODE(1);
  // Shows that snapping really works at this place. Without it the loop below could pass simply
  // because no snap was active.
  ASSERT_EQ(OdGePoint3d(11.5, 2, 0), io().CorrectPickedPoint(OdGePoint3d(11, 2, 0))) << "a pick there snaps";
  const struct
  {
    bool ucs;
    OdGePoint3d expected;
  } cases[] = {{true, OdGePoint3d(11, 2, 0)}, {false, OdGePoint3d(1, 2, 0)}};
  for (const auto& c : cases)
  {
    // The same value is read in both systems: 1 + 10 = 11 when the parser says it is in user
    // coordinates, and 1 unchanged when it does not. A snapped answer would have 11.5 instead of
    // 11.
    m_parser->SetUCS(c.ucs);
    m_parser->PushFront(OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 0)));
    OdGePoint3d result;
    EXPECT_EQ(kKrResultNormal, point(nullptr, result));
    EXPECT_EQ(c.expected, result) << c.ucs;
  }
  m_parser->SetUCS(false);
  m_services->setOSMODE(0);
  io().SetCurrentOSMODE(0);
}

TEST_F(UserIOTest, ATransparentPromptInsideAWaitKeepsTheOuterOneWaiting)
{
  OdGePoint3d innerResult;
  int innerCode = 0;
  // The token "'inner" runs a prompt of its own in place and gives no value.
  m_parser->hook = [&](const OdResBufPtr& in, OdResBufPtr& out) {
    // Returning false leaves the token to the parser, returning true means it has been dealt with
    // and out holds its value. By now the raw text has become a string that still ends with its
    // line end, hence the comparison with "'inner\n".
    if (in->restype() != OdResBuf::kRtString || CKrString(in->getString()) != L"'inner\n")
      return false;
    innerCode = io().GetPoint(L"Inner: ", nullptr, nullptr, &innerResult, nullptr, CKrString(), false, nullptr,
                              nullptr);
    // An empty value is no answer for the outer prompt, so it goes on waiting.
    out = OdResBuf::newRb(OdResBuf::kRtNone);
    return true;
  };
  whileWaiting([&]() {
    sendText(L"'inner\n");
  });
  // The inner prompt waits in a loop of its own; its answer comes next, then the outer one's.
  QTimer::singleShot(50, [&]() { sendText(L"1,2\n"); });
  // The delays keep the order: the token at 0 starts the inner prompt, the one at 50 answers it,
  // and this one answers the outer prompt. The steps refer to locals of the test, so all of them
  // must fire before it ends, which holds because the outer prompt waits for the last.
  QTimer::singleShot(100, [&]() { sendText(L"3,4\n"); });
  OdGePoint3d result;
  EXPECT_EQ(kKrResultNormal, point(nullptr, result));
  EXPECT_EQ(kKrResultNormal, innerCode);
  EXPECT_EQ(OdGePoint3d(1, 2, 0), innerResult);
  EXPECT_EQ(OdGePoint3d(3, 4, 0), result);
  EXPECT_EQ(1, m_hub.output.count(QStringLiteral("Inner: ")));
}

// The next points of a polygon or a fence are asked with the rubber frame
// through the points given so far.
TEST_F(UserIOTest, PolygonAndFencePointsAreAskedWithTheirFrame)
{
  // Each queue holds the option and two points, so the prompt for the third point is the first
  // that has to wait, and its frame has two points. The colour mode tells window (1) from crossing
  // (2), since both use the polygon frame.
  const struct
  {
    const char* name;
    const wchar_t* queued;
    int frameMode;
    int colourMode;
  } cases[] = {
      {"WindowPolygon", L"WP\n-1,-1\n11,-1\n", CKrFrameTracker::kPolygonFrame, 1},
      {"CrossingPolygon", L"CP\n-1,-1\n11,-1\n", CKrFrameTracker::kPolygonFrame, 2},
      {"Fence", L"F\n-1,-1\n11,-1\n", CKrFrameTracker::kFenceFrame, -1},
  };
  for (const auto& c : cases)
  {
    // The points of the frame the waiting prompt shows; -1 without one.
    int framePoints = -1;
    // The trackers are registered only while the prompt runs, so the frame has to be looked at
    // from inside the wait. If no frame matches in mode and colour, framePoints stays -1 and the
    // check fails.
    whileWaiting([&]() {
      for (const CKrTracker* tracker : io().GetTrackers())
        if (const auto* frame = dynamic_cast<const CKrFrameTracker*>(tracker))
          if (frame->GetFrameMode() == c.frameMode && frame->GetColourMode() == c.colourMode)
            framePoints = int(frame->GetPoints().size());
      // Enter ends the contour, and then the selection.
      sendText(L"\n");
      // The second Enter is delayed until the first has closed the contour and the selection
      // prompt is waiting again.
      QTimer::singleShot(50, [&]() { sendText(L"\n"); });
    });
    CKrSelectionSetImplPrivate set(m_document.get());
    command(c.queued, [&]() {
      io().DoSSGet(1, &set, 0, CKrString(), CKrString(), nullptr, nullptr, false, 0, nullptr);
    });
    EXPECT_EQ(2, framePoints) << c.name;
  }
}

// The cursor of a selection pass: the pick box for a pick, the big cross for
// the first corner of a window, crossing or box and for polygon and fence
// points; after the prompt the tracker list is as it was.
TEST_F(UserIOTest, SelectionPassesAskForTheirCursor)
{
  // Each queue stops just before the prompt whose cursor is wanted, so that this prompt waits. The
  // expected kind is 2 for the pick box and 3 for the big cross; 0 is the value when no prompt is
  // running.
  const struct
  {
    const char* name;
    const wchar_t* queued;
    int kind;
  } cases[] = {
      {"pick", L"", 2},
      {"window corner", L"W\n", 3},
      {"box corner", L"BOX\n", 3},
      {"fence start point", L"F\n", 3},
      {"next polygon point", L"WP\n-1,-1\n", 3},
  };
  for (const auto& c : cases)
  {
    int kind = -1;
    whileWaiting([&]() {
      kind = io().CursorKind();
      // Ends the selection whatever pass it is in; without it the wait would go on forever.
      send(OdResBuf::newRb(OdResBuf::kRtCancel));
    });
    std::vector<CKrTracker*> trackers;
    CKrSelectionSetImplPrivate set(m_document.get());
    // The caller's list goes in empty and has to come back empty, even though the selection is
    // ended by a cancel.
    command(c.queued, [&]() {
      io().DoSSGet(1, &set, 0, CKrString(), CKrString(), nullptr, nullptr, false, 0, &trackers);
    });
    EXPECT_EQ(c.kind, kind) << c.name;
    EXPECT_TRUE(trackers.empty()) << c.name;
    EXPECT_EQ(0, io().CursorKind()) << c.name;
  }
}

TEST_F(UserIOTest, ALeftClickAnswersAPointPromptAndARightClickDoesNot)
{
  m_document->window.show();
  bool waitingAfterRightClick = false;
  whileWaiting([&]() {
    mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(20, 20));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, QPoint(20, 20));
    waitingAfterRightClick = io().IsPending();
    // The press alone gives the point; no release follows. It comes after the pending state was
    // read, as it ends the wait.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(150, 25));
  });
  OdGePoint3d result;
  EXPECT_EQ(kKrResultNormal, point(nullptr, result));
  EXPECT_TRUE(waitingAfterRightClick);
  // Pixel (150,25) shows the point (50,25).
  EXPECT_TRUE(result.isEqualTo(OdGePoint3d(50, 25, 0), OdGeTol(1e-9)))
      << result.x << "," << result.y << "," << result.z;
  m_document->window.hide();
}

TEST_F(UserIOTest, AKitErrorInsideTheWaitEndsItAndIsRaisedAfterTheLoop)
{
  m_parser->hook = [](const OdResBufPtr& in, OdResBufPtr&) -> bool {
    if (in->restype() == OdResBuf::kRtString && CKrString(in->getString()) == L"boom\n")
      throw OdError(eInvalidInput);
    return false;
  };
  db().setLASTPOINT(OdGePoint3d(5, 5, 0));
  const OdGePoint3d base(1, 1, 0);
  bool sendReturned = false;
  // The error is thrown while sendText is delivering the answer. Qt does not support exceptions
  // that pass through its event handling, so the error is held back, sendText returns normally,
  // and the error is raised again once the wait loop has ended.
  whileWaiting([&]() {
    sendText(L"boom\n");
    sendReturned = true;
  });
  OdGePoint3d result;
  // Starts as eOk, so a prompt that returns without raising the error fails the comparison below.
  OdResult raised = eOk;
  try
  {
    point(nullptr, result, &base);
  }
  catch (const OdError& error)
  {
    raised = error.code();
  }
  EXPECT_EQ(eInvalidInput, raised);
  EXPECT_TRUE(sendReturned) << "the error does not leave through the event delivery";
  EXPECT_FALSE(io().IsPending());
  EXPECT_EQ(1, io().GetInputContextCount());
  EXPECT_TRUE(io().GetTrackers().empty());
  EXPECT_EQ(OdGePoint3d(5, 5, 0), db().getLASTPOINT());
}

// Every kind of prompt leaves its input context behind it when a kit error
// ends it, and gives the parser back the switches it changed.
TEST_F(UserIOTest, AKitErrorLeavesNoPromptsContextBehind)
{
  // Throws on any text, raw or already split, so each kind of prompt fails at its first answer.
  m_parser->hook = [](const OdResBufPtr& in, OdResBufPtr&) -> bool {
    if (in->restype() == OdResBuf::kRtRawText || in->restype() == OdResBuf::kRtString)
      throw OdError(eInvalidInput);
    return false;
  };
  CKrString text;
  double real = 0.0;
  int integer = 0;
  const struct
  {
    const char* label;
    std::function<void()> prompt;
  } prompts[] = {
      {"string", [&]() { io().GetString(false, L"Text: ", CKrString(), &text, nullptr, nullptr); }},
      {"keyword", [&]() { io().GetKeyword(L"Option: ", CKrString(), &text, nullptr, nullptr); }},
      {"real", [&]() { io().GetDouble(L"Real: ", nullptr, &real, nullptr, nullptr, CKrString(), nullptr); }},
      {"integer", [&]() { io().GetInt(L"Integer: ", nullptr, &integer, nullptr, nullptr, CKrString(), nullptr); }},
      {"distance",
       [&]() {
         io().GetDist(L"Distance: ", nullptr, nullptr, &real, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
       }},
      {"angle",
       [&]() {
         io().GetAngle(L"Angle: ", nullptr, nullptr, &real, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
       }},
  };
  // All the prompts share one parser and one user-input object, so a context or parser switch that
  // one of them leaves behind is caught in its own pass, under its label.
  for (const auto& p : prompts)
  {
    SCOPED_TRACE(p.label);
    bool raised = false;
    try
    {
      command(L"boom\n", p.prompt);
    }
    catch (const OdError&)
    {
      raised = true;
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(1, io().GetInputContextCount());
    EXPECT_FALSE(io().IsPending());
    EXPECT_FALSE(m_parser->IsLISPIgnored());
    EXPECT_FALSE(m_parser->IsWhiteSpaceIgnored());
    // Removes what is left of the refused text, so that the next prompt starts with its own input.
    m_parser->ClearBuffer();
  }
}

// ---------------------------------------------------------------------------
// Corner prompts

TEST_F(UserIOTest, ACornerPromptTakesPointsRelativeToTheBaseCornerAndIntegersAsDistances)
{
  const OdGePoint3d corner(2, 3, 0);
  OdGePoint3d result;
  int code = 0;
  // The base corner is the origin of relative input: (2,3) + (4,5) = (6,8).
  command(L"@4,5\n", [&]() {
    code = io().GetCorner(L"Corner: ", nullptr, corner, &result, nullptr, CKrString(), nullptr, nullptr);
  });
  EXPECT_EQ(kKrResultNormal, code);
  EXPECT_EQ(OdGePoint3d(6, 8, 0), result);
  EXPECT_EQ(corner, db().getLASTPOINT()) << "a corner leaves the base corner as the last point";

  // The cursor at pixel (100,0) is the point (0,50): 300 toward it from (0,0).
  io().GetHitTestInfo().SetDevicePosition(QPointF(100, 0));
  // A whole number is taken as a distance from the base corner. The direction from (0,0) to the
  // cursor at (0,50) is (0,1), so 300 units give (0,300), far outside the visible area, which does
  // not matter.
  m_parser->PushFront(OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(300)));
  // Passed in so that the prompt can add its rubber frame next to the caller's own trackers; the
  // frame must be taken out again before the call returns.
  std::vector<CKrTracker*> extras;
  command(nullptr, [&]() {
    code = io().GetCorner(L"Corner: ", nullptr, OdGePoint3d::kOrigin, &result, nullptr, CKrString(), &extras,
                          nullptr);
  });
  EXPECT_EQ(kKrResultNormal, code);
  EXPECT_TRUE(result.isEqualTo(OdGePoint3d(0, 300, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(extras.empty()) << "the frame leaves the caller's list";
}
} // namespace
