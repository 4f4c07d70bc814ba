// External references read through the host services: loading a drawing
// into its block with dependent layers, reloading after the file changed,
// unloading, binding, a missing file and references that come back to the
// host drawing.
#include "HostTestSupport.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace
{
// A drawing in the exchange format's plainest form: a layer and entities on it.
std::string drawingText(const std::string& layer, const std::string& entities)
{
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n" + layer +
         "\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
         "0\nENDSEC\n0\nEOF\n";
}

std::string circle(const std::string& layer) { return "0\nCIRCLE\n8\n" + layer + "\n10\n0\n20\n0\n30\n0\n40\n1\n"; }
std::string line(const std::string& layer)
{
  return "0\nLINE\n8\n" + layer + "\n10\n0\n20\n0\n30\n0\n11\n4\n21\n0\n31\n0\n";
}

// A line type of a dash and a gap; with a style, the dash is drawn as text
// of the style.
OdDbObjectId addLinetype(OdDbDatabase* db, const OdString& name, double dash,
                         const OdDbObjectId& style = OdDbObjectId())
{
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
  record->setName(name);
  record->setNumDashes(2);
  record->setDashLengthAt(0, dash);
  record->setDashLengthAt(1, -0.25);
  record->setPatternLength(dash + 0.25);
  if (!style.isNull())
  {
    record->setShapeStyleAt(0, style);
    record->setTextAt(0, L"X");
  }
  OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  return table->add(record);
}

OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecordPtr record, const OdString& name)
{
  record->setName(name);
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.safeOpenObject(OdDb::kForWrite));
  return table->add(record);
}

OdDbObjectId recordOf(const OdDbObjectId& tableId, const OdString& name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.safeOpenObject());
  return table->has(name) ? table->getAt(name) : OdDbObjectId();
}

class XrefManager : public TempFolderTest
{
protected:
  OdSmartPtr<RecordingServices> services = newRecordingServices();

  OdDbDatabasePtr host() { return services->createDatabase(true, OdDb::kMetric); }
  static OdDbBlockTableRecordPtr attach(OdDbDatabase* db, const OdString& path, const OdString& name)
  {
    return OdDbXRefManExt::addNewXRefDefBlock(db, path, name, false);
  }
  static std::vector<std::string> contents(OdDbBlockTableRecord* block)
  {
    std::vector<std::string> kinds;
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
    {
      OdDbEntityPtr entity = it->entity();
      kinds.push_back(narrow(entity->isA()->dxfName()) + "@" + narrow(entity->layer()));
    }
    return kinds;
  }
  // parts/A.dxf, which inserts the reference ../other/B.dxf. A's insert of
  // B is dashed and on a dashed layer; HIDDEN and TEXTLINE (and the style of
  // its text) are used by nothing.
  void writeNestingA()
  {
    OdDbDatabasePtr a = host();
    attach(a, L"../other/B.dxf", L"B");
    {
      const OdDbObjectId dashed = addLinetype(a, L"DASHED", 0.5);
      addLinetype(a, L"HIDDEN", 0.1);
      addLinetype(a, L"TEXTLINE", 1,
                  addRecord(a->getTextStyleTableId(), OdDbTextStyleTableRecord::createObject(), L"LT_TEXT"));
      OdDbLayerTableRecordPtr door = OdDbLayerTableRecord::createObject();
      door->setLinetypeObjectId(dashed);
      const OdDbObjectId doorId = addRecord(a->getLayerTableId(), door, L"DOOR");
      OdDbBlockTablePtr table = a->getBlockTableId().safeOpenObject();
      OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
      insert->setBlockTableRecord(table->getAt(L"B"));
      insert->setLayer(doorId);
      insert->setLinetype(dashed);
      OdDbBlockTableRecordPtr model = a->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      model->appendOdDbEntity(insert);
    }
    a->writeFile(odSystemServices()->createFile(text(root / "parts/A.dxf"), Oda::kFileWrite, Oda::kShareDenyNo,
                                                Oda::kCreateAlways),
                 OdDb::kDxf, OdDb::kDHL_CURRENT);
  }
};

TEST_F(XrefManager, LoadingCopiesTheModelUnderDependentLayersAndReloadingFollowsTheFile)
{
  const auto part = makeFile("part.dxf", drawingText("PART", circle("PART")));
  OdDbDatabasePtr db = host();
  OdDbBlockTableRecordPtr block = attach(db, text(part), L"part");
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfUnresolved);
  ASSERT_EQ(OdDbXRefMan::load(block), eOk);
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfResolved);
  EXPECT_EQ(contents(block), (std::vector<std::string>{"CIRCLE@part|PART"}));
  EXPECT_NE(block->xrefDatabase(), nullptr);
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().safeOpenObject());
  ASSERT_TRUE(layers->has(L"part|PART"));
  OdDbSymbolTableRecordPtr layer = layers->getAt(L"part|PART").safeOpenObject();
  EXPECT_TRUE(layer->isDependent() && layer->isResolved());
  EXPECT_EQ(layer->xrefBlockId(), block->objectId());

  makeFile("part.dxf", drawingText("PART", circle("PART") + line("PART")));
  ASSERT_EQ(OdDbXRefMan::reload(block), eOk);
  EXPECT_EQ(contents(block), (std::vector<std::string>{"CIRCLE@part|PART", "LINE@part|PART"}));

  ASSERT_EQ(OdDbXRefMan::unload(block), eOk);
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfUnloaded);
  EXPECT_TRUE(contents(block).empty());
  EXPECT_EQ(block->xrefDatabase(), nullptr);
}

TEST_F(XrefManager, AMissingFileIsReportedAndTheBlockKeepsWhatItHeld)
{
  const auto part = makeFile("part.dxf", drawingText("PART", circle("PART")));
  OdDbDatabasePtr db = host();
  OdDbBlockTableRecordPtr block = attach(db, text(part), L"part");
  ASSERT_EQ(OdDbXRefMan::load(block), eOk);
  std::filesystem::remove(part);
  EXPECT_EQ(OdDbXRefMan::reload(block), eFileNotFound);
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfFileNotFound);
  EXPECT_EQ(contents(block), (std::vector<std::string>{"CIRCLE@part|PART"}));
  OdDbBlockTableRecordPtr missing = attach(db, text(root / "none.dxf"), L"none");
  EXPECT_EQ(OdDbXRefMan::load(missing), eFileNotFound);
}

TEST_F(XrefManager, BindingMakesAnOrdinaryBlockWithItsLayersRenamed)
{
  const auto part = makeFile("part.dxf", drawingText("PART", circle("PART")));
  OdDbDatabasePtr db = host();
  OdDbBlockTableRecordPtr block = attach(db, text(part), L"part");
  EXPECT_EQ(OdDbXRefMan::bind(block), eNotApplicable);  // not loaded yet
  ASSERT_EQ(OdDbXRefMan::load(block), eOk);
  ASSERT_EQ(OdDbXRefMan::bind(block), eOk);
  EXPECT_FALSE(block->isFromExternalReference());
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfNotAnXref);
  EXPECT_EQ(contents(block), (std::vector<std::string>{"CIRCLE@part$0$PART"}));
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().safeOpenObject());
  EXPECT_FALSE(layers->has(L"part|PART"));
  EXPECT_FALSE(OdDbSymbolTableRecordPtr(layers->getAt(L"part$0$PART").safeOpenObject())->isDependent());
}

// A drawing that references the file of the host, directly or through
// another drawing, is refused and the block stays empty; the warning names
// the file that closes the loop.
TEST_F(XrefManager, AReferenceThatLeadsBackToTheHostIsRefused)
{
  const auto hostPath = makeFile("host.dxf", drawingText("A", circle("A")));
  OdDbDatabasePtr read = services->readFile(text(hostPath));
  OdDbBlockTableRecordPtr self = attach(read, text(hostPath), L"self");
  EXPECT_EQ(OdDbXRefMan::load(self), eSelfReference);
  EXPECT_TRUE(contents(self).empty());

  // middle.dxf references host.dxf: attaching middle to the host comes back to it
  OdDbDatabasePtr middle = host();
  attach(middle, text(hostPath), L"host");
  const auto middlePath = root / "middle.dxf";
  ASSERT_NE(odSystemServices(), nullptr);
  middle->writeFile(odSystemServices()->createFile(text(middlePath), Oda::kFileWrite, Oda::kShareDenyNo,
                                                   Oda::kCreateAlways),
                    OdDb::kDxf, OdDb::kDHL_CURRENT);
  OdDbBlockTableRecordPtr through = attach(read, text(middlePath), L"middle");
  services->warnings.clear();
  EXPECT_EQ(OdDbXRefMan::load(through), eSelfReference);
  EXPECT_EQ(through->xrefStatus(), OdDb::kXrfUnresolved);
  ASSERT_EQ(services->warnings.size(), 1u);
  EXPECT_NE(services->warnings[0].find("\"middle\""), std::string::npos) << services->warnings[0];
  // the warning names the file whose reference closes the loop
  EXPECT_NE(services->warnings[0].find(narrow(text(middlePath)) + "\" closes the loop"), std::string::npos)
      << services->warnings[0];
  OdDbBlockTablePtr blocks = read->getBlockTableId().safeOpenObject();
  EXPECT_FALSE(blocks->has(L"host")) << "nothing of the refused drawing arrives";
}

// A drawing that nests a reference kept in another folder: the nested one
// becomes a block of the host of its own, loaded once from the folder of the
// drawing that references it; the text styles and line types of each come
// as "name|record", the built-in line types stay the host's own.
TEST_F(XrefManager, NestedReferencesAreLoadedIntoBlocksOfTheirOwn)
{
  std::filesystem::create_directories(root / "parts");
  std::filesystem::create_directories(root / "other");
  makeFile("other/B.dxf", drawingText("BL", line("BL")));
  writeNestingA();

  OdDbDatabasePtr db = host();
  const OdDbObjectId hostDashed = addLinetype(db, L"DASHED", 2);
  OdDbBlockTableRecordPtr outer = attach(db, text(root / "parts/A.dxf"), L"A");
  ASSERT_EQ(OdDbXRefMan::load(outer), eOk);
  EXPECT_EQ(contents(outer), (std::vector<std::string>{"INSERT@A|DOOR"}));
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  ASSERT_TRUE(table->has(L"B"));
  OdDbBlockTableRecordPtr nested = table->getAt(L"B").safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(nested->xrefStatus(), OdDb::kXrfResolved);
  EXPECT_EQ(contents(nested), (std::vector<std::string>{"LINE@B|BL"}));
  // Per table: the host's own record, A's of the name, the others there and
  // the names that must not arise (the built-in line types are the host's).
  const struct
  {
    OdDbObjectId table;
    const wchar_t* own;
    const wchar_t* dependent;
    std::vector<const wchar_t*> present, absent;
  } tables[] = {
      {db->getTextStyleTableId(), L"Standard", L"A|Standard", {L"B|Standard", L"A|LT_TEXT"}, {}},
      {db->getLinetypeTableId(), L"DASHED", L"A|DASHED",
       {L"A|HIDDEN", L"A|TEXTLINE", L"ByLayer", L"ByBlock", L"Continuous"},
       {L"A|ByLayer", L"A|ByBlock", L"A|Continuous", L"B|Continuous", L"B|DASHED"}},
  };
  for (const auto& t : tables)
  {
    for (const wchar_t* name : t.present)
      EXPECT_FALSE(recordOf(t.table, name).isNull()) << narrow(name);
    for (const wchar_t* name : t.absent)
      EXPECT_TRUE(recordOf(t.table, name).isNull()) << narrow(name);
    ASSERT_FALSE(recordOf(t.table, t.dependent).isNull()) << narrow(t.dependent);
    OdDbSymbolTableRecordPtr record = recordOf(t.table, t.dependent).safeOpenObject();
    EXPECT_TRUE(record->isDependent() && record->isResolved()) << narrow(t.dependent);
    EXPECT_EQ(record->xrefBlockId(), outer->objectId()) << narrow(t.dependent);
    EXPECT_FALSE(OdDbSymbolTableRecordPtr(recordOf(t.table, t.own).safeOpenObject())->isDependent());
  }
  // A's insert and its layer draw with A's DASHED, B's layer with the host's
  // Continuous; the text of A's unused line type is drawn in A's style.
  const OdDbObjectId aDashed = recordOf(db->getLinetypeTableId(), L"A|DASHED");
  EXPECT_NE(aDashed, hostDashed);
  OdDbBlockTableRecordIteratorPtr first = outer->newIterator();
  EXPECT_EQ(first->entity()->linetypeId(), aDashed);
  OdDbLayerTableRecordPtr door = recordOf(db->getLayerTableId(), L"A|DOOR").safeOpenObject();
  EXPECT_EQ(door->linetypeObjectId(), aDashed);
  OdDbLayerTableRecordPtr bl = recordOf(db->getLayerTableId(), L"B|BL").safeOpenObject();
  EXPECT_EQ(bl->linetypeObjectId(), db->getLinetypeContinuousId());
  OdDbLinetypeTableRecordPtr textLine = recordOf(db->getLinetypeTableId(), L"A|TEXTLINE").safeOpenObject();
  EXPECT_EQ(textLine->shapeStyleAt(0), recordOf(db->getTextStyleTableId(), L"A|LT_TEXT"));

  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(db, graph);
  OdDbXrefGraphNode* a_node = graph.xrefNode(outer->objectId());
  OdDbXrefGraphNode* b_node = graph.xrefNode(nested->objectId());
  ASSERT_TRUE(a_node != nullptr && b_node != nullptr);
  ASSERT_EQ(a_node->numOut(), 1);
  EXPECT_EQ(a_node->out(0), b_node);
  ASSERT_EQ(b_node->numIn(), 1);
  EXPECT_EQ(b_node->in(0), a_node);

  // Loading the outer one again leaves the nested one loaded as it was.
  OdDbDatabase* loaded = nested->xrefDatabase();
  nested = nullptr;
  ASSERT_EQ(OdDbXRefMan::reload(outer), eOk);
  nested = table->getAt(L"B").safeOpenObject();
  EXPECT_EQ(nested->xrefDatabase(), loaded);
  EXPECT_EQ(contents(nested), (std::vector<std::string>{"LINE@B|BL"}));
  ASSERT_EQ(OdDbXRefMan::bind(outer), eOk);
  for (const auto& t : tables)
  {
    const OdString bound = OdString(L"A$0$") + OdString(t.dependent).mid(2);
    ASSERT_FALSE(recordOf(t.table, bound).isNull()) << narrow(bound);
    EXPECT_FALSE(OdDbSymbolTableRecordPtr(recordOf(t.table, bound).safeOpenObject())->isDependent());
    EXPECT_TRUE(recordOf(t.table, t.dependent).isNull()) << narrow(t.dependent);
    EXPECT_FALSE(recordOf(t.table, t.own).isNull()) << narrow(t.own);
  }
  EXPECT_EQ(recordOf(db->getLinetypeTableId(), L"A$0$DASHED"), aDashed);
  EXPECT_TRUE(recordOf(db->getLinetypeTableId(), L"A$0$Continuous").isNull());
}

// A reference that a file nests is found again from the folder of that file
// (a reload of it in the host), whether the file came as a reference or was
// inserted as a block.
TEST_F(XrefManager, ANestedReferenceIsFoundAgainWhereItsFileIs)
{
  std::filesystem::create_directories(root / "parts");
  std::filesystem::create_directories(root / "other");
  makeFile("other/B.dxf", drawingText("BL", line("BL")));
  writeNestingA();
  const OdString a = text(root / "parts/A.dxf");
  const struct
  {
    const char* how;
    std::function<void(OdDbDatabase*)> bring;
  } ways[] = {
      {"as a reference", [&](OdDbDatabase* db) { ASSERT_EQ(OdDbXRefMan::load(attach(db, a, L"A")), eOk); }},
      {"as a block", [&](OdDbDatabase* db) {
         OdDbDatabasePtr source = services->readFile(a);
         db->insert(L"A", source.get(), true);
         OdDbXRefMan::loadNested(db, source.get());
       }},
  };
  for (const auto& way : ways)
  {
    SCOPED_TRACE(way.how);
    OdDbDatabasePtr db = host();
    way.bring(db.get());
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
    ASSERT_TRUE(table->has(L"B"));
    OdDbBlockTableRecordPtr nested = table->getAt(L"B").safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(nested->xrefStatus(), OdDb::kXrfResolved);
    EXPECT_EQ(OdDbXRefMan::reload(nested), eOk);
    EXPECT_EQ(nested->xrefStatus(), OdDb::kXrfResolved);
    EXPECT_EQ(contents(nested), (std::vector<std::string>{"LINE@B|BL"}));
  }
}

TEST_F(XrefManager, TheReferencesOfABlockAreListedDirectlyOrThroughOtherBlocks)
{
  OdDbDatabasePtr db = host();
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  auto makeBlock = [&](const wchar_t* name) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    return table->add(record);
  };
  const OdDbObjectId inner = makeBlock(L"inner"), outer = makeBlock(L"outer");
  auto insert = [&](const OdDbObjectId& block, const OdDbObjectId& into) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    OdDbBlockTableRecordPtr owner = into.safeOpenObject(OdDb::kForWrite);
    return owner->appendOdDbEntity(reference);
  };
  const OdDbObjectId nested = insert(inner, outer);
  const OdDbObjectId direct = insert(inner, db->getModelSpaceId());
  const OdDbObjectId outerRef = insert(outer, db->getModelSpaceId());
  OdDbBlockTableRecordPtr record = inner.safeOpenObject();
  OdDbObjectIdArray ids;
  ASSERT_EQ(record->getBlockReferenceIds(ids), eOk);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_NE(std::find(ids.begin(), ids.end(), nested), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), direct), ids.end());
  ASSERT_EQ(record->getBlockReferenceIds(ids, false), eOk);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_NE(std::find(ids.begin(), ids.end(), outerRef), ids.end());
}

TEST_F(XrefManager, AFileThatIsNoDrawingIsRefusedWithTheReadersError)
{
  const auto junk = makeFile("junk.dxf", "no drawing at all");
  OdDbDatabasePtr db = host();
  OdDbBlockTableRecordPtr block = attach(db, text(junk), L"junk");
  const OdResult result = OdDbXRefMan::load(block);
  EXPECT_NE(result, eOk);
  EXPECT_TRUE(contents(block).empty());
  EXPECT_EQ(block->xrefDatabase(), nullptr);
  EXPECT_EQ(OdDbXRefMan::load(nullptr), eNullObjectPointer);
}
} // namespace
