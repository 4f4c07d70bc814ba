// Associative dimensions: the association ties a dimension to its circle or
// to the curves its extension lines start at, and the dimension follows
// them when they move, stretch or change (in the change's undo step); an
// erased object takes the link with it.
#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbText.h>
#include <kit/GeCircArc3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// The tolerance is an absolute distance in drawing units. It absorbs the rounding of matrices,
// sines and cosines, yet is far below the smallest step a test moves anything by.
bool near(const OdGePoint3d& a, const OdGePoint3d& b) { return a.distanceTo(b) <= 1e-9; }

// GoogleTest builds a new fixture for each test, so each starts with its own database and ids from
// one test mean nothing in another. The helpers hand out object ids, not open pointers. Whatever
// they open is released by the time they return, and a test reopens an object when it needs to
// read it.
class DimensionAssociation : public ::testing::Test
{
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  // Must come before any helper runs: add() looks up model space, which belongs to the default
  // tables created here.
  void SetUp() override { db->createDefaultSymbolTables(); }
  OdDbObjectId add(OdDbEntity* entity)
  {
    // Defaults are taken from the database before the entity is appended, so it enters model space
    // complete. The block record opened for write is released on return.
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(entity);
  }
  OdDbObjectId circle(const OdGePoint3d& c, double r)
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(c), circle->setRadius(r);
    return add(circle.get());
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a), line->setEndPoint(b);
    return add(line.get());
  }
  OdDbObjectId radial(const OdGePoint3d& c, double r)
  {
    OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
    // The chord point lies at angle 0 from the centre: centre (30, 0, 0) with radius 4 gives (34,
    // 0, 0). Tests rely on this direction when they work out where the chord point goes after an
    // edit.
    d->setCenter(c), d->setChordPoint(c + OdGeVector3d(r, 0, 0));
    return add(d.get());
  }
  OdDbObjectId aligned(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
    // The dimension line passes 3 units above the first point. The measurement comes from the two
    // extension line points, so this offset does not enter into it.
    d->setXLine1Point(a), d->setXLine2Point(b), d->setDimLinePoint(a + OdGeVector3d(0, 3, 0));
    return add(d.get());
  }
  OdDbObjectId arc(const OdGePoint3d& c, double r, double start, double end)
  {
    OdDbArcPtr arc = OdDbArc::createObject();
    // Angles are in radians, counterclockwise from the X axis, as the default normal is Z.
    arc->setCenter(c), arc->setRadius(r), arc->setStartAngle(start), arc->setEndAngle(end);
    return add(arc.get());
  }
  // A two-line angle of the lines as they stand, its arc at the point.
  OdDbObjectId lineAngle(const OdDbObjectId& first, const OdDbObjectId& second, const OdGePoint3d& arcPoint)
  {
    // The end points are copied as plain coordinates, so nothing ties the dimension to the lines
    // until associate() is called. The order start, end of the first line, then start, end of the
    // second is the order of reference indices 0 to 3.
    OdDbLinePtr a = first.safeOpenObject(), b = second.safeOpenObject();
    OdDb2LineAngularDimensionPtr d = OdDb2LineAngularDimension::createObject();
    d->setXLine1Start(a->startPoint()), d->setXLine1End(a->endPoint());
    d->setXLine2Start(b->startPoint()), d->setXLine2End(b->endPoint()), d->setArcPoint(arcPoint);
    // Both lines are let go before the dimension is added, so no open pointer to them outlives the
    // copying.
    a = nullptr, b = nullptr;
    return add(d.get());
  }
  // A three-point angle (partial false) or an arc length of the arc from a to b.
  template <class Kit>
  OdDbObjectId ofArc(const OdDbObjectId& arcId, const OdGePoint3d* a = nullptr, const OdGePoint3d* b = nullptr)
  {
    OdDbArcPtr arc = arcId.safeOpenObject();
    OdGePoint3d s, e;
    arc->getStartPoint(s), arc->getEndPoint(e);
    OdSmartPtr<Kit> d = Kit::createObject();
    // A null argument stands for the arc's own start or end. Both kinds of dimension offer the
    // same setters, which is what lets one template build either.
    d->setCenterPoint(arc->center()), d->setXLine1Point(a ? *a : s), d->setXLine2Point(b ? *b : e);
    // The dimension arc runs through a point on the ray from the centre to the arc's start, at one
    // and a half times the radius: radius 5 about the origin gives (7.5, 0, 0).
    d->setArcPoint(arc->center() + (s - arc->center()) * 1.5);
    // The cast yields null for a three-point angle, which has no partial flag. For an arc length
    // the presence of the first point alone decides the flag, so pass both points or neither.
    if (OdDbArcDimension* length = OdDbArcDimension::cast(d.get()).get())
      length->setIsPartial(a != nullptr);
    arc = nullptr;
    return add(d.get());
  }
  OdDbDimAssocPtr associationOf(const OdDbObjectId& dimension)
  {
    OdDbObjectPtr d = dimension.safeOpenObject();
    // Needs a dimension that already has an extension dictionary with the entry in it, so call it
    // after associate(). Use associated() where the link may be absent.
    OdDbDictionaryPtr dictionary = d->extensionDictionary().safeOpenObject();
    return dictionary->getAt(L"ACAD_DIMASSOC").safeOpenObject();
  }
  bool reportsTo(const OdDbObjectId& entity, const OdDbObjectId& assoc)
  {
    // The link back is a persistent reactor: the object lists the association's id, and through
    // that list the association hears of its changes.
    return entity.safeOpenObject()->hasPersistentReactor(assoc);
  }
  template <class Kit>
  void change(const OdDbObjectId& id, const std::function<void(Kit*)>& edit)
  {
    // The object is released when this function returns, so the edit is complete before a test
    // reads the dimension. The id must name an object of class Kit, since a cast to another class
    // gives null. Kit cannot be deduced from a lambda, so callers spell it out.
    OdSmartPtr<Kit> object = Kit::cast(id.safeOpenObject(OdDb::kForWrite));
    edit(object.get());
  }
  bool associated(const OdDbObjectId& dimension)
  {
    OdDbObjectPtr d = dimension.safeOpenObject();
    // A missing extension dictionary and a dictionary without the entry both count as not
    // associated, so this can be asked at any time, also after the link was dropped.
    if (d->extensionDictionary().isNull())
      return false;
    OdDbDictionaryPtr dictionary = d->extensionDictionary().safeOpenObject();
    return !dictionary->getAt(L"ACAD_DIMASSOC").isNull();
  }
};

// MOVE transforms, a grip or STRETCH moves the centre, a property change
// sets the radius: the radius follows each.
TEST_F(DimensionAssociation, ARadiusFollowsItsCircleMovedStretchedAndResized)
{
  const OdDbObjectId c = circle(OdGePoint3d(30, 0, 0), 4);
  const OdDbObjectId d = radial(OdGePoint3d(30, 0, 0), 4);
  ASSERT_FALSE(OdDbDimAssoc::associate(d, c).isNull());
  EXPECT_TRUE(associated(d));
  // The edits build on each other, with no reset between them. The centre goes from (30, 0, 0) to
  // (40, 0, 0) and then to (40, 5, 0), and the last case changes the radius about that centre, so
  // its chord point is (46, 5, 0). Reordering the cases breaks the expected points.
  const struct
  {
    const char* what;
    std::function<void(OdDbCircle*)> edit;
    OdGePoint3d center, chord;
  } kCases[] = {
      {"move", [](OdDbCircle* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))); },
       OdGePoint3d(40, 0, 0), OdGePoint3d(44, 0, 0)},
      {"grip", [](OdDbCircle* e) { e->setCenter(OdGePoint3d(40, 5, 0)); }, OdGePoint3d(40, 5, 0), OdGePoint3d(44, 5, 0)},
      {"radius", [](OdDbCircle* e) { e->setRadius(6); }, OdGePoint3d(40, 5, 0), OdGePoint3d(46, 5, 0)},
  };
  for (const auto& k : kCases)
  {
    change<OdDbCircle>(c, k.edit);
    // Opened afresh after each edit and released at the end of the pass, so the dimension is not
    // held open while the next edit updates it.
    OdDbRadialDimensionPtr dim = d.safeOpenObject();
    EXPECT_TRUE(near(dim->center(), k.center)) << k.what;
    EXPECT_TRUE(near(dim->chordPoint(), k.chord)) << k.what;
  }
  OdDbRadialDimensionPtr dim = d.safeOpenObject();
  EXPECT_NEAR(dim->measurement(), 6.0, 1e-12);
}

TEST_F(DimensionAssociation, ADiameterKeepsItsDirectionAcrossTheMovedCircle)
{
  const OdDbObjectId c = circle(OdGePoint3d(0, 0, 0), 3);
  OdDbDiametricDimensionPtr made = OdDbDiametricDimension::createObject();
  // A vertical diameter is chosen on purpose. After the move by (5, 5) the chord points must be
  // (5, 8) and (5, 2); a dimension rebuilt along the X axis would give (8, 5) and (2, 5) and fail.
  made->setChordPoint(OdGePoint3d(0, 3, 0)), made->setFarChordPoint(OdGePoint3d(0, -3, 0));
  const OdDbObjectId d = add(made.get());
  // The local pointer is dropped so that the dimension is not held open while it is associated and
  // later updated.
  made = nullptr;
  OdDbDimAssoc::associate(d, c);
  change<OdDbCircle>(c, [](OdDbCircle* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 5, 0))); });
  OdDbDiametricDimensionPtr dim = d.safeOpenObject();
  EXPECT_TRUE(near(dim->chordPoint(), OdGePoint3d(5, 8, 0)));
  EXPECT_TRUE(near(dim->farChordPoint(), OdGePoint3d(5, 2, 0)));
}

// Each extension line follows the end of the curve it starts at.
TEST_F(DimensionAssociation, AnAlignedDimensionFollowsTheEndsOfItsLines)
{
  // The two lines meet at (0, -5, 0), away from both measured points. Each measured point is
  // therefore the end of exactly one line, and the lookup for (10, 0, 0) has one answer.
  const OdDbObjectId first = line(OdGePoint3d(0, 0, 0), OdGePoint3d(0, -5, 0));
  const OdDbObjectId second = line(OdGePoint3d(0, -5, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId d = aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(OdDbDimAssoc::curveEndingAt(db->getModelSpaceId(), OdGePoint3d(10, 0, 0)), second);
  OdDbDimAssoc::associate(d, first, second);
  // The lines are edited one after the other, and updating one extension line must leave the other
  // where it was. The points end at x = 12 and x = 1, hence the measurement of 11.
  change<OdDbLine>(second, [](OdDbLine* e) { e->setEndPoint(OdGePoint3d(12, 0, 0)); });
  change<OdDbLine>(first, [](OdDbLine* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))); });
  OdDbAlignedDimensionPtr dim = d.safeOpenObject();
  EXPECT_TRUE(near(dim->xLine1Point(), OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(dim->xLine2Point(), OdGePoint3d(12, 0, 0)));
  EXPECT_NEAR(dim->measurement(), 11.0, 1e-12);
}

// Both points on vertices of a light-weight polyline, neither of them an
// end, the last vertex of an open one, and the first of a closed one: each
// point follows its vertex when the polyline moves or one vertex is moved.
TEST_F(DimensionAssociation, ALinearDimensionFollowsTheVerticesOfAPolyline)
{
  // The point afterGrip is given in coordinates after the move by (10, 20). Vertex 2 starts at (6,
  // 4), is moved to (16, 24), and the grip then sets it to (17, 25). The flag firstMoves tells
  // which extension line sits on the gripped vertex.
  const struct
  {
    const char* what;
    bool closed;
    OdGePoint3d a, b;
    unsigned int movedVertex;
    bool firstMoves;
    OdGePoint3d afterGrip;
  } kCases[] = {
      {"inner vertices", false, {3, 2, 0}, {6, 4, 0}, 2, false, {17, 25, 0}},
      {"last of an open one", false, {3, 4, 0}, {9, 6, 0}, 4, false, {20, 27, 0}},
      {"first of a closed one", true, {0, 0, 0}, {9, 6, 0}, 0, true, {11, 21, 0}},
  };
  const OdGePoint2d vertices[] = {{0, 0}, {3, 2}, {6, 4}, {3, 4}, {9, 6}};
  for (const auto& k : kCases)
  {
    OdDbPolylinePtr made = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < 5; ++i)
      made->addVertexAt(i, vertices[i]);
    made->setClosed(k.closed);
    const OdDbObjectId p = add(made.get());
    made = nullptr;
    const OdDbObjectId d = aligned(k.a, k.b);
    // All passes share one model space and the same vertex list. The lookup still finds the new
    // polyline, because those of earlier passes have been moved by (10, 20) and no longer have a
    // vertex at this point.
    ASSERT_EQ(OdDbDimAssoc::curveEndingAt(db->getModelSpaceId(), k.b), p) << k.what;
    // One polyline serves both extension lines, so the reference has to tell its vertices apart by
    // position.
    OdDbDimAssoc::associate(d, p, p);
    change<OdDbPolyline>(p, [](OdDbPolyline* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 0))); });
    {
      // The inner scope releases the dimension before the grip edit below has to update it.
      OdDbAlignedDimensionPtr dim = d.safeOpenObject();
      EXPECT_TRUE(near(dim->xLine1Point(), k.a + OdGeVector3d(10, 20, 0))) << k.what;
      EXPECT_TRUE(near(dim->xLine2Point(), k.b + OdGeVector3d(10, 20, 0))) << k.what;
    }
    const unsigned int index = k.movedVertex;
    change<OdDbPolyline>(p, [&](OdDbPolyline* e) { e->setPointAt(index, OdGePoint2d(k.afterGrip.x, k.afterGrip.y)); });
    OdDbAlignedDimensionPtr dim = d.safeOpenObject();
    EXPECT_TRUE(near(k.firstMoves ? dim->xLine1Point() : dim->xLine2Point(), k.afterGrip)) << k.what;
  }
}

// The dimension's change belongs to the change of its circle: one undo
// takes both back.
TEST_F(DimensionAssociation, UndoingTheMoveTakesTheDimensionBackToo)
{
  // Creating the objects and moving the circle go into separate undo records. Undoing the move
  // then leaves the circle, the dimension and their association in place, and the final checks can
  // still open them.
  db->startUndoRecord();
  const OdDbObjectId c = circle(OdGePoint3d(30, 0, 0), 4);
  const OdDbObjectId d = radial(OdGePoint3d(30, 0, 0), 4);
  OdDbDimAssoc::associate(d, c);
  db->startUndoRecord();
  change<OdDbCircle>(c, [](OdDbCircle* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))); });
  {
    OdDbRadialDimensionPtr moved = d.safeOpenObject();
    // Shows that the dimension really followed the move. Without this check, a dimension that
    // never moved would pass the checks after the undo.
    ASSERT_TRUE(near(moved->center(), OdGePoint3d(40, 0, 0)));
  }
  db->startUndoRecord();
  db->undo();
  OdDbRadialDimensionPtr dim = d.safeOpenObject();
  OdDbCirclePtr circleBack = c.safeOpenObject();
  EXPECT_TRUE(near(circleBack->center(), OdGePoint3d(30, 0, 0)));
  EXPECT_TRUE(near(dim->center(), OdGePoint3d(30, 0, 0)));
  EXPECT_TRUE(near(dim->chordPoint(), OdGePoint3d(34, 0, 0)));
}

// An erased circle takes the association with it; the dimension stays where it was.
TEST_F(DimensionAssociation, ErasingTheCircleDropsTheLink)
{
  const OdDbObjectId c = circle(OdGePoint3d(0, 0, 0), 2);
  const OdDbObjectId d = radial(OdGePoint3d(0, 0, 0), 2);
  OdDbDimAssoc::associate(d, c);
  change<OdDbCircle>(c, [](OdDbCircle* e) { e->erase(true); });
  // The extension dictionary may survive the erasure; what counts is that it no longer leads to an
  // association.
  EXPECT_FALSE(associated(d));
  OdDbRadialDimensionPtr dim = d.safeOpenObject();
  EXPECT_TRUE(near(dim->chordPoint(), OdGePoint3d(2, 0, 0)));
}

// A rotated dimension whose origins end no curve, and a radius of a line, get no references.
TEST_F(DimensionAssociation, WhatGivesNoSnapPointIsNotReferenced)
{
  const OdDbObjectId l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  const OdDbObjectId d = radial(OdGePoint3d(5, 5, 0), 1);
  // An unsuitable entity is no failure of the call: an association object is still created and its
  // id returned, with no reference bit set.
  const OdDbObjectId assocId = OdDbDimAssoc::associate(d, l);
  ASSERT_FALSE(assocId.isNull());
  OdDbDimAssocPtr assoc = assocId.safeOpenObject();
  EXPECT_EQ(assoc->assocFlag(), 0);
  // Without a dimension there is nothing to attach an association to, so the result is a null id.
  EXPECT_TRUE(OdDbDimAssoc::associate(OdDbObjectId(), l).isNull());
  // The point (7, 7) lies in the line's direction but beyond its end at (1, 1), so lying on the
  // extension of a curve is not enough for a match.
  EXPECT_TRUE(OdDbDimAssoc::curveEndingAt(db->getModelSpaceId(), OdGePoint3d(7, 7, 0)).isNull());
}

// What each kind refers to: index, entity, snap, point and subentity type.
TEST_F(DimensionAssociation, AngleAndArcLengthKindsReferToTheEndsAndCentreOfTheirEntities)
{
  const OdDbObjectId l1 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
  // This line starts at (1, 1), not at the origin, so that the four end points differ and a mix-up
  // of the two starts would show.
  const OdDbObjectId l2 = line(OdGePoint3d(1, 1, 0), OdGePoint3d(20, 20, 0));
  const OdDbObjectId a = arc(OdGePoint3d(50, 0, 0), 5, 0.0, M_PI / 2);
  // Two points on the arc at 0.3 and 1.2 radians, strictly between its ends at 0 and about 1.57.
  // They make the partial arc length differ from the full one.
  const OdGePoint3d p(50 + 5 * std::cos(0.3), 5 * std::sin(0.3), 0), q(50 + 5 * std::cos(1.2), 5 * std::sin(1.2), 0);
  struct Ref
  {
    int index;
    OdDbObjectId entity;
    OdDb::OsnapMode mode;
    OdGePoint3d point;
  };
  const OdDbObjectId lines = lineAngle(l1, l2, OdGePoint3d(10, 3, 0));
  const OdDbObjectId angle = ofArc<OdDb3PointAngularDimension>(a);
  const OdDbObjectId length = ofArc<OdDbArcDimension>(a);
  const OdDbObjectId partial = ofArc<OdDbArcDimension>(a, &p, &q);
  const struct
  {
    const char* what;
    OdDbObjectId dimension, second;
    std::vector<Ref> refs;
  } kCases[] = {
      {"two lines", lines, l2,
       {{0, l1, OdDb::kOsModeStart, OdGePoint3d(0, 0, 0)}, {1, l1, OdDb::kOsModeEnd, OdGePoint3d(20, 0, 0)},
        {2, l2, OdDb::kOsModeStart, OdGePoint3d(1, 1, 0)}, {3, l2, OdDb::kOsModeEnd, OdGePoint3d(20, 20, 0)}}},
      {"three points", angle, OdDbObjectId(),
       {{0, a, OdDb::kOsModeStart, OdGePoint3d(55, 0, 0)}, {1, a, OdDb::kOsModeEnd, OdGePoint3d(50, 5, 0)},
        {2, a, OdDb::kOsModeCen, OdGePoint3d(50, 0, 0)}}},
      {"arc length", length, OdDbObjectId(),
       {{0, a, OdDb::kOsModeStart, OdGePoint3d(55, 0, 0)}, {1, a, OdDb::kOsModeEnd, OdGePoint3d(50, 5, 0)},
        {2, a, OdDb::kOsModeCen, OdGePoint3d(50, 0, 0)}}},
      {"partial arc length", partial, OdDbObjectId(),
       {{0, a, OdDb::kOsModeStart, p}, {1, a, OdDb::kOsModeEnd, q}, {2, a, OdDb::kOsModeCen, OdGePoint3d(50, 0, 0)}}},
  };
  for (const auto& k : kCases)
  {
    // The entity of reference 0 doubles as the first argument. The second is null for the kinds
    // that take everything from one arc.
    const OdDbObjectId first = k.refs.front().entity;
    const OdDbObjectId assocId = OdDbDimAssoc::associate(k.dimension, first, k.second);
    ASSERT_FALSE(assocId.isNull()) << k.what;
    OdDbDimAssocPtr assoc = assocId.safeOpenObject();
    // One bit per reference, from bit 0 up: four references give 15 and three give 7.
    EXPECT_EQ(assoc->assocFlag(), (1 << k.refs.size()) - 1) << k.what;
    for (const Ref& r : k.refs)
    {
      const OdDbOsnapPointRef* ref = assoc->pointRef(r.index);
      ASSERT_NE(ref, nullptr) << k.what << " " << r.index;
      // The entity is the last id of the reference's path, so the check looks there.
      EXPECT_EQ(ref->mainEntity().objectIds().last(), r.entity) << k.what << " " << r.index;
      EXPECT_EQ(ref->osnapType(), r.mode) << k.what << " " << r.index;
      EXPECT_TRUE(near(ref->point(), r.point)) << k.what << " " << r.index;
      // End snaps store 1 and the others 0. The partial arc length follows the same rule: its
      // inner points keep the start and end snap types, and only the stored point shows that they
      // lie inside the arc.
      EXPECT_DOUBLE_EQ(ref->nearPointParam(), r.mode == OdDb::kOsModeEnd ? 1.0 : 0.0) << k.what << " " << r.index;
      EXPECT_EQ(ref->mainEntity().subentId().type(),
                r.mode == OdDb::kOsModeEnd ? OdDb::kEdgeSubentType : OdDb::kVertexSubentType)
          << k.what << " " << r.index;
      EXPECT_TRUE(reportsTo(r.entity, assocId)) << k.what << " " << r.index;
    }
    // The dimension is hooked up as well as the entities, so the association hears of changes on
    // both sides.
    EXPECT_TRUE(reportsTo(k.dimension, assocId)) << k.what;
  }
}

// An angle of lines given a circle, and an arc's angle or length given a
// line or a circle, refer to nothing (no class error escapes).
TEST_F(DimensionAssociation, AnEntityOfAnotherKindGivesTheAngleAndArcKindsNoReference)
{
  const OdDbObjectId l1 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
  const OdDbObjectId l2 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 20, 0));
  const OdDbObjectId c = circle(OdGePoint3d(50, 0, 0), 5);
  const OdDbObjectId a = arc(OdGePoint3d(50, 0, 0), 5, 0.0, 1.0);
  const struct
  {
    const char* what;
    OdDbObjectId dimension, first, second;
  } kCases[] = {
      {"lines and a circle", lineAngle(l1, l2, OdGePoint3d(10, 3, 0)), l1, c},
      {"lines without a second", lineAngle(l1, l2, OdGePoint3d(10, 3, 0)), l1, OdDbObjectId()},
      {"three points of a circle", ofArc<OdDb3PointAngularDimension>(a), c, OdDbObjectId()},
      {"arc length of a line", ofArc<OdDbArcDimension>(a), l1, OdDbObjectId()},
  };
  for (const auto& k : kCases)
  {
    OdDbObjectId assocId;
    // The id starts out null and is assigned inside the check. If the call throws, it stays null
    // and the next assertion ends the test before the missing association is opened.
    EXPECT_NO_THROW(assocId = OdDbDimAssoc::associate(k.dimension, k.first, k.second)) << k.what;
    ASSERT_FALSE(assocId.isNull()) << k.what;
    EXPECT_EQ(associationOf(k.dimension)->assocFlag(), 0) << k.what;
    EXPECT_FALSE(reportsTo(k.first, assocId)) << k.what;
  }
}

// The values an aligned dimension's references store: a polyline's first
// vertex is the start of segment 1 and a later vertex k the end of segment k
// (numbered from 1), with the arc angles of bulged segments as near-point
// parameters; a block reference gives two end snaps without subentity.
TEST_F(DimensionAssociation, AnAlignedDimensionStoresItsReferencesByTheEntityKind)
{
  const OdGePoint3d v0(0, 0, 0), v2(6, 4, 0);
  // Builds four vertices with the bulge on the first two segments. It returns the id with the end
  // angle of the first arc and the start angle of the second, which are the parameters expected
  // for vertices 0 and 2. With bulge 0 the caller ignores the angles.
  auto polyline = [&](double bulge) {
    OdDbPolylinePtr made = OdDbPolyline::createObject();
    made->addVertexAt(0, OdGePoint2d(0, 0), bulge), made->addVertexAt(1, OdGePoint2d(3, 2), bulge);
    made->addVertexAt(2, OdGePoint2d(6, 4)), made->addVertexAt(3, OdGePoint2d(3, 4));
    const OdDbObjectId id = add(made.get());
    OdGeCircArc3d arcs[2];
    // Segments are counted from 0 here but from 1 in the stored references, so arcs 0 and 1 belong
    // to the expected indices 1 and 2.
    made->getArcSegAt(0, arcs[0]), made->getArcSegAt(1, arcs[1]);
    return std::make_pair(id, std::make_pair(arcs[0].endAng(), arcs[1].startAng()));
  };
  const auto straight = polyline(0.0), bulged = polyline(0.5);
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  // The insertion point is far from both measured points. The references must still hold (0, 0, 0)
  // and (6, 4, 0), so their points come from the dimension and not from the block's position.
  insert->setPosition(OdGePoint3d(40, 0, 0));
  const OdDbObjectId block = add(insert.get());
  insert = nullptr;
  struct Ref
  {
    OdDb::OsnapMode mode;
    OdDb::SubentType type;
    OdInt64 index;
    double parameter;
  };
  const struct
  {
    const char* what;
    OdDbObjectId entity;
    Ref refs[2];
  } kCases[] = {
      {"straight polyline", straight.first,
       {{OdDb::kOsModeStart, OdDb::kEdgeSubentType, 1, 0.0}, {OdDb::kOsModeEnd, OdDb::kEdgeSubentType, 2, 1.0}}},
      {"bulged polyline", bulged.first,
       {{OdDb::kOsModeStart, OdDb::kEdgeSubentType, 1, bulged.second.first},
        {OdDb::kOsModeEnd, OdDb::kEdgeSubentType, 2, bulged.second.second}}},
      {"block reference", block,
       {{OdDb::kOsModeEnd, OdDb::kNullSubentType, 0, 0.0}, {OdDb::kOsModeEnd, OdDb::kNullSubentType, 0, 0.0}}},
  };
  for (const auto& k : kCases)
  {
    const OdDbObjectId d = aligned(v0, v2);
    // With the second entity left out, the one given serves both extension lines. The flag is
    // therefore 3, bits 0 and 1.
    const OdDbObjectId assocId = OdDbDimAssoc::associate(d, k.entity);
    OdDbDimAssocPtr assoc = assocId.safeOpenObject();
    ASSERT_EQ(assoc->assocFlag(), 3) << k.what;
    for (int i = 0; i < 2; ++i)
    {
      const OdDbOsnapPointRef* ref = assoc->pointRef(i);
      EXPECT_EQ(ref->mainEntity().objectIds().last(), k.entity) << k.what << " " << i;
      EXPECT_EQ(ref->osnapType(), k.refs[i].mode) << k.what << " " << i;
      EXPECT_EQ(ref->mainEntity().subentId().type(), k.refs[i].type) << k.what << " " << i;
      EXPECT_EQ(ref->mainEntity().subentId().index(), k.refs[i].index) << k.what << " " << i;
      EXPECT_DOUBLE_EQ(ref->nearPointParam(), k.refs[i].parameter) << k.what << " " << i;
      EXPECT_TRUE(near(ref->point(), i == 0 ? v0 : v2)) << k.what << " " << i;
    }
    EXPECT_TRUE(reportsTo(k.entity, assocId)) << k.what;
    EXPECT_TRUE(reportsTo(d, assocId)) << k.what;
  }
  // Guards the bulged case: if this angle were 0, it would equal the straight polyline's parameter
  // and the comparison above would prove nothing about arcs.
  EXPECT_NE(bulged.second.first, 0.0);
}

// Without the entities its kind needs, a dimension gets an empty
// association and is not told by it; an entity of a kind that gives no
// snap point leaves the association empty but the dimension told.
TEST_F(DimensionAssociation, AMissingEntityLeavesTheAssociationEmptyAndTheDimensionUntold)
{
  const OdDbObjectId l1 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
  const OdDbObjectId l2 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 20, 0));
  const OdDbObjectId gone = line(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0));
  // The id stays non-null after the erasure, so this case differs from a missing entity. The
  // dimension made for it below runs between the erased line's very end points, so a match by
  // position would succeed if the erasure were ignored.
  change<OdDbLine>(gone, [](OdDbLine* e) { e->erase(true); });
  OdDbTextPtr note = OdDbText::createObject();
  note->setTextString(L"note");
  const OdDbObjectId text = add(note.get());
  note = nullptr;
  const struct
  {
    const char* what;
    OdDbObjectId dimension, first, second;
    // Whether the dimension itself lists the association among its reactors. The flag is 0 in
    // every case, so this is what separates the text from the others.
    bool told;
  } kCases[] = {
      {"lines without a second", lineAngle(l1, l2, OdGePoint3d(10, 3, 0)), l1, OdDbObjectId(), false},
      {"radius of a line", radial(OdGePoint3d(5, 5, 0), 1), l1, OdDbObjectId(), false},
      {"erased entity", aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0)), gone, OdDbObjectId(), false},
      {"aligned to a text", aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0)), text, OdDbObjectId(), true},
  };
  for (const auto& k : kCases)
  {
    const OdDbObjectId assocId = OdDbDimAssoc::associate(k.dimension, k.first, k.second);
    ASSERT_FALSE(assocId.isNull()) << k.what;
    // The returned id must be that of the dictionary entry, not of an object left outside the
    // dictionary.
    EXPECT_EQ(associationOf(k.dimension)->objectId(), assocId) << k.what;
    EXPECT_EQ(associationOf(k.dimension)->assocFlag(), 0) << k.what;
    EXPECT_EQ(reportsTo(k.dimension, assocId), k.told) << k.what;
  }
}

// A second association clears all four references of the first, and its
// entities no longer report to it.
TEST_F(DimensionAssociation, ReassociatingClearsEveryEarlierReference)
{
  const OdDbObjectId l1 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
  const OdDbObjectId l2 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 20, 0));
  const OdDbObjectId c = circle(OdGePoint3d(50, 0, 0), 5);
  const OdDbObjectId d = lineAngle(l1, l2, OdGePoint3d(10, 3, 0));
  const OdDbObjectId assocId = OdDbDimAssoc::associate(d, l1, l2);
  ASSERT_EQ(associationOf(d)->assocFlag(), 15);
  // The existing association is reused, hence the same id. The circle does not fit a two-line
  // angle, so the flag falls from 15 to 0, and the first line loses its reactor although it was
  // passed again.
  EXPECT_EQ(OdDbDimAssoc::associate(d, l1, c), assocId);
  EXPECT_EQ(associationOf(d)->assocFlag(), 0);
  EXPECT_FALSE(reportsTo(l1, assocId));
  EXPECT_FALSE(reportsTo(l2, assocId));
  // no longer tied: the dimension stays where it was
  change<OdDbLine>(l2, [](OdDbLine* e) { e->setEndPoint(OdGePoint3d(0, 20, 0)); });
  OdDb2LineAngularDimensionPtr dim = d.safeOpenObject();
  // The line's end is now at (0, 20, 0), so the old value shows that the edit no longer reaches
  // the dimension.
  EXPECT_TRUE(near(dim->xLine2End(), OdGePoint3d(20, 20, 0)));
}

// A move, a rotation, an end grip and a new radius of the arc: the angle and
// both arc lengths follow (a partial one keeps its points' directions).
TEST_F(DimensionAssociation, AngleAndArcLengthsFollowTheirArc)
{
  const OdDbObjectId a = arc(OdGePoint3d(0, 0, 0), 5, 0.0, M_PI / 2);
  const OdGePoint3d p(5 * std::cos(0.3), 5 * std::sin(0.3), 0), q(5 * std::cos(1.2), 5 * std::sin(1.2), 0);
  const OdDbObjectId angle = ofArc<OdDb3PointAngularDimension>(a);
  const OdDbObjectId length = ofArc<OdDbArcDimension>(a);
  const OdDbObjectId partial = ofArc<OdDbArcDimension>(a, &p, &q);
  // Three dimensions hang on the same arc, so each edit below has to reach three associations.
  for (const OdDbObjectId& d : {angle, length, partial})
    OdDbDimAssoc::associate(d, a);
  auto polar = [](const OdGePoint3d& c, double r, double angle) {
    return c + OdGeVector3d(std::cos(angle), std::sin(angle), 0) * r;
  };
  // The edits accumulate. The radius case still has its centre at (10, 0, 0) from the move and its
  // end angle from the grip, so its expected end is (2, 0, 0).
  const struct
  {
    const char* what;
    std::function<void(OdDbArc*)> edit;
    OdGePoint3d center;
    double radius, start, end;
  } kCases[] = {
      {"move", [](OdDbArc* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))); },
       OdGePoint3d(10, 0, 0), 5, 0.0, M_PI / 2},
      {"end grip", [](OdDbArc* e) { e->setEndAngle(M_PI); }, OdGePoint3d(10, 0, 0), 5, 0.0, M_PI},
      {"radius", [](OdDbArc* e) { e->setRadius(8); }, OdGePoint3d(10, 0, 0), 8, 0.0, M_PI},
  };
  for (const auto& k : kCases)
  {
    change<OdDbArc>(a, k.edit);
    for (const OdDbObjectId& d : {angle, length})
    {
      OdDbDimensionPtr dim = d.safeOpenObject();
      OdGePoint3d c, s, e;
      // The points are read through the concrete classes. The raw pointers stay valid because dim
      // keeps the object open for the whole pass.
      if (OdDb3PointAngularDimension* three = OdDb3PointAngularDimension::cast(dim).get())
        c = three->centerPoint(), s = three->xLine1Point(), e = three->xLine2Point();
      else if (OdDbArcDimension* arcLength = OdDbArcDimension::cast(dim).get())
        c = arcLength->centerPoint(), s = arcLength->xLine1Point(), e = arcLength->xLine2Point();
      EXPECT_TRUE(near(c, k.center)) << k.what;
      EXPECT_TRUE(near(s, polar(k.center, k.radius, k.start))) << k.what;
      EXPECT_TRUE(near(e, polar(k.center, k.radius, k.end))) << k.what;
    }
    OdDbArcDimensionPtr part = partial.safeOpenObject();
    // The inner points keep their angles of 0.3 and 1.2 whatever happens to the arc's end, and
    // only centre and radius carry them along. They are checked apart because the case's start and
    // end angles do not apply to them.
    EXPECT_TRUE(near(part->xLine1Point(), polar(k.center, k.radius, 0.3))) << k.what;
    EXPECT_TRUE(near(part->xLine2Point(), polar(k.center, k.radius, 1.2))) << k.what;
  }
  OdDb3PointAngularDimensionPtr three = angle.safeOpenObject();
  EXPECT_NEAR(three->measurement(), M_PI, 1e-9);
  // The dimension arc was placed 7.5 from the centre and keeps that distance: with the centre at
  // (10, 0, 0) it passes through (17.5, 0, 0), even though the measured arc has grown from radius
  // 5 to 8.
  EXPECT_TRUE(near(three->arcPoint(), OdGePoint3d(17.5, 0, 0)));
}

// A line turned by 15 degrees about the corner: the angle grows by 15
// degrees and its arc stays inside the angle.
TEST_F(DimensionAssociation, ATwoLineAngleMeasuresItsTurnedLine)
{
  const OdDbObjectId l1 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
  const OdDbObjectId l2 = line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 20, 0));
  // Seen from the corner, the arc point (10, 3) is at about 17 degrees, inside the angle of 45.
  // Two crossing lines form several angles, and the arc's position selects the one measured.
  const OdDbObjectId d = lineAngle(l1, l2, OdGePoint3d(10, 3, 0));
  OdDbDimAssoc::associate(d, l1, l2);
  const double turn = 15.0 * M_PI / 180.0;
  // The line starts at the origin, so the rotation leaves its start in place and turns its end
  // from 45 to 60 degrees.
  change<OdDbLine>(l2, [&](OdDbLine* e) { e->transformBy(OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis)); });
  // A parallel shift moves the corner but keeps the angle. The measurement must stay at 60 degrees
  // while the first line's points follow to y = -2.
  change<OdDbLine>(l1, [](OdDbLine* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, -2, 0))); });
  OdDb2LineAngularDimensionPtr dim = d.safeOpenObject();
  EXPECT_NEAR(dim->measurement(), M_PI / 4 + turn, 1e-9);
  OdDbLinePtr turned = l2.safeOpenObject();
  EXPECT_TRUE(near(dim->xLine2End(), turned->endPoint()));
  EXPECT_TRUE(near(dim->xLine1Start(), OdGePoint3d(0, -2, 0)));
}
} // namespace

namespace
{
// A new metric drawing's Standard style has the metric sizes of its header;
// an imperial one keeps the style's own defaults.
TEST(StandardDimensionStyle, TakesTheMetricSizesOfAMetricDrawing)
{
  // Lives on the stack and is declared before the loop, so it outlasts each database created from
  // it.
  OdStaticRxObject<OdDbHostAppServices> services;
  const struct
  {
    OdDb::MeasurementValue measurement;
    double dimasz, dimtxt, dimexo;
  } kCases[] = {{OdDb::kMetric, 2.5, 2.5, 0.625}, {OdDb::kEnglish, 0.18, 0.18, 0.0625}};
  for (const auto& k : kCases)
  {
    // Each case gets a new drawing, created with its default contents, so that a Standard style
    // exists to be read and nothing carries over from the metric case to the imperial one.
    OdDbDatabasePtr db = services.createDatabase(true, k.measurement);
    OdDbDimStyleTableRecordPtr standard = db->getDimStyleStandardId().safeOpenObject();
    EXPECT_DOUBLE_EQ(standard->dimasz(), k.dimasz) << k.measurement;
    EXPECT_DOUBLE_EQ(standard->dimtxt(), k.dimtxt) << k.measurement;
    EXPECT_DOUBLE_EQ(standard->dimexo(), k.dimexo) << k.measurement;
  }
}
} // namespace
