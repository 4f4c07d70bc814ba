#include "omLayer_o.h"

#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include "object/omWrapperLookup.h"

#include <kit/DbDictionary.h>
#include <kit/DbLinetypeTable.h>

omLayer_o::omLayer_o(omObject* parent, const OdDbObjectId& id) : omLayer_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(31));
}

int omLayer_o::get_Name(QString* out)
{
  return get(out, [](OdDbObject* e) { return CKrString(static_cast<OdDbLayerTableRecord*>(e)->getName()).toQString(); });
}

int omLayer_o::get_Shown(bool* out)
{
  return get(out, [](OdDbObject* e) { return !static_cast<OdDbLayerTableRecord*>(e)->isOff(); });
}

int omLayer_o::put_Shown(bool shown)
{
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setIsOff(!shown);
    return eOk;
  });
}

int omLayer_o::put_Frozen(bool frozen)
{
  if (GetIsActive())
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setIsFrozen(frozen);
    return eOk;
  });
}

int omLayer_o::put_FrozenInNewViewport(bool frozen)
{
  if (GetIsActive())
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setVPDFLT(frozen);
    return eOk;
  });
}

int omLayer_o::get_LineStyle(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = QString();
  OdDbObjectId id;
  if (get(&id, [](OdDbObject* e) { return static_cast<OdDbLayerTableRecord*>(e)->linetypeObjectId(); }) == 0)
    return 0;
  OdDbLinetypeTableRecordPtr style = OdDbLinetypeTableRecord::cast(id.openObject().get());
  if (style.isNull())
    return 0;
  *out = CKrString(style->getName()).toQString();
  return 1;
}

int omLayer_o::put_LineStyle(const QString& name)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  const OdDbObjectId id = recordIdIn(database->getLinetypeTableId(), name);
  if (id.isNull())
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setLinetypeObjectId(id);
    return eOk;
  });
}

int omLayer_o::put_LineWeight(omLineWeight_e weight)
{
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setLineWeight(static_cast<OdDb::LineWeight>(weight));
    return eOk;
  });
}

OdDbObjectId omLayer_o::printStyleDictionary() const
{
  OdDbDatabase* database = const_cast<omLayer_o*>(this)->GetKrDatabase();
  if (database == nullptr)
    return OdDbObjectId();
  OdDbDictionaryPtr root = OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject().get());
  return root.isNull() ? OdDbObjectId() : root->getAt(OdString(L"ACAD_PLOTSTYLENAME"));
}

int omLayer_o::get_PrintStyle(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = QString();
  OdDbObjectId id;
  if (get(&id, [](OdDbObject* e) { return static_cast<OdDbLayerTableRecord*>(e)->plotStyleNameId(); }) == 0)
    return 0;
  OdDbDictionaryPtr names = OdDbDictionary::cast(printStyleDictionary().openObject().get());
  if (!names.isNull() && !id.isNull())
    *out = CKrString(names->nameAt(id)).toQString();
  return 1;
}

// A name the drawing's print style names do not hold is refused.
int omLayer_o::put_PrintStyle(const QString& name)
{
  if (GetKrDatabase() == nullptr)
    return 0;
  OdDbDictionaryPtr names = OdDbDictionary::cast(printStyleDictionary().openObject().get());
  const OdDbObjectId id = names.isNull() ? OdDbObjectId() : names->getAt(CKrString(name).toOdString());
  if (id.isNull())
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setPlotStyleName(id);
    return eOk;
  });
}

int omLayer_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  omDocument* document = dynamic_cast<omDocument*>(getOmParent());
  omLayerManager* manager = nullptr;
  if (document == nullptr || document->GetLayerManager(&manager) != 1 || manager == nullptr)
    return 0;
  omLayer* existing = nullptr;
  if (manager->GetLayer(name, &existing) == 1)
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return 0;
  }
  const int renamed = set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setName(CKrString(name).toOdString());
    return eOk;
  });
  if (renamed == 1)
    *result = static_cast<omCreateObjectResult_e>(1);
  return renamed;
}

int omLayer_o::Activate(bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  bool frozen = false;
  if (dynamic_cast<omWrapperHome*>(getOmParent()) == nullptr ||
      get(&frozen, [](OdDbObject* e) { return static_cast<OdDbLayerTableRecord*>(e)->isFrozen(); }) == 0)
    return 0;
  if (frozen)  // a frozen layer is never made current
    return 1;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  try
  {
    database->setCLAYER(GetObjectId());
  }
  catch (const OdError&)
  {
    return 0;
  }
  *done = true;
  return 1;
}

int omLayer_o::get_Color(omColor** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdCmColor colour;
  if (get(&colour, [](OdDbObject* e) { return static_cast<OdDbLayerTableRecord*>(e)->color(); }) == 0)
    return 0;
  omColor_o* value = new omColor_o(omWrapperLinks::application());
  value->SetOdColor(colour);
  *out = value;
  return 1;
}

int omLayer_o::put_Color(omColor* colour)
{
  omColor_o* value = dynamic_cast<omColor_o*>(colour);
  if (value == nullptr || value->GetOdColor().isByLayer() || value->GetOdColor().isByBlock())
    return 0;
  const OdCmColor kitColour = value->GetOdColor();
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setColor(kitColour);
    return eOk;
  });
}

int omLayer_o::get_Transparency(long* out)
{
  if (out == nullptr)
    return 0;
  *out = 0;
  OdCmTransparency value;
  if (get(&value, [](OdDbObject* e) { return static_cast<OdDbLayerTableRecord*>(e)->transparency(); }) == 0 ||
      !value.isByAlpha())
    return 0;
  *out = static_cast<long>(static_cast<double>(value.alpha()) / -255.0 * 100.0 + 100.0);
  return 1;
}

int omLayer_o::put_Transparency(long percentage)
{
  if (static_cast<unsigned long>(percentage) > 90)
    return 0;
  const OdCmTransparency value(omTransparency_o::alphaOfPercent(percentage));
  return set([&](OdDbObject* e) {
    static_cast<OdDbLayerTableRecord*>(e)->setTransparency(value);
    return eOk;
  });
}

bool omLayer_o::GetIsActive()
{
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return false;
  try
  {
    OdDbObjectPtr current = database->getCLAYER().openObject();
    OdDbLayerTableRecordPtr mine = openRecord(false);
    return !current.isNull() && !mine.isNull() && current.get() == mine.get();
  }
  catch (const OdError&)
  {
    return false;
  }
}
