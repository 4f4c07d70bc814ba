// The kit's thread pool, offered by the module "ThreadPool": worker threads
// that run the work handed to them, in the order it was queued.
#pragma once

#include <kit/RxModule.h>

#include <functional>

class KIT_EXPORT OdRxThreadPoolService : public OdRxModule
{
  ODRX_DECLARE_MEMBERS(OdRxThreadPoolService);

public:
  typedef std::function<void()> Work;

  // Starts the worker threads; 0 asks for one per processor core. A pool that
  // runs already keeps its threads. Answers whether the pool runs afterwards.
  virtual bool start(unsigned int numThreads = 0) = 0;
  // Runs what was queued, then ends the threads. The pool can start again.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
  virtual unsigned int numThreads() const = 0;
  // Queues the work; false (and nothing queued) while the pool does not run.
  // Work that throws ends without taking its thread with it.
  virtual bool post(Work work) = 0;
  // Returns when all work queued so far has ended.
  virtual void wait() = 0;
};
typedef OdSmartPtr<OdRxThreadPoolService> OdRxThreadPoolServicePtr;
