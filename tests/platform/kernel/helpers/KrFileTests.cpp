/*
 * Checks CKrFile::access and the stream CKrFileBuf against real files, folders, a FIFO and
 * devices. Each test works in a temporary folder of its own: the fixture builds the paths, the
 * code under test acts on them, and plain QFile calls make and read back the contents, so the
 * stream is not judged by its own reading alone. The KrFile aliases name one and the same fixture
 * and only group the tests. Streams are mostly stack objects that need no class registration; the
 * last test alone registers the class, and unregisters it before it ends.
 */
#include <kernel/KrFile.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace
{
// GoogleTest builds a new fixture object for each test, so a name such as plan.dwg can recur
// without one test seeing another's file. The folder goes with m_dir.
class KrFileFixture : public ::testing::Test
{
protected:
  // A fatal failure in SetUp keeps the test body from running, so no test builds paths in a folder
  // that was never made.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  CKrString path(const char* name) const { return CKrString(m_dir.filePath(name)); }

  // EXPECT and not ASSERT, since the fatal form returns without a value and compiles only in void
  // functions. The local QFile closes on return, so the bytes are on disk before the caller uses
  // the path.
  CKrString makeFile(const char* name, const std::string& content) const
  {
    QFile f(m_dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content.data(), qint64(content.size()));
    return path(name);
  }

  // Returns a marker for a file that cannot be opened, because an empty string already means an
  // empty file: the disposition table expects "" after a truncation and "<missing>" where nothing
  // was created.
  static std::string content(const CKrString& p)
  {
    QFile f(p.toQString());
    if (!f.open(QIODevice::ReadOnly))
      return "<missing>";
    return f.readAll().toStdString();
  }

  QTemporaryDir m_dir;
};

// A lock held through a descriptor of its own, as another process would hold it.
class ForeignLock
{
public:
  explicit ForeignLock(const CKrString& p) : m_fd(::open(QFile::encodeName(p.toQString()).constData(), O_RDONLY))
  {
    // flock locks belong to the open file description, not to the process, so this lock conflicts
    // with one tried through another open in the same test. LOCK_NB makes a lock already taken
    // show up as held() being false instead of a wait.
    m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
  }
  // Closing the descriptor drops the lock, so the object has to live until the last check that
  // relies on it.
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

// Two sets of flags that must not be mixed: the Qt open modes go to CKrFile::access, the Oda bits
// below go to CKrFileBuf::Open.
const QIODevice::OpenMode kRead = QIODevice::ReadOnly;
const QIODevice::OpenMode kWrite = QIODevice::WriteOnly | QIODevice::Append;
const QIODevice::OpenMode kBoth = QIODevice::ReadOnly | QIODevice::WriteOnly | QIODevice::Append;
const OdUInt32 kR = Oda::kFileRead;
const OdUInt32 kW = Oda::kFileWrite;
const OdUInt32 kRW = Oda::kFileRead | Oda::kFileWrite;
}

using KrFileAccess = KrFileFixture;

TEST_F(KrFileAccess, AnswersByFlagsAndWhatIsOnDisk)
{
  CKrString file = makeFile("plan.dwg", "AC1027");
  QDir(m_dir.path()).mkdir("folder");
  struct Case
  {
    const char* name;
    CKrString path;
    QIODevice::OpenMode flags;
    bool want;
  };
  // Write access alone also asks whether a file could be made, so a missing name in an existing
  // folder gives true; adding read gives false, as there is nothing to read yet. A folder passes
  // only the bare question of existence, with no flags.
  const Case cases[] = {
      {"file, no flags", file, QIODevice::NotOpen, true},
      {"file, read", file, kRead, true},
      {"file, write", file, kWrite, true},
      {"file, both", file, kBoth, true},
      {"missing, no flags", path("none.dwg"), QIODevice::NotOpen, false},
      {"missing, read", path("none.dwg"), kRead, false},
      {"missing, write: can be made", path("none.dwg"), kWrite, true},
      {"missing, both", path("none.dwg"), kBoth, false},
      {"missing folder, write", path("nofolder/none.dwg"), kWrite, false},
      {"folder, no flags", path("folder"), QIODevice::NotOpen, true},
      {"folder, read", path("folder"), kRead, false},
      {"folder, write", path("folder"), kWrite, false},
      {"empty path", CKrString(), kRead, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CKrFile::access(c.path, c.flags), c.want) << c.name;
}

TEST_F(KrFileAccess, PermissionsDecideForAnOrdinaryUser)
{
  if (::geteuid() == 0)
    GTEST_SKIP() << "file permissions do not bind the super-user";
  CKrString readOnly = makeFile("ro.dwg", "x");
  CKrString writeOnly = makeFile("wo.dwg", "x");
  // Permissions are narrowed only after makeFile has written the content. kBoth needs both bits,
  // so the read-only file fails it on the write half.
  QFile::setPermissions(readOnly.toQString(), QFile::ReadOwner);
  QFile::setPermissions(writeOnly.toQString(), QFile::WriteOwner);
  EXPECT_TRUE(CKrFile::access(readOnly, kRead));
  EXPECT_FALSE(CKrFile::access(readOnly, kWrite));
  EXPECT_FALSE(CKrFile::access(readOnly, kBoth));
  EXPECT_FALSE(CKrFile::access(writeOnly, kRead));
  EXPECT_TRUE(CKrFile::access(writeOnly, kWrite));
}

TEST_F(KrFileAccess, FileLockedByAnotherProcessCannotBeWritten)
{
  CKrString file = makeFile("shared.dwg", "x");
  ForeignLock other(file);
  // Without the lock really taken, the refusals below would say nothing about locking.
  ASSERT_TRUE(other.held());
  EXPECT_TRUE(CKrFile::access(file, kRead));
  EXPECT_FALSE(CKrFile::access(file, kWrite));
  EXPECT_FALSE(CKrFile::access(file, kBoth));
}

using KrFileBufOpen = KrFileFixture;

TEST_F(KrFileBufOpen, DispositionsAgainstExistingAndMissingFiles)
{
  struct Case
  {
    const char* name;
    bool exists;
    OdUInt32 access;
    OdUInt32 disposition;
    bool opens;
    const char* after; // the file's content after open and close
  };
  // Emptying a file takes write access: kCreateAlways or kTruncateExisting with kR fails and the
  // file still holds "old". kCreateNew makes its file even with kR, while kOpenAlways with kR
  // opens only what exists. An unknown disposition or an access of 0 fails with the content
  // untouched.
  const Case cases[] = {
      {"create new, missing", false, kW, Oda::kCreateNew, true, ""},
      {"create new, read only access", false, kR, Oda::kCreateNew, true, ""},
      {"create new, existing", true, kRW, Oda::kCreateNew, false, "old"},
      {"create always, missing", false, kW, Oda::kCreateAlways, true, ""},
      {"create always, existing empties", true, kW, Oda::kCreateAlways, true, ""},
      {"create always, read access", true, kR, Oda::kCreateAlways, false, "old"},
      {"open existing, existing", true, kR, Oda::kOpenExisting, true, "old"},
      {"open existing, writing keeps content", true, kRW, Oda::kOpenExisting, true, "old"},
      {"open existing, missing", false, kR, Oda::kOpenExisting, false, "<missing>"},
      {"open always, missing creates", false, kW, Oda::kOpenAlways, true, ""},
      {"open always, missing read only", false, kR, Oda::kOpenAlways, false, "<missing>"},
      {"open always, existing keeps", true, kRW, Oda::kOpenAlways, true, "old"},
      {"truncate existing", true, kW, Oda::kTruncateExisting, true, ""},
      {"truncate existing, read access", true, kR, Oda::kTruncateExisting, false, "old"},
      {"truncate existing, missing", false, kW, Oda::kTruncateExisting, false, "<missing>"},
      {"unknown disposition", true, kRW, 9, false, "old"},
      {"no access bits", true, 0, Oda::kOpenExisting, false, "old"},
  };
  int n = 0;
  for (const Case& c : cases)
  {
    // Each case gets its own name, f0.dwg, f1.dwg and so on; a file created by one case would
    // otherwise exist for a later one that needs it missing.
    std::string name = "f" + std::to_string(n++) + ".dwg";
    CKrString p = c.exists ? makeFile(name.c_str(), "old") : path(name.c_str());
    OdStaticRxObject<CKrFileBuf> buf;
    EXPECT_EQ(buf.Open(p, c.access, c.disposition, Oda::kShareDenyNo), c.opens) << c.name;
    EXPECT_EQ(buf.IsOpen(), c.opens) << c.name;
    EXPECT_EQ(buf.GetDescriptor() >= 0, c.opens) << c.name;
    // Runs after refused opens too, so Close must cope with a stream that holds no file. The
    // content is compared only after closing, as the table describes the file left on disk.
    buf.Close();
    EXPECT_EQ(content(p), c.after) << c.name;
  }
}

TEST_F(KrFileBufOpen, PathsThatAreNoFilesFail)
{
  QDir(m_dir.path()).mkdir("folder");
  OdStaticRxObject<CKrFileBuf> buf;
  EXPECT_FALSE(buf.Open(CKrString(), kR, Oda::kOpenExisting, Oda::kShareDenyNo));
  EXPECT_FALSE(buf.Open(path("folder"), kR, Oda::kOpenExisting, Oda::kShareDenyNo));
  EXPECT_FALSE(buf.Open(path("folder"), kW, Oda::kOpenAlways, Oda::kShareDenyNo));
  // kCreateAlways makes a missing file but not the missing folder above it.
  EXPECT_FALSE(buf.Open(path("nofolder/x.dwg"), kW, Oda::kCreateAlways, Oda::kShareDenyNo));
  // A FIFO nobody else opens: opening it, read or written, would wait for
  // ever; a device: its reads never end.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.dwg").toQString()).constData(), 0600), 0);
  EXPECT_FALSE(buf.Open(path("pipe.dwg"), kR, Oda::kOpenExisting, Oda::kShareDenyNo));
  EXPECT_FALSE(buf.Open(path("pipe.dwg"), kW, Oda::kCreateAlways, Oda::kShareDenyNo));
  EXPECT_FALSE(buf.Open(CKrString(L"/dev/zero"), kR, Oda::kOpenExisting, Oda::kShareDenyNo));
  // Unlike the kit's file, not even a device to be written.
  EXPECT_FALSE(buf.Open(CKrString(L"/dev/null"), kW, Oda::kOpenExisting, Oda::kShareDenyNo));
  // The same object went through all the refusals above, so none of them may leave a descriptor
  // behind.
  EXPECT_FALSE(buf.IsOpen());
  EXPECT_EQ(buf.GetDescriptor(), -1);
}

TEST_F(KrFileBufOpen, ReopeningClosesTheEarlierFile)
{
  CKrString a = makeFile("a.dwg", "AAAA");
  CKrString b = makeFile("b.dwg", "BB");
  OdStaticRxObject<CKrFileBuf> buf;
  ASSERT_TRUE(buf.Open(a, kR, Oda::kOpenExisting, Oda::kShareDenyWrite));
  // Moves off the start so that tell() giving 0 after the second open proves the position was
  // reset, not carried over. The lengths differ as well, 4 against 2, to show which file is open.
  buf.seek(2, OdDb::kSeekFromStart);
  ASSERT_TRUE(buf.Open(b, kR, Oda::kOpenExisting, Oda::kShareDenyNo));
  EXPECT_EQ(buf.tell(), 0u);
  EXPECT_EQ(buf.length(), 2u);
  EXPECT_EQ(buf.fileName(), b.toOdString());
  EXPECT_EQ(buf.getShareMode(), OdUInt32(Oda::kShareDenyNo));
  // A failed open leaves no file open.
  EXPECT_FALSE(buf.Open(path("none.dwg"), kR, Oda::kOpenExisting, Oda::kShareDenyNo));
  EXPECT_FALSE(buf.IsOpen());
}

using KrFileBufStream = KrFileFixture;

TEST_F(KrFileBufStream, WritesSeeksAndReadsBack)
{
  CKrString p = path("data.bin");
  OdStaticRxObject<CKrFileBuf> buf;
  // Read and write together, because the same stream reads its own bytes back further down.
  ASSERT_TRUE(buf.Open(p, kRW, Oda::kCreateAlways, Oda::kShareDenyNo));
  buf.putBytes("hello world", 11);
  buf.putByte('!');
  EXPECT_EQ(buf.tell(), 12u);
  EXPECT_EQ(buf.length(), 12u);
  // The end is reached when position equals length, here 12 and 12: eleven bytes and the '!'.
  EXPECT_TRUE(buf.isEof());

  // 12 - 6 = 6, the 'w'. Reading five bytes moves to 11, where the '!' stands, and getByte moves
  // on to 12.
  EXPECT_EQ(buf.seek(-6, OdDb::kSeekFromEnd), 6u);
  char word[5] = {};
  buf.getBytes(word, 5);
  EXPECT_EQ(std::string(word, 5), "world");
  EXPECT_EQ(buf.getByte(), '!');
  // 12 - 7 = 5. truncate() takes no length but cuts at the current position, so bytes 0 to 4,
  // "hello", remain.
  EXPECT_EQ(buf.seek(-7, OdDb::kSeekFromCurrent), 5u);
  buf.truncate();
  EXPECT_EQ(buf.length(), 5u);
  buf.rewind();
  EXPECT_EQ(buf.tell(), 0u);
  EXPECT_FALSE(buf.isEof());
  buf.Close();
  EXPECT_EQ(content(p), "hello");
}

TEST_F(KrFileBufStream, MisuseRaisesTheKitsErrors)
{
  CKrString p = makeFile("abc.bin", "abc");
  // Turns a raised OdError into its code, and no error into eOk, so that success and failure are
  // compared in the same way. Any other exception passes through and fails the test.
  auto code = [](auto&& op) {
    try
    {
      op();
    }
    catch (const OdError& e)
    {
      return e.code();
    }
    return eOk;
  };

  OdStaticRxObject<CKrFileBuf> reader;
  ASSERT_TRUE(reader.Open(p, kR, Oda::kOpenExisting, Oda::kShareDenyNo));
  char out[4] = {};
  // From position 1 of 3 only two bytes are left. Asking for three raises an error and moves
  // nothing, so the request for two that follows still gets "bc".
  reader.seek(1, OdDb::kSeekFromStart);
  EXPECT_EQ(code([&] { reader.getBytes(out, 3); }), eEndOfFile);
  EXPECT_EQ(reader.tell(), 1u) << "a short read leaves the position";
  EXPECT_EQ(code([&] { reader.getBytes(out, 2); }), eOk);
  EXPECT_EQ(std::string(out, 2), "bc");
  EXPECT_EQ(code([&] { reader.getByte(); }), eEndOfFile);
  EXPECT_EQ(code([&] { reader.putByte('x'); }), eNotOpenForWrite);
  EXPECT_EQ(code([&] { reader.truncate(); }), eNotOpenForWrite);
  EXPECT_EQ(code([&] { reader.seek(-1, OdDb::kSeekFromStart); }), eInvalidInput);

  OdStaticRxObject<CKrFileBuf> writer;
  // Opened while the reader still has the file open, both with kShareDenyNo. kOpenExisting keeps
  // the content even for writing, which the last check of this test relies on.
  ASSERT_TRUE(writer.Open(p, kW, Oda::kOpenExisting, Oda::kShareDenyNo));
  EXPECT_EQ(code([&] { writer.getByte(); }), eNotOpenForRead);

  // A stream never opened reports the same errors as one opened without the needed access, and
  // counts as empty and at its end.
  OdStaticRxObject<CKrFileBuf> closed;
  EXPECT_EQ(code([&] { closed.getByte(); }), eNotOpenForRead);
  EXPECT_EQ(code([&] { closed.putByte(1); }), eNotOpenForWrite);
  EXPECT_TRUE(closed.isEof());
  EXPECT_EQ(closed.length(), 0u);
  EXPECT_EQ(content(p), "abc");
}

TEST(KrFileBufClass, CreateObjectNeedsTheRegisteredClass)
{
  // Fatal, because the error expected from createObject below depends on the class not being
  // registered yet.
  ASSERT_EQ(CKrFileBuf::desc(), nullptr) << "the class starts unregistered";
  try
  {
    CKrFileBuf::createObject();
    ADD_FAILURE() << "no error raised";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eNotInitializedYet);
  }

  CKrFileBuf::rxInit();
  {
    // The inner scope releases the smart pointers before rxUninit takes the class away. A count of
    // 1 shows that the pointer took over the reference from createObject without adding a second.
    CKrFileBufPtr buf = CKrFileBuf::createObject();
    ASSERT_FALSE(buf.isNull());
    EXPECT_EQ(buf->numRefs(), 1);
    EXPECT_TRUE(buf->isKindOf(OdStreamBuf::desc()));
    EXPECT_EQ(buf->isA(), CKrFileBuf::desc());
    OdStreamBufPtr asStream = buf;
    EXPECT_EQ(asStream.get(), static_cast<OdStreamBuf*>(buf.get()));
    // Finds the class by its registered name, so this string must stay equal to the name the class
    // registers.
    OdRxObjectPtr byName = odrxCreateObject(L"CKrFileBuf");
    EXPECT_FALSE(CKrFileBuf::cast(byName).isNull());
  }
  CKrFileBuf::rxUninit();
  // The null descriptor the test started from is back, so the test can be repeated in the same
  // process.
  EXPECT_EQ(CKrFileBuf::desc(), nullptr);
}
