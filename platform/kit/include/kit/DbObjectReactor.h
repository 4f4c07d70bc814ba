// Transient reactors of database objects: told about the events of the
// objects they are added to. Every notice does nothing unless overridden.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/RxObject.h>

class OdDbObject;

class KIT_EXPORT OdDbObjectReactor : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbObjectReactor);

public:
  virtual void cancelled(const OdDbObject* pObject);
  // A copy was made of the object (clone).
  virtual void copied(const OdDbObject* pObject, const OdDbObject* pNewObject);
  // The object was erased (erasing true) or unerased (false).
  virtual void erased(const OdDbObject* pObject, bool erasing = true);
  // The object is about to leave memory.
  virtual void goodbye(const OdDbObject* pObject);
  // The object is about to be changed for the first time since it was opened.
  virtual void openedForModify(const OdDbObject* pObject);
  // The object was changed; sent when it is closed.
  virtual void modified(const OdDbObject* pObject);
  virtual void modifiedGraphics(const OdDbObject* pObject);
  virtual void subObjModified(const OdDbObject* pMainObject, const OdDbObject* pSubObject);
  // Undo restored the object's state.
  virtual void modifyUndone(const OdDbObject* pObject);
  // The object's extended data changed; sent when it is closed.
  virtual void modifiedXData(const OdDbObject* pObject);
  // Undo took the object out of the database; redo put it back.
  virtual void unappended(const OdDbObject* pObject);
  virtual void reappended(const OdDbObject* pObject);
  // The object was closed.
  virtual void objectClosed(const OdDbObjectId& objectId);

  // The first transient reactor of the object whose class is pKeyClass or
  // derives from it; no reference is added. Null when there is none.
  static OdDbObjectReactor* findReactor(const OdDbObject* pObject, const OdRxClass* pKeyClass);
};
typedef OdSmartPtr<OdDbObjectReactor> OdDbObjectReactorPtr;
typedef OdArray<OdDbObjectReactorPtr> OdDbObjectReactorArray;
