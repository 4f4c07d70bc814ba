// Helpers for the dimension tests: the groups of sample files, fed to
// memory filers as the file reader gives them, and compared as numbers.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbMemoryFiler.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Group
{
  int code;
  std::string value;
};
typedef std::vector<Group> Groups;

// The groups of a text DXF file (nothing for a binary or unreadable one).
Groups readGroups(const std::string& path);
// "AC1027" and its kin as a version; kDHL_Unknown for others.
OdDb::DwgVersion versionOf(const Groups& groups);
// The entities of the given types (the groups after each 0 group), with their type.
std::vector<std::pair<std::string, Groups>> entitiesOf(const Groups& all, const std::vector<std::string>& types);
// The same for the objects (the OBJECTS section).
std::vector<std::pair<std::string, Groups>> objectsOf(const Groups& all, const std::vector<std::string>& types);
// Writes the groups into a filer as the file reader would.
void feed(const Groups& groups, OdDbDxfFiler* pFiler, OdDbDatabase* pDb);
// The groups a filer holds, values in a normal form; and the same form for file groups.
Groups drain(OdDbDxfMemoryFiler* pFiler);
Groups normal(const Groups& groups);
// The value of the first group of the code ("" when none).
std::string valueOf(const Groups& groups, int code);

// The DXF filing of an object in memory as bytes.
std::string filedBytes(const OdDbObject* pObject, OdDb::FilerType type = OdDb::kFileFiler);
// The entity filed out and read back into a new object of its class.
OdDbEntityPtr dxfRoundTrip(const OdDbEntity* pEntity, OdDb::FilerType type = OdDb::kFileFiler,
                           OdDbDatabase* pDb = nullptr);

::testing::AssertionResult pointsNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9);
