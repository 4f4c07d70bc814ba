/*
 * Describes a plane by an origin, two axes lying in it and a unit normal, and handles projection,
 * intersection and comparison. Construction, the setters and transforms go through setFrame, which
 * validates the input before it stores anything. The axes may be oblique and of unequal length,
 * but the normal follows their cross product. Queries about lines are forwarded to the line, and
 * the free functions at the end turn a plane into matrices.
 */
#include <kit/GeLine3d.h>
#include <kit/GeLinearEnt3d.h>
#include <kit/GePlane.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const OdGePoint3d& p) { return finite(p.asVector()); }

// The unit normal of two axes; zero when they are dependent.
OdGeVector3d unitCross(const OdGeVector3d& u, const OdGeVector3d& v)
{
  OdGeVector3d n = u.crossProduct(v);
  // The cross product's length over this scale is the sine of the angle between the axes, so the
  // dependence test does not vary with their lengths.
  double scale = u.length() * v.length();
  if (scale == 0.0 || n.length() <= 1e-12 * scale)
    return OdGeVector3d::kIdentity;
  return n.normal(OdGeContext::gZeroTol);
}
}

// ---------------------------------------------------------------------------- surfaces

bool OdGeSurface::isKindOf(OdGe::EntityId entType) const
{
  // Each level answers for its own id and passes other ids to its base.
  return entType == OdGe::kSurface || OdGeEntity3d::isKindOf(entType);
}

double OdGeSurface::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
  return closestPointTo(point, tol).distanceTo(point);
}

// ---------------------------------------------------------------------------- planar entities

OdGePlanarEnt::OdGePlanarEnt(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  setFrame(origin, uAxis, vAxis);
}

void OdGePlanarEnt::setFrame(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  OdGeVector3d n = unitCross(uAxis, vAxis);
  // Everything is checked before the first assignment, so a throw leaves the previous frame in
  // place.
  if (!finite(origin) || !finite(uAxis) || !finite(vAxis) || n.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eInvalidInput);
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  m_normal = n;
}

void OdGePlanarEnt::setFrame(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  OdGeVector3d n = normal;
  if (!finite(n) || n.normalizeGetLength() == 0.0)
    throw OdError(eInvalidInput);
  OdGeVector3d u = n.perpVector();
  // With u perpendicular to n, u x (n x u) points along n, so the frame gets the requested normal.
  setFrame(origin, u, n.crossProduct(u));
}

bool OdGePlanarEnt::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kPlanarEnt || OdGeSurface::isKindOf(entType);
}

void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
{
  origin = m_origin;
  axis1 = m_uAxis;
  axis2 = m_vAxis;
}

void OdGePlanarEnt::get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
{
  getCoordSystem(origin, uAxis, vAxis);
}

void OdGePlanarEnt::get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const
{
  // The origin comes second here, whereas the three-point set expects it first; reorder the points
  // when passing them on.
  uPnt = m_origin + m_uAxis;
  origin = m_origin;
  vPnt = m_origin + m_vAxis;
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
  return line.intersectWith(*this, intPnt, tol);
}

bool OdGePlanarEnt::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return line.isParallelTo(*this, tol);
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return m_normal.isParallelTo(plane.m_normal, tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return line.isPerpendicularTo(*this, tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return m_normal.isPerpendicularTo(plane.m_normal, tol);
}

bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  // For parallel planes one point is enough: the other origin must lie within the point tolerance
  // of this plane.
  return isParallelTo(plane, tol) && std::fabs((plane.m_origin - m_origin).dotProduct(m_normal)) <= tol.equalPoint();
}

bool OdGePlanarEnt::project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projPnt,
                            const OdGeTol& tol) const
{
  if (direction.isZeroLength(OdGeContext::gZeroTol) || direction.isPerpendicularTo(m_normal, tol))
    return false;
  // The parameter may be negative, so the point can move against the direction: from (0, 0, 6)
  // along (0, 0, 2) to z = 0, t is -3.
  double t = (m_origin - point).dotProduct(m_normal) / direction.dotProduct(m_normal);
  projPnt = point + direction * t;
  return true;
}

OdGePoint3d OdGePlanarEnt::evalPoint(const OdGePoint2d& param) const
{
  return m_origin + m_uAxis * param.x + m_vAxis * param.y;
}

OdGePoint2d OdGePlanarEnt::paramOf(const OdGePoint3d& point, const OdGeTol& /*tol*/) const
{
  // Least squares in the (possibly oblique) axes.
  OdGeVector3d w = point - m_origin;
  // With axes (2, 0, 0) and (1, 1, 0) and offset (5, 1, 0), the products are uu = 4, uv = 2, vv =
  // 2, wu = 10, wv = 6, giving the parameters (2, 1). Any offset along the normal drops out.
  double uu = m_uAxis.dotProduct(m_uAxis), uv = m_uAxis.dotProduct(m_vAxis), vv = m_vAxis.dotProduct(m_vAxis);
  double wu = w.dotProduct(m_uAxis), wv = w.dotProduct(m_vAxis);
  // Nonzero because setFrame refuses dependent axes.
  double det = uu * vv - uv * uv;
  return OdGePoint2d((wu * vv - wv * uv) / det, (wv * uu - wu * uv) / det);
}

OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGePoint3d& point, const OdGeTol& /*tol*/) const
{
  // This relies on the normal having unit length; otherwise the step would be scaled wrongly.
  return point - m_normal * (point - m_origin).dotProduct(m_normal);
}

OdGeSurface& OdGePlanarEnt::reverseNormal()
{
  // Flipping one axis along with the normal keeps the normal equal to the direction of u x v. A
  // point with parameters (x, y) now has (x, -y).
  m_vAxis.negate();
  m_normal.negate();
  return *this;
}

OdGeEntity3d& OdGePlanarEnt::transformBy(const OdGeMatrix3d& xfm)
{
  OdGePoint3d origin = xfm * m_origin;
  OdGeVector3d u = xfm * (m_origin + m_uAxis) - origin, v = xfm * (m_origin + m_vAxis) - origin;
  // Testing here reports a collapsed plane as degenerate geometry, where setFrame would report
  // invalid input.
  if (!finite(origin) || unitCross(u, v).isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eDegenerateGeometry);
  // The normal is rebuilt from the mapped axes, not mapped itself: mirroring the XY plane in z
  // leaves its normal at +z.
  setFrame(origin, u, v);
  return *this;
}

bool OdGePlanarEnt::isOnPoint(const OdGePoint3d& point, const OdGeTol& tol) const
{
  return std::fabs((point - m_origin).dotProduct(m_normal)) <= tol.equalPoint();
}

// ---------------------------------------------------------------------------- planes

const OdGePlane OdGePlane::kXYPlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
// The cyclic order of the axes makes the normals point along +x here and +y below.
const OdGePlane OdGePlane::kYZPlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
const OdGePlane OdGePlane::kZXPlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);

OdGePlane::OdGePlane() : OdGePlanarEnt(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis) {}

// Delegating first gives the base a valid frame, which set then replaces.
OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) : OdGePlane() { set(origin, normal); }

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
  : OdGePlanarEnt(origin, uAxis, vAxis)
{
}

OdGePlane::OdGePlane(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) : OdGePlane()
{
  set(p1, p2, p3);
}

OdGePlane::OdGePlane(double a, double b, double c, double d) : OdGePlane() { set(a, b, c, d); }

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  setFrame(origin, normal);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  setFrame(origin, uAxis, vAxis);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3)
{
  // The first point becomes the origin, and the order of the points decides the side the normal
  // faces. Collinear or repeated points throw in setFrame.
  setFrame(p1, p2 - p1, p3 - p1);
  return *this;
}

OdGePlane& OdGePlane::set(double a, double b, double c, double d)
{
  // The coefficients mean ax + by + cz + d = 0 and need not be normalized: (0, 0, 2, -6) gives the
  // origin (0, 0, 3).
  OdGeVector3d n(a, b, c);
  double len = n.length();
  // Written as a negation so that a NaN length is refused too.
  if (!(len > 0.0) || !std::isfinite(len) || !std::isfinite(d))
    throw OdError(eInvalidInput);
  // The point of the plane nearest the world origin.
  setFrame(OdGePoint3d::kOrigin - n * (d / (len * len)), n);
  return *this;
}

double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const { return (point - m_origin).dotProduct(m_normal); }

void OdGePlane::getCoefficients(double& a, double& b, double& c, double& d) const
{
  // The values are scaled to the unit normal, so a plane set from (0, 0, 2, -6) returns (0, 0, 1,
  // -3).
  a = m_normal.x;
  b = m_normal.y;
  c = m_normal.z;
  d = -m_normal.dotProduct(m_origin.asVector());
}

bool OdGePlane::intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTol& tol) const
{
  // Coplanar planes also give false, and the line is left untouched.
  if (isParallelTo(plane, tol))
    return false;
  const OdGeVector3d &n1 = m_normal, &n2 = plane.m_normal;
  OdGeVector3d dir = n1.crossProduct(n2);
  // This is the squared sine of the angle between the planes, kept away from zero by the parallel
  // test.
  double c = n1.dotProduct(n2), s2 = 1.0 - c * c;
  double h1 = n1.dotProduct(m_origin.asVector()), h2 = n2.dotProduct(plane.m_origin.asVector());
  // The point is a combination of both normals that satisfies both plane equations: for x = 2 and
  // y = 3, c is 0 and p is (2, 3, 0).
  OdGePoint3d p = OdGePoint3d::kOrigin + n1 * ((h1 - h2 * c) / s2) + n2 * ((h2 - h1 * c) / s2);
  OdGeVector3d u = dir.normal(OdGeContext::gZeroTol);
  // Sliding along the line brings its base point as near as possible to this plane's origin.
  p += u * (m_origin - p).dotProduct(u);
  line.set(p, u);
  return true;
}

bool OdGePlane::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kPlane || OdGePlanarEnt::isKindOf(entType);
}

bool OdGePlane::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGePlane& plane = static_cast<const OdGePlane&>(other);
  // Coplanar planes can face opposite ways, hence the extra normal test. Origins and axes may
  // differ between equal planes.
  return isCoplanarTo(plane, tol) && m_normal.isCodirectionalTo(plane.m_normal, tol);
}

// ---------------------------------------------------------------------------- transforms of a plane

OdGeMatrix3d odgePlaneToWorld(const OdGePlanarEnt& plane)
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  OdGeVector3d n = plane.normal();
  OdGeVector3d x = u.normal(OdGeContext::gZeroTol);
  // The second axis is n x x rather than v, so the matrix is orthonormal even for oblique axes.
  // Its coordinates then differ from those of paramOf.
  return OdGeMatrix3d().setCoordSystem(origin, x, n.crossProduct(x), n);
}

OdGeMatrix3d odgeWorldToPlane(const OdGePlanarEnt& plane)
{
  // An orthonormal frame: the inverse rotation is the transpose.
  OdGeMatrix3d m = odgePlaneToWorld(plane);
  OdGeVector3d t = m.translation();
  OdGeMatrix3d r = m;
  // The translation must be cleared before transposing, or it would land in the bottom row.
  r.entry[0][3] = r.entry[1][3] = r.entry[2][3] = 0.0;
  r.transposeIt();
  // Inverting p = R q + t gives q = R' p - R' t with R' the transpose, so the shift is the rotated
  // translation, negated.
  OdGeVector3d back = r * t;
  r.entry[0][3] = -back.x;
  r.entry[1][3] = -back.y;
  r.entry[2][3] = -back.z;
  return r;
}

OdGeMatrix3d odgeMirroring(const OdGePlanarEnt& plane)
{
  return OdGeMatrix3d::mirroring(plane.pointOnPlane(), plane.normal());
}

OdGeMatrix3d odgeProjection(const OdGePlanarEnt& plane, const OdGeVector3d& direction)
{
  OdGeVector3d n = plane.normal();
  double dn = direction.dotProduct(n);
  // A direction along the plane never reaches it, and dn would be a zero or tiny divisor below.
  if (direction.isZeroLength(OdGeContext::gZeroTol) || direction.isPerpendicularTo(n))
    throw OdError(eInvalidInput);
  // p' = p - d (n.(p - o)) / (d.n)
  OdGeMatrix3d m;
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 3; ++c)
      m.entry[r][c] = (r == c ? 1.0 : 0.0) - direction[r] * n[c] / dn;
  // For the plane z = 2 and direction (1, 0, 1), k is 2, so x becomes x - z + 2 and z becomes 2.
  double k = n.dotProduct(plane.pointOnPlane().asVector()) / dn;
  for (unsigned r = 0; r < 3; ++r)
    m.entry[r][3] = direction[r] * k;
  return m;
}

OdGePoint3d odgeProject(const OdGePoint3d& point, const OdGePlanarEnt& plane, const OdGeVector3d& direction)
{
  OdGePoint3d result;
  // Turns the false that project returns for an unusable direction into an exception.
  if (!plane.project(point, direction, result))
    throw OdError(eInvalidInput);
  return result;
}
