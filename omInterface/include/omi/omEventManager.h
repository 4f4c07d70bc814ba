// The event manager that an interface object of an event-bearing class embeds:
// the sinks registered with it, in order. It is itself the sink that the
// interface object registers with its wrapper.
#pragma once

#include <QList>

template <typename Sink>
class omEventManager : public Sink
{
public:
  // 1, or 0 when the sink is null or already registered.
  int add(Sink* sink)
  {
    if (sink == nullptr || has(sink))
      return 0;
    m_sinks.append(sink);
    return 1;
  }
  // 1, or 0 when the sink is not registered.
  int remove(Sink* sink)
  {
    for (int i = 0; i < m_sinks.size(); ++i) {
      if (m_sinks.at(i) == sink) {
        m_sinks.removeAt(i);
        return 1;
      }
    }
    return 0;
  }
  // A plain loop: the library exports no instances of the standard algorithms.
  bool has(Sink* sink) const
  {
    for (Sink* registered : m_sinks) {
      if (registered == sink)
        return true;
    }
    return false;
  }
  const QList<Sink*>& sinks() const { return m_sinks; }

private:
  QList<Sink*> m_sinks;
};
