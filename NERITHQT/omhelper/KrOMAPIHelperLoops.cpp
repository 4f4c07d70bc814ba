// The hatch loops of the host helper: internal points analysed into loops,
// loops validated (closed curves on their own, open curves chained end to
// end), and the extents of edge loops.
#include "KrOMAPIHelperImpl.h"

#include <maker/KrHatchEngine.h>
#include <maker/KrHatchVariables.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeNurbCurve2d.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
// Without a service hub the message is dropped silently. The text is also the lookup key for its
// translation, line break included, so changing a message here detaches it from its translations.
void writeLine(const char* text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(QCoreApplication::translate("CKrCommandHatch", text)));
}

// A null document gives a null database, which createPolylines tests before it asks for the
// current layer.
OdDbDatabase* databaseOf(CKrDocument* document) { return document ? document->GetKrDatabase().get() : nullptr; }

// The distance is absolute: ends 1e-9 apart already count as different, and chainCurves will not
// join them.
bool samePoint(const OdGePoint2d& a, const OdGePoint2d& b) { return a.distanceTo(b) <= 1e-10; }

// A curve's ends in the working plane; false when the kit cannot give them.
bool endsInPlane(const OdDbObjectId& id, const OdGeMatrix3d& worldToPlane, OdGePoint2d& start, OdGePoint2d& end)
{
  OdDbCurvePtr curve = OdDbCurve::cast(id.openObject());
  OdGePoint3d s, e;
  if (curve.isNull() || curve->getStartPoint(s) != eOk || curve->getEndPoint(e) != eOk)
    return false;
  // Only x and y are kept after the transform, so two ends that differ just in height above the
  // working plane count as the same point when curves are chained.
  s.transformBy(worldToPlane);
  e.transformBy(worldToPlane);
  start = OdGePoint2d(s.x, s.y);
  end = OdGePoint2d(e.x, e.y);
  return true;
}

// The type bits stay 0 and the boundary key stays -1, which marks the loop as taken from an
// object, not from an analysis.
OMAPI_HatchLoop loopOf(const OdDbObjectId& id, const OdArray<OdGeCurve2d*>& curves = OdArray<OdGeCurve2d*>())
{
  OMAPI_HatchLoop loop;
  loop.objectIds.push_back(id);
  loop.curves = curves;
  return loop;
}
} // namespace

// Messages go to the command line as the work proceeds. On false neither the cache nor the loops
// have been changed, so the caller can go on with the next point.
bool CKrOMAPIHelperImpl::calculateBoundaries(CKrDocument* document, const OdGePoint3d& point, bool,
                                             const OdArray<OdDbObjectId>& boundarySet,
                                             const OdGeMatrix3d& planeMatrix, bool analysisFlag,
                                             std::map<OdInt32, CKrBoundaryData>& cache,
                                             std::list<OMAPI_HatchLoop>& loops)
{
  writeLine("Analyzing boundaries...\n");
  CKrBoundaryData data;
  const double gap = KrHatchVarReal(databaseOf(document), L"HPGAPTOL", 0.0);
  if (!CKrHatchEngine::CalculateBoundaryData(document, point, boundarySet, planeMatrix, analysisFlag, gap, data))
  {
    writeLine("No valid boundary was found\n");
    return false;
  }
  // This has to run before createPolylines, which stores the data in the cache itself; afterwards
  // the boundary would match its own entry. A second pick inside an area already taken ends here.
  for (const auto& entry : cache)
    if (entry.second == data)
    {
      writeLine("Boundary duplicates an existing boundary\n");
      return false;
    }
  // The pick point is a seed point of the hatch: in the frame of the
  // plane's normal, like the hatch's own coordinates.
  const OdGePoint3d inPlane = OdGeMatrix3d::worldToPlane(planeMatrix.getCsZAxis()) * point;
  createPolylines(document, OdGePoint2d(inPlane.x, inPlane.y), data, cache, loops);
  return true;
}

// Turns each loop of the analysis into a closed polyline in world coordinates and appends it to
// the loops. The arrays of the data run in parallel: index i means the same loop in all of them.
void CKrOMAPIHelperImpl::createPolylines(CKrDocument* document, const OdGePoint2d& planePoint,
                                         const CKrBoundaryData& data, std::map<OdInt32, CKrBoundaryData>& cache,
                                         std::list<OMAPI_HatchLoop>& loops)
{
  OdDbDatabase* database = databaseOf(document);
  const OdGeMatrix3d toWorld = KrHatchWorkingPlane(database);
  OdInt32 key = 0;
  for (int i = 0; i < data.NumLoops(); ++i)
  {
    OMAPI_HatchLoop loop;
    loop.polyline = OdDbPolyline::createObject();
    loop.typeBits = data.m_textBoxFlags[i] ? OdDbHatch::kDerived | OdDbHatch::kTextbox : OdDbHatch::kDerived;
    const OdDbObjectIdArray& sources = data.m_sourceIds[i];
    OdDbEntityPtr first = OdDbEntity::cast(sources.at(0).openObject());
    if (first.get())
      loop.polyline->setPropertiesFrom(first.get(), true);
    // This must follow setPropertiesFrom, which would otherwise put the layer of the source object
    // back over the current one.
    if (database)
      loop.polyline->setLayer(database->getCLAYER(), true, false);
    loop.polyline->setClosed(true);
    // The vertices are in working-plane coordinates, so they are added before the polyline is
    // moved to the world. As the polyline is closed, the last bulge shapes the segment back to the
    // first vertex.
    for (unsigned j = 0; j < data.m_vertices[i].size(); ++j)
      loop.polyline->addVertexAt(j, data.m_vertices[i][j], data.m_bulges[i].at(j), -1, -1, 0);
    loop.polyline->transformBy(toWorld);
    loop.objectIds = sources;
    loop.pickPoint = planePoint;
    // Takes the lowest free key. With 0 and 1 in use, an analysis of two loops gets keys 2 and 3,
    // and each entry holds a copy of the whole data.
    while (cache.count(key))
      ++key;
    // The loop's curves are the cached copy's: they live as long as the
    // cache entry, which goes only with the loops (releaseLoops).
    CKrBoundaryData& stored = cache[key] = data;
    if (data.m_polylineFlags[i])
      loop.typeBits |= OdDbHatch::kPolyline;
    else
      loop.curves = stored.m_curves[i];
    loop.boundaryDataKey = key;
    loops.push_back(loop);
  }
}

namespace
{
// The sorting pass: loops kept as they are, entities split into loops of
// their own, open curves put aside for chaining.
void sortLoops(const std::list<OMAPI_HatchLoop>& loops, std::list<OMAPI_HatchLoop>& result,
               std::list<OdDbObjectId>& open, const OdGeMatrix3d& worldToPlane, std::vector<OdGeCurve2d*>& owned)
{
  for (const OMAPI_HatchLoop& loop : loops)
  {
    // Loops found by analysis are closed already and pass through unchecked.
    if (loop.typeBits & OdDbHatch::kDerived)
    {
      result.push_back(loop);
      continue;
    }
    // Edge curves are judged as a whole. If they do not hold together they are dropped, and the
    // objects they came from go to the chaining one by one.
    if (!loop.curves.isEmpty())
    {
      if (CKrOMAPIHelperImpl::validLoopOnItsOwn(loop.curves))
        result.push_back(loop);
      else
        open.insert(open.end(), loop.objectIds.begin(), loop.objectIds.end());
      continue;
    }
    for (const OdDbObjectId& id : loop.objectIds)
    {
      OdDbObjectPtr object = id.openObject();
      if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(object.get()))
      {
        OdGePoint3d s, e;
        // The ends are compared in world space with a wider tolerance than in chaining: a polyline
        // stopping 0.0000005 short of its start is still a loop of its own.
        const bool closed = curve->isClosed() || (curve->getStartPoint(s) == eOk && curve->getEndPoint(e) == eOk &&
                                                  s.distanceTo(e) <= 1e-6);
        if (closed)
          result.push_back(loopOf(id));
        else
          open.push_back(id);
        continue;
      }
      const std::vector<OdArray<OdGeCurve2d*>> arrays =
          CKrHatchEngine::createEdgesArraysForBlkRef(dynamic_cast<const OdDbEntity*>(object.get()), worldToPlane);
      // An object that yields no edges is kept by its id alone instead of being lost.
      if (arrays.empty())
        result.push_back(loopOf(id));
      for (const OdArray<OdGeCurve2d*>& curves : arrays)
      {
        // Loops hold bare pointers, so the curves are also listed with the helper as their owner.
        // One block reference may give several loops, all with the same object id.
        owned.insert(owned.end(), curves.begin(), curves.end());
        result.push_back(loopOf(id, curves));
      }
    }
  }
}

// Joins open curves end to end into chains.
void chainCurves(std::list<OdDbObjectId>& open, bool solidFill, const OdGeMatrix3d& worldToPlane,
                 std::list<OMAPI_HatchLoop>& result)
{
  while (!open.empty())
  {
    const OdDbObjectId first = open.front();
    open.pop_front();
    // Objects that are not curves can get here from a loop whose edge curves were rejected in
    // sortLoops; they become loops by themselves.
    if (OdDbCurve::cast(first.openObject()).isNull())
    {
      result.push_back(loopOf(first));
      continue;
    }
    OdGePoint2d S, E;
    // A curve whose ends cannot be had is left out, as it is in the inner loop.
    if (!endsInPlane(first, worldToPlane, S, E))
      continue;
    OMAPI_HatchLoop chain = loopOf(first);
    // S and E are the free ends of the growing chain. A curve touching either one is taken in, and
    // its other end becomes the new free end.
    for (auto it = open.begin(); it != open.end();)
    {
      OdGePoint2d s, e;
      if (!endsInPlane(*it, worldToPlane, s, e))
      {
        it = open.erase(it);
        continue;
      }
      // Curves may run either way. With S (0,0) and E (10,0), a curve from (10,5) to (10,0)
      // matches by its end, so E moves to (10,5).
      bool joined = true;
      if (samePoint(e, E))
        E = s;
      else if (samePoint(e, S))
        S = s;
      else if (samePoint(s, S))
        S = e;
      else if (samePoint(s, E))
        E = e;
      else
        joined = false;
      if (!joined)
      {
        ++it;
        continue;
      }
      chain.objectIds.push_back(*it);
      open.erase(it);
      // The search starts over because a curve passed by earlier may touch the new free end. Each
      // join shortens the list, so this comes to an end.
      it = open.begin();
    }
    // A chain that does not close bounds nothing: it is left out (the hatch
    // fails when no loop is left) rather than handed to the hatch open.
    bool add = chain.objectIds.size() >= 2 && samePoint(S, E);
    // The exception is for pattern fills, and just for the last open curve when no other loop has
    // been found.
    if (!solidFill && chain.objectIds.size() == 1 && open.empty() && result.empty())
    {
      // One curve alone closes with its chord when it encloses an area.
      double area = 0.0;
      OdDbCurvePtr curve = OdDbCurve::cast(first.openObject());
      add = curve.get() && curve->getArea(area) == eOk && area > 0.0;
    }
    if (add)
      result.push_back(chain);
  }
}
} // namespace

// The order of the input is not kept: chains come after the loops that stood on their own.
// sortLoops must run first, since chainCurves uses up its open list and looks at whether the
// result is still empty. m_worldToPlane must be set before the call.
std::list<OMAPI_HatchLoop> CKrOMAPIHelperImpl::createValidLoops(const std::list<OMAPI_HatchLoop>& loops,
                                                                 bool solidFill)
{
  std::list<OMAPI_HatchLoop> result;
  std::list<OdDbObjectId> open;
  sortLoops(loops, result, open, m_worldToPlane, m_ownCurves);
  chainCurves(open, solidFill, m_worldToPlane, result);
  return result;
}

bool CKrOMAPIHelperImpl::validLoopOnItsOwn(const OdArray<OdGeCurve2d*>& curves)
{
  if (curves.isEmpty() || !curves[0] || !curves[0]->isKindOf(OdGe::kCurve2d))
    return false;
  if (curves[0]->isClosed())
    return true;
  OdGePoint2d start, end;
  // An unbounded curve, such as an infinite line, has no ends and cannot be part of a loop.
  if (!curves[0]->hasStartPoint(start) || !curves[0]->hasEndPoint(end))
    return false;
  if (start.isEqualTo(end))
    return true;
  for (unsigned i = 1; i < curves.size(); ++i)
  {
    OdGePoint2d s, e;
    if (!curves[i] || !curves[i]->hasStartPoint(s) || !curves[i]->hasEndPoint(e))
      return false;
    // Each curve must touch the one before it, at whichever ends. An edge from (0,0) to (5,0) may
    // be followed by one stored backwards, from (5,5) to (5,0).
    if (!(s.isEqualTo(start) || s.isEqualTo(end) || e.isEqualTo(start) || e.isEqualTo(end)))
      return false;
    start = s;
    end = e;
  }
  return true;
}

OdGeExtents2d CKrOMAPIHelperImpl::calculateExtents(const OdArray<OdGeCurve2d*>& curves)
{
  OdGeExtents2d total;
  for (const OdGeCurve2d* curve : curves)
  {
    if (!curve)
      continue;
    OdGeExtents2d box;
    if (const OdGeLineSeg2d* line = dynamic_cast<const OdGeLineSeg2d*>(curve))
      box.addPoint(line->startPoint()).addPoint(line->endPoint());
    else if (const OdGeNurbCurve2d* spline = dynamic_cast<const OdGeNurbCurve2d*>(curve))
    {
      // The control points enclose the curve but may reach beyond it: a quadratic spline over
      // (0,0), (5,10), (10,0) rises to 5, while its box is 10 high.
      for (int i = 0; i < spline->numControlPoints(); ++i)
        box.addPoint(spline->controlPointAt(i));
    }
    else if (dynamic_cast<const OdGeCircArc2d*>(curve) || dynamic_cast<const OdGeEllipArc2d*>(curve))
      curve->getGeomExtents(box);
    total.addExt(box);
  }
  return total;
}

// A temporary polyline, added to no database, does the work so that arcs count in full. Vertices
// (0,0) and (2,0) with bulge 1 on the first make a half circle whose box goes down to y = -1.
OdGeExtents2d CKrOMAPIHelperImpl::calculateExtents(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  // An empty bulge array means straight segments; otherwise there must be one bulge for each
  // vertex.
  for (unsigned i = 0; i < vertices.size(); ++i)
    polyline->addVertexAt(i, vertices[i], bulges.isEmpty() ? 0.0 : bulges.at(i), -1, -1);
  polyline->setClosed(true);
  OdGeExtents3d extents;
  OdGeExtents2d box;
  if (polyline->getGeomExtents(extents) == eOk)
    box.set(OdGePoint2d(extents.minPoint().x, extents.minPoint().y),
            OdGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
  return box;
}
