// A tracker context over a painter on an image, for tests that draw
// previews and trackers: one pixel per drawing unit, the y axis up, the
// origin at (20, 180).
#pragma once

#include <maker/KrDragPreview.h>

#include <QPainter>
#include <QPointF>

class TrackerImageContext : public CKrTrackerContext
{
public:
  explicit TrackerImageContext(QPainter& painter) : m_painter(painter) {}
  QPainter* Painter() override { return &m_painter; }
  QPointF ToDevice(const OdGePoint3d& p) const override { return QPointF(20 + p.x, 180 - p.y); }
  CKrInputPointManager* GetInputPointManager() override { return nullptr; }

private:
  QPainter& m_painter;
};
