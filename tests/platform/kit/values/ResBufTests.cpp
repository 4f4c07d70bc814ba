/*
 * Exercises result buffers, which hold a type code, one value and a link to a next buffer. The
 * code decides which kind of value is held, so the first tests check the mapping from codes to
 * kinds and then that accessors of a foreign kind are refused. The following ones cover narrowing
 * of integers, changes of type, construction, handles and reference-counted values. The last group
 * links buffers into chains and checks order, reference counts, refusal of cycles, release of very
 * long chains, copying and equality. Refused calls are compared through errorCode, which yields
 * eOk when nothing is raised.
 */
#include "ErrorCode.h"

#include <kit/ResBuf.h>
#include <kit/RxDictionary.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
struct CodeCase
{
  int code;
  OdDxfCode::Type type;
};

// Many entries sit on the edges of a range, where a wrong bound would show: 79 is still Integer16
// and 80 is already Unknown, 481 is a Handle and 482 is not. When a range changes, its first and
// last code belong here, along with the gap beside it.
const CodeCase kCodes[] = {
  {-5, OdDxfCode::ObjectId},    {-4, OdDxfCode::String},        {-3, OdDxfCode::Unknown},
  {-1, OdDxfCode::ObjectId},    {0, OdDxfCode::Name},           {1, OdDxfCode::String},
  {2, OdDxfCode::Name},         {5, OdDxfCode::Handle},         {8, OdDxfCode::LayerName},
  {9, OdDxfCode::Name},         {10, OdDxfCode::Point},         {37, OdDxfCode::Point},
  {38, OdDxfCode::Double},      {50, OdDxfCode::Double},        {59, OdDxfCode::Double},
  {60, OdDxfCode::Integer16},   {79, OdDxfCode::Integer16},     {80, OdDxfCode::Unknown},
  {90, OdDxfCode::Integer32},   {99, OdDxfCode::Integer32},     {100, OdDxfCode::String},
  {102, OdDxfCode::String},     {103, OdDxfCode::Unknown},      {105, OdDxfCode::Handle},
  {110, OdDxfCode::Point},      {139, OdDxfCode::Point},        {140, OdDxfCode::Double},
  {150, OdDxfCode::Unknown},    {160, OdDxfCode::Integer64},    {170, OdDxfCode::Integer16},
  {210, OdDxfCode::Point},      {239, OdDxfCode::Point},        {240, OdDxfCode::Unknown},
  {270, OdDxfCode::Integer16},  {280, OdDxfCode::Integer8},     {289, OdDxfCode::Integer8},
  {290, OdDxfCode::Bool},       {300, OdDxfCode::String},       {310, OdDxfCode::BinaryChunk},
  {320, OdDxfCode::Handle},     {330, OdDxfCode::SoftPointerId}, {340, OdDxfCode::HardPointerId},
  {350, OdDxfCode::SoftOwnershipId}, {360, OdDxfCode::HardOwnershipId}, {369, OdDxfCode::HardOwnershipId},
  {370, OdDxfCode::Integer16},  {389, OdDxfCode::Integer16},    {390, OdDxfCode::HardPointerId},
  {400, OdDxfCode::Integer16},  {410, OdDxfCode::String},       {420, OdDxfCode::Integer32},
  {430, OdDxfCode::String},     {440, OdDxfCode::Integer32},    {459, OdDxfCode::Integer32},
  {460, OdDxfCode::Double},     {470, OdDxfCode::String},       {481, OdDxfCode::Handle},
  {482, OdDxfCode::Unknown},    {999, OdDxfCode::String},       {1000, OdDxfCode::String},
  {1001, OdDxfCode::String},    {1003, OdDxfCode::LayerName},   {1004, OdDxfCode::BinaryChunk},
  {1005, OdDxfCode::Handle},    {1010, OdDxfCode::Point},       {1040, OdDxfCode::Double},
  {1070, OdDxfCode::Integer16}, {1071, OdDxfCode::Integer32},   {1072, OdDxfCode::Unknown},
  {5000, OdDxfCode::Unknown},   {5001, OdDxfCode::Double},      {5002, OdDxfCode::Point},
  {5003, OdDxfCode::Integer16}, {5004, OdDxfCode::Angle},       {5005, OdDxfCode::String},
  {5006, OdDxfCode::ObjectId},  {5007, OdDxfCode::Unknown},     {5008, OdDxfCode::Angle},
  {5009, OdDxfCode::Point},     {5010, OdDxfCode::Integer32},   {5011, OdDxfCode::Unknown},
  {5019, OdDxfCode::Unknown},   {5100, OdDxfCode::Unknown},
};

// Makes distinct, non-null ids that point to no real object: fakeId(1) is 0x1010 and fakeId(3) is
// 0x1030. They may be stored and compared here but must not be dereferenced.
OdDbStub* fakeId(int n) { return reinterpret_cast<OdDbStub*>(static_cast<std::uintptr_t>(0x1000 + 16 * n)); }

// One accessor family of the buffer: a setter and a getter that must both
// work or both raise eInvalidResBuf.
struct Family
{
  // Ties the family to the rows that name it; the texts must match exactly, or a code would seem
  // to have no accessors of its own.
  const char* name;
  std::function<void(OdResBuf*)> set;
  std::function<void(const OdResBuf*)> get;
};

std::vector<Family> families()
{
  // Setter and getter deliberately differ in width or dimension where they can: an integer is set
  // as 16 bits and read as 32, a point is set in 3-D and read in 2-D. This shows that access
  // depends on the kind of value and not on the exact type. The pick set takes a null pointer,
  // which is an accepted value.
  return {
    {"text", [](OdResBuf* r) { r->setString(OdString(L"t")); }, [](const OdResBuf* r) { r->getString(); }},
    {"integer", [](OdResBuf* r) { r->setInt16(1); }, [](const OdResBuf* r) { r->getInt32(); }},
    {"real", [](OdResBuf* r) { r->setDouble(1.5); }, [](const OdResBuf* r) { r->getDouble(); }},
    {"point", [](OdResBuf* r) { r->setPoint3d(OdGePoint3d(1, 2, 3)); }, [](const OdResBuf* r) { r->getPoint2d(); }},
    {"binary", [](OdResBuf* r) { r->setBinaryChunk(OdBinaryData{1, 2}); }, [](const OdResBuf* r) { r->getBinaryChunk(); }},
    {"id", [](OdResBuf* r) { r->setObjectId(fakeId(1)); }, [](const OdResBuf* r) { r->getObjectId(); }},
    {"pickset", [](OdResBuf* r) { r->setPickSet(nullptr); }, [](const OdResBuf* r) { r->getPickSet(); }},
    {"colour", [](OdResBuf* r) { r->setColor(OdCmColor()); }, [](const OdResBuf* r) { r->getColor(); }},
  };
}
}

TEST(DxfCode, GroupCodeRangesAndBufferCodes)
{
  // The code goes into the message because a failure inside the loop would not otherwise tell
  // which entry was wrong.
  for (const CodeCase& c : kCodes)
    EXPECT_EQ(OdDxfCode::_getType(c.code), c.type) << "code " << c.code;
}

TEST(ResBuf, EachCodeTakesOnlyItsOwnAccessors)
{
  struct Row
  {
    int code;
    const char* family; // nullptr: no value at all
  };
  // Handles (5) and layer names (8) have types of their own in the code table but are held as
  // text. The last three rows carry no value, so each family must be refused for them.
  const Row rows[] = {
    {OdResBuf::kRtString, "text"},  {OdResBuf::kRtRawText, "text"}, {8, "text"},         {5, "text"},
    {OdResBuf::kRtInt16, "integer"}, {280, "integer"},              {290, "integer"},     {160, "integer"},
    {OdResBuf::kRtDouble, "real"},  {OdResBuf::kRtAngle, "real"},   {40, "real"},
    {OdResBuf::kRtPoint2d, "point"}, {OdResBuf::kRtPoint3d, "point"}, {10, "point"},
    {310, "binary"},                {1004, "binary"},               {OdResBuf::kRtEntName, "id"}, {330, "id"},
    {360, "id"},                    {OdResBuf::kRtPickSet, "pickset"}, {OdResBuf::kRtColor, "colour"},
    {OdResBuf::kRtNone, nullptr},   {OdResBuf::kRtNil, nullptr},    {-3, nullptr},
  };
  for (const Row& row : rows)
  {
    // One buffer serves all families of a row, so the refused calls before and after its own
    // family must not disturb it. The type code is checked once more at the end.
    OdResBufPtr rb = OdResBuf::newRb(row.code);
    for (const Family& f : families())
    {
      // The null test comes first because building a std::string from a null pointer is undefined.
      bool own = row.family && std::string(row.family) == f.name;
      EXPECT_EQ(errorCode([&] { f.set(rb.get()); }), own ? eOk : eInvalidResBuf) << row.code << " set " << f.name;
      EXPECT_EQ(errorCode([&] { f.get(rb.get()); }), own ? eOk : eInvalidResBuf) << row.code << " get " << f.name;
    }
    EXPECT_EQ(rb->restype(), row.code);
  }
}

TEST(ResBuf, IntegersAreCutToTheWidthOfTheCode)
{
  struct Row
  {
    int code;
    OdInt64 given;
    OdInt64 stored;
  };
  // Narrowing keeps the low bits and reads them as signed: 300 - 256 = 44, 70000 - 65536 = 4464,
  // 128 becomes -128, and 0x100000005 keeps only 5. Code 290 is a truth value, so a non-zero
  // number is stored as 1. Code 160 keeps 64 bits.
  const Row rows[] = {
    {280, 300, 44},          {280, -1, -1},           {280, 128, -128},
    {5003, 70000, 4464},     {5003, -32769, 32767},   {70, 65535, -1},
    {5010, 0x100000005LL, 5}, {90, -2147483649LL, 2147483647},
    {290, 5, 1},             {290, 0, 0},             {160, 0x123456789ALL, 0x123456789ALL},
  };
  for (const Row& row : rows)
  {
    OdResBufPtr rb = OdResBuf::newRb(row.code);
    // Uses the widest setter, so any loss comes from the code of the buffer and not from the
    // parameter type.
    rb->setInt64(row.given);
    EXPECT_EQ(rb->getInt64(), row.stored) << row.code << " <- " << row.given;
  }

  // Every integer accessor works on every integer code.
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtInt32);
  // Here the cut happens on reading: the buffer holds the full 0x12345, and the narrower getters
  // return its low 16 or 8 bits.
  rb->setInt64(0x12345);
  EXPECT_EQ(rb->getInt16(), OdInt16(0x2345));
  EXPECT_EQ(rb->getInt8(), OdInt8(0x45));
  EXPECT_TRUE(rb->getBool());
  // Writes the whole value, not just a low byte; leftover bits of 0x12345 would make the next
  // check fail.
  rb->setBool(false);
  EXPECT_EQ(rb->getInt32(), 0);
}

TEST(ResBuf, ChangingTheTypeKeepsOrResetsTheValue)
{
  // 70000 does not fit into 16 bits, so the change of type below has something to cut.
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(70000));
  rb->setRestype(OdResBuf::kRtInt16); // same kind: the value is cut to the new width
  EXPECT_EQ(rb->getInt16(), 4464);
  rb->setRestype(OdResBuf::kRtString); // another kind: the empty value of that kind
  EXPECT_TRUE(rb->getString().isEmpty());

  rb = OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 3));
  // Going from 3-D to 2-D drops the elevation but keeps x and y.
  rb->setRestype(OdResBuf::kRtPoint2d);
  EXPECT_EQ(rb->getPoint3d().z, 0.0);
  EXPECT_EQ(rb->getPoint2d().y, 2.0);
  rb->setPoint3d(OdGePoint3d(4, 5, 6));
  EXPECT_EQ(rb->getPoint3d().z, 0.0); // a 2-D point never gets an elevation
  rb->setRestype(10);
  // A 2-D value written to a 3-D code gets the elevation 0.
  rb->setPoint2d(OdGePoint2d(7, 8));
  EXPECT_EQ(rb->getPoint3d().x, 7.0);
  EXPECT_EQ(rb->getPoint3d().z, 0.0);
}

TEST(ResBuf, NewBuffersAndTypedConstruction)
{
  // A fresh buffer has no type and no successor, and its type is set before it can hold a value.
  OdResBufPtr empty = OdResBuf::createObject();
  EXPECT_EQ(empty->restype(), OdResBuf::kRtNone);
  EXPECT_TRUE(empty->next().isNull());
  EXPECT_EQ(OdResBuf::newRb(OdResBuf::kRtString, L"abc")->getString(), OdString(L"abc"));
  EXPECT_EQ(OdResBuf::newRb(OdResBuf::kRtDouble, 2.5)->getDouble(), 2.5);
  EXPECT_EQ(OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(-7))->getInt16(), -7);
  EXPECT_EQ(OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(1, 2))->getPoint2d().x, 1.0);
  // Construction with a value follows the same rule as the setters: the value must suit the code.
  // There is no conversion between kinds, so 1.5 is refused for an integer code and not rounded.
  EXPECT_EQ(errorCode([] { OdResBuf::newRb(OdResBuf::kRtDouble, L"x"); }), eInvalidResBuf);
  EXPECT_EQ(errorCode([] { OdResBuf::newRb(OdResBuf::kRtString, OdInt32(1)); }), eInvalidResBuf);
  EXPECT_EQ(errorCode([] { OdResBuf::newRb(OdResBuf::kRtInt16, 1.5); }), eInvalidResBuf);
  // Integers are narrowed to the width of their type as they are stored.
  const struct
  {
    // The value is passed as 32 bits and read back as 64, so the stored column shows the narrowing
    // done by the type, sign included: -70000 survives under kRtInt32.
    int type;
    OdInt32 value;
    OdInt64 stored;
  } integers[] = {{OdResBuf::kRtInt16, 70000, 4464}, {OdResBuf::kRtInt16, -7, -7}, {290, 5, 1}, {280, 300, 44},
                  {OdResBuf::kRtInt32, -70000, -70000}};
  for (const auto& row : integers)
    EXPECT_EQ(OdResBuf::newRb(row.type, row.value)->getInt64(), row.stored) << row.type << " " << row.value;
  EXPECT_TRUE(OdResBuf::desc() != nullptr);
  // Run-time type information must work on an object made by createObject as well.
  EXPECT_TRUE(empty->isKindOf(OdResBuf::desc()));
}

TEST(ResBuf, HandlesAreHexadecimalText)
{
  OdResBufPtr rb = OdResBuf::newRb(5);
  // The handle is held as upper-case hexadecimal digits without a prefix, so the same buffer can
  // be read as text.
  rb->setHandle(0x2A);
  EXPECT_EQ(rb->getString(), OdString(L"2A"));
  EXPECT_EQ(rb->getHandle(), 0x2Au);
  // The largest handle takes 16 digits and must come back without losing its top bit to a signed
  // conversion.
  rb->setHandle(0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(rb->getHandle(), 0xFFFFFFFFFFFFFFFFull);
  rb->setString(OdString(L"ab"));
  // Lower-case digits are accepted on reading.
  EXPECT_EQ(rb->getHandle(), 0xABu);
  // An empty text, letters beyond F, a blank in the middle, and 17 digits, one more than 64 bits
  // can hold.
  for (const wchar_t* bad : {L"", L"XYZ", L"12 3", L"11112222333344445"})
  {
    // The text itself is accepted, since any string suits the code; only reading it as a handle
    // raises the error.
    rb->setString(OdString(bad));
    EXPECT_EQ(errorCode([&] { rb->getHandle(); }), eInvalidResBuf) << bad;
  }
}

TEST(ResBuf, ObjectsAndColours)
{
  OdResBufPtr id = OdResBuf::newRb(OdResBuf::kRtEntName);
  // A new id buffer holds the null id, and reading it is no error.
  EXPECT_EQ(id->getObjectId(), nullptr);
  id->setObjectId(fakeId(3));
  EXPECT_EQ(id->getObjectId(nullptr), fakeId(3));

  OdRxDictionaryPtr set = odrxCreateRxDictionary();
  // Counts are compared with this starting value, so the test does not depend on how many
  // references a new dictionary has.
  long before = set->numRefs();
  {
    // Lives only inside the braces, so that its destruction gives the reference back before the
    // count is checked again.
    OdResBufPtr pick = OdResBuf::newRb(OdResBuf::kRtPickSet);
    pick->setPickSet(set.get());
    EXPECT_EQ(set->numRefs(), before + 1); // the buffer holds a reference
    EXPECT_EQ(pick->getPickSet().get(), static_cast<OdRxObject*>(set.get()));
  }
  EXPECT_EQ(set->numRefs(), before);

  OdResBufPtr colour = OdResBuf::newRb(OdResBuf::kRtColor);
  OdCmColor red;
  red.setColorIndex(1);
  colour->setColor(red);
  EXPECT_EQ(colour->getColor().colorIndex(), 1);
}

TEST(ResBuf, ChainsLinkFindTheLastAndInsert)
{
  OdResBufPtr a = OdResBuf::newRb(OdResBuf::kRtString, L"a");
  OdResBufPtr b = OdResBuf::newRb(OdResBuf::kRtString, L"b");
  OdResBufPtr c = OdResBuf::newRb(OdResBuf::kRtString, L"c");
  // A buffer without a successor is its own last one, so last() does not return null here.
  EXPECT_EQ(a->last().get(), a.get());
  EXPECT_TRUE(a->setNext(b.get()).isNull());
  EXPECT_EQ(a->next().get(), b.get());
  EXPECT_EQ(a->last().get(), b.get());

  // setNext hands back the former next and drops the reference to it.
  long refs = b->numRefs();
  EXPECT_EQ(a->setNext(c.get()).get(), b.get());
  // The pointer returned by setNext was a temporary that died with its statement, so the one
  // reference missing is the link from a.
  EXPECT_EQ(b->numRefs(), refs - 1);
  EXPECT_EQ(a->last().get(), c.get());

  // insert puts a whole chain between a buffer and its next.
  OdResBufPtr x = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1));
  OdResBufPtr y = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(2));
  // x leads to y, and a leads to c. After the insertion the end of the inserted chain, y, must be
  // joined to c, or c would be lost.
  x->setNext(y.get());
  // Returns the inserted buffer, unlike setNext, which returns the one it replaced.
  EXPECT_EQ(a->insert(x.get()).get(), x.get());
  std::vector<OdResBuf*> order;
  // Walks by smart pointer, which keeps the current buffer alive while moving to its successor.
  for (OdResBufPtr p = a; !p.isNull(); p = p->next())
    order.push_back(p.get());
  EXPECT_EQ(order, (std::vector<OdResBuf*>{a.get(), x.get(), y.get(), c.get()}));
  // A null argument is allowed here and cuts the chain after a; the rest is handed back to the
  // caller.
  EXPECT_EQ(a->setNext(nullptr).get(), x.get());
  EXPECT_TRUE(a->next().isNull());
}

TEST(ResBuf, CyclesAreRefusedAndChangeNothing)
{
  OdResBufPtr a = OdResBuf::newRb(OdResBuf::kRtString, L"a");
  OdResBufPtr b = OdResBuf::newRb(OdResBuf::kRtString, L"b");
  OdResBufPtr c = OdResBuf::newRb(OdResBuf::kRtString, L"c");
  // Builds a -> b -> c, which the refused calls below must leave intact.
  a->setNext(b.get());
  b->setNext(c.get());

  // With reference-counted links, a ring would keep itself alive for ever, so a link leading back
  // to its own start is refused, whether directly or through other buffers.
  EXPECT_EQ(errorCode([&] { a->setNext(a.get()); }), eSelfReference);
  EXPECT_EQ(errorCode([&] { c->setNext(a.get()); }), eSelfReference);
  EXPECT_EQ(errorCode([&] { b->insert(a.get()); }), eSelfReference);  // a's chain leads back to b
  EXPECT_EQ(errorCode([&] { a->insert(c.get()); }), eSelfReference);  // c already follows a
  // Unlike setNext, insert has no use for a null pointer: there is no chain to put in.
  EXPECT_EQ(errorCode([&] { a->insert(nullptr); }), eNullObjectPointer);
  // The links are checked after all the failures, which shows that each refusal came before any
  // link was changed.
  EXPECT_EQ(a->next().get(), b.get());
  EXPECT_EQ(b->next().get(), c.get());
  EXPECT_TRUE(c->next().isNull());
}

TEST(ResBuf, LongChainsAreReleasedWithoutRecursion)
{
  // Large enough that one nested destructor call per buffer would exhaust a usual stack.
  const int n = 300000;
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(0));
  OdResBufPtr tail = head;
  OdResBufPtr kept;
  for (int i = 1; i < n; ++i)
  {
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(i));
    // Appending at a remembered tail keeps the set-up linear; calling last() on the head each time
    // would walk the growing chain.
    tail->setNext(rb.get());
    tail = rb;
    // Picks the third buffer from the end, number 299997, so that two more follow it.
    if (i == n - 3)
      kept = rb;
  }
  // Given up first so that the kept pointer is the only outside hold on the chain once the head
  // goes.
  tail = nullptr;
  head = nullptr; // would overflow the stack if each buffer released the next
  // A part of the chain that something else still holds keeps its own tail.
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(kept->getInt32(), n - 3);
  // The release has to stop at the kept buffer: numbers 299998 and 299999 are still reachable
  // through it.
  EXPECT_EQ(kept->last()->getInt32(), n - 1);
}

TEST(ResBuf, CopyCloneAndEquality)
{
  OdResBufPtr source = OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 3));
  // Gives the source a successor, so that a copy which took the link along would be noticed. The
  // link alone keeps the new buffer alive, because the temporary pointer ends with this statement.
  source->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());

  OdResBufPtr copy = OdResBuf::createObject();
  copy->copyFrom(source.get());
  EXPECT_EQ(copy->restype(), OdResBuf::kRtPoint3d);
  EXPECT_TRUE(copy->next().isNull()); // only the buffer, not its chain
  // The source has a successor and the copy has none, yet they are equal: only type and value are
  // compared, not the chains.
  EXPECT_TRUE(*copy == *source);
  EXPECT_TRUE(copy->isEqualTo(source.get()));

  // The cast gives a null pointer if the clone is not a result buffer, so this must be checked
  // before it is dereferenced.
  OdResBufPtr cloned = OdResBuf::cast(source->clone().get());
  ASSERT_FALSE(cloned.isNull());
  EXPECT_TRUE(*cloned == *source);

  // An object of another class is an error as the source of a copy, but in a comparison it simply
  // counts as different.
  OdRxDictionaryPtr other = odrxCreateRxDictionary();
  EXPECT_THROW(copy->copyFrom(other.get()), OdError_NotThatKindOfClass);
  EXPECT_FALSE(copy->isEqualTo(other.get()));

  struct Pair
  {
    OdResBufPtr a, b;
    bool equal;
  };
  // Codes 5003 and 70 both hold a 16-bit 7 but are different types, so the buffers differ. Text is
  // compared with regard to case. Reals use no tolerance, unlike the geometry classes: 1e-12 is
  // enough to differ. Two buffers of the same type without a value are equal.
  const Pair pairs[] = {
    {OdResBuf::newRb(5005, L"x"), OdResBuf::newRb(5005, L"x"), true},
    {OdResBuf::newRb(5005, L"x"), OdResBuf::newRb(5005, L"X"), false},
    {OdResBuf::newRb(5005, L"x"), OdResBuf::newRb(1000, L"x"), false},     // type counts
    {OdResBuf::newRb(5003, OdInt32(7)), OdResBuf::newRb(70, OdInt32(7)), false},
    {OdResBuf::newRb(5001, 1.0), OdResBuf::newRb(5001, 1.0 + 1e-12), false}, // values compare exactly
    {OdResBuf::newRb(5000), OdResBuf::newRb(5000), true},
    {OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3)), OdResBuf::newRb(5009, OdGePoint3d(1, 2, 4)), false},
  };
  // Both type codes are printed, because the values have no common form to show.
  for (const Pair& p : pairs)
    EXPECT_EQ(*p.a == *p.b, p.equal) << p.a->restype() << " / " << p.b->restype();
}
