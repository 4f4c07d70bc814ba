// DIESEL evaluation speed: the kinds of expression that menu labels and the
// status bar evaluate on every refresh, each run many times.
#include "diesel/OdDbDieselEngineEx.h"

#include <chrono>
#include <cstdio>
#include <string>

int main()
{
  struct Case
  {
    const char* name;
    const wchar_t* expression;
  };
  const Case cases[] = {
      {"plain text", L"Layer 0 - Model"},
      {"arithmetic", L"$(+,1,$(*,2,3),$(/,10,4))"},
      {"menu label state", L"$(if,$(and,$(=,1,1),$(!=,2,3)),!.,)Grid"},
      {"text functions", L"$(upper,$(substr,$(strfill,abc,20),5,30)) $(strlen,abcdef)"},
      {"time picture", L"$(edtime,0,DDDD D MONTH YYYY HH:MM:SS AM/PM)"},
  };
  const int runs = 20000;
  std::printf("%-18s %12s %12s\n", "expression", "runs", "us/eval");
  for (const Case& c : cases)
  {
    // The engine and the output string are made before the clock starts, so their construction is
    // not timed; all runs of a case share them, and the next case gets new ones.
    OdDbDieselEngineEx engine;
    std::wstring output;
    size_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
    {
      engine.diesel(c.expression, output);
      // The summed lengths become the mean result length in the table, where integer division
      // drops any fraction.
      total += output.size();
    }
    // The clock covers the whole loop, so 50,000 us over 20,000 runs prints as 2.500 us/eval.
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-18s %12d %12.3f   (%zu characters)\n", c.name, runs, us / runs, total / runs);
  }
  return 0;
}
