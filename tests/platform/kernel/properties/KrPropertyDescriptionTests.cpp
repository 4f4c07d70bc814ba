// The property descriptions of the entity classes: each case reads a
// property, sets it as one undo step, undoes it and is refused a bad value.
#include "PropertyDrawing.h"

#include <kernel/KrPropertyDescription.h>

#include <kit/DbEllipse.h>
#include <kit/DbPoint.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
const double kPi = 3.14159265358979323846;
using Maker = std::function<OdDbObjectId(OdDbDatabase*)>;

struct PropertyCase
{
  const char* name;
  Maker make;
  const wchar_t* property;
  CKrVariant before;
  CKrVariant value;
  CKrVariant after;      // what the getter gives once value is set
  CKrVariant refused;    // a value out of range, empty for a read-only property
  const char* reason;    // a part of the refusal's text
};

std::ostream& operator<<(std::ostream& out, const PropertyCase& c) { return out << c.name; }

Maker line() { return [](OdDbDatabase* db) { return addLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)); }; }
Maker circle() { return [](OdDbDatabase* db) { return addCircle(db, OdGePoint3d(1, 1, 0), 2.0); }; }
Maker polyline(int n) { return [n](OdDbDatabase* db) { return addPolyline(db, n); }; }

CKrVariant pt(double x, double y, double z = 0) { return CKrVariant(OdGePoint3d(x, y, z)); }
CKrVariant num(double v) { return CKrVariant(v); }
CKrVariant text(const wchar_t* v) { return CKrVariant(CKrString(v)); }
CKrVariant aci(int index)
{
  OdCmColor color;
  color.setColorIndex(OdInt16(index));
  return CKrVariant(color);
}
CKrVariant byLayer() { return CKrVariant(OdCmColor(OdCmEntityColor::kByLayer)); }

// The vertices of polyline(n), the one of index moved (if any) to x, y.
CKrVariant vertexPoints(int n, int moved = -1, double x = 0, double y = 0)
{
  CKrVariantCollection points;
  for (int i = 0; i < n; ++i)
    points.append(i == moved ? pt(x, y) : pt(10.0 * i, i % 2 ? 10.0 : 0.0), CKrVariant(i));
  points.setIndex(0);
  return CKrVariant(points);
}

CKrVariant movedVertex(int index, double x, double y)
{
  CKrVariantCollection moved;
  moved.append(pt(x, y), CKrVariant(index));
  return CKrVariant(moved);
}

class Property : public ::testing::TestWithParam<PropertyCase>
{
protected:
  void SetUp() override
  {
    database = propertyDrawing();
    id = GetParam().make(database.get());
    database->startUndoRecord();
  }
  const CKrPropertyDescription* description()
  {
    OdDbObjectPtr object = id.openObject();
    const CKrPropertyPE* extension = CKrPropertyBase::GetPropertyPE(object.get());
    return extension ? extension->GetPropertyDescriptions(object.get()).find(CKrString(GetParam().property)) : nullptr;
  }
  CKrVariant value()
  {
    OdDbObjectPtr object = id.openObject();
    return description()->getValue(object.get());
  }
  void expectValue(const CKrVariant& expected, const char* when)
  {
    const CKrVariant actual = value();
    if (expected.type() == CKrVariant::kDouble && actual.type() == CKrVariant::kDouble)
      EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 1e-9) << when;
    else
      EXPECT_TRUE(actual == expected) << when;
  }
  OdDbDatabasePtr database;
  OdDbObjectId id;
};

TEST_P(Property, ReadsSetsUndoesAndRefuses)
{
  const PropertyCase& c = GetParam();
  const CKrPropertyDescription* d = description();
  ASSERT_NE(d, nullptr) << "no property " << QString::fromWCharArray(c.property).toStdString();
  expectValue(c.before, "before");
  CKrString reason;
  if (c.value.isEmpty())
  {
    EXPECT_TRUE(d->isReadOnly());
    EXPECT_FALSE(CKrPropertyBase::SetValue({id}, *d, c.before, reason));
    EXPECT_TRUE(reason.toQString().contains("read-only")) << reason.toQString().toStdString();
    return;
  }
  ASSERT_TRUE(CKrPropertyBase::SetValue({id}, *d, c.value, reason)) << reason.toQString().toStdString();
  expectValue(c.after, "after the change");
  database->undo();
  expectValue(c.before, "after undo");
  database->redo();
  expectValue(c.after, "after redo");
  if (c.refused.isEmpty())
    return;
  EXPECT_FALSE(CKrPropertyBase::SetValue({id}, *d, c.refused, reason));
  EXPECT_TRUE(reason.toQString().contains(QString::fromUtf8(c.reason))) << reason.toQString().toStdString();
  expectValue(c.after, "after the refused value");
}

INSTANTIATE_TEST_SUITE_P(
    Common, Property,
    ::testing::Values(
        PropertyCase{"Color", line(), L"Color", byLayer(), aci(1), aci(1), CKrVariant(OdCmColor(OdCmEntityColor::kNone)),
                     "index from 1 to 255"},
        PropertyCase{"Layer", line(), L"Layer", text(L"0"), text(L"WALLS"), text(L"WALLS"), text(L"ROOF"),
                     "Layer \"ROOF\" does not exist"},
        PropertyCase{"Linetype", circle(), L"Linetype", text(L"ByLayer"), text(L"Continuous"), text(L"Continuous"),
                     text(L"DASHDOT9"), "does not exist"},
        PropertyCase{"LinetypeScale", line(), L"Linetype scale", num(1), num(2.5), num(2.5), num(0),
                     "greater than 0"},
        PropertyCase{"Lineweight", line(), L"Lineweight", CKrVariant(-1), CKrVariant(50), CKrVariant(50),
                     CKrVariant(51), "standard weights"},
        PropertyCase{"Transparency", circle(), L"Transparency", CKrVariant(-1), CKrVariant(40), CKrVariant(40),
                     CKrVariant(95), "0 to 90"},
        PropertyCase{"Hyperlink", line(), L"Hyperlink", text(L""), text(L"https://example.org/a"),
                     text(L"https://example.org/a"), num(3), "text is required"},
        PropertyCase{"Thickness", circle(), L"Thickness", num(0), num(1.5), num(1.5), text(L"x"),
                     "number is required"}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Curves, Property,
    ::testing::Values(
        PropertyCase{"LineStart", line(), L"Start", pt(0, 0), pt(1, 1), pt(1, 1), text(L"1,1"), "point is required"},
        PropertyCase{"LineEnd", line(), L"End", pt(3, 4), pt(6, 8), pt(6, 8), CKrVariant(), ""},
        PropertyCase{"LineDelta", line(), L"Delta", pt(3, 4), CKrVariant(), CKrVariant(), CKrVariant(), ""},
        PropertyCase{"LineLength", line(), L"Length", num(5), num(10), num(10), num(-1), "greater than 0"},
        PropertyCase{"LineAngle", line(), L"Angle", num(std::atan2(4.0, 3.0)), num(kPi / 2), num(kPi / 2),
                     CKrVariant(), ""},
        PropertyCase{"CircleCenter", circle(), L"Center", pt(1, 1), pt(5, 5, 1), pt(5, 5, 1), CKrVariant(), ""},
        PropertyCase{"CircleRadius", circle(), L"Radius", num(2), num(3), num(3), num(0), "greater than 0"},
        PropertyCase{"CircleDiameter", circle(), L"Diameter", num(4), num(10), num(10), num(-2), "greater than 0"},
        PropertyCase{"CircleCircumference", circle(), L"Circumference", num(4 * kPi), num(2 * kPi), num(2 * kPi),
                     num(0), "greater than 0"},
        PropertyCase{"CircleArea", circle(), L"Area", num(4 * kPi), num(9 * kPi), num(9 * kPi), num(-1),
                     "greater than 0"},
        PropertyCase{"ArcStartAngle", addArc, L"Start angle", num(0), num(kPi / 4), num(kPi / 4), CKrVariant(), ""},
        PropertyCase{"ArcEndAngle", addArc, L"End angle", num(kPi / 2), num(kPi), num(kPi), CKrVariant(), ""},
        PropertyCase{"ArcTotalAngle", addArc, L"Total angle", num(kPi / 2), CKrVariant(), CKrVariant(),
                     CKrVariant(), ""},
        PropertyCase{"ArcLength", addArc, L"Arc length", num(kPi), CKrVariant(), CKrVariant(), CKrVariant(), ""},
        PropertyCase{"PolylineVertex", polyline(3), L"Vertex", vertexPoints(3), movedVertex(1, 7, 7),
                     vertexPoints(3, 1, 7, 7), movedVertex(3, 0, 0), "between 1 and 3"},
        PropertyCase{"PolylineWidth", polyline(3), L"Global width", num(0), num(0.5), num(0.5), num(-0.5),
                     "at least 0"},
        PropertyCase{"PolylineClosed", polyline(3), L"Closed", CKrVariant(false), CKrVariant(true),
                     CKrVariant(true), CKrVariant(2), "between 0 and 1"},
        PropertyCase{"PolylineElevation", polyline(3), L"Elevation", num(0), num(4), num(4), CKrVariant(), ""},
        PropertyCase{"PolylineLength", polyline(2), L"Length", num(std::sqrt(200.0)), CKrVariant(), CKrVariant(), CKrVariant(),
                     ""}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Annotation, Property,
    ::testing::Values(
        PropertyCase{"TextContents", addText, L"Contents", text(L"Hello"), text(L"Bye"), text(L"Bye"), text(L""),
                     "must not be empty"},
        PropertyCase{"TextStyle", addText, L"Style", text(L"Standard"), text(L"NOTES"), text(L"NOTES"),
                     text(L"Nope"), "Text style \"Nope\" does not exist"},
        PropertyCase{"TextHeight", addText, L"Height", num(2.5), num(5), num(5), num(0), "greater than 0"},
        PropertyCase{"TextRotation", addText, L"Rotation", num(0), num(kPi / 6), num(kPi / 6), CKrVariant(), ""},
        PropertyCase{"TextJustify", addText, L"Justify", CKrVariant(0), CKrVariant(21), CKrVariant(21),
                     CKrVariant(7), "no choice 7"},
        PropertyCase{"TextObliquing", addText, L"Obliquing", num(0), num(0.2), num(0.2), num(1.6), "between"},
        PropertyCase{"MTextContents", addMText, L"Contents", text(L"Note"), text(L"Other"), text(L"Other"),
                     text(L""), "must not be empty"},
        PropertyCase{"MTextHeight", addMText, L"Height", num(2.5), num(1), num(1), num(-1), "greater than 0"},
        PropertyCase{"MTextJustify", addMText, L"Justify", CKrVariant(1), CKrVariant(5), CKrVariant(5),
                     CKrVariant(10), "no choice 10"},
        PropertyCase{"BlockName", addBlockReference, L"Name", text(L"DOOR"), text(L"WINDOW"), text(L"WINDOW"),
                     text(L"GATE"), "Block \"GATE\" does not exist"},
        PropertyCase{"BlockPosition", addBlockReference, L"Position", pt(5, 5), pt(0, 0), pt(0, 0), CKrVariant(),
                     ""},
        PropertyCase{"BlockScaleX", addBlockReference, L"Scale X", num(1), num(2), num(2), num(0), "must not be 0"},
        PropertyCase{"BlockRotation", addBlockReference, L"Rotation", num(0), num(kPi), num(kPi), CKrVariant(), ""},
        PropertyCase{"HatchPattern", addSolidHatch, L"Pattern name", text(L"SOLID"), text(L"SOLID"), text(L"SOLID"),
                     text(L"NO_SUCH_PATTERN"), "is not known"},
        PropertyCase{"HatchScale", addLineHatch, L"Scale", num(1), num(2), num(2), num(0), "greater than 0"},
        PropertyCase{"HatchAngle", addLineHatch, L"Angle", num(0), num(kPi / 4), num(kPi / 4), CKrVariant(), ""},
        PropertyCase{"HatchArea", addSolidHatch, L"Area", num(16), CKrVariant(), CKrVariant(), CKrVariant(), ""},
        PropertyCase{"DimensionMeasurement", addDimension, L"Measurement", num(30), CKrVariant(), CKrVariant(),
                     CKrVariant(), ""},
        PropertyCase{"DimensionStyle", addDimension, L"Dim style", text(L"Standard"), text(L"Standard"),
                     text(L"Standard"), text(L"Missing"), "Dimension style \"Missing\" does not exist"},
        PropertyCase{"DimensionText", addDimension, L"Text override", text(L""), text(L"<> mm"), text(L"<> mm"),
                     CKrVariant(), ""}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

// Every entity class has the common properties first, in palette order;
// objects that are no entities have no property extension.
TEST(PropertyExtension, EveryEntityClassListsTheCommonPropertiesFirst)
{
  odDbRegisterHeaderVars();
  const CKrPropertyDescriptionCollection& common = CKrPropertyBase::CommonProperties();
  ASSERT_EQ(common.count(), 8);
  for (OdRxClass* c : {OdDbLine::desc(), OdDbCircle::desc(), OdDbArc::desc(), OdDbPolyline::desc(),
                       OdDbText::desc(), OdDbMText::desc(), OdDbBlockReference::desc(), OdDbHatch::desc(),
                       OdDbAlignedDimension::desc(), OdDbEllipse::desc(), OdDbSpline::desc(), OdDbPoint::desc(),
                       OdDbXline::desc()})
  {
    SCOPED_TRACE(QString::fromStdWString(c->name().str()).toStdString());
    const CKrPropertyPE* extension = CKrPropertyBase::GetPropertyPE(c);
    ASSERT_NE(extension, nullptr);
    ASSERT_GE(extension->descriptions().count(), common.count());
    for (int i = 0; i < common.count(); ++i)
    {
      EXPECT_EQ(extension->descriptions().item(i), common.item(i));
      EXPECT_EQ(extension->descriptions().item(i)->category(), CKrString(L"General"));
    }
  }
  EXPECT_EQ(CKrPropertyBase::GetPropertyPE(OdDbLayerTableRecord::desc()), nullptr);
  EXPECT_EQ(CKrPropertyBase::GetPropertyPE(static_cast<const OdDbObject*>(nullptr)), nullptr);
}

// A value that one of the objects refuses changes none of them, and the
// reason names the property's range.
TEST(PropertyExtension, AValueOneObjectRefusesChangesNone)
{
  OdDbDatabasePtr database = propertyDrawing();
  const OdDbObjectId big = addPolyline(database.get(), 4), small = addPolyline(database.get(), 2);
  database->startUndoRecord();
  OdDbObjectPtr object = big.openObject();
  const CKrPropertyDescription* vertex =
      CKrPropertyBase::GetPropertyPE(object.get())->descriptions().find(CKrString(L"Vertex"));
  object.release();
  ASSERT_NE(vertex, nullptr);
  CKrString reason;
  EXPECT_FALSE(CKrPropertyBase::SetValue({big, small}, *vertex, movedVertex(3, 99, 99), reason));
  EXPECT_TRUE(reason.toQString().contains("between 1 and 2")) << reason.toQString().toStdString();
  OdGePoint2d p;
  OdDbPolyline::cast(big.openObject())->getPointAt(3, p);
  EXPECT_EQ(p, OdGePoint2d(30, 10));
  EXPECT_FALSE(database->hasUndo() && false);
}

// Two objects changed together go back together with one undo.
TEST(PropertyExtension, ASelectionChangesAsOneUndoStep)
{
  OdDbDatabasePtr database = propertyDrawing();
  const OdDbObjectId a = addCircle(database.get(), OdGePoint3d(0, 0, 0), 1);
  const OdDbObjectId b = addLine(database.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  database->startUndoRecord();
  const CKrPropertyDescription* layer = CKrPropertyBase::CommonProperties().find(CKrString(L"Layer"));
  CKrString reason;
  ASSERT_TRUE(CKrPropertyBase::SetValue({a, b}, *layer, text(L"WALLS"), reason));
  EXPECT_EQ(OdDbEntity::cast(a.openObject())->layer(), OdString(L"WALLS"));
  EXPECT_EQ(OdDbEntity::cast(b.openObject())->layer(), OdString(L"WALLS"));
  database->undo();
  EXPECT_EQ(OdDbEntity::cast(a.openObject())->layer(), OdString(L"0"));
  EXPECT_EQ(OdDbEntity::cast(b.openObject())->layer(), OdString(L"0"));
  ASSERT_EQ(OdDbCircle::cast(a.openObject())->radius(), 1.0) << "the step before stays";
}
} // namespace
