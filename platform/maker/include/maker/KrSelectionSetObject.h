// A selection set that can travel in a value chain (type 5007) as a kit
// object. Its owner deletes it; references taken by chains are not counted.
#pragma once

#include <maker/KrSelectionSetImpl.h>

#include <kit/RxObject.h>

class CKrSelectionSetObject : public OdStaticRxObject<OdRxObject>, public CKrSelectionSetImplPrivate
{
public:
  explicit CKrSelectionSetObject(CKrDocument* document, bool nestedEntSelect = false)
      : CKrSelectionSetImplPrivate(document, nestedEntSelect)
  {
  }
  OdRxObject* AsRxObject() override { return this; }
};
