#include <kernel/KrVariant.h>

namespace
{
const CKrVariantCollection& emptyCollection()
{
  static const CKrVariantCollection empty;
  return empty;
}
} // namespace

CKrVariant::CKrVariant(const CKrVariantCollection& value)
  : m_value(std::make_shared<const CKrVariantCollection>(value))
{
}

bool CKrVariant::toBool() const { return toDouble() != 0.0; }

int CKrVariant::toInt() const
{
  switch (type())
  {
  case kBool: return std::get<bool>(m_value) ? 1 : 0;
  case kInt: return std::get<int>(m_value);
  case kDouble: return int(std::get<double>(m_value));
  default: return 0;
  }
}

double CKrVariant::toDouble() const
{
  switch (type())
  {
  case kBool: return std::get<bool>(m_value) ? 1.0 : 0.0;
  case kInt: return double(std::get<int>(m_value));
  case kDouble: return std::get<double>(m_value);
  default: return 0.0;
  }
}

CKrString CKrVariant::toString() const
{
  return type() == kString ? std::get<CKrString>(m_value) : CKrString();
}

OdGePoint3d CKrVariant::toPoint() const
{
  return type() == kPoint ? std::get<OdGePoint3d>(m_value) : OdGePoint3d();
}

OdDbObjectId CKrVariant::toObjectId() const
{
  return type() == kObjectId ? std::get<OdDbObjectId>(m_value) : OdDbObjectId();
}

OdCmColor CKrVariant::toColor() const
{
  return type() == kColor ? std::get<OdCmColor>(m_value) : OdCmColor();
}

const CKrVariantCollection& CKrVariant::toCollection() const
{
  if (type() != kCollection)
    return emptyCollection();
  const auto& shared = std::get<std::shared_ptr<const CKrVariantCollection>>(m_value);
  return shared ? *shared : emptyCollection();
}

bool CKrVariant::operator==(const CKrVariant& other) const
{
  if (type() != other.type())
    return false;
  switch (type())
  {
  case kEmpty: return true;
  case kBool: return std::get<bool>(m_value) == std::get<bool>(other.m_value);
  case kInt: return std::get<int>(m_value) == std::get<int>(other.m_value);
  case kDouble: return std::get<double>(m_value) == std::get<double>(other.m_value);
  case kString: return std::get<CKrString>(m_value) == std::get<CKrString>(other.m_value);
  case kPoint: return std::get<OdGePoint3d>(m_value) == std::get<OdGePoint3d>(other.m_value);
  case kObjectId: return std::get<OdDbObjectId>(m_value) == std::get<OdDbObjectId>(other.m_value);
  case kColor: return std::get<OdCmColor>(m_value) == std::get<OdCmColor>(other.m_value);
  case kCollection: return toCollection() == other.toCollection();
  }
  return false;
}
