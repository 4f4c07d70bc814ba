// A selection set of a document; the pick-first set is one of them.
#pragma once

#include <kit/DbObjectId.h>

class CKrSelectionSet
{
public:
  virtual ~CKrSelectionSet() = default;

  virtual bool IsEmpty() const = 0;
  virtual void Clear() = 0;
  // True removes picked objects from the set, false (add mode) adds them.
  virtual void SetRemoveMode(bool remove) = 0;
  // Makes exactly these objects the set's content; the flags are the
  // selection's highlight and duplicate rules. Nothing by default.
  virtual void SetIdArray_obsolete(const OdDbObjectIdArray& ids, bool highlight, bool unique) {}
};
