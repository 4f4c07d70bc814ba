// The defaults of the filer interfaces.
#include <kit/DbFiler.h>

// Builds the shared behaviour of filers on top of primitive reads and writes. On the binary side,
// points, vectors, scales and chunks are broken into doubles or into a length and bytes, so the
// read and the write of a type must keep the same order. The id filer answers its reads by
// throwing. On the DXF side, vectors and scales travel as points, whole items pass through result
// buffers by way of nextRb() and writeRb(), and the optional writes drop a value equal to its
// default unless includesDefaultValues() returns true.
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbFiler, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbDwgFiler, OdDbFiler)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdIdFiler, OdDbDwgFiler)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbDxfFiler, OdDbFiler)

// --- OdDbFiler ---

OdDb::DwgVersion OdDbFiler::dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer) const
{
  // The pointer is optional: a caller that wants only the version passes null.
  if (pMaintReleaseVer)
    *pMaintReleaseVer = OdDb::kMReleaseCurrent;
  return OdDb::kDHL_CURRENT;
}

// The status is plain stored state: setting or reading it neither throws nor stops later reads and
// writes here.
OdResult OdDbFiler::filerStatus() const { return m_status; }
void OdDbFiler::setFilerStatus(OdResult status) { m_status = status; }
void OdDbFiler::resetFilerStatus() { m_status = eOk; }

// --- OdDbDwgFiler ---

OdGePoint2d OdDbDwgFiler::rdPoint2d()
{
  // x is read in a statement of its own because C++ leaves the evaluation order of constructor
  // arguments open: with two rdDouble() calls in one argument list, x and y could be swapped.
  const double x = rdDouble();
  return OdGePoint2d(x, rdDouble());
}

OdGePoint3d OdDbDwgFiler::rdPoint3d()
{
  // Only the last coordinate may be read inside the argument list, so x and y are taken first, in
  // the order wrPoint3d() writes them.
  const double x = rdDouble();
  const double y = rdDouble();
  return OdGePoint3d(x, y, rdDouble());
}

OdGeVector2d OdDbDwgFiler::rdVector2d()
{
  const double x = rdDouble();
  return OdGeVector2d(x, rdDouble());
}

OdGeVector3d OdDbDwgFiler::rdVector3d()
{
  const double x = rdDouble();
  const double y = rdDouble();
  return OdGeVector3d(x, y, rdDouble());
}

OdGeScale3d OdDbDwgFiler::rdScale3d()
{
  const double x = rdDouble();
  const double y = rdDouble();
  return OdGeScale3d(x, y, rdDouble());
}

void OdDbDwgFiler::rdBinaryChunk(OdBinaryData& data)
{
  // The length is signed in the data and is tested before the cast: -1 would otherwise become a
  // request for 4294967295 bytes.
  const OdInt32 n = rdInt32();
  if (n < 0)
    throw OdError(eInvalidFiler);
  // The array gets its size first so that rdBytes() has room to write into. A length of 0 leaves
  // it empty and reads nothing more.
  data.resize(OdUInt32(n));
  if (n > 0)
    rdBytes(data.asArrayPtr(), OdUInt32(n));
}

void OdDbDwgFiler::wrPoint2d(const OdGePoint2d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
}

void OdDbDwgFiler::wrPoint3d(const OdGePoint3d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
  wrDouble(value.z);
}

void OdDbDwgFiler::wrVector2d(const OdGeVector2d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
}

void OdDbDwgFiler::wrVector3d(const OdGeVector3d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
  wrDouble(value.z);
}

void OdDbDwgFiler::wrScale3d(const OdGeScale3d& value)
{
  wrDouble(value.sx);
  wrDouble(value.sy);
  wrDouble(value.sz);
}

void OdDbDwgFiler::wrBinaryChunk(const OdBinaryData& data)
{
  // The count goes out for empty data too, because rdBinaryChunk() starts by reading one.
  wrInt32(OdInt32(data.size()));
  if (!data.isEmpty())
    wrBytes(data.asArrayPtr(), data.size());
}

// --- OdIdFiler: reads make no sense ---

namespace
{
// Marked as never returning, so the value-returning reads below need no return statement after the
// call.
[[noreturn]] void noReads() { throw OdError(eNotApplicable); }
}

bool OdIdFiler::rdBool() { noReads(); }
OdInt8 OdIdFiler::rdInt8() { noReads(); }
OdInt16 OdIdFiler::rdInt16() { noReads(); }
OdInt32 OdIdFiler::rdInt32() { noReads(); }
OdInt64 OdIdFiler::rdInt64() { noReads(); }
double OdIdFiler::rdDouble() { noReads(); }
OdString OdIdFiler::rdString() { noReads(); }
void OdIdFiler::rdBytes(void*, OdUInt32) { noReads(); }
void* OdIdFiler::rdAddress() { noReads(); }
OdDbHandle OdIdFiler::rdDbHandle() { noReads(); }
OdDbObjectId OdIdFiler::rdSoftOwnershipId() { noReads(); }
OdDbObjectId OdIdFiler::rdHardOwnershipId() { noReads(); }
OdDbObjectId OdIdFiler::rdSoftPointerId() { noReads(); }
OdDbObjectId OdIdFiler::rdHardPointerId() { noReads(); }

// --- OdDbDxfFiler ---

int OdDbDxfFiler::precision() const { return kDfltPrec; }
// The value is ignored here, so precision() goes on returning kDfltPrec.
void OdDbDxfFiler::setPrecision(int) {}
bool OdDbDxfFiler::includesDefaultValues() const { return false; }

// On true the marker has been consumed and the next item is the first of the embedded object. On
// false the reading position is where it was, so the caller can still read the item as ordinary
// data.
bool OdDbDxfFiler::atEmbeddedObjectStart()
{
  if (currentGroupCode() != 101)
    return false;
  // The text can be read only once the item is current, hence the order: look at the code, take
  // the item, compare, and push it back on a mismatch.
  nextItem();
  if (rdString() == L"Embedded Object")
    return true;
  pushBackItem();
  return false;
}

void OdDbDxfFiler::rdVector2d(OdGeVector2d& value)
{
  // The point read does the work, so a filer that implements rdPoint2d() gets vectors with it.
  OdGePoint2d p;
  rdPoint2d(p);
  value.set(p.x, p.y);
}

void OdDbDxfFiler::rdVector3d(OdGeVector3d& value)
{
  OdGePoint3d p;
  rdPoint3d(p);
  value.set(p.x, p.y, p.z);
}

void OdDbDxfFiler::rdScale3d(OdGeScale3d& value)
{
  // The three scale factors are stored as the x, y and z of a point, which is also how wrScale3d()
  // writes them.
  OdGePoint3d p;
  rdPoint3d(p);
  value.set(p.x, p.y, p.z);
}

void OdDbDxfFiler::wrVector2d(int groupCode, const OdGeVector2d& value, int precision)
{
  wrPoint2d(groupCode, OdGePoint2d(value.x, value.y), precision);
}

void OdDbDxfFiler::wrVector3d(int groupCode, const OdGeVector3d& value, int precision)
{
  wrPoint3d(groupCode, OdGePoint3d(value.x, value.y, value.z), precision);
}

void OdDbDxfFiler::wrScale3d(int groupCode, const OdGeScale3d& value, int precision)
{
  wrPoint3d(groupCode, OdGePoint3d(value.sx, value.sy, value.sz), precision);
}

void OdDbDxfFiler::wrSubclassMarker(const OdString& subClassName) { wrString(100, subClassName); }

void OdDbDxfFiler::wrEmbeddedObjectStart() { wrString(101, L"Embedded Object"); }

void OdDbDxfFiler::writeXDataStart() {}

void OdDbDxfFiler::copyItem(OdDbDxfFiler* pTarget)
{
  // The current item was consumed by nextItem(): read it again as a result buffer.
  pushBackItem();
  // nextRb() takes the item again, so this filer ends up just past the item, as before the call. A
  // null result means there was nothing to read, and the target then gets nothing.
  OdResBufPtr rb = nextRb();
  if (!rb.isNull())
    pTarget->writeRb(rb);
}

OdResBufPtr OdDbDxfFiler::nextRb()
{
  // -9999 is the code for the end of the data. The null result lets a caller loop until it sees
  // one.
  if (currentGroupCode() == -9999)
    return OdResBufPtr();
  // This must come before the value reads below, which work on the item that nextItem() made
  // current.
  const int code = nextItem();
  OdResBufPtr rb = OdResBuf::newRb(code);
  // The group code alone decides which read is used, so the filer must be able to deliver the
  // value in the form that its code calls for.
  switch (OdDxfCode::_getType(code))
  {
  case OdDxfCode::Name:
  case OdDxfCode::String:
  case OdDxfCode::LayerName: rb->setString(rdString()); break;
  case OdDxfCode::Handle: rb->setHandle(rdHandle()); break;
  case OdDxfCode::ObjectId:
  case OdDxfCode::SoftPointerId:
  case OdDxfCode::HardPointerId:
  case OdDxfCode::SoftOwnershipId:
  case OdDxfCode::HardOwnershipId: rb->setObjectId(rdObjectId()); break;
  case OdDxfCode::Bool: rb->setBool(rdBool()); break;
  case OdDxfCode::Integer8: rb->setInt8(rdInt8()); break;
  case OdDxfCode::Integer16: rb->setInt16(rdInt16()); break;
  case OdDxfCode::Integer32: rb->setInt32(rdInt32()); break;
  case OdDxfCode::Integer64: rb->setInt64(rdInt64()); break;
  case OdDxfCode::Double:
  case OdDxfCode::Angle: rb->setDouble(rdDouble()); break;
  case OdDxfCode::Point:
  {
    OdGePoint3d p;
    rdPoint3d(p);
    rb->setPoint3d(p);
    break;
  }
  case OdDxfCode::BinaryChunk:
  {
    OdBinaryData data;
    rdBinaryChunk(data);
    rb->setBinaryChunk(data);
    break;
  }
  // The buffer keeps its group code but gets no value. writeRb() throws for a type that is not
  // listed.
  default: break;
  }
  return rb;
}

// The counterpart of nextRb(), choosing the write by the type of the group code. A null buffer is
// ignored.
void OdDbDxfFiler::writeRb(const OdResBuf* pRb)
{
  if (!pRb)
    return;
  const int code = pRb->restype();
  switch (OdDxfCode::_getType(code))
  {
  // Names have a write of their own, though nextRb() reads them with rdString() like other text.
  case OdDxfCode::Name: wrName(code, pRb->getString()); break;
  case OdDxfCode::String:
  case OdDxfCode::LayerName: wrString(code, pRb->getString()); break;
  case OdDxfCode::Handle: wrHandle(code, pRb->getHandle()); break;
  case OdDxfCode::ObjectId:
  case OdDxfCode::SoftPointerId:
  case OdDxfCode::HardPointerId:
  case OdDxfCode::SoftOwnershipId:
  case OdDxfCode::HardOwnershipId: wrObjectId(code, pRb->getObjectId(database())); break;
  case OdDxfCode::Bool: wrBool(code, pRb->getBool()); break;
  case OdDxfCode::Integer8: wrInt8(code, pRb->getInt8()); break;
  case OdDxfCode::Integer16: wrInt16(code, pRb->getInt16()); break;
  case OdDxfCode::Integer32: wrInt32(code, pRb->getInt32()); break;
  case OdDxfCode::Integer64: wrInt64(code, pRb->getInt64()); break;
  case OdDxfCode::Double:
  case OdDxfCode::Angle: wrDouble(code, pRb->getDouble()); break;
  case OdDxfCode::Point: wrPoint3d(code, pRb->getPoint3d()); break;
  case OdDxfCode::BinaryChunk: wrBinaryChunk(code, pRb->getBinaryChunk()); break;
  default: throw OdError(eInvalidResBuf);
  }
}

// --- Optional writes ---

void OdDbDxfFiler::wrStringOpt(int groupCode, const OdString& value)
{
  // The default of a string is the empty one, so this method needs no default argument.
  if (!value.isEmpty() || includesDefaultValues())
    wrString(groupCode, value);
}

void OdDbDxfFiler::wrBoolOpt(int groupCode, bool value, bool defaultValue)
{
  // A value equal to its default is left out, and a reader must then assume the same default.
  if (value != defaultValue || includesDefaultValues())
    wrBool(groupCode, value);
}

void OdDbDxfFiler::wrInt16Opt(int groupCode, OdInt16 value, OdInt16 defaultValue)
{
  if (value != defaultValue || includesDefaultValues())
    wrInt16(groupCode, value);
}

void OdDbDxfFiler::wrInt32Opt(int groupCode, OdInt32 value, OdInt32 defaultValue)
{
  if (value != defaultValue || includesDefaultValues())
    wrInt32(groupCode, value);
}

void OdDbDxfFiler::wrDoubleOpt(int groupCode, double value, double defaultValue, int precision)
{
  // The comparison is exact, without a tolerance or regard to precision: 0.1 + 0.2 against a
  // default of 0.3 counts as different and is written.
  if (value != defaultValue || includesDefaultValues())
    wrDouble(groupCode, value, precision);
}

void OdDbDxfFiler::wrAngleOpt(int groupCode, double value, double defaultValue, int precision)
{
  if (value != defaultValue || includesDefaultValues())
    wrAngle(groupCode, value, precision);
}

void OdDbDxfFiler::wrPoint3dOpt(int groupCode, const OdGePoint3d& value, const OdGePoint3d& defaultValue,
                                int precision)
{
  // One differing coordinate is enough to write the whole point: (0, 0, 1) against a default of
  // (0, 0, 0) writes all three.
  if (value.x != defaultValue.x || value.y != defaultValue.y || value.z != defaultValue.z || includesDefaultValues())
    wrPoint3d(groupCode, value, precision);
}

void OdDbDxfFiler::wrVector3dOpt(int groupCode, const OdGeVector3d& value, const OdGeVector3d& defaultValue,
                                 int precision)
{
  if (value.x != defaultValue.x || value.y != defaultValue.y || value.z != defaultValue.z || includesDefaultValues())
    wrVector3d(groupCode, value, precision);
}
