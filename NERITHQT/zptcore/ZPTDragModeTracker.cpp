#include "zptcore/ZPTDragModeTracker.h"

#include <kernel/KrInputPointManager.h>

#include <QPainter>

CZPTDragModeTracker::~CZPTDragModeTracker() { End(); }

void CZPTDragModeTracker::Start(Mode mode, const OdGePoint3d& base, CKrInputPointManager* manager)
{
  End();
  m_mode = mode;
  m_base = base;
  m_pManager = manager;
  if (m_pManager)
    m_pManager->AddTracker(this, false);
}

void CZPTDragModeTracker::End()
{
  m_mode = kNone;
  if (m_pManager)
    m_pManager->RemoveTracker(this);
  m_pManager = nullptr;
}

void CZPTDragModeTracker::DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const
{
  QPainter* painter = context ? context->Painter() : nullptr;
  if (!painter || !info || m_mode == kNone)
    return;
  const QPointF base = context->ToDevice(m_base);
  const QPointF cursor = context->ToDevice(info->GetCursorPoint());
  painter->save();
  painter->setPen(QPen(Qt::white, 1, Qt::DashLine));
  if (m_mode == kLine)
    painter->drawLine(base, cursor);
  else
    painter->drawRect(QRectF(base, cursor).normalized());
  painter->restore();
}
