#include "omBlockWrappers.h"

#include "base/omWrapperHome.h"
#include "omModel_o.h"
#include "object/omWrapperLookup.h"
#include "omDrawingCollections.h"
#include "values/omMathObjects.h"
#include "text/omTextWrappers.h"


#include <kit/DbDatabase.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>

#include <cmath>

omBlockInstance_o::omBlockInstance_o(omObject* parent, const OdDbObjectId& id) : omEntityImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(7));
}

omBlockInstance_o::omBlockInstance_o(omObject* parent, const OdSmartPtr<OdDbBlockReference>& reference)
  : omEntityImpl(parent, OdDbObjectPtr(reference.get()))
{
  setOmType(static_cast<omObjectType_e>(7));
}

// A wrapper of an instance outside the drawing has no handle: 0.
int omBlockInstance_o::GetID(long* id)
{
  if (id == nullptr)
    return 0;
  *id = static_cast<long>(static_cast<OdUInt64>(GetObjectId().isNull() ? OdDbHandle() : GetObjectId().getHandle()));
  return 1;
}

int omBlockInstance_o::GetBlockDefinition(omBlockDefinition** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  const OdDbObjectId block = reference(entity.get())->blockTableRecord();
  if (block.isNull() || OdDbBlockTableRecord::cast(block.openObject().get()).isNull())
    return 0;
  *out = omWrapperLookup::getOmObject<omBlockDefinition_o>(block, GetomDoc());
  return *out != nullptr ? 1 : 0;
}

int omBlockInstance_o::GetAttributeInstances(QList<omAttributeInstance*>* list)
{
  OdDbEntityPtr entity = list != nullptr ? GetEntityPtr(false) : OdDbEntityPtr();
  if (entity.isNull())
    return 0;
  for (OdDbObjectIteratorPtr it = reference(entity.get())->attributeIterator(); !it->done(); it->step())
  {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->objectId().openObject().get());
    if (!attribute.isNull())
      list->append(omWrapperLookup::getOmObject<omAttribute_o>(it->objectId(), GetomDoc()));
  }
  return 1;
}

int omBlockInstance_o::GetWorkingSpace(omObjectType_e* type, omObject** space)
{
  if (type == nullptr || space == nullptr)
    return 0;
  omWrapperHome* document = GetomDoc();
  *type = static_cast<omObjectType_e>(0);
  *space = nullptr;
  OdDbEntityPtr entity = GetEntityPtr(false);
  OdDbBlockTableRecordPtr owner =
      entity.isNull() ? OdDbBlockTableRecordPtr() : OdDbBlockTableRecord::cast(entity->blockId().openObject().get());
  if (owner.isNull())
    return 0;
  const OdString name = owner->getName();
  if (name.isEmpty() || name.getAt(0) != L'*')
    *type = static_cast<omObjectType_e>(6), *space = omWrapperLookup::getOmObject<omBlockDefinition_o>(owner->objectId(), document);
  else if (name == L"*Model_Space")
    *type = static_cast<omObjectType_e>(3), *space = omWrapperLookup::getOmObject<omModel_o>(owner->objectId(), document);
  else
    *type = static_cast<omObjectType_e>(4), *space = omWrapperLookup::getOmObject<omSheet_o>(owner->objectId(), document);
  return 1;
}

int omBlockInstance_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdGePoint3d point;
  if (get(&point, [](OdDbEntity* e) { return reference(e)->position(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omBlockInstance_o::SetPosition(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return set([&](OdDbEntity* e) {
    return e->transformBy(OdGeMatrix3d::translation(OdGePoint3d(x, y, z) - reference(e)->position()));
  });
}

// The block's insertion units over the drawing's, both given; else 1.
double omBlockInstance_o::unitsFactor(OdDbBlockReference* instance)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(instance->blockTableRecord().openObject().get());
  OdDbDatabase* database = instance->database();
  if (block.isNull() || block->blockInsertUnits() == 0 || database == nullptr || database->getINSUNITS() == 0)
    return 1.0;
  return omUnitScalingFactor(block->blockInsertUnits()) / omUnitScalingFactor(database->getINSUNITS());
}

int omBlockInstance_o::GetScales(double* sx, double* sy, double* sz)
{
  if (sx == nullptr || sy == nullptr || sz == nullptr)
    return 0;
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  const double f = unitsFactor(reference(entity.get()));
  const OdGeScale3d scale = reference(entity.get())->scaleFactors();
  *sx = scale.sx / f, *sy = scale.sy / f, *sz = scale.sz / f;
  return 1;
}

// An axis given as 0, or as its current value, keeps its stored factor.
// The attributes follow the block's own geometry: each is carried by the
// change of the block's placement, the ratio of the new factors to the old.
int omBlockInstance_o::SetScales(double sx, double sy, double sz)
{
  if ((sx == 0.0 && sy == 0.0 && sz == 0.0) || !std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(sz))
    return 0;
  double cx = 0.0, cy = 0.0, cz = 0.0;
  if (GetScales(&cx, &cy, &cz) == 0)
    return 0;
  return set([&](OdDbEntity* e) {
    OdDbBlockReference* instance = reference(e);
    const double f = unitsFactor(instance);
    const OdGeScale3d raw = instance->scaleFactors();
    auto pick = [f](double given, double current, double stored) {
      return given == 0.0 || given == current ? stored : given * f;
    };
    const OdGeScale3d scale(pick(sx, cx, raw.sx), pick(sy, cy, raw.sy), pick(sz, cz, raw.sz));
    const OdGeMatrix3d before = instance->blockTransform();
    instance->setScaleFactors(scale);
    const OdGeMatrix3d carry = instance->blockTransform() * before.inverse();
    for (OdDbObjectIteratorPtr it = instance->attributeIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr attribute = OdDbEntity::cast(it->objectId().openObject(OdDb::kForWrite).get());
      if (!attribute.isNull())
        attribute->transformBy(carry);
    }
    return eOk;
  });
}

int omBlockInstance_o::get_Rotation(double* angle)
{
  return get(angle, [](OdDbEntity* e) { return reference(e)->rotation(); });
}

int omBlockInstance_o::put_Rotation(double angle)
{
  if (!std::isfinite(angle))
    return 0;
  return set([&](OdDbEntity* e) {
    reference(e)->setRotation(angle);
    return eOk;
  });
}

// The parts go to the instance's owner and become the previous selection
// set of the host document and the selection of its selection manager.
int omBlockInstance_o::Explode()
{
  OdDbEntityPtr entity = GetEntityPtr(true);
  if (entity.isNull() || !entity->isWriteEnabled())
    return 0;
  try
  {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(entity->ownerId().openObject(OdDb::kForWrite).get());
    if (owner.isNull())
      return 0;
    OdDbObjectIdArray parts;
    if (entity->explodeToBlock(owner.get(), &parts) != eOk)
      return 0;
    entity->erase(true);
    if (omWrapperHome* document = GetomDoc())
      document->SelectParts(parts);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omBlockInstance_o::GetNormal(omMathVector** out)
{
  return getVector(out, [](OdDbEntity* e) { return reference(e)->normal(); });
}

int omBlockInstance_o::SetNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  if (normal == nullptr || !std::isfinite(normal->length()) || normal->isZeroLength(OdGeContext::gTol))
    return 0;
  const OdGeVector3d vector = *normal;
  return set([&](OdDbEntity* e) {
    reference(e)->setNormal(vector);
    return eOk;
  });
}
