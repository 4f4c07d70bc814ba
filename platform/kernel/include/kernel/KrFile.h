// Files of the kernel: the access test, the kit stream over a file and a Qt file.
#pragma once

#include <kernel/KrString.h>

#include <kit/OdStreamBuf.h>

#include <QFile>

class CKrFile : public QFile
{
public:
  CKrFile() = default;
  explicit CKrFile(const CKrString& path) : QFile(path.toQString()) {}

  // Whether the file may be opened with the open-mode flags:
  // - no flags: the file exists;
  // - reading: an existing, readable file that is not a folder;
  // - writing (WriteOnly, Append or Truncate): an existing writable file that
  //   no other process holds locked, or, when the file is missing and reading
  //   is not asked for as well, a writable existing folder to create it in.
  static bool access(const CKrString& path, QIODevice::OpenMode flags);
};

class CKrFileBuf;
typedef OdSmartPtr<CKrFileBuf> CKrFileBufPtr;

// A kit stream over an operating-system file. Reading past the end raises
// eEndOfFile, writing to a stream opened without write access eNotOpenForWrite,
// reading one opened without read access eNotOpenForRead.
class CKrFileBuf : public OdStreamBuf
{
  ODRX_DECLARE_MEMBERS(CKrFileBuf);

public:
  // A new buffer made through the registered class; raises eNotInitializedYet
  // (254) while the class is not registered.
  static CKrFileBufPtr createObject();

  CKrFileBuf();
  ~CKrFileBuf() override;

  // The file descriptor of the open file, -1 while none is open.
  virtual int GetDescriptor() const;
  // access: Oda::FileAccessMode bits; disposition: Oda::FileCreationDisposition;
  // shareMode: Oda::FileShareMode (kept and reported by getShareMode). True when
  // the file is open and usable; an earlier file is closed first.
  //   kCreateNew        creates the file; fails when it exists
  //   kCreateAlways     creates or empties the file (write access needed)
  //   kOpenExisting     fails when the file is missing
  //   kOpenAlways       opens, creating a missing file (write access needed to create)
  //   kTruncateExisting empties an existing file (write access needed)
  // Folders, empty paths, no access bits and unknown dispositions fail.
  virtual bool Open(const CKrString& path, OdUInt32 access, OdUInt32 disposition, OdUInt32 shareMode);
  virtual void Close();
  bool IsOpen() const { return m_fd >= 0; }

  OdString fileName() override { return m_name.toOdString(); }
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
  void checkOpen(bool forWrite) const;

  int m_fd = -1;
  CKrString m_name;
  OdUInt32 m_access = 0;
  OdUInt32 m_shareMode = 0;
  OdUInt64 m_pos = 0;
};
