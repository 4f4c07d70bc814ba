#include "KrPackedItems.h"

#include "KrThreads.h"

#include <kernel/KrMemory.h>

#include <algorithm>
#include <cstring>

namespace
{
using KrDisplay::Item;
using KrDisplay::Kind;
using KrDisplay::runOnThreads;

// Fewer items drawn from themselves than this never ask for a packing.
const size_t kLeastUnpacked = 512;

const size_t kPointsWords = sizeof(KrDisplay::PointsBody) / sizeof(std::uint64_t);
const size_t kTextWords = sizeof(KrDisplay::TextBody) / sizeof(std::uint64_t);
const size_t kArcWords = sizeof(KrDisplay::ArcBody) / sizeof(std::uint64_t);
static_assert(sizeof(KrDisplay::PointsBody) % sizeof(std::uint64_t) == 0, "bodies are whole words");
static_assert(sizeof(KrDisplay::ArcBody) % sizeof(std::uint64_t) == 0, "bodies are whole words");
static_assert(sizeof(KrDisplay::TextBody) % sizeof(std::uint64_t) == 0, "bodies are whole words");
static_assert(sizeof(KrText::Place) == sizeof(std::uint64_t), "a place a word");

// Texts laid out in a face are drawn from their glyphs.
bool laidOut(const Item& item)
{
  return item.text() && item.text()->layout.face && item.text()->layout.places && item.text()->layout.count > 0;
}

// A text packed before: its run is gone and its points are the glyph places
// of its body (count of them), which holds all that draws it.
bool bodyText(const Item& item)
{
  return !item.text() && (item.kind == Kind::kText || item.kept == Kind::kText) && item.points && item.count > 0;
}

const std::uint64_t* bodyOfText(const Item& item)
{
  return reinterpret_cast<const std::uint64_t*>(item.points.get()) - kTextWords;
}

bool isArc(const Item& item) { return item.kind == Kind::kArc || (item.kind == Kind::kGone && item.kept == Kind::kArc); }

// An arc whose points are left for the packing to make (one made for no
// pixel size yet was never drawn and has none).
bool arcToMake(const Item& item)
{
  return item.kind == Kind::kArc && item.count == 0 && item.points && item.madeFor() > 0.0f;
}

// Arcs that go into the pool as their radius and angles.
bool arcToPack(const Item& item)
{
  return isArc(item) && ((item.points && item.count > 0) || arcToMake(item));
}

// Items of points alone (not groups, areas, wipeouts or arcs).
bool ofPoints(const Item& item)
{
  return !item.text() && !item.parts() && !item.blank && item.points && item.count > 0 && !bodyText(item) &&
         !isArc(item);
}

size_t wordsOf(const Item& item)
{
  if (laidOut(item))
    return kTextWords + item.text()->layout.count;
  if (bodyText(item))
    return kTextWords + item.count;
  if (arcToPack(item))
    return kArcWords;
  if (ofPoints(item))
    return kPointsWords + item.count; // a pair of floats a word
  return 0;
}

// The item's body copied to at; where the next one goes.
std::uint64_t* copyBody(const Item& item, std::uint64_t* at)
{
  if (laidOut(item))
  {
    const KrPaint::TextRun& run = item.text()->run;
    const KrText::Layout& layout = item.text()->layout;
    KrDisplay::TextBody* body = reinterpret_cast<KrDisplay::TextBody*>(at);
    body->origin[0] = run.origin.x;
    body->origin[1] = run.origin.y;
    body->direction[0] = run.direction.x;
    body->direction[1] = run.direction.y;
    body->tall = run.height * run.direction.length();
    body->setLines(KrText::Lines::of(run, layout));
    std::memcpy(body->places(), layout.places.get(), layout.count * sizeof(KrText::Place));
    return at + kTextWords + layout.count;
  }
  if (bodyText(item))
  {
    std::memcpy(at, bodyOfText(item), (kTextWords + item.count) * sizeof(std::uint64_t));
    return at + kTextWords + item.count;
  }
  if (arcToPack(item))
  {
    KrDisplay::ArcBody* body = reinterpret_cast<KrDisplay::ArcBody*>(at);
    body->anchor[0] = item.anchor[0];
    body->anchor[1] = item.anchor[1];
    body->count = item.count;
    std::copy(item.arc(), item.arc() + 3, body->arc);
    body->madeFor = item.madeFor();
    body->spare = 0;
    return at + kArcWords;
  }
  if (ofPoints(item))
  {
    KrDisplay::PointsBody* body = reinterpret_cast<KrDisplay::PointsBody*>(at);
    body->anchor[0] = item.anchor[0];
    body->anchor[1] = item.anchor[1];
    body->count = item.count;
    body->madeFor = item.madeFor();
    std::memcpy(body->points(), item.points.get(), item.count * 2 * sizeof(float));
    return at + kPointsWords + item.count;
  }
  return at;
}

// The item borrows its body at at (its own arrays freed, and a laid-out
// text's run: the body holds what draws it); where the next one lies.
std::uint64_t* lendBody(Item& item, std::uint64_t* at)
{
  if (laidOut(item) || bodyText(item))
  {
    KrDisplay::TextBody* body = reinterpret_cast<KrDisplay::TextBody*>(at);
    item.count = body->count;
    item.points.lend(reinterpret_cast<float*>(body->places()));
    return at + kTextWords + item.count;
  }
  if (arcToPack(item))
  {
    item.points.lend(reinterpret_cast<float*>(at));
    return at + kArcWords;
  }
  if (ofPoints(item))
  {
    item.points.lend(reinterpret_cast<KrDisplay::PointsBody*>(at)->points());
    return at + kPointsWords + item.count;
  }
  return at;
}
} // namespace

namespace KrDisplay
{
namespace
{
// The numbers of the inks met last, by a hash of their key: the items of a
// list are drawn in few inks, most often one of those of the items before.
class RecentInks
{
public:
  // Whether the key was met; its number then in ink.
  bool find(std::uint64_t key, std::uint16_t& ink) const
  {
    const Slot& slot = m_slots[slotOf(key)];
    if (!slot.used || slot.key != key)
      return false;
    ink = slot.ink;
    return true;
  }
  std::uint16_t note(std::uint64_t key, std::uint16_t ink)
  {
    m_slots[slotOf(key)] = Slot{key, ink, true};
    return ink;
  }

private:
  static constexpr unsigned kBits = 6;
  struct Slot
  {
    std::uint64_t key = 0;
    std::uint16_t ink = 0;
    bool used = false;
  };
  static size_t slotOf(std::uint64_t key) { return size_t((key * 0x9e3779b97f4a7c15u) >> (64 - kBits)); }
  Slot m_slots[size_t(1) << kBits];
};

// The ink's number in a table of inks and their numbers by key, the ink
// numbered next when it is new and the table has room; kOwnInk past it.
std::uint16_t numbered(std::unordered_map<std::uint64_t, std::uint16_t>& of, std::vector<Ink>& order,
                       const Ink& ink)
{
  const std::uint64_t key = ink.key();
  const auto found = of.find(key);
  if (found != of.end())
    return found->second;
  if (order.size() >= PackedItems::kMostInks)
    return Head::kOwnInk;
  const std::uint16_t number = std::uint16_t(order.size());
  of.emplace(key, number);
  order.push_back(ink);
  return number;
}
} // namespace

// The inks a run of the items uses, each numbered once in the order of its
// first use; no more than the table holds (an ink that follows as many
// others in a run follows at least as many in the list).
class PackedItems::InksSeen
{
public:
  // The ink's number in the run; kOwnInk past the table's room.
  std::uint16_t note(const Ink& ink)
  {
    const std::uint64_t key = ink.key();
    std::uint16_t number;
    if (m_recent.find(key, number))
      return number;
    return m_recent.note(key, numbered(m_of, m_order, ink));
  }
  const std::vector<Ink>& order() const { return m_order; }

private:
  std::unordered_map<std::uint64_t, std::uint16_t> m_of;
  std::vector<Ink> m_order;
  RecentInks m_recent;
};

// The number of each item's ink in a table that nothing changes meanwhile
// (one finder a thread).
class PackedItems::InkFinder
{
public:
  explicit InkFinder(const std::unordered_map<std::uint64_t, std::uint16_t>& of) : m_of(of) {}
  std::uint16_t operator()(const Item& item)
  {
    const std::uint64_t key = Ink::of(item).key();
    std::uint16_t number;
    if (m_recent.find(key, number))
      return number;
    const auto found = m_of.find(key);
    return m_recent.note(key, found != m_of.end() ? found->second : Head::kOwnInk);
  }

private:
  const std::unordered_map<std::uint64_t, std::uint16_t>& m_of;
  RecentInks m_recent;
};

void PackedItems::numberInks(const std::vector<InksSeen>& runs)
{
  m_inks.clear();
  m_inkOf.clear();
  for (const InksSeen& run : runs)
    for (const Ink& ink : run.order())
      numbered(m_inkOf, m_inks, ink);
}

Head PackedItems::fieldsOf(const Item& item)
{
  Head head;
  std::copy(item.box, item.box + 4, head.box);
  head.body = Head::kNoBody;
  head.kind = item.kind;
  head.flags = item.blank ? Head::kBlank : 0;
  head.ink = Head::kOwnInk;
  return head;
}

Head PackedItems::headOf(Item& item) const
{
  Head head = fieldsOf(item);
  const std::uint64_t* at = nullptr;
  if (bodyText(item))
    at = bodyOfText(item);
  else if (item.borrowsArcBody())
  {
    // Its points may have been made again for another pixel size: so many now.
    ArcBody* body = reinterpret_cast<ArcBody*>(item.points.get());
    body->count = item.count;
    at = reinterpret_cast<const std::uint64_t*>(body);
  }
  else if (isArc(item))
  {
    if (item.points.owned() && item.count > 0)
      head.flags |= Head::kUnpacked;
  }
  else if (laidOut(item))
  {
    if (item.text()->layout.places.owned())
      head.flags |= Head::kUnpacked;
    else
      at = reinterpret_cast<const std::uint64_t*>(item.text()->layout.places.get()) - kTextWords;
  }
  else if (ofPoints(item))
  {
    if (item.points.owned())
      head.flags |= Head::kUnpacked;
    else
    {
      // Still borrowed: its body as it was packed.
      at = reinterpret_cast<const std::uint64_t*>(reinterpret_cast<PointsBody*>(item.points.get()) - 1);
    }
  }
  if (at)
    head.body = std::uint32_t(at - m_pool.get());
  return head;
}

void PackedItems::reset(std::vector<Item>& items, unsigned threads)
{
  threads = std::max(1u, threads);
  m_heads.clear();
  m_heads.resize(items.size());
  std::vector<size_t> unpacked(threads, 0);
  std::vector<InksSeen> seen(threads);
  const size_t chunk = (items.size() + threads - 1) / threads;
  // Each run's heads take the numbers of their inks in the run first, and
  // then those of the list's table, which the runs' inks make in order.
  runOnThreads(threads, [&](unsigned run) {
    size_t count = 0;
    for (size_t i = run * chunk, end = std::min(items.size(), (run + 1) * chunk); i < end; ++i)
    {
      m_heads[i] = headOf(items[i]);
      m_heads[i].ink = seen[run].note(Ink::of(items[i]));
      count += (m_heads[i].flags & Head::kUnpacked) != 0;
    }
    unpacked[run] = count;
  });
  numberInks(seen);
  runOnThreads(threads, [&](unsigned run) {
    std::vector<std::uint16_t> inkOf(seen[run].order().size(), Head::kOwnInk);
    for (size_t k = 0; k < inkOf.size(); ++k)
    {
      const auto found = m_inkOf.find(seen[run].order()[k].key());
      if (found != m_inkOf.end())
        inkOf[k] = found->second;
    }
    // An ink past the run's room may be one an earlier run had room for.
    InkFinder find(m_inkOf);
    for (size_t i = run * chunk, end = std::min(items.size(), (run + 1) * chunk); i < end; ++i)
    {
      std::uint16_t& ink = m_heads[i].ink;
      ink = ink != Head::kOwnInk ? inkOf[ink] : find(items[i]);
    }
  });
  m_unpacked = 0;
  for (size_t count : unpacked)
    m_unpacked += count;
}

void PackedItems::mend(std::uint32_t index, Item& item)
{
  if (index >= m_heads.size())
    m_heads.resize(index + 1, Head{});
  else if (m_heads[index].flags & Head::kUnpacked)
    --m_unpacked;
  // Points made again for another pixel size keep the item's ink.
  const std::uint16_t was = m_heads[index].ink;
  const Ink ink = Ink::of(item);
  const bool same = was < m_inks.size() && m_inks[was].key() == ink.key();
  m_heads[index] = headOf(item);
  m_heads[index].ink = same ? was : numbered(m_inkOf, m_inks, ink);
  m_unpacked += (m_heads[index].flags & Head::kUnpacked) != 0;
}

bool PackedItems::worthPacking() const { return m_unpacked >= kLeastUnpacked && m_unpacked * 8 >= m_heads.size(); }

void PackedItems::pack(std::vector<Item>& items, unsigned threads, double pixelSize, size_t sliceItems)
{
  threads = std::max(1u, threads);
  sliceItems = std::max<size_t>(1, sliceItems);
  // The items go in slices, each cut in runs that threads copy side by side;
  // blocks[b] is where run b starts in the pool (run r of slice s: b = s * threads + r).
  const size_t slices = std::max<size_t>(1, (items.size() + sliceItems - 1) / sliceItems);
  const size_t runItems = (sliceItems + threads - 1) / threads;
  const auto runOf = [&](size_t block, size_t& begin, size_t& end) {
    begin = std::min(items.size(), (block / threads) * sliceItems + (block % threads) * runItems);
    end = std::min({items.size(), (block / threads + 1) * sliceItems, begin + runItems});
  };
  std::vector<size_t> blocks(slices * threads + 1, 0);
  std::vector<InksSeen> seen(slices * threads); // each run's inks, in the items' order
  runOnThreads(threads, [&](unsigned run) {
    for (size_t block = run; block < slices * threads; block += threads)
    {
      size_t words = 0, begin, end;
      runOf(block, begin, end);
      for (size_t i = begin; i < end; ++i)
      {
        if (arcToMake(items[i]))
          items[i].count = arcPointCount(items[i], pixelSize);
        words += wordsOf(items[i]);
        seen[block].note(Ink::of(items[i]));
      }
      blocks[block + 1] = words;
    }
  });
  for (size_t block = 0; block < slices * threads; ++block)
    blocks[block + 1] += blocks[block];
  numberInks(seen);
  seen.clear();
  const size_t words = blocks.back();
  // The pool's pages are taken as they are written.
  std::unique_ptr<std::uint64_t[]> pool(new std::uint64_t[std::max<size_t>(words, 1)]);
  m_heads.clear();
  m_heads.resize(items.size());
  for (size_t slice = 0; slice < slices; ++slice)
  {
    // The bodies and the heads that point at them, made by runs side by side.
    runOnThreads(threads, [&](unsigned run) {
      size_t begin, end;
      runOf(slice * threads + run, begin, end);
      std::uint64_t* at = pool.get() + blocks[slice * threads + run];
      InkFinder inkOf(m_inkOf);
      for (size_t i = begin; i < end; ++i)
      {
        Head head = fieldsOf(items[i]);
        head.ink = inkOf(items[i]);
        std::uint64_t* next = copyBody(items[i], at);
        if (next != at)
          head.body = std::uint32_t(at - pool.get());
        m_heads[i] = head;
        at = next;
      }
    });
    // The arrays the slice's items give up are freed on this thread (frees
    // from several threads into the arena that made them queue on its lock),
    // and their pages go back before the next slice is written: the items'
    // arrays and the pool are never held whole at once.
    std::uint64_t* at = pool.get() + blocks[slice * threads];
    for (size_t i = slice * sliceItems, end = std::min(items.size(), i + sliceItems); i < end; ++i)
      at = lendBody(items[i], at);
    if (slices > 1)
      krShrinkAllPools();
  }
  // The items borrow from the new pool now; the old one can go.
  m_pool = std::move(pool);
  m_words = words;
  m_unpacked = 0;
}

void PackedItems::clear()
{
  m_heads.clear();
  m_heads.shrink_to_fit();
  m_pool.reset();
  m_words = 0;
  m_unpacked = 0;
  m_inks.clear();
  m_inks.shrink_to_fit();
  m_inkOf.clear();
}

size_t PackedItems::packed() const
{
  return size_t(std::count_if(m_heads.begin(), m_heads.end(), [](const Head& head) {
    return head.body != Head::kNoBody && head.kind != Kind::kGone;
  }));
}

size_t PackedItems::bytes() const
{
  return m_heads.capacity() * sizeof(Head) + m_words * sizeof(std::uint64_t) + m_inks.capacity() * sizeof(Ink) +
         m_inkOf.size() * (sizeof(decltype(m_inkOf)::value_type) + 2 * sizeof(void*)) +
         m_inkOf.bucket_count() * sizeof(void*);
}
} // namespace KrDisplay
