/*
 * Stores one typed value per buffer and chains buffers through an owning pointer to the next. The
 * type code decides the kind of value, and the variant has to hold the alternative of that kind,
 * so a caller sets the type first and the value after it. The typed getters and setters check the
 * kind before they touch the variant and raise eInvalidResBuf on a mismatch. Linking refuses a
 * chain that would lead back to itself.
 */
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <cwchar>
#include <cwctype>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdResBuf, OdRxObject, OdRxObjectImpl<OdResBuf>, L"", L"")

OdResBuf::~OdResBuf()
{
  // Unlink the chain one buffer at a time so that a long chain does not
  // release itself recursively.
  OdResBufPtr p = std::move(m_pNext);
  // A count of one means that p alone holds this buffer. The walk stops at the first buffer held
  // elsewhere too, whose holder keeps the rest of the chain.
  while (!p.isNull() && p->numRefs() == 1)
  {
    // The link is taken out before p lets go, so the buffer released here finds nothing to walk in
    // its own destructor.
    OdResBufPtr following = std::move(p->m_pNext);
    p = std::move(following);
  }
}

OdResBufPtr OdResBuf::createObject()
{
  return OdResBufPtr(static_cast<OdResBuf*>(new OdRxObjectImpl<OdResBuf>()), kOdRxObjAttach);
}

OdResBufPtr OdResBuf::newRb(int type)
{
  OdResBufPtr rb = createObject();
  rb->setRestype(type);
  return rb;
}

// A new buffer of a kind that takes the value is filled in one step; any
// other goes through setRestype and the setter, which raise the error.
OdResBufPtr OdResBuf::newRb(int type, const OdString& value)
{
  OdResBufPtr rb = createObject();
  if (kindOf(type) == kText)
  {
    rb->m_type = type;
    rb->m_value = value;
    return rb;
  }
  rb->setRestype(type);
  rb->setString(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, const OdChar* value) { return newRb(type, OdString(value)); }

OdResBufPtr OdResBuf::newRb(int type, double value)
{
  OdResBufPtr rb = createObject();
  if (kindOf(type) == kReal)
  {
    rb->m_type = type;
    rb->m_value = value;
    return rb;
  }
  rb->setRestype(type);
  rb->setDouble(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, OdInt32 value)
{
  OdResBufPtr rb = createObject();
  if (kindOf(type) == kInteger)
  {
    rb->m_type = type;
    // The type goes in first because narrowed() reads it: 70000 under a 16-bit code is stored as
    // 4464.
    rb->m_value = rb->narrowed(value);
    return rb;
  }
  rb->setRestype(type);
  rb->setInt32(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, const OdGePoint2d& value)
{
  OdResBufPtr rb = newRb(type);
  rb->setPoint2d(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, const OdGePoint3d& value)
{
  OdResBufPtr rb = newRb(type);
  rb->setPoint3d(value);
  return rb;
}

OdResBuf::Kind OdResBuf::kindOf(int type)
{
  // These two codes are settled before the group code ranges are asked, so their kind does not
  // depend on those ranges.
  if (type == kRtPickSet)
    return kObject;
  if (type == kRtColor)
    return kColor;
  switch (OdDxfCode::_getType(type))
  {
    case OdDxfCode::Name:
    case OdDxfCode::String:
    case OdDxfCode::LayerName:
    case OdDxfCode::Handle: return kText;
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64: return kInteger;
    case OdDxfCode::Double:
    case OdDxfCode::Angle: return kReal;
    case OdDxfCode::Point: return kPoint;
    case OdDxfCode::BinaryChunk: return kBinary;
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId: return kId;
    default: return kNoValue;
  }
}

// The alternative returned must agree with kindOf(), because the getters check only the kind and
// then read the variant with std::get.
OdResBuf::Value OdResBuf::emptyValue(Kind kind)
{
  switch (kind)
  {
    case kText: return OdString();
    case kInteger: return OdInt64(0);
    case kReal: return 0.0;
    case kPoint: return OdGePoint3d();
    case kBinary: return OdBinaryData();
    case kId: return static_cast<OdDbStub*>(nullptr);
    case kObject: return OdRxObjectPtr();
    case kColor: return OdCmColor();
    default: return std::monostate();
  }
}

void OdResBuf::expect(Kind k) const
{
  if (kind() != k)
    throw OdError(eInvalidResBuf);
}

// Keeps the low bits that fit the width of the code and reads them as signed: 40000 becomes -25536
// under a 16-bit code. Under a Bool code anything but zero becomes 1.
OdInt64 OdResBuf::narrowed(OdInt64 value) const
{
  switch (OdDxfCode::_getType(m_type))
  {
    case OdDxfCode::Bool: return value != 0 ? 1 : 0;
    case OdDxfCode::Integer8: return OdInt8(OdUInt8(value & 0xFF));
    case OdDxfCode::Integer16: return OdInt16(OdUInt16(value & 0xFFFF));
    case OdDxfCode::Integer32: return OdInt32(OdUInt32(value & 0xFFFFFFFF));
    default: return value;
  }
}

void OdResBuf::setRestype(int type)
{
  Kind before = kind();
  m_type = type;
  Kind after = kind();
  // A new kind discards the old value for an empty one. Within a kind the value stays but is
  // refitted: 200 held under a 16-bit code turns into -56 under an 8-bit one, and a point loses
  // its z when the type becomes kRtPoint2d.
  if (after != before || m_value.index() == 0)
    m_value = emptyValue(after);
  else if (after == kInteger)
    m_value = narrowed(std::get<OdInt64>(m_value));
  else if (after == kPoint && m_type == kRtPoint2d)
    std::get<OdGePoint3d>(m_value).z = 0.0;
}

OdResBufPtr OdResBuf::setNext(OdResBuf* pNext)
{
  // The new chain is searched before anything changes, since a ring of owning pointers would never
  // free itself. A null pNext passes and cuts the chain.
  for (const OdResBuf* p = pNext; p; p = p->m_pNext.get())
    if (p == this)
      throw OdError(eSelfReference);
  OdResBufPtr previous = std::move(m_pNext);
  m_pNext = pNext;
  return previous;
}

OdResBufPtr OdResBuf::last() const
{
  const OdResBuf* p = this;
  while (!p->m_pNext.isNull())
    p = p->m_pNext.get();
  return OdResBufPtr(p);
}

OdResBufPtr OdResBuf::insert(OdResBuf* pRb)
{
  if (!pRb)
    throw OdError(eNullObjectPointer);
  OdResBufPtr inserted(pRb);
  OdResBufPtr tail = inserted->last();
  // The inserted chain must neither lead back here nor share buffers with
  // the chain behind this one (two chains that meet share their last buffer).
  for (const OdResBuf* p = pRb; p; p = p->m_pNext.get())
    if (p == this)
      throw OdError(eSelfReference);
  if (!m_pNext.isNull() && m_pNext->last().get() == tail.get())
    throw OdError(eSelfReference);
  // With A, B here and X, Y inserted, the chain becomes A, X, Y, B and X is returned. All checks
  // come before this line, so a refused insertion leaves both chains as they were.
  OdResBufPtr rest = std::move(m_pNext);
  tail->m_pNext = rest;
  m_pNext = inserted;
  return inserted;
}

const OdString& OdResBuf::getString() const
{
  expect(kText);
  return std::get<OdString>(m_value);
}

void OdResBuf::setString(const OdString& value)
{
  expect(kText);
  m_value = value;
}

double OdResBuf::getDouble() const
{
  expect(kReal);
  return std::get<double>(m_value);
}

void OdResBuf::setDouble(double value)
{
  expect(kReal);
  m_value = value;
}

// This tests the whole stored value, so 256 under a 32-bit code is true although getInt8 returns 0
// for it.
bool OdResBuf::getBool() const { return getInt64() != 0; }
void OdResBuf::setBool(bool value) { setInt64(value ? 1 : 0); }
OdInt8 OdResBuf::getInt8() const { return OdInt8(OdUInt8(getInt64() & 0xFF)); }
void OdResBuf::setInt8(OdInt8 value) { setInt64(value); }
OdInt16 OdResBuf::getInt16() const { return OdInt16(OdUInt16(getInt64() & 0xFFFF)); }
void OdResBuf::setInt16(OdInt16 value) { setInt64(value); }
OdInt32 OdResBuf::getInt32() const { return OdInt32(OdUInt32(getInt64() & 0xFFFFFFFF)); }
void OdResBuf::setInt32(OdInt32 value) { setInt64(value); }

OdInt64 OdResBuf::getInt64() const
{
  expect(kInteger);
  return std::get<OdInt64>(m_value);
}

void OdResBuf::setInt64(OdInt64 value)
{
  expect(kInteger);
  m_value = narrowed(value);
}

OdGePoint2d OdResBuf::getPoint2d() const
{
  const OdGePoint3d& p = getPoint3d();
  return OdGePoint2d(p.x, p.y);
}

void OdResBuf::setPoint2d(const OdGePoint2d& value) { setPoint3d(OdGePoint3d(value.x, value.y, 0.0)); }

const OdGePoint3d& OdResBuf::getPoint3d() const
{
  expect(kPoint);
  return std::get<OdGePoint3d>(m_value);
}

void OdResBuf::setPoint3d(const OdGePoint3d& value)
{
  expect(kPoint);
  // A kRtPoint2d buffer keeps z at zero, which matters because operator== compares z as well.
  m_value = OdGePoint3d(value.x, value.y, m_type == kRtPoint2d ? 0.0 : value.z);
}

const OdBinaryData& OdResBuf::getBinaryChunk() const
{
  expect(kBinary);
  return std::get<OdBinaryData>(m_value);
}

void OdResBuf::setBinaryChunk(const OdBinaryData& value)
{
  expect(kBinary);
  m_value = value;
}

OdUInt64 OdResBuf::getHandle() const
{
  const OdString& text = getString();
  // Sixteen hexadecimal digits fill 64 bits, so the shift below loses none.
  if (text.isEmpty() || text.getLength() > 16)
    throw OdError(eInvalidResBuf);
  OdUInt64 value = 0;
  for (int i = 0; i < text.getLength(); ++i)
  {
    OdChar c = text.getAt(i);
    if (!std::iswxdigit(wint_t(c)))
      throw OdError(eInvalidResBuf);
    // The character has passed the digit test, so one above '9' is a letter in either case. "1F"
    // gives 1, then 1 * 16 + 15 = 31.
    int digit = (c <= L'9') ? c - L'0' : (std::towupper(wint_t(c)) - L'A' + 10);
    value = (value << 4) | OdUInt64(digit);
  }
  return value;
}

void OdResBuf::setHandle(OdUInt64 handle)
{
  OdString text;
  text.format(L"%llX", static_cast<unsigned long long>(handle));
  setString(text);
}

OdDbStub* OdResBuf::getObjectId(OdDbDatabase*) const
{
  expect(kId);
  return std::get<OdDbStub*>(m_value);
}

void OdResBuf::setObjectId(OdDbStub* id)
{
  expect(kId);
  m_value = id;
}

OdRxObjectPtr OdResBuf::getPickSet() const
{
  expect(kObject);
  return std::get<OdRxObjectPtr>(m_value);
}

void OdResBuf::setPickSet(OdRxObject* pSelectionSet)
{
  expect(kObject);
  m_value = OdRxObjectPtr(pSelectionSet);
}

const OdCmColor& OdResBuf::getColor() const
{
  expect(kColor);
  return std::get<OdCmColor>(m_value);
}

void OdResBuf::setColor(const OdCmColor& value)
{
  expect(kColor);
  m_value = value;
}

void OdResBuf::copyFrom(const OdRxObject* pSource)
{
  if (!pSource)
    throw OdError(eNullObjectPointer);
  OdResBufPtr source = OdResBuf::cast(pSource);
  if (source.isNull())
    throw OdError_NotThatKindOfClass(pSource->isA(), desc());
  if (source.get() == this)
    return;
  // The link is not copied, so this buffer stays in its own chain. A selection set is shared with
  // the source, since only the pointer to it is copied.
  m_type = source->m_type;
  m_value = source->m_value;
}

bool OdResBuf::isEqualTo(const OdRxObject* pOther) const
{
  OdResBufPtr other = OdResBuf::cast(pOther);
  return !other.isNull() && *this == *other;
}

// Compares this one buffer and not the chain behind it. The type codes must match, so equal texts
// under two different string codes are unequal. Doubles are compared exactly, and selection sets
// by identity.
bool OdResBuf::operator==(const OdResBuf& other) const
{
  if (m_type != other.m_type || m_value.index() != other.m_value.index())
    return false;
  switch (kind())
  {
    case kText: return std::get<OdString>(m_value) == std::get<OdString>(other.m_value);
    case kInteger: return std::get<OdInt64>(m_value) == std::get<OdInt64>(other.m_value);
    case kReal: return std::get<double>(m_value) == std::get<double>(other.m_value);
    case kPoint:
    {
      const OdGePoint3d& a = std::get<OdGePoint3d>(m_value);
      const OdGePoint3d& b = std::get<OdGePoint3d>(other.m_value);
      return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    case kBinary: return std::get<OdBinaryData>(m_value) == std::get<OdBinaryData>(other.m_value);
    case kId: return std::get<OdDbStub*>(m_value) == std::get<OdDbStub*>(other.m_value);
    case kObject: return std::get<OdRxObjectPtr>(m_value).get() == std::get<OdRxObjectPtr>(other.m_value).get();
    case kColor: return std::get<OdCmColor>(m_value) == std::get<OdCmColor>(other.m_value);
    default: return true;
  }
}
