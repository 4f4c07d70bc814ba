/*
 * Moves undo records between memory and one temporary file used as a stack: a dump appends at the
 * end, a load reads back from the end and cuts it off. Begin opens the file and, for a load, reads
 * at once; End writes what a dump has gathered and closes. Records wait in m_pending in both
 * directions, while m_stored and m_storedSize describe what the file holds. That description lives
 * in memory and is the authority: bytes past m_storedSize count for nothing, and bytes before it
 * must match the kept lengths and checks.
 */
#include "undo/KrUndoDiskDumper.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrDatabase", text); }
}

// Shifts instead of copying memory, so the bytes come out alike on any host: 0x01020304 gives 04
// 03 02 01.
void KrUndoPutUInt32(unsigned char* out, OdUInt32 value)
{
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<unsigned char>(value >> (8 * i));
}

namespace
{
bool writeAt(int fd, const unsigned char* data, OdUInt64 size, OdUInt64 at)
{
  // pwrite may take fewer bytes than asked, so the rest is tried again from where it stopped; a
  // size of 0 succeeds without a call.
  while (size != 0)
  {
    const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(at));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
    {
      // A return of 0 sets no errno, yet Dump turns errno into the message, so one is supplied.
      if (n == 0)
        errno = ENOSPC;
      return false;
    }
    data += n;
    size -= OdUInt64(n);
    at += OdUInt64(n);
  }
  return true;
}

bool cutTo(int fd, OdUInt64 size) { return ::ftruncate(fd, off_t(size)) == 0; }

bool readAt(int fd, unsigned char* data, OdUInt64 size, OdUInt64 at)
{
  while (size != 0)
  {
    const ssize_t n = ::pread(fd, data, size_t(size), off_t(at));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data += n;
    size -= OdUInt64(n);
    at += OdUInt64(n);
  }
  return true;
}
}

OdUInt32 KrUndoGetUInt32(const unsigned char* in)
{
  OdUInt32 value = 0;
  // The cast comes before the shift: a byte of 0x80 or more, promoted to int, would reach the sign
  // bit when shifted by 24.
  for (int i = 0; i < 4; ++i)
    value |= OdUInt32(in[i]) << (8 * i);
  return value;
}

CKrUndoDiskDumper::CKrUndoDiskDumper() = default;

CKrUndoDiskDumper::~CKrUndoDiskDumper() { Clear(); }

void CKrUndoDiskDumper::SetLoadingLimit(unsigned limit) { m_loadingLimit = limit; }

QString CKrUndoDiskDumper::DumpFolder()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  const QString folder = files ? files->GetTempPath().toQString() : QString();
  if (folder.isEmpty())
    return QString();
  // Other users must not be able to read, swap or remove the drawing's undo data.
  const QFileInfo info(folder);
  if (!info.isDir() || info.ownerId() != ::geteuid() ||
      (info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)))
    return QString();
  return QDir::cleanPath(info.absoluteFilePath());
}

bool CKrUndoDiskDumper::CreateDumpFile()
{
  const QString folder = DumpFolder();
  if (folder.isEmpty())
  {
    m_error = tr("The undo file cannot be made: there is no temporary folder of the user's own.");
    return false;
  }
  auto file = std::make_unique<QTemporaryFile>(QDir::toNativeSeparators(folder) + QDir::separator() +
                                               QStringLiteral("XXXXXX.und"));
  if (!file->open())
  {
    m_error = tr("The undo file cannot be made in %1: %2").arg(QDir::toNativeSeparators(folder), file->errorString());
    return false;
  }
  // Closing a QTemporaryFile does not delete it; Begin opens the same file again for each pass.
  file->close();
  m_pFile = std::move(file);
  m_stored.clear();
  m_storedSize = 0;
  return true;
}

QString CKrUndoDiskDumper::FileName() const { return m_pFile ? m_pFile->fileName() : QString(); }

void CKrUndoDiskDumper::Fail(const QString& format, const QString& detail)
{
  const QString name = QDir::toNativeSeparators(FileName());
  // Both values go in with one arg call, so a percent sign in the file name is not taken for the
  // place of the detail.
  m_error = format.contains(QLatin1String("%2")) ? format.arg(name, detail) : format.arg(name);
}

// A file that cannot be opened costs its records only on a load pass; on a dump pass they stay
// listed for a later try.
bool CKrUndoDiskDumper::Begin(_Mode mode)
{
  m_error.clear();
  m_lostRecords = 0;
  m_mode = mode;
  if (!m_pFile && !CreateDumpFile())
    return false;
  if (!m_pFile->open())
  {
    Fail(tr("The undo file %1 cannot be opened: %2"), m_pFile->errorString());
    if (mode == kLoad)
      DropFile();
    return false;
  }
  // Only a shorter file is refused. A longer one is normal, as a tail that could not be cut off
  // may still be there.
  if (OdUInt64(m_pFile->size()) < m_storedSize)
  {
    Fail(tr("The undo file %1 was changed by another program; the undo steps in it are lost."));
    DropFile();
    return false;
  }
  if (mode == kLoad)
    return Load();
  return true;
}

// m_recordCount covers the records in m_pending and those in the file together, so moving one
// between the two leaves it alone.
void CKrUndoDiskDumper::PushRecord(Record& record)
{
  m_pending.push_back(std::move(record));
  ++m_recordCount;
}

bool CKrUndoDiskDumper::End()
{
  bool ok = true;
  if (m_mode == kDump && m_pFile)
    ok = Dump();
  if (m_pFile)
    m_pFile->close();
  return ok;
}

// The list must not be empty: ask HasLoadedRecords first.
CKrUndoDiskDumper::Record CKrUndoDiskDumper::PopRecord()
{
  Record record = std::move(m_pending.front());
  m_pending.pop_front();
  --m_recordCount;
  return record;
}

// Meant for after a failed End, when Dump has already taken these records off the count. After a
// load pass the list comes back empty and the loaded records stay for PopRecord.
std::list<CKrUndoDiskDumper::Record> CKrUndoDiskDumper::TakeUnwritten()
{
  std::list<Record> records;
  if (m_mode == kDump)
    records.swap(m_pending);
  return records;
}

unsigned CKrUndoDiskDumper::NewestRecordMemory() const
{
  if (m_stored.empty())
    return 0;
  // Added in 64 bits and capped, since a length near 0xFFFFFFFF plus 40 would wrap to a tiny
  // charge.
  const OdUInt64 charge = OdUInt64(m_stored.back().length) + 40;
  return charge > 0xFFFFFFFFu ? 0xFFFFFFFFu : unsigned(charge);
}

void CKrUndoDiskDumper::Clear()
{
  if (m_pFile)
  {
    m_pFile->close();
    m_pFile->remove();
    m_pFile.reset();
  }
  m_pending.clear();
  m_stored.clear();
  m_storedSize = 0;
  m_recordCount = 0;
}

// Records already loaded have left m_stored and are not counted as lost: with 5 in the file and
// damage met after the newest 2, 3 are lost and the count falls to 2.
void CKrUndoDiskDumper::DropFile()
{
  m_lostRecords += int(m_stored.size());
  m_recordCount -= int(m_stored.size());
  m_stored.clear();
  m_storedSize = 0;
  if (m_pFile)
  {
    m_pFile->close();
    m_pFile->remove();
    m_pFile.reset();
  }
}

// The 64-bit FNV-1a hash, whose product wraps by design. The result is kept in m_stored and not
// written to the file.
OdUInt64 CKrUndoDiskDumper::Check(const unsigned char* data, OdUInt32 length)
{
  OdUInt64 hash = 14695981039346656037ull;
  for (OdUInt32 i = 0; i < length; ++i)
    hash = (hash ^ data[i]) * 1099511628211ull;
  return hash;
}

// The file is written and read at explicit places, unbuffered: a write that
// fails leaves nothing pending, and cutting the file back is certain.
bool CKrUndoDiskDumper::Dump()
{
  const int fd = m_pFile->handle();
  OdUInt64 at = m_storedSize;
  // Entries are gathered aside and join m_stored only when the whole batch is written, so a
  // failure halfway leaves the description as it was.
  std::vector<Stored> written;
  for (const Record& record : m_pending)
  {
    const OdUInt32 length = record.size();
    unsigned char field[4];
    KrUndoPutUInt32(field, length);
    // The length follows the bytes: a 10-byte record at 0 fills 0 to 9, its length 10 to 13, and
    // the next record starts at 14.
    if (!writeAt(fd, record.asArrayPtr(), length, at) || !writeAt(fd, field, 4, at + length))
    {
      Fail(tr("The undo file %1 cannot be written: %2"), QString::fromLocal8Bit(std::strerror(errno)));
      // What was there before stays readable; a tail that cannot be cut off is never read.
      cutTo(fd, m_storedSize);
      m_recordCount -= int(m_pending.size());
      return false;
    }
    written.push_back({length, Check(record.asArrayPtr(), length)});
    at += OdUInt64(length) + 4;
  }
  m_stored.insert(m_stored.end(), written.begin(), written.end());
  m_storedSize = at;
  m_pending.clear();
  return true;
}

bool CKrUndoDiskDumper::Load()
{
  const int fd = m_pFile->handle();
  OdUInt64 end = m_storedSize;
  OdUInt64 loaded = 0;
  bool damaged = false;
  while (!m_stored.empty())
  {
    const Stored& stored = m_stored.back();
    const OdUInt64 charge = OdUInt64(stored.length) + 40;
    // Stops at the first record over the budget, even when an older one would fit. With a limit of
    // 100, records of 20 and 30 bytes cost 60 and 70, so only the newer one is loaded. Loading
    // none is still a success.
    if (loaded + charge > m_loadingLimit)
      break;
    // For a 20-byte record ending at 100, the length sits at 96 and the bytes start at 76.
    const OdUInt64 start = end - 4 - stored.length;
    Record record;
    record.resize(stored.length);
    unsigned char field[4];
    damaged = !readAt(fd, field, 4, end - 4) || KrUndoGetUInt32(field) != stored.length ||
              !readAt(fd, record.asArrayPtr(), stored.length, start) ||
              Check(record.asArrayPtr(), stored.length) != stored.check;
    if (damaged)
      break;
    // Reading runs from newest to oldest, so putting each record in front leaves the oldest first
    // for PopRecord.
    m_pending.push_front(std::move(record));
    loaded += charge;
    end = start;
    m_stored.pop_back();
  }
  if (damaged)
  {
    Fail(tr("The undo file %1 was changed or cannot be read; the older undo steps in it are lost."));
    // The damaged record is still in m_stored here and is given up with the older ones. Begin then
    // returns false although m_pending may hold good records.
    DropFile();
    return false;
  }
  m_storedSize = end;
  // The loaded records leave the file; should it not shrink, the size kept
  // above is what counts.
  cutTo(fd, end);
  return true;
}
