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
  EXPECT_EQ(OdDbXRefMan::load(through), eSelfReference);
  EXPECT_EQ(through->xrefStatus(), OdDb::kXrfUnresolved);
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
