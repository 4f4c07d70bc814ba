// The selection sets of a document's interface object: the registry's
// reference counts and order, the mode texts of zpt_ssget, sets made, changed,
// transformed and erased, the select hook on an added entity, and the filter
// test of one entity.
#include "ZPTFixtures.h"

#include "zptentities/ZPTEntityData.h"
#include "zptselection/ZPTSSGetMode.h"

#include <maker/KrFilterGroups.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSelectionSet.h>

#include <kit/DbArc.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>
#include <kit/GeScale3d.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
// Helpers shared by the tests below: they draw entities in the model space, turn object ids into
// interface names and collect these in registered sets. ZPTFilterGroups builds on them too.
class ZPTSelection : public ZPTDrawing
{
protected:
  OdDbObjectId add(const OdDbEntityPtr& entity)
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return space->appendOdDbEntity(entity.get());
  }
  // A horizontal line from x 0 to x 10 at height y; the boxes, windows and moves expected below
  // are worked out from these ends.
  OdDbObjectId line(double y)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(0, y, 0));
    l->setEndPoint(OdGePoint3d(10, y, 0));
    return add(l);
  }
  // The centre at (50, 0) keeps the circle clear of the lines, which end at x 10, so a window
  // around a line does not reach a small circle.
  OdDbObjectId circle(double r)
  {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(50, 0, 0));
    c->setRadius(r);
    return add(c);
  }
  // zpt_name is an array and cannot be returned or copied by assignment; wrapped in a struct it
  // can. The default of two zeros names nothing, which some tests use on purpose.
  struct Name
  {
    zpt_name w{0, 0};
  };
  Name nameOf(const OdDbObjectId& id)
  {
    Name n;
    CKrAPI::GetADSName(n.w, id);
    return n;
  }
  // A new registered set of the interface holding the objects.
  Name setOf(std::initializer_list<OdDbObjectId> ids)
  {
    Name set;
    // Two null arguments make a new empty set, which the interface registers at once.
    EXPECT_EQ(kKrResultNormal, api()->zpt_ssadd(nullptr, nullptr, set.w));
    for (const OdDbObjectId& id : ids)
      EXPECT_EQ(kKrResultNormal, api()->zpt_ssadd(nameOf(id).w, set.w, set.w));
    return set;
  }
  // Reads ERRNO of the drawing, where the interface leaves the reason of its last refusal. Check
  // it right after the call in question, since a later successful call may set it to 0.
  int errorNumber() { return database()->getERRNO(); }
  // A filter, what it is for and how many of the drawing's entities pass it.
  struct FilterCase
  {
    const char* what;
    zpt_resbufW* filter;
    long count;
  };
  // Selects the whole drawing through each filter and releases the filter.
  void expectFilterCounts(const std::vector<FilterCase>& cases)
  {
    for (const FilterCase& c : cases)
    {
      Name set;
      // The count stays 0 when zpt_ssgetW fails, because a selection that finds nothing hands out
      // no set whose length could be asked.
      long count = 0;
      if (api()->zpt_ssgetW(L"_X", nullptr, nullptr, c.filter, set.w) == kKrResultNormal)
        api()->zpt_sslength(set.w, &count);
      EXPECT_EQ(c.count, count) << c.what;
      // Each case owns its chain and it is gone after this line, so a chain must not appear in two
      // cases or be used again by the caller.
      api()->zpt_relrbW(c.filter);
    }
  }
  CZPTSelectionSets& sets() { return *api()->GetZPTSelectionSets(); }
};

// A step of the registry and what it answers; the set lives afterwards or not.
struct Step
{
  enum Op { Add, Inc, Dec, Remove } op;
  int result;
  bool alive;
};

// The steps fit a count that starts at 0 with the first Add and rises by one with each further Add
// or Inc. Three Adds make 2, the first Remove leaves 1 and the set lives, the second leaves 0 and
// the set goes. Dec stops at 0 and never deletes, so one Remove is still needed after it.
TEST_F(ZPTSelection, RegistryCountsReferences)
{
  const struct
  {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"added once, released once", {{Step::Add, kKrResultNormal, true}, {Step::Remove, kKrResultNormal, false}}},
      {"handed out twice survives the first release",
       {{Step::Add, kKrResultNormal, true}, {Step::Add, kKrResultNormal, true}, {Step::Add, kKrResultNormal, true}, {Step::Remove, kKrResultNormal, true},
        {Step::Remove, kKrResultNormal, false}, {Step::Remove, kKrResultError, false}}},
      {"two increments",
       {{Step::Add, kKrResultNormal, true}, {Step::Inc, kKrResultNormal, true}, {Step::Inc, kKrResultNormal, true}, {Step::Remove, kKrResultNormal, true},
        {Step::Remove, kKrResultNormal, false}, {Step::Remove, kKrResultError, false}, {Step::Inc, kKrResultError, false}}},
      {"a decrement never deletes",
       {{Step::Add, kKrResultNormal, true}, {Step::Dec, kKrResultNormal, true}, {Step::Dec, kKrResultNormal, true}, {Step::Remove, kKrResultNormal, false}}},
  };
  for (const auto& c : cases)
  {
    // The set is made outside the registry, so it is the first Add step that registers it.
    CKrSelectionSet* set = m_document->CreateSelectionSet(false, false);
    zpt_name name;
    // The name is taken while the set surely exists; the later steps go by this name even after
    // the set is gone.
    ASSERT_EQ(kKrResultNormal, CKrAPI::GetSSName(set, name));
    for (size_t k = 0; k < c.steps.size(); ++k)
    {
      const Step& step = c.steps[k];
      int result = 0;
      switch (step.op)
      {
      case Step::Add: result = sets().AddSS(set); break;
      case Step::Inc: result = sets().ssinc(name); break;
      case Step::Dec: result = sets().ssdec(name); break;
      case Step::Remove: result = sets().RemoveSS(name); break;
      }
      EXPECT_EQ(step.result, result) << c.name << ", step " << k;
      // A set that has ended must be unknown to the static lookup by name as well as to the
      // registry, otherwise an old name could still reach it.
      EXPECT_EQ(step.alive, CKrAPI::GetSSPtr(name) != nullptr) << c.name << ", step " << k;
      EXPECT_EQ(step.alive, sets().GetSS(name) != nullptr) << c.name << ", step " << k;
    }
    // Each case must end with its set removed, or the count would be wrong for the next one.
    EXPECT_EQ(0u, sets().GetSSCount()) << c.name;
  }
  EXPECT_EQ(kKrResultNormal, sets().AddSS(nullptr)) << "a null set is not registered";
  EXPECT_EQ(0u, sets().GetSSCount());
  // RemoveSS takes a name or a set pointer; the cast selects the pointer form, as a bare nullptr
  // would fit both.
  EXPECT_EQ(kKrResultError, sets().RemoveSS(static_cast<CKrSelectionSet*>(nullptr)));
}

TEST_F(ZPTSelection, RegistryKeepsOrderAndForgetsOnClear)
{
  // The sets get the indexes 0, 1 and 2 in the order they were made. Freeing the middle one closes
  // the gap, so the last moves from 2 to 1 and index 2 answers null.
  const Name a = setOf({}), b = setOf({}), c = setOf({});
  ASSERT_EQ(3u, sets().GetSSCount());
  EXPECT_EQ(sets().GetSS(b.w), sets().GetSSByIndex(1));
  EXPECT_EQ(kKrResultNormal, api()->zpt_ssfree(b.w));
  EXPECT_EQ(2u, sets().GetSSCount());
  EXPECT_EQ(sets().GetSS(a.w), sets().GetSSByIndex(0));
  EXPECT_EQ(sets().GetSS(c.w), sets().GetSSByIndex(1));
  EXPECT_EQ(nullptr, sets().GetSSByIndex(2));
  // A freed name is refused, also by the set functions.
  long count = 7;
  // The count starts at 7 to show that a refused call writes 0 and does not leave the old value
  // standing.
  EXPECT_EQ(kKrResultError, api()->zpt_sslength(b.w, &count));
  EXPECT_EQ(0, count);
  EXPECT_EQ(2, errorNumber());
  // Unbinding the interface object from its drawing ends every set handed out.
  CKrDocumentImpl* document = api()->GetKrDocumentImpl();
  // The document pointer was fetched just before, as it is needed to bind the interface again.
  // Unbinding ends the sets themselves, not only their registration, so their names no longer lead
  // anywhere.
  api()->SetDatabase(nullptr);
  EXPECT_EQ(0u, sets().GetSSCount());
  EXPECT_EQ(nullptr, CKrAPI::GetSSPtr(a.w));
  EXPECT_EQ(nullptr, CKrAPI::GetSSPtr(c.w));
  api()->SetDatabase(document);
  // Binding the same drawing again does not revive the names given out earlier.
  EXPECT_EQ(kKrResultError, api()->zpt_sslength(a.w, &count));
}

// The entity leaves every registered set, or, when one of them lacks it,
// none: the sets keep their members and the error number tells.
TEST_F(ZPTSelection, EntityRemovedFromEverySetOrFromNone)
{
  // Only the second line is to be removed everywhere; the first shows that other members stay.
  const OdDbObjectId first = line(0), second = line(5);
  // With no set registered there is nothing to do and the call succeeds. That differs from the end
  // of the test, where sets exist but none holds the entity, which is an error.
  EXPECT_EQ(kKrResultNormal, api()->zpt_ssdel_all(nameOf(second).w)) << "no set registered";
  const Name both = setOf({first, second}), one = setOf({second}), other = setOf({first});
  const auto length = [&](const Name& set) {
    long count = -1;
    api()->zpt_sslength(set.w, &count);
    return count;
  };
  // The set named other holds only the first line, so the call is refused as a whole and even the
  // sets that do hold the second line keep it.
  EXPECT_EQ(kKrResultError, api()->zpt_ssdel_all(nameOf(second).w)) << "a set without the entity";
  EXPECT_EQ(2, errorNumber());
  EXPECT_EQ(2, length(both)) << "no set changed";
  EXPECT_EQ(1, length(one));
  EXPECT_EQ(1, length(other));
  // With this set freed, every registered set holds the second line, and the same call now goes
  // through.
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssfree(other.w));
  EXPECT_EQ(kKrResultNormal, api()->zpt_ssdel_all(nameOf(second).w));
  // Success sets the error number back to 0, so the 2 of the earlier refusal does not linger.
  EXPECT_EQ(0, errorNumber());
  EXPECT_EQ(1, length(both));
  EXPECT_EQ(0, length(one));
  EXPECT_EQ(kKrResultError, api()->zpt_ssdel_all(nameOf(second).w)) << "no set holds it any more";
  EXPECT_EQ(2, errorNumber());
  // A name no entity has is refused just like an entity that is in no set.
  const Name garbage{{0, 12345}};
  EXPECT_EQ(kKrResultError, api()->zpt_ssdel_all(garbage.w));
}

TEST_F(ZPTSelection, SetFunctionsQueryAndChangeMembers)
{
  const OdDbObjectId first = line(0), second = line(5);
  const Name set = setOf({first, second});
  // Starts with values that are no result, so that both the name written on success and the zero
  // written on failure show.
  zpt_name entity = {9, 9};
  // Members are counted from 0 in the order they were added, so index 1 is the second line.
  EXPECT_EQ(kKrResultNormal, api()->zpt_ssname(set.w, 1, entity));
  EXPECT_EQ(nameOf(second).w[1], entity[1]);
  // The nearest indexes outside a set of two: one before the first and one after the last. Both
  // clear the name, so a caller that overlooks the result is not left with an earlier entity.
  for (long index : {-1L, 2L})
  {
    EXPECT_EQ(kKrResultError, api()->zpt_ssname(set.w, index, entity)) << index;
    EXPECT_EQ(88, errorNumber()) << index;
    EXPECT_EQ(0u, entity[1]) << index;
  }
  EXPECT_EQ(kKrResultNormal, api()->zpt_ssmemb(nameOf(first).w, set.w));
  EXPECT_EQ(kKrResultNormal, api()->zpt_ssdel(nameOf(first).w, set.w));
  EXPECT_EQ(kKrResultError, api()->zpt_ssmemb(nameOf(first).w, set.w));
  EXPECT_EQ(2, errorNumber());
  // Removing an entity that is no longer a member is an error and not a silent success.
  EXPECT_EQ(kKrResultError, api()->zpt_ssdel(nameOf(first).w, set.w));
  // Names that are not entity names are refused with error number 2.
  const Name notEntity{{1, 0}};
  zpt_name out;
  EXPECT_EQ(kKrResultError, api()->zpt_ssadd(notEntity.w, set.w, out));
  EXPECT_EQ(2, errorNumber());
  const Name none{{0, 0}};
  int number = 0;
  // A failed query writes -1 in place of the 0 set above, so it cannot be taken for a drawing
  // number.
  EXPECT_EQ(kKrResultError, api()->zpt_ssdbnr(none.w, &number));
  EXPECT_EQ(-1, number);
  EXPECT_EQ(2, errorNumber());
  EXPECT_EQ(kKrResultNormal, api()->zpt_ssdbnr(set.w, &number));
  EXPECT_EQ(int(m_document->GetKrNumber()), number);
}

// A select hook that turns down whatever entity it is asked about.
int refuseAll(const OdUInt64*) { return kKrResultError; }

TEST_F(ZPTSelection, EntityRefusedByTheSelectHookStaysOut)
{
  const OdDbObjectId first = line(0);
  const Name set = setOf({});
  ASSERT_EQ(kKrResultNormal, api()->zpt_setselecthookW(refuseAll, nullptr));
  zpt_name out;
  // Both names are valid here, so the hook is the only reason for the refusal. It has an error
  // number of its own, 94, where a bad name gives 2.
  EXPECT_EQ(kKrResultError, api()->zpt_ssadd(nameOf(first).w, set.w, out));
  EXPECT_EQ(94, errorNumber());
  long count = 9;
  EXPECT_EQ(kKrResultNormal, api()->zpt_sslength(set.w, &count));
  EXPECT_EQ(0, count);
  // The hook is taken out by the same function pointer that put it in, so that no later selection
  // meets it.
  api()->zpt_delselecthook(refuseAll);
}

TEST_F(ZPTSelection, SelectAllHonoursTheFilterAndModeAllDropsIt)
{
  line(0);
  line(5);
  circle(2);
  // A 0 ends the arguments of zpt_buildlistW, so the entity type, group 0 in a filter, is passed
  // as 5020 here and in the other filters.
  zpt_resbufW* lines = api()->zpt_buildlistW(5020, L"LINE", 0);
  Name set;
  // The filter lets two of the three entities through; the same filter with "_A" below is ignored
  // and the circle comes along, which makes 3.
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssgetW(L"_X", nullptr, nullptr, lines, set.w));
  long count = 0;
  api()->zpt_sslength(set.w, &count);
  EXPECT_EQ(2, count);
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssgetW(L"_A", nullptr, nullptr, lines, set.w));
  api()->zpt_sslength(set.w, &count);
  EXPECT_EQ(3, count);
  zpt_resbufW* hatches = api()->zpt_buildlistW(5020, L"HATCH", 0);
  EXPECT_EQ(kKrResultError, api()->zpt_ssgetW(L"X", nullptr, nullptr, hatches, set.w)) << "an empty set is not handed out";
  api()->zpt_relrbW(lines);
  api()->zpt_relrbW(hatches);
}

TEST_F(ZPTSelection, ModeTextsPickModesAndModifiers)
{
  const double p1[3] = {1, 2, 0}, p2[3] = {3, 4, 0};
  // The text after the two points ends the polygon, so "_CP" is expected to read 2 points although
  // the chain has three items.
  zpt_resbufW* polygon = api()->zpt_buildlistW(5009, p1, 5009, p2, 5005, L"stop", 0);
  // One row for each mode text with its two arguments and the request it must give. An empty text
  // prompts (1) without a point and picks at it (14) with one, and "_W" with a single corner still
  // wants the other, so it counts as single. A keyword modifier changes only the keyword mask:
  // "_-A" takes the bit 0x8 out of 0x7F1FF and leaves 0x7F1F7, and "_+L_X" has the mask of "_+L"
  // with the mode of "_X".
  const struct
  {
    const wchar_t* mode;
    const void* pt1;
    const void* pt2;
    int select, removeFlags, points, keywords;
    bool single, dropFilter;
  } cases[] = {
      {L"", nullptr, nullptr, 1, 121, 0, 0x7F1FF, false, false},
      {L"", p1, nullptr, 14, 0, 1, 0x7F1FF, false, false},
      {L"_X", nullptr, nullptr, 11, 0, 0, 0x7F1FF, false, false},
      {L"_A", nullptr, nullptr, 11, 0, 0, 0x7F1FF, false, true},
      {L"_W", p1, p2, 9, 0, 2, 0x7F1FF, false, false},
      {L"_W", p1, nullptr, 9, 0, 1, 0x7F1FF, true, false},
      {L"_CP", polygon, nullptr, 5, 0, 2, 0x7F1FF, true, false},
      {L"_:L", nullptr, nullptr, 1, 1, 0, 0x7F1FF, false, false},
      {L"_L", nullptr, nullptr, 7, 0, 0, 0x7F1FF, false, false},
      {L"_:S", nullptr, nullptr, 1, 121, 0, 0x7F1FF, true, false},
      // Keyword modifiers are no modes: these prompt.
      {L"_+L", nullptr, nullptr, 1, 121, 0, 0x53002, false, false},
      {L"_-A", nullptr, nullptr, 1, 121, 0, 0x7F1F7, false, false},
      {L"_+P", nullptr, nullptr, 1, 121, 0, 0x5B000, false, false},
      {L"+#", nullptr, nullptr, 1, 121, 0, 0x5B10A, false, false},
      {L"-#", nullptr, nullptr, 1, 121, 0, 0x7B0F5, false, false},
      {L"_+L_X", nullptr, nullptr, 11, 0, 0, 0x53002, false, false},
  };
  for (const auto& c : cases)
  {
    const CKrSSGetRequest request = ZPTReadSSGetMode(*api(), c.mode, c.pt1, c.pt2);
    // The texts hold plain ASCII only, so copying them character by character gives readable
    // messages.
    const std::string mode(c.mode, c.mode + std::wcslen(c.mode));
    EXPECT_EQ(c.select, request.mode) << mode;
    EXPECT_EQ(c.removeFlags, request.removeFlags) << mode;
    EXPECT_EQ(c.points, int(request.points.size())) << mode;
    EXPECT_EQ(c.keywords, request.keywords) << mode;
    EXPECT_EQ(c.single, request.single) << mode;
    EXPECT_EQ(c.dropFilter, request.dropFilter) << mode;
    EXPECT_TRUE(request.known) << mode;
  }
  api()->zpt_relrbW(polygon);
  // What is left after the modifiers and the mode makes the text unknown.
  for (const wchar_t* unknown : {L"?Q", L"_Z", L"_X?", L"+", L"_W 2"})
    EXPECT_FALSE(ZPTReadSSGetMode(*api(), unknown, nullptr, nullptr).known)
        << std::string(unknown, unknown + std::wcslen(unknown));
}

TEST_F(ZPTSelection, RemoveErasesInOneUndoStep)
{
  const OdDbObjectId first = line(0), second = line(5), kept = circle(3);
  // A new record, so that one undo takes back the removal alone and not the drawing of the
  // entities.
  database()->startUndoRecord();
  const Name set = setOf({first, second});
  EXPECT_EQ(kKrResultNormal, api()->zpt_remove(set.w));
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_FALSE(kept.isErased());
  long count = 9;
  // The set outlives its entities: the call succeeds on the same name afterwards, with no members
  // left.
  api()->zpt_sslength(set.w, &count);
  EXPECT_EQ(0, count);
  ASSERT_TRUE(database()->hasUndo()) << "the history was kept";
  database()->undo();
  EXPECT_FALSE(first.isErased());
  EXPECT_FALSE(second.isErased());
}

TEST_F(ZPTSelection, TransformMovesAllOrNothing)
{
  const OdDbObjectId first = line(0), round = circle(2);
  // Doubles x and leaves y, which would turn the circle into an ellipse. The line alone could be
  // stretched, from 10 to 20, so its unchanged end shows that the refusal of one member holds back
  // the others.
  zpt_matrix stretch = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const Name set = setOf({first, round});
  EXPECT_EQ(kKrResultError, api()->zpt_xformss(set.w, stretch)) << "a circle cannot stretch";
  EXPECT_EQ(OdGePoint3d(10, 0, 0), OdDbLine::cast(first.safeOpenObject())->endPoint()) << "nothing moved";
  // The shift stands in the fourth column, here 5 along x and 1 along y. The line's end goes from
  // (10, 0) to (15, 1) and the circle's centre from (50, 0) to (55, 1).
  zpt_matrix move = {{1, 0, 0, 5}, {0, 1, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(kKrResultNormal, api()->zpt_xformss(set.w, move));
  EXPECT_EQ(OdGePoint3d(15, 1, 0), OdDbLine::cast(first.safeOpenObject())->endPoint());
  EXPECT_EQ(OdGePoint3d(55, 1, 0), OdDbCircle::cast(round.safeOpenObject())->center());
}

// A selection's filter reads only the groups it names of each entity's
// list: an entity without them is tested as lacking them (NOT passes it),
// and a filter of extended data or of many codes still sees the whole list.
TEST_F(ZPTSelection, SelectionFiltersSeeTheGroupsTheyName)
{
  // The counts below rest on these five entities: lines starting at (0, 0) and (0, 5), and circles
  // of radius 2, 12 and 20 around (50, 0).
  line(0);
  line(5);
  circle(2);
  circle(12);
  const OdDbObjectId tagged = circle(20);
  // The application name is registered before data under it is attached to the entity.
  ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"OMBREL"));
  {
    // The block closes the entity again before the filters open it for reading.
    OdDbEntityPtr entity = OdDbEntity::cast(tagged.safeOpenObject(OdDb::kForWrite));
    OdResBufPtr data = OdResBuf::newRb(1001, OdString(L"OMBREL"));
    data->setNext(OdResBuf::newRb(1000, OdString(L"tag")));
    entity->setXData(data.get());
  }
  // A point test compares each coordinate by its own operator. ">,>,*" with (1, -1) asks for x
  // above 1 and y above -1: the three centres at (50, 0) pass, the lines fail with x 0. "=,>=,*"
  // with (0, 5) leaves only the line starting at (0, 5).
  double above[3] = {1.0, -1.0, 0.0}, onAxis[3] = {0.0, 5.0, 0.0};
  // Radius 10 or more gives the circles of 12 and 20. Without radius 2 there are those two and
  // both lines, 4 in all. Of the many codes only the last, radius 20, fits an entity, so a reader
  // that gave up after the first few codes would find none.
  expectFilterCounts({
      {"circles of radius 10 or more", api()->zpt_buildlistW(-4, L">=", 40, 10.0, 0), 2},
      {"no radius 2: lines have none",
       api()->zpt_buildlistW(-4, L"<NOT", 40, 2.0, -4, L"NOT>", 0), 4},
      {"lines or circles, the start above 1",
       api()->zpt_buildlistW(-4, L"<OR", 5020, L"LINE", 5020, L"CIRCLE", -4, L"OR>", -4, L">,>,*", 10, above, 0),
       3},
      {"a point test per coordinate", api()->zpt_buildlistW(-4, L"=,>=,*", 10, onAxis, 0), 1},
      {"extended data", api()->zpt_buildlistW(-3, 1001, L"ombrel", 0), 1},
      {"many codes", api()->zpt_buildlistW(-4, L"<OR", 41, 1.0, 42, 1.0, 43, 1.0, 44, 1.0, 45, 1.0, 46, 1.0, 47,
                                           1.0, 49, 1.0, 50, 1.0, 51, 1.0, 52, 1.0, 53, 1.0, 40, 20.0, -4, L"OR>", 0),
       1},
  });
}

// Entities of every kind whose groups a filter reads straight, each plain and
// with every field away from its default, for the table of kinds x groups.
class ZPTFilterGroups : public ZPTSelection
{
protected:
  // The entity with its common fields away from their defaults.
  static OdDbEntityPtr dressed(OdDbEntityPtr entity)
  {
    OdCmColor color;
    // A true colour and not an index, because a later test relies on the dressed entities having
    // no index that passes a relational test.
    color.setRGB(10, 200, 30);
    entity->setColor(color);
    entity->setLineWeight(OdDb::kLnWt050);
    entity->setLinetypeScale(2.5);
    entity->setVisibility(OdDb::kInvisible);
    entity->setTransparency(OdCmTransparency(OdUInt8(77)));
    entity->setShadowFlags(OdDb::ShadowFlags(2));
    return entity;
  }
  // Adds seven entities in two passes, first plain and then dressed, in the order line, point,
  // circle, arc, text, polyline, block reference. The plain ones are at 0 to 6 and the dressed at
  // 7 to 13. Other tests take the text by index 4 and the reference by index 6, so a new kind has
  // to go where these do not shift.
  std::vector<OdDbObjectId> kinds()
  {
    // Made a unit vector, as a normal has to be. It leans along x and y, so the direction differs
    // from the default z axis in each coordinate.
    const OdGeVector3d tilted = OdGeVector3d(0.3, -0.4, 1.0).normal();
    std::vector<OdDbEntityPtr> made;
    for (int dress = 0; dress < 2; ++dress)
    {
      OdDbLinePtr l = OdDbLine::createObject();
      l->setStartPoint(OdGePoint3d(1, 2, 3));
      l->setEndPoint(OdGePoint3d(4, 5, 6));
      OdDbPointPtr pt = OdDbPoint::createObject();
      pt->setPosition(OdGePoint3d(7, 8, 9));
      OdDbCirclePtr c = OdDbCircle::createObject();
      c->setCenter(OdGePoint3d(50, 1, 2));
      c->setRadius(3.5);
      OdDbArcPtr a = OdDbArc::createObject();
      a->setCenter(OdGePoint3d(-5, 1, 0));
      a->setRadius(2);
      a->setStartAngle(0.25);
      a->setEndAngle(2.5);
      OdDbTextPtr t = OdDbText::createObject();
      t->setPosition(OdGePoint3d(3, 4, 0));
      t->setTextString(L"Label");
      t->setHeight(2.5);
      OdDbPolylinePtr p = OdDbPolyline::createObject();
      p->addVertexAt(0, OdGePoint2d(0, 0));
      // Only the dressed polyline gets a bulge, and only at its middle vertex, so a reader that
      // took one vertex's values for all would be noticed.
      p->addVertexAt(1, OdGePoint2d(5, 0), dress ? 0.5 : 0.0);
      p->addVertexAt(2, OdGePoint2d(5, 5));
      OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
      r->setBlockTableRecord(block());
      r->setPosition(OdGePoint3d(20, 30, 0));
      if (dress)
      {
        l->setThickness(1.5);
        l->setNormal(tilted);
        pt->setThickness(2);
        pt->setNormal(tilted);
        pt->setEcsRotation(0.5);
        c->setThickness(1);
        c->setNormal(tilted);
        a->setNormal(tilted);
        t->setNormal(tilted);
        t->setRotation(0.3);
        t->setWidthFactor(0.8);
        t->setOblique(0.1);
        // The modes are moved off left and baseline because a text uses its alignment point only
        // then.
        t->setHorizontalMode(OdDb::kTextCenter);
        t->setVerticalMode(OdDb::kTextTop);
        t->setAlignmentPoint(OdGePoint3d(6, 7, 0));
        t->setThickness(0.5);
        p->setClosed(true);
        p->setPlinegen(true);
        // Vertex 1 alone gets widths, with start and end unlike, so neither the vertices nor the
        // two widths can be mixed up unseen.
        p->setWidthsAt(1, 0.5, 1.0);
        p->setElevation(3);
        p->setThickness(2);
        p->setNormal(tilted);
        r->setScaleFactors(OdGeScale3d(2, 3, 4));
        r->setRotation(1.25);
        r->setNormal(tilted);
      }
      // The explicit conversions give the list one element type; the typed pointers could not
      // stand in it together.
      for (OdDbEntityPtr entity : {OdDbEntityPtr(l), OdDbEntityPtr(pt), OdDbEntityPtr(c), OdDbEntityPtr(a),
                                   OdDbEntityPtr(t), OdDbEntityPtr(p), OdDbEntityPtr(r)})
        made.push_back(dress ? dressed(entity) : entity);
    }
    std::vector<OdDbObjectId> ids;
    for (const OdDbEntityPtr& entity : made)
      ids.push_back(add(entity));
    // The last id is the dressed block reference. It is opened again to set the flag, so that one
    // entity has a paper space group to compare.
    OdDbEntityPtr paper = OdDbEntity::cast(ids.back().safeOpenObject(OdDb::kForWrite));
    paper->setInPaperSpace(true);
    return ids;
  }
  // Called once in each pass of kinds. The first call makes the block with a single line in it,
  // the second finds it by name, so both references point to the same record.
  OdDbObjectId block()
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(database()->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    if (table->has(L"MARK"))
      return table->getAt(L"MARK");
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"MARK");
    // The record joins the table before it gets its line, so the line is appended to a record that
    // already belongs to the drawing.
    const OdDbObjectId id = table->add(record);
    OdDbLinePtr stroke = OdDbLine::createObject();
    stroke->setEndPoint(OdGePoint3d(1, 1, 0));
    record->appendOdDbEntity(stroke.get());
    return id;
  }
};

// One group of the reader and of the host's list alike: the same code and
// the same value of the kind the code holds.
bool sameGroup(const zpt_resbufW* a, const zpt_resbufW* b)
{
  // The code decides which member of the value is valid, so the codes must agree before a value is
  // looked at.
  if (a->type != b->type)
    return false;
  const int code = a->type;
  // Points are compared bit by bit over all three coordinates, without tolerance: even 0.0 and
  // -0.0 count as different.
  if (code == 10 || code == 11 || code == 210)
    return std::memcmp(a->value.rvPoint, b->value.rvPoint, sizeof a->value.rvPoint) == 0;
  // A missing text on either side counts as a difference, even when both are missing, and wcscmp
  // never gets a null.
  if (code < 10)
    return a->value.rvString && b->value.rvString && std::wcscmp(a->value.rvString, b->value.rvString) == 0;
  // Points have been dealt with above, so the codes from 12 to 59 arrive here as reals, such as 40
  // or 50, and must match exactly.
  if (code < 60)
    return a->value.rvReal == b->value.rvReal;
  if ((code >= 90 && code < 100) || (code >= 420 && code < 450))
    return a->value.rvLong == b->value.rvLong;
  // The codes not caught above, such as 62 or 70, are compared as short integers.
  return a->value.rvShort == b->value.rvShort;
}

// For every kind, plain and dressed, and every group a filter may name: the
// groups read straight from the entity are those the host's list gives, and
// the groups of the kind and of every entity are read straight (a line's
// reals it never files, as absent).
TEST_F(ZPTFilterGroups, GroupsReadStraightAreTheListsGroups)
{
  // These codes must be read straight for every kind, apart from the type of a block reference.
  // The type, 0, has to stay first, as the test below takes it out by position.
  const std::vector<short> common = {0, 8, 6, 62, 420, 370, 48, 60, 67, 284, 380, 390, 440};
  const std::vector<std::pair<const char*, std::vector<short>>> own = {
      {"LINE", {10, 11, 39, 210, 40, 41, 42, 43, 50, 51}},
      {"POINT", {10, 39, 210, 50}},
      {"CIRCLE", {10, 40, 39, 210}},
      {"ARC", {10, 40, 39, 210, 50, 51}},
      {"TEXT", {1, 7, 10, 11, 39, 40, 41, 50, 51, 71, 72, 73, 210}},
      {"LWPOLYLINE", {90, 70, 43, 38, 39, 210, 10, 40, 41, 42}},
      {"INSERT", {2, 10, 41, 42, 43, 50, 210}},
  };
  // Asks more codes than any single kind has. For a code that is not expected the reader may
  // decline, but if it answers, its answer is compared all the same.
  std::vector<short> codes = common;
  for (short extra : {1, 2, 5, 7, 10, 11, 38, 39, 40, 41, 42, 43, 50, 51, 66, 70, 71, 72, 73, 90, 91, 100, 210, 330, 430})
    codes.push_back(extra);
  int straight = 0;
  for (const OdDbObjectId& id : kinds())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.safeOpenObject());
    const std::string kind = OdString(entity->isA()->dxfName()).toUtf8();
    std::vector<short> expected = common;
    // a block reference's type is a cloud's by its extended data: the list's
    if (kind == "INSERT")
      expected.erase(expected.begin());
    for (const auto& row : own)
      if (kind == row.first)
        expected.insert(expected.end(), row.second.begin(), row.second.end());
    for (short code : codes)
    {
      CKrFilterGroups groups;
      // One code at a time, so that a failure names the group, and a reader that declines one code
      // does not hide the others.
      const bool read = groups.read(entity.get(), &code, 1);
      if (std::find(expected.begin(), expected.end(), code) != expected.end())
      {
        EXPECT_TRUE(read) << kind << " " << code;
      }
      if (!read)
        continue;
      ++straight;
      zpt_resbufW* list = nullptr;
      ASSERT_TRUE(oddbEntGetGroups(entity.get(), api(), &code, 1, &list));
      const zpt_resbufW* a = groups.list();
      const zpt_resbufW* b = list;
      // Goes through both chains side by side. A code may occur more than once, as 10 does for the
      // three vertices of a polyline; the check after the loop catches a chain that ends before
      // the other.
      for (; a && b; a = a->next, b = b->next)
        EXPECT_TRUE(sameGroup(a, b)) << kind << " " << code;
      EXPECT_TRUE(!a && !b) << kind << " " << code << ": the groups differ in number";
      api()->zpt_relrbW(list);
    }
  }
  // Guards against passing because nothing was read. The expected codes alone come to 144 in each
  // pass, 288 for both, so the limit leaves some room.
  EXPECT_GT(straight, 200);
}

// A class derived from a kind (an attribute of a text) and a kind without a
// reader are read from the host's list; so are a colour's name and a
// plot style's record.
TEST_F(ZPTFilterGroups, OtherClassesAndGroupsAreTheListsToGive)
{
  const std::vector<OdDbObjectId> ids = kinds();
  // The plain text: its layer is read straight, so a refusal below is due to the code or the class
  // and not to this entity.
  OdDbEntityPtr text = OdDbEntity::cast(ids[4].safeOpenObject());
  CKrFilterGroups groups;
  const short layer = 8, name = 430;
  EXPECT_TRUE(groups.read(text.get(), &layer, 1));
  EXPECT_FALSE(groups.read(text.get(), &name, 1));
  // A declined code leaves no groups behind, not even the layer read just before into the same
  // object.
  EXPECT_EQ(0, groups.count());
  // An attribute derives from a text but is a class of its own, so the reader has to go by the
  // exact class and not by what the entity can be cast to.
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  EXPECT_FALSE(groups.read(attribute.get(), &layer, 1));
  EXPECT_FALSE(groups.read(nullptr, &layer, 1));
}

// A filter that tests the colour index with a relational test sees the
// true colour beside it (a true colour passes no index), and one that tests
// the type of a block reference carrying cloud data sees a cloud, whether
// the groups are read straight or from the list.
TEST_F(ZPTFilterGroups, FiltersSeeTheGroupsTheirTestsLookAt)
{
  const std::vector<OdDbObjectId> ids = kinds();
  {
    // The plain reference gets the data, while the dressed one at index 13 stays an ordinary block
    // reference.
    OdDbEntityPtr insert = OdDbEntity::cast(ids[6].safeOpenObject(OdDb::kForWrite));
    ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"PE_CLOUD"));
    OdResBufPtr data = OdResBuf::newRb(1001, OdString(L"PE_CLOUD"));
    data->setNext(OdResBuf::newRb(1070, OdInt16(1)));
    insert->setXData(data.get());
  }
  // Lies below and behind every entity drawn here, so the point test in the first filter turns
  // none away and the colour decides alone.
  double origin[3] = {-100.0, -100.0, -100.0};
  // The seven plain entities have index 256 and pass; the seven dressed ones have a true colour
  // and fail both 62 equal to 256 and 62 below 257. In the second filter the marked reference
  // passes as a cloud beside the plain and the dressed text, which makes 3.
  expectFilterCounts({
      {"an index: the dressed are true colours",
       api()->zpt_buildlistW(-4, L"<OR", 62, 256, -4, L"<", 62, 257, -4, L"OR>", -4, L">=,>=,>=", 10, origin, 0), 7},
      {"clouds", api()->zpt_buildlistW(-4, L"<OR", 5020, L"CLOUD", 5020, L"TEXT", -4, L"OR>", -4, L"*", 10, origin, 0), 3},
  });
}

TEST_F(ZPTSelection, CheckFilterReadsTheFullEntityList)
{
  const OdDbObjectId small = circle(2), large = circle(12);
  zpt_resbufW* filter = api()->zpt_buildlistW(-4, L">=", 40, 10.0, 0);
  EXPECT_FALSE(api()->CheckFilter(nameOf(small).w, filter));
  EXPECT_TRUE(api()->CheckFilter(nameOf(large).w, filter));
  // Without a filter an entity passes.
  EXPECT_TRUE(api()->CheckFilter(nameOf(small).w, nullptr));
  // Three operands in an XOR, each of them fit for the circle. The answer is false because the
  // filter is malformed, and 41 tells this from an ordinary mismatch.
  zpt_resbufW* bad = api()->zpt_buildlistW(-4, L"<XOR", 5020, L"CIRCLE", 8, L"0", 62, 256, -4, L"XOR>", 0);
  EXPECT_FALSE(api()->CheckFilter(nameOf(large).w, bad));
  EXPECT_EQ(41, errorNumber());
  const Name garbage{{0, 77}};
  EXPECT_FALSE(api()->CheckFilter(garbage.w, filter));
  EXPECT_EQ(2, errorNumber());
  // Extended data of every application is part of the entity's list.
  ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"OMBREL"));
  {
    OdDbEntityPtr entity = OdDbEntity::cast(large.safeOpenObject(OdDb::kForWrite));
    OdResBufPtr data = OdResBuf::newRb(1001, OdString(L"OMBREL"));
    data->setNext(OdResBuf::newRb(1000, OdString(L"tag")));
    entity->setXData(data.get());
  }
  // The filter writes the application in small letters and still finds the data stored under
  // capitals.
  zpt_resbufW* byApp = api()->zpt_buildlistW(-3, 1001, L"ombrel", 0);
  EXPECT_TRUE(api()->CheckFilter(nameOf(large).w, byApp));
  EXPECT_FALSE(api()->CheckFilter(nameOf(small).w, byApp));
  api()->zpt_relrbW(byApp);
  api()->zpt_relrbW(filter);
  api()->zpt_relrbW(bad);
}
} // namespace

namespace
{
// A scan function that leaves the matrix alone and reports success, so it gives no cause for a
// refusal.
int keepMatrix(double*, double (*)[4]) { return kKrResultNormal; }

TEST_F(ZPTSelection, DragOfANameThatIsNoSetIsRefused)
{
  const Name garbage{{12345, 1}};
  zpt_point at = {7, 7, 7};
  // Each of the two calls has one thing wrong: here the name, with a usable scan function; below
  // the function, with a real set. Neither refusal may touch the point.
  EXPECT_EQ(kKrResultError, api()->zpt_draggenW(garbage.w, L"Drag: ", 0, keepMatrix, at));
  const Name set = setOf({line(0)});
  EXPECT_EQ(kKrResultError, api()->zpt_draggenW(set.w, L"Drag: ", 0, nullptr, at)) << "no scan function";
  EXPECT_EQ(7.0, at[0]) << "the point is left alone";
}
} // namespace

namespace
{
// The pick-first set comes back as a new registered set copying the
// drawing's main selection; the gripped set stays empty; an empty main
// selection gives no set.
TEST_F(ZPTSelection, ThePickFirstSetIsACopyOfTheMainSelection)
{
  const Name chosen = setOf({line(0), line(5)});
  ASSERT_EQ(kKrResultNormal, api()->zpt_setpreselect(chosen.w));
  zpt_resbufW dummy{};
  // Both results start at a chain that is not null, so a null found afterwards was written by the
  // call and is not left over.
  zpt_resbufW* gripped = &dummy;
  zpt_resbufW* pickFirst = &dummy;
  const unsigned registered = sets().GetSSCount();
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssgetfirstW(&gripped, &pickFirst));
  EXPECT_EQ(nullptr, gripped);
  ASSERT_NE(nullptr, pickFirst);
  ASSERT_NE(&dummy, pickFirst);
  EXPECT_EQ(5007, pickFirst->type);
  EXPECT_EQ(nullptr, pickFirst->next);
  long count = 0;
  EXPECT_EQ(kKrResultNormal, api()->zpt_sslength(pickFirst->value.rvName, &count));
  EXPECT_EQ(2, count);
  // The copy is a set in its own right beside the chosen one, so the registry grows by one.
  EXPECT_EQ(registered + 1, sets().GetSSCount());
  api()->zpt_relrbW(pickFirst);
  // The default name of two zeros empties the main selection.
  ASSERT_EQ(kKrResultNormal, api()->zpt_setpreselect(Name().w));
  // Set back to the dummy, because the pointer still held the chain released above.
  pickFirst = &dummy;
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssgetfirstW(&gripped, &pickFirst));
  EXPECT_EQ(nullptr, pickFirst);
}

// The box of one entity, of a selection set's entities, and without a name
// of the current space; an empty set or a name of nothing has none.
TEST_F(ZPTSelection, BoundingBoxesOfAnEntityASetAndTheSpace)
{
  const OdDbObjectId low = line(0), high = line(5), round = circle(2);
  // The names are made by functions, so each set comes into being only when its case runs.
  const struct
  {
    const char* what;
    std::function<Name()> name;
    int result;
    double min[2], max[2];
  } cases[] = {
      {"one line", [&] { return nameOf(high); }, kKrResultNormal, {0, 5}, {10, 5}},
      {"a set of two lines", [&] { return setOf({low, high}); }, kKrResultNormal, {0, 0}, {10, 5}},
      {"no name: the space", [] { return Name(); }, kKrResultNormal, {0, -2}, {52, 5}},
      {"an empty set", [&] { return setOf({}); }, kKrResultError, {7, 7}, {7, 7}},
      {"a name of nothing", [] { return Name{{0, 12345}}; }, kKrResultError, {7, 7}, {7, 7}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The sevens are what the failing cases expect to find again: without a box the points stay as
    // they were.
    zpt_point minimum = {7, 7, 7}, maximum = {7, 7, 7};
    const Name name = c.name();
    EXPECT_EQ(c.result, api()->zpt_boundingbox(name.w, minimum, maximum));
    EXPECT_NEAR(c.min[0], minimum[0], 1e-9);
    EXPECT_NEAR(c.min[1], minimum[1], 1e-9);
    EXPECT_NEAR(c.max[0], maximum[0], 1e-9);
    EXPECT_NEAR(c.max[1], maximum[1], 1e-9);
  }
  (void)round;
}

TEST_F(ZPTSelection, SetsTravelInValueChainsByName)
{
  const Name set = setOf({line(0)});
  // A text stands before the set, so that the conversion is seen to keep the order of the items as
  // well.
  zpt_resbufW* list = api()->zpt_buildlistW(5005, L"_ERASE", 5007, set.w, 0);
  OdResBufPtr chain;
  ASSERT_EQ(kKrResultNormal, api()->GetResBufDDW(list, chain, -1));
  // The source list is released before the chain is looked at, so the chain must not point into
  // it.
  api()->zpt_relrbW(list);
  ASSERT_FALSE(chain->next().isNull());
  ASSERT_EQ(OdResBuf::kRtPickSet, chain->next()->restype());
  // The chain holds the registered set itself and no copy of it.
  EXPECT_EQ(sets().GetSS(set.w), dynamic_cast<CKrSelectionSet*>(chain->next()->getPickSet().get()));

  zpt_resbufW* back = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->GetResBufZPTW(chain, &back, false, false));
  ASSERT_NE(nullptr, back);
  ASSERT_NE(nullptr, back->next);
  EXPECT_EQ(5007, back->next->type);
  // The way back gives the same two words of the name, so the caller can go on using it as before.
  EXPECT_EQ(set.w[0], back->next->value.rvName[0]);
  EXPECT_EQ(set.w[1], back->next->value.rvName[1]);
  api()->zpt_relrbW(back);

  // A freed set, or a name no set has, does not travel.
  api()->zpt_ssfree(set.w);
  // The two words in set.w are unchanged by the release, so this list looks valid and only the
  // lookup of the set can refuse it.
  zpt_resbufW* stale = api()->zpt_buildlistW(5007, set.w, 0);
  EXPECT_EQ(kKrResultError, api()->GetResBufDDW(stale, chain, -1));
  api()->zpt_relrbW(stale);
}
} // namespace

namespace
{
// A description list as text: lists in brackets, names as E, points x,y.
std::string described(const zpt_resbufW* list)
{
  std::string text;
  for (const zpt_resbufW* item = list; item; item = item->next)
  {
    // A space goes before an item except at the start, after an opening bracket and before a
    // closing one. The items bracket, 2, name, 0, -1, bracket thus become "(2 E 0 -1)".
    if (!text.empty() && text.back() != '(' && item->type != 5017)
      text += " ";
    switch (item->type)
    {
    case 5016: text += "("; break;
    case 5017: text += ")"; break;
    case 5003: text += std::to_string(item->value.rvShort); break;
    case 5006: text += "E"; break;
    case 5009:
      // Coordinates are cut to whole numbers and z is left out, which is enough as the tests use
      // whole coordinates in the plane.
      text += std::to_string(int(item->value.rvPoint[0])) + "," + std::to_string(int(item->value.rvPoint[1]));
      break;
    // A type not known here shows up as a question mark with its number, so it makes the
    // comparison fail visibly.
    default: text += "?" + std::to_string(item->type);
    }
  }
  return text;
}

TEST_F(ZPTSelection, DescriptionsTellTheMethodAndPointsOfEachMember)
{
  line(0);
  const double a[3] = {-1, -1, 0}, b[3] = {11, 1, 0}, on[3] = {5, 0, 0};
  zpt_resbufW* triangle = api()->zpt_buildlistW(5009, a, 5009, b, 5009, on, 0);
  const double f1[3] = {5, -1, 0}, f2[3] = {5, 1, 0};
  zpt_resbufW* fence = api()->zpt_buildlistW(5009, f1, 5009, f2, 0);
  // A member's first number is the method: 2 window, 3 crossing, 4 fence, 1 picked at a point, 0
  // without any geometry. A negative number points to the outline given after the members. A box
  // starts at the first corner and goes on to the second corner's x, so (-1,-1) and (11,1) give
  // -1,-1 then 11,-1 then 11,1 then -1,1; from the other corner it starts at 11,1. A picked member
  // carries its point itself.
  const struct
  {
    const wchar_t* mode;
    const void* pt1;
    const void* pt2;
    const char* expected;
  } cases[] = {
      {L"_W", a, b, "(2 E 0 -1) (-1 (0 -1,-1) (0 11,-1) (0 11,1) (0 -1,1))"},
      {L"_C", b, a, "(3 E 0 -1) (-1 (0 11,1) (0 -1,1) (0 -1,-1) (0 11,-1))"},
      {L"_CP", triangle, nullptr, "(3 E 0 -1) (-1 (0 -1,-1) (0 11,1) (0 5,0))"},
      {L"_F", fence, nullptr, "(4 E 0 -1) (-1 (0 5,-1) (0 5,1))"},
      {L"", on, nullptr, "(1 E 0 (0 5,0))"},
      {L"_X", nullptr, nullptr, "(0 E 0)"},
  };
  for (const auto& c : cases)
  {
    const std::string mode(c.mode, c.mode + std::wcslen(c.mode));
    Name set;
    ASSERT_EQ(kKrResultNormal, api()->zpt_ssgetW(c.mode, c.pt1, c.pt2, nullptr, set.w)) << mode;
    zpt_resbufW* list = nullptr;
    // The index -1 asks for all members, where the next test asks for single ones.
    EXPECT_EQ(kKrResultNormal, api()->zpt_ssnamexW(&list, set.w, -1, 0)) << mode;
    EXPECT_EQ(c.expected, described(list)) << mode;
    api()->zpt_relrbW(list);
    api()->zpt_ssfree(set.w);
  }
  api()->zpt_relrbW(triangle);
  api()->zpt_relrbW(fence);
}

TEST_F(ZPTSelection, AMembersDescriptionCarriesItsOwnOutline)
{
  const OdDbObjectId low = line(0), high = line(5);
  const double a[3] = {-1, -1, 0}, b[3] = {11, 1, 0};
  Name set;
  // The window reaches from y -1 to 1, so it takes the line at 0 and leaves the one at 5, which is
  // then added by name as member 1.
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssgetW(L"_W", a, b, nullptr, set.w));
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssadd(nameOf(high).w, set.w, set.w));
  zpt_resbufW* list = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssnamexW(&list, set.w, 0, 0));
  EXPECT_EQ("(2 E 0 -1) (-1 (0 -1,-1) (0 11,-1) (0 11,1) (0 -1,1))", described(list));
  ASSERT_NE(nullptr, list->next);
  // The name is the third item of the list, after the opening bracket and the method.
  EXPECT_EQ(nameOf(low).w[1], list->next->next->value.rvName[1]);
  api()->zpt_relrbW(list);
  // Set to null again because the old chain was released; for the failing call further down this
  // also shows that no list is handed out.
  list = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssnamexW(&list, set.w, 1, 0));
  EXPECT_EQ("(0 E 0)", described(list)) << "added by name";
  api()->zpt_relrbW(list);
  list = nullptr;
  // The set has the members 0 and 1, so 2 is the first index past its end.
  EXPECT_EQ(kKrResultError, api()->zpt_ssnamexW(&list, set.w, 2, 0));
  EXPECT_EQ(nullptr, list);
  const Name garbage{{0, 99}};
  EXPECT_EQ(kKrResultError, api()->zpt_ssnamexW(&list, garbage.w, 0, 0));
  EXPECT_EQ(2, errorNumber());
}
} // namespace
