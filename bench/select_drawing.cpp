// Selection on a benchmark drawing shown in a view: a pick and a snap under
// the cursor, a window and a crossing of a tenth of the drawing (also with
// filters, beside the figures without one), and ERASE W
// and its U with the view's display made current; prints the figures beside
// the targets and the ratio of each to its target.
//
//   select_drawing DRAWING.dxf [MORE.dxf ...]
//
// An offscreen view of 1,600 x 1,000 pixels shows the whole drawing first
// (its regeneration is timed apart), then pans by 100 pixels (its first
// culling through the drawing's spatial index, which the picks, windows and
// snaps then share). The pick box is that of PICKBOX 3 on a view of 1,000
// pixels showing the whole drawing. Times are the median of the picks and
// the best of three windows; ERASE W (the window in the middle of the
// drawing, its entities erased inside one undo mark) and U run once, each
// until the view's next frame is drawn.
#include <maker/KrDrawingView.h>
#include <maker/KrEntityIndex.h>
#include <maker/KrOsnapPoint.h>
#include <maker/KrSelectionFilter.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAPI.h>

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <QGuiApplication>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
const int kWidth = 1600;
const int kHeight = 1000;

double seconds(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the calling thread: on a busy machine the wall time of a step
// is this and the waiting for a core.
double cpuSeconds(const std::function<void()>& work)
{
  timespec start, end;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  work();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

// "0.42 s  met (target 0.5 s, 0.84 of it)"
void printAgainst(const char* name, double value, double target, const char* unit, double scale)
{
  std::printf("%-20s %9.3f %s  %s (target %g %s, %.2f of it)", name, value * scale, unit, verdict(value < target),
              target * scale, unit, value / target);
}

OdDbDatabasePtr load(const char* path)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  try
  {
    db->readFile(
        odSystemServices()->createFile(OdString(path), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting).get());
  }
  catch (const OdError&)
  {
    std::fprintf(stderr, "select_drawing: cannot read %s\n", path);
    return OdDbDatabasePtr();
  }
  return db;
}

struct Drawing
{
  OdDbDatabase* db = nullptr;
  CKrDrawingView* view = nullptr;
  OdGeExtents3d extents;
  double width = 0.0, height = 0.0, aperture = 0.0;
  std::mt19937 rng{20261217};
  OdGePoint3d randomPoint()
  {
    std::uniform_real_distribution<double> ux(extents.minPoint().x, extents.maxPoint().x);
    std::uniform_real_distribution<double> uy(extents.minPoint().y, extents.maxPoint().y);
    const double x = ux(rng);
    return OdGePoint3d(x, uy(rng), 0.0);
  }
  // The corners of a window of the share of the drawing's area in its middle.
  void window(double share, OdGePoint3d& a, OdGePoint3d& b) const
  {
    const double side = std::sqrt(share);
    const OdGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    a.set(centre.x - width * side / 2, centre.y - height * side / 2, 0.0);
    b.set(centre.x + width * side / 2, centre.y + height * side / 2, 0.0);
  }
};

// The view shows the whole drawing, then pans: its first culling through the index.
void showInView(Drawing& d)
{
  double regenCpu = 0.0;
  const double first = seconds([&] {
    regenCpu = cpuSeconds([&] { d.extents = d.view->Extents(); });
    d.view->View().SetWorldExtents(d.extents);
    d.view->View().ZoomExtents(kWidth, kHeight);
    d.view->Frame();
  });
  d.width = d.extents.maxPoint().x - d.extents.minPoint().x;
  d.height = d.extents.maxPoint().y - d.extents.minPoint().y;
  d.aperture = 3.0 * std::max(d.width, d.height) / 1000.0;
  const bool before = CKrEntityIndex::Find(d.db) != nullptr;
  CKrViewImpl& v = d.view->View();
  const OdGeVector3d delta(100.0 * d.view->PixelSize(), 0.0, 0.0);
  v.setView(v.position() + delta, v.target() + delta, v.upVector(), v.fieldWidth(), v.fieldHeight());
  double panCpu = 0.0;
  const double pan = seconds([&] { panCpu = cpuSeconds([&] { d.view->Frame(); }); });
  std::printf("first frame          %9.3f s  (regeneration %.3f s of CPU); %zu entities shown\n", first, regenCpu,
              d.view->DisplayItems());
  std::printf("first pan            %9.3f s  (%.3f s of CPU); index %s, %zu entities in it\n", pan, panCpu,
              before ? "made with the regeneration" : "made here", CKrEntityIndex::Find(d.db)->Size());
}

void picksAndSnaps(Drawing& d)
{
  std::vector<double> picks;
  int hits = 0;
  for (int i = 0; i < 1000; ++i)
  {
    CKrSelectionSetImplPrivate set(nullptr, false, true, d.db);
    const OdGePoint3d at = d.randomPoint();
    picks.push_back(seconds([&] { hits += set.SelectByPoint(at, d.aperture, nullptr, nullptr, true) ? 1 : 0; }));
  }
  std::sort(picks.begin(), picks.end());
  printAgainst("pick (median)", picks[picks.size() / 2], 2e-3, "ms", 1e3);
  std::printf("; worst %.3f ms, %d of 1000 hit\n", picks.back() * 1e3, hits);

  // Running snaps of every mode under the cursor, APERTURE 10 pixels.
  std::vector<double> snaps;
  int snapped = 0;
  const OdGePoint3d base = d.randomPoint();
  for (int i = 0; i < 1000; ++i)
  {
    CKrOsnapQuery query;
    query.cursor = d.randomPoint();
    query.aperture = d.aperture * 10.0 / 3.0;
    query.modes = CKrOsnapPoint::kOsModeAll;
    query.basePoint = &base;
    CKrOsnapPoint point;
    snaps.push_back(seconds([&] { snapped += KrFindOsnap(d.db, query, point) ? 1 : 0; }));
  }
  std::sort(snaps.begin(), snaps.end());
  printAgainst("snap query (median)", snaps[snaps.size() / 2], 2e-3, "ms", 1e3);
  std::printf("; worst %.3f ms, %d of 1000 snapped\n", snaps.back() * 1e3, snapped);
}

void windows(Drawing& d)
{
  OdGePoint3d a, b;
  d.window(0.1, a, b);
  double window = 1e9, crossing = 1e9;
  int windowCount = 0, crossingCount = 0;
  for (int i = 0; i < 3; ++i)
  {
    CKrSelectionSetImplPrivate w(nullptr, false, true, d.db), c(nullptr, false, true, d.db);
    window = std::min(window, seconds([&] { w.SelectByWindow(a, b, nullptr, nullptr); }));
    crossing = std::min(crossing, seconds([&] { c.SelectByCrossingWindow(a, b, nullptr, nullptr); }));
    windowCount = w.GetLength();
    crossingCount = c.GetLength();
  }
  printAgainst("window 10%", window, 0.03, "ms", 1e3);
  std::printf("; %d entities\n", windowCount);
  printAgainst("crossing 10%", crossing, 0.03, "ms", 1e3);
  std::printf("; %d entities\n", crossingCount);
}

// A filter list of (code, text) and (code, colour) elements held in place.
class Filter
{
public:
  struct Item
  {
    short code;
    const wchar_t* text;
    short colour;
  };
  Filter(std::initializer_list<Item> items) : m_items(items.size())
  {
    size_t k = 0;
    for (const Item& item : items)
    {
      zpt_resbufW& rb = m_items[k];
      rb.type = item.code;
      if (item.text)
        rb.value.rvString = const_cast<wchar_t*>(item.text);
      else
        rb.value.rvShort = item.colour;
      rb.next = ++k < m_items.size() ? &m_items[k] : nullptr;
    }
  }
  const zpt_resbufW* get() const { return &m_items.front(); }

private:
  std::vector<zpt_resbufW> m_items;
};

// The least a filter on the type and the layer costs: the window's entities
// opened and their type and layer matched straight, without a filter list.
void directTests(Drawing& d, const OdGePoint3d& a, const OdGePoint3d& b)
{
  std::vector<OdDbObjectId> ids;
  CKrEntityIndex::Find(d.db)->QueryInside(d.db->getModelSpaceId(), OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y), ids);
  double opened = 1e9, typed = 1e9, layered = 1e9;
  int kept = 0;
  for (int i = 0; i < 3; ++i)
  {
    opened = std::min(opened, seconds([&] {
      for (const OdDbObjectId& id : ids)
        kept += OdDbEntity::cast(id.openObject().get()).isNull() ? 0 : 1;
    }));
    typed = std::min(typed, seconds([&] {
      for (const OdDbObjectId& id : ids)
      {
        OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
        kept += !e.isNull() && KrWildcardMatch(L"LINE", e->isA()->dxfName().c_str()) ? 1 : 0;
      }
    }));
    layered = std::min(layered, seconds([&] {
      for (const OdDbObjectId& id : ids)
      {
        OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
        kept += !e.isNull() && KrWildcardMatch(L"LINE,CIRCLE", e->isA()->dxfName().c_str()) &&
                        KrWildcardMatch(L"LAYER_0#", e->layer().c_str())
                    ? 1
                    : 0;
      }
    }));
  }
  std::printf("direct tests of the window's %zu entities: opened %.3f ms, type %.3f ms, type and layer %.3f ms\n",
              ids.size(), opened * 1e3, typed * 1e3, layered * 1e3);
}

// The window and the crossing of a tenth with filters, beside the same
// selections without one.
void filteredWindows(Drawing& d)
{
  OdGePoint3d a, b;
  d.window(0.1, a, b);
  const struct
  {
    const char* name;
    Filter filter;
  } filters[] = {
      {"none", {{0, L"*", 0}}},
      {"type", {{0, L"LINE", 0}}},
      {"type and layer", {{0, L"LINE,CIRCLE", 0}, {8, L"LAYER_0#", 0}}},
      {"or and relational",
       {{-4, L"<OR", 0}, {0, L"CIRCLE", 0}, {-4, L"<AND", 0}, {-4, L">=", 0}, {62, nullptr, 5}, {-4, L"AND>", 0},
        {-4, L"OR>", 0}}},
  };
  directTests(d, a, b);
  double windowBase = 0.0, crossingBase = 0.0;
  for (const auto& f : filters)
  {
    const bool none = &f == &filters[0];
    double window = 1e9, crossing = 1e9;
    int windowCount = 0, crossingCount = 0;
    for (int i = 0; i < 3; ++i)
    {
      CKrSelectionSetImplPrivate w(nullptr, false, true, d.db), c(nullptr, false, true, d.db);
      window = std::min(window, seconds([&] { w.SelectByWindow(a, b, nullptr, none ? nullptr : f.filter.get()); }));
      crossing = std::min(crossing,
                          seconds([&] { c.SelectByCrossingWindow(a, b, nullptr, none ? nullptr : f.filter.get()); }));
      windowCount = w.GetLength();
      crossingCount = c.GetLength();
    }
    if (none)
      windowBase = window, crossingBase = crossing;
    std::printf("filter %-18s window %8.3f ms (%.2f of no filter, %d entities), crossing %8.3f ms (%.2f, %d)\n",
                f.name, window * 1e3, window / windowBase, windowCount, crossing * 1e3, crossing / crossingBase,
                crossingCount);
  }
}

// ERASE W of the window in the middle, then U, each until the next frame.
void eraseAndUndo(Drawing& d, double share)
{
  const size_t shown = d.view->DisplayItems(), indexed = CKrEntityIndex::Find(d.db)->Size();
  const int regenerations = d.view->Regenerations();
  OdGePoint3d a, b;
  d.window(share, a, b);
  OdDbObjectIdArray ids;
  double select = 0.0, command = 0.0, display = 0.0;
  d.db->startUndoRecord();
  const double erase = seconds([&] {
    select = seconds([&] {
      CKrSelectionSetImplPrivate set(nullptr, false, true, d.db);
      set.SelectByWindow(a, b, nullptr, nullptr);
      ids = set.GetIdArray();
    });
    command = seconds([&] {
      for (const OdDbObjectId& id : ids)
      {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (!object.isNull())
          object->erase();
      }
    });
    display = seconds([&] { d.view->Frame(); });
  });
  const bool mended = d.view->LastFrameKind() == CKrDrawingView::kMended;
  const size_t shownAfter = d.view->DisplayItems(), indexedAfter = CKrEntityIndex::Find(d.db)->Size();
  d.db->startUndoRecord();
  double undoCommand = 0.0, undoDisplay = 0.0;
  const double undo = seconds([&] {
    undoCommand = seconds([&] { d.db->undo(); });
    undoDisplay = seconds([&] { d.view->Frame(); });
  });
  const bool undoMended = d.view->LastFrameKind() == CKrDrawingView::kMended;
  char name[32];
  std::snprintf(name, sizeof name, "ERASE W %.0f%%", share * 100);
  printAgainst(name, erase, 0.5, "s", 1.0);
  std::printf("; select %.3f s, erase %.3f s, display %.3f s (%s); %u entities, %zu shown, %zu indexed after\n",
              select, command, display, mended ? "mended" : "drawn whole", ids.size(), shownAfter, indexedAfter);
  printAgainst("U of the ERASE", undo, 0.5, "s", 1.0);
  std::printf("; undo %.3f s, display %.3f s (%s); %zu shown, %zu indexed again (%zu, %zu before)\n", undoCommand,
              undoDisplay, undoMended ? "mended" : "drawn whole", d.view->DisplayItems(),
              CKrEntityIndex::Find(d.db)->Size(), shown, indexed);
  std::printf("regenerations        %9d  over ERASE W and U (whole display made again)\n",
              d.view->Regenerations() - regenerations);
}

int run(const char* path)
{
  OdDbDatabasePtr db = load(path);
  if (db.isNull())
    return 1;
  std::printf("%s\n", path);
  CKrDrawingView view;
  view.SetDatabase(db.get());
  view.Resize(kWidth, kHeight);
  Drawing d;
  d.db = db.get();
  d.view = &view;
  showInView(d);
  picksAndSnaps(d);
  windows(d);
  filteredWindows(d);
  eraseAndUndo(d, 0.1);
  eraseAndUndo(d, 0.25);
  view.SetDatabase(nullptr);
  return 0;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: select_drawing DRAWING.dxf [MORE.dxf ...]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  odInitialize(nullptr);
  int result = 0;
  for (int i = 1; i < argc; ++i)
    result = std::max(result, run(argv[i]));
  return result;
}
