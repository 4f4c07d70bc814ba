// The external-reference graph of a drawing: a root node for the drawing
// itself and one node for each external-reference block of it, with an edge
// from each drawing to every external reference that it inserts. A node
// keeps its outgoing edges and its incoming ones (the drawings that
// reference it), each in the order in which the graph was built.
#pragma once

#include <kit/DbBlockTableRecord.h>
#include <kit/DbHandle.h>
#include <kit/DbObjectId.h>
#include <kit/OdArray.h>
#include <kit/OdDb.h>
#include <kit/OdResult.h>
#include <kit/OdString.h>

#include <memory>
#include <vector>

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbGraph;

class KIT_EXPORT OdDbGraphNode
{
public:
  OdDbGraphNode() = default;
  virtual ~OdDbGraphNode();
  OdDbGraphNode(const OdDbGraphNode&) = delete;
  OdDbGraphNode& operator=(const OdDbGraphNode&) = delete;

  OdDbGraph* owner() const { return m_pOwner; }
  int numOut() const { return int(m_out.size()); }
  int numIn() const { return int(m_in.size()); }
  // Raise eInvalidIndex out of range.
  OdDbGraphNode* out(int index) const;
  OdDbGraphNode* in(int index) const;

private:
  friend class OdDbGraph;
  OdDbGraph* m_pOwner = nullptr;
  OdArray<OdDbGraphNode*> m_out;
  OdArray<OdDbGraphNode*> m_in;
};

// Owns its nodes; the first node added is the root.
class KIT_EXPORT OdDbGraph
{
public:
  OdDbGraph() = default;
  virtual ~OdDbGraph();
  OdDbGraph(const OdDbGraph&) = delete;
  OdDbGraph& operator=(const OdDbGraph&) = delete;

  int numNodes() const { return int(m_nodes.size()); }
  // Raises eInvalidIndex out of range.
  OdDbGraphNode* node(int index) const;
  // Null while the graph is empty.
  OdDbGraphNode* rootNode() const;
  bool isEmpty() const { return m_nodes.empty(); }
  // Takes ownership; raises eInvalidInput for a null node or one that
  // belongs to a graph already.
  void addNode(OdDbGraphNode* pNode);
  // An edge from one node of this graph to another; a second edge between
  // the same two nodes is not added. Raises eInvalidInput for nodes of
  // another graph.
  void addEdge(OdDbGraphNode* pFrom, OdDbGraphNode* pTo);
  // Frees every node.
  void reset();

private:
  std::vector<std::unique_ptr<OdDbGraphNode>> m_nodes;
};

// A drawing in the graph: the root (the drawing itself, no block) or an
// external reference (its block in the root drawing).
class KIT_EXPORT OdDbXrefGraphNode : public OdDbGraphNode
{
public:
  OdDbXrefGraphNode(const OdString& name, const OdDbObjectId& btrId, OdDbDatabase* pDb);

  OdString name() const { return m_name; }
  // Null for the root.
  OdDbObjectId btrId() const { return m_btrId; }
  // The drawing: the root's database, or the loaded drawing of a
  // reference (null while it is not loaded).
  OdDbDatabase* database() const { return m_pDb; }
  // kXrfNotAnXref for the root; for a reference kXrfResolved while its
  // drawing is loaded, else kXrfFileNotFound when the host's find-file
  // (hint kXRefDrawing) finds no file of its path, else kXrfUnloaded.
  OdDb::XrefStatus xrefStatus() const { return m_status; }
  void setXrefStatus(OdDb::XrefStatus status) { m_status = status; }

private:
  OdString m_name;
  OdDb::XrefStatus m_status = OdDb::kXrfNotAnXref;
  OdDbObjectId m_btrId;
  OdDbDatabase* m_pDb;
};

class KIT_EXPORT OdDbXrefGraph : public OdDbGraph
{
public:
  // Builds the graph of the drawing into graph (emptied first). Loaded
  // references (OdDbBlockTableRecord::xrefDatabase) add the edges to the
  // references that they insert in turn, matched by block name without
  // regard to case. Every external-reference block gets a node, inserted or
  // not; includeGhosts is accepted for callers and changes nothing.
  static void getFrom(OdDbDatabase* pDb, OdDbXrefGraph& graph, bool includeGhosts = false);

  // Raises eNotThatKindOfClass when the node is no external-reference node.
  OdDbXrefGraphNode* xrefNode(int index) const;
  // The node of the block, or null.
  OdDbXrefGraphNode* xrefNode(const OdDbObjectId& btrId) const;
  // The root node (the drawing itself), or null.
  OdDbXrefGraphNode* hostDwg() const;
};

// Operations on the external references of a drawing.
class KIT_EXPORT OdDbXRefMan
{
public:
  // Detaches the reference: erases every insertion of the block in its
  // drawing and the block itself. The block must be open for write.
  // eNullObjectPointer without a block, eNotApplicable for a block that is
  // no external reference, eNoDatabase outside a database.
  static OdResult detach(OdDbBlockTableRecord* pBlock);

  // Reads the referenced drawing (the host's find-file with the hint
  // kXRefDrawing, from the folder of the host drawing) and makes the
  // block's entities copies of its model space, its layers and text styles
  // named "block|name" (dependent and resolved; layer "0" stands for the
  // host's). The references it nests become blocks of the host drawing and
  // are loaded in turn (each file found from the folder of the drawing that
  // references it), each once: a block loaded already stays as it is.
  // A drawing that leads back to the host drawing, directly or through
  // other references, is refused with eSelfReference and a warning naming
  // the reference to the host's services, and nothing changes; a
  // missing file gives eFileNotFound and the status kXrfFileNotFound, the
  // block's former contents kept; a file that is no drawing gives the
  // reader's error. The block must be open for write.
  // eNullObjectPointer without a block, eNotApplicable for a block that is
  // no external reference, eNoDatabase outside a database.
  static OdResult load(OdDbBlockTableRecord* pBlock);
  // Lets go of the referenced drawing and empties the block (kXrfUnloaded).
  static OdResult unload(OdDbBlockTableRecord* pBlock);
  // Unload, then load: the block follows the file as it is now.
  static OdResult reload(OdDbBlockTableRecord* pBlock);
  // Makes a loaded reference an ordinary block of the drawing: the path and
  // the reference flags go, and its dependent layers and text styles become
  // ordinary ones named "block$n$name" with the first free n (insertBind:
  // named "name" where the host has none of that name). eNotApplicable for a
  // reference that is not loaded.
  static OdResult bind(OdDbBlockTableRecord* pBlock, bool insertBind = false);

  // Loads the host's references that arrived from the source drawing (by
  // inserting or cloning from it) and are not loaded yet, each file found
  // from the source's folder, each once, with what they nest in turn.
  static void loadNested(OdDbDatabase* pHost, OdDbDatabase* pSource);

private:
  static OdResult loadFrom(OdDbBlockTableRecord* pBlock, OdDbDatabase* pHolder, int depth);
  static void loadNested(OdDbDatabase* pHost, OdDbDatabase* pSource, int depth);
};

// Making the block of a new external reference.
class KIT_EXPORT OdDbXRefManExt
{
public:
  // A new block of the name in the drawing's block table that references
  // the path (attached, or overlaid), not loaded yet. Raises
  // eDuplicateRecordName for a name that is taken and eInvalidInput for an
  // empty path. The password and the handle are accepted for callers.
  static OdDbBlockTableRecordPtr addNewXRefDefBlock(OdDbDatabase* pDb, const OdString& pathName,
                                                    const OdString& blockName, bool overlaid,
                                                    const OdString& password = OdString(),
                                                    OdDbHandle handle = OdDbHandle());
};
