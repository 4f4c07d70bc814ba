// The bag filer of the add-in interface: an object's fields as the elements
// of a ZPT list, one element per group code. Reading works on the caller's
// list in place; writing appends elements made by the interface object.
#pragma once

#include <kernel/KrBagFiler.h>

#include <vector>

// Presents a linked ZPT list to the kit through its filer interface. Integer reads up to 32 bits
// go through integer(), angles and doubles through real(), and each is then cast to the width
// asked for; the integer writes all end in wrShort or wrLong. m_head keeps the start of the list
// and m_current the place in it. Call init first, then the two setters, and only then hand the
// filer to an object, as oddbEntGetGroups does.
class CKrBagFilerImpl : public CKrBagFiler
{
  ODRX_DECLARE_MEMBERS(CKrBagFilerImpl);

public:
  CKrBagFilerImpl() = default;

  // A null list starts a new list for writing; a list given here is the one the rd methods walk.
  void init(OdDbDatabase* database, int dwgVersion, zpt_resbufW* list) override;
  void setIncludesDefaultValues(bool include) override { m_defaults = include; }
  // The codes are copied, so the caller's array may go away after the call; it must hold at least
  // count elements.
  void setWrittenCodes(const short* codes, int count) override { m_written.assign(codes, codes + count); }
  zpt_resbufW* getResBuf() override { return m_head; }
  zpt_resbufW* getCurrentResBuf() const { return m_current; }

  OdDb::FilerType filerType() const override { return OdDb::kBagFiler; }
  OdDbDatabase* database() const override { return m_database; }
  OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* = nullptr) const override
  {
    // The maintenance release argument is unnamed and left alone, so a caller that passes a
    // pointer finds its variable unchanged.
    return static_cast<OdDb::DwgVersion>(m_version);
  }
  int version() const { return m_version; }
  void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  // The position is not reported, so a value from here can't be used to come back to an element
  // with seek.
  OdUInt64 tell() const override { return 0; }
  int precision() const override { return -1; }
  bool includesDefaultValues() const override { return m_defaults; }
  void writeXDataStart() override;

  bool atEOF() override;
  bool atEndOfObject() override;
  bool atExtendedData() override;
  bool atSubclassData(const OdString& subClassName) override;
  int nextItem() override;
  void pushBackItem() override;
  int currentGroupCode() override;

  OdString rdString() override;
  // Any non-zero number reads as true, 2 or -1 as well as 1.
  bool rdBool() override { return integer() != 0; }
  // The narrow reads keep the low bits only: an element holding 300 comes out as 44 here, and one
  // holding 200 as -56.
  OdInt8 rdInt8() override { return OdInt8(integer()); }
  OdUInt8 rdUInt8() override { return OdUInt8(integer()); }
  OdInt16 rdInt16() override { return OdInt16(integer()); }
  OdUInt16 rdUInt16() override { return OdUInt16(integer()); }
  OdInt32 rdInt32() override { return OdInt32(integer()); }
  OdUInt32 rdUInt32() override { return OdUInt32(integer()); }
  OdInt64 rdInt64() override { return 0; }
  OdUInt64 rdUInt64() override { return 0; }
  OdDbHandle rdHandle() override;
  OdDbObjectId rdObjectId() override;
  double rdAngle() override { return real(); }
  double rdDouble() override { return real(); }
  void rdPoint2d(OdGePoint2d& value) override;
  void rdPoint3d(OdGePoint3d& value) override;
  void rdVector2d(OdGeVector2d& value) override;
  void rdVector3d(OdGeVector3d& value) override;
  void rdScale3d(OdGeScale3d& value) override;
  void rdBinaryChunk(OdBinaryData& data) override;

  void wrName(int groupCode, const OdString& value) override { wrString(groupCode, value); }
  void wrString(int groupCode, const OdString& value) override;
  void wrBool(int groupCode, bool value) override { wrShort(groupCode, value ? 1 : 0); }
  void wrInt8(int groupCode, OdInt8 value) override { wrShort(groupCode, value); }
  void wrUInt8(int groupCode, OdUInt8 value) override { wrShort(groupCode, value); }
  void wrInt16(int groupCode, OdInt16 value) override { wrShort(groupCode, value); }
  // The cast folds the upper half into negative numbers: 40000 goes to wrShort as -25536. The cast
  // in rdUInt16 turns -25536 into 40000 again.
  void wrUInt16(int groupCode, OdUInt16 value) override { wrShort(groupCode, short(value)); }
  void wrInt32(int groupCode, OdInt32 value) override { wrLong(groupCode, OdInt64(value)); }
  // Widened without a sign: 4294967295 reaches wrLong as that number and not as -1.
  void wrUInt32(int groupCode, OdUInt32 value) override { wrLong(groupCode, OdInt64(value)); }
  // Only the low 32 bits are passed on, with their sign: 4294967295 reaches wrLong as -1.
  void wrInt64(int groupCode, OdInt64 value) override { wrLong(groupCode, OdInt64(OdInt32(value))); }
  // Only the low 32 bits are passed on, without a sign: 4294967301 reaches wrLong as 5.
  void wrUInt64(int groupCode, OdUInt64 value) override { wrLong(groupCode, OdInt64(OdUInt32(value))); }
  void wrHandle(int groupCode, const OdDbHandle& value) override;
  void wrObjectId(int groupCode, const OdDbObjectId& value) override;
  // The caller's precision is ignored and -1 passed instead; the angle itself goes on unconverted.
  void wrAngle(int groupCode, double value, int = kDfltPrec) override { wrDouble(groupCode, value, -1); }
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) override;
  void wrVector2d(int groupCode, const OdGeVector2d& value, int precision = kDfltPrec) override;
  void wrVector3d(int groupCode, const OdGeVector3d& value, int precision = kDfltPrec) override;
  void wrScale3d(int groupCode, const OdGeScale3d& value, int precision = kDfltPrec) override;
  void wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes) override;

private:
  // Looks at the next element without consuming it.
  void peek();
  // The current element's value as an integer or a real, whatever kind it holds.
  OdInt64 integer() const;
  double real() const;
  // Whether elements of the code are written (setWrittenCodes).
  bool written(int groupCode) const;
  // A new element behind the current one, made current; null without memory
  // or for a code that is not written.
  zpt_resbufW* append(int groupCode);
  // Takes an int so that both signed and unsigned bytes arrive unchanged, 200 as well as -56.
  void wrShort(int groupCode, int value);
  void wrLong(int groupCode, OdInt64 value);
  void wrPoint(int groupCode, double x, double y, double z);

  std::vector<short> m_written;
  zpt_resbufW* m_head = nullptr;
  zpt_resbufW* m_current = nullptr;
  OdDbDatabase* m_database = nullptr;
  CKrAPI* m_api = nullptr;
  // The version that reading an object into a list asks for too; oddbEntModEx uses 16 for lists
  // filed without subclass markers.
  int m_version = 31;
  bool m_defaults = false;
  bool m_pending = false;
  short m_code = -9999;
};
