#include "KrMirrorPlan.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbText.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>

#include <cmath>

namespace
{
const double kTwoPi = 6.28318530717958647692;

// The angle of a world direction in the plane of the normal (arbitrary axis rule).
double angleInPlane(const OdGeVector3d& normal, const OdGeVector3d& direction)
{
  const OdGeVector3d local = OdGeMatrix3d::worldToPlane(normal) * direction;
  double angle = std::atan2(local.y, local.x);
  if (angle < 0.0)
    angle += kTwoPi;
  return angle;
}

// A world direction of the angle in the plane of the normal.
OdGeVector3d directionInPlane(const OdGeVector3d& normal, double angle)
{
  return OdGeMatrix3d::planeToWorld(normal) * OdGeVector3d(std::cos(angle), std::sin(angle), 0.0);
}

double normalised(double angle)
{
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// The same arc about the opposite normal runs from the old end to the old start.
void turnArc(OdDbArc* arc)
{
  const OdGeVector3d normal = arc->normal();
  const OdGeVector3d startDirection = directionInPlane(normal, arc->startAngle());
  const OdGeVector3d endDirection = directionInPlane(normal, arc->endAngle());
  arc->setNormal(-normal);
  arc->setStartAngle(angleInPlane(-normal, endDirection));
  arc->setEndAngle(angleInPlane(-normal, startDirection));
  arc->setThickness(-arc->thickness());
}

// With the opposite normal the minor axis turns over: the point of
// parameter t is the old point of -t.
void turnEllipse(OdDbEllipse* ellipse)
{
  OdGePoint3d centre;
  OdGeVector3d normal, major;
  double ratio = 1.0, start = 0.0, end = kTwoPi;
  const bool whole = ellipse->isNull();
  ellipse->get(centre, normal, major, ratio, start, end);
  if (whole)
    ellipse->set(centre, -normal, major, ratio);
  else
    ellipse->set(centre, -normal, major, ratio, normalised(-end), normalised(-start));
}

// The glyphs a reflection left reading backwards keep their place: the base
// line runs the other way in the plane of the opposite normal and the text
// is marked as mirrored in X (or no longer so).
void turnText(OdDbText* text)
{
  const OdGeVector3d normal = text->normal();
  const OdGeVector3d baseLine = directionInPlane(normal, text->rotation());
  const OdGePoint3d position = text->position(), alignment = text->alignmentPoint();
  text->setNormal(-normal);
  text->setRotation(angleInPlane(-normal, -baseLine));
  text->setPosition(position);
  text->setAlignmentPoint(alignment);
  text->setThickness(-text->thickness());
  text->mirrorInX(!text->isMirroredInX());
}
} // namespace

bool KrKeepPlanNormal(OdDbEntity* entity, const OdGeVector3d& planeNormal)
{
  if (!entity || planeNormal.isZeroLength())
    return false;
  const OdGeVector3d across = planeNormal.normal();
  auto inMirrorPlane = [&across](const OdGeVector3d& normal) { return std::fabs(normal.dotProduct(across)) < 1e-9; };
  if (OdDbArc* arc = OdDbArc::cast(entity).get())
  {
    if (!inMirrorPlane(arc->normal()))
      return false;
    turnArc(arc);
  }
  else if (OdDbCircle* circle = OdDbCircle::cast(entity).get())
  {
    if (!inMirrorPlane(circle->normal()))
      return false;
    circle->setNormal(-circle->normal());
    circle->setThickness(-circle->thickness());
  }
  else if (OdDbEllipse* ellipse = OdDbEllipse::cast(entity).get())
  {
    if (!inMirrorPlane(ellipse->normal()))
      return false;
    turnEllipse(ellipse);
  }
  else if (OdDbText* text = OdDbText::cast(entity).get())
  {
    if (!inMirrorPlane(text->normal()))
      return false;
    turnText(text);
  }
  else
    return false;
  return true;
}
