// An add-in library on its way in: the current profile keeps a loading mark,
// written to disc before the library is opened and cleared when its load
// returns, so that a start after a crash, a kill or an exit inside the
// add-in finds the mark and loads the add-in only when the user says so.
// While a load runs, a crash or an exit called by the add-in is reported on
// stderr naming it, and a termination signal that the stuck load keeps from the event loop
// ends the program after a short grace (the mark stays for the next start).
// The same mark is kept while an add-in is unloaded, and for an add-in whose
// code a crash ran through (its own thread's, say) once it was connected.
#pragma once

#include <kernel/KrString.h>

#include <memory>
#include <vector>

class CKrAddinLoadGuard
{
public:
  enum Stage
  {
    kLoading,
    kUnloading,
  };

  // name: shown in messages; identity: what the mark is kept under (the
  // library's path, or a module's file name).
  CKrAddinLoadGuard(const CKrString& name, const CKrString& identity, Stage stage = kLoading);
  ~CKrAddinLoadGuard();
  CKrAddinLoadGuard(const CKrAddinLoadGuard&) = delete;
  CKrAddinLoadGuard& operator=(const CKrAddinLoadGuard&) = delete;

  // Whether the profile holds the mark of a load or an unload that never
  // returned, or of a crash in the add-in's code.
  static bool WasLoading(const CKrString& identity);
  // The start's decision for such an add-in: true to load it again; the
  // question's default is no. Where nobody can answer (no screen, a
  // start-up script) the answer is no.
  // report: the line for the command line when it stays unloaded.
  static bool AskToLoadAgain(const CKrString& name, const CKrString& identity, CKrString& report);

  // A connected add-in's code: `code` is an address inside its library,
  // whose mapped segments are noted then. Disconnected forgets it.
  static void Connected(const CKrString& name, const CKrString& identity, const void* code);
  static void Disconnected(const CKrString& identity);
  // After a crash: the first of the return addresses (innermost first) that
  // lies in a connected add-in's library marks that add-in as one that did
  // not finish, and names it on stderr. Its name, empty when none.
  static CKrString NoteCrash(const std::vector<void*>& frames);
  // How many termination signals arrived, and the number of the last one;
  // installed by the program (what its signal handlers count).
  static void SetTerminationQuery(unsigned (*count)(), int (*signalNumber)());
  // The program's own ending took a request up: no load is cut short then.
  static void TerminationServed();

private:
  class Watch;
  CKrString m_identity;
  Stage m_stage;
  bool m_marked = false;
  std::unique_ptr<Watch> m_watch;
};
