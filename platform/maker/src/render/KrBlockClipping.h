// Block references clipped by the boundary their spatial filter keeps: the
// boundary where a reference's block is placed, and the parts made of the
// block cut to it.
#pragma once

#include "KrDisplayList.h"

#include <QPolygonF>

#include <vector>

class OdDbBlockReference;
class OdGeMatrix3d;

namespace KrDisplay
{
// The reference's clip boundary (x and y) through blockToWorld (the block's
// coordinates to the world, or to the device); empty when it is not clipped.
QPolygonF clipBoundaryOf(const OdDbBlockReference* reference, const OdGeMatrix3d& blockToWorld);

// The parts from from on cut to the boundary (even-odd inside): lines and
// segments to their pieces inside, outlines and areas to what they fill
// inside; texts and pictures stay when the middle of their box lies inside.
void clipParts(std::vector<Item>& parts, size_t from, const QPolygonF& boundary);
} // namespace KrDisplay
