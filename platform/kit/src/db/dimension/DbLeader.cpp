// Leaders.
#include "../entities/DbCurveGeometry.h"
#include "../entities/DbEntityUtil.h"

#include "../annotation/DbAnnotationUtil.h"
#include "DbDimVars.h"

#include <kit/DbEntityKind.h>
#include <kit/DbBlockReference.h>
#include <kit/DbFcf.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbSolid.h>

using namespace OdDbEntityUtil;

// Models a leader as a list of vertices, with the arrowhead at the first and an optional
// annotation near the last. Attaching an annotation records its kind and runs evaluateLeader,
// which derives the offset and the hook line flags from the annotation's position and the last
// segment. Those results are stored and filed, not recomputed on reading, and subExplode turns
// them into lines and an arrowhead. Editing vertices does not refresh them, so evaluateLeader has
// to be called after such edits.
ODDB_DEFINE_MEMBERS(OdDbLeader, OdDbCurve, L"AcDbLeader", L"LEADER", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindLeader(&OdDbLeader::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Only memory filers (copies, undo) carry the style's id.
enum { kStyleIdCode = 342 };

// Rejects NaN and infinities, which would otherwise spread into every projection and length taken
// from the vertices.
bool finitePoint(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}

OdDbLeader::OdDbLeader() {}

OdGeVector3d OdDbLeader::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbLeader::setPlane(const OdGePlane& plane)
{
  const OdGeVector3d n = unitNormal(plane.normal());
  // Both plane values are taken before write access is asserted, so a rejected normal changes
  // nothing.
  const OdGePoint3d origin = plane.pointOnPlane();
  assertWriteEnabled();
  m_normal = n;
  // Drops each vertex straight onto the plane. For a plane through (0,0,5) with normal Z, (1,2,9)
  // lies 4 above it and becomes (1,2,5).
  for (OdGePoint3d& p : m_vertices)
    p -= n * (p - origin).dotProduct(n);
  m_horizontal -= n * m_horizontal.dotProduct(n);
  // If the old horizontal was parallel to the new normal, nothing is left of it after the
  // projection, so the plane's X axis takes over.
  m_horizontal = m_horizontal.length() > 1e-12 ? m_horizontal.normal() : ocsXAxis(n);
}

int OdDbLeader::numVertices() const
{
  assertReadEnabled();
  return int(m_vertices.size());
}

OdGePoint3d OdDbLeader::vertexAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_vertices.size()))
    throw OdError(eInvalidIndex);
  return m_vertices[index];
}

// Reports a bad index or a non-finite point by returning false, where vertexAt throws. Write
// access is asserted only once the input is accepted.
bool OdDbLeader::setVertexAt(int index, const OdGePoint3d& point)
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_vertices.size()) || !finitePoint(point))
    return false;
  assertWriteEnabled();
  m_vertices[index] = point;
  return true;
}

bool OdDbLeader::appendVertex(const OdGePoint3d& point)
{
  if (!finitePoint(point))
    return false;
  assertWriteEnabled();
  m_vertices.push_back(point);
  return true;
}

// On an empty leader this does nothing, though it still needs write access.
void OdDbLeader::removeLastVertex()
{
  assertWriteEnabled();
  if (!m_vertices.empty())
    m_vertices.removeLast();
}

OdGePoint3d OdDbLeader::firstVertex() const { return vertexAt(0); }

// On an empty leader the index becomes -1, so vertexAt throws eInvalidIndex. firstVertex throws
// the same error for index 0.
OdGePoint3d OdDbLeader::lastVertex() const { return vertexAt(numVertices() - 1); }

bool OdDbLeader::hasArrowHead() const
{
  assertReadEnabled();
  return m_arrow;
}

void OdDbLeader::enableArrowHead()
{
  assertWriteEnabled();
  m_arrow = true;
}

void OdDbLeader::disableArrowHead()
{
  assertWriteEnabled();
  m_arrow = false;
}

bool OdDbLeader::isSplined() const
{
  assertReadEnabled();
  return m_splined;
}

void OdDbLeader::setToSplineLeader()
{
  assertWriteEnabled();
  m_splined = true;
}

void OdDbLeader::setToStraightLeader()
{
  assertWriteEnabled();
  m_splined = false;
}

bool OdDbLeader::hasHookLine() const
{
  assertReadEnabled();
  return m_hookLine;
}

bool OdDbLeader::isHookLineOnHorizontalDirection() const
{
  assertReadEnabled();
  return m_hookOnHorizontal;
}

OdGeVector3d OdDbLeader::horizontalDirection() const
{
  assertReadEnabled();
  return m_horizontal;
}

OdDbObjectId OdDbLeader::annotationObjId() const
{
  assertReadEnabled();
  return m_annotation;
}

// Accepts multiline text, a tolerance or a block reference. Every check that throws here runs
// before the first assignment, so a refused id leaves the earlier annotation attached.
void OdDbLeader::attachAnnotation(const OdDbObjectId& annotationId)
{
  if (annotationId.isNull())
    throw OdError(eNullObjectId);
  OdDbObjectPtr pAnno = annotationId.openObject(OdDb::kForRead);
  if (pAnno.isNull())
    throw OdError(eInvalidInput);
  OdInt16 type;
  if (pAnno->isKindOf(OdDbMText::desc()))
    type = kMText;
  else if (pAnno->isKindOf(OdDbFcf::desc()))
    type = kFcf;
  else if (pAnno->isKindOf(OdDbBlockReference::desc()))
    type = kBlockRef;
  else
    throw OdError(eInvalidInput);
  // Lets go of the annotation before evaluateLeader opens the same object again through its id.
  pAnno.release();
  assertWriteEnabled();
  m_annotation = annotationId;
  m_annoType = type;
  evaluateLeader();
}

// Clears what evaluateLeader derived, along with the link itself. m_hookOnHorizontal may keep its
// value, since subExplode consults it only while m_hookLine is set.
void OdDbLeader::detachAnnotation()
{
  assertWriteEnabled();
  m_annotation.setNull();
  m_annoType = kNoAnno;
  m_hookLine = false;
  m_annoHeight = m_annoWidth = 0.0;
  m_annotationOffset = OdGeVector3d();
}

OdDbLeader::AnnoType OdDbLeader::annoType() const
{
  assertReadEnabled();
  return AnnoType(m_annoType);
}

double OdDbLeader::annoHeight() const
{
  assertReadEnabled();
  return m_annoHeight;
}

double OdDbLeader::annoWidth() const
{
  assertReadEnabled();
  return m_annoWidth;
}

OdGeVector3d OdDbLeader::annotationOffset() const
{
  assertReadEnabled();
  return m_annotationOffset;
}

void OdDbLeader::setAnnotationOffset(const OdGeVector3d& offset)
{
  assertWriteEnabled();
  m_annotationOffset = offset;
}

// Refreshes the offset and the hook flags from the annotation's current position. Without an
// annotation or without vertices, it turns the hook line off and still reports success.
OdResult OdDbLeader::evaluateLeader()
{
  assertWriteEnabled();
  if (m_annotation.isNull() || m_vertices.empty())
  {
    m_hookLine = false;
    return eOk;
  }
  OdDbEntityPtr pAnno = OdDbEntity::cast(m_annotation.openObject(OdDb::kForRead));
  if (pAnno.isNull())
    return eNullObjectPointer; // erased or gone: the leader keeps what it had
  OdGePoint3d at;
  // Each kind gives its own anchor point, and only a text also supplies a height and a width.
  if (OdDbMText* pText = OdDbMText::cast(pAnno).get())
  {
    at = pText->location();
    m_annoHeight = pText->textHeight();
    m_annoWidth = pText->width();
  }
  else if (OdDbFcf* pFcf = OdDbFcf::cast(pAnno).get())
    at = pFcf->location();
  else if (OdDbBlockReference* pRef = OdDbBlockReference::cast(pAnno).get())
    at = pRef->position();
  const OdGePoint3d last = m_vertices.last();
  // Measured from the last vertex to the anchor: a last vertex (10,5) and a text at (12,5) give
  // (2,0). Its dot product with a horizontal of X is 2, so the hook runs along +X.
  m_annotationOffset = at - last;
  // a hook line ends a last segment that does not run along the horizontal
  m_hookOnHorizontal = m_annotationOffset.dotProduct(m_horizontal) >= 0.0;
  if (m_vertices.size() >= 2)
  {
    OdGeVector3d seg = last - m_vertices[m_vertices.size() - 2];
    // Flattened into the leader's plane, so a difference in height between the vertices does not
    // influence the angle test below.
    seg -= m_normal * seg.dotProduct(m_normal);
    // The absolute value lets a segment run either way along the horizontal without a hook. From
    // (0,0) to (10,5) the cosine is about 0.894, so a hook is set; from (0,5) to (10,5) it is 1
    // and none is. The length test comes first so that a zero segment is never normalized.
    m_hookLine = m_annoType != kBlockRef && seg.length() > 1e-12 &&
                 std::fabs(seg.normal().dotProduct(m_horizontal)) < 1.0 - 1e-9;
  }
  else
    m_hookLine = false;
  return eOk;
}

// --- Style and variables ---

OdDbObjectId OdDbLeader::dimensionStyle() const
{
  assertReadEnabled();
  // The id wins when present; a leader read from a drawing file has just the name and resolves it
  // in its database.
  return m_styleId.isNull() ? OdDbDimVars::namedStyle(database(), m_styleName) : OdDbObjectId(m_styleId);
}

void OdDbLeader::setDimensionStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
  m_styleName = OdDbAnnotationUtil::recordNameOf(styleId);
}

#define ODDB_DIMVAR_CLASS OdDbLeader
#define ODDB_DIMVAR_AFTER_SET
ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_DEFINE)
ODDB_DIMSTYLE_DATA_DEFINE()
#undef ODDB_DIMVAR_AFTER_SET
#undef ODDB_DIMVAR_CLASS

// --- Geometry ---

bool OdDbLeader::isClosed() const
{
  assertReadEnabled();
  return false;
}

// Segment i covers the parameters i to i + 1, so vertex i lies at parameter i. The bulge is 0
// throughout, so a splined leader also yields straight segments. Fewer than two vertices give no
// geometry and the result is false.
bool OdDbLeader::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  for (size_t i = 0; i + 1 < m_vertices.size(); ++i)
    geometry.addBulgeSegment(m_vertices[i], m_vertices[i + 1], 0.0, m_normal, double(i), double(i + 1));
  return !geometry.isEmpty();
}

OdResult OdDbLeader::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdGeVector3d n = transformNormal(xform, m_normal);
  OdGeVector3d h = m_horizontal;
  h.transformBy(xform);
  m_annotationOffset.transformBy(xform);
  m_blockOffset.transformBy(xform);
  for (OdGePoint3d& p : m_vertices)
    p.transformBy(xform);
  m_normal = n;
  h -= n * h.dotProduct(n);
  // A horizontal that the transform collapses or turns onto the normal is replaced by the plane's
  // X axis, so the transform still succeeds.
  m_horizontal = h.length() > 1e-12 ? h.normal() : ocsXAxis(n);
  return eOk;
}

// Emits one line per segment, then the hook, then the arrowhead, each taking the leader's
// properties. The arrowhead is an inserted block when dimldrblk gives one and a filled triangle
// otherwise; an arrow size of zero suppresses both it and the hook.
OdResult OdDbLeader::subExplode(OdRxObjectPtrArray& entitySet) const
{
  for (size_t i = 0; i + 1 < m_vertices.size(); ++i)
  {
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setPropertiesFrom(this);
    pLine->setStartPoint(m_vertices[i]);
    pLine->setEndPoint(m_vertices[i + 1]);
    entitySet.push_back(OdRxObjectPtr(pLine.get()));
  }
  const double scale = dimscale() > 0.0 ? dimscale() : 1.0;
  const double size = dimasz() * scale;
  if (m_hookLine && !m_vertices.empty() && size > 0.0)
  {
    // the hook: one arrow size along the horizontal, towards the annotation
    OdDbLinePtr pHook = OdDbLine::createObject();
    pHook->setPropertiesFrom(this);
    pHook->setStartPoint(m_vertices.last());
    pHook->setEndPoint(m_vertices.last() + m_horizontal * (m_hookOnHorizontal ? size : -size));
    entitySet.push_back(OdRxObjectPtr(pHook.get()));
  }
  if (m_arrow && m_vertices.size() >= 2)
  {
    // Points from the tip at the first vertex back along the first segment.
    OdGeVector3d back = m_vertices[1] - m_vertices[0];
    const OdDbObjectId arrowBlock = dimldrblk();
    if (size > 0.0 && back.length() > 1e-12 && !arrowBlock.isNull())
    {
      // the arrowhead DIMLDRBLK names: its block points along its X axis
      // with the tip at its origin, one arrow size long
      back = back.normal();
      // The axes of the leader's plane, because a block reference measures its rotation from the X
      // axis that belongs to its normal.
      const OdGeVector3d x = ocsXAxis(m_normal), y = m_normal.crossProduct(x);
      OdDbBlockReferencePtr pArrow = OdDbBlockReference::createObject();
      pArrow->setPropertiesFrom(this);
      pArrow->setBlockTableRecord(arrowBlock);
      pArrow->setNormal(m_normal);
      pArrow->setPosition(m_vertices[0]);
      // Negated because the block points towards its tip while back points away from it. With
      // vertices (0,0) and (0,5) and normal Z, back is +Y and the angle is -90 degrees before
      // normalizing, so the arrow points down at (0,0).
      pArrow->setRotation(normalizeAngle(std::atan2(-back.dotProduct(y), -back.dotProduct(x))));
      pArrow->setScaleFactors(OdGeScale3d(size, size, size));
      entitySet.push_back(OdRxObjectPtr(pArrow.get()));
    }
    else if (size > 0.0 && back.length() > 1e-12)
    {
      back = back.normal();
      // Half the base width, making the base a third of the length. For size 3, a tip at the
      // origin and back along X, the base corners are (3,0.5) and (3,-0.5).
      const OdGeVector3d side = m_normal.crossProduct(back) * (size / 6.0);
      OdDbSolidPtr pArrow = OdDbSolid::createObject();
      pArrow->setPropertiesFrom(this);
      pArrow->setNormal(m_normal);
      pArrow->setPointAt(0, m_vertices[0]);
      pArrow->setPointAt(1, m_vertices[0] + back * size + side);
      pArrow->setPointAt(2, m_vertices[0] + back * size - side);
      // A solid has four corners; repeating the third one makes it a triangle.
      pArrow->setPointAt(3, m_vertices[0] + back * size - side);
      entitySet.push_back(OdRxObjectPtr(pArrow.get()));
    }
  }
  return eOk;
}

OdResult OdDbLeader::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  // An empty leader has no vertex to anchor the plane, so the origin stands in.
  plane.set(m_vertices.empty() ? OdGePoint3d() : m_vertices[0], m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

void OdDbLeader::subSetDatabaseDefaults(OdDbDatabase* pDb)
{
  if (pDb && !pDb->getDIMSTYLE().isNull())
    setDimensionStyle(pDb->getDIMSTYLE());
}

// --- Filing ---

OdResult OdDbLeader::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbLeader"))
    return eBadDxfSequence;
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  // Every field returns to its default first, since the groups are optional and the object may
  // already hold data. The writer leaves out groups 77 and 340 from files on the strength of these
  // defaults.
  m_vertices.clear();
  m_normal = OdGeVector3d::kZAxis;
  m_horizontal = OdGeVector3d::kXAxis;
  m_blockOffset = m_annotationOffset = OdGeVector3d();
  m_styleId.setNull();
  m_styleName.empty();
  m_annotation.setNull();
  m_annoHeight = m_annoWidth = 0.0;
  m_annoType = kNoAnno;
  m_blockColor = 0;
  m_arrow = true;
  m_splined = m_hookLine = false;
  m_hookOnHorizontal = true;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 3: m_styleName = pFiler->rdString(); break;
    case kStyleIdCode:
      if (memory)
        m_styleId = pFiler->rdObjectId();
      break;
    case 71: m_arrow = pFiler->rdInt16() != 0; break;
    case 72: m_splined = pFiler->rdInt16() != 0; break;
    case 73:
    {
      const OdInt16 t = pFiler->rdInt16();
      // A value outside kMText to kNoAnno becomes kNoAnno. The test relies on these two being the
      // ends of the enumeration.
      m_annoType = t >= kMText && t <= kNoAnno ? t : OdInt16(kNoAnno);
      break;
    }
    case 74: m_hookOnHorizontal = pFiler->rdInt16() != 0; break;
    case 75: m_hookLine = pFiler->rdInt16() != 0; break;
    case 40: m_annoHeight = pFiler->rdDouble(); break;
    case 41: m_annoWidth = pFiler->rdDouble(); break;
    // The value still has to be read to consume the group, though it is discarded.
    case 76: pFiler->rdInt16(); break; // the count follows from the vertices
    case 10:
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p);
      // Vertices are kept in the order of their groups, which decides which end carries the
      // arrowhead.
      m_vertices.push_back(p);
      break;
    }
    case 77: m_blockColor = pFiler->rdInt16(); break;
    case 340: m_annotation = pFiler->rdObjectId(); break;
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_normal = readNormal(n);
      break;
    }
    case 211: pFiler->rdVector3d(m_horizontal); break;
    case 212: pFiler->rdVector3d(m_blockOffset); break;
    case 213: pFiler->rdVector3d(m_annotationOffset); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbLeader::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  pFiler->wrSubclassMarker(L"AcDbLeader");
  pFiler->wrString(3, dimensionStyleName());
  if (memory)
    pFiler->wrObjectId(kStyleIdCode, m_styleId);
  pFiler->wrInt16(71, OdInt16(m_arrow ? 1 : 0));
  pFiler->wrInt16(72, OdInt16(m_splined ? 1 : 0));
  pFiler->wrInt16(73, m_annoType);
  pFiler->wrInt16(74, OdInt16(m_hookOnHorizontal ? 1 : 0));
  pFiler->wrInt16(75, OdInt16(m_hookLine ? 1 : 0));
  pFiler->wrDouble(40, m_annoHeight);
  pFiler->wrDouble(41, m_annoWidth);
  pFiler->wrInt16(76, OdInt16(m_vertices.size()));
  for (const OdGePoint3d& p : m_vertices)
    pFiler->wrPoint3d(10, p);
  // Files omit a zero colour and a null annotation, as the reader restores both. Memory filers get
  // every group.
  if (memory || m_blockColor != 0)
    pFiler->wrInt16(77, m_blockColor);
  if (memory || !m_annotation.isNull())
    pFiler->wrObjectId(340, m_annotation);
  pFiler->wrVector3d(210, m_normal);
  pFiler->wrVector3d(211, m_horizontal);
  pFiler->wrVector3d(212, m_blockOffset);
  pFiler->wrVector3d(213, m_annotationOffset);
}
