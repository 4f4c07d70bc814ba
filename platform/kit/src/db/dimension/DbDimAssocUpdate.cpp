// Associative dimensions follow their geometry: the association object, a
// persistent reactor of each referenced entity, moves the dimension's
// definition points when an entity changes and drops references to an
// erased one.
#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbCurve.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/GeCircArc3d.h>

#include <cmath>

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

// The points of the references to the entity, in the given slots (null slots are skipped).
void snapReferenced(const OdDbDimAssoc& assoc, const OdDbEntity* pEntity, OdGePoint3d* points[OdDbDimAssoc::kMaxPointRefs])
{
  for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i)
    if (points[i] && refersTo(assoc.pointRef(i), pEntity->objectId()))
      OdDbDimAssoc::snapPoint(pEntity, *assoc.pointRef(i), *points[i]);
}

double turnBetween(const OdGeVector3d& from, const OdGeVector3d& to)
{
  double turn = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
  while (turn > M_PI)
    turn -= 2 * M_PI;
  while (turn <= -M_PI)
    turn += 2 * M_PI;
  return turn;
}

// Where two lines meet in the XY plane of their points; false when parallel.
bool meetOf(const OdGePoint3d& s1, const OdGePoint3d& e1, const OdGePoint3d& s2, const OdGePoint3d& e2, OdGePoint3d& at)
{
  const OdGeVector3d d1 = e1 - s1, d2 = e2 - s2;
  const double den = d1.x * d2.y - d1.y * d2.x;
  if (std::fabs(den) <= 1e-12 * (d1.length() * d2.length() + 1e-300))
    return false;
  const OdGeVector3d w = s2 - s1;
  at = s1 + d1 * ((w.x * d2.y - w.y * d2.x) / den);
  return true;
}

// The ends of both lines on their references; the arc point keeps its
// distance from where the lines meet and turns by the mean turn of the
// lines, so it stays in the sector it marked.
void followLines(OdDb2LineAngularDimension* pDim, const OdDbDimAssoc& assoc, const OdDbEntity* pEntity)
{
  const OdGePoint3d before[4] = {pDim->xLine1Start(), pDim->xLine1End(), pDim->xLine2Start(), pDim->xLine2End()};
  OdGePoint3d after[4] = {before[0], before[1], before[2], before[3]};
  OdGePoint3d* slots[4] = {&after[0], &after[1], &after[2], &after[3]};
  snapReferenced(assoc, pEntity, slots);
  OdGePoint3d oldMeet, newMeet;
  if (meetOf(before[0], before[1], before[2], before[3], oldMeet) && meetOf(after[0], after[1], after[2], after[3], newMeet))
  {
    const double turn = 0.5 * (turnBetween(before[1] - before[0], after[1] - after[0]) +
                               turnBetween(before[3] - before[2], after[3] - after[2]));
    const OdGeMatrix3d move = OdGeMatrix3d::translation(newMeet - oldMeet) *
                              OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis, oldMeet);
    pDim->setArcPoint(move * pDim->arcPoint());
    if (!pDim->isUsingDefaultTextPosition())
      pDim->setTextPosition(move * pDim->textPosition());
  }
  pDim->setXLine1Start(after[0]), pDim->setXLine1End(after[1]);
  pDim->setXLine2Start(after[2]), pDim->setXLine2End(after[3]);
}

// The arc's ends and centre on their references (a partial arc length keeps
// its points' directions from the centre, on the arc's new radius); the arc
// point, leader points and a placed text move with the centre.
template <class Round>
bool followArc(Round* pDim, const OdDbDimAssoc& assoc, const OdDbEntity* pEntity)
{
  OdGePoint3d c;
  double r = 0.0;
  if (!pDim || !circleOf(pEntity, c, r))
    return false;
  const OdGePoint3d oldCenter = pDim->centerPoint();
  OdGePoint3d points[3] = {pDim->xLine1Point(), pDim->xLine2Point(), oldCenter};
  OdGePoint3d* slots[4] = {&points[0], &points[1], &points[2], nullptr};
  OdDbArcDimension* pLength = OdDbArcDimension::cast(pDim).get();
  if (pLength && pLength->isPartial())
  {
    for (int i = 0; i < 2; ++i)
      if (refersTo(assoc.pointRef(i), pEntity->objectId()))
        points[i] = onCircle(c, r, points[i], oldCenter), slots[i] = nullptr;
  }
  snapReferenced(assoc, pEntity, slots);
  const OdGeVector3d moved = points[2] - oldCenter;
  pDim->setXLine1Point(points[0]), pDim->setXLine2Point(points[1]), pDim->setCenterPoint(points[2]);
  pDim->setArcPoint(pDim->arcPoint() + moved);
  if (pLength && pLength->hasLeader())
    pLength->setLeader1Point(pLength->leader1Point() + moved), pLength->setLeader2Point(pLength->leader2Point() + moved);
  if (!pDim->isUsingDefaultTextPosition())
    pDim->setTextPosition(pDim->textPosition() + moved);
  return true;
}
} // namespace

namespace
{
// A segment end of a light-weight polyline: its segment by number (the edge
// index, from 1) and which end; false for another reference or entity.
bool segmentEnd(const OdDbEntity* pEntity, const OdDbOsnapPointRef& ref, OdGePoint3d& point)
{
  const OdDbPolyline* pLine = OdDbPolyline::cast(pEntity).get();
  const OdDbSubentId& part = ref.mainEntity().subentId();
  if (!pLine || part.type() != OdDb::kEdgeSubentType || part.index() < 1 || pLine->numVerts() == 0 ||
      (ref.osnapType() != OdDb::kOsModeStart && ref.osnapType() != OdDb::kOsModeEnd))
    return false;
  const unsigned int count = pLine->numVerts();
  const unsigned int segment = unsigned(part.index() - 1);
  const unsigned int vertex = ref.osnapType() == OdDb::kOsModeStart ? segment : segment + 1;
  if (segment >= count || (vertex >= count && !pLine->isClosed()))
    return false;
  pLine->getPointAt(vertex % count, point);
  return true;
}
} // namespace

bool OdDbDimAssoc::snapPoint(const OdDbEntity* pEntity, const OdDbOsnapPointRef& ref, OdGePoint3d& point)
{
  if (segmentEnd(pEntity, ref, point))
    return true;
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
  if (OdDb2LineAngularDimension* pLines = OdDb2LineAngularDimension::cast(pDim).get())
    followLines(pLines, *this, pEntity);
  else if (!followLine(OdDbAlignedDimension::cast(pDim).get(), *this, pEntity) &&
           !followLine(OdDbRotatedDimension::cast(pDim).get(), *this, pEntity) &&
           !followArc(OdDb3PointAngularDimension::cast(pDim).get(), *this, pEntity) &&
           !followArc(OdDbArcDimension::cast(pDim).get(), *this, pEntity))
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
    // every earlier reference goes, and its entity stops reporting to the association
    for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i)
    {
      const OdDbOsnapPointRef* pRef = assoc->pointRef(i);
      if (pRef && !pRef->mainEntity().objectIds().isEmpty())
      {
        OdDbObjectPtr entity = pRef->mainEntity().objectIds().last().openObject(OdDb::kForWrite);
        if (!entity.isNull() && entity->objectId() != pDim->objectId())
          entity->removePersistentReactor(assoc->objectId());
      }
      assoc->setPointRef(i, nullptr);
    }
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

// The reference of a vertex of a light-weight polyline: the first vertex as
// the start of the first segment, any later vertex k as the end of segment
// k - 1 (the reference's edge, numbered from 1). The near-point parameter is
// 0.0 at a start and 1.0 at an end; on an arc segment, the arc's end angle at
// a start and its start angle at an end.
OdDbOsnapPointRefPtr vertexRef(const OdDbPolyline* pLine, const OdGePoint3d& point)
{
  const unsigned int count = pLine->numVerts();
  for (unsigned int i = 0; i < count; ++i)
  {
    OdGePoint3d vertex;
    pLine->getPointAt(i, vertex);
    if (!vertex.isEqualTo(point))
      continue;
    const bool start = i == 0;
    const unsigned int segment = start ? 0 : i - 1;
    OdDbOsnapPointRefPtr ref = newRef(start ? OdDb::kOsModeStart : OdDb::kOsModeEnd, pLine->objectId(), vertex);
    ref->mainEntity().subentId().setType(OdDb::kEdgeSubentType);
    ref->mainEntity().subentId().setIndex(segment + 1);
    OdGeCircArc3d arc;
    if (pLine->segType(segment) == OdDbPolyline::kArc && pLine->getArcSegAt(segment, arc) == eOk)
      ref->setNearPointParam(start ? arc.endAng() : arc.startAng());
    return ref;
  }
  return OdDbOsnapPointRefPtr();
}

// The reference of a point at one end of a curve (or at a vertex of a
// light-weight polyline); null when it lies on none.
OdDbOsnapPointRefPtr endRef(const OdDbEntity* pEntity, const OdGePoint3d& point)
{
  if (const OdDbPolyline* pLine = OdDbPolyline::cast(pEntity).get())
    return vertexRef(pLine, point);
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

// A reference of the kinds' table: an end point is an edge's, a start
// point or a centre a vertex's.
OdDbOsnapPointRefPtr tableRef(OdDb::OsnapMode mode, const OdDbObjectId& entity, const OdGePoint3d& point)
{
  OdDbOsnapPointRefPtr ref = newRef(mode, entity, point);
  ref->mainEntity().subentId().setType(mode == OdDb::kOsModeEnd ? OdDb::kEdgeSubentType : OdDb::kVertexSubentType);
  return ref;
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

namespace
{
// Both ends of two lines, start then end: references 0 to 3.
void tieLines(OdDbDimAssoc* pAssoc, const OdDbEntity* pFirst, const OdDbObjectId& second)
{
  OdDbLinePtr lines[2] = {OdDbLine::cast(pFirst), OdDbLine::cast(second.openObject(OdDb::kForRead))};
  if (lines[0].isNull() || lines[1].isNull())
    return;
  for (int i = 0; i < 2; ++i)
  {
    tie(pAssoc, 2 * i, tableRef(OdDb::kOsModeStart, lines[i]->objectId(), lines[i]->startPoint()).get());
    tie(pAssoc, 2 * i + 1, tableRef(OdDb::kOsModeEnd, lines[i]->objectId(), lines[i]->endPoint()).get());
  }
}

// The dimension's two points as the arc's start and end, and its centre: references 0 to 2.
void tieArc(OdDbDimAssoc* pAssoc, const OdDbEntity* pFirst, const OdGePoint3d& a, const OdGePoint3d& b)
{
  const OdDbArc* pArc = OdDbArc::cast(pFirst).get();
  if (!pArc)
    return;
  tie(pAssoc, 0, tableRef(OdDb::kOsModeStart, pArc->objectId(), a).get());
  tie(pAssoc, 1, tableRef(OdDb::kOsModeEnd, pArc->objectId(), b).get());
  tie(pAssoc, 2, tableRef(OdDb::kOsModeCen, pArc->objectId(), pArc->center()).get());
}

// What the kinds' references came to: made (or none for the entities'
// kind), or stopped for a missing entity, when the dimension is not told
// either.
enum class Tied
{
  kDone,
  kStopped
};

// Both ends of two lines, or nothing without a second line that opens.
Tied tieLineAngle(OdDbDimAssoc* pAssoc, const OdDbEntity* pFirst, const OdDbObjectId& second)
{
  if (second.isNull() || second.openObject(OdDb::kForRead).isNull())
    return Tied::kStopped;
  tieLines(pAssoc, pFirst, second);
  return Tied::kDone;
}

// The centre of a circle or an arc, reference 1; nothing for another entity.
Tied tieCentre(OdDbDimAssoc* pAssoc, const OdDbEntity* pFirst)
{
  OdGePoint3d center;
  double radius = 0.0;
  if (!circleOf(pFirst, center, radius))
    return Tied::kStopped;
  tie(pAssoc, 1, tableRef(OdDb::kOsModeCen, pFirst->objectId(), center).get());
  return Tied::kDone;
}

// An extension line point on an entity: the end of a curve or a polyline's
// vertex, or, on a block reference, its end snap (near-point parameter 0.0).
OdDbOsnapPointRefPtr linearRef(const OdDbEntity* pEntity, const OdGePoint3d& point)
{
  if (!OdDbBlockReference::cast(pEntity).get())
    return endRef(pEntity, point);
  OdDbOsnapPointRefPtr ref = newRef(OdDb::kOsModeEnd, pEntity->objectId(), point);
  ref->setNearPointParam(0.0);
  return ref;
}

// The extension line points of an aligned or rotated dimension: the first on
// the first entity, the second on the second (the first when null).
Tied tieLinear(OdDbDimAssoc* pAssoc, const OdGePoint3d points[2], const OdDbEntityPtr& pFirst, const OdDbObjectId& second)
{
  OdDbEntityPtr pSecond = second.isNull() ? pFirst : OdDbEntity::cast(second.openObject(OdDb::kForRead));
  tie(pAssoc, 0, linearRef(pFirst.get(), points[0]).get());
  if (!pSecond.isNull())
    tie(pAssoc, 1, linearRef(pSecond.get(), points[1]).get());
  return Tied::kDone;
}

// The references of the dimension's kind.
Tied tieByKind(OdDbDimAssoc* pAssoc, OdDbDimension* pDim, const OdDbEntityPtr& pFirst, const OdDbObjectId& second)
{
  if (OdDb2LineAngularDimension::cast(pDim).get())
    return tieLineAngle(pAssoc, pFirst.get(), second);
  if (OdDb3PointAngularDimension::cast(pDim).get())
  {
    OdGePoint3d s, e;
    const OdDbArc* pArc = OdDbArc::cast(pFirst).get();
    if (pArc && pArc->getStartPoint(s) == eOk && pArc->getEndPoint(e) == eOk)
      tieArc(pAssoc, pFirst.get(), s, e);
    return Tied::kDone;
  }
  if (OdDbArcDimension* pLength = OdDbArcDimension::cast(pDim).get())
  {
    tieArc(pAssoc, pFirst.get(), pLength->xLine1Point(), pLength->xLine2Point());
    return Tied::kDone;
  }
  if (OdDbRadialDimension::cast(pDim).get() || OdDbDiametricDimension::cast(pDim).get() ||
      OdDbRadialDimensionLarge::cast(pDim).get())
    return tieCentre(pAssoc, pFirst.get());
  OdGePoint3d points[2];
  if (OdDbAlignedDimension* pAligned = OdDbAlignedDimension::cast(pDim).get())
    points[0] = pAligned->xLine1Point(), points[1] = pAligned->xLine2Point();
  else if (OdDbRotatedDimension* pRotated = OdDbRotatedDimension::cast(pDim).get())
    points[0] = pRotated->xLine1Point(), points[1] = pRotated->xLine2Point();
  else
    return Tied::kDone;
  return tieLinear(pAssoc, points, pFirst, second);
}
} // namespace

OdDbObjectId OdDbDimAssoc::associate(const OdDbObjectId& dimensionId, const OdDbObjectId& first,
                                     const OdDbObjectId& second)
{
  if (first.isNull())
    return OdDbObjectId();
  OdDbDimensionPtr pDim = OdDbDimension::cast(dimensionId.openObject(OdDb::kForWrite));
  if (pDim.isNull())
    return OdDbObjectId();
  OdDbDimAssocPtr assoc = freshAssociation(pDim.get());
  if (assoc.isNull())
    return OdDbObjectId();
  // an entity that does not open (an erased one) leaves the association empty and untold
  OdDbEntityPtr pFirst = OdDbEntity::cast(first.openObject(OdDb::kForRead));
  if (pFirst.isNull() || tieByKind(assoc.get(), pDim.get(), pFirst, second) == Tied::kStopped)
    return assoc->objectId();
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
