#include "KrMakingOnThreads.h"

#include "KrThreads.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/DbTextMeasure.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace KrDisplay
{
void MadeItems::add(MadeItems&& other)
{
  extents.addExt(other.extents);
  glyphs.addExt(other.glyphs);
  reaching.insert(reaching.end(), other.reaching.begin(), other.reaching.end());
  live += other.live;
}

// Texts and groups are drawn from more than their entities' extents, which
// the drawing's spatial index holds; lines, circles, arcs and light-weight
// polylines from points on their geometry.
double reachBeyond(const OdDbEntity* entity, const Item& item, const OdGeExtents3d& textExtents)
{
  const KrEntityKind* kind = KrEntityKind::of(entity);
  if (item.kind != Kind::kText && item.kind != Kind::kGroup && item.kind != Kind::kArea && kind &&
      kind->withinExtents(entity))
    return 0.0;
  if (item.box[0] <= -kEverywhere)
    return HUGE_VAL;
  OdGeExtents3d own = textExtents;
  try
  {
    if (item.kind != Kind::kText && entity->getGeomExtents(own) != eOk)
      return HUGE_VAL;
    if (!own.isValidExtents())
      return HUGE_VAL;
  }
  catch (const OdError&)
  {
    return HUGE_VAL;
  }
  return std::max({0.0, own.minPoint().x - item.box[0], own.minPoint().y - item.box[1],
                   double(item.box[2]) - own.maxPoint().x, double(item.box[3]) - own.maxPoint().y});
}

// The glyphs of a laid-out text reach beyond the kit's estimate of its extents.
OdGeExtents3d glyphExtents(const Item& item)
{
  if (item.kind != Kind::kText || !item.text() || !item.text()->layout.face || !(item.box[0] <= item.box[2]))
    return OdGeExtents3d();
  return OdGeExtents3d(OdGePoint3d(item.box[0], item.box[1], 0.0), OdGePoint3d(item.box[2], item.box[3], 0.0));
}

void makeItem(Resolver& resolver, const Making& making, const OdDbEntity* entity, std::uint32_t index, Item& item,
              MadeItems& made)
{
  if (!entity || !resolver.shown(entity))
    return;
  OdGeExtents3d own;
  buildItem(resolver, entity, making.pixelSize, making.fill, item, made.extents, own);
  if (item.kind == Kind::kGone)
    return;
  ++made.live;
  const double reach = reachBeyond(entity, item, own);
  if (reach > 0.0)
    made.reaching.emplace_back(index, reach);
  made.glyphs.addExt(glyphExtents(item));
}
} // namespace KrDisplay

namespace
{
using KrDisplay::Item;
using KrDisplay::ListTables;
using KrDisplay::MadeItems;
using KrDisplay::Making;
using KrDisplay::PatternIndex;
using KrDisplay::Resolver;


// Whether making the entity's item reads nothing but the entity, its layer,
// line type and text style (and the fonts, which guard themselves).
bool madeOnAnyThread(const OdDbEntity* entity)
{
  const OdRxClass* kind = entity->isA();
  return kind == OdDbLine::desc() || kind == OdDbCircle::desc() || kind == OdDbArc::desc() ||
         kind == OdDbPolyline::desc() || kind == OdDbText::desc();
}

// The records of the table, each held open for read.
void holdRecords(const OdDbObjectId& tableId, std::vector<OdDbObjectPtr>& held)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  if (table.isNull())
    return;
  held.push_back(table);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr record = it->getRecordId().openObject();
    if (!record.isNull())
      held.push_back(record);
  }
}

// Whether a line type of the drawing draws shapes or texts along it (their
// fonts are looked for through the host, as each pattern is made).
bool hasElements(OdDbDatabase* database)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(database->getLinetypeTableId().openObject());
  if (table.isNull())
    return false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr object = it->getRecordId().openObject();
    const OdDbLinetypeTableRecord* linetype = OdDbLinetypeTableRecord::cast(object.get()).get();
    for (int i = 0; linetype && i < linetype->numDashes(); ++i)
      if (!linetype->shapeStyleAt(i).isNull())
        return true;
  }
  return false;
}

class ThreadedMaking
{
public:
  ThreadedMaking(const Making& making, const OdDbObjectIdArray& ids, unsigned threads,
                 CKrEntityIndex::Gathering* gathering, const ListTables& tables, std::vector<Item>& items)
      : m_making(making), m_ids(ids), m_threads(threads), m_chunk(std::max<size_t>(1, making.chunk)),
        m_gathering(gathering), m_tables(tables), m_items(items), m_open(ids.size()),
        m_chunks((ids.size() + m_chunk - 1) / m_chunk)
  {
    if (gathering)
      m_deferred.assign(ids.size(), 0);
    for (unsigned t = 0; t < threads; ++t)
      m_faces.emplace_back(new KrText::Faces);
  }

  void run(MadeItems& made)
  {
    holdRecords(m_making.database->getLayerTableId(), m_held);
    holdRecords(m_making.database->getLinetypeTableId(), m_held);
    holdRecords(m_making.database->getTextStyleTableId(), m_held);
    KrDisplay::runOnThreads(m_threads, [this](unsigned thread) { work(thread); });
    if (m_failure)
      std::rethrow_exception(m_failure);
    merge(made);
    m_open.clear(); // closed on this thread, as they were opened
    m_held.clear();
  }

private:
  // A chunk's items and what they gave, with its own table of patterns.
  struct Chunk
  {
    std::vector<KrPaint::Dashes> patterns;
    PatternIndex patternOf;
    MadeItems made;
    // The extents of its texts for the spatial index, by their number there.
    std::vector<std::pair<size_t, OdGeExtents3d>> gathered;
    unsigned thread = 0; // whose faces its texts are laid out in
    bool onMain = false; // left for the calling thread
  };

  const OdDbEntity* entity(size_t i) const { return static_cast<const OdDbEntity*>(m_open[i].get()); }
  size_t chunkEnd(size_t chunk) const { return std::min(size_t(m_ids.size()), (chunk + 1) * m_chunk); }

  void work(unsigned thread)
  {
    try
    {
      if (thread == 0)
        openAll();
      for (size_t chunk = m_next++; chunk < m_chunks.size() && !m_failed; chunk = m_next++)
      {
        waitForOpened(chunkEnd(chunk));
        makeChunk(chunk, thread);
      }
    }
    catch (...)
    {
      fail(std::current_exception());
    }
    if (thread != 0)
      m_faces[thread]->releaseFonts(); // a font is only used on the thread that loaded it
  }

  void fail(std::exception_ptr failure)
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_failure)
      m_failure = failure;
    m_failed = true;
    m_opened = m_ids.size(); // none waits any longer
    m_openedMore.notify_all();
  }

  // Opens the entities in turn, giving each to the gathering, and tells the
  // threads after each chunk.
  void openAll()
  {
    for (size_t from = 0; from < m_ids.size() && !m_failed; from += m_chunk)
    {
      const size_t to = std::min(size_t(m_ids.size()), from + m_chunk);
      for (size_t i = from; i < to; ++i)
      {
        OdDbObjectPtr object = m_ids[i].openObject();
        const OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
        if (entity)
          m_open[i] = std::move(object);
        const bool text = entity && entity->isA() == OdDbText::desc();
        if (text)
          knowFamily(static_cast<const OdDbText*>(entity)->textStyle());
        if (!m_gathering)
          continue;
        // The gathering numbers the entities in turn: this one's is i.
        m_deferred[i] = text ? 1 : 0;
        if (text)
          m_gathering->Defer(m_ids[i]);
        else
          m_gathering->Add(m_ids[i], entity);
      }
      std::lock_guard<std::mutex> lock(m_lock);
      m_opened = to;
      m_openedMore.notify_all();
    }
  }

  // The family of a text style is looked up here, where the host may be
  // asked for its font file (and tell when it is missing), before a thread
  // needs it: the threads then find it known.
  void knowFamily(const OdDbObjectId& style)
  {
    if (m_styles.insert(style).second)
      KrPaint::familyOf(style, nullptr);
  }

  void waitForOpened(size_t end)
  {
    std::unique_lock<std::mutex> lock(m_lock);
    m_openedMore.wait(lock, [this, end] { return m_opened >= end; });
  }

  void makeChunk(size_t index, unsigned thread)
  {
    Chunk& chunk = m_chunks[index];
    const size_t from = index * m_chunk, to = chunkEnd(index);
    for (size_t i = from; i < to; ++i)
      if (entity(i) && !madeOnAnyThread(entity(i)))
      {
        chunk.onMain = true;
        return;
      }
    chunk.thread = thread;
    Resolver resolver(m_making.database, m_making.background, chunk.patterns, chunk.patternOf);
    resolver.faces = m_faces[thread].get();
    for (size_t i = from; i < to; ++i)
    {
      m_items[i].id = m_ids[i];
      KrDisplay::makeItem(resolver, m_making, entity(i), std::uint32_t(i), m_items[i], chunk.made);
      gatherDeferred(i, chunk);
    }
  }

  // The extents of a text the spatial index takes, as it takes them.
  void gatherDeferred(size_t index, Chunk& chunk)
  {
    if (m_deferred.empty() || !m_deferred[index])
      return;
    OdGeExtents3d extents;
    if (measuredExtents(m_items[index], extents))
    {
      chunk.gathered.emplace_back(index, extents);
      return;
    }
    try
    {
      if (entity(index)->getGeomExtents(extents) != eOk)
        extents = OdGeExtents3d();
    }
    catch (const OdError&)
    {
      extents = OdGeExtents3d();
    }
    chunk.gathered.emplace_back(index, extents);
  }

  // The kit measures a text as its item is laid out: the box of its glyphs
  // (unless it has no ink); false when the item does not tell.
  static bool measuredExtents(const Item& item, OdGeExtents3d& extents)
  {
    double box[4];
    if (item.kind != KrDisplay::Kind::kText || !item.text() || !odDbTextMeasure() ||
        !KrText::glyphBounds(item.text()->run, item.text()->layout, box) || !(box[0] < box[2] || box[1] < box[3]))
      return false;
    const double z = item.text()->run.origin.z;
    extents = OdGeExtents3d(OdGePoint3d(box[0], box[1], z), OdGePoint3d(box[2], box[3], z));
    return true;
  }

  // In the list's own tables, as one thread makes them.
  void makeOnMain(size_t index)
  {
    Chunk& chunk = m_chunks[index];
    Resolver resolver(m_making.database, m_making.background, m_tables.patterns, m_tables.patternOf);
    resolver.faces = &m_tables.faces;
    resolver.pictures = &m_tables.pictures;
    for (size_t i = index * m_chunk; i < chunkEnd(index); ++i)
    {
      m_items[i].id = m_ids[i];
      KrDisplay::makeItem(resolver, m_making, entity(i), std::uint32_t(i), m_items[i], chunk.made);
      gatherDeferred(i, chunk);
    }
  }

  void merge(MadeItems& made);
  std::vector<std::uint16_t> mergePatterns(Chunk& chunk);
  void remap(Item& item, const std::vector<std::uint16_t>& patterns, unsigned thread);

  const Making& m_making;
  const OdDbObjectIdArray& m_ids;
  const unsigned m_threads;
  const size_t m_chunk; // entities
  CKrEntityIndex::Gathering* m_gathering;
  const ListTables& m_tables;
  std::vector<Item>& m_items;
  std::vector<OdDbObjectPtr> m_open; // the entities (null for other objects)
  // Texts, whose extents the spatial index takes from the threads that make
  // their items, from their layout where it tells (measuring a text is the
  // longest read of an entity): whether each is one, by index.
  std::vector<std::uint8_t> m_deferred;
  std::vector<OdDbObjectPtr> m_held; // the layers, line types and text styles
  std::unordered_set<OdDbStub*> m_styles; // whose families are known
  std::vector<Chunk> m_chunks;
  std::vector<std::unique_ptr<KrText::Faces>> m_faces; // each thread's
  // Each thread's faces and the list's face of the same family.
  std::vector<std::unordered_map<const KrText::Face*, const KrText::Face*>> m_faceOf;
  std::atomic<size_t> m_next{0};
  std::atomic<bool> m_failed{false};
  std::exception_ptr m_failure;
  std::mutex m_lock;
  std::condition_variable m_openedMore;
  size_t m_opened = 0;
};

// The chunks in draw order: each one's new patterns join the list's table
// in the order the chunk met them, and those left to this thread are made
// in the list's tables in their turn, so that each entry is numbered by
// its first use.
void ThreadedMaking::merge(MadeItems& made)
{
  m_faceOf.resize(m_threads);
  if (m_tables.patterns.empty())
    m_tables.patterns.emplace_back(); // continuous, as a resolver of the list's tables starts them
  for (size_t index = 0; index < m_chunks.size(); ++index)
  {
    Chunk& chunk = m_chunks[index];
    if (chunk.onMain)
      makeOnMain(index);
    else
    {
      const std::vector<std::uint16_t> patterns = mergePatterns(chunk);
      for (size_t i = index * m_chunk; i < chunkEnd(index); ++i)
        remap(m_items[i], patterns, chunk.thread);
    }
    made.add(std::move(chunk.made));
    for (const auto& [deferred, extents] : chunk.gathered)
      m_gathering->Give(deferred, extents);
    chunk = Chunk();
  }
}

std::vector<std::uint16_t> ThreadedMaking::mergePatterns(Chunk& chunk)
{
  std::vector<std::uint16_t> entries(chunk.patterns.size(), 0);
  std::vector<const PatternIndex::key_type*> keys(chunk.patterns.size(), nullptr);
  for (const auto& [key, entry] : chunk.patternOf)
    keys[entry] = &key;
  for (size_t entry = 1; entry < keys.size(); ++entry)
  {
    auto found = m_tables.patternOf.find(*keys[entry]);
    if (found != m_tables.patternOf.end())
      entries[entry] = found->second;
    else if (m_tables.patterns.size() <= 0xffff)
    {
      m_tables.patterns.push_back(std::move(chunk.patterns[entry]));
      entries[entry] = std::uint16_t(m_tables.patterns.size() - 1);
      m_tables.patternOf.emplace(*keys[entry], entries[entry]);
    }
  }
  return entries;
}

// The item's (and its parts') entries in the chunk's tables turned into the list's.
void ThreadedMaking::remap(Item& item, const std::vector<std::uint16_t>& patterns, unsigned thread)
{
  item.pattern = patterns[item.pattern];
  if (item.text() && item.text()->layout.face)
  {
    const KrText::Face*& face = m_faceOf[thread][item.text()->layout.face];
    if (!face)
      face = m_tables.faces.adopt(*m_faces[thread], *item.text()->layout.face);
    item.text()->layout.face = face;
  }
  if (item.parts())
    for (Item& part : *item.parts())
      remap(part, patterns, thread);
}
} // namespace

namespace KrDisplay
{
void makeItems(const Making& making, const OdDbObjectIdArray& ids, unsigned threads,
               CKrEntityIndex::Gathering* gathering, const ListTables& tables, std::vector<Item>& items,
               MadeItems& made)
{
  if (threads > 1 && !hasElements(making.database))
  {
    ThreadedMaking(making, ids, threads, gathering, tables, items).run(made);
    return;
  }
  Resolver resolver(making.database, making.background, tables.patterns, tables.patternOf);
  resolver.faces = &tables.faces;
  resolver.pictures = &tables.pictures;
  for (size_t i = 0; i < ids.size(); ++i)
  {
    items[i].id = ids[i];
    OdDbObjectPtr object = ids[i].openObject();
    const OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
    if (gathering)
      gathering->Add(ids[i], entity);
    makeItem(resolver, making, entity, std::uint32_t(i), items[i], made);
  }
}
} // namespace KrDisplay
