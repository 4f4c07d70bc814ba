// A selection set of a document; the pick-first set is one of them.
#pragma once

#include <kit/DbObjectId.h>

class OdRxObject;

class CKrSelectionSet
{
public:
  // A set that leaves takes its name with it (CKrAPI::GetSSPtr).
  virtual ~CKrSelectionSet();

  virtual bool IsEmpty() const = 0;
  virtual void Clear() = 0;
  // True removes picked objects from the set, false (add mode) adds them.
  virtual void SetRemoveMode(bool remove) = 0;
  // Makes exactly these objects the set's content; the flags are the
  // selection's highlight and duplicate rules. Nothing by default.
  virtual void SetIdArray_obsolete(const OdDbObjectIdArray& ids, bool highlight, bool unique) {}
  // The set as an object that can travel in a value chain (type 5007);
  // null for a set of a kind that cannot.
  virtual OdRxObject* AsRxObject() { return nullptr; }
  // The owner is done with the set: its name is forgotten at once; a set
  // that a value chain still holds lives on until the chain lets it go.
  virtual void Dispose() { delete this; }
};

// The name of the set is no longer accepted (CKrAPI::GetSSPtr gives null).
void KrForgetSelectionSetName(const CKrSelectionSet* set);

// For owners that hold a set in a unique_ptr.
struct CKrSelectionSetDisposer
{
  void operator()(CKrSelectionSet* set) const
  {
    if (set)
      set->Dispose();
  }
};
