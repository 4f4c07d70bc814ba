// Dialogs of dialog files in a script run by the built program (ombrel
// -nologo -b, offscreen, under the test driver): the dialog answers by
// itself with its default button, is logged, and the run ends by itself;
// a bad dialog file gives its message with the file, line and column.
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kData = QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/program/dialog");

// Runs the script to the end; the exit code, negative when it did not end.
QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }
} // namespace

TEST(DialogScriptRun, TheDialogAnswersByItselfAndTheRunEnds)
{
  ProgramUser user;
  const QByteArray script = "(load " + quoted(kData + QStringLiteral("/ask.lsp")) + ")\n"
                            "(ask-run " + quoted(kData + QStringLiteral("/ask.dcl")) + ")\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("ask"), script));
  const QString shown = user.entries(QStringLiteral("ask"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(shown.contains(QStringLiteral("ask: typed=[] chosen=[green] keep=[0] status=1"))) << shown.toStdString();
  EXPECT_EQ(QStringList{QStringLiteral("ask\tAsk\taccept\t1")}, user.entries(QStringLiteral("ask"), QStringLiteral("dcl")));
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
}

TEST(DialogScriptRun, ABadDialogFileIsReportedAndTheProgramGoesOn)
{
  ProgramUser user;
  QFile bad(user.path(QStringLiteral("bad.dcl")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("ask : dialog {\n  : edit_box { key = \"name\"; }\n  : toggle { key = \"name\"; }\n  ok_cancel;\n}\n");
  bad.close();
  const QByteArray script = "(load " + quoted(kData + QStringLiteral("/ask.lsp")) + ")\n"
                            "(ask-run " + quoted(bad.fileName()) + ")\n"
                            "(princ \"after the bad file\")\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("bad"), script));
  const QString shown = user.entries(QStringLiteral("bad"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(shown.contains(QStringLiteral("ask: the dialog file cannot be loaded"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("after the bad file"))) << shown.toStdString();
  const QStringList boxes = user.entries(QStringLiteral("bad"), QStringLiteral("messagebox"));
  ASSERT_EQ(1, boxes.size());
  EXPECT_EQ(QStringLiteral("Dialog file error\t") + bad.fileName() +
                QStringLiteral(":3:3: the key \"name\" is used twice in the dialog \"ask\""),
            boxes[0]);
}

// Dialog files whose dialogs are each made from the one before: a short
// chain loads and its last dialog runs; chains of 10,000 and 30,000 links
// are refused at once with a message naming the file, and the run goes on.
TEST(DialogScriptRun, ChainsOfPrototypesLoadOrAreRefusedByTheLimit)
{
  ProgramUser user;
  auto writeChain = [&](const QString& name, int links) {
    QFile file(user.path(name));
    QByteArray text = "p0 : dialog { label = \"chain\"; ok_only; }\n";
    for (int k = 1; k <= links; ++k)
      text += "p" + QByteArray::number(k) + " : p" + QByteArray::number(k - 1) + " { }\n";
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? file.fileName() : QString();
  };
  const QString shortChain = writeChain(QStringLiteral("short.dcl"), 50);
  const QString longChain = writeChain(QStringLiteral("long.dcl"), 10000);
  const QString longerChain = writeChain(QStringLiteral("longer.dcl"), 30000);
  ASSERT_FALSE(shortChain.isEmpty() || longChain.isEmpty() || longerChain.isEmpty());
  const QByteArray script =
      "(setq id (load_dialog " + quoted(shortChain) + "))\n"
      "(princ (strcat \"short=\" (if (and (>= id 0) (new_dialog \"p50\" id)) (itoa (start_dialog)) \"refused\")))\n"
      "(princ (strcat \"long=\" (if (>= (load_dialog " + quoted(longChain) + ") 0) \"loaded\" \"refused\")))\n"
      "(princ (strcat \"longer=\" (if (>= (load_dialog " + quoted(longerChain) + ") 0) \"loaded\" \"refused\")))\n"
      "(princ \"after the chains\")\n"
      "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("chains"), script, 60000));
  const QString shown = user.entries(QStringLiteral("chains"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  for (const char* expected : {"short=1", "long=refused", "longer=refused", "after the chains"})
    EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n" << shown.toStdString();
  const QString limit = QStringLiteral(":102:1: prototypes made one from another deeper than 100 levels");
  EXPECT_EQ((QStringList{QStringLiteral("Dialog file error\t") + longChain + limit,
                         QStringLiteral("Dialog file error\t") + longerChain + limit}),
            user.entries(QStringLiteral("chains"), QStringLiteral("messagebox")));
}
