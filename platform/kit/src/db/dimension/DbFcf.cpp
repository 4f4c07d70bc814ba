// Geometric tolerances.
#include "../entities/DbEntityUtil.h"

#include "../annotation/DbAnnotationUtil.h"
#include "DbDimVars.h"

#include <kit/DbEntityKind.h>
#include <kit/DbFcf.h>

using namespace OdDbEntityUtil;

// Holds one geometric tolerance as a single string whose lines are separated by ^J, placed by a
// point, a normal and a reading direction. The setter, the transform and the DXF reader each
// flatten the direction into the plane of the normal and rescale it to unit length, because the
// extents multiply it directly by widths. The dimension style is kept both as an id and as a name:
// memory filers carry both, while drawing files carry the name alone.
ODDB_DEFINE_MEMBERS(OdDbFcf, OdDbEntity, L"AcDbFcf", L"TOLERANCE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindFcf(&OdDbFcf::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Only memory filers (copies, undo) carry the style's id.
enum { kStyleIdCode = 342 };
}

OdDbFcf::OdDbFcf() {}

OdString OdDbFcf::text(int lineNo) const
{
  assertReadEnabled();
  if (lineNo < 0)
    return m_text;
  int start = 0;
  for (int line = 0; start <= m_text.getLength(); ++line)
  {
    int end = m_text.find(L"^J", start);
    if (end < 0)
      end = m_text.getLength();
    if (line == lineNo)
      return m_text.mid(start, end - start);
    // Skips the two characters of ^J. After the last line, end is the text length, so this pushes
    // start past it and ends the loop.
    start = end + 2;
  }
  return OdString();
}

void OdDbFcf::setText(const OdString& text)
{
  assertWriteEnabled();
  m_text = text;
}

OdGePoint3d OdDbFcf::location() const
{
  assertReadEnabled();
  return m_location;
}

void OdDbFcf::setLocation(const OdGePoint3d& location)
{
  assertWriteEnabled();
  m_location = location;
}

OdGeVector3d OdDbFcf::normal() const
{
  assertReadEnabled();
  return m_normal;
}

OdGeVector3d OdDbFcf::direction() const
{
  assertReadEnabled();
  return m_direction;
}

void OdDbFcf::setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction)
{
  const OdGeVector3d n = unitNormal(normal);
  // Removes the part of the direction along the normal: with normal Z, (3,4,5) becomes (3,4,0) and
  // is stored as (0.6,0.8,0).
  OdGeVector3d d = direction - n * direction.dotProduct(n);
  // Written as a negated comparison so that a NaN length is rejected too. The throw comes before
  // any field changes.
  if (!(d.length() > 1e-12))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n;
  m_direction = d.normal();
}

OdDbObjectId OdDbFcf::dimensionStyle() const
{
  assertReadEnabled();
  // The id is null after reading from a drawing file, so the style is then looked up by its name.
  return m_styleId.isNull() ? OdDbDimVars::namedStyle(database(), m_styleName) : OdDbObjectId(m_styleId);
}

void OdDbFcf::setDimensionStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
  m_styleName = OdDbAnnotationUtil::recordNameOf(styleId);
}

#define ODDB_DIMVAR_CLASS OdDbFcf
#define ODDB_DIMVAR_AFTER_SET
ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_DEFINE)
ODDB_DIMSTYLE_DATA_DEFINE()
#undef ODDB_DIMVAR_AFTER_SET
#undef ODDB_DIMVAR_CLASS

OdResult OdDbFcf::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdGeVector3d n = transformNormal(xform, m_normal);
  OdGeVector3d d = m_direction;
  d.transformBy(xform);
  d -= n * d.dotProduct(n);
  // Nothing has been assigned yet, so a transform that collapses the direction leaves the
  // tolerance as it was.
  if (!(d.length() > 1e-300))
    return eDegenerateGeometry;
  m_location.transformBy(xform);
  m_normal = n;
  m_direction = d.normal();
  return eOk;
}

// The frames as boxes of text height by a width of 0.7 height per character.
OdResult OdDbFcf::subGetGeomExtents(OdGeExtents3d& extents) const
{
  if (m_text.isEmpty())
    return eInvalidExtents;
  // A dimscale of zero or less counts as 1, which keeps the box from collapsing.
  const double scale = dimscale() > 0.0 ? dimscale() : 1.0;
  const double h = dimtxt() * scale, gap = dimgap() * scale;
  int lines = 1, longest = 0, current = 0;
  for (int i = 0; i < m_text.getLength(); ++i)
  {
    // A ^ without a following J counts as an ordinary character. For "ABC^JD" with height 2 and
    // gap 1, longest is 3 and lines is 2, giving a width of 6.2 and a height of 8.
    if (m_text.getAt(i) == L'^' && i + 1 < m_text.getLength() && m_text.getAt(i + 1) == L'J')
    {
      ++lines;
      ++i;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  const double width = 0.7 * h * double(longest) + 2.0 * gap;
  const double height = (h + 2.0 * gap) * double(lines);
  // For normal Z and direction X this is -Y, so the location is the upper left corner and further
  // lines go below it.
  const OdGeVector3d down = -m_normal.crossProduct(m_direction);
  extents = OdGeExtents3d();
  extents.addPoint(m_location);
  extents.addPoint(m_location + m_direction * width);
  extents.addPoint(m_location + down * height);
  extents.addPoint(m_location + m_direction * width + down * height);
  return eOk;
}

OdResult OdDbFcf::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_location, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbFcf::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbFcf"))
    return eBadDxfSequence;
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  m_text.empty();
  m_location = OdGePoint3d();
  m_normal = OdGeVector3d::kZAxis;
  m_direction = OdGeVector3d::kXAxis;
  m_styleId.setNull();
  m_styleName.empty();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 3: m_styleName = pFiler->rdString(); break;
    case kStyleIdCode:
      if (memory)
        m_styleId = pFiler->rdObjectId();
      break;
    case 10: pFiler->rdPoint3d(m_location); break;
    case 1: m_text = pFiler->rdString(); break;
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_normal = readNormal(n);
      break;
    }
    case 11: pFiler->rdVector3d(m_direction); break;
    default: break;
    }
  }
  // Done after the loop because groups 210 and 11 may arrive in either order. A direction parallel
  // to the normal falls back to the plane's own X axis.
  m_direction -= m_normal * m_direction.dotProduct(m_normal);
  m_direction = m_direction.length() > 1e-12 ? m_direction.normal() : ocsXAxis(m_normal);
  return eOk;
}

void OdDbFcf::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  pFiler->wrSubclassMarker(L"AcDbFcf");
  pFiler->wrString(3, dimensionStyleName());
  if (memory)
    pFiler->wrObjectId(kStyleIdCode, m_styleId);
  pFiler->wrPoint3d(10, m_location);
  pFiler->wrString(1, m_text);
  pFiler->wrVector3d(210, m_normal);
  pFiler->wrVector3d(11, m_direction);
}

void OdDbFcf::subSetDatabaseDefaults(OdDbDatabase* pDb)
{
  if (pDb && !pDb->getDIMSTYLE().isNull())
    setDimensionStyle(pDb->getDIMSTYLE());
}
