// Scripts read from files and run after the command that loads them, and
// the recall histories of commands and prompt answers.
#include "KrCommandRoadFakes.h"

#include <kernel/KrResultCodes.h>

#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

namespace
{
// Drives script files and the recall histories through a road fixture whose document holds both
// the script engine and the history object. The script tests write a file into a temporary folder,
// then either read it straight into a result buffer chain or type a command that loads it, and
// look at which commands ran. The history tests either call the Begin and End functions of a
// prompt directly or type commands, then step back and forward through what was kept. Fixtures and
// folders are made anew for each test, so none relies on what another left behind.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
  const QString path = dir.filePath(name);
  QFile file(path);
  // EXPECT and not ASSERT, because a fatal assertion can only return from a function without a
  // return value.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // The QFile closes on return, which flushes the bytes, so the path can be loaded at once.
  return path;
}

// Flattens a chain so that a whole script compares in one expectation. Raw text gives its text and
// another type gives its number in angle brackets, so the closing kRtNone appears as <5000>. A
// null chain gives an empty list.
QStringList linesOf(OdResBufPtr chain)
{
  QStringList lines;
  for (; !chain.isNull(); chain = chain->next())
    lines << (chain->restype() == OdResBuf::kRtRawText ? CKrString(chain->getString()).toQString()
                                                        : QStringLiteral("<%1>").arg(chain->restype()));
  return lines;
}

// The two semicolon lines differ in their first column: the one that starts with the semicolon is
// dropped, the one with two blanks before it stays as text. The empty line stays as well, as a
// bare line feed.
const char* const kScript = "LINE\n0,0\n10,10\n\n; a comment\n  ; not a comment\n";

TEST(KrScriptEngine, AScriptBecomesRawTextLinesWithoutItsComments)
{
  QTemporaryDir dir;
  const QString path = writeFile(dir, QStringLiteral("a.scr"), kScript);
  OdResBufPtr chain;
  ASSERT_TRUE(LoadScript(CKrString(path), chain));
  EXPECT_EQ(linesOf(chain), QStringList({QStringLiteral("LINE\n"), QStringLiteral("0,0\n"), QStringLiteral("10,10\n"),
                                         QStringLiteral("\n"), QStringLiteral("  ; not a comment\n"),
                                         QStringLiteral("<5000>")}));

  // Holds a value beforehand, so that a failed load can be seen to leave the caller's chain as it
  // was.
  OdResBufPtr untouched = OdResBuf::newRb(OdResBuf::kRtNone);
  EXPECT_FALSE(LoadScript(CKrString(dir.filePath(QStringLiteral("missing.scr"))), untouched));
  EXPECT_EQ(linesOf(untouched), QStringList{QStringLiteral("<5000>")});

  // A file of comments alone loads successfully but gives no chain at all, not even the closing
  // kRtNone.
  OdResBufPtr none;
  EXPECT_TRUE(LoadScript(CKrString(writeFile(dir, QStringLiteral("c.scr"), "; only\n;comments\n")), none));
  EXPECT_TRUE(none.isNull());
}

TEST(KrScriptEngine, UnicodeFilesWithAByteOrderMarkReadLikeUtf8)
{
  QTemporaryDir dir;
  // The accented letters and the euro sign take two and three bytes in UTF-8 but one UTF-16 unit
  // each, so the loop below needs no surrogate pairs.
  const QString text = QString::fromUtf8("TEXT\nGr\xc3\xbc\xc3\x9f\xe2\x82\xac\n; c\n");
  OdResBufPtr utf8, utf16le, utf16be;
  ASSERT_TRUE(LoadScript(CKrString(writeFile(dir, QStringLiteral("8.scr"), text.toUtf8())), utf8));
  QByteArray le("\xff\xfe", 2), be("\xfe\xff", 2);
  for (QChar ch : text)
  {
    // The euro sign, U+20AC, becomes AC 20 in the little-endian file and 20 AC in the big-endian
    // one.
    const ushort u = ch.unicode();
    le.append(char(u & 0xff)).append(char(u >> 8));
    be.append(char(u >> 8)).append(char(u & 0xff));
  }
  ASSERT_TRUE(LoadScript(CKrString(writeFile(dir, QStringLiteral("le.scr"), le)), utf16le));
  ASSERT_TRUE(LoadScript(CKrString(writeFile(dir, QStringLiteral("be.scr"), be)), utf16be));
  // Two text lines and the closing <5000>. Without this count the comparisons below would also
  // pass if all three chains were empty.
  EXPECT_EQ(linesOf(utf8).size(), 3);
  EXPECT_EQ(linesOf(utf16le), linesOf(utf8));
  EXPECT_EQ(linesOf(utf16be), linesOf(utf8));
}

class ScriptRun : public ::testing::Test
{
protected:
  RoadFixture road;
  QTemporaryDir dir;
  QStringList ran;

  // The lambda keeps the pointer and not the text, so the name must outlive the command; the tests
  // pass literals.
  void addCounting(const wchar_t* name)
  {
    road.addCommand(name, [this, name](OdEdCommandContext*) {
      ran << QString::fromWCharArray(name);
      // Tells a run from the script apart from one that was typed, which would leave the bare
      // name.
      if (road.document.IsScriptActive())
        ran.last() += QStringLiteral(" (script)");
    });
  }
  void addLoader(const QString& path)
  {
    road.addCommand(L"ROADSCRIPT", [this, path](OdEdCommandContext*) {
      EXPECT_TRUE(road.document.script.LoadScript(CKrString(path)));
    });
  }
};

TEST_F(ScriptRun, AScriptRunsAfterTheCommandThatLoadsIt)
{
  addCounting(L"ROADA");
  addCounting(L"ROADB");
  addLoader(writeFile(dir, QStringLiteral("run.scr"), "ROADA\n; skipped\nROADB\n"));
  road.type(L"ROADSCRIPT\n");
  EXPECT_EQ(ran, QStringList({QStringLiteral("ROADA (script)"), QStringLiteral("ROADB (script)")}));
  EXPECT_FALSE(road.document.IsScriptActive());
  EXPECT_TRUE(road.document.context.GetExpressionToExecute().isNull());
}

TEST_F(ScriptRun, AnUnknownCommandEndsTheScript)
{
  addCounting(L"ROADA");
  // ROADA stands on both sides of the unknown name: one entry in the list means that the script
  // stopped there, two would mean that it went on.
  addLoader(writeFile(dir, QStringLiteral("bad.scr"), "ROADA\nNOSUCH\nROADA\n"));
  road.type(L"ROADSCRIPT\n");
  EXPECT_EQ(ran, QStringList{QStringLiteral("ROADA (script)")});
  EXPECT_TRUE(road.hub.output.contains(QStringLiteral("Unrecognized command NOSUCH.")));
}

TEST_F(ScriptRun, AFailingCommandEndsTheScript)
{
  addCounting(L"ROADA");
  road.addCommand(L"ROADFAIL", [](OdEdCommandContext*) { throw OdError(eInvalidInput); });
  // The failing command comes first, so an empty list shows that ROADA after it was not reached.
  addLoader(writeFile(dir, QStringLiteral("fail.scr"), "ROADFAIL\nROADA\n"));
  road.type(L"ROADSCRIPT\n");
  EXPECT_TRUE(ran.isEmpty());
}

TEST_F(ScriptRun, RestartReadsTheFileAgain)
{
  addCounting(L"ROADA");
  addCounting(L"ROADB");
  const QString path = writeFile(dir, QStringLiteral("again.scr"), "ROADA\n");
  road.document.script.Restart();
  EXPECT_TRUE(road.document.context.GetExpressionToExecute().isNull()) << "nothing loaded before";
  EXPECT_TRUE(road.document.script.LoadScript(CKrString(path)));
  // The path stays and the contents change, so ROADB can only turn up if Restart opens the file
  // again instead of replaying the lines of the first load.
  writeFile(dir, QStringLiteral("again.scr"), "ROADB\n");
  road.document.script.Restart();
  EXPECT_EQ(linesOf(road.document.context.GetExpressionToExecute()),
            QStringList({QStringLiteral("ROADB\n"), QStringLiteral("<5000>")}));
}

TEST(KrCommandsHistory, AnswersAreRecordedOnceAndRecalledWithUpAndDown)
{
  RoadFixture road;
  CKrCommandsHistoryImpl& history = road.document.history;
  CKrUserIO* io = &road.document.io;
  auto point = [](double x) { return OdGePoint3d(x, 0, 0); };

  history.BeginGetPoint(io);
  history.EndGetPoint(kKrResultNormal, io, point(1));
  history.BeginGetCorner(io);
  history.EndGetCorner(kKrResultNormal, io, point(2)); // corners share the point history
  history.BeginGetPoint(io);
  history.EndGetPoint(kKrResultNormal, io, point(2)); // equal to the newest: not again
  history.BeginGetPoint(io);
  history.EndGetPoint(kKrResultCancel, io, point(9)); // cancelled: nothing
  // Four prompts leave two entries: 1 from the point and 2 from the corner. The repeated 2 and the
  // cancelled 9 add nothing.
  EXPECT_EQ(history.GetParamHistory(CKrCommandsHistoryImpl::kPoint)->Entries().size(), 2u);

  history.BeginGetPoint(io);
  ASSERT_TRUE(history.IsGetPointMode());
  // Recall starts at the newest entry. Up gives 2, then 1, then 1 again at the end of the list;
  // Down gives 2 and then a null chain.
  OdResBufPtr up = history.GetPrevHistory(true);
  ASSERT_FALSE(up.isNull());
  EXPECT_EQ(up->getPoint3d(), point(2));
  ASSERT_NE(history.GetKeptPoint(), nullptr);
  EXPECT_EQ(*history.GetKeptPoint(), point(2));
  EXPECT_EQ(history.GetPrevHistory(true)->getPoint3d(), point(1));
  EXPECT_EQ(history.GetPrevHistory(true)->getPoint3d(), point(1)) << "Up stays at the oldest";
  EXPECT_EQ(history.GetNextHistory(true)->getPoint3d(), point(2));
  EXPECT_TRUE(history.GetNextHistory(true).isNull()) << "Down past the newest";
  // The kept point follows the recall: it goes when Down leaves the newest entry.
  EXPECT_EQ(history.GetKeptPoint(), nullptr);
  EXPECT_TRUE(history.GetNextHistory(true).isNull());
  // The prompt begun above has to be ended, even by a cancel, before the history counts as
  // quiescent again.
  history.EndGetPoint(kKrResultCancel, io, point(0));
  EXPECT_TRUE(history.IsQuiescentMode());

  road.document.setDatabase(nullptr);
  EXPECT_TRUE(history.GetPrevHistory(true).isNull()) << "a document without a drawing recalls nothing";
}

TEST(KrCommandsHistory, TypedCommandsAreRememberedButNotThoseThatAskNotToBe)
{
  RoadFixture road;
  road.addCommand(L"ROADSEEN");
  road.addCommand(L"ROADHIDDEN", {}, OdEdCommand::kNoNameEcho);
  road.addCommand(L"ROADPLUS", {}, 0, L"+ROADPLUS");
  road.type(L"ROADSEEN\n");
  road.type(L"ROADHIDDEN\n");
  CKrCommandsHistoryImpl& history = road.document.history;
  // ROADHIDDEN ran later, but its kNoNameEcho flag keeps it out, so the last name is still the one
  // before it.
  EXPECT_EQ(history.GetLastCommandName(false), CKrString(L"ROADSEEN"));
  road.type(L"ROADPLUS\n");
  EXPECT_EQ(history.GetLastCommandName(false), CKrString(L"ROADPLUS")) << "the leading + goes";
  EXPECT_EQ(history.GetCommandNames()->Entries().size(), 2u);
  EXPECT_EQ(history.GetLastCommandName(true), CKrString(L"ROADPLUS"));
  // Between prompts Up walks what was typed at the command prompt.
  OdResBufPtr up = history.GetPrevHistory(true);
  ASSERT_FALSE(up.isNull());
  EXPECT_EQ(up->getString(), OdString(L"ROADPLUS"));
  // Each command that ran has a record.
  EXPECT_GE(history.GetRecords().size(), 3u);
}
TEST(KrCommandsHistory, ALispDefinedCommandIsRecalledByItsNameAndPlusOptionsKeepsItsPlus)
{
  RoadFixture road;
  road.addCommand(L"ROADOPTIONS", {}, 0, L"+OPTIONS");
  CKrCommandsHistoryImpl& history = road.document.history;
  // Hands over the LISP form of the name directly, so no command ROADDEF has to be registered.
  history.BeginTokenProcessing(CKrCommandToken(CKrString(L"(C:ROADDEF)"), nullptr));
  OdResBufPtr up = history.GetPrevHistory(true);
  ASSERT_FALSE(up.isNull());
  EXPECT_EQ(up->getString(), OdString(L"ROADDEF")) << "without \"(C:\" and the closing parenthesis";
  road.type(L"ROADOPTIONS\n");
  // +ROADPLUS loses its plus in the test above, while +OPTIONS is recalled with it.
  EXPECT_EQ(history.GetLastCommandName(false), CKrString(L"+OPTIONS"));
}

} // namespace
