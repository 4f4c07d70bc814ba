// The LISP functions of the test hooks: their messages for bad arguments
// (printed as they stand), the reports, the picture comparison with its
// error limit and the timers.
#include "TestHooksFixture.h"

#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrResultCodes.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <iostream>

namespace
{
// Runs LISP expressions through the fixture's evaluate and checks what they leave behind: the
// value in the symbol r, the *Error* lines in the command history, the reports in m_context, the
// files written or the state of a timer. Each test installs m_context first, because the functions
// answer through the current context; the last test removes it again to see them silent. The
// numbers 5019 and 5021 are the result types that the tests take for nil and T.
const short kNil = 5019;
const short kT = 5021;

// Two shapes count as nil: the explicit type, and 0, which evaluate leaves when r could not be
// read. A failed evaluation therefore passes too, so the tests here pair this check with one of
// the printed text, the reports or the timer.
bool isNil(short type) { return type == kNil || type == 0; }

struct MessageCase
{
  const char* expression;
  const char* printed;  // exactly what the call prints
};

TEST_F(TestHooks, BadArgumentsPrintTheirMessageAndAnswerNil)
{
  m_utils->InstallTestContext(&m_context);
  // kratf_statistics takes its command words in either case and echoes an unknown one in lower
  // case ("Other" prints other), while kratf_reportteststatus takes "report" as written and echoes
  // "Report" unchanged. The rows holding %s, %d or %ls fail as soon as argument text is used as a
  // format string.
  const MessageCase cases[] = {
      {"(kratf_statistics)", "*Error*: No string parameter passed!\n"},
      {"(kratf_statistics 1)", "*Error*: String parameter should be passed!\n"},
      {"(kratf_statistics \"Other\")", "*Error*: No such type of command: other\n"},
      {"(kratf_statistics \"%s%s%s\")", "*Error*: No such type of command: %s%s%s\n"},
      {"(kratf_statistics \"COUNTERS\")", "*Error*: No string parameter passed!\n"},
      {"(kratf_statistics \"counters\" 2)", "*Error*: String parameter should be passed!\n"},
      {"(kratf_statistics \"counters\" \"stop%d\")", "*Error*: No such command: stop%d\n"},
      {"(kratf_statistics \"counters\" \"getTimer\")", "*Error*: Timer key should be passed!\n"},
      {"(kratf_statistics \"counters\" \"getTimer\" 5)", "*Error*: String should be passed as Timer key!\n"},
      {"(kratf_statistics \"Counters\" \"RESETTIMER\" \"no %ls timer\")", "\n*Error*: No such Timer: no %ls timer"},
      {"(kratf_statistics \"gs\")", "*Error*: option string parameter should be passed!\n"},
      {"(kratf_statistics \"gs\" \"capture\")", "*Error*: filename string should be passed!\n"},
      {"(kratf_statistics \"gs\" \"trackers\" \"x\")", "*Error*: cursor point should be passed!\n"},
      {"(kratf_statistics \"gs\" \"trackers\" '(1.0 2.0 0.0) 7)", "*Error*: filename string should be passed!\n"},
      {"(kratf_statistics \"gs\" \"zoom\")", "*Error*: unknown option: zoom\n"},
      {"(kratf_reportteststatus)", "*Error*: No string parameter passed!\n"},
      {"(kratf_reportteststatus '(1 2))", "*Error*: String parameter should be passed!\n"},
      {"(kratf_reportteststatus \"Report\" \"success\" \"x\")", "*Error*: No such type of command: Report\n"},
      {"(kratf_reportteststatus \"report\")", "*Error*: No status string parameter passed!\n"},
      {"(kratf_reportteststatus \"report\" 1)", "*Error*: String status parameter should be passed!\n"},
      {"(kratf_reportteststatus \"report\" \"success\")", "*Error*: No comment parameter passed!\n"},
      {"(kratf_reportteststatus \"report\" \"success\" 1.5)", "*Error*: String comment parameter should be passed!\n"},
      {"(kratf_comparepictures)", "*Error*: First parameter should be string!\n"},
      {"(kratf_comparepictures \"a\" 1)", "*Error*: Second parameter should be string!\n"},
      {"(kratf_comparepictures \"a\" \"b\")", "*Error*: Third parameter should be string!\n"},
      {"(kratf_comparepictures \"a\" \"b\" \"\" 1.0)", "*Error*: Fourth parameter should be int!\n"},
      {"(kratf_comparepictures \"/no/such.png\" \"b\" \"\" 1)", "*Error*: Can't read source image!\n"},
  };
  for (const MessageCase& c : cases)
  {
    const Evaluation e = evaluate(c.expression);
    // errors() trims the lines and cuts what stands before *Error*, so this pins the wording and
    // the number of messages but not their line breaks. The "No such Timer" row, which begins with
    // a break and ends without one, needs the untrimmed check that follows.
    EXPECT_EQ(QStringList{QString::fromUtf8(c.printed).trimmed()}, e.errors()) << c.expression;
    EXPECT_TRUE(e.printed.contains(QString::fromUtf8(c.printed))) << c.expression << ": the line breaks as given";
    EXPECT_TRUE(isNil(e.type)) << c.expression;
    // HasFailure looks at the whole test, so after the first mismatch the output of every later
    // case is shown as well.
    if (HasFailure())
      std::cout << e.printed.toStdString() << "\n";
  }
  // Among the cases are calls of kratf_reportteststatus with a missing or wrong argument; none of
  // them may get through to ReportStatus.
  EXPECT_TRUE(m_context.reports.empty());
}

TEST_F(TestHooks, ReportsReachTheCurrentContext)
{
  m_utils->InstallTestContext(&m_context);
  // The status word is compared as a whole and without regard to case: "SuCcEsS" is a success, but
  // "successful" is a failure although it begins with the same letters.
  EXPECT_TRUE(isNil(evaluate("(kratf_reportteststatus \"report\" \"SuCcEsS\" \"drawn %s%s%s\")").type));
  EXPECT_TRUE(isNil(evaluate("(kratf_reportteststatus \"report\" \"successful\" \"not drawn\")").type));
  // The recording context adds " @" and the origin when there is one, so these strings also show
  // that reports from LISP carry no origin.
  const std::vector<QString> expected = {"SUCCESS drawn %s%s%s", "FAILURE not drawn"};
  EXPECT_EQ(expected, m_context.reports);
}

// Errors up to the limit pass; an empty difference file name writes nothing.
TEST_F(TestHooks, PictureComparisonAgainstAnErrorLimit)
{
  m_utils->InstallTestContext(&m_context);
  QTemporaryDir folder;
  QImage picture(16, 8, QImage::Format_RGB32);
  picture.fill(0xFFFFFFFF);
  // The black pixel is in both pictures and the red one, set below, in changed alone, so exactly
  // one pixel differs between one.png and the reference.
  picture.setPixel(3, 3, 0xFF000000);
  QImage changed = picture;
  changed.setPixel(9, 5, 0xFFFF0000);
  const QString same = folder.filePath("same.png");
  const QString one = folder.filePath("one.png");
  const QString reference = folder.filePath("reference.png");
  ASSERT_TRUE(picture.save(same) && picture.save(reference) && changed.save(one));
  QFile::rename(one, folder.filePath("one.picture"));  // the format comes from the content
  const QString oneFile = folder.filePath("one.picture");
  const QString diff = folder.filePath("diff.png");
  // With one differing pixel the limit 0 answers nil and the limit 1 answers T, since a count
  // equal to the limit still passes. Only the last row names a difference file.
  struct CompareCase
  {
    QString source;
    int limit;
    QString difference;
    short type;
  } cases[] = {
      {same, 0, "", kT}, {same, 3, "", kT}, {oneFile, 0, "", kNil}, {oneFile, 1, "", kT}, {oneFile, 0, diff, kNil},
  };
  for (const CompareCase& c : cases)
  {
    // The three strings go in with a single arg call, so text in a path that looks like a place
    // marker is not replaced by the next string. The %4 left over then takes the limit.
    const Evaluation e = evaluate(QStringLiteral("(kratf_comparepictures \"%1\" \"%2\" \"%3\" %4)")
                                      .arg(c.source, reference, c.difference)
                                      .arg(c.limit));
    EXPECT_EQ(c.type == kT, e.type == kT) << c.source.toStdString() << " limit " << c.limit;
    // Too many differences are an ordinary nil answer, not an error, so no message may be printed
    // for them.
    EXPECT_TRUE(e.errors().isEmpty()) << e.printed.toStdString();
  }
  const QImage written(diff);
  ASSERT_FALSE(written.isNull()) << "the difference picture was written";
  EXPECT_EQ(0xFFFF0000, written.pixel(9, 5));
  // Equal pixels come out white whatever their colour in the pictures, so the shared black pixel
  // has vanished here.
  EXPECT_EQ(0xFFFFFFFF, written.pixel(3, 3));
  // The folder should hold four files: same.png, reference.png, one.picture and diff.png, hence 4
  // - 1 = 3. one.png was renamed, and the rows with an empty difference name add nothing.
  EXPECT_EQ(3u, QDir(folder.path()).entryList(QDir::Files).size() - 1u) << "no other file written";
  const Evaluation missing =
      evaluate(QStringLiteral("(kratf_comparepictures \"%1\" \"/no/such.png\" \"\" 0)").arg(same));
  EXPECT_EQ(QStringList{"*Error*: Can't read reference image!"}, missing.errors());
}

TEST_F(TestHooks, TimersAsLists)
{
  m_utils->InstallTestContext(&m_context);
  CKrIncrementalTimerManager::enable(true);
  CKrIncrementalTimer* timer = CKrIncrementalTimerManager::getTimer(L"hooks::timer", true, true);
  ASSERT_NE(nullptr, timer);
  // Two finished start and stop pairs, which the first field of the timer's list must show as 2.
  timer->start();
  timer->stop();
  timer->start();
  timer->stop();
  evaluate("(length (kratf_statistics \"counters\" \"getTimer\" \"hooks::timer\"))");
  // evaluate hands back only the type and the text of r, so a number has to be read from the
  // symbol again. This works because r keeps its value until the next evaluate sets it to nil.
  zpt_resbufW* value = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getsymW(L"r", &value));
  ASSERT_NE(nullptr, value);
  // An integer may arrive as type 5003 in rvShort or as 5010 in rvLong. Any other type becomes -1,
  // which matches no expected value.
  EXPECT_EQ(7, value->type == 5003 ? value->value.rvShort : value->type == 5010 ? int(value->value.rvLong) : -1);
  api()->zpt_relrbW(value);
  evaluate("(car (kratf_statistics \"counters\" \"GetTimer\" \"hooks::timer\"))");
  ASSERT_EQ(kKrResultNormal, api()->zpt_getsymW(L"r", &value));
  ASSERT_NE(nullptr, value);
  EXPECT_EQ(2, value->type == 5003 ? value->value.rvShort : value->type == 5010 ? int(value->value.rvLong) : -1)
      << "the first field counts the finished scopes";
  api()->zpt_relrbW(value);
  EXPECT_TRUE(isNil(evaluate("(kratf_statistics \"counters\" \"resetTimer\" \"hooks::timer\")").type));
  // The reset acts on the timer already held: calls, read through the same pointer, drops from 2
  // to 0.
  EXPECT_EQ(0, timer->getInfo().calls);
  EXPECT_TRUE(isNil(evaluate("(kratf_statistics \"counters\" \"disableAll\")").type));
  EXPECT_FALSE(timer->isEnabled());
  EXPECT_TRUE(isNil(evaluate("(kratf_statistics \"counters\" \"ENABLEALL\")").type));
  EXPECT_TRUE(timer->isEnabled());
  // The timer and the enabled mode belong to the manager and not to the fixture, whose TearDown
  // does not touch them, so they are taken back here.
  CKrIncrementalTimerManager::clear();
  CKrIncrementalTimerManager::enable(false);
}

TEST_F(TestHooks, WithoutAContextNothingIsPrinted)
{
  m_utils->InstallTestContext(&m_context);
  m_utils->RemoveTestContext(&m_context);
  // Registered by hand: the functions themselves refuse without a context.
  m_utils->RegisterTestFuncs(m_document);
  // With a context installed the same call prints "No string parameter passed!", so the silence
  // comes from the empty stack and not from the arguments.
  const Evaluation e = evaluate("(kratf_statistics)");
  EXPECT_TRUE(e.errors().isEmpty()) << e.printed.toStdString();
  // TearDown only removes contexts, so a registration made by hand is also undone by hand.
  m_utils->UnregisterTestFuncs(m_document);
}
}  // namespace
