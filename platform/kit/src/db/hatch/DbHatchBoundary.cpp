// Hatch loops made from boundary entities.
#include "DbHatchImpl.h"
#include "DbPlaneCurves.h"

#include "../entities/DbEntityUtil.h"

#include <kit/DbCircle.h>
#include <kit/DbPolyline.h>
#include <kit/OdError.h>

using namespace OdDbHatchData;

// Builds one loop from the given entities in the hatch's plane and remembers them as its sources.
// A single closed polyline keeps its vertices and bulges; otherwise each entity is split into
// plane curves, or replaced by the rectangle of its extents for text boxes and entities without
// such curves. The write comes last, so an entity that cannot be used leaves the hatch unchanged.
void OdDbHatch::appendLoop(OdInt32 loopType, const OdDbObjectIdArray& dbObjIds)
{
  assertReadEnabled();
  if (dbObjIds.isEmpty())
    throw OdError(eInvalidInput);
  const OdGeMatrix3d toPlane = OdDbEntityUtil::worldToOcs(m_pImpl->normal);
  Loop loop;
  loop.sourceIds = dbObjIds;
  OdDbPlaneCurves::Curves pieces;
  for (const OdDbObjectId& id : dbObjIds)
  {
    OdDbEntityPtr ent = OdDbEntity::cast(id.openObject());
    if (ent.isNull())
      throw OdError(eInvalidInput);
    OdDbPolylinePtr pl = OdDbPolyline::cast(ent);
    if (dbObjIds.size() == 1 && !pl.isNull() && pl->isClosed() && !(loopType & kTextbox))
    {
      // a closed polyline stays one: its vertices and bulges in this plane
      const bool turned = pl->normal().dotProduct(m_pImpl->normal) < 0.0;
      for (unsigned int i = 0; i < pl->numVerts(); ++i)
      {
        OdGePoint3d p;
        pl->getPointAt(i, p);
        p.transformBy(toPlane);
        loop.vertices.push_back(OdGePoint2d(p.x, p.y));
        // With opposed normals the polyline is seen from behind, which reverses its arcs, so the
        // bulge changes sign.
        const double b = pl->getBulgeAt(i);
        loop.bulges.push_back(turned ? -b : b);
        loop.hasBulges = loop.hasBulges || b != 0.0;
      }
      loop.type = (loopType | kPolyline) & ~kNotClosed;
      break;
    }
    if ((loopType & kTextbox) || !OdDbPlaneCurves::curvePieces(ent, toPlane, pieces))
    {
      // text and other entities: the rectangle of their extents
      OdGeExtents3d ext;
      if (ent->getGeomExtents(ext) != eOk)
        throw OdError(eInvalidInput);
      OdGeExtents2d box;
      const OdGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
      // The bits of k choose the corner: 5 takes high x, low y and high z. All eight are needed
      // because the plane may be tilted.
      for (int k = 0; k < 8; ++k)
      {
        OdGePoint3d c((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        c.transformBy(toPlane);
        box.addPoint(OdGePoint2d(c.x, c.y));
      }
      const OdGePoint2d a = box.minPoint(), b = box.maxPoint();
      const OdGePoint2d corners[4] = {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y)};
      // Sides without length are dropped; a box of zero height leaves two segments.
      for (int k = 0; k < 4; ++k)
        if (corners[k] != corners[(k + 1) % 4])
          pieces.emplace_back(new OdGeLineSeg2d(corners[k], corners[(k + 1) % 4]));
    }
  }
  if (!loop.isPolyline())
  {
    if (pieces.empty())
      throw OdError(eInvalidInput);
    loop.type = loopType & ~(kPolyline | kNotClosed);
    for (const auto& c : pieces)
      loop.edges.push_back(edgeOf(*c));
  }
  assertWriteEnabled();
  m_pImpl->loops.push_back(loop);
}
