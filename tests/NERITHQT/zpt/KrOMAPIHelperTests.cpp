// The host helper of the add-in object model, reached as the add-in module
// reaches it (GetOMAPIHelper, the kernel interface) on a started hub with a
// drawing: coordinate-system history, colour picker, hatches by internal
// points, entities and boundary objects, and the editing operations that
// have no engine yet.
#include "ZPTFixtures.h"

#include "omhelper/KrOMAPIHelperImpl.h"

#include <algorithm>
#include <maker/KrQtColorPicker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDialog.h>
#include <kernel/KrFileData.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbHatch.h>
#include <kit/DbLayout.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbViewport.h>
#include <kit/GeExtents3d.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/HatchPatternManager.h>
#include <kit/SysVarInfo.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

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

  // A turned and moved system without a name or a view comes back as its matrix.
  db->setUCSORG(OdGePoint3d(10, 10, 0));
  db->setUCSXDIR(OdGeVector3d(0, 1, 0));
  db->setUCSYDIR(OdGeVector3d(-1, 0, 0));
  ASSERT_TRUE(helper()->SaveCurrentUCS(db));
  ASSERT_TRUE(helper()->GetPreviousUCS(db, matrix, named, ortho));
  EXPECT_EQ(0, ortho);
  EXPECT_TRUE(named.isNull());
  OdGeMatrix3d expected;
  expected.setCoordSystem(OdGePoint3d(10, 10, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0),
                          OdGeVector3d(0, 0, 1));
  EXPECT_TRUE(matrix.isEqualTo(expected));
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

// The boundary objects stay beside the hatch, which follows them when associative.
TEST_F(OMAPIHelper, HatchByBoundaryKeepsTheBoundary)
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
  EXPECT_FALSE(id.isErased());
  OdDbObjectIdArray sources;
  if (hatches()[0]->associative())
    hatches()[0]->getAssocObjIdsAt(0, sources);
  EXPECT_EQ(hatches()[0]->associative() ? 1u : 0u, sources.size());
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

// The editing operations reach the maker's engines: a fillet of two lines
// adds its arc and trims them; a refused one (parallel lines) changes
// nothing; a viewport needs a sheet.
TEST_F(OMAPIHelper, EditingOperationsReachTheEngines)
{
  database()->setFILLETRAD(2.0);
  const OdDbObjectIdArray ids = {line(0, 0, 10, 0), line(0, 0, 0, 10)};
  const OdArray<OdGePoint3d> picks = {OdGePoint3d(5, 0, 0), OdGePoint3d(0, 5, 0)};
  ASSERT_TRUE(helper()->filletEntities(m_document, model(), ids, picks));
  OdDbLinePtr first = OdDbLine::cast(ids[0].safeOpenObject());
  EXPECT_NEAR(2.0, std::min(first->startPoint().x, first->endPoint().x), 1e-9);

  const OdDbObjectIdArray parallel = {line(0, 20, 10, 20), line(0, 30, 10, 30)};
  const OdArray<OdGePoint3d> parallelPicks = {OdGePoint3d(5, 20, 0), OdGePoint3d(5, 30, 0)};
  EXPECT_FALSE(helper()->chamferEntities(m_document, model(), parallel, parallelPicks));
  OdDbLinePtr untouched = OdDbLine::cast(parallel[0].safeOpenObject());
  EXPECT_EQ(OdGePoint3d(10, 20, 0), untouched->endPoint());
  // a line is no polyline and no closed boundary in model space
  EXPECT_FALSE(helper()->filletPolyline(m_document, model(), parallel[0]));
  EXPECT_FALSE(helper()->chamferPolyline(m_document, model(), parallel[0]));
  EXPECT_TRUE(helper()->CreateViewportByEntity(database(), parallel[0]).isNull());
}

TEST_F(OMAPIHelper, PointInPolygonAndTheHatchEntry)
{
  const OdGePoint2d square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_TRUE(helper()->isOMAPIPointBelongPoly(OdGePoint2d(2, 2), square, 4, OdGeContext::gTol));
  EXPECT_FALSE(helper()->isOMAPIPointBelongPoly(OdGePoint2d(5, 2), square, 4, OdGeContext::gTol));
  EXPECT_EQ(0, api()->zpt_hatch(nullptr, nullptr));
}

namespace
{
OMAPI_HatchLoop idsLoop(const OdDbObjectIdArray& ids, OdInt32 type = 0)
{
  OMAPI_HatchLoop loop;
  loop.objectIds = ids;
  loop.typeBits = type;
  return loop;
}

class OMAPIHelperLoops : public OMAPIHelper
{
protected:
  CKrOMAPIHelperImpl& impl() { return *dynamic_cast<CKrOMAPIHelperImpl*>(helper()); }
  OdDbObjectId arc()
  {
    OdDbArcPtr entity = OdDbArc::createObject();
    entity->setDatabaseDefaults(database());
    entity->setCenter(OdGePoint3d(50, 0, 0));
    entity->setRadius(3);
    entity->setStartAngle(0);
    entity->setEndAngle(3.0);
    return model()->appendOdDbEntity(entity.get());
  }
  // A block of two separate unit squares, inserted once.
  OdDbObjectId twoSquareBlock()
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(database()->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(QStringLiteral("TWOSQUARES%1").arg(++m_blocks).toStdWString().c_str()));
    const OdDbObjectId blockId = table->add(block.get());
    for (double x : {0.0, 5.0})
      for (const auto& ends : {std::make_pair(OdGePoint3d(x, 0, 0), OdGePoint3d(x + 1, 0, 0)),
                               std::make_pair(OdGePoint3d(x + 1, 0, 0), OdGePoint3d(x + 1, 1, 0)),
                               std::make_pair(OdGePoint3d(x + 1, 1, 0), OdGePoint3d(x, 1, 0)),
                               std::make_pair(OdGePoint3d(x, 1, 0), OdGePoint3d(x, 0, 0))})
      {
        OdDbLinePtr edge = OdDbLine::createObject();
        edge->setStartPoint(ends.first);
        edge->setEndPoint(ends.second);
        block->appendOdDbEntity(edge.get());
      }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(database());
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(100, 100, 0));
    return model()->appendOdDbEntity(reference.get());
  }
  int m_blocks = 0;
};
} // namespace

// Validation: loops kept, entities split, open curves chained; a chain that
// does not close is no loop.
TEST_F(OMAPIHelperLoops, ValidLoops)
{
  struct Row
  {
    const char* name;
    std::function<std::list<OMAPI_HatchLoop>()> loops;
    bool solid;
    std::vector<unsigned> idsPerLoop;
  };
  const Row rows[] = {
      {"FourLinesChainIntoOneLoop", [&] { return std::list<OMAPI_HatchLoop>{idsLoop(square(0, 0, 10, 10))}; }, false, {4}},
      {"LinesGivenOneLoopEachChainToo",
       [&] {
         std::list<OMAPI_HatchLoop> loops;
         for (const OdDbObjectId& id : square(0, 0, 10, 10))
           loops.push_back(idsLoop({id}, OdDbHatch::kExternal));
         return loops;
       },
       true, {4}},
      {"ClosedCircleOnItsOwn", [&] { return std::list<OMAPI_HatchLoop>{idsLoop({circle(5, 5, 1)})}; }, true, {1}},
      {"SingleOpenArcWithItsChord", [&] { return std::list<OMAPI_HatchLoop>{idsLoop({arc()})}; }, false, {1}},
      {"SingleOpenArcNotSolid", [&] { return std::list<OMAPI_HatchLoop>{idsLoop({arc()})}; }, true, {}},
      {"OpenChainIsNoLoop",
       [&] { return std::list<OMAPI_HatchLoop>{idsLoop({line(0, 0, 10, 0), line(10, 0, 10, 10)})}; }, false, {}},
      {"BlockReferenceOneLoopPerPart", [&] { return std::list<OMAPI_HatchLoop>{idsLoop({twoSquareBlock()})}; }, false,
       {1, 1}},
      {"DerivedLoopKeptAsItIs",
       [&] { return std::list<OMAPI_HatchLoop>{idsLoop({line(0, 0, 1, 0)}, OdDbHatch::kDerived)}; }, false, {1}},
  };
  for (const Row& row : rows)
  {
    const std::list<OMAPI_HatchLoop> valid = impl().createValidLoops(row.loops(), row.solid);
    ASSERT_EQ(row.idsPerLoop.size(), valid.size()) << row.name;
    auto it = valid.begin();
    for (unsigned ids : row.idsPerLoop)
      EXPECT_EQ(ids, (it++)->objectIds.size()) << row.name;
  }
  // The parts of a block reference come with their edges.
  const std::list<OMAPI_HatchLoop> parts = impl().createValidLoops({idsLoop({twoSquareBlock()})}, false);
  for (const OMAPI_HatchLoop& part : parts)
    EXPECT_TRUE(CKrOMAPIHelperImpl::validLoopOnItsOwn(part.curves));
}

TEST_F(OMAPIHelperLoops, CurvesOnTheirOwnAndTheirExtents)
{
  OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(4, 0)), b(OdGePoint2d(4, 0), OdGePoint2d(2, 3)),
      c(OdGePoint2d(2, 3), OdGePoint2d(0, 0)), apart(OdGePoint2d(10, 10), OdGePoint2d(11, 11));
  OdGeCircArc2d circle(OdGePoint2d(0, 0), 1.0);
  struct Row
  {
    const char* name;
    OdArray<OdGeCurve2d*> curves;
    bool loop;
  };
  const Row rows[] = {{"empty", {}, false},
                      {"triangle", {&a, &b, &c}, true},
                      {"notTouching", {&a, &apart}, false},
                      {"closedFirstWhateverFollows", {&circle, &apart}, true}};
  for (const Row& row : rows)
    EXPECT_EQ(row.loop, CKrOMAPIHelperImpl::validLoopOnItsOwn(row.curves)) << row.name;
  const OdGeExtents2d box = CKrOMAPIHelperImpl::calculateExtents(OdArray<OdGeCurve2d*>{&c, &b, &a});
  EXPECT_EQ(OdGePoint2d(0, 0), box.minPoint());
  EXPECT_EQ(OdGePoint2d(4, 3), box.maxPoint());
}

// An area with an island gives two polyline loops with one pick point and
// two cache entries; the same area again is refused and adds nothing.
TEST_F(OMAPIHelperLoops, BoundariesFromPointsAndTheirCache)
{
  square(0, 0, 10, 10);
  circle(5, 5, 2);
  std::map<OdInt32, CKrBoundaryData> cache;
  std::list<OMAPI_HatchLoop> loops;
  ASSERT_TRUE(impl().calculateBoundaries(m_document, OdGePoint3d(1, 1, 0), false, OdArray<OdDbObjectId>(),
                                         OdGeMatrix3d(), true, cache, loops));
  ASSERT_EQ(2u, loops.size());
  EXPECT_EQ(2u, cache.size());
  for (const OMAPI_HatchLoop& loop : loops)
  {
    EXPECT_EQ(OdDbHatch::kDerived | OdDbHatch::kPolyline, loop.typeBits);
    EXPECT_EQ(OdGePoint2d(1, 1), loop.pickPoint);
    EXPECT_TRUE(cache.count(loop.boundaryDataKey));
    ASSERT_FALSE(loop.polyline.isNull());
    EXPECT_TRUE(loop.polyline->isClosed());
  }
  EXPECT_FALSE(impl().calculateBoundaries(m_document, OdGePoint3d(9, 9, 0), false, OdArray<OdDbObjectId>(),
                                          OdGeMatrix3d(), true, cache, loops));
  EXPECT_EQ(2u, loops.size());
  EXPECT_FALSE(impl().calculateBoundaries(m_document, OdGePoint3d(50, 50, 0), false, OdArray<OdDbObjectId>(),
                                          OdGeMatrix3d(), true, cache, loops));
  EXPECT_EQ(2u, loops.size());

  // On a moved plane the pick point is still in the frame of the plane's
  // normal (the hatch's seed points), not relative to the plane's origin.
  std::map<OdInt32, CKrBoundaryData> movedCache;
  std::list<OMAPI_HatchLoop> moved;
  ASSERT_TRUE(impl().calculateBoundaries(m_document, OdGePoint3d(1, 1, 0), false, OdArray<OdDbObjectId>(),
                                         OdGeMatrix3d::translation(OdGeVector3d(100, 100, 0)), true, movedCache,
                                         moved));
  ASSERT_FALSE(moved.empty());
  for (const OMAPI_HatchLoop& loop : moved)
    EXPECT_EQ(OdGePoint2d(1, 1), loop.pickPoint);
}

namespace
{
CKrDocument* g_document = nullptr;
QString g_calledName;
int reportCalledName()
{
  GetOMAPIHelper()->GetLISPFuncName(g_document, g_calledName);
  return g_document->GetKrAPI()->zpt_retnil();
}
} // namespace

// The name of the add-in function that LISP is calling, while it runs; none after.
TEST_F(OMAPIHelper, NameOfTheLISPFunctionBeingCalled)
{
  g_document = m_document;
  ASSERT_EQ(kKrResultNormal, api()->zpt_register_funcW(L"om-called-name", reportCalledName));
  zpt_resbufW* result = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_invoke_lispW(L"(om-called-name)", &result));
  api()->zpt_relrbW(result);
  EXPECT_EQ(QStringLiteral("OM-CALLED-NAME"), g_calledName.toUpper());
  QString after = QStringLiteral("x");
  helper()->GetLISPFuncName(m_document, after);
  EXPECT_TRUE(after.isEmpty());
  api()->zpt_unregisterW(L"om-called-name");
  g_document = nullptr;
}

// In a coordinate system moved and turned, the hatch lies where its
// boundary lies.
TEST_F(OMAPIHelper, HatchInAMovedCoordinateSystem)
{
  square(100, 100, 110, 110);
  database()->setUCSORG(OdGePoint3d(100, 100, 0));
  database()->setUCSXDIR(OdGeVector3d(0, 1, 0));
  database()->setUCSYDIR(OdGeVector3d(-1, 0, 0));
  bool ok = false;
  helper()->CreateHatchByInternalPoints(m_document, model(), {OdGePoint3d(105, 105, 0)}, false,
                                        QStringLiteral("SOLID"), 0, 1, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(1u, hatches().size());
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, hatches()[0]->getGeomExtents(extents));
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(100, 100, 0))) << extents.minPoint().x << "," << extents.minPoint().y;
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(110, 110, 0))) << extents.maxPoint().x << "," << extents.maxPoint().y;
}

// HPSEPARATE: one hatch per separate area, the returned one left empty and
// out of the drawing; MAXHATCHDENSITY: a pattern with more lines makes no hatch.
TEST_F(OMAPIHelper, SeparateHatchesAndTheDensityLimit)
{
  OdDbObjectIdArray ids = square(0, 0, 10, 10);
  for (const OdDbObjectId& id : square(20, 0, 30, 10))
    ids.push_back(id);
  odSysVarSet(database(), L"HPSEPARATE", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1)).get());
  bool ok = false;
  OdDbHatchPtr returned =
      helper()->CreateHatchByEntities(m_document, model(), ids, false, QStringLiteral("ANSI31"), 0, 1, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(2u, hatches().size());
  EXPECT_EQ(0, returned->numLoops());
  EXPECT_FALSE(returned->isDBRO());
  odSysVarSet(database(), L"HPSEPARATE", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(0)).get());

  odSysVarSet(database(), L"MAXHATCHDENSITY", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(100)).get());
  helper()->CreateHatchByEntities(m_document, model(), square(50, 0, 60, 10), false, QStringLiteral("ANSI31"), 0, 0.001,
                                  &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(2u, hatches().size());
}

// The edge curves of a loop stay valid after the record they were read from
// is gone: they are the cache entry's, which goes only with the loops.
TEST_F(OMAPIHelperLoops, EdgeCurvesOutliveTheirRecord)
{
  const OdDbObjectId source = line(0, 0, 1, 0);
  std::map<OdInt32, CKrBoundaryData> cache;
  std::list<OMAPI_HatchLoop> loops;
  {
    CKrBoundaryData data;
    data.AddCurveLoop({new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(3, 0))}, OdDbObjectIdArray{source});
    impl().createPolylines(m_document, OdGePoint2d(1, 1), data, cache, loops);
  }
  ASSERT_EQ(1u, loops.size());
  ASSERT_EQ(1u, loops.front().curves.size());
  EXPECT_EQ(cache.at(loops.front().boundaryDataKey).m_curves[0][0], loops.front().curves[0]);
  OdGePoint2d end;
  ASSERT_TRUE(loops.front().curves[0]->hasEndPoint(end));
  EXPECT_EQ(OdGePoint2d(3, 0), end);
  EXPECT_EQ(OdDbHatch::kDerived, loops.front().typeBits);
}

// The default format of saving under a new name follows SAVEFILTERINDEX
// over the formats SAVEAS offers, newest first; an index past them is the
// newest.
TEST_F(OMAPIHelper, DefaultSaveFormatFromTheSaveFilterIndex)
{
  const std::pair<int, int> rows[] = {{0, OdDb::vAC32}, {1, OdDb::vAC27}, {3, OdDb::vAC21},
                                      {6, OdDb::vAC09}, {29, OdDb::vAC32}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.first);
    odSysVarSet(database(), L"SAVEFILTERINDEX", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(row.first)).get());
    CKrFileData::FileType type = CKrFileData::kNone;
    int version = 0;
    helper()->GetDefaultSaveAsData(type, version);
    EXPECT_EQ(CKrFileData::kDXF, type);
    EXPECT_EQ(row.second, version);
  }
  odSysVarSet(database(), L"SAVEFILTERINDEX", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(0)).get());
}

// An empty sheet gets its own viewport and one that shows the whole model,
// 2% wider, at the viewport's proportions; a sheet with a viewport is left
// alone.
TEST_F(OMAPIHelper, EmptySheetsGetAViewportZoomedToTheModel)
{
  line(0, 0, 100, 0);
  line(100, 0, 100, 10);
  const OdDbObjectId layoutId = database()->findLayoutNamed(L"Layout1");
  ASSERT_FALSE(layoutId.isNull());
  const OdDbObjectId block = OdDbLayout::cast(layoutId.safeOpenObject())->getBlockTableRecordId();
  auto viewports = [&] {
    std::vector<OdDbViewportPtr> found;
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(block.safeOpenObject());
    for (OdDbBlockTableRecordIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
      if (OdDbViewportPtr viewport = OdDbViewport::cast(it->entity()))
        found.push_back(viewport);
    return found;
  };
  const size_t before = viewports().size();
  helper()->FixEmptyLayouts({layoutId}, database());
  std::vector<OdDbViewportPtr> after = viewports();
  ASSERT_EQ(before + 2, after.size());
  EXPECT_EQ(1, after[before]->number()) << "the sheet's own comes first";
  const OdDbViewportPtr& made = after.back();
  EXPECT_NEAR(50.0, made->viewCenter().x, 1e-9);
  EXPECT_NEAR(5.0, made->viewCenter().y, 1e-9);
  // 100 wide in a viewport of its proportions: the height that width needs.
  EXPECT_NEAR(100.0 * made->height() / made->width() * 1.02, made->viewHeight(), 1e-9);
  helper()->FixEmptyLayouts({layoutId}, database());
  EXPECT_EQ(after.size(), viewports().size());
}

// The help of the add-in interface opens through the program's help: its
// own collection when installed (not in this build), else the program's,
// at the topic asked for.
TEST_F(OMAPIHelper, PremiumHelpGoesToTheProgramsHelp)
{
  QStringList opened;
  CKrHelp::SetViewer([&](const QString& collection, int topic, QWidget*) {
    opened << QStringLiteral("%1#%2").arg(collection).arg(topic);
  });
  helper()->ShowPremiumHelp(42);
  CKrHelp::SetViewer(nullptr);
  EXPECT_EQ(QStringList{QStringLiteral("#42")}, opened);
  EXPECT_TRUE(CKrOMAPIHelperImpl::PremiumHelpFile().isEmpty());
}

// A point of the current sheet inside a viewport picks the model's object
// the viewport shows under it; a point near nothing there, and a point
// outside every viewport, pick nothing.
TEST_F(OMAPIHelper, PickThroughASheetViewport)
{
  const OdDbObjectId bottom = line(0, 0, 100, 0);
  const OdDbObjectId right = line(100, 0, 100, 10);
  const OdDbObjectId layoutId = database()->findLayoutNamed(L"Layout1");
  helper()->FixEmptyLayouts({layoutId}, database());
  database()->setCurrentLayout(L"Layout1");
  OdDbObjectId viewportId;
  const OdDbObjectId block = OdDbLayout::cast(layoutId.safeOpenObject())->getBlockTableRecordId();
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(block.safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = sheet->newIterator(); !it->done(); it->step())
    if (it->entity()->isKindOf(OdDbViewport::desc()))
      viewportId = it->objectId();
  OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.safeOpenObject());
  const double scale = viewport->viewHeight() / viewport->height();
  auto sheetPointOf = [&](double x, double y) {
    return viewport->centerPoint() + OdGeVector3d(x - viewport->viewCenter().x, y - viewport->viewCenter().y, 0) / scale;
  };
  const struct
  {
    double x, y;
    OdDbObjectId expected;
  } picks[] = {{30, 0.2, bottom}, {99.8, 6, right}, {50, 5, OdDbObjectId()}};
  for (const auto& pick : picks)
  {
    SCOPED_TRACE(pick.x);
    OdDbObjectId through;
    OdDbObjectIdArray picked;
    EXPECT_EQ(!pick.expected.isNull(), CKrOMAPIHelperImpl::PickInViewports(database(), sheetPointOf(pick.x, pick.y),
                                                                            through, picked));
    EXPECT_EQ(pick.expected.isNull() ? OdDbObjectIdArray() : OdDbObjectIdArray{pick.expected}, picked);
    if (!pick.expected.isNull())
      EXPECT_EQ(viewportId, through);
  }
  OdDbObjectId through;
  OdDbObjectIdArray picked;
  const OdGePoint3d outside = viewport->centerPoint() + OdGeVector3d(viewport->width(), 0, 0);
  EXPECT_FALSE(CKrOMAPIHelperImpl::PickInViewports(database(), outside, through, picked));
  database()->setCurrentLayout(L"Model");
  EXPECT_FALSE(CKrOMAPIHelperImpl::PickInViewports(database(), sheetPointOf(30, 0), through, picked))
      << "the model is no sheet";
}

namespace
{
// A compiled shape file of two shapes, BOX (number 1) and TICK (number 2).
QByteArray twoShapes()
{
  QByteArray bytes("own shapes 1.0\r\n\x1a");
  auto word = [&](int value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
  };
  const QList<QPair<QByteArray, QByteArray>> shapes = {{"two shapes", QByteArray("\x08\x02\x00", 3)},
                                                        {"BOX", QByteArray("\x10\x14\x18\x1c", 4)},
                                                        {"TICK", QByteArray("\x12", 1)}};
  word(1);
  word(2);
  word(shapes.size());
  for (int i = 0; i < shapes.size(); ++i)
  {
    word(i);
    word(shapes[i].first.size() + 1 + shapes[i].second.size() + 1);
  }
  for (const auto& shape : shapes)
    bytes.append(shape.first).append('\0').append(shape.second).append('\0');
  return bytes;
}

OdDbObjectId addShapeStyle(CKrDatabase* database, const QString& file)
{
  OdDbTextStyleTablePtr table = database->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OdString(QFileInfo(file).fileName().toStdWString().c_str()));
  style->setFileName(OdString(file.toStdWString().c_str()));
  style->setIsShapeFile(true);
  return table->add(style);
}
} // namespace

// Shapes come from the drawing's shape-file styles: a file that is not there
// is passed over and the others serve.
TEST_F(OMAPIHelper, ShapesAreFoundByNameInTheDrawingsShapeFiles)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("two.shx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(twoShapes());
  file.close();
  const QString text = folder.filePath(QStringLiteral("text.shx"));
  QFile other(text);
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("not shapes");
  other.close();
  EXPECT_TRUE(helper()->IsShapeFile(CKrString(path)));
  EXPECT_FALSE(helper()->IsShapeFile(CKrString(text)));

  QList<QString> names = {QStringLiteral("old")};
  ASSERT_TRUE(helper()->GetAvailableShapes(OdSmartPtr<CKrDatabase>(database()), &names));
  EXPECT_TRUE(names.isEmpty());
  addShapeStyle(database(), folder.filePath(QStringLiteral("missing.shx")));
  const OdDbObjectId style = addShapeStyle(database(), path);
  ASSERT_TRUE(helper()->GetAvailableShapes(OdSmartPtr<CKrDatabase>(database()), &names));
  EXPECT_EQ(names, (QList<QString>{QStringLiteral("BOX"), QStringLiteral("TICK")}));

  OdDbObjectId found;
  OdInt16 number = 0;
  ASSERT_TRUE(helper()->GetShapeDefinition(CKrString(QStringLiteral("tick")), OdSmartPtr<CKrDatabase>(database()),
                                           found, number));
  EXPECT_EQ(found, style);
  EXPECT_EQ(number, 2);
  EXPECT_FALSE(helper()->GetShapeDefinition(CKrString(QStringLiteral("NONE")), OdSmartPtr<CKrDatabase>(database()),
                                            found, number));
  EXPECT_TRUE(found.isNull());
}
