// The outline work of PEDIT: arcs fitted through the vertices, a spline
// through the frame, and open paths joined end to end.
#pragma once

#include "KrShapeGeometry.h"

#include <kit/GePoint2d.h>

#include <vector>

// The bulge of each segment (one per vertex; an open path's last is 0) of
// arcs through the vertices that turn smoothly: each vertex's tangent is that
// of the circle through it and its neighbours (at an open end, through the
// end and the next two), and each segment's arc takes the mean of the turns
// its two tangents ask for. Vertices on one circle give that circle's arcs;
// fewer than three vertices give straight segments.
std::vector<double> KrFitBulges(const std::vector<OdGePoint2d>& points, bool closed);

// Points of the uniform cubic B-spline of the frame, segmentsPerSpan to each
// span. An open frame's curve runs from its first vertex to its last; a
// closed frame gives a closed curve (its first point not repeated at the
// end). A frame of fewer than three vertices is given back as it is.
std::vector<OdGePoint2d> KrSplineFitPoints(const std::vector<OdGePoint2d>& frame, bool closed, int segmentsPerSpan);

// The path run backwards: the points in reverse order, each bulge negated
// and kept with its segment.
std::vector<CKrBulgeVertex> KrReversedPath(const std::vector<CKrBulgeVertex>& path);

// Joins the open path piece to an end of the open path chain when one of its
// ends lies within tolerance of one of the chain's ends (the chain's end
// first, then its start); the piece is reversed as needed. False, and the
// chain unchanged, when no ends meet.
bool KrJoinPath(std::vector<CKrBulgeVertex>& chain, const std::vector<CKrBulgeVertex>& piece, double tolerance);
