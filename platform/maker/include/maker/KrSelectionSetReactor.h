// What a selection set tells the objects that watch it: each selection step
// beginning and ending, each object joining or leaving, and each clear.
#pragma once

#include <kit/DbObjectId.h>

class CKrSelectionSetReactor
{
public:
  virtual ~CKrSelectionSetReactor() = default;

  virtual void OnSelectionStarted() {}
  virtual void OnSelectionEnded() {}
  virtual void OnObjectAppended(const OdDbObjectId&) {}
  virtual void OnObjectRemoved(const OdDbObjectId&) {}
  virtual void OnClearStarted() {}
  virtual void OnClearEnded() {}
};
