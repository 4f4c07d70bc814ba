// Events of the layouts of drawings, and the kit's one layout manager that
// gives them. The activation events reach hosts through the database hook
// (CKrDbExtension::fire_layoutToBeActivated and fire_layoutToBeDeactivated),
// whose host reactors derive from the reactor class; the other events are
// its virtual members.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>
#include <kit/RxObject.h>

class OdDbLayout;

class OdDbDatabase;

class KIT_EXPORT OdDbLayoutManagerReactor : public OdRxObject
{
public:
  // The layout of that id has become its drawing's current layout.
  virtual void layoutSwitched(const OdString& newLayoutName, const OdDbObjectId& newLayoutId);
  // The layout of that id has been renamed.
  virtual void layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId);
  // A new layout, made empty, as a copy or from another drawing's layout.
  virtual void layoutCreated(const OdString& newLayoutName, const OdDbObjectId& newLayoutId);
  // The layout is about to be deleted; then it has been (its id is erased).
  virtual void layoutToBeRemoved(const OdString& layoutName, const OdDbObjectId& layoutId);
  virtual void layoutRemoved(const OdString& layoutName, const OdDbObjectId& layoutId);
  // The sheets of the drawing have new tab orders.
  virtual void layoutsReordered();
};
typedef OdSmartPtr<OdDbLayoutManagerReactor> OdDbLayoutManagerReactorPtr;

class KIT_EXPORT OdDbLayoutManager : public OdRxObject
{
public:
  // Reactors are kept with a reference, each once, in the order of adding;
  // null is ignored, and so is removing one that is not there. A reactor
  // removed while an event is given hears no more of it.
  void addReactor(OdDbLayoutManagerReactor* pReactor);
  void removeReactor(OdDbLayoutManagerReactor* pReactor);

  // The drawing's layouts by name, as OdDbDatabase::setCurrentLayout and
  // OdDbDatabaseObjects::renameLayout do it (and raise).
  void setCurrentLayout(const OdString& name, OdDbDatabase* pDb);
  void renameLayout(const OdString& oldName, const OdString& newName, OdDbDatabase* pDb);

  // Sheets by name, undoable inside the database's undo mark, each followed
  // by its event. Names compare without regard to letter case; an empty
  // name raises eInvalidInput, a name in use eDuplicateRecordName, a name
  // of no layout eKeyNotFound.
  // A new empty sheet after the last tab, with a paper block of its own.
  OdDbObjectId createLayout(const OdString& name, OdDbDatabase* pDb, OdDbObjectId* pBlockId = nullptr);
  // Deletes the sheet with its block and entities; the model and the only
  // sheet raise eNotApplicable. When the deleted sheet held the block
  // "*Paper_Space", the first remaining sheet's block takes that name.
  void deleteLayout(const OdString& name, OdDbDatabase* pDb);
  // A new sheet after the last tab with the plot settings of the sheet
  // copyName and copies of its entities (viewports included: the active one
  // stays active). The model raises eNotApplicable.
  OdDbObjectId copyLayout(const OdString& copyName, const OdString& newName, OdDbDatabase* pDb);
  // A new sheet after the last tab from a sheet of another drawing: its plot
  // settings, limits and extents, and its entities with the records they
  // use (the drawing's own records of the same names are kept). A source of
  // this drawing raises eSelfReference, the model eNotApplicable.
  OdDbObjectId cloneLayout(const OdDbLayout* pSource, const OdString& newName, OdDbDatabase* pDb);
  // Moves the sheet to the tab (1 .. number of sheets, clamped) and numbers
  // the sheets 1, 2, ... again; the model does not move.
  void setTabOrder(const OdString& name, int tabOrder, OdDbDatabase* pDb);

  // The events, in registration order; the kit gives them when a drawing's
  // current layout changes (by any route, undo and redo included: first
  // the layout left is to be deactivated, then the new one to be activated,
  // then the switch) and when a layout is renamed.
  void fireLayoutToBeDeactivated(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutToBeActivated(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutSwitched(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId);
  void fireLayoutCreated(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutToBeRemoved(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutRemoved(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutsReordered();

protected:
  OdDbLayoutManager();
  ~OdDbLayoutManager() override;

private:
  struct Impl;
  Impl* m_pImpl;
  friend KIT_EXPORT OdDbLayoutManager* odDbLayoutManager();
  friend KIT_EXPORT void krSetLayoutReactorsEnabled(OdDbLayoutManager*, bool);
};
typedef OdSmartPtr<OdDbLayoutManager> OdDbLayoutManagerPtr;

// The kit's layout manager: one for the process, living as long as it does.
KIT_EXPORT OdDbLayoutManager* odDbLayoutManager();
// Stops (false) and restarts (true) the events of the manager's reactors;
// the reactors stay registered. Null is ignored.
KIT_EXPORT void krSetLayoutReactorsEnabled(OdDbLayoutManager* pManager, bool enabled);
