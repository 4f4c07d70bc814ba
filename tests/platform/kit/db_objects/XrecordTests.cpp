// Xrecords: chains of arbitrary groups kept and filed exactly.
#include "ObjectsTestSupport.h"

#include <kit/DbXrecord.h>

#include <cstring>
#include <functional>

namespace
{
// A chain of one group of every value kind an xrecord carries, with values
// that text conversions would change.
OdResBufPtr mixedChain(const OdDbObjectId& ref)
{
  OdResBufPtr head = OdResBuf::newRb(1, OdString(L"text \u00e9\u4e2d"));
  OdResBufPtr tail = head;
  // Holds tail by reference, so each call links the group after the last one and moves on, while
  // head stays at the start to be returned.
  auto add = [&tail](OdResBufPtr rb) { tail->setNext(rb); tail = rb; };
  add(OdResBuf::newRb(10, OdGePoint3d(0.1, -1e-300, 1e300)));
  // Not the same double as 0.3, so rounding to a few digits on the way would show.
  add(OdResBuf::newRb(40, 0.1 + 0.2));
  // Equal to 0.0 under ==; only the comparison of bits in expectSameChain notices a lost sign.
  add(OdResBuf::newRb(50, -0.0));
  OdResBufPtr i16 = OdResBuf::newRb(70);
  i16->setInt16(-32768);
  add(i16);
  add(OdResBuf::newRb(90, OdInt32(2147483647)));
  OdResBufPtr i64 = OdResBuf::newRb(160);
  // Needs more than the 53 bits a double holds exactly, so a detour through a double would change
  // it.
  i64->setInt64(-1234567890123456789LL);
  add(i64);
  OdResBufPtr flag = OdResBuf::newRb(290);
  flag->setBool(true);
  add(flag);
  OdBinaryData bytes;
  // Runs through all 256 byte values, then 0 to 43 again.
  for (int i = 0; i < 300; ++i)
    bytes.append(OdUInt8(i));
  OdResBufPtr bin = OdResBuf::newRb(310);
  bin->setBinaryChunk(bytes);
  add(bin);
  OdResBufPtr id = OdResBuf::newRb(340);
  id->setObjectId(ref);
  add(id);
  add(OdResBuf::newRb(100, OdString(L"NotASubclass"))); // markers and 102 groups are data here
  add(OdResBuf::newRb(102, OdString(L"{group")));
  add(OdResBuf::newRb(1000, OdString(L"extended-looking text")));
  OdResBufPtr i16b = OdResBuf::newRb(1070);
  i16b->setInt16(7);
  add(i16b);
  return head;
}

std::vector<OdResBufPtr> items(OdResBufPtr rb)
{
  // A null chain gives an empty vector, so an emptied xrecord can be compared like any other.
  std::vector<OdResBufPtr> v;
  for (; !rb.isNull(); rb = rb->next())
    v.push_back(rb);
  return v;
}

void expectSameChain(const OdResBufPtr& expected, const OdResBufPtr& actual, const char* how)
{
  const std::vector<OdResBufPtr> e = items(expected), a = items(actual);
  // Leaves this function on a mismatch, which keeps the loop from indexing past the end of the
  // shorter chain. The calling test goes on.
  ASSERT_EQ(e.size(), a.size()) << how;
  for (size_t i = 0; i < e.size(); ++i)
  {
    EXPECT_TRUE(*e[i] == *a[i]) << how << ": item " << i << " code " << e[i]->restype();
    const int type = OdDxfCode::_getType(e[i]->restype());
    if (type == OdDxfCode::Double || type == OdDxfCode::Angle)
    {
      const double x = e[i]->getDouble(), y = a[i]->getDouble();
      EXPECT_EQ(0, std::memcmp(&x, &y, sizeof x)) << how << ": item " << i << " bits";
    }
  }
}

TEST_F(DbObjectsTest, XrecordChainsComeBackExactly)
{
  const OdDbObjectId ref = addXrecord(db);
  const OdResBufPtr chain = mixedChain(ref);
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  ASSERT_EQ(eOk, x->setFromRbChain(chain));
  const OdDbObjectId id = dict(OdDb::kForWrite)->setAt(L"x", x);
  // Closes the xrecord that was open for writing, before it is opened again for reading.
  x.release();
  OdDbXrecordPtr stored = id.safeOpenObject();
  EXPECT_EQ(OdUInt32(items(chain).size()), stored->numItems());
  expectSameChain(chain, stored->rbChain(), "stored");
  // The chain is a copy: changing it leaves the xrecord alone.
  stored->rbChain()->setString(L"changed");
  expectSameChain(chain, stored->rbChain(), "after changing a copy");

  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
    expectSameChain(chain, roundTrip<OdDbXrecord>(stored, type)->rbChain(), "filed");
  OdDbXrecordPtr cloned = stored->clone();
  expectSameChain(chain, cloned->rbChain(), "clone");

  // Extended data after the data stays extended data.
  stored->upgradeOpen();
  // Group 1001 is what begins extended data. The chain itself has a 1000 and a 1070, and since no
  // 1001 stands before them they must come back as data, not as part of APP.
  OdResBufPtr app = OdResBuf::newRb(1001, OdString(L"APP"));
  app->setNext(OdResBuf::newRb(1000, OdString(L"x")));
  stored->setXData(app);
  OdDbXrecordPtr back = roundTrip<OdDbXrecord>(stored);
  expectSameChain(chain, back->rbChain(), "with extended data");
  ASSERT_FALSE(back->xData(L"APP").isNull());
  EXPECT_EQ(OdString(L"x"), back->xData(L"APP")->next()->getString());
}

TEST_F(DbObjectsTest, XrecordRejectsGroupsAFileCannotCarry)
{
  for (int code : {0, 5, 105, 1001, -3, 5005})
  {
    // The refused group stands second, after a good one, and the xrecord already has content. That
    // content must survive whole, so the chain has to be checked before any of it is taken over.
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    x->setFromRbChain(OdResBuf::newRb(1, OdString(L"kept")));
    OdResBufPtr chain = OdResBuf::newRb(40, 1.0);
    chain->setNext(OdResBuf::newRb(code));
    EXPECT_EQ(eInvalidResBuf, x->setFromRbChain(chain)) << code;
    ASSERT_EQ(1u, x->numItems()) << code;
    EXPECT_EQ(OdString(L"kept"), x->rbChain()->getString()) << code;
  }
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  x->setFromRbChain(OdResBuf::newRb(1, OdString(L"a")));
  // A null chain is no error; it empties the xrecord.
  EXPECT_EQ(eOk, x->setFromRbChain(nullptr));
  EXPECT_TRUE(x->rbChain().isNull());
}

TEST_F(DbObjectsTest, XrecordReadsTheMergeStyleBeforeItsData)
{
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  filer->wrSubclassMarker(L"AcDbXrecord");
  // The first 280 after the marker is the merge style, and 2 reads as kDrcReplace.
  filer->wrInt16(280, 2);
  filer->wrInt16(280, 9); // a second 280 is data
  filer->wrString(300, L"ACD");
  filer->rewind();
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  ASSERT_EQ(eOk, x->dxfIn(filer));
  EXPECT_EQ(OdDb::kDrcReplace, x->mergeStyle());
  const std::vector<OdResBufPtr> data = items(x->rbChain());
  ASSERT_EQ(2u, data.size());
  EXPECT_EQ(280, data[0]->restype());
  EXPECT_EQ(9, data[0]->getInt16());
  EXPECT_EQ(OdString(L"ACD"), data[1]->getString());
  // Filed again: owner, marker, merge style, then the two data groups. There is no handle group 5,
  // as x was never added to the database.
  EXPECT_EQ((std::vector<int>{330, 100, 280, 280, 300}), codesOf(x));
}

TEST_F(DbObjectsTest, XrecordChangesUndo)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  // Set before the undo record starts, so undo comes back to this value and not to an empty
  // xrecord.
  x->setFromRbChain(OdResBuf::newRb(1, OdString(L"before")));
  const OdDbObjectId id = db->addOdDbObject(x);
  x.release();
  db->startUndoRecord();
  // The temporary pointer closes the xrecord at the end of the statement, so the change is
  // complete before undo() runs.
  OdDbXrecordPtr(id.safeOpenObject(OdDb::kForWrite))->setFromRbChain(OdResBuf::newRb(40, 2.5));
  db->undo();
  OdDbXrecordPtr back = id.safeOpenObject();
  ASSERT_EQ(1u, back->numItems());
  EXPECT_EQ(OdString(L"before"), back->rbChain()->getString());
}
}
