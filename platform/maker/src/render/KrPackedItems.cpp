#include "KrPackedItems.h"

#include <algorithm>
#include <cstring>

namespace
{
using KrDisplay::Item;
using KrDisplay::Kind;

// Fewer items drawn from themselves than this never ask for a packing.
const size_t kLeastUnpacked = 512;

const size_t kPointsWords = sizeof(KrDisplay::PointsBody) / sizeof(std::uint64_t);
const size_t kTextWords = sizeof(KrDisplay::TextBody) / sizeof(std::uint64_t);
static_assert(sizeof(KrDisplay::PointsBody) % sizeof(std::uint64_t) == 0, "bodies are whole words");
static_assert(sizeof(KrDisplay::TextBody) % sizeof(std::uint64_t) == 0, "bodies are whole words");
static_assert(sizeof(KrText::Place) == sizeof(std::uint64_t), "a place a word");

// Texts laid out in a face are drawn from their glyphs.
bool laidOut(const Item& item)
{
  return item.text && item.text->layout.face && item.text->layout.places && item.text->layout.count > 0;
}

// Items of points alone (not groups, areas or wipeouts).
bool ofPoints(const Item& item)
{
  return !item.text && !item.parts && !item.blank && item.points && item.count > 0;
}

size_t wordsOf(const Item& item)
{
  if (laidOut(item))
    return kTextWords + item.text->layout.count;
  if (ofPoints(item))
    return kPointsWords + item.count; // a pair of floats a word
  return 0;
}
} // namespace

namespace KrDisplay
{
Head PackedItems::headOf(Item& item) const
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
  const std::uint64_t* at = nullptr;
  if (laidOut(item))
  {
    if (item.text->layout.places.owned())
      head.flags |= Head::kUnpacked;
    else
      at = reinterpret_cast<const std::uint64_t*>(item.text->layout.places.get()) - kTextWords;
  }
  else if (ofPoints(item))
  {
    if (item.points.owned())
      head.flags |= Head::kUnpacked;
    else
    {
      // Still borrowed: the arc's points may have been made again in place.
      PointsBody* body = reinterpret_cast<PointsBody*>(item.points.get()) - 1;
      body->anchor[0] = item.anchor[0];
      body->anchor[1] = item.anchor[1];
      body->count = item.count;
      at = reinterpret_cast<const std::uint64_t*>(body);
    }
  }
  if (at)
    head.body = std::uint32_t(at - m_pool.get());
  return head;
}

void PackedItems::reset(std::vector<Item>& items)
{
  m_heads.clear();
  m_heads.reserve(items.size());
  m_unpacked = 0;
  for (Item& item : items)
  {
    m_heads.push_back(headOf(item));
    m_unpacked += (m_heads.back().flags & Head::kUnpacked) != 0;
  }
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

void PackedItems::pack(std::vector<Item>& items)
{
  size_t words = 0;
  for (const Item& item : items)
    words += wordsOf(item);
  std::unique_ptr<std::uint64_t[]> pool(new std::uint64_t[std::max<size_t>(words, 1)]);
  std::uint64_t* at = pool.get();
  for (Item& item : items)
  {
    if (laidOut(item))
    {
      const KrPaint::TextRun& run = item.text->run;
      KrText::Layout& layout = item.text->layout;
      TextBody* body = reinterpret_cast<TextBody*>(at);
      body->origin[0] = run.origin.x;
      body->origin[1] = run.origin.y;
      body->direction[0] = run.direction.x;
      body->direction[1] = run.direction.y;
      body->tall = run.height * run.direction.length();
      body->lines = KrText::Lines::of(run, layout);
      std::memcpy(body->places(), layout.places.get(), layout.count * sizeof(KrText::Place));
      body->lines.places = body->places();
      layout.places.lend(body->places());
      at += kTextWords + layout.count;
    }
    else if (ofPoints(item))
    {
      PointsBody* body = reinterpret_cast<PointsBody*>(at);
      body->anchor[0] = item.anchor[0];
      body->anchor[1] = item.anchor[1];
      body->count = item.count;
      body->spare = 0;
      std::memcpy(body->points(), item.points.get(), item.count * 2 * sizeof(float));
      item.points.lend(body->points());
      at += kPointsWords + item.count;
    }
  }
  // The items borrow from the new pool now; the old one can go.
  m_pool = std::move(pool);
  m_words = words;
  reset(items);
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
