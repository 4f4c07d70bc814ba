// Multi-line texts with format codes: each piece in its font, height and
// colour, underlined, overlined or struck through as its codes say, stacks
// as one part over the other, lines wrapped at the text's width.
#include "KrPaintState.h"

#include <maker/KrMTextCodes.h>

#include <kit/CmEntityColor.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
const double kFontPixels = 100.0; // the size fonts are measured at; the painter scales from it
const double kStackPart = 0.6;    // a part of a stack to the height of its piece

// A word, blank or stack to draw, in the units of the scaled painter (the
// text's own height is the cap height of its family at kFontPixels).
struct Bit
{
  const CKrMTextPiece* piece = nullptr;
  QString text;
  QFont font;
  double ratio = 1.0; // its height to the text's own
  double x = 0.0, width = 0.0;
  bool blank = false;
  bool tab = false; // reaches the next tab stop (its width is set in its line)
};

struct Line
{
  std::vector<Bit> bits;
  double width = 0.0;
  double ratio = 1.0; // the tallest bit's
  double align = -1.0;    // its paragraph's: 0 left, 0.5 centre, 1 right; below 0 the attachment's
  bool justified = false; // its paragraph's blanks widened to the box, all lines but the last
  bool last = false;      // the last line of its paragraph
  double offset = 0.0;    // its indent from the box's left end
  bool columnBreak = false; // the first line after a column break
};

// Painter units of a drawing unit and of the text's height.
struct Units
{
  double drawing = 1.0;
  double height = 1.0;
};

// How a paragraph lines up, from its paragraph codes ("\\pxqr;",
// "\\pxi-3,l4t4;", "\\pq*;"): its alignment, the indent of its first line
// (from the left indent), its left indent and its tab stops, in drawing
// units. A paragraph keeps what the one before set unless it sets it again;
// "*" goes back to the text's own.
struct ParagraphLook
{
  double align = -1.0;
  bool justified = false;
  double first = 0.0, left = 0.0;
  std::vector<double> tabs;

  void read(const CKrMTextLine& paragraph)
  {
    for (const CKrMTextPiece& piece : paragraph)
      if (piece.kind == CKrMTextPiece::kCode && piece.text.startsWith(QLatin1String("\\p")))
        readCode(piece.text.mid(2));
  }
  void readCode(const QString& code)
  {
    char key = 0;
    for (int at = 0; at < code.size();)
    {
      const QChar c = code[at];
      if (c.isLetter() && c != QLatin1Char('x'))
        key = c.toLatin1();
      if (key == 'q' && c == QLatin1Char('q') && at + 1 < code.size())
      {
        const char how = code[at + 1].toLatin1();
        justified = how == 'j';
        align = how == 'l' || how == 'j' ? 0.0 : how == 'c' ? 0.5 : how == 'r' ? 1.0 : -1.0;
        at += 2;
        continue;
      }
      if (!c.isLetter() && c != QLatin1Char(',') && c != QLatin1Char(';'))
      {
        int end = at;
        while (end < code.size() && !code[end].isLetter() && code[end] != QLatin1Char(',') &&
               code[end] != QLatin1Char(';'))
          ++end;
        value(key, code.mid(at, end - at));
        at = end;
        continue;
      }
      if (c == QLatin1Char(';'))
        break;
      if (c == QLatin1Char('t') && key == 't')
        tabs.clear();
      ++at;
    }
  }
  void value(char key, const QString& text)
  {
    const bool reset = text == QLatin1String("*");
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!reset && !(ok && std::isfinite(v)))
      return;
    if (key == 'i')
      first = reset ? 0.0 : v;
    else if (key == 'l')
      left = reset ? 0.0 : v;
    else if (key == 't')
    {
      if (reset)
        tabs.clear();
      else if (v > 0.0)
        tabs.push_back(v);
    }
  }
};

// The installed family a font code names (empty when none is), looked up
// once per name; frames are painted on several threads.
QString installedFamily(const QString& name)
{
  static QMutex mutex;
  static QHash<QString, QString> found;
  const QString key = name.toLower();
  QMutexLocker lock(&mutex);
  auto known = found.constFind(key);
  if (known != found.constEnd())
    return known.value();
  QString family;
  for (const QString& installed : QFontDatabase().families())
    if (installed.toLower() == key)
      family = installed;
  found.insert(key, family);
  return family;
}

QString familyFor(const CKrMTextFormat& format, const QString& own)
{
  const QString family = format.family.isEmpty() ? QString() : installedFamily(format.family);
  return family.isEmpty() ? own : family;
}

QFont fontFor(const CKrMTextFormat& format, const QString& own, double ratio)
{
  QFont font(familyFor(format, own));
  font.setPixelSize(std::max(1, int(std::lround(kFontPixels * ratio))));
  font.setBold(format.bold);
  font.setItalic(format.italic);
  font.setUnderline(format.underline);
  font.setOverline(format.overline);
  font.setStrikeOut(format.strike);
  return font;
}

double stackWidth(const CKrMTextPiece& piece, const QFont& font)
{
  QFont part = font;
  part.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * kStackPart))));
  const QFontMetricsF metrics(part);
  if (piece.stackKind == QLatin1Char('#'))
    return metrics.horizontalAdvance(piece.top + QLatin1Char('/') + piece.bottom);
  return std::max(metrics.horizontalAdvance(piece.top), metrics.horizontalAdvance(piece.bottom));
}

// The bits of a paragraph: its text pieces cut at blanks, its stacks whole.
std::vector<Bit> bitsOf(const CKrMTextLine& paragraph, const KrPaint::TextRun& run)
{
  std::vector<Bit> bits;
  for (const CKrMTextPiece& piece : paragraph)
  {
    if (piece.kind == CKrMTextPiece::kCode)
      continue;
    Bit bit;
    bit.piece = &piece;
    bit.ratio = run.height > 0.0 ? piece.format.heightIn(run.height) / run.height : 1.0;
    // A piece in the text's own font is in its style's weight and slope.
    CKrMTextFormat format = piece.format;
    if (format.family.isEmpty())
    {
      format.bold = format.bold || run.bold;
      format.italic = format.italic || run.italic;
    }
    bit.font = fontFor(format, run.family, bit.ratio);
    if (piece.kind == CKrMTextPiece::kStack)
    {
      bit.width = stackWidth(piece, bit.font);
      bits.push_back(bit);
      continue;
    }
    const QFontMetricsF metrics(bit.font);
    QString word;
    for (int i = 0; i <= piece.text.size(); ++i)
    {
      const bool end = i == piece.text.size();
      const bool tab = !end && piece.text[i] == QLatin1Char('\t');
      if (!end && !tab && piece.text[i] != QLatin1Char(' '))
      {
        word += piece.text[i];
        continue;
      }
      if (!word.isEmpty())
      {
        bit.text = word;
        bit.blank = false;
        bit.width = metrics.horizontalAdvance(word);
        bits.push_back(bit);
        word.clear();
      }
      if (!end)
      {
        bit.text = QStringLiteral(" ");
        bit.blank = !tab;
        bit.tab = tab;
        bit.width = tab ? 0.0 : metrics.horizontalAdvance(bit.text);
        bits.push_back(bit);
        bit.tab = false;
      }
    }
  }
  return bits;
}

// The next tab stop after x (painter units from the box's left end): the
// paragraph's stops, then every four text heights.
double nextStop(const ParagraphLook& look, double x, const Units& units)
{
  for (double stop : look.tabs)
    if (stop * units.drawing > x + 1e-9)
      return stop * units.drawing;
  const double every = 4.0 * units.height;
  return (std::floor(x / every + 1e-9) + 1.0) * every;
}

// Starts a line of the paragraph: its look, and its indent (the first
// line's own, the others' the left indent).
Line& startLine(std::vector<Line>& lines, const ParagraphLook& look, bool first, const Units& units)
{
  lines.emplace_back();
  Line& line = lines.back();
  line.align = look.align;
  line.justified = look.justified;
  line.offset = std::max(0.0, (look.left + (first ? look.first : 0.0)) * units.drawing);
  return line;
}

// The paragraphs' bits in lines no wider than width (0: no wrapping), each
// from its indent; a bit wider than that stays whole, blanks where a line
// breaks go, and a tab reaches the next stop.
std::vector<Line> linesOf(const std::vector<CKrMTextLine>& paragraphs, const KrPaint::TextRun& run, double width,
                          const Units& units)
{
  std::vector<Line> lines;
  ParagraphLook look;
  for (const CKrMTextLine& paragraph : paragraphs)
  {
    look.read(paragraph);
    startLine(lines, look, true, units).columnBreak = !paragraph.empty() &&
                                                      paragraph.front().kind == CKrMTextPiece::kCode &&
                                                      paragraph.front().text == QLatin1String("\\N");
    for (Bit& bit : bitsOf(paragraph, run))
    {
      Line* line = &lines.back();
      if (bit.tab)
        bit.width = nextStop(look, line->offset + line->width, units) - (line->offset + line->width);
      if (width > 0.0 && !line->bits.empty() && line->offset + line->width + bit.width > width)
      {
        if (bit.blank)
          continue;
        while (!line->bits.empty() && line->bits.back().blank)
        {
          line->width -= line->bits.back().width;
          line->bits.pop_back();
        }
        line = &startLine(lines, look, false, units);
      }
      if (bit.blank && line->bits.empty() && lines.size() > 1 && width > 0.0)
        continue;
      bit.x = line->width;
      line->width += bit.width;
      line->ratio = line->bits.empty() ? bit.ratio : std::max(line->ratio, bit.ratio);
      line->bits.push_back(bit);
    }
    lines.back().last = true;
  }
  return lines;
}

// The left end of each bit of the line in a box of the given width whose
// left end is at left: the line aligned as its paragraph says (else as the
// text's attachment), a justified one's blanks widened to fill the box.
std::vector<double> placed(const Line& line, double left, double box, double attachment)
{
  std::vector<double> x;
  const double align = line.align < 0.0 ? attachment : line.align;
  const double start = left + line.offset + align * (box - line.offset - line.width);
  int blanks = 0;
  for (const Bit& bit : line.bits)
    blanks += bit.blank ? 1 : 0;
  const double widen =
      line.justified && !line.last && blanks > 0 ? (box - line.offset - line.width) / blanks : 0.0;
  double extra = 0.0;
  for (const Bit& bit : line.bits)
  {
    x.push_back(start + bit.x + extra);
    if (bit.blank && widen > 0.0)
      extra += widen;
  }
  return x;
}

QColor pieceColour(const CKrMTextFormat& format, const QColor& own)
{
  if (format.trueColour >= 0)
    return QColor(format.trueColour & 0xFF, (format.trueColour >> 8) & 0xFF, (format.trueColour >> 16) & 0xFF);
  if (format.colour <= 0 || format.colour == 7)
    return own;
  const ODCOLORREF rgb = OdCmEntityColor::lookUpRGB(OdUInt8(format.colour));
  return QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb));
}

void drawStack(QPainter& painter, const Bit& bit, double x, double baseline, double cap)
{
  const CKrMTextPiece& piece = *bit.piece;
  QFont part = bit.font;
  part.setPixelSize(std::max(1, int(std::lround(bit.font.pixelSize() * kStackPart))));
  part.setUnderline(false);
  painter.setFont(part);
  const QFontMetricsF metrics(part);
  const double height = cap * bit.ratio; // the piece's cap height
  if (piece.stackKind == QLatin1Char('#'))
  {
    const double topWidth = metrics.horizontalAdvance(piece.top + QLatin1Char('/'));
    painter.drawText(QPointF(x, baseline - height * 0.45), piece.top);
    painter.drawText(QPointF(x + metrics.horizontalAdvance(piece.top), baseline - height * 0.2), QStringLiteral("/"));
    painter.drawText(QPointF(x + topWidth, baseline), piece.bottom);
    return;
  }
  const double top = metrics.horizontalAdvance(piece.top), bottom = metrics.horizontalAdvance(piece.bottom);
  painter.drawText(QPointF(x + (bit.width - top) / 2, baseline - height * 0.55), piece.top);
  painter.drawText(QPointF(x + (bit.width - bottom) / 2, baseline + height * 0.3), piece.bottom);
  if (piece.stackKind == QLatin1Char('/'))
    painter.drawLine(QPointF(x, baseline - height * 0.45), QPointF(x + bit.width, baseline - height * 0.45));
}

// Where each line stands: its baseline (the first a cap height of its
// tallest bit down from its column's top, each next the line step of its
// tallest bit below) and its column, a line going on to the next column
// where it would pass the column's height; the height of the tallest column.
struct Flow
{
  std::vector<double> baselines;
  std::vector<int> columns;
  double height = 0.0;
};

Flow flowOf(const std::vector<Line>& lines, const KrPaint::TextRun& run, double cap, double step, double perUnit)
{
  Flow flow;
  int column = 0;
  double y = 0.0;
  for (size_t i = 0; i < lines.size(); ++i)
  {
    const bool top = i == 0 || (!flow.columns.empty() && flow.columns.back() != column);
    double next = top ? cap * lines[i].ratio : y + step * lines[i].ratio;
    if (run.columns && !top)
    {
      const double limit = run.columns->heightOf(column) * perUnit;
      const bool more = run.columns->count <= 0 || column + 1 < run.columns->count;
      if (more && (lines[i].columnBreak || (limit > 0.0 && next > limit)))
      {
        ++column;
        next = cap * lines[i].ratio;
      }
    }
    y = next;
    flow.baselines.push_back(y);
    flow.columns.push_back(column);
    flow.height = std::max(flow.height, y);
  }
  return flow;
}
// The box of the first column in painter units: its left end and top, its
// width, and the units of a drawing unit.
struct Box
{
  double left = 0.0, top = 0.0, width = 0.0;
  Units units;
};

// Each column's box that lines flow into (of its height when it has one,
// else as deep as its lines), grown by the margin: filled, then framed.
void paintBackground(QPainter& painter, const KrPaint::TextRun& run, const Flow& flow, const Box& box,
                     const QColor& canvas)
{
  const KrPaint::TextBackground& background = *run.background;
  const int columns = flow.columns.empty() ? 1 : flow.columns.back() + 1;
  const double across = run.columns ? (run.columns->width + run.columns->gutter) * box.units.drawing : 0.0;
  // Across, the painter's units are stretched by the width factor; down they are not.
  const double marginX = background.margin * box.units.drawing, marginY = marginX * run.widthFactor;
  const double down = box.units.drawing * run.widthFactor; // painter units down of a drawing unit
  const QColor fill = background.canvas ? canvas : background.colour;
  painter.save();
  painter.setPen(background.frame ? painter.pen() : QPen(Qt::NoPen));
  painter.setBrush(background.fill && fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  for (int column = 0; column < columns; ++column)
  {
    double deep = 0.0;
    for (size_t i = 0; i < flow.columns.size(); ++i)
      if (flow.columns[i] == column)
        deep = std::max(deep, flow.baselines[i]);
    const double given = run.columns ? run.columns->heightOf(column) * down : 0.0;
    deep = std::max(deep, given);
    const QRectF rect(box.left + column * across - marginX, box.top - marginY, box.width + 2.0 * marginX,
                      deep + 2.0 * marginY);
    painter.drawRect(rect);
  }
  painter.restore();
}
} // namespace

namespace KrPaint
{
double TextColumns::heightOf(int column) const
{
  if (heights.empty())
    return 0.0;
  return heights[std::min<size_t>(size_t(std::max(column, 0)), heights.size() - 1)];
}

double tallestOf(const TextRun& run)
{
  double tallest = 1.0;
  if (run.formatted.isEmpty() || !(run.height > 0.0))
    return tallest;
  for (const CKrMTextLine& line : KrMTextParagraphs(run.formatted, true))
    for (const CKrMTextPiece& piece : line)
      tallest = std::max(tallest, piece.format.heightIn(run.height) / run.height);
  return tallest;
}

void paintFormattedRun(const TextRun& run, const OdGeMatrix3d& xform, QPainter& painter, const QColor& canvas)
{
  const QPointF base = toDevice(xform, run.origin);
  const QPointF along = toDevice(xform, run.origin + run.direction) - base;
  const double unit = std::hypot(along.x(), along.y()); // pixels per drawing unit
  const double pixelHeight = run.height * unit;
  if (pixelHeight < 1.0)
    return;
  QFont own(run.family);
  own.setPixelSize(int(kFontPixels));
  const double cap = std::max(QFontMetricsF(own).capHeight(), 1.0);
  const double scale = pixelHeight / cap;
  const double wrap = run.wrapWidth > 0.0 ? run.wrapWidth * unit / (scale * run.widthFactor) : 0.0;
  const std::vector<CKrMTextLine> paragraphs = KrMTextParagraphs(run.formatted, true); // the bits point into these
  Units units;
  units.drawing = unit / (scale * run.widthFactor);
  units.height = run.height * units.drawing;
  const std::vector<Line> lines = linesOf(paragraphs, run, wrap, units);
  const Flow flow = flowOf(lines, run, cap, run.lineStep * unit / scale, unit / scale);
  const double y = flow.height;
  const QPen pen = painter.pen();
  painter.save();
  painter.translate(base);
  painter.rotate(std::atan2(along.y(), along.x()) * 180.0 / kPi);
  // The device's y runs down: as a plain text's, the pieces are the right
  // way up under a transform that mirrors the plan.
  const bool over = run.mirrored != !mirrorsPlan(xform);
  painter.scale(scale * run.widthFactor, over ? -scale : scale);
  if (run.oblique != 0.0 && std::fabs(std::cos(run.oblique)) > 1e-6)
    painter.shear(-std::tan(run.oblique) / run.widthFactor, 0.0);
  // The box the lines align in: the wrapping width, else the widest line.
  double box = wrap;
  if (!(box > 0.0))
    for (const Line& line : lines)
      box = std::max(box, line.offset + line.width);
  if (run.background)
    paintBackground(painter, run, flow, Box{-run.alignX * box, -(1.0 - run.alignY) * y, box, units}, canvas);
  for (size_t i = 0; i < lines.size(); ++i)
  {
    const double across = run.columns ? flow.columns[i] * (run.columns->width + run.columns->gutter) * units.drawing : 0.0;
    const std::vector<double> x = placed(lines[i], -run.alignX * box + across, box, run.alignX);
    const double baseline = -(1.0 - run.alignY) * y + flow.baselines[i];
    for (size_t b = 0; b < lines[i].bits.size(); ++b)
    {
      const Bit& bit = lines[i].bits[b];
      QPen piecePen = pen;
      piecePen.setColor(pieceColour(bit.piece->format, pen.color()));
      painter.setPen(piecePen);
      if (bit.tab)
        continue;
      if (bit.piece->kind == CKrMTextPiece::kStack)
        drawStack(painter, bit, x[b], baseline, cap);
      else
      {
        painter.setFont(bit.font);
        painter.drawText(QPointF(x[b], baseline), bit.text);
      }
    }
  }
  painter.restore();
}
} // namespace KrPaint
