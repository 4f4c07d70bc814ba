// The crash reporter in child processes: each fatal signal runs the
// call-back once, writes the summary with the registered files and still
// ends the process with the signal.
#include <maker/KrCrashRpt.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define CRASH_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRASH_TESTS_UNDER_ASAN 1
#endif
#endif

namespace
{
// A real memory fault: a write to a page that may not be touched.
void touchForbiddenPage()
{
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

QString g_folder;
int g_calls = 0;

// Counts its runs in a file, so that the parent can see them.
int countingCallback(void*)
{
  ++g_calls;
  QFile marker(g_folder + "/calls.txt");
  marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
  marker.write(QByteArray::number(g_calls));
  GetCrashManager()->AddFile(CKrString(g_folder + "/calls.txt"), L"the count of calls");
  return 1;
}

int crashingCallback(void*)
{
  countingCallback(nullptr);
  touchForbiddenPage();
  return 1;
}

CKrCrashInstallInfo infoFor(const QString& folder, KrCrashCallback callback)
{
  CKrCrashInstallInfo info;
  info.programName = L"crashy";
  info.version = L"1.2.3";
  info.callback = callback;
  info.tempFolder = CKrString(folder + "/");
  return info;
}

// Runs the body in a child process; the status it ended with.
template <class Body>
int inChild(Body body)
{
  const pid_t pid = ::fork();
  if (pid == 0)
  {
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

__attribute__((noinline)) int recurse(int depth)
{
  if (depth < 0)
    return 0; // never: the stack runs out first
  volatile char frame[1024];
  frame[depth % 1024] = char(depth);
  return recurse(depth + 1) + frame[(depth * 7) % 1024];
}

void raiseFatal(int sig)
{
  switch (sig)
  {
  case SIGSEGV:
    touchForbiddenPage();
    break;
  case SIGABRT:
    std::abort();
  default:
    ::raise(sig);
  }
}
}

TEST(CrashManager, EveryFatalSignalRunsTheCallBackAndEndsTheProcessWithIt)
{
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
  {
    QTemporaryDir dir;
    g_folder = dir.path();
    const int status = inChild([&] {
      ASSERT_TRUE(GetCrashManager()->Install(infoFor(g_folder, countingCallback)));
      raiseFatal(sig);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(readAll(dir.path() + "/calls.txt"), "1") << sig;
    const QByteArray summary = readAll(dir.path() + "/crash_report.txt");
    EXPECT_TRUE(summary.contains("Program: crashy 1.2.3")) << summary.constData();
    EXPECT_TRUE(summary.contains(QStringLiteral("Reason: signal %1 ").arg(sig).toUtf8())) << summary.constData();
    EXPECT_TRUE(summary.contains(("the count of calls: " + dir.path() + "/calls.txt").toUtf8())) << summary.constData();
    EXPECT_TRUE(summary.contains("Backtrace:\n"));
  }
}

// The report runs on a stack of its own, so a stack overflow is reported too.
TEST(CrashManager, AStackOverflowIsReported)
{
  QTemporaryDir dir;
  g_folder = dir.path();
  const int status = inChild([&] {
    GetCrashManager()->Install(infoFor(g_folder, countingCallback));
    recurse(0);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_EQ(readAll(dir.path() + "/calls.txt"), "1");
}

TEST(CrashManager, ACrashInsideTheCallBackEndsTheProcessWithoutASecondReport)
{
  QTemporaryDir dir;
  g_folder = dir.path();
  const int status = inChild([&] {
    GetCrashManager()->Install(infoFor(g_folder, crashingCallback));
    ::raise(SIGBUS);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_EQ(readAll(dir.path() + "/calls.txt"), "1");
}

TEST(CrashManager, AnUninstalledReporterLeavesTheSignalToTheHandlerBefore)
{
  QTemporaryDir dir;
  g_folder = dir.path();
  const int status = inChild([&] {
    ::signal(SIGFPE, [](int) { ::_exit(42); });
    GetCrashManager()->Install(infoFor(g_folder, countingCallback));
    GetCrashManager()->Uninstall();
    ::raise(SIGFPE);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42);
  EXPECT_FALSE(QFile::exists(dir.path() + "/calls.txt"));
}

TEST(CrashManager, RaiseSignalReportsAndTheProgramGoesOn)
{
  QTemporaryDir dir;
  g_folder = dir.path();
  const int status = inChild([&] {
    CKrCrashHandler::instance()->raiseSignal(); // not installed: nothing
    if (QFile::exists(g_folder + "/calls.txt"))
      ::_exit(3);
    GetCrashManager()->Install(infoFor(g_folder, countingCallback));
    CKrCrashHandler::instance()->raiseSignal();
    CKrCrashHandler::instance()->raiseSignal();
    ::_exit(GetCrashManager()->GetFiles().size() == 1 ? 7 : 4);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(readAll(dir.path() + "/calls.txt"), "2");
  EXPECT_TRUE(readAll(dir.path() + "/crash_report.txt").contains("Reason: an exception escaped an event handler"));
}

TEST(CrashManager, InstallationNeedsACallBack)
{
  CKrCrashManager manager;
  EXPECT_FALSE(manager.Install(CKrCrashInstallInfo()));
  EXPECT_FALSE(manager.IsInstalled());
}

namespace
{
// Counts its runs as the counting call-back does, and notes whether it ran
// on the main thread of the process.
int threadNotingCallback(void*)
{
  countingCallback(nullptr);
  QFile thread(g_folder + "/thread.txt");
  thread.open(QIODevice::WriteOnly | QIODevice::Truncate);
  thread.write(::syscall(SYS_gettid) == ::getpid() ? "main" : "other");
  return 1;
}
}

// A crash of a thread other than the main one is reported by the main
// thread, as its own crash would be, where the main thread waits (for the
// thread, or asleep); a main thread that never waits (it allocates all the
// time: a report begun where it was interrupted could wait for the
// allocator for ever) is kept still while the crashed thread reports after
// its wait. A thread that runs out of its stack is reported as well. The
// process still ends with the signal of the crash.
TEST(CrashManager, ACrashOfAnotherThreadIsReportedOnTheMainThread)
{
  enum Main { kJoins, kSleeps, kAllocates };
  const struct
  {
    const char* name;
    int signal;
    bool overflow; // the thread runs out of its stack, else it raises the signal
    Main main;
    const char* reporter;
  } cases[] = {
      {"a memory fault, the main thread waiting for the thread", SIGSEGV, false, kJoins, "main"},
      {"an abort, the main thread waiting for the thread", SIGABRT, false, kJoins, "main"},
      {"a memory fault, the main thread asleep", SIGSEGV, false, kSleeps, "main"},
      {"a stack overflow, the main thread waiting for the thread", SIGSEGV, true, kJoins, "main"},
      {"a memory fault, the main thread allocating", SIGSEGV, false, kAllocates, "other"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    g_folder = dir.path();
    const auto& test = c;
    const int status = inChild([&test] {
      GetCrashManager()->Install(infoFor(g_folder, threadNotingCallback));
      std::thread worker([&test] {
        if (test.overflow)
          recurse(0);
        raiseFatal(test.signal);
      });
      if (test.main == kSleeps)
        for (;;)
          ::pause();
      if (test.main == kAllocates)
        for (volatile unsigned i = 0;; ++i)
          delete[] new char[16 + i % 4096];
      worker.join();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(readAll(dir.path() + "/calls.txt"), "1");
#ifdef CRASH_TESTS_UNDER_ASAN
    // The sanitizer's allocator holds no lock the report needs: an allocating
    // main thread takes the report up itself.
    if (c.main == kAllocates)
      EXPECT_TRUE(readAll(dir.path() + "/thread.txt") == "main" || readAll(dir.path() + "/thread.txt") == "other");
    else
#endif
      EXPECT_EQ(readAll(dir.path() + "/thread.txt"), c.reporter);
    const QByteArray summary = readAll(dir.path() + "/crash_report.txt");
    EXPECT_TRUE(summary.contains(QStringLiteral("Reason: signal %1 ").arg(c.signal).toUtf8())) << summary.constData();
    EXPECT_TRUE(summary.contains(", not the main thread\n")) << summary.constData();
  }
}
