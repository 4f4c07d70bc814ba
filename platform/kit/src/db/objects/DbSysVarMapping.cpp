/*
 * Converts a system variable's value in place between the name of a dictionary entry and its
 * object id, with toStored choosing the direction. A default name stands in for an entry that
 * can't be found; without one the result is eKeyNotFound and the value stays as it was.
 */
#include <kit/DbDictionary.h>
#include <kit/DbSysVarMapping.h>
#include <kit/DxfCode.h>

OdResult map_type_DICT_ITEM_ID(OdDbDatabase* pDb, const OdDbObjectId& dictionaryId, OdResBuf* pValue, int toStored,
                               const OdChar* defaultName)
{
  if (!pValue)
    return eNullObjectPointer;
  if (dictionaryId.isNull())
    return eNullObjectId;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
  if (dictionary.isNull())
    return eNullObjectId;
  const bool isName = pValue->restype() == OdResBuf::kRtString;
  const bool isId = pValue->restype() == OdResBuf::kRtEntName ||
                    OdDxfCode::isObjectIdType(OdDxfCode::_getType(pValue->restype()));
  if (toStored && isName)
  {
    // The default must itself be in the dictionary here, as an id is needed.
    OdDbObjectId id = dictionary->getAt(pValue->getString());
    if (id.isNull())
    {
      if (!defaultName)
        return eKeyNotFound;
      id = dictionary->getAt(OdString(defaultName));
      if (id.isNull())
        return eKeyNotFound;
    }
    pValue->setRestype(OdResBuf::kRtEntName);
    pValue->setObjectId(id);
    return eOk;
  }
  if (!toStored && isId)
  {
    const OdDbObjectId id(pValue->getObjectId(pDb));
    // An id from outside this dictionary counts as not found. The default name is then returned
    // without a lookup.
    OdString name = id.isNull() || !dictionary->has(id) ? OdString() : dictionary->nameAt(id);
    if (name.isEmpty())
    {
      if (!defaultName)
        return eKeyNotFound;
      name = defaultName;
    }
    pValue->setRestype(OdResBuf::kRtString);
    pValue->setString(name);
    return eOk;
  }
  // A value already in the wanted form, or of another type, passes unchanged as a success.
  return eOk;
}
