// What the proxies' event sinks keep and use while they call the hooks that
// add-ins registered: the hooks per event id, newest first, and a watch on an
// interface object handed to an event, which tells whether it died during the
// dispatch.
#pragma once

#include <QList>

#include <om/omExport.h>
#include <omi/omConnection.h>

class omObject;

// A registered callback: the context handed back untouched, the plain function.
struct omEventHookPtr
{
  void* context = nullptr;
  void* callback = nullptr;
  bool operator==(const omEventHookPtr& other) const
  {
    return context == other.context && callback == other.callback;
  }
};

class OM_INTERFACE_API omEventHooks
{
public:
  // Stores the hook under id ahead of the older ones of that id; an equal hook
  // already stored there is not stored twice. 1 in both cases.
  int add(int id, void* context, void* callback);
  // Removes every hook under id equal to (context, callback); 1, also when none was there.
  int remove(int id, void* context, void* callback);
  // A copy of the hooks of id, newest first: what one dispatch calls.
  QList<omEventHookPtr> copyOf(int id) const;

private:
  struct Entry
  {
    int id;
    omEventHookPtr hook;
  };
  QList<Entry> m_entries;
};

// Watches an interface object for the length of one dispatch. A null object
// counts as alive (it stays null); an object that is no link manager cannot
// die unseen and counts as alive too.
class OM_INTERFACE_API omEventArgWatch
{
public:
  explicit omEventArgWatch(omObject* interfaceObject);
  omEventArgWatch(const omEventArgWatch&) = delete;
  omEventArgWatch& operator=(const omEventArgWatch&) = delete;
  bool alive() const;

private:
  bool m_watched = false;
  omConnection m_link;
};
