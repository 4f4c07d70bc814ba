// The crash reporter: the fatal-signal handlers and the summary.
#include <maker/KrCrashRpt.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <execinfo.h>
#include <signal.h>
#include <time.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);
struct sigaction s_previous[kSignalCount];

// The report runs on the alternate stack, so that a stack overflow can be
// reported too; it shows dialogs, hence the generous size.
constexpr size_t kAltStackSize = 1 << 20;

// The thread that writes a report; 0 while none does.
std::atomic<long> s_reportingThread{0};

long currentThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }

void restoreDefaults()
{
  for (int sig : kFatalSignals)
    ::signal(sig, SIG_DFL);
}

// Ends the process with the signal, so that its status and core dump tell
// the crash as before.
[[noreturn]] void dieWith(int sig)
{
  restoreDefaults();
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

void onFatalSignal(int sig, siginfo_t*, void*)
{
  const long self = currentThreadId();
  long expected = 0;
  while (!s_reportingThread.compare_exchange_strong(expected, self))
  {
    // A crash inside the report ends the process at once; a crash on another
    // thread waits until the report is done (a crash report ends the process).
    if (expected == self)
      dieWith(sig);
    const timespec pause{0, 10 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
    expected = 0;
  }
  GetCrashManager()->Report(sig);
  dieWith(sig);
}

QString signalName(int sig)
{
  const char* text = ::strsignal(sig);
  return QStringLiteral("signal %1 (%2)").arg(sig).arg(QString::fromLocal8Bit(text ? text : "unknown"));
}
}

CKrCrashManager* GetCrashManager()
{
  static CKrCrashManager manager;
  return &manager;
}

CKrCrashHandler* CKrCrashHandler::instance()
{
  static CKrCrashHandler handler;
  return &handler;
}

void CKrCrashHandler::raiseSignal()
{
  CKrCrashManager* manager = GetCrashManager();
  if (!manager->IsInstalled())
    return;
  long expected = 0;
  if (!s_reportingThread.compare_exchange_strong(expected, currentThreadId()))
    return; // a report is being written already
  manager->Report(0);
  s_reportingThread = 0;
}

bool CKrCrashManager::Install(const CKrCrashInstallInfo& info)
{
  if (!info.callback)
    return false;
  m_info = info;
  if (m_installed)
    return true;

  static void* altStack = std::malloc(kAltStackSize);
  if (altStack)
  {
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = kAltStackSize;
    ::sigaltstack(&stack, nullptr);
  }
  // The first backtrace loads what it needs; do that now, not in the crash.
  void* frames[4];
  ::backtrace(frames, 4);

  struct sigaction action{};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i)
  {
    if (::sigaction(kFatalSignals[i], &action, &s_previous[i]) != 0)
    {
      while (--i >= 0)
        ::sigaction(kFatalSignals[i], &s_previous[i], nullptr);
      return false;
    }
  }
  m_installed = true;
  return true;
}

bool CKrCrashManager::IsInstalled() const { return m_installed; }

void CKrCrashManager::Uninstall()
{
  if (!m_installed)
    return;
  for (int i = 0; i < kSignalCount; ++i)
    ::sigaction(kFatalSignals[i], &s_previous[i], nullptr);
  m_installed = false;
}

void CKrCrashManager::AddFile(const CKrString& path, const CKrString& description)
{
  m_files.push_back({path, description});
}

void CKrCrashManager::Report(int reason)
{
  m_files.clear();
  if (m_info.callback)
  {
    try
    {
      m_info.callback(nullptr);
    }
    catch (...)
    {
      // the summary is still written
    }
  }
  WriteSummary(reason);
}

void CKrCrashManager::WriteSummary(int reason)
{
  QString folder = m_info.tempFolder.toQString();
  if (folder.isEmpty() || !QDir(folder).exists())
    folder = FallbackFolder().toQString();
  if (folder.isEmpty())
    return;
  const QString path = QDir(folder).filePath(QStringLiteral("crash_report.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return;

  QString text;
  text += QStringLiteral("Program: %1 %2\n").arg(m_info.programName.toQString(), m_info.version.toQString());
  if (!m_info.oemVersion.isEmpty())
    text += QStringLiteral("OEM version: %1\n").arg(m_info.oemVersion.toQString());
  text += QStringLiteral("Time: %1\n").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
  text += QStringLiteral("Reason: %1\n")
              .arg(reason ? signalName(reason) : QStringLiteral("an exception escaped an event handler"));
  text += QStringLiteral("Files:\n");
  for (const CKrCrashFile& f : m_files)
    text += QStringLiteral("%1: %2\n").arg(f.description.toQString(), f.path.toQString());
  text += QStringLiteral("Backtrace:\n");
  file.write(text.toUtf8());
  file.flush();

  void* frames[64];
  const int count = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, count, file.handle());
  file.close();
  m_summaryPath = CKrString(QDir::toNativeSeparators(path));
}

CKrString CKrCrashManager::FallbackFolder()
{
  QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (base.isEmpty())
    return CKrString();
  const QString folder = QDir(base).filePath(QStringLiteral("CrashReports"));
  if (!QDir().mkpath(folder))
    return CKrString();
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return CKrString(QDir::toNativeSeparators(folder + QLatin1Char('/')));
}
