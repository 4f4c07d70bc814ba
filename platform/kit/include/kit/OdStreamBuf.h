// Byte streams of the kit: files and memory.
#pragma once

#include <kit/RxObject.h>

#include <cstdio>
#include <string>

namespace OdDb
{
enum FilerSeekType { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };
}

namespace Oda
{
enum FileAccessMode { kFileRead = 0x80000000, kFileWrite = 0x40000000 };
enum FileShareMode { kShareDenyReadWrite = 0x10, kShareDenyWrite = 0x20, kShareDenyRead = 0x30, kShareDenyNo = 0x40 };
enum FileCreationDisposition { kCreateNew = 1, kCreateAlways = 2, kOpenExisting = 3, kOpenAlways = 4, kTruncateExisting = 5 };
}

class KIT_EXPORT OdStreamBuf : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdStreamBuf);

public:
  virtual OdString fileName();
  virtual bool isEof();
  virtual OdUInt64 tell();
  virtual OdUInt64 length();
  virtual OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType);
  virtual OdUInt8 getByte();
  virtual void getBytes(void* buffer, OdUInt32 numBytes);
  virtual void putByte(OdUInt8 value);
  virtual void putBytes(const void* buffer, OdUInt32 numBytes);
  virtual void truncate();
  virtual void rewind();
  virtual OdUInt32 getShareMode();
  // Writes the bytes from sourceStart up to sourceEnd of this stream into the
  // destination at its position; this stream is left at sourceEnd. Raises
  // eEndOfFile when the range reaches past the end.
  virtual void copyDataTo(OdStreamBuf* pDestination, OdUInt64 sourceStart, OdUInt64 sourceEnd);
};
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;

// A file opened through the C library. Reading past the end raises eEndOfFile.
class KIT_EXPORT OdFileBuf : public OdStreamBuf
{
public:
  OdFileBuf();
  ~OdFileBuf() override;
  // Opens the file; false when it cannot be opened as asked.
  bool open(const OdString& path, OdUInt32 accessMode, OdUInt32 shareMode, OdUInt32 creationDisposition);
  // Writes to a descriptor already open for writing, which the buffer then
  // owns; path is the name it answers. False (the descriptor closed) when it
  // cannot be taken.
  bool attachForWrite(int fd, const OdString& path);
  void close();
  bool isOpen() const { return m_file != nullptr; }
  // Hands what is buffered to the operating system and has it put on the
  // disc; false when either fails or no file is open for writing.
  bool flush();

  OdString fileName() override { return m_name; }
  bool isEof() override;
  OdUInt64 tell() override;
  OdUInt64 length() override;
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  OdUInt8 getByte() override;
  void getBytes(void* buffer, OdUInt32 numBytes) override;
  void putByte(OdUInt8 value) override;
  void putBytes(const void* buffer, OdUInt32 numBytes) override;
  void truncate() override;
  OdUInt32 getShareMode() override { return m_shareMode; }

private:
  // Takes the descriptor (closed when it cannot be taken); false for none.
  bool adopt(int fd, const char* mode, const OdString& path, OdUInt32 shareMode, bool write);

  std::FILE* m_file = nullptr;
  OdString m_name;
  OdUInt32 m_shareMode = 0;
  bool m_write = false;
};

// A stream in memory.
class KIT_EXPORT OdMemoryStream : public OdStreamBuf
{
public:
  bool isEof() override { return m_pos >= m_data.size(); }
  OdUInt64 tell() override { return m_pos; }
  OdUInt64 length() override { return m_data.size(); }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  OdUInt8 getByte() override;
  void getBytes(void* buffer, OdUInt32 numBytes) override;
  void putByte(OdUInt8 value) override;
  void putBytes(const void* buffer, OdUInt32 numBytes) override;
  void truncate() override { m_data.resize(m_pos); }
  const std::string& data() const { return m_data; }
  void setData(const std::string& data) { m_data = data; m_pos = 0; }

private:
  std::string m_data;
  size_t m_pos = 0;
};

// A stream over a buffer of fixed size that the caller owns; it never grows:
// reading or writing past the end raises eEndOfFile.
class KIT_EXPORT OdFlatMemStream : public OdStreamBuf
{
public:
  OdFlatMemStream() = default;
  OdFlatMemStream(void* buffer, OdUInt64 size, OdUInt64 position = 0) { init(buffer, size, position); }
  void init(void* buffer, OdUInt64 size, OdUInt64 position = 0);

  bool isEof() override { return m_pos >= m_size; }
  OdUInt64 tell() override { return m_pos; }
  OdUInt64 length() override { return m_size; }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  OdUInt8 getByte() override;
  void getBytes(void* buffer, OdUInt32 numBytes) override;
  void putByte(OdUInt8 value) override;
  void putBytes(const void* buffer, OdUInt32 numBytes) override;
  void copyDataTo(OdStreamBuf* pDestination, OdUInt64 sourceStart, OdUInt64 sourceEnd) override;

private:
  OdUInt8* m_data = nullptr;
  OdUInt64 m_size = 0;
  OdUInt64 m_pos = 0;
};
