// The length of an arc about its centre between the two extension line points
// (the arc that holds the arc point).
#pragma once

#include <kit/DbDimension.h>

class KIT_EXPORT OdDbArcDimension : public OdDbDimension
{
  ODDB_DECLARE_MEMBERS(OdDbArcDimension);

public:
  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& point);
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);
  // The angles of the measured arc's ends (radians in the plane).
  double arcStartParam() const;
  void setArcStartParam(double value);
  double arcEndParam() const;
  void setArcEndParam(double value);
  bool isPartial() const;
  void setIsPartial(bool partial);
  bool hasLeader() const;
  void setHasLeader(bool leader);
  OdGePoint3d leader1Point() const;
  void setLeader1Point(const OdGePoint3d& point);
  OdGePoint3d leader2Point() const;
  void setLeader2Point(const OdGePoint3d& point);
  // The arc length symbol (DIMARCSYM): 0 before the text, 1 above, 2 none.
  OdInt16 arcSymbolType() const;
  void setArcSymbolType(OdInt16 type);

  ODDB_DIMENSION_KIND_MEMBERS(OdDbArcDimension);
  OdString subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const override;

private:
  OdGePoint3d m_center;
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
  OdGePoint3d m_leader1;
  OdGePoint3d m_leader2;
  double m_arcStart = 0.0;
  double m_arcEnd = 0.0;
  bool m_partial = false;
  bool m_leader = false;
};
typedef OdSmartPtr<OdDbArcDimension> OdDbArcDimensionPtr;
