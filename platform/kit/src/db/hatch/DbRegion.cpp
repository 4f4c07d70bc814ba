// Regions: modeller data kept as filed, boundaries made from curves, and the
// area properties of those boundaries.
#include "DbHatchImpl.h"
#include "DbPlaneCurves.h"

#include "../entities/DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbRegion.h>
#include <kit/GeExtents2d.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>

using namespace OdDbHatchData;

ODDB_DEFINE_MEMBERS(OdDbRegion, OdDbEntity, L"AcDbRegion", L"REGION", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindRegion(&OdDbRegion::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// One group of the modeller data, as read.
struct RawGroup
{
  // Tells which one of the fields below was read and is to be written back; the others keep their
  // defaults.
  int code = 0;
  OdString text;
  OdInt16 integer = 0;
  bool flag = false;
  OdBinaryData bytes;
};

// Codes that only memory filers (undo, copies) carry: the boundary.
enum { kNormalCode = 210, kElevationCode = 38, kLoopCountCode = 91 };

OdGePoint3d toWorld(const OdGeVector3d& normal, const OdGePoint2d& p, double elevation)
{
  return OdGePoint3d(p.x, p.y, elevation).transformBy(OdDbEntityUtil::ocsToWorld(normal));
}
}

struct OdDbRegion::Impl
{
  // Independent of loops: createFromCurves fills only the loops, and a region read from groups
  // without a boundary has only these. The geometric queries work from the loops and answer
  // eNotApplicable without them.
  std::vector<RawGroup> modeler;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  double elevation = 0.0;
  // In the plane coordinates that normal and elevation define, so the three must change together.
  std::vector<Loop> loops;
};

OdDbRegion::OdDbRegion() : m_pImpl(new Impl) {}

OdDbRegion::~OdDbRegion() = default;

bool OdDbRegion::hasBoundary() const
{
  assertReadEnabled();
  return !m_pImpl->loops.empty();
}

int OdDbRegion::numBoundaryLoops() const
{
  assertReadEnabled();
  return int(m_pImpl->loops.size());
}

OdResult OdDbRegion::getArea(double& area) const
{
  assertReadEnabled();
  if (m_pImpl->loops.empty())
    return eNotApplicable;
  try
  {
    double sum = 0.0;
    // Loops add up whatever their direction, and none is taken as a hole; createFromCurves gives
    // each region a single loop.
    for (const Loop& l : m_pImpl->loops)
      sum += std::fabs(loopMoments(l).area);
    area = sum;
  }
  catch (const OdError&)
  {
    return eDegenerateGeometry;
  }
  return eOk;
}

OdResult OdDbRegion::getPerimeter(double& perimeter) const
{
  assertReadEnabled();
  if (m_pImpl->loops.empty())
    return eNotApplicable;
  try
  {
    double sum = 0.0;
    for (const Loop& l : m_pImpl->loops)
    {
      std::vector<std::shared_ptr<OdGeCurve2d>> curves;
      loopCurves(l, curves);
      for (const auto& c : curves)
        sum += c->length();
    }
    // Set only after every loop went through, so a failure leaves the caller's value alone.
    perimeter = sum;
  }
  catch (const OdError&)
  {
    return eDegenerateGeometry;
  }
  return eOk;
}

OdResult OdDbRegion::getNormal(OdGeVector3d& normal) const
{
  assertReadEnabled();
  if (m_pImpl->loops.empty())
    return eNotApplicable;
  normal = m_pImpl->normal;
  return eOk;
}

// The loops are first mapped to the caller's axes and then integrated, so centroid, moments and
// extents all come out in those axes.
OdResult OdDbRegion::getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                 double& perimeter, double& area, OdGePoint2d& centroid, double momInertia[2],
                                 double& prodInertia, double prinMoments[2], OdGeVector2d prinAxes[2],
                                 double radiiGyration[2], OdGePoint2d& extentsLow, OdGePoint2d& extentsHigh) const
{
  assertReadEnabled();
  const Impl& d = *m_pImpl;
  if (d.loops.empty())
    return eNotApplicable;
  const double lx = xAxis.length(), ly = yAxis.length();
  // The axes may have any length but must be perpendicular; the negated comparisons refuse a NaN
  // length too.
  if (!(lx > 0.0) || !(ly > 0.0) || std::fabs(xAxis.dotProduct(yAxis)) > 1e-9 * lx * ly)
    return eInvalidInput;
  const OdGeVector3d ux = xAxis / lx, uy = yAxis / ly;
  const OdGePoint3d p0 = toWorld(d.normal, OdGePoint2d(), d.elevation);
  // The first term is the sine of the angle between the region's normal and that of the axes, so
  // an opposite normal passes as well. The second is the distance of origin from the plane, with a
  // tolerance that grows with the distance from p0.
  if (ux.crossProduct(uy).crossProduct(d.normal).length() > 1e-9 ||
      std::fabs((p0 - origin).dotProduct(d.normal)) > 1e-9 * std::max(1.0, (p0 - origin).length()))
    return eNonCoplanarGeometry;
  // the map from the region's plane coordinates to those of the axes
  auto user = [&](const OdGePoint2d& p) {
    const OdGeVector3d w = toWorld(d.normal, p, d.elevation) - origin;
    return OdGePoint2d(w.dotProduct(ux), w.dotProduct(uy));
  };
  Affine m;
  // Three images fix the map: that of (0,0) is the translation, and those of the unit points less
  // it are the columns. With aligned axes and origin at (2,0), o is (-2,0) and ex is (-1,0), so a
  // is 1, c is 0 and tx is -2.
  const OdGePoint2d o = user(OdGePoint2d(0, 0)), ex = user(OdGePoint2d(1, 0)), ey = user(OdGePoint2d(0, 1));
  m.a = ex.x - o.x;
  m.c = ex.y - o.y;
  m.b = ey.x - o.x;
  m.d = ey.y - o.y;
  m.tx = o.x;
  m.ty = o.y;
  Moments sum;
  OdGeExtents2d box;
  // Lengths do not depend on the axes, so the region's own loops serve here. Unlike the other
  // results, perimeter is already written if a later step fails.
  if (getPerimeter(perimeter) != eOk)
    return eDegenerateGeometry;
  try
  {
    // A copy, since transformLoop changes the loop in place and the region must keep its own
    // coordinates.
    for (Loop l : d.loops)
    {
      transformLoop(l, m);
      Moments lm = loopMoments(l);
      // A clockwise loop has all its integrals negated, so one sign taken from the area turns the
      // whole set.
      const double sign = lm.area < 0.0 ? -1.0 : 1.0;
      sum.area += sign * lm.area;
      sum.mx += sign * lm.mx;
      sum.my += sign * lm.my;
      sum.mxx += sign * lm.mxx;
      sum.myy += sign * lm.myy;
      sum.mxy += sign * lm.mxy;
      std::vector<std::shared_ptr<OdGeCurve2d>> curves;
      loopCurves(l, curves);
      for (const auto& c : curves)
      {
        OdGeExtents2d e;
        if (c->getGeomExtents(e) && e.isValidExtents())
        {
          box.addPoint(e.minPoint());
          box.addPoint(e.maxPoint());
        }
      }
    }
  }
  catch (const OdError&)
  {
    return eDegenerateGeometry;
  }
  if (!(sum.area > 0.0))
    return eDegenerateGeometry;
  area = sum.area;
  centroid = OdGePoint2d(sum.mx / sum.area, sum.my / sum.area);
  // The integral of y squared is the moment about the x axis, hence the crossed names.
  momInertia[0] = sum.myy; // about the x axis
  momInertia[1] = sum.mxx; // about the y axis
  prodInertia = sum.mxy;
  // about the centroid
  const double ixc = sum.myy - sum.area * centroid.y * centroid.y;
  // Parallel axis theorem. A rectangle 2 wide and 4 high with a corner at origin has area 8,
  // centroid (1,2), sum.myy 42.67 and sum.mxx 10.67, which leaves ixc 10.67, iyc 2.67 and ixyc 0.
  const double iyc = sum.mxx - sum.area * centroid.x * centroid.x;
  const double ixyc = sum.mxy - sum.area * centroid.x * centroid.y;
  // Eigenvalues of the 2x2 inertia matrix: the same rectangle has mean 6.67 and half 4, so the
  // principal moments are 2.67 and 10.67, the smaller one first.
  const double mean = (ixc + iyc) / 2, half = std::hypot((ixc - iyc) / 2, ixyc);
  prinMoments[0] = mean - half;
  prinMoments[1] = mean + half;
  // For that rectangle atan2(0, -8) is pi, and half of it gives the vertical axis, about which the
  // narrow shape has its smaller moment.
  const double angle = 0.5 * std::atan2(2.0 * ixyc, iyc - ixc); // the axis of the smaller moment
  prinAxes[0] = OdGeVector2d(std::cos(angle), std::sin(angle));
  prinAxes[1] = prinAxes[0].perpVector();
  // Taken about the caller's axes and not the centroid; the clamp keeps a slightly negative
  // rounding result out of the square root.
  radiiGyration[0] = std::sqrt(std::max(0.0, momInertia[0] / sum.area));
  radiiGyration[1] = std::sqrt(std::max(0.0, momInertia[1] / sum.area));
  extentsLow = box.minPoint();
  extentsHigh = box.maxPoint();
  return eOk;
}

OdResult OdDbRegion::subTransformBy(const OdGeMatrix3d& xform)
{
  Impl& d = *m_pImpl;
  if (d.loops.empty())
    return eNotApplicable; // modeller data cannot follow without a modeller
  OdGeVector3d newNormal;
  double newElevation = 0.0;
  const Affine m = planeMap(xform, d.normal, d.elevation, newNormal, newElevation);
  // Only maps with a positive similarity scale are accepted. The test comes before any loop is
  // touched, so a refused transform leaves the region as it was.
  if (!(m.similarityScale() > 0.0))
    return eNotApplicable;
  for (Loop& l : d.loops)
    transformLoop(l, m);
  d.normal = newNormal;
  d.elevation = newElevation;
  return eOk;
}

OdResult OdDbRegion::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const Impl& d = *m_pImpl;
  return loopsExtents(d.loops, d.normal, d.elevation, extents);
}

OdResult OdDbRegion::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  const Impl& d = *m_pImpl;
  if (d.loops.empty())
    return eNotApplicable;
  plane.set(toWorld(d.normal, OdGePoint2d(), d.elevation), d.normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

// Making regions.

namespace
{
// One input curve with its ends and sample points, all in world coordinates.
struct Unit
{
  OdDbCurvePtr curve;
  OdGePoint3d start, end;
  OdGePoint3dArray samples;
  // Not known until markClosed has run, because the tolerance depends on all curves together.
  bool closed = false;
};

struct Piece
{
  // Index into the units; reversed means the curve is walked from its end to its start.
  size_t unit;
  bool reversed;
};
using Chain = std::vector<Piece>;

OdResult unitsOf(const OdRxObjectPtrArray& curveSegments, std::vector<Unit>& units)
{
  for (const OdRxObjectPtr& obj : curveSegments)
  {
    Unit u;
    u.curve = OdDbCurve::cast(obj);
    // One object that is not a curve, or has no end points, fails the whole call.
    if (u.curve.isNull() || u.curve->getStartPoint(u.start) != eOk || u.curve->getEndPoint(u.end) != eOk)
      return eInvalidInput;
    // The samples serve the tolerance, the normal and the planarity test only; the region's edges
    // are made from the curves themselves.
    OdDbPlaneCurves::samplePoints(u.curve, 64, u.samples);
    units.push_back(u);
  }
  return eOk;
}

// The tolerance of the curves' size; the units closed within it marked so.
double markClosed(std::vector<Unit>& units)
{
  OdGeExtents3d all;
  for (const Unit& u : units)
    for (const OdGePoint3d& p : u.samples)
      all.addPoint(p);
  // Relative to the extents of all curves, but never below 1e-6: a drawing 5000 across joins ends
  // up to 0.005 apart.
  const double tol = 1e-6 * std::max(1.0, all.maxPoint().distanceTo(all.minPoint()));
  for (Unit& u : units)
    u.closed = u.curve->isClosed() || u.start.distanceTo(u.end) <= tol;
  return tol;
}

// The unused unit that goes on from end (reversed when its end is there);
// false when there is none.
bool nextPiece(const std::vector<Unit>& units, std::vector<bool>& used, const OdGePoint3d& end, double tol,
               Piece& piece)
{
  // The first match in input order wins, not the nearest, so where several curves meet in a point
  // the input order decides the loop.
  for (size_t j = 0; j < units.size(); ++j)
  {
    if (used[j])
      continue;
    if (units[j].start.distanceTo(end) <= tol || units[j].end.distanceTo(end) <= tol)
    {
      // Forward is preferred when both ends are within the tolerance.
      piece = Piece{j, units[j].start.distanceTo(end) > tol};
      used[j] = true;
      return true;
    }
  }
  return false;
}

// The open units chained end to start from unit i; false when the chain does not close.
bool chainFrom(const std::vector<Unit>& units, std::vector<bool>& used, size_t i, double tol, Chain& chain)
{
  // Marks stay set when the chain does not close, so its curves are not tried again and end up in
  // no loop.
  used[i] = true;
  chain.assign(1, Piece{i, false});
  const OdGePoint3d first = units[i].start;
  OdGePoint3d end = units[i].end;
  Piece piece{0, false};
  // With lines (0,0)-(4,0), (0,3)-(4,0) and (0,3)-(0,0), the end (4,0) finds the second line
  // reversed, which moves the end to (0,3); the third then goes forward to (0,0) and closes the
  // chain.
  while (nextPiece(units, used, end, tol, piece))
  {
    chain.push_back(piece);
    end = piece.reversed ? units[piece.unit].start : units[piece.unit].end;
    if (end.distanceTo(first) <= tol)
      return true;
  }
  return false;
}

// Closed curves alone, open ones chained end to start.
std::vector<Chain> chainLoops(const std::vector<Unit>& units, double tol)
{
  std::vector<Chain> loops;
  std::vector<bool> used(units.size(), false);
  // Closed curves are taken first, so that no open chain can pick one up as its next piece.
  for (size_t i = 0; i < units.size(); ++i)
    if (units[i].closed)
    {
      loops.push_back({Piece{i, false}});
      used[i] = true;
    }
  for (size_t i = 0; i < units.size(); ++i)
  {
    Chain chain;
    if (!used[i] && chainFrom(units, used, i, tol, chain))
      loops.push_back(chain);
  }
  return loops;
}

OdGePoint3dArray chainSamples(const std::vector<Unit>& units, const Chain& chain)
{
  OdGePoint3dArray pts;
  for (const Piece& p : chain)
  {
    const OdGePoint3dArray& s = units[p.unit].samples;
    // The joint of two pieces appears twice; equal neighbours add nothing to Newell's sum, so this
    // does no harm.
    for (unsigned int k = 0; k < s.size(); ++k)
      pts.push_back(s[p.reversed ? s.size() - 1 - k : k]);
  }
  return pts;
}

OdGeVector3d newellNormal(const OdGePoint3dArray& pts)
{
  OdGeVector3d n;
  for (unsigned int k = 0; k < pts.size(); ++k)
  {
    const OdGePoint3d& a = pts[k];
    const OdGePoint3d& b = pts[(k + 1) % pts.size()];
    // The sum points to the side from which the boundary runs counterclockwise, and its length is
    // twice the area: a unit square gives (0,0,2).
    n += OdGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  return n;
}

// The unit normal turned to the side of the curve's plane.
void turnToCurveSide(const OdDbCurve* pCurve, OdGeVector3d& n)
{
  OdGePlane curvePlane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // A curve without a definite plane, such as a line, leaves n as the direction of the boundary
  // gave it.
  if (pCurve->getPlane(curvePlane, planarity) == eOk && planarity == OdDb::kPlanar &&
      curvePlane.normal().dotProduct(n) < 0.0)
    n = -n;
}

bool coplanar(const OdGePoint3dArray& pts, const OdGeVector3d& n, double tol)
{
  // Distances from the plane through the first sample, so n must have unit length.
  for (const OdGePoint3d& p : pts)
    if (std::fabs((p - pts[0]).dotProduct(n)) > tol)
      return false;
  return true;
}

// The chain's edges in the plane.
OdResult loopOf(const std::vector<Unit>& units, const Chain& chain, const OdGeMatrix3d& toPlane, Loop& loop)
{
  loop.type = OdDbHatch::kExternal;
  try
  {
    for (const Piece& p : chain)
    {
      OdDbPlaneCurves::Curves pieces;
      if (!OdDbPlaneCurves::curvePieces(units[p.unit].curve, toPlane, pieces))
        return eInvalidInput;
      // Both the order of the pieces and the direction of each must turn: pieces 1, 2 are walked
      // as 2, 1, each from its end.
      if (p.reversed)
      {
        std::reverse(pieces.begin(), pieces.end());
        for (auto& c : pieces)
          c->reverseParam();
      }
      for (const auto& c : pieces)
        loop.edges.push_back(edgeOf(*c));
    }
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}
}

OdResult OdDbRegion::createFromCurves(const OdRxObjectPtrArray& curveSegments, OdRxObjectPtrArray& regions)
{
  std::vector<Unit> units;
  const OdResult res = unitsOf(curveSegments, units);
  if (res != eOk)
    return res;
  if (units.empty())
    return eOk;
  const double tol = markClosed(units);
  // Handed over only at the end, so an error in a later chain leaves the caller's array unchanged.
  OdRxObjectPtrArray made;
  for (const Chain& chain : chainLoops(units, tol))
  {
    const OdGePoint3dArray pts = chainSamples(units, chain);
    // the plane: Newell's normal of the boundary, turned to the curves' side
    OdGeVector3d n = newellNormal(pts);
    // Squared because the length of n is an area. A chain that runs back over itself is skipped
    // without an error.
    if (!(n.length() > tol * tol))
      continue; // no area
    n.normalize();
    // The first curve of the chain alone decides the side.
    turnToCurveSide(units[chain[0].unit].curve, n);
    if (!coplanar(pts, n, tol))
      return eNonCoplanarGeometry;
    const OdGeMatrix3d toPlane = OdDbEntityUtil::worldToOcs(n);
    Loop loop;
    const OdResult edges = loopOf(units, chain, toPlane, loop);
    if (edges != eOk)
      return edges;
    OdDbRegionPtr region = OdDbRegion::createObject();
    region->m_pImpl->normal = n;
    // The z of one sample serves for all, as coplanar has just held them within tol; the copy is
    // needed because transformBy changes its point.
    region->m_pImpl->elevation = OdGePoint3d(pts[0]).transformBy(toPlane).z;
    region->m_pImpl->loops.push_back(loop);
    made.push_back(region);
  }
  regions.append(made);
  return eOk;
}

// Filing.

OdResult OdDbRegion::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbModelerGeometry"))
    return eBadDxfSequence;
  // Read into a fresh Impl and assigned at the end, so old groups and loops are replaced as a
  // whole and a throw on the way leaves the region unchanged.
  Impl d;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    RawGroup g;
    g.code = code;
    switch (code)
    {
    // Text groups are kept one by one in the order read, since dxfOutFields writes them back in
    // that order.
    case 1:
    case 2:
    case 3: g.text = pFiler->rdString(); break;
    case 70: g.integer = pFiler->rdInt16(); break;
    case 290: g.flag = pFiler->rdBool(); break;
    case 310: pFiler->rdBinaryChunk(g.bytes); break;
    // memory filers only
    case kNormalCode:
      pFiler->rdVector3d(d.normal);
      // Passes over the push_back below, so boundary values never get among the modeller groups.
      continue;
    case kElevationCode:
      d.elevation = pFiler->rdDouble();
      continue;
    case kLoopCountCode:
      // The count is taken first and the loops follow it directly, which is the order dxfOutFields
      // writes.
      readLoops(pFiler, pFiler->rdInt32(), d.loops);
      continue;
    // Groups of other codes are dropped and will not be written again.
    default: continue;
    }
    d.modeler.push_back(g);
  }
  *m_pImpl = d;
  return eOk;
}

void OdDbRegion::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  const Impl& d = *m_pImpl;
  pFiler->wrSubclassMarker(L"AcDbModelerGeometry");
  if (d.modeler.empty())
    pFiler->wrInt16(70, 1); // the data format version; a region made here has no data
  for (const RawGroup& g : d.modeler)
  {
    switch (g.code)
    {
    case 70: pFiler->wrInt16(70, g.integer); break;
    case 290: pFiler->wrBool(290, g.flag); break;
    case 310: pFiler->wrBinaryChunk(310, g.bytes); break;
    // Only the text codes 1, 2 and 3 get here, as dxfInFields keeps no others.
    default: pFiler->wrString(g.code, g.text); break;
    }
  }
  // Undo and copies get the boundary back this way; a file receives the modeller groups alone.
  if (pFiler->filerType() != OdDb::kFileFiler)
  {
    pFiler->wrVector3d(kNormalCode, d.normal);
    pFiler->wrDouble(kElevationCode, d.elevation);
    pFiler->wrInt32(kLoopCountCode, OdInt32(d.loops.size()));
    writeLoops(pFiler, d.loops);
  }
}
