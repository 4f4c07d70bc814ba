#include <kit/RxDictionary.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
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
  EXPECT_TRUE(dict->putAt(OdString(L"A"), a.get(), &idA).isNull());
  EXPECT_EQ(dict->putAt(OdString(L"A"), b.get()).get(), a.get()); // replacing answers the old entry
  EXPECT_EQ(dict->getAt(idA).get(), b.get());
  EXPECT_EQ(dict->idAt(OdString(L"A")), idA);
  EXPECT_EQ(dict->keyAt(idA), OdString(L"A"));
  EXPECT_EQ(dict->numEntries(), 1u);

  EXPECT_EQ(dict->remove(OdString(L"A")).get(), b.get());
  EXPECT_FALSE(dict->has(idA));
  EXPECT_TRUE(dict->getAt(OdString(L"A")).isNull());
  EXPECT_TRUE(dict->remove(OdString(L"A")).isNull());
  EXPECT_EQ(dict->idAt(OdString(L"A")), 0xFFFFFFFFu);
  EXPECT_THROW(dict->putAt(idA, a.get()), OdError);
}

TEST(Dictionary, CollatedAndSortedIteration)
{
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  for (const wchar_t* k : {L"pear", L"apple", L"fig"})
    dict->putAt(OdString(k), makeObject().get());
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
  registry->putAt(OdString(L"KitTestEntry"), mine.get());
  EXPECT_EQ(registry->putAt(OdString(L"KitTestEntry"), other.get()).get(), mine.get());
  registry->remove(OdString(L"KitTestEntry"));
}
