/*
 * Shows dragged entities as dashed outlines that follow the cursor. The outlines are built once,
 * on the first draw or count, and each draw then only maps their points through the current
 * transform. The static factories supply that transform as a function of the cursor point and
 * capture their base by value, so it may outlive the caller's variables.
 */
#include <maker/KrDragPreview.h>

#include <kit/DbEntity.h>
#include <kit/GeExtents3d.h>

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

CKrDragPreview::CKrDragPreview(const std::vector<OdDbObjectId>& ids, Transform transform)
    : m_transform(std::move(transform)), m_ids(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), kMaxShown))
{
  EnablePreview(true);
}

void CKrDragPreview::makeOutlines() const
{
  if (m_made)
    return;
  // Set before the loop, so entities that fail to open or have no extents are not tried again on
  // every draw.
  m_made = true;
  for (const OdDbObjectId& id : m_ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d extents;
    if (entity.isNull() || entity->getGeomExtents(extents) != eOk)
      continue;
    CKrOutline outline;
    // The tolerance follows the entity's size: a diagonal of 200 gives 0.2. The added 1e-9 keeps
    // it above zero for an entity without extent.
    KrEntityOutline(entity.get(), extents.maxPoint().distanceTo(extents.minPoint()) * 1e-3 + 1e-9, outline);
    m_outlines.push_back(std::move(outline));
  }
}

size_t CKrDragPreview::ShownCount() const
{
  makeOutlines();
  return m_outlines.size();
}

void CKrDragPreview::Draw(CKrTrackerContext* context) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter)
    return;
  makeOutlines();
  const OdGeMatrix3d m = CurrentTransform();
  QPen pen(Qt::white);
  pen.setCosmetic(true);
  pen.setStyle(Qt::DashLine);
  painter->save();
  painter->setPen(pen);
  for (const CKrOutline& outline : m_outlines)
    for (const auto& path : outline.paths)
    {
      QPolygonF polygon;
      for (const OdGePoint2d& p : path)
        polygon << context->ToDevice(OdGePoint3d(p.x, p.y, 0.0).transformBy(m));
      painter->drawPolyline(polygon);
    }
  painter->restore();
}

CKrDragPreview::Transform CKrDragPreview::Translation(const OdGePoint3d& base)
{
  return [base](const OdGePoint3d& p) { return OdGeMatrix3d::translation(p - base); };
}

CKrDragPreview::Transform CKrDragPreview::Rotation(const OdGePoint3d& base, double angleBase, bool clockwise)
{
  return [base, angleBase, clockwise](const OdGePoint3d& p) {
    const OdGeVector3d d = p - base;
    if (d.x == 0.0 && d.y == 0.0)
      return OdGeMatrix3d();
    // The angle counts from angleBase: a cursor at 90 degrees with a base of 30 turns by 60, or by
    // -60 when clockwise.
    double angle = std::atan2(d.y, d.x) - angleBase;
    if (clockwise)
      angle = -angle;
    return OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis, base);
  };
}

CKrDragPreview::Transform CKrDragPreview::Scaling(const OdGePoint3d& base)
{
  return [base](const OdGePoint3d& p) {
    const double factor = base.distanceTo(p);
    // The negated comparison also catches NaN, which would pass a plain "factor <= 1e-12" test.
    if (!(factor > 1e-12) || !std::isfinite(factor))
      return OdGeMatrix3d();
    return OdGeMatrix3d::scaling(factor, base);
  };
}
