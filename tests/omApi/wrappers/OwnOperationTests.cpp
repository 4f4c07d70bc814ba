// Operations that hand out or take value objects of later classes: the
// line's math line and normal, custom data edited row by row, selection
// without a host document, and the sketch manager's temporary entities.
#include "WrapperFixture.h"

#include "sketch/omSketchManager_o.h"
#include "base/omWrapperLinks.h"
#include "values/omMathObjects.h"

#include <om/omModel.h>

#include <kit/DbBlockTableRecord.h>

#include <QVector>

#include <cmath>
#include <functional>

namespace
{
// Adds to the fixture a reader for either end of a line, so that the tests can check geometry
// through the wrapper's own calls.
class OwnOperationTest : public WrapperFixture
{
protected:
  // The coordinates start as NaN, so a call that writes nothing gives a point equal to no expected
  // one. EXPECT is used because ASSERT cannot leave a function that returns a value.
  OdGePoint3d ends(omLine* wrapper, bool first)
  {
    double x = NAN, y = NAN, z = NAN;
    EXPECT_EQ(first ? wrapper->GetFirstPoint(&x, &y, &z) : wrapper->GetSecondPoint(&x, &y, &z), 1);
    return OdGePoint3d(x, y, z);
  }
};

TEST_F(OwnOperationTest, TheLineHandsOutAndTakesItsMathLineAndNormal)
{
  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)));
  omMathLine* math = nullptr;
  ASSERT_EQ(wrapper->get_MathLine(&math), 1);
  std::unique_ptr<omMathLine> kept(math);
  // The kind starts as a ray so that reading a segment proves the output was written.
  omMathLineType_e kind = omMathLineTypeRay;
  math->GetType(&kind);
  EXPECT_EQ(kind, omMathLineTypeSegment);
  double length = 0;
  ASSERT_EQ(math->GetLength(&length), 1);
  // The ends differ by 3 and 4, so the length is the square root of 9 + 16, which is 5.
  EXPECT_DOUBLE_EQ(length, 5.0);
  EXPECT_EQ(math->getOmParent(), omWrapperLinks::application());
  EXPECT_TRUE(omMathLine_o::valueOf(math)->startPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(omMathLine_o::valueOf(math)->endPoint().isEqualTo(OdGePoint3d(3, 4, 0)));
  // One null pointer among the three refuses the whole call, and the other two outputs must keep
  // their 7.
  double x = 7, y = 7, z = 7;
  EXPECT_EQ(wrapper->GetFirstPoint(&x, nullptr, &z), 0);
  EXPECT_TRUE(x == 7 && z == 7);

  // A ray's two points become the segment's ends.
  omMathLine_o ray(nullptr, {1, 1, 0}, {2, 1, 0}, omMathLineTypeRay);
  ASSERT_EQ(wrapper->put_MathLine(&ray), 1);
  EXPECT_TRUE(ends(wrapper, true).isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(ends(wrapper, false).isEqualTo(OdGePoint3d(2, 1, 0)));
  EXPECT_EQ(wrapper->put_MathLine(nullptr), 0);
  EXPECT_EQ(wrapper->get_MathLine(nullptr), 0);

  omMathVector* normal = nullptr;
  ASSERT_EQ(wrapper->GetNormal(&normal), 1);
  std::unique_ptr<omMathVector> keptNormal(normal);
  // A zero vector has no direction and is refused. The vector (0, 0, -5) is accepted and stored at
  // unit length as (0, 0, -1).
  omMathVector_o up(nullptr, 0, 0, 1), zero(nullptr), tilted(nullptr, 0, 0, -5);
  EXPECT_EQ(normal->IsSame(&up), 1);
  EXPECT_EQ(wrapper->SetNormal(&zero), 0);
  ASSERT_EQ(wrapper->SetNormal(&tilted), 1);
  OdDbLinePtr stored = wrapper->GetObjectId().safeOpenObject();
  EXPECT_TRUE(stored->normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  EXPECT_EQ(wrapper->GetNormal(nullptr), 0);
}

TEST_F(OwnOperationTest, TheLinesOwnSettersFollowTheLayerLockAndTheErasure)
{
  addLayer(L"Locked", false);
  // Both lines are made and wrapped while they can still be changed. The lock and the erasure come
  // afterwards.
  omLine_o* locked = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0), L"Locked"));
  const OdDbObjectId erasedId = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  omLine_o* erased = line(erasedId);
  setLocked(L"Locked", true);
  erase(erasedId);
  omMathLine_o segment(nullptr, {5, 5, 0}, {6, 6, 0}, omMathLineTypeSegment);
  omMathVector_o down(nullptr, 0, 0, -1);
  // Both wrappers must behave alike: each setter returns 0, each getter still returns 1, and the
  // values read are the original ones and not the refused 2 or 9.
  for (omLine_o* wrapper : {locked, erased})
  {
    EXPECT_EQ(wrapper->put_MathLine(&segment), 0);
    EXPECT_EQ(wrapper->SetNormal(&down), 0);
    EXPECT_EQ(wrapper->SetFirstPoint(9, 9, 0), 0);
    EXPECT_EQ(wrapper->SetSecondPoint(9, 9, 0), 0);
    EXPECT_EQ(wrapper->put_Thickness(2), 0);
    double thickness = -1;
    EXPECT_EQ(wrapper->get_Thickness(&thickness), 1);
    EXPECT_EQ(thickness, 0.0);
    EXPECT_TRUE(ends(wrapper, false).isEqualTo(OdGePoint3d(3, 4, 0)));
    EXPECT_TRUE(ends(wrapper, true).isEqualTo(OdGePoint3d(0, 0, 0)));
    omMathLine* math = nullptr;
    EXPECT_EQ(wrapper->get_MathLine(&math), 1);
    // Math lines and normals handed out belong to the caller, so each pass deletes its own.
    delete math;
    omMathVector* normal = nullptr;
    EXPECT_EQ(wrapper->GetNormal(&normal), 1);
    delete normal;
  }
}

TEST_F(OwnOperationTest, CustomDataRowsAreChangedAndInsertedByTheirKind)
{
  omCustomData_o data(nullptr);
  // The calls run in order on one object, so each index counts on the rows accepted before it.
  // After the text and the integer there are two rows: index 3 is refused, while index 2 equals
  // the count and appends the point.
  const struct { const char* name; std::function<int()> call; int expected; } edits[] = {
      {"a text row", [&] { return data.InsertStringData(0, 1000, QStringLiteral("part")); }, 1},
      {"a text under an integer code", [&] { return data.InsertStringData(0, 1070, QStringLiteral("x")); }, 0},
      {"a brace as a text row", [&] { return data.InsertStringData(0, 1002, QStringLiteral("{")); }, 0},
      {"an integer appended", [&] { return data.InsertInteger16Data(1, 1070, 40000); }, 1},
      {"beyond the end", [&] { return data.InsertDoubleData(3, 1040, 1.0); }, 0},
      {"a real that is no number", [&] { return data.InsertDoubleData(2, 1040, NAN); }, 0},
      {"a point", [&] { return data.InsertPointData(2, 1010, 1, 2, 3); }, 1},
      {"a layer name, always 1003", [&] { return data.InsertLayerName(0, QStringLiteral("Parts")); }, 1},
      {"127 bytes", [&] { return data.InsertByteData(0, QVector<unsigned char>(127, 7).toList()); }, 1},
      {"128 bytes", [&] { return data.InsertByteData(0, QVector<unsigned char>(128, 7).toList()); }, 0},
      {"a handle", [&] { return data.InsertHandle(0, QStringLiteral("1f")); }, 1},
      {"a handle that is no number", [&] { return data.InsertHandle(0, QStringLiteral("zz")); }, 0},
  };
  for (const auto& e : edits)
    EXPECT_EQ(e.call(), e.expected) << e.name;
  // Rows now: handle, bytes, layer, text, integer, point.
  const omCustomDataType_e kinds[] = {omCustomDataTypeHandle, omCustomDataTypeByteData, omCustomDataTypeLayerName,
                                      omCustomDataTypeString, omCustomDataType16BitInteger, omCustomDataTypePoint};
  long count = 0;
  data.GetDataCount(&count);
  ASSERT_EQ(count, 6);
  for (long i = 0; i < count; ++i)
  {
    // The starting kind is none of the six expected ones, so an output left unwritten fails the
    // comparison.
    omCustomDataType_e kind = omCustomDataTypeAnyOtherValueFor;
    ASSERT_EQ(data.GetDataType(i, &kind), 1);
    EXPECT_EQ(kind, kinds[i]) << i;
  }
  long number = 0;
  data.GetInteger16Data(4, &number);
  // 40000 does not fit a signed 16-bit integer, so it reads back as 40000 - 65536 = -25536.
  EXPECT_EQ(number, 40000 - 65536) << "the low 16 bits";
  EXPECT_EQ(data.SetInteger16Data(4, 12), 1);
  EXPECT_EQ(data.SetInteger16Data(3, 12), 0) << "a text row takes no integer";
  EXPECT_EQ(data.SetStringData(3, QStringLiteral("frame")), 1);
  EXPECT_EQ(data.SetPointData(5, 4, 5, NAN), 0);
  EXPECT_EQ(data.SetHandle(0, QStringLiteral("2A")), 1);
  EXPECT_EQ(data.SetByteData(1, QVector<unsigned char>(3, 1).toList()), 1);
  // The list already holds one byte and the row three, so four come back: the call appends and
  // does not clear the list first.
  QList<unsigned char> bytes{9};
  ASSERT_EQ(data.GetByteData(1, &bytes), 1);
  EXPECT_EQ(bytes.size(), 4) << "appended to what the list held";
  EXPECT_EQ(data.SetStringData(9, QStringLiteral("x")), 0);

  // A nested list filled through the object handed out is part of the data.
  omCustomData* nested = nullptr;
  // Index 6 equals the row count, so the list is appended. The object handed out is owned by the
  // test, yet rows inserted through it appear in data.
  ASSERT_EQ(data.InsertCustomData(6, &nested), 1);
  std::unique_ptr<omCustomData> keptNested(nested);
  ASSERT_EQ(nested->InsertInteger32Data(0, 1071, 99), 1);
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  ASSERT_EQ(line(id)->SetCustomData(QStringLiteral("EDITS"), &data), 1);
  omCustomData* read = nullptr;
  ASSERT_EQ(line(id)->GetCustomData(QStringLiteral("EDITS"), &read), 1);
  std::unique_ptr<omCustomData> keptRead(read);
  omCustomData* inner = nullptr;
  // Index 6 must still be the nested list after the data has gone through the drawing, holding the
  // 99 that was inserted through nested.
  ASSERT_EQ(read->GetCustomData(6, &inner), 1);
  std::unique_ptr<omCustomData> keptInner(inner);
  ASSERT_EQ(inner->GetInteger32Data(0, &number), 1);
  EXPECT_EQ(number, 99);
  QString text;
  ASSERT_EQ(read->GetStringData(3, &text), 1);
  EXPECT_EQ(text, QStringLiteral("frame"));
}

// Selecting needs the host document's pick-first set: a drawing held without
// a host selects nothing, and an entity in no database, erased or locked never.
TEST_F(OwnOperationTest, SelectingRefusesWhatCannotBeSelected)
{
  addLayer(L"Locked", true);
  const OdDbObjectId erasedId = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  erase(erasedId);
  OdDbLinePtr loose = OdDbLine::createObject();
  // This wrapper has neither a document nor a database behind its line, so the test owns it and
  // frees it through the unique_ptr.
  std::unique_ptr<omLine_o> held(new omLine_o(nullptr, loose));
  omLine_o* cases[] = {line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))), line(erasedId),
                       line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), L"Locked")), held.get()};
  for (omLine_o* wrapper : cases)
  {
    // Starting at true shows that a refused selection writes false.
    bool selected = true;
    EXPECT_EQ(wrapper->Select(true, &selected), 0);
    EXPECT_FALSE(selected);
    EXPECT_EQ(wrapper->Select(true, nullptr), 0);
  }
}

TEST_F(OwnOperationTest, InTheTemporaryModeTheSketchManagerLeavesTheDrawingAlone)
{
  omSketchManager* manager = sketch();
  setTemporaryEntityMode(true);
  omLine* drawn = nullptr;
  // The result is kept and checked only after the mode is switched off again. An ASSERT in between
  // would leave the test with the mode still on.
  const int result = manager->InsertLine(0, 0, 0, 10, 0, 0, &drawn);
  setTemporaryEntityMode(false);
  ASSERT_EQ(result, 1);
  // A line made in this mode has no database id and no parent, so the caller must delete it.
  std::unique_ptr<omLine> kept(drawn);
  omLine_o* wrapper = dynamic_cast<omLine_o*>(drawn);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_TRUE(wrapper->GetObjectId().isNull());
  EXPECT_EQ(drawn->getOmParent(), nullptr);
  double length = 0;
  ASSERT_EQ(drawn->GetLength(&length), 1);
  EXPECT_DOUBLE_EQ(length, 10.0);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  // A new iterator that is done at once means that model space is empty. Later checks need a new
  // iterator, because this one shows only the state at its own start.
  EXPECT_TRUE(space->newIterator()->done());

  // With the mode off, the same call puts the line in model space under the document. drawn can be
  // reused because kept holds the temporary line.
  ASSERT_EQ(manager->InsertLine(0, 0, 0, 10, 0, 0, &drawn), 1);
  EXPECT_EQ(drawn->getOmParent(), document.get());
  EXPECT_FALSE(space->newIterator()->done());
}
} // namespace
