// Filers: what database objects read their fields from and write them to.
// A DWG filer is positional (values in a fixed order, no group codes); a DXF
// filer carries a group code with every value.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeScale3d.h>
#include <kit/GeVector2d.h>
#include <kit/GeVector3d.h>
#include <kit/ResBuf.h>

class KIT_EXPORT OdDbFiler : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbFiler);

public:
  virtual OdDb::FilerType filerType() const = 0;
  // The database the filed objects belong to (ids resolve against it); may be null.
  virtual OdDbDatabase* database() const = 0;
  // The format version written or read; the current one unless a filer says otherwise.
  virtual OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer = nullptr) const;
  // A sticky status that filers may keep (eOk unless set).
  virtual OdResult filerStatus() const;
  virtual void setFilerStatus(OdResult status);
  virtual void resetFilerStatus();

private:
  OdResult m_status = eOk;
};
typedef OdSmartPtr<OdDbFiler> OdDbFilerPtr;

class KIT_EXPORT OdDbDwgFiler : public OdDbFiler
{
  ODRX_DECLARE_MEMBERS(OdDbDwgFiler);

public:
  virtual OdUInt64 tell() const = 0;
  virtual void seek(OdInt64 offset, OdDb::FilerSeekType seekType) = 0;

  virtual bool rdBool() = 0;
  virtual OdInt8 rdInt8() = 0;
  virtual OdUInt8 rdUInt8() { return OdUInt8(rdInt8()); }
  virtual OdInt16 rdInt16() = 0;
  virtual OdUInt16 rdUInt16() { return OdUInt16(rdInt16()); }
  virtual OdInt32 rdInt32() = 0;
  virtual OdUInt32 rdUInt32() { return OdUInt32(rdInt32()); }
  virtual OdInt64 rdInt64() = 0;
  virtual OdUInt64 rdUInt64() { return OdUInt64(rdInt64()); }
  virtual double rdDouble() = 0;
  virtual OdString rdString() = 0;
  virtual void rdBytes(void* buffer, OdUInt32 numBytes) = 0;
  // A pointer-sized value such as a class descriptor; meaningful only in
  // the process that wrote it.
  virtual void* rdAddress() = 0;
  virtual OdDbHandle rdDbHandle() = 0;
  virtual OdDbObjectId rdSoftOwnershipId() = 0;
  virtual OdDbObjectId rdHardOwnershipId() = 0;
  virtual OdDbObjectId rdSoftPointerId() = 0;
  virtual OdDbObjectId rdHardPointerId() = 0;
  // Composite values; the defaults read their coordinates with rdDouble.
  virtual OdGePoint2d rdPoint2d();
  virtual OdGePoint3d rdPoint3d();
  virtual OdGeVector2d rdVector2d();
  virtual OdGeVector3d rdVector3d();
  virtual OdGeScale3d rdScale3d();
  // A 32-bit length and that many bytes.
  virtual void rdBinaryChunk(OdBinaryData& data);

  virtual void wrBool(bool value) = 0;
  virtual void wrInt8(OdInt8 value) = 0;
  virtual void wrUInt8(OdUInt8 value) { wrInt8(OdInt8(value)); }
  virtual void wrInt16(OdInt16 value) = 0;
  virtual void wrUInt16(OdUInt16 value) { wrInt16(OdInt16(value)); }
  virtual void wrInt32(OdInt32 value) = 0;
  virtual void wrUInt32(OdUInt32 value) { wrInt32(OdInt32(value)); }
  virtual void wrInt64(OdInt64 value) = 0;
  virtual void wrUInt64(OdUInt64 value) { wrInt64(OdInt64(value)); }
  virtual void wrDouble(double value) = 0;
  virtual void wrString(const OdString& value) = 0;
  virtual void wrBytes(const void* buffer, OdUInt32 numBytes) = 0;
  virtual void wrAddress(const void* address) = 0;
  virtual void wrDbHandle(const OdDbHandle& handle) = 0;
  virtual void wrSoftOwnershipId(const OdDbObjectId& id) = 0;
  virtual void wrHardOwnershipId(const OdDbObjectId& id) = 0;
  virtual void wrSoftPointerId(const OdDbObjectId& id) = 0;
  virtual void wrHardPointerId(const OdDbObjectId& id) = 0;
  virtual void wrPoint2d(const OdGePoint2d& value);
  virtual void wrPoint3d(const OdGePoint3d& value);
  virtual void wrVector2d(const OdGeVector2d& value);
  virtual void wrVector3d(const OdGeVector3d& value);
  virtual void wrScale3d(const OdGeScale3d& value);
  virtual void wrBinaryChunk(const OdBinaryData& data);
};
typedef OdSmartPtr<OdDbDwgFiler> OdDbDwgFilerPtr;

// A DWG filer that only collects references: every write is ignored, reads
// raise eNotApplicable. A reference collector overrides the four id writers.
class KIT_EXPORT OdIdFiler : public OdDbDwgFiler
{
  ODRX_DECLARE_MEMBERS(OdIdFiler);

public:
  OdDb::FilerType filerType() const override { return OdDb::kIdFiler; }
  OdDbDatabase* database() const override { return nullptr; }
  OdUInt64 tell() const override { return 0; }
  void seek(OdInt64, OdDb::FilerSeekType) override {}

  bool rdBool() override;
  OdInt8 rdInt8() override;
  OdInt16 rdInt16() override;
  OdInt32 rdInt32() override;
  OdInt64 rdInt64() override;
  double rdDouble() override;
  OdString rdString() override;
  void rdBytes(void* buffer, OdUInt32 numBytes) override;
  void* rdAddress() override;
  OdDbHandle rdDbHandle() override;
  OdDbObjectId rdSoftOwnershipId() override;
  OdDbObjectId rdHardOwnershipId() override;
  OdDbObjectId rdSoftPointerId() override;
  OdDbObjectId rdHardPointerId() override;

  void wrBool(bool) override {}
  void wrInt8(OdInt8) override {}
  void wrInt16(OdInt16) override {}
  void wrInt32(OdInt32) override {}
  void wrInt64(OdInt64) override {}
  void wrDouble(double) override {}
  void wrString(const OdString&) override {}
  void wrBytes(const void*, OdUInt32) override {}
  void wrAddress(const void*) override {}
  void wrDbHandle(const OdDbHandle&) override {}
  void wrSoftOwnershipId(const OdDbObjectId&) override {}
  void wrHardOwnershipId(const OdDbObjectId&) override {}
  void wrSoftPointerId(const OdDbObjectId&) override {}
  void wrHardPointerId(const OdDbObjectId&) override {}
};

// A DXF filer: a sequence of items, each a group code and a value.
//
// Reading: nextItem() moves to the next item and returns its code; the rd*
// functions then read its value (converting between the integer kinds, from
// integers to reals, between 2-D and 3-D points, and between handles, ids and
// handle text). pushBackItem() makes the next nextItem() return the same item
// again. The at* tests look at the next item without consuming it, except
// that atSubclassData and atEmbeddedObjectStart consume the marker they find.
// atEOF() is true at the end of the items and before an item of code 0
// (next object), 100 (next subclass) or 1001 (extended data), so that a
// class reads its fields with `while (!atEOF()) switch (nextItem()) ...`.
//
// Writing: the wr* functions append one item each with the given code.
class KIT_EXPORT OdDbDxfFiler : public OdDbFiler
{
  ODRX_DECLARE_MEMBERS(OdDbDxfFiler);

public:
  enum { kDfltPrec = -1 };

  virtual void seek(OdInt64 offset, OdDb::FilerSeekType seekType) = 0;
  virtual OdUInt64 tell() const = 0;
  // Significant digits of reals in text files; kDfltPrec where the filer decides.
  virtual int precision() const;
  virtual void setPrecision(int precision);
  // Whether objects write values that are still at their defaults too.
  virtual bool includesDefaultValues() const;

  virtual bool atEOF() = 0;
  virtual bool atEndOfObject() = 0;
  virtual bool atExtendedData() = 0;
  virtual bool atSubclassData(const OdString& subClassName) = 0;
  virtual bool atEmbeddedObjectStart();
  virtual int nextItem() = 0;
  virtual void pushBackItem() = 0;
  // The code of the item that nextItem() gives next, without consuming it
  // (-9999 at the end).
  virtual int currentGroupCode() = 0;

  virtual OdString rdString() = 0;
  virtual bool rdBool() = 0;
  virtual OdInt8 rdInt8() = 0;
  virtual OdInt16 rdInt16() = 0;
  virtual OdInt32 rdInt32() = 0;
  virtual OdInt64 rdInt64() = 0;
  virtual OdUInt8 rdUInt8() { return OdUInt8(rdInt8()); }
  virtual OdUInt16 rdUInt16() { return OdUInt16(rdInt16()); }
  virtual OdUInt32 rdUInt32() { return OdUInt32(rdInt32()); }
  virtual OdUInt64 rdUInt64() { return OdUInt64(rdInt64()); }
  virtual OdDbHandle rdHandle() = 0;
  virtual OdDbObjectId rdObjectId() = 0;
  virtual double rdAngle() { return rdDouble(); }
  virtual double rdDouble() = 0;
  virtual void rdPoint2d(OdGePoint2d& value) = 0;
  virtual void rdPoint3d(OdGePoint3d& value) = 0;
  virtual void rdVector2d(OdGeVector2d& value);
  virtual void rdVector3d(OdGeVector3d& value);
  virtual void rdScale3d(OdGeScale3d& value);
  virtual void rdBinaryChunk(OdBinaryData& data) = 0;
  // Writes the current item (code and value) into another filer.
  virtual void copyItem(OdDbDxfFiler* pTarget);
  // The next item as a result buffer (group code as its type), or null at the end.
  virtual OdResBufPtr nextRb();
  // Writes a buffer as an item of its type code.
  virtual void writeRb(const OdResBuf* pRb);

  virtual void wrName(int groupCode, const OdString& value) = 0;
  virtual void wrString(int groupCode, const OdString& value) = 0;
  virtual void wrBool(int groupCode, bool value) = 0;
  virtual void wrInt8(int groupCode, OdInt8 value) = 0;
  virtual void wrUInt8(int groupCode, OdUInt8 value) { wrInt8(groupCode, OdInt8(value)); }
  virtual void wrInt16(int groupCode, OdInt16 value) = 0;
  virtual void wrUInt16(int groupCode, OdUInt16 value) { wrInt16(groupCode, OdInt16(value)); }
  virtual void wrInt32(int groupCode, OdInt32 value) = 0;
  virtual void wrUInt32(int groupCode, OdUInt32 value) { wrInt32(groupCode, OdInt32(value)); }
  virtual void wrInt64(int groupCode, OdInt64 value) = 0;
  virtual void wrUInt64(int groupCode, OdUInt64 value) { wrInt64(groupCode, OdInt64(value)); }
  virtual void wrHandle(int groupCode, const OdDbHandle& value) = 0;
  virtual void wrObjectId(int groupCode, const OdDbObjectId& value) = 0;
  virtual void wrAngle(int groupCode, double value, int precision = kDfltPrec) { wrDouble(groupCode, value, precision); }
  virtual void wrDouble(int groupCode, double value, int precision = kDfltPrec) = 0;
  virtual void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) = 0;
  virtual void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) = 0;
  virtual void wrVector2d(int groupCode, const OdGeVector2d& value, int precision = kDfltPrec);
  virtual void wrVector3d(int groupCode, const OdGeVector3d& value, int precision = kDfltPrec);
  virtual void wrScale3d(int groupCode, const OdGeScale3d& value, int precision = kDfltPrec);
  virtual void wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes) = 0;
  void wrBinaryChunk(int groupCode, const OdBinaryData& data) { wrBinaryChunk(groupCode, data.asArrayPtr(), data.size()); }
  // Group 100 with the class's subclass name.
  virtual void wrSubclassMarker(const OdString& subClassName);
  // Group 101 "Embedded Object".
  virtual void wrEmbeddedObjectStart();
  // Called before the first application of extended data; writes nothing by default.
  virtual void writeXDataStart();

  // Write only when the value differs from the default or defaults are included.
  void wrStringOpt(int groupCode, const OdString& value);
  void wrBoolOpt(int groupCode, bool value, bool defaultValue);
  void wrInt16Opt(int groupCode, OdInt16 value, OdInt16 defaultValue);
  void wrInt32Opt(int groupCode, OdInt32 value, OdInt32 defaultValue);
  void wrDoubleOpt(int groupCode, double value, double defaultValue, int precision = kDfltPrec);
  void wrAngleOpt(int groupCode, double value, double defaultValue = 0.0, int precision = kDfltPrec);
  void wrPoint3dOpt(int groupCode, const OdGePoint3d& value, const OdGePoint3d& defaultValue, int precision = kDfltPrec);
  void wrVector3dOpt(int groupCode, const OdGeVector3d& value, const OdGeVector3d& defaultValue, int precision = kDfltPrec);
};
typedef OdSmartPtr<OdDbDxfFiler> OdDbDxfFilerPtr;
