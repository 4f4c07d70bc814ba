// The handlers only write the signal number into a pipe (the one thing a
// handler may safely do); the notifier reads it on its own thread.
#include <native/KrTerminationNotifier.h>

#include <QByteArray>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace
{
const int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof(kTerminationSignals) / sizeof(kTerminationSignals[0]);
struct sigaction s_previous[kSignalCount];
int s_pipe[2] = {-1, -1};
std::atomic<bool> s_taken{false};
// Lock-free, so the handler may set it; work that never returns to the event
// loop reads it.
std::atomic<bool> s_requested{false};
std::atomic<int> s_signal{0};
std::atomic<unsigned> s_count{0};

void onTerminationSignal(int sig)
{
  const int savedErrno = errno;
  s_signal.store(sig);
  s_count.fetch_add(1);
  s_requested.store(true);
  const unsigned char byte = static_cast<unsigned char>(sig);
  // A full pipe drops the request: enough of them are waiting already.
  [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
  errno = savedErrno;
}
}

CKrTerminationNotifier::CKrTerminationNotifier(QObject* parent) : QObject(parent)
{
  if (s_taken.exchange(true))
    return;
  if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
  {
    s_pipe[0] = s_pipe[1] = -1;
    s_taken = false;
    return;
  }
  struct sigaction action{};
  action.sa_handler = onTerminationSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i)
    ::sigaction(kTerminationSignals[i], &action, &s_previous[i]);

  m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &CKrTerminationNotifier::onReadable);
  m_active = true;
}

CKrTerminationNotifier::~CKrTerminationNotifier()
{
  if (!m_active)
    return;
  for (int i = 0; i < kSignalCount; ++i)
    ::sigaction(kTerminationSignals[i], &s_previous[i], nullptr);
  delete m_notifier;
  ::close(s_pipe[0]);
  ::close(s_pipe[1]);
  s_pipe[0] = s_pipe[1] = -1;
  s_taken = false;
}

bool CKrTerminationNotifier::IsRequested() { return s_requested.load(); }

unsigned CKrTerminationNotifier::RequestCount() { return s_count.load(); }

int CKrTerminationNotifier::RequestedSignal() { return s_signal.load(); }

void CKrTerminationNotifier::onReadable()
{
  QByteArray requests;
  unsigned char bytes[64];
  for (;;)
  {
    const ssize_t count = ::read(s_pipe[0], bytes, sizeof(bytes));
    if (count <= 0)
      break;
    requests.append(reinterpret_cast<const char*>(bytes), static_cast<int>(count));
  }
  // A receiver may delete the notifier.
  QPointer<CKrTerminationNotifier> self(this);
  for (char request : requests)
  {
    if (!self)
      return;
    emit terminationRequested(static_cast<unsigned char>(request));
  }
}
