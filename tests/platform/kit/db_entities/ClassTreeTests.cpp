// The entity class tree and the names the classes are registered and filed under.
#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbTrace.h>
#include <kit/DbXline.h>
#include <kit/RxDictionary.h>

#include <gtest/gtest.h>

namespace
{
// Checks the runtime class descriptors of the drawing entities against a table of expected names
// and curve flags. One test walks the table after registering the classes, looks each one up in
// the class dictionary and creates an instance from its descriptor. The other checks relations
// that a table row cannot express: similar shapes that must not derive from each other, casts that
// must fail, and abstract bases that create nothing.
struct ClassCase
{
  OdRxClass* (*desc)();
  const wchar_t* name;
  const wchar_t* dxfName;
  bool isCurve;
};

// Holds the addresses of the desc functions, not their results, so no descriptor is asked for
// until the test has registered the classes. File names may repeat: both polyline classes use
// POLYLINE and both vertex classes VERTEX, so they cannot identify a class.
const ClassCase kClasses[] = {
  {&OdDbLine::desc, L"AcDbLine", L"LINE", true},
  {&OdDbRay::desc, L"AcDbRay", L"RAY", true},
  {&OdDbXline::desc, L"AcDbXline", L"XLINE", true},
  {&OdDbCircle::desc, L"AcDbCircle", L"CIRCLE", true},
  {&OdDbArc::desc, L"AcDbArc", L"ARC", true},
  {&OdDbEllipse::desc, L"AcDbEllipse", L"ELLIPSE", true},
  {&OdDbPolyline::desc, L"AcDbPolyline", L"LWPOLYLINE", true},
  {&OdDbSpline::desc, L"AcDbSpline", L"SPLINE", true},
  {&OdDb2dPolyline::desc, L"AcDb2dPolyline", L"POLYLINE", true},
  {&OdDb3dPolyline::desc, L"AcDb3dPolyline", L"POLYLINE", true},
  {&OdDb2dVertex::desc, L"AcDb2dVertex", L"VERTEX", false},
  {&OdDb3dPolylineVertex::desc, L"AcDb3dPolylineVertex", L"VERTEX", false},
  {&OdDbSequenceEnd::desc, L"AcDbSequenceEnd", L"SEQEND", false},
  {&OdDbPoint::desc, L"AcDbPoint", L"POINT", false},
  {&OdDbFace::desc, L"AcDbFace", L"3DFACE", false},
  {&OdDbSolid::desc, L"AcDbSolid", L"SOLID", false},
  {&OdDbTrace::desc, L"AcDbTrace", L"TRACE", false},
};

TEST(DbEntityClasses, AreEntitiesWithTheirNamesAndCurvesWhereTheyAreCurves)
{
  // Must come first, because the loop expects to find every class in the dictionary.
  odDbInitEntityClasses();
  for (const ClassCase& c : kClasses)
  {
    SCOPED_TRACE(OdAnsiString(OdString(c.name)).c_str());
    OdRxClass* pClass = c.desc();
    // Compares addresses: the dictionary must hold the very descriptor that desc returns, not an
    // equal one.
    EXPECT_EQ(odrxClassDictionary()->getAt(c.name).get(), static_cast<OdRxObject*>(pClass));
    EXPECT_EQ(pClass->name(), OdString(c.name));
    EXPECT_EQ(pClass->dxfName(), OdString(c.dxfName));
    EXPECT_TRUE(pClass->isDerivedFrom(OdDbEntity::desc()));
    EXPECT_EQ(pClass->isDerivedFrom(OdDbCurve::desc()), c.isCurve);
    // Creation through the descriptor proves that the class is concrete and has a working factory.
    OdRxObjectPtr pObj = pClass->create();
    ASSERT_FALSE(pObj.isNull());
    EXPECT_TRUE(pObj->isKindOf(OdDbEntity::desc()));
  }
}

TEST(DbEntityClasses, ArcsAreNotCirclesAndTracesAreNotSolids)
{
  EXPECT_FALSE(OdDbArc::desc()->isDerivedFrom(OdDbCircle::desc()));
  EXPECT_FALSE(OdDbCircle::desc()->isDerivedFrom(OdDbArc::desc()));
  EXPECT_FALSE(OdDbTrace::desc()->isDerivedFrom(OdDbSolid::desc()));
  EXPECT_FALSE(OdDbSolid::desc()->isDerivedFrom(OdDbTrace::desc()));
  EXPECT_TRUE(OdDb2dVertex::desc()->isDerivedFrom(OdDbVertex::desc()));
  EXPECT_TRUE(OdDb3dPolylineVertex::desc()->isDerivedFrom(OdDbVertex::desc()));
  EXPECT_FALSE(OdDb3dPolyline::desc()->isDerivedFrom(OdDb2dPolyline::desc()));
  OdRxObjectPtr pArc = OdDbArc::createObject();
  // A failed cast gives a null pointer and does not throw, so code that handles circles has to
  // treat arcs separately.
  EXPECT_TRUE(OdDbCircle::cast(pArc).isNull());
  EXPECT_FALSE(OdDbCurve::cast(pArc).isNull());
  EXPECT_TRUE(OdDbSolid::cast(OdRxObjectPtr(OdDbTrace::createObject())).isNull());
  // the abstract bases make nothing
  EXPECT_TRUE(OdDbEntity::createObject().isNull());
  EXPECT_TRUE(OdDbCurve::createObject().isNull());
}
}
