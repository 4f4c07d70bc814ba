// Speed of the LISP interpreter: a recursive Fibonacci number and a loop of
// one million SETQ and + steps, each against its target.
#include "krlisp/KrLispInterpreter.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace
{
// The best of three runs, in seconds; the value printed as the interpreter prints it.
double timeOf(KrLisp::Interpreter& lisp, const std::wstring& text, std::wstring& printed)
{
  double best = 1e9;
  for (int run = 0; run < 3; ++run)
  {
    const auto start = std::chrono::steady_clock::now();
    KrLisp::Error::Kind failed = KrLisp::Error::kNone;
    const KrLisp::Value value = lisp.EvalText(text, &failed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printed = failed == KrLisp::Error::kNone ? KrLisp::Interpreter::Print(value, true) : L"error";
    best = seconds < best ? seconds : best;
  }
  return best;
}

bool report(const char* name, double seconds, double target, const std::wstring& printed)
{
  const bool met = seconds < target;
  std::printf("%-34s %8.3f s  (target < %.1f s, result %ls)  %s\n", name, seconds, target, printed.c_str(),
              met ? "met" : "NOT met");
  return met;
}
} // namespace

int main()
{
  KrLisp::Interpreter lisp;
  lisp.EvalText(L"(defun fib (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))", nullptr);
  std::wstring printed;
  const double fib = timeOf(lisp, L"(fib 25)", printed);
  bool met = report("(fib 25)", fib, 0.3, printed);
  const double loop = timeOf(lisp, L"(setq s 0) (repeat 1000000 (setq s (+ s 1)))", printed);
  met = report("1,000,000 setq/+ steps", loop, 0.5, printed) && met;
  return met ? 0 : 1;
}
