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
  bool open(const std::string& path)
  {
    m_path = path;
    if (replace(path))
      return true;
    // A FIFO without a reader is refused at once instead of waited for.
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (m_fd >= 0)
      ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    return m_fd >= 0;
  }
  // Closes the file; raises eFileWriteError when the system could not take all of it.
  void close()
  {
    const int fd = m_fd;
    m_fd = -1;
    dropOld();
    if (fd >= 0 && ::close(fd) != 0)
      fail();
  }
  void abandon()
  {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = -1;
    dropOld();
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
  // A file of ours with one name, that we may write, is replaced by a new
  // file of its mode instead of being truncated: truncating waits for the
  // system to finish writing the old bytes out, and the file system starts
  // writing a truncated file out as soon as it is closed. The old bytes are
  // dropped on a thread of their own. False: open the path as it is.
  bool replace(const std::string& path)
  {
    struct stat st, old;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid())
      return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
      return false;
    if (::fstat(fd, &old) != 0 || old.st_dev != st.st_dev || old.st_ino != st.st_ino || old.st_nlink != 1 ||
        ::unlink(path.c_str()) != 0)
    {
      ::close(fd);
      return false;
    }
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0 || ::fchmod(m_fd, old.st_mode & 0777) != 0)
    {
      abandon();
      ::close(fd);
      return false;
    }
    try
    {
      m_dropping = std::thread([fd] { ::close(fd); });
    }
    catch (const std::system_error&)
    {
      ::close(fd);
    }
    return true;
  }
  void dropOld()
  {
    if (m_dropping.joinable())
      m_dropping.join();
  }
  [[noreturn]] void fail()
  {
    m_error = errno ? errno : EIO;
    throw OdError(eFileWriteError);
  }
  std::string m_path;
  int m_fd = -1;
  int m_error = 0;
  std::thread m_dropping; // closes the file replaced, its last reference
  OdUInt64 m_written = 0;
};

bool sameFile(const std::string& a, const std::string& b)
{
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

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

// Writes the drawing to OUT; false (with the message given) when it cannot.
// Straight to the file; a file left half written goes. IN written over
// is written beside it first, so that a failure keeps it.
bool writeDrawing(OdDbDatabase* db, const Arguments& args)
{
  const std::string& out = args.out;
  const std::string target = sameFile(args.in, out) ? out + ".dxfconvert-part" : out;
  OdSmartPtr<FileOut> pOut(new OdRxObjectImpl<FileOut>(), kOdRxObjAttach);
  if (!pOut->open(target))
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
    std::remove(target.c_str());
    return false;
  }
  if (target != out && std::rename(target.c_str(), out.c_str()) != 0)
  {
    std::fprintf(stderr, "dxfconvert: %s: cannot write the file: %s\n", out.c_str(), std::strerror(errno));
    std::remove(target.c_str());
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
