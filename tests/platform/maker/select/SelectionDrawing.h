// A drawing in memory with one entity of each kind the view draws, and a
// selection set on it.
#pragma once

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbArc.h>
#include <kit/DbDatabase.h>
#include <kit/DbEllipse.h>
#include <kit/DbHatch.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>
#include <kit/DbText.h>

#include <gtest/gtest.h>

// Keeps the test geometry flat: z is fixed at 0, so P(3, 4) is the point (3, 4, 0).
inline OdGePoint3d P(double x, double y) { return OdGePoint3d(x, y, 0.0); }

// gtest builds a new fixture for each test, so each test draws in a database of its own, and an id
// must not be carried from one test to another. The helpers return the id that add() gets from the
// block.
class SelectionDrawing : public ::testing::Test
{
public:
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    // Must run before any helper, as these ask the database for model space, layer zero and the
    // block table.
    db->createDefaultSymbolTables();
  }

  // The common end of the helpers: the entity goes into the given block, or into model space when
  // the id is null. The caller's smart pointer has to hold the entity during the call, since a raw
  // pointer comes in.
  OdDbObjectId add(OdDbEntity* entity, const OdDbObjectId& blockId = OdDbObjectId())
  {
    const OdDbObjectId owner = blockId.isNull() ? db->getModelSpaceId() : blockId;
    // A layer the caller has set is kept; an entity without one gets layer zero.
    if (entity->layerId().isNull())
      entity->setLayer(db->getLayerZeroId());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.safeOpenObject(OdDb::kForWrite));
    return block->appendOdDbEntity(entity);
  }

  OdDbObjectId line(const OdGePoint3d& from, const OdGePoint3d& to, const OdDbObjectId& blockId = OdDbObjectId())
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(from);
    entity->setEndPoint(to);
    return add(entity.get(), blockId);
  }

  OdDbObjectId circle(const OdGePoint3d& center, double radius, const OdDbObjectId& blockId = OdDbObjectId())
  {
    OdDbCirclePtr entity = OdDbCircle::createObject();
    entity->setCenter(center);
    entity->setRadius(radius);
    return add(entity.get(), blockId);
  }

  OdDbObjectId arc(const OdGePoint3d& center, double radius, double start, double end)
  {
    OdDbArcPtr entity = OdDbArc::createObject();
    entity->setCenter(center);
    entity->setRadius(radius);
    entity->setStartAngle(start);
    entity->setEndAngle(end);
    return add(entity.get());
  }

  // Vertices with their bulges.
  OdDbObjectId polyline(const std::vector<std::pair<OdGePoint2d, double>>& vertices, bool closed = false)
  {
    OdDbPolylinePtr entity = OdDbPolyline::createObject();
    // A bulge belongs to the segment that starts at its vertex: 0 is straight, 1 a half circle.
    for (unsigned i = 0; i < vertices.size(); ++i)
      entity->addVertexAt(i, vertices[i].first, vertices[i].second);
    entity->setClosed(closed);
    return add(entity.get());
  }

  OdDbObjectId ellipse(const OdGePoint3d& center, const OdGeVector3d& major, double ratio)
  {
    OdDbEllipsePtr entity = OdDbEllipse::createObject();
    entity->set(center, OdGeVector3d::kZAxis, major, ratio);
    return add(entity.get());
  }

  OdDbObjectId spline(const std::vector<OdGePoint3d>& fit)
  {
    OdDbSplinePtr entity = OdDbSpline::createObject();
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : fit)
      points.push_back(p);
    // Degree 3 with a tolerance of 0, so that the curve runs through the fit points; the zero
    // vectors prescribe no end tangents.
    entity->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    return add(entity.get());
  }

  OdDbObjectId point(const OdGePoint3d& at)
  {
    OdDbPointPtr entity = OdDbPoint::createObject();
    entity->setPosition(at);
    return add(entity.get());
  }

  OdDbObjectId text(const OdGePoint3d& at, double height, const wchar_t* contents, double rotation = 0.0)
  {
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setPosition(at);
    entity->setHeight(height);
    entity->setTextString(contents);
    entity->setRotation(rotation);
    return add(entity.get());
  }

  // A block of a circle of radius 5 about its origin, inserted at the point.
  OdDbObjectId blockReference(const OdGePoint3d& at, double scale)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"RING");
    // The record joins the table first, because circle() reaches the block through its id.
    const OdDbObjectId blockId = table->add(block.get());
    circle(P(0, 0), 5.0, blockId);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(at);
    // One factor on all axes keeps the ring a circle: at scale 2 its radius in the drawing is 10.
    reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
    return add(reference.get());
  }

  // A hatch of one square boundary of the side from the corner.
  OdDbObjectId hatch(const OdGePoint2d& corner, double side)
  {
    OdDbHatchPtr entity = OdDbHatch::createObject();
    OdGePoint2dArray vertices;
    vertices.push_back(corner);
    vertices.push_back(corner + OdGeVector2d(side, 0));
    vertices.push_back(corner + OdGeVector2d(side, side));
    vertices.push_back(corner + OdGeVector2d(0, side));
    // For corner (0, 0) and side 10 the loop is (0, 0), (10, 0), (10, 10), (0, 10); the first
    // corner is not repeated. The empty bulge array leaves the edges straight.
    entity->appendLoop(OdDbHatch::kExternal, vertices, OdGeDoubleArray());
    return add(entity.get());
  }

  OdDbDatabasePtr db;
};
