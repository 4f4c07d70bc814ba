/*
 * Files objects through an in-memory DXF filer and hands back a copy, the raw bytes or the group
 * codes for tests to compare. The round trips write, rewind and read with one filer, then check
 * that the reader used up what the writer produced. Failures there are recorded as non-fatal
 * expectations, so a test goes on with the copy it gets. The two geometry checks return assertion
 * results that print both operands.
 */
#include "support/Filing.h"

OdDbEntityPtr dxfRoundTrip(const OdDbEntity* pEntity, OdDb::FilerType type, OdDbDatabase* pDb)
{
  OdSmartPtr<OdDbDxfMemoryFiler> pFiler = OdDbDxfMemoryFiler::createObject(pDb, type);
  pEntity->dxfOutFields(pFiler);
  // Writing leaves the filer after the last group; without the rewind the copy would have nothing
  // to read.
  pFiler->rewind();
  // Created from the run-time class, so a derived entity passed by its base pointer is read back
  // as its own type.
  OdDbEntityPtr pCopy = OdDbEntity::cast(pEntity->isA()->create());
  EXPECT_FALSE(pCopy.isNull());
  if (pCopy.isNull())
    return pCopy;
  EXPECT_EQ(pCopy->dxfInFields(pFiler), eOk);
  EXPECT_TRUE(pFiler->atEOF()) << "groups left after reading";
  return pCopy;
}

OdDbEntityPtr dxfRoundTripR12(const OdDbEntity* pEntity)
{
  OdSmartPtr<OdDbDxfMemoryFiler> pFiler = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  pEntity->dxfOutFields_R12(pFiler);
  pFiler->rewind();
  OdDbEntityPtr pCopy = OdDbEntity::cast(pEntity->isA()->create());
  EXPECT_EQ(pCopy->dxfInFields_R12(pFiler), eOk);
  EXPECT_TRUE(pFiler->atEndOfObject()) << "groups left after reading";
  return pCopy;
}

std::string filedBytes(const OdDbObject* pObject, OdDb::FilerType type)
{
  OdSmartPtr<OdDbDxfMemoryFiler> pFiler = OdDbDxfMemoryFiler::createObject(nullptr, type);
  pObject->dxfOutFields(pFiler);
  return pFiler->data();
}

std::vector<int> filedCodes(const OdDbObject* pObject)
{
  OdSmartPtr<OdDbDxfMemoryFiler> pFiler = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  pObject->dxfOutFields(pFiler);
  pFiler->rewind();
  std::vector<int> codes;
  // A current group code of -9999 marks the end of the data. The values are skipped, as nextItem
  // moves on without them being read.
  while (pFiler->currentGroupCode() != -9999)
    codes.push_back(pFiler->nextItem());
  return codes;
}

::testing::AssertionResult pointsNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol)
{
  // A distance equal to the tolerance passes, and a NaN coordinate fails because the comparison is
  // then false.
  if (a.distanceTo(b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

::testing::AssertionResult vectorsNear(const OdGeVector3d& a, const OdGeVector3d& b, double tol)
{
  if ((a - b).length() <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}
