/*
 * Holds a QTemporaryFile open as the lock; releasing or destroying the lock removes the file, and
 * a failed open leaves none held.
 */
#include "tempfolder/KrTempFolderLock.h"

#include <QDir>
#include <QTemporaryFile>

CKrTempFolderLock::CKrTempFolderLock() = default;

// Defined here because the unique_ptr needs the complete QTemporaryFile to delete it.
CKrTempFolderLock::~CKrTempFolderLock() = default;

void CKrTempFolderLock::Lock(const CKrString& folder)
{
  const QString pattern = QDir::cleanPath(QDir::toNativeSeparators(folder.toQString()) + QDir::separator() +
                                          QStringLiteral("XXXXXX.tmp"));
  m_pLock.reset();
  auto lock = std::make_unique<QTemporaryFile>(pattern);
  lock->setAutoRemove(true);
  if (lock->open())
    m_pLock = std::move(lock);
}

void CKrTempFolderLock::Release() { m_pLock.reset(); }

QString CKrTempFolderLock::Path() const { return m_pLock ? m_pLock->fileName() : QString(); }
