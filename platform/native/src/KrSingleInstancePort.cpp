// The single-instance port over a local socket in a folder of the user's own.
#include <native/KrSingleInstancePort.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kAck = '\x06';
const int kLengthBytes = 4;
// How long a probe waits for a running instance to take the connection.
const int kProbeTimeoutMs = 1000;
// Pause between two tries of a start that waits for the holder to listen.
const int kRetryMs = 20;

QString systemReason(int error) { return QString::fromLocal8Bit(::strerror(error)); }

// The fallback folder "ombrel-<uid>" in the temporary folder (TMPDIR), made
// with mode 700. Another user may have made that name first, as a folder or a
// link: it is used only when it is a folder of this user's own (not a link),
// and closed to everyone else. Empty, with the reason, when it is not.
QString fallbackFolder(QString* refusal)
{
  const QString dir = QDir::tempPath() + QStringLiteral("/ombrel-") + QString::number(::geteuid());
  const QByteArray path = QFile::encodeName(dir);
  // mkdir fails when the name exists: what stands there is checked below either way.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    *refusal = QStringLiteral("%1 cannot be made: %2").arg(dir, systemReason(errno));
    return QString();
  }
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st = {};
  QString why;
  if (fd < 0)
    why = errno == ELOOP || errno == ENOTDIR ? QStringLiteral("%1 is a link or not a folder").arg(dir)
                                               : QStringLiteral("%1 cannot be opened: %2").arg(dir, systemReason(errno));
  else if (::fstat(fd, &st) != 0)
    why = QStringLiteral("%1 cannot be read: %2").arg(dir, systemReason(errno));
  else if (st.st_uid != ::geteuid())
    why = QStringLiteral("%1 belongs to another user").arg(dir);
  else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
    why = QStringLiteral("%1 is open to other users and cannot be closed: %2").arg(dir, systemReason(errno));
  if (fd >= 0)
    ::close(fd);
  if (!why.isEmpty()) {
    *refusal = why;
    return QString();
  }
  return dir;
}

// The folder given, else the user's runtime folder (XDG_RUNTIME_DIR, which
// the system makes for the user alone), else the fallback folder.
QString userFolder(const QString& folder, QString* refusal)
{
  if (!folder.isEmpty()) {
    if (!QDir(folder).exists() && QDir().mkpath(folder))
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
  }
  // Without XDG_RUNTIME_DIR the framework would make a folder of a fixed name
  // in the temporary folder itself; the fallback below is checked instead.
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
      return runtime;
  }
  return fallbackFolder(refusal);
}

// Closes a connection that is not served (further).
void drop(QLocalSocket* socket)
{
  socket->abort();
  socket->deleteLater();
}

// Milliseconds left of the budget, or -1 when it is spent.
int remainingMs(const QElapsedTimer& clock, int timeoutMs)
{
  const qint64 left = timeoutMs - clock.elapsed();
  return left > 0 ? int(left) : -1;
}
}

CKrSingleInstancePort::CKrSingleInstancePort(const QString& identifier, const QString& folder,
                                             QObject* parent)
  : QObject(parent), m_identifier(identifier), m_peerCheck(&CKrSingleInstancePort::peerHasSameUid)
{
  QString name = identifier;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  name.remove(QChar(0));
  const QString dir = userFolder(folder, &m_aloneReason);
  if (!dir.isEmpty())
    m_serverName = dir + QLatin1Char('/') + name;
}

CKrSingleInstancePort::~CKrSingleInstancePort()
{
  if (m_server)
    m_server->close();
  // The connections go before what counts them.
  delete m_server;
  m_server = nullptr;
  release();
}

bool CKrSingleInstancePort::claim()
{
  if (isClaimed())
    return true;
  if (isAlone())
    return true;
  const QString lockName = m_serverName + QStringLiteral(".lock");
  const QByteArray path = QFile::encodeName(lockName);
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  struct stat st = {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
    // Whoever holds a lock file of another user's could stop every start.
    ::close(fd);
    m_aloneReason = QStringLiteral("%1 is not a file of this user's own").arg(lockName);
    m_serverName.clear();
    return true;
  }
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    m_lockFd = fd;
    return true;
  }
  const bool held = fd >= 0 && errno == EWOULDBLOCK;
  if (fd >= 0)
    ::close(fd);
  // Where no lock can be had at all, the port goes by the probe of the socket alone.
  m_lockless = !held;
  return m_lockless;
}

void CKrSingleInstancePort::release()
{
  if (m_lockFd >= 0)
    ::close(m_lockFd);
  m_lockFd = -1;
  m_lockless = false;
}

bool CKrSingleInstancePort::isListening() const
{
  return m_server && m_server->isListening();
}

bool CKrSingleInstancePort::isRunning() const
{
  if (isListening())
    return true;
  if (isAlone())
    return false;
  QLocalSocket probe;
  probe.connectToServer(m_serverName);
  const bool connected = probe.waitForConnected(kProbeTimeoutMs);
  probe.abort();
  return connected;
}

bool CKrSingleInstancePort::listen()
{
  if (m_watch)
    return isListening();
  if (!claim() || isAlone())
    return false;
  // Probe first: the server may replace an existing socket file when it listens,
  // so a live instance must be found before that.
  if (isRunning()) {
    release();
    return false;
  }
  const bool listening = openServer();
  // The server closes itself on an error of its own (a failed accept when
  // the process is out of descriptors), and the socket may be taken away
  // under it, or not be made at first: the port then listens again.
  m_watch = new QTimer(this);
  connect(m_watch, &QTimer::timeout, this, &CKrSingleInstancePort::watchServer);
  m_watch->start(kWatchIntervalMs);
  return listening;
}

bool CKrSingleInstancePort::openServer()
{
  // Nobody answers, or this port holds the name: whatever is left at the
  // name is from an instance that is gone.
  QLocalServer::removeServer(m_serverName);
  if (!m_server) {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CKrSingleInstancePort::onNewConnection);
  }
  // The same server listens again: the connections it serves stay.
  return m_server->listen(m_serverName);
}

void CKrSingleInstancePort::watchServer()
{
  struct stat st = {};
  const QByteArray path = QFile::encodeName(m_serverName);
  if (m_server && m_server->isListening() && ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode))
    return;
  if (m_server)
    m_server->close();
  // Tried again at the next tick when it fails.
  openServer();
}

void CKrSingleInstancePort::setPeerCheck(PeerCheck check)
{
  m_peerCheck = check ? std::move(check) : PeerCheck(&CKrSingleInstancePort::peerHasSameUid);
}

bool CKrSingleInstancePort::peerHasSameUid(qintptr socketDescriptor)
{
  struct ucred cred = {};
  socklen_t length = sizeof(cred);
  if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
      length != sizeof(cred))
    return false;
  return cred.uid == ::geteuid();
}

QByteArray CKrSingleInstancePort::encodeMessage(const QString& message)
{
  const QByteArray text = message.toUtf8();
  QByteArray frame(kLengthBytes, '\0');
  qToBigEndian<quint32>(quint32(text.size()), frame.data());
  return frame + text;
}

bool CKrSingleInstancePort::sendMessage(const QString& message, int timeoutMs) const
{
  return send(message, timeoutMs) == Sent::Delivered;
}

CKrSingleInstancePort::HandOver CKrSingleInstancePort::handOverOrClaim(const QString& message, int waitMs)
{
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (claim())
      return HandOver::Claimed;
    const int left = remainingMs(clock, waitMs);
    if (left < 0)
      return HandOver::NoAnswer;
    switch (send(message, left)) {
      case Sent::Delivered: return HandOver::Delivered;
      case Sent::NoAnswer: return HandOver::NoAnswer;
      case Sent::NotConnected: break;
    }
    // The holder is still starting, or is ending and frees the lock soon.
    QThread::msleep(kRetryMs);
  }
}

CKrSingleInstancePort::Sent CKrSingleInstancePort::send(const QString& message, int timeoutMs) const
{
  if (isAlone())
    return Sent::NotConnected;
  const QByteArray frame = encodeMessage(message);
  if (quint32(frame.size() - kLengthBytes) > kMaxMessageBytes)
    return Sent::NoAnswer;
  QElapsedTimer clock;
  clock.start();
  QLocalSocket socket;
  socket.connectToServer(m_serverName);
  int left = remainingMs(clock, timeoutMs);
  if (left < 0 || !socket.waitForConnected(left))
    return Sent::NotConnected;
  // A connection closed before the answer came was not served: the server is closing.
  auto failed = [&socket] {
    return socket.state() == QLocalSocket::UnconnectedState ? Sent::NotConnected : Sent::NoAnswer;
  };
  socket.write(frame);
  while (socket.bytesToWrite() > 0) {
    left = remainingMs(clock, timeoutMs);
    if (left < 0 || !socket.waitForBytesWritten(left))
      return failed();
  }
  while (socket.bytesAvailable() < 1) {
    left = remainingMs(clock, timeoutMs);
    if (left < 0)
      return Sent::NoAnswer;
    if (!socket.waitForReadyRead(left))
      return failed();
  }
  char answer = 0;
  const bool delivered = socket.getChar(&answer) && answer == kAck;
  socket.disconnectFromServer();
  return delivered ? Sent::Delivered : Sent::NoAnswer;
}

void CKrSingleInstancePort::onNewConnection()
{
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (m_served.size() >= kMaxConnections || !m_peerCheck(socket->socketDescriptor())) {
      drop(socket);
      continue;
    }
    // Served until it is closed or goes, whichever comes first.
    m_served.insert(socket);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { m_served.remove(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { m_served.remove(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    // A peer that never completes its message does not keep the connection.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket] { drop(socket); });
    deadline->start(kHandOverTimeoutMs);
    onReadyRead(socket);
  }
}

void CKrSingleInstancePort::onReadyRead(QLocalSocket* socket)
{
  if (socket->bytesAvailable() < kLengthBytes)
    return;
  const QByteArray head = socket->peek(kLengthBytes);
  const quint32 length = qFromBigEndian<quint32>(head.constData());
  if (length > kMaxMessageBytes) {
    drop(socket);
    return;
  }
  if (socket->bytesAvailable() < qint64(kLengthBytes) + length)
    return;
  socket->read(kLengthBytes);
  const QByteArray data = socket->read(length);
  // One message per connection.
  disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
  QTextCodec::ConverterState state;
  const QString text =
      QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
  if (state.invalidChars > 0 || state.remainingChars > 0) {
    drop(socket);
    return;
  }
  // The answer leaves now, before the receivers run: opening a drawing may
  // take longer than the deadline, and a sender that saw no answer would
  // hand the same message over again.
  if (QTimer* deadline = socket->findChild<QTimer*>())
    deadline->stop();
  socket->putChar(kAck);
  socket->flush();
  socket->disconnectFromServer();
  emit messageReceived(text);
}
