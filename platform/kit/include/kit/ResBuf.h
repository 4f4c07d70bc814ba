// Result buffers: typed values in singly linked, reference-counted chains.
#pragma once

#include <kit/CmColor.h>
#include <kit/DxfCode.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>
#include <kit/RxObject.h>

#include <variant>

// The identity of a database object. A buffer keeps it as an opaque,
// pointer-sized value and owns nothing through it; the database's object id
// type converts to and from it.
class OdDbStub;
class OdDbDatabase;

class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// A buffer holds one value whose kind follows from its type code: a DXF
// group code (OdDxfCode::_getType) or one of the codes below. Text, name,
// layer-name and handle codes hold text; the integer kinds (bool, 8 to 64
// bits) hold an integer cut to the code's width; real and angle codes a
// double; point codes a 3-D point (5002 keeps z at 0); binary codes bytes;
// object-id codes an OdDbStub*; 5007 a selection set object; 5011 a colour.
// Codes of no value kind (5000, 5019, -3 ...) hold nothing.
//
// Getters and setters of a kind the code does not hold raise eInvalidResBuf;
// the integer accessors all work on every integer code and the 2-D and 3-D
// point accessors on every point code. setRestype keeps the value while the
// kind stays and resets it to the kind's empty value otherwise.
class KIT_EXPORT OdResBuf : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdResBuf);

public:
  enum ValueType
  {
    kRtRawText = 1000,  // text the command parser still has to cut into tokens
    kRtNone = 5000,     // no value; also ends a command chain
    kRtDouble = 5001,
    kRtPoint2d = 5002,
    kRtInt16 = 5003,
    kRtAngle = 5004,
    kRtString = 5005,
    kRtEntName = 5006,  // an object id
    kRtPickSet = 5007,  // a selection set
    kRtOrient = 5008,
    kRtPoint3d = 5009,
    kRtInt32 = 5010,
    kRtColor = 5011,
    kRtVoid = 5014,
    kRtListBeg = 5016,
    kRtListEnd = 5017,
    kRtDote = 5018,
    kRtNil = 5019,
    kRtDxf0 = 5020,
    kRtT = 5021,
    kRtBinary = 5022
  };

  // Result codes of prompts, commands and by-name calls.
  enum Result
  {
    kRtNorm = 5100,      // normal
    kRtNoResult = 5000,  // none
    kRtError = -5001,
    kRtCancel = -5002,
    kRtRejected = -5003,
    kRtKeyword = -5005
  };

  ~OdResBuf() override;

  // A new buffer of type 5000 (no value).
  static OdResBufPtr createObject();
  static OdResBufPtr newRb(int type = kRtNone);
  static OdResBufPtr newRb(int type, const OdString& value);
  static OdResBufPtr newRb(int type, const OdChar* value);
  static OdResBufPtr newRb(int type, double value);
  static OdResBufPtr newRb(int type, OdInt32 value);
  static OdResBufPtr newRb(int type, const OdGePoint2d& value);
  static OdResBufPtr newRb(int type, const OdGePoint3d& value);

  int restype() const { return m_type; }
  void setRestype(int type);

  // Chains. setNext returns the buffer that followed before (and releases
  // this buffer's reference to it); a chain that would come back to this
  // buffer raises eSelfReference and changes nothing.
  OdResBufPtr next() const { return m_pNext; }
  OdResBufPtr setNext(OdResBuf* pNext);
  // The last buffer of the chain that starts here (this buffer when it has no next).
  OdResBufPtr last() const;
  // Puts the chain that starts at pRb between this buffer and its next;
  // returns pRb. A chain that already shares buffers with this one raises
  // eSelfReference and changes nothing.
  OdResBufPtr insert(OdResBuf* pRb);

  const OdString& getString() const;
  void setString(const OdString& value);
  double getDouble() const;
  void setDouble(double value);
  bool getBool() const;
  void setBool(bool value);
  OdInt8 getInt8() const;
  void setInt8(OdInt8 value);
  OdInt16 getInt16() const;
  void setInt16(OdInt16 value);
  OdInt32 getInt32() const;
  void setInt32(OdInt32 value);
  OdInt64 getInt64() const;
  void setInt64(OdInt64 value);
  OdGePoint2d getPoint2d() const;
  void setPoint2d(const OdGePoint2d& value);
  const OdGePoint3d& getPoint3d() const;
  void setPoint3d(const OdGePoint3d& value);
  const OdBinaryData& getBinaryChunk() const;
  void setBinaryChunk(const OdBinaryData& value);
  // A handle is kept as its hexadecimal text (upper case, no leading zeros).
  OdUInt64 getHandle() const;
  void setHandle(OdUInt64 handle);
  // The object id of an object-id code. The database is accepted for the
  // callers that resolve ids against one; the id itself does not need it.
  OdDbStub* getObjectId(OdDbDatabase* pDb = nullptr) const;
  void setObjectId(OdDbStub* id);
  OdRxObjectPtr getPickSet() const;
  void setPickSet(OdRxObject* pSelectionSet);
  const OdCmColor& getColor() const;
  void setColor(const OdCmColor& value);

  // Type and value of the source (its chain is not copied); a source that is
  // no result buffer raises OdError_NotThatKindOfClass.
  void copyFrom(const OdRxObject* pSource) override;
  // Same type and same value; the chains behind the two do not count.
  bool isEqualTo(const OdRxObject* pOther) const override;
  bool operator==(const OdResBuf& other) const;
  bool operator!=(const OdResBuf& other) const { return !(*this == other); }

protected:
  OdResBuf() = default;

private:
  enum Kind { kNoValue, kText, kInteger, kReal, kPoint, kBinary, kId, kObject, kColor };
  typedef std::variant<std::monostate, OdString, OdInt64, double, OdGePoint3d, OdBinaryData, OdDbStub*,
                       OdRxObjectPtr, OdCmColor>
      Value;

  static Kind kindOf(int type);
  static Value emptyValue(Kind kind);
  Kind kind() const { return kindOf(m_type); }
  void expect(Kind kind) const;
  OdInt64 narrowed(OdInt64 value) const;

  int m_type = kRtNone;
  Value m_value;
  OdResBufPtr m_pNext;
};
