#include <maker/KrDrawingCanvas.h>

#include <maker/KrDrawingPainter.h>

#include <kernel/KrDocument.h>

#include <QPainter>

CKrDrawingCanvas::CKrDrawingCanvas(QWidget* parent, CKrDocument* document) : QWidget(parent), m_pDocument(document)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  // Keys typed into the drawing reach it, and what it does not use goes on to the window.
  setFocusPolicy(Qt::StrongFocus);
}

void CKrDrawingCanvas::ReleaseDocument()
{
  m_pDocument = nullptr;
  m_extentsStale = false;
  m_view.SetWorldExtents(OdGeExtents3d());
  update();
}

CKrViewImpl& CKrDrawingCanvas::View()
{
  refreshExtents();
  return m_view;
}

void CKrDrawingCanvas::Regenerate()
{
  m_extentsStale = true;
  zoomExtentsOnce();
  update();
}

void CKrDrawingCanvas::refreshExtents()
{
  if (!m_extentsStale)
    return;
  m_extentsStale = false;
  CKrDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  m_view.SetWorldExtents(CKrDrawingPainter::ModelSpaceExtents(database));
}

QImage CKrDrawingCanvas::Render() const
{
  QImage image(size(), QImage::Format_RGB32);
  render(image);
  return image;
}

void CKrDrawingCanvas::SetBackground(const QColor& colour)
{
  m_background = colour;
  update();
}

void CKrDrawingCanvas::OSWakeup()
{
  update();
}

void CKrDrawingCanvas::paintEvent(QPaintEvent*)
{
  render(*this);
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

void CKrDrawingCanvas::render(QPaintDevice& device) const
{
  QPainter painter(&device);
  painter.fillRect(QRect(0, 0, device.width(), device.height()), m_background);
  CKrDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  if (!database || device.width() <= 0 || device.height() <= 0)
    return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  CKrDrawingPainter::PaintModelSpace(painter, database, m_view.WorldToDevice(device.width(), device.height()),
                                     m_background);
}

void CKrDrawingCanvas::zoomExtentsOnce()
{
  // The first view of a drawing shows all of it; later views are the user's.
  if (m_zoomed || !isVisible())
    return;
  refreshExtents();
  if (m_view.ZoomExtents(width(), height()))
    m_zoomed = true;
}
