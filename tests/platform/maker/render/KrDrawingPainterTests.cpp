// The text that multi-line text shows once its formatting codes are read.
#include <maker/KrDrawingPainter.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDimension.h>
#include <kit/DbFace.h>
#include <kit/DbHatch.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbPolyline.h>
#include <kit/DbDictionary.h>
#include <kit/DbOle2Frame.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbSolid.h>
#include <kit/DbTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbTrace.h>

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
// One contents string, with its formatting codes, and the lines expected from it.
struct LinesCase
{
  const char* name;
  const char* contents;
  QStringList lines;
};

TEST(DrawingPainter, MultiLineTextShowsItsPlainLines)
{
  // Some results are easy to misread. A break at the very end still opens an empty last line; a
  // stacked fraction becomes "1/2" with no space before it, hence "11/2"; a value code that never
  // reaches its semicolon is dropped, while a single backslash at the end is kept as text.
  const LinesCase cases[] = {
      {"Plain", "Block with Wipeout", {QStringLiteral("Block with Wipeout")}},
      {"ParagraphBreak", "first\\Psecond", {QStringLiteral("first"), QStringLiteral("second")}},
      {"ColumnBreakKeepsWhatFollows", "left\\Nright", {QStringLiteral("left"), QStringLiteral("right")}},
      {"TrailingColumnBreak", "end\\N", {QStringLiteral("end"), QString()}},
      {"FontAndHeightCodes", "{\\fArial|b1;\\H2.5x;big} text", {QStringLiteral("big text")}},
      {"ColourCode", "\\C1;red", {QStringLiteral("red")}},
      {"Switches", "\\Lunder\\l \\Oover\\o", {QStringLiteral("under over")}},
      {"Stacked", "1\\S1^2; in", {QStringLiteral("11/2 in")}},
      {"EscapedCharacters", "a\\\\b \\{c\\}", {QStringLiteral("a\\b {c}")}},
      {"HardBlank", "x\\~y", {QStringLiteral("x y")}},
      {"UnicodeEscape", "90\\U+00B0", {QStringLiteral("90\u00b0")}},
      {"UnfinishedValueCode", "text\\H2", {QStringLiteral("text")}},
      {"LoneBackslashAtEnd", "end\\", {QStringLiteral("end\\")}},
  };
  for (const LinesCase& c : cases)
    EXPECT_EQ(CKrDrawingPainter::MTextLines(QString::fromUtf8(c.contents)), c.lines) << c.name;
}
} // namespace

// Small drawings painted through the painter into an image: each new kind of
// entity shows where it should, in its line type and weight.
namespace
{
// The picture: world (0, 0) to (100, 100) on 200 by 200 pixels, y up.
const int kSize = 200;
// Pixels per world unit: 200 pixels show 100 units, so one pixel is half a unit.
const double kScale = 2.0;

OdGePoint3d P(double x, double y) { return OdGePoint3d(x, y, 0.0); }

// Holds a drawing, the helpers that fill it and the way to paint and probe it. The members are
// public because the build functions of the case tables are free lambdas that work on the fixture
// from outside.
class PaintedDrawing : public ::testing::Test
{
public:
  // Also called by tests in the middle of their run, to replace the drawing with a fresh one for
  // the next picture.
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    db->createDefaultSymbolTables();
  }

  // A null block id stands for model space. The returned id lets the caller open the entity again
  // after its own pointer is gone.
  OdDbObjectId add(OdDbEntity* entity, const OdDbObjectId& blockId = OdDbObjectId())
  {
    const OdDbObjectId owner = blockId.isNull() ? db->getModelSpaceId() : blockId;
    // Only an entity without a layer gets layer zero, so a layer chosen by the caller stays.
    if (entity->layerId().isNull())
      entity->setLayer(db->getLayerZeroId());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.safeOpenObject(OdDb::kForWrite));
    return block->appendOdDbEntity(entity);
  }
  // The line is let go on return; to change its line type or weight, open the returned id again.
  OdDbObjectId line(const OdGePoint3d& from, const OdGePoint3d& to, const OdDbObjectId& blockId = OdDbObjectId())
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(from);
    entity->setEndPoint(to);
    return add(entity.get(), blockId);
  }
  // A line type of one dash and one gap, each of the length.
  OdDbObjectId dashed(double length)
  {
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    // The length goes into the name so that types of different lengths can share a table: 10 gives
    // HALVES100 and 5 gives HALVES50.
    record->setName(L"HALVES" + OdString(std::to_wstring(int(length * 10)).c_str()));
    record->setNumDashes(2);
    // A positive length draws and a negative one skips; the pattern length is the sum of both
    // sizes, 20 for a length of 10.
    record->setDashLengthAt(0, length);
    record->setDashLengthAt(1, -length);
    record->setPatternLength(2 * length);
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(record.get());
  }
  // Adds an empty block definition. Its id is then passed to line() or add() to put entities in
  // it.
  OdDbObjectId block(const OdString& name)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(record.get());
  }
  OdDbLayerTableRecordPtr layerZero()
  {
    return OdDbLayerTableRecord::cast(db->getLayerZeroId().safeOpenObject(OdDb::kForWrite));
  }
  // Opens for writing. Used as a temporary, as in open<OdDbLine>(id)->setLinetype(...), the
  // pointer is dropped at the end of the statement, before the drawing is painted.
  template <class T>
  OdSmartPtr<T> open(const OdDbObjectId& id)
  {
    return OdSmartPtr<T>(T::cast(id.safeOpenObject(OdDb::kForWrite)));
  }

  QImage paint() const
  {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Maps x to 2x and y to 200 - 2y, as picture rows run downwards: world (50, 30) lands on
    // column 100, row 140. inkAt repeats this mapping, so the two must change together.
    OdGeMatrix3d toDevice;
    toDevice[0][0] = kScale;
    toDevice[1][1] = -kScale;
    toDevice[1][3] = kSize;
    CKrDrawingPainter::PaintModelSpace(painter, db.get(), toDevice, Qt::black);
    return image;
  }
  // Whether anything is painted within a pixel of the world point.
  static bool inkAt(const QImage& image, double x, double y)
  {
    // Looks at the nine pixels around the point, which allows for rounding and smoothing. A probe
    // that expects no ink must therefore lie more than a pixel away from anything drawn. The
    // bounds check matters at the edge: y = 0 gives row 200, one past the last.
    const int column = int(std::lround(x * kScale)), row = int(std::lround(kSize - y * kScale));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.rect().contains(column + dx, row + dy) && image.pixel(column + dx, row + dy) != qRgb(0, 0, 0))
          return true;
    return false;
  }

  OdDbDatabasePtr db;
};

// A world point that must show ink or must stay empty.
struct Probe
{
  double x, y;
  bool ink;
};

// A drawing to build and the points to look at once it is painted; a failed probe reports the name
// and the world point.
struct PaintCase
{
  const char* name;
  std::function<void(PaintedDrawing&)> build;
  std::vector<Probe> probes;
};

class PaintCases : public PaintedDrawing
{
public:
  // SetUp runs again for each case, so entities, layer settings and drawing variables of one case
  // do not reach the next. The fixture has already made one drawing by then, which is simply
  // replaced.
  void run(const PaintCase& c)
  {
    SetUp();
    c.build(*this);
    const QImage image = paint();
    for (const Probe& probe : c.probes)
      EXPECT_EQ(inkAt(image, probe.x, probe.y), probe.ink) << c.name << " at (" << probe.x << ", " << probe.y << ")";
  }
};

// A hatch with one outer square and no bulges, so straight sides. It has no pattern and is in no
// drawing yet; both are left to the caller.
OdDbHatchPtr squareHatch(double low, double high)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdGePoint2dArray square;
  for (const OdGePoint2d& corner : {OdGePoint2d(low, low), OdGePoint2d(high, low), OdGePoint2d(high, high),
                                    OdGePoint2d(low, high)})
    square.push_back(corner);
  hatch->appendLoop(OdDbHatch::kExternal, square, OdGeDoubleArray());
  return hatch;
}

namespace
{
// Kinds of entity beside lines and curves, each where it should show and nowhere else.
const PaintCase kNewKindCases[] = {
    {"SolidIsFilled",
     [](PaintedDrawing& d) {
       // The points go in by rows, not around the outline: 2 is above 0 and 3 is above 1.
       OdDbSolidPtr solid = OdDbSolid::createObject();
       // Corners 0, 1, 3, 2 run around.
       solid->setPointAt(0, P(10, 10));
       solid->setPointAt(1, P(50, 10));
       solid->setPointAt(2, P(10, 50));
       solid->setPointAt(3, P(50, 50));
       d.add(solid.get());
     },
     {{30, 30, true}, {12, 48, true}, {70, 30, false}}},
    {"TraceIsFilled",
     [](PaintedDrawing& d) {
       // Takes its corners in the same order as the solid: the lower pair, then the upper pair.
       OdDbTracePtr trace = OdDbTrace::createObject();
       trace->setPointAt(0, P(10, 10));
       trace->setPointAt(1, P(90, 10));
       trace->setPointAt(2, P(10, 20));
       trace->setPointAt(3, P(90, 20));
       d.add(trace.get());
     },
     {{50, 15, true}, {50, 30, false}}},
    {"FaceShowsItsVisibleEdgesOnly",
     [](PaintedDrawing& d) {
       // Unlike a solid, a face takes its vertices around the outline. Edge 2 runs from vertex 2
       // to vertex 3, here along y = 90, where the last probe must find nothing. The empty middle
       // shows that a face is drawn as edges and not filled.
       OdDbFacePtr face = OdDbFace::createObject();
       face->setVertexAt(0, P(10, 10));
       face->setVertexAt(1, P(90, 10));
       face->setVertexAt(2, P(90, 90));
       face->setVertexAt(3, P(10, 90));
       face->makeEdgeInvisibleAt(2); // the top
       d.add(face.get());
     },
     {{50, 10, true}, {90, 50, true}, {50, 50, false}, {50, 90, false}}},
    {"SolidHatchFillsAroundItsIsland",
     [](PaintedDrawing& d) {
       // The second loop lies within the first and must stay open: (50, 50) is inside both squares
       // and shows no ink, while (20, 20) is inside the outer one alone.
       OdDbHatchPtr hatch = squareHatch(10, 90);
       OdGePoint2dArray island;
       for (const OdGePoint2d& corner :
            {OdGePoint2d(40, 40), OdGePoint2d(60, 40), OdGePoint2d(60, 60), OdGePoint2d(40, 60)})
         island.push_back(corner);
       hatch->appendLoop(OdDbHatch::kDefault, island, OdGeDoubleArray());
       hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
       d.add(hatch.get());
     },
     {{20, 20, true}, {80, 70, true}, {50, 50, false}, {95, 50, false}}},
    {"PatternHatchDrawsItsLinesInside",
     [](PaintedDrawing& d) {
       OdDbHatchPtr hatch = squareHatch(10, 90);
       // With a spacing of 10 the lines fall on y = 30 and y = 70, and y = 35 is midway between
       // two of them. The probe at (5, 30) is level with a line but left of the boundary at 10.
       hatch->setPatternSpace(10.0);
       hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
       d.add(hatch.get());
     },
     {{25, 30, true}, {75, 70, true}, {25, 35, false}, {5, 30, false}}},
    {"TooDenseAPatternShowsTheBoundary",
     [](PaintedDrawing& d) {
       OdDbHatchPtr hatch = squareHatch(10, 90);
       // Over a height of 80 this spacing would ask for 800,000 lines. The painter is expected to
       // draw the boundary instead, leaving the middle empty.
       hatch->setPatternSpace(1e-4);
       hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
       d.add(hatch.get());
     },
     {{10, 50, true}, {50, 90, true}, {50, 50, false}}},
    {"BulgedHatchLoopFillsItsHalfDisc",
     [](PaintedDrawing& d) {
       // From (20, 50) to (80, 50) and back along a half circle: a
       // positive bulge turns anticlockwise, so above.
       OdDbHatchPtr hatch = OdDbHatch::createObject();
       OdGePoint2dArray ends;
       ends.push_back(OdGePoint2d(20, 50));
       ends.push_back(OdGePoint2d(80, 50));
       // A bulge belongs to the side that starts at the vertex of the same index: 0 keeps the
       // first side straight, and 1 makes the way back a half circle. Its centre is (50, 50) and
       // its radius 30, so it tops out at y = 80, between the probes at 70 and 85.
       OdGeDoubleArray bulges;
       bulges.push_back(0.0);
       bulges.push_back(1.0);
       hatch->appendLoop(OdDbHatch::kExternal, ends, bulges);
       hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
       d.add(hatch.get());
     },
     {{50, 70, true}, {25, 55, true}, {50, 45, false}, {50, 85, false}}},
    {"WipeoutHidesWhatWasDrawnBefore",
     [](PaintedDrawing& d) {
       // The order of adding is the point here. The wipeout covers (30, 30) to (70, 70), so it
       // hides this line at (40, 50) but not at x = 10 or 90, and the upright line added after it
       // still shows at (50, 40).
       d.line(P(0, 50), P(100, 50));
       OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
       wipeout->setImageSize(OdGeVector2d(1.0, 1.0));
       wipeout->setOrientation(P(30, 30), OdGeVector3d(40, 0, 0), OdGeVector3d(0, 40, 0));
       d.add(wipeout.get());
       d.line(P(50, 0), P(50, 100));
     },
     {{10, 50, true}, {40, 50, false}, {90, 50, true}, {50, 40, true}}},
    {"DimensionShowsItsBlock",
     [](PaintedDrawing& d) {
       OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
       dimension->setXLine1Point(P(10, 10));
       dimension->setXLine2Point(P(40, 10));
       dimension->setDimLinePoint(P(10, 20));
       // The id is kept because the pointer has to be released before the block can be asked for;
       // the dimension is then opened again through it.
       const OdDbObjectId id = d.add(dimension.get());
       dimension.release(); // closing makes the block
       // The block gets a line the dimension's points would never make.
       const OdDbObjectId picture = OdDbDimension::cast(id.safeOpenObject())->dimBlockId();
       // In a lambda ASSERT leaves only the lambda, so run() still paints and probes after a
       // failure here.
       ASSERT_FALSE(picture.isNull());
       d.line(P(20, 80), P(80, 80), picture);
     },
     {{50, 80, true}, {50, 60, false}}},
    {"LeaderHasItsArrowHead",
     [](PaintedDrawing& d) {
       OdDbLeaderPtr leader = OdDbLeader::createObject();
       // The tip is at x = 10 and the head's base at x = 40. At x = 30 the head reaches 20 / 30 of
       // its half width of 5, about 3.3 above the line, so (30, 52) is inside it. At x = 60 only
       // the line is left, and 2 units above it nothing shows.
       leader->appendVertex(P(10, 50));
       leader->appendVertex(P(90, 50));
       // The head: 30 long and 10 wide at its base.
       leader->setDimasz(30.0);
       d.add(leader.get());
     },
     {{50, 50, true}, {30, 52, true}, {60, 52, false}}},
};
} // namespace

TEST_F(PaintCases, NewKindsOfEntitiesShowWhereTheyShould)
{
  for (const PaintCase& c : kNewKindCases)
    run(c);
}

TEST_F(PaintCases, LineTypesDashAtThePatternsPlaces)
{
  // A pattern of dash 10 and gap 10 along y = 50 from x = 0, in its variants.
  const std::vector<Probe> tens = {{5, 50, true}, {15, 50, false}, {25, 50, true}, {35, 50, false}};
  // The same pattern at twice its size: drawn to 20, empty to 40, then drawn again.
  const std::vector<Probe> twenties = {{5, 50, true}, {15, 50, true}, {25, 50, false}, {45, 50, true}};
  const PaintCase cases[] = {
      {"OwnLineType",
       [](PaintedDrawing& d) { d.open<OdDbLine>(d.line(P(0, 50), P(100, 50)))->setLinetype(d.dashed(10)); }, tens},
      {"ByLayer",
       [](PaintedDrawing& d) {
         // The line itself is given no line type, so the dashes can only come from its layer.
         d.layerZero()->setLinetypeObjectId(d.dashed(10));
         d.line(P(0, 50), P(100, 50));
       },
       tens},
      {"DrawingScale",
       [](PaintedDrawing& d) {
         d.open<OdDbLine>(d.line(P(0, 50), P(100, 50)))->setLinetype(d.dashed(10));
         // Set after the line was made: the scale counts when the drawing is painted, and turns
         // the 10 into 20.
         d.db->setLTSCALE(2.0);
       },
       twenties},
      {"EntityScaleTimesDrawingScale",
       [](PaintedDrawing& d) {
         // Both scales multiply the pattern: 5 times 4 times 0.5 gives 10, hence the same probes
         // as for the unscaled type. Leaving out either factor would give 20 or 2.5.
         OdDbLinePtr line = d.open<OdDbLine>(d.line(P(0, 50), P(100, 50)));
         line->setLinetype(d.dashed(5));
         line->setLinetypeScale(4.0);
         d.db->setLTSCALE(0.5);
       },
       tens},
      {"ByBlockTakesTheReferencesLineType",
       [](PaintedDrawing& d) {
         const OdDbObjectId inner = d.block(L"HALVES_INSIDE");
         // The line in the block lies at y = 0 and only the reference lifts it to y = 50. Its own
         // type says "by block", so the dashes set on the reference must reach it.
         d.open<OdDbLine>(d.line(P(0, 0), P(100, 0), inner))->setLinetype(d.db->getLinetypeByBlockId());
         OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
         reference->setBlockTableRecord(inner);
         reference->setPosition(P(0, 50));
         reference->setLinetype(d.dashed(10));
         d.add(reference.get());
       },
       tens},
      {"ContinuousWithoutAType",
       [](PaintedDrawing& d) { d.line(P(0, 50), P(100, 50)); },
       {{5, 50, true}, {15, 50, true}, {35, 50, true}}},
      {"PatternAcrossACorner",
       [](PaintedDrawing& d) {
         // 15 along the first side: the second dash starts at 5 up the second.
         OdDbPolylinePtr polyline = OdDbPolyline::createObject();
         // The gap from 10 to 20 spans the corner at 15, so it still covers the first 5 units
         // going up, to y = 55. The next dash runs from 55 to 65 and the next gap to 75. A pattern
         // begun anew at the corner would put ink at (15, 52).
         polyline->addVertexAt(0, OdGePoint2d(0, 50));
         polyline->addVertexAt(1, OdGePoint2d(15, 50));
         polyline->addVertexAt(2, OdGePoint2d(15, 100));
         d.add(polyline.get());
         polyline->setLinetype(d.dashed(10));
       },
       {{5, 50, true}, {13, 50, false}, {15, 52, false}, {15, 60, true}, {15, 70, false}}},
  };
  for (const PaintCase& c : cases)
    run(c);
}

TEST_F(PaintCases, LineWeightsWidenLinesWhenTheDrawingShowsThem)
{
  // 2.11 mm is about 8 pixels: 1.5 units (3 pixels) off the line is inside it.
  const std::vector<Probe> wide = {{50, 50, true}, {50, 51.5, true}};
  // The second probe is 3 pixels off the line and inkAt looks one pixel further in, so a line one
  // pixel wide stays out of its reach.
  const std::vector<Probe> thin = {{50, 50, true}, {50, 51.5, false}};
  auto heavyLine = [](PaintedDrawing& d, bool show) {
    // The weight is stored on the line in both cases; only the drawing's LWDISPLAY setting decides
    // whether it is shown.
    d.open<OdDbLine>(d.line(P(0, 50), P(100, 50)))->setLineWeight(OdDb::kLnWt211);
    d.db->setLWDISPLAY(show);
  };
  const PaintCase cases[] = {
      {"OwnWeightShown", [=](PaintedDrawing& d) { heavyLine(d, true); }, wide},
      {"OwnWeightHidden", [=](PaintedDrawing& d) { heavyLine(d, false); }, thin},
      {"ByLayer",
       [](PaintedDrawing& d) {
         // The line has no weight of its own here, so the width must be taken from the layer.
         d.layerZero()->setLineWeight(OdDb::kLnWt211);
         d.line(P(0, 50), P(100, 50));
         d.db->setLWDISPLAY(true);
       },
       wide},
      {"ByBlockTakesTheReferencesWeight",
       [](PaintedDrawing& d) {
         const OdDbObjectId inner = d.block(L"HEAVY_INSIDE");
         // As with line types, the inner line passes the question on to its reference, which
         // carries the heavy weight.
         d.open<OdDbLine>(d.line(P(0, 0), P(100, 0), inner))->setLineWeight(OdDb::kLnWtByBlock);
         OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
         reference->setBlockTableRecord(inner);
         reference->setPosition(P(0, 50));
         reference->setLineWeight(OdDb::kLnWt211);
         d.add(reference.get());
         d.db->setLWDISPLAY(true);
       },
       wide},
      {"DefaultIsThin",
       [](PaintedDrawing& d) {
         // Weights are switched on, so the thin result comes from the default weight itself and
         // not from hidden weights.
         d.open<OdDbLine>(d.line(P(0, 50), P(100, 50)))->setLineWeight(OdDb::kLnWtByLwDefault);
         d.db->setLWDISPLAY(true);
       },
       thin},
  };
  for (const PaintCase& c : cases)
    run(c);
}

TEST_F(PaintedDrawing, TextsTakeTheirStylesFontWhenItIsInstalled)
{
  // Builds a new drawing with one text in a style of the given typeface and paints it. Everything
  // but the typeface is the same each time, so a difference between two pictures comes from the
  // font.
  auto pictureWithTypeface = [this](const OdString& typeface) {
    SetUp();
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(L"LETTERS");
    style->setFont(typeface, false, false, 0, 0);
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId styleId = table->add(style.get());
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(P(5, 40));
    text->setHeight(12.0);
    text->setTextString(L"Wigwam");
    text->setTextStyle(styleId);
    add(text.get());
    return paint();
  };
  const QImage fallback = pictureWithTypeface(L"");
  // A blank picture to compare with: if the text did not show at all, the equalities below would
  // hold without proving anything.
  QImage empty(kSize, kSize, QImage::Format_RGB32);
  empty.fill(Qt::black);
  ASSERT_NE(fallback, empty) << "the text shows";
  EXPECT_EQ(pictureWithTypeface(L"No Such Typeface"), fallback);
  EXPECT_EQ(pictureWithTypeface(L"dejavu sans"), fallback) << "found without regard to case";
  // The serif check runs only where that family is installed. Without it the text would come out
  // in the fallback font and the pictures would be equal.
  if (QFontDatabase().hasFamily(QStringLiteral("DejaVu Serif")))
  {
    EXPECT_NE(pictureWithTypeface(L"DejaVu Serif"), fallback);
  }
}
// A style whose font file is a shape file draws its texts stroke by stroke:
// here "A" is a line 8 east (the font stands 8 above its base) and "B" one 8
// north, so "AB" 12 high at 5,40 is a line to 17,40 and one up to 17,52.
TEST_F(PaintedDrawing, TextsOfAShapeFontDrawTheirCharactersStrokes)
{
  const std::string path = ::testing::TempDir() + "painted_letters.shx";
  {
    std::string bytes = "own shapes 1.0\r\n\x1a";
    // Appends a 16-bit number with its low byte first, so 65 becomes the bytes 0x41 and 0x00.
    auto word = [&](int value) { bytes += char(value & 0xFF), bytes += char(value >> 8); };
    // The strings are built with explicit lengths because they contain zero bytes, at which a
    // plain literal would be cut short. When changing one, change its length as well.
    const std::vector<std::pair<int, std::string>> shapes = {
        {0, std::string("letters\0\x08\x02\x00\x00", 12)}, {65, std::string("A\0\x80\0", 4)},
        {66, std::string("B\0\x84\0", 4)}};
    word(65), word(66), word(3);
    // First the number and byte count of every shape, then in a second pass their bodies in the
    // same order. The count written just before has to match the number of entries in the list.
    for (const auto& shape : shapes)
      word(shape.first), word(int(shape.second.size()));
    for (const auto& shape : shapes)
      bytes += shape.second;
    // Binary mode keeps the line feed byte as it is on platforms that would otherwise translate
    // it.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // Like the typeface test, but the style names a font file instead of a family.
  auto picture = [this](const std::string& font) {
    SetUp();
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(L"STROKES");
    style->setFileName(OdString::fromUtf8(font));
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId styleId = table->add(style.get());
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(P(5, 40));
    text->setHeight(12.0);
    text->setTextString(L"AB");
    text->setTextStyle(styleId);
    add(text.get());
    return paint();
  };
  const QImage strokes = picture(path);
  // The probes sit halfway along each stroke: x = 11 between 5 and 17, and y = 46 between 40 and
  // 52. The point (11, 46) is above the first stroke and left of the second, where a letter drawn
  // from an ordinary font could leave ink.
  EXPECT_TRUE(inkAt(strokes, 11, 40));
  EXPECT_TRUE(inkAt(strokes, 17, 46));
  EXPECT_FALSE(inkAt(strokes, 11, 46));
  EXPECT_NE(picture(path + ".missing"), strokes) << "without its file the text shows in the one family";
  std::remove(path.c_str());
}
} // namespace

// A complex line type draws its dash's text or shape where that dash ends:
// here the gap of 20 to 40 of a line along y = 50 carries the element, moved
// back 15 to x = 25. Without its style, its shape file or its shape the gap
// stays empty and the dashes show as before.
namespace
{
// One element for the gap of the line type, and whether it should be seen. The file chooses among
// three styles: null leaves the style id null, an empty name takes the drawing's standard style,
// and any other name makes a shape-file style of its own.
struct ElementCase
{
  const char* name;
  const wchar_t* text;  // else a shape
  const char* file;     // of the shape-file style; null: no style at all
  OdUInt16 number;
  bool shows;
};

TEST_F(PaintedDrawing, ComplexLineTypesDrawTheirElementsOrTheirDashesAlone)
{
  const std::string shapes = ::testing::TempDir() + "painted_ticks.shx";
  {
    // One shape, 1: a stroke of one unit north.
    const std::string bytes = std::string("own shapes 1.0\r\n\x1a\x01\0\x01\0\x01\0\x01\0\x08\0", 27) +
                              std::string("TICK\0\x01\x14\0", 8);
    std::FILE* f = std::fopen(shapes.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // The last two cases fail at different steps: one has no file to read, the other has the file
  // but asks for number 9, which it does not hold.
  const ElementCase cases[] = {
      {"Text", L"H", "", 0, true},
      {"TextWithoutStyle", L"H", nullptr, 0, false},
      {"Shape", nullptr, "painted_ticks.shx", 1, true},
      {"ShapeFileMissing", nullptr, "no_such_ticks.shx", 1, false},
      {"ShapeNotInTheFile", nullptr, "painted_ticks.shx", 9, false},
  };
  for (const ElementCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SetUp();
    // Stays null unless one of the branches below sets it, which is what the case without a style
    // needs.
    OdDbObjectId styleId;
    if (c.file && *c.file)
    {
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
      style->setName(OdString::fromUtf8(c.file));
      style->setFileName(OdString::fromUtf8((::testing::TempDir() + c.file).c_str()));
      // Marks the record as a source of shapes for line types, not as a font for texts.
      style->setIsShapeFile(true);
      styleId = OdDbSymbolTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style.get());
    }
    else if (c.file)
      styleId = db->getTextStyleStandardId();
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(L"WITH_ELEMENT");
    record->setNumDashes(2);
    record->setDashLengthAt(0, 20.0);
    record->setDashLengthAt(1, -20.0);
    record->setPatternLength(40.0);
    // All the element settings go to index 1, the gap, and not to the dash at index 0.
    record->setShapeStyleAt(1, styleId);
    if (c.text)
      record->setTextAt(1, c.text);
    record->setShapeNumberAt(1, c.number);
    // The shape's stroke of one unit becomes 10 units high, from y = 50 to 60 at x = 25. That is
    // why the tick is looked for at (25, 56).
    record->setShapeScaleAt(1, 10.0);
    // The gap ends at 40, and 15 back from there is 25.
    record->setShapeOffsetAt(1, OdGeVector2d(-15.0, 0.0));
    const OdDbObjectId linetype =
        OdDbSymbolTable::cast(db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(record.get());
    open<OdDbLine>(line(P(0, 50), P(100, 50)))->setLinetype(linetype);
    const QImage picture = paint();
    // Where a letter's strokes fall depends on the font, so a whole field above the gap is
    // searched. It starts 2 units, or 4 pixels, above the line, which keeps the dashes themselves
    // out of the count.
    int inGap = 0;
    for (double x = 24.0; x <= 32.0; x += 0.5)
      for (double y = 52.0; y <= 60.0; y += 0.5)
        inGap += inkAt(picture, x, y) ? 1 : 0;
    EXPECT_EQ(inGap > 0, c.shows);
    // These three hold in every case: an element that shows must not close the gap, and one that
    // cannot be drawn must not take the dashes with it.
    EXPECT_TRUE(inkAt(picture, 10, 50)) << "the first dash";
    EXPECT_FALSE(inkAt(picture, 30, 50)) << "the gap";
    EXPECT_TRUE(inkAt(picture, 50, 50)) << "the next dash";
    if (!c.text)
      EXPECT_EQ(inkAt(picture, 25, 56), c.shows) << "the tick";
  }
  // Removed only after the loop, as the cases read the file while painting.
  std::remove(shapes.c_str());
}
} // namespace

// A reference image shows its picture inside its clip boundary; one whose
// file is missing shows its frame. An embedded-object frame shows its outline.
TEST_F(PaintedDrawing, ImagesShowTheirClippedPictureOrTheirFrameAndObjectFramesTheirOutline)
{
  QTemporaryDir folder;
  QImage red(20, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString path = folder.filePath(QStringLiteral("red.png"));
  ASSERT_TRUE(red.save(path));
  // Adds an image definition and an image 30 by 30 units from the origin given. The image comes
  // back still open so the caller can go on to clip it, and the caller has to release it before
  // painting.
  const auto addImage = [&](const QString& file, const OdGePoint3d& origin, const wchar_t* name) {
    OdDbDictionaryPtr images =
        OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).safeOpenObject(OdDb::kForWrite));
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    // The definition is put in the dictionary first, because the image refers to it by the id this
    // returns.
    const OdDbObjectId defId = images->setAt(name, def.get());
    def->setSourceFileName(OdString(reinterpret_cast<const wchar_t*>(file.toStdWString().c_str())));
    def->load(true);
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(defId);
    image->setOrientation(origin, OdGeVector3d(30, 0, 0), OdGeVector3d(0, 30, 0));
    image->setDisplayOpt(OdDbRasterImage::kShow, true);
    return std::make_pair(add(image.get()), image);
  };
  auto shown = addImage(path, P(10, 10), L"red");
  // the left half of the picture only
  const OdGePoint2dArray half{OdGePoint2d(-0.5, -0.5), OdGePoint2d(9.5, 19.5)};
  // The boundary is in pixels of the picture, with pixel centres on whole numbers: -0.5 to 9.5
  // takes in 10 of the 20 columns. At 1.5 units a pixel that is 15 units, so the picture shows
  // from x = 10 to 25 and the rest, up to 40, is cut off.
  ASSERT_EQ(eOk, shown.second->setClipBoundary(OdDbRasterImage::kRect, half));
  // Clipping is switched on separately from setting the boundary.
  shown.second->setClipped(true);
  shown.second.release();
  // The definition names a file that was never written. The image spans x = 60 to 90, so (60, 25)
  // is on its left edge and (75, 25) in its empty middle.
  addImage(folder.filePath(QStringLiteral("missing.png")), P(60, 10), L"missing").second.release();
  OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
  // The corners go in by rows, upper pair first. The outline has its top edge at y = 90, and (25,
  // 75) is the centre.
  frame->setPosition(OdRectangle3d{P(10, 90), P(40, 90), P(10, 60), P(40, 60)});
  add(frame.get());
  frame.release();
  const QImage image = paint();
  // Reads the single pixel, since here the colour counts and not just the presence of ink. It uses
  // the same mapping as paint(): (17, 25) is column 34, row 150.
  const auto at = [&](double x, double y) { return image.pixel(int(std::lround(x * kScale)), int(std::lround(kSize - y * kScale))); };
  EXPECT_EQ(qRgb(255, 0, 0), at(17, 25));     // inside the clip
  EXPECT_FALSE(inkAt(image, 33, 25));         // clipped away
  EXPECT_TRUE(inkAt(image, 60, 25));          // the missing picture's frame
  EXPECT_FALSE(inkAt(image, 75, 25));
  EXPECT_TRUE(inkAt(image, 25, 90));          // the object frame's outline
  EXPECT_FALSE(inkAt(image, 25, 75));
}

// A table shows through its block: its grid lines and no ink inside a cell.
TEST_F(PaintedDrawing, ATableShowsItsGrid)
{
  OdDbDictionaryPtr styles = OdDbDictionary::cast(db->getTableStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite));
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  style->setDatabaseDefaults(db);
  const OdDbObjectId styleId = styles->setAt(L"Standard", style.get());
  // Style and dictionary are let go before the table refers to the style by its id.
  style.release();
  styles.release();
  OdDbTablePtr table = OdDbTable::createObject();
  table->setTableStyle(styleId);
  table->setNumRows(2);
  table->setNumColumns(2);
  table->setRowHeight(20.0);
  table->setColumnWidth(30.0);
  // The position is the upper left corner and the rows go down from it: two of 20 reach from y =
  // 80 to 40, and two columns of 30 from x = 20 to 80. The inner lines are therefore x = 50 and y
  // = 60, and (35, 50) is the middle of the lower left cell.
  table->setPosition(P(20, 80));
  add(table.get());
  // Released before painting, in the same way as the dimension above.
  table.release();
  const QImage image = paint();
  EXPECT_TRUE(inkAt(image, 35, 80));   // the top edge
  EXPECT_TRUE(inkAt(image, 50, 50));   // the inner vertical line
  EXPECT_TRUE(inkAt(image, 35, 40));   // the bottom edge
  EXPECT_FALSE(inkAt(image, 35, 50));  // inside a cell of no text
}
