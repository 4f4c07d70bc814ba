// The command message's prompts over a scripted user input of the active
// document: keywords and their names, the input flags, the refused angle
// defaults, yes/no answers, keyword answers of value prompts, the result
// types of the host codes, the add-in trackers' list and the bridge that
// hands them the cursor.
#include "app/omCommandMessage_o.h"
#include "app/omPromptBlockInsertion.h"
#include "app/omPromptKinds.h"
#include "ui/omTracker_o.h"
#include "values/omMathObjects.h"

#include "KrInterfaceStubs.h"
#include "NullKrDatabase.h"
#include "NullUserIO.h"
#include "WrapperFixture.h"

#include <kernel/KrCommandContext.h>
#include <kernel/KrResultCodes.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/EdCommandStack.h>
#include <kit/ResBuf.h>

#include <om/omEvents.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace
{
// One prompt of the host: its code, and the keyword or text it leaves.
struct Answer
{
  // Handed back unchanged as the return value of the prompt call that takes this answer.
  int code;
  QString text;
  // Read by the value prompts alone, and there only when the code is kKrResultNormal; GetKeyword
  // ignores it.
  double number = 0.0;
};

// Plays the user from a script. Each prompt takes one entry from the front of answers, while the
// flags, defaults and keyword count it was given are kept for the test to check. Both Initget
// overloads append to the same list, so initgets holds the flags in call order whether or not
// keywords came with them.
class ScriptedIO : public NullUserIO
{
public:
  void Initget(int flags) override { initgets.push_back(flags); }
  void Initget(int flags, const std::vector<CKrString>& globals, const std::vector<CKrString>&) override
  {
    initgets.push_back(flags);
    // The plain Initget does not reset this, so the count is that of the latest call that carried
    // a keyword list.
    keywords = globals.size();
  }
  int GetKeyword(const CKrString&, const CKrString& fallback, CKrString* result, CKrEdInputTracker*,
                 std::vector<CKrTracker*>* trackers) override
  {
    // Recorded as the host receives it, so a test sees the global name with its underscore, such
    // as _Yes.
    defaults.push_back(fallback.toQString());
    trackerCounts.push_back(trackers != nullptr ? static_cast<int>(trackers->size()) : -1);
    const Answer answer = next();
    // An empty answer takes the default in upper case.
    *result = CKrString(answer.text.isEmpty() ? fallback.toQString().toUpper() : answer.text);
    return answer.code;
  }
  int GetDist(const CKrString&, const double* fallback, const OdGePoint3d*, double* result, const CKrRange<double>*,
              CKrEdInputTracker*, const CKrString&, bool, std::vector<CKrTracker*>*, const OdGePlane*) override
  {
    return value(fallback, result);
  }
  int GetAngle(const CKrString&, const double* fallback, const OdGePoint3d*, double* result, const CKrRange<double>*,
               CKrEdInputTracker*, const CKrString&, bool, std::vector<CKrTracker*>*, const OdGePlane*) override
  {
    return value(fallback, result);
  }
  // Runs through the double-based helper, which loses nothing because a double holds every 32-bit
  // int exactly. Unlike GetDist and GetAngle, which leave the result alone unless the code is
  // normal, this one writes it for any code: got starts at 0, so a cancel or keyword answer yields
  // 0.
  int GetInt(const CKrString&, const int* fallback, int* result, const CKrRange<int>*, CKrEdInputTracker*,
             const CKrString&, std::vector<CKrTracker*>*) override
  {
    double got = 0;
    const double given = fallback != nullptr ? *fallback : 0;
    const int code = value(fallback != nullptr ? &given : nullptr, &got);
    *result = static_cast<int>(got);
    return code;
  }
  // The text of the latest answer taken. The value prompts have no text result, so this is the way
  // a keyword typed at one of them gets out.
  CKrString GetUserInput() const override { return last; }

  std::deque<Answer> answers;
  std::vector<int> initgets;
  std::vector<QString> defaults;
  std::vector<int> trackerCounts;
  std::size_t keywords = 0;
  CKrString last;
  // Counts prompts that reached the host, including those answered by the cancel that stands in
  // for an empty script.
  int asked = 0;

private:
  Answer next()
  {
    ++asked;
    // A prompt beyond the end of the script is cancelled, so a test that asks once too often gets
    // a cancel code rather than reading an empty queue.
    Answer answer = answers.empty() ? Answer{kKrResultCancel, QString()} : answers.front();
    if (!answers.empty())
      answers.pop_front();
    // Overwritten by every answer, so one without text leaves the last input empty.
    last = CKrString(answer.text);
    return answer;
  }
  // Shared end of the number prompts. It logs the default as text, 1.0 becoming "1" and a null
  // pointer "none", then takes the next answer. The result is untouched unless the code is normal,
  // so callers must give it a starting value themselves.
  int value(const double* fallback, double* result)
  {
    defaults.push_back(fallback != nullptr ? QString::number(*fallback) : QStringLiteral("none"));
    const Answer answer = next();
    if (answer.code == kKrResultNormal)
      *result = answer.number;
    return answer.code;
  }
};

class RunningCommand : public CKrCommandContext
{
public:
  // Public so that a test can change it. A name here means a command is running; an empty string
  // means none is, which sends prompts through the hidden command.
  CKrString running = CKrString(L"ADDINCOMMAND");
  void PushToken(CKrCommandToken*) override {}
  void PopToken() override {}
  CKrCommandToken* GetActiveCommandToken() const override { return nullptr; }
  int GetCommandStackDepth() const override { return 1; }
  bool IsLISPActive() const override { return false; }
  bool IsTransparentCommandActive() const override { return false; }
  CKrString GetActiveCommandName() const override { return running; }
};

// A document whose user input and command context are the scripted ones above, held by value so
// that a test can fill and inspect them directly.
class PromptingDocument : public NullDocument
{
public:
  PromptingDocument() { m_pKrDatabase = drawing; }
  // Attaching takes over the reference that new created, so this pointer does not add a second
  // one. As a member it is already built when the constructor body uses it.
  OdSmartPtr<NullKrDatabase> drawing{new NullKrDatabase, kOdRxObjAttach};
  CKrUserIO* GetKrUserIO() override { return &io; }
  // The interface asks for a non-const pointer from a const method, hence the cast; the context
  // member itself is not const.
  CKrCommandContext* GetKrCommandContext() const override { return const_cast<RunningCommand*>(&context); }
  OdStaticRxObject<ScriptedIO> io;
  RunningCommand context;
};

class OneDocument : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  // Null stands for no open drawing; the fixture's constructor fills it in.
  CKrDocument* active = nullptr;
};

// Runs a sent command name as the command stack does: the command executes
// and the run ends with the none code.
class PromptHub : public NullSystemServices
{
public:
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  // Looks the name up among the registered commands and runs it before returning. A prompt made
  // inside the command has therefore taken its scripted answer by the time the caller sees the
  // result. An unknown name or a null chain gives the error code.
  OdResBufPtr SendStringToExecute(const CKrExpressionParserData* options, OdResBuf* chain) override
  {
    sent.push_back(chain != nullptr ? QString::fromStdWString(chain->getString().c_str()) : QString());
    // Holds the setting of the latest call; missing options count as not quiet.
    quiet = options != nullptr && options->m_bSuppressCommandNames;
    OdEdCommandPtr command = chain != nullptr ? odedRegCmds()->lookupCmd(chain->getString(), 3) : OdEdCommandPtr();
    if (command.isNull())
      return OdResBuf::newRb(kKrResultError);
    command->execute(nullptr);
    return OdResBuf::newRb(kKrResultNone);
  }
  OneDocument documents;
  std::vector<QString> sent;
  bool quiet = false;
};

// Puts a scripted document behind the hub and a command message on top. Member order matters:
// scope keeps the address of hub, so hub must be declared first, and message, declared last, is
// destroyed while the hub and the document still exist.
class PromptTest : public ::testing::Test
{
protected:
  PromptTest() { hub.documents.active = &document; }
  ScriptedIO& io() { return document.io; }
  // The list points into texts rather than copying it, so the vector must outlive the list and
  // must not grow while the list is in use.
  QList<QString*> names(std::vector<QString>& texts)
  {
    QList<QString*> list;
    for (QString& text : texts)
      list.append(&text);
    return list;
  }

  PromptHub hub;
  HubScope scope{&hub};
  OdStaticRxObject<PromptingDocument> document;
  omCommandMessage_o message;
};

TEST(PromptKeywords, GlobalNamesAreTheLocalOnesAfterOneUnderscore)
{
  EXPECT_EQ(omKeyword::FromUser(QStringLiteral("Yes")), QStringLiteral("_Yes"));
  EXPECT_EQ(omKeyword::FromUser(QStringLiteral("_Yes")), QStringLiteral("__Yes"));
  // ToUser takes off one underscore at most, so it undoes FromUser even for a name that starts
  // with an underscore itself; a name without one passes through unchanged.
  EXPECT_EQ(omKeyword::ToUser(QStringLiteral("_Yes")), QStringLiteral("Yes"));
  EXPECT_EQ(omKeyword::ToUser(QStringLiteral("__Yes")), QStringLiteral("_Yes"));
  EXPECT_EQ(omKeyword::ToUser(QStringLiteral("Yes")), QStringLiteral("Yes"));
  EXPECT_EQ(omKeyword::ToUser(QString()), QString());
  // Two keywords share the global name _Yes, so the lookup has to settle on the first in list
  // order.
  const QList<omKeyword> list = {omKeyword::FromUser(QStringLiteral("Yes"), QStringLiteral("first")),
                                 omKeyword::FromUser(QStringLiteral("Yes"), QStringLiteral("second"))};
  EXPECT_EQ(omKeyword::FindByGlobal(list, QStringLiteral("_Yes")).local, QStringLiteral("first"));
  // The lookup is case-sensitive, and a miss comes back as a keyword with an empty global name
  // rather than as an error.
  EXPECT_TRUE(omKeyword::FindByGlobal(list, QStringLiteral("_yes")).global.isEmpty());
  // The four codes a prompt can end with map to 1 to 4; the error, the rejection and the unlisted
  // 0 all fall to type 0.
  const struct
  {
    int code;
    int type;
  } codes[] = {{kKrResultNormal, 1}, {kKrResultKeyword, 2}, {kKrResultCancel, 3}, {kKrResultNone, 4},
               {kKrResultError, 0}, {kKrResultRejected, 0}, {0, 0}};
  for (const auto& c : codes)
    EXPECT_EQ(omPromptResultOf(c.code), c.type) << c.code;
}

TEST_F(PromptTest, WhileNoCommandRunsThePromptAsksInsideTheHiddenCommand)
{
  document.context.running = CKrString();
  const QString name = message.commandName();
  ASSERT_TRUE(name.startsWith(QStringLiteral("omPromptFor")));
  // One answer for each of the two prompts below: the first gives 7, the second cancels.
  io().answers = {{kKrResultNormal, QString(), 7.0}, {kKrResultCancel, QString()}};
  long value = 0;
  bool ok = false;
  // The return value and ok say different things: 1 means the call was carried out, ok means a
  // value was entered. The cancel further down returns 1 with ok false.
  ASSERT_EQ(message.PromptForInteger(QStringLiteral("n"), 3, &value, &ok), 1);
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(ok);
  // Checked before the second prompt, which sends the same name again.
  EXPECT_EQ(hub.sent, (std::vector<QString>{name}));
  EXPECT_TRUE(hub.quiet) << "the hidden command's name is not echoed";
  // A cancel inside the hidden command is a prompt that ran.
  ASSERT_EQ(message.PromptForInteger(QStringLiteral("n"), 3, &value, &ok), 1);
  EXPECT_FALSE(ok);
  // Starts at a value other than the expected 2, so the check proves that GetLastError wrote it.
  omRunCommandError_e error = omRunCommandError_e(0);
  message.GetLastError(&error);
  EXPECT_EQ(static_cast<int>(error), 2);

  // The next command message registers the next number; a message that goes
  // takes its command with it.
  auto next = std::make_unique<omCommandMessage_o>();
  const QString nextName = next->commandName();
  // The prefix omPromptFor is 11 characters long, so mid(11) leaves the number. The comparison
  // holds as long as no other command message is created between the two.
  EXPECT_EQ(nextName.mid(11).toInt(), name.mid(11).toInt() + 1);
  next.reset();
  EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(nextName.toStdWString().c_str()), 3).isNull());
  // Destroying the second message must not remove the first one's command, which is still needed
  // by message.
  EXPECT_FALSE(odedRegCmds()->lookupCmd(OdString(name.toStdWString().c_str()), 3).isNull());
}

// Keyword prompts pair their lists before anything is asked; the host's
// global names come back as the add-in's names; the integer default is cut
// to 32 bits; the typed input is the user input's.
TEST_F(PromptTest, KeywordListsArePairedBeforeTheHostIsAskedAndAnswersComeBackByName)
{
  // Two global names against one local name: the lists cannot be paired, so the call returns 0.
  std::vector<QString> yesNo = {QStringLiteral("Yes"), QStringLiteral("No")}, one = {QStringLiteral("Yes")};
  QString keyword;
  long value = 5;
  // 7 is none of the result types checked here, so finding it again below shows that the refused
  // call left the output alone, as it did the value 5.
  omPromptResultType_e type = omPromptResultType_e(7);
  EXPECT_EQ(message.PromptForIntegerOrKeyword(QStringLiteral("n"), QString(), names(yesNo), names(one), 0, 3,
                                              &keyword, &value, &type), 0);
  EXPECT_EQ(io().asked, 0);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(type, omPromptResultType_e(7));

  io().answers = {{kKrResultNormal, QStringLiteral("_No")}};
  bool ok = false;
  ASSERT_EQ(message.PromptForKeyword(QStringLiteral("k"), names(yesNo), QStringLiteral("Yes"), &keyword, &ok), 1);
  EXPECT_TRUE(ok);
  // The host answered with the global name _No; the caller gets the name it supplied, without the
  // underscore.
  EXPECT_EQ(keyword, QStringLiteral("No"));
  EXPECT_EQ(io().keywords, 2u);
  omRunCommandError_e error = omRunCommandError_e(9);
  message.GetLastError(&error);
  EXPECT_EQ(static_cast<int>(error), 0);
  QString typed = QStringLiteral("old");
  EXPECT_EQ(message.GetLastUserInput(&typed), 1);
  // The raw input, unlike the keyword above, keeps its underscore.
  EXPECT_EQ(typed, QStringLiteral("_No"));

  // The second text and the flags of PromptForKeyword2 are not used.
  io().answers = {{kKrResultNormal, QStringLiteral("_Yes")}};
  ASSERT_EQ(message.PromptForKeyword2(QStringLiteral("k"), QStringLiteral("unused"), names(yesNo), names(yesNo), 0x80,
                                      QString(), &keyword, &type), 1);
  EXPECT_EQ(io().initgets.back(), 0);
  EXPECT_EQ(keyword, QStringLiteral("Yes"));

  io().answers = {{kKrResultNormal, QString(), 2.0}};
  // The default is 2^32 + 1. Its low 32 bits are 1, which is what the host is offered.
  ASSERT_EQ(message.PromptForInteger(QStringLiteral("n"), 4294967297L, &value, &ok), 1);
  EXPECT_EQ(io().defaults.back(), QStringLiteral("1"));
  EXPECT_EQ(value, 2);

  // Without an active document both calls return 0, and GetLastUserInput also clears the text it
  // was given instead of leaving the old input there.
  hub.documents.active = nullptr;
  EXPECT_EQ(message.PrintLine(QStringLiteral("no drawing")), 0);
  EXPECT_EQ(message.GetLastUserInput(&typed), 0);
  EXPECT_TRUE(typed.isEmpty());
}

TEST_F(PromptTest, TheFlagsReachTheHostWithoutTheNoDefaultBit)
{
  std::vector<QString> globals = {QStringLiteral("Up")}, locals = {QStringLiteral("Up")};
  QString keyword;
  double value = 0;
  omPromptResultType_e type = omPromptResultType_e(0);
  io().answers = {{kKrResultNormal, QString(), 2.0}, {kKrResultNormal, QString(), 3.0},
                  {kKrResultNormal, QString(), 4.0}};
  bool ok = false;
  ASSERT_EQ(message.PromptForDistance(QStringLiteral("d"), 1.0, &value, &ok), 1);
  ASSERT_EQ(message.PromptForDistanceOrKeyword(QStringLiteral("d"), QString(), names(globals), names(locals), 0, 1.0,
                                               &keyword, &value, &type), 1);
  // The bit 0x400 means no default: it is removed from the flags, and the host gets a null
  // default, logged as "none", although 1.0 was passed. The rest goes on, so 0x400 | 0x800 arrives
  // as 0x800 | 4.
  ASSERT_EQ(message.PromptForDistanceOrKeyword(QStringLiteral("d"), QString(), names(globals), names(locals),
                                               0x400 | 0x800, 1.0, &keyword, &value, &type), 1);
  // A plain distance hands on no flags; a distance with flags adds 4.
  EXPECT_EQ(io().initgets, (std::vector<int>{0, 4, 0x800 | 4}));
  EXPECT_EQ(io().defaults, (std::vector<QString>{"1", "1", "none"}));
  EXPECT_EQ(value, 4.0);
  EXPECT_EQ(type, omPromptResultType_e(1));
}

TEST_F(PromptTest, AnAngleDefaultBeyondAFullTurnIsRefusedBeforeTheHostIsAsked)
{
  // One answer is enough, because just the first case gets as far as the host.
  io().answers = {{kKrResultNormal, QString(), 0.5}};
  const struct
  {
    double fallback;
    bool asked;
  } cases[] = {{6.283185307179586, true}, {6.283185307179586 + 1e-9, false}, {-7, false}};
  // The limit itself is accepted: the first default is a full turn in radians, the second exceeds
  // it by 1e-9. The third shows that the size counts and not the sign, since -7 is refused as
  // well.
  for (const auto& c : cases) {
    const int before = io().asked;
    double value = -1;
    // Starts true so that a refusal has to write false. The call returns 1 even then, so ok and
    // the last error are what tell a refusal from an answer.
    bool ok = true;
    EXPECT_EQ(message.PromptForAngle(QStringLiteral("a"), c.fallback, &value, &ok), 1);
    EXPECT_EQ(io().asked - before, c.asked ? 1 : 0) << c.fallback;
    EXPECT_EQ(ok, c.asked) << c.fallback;
    omRunCommandError_e error = omRunCommandError_e(0);
    message.GetLastError(&error);
    EXPECT_EQ(static_cast<int>(error), c.asked ? 0 : 1) << "a prompt that never ran is an error";
  }
}

TEST_F(PromptTest, YesOrNoAnswersAndTheirKeywords)
{
  bool value = false, ok = false;
  // An empty answer is the default's global name in upper case: still the true word.
  io().answers = {{kKrResultNormal, QString()}};
  ASSERT_EQ(message.PromptForBool(QStringLiteral("q"), QStringLiteral("Yes"), QStringLiteral("No"), true, &value,
                                  &ok), 1);
  EXPECT_TRUE(value);
  EXPECT_EQ(io().defaults.back(), QStringLiteral("_Yes"));
  // With the same word for true and false an answer could not be told apart, so the call returns
  // 0.
  EXPECT_EQ(message.PromptForBool(QStringLiteral("q"), QStringLiteral("Same"), QStringLiteral("Same"), true, &value,
                                  &ok), 0);

  // On and Off are the two words of the yes/no answer; Back is an extra keyword that is neither.
  std::vector<QString> globals = {QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("Back")};
  std::vector<QString> locals = globals;
  const struct
  {
    const char* answer;
    int type;
    bool value;
    const char* keyword;
  } cases[] = {{"_Off", 1, false, ""}, {"_On", 1, true, ""}, {"_Back", 2, false, "Back"}};
  // The variable value is shared by the rounds, and each expected value differs from what it held
  // before: true, then false, true and false again. The false of _Back is therefore written by the
  // call, along with type 2 and the keyword name.
  for (const auto& c : cases) {
    io().answers = {{kKrResultNormal, QString::fromLatin1(c.answer)}};
    QString keyword;
    omPromptResultType_e type = omPromptResultType_e(0);
    ASSERT_EQ(message.PromptForBoolOrKeyword(QStringLiteral("q"), QString(), names(globals), names(locals), 0,
                                             QStringLiteral("On"), QStringLiteral("Off"), true, &keyword, &value,
                                             &type), 1);
    EXPECT_EQ(static_cast<int>(type), c.type) << c.answer;
    EXPECT_EQ(value, c.value) << c.answer;
    EXPECT_EQ(keyword, QString::fromLatin1(c.keyword)) << c.answer;
  }
}

TEST_F(PromptTest, AKeywordAnswerOfAValuePromptIsTheTypedKeyword)
{
  std::vector<QString> globals = {QStringLiteral("Undo")}, locals = {QStringLiteral("Undo")};
  // A keyword code for the first call and an answer without input for the second, which comes back
  // as type 4.
  io().answers = {{kKrResultKeyword, QStringLiteral("_Undo")}, {kKrResultNone, QString()}};
  QString keyword;
  long value = 9;
  omPromptResultType_e type = omPromptResultType_e(0);
  ASSERT_EQ(message.PromptForIntegerOrKeyword(QStringLiteral("n"), QString(), names(globals), names(locals), 0, 3,
                                              &keyword, &value, &type), 1);
  EXPECT_EQ(type, omPromptResultType_e(2));
  EXPECT_EQ(keyword, QStringLiteral("Undo"));
  EXPECT_EQ(value, 0) << "the default is not the value of a keyword answer";
  ASSERT_EQ(message.PromptForIntegerOrKeyword(QStringLiteral("n"), QString(), names(globals), names(locals), 0, 3,
                                              &keyword, &value, &type), 1);
  EXPECT_EQ(type, omPromptResultType_e(4));

  std::vector<QString> fewer = {QStringLiteral("A")};
  // Both lists hold one name here. The call differs from the accepted ones above in its null value
  // pointer and its local name.
  EXPECT_EQ(message.PromptForIntegerOrKeyword(QStringLiteral("n"), QString(), names(globals), names(fewer), 0, 3,
                                              &keyword, nullptr, &type), 0);
  std::vector<QString> none;
  EXPECT_EQ(message.PromptForKeyword(QStringLiteral("k"), names(none), QString(), &keyword, nullptr), 0);
}

TEST_F(PromptTest, TheAddinsTrackersFollowEveryLaterPrompt)
{
  omTracker_o first([](omObject*) { return true; });
  omTracker_o second([](omObject*) { return true; });
  // The list keeps the pointers in the order added. Adding one that is already there or removing
  // one that is not returns 0 and leaves the list as it was.
  EXPECT_EQ(message.AddTracker(&first), 1);
  EXPECT_EQ(message.AddTracker(&first), 0);
  EXPECT_EQ(message.RemoveTracker(&second), 0);
  EXPECT_EQ(message.AddTracker(&second), 1);
  EXPECT_EQ(message.trackers(), (QList<omTracker_o*>{&first, &second}));
  EXPECT_EQ(message.RemoveTracker(&first), 1);
  EXPECT_EQ(message.trackers(), (QList<omTracker_o*>{&second}));

  // The bridge hands the cursor to the add-in's tracker.
  omPromptTracker bridge(&second);
  // Just the cursor point carries data; the bridge has to manage without a document or an event.
  struct Cursor : CKrHitTestInfo
  {
    CKrDocument* GetDocument() const override { return nullptr; }
    QEvent* GetEvent() const override { return nullptr; }
    QPointF GetDevicePosition() const override { return QPointF(); }
    OdGePoint3d GetCursorPoint() const override { return OdGePoint3d(3, 4, 5); }
  } cursor;
  bridge.Update(nullptr, &cursor);
  double x = 0, y = 0, z = 0;
  // Stops the test before the next line would dereference a null point.
  ASSERT_NE(second.point(), nullptr);
  second.point()->GetPosition(&x, &y, &z);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(3, 4, 5));
}
// The insertion previews over the world XY plane, outside any drawing.
template <class Tracker>
struct PreviewProbe : Tracker
{
  PreviewProbe(const OdGePoint3d& position, const OdGeScale3d& scale)
      : Tracker(nullptr, OdDbObjectId(), position, scale, 0.0, OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis))
  {
  }
  // The this-> is required: m_reference belongs to a base class that depends on the template
  // parameter, and an unqualified name would not be looked up there.
  OdGeScale3d shownScale() const { return this->m_reference->scaleFactors(); }
  double rotation() const { return this->m_reference->rotation(); }
};

TEST(InsertPreview, ThePositionFollowsTheCursorByItsOffset)
{
  PreviewProbe<omElasticInsertTracker> preview(OdGePoint3d(1, 1, 0), OdGeScale3d(1.0));
  preview.overrideInsertionPoint(OdGeVector3d(2, 3, 0));
  // The offset is subtracted from the cursor, (10, 10) - (2, 3) = (8, 7); the starting position
  // (1, 1) plays no part.
  preview.setValue(OdGePoint3d(10, 10, 0));
  EXPECT_TRUE(preview.getBlockReferenceInsertionPoint().isEqualTo(OdGePoint3d(8, 7, 0)));
}

// A corner too close to an axis through the base point is kept as the scale
// (for the prompt to refuse) but the block keeps the scale it shows.
TEST(InsertPreview, TheCornerGivesTheScaleAndMirrorsTheBlock)
{
  const struct
  {
    OdGePoint3d cursor;
    OdGeScale3d scale;
    OdGeScale3d shown;
  } kCases[] = {
      {OdGePoint3d(3, 5, 0), OdGeScale3d(-2, 3, 1), OdGeScale3d(-2, 3, 1)},
      {OdGePoint3d(5, 2, 0), OdGeScale3d(0, 0, 1), OdGeScale3d(2, 2, 2)},
      {OdGePoint3d(9, 2, 0), OdGeScale3d(4, 0, 1), OdGeScale3d(2, 2, 2)},
  };
  for (const auto& c : kCases)
  {
    // A new preview for each case, so the shown scale starts from 2 every time. The base point is
    // (5, 2): the cursor (3, 5) gives the scale (-2, 3), whose negative x mirrors the block, while
    // (9, 2) gives (4, 0), whose zero y leaves the block at 2.
    PreviewProbe<omElasticInsertScaleTracker> preview(OdGePoint3d(5, 2, 0), OdGeScale3d(2.0));
    // The scale to be answered starts at 1, independent of the 2 the block is shown with.
    EXPECT_TRUE(preview.scale().isEqualTo(OdGeScale3d(1, 1, 1)));
    preview.setValue(c.cursor);
    EXPECT_TRUE(preview.scale().isEqualTo(c.scale)) << c.cursor.x << " " << c.cursor.y;
    EXPECT_TRUE(preview.shownScale().isEqualTo(c.shown)) << c.cursor.x << " " << c.cursor.y;
  }
  // The uniform scale is measured from the block's position, not the base point.
  PreviewProbe<omElasticInsertScaleUniformTracker> uniform(OdGePoint3d(0, 0, 0), OdGeScale3d(1.0));
  uniform.overrideInsertionPoint(OdGeVector3d(10, 0, 0));
  // The distance from the block's position (0, 0) is 4; from the base point at (10, 0) it would be
  // about 10.8.
  uniform.setValue(OdGePoint3d(0, 4, 0));
  EXPECT_TRUE(uniform.scale().isEqualTo(OdGeScale3d(4, 4, 4)));
  // The cursor on the position itself gives the scale 0, which is kept as the answer, but the
  // block goes on showing the 4 of the previous move.
  uniform.setValue(OdGePoint3d(0, 0, 0));
  EXPECT_TRUE(uniform.scale().isEqualTo(OdGeScale3d(0, 0, 0)));
  EXPECT_TRUE(uniform.shownScale().isEqualTo(OdGeScale3d(4, 4, 4)));
}

// The rotation runs from 0 up to a whole turn; the block turns about the base
// point at its scaled offset, each cursor position from the same start.
TEST(InsertPreview, TheAngleTurnsTheBlockAboutTheBasePoint)
{
  PreviewProbe<omElasticInsertAngleTracker> preview(OdGePoint3d(0, 0, 0), OdGeScale3d(2.0));
  // Puts the base point at (-1, 0). With scale 2 the block's position lies 2 units from it, to the
  // right at rotation 0.
  preview.overrideInsertionPoint(OdGeVector3d(-1, 0, 0));
  // The cursor is straight above the base point, a quarter turn, so the 2 units now point up and
  // the position becomes (-1, 2).
  preview.setValue(OdGePoint3d(-1, 5, 0));
  EXPECT_NEAR(preview.rotation(), M_PI / 2, 1e-12);
  EXPECT_TRUE(preview.getBlockReferenceInsertionPoint().isEqualTo(OdGePoint3d(-1, 2, 0)));
  // Straight below is three quarters of a turn and not minus a quarter, and the position becomes
  // (-1, -2).
  preview.setValue(OdGePoint3d(-1, -5, 0));
  EXPECT_NEAR(preview.rotation(), 3 * M_PI / 2, 1e-12);
  EXPECT_TRUE(preview.getBlockReferenceInsertionPoint().isEqualTo(OdGePoint3d(-1, -2, 0)));
  const OdGePlane world(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  // Whole turns are added or taken away to reach the range: -90 degrees becomes 270, and 450
  // becomes 90.
  EXPECT_NEAR(omElasticInsertTracker::AngleToRotation(world, -M_PI / 2), 3 * M_PI / 2, 1e-12);
  EXPECT_NEAR(omElasticInsertTracker::AngleToRotation(world, 5 * M_PI / 2), M_PI / 2, 1e-12);
}

class UnrecordedChangesTest : public WrapperFixture
{
};

// What the block insertion prompt adds while it asks goes whole at the end
// of the scope: the drawing and its undo history are as they were, and an
// undo recording switched off by the caller stays off.
TEST_F(UnrecordedChangesTest, ChangesOfTheScopeLeaveTheDrawingAndItsUndoAsTheyWere)
{
  // Added before the undo record starts, as the one entity that has to survive both rounds with
  // its end point at (1, 0, 0).
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  // The baseline for the same check after each round; if there were undo already, that check would
  // say nothing about the scope.
  ASSERT_FALSE(db->hasUndo());
  for (bool disabled : {false, true})
  {
    SCOPED_TRACE(disabled);
    db->disableUndoRecording(disabled);
    {
      // Leaving the enclosing braces destroys the locals in reverse order: inner, then changed,
      // then scratch. The line pointer is thus released before the outer scope takes the changes
      // back.
      omUnrecordedChanges scratch(db.get());
      {
        // The extra braces release the table and the new record while scratch is still alive.
        OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(L"DOOR");
        table->add(record);
      }
      OdDbLinePtr changed = line.safeOpenObject(OdDb::kForWrite);
      changed->setEndPoint(OdGePoint3d(9, 9, 0));
      // A scope within a scope: the line added under it must go too, and ending both must leave no
      // transaction open.
      omUnrecordedChanges inner(db.get());
      addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 5, 0));
    }
    EXPECT_EQ(db->isUndoRecordingDisabled(), disabled);
    EXPECT_FALSE(db->hasUndo());
    EXPECT_EQ(db->numActiveTransactions(), 0);
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
    EXPECT_FALSE(table->has(L"DOOR"));
    OdDbLinePtr kept = line.safeOpenObject();
    EXPECT_TRUE(kept->endPoint().isEqualTo(OdGePoint3d(1, 0, 0)));
    // Counts what is left in model space. The line added under the inner scope would make it 2.
    int entities = 0;
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      ++entities;
    EXPECT_EQ(entities, 1);
  }
  // The last round leaves recording switched off, so it is switched on again before the fixture is
  // torn down.
  db->disableUndoRecording(false);
}
} // namespace
