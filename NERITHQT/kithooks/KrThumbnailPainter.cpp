/*
 * Draws the active layout of a database into a QImage with plain QPainter lines, without a display
 * device. Draw() finds the active viewport, reads its centre and size, and builds one transform
 * from drawing units to pixels. A Drawer then walks the layout's block, samples curves into
 * polylines and descends into block references with the accumulated placement. Without a usable
 * viewport the picture stays as it was passed in.
 */
#include "KrThumbnailPainter.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/GeCurve3d.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Nested block references deeper than this are not drawn.
const int kMaxDepth = 16;
// Points per curve: enough for a small picture.
const int kSamples = 64;

// Centre and size of the visible rectangle in drawing units; z and any view direction play no
// part.
struct View
{
  double cx = 0.0;
  double cy = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// Model space has viewport table records and layouts have viewport entities, so both types are
// tried. True guarantees a positive width and height, on which the divisions in Draw() rely.
bool viewOf(const OdDbObjectId& viewportId, View& view)
{
  OdDbObjectPtr pObject = viewportId.openObject();
  if (OdDbViewportTableRecord* pRecord = OdDbViewportTableRecord::cast(pObject).get())
  {
    view.cx = pRecord->centerPoint().x;
    view.cy = pRecord->centerPoint().y;
    view.width = pRecord->width();
    view.height = pRecord->height();
  }
  else if (OdDbViewport* pViewport = OdDbViewport::cast(pObject).get())
  {
    view.cx = pViewport->centerPoint().x;
    view.cy = pViewport->centerPoint().y;
    view.width = pViewport->width();
    view.height = pViewport->height();
  }
  else
    return false;
  return view.width > 0.0 && view.height > 0.0;
}

QColor colorOf(const OdDbEntity* pEntity)
{
  // ByLayer is resolved through the layer once. Whatever is still not a colour of its own, ByBlock
  // included, becomes white; the colour of an enclosing block reference is not consulted.
  OdCmEntityColor color = pEntity->entityColor();
  if (color.isByLayer())
  {
    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::cast(pEntity->layerId().openObject());
    if (!pLayer.isNull())
      color = pLayer->color().entityColor();
  }
  if (color.isByLayer() || color.isByBlock() || color.isNone())
    return QColor(Qt::white);
  return QColor(color.red(), color.green(), color.blue());
}

class Drawer
{
public:
  // The painter is held by reference and must outlive the Drawer; the transform is copied.
  Drawer(QPainter& painter, const QTransform& toPixels) : m_painter(painter), m_toPixels(toPixels) {}

  void drawBlock(const OdDbObjectId& blockId)
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject());
    if (pBlock.isNull())
      return;
    for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr pEntity = OdDbEntity::cast(it->objectId().openObject());
      if (!pEntity.isNull() && pEntity->visibility() == OdDb::kVisible)
        drawEntity(pEntity.get(), OdGeMatrix3d::kIdentity, 0);
    }
  }

private:
  // Curves and block references are handled, and other entities leave no mark. Visibility is
  // tested by the callers, before this is reached.
  void drawEntity(const OdDbEntity* pEntity, const OdGeMatrix3d& xform, int depth)
  {
    if (const OdDbCurve* pCurve = OdDbCurve::cast(pEntity).get())
    {
      drawCurve(pCurve, xform, colorOf(pEntity));
      return;
    }
    const OdDbBlockReference* pReference = OdDbBlockReference::cast(pEntity).get();
    // Entities of the layout have depth 0, so a reference at depth 15 is still opened and one at
    // 16 is not. The limit also ends the recursion for blocks that contain themselves.
    if (!pReference || depth >= kMaxDepth)
      return;
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(pReference->blockTableRecord().openObject());
    if (pBlock.isNull())
      return;
    // The reference's own transform acts first, the outer placement second. With shifts of 10
    // inside 100 along x, a point at x = 1 lands at 111.
    const OdGeMatrix3d placed = xform * pReference->blockTransform();
    for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr pPart = OdDbEntity::cast(it->objectId().openObject());
      if (!pPart.isNull() && pPart->visibility() == OdDb::kVisible)
        drawEntity(pPart.get(), placed, depth + 1);
    }
  }

  void drawCurve(const OdDbCurve* pCurve, const OdGeMatrix3d& xform, const QColor& color)
  {
    std::vector<std::unique_ptr<OdGeCurve3d>> curves;
    if (pCurve->getGeCurves(curves) != eOk)
      return;
    // Width 0 is a cosmetic pen, one pixel wide at any scale.
    m_painter.setPen(QPen(color, 0));
    for (const std::unique_ptr<OdGeCurve3d>& curve : curves)
    {
      OdGePoint3dArray points;
      try
      {
        curve->getSamplePoints(kSamples, points);
      }
      catch (...)
      {
        continue; // unbounded curves have no samples
      }
      QPolygonF polygon;
      // Taken by value because transformBy() changes the point. Only x and y go on to the pixels,
      // so the picture is a view straight down the z axis.
      for (OdGePoint3d point : points)
      {
        point.transformBy(xform);
        polygon << m_toPixels.map(QPointF(point.x, point.y));
      }
      m_painter.drawPolyline(polygon);
    }
  }

  QPainter& m_painter;
  QTransform m_toPixels;
};
}

// Null when there is no database, block or layout to ask. With TILEMODE on, the database names the
// viewport, otherwise the active layout does.
OdDbObjectId CKrThumbnailPainter::ActiveViewportId(OdDbDatabase* pDb)
{
  if (!pDb)
    return OdDbObjectId::kNull;
  if (pDb->getTILEMODE())
    return pDb->getActiveViewportId();
  OdDbBlockTableRecordPtr pPaper = OdDbBlockTableRecord::cast(pDb->getActiveLayoutBTRId().openObject());
  if (pPaper.isNull())
    return OdDbObjectId::kNull;
  OdDbLayoutPtr pLayout = OdDbLayout::cast(pPaper->getLayoutId().openObject());
  return pLayout.isNull() ? OdDbObjectId::kNull : pLayout->activeViewportId();
}

void CKrThumbnailPainter::Draw(OdDbDatabase* pDb, QImage& picture)
{
  View view;
  if (!pDb || picture.isNull() || !viewOf(ActiveViewportId(pDb), view))
    return;
  const double W = picture.width();
  const double H = picture.height();
  // Fit the view to the picture's aspect ratio.
  const double r = W / H;
  // The view is widened or heightened, never cropped. For a 200 x 100 picture and a 10 x 10 view,
  // r is 2, w is 20 and h is 10.
  const double w = std::max(view.width, r * view.height);
  const double h = w / r;
  QTransform toPixels;
  // Points pass through these calls from last to first: centre to the origin, scale to unit size,
  // shift to 0..1, then flip y, since pixel rows run downwards. In the example above, centred on
  // the origin, (5, 5) becomes (0.25, 0.5), (0.75, 1), (150, -100) and finally (150, 0).
  toPixels.translate(0.0, H);
  toPixels.scale(W, -H);
  toPixels.translate(0.5, 0.5);
  toPixels.scale(1.0 / w, 1.0 / h);
  toPixels.translate(-view.cx, -view.cy);

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Clips to the viewport itself, not to the enlarged area, so the added margins stay empty: in
  // the example only pixel columns 50 to 150 are drawn.
  painter.setClipRect(toPixels.mapRect(QRectF(view.cx - view.width / 2, view.cy - view.height / 2, view.width,
                                              view.height)));
  Drawer(painter, toPixels).drawBlock(pDb->getActiveLayoutBTRId());
}
