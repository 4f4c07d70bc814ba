// Block references with their attributes, and multiple inserts.
#include "../entities/DbEntityUtil.h"
#include "../entities/DbVertexListAccess.h"

#include "DbAnnotationUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbMInsertBlock.h>

#include <cmath>

using namespace OdDbEntityUtil;
using namespace OdDbAnnotationUtil;

// Places a block's entities in the world by position, normal, rotation and scale, once for a plain
// reference and over a grid for a multiple insert. blockTransform() gives the placement that
// extents and exploding both use; attributes are already in world coordinates and are handled
// beside it. New attributes wait in a pending list until the reference is in a database, so code
// that reads their ids flushes the list first. Reading runs reset, then group by group, then
// finish, and the multiple insert goes through the same three steps while adding its own groups.
ODDB_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity, L"AcDbBlockReference", L"INSERT", L"")
ODDB_DEFINE_MEMBERS(OdDbMInsertBlock, OdDbBlockReference, L"AcDbMInsertBlock", L"INSERT", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindBlockReference(&OdDbBlockReference::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindMInsertBlock(&OdDbMInsertBlock::desc, OdDbEntityKind::kAlsoR12);

namespace
{
// Memory filers carry the block's id; undo filers also the attribute list
// (copies get their own attributes through clone).
enum { kBlockIdCode = 340, kAttributeIdCode = 341, kSequenceEndCode = 342 };

// Tells whether this filer carries the ids of the attribute list. It names the filers that do not,
// so a filer of some other type gets the ids. resetReferenceFields, referenceFieldIn and
// referenceFieldsOut must agree on this answer, or a read would clear a list that the write never
// stored.
bool filesAttributeIds(OdDbDxfFiler* pFiler)
{
  const OdDb::FilerType t = pFiler->filerType();
  return t != OdDb::kFileFiler && t != OdDb::kCopyFiler && t != OdDb::kBagFiler;
}

// A zero factor would flatten the block and leave a transform without an inverse. Negative factors
// pass: they mirror the block.
bool validFactor(double f) { return std::isfinite(f) && f != 0.0; }
}

// The attributes a reference owns.
struct OdDbAttributeListAccess
{
  // The attribute list has the same type as a polyline's vertex list, so the helpers written for
  // vertices serve it unchanged.
  static void flush(OdDbBlockReference* pOwner) { OdDbPolylineVertexAccess::flush(pOwner, pOwner->m_attributes); }

  // Gives the opened attributes themselves, not their ids. Pass kForWrite when they are to be
  // changed, as subTransformBy does.
  static std::vector<OdDbEntityPtr> live(const OdDbBlockReference* pOwner, OdDb::OpenMode mode)
  {
    return OdDbPolylineVertexAccess::live(pOwner->m_attributes, mode);
  }
};
typedef OdDbAttributeListAccess Access;

// Block reference.

OdDbBlockReference::OdDbBlockReference() = default;
OdDbBlockReference::~OdDbBlockReference() = default;

OdDbObjectId OdDbBlockReference::blockTableRecord() const
{
  assertReadEnabled();
  return m_blockId;
}

// Keeps the record's name beside its id. When the id yields no name the earlier one stays, and
// blockName() falls back on it.
void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId)
{
  assertWriteEnabled();
  m_blockId = blockId;
  const OdString name = recordNameOf(blockId);
  if (!name.isEmpty())
    m_blockName = name;
}

// Does what setBlockTableRecord does but without asking for write access, so the caller must
// already be in a position to change the object.
void OdDbBlockReference::setBlockTableRecordOnClose(const OdDbObjectId& blockId)
{
  m_blockId = blockId;
  const OdString name = recordNameOf(blockId);
  if (!name.isEmpty())
    m_blockName = name;
}

// The record's current name wins over the stored one, so a renamed block shows its new name. The
// stored name serves while the id leads to no record, for example after a file gave just the name.
OdString OdDbBlockReference::blockName() const
{
  assertReadEnabled();
  const OdString name = recordNameOf(m_blockId);
  return name.isEmpty() ? m_blockName : name;
}

OdGePoint3d OdDbBlockReference::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

OdGeScale3d OdDbBlockReference::scaleFactors() const
{
  assertReadEnabled();
  return m_scale;
}

// The factors are checked before write access is asked for, so a refused scale leaves the object
// as it was.
void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
  if (!validFactor(scale.sx) || !validFactor(scale.sy) || !validFactor(scale.sz))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_scale = scale;
}

double OdDbBlockReference::rotation() const
{
  assertReadEnabled();
  return m_rotation;
}

void OdDbBlockReference::setRotation(double angle)
{
  assertWriteEnabled();
  m_rotation = normalizeAngle(angle);
}

OdGeVector3d OdDbBlockReference::normal() const
{
  assertReadEnabled();
  return m_normal;
}

// The unit normal is worked out first; the stored one is replaced once that and the write check
// have passed.
void OdDbBlockReference::setNormal(const OdGeVector3d& normal)
{
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_normal = n;
}

// Maps block coordinates to world ones. Read the product from right to left: the block's origin
// goes to zero, then scale, rotation, the move within the plane and last the plane's turn into the
// world. With origin (1,0,0), scale 2, rotation 90 degrees, position (10,0,0) and normal z, the
// block's point (2,0,0) becomes (1,0,0), (2,0,0), (0,2,0) and finally (10,2,0). Without a block
// the origin counts as zero.
OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
  assertReadEnabled();
  OdGePoint3d origin;
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(m_blockId.openObject(OdDb::kForRead, true));
  if (!pBlock.isNull())
    origin = pBlock->origin();
  // the plane's axes placed at the position (a world point)
  OdGeMatrix3d placed = ocsToWorld(m_normal);
  // The move happens before the plane's turn, so it has to be in plane coordinates. The world
  // position used directly would be turned along with the rest whenever the normal is not the
  // z-axis.
  const OdGePoint3d ocsPosition = OdGePoint3d(m_position).transformBy(worldToOcs(m_normal));
  return placed * OdGeMatrix3d::translation(ocsPosition.asVector()) *
         OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(m_scale) *
         OdGeMatrix3d::translation(-origin.asVector());
}

// The walk through the block holds for this exact class; a derived class that does not override
// this gets the entity's general answer. OdDbMInsertBlock overrides it and calls placedExtents
// itself.
OdResult OdDbBlockReference::subGetGeomExtents(OdGeExtents3d& extents) const
{
  if (isA() != desc())
    return OdDbEntity::subGetGeomExtents(extents);
  return placedExtents(extents);
}

// Joins the boxes of the block's placed entities and of the attributes. Parts without extents are
// passed over, so one bad part does not spoil the whole; the result fails when nothing gave a box.
OdResult OdDbBlockReference::placedExtents(OdGeExtents3d& extents) const
{
  // Blocks that contain each other end here.
  static thread_local int depth = 0;
  // At the cap the innermost reference reports no extents and its parent skips it, so a cycle ends
  // with the boxes gathered so far. The counter is per thread, so walks in parallel do not use up
  // each other's depth.
  const int kMaxDepth = 32;
  if (depth >= kMaxDepth)
    return eInvalidExtents;
  // Counts the level down on every way out, exceptions included. A level left standing would bring
  // later calls in this thread closer to the cap until they all failed.
  struct Nested
  {
    Nested() { ++depth; }
    ~Nested() { --depth; }
  } nested;

  OdGeExtents3d box;
  // Without a block the attributes alone can still give extents.
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(m_blockId.openObject());
  if (!pBlock.isNull())
  {
    const OdGeMatrix3d xform = blockTransform();
    for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr pEntity = OdDbEntity::cast(it->objectId().openObject());
      if (pEntity.isNull())
        continue;
      OdGeExtents3d part;
      OdDbEntityPtr pPlaced;
      // exact where the entity can be placed, else the placed box of its box;
      // a placed copy without extents (a reference nested past the depth
      // cap) has none the other way either: asking twice at every level
      // would double the walk with each one
      if (pEntity->getTransformedCopy(xform, pPlaced) == eOk && !pPlaced.isNull())
      {
        if (pPlaced->getGeomExtents(part) == eOk)
          box.addExt(part);
      }
      else if (pEntity->getGeomExtents(part) == eOk)
        box.addExt(part.transformBy(xform));
    }
  }
  // Attributes are stored in world coordinates, so they are added without the block's transform.
  for (OdDbObjectIteratorPtr it = attributeIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr pAttribute = it->entity();
    OdGeExtents3d part;
    if (!pAttribute.isNull() && pAttribute->getGeomExtents(part) == eOk)
      box.addExt(part);
  }
  // The caller's extents are written on success alone.
  if (!box.isValidExtents())
    return eInvalidExtents;
  extents = box;
  return eOk;
}

// Takes an attribute that is in no database yet. Before the reference is in one itself, the
// attribute joins the pending list and the null id is returned; afterwards it is added with the
// reference as its owner and its new id comes back.
OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* pAttribute)
{
  if (!pAttribute)
    throw OdError(eInvalidInput);
  // An attribute that is already in a database has its place there and must not be listed a second
  // time.
  if (pAttribute->isDBRO())
    throw OdError(eAlreadyInDb);
  assertWriteEnabled();
  if (!isDBRO())
  {
    m_attributes.pending.push_back(OdDbObjectPtr(pAttribute));
    return OdDbObjectId();
  }
  // Attributes still pending get their turn before the new one, so the ids keep the order in which
  // the attributes were appended.
  Access::flush(this);
  const OdDbObjectId id = database()->addOdDbObject(pAttribute, objectId());
  m_attributes.ids.push_back(id);
  Access::flush(this);
  return id;
}

// The iterator walks the ids, so an attribute still pending would be missed without the flush.
// Flushing changes the list, hence the cast in a const method.
OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const
{
  assertReadEnabled();
  Access::flush(const_cast<OdDbBlockReference*>(this));
  return OdDbObjectIterator::create(m_attributes.ids);
}

OdDbSequenceEndPtr OdDbBlockReference::openSequenceEnd(OdDb::OpenMode openMode) const
{
  assertReadEnabled();
  Access::flush(const_cast<OdDbBlockReference*>(this));
  return OdDbSequenceEnd::cast(m_attributes.sequenceEnd.openObject(openMode));
}

// Counts what live() returns, not the ids, which need not tell the whole list.
unsigned int OdDbBlockReference::numAttributes() const
{
  assertReadEnabled();
  return unsigned(Access::live(this, OdDb::kForRead).size());
}

// The copy gets clones of the attributes in its pending list, and they enter a database when that
// list is flushed. It works for a multiple insert too, since that derives from this class.
OdRxObjectPtr OdDbBlockReference::clone() const
{
  OdRxObjectPtr pCopy = OdDbEntity::clone();
  OdDbBlockReference* p = static_cast<OdDbBlockReference*>(pCopy.get());
  // Drops whatever list came with the base copy. Ids left here would make two references claim the
  // same attributes.
  p->m_attributes = OdDbPolylineVertexList();
  for (const OdDbEntityPtr& a : Access::live(this, OdDb::kForRead))
    p->m_attributes.pending.push_back(OdDbObjectPtr(a->clone()));
  return pCopy;
}

// Closing is a point where pending attributes are flushed, ahead of the base class's own closing
// work.
void OdDbBlockReference::subClose()
{
  Access::flush(this);
  OdDbEntity::subClose();
}

// Hands the reference's properties to the sequence end alone; the attributes keep their own.
void OdDbBlockReference::subPropagateToSubents()
{
  if (!m_attributes.sequenceEnd.isNull())
  {
    OdDbEntityPtr pEnd = OdDbEntity::cast(m_attributes.sequenceEnd.openObject(OdDb::kForWrite));
    if (!pEnd.isNull())
      pEnd->setPropertiesFrom(this, false);
  }
}

// The new plane frame is computed from the old normal and rotation before anything moves, so a
// degenerate transform returns with the reference and its attributes untouched.
OdResult OdDbBlockReference::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbPlaneFrame frame;
  if (!transformPlaneFrame(xform, m_normal, m_rotation, frame))
    return eDegenerateGeometry;
  // the attributes move with the reference
  for (OdDbEntityPtr& a : Access::live(this, OdDb::kForWrite))
  {
    const OdResult res = a->transformBy(xform);
    if (res != eOk)
      return res;
  }
  m_position.transformBy(xform);
  m_normal = frame.normal;
  m_rotation = frame.rotation;
  // The factors multiply the old scale because the block's own scaling is applied first. A uniform
  // enlargement by 2 turns scales 1, 1, 3 into 2, 2, 6.
  m_scale.sx *= frame.dirScale;
  m_scale.sy *= frame.upScale;
  m_scale.sz *= frame.stretch;
  return eOk;
}

// Gives placed copies of the block's entities; attributes are not among them. A multiple insert is
// refused, as are blocks marked not explodable, external references and layouts.
OdResult OdDbBlockReference::subExplode(OdRxObjectPtrArray& entitySet) const
{
  if (isA() != desc())
    return eNotApplicable;
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(m_blockId.openObject());
  if (pBlock.isNull())
    return eNullObjectId;
  if (!pBlock->explodable() || pBlock->isFromExternalReference() || pBlock->isLayout())
    return eNotApplicable;
  const OdGeMatrix3d xform = blockTransform();
  // The parts are gathered here first, so that a part which fails leaves the caller's array
  // unchanged.
  OdRxObjectPtrArray parts;
  for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr pEntity = OdDbEntity::cast(it->objectId().openObject());
    if (pEntity.isNull())
      continue;
    OdDbEntityPtr pPlaced;
    const OdResult res = pEntity->getTransformedCopy(xform, pPlaced);
    if (res != eOk)
      return res;
    if (!pPlaced.isNull())
      parts.push_back(OdRxObjectPtr(pPlaced.get()));
  }
  for (const OdRxObjectPtr& part : parts)
    entitySet.push_back(part);
  return eOk;
}

OdResult OdDbBlockReference::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_position, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

// Sets every field to what its absence from the input means, since the writer leaves out default
// scales and a zero rotation for files. It must run before the first group is read.
void OdDbBlockReference::resetReferenceFields(OdDbDxfFiler* pFiler)
{
  // undo filers carry the whole attribute list: it replaces the one held
  if (filesAttributeIds(pFiler))
  {
    m_attributes.ids.clear();
    m_attributes.sequenceEnd.setNull();
  }
  m_blockId.setNull();
  m_blockName.empty();
  m_position = OdGePoint3d();
  m_scale = OdGeScale3d();
  m_normal = OdGeVector3d::kZAxis;
  m_rotation = 0.0;
}

// Reads one group and returns true when the code belongs to the reference, so a derived class
// knows which codes are left for it. The position goes to the caller's variable because the normal
// that decides its meaning may come later.
bool OdDbBlockReference::referenceFieldIn(OdDbDxfFiler* pFiler, int code, OdGePoint3d& position)
{
  switch (code)
  {
  case 2: m_blockName = pFiler->rdString(); return true;
  case 10: pFiler->rdPoint3d(position); return true;
  case 41: m_scale.sx = pFiler->rdDouble(); return true;
  case 42: m_scale.sy = pFiler->rdDouble(); return true;
  case 43: m_scale.sz = pFiler->rdDouble(); return true;
  case 50: m_rotation = normalizeAngle(pFiler->rdAngle()); return true;
  case 66: pFiler->rdInt16(); return true; // attributes follow: the reader collects them
  case 210:
  {
    OdGeVector3d n;
    pFiler->rdVector3d(n);
    m_normal = readNormal(n);
    return true;
  }
  // Files and bags name the block by group 2. The code is still claimed for them, so a derived
  // class never sees it.
  case kBlockIdCode:
    if (pFiler->filerType() != OdDb::kFileFiler && pFiler->filerType() != OdDb::kBagFiler)
      m_blockId = pFiler->rdObjectId();
    return true;
  case kAttributeIdCode:
  case kSequenceEndCode:
    if (filesAttributeIds(pFiler))
    {
      if (code == kAttributeIdCode)
        m_attributes.ids.push_back(pFiler->rdObjectId());
      else
        m_attributes.sequenceEnd = pFiler->rdObjectId();
    }
    return true;
  default: return false;
  }
}

// Runs after the last group. A scale factor that is zero or not finite becomes 1 by itself, so 0,
// 2, 2 is read as 1, 2, 2, and the point can be turned into the world now that the normal is
// known.
void OdDbBlockReference::finishReferenceFieldsIn(OdDbDxfFiler* pFiler, const OdGePoint3d& position)
{
  if (!validFactor(m_scale.sx))
    m_scale.sx = 1.0;
  if (!validFactor(m_scale.sy))
    m_scale.sy = 1.0;
  if (!validFactor(m_scale.sz))
    m_scale.sz = 1.0;
  OdGePoint3d p = position;
  m_position = usesOcs(pFiler, m_normal) ? p.transformBy(ocsToWorld(m_normal)) : p;
}

// Writes the fields in a form referenceFieldIn can take back. Files and bags leave out factors of
// 1, which resetReferenceFields restores; other filers get all three.
void OdDbBlockReference::referenceFieldsOut(OdDbDxfFiler* pFiler) const
{
  const bool file = pFiler->filerType() == OdDb::kFileFiler || pFiler->filerType() == OdDb::kBagFiler;
  const bool memory = !file;
  // Tells a reader that attributes follow the reference, which takes the place of the ids that
  // other filers carry.
  if (file && !Access::live(this, OdDb::kForRead).empty())
    pFiler->wrInt16(66, 1);
  pFiler->wrString(2, blockName());
  if (memory && !m_blockId.isNull())
    pFiler->wrObjectId(kBlockIdCode, m_blockId);
  OdGePoint3d p = m_position;
  pFiler->wrPoint3d(10, usesOcs(pFiler, m_normal) ? p.transformBy(worldToOcs(m_normal)) : p);
  if (memory || m_scale.sx != 1.0)
    pFiler->wrDouble(41, m_scale.sx);
  if (memory || m_scale.sy != 1.0)
    pFiler->wrDouble(42, m_scale.sy);
  if (memory || m_scale.sz != 1.0)
    pFiler->wrDouble(43, m_scale.sz);
  if (m_rotation != 0.0)
    pFiler->wrAngle(50, m_rotation);
  wrNormal(pFiler, m_normal);
  if (filesAttributeIds(pFiler))
  {
    for (const OdDbObjectId& id : m_attributes.ids)
      pFiler->wrObjectId(kAttributeIdCode, id);
    if (!m_attributes.sequenceEnd.isNull())
      pFiler->wrObjectId(kSequenceEndCode, m_attributes.sequenceEnd);
  }
}

OdResult OdDbBlockReference::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbBlockReference"))
    return eBadDxfSequence;
  resetReferenceFields(pFiler);
  OdGePoint3d position;
  // The result is ignored here: a code that the reference does not know is passed over.
  while (!pFiler->atEOF())
    referenceFieldIn(pFiler, pFiler->nextItem(), position);
  finishReferenceFieldsIn(pFiler, position);
  return eOk;
}

void OdDbBlockReference::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBlockReference");
  referenceFieldsOut(pFiler);
}

// Multiple insert.

OdDbMInsertBlock::OdDbMInsertBlock() = default;

OdUInt16 OdDbMInsertBlock::columns() const
{
  assertReadEnabled();
  return m_columns;
}

// Zero is refused because subGetGeomExtents takes one from the count as an unsigned 16-bit number,
// which would turn 0 into 65535 columns of offset.
void OdDbMInsertBlock::setColumns(OdUInt16 columns)
{
  if (columns == 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columns = columns;
}

OdUInt16 OdDbMInsertBlock::rows() const
{
  assertReadEnabled();
  return m_rows;
}

void OdDbMInsertBlock::setRows(OdUInt16 rows)
{
  if (rows == 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_rows = rows;
}

double OdDbMInsertBlock::columnSpacing() const
{
  assertReadEnabled();
  return m_columnSpacing;
}

// A negative spacing is accepted and runs the grid the other way; the extents allow for it.
void OdDbMInsertBlock::setColumnSpacing(double spacing)
{
  assertWriteEnabled();
  m_columnSpacing = spacing;
}

double OdDbMInsertBlock::rowSpacing() const
{
  assertReadEnabled();
  return m_rowSpacing;
}

void OdDbMInsertBlock::setRowSpacing(double spacing)
{
  assertWriteEnabled();
  m_rowSpacing = spacing;
}

// Scales the spacings along with the block. The grid's directions are measured before the base
// call, since that replaces the normal and rotation they are built from. Enlarging by 2 turns a
// spacing of 5 into 10.
OdResult OdDbMInsertBlock::subTransformBy(const OdGeMatrix3d& xform)
{
  OdGeVector3d dir = OdGeVector3d::kXAxis, up = OdGeVector3d::kYAxis;
  const OdGeMatrix3d toWorld = ocsToWorld(normal()) * OdGeMatrix3d::rotation(rotation(), OdGeVector3d::kZAxis);
  dir.transformBy(toWorld).transformBy(xform);
  up.transformBy(toWorld).transformBy(xform);
  const OdResult res = OdDbBlockReference::subTransformBy(xform);
  if (res != eOk)
    return res;
  m_columnSpacing *= dir.length();
  m_rowSpacing *= up.length();
  return eOk;
}

// Offset of one copy from the first, with columns and rows counted from 0. With spacings 5 and 3,
// rotation 90 degrees and normal z, column 2 and row 1 give (10,3,0) in the plane and (-3,10,0) in
// the world.
OdGeVector3d OdDbMInsertBlock::gridOffset(OdUInt16 column, OdUInt16 row) const
{
  assertReadEnabled();
  // the copies lie on the grid of the reference's rotated plane
  const OdGeMatrix3d toWorld = ocsToWorld(normal()) * OdGeMatrix3d::rotation(rotation(), OdGeVector3d::kZAxis);
  return OdGeVector3d(m_columnSpacing * column, m_rowSpacing * row, 0.0).transformBy(toWorld);
}

// Four boxes are enough: the offset of every inner copy lies between those of the corner copies.
// Three columns spaced 10 apart put the far corner 20 away, and a single row or column gives a
// zero offset that adds nothing.
OdResult OdDbMInsertBlock::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdGeExtents3d one;
  const OdResult res = placedExtents(one);
  if (res != eOk)
    return res;
  const OdGeVector3d across = gridOffset(OdUInt16(m_columns - 1), 0), up = gridOffset(0, OdUInt16(m_rows - 1));
  extents = one;
  for (const OdGeVector3d& corner : {across, up, across + up})
    extents.addExt(OdGeExtents3d(one.minPoint() + corner, one.maxPoint() + corner));
  return eOk;
}

// Calls the entity's reader and not the reference's, whose loop would run to the end and use up
// the grid's groups.
OdResult OdDbMInsertBlock::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // files of older writers carry the grid under the reference's marker
  if (!pFiler->atSubclassData(L"AcDbMInsertBlock") && !pFiler->atSubclassData(L"AcDbBlockReference"))
    return eBadDxfSequence;
  resetReferenceFields(pFiler);
  // Input without grid groups means a single copy.
  m_columns = m_rows = 1;
  m_columnSpacing = m_rowSpacing = 0.0;
  OdGePoint3d position;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    // The reference takes its own codes first; the grid's codes 70, 71, 44 and 45 are not among
    // them.
    if (referenceFieldIn(pFiler, code, position))
      continue;
    switch (code)
    {
    // A count of zero or less is read as 1, which keeps the rule that setColumns enforces.
    case 70: m_columns = OdUInt16(std::max<OdInt16>(1, pFiler->rdInt16())); break;
    case 71: m_rows = OdUInt16(std::max<OdInt16>(1, pFiler->rdInt16())); break;
    case 44: m_columnSpacing = pFiler->rdDouble(); break;
    case 45: m_rowSpacing = pFiler->rdDouble(); break;
    default: break;
    }
  }
  finishReferenceFieldsIn(pFiler, position);
  return eOk;
}

// The reference's fields and the grid go under one marker, matching the single loop in
// dxfInFields.
void OdDbMInsertBlock::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMInsertBlock");
  referenceFieldsOut(pFiler);
  pFiler->wrInt16(70, OdInt16(m_columns));
  pFiler->wrInt16(71, OdInt16(m_rows));
  pFiler->wrDouble(44, m_columnSpacing);
  pFiler->wrDouble(45, m_rowSpacing);
}
