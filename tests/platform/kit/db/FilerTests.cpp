// The memory filers, the result-buffer bridge and the positional filing of DXF fields.
#include "../values/ErrorCode.h"
#include "DbTestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Compares bytes because == calls -0.0 equal to 0.0 and a NaN unequal to itself.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DbDxfMemoryFiler, KeepsEveryKindOfValueExactly)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId id = addTestObject(db, 1.0);
  double nan;
  // A NaN with extra payload bits set. Copying the bits into the double keeps them, so a filer
  // that stored just any NaN would be caught.
  const OdUInt64 nanBits = 0x7FF8000000000123ull;
  std::memcpy(&nan, &nanBits, sizeof nan);
  OdBinaryData bytes;
  bytes.push_back(0);
  bytes.push_back(255);

  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(db);
  f->wrString(1, L"text \x263A");
  f->wrBool(290, true);
  f->wrInt8(280, -5);
  f->wrInt16(70, -300);
  f->wrInt32(90, -70000);
  // Minus 2 to the power of 40 does not fit in 32 bits, so a narrowed value would show.
  f->wrInt64(160, -(OdInt64(1) << 40));
  f->wrDouble(40, -0.0);
  f->wrDouble(41, nan);
  // This sum differs from 0.3 in its last bits, which rounding on the way through would lose.
  f->wrDouble(42, 0.1 + 0.2);
  f->wrPoint2d(10, OdGePoint2d(1.5, -2.5));
  f->wrPoint3d(11, OdGePoint3d(1e-300, 2, 3));
  f->wrBinaryChunk(310, bytes);
  f->wrHandle(5, OdDbHandle(0x2A));
  f->wrObjectId(340, id);
  // Each write makes one item, and a point counts as one whatever its number of coordinates.
  EXPECT_EQ(f->numItems(), 14u);

  // Reading starts with nextItem, which steps onto an item and returns its group code. The rd call
  // that follows takes that item's value.
  f->rewind();
  EXPECT_EQ(f->nextItem(), 1);
  EXPECT_EQ(f->rdString(), OdString(L"text \x263A"));
  EXPECT_EQ(f->nextItem(), 290);
  EXPECT_TRUE(f->rdBool());
  EXPECT_EQ(f->nextItem(), 280);
  EXPECT_EQ(f->rdInt8(), -5);
  EXPECT_EQ(f->nextItem(), 70);
  EXPECT_EQ(f->rdInt16(), -300);
  EXPECT_EQ(f->nextItem(), 90);
  EXPECT_EQ(f->rdInt32(), -70000);
  EXPECT_EQ(f->nextItem(), 160);
  EXPECT_EQ(f->rdInt64(), -(OdInt64(1) << 40));
  f->nextItem();
  EXPECT_TRUE(sameBits(f->rdDouble(), -0.0));
  f->nextItem();
  EXPECT_TRUE(sameBits(f->rdDouble(), nan));
  f->nextItem();
  EXPECT_TRUE(sameBits(f->rdDouble(), 0.1 + 0.2));
  OdGePoint2d p2;
  f->nextItem();
  f->rdPoint2d(p2);
  EXPECT_EQ(p2.y, -2.5);
  OdGePoint3d p3;
  f->nextItem();
  f->rdPoint3d(p3);
  EXPECT_TRUE(sameBits(p3.x, 1e-300));
  OdBinaryData read;
  f->nextItem();
  f->rdBinaryChunk(read);
  EXPECT_EQ(read, bytes);
  f->nextItem();
  EXPECT_EQ(f->rdHandle(), OdDbHandle(0x2A));
  f->nextItem();
  EXPECT_EQ(f->rdObjectId(), id);
  // The group code looks ahead to the next item, and -9999 says that none is left. Stepping on
  // regardless raises eEndOfFile.
  EXPECT_EQ(f->currentGroupCode(), -9999);
  EXPECT_TRUE(f->atEOF());
  EXPECT_EQ(errorCode([&] { f->nextItem(); }), eEndOfFile);
}

// Reads of one written value as another kind.
struct ConversionCase
{
  const char* name;
  // Writes the single item of the case. The lambdas capture nothing, so they convert to plain
  // function pointers.
  void (*write)(OdDbDxfFiler*);
  // Reads the item back as the other kind and says whether the value is right. In the refused
  // cases the read has to throw before the return is reached.
  bool (*check)(OdDbDxfFiler*);
};

TEST(DbDxfMemoryFiler, ConvertsBetweenRelatedKindsOnly)
{
  // The 2-D point case starts from (9, 9, 9), so the read has to set z to 0 and not merely leave
  // it alone. Handles become upper-case hexadecimal text, and lower case is accepted on the way
  // back.
  const ConversionCase cases[] = {
    {"int16 as int32", [](OdDbDxfFiler* f) { f->wrInt16(70, -2); }, [](OdDbDxfFiler* f) { return f->rdInt32() == -2; }},
    {"int32 as real", [](OdDbDxfFiler* f) { f->wrInt32(90, 7); }, [](OdDbDxfFiler* f) { return f->rdDouble() == 7.0; }},
    {"bool as int16", [](OdDbDxfFiler* f) { f->wrBool(290, true); }, [](OdDbDxfFiler* f) { return f->rdInt16() == 1; }},
    {"2-D point as 3-D", [](OdDbDxfFiler* f) { f->wrPoint2d(10, OdGePoint2d(1, 2)); },
     [](OdDbDxfFiler* f) { OdGePoint3d p(9, 9, 9); f->rdPoint3d(p); return p.x == 1 && p.y == 2 && p.z == 0; }},
    {"handle as text", [](OdDbDxfFiler* f) { f->wrHandle(5, OdDbHandle(0x1F)); },
     [](OdDbDxfFiler* f) { return f->rdString() == OdString(L"1F"); }},
    {"text as handle", [](OdDbDxfFiler* f) { f->wrString(5, L"1f"); },
     [](OdDbDxfFiler* f) { return f->rdHandle() == OdDbHandle(0x1F); }},
    {"vector as 3-D point", [](OdDbDxfFiler* f) { f->wrVector3d(210, OdGeVector3d(0, 0, 1)); },
     [](OdDbDxfFiler* f) { OdGeVector3d v; f->rdVector3d(v); return v.z == 1.0; }},
  };
  for (const auto& c : cases)
  {
    OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject();
    c.write(f);
    f->rewind();
    f->nextItem();
    EXPECT_TRUE(c.check(f)) << c.name;
  }

  // Text is not parsed as a number, even when it looks like one, and a real is not cut down to an
  // integer. Text becomes a handle only if it is hexadecimal, which "XYZ" is not.
  const ConversionCase refused[] = {
    {"text as real", [](OdDbDxfFiler* f) { f->wrString(1, L"1.5"); }, [](OdDbDxfFiler* f) { f->rdDouble(); return true; }},
    {"real as text", [](OdDbDxfFiler* f) { f->wrDouble(40, 1.5); }, [](OdDbDxfFiler* f) { f->rdString(); return true; }},
    {"real as integer", [](OdDbDxfFiler* f) { f->wrDouble(40, 1.5); }, [](OdDbDxfFiler* f) { f->rdInt16(); return true; }},
    {"point as real", [](OdDbDxfFiler* f) { f->wrPoint3d(10, OdGePoint3d()); }, [](OdDbDxfFiler* f) { f->rdDouble(); return true; }},
    {"bad handle text", [](OdDbDxfFiler* f) { f->wrString(5, L"XYZ"); }, [](OdDbDxfFiler* f) { f->rdHandle(); return true; }},
  };
  for (const auto& c : refused)
  {
    OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject();
    c.write(f);
    f->rewind();
    f->nextItem();
    // Only the error code counts here; the value that check returns is dropped.
    EXPECT_EQ(errorCode([&] { c.check(f); }), eBadDxfSequence) << c.name;
  }
}

TEST(DbDxfMemoryFiler, CursorStopsAtSubclassesObjectsAndExtendedData)
{
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject();
  f->wrInt16(70, 1);
  f->wrSubclassMarker(L"Second");
  f->wrInt16(71, 2);
  f->wrString(1001, L"APP");
  f->wrString(0, L"NEXT");
  f->rewind();
  EXPECT_FALSE(f->atEOF());
  EXPECT_FALSE(f->atSubclassData(L"Second"));
  EXPECT_EQ(f->nextItem(), 70);
  // The next item is the "Second" marker, so the data of the current class is over although the
  // filer holds more.
  EXPECT_TRUE(f->atEOF());
  EXPECT_FALSE(f->atSubclassData(L"Other")); // left for the class it names
  EXPECT_EQ(f->currentGroupCode(), 100);
  // Asking for the right name consumes the marker, so the next item is group 71. The failed
  // question above left it in place.
  EXPECT_TRUE(f->atSubclassData(L"Second"));
  EXPECT_EQ(f->nextItem(), 71);
  // Pushing back makes the next call deliver the same item again, with its value still readable.
  f->pushBackItem();
  EXPECT_EQ(f->nextItem(), 71);
  EXPECT_EQ(f->rdInt16(), 2);
  // Group 1001 starts extended data, which also ends the class data but not the object.
  EXPECT_TRUE(f->atEOF());
  EXPECT_TRUE(f->atExtendedData());
  EXPECT_FALSE(f->atEndOfObject());
  // Steps past 1001, so that group 0, the start of another object, comes next.
  f->nextItem();
  EXPECT_TRUE(f->atEndOfObject());
  // Taken while group 0 is still ahead, so seeking back here delivers it a second time.
  const OdUInt64 mark = f->tell();
  f->nextItem();
  f->seek(OdInt64(mark), OdDb::kSeekFromStart);
  EXPECT_EQ(f->nextItem(), 0);
  EXPECT_EQ(errorCode([&] { f->seek(1000, OdDb::kSeekFromStart); }), eInvalidInput);
  // A read with no current item is a bad sequence, not an end of file.
  EXPECT_EQ(errorCode([&] { OdDbDxfMemoryFiler::createObject()->rdInt16(); }), eBadDxfSequence);
}

TEST(DbDxfMemoryFiler, ResultBuffersPassThroughUnchanged)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId id = addTestObject(db, 1.0);
  // Gives three buffers, with codes 1001, 1000 and 1070. The appended handle, object id and point
  // make six.
  OdResBufPtr chain = xdataOf(L"APP", L"text", 12);
  OdResBufPtr idRb = OdResBuf::newRb(1005);
  idRb->setHandle(0xAB);
  chain->last()->setNext(idRb);
  OdResBufPtr soft = OdResBuf::newRb(330);
  soft->setObjectId(id);
  chain->last()->setNext(soft);
  OdResBufPtr point = OdResBuf::newRb(1010, OdGePoint3d(1, 2, 3));
  chain->last()->setNext(point);

  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(db);
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
    f->writeRb(rb);
  OdDbDxfMemoryFilerPtr copy = OdDbDxfMemoryFiler::createObject(db);
  f->rewind();
  // The loop can test before it steps because currentGroupCode looks ahead, so the last item is
  // copied and nextItem is not called past the end.
  while (f->currentGroupCode() != -9999)
  {
    f->nextItem();
    f->copyItem(copy);
  }
  EXPECT_EQ(copy->data(), f->data());
  copy->rewind();
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
  {
    OdResBufPtr back = copy->nextRb();
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(*back == *rb) << rb->restype();
  }
  // Running out of items gives a null buffer here, where nextItem would raise an error.
  EXPECT_TRUE(copy->nextRb().isNull());
}

TEST(DbDwgMemoryFiler, ReadsBackWhatItWroteInOrder)
{
  OdDbDwgMemoryFilerPtr f = OdDbDwgMemoryFiler::createObject();
  // Only its address is filed. The pointer has to come back unchanged and is never followed.
  int marker = 0;
  f->wrBool(true);
  f->wrInt8(-1);
  f->wrInt16(-2);
  f->wrInt32(-3);
  f->wrInt64(-4);
  f->wrDouble(-0.0);
  f->wrString(L"s");
  f->wrAddress(&marker);
  f->wrDbHandle(OdDbHandle(0x99));
  f->wrPoint3d(OdGePoint3d(1, 2, 3));
  f->wrVector2d(OdGeVector2d(4, 5));
  f->wrScale3d(OdGeScale3d(6, 7, 8));
  OdBinaryData chunk;
  chunk.push_back(42);
  f->wrBinaryChunk(chunk);
  const OdUInt64 end = f->tell();
  EXPECT_EQ(end, f->length());

  // There are no group codes in this filer, so the reads below must repeat the writes in the same
  // order and with the same kinds.
  f->seek(0, OdDb::kSeekFromStart);
  EXPECT_TRUE(f->rdBool());
  EXPECT_EQ(f->rdInt8(), -1);
  EXPECT_EQ(f->rdInt16(), -2);
  EXPECT_EQ(f->rdInt32(), -3);
  EXPECT_EQ(f->rdInt64(), -4);
  // Checks the sign bit, since a comparison with 0.0 would accept either zero.
  EXPECT_TRUE(std::signbit(f->rdDouble()));
  EXPECT_EQ(f->rdString(), OdString(L"s"));
  EXPECT_EQ(f->rdAddress(), &marker);
  EXPECT_EQ(f->rdDbHandle(), OdDbHandle(0x99));
  EXPECT_EQ(f->rdPoint3d().z, 3.0);
  EXPECT_EQ(f->rdVector2d().y, 5.0);
  EXPECT_EQ(f->rdScale3d().sz, 8.0);
  OdBinaryData back;
  f->rdBinaryChunk(back);
  EXPECT_EQ(back, chunk);
  EXPECT_EQ(f->tell(), end);
  EXPECT_EQ(errorCode([&] { f->rdInt8(); }), eEndOfFile);
  EXPECT_EQ(errorCode([&] { f->seek(1, OdDb::kSeekFromEnd); }), eInvalidInput);

  // Overwriting in place.
  f->seek(1, OdDb::kSeekFromStart);
  f->wrInt8(9);
  // Counted from the end, this is offset 1 again, so the read meets the 9 just written. The write
  // replaced a byte in the middle, which is why the length stays as it was.
  f->seek(-OdInt64(end) + 1, OdDb::kSeekFromEnd);
  EXPECT_EQ(f->rdInt8(), 9);
  EXPECT_EQ(f->length(), end);
}

TEST(DbDwgMemoryFiler, StringLengthBeyondTheDataIsRefused)
{
  OdDbDwgMemoryFilerPtr f = OdDbDwgMemoryFiler::createObject();
  // The number is read back as the length of a string, but no characters follow it. The read must
  // end in eEndOfFile.
  f->wrInt32(1000000);
  f->seek(0, OdDb::kSeekFromStart);
  EXPECT_EQ(errorCode([&] { f->rdString(); }), eEndOfFile);
}

// Collects the ids an object files, by kind.
class ReferenceCollector : public OdStaticRxObject<OdIdFiler>
{
public:
  // Kept in filing order, because the test compares the whole sequence and not just the set of
  // ids.
  std::vector<std::pair<std::string, OdDbObjectId>> refs;
  void wrSoftOwnershipId(const OdDbObjectId& id) override { refs.emplace_back("soft owner", id); }
  void wrHardOwnershipId(const OdDbObjectId& id) override { refs.emplace_back("hard owner", id); }
  void wrSoftPointerId(const OdDbObjectId& id) override { refs.emplace_back("soft pointer", id); }
  void wrHardPointerId(const OdDbObjectId& id) override { refs.emplace_back("hard pointer", id); }
};

TEST(DbObjectDwgFiling, IdFilerCollectsTheReferencesByKind)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId owner = addTestObject(db, 0.0);
  const OdDbObjectId target = addTestObject(db, 0.0);
  OdSmartPtr<DbTestWatcher> watcher = DbTestWatcher::createObject();
  const OdDbObjectId watcherId = db->addOdDbObject(watcher);
  watcher.release();
  const OdDbObjectId id = addTestObject(db, 1.0, owner);
  {
    // The inner scope lets go of this pointer, open for writing, before the object is opened again
    // for reading.
    DbTestObjectPtr p = id.safeOpenObject(OdDb::kForWrite);
    p->setLink(target);
    p->addPersistentReactor(watcherId);
  }
  ReferenceCollector collector;
  id.safeOpenObject()->dwgOutFields(&collector);
  // The persistent reactor is filed first, then the owner as a soft pointer, and last the link,
  // which the object's own fields add as a hard pointer.
  const std::vector<std::pair<std::string, OdDbObjectId>> expected = {
    {"soft pointer", watcherId}, {"soft pointer", owner}, {"hard pointer", target}};
  EXPECT_EQ(collector.refs, expected);
}

TEST(DbObjectDwgFiling, FieldsGoThroughADwgFilerAndBack)
{
  // DbTestObject overrides only the DXF methods, so its fields reach the DWG filer by way of
  // dxfOutFields and return through dxfInFields.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId target = addTestObject(db, 0.0);
  const OdDbObjectId id = addTestObject(db, 2.5);
  {
    DbTestObjectPtr p = id.safeOpenObject(OdDb::kForWrite);
    p->setName(L"through");
    p->setPoint(OdGePoint3d(4, 5, 6));
    p->setLink(target);
  }
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject(db, OdDb::kCopyFiler);
  id.safeOpenObject()->dwgOutFields(filer);
  filer->seek(0, OdDb::kSeekFromStart);
  // The copy is in no database, yet the link must still come back as the same id.
  DbTestObjectPtr copy = DbTestObject::createObject();
  EXPECT_EQ(copy->dwgInFields(filer), eOk);
  EXPECT_EQ(copy->value(), 2.5);
  EXPECT_EQ(copy->name(), OdString(L"through"));
  EXPECT_EQ(copy->point().y, 5.0);
  EXPECT_EQ(copy->link(), target);
  // The read has used up exactly what was written, so writer and reader agree on the layout.
  EXPECT_EQ(filer->tell(), filer->length());
}

TEST(DbObjectDxfFiling, MissingSubclassMarkerIsABadSequence)
{
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kCopyFiler);
  // The marker names another class, so dxfInFields stops before it reaches group 40. The error
  // comes back as a return value and is not thrown.
  f->wrSubclassMarker(L"SomethingElse");
  f->wrDouble(40, 1.0);
  f->rewind();
  DbTestObjectPtr p = DbTestObject::createObject();
  EXPECT_EQ(p->dxfIn(f), eBadDxfSequence);
}
}
