// An add-in library on its way in: the current profile keeps a loading mark,
// written to disc before the library is opened and cleared when its load
// returns, so that a start after a crash, a kill or an exit inside the
// add-in finds the mark and loads the add-in only when the user says so.
// While a load runs, a crash or an exit called by the add-in is reported on
// stderr naming it, and a termination signal that the stuck load keeps from the event loop
// ends the program after a short grace (the mark stays for the next start).
#pragma once

#include <kernel/KrString.h>

#include <memory>

class CKrAddinLoadGuard
{
public:
  // name: shown in messages; identity: what the mark is kept under (the
  // library's path, or a module's file name).
  CKrAddinLoadGuard(const CKrString& name, const CKrString& identity);
  ~CKrAddinLoadGuard();
  CKrAddinLoadGuard(const CKrAddinLoadGuard&) = delete;
  CKrAddinLoadGuard& operator=(const CKrAddinLoadGuard&) = delete;

  // Whether the profile holds the mark of a load that never returned.
  static bool WasLoading(const CKrString& identity);
  // The start's decision for such an add-in: true to load it again. Where
  // nobody can answer (no screen, a start-up script) the answer is no.
  // report: the line for the command line when it stays unloaded.
  static bool AskToLoadAgain(const CKrString& name, const CKrString& identity, CKrString& report);
  // How many termination signals arrived, and the number of the last one;
  // installed by the program (what its signal handlers count).
  static void SetTerminationQuery(unsigned (*count)(), int (*signalNumber)());
  // The program's own ending took a request up: no load is cut short then.
  static void TerminationServed();

private:
  class Watch;
  CKrString m_identity;
  bool m_marked = false;
  std::unique_ptr<Watch> m_watch;
};
