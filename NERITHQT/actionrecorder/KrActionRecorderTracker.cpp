/*
 * Paints a filled red circle 12 units across, 8 units in from the painter's origin, and leaves the
 * painter's state unchanged.
 */
#include "actionrecorder/KrActionRecorderTracker.h"

#include <QPainter>

void CKrActionRecorderTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo*) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter)
    return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(220, 0, 0));
  painter->drawEllipse(QRectF(8, 8, 12, 12));
  painter->restore();
}
