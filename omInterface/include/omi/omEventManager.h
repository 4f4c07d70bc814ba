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
    if (sink == nullptr || m_sinks.contains(sink))
      return 0;
    m_sinks.append(sink);
    return 1;
  }
  // 1, or 0 when the sink is not registered.
  int remove(Sink* sink)
  {
    return m_sinks.removeOne(sink) ? 1 : 0;
  }
  const QList<Sink*>& sinks() const { return m_sinks; }

private:
  QList<Sink*> m_sinks;
};
