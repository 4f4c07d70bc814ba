/*
 * Checks file locks as other processes see them, and the drawing records that take and give up
 * such locks. The fixture gives a test its own temporary directory and an initialized lock
 * manager, which it releases at the end. What others see is tried with flock on a separately
 * opened descriptor: such locks belong to the open file description, so two of them conflict even
 * within one process. The records lock through the same manager, so their state can be compared
 * with its count and with the real lock.
 */
#include <kernel/KrFileData.h>
#include <kernel/KrFileLockManager.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
class KrLockFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A fatal failure in SetUp keeps the test body from running without a directory.
    ASSERT_TRUE(m_dir.isValid());
    m_manager = CKrFileLockManager::Instance();
    m_manager->initialize();
  }
  // Runs before the members are destroyed, so the locks are given up while the directory still
  // exists.
  void TearDown() override { CKrFileLockManager::Release(); }

  // The file is closed when f goes out of scope, so it is complete and no longer open here when a
  // test locks it.
  CKrString makeFile(const char* name) const
  {
    QFile f(m_dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AC1027");
    return CKrString(m_dir.filePath(name));
  }
  CKrString path(const char* name) const { return CKrString(m_dir.filePath(name)); }

  // Whether a descriptor of its own (another process's view) can take the lock.
  static bool othersCanLock(const CKrString& p)
  {
    // Opening the file anew is essential, since a duplicate of the manager's descriptor would
    // share its lock and never conflict. Reading access is enough for flock.
    int fd = ::open(QFile::encodeName(p.toQString()).constData(), O_RDONLY);
    if (fd < 0)
      return false;
    // LOCK_NB makes the call return at once; without it the test would wait for a lock that its
    // own thread holds. Closing the descriptor afterwards drops the lock again, so the probe
    // leaves nothing behind.
    bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return ok;
  }

  QTemporaryDir m_dir;
  CKrFileLockManager* m_manager = nullptr;
};

// Plays the other process by holding a lock past the manager for as long as the object lives. The
// constructor does not report failure, so tests must check held() before relying on it.
class ForeignLock
{
public:
  explicit ForeignLock(const CKrString& p) : m_fd(::open(QFile::encodeName(p.toQString()).constData(), O_RDONLY))
  {
    m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
  }
  // Closing the descriptor also gives up the lock, so no explicit unlock is needed.
  ~ForeignLock()
  {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  bool held() const { return m_held; }

private:
  int m_fd;
  bool m_held = false;
};
}

using KrFileLockManagerTest = KrLockFixture;

TEST_F(KrFileLockManagerTest, LockIsSeenByOthersAndGoesWithTheLastHolder)
{
  CKrString file = makeFile("plan.dwg");
  EXPECT_TRUE(m_manager->isInitialized());
  ASSERT_TRUE(m_manager->lock(file));
  EXPECT_TRUE(m_manager->isLocked(file));
  EXPECT_FALSE(m_manager->isLockedElsewhere(file)) << "our own lock is not someone else's";
  EXPECT_FALSE(othersCanLock(file));

  // Another spelling of the same file adds a holder to the same lock.
  CKrString other = CKrString(m_dir.path() + "/./sub/../plan.dwg");
  // The folder must exist before the path is used, because the system resolves "sub/.." only
  // through a real folder.
  QDir(m_dir.path()).mkdir("sub");
  ASSERT_TRUE(m_manager->lock(other));
  // Counts locked files, not holders: two calls for one file make one lock, and it takes two calls
  // of unlock to free it.
  EXPECT_EQ(m_manager->lockCount(), 1);

  EXPECT_TRUE(m_manager->unlock(file));
  EXPECT_TRUE(m_manager->isLocked(other));
  EXPECT_FALSE(othersCanLock(file));
  EXPECT_TRUE(m_manager->unlock(other));
  EXPECT_FALSE(m_manager->isLocked(file));
  EXPECT_TRUE(othersCanLock(file));
  EXPECT_FALSE(m_manager->unlock(file)) << "nothing left to unlock";
}

TEST_F(KrFileLockManagerTest, FilesThatCannotBeLocked)
{
  QDir(m_dir.path()).mkdir("folder");
  CKrString held = makeFile("held.dwg");
  ForeignLock foreign(held);
  ASSERT_TRUE(foreign.held());
  struct Case
  {
    const char* name;
    CKrString path;
    // Tells a file that someone else holds from one that can't be locked for another reason.
    bool elsewhere;
  };
  const Case cases[] = {
      {"empty path", CKrString(), false},
      {"missing file", path("none.dwg"), false},
      {"folder", path("folder"), false},
      {"held by another process", held, true},
  };
  for (const Case& c : cases)
  {
    EXPECT_FALSE(m_manager->lock(c.path)) << c.name;
    EXPECT_FALSE(m_manager->isLocked(c.path)) << c.name;
    EXPECT_EQ(m_manager->isLockedElsewhere(c.path), c.elsewhere) << c.name;
  }
  // A failed attempt must not leave an entry behind.
  EXPECT_EQ(m_manager->lockCount(), 0);
}

TEST_F(KrFileLockManagerTest, ReleaseAtExitFreesEveryLock)
{
  CKrString a = makeFile("a.dwg");
  CKrString b = makeFile("b.dwg");
  ASSERT_TRUE(m_manager->lock(a));
  ASSERT_TRUE(m_manager->lock(b));
  // The second holder of b does not raise the count, yet Release must free the file without
  // waiting for two unlocks.
  ASSERT_TRUE(m_manager->lock(b));
  EXPECT_EQ(m_manager->lockCount(), 2);
  CKrFileLockManager::Release();
  EXPECT_TRUE(othersCanLock(a));
  EXPECT_TRUE(othersCanLock(b));
  // The instance is fetched anew after Release instead of going through m_manager. It starts
  // without initialize having been called.
  CKrFileLockManager* fresh = CKrFileLockManager::Instance();
  EXPECT_FALSE(fresh->isInitialized());
  EXPECT_EQ(fresh->lockCount(), 0);
}

using KrFileDataTest = KrLockFixture;

TEST_F(KrFileDataTest, NewRecordDescribesAnUnsavedDrawing)
{
  CKrFileDataPtr data = CKrFileData::Create(CKrString());
  ASSERT_FALSE(data.isNull());
  // The smart pointer takes over the reference from Create without adding another; a count of 2
  // would keep the record alive for good.
  EXPECT_EQ(data->numRefs(), 1);
  EXPECT_TRUE(data->GetFileName().isEmpty());
  EXPECT_EQ(data->GetFileType(), CKrFileData::kNone);
  EXPECT_TRUE(data->IsNewDrawing());
  EXPECT_FALSE(data->IsReadOnly());
  EXPECT_FALSE(data->IsSaveAs());
  EXPECT_FALSE(data->IsLocked());
  EXPECT_EQ(data->GetDwgVersion(), 31);
  EXPECT_EQ(data->GetFlxVersion(), 14);
  EXPECT_TRUE(data->isKindOf(CKrFileData::desc()));

  data->SetFileType(CKrFileData::kDWG);
  // Setting a type is enough to end the new state, though the file name is still empty.
  EXPECT_FALSE(data->IsNewDrawing());
  EXPECT_EQ(CKrFileData::Create(L"/d/plan.dwg")->GetFileName(), CKrString(L"/d/plan.dwg"));
}

TEST_F(KrFileDataTest, AutomaticNamesCountUp)
{
  CKrString first = CKrFileData::GetAutoName();
  CKrString second = CKrFileData::GetAutoName();
  int n = 0;
  // The counter is shared by the process, so the first number is read and not assumed: after
  // "Drawing3.dxf" must come "Drawing4.dxf".
  ASSERT_EQ(std::swscanf(first.c_str(), L"Drawing%d.dxf", &n), 1) << first.ansi_str();
  EXPECT_EQ(second, CKrString::formatted(L"Drawing%d.dxf", n + 1));
}

TEST_F(KrFileDataTest, CopyTakesValuesButNotTheLock)
{
  CKrString file = makeFile("plan.dwg");
  CKrFileDataPtr own = CKrFileData::Create(file);
  own->SetFileType(CKrFileData::kDXF);
  // Differs from the default of a new record, as do the other values set here, so a field left out
  // of the copy shows up.
  own->SetDwgVersion(27);
  own->SetFlxVersion(15);
  own->SetReadOnly(true);
  own->SetSaveAs(true);
  ASSERT_TRUE(own->Lock(true));

  CKrFileDataPtr copy = CKrFileData::Create(CKrString());
  copy->CopyFrom(own);
  EXPECT_EQ(copy->GetFileName(), file);
  EXPECT_EQ(copy->GetFileType(), CKrFileData::kDXF);
  EXPECT_EQ(copy->GetDwgVersion(), 27);
  EXPECT_EQ(copy->GetFlxVersion(), 15);
  EXPECT_TRUE(copy->IsReadOnly());
  EXPECT_TRUE(copy->IsSaveAs());
  EXPECT_FALSE(copy->IsLocked());

  // The copy going away leaves the original's lock in place.
  copy.release();
  EXPECT_TRUE(own->IsLocked());
  EXPECT_FALSE(othersCanLock(file));

  CKrFileDataPtr viaKit = CKrFileData::Create(CKrString());
  // Takes a plain object pointer, so the class is checked at run time and an object of another
  // kind is turned down with an exception.
  viaKit->copyFrom(own.get());
  EXPECT_EQ(viaKit->GetFileName(), file);
  try
  {
    viaKit->copyFrom(CKrFileData::desc());
    ADD_FAILURE() << "a class description is no file record";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
}

TEST_F(KrFileDataTest, LockFollowsTheRecord)
{
  CKrString a = makeFile("a.dwg");
  CKrString b = makeFile("b.dwg");
  CKrFileDataPtr data = CKrFileData::Create(a);
  ASSERT_TRUE(data->Lock(true));
  EXPECT_TRUE(data->Lock(true)) << "locking twice is no error";
  EXPECT_TRUE(m_manager->isLocked(a));
  EXPECT_FALSE(data->IsLockedElsewhere());

  // A new name gives the old file free; the new one is not locked yet.
  data->SetFileName(b);
  EXPECT_FALSE(data->IsLocked());
  EXPECT_TRUE(othersCanLock(a));
  ASSERT_TRUE(data->Lock(true));
  EXPECT_FALSE(othersCanLock(b));

  // Copying a record of another name into a locked one gives its lock up too.
  CKrFileDataPtr other = CKrFileData::Create(a);
  // The record is locked on b and now takes over the name a, so keeping the old lock would leave b
  // blocked under a name the record no longer has.
  data->CopyFrom(other);
  EXPECT_FALSE(data->IsLocked());
  EXPECT_TRUE(othersCanLock(b));

  // The name is a since the copy, so this lock falls on a, and Lock(false) must free that file.
  ASSERT_TRUE(data->Lock(true));
  EXPECT_TRUE(data->Lock(false));
  EXPECT_FALSE(data->IsLocked());
  EXPECT_TRUE(othersCanLock(a));
}

TEST_F(KrFileDataTest, DestroyedRecordReleasesItsLock)
{
  CKrString file = makeFile("plan.dwg");
  {
    // The only reference ends with the block, which destroys the record and with it the lock,
    // though nobody called Lock(false).
    CKrFileDataPtr data = CKrFileData::Create(file);
    ASSERT_TRUE(data->Lock(true));
    EXPECT_FALSE(othersCanLock(file));
  }
  EXPECT_TRUE(othersCanLock(file));
  EXPECT_EQ(m_manager->lockCount(), 0);
}

TEST_F(KrFileDataTest, RecordsThatCannotLock)
{
  CKrString held = makeFile("held.dwg");
  ForeignLock foreign(held);
  ASSERT_TRUE(foreign.held());
  struct Case
  {
    const char* name;
    CKrString file;
    bool elsewhere;
  };
  const Case cases[] = {
      {"no name", CKrString(), false},
      {"missing file", path("none.dwg"), false},
      {"open in another session", held, true},
  };
  for (const Case& c : cases)
  {
    CKrFileDataPtr data = CKrFileData::Create(c.file);
    EXPECT_FALSE(data->Lock(true)) << c.name;
    EXPECT_FALSE(data->IsLocked()) << c.name;
    EXPECT_EQ(data->IsLockedElsewhere(), c.elsewhere) << c.name;
    // Unlocking a record that holds no lock counts as success, unlike the manager's unlock, which
    // returns false when there is nothing to give up.
    EXPECT_TRUE(data->Lock(false)) << c.name;
  }
}
