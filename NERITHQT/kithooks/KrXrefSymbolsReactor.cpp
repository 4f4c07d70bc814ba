#include "KrXrefSymbolsReactor.h"

#include <kernel/KrDocument.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbXrefGraph.h>

#include <set>

namespace
{
// Follows the first referencing node up to a node that nothing references.
// A chain that comes back to a node already passed (references nested in a
// circle) ends there and does not count as reaching the root.
bool reachesRoot(OdDbGraphNode* pNode, const OdDbGraphNode* pRoot)
{
  std::set<const OdDbGraphNode*> passed;
  while (pNode->numIn() > 0)
  {
    if (!passed.insert(pNode).second)
      return false;
    pNode = pNode->in(0);
  }
  return pNode == pRoot;
}
}

OdDbObjectIdArray CKrXrefSymbolsReactor::CollectUnreachable(OdDbDatabase* pDb)
{
  OdDbObjectIdArray ids;
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(pDb, graph, false);
  const OdDbGraphNode* pRoot = graph.rootNode();
  const int count = graph.numNodes();
  for (int i = 0; i < count; ++i)
  {
    OdDbXrefGraphNode* pNode = graph.xrefNode(i);
    if (pNode != pRoot && !reachesRoot(pNode, pRoot))
      ids.append(pNode->btrId());
  }
  return ids;
}

void CKrXrefSymbolsReactor::DatabaseAttached(CKrDocument* document)
{
  if (!document)
    return;
  const OdDbDatabasePtr pDb(document->GetKrDatabase().get());
  if (pDb.isNull())
    return;
  const OdDbObjectIdArray ids = CollectUnreachable(pDb.get());
  if (ids.isEmpty())
    return;
  // No undo record: undo does not bring a detached reference back. The
  // recording is switched back on also when the kit raises an error.
  struct UndoOff
  {
    OdDbDatabase* pDb;
    explicit UndoOff(OdDbDatabase* p) : pDb(p) { pDb->disableUndoRecording(true); }
    ~UndoOff() { pDb->disableUndoRecording(false); }
  } undoOff(pDb.get());
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr pObject;
    if (id.openObject(pObject, OdDb::kForWrite, false) != eOk || pObject.isNull())
      continue;
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(pObject);
    if (pBlock.isNull())
      throw OdError(eNotThatKindOfClass);
    OdDbXRefMan::detach(pBlock.get());
  }
}
