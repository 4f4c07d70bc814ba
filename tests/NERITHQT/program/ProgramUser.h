// A user of the built program for tests that start it as a process: a home,
// XDG folders and a test log of its own, and a run to the end.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace
{
const QString kStage = QStringLiteral(OMBREL_STAGE_DIR);

// One user of the program: a home, XDG folders and a test log of their own.
class ProgramUser
{
public:
  ProgramUser()
  {
    QDir root(m_dir.path());
    for (const char* sub : {"home", "config", "data", "cache", "runtime"})
      root.mkdir(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QString path(const QString& sub) const { return QDir(m_dir.path()).filePath(sub); }
  QString logPath(const QString& name) const { return path(name + QStringLiteral(".log")); }

  QProcessEnvironment environment(const QString& logName, bool exitWhenIdle) const
  {
    QDir().mkpath(path(QStringLiteral("tmp")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("OMBREL_TEST_LOG"), logPath(logName));
    env.remove(QStringLiteral("NerithArgs"));
    if (exitWhenIdle)
      env.insert(QStringLiteral("OMBREL_TEST_EXIT_WHEN_IDLE"), QStringLiteral("1"));
    return env;
  }

  QStringList log(const QString& name) const
  {
    QFile file(logPath(name));
    if (!file.open(QIODevice::ReadOnly))
      return QStringList();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // Lines of one kind, without the kind.
  QStringList entries(const QString& name, const QString& kind) const
  {
    QStringList found;
    for (const QString& line : log(name))
      if (line.startsWith(kind + QLatin1Char('\t')))
        found << line.mid(kind.size() + 1);
      else if (line == kind)
        found << QString();
    return found;
  }

  // What the program showed: its command-line lines and its boxes.
  QString shown(const QString& name) const
  {
    return (entries(name, QStringLiteral("commandline")) + entries(name, QStringLiteral("messagebox")))
        .join(QLatin1Char('\n'));
  }

  // Waits until a command-line line or a box contains the text.
  bool waitForShown(const QString& name, const QString& text, int timeoutMs) const
  {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs)
    {
      if (shown(name).contains(text))
        return true;
      QThread::msleep(20);
    }
    return false;
  }

  bool waitFor(const QString& name, const QString& kind, int timeoutMs) const
  {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs)
    {
      if (!entries(name, kind).isEmpty())
        return true;
      QThread::msleep(20);
    }
    return false;
  }

private:
  QTemporaryDir m_dir;
};

// Writes the whole text to the file (made or emptied).
bool writeTestFile(const QString& path, const QByteArray& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Waits for the started process to end: its exit code, -1001 when it did
// not end in time (it is then killed), -1002 when it crashed.
int waitForEnd(QProcess& process, int timeoutMs)
{
  if (!process.waitForFinished(timeoutMs))
  {
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

int runToEnd(QProcess& process, const QString& program, const QStringList& arguments, int timeoutMs = 60000)
{
  process.start(program, arguments);
  if (!process.waitForStarted(10000))
    return -1000;
  return waitForEnd(process, timeoutMs);
}

// Writes the script NAME.scr in the user's folder and runs it to the end with
// `ombrel -nologo -b` (its test log NAME): the exit code, or -1000 and below
// when it could not be written or run.
int runScript(ProgramUser& user, const QString& name, const QByteArray& script, int timeoutMs = 90000)
{
  QFile file(user.path(name + QStringLiteral(".scr")));
  if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
    return -1000;
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  return runToEnd(process, kStage + QStringLiteral("/bin/ombrel"),
                  QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << file.fileName(), timeoutMs);
}
} // namespace
