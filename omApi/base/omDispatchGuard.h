// Keeps what an event dispatch or an add-in's code runs in alive until the
// outermost dispatch has returned: objects a hook deletes and libraries a
// hook unloads are put off until then.
#pragma once

#include <functional>

class omObject;

class omDispatchGuard
{
public:
  // Opens one (possibly nested) dispatch; the last one to close runs what
  // was put off, in order.
  omDispatchGuard();
  ~omDispatchGuard();
  omDispatchGuard(const omDispatchGuard&) = delete;
  omDispatchGuard& operator=(const omDispatchGuard&) = delete;

  static bool active();
  // Runs the work now when no dispatch is under way, else when the last closes.
  static void later(std::function<void()> work);
  // Deletes the object now; during a dispatch its children (the interface
  // objects among them) now and the object itself once the dispatches have returned.
  static void deleteLater(omObject* object);
};
