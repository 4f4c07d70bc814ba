// Playing a property change: the value set on every object of the
// document's main selection.
#include "actionrecorder/KrActionRecorderImpl.h"

#include <kernel/KrDocument.h>
#include <kernel/KrPropertyDescription.h>
#include <kernel/KrResultCodes.h>

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbObject.h>

// Without a document, selection or record there is nothing to do, which counts as success. The
// first object that lacks the property or refuses the value ends the run with an error; objects
// handled before it are not reset here.
int KrPlaybackPropertyAction(CKrDocument* document, CKrPropertyChanged* record)
{
  auto* selection = dynamic_cast<CKrSelectionSetImpl*>(document ? document->GetKrMainSelectionSet() : nullptr);
  if (!selection || !record)
    return kKrResultNormal;
  const CKrVariant value = record->GetValue(document);
  for (const OdDbObjectId& id : selection->GetIdArray())
  {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    const CKrPropertyPE* extension = object.isNull() ? nullptr : CKrPropertyBase::GetPropertyPE(object.get());
    // Objects that cannot be opened or have no property extension are passed over without an
    // error.
    if (!extension)
      continue;
    const CKrPropertyDescriptionCollection& descriptions = extension->GetPropertyDescriptions(object.get());
    const CKrPropertyDescription* description = nullptr;
    // Name and category must both match, as the same name may occur in two categories; the first
    // match ends the search.
    for (int i = 0; i < descriptions.count() && !description; ++i)
      if (descriptions.item(i)->name() == record->GetName() &&
          descriptions.item(i)->category() == record->GetCategory())
        description = descriptions.item(i);
    CKrString reason;
    if (!description || !description->setValue(object.get(), value, reason))
      return kKrResultError;
  }
  return kKrResultNormal;
}
