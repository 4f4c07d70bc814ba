#include "DxfWriteParts.h"

#include "db/core/DbObjectImpl.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <system_error>

namespace dxfwrite
{
unsigned writeWorkers()
{
  unsigned n = 0;
  if (const char* w = std::getenv("OMBREL_DXF_WRITE_WORKERS"))
    n = unsigned(std::strtoul(w, nullptr, 10));
  if (n == 0)
    n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  return n;
}

size_t writeParallelMin()
{
  if (const char* m = std::getenv("OMBREL_DXF_WRITE_PARALLEL_MIN"))
    return size_t(std::strtoull(m, nullptr, 10));
  return 4096;
}

void shareOut(size_t pieces, unsigned workers, const std::function<void(size_t)>& work)
{
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::exception_ptr error;
  auto run = [&] {
    for (size_t k; (k = next.fetch_add(1)) < pieces;)
      try
      {
        work(k);
      }
      catch (...)
      {
        std::lock_guard<std::mutex> guard(lock);
        if (!error)
          error = std::current_exception();
      }
  };
  std::vector<std::thread> threads;
  try
  {
    for (size_t t = 1; t < std::min<size_t>(workers, pieces); ++t)
      threads.emplace_back(run);
  }
  catch (const std::system_error&)
  {
    // (fewer threads: the pieces are taken by those there are)
  }
  run();
  for (std::thread& t : threads)
    t.join();
  if (error)
    std::rethrow_exception(error);
}

StreamFeeder::StreamFeeder(OdStreamBuf* pStream) : m_pStream(pStream)
{
  try
  {
    m_thread = std::thread([this] { feed(); });
  }
  catch (const std::system_error&)
  {
  }
}

StreamFeeder::~StreamFeeder() { join(); }

void StreamFeeder::write(const std::string& bytes)
{
  for (size_t at = 0; at < bytes.size(); at += size_t(1) << 30)
    m_pStream->putBytes(bytes.data() + at, OdUInt32(std::min(bytes.size() - at, size_t(1) << 30)));
}

void StreamFeeder::put(std::string& bytes)
{
  if (!m_thread.joinable())
  {
    write(bytes);
    bytes.clear();
    return;
  }
  std::string room;
  {
    std::unique_lock<std::mutex> lock(m_lock);
    // a few buffers on their way at the most
    m_taken.wait(lock, [this] { return m_error || m_queue.size() - m_queueFront < 16; });
    if (m_error)
      std::rethrow_exception(m_error);
    if (!m_spare.empty())
    {
      room.swap(m_spare.back());
      m_spare.pop_back();
    }
    if (m_queueFront == m_queue.size())
    {
      m_queue.clear();
      m_queueFront = 0;
    }
    m_queue.emplace_back();
    m_queue.back().swap(bytes);
  }
  m_given.notify_one();
  bytes.swap(room);
  bytes.clear();
}

void StreamFeeder::feed()
{
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;)
  {
    m_given.wait(lock, [this] { return m_closing || m_queueFront < m_queue.size(); });
    if (m_queueFront == m_queue.size())
      return; // closing, all written
    std::string bytes;
    bytes.swap(m_queue[m_queueFront]);
    lock.unlock();
    std::exception_ptr error;
    try
    {
      if (!m_error)
        write(bytes);
    }
    catch (...)
    {
      error = std::current_exception();
    }
    bytes.clear();
    lock.lock();
    ++m_queueFront;
    if (error && !m_error)
      m_error = error;
    if (m_spare.size() < 16)
      m_spare.push_back(std::move(bytes));
    m_taken.notify_all();
  }
}

void StreamFeeder::join()
{
  if (!m_thread.joinable())
    return;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_closing = true;
  }
  m_given.notify_all();
  m_thread.join();
}

void StreamFeeder::finish()
{
  join();
  if (m_error)
    std::rethrow_exception(m_error);
}

namespace
{
// Closes the objects in order; the workers read them last, so each is
// fetched for writing a few ahead. Those opened quietly are closed so,
// where no one else holds them (one held elsewhere too closes with its
// last holder).
void letGo(dxfwrite::Part& part)
{
  enum { kAhead = 8 };
  std::vector<OdDbObjectPtr>& held = part.held;
  for (size_t i = 0; i < held.size(); ++i)
  {
    if (i + kAhead < held.size())
      __builtin_prefetch(held[i + kAhead].get(), 1);
    held[i].release();
  }
  held.clear();
  std::vector<OdDbObjectPtr>& quiet = part.quiet;
  for (size_t i = 0; i < quiet.size(); ++i)
  {
    if (i + kAhead < quiet.size())
      __builtin_prefetch(quiet[i + kAhead].get(), 1);
    OdDbObject* p = quiet[i].get();
    if (OdDbObjectImpl::refs(p) == 2) // (its database's and this)
      OdDbObjectImpl::setMode(p, OdDb::kNotOpen);
    quiet[i].release();
  }
  quiet.clear();
}
}

void PartRunner::run(size_t items, size_t perPart, const Prepare& prepare, const Format& format,
                     const Deliver& deliver)
{
  perPart = std::max<size_t>(perPart, 1);
  const size_t count = (items + perPart - 1) / perPart;
  // parts in hand: enough to keep every worker busy while this thread delivers
  const size_t window = std::max<size_t>(2, size_t(m_workers) * 3);
  m_parts.clear();
  for (size_t i = 0; i < std::min(window, count); ++i)
  {
    m_parts.emplace_back(new Part);
    m_parts.back()->bytes.reserve(perPart * 256); // (entities take about 200 bytes)
  }
  m_format = &format;
  m_queue.clear();
  m_queueFront = 0;
  m_stop = false;
  try
  {
    for (unsigned w = 0; w < m_workers; ++w)
      m_threads.emplace_back([this, w] { work(w); });
  }
  catch (const std::system_error&)
  {
    stop();
  }
  if (m_threads.empty())
  {
    // no thread to be had: the parts one after the other, here
    for (size_t k = 0; k < count; ++k)
    {
      Part& part = *m_parts[0];
      part.begin = k * perPart;
      part.end = std::min(items, part.begin + perPart);
      part.bytes.clear();
      part.error = nullptr;
      prepare(part);
      try
      {
        format(0, part);
      }
      catch (...)
      {
        part.error = std::current_exception();
      }
      deliver(part);
      letGo(part);
      if (part.error)
        std::rethrow_exception(part.error);
    }
    return;
  }
  try
  {
    runShared(count, perPart, items, prepare, deliver);
  }
  catch (...)
  {
    stop();
    throw;
  }
  stop();
}

void PartRunner::runShared(size_t count, size_t perPart, size_t items, const Prepare& prepare, const Deliver& deliver)
{
  size_t prepared = 0;
  enum { kWakeEvery = 3 };
  size_t unwoken = 0; // parts given since a worker was woken
  for (size_t k = 0; k < count; ++k)
  {
    // the parts ahead, as far as the ring reaches
    for (; prepared < count && prepared < k + m_parts.size(); ++prepared)
    {
      Part& part = *m_parts[prepared % m_parts.size()];
      part.begin = prepared * perPart;
      part.end = std::min(items, part.begin + perPart);
      part.held.clear();
      part.bytes.clear();
      part.error = nullptr;
      prepare(part);
      {
        std::lock_guard<std::mutex> lock(m_lock);
        part.state = Part::kReady;
        m_queue.push_back(prepared % m_parts.size());
      }
      // (a worker woken takes this thread's core on a busy machine: one is
      // woken for a few parts, and those that are busy take the others as
      // they finish theirs)
      if (++unwoken >= kWakeEvery)
      {
        m_work.notify_one();
        unwoken = 0;
      }
    }
    Part& part = *m_parts[k % m_parts.size()];
    {
      std::unique_lock<std::mutex> lock(m_lock);
      if (unwoken && part.state != Part::kDone)
      {
        // every part is taken before this thread waits
        m_work.notify_all();
        unwoken = 0;
      }
      m_done.wait(lock, [&part] { return part.state == Part::kDone; });
      part.state = Part::kFree;
    }
    const std::exception_ptr error = part.error;
    if (error)
      stop(); // (nothing of a later part is wanted)
    deliver(part);
    letGo(part);
    if (error)
      std::rethrow_exception(error);
  }
}

void PartRunner::work(unsigned w)
{
  for (;;)
  {
    Part* part = nullptr;
    {
      std::unique_lock<std::mutex> lock(m_lock);
      m_work.wait(lock, [this] { return m_stop || m_queueFront < m_queue.size(); });
      if (m_stop)
        return;
      part = m_parts[m_queue[m_queueFront++]].get();
      part->state = Part::kTaken;
    }
    try
    {
      (*m_format)(w, *part);
    }
    catch (...)
    {
      part->error = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(m_lock);
      part->state = Part::kDone;
    }
    m_done.notify_all();
  }
}

void PartRunner::stop()
{
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_stop = true;
  }
  m_work.notify_all();
  for (std::thread& t : m_threads)
    t.join();
  m_threads.clear();
}
} // namespace dxfwrite
