#include <maker/KrEntityIndex.h>

#include <kernel/KrMemory.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseReactor.h>
#include <kit/DbEntity.h>
#include <kit/DbExtentsCopies.h>
#include <kit/OdError.h>

// Debian's Boost.Geometry still includes a header that Boost has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace
{
typedef bg::model::point<double, 2, bg::cs::cartesian> Point;
typedef bg::model::box<Point> Box;
// An entity's box and id, as its extents are taken.
typedef std::pair<Box, OdDbStub*> Value;
// The trees hold each entity as its slot in the entries, whose box it is.
typedef std::uint32_t Slot;
class Entries;
struct SlotBox
{
  typedef const Box& result_type;
  const Entries* entries;
  result_type operator()(Slot slot) const;
};
// The quadratic split inserts several times faster than R*, which counts
// when an undo brings back a hundred thousand entities; the trees are
// packed when they are first filled. Nodes of run-time parameters hold
// their elements in arrays of their own size (a leaf of slots is small).
typedef bgi::rtree<Slot, bgi::dynamic_quadratic, SlotBox> Tree;
const size_t kNodeElements = 16;

// Sorts ids by address: a radix sort over the bits by which they differ
// (a drawing's stubs lie within some hundred megabytes), std::sort for few.
void sortByAddress(std::vector<OdDbStub*>& ids)
{
  if (ids.size() < 4096)
    return std::sort(ids.begin(), ids.end());
  const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(*low);
  const std::uintptr_t range = reinterpret_cast<std::uintptr_t>(*high) - base;
  const int kBits = 11;
  std::vector<OdDbStub*> other(ids.size());
  for (int shift = 0; shift == 0 || (range >> shift) != 0; shift += kBits)
  {
    std::vector<size_t> start((size_t(1) << kBits) + 1, 0);
    const auto digit = [&](OdDbStub* id) {
      return ((reinterpret_cast<std::uintptr_t>(id) - base) >> shift) & ((std::uintptr_t(1) << kBits) - 1);
    };
    for (OdDbStub* id : ids)
      ++start[digit(id) + 1];
    for (size_t d = 1; d < start.size(); ++d)
      start[d] += start[d - 1];
    for (OdDbStub* id : ids)
      other[start[digit(id)]++] = id;
    ids.swap(other);
  }
}

Box boxOf(const OdGePoint2d& a, const OdGePoint2d& b)
{
  return Box(Point(std::min(a.x, b.x), std::min(a.y, b.y)), Point(std::max(a.x, b.x), std::max(a.y, b.y)));
}

const Box kEmptyBox(Point(1, 0), Point(0, 0));
bool isEmpty(const Box& box)
{
  return box.min_corner().get<0>() > box.max_corner().get<0>();
}

// The ids of the first fill: 32-bit steps of 8 bytes from the lowest when
// they all are so far from it (a drawing's stubs lie within some hundred
// megabytes), else whole.
class FixedIds
{
public:
  FixedIds() = default;
  // Room for the count ids that each(visit) runs through visit, to be added in turn.
  template <class Each>
  FixedIds(const Each& each, size_t count)
  {
    if (count == 0)
      return;
    std::uintptr_t low = UINTPTR_MAX, high = 0;
    each([&](OdDbStub* id) {
      low = std::min(low, address(id));
      high = std::max(high, address(id));
    });
    bool stepped = (high - low) / kStep <= UINT32_MAX;
    each([&](OdDbStub* id) { stepped = stepped && (address(id) - low) % kStep == 0; });
    m_base = low;
    m_stepped = stepped;
    if (stepped)
      m_steps.reserve(count);
    else
      m_whole.reserve(count);
  }

  void push_back(OdDbStub* id)
  {
    if (m_stepped)
      m_steps.push_back(std::uint32_t((address(id) - m_base) / kStep));
    else
      m_whole.push_back(id);
  }
  OdDbStub* operator[](size_t k) const
  {
    return m_stepped ? reinterpret_cast<OdDbStub*>(m_base + kStep * m_steps[k]) : m_whole[k];
  }
  void swap(size_t a, size_t b)
  {
    if (m_stepped)
      std::swap(m_steps[a], m_steps[b]);
    else
      std::swap(m_whole[a], m_whole[b]);
  }

private:
  static std::uintptr_t address(OdDbStub* id) { return reinterpret_cast<std::uintptr_t>(id); }
  static constexpr std::uintptr_t kStep = 8;
  std::uintptr_t m_base = 0;
  bool m_stepped = false;
  std::vector<std::uint32_t> m_steps;
  std::vector<OdDbStub*> m_whole;
};

// Where each entity the index holds is: its box, its id and its space, in
// a slot (36 bytes an entity) that the space's tree names. Those of the
// first fill lie in one range of slots a space, first in the order of
// their space's list (the gathered ones' boxes where they were worked out;
// a slot without extents is left empty), then in that of the leaves of the
// space's tree (a window reads a leaf's boxes side by side), found by id
// through their ranks in the order of the ids (4 bytes);
// an entity appended or changed since has a slot after them, found through
// a hash table, and its place in the ranges is left empty (an empty box).
// A slot is changed only while no tree holds it.
class Entries
{
public:
  struct Entry
  {
    Box box;
    OdDbStub* space;
  };
  struct Range
  {
    OdDbStub* space;
    Slot begin, end;
  };
  // The first fill's slots (the boxes after the gathered ones), each
  // space's slots that have extents in the order of its list (what its tree
  // is packed from), and the slot of each rank by id (none while each range
  // is in the order of its ids).
  struct Fill
  {
    const std::vector<Box>& first;
    std::vector<Box> rest;
    FixedIds ids;
    std::vector<Range> ranges;
    std::vector<std::vector<Slot>> orders;
    std::vector<Slot> ofRank;
    bool ranked = false; // (ofRank filled)
    size_t count = 0;

    // The model space's boxes and ids as gathered, then the lists' (all
    // only read: the entries take the gathered boxes as they are).
    Fill(const std::vector<Box>& gathered, const std::vector<OdDbStub*>& firstIds, OdDbStub* space,
         const std::map<OdDbStub*, std::vector<Value>>& lists)
        : first(gathered)
    {
      const auto each = [&](auto&& visit) {
        for (OdDbStub* id : firstIds)
          visit(id);
        for (const auto& list : lists)
          for (const Value& value : list.second)
            visit(value.second);
      };
      size_t total = firstIds.size();
      for (const auto& list : lists)
        total += list.second.size();
      ids = FixedIds(each, total);
      for (OdDbStub* id : firstIds)
        ids.push_back(id);
      if (space)
        ranged(space, 0);
      rest.reserve(total - firstIds.size());
      for (const auto& [other, list] : lists)
      {
        const Slot begin = size();
        for (const Value& value : list)
        {
          rest.push_back(value.first);
          ids.push_back(value.second);
        }
        ranged(other, begin);
      }
    }
    Slot size() const { return Slot(first.size() + rest.size()); }
    const Box& box(Slot slot) const { return slot < first.size() ? first[slot] : rest[slot - first.size()]; }

  private:
    // The slots from begin to the last one a space's range: its order, and
    // its ranks when its ids are not in order.
    void ranged(OdDbStub* space, Slot begin)
    {
      const Slot end = size();
      std::vector<Slot> order;
      order.reserve(end - begin);
      for (Slot slot = begin; slot < end; ++slot)
        if (!isEmpty(box(slot)))
          order.push_back(slot);
      count += order.size();
      bool sorted = true;
      for (Slot slot = begin; sorted && slot + 1 < end; ++slot)
        sorted = ids[slot] < ids[slot + 1];
      if (!sorted && !ranked)
        for (Slot slot = 0; slot < begin; ++slot)
          ofRank.push_back(slot);
      ranked = ranked || !sorted;
      if (ranked)
      {
        for (Slot slot = begin; slot < end; ++slot)
          ofRank.push_back(slot);
        std::sort(ofRank.begin() + begin, ofRank.end(), [this](Slot x, Slot y) { return ids[x] < ids[y]; });
      }
      ranges.push_back(Range{space, begin, end});
      orders.push_back(std::move(order));
    }
  };

  // Moves the first fill's slots within their ranges, the slot k to slot
  // moved[k] (moved is left in order), holding the lock alone for some
  // thousands at a time: meanwhile the entries hold the same boxes and ids,
  // and where (when given) tells where the slot k lies now. Once, before
  // any change.
  void move(std::vector<Slot>& moved, std::shared_mutex& lock, std::vector<Slot>* where)
  {
    std::vector<Slot> held; // whose slot each holds, with where
    {
      std::unique_lock<std::shared_mutex> alone(lock);
      if (m_ofRank.empty())
        m_ofRank = moved;
      else
        for (Slot& slot : m_ofRank)
          slot = moved[slot];
      if (where)
      {
        where->resize(m_fixedEnd);
        for (Slot slot = 0; slot < m_fixedEnd; ++slot)
          (*where)[slot] = slot;
        held = *where;
      }
    }
    const size_t kAtATime = 16384;
    for (Slot slot = 0, chunk = 0; slot < m_fixedEnd; ++chunk)
    {
      if (chunk == 1 && s_whileMoving)
        s_whileMoving();
      std::unique_lock<std::shared_mutex> alone(lock);
      for (size_t step = 0; step < kAtATime && slot < m_fixedEnd; ++step)
      {
        const Slot to = moved[slot];
        if (to == slot)
        {
          ++slot;
          continue;
        }
        std::swap(m_boxes[slot], m_boxes[to]);
        m_fixedIds.swap(slot, to);
        std::swap(moved[slot], moved[to]);
        if (where)
        {
          std::swap(held[slot], held[to]);
          (*where)[held[slot]] = slot;
          (*where)[held[to]] = to;
        }
      }
    }
  }

  Slot fixedEnd() const { return m_fixedEnd; }
  // For tests: run on the packing thread after the first of the entries
  // were moved.
  static void (*s_whileMoving)();

  // Takes the first fill's slots, the gathered boxes where they are, the
  // lists' after them (the orders stay with the fill).
  void take(Fill& fill, std::vector<Box>&& gathered)
  {
    m_boxes = std::move(gathered);
    m_boxes.insert(m_boxes.end(), fill.rest.begin(), fill.rest.end());
    m_fixedIds = std::move(fill.ids);
    m_fixedEnd = Slot(m_boxes.size());
    m_fixed = fill.ranges;
    m_ofRank = std::move(fill.ofRank);
    m_count += fill.count;
  }

  const Box& box(Slot slot) const { return m_boxes[slot]; }
  OdDbStub* id(Slot slot) const { return slot < m_fixedEnd ? m_fixedIds[slot] : m_laterIds[slot - m_fixedEnd]; }

  bool find(OdDbStub* id, Entry& entry, Slot& slot) const
  {
    auto changed = m_changed.find(id);
    if (changed != m_changed.end())
    {
      slot = changed->second.slot;
      entry = Entry{m_boxes[slot], changed->second.space};
      return true;
    }
    for (const Range& range : m_fixed)
      if (fixed(range, id, slot))
      {
        entry = Entry{m_boxes[slot], range.space};
        return true;
      }
    return false;
  }

  // Holds an entity it does not hold; its slot.
  Slot set(OdDbStub* id, const Entry& entry)
  {
    Slot slot;
    if (!m_free.empty())
    {
      slot = m_free.back();
      m_free.pop_back();
      m_boxes[slot] = entry.box;
      m_laterIds[slot - m_fixedEnd] = id;
    }
    else
    {
      slot = Slot(m_boxes.size());
      m_boxes.push_back(entry.box);
      m_laterIds.push_back(id);
    }
    m_changed[id] = Changed{slot, entry.space};
    ++m_count;
    return slot;
  }

  void erase(OdDbStub* id)
  {
    Slot slot;
    for (const Range& range : m_fixed)
      if (fixed(range, id, slot))
      {
        m_boxes[slot] = kEmptyBox;
        --m_count;
        return;
      }
    auto changed = m_changed.find(id);
    if (changed == m_changed.end())
      return;
    m_free.push_back(changed->second.slot);
    m_changed.erase(changed);
    --m_count;
  }

  size_t size() const { return m_count; }

  template <class Visit>
  void forEach(Visit&& visit) const
  {
    for (const Range& range : m_fixed)
      for (Slot slot = range.begin; slot < range.end; ++slot)
        if (!isEmpty(m_boxes[slot]))
          visit(m_fixedIds[slot]);
    for (const auto& entry : m_changed)
      visit(entry.first);
  }

  // Runs the box and id of each of the first fill's entities of the space
  // through visit.
  template <class Visit>
  void forEachFixed(OdDbStub* space, Visit&& visit) const
  {
    for (const Range& range : m_fixed)
      if (range.space == space)
        for (Slot slot = range.begin; slot < range.end; ++slot)
          if (!isEmpty(m_boxes[slot]))
            visit(m_boxes[slot], m_fixedIds[slot]);
  }

private:
  struct Changed
  {
    Slot slot;
    OdDbStub* space;
  };
  Slot ofRank(Slot rank) const { return m_ofRank.empty() ? rank : m_ofRank[rank]; }
  bool fixed(const Range& range, OdDbStub* id, Slot& slot) const
  {
    Slot low = range.begin, high = range.end;
    while (low < high)
    {
      const Slot middle = low + (high - low) / 2;
      if (m_fixedIds[ofRank(middle)] < id)
        low = middle + 1;
      else
        high = middle;
    }
    if (low == range.end || m_fixedIds[ofRank(low)] != id || isEmpty(m_boxes[ofRank(low)]))
      return false;
    slot = ofRank(low);
    return true;
  }

  std::vector<Box> m_boxes; // each slot's
  FixedIds m_fixedIds;      // the first fill's slots' ids
  Slot m_fixedEnd = 0;
  std::vector<Slot> m_ofRank; // the first fill's slot of each rank by id (none: the same)
  std::vector<OdDbStub*> m_laterIds; // those of the slots after them
  std::vector<Range> m_fixed;
  std::unordered_map<OdDbStub*, Changed> m_changed;
  std::vector<Slot> m_free; // slots of changed entities no longer held
  size_t m_count = 0;
};

SlotBox::result_type SlotBox::operator()(Slot slot) const
{
  return entries->box(slot);
}

// A coarse grid over the gathered boxes of the model space, made on the
// packing thread before anything else: while the trees are packed it
// answers windows and the nearest entities from the cells round them
// instead of a walk of every box. Each box is held (as its number among
// the gathered, 4 bytes: the grid lives while the trees are packed, at the
// open's peak) in the cell of its centre; boxes larger than four cells are
// held apart and tried by every query.
class Grid
{
public:
  // Over the count boxes, in parts on threads of their own; empty ones are
  // left out.
  void make(const Box* boxes, size_t count)
  {
    std::vector<Part> parts(std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), count / 65536 + 1}));
    for (size_t p = 0; p < parts.size(); ++p)
    {
      parts[p].begin = count * p / parts.size(), parts[p].end = count * (p + 1) / parts.size();
      parts[p].sides.reserve((parts[p].end - parts[p].begin) / 64 + 1);
    }
    onParts(parts, [boxes](Part& part) { part.measure(boxes); });
    std::vector<double> sides;
    for (const Part& part : parts)
    {
      bg::expand(m_bounds, part.bounds);
      sides.insert(sides.end(), part.sides.begin(), part.sides.end());
    }
    if (isEmpty(m_bounds))
      return;
    cellsFor(count, sides);
    // (what the parts hold is allocated here: the threads allocate nothing,
    // so that they take no heaps of their own)
    for (Part& part : parts)
      part.counts.assign(size_t(m_cells[0]) * size_t(m_cells[1]), 0);
    onParts(parts, [this, boxes](Part& part) { tally(boxes, part); });
    for (size_t k = 0; k < count; ++k)
      if (!isEmpty(boxes[k]) && isBig(boxes[k]))
        m_big.push_back(Slot(k));
    // Each cell holds its boxes part by part, in the order of their numbers.
    const size_t cells = size_t(m_cells[0]) * size_t(m_cells[1]);
    m_starts.assign(cells + 1, 0);
    Slot at = 0;
    for (size_t c = 0; c < cells; ++c)
    {
      m_starts[c] = at;
      for (Part& part : parts)
        std::swap(at, part.counts[c]), at += part.counts[c];
    }
    m_starts[cells] = at;
    // (left unset: the threads fill it)
    m_held.reset(new Slot[at]);
    // (a little more: a centre and a half width are each rounded)
    for (Part& part : parts)
    {
      m_reach[0] = std::max(m_reach[0], part.reach[0] * (1 + 1e-12) + m_side * 1e-9);
      m_reach[1] = std::max(m_reach[1], part.reach[1] * (1 + 1e-12) + m_side * 1e-9);
    }
    onParts(parts, [this, boxes](Part& part) { fill(boxes, part); });
    m_made = true;
  }

  bool made() const { return m_made; }
  const Box& bounds() const { return m_bounds; }

  // Runs every box number whose box may meet the window through visit
  // (more than those: visit tests each).
  template <class Visit>
  void around(const Box& window, Visit&& visit) const
  {
    const int x0 = cell(window.min_corner().get<0>() - m_reach[0], 0);
    const int x1 = cell(window.max_corner().get<0>() + m_reach[0], 0);
    const int y0 = cell(window.min_corner().get<1>() - m_reach[1], 1);
    const int y1 = cell(window.max_corner().get<1>() + m_reach[1], 1);
    for (int y = y0; y <= y1; ++y)
      for (Slot at = m_starts[x0 + m_cells[0] * y], end = m_starts[x1 + 1 + m_cells[0] * y]; at < end; ++at)
        visit(m_held[at]);
    for (Slot slot : m_big)
      visit(slot);
  }

  // Runs the box numbers through visit ring by ring of cells round the
  // point, while more(least) says so, least being the least distance of a
  // box not yet visited; the boxes held apart come first.
  template <class Visit, class More>
  void rings(const Point& point, Visit&& visit, More&& more) const
  {
    for (Slot slot : m_big)
      visit(slot);
    const int cx = cell(point.get<0>(), 0), cy = cell(point.get<1>(), 1);
    const int last = std::max({cx, cy, m_cells[0] - 1 - cx, m_cells[1] - 1 - cy});
    for (int ring = 0; ring <= last; ++ring)
    {
      const double least = std::max(0.0, (ring - 1) * m_side - std::max(m_reach[0], m_reach[1]));
      if (!more(least))
        return;
      for (int y = cy - ring; y <= cy + ring; ++y)
      {
        if (y < 0 || y >= m_cells[1])
          continue;
        const bool edge = y == cy - ring || y == cy + ring;
        for (int x = cx - ring; x <= cx + ring; x += edge || ring == 0 ? 1 : 2 * ring)
          if (x >= 0 && x < m_cells[0])
            for (Slot at = m_starts[x + m_cells[0] * y], end = m_starts[x + 1 + m_cells[0] * y]; at < end; ++at)
              visit(m_held[at]);
      }
    }
  }

private:
  // The boxes from begin to end, worked on by one thread: their bounds and
  // a sample of their sizes, then the count of each cell's (which becomes
  // where the part's first box of the cell goes) and how far the boxes
  // reach from their centres.
  struct Part
  {
    size_t begin = 0, end = 0;
    Box bounds = kEmptyBox;
    std::vector<double> sides;
    std::vector<Slot> counts;
    double reach[2] = {0, 0};
    void measure(const Box* boxes)
    {
      for (size_t k = begin; k < end; ++k)
        if (!isEmpty(boxes[k]))
        {
          bg::expand(bounds, boxes[k]);
          if (k % 64 == 0)
            sides.push_back(std::max(width(boxes[k], 0), width(boxes[k], 1)));
        }
    }
  };
  template <class Work>
  static void onParts(std::vector<Part>& parts, const Work& work)
  {
    std::vector<std::thread> threads;
    for (size_t p = 1; p < parts.size(); ++p)
      threads.emplace_back([&work, &parts, p] { work(parts[p]); });
    work(parts[0]);
    for (std::thread& thread : threads)
      thread.join();
  }
  bool isBig(const Box& box) const { return width(box, 0) > 4 * m_side || width(box, 1) > 4 * m_side; }
  std::uint32_t cellOf(const Box& box) const
  {
    return std::uint32_t(cell(centre(box, 0), 0) + m_cells[0] * cell(centre(box, 1), 1));
  }
  void tally(const Box* boxes, Part& part) const
  {
    for (size_t k = part.begin; k < part.end; ++k)
      if (!isEmpty(boxes[k]) && !isBig(boxes[k]))
      {
        part.reach[0] = std::max(part.reach[0], width(boxes[k], 0) / 2);
        part.reach[1] = std::max(part.reach[1], width(boxes[k], 1) / 2);
        ++part.counts[cellOf(boxes[k])];
      }
  }
  void fill(const Box* boxes, Part& part)
  {
    for (size_t k = part.begin; k < part.end; ++k)
      if (!isEmpty(boxes[k]) && !isBig(boxes[k]))
        m_held[part.counts[cellOf(boxes[k])]++] = Slot(k);
  }
  static double width(const Box& box, int axis)
  {
    return axis ? box.max_corner().get<1>() - box.min_corner().get<1>()
                : box.max_corner().get<0>() - box.min_corner().get<0>();
  }
  static double centre(const Box& box, int axis)
  {
    return axis ? (box.min_corner().get<1>() + box.max_corner().get<1>()) / 2
                : (box.min_corner().get<0>() + box.max_corner().get<0>()) / 2;
  }
  double low(int axis) const { return axis ? m_bounds.min_corner().get<1>() : m_bounds.min_corner().get<0>(); }
  // Square cells about the size of a typical box, some 16 boxes a cell at
  // least, at most 2^22 cells.
  void cellsFor(size_t count, std::vector<double>& sides)
  {
    const double w = std::max(width(m_bounds, 0), 1e-9), h = std::max(width(m_bounds, 1), 1e-9);
    double side = std::sqrt(w * h * 16 / double(std::max<size_t>(count, 1)));
    if (!sides.empty())
    {
      std::nth_element(sides.begin(), sides.begin() + sides.size() / 2, sides.end());
      side = std::max(side, sides[sides.size() / 2]);
    }
    side = std::max({side, w / 2048, h / 2048});
    m_side = side;
    m_cells[0] = int(std::min(2048.0, std::floor(w / side) + 1));
    m_cells[1] = int(std::min(2048.0, std::floor(h / side) + 1));
  }
  int cell(double at, int axis) const
  {
    const double c = std::floor((at - low(axis)) / m_side);
    return int(std::max(0.0, std::min(double(m_cells[axis] - 1), c)));
  }

  bool m_made = false;
  Box m_bounds = kEmptyBox;
  double m_side = 1;
  int m_cells[2] = {1, 1};
  double m_reach[2] = {0, 0};
  std::vector<Slot> m_starts; // each cell's first place in the held numbers, and the end
  std::unique_ptr<Slot[]> m_held;
  std::vector<Slot> m_big;
};
} // namespace

struct CKrEntityIndex::Gathering::Data
{
  std::vector<OdDbStub*> ids;
  // Each id's box in its turn, where the index takes it: an empty one (low
  // corner above the high one) without extents, until given or worked out.
  std::vector<Box> boxes;
  // The copies are worked out by chunks on threads of their own as the
  // chunks fill (the copies then freed), each into the boxes of its run of
  // ids; a chunk goes before the next run is begun, and the boxes' room
  // grows only once the chunks at work are done.
  static constexpr size_t kChunk = 65536;
  OdDbExtentsCopies copies;        // the chunk filling
  std::vector<std::uint16_t> at;   // its copies' places in their run
  std::vector<std::future<void>> chunks;

  static void boxesOf(const OdDbExtentsCopies& copies, const std::vector<std::uint16_t>& at, Box* run);
  // The place of the next id.
  size_t next(OdDbStub* id)
  {
    if (boxes.size() % kChunk == 0 && copies.size() != 0)
      sendChunk();
    if (boxes.size() == boxes.capacity())
      for (const std::future<void>& chunk : chunks)
        chunk.wait();
    ids.push_back(id);
    boxes.push_back(kEmptyBox);
    return boxes.size() - 1;
  }
  void sendChunk()
  {
    Box* run = boxes.data() + (boxes.size() - 1) / kChunk * kChunk;
    // (the future keeps its task until it is taken: the chunk goes as soon
    // as its boxes are worked out)
    chunks.push_back(std::async(std::launch::async, [chunk = std::move(copies), at = std::move(at), run]() mutable {
      boxesOf(chunk, at, run);
      chunk = OdDbExtentsCopies();
      at = std::vector<std::uint16_t>();
    }));
    copies = OdDbExtentsCopies();
    copies.reserve(kChunk);
    at = std::vector<std::uint16_t>();
    at.reserve(kChunk);
  }
  ~Data()
  {
    for (const std::future<void>& chunk : chunks)
      if (chunk.valid())
        chunk.wait();
  }
  Data() = default;
  Data(Data&&) = default;
};

class CKrEntityIndex::Impl : public OdDbDatabaseReactor
{
public:
  typedef CKrEntityIndex::Gathering Gathering;
  explicit Impl(OdDbDatabase* database) : m_pDb(database) {}
  ~Impl() { ready(); }

  void addRef() override {}
  void release() override {}

  typedef Entries::Entry Entry;

  OdDbDatabase* m_pDb;
  // The drawing said goodbye: it is gone, and so are its reactors.
  bool m_gone = false;
  // One tree per space: queries never see other layouts' entities.
  std::map<OdDbStub*, Tree> m_trees;
  // Erased entities keep their place (queries pass over them): an erase and
  // its undo cost the index nothing. An erased entity keeps the extents it
  // had; a change made while it is erased is taken in when it comes back
  // (the close after erase(false) tells the change).
  Entries m_entries;
  std::unordered_map<OdDbStub*, bool> m_isSpace;
  // Entities appended or changed since the last query: their extents are
  // worked out once, when the index is next asked (a command that changes
  // many entities, or its undo, pays for each only once and not at once).
  std::vector<OdDbStub*> m_dirty;
  // Packs the trees and fills the entries after the extents were taken;
  // everything that reads or changes them waits for it (ready).
  std::thread m_packing;
  // The lists the trees are packed from, kept while they are packed: a
  // window asked for meanwhile is answered from them, walked (once the
  // gathered extents are worked out in them and while nothing changed since
  // the fill). The packing thread changes them only holding the lock alone.
  // Once the entries are filled from them (before the trees are packed),
  // the lists are freed and the entries answer instead.
  std::map<OdDbStub*, std::vector<Value>> m_filling;
  // What was gathered, once its boxes are worked out and until the entries
  // take them: the model space's answer meanwhile.
  const Gathering::Data* m_gathered = nullptr;
  OdDbStub* m_model = nullptr;
  bool m_stored = false;
  std::shared_mutex m_fillingLock;
  std::atomic<bool> m_worked{true};
  std::mutex m_workedLock;
  std::condition_variable m_workedDone;
  std::atomic<bool> m_packed{true};

  // While the trees are packed a grid over the model space's gathered boxes
  // answers (once made: m_gridReady, under the lock), its box numbers being
  // the entries' first slots (m_where tells where each lies while the
  // entries are moved into the leaves' order).
  Grid m_grid;
  bool m_gridReady = false;
  std::vector<Slot> m_where;
  // Entities changed while the trees are packed, as they are now (the box
  // empty: in no space, or without extents), so that a query need not wait
  // for the trees: the dirty list up to m_noted is taken in here (those
  // still open for writing are tried again), the whole list into the trees
  // once they are packed. Only the calling thread reads them.
  struct Pending
  {
    OdDbStub* space;
    Box box;
  };
  std::unordered_map<OdDbStub*, Pending> m_pending;
  size_t m_noted = 0;
  std::vector<OdDbStub*> m_retried;

  void notePending()
  {
    std::vector<OdDbStub*> now;
    now.swap(m_retried);
    now.insert(now.end(), m_dirty.begin() + std::ptrdiff_t(m_noted), m_dirty.end());
    m_noted = m_dirty.size();
    for (OdDbStub* id : now)
    {
      Pending pending{nullptr, kEmptyBox};
      try
      {
        OdDbObjectPtr object = OdDbObjectId(id).openObject(OdDb::kForRead, true);
        const OdDbEntity* entity = object.isNull() ? nullptr : dynamic_cast<const OdDbEntity*>(object.get());
        if (entity && isSpace(entity->blockId()) && extentsOf(entity, pending.box))
          pending.space = entity->blockId();
        else
          pending.box = kEmptyBox;
      }
      catch (const OdError&)
      {
        m_retried.push_back(id);
        continue;
      }
      m_pending[id] = pending;
    }
  }

  // Waits for the gathered extents to be worked out on their threads and
  // the grid made (briefly), takes in the changes and holds the lock
  // shared; false once the trees are packed: then they answer.
  bool whileUnpacked(std::shared_lock<std::shared_mutex>& lock)
  {
    if (m_packed.load(std::memory_order_acquire))
      return false;
    {
      std::unique_lock<std::mutex> waiting(m_workedLock);
      m_workedDone.wait(waiting, [this] { return m_worked.load(std::memory_order_acquire); });
    }
    notePending();
    lock = std::shared_lock<std::shared_mutex>(m_fillingLock);
    return !m_packed.load(std::memory_order_acquire);
  }
  bool gridded(const OdDbObjectId& space) const
  {
    return m_gridReady && static_cast<OdDbStub*>(space) == m_model;
  }
  // The grid's box number k through visit as the entries hold it now,
  // unless it is empty or changed since.
  template <class Visit>
  void offerGridded(Slot k, Visit& visit) const
  {
    const Slot at = m_where.empty() ? k : m_where[k];
    const Box& box = m_stored ? m_entries.box(at) : m_gathered->boxes[k];
    if (isEmpty(box))
      return;
    OdDbStub* id = m_stored ? m_entries.id(at) : m_gathered->ids[k];
    if (m_pending.empty() || m_pending.find(id) == m_pending.end())
      visit(box, id);
  }
  // Every value of the space through visit, as it is now.
  template <class Visit>
  void walkAll(const OdDbObjectId& space, Visit& visit) const
  {
    const auto unchanged = [this, &visit](const Box& box, OdDbStub* id) {
      if (m_pending.empty() || m_pending.find(id) == m_pending.end())
        visit(box, id);
    };
    if (m_stored)
      m_entries.forEachFixed(space, unchanged);
    else if (m_gathered && static_cast<OdDbStub*>(space) == m_model)
    {
      const Box* boxes = m_gathered->boxes.data();
      for (size_t k = 0; k < m_gathered->ids.size(); ++k)
        if (!isEmpty(boxes[k]))
          unchanged(boxes[k], m_gathered->ids[k]);
    }
    else if (auto list = m_filling.find(space); list != m_filling.end())
      for (const Value& value : list->second)
        unchanged(value.first, value.second);
    visitPending(space, visit);
  }
  template <class Visit>
  void visitPending(const OdDbObjectId& space, Visit& visit) const
  {
    for (const auto& [id, pending] : m_pending)
      if (pending.space == static_cast<OdDbStub*>(space) && !isEmpty(pending.box))
        visit(pending.box, id);
  }

  // Runs the values of the space whose boxes pass the test through visit
  // while the trees are packed (those of the grid's cells round the window
  // when it is given, else all); false once they are: then the trees answer.
  template <class Test, class Visit>
  bool whilePacking(const OdDbObjectId& space, const Box* window, const Test& test, Visit&& visit)
  {
    std::shared_lock<std::shared_mutex> lock;
    if (!whileUnpacked(lock))
      return false;
    auto passing = [&test, &visit](const Box& box, OdDbStub* id) {
      if (test(box))
        visit(box, id);
    };
    if (window && gridded(space))
    {
      m_grid.around(*window, [this, &passing](Slot k) { offerGridded(k, passing); });
      visitPending(space, passing);
    }
    else
      walkAll(space, passing);
    return true;
  }

  // The count live entities nearest the point while the trees are packed,
  // nearest first; false once they are packed.
  bool nearestWhilePacking(const OdDbObjectId& space, const OdGePoint2d& point, unsigned count,
                           std::vector<OdDbObjectId>& ids)
  {
    std::shared_lock<std::shared_mutex> lock;
    if (!whileUnpacked(lock))
      return false;
    typedef std::pair<double, OdDbStub*> Near;
    std::vector<Near> best; // a heap, the farthest on top
    auto offer = [&best, &point, count](const Box& box, OdDbStub* id) {
      if (OdDbObjectId(id).isErased())
        return;
      const double dx = std::max({box.min_corner().get<0>() - point.x, point.x - box.max_corner().get<0>(), 0.0});
      const double dy = std::max({box.min_corner().get<1>() - point.y, point.y - box.max_corner().get<1>(), 0.0});
      const double distance = std::hypot(dx, dy);
      if (best.size() == count && distance >= best.front().first)
        return;
      best.emplace_back(distance, id);
      std::push_heap(best.begin(), best.end());
      if (best.size() > count)
      {
        std::pop_heap(best.begin(), best.end());
        best.pop_back();
      }
    };
    if (gridded(space))
    {
      visitPending(space, offer);
      m_grid.rings(
          Point(point.x, point.y), [this, &offer](Slot k) { offerGridded(k, offer); },
          [&best, count](double least) { return best.size() < count || best.front().first > least; });
    }
    else
      walkAll(space, offer);
    std::sort_heap(best.begin(), best.end());
    for (const Near& near : best)
      ids.push_back(near.second);
    return true;
  }

  // The box round the space's values while the trees are packed (the
  // grid's bounds hold the old places of changed entities too); false once
  // they are packed.
  bool boundsWhilePacking(const OdDbObjectId& space, Box& bounds)
  {
    std::shared_lock<std::shared_mutex> lock;
    if (!whileUnpacked(lock))
      return false;
    bounds = kEmptyBox;
    auto expand = [&bounds](const Box& box, OdDbStub*) { bg::expand(bounds, box); };
    if (gridded(space))
    {
      bounds = m_grid.bounds();
      visitPending(space, expand);
    }
    else
      walkAll(space, expand);
    return true;
  }

  void ready()
  {
    if (m_packing.joinable())
      m_packing.join();
  }

  bool isSpace(const OdDbObjectId& blockId)
  {
    if (blockId.isNull())
      return false;
    auto found = m_isSpace.find(blockId);
    if (found != m_isSpace.end())
      return found->second;
    bool space = false;
    try
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
      space = !block.isNull() && (block->isLayout() || blockId == m_pDb->getModelSpaceId() ||
                                  blockId == m_pDb->getPaperSpaceId());
    }
    catch (const OdError&)
    {
    }
    m_isSpace[blockId] = space;
    return space;
  }

  static bool extentsOf(const OdDbEntity* entity, Box& box)
  {
    OdGeExtents3d extents;
    try
    {
      if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
        return false;
    }
    catch (const OdError&)
    {
      return false;
    }
    box = Box(Point(extents.minPoint().x, extents.minPoint().y), Point(extents.maxPoint().x, extents.maxPoint().y));
    return true;
  }

  Tree& treeOf(OdDbStub* space)
  {
    auto tree = m_trees.find(space);
    if (tree == m_trees.end())
      tree = m_trees.emplace(space, Tree(bgi::dynamic_quadratic(kNodeElements), SlotBox{&m_entries})).first;
    return tree->second;
  }

  void remove(OdDbStub* id)
  {
    ready();
    Entry entry;
    Slot slot;
    if (!m_entries.find(id, entry, slot))
      return;
    treeOf(entry.space).remove(slot);
    m_entries.erase(id);
  }

  void refresh(const OdDbObject* object)
  {
    const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(object);
    if (!entity)
      return;
    OdDbStub* id = entity->objectId();
    if (!id)
      return;
    Entry held;
    Slot slot;
    Box box;
    const OdDbObjectId space = entity->blockId();
    if (!isSpace(space) || !extentsOf(entity, box))
      return remove(id);
    if (m_entries.find(id, held, slot))
    {
      if (held.space == space && bg::equals(held.box, box))
        return;
      remove(id);
    }
    treeOf(space).insert(m_entries.set(id, Entry{box, space}));
  }

  void flush()
  {
    ready();
    m_pending.clear();
    m_retried.clear();
    m_noted = 0;
    if (m_dirty.empty())
      return;
    // An entity changed many times is taken in once.
    std::vector<OdDbStub*> dirty;
    dirty.swap(m_dirty);
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    for (OdDbStub* id : dirty)
    {
      try
      {
        OdDbObjectPtr object = OdDbObjectId(id).openObject(OdDb::kForRead, true);
        if (object.isNull())
          remove(id);
        else
          refresh(object.get());
      }
      catch (const OdError&)
      {
        // Still open for writing: taken in at the next query.
        m_dirty.push_back(id);
      }
    }
  }

  // Runs visit on every live entity of the tree that the predicate finds.
  template <class Predicate, class Visit>
  void query(const OdDbObjectId& space, const Predicate& predicate, Visit&& visit)
  {
    flush();
    auto tree = m_trees.find(space);
    if (tree == m_trees.end())
      return;
    for (auto it = tree->second.qbegin(predicate); it != tree->second.qend(); ++it)
      if (OdDbStub* id = m_entries.id(*it); !OdDbObjectId(id).isErased())
        visit(id);
  }

  // The live entities of the tree that the predicate finds, in the order of
  // their ids in memory: the stubs are read in that order, and so are the
  // objects by whoever walks the list (a large window's entities are spread
  // over the drawing's memory in the tree's order).
  template <class Predicate, class Test>
  void queryInMemoryOrder(const OdDbObjectId& space, const Box& window, const Predicate& predicate, const Test& test,
                          std::vector<OdDbObjectId>& ids)
  {
    std::vector<OdDbStub*> found;
    if (!whilePacking(space, &window, test, [&found](const Box&, OdDbStub* id) { found.push_back(id); }))
    {
      flush();
      auto tree = m_trees.find(space);
      if (tree == m_trees.end())
        return;
      tree->second.query(predicate, MapInserter(found, m_entries));
    }
    sortByAddress(found);
    ids.reserve(ids.size() + found.size());
    for (OdDbStub* id : found)
      if (!OdDbObjectId(id).isErased())
        ids.push_back(id);
  }

  // Takes the ids of the slots the tree gives.
  struct MapInserter
  {
    std::vector<OdDbStub*>* out;
    const Entries* entries;
    MapInserter(std::vector<OdDbStub*>& list, const Entries& held) : out(&list), entries(&held) {}
    MapInserter& operator=(Slot slot)
    {
      out->push_back(entries->id(slot));
      return *this;
    }
    MapInserter& operator*() { return *this; }
    MapInserter& operator++() { return *this; }
    MapInserter operator++(int) { return *this; }
  };

  // The extents of every entity of every layout's block are taken here (the
  // model space's from what was gathered, when it holds them: worked out on
  // the packing thread); the trees are packed from them on a thread of their
  // own.
  void fill(Gathering::Data* gathered)
  {
    std::map<OdDbStub*, std::vector<Value>> values;
    std::unique_ptr<Gathering::Data> taken;
    OdDbBlockTablePtr table = OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject().get());
    if (table.isNull())
      return;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      const OdDbObjectId blockId = it->getRecordId();
      if (!isSpace(blockId))
        continue;
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
      if (gathered && blockId == m_pDb->getModelSpaceId() && holdsTheBlock(*gathered, block.get()))
      {
        taken.reset(new Gathering::Data(std::move(*gathered)));
        continue;
      }
      std::vector<Value>& list = values[blockId];
      for (OdDbBlockTableRecordIteratorPtr e = block->newIterator(true, false); !e->done(); e->step())
      {
        OdDbEntityPtr entity = e->entity(OdDb::kForRead, true);
        Box box;
        if (!entity.isNull() && extentsOf(entity.get(), box))
          list.emplace_back(box, e->objectId());
      }
    }
    OdDbStub* model = m_pDb->getModelSpaceId();
    m_filling = std::move(values);
    m_worked = !taken;
    m_packed = false;
    m_packing = std::thread([this, model, taken = std::move(taken)]() mutable { pack(std::move(taken), model); });
  }

  // Whether the ids gathered are the block's entities, erased ones too, in
  // their order in the block.
  static bool holdsTheBlock(const Gathering::Data& gathered, const OdDbBlockTableRecord* block);
  // Waits for the gathered copies' boxes to be worked out on their threads.
  static void worked(Gathering::Data& gathered);

  // The entries are filled from what was gathered, where its boxes lie,
  // and from the lists (all then freed), and the trees packed from their
  // slots in the order of the lists (the drawing's).
  static void (*s_beforePacking)();

  void pack(std::unique_ptr<Gathering::Data> taken, OdDbStub* model)
  {
    if (taken)
    {
      worked(*taken);
      // What the making of a view held for a while (the entities open, the
      // copies) lies between the drawing's blocks: its pages go back before
      // the grid, the entries and the trees are made.
      krShrinkAllPools();
      // (the gathered boxes stay as they are until this thread takes them)
      Grid grid;
      grid.make(taken->boxes.data(), taken->boxes.size());
      std::unique_lock<std::shared_mutex> lock(m_fillingLock);
      m_gathered = taken.get();
      m_model = model;
      m_grid = std::move(grid);
      m_gridReady = m_grid.made();
      std::lock_guard<std::mutex> waiting(m_workedLock);
      m_worked.store(true, std::memory_order_release);
    }
    m_workedDone.notify_all();
    if (!taken)
      krShrinkAllPools();
    static const std::vector<Box> kNone;
    static const std::vector<OdDbStub*> kNoIds;
    Entries::Fill fill(taken ? taken->boxes : kNone, taken ? taken->ids : kNoIds, taken ? model : nullptr,
                       m_filling);
    {
      std::unique_lock<std::shared_mutex> lock(m_fillingLock);
      m_entries.take(fill, taken ? std::move(taken->boxes) : std::vector<Box>());
      m_filling.clear();
      m_gathered = nullptr;
      m_stored = true;
    }
    taken.reset();
    // The pages the making of the view freed between the drawing's blocks
    // go back before the packing takes its arrays.
    krShrinkAllPools();
    if (s_beforePacking)
      s_beforePacking();
    for (size_t k = 0; k < fill.ranges.size(); ++k)
    {
      std::vector<Slot> order = std::move(fill.orders[k]);
      m_trees.emplace(fill.ranges[k].space, Tree(order.begin(), order.end(), bgi::dynamic_quadratic(kNodeElements),
                                                 SlotBox{&m_entries}));
    }
    inLeafOrder(fill.ranges);
    {
      std::unique_lock<std::shared_mutex> lock(m_fillingLock);
      m_packed.store(true, std::memory_order_release);
      m_gridReady = false;
      m_grid = Grid();
      m_where = std::vector<Slot>();
    }
    // What the gathering and the lists' spare room held lies between the
    // drawing's blocks: its pages go back to the system.
    krShrinkAllPools();
  }

  // Numbers the first fill's slots again in the order of the trees' leaves
  // (the leaves' slots rewritten, then the entries moved: nothing asks the
  // trees meanwhile, and the entries answer throughout).
  void inLeafOrder(const std::vector<Entries::Range>& ranges)
  {
    const Slot kUnmoved = ~Slot(0);
    std::vector<Slot> moved(m_entries.fixedEnd(), kUnmoved);
    for (const Entries::Range& range : ranges)
    {
      Slot next = range.begin;
      for (const Slot& slot : m_trees.at(range.space))
      {
        moved[slot] = next;
        const_cast<Slot&>(slot) = next++;
      }
      // The slots without extents after them.
      for (Slot slot = range.begin; slot < range.end; ++slot)
        if (moved[slot] == kUnmoved)
          moved[slot] = next++;
    }
    m_entries.move(moved, m_fillingLock, m_gridReady ? &m_where : nullptr);
  }

  // Only the calling thread reads the dirty list: a change made while the
  // trees are packed does not wait for them.
  void changed(const OdDbObject* object)
  {
    if (!object->isErased() && object->objectId() && object->isKindOf(OdDbEntity::desc()))
      m_dirty.push_back(object->objectId());
  }
  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { changed(object); }
  void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override { changed(object); }
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override { changed(object); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override
  {
    // A later flush finds it unappended (no longer in a space) and leaves it
    // out; while the trees are packed it waits for them as a change.
    if (!m_packed.load(std::memory_order_acquire) && object->objectId())
      m_dirty.push_back(object->objectId());
    else
      remove(object->objectId());
  }
  void goodbye(const OdDbDatabase* database) override;
};

CKrEntityIndex::Gathering::Gathering(size_t expected) : m_data(new Data)
{
  m_data->ids.reserve(expected);
  // (with room for some more: the other layouts' entities and the first
  // ones appended join them without a copy of them all)
  m_data->boxes.reserve(expected + expected / 64);
  m_data->copies.reserve(std::min(expected, Data::kChunk));
  m_data->at.reserve(std::min(expected, Data::kChunk));
}

void CKrEntityIndex::Gathering::Data::boxesOf(const OdDbExtentsCopies& copies, const std::vector<std::uint16_t>& at,
                                              Box* run)
{
  for (size_t k = 0; k < copies.size(); ++k)
  {
    OdGeExtents3d extents;
    try
    {
      if (copies.extents(k, extents) == eOk && extents.isValidExtents())
        run[at[k]] = Box(Point(extents.minPoint().x, extents.minPoint().y), Point(extents.maxPoint().x, extents.maxPoint().y));
    }
    catch (const OdError&)
    {
    }
  }
}
CKrEntityIndex::Gathering::~Gathering() = default;

void CKrEntityIndex::Gathering::Add(OdDbStub* id, const OdDbEntity* entity)
{
  Data& data = *m_data;
  const size_t place = data.next(id);
  // An erased entity keeps its place in the index (the caller did not open it).
  OdDbObjectPtr erased;
  if (!entity)
  {
    erased = OdDbObjectId(id).openObject(OdDb::kForRead, true);
    entity = dynamic_cast<const OdDbEntity*>(erased.get());
  }
  Box box;
  if (!entity)
    return;
  if (data.copies.add(entity))
    data.at.push_back(std::uint16_t(place % Data::kChunk));
  else if (Impl::extentsOf(entity, box))
    data.boxes[place] = box;
}

size_t CKrEntityIndex::Gathering::Defer(OdDbStub* id)
{
  return m_data->next(id); // none until given
}

void CKrEntityIndex::Gathering::Give(size_t deferred, const OdGeExtents3d& extents)
{
  if (extents.isValidExtents())
    m_data->boxes[deferred] = Box(Point(extents.minPoint().x, extents.minPoint().y),
                                  Point(extents.maxPoint().x, extents.maxPoint().y));
}

bool CKrEntityIndex::Impl::holdsTheBlock(const Gathering::Data& gathered, const OdDbBlockTableRecord* block)
{
  size_t k = 0;
  for (OdDbBlockTableRecordIteratorPtr e = block->newIterator(true, false); !e->done(); e->step(), ++k)
    if (k >= gathered.ids.size() || gathered.ids[k] != static_cast<OdDbStub*>(e->objectId()))
      return false;
  return k == gathered.ids.size();
}

void CKrEntityIndex::Impl::worked(Gathering::Data& gathered)
{
  if (gathered.copies.size() != 0)
    gathered.sendChunk();
  for (std::future<void>& chunk : gathered.chunks)
    chunk.get();
  gathered.chunks.clear();
}

namespace
{
std::map<const OdDbDatabase*, std::unique_ptr<CKrEntityIndex>>& indexes()
{
  static std::map<const OdDbDatabase*, std::unique_ptr<CKrEntityIndex>> map;
  return map;
}

// Indexes of drawings that said goodbye: the drawing still holds its
// reactor while it says it, so they are deleted later.
std::vector<std::unique_ptr<CKrEntityIndex>>& gone()
{
  static std::vector<std::unique_ptr<CKrEntityIndex>> list;
  return list;
}
} // namespace

void (*CKrEntityIndex::Impl::s_beforePacking)() = nullptr;
void (*Entries::s_whileMoving)() = nullptr;

void CKrEntityIndex::SetBeforePacking(void (*hook)())
{
  Impl::s_beforePacking = hook;
}

void CKrEntityIndex::SetWhileMoving(void (*hook)())
{
  Entries::s_whileMoving = hook;
}

void CKrEntityIndex::Impl::goodbye(const OdDbDatabase* database)
{
  m_gone = true;
  auto& map = indexes();
  auto found = map.find(database);
  if (found != map.end())
  {
    gone().push_back(std::move(found->second));
    map.erase(found);
  }
}

CKrEntityIndex* CKrEntityIndex::Find(const OdDbDatabase* database)
{
  auto found = indexes().find(database);
  return found == indexes().end() ? nullptr : found->second.get();
}

CKrEntityIndex* CKrEntityIndex::Of(OdDbDatabase* database)
{
  Gathering none(0);
  none.m_data.reset();
  return Of(database, none);
}

CKrEntityIndex* CKrEntityIndex::Of(OdDbDatabase* database, Gathering& gathered)
{
  gone().clear();
  if (!database)
    return nullptr;
  auto& map = indexes();
  auto found = map.find(database);
  if (found != map.end())
    return found->second.get();
  std::unique_ptr<CKrEntityIndex> index(new CKrEntityIndex(database, &gathered));
  CKrEntityIndex* result = index.get();
  map.emplace(database, std::move(index));
  return result;
}

void CKrEntityIndex::KeepToTheEnd(const OdDbDatabase* database)
{
  auto& map = indexes();
  auto found = map.find(database);
  if (found == map.end())
    return;
  // Reachable from here until the process ends, which frees it at once.
  static auto* kept = new std::vector<CKrEntityIndex*>();
  found->second->m_pImpl->ready();
  kept->push_back(found->second.release());
  map.erase(found);
}

void CKrEntityIndex::Drop(OdDbDatabase* database)
{
  gone().clear();
  indexes().erase(database);
}

CKrEntityIndex::CKrEntityIndex(OdDbDatabase* database, Gathering* gathered) : m_pImpl(new Impl(database))
{
  m_pImpl->fill(gathered ? gathered->m_data.get() : nullptr);
  database->addReactor(m_pImpl.get());
}

CKrEntityIndex::~CKrEntityIndex()
{
  m_pImpl->ready();
  if (m_pImpl->m_gone)
    return;
  try
  {
    m_pImpl->m_pDb->removeReactor(m_pImpl.get());
  }
  catch (...)
  {
  }
}

void CKrEntityIndex::Query(const OdDbObjectId& space, const OdGePoint2d& a, const OdGePoint2d& b,
                           std::vector<OdDbObjectId>& ids) const
{
  const Box box = boxOf(a, b);
  m_pImpl->queryInMemoryOrder(
      space, box, bgi::intersects(box), [&box](const Box& held) { return bg::intersects(held, box); }, ids);
}

void CKrEntityIndex::Query(const OdDbObjectId& space, const OdGePoint2d& a, const OdGePoint2d& b,
                           std::vector<OdDbObjectId>& ids, std::vector<OdGeExtents2d>& extents) const
{
  const Box box = boxOf(a, b);
  std::vector<Value> found;
  if (!m_pImpl->whilePacking(
          space, &box, [&box](const Box& held) { return bg::intersects(held, box); },
          [&found](const Box& held, OdDbStub* id) { found.emplace_back(held, id); }))
  {
    m_pImpl->flush();
    auto tree = m_pImpl->m_trees.find(space);
    if (tree == m_pImpl->m_trees.end())
      return;
    const Entries& entries = m_pImpl->m_entries;
    for (auto it = tree->second.qbegin(bgi::intersects(box)); it != tree->second.qend(); ++it)
      found.emplace_back(entries.box(*it), entries.id(*it));
  }
  // In the order of the ids in memory, as the query without extents.
  std::sort(found.begin(), found.end(), [](const Value& x, const Value& y) { return x.second < y.second; });
  for (const Value& value : found)
    if (!OdDbObjectId(value.second).isErased())
    {
      ids.push_back(value.second);
      extents.emplace_back(OdGePoint2d(value.first.min_corner().get<0>(), value.first.min_corner().get<1>()),
                           OdGePoint2d(value.first.max_corner().get<0>(), value.first.max_corner().get<1>()));
    }
}

void CKrEntityIndex::QueryInside(const OdDbObjectId& space, const OdGePoint2d& a, const OdGePoint2d& b,
                                 std::vector<OdDbObjectId>& ids) const
{
  const Box box = boxOf(a, b);
  m_pImpl->queryInMemoryOrder(
      space, box, bgi::covered_by(box), [&box](const Box& held) { return bg::covered_by(held, box); }, ids);
}

void CKrEntityIndex::Nearest(const OdDbObjectId& space, const OdGePoint2d& point, unsigned count,
                             std::vector<OdDbObjectId>& ids) const
{
  if (count == 0 || m_pImpl->nearestWhilePacking(space, point, count, ids))
    return;
  // Erased entities are passed over: ask for more until count live ones came.
  for (unsigned asked = count;; asked *= 4)
  {
    std::vector<OdDbObjectId> found;
    m_pImpl->query(space, bgi::nearest(Point(point.x, point.y), asked),
                   [&found](OdDbStub* id) { found.push_back(id); });
    if (found.size() >= count || asked >= m_pImpl->m_entries.size())
    {
      if (found.size() > count)
        found.resize(count);
      ids.insert(ids.end(), found.begin(), found.end());
      return;
    }
  }
}

void CKrEntityIndex::All(const OdDbObjectId& space, std::vector<OdDbObjectId>& ids) const
{
  std::vector<OdDbStub*> found;
  const auto live = [&found](const Box&, OdDbStub* id) {
    if (!OdDbObjectId(id).isErased())
      found.push_back(id);
  };
  if (!m_pImpl->whilePacking(space, nullptr, [](const Box&) { return true; }, live))
  {
    m_pImpl->flush();
    auto tree = m_pImpl->m_trees.find(space);
    if (tree == m_pImpl->m_trees.end())
      return;
    found.reserve(tree->second.size());
    for (Slot slot : tree->second)
      if (OdDbStub* id = m_pImpl->m_entries.id(slot); !OdDbObjectId(id).isErased())
        found.push_back(id);
  }
  sortByAddress(found);
  ids.reserve(ids.size() + found.size());
  ids.insert(ids.end(), found.begin(), found.end());
}

bool CKrEntityIndex::Bounds(const OdDbObjectId& space, OdGePoint2d& min, OdGePoint2d& max) const
{
  Box box;
  if (!m_pImpl->boundsWhilePacking(space, box))
  {
    m_pImpl->flush();
    auto tree = m_pImpl->m_trees.find(space);
    if (tree == m_pImpl->m_trees.end() || tree->second.empty())
      return false;
    box = tree->second.bounds();
  }
  if (isEmpty(box))
    return false;
  min = OdGePoint2d(box.min_corner().get<0>(), box.min_corner().get<1>());
  max = OdGePoint2d(box.max_corner().get<0>(), box.max_corner().get<1>());
  return true;
}

size_t CKrEntityIndex::Size() const
{
  m_pImpl->flush();
  size_t live = 0;
  m_pImpl->m_entries.forEach([&live](OdDbStub* id) { live += OdDbObjectId(id).isErased() ? 0 : 1; });
  return live;
}
