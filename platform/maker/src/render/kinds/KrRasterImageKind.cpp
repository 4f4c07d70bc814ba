// Reference images: the picture, read by Qt from the definition's file,
// inside the clip boundary; a picture that does not load shows its frame.
// The display list keeps the outline (the clip boundary, or the frame).
#include "../KrDisplayMaking.h"

#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace
{
// The picture of the image's definition, or a null image.
QImage pictureOf(const OdDbRasterImage* image)
{
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(image->imageDefId().openObject(OdDb::kForRead).get());
  if (def.isNull())
    return QImage();
  const OdString path = def->activeFileName();
  return QImage(QString::fromWCharArray(path.c_str(), path.getLength()));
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
  void parts(KrDisplay::Builder&, KrDisplay::Made& made) const override
  {
    OdGePoint3dArray outline;
    static_cast<const OdDbRasterImage*>(made.entity)->getVertices(outline);
    if (outline.size() < 2)
      return;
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
    const QPolygonF clip = devicePolygon(outline, xform);
    const QImage picture = image->isSetDisplayOpt(OdDbRasterImage::kShow) ? pictureOf(image) : QImage();
    const OdGeVector2d pixels = image->imageSize(false);
    QTransform place;
    QPolygonF source;
    source << QPointF(0, 0) << QPointF(picture.width(), 0) << QPointF(picture.width(), picture.height())
           << QPointF(0, picture.height());
    QPolygonF target;
    for (const OdGePoint2d& corner : {OdGePoint2d(-0.5, -0.5), OdGePoint2d(pixels.x - 0.5, -0.5),
                                      OdGePoint2d(pixels.x - 0.5, pixels.y - 0.5), OdGePoint2d(-0.5, pixels.y - 0.5)})
      target << KrPaint::toDevice(xform, image->pixelToWorld(corner));
    if (picture.isNull() || pixels.x <= 0 || pixels.y <= 0 || !QTransform::quadToQuad(source, target, place))
    {
      KrPaint::usePenAndBrush(image, state, false);
      state.painter.drawPolygon(clip);
      return;
    }
    state.painter.save();
    if (image->isClipped() && clip.size() >= 3)
    {
      QPainterPath path;
      path.addPolygon(clip);
      state.painter.setClipPath(path, Qt::IntersectClip);
    }
    state.painter.setTransform(place, true);
    state.painter.drawImage(QPointF(0, 0), picture);
    state.painter.restore();
  }
};

OdStaticRxObject<RasterImageKind> s_rasterImageKind;
const KrEntityKinds::Row s_rasterImageRow(&OdDbRasterImage::desc, s_rasterImageKind);
} // namespace
