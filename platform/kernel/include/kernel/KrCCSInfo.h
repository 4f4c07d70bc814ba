// One user coordinate system of a drawing, as a coordinate-system history
// keeps it: origin, axes, orthographic kind and the named record it came from.
#pragma once

#include <kernel/KrHistoryStack.h>

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

class OdDbDatabase;

class CKrCCSInfo : public CKrHistoryItem
{
public:
  CKrCCSInfo() = default;
  CKrCCSInfo(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
             const OdDbObjectId& namedCCS = OdDbObjectId(), int orthoType = 0);

  // Captures the current coordinate system of the drawing's active space
  // (model or paper); a null database gives the world system.
  void Init(const OdDbDatabase* database);

  // Same origin and axes (within the kit's tolerance), same kind and record.
  bool operator==(const CKrCCSInfo& other) const;
  bool operator!=(const CKrCCSInfo& other) const { return !(*this == other); }

  const OdGePoint3d& GetOrigin() const { return m_origin; }
  const OdGeVector3d& GetXAxis() const { return m_xAxis; }
  const OdGeVector3d& GetYAxis() const { return m_yAxis; }
  // 0 for none, else the kit's orthographic view kind.
  int GetOrthoType() const { return m_orthoType; }
  // The named coordinate-system record, null for an unnamed system.
  OdDbObjectId GetNamedCCS() const { return m_namedCCS; }

  // Repairs an entry whose named record has gone: the system keeps its
  // origin and axes and becomes unnamed.
  void Validate();

private:
  OdGePoint3d m_origin;
  OdGeVector3d m_xAxis = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_yAxis = OdGeVector3d(0.0, 1.0, 0.0);
  int m_orthoType = 0;
  OdDbObjectId m_namedCCS;
};
