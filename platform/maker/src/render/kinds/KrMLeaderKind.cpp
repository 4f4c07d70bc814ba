// Multileaders (kept as proxies): each leader's line from its arrowhead to
// where it lands, the landing, a closed filled arrowhead, and the text with
// its frame, as the groups of the file place them.
#include "KrProxyKind.h"

#include <kit/CmColor.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPolyline.h>
#include <kit/DbSolid.h>

#include <cmath>

namespace
{
// One leader, which may have several lines; they share the landing point and the dogleg that
// starts there.
struct Leader
{
  std::vector<std::vector<OdGePoint3d>> lines; // from the arrowhead on
  OdGePoint3d landing;                          // where the lines end
  OdGeVector3d dogleg;
  double doglegLength = 0.0;
};

// What the file's groups say about one multileader, gathered before any piece is made. A group
// that does not occur leaves the default: no text and no frame, but lines, landing and doglegs on.
struct MLeader
{
  std::vector<Leader> leaders;
  double arrowSize = 0.0, textHeight = 0.0, textWidth = 0.0, landingGap = 0.0;
  bool hasText = false, frame = false, landing = true, doglegs = true, lines = true;
  OdString text;
  OdGePoint3d textAt;
  OdGeVector3d textDirection = OdGeVector3d::kXAxis;
  OdInt16 attachment = OdDbMText::kTopLeft;
  // Raw colour values; 0 leaves the colour that the new piece came with.
  OdUInt32 lineColour = 0, textColour = 0;
};

// What the groups between CONTEXT_DATA{ and its } say (depth 1 the
// content, 2 a leader, 3 one of its lines).
void readContext(KrKinds::GroupReader& groups, const OdDxfGroup& group, int depth, MLeader& m)
{
  // The same code means different things by depth: 10 is the landing point in a leader but a
  // vertex in one of its lines. Codes not listed are passed over.
  if (depth == 1)
    switch (group.code())
    {
    case 41: m.textHeight = groups.real(group); break;
    case 140: m.arrowSize = groups.real(group); break;
    case 145: m.landingGap = groups.real(group); break;
    case 290: m.hasText = groups.integer(group) != 0; break;
    case 304: m.text = group.getString(); break;
    case 12: m.textAt = groups.point(group); break;
    case 13: m.textDirection = groups.point(group).asVector(); break;
    case 43: m.textWidth = groups.real(group); break;
    case 171: m.attachment = OdInt16(groups.integer(group)); break;
    default: break;
    }
  else if (depth == 2 && !m.leaders.empty())
    switch (group.code())
    {
    case 10: m.leaders.back().landing = groups.point(group); break;
    case 11: m.leaders.back().dogleg = groups.point(group).asVector(); break;
    case 40: m.leaders.back().doglegLength = groups.real(group); break;
    default: break;
    }
  else if (depth == 3 && !m.leaders.empty() && group.code() == 10 && !m.leaders.back().lines.empty())
    m.leaders.back().lines.back().push_back(groups.point(group));
}

// The properties that follow the context.
void readStyle(KrKinds::GroupReader& groups, const OdDxfGroup& group, MLeader& m)
{
  switch (group.code())
  {
  case 170: m.lines = groups.integer(group) != 0; break;
  case 91: m.lineColour = OdUInt32(groups.integer(group)); break;
  // Code 290 is the landing here but tells of text inside the context, so these groups must not be
  // read before the context has closed.
  case 290: m.landing = groups.integer(group) != 0; break;
  case 291: m.doglegs = groups.integer(group) != 0; break;
  case 92: m.textColour = OdUInt32(groups.integer(group)); break;
  case 292: m.frame = groups.integer(group) != 0; break;
  default: break;
  }
}

// Reads the groups in one pass, with depth as the state. CONTEXT_DATA{ sets 1, LEADER{ 2 and
// LEADER_LINE{ 3; then 305, 303 and 301 step back to 2, 1 and 0.
MLeader mleaderOf(const OdDbProxyEntity* proxy)
{
  MLeader m;
  KrKinds::GroupReader groups(proxy->fileGroups(L"AcDbMLeader"));
  int depth = 0;
  // Stays true once the context has opened, so groups before it are skipped and those after it are
  // read as style.
  bool context = false;
  while (!groups.done())
  {
    const OdDxfGroup& group = groups.next();
    const bool text = group.storage() == OdDxfGroup::kText;
    if (group.code() == 300 && text && group.getString() == L"CONTEXT_DATA{")
      depth = 1, context = true;
    else if (group.code() == 302 && text && group.getString() == L"LEADER{" && depth == 1)
      depth = 2, m.leaders.emplace_back();
    else if (group.code() == 304 && text && group.getString() == L"LEADER_LINE{" && depth == 2)
      depth = 3, m.leaders.back().lines.emplace_back();
    else if ((group.code() == 305 && depth == 3) || (group.code() == 303 && depth == 2) ||
             (group.code() == 301 && depth == 1))
      --depth;
    else if (depth > 0)
      readContext(groups, group, depth, m);
    else if (context)
      readStyle(groups, group, m);
  }
  return m;
}

// The colour a part of the multileader takes: its own unless by block
// (the multileader's then).
void colour(OdDbEntity* piece, OdUInt32 raw)
{
  // Zero and by-block both leave the piece's colour untouched.
  OdCmColor colour;
  colour.setColor(raw);
  if (raw != 0 && !colour.isByBlock())
    piece->setColor(colour);
}

void addLine(const OdDbProxyEntity* proxy, const MLeader& m, const OdGePoint3d& from, const OdGePoint3d& to,
             OdRxObjectPtrArray& pieces)
{
  // A line whose last vertex already lies on the landing point adds no piece of zero length.
  if (from.isEqualTo(to))
    return;
  OdDbLinePtr line = KrKinds::pieceOf<OdDbLine>(proxy);
  line->setStartPoint(from);
  line->setEndPoint(to);
  colour(line.get(), m.lineColour);
  pieces.push_back(OdRxObjectPtr(line));
}

// A closed filled arrowhead at the tip, pointing away from `from`.
void addArrow(const OdDbProxyEntity* proxy, const MLeader& m, const OdGePoint3d& tip, const OdGePoint3d& from,
              OdRxObjectPtrArray& pieces)
{
  OdGeVector3d along = tip - from;
  // Also guards the normalize() below, which needs a vector with length.
  if (!(m.arrowSize > 0.0) || along.length() < 1e-12)
    return;
  along.normalize();
  // The head is a third as wide as long: size 6 with its tip at (0, 0) pointing along x has its
  // back corners at (-6, 1) and (-6, -1).
  const OdGeVector3d side = OdGeVector3d(-along.y, along.x, 0.0) * (m.arrowSize / 6.0);
  const OdGePoint3d base = tip - along * m.arrowSize;
  OdDbSolidPtr arrow = KrKinds::pieceOf<OdDbSolid>(proxy);
  arrow->setPointAt(0, tip);
  arrow->setPointAt(1, base + side);
  arrow->setPointAt(2, base - side);
  // A solid takes four corners; repeating the third makes it a triangle.
  arrow->setPointAt(3, base - side);
  colour(arrow.get(), m.lineColour);
  pieces.push_back(OdRxObjectPtr(arrow));
}

void addLeaders(const OdDbProxyEntity* proxy, const MLeader& m, OdRxObjectPtrArray& pieces)
{
  for (const Leader& leader : m.leaders)
  {
    for (const std::vector<OdGePoint3d>& line : leader.lines)
    {
      // Switching the lines off drops their arrowheads too, while the dogleg below can still be
      // drawn.
      if (line.empty() || !m.lines)
        continue;
      std::vector<OdGePoint3d> points = line;
      // The stored vertices stop short of the landing, so it is added to a copy as the last point.
      points.push_back(leader.landing);
      for (size_t i = 0; i + 1 < points.size(); ++i)
        addLine(proxy, m, points[i], points[i + 1], pieces);
      // The head takes its direction from the first point that differs from the tip. Repeated
      // vertices are stepped over, and with no differing point there is no arrowhead.
      for (size_t i = 1; i < points.size(); ++i)
        if (!points[i].isEqualTo(points[0]))
        {
          addArrow(proxy, m, points[0], points[i], pieces);
          break;
        }
    }
    // Needs both switches, a positive length and a usable direction, as normal() has no meaning
    // for a null vector.
    if (m.landing && m.doglegs && leader.doglegLength > 0.0 && leader.dogleg.length() > 1e-12)
      addLine(proxy, m, leader.landing, leader.landing + leader.dogleg.normal() * leader.doglegLength, pieces);
  }
}

// The text, and its frame (for a text along the x axis) a landing gap around it.
void addText(const OdDbProxyEntity* proxy, const MLeader& m, OdRxObjectPtrArray& pieces)
{
  if (!m.hasText || m.text.isEmpty() || !(m.textHeight > 0.0))
    return;
  OdDbMTextPtr text = KrKinds::pieceOf<OdDbMText>(proxy);
  text->setLocation(m.textAt);
  text->setTextHeight(m.textHeight);
  if (m.textDirection.length() > 1e-12)
    text->setDirection(m.textDirection.normal());
  // A value outside the nine attachment points leaves the new text's own.
  if (m.attachment >= OdDbMText::kTopLeft && m.attachment <= 9)
    text->setAttachment(OdDbMText::AttachmentPoint(m.attachment));
  text->setWidth(m.textWidth);
  text->setContents(m.text);
  colour(text.get(), m.textColour);
  pieces.push_back(OdRxObjectPtr(text));
  if (!m.frame)
    return;
  // The text's box in its own frame: measured along the x axis, then turned
  // with the text about its location.
  OdDbMTextPtr upright = OdDbMText::createObject();
  upright->setLocation(m.textAt);
  upright->setTextHeight(m.textHeight);
  // Taken from the text, not from m, so that an attachment refused above measures the same. The
  // upright copy serves for measuring and is not added to the pieces.
  upright->setAttachment(text->attachment());
  upright->setWidth(m.textWidth);
  upright->setContents(m.text);
  OdGeExtents3d box;
  // Without a measurable box the text stands alone; it is already in the list.
  if (upright->getGeomExtents(box) != eOk || !box.isValidExtents())
    return;
  const double gap = m.landingGap;
  // The gap widens the box on each side: (0, 0) to (10, 2) with gap 1 becomes (-1, -1) to (11, 3).
  const OdGePoint3d low = box.minPoint() - OdGeVector3d(gap, gap, 0.0);
  const OdGePoint3d high = box.maxPoint() + OdGeVector3d(gap, gap, 0.0);
  const double turn =
      m.textDirection.length() > 1e-12 ? std::atan2(m.textDirection.y, m.textDirection.x) : 0.0;
  // A direction of (0, 1) turns the box 90 degrees about the text's location, the point the text
  // itself turns about.
  const OdGeMatrix3d turned = OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis, m.textAt);
  OdDbPolylinePtr frame = KrKinds::pieceOf<OdDbPolyline>(proxy);
  // Corners run round the box in order, so closing the polyline supplies the fourth side.
  const OdGePoint3d corners[4] = {low, OdGePoint3d(high.x, low.y, low.z), high, OdGePoint3d(low.x, high.y, low.z)};
  for (unsigned i = 0; i < 4; ++i)
  {
    const OdGePoint3d corner = turned * corners[i];
    frame->addVertexAt(i, OdGePoint2d(corner.x, corner.y));
  }
  frame->setClosed(true);
  // The vertices are two-dimensional, so the height travels as the elevation.
  frame->setElevation(m.textAt.z);
  colour(frame.get(), m.lineColour);
  pieces.push_back(OdRxObjectPtr(frame));
}

// Reads everything first because the colours and switches follow the leaders in the groups. Pieces
// are added leaders first, then the text and its frame.
void mleaderPieces(const OdDbProxyEntity* proxy, OdRxObjectPtrArray& pieces)
{
  const MLeader m = mleaderOf(proxy);
  addLeaders(proxy, m, pieces);
  addText(proxy, m, pieces);
}

const KrKinds::ProxyPieces s_mleaderRow(L"MULTILEADER", mleaderPieces);
} // namespace
