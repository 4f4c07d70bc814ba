// The grips of an entity: where the main selection shows its small squares.
// Lines have their ends and midpoint, arcs their ends, midpoint and centre,
// circles their centre and quadrants, light-weight polylines their
// vertices, points, texts, block references and shapes their insertion
// point, ellipses their centre and axis ends. Other kinds have none.
#pragma once

#include <kit/GePoint3d.h>

#include <vector>

class OdDbEntity;

std::vector<OdGePoint3d> KrGripPoints(const OdDbEntity* entity);
