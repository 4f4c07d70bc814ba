// dxfconvert IN OUT [--version R12|2000|2004|2007|2010|2013|2018] [--binary] [--recover]
//
// Reads IN through the kit (recovering it with --recover, or when the
// reader says the file needs it), writes OUT as DXF of the version (the
// version read by default), prints each repair on standard error and
// "N objects, M entities" on standard output. Exit status: 0 done, 1 IN
// could not be read or OUT not written, 2 wrong arguments.
#include <kit/DbAuditInfo.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/OdCharMapper.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Prints every finding of the recovery on standard error.
class PrintingAuditInfo : public OdDbAuditInfo
{
public:
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
    std::string line = name.toUtf8() + ": " + value.toUtf8();
    if (!validation.isEmpty())
      line += " (" + validation.toUtf8() + ")";
    if (!defaultValue.isEmpty())
      line += ": " + defaultValue.toUtf8();
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  void printInfo(const OdString& info) override
  {
    OdDbAuditInfo::printInfo(info);
    std::fprintf(stderr, "%s\n", info.toUtf8().c_str());
  }
};

// The code-page tables of the character-map module staged beside the program.
void loadCodePages(const char* argv0)
{
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string(argv0);
  const size_t slash = dir.rfind('/');
  dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
  if (OdCharMapper::initialize(OdString::fromUtf8(dir + "/KrCharMap.tx")) != eOk)
    std::fprintf(stderr, "dxfconvert: no code-page tables in %s; texts outside ASCII may be lost\n", dir.c_str());
}

// The output file, written as the writer hands its bytes over (it gathers
// them in blocks of its own).
class FileOut : public OdStreamBuf
{
public:
  ~FileOut() override { abandon(); }
  // Opens the path with the flags; a FIFO without a reader is refused at
  // once instead of waited for.
  bool open(const std::string& path, int flags, mode_t mode)
  {
    m_path = path;
    m_fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (m_fd >= 0)
      ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    return m_fd >= 0;
  }
  int descriptor() const { return m_fd; }
  // Closes the file; raises eFileWriteError when the system could not take all of it.
  void close()
  {
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0)
      fail();
  }
  void abandon()
  {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = -1;
  }
  int error() const { return m_error; }

  OdString fileName() override { return OdString::fromUtf8(m_path); }
  OdUInt64 tell() override { return m_written; }
  OdUInt64 length() override { return m_written; }
  void putByte(OdUInt8 value) override { putBytes(&value, 1); }
  void putBytes(const void* buffer, OdUInt32 numBytes) override
  {
    const char* p = static_cast<const char*>(buffer);
    for (OdUInt32 done = 0; done < numBytes;)
    {
      const ssize_t n = ::write(m_fd, p + done, numBytes - done);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        fail();
      done += OdUInt32(n);
      m_written += OdUInt64(n);
    }
  }

private:
  [[noreturn]] void fail()
  {
    m_error = errno ? errno : EIO;
    throw OdError(eFileWriteError);
  }
  std::string m_path;
  int m_fd = -1;
  int m_error = 0;
  OdUInt64 m_written = 0;
};

// The file OUT names: its links followed, as far as they are the user's own
// (or the system's); another user's link is no name of the user's file, and
// is replaced itself.
std::string linkTarget(const std::string& path)
{
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop)
  {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return current;
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
      return path;
    char buffer[4096];
    const ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer)
      return path;
    const std::string next(buffer, size_t(length));
    const size_t slash = current.rfind('/');
    current = next[0] == '/' || slash == std::string::npos ? next : current.substr(0, slash + 1) + next;
  }
  return path;
}

// The file being written beside OUT, removed when a termination signal ends
// the conversion (the handler only unlinks: the name is ready before).
char g_partial[4096];
const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onEndingSignal(int sig)
{
  if (g_partial[0] != '\0')
    ::unlink(g_partial);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// How OUT is written. A new file beside it takes the drawing and replaces it
// only once the whole drawing is written, so that a failure or a kill leaves
// OUT as it was; a file of several names gets the bytes of the whole new file
// copied in, so that every name sees the drawing; a FIFO or a device is
// written straight.
class Output
{
public:
  explicit Output(const std::string& out) : m_target(linkTarget(out))
  {
    // (another user's link left at the end is replaced as a new file would be)
    struct stat st;
    m_existed = ::lstat(m_target.c_str(), &st) == 0 && !S_ISLNK(st.st_mode);
    m_straight = m_existed && !S_ISREG(st.st_mode);
    m_copyInto = m_existed && S_ISREG(st.st_mode) && st.st_nlink > 1;
    if (m_existed)
      m_like = st;
  }
  ~Output() { discard(); }

  // Opens the file the writer writes into.
  bool open(FileOut& file)
  {
    if (m_straight)
      return file.open(m_target, O_TRUNC, 0666);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
      m_partial = m_target + ".dxfconvert-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
      if (file.open(m_partial, O_CREAT | O_EXCL | O_NOFOLLOW, 0600))
        break;
      m_partial.clear();
      if (errno != EEXIST)
        return false;
    }
    if (m_partial.empty())
      return false;
    ::fchmod(file.descriptor(), modeOfNewFile());
    if (m_partial.size() < sizeof g_partial)
    {
      std::memcpy(g_partial, m_partial.c_str(), m_partial.size() + 1);
      for (int sig : kEndingSignals)
        ::signal(sig, onEndingSignal);
    }
    return true;
  }
  // Puts the whole new file in place of OUT; false with errno set.
  bool commit()
  {
    if (m_straight)
      return true;
    const bool done = m_copyInto ? copyInto() : replace();
    const int error = errno;
    discard();
    errno = error;
    return done;
  }
  void discard()
  {
    if (m_partial.empty())
      return;
    for (int sig : kEndingSignals)
      ::signal(sig, SIG_DFL);
    g_partial[0] = '\0';
    ::unlink(m_partial.c_str());
    m_partial.clear();
  }

private:
  // The mode and group of the file replaced; a new file's as the system gives it.
  mode_t modeOfNewFile() const
  {
    if (!m_existed)
    {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      return 0666 & ~mask;
    }
    return m_like.st_mode & 0777;
  }
  bool replace()
  {
    struct stat own;
    if (m_existed && ::stat(m_partial.c_str(), &own) == 0 && own.st_gid != m_like.st_gid &&
        ::chown(m_partial.c_str(), uid_t(-1), m_like.st_gid) != 0)
      ::chmod(m_partial.c_str(), m_like.st_mode & 0707);
    // The old bytes are dropped on a thread of their own: the last name of a
    // large file takes the system a while to free.
    const int old = m_existed ? ::open(m_target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK) : -1;
    const bool moved = std::rename(m_partial.c_str(), m_target.c_str()) == 0;
    const int error = errno;
    if (moved)
      m_partial.clear();
    if (old >= 0)
    {
      try
      {
        std::thread([old] { ::close(old); }).detach();
      }
      catch (const std::system_error&)
      {
        ::close(old);
      }
    }
    errno = error;
    return moved;
  }
  bool copyInto()
  {
    const int from = ::open(m_partial.c_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    bool copied = from >= 0 && to >= 0;
    char buffer[1 << 16];
    for (ssize_t got; copied && (got = ::read(from, buffer, sizeof buffer)) != 0;)
    {
      if (got < 0 && errno == EINTR)
        continue;
      copied = got > 0;
      for (ssize_t put = 0, done = 0; copied && done < got; done += put)
        copied = (put = ::write(to, buffer + done, size_t(got - done))) > 0;
    }
    const int error = errno;
    if (from >= 0)
      ::close(from);
    if (to >= 0 && ::close(to) != 0)
      copied = false;
    errno = copied ? 0 : error;
    return copied;
  }

  std::string m_target;
  std::string m_partial;
  struct stat m_like{};
  bool m_existed = false;
  bool m_straight = false;
  bool m_copyInto = false;
};

// Only a regular file is read as a drawing: a FIFO or a device would keep
// the read waiting. An IN that does not exist is left to the reader's message.
bool readableKind(const std::string& path)
{
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
    return true;
  std::fprintf(stderr, "dxfconvert: %s: not a regular file\n", path.c_str());
  return false;
}

int usage(const char* message)
{
  if (message)
    std::fprintf(stderr, "dxfconvert: %s\n", message);
  std::fprintf(stderr, "usage: dxfconvert IN OUT [--version R12|2000|2004|2007|2010|2013|2018] [--binary] [--recover]\n");
  return 2;
}

bool versionOf(const std::string& text, OdDb::DwgVersion& version)
{
  static const struct
  {
    const char* name;
    OdDb::DwgVersion version;
  } versions[] = {{"R12", OdDb::vAC09},   {"2000", OdDb::vAC15}, {"2004", OdDb::vAC18}, {"2007", OdDb::vAC21},
                  {"2010", OdDb::vAC24},  {"2013", OdDb::vAC27}, {"2018", OdDb::vAC32}};
  for (const auto& v : versions)
    if (text == v.name)
    {
      version = v.version;
      return true;
    }
  return false;
}

// The kit's services, with its warnings printed on standard error.
class ConvertServices : public OdRxSystemServices
{
public:
  void warning(const char*, const OdString& message) override
  {
    std::fprintf(stderr, "%s\n", message.toUtf8().c_str());
  }
  void warning(const OdString& message) override { warning(nullptr, message); }
};

bool recoverable(OdResult code)
{
  return code == eDwgNeedsRecovery || code == eEndOfFile || code == eBadDxfFile || code == eInvalidGroupCode ||
         code == eBadDxfSequence || code == eInvalidDxfSectionName;
}

OdDbDatabasePtr readDrawing(const OdString& path, bool recover)
{
  OdStreamBufPtr in = odSystemServices()->createFile(path);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  if (!recover)
  {
    try
    {
      db->readFile(in);
      return db;
    }
    catch (const OdError& e)
    {
      if (!recoverable(e.code()))
        throw;
      std::fprintf(stderr, "%s\nrecovering\n", e.description().toUtf8().c_str());
    }
    in = odSystemServices()->createFile(path);
    db = OdDbDatabase::createObject();
  }
  PrintingAuditInfo audit;
  audit.setFixErrors(true);
  db->readFile(in, false, &audit);
  std::fprintf(stderr, "%d errors found, %d fixed\n", audit.numErrors(), audit.numFixes());
  return db;
}

struct Arguments
{
  std::string in, out;
  bool binary = false, recover = false, haveVersion = false;
  OdDb::DwgVersion version = OdDb::kDHL_CURRENT;
};

// The command line read into args; null, or the message of the usage error.
const char* readArguments(int argc, char** argv, Arguments& args, std::string& message)
{
  for (int i = 1; i < argc; ++i)
  {
    const std::string arg = argv[i];
    if (arg == "--binary")
      args.binary = true;
    else if (arg == "--recover")
      args.recover = true;
    else if (arg == "--version")
    {
      if (i + 1 >= argc || !versionOf(argv[i + 1], args.version))
        return "--version takes R12, 2000, 2004, 2007, 2010, 2013 or 2018";
      args.haveVersion = true;
      ++i;
    }
    else if (arg.size() > 1 && arg[0] == '-')
      return (message = "unknown option " + arg).c_str();
    else if (args.in.empty())
      args.in = arg;
    else if (args.out.empty())
      args.out = arg;
    else
      return "too many arguments";
  }
  if (args.in.empty() || args.out.empty())
    return "IN and OUT are needed";
  return nullptr;
}

// Writes the drawing to OUT; false (with the message given) when it cannot,
// OUT then as it was.
bool writeDrawing(OdDbDatabase* db, const Arguments& args)
{
  const std::string& out = args.out;
  Output output(out);
  OdSmartPtr<FileOut> pOut(new OdRxObjectImpl<FileOut>(), kOdRxObjAttach);
  if (!output.open(*pOut))
  {
    std::fprintf(stderr, "dxfconvert: %s: cannot write the file: %s\n", out.c_str(), std::strerror(errno));
    return false;
  }
  try
  {
    db->writeFile(pOut.get(), args.binary ? OdDb::kDxb : OdDb::kDxf, args.version);
    pOut->close();
  }
  catch (const OdError& e)
  {
    if (pOut->error() != 0)
      std::fprintf(stderr, "dxfconvert: %s: cannot write the file: %s\n", out.c_str(), std::strerror(pOut->error()));
    else
      std::fprintf(stderr, "dxfconvert: %s: %s\n", out.c_str(), e.description().toUtf8().c_str());
    pOut->abandon();
    return false;
  }
  if (!output.commit())
  {
    std::fprintf(stderr, "dxfconvert: %s: cannot write the file: %s\n", out.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

struct Counts
{
  OdUInt64 objects = 0, entities = 0;
};

// The blocks whose entities are counted, open for read.
std::vector<OdDbBlockTableRecordPtr> countedBlocks(OdDbDatabase* pDb)
{
  std::vector<OdDbBlockTableRecordPtr> blocks;
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForRead));
  if (bt.isNull())
    return blocks;
  for (const OdDbObjectId& id : bt->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (!rec.isNull() && !id.isErased())
      blocks.push_back(rec);
  }
  return blocks;
}

// What the database holds (the handles may be far apart), and the entities
// of the blocks. Opens nothing: the blocks are open already.
Counts count(OdDbDatabase* pDb, const std::vector<OdDbBlockTableRecordPtr>& blocks)
{
  Counts counts;
  counts.objects = pDb->numObjects();
  for (const OdDbBlockTableRecordPtr& rec : blocks)
    // (the ids in one copy, without an iterator's calls for each)
    for (const OdDbObjectId& e : rec->entityIds())
      counts.entities += e.isErased() ? 0 : 1;
  return counts;
}

// Writes the drawing and counts it meanwhile on a thread of its own: the
// writing changes nothing that the count reads (the objects' records and
// the blocks' lists), and the blocks stay open here from before either
// starts to after both end, so that neither thread opens or closes them.
bool writeAndCount(OdDbDatabase* pDb, const Arguments& args, Counts& counts)
{
  const std::vector<OdDbBlockTableRecordPtr> blocks = countedBlocks(pDb);
  struct Counting
  {
    std::thread thread;
    ~Counting() // (also when the writing throws)
    {
      if (thread.joinable())
        thread.join();
    }
  } counting;
  try
  {
    counting.thread = std::thread([&] { counts = count(pDb, blocks); });
  }
  catch (const std::system_error&)
  {
  }
  const bool written = writeDrawing(pDb, args);
  if (counting.thread.joinable())
    counting.thread.join();
  else if (written)
    counts = count(pDb, blocks);
  return written;
}
}

int main(int argc, char** argv)
{
  Arguments args;
  std::string message;
  if (const char* error = readArguments(argc, argv, args, message))
    return usage(error);
  const std::string& in = args.in;
  const std::string& out = args.out;
  const std::string ext = out.size() >= 4 ? out.substr(out.size() - 4) : std::string();
  if (ext == ".dwg" || ext == ".DWG")
  {
    std::fprintf(stderr, "dxfconvert: %s: the DWG format is not available in this build\n", out.c_str());
    return 1;
  }

  // The heaps grow in large steps: a drawing is read by several threads at
  // once, and each step of a heap is a call that holds the address space
  // against the page faults of the others. (The room is only reserved; the
  // pages count once they are used.) Blocks up to 32 MiB come from the
  // heaps too, so that a reader's worker takes its room in a few of them.
  if (!readableKind(in))
    return 1;
  mallopt(M_TOP_PAD, 16 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // (the entities are only written after: the reading gains from every core)
  odDxfSetMostReadWorkers(16);
  OdStaticRxObject<ConvertServices> services;
  odInitialize(&services);
  // The kit stops (with the drawing gone) before the services go.
  struct KitStop
  {
    ~KitStop() { odUninitialize(); }
  } kitStop;
  loadCodePages(argv[0]);
  OdDbDatabasePtr db;
  try
  {
    db = readDrawing(OdString::fromUtf8(in), args.recover);
  }
  catch (const OdError& e)
  {
    const std::string text = e.description().toUtf8();
    if (text.find(in) == std::string::npos)
      std::fprintf(stderr, "dxfconvert: %s: %s\n", in.c_str(), text.c_str());
    else
      std::fprintf(stderr, "dxfconvert: %s\n", text.c_str());
    return 1;
  }
  if (!args.haveVersion)
    args.version = db->originalFileVersion();

  Counts counts;
  if (!writeAndCount(db, args, counts))
    return 1;
  std::printf("%llu objects, %llu entities\n", static_cast<unsigned long long>(counts.objects),
              static_cast<unsigned long long>(counts.entities));
  // The output is closed and complete: the drawing's objects go with the
  // process instead of one by one (a tenth of the run for a large drawing).
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}
