/*
 * Draws the moving feedback for point input. Update copies the cursor point out of mouse events,
 * and a later DrawTracker maps the stored points through the context's ToDevice and paints them
 * with QPainter. A line runs from a base point to the cursor, while a frame is a rectangle,
 * polygon or fence whose colour and dashes depend on IsCrossing.
 */
#include <maker/KrUserIOTracker.h>

#include <QPainter>
#include <QPolygonF>

void CKrUserIOTracker::Update(CKrTrackerContext*, CKrHitTestInfo* info)
{
  if (!info || !(info->IsMouseMove() || info->IsLeftButtonPress() || info->IsLeftButtonRelease()))
    return;
  m_lastPoint = info->GetCursorPoint();
  if (m_pUserTracker)
    m_pUserTracker->setValue(m_lastPoint);
}

void CKrUserIOTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  // The preview switch gates the drawing alone; Update hands the value to the user tracker even
  // while the preview is off.
  if (m_pUserTracker && m_pUserTracker->IsPreviewEnabled() && context)
    m_pUserTracker->Draw(context);
}

void CKrUserIOLineTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (painter)
  {
    QPen pen(Qt::white);
    pen.setWidth(1);
    // A cosmetic pen keeps its width in pixels whatever transform the painter carries.
    pen.setCosmetic(true);
    if (m_dashed)
      pen.setStyle(Qt::DashLine);
    painter->save();
    painter->setPen(pen);
    painter->drawLine(context->ToDevice(m_basePoint), context->ToDevice(m_lastPoint));
    painter->restore();
  }
  // Comes after restore, so the user tracker's preview does not inherit the line's pen.
  CKrUserIOTracker::DrawTracker(context, info);
}

void CKrFrameTracker::Update(CKrTrackerContext*, CKrHitTestInfo* info)
{
  if (info && (info->IsMouseMove() || info->IsLeftButtonPress() || info->IsLeftButtonRelease()))
    m_cursor = info->GetCursorPoint();
}

// Both points are in device pixels. In an implied frame the direction decides: from x 300 to x 120
// is crossing, while 300 to 450, or an equal x, is a window. Corner and fence frames reach the
// default, where the result just turns the white line dashed.
bool CKrFrameTracker::IsCrossing(const QPointF& first, const QPointF& cursor) const
{
  switch (m_frameMode)
  {
  case kCrossingFrame:
    return true;
  case kImpliedFrame:
    return cursor.x() < first.x();
  case kWindowFrame:
    return false;
  case kPolygonFrame:
    return m_colourMode == 2;
  default:
    return m_colourMode == -1;
  }
}

void CKrFrameTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter || m_points.empty())
    return;
  if (m_frameMode == kPolygonFrame || m_frameMode == kFenceFrame)
  {
    drawContour(*painter, *context);
    return;
  }
  const OdGePoint3d& corner = m_points.front();
  // The frame lies in the XY plane of the corners, drawn through the view's mapping.
  const QPointF a = context->ToDevice(corner);
  const QPointF b = context->ToDevice(OdGePoint3d(m_cursor.x, corner.y, corner.z));
  // b moves x, d moves y and c both, so a, b, c, d go round the rectangle in order and the outline
  // does not cross itself.
  const QPointF c = context->ToDevice(OdGePoint3d(m_cursor.x, m_cursor.y, corner.z));
  const QPointF d = context->ToDevice(OdGePoint3d(corner.x, m_cursor.y, corner.z));
  const bool crossing = IsCrossing(a, c);
  const bool selection = m_frameMode != kCornerFrame;
  QPen pen(!selection ? QColor(Qt::white) : crossing ? QColor(80, 220, 80) : QColor(90, 140, 255));
  pen.setCosmetic(true);
  if (crossing)
    pen.setStyle(Qt::DashLine);
  painter->save();
  painter->setPen(pen);
  if (selection)
    painter->setBrush(crossing ? QColor(80, 220, 80, 50) : QColor(90, 140, 255, 50));
  else
    painter->setBrush(Qt::NoBrush);
  const QPointF polygon[4] = {a, b, c, d};
  painter->drawPolygon(polygon, 4);
  painter->restore();
}

void CKrFrameTracker::drawContour(QPainter& painter, CKrTrackerContext& context) const
{
  QPolygonF contour;
  for (const OdGePoint3d& point : m_points)
    contour << context.ToDevice(point);
  // The cursor acts as the next vertex. drawPolygon then closes the outline back to the first
  // point, while drawPolyline leaves the fence open.
  contour << context.ToDevice(m_cursor);
  const bool fence = m_frameMode == kFenceFrame;
  const bool crossing = IsCrossing(contour.front(), contour.back());
  QPen pen(fence ? QColor(Qt::white) : crossing ? QColor(80, 220, 80) : QColor(90, 140, 255));
  pen.setCosmetic(true);
  if (crossing)
    pen.setStyle(Qt::DashLine);
  painter.save();
  painter.setPen(pen);
  if (fence)
    painter.drawPolyline(contour);
  else
  {
    painter.setBrush(crossing ? QColor(80, 220, 80, 50) : QColor(90, 140, 255, 50));
    painter.drawPolygon(contour);
  }
  painter.restore();
}
