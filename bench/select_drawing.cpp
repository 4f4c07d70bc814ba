// Selection on the benchmark drawing: a pick and a snap under the cursor, a window of a
// tenth of the drawing, and ERASE and U of 100,000 selected entities; prints
// the figures beside the targets.
//
//   select_drawing DRAWING.dxf
//
// The pick box is that of PICKBOX 3 on a view of 1,000 pixels showing the
// whole drawing. Times are the median of the picks and the best of three
// windows; the erase and its undo run once, inside one undo mark.
#include <maker/KrEntityIndex.h>
#include <maker/KrOsnapPoint.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
double seconds(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

// The extents of the model space's entities.
OdGeExtents3d modelExtents(OdDbDatabase* db, CKrEntityIndex* index)
{
  OdGeExtents3d extents;
  std::vector<OdDbObjectId> all;
  index->All(db->getModelSpaceId(), all);
  for (const OdDbObjectId& id : all)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d e;
    if (!entity.isNull() && entity->getGeomExtents(e) == eOk)
      extents.addExt(e);
  }
  return extents;
}

// Random points of the drawing's extents.
struct RandomPoints
{
  RandomPoints(const OdGeExtents3d& extents)
      : ux(extents.minPoint().x, extents.maxPoint().x), uy(extents.minPoint().y, extents.maxPoint().y)
  {
  }
  OdGePoint3d next() { return OdGePoint3d(ux(rng), uy(rng), 0.0); }

  std::mt19937 rng{20261217};
  std::uniform_real_distribution<double> ux, uy;
};

// Picks at random points of the drawing.
void timePicks(OdDbDatabase* db, RandomPoints& random, double aperture)
{
  std::vector<double> picks;
  int hits = 0;
  for (int i = 0; i < 1000; ++i)
  {
    CKrSelectionSetImplPrivate set(nullptr, false, true, db);
    const OdGePoint3d at = random.next();
    picks.push_back(seconds([&] { hits += set.SelectByPoint(at, aperture, nullptr, nullptr, true) ? 1 : 0; }));
  }
  std::sort(picks.begin(), picks.end());
  const double pickMedian = picks[picks.size() / 2], pickWorst = picks.back();
  std::printf("pick (median)      %8.3f ms  %s (target 2 ms); worst %.3f ms, %d of 1000 hit\n", pickMedian * 1e3,
              verdict(pickMedian < 2e-3), pickWorst * 1e3, hits);

}

// Running snaps of every mode under the cursor, APERTURE 10 pixels.
void timeSnaps(OdDbDatabase* db, RandomPoints& random, double aperture)
{
  std::vector<double> snaps;
  int snapped = 0;
  const OdGePoint3d base = random.next();
  for (int i = 0; i < 1000; ++i)
  {
    CKrOsnapQuery query;
    query.cursor = random.next();
    query.aperture = aperture * 10.0 / 3.0;
    query.modes = CKrOsnapPoint::kOsModeAll;
    query.basePoint = &base;
    CKrOsnapPoint point;
    snaps.push_back(seconds([&] { snapped += KrFindOsnap(db, query, point) ? 1 : 0; }));
  }
  std::sort(snaps.begin(), snaps.end());
  const double snapMedian = snaps[snaps.size() / 2];
  std::printf("snap query (median) %7.3f ms  %s (target 2 ms); worst %.3f ms, %d of 1000 snapped\n",
              snapMedian * 1e3, verdict(snapMedian < 2e-3), snaps.back() * 1e3, snapped);

}

// A window of a tenth of the drawing's area, in its middle.
void timeWindows(OdDbDatabase* db, const OdGeExtents3d& extents)
{
  const double width = extents.maxPoint().x - extents.minPoint().x;
  const double height = extents.maxPoint().y - extents.minPoint().y;
  const double side = std::sqrt(0.1);
  const OdGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
  const OdGePoint3d a(centre.x - width * side / 2, centre.y - height * side / 2, 0.0);
  const OdGePoint3d b(centre.x + width * side / 2, centre.y + height * side / 2, 0.0);
  double window = 1e9, crossing = 1e9;
  int windowCount = 0, crossingCount = 0;
  for (int i = 0; i < 3; ++i)
  {
    CKrSelectionSetImplPrivate w(nullptr, false, true, db), c(nullptr, false, true, db);
    window = std::min(window, seconds([&] { w.SelectByWindow(a, b, nullptr, nullptr); }));
    crossing = std::min(crossing, seconds([&] { c.SelectByCrossingWindow(a, b, nullptr, nullptr); }));
    windowCount = w.GetLength();
    crossingCount = c.GetLength();
  }
  std::printf("window 10%%         %8.1f ms  %s (target 30 ms); %d entities\n", window * 1e3,
              verdict(window < 0.03), windowCount);
  std::printf("crossing 10%%       %8.1f ms  %s (target 30 ms); %d entities\n", crossing * 1e3,
              verdict(crossing < 0.03), crossingCount);

}

// ERASE of 100,000 selected entities inside one undo mark, then U.
void timeEraseAndUndo(OdDbDatabase* db, CKrEntityIndex* index)
{
  CKrSelectionSetImplPrivate all(nullptr, false, true, db);
  all.SelectAll(nullptr);
  const OdDbObjectIdArray ids = all.GetIdArray();
  const unsigned count = std::min<unsigned>(100000, ids.size());
  db->startUndoRecord();
  const double erase = seconds([&] {
    for (unsigned i = 0; i < count; ++i)
    {
      OdDbObjectPtr object = ids[i].openObject(OdDb::kForWrite);
      if (!object.isNull())
        object->erase();
    }
  });
  // The index takes in changes when it is next asked: the first query after
  // the command pays for them, and is counted with it.
  size_t afterErase = 0;
  const double eraseIndex = seconds([&] { afterErase = index->Size(); });
  db->startUndoRecord();
  const double undo = seconds([&] { db->undo(); });
  size_t afterUndo = 0;
  const double undoIndex = seconds([&] { afterUndo = index->Size(); });
  std::printf("ERASE %u          %8.3f s  %s (target 0.5 s); command %.3f s, index %.3f s; %zu left\n", count,
              erase + eraseIndex, verdict(erase + eraseIndex < 0.5), erase, eraseIndex, afterErase);
  std::printf("U of the ERASE     %8.3f s  %s (target 0.5 s); command %.3f s, index %.3f s; %zu again\n",
              undo + undoIndex, verdict(undo + undoIndex < 0.5), undo, undoIndex, afterUndo);
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: select_drawing DRAWING.dxf\n");
    return 2;
  }
  odInitialize(nullptr);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  try
  {
    db->readFile(odSystemServices()->createFile(OdString(argv[1]), Oda::kFileRead, Oda::kShareDenyNo,
                                                Oda::kOpenExisting).get());
  }
  catch (const OdError&)
  {
    std::fprintf(stderr, "select_drawing: cannot read %s\n", argv[1]);
    return 1;
  }

  CKrEntityIndex* index = nullptr;
  const double build = seconds([&] { index = CKrEntityIndex::Of(db.get()); });
  std::printf("entities indexed   %8zu\n", index->Size());
  std::printf("index build        %8.1f ms\n", build * 1e3);

  const OdGeExtents3d extents = modelExtents(db.get(), index);
  const double width = extents.maxPoint().x - extents.minPoint().x;
  const double height = extents.maxPoint().y - extents.minPoint().y;
  const double aperture = 3.0 * std::max(width, height) / 1000.0;
  RandomPoints random(extents);
  timePicks(db.get(), random, aperture);
  timeSnaps(db.get(), random, aperture);
  timeWindows(db.get(), extents);
  timeEraseAndUndo(db.get(), index);
  return 0;
}
