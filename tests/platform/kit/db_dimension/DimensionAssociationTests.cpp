// Associative dimensions: the association ties a dimension to its circle or
// to the curves its extension lines start at, and the dimension follows
// them when they move, stretch or change (in the change's undo step); an
// erased object takes the link with it.
#include <kit/DbAlignedDimension.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRotatedDimension.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
bool near(const OdGePoint3d& a, const OdGePoint3d& b) { return a.distanceTo(b) <= 1e-9; }

class DimensionAssociation : public ::testing::Test
{
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  void SetUp() override { db->createDefaultSymbolTables(); }
  OdDbObjectId add(OdDbEntity* entity)
  {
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
    d->setCenter(c), d->setChordPoint(c + OdGeVector3d(r, 0, 0));
    return add(d.get());
  }
  OdDbObjectId aligned(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
    d->setXLine1Point(a), d->setXLine2Point(b), d->setDimLinePoint(a + OdGeVector3d(0, 3, 0));
    return add(d.get());
  }
  template <class Kit>
  void change(const OdDbObjectId& id, const std::function<void(Kit*)>& edit)
  {
    OdSmartPtr<Kit> object = Kit::cast(id.safeOpenObject(OdDb::kForWrite));
    edit(object.get());
  }
  bool associated(const OdDbObjectId& dimension)
  {
    OdDbObjectPtr d = dimension.safeOpenObject();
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
  made->setChordPoint(OdGePoint3d(0, 3, 0)), made->setFarChordPoint(OdGePoint3d(0, -3, 0));
  const OdDbObjectId d = add(made.get());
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
  const OdDbObjectId first = line(OdGePoint3d(0, 0, 0), OdGePoint3d(0, -5, 0));
  const OdDbObjectId second = line(OdGePoint3d(0, -5, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId d = aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(OdDbDimAssoc::curveEndingAt(db->getModelSpaceId(), OdGePoint3d(10, 0, 0)), second);
  OdDbDimAssoc::associate(d, first, second);
  change<OdDbLine>(second, [](OdDbLine* e) { e->setEndPoint(OdGePoint3d(12, 0, 0)); });
  change<OdDbLine>(first, [](OdDbLine* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))); });
  OdDbAlignedDimensionPtr dim = d.safeOpenObject();
  EXPECT_TRUE(near(dim->xLine1Point(), OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(dim->xLine2Point(), OdGePoint3d(12, 0, 0)));
  EXPECT_NEAR(dim->measurement(), 11.0, 1e-12);
}

// The dimension's change belongs to the change of its circle: one undo
// takes both back.
TEST_F(DimensionAssociation, UndoingTheMoveTakesTheDimensionBackToo)
{
  db->startUndoRecord();
  const OdDbObjectId c = circle(OdGePoint3d(30, 0, 0), 4);
  const OdDbObjectId d = radial(OdGePoint3d(30, 0, 0), 4);
  OdDbDimAssoc::associate(d, c);
  db->startUndoRecord();
  change<OdDbCircle>(c, [](OdDbCircle* e) { e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))); });
  {
    OdDbRadialDimensionPtr moved = d.safeOpenObject();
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
  EXPECT_FALSE(associated(d));
  OdDbRadialDimensionPtr dim = d.safeOpenObject();
  EXPECT_TRUE(near(dim->chordPoint(), OdGePoint3d(2, 0, 0)));
}

// A rotated dimension whose origins end no curve, and a radius of a line, get no references.
TEST_F(DimensionAssociation, WhatGivesNoSnapPointIsNotReferenced)
{
  const OdDbObjectId l = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  const OdDbObjectId d = radial(OdGePoint3d(5, 5, 0), 1);
  const OdDbObjectId assocId = OdDbDimAssoc::associate(d, l);
  ASSERT_FALSE(assocId.isNull());
  OdDbDimAssocPtr assoc = assocId.safeOpenObject();
  EXPECT_EQ(assoc->assocFlag(), 0);
  EXPECT_TRUE(OdDbDimAssoc::associate(OdDbObjectId(), l).isNull());
  EXPECT_TRUE(OdDbDimAssoc::curveEndingAt(db->getModelSpaceId(), OdGePoint3d(7, 7, 0)).isNull());
}
} // namespace

namespace
{
// A new metric drawing's Standard style has the metric sizes of its header;
// an imperial one keeps the style's own defaults.
TEST(StandardDimensionStyle, TakesTheMetricSizesOfAMetricDrawing)
{
  OdStaticRxObject<OdDbHostAppServices> services;
  const struct
  {
    OdDb::MeasurementValue measurement;
    double dimasz, dimtxt, dimexo;
  } kCases[] = {{OdDb::kMetric, 2.5, 2.5, 0.625}, {OdDb::kEnglish, 0.18, 0.18, 0.0625}};
  for (const auto& k : kCases)
  {
    OdDbDatabasePtr db = services.createDatabase(true, k.measurement);
    OdDbDimStyleTableRecordPtr standard = db->getDimStyleStandardId().safeOpenObject();
    EXPECT_DOUBLE_EQ(standard->dimasz(), k.dimasz) << k.measurement;
    EXPECT_DOUBLE_EQ(standard->dimtxt(), k.dimtxt) << k.measurement;
    EXPECT_DOUBLE_EQ(standard->dimexo(), k.dimexo) << k.measurement;
  }
}
} // namespace
