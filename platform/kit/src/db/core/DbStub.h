// The record behind an object id: owned by its database for its whole life.
#pragma once

#include <kit/DbHandle.h>

class OdDbDatabase;
class OdDbObject;

// Handles from here to the top leave no room for the handles a database
// gives out after them: they never move its seed, and a reader that
// recovers gives their objects new handles.
constexpr OdUInt64 kOdDbHandleCeiling = ~OdUInt64(0) - 0xFFFFFFFFull;

class OdDbStub
{
public:
  enum Flags : OdUInt32
  {
    kErased = 1,      // the object is erased
    kUnappended = 2,  // undo took the (added) object out of the database
    kDeleting = 4,    // the database is going and the object with it
    kHandleGiven = 8  // the seed gave the handle while a file was read
  };

  OdDbStub(OdUInt64 handle, OdDbDatabase* pDb) : m_handle(handle), m_pDb(pDb) {}

  bool isErased() const { return (m_flags & (kErased | kUnappended)) != 0; }

  OdDbHandle m_handle;
  OdDbDatabase* m_pDb;
  OdDbObject* m_pObject = nullptr; // one reference, held by the database
  OdUInt32 m_flags = 0;
};
