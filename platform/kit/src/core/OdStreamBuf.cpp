/*
 * Implements byte streams over a stdio file, a growing memory buffer and a caller's fixed buffer,
 * on a base class whose own transfers just throw. A file is opened in three steps: openFlags turns
 * access and disposition into flags, odOpenRegularFile returns a checked descriptor, and adopt
 * wraps it in a FILE that close() releases. Reads and writes share one position in each stream.
 * Failed transfers throw OdError, while a failed open or flush returns false.
 */
#include <kit/OdStreamBuf.h>

#include "core/OdRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstring>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdStreamBuf, OdRxObject)

OdString OdStreamBuf::fileName() { return OdString(); }
bool OdStreamBuf::isEof() { return true; }
OdUInt64 OdStreamBuf::tell() { return 0; }
OdUInt64 OdStreamBuf::length() { return 0; }
OdUInt64 OdStreamBuf::seek(OdInt64, OdDb::FilerSeekType) { throw OdError(eNotImplementedYet); }
OdUInt8 OdStreamBuf::getByte() { throw OdError(eNotImplementedYet); }
void OdStreamBuf::getBytes(void*, OdUInt32) { throw OdError(eNotImplementedYet); }
void OdStreamBuf::putByte(OdUInt8) { throw OdError(eNotImplementedYet); }
void OdStreamBuf::putBytes(const void*, OdUInt32) { throw OdError(eNotImplementedYet); }
void OdStreamBuf::truncate() { throw OdError(eNotImplementedYet); }
void OdStreamBuf::rewind() { seek(0, OdDb::kSeekFromStart); }
OdUInt32 OdStreamBuf::getShareMode() { return 0; }

// Leaves the source at sourceEnd. The end is not checked against the length, so a range that runs
// too far fails in getBytes, after earlier chunks have already reached the destination.
void OdStreamBuf::copyDataTo(OdStreamBuf* pDestination, OdUInt64 sourceStart, OdUInt64 sourceEnd)
{
  if (!pDestination)
    throw OdError(eNullObjectPointer);
  if (sourceEnd < sourceStart)
    throw OdError(eInvalidInput);
  seek(OdInt64(sourceStart), OdDb::kSeekFromStart);
  char chunk[8192];
  for (OdUInt64 left = sourceEnd - sourceStart; left != 0;)
  {
    const OdUInt32 n = OdUInt32(left < sizeof(chunk) ? left : sizeof(chunk));
    getBytes(chunk, n);
    pDestination->putBytes(chunk, n);
    left -= n;
  }
}

// ----------------------------------------------------------------------------

OdFileBuf::OdFileBuf() = default;
OdFileBuf::~OdFileBuf() { close(); }

namespace
{
// The open(2) flags and the stdio mode of one way of opening; false when the
// way is not possible for a file that does or does not exist.
bool openFlags(bool read, bool write, bool exists, OdUInt32 creationDisposition, int& flags, const char*& mode)
{
  flags = write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
  // The mode must agree with the flags for fdopen, where wb does not truncate. Only O_TRUNC does
  // that, so a write-only open under kOpenExisting keeps the bytes already there.
  mode = write ? (read ? "r+b" : "wb") : "rb";
  switch (creationDisposition)
  {
  case Oda::kCreateNew:
    // O_EXCL makes the open itself fail if the file appears after the exists check.
    flags |= O_CREAT | O_EXCL;
    return write && !exists;
  case Oda::kCreateAlways:
    flags |= O_CREAT | O_TRUNC;
    return write;
  case Oda::kOpenExisting:
    return exists;
  case Oda::kOpenAlways:
    // A read-only open creates nothing, so it needs a file that exists.
    flags |= write ? O_CREAT : 0;
    return exists || write;
  case Oda::kTruncateExisting:
    flags |= O_TRUNC;
    return exists && write;
  default:
    return false;
  }
}
} // namespace

void odThrowFileWriteError(const OdString& name)
{
  // Read before the strings are built, since that work may change errno. A 0 becomes EIO, so that
  // the text still gives a reason.
  const int error = errno ? errno : EIO;
  throw OdError(OdString(L"File write error: ") + name + OdString(L": ") + OdString::fromUtf8(std::strerror(error)),
                eFileWriteError);
}

int odOpenRegularFile(const char* path, int flags, bool writtenDevices)
{
  // A FIFO, a device or a socket under the name is refused before it is
  // opened; the open does not wait (for a FIFO's other end), so that a file
  // changed into one in between is refused by its descriptor.
  const bool devices = writtenDevices && (flags & O_ACCMODE) != O_RDONLY;
  // Character devices such as /dev/null pass only if the caller allows them and opens for writing;
  // reading needs a regular file.
  auto accepted = [devices](const struct stat& st) {
    return S_ISREG(st.st_mode) || (devices && S_ISCHR(st.st_mode));
  };
  struct stat st;
  // A failed stat is not an error yet: the file may be about to be created, and open reports any
  // other cause.
  if (::stat(path, &st) == 0 && !accepted(st))
  {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
  // descriptor out of programs started later. The umask narrows the 0666.
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0)
    return -1;
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !accepted(st))
  {
    // The reason is saved first, because close may overwrite errno.
    const int error = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool odIsNotRegularFileError(int error) { return error == EINVAL || error == EISDIR; }

bool OdFileBuf::open(const OdString& path, OdUInt32 accessMode, OdUInt32 shareMode, OdUInt32 creationDisposition)
{
  // Closing first means that a failed open leaves the object closed and not on its former file.
  close();
  if (path.isEmpty())
    return false;
  const std::string name = path.toUtf8();
  const bool read = accessMode & Oda::kFileRead;
  const bool write = accessMode & Oda::kFileWrite;
  if (!read && !write)
    return false;
  int flags = 0;
  const char* mode = nullptr;
  if (!openFlags(read, write, ::access(name.c_str(), F_OK) == 0, creationDisposition, flags, mode))
    return false;
  return adopt(odOpenRegularFile(name.c_str(), flags), mode, path, shareMode, write);
}

// Takes over the descriptor: close() releases it, or adopt does at once if fdopen fails. Bytes
// already in the file are kept.
bool OdFileBuf::attachForWrite(int fd, const OdString& path)
{
  close();
  return adopt(fd, "wb", path, Oda::kShareDenyNo, true);
}

bool OdFileBuf::adopt(int fd, const char* mode, const OdString& path, OdUInt32 shareMode, bool write)
{
  if (fd < 0)
    return false;
  m_file = ::fdopen(fd, mode);
  if (!m_file)
  {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  m_name = path;
  m_shareMode = shareMode;
  m_write = write;
  return true;
}

void OdFileBuf::close()
{
  if (m_file)
    std::fclose(m_file);
  m_file = nullptr;
}

// fflush hands the stdio buffer to the system, then fsync asks the system to put it on the disk.
// In the other order the buffered bytes would miss the sync. The result is false for a file not
// opened for writing.
bool OdFileBuf::flush()
{
  if (!m_file || !m_write)
    return false;
  if (std::fflush(m_file) != 0 || std::ferror(m_file))
    return false;
  return ::fsync(::fileno(m_file)) == 0;
}

bool OdFileBuf::isEof()
{
  if (!m_file)
    return true;
  // feof turns true only after a read has hit the end. Comparing positions shows the end as soon
  // as the last byte has been read.
  return tell() >= length();
}

OdUInt64 OdFileBuf::tell()
{
  if (!m_file)
    throw OdError(eNotOpenForRead);
  long p = std::ftell(m_file);
  return p < 0 ? 0 : OdUInt64(p);
}

OdUInt64 OdFileBuf::length()
{
  if (!m_file)
    return 0;
  long here = std::ftell(m_file);
  std::fseek(m_file, 0, SEEK_END);
  long end = std::ftell(m_file);
  // Puts the position back, so that asking for the length does not disturb the next read or write.
  std::fseek(m_file, here, SEEK_SET);
  return end < 0 ? 0 : OdUInt64(end);
}

OdUInt64 OdFileBuf::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  if (!m_file)
    throw OdError(eNotOpenForRead);
  int whence = seekType == OdDb::kSeekFromStart ? SEEK_SET : (seekType == OdDb::kSeekFromCurrent ? SEEK_CUR : SEEK_END);
  if (std::fseek(m_file, long(offset), whence) != 0)
    throw OdError(eFileAccessErr);
  return tell();
}

OdUInt8 OdFileBuf::getByte()
{
  if (!m_file)
    throw OdError(eNotOpenForRead);
  int c = std::fgetc(m_file);
  if (c == EOF)
    throw OdError(eEndOfFile);
  return OdUInt8(c);
}

void OdFileBuf::getBytes(void* buffer, OdUInt32 numBytes)
{
  if (!m_file)
    throw OdError(eNotOpenForRead);
  // A short read throws, but by then the bytes before the end are in the buffer and the position
  // has moved.
  if (numBytes && std::fread(buffer, 1, numBytes, m_file) != numBytes)
    throw OdError(eEndOfFile);
}

void OdFileBuf::putByte(OdUInt8 value) { putBytes(&value, 1); }

void OdFileBuf::putBytes(const void* buffer, OdUInt32 numBytes)
{
  if (!m_file || !m_write)
    throw OdError(eNotOpenForWrite);
  // a stream is used by one thread at a time: the file's lock is not needed
#if defined(__GLIBC__)
  if (numBytes && ::fwrite_unlocked(buffer, 1, numBytes, m_file) != numBytes)
#else
  if (numBytes && std::fwrite(buffer, 1, numBytes, m_file) != numBytes)
#endif
    odThrowFileWriteError(m_name);
}

void OdFileBuf::truncate()
{
  if (!m_file || !m_write)
    throw OdError(eNotOpenForWrite);
  // Buffered bytes go out first; written after the cut, they could make the file longer again.
  std::fflush(m_file);
  if (::ftruncate(::fileno(m_file), off_t(tell())) != 0)
    odThrowFileWriteError(m_name);
}

// ----------------------------------------------------------------------------

OdUInt64 OdMemoryStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  OdInt64 base = seekType == OdDb::kSeekFromStart ? 0 : (seekType == OdDb::kSeekFromCurrent ? OdInt64(m_pos) : OdInt64(m_data.size()));
  OdInt64 p = base + offset;
  // The position may equal the size, which is where appending starts, but not pass it. With 10
  // bytes, -4 from the end gives 6, and +1 throws.
  if (p < 0 || p > OdInt64(m_data.size()))
    throw OdError(eInvalidInput);
  m_pos = size_t(p);
  return m_pos;
}

OdUInt8 OdMemoryStream::getByte()
{
  if (m_pos >= m_data.size())
    throw OdError(eEndOfFile);
  return OdUInt8(m_data[m_pos++]);
}

void OdMemoryStream::getBytes(void* buffer, OdUInt32 numBytes)
{
  if (m_pos + numBytes > m_data.size())
    throw OdError(eEndOfFile);
  std::memcpy(buffer, m_data.data() + m_pos, numBytes);
  m_pos += numBytes;
}

void OdMemoryStream::putByte(OdUInt8 value) { putBytes(&value, 1); }

void OdMemoryStream::putBytes(const void* buffer, OdUInt32 numBytes)
{
  // Overwrites from the position and grows only by what sticks out: 5 bytes written at position 8
  // of 10 make the size 13.
  if (m_pos + numBytes > m_data.size())
    m_data.resize(m_pos + numBytes);
  std::memcpy(&m_data[m_pos], buffer, numBytes);
  m_pos += numBytes;
}

// ----------------------------------------------------------------------------

void OdFlatMemStream::init(void* buffer, OdUInt64 size, OdUInt64 position)
{
  // The buffer is used in place and must outlive its use by the stream. Null is accepted only with
  // size 0.
  if ((!buffer && size) || position > size)
    throw OdError(eInvalidInput);
  m_data = static_cast<OdUInt8*>(buffer);
  m_size = size;
  m_pos = position;
}

OdUInt64 OdFlatMemStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  const OdInt64 base =
      seekType == OdDb::kSeekFromStart ? 0 : (seekType == OdDb::kSeekFromCurrent ? OdInt64(m_pos) : OdInt64(m_size));
  const OdInt64 p = base + offset;
  if (p < 0 || OdUInt64(p) > m_size)
    throw OdError(eInvalidInput);
  m_pos = OdUInt64(p);
  return m_pos;
}

OdUInt8 OdFlatMemStream::getByte()
{
  if (m_pos >= m_size)
    throw OdError(eEndOfFile);
  return m_data[m_pos++];
}

void OdFlatMemStream::getBytes(void* buffer, OdUInt32 numBytes)
{
  // init and seek keep m_pos at or below m_size, so this subtraction cannot wrap. At position 90
  // of 100, 10 bytes pass and 11 throw with nothing copied.
  if (numBytes > m_size - m_pos)
    throw OdError(eEndOfFile);
  if (numBytes)
    std::memcpy(buffer, m_data + m_pos, numBytes);
  m_pos += numBytes;
}

void OdFlatMemStream::putByte(OdUInt8 value) { putBytes(&value, 1); }

void OdFlatMemStream::putBytes(const void* buffer, OdUInt32 numBytes)
{
  // The buffer cannot grow, so a write that does not fit throws before copying, where
  // OdMemoryStream would enlarge itself.
  if (numBytes > m_size - m_pos)
    throw OdError(eEndOfFile);
  if (numBytes)
    std::memcpy(m_data + m_pos, buffer, numBytes);
  m_pos += numBytes;
}

void OdFlatMemStream::copyDataTo(OdStreamBuf* pDestination, OdUInt64 sourceStart, OdUInt64 sourceEnd)
{
  if (!pDestination)
    throw OdError(eNullObjectPointer);
  // Both ends are checked before anything is written, unlike in the base version.
  if (sourceEnd < sourceStart || sourceEnd > m_size)
    throw sourceEnd < sourceStart ? OdError(eInvalidInput) : OdError(eEndOfFile);
  // Straight from the buffer, in chunks the destination's 32-bit count can take.
  for (OdUInt64 at = sourceStart; at < sourceEnd;)
  {
    const OdUInt64 left = sourceEnd - at;
    // The limit is 1 GiB, so a range of 2.5 GiB goes out as 1, 1 and 0.5.
    const OdUInt32 n = OdUInt32(left < 0x40000000u ? left : 0x40000000u);
    pDestination->putBytes(m_data + at, n);
    at += n;
  }
  // Ends where the base version would, even after an empty range.
  m_pos = sourceEnd;
}
