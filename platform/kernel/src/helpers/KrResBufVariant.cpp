#include <kernel/KrResBufVariant.h>

#include <kit/DxfCode.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
[[noreturn]] void invalid() { throw OdError(eInvalidResBuf); }

bool isInteger(CKrResBufVariant::Type type)
{
  switch (type)
  {
  case CKrResBufVariant::kBool:
  case CKrResBufVariant::kInt8:
  case CKrResBufVariant::kInt16:
  case CKrResBufVariant::kInt32:
  case CKrResBufVariant::kUInt32:
  case CKrResBufVariant::kCodePage:
  case CKrResBufVariant::kLineWeight:
  case CKrResBufVariant::kProxyImage:
    return true;
  default:
    return false;
  }
}

bool isPoint(CKrResBufVariant::Type type)
{
  return type == CKrResBufVariant::kPoint2d || type == CKrResBufVariant::kPoint3d ||
         type == CKrResBufVariant::kVector3d;
}
} // namespace

CKrResBufVariant::CKrResBufVariant(const OdResBuf* pRb, OdDbDatabase* pDb)
{
  if (!pRb)
    invalid();
  const int code = pRb->restype();
  const OdDxfCode::Type kind = OdDxfCode::_getType(code);
  if (OdDxfCode::isTextType(kind))
  {
    m_type = kString;
    m_text = pRb->getString();
  }
  else if (OdDxfCode::isObjectIdType(kind))
  {
    m_type = kObjectId;
    m_id = OdDbObjectId(pRb->getObjectId(pDb));
  }
  else
    switch (kind)
    {
    case OdDxfCode::Bool:
      m_type = kBool;
      m_integer = pRb->getBool() ? 1 : 0;
      break;
    case OdDxfCode::Integer8:
      m_type = kInt8;
      m_integer = pRb->getInt8();
      break;
    case OdDxfCode::Integer16:
      m_type = kInt16;
      m_integer = pRb->getInt16();
      break;
    case OdDxfCode::Integer32:
      m_type = kInt32;
      m_integer = pRb->getInt32();
      break;
    case OdDxfCode::Integer64:
      m_type = kInt32;
      m_integer = pRb->getInt64();
      break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      m_type = kDouble;
      m_real = pRb->getDouble();
      break;
    case OdDxfCode::Point:
      if (code == OdResBuf::kRtPoint2d)
      {
        m_type = kPoint2d;
        const OdGePoint2d p = pRb->getPoint2d();
        m_point.set(p.x, p.y, 0.0);
      }
      else
      {
        m_type = kPoint3d;
        m_point = pRb->getPoint3d();
      }
      break;
    default:
      invalid();
    }
}

OdInt64 CKrResBufVariant::integer() const
{
  if (!isInteger(m_type))
    invalid();
  return m_integer;
}

double CKrResBufVariant::real() const
{
  if (m_type == kDouble)
    return m_real;
  if (m_type == kDate)
    return m_date.julianFraction();
  return double(integer());
}

OdGePoint3d CKrResBufVariant::point() const
{
  if (!isPoint(m_type))
    invalid();
  return m_point;
}

OdResBufPtr CKrResBufVariant::GetResBuf() const
{
  switch (m_type)
  {
  case kBool:
  case kInt8:
  case kInt16:
  case kCodePage:
  case kLineWeight:
  case kProxyImage:
    return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(m_integer));
  case kInt32:
  case kUInt32:
    return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(m_integer));
  case kDouble:
    return OdResBuf::newRb(OdResBuf::kRtDouble, m_real);
  case kDate:
    return OdResBuf::newRb(OdResBuf::kRtDouble, m_date.julianFraction());
  case kString:
    return OdResBuf::newRb(OdResBuf::kRtString, m_text);
  case kPoint2d:
    return OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(m_point.x, m_point.y));
  case kPoint3d:
  case kVector3d:
    return OdResBuf::newRb(OdResBuf::kRtPoint3d, m_point);
  case kObjectId:
  {
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtEntName);
    rb->setObjectId(m_id);
    return rb;
  }
  case kNone:
    break;
  }
  invalid();
}

void CKrResBufVariant::Write(OdDbDwgFiler* pFiler) const
{
  pFiler->wrInt16(m_type);
  switch (m_type)
  {
  case kNone:
    break;
  case kBool:
    pFiler->wrBool(m_integer != 0);
    break;
  case kInt8:
    pFiler->wrInt8(OdInt8(m_integer));
    break;
  case kInt16:
    pFiler->wrInt16(OdInt16(m_integer));
    break;
  case kInt32:
  case kCodePage:
  case kLineWeight:
  case kProxyImage:
    pFiler->wrInt32(OdInt32(m_integer));
    break;
  case kUInt32:
    pFiler->wrUInt32(OdUInt32(m_integer));
    break;
  case kDouble:
    pFiler->wrDouble(m_real);
    break;
  case kString:
    pFiler->wrString(m_text);
    break;
  case kPoint2d:
    pFiler->wrPoint2d(OdGePoint2d(m_point.x, m_point.y));
    break;
  case kPoint3d:
    pFiler->wrPoint3d(m_point);
    break;
  case kVector3d:
    pFiler->wrVector3d(OdGeVector3d(m_point.x, m_point.y, m_point.z));
    break;
  case kObjectId:
    pFiler->wrSoftPointerId(m_id);
    break;
  case kDate:
    pFiler->wrInt32(OdInt32(m_date.julianDay()));
    pFiler->wrInt32(OdInt32(m_date.msecsPastMidnight()));
    break;
  }
}

void CKrResBufVariant::Read(OdDbDwgFiler* pFiler)
{
  CKrResBufVariant read;
  read.m_type = Type(pFiler->rdInt16());
  switch (read.m_type)
  {
  case kNone:
    break;
  case kBool:
    read.m_integer = pFiler->rdBool() ? 1 : 0;
    break;
  case kInt8:
    read.m_integer = pFiler->rdInt8();
    break;
  case kInt16:
    read.m_integer = pFiler->rdInt16();
    break;
  case kInt32:
  case kCodePage:
  case kLineWeight:
  case kProxyImage:
    read.m_integer = pFiler->rdInt32();
    break;
  case kUInt32:
    read.m_integer = pFiler->rdUInt32();
    break;
  case kDouble:
    read.m_real = pFiler->rdDouble();
    break;
  case kString:
    read.m_text = pFiler->rdString();
    break;
  case kPoint2d:
  {
    const OdGePoint2d p = pFiler->rdPoint2d();
    read.m_point.set(p.x, p.y, 0.0);
    break;
  }
  case kPoint3d:
    read.m_point = pFiler->rdPoint3d();
    break;
  case kVector3d:
  {
    const OdGeVector3d v = pFiler->rdVector3d();
    read.m_point.set(v.x, v.y, v.z);
    break;
  }
  case kObjectId:
    read.m_id = pFiler->rdSoftPointerId();
    break;
  case kDate:
  {
    const OdUInt32 day = pFiler->rdUInt32();
    const OdUInt32 msec = pFiler->rdUInt32();
    read.m_date.setJulianDate(day, msec);
    break;
  }
  default:
    invalid();
  }
  *this = read;
}

template <>
bool CKrResBufVariant::as<bool>() const
{
  return integer() != 0;
}

template <>
signed char CKrResBufVariant::as<signed char>() const
{
  return static_cast<signed char>(integer());
}

template <>
short CKrResBufVariant::as<short>() const
{
  return static_cast<short>(integer());
}

template <>
int CKrResBufVariant::as<int>() const
{
  return static_cast<int>(integer());
}

template <>
unsigned int CKrResBufVariant::as<unsigned int>() const
{
  return static_cast<unsigned int>(integer());
}

template <>
double CKrResBufVariant::as<double>() const
{
  return real();
}

template <>
OdString CKrResBufVariant::as<OdString>() const
{
  if (m_type != kString)
    invalid();
  return m_text;
}

template <>
OdGePoint2d CKrResBufVariant::as<OdGePoint2d>() const
{
  const OdGePoint3d p = point();
  return OdGePoint2d(p.x, p.y);
}

template <>
OdGePoint3d CKrResBufVariant::as<OdGePoint3d>() const
{
  return point();
}

template <>
OdGeVector3d CKrResBufVariant::as<OdGeVector3d>() const
{
  const OdGePoint3d p = point();
  return OdGeVector3d(p.x, p.y, p.z);
}

template <>
OdDbObjectId CKrResBufVariant::as<OdDbObjectId>() const
{
  if (m_type != kObjectId)
    invalid();
  return m_id;
}

template <>
OdDbDate CKrResBufVariant::as<OdDbDate>() const
{
  if (m_type == kDate)
    return m_date;
  const double julian = real();
  if (!std::isfinite(julian) || julian < 0.0)
    invalid();
  OdDbDate date;
  date.setJulianFraction(julian);
  return date;
}

template <>
OdCodePageId CKrResBufVariant::as<OdCodePageId>() const
{
  return static_cast<OdCodePageId>(integer());
}

template <>
OdDb::LineWeight CKrResBufVariant::as<OdDb::LineWeight>() const
{
  return static_cast<OdDb::LineWeight>(integer());
}

template <>
OdDb::ProxyImage CKrResBufVariant::as<OdDb::ProxyImage>() const
{
  return static_cast<OdDb::ProxyImage>(integer());
}
