// The interface's lists and memory on an object without a document: the list
// builder, the group-code normalisation, copies and releases (also when the
// allocator runs out), and the conversions to and from kit chains.
#include "zptcore/KrAPIImpl.h"
#include "zptentities/ZPTEntityData.h"

#include <kernel/KrResultCodes.h>

#include <kit/GePoint3d.h>
#include <kit/OdArray.h>
#include <kit/ResBuf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A named end code: a literal 0 after the first code would choose the va_list form.
const int kEnd = 0;

// Counts the blocks it hands out; runs out after failAfter blocks (never when negative).
class TrackingAPI : public CKrAPIImpl
{
public:
  ~TrackingAPI() override { EXPECT_TRUE(live.empty()) << live.size() << " blocks not given back"; }
  std::set<void*> live;
  int failAfter = -1;

protected:
  void* AllocateBlock(size_t size) override
  {
    if (failAfter == 0)
      return nullptr;
    if (failAfter > 0)
      --failAfter;
    void* block = CKrAPIImpl::AllocateBlock(size);
    live.insert(block);
    return block;
  }
  void FreeBlock(void* block) override
  {
    if (!block)
      return;
    EXPECT_EQ(1u, live.erase(block)) << "a block that is not the interface's";
    CKrAPIImpl::FreeBlock(block);
  }
};

// One text per element, "code:value", blank-separated.
template <class Rb>
std::string describe(CKrAPIImpl& api, const Rb* list)
{
  std::ostringstream out;
  for (const Rb* item = list; item; item = item->next)
  {
    if (item != list)
      out << ' ';
    out << item->type;
    switch (api.zpt_norm_dxfcode(item->type))
    {
    case 5005:
    case 5023:
      if (!item->value.rvString)
        out << ":null";
      else
        for (auto* c = item->value.rvString; *c; ++c)
          out << (c == item->value.rvString ? ":" : "") << char(*c);
      break;
    case 5001:
    case 5004: out << ':' << item->value.rvReal; break;
    case 5002:
    case 5008:
    case 5009:
      out << ":(" << item->value.rvPoint[0] << ',' << item->value.rvPoint[1] << ',' << item->value.rvPoint[2] << ')';
      break;
    case 5003: out << ':' << item->value.rvShort; break;
    case 5010: out << ':' << item->value.rvLong; break;
    case 5006:
    case 5007: out << ":<" << item->value.rvName[0] << ',' << item->value.rvName[1] << '>'; break;
    case 5022:
      out << ":bin" << item->value.rvBinary.length;
      if (item->value.rvBinary.data)
        out << '=' << std::string(item->value.rvBinary.data, size_t(item->value.rvBinary.length));
      else
        out << "=null";
      break;
    default: break;
    }
  }
  return out.str();
}

const double kPoint[3] = {1, 2, 3};
const OdUInt64 kName[2] = {4, 5};

struct BuildCase
{
  const char* name;
  std::function<zpt_resbufW*(CKrAPIImpl&)> build;
  const char* expected; // null: no list
};

TEST(ZPTLists, BuildListOfEachKind)
{
  const BuildCase cases[] = {
      {"first code 0", [](CKrAPIImpl& a) { return a.zpt_buildlistW(0); }, nullptr},
      {"group 0 by its builder code",
       [](CKrAPIImpl& a) { return a.zpt_buildlistW(5020, L"LINE", 8, L"0", 10, kPoint, kEnd); },
       "0:LINE 8:0 10:(1,2,3)"},
      {"result kinds",
       [](CKrAPIImpl& a) {
         return a.zpt_buildlistW(5001, 1.5, 5003, 7, 5010, 70000L, 5005, L"s", 5009, kPoint, 5004, 0.5, kEnd);
       },
       "5001:1.5 5003:7 5010:70000 5005:s 5009:(1,2,3) 5004:0.5"},
      {"list structure", [](CKrAPIImpl& a) { return a.zpt_buildlistW(5016, 5019, 5021, 5018, 5017, kEnd); },
       "5016 5019 5021 5018 5017"},
      {"names", [](CKrAPIImpl& a) { return a.zpt_buildlistW(5006, kName, -1, kName, 330, nullptr, kEnd); },
       "5006:<4,5> -1:<4,5> 330:<0,0>"},
      {"binary", [](CKrAPIImpl& a) { return a.zpt_buildlistW(5022, 3, "abc", 310, 0, nullptr, 1004, 2, "xy", kEnd); },
       "5022:bin3=abc 310:bin0=null 1004:bin2=xy"},
      {"group codes",
       [](CKrAPIImpl& a) { return a.zpt_buildlistW(40, 2.5, 62, 3, 90, 9L, 1071, 11L, 1000, L"x", -3, kEnd); },
       "40:2.5 62:3 90:9 1071:11 1000:x -3"},
      {"a 2-D point without a drawing lies at 0",
       [](CKrAPIImpl& a) { return a.zpt_buildlistW(5002, kPoint, kEnd); }, "5002:(1,2,0)"},
      {"5000 ends the list", [](CKrAPIImpl& a) { return a.zpt_buildlistW(5005, L"a", 5000, 5005, L"b", kEnd); },
       "5005:a"},
      {"a long keeps 32 bits", [](CKrAPIImpl& a) { return a.zpt_buildlistW(5010, 0x100000005L, kEnd); },
       "5010:5"},
      {"unknown first code", [](CKrAPIImpl& a) { return a.zpt_buildlistW(80, 1, kEnd); }, nullptr},
      {"unknown code after elements",
       [](CKrAPIImpl& a) { return a.zpt_buildlistW(5005, L"a", 5001, 1.0, 2001, 1, kEnd); }, nullptr},
  };
  for (const BuildCase& c : cases)
  {
    TrackingAPI api;
    zpt_resbufW* list = c.build(api);
    if (!c.expected)
    {
      EXPECT_EQ(nullptr, list) << c.name;
    }
    else
    {
      EXPECT_EQ(c.expected, describe(api, list)) << c.name;
    }
    EXPECT_EQ(kKrResultNormal, api.zpt_relrbW(list)) << c.name;
  }
}

TEST(ZPTLists, CharFormsBuildCopyAndRelease)
{
  TrackingAPI api;
  zpt_resbufA* list = api.zpt_buildlistA(5020, "LINE", 8, "walls", 5003, 4, 5022, 2, "ab", kEnd);
  EXPECT_EQ("0:LINE 8:walls 5003:4 5022:bin2=ab", describe(api, list));
  zpt_resbufA* copy = nullptr;
  EXPECT_EQ(kKrResultNormal, api.zpt_copyresbufA(list, &copy));
  EXPECT_EQ(describe(api, list), describe(api, copy));
  // The char form is packed: its members are read into locals, not bound to references.
  const char* original = list->value.rvString;
  const char* copied = copy->value.rvString;
  EXPECT_NE(original, copied) << "strings are copied, not shared";
  api.zpt_relrbA(list);
  api.zpt_relrbA(copy);
  EXPECT_EQ(nullptr, api.zpt_buildlistA(80, 1, kEnd));
}

TEST(ZPTLists, NormalisesGroupCodes)
{
  const int cases[][2] = {
      {340, 5006}, {1071, 5010}, {1004, 5022}, {1010, 5009}, {1040, 5001}, {-10, 5005}, {999, 5005},
      {80, 80},    {2001, 2001}, {5005, 5005}, {0, 5005},    {10, 5009},   {62, 5003},  {90, 5010},
      {310, 5022}, {1000, 5005}, {1070, 5003}, {-1, 5006},   {-4, 5005},   {-11, -11},  {1080, 1080}, {-3, -3},
  };
  CKrAPIImpl api;
  for (const auto& c : cases)
    EXPECT_EQ(c[1], api.zpt_norm_dxfcode(c[0])) << c[0];
}

TEST(ZPTLists, CopiesEmptyValuesAndReleasesNothing)
{
  TrackingAPI api;
  zpt_resbufW* text = api.zpt_newrbW(5005);
  zpt_resbufW* binary = api.zpt_newrbW(5022);
  zpt_resbufW* textCopy = nullptr;
  zpt_resbufW* binaryCopy = nullptr;
  EXPECT_EQ(kKrResultNormal, api.zpt_copyresbufW(text, &textCopy));
  EXPECT_EQ(kKrResultNormal, api.zpt_copyresbufW(binary, &binaryCopy));
  ASSERT_NE(nullptr, textCopy);
  ASSERT_NE(nullptr, binaryCopy);
  EXPECT_EQ(nullptr, textCopy->value.rvString);
  EXPECT_EQ(0, binaryCopy->value.rvBinary.length);
  EXPECT_EQ(nullptr, binaryCopy->value.rvBinary.data);
  for (zpt_resbufW* list : {text, binary, textCopy, binaryCopy})
    api.zpt_relrbW(list);

  EXPECT_EQ(kKrResultNormal, api.zpt_relrbW(nullptr));
  EXPECT_EQ(nullptr, api.zpt_malloc(0));
  wchar_t* room = api.zpt_strmallocW(0);
  ASSERT_NE(nullptr, room);
  EXPECT_EQ(L'\0', room[0]);
  api.zpt_strfreeW(room);
  wchar_t* copy = nullptr;
  EXPECT_EQ(kKrResultNormal, api.string_duplicateW(L"abc", &copy));
  EXPECT_STREQ(L"abc", copy);
  api.zpt_strfreeW(copy);
  EXPECT_EQ(kKrResultNormal, api.string_duplicateW(nullptr, &copy));
  EXPECT_EQ(nullptr, copy);
}

TEST(ZPTLists, AddedElementsJoinTheList)
{
  TrackingAPI api;
  zpt_resbufW* list = nullptr;
  const OdInt64 wide = 0x123456789LL;
  const double flat[2] = {7, 8};
  EXPECT_EQ(0, api.zpti_resbuf_addW(&list, 5010, &wide));
  EXPECT_EQ(0, api.zpti_resbuf_addW(&list, 5002, flat));
  EXPECT_EQ(0, api.zpti_resbuf_addW(&list, 1, L"t"));
  EXPECT_EQ("5010:591751049 5002:(7,8,0) 1:t", describe(api, list));
  // An element the caller linked behind the list stays behind the next added one.
  list->next->next->next = api.zpt_newrbW(5019);
  EXPECT_EQ(0, api.zpti_resbuf_addW(&list, 5021, nullptr));
  EXPECT_EQ("5010:591751049 5002:(7,8,0) 1:t 5019 5021", describe(api, list));
  api.zpt_relrbW(list);
}

// Takes the list a command sequence sends instead of sending it.
class CommandRecorder : public CKrAPIImpl
{
public:
  int zpt_cmdW(const zpt_resbufW* list) override
  {
    sent = describe(*this, list);
    return kKrResultNormal;
  }
  std::string sent;
};

// The elements of a command sequence keep the codes as given, except that a
// 2-D point becomes a 3-D one at the elevation (0 without a drawing) and the
// marker 5020 group 0; angles stay angles, brackets carry no value; the wide
// form reads a long as 64 bits and the char form as 32 bits.
TEST(ZPTLists, CommandSequencesBecomeTheListSent)
{
  CommandRecorder api;
  const double flat[3] = {1, 2, 9}, spatial[3] = {3, 4, 5};
  const struct
  {
    const char* what;
    std::function<int()> send;
    const char* sent;
  } cases[] = {
      {"points", [&] { return api.zpt_commandW(5005, L"_LINE", 5002, flat, 5009, spatial, 5005, L"", kEnd); },
       "5005:_LINE 5009:(1,2,0) 5009:(3,4,5) 5005"},
      {"group codes", [&] { return api.zpt_commandW(5020, L"LINE", 8, L"walls", 10, spatial, 62, 3, 40, 2.5, kEnd); },
       "0:LINE 8:walls 10:(3,4,5) 62:3 40:2.5"},
      {"angles, brackets and longs",
       [&] { return api.zpt_commandW(5004, 1.5, 5016, 5003, 7, 5017, 5010, 70000LL, 5005, L"after", kEnd); },
       "5004:1.5 5016 5003:7 5017 5010:70000 5005:after"},
      {"binary", [&] { return api.zpt_commandW(5022, 2, "ab", kEnd); }, "5022:bin2=ab"},
      {"char form", [&] { return api.zpt_commandA(5005, "_CIRCLE", 5010, 70000, 5005, "after", kEnd); },
       "5005:_CIRCLE 5010:70000 5005:after"},
  };
  for (const auto& c : cases)
  {
    api.sent.clear();
    EXPECT_EQ(kKrResultNormal, c.send()) << c.what;
    EXPECT_EQ(c.sent, api.sent) << c.what;
  }
}

// Elements in use by a kept list survive a release of a list that shares
// them; the last kept one no longer links to the freed ones behind it.
TEST(ZPTLists, AReleaseKeepsTheElementsInUseAndCutsThemOffTheFreedOnes)
{
  TrackingAPI api;
  zpt_resbufW* kept = api.zpt_buildlistW(5005, L"a", 5003, 1, 5001, 2.5, kEnd);
  zpti_addrefW(kept);
  zpt_resbufW* third = kept->next->next;
  third->next = api.zpt_buildlistW(5005, L"gone", 5010, 7, kEnd);
  api.zpt_relrbW(kept);
  EXPECT_EQ(nullptr, third->next);
  EXPECT_EQ("5005:a 5003:1 5001:2.5", describe(api, kept));
  zpti_releaseW(kept);
  zpti_releaseW(kept);
  EXPECT_EQ("5005:a 5003:1 5001:2.5", describe(api, kept)) << "lowering the count frees nothing";
  api.zpt_relrbW(kept);
}

// Every allocation that can fail, one after the other: no list is half made
// and nothing stays behind.
TEST(ZPTLists, RunningOutOfMemoryLeavesNothingBehind)
{
  for (int n = 0; n < 40; ++n)
  {
    TrackingAPI api;
    api.failAfter = n;
    zpt_resbufW* list = api.zpt_buildlistW(5005, L"text", 5022, 3, "abc", 5009, kPoint, 1000, L"x", kEnd);
    if (list)
    {
      EXPECT_EQ("5005:text 5022:bin3=abc 5009:(1,2,3) 1000:x", describe(api, list)) << n;
    }
    api.failAfter = -1;
    api.zpt_relrbW(list);

    zpt_resbufW* source = api.zpt_buildlistW(5005, L"text", 5022, 3, "abc", 1000, L"x", kEnd);
    zpt_resbufW* copy = nullptr;
    api.failAfter = n;
    const int copied = api.zpt_copyresbufW(source, &copy);
    api.failAfter = -1;
    if (copied == kKrResultNormal)
    {
      EXPECT_EQ(describe(api, source), describe(api, copy)) << n;
    }
    else
    {
      EXPECT_EQ(nullptr, copy) << n;
    }
    api.zpt_relrbW(copy);
    api.zpt_relrbW(source);

    // A failed value leaves a list that a release frees whole.
    zpt_resbufW* added = nullptr;
    api.failAfter = n;
    api.zpti_resbuf_addW(&added, 5005, L"first");
    api.zpti_resbuf_addW(&added, 5005, L"second");
    api.failAfter = -1;
    api.zpt_relrbW(added);
  }
}

// The char form of the point transformation converts each system element
// to a wide copy and gives the copies back, also when it refuses their type
// (an element of text holds a copy of its text).
TEST(ZPTLists, TheCharPointTransformationGivesItsCopiesBack)
{
  TrackingAPI api;
  char text[] = "A";
  zpt_resbufA from{}, to{};
  from.type = 5005;
  from.value.rvString = text;
  to.type = 5003;
  to.value.rvShort = 0;
  const zpt_point point = {1, 2, 3};
  zpt_point out = {7, 7, 7};
  EXPECT_EQ(kKrResultError, api.zpt_transA(point, &from, &to, 0, out));
  EXPECT_EQ(kKrResultError, api.zpt_transA(point, &to, &from, 0, out));
  EXPECT_EQ(0.0, out[0]);
}

// A kit chain with extended data.
OdResBufPtr chainWithExtendedData()
{
  OdResBufPtr chain = OdResBuf::newRb(0, L"LINE");
  chain->last()->setNext(OdResBuf::newRb(8, L"0").get());
  chain->last()->setNext(OdResBuf::newRb(10, OdGePoint3d(1, 2, 3)).get());
  chain->last()->setNext(OdResBuf::newRb(1001, L"APP").get());
  chain->last()->setNext(OdResBuf::newRb(1000, L"x").get());
  return chain;
}

TEST(ZPTLists, ChainsToListsWithAndWithoutExtendedData)
{
  const struct
  {
    bool withExtendedData, withMarker;
    const char* expected;
  } cases[] = {
      {false, false, "0:LINE 8:0 10:(1,2,3)"},
      {false, true, "0:LINE 8:0 10:(1,2,3)"},
      {true, false, "0:LINE 8:0 10:(1,2,3) 1001:APP 1000:x"},
      {true, true, "0:LINE 8:0 10:(1,2,3) -3 1001:APP 1000:x"},
  };
  for (const auto& c : cases)
  {
    TrackingAPI api;
    zpt_resbufW* list = nullptr;
    EXPECT_EQ(kKrResultNormal, api.GetResBufZPTW(chainWithExtendedData(), &list, c.withExtendedData, c.withMarker));
    EXPECT_EQ(c.expected, describe(api, list)) << c.withExtendedData << c.withMarker;
    api.zpt_relrbW(list);
  }
  // A marker already in the chain stays beside the one written.
  TrackingAPI api;
  OdResBufPtr chain = OdResBuf::newRb(8, L"0");
  chain->setNext(OdResBuf::newRb(-3).get());
  chain->last()->setNext(OdResBuf::newRb(1001, L"APP").get());
  zpt_resbufW* list = nullptr;
  EXPECT_EQ(kKrResultNormal, api.GetResBufZPTW(chain, &list, true, true));
  EXPECT_EQ(-3, list->next->type);
  EXPECT_EQ(-3, list->next->next->type);
  api.zpt_relrbW(list);
  EXPECT_EQ(kKrResultError, api.GetResBufZPTW(OdResBufPtr(), &list, true, true));
}

TEST(ZPTLists, KitValueKindsToLists)
{
  TrackingAPI api;
  OdResBufPtr chain = OdResBuf::newRb(160);
  chain->setInt64(1234567890123LL);
  chain->setNext(OdResBuf::newRb(70, OdInt32(6)).get());
  chain->last()->setNext(OdResBuf::newRb(90, OdInt32(100000)).get());
  chain->last()->setNext(OdResBuf::newRb(40, 2.5).get());
  OdResBufPtr binary = OdResBuf::newRb(310);
  OdBinaryData data;
  data.push_back(0x41);
  data.push_back(0x42);
  binary->setBinaryChunk(data);
  chain->last()->setNext(binary.get());
  zpt_resbufW* list = nullptr;
  EXPECT_EQ(kKrResultNormal, api.GetResBufZPTW(chain, &list, true, true));
  // A 64-bit integer has no list value: its code with a zero value.
  EXPECT_EQ("160:0 70:6 90:100000 40:2.5 310:bin2=AB", describe(api, list));
  api.zpt_relrbW(list);
}

TEST(ZPTLists, ListsToChainsAndBack)
{
  TrackingAPI api;
  zpt_resbufW* list = api.zpt_buildlistW(5020, L"LINE", 8, L"0", 10, kPoint, 40, 2.5, 62, 3, 1001, L"APP",
                                         1000, L"x", 1071, 12L, kEnd);
  OdResBufPtr chain;
  ASSERT_EQ(kKrResultNormal, api.GetResBufDDW(list, chain, -1));
  zpt_resbufW* back = nullptr;
  EXPECT_EQ(kKrResultNormal, api.GetResBufZPTW(chain, &back, true, false));
  EXPECT_EQ(describe(api, list), describe(api, back));
  api.zpt_relrbW(back);
  api.zpt_relrbW(list);
}

TEST(ZPTLists, ListsToChainsEdgeCases)
{
  TrackingAPI api;
  // A binary element of group 310 is extended binary data in the kit.
  zpt_resbufW* binary = api.zpt_buildlistW(310, 2, "ab", kEnd);
  OdResBufPtr chain;
  ASSERT_EQ(kKrResultNormal, api.GetResBufDDW(binary, chain, -1));
  EXPECT_EQ(1004, chain->restype());
  EXPECT_EQ(2u, chain->getBinaryChunk().size());
  api.zpt_relrbW(binary);

  // Comments vanish and do not count.
  zpt_resbufW* commented = api.zpt_buildlistW(999, L"note", 8, L"0", 62, 1, kEnd);
  ASSERT_EQ(kKrResultNormal, api.GetResBufDDW(commented, chain, 1));
  EXPECT_EQ(8, chain->restype());
  EXPECT_TRUE(chain->next().isNull());
  api.zpt_relrbW(commented);

  // The builder's code for group 0 has no kit form.
  zpt_resbufW* builderCode = api.zpt_newrbW(5020);
  EXPECT_EQ(kKrResultError, api.GetResBufDDW(builderCode, chain, -1));
  api.zpt_relrbW(builderCode);
}

TEST(ZPTLists, ReplacesAddsAndRemovesElements)
{
  TrackingAPI api;
  zpt_resbufW* list = api.zpt_buildlistW(5020, L"LINE", 8, L"0", kEnd);
  EXPECT_EQ(kKrResultNormal, api.ReplaceDXFName(list, kName));
  EXPECT_EQ("-1:<4,5> 8:0", describe(api, list));

  zpt_u_valW value;
  value.rvShort = 2;
  EXPECT_EQ(kKrResultNormal, api.AddResBuf(list, 62, value));
  EXPECT_EQ("-1:<4,5> 62:2 8:0", describe(api, list));

  EXPECT_EQ(kKrResultNormal, api.RemoveResBuf(list, 62));
  EXPECT_EQ("-1:<4,5> 8:0", describe(api, list));
  EXPECT_EQ(kKrResultError, api.RemoveResBuf(list, 62)) << "no element of the code";
  EXPECT_EQ(kKrResultNormal, api.RemoveResBuf(list, -1));
  EXPECT_EQ("8:0", describe(api, list));
  // Added after a removal: the list's bookkeeping does not point at freed elements.
  EXPECT_EQ(0, api.zpti_resbuf_addW(&list, 62, &value.rvShort));
  EXPECT_EQ("8:0 62:2", describe(api, list));
  api.zpt_relrbW(list);
  zpt_resbufW* empty = nullptr;
  EXPECT_EQ(kKrResultError, api.RemoveResBuf(empty, 8));
}

TEST(ZPTLists, SingleElementWriters)
{
  TrackingAPI api;
  zpt_resbufW* items[6] = {};
  EXPECT_EQ(0, api.WriteStringW(1, L"text", &items[0]));
  EXPECT_EQ(0, api.WriteIntW(70, 4, &items[1]));
  EXPECT_EQ(0, api.WriteLongW(90, 70000, &items[2]));
  EXPECT_EQ(0, api.WriteDoubleW(40, 1.25, &items[3]));
  EXPECT_EQ(0, api.WritePointW(10, kPoint, &items[4]));
  EXPECT_EQ(0, api.WriteChunkW(310, "ab", 2, &items[5]));
  std::string all;
  for (zpt_resbufW* item : items)
  {
    all += describe(api, item) + ' ';
    api.zpt_relrbW(item);
  }
  EXPECT_EQ("1:text 70:4 90:70000 40:1.25 10:(1,2,3) 310:bin2=ab ", all);
}
} // namespace

// A conversion that loses an element to memory that runs out answers -5001
// and keeps nothing; one that is whole answers 5100.
TEST(ZPTLists, AConversionThatLosesElementsFails)
{
  for (int n = 0; n < 12; ++n)
  {
    TrackingAPI api;
    zpt_resbufW* list = nullptr;
    api.failAfter = n;
    const int result = api.GetResBufZPTW(chainWithExtendedData(), &list, true, true);
    api.failAfter = -1;
    if (result == kKrResultNormal)
    {
      EXPECT_EQ("0:LINE 8:0 10:(1,2,3) -3 1001:APP 1000:x", describe(api, list)) << n;
    }
    else
    {
      EXPECT_EQ(kKrResultError, result) << n;
      EXPECT_EQ(nullptr, list) << n;
    }
    api.zpt_relrbW(list);
  }
}

// Long texts go in pieces of 250 characters, 3 for all but the last piece
// and 1 for the last; a long of -1 reads back as -1.
TEST(ZPTLists, LongTextsInPiecesAndNegativeLongs)
{
  const struct
  {
    size_t length;
    std::vector<std::pair<int, size_t>> pieces;
  } cases[] = {{0, {{1, 0}}}, {250, {{1, 250}}}, {251, {{3, 250}, {1, 1}}}, {600, {{3, 250}, {3, 250}, {1, 100}}}};
  for (const auto& c : cases)
  {
    TrackingAPI api;
    const std::wstring text(c.length, L'a');
    zpt_resbufW* list = nullptr;
    ASSERT_EQ(0, api.WriteStringMW(1, text.c_str(), &list));
    std::vector<std::pair<int, size_t>> pieces;
    for (const zpt_resbufW* at = list; at; at = at->next)
      pieces.emplace_back(at->type, std::wcslen(at->value.rvString));
    EXPECT_EQ(c.pieces, pieces) << c.length;
    api.zpt_relrbW(list);
  }
  TrackingAPI api;
  zpt_resbufW* list = nullptr;
  ASSERT_EQ(0, api.WriteStringMW(1, nullptr, &list));
  EXPECT_EQ(5005, list->type);
  api.zpt_relrbW(list);
  ASSERT_EQ(0, api.WriteLongW(90, -1, &list));
  EXPECT_EQ(-1, list->value.rvLong);
  OdResBufPtr chain;
  ASSERT_EQ(kKrResultNormal, api.GetResBufDDW(list, chain, -1));
  EXPECT_EQ(-1, chain->getInt32());
  api.zpt_relrbW(list);
}
