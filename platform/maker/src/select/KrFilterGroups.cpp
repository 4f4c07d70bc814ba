// Each reader gives a group as the entity's own filing writes it into the
// host's list with defaults (a bag filer: world points, no line type when it
// is by layer, the groups left out at their defaults left out here as
// well); the table test of the selection filters compares them group by
// group, kind by kind. A polyline of many vertices fills the groups held in
// place and is read from the list.
#include <maker/KrFilterGroups.h>

#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbEntityKind.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/GePoint2d.h>
#include <kit/GeScale3d.h>

// What a kind reads of its own groups; the common groups of every entity
// are read before it is asked.
class KrFilterGroupReader : public OdRxObject
{
public:
  ODRX_DECLARE_MEMBERS(KrFilterGroupReader);
  explicit KrFilterGroupReader(OdRxClass* (*kind)() = nullptr) : m_kind(kind) {}
  // Whether the reader answers for the entity: its class is the kind's own.
  bool answersFor(const OdDbEntity* entity) const { return m_kind && entity->isA() == m_kind(); }
  // Whether the type (group 0) a filter tests is the kind's name; not so
  // for block references, which carrying cloud data are tested as clouds.
  virtual bool typeIsName() const { return true; }
  // Appends the entity's groups of the code; false when the kind does not
  // read that code straight (or the groups are full).
  virtual bool read(const OdDbEntity* entity, short code, CKrFilterGroups& out) const
  {
    (void)entity, (void)code, (void)out;
    return false;
  }

private:
  OdRxClass* (*m_kind)();
};

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(KrFilterGroupReader, OdRxObject)

typedef OdDbKindFacets<KrFilterGroupReader> KrFilterGroupReaders;

namespace
{
bool isZAxis(const OdGeVector3d& n) { return n.x == 0.0 && n.y == 0.0 && n.z == 1.0; }

bool point(CKrFilterGroups& out, short code, const OdGePoint3d& p) { return out.point(code, p.x, p.y, p.z); }

// The thickness and the normal, written when they are not at their defaults.
bool thickness(CKrFilterGroups& out, double t) { return t == 0.0 || out.real(39, t); }
bool normal(CKrFilterGroups& out, const OdGeVector3d& n)
{
  return isZAxis(n) || out.point(210, n.x, n.y, n.z);
}

// Whether the code is one of the groups every entity has; *read tells
// whether it was read (false when the groups are full).
bool readCommon(const OdDbEntity* entity, short code, CKrFilterGroups& out, bool* read)
{
  *read = true;
  switch (code)
  {
  case 0: *read = out.text(0, entity->isA()->dxfName()); return true;
  case 8: *read = out.text(8, entity->layer()); return true;
  case 6:
  {
    const OdString linetype = entity->linetype();
    *read = linetype.iCompare(L"BYLAYER") == 0 || out.text(6, linetype);
    return true;
  }
  case 67: *read = !entity->isInPaperSpace() || out.integer(67, 1); return true;
  case 62:
  {
    const OdCmEntityColor color = entity->entityColor();
    *read = color.isByLayer() || out.integer(62, color.colorIndex());
    return true;
  }
  case 420:
  {
    const OdCmEntityColor color = entity->entityColor();
    if (!color.isByLayer() && color.isByColor())
      *read = out.longInteger(420, OdInt32((OdUInt32(color.red()) << 16) | (OdUInt32(color.green()) << 8) | color.blue()));
    return true;
  }
  case 370: *read = entity->lineWeight() == OdDb::kLnWtByLayer || out.integer(370, entity->lineWeight()); return true;
  case 48: *read = entity->linetypeScale() == 1.0 || out.real(48, entity->linetypeScale()); return true;
  case 60: *read = entity->visibility() != OdDb::kInvisible || out.integer(60, 1); return true;
  case 284: *read = entity->shadowFlags() == 0 || out.integer(284, entity->shadowFlags()); return true;
  case 440:
  {
    const OdCmTransparency transparency = entity->transparency();
    *read = transparency.isByLayer() || out.longInteger(440, OdInt32(transparency.serializeOut()));
    return true;
  }
  default: return false;
  }
}

// The plot style's groups: its kind, and its record (390) only when it has
// none, as a record's name is the host's to give.
bool readPlotStyle(const OdDbEntity* entity, short code, CKrFilterGroups& out, bool* read)
{
  if (code != 380 && code != 390)
    return false;
  OdDbObjectId style;
  const OdDb::PlotStyleNameType type = entity->getPlotStyleNameId(style);
  if (code == 390)
    *read = style.isNull();
  else
    *read = type == OdDb::kPlotStyleNameByLayer || out.integer(380, type);
  return true;
}

class LineReader : public KrFilterGroupReader
{
public:
  LineReader() : KrFilterGroupReader(&OdDbLine::desc) {}
  bool read(const OdDbEntity* entity, short code, CKrFilterGroups& out) const override
  {
    const OdDbLine* line = static_cast<const OdDbLine*>(entity);
    switch (code)
    {
    case 10: return point(out, 10, line->startPoint());
    case 11: return point(out, 11, line->endPoint());
    case 39: return thickness(out, line->thickness());
    case 210: return normal(out, line->normal());
    // the reals and angles a line never files (a radius asked of every
    // entity): read as absent
    default: return code >= 40 && code < 60 && code != 48;
    }
  }
};

class PointReader : public KrFilterGroupReader
{
public:
  PointReader() : KrFilterGroupReader(&OdDbPoint::desc) {}
  bool read(const OdDbEntity* entity, short code, CKrFilterGroups& out) const override
  {
    const OdDbPoint* pt = static_cast<const OdDbPoint*>(entity);
    switch (code)
    {
    case 10: return point(out, 10, pt->position());
    case 39: return thickness(out, pt->thickness());
    case 210: return normal(out, pt->normal());
    case 50: return pt->ecsRotation() == 0.0 || out.real(50, pt->ecsRotation());
    default: return false;
    }
  }
};

// Circles and arcs: the centre in world coordinates, the radius, and an
// arc's angles in radians.
template <class Curve>
class CircularReader : public KrFilterGroupReader
{
public:
  CircularReader() : KrFilterGroupReader(&Curve::desc) {}
  bool read(const OdDbEntity* entity, short code, CKrFilterGroups& out) const override
  {
    const Curve* curve = static_cast<const Curve*>(entity);
    switch (code)
    {
    case 10: return point(out, 10, curve->center());
    case 40: return out.real(40, curve->radius());
    case 39: return thickness(out, curve->thickness());
    case 210: return normal(out, curve->normal());
    default: return angle(curve, code, out);
    }
  }

private:
  static bool angle(const OdDbCircle*, short, CKrFilterGroups&) { return false; }
  static bool angle(const OdDbArc* arc, short code, CKrFilterGroups& out)
  {
    if (code == 50)
      return out.real(50, arc->startAngle());
    if (code == 51)
      return out.real(51, arc->endAngle());
    return false;
  }
};

// Texts write every group of theirs with the defaults; the alignment's
// vertical mode (73) only when it is not the base line.
class TextReader : public KrFilterGroupReader
{
public:
  TextReader() : KrFilterGroupReader(&OdDbText::desc) {}
  bool read(const OdDbEntity* entity, short code, CKrFilterGroups& out) const override
  {
    const OdDbText* text = static_cast<const OdDbText*>(entity);
    switch (code)
    {
    case 1: return out.text(1, text->textString());
    case 7: return out.text(7, text->textStyleName());
    case 10: return point(out, 10, text->position());
    case 11: return point(out, 11, text->alignmentPoint());
    case 39: return out.real(39, text->thickness());
    case 40: return out.real(40, text->height());
    case 41: return out.real(41, text->widthFactor());
    case 50: return out.real(50, text->rotation());
    case 51: return out.real(51, text->oblique());
    case 71: return out.integer(71, (text->isMirroredInX() ? 2 : 0) | (text->isMirroredInY() ? 4 : 0));
    case 72: return out.integer(72, text->horizontalMode());
    case 73: return text->verticalMode() == OdDb::kTextBase || out.integer(73, text->verticalMode());
    case 210:
    {
      const OdGeVector3d n = text->normal();
      return out.point(210, n.x, n.y, n.z);
    }
    default: return false;
    }
  }
};

// Block references: the name, the place, the scales that are not 1, the
// rotation and the normal (the attributes' groups are the filer's).
class InsertReader : public KrFilterGroupReader
{
public:
  InsertReader() : KrFilterGroupReader(&OdDbBlockReference::desc) {}
  bool typeIsName() const override { return false; }
  bool read(const OdDbEntity* entity, short code, CKrFilterGroups& out) const override
  {
    const OdDbBlockReference* reference = static_cast<const OdDbBlockReference*>(entity);
    switch (code)
    {
    case 2: return out.text(2, reference->blockName());
    case 10: return point(out, 10, reference->position());
    case 41: return scale(out, 41, reference->scaleFactors().sx);
    case 42: return scale(out, 42, reference->scaleFactors().sy);
    case 43: return scale(out, 43, reference->scaleFactors().sz);
    case 50: return reference->rotation() == 0.0 || out.real(50, reference->rotation());
    case 210: return normal(out, reference->normal());
    default: return false;
    }
  }

private:
  static bool scale(CKrFilterGroups& out, short code, double s) { return s == 1.0 || out.real(code, s); }
};

// Light-weight polylines: the head's groups and each vertex's place, widths
// (when they are not all the constant width) and bulge.
class PolylineReader : public KrFilterGroupReader
{
public:
  PolylineReader() : KrFilterGroupReader(&OdDbPolyline::desc) {}
  bool read(const OdDbEntity* entity, short code, CKrFilterGroups& out) const override
  {
    const OdDbPolyline* pline = static_cast<const OdDbPolyline*>(entity);
    switch (code)
    {
    case 90: return out.longInteger(90, OdInt32(pline->numVerts()));
    case 70: return out.integer(70, (pline->isClosed() ? 1 : 0) | (pline->hasPlinegen() ? 128 : 0));
    case 43: return !(uniform(pline) || pline->getConstantWidth() != 0.0) || out.real(43, pline->getConstantWidth());
    case 38: return pline->elevation() == 0.0 || out.real(38, pline->elevation());
    case 39: return thickness(out, pline->thickness());
    case 210: return normal(out, pline->normal());
    case 10: case 40: case 41: case 42: return vertices(pline, code, out);
    default: return false;
    }
  }

private:
  static bool uniform(const OdDbPolyline* pline)
  {
    const double constant = pline->getConstantWidth();
    for (unsigned int i = 0; i < pline->numVerts(); ++i)
    {
      double start = 0.0, end = 0.0;
      pline->getWidthsAt(i, start, end);
      if (start != constant || end != constant)
        return false;
    }
    return true;
  }
  static bool vertices(const OdDbPolyline* pline, short code, CKrFilterGroups& out)
  {
    const bool widths = !uniform(pline);
    for (unsigned int i = 0; i < pline->numVerts(); ++i)
    {
      double start = 0.0, end = 0.0;
      pline->getWidthsAt(i, start, end);
      bool read = true;
      if (code == 10)
      {
        OdGePoint2d p;
        pline->getPointAt(i, p);
        read = out.point(10, p.x, p.y, 0.0);
      }
      else if (code == 40 || code == 41)
        read = !widths || out.real(code, code == 40 ? start : end);
      else if (pline->getBulgeAt(i) != 0.0)
        read = out.real(42, pline->getBulgeAt(i));
      if (!read)
        return false;
    }
    return true;
  }
};

OdStaticRxObject<LineReader> s_lineReader;
OdStaticRxObject<PointReader> s_pointReader;
OdStaticRxObject<CircularReader<OdDbCircle>> s_circleReader;
OdStaticRxObject<CircularReader<OdDbArc>> s_arcReader;
OdStaticRxObject<TextReader> s_textReader;
OdStaticRxObject<InsertReader> s_insertReader;
OdStaticRxObject<PolylineReader> s_polylineReader;
const KrFilterGroupReaders::Row s_lineRow(&OdDbLine::desc, s_lineReader);
const KrFilterGroupReaders::Row s_pointRow(&OdDbPoint::desc, s_pointReader);
const KrFilterGroupReaders::Row s_circleRow(&OdDbCircle::desc, s_circleReader);
const KrFilterGroupReaders::Row s_arcRow(&OdDbArc::desc, s_arcReader);
const KrFilterGroupReaders::Row s_textRow(&OdDbText::desc, s_textReader);
const KrFilterGroupReaders::Row s_insertRow(&OdDbBlockReference::desc, s_insertReader);
const KrFilterGroupReaders::Row s_polylineRow(&OdDbPolyline::desc, s_polylineReader);
} // namespace

bool CKrFilterGroups::read(const OdDbEntity* entity, const short* codes, int count)
{
  m_count = m_textCount = 0;
  const KrFilterGroupReader* reader = entity ? KrFilterGroupReaders::of(entity->isA()) : nullptr;
  if (!reader || !reader->answersFor(entity))
    return false;
  for (int k = 0; k < count; ++k)
  {
    bool read = codes[k] != 0 || reader->typeIsName();
    if (read && !readCommon(entity, codes[k], *this, &read) && !readPlotStyle(entity, codes[k], *this, &read))
      read = reader->read(entity, codes[k], *this);
    if (!read)
    {
      m_count = 0;
      return false;
    }
  }
  return true;
}

zpt_resbufW* CKrFilterGroups::add(short code)
{
  if (m_count == kMostGroups)
    return nullptr;
  zpt_resbufW& item = m_items[m_count];
  item = zpt_resbufW();
  item.type = code;
  if (m_count > 0)
    m_items[m_count - 1].next = &item;
  ++m_count;
  return &item;
}

bool CKrFilterGroups::text(short code, const OdString& value)
{
  if (m_textCount == kMostTexts)
    return false;
  zpt_resbufW* item = add(code);
  if (!item)
    return false;
  m_texts[m_textCount] = value;
  item->value.rvString = const_cast<wchar_t*>(m_texts[m_textCount++].c_str());
  return true;
}

bool CKrFilterGroups::integer(short code, int value)
{
  zpt_resbufW* item = add(code);
  if (item)
    item->value.rvShort = short(value);
  return item != nullptr;
}

bool CKrFilterGroups::longInteger(short code, OdInt64 value)
{
  zpt_resbufW* item = add(code);
  if (item)
    item->value.rvLong = value;
  return item != nullptr;
}

bool CKrFilterGroups::real(short code, double value)
{
  zpt_resbufW* item = add(code);
  if (item)
    item->value.rvReal = value;
  return item != nullptr;
}

bool CKrFilterGroups::point(short code, double x, double y, double z)
{
  zpt_resbufW* item = add(code);
  if (item)
  {
    item->value.rvPoint[0] = x;
    item->value.rvPoint[1] = y;
    item->value.rvPoint[2] = z;
  }
  return item != nullptr;
}
