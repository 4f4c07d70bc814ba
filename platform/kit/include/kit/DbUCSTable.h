// Named coordinate systems: the table "UCS".
#pragma once

#include <kit/DbSymbolTable.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

// Keeps a named coordinate system as an origin, two axes and an elevation, which the two DXF
// methods read and write; the table declared at the end holds these records.
class KIT_EXPORT OdDbUCSTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbUCSTableRecord);

public:
  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& origin);
  OdGeVector3d xAxis() const;
  void setXAxis(const OdGeVector3d& axis);
  OdGeVector3d yAxis() const;
  void setYAxis(const OdGeVector3d& axis);
  double elevation() const;
  void setElevation(double elevation);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbUCSTableRecord() = default;

private:
  OdGePoint3d m_origin;
  // No third axis is stored, so it must be derived: the defaults give X cross Y = (0, 0, 1).
  OdGeVector3d m_xAxis = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_yAxis = OdGeVector3d(0.0, 1.0, 0.0);
  // Held apart from the origin's own z.
  double m_elevation = 0.0;
};
typedef OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecordPtr;

ODDB_DECLARE_SYMBOL_TABLE(OdDbUCSTable, OdDbUCSTableRecord);
