// The temporary-folder lock holds one open file in its folder and lets it go.
#include "tempfolder/KrTempFolderLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// Works on real temporary directories and compares the path the lock reports with what is on disk:
// a path that is set must name an existing file, and an empty path means that nothing is held.
TEST(KrTempFolderLock, HoldsAFileUntilReleased)
{
  QTemporaryDir folder;
  CKrTempFolderLock lock;
  EXPECT_TRUE(lock.Path().isEmpty());
  lock.Lock(folder.path());
  const QString held = lock.Path();
  ASSERT_FALSE(held.isEmpty());
  EXPECT_TRUE(QFileInfo(held).isFile());
  EXPECT_EQ(1u, QDir(folder.path()).entryList(QDir::Files).size());

  lock.Release();
  EXPECT_TRUE(lock.Path().isEmpty());
  EXPECT_FALSE(QFileInfo(held).exists());
  lock.Release();
  EXPECT_TRUE(lock.Path().isEmpty()) << "releasing twice is harmless";
}

TEST(KrTempFolderLock, AFolderWithoutRoomDropsTheEarlierLock)
{
  QTemporaryDir folder;
  CKrTempFolderLock lock;
  lock.Lock(folder.path());
  const QString held = lock.Path();
  ASSERT_FALSE(held.isEmpty());

  // This call fails to make its file, and the object must then hold nothing, neither the new lock
  // nor the first one.
  lock.Lock(folder.filePath(QStringLiteral("missing/below")));
  EXPECT_TRUE(lock.Path().isEmpty()) << "no file can be made in a folder that does not exist";
  EXPECT_FALSE(QFileInfo(held).exists()) << "the earlier lock is gone all the same";
}
