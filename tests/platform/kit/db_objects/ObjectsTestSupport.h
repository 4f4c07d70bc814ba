// Helpers shared by the tests of the non-graphical objects.
#pragma once

#include "../values/ErrorCode.h"

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbXrecord.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Files the object through a DXF memory filer of the type and reads it into
// a new object of the class (not in a database).
template <class T>
OdSmartPtr<T> roundTrip(const OdDbObject* pSource, OdDb::FilerType type = OdDb::kFileFiler)
{
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(pSource->database(), type);
  pSource->dxfOut(filer);
  filer->rewind();
  OdSmartPtr<T> copy = T::createObject();
  EXPECT_EQ(eOk, copy->dxfIn(filer));
  return copy;
}

// The group codes an object files, in order.
inline std::vector<int> codesOf(const OdDbObject* pObject, OdDb::FilerType type = OdDb::kFileFiler)
{
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(pObject->database(), type);
  pObject->dxfOut(filer);
  filer->rewind();
  std::vector<int> codes;
  while (filer->currentGroupCode() != -9999)
    codes.push_back(filer->nextItem());
  return codes;
}

// A new xrecord in the database (owned by ownerId), to serve as an entry or member.
inline OdDbObjectId addXrecord(OdDbDatabase* pDb, const OdDbObjectId& ownerId = OdDbObjectId::kNull)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  return pDb->addOdDbObject(x, ownerId);
}

// A database with a root dictionary to file entries in.
struct DbObjectsTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId dictId;

  void SetUp() override
  {
    OdDbDictionaryPtr dict = OdDbDictionary::createObject();
    dictId = db->addOdDbObject(dict);
  }
  OdDbDictionaryPtr dict(OdDb::OpenMode mode = OdDb::kForRead) const { return dictId.safeOpenObject(mode); }
  // Names of the entries as an iterator of the type walks them.
  std::vector<std::wstring> names(OdRx::DictIterType type = OdRx::kDictCollated) const
  {
    std::vector<std::wstring> result;
    for (OdDbDictionaryIteratorPtr it = dict()->newIterator(type); !it->done(); it->next())
      result.push_back(it->name().c_str());
    return result;
  }
};
