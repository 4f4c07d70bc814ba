// Type mappers of system variables held as object ids that callers may also
// give or read as the name under which the object is filed in a dictionary.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdResult.h>
#include <kit/ResBuf.h>

class OdDbDatabase;

// Converts the buffer in place between an item of the dictionary and its
// name. toStored true: a name (kRtString) becomes the item's id (kRtEntName);
// an id is left as it is. toStored false: an id becomes the item's name; a
// name is left as it is. A name or id the dictionary does not hold becomes
// defaultName when one is given, else the buffer is unchanged and the result
// is eKeyNotFound. No dictionary gives eNullObjectId, no buffer
// eNullObjectPointer.
KIT_EXPORT OdResult map_type_DICT_ITEM_ID(OdDbDatabase* pDb, const OdDbObjectId& dictionaryId, OdResBuf* pValue,
                                          int toStored, const OdChar* defaultName = nullptr);
