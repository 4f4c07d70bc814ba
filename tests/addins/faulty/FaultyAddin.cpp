// A test add-in built once per fault (FAULTY_FAULT): it writes its name and
// each step to the OMBREL_SAMPLE_TRACE file, then its connect crashes,
// aborts, never returns, calls exit(3) or _exit(0), or its static constructor crashes;
// "thread_segv" connects and starts a thread of its own that crashes once the
// OMBREL_FAULTY_TRIGGER file exists, "thread_overflow" one that then runs
// out of its stack, "unload_segv" crashes in its disconnect;
// "none" connects, and its constructor first writes its name into the
// OMBREL_FAULTY_MARKER file, to show whether its library was opened at all.
// Compiled with no Qt include folder.
#include <om/omApplication_c.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

#define FAULTY_EXPORT extern "C" __attribute__((visibility("default")))

#define FAULTY_NONE 0
#define FAULTY_SEGV 1
#define FAULTY_ABORT 2
#define FAULTY_HANG 3
#define FAULTY_EXIT 4
#define FAULTY_CONSTRUCTOR_SEGV 5
#define FAULTY_THREAD_SEGV 6
#define FAULTY_UNLOAD_SEGV 7
#define FAULTY_THREAD_OVERFLOW 8
#define FAULTY_QUICK_EXIT 9

namespace
{
omApplication_c* g_application = nullptr;

void append(const char* variable, const char* text)
{
  const char* path = std::getenv(variable);
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s %s\n", FAULTY_NAME, text);
    std::fclose(file);
  }
}

void crash()
{
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

// A recursion without end: the stack runs out.
__attribute__((noinline)) int recurse(int depth)
{
  volatile char frame[1024];
  frame[depth % 1024] = char(depth);
  return recurse(depth + 1) + frame[(depth * 7) % 1024];
}

// The add-in's own thread: it waits for the trigger file, then crashes.
void* crashWhenTriggered(void*)
{
  const char* trigger = std::getenv("OMBREL_FAULTY_TRIGGER");
  while (trigger == nullptr || ::access(trigger, F_OK) != 0)
    ::usleep(20000);
  append("OMBREL_SAMPLE_TRACE", "thread crashing");
  if (FAULTY_FAULT == FAULTY_THREAD_OVERFLOW)
    recurse(0);
  crash();
  return nullptr;
}

struct Opened
{
  Opened()
  {
    append("OMBREL_FAULTY_MARKER", "opened");
    append("OMBREL_SAMPLE_TRACE", "opened");
    if (FAULTY_FAULT == FAULTY_CONSTRUCTOR_SEGV)
      crash();
  }
} g_opened;
} // namespace

FAULTY_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  append("OMBREL_SAMPLE_TRACE", "connecting");
  switch (FAULTY_FAULT) {
  case FAULTY_SEGV: crash(); break;
  case FAULTY_ABORT: std::abort();
  case FAULTY_HANG:
    for (;;)
      ::pause();
  case FAULTY_EXIT: std::exit(3);
  case FAULTY_QUICK_EXIT: ::_exit(0);
  case FAULTY_THREAD_SEGV:
  case FAULTY_THREAD_OVERFLOW: {
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, crashWhenTriggered, nullptr) == 0)
      ::pthread_detach(thread);
    break;
  }
  default: break;
  }
  delete g_application;
  g_application = application;
  append("OMBREL_SAMPLE_TRACE", "connected");
  return true;
}

FAULTY_EXPORT bool disconnectFromOmbrel()
{
  append("OMBREL_SAMPLE_TRACE", "disconnecting");
  if (FAULTY_FAULT == FAULTY_UNLOAD_SEGV)
    crash();
  delete g_application;
  g_application = nullptr;
  return true;
}
