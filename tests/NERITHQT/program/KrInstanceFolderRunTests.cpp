// Without XDG_RUNTIME_DIR the single-instance socket falls back to a folder of
// a fixed name in the temporary folder. Another user who made that folder
// first, holding the lock file in it and listening on the socket's name,
// would stop every start of the user's (handed over, exit 0 at once) and
// read each command line: the start runs alone instead, says so, and hands
// nothing over.
#include "OtherUser.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The other user's instance: takes the lock beside the socket, listens, and
// writes each message it gets into the file "received", answering as an
// instance does.
const char* const kListener = R"(
import fcntl, os, socket, sys
folder = sys.argv[1]
name = os.path.join(folder, "CAD Application")
lock = open(name + ".lock", "w")
os.chmod(lock.name, 0o666)
fcntl.flock(lock, fcntl.LOCK_EX)
server = socket.socket(socket.AF_UNIX)
server.bind(name)
os.chmod(name, 0o777)
server.listen(8)
open(os.path.join(folder, "ready"), "w").close()
while True:
    connection, _ = server.accept()
    data = connection.recv(1 << 20)
    with open(os.path.join(folder, "received"), "ab") as received:
        received.write(data + b"\n")
    connection.sendall(b"\x06")
    connection.close()
)";

bool waitForFile(const QString& path, int timeoutMs)
{
  for (int waited = 0; waited < timeoutMs; waited += 20)
  {
    if (QFileInfo::exists(path))
      return true;
    QThread::msleep(20);
  }
  return false;
}
} // namespace

TEST(InstanceFolder, AFallbackFolderMadeFirstByAnotherUserLeavesTheStartAlone)
{
  const OtherUser& other = OtherUser::instance();
  if (!other.available())
    GTEST_SKIP() << other.whyNot().toStdString();
  if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
    GTEST_SKIP() << "no /usr/bin/python3 for the other user's instance";

  ProgramUser user;
  // The user's temporary folder is shared as /tmp is: anyone may make names in it.
  QProcessEnvironment env = user.environment(QStringLiteral("alone"), false);
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  const QString tmp = user.path(QStringLiteral("tmp"));
  ASSERT_EQ(0, ::chmod(QFile::encodeName(user.path(QString())).constData(), 0711));
  ASSERT_EQ(0, ::chmod(QFile::encodeName(tmp).constData(), 01777));

  // Both names the user's start could fall back to, made by the other user.
  const passwd* me = ::getpwuid(::geteuid());
  ASSERT_NE(nullptr, me);
  const QString fallback = tmp + QStringLiteral("/ombrel-") + QString::number(::geteuid());
  const QString framework = tmp + QStringLiteral("/runtime-") + QString::fromLocal8Bit(me->pw_name);
  ASSERT_EQ(0, other.run(QStringLiteral("mkdir"), QStringList() << QStringLiteral("-m") << QStringLiteral("777")
                                                                << fallback << framework,
                         QProcessEnvironment::systemEnvironment()));
  QProcess listener;
  other.start(listener, QStringLiteral("/usr/bin/python3"), QStringList() << QStringLiteral("-c")
                                                                          << QString::fromLatin1(kListener) << fallback,
              QProcessEnvironment::systemEnvironment());
  ASSERT_TRUE(listener.waitForStarted(10000));
  ASSERT_TRUE(waitForFile(fallback + QStringLiteral("/ready"), 20000)) << listener.readAllStandardError().toStdString();

  const QString drawing = user.path(QStringLiteral("private plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/text.dxf"), drawing));
  QFile script(user.path(QStringLiteral("alone.scr")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("(princ \"the start ran\")\n_EXIT\n");
  script.close();
  QProcess process;
  process.setProcessEnvironment(env);
  const int code = runToEnd(process, kStage + QStringLiteral("/bin/ombrel"),
                            QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script.fileName()
                                          << drawing);
  const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
  listener.kill();
  listener.waitForFinished(10000);

  EXPECT_EQ(0, code) << errors.toStdString();
  const QString shown = user.entries(QStringLiteral("alone"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(shown.contains(QStringLiteral("the start ran"))) << "the start was stopped\n" << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("runs alone"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(fallback)) << errors.toStdString();
  EXPECT_FALSE(QFileInfo::exists(fallback + QStringLiteral("/received")))
      << "the other user got: " << QFile(fallback + QStringLiteral("/received")).fileName().toStdString();
}
