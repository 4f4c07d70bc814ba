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
typedef std::pair<Box, OdDbStub*> Value;
// The quadratic split inserts several times faster than R*, which counts
// when an undo brings back a hundred thousand entities; the trees are
// packed when they are first filled.
typedef bgi::rtree<Value, bgi::quadratic<16>> Tree;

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

// Where each entity the index holds is: its box and its space. Those of the
// first fill stay in the lists the trees were packed from, sorted by id (40
// bytes an entity, no node of their own); an entity appended or changed
// since has an entry in a hash table, and its place in the lists is left
// empty (a box with its low corner above its high one, the order kept).
class Entries
{
public:
  struct Entry
  {
    Box box;
    OdDbStub* space;
  };

  // Takes the space's list (the values its tree was packed from).
  void take(OdDbStub* space, std::vector<Value>&& list)
  {
    std::sort(list.begin(), list.end(), [](const Value& x, const Value& y) { return x.second < y.second; });
    if (list.capacity() > list.size() + list.size() / 8)
      list.shrink_to_fit();
    m_count += list.size();
    m_fixed.emplace_back(space, std::move(list));
  }

  bool find(OdDbStub* id, Entry& entry) const
  {
    auto changed = m_changed.find(id);
    if (changed != m_changed.end())
    {
      entry = changed->second;
      return true;
    }
    for (const auto& [space, list] : m_fixed)
      if (const Value* value = fixed(list, id))
      {
        entry = Entry{value->first, space};
        return true;
      }
    return false;
  }

  void set(OdDbStub* id, const Entry& entry)
  {
    if (!leaveFixed(id) && m_changed.find(id) == m_changed.end())
      ++m_count;
    m_changed[id] = entry;
  }

  void erase(OdDbStub* id)
  {
    if (leaveFixed(id) || m_changed.erase(id))
      --m_count;
  }

  size_t size() const { return m_count; }

  template <class Visit>
  void forEach(Visit&& visit) const
  {
    for (const auto& [space, list] : m_fixed)
      for (const Value& value : list)
        if (!empty(value))
          visit(value.second);
    for (const auto& entry : m_changed)
      visit(entry.first);
  }

private:
  static bool empty(const Value& value) { return value.first.min_corner().get<0>() > value.first.max_corner().get<0>(); }
  static Value* fixed(std::vector<Value>& list, OdDbStub* id)
  {
    auto found = std::lower_bound(list.begin(), list.end(), id,
                                  [](const Value& value, OdDbStub* key) { return value.second < key; });
    return found != list.end() && found->second == id && !empty(*found) ? &*found : nullptr;
  }
  static const Value* fixed(const std::vector<Value>& list, OdDbStub* id)
  {
    return fixed(const_cast<std::vector<Value>&>(list), id);
  }
  // Empties the entity's place in the lists; false when it had none.
  bool leaveFixed(OdDbStub* id)
  {
    for (auto& [space, list] : m_fixed)
      if (Value* value = fixed(list, id))
      {
        value->first = Box(Point(1, 0), Point(0, 0));
        return true;
      }
    return false;
  }

  std::vector<std::pair<OdDbStub*, std::vector<Value>>> m_fixed;
  std::unordered_map<OdDbStub*, Entry> m_changed;
  size_t m_count = 0;
};
} // namespace

struct CKrEntityIndex::Gathering::Data
{
  // What each id's extents come from: its copy's number, or one of these.
  enum : std::int32_t
  {
    kTaken = -1, // the next of taken
    kNone = -2   // no extents
  };
  std::vector<OdDbStub*> ids;
  std::vector<std::int32_t> sources;
  std::vector<Box> taken;
  // The copies are worked out by chunks on threads of their own as the
  // chunks fill (the copies then freed): each copy's box, an empty one
  // (low corner above the high one) for a copy without extents.
  static constexpr size_t kChunk = 65536;
  OdDbExtentsCopies copies; // the chunk filling
  size_t copied = 0;        // copies before it
  std::vector<std::future<std::vector<Box>>> chunks;

  static std::vector<Box> boxesOf(const OdDbExtentsCopies& copies);
  void sendChunk()
  {
    copied += copies.size();
    chunks.push_back(std::async(std::launch::async, [chunk = std::move(copies)] { return boxesOf(chunk); }));
    copies = OdDbExtentsCopies();
    copies.reserve(kChunk);
  }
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
  std::map<OdDbStub*, std::vector<Value>> m_filling;
  std::shared_mutex m_fillingLock;
  std::atomic<bool> m_worked{true};
  std::mutex m_workedLock;
  std::condition_variable m_workedDone;
  std::atomic<bool> m_packed{true};

  // Runs the values of the space's list whose boxes pass the test through
  // visit while the trees are packed; false once they are (or while they
  // cannot answer yet, or changes wait for them): then the trees answer.
  template <class Test, class Visit>
  bool whilePacking(const OdDbObjectId& space, const Test& test, Visit&& visit)
  {
    if (m_packed.load(std::memory_order_acquire) || !m_dirty.empty())
      return false;
    {
      // The gathered extents are worked out on threads first (briefly).
      std::unique_lock<std::mutex> waiting(m_workedLock);
      m_workedDone.wait(waiting, [this] { return m_worked.load(std::memory_order_acquire); });
    }
    std::shared_lock<std::shared_mutex> lock(m_fillingLock);
    if (m_packed.load(std::memory_order_acquire))
      return false;
    auto list = m_filling.find(space);
    if (list != m_filling.end())
      for (const Value& value : list->second)
        if (test(value.first))
          visit(value);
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

  void remove(OdDbStub* id)
  {
    ready();
    Entry entry;
    if (!m_entries.find(id, entry))
      return;
    m_trees[entry.space].remove(Value(entry.box, id));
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
    Box box;
    const OdDbObjectId space = entity->blockId();
    if (!isSpace(space) || !extentsOf(entity, box))
      return remove(id);
    if (m_entries.find(id, held))
    {
      if (held.space == space && bg::equals(held.box, box))
        return;
      remove(id);
    }
    m_entries.set(id, Entry{box, space});
    m_trees[space].insert(Value(box, id));
  }

  void flush()
  {
    ready();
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
      if (!OdDbObjectId(it->second).isErased())
        visit(it->second);
  }

  // The live entities of the tree that the predicate finds, in the order of
  // their ids in memory: the stubs are read in that order, and so are the
  // objects by whoever walks the list (a large window's entities are spread
  // over the drawing's memory in the tree's order).
  template <class Predicate, class Test>
  void queryInMemoryOrder(const OdDbObjectId& space, const Predicate& predicate, const Test& test,
                          std::vector<OdDbObjectId>& ids)
  {
    std::vector<OdDbStub*> found;
    if (!whilePacking(space, test, [&found](const Value& value) { found.push_back(value.second); }))
    {
      flush();
      auto tree = m_trees.find(space);
      if (tree == m_trees.end())
        return;
      tree->second.query(predicate, MapInserter(found));
    }
    sortByAddress(found);
    ids.reserve(ids.size() + found.size());
    for (OdDbStub* id : found)
      if (!OdDbObjectId(id).isErased())
        ids.push_back(id);
  }

  // Takes the ids of the values the tree gives.
  struct MapInserter
  {
    std::vector<OdDbStub*>* out;
    explicit MapInserter(std::vector<OdDbStub*>& list) : out(&list) {}
    MapInserter& operator=(const Value& value)
    {
      out->push_back(value.second);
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
      std::vector<Value>& list = values[blockId];
      if (gathered && blockId == m_pDb->getModelSpaceId() && holdsTheBlock(*gathered, block.get()))
      {
        taken.reset(new Gathering::Data(std::move(*gathered)));
        continue;
      }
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
    m_packing = std::thread([this, model, taken = std::move(taken)]() mutable {
      if (taken)
      {
        std::unique_lock<std::shared_mutex> lock(m_fillingLock);
        m_filling[model] = worked(*taken);
        taken.reset(); // its memory serves the trees
        std::lock_guard<std::mutex> waiting(m_workedLock);
        m_worked.store(true, std::memory_order_release);
      }
      m_workedDone.notify_all();
      pack();
    });
  }

  // Whether the ids gathered are the block's entities, erased ones too, in
  // their order in the block.
  static bool holdsTheBlock(const Gathering::Data& gathered, const OdDbBlockTableRecord* block);
  // The values of the model space from what was gathered, in its order: the
  // copies' extents worked out on threads.
  static std::vector<Value> worked(Gathering::Data& gathered);

  // The trees are packed from the lists in the order of the drawing, then
  // the lists are kept as the entries.
  static void (*s_beforePacking)();

  void pack()
  {
    if (s_beforePacking)
      s_beforePacking();
    for (auto& [space, list] : m_filling)
      m_trees.emplace(space, Tree(list.begin(), list.end()));
    std::unique_lock<std::shared_mutex> lock(m_fillingLock);
    for (auto& [space, list] : m_filling)
      m_entries.take(space, std::move(list));
    m_filling.clear();
    m_packed.store(true, std::memory_order_release);
    lock.unlock();
    // What the gathering and the lists' spare room held lies between the
    // drawing's blocks: its pages go back to the system.
    krShrinkAllPools();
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
    // A later flush finds it unappended (no longer in a space) and leaves it out.
    remove(object->objectId());
  }
  void goodbye(const OdDbDatabase* database) override;
};

CKrEntityIndex::Gathering::Gathering(size_t expected) : m_data(new Data)
{
  m_data->ids.reserve(expected);
  m_data->sources.reserve(expected);
  m_data->copies.reserve(std::min(expected, Data::kChunk));
}

std::vector<Box> CKrEntityIndex::Gathering::Data::boxesOf(const OdDbExtentsCopies& copies)
{
  std::vector<Box> boxes(copies.size(), Box(Point(1, 0), Point(0, 0)));
  for (size_t k = 0; k < copies.size(); ++k)
  {
    OdGeExtents3d extents;
    try
    {
      if (copies.extents(k, extents) == eOk && extents.isValidExtents())
        boxes[k] = Box(Point(extents.minPoint().x, extents.minPoint().y), Point(extents.maxPoint().x, extents.maxPoint().y));
    }
    catch (const OdError&)
    {
    }
  }
  return boxes;
}
CKrEntityIndex::Gathering::~Gathering() = default;

void CKrEntityIndex::Gathering::Add(OdDbStub* id, const OdDbEntity* entity)
{
  Data& data = *m_data;
  data.ids.push_back(id);
  // An erased entity keeps its place in the index (the caller did not open it).
  OdDbObjectPtr erased;
  if (!entity)
  {
    erased = OdDbObjectId(id).openObject(OdDb::kForRead, true);
    entity = dynamic_cast<const OdDbEntity*>(erased.get());
  }
  Box box;
  if (!entity)
    data.sources.push_back(Data::kNone);
  else if (data.copies.add(entity))
  {
    data.sources.push_back(std::int32_t(data.copied + data.copies.size() - 1));
    if (data.copies.size() == Data::kChunk)
      data.sendChunk();
  }
  else if (Impl::extentsOf(entity, box))
  {
    data.taken.push_back(box);
    data.sources.push_back(Data::kTaken);
  }
  else
    data.sources.push_back(Data::kNone);
}

size_t CKrEntityIndex::Gathering::Defer(OdDbStub* id)
{
  Data& data = *m_data;
  data.ids.push_back(id);
  data.sources.push_back(Data::kTaken);
  data.taken.push_back(Box(Point(1, 0), Point(0, 0))); // none until given
  return data.taken.size() - 1;
}

void CKrEntityIndex::Gathering::Give(size_t deferred, const OdGeExtents3d& extents)
{
  if (extents.isValidExtents())
    m_data->taken[deferred] = Box(Point(extents.minPoint().x, extents.minPoint().y),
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

std::vector<Value> CKrEntityIndex::Impl::worked(Gathering::Data& gathered)
{
  if (gathered.copies.size() != 0)
    gathered.sendChunk();
  // The copies are numbered in the order of the ids: each chunk's boxes are
  // taken when its first copy comes, and freed when the next one's does.
  std::vector<Box> boxes;
  size_t chunk = 0, first = 0;
  const auto empty = [](const Box& box) { return box.min_corner().get<0>() > box.max_corner().get<0>(); };
  std::vector<Value> list;
  list.reserve(gathered.ids.size());
  size_t next = 0;
  for (size_t i = 0; i < gathered.ids.size(); ++i)
  {
    const std::int32_t source = gathered.sources[i];
    if (source == Gathering::Data::kTaken)
    {
      const Box& box = gathered.taken[next++];
      if (!empty(box)) // a deferred entity without extents
        list.emplace_back(box, gathered.ids[i]);
    }
    else if (source >= 0)
    {
      while (size_t(source) >= first + boxes.size())
      {
        first += boxes.size();
        boxes = gathered.chunks[chunk++].get();
      }
      const Box& box = boxes[size_t(source) - first];
      if (!empty(box))
        list.emplace_back(box, gathered.ids[i]);
    }
  }
  return list;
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

void CKrEntityIndex::SetBeforePacking(void (*hook)())
{
  Impl::s_beforePacking = hook;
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
      space, bgi::intersects(box), [&box](const Box& held) { return bg::intersects(held, box); }, ids);
}

void CKrEntityIndex::Query(const OdDbObjectId& space, const OdGePoint2d& a, const OdGePoint2d& b,
                           std::vector<OdDbObjectId>& ids, std::vector<OdGeExtents2d>& extents) const
{
  const Box box = boxOf(a, b);
  std::vector<Value> found;
  if (!m_pImpl->whilePacking(
          space, [&box](const Box& held) { return bg::intersects(held, box); },
          [&found](const Value& value) { found.push_back(value); }))
  {
    m_pImpl->flush();
    auto tree = m_pImpl->m_trees.find(space);
    if (tree == m_pImpl->m_trees.end())
      return;
    tree->second.query(bgi::intersects(box), std::back_inserter(found));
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
      space, bgi::covered_by(box), [&box](const Box& held) { return bg::covered_by(held, box); }, ids);
}

void CKrEntityIndex::Nearest(const OdDbObjectId& space, const OdGePoint2d& point, unsigned count,
                             std::vector<OdDbObjectId>& ids) const
{
  if (count == 0)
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
  m_pImpl->flush();
  auto tree = m_pImpl->m_trees.find(space);
  if (tree == m_pImpl->m_trees.end())
    return;
  for (const Value& value : tree->second)
    if (!OdDbObjectId(value.second).isErased())
      ids.push_back(value.second);
}

bool CKrEntityIndex::Bounds(const OdDbObjectId& space, OdGePoint2d& min, OdGePoint2d& max) const
{
  m_pImpl->flush();
  auto tree = m_pImpl->m_trees.find(space);
  if (tree == m_pImpl->m_trees.end() || tree->second.empty())
    return false;
  const Box box = tree->second.bounds();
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
