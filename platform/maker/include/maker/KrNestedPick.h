// Picks into block references: the path from a picked reference down to the
// innermost entity under the point, and the placement of that entity.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>

// The picked entity first; while it is a block reference, the entity of its
// block (or the attribute of the reference) nearest the point within size,
// drawn last on a tie, follows. A reference with nothing that near ends the
// path. Points are in world XY.
OdDbObjectIdArray KrNestedPickPath(const OdDbObjectId& picked, const OdGePoint2d& point, double size);

// The transformation from the coordinates of the path's last entity to the
// world: the product of the references' block transformations, outermost
// first. An attribute lies in the coordinates of its reference's owner, so
// its own reference adds nothing.
OdGeMatrix3d KrNestedPathTransform(const OdDbObjectIdArray& path);
