#include <kernel/KrFileLockManager.h>

#include "KrNativePath.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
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
  int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && (errno == EACCES || errno == EPERM))
    fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  return fd;
}
}

CKrFileLockManager* CKrFileLockManager::Instance()
{
  std::unique_ptr<CKrFileLockManager>& slot = instanceSlot();
  if (!slot)
    slot.reset(new CKrFileLockManager);
  return slot.get();
}

void CKrFileLockManager::Release() { instanceSlot().reset(); }

CKrFileLockManager::CKrFileLockManager() = default;

CKrFileLockManager::~CKrFileLockManager() { unlockAll(); }

void CKrFileLockManager::initialize() { m_initialized = true; }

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
    ++it->second.holders;
    return true;
  }
  int fd = openForLock(k);
  if (fd < 0)
    return false;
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
  if (k.isEmpty() || m_locks.count(k) || !QFileInfo(k.toQString()).isFile())
    return false;
  int fd = openForLock(k);
  if (fd < 0)
    return false;
  bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!held)
    ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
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
