// What the drawing painter's parts share while one block is painted: the
// painter, the drawing's display settings and the properties that ByBlock
// stands for inside the block reference being painted.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>
#include <QVector>

#include <unordered_map>
#include <vector>

class OdDbCurve;
class OdDbDatabase;
class OdShapeFont;
class OdDbEntity;
class OdDbHatch;
class OdDbLinetypeTableRecord;
class QPainter;
class QPainterPath;

namespace KrPaint
{
// What a dash of a line type draws where it ends besides its line: a text
// in a text style or a shape of a shape file, everything resolved (it is
// drawn on any thread), its sizes in the units of the dash lengths.
struct DashElement
{
  size_t dash = 0; // the dash whose end it is placed at
  // A text: the text, its family and width factor and its length.
  QString text;
  QString family;
  double widthFactor = 1.0;
  double length = 0.0;
  // A shape: its font (kept while the element is) and its strokes.
  std::shared_ptr<const OdShapeFont> font;
  const std::vector<std::vector<OdGePoint2d>>* strokes = nullptr;
  // The text's height, or the size a shape unit is drawn at.
  double size = 0.0;
  double rotation = 0.0; // radians, from the line's direction or absolute
  bool absolute = false;
  bool upright = false;
  double alongOffset = 0.0, sideOffset = 0.0;
};

// A line type as the painter draws it: dashes (positive), gaps (negative)
// and dots (zero) in drawing units, already scaled; empty for continuous.
// A complex line type's texts and shapes come with their dashes.
struct Dashes
{
  std::vector<double> lengths;
  double patternLength = 0.0;
  std::vector<DashElement> elements;
  bool isContinuous() const { return lengths.empty() || patternLength <= 0.0; }
};

struct State
{
  QPainter& painter;
  OdDbDatabase* database;
  QColor background;
  // What ByBlock stands for in the block being painted.
  QColor byBlock;
  OdDbObjectId byBlockLinetype;
  int byBlockWeight = -3; // the default weight
  // The layer that layer 0 stands for in the block being painted (its
  // reference's); null outside blocks.
  OdDbObjectId byBlockLayer = OdDbObjectId();
  // LTSCALE; LWDISPLAY with the pixels of one hundredth of a millimetre.
  double linetypeScale = 1.0;
  bool showWeights = false;
  double pixelsPerWeight = 0.0;
  // The outline of filled areas only (FILLMODE off).
  bool fill = true;
  // The layers frozen in the viewport being painted; null outside viewports.
  const OdDbObjectIdArray* frozenLayers = nullptr;
  // The viewport being painted, whose layer overrides hold; null outside viewports.
  OdDbObjectId viewport = OdDbObjectId();
  // A plot (or its preview): what lies on a layer that does not plot, or on
  // Defpoints, is left out.
  bool plotting = false;
};

// Properties of one entity resolved against its layer and the block around it.
QColor colourOf(const OdDbEntity* entity, const State& state);
QColor contrastColour(const QColor& background);
OdDbObjectId linetypeOf(const OdDbEntity* entity, const State& state);
// The weight in hundredths of a millimetre (LWDEFAULT for the default).
int weightOf(const OdDbEntity* entity, const State& state);
// The line type's pattern and its dashes' texts and shapes, scaled.
Dashes dashesOf(const OdDbObjectId& linetypeId, double scale);
// The texts and shapes of the line type's dashes whose styles (and shape
// files) are there, scaled; the others are left out.
std::vector<DashElement> dashElementsOf(const OdDbLinetypeTableRecord* linetype, double scale);
// The pen width in pixels for the entity (0 is one pixel).
double penWidthOf(const OdDbEntity* entity, const State& state);
bool isShown(const OdDbEntity* entity);
// The layer the entity is drawn on: inside a block, layer 0 is the reference's.
OdDbObjectId layerIdOf(const OdDbEntity* entity, const State& state);
// Whether the entity shows on the layer it is drawn on.
bool isShown(const OdDbEntity* entity, const State& state);
// Whether what lies on the entity's layer is plotted: the layer plots and is not Defpoints.
bool layerPlots(const OdDbEntity* entity, const State& state);

QPointF toDevice(const OdGeMatrix3d& xform, const OdGePoint3d& point);
// The device pixels of one drawing unit under the transform.
double pixelsPerUnit(const OdGeMatrix3d& xform);

// Strokes a line through the device points with the entity's pen, in its
// line type: the pattern starts at the first point and runs on across the
// corners; a pattern shorter than a few pixels draws continuous.
void strokeLine(const QVector<QPointF>& points, const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state);

// Walks the device points through the pattern (dash lengths in pixels as
// Dashes holds them): dashes go into path, dots into dots. False when the
// line would need too many dashes (it then shows continuous). Safe on any thread.
bool dashLine(const QVector<QPointF>& points, const std::vector<double>& pattern, QPainterPath& path,
              QVector<QPointF>& dots);
// A pattern shorter than this many pixels shows as a continuous line.
const double kShortestPattern = 3.0;
// Paints the texts and shapes of the pattern's dashes along the device
// points, at the end of each repetition of their dash that the line reaches
// (the pattern laid as dashLine lays it); toPixels takes the pattern's units
// to pixels, xAxis is the device direction of the drawing's x axis (that
// absolute rotations turn from). With the painter's pen. Safe on any thread.
// How far the pattern's texts and shapes reach from the line, in its units.
double elementReach(const Dashes& dashes);
void paintDashElements(const QVector<QPointF>& points, const Dashes& dashes, double toPixels, const QPointF& xAxis,
                       QPainter& painter);

// The pen of outlines and the brush of fills in the entity's colour.
void usePenAndBrush(const OdDbEntity* entity, State& state, bool filled);

// Each loop of the hatch as a polygon through planeTo (the hatch's plane to
// the wanted coordinates); kOutermost and kExternal loops only when outerOnly.
std::vector<QPolygonF> hatchLoops(const OdDbHatch* hatch, const OdGeMatrix3d& planeTo, bool outerOnly);
// The lines of the hatch's pattern through planeTo, dots (dashes of no
// length) apart; false when it has no pattern or one far too dense to lay out.
bool hatchPatternLines(const OdDbHatch* hatch, const OdGeMatrix3d& planeTo, QVector<QLineF>& lines,
                       QVector<QPointF>& dots);

// Texts and multi-line texts (the kinds with a text run); false for others.
bool paintText(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state);

// The lines of a text or multi-line text and where they go, in drawing
// units. alignX is where the origin lies along a line (0 its start, 1 its
// end), alignY where it lies on the block of lines (1 its top, 0 its bottom);
// lineStep is the distance of two baselines, wrapWidth the width that
// multi-line text breaks at (0: none). mirrored turns the glyphs over
// their baseline (the text's up runs clockwise from its direction): an
// upside-down text, a backwards one (with its direction reversed), or one
// placed by a mirroring transform.
// The columns a multi-line text flows into: each of the width, the gutter
// between them; each column's height in drawing units (past the list the
// last one's, 0: no limit); at most count columns (0: as many as needed).
struct TextColumns
{
  double width = 0.0;
  double gutter = 0.0;
  std::vector<double> heights;
  int count = 0;
  // The height the column of that index holds (0: no limit).
  double heightOf(int column) const;
};

// What a multi-line text shows under its lines: each column's box grown by
// margin (drawing units) filled in colour (the view's background when
// canvas), and framed in the text's colour.
struct TextBackground
{
  bool fill = false;
  bool canvas = false;
  QColor colour;
  bool frame = false;
  double margin = 0.0;
};

struct TextRun
{
  QStringList lines;
  QString family;
  OdGePoint3d origin;
  OdGeVector3d direction;
  double height = 0.0;
  double widthFactor = 1.0;
  double lineStep = 0.0;
  double alignX = 0.0;
  double alignY = 0.0;
  double wrapWidth = 0.0;
  // A multi-line text's contents when they hold format codes; the lines are
  // then drawn from these, piece by piece.
  QString formatted;
  bool mirrored = false;
  // The weight and slope of the style's font (a run of them is drawn by the painter).
  bool bold = false, italic = false;
  // The slant of the glyphs from upright, clockwise (radians); a slanted
  // run is drawn by the painter, not laid out as glyphs.
  double oblique = 0.0;
  // Multi-line texts in columns only (their runs are formatted).
  std::shared_ptr<const TextColumns> columns;
  // Multi-line texts with a background or frame only (their runs are formatted).
  std::shared_ptr<const TextBackground> background;
};
// The families of text styles by the style, for a walk over many texts
// during which no style changes.
// The family a style's font shows in, and the bold and italic of its font data.
struct StyleFace
{
  QString family;
  bool bold = false, italic = false;
};
typedef std::unordered_map<OdDbStub*, StyleFace> FamilyCache;
// The run of a text kind; false for others. families, when given, keeps the
// family of each style looked up.
bool textRunOf(const OdDbEntity* entity, TextRun& run, FamilyCache* families = nullptr);
// The family a text style's font shows in: an installed family, or a shape
// font (a style whose font file is a shape file the host finds), which the
// painter draws stroke by stroke.
QString familyOf(const OdDbObjectId& styleId, FamilyCache* families);
StyleFace faceOf(const OdDbObjectId& styleId, FamilyCache* families);
bool isShapeFamily(const QString& family);
// Paints the run with the painter's pen; a run less than a pixel high is
// left out. Safe on any thread: it reads nothing but the run.
// canvas is the view's background, that a background of that colour fills with.
void paintTextRun(const TextRun& run, const OdGeMatrix3d& xform, QPainter& painter, const QColor& canvas = QColor());
// Paints a run's formatted contents, each piece as its codes say, over its background.
void paintFormattedRun(const TextRun& run, const OdGeMatrix3d& xform, QPainter& painter,
                       const QColor& canvas = QColor());
// The tallest piece's height to the run's own (1 for a run without format).
double tallestOf(const TextRun& run);
// The length of the run's longest line in drawing units, in its family,
// height and width factor.
double runLength(const TextRun& run);
// Whether the transform mirrors the plan (turns its x axis clockwise onto y).
bool mirrorsPlan(const OdGeMatrix3d& xform);

// Whether the entity is an attribute definition that a reference of its
// block shows through its attribute instead (all but constant ones).
bool isAttributeDefinition(const OdDbEntity* entity);
// The entities of the block, first drawn first.
OdDbObjectIdArray entitiesInDrawOrder(const OdDbObjectId& blockId);
// The state of painting the model space of the drawing on the painter.
State modelSpaceState(QPainter& painter, OdDbDatabase* database, const QColor& background);
// Paints one entity of the model space (block contents, dimension blocks,
// leaders and all), as the drawing painter does.
void paintEntity(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state);
// Paints an entity at a depth of blocks by its kind, when it shows.
void paintEntityAt(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state, int depth);
// Paints the entities of a block, first drawn first.
void paintBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, State& state, int depth);
// The pieces the kit breaks the entity into, painted in its place.
void paintPieces(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state, int depth);
// A curve through points along it: its vertices for straight polylines, else
// samples close enough that arcs look round.
void paintCurve(const OdDbCurve* curve, const OdGeMatrix3d& xform, State& state);

// Nested block references deeper than this are not drawn (a cyclic block would never end).
const int kMaxBlockDepth = 16;
// Paints the contents of a block in place of the entity that shows it: what
// is ByBlock inside takes the entity's colour, line type and weight, and
// what is on layer 0 its layer.
template <class Paint>
void paintAsBlock(const OdDbEntity* entity, State& state, int depth, Paint paint)
{
  if (depth >= kMaxBlockDepth)
    return;
  const State outer = state;
  state.byBlock = colourOf(entity, state);
  state.byBlockLinetype = linetypeOf(entity, state);
  state.byBlockWeight = weightOf(entity, state);
  state.byBlockLayer = layerIdOf(entity, state);
  paint();
  state.byBlock = outer.byBlock;
  state.byBlockLinetype = outer.byBlockLinetype;
  state.byBlockWeight = outer.byBlockWeight;
  state.byBlockLayer = outer.byBlockLayer;
}
QStringList plainLines(const QString& contents);
void releaseFonts();
// Forgets which texts hold other texts' columns (found again when next drawn).
void releaseColumnTexts();
} // namespace KrPaint
