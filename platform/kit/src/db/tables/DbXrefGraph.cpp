/*
 * Builds a graph of a drawing and its external references, and detaches a reference from its
 * drawing. The graph owns its nodes, while the edges are plain pointers held in both end nodes.
 * getFrom puts the drawing in first as the root, adds one node for each external-reference block,
 * and only then links them by the names each loaded drawing inserts. Detaching works on the
 * drawing itself and leaves any graph built earlier as it was.
 */
#include <kit/DbXrefGraph.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbBaseHostAppServices.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/OdError.h>

#include <sys/stat.h>

#include <algorithm>

// --- Graph ---

OdDbGraphNode::~OdDbGraphNode() = default;

OdDbGraphNode* OdDbGraphNode::out(int index) const
{
  if (index < 0 || index >= numOut())
    throw OdError(eInvalidIndex);
  return m_out[unsigned(index)];
}

OdDbGraphNode* OdDbGraphNode::in(int index) const
{
  if (index < 0 || index >= numIn())
    throw OdError(eInvalidIndex);
  return m_in[unsigned(index)];
}

OdDbGraph::~OdDbGraph() = default;

OdDbGraphNode* OdDbGraph::node(int index) const
{
  if (index < 0 || index >= numNodes())
    throw OdError(eInvalidIndex);
  return m_nodes[size_t(index)].get();
}

// The root is simply the node added first, so the order of addNode calls matters.
OdDbGraphNode* OdDbGraph::rootNode() const { return m_nodes.empty() ? nullptr : m_nodes.front().get(); }

void OdDbGraph::addNode(OdDbGraphNode* pNode)
{
  // The graph takes ownership, so a node that already has an owner is refused; two graphs would
  // otherwise both delete it.
  if (!pNode || pNode->m_pOwner)
    throw OdError(eInvalidInput);
  pNode->m_pOwner = this;
  m_nodes.emplace_back(pNode);
}

void OdDbGraph::addEdge(OdDbGraphNode* pFrom, OdDbGraphNode* pTo)
{
  if (!pFrom || !pTo || pFrom->m_pOwner != this || pTo->m_pOwner != this)
    throw OdError(eInvalidInput);
  // Checking one side is enough, because both lists are always extended together.
  if (pFrom->m_out.contains(pTo))
    return;
  pFrom->m_out.append(pTo);
  pTo->m_in.append(pFrom);
}

// Destroys the nodes, so pointers obtained from the graph before this call must not be used again.
void OdDbGraph::reset() { m_nodes.clear(); }

// --- External-reference graph ---

OdDbXrefGraphNode::OdDbXrefGraphNode(const OdString& name, const OdDbObjectId& btrId, OdDbDatabase* pDb)
  : m_name(name), m_btrId(btrId), m_pDb(pDb)
{
}

namespace
{
OdDbObjectIdArray blockIds(const OdDbDatabase* pDb)
{
  OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject());
  return pTable.isNull() ? OdDbObjectIdArray() : pTable->recordIds();
}

// The names of the external-reference blocks that the drawing inserts (in
// blocks of its own, not inside other references), in the order found.
std::vector<OdString> insertedXrefNames(const OdDbDatabase* pDb)
{
  std::vector<OdString> names;
  for (const OdDbObjectId& blockId : blockIds(pDb))
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject());
    if (pBlock.isNull() || pBlock->isFromExternalReference())
      continue;
    for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    {
      OdDbBlockReferencePtr pRef = OdDbBlockReference::cast(it->objectId().openObject());
      if (pRef.isNull())
        continue;
      OdDbBlockTableRecordPtr pTarget = OdDbBlockTableRecord::cast(pRef->blockTableRecord().openObject());
      if (pTarget.isNull() || !pTarget->isFromExternalReference())
        continue;
      const OdString name = pTarget->getName();
      // Names are compared without regard to case, and a reference inserted several times is
      // listed once.
      if (std::none_of(names.begin(), names.end(), [&](const OdString& n) { return n.iCompare(name) == 0; }))
        names.push_back(name);
    }
  }
  return names;
}

bool referencedFileExists(OdDbDatabase* pDb, const OdString& path)
{
  if (path.isEmpty())
    return false;
  // When the drawing has host services, their search decides alone. The direct test below serves
  // drawings without them and accepts only regular files.
  if (OdDbHostAppServices* pServices = pDb->appServices())
    return !pServices->findFile(path, pDb, OdDbBaseHostAppServices::kXRefDrawing).isEmpty();
  struct stat info;
  return ::stat(path.toUtf8().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

OdDb::XrefStatus statusOf(OdDbDatabase* pDb, const OdDbBlockTableRecord* pBlock, OdDbDatabase* pLoaded)
{
  // A loaded drawing counts as resolved without a look at the disk, even if its file has since
  // gone.
  if (pLoaded)
    return OdDb::kXrfResolved;
  return referencedFileExists(pDb, pBlock->pathName()) ? OdDb::kXrfUnloaded : OdDb::kXrfFileNotFound;
}
}

void OdDbXrefGraph::getFrom(OdDbDatabase* pDb, OdDbXrefGraph& graph, bool)
{
  // Cleared before the null check, so a failed call leaves an empty graph and not the previous
  // one.
  graph.reset();
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbXrefGraphNode* pRoot = new OdDbXrefGraphNode(pDb->getFilename(), OdDbObjectId::kNull, pDb);
  graph.addNode(pRoot);
  for (const OdDbObjectId& blockId : blockIds(pDb))
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject());
    if (pBlock.isNull() || !pBlock->isFromExternalReference())
      continue;
    OdDbDatabase* pLoaded = pBlock->xrefDatabase(false);
    OdDbXrefGraphNode* pNode = new OdDbXrefGraphNode(pBlock->getName(), blockId, pLoaded);
    pNode->setXrefStatus(statusOf(pDb, pBlock, pLoaded));
    graph.addNode(pNode);
  }

  auto byName = [&](const OdString& name) -> OdDbXrefGraphNode* {
    // Starts at 1 to pass over the root, whose name is the drawing's file name and not a block
    // name. Names are used because block ids of a nested drawing belong to another database.
    for (int i = 1; i < graph.numNodes(); ++i)
    {
      OdDbXrefGraphNode* pNode = graph.xrefNode(i);
      if (pNode->name().iCompare(name) == 0)
        return pNode;
    }
    return nullptr;
  };
  // Without any external reference there is no edge to find: the drawing's
  // entities are not walked.
  const int count = graph.numNodes();
  if (count < 2)
    return;
  for (int i = 0; i < count; ++i)
  {
    OdDbXrefGraphNode* pNode = graph.xrefNode(i);
    // A reference that is not loaded keeps its node and can be pointed to, but has no contents
    // from which to draw edges.
    if (!pNode->database())
      continue;
    // If the host inserts A, and A's drawing inserts B, the edges are root to A and A to B. A name
    // without a node in this graph adds nothing.
    for (const OdString& name : insertedXrefNames(pNode->database()))
      if (OdDbXrefGraphNode* pTarget = byName(name))
        graph.addEdge(pNode, pTarget);
  }
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNode(int index) const
{
  OdDbXrefGraphNode* pNode = dynamic_cast<OdDbXrefGraphNode*>(node(index));
  if (!pNode)
    throw OdError(eNotThatKindOfClass);
  return pNode;
}

OdDbXrefGraphNode* OdDbXrefGraph::xrefNode(const OdDbObjectId& btrId) const
{
  // The root carries a null block id, so a null argument would otherwise find the host drawing.
  if (btrId.isNull())
    return nullptr;
  for (int i = 0; i < numNodes(); ++i)
    if (OdDbXrefGraphNode* pNode = dynamic_cast<OdDbXrefGraphNode*>(node(i)))
      if (pNode->btrId() == btrId)
        return pNode;
  return nullptr;
}

OdDbXrefGraphNode* OdDbXrefGraph::hostDwg() const
{
  return isEmpty() ? nullptr : dynamic_cast<OdDbXrefGraphNode*>(rootNode());
}

// --- Detach ---

OdResult OdDbXRefMan::detach(OdDbBlockTableRecord* pBlock)
{
  if (!pBlock)
    return eNullObjectPointer;
  if (!pBlock->isFromExternalReference())
    return eNotApplicable;
  OdDbDatabase* pDb = pBlock->database();
  if (!pDb)
    return eNoDatabase;
  // Asserted before the loop, so that a block not open for writing stops the work before any
  // insertion is erased.
  pBlock->assertWriteEnabled();
  const OdDbObjectId xrefId = pBlock->objectId();
  for (const OdDbObjectId& blockId : blockIds(pDb))
  {
    if (blockId == xrefId)
      continue;
    OdDbBlockTableRecordPtr pOwner = OdDbBlockTableRecord::cast(blockId.openObject());
    if (pOwner.isNull())
      continue;
    for (OdDbBlockTableRecordIteratorPtr it = pOwner->newIterator(); !it->done(); it->step())
    {
      OdDbBlockReferencePtr pRef = OdDbBlockReference::cast(it->objectId().openObject());
      if (pRef.isNull() || pRef->blockTableRecord() != xrefId)
        continue;
      // Entities are opened for reading while searching; only an insertion of this reference is
      // upgraded for erasing.
      pRef->upgradeOpen();
      pRef->erase();
    }
  }
  // Comes last, when the insertions found in the other blocks are gone and no longer refer to the
  // block.
  return pBlock->erase();
}
