/*
 * Keeps a NURBS curve as its defining data (degree, knots, control points, weights) and, where
 * there are some, the fit points and end tangents it was interpolated from. Geometry, planes and
 * transforms work from the control points: a change to the fit data goes through rebuildFromFit(),
 * which derives the defining data anew, while a direct change to the control points drops the fit
 * points. m_normal caches planeNormalOf() and is recomputed by the methods that edit control
 * points; zero means that no plane was found. DXF reading fills the same members directly.
 */
#include "DbCurveGeometry.h"
#include "DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbSpline.h>
#include <kit/GeNurbCurve3d.h>

#include <cmath>

using namespace OdDbEntityUtil;

ODDB_DEFINE_MEMBERS(OdDbSpline, OdDbCurve, L"AcDbSpline", L"SPLINE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindSpline(&OdDbSpline::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// The normal of the plane the points lie in; zero when they are collinear or not planar.
OdGeVector3d planeNormalOf(const OdGePoint3dArray& pts)
{
  // Two points or fewer fix no plane, so the zero vector goes back and stands for "no normal" in
  // the members that test it.
  if (pts.size() < 3)
    return OdGeVector3d();
  OdGeVector3d n;
  const OdGePoint3d& o = pts[0];
  // Spans triangles from the first point and two neighbours until one has an area. For (0,0,0),
  // (1,0,0), (2,0,0), (2,1,0) the first cross product is zero and the second is (0,0,2), which
  // normalizes to (0,0,1).
  for (unsigned int i = 1; i + 1 < pts.size() && n.length() < 1e-12; ++i)
    n = (pts[i] - o).crossProduct(pts[i + 1] - o);
  if (n.length() < 1e-12)
    return OdGeVector3d();
  n.normalize();
  // The allowed distance from the plane grows with the figure: points reaching 1000 from the first
  // may stray by 1e-7. Starting at 1 keeps the tolerance of a tiny figure from falling below
  // 1e-10.
  double size = 1.0;
  for (const OdGePoint3d& p : pts)
    size = std::max(size, p.distanceTo(o));
  for (const OdGePoint3d& p : pts)
  {
    if (std::fabs((p - o).dotProduct(n)) > 1e-10 * size)
      return OdGeVector3d();
  }
  return n;
}
}

OdDbSpline::OdDbSpline() = default;

// Replaces the whole definition. The fit points and tangents go, since they no longer describe the
// curve.
void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                              const OdGeDoubleArray& weights, double controlPtTol, double knotTol)
{
  // let the geometry library check the definition first
  OdGeNurbCurve3d check;
  // Runs before the write check and the first assignment, so a definition that raises here leaves
  // the spline as it was. Weights count only for a rational curve; otherwise an empty array goes
  // in, here and into m_weights.
  check.set(degree, OdGeKnotVector(knots, knotTol), controlPoints, rational ? weights : OdGeDoubleArray(), periodic);
  assertWriteEnabled();
  m_degree = degree;
  m_rational = rational;
  m_closed = closed;
  m_periodic = periodic;
  m_controlPoints = controlPoints;
  m_knots = knots;
  m_weights = rational ? weights : OdGeDoubleArray();
  m_controlTol = controlPtTol;
  m_knotTol = knotTol;
  m_fitPoints.clear();
  m_startTangent = m_endTangent = OdGeVector3d();
  m_normal = planeNormalOf(controlPoints);
}

// The closed flag comes from isClosed() and not from m_closed, so a periodic spline set with
// closed = false is reported as closed.
void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots, OdGeDoubleArray& weights,
                              double& controlPtTol, double& knotTol) const
{
  assertReadEnabled();
  degree = m_degree;
  rational = m_rational;
  closed = isClosed();
  periodic = m_periodic;
  controlPoints = m_controlPoints;
  knots = m_knots;
  weights = m_weights;
  controlPtTol = m_controlTol;
  knotTol = m_knotTol;
}

// Derives degree, knots, control points and weights from the fit points and tangents. Callers make
// sure that there are fit points, because first() and last() are read below, and refresh m_normal
// themselves where they need it.
void OdDbSpline::rebuildFromFit()
{
  // A zero tangent means "not given", so its flag is false and the interpolation chooses that
  // end's direction. A fit tolerance of zero or less is replaced by 1e-10 for the fit, while
  // m_fitTol keeps the value that was set.
  OdGeNurbCurve3d curve(m_fitPoints, m_startTangent, m_endTangent, !m_startTangent.isZeroLength(),
                        !m_endTangent.isZeroLength(), OdGeTol(m_fitTol > 0.0 ? m_fitTol : 1e-10));
  OdGeKnotVector knots;
  bool periodic = false;
  curve.getDefinitionData(m_degree, m_rational, periodic, knots, m_controlPoints, m_weights);
  m_knots = knots.asArray();
  // The periodic answer of the geometry curve is dropped: a fitted spline is held as non-periodic,
  // and it is closed when its first and last fit points coincide.
  m_periodic = false;
  m_closed = m_fitPoints.first().isEqualTo(m_fitPoints.last());
}

// Makes the fit points the source of the curve. The trial curve is built before the write check,
// so points it rejects raise while the old data is still whole.
void OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                            const OdGeVector3d& startTangent, const OdGeVector3d& endTangent)
{
  if (fitPoints.size() < 2)
    throw OdError(eInvalidInput);
  // the geometry library checks the points (coincident neighbours raise)
  OdGeNurbCurve3d check(fitPoints, startTangent, endTangent, !startTangent.isZeroLength(), !endTangent.isZeroLength());
  assertWriteEnabled();
  m_fitPoints = fitPoints;
  m_fitTol = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  rebuildFromFit();
  (void)degree; // interpolation is cubic (lower for fewer points)
  m_normal = planeNormalOf(m_controlPoints);
}

// The output arguments stay untouched when there are no fit points. The degree is the one the
// interpolation arrived at, and tangentsExist is true when just one end has a tangent, so a caller
// has to test each vector for zero length.
OdResult OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                                OdGeVector3d& startTangent, OdGeVector3d& endTangent) const
{
  assertReadEnabled();
  if (m_fitPoints.isEmpty())
    return eNotApplicable;
  fitPoints = m_fitPoints;
  degree = m_degree;
  fitTolerance = m_fitTol;
  tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return eOk;
}

bool OdDbSpline::hasFitData() const
{
  assertReadEnabled();
  return !m_fitPoints.isEmpty();
}

// The curve keeps its shape, because the control points, knots and weights stay. m_fitTol stays
// too, but fitTolerance() answers 0 once the points are gone.
void OdDbSpline::purgeFitData()
{
  assertWriteEnabled();
  m_fitPoints.clear();
  m_startTangent = m_endTangent = OdGeVector3d();
}

int OdDbSpline::degree() const
{
  assertReadEnabled();
  return m_degree;
}

bool OdDbSpline::isRational() const
{
  assertReadEnabled();
  return m_rational;
}

bool OdDbSpline::isPeriodic() const
{
  assertReadEnabled();
  return m_periodic;
}

bool OdDbSpline::isClosed() const
{
  assertReadEnabled();
  // Either flag settles it; otherwise the base class decides.
  if (m_closed || m_periodic)
    return true;
  return OdDbCurve::isClosed();
}

int OdDbSpline::numControlPoints() const
{
  assertReadEnabled();
  return int(m_controlPoints.size());
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_controlPoints.size()))
    return eInvalidIndex;
  point = m_controlPoints[OdUInt32(index)];
  return eOk;
}

// Moves one control point and leaves knots and weights alone. The fit points are dropped because
// the curve no longer comes from them, and the normal is found again because the point may have
// left the plane.
OdResult OdDbSpline::setControlPointAt(int index, const OdGePoint3d& point)
{
  if (index < 0 || index >= int(m_controlPoints.size()))
    return eInvalidIndex;
  assertWriteEnabled();
  m_controlPoints[OdUInt32(index)] = point;
  m_fitPoints.clear();
  m_normal = planeNormalOf(m_controlPoints);
  return eOk;
}

int OdDbSpline::numFitPoints() const
{
  assertReadEnabled();
  return int(m_fitPoints.size());
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_fitPoints.size()))
    return eInvalidIndex;
  point = m_fitPoints[OdUInt32(index)];
  return eOk;
}

// Unlike setFitData(), which lets the geometry library's error out, this one turns it into
// eInvalidInput.
OdResult OdDbSpline::setFitPointAt(int index, const OdGePoint3d& point)
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_fitPoints.size()))
    return eInvalidIndex;
  // The move is tried on a copy, so a point that lands on its neighbour, for example, is refused
  // with the held points unchanged.
  OdGePoint3dArray moved = m_fitPoints;
  moved[OdUInt32(index)] = point;
  try
  {
    OdGeNurbCurve3d check(moved, m_startTangent, m_endTangent, !m_startTangent.isZeroLength(),
                          !m_endTangent.isZeroLength());
  }
  catch (const OdError&)
  {
    return eInvalidInput;
  }
  assertWriteEnabled();
  m_fitPoints = moved;
  rebuildFromFit();
  m_normal = planeNormalOf(m_controlPoints);
  return eOk;
}

double OdDbSpline::fitTolerance() const
{
  assertReadEnabled();
  return m_fitPoints.isEmpty() ? 0.0 : m_fitTol;
}

// Applies only to a spline with fit points. Zero is accepted and makes the rebuild use its 1e-10
// default; a changed tolerance can change the control points, hence the new normal.
OdResult OdDbSpline::setFitTol(double tolerance)
{
  assertReadEnabled();
  if (m_fitPoints.isEmpty())
    return eNotApplicable;
  if (!std::isfinite(tolerance) || tolerance < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_fitTol = tolerance;
  rebuildFromFit();
  m_normal = planeNormalOf(m_controlPoints);
  return eOk;
}

// Raises on a bad index, since the returned double leaves no room for an error code. A
// non-rational spline, or a weight list shorter than the control points as a file may bring, gives
// 1.0.
double OdDbSpline::weightAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_controlPoints.size()))
    throw OdError(eInvalidIndex);
  return m_rational && index < int(m_weights.size()) ? m_weights[OdUInt32(index)] : 1.0;
}

bool OdDbSpline::isPlanar() const
{
  assertReadEnabled();
  // One or two control points have no normal of their own but do lie in a plane.
  return !m_normal.isZeroLength() || m_controlPoints.size() < 3;
}

bool OdDbSpline::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  if (m_controlPoints.isEmpty())
    return false;
  try
  {
    OdGeNurbCurve3d* pCurve = new OdGeNurbCurve3d();
    // The guard deletes the curve if set() or getInterval() raises; it lets go just before the
    // curve is handed to the geometry.
    std::unique_ptr<OdGeNurbCurve3d> guard(pCurve);
    pCurve->set(m_degree, OdGeKnotVector(m_knots, m_knotTol), m_controlPoints,
                m_rational ? m_weights : OdGeDoubleArray(), m_periodic);
    OdGeInterval iv;
    pCurve->getInterval(iv);
    guard.release();
    // The entity's parameters are the curve's own knot parameters, so the same interval is given
    // twice. Polylines pass two different ranges here.
    geometry.add(pCurve, iv.lowerBound(), iv.upperBound(), iv.lowerBound(), iv.upperBound());
    return true;
  }
  catch (const OdError&)
  {
    return false; // a damaged definition read from a file
  }
}

OdResult OdDbSpline::subTransformBy(const OdGeMatrix3d& xform)
{
  // Moving the control points moves the curve, so knots and weights need no change. The normal is
  // computed from the moved points rather than transformed, because a non-uniform scale does not
  // carry a normal to the normal of the new plane.
  for (OdGePoint3d& p : m_controlPoints)
    p.transformBy(xform);
  for (OdGePoint3d& p : m_fitPoints)
    p.transformBy(xform);
  m_startTangent.transformBy(xform);
  m_endTangent.transformBy(xform);
  m_normal = planeNormalOf(m_controlPoints);
  return eOk;
}

OdResult OdDbSpline::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  if (m_controlPoints.isEmpty())
  {
    planarity = OdDb::kNonPlanar;
    return eNotApplicable;
  }
  if (!m_normal.isZeroLength())
  {
    plane.set(m_controlPoints[0], m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
  }
  // collinear control points: a line
  const OdGeVector3d d = m_controlPoints.last() - m_controlPoints[0];
  // A zero normal alone does not tell a straight spline from a twisted one, so the points are
  // tested against the direction from first to last.
  if (planeNormalOf(m_controlPoints).isZeroLength())
  {
    OdGePoint3dArray probe = m_controlPoints;
    bool collinear = true;
    for (const OdGePoint3d& p : probe)
      collinear = collinear && (p - m_controlPoints[0]).crossProduct(d).length() < 1e-10 * std::max(1.0, d.length());
    if (collinear)
    {
      // Many planes hold a line; perpVector() picks one of them. With no direction at all the Z
      // axis serves as the normal.
      plane.set(m_controlPoints[0], d.isZeroLength() ? OdGeVector3d::kZAxis : d.perpVector());
      planarity = OdDb::kLinear;
      return eOk;
    }
  }
  planarity = OdDb::kNonPlanar;
  return eOk;
}

OdResult OdDbSpline::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbSpline"))
    return eBadDxfSequence;
  // Everything is reset first, because groups that are left out must read as defaults and the
  // repeated groups below append to their arrays.
  m_degree = 3;
  m_rational = m_closed = m_periodic = false;
  m_otherFlags = 0;
  m_controlPoints.clear();
  m_knots.clear();
  m_weights.clear();
  m_fitPoints.clear();
  m_controlTol = m_knotTol = 1e-10;
  m_fitTol = 0.0;
  m_startTangent = m_endTangent = OdGeVector3d();
  m_normal = OdGeVector3d();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 210: pFiler->rdVector3d(m_normal); break;
    case 70:
    {
      // Bits 1, 2 and 4 become members and the rest is kept for writing back. For 13 (1 + 4 + 8)
      // the spline is closed and rational, and m_otherFlags holds 8.
      const OdInt16 flags = pFiler->rdInt16();
      m_closed = (flags & 1) != 0;
      m_periodic = (flags & 2) != 0;
      m_rational = (flags & 4) != 0;
      m_otherFlags = OdInt16(flags & ~7);
      break;
    }
    case 71: m_degree = pFiler->rdInt16(); break;
    case 42: m_knotTol = pFiler->rdDouble(); break;
    case 43: m_controlTol = pFiler->rdDouble(); break;
    case 44: m_fitTol = pFiler->rdDouble(); break;
    case 12: pFiler->rdVector3d(m_startTangent); break;
    case 13: pFiler->rdVector3d(m_endTangent); break;
    case 40: m_knots.push_back(pFiler->rdDouble()); break;
    case 41: m_weights.push_back(pFiler->rdDouble()); break;
    case 10:
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p);
      m_controlPoints.push_back(p);
      break;
    }
    case 11:
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p);
      m_fitPoints.push_back(p);
      break;
    }
    // The counts in groups 72 to 74 end up here: the arrays grow by one for each group 40, 41, 10
    // or 11, so no count is needed.
    default: break;
    }
  }
  // Control points that were read win over the fit points, which are then just kept. A spline that
  // brings fit points alone gets its curve here, and two is the fewest that can be interpolated.
  if (m_controlPoints.isEmpty() && m_fitPoints.size() >= 2)
  {
    try
    {
      rebuildFromFit();
    }
    catch (const OdError&)
    {
      // kept as read; the spline has no geometry
    }
  }
  // Done after the loop, so that it works whichever of the flags and the weights came first.
  if (!m_rational)
    m_weights.clear();
  return eOk;
}

void OdDbSpline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSpline");
  if (!m_normal.isZeroLength())
    pFiler->wrVector3d(210, m_normal);
  // A closed, rational spline with a normal gives 1 + 4 + 8 = 13. The mask keeps a negative
  // m_otherFlags from spreading its sign bit over the upper half of the int.
  int flags = (m_closed ? 1 : 0) | (m_periodic ? 2 : 0) | (m_rational ? 4 : 0) | (!m_normal.isZeroLength() ? 8 : 0) |
              (m_otherFlags & 0xFFFF);
  pFiler->wrInt16(70, OdInt16(flags));
  pFiler->wrInt16(71, OdInt16(m_degree));
  pFiler->wrInt16(72, OdInt16(m_knots.size()));
  pFiler->wrInt16(73, OdInt16(m_controlPoints.size()));
  pFiler->wrInt16(74, OdInt16(m_fitPoints.size()));
  pFiler->wrDouble(42, m_knotTol);
  pFiler->wrDouble(43, m_controlTol);
  // Values left out here, like the tangents and the normal, come back as the defaults that
  // dxfInFields() sets before its loop.
  if (!m_fitPoints.isEmpty())
    pFiler->wrDouble(44, m_fitTol);
  if (!m_startTangent.isZeroLength())
    pFiler->wrVector3d(12, m_startTangent);
  if (!m_endTangent.isZeroLength())
    pFiler->wrVector3d(13, m_endTangent);
  for (double k : m_knots)
    pFiler->wrDouble(40, k);
  if (m_rational)
  {
    for (double w : m_weights)
      pFiler->wrDouble(41, w);
  }
  for (const OdGePoint3d& p : m_controlPoints)
    pFiler->wrPoint3d(10, p);
  for (const OdGePoint3d& p : m_fitPoints)
    pFiler->wrPoint3d(11, p);
}
