// The DXF reader: the sections of a file into a database, with proxies for
// the classes the kit does not model and, with audit information, the
// repairs of a recovery. Each section has its file (DxfRead*.cpp); here are
// the reader's loop over the sections and the entry point.
#include "DxfFileReader.h"

#include "core/OdRegularFile.h"
#include "db/core/DbDatabaseImpl.h"

#include <kit/DbBaseHostAppServices.h>
#include <kit/DbHostAppServices.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cwctype>
#include <thread>
#include <typeinfo>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dxfread
{
std::wstring upper(const OdString& s)
{
  std::wstring u(s.c_str());
  for (wchar_t& c : u)
    c = wchar_t(std::towupper(wint_t(c)));
  return u;
}

Reader::Reader(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAudit, const WholeFile* pWhole,
               unsigned workers)
  : m_pDb(pDb), m_pAudit(pAudit),
    m_pIn(pWhole ? new OdDxfGroupReader(pWhole->data(), pWhole->size(), pStream->fileName())
                 : new OdDxfGroupReader(pStream)),
    m_in(*m_pIn), m_state(odDxfFileState(pDb)), m_pWhole(pWhole), m_workers(workers)
{
  m_fileName = pStream->fileName();
  m_in.setBadValueHandler([this](const OdString& message, const OdString& repair) { badValue(message, repair); });
  m_filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
  m_filer->setDatabase(pDb);
  m_groups.resize(64);
  useReadCodePage();
  // about one object for every 160 bytes of a file (a file read whole has
  // left its stream at the end)
  const OdUInt64 length = pStream->length();
  const OdUInt64 at = pStream->tell();
  if (pWhole)
    m_handlesGuess = pWhole->size() / 160;
  else if (length > at)
    m_handlesGuess = size_t((length - at) / 160);
  if (pWhole)
    startProgress(pWhole->size());
  else if (length > at)
    startProgress(length - at);
  // a handle the seed gives out may be one the file gives later
  pDb->impl()->m_markHandlesGiven = true;
}

Reader::~Reader()
{
  if (!m_worker)
    m_pDb->impl()->m_markHandlesGiven = false;
}

void Reader::reserveHandles()
{
  if (m_handlesGuess == 0)
    return;
  const size_t objects = m_seed ? size_t(std::min<OdUInt64>(m_seed, m_handlesGuess)) : m_handlesGuess;
  m_pDb->impl()->m_byHandle.reserve(objects);
  m_handlesGuess = 0;
}

void Reader::startProgress(OdUInt64 size)
{
  m_pMeter = odDxfReadMeter();
  if (!m_pMeter || size == 0)
    return;
  m_progressSize = size;
  m_pMeter->setLimit(100);
  m_nextStep = size / 100;
}

void Reader::progressToHere()
{
  OdUInt64 offset = 0, lines = 0;
  m_in.nextPlace(offset, lines);
  progress(offset);
}

void Reader::stepTo(OdUInt64 offset)
{
  if (!m_pMeter)
    return;
  while (m_steps < 100 && offset >= m_nextStep)
  {
    m_pMeter->meterProgress();
    ++m_steps;
    m_nextStep = m_steps == 100 ? ~OdUInt64(0) : m_progressSize * OdUInt64(m_steps + 1) / 100;
  }
}

void Reader::fail(OdResult code, const OdString& message, OdUInt64 position) const
{
  OdString text = where(position);
  text += L": ";
  text += message;
  throw OdError(text, code);
}

// An error of the kit raised while reading an object names no place: it
// gets the place where the object starts and what was expected there.
void Reader::throwPlaced(const OdError& e) const
{
  const OdString text = e.description();
  if (text.find(L": line ") >= 0 || text.find(L": byte offset ") >= 0 || text.find(L"line ") == 0 ||
      text.find(L"byte offset ") == 0)
    throw e;
  throw OdError(where(m_typePos) + L": " + text + L": an object the kit can read was expected", e.code());
}

void Reader::readObjectGroups()
{
  if (readObjectGroupsKeepingNext())
    m_in.pushBack();
}

bool Reader::readObjectGroupsKeepingNext()
{
  m_count = 0;
  for (;;)
  {
    if (m_count == m_groups.size())
      m_groups.resize(m_groups.size() * 2);
    OdDxfGroup& g = m_groups[m_count];
    if (!next(g))
      return false;
    if (g.code() == 0)
      return true;
    ++m_count;
  }
}

void Reader::run()
{
  try
  {
    while (next(m_g))
    {
      if (m_g.code() != 0)
        continue; // stray groups between sections
      if (m_g.isEof())
        break;
      const OdString what = m_g.storage() == OdDxfGroup::kText ? m_g.getString() : OdString();
      if (what != L"SECTION")
      {
        needsRecovery(OdString(L"unexpected \"") + what + L"\" outside a section", m_g.position());
        continue;
      }
      if (!next(m_g))
        break;
      if (m_g.code() != 2 || m_g.storage() != OdDxfGroup::kText)
        fail(eInvalidDxfSectionName, L"a section without a name", m_g.position());
      const OdString name = m_g.getString();
      ++m_sections;
      if (name == L"HEADER" && m_sections > 1)
      {
        // what came before was read without the version and handle seed
        needsRecovery(L"the HEADER section follows other sections", m_g.position());
        report(L"HEADER", where(m_g.position()) + L": after other sections", L"read there");
      }
      switchToR12IfUnversioned(name);
      readSection(name);
    }
  }
  catch (const OdError& e)
  {
    // a file cut short keeps what was read before when recovering
    // (a file that has no section before the damage is no drawing)
    if (!m_pAudit || m_sections == 0 || (e.code() != eEndOfFile && e.code() != eBadDxfFile && e.code() != eInvalidGroupCode))
      throwPlaced(e);
    closeParent();
    report(L"File", e.description(), L"read up to the damage");
  }
  if (m_pAudit && m_in.atEof() && m_in.hasTrailingData())
    report(L"File", where(m_in.stopPosition()) + L": data after 0 EOF", L"ignored");
  finish();
  stepTo(~OdUInt64(0));
}

// A file without its version is read as a release 12 file (see settleUnversioned).
void Reader::switchToR12IfUnversioned(const OdString& section)
{
  if (section == L"HEADER" || m_sawVersion)
    return;
  m_sawVersion = true;
  m_unversioned = true;
  m_r12 = true;
  m_versionNumber = 1009;
  m_state.version = OdDb::vAC09;
  m_filer->setVersion(m_state.version);
}

void Reader::readSection(const OdString& name)
{
  if (name != L"HEADER")
    reserveHandles();
  if (name == L"HEADER")
    readHeader();
  else if (name == L"CLASSES")
    readClasses();
  else if (name == L"TABLES")
    readTables();
  else if (name == L"BLOCKS")
    readBlocks();
  else if (name == L"ENTITIES")
    readEntities();
  else if (name == L"OBJECTS")
    readObjects();
  else
    readRaw(name);
}
} // namespace dxfread

namespace
{
using dxfread::Reader;
using dxfread::WholeFile;

std::atomic<unsigned> g_mostWorkers{8};

// How the reader shares out the ENTITIES section: workers (1: none; 0:
// one for each core, at most g_mostWorkers) and the smallest file that is shared out.
// The environment may set both (OMBREL_DXF_READ_WORKERS,
// OMBREL_DXF_PARALLEL_MIN in bytes), for tests and measurements.
struct Sharing
{
  unsigned workers = 0;
  OdUInt64 minFile = 1 << 20;
};

Sharing sharing()
{
  Sharing s;
  if (const char* w = std::getenv("OMBREL_DXF_READ_WORKERS"))
    s.workers = unsigned(std::strtoul(w, nullptr, 10));
  if (const char* m = std::getenv("OMBREL_DXF_PARALLEL_MIN"))
    s.minFile = std::strtoull(m, nullptr, 10);
  if (s.workers == 0)
    s.workers = std::max(1u, std::min(g_mostWorkers.load(), std::thread::hardware_concurrency()));
  return s;
}

// Runs f(0) ... f(n - 1), f(0) on this thread; false when a thread could not start.
template <class F>
bool inParallel(unsigned n, F f)
{
  std::vector<std::thread> threads;
  bool started = true;
  try
  {
    for (unsigned k = 1; k < n; ++k)
      threads.emplace_back([&f, k] { f(k); });
  }
  catch (const std::exception&)
  {
    started = false;
  }
  if (started)
    f(0);
  for (std::thread& t : threads)
    t.join();
  return started;
}

#if defined(__unix__)
// The bytes of the file the stream opened (a file stream as the system
// services make it, no class of its own), by its name, in parts at the same
// time; false when they cannot be read so.
bool readFileByParts(OdStreamBuf* pStream, OdUInt64 at, size_t size, unsigned workers, char* out)
{
  if (typeid(*pStream) != typeid(OdRxObjectImpl<OdFileBuf>))
    return false;
  const int fd = odOpenRegularFile(pStream->fileName().toUtf8().c_str(), O_RDONLY);
  struct stat st;
  if (fd < 0)
    return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || OdUInt64(st.st_size) != pStream->length())
  {
    ::close(fd);
    return false;
  }
  std::atomic<bool> ok{true};
  const size_t part = size / workers + 1;
  inParallel(workers, [&](unsigned k) {
    for (size_t done = size_t(k) * part, last = std::min(size, done + part); done < last && ok;)
    {
      const ssize_t n = ::pread(fd, out + done, last - done, off_t(at + done));
      if (n <= 0)
        ok = false;
      done += size_t(std::max<ssize_t>(n, 0));
    }
  });
  ::close(fd);
  if (ok)
    pStream->seek(0, OdDb::kSeekFromEnd);
  return ok;
}
#endif

// Reads the stream's bytes from at on (size of them); a file by parts at
// the same time. False when they cannot be read so.
bool readWhole(OdStreamBuf* pStream, OdUInt64 at, size_t size, unsigned workers, WholeFile& whole)
{
  if (!whole.allocate(size))
    return false;
  char* out = whole.data();
#if defined(__unix__)
  if (readFileByParts(pStream, at, size, workers, out))
    return true;
#endif
  try
  {
    const size_t kPiece = size_t(1) << 30;
    for (size_t done = 0; done < size; done += kPiece)
      pStream->getBytes(out + done, OdUInt32(std::min(kPiece, size - done)));
    return true;
  }
  catch (const OdError&)
  {
  }
  whole.clear();
  return false;
}
} // namespace

void odDxfSetMostReadWorkers(unsigned most) { g_mostWorkers = std::max(1u, std::min(most, 64u)); }

OdDbHostAppProgressMeter*& odDxfReadMeter()
{
  thread_local OdDbHostAppProgressMeter* meter = nullptr;
  return meter;
}

void odDxfReadFile(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAudit)
{
  const Sharing how = sharing();
  // a large file without recovery is read whole, for workers to share
  WholeFile whole;
  const OdUInt64 length = pStream->length();
  const OdUInt64 at = pStream->tell();
  if (!pAudit && how.workers > 1 && length > at && length - at >= how.minFile && length - at < (OdUInt64(1) << 40) &&
      !readWhole(pStream, at, size_t(length - at), how.workers, whole))
    pStream->seek(OdInt64(at), OdDb::kSeekFromStart); // (read again as it comes)
  Reader reader(pDb, pStream, pAudit, whole.data() ? &whole : nullptr, how.workers);
  reader.run();
}
