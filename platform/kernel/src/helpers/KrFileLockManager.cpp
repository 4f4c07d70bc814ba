/*
 * Keeps advisory flock locks on files, one descriptor per path with a count of holders, and finds
 * out whether other processes hold locks. Paths are reduced to a key first, so different spellings
 * of one file share an entry. The single instance is created on first use, and destroying it gives
 * up every lock.
 */
#include <kernel/KrFileLockManager.h>

#include "KrNativePath.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace
{
std::unique_ptr<CKrFileLockManager>& instanceSlot()
{
  static std::unique_ptr<CKrFileLockManager> instance;
  return instance;
}

int openForLock(const CKrString& path)
{
  QByteArray name = krNativePath(path);
  // O_NONBLOCK keeps the open from waiting on a FIFO. flock does not depend on the open mode, so a
  // file that may only be written can still be locked through the second attempt.
  int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && (errno == EACCES || errno == EPERM))
    fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  return fd;
}

// The processes that hold a lock on the file, as the system's table of locks
// lists them ("N: FLOCK ADVISORY WRITE PID MAJOR:MINOR:INODE ..."); waiters
// ("N: -> ...") hold nothing. A holder the table cannot name is -1.
QList<qint64> lockHolders(const struct stat& file)
{
  QList<qint64> holders;
  QFile table(QStringLiteral("/proc/locks"));
  if (!table.open(QIODevice::ReadOnly))
    return holders;
  // Builds the table's notation, with the device in hexadecimal and the inode in decimal: device
  // 8:1 with inode 1234 gives "08:01:1234".
  const QString place = QStringLiteral("%1:%2:%3")
                            .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                            .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                            .arg(qulonglong(file.st_ino));
  for (const QByteArray& line : table.readAll().split('\n'))
  {
    const QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Waiters carry an extra "->" field that shifts the others, so they are dropped before the
    // fields are used.
    if (fields.size() < 6 || fields[1] == QLatin1String("->") || fields[5].compare(place, Qt::CaseInsensitive) != 0)
      continue;
    bool number = false;
    const qint64 pid = fields[4].toLongLong(&number);
    holders << (number && pid > 0 ? pid : -1);
  }
  return holders;
}

// A process that is gone or hidden from this user runs as someone else.
bool runsAsAnotherUser(qint64 pid)
{
  // An unnamed holder is not assumed to be another user.
  if (pid <= 0)
    return false;
  struct stat process;
  if (::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &process) != 0)
    return errno == ENOENT;
  return process.st_uid != ::geteuid();
}
}

CKrFileLockManager* CKrFileLockManager::Instance()
{
  std::unique_ptr<CKrFileLockManager>& slot = instanceSlot();
  if (!slot)
    slot.reset(new CKrFileLockManager);
  return slot.get();
}

// Pointers obtained from Instance() dangle after this; the next Instance() call starts with no
// locks.
void CKrFileLockManager::Release() { instanceSlot().reset(); }

CKrFileLockManager::CKrFileLockManager() = default;

CKrFileLockManager::~CKrFileLockManager() { unlockAll(); }

void CKrFileLockManager::initialize() { m_initialized = true; }

// Resolves links and relative parts for an existing file; a missing one has no canonical path and
// gets its absolute path.
CKrString CKrFileLockManager::key(const CKrString& path)
{
  if (path.isEmpty())
    return CKrString();
  QFileInfo info(path.toQString());
  QString canonical = info.canonicalFilePath();
  return CKrString(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

bool CKrFileLockManager::lock(const CKrString& path)
{
  CKrString k = key(path);
  if (k.isEmpty() || !QFileInfo(k.toQString()).isFile())
    return false;
  auto it = m_locks.find(k);
  if (it != m_locks.end())
  {
    // A second flock through a new descriptor would conflict with our own lock, so the holder is
    // only counted. Two lock calls need two unlock calls.
    ++it->second.holders;
    return true;
  }
  int fd = openForLock(k);
  if (fd < 0)
    return false;
  // LOCK_NB makes a lock held by another process fail at once instead of blocking the caller.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
  {
    ::close(fd);
    return false;
  }
  m_locks[k] = Lock{fd, 1};
  return true;
}

bool CKrFileLockManager::unlock(const CKrString& path)
{
  auto it = m_locks.find(key(path));
  if (it == m_locks.end())
    return false;
  if (--it->second.holders == 0)
  {
    ::flock(it->second.fd, LOCK_UN);
    ::close(it->second.fd);
    m_locks.erase(it);
  }
  return true;
}

bool CKrFileLockManager::isLocked(const CKrString& path) const { return m_locks.count(key(path)) != 0; }

bool CKrFileLockManager::isLockedElsewhere(const CKrString& path) const
{
  CKrString k = key(path);
  // A lock of our own would look foreign to the probe below, so it is ruled out first.
  if (k.isEmpty() || m_locks.count(k) || !QFileInfo(k.toQString()).isFile())
    return false;
  int fd = openForLock(k);
  if (fd < 0)
    return false;
  // Probes with a shared lock, which an exclusive lock elsewhere refuses. The result is stored
  // before the calls below can change errno, and a lock gained by the probe is released at once.
  bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!held)
    ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

bool CKrFileLockManager::isLockedByOtherUsersOnly(const CKrString& path) const
{
  struct stat file;
  if (path.isEmpty() || ::stat(krNativePath(key(path)).constData(), &file) != 0)
    return false;
  const QList<qint64> holders = lockHolders(file);
  for (qint64 pid : holders)
    if (!runsAsAnotherUser(pid))
      return false;
  // With no holder found, as when the lock table cannot be read, the answer is false.
  return !holders.isEmpty();
}

void CKrFileLockManager::unlockAll()
{
  for (auto& entry : m_locks)
  {
    ::flock(entry.second.fd, LOCK_UN);
    ::close(entry.second.fd);
  }
  m_locks.clear();
}
