// Switching between two open drawings of 200,000 entities each, as a press
// on a drawing tab does it: the switch command sent through the tab strip,
// then the first paint of the drawing that became active. The main window
// runs offscreen at 1600 x 1000 with the program's hub, documents, command
// road and drawing tabs; the drawing is copied twice so that two documents
// hold it. Prints the median and the worst of the switches, the command's
// share and the paint's share.
//
//   drawing_switch DRAWING.dxf [--switches N]
//
// Target: a switch with its first paint under 100 ms.
#include "BenchSupport.h"
#include "../tests/platform/kernel/helpers/StagedModuleFolder.h"
#include "hub/KrSystemServicesImpl.h"

#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "drawingtabs/KrDocumentTabBar.h"
#include "drawingtabs/KrDrawingPreview.h"
#include "drawingtabs/KrDrawingTabCtrl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"
#include "app/KrApplication.h"
#include "profiles/KrProfileManagerImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrResources.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
class Host : public CKrApplicationHost
{
public:
  QMainWindow* GetMainFrameImpl() const override { return window; }
  CKrMainFrame* GetMainFrame() const override { return window; }
  CKrStartupSwitches& GetStartupSwitches() override { return switches; }
  void SetTranslators(const OdArray<QTranslator*>&) override {}
  size_t PostedExpressionCount() const override { return 0; }
  void PostExpression(const OdResBufPtr&) override {}

  CKrMainWindowImpl* window = nullptr;
  int count = 0;
  CKrStartupSwitches switches{count, nullptr, QStringList()};
};

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point from, Clock::time_point to)
{
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Paints the watched widget itself so that the end of its paint is known.
class PaintWatch : public QObject
{
public:
  QWidget* watched = nullptr;
  bool painted = false;
  Clock::time_point paintStart, paintEnd;

  bool eventFilter(QObject* object, QEvent* event) override
  {
    if (object != watched || event->type() != QEvent::Paint || painted)
      return false;
    paintStart = Clock::now();
    object->removeEventFilter(this);
    object->event(event);
    paintEnd = Clock::now();
    painted = true;
    return true;
  }
};

// Runs the event loop until the widget has painted once, at most timeout ms.
bool waitForPaint(PaintWatch& watch, int timeout)
{
  QElapsedTimer clock;
  clock.start();
  while (!watch.painted && clock.elapsed() < timeout)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return watch.painted;
}

// Opens both copies and paints each once; false when one does not open.
bool openBoth(CKrDocumentManager* documents, const QString (&copies)[2], CKrDocument* (&opened)[2])
{
  for (int i = 0; i < 2; ++i)
  {
    const auto start = Clock::now();
    opened[i] = documents->OpenDocument(CKrString(copies[i]), nullptr, 0, OdString());
    if (!opened[i])
    {
      std::fprintf(stderr, "drawing_switch: the drawing did not open\n");
      return false;
    }
    // The first paint of each drawing makes its display geometry; it is not a switch.
    PaintWatch first;
    first.watched = opened[i]->GetOverallWindow();
    first.watched->installEventFilter(&first);
    first.watched->update();
    waitForPaint(first, 60000);
    std::printf("drawing_switch: opened %s and painted it first in %.1f ms\n", qPrintable(QFileInfo(copies[i]).fileName()),
                ms(start, Clock::now()));
  }
  return true;
}

struct SwitchTimes
{
  std::vector<double> totals, commands, paints;
};

// Switches between the two drawings through the tab strip; false when a switch fails.
bool runSwitches(CKrDocumentManager* documents, CKrDrawingTabCtrl* strip, CKrDocument* const (&opened)[2],
                 int switches, SwitchTimes& times)
{
  for (int i = 0; i < switches; ++i)
  {
    CKrDocument* target = documents->GetActiveDocument() == opened[0] ? opened[1] : opened[0];
    PaintWatch watch;
    watch.watched = target->GetOverallWindow();
    watch.watched->installEventFilter(&watch);
    const auto start = Clock::now();
    strip->TabBar()->ActivateDocumentByDocumentNumber(target->GetKrNumber());
    const auto switched = Clock::now();
    if (documents->GetActiveDocument() != target)
    {
      std::fprintf(stderr, "drawing_switch: the switch command did not make the drawing active\n");
      return false;
    }
    if (!waitForPaint(watch, 10000))
    {
      watch.watched->removeEventFilter(&watch);
      std::fprintf(stderr, "drawing_switch: the drawing did not paint after the switch\n");
      return false;
    }
    times.totals.push_back(ms(start, watch.paintEnd));
    times.commands.push_back(ms(start, switched));
    times.paints.push_back(ms(watch.paintStart, watch.paintEnd));
  }
  return true;
}

void printSwitches(const SwitchTimes& times, const QString& drawing, CKrMainWindowImpl* window, const QWidget* canvas)
{
  const double worst = *std::max_element(times.totals.begin(), times.totals.end());
  const double middle = bench::median(times.totals);
  std::printf("drawing_switch: %zu switches between two drawings of %s, canvas %d x %d%s\n", times.totals.size(),
              qPrintable(QFileInfo(drawing).fileName()), canvas->width(), canvas->height(),
              window->GetWorkspaceImpl()->activeSubWindow()->isMaximized() ? ", maximized" : "");
  std::printf("  switch to the end of the first paint: median %7.2f ms   worst %7.2f ms   (target < 100 ms) %s\n",
              middle, worst, worst < 100.0 ? "met" : "NOT MET");
  std::printf("  the switch command:                   median %7.2f ms   worst %7.2f ms\n",
              bench::median(times.commands), *std::max_element(times.commands.begin(), times.commands.end()));
  std::printf("  the first paint alone:                median %7.2f ms   worst %7.2f ms\n",
              bench::median(times.paints), *std::max_element(times.paints.begin(), times.paints.end()));
}

// What a hover over the other drawing's tab costs: its layout tiles made (the model drawn at tile size).
void printHoveredTab(CKrDocument* other, CKrDrawingTabCtrl* strip)
{
  CKrDrawingPreview* preview = CKrDrawingPreview::m_Instance;
  if (!preview)
    return;
  preview->m_pDocument = other;
  const auto start = Clock::now();
  strip->TabBar()->UpdatePreviewData(other);
  std::printf("  the tiles of a hovered tab (%d layouts):  %7.2f ms (reported; a layout never set up gets a "
              "drawn placeholder)\n",
              preview->LayoutCount(), ms(start, Clock::now()));
  const std::map<int, OdDbObjectId> layouts = preview->GetLayoutTabs();
  if (layouts.count(0))
  {
    const auto drawStart = Clock::now();
    const QImage tile = preview->CreateBlockPreviewImage(layouts.at(0), other->GetKrDatabase().get());
    std::printf("  the model tile of that drawing made:   %7.2f ms (reported)%s\n", ms(drawStart, Clock::now()),
                tile.isNull() ? ", nothing drawn" : "");
  }
}

// The measurements in the program's window: open, switch, print; the exit status.
int measure(CKrSystemServicesImpl& hub, CKrMainWindowImpl* window, const QString& drawing,
            const QString (&copies)[2], int switches)
{
  CKrDocumentManager* documents = hub.GetKrDocumentManager();
  CKrDocument* opened[2] = {nullptr, nullptr};
  int status = openBoth(documents, copies, opened) ? 0 : 1;
  auto* strip = status == 0 ? dynamic_cast<CKrDrawingTabCtrl*>(window->GetWorkspaceImpl()->GetDrawingTabCtrl())
                            : nullptr;
  if (status == 0 && !strip)
  {
    std::fprintf(stderr, "drawing_switch: the drawing area has no tab strip\n");
    status = 1;
  }
  SwitchTimes times;
  if (status == 0 && !runSwitches(documents, strip, opened, switches, times))
    status = 1;
  if (status == 0)
  {
    printSwitches(times, drawing, window, opened[0]->GetOverallWindow());
    printHoveredTab(documents->GetActiveDocument() == opened[0] ? opened[1] : opened[0], strip);
  }
  for (CKrDocument* document : opened)
    if (document)
      documents->CloseDocument(document);
  QCoreApplication::processEvents();
  return status;
}

// The program's hub, command road, main window and drawing tabs set up
// around the measurements, and taken down after them.
int runInProgram(const QString& drawing, const QString (&copies)[2], int switches)
{
  StagedModuleFolder modules;
  KrSetProfileConnections(KrApplicationProfileConnections());
  Host host;
  CKrSystemServicesImpl hub;
  hub.SetApplicationHost(&host);
  hub.InitializeDWGDirect(nullptr, nullptr, nullptr);
  CKrEventFilter filter;
  KrInstallCommandLine(filter, QCoreApplication::instance(), CKrCommandLineConnections());
  KrInstallCommandWindowOutput();
  KrInstallUserInput();
  KrInstallDrawingTabs();
  CKrMainWindowConnections connections;
  connections.registerWindow = [&host](QMainWindow* w) { host.window = qobject_cast<CKrMainWindowImpl*>(w); };
  KrInstallMainWindow(connections);
  auto window = std::make_unique<CKrMainWindowImpl>();
  window->resize(1600, 1000);
  window->show();
  QCoreApplication::processEvents();

  const int status = measure(hub, window.get(), drawing, copies, switches);

  window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  KrInstallMainWindow(CKrMainWindowConnections());
  KrUninstallDrawingTabs();
  KrUninstallCommandLine(filter);
  CKrDocumentImpl::SetUserIOFactory(nullptr);
  hub.UninitializeDWGDirect();
  hub.SetApplicationHost(nullptr);
  KrSetProfileConnections(CKrProfileConnections());
  return status;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: drawing_switch DRAWING.dxf [--switches N]\n");
    return 2;
  }
  int switches = 20;
  for (int i = 2; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--switches") == 0)
      switches = std::max(2, std::atoi(argv[i + 1]));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString drawing = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  if (!QFileInfo(drawing).isFile())
  {
    std::fprintf(stderr, "drawing_switch: no drawing %s\n", argv[1]);
    return 1;
  }
  QTemporaryDir home;
  bench::useFreshHome(home);
  const QString copies[2] = {home.filePath(QStringLiteral("a.dxf")), home.filePath(QStringLiteral("b.dxf"))};
  for (const QString& copy : copies)
    if (!QFile::copy(drawing, copy))
    {
      std::fprintf(stderr, "drawing_switch: cannot copy the drawing to %s\n", qPrintable(copy));
      return 1;
    }

  CKrResourcesImpl resources(QStringLiteral(OMBREL_STAGE_DIR "/bin"));
  SetKrResources(&resources);
  CKrMessageBox::setTestMode(true);
  const int status = runInProgram(drawing, copies, switches);
  CKrMessageBox::setTestMode(false);
  SetKrResources(nullptr);
  return status;
}
