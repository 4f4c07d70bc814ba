// The tiled viewports of a drawing's model.
#pragma once

#include <kit/DbObjectId.h>

#include <vector>

class OdDbDatabase;

// The records named "*Active" of the viewport table, in id order; current
// (when given) becomes the first one met in the table, the one shown.
std::vector<OdDbObjectId> KrTiledViewports(OdDbDatabase* database, OdDbObjectId* current);
