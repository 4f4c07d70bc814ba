// File locks of the drawings this program has open. A lock is an advisory
// whole-file lock on the drawing itself, so another running copy of the
// program (or another user of a shared folder) sees it, and it vanishes with
// the process.
#pragma once

#include <kernel/KrString.h>

#include <map>
#include <memory>

class CKrFileLockManager
{
public:
  // The program-wide manager, made on first use.
  static CKrFileLockManager* Instance();
  // Releases every lock and destroys the manager (program exit).
  static void Release();

  CKrFileLockManager();
  ~CKrFileLockManager();
  CKrFileLockManager(const CKrFileLockManager&) = delete;
  CKrFileLockManager& operator=(const CKrFileLockManager&) = delete;

  void initialize();
  bool isInitialized() const { return m_initialized; }

  // Locks an existing file; locking a file that this program holds already
  // adds a holder. False when the file is missing or held elsewhere.
  bool lock(const CKrString& path);
  // Removes one holder; the lock goes with the last one. False when this
  // program holds no lock on the file.
  bool unlock(const CKrString& path);
  // Whether this program holds a lock on the file.
  bool isLocked(const CKrString& path) const;
  // Whether another process holds a lock on the file (false for a missing file).
  bool isLockedElsewhere(const CKrString& path) const;
  // Whether every process that holds a lock on the file runs as another user
  // (false when none does or when a holder cannot be told).
  bool isLockedByOtherUsersOnly(const CKrString& path) const;
  int lockCount() const { return int(m_locks.size()); }
  void unlockAll();

private:
  struct Lock
  {
    int fd = -1;
    int holders = 0;
  };
  static CKrString key(const CKrString& path);

  std::map<CKrString, Lock> m_locks;
  bool m_initialized = false;
};
