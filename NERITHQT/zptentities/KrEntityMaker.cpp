#include "zptentities/KrEntityMaker.h"

#include "zptcore/KrAPIImpl.h"
#include "zptentities/ZPTEntityData.h"
#include "zptcore/ZPTTableUtils.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrUserIO.h>

#include <kit/Db2LineAngularDimension.h>
#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/Db3dPolyline.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbProxyObject.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRotatedDimension.h>
#include <kit/OdError.h>
#include <kit/RxDictionary.h>

#include <cmath>

namespace
{
// The current layer frozen by its flags (70, bit 1): refused, as the
// current layer cannot be frozen.
bool freezesCurrentLayer(const OdDbObject* object, const zpt_resbufW* list)
{
  const OdDbDatabase* db = object->database();
  if (!db || !object->isKindOf(OdDbLayerTableRecord::desc()) || object->objectId() != db->getCLAYER())
    return false;
  for (; list; list = list->next)
    if (list->type == 70 && (list->value.rvShort & 1))
      return true;
  return false;
}

// A value the object's own setters refuse and its reader would change
// without a word: a radius of a circle or an arc below 0 or not finite.
bool refusedValue(const OdDbObject* object, const zpt_resbufW* list)
{
  if (freezesCurrentLayer(object, list))
    return true;
  if (!object->isKindOf(OdDbCircle::desc()) && !object->isKindOf(OdDbArc::desc()))
    return false;
  for (; list; list = list->next)
    if (list->type == 40 && !(list->value.rvReal >= 0.0 && std::isfinite(list->value.rvReal)))
      return true;
  return false;
}

bool lessNoCase(const CKrString& a, const CKrString& b) { return a.compareNoCase(b) < 0; }

// The first group 70 of a list from its second element.
const zpt_resbufW* firstFlags(const zpt_resbufW* list, bool)
{
  for (const zpt_resbufW* at = list ? list->next : nullptr; at; at = at->next)
    if (at->type == 70)
      return at;
  return nullptr;
}
int dimensionFlags(const zpt_resbufW* list)
{
  const zpt_resbufW* flags = firstFlags(list, false);
  return flags ? flags->value.rvShort : 0;
}

void eraseMade(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
  if (!object.isNull())
    object->erase();
}
} // namespace

// --- Collected records ---

CKrEntityMaker::CKrBlockEntity::CKrBlockEntity(const CKrBlockEntity& other) { *this = other; }

CKrEntityMaker::CKrBlockEntity& CKrEntityMaker::CKrBlockEntity::operator=(const CKrBlockEntity& other)
{
  if (this == &other)
    return *this;
  release();
  m_api = other.m_api;
  m_type = other.m_type;
  if (!m_api)
    return *this;
  m_api->zpt_copyresbufW(other.m_list, &m_list);
  for (const zpt_resbufW* sub : other.m_subLists)
  {
    zpt_resbufW* copy = nullptr;
    m_api->zpt_copyresbufW(sub, &copy);
    m_subLists.push_back(copy);
  }
  return *this;
}

CKrEntityMaker::CKrBlockEntity::~CKrBlockEntity() { release(); }

void CKrEntityMaker::CKrBlockEntity::release()
{
  if (m_api)
  {
    m_api->zpt_relrbW(m_list);
    for (zpt_resbufW* sub : m_subLists)
      m_api->zpt_relrbW(sub);
  }
  m_list = nullptr;
  m_subLists.clear();
}

// --- The maker ---

CKrEntityMaker::CKrEntityMaker(CKrAPIImpl* api) : m_api(api), m_modes(&lessNoCase)
{
  const std::pair<const wchar_t*, int> rows[] = {{L"DIMENSION", kDimension}, {L"VERTEX", kVertex},
                                                 {L"ATTRIB", kAttrib},       {L"SEQEND", kSeqEnd},
                                                 {L"ENDBLK", kEndBlk},       {L"POLYLINE", kPolyline},
                                                 {L"INSERT", kInsert},       {L"BLOCK", kBlock}};
  for (const auto& row : rows)
    m_modes[CKrString(row.first)] = row.second;
}

CKrEntityMaker::~CKrEntityMaker() { Clear(); }

void CKrEntityMaker::Clear()
{
  m_makeList = nullptr;
  m_api->zpt_relrbW(m_blockHeader);
  m_blockHeader = nullptr;
  m_pendingBlock.release();
  m_blockEntities.clear();
  m_blockPolyline.reset();
  m_blockInsert.reset();
  m_polyline.reset();
  for (zpt_resbufW* list : m_attributes)
    m_api->zpt_relrbW(list);
  m_attributes.clear();
  m_insertId = OdDbObjectId();
  m_mode = 0;
}

OdDbDatabase* CKrEntityMaker::database() const { return m_api->GetKrDatabase(); }

zpt_resbufW* CKrEntityMaker::copyOf(const zpt_resbufW* list) const
{
  zpt_resbufW* copy = nullptr;
  return m_api->zpt_copyresbufW(list, &copy) == kKrResultNormal ? copy : nullptr;
}

OdDbObjectId CKrEntityMaker::currentSpace() const
{
  OdDbDatabase* db = database();
  OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject());
  return layout.isNull() ? db->getModelSpaceId() : layout->getBlockTableRecordId();
}

int CKrEntityMaker::GetMakeModeW(const zpt_resbufW* list, _MakeMode* mode)
{
  *mode = 0;
  if (!list)
    return kKrResultError;
  CKrString name;
  const int named = m_api->GetDXFName(list, name);
  if (named != kKrResultNormal)
    return named;
  auto it = m_modes.find(name);
  if (it != m_modes.end())
    *mode = _MakeMode(it->second);
  else
  {
    OdDbObjectId table;
    *mode = m_api->GetTableUtils().GetTableByName(name, table, false) == kKrResultNormal ? kTableRecord : kEntity;
  }
  return kKrResultNormal;
}

int CKrEntityMaker::SetMakeMode(const _MakeMode& mode)
{
  const int kind = int(mode & 0xff);
  if (kind == 0)
  {
    abandon();
    m_mode = kEntity;
    return kKrResultError;
  }
  OdUInt32 work = mode | (m_mode & kOpenBits);
  if ((m_mode & kInsertOpen) && kind != kAttrib && kind != kSeqEnd)
    endInsertImplicitly(work);
  int result = kKrResultError;
  if (work & (kPolylineOpen | kInsertOpen))
    result = dispatchOpen(work, kind);
  else if (work & kBlockOpen)
    result = DoBlock(work, kind);
  else
    result = dispatchClosed(work, kind);
  if (result == kKrResultNormal || result == kKrResultKeyword)
    m_mode = work;
  else
  {
    abandon();
    m_mode = kEntity;
  }
  return result;
}

int CKrEntityMaker::dispatchOpen(OdUInt32& work, int kind)
{
  if (work & kPolylineOpen)
  {
    if (kind == kVertex)
      return DoPolylineVertex();
    work &= ~OdUInt32(kPolylineOpen);
    return kind == kSeqEnd ? DoPolylineEnd() : kKrResultError;
  }
  if (kind == kAttrib)
    return DoInsertAttribute();
  work &= ~OdUInt32(kInsertOpen);
  return kind == kSeqEnd ? DoInsertEnd() : kKrResultError;
}

int CKrEntityMaker::dispatchClosed(OdUInt32& work, int kind)
{
  switch (kind)
  {
  case kEntity: m_api->StartUndo(); return DoEntityNormal();
  case kDimension:
  {
    m_api->StartUndo();
    OdDbObjectId id;
    const int result = MakeDimensionW(m_makeList, OdDbObjectId(), id);
    m_made = result == kKrResultNormal ? id : OdDbObjectId();
    return result;
  }
  case kPolyline: work |= kPolylineOpen; return DoPolylineBegin();
  case kInsert: work |= kInsertOpen; return DoInsertBegin();
  case kBlock: work |= kBlockOpen; return DoBlockBegin();
  default: return kKrResultError;
  }
}

void CKrEntityMaker::endInsertImplicitly(OdUInt32& work)
{
  work &= ~OdUInt32(kInsertOpen);
  m_mode &= ~OdUInt32(kInsertOpen);
  if (m_mode & kBlockOpen)
  {
    DoInsertEnd();
    return;
  }
  // the reference stays as its INSERT record made it; the attributes kept
  // for it are dropped and no sequence end is made
  for (zpt_resbufW* list : m_attributes)
    m_api->zpt_relrbW(list);
  m_attributes.clear();
  m_insertId = OdDbObjectId();
}

// What an abandoned sequence holds goes; what it put in the drawing (a
// reference and the attributes appended to it) stays.
void CKrEntityMaker::abandon()
{
  m_polyline.reset();
  m_insertId = OdDbObjectId();
  for (zpt_resbufW* list : m_attributes)
    m_api->zpt_relrbW(list);
  m_attributes.clear();
  m_pendingBlock.release();
  m_blockEntities.clear();
  m_blockPolyline.reset();
  m_blockInsert.reset();
  m_api->zpt_relrbW(m_blockHeader);
  m_blockHeader = nullptr;
}

int CKrEntityMaker::GetRxClassByDXFName(const CKrString& name, OdRxClass*& cls)
{
  cls = nullptr;
  auto hit = m_classes.find(name);
  if (hit != m_classes.end())
  {
    cls = hit->second;
    return cls ? kKrResultNormal : kKrResultError;
  }
  const std::pair<const wchar_t*, OdRxClass*> fixed[] = {
      {L"ACAD_ZOMBIE_ENTITY", OdDbProxyEntity::desc()}, {L"ACAD_ZOMBIE_OBJECT", OdDbProxyObject::desc()},
      {L"3DLINE", OdDbLine::desc()},                    {L"ATTBLOCKREF", OdDbBlockReference::desc()},
      {L"References", OdDbBlockReference::desc()},      {L"BLOCKREF", OdDbBlockReference::desc()}};
  for (const auto& row : fixed)
    if (name == CKrString(row.first))
      cls = row.second;
  if (!cls)
  {
    for (OdRxDictionaryIteratorPtr it = odrxClassDictionary()->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    {
      OdRxClass* candidate = dynamic_cast<OdRxClass*>(it->object().get());
      if (candidate && !candidate->dxfName().isEmpty() && candidate->dxfName() == OdString(name.c_str()))
      {
        cls = candidate;
        break;
      }
    }
  }
  m_classes[name] = cls;
  return cls ? kKrResultNormal : kKrResultError;
}

int CKrEntityMaker::ModifyEntityW(const zpt_resbufW* list, OdDbObject* object, bool merge, CKrAPIImpl* api)
{
  zpt_resbufW* copy = nullptr;
  if (object && refusedValue(object, list))
  {
    api->setERRNO(33);
    return kKrResultError;
  }
  if (!object || (list && api->zpt_copyresbufW(list, &copy) != kKrResultNormal))
    return kKrResultError;
  OdDbDatabase* db = object->database();
  const bool resident = !object->objectId().isNull();
  const OdDbObjectId owner = object->ownerId();
  if (db)
    db->startTransaction();
  try
  {
    const OdResult res = oddbEntModEx(object, copy, merge, api);
    if (resident)
      object->setOwnerId(owner);
    api->zpt_relrbW(copy);
    if (db)
      res == eOk ? db->endTransaction() : db->abortTransaction();
    return res == eOk ? kKrResultNormal : kKrResultError;
  }
  catch (const OdError&)
  {
    api->zpt_relrbW(copy);
    if (db)
      db->abortTransaction();
    api->setERRNO(33);
    return kKrResultError;
  }
}

int CKrEntityMaker::MakeEntityW(const zpt_resbufW* list, OdDbObjectId owner, OdDbObjectPtr& object,
                                OdDbObjectId& id)
{
  object.release();
  id = OdDbObjectId();
  CKrString name;
  const int named = m_api->GetDXFName(list, name);
  if (named != kKrResultNormal)
    return named;
  OdRxClass* cls = nullptr;
  if (GetRxClassByDXFName(name, cls) != kKrResultNormal)
    return kKrResultError;
  object = OdDbObject::cast(odrxCreateObject(cls->name()));
  if (object.isNull())
    return kKrResultError;
  OdDbEntity* entity = OdDbEntity::cast(object).get();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.openObject(OdDb::kForWrite));
  if (entity && !block.isNull())
  {
    entity->setDatabaseDefaults(database(), false);
    id = block->appendOdDbEntity(entity);
  }
  else
    id = database()->addOdDbObject(object);
  block.release();
  return ModifyEntityW(list->next, object, false, m_api);
}

int CKrEntityMaker::DoEntityNormal()
{
  OdDbObjectPtr object;
  OdDbObjectId id;
  const int result = MakeEntityW(m_makeList, currentSpace(), object, id);
  object.release();
  if (result != kKrResultNormal)
    eraseMade(id);
  m_made = result == kKrResultNormal ? id : OdDbObjectId();
  return result;
}

int CKrEntityMaker::MakeDimensionW(const zpt_resbufW* list, const OdDbObjectId& owner, OdDbObjectId& id)
{
  id = OdDbObjectId();
  CKrString name;
  const int named = m_api->GetDXFName(list, name);
  if (named != kKrResultNormal)
    return named;
  if (name.compareNoCase(CKrString(L"DIMENSION")) != 0)
    return kKrResultError;
  OdDbDimensionPtr dimension;
  switch (dimensionFlags(list) & 0x0f)
  {
  case 0: dimension = OdDbRotatedDimension::createObject(); break;
  case 1: dimension = OdDbAlignedDimension::createObject(); break;
  case 2: dimension = OdDb2LineAngularDimension::createObject(); break;
  case 3: dimension = OdDbDiametricDimension::createObject(); break;
  case 4: dimension = OdDbRadialDimension::createObject(); break;
  case 5: dimension = OdDb3PointAngularDimension::createObject(); break;
  case 6: dimension = OdDbOrdinateDimension::createObject(); break;
  default: return kKrResultError;
  }
  dimension->setDatabaseDefaults(database(), false);
  OdDbBlockTableRecordPtr block = (owner.isNull() ? currentSpace() : owner).safeOpenObject(OdDb::kForWrite);
  id = block->appendOdDbEntity(dimension);
  block.release();
  if (ModifyEntityW(list->next, dimension, false, m_api) != kKrResultNormal)
  {
    dimension->erase();
    id = OdDbObjectId();
    return kKrResultError;
  }
  dimension->setDimBlockId(OdDbObjectId(), true);
  return kKrResultNormal;
}
