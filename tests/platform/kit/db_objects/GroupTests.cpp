// Groups: members in order, their links to the group, names through the dictionary.
#include "ObjectsTestSupport.h"

#include <kit/DbGroup.h>

#include <functional>

namespace
{
// Fixture with five records and one group that is still empty. Everything is held by id and opened
// for the length of a statement, so an edit is closed again before the next check reads the group.
struct DbGroupTest : DbObjectsTest
{
  OdDbObjectId groupId;
  OdDbObjectId m[5];

  void SetUp() override
  {
    // The base goes first, because db and dict() are used in the lines that follow.
    DbObjectsTest::SetUp();
    for (OdDbObjectId& id : m)
      id = addXrecord(db);
    // The group is created without a name; the key given to setAt() supplies it.
    OdDbGroupPtr g = OdDbGroup::createObject();
    groupId = dict(OdDb::kForWrite)->setAt(L"G1", g);
  }
  OdDbGroupPtr group(OdDb::OpenMode mode = OdDb::kForRead) const { return groupId.safeOpenObject(mode); }
  // The members as indexes into m (-1 for others).
  std::vector<int> members() const
  {
    OdDbObjectIdArray ids;
    group()->allEntityIds(ids);
    std::vector<int> result;
    for (const OdDbObjectId& id : ids)
    {
      // An id that is none of the five shows up as -1 instead of being dropped, so a stray member
      // makes the comparison fail.
      int k = -1;
      for (int i = 0; i < 5; ++i)
        if (m[i] == id)
          k = i;
      result.push_back(k);
    }
    return result;
  }
  // Adds all five in one call, in index order. It does not clear the group, and append() refuses
  // an id that is already a member, so none of the five may be in the group beforehand.
  void appendAll()
  {
    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : m)
      ids.append(id);
    group(OdDb::kForWrite)->append(ids);
  }
};

// Each case starts from members 0 to 4, makes one edit and then compares order, count, has() and
// the reactor links with the expected list.
TEST_F(DbGroupTest, MembersKeepTheirOrderThroughEachEdit)
{
  // The target index of transfer() counts in the list as it stands once the moved members are
  // taken out. transfer(0, 3, 2) lifts 0 and 1 out of 0 1 2 3 4, which leaves 2 3 4, and puts them
  // at position 3, the end: 2 3 4 0 1.
  struct Case
  {
    const char* what;
    // The member ids come in as a parameter, so the lambdas need no capture.
    std::function<void(OdDbGroup*, const OdDbObjectId*)> edit;
    std::vector<int> after;
  } cases[] = {
    {"append", [](OdDbGroup*, const OdDbObjectId*) {}, {0, 1, 2, 3, 4}},
    {"removeAt", [](OdDbGroup* g, const OdDbObjectId*) { g->removeAt(1); }, {0, 2, 3, 4}},
    {"remove", [](OdDbGroup* g, const OdDbObjectId* m) { g->remove(m[4]); }, {0, 1, 2, 3}},
    {"reverse", [](OdDbGroup* g, const OdDbObjectId*) { g->reverse(); }, {4, 3, 2, 1, 0}},
    {"transfer forward", [](OdDbGroup* g, const OdDbObjectId*) { g->transfer(0, 3, 2); }, {2, 3, 4, 0, 1}},
    {"transfer back", [](OdDbGroup* g, const OdDbObjectId*) { g->transfer(3, 0, 2); }, {3, 4, 0, 1, 2}},
    {"transfer in place", [](OdDbGroup* g, const OdDbObjectId*) { g->transfer(1, 1, 3); }, {0, 1, 2, 3, 4}},
    {"replace", [](OdDbGroup* g, const OdDbObjectId* m) {
       // m[4] leaves first, so that it is not a member twice when it takes the place of m[0]: 0 1
       // 2 3 becomes 4 1 2 3.
       g->remove(m[4]);
       g->replace(m[0], m[4]);
     }, {4, 1, 2, 3}},
    {"insertAt", [](OdDbGroup* g, const OdDbObjectId* m) {
       OdDbObjectIdArray two;
       two.append(m[3]);
       two.append(m[4]);
       // Removing both leaves 0 1 2; inserting the pair at 1 keeps its own order and gives 0 3 4 1
       // 2.
       g->remove(two);
       g->insertAt(1, two);
     }, {0, 3, 4, 1, 2}},
    {"prepend", [](OdDbGroup* g, const OdDbObjectId* m) {
       g->remove(m[2]);
       g->prepend(m[2]);
     }, {2, 0, 1, 3, 4}},
    {"clear", [](OdDbGroup* g, const OdDbObjectId*) { g->clear(); }, {}},
  };
  for (const Case& c : cases)
  {
    // The previous case leaves members behind, and appendAll() would fail on them as duplicates.
    group(OdDb::kForWrite)->clear();
    appendAll();
    // The write-opened group is a temporary that ends with this statement, before members() opens
    // it for reading.
    c.edit(group(OdDb::kForWrite), m);
    EXPECT_EQ(c.after, members()) << c.what;
    EXPECT_EQ(OdUInt32(c.after.size()), group()->numEntities()) << c.what;
    // All five are checked, not just those expected to stay: an edit that drops a member must drop
    // its link too, and one that puts it back must restore the link.
    for (int i = 0; i < 5; ++i)
    {
      // A member and only a member has the group as a persistent reactor.
      const bool member = std::find(c.after.begin(), c.after.end(), i) != c.after.end();
      EXPECT_EQ(member, group()->has(m[i])) << c.what << " " << i;
      EXPECT_EQ(member, m[i].safeOpenObject()->hasPersistentReactor(groupId)) << c.what << " " << i;
    }
  }
  appendAll(); // the last case left the group empty
  // A start value that no lookup here can return, so the 2 below must come from getIndex(). The
  // failed lookup then has to leave that 2 alone.
  OdUInt32 index = 99;
  EXPECT_TRUE(group()->getIndex(m[2], index));
  EXPECT_EQ(2u, index);
  EXPECT_FALSE(group()->getIndex(dictId, index));
  EXPECT_EQ(2u, index);
}

TEST_F(DbGroupTest, BadMembersAndIndexesChangeNothing)
{
  // With m[0] as the sole member, index 1 is already past the end for removeAt() and transfer().
  group(OdDb::kForWrite)->append(m[0]);
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  const OdDbObjectId foreign = addXrecord(other);
  // Erased before it was ever a member, so the case below tests adding an erased object.
  m[4].safeOpenObject(OdDb::kForWrite)->erase();
  struct Case
  {
    const char* what;
    std::function<void(OdDbGroup*)> edit;
    OdResult expected;
  } cases[] = {
    {"null id", [&](OdDbGroup* g) { g->append(OdDbObjectId()); }, eNullObjectId},
    {"other database", [&](OdDbGroup* g) { g->append(foreign); }, eWrongDatabase},
    {"erased", [&](OdDbGroup* g) { g->append(m[4]); }, eWasErased},
    {"twice", [&](OdDbGroup* g) { g->append(m[0]); }, eInvalidInput},
    {"twice in one call", [&](OdDbGroup* g) {
       // m[1] is new to the group and the duplicate is within the array itself. The members must
       // still be just 0 afterwards, so the call may not add the first copy before it fails.
       OdDbObjectIdArray ids;
       ids.append(m[1]);
       ids.append(m[1]);
       g->append(ids);
     }, eInvalidInput},
    {"insert past the end", [&](OdDbGroup* g) { g->insertAt(2, m[1]); }, eInvalidIndex},
    {"remove a non-member", [&](OdDbGroup* g) { g->remove(m[1]); }, eInvalidInput},
    {"removeAt past the end", [&](OdDbGroup* g) { g->removeAt(1); }, eInvalidIndex},
    {"transfer past the end", [&](OdDbGroup* g) { g->transfer(0, 1, 1); }, eInvalidIndex},
    {"replace a non-member", [&](OdDbGroup* g) { g->replace(m[1], m[2]); }, eInvalidInput},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.expected, errorCode([&] { c.edit(group(OdDb::kForWrite)); })) << c.what;
    EXPECT_EQ(std::vector<int>{0}, members()) << c.what;
  }
  EXPECT_EQ(eNotOpenForWrite, errorCode([&] { group(OdDb::kForRead)->append(m[1]); }));
  // m[1] was offered in several of the refused calls; none of them may leave a link on it.
  EXPECT_FALSE(m[1].safeOpenObject()->hasPersistentReactor(groupId));
}

TEST_F(DbGroupTest, TheNameIsTheDictionaryEntry)
{
  EXPECT_EQ(OdString(L"G1"), group()->name());
  OdDbGroupPtr other = OdDbGroup::createObject();
  other->setName(L"pending");
  EXPECT_EQ(OdString(L"pending"), other->name()); // not in a dictionary yet
  // The dictionary key decides: the group is found under G2 although it was called pending before.
  const OdDbObjectId otherId = dict(OdDb::kForWrite)->setAt(L"G2", other);
  other.release();

  // Renaming a filed group moves its entry to the new key: same id, and the old key is gone.
  group(OdDb::kForWrite)->setName(L"Renamed");
  EXPECT_EQ(OdString(L"Renamed"), group()->name());
  // Keys are matched without regard to case, which is also why g2 below collides with G2.
  EXPECT_EQ(groupId, dict()->getAt(L"renamed"));
  EXPECT_FALSE(dict()->has(L"G1"));
  EXPECT_EQ(eDuplicateKey, errorCode([&] { group(OdDb::kForWrite)->setName(L"g2"); }));
  EXPECT_EQ(eInvalidInput, errorCode([&] { group(OdDb::kForWrite)->setName(L""); }));
  // After both refused renames the group keeps its name and the other group its entry.
  EXPECT_EQ(OdString(L"Renamed"), group()->name());
  EXPECT_EQ(otherId, dict()->getAt(L"G2"));
}

TEST_F(DbGroupTest, FilesItsFieldsAndLiveMembers)
{
  appendAll();
  {
    // The block closes the group before it is filed below.
    OdDbGroupPtr g = group(OdDb::kForWrite);
    g->setDescription(L"the description");
    g->setSelectable(false);
    g->setAnonymous();
  }
  // The group still lists the erased object, but a file gets the live members only: four 340
  // groups for five members.
  m[1].safeOpenObject(OdDb::kForWrite)->erase();
  // The owner dictionary is the group's persistent reactor, as in drawings.
  EXPECT_EQ((std::vector<int>{5, 102, 330, 102, 330, 100, 300, 70, 71, 340, 340, 340, 340}), codesOf(group()));
  OdDbGroupPtr copy = roundTrip<OdDbGroup>(group());
  EXPECT_EQ(OdString(L"the description"), copy->description());
  EXPECT_FALSE(copy->isSelectable());
  EXPECT_TRUE(copy->isAnonymous());
  OdDbObjectIdArray ids;
  EXPECT_EQ(4u, copy->allEntityIds(ids));
  EXPECT_FALSE(ids.contains(m[1]));
  // Undo keeps the erased member too.
  EXPECT_EQ(5u, roundTrip<OdDbGroup>(group(), OdDb::kUndoFiler)->numEntities());
}

TEST_F(DbGroupTest, UndoRestoresMembersAndTheirLinks)
{
  group(OdDb::kForWrite)->append(m[0]);
  // The first append lies before these marks and the edits after them, so one undo() stops with
  // m[0] in the group.
  db->startUndoRecord();
  db->startUndoRecord();
  {
    OdDbGroupPtr g = group(OdDb::kForWrite);
    // Both edits fall in one undo record: 0 becomes 0 1 and then 1. Undo and redo have to step
    // over the pair as a whole.
    g->append(m[1]);
    g->remove(m[0]);
  }
  db->undo();
  EXPECT_EQ(std::vector<int>{0}, members());
  // The links are kept on the member objects, so undo has to restore those as well as the group's
  // list.
  EXPECT_TRUE(m[0].safeOpenObject()->hasPersistentReactor(groupId));
  EXPECT_FALSE(m[1].safeOpenObject()->hasPersistentReactor(groupId));
  db->redo();
  EXPECT_EQ(std::vector<int>{1}, members());
  EXPECT_FALSE(m[0].safeOpenObject()->hasPersistentReactor(groupId));
}
}
