// The circular arc (type code 107) and elliptical arc (type code 108) value
// objects; a full circle or ellipse is an arc of these classes too.
#pragma once

#include "omMathCircArc_u.h"
#include "omMathEllipArc_u.h"

#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc3d.h>

class OdGeCurve3d;

// A crossing of two curves of the math objects (straight, circular or
// elliptical, in either order) as the library finds it; errors count as none.
bool omMathCurveCrossing(const OdGeCurve3d& mine, const OdGeCurve3d& other, OdGePoint3d& point);

// What circular and elliptical arcs do alike, over the library's arc they hold.
template <class U, class Arc>
class omMathArc : public U
{
public:
  omMathArc(omObject* parent, const Arc& arc, int code);
  const Arc& arc() const { return m_arc; }

  int GetLength(double* out) override;
  int GetNormal(omMathVector** out) override;
  int GetStartPoint(omMathPoint** out) override;
  int GetEndPoint(omMathPoint** out) override;
  int GetPlane(omMathPlane** out) override;
  int GetClosestPointTo(omMathPoint* point, omMathPoint** out) override;
  // Each closest pair: the first out-parameter on the argument, the second on this arc.
  int GetClosestPointToLinearObject(omMathLine* line, omMathPoint** onLine, omMathPoint** onThis) override;
  int GetClosestPointToPlane(omMathPlane* plane, omMathPoint** onPlane, omMathPoint** onThis) override;
  // The count of crossings (0 to 2) and, when there is one, two new points
  // (the first crossing twice when there is only one).
  int IntersectWithLinearObject(omMathLine* line, omMathPoint** first, omMathPoint** second, long* count) override;
  int IntersectWithPlane(omMathPlane* plane, omMathPoint** first, omMathPoint** second, long* count) override;
  int TransformBy(omMathTransform* transform) override;
  int get_Center(omMathPoint** out) override;
  int put_Center(omMathPoint* center) override;
  int get_StartAngle(double* out) override;
  int put_StartAngle(double angle) override;
  int get_EndAngle(double* out) override;
  int put_EndAngle(double angle) override;

protected:
  Arc m_arc;
};

class omMathCircArc_o : public omMathArc<omMathCircArc_u, OdGeCircArc3d>
{
public:
  omMathCircArc_o(omObject* parent, const OdGeCircArc3d& arc);
  static const OdGeCircArc3d* valueOf(omMathCircArc* arc);

  int IsSame(omMathCircArc* other) override;
  int GetRefVector(omMathVector** out) override;
  int SetAxes(omMathVector* normal, omMathVector* reference) override;
  // Concentric coplanar circles have no one closest pair: 0.
  int GetClosestPointToCircArc(omMathCircArc* arc, omMathPoint** onArc, omMathPoint** onThis) override;
  int GetClosestPointToEllipArc(omMathEllipArc* arc, omMathPoint** onArc, omMathPoint** onThis) override;
  int IntersectWithCircArc(omMathCircArc* arc, omMathPoint** first, omMathPoint** second, long* count) override;
  int get_Radius(double* out) override;
  int put_Radius(double radius) override;
};

class omMathEllipArc_o : public omMathArc<omMathEllipArc_u, OdGeEllipArc3d>
{
public:
  omMathEllipArc_o(omObject* parent, const OdGeEllipArc3d& arc);
  static const OdGeEllipArc3d* valueOf(omMathEllipArc* arc);

  int IsSame(omMathEllipArc* other) override;
  int GetMajorAxis(omMathVector** out) override;
  int GetMinorAxis(omMathVector** out) override;
  int SetAxes(omMathVector* major, omMathVector* minor) override;
  int GetClosestPointToCircArc(omMathCircArc* arc, omMathPoint** onArc, omMathPoint** onThis) override;
  int GetClosestPointToEllipArc(omMathEllipArc* arc, omMathPoint** onArc, omMathPoint** onThis) override;
  int get_MajorRadius(double* out) override;
  // A major radius below the minor one is ignored (1, unchanged).
  int put_MajorRadius(double radius) override;
  int get_MinorRadius(double* out) override;
  // A minor radius above the major one is ignored (1, unchanged).
  int put_MinorRadius(double radius) override;
};
