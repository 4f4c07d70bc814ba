// A clipper of geometry to a boundary: a closed polygon in the XY plane of
// the world, through which point lists (lines and polylines) are cut.
#pragma once

#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>
#include <kit/RxObject.h>

#include <vector>

class CKrGeometryClipper : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrGeometryClipper);

public:
  // The boundary; it closes from its last vertex to its first. Fewer than
  // three vertices leave nothing inside.
  virtual void SetBoundary(const OdGePoint2dArray& boundary) = 0;
  // The pieces of the open polyline through the vertices that lie inside
  // the boundary (on it counts as inside), each as its own polyline, in the
  // polyline's order; z follows the polyline. False when nothing is inside.
  virtual bool Clip(const OdGePoint3dArray& polyline, std::vector<OdGePoint3dArray>& inside) const = 0;
};
typedef OdSmartPtr<CKrGeometryClipper> CKrGeometryClipperPtr;
