// The thread-pool module: a fixed set of worker threads fed from one queue.
// Unloading the module ends its threads, so that none runs code of an
// unloaded library.
#include <kit/RxThreadPoolService.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
class ThreadPoolModule : public OdRxThreadPoolService
{
public:
  void initApp() override {}
  void uninitApp() override { stop(); }

  bool start(unsigned int numThreads) override
  {
    std::lock_guard<std::mutex> control(m_controlLock);
    if (!m_threads.empty())
      return true;
    if (numThreads == 0)
      numThreads = std::max(1u, std::thread::hardware_concurrency());
    {
      std::lock_guard<std::mutex> g(m_lock);
      m_stopping = false;
    }
    try
    {
      for (unsigned int i = 0; i < numThreads; ++i)
        m_threads.emplace_back([this] { run(); });
    }
    catch (const std::system_error&)
    {
      // Fewer threads than asked for still make a pool.
    }
    std::lock_guard<std::mutex> g(m_lock);
    m_threadCount = unsigned(m_threads.size());
    return m_threadCount > 0;
  }

  void stop() override
  {
    std::lock_guard<std::mutex> control(m_controlLock);
    {
      std::lock_guard<std::mutex> g(m_lock);
      m_stopping = true;
      m_threadCount = 0; // refuses new work from here on
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
      t.join();
    m_threads.clear();
  }

  bool isRunning() const override { return numThreads() > 0; }

  unsigned int numThreads() const override
  {
    std::lock_guard<std::mutex> g(m_lock);
    return m_threadCount;
  }

  bool post(Work work) override
  {
    if (!work)
      return false;
    {
      std::lock_guard<std::mutex> g(m_lock);
      if (m_threadCount == 0)
        return false;
      m_queue.push_back(std::move(work));
      ++m_pending;
    }
    m_wake.notify_one();
    return true;
  }

  // Not to be called from a work item: it would wait for itself.
  void wait() override
  {
    std::unique_lock<std::mutex> g(m_lock);
    m_idle.wait(g, [this] { return m_pending == 0; });
  }

private:
  void run()
  {
    std::unique_lock<std::mutex> g(m_lock);
    for (;;)
    {
      m_wake.wait(g, [this] { return m_stopping || !m_queue.empty(); });
      if (m_queue.empty())
        return; // stopping, and everything queued has been taken
      Work work = std::move(m_queue.front());
      m_queue.pop_front();
      g.unlock();
      try
      {
        work();
      }
      catch (...)
      {
        // The work's own failure; the thread goes on with the next.
      }
      work = nullptr;
      g.lock();
      if (--m_pending == 0)
        m_idle.notify_all();
    }
  }

  // m_controlLock orders start and stop and guards m_threads; m_lock guards
  // the rest. Work items may post (and ask) while the pool stops.
  std::mutex m_controlLock;
  std::vector<std::thread> m_threads;
  mutable std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Work> m_queue;
  size_t m_pending = 0;
  unsigned int m_threadCount = 0;
  bool m_stopping = false;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(ThreadPoolModule)
