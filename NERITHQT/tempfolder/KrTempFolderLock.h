// An open temporary file held in a folder so that other instances see the
// folder in use; one folder at a time.
#pragma once

#include <kernel/KrString.h>

#include <QString>

#include <memory>

class QTemporaryFile;

class CKrTempFolderLock
{
public:
  CKrTempFolderLock();
  ~CKrTempFolderLock();
  CKrTempFolderLock(const CKrTempFolderLock&) = delete;
  CKrTempFolderLock& operator=(const CKrTempFolderLock&) = delete;

  // Drops the lock held so far, then holds one in the folder when a file can be made there.
  void Lock(const CKrString& folder);
  void Release();
  // The held file, or an empty text.
  QString Path() const;

private:
  std::unique_ptr<QTemporaryFile> m_pLock;
};
