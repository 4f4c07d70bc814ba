// The database's named-objects dictionary, layouts, current layout and variables.
#include "ObjectsTestSupport.h"

#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionaryVar.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/KrExtensions.h>
#include <kit/DbMlineStyle.h>
#include <kit/DbTableStyle.h>

namespace
{
// Checks the functions that keep a drawing's standard dictionaries, layouts, current layout and
// variables, and that the database and the layout manager give answers matching them. The main
// fixture builds the standard objects over two xrecords that act as layout blocks, and condenses
// the layouts to strings so that one comparison covers both names and tab positions. A derived
// fixture adds an event log that is registered both as the database extension and as a layout
// reactor. Several tests then undo and redo the changes, because the current layout and the tab
// order must follow.
typedef OdDbDatabaseObjects Objects;

// A database with the standard objects; xrecords stand in for the layout blocks.
struct DbLayoutsTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId modelBlock, paperBlock;

  void SetUp() override
  {
    modelBlock = addXrecord(db);
    paperBlock = addXrecord(db);
    // Both block ids must exist by now, since the two layouts made here refer to them.
    Objects::createStandardObjects(db, modelBlock, paperBlock);
  }
  // The hooks are set without naming a database, so they outlast the test that installs them; an
  // empty set keeps them from being called in later tests.
  void TearDown() override { odDbSetLayoutBlockHooks(OdDbLayoutBlockHooks()); }

  OdDbLayoutPtr layout(const OdString& name) const
  {
    return Objects::findLayoutNamed(db, name).safeOpenObject();
  }
  // "name:tab" of each layout in tab order.
  std::vector<std::string> tabs() const
  {
    std::vector<std::string> result;
    for (const OdDbObjectId& id : Objects::layoutsInTabOrder(db))
    {
      OdDbLayoutPtr l = id.safeOpenObject();
      result.push_back(std::string(l->getLayoutName().toUtf8()) + ":" + std::to_string(l->getTabOrder()));
    }
    return result;
  }
};

TEST_F(DbLayoutsTest, ANewDrawingHasTheStandardDictionariesAndLayouts)
{
  OdDbDictionaryPtr nod = Objects::getNamedObjectsDictionaryId(db).safeOpenObject();
  for (const OdChar* name : {L"ACAD_GROUP", L"ACAD_LAYOUT", L"ACAD_MLINESTYLE", L"ACAD_PLOTSETTINGS",
                             L"ACAD_TABLESTYLE", L"ACAD_COLOR", L"AcDbVariableDictionary"})
  {
    OdDbObjectPtr entry = nod->getAt(name, OdDb::kForRead);
    ASSERT_FALSE(entry.isNull()) << name;
    EXPECT_TRUE(entry->isKindOf(OdDbDictionary::desc())) << name;
    // Every one of these dictionaries is owned directly by the named-objects dictionary.
    EXPECT_EQ(nod->objectId(), entry->ownerId()) << name;
  }
  EXPECT_EQ(nod->getAt(L"ACAD_GROUP"), Objects::getGroupDictionaryId(db, false));
  EXPECT_EQ(nod->getAt(L"ACAD_LAYOUT"), Objects::getLayoutDictionaryId(db, false));
  OdDbDictionaryPtr styles = Objects::getMLStyleDictionaryId(db).safeOpenObject();
  OdDbMlineStylePtr standard = styles->getAt(L"Standard", OdDb::kForRead);
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(2, standard->numElements());
  OdDbDictionaryPtr tableStyles = Objects::getTableStyleDictionaryId(db).safeOpenObject();
  OdDbTableStylePtr tableStyle = tableStyles->getAt(L"Standard", OdDb::kForRead);
  ASSERT_FALSE(tableStyle.isNull());
  EXPECT_EQ(OdString(L"Standard"), tableStyle->getName());

  EXPECT_EQ((std::vector<std::string>{"Model:0", "Layout1:1"}), tabs());
  // Layout names are looked up without regard to letter case, here and with LAYOUT1 below.
  EXPECT_TRUE(layout(L"model")->modelType());
  EXPECT_EQ(modelBlock, layout(L"Model")->getBlockTableRecordId());
  EXPECT_EQ(paperBlock, layout(L"LAYOUT1")->getBlockTableRecordId());
  // No layout has been chosen yet, so the model layout answers as the current one.
  EXPECT_EQ(Objects::findLayoutNamed(db, L"Model"), Objects::currentLayoutId(db));
  EXPECT_EQ(modelBlock, Objects::currentLayoutBlockId(db));

  // The database's own members answer the same.
  EXPECT_EQ(Objects::getNamedObjectsDictionaryId(db), db->getNamedObjectsDictionaryId());
  EXPECT_EQ(Objects::getLayoutDictionaryId(db, false), db->getLayoutDictionaryId(false));
  EXPECT_EQ(Objects::getTableStyleDictionaryId(db, false), db->getTableStyleDictionaryId(false));
  EXPECT_EQ(Objects::findLayoutNamed(db, L"Layout1"), db->findLayoutNamed(L"layout1"));
  EXPECT_EQ(2u, db->countLayouts());
  db->setCurrentLayout(L"Layout1");
  EXPECT_EQ(db->findLayoutNamed(L"Layout1"), db->currentLayoutId());
  EXPECT_EQ(paperBlock, db->getActiveLayoutBTRId()) << "the active block is the current layout's";
  db->setCurrentLayout(L"Model");
  EXPECT_EQ(modelBlock, db->getActiveLayoutBTRId());

  // Making them again keeps what is there.
  Objects::createStandardObjects(db, modelBlock, paperBlock);
  EXPECT_EQ(2u, Objects::countLayouts(db));
  // The dictionary opened earlier is still held, so this sees its present content: Standard was
  // not filed twice.
  EXPECT_EQ(1u, styles->numEntries());
}

TEST(DbDatabaseObjects, LookupsDoNotMakeDictionariesUnlessAsked)
{
  // A bare database without the standard objects, so every lookup has to cope with nothing being
  // there.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  EXPECT_TRUE(Objects::getGroupDictionaryId(db, false).isNull());
  EXPECT_TRUE(Objects::findLayoutNamed(db, L"Model").isNull());
  EXPECT_TRUE(Objects::currentLayoutId(db).isNull());
  OdString value;
  EXPECT_FALSE(Objects::getVariable(db, L"X", value));
  // Not even the named-objects dictionary came into being through the lookups above.
  EXPECT_EQ(0u, db->numObjectIds());

  const OdDbObjectId groups = Objects::getGroupDictionaryId(db, true);
  EXPECT_FALSE(groups.isNull());
  // Asking again with the flag set finds the dictionary just made instead of making a second one.
  EXPECT_EQ(groups, Objects::getGroupDictionaryId(db, true));
  // An entry of the name that is no dictionary is not taken for one.
  OdDbDictionaryPtr nod = Objects::getNamedObjectsDictionaryId(db).safeOpenObject(OdDb::kForWrite);
  nod->setAt(L"ACAD_LAYOUT", OdDbXrecord::createObject());
  // Closes the dictionary, which was open for write, before the next lookup has to open it.
  nod.release();
  EXPECT_TRUE(Objects::getLayoutDictionaryId(db, true).isNull());
  // A null database is reported as an error, unlike a missing entry, which gives a null id.
  EXPECT_EQ(eNoDatabase, errorCode([] { Objects::getNamedObjectsDictionaryId(nullptr); }));
}

TEST(DbDatabaseObjects, AReaderSetsTheRootDictionary)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbDictionaryPtr root = OdDbDictionary::createObject();
  // The dictionary goes into the database before it gets entries, because a dictionary outside any
  // database refuses a new object.
  const OdDbObjectId rootId = db->addOdDbObject(root);
  root->setAt(L"ACAD_GROUP", OdDbDictionary::createObject());
  root.release();
  Objects::setNamedObjectsDictionaryId(db, rootId);
  EXPECT_EQ(rootId, Objects::getNamedObjectsDictionaryId(db));
  EXPECT_FALSE(Objects::getGroupDictionaryId(db, false).isNull());
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  // The id belongs to the first database, so the second one must not take it as its root.
  EXPECT_EQ(eWrongDatabase, errorCode([&] { Objects::setNamedObjectsDictionaryId(other, rootId); }));
}

TEST_F(DbLayoutsTest, CreateRenameAndDeleteKeepTheTabsInOrder)
{
  // Static, so that the hook lambdas can use them without capturing anything. They keep their
  // content if the test is run again in the same process, hence the clearing.
  static std::vector<OdDbObjectId> attached, erased;
  attached.clear();
  erased.clear();
  OdDbLayoutBlockHooks hooks;
  hooks.createBlock = [](OdDbDatabase* pDb) { return addXrecord(pDb); };
  hooks.attachBlock = [](const OdDbObjectId& block, const OdDbObjectId&) { attached.push_back(block); };
  hooks.eraseBlock = [](const OdDbObjectId& block) { erased.push_back(block); };
  odDbSetLayoutBlockHooks(hooks);

  // No block is passed, so the create hook supplies one and the attach hook records it:
  // attached[0] belongs to Two and attached[1] to Three.
  const OdDbObjectId two = Objects::createLayout(db, L"Two");
  const OdDbObjectId three = Objects::createLayout(db, L"Three");
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Layout1:1", "Two:2", "Three:3"}), tabs());
  ASSERT_EQ(2u, attached.size());
  EXPECT_EQ(attached[0], OdDbLayoutPtr(two.safeOpenObject())->getBlockTableRecordId());
  EXPECT_FALSE(attached[0].isNull());

  // Each call must fail with its own code and leave the layouts as they were, which the comparison
  // of the tabs after the loop confirms. The names two and THREE collide with Two and Three, as
  // letter case does not count. Passing paperBlock as the current layout fails because that id is
  // an xrecord and not a layout.
  struct Case
  {
    const char* what;
    std::function<void()> call;
    OdResult expected;
  } errors[] = {
    {"create: name in use", [&] { Objects::createLayout(db, L"two"); }, eDuplicateRecordName},
    {"create: empty name", [&] { Objects::createLayout(db, L""); }, eInvalidInput},
    {"rename: missing", [&] { Objects::renameLayout(db, L"Nine", L"Ten"); }, eKeyNotFound},
    {"rename: to a taken name", [&] { Objects::renameLayout(db, L"Two", L"THREE"); }, eDuplicateRecordName},
    {"rename: to nothing", [&] { Objects::renameLayout(db, L"Two", L""); }, eInvalidInput},
    {"delete: missing", [&] { Objects::deleteLayout(db, L"Nine"); }, eKeyNotFound},
    {"delete: the model", [&] { Objects::deleteLayout(db, L"Model"); }, eNotApplicable},
    {"current: no layout", [&] { Objects::setCurrentLayout(db, paperBlock); }, eInvalidInput},
    {"current: missing name", [&] { Objects::setCurrentLayout(db, L"Nine"); }, eKeyNotFound},
  };
  for (const Case& c : errors)
    EXPECT_EQ(c.expected, errorCode(c.call)) << c.what;
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Layout1:1", "Two:2", "Three:3"}), tabs());

  Objects::renameLayout(db, L"two", L"Second");
  EXPECT_EQ(two, Objects::findLayoutNamed(db, L"SECOND"));
  // The name is held twice, in the layout and as the key of its dictionary entry; renaming has to
  // change both. The tab strings read the first, this line reads the second.
  EXPECT_EQ(OdString(L"Second"),
            OdDbDictionaryPtr(Objects::getLayoutDictionaryId(db).safeOpenObject())->nameAt(two));

  // Moving Three from tab 3 to tab 1 pushes Layout1 from 1 to 2 and Second from 2 to 3, so the
  // numbers stay without gaps.
  Objects::setLayoutTabOrder(db, three, 1);
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Three:1", "Layout1:2", "Second:3"}), tabs());
  Objects::setLayoutTabOrder(db, three, 99); // clamped to the last tab
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Layout1:1", "Second:2", "Three:3"}), tabs());

  // Made current first, so that the deletion also has to choose another layout to show.
  Objects::setCurrentLayout(db, L"Second");
  Objects::deleteLayout(db, L"second");
  EXPECT_TRUE(two.isErased());
  // The gap is closed: Three moves from tab 3 to tab 2.
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Layout1:1", "Three:2"}), tabs());
  ASSERT_EQ(1u, erased.size());
  // The block erased is the one the create hook supplied for this layout.
  EXPECT_EQ(attached[0], erased[0]);
  EXPECT_EQ(Objects::findLayoutNamed(db, L"Model"), Objects::currentLayoutId(db));

  // This leaves Layout1 as the last layout beside the model, which is why the next deletion is
  // refused.
  Objects::deleteLayout(db, L"Three");
  EXPECT_EQ(eNotApplicable, errorCode([&] { Objects::deleteLayout(db, L"Layout1"); })); // the only sheet
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Layout1:1"}), tabs());
}

TEST_F(DbLayoutsTest, TheCurrentLayoutAndLayoutChangesUndo)
{
  const OdDbObjectId model = Objects::findLayoutNamed(db, L"Model");
  const OdDbObjectId sheet = Objects::findLayoutNamed(db, L"Layout1");
  db->startUndoRecord();
  db->startUndoRecord();
  Objects::setCurrentLayout(db, sheet);
  // The block is passed in, since this test installs no hook that could create one.
  Objects::createLayout(db, L"Extra", addXrecord(db));
  // Extra was added at tab 2; moving it to 1 pushes Layout1 to 2.
  Objects::setLayoutTabOrder(db, Objects::findLayoutNamed(db, L"Extra"), 1);
  EXPECT_EQ(sheet, Objects::currentLayoutId(db));
  EXPECT_EQ(paperBlock, Objects::currentLayoutBlockId(db));
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Extra:1", "Layout1:2"}), tabs());

  // One undo takes back the choice of layout, the new layout and the tab move together.
  db->undo();
  EXPECT_EQ(model, Objects::currentLayoutId(db));
  EXPECT_TRUE(Objects::findLayoutNamed(db, L"Extra").isNull());
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Layout1:1"}), tabs());
  db->redo();
  EXPECT_EQ(sheet, Objects::currentLayoutId(db));
  EXPECT_EQ((std::vector<std::string>{"Model:0", "Extra:1", "Layout1:2"}), tabs());
}

// While none is chosen the drawing shows the model layout, else the first
// in tab order; what it shows follows the layouts as they change and undo.
TEST_F(DbLayoutsTest, TheLayoutShownWhenNoneIsChosenFollowsTheLayouts)
{
  const OdDbObjectId model = Objects::findLayoutNamed(db, L"Model");
  const OdDbObjectId sheet = Objects::findLayoutNamed(db, L"Layout1");
  EXPECT_EQ(model, Objects::currentLayoutId(db));
  db->startUndoRecord();
  db->startUndoRecord();
  // Erases the layout object itself, because deleteLayout refuses the model layout.
  model.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(sheet, Objects::currentLayoutId(db));
  const OdDbObjectId extra = Objects::createLayout(db, L"Extra", addXrecord(db));
  // The new layout comes after Layout1 in tab order, so Layout1 is still the first one.
  EXPECT_EQ(sheet, Objects::currentLayoutId(db));
  Objects::setLayoutTabOrder(db, extra, 1);
  // Nothing was chosen here either: moving Extra in front of Layout1 is enough to change what is
  // shown.
  EXPECT_EQ(extra, Objects::currentLayoutId(db));

  db->undo();
  // With its erasure undone, the model layout takes precedence again over the tab order.
  EXPECT_EQ(model, Objects::currentLayoutId(db));
  EXPECT_EQ(modelBlock, db->getActiveLayoutBTRId());
  db->redo();
  EXPECT_EQ(extra, Objects::currentLayoutId(db));
  // A layout chosen is shown while it lives.
  Objects::setCurrentLayout(db, sheet);
  // Layout1 is behind Extra in tab order, so only the explicit choice can explain this answer.
  EXPECT_EQ(sheet, Objects::currentLayoutId(db));
}

// The layout events in one log: the activation events as the database hook
// hands them to a reactor, the others as the reactor hears them.
struct LayoutEventLog : CKrDbExtension, OdDbLayoutManagerReactor
{
  std::vector<std::string> events;
  // This flag and the file name below exist only to give the extension's reference-returning
  // members something to refer to.
  bool suppress = false;
  OdString fileName;

  // Joins the kind of event and the layout name with a blank, as in "activate Layout1".
  void note(const char* what, const OdString& name) { events.push_back(what + (" " + std::string(name.toUtf8()))); }
  // The hook receives the reactor an event is meant for. Comparing it with this object keeps
  // events meant for other reactors out of the log.
  void fire_layoutToBeActivated(OdDbLayoutManagerReactor* r, const OdString& name, const OdDbObjectId&) override
  {
    if (r == this)
      note("activate", name);
  }
  void fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* r, const OdString& name, const OdDbObjectId&) override
  {
    if (r == this)
      note("deactivate", name);
  }
  void layoutSwitched(const OdString& name, const OdDbObjectId&) override { note("switched", name); }
  void layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId&) override
  {
    // Both names go into one entry, as in "renamed Layout1>Sheet".
    note("renamed", oldName + L">" + newName);
  }
  bool& SuppressWriteFileEvents() override { return suppress; }
  OdString& ActualWriteFileName() override { return fileName; }
  // The log is a member of the fixture and not a heap object, so reference counting must not
  // destroy it.
  void addRef() override {}
  void release() override {}
  // Moving the vector out leaves the log empty, so each call returns just the events since the
  // previous one.
  std::vector<std::string> take() { return std::move(events); }
};

struct DbLayoutEventsTest : DbLayoutsTest
{
  LayoutEventLog log;
  void SetUp() override
  {
    // The standard objects are made before the log is connected, so their creation leaves no
    // events in it.
    DbLayoutsTest::SetUp();
    SetKrDbExtension(&log);
    odDbLayoutManager()->addReactor(&log);
  }
  void TearDown() override
  {
    // Both registrations hold the address of a fixture member, so they are withdrawn before the
    // fixture is destroyed.
    odDbLayoutManager()->removeReactor(&log);
    SetKrDbExtension(nullptr);
    DbLayoutsTest::TearDown();
  }
  typedef std::vector<std::string> Events;
};

TEST_F(DbLayoutEventsTest, ChangesOfTheLayoutShownAreToldInOrder)
{
  const OdDbObjectId sheet = Objects::findLayoutNamed(db, L"Layout1");
  Objects::createLayout(db, L"Two", addXrecord(db));
  // The layout Two exists before this mark, so the undo below does not remove it and can show it
  // again.
  db->startUndoRecord();
  // None was chosen: the model layout was shown, so choosing it changes nothing seen.
  Objects::setCurrentLayout(db, L"Model");
  EXPECT_EQ(log.take(), Events{});
  db->setCurrentLayout(L"Layout1");
  // The old layout is told first, then the new one, and the switch is reported last.
  EXPECT_EQ(log.take(), (Events{"deactivate Model", "activate Layout1", "switched Layout1"}));
  // The same layout in other letters is no change, so nothing is told.
  odDbLayoutManager()->setCurrentLayout(L"LAYOUT1", db);
  EXPECT_EQ(log.take(), Events{});
  odDbLayoutManager()->renameLayout(L"layout1", L"Sheet", db);
  EXPECT_EQ(log.take(), Events{"renamed Layout1>Sheet"});
  // Renaming keeps the layout's id, so it stays current without a switch.
  EXPECT_EQ(Objects::currentLayoutId(db), sheet);

  // Deleting the layout shown leaves it for the model layout first.
  Objects::setCurrentLayout(db, L"Two");
  // Discards the events of choosing Two, so that the next comparison holds those of the deletion
  // alone.
  log.take();
  Objects::deleteLayout(db, L"Two");
  EXPECT_EQ(log.take(), (Events{"deactivate Two", "activate Model", "switched Model"}));

  // Undo and redo change the layout shown too.
  db->undo();
  // The steps are undone last first: Model back to Two, Two back to Sheet, then Layout1 back to
  // Model. The middle layout is activated as Sheet but deactivated as Layout1, because its
  // renaming is undone in between.
  EXPECT_EQ(log.take(), (Events{"deactivate Model", "activate Two", "switched Two", "deactivate Two",
                                "activate Sheet", "switched Sheet", "deactivate Layout1", "activate Model",
                                "switched Model"}));
  db->redo();
  const Events redone = log.take();
  ASSERT_FALSE(redone.empty());
  // Whatever steps the redo passes through, it must end on the state before the undo, with the
  // model layout shown.
  EXPECT_EQ(redone.back(), "switched Model");

  // Removed, the reactor hears nothing more; an unknown one is ignored.
  odDbLayoutManager()->removeReactor(&log);
  odDbLayoutManager()->removeReactor(nullptr);
  // The log is still installed as the extension here, so the silence covers the activation events
  // as well as the reactor's own.
  db->setCurrentLayout(L"Sheet");
  EXPECT_EQ(log.take(), Events{});
}

TEST_F(DbLayoutEventsTest, RefusedChangesTellNothing)
{
  EXPECT_EQ(errorCode([&] { db->setCurrentLayout(L"Nine"); }), eKeyNotFound);
  EXPECT_EQ(errorCode([&] { odDbLayoutManager()->setCurrentLayout(L"Layout1", nullptr); }), eNoDatabase);
  EXPECT_EQ(errorCode([&] { odDbLayoutManager()->renameLayout(L"Layout1", L"Model", db); }), eDuplicateRecordName);
  // All three calls fail before any event goes out, so no listener hears of a change that did not
  // happen.
  EXPECT_EQ(log.take(), Events{});
}

TEST_F(DbLayoutsTest, VariablesLiveInTheVariableDictionary)
{
  OdString value;
  EXPECT_FALSE(Objects::getVariable(db, L"HPTRANSPARENCY", value));
  Objects::setVariable(db, L"HPTRANSPARENCY", L"ByLayer");
  ASSERT_TRUE(Objects::getVariable(db, L"hptransparency", value));
  EXPECT_EQ(OdString(L"ByLayer"), value);
  OdDbDictionaryPtr vars = Objects::getVariableDictionaryId(db).safeOpenObject();
  const OdDbObjectId varId = vars->getAt(L"HPTRANSPARENCY");
  EXPECT_TRUE(varId.safeOpenObject()->isKindOf(OdDbDictionaryVar::desc()));
  // Closes the dictionary before the calls that follow, which may need it open for write.
  vars.release();

  Objects::setVariable(db, L"HPTRANSPARENCY", L"50");
  // A new value goes into the existing variable object, so the id noted earlier stays valid.
  EXPECT_EQ(varId, OdDbDictionaryPtr(Objects::getVariableDictionaryId(db).safeOpenObject())->getAt(L"HPTRANSPARENCY"));
  ASSERT_TRUE(Objects::getVariable(db, L"HPTRANSPARENCY", value));
  EXPECT_EQ(OdString(L"50"), value);

  EXPECT_TRUE(Objects::removeVariable(db, L"HPTRANSPARENCY"));
  // Removing a variable erases its object too and does not merely drop the entry.
  EXPECT_TRUE(varId.isErased());
  EXPECT_FALSE(Objects::getVariable(db, L"HPTRANSPARENCY", value));
  // A second removal finds nothing and says so by its result, without throwing.
  EXPECT_FALSE(Objects::removeVariable(db, L"HPTRANSPARENCY"));
}
}
