// Hatch boundary analysis from an internal point in drawings of 1,000 and
// of 200,000 entities: cells of four lines with a circle inside, the point
// between a cell's square and its circle. The spatial index is made first
// (the view makes it when it shows the drawing) and timed apart; each
// figure is the median of analyses at 200 cells spread over the drawing.
// Prints the figures, the entities each analysis read, and the ratio of the
// large drawing's time to the small one's beside its target (within 10x).
//
//   hatch_boundary
#include <maker/KrEntityIndex.h>
#include <maker/KrHatchEngine.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/RxSystemServices.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "BenchSupport.h"

namespace
{
const double kCell = 10.0;

double seconds(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void addLine(OdDbBlockTableRecord* model, const OdDbObjectId& layer, double x1, double y1, double x2, double y2)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(x1, y1, 0));
  line->setEndPoint(OdGePoint3d(x2, y2, 0));
  line->setLayer(layer);
  model->appendOdDbEntity(line.get());
}

// A square grid of cells of five entities each.
OdDbDatabasePtr makeDrawing(int entities, int& side)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  side = int(std::ceil(std::sqrt(entities / 5.0)));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  int made = 0;
  for (int i = 0; i < side && made < entities; ++i)
    for (int j = 0; j < side && made < entities; ++j, made += 5)
    {
      const double x = i * kCell, y = j * kCell, s = kCell * 0.8;
      addLine(model, db->getLayerZeroId(), x, y, x + s, y);
      addLine(model, db->getLayerZeroId(), x + s, y, x + s, y + s);
      addLine(model, db->getLayerZeroId(), x + s, y + s, x, y + s);
      addLine(model, db->getLayerZeroId(), x, y + s, x, y);
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setCenter(OdGePoint3d(x + s / 2, y + s / 2, 0));
      circle->setRadius(s / 4);
      circle->setLayer(db->getLayerZeroId());
      model->appendOdDbEntity(circle.get());
    }
  return db;
}

struct Figures
{
  double indexSeconds = 0;
  double medianSeconds = 0;
  int entitiesRead = 0;
  int failures = 0;
  double missSeconds = 0;
  double streetSeconds = 0;
};

Figures measure(int entities)
{
  int side = 0;
  OdDbDatabasePtr db = makeDrawing(entities, side);
  Figures figures;
  figures.indexSeconds = seconds([&] { CKrEntityIndex::Of(db.get()); });
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(0, entities / 5 - 1);
  std::vector<double> times;
  for (int run = 0; run < 200; ++run)
  {
    const int k = cell(random);
    const OdGePoint3d point((k / side) * kCell + 0.5, (k % side) * kCell + 0.5, 0);
    CKrBoundaryData data;
    CKrHatchEngine::Statistics stats;
    bool found = false;
    times.push_back(seconds([&] {
      found = CKrHatchEngine::CalculateBoundaryData(db.get(), db->getModelSpaceId(), point, OdDbObjectIdArray(),
                                                    OdGeMatrix3d(), CKrHatchEngine::kNormal, 0.0, data, &stats);
    }));
    if (!found || data.NumLoops() != 2)
      ++figures.failures;
    figures.entitiesRead = std::max(figures.entitiesRead, stats.entitiesRead);
  }
  figures.medianSeconds = bench::median(times);
  // A point beside the drawing, in no closed area: the window grows to the
  // whole drawing before the analysis gives up.
  CKrBoundaryData none;
  figures.missSeconds = seconds([&] {
    CKrHatchEngine::CalculateBoundaryData(db.get(), db->getModelSpaceId(), OdGePoint3d(-5 * kCell, -5 * kCell, 0),
                                          OdDbObjectIdArray(), OdGeMatrix3d(), CKrHatchEngine::kNormal, 0.0, none);
  });
  // A point in the street between the cells, open to the outside: the
  // window grows to the whole drawing.
  figures.streetSeconds = seconds([&] {
    CKrHatchEngine::CalculateBoundaryData(db.get(), db->getModelSpaceId(), OdGePoint3d(side / 2 * kCell - 1, side / 2 * kCell + 3, 0),
                                          OdDbObjectIdArray(), OdGeMatrix3d(), CKrHatchEngine::kNormal, 0.0, none);
  });
  CKrEntityIndex::Drop(db.get());
  return figures;
}

void print(const char* name, int entities, const Figures& figures)
{
  std::printf("%-22s %8d entities: index %8.1f ms, analysis %8.3f ms (median), at most %d entities read%s\n", name,
              entities, figures.indexSeconds * 1e3, figures.medianSeconds * 1e3, figures.entitiesRead,
              figures.failures ? " -- SOME ANALYSES FAILED" : "");
  std::printf("%-22s %8s           a point beside the drawing: %8.1f ms, between the cells: %8.1f ms\n", "", "",
              figures.missSeconds * 1e3, figures.streetSeconds * 1e3);
}
} // namespace

int main()
{
  odInitialize(nullptr);
  const Figures small = measure(1000);
  const Figures large = measure(200000);
  print("small drawing", 1000, small);
  print("large drawing", 200000, large);
  const double ratio = small.medianSeconds > 0 ? large.medianSeconds / small.medianSeconds : 0.0;
  std::printf("ratio large/small: %.2f (target: within 10x) %s\n", ratio, ratio <= 10.0 ? "met" : "NOT MET");
  odUninitialize();
  return small.failures || large.failures ? 1 : 0;
}
