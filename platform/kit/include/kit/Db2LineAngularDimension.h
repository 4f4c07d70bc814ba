// The angle between two lines, each given by a start and an end point, in the
// sector that holds the arc point.
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDb2LineAngularDimension : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDb2LineAngularDimension);

public:
  OdGePoint3d xLine1Start() const;
  void setXLine1Start(const OdGePoint3d& point);
  OdGePoint3d xLine1End() const;
  void setXLine1End(const OdGePoint3d& point);
  OdGePoint3d xLine2Start() const;
  void setXLine2Start(const OdGePoint3d& point);
  OdGePoint3d xLine2End() const;
  void setXLine2End(const OdGePoint3d& point);
  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& point);

  ODDB_DIMENSION_KIND_MEMBERS(OdDb2LineAngularDimension);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_xLine1Start;
  OdGePoint3d m_xLine1End;
  OdGePoint3d m_xLine2Start;
  OdGePoint3d m_arcPoint;
};
typedef OdSmartPtr<OdDb2LineAngularDimension> OdDb2LineAngularDimensionPtr;
