// Selection through the viewports of a sheet: a point of the sheet inside a
// viewport picks the model's object under it there.
#include "KrOMAPIHelperImpl.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbViewport.h>
#include <kit/GeExtents3d.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// How far from an object a pick still takes it, as a part of the viewport's height.
const double kPickReach = 0.01;

bool holds(const OdDbViewport* viewport, const OdGePoint3d& point)
{
  const OdGePoint3d centre = viewport->centerPoint();
  return viewport->isOn() && std::fabs(point.x - centre.x) <= viewport->width() / 2.0 &&
         std::fabs(point.y - centre.y) <= viewport->height() / 2.0;
}

// The model point a sheet point of a viewport shows (a plan view, turned by its twist).
OdGePoint3d modelPoint(const OdDbViewport* viewport, const OdGePoint3d& point)
{
  const double scale = viewport->viewHeight() / viewport->height();
  const OdGeVector3d offset = (point - viewport->centerPoint()) * scale;
  const double twist = -viewport->twistAngle();
  const double x = offset.x * std::cos(twist) - offset.y * std::sin(twist);
  const double y = offset.x * std::sin(twist) + offset.y * std::cos(twist);
  const OdGePoint2d centre = viewport->viewCenter();
  const OdGePoint3d target = viewport->viewTarget();
  return OdGePoint3d(target.x + centre.x + x, target.y + centre.y + y, target.z);
}

// The distance of the point from the entity in the XY plane; a curve by its
// nearest point, anything else by its extents.
double distanceTo(const OdDbEntity* entity, const OdGePoint3d& point)
{
  OdGePoint3d nearest;
  if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
    if (curve->getClosestPointTo(point, nearest) == eOk)
      return std::hypot(nearest.x - point.x, nearest.y - point.y);
  OdGeExtents3d box;
  if (entity->getGeomExtents(box) != eOk)
    return std::numeric_limits<double>::max();
  const double dx = std::max({box.minPoint().x - point.x, 0.0, point.x - box.maxPoint().x});
  const double dy = std::max({box.minPoint().y - point.y, 0.0, point.y - box.maxPoint().y});
  return std::hypot(dx, dy);
}

OdDbObjectId nearestInModel(OdDbDatabase* database, const OdGePoint3d& point, double reach)
{
  OdDbObjectId best;
  double bestDistance = reach;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject());
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    const double distance = entity.isNull() ? reach : distanceTo(entity.get(), point);
    if (distance <= bestDistance)
    {
      bestDistance = distance;
      best = it->objectId();
    }
  }
  return best;
}
} // namespace

bool CKrOMAPIHelperImpl::PickInViewports(OdDbDatabase* database, const OdGePoint3d& sheetPoint,
                                         OdDbObjectId& viewportId, OdDbObjectIdArray& picked)
{
  picked.clear();
  const OdDbObjectId sheet = database ? database->getActiveLayoutBTRId() : OdDbObjectId();
  if (sheet.isNull() || sheet == database->getModelSpaceId())
    return false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(sheet.openObject());
  std::vector<OdDbViewportPtr> viewports;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    if (OdDbViewportPtr viewport = OdDbViewport::cast(it->entity()))
      viewports.push_back(viewport);
  // Beside others, the first viewport of a sheet is the sheet's own.
  for (size_t i = viewports.size() > 1 ? 1 : 0; i < viewports.size(); ++i)
  {
    const OdDbViewport* viewport = viewports[i].get();
    if (!holds(viewport, sheetPoint) || !(viewport->height() > 0.0))
      continue;
    const OdDbObjectId hit =
        nearestInModel(database, modelPoint(viewport, sheetPoint), viewport->viewHeight() * kPickReach);
    if (hit.isNull())
      continue;
    viewportId = viewport->objectId();
    picked.push_back(hit);
    return true;
  }
  return false;
}

const OdDbObjectIdArray* CKrOMAPIHelperImpl::ViewportSelection(const OdDbObjectId& viewportId) const
{
  const auto found = m_viewportSelections.find(viewportId);
  return found == m_viewportSelections.end() ? nullptr : &found->second;
}
