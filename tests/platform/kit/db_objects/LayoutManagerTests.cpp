// The layout manager's sheet operations: new, copy, copy from another
// drawing, delete and tab order, their events and their undo.
#include "ObjectsTestSupport.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbLine.h>
#include <kit/DbViewport.h>

namespace
{
typedef OdDbDatabaseObjects Objects;

// Writes each event as a line of text in the order it arrives, so a single comparison covers
// names, order and the absence of further events.
class RecordingReactor : public OdDbLayoutManagerReactor
{
public:
  void layoutCreated(const OdString& name, const OdDbObjectId&) override { add("created", name); }
  void layoutToBeRemoved(const OdString& name, const OdDbObjectId&) override { add("toBeRemoved", name); }
  void layoutRemoved(const OdString& name, const OdDbObjectId& id) override
  {
    add("removed", name);
    // Read inside the callback, because the answer matters at that moment: the layout must already
    // be erased when layoutRemoved() is called.
    removedErased = id.isErased();
  }
  void layoutsReordered() override { events.push_back("reordered"); }
  void add(const char* what, const OdString& name) { events.push_back(std::string(what) + " " + name.toUtf8()); }

  std::vector<std::string> events;
  bool removedErased = false;
};

// Gives a drawing with the layouts Model and Layout1. The symbol tables come first, since the
// model and paper space ids are taken from them. The undo mark at the end keeps this set-up out of
// what a test undoes.
OdDbDatabasePtr newDrawing()
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  Objects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  db->startUndoRecord();
  return db;
}

OdDbLayoutPtr layout(OdDbDatabase* db, const OdString& name, OdDb::OpenMode mode = OdDb::kForRead)
{
  return Objects::findLayoutNamed(db, name).safeOpenObject(mode);
}

// Lists the sheets in tab order as name:order, for example Layout1:1. The model layout is left
// out.
std::vector<std::string> sheets(OdDbDatabase* db)
{
  std::vector<std::string> result;
  for (const OdDbObjectId& id : Objects::layoutsInTabOrder(db))
  {
    OdDbLayoutPtr l = id.safeOpenObject();
    if (!l->modelType())
      result.push_back(std::string(l->getLayoutName().toUtf8()) + ":" + std::to_string(l->getTabOrder()));
  }
  return result;
}

// Ids in the order the block holds them; tests rely on that order to tell which copied entity is
// which.
std::vector<OdDbObjectId> entities(const OdDbObjectId& blockId)
{
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

// The block is open for writing only during this call, so it can be opened again straight
// afterwards.
OdDbObjectId append(const OdDbObjectId& blockId, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
  return block->appendOdDbEntity(entity);
}

struct LayoutManagerTest : ::testing::Test
{
  OdDbDatabasePtr db;
  // The manager is obtained from a global function and not owned here, so whatever a test
  // registers with it has to be taken off again.
  OdDbLayoutManager* manager = odDbLayoutManager();
  // A static object is not deleted by reference counting; it lives exactly as long as the fixture.
  OdStaticRxObject<RecordingReactor> reactor;

  // The symbol tables give the sheets their blocks, as after the kit's start.
  void SetUp() override
  {
    odDbInitLayoutBlockHooks();
    db = newDrawing();
    // Added after the drawing is made, so the events of its own layouts are not recorded.
    manager->addReactor(&reactor);
  }
  void TearDown() override
  {
    // The reactor dies with the fixture, so the manager must let go of it before then. The hooks
    // are put back to an empty set, so they do not carry over into other tests.
    manager->removeReactor(&reactor);
    odDbSetLayoutBlockHooks(OdDbLayoutBlockHooks());
  }
};
} // namespace

TEST_F(LayoutManagerTest, ACopyTakesThePlotSettingsAndTheEntitiesWithTheActiveViewport)
{
  const OdDbObjectId sourceBlock = layout(db, L"Layout1")->getBlockTableRecordId();
  // The viewport is appended before the line, which is what makes copied[0] below the copied
  // viewport.
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setCenterPoint(OdGePoint3d(5.0, 5.0, 0.0));
  viewport->setWidth(8.0);
  viewport->setHeight(6.0);
  const OdDbObjectId viewportId = append(sourceBlock, viewport);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(3.0, 4.0, 0.0));
  append(sourceBlock, line);
  {
    // The block closes the source layout before it is copied.
    OdDbLayoutPtr source = layout(db, L"Layout1", OdDb::kForWrite);
    source->setPlotPaperSize(297.0, 210.0);
    source->setPlotCfgName(L"Office printer");
    source->setActiveViewportId(viewportId);
  }

  // The source is named in lower case on purpose: layout names are found without regard to case.
  const OdDbObjectId copyId = manager->copyLayout(L"layout1", L"Copy", db);
  OdDbLayoutPtr copy = copyId.safeOpenObject();
  EXPECT_EQ(OdString(L"Copy"), copy->getLayoutName());
  // Layout1 has tab 1, so the copy goes behind it.
  EXPECT_EQ(2, copy->getTabOrder());
  EXPECT_EQ(OdString(L"Office printer"), copy->getPlotCfgName());
  double width = 0, height = 0;
  copy->getPlotPaperSize(width, height);
  EXPECT_EQ(297.0, width);
  EXPECT_EQ(210.0, height);
  // An assertion that stops the test, since counting entities means nothing if both sheets share
  // one block.
  ASSERT_NE(sourceBlock, copy->getBlockTableRecordId());
  const std::vector<OdDbObjectId> copied = entities(copy->getBlockTableRecordId());
  ASSERT_EQ(2u, copied.size());
  EXPECT_EQ(2u, entities(sourceBlock).size()) << "the source keeps its entities";
  // The active viewport id has to be translated to the copied viewport; carried over as it is, it
  // would point into the source's block.
  EXPECT_NE(viewportId, copy->activeViewportId());
  EXPECT_EQ(copied[0], copy->activeViewportId()) << "the copy's own viewport is active";
  OdDbBlockTableRecordPtr block = copy->getBlockTableRecordId().safeOpenObject();
  // The link must hold both ways: the layout names its block and the block names the layout.
  EXPECT_EQ(copyId, block->getLayoutId());
  EXPECT_EQ((std::vector<std::string>{"created Copy"}), reactor.events);

  // Refused are the model layout as a source, a target name that differs from an existing one only
  // in case, and a source that does not exist.
  EXPECT_THROW(manager->copyLayout(L"Model", L"World", db), OdError);
  EXPECT_THROW(manager->copyLayout(L"Layout1", L"copy", db), OdError);
  EXPECT_THROW(manager->copyLayout(L"Nowhere", L"Other", db), OdError);
}

TEST_F(LayoutManagerTest, ASheetOfAnotherDrawingComesWithTheRecordsItsEntitiesUse)
{
  // Its layer Frame is absent from db, so the copied line can only keep its layer if the record
  // comes along.
  OdDbDatabasePtr other = newDrawing();
  {
    OdDbLayerTablePtr layers = other->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr frame = OdDbLayerTableRecord::createObject();
    frame->setName(L"Frame");
    layers->add(frame);
  }
  OdDbLinePtr line = OdDbLine::createObject();
  // Ties the line to the other drawing before it is appended, so that the layer name can be looked
  // up there.
  line->setDatabaseDefaults(other);
  line->setLayer(L"Frame");
  append(layout(other, L"Layout1")->getBlockTableRecordId(), line);
  layout(other, L"Layout1", OdDb::kForWrite)->setPlotPaperSize(594.0, 420.0);

  const OdDbObjectId id = manager->cloneLayout(layout(other, L"Layout1"), L"A2", db);
  OdDbLayoutPtr sheet = id.safeOpenObject();
  double width = 0, height = 0;
  sheet->getPlotPaperSize(width, height);
  EXPECT_EQ(594.0, width);
  const std::vector<OdDbObjectId> copied = entities(sheet->getBlockTableRecordId());
  ASSERT_EQ(1u, copied.size());
  // The copied entity must belong to the target drawing, not just be reachable from the new sheet.
  EXPECT_EQ(db.get(), copied[0].database());
  OdDbLinePtr copy = copied[0].safeOpenObject();
  EXPECT_EQ(OdString(L"Frame"), copy->layer());
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  EXPECT_TRUE(layers->has(L"Frame"));
  EXPECT_EQ((std::vector<std::string>{"Layout1:1", "A2:2"}), sheets(db));

  // The source must be in another drawing, and the model layout is refused here as well.
  EXPECT_THROW(manager->cloneLayout(layout(db, L"Layout1"), L"Self", db), OdError);
  EXPECT_THROW(manager->cloneLayout(layout(other, L"Model"), L"World", db), OdError);
}

TEST_F(LayoutManagerTest, DeletingTheFirstSheetPassesThePaperBlockOnAndUndoBringsItBack)
{
  // Layout1 owns this block at the start, so deleting that sheet takes away the drawing's current
  // paper space.
  const OdDbObjectId paper = db->getPaperSpaceId();
  OdDbObjectId secondBlock;
  manager->createLayout(L"Second", db, &secondBlock);
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = append(paper, line);
  // Sets the creation of Second and the line apart from the deletion, so undo() brings Layout1
  // back and leaves Second in place.
  db->startUndoRecord();

  manager->deleteLayout(L"Layout1", db);
  EXPECT_EQ((std::vector<std::string>{"created Second", "toBeRemoved Layout1", "removed Layout1"}), reactor.events);
  EXPECT_TRUE(reactor.removedErased);
  // The remaining sheet's block takes over both the role and the name of the paper space.
  EXPECT_EQ(secondBlock, db->getPaperSpaceId());
  OdDbBlockTableRecordPtr block = secondBlock.safeOpenObject();
  EXPECT_EQ(OdString(L"*Paper_Space"), block->getName());
  // Closes the block record before undo() has to change it.
  block.release();
  EXPECT_TRUE(paper.isErased());
  EXPECT_TRUE(lineId.isErased());
  // The gap is closed: Second moves from tab 2 to tab 1.
  EXPECT_EQ((std::vector<std::string>{"Second:1"}), sheets(db));
  EXPECT_THROW(manager->deleteLayout(L"Second", db), OdError) << "the last sheet stays";
  EXPECT_THROW(manager->deleteLayout(L"Model", db), OdError);

  db->undo();
  EXPECT_EQ((std::vector<std::string>{"Layout1:1", "Second:2"}), sheets(db));
  // Undo returns the paper space role to the first block and brings back the entities erased with
  // it.
  EXPECT_EQ(paper, db->getPaperSpaceId());
  EXPECT_FALSE(lineId.isErased());
}

TEST_F(LayoutManagerTest, TabOrderMovesASheetAndTellsTheReactors)
{
  manager->createLayout(L"B", db);
  manager->createLayout(L"C", db);
  // Drops the two created events, so that only those of the moves remain.
  reactor.events.clear();
  // The others shift up by one: Layout1, B, C becomes C, Layout1, B.
  manager->setTabOrder(L"c", 1, db);
  EXPECT_EQ((std::vector<std::string>{"C:1", "Layout1:2", "B:3"}), sheets(db));
  // A position past the end means the last tab, so C lands on 3 instead of the call failing.
  manager->setTabOrder(L"C", 99, db);
  EXPECT_EQ((std::vector<std::string>{"Layout1:1", "B:2", "C:3"}), sheets(db));
  // One event for each call, however many sheets change their number.
  EXPECT_EQ((std::vector<std::string>{"reordered", "reordered"}), reactor.events);
  EXPECT_THROW(manager->setTabOrder(L"Model", 1, db), OdError);
}
