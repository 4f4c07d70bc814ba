// Light-weight polylines: their vertices when they have no bulges, else
// points by the chord tolerance in the plan; with widths, a filled outline
// of each wide segment.
#include "KrCurveKind.h"
#include "KrWidePolyline.h"

#include <kit/DbPolyline.h>

namespace
{
class PolylineKind : public KrKinds::CurveKind
{
public:
  PolylineKind() : CurveKind(Parameter::kVertex) {}

  // The test on hasWidth has to stay the same as the one in parts: a polyline made as a group here
  // gets its parts from wideParts, any other goes through the curve path in both methods.
  void item(KrDisplay::ItemMaking& making) const override
  {
    if (static_cast<const OdDbPolyline*>(making.entity)->hasWidth())
      making.group();
    else
      CurveKind::item(making);
  }

  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    const OdDbPolyline* polyline = static_cast<const OdDbPolyline*>(made.entity);
    if (polyline->hasWidth())
      KrKinds::wideParts(KrKinds::planeOf(polyline), builder, made);
    else
      builder.curve(made, *this);
  }

  // Width is tested first because a wide polyline may have bulges as well, and paintWide takes it
  // either way. Of those without width, only the ones made of straight segments reach
  // CurveKind::paint.
  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const override
  {
    const OdDbPolyline* polyline = static_cast<const OdDbPolyline*>(entity);
    if (polyline->hasWidth())
      KrKinds::paintWide(KrKinds::planeOf(polyline), entity, xform, state);
    else if (!polyline->isOnlyLines())
      KrKinds::paintPlane(KrKinds::planeOf(polyline), entity, xform, state);
    else
      CurveKind::paint(entity, xform, state, depth);
  }

  // With bulges it returns false and leaves points untouched, since the vertices alone would turn
  // each arc into its chord. A closed polyline repeats its first vertex: three vertices give four
  // points, hence the one extra in reserve. An empty one is not closed, as front() needs an
  // element.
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
    // A polyline whose normal fails this test gets false, with nothing added to out.
    if (!KrDisplay::isPlanNormal(polyline->normal()))
      return false;
    KrDisplay::bulgedPoints(polyline, tolerance, out);
    return true;
  }

  // The class is compared exactly, so an object of a class derived from OdDbPolyline answers
  // false.
  bool withinExtents(const OdDbEntity* entity) const override { return entity->isA() == OdDbPolyline::desc(); }
};

OdStaticRxObject<PolylineKind> s_polylineKind;
const KrEntityKinds::Row s_polylineRow(&OdDbPolyline::desc, s_polylineKind);
} // namespace
