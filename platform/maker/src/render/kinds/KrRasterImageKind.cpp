// Reference images: the picture, read by Qt from the definition's file,
// placed by the image's corner and vectors inside its clip boundary (or
// outside it, within the picture, for an inverted clip), then the boundary
// as its frame. A picture that does not load, or is not shown, leaves the
// frame alone. The display list keeps the picture (a shared copy for each
// file, KrDisplayList.h) and the frame; the painter reads the picture
// whole.
#include "../KrDisplayMaking.h"

#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace
{
// The file the picture of the image's definition is read from; empty when
// it is not shown or none is found.
QString fileOf(const OdDbRasterImage* image)
{
  if (!image->isSetDisplayOpt(OdDbRasterImage::kShow))
    return QString();
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(image->imageDefId().openObject(OdDb::kForRead).get());
  if (def.isNull())
    return QString();
  const OdString path = def->foundFileName();
  return QString::fromWCharArray(path.c_str(), path.getLength());
}

// The picture in a format the painter draws without converting it, no
// side longer than longest (0: as it is); a null image when it does not read.
QImage readPicture(const QString& file, int longest)
{
  if (file.isEmpty())
    return QImage();
  QImageReader reader(file);
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  if (longest > 0 && size.isValid() && std::max(size.width(), size.height()) > longest)
    reader.setScaledSize(size.scaled(longest, longest, Qt::KeepAspectRatio));
  QImage picture = reader.read();
  if (picture.isNull())
    return picture;
  return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
}

// The top left, top right and bottom left corners of the whole picture and
// the four corners of its frame, in the world.
void cornersOf(const OdDbRasterImage* image, OdGePoint3d corners[4], bool& sized)
{
  const OdGeVector2d pixels = image->imageSize(false);
  sized = pixels.x > 0 && pixels.y > 0;
  const OdGePoint2d at[4] = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(pixels.x - 0.5, -0.5),
                             OdGePoint2d(-0.5, pixels.y - 0.5), OdGePoint2d(pixels.x - 0.5, pixels.y - 0.5)};
  for (int i = 0; i < 4; ++i)
    corners[i] = image->pixelToWorld(at[i]);
}

QPolygonF devicePolygon(const OdGePoint3dArray& points, const OdGeMatrix3d& xform)
{
  QPolygonF polygon;
  for (const OdGePoint3d& point : points)
    polygon << KrPaint::toDevice(xform, point);
  return polygon;
}

class RasterImageKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    const OdDbRasterImage* image = static_cast<const OdDbRasterImage*>(made.entity);
    OdGePoint3dArray outline;
    image->getVertices(outline);
    if (outline.size() < 2)
      return;
    picturePart(builder, made, image, outline);
    std::vector<OdGePoint3d> points;
    for (const OdGePoint3d& point : outline)
      points.push_back(made.xform * point);
    if (!points.front().isEqualTo(points.back()))
      points.push_back(points.front());
    KrDisplay::keepPoints(made.part(KrDisplay::Kind::kPolyline), points);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    const OdDbRasterImage* image = static_cast<const OdDbRasterImage*>(entity);
    OdGePoint3dArray outline;
    image->getVertices(outline);
    const QPolygonF boundary = devicePolygon(outline, xform);
    OdGePoint3d world[4];
    bool sized = false;
    cornersOf(image, world, sized);
    const QImage picture = sized ? readPicture(fileOf(image), 0) : QImage();
    if (!picture.isNull())
    {
      const QPointF corners[3] = {KrPaint::toDevice(xform, world[0]), KrPaint::toDevice(xform, world[1]),
                                  KrPaint::toDevice(xform, world[2])};
      QPolygonF frame;
      for (int i : {0, 1, 3, 2})
        frame << KrPaint::toDevice(xform, world[i]);
      KrDisplay::drawPicture(state.painter, picture, corners, image->isClipped() ? boundary : QPolygonF(), frame,
                             image->isClipInverted());
    }
    KrPaint::usePenAndBrush(image, state, false);
    state.painter.drawPolygon(boundary);
  }

private:
  // The picture's part: its corners, then its clip boundary when clipped.
  static void picturePart(KrDisplay::Builder& builder, KrDisplay::Made& made, const OdDbRasterImage* image,
                          const OdGePoint3dArray& outline)
  {
    KrDisplay::Pictures* pictures = builder.resolver().pictures;
    OdGePoint3d world[4];
    bool sized = false;
    cornersOf(image, world, sized);
    const QString file = pictures && sized ? fileOf(image) : QString();
    if (file.isEmpty())
      return;
    const std::uint32_t entry = pictures->of(file);
    if (pictures->at(entry).isNull())
      return;
    std::vector<OdGePoint3d> points{made.xform * world[0], made.xform * world[1], made.xform * world[2]};
    const bool clipped = image->isClipped() && outline.size() >= 3;
    if (clipped)
      for (const OdGePoint3d& point : outline)
        points.push_back(made.xform * point);
    KrDisplay::Item& part = made.part(KrDisplay::Kind::kPicture);
    KrDisplay::keepPoints(part, points);
    // The box is the picture's, or its boundary's when the boundary keeps what lies inside it.
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    const auto take = [&](const OdGePoint3d& point) {
      x0 = std::min(x0, point.x);
      y0 = std::min(y0, point.y);
      x1 = std::max(x1, point.x);
      y1 = std::max(y1, point.y);
    };
    if (clipped && !image->isClipInverted())
      for (size_t i = 3; i < points.size(); ++i)
        take(points[i]);
    else
      for (const OdGePoint3d& corner : world)
        take(made.xform * corner);
    KrDisplay::setBox(part, x0, y0, x1, y1);
    part.setArc(float(entry), clipped && image->isClipInverted() ? 1.0f : 0.0f, 0.0f);
  }
};

OdStaticRxObject<RasterImageKind> s_rasterImageKind;
const KrEntityKinds::Row s_rasterImageRow(&OdDbRasterImage::desc, s_rasterImageKind);
} // namespace

namespace KrDisplay
{
std::uint32_t Pictures::of(const QString& file)
{
  const std::string key = file.toStdString();
  const auto found = m_entries.find(key);
  if (found != m_entries.end())
    return found->second;
  m_images.push_back(readPicture(file, kLongestSide));
  const std::uint32_t entry = std::uint32_t(m_images.size() - 1);
  m_entries.emplace(key, entry);
  return entry;
}

void Pictures::clear()
{
  m_images.clear();
  m_entries.clear();
}

size_t Pictures::bytes() const
{
  size_t total = m_images.capacity() * sizeof(QImage);
  for (const QImage& image : m_images)
    total += size_t(image.sizeInBytes());
  for (const auto& entry : m_entries)
    total += entry.first.capacity() + sizeof(entry) + 2 * sizeof(void*);
  return total;
}

void drawPicture(QPainter& painter, const QImage& picture, const QPointF corners[3], const QPolygonF& clip,
                 const QPolygonF& frame, bool inverted)
{
  if (picture.isNull())
    return;
  const QPointF along = (corners[1] - corners[0]) / picture.width(),
                down = (corners[2] - corners[0]) / picture.height();
  const QTransform place(along.x(), along.y(), down.x(), down.y(), corners[0].x(), corners[0].y());
  painter.save();
  if (clip.size() >= 3)
  {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (inverted)
      path.addPolygon(frame);
    path.addPolygon(clip);
    painter.setClipPath(path, Qt::IntersectClip);
  }
  painter.setTransform(place, true);
  painter.drawImage(QPointF(0, 0), picture);
  painter.restore();
}
} // namespace KrDisplay
