// Hatch boundary analysis from 20 points at random on the mixed drawing
// (lines, circles, arcs, open light-weight polylines and texts at random over
// 10,000 units square, as bench/tools/make_drawing.py writes it) of 200,000
// and of 1,000,000 entities. The spatial index is made first (the view makes
// it when it shows the drawing) and timed apart, and so is the load of the
// texts' font. Prints each point's time,
// whether it was hatched or refused and the entities read, against the
// target of 50 ms a point, with the area found (less its islands) and its
// vertices; then the median, the slowest and the number hatched for each
// drawing.
//
//   hatch_point [COUNT | denseCOUNT | DRAWING.dxf]...   (200000 1000000 unless given)
//
// denseCOUNT packs COUNT entities into 1,000 units square (lines up to 50
// long, circles and arcs of radius 1 to 20, closed 10 x 10 squares, texts),
// all crossing each other; besides the 20 points it asks the centres of 11
// of its squares and a point beside the drawing.
//
// A DXF file given is read instead (make_drawing.py's drawing itself).
#include "HatchLoopArea.h"

#include <maker/KrEntityIndex.h>
#include <maker/KrHatchEngine.h>

#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/GeExtents3d.h>
#include <kit/RxSystemServices.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"

namespace
{
const double kTargetSeconds = 0.050;
const double kSide = 10000.0;
// The dense drawing packs its entities into 1,000 units square.
const double kDenseSide = 1000.0;
const int kPoints = 20;

double degrees(double angle) { return angle * M_PI / 180.0; }

// One entity of the mixed drawing at (x, y), its kind by turn.
OdDbEntityPtr makeEntity(int i, double x, double y, std::mt19937& random)
{
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  switch (i % 5)
  {
  case 0:
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x, y, 0));
    line->setEndPoint(OdGePoint3d(x + uniform(-50, 50), y + uniform(-50, 50), 0));
    return line;
  }
  case 1:
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(x, y, 0));
    circle->setRadius(uniform(1, 40));
    return circle;
  }
  case 2:
  {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(x, y, 0));
    arc->setRadius(uniform(1, 40));
    arc->setStartAngle(degrees(uniform(0, 180)));
    arc->setEndAngle(degrees(uniform(180, 360)));
    return arc;
  }
  case 3:
  {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    const int count = std::uniform_int_distribution<int>(2, 8)(random);
    for (int k = 0; k < count; ++k)
      polyline->addVertexAt(unsigned(k), OdGePoint2d(x + uniform(-30, 30), y + uniform(-30, 30)));
    return polyline;
  }
  default:
  {
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(x, y, 0));
    text->setHeight(2.5);
    text->setTextString(OdString(("T" + std::to_string(i)).c_str()));
    return text;
  }
  }
}

// One entity of the dense drawing at (x, y): lines up to 50 long, circles
// and arcs of radius 1 to 20, closed 10 x 10 squares and texts, by turn.
OdDbEntityPtr makeDenseEntity(int i, double x, double y, std::mt19937& random)
{
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  switch (i % 5)
  {
  case 0:
  {
    OdDbLinePtr line = OdDbLine::createObject();
    const double length = uniform(1, 50), angle = uniform(0, 2 * M_PI);
    line->setStartPoint(OdGePoint3d(x, y, 0));
    line->setEndPoint(OdGePoint3d(x + length * std::cos(angle), y + length * std::sin(angle), 0));
    return line;
  }
  case 1:
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(x, y, 0));
    circle->setRadius(uniform(1, 20));
    return circle;
  }
  case 2:
  {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(x, y, 0));
    arc->setRadius(uniform(1, 20));
    arc->setStartAngle(degrees(uniform(0, 360)));
    arc->setEndAngle(degrees(uniform(0, 360)));
    return arc;
  }
  case 3:
  {
    OdDbPolylinePtr square = OdDbPolyline::createObject();
    const OdGePoint2d corners[4] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
    for (unsigned k = 0; k < 4; ++k)
      square->addVertexAt(k, corners[k]);
    square->setClosed(true);
    return square;
  }
  default:
    return makeEntity(4, x, y, random);
  }
}

OdDbDatabasePtr makeDrawing(int entities, bool dense)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  std::mt19937 random(20261216);
  std::uniform_real_distribution<double> place(0, dense ? kDenseSide : kSide);
  for (int i = 0; i < entities; ++i)
  {
    const double x = place(random), y = place(random);
    OdDbEntityPtr entity = dense ? makeDenseEntity(i, x, y, random) : makeEntity(i, x, y, random);
    entity->setLayer(db->getLayerZeroId());
    model->appendOdDbEntity(entity.get());
  }
  return db;
}

OdDbObjectId textOf(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    if (OdDbText::cast(it->entity()).get())
      return it->objectId();
  return OdDbObjectId();
}

// The loops' vertices, beside their areas, to tell two builds' answers apart.
size_t vertexCount(const CKrBoundaryData& data)
{
  size_t count = 0;
  for (const OdGePoint2dArray& vertices : data.m_vertices)
    count += vertices.size();
  return count;
}

double seconds(const std::chrono::steady_clock::time_point& start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Figures
{
  std::vector<double> times;
  int hatched = 0;
  int late = 0;
  // How much the process's resident peak grew over the points, in MB.
  double peakGrowth = 0;
};

OdDbDatabasePtr readDrawing(const std::string& path)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileRead, Oda::kShareDenyNo,
                                              Oda::kOpenExisting).get());
  return db;
}

// The points asked: 20 at random over the drawing; on the dense drawing also
// the centres of its first 11 squares and a point beside the drawing.
std::vector<OdGePoint3d> pointsOf(OdDbDatabase* db, bool dense)
{
  std::vector<OdGePoint3d> points;
  std::mt19937 random(66);
  std::uniform_real_distribution<double> place(0, dense ? kDenseSide : kSide);
  for (int run = 0; run < kPoints; ++run)
  {
    // (y drawn first: the points of the figures kept in bench/README.md)
    const double y = place(random);
    const double x = place(random);
    points.emplace_back(x, y, 0);
  }
  if (!dense)
    return points;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  int squares = 0;
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done() && squares < 11; it->step())
    if (OdDbPolylinePtr square = OdDbPolyline::cast(it->entity()))
    {
      OdGePoint2d corner;
      square->getPointAt(0, corner);
      points.emplace_back(corner.x + 5, corner.y + 5, 0);
      ++squares;
    }
  points.emplace_back(-0.25 * kDenseSide, 0.5 * kDenseSide, 0);
  return points;
}

// The resident peak of the process so far, in MB.
double peakMegabytes()
{
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// One point's analysis, timed and printed.
void measurePoint(OdDbDatabase* db, const OdGePoint3d& point, Figures& figures)
{
  CKrBoundaryData data;
  CKrHatchEngine::Statistics stats;
  const auto start = std::chrono::steady_clock::now();
  const bool found = CKrHatchEngine::CalculateBoundaryData(db, db->getModelSpaceId(), point, OdDbObjectIdArray(),
                                                           OdGeMatrix3d(), CKrHatchEngine::kNormal, 0.0, data,
                                                           &stats);
  const double time = seconds(start);
  figures.times.push_back(time);
  figures.hatched += found ? 1 : 0;
  figures.late += time > kTargetSeconds ? 1 : 0;
  double islands = 0;
  for (int loop = 1; loop < data.NumLoops(); ++loop)
    islands += loopArea(data, loop);
  std::printf("  (%7.1f, %7.1f) %-8s %8.2f ms %s  %2d loops, %2d windows, %7d entities read; area %.4f less "
              "%.4f, %zu vertices\n",
              point.x, point.y, found ? "hatched" : "refused", time * 1e3,
              time <= kTargetSeconds ? "met    " : "NOT MET", found ? data.NumLoops() : 0, stats.windows,
              stats.entitiesRead, found ? loopArea(data, 0) : 0.0, islands, vertexCount(data));
}

// DRAWING is a count (the mixed drawing), "dense" and a count (the dense
// drawing) or a DXF file.
Figures measure(const std::string& drawing)
{
  const bool file = drawing.size() > 4 && drawing.compare(drawing.size() - 4, 4, ".dxf") == 0;
  const bool dense = drawing.compare(0, 5, "dense") == 0;
  OdDbDatabasePtr db = file    ? readDrawing(drawing)
                       : dense ? makeDrawing(std::atoi(drawing.c_str() + 5), true)
                               : makeDrawing(std::atoi(drawing.c_str()), false);
  const char* entities = drawing.c_str();
  auto start = std::chrono::steady_clock::now();
  // The index's trees are packed on a thread: a count of its entities waits
  // for them.
  CKrEntityIndex::Of(db.get())->Size();
  std::printf("%s: index made in %.0f ms\n", entities, seconds(start) * 1e3);
  // The extents of a text load its font, as the view does when it draws it.
  start = std::chrono::steady_clock::now();
  OdGeExtents3d extents;
  OdDbEntity::cast(textOf(db.get()).openObject())->getGeomExtents(extents);
  std::printf("%s: font loaded in %.0f ms\n", entities, seconds(start) * 1e3);
  Figures figures;
  const double peakBefore = peakMegabytes();
  for (const OdGePoint3d& point : pointsOf(db.get(), dense))
    measurePoint(db.get(), point, figures);
  figures.peakGrowth = peakMegabytes() - peakBefore;
  CKrEntityIndex::Drop(db.get());
  return figures;
}
} // namespace

int main(int argc, char** argv)
{
  odInitialize(nullptr);
  std::vector<std::string> drawings(argv + 1, argv + argc);
  if (drawings.empty())
    drawings = {"200000", "1000000"};
  int late = 0;
  for (const std::string& count : drawings)
  {
    const Figures figures = measure(count);
    std::vector<double> sorted = figures.times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%s: median %.2f ms, slowest %.2f ms (target: every point within %.0f ms) %s; %d of %zu "
                "hatched; peak grew %.1f MB over the points\n",
                count.c_str(), bench::median(figures.times) * 1e3, sorted.back() * 1e3, kTargetSeconds * 1e3,
                figures.late ? "NOT MET" : "met", figures.hatched, figures.times.size(), figures.peakGrowth);
    late += figures.late;
  }
  odUninitialize();
  return late ? 1 : 0;
}
