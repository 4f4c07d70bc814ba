// Hooks of the proxies' event sinks and the watch on an event's argument.
#include <omi/omEventHooks.h>

#include <om/omObject.h>

int omEventHooks::add(int id, void* context, void* callback)
{
  const omEventHookPtr hook{context, callback};
  for (const Entry& entry : m_entries) {
    if (entry.id == id && entry.hook == hook)
      return 1;
  }
  m_entries.prepend(Entry{id, hook});
  return 1;
}

int omEventHooks::remove(int id, void* context, void* callback)
{
  const omEventHookPtr hook{context, callback};
  for (int i = m_entries.size() - 1; i >= 0; --i) {
    if (m_entries.at(i).id == id && m_entries.at(i).hook == hook)
      m_entries.removeAt(i);
  }
  return 1;
}

QList<omEventHookPtr> omEventHooks::copyOf(int id) const
{
  QList<omEventHookPtr> hooks;
  for (const Entry& entry : m_entries) {
    if (entry.id == id)
      hooks.append(entry.hook);
  }
  return hooks;
}

omEventArgWatch::omEventArgWatch(omObject* interfaceObject)
{
  if (omConnectionMgr* manager = dynamic_cast<omConnectionMgr*>(interfaceObject)) {
    m_link.connect(manager);
    m_watched = true;
  }
}

bool omEventArgWatch::alive() const
{
  return !m_watched || m_link.peer() != nullptr;
}
