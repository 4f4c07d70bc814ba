// External references read through the host services: loading a drawing
// into its block with dependent layers, reloading after the file changed,
// unloading, binding, a missing file and references that come back to the
// host drawing.
#include "HostTestSupport.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/RxSystemServices.h>

#include <algorithm>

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
// another drawing, is refused and the block stays empty.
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
  OdDbBlockTablePtr blocks = read->getBlockTableId().safeOpenObject();
  EXPECT_FALSE(blocks->has(L"host")) << "nothing of the refused drawing arrives";
}

// A drawing that nests a reference kept in another folder: the nested one
// becomes a block of the host of its own, loaded once from the folder of the
// drawing that references it; the styles of each come as "name|style".
TEST_F(XrefManager, NestedReferencesAreLoadedIntoBlocksOfTheirOwn)
{
  std::filesystem::create_directories(root / "parts");
  std::filesystem::create_directories(root / "other");
  makeFile("other/B.dxf", drawingText("BL", line("BL")));
  OdDbDatabasePtr a = host();
  attach(a, L"../other/B.dxf", L"B");
  {
    OdDbBlockTablePtr table = a->getBlockTableId().safeOpenObject();
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(table->getAt(L"B"));
    OdDbBlockTableRecordPtr model = a->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(insert);
  }
  a->writeFile(odSystemServices()->createFile(text(root / "parts/A.dxf"), Oda::kFileWrite, Oda::kShareDenyNo,
                                              Oda::kCreateAlways),
               OdDb::kDxf, OdDb::kDHL_CURRENT);

  OdDbDatabasePtr db = host();
  OdDbBlockTableRecordPtr outer = attach(db, text(root / "parts/A.dxf"), L"A");
  ASSERT_EQ(OdDbXRefMan::load(outer), eOk);
  EXPECT_EQ(contents(outer), (std::vector<std::string>{"INSERT@0"}));
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  ASSERT_TRUE(table->has(L"B"));
  OdDbBlockTableRecordPtr nested = table->getAt(L"B").safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(nested->xrefStatus(), OdDb::kXrfResolved);
  EXPECT_EQ(contents(nested), (std::vector<std::string>{"LINE@B|BL"}));
  OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(db->getTextStyleTableId().safeOpenObject());
  for (const wchar_t* name : {L"Standard", L"A|Standard", L"B|Standard"})
    EXPECT_TRUE(styles->has(name)) << narrow(name);
  OdDbSymbolTableRecordPtr style = styles->getAt(L"A|Standard").safeOpenObject();
  EXPECT_TRUE(style->isDependent());
  EXPECT_FALSE(OdDbSymbolTableRecordPtr(styles->getAt(L"Standard").safeOpenObject())->isDependent());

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
  EXPECT_TRUE(styles->has(L"A$0$Standard"));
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
