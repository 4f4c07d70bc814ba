// The pool of cons cells the collector owns: blocks taken from the heap,
// their free cells on a list through the cells themselves. A cons freed
// gives its cell back to the list and the next cons takes it, so that
// building and freeing lists costs no call of the heap a cell. Interpreters
// run on the GUI thread only, so the pool has no lock.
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
    if (!m_free)
      grow();
    FreeCell* cell = m_free;
    m_free = cell->next;
    ++m_live;
    return cell;
  }
  void give(void* p)
  {
    FreeCell* cell = static_cast<FreeCell*>(p);
    cell->next = m_free;
    m_free = cell;
    --m_live;
  }
  // Gives the blocks back to the heap when no cell is in use.
  void release();
  CellCounts counts() const { return {m_live, m_blocks.size() * kCellsABlock}; }

private:
  struct FreeCell
  {
    FreeCell* next;
  };
  static constexpr std::size_t kCellSize = (sizeof(Cons) + alignof(Cons) - 1) / alignof(Cons) * alignof(Cons);
  static constexpr std::size_t kCellsABlock = 1024;
  static_assert(kCellSize >= sizeof(FreeCell), "a free cell holds its link");

  void grow();

  FreeCell* m_free = nullptr;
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
