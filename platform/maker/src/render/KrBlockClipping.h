// Block references clipped by the boundary their spatial filter keeps: the
// boundary where a reference's block is placed, and the parts made of the
// block cut to it.
#pragma once

#include "KrDisplayList.h"

#include <QPolygonF>

#include <vector>

class OdDbBlockReference;
class OdGeMatrix3d;
class OdGePoint3d;

namespace KrDisplay
{
// What the reference's clip keeps, in the block's coordinates; empty when it
// is not clipped.
std::vector<OdGePoint3d> clipBoundaryOf(const OdDbBlockReference* reference);
// The boundary (x and y) through blockToWorld (the block's coordinates to
// the world, or to the device); empty for an empty boundary.
QPolygonF placedBoundary(const std::vector<OdGePoint3d>& boundary, const OdGeMatrix3d& blockToWorld);

// The parts from from on cut to the boundary (even-odd inside): lines and
// segments to their pieces inside, outlines and areas to what they fill
// inside; texts and pictures stay when the middle of their box lies inside.
void clipParts(std::vector<Item>& parts, size_t from, const QPolygonF& boundary);
} // namespace KrDisplay
