/*
 * Update drives the first stage: it runs the wrapped tracker, then UpdateInternal, and places the
 * marker that DrawTracker paints. In the second stage Update leaves the state alone, so the owner
 * has to call UpdateInternal itself with the cursor point. Both stages share the first curve, so
 * SetSecondStage must not be called before a first-stage pass has filled it, or no intersection is
 * computed.
 */
#include "userinput/KrUserIOExtendedIntersectionTracker.h"

#include "userinput/KrUserIOImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrView.h>

#include <kit/GeCurve3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GeTol.h>

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <limits>

namespace
{
QString tr(const char* source) { return QCoreApplication::translate("CKrUserIOExtendedIntersectionTracker", source); }
} // namespace

// Neither pointer is deleted here, so both objects must outlive the tracker.
CKrUserIOExtendedIntersectionTracker::CKrUserIOExtendedIntersectionTracker(CKrUserIOImpl* userIO,
                                                                           CKrTracker* wrapped, int mode)
  : m_pUserIO(userIO), m_pWrapped(wrapped), m_mode(mode)
{
}

bool CKrUserIOExtendedIntersectionTracker::served() const
{
  return m_mode == CKrOsnapPoint::kOsModeIntersec || m_mode == CKrOsnapPoint::kOsModeApint;
}

void CKrUserIOExtendedIntersectionTracker::UpdateInternal(const OdGePoint3d& cursor)
{
  if (!served() || !m_pUserIO)
    return;
  CKrDocument* document = m_pUserIO->GetKrDocumentImpl();
  CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  if (!database)
    return;
  if (!m_secondStage)
  {
    // Every first-stage call starts afresh, so a curve the cursor has left is not carried into the
    // second stage.
    m_first = CKrPickedCurve();
    m_found = false;
    CKrOsnapPoint snap;
    if (m_pUserIO->FindOsnap(cursor, m_mode, snap) && !snap.extended)
    {
      // m_first stays empty on this way out, which is why Update shows no marker when an ordinary
      // snap already gives the point.
      m_intersection = snap.point;
      m_found = true;
      return;
    }
  }
  CKrOsnapQuery query;
  query.cursor = cursor;
  query.aperture = m_pUserIO->PickAperture();
  query.space = database->getActiveLayoutBTRId();
  if (!m_secondStage)
  {
    KrCurveUnderCursor(database, query, m_first);
    m_firstPick = cursor;
    return;
  }
  // A repeated call at the same point keeps its result; a pick that found nothing is tried again.
  if (m_found && m_secondPick.isEqualTo(cursor))
    return;
  CKrPickedCurve second;
  KrCurveUnderCursor(database, query, second);
  m_secondPick = cursor;
  // With no curve under the cursor the last second curve and its intersection stay as they were.
  if (second.isNull() || m_first.isNull())
    return;
  m_second = second;

  // The apparent intersection looks along the view; a plain one meets in space.
  const CKrView* view = document->GetActiveKrView();
  OdGeVector3d direction = OdGeVector3d::kZAxis;
  if (view)
    direction = view->position() - view->target();
  // A view whose position equals its target gives no direction, so the Z axis stands in, as it
  // does without a view.
  if (direction.isZeroLength())
    direction = OdGeVector3d::kZAxis;
  std::vector<OdGePoint3d> points;
  KrExtendedIntersections(*m_first.piece, *m_second.piece, m_mode == CKrOsnapPoint::kOsModeApint ? &direction : nullptr,
                          points);
  if (points.empty())
  {
    m_found = false;
    return;
  }
  // The point nearest the cursor on the screen, the first of equals.
  OdGeMatrix3d toScreen;
  // In these coordinates x and y lie across the line of sight, so leaving z out of the comparison
  // ignores depth.
  toScreen.setToWorldToPlane(direction);
  const OdGePoint3d seen = OdGePoint3d(cursor).transformBy(toScreen);
  double best = std::numeric_limits<double>::max();
  for (const OdGePoint3d& p : points)
  {
    const OdGePoint3d q = OdGePoint3d(p).transformBy(toScreen);
    // The two offsets are added, not squared: a point 3 across and 4 up counts 7 and loses to one
    // 6 straight up.
    const double distance = std::fabs(q.x - seen.x) + std::fabs(q.y - seen.y);
    if (distance < best)
    {
      best = distance;
      m_intersection = p;
    }
  }
  m_found = true;
}

void CKrUserIOExtendedIntersectionTracker::Update(CKrTrackerContext* context, CKrHitTestInfo* info)
{
  if (m_pWrapped)
    m_pWrapped->Update(context, info);
  if (!info || !served())
    return;
  if (m_secondStage)
    return;
  UpdateInternal(info->GetCursorPoint());
  m_hasMarker = !m_first.isNull();
  // The marker sits on the curve, at its point closest to the cursor.
  if (m_hasMarker)
    m_marker = m_first.piece->closestPointTo(info->GetCursorPoint());
}

void CKrUserIOExtendedIntersectionTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const
{
  if (m_pWrapped)
    m_pWrapped->DrawTracker(context, info);
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter || m_secondStage || !m_hasMarker)
    return;
  // The intersection cross with the dots of an extension, and its name.
  const QPointF c = context->ToDevice(m_marker);
  // Half the cross in device units: the arms span 12, and the dots follow 9, 12 and 15 to the
  // right of its centre.
  const double h = 6.0;
  painter->save();
  QPen pen(QColor(255, 200, 0));
  pen.setWidthF(2.0);
  // A cosmetic pen keeps its width of 2 whatever scale the painter has.
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->drawLine(QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() + h));
  painter->drawLine(QPointF(c.x() + h, c.y() - h), QPointF(c.x() - h, c.y() + h));
  for (int dot = 1; dot <= 3; ++dot)
    painter->drawPoint(QPointF(c.x() + h + 3.0 * dot, c.y() + h));
  const QString name = m_mode == CKrOsnapPoint::kOsModeApint ? tr("Extended Apparent Intersection")
                                                             : tr("Extended Intersection");
  painter->drawText(QPointF(c.x() + 2 * h, c.y() + 3 * h), name);
  painter->restore();
}

void CKrUserIOExtendedIntersectionTracker::DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const
{
  if (m_pWrapped)
    m_pWrapped->DrawDDTracker(context, info);
}
