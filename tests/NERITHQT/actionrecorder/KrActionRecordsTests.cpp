// What records send when a macro plays them, and what their copies keep.
#include "actionrecorder/KrActionRecordsImpl.h"
#include "actionrecorder/KrPropertyRecords.h"
#include "actionrecorder/KrVariableRecords.h"

#include <kernel/KrResultCodes.h>

#include <kit/Db3dPolyline.h>
#include <kit/DbDatabase.h>
#include <kit/DbFace.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The chain as text: "type:value" per value, joined by blanks.
std::string describe(OdResBufPtr chain)
{
  std::string out;
  // Walks the chain through a local pointer, so the caller's chain is left as it was. A null chain
  // gives an empty text.
  for (; !chain.isNull(); chain = chain->next())
  {
    if (!out.empty())
      out += ' ';
    out += std::to_string(chain->restype());
    switch (chain->restype())
    {
    case 5005: out += ":" + CKrString(chain->getString()).toQString().toStdString(); break;
    case 5009:
      // Coordinates are cut to whole numbers and z is left out, so the points used with this
      // helper should differ in the whole part of x or y.
      out += ":" + std::to_string(int(chain->getPoint3d().x)) + "," + std::to_string(int(chain->getPoint3d().y));
      break;
    case 5001:
    // std::to_string prints six decimals, which is why expected texts say 0.500000 for 0.5.
    case 5004: out += ":" + std::to_string(chain->getDouble()); break;
    default: break;
    }
  }
  return out;
}

// Builds a prompt record as if it had been recorded. The status is given twice because the record
// keeps its own status apart from the one SetResult uses to judge the value. An empty raw text
// stands for an answer that was picked, not typed.
OdSmartPtr<CKrUserInteractionImpl> answer(CKrUserInteraction::_Mode mode, int status, const OdResBufPtr& result,
                                          const wchar_t* raw = L"")
{
  OdSmartPtr<CKrUserInteractionImpl> record = CKrUserInteractionImpl::create(mode);
  record->SetReturnStatus(status);
  record->SetResult(result, status);
  record->SetRawInput(CKrString(raw));
  return record;
}

OdArray<OdGePoint3d> points(std::initializer_list<OdGePoint3d> list)
{
  OdArray<OdGePoint3d> out;
  for (const OdGePoint3d& p : list)
    out.push_back(p);
  return out;
}

// Status is decided before mode: cancel and error send their code alone, whatever was asked. Only
// a normal or keyword status leads to the stored value, and a normal status with no value sends
// nothing.
TEST(ActionRecordValues, PromptAnswersByStatusAndMode)
{
  struct Case
  {
    const char* label;
    OdSmartPtr<CKrUserInteractionImpl> record;
    std::string expected;
  };
  // The two angle rows differ in their raw text. With "45" typed, the string is sent and the
  // stored 0.785 is not; with no raw text the number itself is sent. Distances do not follow this
  // rule: a typed "2" still goes out as the real 2.0.
  const Case cases[] = {
      {"point", answer(CKrUserInteraction::kPoint, kKrResultNormal, OdResBuf::newRb(5009, OdGePoint3d(3, 4, 0))), "5009:3,4"},
      {"typed angle is read again", answer(CKrUserInteraction::kAngle, kKrResultNormal, OdResBuf::newRb(5004, 0.785), L"45"),
       "5005:45"},
      {"picked angle", answer(CKrUserInteraction::kAngle, kKrResultNormal, OdResBuf::newRb(5004, 0.5)), "5004:0.500000"},
      {"typed distance keeps the value", answer(CKrUserInteraction::kDistance, kKrResultNormal, OdResBuf::newRb(5001, 2.0), L"2"),
       "5001:2.000000"},
      {"keyword", answer(CKrUserInteraction::kString, kKrResultKeyword, OdResBuf::newRb(5005, OdString(L"_Close"))),
       "5005:_Close"},
      {"cancel", answer(CKrUserInteraction::kPoint, kKrResultCancel, OdResBufPtr()), "-5002"},
      {"error", answer(CKrUserInteraction::kPoint, kKrResultError, OdResBufPtr()), "-5001"},
      {"normal without result", answer(CKrUserInteraction::kPoint, kKrResultNormal, OdResBufPtr()), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, describe(c.record->GetExecutableData())) << c.label;
}

// A keyword status passed to SetResult changes a point prompt into a keyword prompt but leaves the
// return status alone. Code that fills a record therefore has to set the status itself through
// SetReturnStatus.
TEST(ActionRecordValues, KeywordStatusTurnsTheModeButNotTheStatus)
{
  OdSmartPtr<CKrUserInteractionImpl> record = CKrUserInteractionImpl::create(CKrUserInteraction::kPoint);
  record->SetReturnStatus(kKrResultNormal);
  record->SetResult(OdResBuf::newRb(5005, OdString(L"U")), kKrResultKeyword);
  EXPECT_EQ(CKrUserInteraction::kKeyword, record->GetMode());
  EXPECT_EQ(kKrResultNormal, record->GetReturnStatus());
}

// The global name is sent, not the local LINIE. The system variable change between the two points
// adds nothing to the chain, so the points follow each other directly.
TEST(ActionRecordValues, CommandSendsItsNameThenItsNestedAnswers)
{
  OdSmartPtr<CKrUserCommandImpl> line = CKrUserCommandImpl::create(L"LINE", L"LINIE", false);
  line->GetNestedActions().push_back(
      CKrActionRecordPtr(answer(CKrUserInteraction::kPoint, kKrResultNormal, OdResBuf::newRb(5009, OdGePoint3d(0, 0, 0))).get()));
  line->GetNestedActions().push_back(CKrActionRecordPtr(KrNewRecord<CKrSysVarChangedImpl>(L"OSMODE").get()));
  line->GetNestedActions().push_back(
      CKrActionRecordPtr(answer(CKrUserInteraction::kPoint, kKrResultNormal, OdResBuf::newRb(5009, OdGePoint3d(10, 10, 0))).get()));
  EXPECT_EQ("5005:LINE 5009:0,0 5009:10,10", describe(line->GetExecutableData()));

  // A macro played inside a recording sends only what it played.
  OdSmartPtr<CKrUserCommandImpl> macro = CKrUserCommandImpl::create(L"M1", L"M1", true);
  // With the last argument of create set to true, the record's own name M1 is never sent. Without
  // nested records there is then nothing to play, and the chain is null.
  EXPECT_TRUE(macro->GetExecutableData().isNull());
  // The same LINE record is now held by the macro as well. Asking it again gives the same chain as
  // before, so building the data does not use up the record.
  macro->GetNestedActions().push_back(CKrActionRecordPtr(line.get()));
  EXPECT_EQ("5005:LINE 5009:0,0 5009:10,10", describe(macro->GetExecutableData()));
}

// Each method gets the same two points and takes what it needs: a pick uses the first only, box,
// window and fence use both, and all and remove use none. Window and fence add one more string
// after their points, which box does not.
TEST(ActionRecordValues, SelectionStepsByMethod)
{
  struct Case
  {
    int method;
    std::string expected;
  };
  const Case cases[] = {
      {CKrUserSelection::kPick, "5009:1,2"},
      {CKrUserSelection::kBox, "5005:_BOX 5009:1,2 5009:3,4"},
      {CKrUserSelection::kWindow, "5005:_WINDOW 5009:1,2 5009:3,4 5005:"},
      {CKrUserSelection::kFence, "5005:_FENCE 5009:1,2 5009:3,4 5005:"},
      {CKrUserSelection::kAll, "5005:_ALL"},
      {CKrUserSelection::kRemove, "5005:_REMOVE"},
  };
  for (const Case& c : cases)
  {
    OdSmartPtr<CKrUserSelectionImpl> record = CKrUserSelectionImpl::create(CKrUserSelection::kSSGet);
    record->AddData(c.method, points({OdGePoint3d(1, 2, 0), OdGePoint3d(3, 4, 0)}), OdDbObjectId());
    EXPECT_EQ(c.expected, describe(record->GetExecutableData())) << c.method;
  }
}

// The same record is asked three times under different statuses. A keyword status plays the steps
// and then the result, cancel replaces everything with its code, and error gives no chain at all,
// although the steps are still stored.
TEST(ActionRecordValues, SelectionStatusRules)
{
  OdSmartPtr<CKrUserSelectionImpl> record = CKrUserSelectionImpl::create(CKrUserSelection::kSSGet);
  record->AddData(CKrUserSelection::kPick, points({OdGePoint3d(1, 2, 0)}), OdDbObjectId());
  record->SetResult(OdResBuf::newRb(5005, OdString(L"_ALL")));
  record->SetReturnStatus(kKrResultKeyword);
  EXPECT_EQ("5009:1,2 5005:_ALL", describe(record->GetExecutableData()));
  record->SetReturnStatus(kKrResultCancel);
  EXPECT_EQ("-5002", describe(record->GetExecutableData()));
  record->SetReturnStatus(kKrResultError);
  EXPECT_TRUE(record->GetExecutableData().isNull());
  // A pick without its point cannot be played.
  OdSmartPtr<CKrUserSelectionImpl> empty = CKrUserSelectionImpl::create(CKrUserSelection::kEntsel);
  empty->AddData(CKrUserSelection::kPick, OdArray<OdGePoint3d>(), OdDbObjectId());
  EXPECT_THROW(empty->GetExecutableData(), OdError);
  // The record has one step, so index 0 is the last valid one and index 1 must throw instead of
  // reading past the end.
  EXPECT_THROW(empty->GetSelectionMethod(1), OdError);
}

// The match ignores case but insists on the underscore. In the other direction, a number with no
// keyword gives an empty string, not an exception.
TEST(ActionRecordValues, SelectionKeywordsNeedTheirUnderscore)
{
  EXPECT_TRUE(CKrUserSelectionImpl::IsSelectionKeyword(L"_window"));
  EXPECT_TRUE(CKrUserSelectionImpl::IsSelectionKeyword(L"_REMOVE"));
  EXPECT_FALSE(CKrUserSelectionImpl::IsSelectionKeyword(L"WINDOW"));
  EXPECT_FALSE(CKrUserSelectionImpl::IsSelectionKeyword(L""));
  EXPECT_EQ(CKrString(), CKrUserSelectionImpl::EnumToKeyword(13));
}

// A clone holds what the record itself needs to play. Nested records are not copied, so whoever
// wants a whole command tree has to clone the children and add them separately.
TEST(ActionRecordCopies, ClonesKeepWhatPlaysAndDropTheRest)
{
  OdSmartPtr<CKrUserCommandImpl> command = CKrUserCommandImpl::create(L"CHPROP", L"CHPROP", false);
  command->SetRestoreSelection(true);
  command->GetNestedActions().push_back(
      CKrActionRecordPtr(answer(CKrUserInteraction::kString, kKrResultNormal, OdResBuf::newRb(5005, OdString(L"x"))).get()));
  // The smart pointer owns the clone; the pointer from dynamic_cast only borrows it and is valid
  // while the smart pointer lives.
  CKrActionRecordPtr copy = KrCloneRecord(command.get());
  auto* commandCopy = dynamic_cast<CKrUserCommandImpl*>(copy.get());
  ASSERT_TRUE(commandCopy);
  EXPECT_TRUE(commandCopy->GetRestoreSelection());
  EXPECT_TRUE(commandCopy->GetNestedActions().isEmpty());
  EXPECT_NE(commandCopy->GetGlobalName().get(), command->GetGlobalName().get()) << "names are new buffers";

  // The typed "57" has to survive cloning, since a typed angle is played from its raw text. If it
  // were lost, the copy would send the real 1.0 instead. Prompt text and keyword lists do not
  // affect playing and are left out of the copy.
  OdSmartPtr<CKrUserInteractionImpl> prompt = answer(CKrUserInteraction::kAngle, kKrResultNormal, OdResBuf::newRb(5004, 1.0), L"57");
  prompt->SetActivePrompt(L"Angle: ");
  prompt->SetKeywordArrays({L"Both"}, {L"_Both"});
  const CKrActionRecordPtr promptHeld = KrCloneRecord(prompt.get());
  auto* promptCopy = dynamic_cast<CKrUserInteractionImpl*>(promptHeld.get());
  ASSERT_TRUE(promptCopy);
  std::vector<CKrString> local, global;
  promptCopy->GetKeyWordArrays(local, global);
  EXPECT_TRUE(local.empty() && global.empty());
  EXPECT_TRUE(promptCopy->GetActivePrompt().isEmpty());
  EXPECT_EQ("5005:57", describe(promptCopy->GetExecutableData()));
}

TEST(ActionRecordCopies, PropertyValuesSurviveTheirBytes)
{
  // The key pairs a category with a property name; GetName returns the second part.
  const CKrPropertyChangedImpl::Key key(L"General", L"Color");
  OdSmartPtr<CKrPropertyChangedImpl> record =
      KrNewRecord<CKrPropertyChangedImpl>(nullptr, &key, CKrVariant(OdGePoint3d(1, 2, 3)), CKrVariant(4));
  EXPECT_EQ(CKrVariant(OdGePoint3d(1, 2, 3)), record->GetValue(nullptr));
  EXPECT_EQ(CKrVariant(4), record->GetTag(nullptr));
  // The clone must give back the same name and value from its own data. The record was made
  // without an object, so the copy has no class to report.
  const CKrActionRecordPtr held = KrCloneRecord(record.get());
  auto* copy = dynamic_cast<CKrPropertyChangedImpl*>(held.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(CKrString(L"Color"), copy->GetName());
  EXPECT_EQ(CKrVariant(OdGePoint3d(1, 2, 3)), copy->GetValue(nullptr));
  EXPECT_EQ(nullptr, copy->GetClass());
}

// Every kind of property value comes back from its bytes; broken bytes give an empty value.
TEST(ActionRecordCopies, VariantBytesRoundTrip)
{
  // The collection is the deepest case: it holds variants as both values and tags, so saving it
  // has to save other variants inside it.
  CKrVariantCollection vertices;
  vertices.append(CKrVariant(OdGePoint3d(0, 0, 0)), CKrVariant(0));
  vertices.append(CKrVariant(OdGePoint3d(5, 0, 0)), CKrVariant(1));
  vertices.setIndex(1);
  OdCmColor red;
  red.setColorIndex(1);
  const CKrVariant values[] = {CKrVariant(), CKrVariant(true), CKrVariant(-3), CKrVariant(2.5),
                               CKrVariant(L"text"), CKrVariant(OdGePoint3d(1, 2, 3)), CKrVariant(red),
                               CKrVariant(vertices)};
  for (const CKrVariant& value : values)
    EXPECT_EQ(value, CKrVariant::Load(value.Save(), nullptr)) << int(value.type());
  // Three bytes are taken off the end, so the data breaks off inside the collection. The whole
  // value is then given up; no shorter collection comes back.
  QByteArray cut = CKrVariant(vertices).Save();
  cut.chop(3);
  EXPECT_TRUE(CKrVariant::Load(cut, nullptr).isEmpty());
  EXPECT_TRUE(CKrVariant::Load(QByteArray::fromHex("00000063"), nullptr).isEmpty());
}
} // namespace

namespace
{
// The snapshot's entry of the label, or null.
const CKrVariant* entryOf(const CKrPropertyChangedImpl::Snapshot& snapshot, const wchar_t* label)
{
  // Only the label is compared, not the category, and the first match wins. The returned pointer
  // leads into the snapshot, so the snapshot must outlive it.
  for (const auto& entry : snapshot)
    if (entry.first.second == CKrString(label))
      return &entry.second;
  return nullptr;
}
} // namespace

// A snapshot lists every vertex of each kind (every fit point of a spline),
// tagged from 0; solids and faces give their four corners and no more.
TEST(PropertySnapshots, VertexCollectionsHoldEveryVertexNumberedFromZero)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const std::vector<OdGePoint3d> three = {{0, 0, 0}, {10, 0, 0}, {10, 10, 5}};
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  OdDb3dPolylinePtr spatial = OdDb3dPolyline::createObject();
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  for (unsigned int i = 0; i < three.size(); ++i)
  {
    // The light-weight polyline takes 2-D points and drops the z of 5 in the third one. The checks
    // compare the second point, whose z is 0 for every kind.
    light->addVertexAt(i, OdGePoint2d(three[i].x, three[i].y));
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(three[i]);
    spatial->appendVertex(v.get());
    leader->appendVertex(three[i]);
  }
  // The vertices of a 3-D polyline are database objects in their own right, unlike the points
  // stored inside the other entities, and only this entity is added to the database.
  db->addOdDbObject(spatial);
  OdDbSolidPtr solid = OdDbSolid::createObject();
  OdDbFacePtr face = OdDbFace::createObject();
  // x counts the corners, while y is 1 for the solid and 2 for the face, so corner 1 must read
  // (1,1,0) or (1,2,0) and the two cannot be confused.
  for (OdUInt16 n = 0; n < 4; ++n)
  {
    solid->setPointAt(n, OdGePoint3d(n, 1, 0));
    face->setVertexAt(n, OdGePoint3d(n, 2, 0));
  }
  OdGePoint3dArray fit;
  for (const OdGePoint3d& p : three)
    fit.push_back(p);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // The spline is defined by fit points here, so its entry is looked up as "Fit point" and not as
  // "Vertex".
  spline->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  // The table holds plain pointers; the smart pointers above keep the entities alive while the
  // loop runs.
  const struct
  {
    const char* name;
    const OdDbObject* object;
    const wchar_t* label;
    int count;
    OdGePoint3d second;
  } cases[] = {
    {"light-weight polyline", light.get(), L"Vertex", 3, {10, 0, 0}},
    {"3-D polyline", spatial.get(), L"Vertex", 3, {10, 0, 0}},
    {"leader", leader.get(), L"Vertex", 3, {10, 0, 0}},
    {"solid", solid.get(), L"Vertex", 4, {1, 1, 0}},
    {"face", face.get(), L"Vertex", 4, {1, 2, 0}},
    {"spline", spline.get(), L"Fit point", 3, {10, 0, 0}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const CKrPropertyChangedImpl::Snapshot snapshot = CKrPropertyChangedImpl::GetProperites(c.object);
    const CKrVariant* value = entryOf(snapshot, c.label);
    // The null check has to stop the test, because the next lines read through the pointer. The
    // type check likewise comes before the value is taken as a collection.
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->type(), CKrVariant::kCollection);
    const CKrVariantCollection& points = value->toCollection();
    ASSERT_EQ(points.count(), c.count);
    for (int i = 0; i < points.count(); ++i)
      EXPECT_EQ(points.item(i).tag(), CKrVariant(i));
    EXPECT_EQ(points.item(1).value(), CKrVariant(c.second));
  }
  // A line has no vertex list, so the entry must be missing altogether and not present as an empty
  // collection.
  const CKrPropertyChangedImpl::Snapshot line = CKrPropertyChangedImpl::GetProperites(OdDbLine::createObject().get());
  EXPECT_EQ(entryOf(line, L"Vertex"), nullptr);
}

// Moving one vertex changes the vertex entry as a whole collection.
TEST(PropertySnapshots, AMovedVertexIsOneChangeOfTheWholeCollection)
{
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  for (unsigned int i = 0; i < 3; ++i)
    light->addVertexAt(i, OdGePoint2d(i, 0));
  const CKrPropertyChangedImpl::Snapshot before = CKrPropertyChangedImpl::GetProperites(light.get());
  // The middle vertex goes from (1,0) to (1,4). The earlier snapshot is a separate value and still
  // holds the old position, which makes the comparison possible.
  light->setPointAt(1, OdGePoint2d(1, 4));
  const CKrPropertyChangedArray changes =
      CKrPropertyChangedImpl::GetDifference(light.get(), before, CKrPropertyChangedImpl::GetProperites(light.get()));
  // The move may change other properties of the polyline too, so only entries named Vertex are
  // counted and the total number of changes is left open.
  int vertexChanges = 0;
  for (const CKrPropertyChangedPtr& change : changes)
  {
    if (change->GetName() != CKrString(L"Vertex"))
      continue;
    ++vertexChanges;
    // The change carries all three vertices with their new positions, even though only one moved.
    // Item 1 reads (1,4,0), the 2-D point with a z of 0.
    const CKrVariantCollection points = change->GetValue(nullptr).toCollection();
    ASSERT_EQ(points.count(), 3);
    EXPECT_EQ(points.item(1).value(), CKrVariant(OdGePoint3d(1, 4, 0)));
  }
  EXPECT_EQ(vertexChanges, 1);
  // Comparing a snapshot with itself must give no change, which shows that equal collections are
  // recognised as equal.
  EXPECT_TRUE(CKrPropertyChangedImpl::GetDifference(light.get(), before, before).empty());
}
