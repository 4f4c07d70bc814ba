// Hatch boundary analysis: the closed area around an internal point formed
// by the lines, arcs, circles, ellipses, polylines (with bulges), splines and
// block references of a space, with the islands inside it, as closed
// polylines in the working plane. Spans meet where they cross; open ends
// closer than the gap tolerance are joined; what dangles is left out. Only
// the entities around the point are read: the search window grows from the
// nearest entities until the area found lies inside it.
#pragma once

#include <maker/KrBoundaryData.h>

#include <kit/DbObjectId.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>

#include <vector>

class CKrDocument;
class OdDbDatabase;
class OdDbEntity;

class CKrHatchEngine
{
public:
  // As the kit's hatch styles: islands alternate (normal), only the
  // outermost islands are kept (outer), islands are not looked for (ignore).
  enum IslandStyle
  {
    kNormal = 0,
    kOuter = 1,
    kIgnore = 2
  };

  // What the last analysis read, for reports and benchmarks.
  struct Statistics
  {
    int entitiesRead = 0;
    int windows = 0;
    int edges = 0;
    // The corners of the last search window (world X and Y), when there was one.
    OdGePoint2d windowLow, windowHigh;
  };

  // The loops around the point (world coordinates) in the document's
  // current space; islands are looked for (normal style) when
  // detectIslands is set. plane is the working plane's coordinate system
  // (plane to world). An empty boundary set means every entity of the space
  // may bound the area. False, with data empty, when the point lies in no
  // closed area.
  static bool CalculateBoundaryData(CKrDocument* document, const OdGePoint3d& point,
                                    const OdDbObjectIdArray& boundarySet, const OdGeMatrix3d& plane,
                                    bool detectIslands, double gapTolerance, CKrBoundaryData& data);
  // The same in a space (a block table record) of a drawing.
  static bool CalculateBoundaryData(OdDbDatabase* database, const OdDbObjectId& space, const OdGePoint3d& point,
                                    const OdDbObjectIdArray& boundarySet, const OdGeMatrix3d& plane,
                                    IslandStyle style, double gapTolerance, CKrBoundaryData& data,
                                    Statistics* statistics = nullptr);

  // The closed edge chains of an entity that is not one curve (a block
  // reference, a region, a hatch...), as edge curves in the plane of the
  // world-to-plane transformation; none for entities without such chains.
  // The caller owns the curves.
  static std::vector<OdArray<OdGeCurve2d*>> createEdgesArraysForBlkRef(const OdDbEntity* entity,
                                                                       const OdGeMatrix3d& worldToPlane);
};
