/*
 * Reads and changes an ellipse's centre, radii, end points and normal. Apart from the normal, each
 * accessor checks its arguments first and then hands a lambda to the inherited get or set; the
 * lambda turns the entity into an ellipse with kit and does one read or change. The kit holds a
 * major axis vector and a radius ratio rather than two lengths, so the radius setters convert
 * between the two forms.
 */
#include "omEllipseArc_o.h"

#include "values/omMathObjects.h"

omEllipseArc_o::omEllipseArc_o(omObject* parent, const OdDbObjectId& id) : omEllipseArc_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(26));
}

omEllipseArc_o::omEllipseArc_o(omObject* parent, const OdSmartPtr<OdDbEllipse>& ellipse)
  : omEllipseArc_f(parent, OdDbObjectPtr(ellipse.get()))
{
  setOmType(static_cast<omObjectType_e>(26));
}

int omEllipseArc_o::GetCenter(double* x, double* y, double* z)
{
  if (anyNull({x, y, z}))
    return 0;
  OdGePoint3d center;
  // Reading into a local leaves the caller's three values untouched when get fails.
  if (get(&center, [](OdDbEntity* e) { return kit(e)->center(); }) == 0)
    return 0;
  *x = center.x, *y = center.y, *z = center.z;
  return 1;
}

int omEllipseArc_o::SetCenter(double x, double y, double z)
{
  if (!finite({x, y, z}))
    return 0;
  return set([&](OdDbEntity* e) {
    kit(e)->setCenter(OdGePoint3d(x, y, z));
    return eOk;
  });
}

int omEllipseArc_o::get_MajorRadius(double* out)
{
  return get(out, [](OdDbEntity* e) { return kit(e)->majorAxis().length(); });
}

// With radii 10 and 4, a new radius of 20 gives an axis of length 20 and a ratio of 4 / 20 = 0.2,
// so the minor radius stays 4. Changing the axis alone would keep the ratio 0.4 and stretch the
// minor radius to 8.
int omEllipseArc_o::put_MajorRadius(double radius)
{
  if (!finite({radius}))
    return 0;
  return set([&](OdDbEntity* e) {
    OdDbEllipse* ellipse = kit(e);
    const OdGeVector3d axis = ellipse->majorAxis().normal(OdGeContext::gTol) * radius;
    const double minor = ellipse->minorAxis().length();
    return ellipse->set(ellipse->center(), ellipse->normal(), axis, minor / axis.length(), ellipse->startAngle(),
                        ellipse->endAngle());
  });
}

int omEllipseArc_o::get_MinorRadius(double* out)
{
  return get(out, [](OdDbEntity* e) { return kit(e)->minorAxis().length(); });
}

int omEllipseArc_o::put_MinorRadius(double radius)
{
  if (!finite({radius}))
    return 0;
  // Only the ratio changes: for a major radius of 10, a radius of 4 gives 0.4.
  return set([&](OdDbEntity* e) { return kit(e)->setRadiusRatio(radius / kit(e)->majorAxis().length()); });
}

int omEllipseArc_o::endPoint(double* x, double* y, double* z, bool start)
{
  if (anyNull({x, y, z}))
    return 0;
  OdGePoint3d point;
  const int result = get(&point, [&](OdDbEntity* e) {
    OdGePoint3d p;
    if (start)
      kit(e)->getStartPoint(p);
    else
      kit(e)->getEndPoint(p);
    return p;
  });
  if (result == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omEllipseArc_o::GetNormal(omMathVector** out)
{
  return getVector(out, [](OdDbEntity* e) { return kit(e)->normal(); });
}
