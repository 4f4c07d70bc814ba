/*
 * Measures how far a script is by comparing the number of values it was given with the number
 * still left in its parser. Begin counts the chain and starts the clock, Add raises the total for
 * scripts loaded on the way, Step computes and shows the percentage, and End clears everything.
 * All of them share one static Run, so each Begin needs its End; nested pairs only change a depth
 * count.
 */
#include "commandline/KrScriptProgress.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace
{
struct Run
{
  bool active = false;
  int depth = 0; // (runs begun within the run)
  CKrString text;
  size_t total = 0;
  const CKrExpressionParser* parser = nullptr;
  QElapsedTimer clock;
  qint64 lastLook = 0;
  // Starts at -1 so that 0 percent already counts as a change.
  int shown = -1;
  bool showing = false;
};

Run& run()
{
  static Run r;
  return r;
}

size_t countOf(const OdResBufPtr& chain)
{
  size_t n = 0;
  for (OdResBuf* value = chain.get(); value; value = value->next().get())
    ++n;
  return n;
}

CKrStatusBar* statusBar()
{
  const QCoreApplication* app = QCoreApplication::instance();
  // Widgets may be used only on the application's main thread, so any other thread gets no bar.
  if (!app || QThread::currentThread() != app->thread())
    return nullptr;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetStatusBar() : nullptr;
}

// The share of the run's values taken is looked at no more often than this
// (counting the rest walks it).
constexpr qint64 kLookEveryMs = 100;
// A script that ends within this time never shows a bar.
constexpr qint64 kFirstShownMs = 1000;
} // namespace

void KrScriptProgress::Begin(const CKrString& path, const OdResBufPtr& chain)
{
  Run& r = run();
  if (r.active)
  {
    ++r.depth;
    return;
  }
  r = Run();
  r.active = true;
  r.text = CKrString(QCoreApplication::translate("KrScriptProgress", "Running script %1")
                         .arg(QFileInfo(path.toQString()).fileName()));
  r.total = countOf(chain);
  r.clock.start();
}

void KrScriptProgress::Add(const OdResBufPtr& chain)
{
  // Growing the total can make the percentage fall, since the new values are all still to be
  // taken.
  if (run().active)
    run().total += countOf(chain);
}

void KrScriptProgress::Step(const CKrExpressionParser* parser)
{
  Run& r = run();
  if (!r.active || !parser)
    return;
  if (!r.parser)
    r.parser = parser;
  const qint64 ms = r.clock.elapsed();
  // Commands of other parsers are passed over, as their buffers say nothing about the script's
  // rest.
  if (r.parser != parser || ms < kFirstShownMs || ms - r.lastLook < kLookEveryMs)
    return;
  r.lastLook = ms;
  const size_t rest = countOf(parser->GetBuffer());
  // The difference is unsigned, so more values left than were counted must give 0 and not wrap
  // round. With 200 in total and 150 left, 50 are done, which shows as 25 percent.
  const size_t done = r.total > rest ? r.total - rest : 0;
  const int percent = r.total ? int(done * 100 / r.total) : 100;
  CKrStatusBar* bar = statusBar();
  if (percent == r.shown || !bar)
    return;
  r.shown = percent;
  // Started again each time: a drawing read by the script ends its own
  // progress display in between.
  bar->StartProgressor(r.text);
  bar->MeterProgress(double(percent));
  r.showing = true;
}

void KrScriptProgress::End()
{
  Run& r = run();
  // Closes a nested Begin; only the outermost End stops the bar and resets the run.
  if (r.depth > 0)
  {
    --r.depth;
    return;
  }
  if (r.showing)
    if (CKrStatusBar* bar = statusBar())
      bar->StopProgressor();
  r = Run();
}
