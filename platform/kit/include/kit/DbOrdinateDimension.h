// The X or Y distance of a feature point from an origin, with a leader from
// the feature to the leader end point. The axes are those of the plane.
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDbOrdinateDimension : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDbOrdinateDimension);

public:
  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& point);
  OdGePoint3d definingPoint() const;
  void setDefiningPoint(const OdGePoint3d& point);
  OdGePoint3d leaderEndPoint() const;
  void setLeaderEndPoint(const OdGePoint3d& point);
  bool isUsingXAxis() const;
  bool isUsingYAxis() const;
  void useXAxis();
  void useYAxis();

  ODDB_DIMENSION_KIND_MEMBERS(OdDbOrdinateDimension);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_feature;
  OdGePoint3d m_leaderEnd;
};
typedef OdSmartPtr<OdDbOrdinateDimension> OdDbOrdinateDimensionPtr;
