// A user coordinate system in a script run by the built program (offscreen):
// units converted, names matched, points typed in a turned and moved user
// system, the saved drawing read back in world coordinates by the
// independent DXF reader, and World bringing typed points back.
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{

// The lines of the drawing's model as "x1,y1>x2,y2", in file order, read by ezdxf.
QStringList linesOf(const QString& path)
{
  QProcess reader;
  const QString program = QStringLiteral(
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace().query('LINE'):\n"
      "    s, t = e.dxf.start, e.dxf.end\n"
      "    print('%g,%g>%g,%g' % (round(s[0], 6), round(s[1], 6), round(t[0], 6), round(t[1], 6)))\n");
  reader.start(QStringLiteral("/usr/bin/python3"), QStringList() << QStringLiteral("-c") << program << path);
  if (!reader.waitForFinished(60000))
    return QStringList();
  return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString commandLine(const ProgramUser& user, const QString& name)
{
  return user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
}
} // namespace

TEST(UcsScriptRun, UnitsPatternsAndLinesDrawnInAUserSystem)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("ucs.dxf"));
  const QByteArray script =
      "(princ (strcat \"cv=\" (rtos (cvunit 1.0 \"inch\" \"millimeter\") 2 4)))\n"
      "(princ (if (wcmatch \"WALL-1\" \"WALL*\") \"wc=T\" \"wc=nil\"))\n"
      "UCS _O 10,10\n"
      "UCS _Z 90\n"
      "LINE 0,0 10,0\n\n"
      "(setq p (trans '(0 0 0) 1 0))\n"
      "(princ (strcat \"origin=\" (rtos (car p) 2 3) \",\" (rtos (cadr p) 2 3) \",\" (rtos (caddr p) 2 3)))\n"
      "(setq g (getpoint \"Point: \"))\n"
      "3,4\n"
      "(setq w (trans g 1 0))\n"
      "(princ (strcat \"got=\" (rtos (car g) 2 3) \",\" (rtos (cadr g) 2 3) \" at=\" (rtos (car w) 2 3) \",\" (rtos (cadr w) 2 3)))\n"
      "UCS _W\n"
      "LINE 0,0 5,0\n\n"
      "(setq p (trans '(1 2 3) 1 0))\n"
      "(princ (strcat \"world=\" (rtos (car p) 2 3) \",\" (rtos (cadr p) 2 3)))\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("ucs"), script)) << commandLine(user, QStringLiteral("ucs")).toStdString();
  const QString shown = commandLine(user, QStringLiteral("ucs"));
  EXPECT_TRUE(shown.contains(QStringLiteral("cv=25.4000"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("wc=T"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("origin=10.000,10.000,0.000"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("world=1.000,2.000"))) << shown.toStdString();
  // LISP's prompts answer in the user system.
  EXPECT_TRUE(shown.contains(QStringLiteral("got=3.000,4.000 at=6.000,13.000"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
  // The first line was typed along the user X axis, which is the world Y axis.
  EXPECT_EQ((QStringList{QStringLiteral("10,10>10,20"), QStringLiteral("0,0>5,0")}), linesOf(saved));
}

// The origin of the Origin option is a point like any other: typed in the
// user system in force, here one turned a quarter, so 10,10 lies at -10,10.
TEST(UcsScriptRun, AnOriginIsTypedInTheSystemInForceAndPreviousStepsBack)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("turned.dxf"));
  const QByteArray script =
      "UCS _Z 90\n"
      "UCS _O 10,10\n"
      "LINE 0,0 10,0\n\n"
      "(setq p (trans '(0 0 0) 1 0))\n"
      "(princ (strcat \"origin=\" (rtos (car p) 2 3) \",\" (rtos (cadr p) 2 3)))\n"
      "UCS _P\n"
      "LINE 0,0 0,5\n\n"
      "UCS _NA _S GRID\n"
      "UCS _W\n"
      "UCS _NA _R GRID\n"
      "(setq p (trans '(1 0 0) 1 0))\n"
      "(princ (strcat \"named=\" (rtos (car p) 2 3) \",\" (rtos (cadr p) 2 3)))\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("turned"), script))
      << commandLine(user, QStringLiteral("turned")).toStdString();
  const QString shown = commandLine(user, QStringLiteral("turned"));
  EXPECT_TRUE(shown.contains(QStringLiteral("origin=-10.000,10.000"))) << shown.toStdString();
  // The restored named system is the turned one at the world origin.
  EXPECT_TRUE(shown.contains(QStringLiteral("named=0.000,1.000"))) << shown.toStdString();
  EXPECT_EQ((QStringList{QStringLiteral("-10,10>-10,20"), QStringLiteral("0,0>-5,0")}), linesOf(saved));
}
