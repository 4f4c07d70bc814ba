/*
 * Checks whether a path can be read or written, and implements a stream buffer over a POSIX file
 * descriptor. The buffer keeps its own position and passes it to pread and pwrite, so the
 * descriptor's offset is not used. Open must succeed before reads or writes; each of these checks
 * the access it was opened with and throws OdError on failure.
 */
#include <kernel/KrFile.h>
#include <kernel/KrFileLockManager.h>

#include <kit/OdRegularFile.h>

#include "KrNativePath.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool CKrFile::access(const CKrString& path, QIODevice::OpenMode flags)
{
  if (path.isEmpty())
    return false;
  QFileInfo info(path.toQString());
  QByteArray name = krNativePath(path);
  bool read = flags & QIODevice::ReadOnly;
  bool write = flags & (QIODevice::WriteOnly | QIODevice::Append | QIODevice::Truncate);
  // With neither reading nor writing asked for, this is a plain existence test, which a folder
  // passes too.
  if (!read && !write)
    return info.exists();
  if (!info.exists())
  {
    // A missing file cannot be read, so ReadWrite fails here as well; write-only passes if the
    // file could be created in its folder.
    if (read)
      return false;
    QFileInfo folder(info.absolutePath());
    return folder.isDir() && ::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
  }
  if (info.isDir())
    return false;
  int mode = (read ? R_OK : 0) | (write ? W_OK : 0);
  if (::access(name.constData(), mode) != 0)
    return false;
  // Anyone who can read a file can lock it: only the user's own sessions make it read-only.
  CKrFileLockManager* locks = CKrFileLockManager::Instance();
  // For writing, a lock held by another session of the same user refuses access, while one held
  // only by other users does not.
  return !write || !locks->isLockedElsewhere(path) || locks->isLockedByOtherUsersOnly(path);
}

// ----------------------------------------------------------------------------

ODRX_CONS_DEFINE_MEMBERS(CKrFileBuf, OdStreamBuf, CKrFileBuf)

CKrFileBufPtr CKrFileBuf::createObject()
{
  // The class descriptor exists only after the class is registered.
  if (!desc())
    throw OdError(eNotInitializedYet);
  return CKrFileBufPtr(desc()->create());
}

CKrFileBuf::CKrFileBuf() = default;

CKrFileBuf::~CKrFileBuf() { Close(); }

int CKrFileBuf::GetDescriptor() const { return m_fd; }

// Closes any file opened earlier, even if the new open then fails. shareMode is only stored and
// does not affect the flags.
bool CKrFileBuf::Open(const CKrString& path, OdUInt32 access, OdUInt32 disposition, OdUInt32 shareMode)
{
  Close();
  bool read = access & Oda::kFileRead;
  bool write = access & Oda::kFileWrite;
  if (path.isEmpty() || (!read && !write))
    return false;
  QByteArray name = krNativePath(path);
  struct stat st;
  bool exists = ::stat(name.constData(), &st) == 0;

  int flags = O_CLOEXEC | (read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY));
  switch (disposition)
  {
  case Oda::kCreateNew:
    // O_EXCL makes the open fail if the file already exists.
    flags |= O_CREAT | O_EXCL;
    break;
  case Oda::kCreateAlways:
    if (!write)
      return false;
    flags |= O_CREAT | O_TRUNC;
    break;
  case Oda::kOpenExisting:
    break;
  case Oda::kOpenAlways:
    // Opening read-only must not create an empty file, so the file has to exist already.
    if (!exists && !write)
      return false;
    flags |= O_CREAT;
    break;
  case Oda::kTruncateExisting:
    if (!write)
      return false;
    flags |= O_TRUNC;
    break;
  default:
    return false;
  }

  // Only regular files, devices not even written: a FIFO or a device would
  // keep the open or the reads waiting for ever.
  const int fd = odOpenRegularFile(name.constData(), flags, false);
  if (fd < 0)
    return false;
  m_fd = fd;
  m_name = path;
  m_access = access;
  m_shareMode = shareMode;
  m_pos = 0;
  return true;
}

void CKrFileBuf::Close()
{
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = -1;
  m_access = 0;
  m_pos = 0;
}

void CKrFileBuf::checkOpen(bool forWrite) const
{
  if (forWrite)
  {
    if (m_fd < 0 || !(m_access & Oda::kFileWrite))
      throw OdError(eNotOpenForWrite);
  }
  else if (m_fd < 0 || !(m_access & Oda::kFileRead))
    throw OdError(eNotOpenForRead);
}

bool CKrFileBuf::isEof() { return m_fd < 0 || m_pos >= length(); }

OdUInt64 CKrFileBuf::tell() { return m_pos; }

// Asks the system on every call, so the size follows writes and truncation. A closed buffer has
// length 0.
OdUInt64 CKrFileBuf::length()
{
  struct stat st;
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
    return 0;
  return OdUInt64(st.st_size);
}

// Positions before the start are refused, those past the end accepted. With 100 bytes, an offset
// of -10 from the end gives 90.
OdUInt64 CKrFileBuf::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  if (m_fd < 0)
    throw OdError(eNotOpenForRead);
  OdInt64 base = 0;
  switch (seekType)
  {
  case OdDb::kSeekFromStart: base = 0; break;
  case OdDb::kSeekFromCurrent: base = OdInt64(m_pos); break;
  case OdDb::kSeekFromEnd: base = OdInt64(length()); break;
  default: throw OdError(eInvalidInput);
  }
  OdInt64 pos = base + offset;
  if (pos < 0)
    throw OdError(eInvalidInput);
  m_pos = OdUInt64(pos);
  return m_pos;
}

OdUInt8 CKrFileBuf::getByte()
{
  OdUInt8 value = 0;
  getBytes(&value, 1);
  return value;
}

void CKrFileBuf::getBytes(void* buffer, OdUInt32 numBytes)
{
  checkOpen(false);
  if (numBytes == 0)
    return;
  // The whole range is checked first: at position 90 of 100 bytes, a request for 20 throws before
  // anything is read.
  if (m_pos + numBytes > length())
    throw OdError(eEndOfFile);
  char* out = static_cast<char*>(buffer);
  OdUInt32 done = 0;
  while (done < numBytes)
  {
    // pread may deliver less than asked or be interrupted by a signal, hence the loop.
    ssize_t n = ::pread(m_fd, out + done, numBytes - done, off_t(m_pos + done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      throw OdError(n == 0 ? eEndOfFile : eFileAccessErr);
    done += OdUInt32(n);
  }
  // Moves only after a complete read, so a failed one leaves the position as it was.
  m_pos += numBytes;
}

void CKrFileBuf::putByte(OdUInt8 value) { putBytes(&value, 1); }

void CKrFileBuf::putBytes(const void* buffer, OdUInt32 numBytes)
{
  checkOpen(true);
  const char* in = static_cast<const char*>(buffer);
  OdUInt32 done = 0;
  while (done < numBytes)
  {
    ssize_t n = ::pwrite(m_fd, in + done, numBytes - done, off_t(m_pos + done));
    if (n < 0 && errno == EINTR)
      continue;
    // Earlier rounds may already have written part of the data, although m_pos has not moved.
    if (n <= 0)
      throw OdError(eFileWriteError);
    done += OdUInt32(n);
  }
  m_pos += numBytes;
}

// The current position becomes the file size, so seek first; a position past the end extends the
// file.
void CKrFileBuf::truncate()
{
  checkOpen(true);
  if (::ftruncate(m_fd, off_t(m_pos)) != 0)
    throw OdError(eFileWriteError);
}
