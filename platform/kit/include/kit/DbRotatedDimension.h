// A linear dimension measured along a direction (its rotation in the plane);
// the dimension line passes through the dimension line point.
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDbRotatedDimension : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDbRotatedDimension);

public:
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);
  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& point);
  double oblique() const;
  void setOblique(double value);
  double rotation() const;
  void setRotation(double value);

  ODDB_DIMENSION_KIND_MEMBERS(OdDbRotatedDimension);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
  double m_oblique = 0.0;
  double m_rotation = 0.0;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;
