// The grips of the main selection over the canvas: a square of GRIPSIZE
// pixels each side of every grip (KrGripPoints.h), filled with GRIPCOLOR,
// while GRIPS is not 0, for at most GRIPOBJLIMIT objects (0: no limit);
// the hot grip, the one a grip edit runs from, filled with GRIPHOT.
#pragma once

#include <maker/KrDrawingView.h>

#include <kit/GePoint3d.h>

#include <QPoint>
#include <QPointF>

#include <functional>

class CKrSelectionSetImpl;

class CKrGripOverlay : public CKrViewOverlay
{
public:
  // The set whose grips show; null or an empty one shows none.
  explicit CKrGripOverlay(std::function<CKrSelectionSetImpl*()> set) : m_set(std::move(set)) {}
  void DrawOverlay(QPainter& painter, const CKrDrawingView& view) override;

  // The hot grip of the running grip edit (null: none).
  static void SetHot(const OdGePoint3d* grip);
  static const OdGePoint3d* Hot();
  // The grip of the set's shown grips under the pixel (within GRIPSIZE
  // pixels of it); false when none is.
  static bool GripAt(CKrSelectionSetImpl* set, const CKrDrawingView& view, const QPointF& pixel, OdGePoint3d& grip);
  // A grip pressed with the left button held: the edit it starts takes the
  // release as its point when the pointer was dragged (by the screen
  // position of the press).
  static void ArmDrag(const QPoint& pressedAt);
  // Whether the left-button release at the screen position ends a drag of
  // the grip; the drag is over after any release.
  static bool TakeDragRelease(const QPoint& releasedAt);

private:
  std::function<CKrSelectionSetImpl*()> m_set;
};
