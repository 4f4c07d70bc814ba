// What a wrapper needs of the document wrapper that is its parent: the
// drawing and the host document, undo, the lock of a layer and the wrapper of
// another object. The document wrapper implements it; a wrapper reaches it
// through its parent, so the wrappers' folders need nothing above them.
#pragma once

#include <om/omAbstractBase.h>

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

class CKrDocument;
class CKrString;
class OdDbDatabase;

class omWrapperHome
{
public:
  // The document wrapper as an object: the parent of the wrappers it hands out.
  virtual omObject* homeObject() = 0;
  virtual CKrDocument* GetKRDocument() const = 0;
  // The database held, else the host document's; no reference is added.
  virtual OdDbDatabase* GetKrDatabase() const = 0;
  virtual bool IsLayerLocked(const OdString& layer) const = 0;
  // Opens an undo record unless a host command runs.
  virtual void StartUndoRecord(const CKrString& name) = 0;
  // Commands started while this is set record no undo of their own.
  virtual void EnableNoUndoForCommand(bool enable) = 0;
  // The wrapper of an object by its kit class; null for a class without one.
  virtual omObject* WrapperOf(const OdDbObjectId& id, omObjectType_e* type) = 0;
  // The parts an edit made become the host's previous selection and the
  // selection of the selection manager; nothing without a host document.
  virtual void SelectParts(const OdDbObjectIdArray& parts) = 0;

protected:
  ~omWrapperHome() = default;
};
