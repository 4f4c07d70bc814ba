// DXF filing of hatches: the groups in the order files carry them, counted
// lists read only as far as their groups go.
#include "DbHatchImpl.h"

#include "../entities/DbEntityUtil.h"

using namespace OdDbHatchData;

namespace
{
// Codes that only memory filers (undo, copies) carry: state that files
// keep elsewhere or not at all.
enum
{
  // Writes a hatch's data as DXF groups and reads it back. dxfOutFields files the entity part
  // first, then the hatch's groups in a fixed order, with writeLoops for the boundary. dxfInFields
  // picks up the top-level groups in a switch and hands the nested lists to a Reader on the same
  // filer, which expects them in the order the write functions use. The nesting lets one code have
  // several meanings: an 11 inside a line edge is its end point, at the top level it is the
  // origin.
  kOriginCode = 11,
  kHasOriginCode = 290,
  kHasGradientCode = 291,
  kHasPixelSizeCode = 292,
  kGradientTypeCode = 454,
  kUserScaleCode = 40,
  kHasPatternCode = 293
};

// Reads the nested lists of a hatch. It looks at the coming group before taking it, so an absent
// group leaves the field's default and a group that belongs to someone else stays for the caller.
class Reader
{
public:
  explicit Reader(OdDbDxfFiler* pFiler) : f(pFiler) {}

  // Takes the next item when it has the code.
  bool take(int code)
  {
    // The code is only peeked at here. After a true result the value must be read before the next
    // take, since nextItem has already moved on to that group.
    if (f->atEOF() || f->currentGroupCode() != code)
      return false;
    f->nextItem();
    return true;
  }
  OdGePoint2d point()
  {
    OdGePoint2d p;
    f->rdPoint2d(p);
    return p;
  }

  void edge(Edge& e)
  {
    // The takes in each case follow writeEdge's order. A group out of order is not waited for: the
    // later takes fail and their fields keep their defaults. An unknown type takes nothing.
    switch (e.type)
    {
    case OdDbHatch::kLine:
      if (take(10))
        e.p1 = point();
      if (take(11))
        e.p2 = point();
      break;
    case OdDbHatch::kCirArc:
    case OdDbHatch::kEllArc:
      if (take(10))
        e.p1 = point();
      // Only ellipses have an 11 here, and it comes between the centre and the 40, which holds the
      // radius of an arc but the axis ratio of an ellipse.
      if (e.type == OdDbHatch::kEllArc && take(11))
        e.majorAxis = point().asVector();
      if (take(40))
        e.radius = f->rdDouble();
      if (take(50))
        e.startAngle = f->rdAngle();
      if (take(51))
        e.endAngle = f->rdAngle();
      if (take(73))
        e.ccw = f->rdInt16() != 0;
      break;
    case OdDbHatch::kSpline:
    {
      if (take(94))
        e.degree = f->rdInt32();
      if (take(73))
        e.rational = f->rdInt16() != 0;
      if (take(74))
        e.periodic = f->rdInt16() != 0;
      // Both counts come before both lists, so they are held until the knots and then the points
      // are read.
      const OdInt32 nk = take(95) ? f->rdInt32() : 0;
      const OdInt32 nc = take(96) ? f->rdInt32() : 0;
      for (OdInt32 k = 0; k < nk && take(40); ++k)
        e.knots.push_back(f->rdDouble());
      for (OdInt32 k = 0; k < nc && take(10); ++k)
      {
        e.controlPoints.push_back(point());
        // A weight follows its own control point, so it has to be looked for inside this loop; a
        // spline without weights leaves the array empty.
        if (take(42))
          e.weights.push_back(f->rdDouble());
      }
      if (take(97))
      {
        e.hasFitData = true;
        const OdInt32 nf = f->rdInt32();
        for (OdInt32 k = 0; k < nf && take(11); ++k)
          e.fitPoints.push_back(point());
      }
      // The flag records whether the group was there, so that writeEdge files a tangent only when
      // one was read.
      if ((e.hasStartTangent = take(12)))
        e.startTangent = point().asVector();
      if ((e.hasEndTangent = take(13)))
        e.endTangent = point().asVector();
      break;
    }
    default: break;
    }
  }

  void loops(OdInt32 count, std::vector<Loop>& loops)
  {
    // The count is an upper limit, not a promise: with a count of 5 and two loops present, the
    // third take(92) fails and two loops are kept. A zero or negative count reads nothing.
    for (OdInt32 i = 0; i < count && take(92); ++i)
    {
      Loop l;
      l.type = f->rdInt32();
      if (l.isPolyline())
      {
        if (take(72))
          l.hasBulges = f->rdInt16() != 0;
        if (take(73))
          l.closed = f->rdInt16() != 0;
        const OdInt32 nv = take(93) ? f->rdInt32() : 0;
        for (OdInt32 k = 0; k < nv && take(10); ++k)
        {
          l.vertices.push_back(point());
          // A vertex without a 42 gets a zero bulge, which keeps bulges as long as vertices even
          // when the loop files none.
          l.bulges.push_back(take(42) ? f->rdDouble() : 0.0);
        }
      }
      else
      {
        const OdInt32 ne = take(93) ? f->rdInt32() : 0;
        // In an edge loop a 72 opens each edge and gives its type; in a polyline loop the same
        // code is the bulge flag. The type has to be stored before edge() is called, because
        // edge() switches on it.
        for (OdInt32 k = 0; k < ne && take(72); ++k)
        {
          Edge e;
          e.type = f->rdInt16();
          edge(e);
          l.edges.push_back(e);
        }
      }
      const OdInt32 ns = take(97) ? f->rdInt32() : 0;
      for (OdInt32 k = 0; k < ns && take(330); ++k)
        l.sourceIds.push_back(f->rdObjectId());
      loops.push_back(l);
    }
  }

  void lines(OdInt32 count, std::vector<PatternLine>& lines)
  {
    // Each line opens with its angle, 53, and the dash count, 79, limits the 49s that follow, so a
    // line with no dashes is simply continuous data with an empty array.
    for (OdInt32 i = 0; i < count && take(53); ++i)
    {
      PatternLine l;
      l.angle = f->rdAngle();
      if (take(43))
        l.base.x = f->rdDouble();
      if (take(44))
        l.base.y = f->rdDouble();
      if (take(45))
        l.offset.x = f->rdDouble();
      if (take(46))
        l.offset.y = f->rdDouble();
      const OdInt32 nd = take(79) ? f->rdInt16() : 0;
      for (OdInt32 k = 0; k < nd && take(49); ++k)
        l.dashes.push_back(f->rdDouble());
      lines.push_back(l);
    }
  }

  void colors(OdInt32 count, std::vector<Color>& colors)
  {
    for (OdInt32 i = 0; i < count; ++i)
    {
      Color c;
      bool any = false;
      if (take(463))
      {
        c.value = f->rdDouble();
        any = true;
      }
      // hasAci starts out true in Color, so the result is assigned either way; a colour with only
      // a 421 must end up with hasAci false.
      if ((c.hasAci = take(63)))
        c.aci = f->rdInt16();
      if ((c.hasRgb = take(421)))
        c.rgb = f->rdInt32();
      // An entry needs at least one of its three groups. Without this stop, a count larger than
      // the list would add default colours.
      if (!any && !c.hasAci && !c.hasRgb)
        break;
      colors.push_back(c);
    }
  }

private:
  OdDbDxfFiler* f;
};

void writeEdge(OdDbDxfFiler* f, const Edge& e)
{
  f->wrInt16(72, OdInt16(e.type));
  switch (e.type)
  {
  case OdDbHatch::kLine:
    f->wrPoint2d(10, e.p1);
    f->wrPoint2d(11, e.p2);
    break;
  case OdDbHatch::kCirArc:
  case OdDbHatch::kEllArc:
    f->wrPoint2d(10, e.p1);
    if (e.type == OdDbHatch::kEllArc)
      f->wrPoint2d(11, OdGePoint2d(e.majorAxis.x, e.majorAxis.y));
    f->wrDouble(40, e.radius);
    f->wrAngle(50, e.startAngle);
    f->wrAngle(51, e.endAngle);
    f->wrInt16(73, e.ccw ? 1 : 0);
    break;
  case OdDbHatch::kSpline:
  {
    f->wrInt32(94, e.degree);
    f->wrInt16(73, e.rational ? 1 : 0);
    f->wrInt16(74, e.periodic ? 1 : 0);
    f->wrInt32(95, OdInt32(e.knots.size()));
    f->wrInt32(96, OdInt32(e.controlPoints.size()));
    for (double k : e.knots)
      f->wrDouble(40, k);
    // Each weight is written right behind its point, where Reader::edge looks for it. Points
    // beyond the end of weights get no 42.
    for (unsigned int i = 0; i < e.controlPoints.size(); ++i)
    {
      f->wrPoint2d(10, e.controlPoints[i]);
      if (i < e.weights.size())
        f->wrDouble(42, e.weights[i]);
    }
    if (e.hasFitData)
    {
      f->wrInt32(97, OdInt32(e.fitPoints.size()));
      for (const OdGePoint2d& p : e.fitPoints)
        f->wrPoint2d(11, p);
    }
    if (e.hasStartTangent)
      f->wrPoint2d(12, OdGePoint2d(e.startTangent.x, e.startTangent.y));
    if (e.hasEndTangent)
      f->wrPoint2d(13, OdGePoint2d(e.endTangent.x, e.endTangent.y));
    break;
  }
  default: break;
  }
}

void writeLoop(OdDbDxfFiler* f, const Loop& l)
{
  f->wrInt32(92, l.type);
  if (l.isPolyline())
  {
    f->wrInt16(72, l.hasBulges ? 1 : 0);
    f->wrInt16(73, l.closed ? 1 : 0);
    f->wrInt32(93, OdInt32(l.vertices.size()));
    for (unsigned int i = 0; i < l.vertices.size(); ++i)
    {
      f->wrPoint2d(10, l.vertices[i]);
      // With the flag set, each vertex gets a 42, and a short bulge array is filled up with zeros.
      // With it clear, none is written and the reader supplies the zeros.
      if (l.hasBulges)
        f->wrDouble(42, i < l.bulges.size() ? l.bulges[i] : 0.0);
    }
  }
  else
  {
    f->wrInt32(93, OdInt32(l.edges.size()));
    for (const Edge& e : l.edges)
      writeEdge(f, e);
  }
  f->wrInt32(97, OdInt32(l.sourceIds.size()));
  for (const OdDbObjectId& id : l.sourceIds)
    f->wrObjectId(330, id);
}
}

// The number of loops is not written here. The caller files it first, as dxfOutFields does with
// group 91, and passes it to readLoops on the way back.
void OdDbHatchData::writeLoops(OdDbDxfFiler* pFiler, const std::vector<Loop>& loops)
{
  for (const Loop& l : loops)
    writeLoop(pFiler, l);
}

void OdDbHatchData::readLoops(OdDbDxfFiler* pFiler, OdInt32 count, std::vector<Loop>& loops)
{
  Reader(pFiler).loops(count, loops);
}

OdResult OdDbHatch::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbHatch"))
    return eBadDxfSequence;
  // The groups go into a fresh Impl that replaces the hatch's data as a whole after the loop, so a
  // field whose group is absent gets its starting value from here, not what the hatch held before.
  Impl d;
  d.patternName.empty();
  d.solidFill = false;
  d.gradientName.empty();
  Reader r(pFiler);
  bool loopsRead = false;
  double scaleOrSpace = 1.0;
  double userScale = 1.0;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10:
      // A 10 is the elevation point only ahead of the loops. Later ones left over from a list that
      // ended early must not overwrite it; the seeds' own 10s are taken under 98.
      if (!loopsRead)
        pFiler->rdPoint3d(d.elevationPoint);
      break;
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      d.normal = OdDbEntityUtil::readNormal(n);
      break;
    }
    case 2: d.patternName = pFiler->rdString(); break;
    case 70: d.solidFill = pFiler->rdInt16() != 0; break;
    case 71: d.associative = pFiler->rdInt16() != 0; break;
    case 91:
      r.loops(pFiler->rdInt32(), d.loops);
      loopsRead = true;
      break;
    case 75: d.style = pFiler->rdInt16(); break;
    case 76: d.patternType = pFiler->rdInt16(); break;
    case 52:
      d.patternAngle = pFiler->rdAngle();
      // Remembered so that a solid fill that came with pattern groups is written with them again.
      d.hasPatternGroups = true;
      break;
    case 41: scaleOrSpace = pFiler->rdDouble(); break;
    case 77: d.patternDouble = pFiler->rdInt16() != 0; break;
    case 78: r.lines(pFiler->rdInt16(), d.lines); break;
    case 47:
      d.pixelSize = pFiler->rdDouble();
      d.hasPixelSize = true;
      break;
    case 98:
    {
      const OdInt32 n = pFiler->rdInt32();
      for (OdInt32 k = 0; k < n && r.take(10); ++k)
        d.seeds.push_back(r.point());
      break;
    }
    case 450:
      d.objectType = pFiler->rdInt32() != 0 ? kGradientObject : kHatchObject;
      d.hasGradientGroups = true;
      break;
    case 451: d.gradientReserved = pFiler->rdInt32(); break;
    case 452: d.oneColor = pFiler->rdInt32() != 0; break;
    case 453: r.colors(pFiler->rdInt32(), d.colors); break;
    case 460: d.gradientAngle = pFiler->rdDouble(); break;
    case 461: d.gradientShift = pFiler->rdDouble(); break;
    case 462: d.tint = pFiler->rdDouble(); break;
    case 470: d.gradientName = pFiler->rdString(); break;
    // memory filers only
    case kOriginCode: d.origin = r.point(); break;
    case kHasOriginCode: d.hasOrigin = pFiler->rdBool(); break;
    // The memory filers' flags are written last and so override what groups such as 52 or 450 set
    // on the way, giving back the exact state of the source.
    case kHasGradientCode: d.hasGradientGroups = pFiler->rdBool(); break;
    case kHasPixelSizeCode: d.hasPixelSize = pFiler->rdBool(); break;
    case kGradientTypeCode: d.gradientType = pFiler->rdInt32(); break;
    case kUserScaleCode: userScale = pFiler->rdDouble(); break;
    case kHasPatternCode: d.hasPatternGroups = pFiler->rdBool(); break;
    default: break;
    }
  }
  // Group 41 is the spacing for user-defined patterns and the scale for the others. It is sorted
  // out after the loop, when the type is surely known. A user-defined hatch with spacing 2 and
  // scale 3 comes from a memory filer as 41 = 2 and 40 = 3; a file has no such 40, so the scale
  // stays 1.
  if (d.patternType == kUserDefined)
  {
    d.patternSpace = scaleOrSpace;
    d.patternScale = userScale;
  }
  else
    d.patternScale = scaleOrSpace;
  *m_pImpl = d;
  return eOk;
}

void OdDbHatch::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  const Impl& d = *m_pImpl;
  const bool file = pFiler->filerType() == OdDb::kFileFiler;
  pFiler->wrSubclassMarker(L"AcDbHatch");
  pFiler->wrPoint3d(10, d.elevationPoint);
  pFiler->wrVector3d(210, d.normal);
  pFiler->wrString(2, d.patternName);
  pFiler->wrInt16(70, d.solidFill ? 1 : 0);
  pFiler->wrInt16(71, d.associative ? 1 : 0);
  pFiler->wrInt32(91, OdInt32(d.loops.size()));
  writeLoops(pFiler, d.loops);
  pFiler->wrInt16(75, d.style);
  pFiler->wrInt16(76, d.patternType);
  if (!d.solidFill || d.hasPatternGroups)
  {
    pFiler->wrAngle(52, d.patternAngle);
    pFiler->wrDouble(41, d.patternType == kUserDefined ? d.patternSpace : d.patternScale);
    pFiler->wrInt16(77, d.patternDouble ? 1 : 0);
    pFiler->wrInt16(78, OdInt16(d.lines.size()));
    for (const PatternLine& l : d.lines)
    {
      pFiler->wrAngle(53, l.angle);
      pFiler->wrDouble(43, l.base.x);
      pFiler->wrDouble(44, l.base.y);
      pFiler->wrDouble(45, l.offset.x);
      pFiler->wrDouble(46, l.offset.y);
      pFiler->wrInt16(79, OdInt16(l.dashes.size()));
      for (double dash : l.dashes)
        pFiler->wrDouble(49, dash);
    }
  }
  if (d.hasPixelSize)
    pFiler->wrDouble(47, d.pixelSize);
  pFiler->wrInt32(98, OdInt32(d.seeds.size()));
  for (const OdGePoint2d& p : d.seeds)
    pFiler->wrPoint2d(10, p);
  // gradients came with the 2004 format
  if (d.hasGradientGroups && (!file || pFiler->dwgVersion() >= OdDb::vAC18))
  {
    pFiler->wrInt32(450, d.objectType);
    pFiler->wrInt32(451, d.gradientReserved);
    pFiler->wrDouble(460, d.gradientAngle);
    pFiler->wrDouble(461, d.gradientShift);
    pFiler->wrInt32(452, d.oneColor ? 1 : 0);
    pFiler->wrDouble(462, d.tint);
    pFiler->wrInt32(453, OdInt32(d.colors.size()));
    for (const Color& c : d.colors)
    {
      pFiler->wrDouble(463, c.value);
      if (c.hasAci)
        pFiler->wrInt16(63, c.aci);
      if (c.hasRgb)
        pFiler->wrInt32(421, c.rgb);
    }
    pFiler->wrString(470, d.gradientName);
  }
  // These go after the common groups, because the reader lets the later flag win. Group 40 repeats
  // the scale, which 41 does not carry for user-defined patterns.
  if (!file)
  {
    pFiler->wrPoint2d(kOriginCode, d.origin);
    pFiler->wrBool(kHasOriginCode, d.hasOrigin);
    pFiler->wrBool(kHasGradientCode, d.hasGradientGroups);
    pFiler->wrBool(kHasPixelSizeCode, d.hasPixelSize);
    pFiler->wrInt32(kGradientTypeCode, d.gradientType);
    pFiler->wrDouble(kUserScaleCode, d.patternScale);
    pFiler->wrBool(kHasPatternCode, d.hasPatternGroups);
  }
}
