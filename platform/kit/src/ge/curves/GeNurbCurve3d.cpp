/*
 * Builds the spatial NURBS curve from the body shared with the planar one and adds its transform.
 */
#include "GeCurveNumerics.h"
#include "NurbsCore.h"

#include <kit/GeNurbCurve3d.h>

namespace
{
bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
OdGePoint3d unitX() { return OdGePoint3d(1.0, 0.0, 0.0); }
}

#define GE_NURB OdGeNurbCurve3d
#define GE_SPLINE OdGeSplineEnt3d
#define GE_CURVE OdGeCurve3d
#define GE_ENTITY OdGeEntity3d
#define GE_SPLINE_KIND OdGe::kSplineEnt3d
#define GE_NURB_KIND OdGe::kNurbCurve3d
#define GE_POINT OdGePoint3d
#define GE_POINT_ARRAY OdGePoint3dArray
#define GE_VECTOR OdGeVector3d
#include "GeNurbCurveBody.inl"

OdGeEntity3d& OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& xfm)
{
  // A perspective map would also have to change the weights, which stay as they are here, so it is
  // refused.
  if (xfm.isPerspective())
    throw OdError(eNotApplicable);
  OdGePoint3dArray ctrl = m_controlPoints, fit = m_fitPoints;
  for (OdGePoint3d& p : ctrl)
    p.transformBy(xfm);
  for (OdGePoint3d& p : fit)
    p.transformBy(xfm);
  // The check runs on the copies, before any member changes; fit points are not checked.
  for (const OdGePoint3d& p : ctrl)
    if (!finite(p))
      throw OdError(eInvalidInput);
  m_controlPoints = ctrl;
  m_fitPoints = fit;
  m_startTangent.transformBy(xfm);
  m_endTangent.transformBy(xfm);
  return *this;
}
