// Parts of a DXF file formatted on worker threads and joined in order.
//
// The calling thread prepares each part (it opens the objects the part
// writes and holds them, so that no worker changes an object's open state
// or fires its notices; those whose opening and closing notify nothing it
// opens without the open's calls, in Part::quiet), the workers format the
// parts into bytes, reading what is held without references of their own,
// and the calling thread takes the bytes of each part in the list's order,
// then lets the part's objects go. A few parts are in hand at a time; their
// buffers are used again.
#pragma once

#include <kit/DbObject.h>
#include <kit/OdStreamBuf.h>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dxfwrite
{
// A stream that appends to a string that the caller sets (no zero fill,
// its room kept from one use to the next).
class PartBytes : public OdStreamBuf
{
public:
  void setTarget(std::string* pBytes) { m_pBytes = pBytes; }
  OdUInt64 tell() override { return m_pBytes ? m_pBytes->size() : 0; }
  OdUInt64 length() override { return tell(); }
  void putByte(OdUInt8 value) override { m_pBytes->push_back(char(value)); }
  void putBytes(const void* buffer, OdUInt32 numBytes) override
  {
    m_pBytes->append(static_cast<const char*>(buffer), numBytes);
  }

private:
  std::string* m_pBytes = nullptr;
};

struct Part
{
  size_t begin = 0, end = 0; // items
  std::vector<OdDbObjectPtr> held;
  std::vector<OdDbObjectPtr> quiet; // opened for read where opening and closing notify nothing (closed so)
  std::string bytes;
  std::exception_ptr error; // what stopped the formatting (the bytes up to it kept)
  enum State { kFree, kReady, kTaken, kDone } state = kFree;
};

// Workers: 0 for one a core (at most 16); the environment's
// OMBREL_DXF_WRITE_WORKERS sets it for measurements and tests.
unsigned writeWorkers();
// The fewest items that are shared out (OMBREL_DXF_WRITE_PARALLEL_MIN).
size_t writeParallelMin();

// Calls work(piece) for every piece in [0, pieces), on up to `workers`
// threads (this one among them), and returns when all are done. The first
// error of a piece is raised then.
void shareOut(size_t pieces, unsigned workers, const std::function<void(size_t)>& work);

// Bytes handed to a stream by a thread of its own, in the order given, so
// that the thread that gives them goes on at once. The buffers given are
// swapped for empty ones with room (used again). An error of the stream is
// raised by the next put, or by finish.
class StreamFeeder
{
public:
  explicit StreamFeeder(OdStreamBuf* pStream);
  StreamFeeder(const StreamFeeder&) = delete;
  StreamFeeder& operator=(const StreamFeeder&) = delete;
  ~StreamFeeder(); // waits, errors dropped (after an error of the caller)

  // Takes the bytes (leaving `bytes` empty, with room).
  void put(std::string& bytes);
  // Waits until every byte is in the stream; raises the stream's error.
  void finish();

private:
  void feed();
  void write(const std::string& bytes);
  void join();

  OdStreamBuf* m_pStream;
  std::vector<std::string> m_queue, m_spare; // given, in order; emptied, with room
  size_t m_queueFront = 0;
  bool m_closing = false;
  std::exception_ptr m_error;
  std::mutex m_lock;
  std::condition_variable m_given, m_taken;
  std::thread m_thread; // none: put writes itself
};

class PartRunner
{
public:
  using Prepare = std::function<void(Part&)>;               // this thread
  using Format = std::function<void(unsigned worker, Part&)>; // a worker; bytes to part.bytes
  using Deliver = std::function<void(Part&)>;                // this thread, in order

  // workers: threads that format (format's worker index is below it).
  explicit PartRunner(unsigned workers) : m_workers(workers) {}
  PartRunner(const PartRunner&) = delete;
  PartRunner& operator=(const PartRunner&) = delete;
  ~PartRunner() { stop(); }

  // Runs the items [0, items) in parts of perPart. An error of a part is
  // raised after the part's bytes are delivered; the workers are stopped
  // before anything leaves.
  void run(size_t items, size_t perPart, const Prepare& prepare, const Format& format, const Deliver& deliver);

private:
  void runShared(size_t count, size_t perPart, size_t items, const Prepare& prepare, const Deliver& deliver);
  void work(unsigned w);
  void stop();

  unsigned m_workers;
  const Format* m_format = nullptr;
  std::vector<std::unique_ptr<Part>> m_parts; // a ring
  std::vector<size_t> m_queue;               // ready parts (ring indices), taken from the front
  size_t m_queueFront = 0;
  bool m_stop = false;
  std::mutex m_lock;
  std::condition_variable m_work, m_done;
  std::vector<std::thread> m_threads;
};
} // namespace dxfwrite
