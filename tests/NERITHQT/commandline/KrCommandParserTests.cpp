// Commands typed at the command prompt and at prompts: echo, repeat, cancel,
// transparent commands, the stack limit, kit errors, the wake-up of a
// waiting prompt, view commands, posted expressions and the event filter.
#include "KrCommandRoadFakes.h"

#include "commandline/KrCommandParser.h"

#include "KrAPIStub.h"

#include <kernel/KrCustomEvent.h>
#include <maker/KrSelectionSetImpl.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>

#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace
{
// A null value counts as 0, so a missing result fails a comparison and does not crash the test.
int typeOf(const OdResBufPtr& value) { return value.isNull() ? 0 : value->restype(); }

// Values that are not strings come out as an empty string, just like an empty answer; use typeOf()
// where the difference matters.
QString textOf(const OdResBufPtr& value)
{
  return value.isNull() || value->restype() != OdResBuf::kRtString ? QString()
                                                                    : CKrString(value->getString()).toQString();
}

// The commands write to ran when they start and to answers for each prompt answered, so a test can
// type a whole line and compare both lists afterwards. The road fixture supplies the hub,
// document, event filter and posted expressions that the parser works with.
class CommandParser : public ::testing::Test
{
protected:
  RoadFixture road;
  QStringList ran;
  QStringList answers;

  // A command that asks twice and keeps the answers.
  void addTwoPointCommand(const wchar_t* name)
  {
    // The lambda keeps the name pointer, not a copy of the text, so callers must pass a string
    // that outlives the command, such as a literal.
    road.addCommand(name, [this, name](OdEdCommandContext*) {
      ran << QString::fromWCharArray(name);
      for (const wchar_t* prompt : {L"\nFirst point: ", L"\nNext point: "})
      {
        OdResBufPtr answer = road.document.io.Prompt(CKrString(prompt));
        // A cancelled prompt ends the command here, so nothing is added to answers and the second
        // prompt is not asked after a cancelled first one.
        if (typeOf(answer) == OdResBuf::kRtCancel)
          throw OdEdCancel();
        // Answers are trimmed, so the tests compare them without any blanks or line ends that came
        // with the token.
        answers << CKrCommandToken::Trimmed(CKrString(textOf(answer))).toQString();
      }
    });
  }
  void addCountingCommand(const wchar_t* name, OdUInt32 flags = 0)
  {
    road.addCommand(name, [this, name](OdEdCommandContext*) { ran << QString::fromWCharArray(name); }, flags);
  }
};

TEST_F(CommandParser, ACommandRunsWithTheDocumentsContextAndEchoesItsName)
{
  OdEdCommandContext* seen = nullptr;
  road.addCommand(L"ROADHELLO", [&](OdEdCommandContext* context) { seen = context; });
  const OdResBufPtr result = road.type(L"roadhello\n");
  EXPECT_EQ(typeOf(result), OdResBuf::kRtNone);
  // The cast turns the document's context into the base type first, so that both sides compare as
  // the same kind of pointer.
  EXPECT_EQ(seen, static_cast<OdEdCommandContext*>(&road.document.context));
  // The echo keeps the typed lower case, while the history below holds the name as it was
  // registered.
  EXPECT_TRUE(road.hub.output.startsWith(QStringLiteral("roadhello"))) << road.hub.output.toStdString();
  EXPECT_TRUE(road.document.context.IsQuiescent());
  EXPECT_EQ(road.document.history.GetLastCommandName(false), CKrString(L"ROADHELLO"));
}

TEST_F(CommandParser, ValuesAfterACommandInAReadyMadeChainAreItsInput)
{
  std::vector<int> types;
  road.addCommand(L"ROADTAKE", [&](OdEdCommandContext* context) {
    // Takes values until the chain is used up, so the parser has nothing left to read as a command
    // or an answer.
    for (OdResBufPtr value = KrCommandNextValue(context); !value.isNull(); value = KrCommandNextValue(context))
      types.push_back(value->restype());
  });
  addCountingCommand(L"ROADAFTER");
  // The arguments are type and value pairs closed by 5000. The first string names the command;
  // 5010 with 7 and 5005 with "seven" are left as its input, hence the two types expected below.
  const OdResBufPtr result = KrSendCommand(true, &road.document, nullptr, 5005, L"ROADTAKE", 5010, 7, 5005,
                                           L"seven", 5000);
  EXPECT_EQ(types, (std::vector<int>{5010, 5005}));
  EXPECT_EQ(typeOf(result), OdResBuf::kRtNone) << "the values were the command's, not answers";
  // A normal command afterwards shows that the chain left the parser ready for new input.
  road.type(L"ROADAFTER\n");
  EXPECT_EQ(ran, QStringList{QStringLiteral("ROADAFTER")});
}

TEST_F(CommandParser, ValuesACommandTookBeforeItFailedDoNotRunAsCommands)
{
  // ROADAFTER is a real command, so if the parser put the taken value back, it would run and
  // appear in ran.
  addCountingCommand(L"ROADAFTER");
  for (const bool cancel : {false, true})
  {
    const wchar_t* name = cancel ? L"ROADCANCELS" : L"ROADFAILS";
    // The command takes one value before it throws; the loop covers both ways out, an error and a
    // cancel.
    road.addCommand(name, [cancel](OdEdCommandContext* context) {
      KrCommandNextValue(context);
      if (cancel)
        throw OdEdCancel();
      throw OdError(eInvalidInput);
    });
    ran.clear();
    // The command took "ROADAFTER" as its own value, then failed.
    KrSendCommand(true, &road.document, nullptr, 5005, name, 5005, L"ROADAFTER", 5000);
    EXPECT_TRUE(ran.isEmpty()) << (cancel ? "cancel: " : "error: ") << ran.join(',').toStdString();
  }
}

TEST_F(CommandParser, AnUnknownCommandIsReportedWithTheHelpKey)
{
  const OdResBufPtr result = road.type(L"FOO\n");
  // Checks the returned value as well as the text, since a caller that sends commands sees just
  // the result.
  EXPECT_EQ(typeOf(result), OdResBuf::kRtError) << "the sender learns that nothing ran";
  EXPECT_TRUE(road.hub.output.contains(QStringLiteral("\nUnrecognized command FOO. Press F1 for help.")))
      << road.hub.output.toStdString();
}

TEST_F(CommandParser, AnEmptyLineRepeatsTheLastCommandOrAsksForHelp)
{
  addCountingCommand(L"HELP");
  addCountingCommand(L"ROADAGAIN");
  // Has to come before any other command, because an empty line asks for help only while there is
  // nothing to repeat.
  road.type(L"\n");
  EXPECT_EQ(ran, QStringList{QStringLiteral("HELP")}) << "no command ran before: help";
  ran.clear();
  road.type(L"ROADAGAIN\n");
  road.type(L"\n");
  // A blank ends input as Enter does, so it repeats the command too: one typed run and two repeats
  // make three entries.
  road.type(L" ");
  EXPECT_EQ(ran, QStringList({QStringLiteral("ROADAGAIN"), QStringLiteral("ROADAGAIN"), QStringLiteral("ROADAGAIN")}));
}

// After _REPEAT each finished command is sent again; a cancelled prompt, a
// cancelled or failed command and the program's exit end that. (A guard ends
// a repetition that would otherwise run on, so a fault fails, not hangs.)
TEST_F(CommandParser, RepetitionEndsAtACancelAnErrorOrTheProgramsExit)
{
  addCountingCommand(L"REPEAT");
  int runs = 0;
  // Counts the runs and steps in at the fifth: runs 1 to 4 return false, then repetition is
  // switched off. The cases expect two runs at most, so the guard stays out of the way while the
  // parser behaves.
  const auto guarded = [&]() {
    if (++runs <= 4)
      return false;
    road.document.context.SetMultipleActive(false);
    return true;
  };
  road.addCommand(L"ROADASK", [&](OdEdCommandContext*) {
    ran << QStringLiteral("ROADASK");
    if (guarded())
      throw OdEdCancel();
    // A prompt whose cancel the command takes as its normal end.
    road.document.io.Prompt(CKrString(L"\nPoint: "));
  });
  road.addCommand(L"ROADFAIL", [&](OdEdCommandContext*) {
    ran << QStringLiteral("ROADFAIL");
    // Once the guard has stepped in, the command returns normally, so a runaway repetition ends
    // through the cleared flag and not through the error being tested.
    if (!guarded())
      throw OdError(eInvalidInput);
  });
  road.addCommand(L"ROADTICK", [&](OdEdCommandContext*) {
    ran << QStringLiteral("ROADTICK");
    // Read before guarded() adds one: runs is 0 in the first run and 1 in the second, so the exit
    // begins during the second.
    road.hub.exiting = runs == 1;
    guarded();
  });
  struct Case
  {
    const wchar_t* typed;
    int runs;
    const char* why;
  };
  // In the first case 1,1 answers the first run's prompt, the command is sent again, and ^C
  // cancels the second prompt. ROADASK ignores that cancel and ends normally, so the parser itself
  // must notice it and stop at two runs.
  const Case cases[] = {
      {L"_REPEAT\nROADASK\n1,1\n^C\n", 2, "the second prompt was cancelled by ^C"},
      {L"_REPEAT\nROADFAIL\n", 1, "the command failed"},
      {L"_REPEAT\nROADTICK\n", 2, "the program began to exit during the second run"},
  };
  for (const Case& c : cases)
  {
    ran.clear();
    runs = 0;
    road.hub.exiting = false;
    road.type(c.typed);
    // REPEAT adds its own entry to ran, so one is taken off to get the runs of the repeated
    // command.
    EXPECT_EQ(ran.size() - 1, c.runs) << c.why << ": " << ran.join(',').toStdString();
    EXPECT_FALSE(road.document.context.IsMultipleActive()) << c.why;
    EXPECT_TRUE(road.document.context.IsQuiescent()) << c.why;
  }
  // The last case leaves the exit flag set; it is cleared before the fixture is torn down.
  road.hub.exiting = false;
}

TEST_F(CommandParser, CaretCCancelsInAnyCaseAndABackslashGivesNoValue)
{
  addTwoPointCommand(L"ROADLINE");
  // The lower-case form is tried at a prompt and the upper-case one with no command running, where
  // the cancel comes back as the result.
  road.type(L"ROADLINE\n^c\n");
  EXPECT_TRUE(answers.isEmpty()) << "the prompt was cancelled";
  EXPECT_TRUE(road.document.context.IsQuiescent());
  EXPECT_EQ(typeOf(road.type(L"^C\n")), OdResBuf::kRtCancel);
  EXPECT_EQ(typeOf(road.type(L"\\\n")), OdResBuf::kRtNone);
}

TEST_F(CommandParser, APromptTakesTheNextTokensAsItsAnswersAndAnEmptyOneStaysEmpty)
{
  addTwoPointCommand(L"ROADLINE");
  // The empty line answers the second prompt with an empty string; it neither repeats a command
  // nor cancels the prompt.
  road.type(L"ROADLINE\n0,0\n\n");
  EXPECT_EQ(answers, QStringList({QStringLiteral("0,0"), QString()}));
}

// Only a quoted name runs a command at a prompt: names of commands, of
// transparent ones too, are answers as typed.
TEST_F(CommandParser, ACommandNameTypedAtAPromptIsItsAnswer)
{
  addTwoPointCommand(L"ROADLINE");
  addCountingCommand(L"ROADZOOM", OdEdCommand::kTransparent);
  // The first answer names a transparent command and the second carries an underscore, yet both
  // reach the command unchanged because neither is quoted.
  road.type(L"ROADLINE\nroadzoom\n_ROADLINE\n");
  EXPECT_EQ(ran, QStringList{QStringLiteral("ROADLINE")});
  EXPECT_EQ(answers, QStringList({QStringLiteral("roadzoom"), QStringLiteral("_ROADLINE")}));
}

TEST_F(CommandParser, ATransparentCommandRunsAtAPromptAndThePromptResumes)
{
  addTwoPointCommand(L"ROADLINE");
  addCountingCommand(L"ROADZOOM", OdEdCommand::kTransparent);
  // 1,1 answers the first prompt, the quoted name runs while the second one waits, and 2,2 then
  // answers that same second prompt.
  road.type(L"ROADLINE\n1,1\n'ROADZOOM\n2,2\n");
  EXPECT_EQ(ran, QStringList({QStringLiteral("ROADLINE"), QStringLiteral("ROADZOOM")}));
  EXPECT_EQ(answers, QStringList({QStringLiteral("1,1"), QStringLiteral("2,2")}));
  EXPECT_TRUE(road.hub.output.contains(QStringLiteral("\nResuming ROADLINE command.")))
      << road.hub.output.toStdString();
  // The resumed prompt must be the one that was interrupted, not the first one again.
  EXPECT_EQ(road.document.io.GetCurrentPrompt(), CKrString(L"\nNext point: "));
}

// Notes each time it is told to drop what may no longer be selected.
class WatchedSelection : public CKrSelectionSetImplPrivate
{
public:
  using CKrSelectionSetImplPrivate::CKrSelectionSetImplPrivate;
  // Notes the arguments, then lets the base class do the real removal, so the selection behaves as
  // usual while it is watched.
  void Remove(int flags, CKrUserIO* userIO, bool print) override
  {
    removals.push_back({flags, userIO, print});
    CKrSelectionSetImplPrivate::Remove(flags, userIO, print);
  }
  struct Removal
  {
    int flags;
    CKrUserIO* userIO;
    bool print;
  };
  std::vector<Removal> removals;
};

TEST_F(CommandParser, TheSelectionOfAWaitingPromptDropsWhatATransparentTokenRemoved)
{
  addTwoPointCommand(L"ROADLINE");
  addCountingCommand(L"ROADZOOM", OdEdCommand::kTransparent);
  WatchedSelection selection(&road.document);
  // The value itself does not matter; the test checks that the same flags arrive in Remove().
  selection.SetRemoveFlags(0x12);
  road.document.io.currentSelection = &selection;
  road.type(L"ROADLINE\n1,1\n'ROADZOOM\n2,2\n");
  // The selection is local while the user IO belongs to the fixture, so the pointer must be
  // cleared before the selection is destroyed.
  road.document.io.currentSelection = nullptr;
  // Once, after the transparent command; not when the whole command ends.
  ASSERT_EQ(selection.removals.size(), 1u);
  EXPECT_EQ(selection.removals[0].flags, 0x12);
  EXPECT_EQ(selection.removals[0].userIO, &road.document.io);
  EXPECT_FALSE(selection.removals[0].print);
}

TEST_F(CommandParser, ACommandThatIsNotTransparentIsRefusedAtAPrompt)
{
  addTwoPointCommand(L"ROADLINE");
  addCountingCommand(L"ROADPLAIN");
  // The refused name uses up its token without answering anything: the first prompt still waits
  // and takes 1,1, and the second takes 2,2.
  road.type(L"ROADLINE\n'ROADPLAIN\n1,1\n2,2\n");
  EXPECT_EQ(ran, QStringList{QStringLiteral("ROADLINE")});
  EXPECT_EQ(answers, QStringList({QStringLiteral("1,1"), QStringLiteral("2,2")}));
  ASSERT_EQ(road.document.messages.size(), 1);
  EXPECT_EQ(road.document.messages[0], QStringLiteral("\nCommand cannot be activated while another command is active"));
}

TEST_F(CommandParser, ElevenStackedCommandsAreTheLimit)
{
  int deepest = 0;
  road.addCommand(
      L"ROADNEST",
      [&](OdEdCommandContext*) {
        // Measured while the command is on the stack, so the outermost one sees a depth of 1 and
        // the innermost allowed one sees 11.
        deepest = std::max(deepest, road.document.context.GetCommandStackDepth());
        road.document.io.Prompt(CKrString(L"\nMore: "));
      },
      OdEdCommand::kTransparent);
  // One plain and eleven quoted names make twelve attempts. Eleven run and the twelfth is refused;
  // since it answers the innermost prompt, ten more answers let the other ten commands finish.
  QString line = QStringLiteral("ROADNEST\n");
  for (int i = 0; i < 11; ++i)
    line += QStringLiteral("'ROADNEST\n");
  // The refused one answers the innermost prompt; the ten around it need answers.
  for (int i = 0; i < 10; ++i)
    line += QStringLiteral("x\n");
  road.type(CKrString(line).c_str());
  EXPECT_EQ(deepest, 11);
  // Two quotes stand before the name: one belongs to the message, the other to the token as it was
  // typed.
  EXPECT_TRUE(road.hub.output.contains(QStringLiteral("\nExceeded maximum command stack depth ''ROADNEST' was not executed.")))
      << road.hub.output.toStdString();
  EXPECT_TRUE(road.document.context.IsQuiescent());
}

TEST_F(CommandParser, KitErrorsEndTheCommandAsResultsNotExceptions)
{
  road.addCommand(L"ROADFAIL", [](OdEdCommandContext*) { throw OdError(eInvalidInput); });
  road.addCommand(L"ROADQUIT", [](OdEdCommandContext*) { throw OdEdCancel(); });
  CKrString recorded;
  // The hooks are shared by all parsers and this one refers to a local variable, so it has to be
  // removed at the end of the test.
  CKrCommandParser::Hooks().recordException = [&](CKrDocument*, const CKrString& name, const CKrString&) {
    recorded = name;
  };
  OdResBufPtr failed, cancelled;
  EXPECT_NO_THROW(failed = road.type(L"ROADFAIL\n"));
  EXPECT_NO_THROW(cancelled = road.type(L"ROADQUIT\n"));
  EXPECT_EQ(typeOf(failed), OdResBuf::kRtError);
  EXPECT_EQ(typeOf(cancelled), OdResBuf::kRtCancel);
  // ROADQUIT ran after ROADFAIL and would have replaced the name, so this also shows that a cancel
  // is not recorded as an exception.
  EXPECT_EQ(recorded, CKrString(L"ROADFAIL"));
  EXPECT_TRUE(road.document.context.IsQuiescent());
  CKrCommandParser::Hooks().recordException = nullptr;
}

namespace
{
// Keeps the add-in notices it is sent.
class NoticeAPI : public NullAPI
{
public:
  // Text and number notices go into one list, so a comparison covers their order as well as their
  // contents.
  int zpti_notify(int code, const wchar_t* text) override
  {
    notices << QStringLiteral("%1 %2").arg(code).arg(QString::fromWCharArray(text));
    return kKrResultNormal;
  }
  int zpti_notify_short(int code, short value) override
  {
    notices << QStringLiteral("%1 %2").arg(code).arg(value);
    return kKrResultNormal;
  }
  QStringList notices;
};
} // namespace

TEST_F(CommandParser, AddInsAreToldOfEachCommandBeforeAndWithItsResultAfter)
{
  road.addCommand(L"ROADDONE", [](OdEdCommandContext*) {});
  road.addCommand(L"ROADFAIL", [](OdEdCommandContext*) { throw OdError(eInvalidInput); });
  road.addCommand(L"ROADQUIT", [](OdEdCommandContext*) { throw OdEdCancel(); });
  NoticeAPI api;
  road.document.api = &api;
  // Notice 10 carries the name before the run and 11 the result after it: 5000 for a normal
  // return, -5001 for an OdError and -5002 for a cancel. The last case gets no notice 10, because
  // no command was found to name.
  const struct
  {
    const wchar_t* typed;
    QStringList notices;
  } cases[] = {
      {L"ROADDONE\n", {"10 ROADDONE", "11 5000"}},
      {L"ROADFAIL\n", {"10 ROADFAIL", "11 -5001"}},
      {L"ROADQUIT\n", {"10 ROADQUIT", "11 -5002"}},
      // No command, no name; the end is still told, as a failure.
      {L"ROADNOSUCH\n", {"11 -5001"}},
  };
  for (const auto& c : cases)
  {
    // Cleared for each case, or the notices of the earlier commands would be compared again.
    api.notices.clear();
    road.type(c.typed);
    EXPECT_EQ(c.notices, api.notices) << QString::fromWCharArray(c.typed).toStdString();
  }
  // Detaches the local object before it goes out of scope, and at the same time sets up the check
  // that a null interface is accepted.
  road.document.api = nullptr;
  EXPECT_EQ(typeOf(road.type(L"ROADDONE\n")), OdResBuf::kRtNone) << "without the interface the command still runs";
}

TEST_F(CommandParser, TextTypedWhileAPromptWaitsWakesItThroughTheEventFilter)
{
  addTwoPointCommand(L"ROADLINE");
  OdResBufPtr later;
  // The timer fires while ROADLINE waits in its prompt, so the inner type() runs inside the outer
  // one. It passes both points to the waiting prompt and returns without running a command itself.
  QTimer::singleShot(0, [&]() { later = road.type(L"3,3\n4,4\n"); });
  road.type(L"ROADLINE\n");
  EXPECT_EQ(answers, QStringList({QStringLiteral("3,3"), QStringLiteral("4,4")}));
  EXPECT_EQ(typeOf(later), OdResBuf::kRtNone) << "handed to the prompt";
  // A loop left behind after the command would go on receiving events meant for others.
  EXPECT_TRUE(road.filter.GetLoops().empty());
}

TEST_F(CommandParser, InputThatNoPromptCanTakeIsNotReportedAsTaken)
{
  road.document.io.forcePending = true; // a prompt waits, but no parser feeds it
  const OdResBufPtr result = road.type(L"5,5\n");
  // The sender must get an error here, because nothing read the text although a prompt claims to
  // be waiting.
  EXPECT_EQ(typeOf(result), OdResBuf::kRtError);
  road.document.io.forcePending = false;
}

TEST_F(CommandParser, AViewCommandTypedOverAnotherEndsItAndTheRestOfTheLineRunsOnce)
{
  // ROADPAN turns the cancel of its prompt into its own end, which is how the second view command
  // can replace it.
  road.addCommand(
      L"ROADPAN",
      [this](OdEdCommandContext*) {
        ran << QStringLiteral("ROADPAN");
        if (typeOf(road.document.io.Prompt(CKrString(L"\nPan: "))) == OdResBuf::kRtCancel)
          throw OdEdCancel();
      },
      OdEdCommand::kTransparent | OdEdCommand::kViewCommand);
  addCountingCommand(L"ROADVIEW", OdEdCommand::kTransparent | OdEdCommand::kViewCommand);
  addCountingCommand(L"ROADPLAIN");
  // 'ROADVIEW is not stacked on ROADPAN but ends it first. ROADPLAIN therefore meets the command
  // prompt and runs, where a waiting prompt would have taken it as an answer; a second entry would
  // mean that both parsers read the rest of the line.
  road.type(L"ROADPAN\n'ROADVIEW\nROADPLAIN\n");
  EXPECT_EQ(ran, QStringList({QStringLiteral("ROADPAN"), QStringLiteral("ROADVIEW"), QStringLiteral("ROADPLAIN")}));
}

TEST_F(CommandParser, PostedExpressionsRunOneAfterAnother)
{
  std::vector<int> depths;
  for (const wchar_t* name : {L"ROADFIRST", L"ROADSECOND", L"ROADTHIRD"})
    road.addCommand(name, [this, name, &depths](OdEdCommandContext*) {
      ran << QString::fromWCharArray(name);
      // The depth is what tells running in turn from nesting: 1 for each command in turn, 2 for
      // one started inside another.
      depths.push_back(road.document.context.GetCommandStackDepth());
    });
  // Builds a chain of raw text closed by an end value, the form in which expressions are posted.
  auto chainOf = [](const wchar_t* text) {
    OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, OdString(text));
    chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
    return chain;
  };
  road.posted.push_back(chainOf(L"ROADSECOND\n"));
  road.posted.push_back(chainOf(L"ROADTHIRD\n"));
  QEvent posted(static_cast<QEvent::Type>(CKrEventFilter::kPostedExpression));
  // Both expressions are queued before the one event is sent, so a single event has to empty the
  // whole queue.
  EXPECT_TRUE(road.filter.eventFilter(nullptr, &posted));
  EXPECT_EQ(ran, QStringList({QStringLiteral("ROADSECOND"), QStringLiteral("ROADTHIRD")}));
  EXPECT_EQ(depths, (std::vector<int>{1, 1})) << "never one inside the other";
  EXPECT_TRUE(road.posted.empty());

  ran.clear();
  road.posted.push_back(chainOf(L"ROADSECOND\n"));
  // No event is sent this time: the posted expression must be picked up once the typed command has
  // ended, hence ROADFIRST comes first.
  road.type(L"ROADFIRST\n");
  EXPECT_EQ(ran, QStringList({QStringLiteral("ROADFIRST"), QStringLiteral("ROADSECOND")}));
}

// Records the events it is given.
class RecordingLoop : public CKrModalEventLoopBase
{
public:
  explicit RecordingLoop(CKrDocument* document) : m_pDocument(document) {}
  CKrDocument* GetOwnerDocument() const override { return m_pDocument; }
  // Returns true for every event, so whatever reaches a loop is consumed, and the filter's own
  // answer can be checked.
  bool eventFilter(QObject*, QEvent* event) override
  {
    types.push_back(int(event->type()));
    return true;
  }
  std::vector<int> types;

private:
  CKrDocument* m_pDocument;
};

TEST_F(CommandParser, TheEventFilterHandsEventsToTheInnermostLoopOfTheirDocument)
{
  // The second document borrows the fixture's database and is added to the open ones, so the
  // filter can match events to it.
  RoadDocument second;
  second.setDatabase(road.database.get());
  road.hub.documents.open.push_back(&second);
  // The order of construction is the nesting order. The loop of the second document lies between
  // the two of the first, so choosing the newest loop or the oldest one regardless of document
  // would fail the checks below.
  RecordingLoop outerFirst(&road.document);
  RecordingLoop onSecond(&second);
  RecordingLoop innerFirst(&road.document);
  // Building a loop is enough to register it with the filter.
  ASSERT_EQ(road.filter.GetLoops().size(), 3u);

  // A custom event of the application type goes to its document's innermost loop.
  CKrCustomEvent forSecond(1273, &second);
  // innerFirst is newer than onSecond, so the event reaches onSecond only if the document it
  // carries is used.
  EXPECT_TRUE(road.filter.eventFilter(nullptr, &forSecond));
  EXPECT_EQ(onSecond.types, std::vector<int>{1273});
  // A plain QEvent of such a type carries no document: the active one's loop takes it.
  for (int type : {1273, 1274, 1286})
  {
    QEvent plain(static_cast<QEvent::Type>(type));
    EXPECT_TRUE(road.filter.eventFilter(nullptr, &plain));
  }
  EXPECT_EQ(innerFirst.types, (std::vector<int>{1273, 1274, 1286}));
  EXPECT_TRUE(outerFirst.types.empty());
  // A wake-up for a document without a loop is consumed without effect.
  RoadDocument third;
  road.hub.documents.open.push_back(&third);
  CKrCustomEvent wake(CKrEventFilter::kWakePrompt, &third);
  EXPECT_TRUE(road.filter.eventFilter(nullptr, &wake));
  // One event for the second document and three for the first make four; the wake-up for the third
  // must not have added another.
  EXPECT_EQ(onSecond.types.size() + innerFirst.types.size(), 4u);
  // Gives the borrowed database back before the second document is destroyed.
  second.setDatabase(nullptr);
}

TEST_F(CommandParser, WithoutLoopsEventsGoOn)
{
  CKrCustomEvent wake(CKrEventFilter::kWakePrompt, &road.document);
  // With no loop at all the filter returns false, so Qt goes on to deliver the event. This differs
  // from the test above, where loops existed for other documents and the wake-up was consumed.
  EXPECT_FALSE(road.filter.eventFilter(nullptr, &wake));
  QEvent other(static_cast<QEvent::Type>(1280));
  EXPECT_FALSE(road.filter.eventFilter(nullptr, &other));
}
} // namespace
