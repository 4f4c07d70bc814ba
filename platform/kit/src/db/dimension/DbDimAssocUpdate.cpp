// Associative dimensions follow their geometry: the association object, a
// persistent reactor of each referenced entity, moves the dimension's
// definition points when an entity changes and drops references to an
// erased one.
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbCurve.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>

namespace
{
bool refersTo(const OdDbOsnapPointRef* pRef, const OdDbObjectId& id)
{
  return pRef && !pRef->mainEntity().objectIds().isEmpty() && pRef->mainEntity().objectIds().last() == id;
}

// The centre and radius of a circle or an arc.
bool circleOf(const OdDbEntity* pEntity, OdGePoint3d& center, double& radius)
{
  if (const OdDbCircle* pCircle = OdDbCircle::cast(pEntity).get())
  {
    center = pCircle->center(), radius = pCircle->radius();
    return true;
  }
  if (const OdDbArc* pArc = OdDbArc::cast(pEntity).get())
  {
    center = pArc->center(), radius = pArc->radius();
    return true;
  }
  return false;
}

// A point on the circle about the centre, in the direction the old point had from the old centre.
OdGePoint3d onCircle(const OdGePoint3d& center, double radius, const OdGePoint3d& oldPoint, const OdGePoint3d& oldCenter)
{
  OdGeVector3d direction = oldPoint - oldCenter;
  if (direction.isZeroLength())
    direction = OdGeVector3d::kXAxis;
  return center + direction.normal() * radius;
}

void followCircle(OdDbDimension* pDim, const OdDbEntity* pEntity)
{
  OdGePoint3d c;
  double r = 0.0;
  if (!circleOf(pEntity, c, r))
    return;
  const OdGePoint3d text = pDim->textPosition();
  OdGeVector3d moved;
  if (OdDbRadialDimension* pRadial = OdDbRadialDimension::cast(pDim).get())
  {
    const OdGePoint3d oldCenter = pRadial->center();
    moved = c - oldCenter;
    pRadial->setChordPoint(onCircle(c, r, pRadial->chordPoint(), oldCenter));
    pRadial->setCenter(c);
  }
  else if (OdDbDiametricDimension* pDiam = OdDbDiametricDimension::cast(pDim).get())
  {
    const OdGePoint3d oldCenter = pDiam->chordPoint() + (pDiam->farChordPoint() - pDiam->chordPoint()) * 0.5;
    moved = c - oldCenter;
    const OdGePoint3d chord = onCircle(c, r, pDiam->chordPoint(), oldCenter);
    pDiam->setChordPoint(chord);
    pDiam->setFarChordPoint(c - (chord - c));
  }
  else if (OdDbRadialDimensionLarge* pJog = OdDbRadialDimensionLarge::cast(pDim).get())
  {
    const OdGePoint3d oldCenter = pJog->center();
    moved = c - oldCenter;
    pJog->setChordPoint(onCircle(c, r, pJog->chordPoint(), oldCenter));
    pJog->setCenter(c);
    pJog->setOverrideCenter(pJog->overrideCenter() + moved);
    pJog->setJogPoint(pJog->jogPoint() + moved);
  }
  else
    return;
  if (!pDim->isUsingDefaultTextPosition())
    pDim->setTextPosition(text + moved);
}

// The extension line points of a linear dimension on their references.
template <class Linear>
bool followLine(Linear* pDim, const OdDbDimAssoc& assoc, const OdDbEntity* pEntity)
{
  if (!pDim)
    return false;
  OdGePoint3d points[2] = {pDim->xLine1Point(), pDim->xLine2Point()};
  const OdGePoint3d before = points[0];
  for (int i = 0; i < 2; ++i)
    if (refersTo(assoc.pointRef(i), pEntity->objectId()))
      OdDbDimAssoc::snapPoint(pEntity, *assoc.pointRef(i), points[i]);
  pDim->setXLine1Point(points[0]);
  pDim->setXLine2Point(points[1]);
  pDim->setDimLinePoint(pDim->dimLinePoint() + (points[0] - before));
  return true;
}
} // namespace

bool OdDbDimAssoc::snapPoint(const OdDbEntity* pEntity, const OdDbOsnapPointRef& ref, OdGePoint3d& point)
{
  OdGePoint3d center;
  double radius = 0.0;
  if (ref.osnapType() == OdDb::kOsModeCen)
  {
    if (!circleOf(pEntity, center, radius))
      return false;
    point = center;
    return true;
  }
  const OdDbCurve* pCurve = OdDbCurve::cast(pEntity).get();
  if (!pCurve)
    return false;
  if (ref.osnapType() == OdDb::kOsModeStart)
    return pCurve->getStartPoint(point) == eOk;
  if (ref.osnapType() == OdDb::kOsModeEnd)
    return pCurve->getEndPoint(point) == eOk;
  return false;
}

void OdDbDimAssoc::modified(const OdDbObject* pObject)
{
  const OdDbEntity* pEntity = OdDbEntity::cast(pObject).get();
  if (!pEntity || pObject->objectId() == m_dimId || pObject->isErased() || isErased())
    return;
  bool referenced = false;
  for (int i = 0; i < kMaxPointRefs; ++i)
    referenced = referenced || refersTo(m_refs[i].get(), pObject->objectId());
  if (!referenced)
    return;
  OdDbObjectPtr object = m_dimId.openObject(OdDb::kForWrite);
  OdDbDimension* pDim = OdDbDimension::cast(object.get()).get();
  if (!pDim)
    return;
  if (!followLine(OdDbAlignedDimension::cast(pDim).get(), *this, pEntity) &&
      !followLine(OdDbRotatedDimension::cast(pDim).get(), *this, pEntity))
    followCircle(pDim, pEntity);
  pDim->recomputeDimBlock(true);
}

void OdDbDimAssoc::erased(const OdDbObject* pObject, bool erasing)
{
  if (!erasing || pObject->objectId() == m_dimId)
    return;
  OdDbObjectPtr self = objectId().openObject(OdDb::kForWrite);
  if (self.isNull())
    return;
  bool left = false;
  for (int i = 0; i < kMaxPointRefs; ++i)
  {
    if (refersTo(m_refs[i].get(), pObject->objectId()))
      setPointRef(i, nullptr);
    left = left || !m_refs[i].isNull();
  }
  if (!left)
    erase(true);
}

namespace
{
OdDbDimAssocPtr freshAssociation(OdDbDimension* pDim)
{
  pDim->createExtensionDictionary();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(pDim->extensionDictionary().openObject(OdDb::kForWrite));
  if (dictionary.isNull())
    return OdDbDimAssocPtr();
  OdDbDimAssocPtr assoc = OdDbDimAssoc::cast(dictionary->getAt(L"ACAD_DIMASSOC").openObject(OdDb::kForWrite));
  if (!assoc.isNull())
  {
    for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i)
      assoc->setPointRef(i, nullptr);
    return assoc;
  }
  assoc = OdDbDimAssoc::createObject();
  assoc->setDimObjId(pDim->objectId());
  dictionary->setAt(L"ACAD_DIMASSOC", assoc.get());
  return assoc;
}

OdDbOsnapPointRefPtr newRef(OdDb::OsnapMode mode, const OdDbObjectId& entity, const OdGePoint3d& point)
{
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  ref->setOsnapType(mode);
  ref->setNearPointParam(mode == OdDb::kOsModeEnd ? 1.0 : 0.0);
  ref->mainEntity().objectIds().append(entity);
  ref->setPoint(point);
  return ref;
}

// The reference of a point at one end of a curve; null when it lies on neither.
OdDbOsnapPointRefPtr endRef(const OdDbEntity* pEntity, const OdGePoint3d& point)
{
  const OdDbCurve* pCurve = OdDbCurve::cast(pEntity).get();
  OdGePoint3d start, end;
  if (!pCurve || pCurve->getStartPoint(start) != eOk || pCurve->getEndPoint(end) != eOk)
    return OdDbOsnapPointRefPtr();
  if (start.isEqualTo(point))
    return newRef(OdDb::kOsModeStart, pEntity->objectId(), start);
  if (end.isEqualTo(point))
    return newRef(OdDb::kOsModeEnd, pEntity->objectId(), end);
  return OdDbOsnapPointRefPtr();
}

void tie(OdDbDimAssoc* pAssoc, int index, OdDbOsnapPointRef* pRef)
{
  if (!pRef)
    return;
  pAssoc->setPointRef(index, pRef);
  OdDbObjectPtr entity = pRef->mainEntity().objectIds().last().openObject(OdDb::kForWrite);
  if (!entity.isNull() && !entity->hasPersistentReactor(pAssoc->objectId()))
    entity->addPersistentReactor(pAssoc->objectId());
}
} // namespace

OdDbObjectId OdDbDimAssoc::associate(const OdDbObjectId& dimensionId, const OdDbObjectId& first,
                                     const OdDbObjectId& second)
{
  OdDbDimensionPtr pDim = OdDbDimension::cast(dimensionId.openObject(OdDb::kForWrite));
  OdDbEntityPtr pFirst = OdDbEntity::cast(first.openObject(OdDb::kForRead));
  if (pDim.isNull() || pFirst.isNull())
    return OdDbObjectId();
  OdDbDimAssocPtr assoc = freshAssociation(pDim.get());
  if (assoc.isNull())
    return OdDbObjectId();
  OdGePoint3d center;
  double radius = 0.0;
  const bool radial = OdDbRadialDimension::cast(pDim).get() || OdDbDiametricDimension::cast(pDim).get() ||
                      OdDbRadialDimensionLarge::cast(pDim).get();
  if (radial && circleOf(pFirst.get(), center, radius))
    tie(assoc.get(), 1, newRef(OdDb::kOsModeCen, first, center).get());
  OdGePoint3d points[2];
  bool linear = false;
  if (OdDbAlignedDimension* pAligned = OdDbAlignedDimension::cast(pDim).get())
    points[0] = pAligned->xLine1Point(), points[1] = pAligned->xLine2Point(), linear = true;
  else if (OdDbRotatedDimension* pRotated = OdDbRotatedDimension::cast(pDim).get())
    points[0] = pRotated->xLine1Point(), points[1] = pRotated->xLine2Point(), linear = true;
  if (linear)
  {
    OdDbEntityPtr pSecond = second.isNull() ? pFirst : OdDbEntity::cast(second.openObject(OdDb::kForRead));
    tie(assoc.get(), 0, endRef(pFirst.get(), points[0]).get());
    if (!pSecond.isNull())
      tie(assoc.get(), 1, endRef(pSecond.get(), points[1]).get());
  }
  if (!pDim->hasPersistentReactor(assoc->objectId()))
    pDim->addPersistentReactor(assoc->objectId());
  return assoc->objectId();
}

OdDbObjectId OdDbDimAssoc::curveEndingAt(const OdDbObjectId& blockId, const OdGePoint3d& point)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead));
  if (block.isNull())
    return OdDbObjectId();
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject(OdDb::kForRead));
    if (!entity.isNull() && !OdDbDimension::cast(entity).get() && !endRef(entity.get(), point).isNull())
      return entity->objectId();
  }
  return OdDbObjectId();
}
