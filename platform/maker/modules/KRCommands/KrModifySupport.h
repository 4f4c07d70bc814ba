// What the trim, extend, stretch and viewport commands share: the
// variables they set, the entities of the current space and the objects
// a fence or a crossing window meets.
#pragma once

#include "KrCommandInput.h"

#include <kit/DbDatabase.h>
#include <kit/EdCommandContext.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>

#include <vector>

// Sets a variable of 16-bit integers when it exists and may be written.
void KrSetShortVariable(OdDbDatabase* database, const wchar_t* name, int value);

// The block of the current space: the current layout's, else model space.
OdDbObjectId KrCurrentSpaceId(OdDbDatabase* database);
// The entities of the current space, in order.
std::vector<OdDbObjectId> KrCurrentSpaceEntities(OdDbDatabase* database);

// The entities of the current space that the rectangle (corners in any
// order) holds or crosses, each with a point of it inside the rectangle.
std::vector<std::pair<OdDbObjectId, OdGePoint3d>> KrEntitiesCrossingRect(OdDbDatabase* database,
                                                                         const OdGePoint3d& a, const OdGePoint3d& b);
// The entities of the current space that the fence (an open polyline)
// crosses, each with its first crossing along the fence.
std::vector<std::pair<OdDbObjectId, OdGePoint3d>> KrEntitiesCrossingFence(OdDbDatabase* database,
                                                                          const std::vector<OdGePoint3d>& fence);

// One object picked at the prompt, whose keywords are the command's only
// (the selection's own, such as Remove, are not offered, so that a letter
// names the command's option): a value with the object and the point, a
// keyword, or Enter. A pick that finds nothing says so and asks again.
CKrAnswer KrPickWithOptions(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                            OdDbObjectId& picked, OdGePoint3d& at);
