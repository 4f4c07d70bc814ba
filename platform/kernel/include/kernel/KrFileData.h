// The file record of a drawing: name, type, versions, read-only mark and the
// file lock that this program holds on it.
#pragma once

#include <kernel/KrString.h>

#include <kit/RxObject.h>

class CKrFileData;
typedef OdSmartPtr<CKrFileData> CKrFileDataPtr;

class CKrFileData : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrFileData);

public:
  // Held as a plain number, so that a type read from outside that names no
  // format stays a value the code can refuse.
  enum FileType : int
  {
    kNone = -1, // a drawing that was never saved
    kDWG = 0,
    kDXF = 1,
    kDXFBinary = 2,
    kFLX = 3,
    kDWF = 4,
    kDWT = 5,
    kSHP = 6,
    kDWS = 7
  };
  typedef int FlxVersion;
  enum { kDefaultFlxVersion = 14, kDefaultDwgVersion = 31 };

  // A new record for the file name (may be empty): type kNone, not read-only, no lock.
  static CKrFileDataPtr Create(const CKrString& fileName);
  // The next automatic name for an unnamed drawing: "Drawing1.dxf", "Drawing2.dxf", ...
  static CKrString GetAutoName();

  CKrFileData() = default;
  ~CKrFileData() override;
  // A lock belongs to one record: copy values with CopyFrom.
  CKrFileData(const CKrFileData&) = delete;
  CKrFileData& operator=(const CKrFileData&) = delete;

  virtual bool IsReadOnly() const { return m_readOnly; }
  virtual void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  // A drawing that has no file of its own yet (its type is kNone).
  virtual bool IsNewDrawing() const { return m_fileType == kNone; }
  virtual bool IsSaveAs() const { return m_saveAs; }
  virtual void SetSaveAs(bool saveAs) { m_saveAs = saveAs; }

  virtual CKrString GetFileName() const { return m_fileName; }
  // A new name gives up the lock held on the old one.
  virtual void SetFileName(const CKrString& fileName);
  virtual FileType GetFileType() const { return m_fileType; }
  virtual void SetFileType(FileType type) { m_fileType = type; }
  // The kit's drawing-format version number (OdDb::DwgVersion).
  virtual int GetDwgVersion() const { return m_dwgVersion; }
  virtual void SetDwgVersion(int version) { m_dwgVersion = version; }
  virtual FlxVersion GetFlxVersion() const { return m_flxVersion; }
  virtual void SetFlxVersion(FlxVersion version) { m_flxVersion = version; }

  // Takes over every value of another record except its lock; a lock this
  // record holds stays only when the name stays the same.
  virtual void CopyFrom(const CKrFileData* other);

  // true locks the file of the record's name, false releases the lock; the
  // result tells whether the record is then in the state asked for.
  virtual bool Lock(bool lock);
  virtual bool IsLocked() const { return m_locked; }
  // Whether another process holds a lock on the file of the record's name.
  virtual bool IsLockedElsewhere() const;

  void copyFrom(const OdRxObject* pSource) override;

private:
  CKrString m_fileName;
  FileType m_fileType = kNone;
  int m_dwgVersion = kDefaultDwgVersion;
  FlxVersion m_flxVersion = kDefaultFlxVersion;
  bool m_readOnly = false;
  bool m_saveAs = false;
  bool m_locked = false;
  CKrString m_lockedName;
};
