// The pool of cons cells the collector owns: blocks taken from the heap,
// their free cells on a list through the cells themselves, each linked to
// the next by the word of its tail (the cdr's object). A cons freed gives
// its cell back to the list and the next cons takes it, so that building
// and freeing lists costs no call of the heap a cell; a list freed whole
// goes back as it is linked, its last cell pointed at the rest. A list that
// holds no object but its own cells (atomsOnly) is not walked when it goes:
// it waits whole, and the next conses take its cells one by one, each
// letting its tail go as it is taken (so that what the list holds is
// touched once, when its cells are made again). Interpreters run on the GUI
// thread only, so the pool has no lock.
#pragma once

#include "krlisp/KrLispValue.h"

#include <cstddef>
#include <vector>

namespace KrLisp
{
class CellPool
{
public:
  // A cell still in use at unload keeps its block.
  ~CellPool() { release(); }
  void* take()
  {
    if (m_waiting)
      return takeWaiting();
    if (!m_free)
      grow();
    Cons* cell = m_free;
    m_free = static_cast<Cons*>(link(cell));
    ++m_live;
    return cell;
  }
  void give(void* p)
  {
    Cons* cell = static_cast<Cons*>(p);
    link(cell) = m_free;
    m_free = cell;
    --m_live;
  }
  // Cells of a list, first to last along their tails (count of them): each
  // tail's word is already the link to the next.
  void giveList(Cons* first, Cons* last, std::size_t count)
  {
    link(last) = m_free;
    m_free = first;
    m_live -= count;
  }
  // A list of atomsOnly whose last reference went: its first cell waits,
  // linked to the lists waiting before it by the word of its car.
  void wait(Cons* first)
  {
    waiting(first) = m_waiting;
    m_waiting = first;
  }
  // Gives the blocks back to the heap when no cell is in use.
  void release();
  CellCounts counts()
  {
    giveWaiting();
    return {m_live, m_blocks.size() * kCellsABlock};
  }

private:
  static Object*& link(Cons* cell) { return cell->cdr.objectWord(); }
  static Object*& waiting(Cons* cell) { return cell->car.objectWord(); }
  // The first cell of the lists waiting; its tail, when this was its last
  // reference, waits in its place.
  Cons* takeWaiting()
  {
    Cons* cell = m_waiting;
    Cons* before = static_cast<Cons*>(waiting(cell));
    Object* tail = cell->cdr.object(); // a cons of atomsOnly, if any
    if (tail && --tail->refs == 0)
    {
      waiting(static_cast<Cons*>(tail)) = before;
      before = static_cast<Cons*>(tail);
    }
    m_waiting = before;
    return cell;
  }
  void giveWaiting()
  {
    while (m_waiting)
      give(takeWaiting());
  }
  static constexpr std::size_t kCellSize = (sizeof(Cons) + alignof(Cons) - 1) / alignof(Cons) * alignof(Cons);
  static constexpr std::size_t kCellsABlock = 1024;

  void grow();

  Cons* m_free = nullptr;
  Cons* m_waiting = nullptr;
  std::size_t m_live = 0;
  std::vector<void*> m_blocks;
};

#if defined(__GNUC__)
__attribute__((visibility("hidden")))
#endif
extern CellPool g_consCells;

// A cons made from the pool in place of the heap (freed as any cons is).
inline Value NewCons(Value car, Value cdr)
{
  return Value(::new (g_consCells.take()) Cons(std::move(car), std::move(cdr)));
}
} // namespace KrLisp
