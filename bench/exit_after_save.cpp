// The exit of ombrel with a large drawing open: a start opens a copy of the
// drawing (offscreen, a home of its own), a script saves it (QSAVE), prints a
// mark and gives EXIT; the time from the mark on the test log to the end of
// the process is the exit after the last save. With --against, a second
// build runs in turns with the first, each on a copy of its own.
//   exit_after_save DRAWING [--runs N] [--program PATH] [--against PATH]
#include "BenchSupport.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

const double kTargetMs = 200.0;

struct Run
{
  double savedMs = -1; // the mark after the save, from the start
  double exitMs = -1;  // the end of the process, from the start
  int status = -1;
};

// A home, the copy of the drawing and the script of one build.
struct Build
{
  std::string program;
  QTemporaryDir home;
  std::vector<double> afterSave, whole;
  int failures = 0;

  std::string root() const { return home.path().toStdString(); }
  bool prepare(const std::string& drawing)
  {
    for (const char* sub : {"/config", "/data", "/cache", "/runtime", "/tmp"})
      mkdir((root() + sub).c_str(), 0700);
    FILE* script = std::fopen((root() + "/save-exit.scr").c_str(), "w");
    if (!script)
      return false;
    std::fputs("_QSAVE\n(princ \"saved-mark\")\n_EXIT\n", script);
    const bool written = std::fclose(script) == 0;
    const std::string copy = "cp '" + drawing + "' '" + root() + "/drawing.dxf'";
    return written && std::system(copy.c_str()) == 0;
  }
};

Run runOnce(const Build& build)
{
  Run run;
  int fds[2];
  if (pipe(fds) != 0)
    return run;
  const std::string root = build.root();
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0)
  {
    dup2(fds[1], 1);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0)
      dup2(devNull, 2);
    close(fds[0]);
    close(fds[1]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", root.c_str(), 1);
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    setenv("OMBREL_TEST_LOG", "/dev/stdout", 1);
    const std::string script = root + "/save-exit.scr", drawing = root + "/drawing.dxf";
    execl(build.program.c_str(), build.program.c_str(), "-nologo", "-b", script.c_str(), drawing.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string buffer;
  char chunk[4096];
  for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;)
  {
    buffer.append(chunk, size_t(got));
    // the mark as the command line shows the value printed
    if (run.savedMs < 0 && buffer.find("\tsaved-mark") != std::string::npos)
      run.savedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void printBuild(const Build& build)
{
  const auto [least, most] = std::minmax_element(build.afterSave.begin(), build.afterSave.end());
  std::printf("%s%s\n", build.program.c_str(), build.failures ? "   (some runs failed)" : "");
  if (build.afterSave.empty())
    return;
  std::printf("  exit after the last save %8.1f ms median (%.1f to %.1f ms over %zu runs; target < %.0f ms)  %s\n",
              bench::median(build.afterSave), *least, *most, build.afterSave.size(), kTargetMs,
              bench::median(build.afterSave) < kTargetMs ? "met" : "NOT met");
  std::printf("  the whole run (open, save, exit)  %8.1f ms median\n", bench::median(build.whole));
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: exit_after_save DRAWING [--runs N] [--program PATH] [--against PATH]\n");
    return 2;
  }
  const std::string drawing = argv[1];
  int runs = 5;
  std::vector<std::string> programs{OMBREL_PROGRAM};
  for (int i = 2; i + 1 < argc; ++i)
  {
    if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--program") == 0)
      programs.front() = argv[++i];
    else if (std::strcmp(argv[i], "--against") == 0)
      programs.push_back(argv[++i]);
  }
  std::vector<Build> builds(programs.size());
  for (size_t b = 0; b < builds.size(); ++b)
  {
    builds[b].program = programs[b];
    if (!builds[b].home.isValid() || !builds[b].prepare(drawing))
    {
      std::fprintf(stderr, "cannot copy %s for %s\n", drawing.c_str(), programs[b].c_str());
      return 2;
    }
  }
  std::printf("Exit after the last save of %s, offscreen, the builds in turns\n", drawing.c_str());
  for (int i = 0; i < runs; ++i)
    for (Build& build : builds)
    {
      const Run run = runOnce(build);
      if (run.status != 0 || run.savedMs < 0)
      {
        ++build.failures;
        continue;
      }
      build.afterSave.push_back(run.exitMs - run.savedMs);
      build.whole.push_back(run.exitMs);
    }
  for (const Build& build : builds)
    printBuild(build);
  const bool met = !builds.front().afterSave.empty() && bench::median(builds.front().afterSave) < kTargetMs;
  return met ? 0 : 1;
}
