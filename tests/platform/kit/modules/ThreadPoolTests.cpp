// The thread-pool module: its service starts worker threads that run the
// queued work, survives failing work, and ends its threads when it stops or
// its module unloads.
#include "StagedKitModule.h"

#include <kit/RxThreadPoolService.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace threadpool
{
class ThreadPool : public StagedKitModule
{
protected:
  ThreadPool() : StagedKitModule(L"ThreadPool") {}
  void SetUp() override
  {
    StagedKitModule::SetUp();
    m_pool = OdRxThreadPoolService::cast(m_module.get());
    ASSERT_FALSE(m_pool.isNull());
  }
  void TearDown() override
  {
    m_pool.release();
    StagedKitModule::TearDown();
  }
  OdRxThreadPoolServicePtr m_pool;
};

TEST_F(ThreadPool, RefusesWorkUntilStarted)
{
  EXPECT_FALSE(m_pool->isRunning());
  EXPECT_EQ(m_pool->numThreads(), 0u);
  bool ran = false;
  EXPECT_FALSE(m_pool->post([&] { ran = true; }));
  m_pool->wait();
  EXPECT_FALSE(ran);
}

TEST_F(ThreadPool, RunsAllWorkOnItsThreads)
{
  ASSERT_TRUE(m_pool->start(3));
  EXPECT_EQ(m_pool->numThreads(), 3u);
  EXPECT_TRUE(m_pool->start(5)) << "a running pool keeps its threads";
  EXPECT_EQ(m_pool->numThreads(), 3u);

  std::mutex lock;
  std::set<std::thread::id> threads;
  std::atomic<int> done{0};
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(m_pool->post([&] {
      {
        std::lock_guard<std::mutex> g(lock);
        threads.insert(std::this_thread::get_id());
      }
      ++done;
    }));
  m_pool->wait();
  EXPECT_EQ(done.load(), 200);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  EXPECT_LE(threads.size(), 3u);
}

// Three items that each wait for the others can only end when three threads run them at once.
TEST_F(ThreadPool, WorkRunsInParallel)
{
  ASSERT_TRUE(m_pool->start(3));
  std::mutex lock;
  std::condition_variable all;
  int arrived = 0;
  std::atomic<int> met{0};
  for (int i = 0; i < 3; ++i)
    m_pool->post([&] {
      std::unique_lock<std::mutex> g(lock);
      ++arrived;
      all.notify_all();
      if (all.wait_for(g, std::chrono::seconds(10), [&] { return arrived == 3; }))
        ++met;
    });
  m_pool->wait();
  EXPECT_EQ(met.load(), 3);
}

TEST_F(ThreadPool, FailingWorkLeavesThePoolRunning)
{
  ASSERT_TRUE(m_pool->start(1));
  std::atomic<int> done{0};
  m_pool->post([] { throw OdError(eInvalidInput); });
  m_pool->post([] { throw 42; });
  m_pool->post([&] { ++done; });
  m_pool->wait();
  EXPECT_EQ(done.load(), 1);
  EXPECT_TRUE(m_pool->isRunning());
  EXPECT_FALSE(m_pool->post(OdRxThreadPoolService::Work())) << "empty work";
}

TEST_F(ThreadPool, WorkMayQueueMoreWork)
{
  ASSERT_TRUE(m_pool->start(2));
  std::atomic<int> done{0};
  OdRxThreadPoolService* pool = m_pool.get();
  m_pool->post([&, pool] {
    for (int i = 0; i < 10; ++i)
      pool->post([&] { ++done; });
  });
  // The first item is counted until after it has queued the ten, so wait waits for them too.
  m_pool->wait();
  EXPECT_EQ(done.load(), 10);
}

TEST_F(ThreadPool, StopRunsWhatWasQueuedAndTheNextStartWorks)
{
  ASSERT_TRUE(m_pool->start(1));
  std::atomic<int> done{0};
  for (int i = 0; i < 50; ++i)
    m_pool->post([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      ++done;
    });
  m_pool->stop();
  EXPECT_EQ(done.load(), 50);
  EXPECT_FALSE(m_pool->isRunning());
  EXPECT_FALSE(m_pool->post([&] { ++done; }));

  ASSERT_TRUE(m_pool->start(0));
  EXPECT_GE(m_pool->numThreads(), 1u);
  m_pool->post([&] { ++done; });
  m_pool->wait();
  EXPECT_EQ(done.load(), 51);
}

TEST_F(ThreadPool, WorkQueuedWhileStoppingIsRefused)
{
  ASSERT_TRUE(m_pool->start(1));
  std::atomic<bool> refused{false};
  OdRxThreadPoolService* pool = m_pool.get();
  m_pool->post([&, pool] {
    // Give stop time to begin; then the pool no longer takes work.
    while (pool->isRunning())
      std::this_thread::yield();
    refused = !pool->post([] {});
  });
  m_pool->stop();
  EXPECT_TRUE(refused.load());
}

// Unloading ends the threads before the module's code goes.
TEST_F(ThreadPool, UnloadEndsTheThreadsAfterTheQueuedWork)
{
  ASSERT_TRUE(m_pool->start(2));
  std::atomic<int> done{0};
  for (int i = 0; i < 20; ++i)
    m_pool->post([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      ++done;
    });
  m_pool.release();
  EXPECT_TRUE(unload());
  EXPECT_EQ(done.load(), 20);
}
} // namespace threadpool
