// The object level of the wrappers: handle, erase flag, comparison, the
// extension dictionary and custom data, on live, erased and unopenable objects.
#include "WrapperFixture.h"

#include "object/omCustomData_o.h"
#include "object/omDictionary_o.h"

#include <kit/DbRegAppTable.h>
#include <kit/ResBuf.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ObjectTemplateTest = WrapperFixture;

// Each answer is checked against the handle value held by the database id itself, written in base
// 16. QString::number gives lower-case digits, so equal strings also settle the case.
TEST_F(ObjectTemplateTest, TheHandleIsLowerCaseHexAndNeedsNoOpen)
{
  // A handle with a letter in it: the lines take the next handles.
  const auto hex = [](const OdDbObjectId& of) { return QString::number(static_cast<qulonglong>(of.getHandle().value()), 16); };
  OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // A handle of decimal digits alone equals its own upper-case form and would fail the EXPECT_NE
  // below. When handles run in sequence, sixteen tries pass a last digit from a to f: 0x30 reaches
  // 0x3a with the tenth further line.
  for (int i = 0; i < 16 && hex(id) == hex(id).toUpper(); ++i)
    id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  QString text;
  ASSERT_EQ(line(id)->get_Handle(&text), 1);
  EXPECT_EQ(text, hex(id));
  EXPECT_NE(text, text.toUpper());
  // Erasing must not cost the wrapper its handle, so the same read succeeds again. A null result
  // pointer is what gives 0.
  erase(id);
  EXPECT_EQ(line(id)->get_Handle(&text), 1);
  EXPECT_EQ(line(id)->get_Handle(nullptr), 0);
}

TEST_F(ObjectTemplateTest, TheEraseFlagReadsAndChangesUnderTheLayerLock)
{
  // The layer starts unlocked so that the line can be erased and brought back first. The lock is
  // set only for the last part of the check.
  addLayer(L"Locked", false);
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), L"Locked");
  omLine_o* wrapper = line(id);
  // Starting from the opposite of the expected answer shows that the call writes its output.
  bool erased = true;
  ASSERT_EQ(wrapper->get_Erased(&erased), 1);
  EXPECT_FALSE(erased);
  ASSERT_EQ(wrapper->put_Erased(true), 1);
  EXPECT_TRUE(id.isErased());
  ASSERT_EQ(wrapper->get_Erased(&erased), 1);
  EXPECT_TRUE(erased);
  ASSERT_EQ(wrapper->put_Erased(false), 1);
  EXPECT_FALSE(id.isErased());

  setLocked(L"Locked", true);
  // The refusal is checked on the database id as well as on the return value: the line must still
  // be live after it.
  EXPECT_EQ(wrapper->put_Erased(true), 0);
  EXPECT_FALSE(id.isErased());

  // A line wrapper over a circle never opens: it counts as erased.
  omLine_o* wrong = new omLine_o(document.get(), addCircle(OdGePoint3d(0, 0, 0), 1));
  ASSERT_EQ(wrong->get_Erased(&erased), 1);
  EXPECT_TRUE(erased);
  EXPECT_EQ(wrong->put_Erased(true), 0);
}

// One row of the IsSame table. In the four rows expected follows sameId alone, so whether the
// objects open must not change the answer.
struct SameCase
{
  const char* what;
  bool sameId;   // the second wrapper stands for the first one's id
  bool opens;    // the ids are of lines (else of circles, which a line wrapper never opens)
  int expected;
};

// Two wrappers whose objects cannot be opened are the same only under one id.
TEST_F(ObjectTemplateTest, IsSameComparesObjectsAndUnopenableOnesByTheirIds)
{
  const SameCase cases[] = {
      {"one line, two wrappers", true, true, 1},
      {"two lines", false, true, 0},
      {"one circle, two line wrappers", true, false, 1},
      {"two circles, two line wrappers", false, false, 0},
  };
  for (const SameCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Two calls give two entities of equal geometry, so a comparison by coordinates would wrongly
    // answer 1 in the rows with different ids.
    auto make = [&] {
      return c.opens ? addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)) : addCircle(OdGePoint3d(0, 0, 0), 1);
    };
    const OdDbObjectId first = make();
    const OdDbObjectId second = c.sameId ? first : make();
    // Direct construction gives two separate wrappers even where both stand for one id, so equal
    // pointers cannot be what makes the answer 1.
    omLine_o* a = new omLine_o(document.get(), first);
    omLine_o* b = new omLine_o(document.get(), second);
    // The comparison is asked both ways round, because it must be symmetric.
    EXPECT_EQ(a->IsSame(b), c.expected);
    EXPECT_EQ(b->IsSame(a), c.expected);
  }
  omLine_o* alone = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  EXPECT_EQ(alone->IsSame(nullptr), 0);
  EXPECT_EQ(alone->IsSame(alone), 1);

  // The same handle in another drawing is another object.
  OdDbDatabasePtr otherDb = newDrawing();
  // The document is built on a raw database pointer. otherDb is declared first, so it is destroyed
  // last and outlives the document that uses it.
  omDocument_o other(nullptr, otherDb.get());
  // This wrapper stands for the other drawing's model space, so the two ids belong to different
  // databases.
  omLine_o* there = omDocument_o::getOmObject<omLine_o>(otherDb->getModelSpaceId(), &other);
  EXPECT_EQ(alone->IsSame(there), 0);
}

// A missing dictionary is a successful read with a null answer. Creating is idempotent: a second
// call returns the one that exists. After erasure only the read still works.
TEST_F(ObjectTemplateTest, TheExtensionDictionaryIsMadeOnceAndFoundAgain)
{
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  omLine_o* wrapper = line(id);
  // The made-up address is never dereferenced. It only shows that the call stores null when the
  // line has no dictionary, instead of leaving the variable alone.
  omDictionary* found = reinterpret_cast<omDictionary*>(0x1);
  ASSERT_EQ(wrapper->GetExtensionDictionary(&found), 1);
  EXPECT_EQ(found, nullptr);
  omDictionary* made = nullptr;
  ASSERT_EQ(wrapper->CreateExtensionDictionary(&made), 1);
  ASSERT_NE(made, nullptr);
  omDictionary* again = nullptr;
  ASSERT_EQ(wrapper->CreateExtensionDictionary(&again), 1);
  // The pointers themselves are compared, so it is the same wrapper object that comes back and not
  // merely a second one for the same dictionary.
  EXPECT_EQ(again, made);
  ASSERT_EQ(wrapper->GetExtensionDictionary(&found), 1);
  EXPECT_EQ(found, made);
  bool released = false;
  ASSERT_EQ(wrapper->ReleaseExtensionDictionary(&released), 1);
  EXPECT_TRUE(released);
  EXPECT_EQ(wrapper->CreateExtensionDictionary(nullptr), 0);

  erase(id);  // an erased entity's dictionary is read, never made
  EXPECT_EQ(wrapper->GetExtensionDictionary(&found), 1);
  // made still holds the earlier dictionary here, so the null checked next shows that a refused
  // call clears its output.
  EXPECT_EQ(wrapper->CreateExtensionDictionary(&made), 0);
  EXPECT_EQ(made, nullptr);
}

TEST_F(ObjectTemplateTest, DeletingCustomDataRemovesOnlyThatApplication)
{
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  {
    // The surrounding block closes the table, which is open for writing, before the wrapper starts
    // to work on the line.
    OdDbRegAppTablePtr apps = db->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
    for (const OdChar* name : {L"KEEP", L"DROP"})
    {
      OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
      app->setName(name);
      apps->add(app);
    }
    // Both applications go into one chain, since setXData takes them together: name KEEP, text k,
    // name DROP, text d. Each 1001 row starts the data of the application it names.
    OdResBufPtr data = OdResBuf::newRb(1001, OdString(L"KEEP"));
    data->setNext(OdResBuf::newRb(1000, OdString(L"k")).get());
    data->last()->setNext(OdResBuf::newRb(1001, OdString(L"DROP")).get());
    data->last()->setNext(OdResBuf::newRb(1000, OdString(L"d")).get());
    id.safeOpenObject(OdDb::kForWrite)->setXData(data.get());
  }
  omLine_o* wrapper = line(id);
  EXPECT_EQ(wrapper->DeleteCustomData(QStringLiteral("DROP")), 1);
  // A name that was not registered has nothing to delete, and that counts as success.
  EXPECT_EQ(wrapper->DeleteCustomData(QStringLiteral("NEVER")), 1);
  EXPECT_TRUE(id.safeOpenObject()->xData(L"DROP").isNull());
  EXPECT_FALSE(id.safeOpenObject()->xData(L"KEEP").isNull());
  erase(id);
  // The KEEP data is still there, so the 0 comes from the erasure and not from missing data.
  EXPECT_EQ(wrapper->DeleteCustomData(QStringLiteral("KEEP")), 0);
}
// Rows: a string, a nested list holding an integer, and a real.
QList<omResBufTreeNode*>* sampleRows()
{
  // The list and its nodes are made on the heap and handed over: the test that uses them passes
  // the list to an omCustomData_o and does not delete it.
  auto rows = new QList<omResBufTreeNode*>;
  auto text = new omResBufTreeNode;
  text->item = OdResBuf::newRb(1000, OdString(L"part"));
  // A nested node gets no item of its own. Its content is in children, here the single integer
  // row.
  auto nested = new omResBufTreeNode;
  auto number = new omResBufTreeNode;
  number->item = OdResBuf::newRb(1070, OdInt32(7));
  *nested->children << number;
  auto real = new omResBufTreeNode;
  real->item = OdResBuf::newRb(1040, 2.5);
  *rows << text << nested << real;
  return rows;
}

// Five stored rows with a nested list are three positions, the nested one
// marked 1002 with a kind of its own, and go back as the same five rows; a
// nested list handed out stays usable after its node is deleted.
TEST_F(ObjectTemplateTest, ANestedListIsOnePositionAndGoesBackAsItsRows)
{
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  omLine_o* wrapper = line(id);
  // Writing empty custom data registers the name ROWS, so that the raw setXData below stores rows
  // for a known application.
  omCustomData_o registering(nullptr);
  ASSERT_EQ(wrapper->SetCustomData(QStringLiteral("ROWS"), &registering), 1);
  const std::vector<std::pair<int, std::wstring>> five = {
      {1000, L"a"}, {1002, L"{"}, {1070, L"7"}, {1002, L"}"}, {1000, L"b"}};
  {
    OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
    // head keeps hold of the chain while tail moves to each new row, so every row is linked after
    // the previous one.
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ROWS")), tail = head;
    for (const auto& row : five)
    {
      // The integer row needs a buffer holding a number. Its L"7" in the table is only the text
      // used for the comparison further down.
      OdResBufPtr next = row.first == 1070 ? OdResBuf::newRb(1070, OdInt16(7)) : OdResBuf::newRb(row.first, OdString(row.second.c_str()));
      tail->setNext(next.get()), tail = next;
    }
    entity->setXData(head.get());
  }
  omCustomData* read = nullptr;
  ASSERT_EQ(wrapper->GetCustomData(QStringLiteral("ROWS"), &read), 1);
  // The caller owns the object handed out, and the unique_ptr deletes it even when an assertion
  // leaves the test early.
  std::unique_ptr<omCustomData> owned(read);
  long count = 0;
  ASSERT_EQ(read->GetDataCount(&count), 1);
  ASSERT_EQ(count, 3);
  // The five rows fold into three positions: a, then everything from the opening to the closing
  // brace, then b.
  const struct { long marker; int kind; } positions[] = {{1000, 1}, {1002, 9}, {1000, 1}};
  for (long i = 0; i < 3; ++i)
  {
    long marker = 0;
    omCustomDataType_e kind = omCustomDataType_e(0);
    ASSERT_EQ(read->GetDataMarker(i, &marker), 1);
    ASSERT_EQ(read->GetDataType(i, &kind), 1);
    EXPECT_EQ(marker, positions[i].marker) << i;
    EXPECT_EQ(static_cast<int>(kind), positions[i].kind) << i;
  }
  omCustomData* inner = nullptr;
  ASSERT_EQ(read->GetCustomData(1, &inner), 1);
  std::unique_ptr<omCustomData> ownedInner(inner);
  omCustomDataType_e innerKind = omCustomDataType_e(0);
  ASSERT_EQ(inner->GetDataType(0, &innerKind), 1);
  EXPECT_EQ(static_cast<int>(innerKind), 2);

  ASSERT_EQ(wrapper->SetCustomData(QStringLiteral("ROWS"), read), 1);
  {
    OdDbEntityPtr entity = id.safeOpenObject();
    std::vector<std::pair<int, std::wstring>> rows;
    // The first buffer of the stored data is the application name, so the walk starts at the one
    // after it. The integer is turned back into text to match the pairs in five.
    for (OdResBufPtr row = entity->xData(L"ROWS")->next(); !row.isNull(); row = row->next())
      rows.push_back({row->restype(), row->restype() == 1070 ? std::to_wstring(row->getInt16()) : std::wstring(row->getString().c_str())});
    EXPECT_EQ(rows, five);
  }
  // Position 1 is the nested list, so two positions remain. inner was handed out before the
  // deletion and must still read its 7 afterwards.
  ASSERT_EQ(read->Delete(1), 1);
  ASSERT_EQ(read->GetDataCount(&count), 1);
  EXPECT_EQ(count, 2);
  long number = 0;
  ASSERT_EQ(inner->GetInteger16Data(0, &number), 1) << "the nested list stays usable";
  EXPECT_EQ(number, 7);
}

// A chain read into rows and written back is the same chain, item for item:
// an empty list, a list never closed (closed at the end), a "}" or a plain
// text "{" outside any list.
TEST(ResBufTree, AChainReadIntoRowsIsWrittenBackItemForItem)
{
  using Items = std::vector<std::pair<int, std::wstring>>;
  // rows counts top-level positions, and an empty written means that the chain comes back
  // unchanged. In "unclosed", a, { and b make two rows, the text and the list, and writing them
  // adds the missing closing brace.
  const struct
  {
    const char* what;
    Items chain;
    int rows;
    Items written;
  } kCases[] = {
      {"nested", {{1000, L"a"}, {1002, L"{"}, {1000, L"b"}, {1002, L"}"}, {1000, L"c"}}, 3, {}},
      {"empty list", {{1002, L"{"}, {1002, L"}"}}, 1, {}},
      {"unclosed", {{1000, L"a"}, {1002, L"{"}, {1000, L"b"}}, 2, {{1000, L"a"}, {1002, L"{"}, {1000, L"b"}, {1002, L"}"}}},
      {"top-level close", {{1000, L"a"}, {1002, L"}"}, {1000, L"b"}}, 3, {}},
      {"text braces", {{1000, L"{"}, {1000, L"}"}}, 2, {}},
  };
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(c.what);
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"APP")), tail = head;
    for (const auto& item : c.chain)
    {
      OdResBufPtr next = OdResBuf::newRb(item.first, OdString(item.second.c_str()));
      tail->setNext(next.get());
      tail = next;
    }
    // The application row at the head is not counted as data: "nested" has five items after it and
    // gives three rows.
    std::unique_ptr<omCustomData_o> tree(omResBufTree::CreateTreeFromResBuf(head, true));
    long count = -1;
    ASSERT_EQ(tree->GetDataCount(&count), 1);
    EXPECT_EQ(count, c.rows);
    const Items& expected = c.written.empty() ? c.chain : c.written;
    Items written;
    for (OdResBufPtr rb = omResBufTree::CreateResBufFromTree(tree->rows()); !rb.isNull(); rb = rb->next())
      written.emplace_back(rb->restype(), rb->getString().c_str());
    EXPECT_EQ(written, expected);
  }
}

TEST_F(ObjectTemplateTest, CustomDataIsWrittenUnderItsApplicationAndReadBackAsRows)
{
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  omLine_o* wrapper = line(id);
  // The whole round trip is covered here: rows built in memory, written to the line, read back
  // into a separate object, and compared by position.
  omCustomData_o data(nullptr, sampleRows());
  ASSERT_EQ(wrapper->SetCustomData(QStringLiteral("MY_APP"), &data), 1);  // registers the application
  OdDbRegAppTablePtr apps = db->getRegAppTableId().safeOpenObject();
  EXPECT_TRUE(apps->has(L"MY_APP"));

  omCustomData* read = nullptr;
  ASSERT_EQ(wrapper->GetCustomData(QStringLiteral("MY_APP"), &read), 1);
  std::unique_ptr<omCustomData> owned(read);
  long count = 0, code = 0, number = 0;
  QString text;
  double real = 0;
  ASSERT_EQ(read->GetDataCount(&count), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(read->GetStringData(0, &text), 1);
  EXPECT_EQ(text, QStringLiteral("part"));
  EXPECT_EQ(read->GetDataMarker(2, &code), 1);
  EXPECT_EQ(code, 1040);
  EXPECT_EQ(read->GetDoubleData(2, &real), 1);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(read->GetDoubleData(0, &real), 0);  // a string row is no real
  omCustomData* inner = nullptr;
  ASSERT_EQ(read->GetCustomData(1, &inner), 1);
  std::unique_ptr<omCustomData> ownedInner(inner);
  EXPECT_EQ(inner->GetInteger16Data(0, &number), 1);
  EXPECT_EQ(number, 7);

  // A hyphen, a space or a dollar sign in the name makes the read fail. read may be passed again
  // because owned already holds the first result.
  for (const char* bad : {"MY-APP", "MY APP", "MY$APP"})
    EXPECT_EQ(wrapper->GetCustomData(QString::fromLatin1(bad), &read), 0) << bad;
  ASSERT_EQ(wrapper->GetCustomData(QStringLiteral("OTHER"), &read), 1);  // no data: no rows
  std::unique_ptr<omCustomData> none(read);
  ASSERT_EQ(read->GetDataCount(&count), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(wrapper->SetCustomData(QStringLiteral("MY_APP"), nullptr), 0);
  erase(id);  // read, never written, once erased
  EXPECT_EQ(wrapper->SetCustomData(QStringLiteral("MY_APP"), &data), 0);
  // Erasure stops the write above but not this read. The result belongs to the test and is deleted
  // by hand.
  ASSERT_EQ(wrapper->GetCustomData(QStringLiteral("MY_APP"), &read), 1);
  delete read;
}
} // namespace
