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

// An arc packed before: its points are its body.
bool bodyArc(const Item& item) { return isArc(item) && item.points && !item.points.owned(); }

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
Head PackedItems::fieldsOf(const Item& item)
{
  Head head;
  std::copy(item.box, item.box + 4, head.box);
  head.colour = item.colour;
  head.body = Head::kNoBody;
  head.kind = item.kind;
  head.flags = item.blank ? Head::kBlank : 0;
  head.pattern = item.pattern;
  head.weight = item.weight;
  head.spare = 0;
  return head;
}

Head PackedItems::headOf(Item& item) const
{
  Head head = fieldsOf(item);
  const std::uint64_t* at = nullptr;
  if (bodyText(item))
    at = bodyOfText(item);
  else if (bodyArc(item))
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
  const size_t chunk = (items.size() + threads - 1) / threads;
  runOnThreads(threads, [&](unsigned run) {
    size_t count = 0;
    for (size_t i = run * chunk, end = std::min(items.size(), (run + 1) * chunk); i < end; ++i)
    {
      m_heads[i] = headOf(items[i]);
      count += (m_heads[i].flags & Head::kUnpacked) != 0;
    }
    unpacked[run] = count;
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
  m_heads[index] = headOf(item);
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
      }
      blocks[block + 1] = words;
    }
  });
  for (size_t block = 0; block < slices * threads; ++block)
    blocks[block + 1] += blocks[block];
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
      for (size_t i = begin; i < end; ++i)
      {
        Head head = fieldsOf(items[i]);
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
}

size_t PackedItems::packed() const
{
  return size_t(std::count_if(m_heads.begin(), m_heads.end(), [](const Head& head) {
    return head.body != Head::kNoBody && head.kind != Kind::kGone;
  }));
}

size_t PackedItems::bytes() const { return m_heads.capacity() * sizeof(Head) + m_words * sizeof(std::uint64_t); }
} // namespace KrDisplay
