/*
 * Checks the port through which a second start of the program hands its command line to the
 * running one, over a local socket in a folder of the user's. In most tests a port listens on the
 * test's thread while a sender runs on another; the listening side works only while the test's
 * thread processes events, so the helpers pump the event loop until the sender is done. Other
 * tests put the socket, its folder or its lock file into a bad state first and check that the port
 * refuses, recovers or stays alone.
 */
#include <native/KrSingleInstancePort.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Holds the one QCoreApplication of the test program, which Qt's event processing needs, from
// before the first test until after the last.
class CoreApplicationEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    // QCoreApplication keeps references to argc and argv, so they are static and outlive this
    // function.
    static int argc = 1;
    static char name[] = "native_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
      m_app.reset(new QCoreApplication(argc, argv));
  }
  // Ends the application while main still runs, not during the destruction of statics.
  void TearDown() override { m_app.reset(); }

private:
  std::unique_ptr<QCoreApplication> m_app;
};

// Registered during static initialization, before the tests run. gtest takes ownership of the
// object, so nothing here deletes it.
const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

// Also the file name of the socket: with folder "/run" under a base, serverName() ends in
// "/run/CAD Application".
const QString kId = QStringLiteral("CAD Application");

// Runs `work` on a thread of its own (the second instance) while this thread
// serves the port, as the running instance's loop would.
template <class Work>
void runBesideLoop(Work work)
{
  // Atomic because the sender's thread sets it while this one polls it.
  std::atomic<bool> done{false};
  std::thread sender([&] {
    work();
    done = true;
  });
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // After the join, plain variables that `work` wrote can be read here without a lock.
  sender.join();
  // One more pass for events that arrived between the last turn of the loop and the end of the
  // sender.
  QCoreApplication::processEvents();
}

// The sending port is built inside the lambda, so that it and its sockets belong to the second
// thread and can block there while this thread answers.
bool handOver(const QString& folder, const QString& message, int timeoutMs = 5000)
{
  bool delivered = false;
  runBesideLoop([&] { delivered = CKrSingleInstancePort(kId, folder).sendMessage(message, timeoutMs); });
  return delivered;
}

// Each test has a temporary folder of its own, so ports of different tests never meet on one
// socket; the folder goes with the fixture.
class SingleInstancePort : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString folder() const { return m_dir.path(); }
  QTemporaryDir m_dir;
};

struct MessageCase
{
  // Shown through SCOPED_TRACE, so that a failure tells which message it was.
  const char* name;
  QString text;
};

TEST_F(SingleInstancePort, HandOverArrivesIntact)
{
  // The cases stress the length and the encoding of the frame: the long one has 200000 characters
  // of two UTF-8 bytes each, 400000 bytes in all, and the empty one has no body.
  const MessageCase cases[] = {
      {"program entry form with blanks, quotes and non-ASCII",
       QString::fromUtf8("\"/opt/ombrel/bin/ombrel\" \"/home/u/My \"Plans\"/Grundriß été 图纸.dxf\" ")},
      {"file-open form", QString::fromUtf8("\"/opt/ombrel/bin/ombrel\" \"/tmp/a b/Ärger 'x'.dwg\"")},
      {"outside the basic plane", QString::fromUtf8("\"/tmp/\xF0\x9F\x93\x90 plan.dxf\" ")},
      {"empty", QString()},
      {"long", QString(200000, QChar(0x00E9))},
  };
  CKrSingleInstancePort port(kId, folder());
  ASSERT_TRUE(port.listen());
  QStringList received;
  QObject::connect(&port, &CKrSingleInstancePort::messageReceived,
                   [&](const QString& message) { received << message; });
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    EXPECT_TRUE(handOver(folder(), c.text));
    // An ASSERT, as front() on the next line needs an entry.
    ASSERT_EQ(received.size(), 1);
    // A null and an empty QString compare equal in Qt, so the empty case holds whichever of them
    // arrives.
    EXPECT_EQ(received.front(), c.text);
  }
}

TEST_F(SingleInstancePort, TheAnswerLeavesBeforeAReceiverThatTakesLong)
{
  // The receiver (a drawing that opens) runs no events until the sender has
  // its answer: it must have left before, once, and the message arrive once.
  CKrSingleInstancePort port(kId, folder());
  ASSERT_TRUE(port.listen());
  // -1 while the sender has no result, then 1 for Delivered and 0 for any other result.
  std::atomic<int> answered{-1};
  int received = 0;
  bool answeredDuringReceiver = false;
  QObject::connect(&port, &CKrSingleInstancePort::messageReceived, [&](const QString&) {
    ++received;
    QElapsedTimer clock;
    clock.start();
    // Blocks the port's thread on purpose. The limit of 3 s lies below the sender's 10 s: if the
    // answer left only after the receiver, the sender could still succeed, and
    // answeredDuringReceiver would show the wrong order.
    while (answered < 0 && clock.elapsed() < 3000)
      QThread::msleep(5);
    answeredDuringReceiver = answered >= 0;
  });
  runBesideLoop([&] {
    answered = CKrSingleInstancePort(kId, folder()).handOverOrClaim(QStringLiteral("\"slow\" "), 10000) ==
                       CKrSingleInstancePort::HandOver::Delivered
                   ? 1
                   : 0;
  });
  EXPECT_TRUE(answeredDuringReceiver);
  EXPECT_EQ(1, answered.load());
  EXPECT_EQ(1, received);
}

// Separates the two ways to fail: with no socket the sender gives up at once, with a silent one it
// waits out its timeout.
TEST_F(SingleInstancePort, SendFailsWhenNobodyAnswers)
{
  EXPECT_EQ(CKrSingleInstancePort::kHandOverTimeoutMs, 5000);
  CKrSingleInstancePort sender(kId, folder());
  // No instance at all: fails at once.
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(sender.isRunning());
  EXPECT_FALSE(sender.sendMessage(QStringLiteral("\"a\" ")));
  // Well below the default timeout of 5000 ms, so neither call has waited for an answer.
  EXPECT_LT(clock.elapsed(), 1000);

  // Something holds the socket but never answers (this thread does not serve it).
  QLocalServer mute;
  // The system completes a connection to a listening socket without the server's help, so the
  // sender gets connected and then waits for an answer that does not come.
  ASSERT_TRUE(mute.listen(sender.serverName()));
  clock.restart();
  EXPECT_FALSE(sender.sendMessage(QStringLiteral("\"a\" "), 300));
  // The lower bound shows that the timeout was used up, the upper one that the call does end, with
  // room for a slow machine.
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(SingleInstancePort, SecondServerRefusedWhileFirstRuns)
{
  // Held by pointer so that the test can end the first instance while the second lives on.
  auto first = std::make_unique<CKrSingleInstancePort>(kId, folder());
  ASSERT_TRUE(first->listen());
  QStringList received;
  QObject::connect(first.get(), &CKrSingleInstancePort::messageReceived,
                   [&](const QString& message) { received << message; });

  CKrSingleInstancePort second(kId, folder());
  EXPECT_TRUE(second.isRunning());
  EXPECT_FALSE(second.listen());
  EXPECT_FALSE(second.isListening());
  // The first still holds the port.
  EXPECT_TRUE(handOver(folder(), QStringLiteral("\"x\" ")));
  EXPECT_EQ(received, QStringList{QStringLiteral("\"x\" ")});

  first.reset();
  // Destroying the first port frees the name: the same second object that was refused above can
  // now listen.
  EXPECT_FALSE(second.isRunning());
  EXPECT_TRUE(second.listen());
}

TEST_F(SingleInstancePort, StaleSocketRecovered)
{
  CKrSingleInstancePort port(kId, folder());
  // A socket file left by an instance that ended without closing it.
  const QByteArray path = QFile::encodeName(port.serverName());
  // Made with plain system calls because closing such a descriptor leaves the file that bind()
  // made, while a QLocalServer would remove its own.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // Strictly less, so that a zero byte of the cleared structure still ends the path.
  ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(port.serverName()));

  // The file alone does not count as a running instance; something has to accept on it. listen()
  // then has to get past the old file, on which a plain bind() would fail.
  EXPECT_FALSE(port.isRunning());
  ASSERT_TRUE(port.listen());
  QStringList received;
  QObject::connect(&port, &CKrSingleInstancePort::messageReceived,
                   [&](const QString& message) { received << message; });
  EXPECT_TRUE(handOver(folder(), QStringLiteral("\"after\" ")));
  EXPECT_EQ(received.size(), 1);
}

TEST_F(SingleInstancePort, PeerOfAnotherUserRefused)
{
  CKrSingleInstancePort port(kId, folder());
  ASSERT_TRUE(port.listen());
  QStringList received;
  QObject::connect(&port, &CKrSingleInstancePort::messageReceived,
                   [&](const QString& message) { received << message; });
  bool sawSocket = false;
  // Stands in for the real check, as the test cannot connect as another user. It gets the
  // descriptor of the connection, and false must keep the message from both the receiver and a
  // successful answer.
  port.setPeerCheck([&](qintptr descriptor) {
    sawSocket = descriptor >= 0;
    return false;
  });
  EXPECT_FALSE(handOver(folder(), QStringLiteral("\"x\" "), 1000));
  EXPECT_TRUE(sawSocket);
  EXPECT_TRUE(received.isEmpty());

  // Back to the real check: this process is its own peer.
  port.setPeerCheck(nullptr);
  EXPECT_TRUE(handOver(folder(), QStringLiteral("\"x\" ")));
  EXPECT_EQ(received.size(), 1);
}

// The check must say yes only when it can find out the peer's user: a socket pair made by this
// process passes, while a pipe, which is no socket, and an invalid descriptor give false.
TEST(SingleInstancePeerCheck, UidOfPeer)
{
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(CKrSingleInstancePort::peerHasSameUid(pair[0]));
  ::close(pair[0]);
  ::close(pair[1]);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  EXPECT_FALSE(CKrSingleInstancePort::peerHasSameUid(pipeEnds[0]));
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  EXPECT_FALSE(CKrSingleInstancePort::peerHasSameUid(-1));
}

// Writes raw frames, since sendMessage() would not produce them. A frame is a length of four
// bytes, big-endian, followed by that many bytes of UTF-8.
TEST_F(SingleInstancePort, BadFramesRefused)
{
  QByteArray tooLong(4, '\0');
  // One byte over the bound and with no body, so the refusal has to come from the length alone.
  qToBigEndian<quint32>(CKrSingleInstancePort::kMaxMessageBytes + 1, tooLong.data());
  QByteArray badUtf8(4, '\0');
  qToBigEndian<quint32>(2, badUtf8.data());
  // The length of 2 is right, so only the text is at fault: 0xC3 opens a sequence of two bytes,
  // and 0x28 cannot continue it.
  badUtf8 += "\xC3\x28";
  const struct
  {
    const char* name;
    QByteArray frame;
  } cases[] = {{"length over the bound", tooLong}, {"invalid UTF-8", badUtf8}};

  CKrSingleInstancePort port(kId, folder());
  ASSERT_TRUE(port.listen());
  QStringList received;
  QObject::connect(&port, &CKrSingleInstancePort::messageReceived,
                   [&](const QString& message) { received << message; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as true so that a connection that was never made fails the check below instead of
    // passing as a refusal.
    bool acknowledged = true;
    runBesideLoop([&] {
      QLocalSocket socket;
      socket.connectToServer(port.serverName());
      if (!socket.waitForConnected(2000))
        return;
      socket.write(c.frame);
      socket.waitForBytesWritten(2000);
      // Any byte from the server counts as an acknowledgement; a closed connection or 2 s of
      // silence does not.
      acknowledged = socket.waitForReadyRead(2000) && socket.bytesAvailable() > 0;
    });
    EXPECT_FALSE(acknowledged);
  }
  EXPECT_TRUE(received.isEmpty());
}

TEST(SingleInstanceFolder, MadeForTheUserOnly)
{
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const QString folder = base.path() + QStringLiteral("/run");
  // The constructor alone makes the folder: the checks below run without claim() or listen().
  CKrSingleInstancePort port(kId, folder);
  EXPECT_EQ(port.serverName(), folder + QStringLiteral("/CAD Application"));
  const QFileInfo info(folder);
  ASSERT_TRUE(info.isDir());
  EXPECT_EQ(info.ownerId(), ::geteuid());
  // Masks out the owner's bits and expects nothing to remain for the group or others.
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
}
// Without XDG_RUNTIME_DIR the socket goes to "ombrel-<uid>" in the temporary
// folder, which another user may have made first: it is used only when it is
// the user's own folder (closed to others if it was open), never through a
// link, nor with a lock file of someone else's in it; otherwise the port is
// alone: it claims at once, neither listens nor sends.
TEST(SingleInstanceFolder, TheFallbackFolderIsUsedOnlyWhenItIsTheUsersOwn)
{
  const QByteArray savedTmp = qgetenv("TMPDIR");
  // qgetenv() gives an empty array both for an unset and for an empty variable, so whether it was
  // set is kept apart.
  const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const bool root = ::geteuid() == 0;
  const uid_t stranger = 65534;
  struct Case
  {
    const char* name;
    // Sets up what stands at `dir` before the port is built. `used` says whether the port should
    // accept the folder, and `reason` is a part of the text aloneReason() must give when it does
    // not.
    std::function<void(const QString& dir)> plant;
    bool used;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"nothing there", [](const QString&) {}, true, ""},
      {"the user's own folder open to all",
       [](const QString& dir) {
         QDir().mkpath(dir);
         ::chmod(QFile::encodeName(dir).constData(), 0777);
       },
       true, ""},
      {"a link to a folder of the user's",
       [](const QString& dir) {
         QDir().mkpath(dir + QStringLiteral("-target"));
         QFile::link(dir + QStringLiteral("-target"), dir);
       },
       false, "is a link or not a folder"},
      {"a file", [](const QString& dir) { QFile(dir).open(QIODevice::WriteOnly); }, false, "is a link or not a folder"},
      {"another user's folder",
       [stranger](const QString& dir) {
         QDir().mkpath(dir);
         ::chmod(QFile::encodeName(dir).constData(), 0777);
         (void)::chown(QFile::encodeName(dir).constData(), stranger, stranger);
       },
       false, "belongs to another user"},
      {"another user's lock file in the user's folder",
       [stranger](const QString& dir) {
         QDir().mkpath(dir);
         const QByteArray lock = QFile::encodeName(dir + QStringLiteral("/CAD Application.lock"));
         QFile(QString::fromLocal8Bit(lock)).open(QIODevice::WriteOnly);
         (void)::chown(lock.constData(), stranger, stranger);
       },
       false, "is not a file of this user's own"},
  };
  for (const Case& c : cases)
  {
    // Giving a file to another user takes root, so these cases are skipped for others. They are
    // found by the words "another user" in the name, which a new case that calls chown() needs
    // too.
    if (!root && std::strstr(c.name, "another user"))
      continue;
    SCOPED_TRACE(c.name);
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // Both variables have to be in place before the port is built, as it is given no folder and
    // has to find one itself.
    qputenv("TMPDIR", QFile::encodeName(base.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    const QString dir = base.path() + QStringLiteral("/ombrel-") + QString::number(::geteuid());
    c.plant(dir);
    {
      CKrSingleInstancePort port(kId);
      // Holds for every case: a port that is alone claims as well, so that the program still
      // starts.
      EXPECT_TRUE(port.claim());
      EXPECT_EQ(!c.used, port.isAlone()) << port.aloneReason().toStdString();
      if (c.used)
      {
        EXPECT_EQ(port.serverName(), dir + QStringLiteral("/CAD Application"));
        struct stat st = {};
        // lstat() does not follow a link, so this proves that `dir` itself is a folder.
        ASSERT_EQ(0, ::lstat(QFile::encodeName(dir).constData(), &st));
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // In the case open to all, the mode went from 0777 to 0700.
        EXPECT_EQ(0700u, st.st_mode & 0777u);
        EXPECT_TRUE(port.listen());
      }
      else
      {
        EXPECT_TRUE(port.aloneReason().contains(QLatin1String(c.reason))) << port.aloneReason().toStdString();
        EXPECT_FALSE(port.listen());
        EXPECT_FALSE(port.isRunning());
        EXPECT_FALSE(port.sendMessage(QStringLiteral("\"x\""), 500));
        // Being alone, the port claims instead of reporting NoAnswer, though nobody could take the
        // message.
        EXPECT_EQ(CKrSingleInstancePort::HandOver::Claimed, port.handOverOrClaim(QStringLiteral("\"x\""), 500));
      }
    }
  }
  if (hadTmp)
    qputenv("TMPDIR", savedTmp);
  else
    qunsetenv("TMPDIR");
  // Needs no else: the loop has already unset the variable, which is right if it was not set
  // before.
  if (hadRuntime)
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}
}

// Follows a claim through its life: one port of four gets it, a sender waits for that port to
// listen, and the claim passes on when the port ends.
TEST_F(SingleInstancePort, OneOfManyClaimsAndTheOthersHandOver)
{
  std::vector<std::unique_ptr<CKrSingleInstancePort>> ports;
  for (int i = 0; i < 4; ++i)
    ports.push_back(std::make_unique<CKrSingleInstancePort>(kId, folder()));
  int claimed = 0;
  for (const auto& port : ports)
    claimed += port->claim() ? 1 : 0;
  // The claim excludes other ports of the same process too, so no second program is needed here.
  EXPECT_EQ(claimed, 1);
  EXPECT_TRUE(ports[0]->isClaimed());
  EXPECT_FALSE(ports[1]->listen()) << "only the holder listens";

  // A holder that does not listen yet: the others wait, and hand over once it does.
  QStringList received;
  QObject::connect(ports[0].get(), &CKrSingleInstancePort::messageReceived,
                   [&](const QString& message) { received << message; });
  CKrSingleInstancePort::HandOver result = CKrSingleInstancePort::HandOver::NoAnswer;
  std::atomic<bool> done{false};
  // Written out instead of using runBesideLoop(), because this thread must first leave the sender
  // without a listener.
  std::thread sender([&] {
    result = CKrSingleInstancePort(kId, folder()).handOverOrClaim(QStringLiteral("\"late\" "), 30000);
    done = true;
  });
  // Gives the sender time to find the port claimed but not listening; its 30 s leave ample room
  // for the wait.
  QThread::msleep(100);
  ASSERT_TRUE(ports[0]->listen());
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  sender.join();
  QCoreApplication::processEvents();
  EXPECT_EQ(result, CKrSingleInstancePort::HandOver::Delivered);
  EXPECT_EQ(received, QStringList{QStringLiteral("\"late\" ")}) << "delivered once";

  // When the holder goes, the next start claims.
  ports[0].reset();
  EXPECT_EQ(ports[1]->handOverOrClaim(QStringLiteral("\"x\" "), 5000), CKrSingleInstancePort::HandOver::Claimed);
  EXPECT_TRUE(ports[1]->listen());
}

namespace
{
// A raw connection to the socket that sends nothing; -1 when it was not made.
int idleConnection(const QString& serverName)
{
  // The path must fit into sun_path, as its length is not checked here.
  const QByteArray path = QFile::encodeName(serverName);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    return fd;
  if (fd >= 0)
    ::close(fd);
  return -1;
}

// True when the server closed the connection (the read sees its end).
bool closedByServer(int fd)
{
  char byte = 0;
  // An open connection with nothing to read gives -1 instead of blocking, so 0 means the end of
  // the stream. The server must not have sent anything, or the byte would be read.
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// Keeps the port working for a given time, for tests that wait for a state and have no sender
// whose end they could watch.
void serveFor(int ms)
{
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
}

TEST_F(SingleInstancePort, ConnectionsBeyondTheBoundAreClosedAndTheNextHandOverArrives)
{
  CKrSingleInstancePort port(kId, folder());
  ASSERT_TRUE(port.listen());
  QStringList received;
  QObject::connect(&port, &CKrSingleInstancePort::messageReceived,
                   [&](const QString& message) { received << message; });
  // With kMaxConnections + 40 connections, exactly 40 must be closed and kMaxConnections kept.
  const int extra = 40;
  std::vector<int> idle;
  for (int i = 0; i < CKrSingleInstancePort::kMaxConnections + extra; ++i) {
    const int fd = idleConnection(port.serverName());
    if (fd >= 0)
      idle.push_back(fd);
    // The backlog of the socket is small: the server takes them as they come.
    QCoreApplication::processEvents();
  }
  // Every connection has to be made first: the port refuses by closing after the accept, so
  // connect() succeeds even beyond the bound.
  ASSERT_EQ(idle.size(), size_t(CKrSingleInstancePort::kMaxConnections + extra));
  serveFor(300);
  EXPECT_EQ(port.connections(), CKrSingleInstancePort::kMaxConnections);
  int closed = 0;
  for (int fd : idle)
    closed += closedByServer(fd) ? 1 : 0;
  EXPECT_EQ(closed, extra) << "the connections beyond the bound are closed at once";

  for (int fd : idle)
    ::close(fd);
  // The port learns of the closed connections only through events, so its count falls to 0 while
  // it is served.
  serveFor(300);
  EXPECT_EQ(port.connections(), 0);
  EXPECT_TRUE(handOver(folder(), QStringLiteral("\"after the flood\" ")));
  EXPECT_EQ(received, QStringList{QStringLiteral("\"after the flood\" ")});
}

TEST_F(SingleInstancePort, APortWhoseServerFailedOrLostItsSocketListensAgain)
{
  struct Case
  {
    const char* name;
    // Breaks a listening port from outside, without the port being told.
    std::function<void(CKrSingleInstancePort&)> fault;
  };
  const Case cases[] = {
      // What the server does itself when an accept fails (out of descriptors).
      {"the server closed", [](CKrSingleInstancePort& port) { port.findChild<QLocalServer*>()->close(); }},
      {"the socket file removed", [](CKrSingleInstancePort& port) { QFile::remove(port.serverName()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKrSingleInstancePort port(kId, folder());
    ASSERT_TRUE(port.listen());
    QStringList received;
    QObject::connect(&port, &CKrSingleInstancePort::messageReceived,
                     [&](const QString& message) { received << message; });
    c.fault(port);
    // Sent from this thread, which runs no event loop meanwhile, so the port has not yet repaired
    // itself when the message is refused.
    EXPECT_FALSE(CKrSingleInstancePort(kId, folder()).sendMessage(QStringLiteral("\"lost\" "), 300));
    // Three intervals of the watch, so that at least one check falls into the time served even if
    // a timer comes late.
    serveFor(3 * CKrSingleInstancePort::kWatchIntervalMs);
    EXPECT_TRUE(port.isListening());
    EXPECT_TRUE(handOver(folder(), QStringLiteral("\"again\" ")));
    // The refused message must not turn up later; only the one sent after the recovery arrives.
    EXPECT_EQ(received, QStringList{QStringLiteral("\"again\" ")});
  }
}
