// Selecting one entity of a drawing for an add-in: the host document's
// pick-first set takes it in or lets it go.
#pragma once

#include <kit/DbObjectId.h>

class omWrapperHome;

// 0 without a host document or a pick-first set of the kind that holds ids;
// else 1, with selected telling whether the set now holds the entity.
int omSelectInPickfirst(omWrapperHome* document, const OdDbObjectId& id, bool select, bool* selected);
