// Start-up time of ombrel: from process start to the idle main loop and to the
// end of the process after an exit request, beside /bin/true and a bare Qt
// widget program (this benchmark itself, run with --bare-widget). A first
// start has a fresh home each run; a warm one the home a first start left.
// With --against, a second build is started in turns with the first; with
// --platform, another Qt platform than offscreen (xcb under a display); with
// --drawing, each build's warm start opening the drawing too, and that
// start's time over the warm start without it, and the time its view has
// first painted the drawing (on screen); and the resident size with
// the drawing open (a start of its own whose script makes a window selection
// once the drawing is shown, then prints a mark: the size is read once it has
// settled and the process stopped; the time of the mark is printed too) and
// that start's peak, each over the warm start's, divided by --entities
// (1,000,000 unless given).
//   startup_time [--runs N] [--program PATH] [--against PATH] [--platform NAME] [--drawing PATH] [--entities N]
#include "BenchSupport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

struct Run
{
  double idleMs = -1;
  double exitMs = -1;
  double activatedMs = -1; // a drawing's document made active (its log line)
  double paintedMs = -1;    // its view first painted, after it was made active
  double residentMiB = -1;  // sampled every 10 ms; the last before "document destroyed", or settled after the mark
  double peakMiB = -1;      // the process's peak resident size
  double markMs = -1;       // the mark printed
  int status = -1;
};

// The resident size of the process in MiB (VmRSS), or -1.
double residentMiB(pid_t pid)
{
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
  FILE* file = std::fopen(path, "r");
  if (!file)
    return -1;
  char line[256];
  double kib = -1;
  while (std::fgets(line, sizeof line, file))
    if (std::strncmp(line, "VmRSS:", 6) == 0)
      kib = std::atof(line + 6);
  std::fclose(file);
  return kib < 0 ? -1 : kib / 1024.0;
}

// The resident size once it has stayed within 1 MiB for half a second (what
// threads still make or free after the mark taken in), read every 10 ms for
// at most 20 s.
double settledResidentMiB(pid_t pid)
{
  double settled = residentMiB(pid);
  Clock::time_point since = Clock::now();
  const Clock::time_point end = since + std::chrono::seconds(20);
  while (Clock::now() - since < std::chrono::milliseconds(500) && Clock::now() < end)
  {
    usleep(10000);
    const double now = residentMiB(pid);
    if (std::abs(now - settled) > 1.0)
    {
      settled = now;
      since = Clock::now();
    }
  }
  return settled;
}

// Starts argv with its stdout on a pipe; idle is the first line equal to "idle".
// With stopWhenPainted the program is asked to end (SIGTERM, its normal
// shutdown) once its drawing's view has painted; given a mark, the resident
// size is read when the mark is printed and the process is stopped.
Run measure(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool stopWhenPainted = false,
            const char* mark = nullptr)
{
  int fds[2];
  if (pipe(fds) != 0)
    return Run();
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0)
  {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    for (const std::string& e : env)
      putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  Run run;
  std::string buffer;
  char chunk[4096];
  ssize_t got;
  double sampled = -1;
  bool stopped = false;
  Clock::time_point heard = Clock::now(); // the last output
  while (true)
  {
    pollfd ready{fds[0], POLLIN, 0};
    if (poll(&ready, 1, 10) == 0)
    {
      sampled = residentMiB(pid);
      // Once the drawing is active its paint comes soon: a build that does
      // not log it is asked to end after 5 s, and killed when it does not.
      const double quiet = std::chrono::duration<double, std::milli>(Clock::now() - heard).count();
      if (stopWhenPainted && quiet > (run.activatedMs >= 0 ? 5000 : 30000))
      {
        if (stopped)
        {
          kill(pid, SIGKILL);
          break;
        }
        stopped = true;
        kill(pid, SIGTERM);
        heard = Clock::now();
      }
      continue;
    }
    if ((got = read(fds[0], chunk, sizeof chunk)) <= 0)
      break;
    buffer.append(chunk, size_t(got));
    if (run.residentMiB < 0 && buffer.find("document\tdestroyed") != std::string::npos)
      run.residentMiB = sampled;
    if (mark && buffer.find(mark) != std::string::npos)
    {
      run.markMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      run.residentMiB = settledResidentMiB(pid);
      kill(pid, SIGKILL);
      mark = nullptr;
    }
    if (run.idleMs < 0 && (buffer.find("idle\n") == 0 || buffer.find("\nidle\n") != std::string::npos))
      run.idleMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const size_t activated = buffer.find("document\tactivated");
    if (run.activatedMs < 0 && activated != std::string::npos)
      run.activatedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (run.paintedMs < 0 && activated != std::string::npos && buffer.find("\npainted\t", activated) != std::string::npos)
      run.paintedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (stopWhenPainted && run.paintedMs >= 0 && !stopped)
    {
      stopped = true;
      kill(pid, SIGTERM);
    }
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.peakMiB = double(usage.ru_maxrss) / 1024.0;
  if (run.residentMiB < 0)
    run.residentMiB = sampled;
  run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void report(const char* name, const std::vector<std::string>& argv, const std::vector<std::string>& env, int runs,
            double* idleOut)
{
  std::vector<double> idle, exit;
  int failures = 0;
  for (int i = 0; i < runs; ++i)
  {
    const Run run = measure(argv, env);
    if (run.status != 0)
      ++failures;
    if (run.idleMs >= 0)
      idle.push_back(run.idleMs);
    exit.push_back(run.exitMs);
  }
  const double idleMedian = idle.empty() ? -1.0 : bench::median(idle);
  if (idleMedian >= 0)
    std::printf("%-22s to idle %8.1f ms   to exit %8.1f ms   (median of %d%s)\n", name, idleMedian, bench::median(exit),
                runs, failures ? ", some runs failed" : "");
  else
    std::printf("%-22s                     to exit %8.1f ms   (median of %d%s)\n", name, bench::median(exit), runs,
                failures ? ", some runs failed" : "");
  if (idleOut)
    *idleOut = idleMedian;
}

// The bare widget program: one shown widget; prints "idle" when its loop first waits.
int bareWidget(int argc, char** argv)
{
  QApplication app(argc, argv);
  QWidget widget;
  widget.show();
  bool seen = false;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&seen]() {
    if (seen)
      return;
    seen = true;
    std::fputs("idle\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return app.exec();
}

// A user of its own: temporary HOME and XDG folders, removed with the object.
std::string g_platform = "offscreen";
std::string g_drawing; // opened by a warm start of its own when given
double g_entities = 1e6; // the drawing's, for the resident size an entity

struct Home
{
  QTemporaryDir dir;
  std::vector<std::string> env;

  Home()
  {
    const std::string root = dir.path().toStdString();
    for (const char* sub : {"/config", "/data", "/cache", "/runtime"})
      mkdir((root + sub).c_str(), 0700);
    env = {"QT_QPA_PLATFORM=" + g_platform,
           "HOME=" + root,
           "XDG_CONFIG_HOME=" + root + "/config",
           "XDG_DATA_HOME=" + root + "/data",
           "XDG_CACHE_HOME=" + root + "/cache",
           "XDG_RUNTIME_DIR=" + root + "/runtime",
           "OMBREL_TEST_LOG=/dev/stdout",
           "OMBREL_TEST_EXIT_WHEN_IDLE=1"};
  }
};

// The first and the warm starts of one build, taken run by run.
struct Build
{
  std::string program;
  Home warmHome;
  std::vector<double> freshIdle, freshExit, warmIdle, warmExit, drawingActive, drawingPainted, drawingExit;
  std::vector<double> warmResident, warmPeak, drawingResident, drawingPeak, drawingSelected;
  int failures = 0;

  void seed() { measure({program, "-nologo"}, warmHome.env); }
  void runOnce()
  {
    Home fresh;
    const Run first = measure({program, "-nologo"}, fresh.env);
    const Run warm = measure({program, "-nologo"}, warmHome.env);
    for (const Run& run : {first, warm})
      if (run.status != 0 || run.idleMs < 0)
        ++failures;
    if (first.idleMs >= 0)
      freshIdle.push_back(first.idleMs);
    if (warm.idleMs >= 0)
      warmIdle.push_back(warm.idleMs);
    freshExit.push_back(first.exitMs);
    warmExit.push_back(warm.exitMs);
    warmResident.push_back(warm.residentMiB);
    warmPeak.push_back(warm.peakMiB);
    if (g_drawing.empty())
      return;
    const Run opened = measure({program, "-nologo", g_drawing}, warmHome.env);
    if (opened.status != 0 || opened.activatedMs < 0)
      ++failures;
    else
      drawingActive.push_back(opened.activatedMs);
    drawingExit.push_back(opened.exitMs);
    // The same start kept up until the drawing is on screen.
    std::vector<std::string> stayUp;
    for (const std::string& e : warmHome.env)
      if (e.rfind("OMBREL_TEST_EXIT_WHEN_IDLE=", 0) != 0)
        stayUp.push_back(e);
    // A build that logs no first paint (older than the hook) shows no figure.
    const Run shown = measure({program, "-nologo", g_drawing}, stayUp, true);
    if (shown.paintedMs >= 0)
      drawingPainted.push_back(shown.paintedMs);
    // The same start, the exit left out: a script selects, then marks.
    const std::string script = warmHome.dir.path().toStdString() + "/steady.scr";
    if (FILE* file = std::fopen(script.c_str(), "w"))
    {
      std::fputs("(setq s (ssget \"_W\" (list 0 0) (list 1 1)))\n(princ \"\\nresident-mark\")\n", file);
      std::fclose(file);
    }
    const Run steady =
        measure({program, "-nologo", "-b", script, g_drawing}, stayUp, false, "commandline\tresident-mark");
    drawingResident.push_back(steady.residentMiB);
    drawingPeak.push_back(steady.peakMiB);
    if (steady.markMs >= 0)
      drawingSelected.push_back(steady.markMs);
  }
};

double medianOr(const std::vector<double>& values) { return values.empty() ? -1.0 : bench::median(values); }
double quickestOr(const std::vector<double>& values)
{
  return values.empty() ? -1.0 : *std::min_element(values.begin(), values.end());
}

void printBuild(const Build& build, int runs)
{
  std::printf("%s%s\n", build.program.c_str(), build.failures ? "   (some runs failed)" : "");
  std::printf("  first start, fresh home to idle %8.1f ms   to exit %8.1f ms   (median of %d; quickest to idle %.1f ms)\n",
              medianOr(build.freshIdle), medianOr(build.freshExit), runs, quickestOr(build.freshIdle));
  std::printf("  warm start                to idle %8.1f ms   to exit %8.1f ms   (median of %d; quickest to idle %.1f ms)\n",
              medianOr(build.warmIdle), medianOr(build.warmExit), runs, quickestOr(build.warmIdle));
  // The drawing opens once the main loop runs: its document is active when
  // it is read and shown; the exit takes its teardown too.
  if (!build.drawingExit.empty())
    std::printf("  warm start opening %s: active %8.1f ms (%8.1f over the warm start's idle), to exit %8.1f ms "
                "(%8.1f over the warm start's)\n",
                g_drawing.c_str(), medianOr(build.drawingActive), medianOr(build.drawingActive) - medianOr(build.warmIdle),
                medianOr(build.drawingExit), medianOr(build.drawingExit) - medianOr(build.warmExit));
  // On screen: its view has painted the drawing for the first time.
  if (!build.drawingPainted.empty())
    std::printf("  warm start opening %s: on screen %8.1f ms (median of %zu; quickest %.1f ms)\n", g_drawing.c_str(),
                medianOr(build.drawingPainted), build.drawingPainted.size(), quickestOr(build.drawingPainted));
  else if (!build.drawingExit.empty())
    std::printf("  warm start opening %s: on screen not logged by this build\n", g_drawing.c_str());
  if (build.drawingResident.empty())
    return;
  // The script runs once the drawing is open and shown: its window selection
  // answered, over the warm start's idle.
  std::printf("  opened, shown and a window selected %8.1f ms (%8.1f over the warm start's idle)\n",
              medianOr(build.drawingSelected), medianOr(build.drawingSelected) - medianOr(build.warmIdle));
  const auto perEntity = [](double mib) { return mib * 1048576.0 / g_entities; };
  const double resident = medianOr(build.drawingResident) - medianOr(build.warmResident);
  const double peak = medianOr(build.drawingPeak) - medianOr(build.warmPeak);
  std::printf("  resident with the drawing open %8.1f MiB (%6.0f bytes an entity over the warm start's %.1f MiB), "
              "peak %8.1f MiB (%6.0f bytes an entity over the warm start's %.1f MiB)\n",
              medianOr(build.drawingResident), perEntity(resident), medianOr(build.warmResident),
              medianOr(build.drawingPeak), perEntity(peak), medianOr(build.warmPeak));
}

const char* verdict(double ms, double target) { return ms >= 0 && ms < target ? "met" : "NOT met"; }
}

int main(int argc, char** argv)
{
  if (argc > 1 && std::strcmp(argv[1], "--bare-widget") == 0)
    return bareWidget(argc, argv);

  int runs = 10;
  std::list<Build> builds(1);
  builds.front().program = OMBREL_PROGRAM;
  for (int i = 1; i + 1 < argc; ++i)
  {
    if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--program") == 0)
      builds.front().program = argv[++i];
    else if (std::strcmp(argv[i], "--platform") == 0)
      g_platform = argv[++i];
    else if (std::strcmp(argv[i], "--drawing") == 0)
      g_drawing = argv[++i];
    else if (std::strcmp(argv[i], "--entities") == 0)
      g_entities = std::max(1.0, std::atof(argv[++i]));
    else if (std::strcmp(argv[i], "--against") == 0)
    {
      builds.emplace_back();
      builds.back().program = argv[++i];
    }
  }

  Home home;
  std::printf("Start-up, platform %s\n", g_platform.c_str());
  report("/bin/true", {"/bin/true"}, home.env, runs, nullptr);
  std::string self = argv[0];
  char resolved[4096];
  const ssize_t n = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  if (n > 0)
    self.assign(resolved, size_t(n));
  report("bare Qt widget program", {self, "--bare-widget"}, home.env, runs, nullptr);

  // The seeding start of each warm home is not counted; the builds then take turns run by run.
  for (Build& build : builds)
    build.seed();
  for (int i = 0; i < runs; ++i)
    for (Build& build : builds)
      build.runOnce();
  for (const Build& build : builds)
    printBuild(build, runs);

  const double fresh = medianOr(builds.front().freshIdle);
  const double warm = medianOr(builds.front().warmIdle);
  // The targets are the offscreen platform's.
  if (g_platform != "offscreen")
    return 0;
  std::printf("target: first start under 250 ms to idle: %s\n", verdict(fresh, 250));
  std::printf("target: warm start under 120 ms to idle: %s\n", verdict(warm, 120));
  return 0;
}
