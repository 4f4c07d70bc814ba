// The memory filers.
#include <kit/DbDatabase.h>
#include <kit/DbMemoryFiler.h>

#include <algorithm>
#include <cstring>

// Keeps filed data in memory in two forms. The binary filer copies raw values at a movable
// position without any tags, so a reader must ask for the same types in the order they were
// written. The DXF filer appends items that carry their own kind and group code, and reads in two
// steps: nextItem() makes an item current, then a typed read decodes it. Both store object ids as
// stub addresses, so the data has meaning only within the running process and while those stubs
// exist.
ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbDwgMemoryFiler, OdDbDwgFiler, OdRxObjectImpl<OdDbDwgMemoryFiler>, L"", L"")
ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbDxfMemoryFiler, OdDbDxfFiler, OdRxObjectImpl<OdDbDxfMemoryFiler>, L"", L"")

namespace
{
// Going through uintptr_t to 64 bits gives an id the same 8 bytes whatever the pointer size.
// stubOf() is the exact reverse.
OdUInt64 stubBits(const OdDbObjectId& id) { return OdUInt64(reinterpret_cast<uintptr_t>(static_cast<OdDbStub*>(id))); }
OdDbObjectId stubOf(OdUInt64 bits) { return OdDbObjectId(reinterpret_cast<OdDbStub*>(uintptr_t(bits))); }
}

// --- OdDbDwgMemoryFiler ---

OdSmartPtr<OdDbDwgMemoryFiler> OdDbDwgMemoryFiler::createObject(OdDbDatabase* pDb, OdDb::FilerType type)
{
  OdSmartPtr<OdDbDwgMemoryFiler> p = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  p->setDatabase(pDb);
  p->setFilerType(type);
  return p;
}

OdDb::DwgVersion OdDbDwgMemoryFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer) const
{
  if (pMaintReleaseVer)
    *pMaintReleaseVer = OdDb::kMReleaseCurrent;
  return m_version;
}

void OdDbDwgMemoryFiler::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  const OdInt64 size = OdInt64(constBuffer().size());
  // A seek type other than the two below counts from the start. With 100 bytes and the position at
  // 40, an offset of -10 leads to 30 from the current position and to 90 from the end.
  OdInt64 target = offset;
  if (seekType == OdDb::kSeekFromCurrent)
    target += OdInt64(m_pos);
  else if (seekType == OdDb::kSeekFromEnd)
    target += size;
  // The end itself is a valid target, where writes append. A bad target throws before the position
  // changes.
  if (target < 0 || target > size)
    throw OdError(eInvalidInput);
  m_pos = size_t(target);
}

void OdDbDwgMemoryFiler::put(const void* bytes, size_t n)
{
  std::string& b = buffer();
  // The buffer may be shorter than when the position was set. Without this step the subtraction
  // below would wrap around.
  if (m_pos > b.size())
    m_pos = b.size();
  // Overwrites what lies at the position and appends the rest: most writes
  // only append.
  const char* source = static_cast<const char*>(bytes);
  // With 10 bytes held, the position at 8 and n = 5, two bytes are overwritten, three are appended
  // and the position becomes 13.
  const size_t inside = std::min(n, b.size() - m_pos);
  if (inside)
    std::memcpy(&b[m_pos], source, inside);
  if (n > inside)
    b.append(source + inside, n - inside);
  m_pos += n;
}

void OdDbDwgMemoryFiler::get(void* bytes, size_t n)
{
  const std::string& b = constBuffer();
  // Comparing n with the bytes left, rather than adding it to the position, cannot overflow, and
  // the first test keeps the subtraction from wrapping. On failure neither the target nor the
  // position has changed.
  if (m_pos > b.size() || n > b.size() - m_pos)
    throw OdError(eEndOfFile);
  if (n)
    std::memcpy(bytes, b.data() + m_pos, n);
  m_pos += n;
}

bool OdDbDwgMemoryFiler::rdBool() { return rdInt8() != 0; }
// Numbers are copied as they lie in memory, in the machine's byte order and without padding
// between them.
OdInt8 OdDbDwgMemoryFiler::rdInt8() { OdInt8 v; get(&v, sizeof v); return v; }
OdInt16 OdDbDwgMemoryFiler::rdInt16() { OdInt16 v; get(&v, sizeof v); return v; }
OdInt32 OdDbDwgMemoryFiler::rdInt32() { OdInt32 v; get(&v, sizeof v); return v; }
OdInt64 OdDbDwgMemoryFiler::rdInt64() { OdInt64 v; get(&v, sizeof v); return v; }
double OdDbDwgMemoryFiler::rdDouble() { double v; get(&v, sizeof v); return v; }

OdString OdDbDwgMemoryFiler::rdString()
{
  const OdUInt32 n = OdUInt32(rdInt32());
  const std::string& b = constBuffer();
  // The length counts characters, so it is widened to 64 bits and scaled before the test. A
  // damaged length then throws before a string of that size is allocated.
  if (m_pos > b.size() || OdUInt64(n) * sizeof(OdChar) > b.size() - m_pos)
    throw OdError(eEndOfFile);
  std::wstring s(n, L'\0');
  get(&s[0], n * sizeof(OdChar));
  return OdString(std::move(s));
}

void OdDbDwgMemoryFiler::rdBytes(void* buffer, OdUInt32 numBytes) { get(buffer, numBytes); }

void* OdDbDwgMemoryFiler::rdAddress()
{
  const OdUInt64 v = OdUInt64(rdInt64());
  return reinterpret_cast<void*>(uintptr_t(v));
}

OdDbHandle OdDbDwgMemoryFiler::rdDbHandle() { return OdDbHandle(OdUInt64(rdInt64())); }

// The four id reads share this one: the kind of reference is not stored, so the data cannot tell
// ownership from a pointer.
OdDbObjectId OdDbDwgMemoryFiler::rdId() { return stubOf(OdUInt64(rdInt64())); }
OdDbObjectId OdDbDwgMemoryFiler::rdSoftOwnershipId() { return rdId(); }
OdDbObjectId OdDbDwgMemoryFiler::rdHardOwnershipId() { return rdId(); }
OdDbObjectId OdDbDwgMemoryFiler::rdSoftPointerId() { return rdId(); }
OdDbObjectId OdDbDwgMemoryFiler::rdHardPointerId() { return rdId(); }

void OdDbDwgMemoryFiler::wrBool(bool value) { wrInt8(value ? 1 : 0); }
void OdDbDwgMemoryFiler::wrInt8(OdInt8 value) { put(&value, sizeof value); }
void OdDbDwgMemoryFiler::wrInt16(OdInt16 value) { put(&value, sizeof value); }
void OdDbDwgMemoryFiler::wrInt32(OdInt32 value) { put(&value, sizeof value); }
void OdDbDwgMemoryFiler::wrInt64(OdInt64 value) { put(&value, sizeof value); }
void OdDbDwgMemoryFiler::wrDouble(double value) { put(&value, sizeof value); }

void OdDbDwgMemoryFiler::wrString(const OdString& value)
{
  const OdUInt32 n = OdUInt32(value.getLength());
  // The length in characters goes first and no terminator follows. rdString() depends on this
  // layout.
  wrInt32(OdInt32(n));
  put(value.c_str(), n * sizeof(OdChar));
}

void OdDbDwgMemoryFiler::wrBytes(const void* buffer, OdUInt32 numBytes) { put(buffer, numBytes); }

void OdDbDwgMemoryFiler::wrAddress(const void* address)
{
  wrInt64(OdInt64(OdUInt64(reinterpret_cast<uintptr_t>(address))));
}

void OdDbDwgMemoryFiler::wrDbHandle(const OdDbHandle& handle) { wrInt64(OdInt64(handle.value())); }

void OdDbDwgMemoryFiler::wrId(const OdDbObjectId& id) { wrInt64(OdInt64(stubBits(id))); }
void OdDbDwgMemoryFiler::wrSoftOwnershipId(const OdDbObjectId& id) { wrId(id); }
void OdDbDwgMemoryFiler::wrHardOwnershipId(const OdDbObjectId& id) { wrId(id); }
void OdDbDwgMemoryFiler::wrSoftPointerId(const OdDbObjectId& id) { wrId(id); }
void OdDbDwgMemoryFiler::wrHardPointerId(const OdDbObjectId& id) { wrId(id); }

// --- OdDbDxfMemoryFiler ---
// An item is its kind (1 byte), its group code (2 bytes) and its value.

namespace
{
// The group code starts at offset 1 and the value at offset 3, so values are in general not
// aligned.
const size_t kHeader = 1 + sizeof(OdInt16);
// Stands for "no item" in m_current and m_previous. Zero would not do, being the offset of the
// first item.
const size_t kNone = size_t(-1);

// Gives the bytes of a value whose kind fixes its size. Text and binary data carry their own
// length and are handled by itemSize().
size_t fixedSize(OdUInt8 kind)
{
  switch (kind)
  {
  case OdDbDxfMemoryFiler::kBool:
  case OdDbDxfMemoryFiler::kInt8: return 1;
  case OdDbDxfMemoryFiler::kInt16: return 2;
  case OdDbDxfMemoryFiler::kInt32: return 4;
  case OdDbDxfMemoryFiler::kInt64:
  case OdDbDxfMemoryFiler::kReal:
  case OdDbDxfMemoryFiler::kHandle:
  case OdDbDxfMemoryFiler::kId: return 8;
  case OdDbDxfMemoryFiler::kPoint2d: return 16;
  case OdDbDxfMemoryFiler::kPoint3d: return 24;
  default: return 0;
  }
}

template <class T>
T load(const char* p)
{
  T v;
  // Copied byte by byte because p need not be aligned for T, which reading through a cast pointer
  // would require.
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The size of the item at pos; raises eInvalidFiler for bytes that are no item.
size_t itemSize(const std::string& data, size_t pos)
{
  // The header must fit before the kind can be read from it, and likewise the 4-byte length below
  // before it is loaded.
  if (pos + kHeader > data.size())
    throw OdError(eInvalidFiler);
  const OdUInt8 kind = OdUInt8(data[pos]);
  size_t size = kHeader;
  if (kind == OdDbDxfMemoryFiler::kText || kind == OdDbDxfMemoryFiler::kBinary)
  {
    if (pos + kHeader + 4 > data.size())
      throw OdError(eInvalidFiler);
    // Held in 64 bits so that scaling by the character size cannot overflow. Where OdChar has 4
    // bytes, a text of 3 characters takes 3 + 4 + 12 = 19 bytes.
    const OdUInt64 n = load<OdUInt32>(data.data() + pos + kHeader);
    size += 4 + size_t(n * (kind == OdDbDxfMemoryFiler::kText ? sizeof(OdChar) : 1));
  }
  else if (kind >= OdDbDxfMemoryFiler::kBool && kind <= OdDbDxfMemoryFiler::kId)
    size += fixedSize(kind);
  else
    throw OdError(eInvalidFiler);
  // The typed reads rely on this check: they load from the current item without testing the bounds
  // again.
  if (pos + size > data.size())
    throw OdError(eInvalidFiler);
  return size;
}
}

OdSmartPtr<OdDbDxfMemoryFiler> OdDbDxfMemoryFiler::createObject(OdDbDatabase* pDb, OdDb::FilerType type)
{
  OdSmartPtr<OdDbDxfMemoryFiler> p = OdRxObjectImpl<OdDbDxfMemoryFiler>::createObject();
  p->setDatabase(pDb);
  p->setFilerType(type);
  return p;
}

OdDb::DwgVersion OdDbDxfMemoryFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer) const
{
  if (pMaintReleaseVer)
    *pMaintReleaseVer = OdDb::kMReleaseCurrent;
  return m_version;
}

void OdDbDxfMemoryFiler::setData(const std::string& data)
{
  m_data = data;
  // Offsets into the old data mean nothing in the new, so reading starts over.
  rewind();
}

void OdDbDxfMemoryFiler::rewind()
{
  m_next = 0;
  m_current = kNone;
  m_previous = kNone;
}

OdUInt32 OdDbDxfMemoryFiler::numItems() const
{
  OdUInt32 n = 0;
  // Walks the items from the start, so the cost grows with the data. The reading position stays
  // put, and malformed data throws.
  for (size_t pos = 0; pos < m_data.size(); pos += itemSize(m_data, pos))
    ++n;
  return n;
}

void OdDbDxfMemoryFiler::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
  OdInt64 target = offset;
  if (seekType == OdDb::kSeekFromCurrent)
    target += OdInt64(m_next);
  else if (seekType == OdDb::kSeekFromEnd)
    target += OdInt64(m_data.size());
  // Only the range is checked. The offset has to be the start of an item, such as one that tell()
  // returned, because the next read takes the bytes there as a header.
  if (target < 0 || target > OdInt64(m_data.size()))
    throw OdError(eInvalidInput);
  m_next = size_t(target);
  // No item is current after a seek: typed reads throw until nextItem() is called, and
  // pushBackItem() does nothing.
  m_current = kNone;
}

OdUInt64 OdDbDxfMemoryFiler::tell() const { return m_next; }

// Looks ahead at the item that nextItem() would take, not at the current one, and moves nothing.
int OdDbDxfMemoryFiler::currentGroupCode()
{
  if (m_next >= m_data.size())
    return -9999;
  if (m_next + kHeader > m_data.size())
    throw OdError(eInvalidFiler);
  return load<OdInt16>(m_data.data() + m_next + 1);
}

bool OdDbDxfMemoryFiler::atEOF()
{
  const int code = currentGroupCode();
  // Stops at a new object (0), a subclass marker (100) and extended data (1001) as well as at the
  // end of the data, so a loop over one subclass's items ends where the next section begins.
  // atEndOfObject() runs on past 100 and 1001.
  return code == -9999 || code == 0 || code == 100 || code == 1001;
}

bool OdDbDxfMemoryFiler::atEndOfObject()
{
  const int code = currentGroupCode();
  return code == -9999 || code == 0;
}

bool OdDbDxfMemoryFiler::atExtendedData() { return currentGroupCode() == 1001; }

bool OdDbDxfMemoryFiler::atSubclassData(const OdString& subClassName)
{
  // The kind is tested too, since value(kText) below throws for an item that is not text.
  if (currentGroupCode() != 100 || OdUInt8(m_data[m_next]) != kText)
    return false;
  nextItem();
  // The marker compared where it lies, without making a text of it.
  const char* p = value(kText);
  const std::wstring& name = subClassName.str();
  // The lengths are compared first, so memcmp() never reads past the shorter text. On a match the
  // marker stays consumed, otherwise it is pushed back.
  if (load<OdUInt32>(p) == name.size() && std::memcmp(p + 4, name.data(), name.size() * sizeof(OdChar)) == 0)
    return true;
  pushBackItem();
  return false;
}

bool OdDbDxfMemoryFiler::atEmbeddedObjectStart()
{
  // The base method reads the item with rdString(), which throws for a number. Testing the kind
  // first turns that case into a plain false.
  if (currentGroupCode() != 101 || OdUInt8(m_data[m_next]) != kText)
    return false;
  return OdDbDxfFiler::atEmbeddedObjectStart();
}

int OdDbDxfMemoryFiler::nextItem()
{
  if (m_next >= m_data.size())
    throw OdError(eEndOfFile);
  // Measured before any offset changes, so a malformed item throws and leaves the position as it
  // was.
  const size_t size = itemSize(m_data, m_next);
  // The item before is remembered so that pushBackItem() can make it current again.
  m_previous = m_current;
  m_current = m_next;
  m_next += size;
  return load<OdInt16>(m_data.data() + (m_current + 1));
}

void OdDbDxfMemoryFiler::pushBackItem()
{
  // Two steps back are possible at most. With items at 0, 20 and 40 and the first two read, one
  // call makes 20 the next item and 0 the current one, a second makes 0 the next with none
  // current, and a third does nothing.
  if (m_current == kNone)
    return;
  m_next = m_current;
  m_current = m_previous;
  m_previous = kNone;
}

OdDbDxfMemoryFiler::ItemKind OdDbDxfMemoryFiler::currentKind() const
{
  // A typed read before the first nextItem() ends here.
  if (m_current == kNone)
    throw OdError(eBadDxfSequence);
  return ItemKind(OdUInt8(m_data[m_current]));
}

void OdDbDxfMemoryFiler::wrongKind() const { throw OdError(eBadDxfSequence); }

const char* OdDbDxfMemoryFiler::value(ItemKind expected) const
{
  if (currentKind() != expected)
    wrongKind();
  return m_data.data() + (m_current + kHeader);
}

// Widens each integer kind to 64 bits, so an integer read accepts a value stored in another width.
// Text, reals, points, handles and ids throw.
OdInt64 OdDbDxfMemoryFiler::integerValue() const
{
  const char* p = m_data.data() + (m_current + kHeader);
  switch (currentKind())
  {
  // Stored as an unsigned byte, and so never negative.
  case kBool: return OdUInt8(*p);
  case kInt8: return load<OdInt8>(p);
  case kInt16: return load<OdInt16>(p);
  case kInt32: return load<OdInt32>(p);
  case kInt64: return load<OdInt64>(p);
  default: wrongKind();
  }
}

OdString OdDbDxfMemoryFiler::rdString()
{
  // Handles and ids can be read as text too and give their hexadecimal form. Any other kind goes
  // on to value(kText), which throws unless it is text.
  switch (currentKind())
  {
  case kHandle:
  case kId: return rdHandle().ascii();
  default: break;
  }
  const char* p = value(kText);
  const OdUInt32 n = load<OdUInt32>(p);
  std::wstring s(n, L'\0');
  if (n)
    std::memcpy(&s[0], p + 4, n * sizeof(OdChar));
  return OdString(std::move(s));
}

bool OdDbDxfMemoryFiler::rdBool() { return integerValue() != 0; }
// The narrower reads cast without a range test: a stored 300 comes back from rdInt8() as 44.
OdInt8 OdDbDxfMemoryFiler::rdInt8() { return OdInt8(integerValue()); }
OdInt16 OdDbDxfMemoryFiler::rdInt16() { return OdInt16(integerValue()); }
OdInt32 OdDbDxfMemoryFiler::rdInt32() { return OdInt32(integerValue()); }
OdInt64 OdDbDxfMemoryFiler::rdInt64() { return integerValue(); }

OdDbHandle OdDbDxfMemoryFiler::rdHandle()
{
  const char* p = m_data.data() + (m_current + kHeader);
  switch (currentKind())
  {
  case kHandle: return OdDbHandle(load<OdUInt64>(p));
  // The handle is not in the data: it is asked of the stub, which must still exist.
  case kId: return stubOf(load<OdUInt64>(p)).getHandle();
  case kText:
  {
    OdDbHandle h;
    // Text that is not a hexadecimal number of up to 16 digits counts as the wrong kind of item.
    if (!OdDbHandle::parse(rdString(), h))
      wrongKind();
    return h;
  }
  default: wrongKind();
  }
}

OdDbObjectId OdDbDxfMemoryFiler::rdObjectId()
{
  // A stored id is returned as it is, without a database. Handles and handle text take the longer
  // way through the lookup below.
  if (currentKind() == kId)
    return stubOf(load<OdUInt64>(value(kId)));
  const OdDbHandle h = rdHandle();
  // With no handle or no database to look it up in, the result is a null id rather than an error.
  if (h.isNull() || !m_pDb)
    return OdDbObjectId();
  return m_pDb->getOdDbObjectId(h, true);
}

double OdDbDxfMemoryFiler::rdDouble()
{
  if (currentKind() == kReal)
    return load<double>(value(kReal));
  // Integers are accepted where a real is asked for, and are exact up to 2^53.
  return double(integerValue());
}

void OdDbDxfMemoryFiler::rdPoint2d(OdGePoint2d& pt)
{
  const char* p = m_data.data() + (m_current + kHeader);
  switch (currentKind())
  {
  case kPoint2d:
  // x and y lie at the same offsets in both kinds, so a 3D point is read by leaving out its z.
  // rdPoint3d() does the opposite and gives a 2D point a z of 0.
  case kPoint3d: pt.set(load<double>(p), load<double>(p + 8)); break;
  default: wrongKind();
  }
}

void OdDbDxfMemoryFiler::rdPoint3d(OdGePoint3d& pt)
{
  const char* p = m_data.data() + (m_current + kHeader);
  switch (currentKind())
  {
  case kPoint2d: pt.set(load<double>(p), load<double>(p + 8), 0.0); break;
  case kPoint3d: pt.set(load<double>(p), load<double>(p + 8), load<double>(p + 16)); break;
  default: wrongKind();
  }
}

void OdDbDxfMemoryFiler::rdBinaryChunk(OdBinaryData& data)
{
  const char* p = value(kBinary);
  const OdUInt32 n = load<OdUInt32>(p);
  data.resize(n);
  if (n)
    std::memcpy(data.asArrayPtr(), p + 4, n);
}

// Goes by the stored kind, where the base method goes by the group code, so the value is passed on
// in the form it was written in. The item stays current and the reading position does not move.
void OdDbDxfMemoryFiler::copyItem(OdDbDxfFiler* pTarget)
{
  const char* p = m_data.data() + (m_current + kHeader);
  const int code = load<OdInt16>(m_data.data() + (m_current + 1));
  switch (currentKind())
  {
  case kText: pTarget->wrString(code, rdString()); break;
  case kBool: pTarget->wrBool(code, rdBool()); break;
  case kInt8: pTarget->wrInt8(code, rdInt8()); break;
  case kInt16: pTarget->wrInt16(code, rdInt16()); break;
  case kInt32: pTarget->wrInt32(code, rdInt32()); break;
  case kInt64: pTarget->wrInt64(code, rdInt64()); break;
  // The kind is known here, so reals and points are loaded straight from the value's bytes.
  case kReal: pTarget->wrDouble(code, load<double>(p)); break;
  case kPoint2d: pTarget->wrPoint2d(code, OdGePoint2d(load<double>(p), load<double>(p + 8))); break;
  case kPoint3d:
    pTarget->wrPoint3d(code, OdGePoint3d(load<double>(p), load<double>(p + 8), load<double>(p + 16)));
    break;
  case kBinary:
  {
    OdBinaryData data;
    rdBinaryChunk(data);
    pTarget->wrBinaryChunk(code, data);
    break;
  }
  case kHandle: pTarget->wrHandle(code, rdHandle()); break;
  case kId: pTarget->wrObjectId(code, rdObjectId()); break;
  }
}

// Every item begins with this call, and its value must follow at once: itemSize() finds the next
// item by adding up header and value.
void OdDbDxfMemoryFiler::startItem(ItemKind kind, int groupCode)
{
  const OdUInt8 k = kind;
  // Stored in 16 bits, so a group code has to fit that range to be read back unchanged.
  const OdInt16 code = OdInt16(groupCode);
  put(&k, 1);
  put(&code, sizeof code);
}

// Writes go to the end of the data wherever the reading position is, unlike those of the binary
// filer.
void OdDbDxfMemoryFiler::put(const void* bytes, size_t n) { m_data.append(static_cast<const char*>(bytes), n); }

// Stored as ordinary text, so copyItem() later passes a name on through wrString().
void OdDbDxfMemoryFiler::wrName(int groupCode, const OdString& value) { wrString(groupCode, value); }

void OdDbDxfMemoryFiler::wrString(int groupCode, const OdString& value)
{
  startItem(kText, groupCode);
  const OdUInt32 n = OdUInt32(value.getLength());
  // Counts characters, while the length of binary data counts bytes. itemSize() and rdString()
  // scale it accordingly.
  put(&n, 4);
  put(value.c_str(), n * sizeof(OdChar));
}

void OdDbDxfMemoryFiler::wrBool(int groupCode, bool value)
{
  startItem(kBool, groupCode);
  const OdUInt8 v = value ? 1 : 0;
  put(&v, 1);
}

void OdDbDxfMemoryFiler::wrInt8(int groupCode, OdInt8 value)
{
  startItem(kInt8, groupCode);
  put(&value, 1);
}

void OdDbDxfMemoryFiler::wrInt16(int groupCode, OdInt16 value)
{
  startItem(kInt16, groupCode);
  put(&value, sizeof value);
}

void OdDbDxfMemoryFiler::wrInt32(int groupCode, OdInt32 value)
{
  startItem(kInt32, groupCode);
  put(&value, sizeof value);
}

void OdDbDxfMemoryFiler::wrInt64(int groupCode, OdInt64 value)
{
  startItem(kInt64, groupCode);
  put(&value, sizeof value);
}

void OdDbDxfMemoryFiler::wrHandle(int groupCode, const OdDbHandle& value)
{
  startItem(kHandle, groupCode);
  const OdUInt64 v = value.value();
  put(&v, sizeof v);
}

void OdDbDxfMemoryFiler::wrObjectId(int groupCode, const OdDbObjectId& value)
{
  startItem(kId, groupCode);
  const OdUInt64 v = stubBits(value);
  put(&v, sizeof v);
}

// The precision is ignored: all 8 bytes are kept, so the value reads back exactly.
void OdDbDxfMemoryFiler::wrDouble(int groupCode, double value, int)
{
  startItem(kReal, groupCode);
  put(&value, sizeof value);
}

void OdDbDxfMemoryFiler::wrPoint2d(int groupCode, const OdGePoint2d& value, int)
{
  startItem(kPoint2d, groupCode);
  // The coordinates are put one by one, which fixes them at offsets 0 and 8, where the reads load
  // them, whatever the layout of the point class.
  put(&value.x, 8);
  put(&value.y, 8);
}

void OdDbDxfMemoryFiler::wrPoint3d(int groupCode, const OdGePoint3d& value, int)
{
  startItem(kPoint3d, groupCode);
  put(&value.x, 8);
  put(&value.y, 8);
  put(&value.z, 8);
}

void OdDbDxfMemoryFiler::wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes)
{
  startItem(kBinary, groupCode);
  // The length is written even when it is 0, because the reads expect one. The pointer is not used
  // in that case and may be null.
  put(&numBytes, 4);
  if (numBytes)
    put(bytes, numBytes);
}
