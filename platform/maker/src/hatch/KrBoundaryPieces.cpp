/*
 * Flattens a drawing entity into straight and circular pieces in the coordinates of a target
 * plane, appended to the caller's list. The entry point starts a recursion at depth 0: a curve is
 * converted directly, a block reference is exploded and its parts go through the same recursion.
 * Each piece carries the caller's source index, so parts of an exploded block still point to the
 * outermost reference. Pieces already in the list are left alone.
 */
#include "KrBoundaryPieces.h"

#include "KrBoundaryCurves.h"

#include <kit/DbBlockReference.h>
#include <kit/DbCurve.h>
#include <kit/DbHatch.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeCurve3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/OdError.h>

#include <cmath>
#include <memory>

namespace
{
const int kCurveSamples = 96;
const int kMaxBlockNesting = 16;

// Drops the z left after the transform, so geometry off the plane is projected onto it along the
// plane's normal.
OdGePoint2d toPlane(const OdGeMatrix3d& worldToPlane, const OdGePoint3d& point)
{
  const OdGePoint3d p = worldToPlane * point;
  return OdGePoint2d(p.x, p.y);
}

void addPiece(const OdGePoint2d& a, const OdGePoint2d& b, double bulge, int source,
              std::vector<CKrBoundaryPiece>& pieces)
{
  if (a.distanceTo(b) <= 1e-12)
    return;
  CKrBoundaryPiece piece;
  piece.a = a;
  piece.b = b;
  piece.bulge = bulge;
  piece.source = source;
  pieces.push_back(piece);
}

// An arc in a plane parallel to the target plane, in pieces of a quarter
// turn at most; false when it is not parallel.
bool addArc(const OdGeCircArc3d& arc, const OdGeMatrix3d& worldToPlane, int source,
            std::vector<CKrBoundaryPiece>& pieces)
{
  OdGeVector3d normal = arc.normal();
  normal.transformBy(worldToPlane);
  const double length = normal.length();
  if (length <= 0 || std::fabs(std::fabs(normal.z) - length) > 1e-9 * length)
    return false;
  const double sweep = arc.endAng() - arc.startAng();
  // Half a turn gives 2 pieces and a full circle 4. The 1e-9 keeps a ratio such as 2.0000000001
  // from rounding up to 3, and the lower bound of 1 keeps count from being zero in the divisions
  // below.
  const int count = std::max(1, int(std::ceil(std::fabs(sweep) / (KrBoundaryCurves::kPi / 2) - 1e-9)));
  // A bulge is the tangent of a quarter of the piece's angle: a quarter turn gives tan(22.5°),
  // about 0.414. An arc whose normal points away from the plane's runs the other way round when
  // seen in it, hence the sign.
  const double bulge = std::tan(sweep / (4.0 * count)) * (normal.z > 0 ? 1.0 : -1.0);
  OdGePoint2d from = toPlane(worldToPlane, arc.evalPoint(arc.startAng()));
  for (int k = 1; k <= count; ++k)
  {
    const OdGePoint2d to = toPlane(worldToPlane, arc.evalPoint(arc.startAng() + sweep * k / count));
    addPiece(from, to, bulge, source, pieces);
    from = to;
  }
  return true;
}

void addSampled(const OdGeCurve3d& curve, const OdGeMatrix3d& worldToPlane, int source,
                std::vector<CKrBoundaryPiece>& pieces)
{
  OdGePoint3dArray points;
  curve.getSamplePoints(kCurveSamples + 1, points);
  for (unsigned i = 1; i < points.size(); ++i)
    addPiece(toPlane(worldToPlane, points[i - 1]), toPlane(worldToPlane, points[i]), 0.0, source, pieces);
}

bool addCurve(const OdDbCurve* curve, const OdGeMatrix3d& worldToPlane, int source,
              std::vector<CKrBoundaryPiece>& pieces)
{
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  if (curve->getGeCurves(curves) != eOk)
    return false;
  const size_t before = pieces.size();
  for (const std::unique_ptr<OdGeCurve3d>& geCurve : curves)
  {
    if (const OdGeLineSeg3d* line = dynamic_cast<const OdGeLineSeg3d*>(geCurve.get()))
      addPiece(toPlane(worldToPlane, line->startPoint()), toPlane(worldToPlane, line->endPoint()), 0.0, source,
               pieces);
    else if (const OdGeCircArc3d* arc = dynamic_cast<const OdGeCircArc3d*>(geCurve.get()))
    {
      // A tilted arc projects to an ellipse, which one bulge cannot describe, so it is sampled.
      // addArc fails before it appends anything, so no piece is doubled.
      if (!addArc(*arc, worldToPlane, source, pieces))
        addSampled(*arc, worldToPlane, source, pieces);
    }
    else
      addSampled(*geCurve, worldToPlane, source, pieces);
  }
  return pieces.size() > before;
}

bool appendPieces(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane, int source,
                  std::vector<CKrBoundaryPiece>& pieces, int depth)
{
  // The entity itself is depth 0, so parts down to depth 16 are read and deeper ones give nothing.
  // The null test also catches exploded parts that are not entities.
  if (!entity || depth > kMaxBlockNesting || entity->isA()->isDerivedFrom(OdDbHatch::desc()))
    return false;
  if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity))
    return addCurve(curve, worldToPlane, source, pieces);
  if (!dynamic_cast<const OdDbBlockReference*>(entity))
    return false;
  OdRxObjectPtrArray parts;
  try
  {
    if (entity->explode(parts) != eOk)
      return false;
  }
  catch (const OdError&)
  {
    return false;
  }
  bool any = false;
  // The recursive call stands before any: the other way round, the first part that gives pieces
  // would short-circuit the rest.
  for (const OdRxObjectPtr& part : parts)
    any = appendPieces(dynamic_cast<const OdDbEntity*>(part.get()), worldToPlane, source, pieces, depth + 1) || any;
  return any;
}
} // namespace

bool KrAppendBoundaryPieces(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane, int source,
                            std::vector<CKrBoundaryPiece>& pieces)
{
  return appendPieces(entity, worldToPlane, source, pieces, 0);
}
