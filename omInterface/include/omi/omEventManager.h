// The event manager that an interface object of an event-bearing class embeds:
// the sinks registered with it, in order. It is itself the sink that the
// interface object registers with its wrapper.
#pragma once

#include <QList>

// Whether a manager still lives, shared by the manager and the dispatches
// under way (hand-counted: the library exports no standard-library instances).
struct omEventLifeCell
{
  bool alive = true;
  int holders = 1;
};

class omEventManagerLife
{
public:
  explicit omEventManagerLife(omEventLifeCell* cell) : m_cell(cell) { ++m_cell->holders; }
  omEventManagerLife(const omEventManagerLife& other) : m_cell(other.m_cell) { ++m_cell->holders; }
  omEventManagerLife& operator=(const omEventManagerLife&) = delete;
  ~omEventManagerLife() { release(m_cell); }
  // True while the manager it was taken from lives.
  bool operator*() const { return m_cell->alive; }
  static void release(omEventLifeCell* cell)
  {
    if (--cell->holders == 0)
      delete cell;
  }

private:
  omEventLifeCell* m_cell;
};

template <typename Sink>
class omEventManager : public Sink
{
public:
  omEventManager() = default;
  omEventManager(const omEventManager&) = delete;
  omEventManager& operator=(const omEventManager&) = delete;
  // A dispatch under way sees the manager die (a hook closed what it belongs to).
  ~omEventManager()
  {
    m_life->alive = false;
    omEventManagerLife::release(m_life);
  }
  omEventManagerLife lifeOf() const { return omEventManagerLife(m_life); }

  // 1, or 0 when the sink is null or already registered.
  int add(Sink* sink)
  {
    if (sink == nullptr || has(sink))
      return 0;
    m_sinks.append(sink);
    m_turns.append(++m_lastTurn);
    return 1;
  }
  // 1, or 0 when the sink is not registered.
  int remove(Sink* sink)
  {
    for (int i = 0; i < m_sinks.size(); ++i) {
      if (m_sinks.at(i) == sink) {
        m_sinks.removeAt(i);
        m_turns.removeAt(i);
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
  bool hasSinks() const { return !m_sinks.isEmpty(); }
  // The sink registered next after the one whose turn was *turn (0 before the
  // first), null when none is left; *turn becomes the new sink's turn. A dispatch
  // walks the live list with it, so a sink added while it runs is called too and
  // one removed is not, without any other sink missing the event or being called
  // twice (a sink removed and registered again takes a new turn).
  Sink* next(quint64* turn) const
  {
    for (int i = 0; i < m_turns.size(); ++i) {
      if (m_turns.at(i) > *turn) {
        *turn = m_turns.at(i);
        return m_sinks.at(i);
      }
    }
    return nullptr;
  }

private:
  QList<Sink*> m_sinks;
  QList<quint64> m_turns;  // the turn of each sink, increasing with the list
  quint64 m_lastTurn = 0;
  omEventLifeCell* m_life = new omEventLifeCell;
};
