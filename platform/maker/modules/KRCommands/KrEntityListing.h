// The texts that DIST, ID and LIST write: points, distances and the
// description of an entity, in the drawing's units.
#pragma once

#include <kit/GePoint3d.h>

#include <QString>

class CKrUnitsFormatter;
class OdDbEntity;

// "X = 1.0000     Y = 2.0000     Z = 0.0000".
QString KrPointText(const CKrUnitsFormatter& units, const OdGePoint3d& point);

// Two lines: the distance, the angle in the XY plane and the angle from it,
// then delta X, Y and Z from a to b.
QString KrDistanceText(const CKrUnitsFormatter& units, const OdGePoint3d& a, const OdGePoint3d& b);

// The entity's kind, layer, space and handle, then its geometry: a line's
// ends and length, a circle's centre, radius, circumference and area, a
// polyline's vertices, whether it is closed, its area and length.
QString KrEntityListText(const CKrUnitsFormatter& units, const OdDbEntity* entity);
