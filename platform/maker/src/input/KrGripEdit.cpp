/*
 * Edits an entity by one of its grips, and gives the matrices for the grip modes that act on a
 * whole entity. A grip is known by its position: its index in the list from KrGripPoints decides
 * what moves, so the index tests here depend on that function's order for each entity type.
 * KrStretchGrip changes the entity in place and returns false when no grip matches or an arc
 * cannot be formed.
 */
#include <maker/KrGripEdit.h>

#include <maker/KrGripPoints.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbEntity.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/GeCircArc3d.h>

#include <cmath>
#include <vector>

namespace
{
// The index of the grip within tolerance, -1 for none.
int gripIndex(const std::vector<OdGePoint3d>& grips, const OdGePoint3d& at, double tolerance)
{
  // The first match wins when several grips lie within the tolerance.
  for (size_t i = 0; i < grips.size(); ++i)
    if (grips[i].distanceTo(at) <= tolerance)
      return int(i);
  return -1;
}

void stretchLine(OdDbLine* line, int index, const OdGePoint3d& grip, const OdGePoint3d& to)
{
  if (index == 0)
    line->setStartPoint(to);
  else if (index == 2)
    line->setEndPoint(to);
  else
    line->transformBy(OdGeMatrix3d::translation(to - grip));
}

// An end or the midpoint of an arc moved: the arc through its three points.
bool stretchArc(OdDbArc* arc, int index, const std::vector<OdGePoint3d>& grips, const OdGePoint3d& grip,
                const OdGePoint3d& to)
{
  if (index == 3)
  {
    arc->transformBy(OdGeMatrix3d::translation(to - grip));
    return true;
  }
  OdGePoint3d p[3] = {grips[0], grips[1], grips[2]};
  p[index] = to;
  OdGeError status = OdGe::kOk;
  OdGeCircArc3d through;
  through.set(p[0], p[1], p[2], status);
  // Three points on one line have no circle through them. The arc has not been touched yet and
  // stays as it was.
  if (status != OdGe::kOk)
    return false;
  const OdGePoint3d c = through.center();
  // The turn from the start through the middle to the end: clockwise arcs start at their end.
  const double turn = (p[1] - p[0]).crossProduct(p[2] - p[1]).z;
  const OdGePoint3d& start = turn >= 0.0 ? p[0] : p[2];
  const OdGePoint3d& end = turn >= 0.0 ? p[2] : p[0];
  arc->setCenter(c);
  arc->setRadius(through.radius());
  arc->setStartAngle(std::atan2(start.y - c.y, start.x - c.x));
  arc->setEndAngle(std::atan2(end.y - c.y, end.x - c.x));
  return true;
}

void stretchCircle(OdDbCircle* circle, int index, const OdGePoint3d& grip, const OdGePoint3d& to)
{
  if (index == 0)
    circle->transformBy(OdGeMatrix3d::translation(to - grip));
  else if (to.distanceTo(circle->center()) > 0.0)
    circle->setRadius(to.distanceTo(circle->center()));
}

void stretchEllipse(OdDbEllipse* ellipse, int index, const OdGePoint3d& grip, const OdGePoint3d& to)
{
  const OdGePoint3d c = ellipse->center();
  const double major = ellipse->majorAxis().length(), minor = ellipse->minorAxis().length();
  const double reach = to.distanceTo(c);
  // An axis end dropped on the centre would give an axis without length, so the whole ellipse is
  // moved instead.
  if (index == 0 || reach <= 0.0)
  {
    ellipse->transformBy(OdGeMatrix3d::translation(to - grip));
    return;
  }
  // An axis end moved: that axis takes the new length (the longer one is the major axis).
  const bool onMajor = index == 1 || index == 3;
  // Grip 3 is the far end of the major axis. The sign keeps the axis pointing the way it did:
  // pulled to (-8, 0) from the centre, it gives (8, 0).
  const OdGeVector3d along = (onMajor ? to - c : ellipse->majorAxis()) * (index == 3 ? -1.0 : 1.0);
  const double other = onMajor ? minor : reach;
  const double length = onMajor ? reach : major;
  // The ratio of minor to major must not exceed 1, so the axes change roles when needed. With a
  // major of 5, a minor end pulled out to 7 becomes the new major axis, with ratio 5/7.
  if (other <= length)
    ellipse->set(c, ellipse->normal(), along.normal() * length, other / length);
  else
    ellipse->set(c, ellipse->normal(), ellipse->minorAxis().normal() * other, length / other);
}
} // namespace

KrGripMode KrNextGripMode(KrGripMode mode)
{
  // Stepping by number relies on kMirror being the last mode and kStretch the first.
  return mode == KrGripMode::kMirror ? KrGripMode::kStretch : KrGripMode(int(mode) + 1);
}

const char* KrGripModeName(KrGripMode mode)
{
  // Indexed by the mode's number, so the order must match the enum.
  static const char* const names[] = {"STRETCH", "MOVE", "ROTATE", "SCALE", "MIRROR"};
  return names[int(mode)];
}

OdGeMatrix3d KrGripTransform(KrGripMode mode, const OdGePoint3d& base, const OdGePoint3d& to)
{
  // Rotate, scale and mirror work in plan and ignore a difference in z; a move keeps it. When the
  // point is over the base they give the identity.
  const OdGeVector3d d(to.x - base.x, to.y - base.y, 0.0);
  switch (mode)
  {
  case KrGripMode::kMove:
    return OdGeMatrix3d::translation(to - base);
  case KrGripMode::kRotate:
    return d.length() > 0.0 ? OdGeMatrix3d::rotation(std::atan2(d.y, d.x), OdGeVector3d::kZAxis, base)
                            : OdGeMatrix3d();
  case KrGripMode::kScale:
    // The distance itself is the factor: a point 2.5 units from the base scales by 2.5.
    return d.length() > 0.0 ? OdGeMatrix3d::scaling(d.length(), base) : OdGeMatrix3d();
  case KrGripMode::kMirror:
    // The mirror line runs from base to the point, and the vector given is its normal: for a line
    // along x, d is (1, 0) and the normal (0, 1).
    return d.length() > 0.0 ? OdGeMatrix3d::mirroring(base, OdGeVector3d(-d.y, d.x, 0.0).normal())
                            : OdGeMatrix3d();
  default:
    return OdGeMatrix3d();
  }
}

bool KrHasGripAt(const OdDbEntity* entity, const OdGePoint3d& grip, double tolerance)
{
  return entity && gripIndex(KrGripPoints(entity), grip, tolerance) >= 0;
}

bool KrStretchGrip(OdDbEntity* entity, const OdGePoint3d& grip, const OdGePoint3d& to, double tolerance)
{
  const std::vector<OdGePoint3d> grips = KrGripPoints(entity);
  const int index = gripIndex(grips, grip, tolerance);
  if (index < 0)
    return false;
  // Movement counts from the grip's exact place, not from the position passed in, which may be off
  // by up to the tolerance.
  const OdGePoint3d at = grips[size_t(index)];
  if (OdDbLine* line = OdDbLine::cast(entity).get())
    stretchLine(line, index, at, to);
  else if (OdDbArc* arc = OdDbArc::cast(entity).get())
    return stretchArc(arc, index, grips, at, to);
  else if (OdDbCircle* circle = OdDbCircle::cast(entity).get())
    stretchCircle(circle, index, at, to);
  else if (OdDbPolyline* polyline = OdDbPolyline::cast(entity).get())
    polyline->setPointAt(unsigned(index), OdGePoint2d(to.x, to.y));
  else if (OdDbEllipse* ellipse = OdDbEllipse::cast(entity).get())
    stretchEllipse(ellipse, index, at, to);
  else
    entity->transformBy(OdGeMatrix3d::translation(to - at));
  return true;
}
