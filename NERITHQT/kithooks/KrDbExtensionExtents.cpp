// The database hook's extents: the exact boxes of the common curves, the
// kernel's per-object cache, the display node's box and the measure of what
// an entity draws as the last resort.
#include "KrDDExtensionImpl.h"

#include <kernel/KrCurvesHelper.h>
#include <kernel/KrObjectManager.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeLinearEnt3d.h>

typedef TTypeDeclare<CKrObjectManager> KrCache;

namespace
{
const double kTinyRadius = 1e-10;

void addPoint(OdGeExtents3d& box, const OdGePoint3d& point)
{
  if (box.isValidExtents())
    box.addPoint(point);
  else
    box.set(point, point);
}

void unite(OdGeExtents3d& box, const OdGeExtents3d& other)
{
  if (!other.isValidExtents())
    return;
  if (box.isValidExtents())
    box.addExt(other);
  else
    box = other;
}

// Widens a valid box by its copy moved along the normal by the thickness,
// unless the thickness is within the box's tolerance.
void addThickness(OdGeExtents3d& box, double thickness, const OdGeVector3d& normal)
{
  if (thickness == 0.0)
    return;
  const double e = KrCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, box).equalPoint();
  if (thickness >= -e && thickness <= e)
    return;
  const OdGeVector3d v = normal * thickness;
  const OdGePoint3d low = box.minPoint();
  const OdGePoint3d high = box.maxPoint();
  addPoint(box, low + v);
  addPoint(box, high + v);
}

// The entity as the kit measures what it draws.
bool drawnExtents(const OdDbEntity* pEntity, OdGeExtents3d& box)
{
  pEntity->assertReadEnabled();
  box = OdGeExtents3d();
  OdGeExtents3d drawn;
  if (pEntity->getGeomExtents(drawn) != eOk)
    return false;
  box = drawn;
  return box.isValidExtents();
}

// Steps C2 and C3 of the cache: true when they answer, with the result.
template <class TCtx>
bool cachedExtents(CKrDbExtensionImpl& hook, const KrCache::TLocalTransactor<TCtx>& entry, const OdDbEntity* pEntity,
                   OdGeExtents3d& box, bool boxB, OdResult& result)
{
  if (const CKrObjectCtx* pCtx = entry.Ctx())
  {
    const OdUInt32 bit = boxB ? CKrObjectCtx::kBoxB : CKrObjectCtx::kBoxA;
    if ((pCtx->m_flags & CKrObjectCtx::kHasData) && (pCtx->m_valid & bit))
    {
      box = boxB ? pCtx->m_boxB : pCtx->m_boxA;
      if (box.isValidExtents())
      {
        result = eOk;
        return true;
      }
    }
  }
  const OdResult simplified = hook.GetSimplifiedExtents(pEntity, box);
  if (simplified == eOk || simplified == eNullExtents)
  {
    result = simplified;
    return true;
  }
  return false;
}

// Step C4: keeps a valid box in the record.
template <class TCtx>
void storeExtents(KrCache::TLocalTransactor<TCtx>& entry, const OdGeExtents3d& box, bool boxB)
{
  CKrObjectCtx* pCtx = entry.Ctx();
  if (!pCtx || !box.isValidExtents())
    return;
  (boxB ? pCtx->m_boxB : pCtx->m_boxA) = box;
  pCtx->m_valid |= boxB ? CKrObjectCtx::kBoxB : CKrObjectCtx::kBoxA;
  pCtx->m_flags |= CKrObjectCtx::kHasData;
  entry.Keep();
}

// An operation of the cached kinds: the cache around compute, which fills
// the box and returns its result.
template <class TCtx, class Compute>
OdResult withCache(CKrDbExtensionImpl& hook, const OdDbEntity* pEntity, OdGeExtents3d& box, bool useCache, bool boxB,
                   Compute compute)
{
  if (!useCache)
    return compute();
  KrCache::TLocalTransactor<TCtx> entry(pEntity);
  OdResult result = eOk;
  if (cachedExtents(hook, entry, pEntity, box, boxB, result))
    return result;
  result = compute();
  if (result == eOk)
    storeExtents(entry, box, boxB);
  return result;
}

template <class TPolyline>
OdResult polylineExtents(const TPolyline* pPolyline, OdGeExtents3d& box)
{
  KrCurvesHelper::GeCurveSegments segments;
  if (!KrCurvesHelper::ExplodePolylineToGeCurves(pPolyline, segments, OdGeTol(0.0, 0.0), nullptr, 55, nullptr,
                                                 nullptr))
    return eNotApplicable;
  for (const KrCurvesHelper::GeCurveSegment& segment : segments)
  {
    OdGeExtents3d part;
    bool measured = true;
    if (segment.m_kind == 0)
      measured = KrCurvesHelper::GetGeObjectExtents(static_cast<const OdGeCircArc3d&>(*segment.m_curve), part, false);
    else if (segment.m_kind == 1)
      measured =
        KrCurvesHelper::GetGeObjectExtents(static_cast<const OdGeLinearEnt3d&>(*segment.m_curve), part, false);
    else
      continue;
    if (!measured)
      return eNotApplicable;
    unite(box, part);
  }
  return box.isValidExtents() ? eOk : eInvalidExtents;
}

// Lightweight and 2-D polylines are thick in their normal's direction.
template <class TPolyline>
OdResult flatPolylineExtents(const TPolyline* pPolyline, OdGeExtents3d& box)
{
  const OdResult result = polylineExtents(pPolyline, box);
  if (result == eOk)
    addThickness(box, pPolyline->thickness(), pPolyline->normal());
  return result;
}

bool modified(const OdDbEntity* pEntity) { return pEntity->isModified(); }
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbLine* pLine, OdGeExtents3d& box)
{
  box = OdGeExtents3d();
  if (!pLine)
    return eNullEntityPointer;
  addPoint(box, pLine->startPoint());
  addPoint(box, pLine->endPoint());
  addThickness(box, pLine->thickness(), pLine->normal());
  return eOk;
}

namespace
{
template <class TUnbounded>
OdResult unboundedExtents(const TUnbounded* pEntity, OdGeExtents3d& box, bool first)
{
  box = OdGeExtents3d();
  if (!pEntity)
    return eNullEntityPointer;
  if (!first)
    return eInvalidExtents;
  addPoint(box, pEntity->basePoint());
  addPoint(box, pEntity->basePoint() + pEntity->unitDir());
  return eOk;
}
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbXline* pXline, OdGeExtents3d& box, bool first)
{
  return unboundedExtents(pXline, box, first);
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbRay* pRay, OdGeExtents3d& box, bool first)
{
  return unboundedExtents(pRay, box, first);
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbArc* pArc, OdGeExtents3d& box, bool first, bool useCache)
{
  box = OdGeExtents3d();
  if (!pArc)
    return eNullEntityPointer;
  if (pArc->radius() >= -kTinyRadius && pArc->radius() <= kTinyRadius)
  {
    addPoint(box, pArc->center());
    return eOk;
  }
  return withCache<CKrArcCtx>(*this, pArc, box, useCache, first, [&]() -> OdResult {
    OdGeCircArc3d arc;
    if (geConvertToGeObject(pArc, arc, false) != eOk || !KrCurvesHelper::GetGeObjectExtents(arc, box, first))
      return eNotApplicable;
    if (!box.isValidExtents())
      return eInvalidExtents;
    addThickness(box, pArc->thickness(), pArc->normal());
    return eOk;
  });
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbCircle* pCircle, OdGeExtents3d& box, bool useCache)
{
  box = OdGeExtents3d();
  if (!pCircle)
    return eNullEntityPointer;
  if (pCircle->radius() >= -kTinyRadius && pCircle->radius() <= kTinyRadius)
  {
    addPoint(box, pCircle->center());
    return eOk;
  }
  return withCache<CKrCircleCtx>(*this, pCircle, box, useCache, false, [&]() -> OdResult {
    OdGeCircArc3d circle;
    if (geConvertToGeObject(pCircle, circle) != eOk || !KrCurvesHelper::GetGeObjectExtents(circle, box, false))
      return eNotApplicable;
    if (!box.isValidExtents())
      return eInvalidExtents;
    addThickness(box, pCircle->thickness(), pCircle->normal());
    return eOk;
  });
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbEllipse* pEllipse, OdGeExtents3d& box, bool first,
                                            bool useCache)
{
  box = OdGeExtents3d();
  if (!pEllipse)
    return eNullEntityPointer;
  if (useCache && modified(pEllipse))
    useCache = false;
  return withCache<CKrEllipseCtx>(*this, pEllipse, box, useCache, first, [&]() -> OdResult {
    OdGeEllipArc3d ellipse;
    if (geConvertToGeObject(pEllipse, ellipse, false) != eOk ||
        !KrCurvesHelper::GetGeObjectExtents(ellipse, box, first))
      return eNotApplicable;
    return box.isValidExtents() ? eOk : eInvalidExtents;
  });
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbPolyline* pPolyline, OdGeExtents3d& box, bool useCache)
{
  box = OdGeExtents3d();
  if (!pPolyline)
    return eNullEntityPointer;
  if (useCache && modified(pPolyline))
    useCache = false;
  return withCache<CKrPolylineCtx>(*this, pPolyline, box, useCache, false,
                                   [&]() { return flatPolylineExtents(pPolyline, box); });
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDb2dPolyline* pPolyline, OdGeExtents3d& box, bool useCache)
{
  box = OdGeExtents3d();
  if (!pPolyline)
    return eNullEntityPointer;
  if (useCache && modified(pPolyline))
    useCache = false;
  return withCache<CKrPolylineCtx>(*this, pPolyline, box, useCache, false,
                                   [&]() { return flatPolylineExtents(pPolyline, box); });
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDb3dPolyline* pPolyline, OdGeExtents3d& box, bool useCache)
{
  box = OdGeExtents3d();
  if (!pPolyline)
    return eNullEntityPointer;
  if (useCache && modified(pPolyline))
    useCache = false;
  return withCache<CKrPolylineCtx>(*this, pPolyline, box, useCache, false,
                                   [&]() { return polylineExtents(pPolyline, box); });
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbSpline* pSpline, OdGeExtents3d& box, bool first, bool useCache)
{
  box = OdGeExtents3d();
  if (!pSpline)
    return eNullEntityPointer;
  if (useCache && modified(pSpline))
    useCache = false;
  return withCache<CKrSplineCtx>(*this, pSpline, box, useCache, first, [&]() -> OdResult {
    CKrSislCurveAutoPtr curve(KrCurvesHelper::CreateSislObjectFromDbObject(pSpline, false));
    if (!curve || !KrCurvesHelper::GetSislObjectExtents(curve.get(), box, first))
      return eNotApplicable;
    return box.isValidExtents() ? eOk : eInvalidExtents;
  });
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbBlockReference* pReference, OdGeExtents3d& box, bool first,
                                            bool useCache)
{
  box = OdGeExtents3d();
  if (!pReference)
    return eNullEntityPointer;
  auto ownExtents = [&]() {
    box = OdGeExtents3d();
    return pReference->getGeomExtents(box);
  };
  if (useCache && !modified(pReference))
  {
    const OdResult simplified = GetSimplifiedExtents(pReference, box);
    if (simplified != eNotApplicable && simplified != eInvalidExtents)
      return simplified;
    if (simplified == eInvalidExtents)
      return first ? ownExtents() : eInvalidExtents;
  }
  if (first)
    return ownExtents();
  return drawnExtents(pReference, box) ? eOk : eInvalidExtents;
}

OdResult CKrDbExtensionImpl::getGeomExtents(const OdDbEntity* pEntity, OdGeExtents3d& box, bool first, bool useCache)
{
  box = OdGeExtents3d();
  if (!pEntity)
    return eNullEntityPointer;
  if (useCache && modified(pEntity))
    useCache = false;
  using namespace KrCurvesHelper;
  switch (GetDbObjectType(pEntity, 2, nullptr, false))
  {
  case kLineObject: return getGeomExtents(static_cast<const OdDbLine*>(pEntity), box);
  case kXlineObject: return getGeomExtents(static_cast<const OdDbXline*>(pEntity), box, first);
  case kRayObject: return getGeomExtents(static_cast<const OdDbRay*>(pEntity), box, first);
  case kArcObject: return getGeomExtents(static_cast<const OdDbArc*>(pEntity), box, first, useCache);
  case kCircleObject: return getGeomExtents(static_cast<const OdDbCircle*>(pEntity), box, useCache);
  case kEllipseObject: return getGeomExtents(static_cast<const OdDbEllipse*>(pEntity), box, first, useCache);
  case kLwPolylineObject: return getGeomExtents(static_cast<const OdDbPolyline*>(pEntity), box, useCache);
  case k2dPolylineObject: return getGeomExtents(static_cast<const OdDb2dPolyline*>(pEntity), box, useCache);
  case k3dPolylineObject: return getGeomExtents(static_cast<const OdDb3dPolyline*>(pEntity), box, useCache);
  case kSplineObject: return getGeomExtents(static_cast<const OdDbSpline*>(pEntity), box, first, useCache);
  case kBlockReferenceObject:
    return getGeomExtents(static_cast<const OdDbBlockReference*>(pEntity), box, first, useCache);
  default: break;
  }
  if (useCache)
  {
    const OdResult simplified = GetSimplifiedExtents(pEntity, box);
    if (simplified != eNotApplicable)
      return simplified;
  }
  return drawnExtents(pEntity, box) ? eOk : eInvalidExtents;
}

OdResult CKrDbExtensionImpl::GetSimplifiedExtents(const OdDbEntity* pEntity, OdGeExtents3d& box)
{
  box = OdGeExtents3d();
  const OdGsCache* pNode = pEntity ? pEntity->gsNode() : nullptr;
  if (!pNode || !pNode->extentsValid())
    return eNotApplicable;
  if (pNode->extentsEmpty())
    return eNullExtents;
  OdGeExtents3d nodeBox;
  if (pNode->extents(nodeBox, 0))
    box = nodeBox;
  return box.isValidExtents() ? eOk : eInvalidExtents;
}
