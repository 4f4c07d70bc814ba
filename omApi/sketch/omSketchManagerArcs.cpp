// The sketch manager's circles and arcs by points: through three points, by
// centre and diameter, and by centre, start and end point.
#include "omSketchManager_o.h"

#include "omSketchEditSupport.h"

#include "document/omDocument_o.h"
#include "object/omWrapperLookup.h"
#include "curves/omCircle_o.h"

#include <om/omMathPoint.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/GeCircArc3d.h>

#include <cmath>

namespace
{
// The angle of the point seen from the centre, counter-clockwise about Z
// from the X axis, in [0, 2π).
double angleOf(const OdGePoint3d& centre, const OdGePoint3d& point)
{
  return OdGeVector3d::kXAxis.angleTo(point - centre, OdGeVector3d::kZAxis);
}

// The circle through the three math points; false for a null point or
// points that fix no circle.
bool circleThrough(omMathPoint* first, omMathPoint* second, omMathPoint* third, OdGeCircArc3d& circle,
                   OdGePoint3d& p1, OdGePoint3d& p3)
{
  OdGePoint3d p2;
  if (!omSketchEdit::positionOf(first, p1) || !omSketchEdit::positionOf(second, p2) ||
      !omSketchEdit::positionOf(third, p3))
    return false;
  OdGeError status = OdGe::kOk;
  circle.set(p1, p2, p3, status);
  return status == OdGe::kOk;
}
} // namespace

// The common shape of an insertion for the circles and arcs of this file:
// the kit entity with the database's defaults and THICKNESS, its geometry,
// then its wrapper; a kit error gives 0.
template <class T, class Kit, class Api, class Geometry>
static int insertRound(omSketchManager_o* manager, Api** out, const wchar_t* name, Geometry geometry)
{
  OdDbDatabase* database = manager->GetDatabase();
  if (manager->GetBlockTableRecord().isNull() || database == nullptr)
    return 0;
  try
  {
    OdSmartPtr<Kit> entity = Kit::createObject();
    entity->setDatabaseDefaults(database, true);
    entity->setThickness(database->getTHICKNESS());
    geometry(entity.get());
    if (omSketchEdit::inTemporaryEntityMode())
    {
      *out = omDocument_o::getOmObject<T>(entity, nullptr);
      return *out != nullptr ? 1 : 0;
    }
    manager->StartUndoRecord(CKrString(name));
    OdDbBlockTableRecordPtr block = manager->GetBlockTableRecord();
    if (block.isNull())
      return 0;
    const OdDbObjectId id = block->appendOdDbEntity(entity.get());
    block = nullptr;
    *out = omDocument_o::getOmObject<T>(id, manager->GetomDoc());
    return *out != nullptr ? 1 : 0;
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}

int omSketchManager_o::InsertCircleBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third,
                                             omCircle** out)
{
  OdGeCircArc3d circle;
  OdGePoint3d p1, p3;
  if (!circleThrough(first, second, third, circle, p1, p3) || GetDatabase() == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  return insertRound<omCircle_o, OdDbCircle>(this, out, L"InsertCircleBy3Points", [&](OdDbCircle* made) {
    made->setCenter(circle.center());
    made->setRadius(std::fabs(circle.radius()));
  });
}

int omSketchManager_o::InsertCircleByDiameter(double x, double y, double z, double diameter, omCircle** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  const double radius = diameter / 2.0;
  if (!(radius > 1e-10) || !std::isfinite(radius) || !std::isfinite(x + y + z))
    return 0;
  return insertRound<omCircle_o, OdDbCircle>(this, out, L"InsertCircleByDiameter", [&](OdDbCircle* made) {
    made->setCenter(OdGePoint3d(x, y, z));
    made->setRadius(radius);
  });
}

int omSketchManager_o::InsertArcBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third,
                                          omCircleArc** out)
{
  OdGeCircArc3d circle;
  OdGePoint3d p1, p3;
  if (!circleThrough(first, second, third, circle, p1, p3) || GetDatabase() == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  const double a1 = angleOf(circle.center(), p1), a3 = angleOf(circle.center(), p3);
  return insertRound<omCircleArc_o, OdDbArc>(this, out, L"InsertArcBy3Points", [&](OdDbArc* made) {
    made->setCenter(circle.center());
    made->setRadius(std::fabs(circle.radius()));
    // Counter-clockwise from start to end whichever way the points run.
    const bool counterClockwise = made->normal().isEqualTo(circle.normal());
    made->setStartAngle(counterClockwise ? a1 : a3);
    made->setEndAngle(counterClockwise ? a3 : a1);
  });
}

int omSketchManager_o::InsertArcByCenter2Points2(omMathPoint* centre, omMathPoint* start, omMathPoint* end,
                                                 omCircleArc** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdGePoint3d c, s, e;
  if (!omSketchEdit::positionOf(centre, c) || !omSketchEdit::positionOf(start, s) ||
      !omSketchEdit::positionOf(end, e) || s.isEqualTo(c) || e.isEqualTo(c))
    return 0;
  return insertRound<omCircleArc_o, OdDbArc>(this, out, L"InsertArcByCenter2Points2", [&](OdDbArc* made) {
    made->setCenter(c);
    made->setRadius(c.distanceTo(s));
    made->setStartAngle(angleOf(c, s));
    made->setEndAngle(angleOf(c, e));
  });
}

int omSketchManager_o::InsertArcByCenter2Points(const QList<double>& centre, const QList<double>& start,
                                                const QList<double>& end, omCircleArc** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdGePoint3d c, s, e;
  if (!omSketchEdit::pointOf(centre, 0, c) || !omSketchEdit::pointOf(start, 0, s) ||
      !omSketchEdit::pointOf(end, 0, e) || s.isEqualTo(c) || e.isEqualTo(c))
    return 0;
  return insertRound<omCircleArc_o, OdDbArc>(this, out, L"InsertArcByCenter2Points", [&](OdDbArc* made) {
    made->setCenter(c);
    made->setRadius(c.distanceTo(s));
    made->setStartAngle(angleOf(c, s));
    made->setEndAngle(angleOf(c, e));
  });
}
