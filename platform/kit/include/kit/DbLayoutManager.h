// Events of the layouts of drawings, and the kit's one layout manager that
// gives them. The activation events reach hosts through the database hook
// (CKrDbExtension::fire_layoutToBeActivated and fire_layoutToBeDeactivated),
// whose host reactors derive from the reactor class; the other events are
// its virtual members.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>
#include <kit/RxObject.h>

class OdDbDatabase;

class KIT_EXPORT OdDbLayoutManagerReactor : public OdRxObject
{
public:
  // The layout of that id has become its drawing's current layout.
  virtual void layoutSwitched(const OdString& newLayoutName, const OdDbObjectId& newLayoutId);
  // The layout of that id has been renamed.
  virtual void layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId);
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

  // The events, in registration order; the kit gives them when a drawing's
  // current layout changes (by any route, undo and redo included: first
  // the layout left is to be deactivated, then the new one to be activated,
  // then the switch) and when a layout is renamed.
  void fireLayoutToBeDeactivated(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutToBeActivated(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutSwitched(const OdString& layoutName, const OdDbObjectId& layoutId);
  void fireLayoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId);

protected:
  OdDbLayoutManager();
  ~OdDbLayoutManager() override;

private:
  struct Impl;
  Impl* m_pImpl;
  friend KIT_EXPORT OdDbLayoutManager* odDbLayoutManager();
};
typedef OdSmartPtr<OdDbLayoutManager> OdDbLayoutManagerPtr;

// The kit's layout manager: one for the process, living as long as it does.
KIT_EXPORT OdDbLayoutManager* odDbLayoutManager();
