// The making of the display list's items and parts: the shapes items are
// kept in, and the builder that asks each entity's kind for its parts.
#include "KrDisplayMaking.h"

#include <kit/DbCurve.h>
#include <kit/DbPolyline.h>
#include <kit/DbTextMeasure.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>

namespace KrDisplay
{
// lies further than the tolerance from it.
int segmentsOf(double radius, double sweep, double tolerance)
{
  const double turn = std::fabs(sweep) / (2.0 * kPi);
  int segments = 0;
  if (!(radius > tolerance))
    segments = int(std::ceil(turn * 4.0));
  else
    segments = int(std::ceil(std::fabs(sweep) / (2.0 * std::acos(1.0 - tolerance / radius))));
  return std::max(std::max(segments, int(std::ceil(turn * 8.0))), 1);
}

void setBox(Item& item, double x0, double y0, double x1, double y1)
{
  item.box[0] = float(x0);
  item.box[1] = float(y0);
  item.box[2] = float(x1);
  item.box[3] = float(y1);
}

namespace
{
// The points into the item's array, relative to the first of them, and their box.
void placePoints(Item& item, const std::vector<OdGePoint3d>& points)
{
  item.anchor[0] = points.empty() ? 0.0 : points.front().x;
  item.anchor[1] = points.empty() ? 0.0 : points.front().y;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (size_t i = 0; i < points.size(); ++i)
  {
    item.points[2 * i] = float(points[i].x - item.anchor[0]);
    item.points[2 * i + 1] = float(points[i].y - item.anchor[1]);
    x0 = std::min(x0, points[i].x);
    y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x);
    y1 = std::max(y1, points[i].y);
  }
  setBox(item, x0, y0, x1, y1);
}
} // namespace

void keepPoints(Item& item, const std::vector<OdGePoint3d>& points)
{
  item.count = std::uint32_t(points.size());
  item.points.reset(new float[points.size() * 2]);
  placePoints(item, points);
}

void keepPoints(Item& item, const std::vector<OdGePoint3d>& points, float madeFor)
{
  item.count = std::uint32_t(points.size());
  item.points.shape(item.count);
  item.points.shaping()->madeFor = madeFor;
  placePoints(item, points);
}

// The points of a bulged light-weight polyline, each bulge by the tolerance.
void bulgedPoints(const OdDbPolyline* polyline, double tolerance, std::vector<OdGePoint3d>& out)
{
  const unsigned int count = polyline->numVerts();
  const bool closed = polyline->isClosed();
  const unsigned int segments = closed ? count : (count > 0 ? count - 1 : 0);
  const double z = polyline->elevation();
  for (unsigned int i = 0; i < segments; ++i)
  {
    OdGePoint2d a, b;
    polyline->getPointAt(i, a);
    polyline->getPointAt((i + 1) % count, b);
    out.push_back(OdGePoint3d(a.x, a.y, z));
    const double bulge = polyline->getBulgeAt(i);
    const double length = a.distanceTo(b);
    if (std::fabs(bulge) < 1e-12 || length < 1e-12)
      continue;
    const double sweep = 4.0 * std::atan(bulge);
    const double radius = length / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    const OdGeVector2d chord = (b - a) / length;
    const OdGeVector2d normal(-chord.y, chord.x);
    const double toCentre = radius * std::cos(std::fabs(sweep) / 2.0) * (bulge > 0.0 ? 1.0 : -1.0);
    const OdGePoint2d centre = a + (b - a) * 0.5 + normal * toCentre;
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    const int steps = std::min(kMaxPoints, segmentsOf(radius, sweep, tolerance));
    for (int step = 1; step < steps; ++step)
    {
      const double angle = start + sweep * step / steps;
      out.push_back(OdGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), z));
    }
  }
  if (count > 0)
  {
    OdGePoint2d last;
    polyline->getPointAt(closed ? 0 : count - 1, last);
    out.push_back(OdGePoint3d(last.x, last.y, z));
  }
}

bool isPlanNormal(const OdGeVector3d& normal)
{
  return std::fabs(normal.x) < 1e-12 && std::fabs(normal.y) < 1e-12 && normal.z > 0.0;
}

// Points along any other curve: as many as the painter takes at most
// (72 a turn, 16 a polyline segment), fewer when the curve is small on the
// screen (one every two pixels of its box's diagonal).
bool curvePoints(const OdDbCurve* curve, const KrEntityKind* kind, double pixelSize, std::vector<OdGePoint3d>& out)
{
  double start = 0.0, end = 0.0;
  if (curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk || !(end >= start))
    return false;
  OdGeExtents3d extents;
  if (curve->getGeomExtents(extents) != eOk || !extents.isValidExtents())
    return false;
  const double diagonal = extents.minPoint().distanceTo(extents.maxPoint()) / pixelSize;
  const bool vertexParams = !kind || kind->parameter() != KrEntityKind::Parameter::kAngle;
  const double perUnit = vertexParams ? 16.0 : 72.0 / (2.0 * kPi);
  const int most = std::max(1, std::min(kMaxPoints, int(std::ceil((end - start) * perUnit))));
  const int count = std::max(std::min(most, int(std::ceil(diagonal / 2.0))), std::min(most, 8));
  out.reserve(size_t(count) + 1);
  for (int i = 0; i <= count; ++i)
  {
    OdGePoint3d point;
    if (curve->getPointAtParam(start + (end - start) * i / count, point) == eOk)
      out.push_back(point);
  }
  return out.size() >= 2;
}

// A box around a text run wherever its alignment puts the lines: as wide as
// a character the height of the text for each character of its longest line.
void textBox(const KrPaint::TextRun& run, Item& item)
{
  int longest = 0;
  for (const QString& line : run.lines)
    longest = std::max(longest, int(line.size()));
  const double tall = KrPaint::tallestOf(run); // formatted pieces may stand taller
  const double width = std::max(double(longest) * run.height * tall * run.widthFactor, run.wrapWidth);
  const double height = (run.height * 1.5 + run.lineStep * std::max(0, int(run.lines.size()) - 1)) * tall;
  // The direction's length is the scale of the blocks around the text.
  const double scale = std::max(run.direction.length(), 1e-12);
  const double margin = run.background ? 2.0 * run.background->margin : 0.0;
  const double reach = (std::hypot(width, height) + run.height + margin) * scale;
  setBox(item, run.origin.x - reach, run.origin.y - reach, run.origin.x + reach, run.origin.y + reach);
}

// The box of a laid-out text's glyphs; false when it is not laid out.
bool glyphBox(const KrDisplay::Text& text, Item& item)
{
  double box[4];
  if (!KrText::glyphBounds(text.run, text.layout, box))
    return false;
  setBox(item, box[0], box[1], box[2], box[3]);
  return true;
}

// The text of a run, laid out in faces; the glyphs stand for its lines then.
std::unique_ptr<KrDisplay::Text> laidOut(KrPaint::TextRun&& run, KrText::Faces* faces)
{
  std::unique_ptr<KrDisplay::Text> text(new KrDisplay::Text);
  text->run = std::move(run);
  if (faces && faces->layOut(text->run, text->layout))
    text->run.lines = QStringList();
  return text;
}


// The box of an arc: its ends and the quadrant points its sweep passes.
void arcBox(Item& item)
{
  const double r = item.arc()[0], start = item.arc()[1], sweep = item.arc()[2];
  const double cx = item.anchor[0], cy = item.anchor[1];
  if (std::fabs(sweep) >= 2.0 * kPi - 1e-12)
  {
    setBox(item, cx - r, cy - r, cx + r, cy + r);
    return;
  }
  const double from = sweep >= 0.0 ? start : start + sweep, to = from + std::fabs(sweep);
  double x0 = std::min(std::cos(from), std::cos(to)), x1 = std::max(std::cos(from), std::cos(to));
  double y0 = std::min(std::sin(from), std::sin(to)), y1 = std::max(std::sin(from), std::sin(to));
  for (int k = int(std::ceil(from / (kPi / 2.0))); k * (kPi / 2.0) <= to; ++k)
  {
    const int q = ((k % 4) + 4) % 4;
    if (q == 0) x1 = 1.0;
    if (q == 1) y1 = 1.0;
    if (q == 2) x0 = -1.0;
    if (q == 3) y0 = -1.0;
  }
  setBox(item, cx + r * x0, cy + r * y0, cx + r * x1, cy + r * y1);
}

bool makeArc(Item& item, const Circular& arc)
{
  if (!(arc.radius > 0.0))
    return false;
  item.kind = Kind::kArc;
  item.anchor[0] = arc.centre.x;
  item.anchor[1] = arc.centre.y;
  item.setArc(float(arc.radius), float(arc.start), float(arc.sweep));
  arcBox(item);
  return true;
}

bool makeCurve(Item& item, const OdDbEntity* entity, const KrEntityKind* kind, double pixelSize, bool noted)
{
  // Never finer than a two-thousandth of the curve's size: a regeneration
  // before the first zoom may come with any pixel size.
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) == eOk && extents.isValidExtents())
    pixelSize = std::max(pixelSize, extents.minPoint().distanceTo(extents.maxPoint()) / 2000.0);
  std::vector<OdGePoint3d> points;
  if (kind && kind->bulgedPoints(entity, kChordTolerance * pixelSize, points))
    ;
  else if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
  {
    if (!curvePoints(curve, kind, pixelSize, points))
      return false;
  }
  if (points.size() < 2)
    return false;
  item.kind = Kind::kCurve;
  if (noted)
    keepPoints(item, points, float(pixelSize));
  else
    keepPoints(item, points);
  return true;
}

bool makeLines(Item& item, const OdDbEntity* entity, const KrEntityKind* kind)
{
  std::vector<OdGePoint3d> points;
  if (!kind || !kind->vertices(entity, points) || points.size() < kind->fewestVertices())
    return false;
  keepPoints(item, points);
  item.kind = Kind::kPolyline;
  return true;
}

void growBox(Item& into, const Item& part)
{
  into.box[0] = std::min(into.box[0], part.box[0]);
  into.box[1] = std::min(into.box[1], part.box[1]);
  into.box[2] = std::max(into.box[2], part.box[2]);
  into.box[3] = std::max(into.box[3], part.box[3]);
}

void emptyBox(Item& item)
{
  item.box[0] = item.box[1] = HUGE_VALF;
  item.box[2] = item.box[3] = -HUGE_VALF;
}

void transformPoints(Item& item, const OdGeMatrix3d& xform)
{
  std::vector<OdGePoint3d> points(item.count);
  for (std::uint32_t i = 0; i < item.count; ++i)
    points[i] = xform * OdGePoint3d(item.anchor[0] + item.points[2 * i], item.anchor[1] + item.points[2 * i + 1], 0.0);
  keepPoints(item, points);
}

void Builder::entity(const OdDbEntity* entity, const OdGeMatrix3d& xform, const Outer& outer, int depth,
                     std::vector<Item>& out)
{
  if (!m_resolver.shown(entity, outer))
    return;
  const OdGeVector3d xAxis = xform * OdGeVector3d::kXAxis, yAxis = xform * OdGeVector3d::kYAxis;
  const double smallest = std::min(xAxis.length(), yAxis.length());
  if (!(smallest > 0.0))
    return;
  const KrEntityKind* kind = KrEntityKind::of(entity);
  if (!kind)
    return;
  Made made{entity, xform, outer, depth, out, m_resolver.colour(entity, outer),
            std::int16_t(m_resolver.weight(entity, outer)), xAxis.length(), m_pixelSize / smallest};
  kind->parts(*this, made);
}

void Builder::block(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, const Outer& outer, int depth,
                    std::vector<Item>& out)
{
  for (const OdDbObjectId& id : KrPaint::entitiesInDrawOrder(blockId))
  {
    OdDbObjectPtr object = id.openObject();
    const OdDbEntity* inner = OdDbEntity::cast(object.get()).get();
    // A reference shows its attributes instead of the block's definitions.
    if (inner && !KrPaint::isAttributeDefinition(inner))
    {
      const size_t before = out.size();
      try
      {
        entity(inner, xform, outer, depth, out);
      }
      catch (const OdError&)
      {
        // An entity the kit cannot evaluate is left out; the rest still shows.
        out.resize(before);
      }
    }
  }
}

void Builder::pieces(const OdDbEntity* entity, const OdGeMatrix3d& xform, const Outer& outer, int depth,
                     std::vector<Item>& out)
{
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk)
    return;
  for (const OdRxObjectPtr& piece : pieces)
    if (const OdDbEntity* part = OdDbEntity::cast(piece.get()).get())
      this->entity(part, xform, outer, depth + 1, out);
}

void Builder::curve(Made& made, const KrEntityKind& kind)
{
  Item item;
  if (!curvePart(made.entity, &kind, made.pixelSize, item))
    return;
  transformPoints(item, made.xform);
  item.kind = Kind::kPolyline;
  item.colour = made.colour;
  item.weight = made.weight;
  item.pattern = m_resolver.pattern(made.entity, made.outer, made.scale);
  m_resolver.growByElements(item);
  made.out.push_back(std::move(item));
}

void Builder::text(Made& made, KrPaint::TextRun&& run)
{
  run.origin = made.xform * run.origin;
  run.direction = made.xform * run.direction;
  run.mirrored = run.mirrored != KrPaint::mirrorsPlan(made.xform);
  Item& item = made.part(Kind::kText);
  textBox(run, item);
  item.points.setText(laidOut(std::move(run), m_resolver.faces));
  glyphBox(*item.text(), item);
}

// The points of a curve in its own coordinates: vertices, arcs by the
// chord tolerance, the rest along the curve.
bool Builder::curvePart(const OdDbEntity* curve, const KrEntityKind* kind, double pixelSize, Item& made)
{
  Circular arc;
  if (kind && kind->planArc(curve, arc))
  {
    if (!(arc.radius > 0.0))
      return false;
    const int segments = std::min(kMaxPoints, segmentsOf(arc.radius, arc.sweep, kChordTolerance * pixelSize));
    std::vector<OdGePoint3d> points;
    points.reserve(size_t(segments) + 1);
    for (int i = 0; i <= segments; ++i)
    {
      const double angle = arc.start + arc.sweep * i / segments;
      points.push_back(OdGePoint3d(arc.centre.x + arc.radius * std::cos(angle),
                                   arc.centre.y + arc.radius * std::sin(angle), arc.centre.z));
    }
    keepPoints(made, points);
    tessellated = true;
    return true;
  }
  if (makeLines(made, curve, kind))
    return true;
  tessellated = true;
  return makeCurve(made, curve, kind, pixelSize, false);
}

void makeGroup(Resolver& resolver, const OdDbEntity* entity, double pixelSize, bool fill, Item& item,
               OdGeExtents3d* extents)
{
  Builder builder(resolver, pixelSize, fill);
  std::unique_ptr<std::vector<Item>> parts(new std::vector<Item>);
  builder.entity(entity, OdGeMatrix3d::kIdentity, resolver.top(), 0, *parts);
  item.kind = Kind::kGroup;
  item.points.reset();
  emptyBox(item);
  for (const Item& part : *parts)
    growBox(item, part);
  if (!parts->empty())
  {
    parts->shrink_to_fit();
    item.points.setParts(std::move(parts));
  }
  // With no parts, in a shaping alone: a curve may show at another pixel size.
  item.setMadeFor(builder.tessellated ? float(pixelSize) : 0.0f);
  OdGeExtents3d own;
  try
  {
    if (entity->getGeomExtents(own) != eOk || !own.isValidExtents())
      own = OdGeExtents3d();
  }
  catch (const OdError&)
  {
    own = OdGeExtents3d();
  }
  if (!item.parts())
  {
    if (!own.isValidExtents())
    {
      item.kind = Kind::kGone;
      return;
    }
    setBox(item, own.minPoint().x, own.minPoint().y, own.maxPoint().x, own.maxPoint().y);
  }
  if (extents)
  {
    // What is drawn beyond the kit's extents (glyphs, widths) is in them too,
    // as when the extents are taken again from the boxes.
    if (own.isValidExtents())
      extents->addExt(own);
    if (item.parts() && item.box[0] > -kEverywhere && item.box[0] <= item.box[2])
      extents->addExt(OdGeExtents3d(OdGePoint3d(item.box[0], item.box[1], 0.0),
                                    OdGePoint3d(item.box[2], item.box[3], 0.0)));
  }
}

void ItemMaking::group() { makeGroup(resolver, entity, pixelSize, fill, item, &extents); }

void ItemMaking::text(KrPaint::TextRun&& run)
{
  item.kind = Kind::kText;
  textBox(run, item);
  item.points.setText(laidOut(std::move(run), resolver.faces));
  // The kit's extents of a laid-out text are the box of its glyphs (the
  // text measure), which is known here.
  if (glyphBox(*item.text(), item) && odDbTextMeasure() && (item.box[0] < item.box[2] || item.box[1] < item.box[3]))
  {
    const double z = item.text()->run.origin.z;
    own = OdGeExtents3d(OdGePoint3d(item.box[0], item.box[1], z), OdGePoint3d(item.box[2], item.box[3], z));
    extents.addExt(own);
  }
  else if (entity->getGeomExtents(own) == eOk && own.isValidExtents())
    extents.addExt(own);
  else
  {
    own = OdGeExtents3d();
    extents.addExt(OdGeExtents3d(item.text()->run.origin, item.text()->run.origin));
  }
}

void ItemMaking::linesOrCurve(bool patterned)
{
  if (!makeLines(item, entity, kind) && !makeCurve(item, entity, kind, pixelSize))
  {
    group();
    return;
  }
  made(patterned);
}

void ItemMaking::made(bool patterned)
{
  if (patterned)
    item.pattern = resolver.pattern(entity, resolver.top(), 1.0);
  extents.addExt(OdGeExtents3d(OdGePoint3d(item.box[0], item.box[1], 0.0), OdGePoint3d(item.box[2], item.box[3], 0.0)));
  resolver.growByElements(item);
}

void buildItem(Resolver& resolver, const OdDbEntity* entity, double pixelSize, bool fill, Item& item,
               OdGeExtents3d& extents, OdGeExtents3d& own)
{
  item.kind = Kind::kGone;
  item.count = 0;
  item.points.reset();
  item.pattern = 0;
  item.blank = false;
  item.colour = resolver.colour(entity);
  item.weight = std::int16_t(resolver.weight(entity));
  ItemMaking making{resolver, entity, nullptr, pixelSize, fill, item, extents, own};
  try
  {
    making.kind = KrEntityKind::of(entity);
    if (making.kind)
      making.kind->item(making);
    else
      making.group();
  }
  catch (const OdError&)
  {
    // An entity the kit cannot evaluate is left out, as the painter leaves it.
    item.kind = Kind::kGone;
  }
}
} // namespace KrDisplay
