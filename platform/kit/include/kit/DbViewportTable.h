// Viewports of model space: the table "VPORT"; "*Active" is the current
// arrangement (one record per tile).
#pragma once

#include <kit/DbViewTable.h>
#include <kit/GeVector2d.h>

class KIT_EXPORT OdDbViewportTableRecord : public OdDbAbstractViewTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbViewportTableRecord);

public:
  // The tile on the screen, from (0,0) to (1,1).
  OdGePoint2d lowerLeftCorner() const;
  void setLowerLeftCorner(const OdGePoint2d& point);
  OdGePoint2d upperRightCorner() const;
  void setUpperRightCorner(const OdGePoint2d& point);
  bool snapEnabled() const;
  void setSnapEnabled(bool enabled);
  OdGePoint2d snapBase() const;
  void setSnapBase(const OdGePoint2d& base);
  OdGeVector2d snapIncrements() const;
  void setSnapIncrements(const OdGeVector2d& increments);
  double snapAngle() const;
  void setSnapAngle(double angle);
  bool isometricSnapEnabled() const;
  void setIsometricSnapEnabled(bool enabled);
  OdInt16 snapPair() const;
  void setSnapPair(OdInt16 pair);
  bool gridEnabled() const;
  void setGridEnabled(bool enabled);
  OdGeVector2d gridIncrements() const;
  void setGridIncrements(const OdGeVector2d& increments);
  OdUInt16 circleSides() const;
  void setCircleSides(OdUInt16 sides);
  bool fastZoomsEnabled() const;
  void setFastZoomsEnabled(bool enabled);
  // UCSICON: bit 1 on, bit 2 at the origin.
  bool iconEnabled() const;
  void setIconEnabled(bool enabled);
  bool iconAtOrigin() const;
  void setIconAtOrigin(bool atOrigin);
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool saved);
  // The tile's coordinate system by name: the record of a named one (345),
  // or one of the six orthographic systems (79: 1 top ... 6 right) of a base
  // record (346, null for the world). The base class's setUcs of an origin
  // and axes makes it unnamed.
  OdDbObjectId ucsName() const;
  OdDbObjectId ucsBase() const;
  bool isUcsOrthographic(OdInt16* orthographicView = nullptr) const;
  void setUcs(const OdDbObjectId& ucsId);
  // A value outside 1 to 6 raises eInvalidInput.
  void setUcs(OdInt16 orthographicView, const OdDbObjectId& baseUcsId = OdDbObjectId());
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbViewportTableRecord();

private:
  OdGePoint2d m_lowerLeft;
  OdGePoint2d m_upperRight = OdGePoint2d(1.0, 1.0);
  bool m_snap = false;
  OdGePoint2d m_snapBase;
  OdGeVector2d m_snapIncr = OdGeVector2d(0.5, 0.5);
  double m_snapAngle = 0.0;
  bool m_isoSnap = false;
  OdInt16 m_snapPair = 0;
  bool m_grid = false;
  OdGeVector2d m_gridIncr = OdGeVector2d(0.5, 0.5);
  OdUInt16 m_circleSides = 1000;
  bool m_fastZoom = true;
  OdInt16 m_ucsIcon = 3;
  bool m_ucsPerViewport = true;
  OdDbObjectId m_ucsName, m_ucsBase;
  OdInt16 m_orthoView = 0;
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;

ODDB_DECLARE_SYMBOL_TABLE(OdDbViewportTable, OdDbViewportTableRecord);
