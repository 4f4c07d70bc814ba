// Runs the converter (dxfconvert IN OUT) on the benchmark drawing as its
// own process, beside libdxflib's bare parse of the same file in this
// process, and prints what the whole process takes: wall time, user and
// system time, page faults, peak resident size, and the calls that change
// the address space (counted in one more run, traced).
//
//   dxf_convert DRAWING.dxf [--large DRAWING_1M.dxf] [--repeat N] [--converter PATH]
//
// With --large the second drawing is measured the same way, and its wall
// time and peak are set against five times the first's. Times are medians
// of N runs (5 by default), also those of libdxflib's parse. Each run
// of the converter is paired with a parse right after it, and the ratio is
// the median of the pairs' ratios, so that a machine whose speed drifts
// between the two series does not move it. A copy of the file with cp (the
// file in the page cache) runs in each pair too, and the converter's wall
// time is given over the copy's, also as the median of the pairs' ratios.
#include "DxflibCount.h"

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
double now()
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double dxflibParse(const std::string& path, int repeat)
{
  double best = 1e300;
  for (int i = 0; i < repeat; ++i)
  {
    CountingAdapter adapter;
    DL_Dxf dxf;
    const double start = now();
    if (!dxf.in(path, &adapter))
      return -1.0;
    best = std::min(best, now() - start);
  }
  return best;
}

double tv(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

struct Run
{
  double wall = 0, user = 0, system = 0;
  long minorFaults = 0, majorFaults = 0;
  long peakKiB = 0;
  int status = -1;
  std::string out; // its standard output
};

// Runs the program; with `traced` it runs under this process's tracer and
// `calls` counts its system calls by number, over all its threads.
Run runProgram(const std::vector<std::string>& args, bool traced, std::map<long, long>* calls = nullptr)
{
  Run r;
  int pipeFd[2];
  if (::pipe(pipeFd) != 0)
    return r;
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const double start = now();
  const pid_t pid = ::fork();
  if (pid == 0)
  {
    ::dup2(pipeFd[1], 1);
    ::close(pipeFd[0]);
    ::close(pipeFd[1]);
    if (traced)
    {
      ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      ::raise(SIGSTOP);
    }
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  ::close(pipeFd[1]);
  if (pid < 0)
  {
    ::close(pipeFd[0]);
    return r;
  }
  if (traced)
  {
    int status = 0;
    ::waitpid(pid, &status, 0); // its SIGSTOP
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL));
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    std::map<pid_t, bool> inCall;
    for (;;)
    {
      const pid_t t = ::waitpid(-1, &status, __WALL);
      if (t < 0)
        break;
      if (WIFEXITED(status) || WIFSIGNALED(status))
      {
        if (t == pid)
          r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        continue;
      }
      if (!WIFSTOPPED(status))
        continue;
      int deliver = 0;
      const int sig = WSTOPSIG(status);
      if (sig == (SIGTRAP | 0x80))
      {
        bool& entering = inCall[t];
        entering = !entering;
        if (entering && calls)
        {
          user_regs_struct regs;
          if (::ptrace(PTRACE_GETREGS, t, nullptr, &regs) == 0)
            ++(*calls)[long(regs.orig_rax)];
        }
      }
      else if (sig != SIGTRAP && sig != SIGSTOP)
        deliver = sig;
      ::ptrace(PTRACE_SYSCALL, t, nullptr, reinterpret_cast<void*>(long(deliver)));
    }
  }
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0)
    r.out.append(buffer, size_t(n));
  ::close(pipeFd[0]);
  if (!traced)
  {
    int status = 0;
    struct rusage ru;
    ::wait4(pid, &status, 0, &ru);
    r.wall = now() - start;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.user = tv(ru.ru_utime);
    r.system = tv(ru.ru_stime);
    r.minorFaults = ru.ru_minflt;
    r.majorFaults = ru.ru_majflt;
    r.peakKiB = ru.ru_maxrss;
  }
  return r;
}

template <class T>
T median(std::vector<T> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? T() : v[v.size() / 2];
}

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

struct Figures
{
  double mb = 0;
  size_t entities = 0;
  double dxflib = 0, dxflibMedian = 0, ratio = 0, wall = 0, bestWall = 0, user = 0, system = 0;
  double copy = 0, overCopy = 0; // cp's wall time (median), the converter's over it
  long minorFaults = 0, majorFaults = 0, peakKiB = 0;
  std::map<long, long> calls;
  bool ok = false;
};

size_t fileBytes(const std::string& path)
{
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return 0;
  std::fseek(f, 0, SEEK_END);
  const long n = std::ftell(f);
  std::fclose(f);
  return n > 0 ? size_t(n) : 0;
}

Figures measure(const std::string& converter, const std::string& path, int repeat)
{
  Figures f;
  f.mb = double(fileBytes(path)) / 1e6;
  const std::string out = path + ".converted.dxf";
  const std::vector<std::string> args = {converter, path, out};
  const std::string copyOut = path + ".copied.dxf";
  const std::vector<std::string> copyArgs = {"/bin/cp", path, copyOut};
  runProgram(args, false); // the file in the page cache, the program's pages too
  runProgram(copyArgs, false);
  std::vector<Run> runs;
  std::vector<double> ratios, copies, overCopies;
  std::vector<double> parses;
  f.dxflib = 1e300;
  for (int i = 0; i < repeat; ++i)
  {
    runs.push_back(runProgram(args, false));
    if (runs.back().status != 0)
    {
      std::fprintf(stderr, "dxf_convert: %s exited with %d\n", converter.c_str(), runs.back().status);
      return f;
    }
    const Run copy = runProgram(copyArgs, false);
    if (copy.status == 0 && copy.wall > 0)
    {
      copies.push_back(copy.wall);
      overCopies.push_back(runs.back().wall / copy.wall);
    }
    const double parse = dxflibParse(path, 1);
    if (parse <= 0)
      return f;
    f.dxflib = std::min(f.dxflib, parse);
    parses.push_back(parse);
    ratios.push_back(parse / runs.back().wall);
  }
  f.ratio = median(ratios);
  f.copy = median(copies);
  f.overCopy = median(overCopies);
  std::remove(copyOut.c_str());
  f.dxflibMedian = median(parses);
  // entities as the converter counts them: "N objects, M entities"
  const size_t comma = runs.back().out.find(", ");
  f.entities = comma == std::string::npos ? 0 : size_t(std::strtoull(runs.back().out.c_str() + comma + 2, nullptr, 10));
  auto pick = [&](auto field) {
    std::vector<decltype(field(runs[0]))> v;
    for (const Run& r : runs)
      v.push_back(field(r));
    return median(v);
  };
  f.wall = pick([](const Run& r) { return r.wall; });
  f.bestWall = std::min_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.wall < b.wall; })->wall;
  f.user = pick([](const Run& r) { return r.user; });
  f.system = pick([](const Run& r) { return r.system; });
  f.minorFaults = pick([](const Run& r) { return r.minorFaults; });
  f.majorFaults = pick([](const Run& r) { return r.majorFaults; });
  f.peakKiB = pick([](const Run& r) { return r.peakKiB; });
  runProgram(args, true, &f.calls);
  std::remove(out.c_str());
  f.ok = f.entities > 0;
  return f;
}

double perEntity(const Figures& f) { return f.entities ? double(f.peakKiB) * 1024.0 / double(f.entities) : 0.0; }

bool print(const char* name, const Figures& f, bool targets)
{
  const double ratio = f.ratio;
  const double bytes = perEntity(f);
  std::printf("%s: %.1f MB, %zu entities\n", name, f.mb, f.entities);
  std::printf("  libdxflib parse    %8.3f s (median; best %.3f s)\n", f.dxflibMedian, f.dxflib);
  std::printf("  dxfconvert         %8.3f s wall (median; best %.3f s)", f.wall, f.bestWall);
  if (targets)
    std::printf("  %s (target under 0.2 s)", verdict(f.wall < 0.2));
  std::printf("\n  vs libdxflib       %8.1fx faster (median of the paired runs)", ratio);
  if (targets)
    std::printf("           %s (target 8x)", verdict(ratio >= 8.0));
  std::printf("\n  page-cache copy    %8.3f s wall (cp, median); the converter %.1fx that (median of the pairs)\n",
              f.copy, f.overCopy);
  std::printf("  user, system       %8.3f s, %.3f s\n", f.user, f.system);
  std::printf("  page faults        %8ld minor, %ld major\n", f.minorFaults, f.majorFaults);
  std::printf("  peak resident      %8.1f MiB, %.0f bytes per entity", double(f.peakKiB) / 1024.0, bytes);
  if (targets)
    std::printf("  %s (target under 600, the input file included)", verdict(bytes < 600.0));
  auto count = [&](long nr) {
    const auto it = f.calls.find(nr);
    return it == f.calls.end() ? 0L : it->second;
  };
  std::printf("\n  address space      %8ld mprotect, %ld mmap, %ld munmap, %ld madvise, %ld brk (a traced run)\n",
              count(SYS_mprotect), count(SYS_mmap), count(SYS_munmap), count(SYS_madvise), count(SYS_brk));
  return f.wall < 0.2 && ratio >= 8.0 && bytes < 600.0;
}
} // namespace

int main(int argc, char** argv)
{
  std::string path, large;
  std::string converter = OMBREL_DXFCONVERT;
  int repeat = 5;
  for (int i = 1; i < argc; ++i)
  {
    const std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else if (a == "--large" && i + 1 < argc)
      large = argv[++i];
    else if (a == "--converter" && i + 1 < argc)
      converter = argv[++i];
    else if (!a.empty() && a[0] != '-' && path.empty())
      path = a;
    else
    {
      std::fprintf(stderr, "usage: dxf_convert DRAWING.dxf [--large DRAWING_1M.dxf] [--repeat N] [--converter PATH]\n");
      return 2;
    }
  }
  if (path.empty())
  {
    std::fprintf(stderr, "usage: dxf_convert DRAWING.dxf [--large DRAWING_1M.dxf] [--repeat N] [--converter PATH]\n");
    return 2;
  }
  const Figures small = measure(converter, path, repeat);
  if (!small.ok)
  {
    std::fprintf(stderr, "dxf_convert: cannot measure %s\n", path.c_str());
    return 1;
  }
  bool met = print(path.c_str(), small, true);
  if (!large.empty())
  {
    const Figures big = measure(converter, large, std::max(1, repeat / 2));
    if (!big.ok)
    {
      std::fprintf(stderr, "dxf_convert: cannot measure %s\n", large.c_str());
      return 1;
    }
    print(large.c_str(), big, false);
    std::printf("  against the page-cache copy %.1fx  %s (target within 3x)\n", big.overCopy,
                verdict(big.overCopy <= 3.0));
    const double scale = double(big.entities) / double(small.entities);
    const double wallRatio = big.wall / (small.wall * scale);
    const double peakRatio = double(big.peakKiB) / (double(small.peakKiB) * scale);
    std::printf("  against %.0f times the first: wall %.2fx  %s, peak %.2fx  %s (target within 1.1x)\n", scale,
                wallRatio, verdict(wallRatio <= 1.1), peakRatio, verdict(peakRatio <= 1.1));
    met = met && wallRatio <= 1.1 && peakRatio <= 1.1 && big.overCopy <= 3.0;
  }
  std::printf("targets            %s\n", met ? "all met" : "not all met");
  return 0;
}
