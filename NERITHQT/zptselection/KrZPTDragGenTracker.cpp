#include "zptselection/KrZPTDragGenTracker.h"

#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/GeExtents3d.h>

#include <QPainter>
#include <QPolygonF>

namespace
{
const int kCurveSamples = 64;

QPolygonF curveOutline(const OdDbCurve* curve, const OdGeMatrix3d& matrix, const CKrTrackerContext& context)
{
  QPolygonF outline;
  double start = 0.0, end = 0.0;
  if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk)
    return outline;
  for (int k = 0; k <= kCurveSamples; ++k)
  {
    OdGePoint3d p;
    if (curve->getPointAtParam(start + (end - start) * k / kCurveSamples, p) == eOk)
      outline << context.ToDevice(matrix * p);
  }
  return outline;
}

QPolygonF extentsOutline(const OdDbEntity* entity, const OdGeMatrix3d& matrix, const CKrTrackerContext& context)
{
  QPolygonF outline;
  OdGeExtents3d box;
  if (entity->getGeomExtents(box) != eOk)
    return outline;
  const OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  for (const OdGePoint3d& p : {lo, OdGePoint3d(hi.x, lo.y, lo.z), OdGePoint3d(hi.x, hi.y, lo.z),
                               OdGePoint3d(lo.x, hi.y, lo.z), lo})
    outline << context.ToDevice(matrix * p);
  return outline;
}
} // namespace

CKrZPTDragGenTracker::CKrZPTDragGenTracker(std::vector<OdDbObjectId> objects, ScanFunction scan,
                                           OdDbDatabase* database)
    : m_objects(std::move(objects)), m_scan(scan), m_pDatabase(database)
{
}

void CKrZPTDragGenTracker::Update(CKrTrackerContext*, CKrHitTestInfo* info)
{
  if (!info)
    return;
  if (m_cursorDisabled)
    info->DisableCursor();
  const OdGePoint3d cursor = info->GetCursorPoint();
  double point[3] = {cursor.x, cursor.y, cursor.z};
  double matrix[4][4];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      matrix[r][c] = r == c ? 1.0 : 0.0;
  if (!m_scan)
    return;
  // Changes the function makes to the point are not used.
  m_scanResult = m_scan(point, matrix);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m_matrix[r][c] = matrix[r][c];
}

void CKrZPTDragGenTracker::DrawTracker(CKrTrackerContext*, const CKrHitTestInfo*) const {}

void CKrZPTDragGenTracker::DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter)
    return;
  // The dragged objects show only in the automatic drag mode.
  OdDbHostAppServices* host = m_pDatabase ? m_pDatabase->appServices() : nullptr;
  if (host && host->getDRAGMODE() < 2)
    return;
  painter->save();
  QPen pen(QColor(255, 255, 255));
  pen.setCosmetic(true);
  painter->setPen(pen);
  for (const OdDbObjectId& id : m_objects)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (entity.isNull())
      continue;
    const OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
    const QPolygonF outline =
        curve ? curveOutline(curve, m_matrix, *context) : extentsOutline(entity.get(), m_matrix, *context);
    if (outline.size() > 1)
      painter->drawPolyline(outline);
  }
  painter->restore();
}
