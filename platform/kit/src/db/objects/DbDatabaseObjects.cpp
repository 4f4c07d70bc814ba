// The named-objects dictionary of a database, its standard entries, layouts
// and dictionary variables.
#include "../core/DbDatabaseImpl.h"

#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbBackground.h>
#include <kit/DbDictionaryVar.h>
#include <kit/DbEntity.h>
#include <kit/DbGroup.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbMlineStyle.h>
#include <kit/DbPlaceHolder.h>
#include <kit/DbSortentsTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DbUnderlayDefinition.h>
#include <kit/DbXrecord.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace
{
// The partial undo record of a change of the current layout.
const OdInt16 kCurrentLayoutRecord = 3001;

// What is remembered for one database beside its objects. The chosen layout is real state, changed
// through switchCurrentLayout so that undo can restore it. The fallback and the mark are derived:
// the reactor drops or renews them when it hears of a change, and the two counts of unheard
// changes catch those it doesn't hear of.
struct ObjectsState
{
  // May be null or erased; getNamedObjectsDictionaryId then makes a new dictionary and stores its
  // id here.
  OdDbObjectId nod;
  // The choice as it was stored, which may be null or point to a layout erased since. Use
  // currentLayoutId to learn which layout is really shown.
  OdDbObjectId currentLayout;
  // The layout shown while none is chosen, kept until a layout or a
  // dictionary changes or the database changes unheard.
  OdDbObjectId fallback;
  // Needed beside the id because a null fallback is a valid answer, for a drawing with no layouts.
  bool fallbackKnown = false;
  // The database's count of unheard changes when the fallback was found; a different count now
  // makes the fallback stale.
  OdUInt64 fallbackUnheard = 0;
  // Taken anew from one count of all databases at each change of a layout
  // or a dictionary, and at the start.
  OdUInt64 layoutsMark = nextMark();
  // The same count as last seen by layoutsMark, kept apart because the mark and the fallback are
  // brought up to date at different times.
  OdUInt64 markUnheard = 0;

  static OdUInt64 nextMark()
  {
    // One counter for all databases, so no two marks are equal, even when a new database comes to
    // lie at the address of an old one. Marks start at 1.
    static std::atomic<OdUInt64> marks{0};
    return ++marks;
  }
};

// Ends the state with the database and drops the kept fallback layout
// when a layout or a dictionary changes.
class StateReactor : public OdDbDatabaseReactor
{
public:
  void goodbye(const OdDbDatabase* pDb) override;
  void objectAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override { drop(pDb, pObject); }
  void objectUnAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override { drop(pDb, pObject); }
  void objectReAppended(const OdDbDatabase* pDb, const OdDbObject* pObject) override { drop(pDb, pObject); }
  void objectOpenedForModify(const OdDbDatabase* pDb, const OdDbObject* pObject) override { drop(pDb, pObject); }
  void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject) override { drop(pDb, pObject); }
  void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool) override { drop(pDb, pObject); }

private:
  // Filters the notices, which come for every kind of object, down to the two kinds that can alter
  // the set of layouts.
  static void drop(const OdDbDatabase* pDb, const OdDbObject* pObject);
};

// Held for finding, adding and erasing entries of the map. It is not recursive, so code holding it
// must not call anything that takes it again.
std::mutex& stateMutex()
{
  static std::mutex m;
  return m;
}

std::map<const OdDbDatabase*, ObjectsState>& states()
{
  // A map keeps its elements in place, so a reference to one database's state stays valid while
  // others are added or removed.
  static std::map<const OdDbDatabase*, ObjectsState> s;
  return s;
}

// One reactor serves all databases; it holds no data of its own and finds the state by the
// database passed to it.
OdStaticRxObject<StateReactor>& stateReactor()
{
  static OdStaticRxObject<StateReactor> r;
  return r;
}

void StateReactor::goodbye(const OdDbDatabase* pDb)
{
  std::lock_guard<std::mutex> lock(stateMutex());
  // Without this, a later database at the same address would inherit the ids of the old one.
  states().erase(pDb);
}

// Whether the object is a layout or a dictionary: one walk up its classes,
// which ends at the entities' (no layout or dictionary is one).
bool isLayoutOrDictionary(const OdDbObject* pObject)
{
  const OdRxClass* layout = OdDbLayout::desc();
  const OdRxClass* dictionary = OdDbDictionary::desc();
  const OdRxClass* entity = OdDbEntity::desc();
  for (const OdRxClass* c = pObject->isA(); c && c != entity; c = c->myParent())
    if (c == layout || c == dictionary)
      return true;
  return false;
}

void StateReactor::drop(const OdDbDatabase* pDb, const OdDbObject* pObject)
{
  if (!pObject || !isLayoutOrDictionary(pObject))
    return;
  std::lock_guard<std::mutex> lock(stateMutex());
  auto it = states().find(pDb);
  // A database without state has nothing kept, so none is made just to be marked as changed.
  if (it != states().end())
  {
    it->second.fallbackKnown = false;
    it->second.layoutsMark = ObjectsState::nextMark();
  }
}

// The state of the database, made (with the reactor that ends it) on first use.
ObjectsState& stateOf(OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  bool made = false;
  ObjectsState* state;
  {
    std::lock_guard<std::mutex> lock(stateMutex());
    auto it = states().find(pDb);
    if (it == states().end())
    {
      it = states().emplace(pDb, ObjectsState()).first;
      made = true;
    }
    state = &it->second;
  }
  // Done after the lock is released, so that no database code runs while the mutex is held. Only
  // the call that made the entry adds the reactor, so it is added once.
  if (made)
    pDb->addReactor(&stateReactor());
  return *state;
}

// One set of callbacks for the whole process. Each may be unset, so test it before calling.
OdDbLayoutBlockHooks& blockHooks()
{
  static OdDbLayoutBlockHooks h;
  return h;
}

bool isLive(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }

// Gives a null pointer for a null or erased id and for an object of another class, so callers have
// one case to test.
OdDbDictionaryPtr openDictionary(const OdDbObjectId& id, OdDb::OpenMode mode)
{
  if (!isLive(id))
    return OdDbDictionaryPtr();
  return OdDbDictionary::cast(id.openObject(mode));
}

OdDbLayoutPtr openLayout(const OdDbObjectId& id, OdDb::OpenMode mode)
{
  if (!isLive(id))
    return OdDbLayoutPtr();
  return OdDbLayout::cast(id.openObject(mode));
}

// The layouts of the layout dictionary (with their dictionary names).
std::vector<std::pair<OdString, OdDbObjectId>> allLayouts(OdDbDatabase* pDb)
{
  std::vector<std::pair<OdString, OdDbObjectId>> result;
  // Asks without creating, so listing the layouts doesn't add a dictionary to a drawing that lacks
  // one.
  OdDbDictionaryPtr dict = openDictionary(OdDbDatabaseObjects::getLayoutDictionaryId(pDb, false), OdDb::kForRead);
  if (dict.isNull())
    return result;
  // Sorted by name, which layoutsInTabOrder uses to settle ties. Entries that don't open as
  // layouts are left out, which is why callers use openLayout on these ids without a null test.
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    if (!openLayout(it->objectId(), OdDb::kForRead).isNull())
      result.emplace_back(it->name(), it->objectId());
  return result;
}

bool isLayoutOf(OdDbDatabase* pDb, const OdDbObjectId& id)
{
  // An id of another database is refused without walking the dictionary.
  if (id.database() != pDb)
    return false;
  for (const auto& entry : allLayouts(pDb))
    if (entry.second == id)
      return true;
  return false;
}

// The name of a layout that still opens; empty for any other id.
OdString layoutNameOf(const OdDbObjectId& id)
{
  OdDbLayoutPtr layout = openLayout(id, OdDb::kForRead);
  return layout.isNull() ? OdString() : layout->getLayoutName();
}

// The layout a drawing shows when id is its current layout: id while it is
// a live layout, else the model layout, else the first in tab order.
OdDbObjectId fallbackLayout(OdDbDatabase* pDb)
{
  const OdDbObjectIdArray layouts = OdDbDatabaseObjects::layoutsInTabOrder(pDb);
  // The model layout wins whatever its tab order; only without one does the first of the list
  // count.
  for (const OdDbObjectId& layout : layouts)
    if (openLayout(layout, OdDb::kForRead)->modelType())
      return layout;
  return layouts.isEmpty() ? OdDbObjectId() : layouts[0];
}

// The fallback as kept in the state; found anew while undo plays back.
OdDbObjectId keptFallbackLayout(OdDbDatabase* pDb)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::get(pDb);
  ObjectsState& state = stateOf(pDb);
  // All three must hold: a fallback was kept, no unheard change came since, and no undo is playing
  // back.
  if (state.fallbackKnown && state.fallbackUnheard == impl->m_unheardChanges && !impl->isPlayingBack())
    return state.fallback;
  const OdDbObjectId found = fallbackLayout(pDb);
  state.fallback = found;
  state.fallbackUnheard = impl->m_unheardChanges;
  // During playback the objects are still changing, so the answer is used once and not kept.
  state.fallbackKnown = !impl->isPlayingBack();
  return found;
}

// Turns a stored choice into the layout to show. A null or erased id, or one of an object that is
// no layout, gives the fallback.
OdDbObjectId shownLayout(OdDbDatabase* pDb, const OdDbObjectId& id)
{
  if (isLive(id) && !openLayout(id, OdDb::kForRead).isNull())
    return id;
  return keptFallbackLayout(pDb);
}

// Stores id as the drawing's current layout (null: none chosen, the
// drawing shows the layout it falls back on), with its undo record. When
// that changes the layout shown, the layout manager's reactors are told:
// the layout left is to be deactivated, the new one to be activated, then
// the switch.
void switchCurrentLayout(OdDbDatabase* pDb, const OdDbObjectId& id)
{
  ObjectsState& state = stateOf(pDb);
  // Automatic undo is turned off since the record is written by hand below; the database is still
  // marked as modified.
  pDb->assertWriteEnabled(false, true);
  const OdDbObjectId left = OdDbDatabaseObjects::currentLayoutId(pDb);
  const OdDbObjectId shown = shownLayout(pDb, id);
  // No manager is fetched when the shown layout stays the same, so no reactor is told. If nothing
  // is chosen and the model layout shows, choosing the model layout stores the id and its undo
  // record silently.
  OdDbLayoutManager* manager = left == shown ? nullptr : odDbLayoutManager();
  if (manager && !left.isNull())
    manager->fireLayoutToBeDeactivated(layoutNameOf(left), left);
  if (manager && !shown.isNull())
    manager->fireLayoutToBeActivated(layoutNameOf(shown), shown);
  if (OdDbDwgFiler* pUndo = pDb->undoFiler())
  {
    // Class, record number, then data: playCurrentLayout reads only the id, so the two values
    // before it must be consumed by then.
    pUndo->wrAddress(OdDbDatabase::desc());
    pUndo->wrInt16(kCurrentLayoutRecord);
    // The old id, written before it is replaced below, since this is what undo has to bring back.
    pUndo->wrSoftPointerId(state.currentLayout);
  }
  state.currentLayout = id;
  if (manager && !shown.isNull())
    manager->fireLayoutSwitched(layoutNameOf(shown), shown);
}

// Goes through the ordinary switch, so reactors hear of an undo too. If an undo filer is present,
// the id being replaced is recorded in turn, which allows redo.
void playCurrentLayout(OdDbDatabase* pDb, OdDbDwgFiler* pFiler)
{
  switchCurrentLayout(pDb, pFiler->rdSoftPointerId());
}

// The global's constructor ties the record number to its player during static initialization, so
// no setup function has to do it.
struct RecordRegistrar
{
  RecordRegistrar() { OdDbDatabaseImpl::registerDatabaseRecord(kCurrentLayoutRecord, &playCurrentLayout); }
} g_recordRegistrar;

// Numbers the sheets 1, 2, ... in the given order; the model layout keeps 0.
void renumber(const OdDbObjectIdArray& sheets)
{
  int order = 1;
  for (const OdDbObjectId& id : sheets)
  {
    // An id that no longer opens uses up no number, so the sheets after it close the gap.
    OdDbLayoutPtr layout = openLayout(id, OdDb::kForRead);
    if (layout.isNull())
      continue;
    // Only layouts whose number differs are opened for writing. Orders 1, 3, 4 become 1, 2, 3 and
    // the first sheet is not modified.
    if (layout->getTabOrder() != order)
    {
      layout->upgradeOpen();
      layout->setTabOrder(order);
    }
    ++order;
  }
}

// The layouts without the model one, in the order that renumber expects.
OdDbObjectIdArray sheetsInTabOrder(OdDbDatabase* pDb)
{
  OdDbObjectIdArray sheets;
  for (const OdDbObjectId& id : OdDbDatabaseObjects::layoutsInTabOrder(pDb))
    if (!openLayout(id, OdDb::kForRead)->modelType())
      sheets.append(id);
  return sheets;
}

OdDbObjectId addLayout(OdDbDatabase* pDb, const OdString& name, const OdDbObjectId& blockId, int tabOrder,
                       bool model)
{
  // Creates the layout dictionary if needed; null here means its entry is held by something other
  // than a dictionary.
  OdDbDictionaryPtr dict = openDictionary(OdDbDatabaseObjects::getLayoutDictionaryId(pDb, true), OdDb::kForWrite);
  if (dict.isNull())
    throw OdError(eNotApplicable);
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setModelType(model);
  layout->setBlockTableRecordId(blockId);
  if (model)
    layout->setPlotType(OdDbPlotSettings::kExtents);
  // The layout gets its id by entering the dictionary, so the block can be attached only
  // afterwards.
  const OdDbObjectId id = dict->setAt(name, layout);
  if (!blockId.isNull() && blockHooks().attachBlock)
    blockHooks().attachBlock(blockId, id);
  return id;
}
}

void odDbSetLayoutBlockHooks(const OdDbLayoutBlockHooks& hooks) { blockHooks() = hooks; }

// --- Dictionaries ---

OdDbObjectId OdDbDatabaseObjects::getNamedObjectsDictionaryId(OdDbDatabase* pDb)
{
  ObjectsState& state = stateOf(pDb);
  if (isLive(state.nod))
    return state.nod;
  // Reached for an erased dictionary as well as for a missing one; the new one starts empty.
  OdDbDictionaryPtr nod = OdDbDictionary::createObject();
  state.nod = pDb->addOdDbObject(nod);
  return state.nod;
}

void OdDbDatabaseObjects::setNamedObjectsDictionaryId(OdDbDatabase* pDb, const OdDbObjectId& id)
{
  // A null id is accepted and clears the entry, so the next request makes a new dictionary.
  if (!id.isNull() && id.database() != pDb)
    throw OdError(eWrongDatabase);
  stateOf(pDb).nod = id;
}

OdDbObjectId OdDbDatabaseObjects::standardDictionaryId(OdDbDatabase* pDb, const OdString& name, bool createIfNotFound)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  ObjectsState& state = stateOf(pDb);
  // Looking for an entry must not create the named objects dictionary, which
  // getNamedObjectsDictionaryId below would do.
  if (!createIfNotFound && !isLive(state.nod))
    return OdDbObjectId();
  OdDbDictionaryPtr nod = openDictionary(getNamedObjectsDictionaryId(pDb), OdDb::kForRead);
  if (nod.isNull())
    return OdDbObjectId();
  OdResult status = eOk;
  const OdDbObjectId id = nod->getAt(name, &status);
  // A name held by something other than a live dictionary gives null even when creation is
  // allowed; the entry is not replaced.
  if (status == eOk)
    return openDictionary(id, OdDb::kForRead).isNull() ? OdDbObjectId() : id;
  if (!createIfNotFound)
    return OdDbObjectId();
  nod->upgradeOpen();
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  return nod->setAt(name, dict);
}

OdDbObjectId OdDbDatabaseObjects::getGroupDictionaryId(OdDbDatabase* pDb, bool create)
{
  return standardDictionaryId(pDb, OdDbStandardDictionaries::kGroups, create);
}

OdDbObjectId OdDbDatabaseObjects::getLayoutDictionaryId(OdDbDatabase* pDb, bool create)
{
  return standardDictionaryId(pDb, OdDbStandardDictionaries::kLayouts, create);
}

OdDbObjectId OdDbDatabaseObjects::getMLStyleDictionaryId(OdDbDatabase* pDb, bool create)
{
  return standardDictionaryId(pDb, OdDbStandardDictionaries::kMlineStyles, create);
}

OdDbObjectId OdDbDatabaseObjects::getPlotSettingsDictionaryId(OdDbDatabase* pDb, bool create)
{
  return standardDictionaryId(pDb, OdDbStandardDictionaries::kPlotSettings, create);
}

OdDbObjectId OdDbDatabaseObjects::getTableStyleDictionaryId(OdDbDatabase* pDb, bool create)
{
  return standardDictionaryId(pDb, OdDbStandardDictionaries::kTableStyles, create);
}

OdDbObjectId OdDbDatabaseObjects::getColorDictionaryId(OdDbDatabase* pDb, bool create)
{
  return standardDictionaryId(pDb, OdDbStandardDictionaries::kColors, create);
}

OdDbObjectId OdDbDatabaseObjects::getVariableDictionaryId(OdDbDatabase* pDb, bool create)
{
  return standardDictionaryId(pDb, OdDbStandardDictionaries::kVariables, create);
}

// Adds only what is missing, so it can run on a database that already has some of these objects.
// The dictionaries come first because the styles and layouts are put into them.
void OdDbDatabaseObjects::createStandardObjects(OdDbDatabase* pDb, const OdDbObjectId& modelBlockId,
                                                const OdDbObjectId& paperBlockId)
{
  getGroupDictionaryId(pDb, true);
  getLayoutDictionaryId(pDb, true);
  getMLStyleDictionaryId(pDb, true);
  getPlotSettingsDictionaryId(pDb, true);
  getTableStyleDictionaryId(pDb, true);
  getColorDictionaryId(pDb, true);
  getVariableDictionaryId(pDb, true);

  OdDbDictionaryPtr styles = openDictionary(getMLStyleDictionaryId(pDb, false), OdDb::kForWrite);
  if (!styles.isNull() && !styles->has(L"Standard"))
  {
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->setName(L"Standard");
    style->setDatabaseDefaults();
    styles->setAt(L"Standard", style);
  }
  styles.release();

  OdDbDictionaryPtr tableStyles = openDictionary(getTableStyleDictionaryId(pDb, false), OdDb::kForWrite);
  if (!tableStyles.isNull() && !tableStyles->has(L"Standard"))
  {
    OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(pDb);
    tableStyles->setAt(L"Standard", style);
  }
  tableStyles.release();

  // Existing layouts are counted by kind, so a drawing that has a model layout under another name
  // gets no second one.
  bool haveModel = false;
  int sheets = 0;
  for (const auto& entry : allLayouts(pDb))
  {
    if (openLayout(entry.second, OdDb::kForRead)->modelType())
      haveModel = true;
    else
      ++sheets;
  }
  if (!haveModel && !modelBlockId.isNull())
    addLayout(pDb, L"Model", modelBlockId, 0, true);
  // The name is checked too, because with no sheets the model layout may still be called Layout1.
  if (sheets == 0 && !paperBlockId.isNull() && findLayoutNamed(pDb, L"Layout1").isNull())
    addLayout(pDb, L"Layout1", paperBlockId, 1, false);
}

// --- Layouts ---

OdDbObjectId OdDbDatabaseObjects::findLayoutNamed(OdDbDatabase* pDb, const OdString& name)
{
  if (name.isEmpty())
    return OdDbObjectId();
  // Names are compared without regard to case. All dictionary names are tried before any layout's
  // own name, so where the two differ the dictionary name wins.
  const auto layouts = allLayouts(pDb);
  for (const auto& entry : layouts)
    if (entry.first.iCompare(name) == 0)
      return entry.second;
  for (const auto& entry : layouts)
    if (openLayout(entry.second, OdDb::kForRead)->getLayoutName().iCompare(name) == 0)
      return entry.second;
  return OdDbObjectId();
}

OdDbObjectId OdDbDatabaseObjects::createLayout(OdDbDatabase* pDb, const OdString& name, const OdDbObjectId& blockId)
{
  // Both checks come before the block is created, so a refused name leaves no block behind.
  if (name.isEmpty())
    throw OdError(eInvalidInput);
  if (!findLayoutNamed(pDb, name).isNull())
    throw OdError(eDuplicateRecordName);
  // Starts at 0, the model's order, so the first sheet gets 1; with orders 0, 1 and 2 present the
  // new one gets 3.
  int last = 0;
  for (const auto& entry : allLayouts(pDb))
    last = std::max(last, openLayout(entry.second, OdDb::kForRead)->getTabOrder());
  OdDbObjectId block = blockId;
  // With no block given and no hook set, the layout is created without a block.
  if (block.isNull() && blockHooks().createBlock)
    block = blockHooks().createBlock(pDb);
  return addLayout(pDb, name, block, last + 1, false);
}

void OdDbDatabaseObjects::deleteLayout(OdDbDatabase* pDb, const OdString& name)
{
  const OdDbObjectId id = findLayoutNamed(pDb, name);
  if (id.isNull())
    throw OdError(eKeyNotFound);
  OdDbLayoutPtr layout = openLayout(id, OdDb::kForWrite);
  // The model layout and the last remaining sheet can't be deleted.
  if (layout->modelType() || sheetsInTabOrder(pDb).size() <= 1)
    throw OdError(eNotApplicable);
  // Fetched now because the block is erased only after its layout is gone.
  const OdDbObjectId block = layout->getBlockTableRecordId();
  layout.release();
  // The drawing leaves the layout while it still exists.
  if (currentLayoutId(pDb) == id)
    switchCurrentLayout(pDb, shownLayout(pDb, OdDbObjectId()));
  // The entry goes before the object, so the dictionary never lists an erased layout.
  OdDbDictionaryPtr dict = openDictionary(getLayoutDictionaryId(pDb, false), OdDb::kForWrite);
  dict->remove(id);
  dict.release();
  openLayout(id, OdDb::kForWrite)->erase();
  if (!block.isNull() && blockHooks().eraseBlock)
    blockHooks().eraseBlock(block);
  // Closes the gap in the numbers: after deleting the second of three sheets, the third becomes 2.
  renumber(sheetsInTabOrder(pDb));
}

void OdDbDatabaseObjects::renameLayout(OdDbDatabase* pDb, const OdString& oldName, const OdString& newName)
{
  const OdDbObjectId id = findLayoutNamed(pDb, oldName);
  if (id.isNull())
    throw OdError(eKeyNotFound);
  if (newName.isEmpty())
    throw OdError(eInvalidInput);
  const OdDbObjectId other = findLayoutNamed(pDb, newName);
  // Finding the layout itself is no clash, so changing only the case, as from "plan" to "Plan", is
  // allowed.
  if (!other.isNull() && other != id)
    throw OdError(eDuplicateRecordName);
  OdDbDictionaryPtr dict = openDictionary(getLayoutDictionaryId(pDb, false), OdDb::kForWrite);
  // The entry is looked up by id, since the old name may have matched the layout's own name and
  // not its key.
  const OdString key = dict->nameAt(id);
  // The dictionary is renamed first; if it refuses, the layout still has its old name.
  if (!dict->setName(key, newName))
    throw OdError(eDuplicateRecordName);
  OdDbLayoutPtr layout = openLayout(id, OdDb::kForWrite);
  const OdString previous = layout->getLayoutName();
  layout->setLayoutName(newName);
  // Closed before the reactors are told, so they can open the layout themselves.
  layout.release();
  odDbLayoutManager()->fireLayoutRenamed(previous, newName, id);
}

OdUInt32 OdDbDatabaseObjects::countLayouts(OdDbDatabase* pDb) { return OdUInt32(allLayouts(pDb).size()); }

OdDbObjectIdArray OdDbDatabaseObjects::layoutsInTabOrder(OdDbDatabase* pDb)
{
  std::vector<std::pair<int, OdDbObjectId>> ordered;
  for (const auto& entry : allLayouts(pDb)) // by name already
    ordered.emplace_back(openLayout(entry.second, OdDb::kForRead)->getTabOrder(), entry.second);
  // A stable sort keeps the name order among equal numbers: B with 1, A with 1 and Model with 0
  // come out as Model, A, B.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  OdDbObjectIdArray ids;
  for (const auto& e : ordered)
    ids.append(e.second);
  return ids;
}

void OdDbDatabaseObjects::setLayoutTabOrder(OdDbDatabase* pDb, const OdDbObjectId& layoutId, int tabOrder)
{
  if (!isLayoutOf(pDb, layoutId))
    throw OdError(eInvalidInput);
  // A request to move the model layout is ignored without an error, as it keeps order 0.
  if (openLayout(layoutId, OdDb::kForRead)->modelType())
    return;
  OdDbObjectIdArray sheets = sheetsInTabOrder(pDb);
  // Taken out first, so the position counts among the other sheets.
  sheets.remove(layoutId);
  // Limited to 1 up to one past the remaining sheets. Moving A to 3 in A, B, C leaves two, keeps
  // 3, inserts at index 2 and gives B, C, A; 0 would act as 1 and 9 as 3.
  const int position = std::min(std::max(tabOrder, 1), int(sheets.size()) + 1);
  sheets.insertAt(OdUInt32(position - 1), layoutId);
  renumber(sheets);
}

OdDbObjectId OdDbDatabaseObjects::currentLayoutId(OdDbDatabase* pDb)
{
  return shownLayout(pDb, stateOf(pDb).currentLayout);
}

void OdDbDatabaseObjects::setCurrentLayout(OdDbDatabase* pDb, const OdDbObjectId& layoutId)
{
  if (!isLayoutOf(pDb, layoutId))
    throw OdError(eInvalidInput);
  // Compares with the stored choice and not with the layout shown, so picking the layout that
  // shows as the fallback is still recorded.
  if (stateOf(pDb).currentLayout == layoutId)
    return;
  switchCurrentLayout(pDb, layoutId);
}

void OdDbDatabaseObjects::setCurrentLayout(OdDbDatabase* pDb, const OdString& name)
{
  const OdDbObjectId id = findLayoutNamed(pDb, name);
  if (id.isNull())
    throw OdError(eKeyNotFound);
  setCurrentLayout(pDb, id);
}

// Callers can keep the mark and compare it later: a different value means that a layout or
// dictionary may have changed. Choosing another current layout takes no new mark by itself.
OdUInt64 OdDbDatabaseObjects::layoutsMark(OdDbDatabase* pDb)
{
  // Changes unheard (undo's restored states) count as changes too.
  ObjectsState& state = stateOf(pDb);
  const OdUInt64 unheard = OdDbDatabaseImpl::get(pDb)->m_unheardChanges;
  if (state.markUnheard != unheard)
  {
    // Renewed once for each new count, so repeated calls with no change between them return the
    // same mark.
    state.layoutsMark = ObjectsState::nextMark();
    state.markUnheard = unheard;
  }
  return state.layoutsMark;
}

OdDbObjectId OdDbDatabaseObjects::currentLayoutBlockId(OdDbDatabase* pDb)
{
  OdDbLayoutPtr layout = openLayout(currentLayoutId(pDb), OdDb::kForRead);
  // Null when the drawing shows no layout, and also when the layout has no block.
  return layout.isNull() ? OdDbObjectId() : layout->getBlockTableRecordId();
}

// --- Variables ---

bool OdDbDatabaseObjects::getVariable(OdDbDatabase* pDb, const OdString& name, OdString& value)
{
  OdDbDictionaryPtr dict = openDictionary(getVariableDictionaryId(pDb, false), OdDb::kForRead);
  if (dict.isNull())
    return false;
  // An entry of another class counts as missing. Whenever false is returned, value is left as the
  // caller had it.
  OdDbDictionaryVarPtr var = OdDbDictionaryVar::cast(dict->getAt(name, OdDb::kForRead));
  if (var.isNull())
    return false;
  value = var->value();
  return true;
}

void OdDbDatabaseObjects::setVariable(OdDbDatabase* pDb, const OdString& name, const OdString& value)
{
  OdDbDictionaryPtr dict = openDictionary(getVariableDictionaryId(pDb, true), OdDb::kForWrite);
  if (dict.isNull())
    throw OdError(eNotApplicable);
  OdDbDictionaryVarPtr var = OdDbDictionaryVar::cast(dict->getAt(name, OdDb::kForWrite));
  if (var.isNull())
  {
    var = OdDbDictionaryVar::createObject();
    // The value is set before the variable enters the dictionary, so it is complete when it is
    // added.
    var->setValue(value);
    dict->setAt(name, var);
    return;
  }
  // An equal value skips the setter.
  if (var->value() != value)
    var->setValue(value);
}

bool OdDbDatabaseObjects::removeVariable(OdDbDatabase* pDb, const OdString& name)
{
  OdDbDictionaryPtr dict = openDictionary(getVariableDictionaryId(pDb, false), OdDb::kForWrite);
  if (dict.isNull())
    return false;
  OdDbObjectId id;
  // Removing the entry hands back its id, which is needed to erase the object that the dictionary
  // no longer names.
  if (dict->remove(name, id) != eOk)
    return false;
  OdDbObjectPtr var = id.openObject(OdDb::kForWrite);
  if (!var.isNull())
    var->erase();
  return true;
}

// Calls each class's desc for its effect, as the results are dropped. Base classes stand ahead of
// those derived from them, as with the plot settings before the layout and the background before
// its kinds.
void odDbInitObjectClasses()
{
  OdDbDictionary::desc();
  OdDbDictionaryWithDefault::desc();
  OdDbXrecord::desc();
  OdDbDictionaryVar::desc();
  OdDbPlaceHolder::desc();
  OdDbGroup::desc();
  OdDbPlotSettings::desc();
  OdDbLayout::desc();
  OdDbMlineStyle::desc();
  OdDbTableStyle::desc();
  OdDbSortentsTable::desc();
  OdDbBackground::desc();
  OdDbSolidBackground::desc();
  OdDbGradientBackground::desc();
  OdDbImageBackground::desc();
  OdDbPdfDefinition::desc();
  OdDbDgnDefinition::desc();
}
