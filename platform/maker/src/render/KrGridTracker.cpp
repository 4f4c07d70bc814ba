/*
 * Tells whether the grid would stand too close on the screen to be shown. The overload for a
 * document gathers the active view, the window's size and the spacing, and the other turns the
 * spacing into pixels. Where something needed is absent or empty, the answer is false, not too
 * dense.
 */
#include <maker/KrGridTracker.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrView.h>

#include <QWidget>

#include <algorithm>
#include <cmath>

bool CKrGridTracker::IsGridTooDense(const CKrView& view, const OdGePoint2d& spacing, const QSize& pixels)
{
  const double height = view.fieldHeight();
  const double width = view.fieldWidth();
  if (!(height > 0.0) || !(width > 0.0) || pixels.isEmpty())
    return false;
  const double perUnitX = pixels.width() / width;
  const double perUnitY = pixels.height() / height;
  const double x = std::fabs(spacing.x) * perUnitX;
  const double y = std::fabs(spacing.y) * perUnitY;
  // A spacing of 0 in one direction takes the other's.
  const double closest = x > 0.0 && y > 0.0 ? std::min(x, y) : std::max(x, y);
  // A spacing of 10 by 0 at half a pixel per unit gives 5 and 0, so 5 is compared. With both 0
  // there is no grid to judge.
  return closest > 0.0 && closest < kMinimumSpacing;
}

bool CKrGridTracker::IsGridTooDense(CKrDocument* document)
{
  const CKrView* view = document ? document->GetActiveKrView() : nullptr;
  QWidget* window = document ? document->GetOverallWindow() : nullptr;
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  if (!view || !window || database.isNull())
    return false;
  OdGePoint2d spacing = database->getGRIDUNIT();
  // Only a spacing of 0 in both directions is replaced here; a single 0 is left to the overload
  // above.
  if (spacing.x == 0.0 && spacing.y == 0.0)
    spacing = database->getSNAPUNIT();
  return IsGridTooDense(*view, spacing, window->size());
}
