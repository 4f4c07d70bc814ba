/*
 * Tells whether a drawing's dictionary has an entry of a given name, and gets a dictionary's
 * wrapper by its id.
 */
#include "omDictionary_o.h"

#include "document/omWrapperLookup.h"

omDictionary_o::omDictionary_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(98));
}

int omDictionary_o::HasEntry(const QString& name, bool* out)
{
  if (out == nullptr)
    return 0;
  KitPtr dictionary = getObjectPtr(false, false);
  // The out-value stays untouched if the dictionary cannot be opened.
  if (dictionary.isNull())
    return 0;
  *out = dictionary->has(CKrString(name).toOdString());
  return 1;
}

omDictionary* omLookUpDictionary(const OdDbObjectId& id, omDocument_o* document)
{
  return omDocument_o::getOmObject<omDictionary_o>(id, document);
}
