// Two programs that save to one name at the same moment: the file is always
// one whole drawing, the program whose drawing it is not was told its save
// failed, and nothing is left beside the file or in the folder above.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");
constexpr int kEntities = 40000;
// An unknown command ends the script; its message says the save is over.
const QString kDone = QStringLiteral("Unrecognized command SAVED.");

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The model's entity counts by type as the independent reader sees them; empty when it cannot read the file.
QJsonObject modelCounts(const QString& path)
{
  QProcess check;
  check.start(kDxfCheck, QStringList() << path);
  if (!check.waitForFinished(120000))
    return QJsonObject();
  const QJsonObject summary = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
  if (summary.contains(QStringLiteral("error")))
    return QJsonObject();
  return summary.value(QStringLiteral("layouts")).toObject().value(QStringLiteral("Model")).toObject();
}

// A program that draws its entities, waits for the go file and saves to the target.
struct Saver
{
  const char* entity;
  QByteArray make; // LISP that makes one entity at x = i
  ProgramUser user;
  QProcess process;

  bool start(const QString& target, const QString& go)
  {
    const QByteArray script =
        "(setq i 0)\n(repeat " + QByteArray::number(kEntities) + " (entmake " + make + ") (setq i (1+ i)))\n"
        "(princ \"DRAWN\")\n"
        "(while (not (setq f (open \"" + go.toUtf8() + "\" \"r\"))))\n(close f)\n"
        "_SAVEAS 2018 \"" + target.toUtf8() + "\"\nSAVED\n";
    const QString path = user.path(QStringLiteral("save.scr"));
    if (!writeFile(path, script))
      return false;
    process.setProcessEnvironment(user.environment(QStringLiteral("save"), false));
    process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << path);
    return process.waitForStarted(10000);
  }
  ~Saver() { stop(); }
  bool told() const
  {
    const QString text = user.shown(QStringLiteral("save"));
    return text.contains(QStringLiteral("Unable to save")) || text.contains(QStringLiteral("cannot be replaced"));
  }
  // The save is over: it went on to the end of the script, or it was refused (which ends the script).
  bool finished(int timeoutMs) const
  {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs)
    {
      if (told() || user.shown(QStringLiteral("save")).contains(kDone))
        return true;
      QThread::msleep(20);
    }
    return false;
  }
  void stop()
  {
    if (process.state() == QProcess::NotRunning)
      return;
    process.kill();
    process.waitForFinished();
  }
};

QStringList strayFiles(const QString& folder, const QStringList& expected)
{
  QStringList stray;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext())
  {
    const QString name = QFileInfo(it.next()).fileName();
    if (!expected.contains(name))
      stray << name;
  }
  return stray;
}
} // namespace

TEST(ConcurrentSaves, TheFileIsOneWholeDrawingAndTheProgramWhoseDrawingItIsNotIsTold)
{
  QTemporaryDir parent;
  ASSERT_TRUE(parent.isValid());
  const QString folder = parent.path() + QStringLiteral("/drawings");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString target = folder + QStringLiteral("/plan.dxf");
  // Round 1 saves to a name that is not there yet, the others over the file of the round before.
  for (int round = 1; round <= 3; ++round)
  {
    SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());
    const QString go = parent.path() + QStringLiteral("/go");
    QFile::remove(go);
    Saver circles{"CIRCLE", "(list '(0 . \"CIRCLE\") (list 10 (* i 1.0) 0.0 0.0) '(40 . 0.4))"};
    Saver points{"POINT", "(list '(0 . \"POINT\") (list 10 (* i 1.0) 5.0 0.0))"};
    Saver* savers[] = {&circles, &points};
    for (Saver* saver : savers)
      ASSERT_TRUE(saver->start(target, go));
    for (Saver* saver : savers)
      ASSERT_TRUE(saver->user.waitForShown(QStringLiteral("save"), QStringLiteral("DRAWN"), 180000))
          << saver->user.shown(QStringLiteral("save")).toStdString();
    ASSERT_TRUE(writeFile(go, "go"));
    for (Saver* saver : savers)
      ASSERT_TRUE(saver->finished(120000))
          << saver->user.shown(QStringLiteral("save")).toStdString();

    const QJsonObject counts = modelCounts(target);
    ASSERT_FALSE(counts.isEmpty()) << "the file cannot be read";
    const Saver* owner = nullptr;
    for (const Saver* saver : savers)
      if (counts.value(QLatin1String(saver->entity)).toInt() == kEntities)
        owner = saver;
    ASSERT_NE(nullptr, owner) << QJsonDocument(counts).toJson().toStdString();
    for (const Saver* saver : savers)
    {
      SCOPED_TRACE(saver->entity);
      if (saver != owner)
        EXPECT_EQ(0, counts.value(QLatin1String(saver->entity)).toInt()) << "one drawing, not a mixture";
      EXPECT_EQ(saver != owner, saver->told()) << saver->user.shown(QStringLiteral("save")).toStdString();
    }
    for (Saver* saver : savers)
      saver->stop();
    EXPECT_EQ(QStringList(), strayFiles(folder, QStringList() << QStringLiteral("plan.dxf") << QStringLiteral("plan.bak")));
    EXPECT_EQ(QStringList(), strayFiles(parent.path(), QStringList() << QStringLiteral("drawings") << QStringLiteral("go")));
  }
}
