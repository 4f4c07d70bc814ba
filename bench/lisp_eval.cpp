// Speed of the LISP interpreter: a recursive Fibonacci number, a loop of
// one million SETQ and + steps and a WCMATCH of many stars, each against its
// target, and a list of 1,000,000 conses built against a compiled Common
// Lisp (sbcl) found on PATH. (fib 25) is also
// measured, in the same run, in a compiled Scheme found on PATH (guile,
// whose compiler makes bytecode of the same definition), and the ratio
// printed, and so is the loop (a global variable set to itself plus one);
// without one the absolute target stands. Heap allocations per
// call of the Fibonacci function are counted (none are wanted: names are
// not copied and integers are held in place).
//
// Both interpreters are measured the same way: each round runs in a process
// of its own (ours forked, with the function defined and its steps made;
// guile started), which the system places on a processor as it places any
// new process, so that a processor slowed by its neighbours on the host
// falls on both alike; in it a warm-up of evaluations that are not timed
// (the processor at speed, the code and data in its caches), then the best
// of several timed runs. The two take turns for several rounds. Each run's
// wall time and the CPU time of the running thread (guile: of its process)
// are taken; the figures are the best of all rounds, and the median of the
// rounds' best shows the spread.
//
// The walk of a drawing's entities is timed in the built program, as a
// script runs it: 100,000 points made with ENTMAKE, then walked with ENTNEXT
// (and, beside it, read through SSGET "X" and SSNAME after a first SSGET "X"
// timed apart, which makes the spatial index), each walk timed by
// the drawing's clock (DATE) in the script; the best of three runs. It is
// followed by SSGET "X" with a type and layer filter and with an OR group
// and a relational test, set against each other: three of each in turns in
// each run, the best of them.
//   lisp_eval [--walk | --conses] [--entities N] [--program PATH] [--against PATH]
#include "krlisp/KrLispInterpreter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace
{
const int kRuns = 10;           // timed runs of a round
const int kRounds = 7;          // rounds, ours and the Scheme's in turn
const double kWarmUp = 0.1;     // seconds of untimed runs before a round's timed ones
const char* const kFib = "(defun fib (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))";

// Wall and CPU seconds of one piece of work.
struct Timing
{
  double wall = 1e9;
  double cpu = 1e9;
  void keepBest(const Timing& other)
  {
    wall = std::min(wall, other.wall);
    cpu = std::min(cpu, other.cpu);
  }
};

double threadCpu()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One evaluation of the text; the value printed as the interpreter prints it.
Timing timeOnce(KrLisp::Interpreter& lisp, const std::wstring& text, std::wstring& printed)
{
  const auto start = std::chrono::steady_clock::now();
  const double cpu = threadCpu();
  KrLisp::Error::Kind failed = KrLisp::Error::kNone;
  const KrLisp::Value value = lisp.EvalText(text, &failed);
  Timing timing;
  timing.cpu = threadCpu() - cpu;
  timing.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printed = failed == KrLisp::Error::kNone ? KrLisp::Interpreter::Print(value, true) : L"error";
  return timing;
}

// The warm-up, then the best of the runs.
Timing bestOf(KrLisp::Interpreter& lisp, const std::wstring& text, std::wstring& printed, int runs)
{
  const auto start = std::chrono::steady_clock::now();
  do
    timeOnce(lisp, text, printed);
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kWarmUp);
  Timing best;
  for (int run = 0; run < runs; ++run)
    best.keepBest(timeOnce(lisp, text, printed));
  return best;
}

// A round of ours in a forked process (in this one when no process can be
// made); printed is the expected value when the child printed it, else "error".
Timing ourRound(KrLisp::Interpreter& lisp, const std::wstring& text, const std::wstring& expected,
                std::wstring& printed)
{
  int fds[2];
  const pid_t child = pipe(fds) == 0 ? fork() : -1;
  if (child == 0)
  {
    close(fds[0]);
    const Timing best = bestOf(lisp, text, printed, kRuns);
    const double figures[2] = {best.wall, printed == expected ? best.cpu : -1.0};
    const bool sent = write(fds[1], figures, sizeof figures) == ssize_t(sizeof figures);
    _exit(sent ? 0 : 1);
  }
  if (child < 0)
    return bestOf(lisp, text, printed, kRuns);
  close(fds[1]);
  double figures[2] = {1e9, -1.0};
  const bool read = ::read(fds[0], figures, sizeof figures) == ssize_t(sizeof figures);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Timing best;
  const bool made = read && figures[1] >= 0.0;
  if (made)
  {
    best.wall = figures[0];
    best.cpu = figures[1];
  }
  printed = made ? expected : L"error";
  return best;
}

bool report(const char* name, double seconds, double target, const std::wstring& printed)
{
  const bool met = seconds < target;
  std::printf("%-34s %8.4f s  (target < %.2f s, result %ls)  %s\n", name, seconds, target, printed.c_str(),
              met ? "met" : "NOT met");
  return met;
}

// The first of the programs found in the folders of PATH; empty when none.
std::string onPath(std::initializer_list<const char*> names)
{
  const char* path = std::getenv("PATH");
  for (const char* name : names)
  {
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();)
    {
      const size_t end = std::min(folders.find(':', start), folders.size());
      const std::string candidate = folders.substr(start, end - start) + "/" + name;
      if (end > start && access(candidate.c_str(), X_OK) == 0)
        return candidate;
      start = end + 1;
    }
  }
  return std::string();
}

// The Scheme program of a round: the same warm-up and best of the runs for
// the compiled definition; with interpreted, three runs of its interpreter.
// Then the loop of 1,000,000 steps, compiled: a global variable set to
// itself plus one, as ours does, timed the same way.
std::string schemeProgram(bool interpreted)
{
  const std::string runs = std::to_string(kRuns), warmUp = std::to_string(kWarmUp);
  return "(use-modules (system base compile))\n"
         "(compile '(define (fib n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2))))) #:env (current-module) #:to 'value)\n"
         "(define (ifib n) (if (< n 2) n (+ (ifib (- n 1)) (ifib (- n 2)))))\n"
         "(define s 0)\n"
         "(compile '(define (steps n) (set! s 0) (do ((i 0 (+ i 1))) ((= i n) s) (set! s (+ s 1))))"
         " #:env (current-module) #:to 'value)\n"
         "(define unit (exact->inexact internal-time-units-per-second))\n"
         "(define (warm f n) (let ((s (get-internal-real-time)))\n"
         "  (let loop () (f n) (if (< (/ (- (get-internal-real-time) s) unit) " + warmUp + ") (loop)))))\n"
         "(define (best f n runs clock)\n"
         "  (let loop ((i 0) (b #f))\n"
         "    (if (= i runs) b\n"
         "        (let* ((s (clock)) (r (f n)) (e (/ (- (clock) s) unit)))\n"
         "          (loop (+ i 1) (if (or (not b) (< e b)) e b))))))\n"
         "(warm fib 25)\n"
         "(display (best fib 25 " + runs + " get-internal-real-time)) (display \" \")\n"
         "(display (best fib 25 " + runs + " get-internal-run-time)) (display \" \")\n"
         "(display " + std::string(interpreted ? "(best ifib 25 3 get-internal-real-time)" : "-1") + ") (display \" \")\n"
         "(warm steps 1000000)\n"
         "(display (best steps 1000000 " + runs + " get-internal-real-time)) (newline)\n";
}

// A round of the compiled Scheme: its best compiled (fib 25), in seconds,
// that of its own interpreter when asked (negative when none) and its best
// compiled loop.
bool schemeRound(const std::string& guile, bool withInterpreter, Timing& compiled, double& interpreted,
                 double& loop)
{
  char script[] = "/tmp/lisp_eval_XXXXXX.scm";
  const int fd = mkstemps(script, 4);
  if (fd < 0)
    return false;
  const std::string text = schemeProgram(withInterpreter);
  const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  bool read = false;
  if (written)
  {
    const std::string command = "'" + guile + "' --no-auto-compile -s " + script + " 2>/dev/null";
    if (FILE* out = popen(command.c_str(), "r"))
    {
      read = std::fscanf(out, "%lf %lf %lf %lf", &compiled.wall, &compiled.cpu, &interpreted, &loop) == 4;
      pclose(out);
    }
  }
  unlink(script);
  return read && compiled.wall > 0.0;
}

void printFigures(const char* name, const Timing& best, const std::vector<double>& roundBests, const char* note)
{
  std::printf("%-34s %8.4f s  (CPU %.4f s; median of the rounds' best %.4f s; %s)\n", name, best.wall, best.cpu,
              median(roundBests), note);
}

// Ours over the compiled Scheme's, printed with its target (ours under
// twice its time).
const double kSchemeRatio = 2.0;
bool reportRatio(const char* name, const Timing& ours, const Timing& scheme, const std::vector<double>& ourRounds,
                 const std::vector<double>& schemeRounds)
{
  const double ratio = ours.wall / scheme.wall;
  const bool met = ratio < kSchemeRatio;
  std::printf("%-34s %8.2f    (CPU times %.2f, medians %.2f; target < %.0f)  %s\n", name, ratio,
              ours.cpu / scheme.cpu, median(ourRounds) / median(schemeRounds), kSchemeRatio, met ? "met" : "NOT met");
  return met;
}

// The loop of 1,000,000 SETQ and + steps at the top level, as a round runs it.
const wchar_t* const kSteps = L"(setq s 0) (repeat 1000000 (setq s (+ s 1)))";

// (fib 25) and the loop against the compiled Scheme (under twice its time
// each), or (fib 25) against 0.02 s when there is none; the rounds take
// turns, ours of each, then the Scheme's.
bool compareFib(KrLisp::Interpreter& lisp)
{
  std::string guile = onPath({"guile-3.0", "guile"});
  std::wstring printed, looped;
  Timing ours, scheme, ourLoop, schemeLoop;
  std::vector<double> ourRounds, schemeRounds, ourLoops, schemeLoops;
  double interpreted = -1.0;
  for (int round = 0; round < kRounds; ++round)
  {
    const Timing mine = ourRound(lisp, L"(fib 25)", L"75025", printed);
    ours.keepBest(mine);
    ourRounds.push_back(mine.wall);
    const Timing steps = ourRound(lisp, kSteps, L"1000000", looped);
    ourLoop.keepBest(steps);
    ourLoops.push_back(steps.wall);
    Timing theirs, theirLoop;
    double interpreter = -1.0;
    // Without a Scheme (none on PATH, or one that gives no figures) all
    // rounds are ours.
    if (guile.empty() || !schemeRound(guile, round == 0, theirs, interpreter, theirLoop.wall))
    {
      std::printf("round %d: ours %.4f s, loop %.4f s\n", round + 1, mine.wall, steps.wall);
      guile.clear();
      continue;
    }
    theirLoop.cpu = theirLoop.wall; // the Scheme's loop is timed by the wall clock only
    scheme.keepBest(theirs);
    schemeRounds.push_back(theirs.wall);
    schemeLoop.keepBest(theirLoop);
    schemeLoops.push_back(theirLoop.wall);
    if (round == 0)
      interpreted = interpreter;
    std::printf("round %d: ours %.4f s, compiled Scheme %.4f s; loop ours %.4f s, compiled Scheme %.4f s\n",
                round + 1, mine.wall, theirs.wall, steps.wall, theirLoop.wall);
  }
  if (schemeRounds.empty() || schemeRounds.size() < ourRounds.size())
  {
    std::printf("no compiled Scheme on PATH (guile-3.0, guile): (fib 25) against 0.02 s instead\n");
    printFigures("1,000,000 setq/+ steps ours", ourLoop, ourLoops, "best of the rounds");
    return report("(fib 25), no Scheme to compare", ours.wall, 0.02, printed);
  }
  printFigures("(fib 25) ours", ours, ourRounds, "best of the rounds");
  printFigures("(fib 25) compiled Scheme", scheme, schemeRounds, guile.c_str());
  if (interpreted > 0.0)
    std::printf("%-34s %8.4f s  (its interpreter; ours takes %.2f times its time)\n", "(fib 25) Scheme interpreter",
                interpreted, ours.wall / interpreted);
  bool met = reportRatio("(fib 25) ours / compiled Scheme", ours, scheme, ourRounds, schemeRounds);
  printFigures("1,000,000 setq/+ steps ours", ourLoop, ourLoops, "best of the rounds");
  printFigures("1,000,000 steps compiled Scheme", schemeLoop, schemeLoops, "CPU: its wall time");
  met = reportRatio("loop ours / compiled Scheme", ourLoop, schemeLoop, ourLoops, schemeLoops) && met;
  return met && looped == L"1000000";
}
// --- Building conses: a list of 1,000,000 made by a defined function, its
// length taken and the list let go, against the same function compiled by a
// Common Lisp found on PATH (sbcl).
const char* const kBuild = "(defun build (n / l i) (setq i 0) (repeat n (setq l (cons i l) i (1+ i))) (length l))";

// The Common Lisp program of a round: the warm-up, then the best of the runs
// by the wall clock and by the process's CPU time. The wall clock is the
// time of day in microseconds: sbcl's internal real time moves in steps of
// 4 ms on this machine, so that a run of 6 to 8 ms read as 4 ms.
std::string commonLispProgram()
{
  return "(defun build (n) (let ((l nil)) (dotimes (i n) (setq l (cons i l))) (length l)))\n"
         "(defun wall () (multiple-value-bind (s us) (sb-ext:get-time-of-day) (+ (* s 1000000) us)))\n"
         "(defvar *unit* (float internal-time-units-per-second 1d0))\n"
         "(let ((s (wall)))\n"
         "  (loop while (< (/ (- (wall) s) 1d6) " + std::to_string(kWarmUp) + ") do (build 1000000)))\n"
         "(defun best (clock unit) (let ((b nil)) (dotimes (k " + std::to_string(kRuns) + " b)\n"
         "  (let* ((s (funcall clock)) (r (build 1000000)) (e (/ (- (funcall clock) s) unit)))\n"
         "    (when (and (= r 1000000) (or (not b) (< e b))) (setq b e))))))\n"
         "(format t \"~,6f ~,6f~%\" (best #'wall 1d6) (best #'get-internal-run-time *unit*))\n";
}

bool commonLispRound(const std::string& sbcl, Timing& timing)
{
  char script[] = "/tmp/lisp_eval_XXXXXX.lisp";
  const int fd = mkstemps(script, 5);
  if (fd < 0)
    return false;
  const std::string text = commonLispProgram();
  const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  bool read = false;
  if (written)
  {
    const std::string command = "'" + sbcl + "' --script " + script + " 2>/dev/null";
    if (FILE* out = popen(command.c_str(), "r"))
    {
      read = std::fscanf(out, "%lf %lf", &timing.wall, &timing.cpu) == 2;
      pclose(out);
    }
  }
  unlink(script);
  return read && timing.wall > 0.0;
}

// The list of 1,000,000 against the compiled Common Lisp (at most 3 times its
// time), or against 0.05 s when there is none; the rounds take turns.
bool compareConses(KrLisp::Interpreter& lisp)
{
  lisp.EvalText(std::wstring(kBuild, kBuild + std::char_traits<char>::length(kBuild)), nullptr);
  std::string sbcl = onPath({"sbcl"});
  std::wstring printed;
  Timing ours, theirs;
  std::vector<double> ourRounds, theirRounds;
  for (int round = 0; round < kRounds; ++round)
  {
    const Timing mine = ourRound(lisp, L"(build 1000000)", L"1000000", printed);
    ours.keepBest(mine);
    ourRounds.push_back(mine.wall);
    Timing other;
    if (sbcl.empty() || !commonLispRound(sbcl, other))
    {
      std::printf("round %d: ours %.4f s\n", round + 1, mine.wall);
      sbcl.clear();
      continue;
    }
    theirs.keepBest(other);
    theirRounds.push_back(other.wall);
    std::printf("round %d: ours %.4f s, compiled Common Lisp %.4f s\n", round + 1, mine.wall, other.wall);
  }
  if (theirRounds.empty() || theirRounds.size() < ourRounds.size())
  {
    std::printf("no Common Lisp on PATH (sbcl): the list of 1,000,000 against 0.05 s instead\n");
    return report("1,000,000 conses, no sbcl", ours.wall, 0.05, printed);
  }
  printFigures("1,000,000 conses ours", ours, ourRounds, "best of the rounds");
  printFigures("1,000,000 conses compiled", theirs, theirRounds, sbcl.c_str());
  const double ratio = ours.wall / theirs.wall;
  const bool met = ratio < 3.0;
  std::printf("%-34s %8.2f    (CPU times %.2f, medians %.2f; target < 3)  %s\n", "ratio ours / compiled CL", ratio,
              ours.cpu / theirs.cpu, median(ourRounds) / median(theirRounds), met ? "met" : "NOT met");
  return met;
}

// WCMATCH of 64 letters against a pattern of 20 stars that does not match
// (going back over every star took minutes), and of a text of 16,384
// letters against a star and 8,192 letters (text times pattern steps).
bool reportStars(KrLisp::Interpreter& lisp)
{
  std::wstring pattern = L"\"";
  for (int k = 0; k < 20; ++k)
    pattern += L"*a";
  const std::wstring letters = L"\"" + std::wstring(64, L'a') + L"\"";
  std::wstring printed;
  const Timing stars = bestOf(lisp, L"(wcmatch " + letters + L" " + pattern + L"b\")", printed, 5);
  bool met = report("wcmatch, 20 stars, 64 letters", stars.wall, 0.1, printed);
  const std::wstring half(8192, L'a');
  const Timing steps =
      bestOf(lisp, L"(wcmatch \"" + half + half + L"\" \"*" + half + L"b\")", printed, 3);
  std::printf("%-34s %8.4f s  (result %ls; %.1f ns a step)\n", "wcmatch, 16,384 x 8,193 steps", steps.wall,
              printed.c_str(), steps.wall / (8192.0 * 8193.0) * 1e9);
  return met;
}

// --- The walk of a drawing's entities in the built program

const int kWalkRuns = 3;

// The seconds of a run of the program on the script, its test log at log;
// negative when it did not end well.
double programRun(const std::string& program, const std::string& script, const std::string& home,
                  const std::string& log)
{
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0)
  {
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0)
      dup2(devNull, 1), dup2(devNull, 2);
    for (const char* sub : {"", "/config", "/data", "/cache", "/runtime"})
      mkdir((home + sub).c_str(), 0700);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
    setenv("OMBREL_TEST_LOG", log.c_str(), 1);
    execl(program.c_str(), program.c_str(), "-nologo", "-b", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool writeFile(const std::string& path, const std::string& text)
{
  FILE* file = std::fopen(path.c_str(), "w");
  const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return file && std::fclose(file) == 0 && written;
}

// The least of the seconds the log gives after "key="; negative when it
// gives none or one of them is.
double secondsIn(const std::string& path, const std::string& key)
{
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file)
    return -1.0;
  std::string content;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    content.append(buffer, n);
  std::fclose(file);
  double least = -1.0;
  for (size_t at = content.find(key + "="); at != std::string::npos; at = content.find(key + "=", at + 1))
  {
    // a wrong count shows -1, which stands
    const double seconds = std::atof(content.c_str() + at + key.size() + 1);
    if (seconds < 0.0)
      return -1.0;
    least = least < 0.0 ? seconds : std::min(least, seconds);
  }
  return least;
}

// The script: the points made, then each walk timed by the drawing's clock
// (DATE, the Julian date, to the millisecond) and its count checked.
std::string walkScript(int entities)
{
  const std::string count = std::to_string(entities);
  const std::string timed = "(defun walked (key n t0) (princ (strcat \"\\n\" key \"=\" (if (= n " + count +
                            ") (rtos (* 86400.0 (- (getvar \"DATE\") t0)) 2 4) \"-1\"))))\n";
  return "(setq i 0)\n(repeat " + count +
         " (entmake (list '(0 . \"POINT\") (list 10 (float i) 0.0 0.0))) (setq i (1+ i)))\n" + timed +
         "(setq t0 (getvar \"DATE\") n 0 e (entnext))\n(while e (setq n (1+ n) e (entnext e)))\n"
         "(walked \"entnext\" n t0)\n"
         "(setq t0 (getvar \"DATE\") s (ssget \"X\") n (sslength s))\n(walked \"first\" n t0)\n"
         "(setq t0 (getvar \"DATE\") s (ssget \"X\") n 0)\n(while (ssname s n) (setq n (1+ n)))\n"
         "(walked \"ssname\" n t0)\n"
         "(repeat 3\n"
         "(setq t0 (getvar \"DATE\") s (ssget \"X\" '((0 . \"POINT\") (8 . \"0\"))) n (sslength s))\n"
         "(walked \"typelayer\" n t0)\n"
         "(setq t0 (getvar \"DATE\") s (ssget \"X\" '((-4 . \"<OR\") (0 . \"POINT\") (0 . \"LINE\") "
         "(-4 . \"OR>\") (-4 . \">=,*,*\") (10 0.0 0.0 0.0))) n (sslength s))\n"
         "(walked \"relational\" n t0))\n"
         "_EXIT\nN\n";
}

// A program's best figures of the walks, in the order of the script's keys.
struct Walks
{
  std::string program;
  double best[5] = {1e9, 1e9, 1e9, 1e9, 1e9};
};

const char* const kWalkKeys[] = {"entnext", "ssname", "typelayer", "relational", "first"};
// The OR group with its relational test over the type and layer filter.
const double kFilterRatio = 1.2;

// One run of the program on the script, its figures kept where they are the
// best; false when it failed or gave no figure.
bool walkOnce(Walks& walks, const std::string& script, const std::string& folder, size_t index)
{
  const std::string log = folder + "/walk.log";
  unlink(log.c_str());
  // each program has a home of its own
  if (programRun(walks.program, script, folder + "/home" + std::to_string(index), log) < 0.0)
    return false;
  for (int k = 0; k < 5; ++k)
  {
    const double seconds = secondsIn(log, kWalkKeys[k]);
    if (seconds < 0.0)
      return false;
    walks.best[k] = std::min(walks.best[k], seconds);
  }
  return true;
}

// The figures of one program; true when the filter's target is met.
bool reportWalks(const Walks& walks, int entities, bool first)
{
  const double* best = walks.best;
  std::printf("%s:\n", walks.program.c_str());
  std::printf("%-34s %8.4f s  (%.2f us an entity)\n", "walk with entnext", best[0], best[0] / entities * 1e6);
  std::printf("%-34s %8.4f s  (the spatial index made for the drawing's entities; best of %d runs)\n",
              "first ssget \"X\" of the run", best[4], kWalkRuns);
  std::printf("%-34s %8.4f s  (beside it, after the first; best of %d runs)\n", "walk with ssget \"X\" and ssname",
              best[1], kWalkRuns);
  const double ratio = best[3] / std::max(best[2], 1e-3);
  std::printf("%-34s %8.4f s  (%.2f us an entity)\n", "ssget \"X\", type and layer", best[2],
              best[2] / entities * 1e6);
  std::printf("%-34s %8.4f s  (%.2f us an entity; %.2f times type and layer, target < %.1f)  %s\n",
              "ssget \"X\", OR and a relational test", best[3], best[3] / entities * 1e6, ratio, kFilterRatio,
              ratio < kFilterRatio ? "met" : "NOT met");
  // the walk's target is set for 100,000 entities, on the first program
  if (first && entities == 100000)
    return report("walk of 100,000 with entnext", best[0], 1.0, std::to_wstring(entities)) && ratio < kFilterRatio;
  return ratio < kFilterRatio;
}

// ENTNEXT over the points against its target, SSGET and SSNAME beside it,
// and the two filters: the best of the runs of each program, the programs
// taking turns run by run. The first program's targets decide.
bool compareWalks(int entities, const std::vector<std::string>& programs)
{
  char folder[] = "/tmp/lisp_eval_walk_XXXXXX";
  if (!mkdtemp(folder))
    return false;
  const std::string script = std::string(folder) + "/walk.scr";
  std::vector<Walks> walks(programs.size());
  for (size_t p = 0; p < programs.size(); ++p)
    walks[p].program = programs[p];
  bool ran = writeFile(script, walkScript(entities));
  for (int run = 0; ran && run < kWalkRuns; ++run)
    for (size_t p = 0; ran && p < walks.size(); ++p)
      ran = walkOnce(walks[p], script, folder, p);
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());
  if (!ran)
  {
    std::printf("the walk of %d entities: a run of the program failed or gave no figure\n", entities);
    return false;
  }
  std::printf("The walk of %d points, best of %d runs each, the programs in turns\n", entities, kWalkRuns);
  bool met = true;
  for (size_t p = 0; p < walks.size(); ++p)
    met = reportWalks(walks[p], entities, p == 0) && met;
  return met;
}

// The options of the walk: --walk (the walk alone), --entities N (100,000),
// --program PATH (this build's program) and --against PATH (another build's
// program, run in turns with the first).
struct WalkOptions
{
  bool walkOnly = false;
  bool consesOnly = false;
  int entities = 100000;
  std::vector<std::string> programs{OMBREL_PROGRAM};
};

WalkOptions walkOptions(int argc, char** argv)
{
  WalkOptions options;
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--walk") == 0)
      options.walkOnly = true;
    else if (std::strcmp(argv[i], "--conses") == 0)
      options.consesOnly = true;
    else if (std::strcmp(argv[i], "--entities") == 0 && i + 1 < argc)
      options.entities = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc)
      options.programs.front() = argv[++i];
    else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
      options.programs.push_back(argv[++i]);
  }
  return options;
}
} // namespace

int main(int argc, char** argv)
{
  const WalkOptions options = walkOptions(argc, argv);
  if (options.walkOnly)
    return compareWalks(options.entities, options.programs) ? 0 : 1;
  KrLisp::Interpreter lisp;
  if (options.consesOnly)
    return compareConses(lisp) ? 0 : 1;
  lisp.EvalText(std::wstring(kFib, kFib + std::char_traits<char>::length(kFib)), nullptr);
  // The first run, as a program meets it (the steps of FIB made on its
  // second call); the second counts the heap allocations of the calls.
  std::wstring printed;
  const Timing first = timeOnce(lisp, L"(fib 25)", printed);
  std::printf("%-34s %8.4f s  (result %ls)\n", "(fib 25), first run", first.wall, printed.c_str());
  const long before = g_allocations.load();
  timeOnce(lisp, L"(fib 25)", printed);
  const long allocations = g_allocations.load() - before;
  bool met = printed == L"75025";
  // 242785 calls of FIB in (fib 25); the reading of the text allocates a few
  const double perCall = double(allocations) / 242785.0;
  std::printf("%-34s %8.4f    (%ld in all, with reading the text; target 0)\n", "heap allocations per call",
              perCall, allocations);
  met = perCall < 0.001 && met;
  met = compareFib(lisp) && met;
  const Timing loop = bestOf(lisp, kSteps, printed, 5);
  met = report("1,000,000 setq/+ steps", loop.wall, 0.5, printed) && met;
  met = reportStars(lisp) && met;
  const Timing joined =
      bestOf(lisp, L"(setq s \"\") (repeat 100000 (setq s (strcat s \"x\"))) (strlen s)", printed, 5);
  met = report("100,000 (setq s (strcat s \"x\"))", joined.wall, 0.05, printed) && met;
  met = compareConses(lisp) && met;
  met = compareWalks(options.entities, options.programs) && met;
  return met ? 0 : 1;
}
