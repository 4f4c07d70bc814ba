// The drawing view on large drawings: an offscreen view of 1600 x 1000 pixels
// opens each drawing and is timed for the first full drawing after the open
// (regeneration included), the redraws that change the scale (a resize of
// the window, a wheel step out, ZOOM E, a zoom in by two), a pan by 100
// pixels, an expose without change and a rubber-band move over the drawing;
// the heap that the display geometry takes is divided by the entities. Each
// figure with a target is printed with its ratio to the target.
//
//   view_drawing [--immediate] [--repeat N] [--frames PREFIX] DRAWING.dxf [MORE.dxf ...]
//
// --immediate times the same steps on the immediate painter (every step
// paints all the entities again, as the canvas did before it kept anything).
// --frames writes the frames of the first run's redraws as PREFIX-N-STEP.png
// (N the drawing's place on the command line), to compare builds pixel by pixel.
#include <maker/KrDrawingPainter.h>
#include <maker/KrDrawingView.h>
#include <maker/KrEntityIndex.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
const int kWidth = 1600;
const int kHeight = 1000;

double milliseconds(const std::function<void()>& step)
{
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the calling thread: on a busy machine the wall time of a
// single-threaded step is this plus the waiting for a core.
double threadMilliseconds(const std::function<void()>& step)
{
  timespec start, end;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  step();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

size_t heapInUse()
{
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

size_t entityCount(OdDbDatabase* db)
{
  size_t count = 0;
  OdDbObjectPtr object = db->getModelSpaceId().openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ++count;
  return count;
}

OdDbDatabasePtr load(const std::string& path)
{
  OdStreamBufPtr in =
      odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(in.get());
  return db;
}

// A rubber band from a fixed corner to the cursor.
class RubberBand : public CKrViewOverlay
{
public:
  QPointF from, to;
  void DrawOverlay(QPainter& painter, const CKrDrawingView&) override
  {
    painter.setPen(QPen(Qt::white, 0, Qt::DashLine));
    painter.setBrush(QColor(0, 120, 255, 40));
    painter.drawRect(QRectF(from, to));
  }
};

void zoomBy(CKrViewImpl& view, double factor)
{
  view.setView(view.position(), view.target(), view.upVector(), view.fieldWidth() / factor,
               view.fieldHeight() / factor);
}

void panBy(CKrViewImpl& view, double pixels, double pixelSize)
{
  // Eye x is world x in the plan view.
  const OdGeVector3d delta(pixels * pixelSize, 0.0, 0.0);
  view.setView(view.position() + delta, view.target() + delta, view.upVector(), view.fieldWidth(),
               view.fieldHeight());
}

// Where the first run's frames go (empty: nowhere).
std::string g_frames;

void keepFrame(CKrDrawingView& view, size_t drawing, const char* step)
{
  if (!g_frames.empty())
    view.Frame().save(QString::fromStdString(g_frames + "-" + std::to_string(drawing) + "-" + step + ".png"));
}

struct Figures
{
  double regen = 1e300, regenCpu = 1e300, zoomCpu = 1e300, first = 1e300, zoom = 1e300, pan = 1e300, expose = 1e300, band = 1e300;
  double resize = 1e300, wheel = 1e300, extents = 1e300;
  double resizeCpu = 1e300, wheelCpu = 1e300, extentsCpu = 1e300; // all threads
  double bytesPerEntity = 0.0, estimatePerEntity = 0.0;
  size_t entities = 0;
  size_t drawing = 0; // its place on the command line
  bool keep = false;  // whether this run keeps its frames
};

// The redraws that change the scale from the whole drawing in view: a
// resize of the window by 100 x 60 pixels, a wheel step out (the field
// grows by 1 / 0.8) and ZOOM E from there.
void scaleRun(CKrDrawingView& view, Figures& f)
{
  // The wall time and the CPU time of all threads (the process's) of a step.
  auto timed = [](double& wall, double& cpu, const std::function<void()>& step) {
    const std::clock_t start = std::clock();
    wall = std::min(wall, milliseconds(step));
    cpu = std::min(cpu, double(std::clock() - start) * 1e3 / CLOCKS_PER_SEC);
  };
  timed(f.resize, f.resizeCpu, [&] {
    view.Resize(kWidth - 100, kHeight - 60);
    view.Frame();
  });
  if (f.keep)
    keepFrame(view, f.drawing, "resize");
  view.Resize(kWidth, kHeight);
  view.View().ZoomExtents(kWidth, kHeight);
  view.Frame();
  timed(f.wheel, f.wheelCpu, [&] {
    zoomBy(view.View(), 0.8);
    view.Frame();
  });
  if (f.keep)
    keepFrame(view, f.drawing, "wheel");
  timed(f.extents, f.extentsCpu, [&] {
    view.View().ZoomExtents(kWidth, kHeight);
    view.Frame();
  });
  if (f.keep)
    keepFrame(view, f.drawing, "extents");
}

// Expose and 50 moves of a rubber band over the kept frame.
void overlayRun(CKrDrawingView& view, Figures& f)
{
  QImage screen(kWidth, kHeight, QImage::Format_RGB32);
  f.expose = std::min(f.expose, milliseconds([&] {
    QPainter painter(&screen);
    view.Paint(painter);
  }));
  RubberBand band;
  band.from = QPointF(200, 150);
  view.AddOverlay(&band);
  const int moves = 50;
  const double total = milliseconds([&] {
    for (int i = 0; i < moves; ++i)
    {
      band.to = QPointF(400 + i * 17, 300 + i * 11);
      QPainter painter(&screen);
      view.Paint(painter);
    }
  });
  f.band = std::min(f.band, total / moves);
  view.RemoveOverlay(&band);
}

void viewRun(OdDbDatabase* db, Figures& f, bool first)
{
  const size_t before = heapInUse();
  CKrDrawingView view;
  view.SetDatabase(db);
  view.Resize(kWidth, kHeight);
  if (qEnvironmentVariableIsSet("OMBREL_BENCH_ALIASED"))
    view.SetAntialiasing(false);
  double regen = 0.0, regenCpu = 0.0;
  f.first = std::min(f.first, milliseconds([&] {
    regen = milliseconds([&] {
      regenCpu = threadMilliseconds([&] { view.View().SetWorldExtents(view.Extents()); });
    });
    view.View().ZoomExtents(kWidth, kHeight);
    view.Frame();
  }));
  f.regen = std::min(f.regen, regen);
  f.regenCpu = std::min(f.regenCpu, regenCpu);
  if (f.keep)
    keepFrame(view, f.drawing, "first");
  if (first)
  {
    // The index's trees are packed on a thread while the first frame is
    // drawn: the heap is taken once they are, without the lists they are
    // packed from.
    // (a count of its entities waits for them: its queries do not)
    if (const CKrEntityIndex* index = CKrEntityIndex::Find(db))
      index->Size();
    const size_t frameBytes = size_t(view.Frame().sizeInBytes());
    f.bytesPerEntity = double(heapInUse() - before - frameBytes) / double(f.entities);
    f.estimatePerEntity = double(view.DisplayBytes()) / double(f.entities);
  }
  scaleRun(view, f);
  const std::clock_t zoomStart = std::clock();
  f.zoom = std::min(f.zoom, milliseconds([&] {
    zoomBy(view.View(), 2.0);
    view.Frame();
  }));
  f.zoomCpu = std::min(f.zoomCpu, double(std::clock() - zoomStart) * 1e3 / CLOCKS_PER_SEC);
  if (f.keep)
    keepFrame(view, f.drawing, "zoom");
  f.pan = std::min(f.pan, milliseconds([&] {
    panBy(view.View(), 100.0, view.PixelSize());
    view.Frame();
  }));
  if (view.LastFrameKind() != CKrDrawingView::kShifted)
    std::printf("  (the pan did not shift the kept frame)\n");
  if (f.keep)
    keepFrame(view, f.drawing, "pan");
  overlayRun(view, f);
}

void immediateRun(OdDbDatabase* db, Figures& f)
{
  CKrViewImpl view;
  QImage screen(kWidth, kHeight, QImage::Format_RGB32);
  auto paint = [&] {
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    CKrDrawingPainter::PaintModelSpace(painter, db, view.WorldToDevice(kWidth, kHeight), Qt::black);
  };
  f.first = std::min(f.first, milliseconds([&] {
    view.SetWorldExtents(CKrDrawingPainter::ModelSpaceExtents(db));
    view.ZoomExtents(kWidth, kHeight);
    paint();
  }));
  f.zoom = std::min(f.zoom, milliseconds([&] {
    zoomBy(view, 2.0);
    paint();
  }));
  const double pixelSize = view.fieldHeight() / kHeight;
  f.pan = std::min(f.pan, milliseconds([&] {
    panBy(view, 100.0, pixelSize);
    paint();
  }));
  // Nothing was kept: an expose and a rubber-band move paint it all again.
  f.expose = std::min(f.expose, milliseconds(paint));
  f.band = f.expose;
}

// One figure, its ratio to the target and whether it is met; a target of 0
// is reported only.
void figure(const char* label, double value, const char* unit, double target)
{
  const int decimals = value < 10.0 ? 2 : 1;
  if (target <= 0.0)
  {
    std::printf("  %-28s %9.*f %s   (reported)\n", label, decimals, value, unit);
    return;
  }
  std::printf("  %-28s %9.*f %s   %5.2f of the target %g   %s\n", label, decimals, value, unit, value / target,
              target, value < target ? "met" : "NOT met");
}

void printFigures(const std::string& path, const Figures& f, bool immediate)
{
  const bool large = f.entities > 500000;
  const double scaleTarget = large ? 100.0 : 80.0;
  std::printf("%s: %zu entities, %d x %d, %s\n", path.c_str(), f.entities, kWidth, kHeight,
              immediate ? "immediate painter" : "drawing view");
  figure("first drawing after open", f.first, "ms", large ? 0.0 : 250.0);
  if (!immediate)
  {
    std::printf("    of which regeneration    %9.1f ms   (%.1f ms of CPU time)\n", f.regen, f.regenCpu);
    figure("resize by 100 x 60 pixels", f.resize, "ms", scaleTarget);
    std::printf("    CPU time of all threads  %9.1f ms\n", f.resizeCpu);
    figure("wheel step out", f.wheel, "ms", scaleTarget);
    std::printf("    CPU time of all threads  %9.1f ms\n", f.wheelCpu);
    figure("ZOOM E", f.extents, "ms", scaleTarget);
    std::printf("    CPU time of all threads  %9.1f ms\n", f.extentsCpu);
  }
  figure("redraw after zoom by 2x", f.zoom, "ms", scaleTarget);
  if (!immediate)
    std::printf("    CPU time of all threads  %9.1f ms\n", f.zoomCpu);
  figure("pan by 100 pixels", f.pan, "ms", large ? 50.0 : 20.0);
  figure("expose without change", f.expose, "ms", large ? 0.0 : 3.0);
  figure("rubber-band move", f.band, "ms", large ? 0.0 : 3.0);
  if (!immediate)
  {
    figure("display geometry (heap)", f.bytesPerEntity, "bytes an entity", 300.0);
    std::printf("    counted                  %9.1f bytes an entity\n", f.estimatePerEntity);
  }
  std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
  // mallinfo2 counts every arena. OMBREL_BENCH_ONE_ARENA puts all threads in
  // one, as a check of that figure; it is slower, the threads then wait on
  // the arena's lock.
  if (qEnvironmentVariableIsSet("OMBREL_BENCH_ONE_ARENA"))
    mallopt(M_ARENA_MAX, 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  bool immediate = false;
  int repeat = 3;
  std::vector<std::string> drawings;
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--immediate") == 0)
      immediate = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
      g_frames = argv[++i];
    else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else
      drawings.push_back(argv[i]);
  }
  if (drawings.empty())
  {
    std::fprintf(stderr, "usage: view_drawing [--immediate] [--repeat N] [--frames PREFIX] DRAWING.dxf [MORE.dxf ...]\n");
    return 2;
  }
  odInitialize(nullptr);
  for (const std::string& path : drawings)
  {
    OdDbDatabasePtr db;
    try
    {
      db = load(path);
    }
    catch (const OdError&)
    {
      std::fprintf(stderr, "view_drawing: cannot read %s\n", path.c_str());
      return 1;
    }
    Figures f;
    f.entities = std::max<size_t>(entityCount(db.get()), 1);
    f.drawing = size_t(&path - drawings.data());
    for (int run = 0; run < (immediate ? 1 : repeat); ++run)
    {
      f.keep = run == 0;
      if (immediate)
        immediateRun(db.get(), f);
      else
        viewRun(db.get(), f, run == 0);
    }
    printFigures(path, f, immediate);
  }
  return 0;
}
