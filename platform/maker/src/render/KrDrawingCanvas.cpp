#include <maker/KrDrawingCanvas.h>

#include <kernel/KrDocument.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>

#include <QPainter>
#include <QScopedValueRollback>

CKrDrawingCanvas::CKrDrawingCanvas(QWidget* parent, CKrDocument* document) : QWidget(parent), m_pDocument(document)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  // Keys typed into the drawing reach it, and what it does not use goes on to the window.
  setFocusPolicy(Qt::StrongFocus);
  m_drawing.SetBackground(m_background);
  m_drawing.View().SetExtentsSource(this);
}

void CKrDrawingCanvas::ReleaseDocument()
{
  m_pDocument = nullptr;
  m_extentsStale = false;
  m_drawing.SetDatabase(nullptr);
  m_drawing.View().SetWorldExtents(OdGeExtents3d());
  update();
}

CKrDrawingView& CKrDrawingCanvas::follow() const
{
  CKrDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  if (m_drawing.Database() != database)
    m_drawing.SetDatabase(database);
  m_drawing.Resize(width(), height());
  return m_drawing;
}

CKrViewImpl& CKrDrawingCanvas::View()
{
  // Extents due anew (a new drawing, a regeneration) are read now: what is
  // set on the view afterwards stays until the geometry changes.
  if (m_extentsStale)
  {
    RefreshExtents();
    return m_drawing.View();
  }
  CKrDrawingView& drawing = follow();
  if (drawing.Database())
    drawing.FollowLayout();
  return drawing.View();
}

void CKrDrawingCanvas::RefreshExtents()
{
  // Reading the extents may switch the layout, which reads them again.
  if (m_refreshing)
    return;
  const QScopedValueRollback<bool> refreshing(m_refreshing, true);
  refreshExtents();
}

void CKrDrawingCanvas::Regenerate()
{
  m_drawing.Regenerate();
  m_extentsStale = true;
  zoomExtentsOnce();
  update();
}

void CKrDrawingCanvas::refreshExtents()
{
  // Cheap once the display geometry is made, which follows every change of
  // the drawing; extents set on the view since stay until the geometry's change.
  CKrDrawingView& drawing = follow();
  const OdGeExtents3d extents = drawing.Database() ? drawing.Extents() : OdGeExtents3d();
  const bool changed = extents.isValidExtents() != m_shownExtents.isValidExtents() ||
                       (extents.isValidExtents() && (extents.minPoint() != m_shownExtents.minPoint() ||
                                                     extents.maxPoint() != m_shownExtents.maxPoint()));
  if (m_extentsStale || changed)
    drawing.View().SetWorldExtents(extents);
  m_shownExtents = extents;
  m_extentsStale = false;
}

QImage CKrDrawingCanvas::Render() const
{
  CKrDrawingView& drawing = follow();
  if (!drawing.Database())
  {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(m_background);
    return image;
  }
  return drawing.Frame().copy();
}

void CKrDrawingCanvas::SetBackground(const QColor& colour)
{
  m_background = colour;
  m_drawing.SetBackground(colour);
  update();
}

void CKrDrawingCanvas::AddOverlay(CKrViewOverlay* overlay)
{
  m_drawing.AddOverlay(overlay);
  update();
}

void CKrDrawingCanvas::RemoveOverlay(CKrViewOverlay* overlay)
{
  m_drawing.RemoveOverlay(overlay);
  update();
}

void CKrDrawingCanvas::UpdateOverlays()
{
  update();
}

void CKrDrawingCanvas::OSWakeup()
{
  update();
}

void CKrDrawingCanvas::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  CKrDrawingView& drawing = follow();
  if (!drawing.Database() || width() <= 0 || height() <= 0)
  {
    painter.fillRect(rect(), m_background);
    return;
  }
  drawing.Paint(painter);
}

void CKrDrawingCanvas::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  zoomExtentsOnce();
}

void CKrDrawingCanvas::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (!m_zoomed)
    Regenerate();
}

namespace
{
bool spaceIsEmpty(OdDbDatabase* database)
{
  if (!database)
    return false;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject());
  return !space.isNull() && space->newIterator()->done();
}
} // namespace

void CKrDrawingCanvas::zoomExtentsOnce()
{
  // The first view of a drawing shows all of it; later views are the user's.
  if (m_zoomed || !isVisible())
    return;
  // The view reads the extents afresh.
  if (m_drawing.View().ZoomExtents(width(), height()))
    m_zoomed = true;
  else if (spaceIsEmpty(m_drawing.Database()))
    // A drawing begun empty keeps the view it starts with: what is drawn and
    // zoomed in it later stays as the user sees it when the canvas resizes.
    m_zoomed = true;
}
