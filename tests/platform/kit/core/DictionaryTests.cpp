/*
 * Exercises the dictionary as a mapping that leads to an entry both by key and by numeric id, and
 * as a list that can be walked while it changes. Objects are told apart by pointer, so the tests
 * see exactly which one an entry holds. The later tests cover letter case, the shared system
 * registry, a large number of keys and the generation number that tells whether the mapping has
 * changed.
 */
#include <kit/RxDictionary.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace
{
// An empty dictionary serves as an object with an identity of its own; its contents don't matter
// here.
OdRxObjectPtr makeObject() { return OdRxObjectPtr(odrxCreateRxDictionary()); }

std::vector<std::wstring> keys(OdRxDictionary* dict, OdRx::DictIterType type)
{
  std::vector<std::wstring> out;
  for (auto it = dict->newIterator(type); !it->done(); it->next())
    out.push_back(it->getKey().str());
  return out;
}
}

TEST(Dictionary, PutReplaceRemoveAndIds)
{
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  OdRxObjectPtr a = makeObject(), b = makeObject();
  OdUInt32 idA = 0;
  // A new key has no former entry, so the answer is null; the id comes back through the last
  // argument.
  EXPECT_TRUE(dict->putAt(OdString(L"A"), a.get(), &idA).isNull());
  EXPECT_EQ(dict->putAt(OdString(L"A"), b.get()).get(), a.get()); // replacing answers the old entry
  // Replacing keeps the id, so an id obtained earlier now leads to the new object.
  EXPECT_EQ(dict->getAt(idA).get(), b.get());
  EXPECT_EQ(dict->idAt(OdString(L"A")), idA);
  EXPECT_EQ(dict->keyAt(idA), OdString(L"A"));
  EXPECT_EQ(dict->numEntries(), 1u);

  EXPECT_EQ(dict->remove(OdString(L"A")).get(), b.get());
  EXPECT_FALSE(dict->has(idA));
  EXPECT_TRUE(dict->getAt(OdString(L"A")).isNull());
  EXPECT_TRUE(dict->remove(OdString(L"A")).isNull());
  // An absent key is reported by this value and not by an error, so a caller has to compare before
  // using the result as an id.
  EXPECT_EQ(dict->idAt(OdString(L"A")), 0xFFFFFFFFu);
  // Writing by id can't bring a removed entry back: the id is dead and raises an error.
  EXPECT_THROW(dict->putAt(idA, a.get()), OdError);
}

TEST(Dictionary, CollatedAndSortedIteration)
{
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  for (const wchar_t* k : {L"pear", L"apple", L"fig"})
    dict->putAt(OdString(k), makeObject().get());
  // Collated iteration follows the order of insertion, sorted iteration the order of the keys.
  EXPECT_EQ(keys(dict.get(), OdRx::kDictCollated), (std::vector<std::wstring>{L"pear", L"apple", L"fig"}));
  EXPECT_EQ(keys(dict.get(), OdRx::kDictSorted), (std::vector<std::wstring>{L"apple", L"fig", L"pear"}));
}

TEST(Dictionary, IteratorPassesOverEntriesRemovedMeanwhile)
{
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  for (const wchar_t* k : {L"a", L"b", L"c"})
    dict->putAt(OdString(k), makeObject().get());
  std::vector<std::wstring> seen;
  for (auto it = dict->newIterator(); !it->done(); it->next())
  {
    seen.push_back(it->getKey().str());
    // b goes while the iterator still stands on a, so next() has to step from a straight to c,
    // neither stopping early nor showing b.
    if (it->getKey() == OdString(L"a"))
      dict->remove(OdString(L"b"));
  }
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"a", L"c"}));
}

TEST(Dictionary, CaseInsensitiveLookupAndRename)
{
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  OdRxObjectPtr a = makeObject();
  OdUInt32 id = 0;
  dict->putAt(OdString(L"Layer"), a.get(), &id);
  EXPECT_FALSE(dict->has(OdString(L"LAYER")));
  // The switch comes after the entry was added, so keys already stored must be found under the new
  // rule too.
  dict->setCaseSensitive(false);
  EXPECT_EQ(dict->getAt(OdString(L"LAYER")).get(), a.get());
  dict->putAt(OdString(L"Other"), makeObject().get());
  EXPECT_FALSE(dict->resetKey(id, OdString(L"OTHER"))); // taken
  EXPECT_TRUE(dict->resetKey(id, OdString(L"Renamed")));
  EXPECT_EQ(dict->getAt(OdString(L"renamed")).get(), a.get());
  EXPECT_FALSE(dict->has(OdString(L"Layer")));
}

TEST(Dictionary, SystemRegistryHoldsTheClassDictionary)
{
  OdRxDictionaryPtr registry = odrxSysRegistry();
  EXPECT_EQ(registry->getAt(OdString(ODRX_CLASS_DICTIONARY)).get(), odrxClassDictionary().get());
  // Entries are replaceable.
  OdRxObjectPtr mine = makeObject(), other = makeObject();
  // The registry outlives this test, so the entry has a key of its own and is taken out again at
  // the end.
  registry->putAt(OdString(L"KitTestEntry"), mine.get());
  EXPECT_EQ(registry->putAt(OdString(L"KitTestEntry"), other.get()).get(), mine.get());
  registry->remove(OdString(L"KitTestEntry"));
}

// Enough keys to grow the look-up table several times, in mixed letter case,
// with non-ASCII and long keys; removals must leave every other key found.
TEST(Dictionary, ManyKeysStayFoundThroughGrowthAndRemoval)
{
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  dict->setCaseSensitive(false);
  std::vector<std::wstring> names;
  for (int i = 0; i < 1500; ++i)
  {
    // The remainder picks the stem, giving Var0, géom1, x2, Var3 and so on; the number keeps the
    // names distinct even when case is ignored.
    std::wstring name = (i % 3 == 0 ? L"Var" : i % 3 == 1 ? L"g\u00e9om" : L"x") + std::to_wstring(i);
    if (i % 50 == 0)
      name += std::wstring(80, L'k'); // longer than a short key
    names.push_back(name);
  }
  std::vector<OdRxObjectPtr> objects;
  for (const std::wstring& name : names)
  {
    objects.push_back(makeObject());
    dict->putAt(OdString(name.c_str()), objects.back().get());
  }
  // towupper follows the C locale in force. Where that leaves é alone, the name is looked up with
  // its é unchanged, which must match just as well.
  auto upper = [](std::wstring s) {
    for (auto& c : s)
      c = wchar_t(std::towupper(wint_t(c)));
    return s;
  };
  for (size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(dict->getAt(OdString(upper(names[i]).c_str())).get(), objects[i].get()) << i;
  // Half of the names go, the even indexes, so 750 remain and each removed key has had neighbours
  // that must survive it.
  for (size_t i = 0; i < names.size(); i += 2)
    dict->remove(OdString(names[i].c_str()));
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(dict->has(OdString(names[i].c_str())), i % 2 == 1) << i;
  EXPECT_EQ(dict->numEntries(), OdUInt32(names.size() / 2));
  // Var is merely the beginning of stored names and the empty key was not added, so both must
  // miss.
  EXPECT_TRUE(dict->getAt(OdString(L"Var")).isNull());
  EXPECT_TRUE(dict->getAt(OdString(L"")).isNull());
}

TEST(Dictionary, GenerationChangesWithEveryChangeOfTheMapping)
{
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  OdRxObjectPtr a = makeObject(), b = makeObject();
  OdUInt64 last = dict->generation();
  // Compares the generation with the one seen at the previous call and then remembers it, so a
  // result covers just the steps in between. Leaving out one call would blame its change on the
  // next step.
  auto changed = [&]() {
    const OdUInt64 now = dict->generation();
    const bool result = now != last;
    last = now;
    return result;
  };
  OdUInt32 id = 0;
  dict->putAt(OdString(L"A"), a.get(), &id);
  EXPECT_TRUE(changed()) << "added";
  dict->putAt(OdString(L"A"), b.get());
  EXPECT_TRUE(changed()) << "replaced";
  dict->putAt(id, a.get());
  EXPECT_TRUE(changed()) << "replaced by id";
  EXPECT_TRUE(dict->resetKey(id, OdString(L"B")));
  EXPECT_TRUE(changed()) << "renamed";
  // No entry is touched, but other keys now find the entries, so this counts as a change of the
  // mapping.
  dict->setCaseSensitive(false);
  EXPECT_TRUE(changed()) << "case";
  dict->getAt(OdString(L"b"));
  dict->has(OdString(L"B"));
  dict->newIterator();
  EXPECT_FALSE(changed()) << "reads";
  dict->remove(OdString(L"B"));
  EXPECT_TRUE(changed()) << "removed";
}
