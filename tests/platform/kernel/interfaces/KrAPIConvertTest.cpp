/*
 * Checks the conversion of element lists between their char and wide forms, run on an API object
 * whose memory calls are replaced. TrackingAPI records the blocks it hands out, so a test can
 * prove that nothing is left over and can make one chosen allocation fail. The tests convert a
 * fifteen-element char list that lives on the stack, compare source and results field by field,
 * and release the results through the object that allocated them. That pairing matters because
 * m_live belongs to one object, and a block released through another one is reported as a failure.
 */
#include "KrAPIStub.h"

#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <set>
#include <string>

namespace
{
// Allocates from the heap, counts live blocks and can refuse the n-th allocation.
class TrackingAPI : public NullAPI
{
public:
  // Blocks handed out and not yet released. An empty set at the end of a test is the proof that
  // nothing leaked.
  std::set<void*> m_live;
  // Counts attempts, the refused one included. Setting it back to 0 makes the same m_failAt strike
  // again.
  int m_allocations = 0;
  int m_failAt = 0; // 1-based; 0 never fails

  zpt_resbufW* zpt_newrbW(int type) override { return newItem<zpt_resbufW>(type); }
  zpt_resbufA* zpt_newrbA(int type) override { return newItem<zpt_resbufA>(type); }
  wchar_t* zpt_strmallocW(int count) override { return newString<wchar_t>(count); }
  char* zpt_strmallocA(int count) override { return newString<char>(count); }
  // A request for zero bytes yields null without counting as an attempt, so it cannot use up the
  // planned failure.
  void* zpt_malloc(unsigned int size) override { return size ? allocate(size) : nullptr; }
  void zpt_strfreeW(wchar_t* text) override { release(text); }
  void zpt_strfreeA(char* text) override { release(text); }
  void zpt_free(void* block) override { release(block); }
  int zpt_relrbW(zpt_resbufW* list) override { return releaseList(list); }
  int zpt_relrbA(zpt_resbufA* list) override { return releaseList(list); }

  // Result types map to themselves; a few group codes to their kinds.
  int zpt_norm_dxfcode(int code) override
  {
    // The result tells which value member an element uses: code 0 gives 5005 (string), 10 gives
    // 5009 (point), 70 gives 5003 (short). A code outside the ranges comes back unchanged, so 20
    // stays 20 and releaseList frees no value for it.
    if (code >= 5000 && code <= 5023)
      return code;
    if (code == -1)
      return 5006;
    if (code >= 0 && code <= 9)
      return 5005;
    if (code >= 10 && code <= 17)
      return 5009;
    if (code >= 70 && code <= 79)
      return 5003;
    if (code == 310 || code == 1004)
      return 5022;
    return code;
  }

private:
  void* allocate(size_t size)
  {
    // The counter is raised first, so it is at least 1 here and an m_failAt of 0 never matches.
    // Only the one attempt fails; with m_failAt 3 the fourth succeeds again.
    if (++m_allocations == m_failAt)
      return nullptr;
    // Zeroed memory gives a new element a null link and a null value, so a half-built list can be
    // walked and released.
    void* p = std::calloc(1, size);
    m_live.insert(p);
    return p;
  }
  void release(void* p)
  {
    if (!p)
      return;
    // Erasing yields 1 only for a block that is still live here. A second release, or a block from
    // another object, yields 0 and fails the test.
    EXPECT_EQ(m_live.erase(p), 1u) << "freed a block the interface did not hand out";
    std::free(p);
  }
  template <class T>
  T* newItem(int type)
  {
    T* item = static_cast<T*>(allocate(sizeof(T)));
    if (item)
      item->type = short(type);
    return item;
  }
  template <class C>
  C* newString(int count)
  {
    // The count leaves out the terminator, hence the extra character: a count of 4 allocates five
    // characters.
    return static_cast<C*>(allocate((size_t(count) + 1) * sizeof(C)));
  }
  template <class T>
  int releaseList(T* list)
  {
    while (list)
    {
      // Link and type are read before the element is released, because its memory is gone
      // afterwards.
      T* next = list->next;
      const int kind = zpt_norm_dxfcode(list->type);
      if (kind == 5005 || kind == 5023)
        release(list->value.rvString);
      else if (kind == 5022)
        release(list->value.rvBinary.data);
      release(list);
      list = next;
    }
    return kKrResultNormal;
  }
};

// A char list built on the test's own stack: the conversions only read it.
struct CharList
{
  // Upper limit for add, which does not check it; makeEveryKind uses 15 of the 16 places.
  static const int kMax = 16;
  zpt_resbufA items[kMax];
  int count = 0;

  CharList() { std::memset(items, 0, sizeof(items)); }
  // Appends an element and returns it so that the caller can fill in its value. The links point
  // into this object's own items array.
  zpt_resbufA& add(short type)
  {
    zpt_resbufA& item = items[count];
    item.type = type;
    if (count > 0)
      items[count - 1].next = &item;
    ++count;
    return item;
  }
  // An empty list is represented by null, as the conversions expect it.
  const zpt_resbufA* head() const { return count ? &items[0] : nullptr; }
};

// The zero in second place shows that the chunk is copied by its length: a copy that stopped at a
// zero byte would lose the 2 and the 3.
char g_bytes[] = {1, 0, 2, 3};
// Each accented letter takes two bytes, so the text has 16 bytes but 14 characters. The hex
// escapes end where they should because l and v are not hex digits.
char g_text[] = "Wall \xC3\xA9l\xC3\xA9vation"; // with non-ASCII letters (UTF-8)

// One element of every value kind, as group codes and as result types.
CharList makeEveryKind()
{
  CharList list;
  list.add(5001).value.rvReal = 2.5;
  zpt_resbufA& p2 = list.add(5002);
  p2.value.rvPoint[0] = 1.0;
  p2.value.rvPoint[1] = -2.0;
  p2.value.rvPoint[2] = 0.0;
  list.add(5003).value.rvShort = -7;
  list.add(5004).value.rvReal = 1.25;
  list.add(5005).value.rvString = g_text;
  zpt_resbufA& ename = list.add(5006);
  ename.value.rvName[0] = 0;
  // Needs more than 32 bits, so a conversion that cut the name down to 32 would be noticed.
  ename.value.rvName[1] = 0x1234567890ull;
  zpt_resbufA& ss = list.add(5007);
  ss.value.rvName[0] = 11;
  ss.value.rvName[1] = 22;
  zpt_resbufA& p3 = list.add(5009);
  p3.value.rvPoint[0] = 4.0;
  p3.value.rvPoint[1] = 5.0;
  p3.value.rvPoint[2] = 6.0;
  list.add(5010).value.rvLong = -123456;
  zpt_resbufA& chunk = list.add(5022);
  chunk.value.rvBinary.length = sizeof(g_bytes);
  chunk.value.rvBinary.data = g_bytes;
  list.add(5019); // nil, no value
  list.add(0).value.rvString = g_text; // group code of a string
  zpt_resbufA& g10 = list.add(10);
  g10.value.rvPoint[0] = 7.0;
  g10.value.rvPoint[1] = 8.0;
  g10.value.rvPoint[2] = 9.0;
  list.add(70).value.rvShort = 3;
  list.add(5005).value.rvString = nullptr; // a string element without text
  return list;
}

// The char form is packed: its members are read by value, never through a reference.
#define loaded(member) (std::decay_t<decltype(member)>(member))

// Compares the value member that belongs to the kind. Strings (5005) fall through to the default,
// since their wide and char forms need different comparisons, which the round-trip test makes
// itself.
template <class A, class B>
void expectSameValue(const A& a, const B& b, int kind)
{
  switch (kind)
  {
  case 5001: case 5004:
    EXPECT_EQ(loaded(a.value.rvReal), loaded(b.value.rvReal));
    break;
  case 5002: case 5009:
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(loaded(a.value.rvPoint[i]), loaded(b.value.rvPoint[i]));
    break;
  case 5003:
    EXPECT_EQ(loaded(a.value.rvShort), loaded(b.value.rvShort));
    break;
  case 5010:
    EXPECT_EQ(loaded(a.value.rvLong), loaded(b.value.rvLong));
    break;
  case 5006: case 5007:
    EXPECT_EQ(loaded(a.value.rvName[0]), loaded(b.value.rvName[0]));
    EXPECT_EQ(loaded(a.value.rvName[1]), loaded(b.value.rvName[1]));
    break;
  case 5022:
    // An assertion rather than an expectation: it leaves this function when the lengths differ, so
    // memcmp never runs past the shorter chunk.
    ASSERT_EQ(loaded(a.value.rvBinary.length), loaded(b.value.rvBinary.length));
    // Equal bytes at different addresses: the converted list must own its chunk, or releasing it
    // would free g_bytes.
    EXPECT_NE(static_cast<const void*>(loaded(a.value.rvBinary.data)), static_cast<const void*>(loaded(b.value.rvBinary.data)));
    EXPECT_EQ(0, std::memcmp(loaded(a.value.rvBinary.data), loaded(b.value.rvBinary.data), size_t(loaded(a.value.rvBinary.length))));
    break;
  default:
    break;
  }
}
}

TEST(KrAPIConvert, EveryValueKindSurvivesTheRoundTrip)
{
  TrackingAPI api;
  const CharList source = makeEveryKind();

  zpt_resbufW* wide = nullptr;
  ASSERT_EQ(api.ConvertToW(source.head(), &wide), kKrResultNormal);
  zpt_resbufA* back = nullptr;
  ASSERT_EQ(api.ConvertToA(wide, &back), kKrResultNormal);

  const zpt_resbufA* a = source.head();
  const zpt_resbufW* w = wide;
  const zpt_resbufA* b = back;
  int index = 0;
  // Walks the three lists in step and stops at the shortest. The checks after the loop then
  // require all three to have ended together after 15 elements.
  for (; a && w && b; a = a->next, w = w->next, b = b->next, ++index)
  {
    SCOPED_TRACE(::testing::Message() << "element " << index << ", type " << a->type);
    const int kind = api.zpt_norm_dxfcode(a->type);
    EXPECT_EQ(w->type, a->type);
    EXPECT_EQ(b->type, a->type);
    expectSameValue(*a, *w, kind);
    expectSameValue(*a, *b, kind);
    if (kind == 5005)
    {
      // The last source element has no text. It must stay null in both directions and not turn
      // into an empty string.
      if (!loaded(a->value.rvString))
      {
        EXPECT_EQ(w->value.rvString, nullptr);
        EXPECT_EQ(loaded(b->value.rvString), nullptr);
      }
      else
      {
        EXPECT_EQ(std::wstring(w->value.rvString), CKrString(loaded(a->value.rvString)).str());
        EXPECT_STREQ(loaded(b->value.rvString), loaded(a->value.rvString));
        EXPECT_NE(loaded(b->value.rvString), loaded(a->value.rvString)) << "strings are copied, not shared";
      }
    }
  }
  EXPECT_EQ(index, source.count);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(b, nullptr);

  api.zpt_relrbW(wide);
  api.zpt_relrbA(back);
  EXPECT_TRUE(api.m_live.empty());
}

TEST(KrAPIConvert, NullListsAndMissingResults)
{
  TrackingAPI api;
  // Starts as a non-null pointer, so finding null afterwards proves that the call wrote the
  // result.
  zpt_resbufW* wide = reinterpret_cast<zpt_resbufW*>(&api); // overwritten
  // The casts select an overload: a pointer to a list pointer means the list form, a plain element
  // pointer the element form. An empty list is a normal result for the first.
  EXPECT_EQ(api.ConvertToW(static_cast<const zpt_resbufA*>(nullptr), &wide), kKrResultNormal);
  EXPECT_EQ(wide, nullptr);
  zpt_resbufA* narrow = reinterpret_cast<zpt_resbufA*>(&api);
  EXPECT_EQ(api.ConvertToA(static_cast<const zpt_resbufW*>(nullptr), &narrow), kKrResultNormal);
  EXPECT_EQ(narrow, nullptr);

  const CharList source = makeEveryKind();
  EXPECT_EQ(api.ConvertToW(source.head(), static_cast<zpt_resbufW**>(nullptr)), kKrResultError);
  zpt_resbufW item{};
  // Unlike the list form, the element form needs a source element, so null is an error here.
  EXPECT_EQ(api.ConvertToW(static_cast<const zpt_resbufA*>(nullptr), &item), kKrResultError);
  EXPECT_EQ(api.ConvertToW(source.head(), static_cast<zpt_resbufW*>(nullptr)), kKrResultError);
  EXPECT_TRUE(api.m_live.empty());
}

TEST(KrAPIConvert, RunningOutOfMemoryAnywhereLeavesNothingBehind)
{
  const CharList source = makeEveryKind();
  int needed = 0;
  {
    TrackingAPI api;
    zpt_resbufW* wide = nullptr;
    ASSERT_EQ(api.ConvertToW(source.head(), &wide), kKrResultNormal);
    // A full run without failures tells how many allocations there are to refuse.
    needed = api.m_allocations;
    api.zpt_relrbW(wide);
  }
  ASSERT_GT(needed, source.count); // elements plus strings and the chunk

  // Refuses each allocation in turn. Every time the call must report the shortage, reset the
  // result to null and give back what it had already obtained.
  for (int failAt = 1; failAt <= needed; ++failAt)
  {
    SCOPED_TRACE(::testing::Message() << "allocation " << failAt << " fails");
    TrackingAPI api;
    api.m_failAt = failAt;
    zpt_resbufW* wide = reinterpret_cast<zpt_resbufW*>(&api);
    EXPECT_EQ(api.ConvertToW(source.head(), &wide), kKrResultNoMemory);
    EXPECT_EQ(wide, nullptr);
    EXPECT_TRUE(api.m_live.empty());

    // The same for the other direction, from a complete wide list.
    TrackingAPI builder;
    zpt_resbufW* full = nullptr;
    ASSERT_EQ(builder.ConvertToW(source.head(), &full), kKrResultNormal);
    // Arms the same failure for the narrowing direction. This expects ConvertToA to make at least
    // as many allocations as the wide run did.
    api.m_allocations = 0;
    zpt_resbufA* narrow = reinterpret_cast<zpt_resbufA*>(&api);
    EXPECT_EQ(api.ConvertToA(full, &narrow), kKrResultNoMemory);
    EXPECT_EQ(narrow, nullptr);
    EXPECT_TRUE(api.m_live.empty());
    builder.zpt_relrbW(full);
  }
}

TEST(KrAPIConvert, ElementFormWritesTypeAndValueButKeepsTheLink)
{
  TrackingAPI api;
  zpt_resbufA source{};
  source.type = 1;
  source.value.rvString = g_text;
  zpt_resbufA other{};
  // The source has a successor, yet only the one element is converted and the target must not take
  // over this link.
  source.next = &other;

  zpt_resbufW sentinel{};
  zpt_resbufW target{};
  target.next = &sentinel;
  target.type = 5003;
  ASSERT_EQ(api.ConvertToW(&source, &target), kKrResultNormal);
  EXPECT_EQ(target.type, 1);
  EXPECT_EQ(target.next, &sentinel);
  EXPECT_EQ(std::wstring(target.value.rvString), CKrString(g_text).str());

  // The next allocation is the one to fail, whatever the number made so far.
  api.m_failAt = api.m_allocations + 1;
  zpt_resbufW untouched{};
  untouched.type = 5003;
  untouched.value.rvShort = 9;
  EXPECT_EQ(api.ConvertToW(&source, &untouched), kKrResultNoMemory);
  EXPECT_EQ(untouched.type, 5003) << "a failed conversion leaves the element as it was";
  EXPECT_EQ(untouched.value.rvShort, 9);

  // Only the text came from the API. The element itself is on the stack, so zpt_relrbW would try
  // to release a block that was never handed out.
  api.zpt_strfreeW(target.value.rvString);
  EXPECT_TRUE(api.m_live.empty());
}
