// Light-weight polylines: their vertices when they have no bulges, else
// points by the chord tolerance in the plan.
#include "KrCurveKind.h"

#include <kit/DbPolyline.h>

namespace
{
class PolylineKind : public KrKinds::CurveKind
{
public:
  PolylineKind() : CurveKind(Parameter::kVertex) {}

  bool vertices(const OdDbEntity* entity, std::vector<OdGePoint3d>& points) const override
  {
    const OdDbPolyline* polyline = static_cast<const OdDbPolyline*>(entity);
    if (!polyline->isOnlyLines())
      return false;
    points.reserve(polyline->numVerts() + 1);
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
      OdGePoint3d point;
      polyline->getPointAt(i, point);
      points.push_back(point);
    }
    if (polyline->isClosed() && !points.empty())
      points.push_back(points.front());
    return true;
  }

  bool bulgedPoints(const OdDbEntity* entity, double tolerance, std::vector<OdGePoint3d>& out) const override
  {
    const OdDbPolyline* polyline = static_cast<const OdDbPolyline*>(entity);
    if (!KrDisplay::isPlanNormal(polyline->normal()))
      return false;
    KrDisplay::bulgedPoints(polyline, tolerance, out);
    return true;
  }

  bool withinExtents(const OdDbEntity* entity) const override { return entity->isA() == OdDbPolyline::desc(); }
};

OdStaticRxObject<PolylineKind> s_polylineKind;
const KrEntityKinds::Row s_polylineRow(&OdDbPolyline::desc, s_polylineKind);
} // namespace
