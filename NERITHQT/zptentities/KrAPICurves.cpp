// Measuring and evaluating the drawing's curves: every function names an
// entity, asks its curve one question and hands the answer back.
#include "zptcore/KrAPIImpl.h"
#include "zptcore/ZPTResBuf.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbCurve.h>
#include <kit/GeLine3d.h>
#include <kit/GePlane.h>
#include <kit/OdError.h>

namespace
{
// Opens the named curve for read and asks it: the answer of ask, -5001 when
// there is no drawing or output, the name is not of this drawing, the
// object cannot be opened or is no curve.
template <class Ask>
int askCurve(CKrAPIImpl& api, const zpt_name name, const void* out, Ask ask)
{
  api.ResetZPCERRNO();
  CKrDatabase* database = api.GetKrDatabase();
  OdDbObjectId id;
  // Tested from left to right, so no name is looked up without a drawing. Past this line out is
  // known to be non-null, and the ask functions write through it without a test of their own.
  if (!database || !out || api.ObjectIdOfName(name, id) != kKrResultNormal)
    return kKrResultError;
  try
  {
    // The cast yields null for an object that is no curve. The smart pointer keeps the object open
    // while ask runs and lets it go on return, so ask must not keep the reference.
    OdDbCurvePtr curve = OdDbCurve::cast(id.openObject(OdDb::kForRead));
    return curve.isNull() ? kKrResultError : ask(*curve);
  }
  catch (const OdError&)
  {
    // Also catches what the kit throws inside ask, so the callers need no handler of their own.
    return kKrResultError;
  }
}

// Reads three coordinates without a null test; callers check the point first.
OdGePoint3d pointOf(const zpt_point p) { return OdGePoint3d(p[0], p[1], p[2]); }

void write(const OdGePoint3d& p, zpt_point out)
{
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

void write(const OdGeVector3d& v, zpt_point out)
{
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// This overload lets answer write plain numbers and points alike, chosen by the type of the value.
void write(double value, double* out) { *out = value; }

// 5100 with the answer written when the kit found one, else -5001 with nothing written.
template <class T, class Out>
int answer(OdResult result, const T& value, Out out)
{
  if (result != eOk)
    return kKrResultError;
  write(value, out);
  return kKrResultNormal;
}

// The point seen along the direction, moved into the curve's plane (for a
// straight curve the plane through it that faces the direction); false for
// a curve in no plane or a direction along the plane.
bool projectIntoPlane(const OdDbCurve& curve, const OdGePoint3d& point, const OdGeVector3d& direction,
                      OdGePoint3d& projected)
{
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // A zero direction gives no line to follow, and a curve that lies in no plane gives nothing to
  // project onto.
  if (direction.isZeroLength() || curve.getPlane(plane, planarity) != eOk || planarity == OdDb::kNonPlanar)
    return false;
  // A straight curve lies in endlessly many planes, so the one reported for it says nothing about
  // the view. It is replaced by the plane that contains the curve and faces the direction.
  if (planarity == OdDb::kLinear)
  {
    OdGePoint3d start, end;
    if (curve.getStartPoint(start) != eOk || curve.getEndPoint(end) != eOk)
      return false;
    const OdGeVector3d along = (end - start).normal();
    // Takes away the part of the direction that runs along the curve. For a line from the origin
    // along (1,0,0) and the direction (1,0,-1) the dot product is 1 and facing is (0,0,-1). The
    // point (3,2,5) then moves to (8,2,0).
    const OdGeVector3d facing = direction - along * direction.dotProduct(along);
    // Nothing is left when the direction runs along the line itself; no plane can face it then.
    if (facing.isZeroLength())
      return false;
    plane = OdGePlane(start, facing);
  }
  // The line is unbounded both ways, so the point may lie on either side of the plane.
  return plane.intersectWith(OdGeLine3d(point, direction), projected);
}
} // namespace

int CKrAPIImpl::zpt_curve_getarea(const zpt_name curve, double* area)
{
  return askCurve(*this, curve, area, [&](const OdDbCurve& c) {
    double value = 0;
    // The kit fills value while the arguments are being evaluated. As answer takes it by
    // reference, it reads it after that call whatever the order of evaluation; taken by value, it
    // could receive the initial 0.
    return answer(c.getArea(value), value, area);
  });
}

int CKrAPIImpl::zpt_curve_getclosestpointto(const zpt_name curve, const zpt_point point, int extend,
                                            zpt_point result)
{
  // askCurve tests only the output, so an input point needs its own test before pointOf reads it.
  if (!point)
    return kKrResultError;
  return askCurve(*this, curve, result, [&](const OdDbCurve& c) {
    OdGePoint3d found;
    // Any nonzero extend admits points on the curve's extension. For a line from (0,0,0) to
    // (10,0,0) and the point (12,3,0) the answer is (12,0,0) with it and (10,0,0) without.
    return answer(c.getClosestPointTo(pointOf(point), found, extend != 0), found, result);
  });
}

int CKrAPIImpl::zpt_curve_getclosestpointtoprojection(const zpt_name curve, const zpt_point point,
                                                      const zpt_point direction, int extend, zpt_point result)
{
  if (!point || !direction)
    return kKrResultError;
  return askCurve(*this, curve, result, [&](const OdDbCurve& c) {
    OdGePoint3d projected, found;
    const OdGeVector3d along(direction[0], direction[1], direction[2]);
    // The projection comes first, and the nearest point is then sought from the projected one.
    // When it fails, result stays untouched.
    if (!projectIntoPlane(c, pointOf(point), along, projected))
      return kKrResultError;
    return answer(c.getClosestPointTo(projected, found, extend != 0), found, result);
  });
}

int CKrAPIImpl::zpt_curve_getdistatparam(const zpt_name curve, double parameter, double* distance)
{
  return askCurve(*this, curve, distance, [&](const OdDbCurve& c) {
    double value = 0;
    // The distance is measured along the curve from its start, not straight through space;
    // zpt_curve_getparamatdist goes the other way.
    return answer(c.getDistAtParam(parameter, value), value, distance);
  });
}

int CKrAPIImpl::zpt_curve_getdistatpoint(const zpt_name curve, const zpt_point point, double* distance)
{
  if (!point)
    return kKrResultError;
  return askCurve(*this, curve, distance, [&](const OdDbCurve& c) {
    double value = 0;
    // The point is expected on the curve; zpt_curve_getclosestpointto can supply such a point.
    return answer(c.getDistAtPoint(pointOf(point), value), value, distance);
  });
}

int CKrAPIImpl::zpt_curve_getendparam(const zpt_name curve, double* parameter)
{
  return askCurve(*this, curve, parameter, [&](const OdDbCurve& c) {
    double value = 0;
    return answer(c.getEndParam(value), value, parameter);
  });
}

int CKrAPIImpl::zpt_curve_getendpoint(const zpt_name curve, zpt_point point)
{
  return askCurve(*this, curve, point, [&](const OdDbCurve& c) {
    OdGePoint3d value;
    return answer(c.getEndPoint(value), value, point);
  });
}

int CKrAPIImpl::zpt_curve_getstartparam(const zpt_name curve, double* parameter)
{
  return askCurve(*this, curve, parameter, [&](const OdDbCurve& c) {
    double value = 0;
    return answer(c.getStartParam(value), value, parameter);
  });
}

int CKrAPIImpl::zpt_curve_getstartpoint(const zpt_name curve, zpt_point point)
{
  return askCurve(*this, curve, point, [&](const OdDbCurve& c) {
    OdGePoint3d value;
    return answer(c.getStartPoint(value), value, point);
  });
}

int CKrAPIImpl::zpt_curve_getparamatdist(const zpt_name curve, double distance, double* parameter)
{
  return askCurve(*this, curve, parameter, [&](const OdDbCurve& c) {
    double value = 0;
    return answer(c.getParamAtDist(distance, value), value, parameter);
  });
}

int CKrAPIImpl::zpt_curve_getpointatdist(const zpt_name curve, double distance, zpt_point point)
{
  return askCurve(*this, curve, point, [&](const OdDbCurve& c) {
    OdGePoint3d value;
    return answer(c.getPointAtDist(distance, value), value, point);
  });
}

int CKrAPIImpl::zpt_curve_getpointatparam(const zpt_name curve, double parameter, zpt_point point)
{
  return askCurve(*this, curve, point, [&](const OdDbCurve& c) {
    OdGePoint3d value;
    return answer(c.getPointAtParam(parameter, value), value, point);
  });
}

int CKrAPIImpl::zpt_curve_getparamatpoint(const zpt_name curve, const zpt_point point, double* parameter)
{
  if (!point)
    return kKrResultError;
  return askCurve(*this, curve, parameter, [&](const OdDbCurve& c) {
    double value = 0;
    return answer(c.getParamAtPoint(pointOf(point), value), value, parameter);
  });
}

int CKrAPIImpl::zpt_curve_getfirstderiv(const zpt_name curve, double parameter, zpt_point vector)
{
  return askCurve(*this, curve, vector, [&](const OdDbCurve& c) {
    OdGeVector3d value;
    // The derivative is taken by the curve's parameter and is not a unit vector: on a circle of
    // radius 5, whose parameter is an angle, its length is 5.
    return answer(c.getFirstDeriv(parameter, value), value, vector);
  });
}

int CKrAPIImpl::zpt_curve_getsecondderiv(const zpt_name curve, double parameter, zpt_point vector)
{
  return askCurve(*this, curve, vector, [&](const OdDbCurve& c) {
    OdGeVector3d value;
    return answer(c.getSecondDeriv(parameter, value), value, vector);
  });
}

int CKrAPIImpl::zpt_curve_isclosed(const zpt_name curve, int* closed)
{
  // The kit answers with a plain bool and no status, so there is nothing for answer to test and
  // the flag is written directly.
  return askCurve(*this, curve, closed, [&](const OdDbCurve& c) {
    *closed = c.isClosed() ? 1 : 0;
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_curve_isperiodic(const zpt_name curve, int* periodic)
{
  return askCurve(*this, curve, periodic, [&](const OdDbCurve& c) {
    *periodic = c.isPeriodic() ? 1 : 0;
    return kKrResultNormal;
  });
}

int CKrAPIImpl::zpt_curve_isplanar(const zpt_name curve, int* planar)
{
  return askCurve(*this, curve, planar, [&](const OdDbCurve& c) {
    *planar = c.isPlanar() ? 1 : 0;
    return kKrResultNormal;
  });
}
