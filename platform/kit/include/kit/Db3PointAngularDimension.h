// The angle at a centre point between two points, in the sector that holds the
// arc point.
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDb3PointAngularDimension : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDb3PointAngularDimension);

public:
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);
  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& point);

  ODDB_DIMENSION_KIND_MEMBERS(OdDb3PointAngularDimension);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_center;
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
};
typedef OdSmartPtr<OdDb3PointAngularDimension> OdDb3PointAngularDimensionPtr;
