// Code beside a drawing in a folder of another user's: a "startup.rx" naming a
// kit module (one that leaves a mark when it is loaded) and LISP files under
// the names the user's own code loads. Opening the drawing runs none of it
// unless the user trusts that folder, the user's own support folder comes
// first, and the profile keeps no path of what was found there.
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
  while (it.hasNext())
    if (readText(it.next()).contains(text, Qt::CaseInsensitive))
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
    ASSERT_TRUE(QDir().mkpath(shared));
    drawing = shared + QStringLiteral("/plan.dxf");
    module = shared + QStringLiteral("/Planted.tx");
    ASSERT_TRUE(QFile::copy(kDrawing, drawing));
    ASSERT_TRUE(QFile::copy(QStringLiteral(START_MARKER_MODULE), module));
    ASSERT_TRUE(writeFile(shared + QStringLiteral("/startup.rx"), module.toUtf8() + "\n"));
    ASSERT_TRUE(writeFile(shared + QStringLiteral("/helper.lsp"), "(princ \"planted helper\")\n"));
    ASSERT_TRUE(writeFile(shared + QStringLiteral("/planted.lsp"), "(princ \"planted only\")\n"));
    // The folder is the other user's where there is one; the search does not
    // go by owners but by folders, so the case holds either way.
    if (OtherUser::instance().available())
      ASSERT_TRUE(OtherUser::instance().give(shared));
    marker = user.path(QStringLiteral("marker"));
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
