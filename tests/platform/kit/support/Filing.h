// Filing objects through memory filers, and geometry compared within a
// tolerance.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbMemoryFiler.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The entity filed out and read back into a new object of its class, through
// a memory filer of the given type (a file filer carries names, not ids).
OdDbEntityPtr dxfRoundTrip(const OdDbEntity* pEntity, OdDb::FilerType type = OdDb::kFileFiler,
                           OdDbDatabase* pDb = nullptr);
// The same through the release 12 forms.
OdDbEntityPtr dxfRoundTripR12(const OdDbEntity* pEntity);
// The DXF filing of an object in memory as bytes.
std::string filedBytes(const OdDbObject* pObject, OdDb::FilerType type = OdDb::kFileFiler);
// The group codes of an object's DXF filing, in order.
std::vector<int> filedCodes(const OdDbObject* pObject);

::testing::AssertionResult pointsNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9);
::testing::AssertionResult vectorsNear(const OdGeVector3d& a, const OdGeVector3d& b, double tol = 1e-9);
