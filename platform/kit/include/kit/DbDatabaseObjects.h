// What a database holds through its named-objects dictionary: the standard
// dictionaries, the layouts (model and sheets, tab order, the current one)
// and the variables of "AcDbVariableDictionary". The functions take the
// database first; OdDbDatabase forwards its members of the same names.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbObjectId.h>

// The names of the standard entries of the named-objects dictionary.
namespace OdDbStandardDictionaries
{
const OdChar* const kGroups = L"ACAD_GROUP";
const OdChar* const kLayouts = L"ACAD_LAYOUT";
const OdChar* const kMlineStyles = L"ACAD_MLINESTYLE";
const OdChar* const kPlotSettings = L"ACAD_PLOTSETTINGS";
const OdChar* const kPlotStyleNames = L"ACAD_PLOTSTYLENAME";
const OdChar* const kTableStyles = L"ACAD_TABLESTYLE";
const OdChar* const kColors = L"ACAD_COLOR";
const OdChar* const kMaterials = L"ACAD_MATERIAL";
const OdChar* const kVariables = L"AcDbVariableDictionary";
}

// How layouts get their blocks: the symbol tables make and link them. Without
// createBlock a layout made without a block keeps a null block id.
struct OdDbLayoutBlockHooks
{
  // A new paper-space block for a new layout.
  OdDbObjectId (*createBlock)(OdDbDatabase* pDb) = nullptr;
  // The block belongs to the layout from now on.
  void (*attachBlock)(const OdDbObjectId& blockId, const OdDbObjectId& layoutId) = nullptr;
  // The layout of the block was deleted.
  void (*eraseBlock)(const OdDbObjectId& blockId) = nullptr;
};
KIT_EXPORT void odDbSetLayoutBlockHooks(const OdDbLayoutBlockHooks& hooks);

class KIT_EXPORT OdDbDatabaseObjects
{
public:
  // The root dictionary; made (empty) on the first call when the database has none.
  static OdDbObjectId getNamedObjectsDictionaryId(OdDbDatabase* pDb);
  // For file readers: the dictionary read as the root.
  static void setNamedObjectsDictionaryId(OdDbDatabase* pDb, const OdDbObjectId& id);
  // An entry of the root dictionary that is a dictionary; with
  // createIfNotFound a missing one is made (a null id when an entry of that
  // name holds something else).
  static OdDbObjectId standardDictionaryId(OdDbDatabase* pDb, const OdString& name, bool createIfNotFound);
  static OdDbObjectId getGroupDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);
  static OdDbObjectId getLayoutDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);
  static OdDbObjectId getMLStyleDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);
  static OdDbObjectId getPlotSettingsDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);
  static OdDbObjectId getTableStyleDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);
  static OdDbObjectId getColorDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);
  static OdDbObjectId getVariableDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);

  // The standard objects of a new drawing: the root dictionary with its
  // standard dictionaries, the "Standard" multiline and table styles, and the layouts
  // "Model" (tab 0, of the model block) and "Layout1" (tab 1, of the paper
  // block) when their blocks are given. Existing entries are kept.
  static void createStandardObjects(OdDbDatabase* pDb, const OdDbObjectId& modelBlockId,
                                    const OdDbObjectId& paperBlockId);

  // Layouts. Names compare without regard to letter case.
  static OdDbObjectId findLayoutNamed(OdDbDatabase* pDb, const OdString& name);
  // A new sheet after the last tab. Without a block the hooks make one.
  // Raises eInvalidInput for an empty name, eDuplicateRecordName for a name in use.
  static OdDbObjectId createLayout(OdDbDatabase* pDb, const OdString& name,
                                   const OdDbObjectId& blockId = OdDbObjectId::kNull);
  // Erases the layout and closes the gap in the tabs. Raises eKeyNotFound, and
  // eNotApplicable for the model layout and for the only sheet.
  static void deleteLayout(OdDbDatabase* pDb, const OdString& name);
  // Renames the dictionary entry and the layout. Raises eKeyNotFound,
  // eInvalidInput for an empty name, eDuplicateRecordName for a name of another layout.
  static void renameLayout(OdDbDatabase* pDb, const OdString& oldName, const OdString& newName);
  static OdUInt32 countLayouts(OdDbDatabase* pDb);
  // The layouts by tab order (equal orders by name).
  static OdDbObjectIdArray layoutsInTabOrder(OdDbDatabase* pDb);
  // Moves a sheet to a tab (1 .. number of sheets; clamped) and numbers the
  // sheets 1, 2, ... in their new order; the model stays at 0. Raises
  // eInvalidInput for an id that is no layout of the database.
  static void setLayoutTabOrder(OdDbDatabase* pDb, const OdDbObjectId& layoutId, int tabOrder);
  // The layout shown: the one set, else the model layout, else the first tab; null without layouts.
  static OdDbObjectId currentLayoutId(OdDbDatabase* pDb);
  // Undoable. Raises eInvalidInput for an id that is no layout of the database.
  static void setCurrentLayout(OdDbDatabase* pDb, const OdDbObjectId& layoutId);
  // Raises eKeyNotFound.
  static void setCurrentLayout(OdDbDatabase* pDb, const OdString& name);
  // The block of the current layout (null without one).
  static OdDbObjectId currentLayoutBlockId(OdDbDatabase* pDb);
  // A mark that changes whenever a layout or a dictionary of the database
  // may have changed (also by undo); marks of different databases differ.
  static OdUInt64 layoutsMark(OdDbDatabase* pDb);

  // Variables of "AcDbVariableDictionary". getVariable is false when there
  // is no such entry; setVariable makes the dictionary and the entry as
  // needed; removeVariable removes and erases the entry (false when none).
  static bool getVariable(OdDbDatabase* pDb, const OdString& name, OdString& value);
  static void setVariable(OdDbDatabase* pDb, const OdString& name, const OdString& value);
  static bool removeVariable(OdDbDatabase* pDb, const OdString& name);
};
