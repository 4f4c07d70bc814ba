// The blocks add-in in a script run of the built program (offscreen, private
// XDG folders): what its calls answer, and what ezdxf reads in the drawing it
// saved, audit included. The script makes the attribute definition the
// add-in puts into its block and a line of the sheet; the add-in references a drawing written here
// and, between attaching and reloading it, changes that file.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

// A drawing of entities on the layer PART, in the exchange format's plainest form.
QByteArray partDrawing(bool withLine)
{
  QByteArray text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nPART\n70\n0\n62\n3\n6\n"
                    "CONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                    "0\nCIRCLE\n8\nPART\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n";
  if (withLine)
    text += "0\nLINE\n8\nPART\n10\n0.0\n20\n0.0\n30\n0.0\n11\n4.0\n21\n0.0\n31\n0.0\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

TEST(BlocksScriptRun, AnAddinWorksWithBlocksAttributesNotesAndReferencesAndTheFileHoldsThem)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/blocks.xml"),
                        description(QStringLiteral("Blocks"), QStringLiteral(OMBREL_BLOCKS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("blocks.dxf"));
  const QString part = user.path(QStringLiteral("part.dxf"));
  const QString changed = user.path(QStringLiteral("part-changed.dxf"));
  ASSERT_TRUE(writeFile(part, partDrawing(false)));
  ASSERT_TRUE(writeFile(changed, partDrawing(true)));
  const QString door = user.path(QStringLiteral("door.dxf"));
  ASSERT_TRUE(writeFile(door, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0\n21\n2\n31\n0\n"
                              "0\nENDSEC\n0\nEOF\n"));
  const QString script = user.path(QStringLiteral("blocks.scr"));
  ASSERT_TRUE(writeFile(script, "(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 1.0 2.0 0.0) (40 . 2.5) (1 . \"v\") "
                                "(3 . \"Value\") (2 . \"TAG\") (70 . 0)))\n"
                                "(setvar \"USERS1\" (cdr (assoc 5 (entget (entlast)))))\n"
                                "(setvar \"TILEMODE\" 0)\n"
                                "(entmake '((0 . \"LINE\") (67 . 1) (8 . \"0\") (10 10.0 10.0 0.0) (11 60.0 10.0 0.0)))\n"
                                "(setvar \"USERS2\" (cdr (assoc 5 (entget (entlast)))))\n"
                                "(setvar \"TILEMODE\" 1)\n"
                                "OMBLOCKS\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("blocks"), false);
  env.insert(QStringLiteral("OMBLOCKS_TRACE"), trace);
  env.insert(QStringLiteral("OMBLOCKS_DRAWING"), drawing);
  env.insert(QStringLiteral("OMBLOCKS_PART"), part);
  env.insert(QStringLiteral("OMBLOCKS_PART_CHANGED"), changed);
  env.insert(QStringLiteral("OMBLOCKS_DOOR"), door);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("blocks"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList lines = readLines(trace);
  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("define 1 attdefs 1 1"),
    // the attribute is carried by the ratio of the scales: 2.5, 5, then 7.5
    QStringLiteral("scales 1 1 3 attributes 1 height 7.5 backwards 1"),
    // a block may not hold an instance of itself
    QStringLiteral("insert 1 explode 1 redefine 0"),
    QStringLiteral("sheet block 1 attdefs 0 0"),
    QStringLiteral("note 1 justify 1 9 mask 2"),
    QStringLiteral("xref 1 reload 1"),
    QStringLiteral("leader 1 1 block annotation 1"),
    QStringLiteral("saved 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), lines.join(QLatin1Char('|')).toStdString())
      << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_BLOCKS_CHECK), drawing});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
