#include <kit/OdStreamBuf.h>

#include <unistd.h>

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

// ----------------------------------------------------------------------------

OdFileBuf::OdFileBuf() = default;
OdFileBuf::~OdFileBuf() { close(); }

bool OdFileBuf::open(const OdString& path, OdUInt32 accessMode, OdUInt32 shareMode, OdUInt32 creationDisposition)
{
  close();
  if (path.isEmpty())
    return false;
  std::string name = path.toUtf8();
  bool read = accessMode & Oda::kFileRead;
  bool write = accessMode & Oda::kFileWrite;
  if (!read && !write)
    return false;
  bool exists = ::access(name.c_str(), F_OK) == 0;
  const char* mode = nullptr;
  switch (creationDisposition)
  {
  case Oda::kCreateNew:
    if (exists || !write) return false;
    mode = read ? "w+b" : "wb";
    break;
  case Oda::kCreateAlways:
    if (!write) return false;
    mode = read ? "w+b" : "wb";
    break;
  case Oda::kOpenExisting:
    if (!exists) return false;
    mode = write ? "r+b" : "rb";
    break;
  case Oda::kOpenAlways:
    if (!exists && !write) return false;
    mode = exists ? (write ? "r+b" : "rb") : (read ? "w+b" : "wb");
    break;
  case Oda::kTruncateExisting:
    if (!exists || !write) return false;
    mode = read ? "w+b" : "wb";
    break;
  default:
    return false;
  }
  m_file = std::fopen(name.c_str(), mode);
  if (!m_file)
    return false;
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
    throw OdError(eFileWriteError);
}

void OdFileBuf::truncate()
{
  if (!m_file || !m_write)
    throw OdError(eNotOpenForWrite);
  std::fflush(m_file);
  if (::ftruncate(::fileno(m_file), off_t(tell())) != 0)
    throw OdError(eFileWriteError);
}

// ----------------------------------------------------------------------------

OdUInt64 OdMemoryStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  OdInt64 base = seekType == OdDb::kSeekFromStart ? 0 : (seekType == OdDb::kSeekFromCurrent ? OdInt64(m_pos) : OdInt64(m_data.size()));
  OdInt64 p = base + offset;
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
  if (m_pos + numBytes > m_data.size())
    m_data.resize(m_pos + numBytes);
  std::memcpy(&m_data[m_pos], buffer, numBytes);
  m_pos += numBytes;
}
