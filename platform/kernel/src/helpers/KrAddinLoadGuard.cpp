#include <kernel/KrAddinLoadGuard.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMap>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// The marks: of a load, of an unload, of a crash in a connected add-in.
const wchar_t* const kGroup = L"addins_loading";
const wchar_t* const kUnloadGroup = L"addins_unloading";
const wchar_t* const kCrashGroup = L"addins_crashed";
const wchar_t* const kMarkGroups[] = {kGroup, kUnloadGroup, kCrashGroup};

const wchar_t* groupOf(CKrAddinLoadGuard::Stage stage)
{
  return stage == CKrAddinLoadGuard::kUnloading ? kUnloadGroup : kGroup;
}

// A connected add-in's library: where its segments lie in memory.
struct ConnectedCode
{
  CKrString name;
  CKrString identity;
  std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
};
std::vector<ConnectedCode> g_connected;

std::atomic<unsigned (*)()> g_requestCount{nullptr};
std::atomic<int (*)()> g_requestedSignal{nullptr};
// The event loop took a request up (a load may run one of its own).
std::atomic<bool> g_served{false};
// How long a load may go on after a termination signal before the program ends.
constexpr int kGraceMs = 3000;
// The loads and unloads running, innermost last; touched by the loading thread only.
std::vector<std::pair<std::string, CKrAddinLoadGuard::Stage>> g_loading;

QString tr(const char* text) { return QCoreApplication::translate("CKrAddinLoadGuard", text); }

CKrSettings* profileSettings()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* manager = hub != nullptr ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = manager != nullptr ? manager->ProfileGetCurrent() : nullptr;
  return profile != nullptr ? profile->GetSettings() : nullptr;
}

// The key of a mark: the identity may hold any character a key may not.
CKrString keyOf(const CKrString& identity)
{
  const QByteArray hash =
      QCryptographicHash::hash(identity.toQString().toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
  return CKrString(QStringLiteral("m") + QString::fromLatin1(hash));
}

void writeError(const QString& text)
{
  const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
}

// A fatal signal inside a load names the add-in on stderr, then goes on to
// the handler that was in force (the crash reporter's, or the default end).
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kFatalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);
struct sigaction g_previousFatal[kFatalCount];
// Written before the handlers may run: a handler formats nothing.
char g_fatalText[1024];
std::atomic<size_t> g_fatalLength{0};

void onFatalSignal(int sig)
{
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, g_fatalText, g_fatalLength.load());
  for (int i = 0; i < kFatalCount; ++i)
    if (kFatalSignals[i] == sig)
      ::sigaction(sig, &g_previousFatal[i], nullptr);
  // Blocked while this handler runs: the previous handler takes it on return.
  ::raise(sig);
}

void setFatalText(const std::string& name, CKrAddinLoadGuard::Stage stage)
{
  const QString format = stage == CKrAddinLoadGuard::kUnloading
                             ? tr("The program crashed while the add-in %1 was unloading; the next start does not "
                                  "load it without asking.")
                             : tr("The program crashed while the add-in %1 was loading; the next start does not "
                                  "load it without asking.");
  const QByteArray text = (format.arg(QString::fromStdString(name)) +
                           QLatin1Char('\n'))
                              .toLocal8Bit()
                              .left(int(sizeof(g_fatalText)));
  g_fatalLength.store(0);
  std::memcpy(g_fatalText, text.constData(), size_t(text.size()));
  g_fatalLength.store(size_t(text.size()));
}

void catchFatalSignals(bool catching)
{
  if (!catching)
  {
    for (int i = 0; i < kFatalCount; ++i)
      ::sigaction(kFatalSignals[i], &g_previousFatal[i], nullptr);
    return;
  }
  struct sigaction action{};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kFatalCount; ++i)
    ::sigaction(kFatalSignals[i], &action, &g_previousFatal[i]);
}

// An exit called while a load runs: the add-in ended the program.
void reportExitDuringLoad()
{
  if (g_loading.empty())
    return;
  const QString format = g_loading.back().second == CKrAddinLoadGuard::kUnloading
                             ? tr("The add-in %1 ended the program while it was unloading; the next start does not "
                                  "load it without asking.")
                             : tr("The add-in %1 ended the program while it was loading; the next start does not "
                                  "load it without asking.");
  writeError(format.arg(QString::fromStdString(g_loading.back().first)));
}

// The thread that runs the loads (g_loading is its own).
std::atomic<pthread_t> g_loadingThread{};
std::atomic<bool> g_anyLoading{false};

bool loadingOnThisThread() { return g_anyLoading.load() && ::pthread_equal(g_loadingThread.load(), ::pthread_self()); }

// An end without the exit handlers (_exit, _Exit) while a load runs: the
// add-in ended the program, which is told as for exit, and the ending is
// never a success.
[[noreturn]] void endProcess(int status)
{
  if (loadingOnThisThread())
  {
    reportExitDuringLoad();
    if (status == 0)
      status = 1;
  }
  for (;;)
    ::syscall(SYS_exit_group, status);
}

// The mapped segments of the loaded object that holds the address.
std::vector<std::pair<uintptr_t, uintptr_t>> segmentsHolding(const void* code)
{
  struct Search
  {
    uintptr_t address;
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
  } search{reinterpret_cast<uintptr_t>(code), {}};
  ::dl_iterate_phdr(
      [](struct dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
        bool holds = false;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_LOAD)
            continue;
          const uintptr_t begin = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
          const uintptr_t end = begin + info->dlpi_phdr[i].p_memsz;
          ranges.emplace_back(begin, end);
          holds = holds || (s->address >= begin && s->address < end);
        }
        if (!holds)
          return 0;
        s->ranges = std::move(ranges);
        return 1;
      },
      &search);
  return search.ranges;
}

void writeMark(const wchar_t* group, const CKrString& identity)
{
  if (CKrSettings* settings = profileSettings()) {
    settings->Write(group, keyOf(identity), OdResBuf::newRb(OdResBuf::kRtString, identity.toOdString()));
    settings->Flush();
  }
}

// Nobody can answer a question: no screen, or a start-up script runs the start.
bool nobodyToAsk()
{
  if (CKrMessageBox::hasNoScreen())
    return true;
  for (const QString& argument : QCoreApplication::arguments())
    if (argument.compare(QLatin1String("-b"), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}
}

// Watches one load for a termination signal that the stuck load keeps from
// the event loop.
class CKrAddinLoadGuard::Watch
{
public:
  // A request that came before the load is the event loop's.
  explicit Watch(const std::string& name)
      : m_name(name), m_count(g_requestCount.load()), m_signalNumber(g_requestedSignal.load()),
        m_before(m_count != nullptr ? m_count() : 0), m_thread([this]() { watch(); })
  {
  }
  ~Watch()
  {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }

private:
  void watch()
  {
    if (m_count == nullptr || m_signalNumber == nullptr)
      return;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_done && m_count() == m_before)
      m_wake.wait_for(lock, std::chrono::milliseconds(50));
    for (int waited = 0; waited < kGraceMs && !m_done && !g_served.load(); waited += 50)
      m_wake.wait_for(lock, std::chrono::milliseconds(50));
    if (m_done || g_served.load())
      return;
    writeError(tr("The program was ended by signal %1 while the add-in %2 was loading; the next start does not "
                  "load it without asking.")
                   .arg(m_signalNumber())
                   .arg(QString::fromStdString(m_name)));
    ::_exit(128 + m_signalNumber());
  }

  std::string m_name;
  unsigned (*m_count)();
  int (*m_signalNumber)();
  unsigned m_before;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  std::thread m_thread;
};

CKrAddinLoadGuard::CKrAddinLoadGuard(const CKrString& name, const CKrString& identity, Stage stage)
    : m_identity(identity), m_stage(stage)
{
  static const bool reportsExit = std::atexit(reportExitDuringLoad) == 0;
  (void)reportsExit;
  m_marked = profileSettings() != nullptr;
  writeMark(groupOf(stage), identity);
  g_loading.emplace_back(name.toQString().toStdString(), stage);
  g_loadingThread.store(::pthread_self());
  g_anyLoading.store(true);
  setFatalText(g_loading.back().first, stage);
  if (g_loading.size() == 1)
    catchFatalSignals(true);
  m_watch = std::make_unique<Watch>(g_loading.back().first);
}

CKrAddinLoadGuard::~CKrAddinLoadGuard()
{
  m_watch.reset();
  g_loading.pop_back();
  g_anyLoading.store(!g_loading.empty());
  if (g_loading.empty())
    catchFatalSignals(false);
  else
    setFatalText(g_loading.back().first, g_loading.back().second);
  if (!m_marked)
    return;
  if (CKrSettings* settings = profileSettings())
  {
    // A load that returned also ends what an earlier run left marked.
    for (const wchar_t* group : kMarkGroups)
      if (group == groupOf(m_stage) || m_stage == kLoading)
        settings->RemoveKey(group, keyOf(m_identity));
    settings->Flush();
  }
}

bool CKrAddinLoadGuard::WasLoading(const CKrString& identity)
{
  CKrSettings* settings = profileSettings();
  if (settings == nullptr)
    return false;
  for (const wchar_t* group : kMarkGroups)
    if (settings->HasKey(group, keyOf(identity)))
      return true;
  return false;
}

// What the last run left marked, in the words of the question; a load that
// never returned is told first.
static QString unfinishedText(const CKrString& name, const CKrString& identity)
{
  CKrSettings* settings = profileSettings();
  const CKrString key = keyOf(identity);
  QString format = tr("The add-in %1 (%2) did not finish loading when the program last ended.");
  if (settings != nullptr && !settings->HasKey(kGroup, key))
  {
    if (settings->HasKey(kUnloadGroup, key))
      format = tr("The add-in %1 (%2) did not finish unloading when the program last ended.");
    else if (settings->HasKey(kCrashGroup, key))
      format = tr("The add-in %1 (%2) crashed the program when it last ran.");
  }
  return format.arg(name.toQString(), identity.toQString());
}

bool CKrAddinLoadGuard::AskToLoadAgain(const CKrString& name, const CKrString& identity, CKrString& report)
{
  // Asked once per run: every drawing's start-up passes the same list.
  static QMap<QString, bool> answered;
  report = CKrString();
  const auto known = answered.constFind(identity.toQString());
  if (known != answered.constEnd())
    return known.value();
  CKrSystemServices* hub = GetKrSystemServices();
  const QString text = unfinishedText(name, identity);
  bool again = false;
  // Return alone must not load it again: No is the default.
  if (hub != nullptr && !nobodyToAsk())
    again = hub->MessageBox(CKrString(text + QStringLiteral("\n\n") + tr("Do you want to load it again?")),
                            CKrString(tr("Add-ins")),
                            CKrSystemServices::kMbYesNo | CKrSystemServices::kMbIconQuestion |
                                CKrSystemServices::kMbDefaultSecond) == CKrSystemServices::kIdYes;
  report = again ? CKrString()
                 : CKrString(text + QLatin1Char(' ') +
                             tr("It is not loaded now; it stays in the add-in list and may be loaded from there."));
  answered.insert(identity.toQString(), again);
  return again;
}

void CKrAddinLoadGuard::TerminationServed() { g_served.store(true); }

void CKrAddinLoadGuard::SetTerminationQuery(unsigned (*count)(), int (*signalNumber)())
{
  g_requestCount.store(count);
  g_requestedSignal.store(signalNumber);
}

void CKrAddinLoadGuard::Connected(const CKrString& name, const CKrString& identity, const void* code)
{
  Disconnected(identity);
  std::vector<std::pair<uintptr_t, uintptr_t>> ranges = segmentsHolding(code);
  if (!ranges.empty())
    g_connected.push_back({name, identity, std::move(ranges)});
}

void CKrAddinLoadGuard::Disconnected(const CKrString& identity)
{
  for (auto it = g_connected.begin(); it != g_connected.end();)
    it = it->identity == identity ? g_connected.erase(it) : it + 1;
}

CKrString CKrAddinLoadGuard::NoteCrash(const std::vector<void*>& frames)
{
  for (void* frame : frames)
  {
    const uintptr_t address = reinterpret_cast<uintptr_t>(frame);
    for (const ConnectedCode& code : g_connected)
      for (const auto& range : code.ranges)
        if (address >= range.first && address < range.second)
        {
          writeMark(kCrashGroup, code.identity);
          writeError(tr("The program crashed in the code of the add-in %1; the next start does not load it "
                        "without asking.")
                         .arg(code.name.toQString()));
          return code.name;
        }
  }
  return CKrString();
}

// The library stands in for the C library's ends without exit handlers, so
// that an add-in's call of them during its load is told too.
extern "C" __attribute__((visibility("default"))) void _exit(int status) { endProcess(status); }
extern "C" __attribute__((visibility("default"))) void _Exit(int status) noexcept { endProcess(status); }
