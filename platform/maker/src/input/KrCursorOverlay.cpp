/*
 * Paints the crosshair and a square box around the cursor in device pixels, and leaves the
 * painter's state as it found it.
 */
#include <maker/KrCursorOverlay.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

void CKrCursorOverlay::DrawOverlay(QPainter& painter, const CKrDrawingView& view)
{
  if (!m_inside || (m_boxHalf <= 0.0 && m_crossPercent <= 0))
    return;
  // Light on a dark background, dark on a light one.
  const QColor background = view.Background();
  const QColor colour = background.lightness() < 128 ? QColor(230, 230, 230) : QColor(20, 20, 20);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(colour);
  pen.setCosmetic(true);
  pen.setWidth(1);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double x = std::floor(m_cursor.x()) + 0.5, y = std::floor(m_cursor.y()) + 0.5;
  if (m_crossPercent > 0)
  {
    const QSize size = view.Size();
    // The percentage is of the view's longer side and covers the whole line, hence the 200: 5
    // percent of 1000 pixels gives 25 pixels each way. Values above 100 count as 100.
    const double half = std::max(size.width(), size.height()) * std::min(m_crossPercent, 100) / 200.0;
    painter.drawLine(QPointF(x - half, y), QPointF(x + half, y));
    painter.drawLine(QPointF(x, y - half), QPointF(x, y + half));
  }
  if (m_boxHalf > 0.0)
    painter.drawRect(QRectF(x - m_boxHalf, y - m_boxHalf, 2 * m_boxHalf, 2 * m_boxHalf));
  painter.restore();
}
