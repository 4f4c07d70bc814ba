// The objects that the last erasing command of a drawing removed.
#pragma once

#include <kit/DbObjectId.h>

class CKrRecentlyErased
{
public:
  virtual ~CKrRecentlyErased() = default;

  // The ids erased by the last followed command that ended normally.
  virtual OdDbObjectIdArray GetObjects() const = 0;
  // Switches the collection of erased objects on or off.
  virtual void setEnabled(bool enabled) = 0;
};
