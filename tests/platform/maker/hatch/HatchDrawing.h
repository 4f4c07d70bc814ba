// A drawing in memory to draw boundaries in, and the boundary analysis run
// on its model space in the world plane.
#pragma once

#include "HatchLoopArea.h"

#include <maker/KrEntityIndex.h>
#include <maker/KrHatchEngine.h>

#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Builds small drawings in an in-memory database and runs the boundary analysis on them. The
// drawing helpers create entities at z = 0 and hand them to one method that appends them to model
// space, or to a block when one is given. The analysis then searches model space round a point, so
// what should bound the area has to be drawn first. The database is the only state they share.
inline OdGePoint3d P(double x, double y) { return OdGePoint3d(x, y, 0.0); }

class HatchDrawing
{
public:
  HatchDrawing()
  {
    db = OdDbDatabase::createObject();
    // The tables supply the model space and layer zero that every later append asks the database
    // for.
    db->createDefaultSymbolTables();
  }
  // The index is kept outside this object under the database pointer, so it is dropped here while
  // the db member still holds the database.
  ~HatchDrawing() { CKrEntityIndex::Drop(db.get()); }

  OdDbObjectId add(OdDbEntity* entity, const OdDbObjectId& blockId = OdDbObjectId())
  {
    // A null block id, the default, means model space.
    const OdDbObjectId owner = blockId.isNull() ? db->getModelSpaceId() : blockId;
    entity->setLayer(db->getLayerZeroId());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.safeOpenObject(OdDb::kForWrite));
    return block->appendOdDbEntity(entity);
  }
  OdDbObjectId line(double x1, double y1, double x2, double y2, const OdDbObjectId& blockId = OdDbObjectId())
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(P(x1, y1));
    entity->setEndPoint(P(x2, y2));
    return add(entity.get(), blockId);
  }
  // Four lines round the rectangle.
  void rectangle(double x1, double y1, double x2, double y2, const OdDbObjectId& blockId = OdDbObjectId())
  {
    // Each side starts where the one before it ended, so the corners meet exactly and no gap
    // tolerance is needed.
    line(x1, y1, x2, y1, blockId);
    line(x2, y1, x2, y2, blockId);
    line(x2, y2, x1, y2, blockId);
    line(x1, y2, x1, y1, blockId);
  }
  OdDbObjectId circle(double x, double y, double radius)
  {
    OdDbCirclePtr entity = OdDbCircle::createObject();
    entity->setCenter(P(x, y));
    entity->setRadius(radius);
    return add(entity.get());
  }
  OdDbObjectId arc(double x, double y, double radius, double start, double end)
  {
    OdDbArcPtr entity = OdDbArc::createObject();
    entity->setCenter(P(x, y));
    entity->setRadius(radius);
    entity->setStartAngle(start);
    entity->setEndAngle(end);
    return add(entity.get());
  }
  // Each pair is a vertex and the bulge of the segment leaving it, the tangent of a quarter of the
  // arc's angle. Bulge 1.0 is a half circle: (0,0) and (4,0), both with 1.0 and closed, make a
  // circle of radius 2.
  OdDbObjectId polyline(const std::vector<std::pair<OdGePoint2d, double>>& vertices, bool closed)
  {
    OdDbPolylinePtr entity = OdDbPolyline::createObject();
    for (unsigned i = 0; i < vertices.size(); ++i)
      entity->addVertexAt(i, vertices[i].first, vertices[i].second);
    entity->setClosed(closed);
    return add(entity.get());
  }
  // The major radius lies along x and the ratio gives the minor one: 4 and 0.5 make radii 4 and 2,
  // an area of 8 pi.
  OdDbObjectId ellipse(double x, double y, double major, double ratio)
  {
    OdDbEllipsePtr entity = OdDbEllipse::createObject();
    entity->set(P(x, y), OdGeVector3d::kZAxis, OdGeVector3d(major, 0, 0), ratio);
    return add(entity.get());
  }
  OdDbObjectId spline(const std::vector<OdGePoint3d>& fit)
  {
    OdDbSplinePtr entity = OdDbSpline::createObject();
    // The size only reserves room; the array starts empty, so the points are appended from index
    // 0.
    OdGePoint3dArray points(fit.size());
    for (const OdGePoint3d& p : fit)
      points.push_back(p);
    entity->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    return add(entity.get());
  }
  // A block holding a unit square, inserted at the point and scale.
  OdDbObjectId squareBlock(double x, double y, double scale)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"SQUARE");
    // The block joins the table before it has content, because the lines are appended through its
    // id. Its name is fixed, so one drawing takes one such block.
    const OdDbObjectId blockId = table->add(block.get());
    rectangle(0, 0, 1, 1, blockId);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(P(x, y));
    reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
    return add(reference.get());
  }

  // The empty id array sets no limit on which entities may bound the area, and the identity matrix
  // keeps the loops in world coordinates. False means that no closed area was found round the
  // point.
  bool analyse(double x, double y, CKrBoundaryData& data, CKrHatchEngine::IslandStyle style = CKrHatchEngine::kNormal,
               double gap = 0.0, CKrHatchEngine::Statistics* stats = nullptr)
  {
    return CKrHatchEngine::CalculateBoundaryData(db.get(), db->getModelSpaceId(), P(x, y), OdDbObjectIdArray(),
                                                 OdGeMatrix3d(), style, gap, data, stats);
  }

  // Public because tests also open its model space, call the engine on it directly or replace it
  // with a drawing read from a file.
  OdDbDatabasePtr db;
};

