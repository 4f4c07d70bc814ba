// The crash reporter: handlers for the fatal signals that run the
// application's call-back, and a summary of the crash that lists the files
// the call-back registered.
#pragma once

#include <kernel/KrString.h>

#include <vector>

// The application's part of the report; the data argument is null. The
// result is handed back to the reporter and not used further.
typedef int (*KrCrashCallback)(void* data);

// What the program entry hands to the installation, in this order.
struct CKrCrashInstallInfo
{
  CKrString programName; // base name of the program file
  CKrString version;
  KrCrashCallback callback = nullptr;
  CKrString productTexts[3]; // texts of the resources object for the report
  int options[5] = {1, 2, 3, 0, 0};
  int mode = 0;
  CKrString reserved;
  CKrString messagesFolder;
  // Where the summary goes; the reporter's own folder when empty.
  CKrString tempFolder;
  CKrString proxyConfigFile;
  CKrString usageText;
  CKrString oemVersion;
  CKrString organisation;
};

// A file added to the report with its description.
struct CKrCrashFile
{
  CKrString path;
  CKrString description;
};

class CKrCrashManager
{
public:
  // Installs the handlers of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT.
  // False without a call-back or when the handlers cannot be installed;
  // a second installation replaces the first one's information. The thread
  // that installs is the main one: a crash of any other thread hands the
  // report to it, so that the call-back runs where it would for a crash of
  // its own: the main thread takes it up in its event loop, at a poll of
  // long work (ServeHandedCrash) or where it waits. The crashed thread waits
  // a few seconds for it, then keeps the main thread still and reports
  // where it is.
  bool Install(const CKrCrashInstallInfo& info);
  bool IsInstalled() const;
  // For long work of the main thread that lets no events through, at a point
  // where it may stop: reports a crash another thread handed over and ends
  // the process; nothing otherwise, or on another thread.
  static void ServeHandedCrash();
  // For another thread that must do what the main thread cannot get to
  // (a termination request the main thread's long work keeps from its event
  // loop): true when no report runs, and the main thread then keeps still
  // for good; false when a crash is being reported.
  static bool KeepMainThreadStill();
  // Puts the handlers that were in force before the installation back.
  void Uninstall();
  // Adds a file to the report of the crash that is being handled.
  void AddFile(const CKrString& path, const CKrString& description);

  const CKrCrashInstallInfo& GetInstallInfo() const { return m_info; }
  // The files added since the report began.
  const std::vector<CKrCrashFile>& GetFiles() const { return m_files; }
  // The summary file of the last report; empty before one was written.
  CKrString GetSummaryPath() const { return m_summaryPath; }

  // Runs the call-back and writes the summary; reason is a signal number,
  // or 0 for an exception that the application caught.
  void Report(int reason);

  // The return addresses of the thread whose crash is being reported,
  // innermost first, taken on that thread; none before a crash.
  std::vector<void*> GetCrashFrames() const;
  // That thread's id, and whether it is another than the main one.
  long GetCrashThread() const;
  bool CrashedOffMainThread() const;

  // The user's own folder for crash files when no profile names one:
  // "CrashReports" below the application's local data folder, made on demand
  // and readable by the user only; ends with a separator.
  static CKrString FallbackFolder();

private:
  void WriteSummary(int reason);

  CKrCrashInstallInfo m_info;
  bool m_installed = false;
  std::vector<CKrCrashFile> m_files;
  CKrString m_summaryPath;
};

// The reporter of the process; never null.
CKrCrashManager* GetCrashManager();

class CKrCrashHandler
{
public:
  static CKrCrashHandler* instance();
  // For an exception that escaped: writes the report as for a crash, while
  // the handlers are installed, and returns; the program goes on.
  void raiseSignal();
};
