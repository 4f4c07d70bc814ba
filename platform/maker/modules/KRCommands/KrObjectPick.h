// Objects chosen by the curve commands: one object picked at a point, or a
// selection by every method, and the curve of an entity as a plane path.
#pragma once

#include "KrPathGeometry.h"

#include <kit/DbCurve.h>
#include <kit/DbObjectId.h>
#include <kit/EdCommandContext.h>
#include <kit/GePoint3d.h>

#include <QString>

#include <vector>

class CKrCommandInput;

// One object picked with the prompt, and the point it was picked at; false
// on Enter. Cancel passes on as OdEdCancel. Without the host's selection (a
// plain prompt interface) the object is the curve of the current space
// that passes through the point given, else an object whose extents hold it.
bool KrPickObject(OdEdCommandContext* context, CKrCommandInput& input, const QString& prompt, OdDbObjectId& id,
                  OdGePoint3d& point);

// The objects selected by any method (pick-first when there is one); empty,
// with "Nothing selected.", when none were. Without the host's selection,
// objects picked by points (as KrPickObject) until Enter.
std::vector<OdDbObjectId> KrSelectObjects(OdEdCommandContext* context, CKrCommandInput& input);

// A line, an arc, a circle or a light-weight polyline as a path in its
// plane (for a polyline its own coordinates, for the others the world's X
// and Y at their Z); false for other entities or ones not parallel to the
// XY plane. A circle is two half circles from its rightmost point.
bool KrPathOfCurve(const OdDbCurve* curve, CKrPath& path, double& elevation);

// The entity of the path for a source of KrPathOfCurve: a line for a line,
// an arc for an arc or for a piece of a circle (counter-clockwise from the
// path's first vertex to its last), a circle for a circle's closed path,
// and a polyline for a polyline (with its normal and constant width). In no
// database, without the source's properties.
OdDbEntityPtr KrCurveOfPath(const OdDbCurve* source, const CKrPath& path, double elevation);
