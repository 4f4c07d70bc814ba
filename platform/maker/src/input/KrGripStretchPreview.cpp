/*
 * Shows, as dashed outlines, how entities would look with a shared grip moved to the current
 * point. The constructor keeps the ids of entities that have a grip at the given place; Draw then
 * clones each one, stretches the clone and outlines it, so the entities in the database are not
 * altered by the preview.
 */
#include <maker/KrGripStretchPreview.h>

#include <maker/KrEntityOutline.h>
#include <maker/KrGripEdit.h>

#include <kit/DbEntity.h>
#include <kit/GeExtents3d.h>
#include <kit/OdError.h>

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace
{
// Grows with the distance from the origin, where doubles get coarser: 1e-9 up to a distance of 1,
// 1e-3 at a million.
double gripTolerance(const OdGePoint3d& grip) { return 1e-9 * std::max(1.0, grip.asVector().length()); }
} // namespace

CKrGripStretchPreview::CKrGripStretchPreview(const std::vector<OdDbObjectId>& ids, const OdGePoint3d& grip,
                                             const OdGePoint3d& base)
    : m_grip(grip), m_base(base), m_point(base)
{
  for (const OdDbObjectId& id : ids)
  {
    // The cap counts entities kept, not ids looked at, and so bounds the cloning done at each
    // draw.
    if (m_ids.size() >= kMaxShown)
      break;
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity.isNull() && KrHasGripAt(entity.get(), grip, gripTolerance(grip)))
      m_ids.push_back(id);
  }
  EnablePreview(true);
}

void CKrGripStretchPreview::Draw(CKrTrackerContext* context) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter)
    return;
  QPen pen(Qt::white);
  // Cosmetic, so that the painter's transform does not widen the line.
  pen.setCosmetic(true);
  pen.setStyle(Qt::DashLine);
  painter->save();
  painter->setPen(pen);
  for (const OdDbObjectId& id : m_ids)
  {
    try
    {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      OdDbEntityPtr copy = entity.isNull() ? OdDbEntityPtr() : OdDbEntity::cast(entity->clone().get());
      // The grip moves by the offset from base to current point, not onto the point: grip (10, 0),
      // base (0, 0) and point (3, 4) give (13, 4).
      OdGeExtents3d extents;
      if (copy.isNull() || !KrStretchGrip(copy.get(), m_grip, m_grip + (m_point - m_base), gripTolerance(m_grip)) ||
          copy->getGeomExtents(extents) != eOk)
        continue;
      CKrOutline outline;
      // A thousandth of the box diagonal, 0.2 for a box of 120 by 160; the small addend keeps the
      // value above zero for an entity without extent.
      KrEntityOutline(copy.get(), extents.maxPoint().distanceTo(extents.minPoint()) * 1e-3 + 1e-9, outline);
      for (const auto& path : outline.paths)
      {
        QPolygonF polygon;
        for (const OdGePoint2d& p : path)
          polygon << context->ToDevice(OdGePoint3d(p.x, p.y, 0.0));
        painter->drawPolyline(polygon);
      }
    }
    catch (const OdError&)
    {
      continue;
    }
  }
  painter->restore();
}
