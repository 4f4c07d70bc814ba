// The wrappers of hatches, regions, tables and table styles, reference
// images, embedded objects, faces, solids, traces, meshes, rich lines and
// shapes, and the sketch manager's insertions of them, over a real drawing;
// and the table of those classes whose every operation must be built.
#include "StubHelper.h"
#include "WrapperFixture.h"

#include "omApiUnbuilt.h"
#include "omEverySlot.h"
#include "sketch/omSketchManager_o.h"
#include "areas/omEmbeddedObject_o.h"
#include "areas/omHatch_o.h"
#include "areas/omMesh_o.h"
#include "areas/omPlanar_o.h"
#include "areas/omReferenceImage_o.h"
#include "areas/omRegion_o.h"
#include "areas/omRichLine_o.h"
#include "areas/omShape_o.h"
#include "text/omTableStyle_o.h"
#include "text/omTable_o.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrOMAPI.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbViewport.h>
#include <kit/DbDictionary.h>
#include <kit/DbHatchWatcherPE.h>
#include <kit/DbLayerTable.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/HatchPatternManager.h>
#include <kit/DbMlineStyle.h>
#include <kit/DbPolyline.h>
#include <kit/DbTableStyle.h>
#include <kit/DbTextStyleTable.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace
{
// The list is reached through a function because the recorder is a plain function pointer and
// cannot carry a list of its own.
QStringList& unbuiltCalls()
{
  static QStringList calls;
  return calls;
}

// Notes the label of an operation that reached the default base. The first test looks for labels
// that contain the class name followed by two colons.
void recordUnbuilt(const char* label)
{
  unbuiltCalls().append(QString::fromLatin1(label));
}

// A host helper that only counts how often the hatch watcher is switched.
class CountingHelper : public StubHelper
{
public:
  // Kept apart from the other counter, so a test can see both that the watcher was switched off
  // and that it was switched on again the same number of times.
  int disabled = 0;
  int enabled = 0;
  void enableHatchWatcher() override { ++enabled; }
  void disableHatchWatcher() override { ++disabled; }
};

// The add helpers build an entity directly with the kit and return its id, which wrapperOf turns
// into a wrapper. The insert and mesh helpers take the other way in, through the sketch manager,
// and so test the insertion as well.
class FillWrapperTest : public WrapperFixture
{
protected:
  // T has to be the wrapper class that fits the entity behind the id. The tests use the returned
  // pointer without deleting it.
  template <class T>
  T* wrapperOf(const OdDbObjectId& id)
  {
    return omDocument_o::getOmObject<T>(id, document.get());
  }

  // A hatch of one polyline loop: the square 0..10 with bulges 0, 0.5, 0, 0.
  OdDbObjectId addHatch()
  {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
    const OdGePoint2dArray points{OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)};
    // A bulge belongs to the segment that starts at the vertex of the same index and is the
    // tangent of a quarter of the arc's angle. The 0.5 at index 1 bends the side from (10, 0) to
    // (10, 10) into an arc of about 106 degrees; the other three sides stay straight.
    const OdGeDoubleArray bulges{0.0, 0.5, 0.0, 0.0};
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, points, bulges);
    return addEntity(hatch.get());
  }
  // A region of the square 0..side in the XY plane.
  OdDbObjectId addRegion(double side)
  {
    OdDbPolylinePtr square = OdDbPolyline::createObject();
    const OdGePoint2d corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (unsigned int k = 0; k < 4; ++k)
      square->addVertexAt(k, corners[k]);
    // The outline has four vertices and no repeated first one, so it must be closed here for the
    // curve to bound an area.
    square->setClosed(true);
    OdRxObjectPtrArray curves, regions;
    curves.push_back(OdRxObjectPtr(square.get()));
    EXPECT_EQ(eOk, OdDbRegion::createFromCurves(curves, regions));
    // One closed curve was given, so the region wanted is the first of the result.
    return addEntity(OdDbRegion::cast(regions[0]).get());
  }
  OdDbObjectId addTable(int rows, int columns)
  {
    OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(db.get());
    table->setTableStyle(omTableStyleManager_o::GetActiveTableStyleOm(db.get()));
    // The counts come before the height and width, which then apply to the rows and columns the
    // table has been given.
    table->setNumRows(rows);
    table->setNumColumns(columns);
    table->setRowHeight(1.0);
    table->setColumnWidth(4.0);
    return addEntity(table.get());
  }
  // Adds an entity just as the kit creates it, with no geometry set, for tests that need an object
  // of the class or that fill it in themselves.
  template <class Kit>
  OdDbObjectId addPlain()
  {
    OdSmartPtr<Kit> entity = Kit::createObject();
    return addEntity(entity.get());
  }
  // Goes through the document's own call and casts the interface to the implementing class, which
  // the tests need for calls such as omCallEverySlot. The cast gives null if the object is of
  // another class.
  omTableStyleManager_o* tableStyles()
  {
    omTableStyleManager* manager = nullptr;
    EXPECT_EQ(1, document->GetTableStyleManager(&manager));
    return dynamic_cast<omTableStyleManager_o*>(manager);
  }
  // The same sketch manager the fixture gives, as the implementing class that has the insertions
  // tested here.
  omSketchManager_o* fills() { return dynamic_cast<omSketchManager_o*>(sketch()); }
  // A picture of 200 x 100 pixels in a folder of the test's own.
  QString picture()
  {
    const QString path = m_folder.filePath(QStringLiteral("picture.png"));
    // Written on the first call and found again on later calls within the same test, since the
    // folder lives as long as the fixture object.
    if (!QFile::exists(path))
    {
      QImage image(200, 100, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      EXPECT_TRUE(image.save(path));
    }
    return path;
  }
  // The cast gives null when the insertion failed, so a caller that checks the pointer notices the
  // failure too.
  omReferenceImage_o* insertPicture()
  {
    omReferenceImage* image = nullptr;
    EXPECT_EQ(1, fills()->InsertPicture(picture(), 1, 2, 0, 1, 0, &image));
    return dynamic_cast<omReferenceImage_o*>(image);
  }
  omPolyFaceMesh_o* triangleMesh()
  {
    omPolyFaceMesh* mesh = nullptr;
    // Three vertices as nine coordinates, then the number of corners of each face, then the
    // corners themselves, counted from 1. The one face of 3 corners uses up the whole list 1, 2,
    // 3.
    EXPECT_EQ(1, fills()->InsertPolyFaceMesh(3, {0, 0, 0, 4, 0, 0, 0, 4, 0}, {3}, {1, 2, 3}, &mesh));
    return dynamic_cast<omPolyFaceMesh_o*>(mesh);
  }

  // The folder and the pictures written into it are removed when the fixture object is destroyed,
  // after each test.
  QTemporaryDir m_folder;
};

// Every operation of these classes is built (the sketch manager: its
// picture, rich line, face, solid and mesh insertions); a call with null
// pointers and empty values reaching the default base names the operation.
TEST_F(FillWrapperTest, NoOperationOfTheFillsTablesImagesOrMeshesIsLeftToTheDefaultBase)
{
  const auto all = [](const char*) { return true; };
  // The sketch manager has other operations besides these six, so its row limits the calls to this
  // set, while the other rows take each slot.
  const QSet<QString> insertions = {"InsertPicture",     "InsertRichLine",    "InsertFace",
                                    "InsertSolid",       "InsertPolygonMesh", "InsertPolyFaceMesh"};
  // The hatch, its pattern and its loop are made ahead of the table because the last two can be
  // had only from a hatch; their rows just return the pointers.
  omHatch_o* hatch = wrapperOf<omHatch_o>(addHatch());
  omHatchPattern* pattern = nullptr;
  omHatchBoundaryLoop* loop = nullptr;
  ASSERT_EQ(1, hatch->GetHatchPattern(&pattern));
  ASSERT_EQ(1, hatch->GetHatchBoundaryLoop(0, &loop));
  omTableStyle* style = nullptr;
  ASSERT_EQ(1, tableStyles()->GetActiveTableStyle(&style));
  // The makers run inside the loop and not here, so an object such as the table or the picture
  // comes into being when its own row is reached. They capture by reference, which holds because
  // the table does not outlive the locals above.
  const struct
  {
    const char* name;
    std::function<omObject*()> make;
    std::function<bool(const char*)> wanted;
  } rows[] = {
    {"omHatch", [&] { return hatch; }, all},
    {"omHatchPattern", [&] { return pattern; }, all},
    {"omHatchBoundaryLoop", [&] { return loop; }, all},
    {"omRegion", [&] { return wrapperOf<omRegion_o>(addRegion(10)); }, all},
    {"omFace", [&] { return wrapperOf<omFace_o>(addPlain<OdDbFace>()); }, all},
    {"omSolid", [&] { return wrapperOf<omSolid_o>(addPlain<OdDbSolid>()); }, all},
    {"omTrace", [&] { return wrapperOf<omTrace_o>(addPlain<OdDbTrace>()); }, all},
    {"omPolygonMesh", [&] { return wrapperOf<omPolygonMesh_o>(addPlain<OdDbPolygonMesh>()); }, all},
    {"omPolyFaceMesh", [&] { return triangleMesh(); }, all},
    {"omRichLine", [&] { return wrapperOf<omRichLine_o>(addPlain<OdDbMline>()); }, all},
    {"omShape", [&] { return wrapperOf<omShape_o>(addPlain<OdDbShape>()); }, all},
    {"omTable", [&] { return wrapperOf<omTable_o>(addTable(3, 3)); }, all},
    {"omReferenceImage", [&] { return insertPicture(); }, all},
    {"omEmbeddedObject", [&] { return wrapperOf<omEmbeddedObject_o>(addPlain<OdDbOle2Frame>()); }, all},
    {"omTableStyle", [&] { return style; }, all},
    {"omTableStyleManager", [&] { return tableStyles(); }, all},
    {"omSketchManager", [&] { return sketch(); }, [&](const char* slot) { return insertions.contains(slot); }},
  };
  // The recorder is shared by the whole program, so it is set just before the calls and taken out
  // again after the last row.
  omApiSetUnbuiltRecorder(&recordUnbuilt);
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omObject* object = row.make();
    ASSERT_NE(object, nullptr);
    // Cleared after the object was made, so labels recorded while making it do not count against
    // the row.
    unbuiltCalls().clear();
    ASSERT_TRUE(omCallEverySlot(object, row.wanted));
    // The colons keep classes with a common beginning apart: "omHatch::" does not occur in a label
    // that starts with "omHatchPattern::". Labels of other classes touched by the calls are left
    // out of the check, though the failure message prints them too.
    const QString prefix = QString::fromLatin1(row.name) + QStringLiteral("::");
    EXPECT_TRUE(unbuiltCalls().filter(prefix).isEmpty()) << unbuiltCalls().join(QLatin1Char(' ')).toStdString();
  }
  omApiSetUnbuiltRecorder(nullptr);
}

// One bulge per vertex: a zero bulge keeps its place in the list.
TEST_F(FillWrapperTest, APolylineLoopGivesOneBulgePerVertexAndItsEdgesAreNone)
{
  omHatch_o* hatch = wrapperOf<omHatch_o>(addHatch());
  long count = 0;
  omHatchBoundaryLoop* loop = nullptr;
  ASSERT_EQ(1, hatch->GetBoundaryLoopsCount(&count));
  EXPECT_EQ(1, count);
  // With one loop the valid indices end at 0, so index 1 is the first one refused.
  EXPECT_EQ(0, hatch->GetHatchBoundaryLoop(1, &loop));
  ASSERT_EQ(1, hatch->GetHatchBoundaryLoop(0, &loop));
  // Asking again for the same index must give the same wrapper object, not a second one for the
  // same loop.
  omHatchBoundaryLoop* again = nullptr;
  ASSERT_EQ(1, hatch->GetHatchBoundaryLoop(0, &again));
  EXPECT_EQ(loop, again);
  bool hasBulges = false, closed = false;
  QList<double> vertices, bulges;
  ASSERT_EQ(1, loop->GetPolyLineBoundaryLoopData(&hasBulges, &closed, &vertices, &bulges));
  EXPECT_TRUE(hasBulges);
  EXPECT_TRUE(closed);
  // Vertices come as a flat list of x and y, so four corners give eight numbers, while the bulges
  // stay at four.
  EXPECT_EQ(QList<double>({0, 0, 10, 0, 10, 10, 0, 10}), vertices);
  EXPECT_EQ(QList<double>({0.0, 0.5, 0.0, 0.0}), bulges);
  // Starts at -1 so that the 0 read below is known to have been written. With no edges, even index
  // 0 has no type to give.
  long edges = -1;
  omHatchEdgeType_e type = omHatchEdgeTypeLine;
  EXPECT_EQ(1, loop->GetEdgesCount(&edges));
  EXPECT_EQ(0, edges);
  EXPECT_EQ(0, loop->GetEdgeType(0, &type));
}

// An edge loop: each edge answers for its own kind only; an open polyline
// loop is not closed; a hatch without loops has none to hand out; the
// pattern object is one per hatch; a zero normal is refused.
TEST_F(FillWrapperTest, HatchLoopsAnswerByTheirKind)
{
  OdDbHatchPtr kit = OdDbHatch::createObject();
  kit->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  // Four edges that meet end to end, with each end point written exactly as the next edge's start.
  OdGeLineSeg2d bottom(OdGePoint2d(0, 0), OdGePoint2d(10, 0));
  const double halfTurn = 3.141592653589793;
  // The arc around (10, 5) with radius 5 runs from minus a quarter turn to plus a quarter turn, so
  // it starts at (10, 0), where the bottom ends, and stops at (10, 10), where the top begins.
  OdGeCircArc2d side(OdGePoint2d(10, 5), 5, -halfTurn / 2, halfTurn / 2);
  OdGeLineSeg2d top(OdGePoint2d(10, 10), OdGePoint2d(0, 10));
  OdGeLineSeg2d back(OdGePoint2d(0, 10), OdGePoint2d(0, 0));
  OdDbHatch::EdgeArray edges{&bottom, &side, &top, &back};
  kit->appendLoop(OdDbHatch::kExternal, edges);
  // A second loop of two points, marked as not closed and given an empty bulge list. It serves the
  // checks that closed and hasBulges are both reported as false.
  kit->appendLoop(OdDbHatch::kNotClosed, OdGePoint2dArray{OdGePoint2d(20, 0), OdGePoint2d(30, 0)}, OdGeDoubleArray());
  omHatch_o* hatch = wrapperOf<omHatch_o>(addEntity(kit.get()));
  // Lets go of the test's own pointer before the wrapper opens the hatch by its id.
  kit = nullptr;
  omHatchBoundaryLoop *edgeLoop = nullptr, *openLoop = nullptr;
  ASSERT_EQ(1, hatch->GetHatchBoundaryLoop(0, &edgeLoop));
  ASSERT_EQ(1, hatch->GetHatchBoundaryLoop(1, &openLoop));
  long count = 0;
  ASSERT_EQ(1, edgeLoop->GetEdgesCount(&count));
  EXPECT_EQ(4, count);
  const omHatchEdgeType_e kinds[] = {omHatchEdgeTypeLine, omHatchEdgeTypeCircularArc, omHatchEdgeTypeLine, omHatchEdgeTypeLine};
  for (long e = 0; e < 4; ++e)
  {
    // Spline is a kind that this loop does not contain, so an edge type that was not written would
    // fail the comparison.
    omHatchEdgeType_e kind = omHatchEdgeTypeSpline;
    ASSERT_EQ(1, edgeLoop->GetEdgeType(e, &kind));
    EXPECT_EQ(kinds[e], kind) << e;
  }
  omHatchEdgeType_e kind = omHatchEdgeTypeSpline;
  // The four edges have the indices 0 to 3; 4 is refused.
  EXPECT_EQ(0, edgeLoop->GetEdgeType(4, &kind));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, a1 = 0, a2 = 0;
  bool clockwise = true;
  ASSERT_EQ(1, edgeLoop->GetLineEdgeData(0, &x1, &y1, &x2, &y2));
  EXPECT_TRUE(x1 == 0 && y1 == 0 && x2 == 10 && y2 == 0);
  // Edge 1 is the arc and edge 0 a line: each is asked for the other's data and must refuse before
  // the matching call is tried.
  EXPECT_EQ(0, edgeLoop->GetLineEdgeData(1, &x1, &y1, &x2, &y2));
  EXPECT_EQ(0, edgeLoop->GetArcEdgeData(0, &x1, &y1, &r, &a1, &a2, &clockwise));
  ASSERT_EQ(1, edgeLoop->GetArcEdgeData(1, &x1, &y1, &r, &a1, &a2, &clockwise));
  EXPECT_TRUE(x1 == 10 && y1 == 5 && r == 5);
  // The flag started as true, so false here was really written. The arc was given with rising
  // angles, which is counter-clockwise.
  EXPECT_FALSE(clockwise);
  bool hasBulges = true, closed = true;
  QList<double> vertices, bulges;
  // Both flags start as true and are cleared although the call is refused.
  EXPECT_EQ(0, edgeLoop->GetPolyLineBoundaryLoopData(&hasBulges, &closed, &vertices, &bulges));
  EXPECT_FALSE(hasBulges || closed);
  ASSERT_EQ(1, openLoop->GetPolyLineBoundaryLoopData(&hasBulges, &closed, &vertices, &bulges));
  EXPECT_FALSE(closed);
  EXPECT_FALSE(hasBulges);

  omHatchPattern *first = nullptr, *second = nullptr;
  // The sum is 2 only when both calls returned 1, so one assertion covers the two of them.
  ASSERT_EQ(2, hatch->GetHatchPattern(&first) + hatch->GetHatchPattern(&second));
  EXPECT_EQ(first, second);
  // A vector of length zero gives no direction for a normal.
  omMathVector_o zero(nullptr, 0, 0, 0);
  EXPECT_EQ(0, hatch->SetNormal(&zero));

  // A hatch with a pattern but no loop: the count is a valid answer of 0, while asking for the
  // first loop fails.
  OdDbHatchPtr empty = OdDbHatch::createObject();
  empty->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  omHatch_o* bare = wrapperOf<omHatch_o>(addEntity(empty.get()));
  count = -1;
  ASSERT_EQ(1, bare->GetBoundaryLoopsCount(&count));
  EXPECT_EQ(0, count);
  omHatchBoundaryLoop* none = nullptr;
  EXPECT_EQ(0, bare->GetHatchBoundaryLoop(0, &none));
}

// The watcher goes off for each change and on again on every way out, a
// refused pattern included; a user-defined pattern takes a fixed name.
TEST_F(FillWrapperTest, PatternChangesSwitchTheHatchWatcherOffAndOnAgainOnEveryExit)
{
  // The helper is a local object, installed for the whole program; its counters start at 0 and add
  // up over the calls below.
  CountingHelper helper;
  SetOMAPIHelper(&helper);
  omHatchPattern* pattern = nullptr;
  ASSERT_EQ(1, wrapperOf<omHatch_o>(addHatch())->GetHatchPattern(&pattern));
  // The name is looked up only after the watcher is off, so this failure goes out by a path that
  // must switch it on again: one off, one on.
  EXPECT_EQ(0, pattern->SetHatchOrSolidData(QStringLiteral("NO_SUCH_PATTERN"), 0, 1, omHatchPatternTypePredefined, 1));
  EXPECT_EQ(1, helper.disabled);
  EXPECT_EQ(1, helper.enabled);
  EXPECT_EQ(0, pattern->SetHatchOrSolidData(QStringLiteral("ANSI31"), 0, 0, omHatchPatternTypePredefined, 1));
  EXPECT_EQ(1, helper.disabled);  // a scale not above 0 is refused first
  // Succeeds as the second change, which makes both counters 2. The refused scale in between added
  // nothing.
  ASSERT_EQ(1, pattern->SetHatchOrSolidData(QStringLiteral("lines"), 0.5, 1, omHatchPatternTypeUserDefined, 2));
  EXPECT_EQ(2, helper.disabled);
  EXPECT_EQ(2, helper.enabled);
  // Must happen before the test ends, because the installed pointer would outlast the local
  // helper. The reads below do not depend on it.
  SetOMAPIHelper(nullptr);
  QString name;
  double angle = 0, scale = 0, spacing = 0;
  omHatchPatternType_e type = omHatchPatternTypeCustom;
  ASSERT_EQ(1, pattern->GetHatchOrSolidData(&name, &angle, &scale, &type, &spacing));
  // The given name "lines" is not kept for a user-defined pattern, whereas the angle 0.5 and the
  // spacing 2 come back as given.
  EXPECT_EQ(QString::fromWCharArray(omHatchPattern_o::kUserPatternName), name);
  EXPECT_EQ(omHatchPatternTypeUserDefined, type);
  EXPECT_DOUBLE_EQ(0.5, angle);
  EXPECT_DOUBLE_EQ(2, spacing);
}

// Setting gradient data turns a solid hatch into a gradient one, and the gradient starts with the
// linear style. A later style outside the range must leave both the style and the fill type alone.
TEST_F(FillWrapperTest, AGradientStyleOutsideTheNineIsRefusedAndLeavesTheGradient)
{
  omHatchPattern* pattern = nullptr;
  ASSERT_EQ(1, wrapperOf<omHatch_o>(addHatch())->GetHatchPattern(&pattern));
  omColor_o red(omWrapperLinks::application()), blue(omWrapperLinks::application());
  red.SetOdColor(OdCmColor(OdCmEntityColor::kByACI));
  ASSERT_EQ(1, pattern->SetGradientData(&red, &blue, false, 0.25));
  // Starts as another style than the expected one, so that the linear style must come from the
  // call.
  omHatchGradientStyle_e style = omHatchGradientStyleCurved;
  ASSERT_EQ(1, pattern->GetGradientStyle(&style));
  EXPECT_EQ(omHatchGradientStyleLinear, style);
  ASSERT_EQ(1, pattern->SetGradientStyle(omHatchGradientStyleHemispherical));
  // The nine styles have the numbers 0 to 8; 9 and -1 are the nearest values on either side.
  for (int refused : {9, -1})
    EXPECT_EQ(0, pattern->SetGradientStyle(static_cast<omHatchGradientStyle_e>(refused)));
  ASSERT_EQ(1, pattern->GetGradientStyle(&style));
  EXPECT_EQ(omHatchGradientStyleHemispherical, style);
  omHatchFillType_e fill = omHatchFillTypePattern;
  ASSERT_EQ(1, pattern->GetFillType(&fill));
  EXPECT_EQ(omHatchFillTypeGradient, fill);
}

// The pattern object reads what the hatch is: pattern data only of a
// pattern, gradient data only of a gradient (with its shift), the three
// island styles as written and no other; the origin as set.
TEST_F(FillWrapperTest, APatternReadsOnlyWhatItsHatchIs)
{
  omHatchPattern* pattern = nullptr;
  ASSERT_EQ(1, wrapperOf<omHatch_o>(addHatch())->GetHatchPattern(&pattern));
  // Any pointer that is not null will do here, and it is not followed. It shows that the refused
  // call sets both outputs to null and does not just leave them alone.
  omColor* first = reinterpret_cast<omColor*>(pattern);
  omColor* second = first;
  bool zeroShift = false;
  double angle = 0;
  EXPECT_EQ(0, pattern->GetGradientData(&first, &second, &zeroShift, &angle));
  EXPECT_TRUE(first == nullptr && second == nullptr);
  // The accepted values are 1, 2 and 3. The variable read back in the loop starts at 0, the value
  // refused here, so it cannot pass by chance.
  EXPECT_EQ(0, pattern->put_InternalRegionDetection(static_cast<omHatchPatternInternalRegionDetection_e>(0)));
  for (int detection : {1, 2, 3})
  {
    ASSERT_EQ(1, pattern->put_InternalRegionDetection(static_cast<omHatchPatternInternalRegionDetection_e>(detection)));
    omHatchPatternInternalRegionDetection_e read = static_cast<omHatchPatternInternalRegionDetection_e>(0);
    ASSERT_EQ(1, pattern->get_InternalRegionDetection(&read));
    EXPECT_EQ(detection, static_cast<int>(read));
  }
  double x = 0, y = 0;
  // Two different numbers, so that a swap of x and y would show.
  ASSERT_EQ(1, pattern->SetOrigin(2, 3));
  ASSERT_EQ(1, pattern->GetOrigin(&x, &y));
  EXPECT_TRUE(x == 2 && y == 3);

  omColor_o red(omWrapperLinks::application()), blue(omWrapperLinks::application());
  // Both values of the shift are written and read, since a getter with a fixed answer would pass
  // with one of them.
  for (bool shift : {false, true})
  {
    ASSERT_EQ(1, pattern->SetGradientData(&red, &blue, shift, 0.5));
    ASSERT_EQ(1, pattern->GetGradientData(&first, &second, &zeroShift, &angle));
    // Each successful call hands over two new colour objects. These owners delete them at the end
    // of the pass, before the next one overwrites the raw pointers.
    std::unique_ptr<omColor> a(first), b(second);
    EXPECT_EQ(shift, zeroShift);
    EXPECT_EQ(0.5, angle);
    // The colour belongs to the application object and not to the pattern it was read from.
    EXPECT_EQ(first->getOmParent(), omWrapperLinks::application());
  }
  QString name;
  double scale = 0, spacing = 0;
  omHatchPatternType_e type = omHatchPatternTypeCustom;
  // The counterpart of the refusal at the top: now that the hatch is a gradient, its pattern data
  // cannot be read.
  EXPECT_EQ(0, pattern->GetHatchOrSolidData(&name, &angle, &scale, &type, &spacing));
  ASSERT_EQ(1, pattern->DropAssociative());
  bool associative = true;
  ASSERT_EQ(1, pattern->get_Associative(&associative));
  EXPECT_FALSE(associative);
}

// A face number v names a vertex only with 1 <= |v| <= the vertex count (the
// fourth may be 0); a negative one hides an edge.
TEST_F(FillWrapperTest, APolyFaceMeshTakesOnlyFacesOfItsOwnVertices)
{
  // The mesh has the vertices 1, 2 and 3 and one face at index 0, which the face count below
  // includes.
  omPolyFaceMesh_o* mesh = triangleMesh();
  ASSERT_NE(nullptr, mesh);
  const struct
  {
    // Each refused row breaks the rule in one place: 5 and 4 exceed the three vertices, with
    // either sign, and 0 stands where it is not the fourth number. In the accepted rows -2 names
    // vertex 2 and the closing -1 names vertex 1.
    long numbers[4];
    // 0 stands for an added face and 2 for a refused one.
    int outcome;
  } cases[] = {
    {{1, -5, 3, 0}, 2}, {{1, 2, 4, 0}, 2}, {{0, 1, 2, 3}, 2}, {{-4, 1, 2, 0}, 2}, {{1, 2, 3, -4}, 2},
    {{1, -2, 3, 0}, 0}, {{3, 2, 1, -1}, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.numbers[1]);
    // Starts as the success value, so a refusal has to be written. AddFace itself returns 1 in
    // both cases: the verdict is in the result and not in the return value.
    omPolyFaceMeshEditResult_e result = omPolyFaceMeshEditResultAdded;
    EXPECT_EQ(1, mesh->AddFace(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], &result));
    EXPECT_EQ(c.outcome, static_cast<int>(result));
  }
  long faces = 0, first = 0, second = 0, third = 0, fourth = 0;
  bool found = false;
  ASSERT_EQ(1, mesh->GetFacesCount(&faces));
  EXPECT_EQ(3, faces);  // the sketch manager's triangle and the two accepted
  // Index 1 is the first face accepted above, {1, -2, 3, 0}, as the refused ones took no place.
  // Its minus sign is kept, since it carries the hidden edge.
  ASSERT_EQ(1, mesh->GetFace(1, &first, &second, &third, &fourth, &found));
  EXPECT_TRUE(found);
  EXPECT_EQ(-2, second);
  omPolyFaceMeshEditResult_e result = omPolyFaceMeshEditResultAdded;
  // Once the mesh has faces it takes no further vertex. Here too the call returns 1 and the
  // refusal stands in the result.
  ASSERT_EQ(1, mesh->AddVertex(1, 1, 1, &result));
  EXPECT_EQ(omPolyFaceMeshEditResultNoVertexAddedBecause, result);
  omPolyFaceMesh* refused = nullptr;
  // The insertion is stricter than AddFace in its return value: one bad corner number, -5 or 0,
  // makes the whole call answer 0, and no mesh is handed out.
  EXPECT_EQ(0, fills()->InsertPolyFaceMesh(3, {0, 0, 0, 4, 0, 0, 0, 4, 0}, {3}, {1, -5, 3}, &refused));
  EXPECT_EQ(0, fills()->InsertPolyFaceMesh(3, {0, 0, 0, 4, 0, 0, 0, 4, 0}, {3}, {1, 0, 3}, &refused));
  EXPECT_EQ(nullptr, refused);
}

// Faces of five and more corners are fanned from their first corner, the
// edges inside the face hidden.
TEST_F(FillWrapperTest, ThePolyFaceMeshInsertionSplitsLargeFacesWithHiddenInnerEdges)
{
  // Points on the unit circle, one radian apart, so that no two coincide. Their coordinates are
  // not checked, just the faces built on them.
  QList<double> points;
  for (int k = 0; k < 7; ++k)
    points << std::cos(k) << std::sin(k) << 0;
  omPolyFaceMesh* mesh = nullptr;
  // The corner numbers of both faces stand in one list: the first 5 belong to the first face and
  // the next 7 to the second.
  ASSERT_EQ(1, fills()->InsertPolyFaceMesh(7, points, {5, 7}, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6, 7}, &mesh));
  // A minus sign hides the edge that starts at that corner. The pentagon is cut from 4 to 1: {1,
  // 2, 3, -4} hides that edge, and {4, 5, -1, 0} hides it from the other side. The first record
  // takes four corners and each further one adds up to two, so seven corners need three records,
  // with cuts 4 to 1 and 6 to 1.
  const std::vector<std::array<long, 4>> expected = {
    {1, 2, 3, -4}, {4, 5, -1, 0}, {1, 2, 3, -4}, {4, 5, -6, -1}, {6, 7, -1, 0}};
  long faces = 0;
  ASSERT_EQ(1, mesh->GetFacesCount(&faces));
  ASSERT_EQ(static_cast<long>(expected.size()), faces);
  for (long f = 0; f < faces; ++f)
  {
    std::array<long, 4> got{};
    bool found = false;
    ASSERT_EQ(1, mesh->GetFace(f, &got[0], &got[1], &got[2], &got[3], &found));
    EXPECT_EQ(expected[static_cast<size_t>(f)], got) << f;
  }
  // Two hexagons sharing vertex 6: each in two records, the split edge hidden.
  QList<double> eleven;
  for (int k = 0; k < 11; ++k)
    eleven << std::cos(k) << std::sin(k) << 0;
  omPolyFaceMesh* hexagons = nullptr;
  // Eleven vertices are enough for twelve corners because vertex 6 ends the first list and begins
  // the second.
  ASSERT_EQ(1, fills()->InsertPolyFaceMesh(11, eleven, {6, 6}, {1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11}, &hexagons));
  // The second hexagon is fanned from 6, its own first corner, and not from vertex 1: its cut runs
  // from 9 to 6, as -9 in one record and -6 in the other.
  const std::vector<std::array<long, 4>> records = {{1, 2, 3, -4}, {4, 5, 6, -1}, {6, 7, 8, -9}, {9, 10, 11, -6}};
  ASSERT_EQ(1, hexagons->GetFacesCount(&faces));
  ASSERT_EQ(static_cast<long>(records.size()), faces);
  for (long f = 0; f < faces; ++f)
  {
    std::array<long, 4> got{};
    bool found = false;
    ASSERT_EQ(1, hexagons->GetFace(f, &got[0], &got[1], &got[2], &got[3], &found));
    EXPECT_EQ(records[static_cast<size_t>(f)], got) << f;
  }
}

// Setters of a rich line on a locked layer fail, the value unchanged.
TEST_F(FillWrapperTest, ARichLineOnALockedLayerRefusesItsScaleJustificationAndClosure)
{
  addLayer(L"Held", false);
  omRichLine* line = nullptr;
  ASSERT_EQ(1, fills()->InsertRichLine({0, 0, 0, 10, 0, 0, 10, 5, 0}, omRichLineJustificationZero, 2,
                                       QStringLiteral("STANDARD"), false, &line));
  // The line moves to the layer while that is still unlocked, because a locked layer would refuse
  // the later changes for a line already on it, and that is what the next calls check.
  ASSERT_EQ(1, line->put_Layer(QStringLiteral("Held")));
  setLocked(L"Held", true);
  EXPECT_EQ(0, line->put_Scale(3));
  EXPECT_EQ(0, line->put_ScaleRichLine(3));
  EXPECT_EQ(0, line->put_Closed(true));
  EXPECT_EQ(0, line->put_Justification(omRichLineJustificationBottom));
  setLocked(L"Held", false);
  // The lock is lifted first, so this refusal is due to the value 4 and not to the layer.
  EXPECT_EQ(0, line->put_Justification(static_cast<omRichLineJustification_e>(4)));
  // The values of the insertion, 2 and Zero, must come back: none of the refused calls may have
  // changed them. Both variables start with something else.
  double scale = 0;
  omRichLineJustification_e justification = omRichLineJustificationTop;
  ASSERT_EQ(1, line->get_Scale(&scale));
  EXPECT_DOUBLE_EQ(2, scale);
  ASSERT_EQ(1, line->get_Justification(&justification));
  EXPECT_EQ(omRichLineJustificationZero, justification);
  bool done = false;
  // A vertex put after index 0 gets index 1, where its y of -1 is read back; deleting index 1 then
  // returns the line to its three vertices.
  ASSERT_EQ(1, line->AddVertexAfter(0, 5, -1, 0, &done));
  EXPECT_TRUE(done);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(1, line->GetVertexCoordinate(1, &x, &y, &z, &done));
  EXPECT_DOUBLE_EQ(-1, y);
  ASSERT_EQ(1, line->DeleteVertex(1));
  long count = 0;
  ASSERT_EQ(1, line->GetVerticesCount(&count));
  EXPECT_EQ(3, count);
}

// A rich line's vertices by row on V0, V1, V2: an insertion shifts the later
// vertices up, a deletion down; an index at the count is refused.
TEST_F(FillWrapperTest, ARichLineInsertsAndDeletesVerticesInPlace)
{
  // Three corners of the line and the point p, which the insertions add. Since p lies off the
  // line, its place in the list can be seen from the coordinates.
  const OdGePoint3d v0(0, 0, 0), v1(10, 0, 0), v2(10, 5, 0), p(5, -1, 0);
  const struct
  {
    const char* name;
    // Folds the return value and the flag into one number. Where success is expected they are
    // multiplied, so 1 needs both. Where refusal is expected the flag starts as true and would add
    // 10 if it were not cleared, so 0 also needs both.
    std::function<int(omRichLine*)> edit;
    int result;
    // The whole vertex list expected after the edit. After a refusal it is the original list,
    // which shows that nothing was moved or dropped.
    std::vector<OdGePoint3d> after;
  } rows[] = {
    {"after 0", [](omRichLine* l) { bool d = false; return l->AddVertexAfter(0, 5, -1, 0, &d) * (d ? 1 : 0); }, 1, {v0, p, v1, v2}},
    {"after 2", [](omRichLine* l) { bool d = false; return l->AddVertexAfter(2, 5, -1, 0, &d) * (d ? 1 : 0); }, 1, {v0, v1, v2, p}},
    {"after 3", [](omRichLine* l) { bool d = true; return l->AddVertexAfter(3, 5, -1, 0, &d) + (d ? 10 : 0); }, 0, {v0, v1, v2}},
    {"delete 0", [](omRichLine* l) { return l->DeleteVertex(0); }, 1, {v1, v2}},
    {"delete 2", [](omRichLine* l) { return l->DeleteVertex(2); }, 1, {v0, v1}},
    {"delete 3", [](omRichLine* l) { return l->DeleteVertex(3); }, 0, {v0, v1, v2}},
    {"delete -1", [](omRichLine* l) { return l->DeleteVertex(-1); }, 0, {v0, v1, v2}},
    {"move 3", [](omRichLine* l) { bool d = true; return l->SetVertexCoordinate(3, 1, 1, 1, &d) + (d ? 10 : 0); }, 0, {v0, v1, v2}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    // A new line for each row, because an edit changes the vertices that the next row counts on.
    omRichLine* line = nullptr;
    ASSERT_EQ(1, fills()->InsertRichLine({0, 0, 0, 10, 0, 0, 10, 5, 0}, omRichLineJustificationZero, 1,
                                         QStringLiteral("STANDARD"), false, &line));
    EXPECT_EQ(row.result, row.edit(line));
    long count = 0;
    ASSERT_EQ(1, line->GetVerticesCount(&count));
    ASSERT_EQ(static_cast<long>(row.after.size()), count);
    for (long i = 0; i < count; ++i)
    {
      double x = 0, y = 0, z = 0;
      bool found = false;
      ASSERT_EQ(1, line->GetVertexCoordinate(i, &x, &y, &z, &found));
      EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(row.after[static_cast<size_t>(i)])) << i;
    }
    // An index equal to the count is one past the end. The call clears the flag but leaves the
    // coordinate at 7.
    double x = 7, y = 7, z = 7;
    bool found = true;
    EXPECT_EQ(0, line->GetVertexCoordinate(count, &x, &y, &z, &found));
    EXPECT_TRUE(!found && x == 7);
  }
  omRichLine* line = nullptr;
  // A line on an unlocked layer, where the two setters refused in the locked test succeed and
  // their values can be read back.
  ASSERT_EQ(1, fills()->InsertRichLine({0, 0, 0, 10, 0, 0}, omRichLineJustificationZero, 1,
                                       QStringLiteral("STANDARD"), false, &line));
  ASSERT_EQ(1, line->put_Justification(omRichLineJustificationBottom));
  omRichLineJustification_e justification = omRichLineJustificationTop;
  ASSERT_EQ(1, line->get_Justification(&justification));
  EXPECT_EQ(omRichLineJustificationBottom, justification);
  ASSERT_EQ(1, line->put_ScaleRichLine(2.0));
  double scale = 0;
  ASSERT_EQ(1, line->get_Scale(&scale));
  EXPECT_EQ(2.0, scale);
  omMathVector_o zero(nullptr, 0, 0, 0);
  EXPECT_EQ(0, line->SetNormal(&zero));
  EXPECT_EQ(0, line->GetNormal(nullptr));
  // A line made without a style has no style name to give; the call fails and leaves the text as
  // it was.
  omRichLine_o* bare = wrapperOf<omRichLine_o>(addPlain<OdDbMline>());
  QString style = QStringLiteral("kept");
  EXPECT_EQ(0, bare->get_RichLineStyle(&style));
  EXPECT_EQ(QStringLiteral("kept"), style);
}

// Fields with a comma, a quote or a line end are quoted, their quotes
// doubled; a cell outside the table is refused.
TEST_F(FillWrapperTest, ATableSavedAsCsvQuotesItsFieldsAndRefusesCellsOutsideIt)
{
  // A table of 3 by 3, so the valid rows and columns are 0 to 2. Four of the cells get a text, and
  // the others stay empty.
  omTable_o* table = wrapperOf<omTable_o>(addTable(3, 3));
  ASSERT_EQ(1, table->SetText(0, 0, QStringLiteral("Title")));
  ASSERT_EQ(1, table->SetText(1, 0, QStringLiteral("a, b")));
  ASSERT_EQ(1, table->SetText(1, 1, QStringLiteral("say \"hi\"")));
  ASSERT_EQ(1, table->SetText(2, 2, QStringLiteral("two\nlines")));
  QString text = QStringLiteral("kept");
  // One step past the last row, one past the last column and one before the first row. The single
  // text variable must survive all three.
  for (const auto cell : {std::make_pair(3L, 0L), std::make_pair(0L, 3L), std::make_pair(-1L, 0L)})
    EXPECT_EQ(0, table->GetText(cell.first, cell.second, &text));
  EXPECT_EQ(QStringLiteral("kept"), text);
  EXPECT_EQ(0, table->SetText(5, 5, QStringLiteral("x")));
  const QString path = m_folder.filePath(QStringLiteral("table.csv"));
  bool done = false;
  ASSERT_EQ(1, table->SaveAsCSVFile(path, &done));
  EXPECT_TRUE(done);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The first record is the title alone, without commas for the other two columns. The second ends
  // in a comma for its empty third cell, and the third begins with two for its empty cells.
  // Records end in a carriage return and a line feed, but the line end inside a field stays a
  // single line feed.
  EXPECT_EQ(QByteArray("Title\r\n\"a, b\",\"say \"\"hi\"\"\",\r\n,,\"two\nlines\"\r\n"), file.readAll());
  // The folder of this path was not made, so the file cannot be opened. The flag, true from the
  // save before, must be cleared.
  EXPECT_EQ(0, table->SaveAsCSVFile(m_folder.filePath(QStringLiteral("no/such/folder.csv")), &done));
  EXPECT_FALSE(done);
}

// Covers the cell operations that succeed and the arguments they refuse, including which outputs a
// refusal touches.
TEST_F(FillWrapperTest, TableCellsMergeAndTakeTheirTypesAndFormatting)
{
  omTable_o* table = wrapperOf<omTable_o>(addTable(4, 3));
  ASSERT_EQ(1, table->MergeCells(0, 0, 0, 2));
  EXPECT_EQ(0, table->MergeCells(0, 1, 0, 1));  // overlaps the merged range
  // A row of -1 stands for the whole column: the type set for column 2 is read back from its last
  // row, 3.
  ASSERT_EQ(1, table->SetCellType(-1, 2, omTableCellTypeData));
  omTableCellType_e type = omTableCellTypeTitle;
  ASSERT_EQ(1, table->GetCellType(3, 2, &type));
  EXPECT_EQ(omTableCellTypeData, type);
  // The alignment 10 is accepted without an error and comes back as top left.
  ASSERT_EQ(1, table->SetAlignment(omTableCellTypeData, static_cast<omTableCellAlignment_e>(10)));
  omTableCellAlignment_e alignment = omTableCellAlignmentBottomRight;
  ASSERT_EQ(1, table->GetAlignment(omTableCellTypeData, &alignment));
  EXPECT_EQ(omTableCellAlignmentTopLeft, alignment);
  omColor_o colour(omWrapperLinks::application());
  // The line type 3 is refused while 7 is accepted with the same cell type and colour, so the
  // setter checks this argument.
  EXPECT_EQ(0, table->SetBordersColor(omTableCellTypeData, static_cast<omTableBordersLineType_e>(3), &colour));
  EXPECT_EQ(1, table->SetBordersColor(omTableCellTypeData, static_cast<omTableBordersLineType_e>(7), &colour));
  // A marker that is compared and not followed: the refused getter leaves the pointer alone,
  // unlike the gradient getter of the hatch pattern, which sets its outputs to null.
  omColor* out = reinterpret_cast<omColor*>(&colour);
  EXPECT_EQ(0, table->GetTextColor(static_cast<omTableCellType_e>(4), &out));
  EXPECT_EQ(reinterpret_cast<omColor*>(&colour), out);
  bool done = true;
  // Inserting a row with these arguments is refused, and the flag goes from true to false.
  EXPECT_EQ(0, table->InsertRow(0, 0, &done));
  EXPECT_FALSE(done);
  EXPECT_EQ(0, table->SetTextStyle(omTableCellTypeData, QStringLiteral("NoSuchStyle")));
}

// Whole rows and columns take a cell type by the negative index; a style name
// is compared without regard to case; hidden borders, a cell's left margin,
// the flow direction moving the table by its height, the refusals that leave
// their outputs, and an erased table read (formatting too) but never written.
TEST_F(FillWrapperTest, TableRowsColumnsBordersAndDirectionFollowTheirRules)
{
  // The id is kept beside the wrapper, so that the test can look at the table directly through the
  // kit and compare.
  const OdDbObjectId id = addTable(5, 3);
  omTable_o* table = wrapperOf<omTable_o>(id);
  // A column of -1 stands for the whole row, so the title type must be found in all three columns
  // of row 4.
  ASSERT_EQ(1, table->SetCellType(4, -1, omTableCellTypeTitle));
  omTableCellType_e type = omTableCellTypeData;
  for (long column = 0; column < 3; ++column)
  {
    ASSERT_EQ(1, table->GetCellType(4, column, &type));
    EXPECT_EQ(omTableCellTypeTitle, type) << column;
  }
  // With -1 in both places the type goes to the whole table; a cell in the middle stands for the
  // rest.
  ASSERT_EQ(1, table->SetCellType(-1, -1, omTableCellTypeHeader));
  ASSERT_EQ(1, table->GetCellType(2, 1, &type));
  EXPECT_EQ(omTableCellTypeHeader, type);
  // Writes the style name in lower case behind the wrapper's back. The opened table is released at
  // the end of the statement, before the wrapper reads it.
  OdDbTable::cast(id.safeOpenObject(OdDb::kForWrite))->setCellStyle(1, 1, L"_data");
  ASSERT_EQ(1, table->GetCellType(1, 1, &type));
  EXPECT_EQ(omTableCellTypeData, type) << "the name without regard to case";

  ASSERT_EQ(1, table->SetBordersVisibility(omTableCellTypeTitle, static_cast<omTableBordersLineType_e>(63), false));
  bool visible = true;
  ASSERT_EQ(1, table->GetBordersVisibility(omTableCellTypeTitle, static_cast<omTableBordersLineType_e>(1), &visible));
  EXPECT_FALSE(visible);
  ASSERT_EQ(1, table->GetBordersVisibility(omTableCellTypeData, static_cast<omTableBordersLineType_e>(1), &visible));
  EXPECT_TRUE(visible) << "data rows keep their borders";

  // The new left margin is the right one plus 0.5, so the two must differ afterwards; a call that
  // set both sides would make the right margin fail.
  const double right = OdDbTable::cast(id.safeOpenObject())->margin(0, 0, OdDb::kCellMarginRight);
  ASSERT_EQ(1, table->SetCellHorizontalMargin(0, 0, right + 0.5));
  OdDbTablePtr kit = OdDbTable::cast(id.safeOpenObject());
  EXPECT_EQ(right + 0.5, kit->margin(0, 0, OdDb::kCellMarginLeft));
  EXPECT_EQ(right, kit->margin(0, 0, OdDb::kCellMarginRight)) << "only the left margin";
  // Releases the table before the calls below, some of which open it for writing.
  kit = nullptr;

  double x = 0, y = 0, z = 0;
  ASSERT_EQ(1, table->GetPosition(&x, &y, &z));
  // The height is read before the direction changes, because it is the distance by which the
  // position must move: from y to y minus the height.
  const double height = OdDbTable::cast(id.safeOpenObject())->height();
  ASSERT_EQ(1, table->put_Direction(static_cast<omTableDirection_e>(1)));
  double x1 = 0, y1 = 0, z1 = 0;
  ASSERT_EQ(1, table->GetPosition(&x1, &y1, &z1));
  EXPECT_DOUBLE_EQ(y - height, y1) << "against the up vector by the height";
  // A second call with the same direction must not subtract the height again.
  ASSERT_EQ(1, table->put_Direction(static_cast<omTableDirection_e>(1)));
  ASSERT_EQ(1, table->GetPosition(&x, &y, &z));
  EXPECT_DOUBLE_EQ(y1, y) << "the same direction again stays";

  // A negative height is refused, and so is a cell type of 4, whose getter keeps the alignment it
  // was given.
  EXPECT_EQ(0, table->SetRowHeight(-1));
  omTableCellAlignment_e alignment = omTableCellAlignmentMiddleCentre;
  EXPECT_EQ(0, table->GetAlignment(static_cast<omTableCellType_e>(4), &alignment));
  EXPECT_EQ(omTableCellAlignmentMiddleCentre, alignment);

  // The text is stored while the table is live, so that there is something to read once it is
  // erased.
  ASSERT_EQ(1, table->SetText(0, 0, QStringLiteral("kept")));
  id.safeOpenObject(OdDb::kForWrite)->erase(true);
  QString text;
  EXPECT_EQ(1, table->GetText(0, 0, &text)) << "read open";
  EXPECT_EQ(QStringLiteral("kept"), text);
  double textHeight = 0;
  EXPECT_EQ(1, table->GetTextHeight(omTableCellTypeData, &textHeight)) << "a getter reads, never opens for write";
  EXPECT_GT(textHeight, 0.0);
  EXPECT_EQ(0, table->SetTextHeight(omTableCellTypeData, 2.0)) << "an erased table is not written";
}

// The square 0 to 10 gives round values: area 10 * 10 = 100, perimeter 4 * 10 = 40 and centroid
// (5, 5, 0). The tolerances allow for values that are computed and not stored.
TEST_F(FillWrapperTest, ARegionReportsTheAreaPerimeterAndCentroidOfItsBoundary)
{
  omRegion_o* region = wrapperOf<omRegion_o>(addRegion(10));
  double area = 0, perimeter = 0;
  ASSERT_EQ(1, region->GetArea(&area));
  ASSERT_EQ(1, region->GetPerimeter(&perimeter));
  EXPECT_NEAR(100, area, 1e-9);
  EXPECT_NEAR(40, perimeter, 1e-9);
  EXPECT_EQ(0, region->GetArea(nullptr));
  // Each successful call hands over a point object that the test deletes. The value is looked at
  // before the deletion, because it is reached through that object.
  omMathPoint* centroid = nullptr;
  ASSERT_EQ(1, region->GetCentroid(&centroid));
  const OdGePoint3d* point = omMathPoint_o::valueOf(centroid);
  ASSERT_NE(nullptr, point);
  EXPECT_TRUE(point->isEqualTo(OdGePoint3d(5, 5, 0), OdGeTol(1e-9))) << point->x << " " << point->y;
  delete centroid;

  // In the coordinates of the working plane: moved by 10 along its X axis,
  // then lifted by 3 off the region's plane.
  const struct
  {
    OdGePoint3d origin;
    OdGePoint3d centroid;
  } planes[] = {{OdGePoint3d(10, 0, 0), OdGePoint3d(-5, 5, 0)}, {OdGePoint3d(0, 0, 3), OdGePoint3d(5, 5, -3)}};
  for (const auto& plane : planes)
  {
    // Moves the origin of the working plane and keeps its axes, so the centroid is the old one
    // minus the origin: (5, 5, 0) - (10, 0, 0) = (-5, 5, 0), and (5, 5, 0) - (0, 0, 3) = (5, 5,
    // -3).
    db->setUCSORG(plane.origin);
    ASSERT_EQ(1, region->GetCentroid(&centroid));
    point = omMathPoint_o::valueOf(centroid);
    EXPECT_TRUE(point->isEqualTo(plane.centroid, OdGeTol(1e-9))) << point->x << " " << point->y << " " << point->z;
    delete centroid;
  }
  // A region wrapper over a line's id, to see the plane and the normal refused.
  omRegion_o ofALine(document.get(), addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  // Markers that are not null and not followed: both refused calls must set their output to null.
  omMathPlane* regionPlane = reinterpret_cast<omMathPlane*>(region);
  omMathVector* normal = reinterpret_cast<omMathVector*>(region);
  EXPECT_EQ(0, ofALine.GetPlane(&regionPlane));
  EXPECT_EQ(0, ofALine.GetNormal(&normal));
  EXPECT_TRUE(regionPlane == nullptr && normal == nullptr);
}

// Clip fractions from the lower-left corner become the kit's pixel points,
// and the natural size follows the image's own drawing's insertion units.
TEST_F(FillWrapperTest, AnImageTakesItsClipAsFractionsAndItsScaleInItsOwnUnits)
{
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(10000);  // 0.1 mm a pixel
  image.setDotsPerMeterY(10000);
  const QString path = m_folder.filePath(QStringLiteral("scaled.png"));
  ASSERT_TRUE(image.save(path));
  // Set before the insertion, since the size is worked out in the drawing's unit: 200 pixels of
  // 0.1 mm give a width of 20, and 100 give a height of 10.
  db->setINSUNITS(4);  // millimetres
  omReferenceImage* picture = nullptr;
  ASSERT_EQ(1, fills()->InsertPicture(path, 0, 0, 0, 1, 0, &picture));
  double width = 0, height = 0, scale = 0;
  ASSERT_EQ(1, picture->get_Width(&width));
  ASSERT_EQ(1, picture->get_Height(&height));
  EXPECT_NEAR(20, width, 1e-9);
  EXPECT_NEAR(10, height, 1e-9);
  ASSERT_EQ(1, picture->get_ScaleImage(&scale));
  EXPECT_NEAR(1, scale, 1e-9);
  // The picture keeps its width of 20, now read as metres, while its natural width is 0.02 metres:
  // 20 / 0.02 = 1000. The scale is therefore worked out when asked for and not stored.
  db->setINSUNITS(6);  // metres: the same picture is a thousand times its natural size
  ASSERT_EQ(1, picture->get_ScaleImage(&scale));
  EXPECT_NEAR(1000, scale, 1e-6);
  // Three numbers do not make two corners.
  EXPECT_EQ(0, picture->SetClipBoundary({0.25, 0.5, 0.75}));
  ASSERT_EQ(1, picture->SetClipBoundary({0.25, 0.2, 0.75, 0.8}));
  QList<double> pixels;
  ASSERT_EQ(1, picture->GetClipBoundary(&pixels));
  // Pixel rows count from the top, so the y fractions are turned over: 0.2 becomes 0.8 * 100 - 0.5
  // = 79.5 and 0.8 becomes 19.5. The x values are 49.5 and 149.5. The half pixel is taken off
  // because the kit's points begin at -0.5.
  const QList<double> expected = {0.25 * 200 - 0.5, 0.8 * 100 - 0.5, 0.75 * 200 - 0.5, 0.2 * 100 - 0.5};
  ASSERT_EQ(4, pixels.size());
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(expected[k], pixels[k], 1e-9) << k;
  // Setting a boundary also turns clipping on; no other call here does so.
  bool clipped = false;
  ASSERT_EQ(1, picture->get_ShowClipped(&clipped));
  EXPECT_TRUE(clipped);
  // 100 is the highest brightness accepted and 101 the first one refused.
  EXPECT_EQ(0, picture->put_Brightness(101));
  EXPECT_EQ(1, picture->put_Brightness(100));
  // The picture is twice as wide as it is high, so a height of 5 brings the width from 20 to 10.
  ASSERT_EQ(1, picture->put_Height(5));
  ASSERT_EQ(1, picture->get_Width(&width));
  EXPECT_NEAR(10, width, 1e-9);
  ASSERT_EQ(1, picture->put_Rotation(1.5));
  double rotation = 0;
  ASSERT_EQ(1, picture->get_Rotation(&rotation));
  EXPECT_NEAR(1.5, rotation, 1e-9);
  omReferenceImage* missing = nullptr;
  EXPECT_EQ(0, fills()->InsertPicture(m_folder.filePath(QStringLiteral("none.png")), 0, 0, 0, 1, 0, &missing));
}

// An image keeps its proportions when its width or scale is set, turns to an
// absolute angle read in [0, 2 pi), and names its file, loaded again on
// request: a missing file fails the reload, not the path.
TEST_F(FillWrapperTest, AnImageKeepsItsProportionsAngleAndFile)
{
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  const QString path = m_folder.filePath(QStringLiteral("kept.png"));
  ASSERT_TRUE(image.save(path));
  db->setINSUNITS(4);
  omReferenceImage* picture = nullptr;
  ASSERT_EQ(1, fills()->InsertPicture(path, 0, 0, 0, 1, 0, &picture));
  double width = 0, height = 0;
  long brightness = 0;
  // The lower end of the range. The value is then read, because a refused number must not have
  // been stored either.
  EXPECT_EQ(0, picture->put_Brightness(-1));
  ASSERT_EQ(1, picture->get_Brightness(&brightness));
  EXPECT_NE(-1, brightness);
  ASSERT_EQ(1, picture->put_Width(8));
  // Two return values of 1 add up to 2, and taking off 1 leaves the 1 that is compared, so both
  // getters must succeed.
  ASSERT_EQ(1, picture->get_Width(&width) + picture->get_Height(&height) - 1);
  EXPECT_NEAR(8, width, 1e-9);
  EXPECT_NEAR(4, height, 1e-9);
  EXPECT_EQ(0, picture->put_Width(0));
  // The scale refers to the natural size of 20 by 10 and not to the present 8 by 4: a scale of 2
  // gives 40 by 20, not 16 by 8.
  ASSERT_EQ(1, picture->put_ScaleImage(2));
  ASSERT_EQ(1, picture->get_Width(&width) + picture->get_Height(&height) - 1);
  EXPECT_NEAR(40, width, 1e-9);
  EXPECT_NEAR(20, height, 1e-9);
  double rotation = 0;
  const double kHalfPi = 1.5707963267948966;
  // Minus a quarter turn is read as three quarters of a turn, as the angle comes back without a
  // sign.
  ASSERT_EQ(1, picture->put_Rotation(-kHalfPi));
  ASSERT_EQ(1, picture->get_Rotation(&rotation));
  EXPECT_NEAR(3 * kHalfPi, rotation, 1e-9);
  // The angle is set and not added: after the turn above, 0 brings the picture back to its start.
  ASSERT_EQ(1, picture->put_Rotation(0));
  ASSERT_EQ(1, picture->get_Rotation(&rotation));
  EXPECT_NEAR(0, rotation, 1e-9);

  QString file;
  ASSERT_EQ(1, picture->GetPath(&file));
  EXPECT_EQ(path, file);
  EXPECT_EQ(0, picture->SetPath(QString()));
  EXPECT_EQ(1, picture->Unload());
  EXPECT_EQ(1, picture->Unload()) << "not loaded: still 1";
  // The picture file is still in the folder, so loading works again after it was unloaded.
  EXPECT_EQ(1, picture->Reload());
  const QString missing = m_folder.filePath(QStringLiteral("gone.png"));
  // A path is taken without a look at the file: the call succeeds, the new path can be read, and
  // the missing file shows up when loading.
  EXPECT_EQ(1, picture->SetPath(missing));
  ASSERT_EQ(1, picture->GetPath(&file));
  EXPECT_EQ(missing, file);
  EXPECT_EQ(0, picture->Reload());
  // The id is not asked of the interface but of the implementing class, hence the cast. Once
  // erased, the picture no longer gives its path, unlike a table, whose text can still be read.
  erase(dynamic_cast<omReferenceImage_o*>(picture)->GetObjectId());
  EXPECT_EQ(0, picture->GetPath(&file));
}

// The three kinds share one list of corners, which the face and the solid take at insertion and
// the trace through its four setters.
TEST_F(FillWrapperTest, FacesSolidsAndTracesKeepTheirCornersAndEdges)
{
  const QList<double> corners = {0, 0, 0, 4, 0, 0, 4, 3, 1, 0, 3, 1};
  omFace* face = nullptr;
  omSolid* solid = nullptr;
  // Nine numbers are three corners, and a face is refused unless it gets four.
  EXPECT_EQ(0, fills()->InsertFace(corners.mid(0, 9), true, true, true, true, &face));
  ASSERT_EQ(1, fills()->InsertFace(corners, true, false, true, false, &face));
  ASSERT_EQ(1, fills()->InsertSolid(corners, &solid));
  omTrace_o* trace = wrapperOf<omTrace_o>(addPlain<OdDbTrace>());
  // The array of member pointers picks the setter by k: corner 0 goes to SetVertex1Coordinate and
  // corner 3 to SetVertex4Coordinate, each with the three numbers from position 3 * k on.
  for (int k = 0; k < 4; ++k)
    ASSERT_EQ(1, (trace->*(std::array<int (omTrace_o::*)(double, double, double), 4>{
                              &omTrace_o::SetVertex1Coordinate, &omTrace_o::SetVertex2Coordinate,
                              &omTrace_o::SetVertex3Coordinate, &omTrace_o::SetVertex4Coordinate}[k]))(
                     corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]));
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(1, face->GetVertex3Coordinate(&x, &y, &z));
  EXPECT_EQ(OdGePoint3d(4, 3, 1), OdGePoint3d(x, y, z));
  ASSERT_EQ(1, solid->GetVertex4Coordinate(&x, &y, &z));
  EXPECT_EQ(OdGePoint3d(0, 3, 1), OdGePoint3d(x, y, z));
  ASSERT_EQ(1, trace->GetVertex2Coordinate(&x, &y, &z));
  EXPECT_EQ(OdGePoint3d(4, 0, 0), OdGePoint3d(x, y, z));
  // One null among the three outputs is enough for a refusal.
  EXPECT_EQ(0, solid->GetVertex1Coordinate(&x, nullptr, &z));
  // The four flags follow the order of the insertion's arguments: true, false, true, false.
  bool visible[4] = {};
  face->get_Edge1Visible(&visible[0]), face->get_Edge2Visible(&visible[1]);
  face->get_Edge3Visible(&visible[2]), face->get_Edge4Visible(&visible[3]);
  EXPECT_TRUE(visible[0] && !visible[1] && visible[2] && !visible[3]);
  // After this the first edge must still be visible and the other two still hidden, so a setter
  // may touch just its own edge.
  ASSERT_EQ(1, face->put_Edge3Visible(false));
  face->get_Edge1Visible(&visible[0]), face->get_Edge2Visible(&visible[1]);
  face->get_Edge3Visible(&visible[2]), face->get_Edge4Visible(&visible[3]);
  EXPECT_TRUE(visible[0] && !visible[1] && !visible[2] && !visible[3]);
  omMathVector_o zero(omWrapperLinks::application(), 0, 0, 0);
  EXPECT_EQ(0, solid->SetNormal(&zero));
  EXPECT_EQ(0, solid->SetNormal(nullptr));
  // A negative thickness is valid and keeps its sign.
  EXPECT_EQ(1, trace->put_Thickness(-2.5));
  double thickness = 0;
  ASSERT_EQ(1, trace->get_Thickness(&thickness));
  EXPECT_EQ(-2.5, thickness);
  omMathVector *first = nullptr, *second = nullptr;
  EXPECT_EQ(0, trace->GetNormal(nullptr));
  // Each call makes a new vector object, which the caller owns, in contrast to the hatch pattern,
  // where two calls give the same one. The two owners below delete them.
  ASSERT_EQ(2, trace->GetNormal(&first) + trace->GetNormal(&second));
  std::unique_ptr<omMathVector> a(first), b(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->getOmParent(), omWrapperLinks::application());
  EXPECT_TRUE(omMathVector_o::valueOf(first)->isEqualTo(OdGeVector3d::kZAxis));
}

// A mesh of 2 by 3 needs six vertices and so 18 numbers. The second half turns to the poly-face
// mesh, built up from an empty entity.
TEST_F(FillWrapperTest, APolygonMeshTakesExactlyItsGridOfVertices)
{
  QList<double> grid;
  // The x of each vertex is its own index, so a coordinate read back tells which vertex was found.
  for (int k = 0; k < 6; ++k)
    grid << k << k % 3 << 0;
  omPolygonMesh* mesh = nullptr;
  // One number short of the 18 is refused.
  EXPECT_EQ(0, fills()->InsertPolygonMesh(2, 3, grid.mid(0, 17), &mesh));
  ASSERT_EQ(1, fills()->InsertPolygonMesh(2, 3, grid, &mesh));
  long count = 0, m = 0, n = 0;
  ASSERT_EQ(1, mesh->GetVerticesCount(&count));
  ASSERT_EQ(1, mesh->GetMVertexCount(&m));
  ASSERT_EQ(1, mesh->GetNVertexCount(&n));
  EXPECT_EQ(6, count);
  EXPECT_EQ(2, m);
  EXPECT_EQ(3, n);
  double x = 0, y = 0, z = 0;
  bool found = true;
  EXPECT_EQ(0, mesh->GetVertexCoordinate(6, &x, &y, &z, &found));
  EXPECT_FALSE(found);
  ASSERT_EQ(1, mesh->GetVertexCoordinate(5, &x, &y, &z, &found));
  EXPECT_DOUBLE_EQ(5, x);
  // The fit value 4 is refused, while 3 is accepted further down.
  EXPECT_EQ(0, mesh->put_FitSmooth(static_cast<omPolygonMeshFitSmooth_e>(4)));
  // The density does not come back as 65538 but as 2, the part left when a multiple of 65536 is
  // taken away. The call still answers 1.
  ASSERT_EQ(1, mesh->put_MDensity(65536 + 2));
  long density = 0;
  ASSERT_EQ(1, mesh->get_MDensity(&density));
  EXPECT_EQ(2, density);
  // Smoothed, the mesh still counts its own vertices only.
  ASSERT_EQ(1, mesh->put_MDensity(6));
  // With both densities at 6 the smoothing has a surface to add to the mesh, and index 6 must
  // still be refused after it.
  ASSERT_EQ(1, mesh->put_NDensity(6));
  ASSERT_EQ(1, mesh->put_FitSmooth(static_cast<omPolygonMeshFitSmooth_e>(3)));
  ASSERT_EQ(1, mesh->GetVertexCoordinate(5, &x, &y, &z, &found));
  EXPECT_DOUBLE_EQ(5, x);
  EXPECT_EQ(0, mesh->GetVertexCoordinate(6, &x, &y, &z, &found));

  // A poly-face mesh of its own vertices and faces, from nothing.
  omPolyFaceMesh_o* faces = wrapperOf<omPolyFaceMesh_o>(addPlain<OdDbPolyFaceMesh>());
  ASSERT_NE(nullptr, faces);
  // The nines show that a face index in an empty mesh sets the numbers to 0 and clears the flag.
  long numbers[4] = {9, 9, 9, 9};
  EXPECT_EQ(0, faces->GetFace(0, &numbers[0], &numbers[1], &numbers[2], &numbers[3], &found));
  EXPECT_TRUE(numbers[0] == 0 && numbers[3] == 0 && !found);
  // For a vertex the refusal is different: an index of -1 leaves both the coordinate and the flag
  // as they were, whereas the polygon mesh above cleared its flag.
  x = 7;
  found = true;
  EXPECT_EQ(0, faces->GetVertexCoordinate(-1, &x, &y, &z, &found));
  EXPECT_TRUE(x == 7 && found);
  // Starts as the refusal value, so the success after the first face has to be written.
  omPolyFaceMeshEditResult_e result = omPolyFaceMeshEditResultNoVertexAddedBecause;
  // The points (0, 0), (1, 1) and (2, 4) are all different. AddFace counts them from 1, but
  // GetVertexCoordinate counts from 0, so index 2 is the point (2, 4).
  for (int k = 0; k < 3; ++k)
    ASSERT_EQ(1, faces->AddVertex(k, k * k, 0, &result));
  ASSERT_EQ(1, faces->AddFace(1, 2, 3, 0, &result));
  EXPECT_EQ(omPolyFaceMeshEditResultAdded, result);
  // The first face closes the list of vertices: the call answers 1, the result names the refusal,
  // and the count stays at 3.
  ASSERT_EQ(1, faces->AddVertex(9, 9, 9, &result));
  EXPECT_EQ(omPolyFaceMeshEditResultNoVertexAddedBecause, result);
  ASSERT_EQ(1, faces->GetVerticesCount(&count));
  EXPECT_EQ(3, count);
  ASSERT_EQ(1, faces->GetVertexCoordinate(2, &x, &y, &z, &found));
  EXPECT_TRUE(found && x == 2 && y == 4);
}

// A shape moves only to a shape-file style of exactly that name.
TEST_F(FillWrapperTest, AShapeTakesOnlyAShapeFileStyleOfItsExactName)
{
  // Adds a text style directly to the drawing's table. Both styles made with it name the same font
  // file, so they differ in their name and in the shape flag alone. The table is released when the
  // lambda returns.
  const auto addStyle = [&](const OdString& name, bool shapes) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setFileName(L"symbols.shx");
    style->setIsShapeFile(shapes);
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(style.get());
  };
  addStyle(L"Sym1", true);
  addStyle(L"Letters", false);
  OdDbShapePtr kitShape = OdDbShape::createObject();
  kitShape->setShapeNumber(200);
  kitShape->setName(L"BOX");
  omShape_o* shape = wrapperOf<omShape_o>(addEntity(kitShape.get()));
  // Lets go of the shape before the wrapper opens it.
  kitShape.release();
  QString name;
  // Two different reasons for a refusal: SYM1 differs from Sym1 in case, and Letters is spelled
  // right but is no shape-file style.
  EXPECT_EQ(0, shape->put_TextStyle(QStringLiteral("SYM1")));
  EXPECT_EQ(0, shape->put_TextStyle(QStringLiteral("Letters")));
  ASSERT_EQ(1, shape->put_TextStyle(QStringLiteral("Sym1")));
  ASSERT_EQ(1, shape->get_TextStyle(&name));
  EXPECT_EQ(QStringLiteral("Sym1"), name);
  long number = 0;
  ASSERT_EQ(1, shape->GetShapeNumber(&number));
  EXPECT_EQ(200, number);
  ASSERT_EQ(1, shape->get_Name(&name));
  EXPECT_EQ(QStringLiteral("BOX"), name);
  ASSERT_EQ(1, shape->put_Rotation(1.5707963267948966));
  double rotation = 0;
  ASSERT_EQ(1, shape->get_Rotation(&rotation));
  EXPECT_DOUBLE_EQ(1.5707963267948966, rotation);
  // The missing second output refuses the call, and the first one keeps its 7.
  double x = 7, z = 9;
  EXPECT_EQ(0, shape->GetPosition(&x, nullptr, &z));
  EXPECT_EQ(7, x);
  EXPECT_EQ(0, shape->put_TextStyle(QStringLiteral("Letters")));
  ASSERT_EQ(1, shape->get_TextStyle(&name));
  EXPECT_EQ(QStringLiteral("Sym1"), name) << "a refused style keeps the one before";
  omMathVector_o zero(nullptr, 0, 0, 0);
  EXPECT_EQ(0, shape->SetNormal(&zero));
  EXPECT_EQ(0, shape->SetNormal(nullptr));
}

// The given point becomes the lower-left corner of an upright frame of the same extent.
TEST_F(FillWrapperTest, AnEmbeddedObjectMovesItsLowerLeftCornerAndHasNoLinkUnlessLinked)
{
  OdDbOle2FramePtr kitFrame = OdDbOle2Frame::createObject();
  // The corners are given as upper left, upper right, lower left and lower right: a frame 4 wide
  // and 3 high at a height of 5.
  kitFrame->setPosition(OdRectangle3d{OdGePoint3d(0, 3, 5), OdGePoint3d(4, 3, 5), OdGePoint3d(0, 0, 5),
                                      OdGePoint3d(4, 0, 5)});
  kitFrame->setType(OdDbOle2Frame::kEmbedded);
  kitFrame->setUserType(L"Sheet");
  omEmbeddedObject_o* frame = wrapperOf<omEmbeddedObject_o>(addEntity(kitFrame.get()));
  kitFrame.release();
  // The lower-left corner goes from (0, 0, 5) to (10, 20, 0). The others follow at the same
  // distances, so the upper right is (10 + 4, 20 + 3, 0), and the old height of 5 is given up for
  // the new 0.
  ASSERT_EQ(1, frame->SetPosition(10, 20, 0));
  OdRectangle3d corners;
  OdDbOle2Frame::cast(frame->GetObjectPtr(false, false).get())->position(corners);
  EXPECT_EQ(OdGePoint3d(10, 23, 0), corners.upLeft);
  EXPECT_EQ(OdGePoint3d(14, 23, 0), corners.upRight);
  EXPECT_EQ(OdGePoint3d(10, 20, 0), corners.lowLeft);
  EXPECT_EQ(OdGePoint3d(14, 20, 0), corners.lowRight);
  QString text = QStringLiteral("kept");
  // The frame was made as an embedded one, so it has no link path, and the text is left alone.
  EXPECT_EQ(0, frame->GetLinkPath(&text));
  EXPECT_EQ(QStringLiteral("kept"), text);
  // The name of the application is the user type set on the frame above.
  ASSERT_EQ(1, frame->GetSourceApplication(&text));
  EXPECT_EQ(QStringLiteral("Sheet"), text);
  // A print quality outside the kit's names passes unchanged both ways.
  ASSERT_EQ(1, frame->put_PrintQuality(static_cast<omEmbeddedObjectPrintQuality_e>(7)));
  omEmbeddedObjectPrintQuality_e quality = static_cast<omEmbeddedObjectPrintQuality_e>(0);
  ASSERT_EQ(1, frame->get_PrintQuality(&quality));
  EXPECT_EQ(7, static_cast<int>(quality));
  {
    // The block ends the life of this pointer, so the change of type is finished and the frame
    // released before the wrapper reads the link path.
    OdDbOle2FramePtr linked = OdDbOle2Frame::cast(frame->GetObjectPtr(true, false).get());
    linked->setType(OdDbOle2Frame::kLink);
    linked->setLinkPath(L"C:/sheets/a.xls");
  }
  ASSERT_EQ(1, frame->GetLinkPath(&text));
  EXPECT_EQ(QStringLiteral("C:/sheets/a.xls"), text);
}

// A new style copies the current one; the standard style keeps its name and
// no style takes it; a style a table uses stays.
TEST_F(FillWrapperTest, TableStylesAreMadeFromTheCurrentOneAndTheStandardOneKeepsItsName)
{
  omTableStyleManager_o* manager = tableStyles();
  omTableStyle* standard = nullptr;
  ASSERT_EQ(1, manager->GetActiveTableStyle(&standard));
  // Changed before a style is made from it, so the copy can be told from a style with default
  // values.
  ASSERT_EQ(1, standard->SetTextHeight(omTableCellTypeTitle, 7.5));
  omTableStyle* made = nullptr;
  omCreateObjectResult_e result = static_cast<omCreateObjectResult_e>(0);
  ASSERT_EQ(1, manager->CreateTableStyle(QStringLiteral("Parts"), &made, &result));
  // 1 means that the style was made. Below, 2 stands for a name that already exists and 3 for the
  // standard style's name.
  EXPECT_EQ(1, static_cast<int>(result));
  double height = 0;
  ASSERT_EQ(1, made->GetTextHeight(omTableCellTypeTitle, &height));
  EXPECT_DOUBLE_EQ(7.5, height);
  omTableStyle* again = nullptr;
  // Asking for an existing name is no failure: the call answers 1, hands out the same object as
  // before and says 2 in the result.
  ASSERT_EQ(1, manager->CreateTableStyle(QStringLiteral("Parts"), &again, &result));
  EXPECT_EQ(2, static_cast<int>(result));
  EXPECT_EQ(made, again);
  // The standard name is recognised without regard to case. The reverse direction, a new name for
  // the standard style itself, is refused as well.
  EXPECT_EQ(0, made->Rename(QStringLiteral("sTaNdArD"), &result));
  EXPECT_EQ(3, static_cast<int>(result));
  EXPECT_EQ(0, standard->Rename(QStringLiteral("Other"), &result));
  ASSERT_EQ(1, made->Rename(QStringLiteral("Bolts"), &result));
  QString name;
  ASSERT_EQ(1, made->get_Name(&name));
  EXPECT_EQ(QStringLiteral("Bolts"), name);
  QList<omTableStyle*> styles;
  ASSERT_EQ(1, manager->GetTableStyles(&styles));
  EXPECT_EQ(2, styles.size());
  omTable_o* table = wrapperOf<omTable_o>(addTable(2, 2));
  // The table now uses the style, which is why the removal below is refused and the flag cleared.
  ASSERT_EQ(1, table->put_TableStyle(made));
  bool removed = true;
  EXPECT_EQ(0, manager->RemoveTableStyle(QStringLiteral("Bolts"), &removed));
  EXPECT_FALSE(removed);
  EXPECT_EQ(0, made->put_HeaderOrientation(static_cast<omTableHeaderOrientation_e>(0)));

  // 7 like 1 puts the header at the top; 2 at the bottom.
  omTableHeaderOrientation_e orientation = static_cast<omTableHeaderOrientation_e>(0);
  // The value 2 stands before both 7 and 1, so each of them must really move the header back to
  // the top; the result 1 could otherwise be left over from the step before.
  for (const auto& c : {std::make_pair(2, 2), std::make_pair(7, 1), std::make_pair(2, 2), std::make_pair(1, 1)})
  {
    ASSERT_EQ(1, made->put_HeaderOrientation(static_cast<omTableHeaderOrientation_e>(c.first))) << c.first;
    ASSERT_EQ(1, made->get_HeaderOrientation(&orientation));
    EXPECT_EQ(c.second, static_cast<int>(orientation)) << c.first;
  }
  // Header borders hidden by 63 read hidden by line type 8; the data margin
  // is the "_DATA" cell style's left margin (the kit keeps one horizontal
  // margin for left and right).
  ASSERT_EQ(1, made->SetBordersVisibility(omTableCellTypeHeader, static_cast<omTableBordersLineType_e>(63), false));
  bool visible = true;
  ASSERT_EQ(1, made->GetBordersVisibility(omTableCellTypeHeader, static_cast<omTableBordersLineType_e>(8), &visible));
  EXPECT_FALSE(visible);
  // The style interface does not give access to the kit's object, so the cast goes across to the
  // database object that the same wrapper also is.
  OdDbTableStylePtr kit = OdDbTableStyle::cast(dynamic_cast<omDbObject*>(made)->GetObjectPtr(false, false).get());
  const double rightBefore = kit->margin(OdDb::kCellMarginRight, L"_DATA");
  // Released before the setter opens the style, and fetched again afterwards to see the new
  // margin.
  kit = nullptr;
  ASSERT_EQ(1, made->SetHorizontalMargin(omTableCellTypeData, rightBefore + 0.5));
  kit = OdDbTableStyle::cast(dynamic_cast<omDbObject*>(made)->GetObjectPtr(false, false).get());
  EXPECT_EQ(rightBefore + 0.5, kit->margin(OdDb::kCellMarginLeft, L"_DATA"));
  kit = nullptr;
  // Another style's name is taken; a name the dictionary lacks is not removed.
  omTableStyle* third = nullptr;
  // This style exists so that its rename meets the name of another one: Bolts belongs to the style
  // renamed above.
  ASSERT_EQ(1, manager->CreateTableStyle(QStringLiteral("Nuts"), &third, &result));
  EXPECT_EQ(0, third->Rename(QStringLiteral("Bolts"), &result));
  EXPECT_EQ(2, static_cast<int>(result));
  EXPECT_EQ(0, manager->RemoveTableStyle(QStringLiteral("None"), &removed));
  // Emptied first, so that the names below come from the second listing alone.
  styles.clear();
  ASSERT_EQ(1, manager->GetTableStyles(&styles));
  QStringList names;
  for (omTableStyle* style : styles)
  {
    style->get_Name(&name);
    names << name;
  }
  QStringList sorted = names;
  // The expected order is made from the names themselves, compared without regard to case, so the
  // test does not depend on what the standard style is called.
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(names, sorted) << "by name";
  // The standard style, Bolts and Nuts: neither the refused renames nor the refused removals
  // changed the number.
  EXPECT_EQ(names.size(), 3);
}
} // namespace

// Every pattern file of the folders gives its patterns, whatever its name;
// "acad" files are never read; a changed file is read again, an unchanged
// folder not (a pattern the manager forgot stays forgotten).
TEST_F(FillWrapperTest, CustomPatternsComeFromEveryPatternFileOfTheFoldersAndAChangedFileIsReadAgain)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  OdSmartPtr<OdHatchPatternManager> manager = OdHatchPatternManager::createObject();
  // The manager asks this function where a pattern file lies and is sent to the test's folder. The
  // lambda holds the folder by reference, which works because the folder is declared first and so
  // is destroyed last.
  manager->setFileFinder([&folder](const OdString& name, OdDb::MeasurementValue) {
    return CKrString(folder.filePath(CKrString(name).toQString())).toOdString();
  });
  // Replaces the file's whole content and answers true when the file could be opened and each byte
  // was taken.
  auto write = [&folder](const char* name, const QByteArray& text) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
  };
  // A pattern is a line with a star, a name and a description, followed by its line families:
  // angle, origin and offset. This one has a single family at 45 degrees, hence the size of 1
  // checked below.
  ASSERT_TRUE(write("mine.pat", "*MYPAT, lines of mine\n45, 0,0, 0,3.175\n"));
  // Written in capitals, so the exclusion of "acad" files has to work without regard to case.
  ASSERT_TRUE(write("ACAD.pat", "*NOTME, never read\n0, 0,0, 0,1\n"));
  const QStringList folders{folder.path()};
  QStringList names = omHatchPattern_o::LoadCustomPatterns(folders, OdDb::kEnglish, manager.get());
  EXPECT_TRUE(names.contains(QStringLiteral("MYPAT"))) << names.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(names.contains(QStringLiteral("NOTME")));
  OdHatchPattern lines;
  ASSERT_EQ(eOk, manager->retrievePattern(OdHatchPatternKind::kCustomDefined, L"MYPAT", OdDb::kEnglish, lines));
  EXPECT_EQ(1u, lines.size());

  // Empties the manager to make a second reading visible: had the file been read again, the
  // pattern would be back in the manager. The names must therefore come from what the first call
  // remembered.
  manager->clear();
  EXPECT_EQ(names, omHatchPattern_o::LoadCustomPatterns(folders, OdDb::kEnglish, manager.get())) << "the same answer";
  OdStringArray known;
  manager->getPatternNames(OdHatchPatternKind::kCustomDefined, OdDb::kEnglish, known);
  EXPECT_TRUE(known.isEmpty()) << "nothing changed: no file was read again";

  // The file grows by a second pattern, so it differs from the one read before, and the next call
  // must read it and fill the manager again.
  ASSERT_TRUE(write("mine.pat", "*MYPAT, lines of mine\n45, 0,0, 0,3.175\n*OTHER, and more\n0, 0,0, 0,2\n"));
  names = omHatchPattern_o::LoadCustomPatterns(folders, OdDb::kEnglish, manager.get());
  EXPECT_TRUE(names.contains(QStringLiteral("OTHER"))) << names.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(eOk, manager->retrievePattern(OdHatchPatternKind::kCustomDefined, L"OTHER", OdDb::kEnglish, lines));
}
