// The record level of the wrappers of table records and named objects
// (layers, text styles, line styles, rich line styles, groups): the object
// level with a typed read of one value and a typed change, each opening the
// object anew (erased objects never). A kit error gives 0.
#pragma once

#include "omDbObjectImpl.h"

#include <kit/DbSymbolTable.h>

template <class U, class Kit>
class omRecordImpl : public omDbObjectImpl<U, Kit>
{
public:
  using omDbObjectImpl<U, Kit>::omDbObjectImpl;

protected:
  typedef OdSmartPtr<Kit> KitPtr;

  KitPtr openRecord(bool forWrite) const { return this->getObjectPtr(forWrite, false); }

  // Reads one value of the object (open for read) into out.
  template <class T, class Read>
  int get(T* out, Read read)
  {
    if (out == nullptr)
      return 0;
    try
    {
      KitPtr object = openRecord(false);
      if (object.isNull())
        return 0;
      *out = read(object.get());
      return 1;
    }
    catch (const OdError&)
    {
      return 0;
    }
  }

  // Runs a change on the object open for write: a kit error, thrown or
  // answered as a result code, is a failure.
  template <class Change>
  int set(Change change)
  {
    try
    {
      KitPtr object = openRecord(true);
      if (object.isNull())
        return 0;
      return change(object.get()) == eOk ? 1 : 0;
    }
    catch (const OdError&)
    {
      return 0;
    }
  }

  // The id of a record of a symbol table by name (erased records not found), or null.
  static OdDbObjectId recordIdIn(const OdDbObjectId& tableId, const QString& name)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
    if (table.isNull())
      return OdDbObjectId();
    return table->getAt(CKrString(name).toOdString(), false);
  }
};
