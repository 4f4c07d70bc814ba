// Code beside a drawing in a folder off the support path: a "startup.rx"
// naming a kit module (one that leaves a mark when it is loaded) and LISP
// files under the names the user's own code loads. Opening the drawing runs
// none of it unless the user trusts that folder, the user's own support
// folder comes first, and the profile keeps no path of what was found there.
// Trust holds for the folder itself: one made again under its path is asked
// about anew, and one of another user's, or that others can write, runs
// nothing and is not asked about.
#include "OtherUser.h"
#include "ProgramUser.h"
#include "UserSupportFolder.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString kDrawing = QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/text.dxf");

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray quoted(const QString& path) { return '"' + path.toUtf8() + '"'; }

QString readText(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every file of the user's configuration folder (the profiles) that holds the
// text, in any case (the settings files keep names in lower case).
QStringList configFilesHolding(const ProgramUser& user, const QString& text)
{
  QStringList holding;
  QDirIterator it(user.path(QStringLiteral("config")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  // The command-history log, written as each drawing closes, repeats what the
  // command line said; nothing is read from it at a start.
  while (it.hasNext())
    if (it.next(), it.fileName() != QLatin1String("history.txt") &&
                       readText(it.filePath()).contains(text, Qt::CaseInsensitive))
      holding << it.filePath();
  return holding;
}

class StartFileTrust : public ::testing::Test
{
protected:
  void SetUp() override
  {
    support = userSupportFolder(user);
    ASSERT_FALSE(support.isEmpty()) << "the first start made no support folder";
    ASSERT_TRUE(writeFile(support + QStringLiteral("/helper.lsp"), "(princ \"support helper\")\n"));

    shared = user.path(QStringLiteral("shared"));
    drawing = shared + QStringLiteral("/plan.dxf");
    module = shared + QStringLiteral("/Planted.tx");
    ASSERT_NO_FATAL_FAILURE(makeSharedFolder());
    marker = user.path(QStringLiteral("marker"));
  }

  // The folder beside the drawing, with the drawing and the code planted there.
  void makeSharedFolder()
  {
    ASSERT_TRUE(QDir().mkpath(shared));
    // Writable by its owner alone, whatever the umask: others' writing is a case of its own.
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
    ASSERT_TRUE(QFile::copy(kDrawing, drawing));
    ASSERT_TRUE(QFile::copy(QStringLiteral(START_MARKER_MODULE), module));
    ASSERT_TRUE(writeFile(shared + QStringLiteral("/startup.rx"), module.toUtf8() + "\n"));
    ASSERT_TRUE(writeFile(shared + QStringLiteral("/helper.lsp"), "(princ \"planted helper\")\n"));
    ASSERT_TRUE(writeFile(shared + QStringLiteral("/planted.lsp"), "(princ \"planted only\")\n"));
  }

  // Opens the drawing from a script, loads "helper" and "planted" and ends;
  // the exit code. answers: the test's answers to the boxes ("Yes").
  int openTheDrawing(const QString& log, const QByteArray& answers = QByteArray())
  {
    const QString script = user.path(log + QStringLiteral(".scr"));
    if (!writeFile(script, "_OPEN " + quoted(drawing) +
                               "\n(load \"helper\")\n(princ (load \"planted\" \"no planted file\"))\n_EXIT\n"))
      return -1000;
    return run(log, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script, false, answers);
  }

  int run(const QString& log, const QStringList& arguments, bool exitWhenIdle,
          const QByteArray& answers = QByteArray())
  {
    QProcessEnvironment env = user.environment(log, exitWhenIdle);
    env.insert(QStringLiteral("OMBREL_TEST_MARKER"), marker);
    if (!answers.isEmpty())
      env.insert(QStringLiteral("OMBREL_TEST_ANSWERS"), QString::fromLatin1(answers));
    QProcess process;
    process.setProcessEnvironment(env);
    return runToEnd(process, kStage + QStringLiteral("/bin/ombrel"), arguments, 90000);
  }

  QString shown(const QString& log) const
  {
    return user.entries(log, QStringLiteral("commandline")).join(QLatin1Char('\n'));
  }

  QStringList boxes(const QString& log) const { return user.entries(log, QStringLiteral("messagebox")); }

  ProgramUser user;
  QString support;
  QString shared;
  QString drawing;
  QString module;
  QString marker;
};
} // namespace

TEST_F(StartFileTrust, CodeBesideADrawingOfAnotherFolderRunsNeitherNowNorAtALaterStart)
{
  ASSERT_EQ(0, openTheDrawing(QStringLiteral("open")));
  const QString text = shown(QStringLiteral("open"));
  EXPECT_FALSE(QFileInfo::exists(marker)) << "the planted module was loaded\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("support helper"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("planted helper"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("planted only"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("no planted file"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("startup.rx\" was not loaded"))) << text.toStdString();
  // Asked once, naming the file; nobody answered, so No.
  const QStringList asked = boxes(QStringLiteral("open"));
  EXPECT_EQ(1, asked.size()) << asked.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(!asked.isEmpty() && asked[0].contains(shared + QStringLiteral("/startup.rx")))
      << asked.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QStringList(), configFilesHolding(user, QStringLiteral("Planted")));
  EXPECT_EQ(QStringList(), configFilesHolding(user, QStringLiteral("startup.rx")));
  EXPECT_EQ(QStringList(), configFilesHolding(user, QStringLiteral("TrustedCodeFolders")));

  // A later start, the start file gone, loads nothing of it either.
  QFile::remove(marker);
  ASSERT_TRUE(QFile::remove(shared + QStringLiteral("/startup.rx")));
  ASSERT_EQ(0, run(QStringLiteral("later"), QStringList() << QStringLiteral("-nologo"), true));
  EXPECT_FALSE(QFileInfo::exists(marker)) << "the module ran at a later start";
}

// The drawing named on the command line makes its folder the working folder:
// its "startup.rx" is refused before the first document opens, and the
// document's start-up, which finds it again, says so on the command line.
TEST_F(StartFileTrust, AStartFileOfTheWorkingFolderIsRefusedWithAWord)
{
  const QString script = user.path(QStringLiteral("working.scr"));
  ASSERT_TRUE(writeFile(script, "(princ \"\\nscript ran\")\n_EXIT\n"));
  ASSERT_EQ(0, run(QStringLiteral("working"),
                   QStringList() << QStringLiteral("-nologo") << drawing << QStringLiteral("-b") << script, false));
  const QString text = shown(QStringLiteral("working"));
  EXPECT_FALSE(QFileInfo::exists(marker)) << "the planted module was loaded\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("script ran"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("startup.rx\" was not loaded"))) << text.toStdString();
}

// Started in that folder without a drawing: the folder the program runs in
// is the working folder, refused with a word the same.
TEST_F(StartFileTrust, AStartFileOfTheWorkingFolderIsRefusedWithAWordWithoutADrawing)
{
  const QString script = user.path(QStringLiteral("bare.scr"));
  ASSERT_TRUE(writeFile(script, "(princ \"\\nscript ran\")\n_EXIT\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("bare"), false);
  env.insert(QStringLiteral("OMBREL_TEST_MARKER"), marker);
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(shared);
  ASSERT_EQ(0, runToEnd(process, kStage + QStringLiteral("/bin/ombrel"),
                        QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script, 90000));
  const QString text = shown(QStringLiteral("bare"));
  EXPECT_FALSE(QFileInfo::exists(marker)) << "the planted module was loaded\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("script ran"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("startup.rx\" was not loaded"))) << text.toStdString();
}

TEST_F(StartFileTrust, AFolderTheUserTrustsIsRememberedAndWhatWasFoundThereIsNot)
{
  ASSERT_EQ(0, openTheDrawing(QStringLiteral("trust"), "Yes"));
  const QString text = shown(QStringLiteral("trust"));
  EXPECT_EQ(QStringLiteral("loaded\n"), readText(marker)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("support helper"))) << "the support path still comes first";
  EXPECT_FALSE(text.contains(QStringLiteral("planted helper"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("planted only"))) << text.toStdString();
  EXPECT_FALSE(configFilesHolding(user, QStringLiteral("TrustedCodeFolders")).isEmpty())
      << "the trusted folder is kept in the profile";
  EXPECT_EQ(QStringList(), configFilesHolding(user, QStringLiteral("Planted")));

  // The next start asks nothing for that folder.
  ASSERT_EQ(0, openTheDrawing(QStringLiteral("again")));
  EXPECT_EQ(QStringList(), boxes(QStringLiteral("again")));
  EXPECT_EQ(QStringLiteral("loaded\nloaded\n"), readText(marker));
  EXPECT_TRUE(shown(QStringLiteral("again")).contains(QStringLiteral("planted only")));
}

// The user trusted the folder; it is removed and made again under the same
// path (as anyone may in a shared folder), or opened to others' writing.
TEST_F(StartFileTrust, ATrustedFolderMadeAgainOrOpenedToOthersRunsNothingUnasked)
{
  const struct
  {
    const char* name;
    bool madeAgain;
    bool byOtherUser;
    bool openedToAll;
    int asked;          // questions at the open afterwards
    const char* reason; // on the command line
  } cases[] = {
      {"made again by another user", true, true, false, 0, "belongs to another user"},
      {"made again by the user", true, false, false, 1, "is not trusted"},
      {"opened to others' writing", false, false, true, 0, "other users can write in it"},
  };
  int run = 0;
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    if (c.byOtherUser && !OtherUser::instance().available())
    {
      std::cout << "[  SKIPPED ] " << c.name << ": " << OtherUser::instance().whyNot().toStdString() << std::endl;
      continue;
    }
    const QString trust = QStringLiteral("trust%1").arg(++run);
    QFile::remove(marker);
    ASSERT_EQ(0, openTheDrawing(trust, "Yes"));
    ASSERT_EQ(QStringLiteral("loaded\n"), readText(marker)) << shown(trust).toStdString();
    if (c.madeAgain)
    {
      // Made while the old one is still there, so that it cannot get the old one's inode.
      const QString old = shared + QStringLiteral(".old");
      ASSERT_TRUE(QDir().rename(shared, old));
      ASSERT_NO_FATAL_FAILURE(makeSharedFolder());
      ASSERT_TRUE(QDir(old).removeRecursively());
    }
    if (c.byOtherUser)
      ASSERT_TRUE(OtherUser::instance().give(shared));
    if (c.openedToAll)
      ASSERT_EQ(0, ::chmod(QFile::encodeName(shared).constData(), 01777));

    QFile::remove(marker);
    const QString open = QStringLiteral("open%1").arg(run);
    ASSERT_EQ(0, openTheDrawing(open));
    const QString text = shown(open);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "the planted module was loaded\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("planted only"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("startup.rx\" was not loaded"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << text.toStdString();
    EXPECT_EQ(c.asked, boxes(open).size()) << boxes(open).join(QLatin1Char('\n')).toStdString();
    // The folder is the user's again for the next case.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(shared).constData(), 0755));
    ASSERT_EQ(0, ::chown(QFile::encodeName(shared).constData(), ::geteuid(), ::getegid()));
  }
}
