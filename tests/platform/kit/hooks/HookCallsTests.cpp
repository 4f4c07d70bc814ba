// What the kit offers the hooks and where it calls them: display nodes,
// curves as geometry, block-reference boxes, and the database hook's object
// events and purge.
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbEllipse.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/KrExtensions.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;

// A fresh drawing with its default tables, whose model space append falls back on.
OdDbDatabasePtr drawing()
{
  OdDbDatabasePtr pDb = OdDbDatabase::createObject();
  pDb->createDefaultSymbolTables();
  return pDb;
}

// Adds the entity to the given block, or to model space when the id is null, and returns its new
// id. The owner is opened for writing and let go on return; the caller's own pointer still holds
// the entity open.
OdDbObjectId append(OdDbDatabase* pDb, OdDbEntity* pEntity, OdDbObjectId into = OdDbObjectId::kNull)
{
  if (into.isNull())
    into = pDb->getModelSpaceId();
  OdDbBlockTableRecordPtr pOwner = OdDbBlockTableRecord::cast(into.openObject(OdDb::kForWrite));
  return pOwner->appendOdDbEntity(pEntity);
}

// A node that does nothing but have an address. The tests keep it on the stack, so addRef and
// release must not count or delete.
class Node : public OdGsCache
{
public:
  void addRef() override {}
  void release() override {}
  OdGsModel* model() const override { return nullptr; }
  void setDrawableNull() override {}
  bool extentsValid() const override { return false; }
  bool extentsEmpty() const override { return false; }
  bool extents(OdGeExtents3d&, int) const override { return false; }
};

// Records the object events and protects one id from purge.
class RecordingHook : public CKrDbExtension
{
public:
  bool& SuppressWriteFileEvents() override { return m_suppress; }
  OdString& ActualWriteFileName() override { return m_name; }
  // Keeps the ids in order of arrival, so a test can tell both how many notices came and for which
  // object.
  void OnObjectModified(OdDbDatabase* pDb, const OdDbObject* pObject) override
  {
    m_modified.push_back(pObject->objectId());
    m_pDb = pDb;
  }
  void OnObjectAboutToDestroy(OdDbDatabase*, const OdDbObject*) override { ++m_destroyed; }
  // Taking an id out of the array keeps that object from being purged. As long as m_protected is
  // null, the ids pass through unchanged.
  OdResult purge(OdDbDatabase*, OdDbObjectIdArray& ids) override
  {
    ids.remove(m_protected);
    return eOk;
  }

  std::vector<OdDbObjectId> m_modified;
  // The database of the latest notice, as a plain pointer that doesn't keep the drawing alive.
  OdDbDatabase* m_pDb = nullptr;
  int m_destroyed = 0;
  OdDbObjectId m_protected;

private:
  bool m_suppress = false;
  OdString m_name;
};
}

TEST(KitHookSupport, ADisplayNodeHangsOnTheObject)
{
  Node node;
  OdDbLinePtr pLine = OdDbLine::createObject();
  EXPECT_EQ(pLine->gsNode(), nullptr);
  pLine->setGsNode(&node);
  EXPECT_EQ(pLine->gsNode(), &node);
  // The node belongs to the one object it was set on, so clone must leave it out.
  OdRxObjectPtr pCopy = pLine->clone();
  EXPECT_EQ(OdDbLine::cast(pCopy)->gsNode(), nullptr) << "a copy has no node of its own";
  pLine->setGsNode(nullptr);
  EXPECT_EQ(pLine->gsNode(), nullptr);
}

// The arc has its centre at 1,2, radius 3, and runs from 0 to a quarter turn, hence from 4,2 to
// 1,5.
TEST(KitHookSupport, CurvesAsGeometry)
{
  OdDbArcPtr pArc = OdDbArc::createObject();
  pArc->setCenter(OdGePoint3d(1, 2, 0));
  pArc->setRadius(3.0);
  pArc->setStartAngle(0.0);
  pArc->setEndAngle(kPi / 2);
  OdGeCircArc3d arc;
  ASSERT_EQ(geConvertToGeObject(pArc.get(), arc), eOk);
  EXPECT_TRUE(arc.startPoint().isEqualTo(OdGePoint3d(4, 2, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(OdGePoint3d(1, 5, 0)));
  // The third argument asks for the whole circle under the arc, so the angles span a full turn
  // although the entity covers a quarter.
  ASSERT_EQ(geConvertToGeObject(pArc.get(), arc, true), eOk);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 2 * kPi, 1e-12);

  OdDbCirclePtr pCircle = OdDbCircle::createObject();
  pCircle->setRadius(2.0);
  ASSERT_EQ(geConvertToGeObject(pCircle.get(), arc), eOk);
  EXPECT_DOUBLE_EQ(arc.radius(), 2.0);

  OdDbEllipsePtr pEllipse = OdDbEllipse::createObject();
  // A major axis of 2 with ratio 0.5 gives the minor radius of 1 expected below.
  ASSERT_EQ(pEllipse->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0.0, kPi), eOk);
  OdGeEllipArc3d ellipse;
  ASSERT_EQ(geConvertToGeObject(pEllipse.get(), ellipse), eOk);
  EXPECT_DOUBLE_EQ(ellipse.majorRadius(), 2.0);
  EXPECT_DOUBLE_EQ(ellipse.minorRadius(), 1.0);
  // The cast picks the overload for arcs, which a bare nullptr could not do.
  EXPECT_EQ(geConvertToGeObject(static_cast<const OdDbArc*>(nullptr), arc), eNullEntityPointer);

  OdDbPolylinePtr pPolyline = OdDbPolyline::createObject();
  pPolyline->addVertexAt(0, OdGePoint2d(0, 0));
  // A bulge belongs to the segment that starts at its vertex. Three vertices of an open polyline
  // give two segments: 0,0 to 1,0 straight, and 1,0 to 1,1 as a half circle.
  pPolyline->addVertexAt(1, OdGePoint2d(1, 0), 1.0);
  pPolyline->addVertexAt(2, OdGePoint2d(1, 1));
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  ASSERT_EQ(pPolyline->getGeCurves(curves), eOk);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_TRUE(curves[0]->isKindOf(OdGe::kLinearEnt3d));
  EXPECT_TRUE(curves[1]->isKindOf(OdGe::kCircArc3d));
}

// The box can be followed by hand. The circle covers 0..2 by -1..1; scaling by 2 gives 0..4 by
// -2..2; a quarter turn gives -2..2 by 0..4; moving by 10 gives 8..12 by 0..4.
TEST(KitHookSupport, BlockReferencesMeasureTheirPlacedBlock)
{
  OdDbDatabasePtr pDb = drawing();
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
  pBlock->setName(L"Square");
  const OdDbObjectId blockId =
    OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite))->add(pBlock);
  OdDbCirclePtr pCircle = OdDbCircle::createObject();
  pCircle->setCenter(OdGePoint3d(1, 0, 0));
  pCircle->setRadius(1.0);
  pBlock->appendOdDbEntity(pCircle);
  // The circle and then the block are let go before the reference measures them through the
  // block's id.
  pCircle.release();
  pBlock.release();

  OdDbBlockReferencePtr pReference = OdDbBlockReference::createObject();
  pReference->setBlockTableRecord(blockId);
  pReference->setPosition(OdGePoint3d(10, 0, 0));
  pReference->setRotation(kPi / 2);
  pReference->setScaleFactors(OdGeScale3d(2, 2, 2));
  append(pDb, pReference);
  OdGeExtents3d box;
  ASSERT_EQ(pReference->getGeomExtents(box), eOk);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(8, 0, 0))) << box.minPoint().x << " " << box.minPoint().y;
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(12, 4, 0))) << box.maxPoint().x << " " << box.maxPoint().y;

  // a block that inserts itself ends without an answer of its own
  OdDbBlockReferencePtr pSelf = OdDbBlockReference::createObject();
  pSelf->setBlockTableRecord(blockId);
  // Puts a reference to the block into that same block. Measuring the outer reference must then
  // still come to an end and succeed on the strength of the circle.
  append(pDb, pSelf, blockId);
  EXPECT_EQ(pReference->getGeomExtents(box), eOk);

  // This reference names no block, so there is nothing to measure.
  OdDbBlockReferencePtr pEmpty = OdDbBlockReference::createObject();
  EXPECT_EQ(pEmpty->getGeomExtents(box), eInvalidExtents);
}

TEST(KitHookSupport, TheDatabaseHookHearsOfChangesAndPurges)
{
  RecordingHook hook;
  // The hook goes in before the drawing is made, and the inner braces end the drawing while the
  // hook is still installed. That order is what lets it hear of the destruction.
  SetKrDbExtension(&hook);
  {
    OdDbDatabasePtr pDb = drawing();
    OdDbLinePtr pLine = OdDbLine::createObject();
    const OdDbObjectId id = append(pDb, pLine);
    pLine.release();
    // Making the drawing and adding the line may have brought notices of their own; from here just
    // the one change counts.
    hook.m_modified.clear();
    // The temporary pointer lets the line go at the end of the statement, and the notice is
    // expected by then.
    OdDbLinePtr(OdDbLine::cast(id.openObject(OdDb::kForWrite)))->setEndPoint(OdGePoint3d(1, 1, 1));
    ASSERT_EQ(hook.m_modified.size(), 1u);
    EXPECT_EQ(hook.m_modified[0], id);
    EXPECT_EQ(hook.m_pDb, pDb.get());
    // opened and closed unchanged: no notice
    OdDbLine::cast(id.openObject(OdDb::kForWrite));
    EXPECT_EQ(hook.m_modified.size(), 1u);

    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    pLayer->setName(L"Unused");
    const OdDbObjectId layerId =
      OdDbLayerTable::cast(pDb->getLayerTableId().openObject(OdDb::kForWrite))->add(pLayer);
    pLayer.release();
    // purge leaves in the array the ids that may go. The unused layer stays in it at first; once
    // the hook protects that layer, the array comes back empty.
    OdDbObjectIdArray ids;
    ids.append(layerId);
    pDb->purge(ids);
    EXPECT_EQ(ids.size(), 1u);
    hook.m_protected = layerId;
    pDb->purge(ids);
    EXPECT_TRUE(ids.isEmpty());
    // Counts anew, so what is left at the end comes from the drawing going away at the closing
    // brace.
    hook.m_destroyed = 0;
  }
  EXPECT_GT(hook.m_destroyed, 0) << "each object of the drawing says goodbye";
  // The slot holds a plain address of a local hook, so it must be emptied before the hook goes out
  // of scope.
  SetKrDbExtension(nullptr);
}
