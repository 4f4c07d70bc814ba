// The service objects as an add-in reaches them through its client handles,
// in a script run of the built program (offscreen, private XDG folders):
// file locations, options with a refused value, line-style files with a
// refused name, the macro folder's default, a colour picker refusing a
// parent that is no window, the main window's size and the zoom.
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

bool writeFile(const QString& path, const QByteArray& text)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QStringList readLines(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringList();
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(ServiceScriptRun, AnAddinReachesTheServiceObjects)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  const QByteArray description =
      QStringLiteral("<addinmanager><ombrel version=\"\"><addin name=\"Services\" startup=\"1\">"
                     "<button bitmap=\"\"/><cpp pathname=\"%1\" uuid=\"\"/></addin></ombrel></addinmanager>\n")
          .arg(QStringLiteral(OMBREL_SERVICES_ADDIN))
          .toUtf8();
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/services.xml"), description));
  const QString folder = user.path(QStringLiteral("work"));
  QDir().mkpath(folder);
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString script = user.path(QStringLiteral("services.scr"));
  ASSERT_TRUE(writeFile(script, "OMSERVICES\n_EXIT\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("services"), false);
  env.insert(QStringLiteral("OMBREL_SERVICES_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_SERVICES_FOLDER"), folder);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("services"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList lines = readLines(trace);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  ASSERT_FALSE(lines.isEmpty()) << shown.toStdString();
  EXPECT_EQ(QStringLiteral("connected"), lines.first()) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("temp 1 1 %1/temp/").arg(folder))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("pickbox set 1 refused 4 read 1 7"))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("linestyles 1 0 1 DASHES=Dashes, long"))) << all;
  const QStringList macro = lines.filter(QStringLiteral("macro path "));
  ASSERT_EQ(1, macro.size()) << all;
  EXPECT_TRUE(macro.first().endsWith(QStringLiteral("/OMAPI Macro Projects/"))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("picker parent 0 0"))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("window 1 sized"))) << all;
  // A window needs two corners of at least two numbers each.
  EXPECT_TRUE(lines.contains(QStringLiteral("zoom 1 1 0 state 1"))) << all << shown.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("same files 1 options 1 pickers 0"))) << all;
}
}
