// A selection set of a document; the pick-first set is one of them.
#pragma once

class CKrSelectionSet
{
public:
  virtual ~CKrSelectionSet() = default;

  virtual bool IsEmpty() const = 0;
  virtual void Clear() = 0;
  // True removes picked objects from the set, false (add mode) adds them.
  virtual void SetRemoveMode(bool remove) = 0;
};
