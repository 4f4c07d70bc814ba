// Text runs: their lines, placement and font (each text kind makes its run, kinds/).
#include "KrEntityKind.h"
#include "KrPaintState.h"

#include <maker/KrMTextCodes.h>

#include <kit/DbHostAppServices.h>
#include <kit/DbTextStyleTable.h>
#include <kit/ShapeFont.h>

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// The family texts are shown in when their style names none that is
// installed, so that pictures do not depend on the desktop's choice.
const char* const kTextFamily = "DejaVu Sans";

using KrPaint::toDevice;

// Installed families by their name in lower case, and the family found for
// each style's font name; the extents of texts look them up on any thread.
QHash<QString, QString> s_installed;
QHash<QString, QString> s_styleFamilies;
QMutex s_familiesMutex;

QString installedFamily(const QString& name)
{
  if (s_installed.isEmpty())
    for (const QString& family : QFontDatabase().families())
      s_installed.insert(family.toLower(), family);
  return s_installed.value(name.toLower());
}

// The marker of a family that is a shape font, before the font's path.
const QString kShapeFamily = QStringLiteral("\x01shapes ");

// The shape font of a style without a typeface whose font file the drawing's
// host finds and reads as a shape file, as a family; else empty.
QString shapeFamily(const OdDbTextStyleTableRecord* style)
{
  OdDbDatabase* database = style->database();
  if (database == nullptr || style->fileName().isEmpty())
    return QString();
  // a drawing without a host looks where the kit's own services look
  static OdSmartPtr<OdDbHostAppServices> plain = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  OdDbHostAppServices* services = database->appServices() != nullptr ? database->appServices() : plain.get();
  const OdString path =
      services->findFile(style->fileName(), database, OdDbBaseHostAppServices::kFontFile);
  if (path.isEmpty() || !OdShapeFont::load(path))
    return QString();
  return kShapeFamily + QString::fromStdWString(path.str());
}

std::shared_ptr<const OdShapeFont> shapeFontOf(const QString& family)
{
  return OdShapeFont::load(OdString(family.mid(kShapeFamily.size()).toStdWString().c_str()));
}

// The shape of a character; the degree, plus-minus and diameter signs
// where a font without their own codes keeps them (127 to 129).
const OdShapeFont::Shape* shapeOf(const OdShapeFont& font, QChar c)
{
  if (const OdShapeFont::Shape* shape = font.shape(OdUInt16(c.unicode())))
    return shape;
  const ushort kept = c.unicode() == 0x00B0 ? 127 : c.unicode() == 0x00B1 ? 128 : c.unicode() == 0x2300 ? 129 : 0;
  return kept ? font.shape(kept) : nullptr;
}

// The width of a line in a shape font, in the font's units.
double shapeAdvance(const OdShapeFont& font, const QString& line)
{
  double width = 0.0;
  for (QChar c : line)
    if (const OdShapeFont::Shape* shape = shapeOf(font, c))
      width += shape->advance.x;
  return width;
}

// A run in a shape font: each character's strokes, scaled from the font's
// height above the base to the run's height.
void paintShapeRun(const KrPaint::TextRun& run, const OdGeMatrix3d& xform, QPainter& painter)
{
  std::shared_ptr<const OdShapeFont> font = shapeFontOf(run.family);
  if (!font)
    return;
  const double scale = run.height / (font->above() > 0.0 ? font->above() : 1.0);
  const OdGeVector3d along = run.direction.isZeroLength() ? OdGeVector3d::kXAxis : run.direction.normal();
  OdGeVector3d up = OdGeVector3d::kZAxis.crossProduct(along);
  if (run.mirrored)
    up = -up;
  const double block = run.height + run.lineStep * (run.lines.size() - 1);
  const double lean = std::fabs(std::cos(run.oblique)) > 1e-6 ? std::tan(run.oblique) : 0.0;
  for (int i = 0; i < run.lines.size(); ++i)
  {
    double x = -run.alignX * shapeAdvance(*font, run.lines[i]) * scale * run.widthFactor;
    const double y = (1.0 - run.alignY) * block - run.height - i * run.lineStep;
    for (QChar c : run.lines[i])
    {
      const OdShapeFont::Shape* shape = shapeOf(*font, c);
      if (shape == nullptr)
        continue;
      for (const std::vector<OdGePoint2d>& stroke : shape->strokes)
      {
        QPolygonF line;
        for (const OdGePoint2d& p : stroke)
          line << toDevice(xform, run.origin + along * (x + (p.x * run.widthFactor + p.y * lean) * scale) +
                                      up * (y + p.y * scale));
        painter.drawPolyline(line);
      }
      x += shape->advance.x * scale * run.widthFactor;
    }
  }
}

QString familyOf(const OdDbTextStyleTableRecord* style, const OdString& typeface);

// The style's typeface, else the base name of its font file, when a family
// of that name is installed; else the one family. Its font data's bold and
// italic hold for an installed family (a shape font has none).
KrPaint::StyleFace faceOf(const OdDbObjectId& styleId)
{
  KrPaint::StyleFace face;
  OdDbObjectPtr object = styleId.openObject();
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(object.get());
  if (!style)
  {
    face.family = QString::fromLatin1(kTextFamily);
    return face;
  }
  OdString typeface;
  int charset = 0, pitch = 0;
  style->font(typeface, face.bold, face.italic, charset, pitch);
  face.family = familyOf(style.get(), typeface);
  if (KrPaint::isShapeFamily(face.family))
    face.bold = face.italic = false;
  return face;
}

QString familyOf(const OdDbTextStyleTableRecord* style, const OdString& typeface)
{
  const QString face = QString::fromStdWString(typeface.str());
  const QString file = QFileInfo(QString::fromStdWString(style->fileName().str())).completeBaseName();
  const QString key = face + QLatin1Char('|') + file;
  QMutexLocker lock(&s_familiesMutex);
  auto found = s_styleFamilies.constFind(key);
  if (found != s_styleFamilies.constEnd())
    return found.value();
  QString family = face.isEmpty() ? QString() : installedFamily(face);
  if (family.isEmpty() && face.isEmpty())
    family = shapeFamily(style);
  if (family.isEmpty() && !file.isEmpty())
    family = installedFamily(file);
  if (family.isEmpty())
    family = QString::fromLatin1(kTextFamily);
  s_styleFamilies.insert(key, family);
  return family;
}

// Breaks each line at blanks so that no piece is wider than width (font
// units); a single word wider than that stays whole.
QStringList wrapped(const QStringList& lines, const QFontMetricsF& metrics, double width)
{
  QStringList out;
  for (const QString& line : lines)
  {
    QString current;
    for (const QString& word : line.split(QLatin1Char(' ')))
    {
      const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width)
      {
        out << current;
        current = word;
      }
      else
        current = candidate;
    }
    out << current;
  }
  return out;
}

// Slants the glyphs of a run drawn on the painter, scaled to the glyphs'
// units (y down): their tops lean along the run by the oblique angle.
void slant(QPainter& painter, const KrPaint::TextRun& run)
{
  if (run.oblique != 0.0 && std::fabs(std::cos(run.oblique)) > 1e-6)
    painter.shear(-std::tan(run.oblique) / run.widthFactor, 0.0);
}

void paintRun(const KrPaint::TextRun& run, const OdGeMatrix3d& xform, QPainter& painter, const QColor& canvas)
{
  const QPointF base = toDevice(xform, run.origin);
  const QPointF along = toDevice(xform, run.origin + run.direction) - base;
  const double unit = std::hypot(along.x(), along.y()); // pixels per drawing unit
  const double pixelHeight = run.height * unit;
  if (pixelHeight < 1.0 || run.lines.isEmpty())
    return;
  if (!run.formatted.isEmpty())
  {
    KrPaint::paintFormattedRun(run, xform, painter, canvas);
    return;
  }
  if (KrPaint::isShapeFamily(run.family))
    return paintShapeRun(run, xform, painter);
  QFont font(run.family);
  font.setPixelSize(100);
  font.setBold(run.bold);
  font.setItalic(run.italic);
  const QFontMetricsF metrics(font);
  const double scale = pixelHeight / std::max(metrics.capHeight(), 1.0);
  const QStringList lines =
      run.wrapWidth > 0.0 ? wrapped(run.lines, metrics, run.wrapWidth * unit / (scale * run.widthFactor)) : run.lines;
  painter.save();
  painter.translate(base);
  painter.rotate(std::atan2(along.y(), along.x()) * 180.0 / kPi);
  // The device's y runs down: text is the right way up under a transform
  // that mirrors the plan.
  const bool over = run.mirrored != !KrPaint::mirrorsPlan(xform);
  painter.scale(scale * run.widthFactor, over ? -scale : scale);
  slant(painter, run);
  painter.setFont(font);
  const double step = run.lineStep * unit / scale;
  const double block = metrics.capHeight() + step * (lines.size() - 1);
  for (int i = 0; i < lines.size(); ++i)
  {
    const double x = -run.alignX * metrics.horizontalAdvance(lines[i]);
    // alignY 1 puts the block's top at the origin, 0.5 its middle, 0 its bottom.
    const double y = -(1.0 - run.alignY) * block + metrics.capHeight() + i * step;
    painter.drawText(QPointF(x, y), lines[i]);
  }
  painter.restore();
}

} // namespace

namespace KrPaint
{
QStringList plainLines(const QString& contents)
{
  QString out;
  for (int i = 0; i < contents.size(); ++i)
  {
    const QChar c = contents[i];
    if (c == QLatin1Char('{') || c == QLatin1Char('}'))
      continue;
    if (c != QLatin1Char('\\') || i + 1 >= contents.size())
    {
      out += c;
      continue;
    }
    const QChar code = contents[++i];
    switch (code.toLatin1())
    {
      case 'P':
        out += QLatin1Char('\n');
        break;
      case '~':
        out += QLatin1Char(' ');
        break;
      case '\\':
      case '{':
      case '}':
        out += code;
        break;
      case 'S':
      {
        const int endCode = contents.indexOf(QLatin1Char(';'), i);
        QString stacked = contents.mid(i + 1, (endCode < 0 ? contents.size() : endCode) - i - 1);
        stacked.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
        out += stacked;
        i = endCode < 0 ? contents.size() : endCode;
        break;
      }
      case 'N':
        out += QLatin1Char('\n');
        break;
      case 'U':
      {
        // \U+XXXX: the character of that code.
        bool ok = false;
        const ushort unicode = contents.mid(i + 2, 4).toUShort(&ok, 16);
        if (contents.mid(i + 1, 1) == QLatin1String("+") && ok)
        {
          out += QChar(unicode);
          i += 5;
        }
        break;
      }
      case 'A': case 'C': case 'c': case 'f': case 'F': case 'H': case 'Q': case 'T': case 'W': case 'p':
        // Codes with a value: to their ';', a number's to its end.
        i = KrMTextValueEnd(contents, i + 1, code) - 1;
        break;
      default:
        // Switches without a value (underline, overline, strike-through) and unknown codes go.
        break;
    }
  }
  return KrTextWithSigns(out).split(QLatin1Char('\n'));
}

bool textRunOf(const OdDbEntity* entity, TextRun& run, FamilyCache* families)
{
  const KrEntityKind* kind = KrEntityKind::of(entity);
  return kind && kind->textRun(entity, run, families);
}

QString familyOf(const OdDbObjectId& styleId, FamilyCache* families) { return faceOf(styleId, families).family; }

StyleFace faceOf(const OdDbObjectId& styleId, FamilyCache* families)
{
  if (!families)
    return ::faceOf(styleId);
  auto found = families->find(styleId);
  if (found == families->end())
    found = families->emplace(styleId, ::faceOf(styleId)).first;
  return found->second;
}

void paintTextRun(const TextRun& run, const OdGeMatrix3d& xform, QPainter& painter, const QColor& canvas)
{
  paintRun(run, xform, painter, canvas);
}

bool isShapeFamily(const QString& family)
{
  return family.startsWith(kShapeFamily);
}

double runLength(const TextRun& run)
{
  if (isShapeFamily(run.family))
  {
    std::shared_ptr<const OdShapeFont> font = shapeFontOf(run.family);
    double longest = 0.0;
    for (const QString& line : run.lines)
      longest = font ? std::max(longest, shapeAdvance(*font, line)) : longest;
    const double above = font && font->above() > 0.0 ? font->above() : 1.0;
    return longest / above * run.height * run.widthFactor;
  }
  QFont font(run.family);
  font.setPixelSize(100);
  font.setBold(run.bold);
  font.setItalic(run.italic);
  const QFontMetricsF metrics(font);
  double longest = 0.0;
  for (const QString& line : run.lines)
    longest = std::max(longest, metrics.horizontalAdvance(line));
  return longest / std::max(metrics.capHeight(), 1.0) * run.height * run.widthFactor;
}

bool mirrorsPlan(const OdGeMatrix3d& xform)
{
  const OdGeVector3d x = xform * OdGeVector3d::kXAxis, y = xform * OdGeVector3d::kYAxis;
  return x.x * y.y - x.y * y.x < 0.0;
}

bool paintText(const OdDbEntity* entity, const OdGeMatrix3d& xform, State& state)
{
  TextRun run;
  if (!textRunOf(entity, run))
    return false;
  state.painter.setPen(QPen(colourOf(entity, state), 0));
  state.painter.setBrush(Qt::NoBrush);
  paintRun(run, xform, state.painter, state.background);
  return true;
}

void releaseFonts()
{
  QMutexLocker lock(&s_familiesMutex);
  s_installed.clear();
  s_styleFamilies.clear();
}
} // namespace KrPaint
