// The groups of sample drawings, fed to the classes as the file reader
// would, and the groups the classes write, in one normal form.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbMemoryFiler.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

struct Group
{
  int code;
  std::string value;
};
typedef std::vector<Group> Groups;

// The groups of a text file (nothing for a binary or unreadable one).
Groups readGroups(const std::string& path);
// "AC1009" and the like, empty when the file has none.
std::string versionOf(const Groups& groups);
// The sample files (examples and samples), sorted.
std::vector<std::string> sampleFiles();
// The entities of the file (in its blocks and entities sections): for each,
// the index of its 0 group and the groups after it, up to the next 0 group.
struct EntityGroups
{
  std::string type;
  std::size_t at;
  Groups groups;
};
std::vector<EntityGroups> entitiesOf(const Groups& all);

// Writes the groups of one entity into a file filer as the file reader would
// (ids through the database's handles).
void feed(const Groups& groups, OdDbDxfFiler* pFiler, OdDbDatabase* pDb);
// The groups a filer holds and a file's groups, both in the normal form
// (numbers as numbers), from the first subclass marker on, without the
// codes given.
Groups written(OdDbDxfMemoryFiler* pFiler, const std::set<int>& drop = {});
Groups expected(const Groups& source, const std::set<int>& drop = {});
// The first difference of two group lists, empty when they are equal.
std::string firstDifference(const Groups& expected, const Groups& actual);

::testing::AssertionResult pointsNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9);

// The entity filed out and read back into a new object of its class through
// a memory filer of the type.
OdDbEntityPtr dxfRoundTrip(const OdDbEntity* pEntity, OdDb::FilerType type = OdDb::kFileFiler,
                           OdDbDatabase* pDb = nullptr);
// The same through the release 12 forms.
OdDbEntityPtr dxfRoundTripR12(const OdDbEntity* pEntity);
std::string filedBytes(const OdDbObject* pObject, OdDb::FilerType type = OdDb::kFileFiler);
