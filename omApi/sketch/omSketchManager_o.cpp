/*
 * Builds lines, circles, arcs, rays, ellipses, polylines, splines and points for an add-in in the
 * block of a model or a sheet. The Insert methods clear the out-parameter and check their numbers,
 * then hand the geometry as a lambda to insert, the ellipse forms by way of insertEllipse. insert
 * makes the kit entity, runs the lambda and leaves the append and the wrapper to createOmObject.
 * Document, database and block are looked up from the parent at each call, so the parent must stay
 * valid while the manager is in use. Success is 1 and failure 0.
 */
#include "omSketchManager_o.h"

#include "document/omDocument_o.h"
#include "object/omSketchLink.h"
#include "object/omWrapperLookup.h"
#include "curves/omCircle_o.h"
#include "curves/omEllipseArc_o.h"
#include "curves/omLine_o.h"
#include "curves/omPoint_o.h"
#include "curves/omPolyLine_o.h"
#include "curves/omRay_o.h"
#include "curves/omSpline_o.h"
#include "base/omWrapperLinks.h"

#include <om/omApplication.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>

#include <cmath>
#include <initializer_list>

namespace
{
// Has the signature that omSketchLink::install takes, so callers of the link need not know this
// class. The constant below exists for its side effect: its comma expression calls install while
// the statics of this source file are initialised, and then yields true.
omSketchManager* makeSketchManager(omObject* space) { return new omSketchManager_o(space); }
// The model and sheet wrappers make their sketch managers through the link.
const bool sketchMakerInstalled = (omSketchLink::install(&makeSketchManager), true);
} // namespace

omSketchManager_o::omSketchManager_o(omObject* parent)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(12));
}

omDocument_o* omSketchManager_o::GetomDoc()
{
  // A dynamic_cast of a null parent gives null, and a null parent counts as type 0, so a manager
  // without a parent simply has no document.
  omDbObject* owner = dynamic_cast<omDbObject*>(getOmParent());
  const int type = getOmParent() != nullptr ? static_cast<int>(getOmParent()->getOmType()) : 0;
  // Types 3 and 4, the model and the sheet, lead to a document; a parent of another type gives
  // null even if it belongs to one.
  return owner != nullptr && (type == 3 || type == 4) ? dynamic_cast<omDocument_o*>(owner->GetomDoc()) : nullptr;
}

OdDbDatabase* omSketchManager_o::GetDatabase()
{
  omDocument_o* document = GetomDoc();
  return document != nullptr ? document->GetKrDatabase() : nullptr;
}

OdDbBlockTableRecordPtr omSketchManager_o::GetBlockTableRecord()
{
  // A database found here proves that the parent exists and has type 3 or 4, because GetomDoc
  // tests both. The code below relies on it when it uses the parent without a null test and takes
  // a type other than 4 for the model.
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr)
    return OdDbBlockTableRecordPtr();
  // A sheet draws in its own block, whichever sheet is current.
  if (getOmParent()->getOmType() == static_cast<omObjectType_e>(4))
  {
    omDbObject* sheet = dynamic_cast<omDbObject*>(getOmParent());
    return OdDbBlockTableRecord::cast(sheet != nullptr ? sheet->GetObjectPtr(true, false).get() : nullptr);
  }
  // Opened for write because createOmObject appends to it.
  OdDbObjectPtr block = database->getModelSpaceId().openObject(OdDb::kForWrite);
  return OdDbBlockTableRecord::cast(block.get());
}

void omSketchManager_o::StartUndoRecord(const CKrString& name)
{
  if (omDocument_o* document = GetomDoc())
    document->StartUndoRecord(name);
}

namespace
{
const double kTwoPi = 6.283185307179586;

// A given out-parameter, set to null.
template <class Api>
bool startOut(Api** out)
{
  // Callers put this first in an || chain. A null out therefore ends the call before anything is
  // written through it, and a valid one is already null when a later check on the numbers returns
  // 0.
  if (out == nullptr)
    return false;
  *out = nullptr;
  return true;
}

bool finite(std::initializer_list<double> values)
{
  // A single NaN or infinity refuses the whole set, before a kit object is made.
  for (double v : values)
    if (!std::isfinite(v))
      return false;
  return true;
}

// The database's THICKNESS for the kit classes that have a thickness.
template <class Kit>
auto giveThickness(Kit* entity, double thickness, int) -> decltype(entity->setThickness(thickness), void())
{
  entity->setThickness(thickness);
}

// The fallback for kit classes without setThickness, for which the overload above drops out in
// substitution. insert passes the literal 0, an int: the overload above matches it exactly and
// wins when it exists, while this one needs a conversion to long.
template <class Kit>
void giveThickness(Kit*, double, long)
{
}

bool temporaryEntityMode()
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  bool mode = false;
  // The call must answer 1 and the flag must be set. With no application, or when the flag cannot
  // be read, entities go into the drawing.
  return application != nullptr && application->get_TemporaryEntityMode(&mode) == 1 && mode;
}
} // namespace

// In the temporary-entity mode the entity stays out of the drawing: its
// wrapper, without parent or reactor, holds it.
template <class T>
T* omSketchManager_o::createOmObject(const OdDbEntityPtr& entity, const CKrString& name)
{
  // Returning here skips both the undo record and the append.
  if (temporaryEntityMode())
    return omDocument_o::getOmObject<T>(entity, nullptr);
  StartUndoRecord(name);
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (block.isNull())
    return nullptr;
  const OdDbObjectId id = block->appendOdDbEntity(entity.get());
  // Lets go of the block before the wrapper is made, so that it is not held open for write during
  // getOmObject.
  block = nullptr;
  return omDocument_o::getOmObject<T>(id, GetomDoc());
}

int omSketchManager_o::IsSame(omSketchManager* other)
{
  // Compares the parents, not the managers, so two separate manager objects for one space count as
  // the same.
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

// A call names T, the wrapper class, and Kit, the entity class; Api and Geometry are deduced from
// out and the lambda. T* must convert to Api*, as omLine_o* does to omLine*.
template <class T, class Kit, class Api, class Geometry>
int omSketchManager_o::insert(Api** out, const wchar_t* name, Geometry geometry)
{
  // Tested before anything is made, so that without a block neither an entity nor an undo record
  // comes about. The temporary pointer ends with this statement, and createOmObject opens the
  // block again. The test also holds in the temporary-entity mode.
  if (GetBlockTableRecord().isNull())
    return 0;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    OdSmartPtr<Kit> entity = Kit::createObject();
    if (entity.isNull())
      return 0;
    entity->setDatabaseDefaults(database, true);
    // The thickness comes before the geometry, so a lambda can still replace it, as the one in
    // InsertPolyline2D does.
    giveThickness(entity.get(), database->getTHICKNESS(), 0);
    // The geometry is set while the entity is still outside the block. On a code other than eOk
    // the smart pointer drops the entity, and no undo record has been started.
    if (geometry(entity.get()) != eOk)
      return 0;
    *out = createOmObject<T>(OdDbEntityPtr(entity.get()), CKrString(name));
    return *out != nullptr ? 1 : 0;
  }
  catch (const OdError&)
  {
    *out = nullptr;
    return 0;
  }
}

int omSketchManager_o::InsertLine(double x1, double y1, double z1, double x2, double y2, double z2, omLine** out)
{
  if (!startOut(out) || !finite({x1, y1, z1, x2, y2, z2}))
    return 0;
  return insert<omLine_o, OdDbLine>(out, L"InsertLine", [&](OdDbLine* line) {
    line->setStartPoint(OdGePoint3d(x1, y1, z1));
    line->setEndPoint(OdGePoint3d(x2, y2, z2));
    return eOk;
  });
}

int omSketchManager_o::InsertCircle(double x, double y, double z, double radius, omCircle** out)
{
  // Written as !(radius > 1e-10) the test also refuses NaN, for which the comparison is false;
  // infinity passes it and needs the test of its own.
  if (!startOut(out) || !finite({x, y, z}) || !(radius > 1e-10) || !std::isfinite(radius))
    return 0;
  return insert<omCircle_o, OdDbCircle>(out, L"InsertCircle", [&](OdDbCircle* circle) {
    circle->setCenter(OdGePoint3d(x, y, z));
    circle->setRadius(std::fabs(radius));
    return eOk;
  });
}

int omSketchManager_o::InsertPoint(double x, double y, double z, omPoint** out)
{
  if (!startOut(out) || !finite({x, y, z}))
    return 0;
  return insert<omPoint_o, OdDbPoint>(out, L"InsertPoint", [&](OdDbPoint* point) {
    point->setPosition(OdGePoint3d(x, y, z));
    return eOk;
  });
}

int omSketchManager_o::InsertArc(double x, double y, double z, double radius, double start, double end,
                                 omCircleArc** out)
{
  if (!startOut(out) || !finite({x, y, z, radius, start, end}) || radius < 0.0)
    return 0;
  return insert<omCircleArc_o, OdDbArc>(out, L"InsertArc", [&](OdDbArc* arc) {
    arc->setCenter(OdGePoint3d(x, y, z));
    arc->setRadius(std::fabs(radius));
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return eOk;
  });
}

// The direction is the vector between the points, handed over unchanged; the
// kit refuses a zero one.
int omSketchManager_o::InsertRay(double x1, double y1, double z1, double x2, double y2, double z2, omRay** out)
{
  if (!startOut(out) || !finite({x1, y1, z1, x2, y2, z2}))
    return 0;
  return insert<omRay_o, OdDbRay>(out, L"InsertRay", [&](OdDbRay* ray) {
    ray->setBasePoint(OdGePoint3d(x1, y1, z1));
    // From (1, 1, 0) to (4, 5, 0) the kit gets (3, 4, 0), whose length is 5. If it throws an
    // OdError for a direction, insert catches it and the caller gets 0.
    ray->setUnitDir(OdGeVector3d(x2 - x1, y2 - y1, z2 - z1));
    return eOk;
  });
}

int omSketchManager_o::InsertInfiniteLine(double x1, double y1, double z1, double x2, double y2, double z2,
                                          omInfiniteLine** out)
{
  if (!startOut(out) || !finite({x1, y1, z1, x2, y2, z2}))
    return 0;
  return insert<omInfiniteLine_o, OdDbXline>(out, L"InsertInfiniteLine", [&](OdDbXline* line) {
    line->setBasePoint(OdGePoint3d(x1, y1, z1));
    line->setUnitDir(OdGeVector3d(x2 - x1, y2 - y1, z2 - z1));
    return eOk;
  });
}

int omSketchManager_o::InsertEllipseDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance,
                                                        omEllipseArc** out)
{
  // The angles 0 and two pi make the full ellipse; the arc forms pass the caller's angles instead.
  return insertEllipse(x1, y1, x2, y2, distance, false, false, 0.0, kTwoPi, L"InsertEllipseDistanceToOtherAxis", out);
}

int omSketchManager_o::InsertEllipseRotation(double x1, double y1, double x2, double y2, double rotation,
                                             omEllipseArc** out)
{
  return insertEllipse(x1, y1, x2, y2, rotation, true, false, 0.0, kTwoPi, L"InsertEllipseRotation", out);
}

int omSketchManager_o::InsertEllipseArcDistanceToOtherAxis(double x1, double y1, double x2, double y2,
                                                           double distance, double start, double end,
                                                           omEllipseArc** out)
{
  return insertEllipse(x1, y1, x2, y2, distance, false, true, start, end, L"InsertEllipseArcDistanceToOtherAxis",
                       out);
}

int omSketchManager_o::InsertEllipseArcRotation(double x1, double y1, double x2, double y2, double rotation,
                                                double start, double end, omEllipseArc** out)
{
  return insertEllipse(x1, y1, x2, y2, rotation, true, true, start, end, L"InsertEllipseArcRotation", out);
}

// The given axis runs from P1 to P2 about their midpoint; in the arc forms
// the half axis points towards P1, so the angles count from P1's side.
int omSketchManager_o::insertEllipse(double x1, double y1, double x2, double y2, double size, bool byRotation,
                                     bool arc, double start, double end, const wchar_t* name, omEllipseArc** out)
{
  if (!startOut(out) || !finite({x1, y1, x2, y2, size, start, end}))
    return 0;
  const OdGeVector3d along(x2 - x1, y2 - y1, 0.0);
  // Ends that coincide give no direction from which the perpendicular axis could be built.
  if (!arc && !byRotation && along.lengthSqrd() == 0.0)
    return 0;
  const OdGeVector3d half = arc ? along * -0.5 : along * 0.5;
  OdGeVector3d major = half;
  // By rotation the given axis stays the major one and the cosine becomes the ratio of minor to
  // major. The absolute value keeps the ratio from turning negative for angles beyond a quarter
  // turn.
  double ratio = std::fabs(std::cos(size));
  if (!byRotation)
  {
    // Half the given axis over the distance. A half axis of 5 with a distance of 0.04 gives 125
    // and is refused; a distance of 0 gives infinity here and is refused by the same test.
    const double r = half.length() / size;
    if (r > 100.0)
      return 0;
    // The ratio may not exceed 1, so the longer axis has to be the major one. For ends (0, 0) and
    // (10, 0), a distance of 2 gives r = 2.5: the given axis stays major with ratio 0.4. A
    // distance of 8 gives r = 0.625: the major axis becomes (0, -8, 0), at right angles to the
    // given one. In the arc forms both half and size change sign, so this perpendicular comes out
    // the same.
    ratio = r > 1.0 ? size / half.length() : r;
    if (r <= 1.0)
      major = half.crossProduct(OdGeVector3d::kZAxis).normal() * (arc ? -size : size);
  }
  const OdGePoint3d center((x1 + x2) / 2.0, (y1 + y2) / 2.0, 0.0);
  return insert<omEllipseArc_o, OdDbEllipse>(out, name, [&](OdDbEllipse* ellipse) {
    // set answers with a result code, which goes back to insert unchanged.
    return ellipse->set(center, OdGeVector3d::kZAxis, major, ratio, start, end);
  });
}

// A polyline has two vertices at least.
int omSketchManager_o::InsertPolyline2D(const QList<double>& points, bool closed, omPolyLine** out)
{
  if (!startOut(out) || points.isEmpty() || points.size() % 2 != 0)
    return 0;
  for (double v : points)
    if (!std::isfinite(v))
      return 0;
  return insert<omPolyLine_o, OdDbPolyline>(out, L"InsertPolyline2D", [&](OdDbPolyline* polyline) {
    polyline->setThickness(0.0);  // an inserted polyline takes no THICKNESS
    // The numbers 0, 0, 10, 0 give vertex 0 at (0, 0) and vertex 1 at (10, 0). The even count
    // tested above keeps i + 1 inside the list.
    for (int i = 0; i < points.size(); i += 2)
      polyline->addVertexAt(static_cast<unsigned int>(i / 2), OdGePoint2d(points.at(i), points.at(i + 1)), 0.0, -1.0,
                            -1.0, 0);
    polyline->setClosed(closed);
    return eOk;
  });
}

int omSketchManager_o::InsertPolyline3D(const QList<double>& points, bool closed, omPolyLine3D** out)
{
  if (!startOut(out) || points.isEmpty() || points.size() % 3 != 0)
    return 0;
  for (double v : points)
    if (!std::isfinite(v))
      return 0;
  return insert<omPolyLine3D_o, OdDb3dPolyline>(out, L"InsertPolyline3D", [&](OdDb3dPolyline* polyline) {
    for (int i = 0; i < points.size(); i += 3)
    {
      // Each vertex is an object of its own, appended while the polyline is not yet in a block.
      OdSmartPtr<OdDb3dPolylineVertex> vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(OdGePoint3d(points.at(i), points.at(i + 1), points.at(i + 2)));
      polyline->appendVertex(vertex.get());
    }
    if (closed)
      polyline->makeClosed();
    else
      polyline->makeOpen();
    return eOk;
  });
}

int omSketchManager_o::InsertSpline(const QList<double>& points, bool closed, double sx, double sy, double sz,
                                    double ex, double ey, double ez, omSpline** out)
{
  // Six numbers are two points, the fewest accepted. The end tangent must be finite even for a
  // closed spline, which does not use it.
  if (!startOut(out) || points.size() < 6 || points.size() % 3 != 0 || !finite({sx, sy, sz, ex, ey, ez}))
    return 0;
  OdGePoint3dArray fit;
  for (int i = 0; i < points.size(); i += 3)
  {
    const OdGePoint3d point(points.at(i), points.at(i + 1), points.at(i + 2));
    if (!finite({point.x, point.y, point.z}))
      return 0;
    // Compares with the last point kept: (0, 0, 0), (0, 0, 0), (5, 0, 0) leaves two points, while
    // a point that comes back later in the list stays. The test for an empty array must come
    // first, since last() needs an element.
    if (fit.isEmpty() || !point.isEqualTo(fit.last()))
      fit.push_back(point);
  }
  // Counted again because merging neighbours can leave a single point from a list that was long
  // enough.
  if (fit.size() < 2)
    return 0;
  // A closed spline ends on its first point: three distinct points become four, and a list that
  // already returns to its start gets no second copy.
  if (closed && !fit.last().isEqualTo(fit.first()))
    fit.push_back(fit.first());
  const OdGeVector3d startTangent(sx, sy, sz);
  // With the same tangent at both ends the closed curve passes its seam without a kink.
  const OdGeVector3d endTangent = closed ? startTangent : OdGeVector3d(ex, ey, ez);
  return insert<omSpline_o, OdDbSpline>(out, L"InsertSpline", [&](OdDbSpline* spline) {
    spline->setFitData(fit, 3, 0.0, startTangent, endTangent);
    return eOk;
  });
}
