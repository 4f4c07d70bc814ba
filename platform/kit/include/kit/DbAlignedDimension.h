// A linear dimension along the line through its two extension line points; the
// dimension line passes through the dimension line point.
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDbAlignedDimension : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDbAlignedDimension);

public:
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);
  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& point);
  // The angle of the extension lines (0: square to the dimension line).
  double oblique() const;
  void setOblique(double value);

  ODDB_DIMENSION_KIND_MEMBERS(OdDbAlignedDimension);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
  double m_oblique = 0.0;
};
typedef OdSmartPtr<OdDbAlignedDimension> OdDbAlignedDimensionPtr;
