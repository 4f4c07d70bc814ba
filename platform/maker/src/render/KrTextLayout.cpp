#include "KrTextLayout.h"

#include "KrPaintState.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace
{
// Faces beyond this many are not laid out (their texts go to the painter).
const size_t kMostFaces = 255;

// Characters of the scripts that one glyph a character shows as the painter
// shapes them; others (joined, reordered or combined ones) go to the painter.
bool simpleScript(const QString& line)
{
  for (const QChar c : line)
  {
    const QChar::Script script = c.script();
    if (script != QChar::Script_Common && script != QChar::Script_Latin && script != QChar::Script_Greek &&
        script != QChar::Script_Cyrillic)
      return false;
  }
  return true;
}
} // namespace

namespace KrText
{
Face* Faces::faceOf(const QString& family)
{
  auto found = m_byFamily.constFind(family);
  if (found != m_byFamily.constEnd())
    return found.value();
  if (m_faces.size() >= kMostFaces)
    return nullptr;
  QFont font(family);
  font.setPixelSize(int(kFontPixels));
  std::unique_ptr<Face> face(new Face);
  face->index = int(m_faces.size());
  face->raw = QRawFont::fromFont(font);
  face->capHeight = std::max(QFontMetricsF(font).capHeight(), 1.0);
  Face* made = face->raw.isValid() ? face.get() : nullptr;
  if (made)
    m_faces.push_back(std::move(face));
  m_byFamily.insert(family, made);
  return made;
}

const Face* Faces::adopt(const Faces& other, const Face& face)
{
  for (auto it = other.m_byFamily.constBegin(); it != other.m_byFamily.constEnd(); ++it)
  {
    if (it.value() != &face)
      continue;
    Face* own = faceOf(it.key());
    if (own)
    {
      own->outlines.insert(face.outlines.begin(), face.outlines.end());
      own->glyphOf.insert(face.glyphOf.begin(), face.glyphOf.end());
      own->advanceOf.insert(face.advanceOf.begin(), face.advanceOf.end());
    }
    return own;
  }
  return nullptr;
}

void Faces::releaseFonts()
{
  for (const std::unique_ptr<Face>& face : m_faces)
    face->raw = QRawFont();
}

bool Faces::lineGlyphs(Face& face, const QString& line, std::vector<quint32>& glyphs, std::vector<float>& x,
                       float& width)
{
  glyphs.clear();
  x.clear();
  width = 0.0f;
  if (line.isEmpty())
    return true;
  if (!simpleScript(line))
    return false;
  std::vector<quint32>& indexes = m_indexes;
  std::vector<double>& advances = m_advances;
  indexes.clear();
  advances.clear();
  if (!glyphsAndAdvances(face, line, indexes, advances))
    return false;
  double along = 0.0;
  for (size_t i = 0; i < indexes.size(); ++i)
  {
    if (indexes[i] == 0)
      return false;
    glyphs.push_back(indexes[i]);
    x.push_back(float(along));
    along += advances[i];
    if (face.outlines.find(indexes[i]) == face.outlines.end())
    {
      QPainterPath outline = face.raw.pathForGlyph(indexes[i]);
      // Its bounds are worked out here, once: a path read by several threads must not do it lazily.
      outline.boundingRect();
      outline.controlPointRect();
      face.outlines.emplace(indexes[i], std::move(outline));
    }
  }
  width = float(along);
  return true;
}

bool Faces::glyphsAndAdvances(Face& face, const QString& line, std::vector<quint32>& glyphs,
                              std::vector<double>& advances)
{
  const bool basic = std::none_of(line.begin(), line.end(), [](QChar c) { return c.isSurrogate(); });
  if (!basic)
  {
    // Characters beyond the basic plane: the font is asked for the line.
    const QVector<quint32> indexes = face.raw.glyphIndexesForString(line);
    if (indexes.size() != line.size())
      return false;
    const QVector<QPointF> kerned = face.raw.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
    glyphs.assign(indexes.begin(), indexes.end());
    for (const QPointF& advance : kerned)
      advances.push_back(advance.x());
    return true;
  }
  // A glyph for each character, and the advance of each glyph kerned by the
  // next (the last one's alone), as the font gives them for the whole line.
  for (const QChar c : line)
  {
    auto found = face.glyphOf.find(c.unicode());
    if (found == face.glyphOf.end())
    {
      const QVector<quint32> one = face.raw.glyphIndexesForString(QString(c));
      found = face.glyphOf.emplace(c.unicode(), one.size() == 1 ? one[0] : 0).first;
    }
    glyphs.push_back(found->second);
  }
  for (size_t i = 0; i < glyphs.size(); ++i)
  {
    const bool last = i + 1 == glyphs.size();
    const quint64 key = (quint64(glyphs[i]) << 32) | (last ? ~quint32(0) : glyphs[i + 1]);
    auto found = face.advanceOf.find(key);
    if (found == face.advanceOf.end())
    {
      QVector<quint32> ones{glyphs[i]};
      if (!last)
        ones.push_back(glyphs[i + 1]);
      const double advance = face.raw.advancesForGlyphIndexes(ones, QRawFont::KernedAdvances)[0].x();
      found = face.advanceOf.emplace(key, advance).first;
    }
    advances.push_back(found->second);
  }
  return true;
}

// The run's lines broken at blanks so that none is wider than its wrap width
// (a single word wider than that stays whole), as the painter breaks them.
std::vector<QString> Faces::wrappedLines(Face& face, const KrPaint::TextRun& run)
{
  std::vector<QString> out;
  const double height = run.height * std::max(run.widthFactor, 1e-12);
  const double width = run.wrapWidth > 0.0 && height > 0.0 ? run.wrapWidth * face.capHeight / height : 0.0;
  std::vector<quint32>& glyphs = m_glyphs;
  std::vector<float>& x = m_x;
  for (const QString& line : run.lines)
  {
    if (!(width > 0.0))
    {
      out.push_back(line);
      continue;
    }
    QString current;
    for (const QString& word : line.split(QLatin1Char(' ')))
    {
      const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      float advance = 0.0f;
      lineGlyphs(face, candidate, glyphs, x, advance);
      if (!current.isEmpty() && advance > width)
      {
        out.push_back(current);
        current = word;
      }
      else
        current = candidate;
    }
    out.push_back(current);
  }
  return out;
}

bool Faces::layOut(const KrPaint::TextRun& run, Layout& out)
{
  out = Layout();
  if (!run.formatted.isEmpty() || KrPaint::isShapeFamily(run.family) || run.oblique != 0.0 || run.bold || run.italic)
    return false; // the painter draws each piece in its own font, and shape fonts stroke by stroke
  Face* face = faceOf(run.family);
  if (!face)
    return false;
  const std::vector<QString> lines = wrappedLines(*face, run);
  std::vector<Place>& places = m_places;
  std::vector<quint32>& glyphs = m_glyphs;
  std::vector<float>& x = m_x;
  places.clear();
  for (const QString& line : lines)
  {
    float width = 0.0f;
    if (!lineGlyphs(*face, line, glyphs, x, width))
      return false;
    places.push_back(Place{quint32(glyphs.size()), width});
    for (size_t i = 0; i < glyphs.size(); ++i)
      places.push_back(Place{glyphs[i], x[i]});
  }
  out.face = face;
  out.count = std::uint32_t(places.size());
  out.lines = std::uint32_t(lines.size());
  out.places.reset(new Place[places.size()]);
  std::copy(places.begin(), places.end(), out.places.get());
  return true;
}

// Text units are pixels of the face at kFontPixels, y down.
bool glyphBounds(const KrPaint::TextRun& run, const Layout& layout, double box[4])
{
  const double length = run.direction.length();
  if (!layout.face || !(run.height > 0.0) || !(length > 0.0))
    return false;
  const double cap = layout.face->capHeight;
  const double step = run.lineStep * cap / run.height;
  const double top = -(1.0 - run.alignY) * (cap + step * (layout.lines - 1)) + cap;
  QRectF bounds;
  const Place* place = layout.places.get();
  const Place* end = place + layout.count;
  for (std::uint32_t line = 0; place < end; ++line)
  {
    std::uint32_t glyphs = place->glyph;
    const double x0 = -run.alignX * place->x, y = top + line * step;
    for (++place; place < end && glyphs-- > 0; ++place)
    {
      auto outline = layout.face->outlines.find(place->glyph);
      if (outline != layout.face->outlines.end() && !outline->second.isEmpty())
        bounds |= outline->second.boundingRect().translated(x0 + place->x, y);
    }
  }
  // World units of a text unit down and across, along the text and across it.
  const double down = (run.mirrored ? -1.0 : 1.0) * run.height / cap * length;
  const double across = std::fabs(down) * run.widthFactor;
  const double ux = run.direction.x / length, uy = run.direction.y / length;
  box[0] = box[1] = HUGE_VAL;
  box[2] = box[3] = -HUGE_VAL;
  for (const QPointF& corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
  {
    const double x = run.origin.x + across * corner.x() * ux + down * corner.y() * uy;
    const double y = run.origin.y + across * corner.x() * uy - down * corner.y() * ux;
    box[0] = std::min(box[0], x);
    box[2] = std::max(box[2], x);
    box[1] = std::min(box[1], y);
    box[3] = std::max(box[3], y);
  }
  return true;
}
} // namespace KrText
