// The common part of every dimension: text, style, plane, block, variables
// and the groups of AcDbDimension.
#include "../entities/DbEntityUtil.h"

#include "../annotation/DbAnnotationUtil.h"
#include "DbDimGraphics.h"
#include "DbDimVars.h"

#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>

#include <cmath>

using namespace OdDbEntityUtil;

// Holds the state that dimensions share and keeps the block that shows them in step with it.
// Setters such as setTextRotation mark the block stale; subClose then calls rebuildBlock, which
// draws through OdDbDimGraphics and subBuildGraphics and replaces the block's entities. Exploding,
// extents and the default text position run the same drawing into a scratch object and leave the
// block alone. Block and style are each held as an id and a name, the id leading when set and the
// name resolved through the table otherwise. When filing, the common groups come first and the
// kind's own fields follow.
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbDimension, OdDbEntity, L"AcDbDimension")

namespace
{
// Only memory filers (copies, undo) carry the ids of the block and the style.
enum { kBlockIdCode = 341, kStyleIdCode = 340 };

// Whether the file holds the point in the object coordinate system of the normal is decided by
// usesOcs. The point is copied first because transformBy changes it in place.
OdGePoint3d fileToWorld(OdDbDxfFiler* pFiler, const OdGePoint3d& p, const OdGeVector3d& n)
{
  return usesOcs(pFiler, n) ? OdGePoint3d(p).transformBy(ocsToWorld(n)) : p;
}

OdGePoint3d worldToFile(OdDbDxfFiler* pFiler, const OdGePoint3d& p, const OdGeVector3d& n)
{
  return usesOcs(pFiler, n) ? OdGePoint3d(p).transformBy(worldToOcs(n)) : p;
}

// A missing database, name or table gives a null id, so callers can chain this without checks of
// their own.
OdDbObjectId findRecord(OdDbDatabase* pDb, const OdDbObjectId& tableId, const OdString& name)
{
  if (!pDb || name.isEmpty())
    return OdDbObjectId();
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.openObject());
  return pTable.isNull() ? OdDbObjectId() : pTable->getAt(name);
}
}

OdDbDimension::OdDbDimension() {}

// --- Text ---

OdGePoint3d OdDbDimension::textPosition() const
{
  assertReadEnabled();
  // The stored default place is out of date only while the block is stale, because rebuildBlock
  // refreshes it. Drawing into a scratch OdDbDimGraphics gives a reader the new place without
  // changing the dimension.
  if ((m_flags & kUserTextPosition) == 0 && m_blockStale)
  {
    // the default place for the points as they are now
    OdDbDimGraphics g(this);
    subBuildGraphics(g);
    return g.chosenTextPosition();
  }
  return m_textPosition;
}

void OdDbDimension::setTextPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_textPosition = position;
  m_flags = OdInt16(m_flags | kUserTextPosition);
  m_blockStale = true;
}

bool OdDbDimension::isUsingDefaultTextPosition() const
{
  assertReadEnabled();
  return (m_flags & kUserTextPosition) == 0;
}

void OdDbDimension::useDefaultTextPosition()
{
  assertWriteEnabled();
  m_flags = OdInt16(m_flags & ~kUserTextPosition);
  m_blockStale = true;
}

void OdDbDimension::useSetTextPosition()
{
  assertWriteEnabled();
  // Pins the text to m_textPosition as it stands, for example the default place stored by the last
  // rebuild.
  m_flags = OdInt16(m_flags | kUserTextPosition);
}

double OdDbDimension::textRotation() const
{
  assertReadEnabled();
  return m_textRotation;
}

void OdDbDimension::setTextRotation(double angle)
{
  // Tested before assertWriteEnabled, so a refused angle leaves the dimension unmodified. A NaN
  // let in here would spread through the cosine and sine in subTransformBy.
  if (!std::isfinite(angle))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_textRotation = angle;
  m_blockStale = true;
}

double OdDbDimension::horizontalRotation() const
{
  assertReadEnabled();
  return m_horizontalRotation;
}

void OdDbDimension::setHorizontalRotation(double angle)
{
  if (!std::isfinite(angle))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_horizontalRotation = angle;
  m_blockStale = true;
}

OdString OdDbDimension::dimensionText() const
{
  assertReadEnabled();
  return m_text;
}

void OdDbDimension::setDimensionText(const OdString& text)
{
  assertWriteEnabled();
  m_text = text;
  m_blockStale = true;
}

OdString OdDbDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdDbDimFormat::length(value, vars);
}

OdString OdDbDimension::formattedMeasurement() const
{
  assertReadEnabled();
  // A temporary record gathers overrides, style and defaults, and the value comes from
  // subMeasurement instead of the cached m_measurement, so the text is right even before the block
  // is rebuilt. With "approx <>" as the dimension's text, no DIMPOST and a measured text of 12.50,
  // the result is "approx 12.50".
  OdDbDimStyleTableRecordPtr pVars = OdDbDimStyleTableRecord::createObject();
  getDimstyleData(pVars);
  return OdDbDimFormat::compose(subMeasuredText(*pVars, subMeasurement()), m_text, pVars->dimpost());
}

OdDbMText::AttachmentPoint OdDbDimension::textAttachment() const
{
  assertReadEnabled();
  return OdDbMText::AttachmentPoint(m_attachment);
}

void OdDbDimension::setTextAttachment(OdDbMText::AttachmentPoint attachment)
{
  if (attachment < OdDbMText::kTopLeft || attachment > OdDbMText::kBottomRight)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_attachment = OdInt16(attachment);
}

OdDb::LineSpacingStyle OdDbDimension::textLineSpacingStyle() const
{
  assertReadEnabled();
  return OdDb::LineSpacingStyle(m_lineSpacingStyle);
}

void OdDbDimension::setTextLineSpacingStyle(OdDb::LineSpacingStyle style)
{
  if (style != OdDb::kAtLeast && style != OdDb::kExactly)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_lineSpacingStyle = OdInt16(style);
}

double OdDbDimension::textLineSpacingFactor() const
{
  assertReadEnabled();
  return m_lineSpacingFactor;
}

void OdDbDimension::setTextLineSpacingFactor(double factor)
{
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(factor >= 0.25 && factor <= 4.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_lineSpacingFactor = factor;
}

double OdDbDimension::measurement() const
{
  assertReadEnabled();
  return subMeasurement();
}

// --- Style ---

OdDbObjectId OdDbDimension::dimensionStyle() const
{
  assertReadEnabled();
  // The looked-up id is not stored: a dimension read from a drawing file carries just the name,
  // and each call resolves it against the table as it is at that moment.
  if (!m_styleId.isNull())
    return m_styleId;
  OdDbDatabase* pDb = database();
  return pDb ? findRecord(pDb, pDb->getDimStyleTableId(), m_styleName) : OdDbObjectId();
}

void OdDbDimension::setDimensionStyle(const OdDbObjectId& styleId)
{
  // resolving the name read (a reader's call) leaves the block as it is
  const bool changes = dimensionStyle() != styleId;
  assertWriteEnabled();
  m_styleId = styleId;
  const OdString name = OdDbAnnotationUtil::recordNameOf(styleId);
  // A null id must clear the name, or dimensionStyle would find the old style again through it. If
  // a non-null id yields no name, the old name is kept.
  if (!name.isEmpty() || styleId.isNull())
    m_styleName = name;
  if (changes)
    m_blockStale = true;
}

OdResult OdDbDimension::setDimensionStyle(const OdString& styleName)
{
  assertReadEnabled();
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  const OdDbObjectId id = findRecord(pDb, pDb->getDimStyleTableId(), styleName);
  // An unknown or empty name ends here, with the style unchanged.
  if (id.isNull())
    return eKeyNotFound;
  setDimensionStyle(id);
  return eOk;
}

// --- Plane ---

OdGeVector3d OdDbDimension::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbDimension::setNormal(const OdGeVector3d& normal)
{
  // The stored normal has to be of unit length: elevation and setElevation use dot products with
  // it as distances.
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_normal = n;
  m_blockStale = true;
}

// The plane goes through the definition point: the dimension line point,
// the centre, the arc point or the origin.
double OdDbDimension::elevation() const
{
  assertReadEnabled();
  return m_defPoint.asVector().dotProduct(m_normal);
}

void OdDbDimension::setElevation(double elevation)
{
  if (!std::isfinite(elevation))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Each point moves along the normal by its own difference, so both land on the plane even from
  // different heights. For an elevation of 5, a definition point at height 2 moves by 3 and a text
  // position at height 4 by 1.
  m_defPoint += m_normal * (elevation - m_defPoint.asVector().dotProduct(m_normal));
  m_textPosition += m_normal * (elevation - m_textPosition.asVector().dotProduct(m_normal));
  pointsChanged();
}

bool OdDbDimension::flipArrow1() const
{
  assertReadEnabled();
  return m_flipArrow1;
}

void OdDbDimension::setFlipArrow1(bool flip)
{
  assertWriteEnabled();
  m_flipArrow1 = flip;
  m_blockStale = true;
}

bool OdDbDimension::flipArrow2() const
{
  assertReadEnabled();
  return m_flipArrow2;
}

void OdDbDimension::setFlipArrow2(bool flip)
{
  assertWriteEnabled();
  m_flipArrow2 = flip;
  m_blockStale = true;
}

// --- Block ---

OdDbObjectId OdDbDimension::dimBlockId() const
{
  assertReadEnabled();
  if (!m_blockId.isNull())
    return m_blockId;
  OdDbDatabase* pDb = database();
  return pDb ? findRecord(pDb, pDb->getBlockTableId(), m_blockName) : OdDbObjectId();
}

OdString OdDbDimension::dimBlockName() const
{
  assertReadEnabled();
  // The record's present name goes before the stored one, so a renamed block is followed.
  const OdString name = OdDbAnnotationUtil::recordNameOf(m_blockId);
  return name.isEmpty() ? m_blockName : name;
}

void OdDbDimension::setDimBlockId(const OdDbObjectId& blockId, bool /*singleReferenced*/)
{
  assertWriteEnabled();
  m_blockId = blockId;
  m_blockName = OdDbAnnotationUtil::recordNameOf(blockId);
}

OdGePoint3d OdDbDimension::dimBlockPosition() const
{
  assertReadEnabled();
  return m_insertionPoint;
}

void OdDbDimension::setDimBlockPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_insertionPoint = position;
}

bool OdDbDimension::isConstraintObject() const
{
  assertReadEnabled();
  return false;
}

bool OdDbDimension::isConstraintObject(bool& hasExpression, bool& isReferenceConstraint) const
{
  assertReadEnabled();
  hasExpression = isReferenceConstraint = false;
  return false;
}

OdGePoint3d OdDbDimension::defPoint() const
{
  assertReadEnabled();
  return m_defPoint;
}

void OdDbDimension::setDefPoint(const OdGePoint3d& point)
{
  assertWriteEnabled();
  m_defPoint = point;
  pointsChanged();
}

OdInt16 OdDbDimension::dimensionFlags() const
{
  assertReadEnabled();
  // The low four bits hold the kind of dimension, which filing takes from dimensionType(), so they
  // are masked out: 0xA1 is returned as 0xA0.
  return OdInt16(m_flags & ~0x0F);
}

void OdDbDimension::setDimensionFlag(OdInt16 flag, bool on)
{
  assertWriteEnabled();
  m_flags = OdInt16(on ? (m_flags | flag) : (m_flags & ~flag));
}

// Call this after the points have their new values. The measurement is refreshed at once because
// dxfOutFields writes m_measurement as stored, possibly before the next rebuild.
void OdDbDimension::pointsChanged()
{
  assertWriteEnabled();
  m_measurement = subMeasurement();
  m_blockStale = true;
}

// --- Dimension variables ---

#define ODDB_DIMVAR_CLASS OdDbDimension
// Expanded into each generated setter and into setDimstyleData, so that a changed variable leads
// to a redraw at close.
#define ODDB_DIMVAR_AFTER_SET m_blockStale = true;
ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_DEFINE)
ODDB_DIMSTYLE_DATA_DEFINE()
#undef ODDB_DIMVAR_AFTER_SET
#undef ODDB_DIMVAR_CLASS

void OdDbDimension::removeDimstyleOverrides()
{
  assertWriteEnabled();
  OdDbDimVars::write(this, OdDbDimVars::Overrides());
  m_blockStale = true;
}

// --- Geometry ---

void OdDbDimension::recomputeDimBlock(bool /*forceUpdate*/)
{
  // Rebuilds at once even if the block is not stale. Unlike in subClose, an error thrown by
  // rebuildBlock reaches the caller.
  assertWriteEnabled();
  rebuildBlock();
}

// The changes here follow a change of this open (already recorded for undo)
// or the dimension's joining the database, so that closing may make them.
void OdDbDimension::rebuildBlock()
{
  // The drawing is made in full before any member or the block changes, so if subBuildGraphics
  // throws, the old state stays.
  OdDbDimGraphics g(this);
  subBuildGraphics(g);
  if (g.usesDefaultTextPosition())
    m_textPosition = g.chosenTextPosition();
  m_measurement = subMeasurement();
  m_blockStale = false;
  OdDbDatabase* pDb = database();
  if (!pDb)
  {
    // There is no block table to draw into yet; this mark makes subClose build the block once the
    // dimension is in a database, although it is no longer stale.
    m_blockPending = true;
    return;
  }
  m_blockPending = false;
  OdDbBlockTableRecordPtr pBlock;
  const OdDbObjectId blockId = dimBlockId();
  if (!blockId.isNull())
    pBlock = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  if (pBlock.isNull())
  {
    OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite));
    if (pTable.isNull())
      throw OdError(eNoDatabase);
    // a free "*D<n>", looked up by name (the table's index) from the table's size on
    long next = long(pTable->recordIds().size()) + 1;
    // With 7 records in the table the search starts at "*D8" and steps on past names in use.
    // Starting from "*D1" would try the names of all earlier dimension blocks first.
    OdString name;
    do
      name = OdString(L"*D") + OdString(std::to_wstring(next++).c_str());
    while (pTable->has(name));
    pBlock = OdDbBlockTableRecord::createObject();
    pBlock->setName(name);
    pBlock->setBlockFlags(OdDbBlockTableRecord::kAnonymous);
    m_blockId = pTable->add(pBlock);
    m_blockName = pBlock->getName();
  }
  else
  {
    // The block is emptied and filled again instead of replaced, so its id and name stay valid for
    // whatever refers to it.
    for (const OdDbObjectId& id : pBlock->entityIds())
    {
      if (id.isErased())
        continue;
      OdDbObjectPtr pOld = id.openObject(OdDb::kForWrite);
      if (!pOld.isNull())
        pOld->erase();
    }
  }
  const OdDbObjectId layerZero = pDb->getLayerZeroId();
  for (OdDbEntityPtr& pEnt : g.entities())
  {
    // Entities on layer 0 inside a block take the layer of the object that shows the block, so the
    // picture follows the dimension's layer.
    if (!layerZero.isNull())
      pEnt->setLayer(layerZero, false);
    pBlock->appendOdDbEntity(pEnt);
    // The reference held by g is dropped as soon as the block has the entity, not when g goes out
    // of scope.
    pEnt.release();
  }
  m_flags = OdInt16(m_flags | kBlockReferenced);
}

void OdDbDimension::subClose()
{
  // a dimension changed, or recomputed before it joined its database, gets
  // its block before it closes
  if (isDBRO() && !isErased() && (m_blockStale || m_blockPending) && database())
  {
    try
    {
      rebuildBlock();
    }
    catch (const OdError&)
    {
      // closing never throws; the block stays as it was
    }
  }
  // Comes after the rebuild, which still changes this object and needs it open.
  OdDbEntity::subClose();
}

OdResult OdDbDimension::subTransformBy(const OdGeMatrix3d& xform)
{
  // The text angle counts from the X axis that belongs to the normal, so it has no meaning once
  // the normal changes. It is turned into a world direction under the old normal, transformed, and
  // measured again from the new axes below. With the normal along Z, an angle of 30 degrees under
  // a rotation of 90 degrees about Z becomes 120.
  const OdGeVector3d ox = ocsXAxis(m_normal);
  const OdGeVector3d oy = m_normal.crossProduct(ox);
  OdGeVector3d textDir = ox * std::cos(m_textRotation) + oy * std::sin(m_textRotation);
  // Worked out before assertWriteEnabled and before any point moves, so a throw here would leave
  // the dimension unchanged.
  const OdGeVector3d n = transformNormal(xform, m_normal);
  textDir.transformBy(xform);
  assertWriteEnabled();
  subTransformPoints(xform);
  m_defPoint.transformBy(xform);
  m_textPosition.transformBy(xform);
  m_insertionPoint.transformBy(xform);
  m_normal = n;
  // An angle of exactly 0 stays 0 under any transform, the same value that files leave out. The
  // length test keeps atan2 away from a direction that the matrix has collapsed to nothing.
  if (m_textRotation != 0.0 && textDir.length() > 1e-300)
  {
    const OdGeVector3d nx = ocsXAxis(n), ny = n.crossProduct(nx);
    m_textRotation = normalizeAngle(std::atan2(textDir.dotProduct(ny), textDir.dotProduct(nx)));
  }
  // Has to follow the new points and normal, since scaling or skewing can change the measured
  // value.
  pointsChanged();
  return eOk;
}

OdResult OdDbDimension::subExplode(OdRxObjectPtrArray& entitySet) const
{
  // Drawn anew instead of copied from the block, so a dimension without a database or with a stale
  // block explodes correctly too.
  OdDbDimGraphics g(this);
  subBuildGraphics(g);
  // the pieces stand on their own: with the dimension's properties, and its
  // colour where they follow the block's
  for (OdDbEntityPtr& pEnt : g.entities())
  {
    // Read first because setPropertiesFrom overwrites it. A colour other than ByBlock, such as one
    // set by DIMCLRD, is put back afterwards; a ByBlock piece keeps the dimension's colour.
    const OdCmColor own = pEnt->color();
    pEnt->setPropertiesFrom(this, false);
    if (!own.isByBlock())
      pEnt->setColor(own, false);
    // The array takes a reference of its own, so the piece outlives g.
    entitySet.push_back(OdRxObjectPtr(pEnt.get()));
  }
  return eOk;
}

OdResult OdDbDimension::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdDbDimGraphics g(this);
  subBuildGraphics(g);
  extents = OdGeExtents3d();
  bool any = false;
  for (OdDbEntityPtr& pEnt : g.entities())
  {
    OdGeExtents3d e;
    // An entity without extents is passed over. If none has any, the caller gets eInvalidExtents
    // and not an empty box reported as a success.
    if (pEnt->getGeomExtents(e) == eOk)
    {
      extents.addExt(e);
      any = true;
    }
  }
  return any ? eOk : eInvalidExtents;
}

OdResult OdDbDimension::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  // The plane's point is the foot of the perpendicular from the world origin, not the definition
  // point itself: normal (0,0,1) and definition point (3,4,5) give (0,0,5).
  plane.set(OdGePoint3d::kOrigin + m_normal * elevation(), m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

void OdDbDimension::subSetDatabaseDefaults(OdDbDatabase* pDb)
{
  if (pDb && !pDb->getDIMSTYLE().isNull())
    setDimensionStyle(pDb->getDIMSTYLE());
}

// --- Filing ---

bool OdDbDimension::commonGroupIn(OdDbDxfFiler* pFiler, int code, OdGePoint3d& textPos, OdGePoint3d& insPos,
                                  bool& hasMeasurement)
{
  // Returns false for a group it does not take, without reading the value. The points of groups 11
  // and 12 are handed back as filed, because the normal in group 210 that they depend on can come
  // later; finishFieldsIn converts them.
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  switch (code)
  {
  case 280: m_version = pFiler->rdInt8(); return true;
  case 2: m_blockName = pFiler->rdString(); return true;
  case kBlockIdCode:
    if (!memory)
      return false;
    m_blockId = pFiler->rdObjectId();
    return true;
  case 10: pFiler->rdPoint3d(m_defPoint); return true;
  case 11: pFiler->rdPoint3d(textPos); return true;
  case 12: pFiler->rdPoint3d(insPos); return true;
  case 70: m_flags = pFiler->rdInt16(); return true;
  case 71:
  {
    const OdInt16 a = pFiler->rdInt16();
    // Bad values from a file are replaced by a default, where the setter would throw, so a flawed
    // drawing still loads. Groups 72, 41, 53 and 51 are treated the same way.
    m_attachment = a >= OdDbMText::kTopLeft && a <= OdDbMText::kBottomRight ? a : OdInt16(OdDbMText::kMiddleCenter);
    return true;
  }
  case 72:
  {
    const OdInt16 s = pFiler->rdInt16();
    m_lineSpacingStyle = s == OdDb::kExactly ? s : OdInt16(OdDb::kAtLeast);
    return true;
  }
  case 41:
  {
    const double f = pFiler->rdDouble();
    // A value out of range becomes 1 and not the nearest limit: 5.0 gives 1.0, as does NaN.
    m_lineSpacingFactor = f >= 0.25 && f <= 4.0 ? f : 1.0;
    return true;
  }
  case 42: m_measurement = pFiler->rdDouble(); hasMeasurement = true; return true;
  case 73: m_flags73 = pFiler->rdInt16(); return true;
  case 74: m_flipArrow1 = pFiler->rdInt16() != 0; return true;
  case 75: m_flipArrow2 = pFiler->rdInt16() != 0; return true;
  case 1: m_text = pFiler->rdString(); return true;
  case 53:
  {
    const double a = pFiler->rdAngle();
    m_textRotation = std::isfinite(a) ? a : 0.0;
    return true;
  }
  case 51:
  {
    const double a = pFiler->rdAngle();
    m_horizontalRotation = std::isfinite(a) ? a : 0.0;
    return true;
  }
  case 3: m_styleName = pFiler->rdString(); return true;
  case kStyleIdCode:
    if (!memory)
      return false;
    m_styleId = pFiler->rdObjectId();
    return true;
  case 210:
  {
    OdGeVector3d n;
    pFiler->rdVector3d(n);
    m_normal = readNormal(n);
    return true;
  }
  default: return false;
  }
}

void OdDbDimension::finishFieldsIn(OdDbDxfFiler* pFiler, const OdGePoint3d& textPos, const OdGePoint3d& insPos,
                                   bool hasMeasurement)
{
  // Must run once all groups are in: the conversion needs the final normal, and a missing
  // measurement is computed from the dimension's own data. The definition point needs no
  // conversion, as group 10 is filed in world coordinates.
  m_textPosition = fileToWorld(pFiler, textPos, m_normal);
  m_insertionPoint = fileToWorld(pFiler, insPos, m_normal);
  if (!hasMeasurement)
    m_measurement = subMeasurement();
  // The block that came with the data counts as current, so merely loading a dimension does not
  // redraw it at close.
  m_blockStale = m_blockPending = false;
}

namespace
{
void resetCommon(OdGePoint3d& textPos, OdGePoint3d& insPos)
{
  textPos = insPos = OdGePoint3d();
}

// A drawing's file names a style for every dimension: one without a style
// of its own takes the drawing's current style, else "STANDARD".
OdString fileStyleName(const OdString& name, OdDbDatabase* pDb)
{
  if (!name.isEmpty() || !pDb)
    return name;
  const OdString current = pDb ? OdDbAnnotationUtil::recordNameOf(pDb->getDIMSTYLE()) : OdString();
  return current.isEmpty() ? OdString(L"STANDARD") : current;
}
}

OdResult OdDbDimension::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbDimension"))
    return eBadDxfSequence;
  OdGePoint3d textPos, insPos;
  resetCommon(textPos, insPos);
  // dxfOutFields leaves out such groups as an empty text or a zero rotation, so an object that is
  // read into again has to start from these defaults, or its old values would remain.
  m_blockId.setNull();
  m_styleId.setNull();
  m_blockName.empty();
  m_styleName.empty();
  m_text.empty();
  m_normal = OdGeVector3d::kZAxis;
  m_flags = 0;
  m_textRotation = m_horizontalRotation = 0.0;
  bool hasMeasurement = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    commonGroupIn(pFiler, code, textPos, insPos, hasMeasurement); // others are left for the reader to keep
  }
  // The kind reads its fields before finishFieldsIn, which may need them to compute the
  // measurement. An error from it is held back until the common state is finished, and then
  // returned.
  const OdResult kindRes = kindFieldsIn(pFiler);
  finishFieldsIn(pFiler, textPos, insPos, hasMeasurement);
  const OdDb::FilerType type = pFiler->filerType();
  // Undo is not among these filers, so an undone dimension keeps the block whose id was filed. The
  // test has to follow finishFieldsIn, which clears the stale mark.
  if (type == OdDb::kCopyFiler || type == OdDb::kDeepCloneFiler || type == OdDb::kWblockCloneFiler)
  {
    // a copy draws itself with a block of its own, made when it closes in a drawing
    m_blockId.setNull();
    m_blockName.empty();
    m_blockStale = true;
  }
  return kindRes;
}

void OdDbDimension::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  // Memory filers get all groups, so that nothing hangs on the reader's defaults; a file omits
  // default values and groups that its version does not have.
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  pFiler->wrSubclassMarker(L"AcDbDimension");
  if (memory || pFiler->dwgVersion() >= OdDb::vAC24)
    pFiler->wrInt8(280, m_version);
  pFiler->wrString(2, dimBlockName());
  if (memory)
    pFiler->wrObjectId(kBlockIdCode, m_blockId);
  pFiler->wrPoint3d(10, m_defPoint);
  pFiler->wrPoint3d(11, worldToFile(pFiler, m_textPosition, m_normal));
  if (memory || m_insertionPoint != OdGePoint3d::kOrigin)
    pFiler->wrPoint3d(12, worldToFile(pFiler, m_insertionPoint, m_normal));
  // The kind replaces the low four bits whatever was stored there: flags 0x20 with kind 3 are
  // written as 35.
  pFiler->wrInt16(70, OdInt16((m_flags & ~0x0F) | dimensionType()));
  pFiler->wrInt16(71, m_attachment);
  if (memory || m_lineSpacingStyle != OdDb::kAtLeast)
    pFiler->wrInt16(72, m_lineSpacingStyle);
  if (memory || m_lineSpacingFactor != 1.0)
    pFiler->wrDouble(41, m_lineSpacingFactor);
  pFiler->wrDouble(42, m_measurement);
  if (memory || pFiler->dwgVersion() >= OdDb::vAC21)
  {
    pFiler->wrInt16(73, m_flags73);
    pFiler->wrInt16(74, OdInt16(m_flipArrow1 ? 1 : 0));
    pFiler->wrInt16(75, OdInt16(m_flipArrow2 ? 1 : 0));
  }
  if (memory || !m_text.isEmpty())
    pFiler->wrString(1, m_text);
  if (memory || m_textRotation != 0.0)
    pFiler->wrAngle(53, m_textRotation);
  if (memory || m_horizontalRotation != 0.0)
    pFiler->wrAngle(51, m_horizontalRotation);
  // In memory an empty name stays empty, so a copy or an undo does not pick up a style that the
  // dimension never had.
  pFiler->wrString(3, memory ? dimensionStyleName() : fileStyleName(dimensionStyleName(), pFiler->database()));
  if (memory)
    pFiler->wrObjectId(kStyleIdCode, m_styleId);
  wrNormal(pFiler, m_normal, memory);
  // Written last, as dxfInFields calls kindFieldsIn after the common groups.
  kindFieldsOut(pFiler);
}

OdResult OdDbDimension::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  OdGePoint3d textPos, insPos;
  resetCommon(textPos, insPos);
  m_blockId.setNull();
  m_styleId.setNull();
  m_blockName.empty();
  m_styleName.empty();
  m_text.empty();
  m_normal = OdGeVector3d::kZAxis;
  m_flags = 0;
  m_textRotation = m_horizontalRotation = 0.0;
  bool hasMeasurement = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    // Release 12 has no subclass markers, so groups of all levels arrive in one stream. The entity
    // is asked first, then the kind, which can thus claim a code that commonGroupIn would
    // otherwise take.
    if (readCommonR12Group(pFiler, code) || kindGroupInR12(pFiler, code))
      continue;
    if (code == 42 || code == 280 || code == 73 || code == 74 || code == 75 || code == kBlockIdCode ||
        code == kStyleIdCode)
      continue; // not release 12 groups: left for the reader to keep
    commonGroupIn(pFiler, code, textPos, insPos, hasMeasurement);
  }
  // Group 42 was left unread above, so false makes finishFieldsIn compute the measurement.
  finishFieldsIn(pFiler, textPos, insPos, false);
  return eOk;
}

void OdDbDimension::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  pFiler->wrString(2, dimBlockName());
  pFiler->wrString(3, fileStyleName(dimensionStyleName(), pFiler->database()));
  pFiler->wrPoint3d(10, m_defPoint);
  pFiler->wrPoint3d(11, worldToFile(pFiler, m_textPosition, m_normal));
  if (m_insertionPoint != OdGePoint3d::kOrigin)
    pFiler->wrPoint3d(12, worldToFile(pFiler, m_insertionPoint, m_normal));
  // release 12 knows the kinds 0 to 6 and the flags of the low byte
  const OdInt16 type = dimensionType();
  // Flags of 0x1A0 shrink to 0xA0 before the kind is added, and a kind of 8 is written as kRadius
  // because it lies above kOrdinate.
  pFiler->wrInt16(70, OdInt16((m_flags & 0xF0) | (type > kOrdinate ? OdInt16(kRadius) : type)));
  if (!m_text.isEmpty())
    pFiler->wrString(1, m_text);
  kindFieldsOutR12(pFiler);
  if (m_textRotation != 0.0)
    pFiler->wrAngle(53, m_textRotation);
  if (m_horizontalRotation != 0.0)
    pFiler->wrAngle(51, m_horizontalRotation);
  wrNormal(pFiler, m_normal);
}
