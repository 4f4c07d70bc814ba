// The database hook's extents: exact boxes of the curves, the thickness,
// the per-object cache, the display node's box and the drawing pass.
#include "KitHooksFakes.h"
#include "KitHooksTestUtil.h"

#include <kithooks/KrDDExtensionImpl.h>

#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbXline.h>

#include <gtest/gtest.h>

namespace
{
const double kPi = 3.14159265358979323846;

// The tests call the hook directly and read its answers through a shared box, and they look into
// the hub's object records to tell a stored box from a computed one. Members are destroyed in
// reverse order, so the drawing goes first, then the hook, then the scope, and the hub that the
// scope was given goes last.
class Extents : public ::testing::Test
{
protected:
  // The record that the hook keeps for the object, or null.
  CKrObjectCtx* record(const OdDbObjectId& id) { return hub.m_objects.FindObj(id); }
  // Replaces a stored box by a marker, so that its use shows.
  void plantMarker(const OdDbObjectId& id, bool boxB)
  {
    CKrObjectCtx* pCtx = record(id);
    // A fatal assertion inside a helper returns from the helper alone. The calling test runs on,
    // with no marker planted.
    ASSERT_NE(pCtx, nullptr);
    ASSERT_TRUE(pCtx->m_flags & CKrObjectCtx::kHasData);
    (boxB ? pCtx->m_boxB : pCtx->m_boxA) = marker;
  }

  FakeHub hub;
  HubScope scope{&hub};
  CKrDbExtensionImpl hook;
  OdDbDatabasePtr pDb = newDrawing();
  // It starts out invalid and is reused by later calls of a test, so a check also shows that the
  // hook replaced the previous result. The flat circle after the thick arc must end at z = 0, not
  // at the arc's z = 1.
  OdGeExtents3d box;
  // Chosen far from the curves measured here, whose coordinates stay within 14 of the origin, so
  // that no computed box can be mistaken for it.
  const OdGeExtents3d marker{OdGePoint3d(100, 100, 100), OdGePoint3d(101, 101, 101)};
};

// The corners are compared as points with isEqualTo, and a failing check prints the actual
// coordinates, which a bare true or false would hide.
void expectBox(const OdGeExtents3d& box, const OdGePoint3d& low, const OdGePoint3d& high)
{
  EXPECT_TRUE(box.minPoint().isEqualTo(low)) << box.minPoint().x << "," << box.minPoint().y << "," << box.minPoint().z;
  EXPECT_TRUE(box.maxPoint().isEqualTo(high)) << box.maxPoint().x << "," << box.maxPoint().y << "," << box.maxPoint().z;
}
}

TEST_F(Extents, LineIsWidenedByItsThicknessAlongTheNormal)
{
  struct Case
  {
    const char* name;
    double thickness;
    double top;
  };
  // The last number is the expected upper z. A thickness of 5 spans z 0 to 5, while -2 spans -2 to
  // 0 and so leaves the top at 0. A thickness of 1e-12 must leave the box flat.
  const Case cases[] = {{"thick", 5.0, 5.0}, {"flat", 0.0, 0.0}, {"within tolerance", 1e-12, 0.0},
                        {"downwards", -2.0, 0.0}};
  for (const Case& c : cases)
  {
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setStartPoint(OdGePoint3d(0, 0, 0));
    pLine->setEndPoint(OdGePoint3d(10, 0, 0));
    pLine->setThickness(c.thickness);
    EXPECT_EQ(hook.getGeomExtents(pLine.get(), box), eOk) << c.name;
    // Only a negative thickness moves the lower side: -2.0 gives low = -2, the other three cases
    // give 0.
    const double low = c.thickness < 0 ? c.thickness : 0.0;
    expectBox(box, OdGePoint3d(0, 0, low), OdGePoint3d(10, 0, c.top));
  }
}

TEST_F(Extents, UnboundedLinesNeedTheFirstFlag)
{
  OdDbXlinePtr pXline = OdDbXline::createObject();
  pXline->setBasePoint(OdGePoint3d(1, 2, 3));
  pXline->setUnitDir(OdGeVector3d(0, 1, 0));
  // Without the flag the failure must also show in the box itself, which the next check expects to
  // be invalid.
  EXPECT_EQ(hook.getGeomExtents(pXline.get(), box, false), eInvalidExtents);
  EXPECT_FALSE(box.isValidExtents());
  EXPECT_EQ(hook.getGeomExtents(pXline.get(), box, true), eOk);
  // The box of an unbounded line covers one unit step from the base point: (1,2,3) plus the
  // direction (0,1,0) gives (1,3,3).
  expectBox(box, OdGePoint3d(1, 2, 3), OdGePoint3d(1, 3, 3));

  OdDbRayPtr pRay = OdDbRay::createObject();
  pRay->setBasePoint(OdGePoint3d(0, 0, 0));
  pRay->setUnitDir(OdGeVector3d(-1, 0, 0));
  EXPECT_EQ(hook.getGeomExtents(pRay.get(), box, false), eInvalidExtents);
  EXPECT_EQ(hook.getGeomExtents(pRay.get(), box, true), eOk);
  // The direction points to negative x, so the step ends below the base point. The box must have
  // its corners sorted by coordinate, not in the order base point, then end point.
  expectBox(box, OdGePoint3d(-1, 0, 0), OdGePoint3d(0, 0, 0));
}

TEST_F(Extents, CurvesHaveTheirExactBoxes)
{
  OdDbArcPtr pArc = OdDbArc::createObject();
  pArc->setCenter(OdGePoint3d(0, 0, 0));
  pArc->setRadius(2.0);
  pArc->setStartAngle(0.0);
  pArc->setEndAngle(kPi / 2);
  pArc->setThickness(1.0);
  EXPECT_EQ(hook.getGeomExtents(pArc.get(), box, false, false), eOk);
  // A quarter turn of radius 2 from angle 0 reaches from (2,0) to (0,2), so the box stays in the
  // positive quadrant. A box of the whole circle would start at -2. The thickness of 1 lifts the
  // top to z = 1.
  expectBox(box, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 1));

  OdDbCirclePtr pCircle = OdDbCircle::createObject();
  pCircle->setCenter(OdGePoint3d(1, 1, 0));
  pCircle->setRadius(1.0);
  EXPECT_EQ(hook.getGeomExtents(pCircle.get(), box, false), eOk);
  expectBox(box, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0));

  OdDbEllipsePtr pEllipse = OdDbEllipse::createObject();
  // The last argument is the ratio of the radii: a major axis of 4 with 0.5 gives a minor radius
  // of 2, hence y from -2 to 2.
  ASSERT_EQ(pEllipse->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5), eOk);
  EXPECT_EQ(hook.getGeomExtents(pEllipse.get(), box, false, false), eOk);
  expectBox(box, OdGePoint3d(-4, -2, 0), OdGePoint3d(4, 2, 0));

  OdDbPolylinePtr pSquare = OdDbPolyline::createObject();
  pSquare->addVertexAt(0, OdGePoint2d(0, 0));
  // A bulge of 1 makes the segment that starts here a half circle. Its chord is 3 long, so the
  // radius is 1.5 around (3, 1.5), and running counter-clockwise it passes x = 3 + 1.5.
  pSquare->addVertexAt(1, OdGePoint2d(3, 0), 1.0);
  pSquare->addVertexAt(2, OdGePoint2d(3, 3));
  EXPECT_EQ(hook.getGeomExtents(pSquare.get(), box, false), eOk);
  // the bulged segment from (3,0) to (3,3) swings out to x = 4.5
  expectBox(box, OdGePoint3d(0, 0, 0), OdGePoint3d(4.5, 3, 0));
}

TEST_F(Extents, DegenerateCurves)
{
  OdDbArcPtr pTiny = OdDbArc::createObject();
  pTiny->setCenter(OdGePoint3d(5, 6, 7));
  pTiny->setRadius(1e-11);
  // A radius this small is not a failure: the answer is eOk with a box shrunk to the centre point.
  EXPECT_EQ(hook.getGeomExtents(pTiny.get(), box, false, true), eOk);
  expectBox(box, OdGePoint3d(5, 6, 7), OdGePoint3d(5, 6, 7));

  OdDbPolylinePtr pEmpty = OdDbPolyline::createObject();
  EXPECT_EQ(hook.getGeomExtents(pEmpty.get(), box, false), eInvalidExtents);
  pEmpty->addVertexAt(0, OdGePoint2d(1, 1));
  // One vertex makes no segment, so the result is the same as for a polyline without vertices.
  EXPECT_EQ(hook.getGeomExtents(pEmpty.get(), box, false), eInvalidExtents);
}

TEST_F(Extents, ComputedBoxesAreKeptPerObject)
{
  OdDbCirclePtr pCircle = OdDbCircle::createObject();
  pCircle->setRadius(1.0);
  const OdDbObjectId id = addEntity(pDb, pCircle);
  pCircle.release();

  OdDbCirclePtr pRead = OdDbCircle::cast(id.openObject());
  EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, true), eOk);
  ASSERT_NE(record(id), nullptr);
  // The comparison is with the whole mask, so the test fails too if a second box is marked valid
  // along with box A.
  EXPECT_EQ(record(id)->m_valid, OdUInt32(CKrObjectCtx::kBoxA));
  // From here on the record and the geometry disagree: a box read from the record is the marker, a
  // computed one runs from (-1,-1,0) to (1,1,0).
  plantMarker(id, false);
  EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, true), eOk);
  expectBox(box, marker.minPoint(), marker.maxPoint());
  // without the cache flag the box is computed, and nothing is stored for a new object
  EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, false), eOk);
  expectBox(box, OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0));
}

TEST_F(Extents, AFailedComputationLeavesNoRecord)
{
  OdDbPolylinePtr pEmpty = OdDbPolyline::createObject();
  const OdDbObjectId id = addEntity(pDb, pEmpty);
  EXPECT_EQ(hook.getGeomExtents(pEmpty.get(), box, true), eInvalidExtents);
  EXPECT_EQ(record(id), nullptr);
  // The look-up by id could miss a record kept under another key, so the whole store is checked to
  // be empty.
  EXPECT_EQ(hub.m_objects.size(), 0u);
}

TEST_F(Extents, AModifiedEllipseIsMeasuredAgain)
{
  OdDbEllipsePtr pEllipse = OdDbEllipse::createObject();
  ASSERT_EQ(pEllipse->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5), eOk);
  const OdDbObjectId id = addEntity(pDb, pEllipse);
  // The creating pointer is let go before the object is opened again by its id. The reads below
  // need an unmodified ellipse, since a modified one is measured again.
  pEllipse.release();
  {
    OdDbEllipsePtr pRead = OdDbEllipse::cast(id.openObject());
    EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, false, true), eOk);
  }
  // With the first flag false the ellipse's box is kept as box A, so the marker goes there. The
  // arc test below passes true and uses box B.
  plantMarker(id, false);
  {
    OdDbEllipsePtr pRead = OdDbEllipse::cast(id.openObject());
    EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, false, true), eOk);
    expectBox(box, marker.minPoint(), marker.maxPoint());
  }
  OdDbEllipsePtr pWrite = OdDbEllipse::cast(id.openObject(OdDb::kForWrite));
  pWrite->setCenter(OdGePoint3d(10, 0, 0));
  // Guards the point of the test: if the ellipse did not count as modified, the marker would be
  // the right answer.
  ASSERT_TRUE(pWrite->isModified());
  EXPECT_EQ(hook.getGeomExtents(pWrite.get(), box, false, true), eOk);
  // The centre moved to x = 10 with a major radius of 4 gives x from 6 to 14. Neither the marker
  // nor the old box may come back.
  expectBox(box, OdGePoint3d(6, -2, 0), OdGePoint3d(14, 2, 0));
}

TEST_F(Extents, TheGeneralOperationClearsTheCacheFlagOfAModifiedArc)
{
  OdDbArcPtr pArc = OdDbArc::createObject();
  pArc->setRadius(1.0);
  pArc->setStartAngle(0.0);
  pArc->setEndAngle(kPi);
  const OdDbObjectId id = addEntity(pDb, pArc);
  pArc.release();
  {
    OdDbArcPtr pRead = OdDbArc::cast(id.openObject());
    EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, true, true), eOk);
    // The first flag chooses the slot: true fills box B and leaves box A unmarked.
    EXPECT_EQ(record(id)->m_valid, OdUInt32(CKrObjectCtx::kBoxB));
  }
  plantMarker(id, true);
  OdDbArcPtr pWrite = OdDbArc::cast(id.openObject(OdDb::kForWrite));
  pWrite->setRadius(2.0);
  // called directly, the arc operation keeps its cache flag
  EXPECT_EQ(hook.getGeomExtents(pWrite.get(), box, true, true), eOk);
  expectBox(box, marker.minPoint(), marker.maxPoint());
  // through the general operation the modified arc is measured again
  const OdDbEntity* pEntity = pWrite.get();
  // The static type of the pointer picks the overload. The object and the flags are the same as in
  // the call before, yet passing it as an entity goes through the general operation.
  EXPECT_EQ(hook.getGeomExtents(pEntity, box, true, true), eOk);
  expectBox(box, OdGePoint3d(-2, 0, 0), OdGePoint3d(2, 2, 0));
}

TEST_F(Extents, TheDisplayNodeAnswersForCachedKinds)
{
  OdStaticRxObject<FakeGsNode> node;
  node.m_valid = true;
  node.m_box = marker;
  OdDbCirclePtr pCircle = OdDbCircle::createObject();
  pCircle->setRadius(1.0);
  addEntity(pDb, pCircle);
  pCircle->setGsNode(&node);
  EXPECT_EQ(hook.getGeomExtents(pCircle.get(), box, true), eOk);
  expectBox(box, marker.minPoint(), marker.maxPoint());
  node.m_empty = true;
  // An empty node is a final answer. The hook does not go on to compute the circle's box, although
  // it could.
  EXPECT_EQ(hook.getGeomExtents(pCircle.get(), box, true), eNullExtents);
  // an invalid node box: computed instead
  node.m_empty = false;
  node.m_box = OdGeExtents3d();
  EXPECT_EQ(hook.getGeomExtents(pCircle.get(), box, true), eOk);
  expectBox(box, OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0));
  // The circle belongs to the fixture's drawing and outlives the node on this stack, so the link
  // must be cut before the test returns.
  pCircle->setGsNode(nullptr);
}

TEST_F(Extents, SimplifiedExtentsFromTheDisplayNode)
{
  OdStaticRxObject<FakeGsNode> node;
  OdDbPointPtr pPoint = OdDbPoint::createObject();
  // The answers form a ladder. No node, or a node without valid extents, gives eNotApplicable; an
  // empty node gives eNullExtents; a node with an invalid box gives eInvalidExtents; a usable box
  // gives eOk.
  EXPECT_EQ(hook.GetSimplifiedExtents(pPoint.get(), box), eNotApplicable);
  pPoint->setGsNode(&node);
  EXPECT_EQ(hook.GetSimplifiedExtents(pPoint.get(), box), eNotApplicable);
  node.m_valid = true;
  node.m_empty = true;
  EXPECT_EQ(hook.GetSimplifiedExtents(pPoint.get(), box), eNullExtents);
  node.m_empty = false;
  EXPECT_EQ(hook.GetSimplifiedExtents(pPoint.get(), box), eInvalidExtents);
  node.m_box = marker;
  EXPECT_EQ(hook.GetSimplifiedExtents(pPoint.get(), box), eOk);
  expectBox(box, marker.minPoint(), marker.maxPoint());
  pPoint->setGsNode(nullptr);
}

TEST_F(Extents, BlockReferences)
{
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
  pBlock->setName(L"B");
  OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite));
  // The block needs its id before the reference can point to it, so it enters the table first and
  // gets its line afterwards.
  const OdDbObjectId blockId = pTable->add(pBlock);
  OdDbLinePtr pLine = OdDbLine::createObject();
  pLine->setEndPoint(OdGePoint3d(1, 1, 0));
  pBlock->appendOdDbEntity(pLine);
  OdDbBlockReferencePtr pReference = OdDbBlockReference::createObject();
  pReference->setBlockTableRecord(blockId);
  pReference->setPosition(OdGePoint3d(10, 0, 0));
  const OdDbObjectId id = addEntity(pDb, pReference);
  // The pointers used for building are let go before the reference is opened again for reading.
  pReference.release();
  pLine.release();
  pBlock.release();
  pTable.release();

  OdDbBlockReferencePtr pRead = OdDbBlockReference::cast(id.openObject());
  OdStaticRxObject<FakeGsNode> node;
  node.m_valid = true;
  node.m_empty = true;
  pRead->setGsNode(&node);
  EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, false, true), eNullExtents);
  // without the cache flag, and with or without the first flag, the box is drawn or the kit's own
  for (bool first : {false, true})
  {
    EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, first, false), eOk) << first;
    // The line from (0,0,0) to (1,1,0) is moved by the position (10,0,0). The node still reports
    // empty here, so a result of eOk shows that it was not asked.
    expectBox(box, OdGePoint3d(10, 0, 0), OdGePoint3d(11, 1, 0));
  }
  // an invalid node box: the kit's own with the first flag, else invalid
  node.m_empty = false;
  EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, false, true), eInvalidExtents);
  EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, true, true), eOk);
  pRead->setGsNode(nullptr);
}

TEST_F(Extents, OtherKindsTakeTheNodeOrTheDrawingPass)
{
  OdDbPointPtr pNew = OdDbPoint::createObject();
  pNew->setPosition(OdGePoint3d(3, 4, 5));
  const OdDbObjectId id = addEntity(pDb, pNew);
  pNew.release();
  OdDbPointPtr pPoint = OdDbPoint::cast(id.openObject());
  // The cast selects the general operation, as a call with the point's own type might choose
  // otherwise. With no node set, the box comes from drawing the point and has no size.
  EXPECT_EQ(hook.getGeomExtents(static_cast<const OdDbEntity*>(pPoint.get()), box, false, true), eOk);
  expectBox(box, OdGePoint3d(3, 4, 5), OdGePoint3d(3, 4, 5));

  OdStaticRxObject<FakeGsNode> node;
  node.m_valid = true;
  node.m_box = marker;
  pPoint->setGsNode(&node);
  EXPECT_EQ(hook.getGeomExtents(static_cast<const OdDbEntity*>(pPoint.get()), box, false, true), eOk);
  expectBox(box, marker.minPoint(), marker.maxPoint());
  // without the cache flag the node is not asked
  EXPECT_EQ(hook.getGeomExtents(static_cast<const OdDbEntity*>(pPoint.get()), box, false, false), eOk);
  expectBox(box, OdGePoint3d(3, 4, 5), OdGePoint3d(3, 4, 5));
  pPoint->setGsNode(nullptr);
}

TEST_F(Extents, TheKitResetsTheRecordOfAModifiedObject)
{
  // Registering the hook lets the kit report object changes to it. The other tests in this fixture
  // call the hook without registering it.
  SetKrDbExtension(&hook);
  OdDbCirclePtr pCircle = OdDbCircle::createObject();
  pCircle->setRadius(1.0);
  const OdDbObjectId id = addEntity(pDb, pCircle);
  pCircle.release();
  {
    OdDbCirclePtr pRead = OdDbCircle::cast(id.openObject());
    EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, true), eOk);
  }
  ASSERT_NE(record(id), nullptr);
  {
    // The inner block closes the writer at its end, and the record must be gone by the check that
    // follows.
    OdDbCirclePtr pWrite = OdDbCircle::cast(id.openObject(OdDb::kForWrite));
    pWrite->setRadius(3.0);
  }
  EXPECT_EQ(record(id), nullptr);
  OdDbCirclePtr pRead = OdDbCircle::cast(id.openObject());
  EXPECT_EQ(hook.getGeomExtents(pRead.get(), box, true), eOk);
  expectBox(box, OdGePoint3d(-3, -3, 0), OdGePoint3d(3, 3, 0));
  // The hook is a member of the fixture, so the kit's pointer to it must be cleared before the
  // fixture is destroyed.
  SetKrDbExtension(nullptr);
}
