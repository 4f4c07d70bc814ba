// The drawing aids' grid: whether its dots would stand too close on the
// screen to be told apart.
#pragma once

#include <kit/GePoint2d.h>

#include <QSize>

class CKrDocument;
class CKrView;

class CKrGridTracker
{
public:
  // The grid dots of a view of that many pixels come closer than this.
  static constexpr double kMinimumSpacing = 3.0;

  // For the document's active view, with its drawing's GRIDUNIT (SNAPUNIT
  // where GRIDUNIT is 0); false without a view, a window or a drawing.
  static bool IsGridTooDense(CKrDocument* document);
  // spacing holds the distances of the dots in X and Y, in drawing units.
  static bool IsGridTooDense(const CKrView& view, const OdGePoint2d& spacing, const QSize& pixels);
};
