// The host helper of the add-in object model, reached as the add-in module
// reaches it (GetOMAPIHelper, the kernel interface) on a started hub with a
// drawing: coordinate-system history, colour picker, hatches by internal
// points, entities and boundary objects, and the editing operations that
// have no engine yet.
#include "ZPTFixtures.h"

#include "zpt/KrOMAPIHelperImpl.h"

#include <maker/KrQtColorPicker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbHatch.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbViewport.h>
#include <kit/HatchPatternManager.h>
#include <kit/SysVarInfo.h>

#include <cmath>

namespace
{
class OMAPIHelper : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    if (HasFatalFailure())
      return;
    // The shipped pattern files, wherever this hub's support path points.
    odDbHatchPatternManager()->setFileFinder([](const OdString& name, OdDb::MeasurementValue) {
      const QString folder = QStringLiteral(OMBREL_SOURCE_DIR "/NERITHQT/defaultfiles/Default Files/Support/");
      const QString file = name.iCompare(L"acadiso.pat") ? QStringLiteral("ombrel.pat") : QStringLiteral("ombreliso.pat");
      return name.iCompare(L"acad.pat") && name.iCompare(L"acadiso.pat") ? OdString()
                                                                          : OdString((folder + file).toStdWString().c_str());
    });
  }
  CKrOMAPIHelper* helper() { return GetOMAPIHelper(); }
  OdDbBlockTableRecordPtr model()
  {
    return OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  OdDbObjectId line(double x1, double y1, double x2, double y2)
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setDatabaseDefaults(database());
    entity->setStartPoint(OdGePoint3d(x1, y1, 0));
    entity->setEndPoint(OdGePoint3d(x2, y2, 0));
    return model()->appendOdDbEntity(entity.get());
  }
  OdDbObjectIdArray square(double x1, double y1, double x2, double y2)
  {
    return {line(x1, y1, x2, y1), line(x2, y1, x2, y2), line(x2, y2, x1, y2), line(x1, y2, x1, y1)};
  }
  OdDbObjectId circle(double x, double y, double r)
  {
    OdDbCirclePtr entity = OdDbCircle::createObject();
    entity->setDatabaseDefaults(database());
    entity->setCenter(OdGePoint3d(x, y, 0));
    entity->setRadius(r);
    return model()->appendOdDbEntity(entity.get());
  }
  std::vector<OdDbHatchPtr> hatches()
  {
    std::vector<OdDbHatchPtr> found;
    for (OdDbBlockTableRecordIteratorPtr it = model()->newIterator(); !it->done(); it->step())
      if (OdDbHatchPtr hatch = OdDbHatch::cast(it->entity()))
        found.push_back(hatch);
    return found;
  }
  OdString hpname() { return odSysVarGet(database(), L"HPNAME")->getString(); }
  double var(const wchar_t* name) { return odSysVarGet(database(), name)->getDouble(); }
};
} // namespace

TEST_F(OMAPIHelper, TheHubRegistersIt)
{
  ASSERT_NE(nullptr, helper());
  EXPECT_NE(nullptr, dynamic_cast<CKrOMAPIHelperImpl*>(helper()));
}

// The history keeps the entry it gives: two reads give the same system; an
// empty history gives false and leaves the values alone.
TEST_F(OMAPIHelper, PreviousCoordinateSystemFromTheHistory)
{
  OdGeMatrix3d matrix = OdGeMatrix3d::translation(OdGeVector3d(7, 7, 7));
  OdDbObjectId named;
  int ortho = -1;
  OdSmartPtr<CKrDatabase> db(database());
  if (!helper()->GetPreviousUCS(db, matrix, named, ortho))
    EXPECT_EQ(-1, ortho);
  ASSERT_TRUE(helper()->SaveCurrentUCS(db));
  for (int read = 0; read < 2; ++read)
  {
    ASSERT_TRUE(helper()->GetPreviousUCS(db, matrix, named, ortho)) << read;
    EXPECT_EQ(0, ortho);
    EXPECT_TRUE(named.isNull());
    EXPECT_TRUE(matrix.isEqualTo(OdGeMatrix3d())) << read;
  }
  EXPECT_FALSE(helper()->SaveCurrentUCS(OdSmartPtr<CKrDatabase>()));
}

// The picker's colour read back as the add-in gets it; other dialogs are ignored.
TEST_F(OMAPIHelper, ColourPickerColours)
{
  std::unique_ptr<CKrDialog> picker(helper()->CreateColorPicker(true, false));
  ASSERT_NE(nullptr, dynamic_cast<CKrQtColorPicker*>(picker.get()));
  struct Row
  {
    const char* name;
    OdCmColor color;
  };
  OdCmColor index1, index200, rgb;
  index1.setColorIndex(1);
  index200.setColorIndex(200);
  rgb.setRGB(10, 200, 255);
  const Row rows[] = {{"index", index1},
                      {"threeDigitIndex", index200},
                      {"trueColour", rgb},
                      {"byLayer", OdCmColor(OdCmEntityColor::kByLayer)},
                      {"byBlock", OdCmColor(OdCmEntityColor::kByBlock)}};
  for (const Row& row : rows)
  {
    helper()->setColorPickerColor(picker.get(), row.color);
    OdCmColor read;
    read.setColorIndex(3);
    helper()->getColorPickerColor(picker.get(), read);
    EXPECT_EQ(row.color.colorMethod(), read.colorMethod()) << row.name;
    EXPECT_EQ(row.color.color(), read.color()) << row.name;
  }
  CKrDialog other(nullptr, false);
  OdCmColor untouched;
  untouched.setColorIndex(4);
  helper()->getColorPickerColor(&other, untouched);
  EXPECT_EQ(4, untouched.colorIndex());
}

// A square with a circle inside, one point between them: one hatch of two
// loops; its pattern and scale reach HPNAME and HPSCALE; a second point in
// the same area adds no loop.
TEST_F(OMAPIHelper, HatchByInternalPoints)
{
  square(0, 0, 10, 10);
  circle(5, 5, 2);
  bool ok = false;
  OdDbHatchPtr hatch = helper()->CreateHatchByInternalPoints(m_document, model(), {OdGePoint3d(1, 1, 0),
                                                             OdGePoint3d(9, 9, 0)}, false, QStringLiteral("ansi31"),
                                                             -0.5, 2.0, &ok);
  ASSERT_TRUE(ok);
  ASSERT_FALSE(hatch.isNull());
  ASSERT_EQ(1u, hatches().size());
  EXPECT_EQ(2, hatches()[0]->numLoops());
  EXPECT_EQ(OdString(L"ANSI31"), hatches()[0]->patternName());
  EXPECT_EQ(OdString(L"ANSI31"), hpname());
  EXPECT_DOUBLE_EQ(2.0, var(L"HPSCALE"));
  EXPECT_NEAR(6.283185307179586 - 0.5, var(L"HPANG"), 1e-12);
  double area = 0;
  ASSERT_EQ(eOk, hatches()[0]->getArea(area));
  EXPECT_NEAR(100 - 4 * 3.14159265358979, area, 1e-6);
  // The helper keeps no loops nor cached boundaries after the operation.
  auto* impl = dynamic_cast<CKrOMAPIHelperImpl*>(helper());
  EXPECT_TRUE(impl->Loops().empty());
  EXPECT_TRUE(impl->BoundaryCache().empty());
}

// Four separate lines chain into one loop; lines that close nothing make no
// hatch and leave the drawing as it was.
TEST_F(OMAPIHelper, HatchByEntities)
{
  bool ok = false;
  helper()->CreateHatchByEntities(m_document, model(), square(0, 0, 10, 10), false, QStringLiteral("ANSI31"), 0, 1,
                                  &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(1u, hatches().size());
  EXPECT_EQ(1, hatches()[0]->numLoops());
  OdDbObjectIdArray assoc;
  hatches()[0]->getAssocObjIdsAt(0, assoc);
  EXPECT_EQ(4u, assoc.size());

  const OdDbObjectIdArray open = {line(20, 0, 30, 0), line(30, 0, 30, 10)};
  ok = true;
  helper()->CreateHatchByEntities(m_document, model(), open, false, QStringLiteral("ANSI31"), 0, 1, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(1u, hatches().size());
}

// The boundary objects go once the hatch has their loops; the hatch is not associative.
TEST_F(OMAPIHelper, HatchByBoundaryConsumesTheBoundary)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setDatabaseDefaults(database());
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(4, 0));
  polyline->addVertexAt(2, OdGePoint2d(4, 4));
  polyline->setClosed(true);
  const OdDbObjectId id = model()->appendOdDbEntity(polyline.get());
  polyline.release();
  bool ok = false;
  helper()->CreateHatchByBoundary(m_document, model(), {id}, false, QStringLiteral("SOLID"), 0, 1, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(1u, hatches().size());
  EXPECT_FALSE(hatches()[0]->associative());
  EXPECT_TRUE(id.isErased());
}

// An unknown pattern fails and leaves the variables; temporary hatches stay
// out of the drawing but hold their loops.
TEST_F(OMAPIHelper, UnknownPatternAndTemporaryHatches)
{
  const OdDbObjectIdArray ids = square(0, 0, 10, 10);
  const OdString before = hpname();
  bool ok = true;
  helper()->CreateHatchByEntities(m_document, model(), ids, false, QStringLiteral("NO_SUCH_PATTERN"), 0, 1, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(before, hpname());
  EXPECT_TRUE(hatches().empty());

  OdDbHatchPtr temporary =
      helper()->CreateHatchByEntities(m_document, model(), ids, true, QStringLiteral("ANSI31"), 0, 1, &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(hatches().empty());
  EXPECT_FALSE(temporary->isDBRO());
  EXPECT_EQ(1, temporary->numLoops());
}

// Without their engines the editing operations answer failure and change nothing.
TEST_F(OMAPIHelper, EditingOperationsAnswerFailure)
{
  const OdDbObjectIdArray ids = {line(0, 0, 10, 0), line(0, 0, 0, 10)};
  const OdArray<OdGePoint3d> picks = {OdGePoint3d(5, 0, 0), OdGePoint3d(0, 5, 0)};
  EXPECT_FALSE(helper()->filletEntities(m_document, model(), ids, picks));
  EXPECT_FALSE(helper()->chamferEntities(m_document, model(), ids, picks));
  EXPECT_FALSE(helper()->filletPolyline(m_document, model(), ids[0]));
  EXPECT_FALSE(helper()->chamferPolyline(m_document, model(), ids[0]));
  EXPECT_TRUE(helper()->CreateViewportByEntity(database(), ids[0]).isNull());
  OdGePoint3d a(0, 0, 0), b(10, 10, 0);
  EXPECT_TRUE(helper()->CreateRectangularViewport(m_document, 0, false, a, b).isNull());
  OdDbLinePtr first = OdDbLine::cast(ids[0].safeOpenObject());
  EXPECT_EQ(OdGePoint3d(10, 0, 0), first->endPoint());
}

TEST_F(OMAPIHelper, PointInPolygonAndTheHatchEntry)
{
  const OdGePoint2d square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_TRUE(helper()->isOMAPIPointBelongPoly(OdGePoint2d(2, 2), square, 4, OdGeContext::gTol));
  EXPECT_FALSE(helper()->isOMAPIPointBelongPoly(OdGePoint2d(5, 2), square, 4, OdGeContext::gTol));
  EXPECT_EQ(0, api()->zpt_hatch(nullptr, nullptr));
}
