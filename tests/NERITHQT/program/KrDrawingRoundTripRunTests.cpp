// Drawings that other programs wrote (the shared drawings and fixtures made
// by an independent writer) opened and saved by the built program (ombrel
// -nologo -b, offscreen); what the saved file kept is read with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kChecks = QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/program/drawing_round_trip.py");

QString quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// The checker's one line: "ok", or what the saved file lost.
QString python(const QStringList& arguments)
{
  QProcess process;
  process.start(kPython, QStringList() << kChecks << arguments);
  if (!process.waitForFinished(120000))
    return QStringLiteral("the checker did not end");
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

struct RoundTrip
{
  const char* name;
  const char* fixture; // a fixture the checker makes, or a shared drawing below
  const char* shared;
  const char* save;    // the commands after the drawing is open; OUT names the saved file
  const char* check;
  int rounds;          // each round opens what the one before saved
  const char* told;    // what the first open says at the command line, if anything
};

const RoundTrip kRoundTrips[] = {
    {"MTEXT under a -Z extrusion keeps its direction", nullptr, "examples/text_negative_extrusion.dxf",
     "_SAVEAS 2018 OUT", "mtext-direction", 1, nullptr},
    {"a radius below 0 is repaired", nullptr, "examples/circle_radius_le_0.dxf", "_SAVEAS 2018 OUT", "radii", 1, "a radius of -1"},
    {"a drawing's copy keeps its visual styles", nullptr, "samples/custom_blocks.dxf", "WBLOCK\nOUT\n*", "proxies", 1, nullptr},
    {"R12 arrowheads to R12", "r12-dimstyle", nullptr, "_SAVEAS R12 OUT", "arrowheads", 2, nullptr},
    {"R12 arrowheads to 2018", "r12-dimstyle", nullptr, "_SAVEAS 2018 OUT", "arrowheads", 1, nullptr},
    {"a handle seed below the file's handles", "low-seed", nullptr, "_SAVEAS 2018 OUT", "handles", 1, nullptr},
    {"an R12 block without a name", "r12-nameless", nullptr, "_SAVEAS R12 OUT", "nameless", 2, nullptr},
};

TEST(DrawingRoundTripRun, WhatTheFileHeldIsSavedAndReadsWithoutRecovery)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  for (const RoundTrip& trip : kRoundTrips)
  {
    ProgramUser user;
    QString source = user.path(QStringLiteral("source.dxf"));
    if (trip.fixture)
      ASSERT_EQ("", python(QStringList() << QStringLiteral("make") << trip.fixture << source).toStdString()) << trip.name;
    else
      source = QStringLiteral(OMBREL_SHARED_DIR "/dxf/") + QLatin1String(trip.shared);
    QString opened = source;
    for (int round = 0; round < trip.rounds; ++round)
    {
      const QString saved = user.path(QStringLiteral("saved%1.dxf").arg(round));
      const QString name = QStringLiteral("round%1").arg(round);
      const QByteArray script = "_OPEN " + quoted(opened).toUtf8() + "\n" +
                                QString::fromLatin1(trip.save).replace(QLatin1String("OUT"), quoted(saved)).toUtf8() +
                                "\n_EXIT\n";
      ASSERT_EQ(0, runScript(user, name, script)) << trip.name << "\n"
                                                   << user.log(name).join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ("ok", python(QStringList() << QStringLiteral("check") << trip.check << source << saved).toStdString())
          << trip.name << ", round " << round;
      const QString shown = user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
      if (trip.told && round == 0)
        EXPECT_TRUE(shown.contains(QLatin1String(trip.told))) << trip.name << "\n" << shown.toStdString();
      opened = saved;
    }
  }
}
} // namespace
