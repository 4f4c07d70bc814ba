// The radius of a circle or arc: from the centre to the chord point.
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDbRadialDimension : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDbRadialDimension);

public:
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& point);
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& point);
  double leaderLength() const;
  void setLeaderLength(double value);
  ODDB_DIMENSION_EXT_ARC_MEMBERS;

  ODDB_DIMENSION_KIND_MEMBERS(OdDbRadialDimension);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_chordPoint;
  double m_leaderLength = 0.0;
};
typedef OdSmartPtr<OdDbRadialDimension> OdDbRadialDimensionPtr;
