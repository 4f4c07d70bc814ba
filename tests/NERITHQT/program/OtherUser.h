// A second, unprivileged user of the machine, for tests of what one user of
// the program can do to another's files and processes. Where the tests run as
// root the account is made once ("ombrel-other"); elsewhere, or where the
// built program cannot be reached by that account, `available()` is false
// and `whyNot()` says why, for the test to skip with.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class OtherUser
{
public:
  static const OtherUser& instance()
  {
    static const OtherUser user;
    return user;
  }

  bool available() const { return m_why.isEmpty(); }
  QString whyNot() const { return m_why; }
  uid_t uid() const { return m_uid; }
  gid_t gid() const { return m_gid; }

  // The path and everything below it made the other user's.
  bool give(const QString& path) const
  {
    bool ok = ::chown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      ok = ::lchown(QFile::encodeName(it.next()).constData(), m_uid, m_gid) == 0 && ok;
    return ok;
  }

  // Starts the program as the other user, with the environment given.
  void start(QProcess& process, const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment) const
  {
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setpriv"), asUser(program, arguments));
  }

  // Runs the program as the other user to the end: its exit code, -1000 when
  // it did not start, -1001 when it ran past the timeout, -1002 on a crash.
  int run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
          int timeoutMs = 60000) const
  {
    QProcess process;
    start(process, program, arguments, environment);
    if (!process.waitForStarted(10000))
      return -1000;
    if (!process.waitForFinished(timeoutMs))
    {
      process.kill();
      process.waitForFinished();
      return -1001;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
  }

private:
  OtherUser()
  {
    if (::geteuid() != 0)
    {
      m_why = QStringLiteral("a second user is made only where the tests run as root");
      return;
    }
    if (!lookUp() && !make())
      return;
    if (!canRun(QStringLiteral(OMBREL_STAGE_DIR) + QStringLiteral("/bin/ombrel")))
      m_why = QStringLiteral("the built program cannot be run by the second user (a folder above it is closed)");
  }

  QStringList asUser(const QString& program, const QStringList& arguments) const
  {
    return QStringList() << QStringLiteral("--reuid=%1").arg(m_uid) << QStringLiteral("--regid=%1").arg(m_gid)
                         << QStringLiteral("--clear-groups") << QStringLiteral("--") << program << arguments;
  }

  bool lookUp()
  {
    const passwd* entry = ::getpwnam(kName);
    if (!entry)
      return false;
    m_uid = entry->pw_uid;
    m_gid = entry->pw_gid;
    return true;
  }

  // useradd; a test program that made the account at the same moment wins.
  bool make()
  {
    QProcess::execute(QStringLiteral("useradd"), QStringList() << QStringLiteral("--system") << QStringLiteral("--user-group")
                                                               << QStringLiteral("--no-create-home")
                                                               << QStringLiteral("--shell") << QStringLiteral("/usr/sbin/nologin")
                                                               << QString::fromLatin1(kName));
    if (lookUp())
      return true;
    m_why = QStringLiteral("useradd could not make the second user");
    return false;
  }

  bool canRun(const QString& program) const
  {
    return QProcess::execute(QStringLiteral("setpriv"), asUser(QStringLiteral("test"), QStringList()
                                                                                           << QStringLiteral("-x") << program)) == 0;
  }

  static constexpr const char* kName = "ombrel-other";
  uid_t m_uid = 0;
  gid_t m_gid = 0;
  QString m_why;
};
} // namespace
