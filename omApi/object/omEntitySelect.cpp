#include "omEntitySelect.h"

#include "base/omWrapperHome.h"

#include <kernel/KrDocument.h>
#include <maker/KrSelectionSetImpl.h>

int omSelectInPickfirst(omWrapperHome* document, const OdDbObjectId& id, bool select, bool* selected)
{
  CKrDocument* host = document != nullptr ? document->GetKRDocument() : nullptr;
  CKrSelectionSetImpl* pickfirst = host != nullptr ? ss_impl(host->GetKrMainSelectionSet()) : nullptr;
  if (pickfirst == nullptr || id.isNull())
    return 0;
  if (pickfirst->Contains(id) != select)
  {
    OdDbObjectIdArray ids;
    ids.push_back(id);
    const bool removing = pickfirst->IsRemoveMode();
    pickfirst->SetRemoveMode(!select);
    pickfirst->SetIdArrayImpl(ids, true);
    pickfirst->SetRemoveMode(removing);
  }
  *selected = pickfirst->Contains(id);
  return 1;
}
