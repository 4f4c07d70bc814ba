#include "omDimensionStyle_o.h"

#include "omDimensionStyleGroups.h"

#include "base/omWrapperHome.h"
#include "object/omWrapperLookup.h"
#include "object/omRecordManagers.h"

#include <kit/DbFcf.h>
#include <kit/DbLeader.h>

namespace
{
// The group of a slot, made on the first request with the owner as parent.
template <class Group, class Api>
int handOutDimGroup(omObject* owner, omObject*& slot, int code, Api** out)
{
  if (out == nullptr)
    return 0;
  if (slot == nullptr)
    slot = new Group(owner, code);
  *out = dynamic_cast<Api*>(slot);
  return *out != nullptr ? 1 : 0;
}

OdDbDimStyleTablePtr dimStyleTable(OdDbDatabase* database, bool forWrite)
{
  if (database == nullptr)
    return OdDbDimStyleTablePtr();
  OdDbObjectPtr table = database->getDimStyleTableId().openObject(forWrite ? OdDb::kForWrite : OdDb::kForRead);
  return OdDbDimStyleTable::cast(table.get());
}

// Every dimension variable of the source record copied into the target.
void copyVariables(const OdDbDimStyleTableRecord& source, OdDbDimStyleTableRecord& target)
{
#define OM_COPY_DIMVAR(Suffix, getter, Type, code, dflt, name) target.set##Suffix(source.getter());
  ODDB_DIMSTYLE_VARS(OM_COPY_DIMVAR)
#undef OM_COPY_DIMVAR
}
} // namespace

// The groups of a style and of an override object, in the table's order.
#define OM_GROUP_GETTERS(Owner, Form)                                                                               \
  int Owner::GetDimensionStyleAngularDimensionOptions(omDimensionStyleAngularDimensionOptions** out)                \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##AngularDimensionOptions_o>(this, m_groups[0], 43, out);            \
  }                                                                                                                 \
  int Owner::GetDimensionStyleArrowsOptions(omDimensionStyleArrowsOptions** out)                                    \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##ArrowsOptions_o>(this, m_groups[1], 44, out);                      \
  }                                                                                                                 \
  int Owner::GetDimensionStyleDualDimensionOptions(omDimensionStyleDualDimensionOptions** out)                      \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##DualDimensionOptions_o>(this, m_groups[2], 45, out);               \
  }                                                                                                                 \
  int Owner::GetDimensionStyleLinearDimensionOptions(omDimensionStyleLinearDimensionOptions** out)                  \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##LinearDimensionOptions_o>(this, m_groups[3], 46, out);             \
  }                                                                                                                 \
  int Owner::GetDimensionStyleRadialDiameterDimensionOptions(omDimensionStyleRadialDiameterDimensionOptions** out)  \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##RadialDiameterDimensionOptions_o>(this, m_groups[4], 47, out);     \
  }                                                                                                                 \
  int Owner::GetDimensionStyleFitOptions(omDimensionStyleFitOptions** out)                                          \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##FitOptions_o>(this, m_groups[5], 48, out);                         \
  }                                                                                                                 \
  int Owner::GetDimensionStyleLineOptions(omDimensionStyleLineOptions** out)                                        \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##LineOptions_o>(this, m_groups[6], 49, out);                        \
  }                                                                                                                 \
  int Owner::GetDimensionStyleTextOptions(omDimensionStyleTextOptions** out)                                        \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##TextOptions_o>(this, m_groups[7], 50, out);                        \
  }                                                                                                                 \
  int Owner::GetDimensionStyleToleranceOptions(omDimensionStyleToleranceOptions** out)                              \
  {                                                                                                                 \
    return handOutDimGroup<omDimensionStyle##Form##ToleranceOptions_o>(this, m_groups[8], 51, out);                   \
  }

OM_GROUP_GETTERS(omDimensionStyle_o, )
OM_GROUP_GETTERS(omDimensionStyleUserData_o, UserData)
#undef OM_GROUP_GETTERS

omDimensionStyle_o::omDimensionStyle_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(36));
}

int omDimensionStyle_o::get_Name(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = QString();
  KitPtr style = getObjectPtr(false, true);
  if (style.isNull())
    return 0;
  *out = CKrString(style->getName()).toQString();
  return 1;
}

// Another style of the name, or the style's own name, is refused (2).
int omDimensionStyle_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  OdDbDimStyleTablePtr table = dimStyleTable(GetKrDatabase(), false);
  if (table.isNull())
    return 0;
  if (!table->getAt(CKrString(name).toOdString()).isNull())
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return 0;
  }
  KitPtr style = GetDimStyleTableRecord(true);
  if (style.isNull())
    return 0;
  try
  {
    style->setName(CKrString(name).toOdString());
  }
  catch (const OdError&)
  {
    return 0;
  }
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

int omDimensionStyle_o::Activate()
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr || GetDimStyleTableRecord(false).isNull())
    return 0;
  try
  {
    database->setDIMSTYLE(GetObjectId());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

omDimensionStyleUserData_o::omDimensionStyleUserData_o(omObject* entity)
{
  setOmParent(entity);
  setOmType(static_cast<omObjectType_e>(106));
}

int omDimensionStyleUserData_o::IsSame(omDimensionStyleUserData* other)
{
  return other == this ? 1 : 0;
}

int omDimensionStyleUserData_o::entityKind()
{
  return getOmParent() != nullptr ? static_cast<int>(getOmParent()->getOmType()) : 0;
}

OdDbDatabase* omDimensionStyleUserData_o::getDatabase()
{
  omDbObject* entity = dynamic_cast<omDbObject*>(getOmParent());
  return entity != nullptr ? entity->GetKrDatabase() : nullptr;
}

OdDbEntityPtr omDimensionStyleUserData_o::openEntity(bool forWrite)
{
  omEntity* entity = dynamic_cast<omEntity*>(getOmParent());
  return entity != nullptr ? entity->GetEntityPtr(forWrite) : OdDbEntityPtr();
}

OdDbDimensionPtr omDimensionStyleUserData_o::getDimension(bool forWrite)
{
  if (entityKind() != 53)
    return OdDbDimensionPtr();
  OdDbEntityPtr entity = openEntity(forWrite);
  return OdDbDimension::cast(entity.get());
}

OdDbDimStyleTableRecordPtr omDimensionStyleUserData_o::styleData()
{
  const int kind = entityKind();
  if (kind != 61 && kind != 62)
    return OdDbDimStyleTableRecordPtr();
  OdDbEntityPtr entity = openEntity(false);
  OdDbDimStyleTableRecordPtr copy = OdDbDimStyleTableRecord::createObject();
  if (OdDbLeader* leader = kind == 61 ? OdDbLeader::cast(entity.get()).get() : nullptr)
    leader->getDimstyleData(copy.get());
  else if (OdDbFcf* frame = kind == 62 ? OdDbFcf::cast(entity.get()).get() : nullptr)
    frame->getDimstyleData(copy.get());
  else
    return OdDbDimStyleTableRecordPtr();
  return copy;
}

int omDimensionStyleUserData_o::changeStyleData(const std::function<void(OdDbDimStyleTableRecord&)>& change)
{
  const int kind = entityKind();
  if (kind != 61 && kind != 62)
    return 0;
  OdDbEntityPtr entity = openEntity(true);
  OdDbLeaderPtr leader = kind == 61 ? OdDbLeader::cast(entity.get()) : OdDbLeaderPtr();
  OdDbFcfPtr frame = kind == 62 ? OdDbFcf::cast(entity.get()) : OdDbFcfPtr();
  if (leader.isNull() && frame.isNull())
    return 0;
  OdDbDimStyleTableRecordPtr copy = OdDbDimStyleTableRecord::createObject();
  if (!leader.isNull())
    leader->getDimstyleData(copy.get());
  else
    frame->getDimstyleData(copy.get());
  change(*copy);
  if (!leader.isNull())
    leader->setDimstyleData(copy.get());
  else
    frame->setDimstyleData(copy.get());
  return 1;
}

omWrapperHome* omDimensionStyleManager_o::document()
{
  return dynamic_cast<omWrapperHome*>(getOmParent());
}

OdDbDatabase* omDimensionStyleManager_o::database()
{
  omWrapperHome* owner = document();
  return owner != nullptr ? owner->GetKrDatabase() : nullptr;
}

int omDimensionStyleManager_o::IsSame(omDimensionStyleManager* other)
{
  return omRecords::sameDocument(this, other);
}

// A new style starts with every setting of the current style.
int omDimensionStyleManager_o::CreateDimensionStyle(const QString& name, omDimensionStyle** style,
                                                    omCreateObjectResult_e* result)
{
  if (style == nullptr || result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  OdDbDimStyleTablePtr table = dimStyleTable(database(), true);
  if (table.isNull())
    return 0;
  const OdString kitName = CKrString(name).toOdString();
  const OdDbObjectId existing = table->getAt(kitName);
  if (!existing.isNull())
  {
    *style = omLookUpDimensionStyle(existing, document());
    *result = static_cast<omCreateObjectResult_e>(2);
    return 1;
  }
  try
  {
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    OdDbObjectPtr current = database()->getDIMSTYLE().openObject(OdDb::kForRead);
    if (OdDbDimStyleTableRecord* source = OdDbDimStyleTableRecord::cast(current.get()).get())
      copyVariables(*source, *record);
    record->setName(kitName);
    const OdDbObjectId id = table->add(record.get());
    record = nullptr;
    *style = omLookUpDimensionStyle(id, document());
    *result = static_cast<omCreateObjectResult_e>(1);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omDimensionStyleManager_o::GetDimensionStyle(const QString& name, omDimensionStyle** style)
{
  if (style == nullptr)
    return 0;
  OdDbDimStyleTablePtr table = dimStyleTable(database(), false);
  const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
  if (id.isNull())
    return 0;
  *style = omLookUpDimensionStyle(id, document());
  return 1;
}

int omDimensionStyleManager_o::GetDimensionStyles(QList<omDimensionStyle*>* list)
{
  if (list == nullptr)
    return 0;
  list->clear();
  OdDbDimStyleTablePtr table = dimStyleTable(database(), false);
  if (table.isNull())
    return 0;
  for (const OdDbObjectId& id : table->recordIds())
    if (!id.isErased())
      list->append(omLookUpDimensionStyle(id, document()));
  return 1;
}

// Only a style that nothing uses is removed (the kit's purge test decides).
int omDimensionStyleManager_o::RemoveDimensionStyle(const QString& name, bool* removed)
{
  if (removed == nullptr)
    return 0;
  *removed = false;
  OdDbDimStyleTablePtr table = dimStyleTable(database(), false);
  const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
  if (id.isNull())
    return 0;
  // A style of an external reference belongs to that drawing.
  OdDbDimStyleTableRecordPtr own = OdDbDimStyleTableRecord::cast(id.openObject().get());
  if (own.isNull() || own->isDependent())
    return 0;
  own = nullptr;
  OdDbObjectIdArray candidates;
  candidates.append(id);
  database()->purge(candidates);
  if (candidates.isEmpty() || id == database()->getDIMSTYLE())
    return 0;
  try
  {
    OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
    if (record.isNull() || record->erase(true) != eOk)
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  *removed = true;
  return 1;
}

int omDimensionStyleManager_o::GetActiveDimensionStyle(omDimensionStyle** style)
{
  if (style == nullptr || database() == nullptr)
    return 0;
  const OdDbObjectId id = database()->getDIMSTYLE();
  if (id.isNull())
    return 0;
  *style = omLookUpDimensionStyle(id, document());
  return 1;
}

omDimensionStyle* omLookUpDimensionStyle(const OdDbObjectId& id, omWrapperHome* document)
{
  return omWrapperLookup::getOmObject<omDimensionStyle_o>(id, document);
}
