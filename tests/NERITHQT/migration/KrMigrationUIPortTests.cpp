// Porting UI customisation files and workspaces through the UI files of the
// customisation root (faked: a file is a set of lines, "broken" does not load).
#include "MigrationFixture.h"

#include <QSet>
#include <QTextStream>

namespace
{
// Runs the UI, workspace and alias steps of CKrMigration on small files in two folders, earlier
// and running, and checks what ends up in running. A fake UI file holds a set of lines: a patch is
// the current lines minus the base lines, and applying it adds those to the target. A line the
// user removed therefore never shows in a patch. The fakes are handed over through
// CKrMigration::SetUIFiles before each test, while the alias tests use alias XML.
class FakeUIFile : public CKrMigrationUIFile
{
public:
  explicit FakeUIFile(std::vector<QString>& loads) : m_loads(loads) {}

  bool LoadXML(const QString& path, bool flag) override
  {
    // Recorded before the file is opened, so loads that fail are listed too.
    m_loads.push_back(QFileInfo(path).fileName());
    QFile file(path);
    // A caller that passes true is refused, so the steps only succeed when they load with false.
    if (flag || !file.open(QIODevice::ReadOnly))
      return false;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.contains("broken"))
      return false;
    // Lines are added to those already held. Blank lines are dropped and repeated ones count once.
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
      m_lines.insert(line);
    return true;
  }
  bool SaveXML(const QString& path) override { return write(path, m_lines); }
  bool CreatePatchFile(CKrMigrationUIFile* base, const QString& path) override
  {
    // The cast holds because both factory methods of FakeUIFiles make this type. With a, b, user
    // against a base of a, b, the patch is the single line user.
    return write(path, m_lines - static_cast<FakeUIFile*>(base)->m_lines);
  }
  bool ApplyPatchFile(const QString& path) override
  {
    FakeUIFile patch(m_loads);
    if (!patch.LoadXML(path, false))
      return false;
    // A union: a, b, new with the patch user gives four lines, and a line already present is not
    // doubled.
    m_lines += patch.m_lines;
    return true;
  }

private:
  static bool write(const QString& path, const QSet<QString>& lines)
  {
    // A set has no fixed order, so the lines are sorted to let tests compare whole files. No line
    // break follows the last line.
    QStringList sorted = lines.values();
    sorted.sort();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return false;
    file.write(sorted.join('\n').toUtf8());
    return true;
  }

  // Belongs to the FakeUIFiles that made this file and must outlive it; a patch loaded while
  // applying reports to the same list.
  std::vector<QString>& m_loads;
  QSet<QString> m_lines;
};

class FakeUIFiles : public CKrMigrationUIFiles
{
public:
  std::unique_ptr<CKrMigrationUIFile> CreateGroup() override { return std::make_unique<FakeUIFile>(loads); }
  std::unique_ptr<CKrMigrationUIFile> CreateWorkspace() override { return std::make_unique<FakeUIFile>(loads); }

  std::vector<QString> loads;
};
}

class MigrationUIPort : public MigrationFixture
{
protected:
  void SetUp() override
  {
    MigrationFixture::SetUp();
    // The setting is shared by all CKrMigration objects and points to a member of this fixture, so
    // each SetUp installs its own.
    CKrMigration::SetUIFiles(&files);
    QDir().mkpath(earlier);
    QDir().mkpath(running);
  }

  // Initialised while the fixture is constructed, before SetUp runs, so home() must already give
  // its path by then.
  QString earlier = home() + "/earlier";
  QString running = home() + "/running";
  FakeUIFiles files;
  FakeMigrationProfiles profiles;
  // No profile manager is given; these steps get their two folders as arguments.
  CKrMigration migration{nullptr, &profiles};
};

TEST_F(MigrationUIPort, UserChangesReachTheRunningFile)
{
  writeFile(earlier + "/main.xml", "a\nb\nuser");
  writeFile(earlier + "/main.original", "a\nb");
  // The backup equals the current file, so measuring against it would give an empty patch and lose
  // the line user. That shows which base was taken.
  writeFile(earlier + "/main.bak", "a\nb\nuser");
  writeFile(running + "/main.xml", "a\nb\nnew");
  // Neither base state beside it: not ported.
  writeFile(earlier + "/plain.xml", "user");
  writeFile(running + "/plain.xml", "shipped");
  // The running version lacks it: not carried over.
  writeFile(earlier + "/extra.xml", "x");
  writeFile(earlier + "/extra.bak", "");
  ASSERT_TRUE(migration.PortUIChanges(earlier, running));

  // The ".original" base is used, so the user's line is carried over.
  EXPECT_EQ(readFile(running + "/main.xml"), QByteArray("a\nb\nnew\nuser"));
  EXPECT_EQ(readFile(running + "/plain.xml"), QByteArray("shipped"));
  EXPECT_FALSE(QFileInfo::exists(running + "/extra.xml"));
  // The patch is an intermediate file beside the source and must be gone after the step.
  EXPECT_FALSE(QFileInfo::exists(earlier + "/main.patch"));
}

TEST_F(MigrationUIPort, WorkspacesMissingInTheRunningVersionAreCopied)
{
  writeFile(earlier + "/mine.xml", "layout");
  // The source is read-only, which a plain file copy would pass on; the copy in the running folder
  // must be writable by its owner.
  QFile::setPermissions(earlier + "/mine.xml", QFileDevice::ReadOwner);
  writeFile(earlier + "/shared.xml", "a\nuser");
  writeFile(earlier + "/shared.bak", "a");
  writeFile(running + "/shared.xml", "a\nnew");
  ASSERT_TRUE(migration.PortWorkspaceChanges(earlier, running));
  EXPECT_EQ(readFile(running + "/mine.xml"), QByteArray("layout"));
  EXPECT_TRUE(QFileInfo(running + "/mine.xml").permissions() & QFileDevice::WriteOwner);
  // The shared file is patched and not copied: user is added to a and new, so the running
  // version's own line survives.
  EXPECT_EQ(readFile(running + "/shared.xml"), QByteArray("a\nnew\nuser"));
}

TEST_F(MigrationUIPort, FailuresNameTheFileAndLeaveTheTarget)
{
  struct Case
  {
    const char* broken; // which of the three files does not load
    const char* named;
  };
  for (const Case& c : {Case{"current", "main.xml"}, Case{"base", "main.original"}, Case{"target", "main.xml"}})
  {
    const QString broken = QStringLiteral("broken");
    // All three files are written again in each round, so only the one named by the case is
    // broken.
    writeFile(earlier + "/main.xml", c.broken == QString("current") ? broken.toUtf8() : "a\nuser");
    writeFile(earlier + "/main.original", c.broken == QString("base") ? broken.toUtf8() : "a");
    writeFile(running + "/main.xml", c.broken == QString("target") ? broken.toUtf8() : "a\nnew");
    // A new object for each round, so the error text read below comes from this round alone.
    CKrMigration local(nullptr, &profiles);
    EXPECT_FALSE(local.PortUIChanges(earlier, running)) << c.broken;
    // Two of the cases name main.xml, and only the folder in the message tells the source from the
    // target.
    const QString folder = c.broken == QString("target") ? running : earlier;
    EXPECT_EQ(local.GetMigrationError().toQString(),
              "UI: Xml Error\nLocation: " + QDir::toNativeSeparators(folder + "/" + c.named))
        << c.broken;
    EXPECT_FALSE(QFileInfo::exists(earlier + "/main.patch")) << c.broken;
    // In the target case the running file holds the broken text itself, so there is no earlier
    // content to compare.
    if (c.broken != QString("target"))
    {
      EXPECT_EQ(readFile(running + "/main.xml"), QByteArray("a\nnew")) << c.broken;
    }
  }
  // The workspace step words its failure so.
  writeFile(earlier + "/main.xml", "broken");
  // The running file is still broken from the last round, so only the start of the message is
  // checked and not the location.
  EXPECT_FALSE(migration.PortWorkspaceChanges(earlier, running));
  EXPECT_TRUE(migration.GetMigrationError().toQString().startsWith("Workspace: Xml Error\nLocation: "));
}

TEST_F(MigrationUIPort, SubFolders)
{
  writeFile(earlier + "/sub/main.xml", "broken");
  writeFile(earlier + "/sub/main.bak", "a");
  writeFile(running + "/sub/main.xml", "a");
  // A UI sub-folder that fails fails the step.
  EXPECT_FALSE(migration.PortUIChanges(earlier, running));

  // An alias sub-folder that fails does not; its text stays behind.
  writeFile(earlier + "/top.xml", "<aliases><record alias='x' command='y'/></aliases>");
  writeFile(earlier + "/top.bak", "<aliases/>");
  writeFile(running + "/top.xml", "<aliases/>");
  // A new object, so the error text checked below cannot be left over from the UI step.
  CKrMigration aliases(nullptr, &profiles);
  EXPECT_TRUE(aliases.PortAliasChanges(earlier, running));
  // The sub-folder still holds the broken main.xml from above, which is no valid alias file. The
  // step reports success all the same, so its result alone does not show that everything was
  // ported.
  EXPECT_TRUE(aliases.GetMigrationError().toQString().startsWith("Alias: Xml Error"));
  EXPECT_TRUE(readFile(running + "/top.xml").contains("alias=\"X\" command=\"Y\""));
}

TEST_F(MigrationUIPort, AliasFilesPreferTheBackup)
{
  writeFile(earlier + "/a.xml", "<aliases><record alias='k' command='user'/></aliases>");
  // The backup lacks the alias while the ".original" file has it with another command. The alias
  // step prefers the backup, the reverse of the UI step's order.
  writeFile(earlier + "/a.bak", "<aliases/>");
  writeFile(earlier + "/a.original", "<aliases><record alias='k' command='shipped'/></aliases>");
  writeFile(running + "/a.xml", "<aliases/>");
  ASSERT_TRUE(migration.PortAliasChanges(earlier, running));
  // Measured against ".bak", "K" is the user's addition.
  EXPECT_TRUE(readFile(running + "/a.xml").contains("alias=\"K\" command=\"USER\""));
}

TEST_F(MigrationUIPort, WithoutTheCustomisationRootTheStepFails)
{
  // Undoes what SetUp installed. The three files below would otherwise be enough to port main.xml,
  // so the failure comes from the missing UI files.
  CKrMigration::SetUIFiles(nullptr);
  writeFile(earlier + "/main.xml", "a");
  writeFile(earlier + "/main.bak", "a");
  writeFile(running + "/main.xml", "a");
  EXPECT_FALSE(migration.PortUIChanges(earlier, running));
  EXPECT_EQ(readFile(running + "/main.xml"), QByteArray("a"));
}
