#include "ErrorCode.h"

#include <kit/SysVarInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stand-ins for the functions a database or the host installs. The values
// live in a fake database that the functions receive as the database pointer.
struct FakeDatabase
{
  OdInt16 circles = 0;
  int sets = 0;
};

FakeDatabase* fake(const OdDbDatabase* db) { return reinterpret_cast<FakeDatabase*>(const_cast<OdDbDatabase*>(db)); }
OdDbDatabase* asDatabase(FakeDatabase& f) { return reinterpret_cast<OdDbDatabase*>(&f); }

OdResBufPtr getCircles(const OdDbDatabase* db) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(fake(db)->circles)); }
void setCircles(OdDbDatabase* db, const OdResBuf* value)
{
  fake(db)->circles = value->getInt16();
  ++fake(db)->sets;
}
OdResBufPtr getOther(const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtString, L"other"); }
OdResult mapNothing(OdDbDatabase*, OdResBuf*, int) { return eOk; }

// Each test files its variables under names of its own and removes them again.
class SysVarDictionary : public ::testing::Test
{
protected:
  void TearDown() override
  {
    for (const wchar_t* name : {L"TestCircles", L"TestOther", L"TestForeign", L"TestReadOnly"})
      odSysVarDictionary()->remove(OdString(name));
  }
};
}

TEST_F(SysVarDictionary, IsFiledInTheSystemRegistryAndIgnoresCase)
{
  OdRxObjectPtr entry = odrxSysRegistry()->getAt(OdString(ODDB_SYSVARDICT));
  ASSERT_FALSE(entry.isNull());
  OdRxDictionaryPtr dict = odSysVarDictionary();
  EXPECT_EQ(static_cast<OdRxObject*>(dict.get()), entry.get());
  EXPECT_FALSE(dict->isCaseSensitive());

  OdSysVarInfoPtr info = odSysVarRegister(OdString(L"TestCircles"), getCircles, setCircles);
  for (const wchar_t* spelling : {L"TestCircles", L"TESTCIRCLES", L"testcircles"})
    EXPECT_EQ(odSysVarLookup(OdString(spelling)).get(), info.get()) << spelling;
  // The key keeps the letter case it was filed with.
  EXPECT_EQ(dict->keyAt(dict->idAt(OdString(L"TESTCIRCLES"))), OdString(L"TestCircles"));
  EXPECT_TRUE(odSysVarLookup(OdString(L"TestCircle")).isNull());
}

TEST_F(SysVarDictionary, GetAndSetThroughTheRecord)
{
  FakeDatabase db;
  odSysVarRegister(OdString(L"TestCircles"), getCircles, setCircles);
  odSysVarSet(asDatabase(db), OdString(L"testCircles"), OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(12)).get());
  EXPECT_EQ(db.circles, 12);
  OdResBufPtr value = odSysVarGet(asDatabase(db), OdString(L"TESTCIRCLES"));
  EXPECT_EQ(value->restype(), OdResBuf::kRtInt16);
  EXPECT_EQ(value->getInt16(), 12);

  // Two databases keep their own values: the record only routes the call.
  FakeDatabase other;
  EXPECT_EQ(odSysVarGet(asDatabase(other), OdString(L"TestCircles"))->getInt16(), 0);
}

TEST_F(SysVarDictionary, RegisteringAgainFillsTheSameRecord)
{
  OdSysVarInfoPtr first = odSysVarRegister(OdString(L"TestCircles"), getCircles, setCircles, mapNothing);
  OdSysVarInfoPtr second = odSysVarRegister(OdString(L"TESTCIRCLES"), getOther, nullptr);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->m_pGetFn, &getOther);
  EXPECT_TRUE(first->isReadOnly());
  EXPECT_EQ(first->m_pMapTypeFn, nullptr);
  EXPECT_EQ(odSysVarDictionary()->keyAt(odSysVarDictionary()->idAt(OdString(L"TestCircles"))), OdString(L"TestCircles"));
}

TEST_F(SysVarDictionary, FilingAnotherRecordReplacesTheEntry)
{
  OdSysVarInfoPtr kits = odSysVarRegister(OdString(L"TestCircles"), getCircles, setCircles);
  OdSysVarInfoPtr mine = OdRxObjectImpl<OdSysVarInfo>::createObject();
  mine->m_pGetFn = getOther;
  OdRxObjectPtr previous = odSysVarDictionary()->putAt(OdString(L"testcircles"), mine.get());
  EXPECT_EQ(previous.get(), static_cast<OdRxObject*>(kits.get()));
  EXPECT_EQ(odSysVarLookup(OdString(L"TestCircles")).get(), mine.get());
  EXPECT_EQ(odSysVarGet(nullptr, OdString(L"TestCircles"))->getString(), OdString(L"other"));
  // The removed record keeps its functions for whoever still holds it.
  EXPECT_EQ(kits->m_pGetFn, &getCircles);
}

TEST_F(SysVarDictionary, MissingNamesReadOnlyVariablesAndForeignEntries)
{
  FakeDatabase db;
  EXPECT_EQ(errorCode([&] { odSysVarGet(asDatabase(db), OdString(L"TestNoSuchName")); }), eKeyNotFound);
  try
  {
    odSysVarSet(asDatabase(db), OdString(L"TestNoSuchName"), nullptr);
    ADD_FAILURE() << "no error";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eKeyNotFound);
    EXPECT_NE(e.description().find(L"TestNoSuchName"), -1);
  }

  odSysVarRegister(OdString(L"TestReadOnly"), getCircles, nullptr);
  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(3));
  EXPECT_EQ(errorCode([&] { odSysVarSet(asDatabase(db), OdString(L"TestReadOnly"), value.get()); }), eIsWriteProtected);
  EXPECT_EQ(errorCode([&] { odSysVarLookup(OdString(L"TestReadOnly"))->setValue(asDatabase(db), value.get()); }),
            eIsWriteProtected);
  EXPECT_EQ(db.sets, 0);

  OdSysVarInfoPtr empty = OdRxObjectImpl<OdSysVarInfo>::createObject();
  EXPECT_EQ(errorCode([&] { empty->getValue(nullptr); }), eNotApplicable);

  // Only records answer as records.
  odSysVarDictionary()->putAt(OdString(L"TestForeign"), odrxCreateRxDictionary().get());
  EXPECT_THROW(odSysVarLookup(OdString(L"TestForeign")), OdError_NotThatKindOfClass);
  EXPECT_THROW(odSysVarRegister(OdString(L"TestForeign"), getCircles, nullptr), OdError_NotThatKindOfClass);
  EXPECT_THROW(odSysVarGet(asDatabase(db), OdString(L"TestForeign")), OdError_NotThatKindOfClass);
  EXPECT_THROW(odSysVarSet(asDatabase(db), OdString(L"TestForeign"), value.get()), OdError_NotThatKindOfClass);
}

// Reads by name see every change of the dictionary and of its records at
// once, whatever spelling and length the names have.
TEST_F(SysVarDictionary, ReadsByNameSeeEveryChangeAtOnce)
{
  FakeDatabase db;
  db.circles = 5;
  odSysVarRegister(OdString(L"TestCircles"), getCircles, setCircles);
  for (const wchar_t* spelling : {L"TestCircles", L"TESTCIRCLES", L"testcircles", L"TestCircles"})
    EXPECT_EQ(odSysVarGet(asDatabase(db), OdString(spelling))->getInt16(), 5) << spelling;

  // filled again in place: the same record answers with its new functions
  odSysVarRegister(OdString(L"TestCircles"), getOther, nullptr);
  EXPECT_EQ(odSysVarGet(asDatabase(db), OdString(L"TestCircles"))->getString(), OdString(L"other"));
  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(3));
  EXPECT_EQ(errorCode([&] { odSysVarSet(asDatabase(db), OdString(L"testcircles"), value.get()); }), eIsWriteProtected);

  // removed: unknown from then on
  odSysVarDictionary()->remove(OdString(L"TestCircles"));
  EXPECT_EQ(errorCode([&] { odSysVarGet(asDatabase(db), OdString(L"TestCircles")); }), eKeyNotFound);

  // a long name and more names than the reads keep track of
  const std::wstring longName = L"TestOther" + std::wstring(60, L'x');
  odSysVarRegister(OdString(longName.c_str()), getCircles, setCircles);
  std::vector<std::wstring> names;
  for (int i = 0; i < 600; ++i)
  {
    names.push_back(L"TestMany" + std::to_wstring(i));
    odSysVarRegister(OdString(names.back().c_str()), i % 2 ? getCircles : getOther, nullptr);
  }
  for (int round = 0; round < 2; ++round)
  {
    EXPECT_EQ(odSysVarGet(asDatabase(db), OdString(longName.c_str()))->getInt16(), 5);
    for (size_t i = 0; i < names.size(); ++i)
      ASSERT_EQ(odSysVarGet(asDatabase(db), OdString(names[i].c_str()))->restype(),
                i % 2 ? int(OdResBuf::kRtInt16) : int(OdResBuf::kRtString))
          << i;
  }
  odSysVarDictionary()->remove(OdString(longName.c_str()));
  for (const std::wstring& name : names)
    odSysVarDictionary()->remove(OdString(name.c_str()));
}

// Reading and writing by name follow the dictionary that the registry holds
// at the time, also after it was replaced and put back.
TEST_F(SysVarDictionary, ReadsFollowAReplacedDictionary)
{
  FakeDatabase db;
  db.circles = 7;
  odSysVarRegister(OdString(L"TestCircles"), getCircles, setCircles);
  EXPECT_EQ(odSysVarGet(asDatabase(db), OdString(L"TestCircles"))->getInt16(), 7);

  OdRxDictionaryPtr original = odSysVarDictionary();
  OdRxDictionaryPtr replacement = odrxCreateRxDictionary();
  replacement->setCaseSensitive(false);
  OdSysVarInfoPtr other = OdRxObjectImpl<OdSysVarInfo>::createObject();
  other->m_pGetFn = getOther;
  replacement->putAt(OdString(L"TestCircles"), other.get());
  odrxSysRegistry()->putAt(OdString(ODDB_SYSVARDICT), replacement.get());
  EXPECT_EQ(odSysVarDictionary().get(), replacement.get());
  EXPECT_EQ(odSysVarGet(asDatabase(db), OdString(L"TestCircles"))->getString(), OdString(L"other"));
  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(3));
  EXPECT_EQ(errorCode([&] { odSysVarSet(asDatabase(db), OdString(L"TestCircles"), value.get()); }), eIsWriteProtected);

  odrxSysRegistry()->putAt(OdString(ODDB_SYSVARDICT), original.get());
  odSysVarSet(asDatabase(db), OdString(L"TestCircles"), value.get());
  EXPECT_EQ(db.circles, 3);
  EXPECT_EQ(odSysVarGet(asDatabase(db), OdString(L"testcircles"))->getInt16(), 3);
}

TEST_F(SysVarDictionary, DerivedHoldersAnswerAsRecords)
{
  // The host derives value holders from the record without a class of their own.
  struct Holder : OdSysVarInfo
  {
    double value = 4.5;
  };
  OdStaticRxObject<Holder> holder;
  EXPECT_EQ(holder.isA(), OdSysVarInfo::desc());
  odSysVarDictionary()->putAt(OdString(L"TestOther"), &holder);
  OdSysVarInfoPtr found = odSysVarLookup(OdString(L"TestOther"));
  EXPECT_EQ(found.get(), static_cast<OdSysVarInfo*>(&holder));
  EXPECT_EQ(found->m_pGetFn, nullptr);
  found = nullptr;
  odSysVarDictionary()->remove(OdString(L"TestOther")); // before the holder goes
}
