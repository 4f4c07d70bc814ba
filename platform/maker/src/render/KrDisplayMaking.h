// What the display list's kinds make their items and parts with: the
// properties of entities resolved against their layers and blocks, the
// shapes items are kept in, and the builder of the parts an entity shows.
#pragma once

#include "KrDisplayList.h"
#include "KrEntityKind.h"

#include <kit/CmEntityColor.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/GeExtents3d.h>

#include <QPolygonF>

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class OdDbCurve;
class OdDbPolyline;

namespace KrDisplay
{
const double kPi = 3.14159265358979323846;
// Largest distance of a chord from its curve, in pixels.
const double kChordTolerance = 0.25;
// Points of one curve at most.
const int kMaxPoints = 20000;
// Nested blocks deeper than this are left out (a cyclic block would never end).
const int kMaxBlockDepth = 16;

inline QRgb rgbOfIndex(int index, const QColor& contrast)
{
  if (index == 7 || index <= 0 || index > 255)
    return contrast.rgb();
  const ODCOLORREF ref = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return qRgb(ODGETRED(ref), ODGETGREEN(ref), ODGETBLUE(ref));
}

// What ByBlock stands for inside the block being made: the colour, line
// type and weight of the reference (or dimension) around it, and the layer
// that layer 0 stands for (its layer; null outside blocks).
struct Outer
{
  QRgb colour = 0;
  OdDbStub* linetype = nullptr;
  int weight = -3; // the default
  OdDbStub* layer = nullptr;
};

typedef std::map<std::pair<OdDbStub*, double>, std::uint16_t> PatternIndex;

// Entity properties resolved against their layers and the block around
// them, each layer and line type opened once; line type patterns go into
// the list's table.
class Resolver
{
public:
  Resolver(OdDbDatabase* database, const QColor& background, std::vector<KrPaint::Dashes>& patterns,
           PatternIndex& patternOf)
      : m_contrast(KrPaint::contrastColour(background)), m_patterns(patterns),
        m_patternOf(patternOf)
  {
    m_byLayer = database->getLinetypeByLayerId();
    m_byBlock = database->getLinetypeByBlockId();
    m_layerZero = database->getLayerZeroId();
    m_top.colour = m_contrast.rgb();
    m_top.linetype = database->getLinetypeContinuousId();
    m_linetypeScale = database->getLTSCALE();
    const OdDbHostAppServices* services = database->appServices();
    m_defaultWeight = services ? int(services->getLWDEFAULT()) : int(OdDb::kLnWt025);
    if (m_patterns.empty())
      m_patterns.emplace_back();
  }

  // ByBlock of the model space.
  const Outer& top() const { return m_top; }

  bool shown(const OdDbEntity* entity, const Outer& outer)
  {
    return entity->visibility() != OdDb::kInvisible && layerOf(entity, outer).shown;
  }
  bool shown(const OdDbEntity* entity) { return shown(entity, m_top); }

  QRgb colour(const OdDbEntity* entity, const Outer& outer)
  {
    const OdCmEntityColor colour = entity->entityColor();
    if (colour.isByColor())
      return qRgb(colour.red(), colour.green(), colour.blue());
    if (colour.isByBlock())
      return outer.colour;
    if (colour.isByLayer())
      return layerOf(entity, outer).colour;
    return rgbOfIndex(colour.colorIndex(), m_contrast);
  }
  QRgb colour(const OdDbEntity* entity) { return colour(entity, m_top); }

  int weight(const OdDbEntity* entity, const Outer& outer)
  {
    int weight = entity->lineWeight();
    if (weight == OdDb::kLnWtByLayer)
      weight = layerOf(entity, outer).weight;
    else if (weight == OdDb::kLnWtByBlock)
      weight = outer.weight;
    return weight < 0 ? std::max(m_defaultWeight, 0) : weight;
  }
  int weight(const OdDbEntity* entity) { return weight(entity, m_top); }

  // The line type the entity is drawn in.
  OdDbStub* linetype(const OdDbEntity* entity, const Outer& outer)
  {
    OdDbObjectId id = entity->linetypeId();
    if (id.isNull())
    {
      const QString name = QString::fromStdWString(entity->linetype().str());
      if (name.isEmpty() || name.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
        return layerOf(entity, outer).linetype;
      if (name.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
        return outer.linetype;
      return id;
    }
    if (id == m_byLayer)
      return layerOf(entity, outer).linetype;
    if (id == m_byBlock)
      return outer.linetype;
    return id;
  }

  // What ByBlock stands for inside the entity's block.
  Outer inside(const OdDbEntity* entity, const Outer& outer)
  {
    Outer inner;
    inner.colour = colour(entity, outer);
    inner.linetype = linetype(entity, outer);
    inner.weight = weight(entity, outer);
    inner.layer = layerIdOf(entity, outer);
    return inner;
  }

  // The entry of the entity's line type pattern, scaled by LTSCALE, its own
  // scale and scale (of the blocks around it); 0 for continuous.
  std::uint16_t pattern(const OdDbEntity* entity, const Outer& outer, double scale)
  {
    const OdDbObjectId id(linetype(entity, outer));
    if (id.isNull())
      return 0;
    auto continuous = m_linetypes.find(id);
    if (continuous == m_linetypes.end())
      continuous = m_linetypes.emplace(id, KrPaint::dashesOf(id, 1.0).isContinuous()).first;
    if (continuous->second)
      return 0;
    const double total = m_linetypeScale * entity->linetypeScale() * scale;
    const auto key = std::make_pair(static_cast<OdDbStub*>(id), total);
    auto found = m_patternOf.find(key);
    if (found != m_patternOf.end())
      return found->second;
    KrPaint::Dashes dashes = KrPaint::dashesOf(id, total);
    if (dashes.isContinuous() || m_patterns.size() > 0xffff)
      return 0;
    m_patterns.push_back(std::move(dashes));
    const std::uint16_t entry = std::uint16_t(m_patterns.size() - 1);
    m_patternOf.emplace(key, entry);
    return entry;
  }

  // Grows the item's box by how far the texts and shapes of its pattern reach.
  void growByElements(Item& item) const
  {
    const double reach = item.pattern != 0 ? KrPaint::elementReach(m_patterns[item.pattern]) : 0.0;
    if (reach <= 0.0)
      return;
    item.box[0] -= float(reach), item.box[1] -= float(reach);
    item.box[2] += float(reach), item.box[3] += float(reach);
  }

  // The family of each text style met, and the faces texts are laid out in.
  KrPaint::FamilyCache families;
  KrText::Faces* faces = nullptr;
  // The pictures of reference images (none: their frames only).
  Pictures* pictures = nullptr;

private:
  struct Layer
  {
    bool shown = true;
    QRgb colour = 0;
    OdDbObjectId linetype;
    int weight = OdDb::kLnWtByLwDefault;
  };

  // The layer the entity is drawn on: inside a block, layer 0 is the reference's.
  OdDbStub* layerIdOf(const OdDbEntity* entity, const Outer& outer) const
  {
    const OdDbObjectId id = entity->layerId();
    return outer.layer && id == m_layerZero ? outer.layer : static_cast<OdDbStub*>(id);
  }

  const Layer& layerOf(const OdDbEntity* entity, const Outer& outer)
  {
    const OdDbObjectId id(layerIdOf(entity, outer));
    auto found = m_layers.find(id);
    if (found != m_layers.end())
      return found->second;
    Layer layer;
    layer.colour = m_contrast.rgb();
    OdDbObjectPtr object = id.openObject();
    if (OdDbLayerTableRecord* record = OdDbLayerTableRecord::cast(object.get()).get())
    {
      layer.shown = !(record->isOff() || record->isFrozen());
      const OdCmEntityColor colour = record->color().entityColor();
      layer.colour = colour.isByColor() ? qRgb(colour.red(), colour.green(), colour.blue())
                                        : rgbOfIndex(std::abs(colour.colorIndex()), m_contrast);
      layer.linetype = record->linetypeObjectId();
      layer.weight = int(record->lineWeight());
    }
    return m_layers.emplace(id, layer).first->second;
  }

  QColor m_contrast;
  std::vector<KrPaint::Dashes>& m_patterns;
  PatternIndex& m_patternOf;
  Outer m_top;
  OdDbObjectId m_byLayer, m_byBlock, m_layerZero;
  double m_linetypeScale = 1.0;
  int m_defaultWeight;
  std::unordered_map<OdDbStub*, Layer> m_layers;
  std::unordered_map<OdDbStub*, bool> m_linetypes;
};

// Segments of an arc of the radius and sweep (radians) so that no chord

// Segments of an arc of the radius and sweep (radians) so that no chord
// lies further than the tolerance from it.
int segmentsOf(double radius, double sweep, double tolerance);
void setBox(Item& item, double x0, double y0, double x1, double y1);
// The box of the points, kept relative to the first of them.
void keepPoints(Item& item, const std::vector<OdGePoint3d>& points);
// The same after a shaping, for points made for the pixel size (Item::madeFor).
void keepPoints(Item& item, const std::vector<OdGePoint3d>& points, float madeFor);
// The points of a bulged light-weight polyline, each bulge by the tolerance.
void bulgedPoints(const OdDbPolyline* polyline, double tolerance, std::vector<OdGePoint3d>& out);
bool isPlanNormal(const OdGeVector3d& normal);
// Points along any other curve: as many as the painter takes at most
// (72 a turn, 16 a polyline segment), fewer when the curve is small on the
// screen (one every two pixels of its box's diagonal).
// A curve whose parameter is no angle counts as a polyline's here.
bool curvePoints(const OdDbCurve* curve, const KrEntityKind* kind, double pixelSize, std::vector<OdGePoint3d>& out);
// A box around a text run wherever its alignment puts the lines: as wide as
// a character the height of the text for each character of its longest line.
void textBox(const KrPaint::TextRun& run, Item& item);
// The box of a laid-out text: its glyphs' outlines where its placement puts
// them (text units are pixels of the face at kFontPixels, y down), turned and
// scaled with it. False when it is not laid out.
bool glyphBox(const Text& text, Item& item);
// The text of a run, laid out in faces; the glyphs stand for its lines then.
std::unique_ptr<Text> laidOut(KrPaint::TextRun&& run, KrText::Faces* faces);

// A circle or an arc in the plan: its centre, radius, start angle and sweep
// (radians, counter-clockwise).
struct Circular
{
  OdGePoint3d centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 2.0 * kPi;
};
// An arc item of the circular shape; false when it has no radius. Its
// points are made when it is first drawn, for the pixel size then.
bool makeArc(Item& item, const Circular& arc);
// A curve item of points along the entity (of the kind, null for none), by
// the chord tolerance of the pixel size (never finer than a two-thousandth of
// its size); the pixel size it was made for noted unless it is a part.
bool makeCurve(Item& item, const OdDbEntity* entity, const KrEntityKind* kind, double pixelSize, bool noted = true);
// A polyline item of the entity's vertices, when it is straight segments only.
bool makeLines(Item& item, const OdDbEntity* entity, const KrEntityKind* kind);
// A filled outline of the four corners of a solid or a trace.
template <class Quad>
void makeQuad(Item& item, const Quad* quad)
{
  std::vector<OdGePoint3d> points;
  for (OdUInt16 index : {0, 1, 3, 2})
  {
    OdGePoint3d point;
    quad->getPointAt(index, point);
    points.push_back(point);
  }
  keepPoints(item, points);
  item.kind = Kind::kPolygon;
}
void growBox(Item& into, const Item& part);
void emptyBox(Item& item);
// The item's points through the transform.
void transformPoints(Item& item, const OdGeMatrix3d& xform);

// One entity being made into parts under a transform.
struct Made
{
  const OdDbEntity* entity;
  const OdGeMatrix3d& xform;
  const Outer& outer;
  int depth;
  std::vector<Item>& out;
  QRgb colour;
  std::int16_t weight;
  double scale;     // of the blocks around it
  double pixelSize; // in the entity's own units

  Item& part(Kind kind)
  {
    out.emplace_back();
    Item& item = out.back();
    item.kind = kind;
    item.colour = colour;
    item.weight = weight;
    return item;
  }
};

// The parts an entity shows, in world coordinates, as the painter paints it
// under a transform: block contents, dimension blocks, leader pieces,
// hatches, faces and wipeouts, and every kind the view keeps on its own.
// Each kind makes its own parts (KrEntityKind::parts) with what this offers.
class Builder
{
public:
  Builder(Resolver& resolver, double pixelSize, bool fill) : m_resolver(resolver), m_pixelSize(pixelSize), m_fill(fill)
  {
  }

  // Whether a part's points depend on the pixel size.
  bool tessellated = false;

  Resolver& resolver() { return m_resolver; }
  // FILLMODE.
  bool fill() const { return m_fill; }

  void entity(const OdDbEntity* entity, const OdGeMatrix3d& xform, const Outer& outer, int depth,
              std::vector<Item>& out);
  void block(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, const Outer& outer, int depth,
             std::vector<Item>& out);
  // The pieces the kit breaks the entity into, in its place.
  void pieces(const OdDbEntity* entity, const OdGeMatrix3d& xform, const Outer& outer, int depth,
              std::vector<Item>& out);
  // A curve's part: a polyline of its points, in its line type.
  void curve(Made& made, const KrEntityKind& kind);
  // A text's part: its run laid out.
  void text(Made& made, KrPaint::TextRun&& run);

private:
  bool curvePart(const OdDbEntity* curve, const KrEntityKind* kind, double pixelSize, Item& made);

  Resolver& m_resolver;
  double m_pixelSize;
  bool m_fill;
};

// A group of the parts the entity shows, its box around them; its extents
// (the kit's, else the box) go into extents. Entities that show nothing
// keep the kit's box for the extents.
void makeGroup(Resolver& resolver, const OdDbEntity* entity, double pixelSize, bool fill, Item& item,
               OdGeExtents3d* extents);

// The item of a shown entity of the model space being made by its kind.
struct ItemMaking
{
  Resolver& resolver;
  const OdDbEntity* entity;
  const KrEntityKind* kind;
  double pixelSize;
  bool fill;
  Item& item;
  OdGeExtents3d& extents;
  OdGeExtents3d& own;

  // The item is a group of the entity's parts.
  void group();
  // The item is the text of the run; its extents are the kit's, else its origin.
  void text(KrPaint::TextRun&& run);
  // The item is the entity's vertices, else points along it (made), else a
  // group of its parts.
  void linesOrCurve(bool patterned);
  // The item is made: it keeps the entity's line type (patterned) and its
  // box goes into the extents.
  void made(bool patterned);
};

// The item of a shown entity of the model space. Its extents go into
// extents: the kit's for texts, the kit's grown by what their display
// geometry draws beyond them for groups, and the display geometry's for the rest.
// own gets a text's extents as the kit gives them (invalid when it gives none).
void buildItem(Resolver& resolver, const OdDbEntity* entity, double pixelSize, bool fill, Item& item,
               OdGeExtents3d& extents, OdGeExtents3d& own);
} // namespace KrDisplay
