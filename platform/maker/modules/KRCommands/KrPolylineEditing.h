// The outline work of PEDIT: open paths joined end to end (fitting is the
// kit's, on 2-D polylines).
#pragma once

#include "KrShapeGeometry.h"

#include <kit/GePoint2d.h>

#include <vector>

// The path run backwards: the points in reverse order, each bulge negated
// and kept with its segment.
std::vector<CKrBulgeVertex> KrReversedPath(const std::vector<CKrBulgeVertex>& path);

// Joins the open path piece to an end of the open path chain when one of its
// ends lies within tolerance of one of the chain's ends (the chain's end
// first, then its start); the piece is reversed as needed. False, and the
// chain unchanged, when no ends meet.
bool KrJoinPath(std::vector<CKrBulgeVertex>& chain, const std::vector<CKrBulgeVertex>& piece, double tolerance);
