// Editing by a hot grip: the modes a grip edit cycles through (Enter or
// Space goes on to the next, after Mirror Stretch again) and what each does
// with the point picked from the grip. Stretch moves the grip itself (the
// end of a line or arc, a vertex, a circle's radius by its quadrant; the
// midpoint of a line, a centre or an insertion point moves the whole
// object); the others move, rotate, scale or mirror the whole selection
// about the grip.
#pragma once

#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>

class OdDbEntity;

enum class KrGripMode
{
  kStretch,
  kMove,
  kRotate,
  kScale,
  kMirror
};

KrGripMode KrNextGripMode(KrGripMode mode);
// "STRETCH", "MOVE", "ROTATE", "SCALE", "MIRROR".
const char* KrGripModeName(KrGripMode mode);

// What a mode other than Stretch makes of the selection for the point picked
// from the base (the hot grip): the offset, the turn by the point's
// direction, the scale by its distance (a reference length of 1) or the
// mirror in the line through both. The identity for Stretch and for a point
// on the base where a direction or length is needed.
OdGeMatrix3d KrGripTransform(KrGripMode mode, const OdGePoint3d& base, const OdGePoint3d& to);

// Whether the entity has a grip within tolerance of the point.
bool KrHasGripAt(const OdDbEntity* entity, const OdGePoint3d& grip, double tolerance);
// Moves the entity's grip at the point (within tolerance) to the new place
// (the entity open for write); false when it has no grip there.
bool KrStretchGrip(OdDbEntity* entity, const OdGePoint3d& grip, const OdGePoint3d& to, double tolerance);
