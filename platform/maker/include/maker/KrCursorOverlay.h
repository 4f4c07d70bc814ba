// The cursor over a drawing canvas: the crosshair (two lines through the
// cursor, CURSORSIZE percent of the canvas long) and the pick box (a square
// of the pick aperture) at its centre, drawn over the kept frame. The main
// tracker moves it with the mouse and says which parts show: the pick box
// while objects may be picked, the crosshair while a point may be picked.
#pragma once

#include <maker/KrDrawingView.h>

#include <QPointF>

class CKrCursorOverlay : public CKrViewOverlay
{
public:
  void DrawOverlay(QPainter& painter, const CKrDrawingView& view) override;

  // The cursor in device pixels; outside the canvas nothing is drawn.
  void MoveTo(const QPointF& pixel) { m_cursor = pixel; m_inside = true; }
  void Leave() { m_inside = false; }
  bool IsInside() const { return m_inside; }
  const QPointF& Cursor() const { return m_cursor; }

  // Half the pick box's side in pixels (0: no box); the crosshair's length
  // in percent of the canvas's larger side (0: no crosshair).
  void SetParts(double boxHalf, int crossPercent) { m_boxHalf = boxHalf; m_crossPercent = crossPercent; }

private:
  QPointF m_cursor;
  bool m_inside = false;
  double m_boxHalf = 0.0;
  int m_crossPercent = 0;
};
