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
#include <pthread.h>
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

// The thread that installed the handlers: the one that reports.
pthread_t s_mainThread;
std::atomic<long> s_mainThreadId{0};
// A crash of another thread was handed to the main one.
std::atomic<bool> s_handedOver{false};
// How long a crashed thread waits for the main one to begin the report.
constexpr int kHandOverWaitMs = 3000;

// The first crashing thread and its return addresses, taken on that thread.
constexpr int kMaxFrames = 64;
std::atomic<bool> s_framesTaken{false};
std::atomic<long> s_crashThread{0};
void* s_crashFrames[kMaxFrames];
std::atomic<int> s_crashFrameCount{0};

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

void sleepMs(long ms)
{
  const timespec pause{ms / 1000, (ms % 1000) * 1000 * 1000};
  ::nanosleep(&pause, nullptr);
}

void takeFrames(long self)
{
  if (s_framesTaken.exchange(true))
    return;
  s_crashThread = self;
  s_crashFrameCount = ::backtrace(s_crashFrames, kMaxFrames);
}

// A crash off the main thread raises the same signal on the main thread,
// which then reports it as its own; true when the main thread took it up.
bool handOverToMain(long self, int sig)
{
  const long main = s_mainThreadId.load();
  if (main == 0 || self == main || s_reportingThread.load() != 0 || s_handedOver.exchange(true))
    return false;
  if (::pthread_kill(s_mainThread, sig) != 0)
    return false;
  for (int waited = 0; waited < kHandOverWaitMs; waited += 10)
  {
    if (s_reportingThread.load() != 0)
      return true;
    sleepMs(10);
  }
  return false;
}

void onFatalSignal(int sig, siginfo_t*, void*)
{
  const long self = currentThreadId();
  takeFrames(self);
  handOverToMain(self, sig);
  long expected = 0;
  while (!s_reportingThread.compare_exchange_strong(expected, self))
  {
    // A crash inside the report ends the process at once; a crash on another
    // thread waits until the report is done (a crash report ends the process).
    if (expected == self)
      dieWith(sig);
    sleepMs(10);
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

  s_mainThread = ::pthread_self();
  s_mainThreadId = currentThreadId();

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

std::vector<void*> CKrCrashManager::GetCrashFrames() const
{
  return std::vector<void*>(s_crashFrames, s_crashFrames + s_crashFrameCount.load());
}

long CKrCrashManager::GetCrashThread() const { return s_crashThread.load(); }

bool CKrCrashManager::CrashedOffMainThread() const
{
  return s_crashThread.load() != 0 && s_crashThread.load() != s_mainThreadId.load();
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
  if (CrashedOffMainThread())
    text += QStringLiteral("Thread: %1, not the main thread\n").arg(GetCrashThread());
  text += QStringLiteral("Files:\n");
  for (const CKrCrashFile& f : m_files)
    text += QStringLiteral("%1: %2\n").arg(f.description.toQString(), f.path.toQString());
  text += QStringLiteral("Backtrace:\n");
  file.write(text.toUtf8());
  file.flush();

  // The frames of the thread that crashed, taken on that thread.
  void* frames[kMaxFrames];
  int count = 0;
  if (reason != 0 && s_crashFrameCount.load() > 0)
    for (; count < s_crashFrameCount.load(); ++count)
      frames[count] = s_crashFrames[count];
  else
    count = ::backtrace(frames, kMaxFrames);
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
