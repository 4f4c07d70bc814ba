// Termination requests of the system arrive as a Qt signal through the event
// loop; the process is not ended by them while the notifier lives. The
// application object is the test program's (KrSingleInstancePortTests.cpp).
#include <native/KrTerminationNotifier.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <signal.h>

#include <vector>

namespace
{
std::vector<int> runUntil(CKrTerminationNotifier& notifier, size_t count)
{
  std::vector<int> received;
  QObject::connect(&notifier, &CKrTerminationNotifier::terminationRequested,
                   [&](int sig) { received.push_back(sig); });
  QElapsedTimer timer;
  timer.start();
  while (received.size() < count && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return received;
}

void noteSignal(int) {}
}

TEST(TerminationNotifier, EachRequestArrivesAsASignalOfTheEventLoop)
{
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
  {
    CKrTerminationNotifier notifier;
    ASSERT_TRUE(notifier.isActive());
    ::raise(sig);
    EXPECT_EQ(runUntil(notifier, 1), std::vector<int>{sig}) << sig;
  }
}

TEST(TerminationNotifier, RequestsRaisedBeforeTheLoopRunsAllArriveInOrder)
{
  CKrTerminationNotifier notifier;
  ASSERT_TRUE(notifier.isActive());
  ::raise(SIGHUP);
  ::raise(SIGTERM);
  EXPECT_EQ(runUntil(notifier, 2), (std::vector<int>{SIGHUP, SIGTERM}));
}

TEST(TerminationNotifier, OneNotifierHoldsTheHandlersAndGivesThemBack)
{
  struct sigaction mine{};
  mine.sa_handler = noteSignal;
  sigemptyset(&mine.sa_mask);
  struct sigaction before[3];
  const int requests[] = {SIGTERM, SIGINT, SIGHUP};
  for (int i = 0; i < 3; ++i)
    ::sigaction(requests[i], &mine, &before[i]);
  {
    CKrTerminationNotifier first;
    CKrTerminationNotifier second;
    EXPECT_TRUE(first.isActive());
    EXPECT_FALSE(second.isActive());
  }
  for (int i = 0; i < 3; ++i)
  {
    struct sigaction now{};
    ::sigaction(requests[i], &before[i], &now);
    EXPECT_EQ(now.sa_handler, &noteSignal) << requests[i];
  }
  // Free again for the next notifier.
  CKrTerminationNotifier again;
  EXPECT_TRUE(again.isActive());
}
