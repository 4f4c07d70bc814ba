// Database-level events of the kit and the reactors that hear them.
#pragma once

#include <kit/OdArray.h>
#include <kit/RxObject.h>

class OdDbDatabase;
class OdDbIdMapping;
class OdDbObjectId;

// Every notice does nothing unless overridden.
class KIT_EXPORT OdRxEventReactor : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxEventReactor);

public:
  virtual void dwgFileOpened(OdDbDatabase* pDb, const OdString& fileName);
  virtual void initialDwgFileOpenComplete(OdDbDatabase* pDb);
  virtual void databaseConstructed(OdDbDatabase* pDb);
  virtual void databaseToBeDestroyed(OdDbDatabase* pDb);

  virtual void beginSave(OdDbDatabase* pDb, const OdString& intendedName);
  virtual void saveComplete(OdDbDatabase* pDb, const OdString& actualName);
  virtual void abortSave(OdDbDatabase* pDb);

  virtual void beginDxfIn(OdDbDatabase* pDb);
  virtual void abortDxfIn(OdDbDatabase* pDb);
  virtual void dxfInComplete(OdDbDatabase* pDb);
  virtual void beginDxfOut(OdDbDatabase* pDb);
  virtual void abortDxfOut(OdDbDatabase* pDb);
  virtual void dxfOutComplete(OdDbDatabase* pDb);

  virtual void beginInsert(OdDbDatabase* pTo, const OdString& blockName, OdDbDatabase* pFrom);
  virtual void otherInsert(OdDbDatabase* pTo, OdDbIdMapping& idMap, OdDbDatabase* pFrom);
  virtual void abortInsert(OdDbDatabase* pTo);
  virtual void endInsert(OdDbDatabase* pTo);

  virtual void wblockNotice(OdDbDatabase* pDb);
  virtual void beginWblock(OdDbDatabase* pTo, OdDbDatabase* pFrom);
  virtual void otherWblock(OdDbDatabase* pTo, OdDbIdMapping& idMap, OdDbDatabase* pFrom);
  virtual void abortWblock(OdDbDatabase* pTo);
  virtual void endWblock(OdDbDatabase* pTo);

  virtual void beginDeepClone(OdDbDatabase* pTo, OdDbIdMapping& idMap);
  virtual void beginDeepCloneXlation(OdDbIdMapping& idMap);
  virtual void abortDeepClone(OdDbIdMapping& idMap);
  virtual void endDeepClone(OdDbIdMapping& idMap);

  // External references.
  virtual void beginAttach(OdDbDatabase* pTo, const OdString& path, OdDbDatabase* pFrom);
  virtual void otherAttach(OdDbDatabase* pTo, OdDbDatabase* pFrom);
  virtual void abortAttach(OdDbDatabase* pFrom);
  virtual void endAttach(OdDbDatabase* pTo);
  virtual void redirected(const OdDbObjectId& newId, const OdDbObjectId& oldId);
};
typedef OdSmartPtr<OdRxEventReactor> OdRxEventReactorPtr;
typedef OdArray<OdRxEventReactorPtr> OdRxEventReactorArray;

// The object that database events go out through ("OdRxEvent" in the system
// registry). A reactor is registered once; adding it again does nothing.
class KIT_EXPORT OdRxEvent : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxEvent);

public:
  virtual void addReactor(OdRxEventReactor* pReactor) = 0;
  virtual void removeReactor(OdRxEventReactor* pReactor) = 0;
};
typedef OdSmartPtr<OdRxEvent> OdRxEventPtr;

// The "OdRxEvent" entry of the system registry. When the registry has none,
// the kit's editor (odedEditor) is entered there and returned.
KIT_EXPORT OdRxEventPtr odrxEvent();
