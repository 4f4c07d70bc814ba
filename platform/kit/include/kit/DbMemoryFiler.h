// Filers over memory: the database keeps undo data and copies objects with
// them. Values are kept exactly as written: reals bit for bit, ids as ids,
// addresses as addresses, so they are valid only in the writing process.
#pragma once

#include <kit/DbFiler.h>

#include <string>

// A DWG filer over a growable byte buffer. Writes go at the position (the
// end, unless seek moved it); reads past the end raise eEndOfFile.
class KIT_EXPORT OdDbDwgMemoryFiler : public OdDbDwgFiler
{
  ODRX_DECLARE_MEMBERS(OdDbDwgMemoryFiler);

public:
  static OdSmartPtr<OdDbDwgMemoryFiler> createObject(OdDbDatabase* pDb = nullptr,
                                                    OdDb::FilerType type = OdDb::kCopyFiler);

  void setFilerType(OdDb::FilerType type) { m_type = type; }
  void setDatabase(OdDbDatabase* pDb) { m_pDb = pDb; }
  void setDwgVersion(OdDb::DwgVersion version) { m_version = version; }
  const std::string& data() const { return m_data; }
  // Replaces the content and moves to its start.
  void setData(const std::string& data) { m_data = data; m_pos = 0; }
  void clear() { m_data.clear(); m_pos = 0; }
  OdUInt64 length() const { return m_data.size(); }

  OdDb::FilerType filerType() const override { return m_type; }
  OdDbDatabase* database() const override { return m_pDb; }
  OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer = nullptr) const override;
  OdUInt64 tell() const override { return m_pos; }
  // Positions outside the content raise eInvalidInput.
  void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;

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

  void wrBool(bool value) override;
  void wrInt8(OdInt8 value) override;
  void wrInt16(OdInt16 value) override;
  void wrInt32(OdInt32 value) override;
  void wrInt64(OdInt64 value) override;
  void wrDouble(double value) override;
  void wrString(const OdString& value) override;
  void wrBytes(const void* buffer, OdUInt32 numBytes) override;
  void wrAddress(const void* address) override;
  void wrDbHandle(const OdDbHandle& handle) override;
  void wrSoftOwnershipId(const OdDbObjectId& id) override;
  void wrHardOwnershipId(const OdDbObjectId& id) override;
  void wrSoftPointerId(const OdDbObjectId& id) override;
  void wrHardPointerId(const OdDbObjectId& id) override;

protected:
  OdDbDwgMemoryFiler() = default;
  // The buffer that reads and writes work on; derived filers may redirect it.
  virtual std::string& buffer() { return m_data; }
  const std::string& constBuffer() const { return const_cast<OdDbDwgMemoryFiler*>(this)->buffer(); }
  void put(const void* bytes, size_t n);
  void get(void* bytes, size_t n);
  OdDbObjectId rdId();
  void wrId(const OdDbObjectId& id);

  std::string m_data;
  size_t m_pos = 0;
  OdDb::FilerType m_type = OdDb::kCopyFiler;
  OdDbDatabase* m_pDb = nullptr;
  OdDb::DwgVersion m_version = OdDb::kDHL_CURRENT;
};
typedef OdSmartPtr<OdDbDwgMemoryFiler> OdDbDwgMemoryFilerPtr;

// A DXF filer over a list of typed items in memory. Each item keeps the kind
// of value it was written with; writes append at the end, reads walk the
// items from the start (seek with kSeekFromStart and offset 0 rewinds).
class KIT_EXPORT OdDbDxfMemoryFiler : public OdDbDxfFiler
{
  ODRX_DECLARE_MEMBERS(OdDbDxfMemoryFiler);

public:
  static OdSmartPtr<OdDbDxfMemoryFiler> createObject(OdDbDatabase* pDb = nullptr,
                                                    OdDb::FilerType type = OdDb::kCopyFiler);

  void setFilerType(OdDb::FilerType type) { m_type = type; }
  void setDatabase(OdDbDatabase* pDb) { m_pDb = pDb; }
  void setDwgVersion(OdDb::DwgVersion version) { m_version = version; }
  void setIncludesDefaultValues(bool include) { m_defaults = include; }
  // The items as bytes, to keep and to give back to setData (which rewinds).
  const std::string& data() const { return m_data; }
  void setData(const std::string& data);
  void clear() { setData(std::string()); }
  void rewind();
  OdUInt32 numItems() const;

  OdDb::FilerType filerType() const override { return m_type; }
  OdDbDatabase* database() const override { return m_pDb; }
  OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer = nullptr) const override;
  // Offsets are byte positions of items as tell() gives them.
  void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  OdUInt64 tell() const override;
  bool includesDefaultValues() const override { return m_defaults; }

  bool atEOF() override;
  bool atEndOfObject() override;
  bool atExtendedData() override;
  bool atSubclassData(const OdString& subClassName) override;
  bool atEmbeddedObjectStart() override;
  // At the end raises eEndOfFile.
  int nextItem() override;
  void pushBackItem() override;
  int currentGroupCode() override;

  OdString rdString() override;
  bool rdBool() override;
  OdInt8 rdInt8() override;
  OdInt16 rdInt16() override;
  OdInt32 rdInt32() override;
  OdInt64 rdInt64() override;
  OdDbHandle rdHandle() override;
  OdDbObjectId rdObjectId() override;
  double rdDouble() override;
  void rdPoint2d(OdGePoint2d& value) override;
  void rdPoint3d(OdGePoint3d& value) override;
  void rdBinaryChunk(OdBinaryData& data) override;
  void copyItem(OdDbDxfFiler* pTarget) override;

  void wrName(int groupCode, const OdString& value) override;
  void wrString(int groupCode, const OdString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, OdInt8 value) override;
  void wrInt16(int groupCode, OdInt16 value) override;
  void wrInt32(int groupCode, OdInt32 value) override;
  void wrInt64(int groupCode, OdInt64 value) override;
  void wrHandle(int groupCode, const OdDbHandle& value) override;
  void wrObjectId(int groupCode, const OdDbObjectId& value) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) override;
  void wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes) override;
  using OdDbDxfFiler::wrBinaryChunk;

  // The kind of value an item keeps.
  enum ItemKind : OdUInt8
  {
    kText = 1, kBool, kInt8, kInt16, kInt32, kInt64, kReal, kPoint2d, kPoint3d, kBinary, kHandle, kId
  };
  // The kind of the current item (the one nextItem() returned).
  ItemKind currentKind() const;

protected:
  OdDbDxfMemoryFiler() = default;

private:
  void startItem(ItemKind kind, int groupCode);
  void put(const void* bytes, size_t n);
  bool peek(OdInt16& code, ItemKind& kind);
  const char* value(ItemKind expected) const;
  OdInt64 integerValue() const;
  [[noreturn]] void wrongKind() const;

  std::string m_data;
  size_t m_next = 0;          // start of the item nextItem() reads next
  size_t m_current = size_t(-1); // start of the current item
  size_t m_previous = size_t(-1);
  OdDb::FilerType m_type = OdDb::kCopyFiler;
  OdDbDatabase* m_pDb = nullptr;
  OdDb::DwgVersion m_version = OdDb::kDHL_CURRENT;
  bool m_defaults = false;
};
typedef OdSmartPtr<OdDbDxfMemoryFiler> OdDbDxfMemoryFilerPtr;
