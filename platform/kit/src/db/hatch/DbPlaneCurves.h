// Curve entities as curves of a plane: the boundaries that hatch loops and
// regions are made from.
#pragma once

#include <kit/DbCurve.h>
#include <kit/GeCurve2d.h>

#include <memory>
#include <vector>

namespace OdDbPlaneCurves
{
typedef std::vector<std::shared_ptr<OdGeCurve2d>> Curves;

// The pieces of a curve entity (lines, arcs, circles, ellipses, splines,
// polylines of every kind) in the coordinates that toPlane maps world
// points to, in the curve's direction; false for other entities.
bool curvePieces(const OdDbEntity* pEntity, const OdGeMatrix3d& toPlane, Curves& pieces);

// Points along a curve entity from its start to its end (world).
void samplePoints(const OdDbCurve* pCurve, int count, OdGePoint3dArray& points);
}
