// After a mirror in a plane that holds an entity's normal (a mirror line in
// the plan of a drawing drawn in plan), the kit's reflection of a circle,
// arc, ellipse or text turns its normal over; these put the normal back and
// express the same curve or text in the plane of the kept normal, so that
// the drawing stays in the plane it was drawn in.
#pragma once

#include <kit/GeVector3d.h>

class OdDbEntity;

// planeNormal: the normal of the mirror plane. Entities of other kinds, and
// entities whose normal does not lie in the mirror plane, are left as they
// are; true when the entity was changed. The entity is open for write.
bool KrKeepPlanNormal(OdDbEntity* entity, const OdGeVector3d& planeNormal);
