/*
 * Builds the planar NURBS curve from a body shared with the spatial one, naming its types through
 * macros, and adds the transform.
 */
#include "GeCurveNumerics.h"
#include "NurbsCore.h"

#include <kit/GeNurbCurve2d.h>

namespace
{
bool finite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
OdGePoint2d unitX() { return OdGePoint2d(1.0, 0.0); }
}

#define GE_NURB OdGeNurbCurve2d
#define GE_SPLINE OdGeSplineEnt2d
#define GE_CURVE OdGeCurve2d
#define GE_ENTITY OdGeEntity2d
#define GE_SPLINE_KIND OdGe::kSplineEnt2d
#define GE_NURB_KIND OdGe::kNurbCurve2d
#define GE_POINT OdGePoint2d
#define GE_POINT_ARRAY OdGePoint2dArray
#define GE_VECTOR OdGeVector2d
#include "GeNurbCurveBody.inl"

OdGeEntity2d& OdGeNurbCurve2d::transformBy(const OdGeMatrix2d& xfm)
{
  // Working on copies leaves the curve unchanged if a mapped control point is not finite. Knots
  // and weights need no update under an affine map.
  OdGePoint2dArray ctrl = m_controlPoints, fit = m_fitPoints;
  for (OdGePoint2d& p : ctrl)
    p = xfm * p;
  for (OdGePoint2d& p : fit)
    p = xfm * p;
  for (const OdGePoint2d& p : ctrl)
    if (!finite(p))
      throw OdError(eInvalidInput);
  m_controlPoints = ctrl;
  m_fitPoints = fit;
  m_startTangent = xfm * m_startTangent;
  m_endTangent = xfm * m_endTangent;
  return *this;
}
