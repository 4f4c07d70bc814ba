// Infinite lines: through their base point both ways, clipped to the view.
#include "KrInfiniteLineKind.h"

#include <kit/DbXline.h>

namespace KrKinds
{
bool clipLine(const QPointF& p, const QPointF& d, double low, const QRectF& rect, QPointF& from, QPointF& to)
{
  const QRectF grown = rect.adjusted(-1.0, -1.0, 1.0, 1.0);
  double t0 = low, t1 = HUGE_VAL;
  // Each side of the rectangle bounds t by where the line crosses it.
  const double starts[2] = {p.x(), p.y()}, steps[2] = {d.x(), d.y()};
  const double lows[2] = {grown.left(), grown.top()}, highs[2] = {grown.right(), grown.bottom()};
  for (int axis = 0; axis < 2; ++axis)
  {
    if (steps[axis] == 0.0)
    {
      if (starts[axis] < lows[axis] || starts[axis] > highs[axis])
        return false;
      continue;
    }
    double a = (lows[axis] - starts[axis]) / steps[axis], b = (highs[axis] - starts[axis]) / steps[axis];
    if (a > b)
      std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (!(t0 < t1) || !std::isfinite(t0) || !std::isfinite(t1))
    return false;
  from = p + d * t0;
  to = p + d * t1;
  return true;
}
} // namespace KrKinds

namespace
{
OdStaticRxObject<KrKinds::InfiniteLineKind<OdDbXline>> s_xlineKind(true);
const KrEntityKinds::Row s_xlineRow(&OdDbXline::desc, s_xlineKind);
} // namespace
