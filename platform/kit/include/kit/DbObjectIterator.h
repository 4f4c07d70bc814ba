// Walks a list of objects (the vertices of a polyline), optionally skipping
// erased ones.
#pragma once

#include <kit/DbEntity.h>

class KIT_EXPORT OdDbObjectIterator : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbObjectIterator);

public:
  static OdSmartPtr<OdDbObjectIterator> create(const OdDbObjectIdArray& ids, bool atBeginning = true,
                                               bool skipErased = true);
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  void step(bool forward = true, bool skipErased = true);
  // Moves to the object; false when it is not in the list.
  bool seek(const OdDbObjectId& id);
  OdDbObjectId objectId() const;
  // Null when done or when it does not open.
  OdDbEntityPtr entity(OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;

protected:
  OdDbObjectIterator() = default;

private:
  void skip(bool forward, bool skipErased);
  OdDbObjectIdArray m_ids;
  int m_pos = 0;
};
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
