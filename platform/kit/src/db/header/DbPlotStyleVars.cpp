// CPLOTSTYLE over CEPSNTYPE (by layer, by block, the dictionary's default,
// by object) and CEPSNID (the name's entry of "ACAD_PLOTSTYLENAME"); a
// drawing of colour-dependent print styles has "ByColor" only.
#include "DbPlotStyleVars.h"

#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbEntityEnums.h>
#include <kit/DbPlaceHolder.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

namespace
{
const wchar_t kVariable[] = L"CPLOTSTYLE";
// Indexed by the plot style type, so the order must match the enumerators: type 1 is "ByBlock".
// By-object styles have no entry and need the dictionary.
const wchar_t* const kTypeNames[] = {L"ByLayer", L"ByBlock", L"Normal"};
const wchar_t kByColor[] = L"ByColor";

OdDbDictionaryPtr openNames(OdDbDatabase* pDb, OdDb::OpenMode mode)
{
  // Looks without creating, so a read leaves the drawing unchanged; the result is null when there
  // is no such dictionary.
  const OdDbObjectId id = OdDbDatabaseObjects::standardDictionaryId(pDb, OdDbStandardDictionaries::kPlotStyleNames, false);
  return id.isNull() ? OdDbDictionaryPtr() : OdDbDictionary::cast(id.openObject(mode));
}

// The dictionary of the names, made with its default entry "Normal" when the drawing has none.
OdDbDictionaryPtr namesForWrite(OdDbDatabase* pDb)
{
  OdDbDictionaryPtr names = openNames(pDb, OdDb::kForWrite);
  if (!names.isNull())
    return names;
  OdDbDictionaryPtr root =
      OdDbDictionary::cast(OdDbDatabaseObjects::getNamedObjectsDictionaryId(pDb).openObject(OdDb::kForWrite));
  // If the root already has an entry of this name that openNames could not return as a dictionary,
  // the change is refused instead of replacing that entry.
  if (root.isNull() || root->has(OdDbStandardDictionaries::kPlotStyleNames))
    throw OdError_InvalidSysvarValue(kVariable);
  OdDbDictionaryWithDefaultPtr made = OdDbDictionaryWithDefault::createObject();
  // The dictionary joins the drawing first, then receives "Normal"; the id returned by setAt
  // becomes its default.
  root->setAt(OdDbStandardDictionaries::kPlotStyleNames, made);
  OdDbPlaceHolderPtr normal = OdDbPlaceHolder::createObject();
  made->setDefaultId(made->setAt(kTypeNames[OdDb::kPlotStyleNameIsDictDefault], normal));
  return made;
}

OdResBufPtr getPlotStyle(const OdDbDatabase* pDb)
{
  const int type = pDb->getCEPSNTYPE();
  OdString name;
  // The colour-dependent mode overrides whatever type is stored.
  if (pDb->getPSTYLEMODE())
    name = kByColor;
  else if (type < OdDb::kPlotStyleNameById)
    name = kTypeNames[type];
  else
  {
    OdDbDictionaryPtr names = openNames(const_cast<OdDbDatabase*>(pDb), OdDb::kForRead);
    const OdDbObjectId id = pDb->getCEPSNID();
    name = names.isNull() || id.isNull() ? OdString() : names->nameAt(id);
    // A by-object style whose dictionary, id or entry is gone reads as "ByLayer".
    if (name.isEmpty())
      name = kTypeNames[OdDb::kPlotStyleNameByLayer];
  }
  return OdResBuf::newRb(OdResBuf::kRtString, name);
}

// A name the drawing does not hold yet joins its names.
void setPlotStyle(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  if (!pValue)
    throw OdError(eInvalidResBuf);
  const OdString name = pValue->getString();
  // In colour-dependent mode "ByColor" is accepted and changes nothing; any other name is refused
  // just below.
  if (pDb->getPSTYLEMODE() && name.iCompare(kByColor) == 0)
    return;
  if (name.isEmpty() || pDb->getPSTYLEMODE())
    throw OdError_InvalidSysvarValue(kVariable);
  // The fixed names are matched without case before the dictionary is touched. "byblock" matches
  // at 1, so the id is cleared and type 1 is stored.
  for (int type = 0; type < OdDb::kPlotStyleNameById; ++type)
    if (name.iCompare(kTypeNames[type]) == 0)
    {
      pDb->setCEPSNID(OdDbObjectId());
      pDb->setCEPSNTYPE(OdInt16(type));
      return;
    }
  OdDbDictionaryPtr names = namesForWrite(pDb);
  OdDbObjectId id = names->getAt(name);
  // The placeholder carries no data of its own here; its key in the dictionary is the style's
  // name.
  if (id.isNull())
  {
    OdDbPlaceHolderPtr entry = OdDbPlaceHolder::createObject();
    id = names->setAt(name, entry);
  }
  // The id goes in before the type, so the variable never reads as by object while still holding
  // the previous id.
  pDb->setCEPSNID(id);
  pDb->setCEPSNTYPE(OdInt16(OdDb::kPlotStyleNameById));
}
} // namespace

void odDbRegisterPlotStyleVars()
{
  if (odSysVarLookup(OdString(kVariable)).isNull())
    odSysVarRegister(OdString(kVariable), &getPlotStyle, &setPlotStyle);
}
