// STRETCH: objects by crossing windows, crossing polygons (CPolygon) or
// picks until Enter, then a displacement (base and second point, or
// Displacement): the points of the objects inside a window or polygon move,
// the rest stays; objects wholly inside move whole, and so do picked ones.
#pragma once

#include "KrHostCommands.h"

#include <kit/DbEntity.h>
#include <kit/GePoint2d.h>
#include <kit/GeVector3d.h>

#include <vector>

class CKrStretchCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// Moves the points of the entity (open for write) that lie in the rectangle
// (corners in any order): the ends of lines and arcs (an arc keeps its
// bulge), the vertices of light-weight polylines; other entities move whole
// when they lie wholly in it. False when nothing of it moved.
bool KrStretchEntity(OdDbEntity* entity, const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& offset);
// The same with a polygon (three corners or more) for the region.
bool KrStretchEntityInPolygon(OdDbEntity* entity, const std::vector<OdGePoint2d>& polygon, const OdGeVector3d& offset);
