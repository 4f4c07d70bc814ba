// Work spread over the drawing threads.
#pragma once

#include <thread>
#include <utility>
#include <vector>

namespace KrDisplay
{
// Runs work(0) on the calling thread and work(1) .. work(threads - 1) on
// threads of their own; returns when all have ended.
template <class Work>
void runOnThreads(unsigned threads, const Work& work)
{
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t)
    workers.emplace_back(work, t);
  work(0);
  for (std::thread& worker : workers)
    worker.join();
}

// A thread joined when it goes out of scope, also when an error leaves it.
class JoinedThread
{
public:
  template <class Work>
  explicit JoinedThread(Work&& work) : m_thread(std::forward<Work>(work))
  {
  }
  JoinedThread(const JoinedThread&) = delete;
  JoinedThread& operator=(const JoinedThread&) = delete;
  ~JoinedThread() { join(); }
  void join()
  {
    if (m_thread.joinable())
      m_thread.join();
  }

private:
  std::thread m_thread;
};
} // namespace KrDisplay
