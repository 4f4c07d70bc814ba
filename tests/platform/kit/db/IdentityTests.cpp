// Handles, ids, the handle seed and the open rules.
#include "../values/ErrorCode.h"
#include "DbTestObjects.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Checks how handles turn into hexadecimal text and back, how a database gives out and reserves
// handles, and how ids are resolved, opened and compared. The handle tests need no database and
// run mostly from tables of cases. The others build a database of their own, add objects to it and
// work through the ids they get back, so no state passes from one test to the next. The seed tests
// come before the open rules because ids take their order and identity from the handles.
struct HandleTextCase
{
  const char* name;
  OdUInt64 value;
  const wchar_t* text;
};

TEST(DbHandle, WritesUpperCaseHexadecimalWithoutLeadingZeros)
{
  const HandleTextCase cases[] = {
    {"null", 0, L"0"},          {"one digit", 0xA, L"A"},     {"two digits", 0x2A, L"2A"},
    {"inner zeros", 0x400, L"400"}, {"largest", 0xFFFFFFFFFFFFFFFFull, L"FFFFFFFFFFFFFFFF"},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(OdDbHandle(c.value).ascii(), OdString(c.text)) << c.name;
    // Reading must invert writing, so each row is checked both ways: 0x2A writes "2A", and "2A"
    // reads back as 0x2A.
    EXPECT_EQ(OdDbHandle(OdString(c.text)).value(), c.value) << c.name;
  }
}

struct HandleParseCase
{
  const wchar_t* text;
  bool ok;
  OdUInt64 value;
};

TEST(DbHandle, ParsesHexadecimalTextOnly)
{
  // Lower case and leading zeros are accepted; empty text, a sign or a leading space is refused.
  // Length is bounded by 64 bits: sixteen F digits still fit and give ~0, while a 1 followed by
  // sixteen zeros needs a 65th bit and is refused rather than wrapped to 0.
  const HandleParseCase cases[] = {
    {L"2a", true, 0x2A},        {L"00FF", true, 0xFF},          {L"0", true, 0},
    {L"", false, 0},            {L"G1", false, 0},              {L"-1", false, 0},
    {L" 1", false, 0},          {L"10000000000000000", false, 0}, {L"FFFFFFFFFFFFFFFF", true, ~0ull},
  };
  for (const auto& c : cases)
  {
    // The handle starts at 0x77, a value no row parses to, so that a refused text can be seen to
    // leave the target as it was.
    OdDbHandle h(0x77);
    EXPECT_EQ(OdDbHandle::parse(c.text, h), c.ok) << OdString(c.text);
    EXPECT_EQ(h.value(), c.ok ? c.value : 0x77u) << OdString(c.text);
    // The constructor has no result to report a failure with, so refused text gives the null
    // handle 0 instead.
    EXPECT_EQ(OdDbHandle(OdString(c.text)).value(), c.ok ? c.value : 0u) << OdString(c.text);
  }
}

TEST(DbHandle, IncrementsAndCompares)
{
  OdDbHandle h(0xFF);
  // The postfix form returns the old 0xFF and leaves 0x100; the prefix form below then returns
  // 0x101, which the remaining comparisons rely on.
  EXPECT_EQ((h++).value(), 0xFFu);
  EXPECT_EQ(h.ascii(), OdString(L"100"));
  EXPECT_EQ((++h).value(), 0x101u);
  EXPECT_TRUE(OdDbHandle(1) < OdDbHandle(2));
  EXPECT_TRUE(h == 0x101u);
  EXPECT_TRUE(h > 0x100u);
  EXPECT_TRUE(OdDbHandle().isNull());
  EXPECT_EQ((h + 15).value(), 0x110u);
}

TEST(DbHandleSeed, GivesUniqueIncreasingHandlesAndStaysAboveExplicitOnes)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  std::vector<OdUInt64> handles;
  for (int i = 0; i < 5; ++i)
    handles.push_back(addTestObject(db, i).getHandle());
  for (size_t i = 1; i < handles.size(); ++i)
    EXPECT_GT(handles[i], handles[i - 1]);
  EXPECT_EQ(std::set<OdUInt64>(handles.begin(), handles.end()).size(), handles.size());

  DbTestObjectPtr explicitOne = DbTestObject::createObject();
  EXPECT_EQ(db->addOdDbObject(explicitOne, OdDbObjectId::kNull, OdDbHandle(0x100)).getHandle(), OdDbHandle(0x100));
  // An explicit handle above the seed moves the seed to one past it, 0x100 to 0x101, and the next
  // object without a handle of its own takes exactly that value.
  EXPECT_EQ(db->getHANDSEED(), OdDbHandle(0x101));
  EXPECT_EQ(addTestObject(db, 9).getHandle(), OdDbHandle(0x101));

  // A seed below the handles in use is lifted above them.
  db->setHANDSEED(OdDbHandle(3));
  // 0x100 and 0x101 are taken by now, so asking for 3 ends at 0x102. A seed that is already high
  // enough, such as 0x500 below, is used as given and leaves a gap.
  EXPECT_EQ(db->getHANDSEED(), OdDbHandle(0x102));
  db->setHANDSEED(OdDbHandle(0x500));
  EXPECT_EQ(addTestObject(db, 10).getHandle(), OdDbHandle(0x500));
}

TEST(DbHandleSeed, RefusesTakenHandlesAndObjectsOfADatabase)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId id = addTestObject(db, 1);
  DbTestObjectPtr other = DbTestObject::createObject();
  // The refusal must come before the object is touched: afterwards it still belongs to no database
  // and could be added under another handle.
  EXPECT_EQ(errorCode([&] { db->addOdDbObject(other, OdDbObjectId::kNull, id.getHandle()); }), eHandleInUse);
  EXPECT_FALSE(other->isDBRO());
  EXPECT_EQ(errorCode([&] { db->addOdDbObject(nullptr); }), eNullObjectPointer);
  OdDbObjectPtr resident = id.openObject();
  EXPECT_EQ(errorCode([&] { db->addOdDbObject(resident); }), eAlreadyInDb);
}

TEST(DbHandleSeed, ForwardReferenceTakesItsObjectLater)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  // A plain lookup creates nothing. Only the second argument makes an id for an unused handle, and
  // even then the null handle gets none.
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(0x200)).isNull());
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(), true).isNull());
  const OdDbObjectId forward = db->getOdDbObjectId(OdDbHandle(0x200), true);
  ASSERT_FALSE(forward.isNull());
  EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(0x200), true), forward);
  // The id is valid and knows its database but holds no object yet, so it has no class, and
  // opening it gives the same result as for an object that is gone for good.
  EXPECT_FALSE(forward.isResident());
  EXPECT_EQ(forward.objectClass(), nullptr);
  EXPECT_TRUE(forward.isValid());
  EXPECT_EQ(forward.database(), db.get());
  OdDbObjectPtr none;
  EXPECT_EQ(forward.openObject(none), ePermanentlyErased);
  // The reference reserves its handle: the seed moves past 0x200, so an automatic handle cannot
  // take the place meant for the object still to come.
  EXPECT_GT(db->getHANDSEED(), OdDbHandle(0x200));

  DbTestObjectPtr p = DbTestObject::createObject();
  // This is not a handle in use, because the id holds no object. The existing id is filled instead
  // of a second one being made, so references taken earlier now reach the object.
  EXPECT_EQ(db->addOdDbObject(p, OdDbObjectId::kNull, OdDbHandle(0x200)), forward);
  EXPECT_EQ(forward.openObject().get(), p.get());
  EXPECT_EQ(forward.objectClass(), DbTestObject::desc());
}

// Handles in the patterns files have (runs, gaps, strides of powers of two,
// handles that share their low bits, the whole 64-bit range) are all found
// again, and handles not in use are not; lookups and the seed stay right
// whichever way the database files them.
TEST(DbHandleSeed, EveryPatternOfHandlesIsFoundAgain)
{
  // The four groups must not overlap, since adding a taken handle raises. They give 3000 + 300 +
  // 300 + 100 = 3700 different handles; the strides, for example, start at 0x10000, well above the
  // run that ends at 3000.
  std::vector<OdUInt64> handles;
  for (OdUInt64 h = 1; h <= 3000; ++h)
    handles.push_back(h);
  for (OdUInt64 k = 1; k <= 300; ++k)
    handles.push_back(k << 16);             // a stride of a power of two
  for (OdUInt64 k = 1; k <= 300; ++k)
    handles.push_back((k << 32) | 0x17);    // the same low bits
  for (OdUInt64 k = 0; k < 100; ++k)
    handles.push_back(~0ull - k * 0x1234567); // near the top of the range
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  std::vector<OdDbObjectId> ids;
  for (const OdUInt64 h : handles)
  {
    DbTestObjectPtr p = DbTestObject::createObject();
    ids.push_back(db->addOdDbObject(p, OdDbObjectId::kNull, OdDbHandle(h)));
    ASSERT_EQ(ids.back().getHandle().value(), h);
  }
  for (size_t i = 0; i < handles.size(); ++i)
    EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(handles[i])), ids[i]) << std::hex << handles[i];
  // Each missing handle lies close to a used one: 3001 follows the run, 0x10001 follows the first
  // stride, 301 is one step past the last k, and 1 << 40 differs from the used handle for k = 256
  // only in its low bits 0x17.
  for (const OdUInt64 missing : {OdUInt64(3001), OdUInt64(0x10001), (OdUInt64(301) << 32) | 0x17, OdUInt64(1) << 40})
    EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(missing)).isNull()) << std::hex << missing;
  // The failed lookups above must not have created ids, or the count would exceed the handles
  // added.
  EXPECT_EQ(db->numObjectIds(), handles.size());
}

// The open rules: erased objects open only with openErased, in any mode.
struct OpenCase
{
  const char* name;
  bool erased;
  bool openErased;
  OdDb::OpenMode mode;
  OdResult expected;
};

TEST(DbObjectId, OpensByTheRulesOfModeAndErasure)
{
  const OpenCase cases[] = {
    {"read", false, false, OdDb::kForRead, eOk},
    {"write", false, false, OdDb::kForWrite, eOk},
    {"notify", false, false, OdDb::kForNotify, eOk},
    {"read, erased allowed", false, true, OdDb::kForRead, eOk},
    {"erased read", true, false, OdDb::kForRead, eWasErased},
    {"erased write", true, false, OdDb::kForWrite, eWasErased},
    {"erased notify", true, false, OdDb::kForNotify, eWasErased},
    {"erased read, allowed", true, true, OdDb::kForRead, eOk},
    {"erased write, allowed", true, true, OdDb::kForWrite, eOk},
    {"erased notify, allowed", true, true, OdDb::kForNotify, eOk},
    {"not a mode", false, false, OdDb::kNotOpen, eInvalidOpenState},
  };
  for (const auto& c : cases)
  {
    // A database for each row keeps one row's erasure or open state out of the next.
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId id = addTestObject(db, 1);
    // The temporary pointer goes at the end of the statement, so the object is closed again before
    // the open under test.
    if (c.erased)
      id.safeOpenObject(OdDb::kForWrite)->erase();
    ASSERT_EQ(id.isErased(), c.erased) << c.name;

    OdDbObjectPtr p;
    EXPECT_EQ(id.openObject(p, c.mode, c.openErased), c.expected) << c.name;
    EXPECT_EQ(p.isNull(), c.expected != eOk) << c.name;
    if (c.expected == eOk)
    {
      EXPECT_EQ(p->openMode(), c.mode) << c.name;
      EXPECT_EQ(p->isWriteEnabled(), c.mode == OdDb::kForWrite) << c.name;
      // Letting go closes the object. Otherwise the two calls below would meet an object that is
      // already open, where a mode left from before could hide the one asked for.
      p.release();
    }
    // The same rules through the other two ways of opening: this one raises the result as an
    // error, the next only gives a null pointer.
    EXPECT_EQ(errorCode([&] { id.safeOpenObject(c.mode, c.openErased); }), c.expected) << c.name;
    EXPECT_EQ(id.openObject(c.mode, c.openErased).isNull(), c.expected != eOk) << c.name;
  }
}

TEST(DbObjectId, NullIdOpensNothing)
{
  const OdDbObjectId id;
  EXPECT_TRUE(id.isNull());
  EXPECT_FALSE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_TRUE(id.getHandle().isNull());
  EXPECT_EQ(id.database(), nullptr);
  EXPECT_EQ(errorCode([&] { id.safeOpenObject(); }), eNullObjectId);
  EXPECT_TRUE(id.openObject().isNull());
  EXPECT_EQ(id.objectClass(), nullptr);
  EXPECT_EQ(OdDbObjectId::kNull, id);
}

TEST(DbObjectId, OrdersByHandleAndConvertsToItsStub)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId a = addTestObject(db, 1);
  const OdDbObjectId b = addTestObject(db, 2);
  // Automatic handles rise, so the object added first has the lesser id.
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a != b);
  OdDbStub* stub = a;
  EXPECT_EQ(OdDbObjectId(stub), a);
  EXPECT_TRUE(a == stub);
  OdResBufPtr rb = OdResBuf::newRb(5006);
  rb->setObjectId(b);
  EXPECT_EQ(OdDbObjectId(rb->getObjectId()), b);
  OdDbSoftPointerId soft = a;
  OdDbHardOwnershipId owned(b);
  EXPECT_EQ(soft, a);
  EXPECT_EQ(owned, b);
}

TEST(DbObjectId, ErasedOwnerMakesAnObjectEffectivelyErased)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId owner = addTestObject(db, 1);
  const OdDbObjectId child = addTestObject(db, 2, owner);
  EXPECT_FALSE(child.isEffectivelyErased());
  owner.safeOpenObject(OdDb::kForWrite)->erase();
  // Erasing the owner leaves the child's own flag alone; only the effective state takes the owner
  // into account.
  EXPECT_FALSE(child.isErased());
  EXPECT_TRUE(child.isEffectivelyErased());
}
}
