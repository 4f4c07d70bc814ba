// The external-reference graph of a drawing and the detach of a reference.
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbXrefGraph.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Stands in for the host's list of loaded drawings, keyed by block name. It holds plain pointers,
// so the tests must keep the databases alive while they are listed.
std::map<std::wstring, OdDbDatabase*>& loaded()
{
  static std::map<std::wstring, OdDbDatabase*> map;
  return map;
}
// The function the kit is given to find a reference's database. The key must match the block's
// name exactly, and null means that the drawing isn't loaded.
OdDbDatabase* findLoaded(const OdDbBlockTableRecord* pBlock, bool)
{
  auto it = loaded().find(pBlock->getName().c_str());
  return it == loaded().end() ? nullptr : it->second;
}

class XrefGraph : public ::testing::Test
{
protected:
  void SetUp() override { odDbSetXrefDatabaseHook(&findLoaded); }
  void TearDown() override
  {
    // Both the hook and the list outlive a test. The list is emptied because its pointers lead to
    // databases that end with the test.
    odDbSetXrefDatabaseHook(nullptr);
    loaded().clear();
  }

  static OdDbDatabasePtr drawing()
  {
    OdDbDatabasePtr pDb = OdDbDatabase::createObject();
    pDb->createDefaultSymbolTables();
    return pDb;
  }
  // Adds a block and returns its id. With xref set it also gets a path, the name plus ".dxf", and
  // the flag that marks it as an external reference; no such file need exist.
  static OdDbObjectId block(OdDbDatabase* pDb, const OdString& name, bool xref)
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    pBlock->setName(name);
    if (xref)
    {
      pBlock->setPathName(name + L".dxf");
      pBlock->setBlockFlags(OdDbBlockTableRecord::kExternalReference);
    }
    OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite));
    return pTable->add(pBlock);
  }
  // Places a reference to the block in another block, or in model space when no owner is given.
  static OdDbObjectId insert(OdDbDatabase* pDb, const OdDbObjectId& blockId, OdDbObjectId into = OdDbObjectId::kNull)
  {
    if (into.isNull())
      into = pDb->getModelSpaceId();
    OdDbBlockReferencePtr pReference = OdDbBlockReference::createObject();
    pReference->setBlockTableRecord(blockId);
    OdDbBlockTableRecordPtr pOwner = OdDbBlockTableRecord::cast(into.openObject(OdDb::kForWrite));
    return pOwner->appendOdDbEntity(pReference);
  }
};
}

// Expected graph: the drawing itself, A, B and C make four nodes; Plain and Holder are ordinary
// blocks and get none. The drawing points to A and, through Holder, to C. B is placed in A's
// drawing and not in the host, so its one incoming edge is from A.
TEST_F(XrefGraph, NodesForTheDrawingAndEachReference)
{
  OdDbDatabasePtr pDb = drawing();
  block(pDb, L"Plain", false);
  const OdDbObjectId a = block(pDb, L"A", true);
  const OdDbObjectId b = block(pDb, L"B", true);
  const OdDbObjectId c = block(pDb, L"C", true);
  insert(pDb, a);
  insert(pDb, a); // a second insertion adds no second edge
  // a reference inside an ordinary block counts for the drawing
  const OdDbObjectId plain2 = block(pDb, L"Holder", false);
  insert(pDb, c, plain2);
  OdDbDatabasePtr pA = drawing();
  insert(pA, block(pA, L"b", true)); // names match without regard to case
  // The list must be filled before the graph is built, since the edge from A to B can be found
  // only by looking into A's drawing.
  loaded()[L"A"] = pA;

  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(pDb, graph);
  ASSERT_EQ(graph.numNodes(), 4);
  OdDbXrefGraphNode* pRoot = graph.hostDwg();
  ASSERT_EQ(pRoot, graph.rootNode());
  EXPECT_TRUE(pRoot->btrId().isNull());
  EXPECT_EQ(pRoot->database(), pDb.get());
  OdDbXrefGraphNode* pA_ = graph.xrefNode(a);
  OdDbXrefGraphNode* pB_ = graph.xrefNode(b);
  OdDbXrefGraphNode* pC_ = graph.xrefNode(c);
  ASSERT_TRUE(pA_ && pB_ && pC_);
  EXPECT_EQ(pA_->name(), OdString(L"A"));
  EXPECT_EQ(pA_->database(), pA.get());
  // B is not in the list of loaded drawings, so its node exists without a database.
  EXPECT_EQ(pB_->database(), nullptr);

  EXPECT_EQ(pRoot->numIn(), 0);
  ASSERT_EQ(pRoot->numOut(), 2);
  EXPECT_EQ(pRoot->out(0), pA_);
  EXPECT_EQ(pRoot->out(1), pC_);
  ASSERT_EQ(pB_->numIn(), 1);
  EXPECT_EQ(pB_->in(0), pA_);
  EXPECT_EQ(pA_->in(0), pRoot);
  // B has a single incoming edge, so 1 is already past the end and throws.
  EXPECT_THROW(pB_->in(1), OdError);
  // The host's node has a null block id, yet looking up null must not find it.
  EXPECT_EQ(graph.xrefNode(OdDbObjectId::kNull), nullptr);

  // built again from scratch
  OdDbXrefGraph::getFrom(pDb, graph);
  // A rebuild replaces the old nodes; adding to them would give eight. The node pointers taken
  // earlier are not used after this.
  EXPECT_EQ(graph.numNodes(), 4);
  EXPECT_THROW(OdDbXrefGraph::getFrom(nullptr, graph), OdError);
}

// An edge needs both ends in the graph it is added to, and a node that belongs to one graph is
// refused by another. Null is refused too, and the first node added becomes the root.
TEST_F(XrefGraph, EdgesBelongToOneGraph)
{
  OdDbGraph graph, other;
  OdDbGraphNode* pFirst = new OdDbXrefGraphNode(L"1", OdDbObjectId::kNull, nullptr);
  OdDbGraphNode* pSecond = new OdDbXrefGraphNode(L"2", OdDbObjectId::kNull, nullptr);
  OdDbGraphNode* pStranger = new OdDbXrefGraphNode(L"3", OdDbObjectId::kNull, nullptr);
  graph.addNode(pFirst);
  graph.addNode(pSecond);
  other.addNode(pStranger);
  EXPECT_THROW(graph.addNode(pStranger), OdError);
  EXPECT_THROW(graph.addNode(nullptr), OdError);
  EXPECT_THROW(graph.addEdge(pFirst, pStranger), OdError);
  graph.addEdge(pFirst, pSecond);
  // Adding the same edge again is accepted without an error and changes nothing: the counts stay
  // at 1.
  graph.addEdge(pFirst, pSecond);
  EXPECT_EQ(pFirst->numOut(), 1);
  EXPECT_EQ(pSecond->numIn(), 1);
  EXPECT_EQ(graph.rootNode(), pFirst);
}

// A is inserted once in model space and once inside Holder, and both insertions go with it. Holder
// and its own insertion stay, although Holder contained one of them.
TEST_F(XrefGraph, DetachErasesTheReferenceAndItsInsertions)
{
  OdDbDatabasePtr pDb = drawing();
  const OdDbObjectId a = block(pDb, L"A", true);
  const OdDbObjectId holder = block(pDb, L"Holder", false);
  const OdDbObjectId inModel = insert(pDb, a);
  const OdDbObjectId inHolder = insert(pDb, a, holder);
  const OdDbObjectId other = insert(pDb, holder);
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(a.openObject(OdDb::kForWrite));
    EXPECT_EQ(OdDbXRefMan::detach(pBlock), eOk);
  }
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(inModel.isErased());
  EXPECT_TRUE(inHolder.isErased());
  EXPECT_FALSE(other.isErased());
  EXPECT_FALSE(holder.isErased());

  // Three refusals, each with its own code: a block that is no external reference, a null pointer,
  // and a block that carries the flag but was never added to a database.
  OdDbBlockTableRecordPtr pPlain = OdDbBlockTableRecord::cast(holder.openObject(OdDb::kForWrite));
  EXPECT_EQ(OdDbXRefMan::detach(pPlain), eNotApplicable);
  EXPECT_EQ(OdDbXRefMan::detach(nullptr), eNullObjectPointer);
  OdDbBlockTableRecordPtr pLoose = OdDbBlockTableRecord::createObject();
  pLoose->setBlockFlags(OdDbBlockTableRecord::kExternalReference);
  EXPECT_EQ(OdDbXRefMan::detach(pLoose), eNoDatabase);
}

TEST_F(XrefGraph, EachReferenceTellsWhetherItsDrawingIsLoadedThereOrMissing)
{
  // mkdtemp writes the unique name over the six X characters, so this must be a writable array and
  // not a pointer to a literal.
  char folder[] = "/tmp/xref_status_XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string there = std::string(folder) + "/there.dxf";
  // An empty file is enough: the status expected for it depends on the file being there, not on
  // its content.
  std::FILE* file = std::fopen(there.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);

  OdDbDatabasePtr pDb = drawing();
  struct Case
  {
    const wchar_t* name;
    std::string path;
    bool loaded;
    OdDb::XrefStatus status;
  };
  // The first row is loaded although its file doesn't exist, which shows that a loaded drawing
  // counts before the disc is asked. The other two are not loaded and differ just in whether the
  // file is there.
  const Case cases[] = {
    {L"Loaded", std::string(folder) + "/gone.dxf", true, OdDb::kXrfResolved},
    {L"OnDisc", there, false, OdDb::kXrfUnloaded},
    {L"Moved", std::string(folder) + "/moved.dxf", false, OdDb::kXrfFileNotFound},
  };
  OdDbDatabasePtr pLoaded = drawing();
  std::vector<OdDbObjectId> ids;
  for (const Case& c : cases)
  {
    const OdDbObjectId id = block(pDb, c.name, true);
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
    // Replaces the path that block() made from the name.
    pBlock->setPathName(OdString::fromUtf8(c.path.c_str()));
    if (c.loaded)
      loaded()[c.name] = pLoaded;
    ids.push_back(id);
  }
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(pDb, graph);
  EXPECT_EQ(graph.hostDwg()->xrefStatus(), OdDb::kXrfNotAnXref);
  // ids was filled in table order, so one index serves both arrays.
  for (size_t i = 0; i < ids.size(); ++i)
  {
    SCOPED_TRACE(OdString(cases[i].name).toUtf8());
    ASSERT_NE(graph.xrefNode(ids[i]), nullptr);
    EXPECT_EQ(graph.xrefNode(ids[i])->xrefStatus(), cases[i].status);
  }
  // The file goes first, because rmdir removes only an empty folder.
  std::remove(there.c_str());
  ::rmdir(folder);
}
