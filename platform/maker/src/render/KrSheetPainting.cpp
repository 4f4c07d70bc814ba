/*
 * Finds a sheet's paper rectangle and paints the sheet into an image in layers, each over the
 * last: desk, shadow, paper, the layout's contents, grid. Extents and painting take the paper from
 * the same helper, so both agree on its size. A sheet without valid paper still gets its desk and
 * contents, but no shadow, paper or grid.
 */
#include "KrSheetPainting.h"

#include "KrGridPainting.h"

#include <maker/KrDrawingPainter.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include <QImage>
#include <QPainter>

namespace
{
// The shadow falls this many pixels to the right of and below the paper.
const int kShadowOffset = 5;
const QColor kShadow(40, 40, 40);
const QColor kPaper(Qt::white);
const QColor kGridOnPaper(150, 150, 150);

OdGeExtents2d paperOf(const OdDbLayout* layout)
{
  OdGeExtents2d paper = CKrDrawingPainter::LayoutPaperExtents(layout);
  if (paper.isValidExtents())
    return paper;
  OdGePoint2d low, high;
  layout->getLimits(low, high);
  // Limits without area count as no paper: (0,0) to (420,297) is taken, (0,0) to (0,297) leaves
  // the extents invalid.
  if (high.x > low.x && high.y > low.y)
    paper.set(low, high);
  return paper;
}

QRectF deviceRect(const OdGeMatrix3d& toDevice, const OdGeExtents2d& paper)
{
  const OdGePoint3d a = toDevice * OdGePoint3d(paper.minPoint().x, paper.minPoint().y, 0.0);
  const OdGePoint3d b = toDevice * OdGePoint3d(paper.maxPoint().x, paper.maxPoint().y, 0.0);
  // A transform that flips y swaps top and bottom: at scale 2, corners (0,594) and (840,0) become
  // a rectangle from (0,0) to (840,594). Two corners suffice only while the paper's edges stay
  // parallel to the device's axes.
  return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
}

void paintGridOnPaper(QPainter& painter, const QRect& area, OdDbDatabase* database, const OdGeMatrix3d& toDevice,
                      const OdGeExtents2d& paper)
{
  OdGePoint2d base;
  OdGeVector2d spacing;
  if (KrGridPainting::gridOf(database, base, spacing))
    KrGridPainting::paintGrid(painter, area, toDevice, paper, base, spacing, KrGridPainting::kDots, kGridOnPaper);
}
} // namespace

namespace KrSheetPainting
{
const QColor kDesk(128, 128, 128);

OdGeExtents3d paperExtents(OdDbDatabase* database, const OdDbObjectId& sheetId)
{
  if (!database || sheetId.isNull())
    return OdGeExtents3d();
  OdDbObjectPtr object = sheetId.openObject();
  // The object pointer keeps the layout alive for this raw pointer; the one cast returns ends with
  // the statement.
  const OdDbLayout* layout = OdDbLayout::cast(object.get()).get();
  if (!layout)
    return OdGeExtents3d();
  const OdGeExtents2d paper = paperOf(layout);
  if (!paper.isValidExtents())
    return OdGeExtents3d();
  return OdGeExtents3d(OdGePoint3d(paper.minPoint().x, paper.minPoint().y, 0.0),
                       OdGePoint3d(paper.maxPoint().x, paper.maxPoint().y, 0.0));
}

void paintSheet(QImage& frame, const QRect& area, OdDbDatabase* database, const OdDbObjectId& sheetId,
                const OdGeMatrix3d& toDevice, bool antialiased)
{
  QPainter painter(&frame);
  // Keeps every later layer, shadow included, inside the area.
  painter.setClipRect(area);
  painter.fillRect(area, kDesk);
  OdDbObjectPtr object = sheetId.openObject();
  const OdDbLayout* layout = OdDbLayout::cast(object.get()).get();
  if (!layout)
    return;
  const OdGeExtents2d paper = paperOf(layout);
  if (paper.isValidExtents())
  {
    const QRectF sheet = deviceRect(toDevice, paper);
    // Shifted after mapping to pixels, so the shadow is equally wide at any zoom.
    painter.fillRect(sheet.translated(kShadowOffset, kShadowOffset), kShadow);
    painter.fillRect(sheet, kPaper);
  }
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
  try
  {
    CKrDrawingPainter::PaintLayout(painter, database, sheetId, toDevice, kPaper);
  }
  catch (const OdError&)
  {
    // What the kit cannot evaluate stays out; the paper still shows.
  }
  if (paper.isValidExtents())
    paintGridOnPaper(painter, area, database, toDevice, paper);
}
} // namespace KrSheetPainting
