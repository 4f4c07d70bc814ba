// A selection set that can travel in a value chain (type 5007) as a kit
// object: counted, so that a chain kept after the owner let the set go (the
// command history's) still holds a live object.
#pragma once

#include <maker/KrSelectionSetImpl.h>

#include <kit/RxObject.h>

class CKrSelectionSetObject : public OdRxObjectImpl<OdRxObject>, public CKrSelectionSetImplPrivate
{
public:
  explicit CKrSelectionSetObject(CKrDocument* document, bool nestedEntSelect = false)
      : CKrSelectionSetImplPrivate(document, nestedEntSelect)
  {
  }
  OdRxObject* AsRxObject() override { return this; }
  void Dispose() override
  {
    KrForgetSelectionSetName(this);
    release();
  }
};
