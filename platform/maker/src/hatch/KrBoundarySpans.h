// Entities as boundary spans in a plane: lines and circular arcs exactly,
// ellipses and splines as chains of short lines, block references through
// the entities they show.
#pragma once

#include "KrBoundaryGraph.h"

#include <kit/GeMatrix3d.h>

#include <vector>

class OdDbEntity;

// Appends the entity's spans (source is the caller's index for it); false
// when the entity gives none.
bool KrAppendBoundarySpans(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane, int source,
                            std::vector<CKrBoundarySpan>& spans);
