// A program that crashes on purpose: it sets up a hub with two drawings,
// installs the crash reporter with the application's report, and then
// raises the fatal signal that its last argument names ("segv", "abort"),
// or ("thread-segv") runs an application object whose worker thread makes
// a memory fault while the main thread waits for it.
// Arguments: log folder, temporary folder, drawings folder, signal.
#include "CrashFakes.h"

#include "crash/KrCrashReport.h"
#include "crash/KrEmergencySave.h"

#include <maker/KrCrashRpt.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <sys/mman.h>

namespace
{
// Answers Yes and prints each message box, so that the parent sees the dialogs.
class ChildHub : public FakeHub
{
public:
  int MessageBox(const CKrString& text, const CKrString& title, unsigned int flags) override
  {
    std::printf("box %u: %s\n", flags, text.toQString().toUtf8().constData());
    std::fflush(stdout);
    return kIdYes;
  }
};

int crashCallback(void*)
{
  return CKrCrashReport(
             false, [] { CKrEmergencySave::Run(GetKrSystemServices()); },
             [] { CKrEmergencySave::SaveChanged(GetKrSystemServices()); })
      .Run();
}

// A real memory fault: a write to a page that may not be touched.
void touchForbiddenPage()
{
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}
}

int main(int argc, char** argv)
{
  if (argc != 5)
    return 2;
  static ChildHub hub;
  hub.profiles.profile.files.logPath = CKrString(argv[1]);
  hub.profiles.profile.files.tempPath = CKrString(argv[2]);
  const QString drawings = QString::fromLocal8Bit(argv[3]);
  hub.profiles.profile.files.drawingsPath = {CKrString(drawings)};

  static FakeCommandContext context;
  context.command = L"<LINE & \"x\">";
  static FakeHistory history;
  history.records.push_back(std::make_unique<FakeRecord>("LINE 0,0 1,1"));
  FakeDocument* plan = hub.documents.add(drawings + "plan.dxf");
  plan->context = &context;
  plan->history = &history;
  hub.documents.add(drawings + "site.dxf");
  SetKrSystemServices(&hub);

  CKrCrashInstallInfo info;
  info.programName = L"nerith_crash_child";
  info.version = L"1.0";
  info.callback = crashCallback;
  info.tempFolder = CKrString(argv[2]);
  if (!GetCrashManager()->Install(info))
    return 3;

  if (std::strcmp(argv[4], "abort") == 0)
    std::abort();
  if (std::strcmp(argv[4], "thread-segv") == 0)
  {
    // The questions belong to the application's thread; the worker has none.
    int count = 1;
    QCoreApplication application(count, argv);
    std::thread worker(touchForbiddenPage);
    worker.join();
    return 0;
  }
  touchForbiddenPage();
  return 0;
}
