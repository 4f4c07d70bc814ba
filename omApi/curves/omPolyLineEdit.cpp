// The planar polyline's changes as a whole: splitting, curve and spline
// fitting and their removal (with the change of kind they need), and joins.
#include "omPolyLine_o.h"

#include "omCircle_o.h"
#include "omLine_o.h"
#include "omPolyLineVertices.h"

#include "object/omWrapperLookup.h"

#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/GeMatrix3d.h>

#include <cmath>

namespace
{
// The wrappers of an id move with it from the object that left it to the one that took it.
void followHandOver(OdDbObject* from, OdDbObject* to)
{
  for (omEntityReactorPtr reactor = omEntityReactor::find(from); !reactor.isNull();
       reactor = omEntityReactor::find(from))
  {
    omObject* wrapper = reactor->GetOmObject();
    from->removeReactor(reactor.get());
    if (wrapper != nullptr)
      omEntityReactor::attach(to, wrapper);
  }
}

// One vertex of a polyline in the plane of another: its point, and the
// bulge and widths of the segment that starts at it.
struct PlaneVertex
{
  OdGePoint2d point;
  double bulge = 0.0, start = 0.0, end = 0.0;
};

OdGePoint2d toPolylinePlane(const OdGeVector3d& normal, const OdGePoint3d& world)
{
  const OdGePoint3d p = OdGeMatrix3d::worldToPlane(normal) * world;
  return OdGePoint2d(p.x, p.y);
}

OdGeVector3d polylineNormal(const OdDbCurve* curve)
{
  if (const OdDbPolyline* light = OdDbPolyline::cast(curve).get())
    return light->normal();
  if (const OdDb2dPolyline* heavy = OdDb2dPolyline::cast(curve).get())
    return heavy->normal();
  return OdGeVector3d::kZAxis;
}

// The vertices of a planar polyline in the plane of the normal (the
// direction of its arcs flips for an opposite normal); a fitted 2-D
// polyline gives its frame with straight segments.
std::vector<PlaneVertex> planeVertices(const OdDbCurve* curve, const OdGeVector3d& normal)
{
  std::vector<PlaneVertex> out;
  const double turn = polylineNormal(curve).dotProduct(normal) < 0 ? -1.0 : 1.0;
  if (const OdDbPolyline* light = OdDbPolyline::cast(curve).get())
  {
    for (unsigned int i = 0; i < light->numVerts(); ++i)
    {
      PlaneVertex v;
      OdGePoint3d world;
      light->getPointAt(i, world);
      v.point = toPolylinePlane(normal, world);
      v.bulge = turn * light->getBulgeAt(i);
      light->getWidthsAt(i, v.start, v.end);
      out.push_back(v);
    }
    return out;
  }
  const OdDb2dPolyline* heavy = OdDb2dPolyline::cast(curve).get();
  const bool fitted = heavy->polyType() != OdDb::k2dSimplePoly;
  for (const OdDbObjectId& id : omVertexIds(heavy, true))
  {
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(id.openObject());
    if (vertex.isNull())
      continue;
    PlaneVertex v;
    v.point = toPolylinePlane(normal, heavy->vertexPosition(*vertex));
    v.bulge = fitted ? 0.0 : turn * vertex->bulge();
    v.start = vertex->startWidth(), v.end = vertex->endWidth();
    out.push_back(v);
  }
  return out;
}

const double kJoinTolerance = 1e-6;

// Which end of the polyline meets which end of the curve: (a) its end the
// curve's start, (b) its end the curve's end, (c) its start the curve's
// start, (d) its start the curve's end; 0 for none.
char joinCase(const OdDbCurve* polyline, const OdDbCurve* curve)
{
  OdGePoint3d ps, pe, s, e;
  if (polyline->getStartPoint(ps) != eOk || polyline->getEndPoint(pe) != eOk || curve->getStartPoint(s) != eOk ||
      curve->getEndPoint(e) != eOk)
    return 0;
  // Ends meet within the tolerance of the program's own joins: a curve's end
  // computed from its centre and angles lies a little off the vertex.
  const OdGeTol tol(kJoinTolerance, OdGeContext::gTol.equalVector());
  return pe.isEqualTo(s, tol) ? 'a' : pe.isEqualTo(e, tol) ? 'b' : ps.isEqualTo(s, tol) ? 'c' : ps.isEqualTo(e, tol) ? 'd' : 0;
}

// The curve of a wrapper of this module, opened for write; null unless writable.
OdDbCurvePtr openJoinedCurve(omObject* other)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(other);
  if (wrapper == nullptr)
    return OdDbCurvePtr();
  OdDbCurvePtr curve = OdDbCurve::cast(wrapper->GetObjectPtr(true, false).get());
  return !curve.isNull() && curve->isWriteEnabled() ? curve : OdDbCurvePtr();
}

// Adds a point at the front or the back of the polyline; the new segment's bulge.
void addAtPolylineEnd(const OdDbCurvePtr& polyline, const OdGePoint3d& world, bool atFront, double bulge, OdDbDatabase* db)
{
  if (OdDbPolyline* light = OdDbPolyline::cast(polyline).get())
  {
    const unsigned int n = light->numVerts();
    light->addVertexAt(atFront ? 0 : n, toPolylinePlane(light->normal(), world), 0.0, -1.0, -1.0, 0);
    light->setBulgeAt(atFront ? 0 : n - 1, bulge);
    return;
  }
  OdDb2dPolyline* heavy = OdDb2dPolyline::cast(polyline).get();
  const OdDb::Poly2dType type = heavy->polyType();
  if (type != OdDb::k2dSimplePoly)
    heavy->straighten();  // the frame grows; it is fitted again below
  const std::vector<OdDbObjectId> own = omVertexIds(heavy, true);
  OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
  if (db != nullptr)
    vertex->setDatabaseDefaults(db, false);
  const OdGePoint2d at = toPolylinePlane(heavy->normal(), world);
  vertex->setPosition(OdGePoint3d(at.x, at.y, heavy->elevation()));
  if (atFront)
  {
    vertex->setBulge(bulge);
    heavy->insertVertexAt(OdDbObjectId(), vertex.get());
  }
  else
  {
    if (!own.empty())
      OdDb2dVertex::cast(own.back().openObject(OdDb::kForWrite))->setBulge(bulge);
    heavy->appendVertex(vertex.get());
  }
  if (type != OdDb::k2dSimplePoly)
    heavy->convertToPolyType(type);
}
} // namespace

OdSmartPtr<OdDb2dPolyline> omPolyLine_o::ConvertTo2D(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (OdDb2dPolyline* heavy = OdDb2dPolyline::cast(object).get())
    return heavy;
  OdDbPolylinePtr light = OdDbPolyline::cast(object);
  if (light.isNull())
    return OdDb2dPolylinePtr();
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::createObject();
  if (light->convertTo(heavy.get(), true) != eOk)
    return OdDb2dPolylinePtr();
  followHandOver(light.get(), heavy.get());
  light = nullptr;
  object = nullptr;
  return OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite));
}

OdSmartPtr<OdDbPolyline> omPolyLine_o::ConvertToSimple(const OdSmartPtr<OdDb2dPolyline>& heavy)
{
  const OdDbObjectId id = heavy->objectId();
  if (heavy->straighten() != eOk)
    return OdDbPolylinePtr();
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  if (light->convertFrom(heavy.get(), true) != eOk)
    return OdDbPolylinePtr();
  followHandOver(heavy.get(), light.get());
  return id.isNull() ? light : OdDbPolyline::cast(id.openObject(OdDb::kForWrite));
}

// Fitting is refused on a locked layer like every other change.
int omPolyLine_o::fit(bool* done, bool spline)
{
  if (done == nullptr)
    return 0;
  *done = false;
  const OdDbObjectId id = GetObjectId();
  if (id.isNull() || openWritable().isNull())
    return 0;
  omPolyUndo(GetomDoc(), spline ? L"PolylineSpline" : L"PolylineFit");
  const int result = omPolyGuarded([&] {
    OdDb2dPolylinePtr heavy = ConvertTo2D(id);
    if (heavy.isNull())
      return 0;
    return (spline ? heavy->splineFit() : heavy->curveFit()) == eOk ? 1 : 0;
  });
  *done = result == 1;
  return result;
}

// A kit error after the record was started is a failure too.
int omPolyLine_o::Decurve(bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::cast(openWritable().get());
  if (heavy.isNull())
    return 0;
  omPolyUndo(GetomDoc(), L"Decurve");
  const int result = omPolyGuarded([&] { return ConvertToSimple(heavy).isNull() ? 0 : 1; });
  *done = result == 1;
  return result;
}

int omPolyLine_o::Split(long index, omPolyLine** piece, bool* done)
{
  if (piece == nullptr || done == nullptr)
    return 0;
  *piece = nullptr;
  *done = false;
  if (index < 1)
    return 0;
  OdDbCurvePtr curve = openWritable();
  if (curve.isNull())
    return 0;
  const int result = omPolyGuarded([&] { return splitPlanar(curve, index, piece); });
  *done = result == 1;
  return result;
}

namespace
{
void copyPolylinePlane(const OdDbEntity* from, OdDbPolyline* light, OdDb2dPolyline* heavy)
{
  const OdGeVector3d normal = polylineNormal(OdDbCurve::cast(from).get());
  const OdDbPolyline* l = OdDbPolyline::cast(from).get();
  const OdDb2dPolyline* h = OdDb2dPolyline::cast(from).get();
  const double elevation = l != nullptr ? l->elevation() : h->elevation();
  const double thickness = l != nullptr ? l->thickness() : h->thickness();
  if (light != nullptr)
    light->setNormal(normal), light->setElevation(elevation), light->setThickness(thickness);
  if (heavy != nullptr)
    heavy->setNormal(normal), heavy->setElevation(elevation), heavy->setThickness(thickness);
}

// The light-weight piece from vertex k on, with each vertex's bulge and
// widths; the polyline keeps vertices 0 to k and is left open.
OdDbEntityPtr splitLight(OdDbPolyline* old, unsigned int k, OdDbDatabase* db)
{
  OdDbPolylinePtr piece = OdDbPolyline::createObject();
  piece->setDatabaseDefaults(db, true);
  piece->setPropertiesFrom(old, true);
  copyPolylinePlane(old, piece.get(), nullptr);
  const unsigned int n = old->numVerts();
  const bool closed = old->isClosed();
  for (unsigned int j = k; j < n; ++j)
  {
    OdGePoint2d point;
    double s = -1.0, e = -1.0;
    old->getPointAt(j, point);
    const bool last = j + 1 == n && !closed;
    if (!last)
      old->getWidthsAt(j, s, e);
    piece->addVertexAt(j - k, point, last ? 0.0 : old->getBulgeAt(j), s, e, 0);
  }
  if (closed)
  {
    OdGePoint2d first;
    double s = 0.0, e = 0.0;
    old->getPointAt(0, first);
    old->getWidthsAt(0, s, e);
    piece->addVertexAt(n - k, first, 0.0, s, e, 0);
  }
  const double constant = old->getConstantWidth();
  if (constant != 0.0)
    piece->setConstantWidth(constant);
  piece->setClosed(false);
  piece->setPlinegen(old->hasPlinegen());
  while (old->numVerts() - 1 > k)
    old->removeVertexAt(k + 1);
  old->setBulgeAt(k, 0.0);
  old->setClosed(false);
  return piece;
}

// The 2-D piece from own vertex k on (copies of the vertices); the
// polyline's later vertices are erased and it is left open.
OdDbEntityPtr splitHeavy(OdDb2dPolyline* old, long k, OdDbDatabase* db, omWrapperHome* document)
{
  OdDb2dPolylinePtr piece = OdDb2dPolyline::createObject();
  piece->setDatabaseDefaults(db, true);
  piece->setPropertiesFrom(old, true);
  copyPolylinePlane(old, nullptr, piece.get());
  const std::vector<OdDbObjectId> ids = omVertexIds(old, false);
  for (size_t j = static_cast<size_t>(k); j < ids.size(); ++j)
    piece->appendVertex(OdDb2dVertex::cast(ids[j].openObject()->clone()).get());
  if (old->isClosed())
  {
    OdDb2dVertexPtr first = OdDb2dVertex::cast(ids.front().openObject()->clone());
    first->setBulge(0.0);
    piece->appendVertex(first.get());
  }
  for (size_t j = static_cast<size_t>(k) + 1; j < ids.size(); ++j)
  {
    omPolyUndo(document, L"");
    ids[j].openObject(OdDb::kForWrite)->erase(true);
  }
  OdDb2dVertex::cast(ids[static_cast<size_t>(k)].openObject(OdDb::kForWrite))->setBulge(0.0);
  old->makeOpen();
  if (old->isLinetypeGenerationOn())
    piece->setLinetypeGenerationOn();
  return piece;
}
} // namespace

// The piece goes to the block that holds the polyline, whichever space that is.
// A fitted 2-D polyline is split at its frame and both pieces are fitted again.
int omPolyLine_o::splitPlanar(const OdDbCurvePtr& curve, long index, omPolyLine** piece)
{
  OdDbPolyline* light = OdDbPolyline::cast(curve).get();
  OdDb2dPolyline* heavy = light == nullptr ? OdDb2dPolyline::cast(curve).get() : nullptr;
  if (light == nullptr && heavy == nullptr)
    return 0;
  const long n = light != nullptr ? static_cast<long>(light->numVerts()) : static_cast<long>(omVertexIds(heavy, true).size());
  omWrapperHome* document = GetomDoc();
  OdDbDatabase* db = GetKrDatabase();
  if (index > n - 2 || document == nullptr || db == nullptr)
    return 0;
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(curve->ownerId().openObject(OdDb::kForWrite));
  if (owner.isNull())
    return 0;
  omPolyUndo(document, L"Split");
  const OdDb::Poly2dType type = heavy != nullptr ? heavy->polyType() : OdDb::k2dSimplePoly;
  if (type != OdDb::k2dSimplePoly)
    heavy->straighten();
  OdDbEntityPtr made = light != nullptr ? splitLight(light, static_cast<unsigned int>(index), db)
                                        : splitHeavy(heavy, index, db, document);
  const OdDbObjectId id = owner->appendOdDbEntity(made.get());
  if (type != OdDb::k2dSimplePoly)
  {
    heavy->convertToPolyType(type);
    OdDb2dPolyline::cast(made)->convertToPolyType(type);
  }
  *piece = omWrapperLookup::getOmObject<omPolyLine_o>(id, document);
  return *piece != nullptr ? 1 : 0;
}

// The common start of the joins: an open polyline and the other curve, both
// writable, whose ends meet; then the work, given the case.
template <class Join>
int omPolyLine_o::join(omObject* other, bool* done, Join work)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (other == nullptr)
    return 0;
  OdDbCurvePtr polyline = openWritable();
  if (polyline.isNull() || polyline->isClosed())
    return 0;
  OdDbCurvePtr curve = openJoinedCurve(other);
  if (curve.isNull() || curve.get() == polyline.get())
    return 0;
  const char at = joinCase(polyline, curve);
  if (at == 0)
    return 0;
  const int result = omPolyGuarded([&] {
    if (work(polyline, curve, at) != 1)
      return 0;
    curve->erase(true);
    return 1;
  });
  *done = result == 1;
  return result;
}

int omPolyLine_o::JoinLine(omLine* line, bool* done)
{
  return join(line, done, [&](const OdDbCurvePtr& polyline, const OdDbCurvePtr& curve, char at) {
    OdDbLinePtr kit = OdDbLine::cast(curve);
    if (kit.isNull())
      return 0;
    if (!OdDbPolyline::cast(polyline).isNull())
      omPolyUndo(GetomDoc(), L"JoinLine");
    addAtPolylineEnd(polyline, at == 'a' || at == 'c' ? kit->endPoint() : kit->startPoint(), at == 'c' || at == 'd', 0.0,
           GetKrDatabase());
    return 1;
  });
}

// The arc's sweep runs from its start to its end angle counter-clockwise
// (end - start, modulo a whole turn); taken backwards its bulge is negative.
int omPolyLine_o::JoinCircleArc(omCircleArc* arc, bool* done)
{
  return join(arc, done, [&](const OdDbCurvePtr& polyline, const OdDbCurvePtr& curve, char at) {
    OdDbArcPtr kit = OdDbArc::cast(curve);
    const OdGeVector3d normal = polylineNormal(polyline);
    if (kit.isNull() || !kit->normal().isParallelTo(normal))
      return 0;
    double sweep = std::fmod(kit->endAngle() - kit->startAngle(), omWholeTurn);
    if (sweep <= 0.0)
      sweep += omWholeTurn;
    const double bulge = std::tan(sweep / 4.0) * (kit->normal().dotProduct(normal) < 0 ? -1.0 : 1.0);
    if (!OdDbPolyline::cast(polyline).isNull())
      omPolyUndo(GetomDoc(), L"JoinCircleArc");
    OdGePoint3d s, e;
    kit->getStartPoint(s);
    kit->getEndPoint(e);
    const bool front = at == 'c' || at == 'd';
    const OdGePoint3d added = at == 'a' || at == 'c' ? e : s;
    addAtPolylineEnd(polyline, added, front, at == 'a' || at == 'd' ? bulge : -bulge, GetKrDatabase());
    return 1;
  });
}

namespace
{
// Sets the vertex's bulge and widths to those of a segment of the other
// polyline, taken forwards or backwards; constant is the other's constant width.
void takeSegment(OdDbPolyline* a, unsigned int at, const PlaneVertex& segment, bool backwards, double constant)
{
  double s = segment.start, e = segment.end;
  if (constant != 0.0)
    s = e = constant;
  else if (backwards)
    std::swap(s, e);
  a->setBulgeAt(at, backwards ? -segment.bulge : segment.bulge);
  a->setWidthsAt(at, s, e);
}

// Joins the vertices of B (in A's plane) to the light-weight A at the end the case names.
void joinVertices(OdDbPolyline* a, const std::vector<PlaneVertex>& b, double wB, char at)
{
  const unsigned int nA = a->numVerts(), nB = static_cast<unsigned int>(b.size());
  const double wA = a->getConstantWidth();
  if (wA != 0.0 && wA != wB)
  {
    a->setConstantWidth(0.0);
    for (unsigned int i = 0; i < nA; ++i)
      a->setWidthsAt(i, wA, wA);
  }
  if (at == 'a')
  {
    takeSegment(a, nA - 1, b[0], false, wB);
    for (unsigned int j = 1; j < nB; ++j)
    {
      a->addVertexAt(nA - 1 + j, b[j].point, 0.0, -1.0, -1.0, 0);
      takeSegment(a, nA - 1 + j, b[j], false, wB);
    }
  }
  else if (at == 'b')
  {
    takeSegment(a, nA - 1, b[nB - 2], true, wB);
    for (unsigned int t = 1; t < nB; ++t)
    {
      a->addVertexAt(nA - 1 + t, b[nB - 1 - t].point, 0.0, -1.0, -1.0, 0);
      takeSegment(a, nA - 1 + t, t + 1 < nB ? b[nB - 2 - t] : b[nB - 1], true, wB);
    }
    a->setBulgeAt(a->numVerts() - 1, 0.0);
  }
  else if (at == 'c')
  {
    for (unsigned int j = 1; j < nB; ++j)
    {
      a->addVertexAt(0, b[j].point, 0.0, -1.0, -1.0, 0);
      takeSegment(a, 0, b[j - 1], true, wB);
    }
  }
  else
  {
    for (unsigned int i = nB - 1; i-- > 0;)
    {
      a->addVertexAt(0, b[i].point, 0.0, -1.0, -1.0, 0);
      takeSegment(a, 0, b[i], false, wB);
    }
  }
}
} // namespace

// Two polylines join as light-weight ones: a 2-D polyline A becomes one
// only once the ends are known to meet, and B is read as it is, then erased.
// Polylines in planes that are not parallel do not join.
int omPolyLine_o::JoinPolyLine(omPolyLine* other, bool* done)
{
  if (dynamic_cast<omPolyLine_o*>(other) == nullptr)
  {
    if (done != nullptr)
      *done = false;
    return 0;
  }
  return join(other, done, [&](const OdDbCurvePtr& polyline, const OdDbCurvePtr& curve, char at) {
    const OdGeVector3d normal = polylineNormal(polyline);
    const bool otherKind = !OdDbPolyline::cast(curve).isNull() || !OdDb2dPolyline::cast(curve).isNull();
    if (!otherKind || curve->isClosed() || !polylineNormal(curve).isParallelTo(normal))
      return 0;
    const std::vector<PlaneVertex> b = planeVertices(curve, normal);
    if (b.size() < 2)
      return 0;
    OdDbPolylinePtr light = OdDbPolyline::cast(polyline);
    if (light.isNull())
      light = ConvertToSimple(OdDb2dPolyline::cast(polyline));
    if (light.isNull())
      return 0;
    omPolyUndo(GetomDoc(), L"JoinPolyline");
    const OdDbPolyline* lightB = OdDbPolyline::cast(curve).get();
    joinVertices(light.get(), b, lightB != nullptr ? lightB->getConstantWidth() : 0.0, at);
    return 1;
  });
}
