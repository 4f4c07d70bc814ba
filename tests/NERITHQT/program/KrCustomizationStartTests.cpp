// The built program started on a profile whose main customisation file is
// hostile, each file made here by a small generator: the start reaches the
// idle loop, tells the file in a box, sets it aside, and the next start is
// clean.
#include "ProgramUser.h"

#include "settings/KrSettingsImpl.h"

#include <gtest/gtest.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace
{
// The body goes in unescaped, so callers pass ready markup. The root element is the one the
// customisation cases share; bigArchive pads after it, since XML allows white space behind the
// root.
QByteArray cuiFile(const QByteArray& body)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CustomizationFile>\n" + body + "</CustomizationFile>\n";
}

// Small on disk, large once expanded: 20,000 references of 3 bytes take 60,000 bytes, but each
// stands for 1,024 characters, so the name would grow to 20,480,000. The expected message speaks
// of the document type, not of size.
QByteArray entityBomb()
{
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE CustomizationFile [<!ENTITY a \"" + QByteArray(1024, 'a') +
         "\">]>\n<CustomizationFile><MenuGroup Name=\"Bomb\"><Name>" + QByteArray("&a;").repeated(20000) +
         "</Name></MenuGroup></CustomizationFile>\n";
}

// Every element is closed again, so the file is well-formed XML of about 700 kB and its depth is
// the only unusual thing about it.
QByteArray nestedGroupFile()
{
  return "<?xml version=\"1.0\"?>\n<ui>" + QByteArray("<n>").repeated(100000) + QByteArray("</n>").repeated(100000) +
         "</ui>\n";
}

// Each "[->" label opens a sub-menu inside the one before and no "[<-" closes any, so the last
// item sits 30,000 levels down.
QByteArray deepMenuSource()
{
  QByteArray text = "***MENUGROUP=DEEP\n***POP1\n**DEEPMENU\n[&Deep]\n";
  for (int level = 1; level <= 30000; ++level)
    text += "[->Level " + QByteArray::number(level) + "]\n";
  return text + "ID_LINE [Line]^C^C_line\n";
}

// The elements themselves stay shallow; the depth lies in the references. PM_0 points to PM_1,
// PM_1 to PM_2, and so on up to PM_20000, so only code that follows pUID from menu to menu meets
// it.
QByteArray chainedReferences()
{
  QByteArray menus = "<PopMenu UID=\"PM_0\"><Alias>POP1</Alias><Name>Chain</Name>"
                     "<PopMenuRef UID=\"PR_0\" pUID=\"PM_1\"/></PopMenu>\n";
  for (int level = 1; level <= 20000; ++level)
    menus += "<PopMenu UID=\"PM_" + QByteArray::number(level) + "\"><Name>L</Name><PopMenuRef UID=\"PR_" +
             QByteArray::number(level) + "\" pUID=\"PM_" + QByteArray::number(level + 1) + "\"/></PopMenu>\n";
  return cuiFile("<MenuGroup Name=\"Chain\"><MenuRoot><PopMenuRoot>\n" + menus + "</PopMenuRoot></MenuRoot></MenuGroup>\n");
}

// Customisation files that inflate beyond the bound in all; spaces keep the archive small.
QByteArray bigArchive(const QString& path)
{
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdCreate))
    return QByteArray();
  const QByteArray part = cuiFile("<MenuGroup Name=\"Big\"/>\n") + QByteArray(20 * 1024 * 1024, ' ');
  // No single part passes the bound: three come to about 60 MB, and the fourth takes the sum to
  // about 80 MB. A reader that measured parts one by one would let this archive through.
  for (int i = 0; i < 4; ++i)
  {
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("part%1.cui").arg(i))))
      return QByteArray();
    file.write(part);
    file.close();
  }
  // Closing writes the central directory, so the archive must be closed before its bytes are read
  // back for the later comparison.
  zip.close();
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Searches every level below the config folder. Gives an empty string when no profile exists yet,
// and the last one met if there are several.
QString profileFile(const ProgramUser& user)
{
  QString found;
  QDirIterator it(user.path(QStringLiteral("config")), QStringList() << QStringLiteral("profile.xml"), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    found = it.next();
  return found;
}

// Opens a new store on each call, so the value comes from the profile as the program left it.
QString menuFileOf(const QString& profile)
{
  CKrSettingsImpl store(QSettings::UserScope, CKrString(profile), false);
  return store.Read<QString>(L"files", L"menu_file");
}

// Runs the program to its end and returns runToEnd's result, which the test expects to be 0. The
// log name keys what the run records, so each run of one user needs its own.
int start(const ProgramUser& user, const QString& log)
{
  QProcess process;
  process.setProcessEnvironment(user.environment(log, true));
  return runToEnd(process, kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo"),
                  120000);
}
} // namespace

TEST(ProgramCustomizationStart, AHostileMainFileIsToldSetAsideAndTheNextStartIsClean)
{
  struct Case
  {
    const char* name;
    const char* file;
    // Receives the path the file will have. Most generators ignore it and return bytes for the
    // test to write; bigArchive writes the archive there itself.
    std::function<QByteArray(const QString&)> make;
    // Part of the text expected in the first message box, so a refusal for some other reason fails
    // the case.
    const char* reason;
    // An XML file is kept as ".bad"; an import leaves the profile.
    bool keptAsBad;
  };
  const Case cases[] = {
      {"an entity used 20,000 times", "bomb.cui", [](const QString&) { return entityBomb(); }, "document type", false},
      {"100,000 nested elements", "nested.xml", [](const QString&) { return nestedGroupFile(); }, "nested deeper",
       true},
      {"30,000 nested sub-menus", "deep.mnu", [](const QString&) { return deepMenuSource(); }, "sub-menus nested",
       false},
      {"20,000 chained references", "chain.cui", [](const QString&) { return chainedReferences(); }, "chain deeper",
       false},
      {"an archive of 80 MB inflated", "big.cuix", bigArchive, "more than 64 MB", false},
  };
  CKrSettingsImpl::OnCreate();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    // The first run creates the profile that the test then edits.
    ASSERT_EQ(0, start(user, QStringLiteral("seed")));
    const QString profile = profileFile(user);
    ASSERT_FALSE(profile.isEmpty());

    const QString hostile = user.path(QStringLiteral("home/") + QLatin1String(c.file));
    QByteArray data = c.make(hostile);
    // Skipped for the archive, which is already on disk. The inner scope closes the file, so its
    // bytes are flushed before the program starts.
    if (!QFile::exists(hostile))
    {
      QFile file(hostile);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(data);
    }
    // Also catches an archive that could not be built, as bigArchive then returns nothing.
    ASSERT_FALSE(data.isEmpty());
    {
      // The block ends the store's life before the program opens the same profile.
      CKrSettingsImpl store(QSettings::UserScope, CKrString(profile), false);
      store.Write<QString>(L"files", L"menu_file", hostile);
    }

    EXPECT_EQ(0, start(user, QStringLiteral("hostile"))) << "the program starts and ends as asked";
    EXPECT_EQ(1, user.entries(QStringLiteral("hostile"), QStringLiteral("idle")).size());
    const QStringList boxes = user.entries(QStringLiteral("hostile"), QStringLiteral("messagebox"));
    // Must stop the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(boxes.isEmpty()) << "the file is told";
    EXPECT_TRUE(boxes.front().contains(hostile)) << boxes.front().toStdString();
    EXPECT_TRUE(boxes.front().contains(QLatin1String(c.reason))) << boxes.front().toStdString();
    if (c.keptAsBad)
    {
      QFile kept(hostile + QStringLiteral(".bad"));
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "kept beside";
      EXPECT_EQ(data, kept.readAll());
    }
    else
    {
      EXPECT_NE(hostile, menuFileOf(profile)) << "the profile names the file no longer";
      // For deep.mnu this looks for deep.xml in the same folder.
      EXPECT_FALSE(QFile::exists(QFileInfo(hostile).absolutePath() + "/" + QFileInfo(hostile).completeBaseName() +
                                 ".xml"))
          << "a refused import writes nothing";
      QFile kept(hostile);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the file itself stays";
      EXPECT_EQ(data, kept.readAll());
    }

    // Same user and profile as before, so this run sees whatever the refusal left behind.
    EXPECT_EQ(0, start(user, QStringLiteral("again")));
    EXPECT_EQ(1, user.entries(QStringLiteral("again"), QStringLiteral("idle")).size());
    EXPECT_TRUE(user.entries(QStringLiteral("again"), QStringLiteral("messagebox")).isEmpty())
        << user.entries(QStringLiteral("again"), QStringLiteral("messagebox")).join(QLatin1Char('\n')).toStdString();
  }
}
