// Speed of the LISP interpreter: a recursive Fibonacci number and a loop of
// one million SETQ and + steps, each against its target. (fib 25) is also
// measured, in the same run, in a compiled Scheme found on PATH (guile,
// whose compiler makes bytecode of the same definition), and the ratio
// printed; without one the absolute target stands. Heap allocations per
// call of the Fibonacci function are counted (none are wanted: names are
// not copied and integers are held in place).
#include "krlisp/KrLispInterpreter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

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
const int kRuns = 5;

// The best of the runs, in seconds; the value printed as the interpreter prints it.
double timeOf(KrLisp::Interpreter& lisp, const std::wstring& text, std::wstring& printed, long* allocations = nullptr)
{
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run)
  {
    const long before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    KrLisp::Error::Kind failed = KrLisp::Error::kNone;
    const KrLisp::Value value = lisp.EvalText(text, &failed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (allocations)
      *allocations = g_allocations.load() - before;
    printed = failed == KrLisp::Error::kNone ? KrLisp::Interpreter::Print(value, true) : L"error";
    best = seconds < best ? seconds : best;
  }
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

// The compiled Scheme's figures: the best of its compiled (fib 25) runs and
// of its own interpreter's, in seconds (negative when it gave none).
bool schemeFigures(const std::string& guile, double& compiled, double& interpreted)
{
  char script[] = "/tmp/lisp_eval_XXXXXX.scm";
  const int fd = mkstemps(script, 4);
  if (fd < 0)
    return false;
  const std::string text =
      "(use-modules (system base compile))\n"
      "(compile '(define (fib n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2))))) #:env (current-module) #:to 'value)\n"
      "(define (ifib n) (if (< n 2) n (+ (ifib (- n 1)) (ifib (- n 2)))))\n"
      "(define (best f runs)\n"
      "  (let loop ((i 0) (b #f))\n"
      "    (if (= i runs) b\n"
      "        (let* ((s (get-internal-real-time)) (r (f 25))\n"
      "               (e (/ (- (get-internal-real-time) s) (exact->inexact internal-time-units-per-second))))\n"
      "          (loop (+ i 1) (if (or (not b) (< e b)) e b))))))\n"
      "(display (best fib " + std::to_string(kRuns) + ")) (display \" \") (display (best ifib 3)) (newline)\n";
  const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  compiled = interpreted = -1.0;
  if (written)
  {
    const std::string command = "'" + guile + "' --no-auto-compile -s " + script + " 2>/dev/null";
    if (FILE* out = popen(command.c_str(), "r"))
    {
      if (std::fscanf(out, "%lf %lf", &compiled, &interpreted) != 2)
        compiled = interpreted = -1.0;
      pclose(out);
    }
  }
  unlink(script);
  return compiled > 0.0;
}

// (fib 25) against the compiled Scheme (at most 5 times its time), or
// against 0.02 s when there is none. The two take turns, three rounds, and
// the best of each counts, so that a busy moment of the machine falls on both.
bool compareFib(KrLisp::Interpreter& lisp, double fib)
{
  const std::string guile = onPath({"guile-3.0", "guile"});
  double compiled = 0.0, interpreted = 0.0;
  if (guile.empty() || !schemeFigures(guile, compiled, interpreted))
  {
    std::printf("no compiled Scheme on PATH (guile-3.0, guile): (fib 25) against 0.02 s instead\n");
    return report("(fib 25), no Scheme to compare", fib, 0.02, L"75025");
  }
  for (int round = 1; round < 3; ++round)
  {
    std::wstring printed;
    fib = std::min(fib, timeOf(lisp, L"(fib 25)", printed));
    double c = 0.0, i = 0.0;
    if (schemeFigures(guile, c, i))
    {
      compiled = std::min(compiled, c);
      interpreted = std::min(interpreted, i);
    }
  }
  const double ratio = fib / compiled;
  std::printf("%-34s %8.4f s  (best of the rounds)\n", "(fib 25) ours", fib);
  std::printf("%-34s %8.4f s  (%s, bytecode)\n", "(fib 25) compiled Scheme", compiled, guile.c_str());
  if (interpreted > 0.0)
    std::printf("%-34s %8.4f s  (its interpreter; ours takes %.2f times its time)\n", "(fib 25) Scheme interpreter",
                interpreted, fib / interpreted);
  const bool met = ratio < 5.0;
  std::printf("%-34s %8.2f    (target < 5)  %s\n", "ratio ours / compiled Scheme", ratio, met ? "met" : "NOT met");
  return met;
}
} // namespace

int main()
{
  KrLisp::Interpreter lisp;
  lisp.EvalText(L"(defun fib (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))", nullptr);
  std::wstring printed;
  long allocations = 0;
  const double fib = timeOf(lisp, L"(fib 25)", printed, &allocations);
  std::printf("%-34s %8.4f s  (result %ls)\n", "(fib 25)", fib, printed.c_str());
  bool met = printed == L"75025";
  // 242785 calls of FIB in (fib 25); the reading of the text allocates a few
  const double perCall = double(allocations) / 242785.0;
  std::printf("%-34s %8.4f    (%ld in all, with reading the text; target 0)\n", "heap allocations per call",
              perCall, allocations);
  met = perCall < 0.001 && met;
  met = compareFib(lisp, fib) && met;
  const double loop = timeOf(lisp, L"(setq s 0) (repeat 1000000 (setq s (+ s 1)))", printed);
  met = report("1,000,000 setq/+ steps", loop, 0.5, printed) && met;
  return met ? 0 : 1;
}
