// The database's own members for its named objects; the work is done by OdDbDatabaseObjects.
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLayout.h>

namespace
{
// Passes the database's questions about its dictionaries and layouts on to static functions that
// take the database as a pointer. Those functions need a non-const database because some of them
// create what is missing, so the const members shed their const here. A const call may therefore
// still change the drawing, as when createIfNotFound is true. Only the search for the active
// layout's block has logic of its own.
OdDbDatabase* self(const OdDbDatabase* db) { return const_cast<OdDbDatabase*>(db); }
}

// Makes the dictionary when the database has no live one, so this too can write.
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const
{
  return OdDbDatabaseObjects::getNamedObjectsDictionaryId(self(this));
}

OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool createIfNotFound) const
{
  return OdDbDatabaseObjects::getGroupDictionaryId(self(this), createIfNotFound);
}

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool createIfNotFound) const
{
  return OdDbDatabaseObjects::getLayoutDictionaryId(self(this), createIfNotFound);
}

OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool createIfNotFound) const
{
  return OdDbDatabaseObjects::getMLStyleDictionaryId(self(this), createIfNotFound);
}

OdDbObjectId OdDbDatabase::getPlotSettingsDictionaryId(bool createIfNotFound) const
{
  return OdDbDatabaseObjects::getPlotSettingsDictionaryId(self(this), createIfNotFound);
}

OdDbObjectId OdDbDatabase::getTableStyleDictionaryId(bool createIfNotFound) const
{
  return OdDbDatabaseObjects::getTableStyleDictionaryId(self(this), createIfNotFound);
}

OdDbObjectId OdDbDatabase::getColorDictionaryId(bool createIfNotFound) const
{
  return OdDbDatabaseObjects::getColorDictionaryId(self(this), createIfNotFound);
}

OdDbObjectId OdDbDatabase::findLayoutNamed(const OdString& name) const
{
  return OdDbDatabaseObjects::findLayoutNamed(self(this), name);
}

OdDbObjectId OdDbDatabase::currentLayoutId() const { return OdDbDatabaseObjects::currentLayoutId(self(this)); }

OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() const
{
  const OdDbObjectId layoutId = currentLayoutId();
  if (!layoutId.isNull())
  {
    OdDbLayoutPtr pLayout = OdDbLayout::cast(layoutId.openObject().get());
    if (!pLayout.isNull())
    {
      // A layout whose block is null or erased is treated like no layout, and the choice falls
      // through to TILEMODE below.
      const OdDbObjectId blockId = pLayout->getBlockTableRecordId();
      if (!blockId.isNull() && !blockId.isErased())
        return blockId;
    }
  }
  // A drawing without layouts (as old files are): the space TILEMODE names.
  return getTILEMODE() ? getModelSpaceId() : getPaperSpaceId();
}

// Not const, so the database is passed as it is.
void OdDbDatabase::setCurrentLayout(const OdString& name) { OdDbDatabaseObjects::setCurrentLayout(this, name); }

OdUInt32 OdDbDatabase::countLayouts() const { return OdDbDatabaseObjects::countLayouts(self(this)); }
