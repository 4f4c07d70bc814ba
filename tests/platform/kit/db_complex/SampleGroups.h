// The groups of sample drawings and the groups the classes write, compared
// to the digits the files print, from the first subclass marker on.
#pragma once

#include "support/Filing.h"
#include "support/SampleDrawings.h"

#include <set>
#include <vector>

// The entities of the file (in its blocks and entities sections).
std::vector<EntityGroups> entitiesOf(const Groups& all);

// The groups a filer holds and a file's groups, both in the printed normal
// form, from the first subclass marker on, without the codes given.
Groups written(OdDbDxfMemoryFiler* pFiler, const std::set<int>& drop = {});
Groups expected(const Groups& source, const std::set<int>& drop = {});
