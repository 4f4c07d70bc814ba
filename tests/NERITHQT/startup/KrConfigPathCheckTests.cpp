/*
 * Exercises the search for an entry that cannot be written in or around the configuration folder.
 * Each test builds a real folder tree below a temporary parent, and most of them pass a check made
 * by readOnly() in place of the real permissions, so that the result does not depend on the user
 * who runs them. The last test uses real permission bits instead. Message boxes are in test mode
 * while a test runs, so a failure can be read back from CKrMessageBox::shownBoxes().
 */
#include "startup/KrConfigPathCheck.h"

#include <kernel/KrMessageBox.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <set>

#include <unistd.h>

namespace
{
// A configuration folder "Ombrel" inside a temporary parent.
class KrConfigPathCheckTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_parent.isValid());
    m_config = m_parent.filePath("Ombrel");
    ASSERT_TRUE(QDir().mkpath(m_config));
    CKrMessageBox::setTestMode(true);
  }
  // Runs before m_parent is destroyed, and it is that destructor which deletes the tree.
  void TearDown() override
  {
    CKrMessageBox::setTestMode(false);
    // Let the temporary folder be removed after a permission test.
    restoreWritable(m_config);
  }

  static void restoreWritable(const QString& folder)
  {
    // The folder gets its rights back before it is listed, because a folder without read and
    // execute rights gives an ordinary user no usable entries to repair. The same holds one level
    // down: each entry is repaired before the recursion enters it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    {
      QFile::setPermissions(entry.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      if (entry.isDir())
        restoreWritable(entry.filePath());
    }
  }

  // A file "levels" levels below the configuration folder: level 1 is a
  // direct entry, level 10 lies inside nine nested folders.
  QString makeFileAtLevel(int levels, const QString& name = "settings.xml")
  {
    QString folder = m_config;
    // Level 1 runs the loop zero times and gives Ombrel/settings.xml; level 3 gives
    // Ombrel/d1/d2/settings.xml.
    for (int i = 1; i < levels; ++i)
      folder += QString("/d%1").arg(i);
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
  }

  // A writability check that refuses the given paths only.
  static KrWritableCheck readOnly(std::set<QString> paths)
  {
    // The set is captured by value because the returned check outlives the parameter. Cleaning the
    // path makes "Ombrel/d1/.." compare equal to "Ombrel", so a refused folder is refused under
    // its dot spellings too; the paths put into the set must therefore be clean themselves.
    return [paths](const QFileInfo& entry) { return paths.count(QDir::cleanPath(entry.absoluteFilePath())) == 0; };
  }

  QTemporaryDir m_parent;
  QString m_config;
};
}

TEST_F(KrConfigPathCheckTest, ReadOnlyEntriesWithinTenLevelsStopTheStart)
{
  struct Case
  {
    const char* name;
    int level;          // where the read-only file lies; 0 for none
    bool hidden;        // the file's name starts with a dot
    bool passes;
  };
  const Case cases[] = {
      {"nothing read-only", 0, false, true},
      {"direct entry", 1, false, false},
      {"five levels down", 5, false, false},
      {"ten levels down", 10, false, false},
      {"eleven levels down", 11, false, true},
      {"hidden entries are not examined", 3, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The rows share one folder, so the files of the previous row have to go first.
    QDir(m_config).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_config));
    makeFileAtLevel(12, "deep.xml");  // a writable tree deeper than the search
    std::set<QString> refused;
    QString file;
    if (c.level > 0)
    {
      file = makeFileAtLevel(c.level, c.hidden ? ".lock" : "settings.xml");
      refused.insert(QDir::cleanPath(file));
    }
    QString blocker;
    EXPECT_EQ(checkConfigPathIsAccessable(m_config, blocker, readOnly(refused)), c.passes);
    // A passing check must leave the blocker empty; a failing one must name the very file that was
    // refused, not the folder around it.
    EXPECT_EQ(blocker, c.passes ? QString() : file);
  }
}

TEST_F(KrConfigPathCheckTest, ParentAndFolderThemselvesAreChecked)
{
  const QString parent = QDir::cleanPath(m_parent.path());
  const QString sub = m_config + "/d1";
  ASSERT_TRUE(QDir().mkpath(sub));
  struct Case
  {
    const char* name;
    QString refused;
    QString blocker;
  };
  // The blocker is expected as a clean path, although the search also meets these folders as "."
  // and ".." entries.
  const Case cases[] = {
      {"parent not writable", parent, parent},
      {"folder not writable", m_config, m_config},
      {"sub-folder not writable", sub, sub},
  };
  for (const Case& c : cases)
  {
    QString blocker;
    EXPECT_FALSE(checkConfigPathIsAccessable(m_config, blocker, readOnly({c.refused}))) << c.name;
    EXPECT_EQ(blocker, c.blocker) << c.name;
  }

  // A file where the folder should be is in the way too.
  const QString file = m_parent.filePath("notafolder");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QString blocker;
  // No check is passed here, so the function's own test of the path decides.
  EXPECT_FALSE(checkConfigPathIsAccessable(file, blocker));
  EXPECT_EQ(blocker, QDir::cleanPath(file));

  // A folder that does not exist yet is no obstacle.
  blocker.clear();
  // Neither "new" nor "new/Ombrel" exists, so a missing parent does not block either.
  EXPECT_TRUE(checkConfigPathIsAccessable(m_parent.filePath("new/Ombrel"), blocker));
  EXPECT_TRUE(blocker.isEmpty());
}

TEST_F(KrConfigPathCheckTest, DotEntriesAreTestedButNotDescended)
{
  const QString sub = m_config + "/d1";
  ASSERT_TRUE(QDir().mkpath(sub));
  // ".." of the sub-folder is the configuration folder, seen through the sub-folder.
  EXPECT_EQ(WriteProtected(QDir(sub), 0, [](const QFileInfo& e) { return e.fileName() != ".."; }), sub + "/..");
  EXPECT_EQ(WriteProtected(QDir(m_config), 0, [](const QFileInfo& e) { return e.fileName() != "."; }),
            m_config + "/.");
  // The second argument is the depth already reached. At 10 the result is empty although the check
  // refuses everything, so depths 0 to 9 are searched, which makes the ten levels of the first
  // test.
  EXPECT_TRUE(WriteProtected(QDir(m_config), 10, [](const QFileInfo&) { return false; }).isEmpty());
}

TEST_F(KrConfigPathCheckTest, FailureShowsTheMessageAndGivesAnErrorExitCode)
{
  const QString file = makeFileAtLevel(10);
  EXPECT_EQ(KrCheckConfigurationFolder(m_config, readOnly({})), 0);
  EXPECT_TRUE(CKrMessageBox::shownBoxes().empty());

  // Only the refused file differs from the call above, so the exit code and the single box both
  // come from it.
  EXPECT_EQ(KrCheckConfigurationFolder(m_config, readOnly({QDir::cleanPath(file)})), kKrExitConfigPathError);
  EXPECT_NE(kKrExitConfigPathError, 0);
  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes().front();
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.title, "Configuration path error");
  EXPECT_EQ(box.text, "Make following folder write enabled:\n" + file);
  EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Abort));
  EXPECT_EQ(box.defaultButton, QMessageBox::NoButton);
}

TEST_F(KrConfigPathCheckTest, FilePermissionsDecideForAnOrdinaryUser)
{
  if (::geteuid() == 0)
    GTEST_SKIP() << "file permissions do not bind the super-user";
  const QString tenth = makeFileAtLevel(10, "ten.xml");
  const QString eleventh = makeFileAtLevel(11, "eleven.xml");
  // The eleventh level is made read-only and checked while the tenth is still writable; in the
  // other order the tenth would already block and the depth limit would not show.
  ASSERT_TRUE(QFile::setPermissions(eleventh, QFile::ReadOwner));
  QString blocker;
  EXPECT_TRUE(checkConfigPathIsAccessable(m_config, blocker));
  ASSERT_TRUE(QFile::setPermissions(tenth, QFile::ReadOwner));
  EXPECT_FALSE(checkConfigPathIsAccessable(m_config, blocker));
  EXPECT_EQ(blocker, tenth);
}
