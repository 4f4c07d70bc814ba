// A jogged radius: the radius from the centre to the chord point, drawn from
// an override centre through a jog.
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDbRadialDimensionLarge : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDbRadialDimensionLarge);

public:
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& point);
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& point);
  OdGePoint3d overrideCenter() const;
  void setOverrideCenter(const OdGePoint3d& point);
  OdGePoint3d jogPoint() const;
  void setJogPoint(const OdGePoint3d& point);
  double jogAngle() const;
  void setJogAngle(double value);
  ODDB_DIMENSION_EXT_ARC_MEMBERS;

  ODDB_DIMENSION_KIND_MEMBERS(OdDbRadialDimensionLarge);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_chordPoint;
  OdGePoint3d m_overrideCenter;
  OdGePoint3d m_jogPoint;
  double m_jogAngle = 0.0;
};
typedef OdSmartPtr<OdDbRadialDimensionLarge> OdDbRadialDimensionLargePtr;
