// The names an entity read from a file and their resolution to records, for
// the file reader: it knows the records and their names, so the entity need
// not open them again; and the records' names where they are.
#pragma once

#include <kit/DbEntity.h>
#include <kit/DbSymbolTableRecord.h>

class OdDbMText;
class OdDbText;

struct OdDbEntityFileNames
{
  // The layer and line type names as read (the line type's empty for "ByLayer").
  static const OdString& layerName(const OdDbEntity* pEntity);
  static const OdString& linetypeName(const OdDbEntity* pEntity);
  static bool hasLayerId(const OdDbEntity* pEntity) { return !pEntity->m_layerId.isNull(); }
  static bool hasLinetypeId(const OdDbEntity* pEntity) { return !pEntity->m_linetypeId.isNull(); }
  // As setLayer / setLinetype with the record's id, given the record's name.
  static void setLayer(OdDbEntity* pEntity, const OdDbObjectId& id, const OdString& recordName);
  static void setLinetype(OdDbEntity* pEntity, const OdDbObjectId& id, const OdString& recordName);
  // A common entity group (layer, line type, colour, line type scale,
  // visibility, paper space, line weight) that the entity's subclass did not
  // read where another subclass holds it; false for other codes.
  static bool readCommonGroup(OdDbEntity* pEntity, OdDbDxfFiler* pFiler, int code);
  // A record's name where it is.
  static const OdString& recordName(const OdDbSymbolTableRecord* pRecord) { return pRecord->m_name; }
  // While a file reader has one set on its thread, an entity read from a
  // file asks it for the record of the layer that its group 8 names as it
  // reads the group: a record that answers leaves no name to keep.
  struct LayerFinder
  {
    // The id of the record (of a name) for the group at the filer, the
    // group read; false when none answers (the group left unread).
    virtual bool find(OdDbDxfFiler* pFiler, OdDbObjectId& id) = 0;

  protected:
    ~LayerFinder() = default;
  };
  // Group 8 at the filer: through the finder (null for none), else kept as read.
  static void readLayer(OdDbEntity* pEntity, OdDbDxfFiler* pFiler, LayerFinder* pFinder);
  // The finder set before.
  static LayerFinder* setLayerFinder(LayerFinder* pFinder);
  // As setTextStyle with the style's id, given the style's name.
  static void setTextStyle(OdDbText* pText, const OdDbObjectId& id, const OdString& recordName);
  static void setTextStyle(OdDbMText* pText, const OdDbObjectId& id, const OdString& recordName);
};
