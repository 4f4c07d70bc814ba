// The hatch's geometry: areas with islands, extents, plane, transforms.
#include "DbHatchImpl.h"

#include "../entities/DbEntityUtil.h"

#include <kit/GeExtents2d.h>

#include <cmath>

using namespace OdDbHatchData;

namespace
{
// Works out a hatch's area, extents and plane, and moves its data under a transform. For the area,
// each loop is sampled into a polygon, loopDepths counts the larger loops around it, and the style
// decides whether it adds, subtracts or is left out. For a transform, planeMap reduces the 3D
// matrix to an Affine in plane coordinates, which subTransformBy applies to loops, seeds, pattern
// and angles before storing the new normal and elevation.
OdGePoint3d toWorld(const OdGeMatrix3d& ocsToWorld, const OdGePoint2d& p, double elevation)
{
  return OdGePoint3d(p.x, p.y, elevation).transformBy(ocsToWorld);
}

OdGeVector2d direction(double angle) { return OdGeVector2d(std::cos(angle), std::sin(angle)); }
}

bool OdDbHatchData::insidePolygon(const OdGePoint2dArray& poly, const OdGePoint2d& p)
{
  bool inside = false;
  const unsigned int n = poly.size();
  for (unsigned int i = 0, j = n ? n - 1 : 0; i < n; j = i++)
  {
    const OdGePoint2d& a = poly[i];
    const OdGePoint2d& b = poly[j];
    // Counts the edges crossed by a ray towards positive x; an odd count means inside. For the
    // square from (0,0) to (4,4) and the point (1,1), only the side at x = 4 counts. The first
    // test also rules out horizontal edges, so the division is never by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

std::vector<int> OdDbHatchData::loopDepths(const std::vector<OdGePoint2dArray>& polys, const std::vector<double>& areas)
{
  std::vector<int> depths(polys.size(), 0);
  for (size_t i = 0; i < polys.size(); ++i)
  {
    const OdGePoint2dArray& own = polys[i];
    for (size_t j = 0; j < polys.size() && !own.isEmpty(); ++j)
    {
      // Only a strictly larger loop can hold another, so two equal loops do not nest in each
      // other. The areas must be unsigned and in the order of polys.
      if (j == i || areas[j] <= areas[i])
        continue;
      int in = 0;
      // Two of three spread points must be inside, so one point on a shared border does not
      // decide. Nine points give probes 0, 3 and 6.
      const unsigned int probes[3] = {0, own.size() / 3, 2 * own.size() / 3};
      for (unsigned int k : probes)
        in += insidePolygon(polys[j], own[k]) ? 1 : 0;
      if (in >= 2)
        ++depths[i];
    }
  }
  return depths;
}

OdResult OdDbHatch::getLoopArea(int loopIndex, double& area) const
{
  assertReadEnabled();
  const Loop& l = m_pImpl->loop(loopIndex);
  try
  {
    area = std::fabs(signedArea(l));
  }
  catch (const OdError&)
  {
    return eDegenerateGeometry;
  }
  return eOk;
}

OdResult OdDbHatch::getArea(double& area) const
{
  assertReadEnabled();
  const std::vector<Loop>& loops = m_pImpl->loops;
  std::vector<double> areas;
  std::vector<OdGePoint2dArray> polys;
  try
  {
    for (const Loop& l : loops)
    {
      areas.push_back(std::fabs(signedArea(l)));
      polys.emplace_back();
      samplePoints(l, polys.back());
    }
  }
  catch (const OdError&)
  {
    return eDegenerateGeometry;
  }
  const std::vector<int> depths = loopDepths(polys, areas);
  double total = 0.0;
  for (size_t i = 0; i < loops.size(); ++i)
  {
    const int depth = depths[i];
    // Nested loops of 100, 36 and 4 give 100 with kIgnore, 100 - 36 = 64 with kOuter, and 100 - 36
    // + 4 = 68 otherwise.
    switch (m_pImpl->style)
    {
    case kIgnore: total += depth == 0 ? areas[i] : 0.0; break;
    case kOuter: total += depth == 0 ? areas[i] : (depth == 1 ? -areas[i] : 0.0); break;
    default: total += depth % 2 == 0 ? areas[i] : -areas[i]; break;
    }
  }
  area = total;
  return eOk;
}

OdResult OdDbHatch::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const Impl& d = *m_pImpl;
  return loopsExtents(d.loops, d.normal, d.elevationPoint.z, extents);
}

OdResult OdDbHatch::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  const Impl& d = *m_pImpl;
  plane.set(toWorld(OdDbEntityUtil::ocsToWorld(d.normal), OdGePoint2d(), d.elevationPoint.z), d.normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

Affine OdDbHatchData::planeMap(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double elevation,
                               OdGeVector3d& newNormal, double& newElevation)
{
  newNormal = OdDbEntityUtil::transformNormal(xform, normal);
  // Read from right to left: old plane to world, the transform, world to new plane. The images of
  // the origin and the two unit points then give the map's shift and columns.
  const OdGeMatrix3d full = OdDbEntityUtil::worldToOcs(newNormal) * xform * OdDbEntityUtil::ocsToWorld(normal);
  const OdGePoint3d o = OdGePoint3d(0, 0, elevation).transformBy(full);
  const OdGeVector3d ex = OdGePoint3d(1, 0, elevation).transformBy(full) - o;
  const OdGeVector3d ey = OdGePoint3d(0, 1, elevation).transformBy(full) - o;
  Affine m;
  m.a = ex.x;
  m.c = ex.y;
  m.b = ey.x;
  m.d = ey.y;
  m.tx = o.x;
  m.ty = o.y;
  newElevation = o.z;
  return m;
}

void OdDbHatchData::transformLoop(Loop& l, const Affine& m)
{
  for (OdGePoint2d& p : l.vertices)
    p = m.apply(p);
  // A mirroring map reverses the sense of turning, so a bulge of 1 becomes -1.
  if (m.det() < 0.0)
    for (double& b : l.bulges)
      b = -b;
  for (Edge& e : l.edges)
    transformEdge(e, m);
  // The cached curves were made from the old coordinates.
  l.curves.clear();
}

OdResult OdDbHatch::subTransformBy(const OdGeMatrix3d& xform)
{
  Impl& d = *m_pImpl;
  OdGeVector3d newNormal;
  double newElevation = 0.0;
  const Affine m = planeMap(xform, d.normal, d.elevationPoint.z, newNormal, newElevation);
  // Tested before anything is changed, so a refused transform leaves the hatch as it was; the
  // negated form also refuses NaN.
  const double s = m.similarityScale();
  if (!(s > 0.0))
    return eNotApplicable; // arcs and patterns do not survive a distortion
  // Must be read before the loops and the normal change.
  const OdGePoint2d oldOrigin = originPoint();

  for (Loop& l : d.loops)
    transformLoop(l, m);
  for (OdGePoint2d& p : d.seeds)
    p = m.apply(p);
  for (PatternLine& l : d.lines)
  {
    // Turning a direction vector and taking its angle covers rotation and mirroring alike, and the
    // vector overload leaves out the shift.
    l.angle = m.apply(direction(l.angle)).angle();
    l.base = m.apply(l.base);
    l.offset = m.apply(l.offset);
    for (double& dash : l.dashes)
      dash *= s;
  }
  d.patternAngle = m.apply(direction(d.patternAngle)).angle();
  d.patternScale *= s;
  d.patternSpace *= s;
  d.gradientAngle = m.apply(direction(d.gradientAngle)).angle();
  d.normal = newNormal;
  d.elevationPoint.z = newElevation;
  d.origin = m.apply(oldOrigin);
  d.hasOrigin = true;
  OdResBufPtr xd = xData(L"ACAD");
  // The first 1010 point is kept equal to the new origin, with its own z; the chain is then set
  // again on the hatch.
  for (OdResBufPtr rb = xd; !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1010)
    {
      rb->setPoint3d(OdGePoint3d(d.origin.x, d.origin.y, rb->getPoint3d().z));
      setXData(xd);
      break;
    }
  return eOk;
}
