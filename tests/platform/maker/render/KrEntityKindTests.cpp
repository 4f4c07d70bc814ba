// The view's facets of the entity kinds: every kind it draws has one, kinds
// derived from a drawn kind draw as it, the kinds it does not draw have none,
// and a kind a host adds is drawn from its one file.
#include "KrDisplayList.h"
#include "KrDisplayMaking.h"
#include "KrEntityKind.h"

#include <maker/KrDrawingPainter.h>
#include <maker/KrEntityIndex.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbFcf.h>
#include <kit/DbHatch.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbMText.h>
#include <kit/DbMline.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbPolyline.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbRay.h>
#include <kit/DbRegion.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbShape.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbTable.h>
#include <kit/DbText.h>
#include <kit/DbTrace.h>
#include <kit/DbViewport.h>
#include <kit/DbXline.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <utility>

// A kind of entity a host adds: a square mark about its centre.
class KindTestMark : public OdDbEntity
{
public:
  ODDB_DECLARE_MEMBERS(KindTestMark);
  // Half the side, so each mark is 10 units wide. Centred on (30, 30) it runs from 25 to 35 on
  // both axes, which the pixel checks below depend on.
  static const double kHalf;
  OdGePoint3d centre;

  // Lists the corners in order around the square, so joining neighbours gives an outline that does
  // not cross itself. The first corner is not repeated at the end. The extents and all three
  // drawing methods take their shape from here, so they cannot drift apart.
  std::vector<OdGePoint3d> corners() const
  {
    return {centre + OdGeVector3d(-kHalf, -kHalf, 0), centre + OdGeVector3d(kHalf, -kHalf, 0),
            centre + OdGeVector3d(kHalf, kHalf, 0), centre + OdGeVector3d(-kHalf, kHalf, 0)};
  }

protected:
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override
  {
    // Starts from a fresh box, so that whatever the caller's variable held before is not merged
    // into the result.
    extents = OdGeExtents3d();
    for (const OdGePoint3d& corner : corners())
      extents.addPoint(corner);
    return eOk;
  }
};
const double KindTestMark::kHalf = 5.0;
// The base named here is OdDbEntity, which has no facet of its own (see
// KindsTheViewDoesNotDrawHaveNone). The mark therefore has nothing to inherit and is drawn only
// because of its own row below.
ODDB_DEFINE_MEMBERS(KindTestMark, OdDbEntity, L"KindTestMark", L"KINDTESTMARK", L"")

namespace kind_test
{
// All the view needs to draw the mark: its facet, in the one file of its kind.
class MarkKind : public KrEntityKind
{
public:
  // Stores the corners as the entity gives them, with no transform applied, unlike parts(). The
  // cast is unchecked: it relies on the row below tying this facet to KindTestMark, so that it is
  // handed that class or one derived from it.
  void item(KrDisplay::ItemMaking& making) const override
  {
    KrDisplay::keepPoints(making.item, static_cast<const KindTestMark*>(making.entity)->corners());
    making.item.kind = KrDisplay::Kind::kPolygon;
    making.made(false);
  }

  // The counterpart of item() for a placement with a transform: the corners are moved by
  // made.xform before they are kept. With a shift of (40, 0), the corner (25, 25) is kept as (65,
  // 25).
  void parts(KrDisplay::Builder&, KrDisplay::Made& made) const override
  {
    std::vector<OdGePoint3d> points = static_cast<const KindTestMark*>(made.entity)->corners();
    // Works on the copy that corners() returned, so the entity itself is not moved and can be
    // placed again elsewhere.
    for (OdGePoint3d& point : points)
      point = made.xform * point;
    KrDisplay::keepPoints(made.part(KrDisplay::Kind::kPolygon), points);
  }

  // Draws straight to a painter without keeping anything. The transform goes to toDevice along
  // with each corner, so the corners need no separate pass as in parts(). The last argument is not
  // used for this kind.
  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    QPolygonF polygon;
    for (const OdGePoint3d& corner : static_cast<const KindTestMark*>(entity)->corners())
      polygon << KrPaint::toDevice(xform, corner);
    // Has to come before drawPolygon, because QPainter draws with the pen and brush current at the
    // time of the call.
    KrPaint::usePenAndBrush(entity, state, true);
    // drawPolygon joins the last point to the first by itself, so the four corners are enough.
    state.painter.drawPolygon(polygon);
  }
};
// Must stay above the row: statics of one source file are constructed in the order they are
// defined, so the row is given a finished object, and at exit the row is destroyed first.
OdStaticRxObject<MarkKind> s_markKind;
// Registers the facet during static initialisation, before any test runs. It passes the function
// desc itself, not the class descriptor that a call would return.
const KrEntityKinds::Row s_markRow(&KindTestMark::desc, s_markKind);
} // namespace kind_test

namespace
{
// The tests compare the returned pointers: two kinds draw alike when they get the very same facet
// object, not merely an equal one.
const KrEntityKind* facetOf(OdRxClass* cls) { return KrEntityKinds::of(cls); }

// The model space drawn by the immediate painter and by the display list
// (made for the pixel size), on black.
std::pair<QImage, QImage> drawnByBoth(OdDbDatabase* db, KrDisplay::DisplayList& list, const OdGeMatrix3d& toDevice,
                                      const QSize& size)
{
  // A new QImage holds uninitialised pixels, so it is filled before painting. RGB32 pixels read
  // back as fully opaque, which lets the tests compare them directly with qRgb values.
  QImage immediate(size, QImage::Format_RGB32);
  immediate.fill(Qt::black);
  {
    // The inner scope ends the painter before the image is handed back; an image should not be
    // copied or read while a painter is still active on it.
    QPainter painter(&immediate);
    CKrDrawingPainter::PaintModelSpace(painter, db, toDevice, Qt::black);
  }
  QImage listed(size, QImage::Format_RGB32);
  listed.fill(Qt::black);
  const QColor background(Qt::black);
  // Nothing here regenerates the list, so a caller does that first, from the same database, or the
  // two images would not show the same drawing.
  list.draw(db, listed, listed.rect(), toDevice, false, &background);
  return {immediate, listed};
}

// Goes through a table of kinds. A row without drawnAs asks only that a facet exists, not that it
// differs from those of other rows; the loop at the end checks that for the curves where it
// matters.
TEST(EntityKindFacets, EveryKindTheViewDrawsHasOneAndDerivedKindsShareTheirBasesOne)
{
  const struct
  {
    const char* name;
    OdRxClass* kind;
    OdRxClass* drawnAs; // null: its own
  } cases[] = {
      {"line", OdDbLine::desc(), nullptr},
      {"polyline", OdDbPolyline::desc(), nullptr},
      {"circle", OdDbCircle::desc(), nullptr},
      {"arc", OdDbArc::desc(), nullptr},
      {"curve", OdDbCurve::desc(), nullptr},
      {"ellipse", OdDbEllipse::desc(), nullptr},
      {"spline", OdDbSpline::desc(), OdDbCurve::desc()},
      {"old-style polyline", OdDb2dPolyline::desc(), nullptr},
      {"3-D polyline", OdDb3dPolyline::desc(), nullptr},
      {"ray", OdDbRay::desc(), nullptr},
      {"infinite line", OdDbXline::desc(), nullptr},
      {"multiline", OdDbMline::desc(), nullptr},
      {"shape", OdDbShape::desc(), nullptr},
      {"polygon mesh", OdDbPolygonMesh::desc(), nullptr},
      {"poly-face mesh", OdDbPolyFaceMesh::desc(), nullptr},
      {"proxy (multileader, mesh)", OdDbProxyEntity::desc(), nullptr},
      {"point", OdDbPoint::desc(), nullptr},
      {"solid", OdDbSolid::desc(), nullptr},
      {"trace", OdDbTrace::desc(), nullptr},
      {"face", OdDbFace::desc(), nullptr},
      {"hatch", OdDbHatch::desc(), nullptr},
      {"wipeout", OdDbWipeout::desc(), nullptr},
      {"text", OdDbText::desc(), nullptr},
      {"attribute", OdDbAttribute::desc(), OdDbText::desc()},
      {"attribute definition", OdDbAttributeDefinition::desc(), OdDbText::desc()},
      {"multi-line text", OdDbMText::desc(), nullptr},
      {"dimension", OdDbDimension::desc(), nullptr},
      {"rotated dimension", OdDbRotatedDimension::desc(), OdDbDimension::desc()},
      {"aligned dimension", OdDbAlignedDimension::desc(), OdDbDimension::desc()},
      {"arc dimension", OdDbArcDimension::desc(), OdDbDimension::desc()},
      {"leader", OdDbLeader::desc(), nullptr},
      {"block reference", OdDbBlockReference::desc(), nullptr},
      {"multiple insert", OdDbMInsertBlock::desc(), OdDbBlockReference::desc()},
      {"table", OdDbTable::desc(), OdDbBlockReference::desc()},
  };
  for (const auto& c : cases)
  {
    const KrEntityKind* facet = facetOf(c.kind);
    // Stops the test at the first kind without a facet. Otherwise a derived kind and its base that
    // both lacked one would compare equal as two nulls and pass below.
    ASSERT_NE(facet, nullptr) << c.name;
    if (c.drawnAs)
      EXPECT_EQ(facet, facetOf(c.drawnAs)) << c.name;
  }
  // A leader is a curve but shows its pieces; rays and infinite lines are
  // curves clipped to the view.
  for (OdRxClass* kind : {OdDbLeader::desc(), OdDbRay::desc(), OdDbXline::desc()})
    EXPECT_NE(facetOf(kind), facetOf(OdDbCurve::desc())) << kind->name().toUtf8();
}

// Both renderers sample a curve along its parameter by how it runs.
TEST(EntityKindFacets, CurvesTellHowTheirParameterRuns)
{
  typedef KrEntityKind::Parameter Parameter;
  // The spline gets the same facet as OdDbCurve, as the test above checks, so its row also fixes
  // the answer for other curves that fall back to that facet.
  const struct
  {
    OdRxClass* kind;
    Parameter parameter;
  } cases[] = {
      {OdDbCircle::desc(), Parameter::kAngle},    {OdDbArc::desc(), Parameter::kAngle},
      {OdDbEllipse::desc(), Parameter::kAngle},   {OdDbPolyline::desc(), Parameter::kVertex},
      {OdDb2dPolyline::desc(), Parameter::kVertex}, {OdDb3dPolyline::desc(), Parameter::kVertex},
      {OdDbSpline::desc(), Parameter::kOther},    {OdDbLine::desc(), Parameter::kOther},
      {OdDbRay::desc(), Parameter::kOther},
  };
  for (const auto& c : cases)
  {
    const KrEntityKind* facet = facetOf(c.kind);
    // Fatal on purpose, as the next line dereferences the facet.
    ASSERT_NE(facet, nullptr) << c.kind->name().toUtf8();
    EXPECT_EQ(facet->parameter(), c.parameter) << c.kind->name().toUtf8();
  }
}

TEST(EntityKindFacets, KindsTheViewDoesNotDrawHaveNone)
{
  // OdDbEntity matters most in this list: derived kinds share the facet of their base, so one
  // registered for it would reach every entity kind that has no nearer facet, the other three here
  // included.
  for (OdRxClass* kind : {OdDbEntity::desc(), OdDbViewport::desc(), OdDbRegion::desc(), OdDbFcf::desc()})
    EXPECT_EQ(facetOf(kind), nullptr) << kind->name().toUtf8();
}

// Marks in red at (30, 30) in the model space and, through a block placed at
// (40, 0), at (70, 30): both renderers show both and nothing between them.
TEST(EntityKindFacets, AKindAHostAddsIsDrawnByBothRenderersFromItsOneFile)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  // Adds the same mark, with the same centre, to whichever block record it is given. Any
  // difference in where the two marks appear thus comes from the block reference alone.
  auto mark = [&](const OdDbObjectId& owner) {
    OdSmartPtr<KindTestMark> entity = KindTestMark::createObject();
    entity->centre = OdGePoint3d(30, 30, 0);
    entity->setLayer(db->getLayerZeroId());
    entity->setColorIndex(1);
    OdDbBlockTableRecord::cast(owner.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(entity.get());
  };
  mark(db->getModelSpaceId());
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setName(L"MARKS");
  // The record joins the block table before it gets its mark, because mark() opens its owner by id
  // and add() is what supplies that id.
  const OdDbObjectId blockId =
      OdDbSymbolTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(record.get());
  mark(blockId);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(40, 0, 0));
  reference->setLayer(db->getLayerZeroId());
  OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
      ->appendOdDbEntity(reference.get());

  // Two pixels a unit, world (0, 100) at the top left.
  const OdGeMatrix3d toDevice =
      OdGeMatrix3d::translation(OdGeVector3d(0, 200, 0)) * OdGeMatrix3d::scaling(OdGeScale3d(2.0, -2.0, 1.0));
  KrDisplay::DisplayList list;
  // The pixel size agrees with the matrix above: at two pixels a unit, one pixel is 0.5 units.
  list.regenerate(db.get(), Qt::black, 0.5);
  const std::pair<QImage, QImage> both = drawnByBoth(db.get(), list, toDevice, QSize(200, 200));
  const QImage &immediate = both.first, &listed = both.second;
  for (const QImage* image : {&immediate, &listed})
  {
    const char* name = image == &immediate ? "immediate painter" : "display list";
    // The matrix takes (x, y) to (2x, 200 - 2y), so the centre (30, 30) lands on (60, 140) and the
    // one in the block, (70, 30), on (140, 140). The marks cover columns 50 to 70 and 130 to 150,
    // leaving column 100 black. Sampling the centres also shows that the marks are filled, not
    // just outlined.
    EXPECT_EQ(image->pixel(60, 140), qRgb(255, 0, 0)) << name << ": the mark";
    EXPECT_EQ(image->pixel(140, 140), qRgb(255, 0, 0)) << name << ": the mark in the block";
    EXPECT_EQ(image->pixel(100, 140), qRgb(0, 0, 0)) << name << ": between them";
  }
  // Drops the index held for this database while the database still exists; db is released only
  // when the test returns.
  CKrEntityIndex::Drop(db.get());
}

// Images of one file share one copy of its picture in the display list, no
// larger than the screen needs; both renderers draw it.
TEST(EntityKindFacets, ImagesOfOneFileShareOnePictureFitForTheScreen)
{
  // Declared first so that it is destroyed last: its destructor deletes the folder, and the
  // picture file has to be there while the drawings use it.
  QTemporaryDir folder;
  // The same 50 to 1 shape as the images placed below, so the picture is not distorted, but far
  // more pixels than they cover: 50 units at 0.5 units a pixel is 100 pixels, against 3000 here.
  const QSize large(3000, 60);
  QImage blue(large, QImage::Format_RGB32);
  blue.fill(qRgb(0, 0, 255));
  const QString file = folder.filePath(QStringLiteral("wide.png"));
  ASSERT_TRUE(blue.save(file));
  const auto drawing = [&](int images) {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    db->createDefaultSymbolTables();
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).safeOpenObject(OdDb::kForWrite));
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    const OdDbObjectId defId = dictionary->setAt(L"wide", def.get());
    // The name is set before load() reads the file. The temporary wide string lives until the end
    // of this statement, long enough for OdString to be built from its pointer.
    def->setSourceFileName(OdString(reinterpret_cast<const wchar_t*>(file.toStdWString().c_str())));
    // Not an ASSERT, since GoogleTest's fatal checks return without a value and this lambda
    // returns the database.
    EXPECT_EQ(eOk, def->load(true));
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    for (int i = 0; i < images; ++i)
    {
      OdDbRasterImagePtr image = OdDbRasterImage::createObject();
      image->setImageDefId(defId);
      // Image i covers y from 2i to 2i + 1 and x from 0 to 50, which leaves a gap one unit high
      // above each image.
      image->setOrientation(OdGePoint3d(0, 2.0 * i, 0), OdGeVector3d(50, 0, 0), OdGeVector3d(0, 1, 0));
      image->setDisplayOpt(OdDbRasterImage::kShow, true);
      // Red, while the picture is blue, so a blue pixel below can come only from the picture and
      // not from the entity's own colour.
      image->setColorIndex(1);
      model->appendOdDbEntity(image.get());
    }
    return db;
  };
  OdDbDatabasePtr one = drawing(1), many = drawing(40);
  KrDisplay::DisplayList ofOne, ofMany;
  ofOne.regenerate(one.get(), Qt::black, 0.5);
  ofMany.regenerate(many.get(), Qt::black, 0.5);
  // 3000 x 60 x 4 = 720,000 bytes. The second check allows the other 39 images 180,000 bytes in
  // all, or about 4,600 each.
  const size_t fullCopy = size_t(large.width()) * large.height() * 4;
  EXPECT_LT(ofOne.bytes(), fullCopy) << "a copy no wider than the screen needs";
  EXPECT_LT(ofMany.bytes() - ofOne.bytes(), fullCopy / 4) << "one copy for every image of the file";

  // Four pixels a unit, world (0, 100) at the top left.
  const OdGeMatrix3d toDevice =
      OdGeMatrix3d::translation(OdGeVector3d(0, 400, 0)) * OdGeMatrix3d::scaling(OdGeScale3d(4.0, -4.0, 1.0));
  const std::pair<QImage, QImage> both = drawnByBoth(many.get(), ofMany, toDevice, QSize(240, 400));
  for (const QImage* image : {&both.first, &both.second})
  {
    const char* name = image == &both.first ? "immediate painter" : "display list";
    // Row 246 is y = 38.5, inside the image with i = 19, which covers 38 to 39. Row 242 in the
    // next check is y = 39.5, in the gap before the image at 40. Column 100 is x = 25, halfway
    // along.
    EXPECT_EQ(image->pixel(100, 400 - 4 * 38 - 2), qRgb(0, 0, 255)) << name << ": the picture of the 20th image";
    EXPECT_EQ(image->pixel(100, 400 - 4 * 39 - 2), qRgb(0, 0, 0)) << name << ": between two images";
  }
  CKrEntityIndex::Drop(one.get());
  CKrEntityIndex::Drop(many.get());
}

// An infinite line and a ray reach any view both renderers draw, however far
// along them it lies, and leave the extents to the rest; a ray shows nothing
// behind its base point.
TEST(EntityKindFacets, InfiniteLinesAndRaysReachEveryViewButNotTheExtents)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 10, 0));
  model->appendOdDbEntity(line.get());
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(5, 20, 0));
  xline->setUnitDir(OdGeVector3d(1, 0, 0));
  xline->setColorIndex(1);
  model->appendOdDbEntity(xline.get());
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(5, 40, 0));
  ray->setUnitDir(OdGeVector3d(1, 0, 0));
  ray->setColorIndex(3);
  model->appendOdDbEntity(ray.get());

  // Made once and drawn for both views below. No view is given to regenerate(), so the reach of
  // the endless lines has to be worked out when the list is drawn.
  KrDisplay::DisplayList list;
  list.regenerate(db.get(), Qt::black, 0.5);
  const OdGeExtents3d extents = list.extents();
  // Checked first because the corner points of an empty box mean nothing.
  ASSERT_TRUE(extents.isValidExtents());
  // The finite line ends at (10, 10). Had even the base points at y = 20 and y = 40 been counted,
  // the maximum would be higher.
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(10, 10, 0), OdGeTol(1e-6))) << extents.maxPoint().y;

  // Two pixels a unit; world (x0, 50) at the top left, for views either side of the base points.
  for (double x0 : {-4000.0, 3000.0})
  {
    // Here the shift is applied first and the scaling second, so (x, y) goes to (2(x - x0), 100 -
    // 2y). The infinite line at y = 20 falls on row 60 and the ray at y = 40 on row 20.
    const OdGeMatrix3d toDevice = OdGeMatrix3d::scaling(OdGeScale3d(2.0, -2.0, 1.0)) *
                                  OdGeMatrix3d::translation(OdGeVector3d(-x0, -50, 0));
    const std::pair<QImage, QImage> both = drawnByBoth(db.get(), list, toDevice, QSize(200, 100));
    const QImage &immediate = both.first, &listed = both.second;
    for (const QImage* image : {&immediate, &listed})
    {
      const char* name = image == &immediate ? "immediate painter" : "display list";
      EXPECT_EQ(image->pixel(100, 60), qRgb(255, 0, 0)) << name << " at " << x0 << ": the infinite line";
      // Column 100 is x = x0 + 50. For x0 = 3000 that is 3050, ahead of the ray's base at x = 5,
      // so it shows green; for x0 = -4000 it is -3950, behind the base, so the background stays.
      EXPECT_EQ(image->pixel(100, 20), x0 > 0.0 ? qRgb(0, 255, 0) : qRgb(0, 0, 0))
          << name << " at " << x0 << ": the ray";
    }
  }
  CKrEntityIndex::Drop(db.get());
}
} // namespace
