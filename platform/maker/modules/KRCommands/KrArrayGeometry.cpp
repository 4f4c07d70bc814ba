/*
 * Computes the transforms of array items without touching a drawing. Unusable counts or fills give
 * an empty list, which the caller takes as nothing to place. Polar placements get their step from
 * KrPolarArrayStep first, and its 0 means refusal.
 */
#include "KrArrayGeometry.h"

#include <cmath>

namespace
{
const double kTwoPi = 6.28318530717958647692;
}

std::vector<OdGeMatrix3d> KrRectangularArrayPlacements(int rows, int columns, double rowSpacing, double columnSpacing,
                                                       double angle, int maxItems)
{
  std::vector<OdGeMatrix3d> placements;
  // Multiplied as double, because 100000 * 100000 does not fit a 32-bit int.
  if (rows < 1 || columns < 1 || double(rows) * double(columns) > double(maxItems))
    return placements;
  const OdGeVector3d along(std::cos(angle), std::sin(angle), 0.0);
  const OdGeVector3d across(-along.y, along.x, 0.0);
  placements.reserve(size_t(rows) * size_t(columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      placements.push_back(OdGeMatrix3d::translation(along * (c * columnSpacing) + across * (r * rowSpacing)));
  return placements;
}

double KrPolarArrayStep(int count, double fillAngle)
{
  if (count < 2 || fillAngle == 0.0 || !std::isfinite(fillAngle))
    return 0.0;
  // On a full turn the last item must not land on the first: 4 items over 2 pi step by pi / 2, but
  // over pi / 2 they step by pi / 6. Larger fills are cut to one turn.
  const bool fullTurn = std::fabs(std::fabs(fillAngle) - kTwoPi) < 1e-9 || std::fabs(fillAngle) > kTwoPi;
  if (fullTurn)
    return (fillAngle > 0.0 ? kTwoPi : -kTwoPi) / count;
  return fillAngle / (count - 1);
}

std::vector<OdGeMatrix3d> KrPolarArrayPlacements(const OdGePoint3d& center, int count, double fillAngle,
                                                 bool rotateItems, const OdGePoint3d& reference, int maxItems)
{
  std::vector<OdGeMatrix3d> placements;
  const double step = KrPolarArrayStep(count, fillAngle);
  if (step == 0.0 || count > maxItems)
    return placements;
  placements.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
  {
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(step * i, OdGeVector3d::kZAxis, center);
    if (rotateItems)
      placements.push_back(turn);
    else
    {
      // Only the shift of the reference point is used, so the item keeps its own direction.
      const OdGePoint3d moved = OdGePoint3d(reference).transformBy(turn);
      placements.push_back(OdGeMatrix3d::translation(moved - reference));
    }
  }
  return placements;
}
