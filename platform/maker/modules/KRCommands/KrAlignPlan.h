// The transformation that aligns objects by pairs of source and destination points.
#pragma once

#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>

#include <vector>

// The transformation for one to three pairs of points: one pair moves; two
// pairs move the first source point to the first destination and turn (in
// the plan) the line to the second pair, scaling by the ratio of the lines'
// lengths when scale is set; three pairs move and turn in space so that the
// sources' plane lies on the destinations'. False for a pair count outside
// 1 to 3, coincident source points or points on one line (three pairs).
bool KrAlignTransform(const std::vector<OdGePoint3d>& sources, const std::vector<OdGePoint3d>& destinations,
                      bool scale, OdGeMatrix3d& result);
