// The crash reporter: the fatal-signal handlers and the summary.
#include <maker/KrCrashRpt.h>

#include <QDateTime>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <sys/syscall.h>
#include <ucontext.h>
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
// A crash of another thread was handed to the main one, and its signal.
std::atomic<bool> s_handedOver{false};
std::atomic<int> s_handedSignal{0};
// How long a crashed thread waits for the main one to begin the report.
constexpr int kHandOverWaitMs = 3000;
// How often it asks the main thread again meanwhile.
constexpr int kHandOverAskMs = 100;
// Wakes the main thread's event loop for a handed-over crash.
int s_wakePipe[2] = {-1, -1};
// Asks the main thread to take a handed-over crash up, or to keep still
// while another thread reports.
int handOverSignal() { return SIGRTMIN + 4; }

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

// The main thread keeps still for the thread that reports.
std::atomic<bool> s_mainStill{false};

[[noreturn]] void keepStill()
{
  s_mainStill = true;
  for (;;)
    ::pause();
}

// The main thread reports a crash handed to it, once it is where it may run
// the report; a thread that reports already keeps the main one still.
void takeHandedCrash()
{
  const int sig = s_handedSignal.load();
  if (sig == 0)
    return;
  long expected = 0;
  if (!s_reportingThread.compare_exchange_strong(expected, currentThreadId()))
    keepStill();
  GetCrashManager()->Report(sig);
  dieWith(sig);
}

#if defined(__x86_64__)
// Whether the interrupted code was in a system call (a wait: the event loop,
// a lock, a sleep) rather than in its own instructions, which may hold a lock
// the report needs (the allocator's): the two bytes of the system call at or
// just before the resumed address.
bool interruptedInSystemCall(const void* context)
{
  const auto* ip = reinterpret_cast<const unsigned char*>(
      static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  const auto isSystemCall = [](const unsigned char* at) { return at[0] == 0x0f && at[1] == 0x05; };
  return isSystemCall(ip) || isSystemCall(ip - 2);
}
#else
bool interruptedInSystemCall(const void*) { return true; }
#endif

// The main thread asked by a crashed one: it keeps still while another
// thread reports, and takes the crash up where it was waiting.
void onHandOverSignal(int, siginfo_t*, void* context)
{
  const long reporting = s_reportingThread.load();
  if (reporting != 0 && reporting != currentThreadId())
    keepStill();
  if (reporting == 0 && interruptedInSystemCall(context))
    takeHandedCrash();
}

// A crash off the main thread is handed to the main thread, which reports
// it as its own: its event loop takes it up (idle, a modal box, a long
// evaluation that lets events through), a poll of long work does, and so
// does the main thread when it waits. True when the main thread began the
// report within the hand-over wait.
bool handOverToMain(long self, int sig)
{
  const long main = s_mainThreadId.load();
  if (main == 0 || self == main || s_reportingThread.load() != 0 || s_handedOver.exchange(true))
    return false;
  s_handedSignal = sig;
  const unsigned char byte = 1;
  if (s_wakePipe[1] >= 0)
    [[maybe_unused]] const ssize_t written = ::write(s_wakePipe[1], &byte, 1);
  for (int waited = 0; waited < kHandOverWaitMs; waited += 10)
  {
    if (s_reportingThread.load() != 0)
      return true;
    if (waited % kHandOverAskMs == 0)
      ::pthread_kill(s_mainThread, handOverSignal());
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
  // The main thread did not take the crash up: it keeps still while this
  // thread reports.
  if (self != s_mainThreadId.load() && s_mainThreadId.load() != 0)
    ::pthread_kill(s_mainThread, handOverSignal());
  GetCrashManager()->Report(sig);
  dieWith(sig);
}

// The main thread hears a crash handed over: by its event loop, through
// the wake pipe, and by the hand-over signal where it waits.
void listenForHandedCrashes()
{
  if (s_wakePipe[0] < 0 && ::pipe2(s_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    s_wakePipe[0] = s_wakePipe[1] = -1;
  struct sigaction action{};
  action.sa_sigaction = onHandOverSignal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(handOverSignal(), &action, nullptr);
  static QSocketNotifier* notifier = nullptr;
  QCoreApplication* application = QCoreApplication::instance();
  if (notifier || s_wakePipe[0] < 0 || !application || application->thread() != QThread::currentThread())
    return;
  notifier = new QSocketNotifier(s_wakePipe[0], QSocketNotifier::Read, application);
  QObject::connect(notifier, &QSocketNotifier::activated, [] { CKrCrashManager::ServeHandedCrash(); });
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
  listenForHandedCrashes();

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

void CKrCrashManager::ServeHandedCrash()
{
  if (s_handedSignal.load() != 0 && currentThreadId() == s_mainThreadId.load())
    takeHandedCrash();
}

void CKrCrashManager::Uninstall()
{
  if (!m_installed)
    return;
  for (int i = 0; i < kSignalCount; ++i)
    ::sigaction(kFatalSignals[i], &s_previous[i], nullptr);
  m_installed = false;
}

bool CKrCrashManager::KeepMainThreadStill()
{
  const long self = currentThreadId();
  const long main = s_mainThreadId.load();
  long expected = 0;
  if (main == 0 || self == main || !s_reportingThread.compare_exchange_strong(expected, self))
    return false;
  s_mainStill = false;
  ::pthread_kill(s_mainThread, handOverSignal());
  for (int waited = 0; waited < kHandOverWaitMs && !s_mainStill.load(); waited += 10)
    sleepMs(10);
  return true;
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
