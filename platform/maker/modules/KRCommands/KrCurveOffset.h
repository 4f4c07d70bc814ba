// The offset of one curve: a parallel curve at a distance on the side of a
// point, or through the point.
#pragma once

#include <kit/DbEntity.h>
#include <kit/GePoint3d.h>

enum class CKrOffsetOutcome
{
  kDone,
  kNotACurve,  // not a line, arc, circle, polyline, ellipse or spline in the XY plane
  kOnTheCurve, // the point gives no side
  kNothingLeft // the curve vanishes at that distance
};

// The offset of the source towards the side point: at the distance, or
// through the point for a distance below zero. Lines, arcs, circles and
// light-weight polylines give the same kind of object (a polyline's joins
// trimmed or extended, see KrOffsetPath); ellipses and splines give a
// spline through offset points along them. The result has the source's
// properties and is in no database.
CKrOffsetOutcome KrOffsetCurve(const OdDbEntity* source, const OdGePoint3d& side, double distance,
                               OdDbEntityPtr& result);

// Whether the entity is a curve that KrOffsetCurve takes.
bool KrCanOffset(const OdDbEntity* entity);
