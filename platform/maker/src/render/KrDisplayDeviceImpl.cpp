/*
 * Passes display requests on to the canvas of the bound context and keeps the device corners, the
 * layout id and the list of reactors itself. Bind comes first: without a canvas, requests to draw
 * do nothing and queries give null, false or 0. Redraw only updates the canvas, while
 * RefreshGraphics has it regenerate.
 */
#include <maker/KrDisplayDeviceImpl.h>

#include <maker/KrDrawingCanvas.h>
#include <maker/KrDrawingPainter.h>

#include <QImage>

#include <algorithm>

QWidget* CKrDisplayContext::GetOverallWindow() const
{
  return m_pCanvas;
}

CKrDisplayContext* CKrDisplayDeviceImpl::CreateDisplayContext(QWidget* parent, CKrDocument* document, int mode)
{
  // The new context is not kept here; it serves this device only once given to Bind.
  return new CKrDisplayContext(new CKrDrawingCanvas(parent, document), mode);
}

void CKrDisplayDeviceImpl::Bind(CKrDisplayContext* context)
{
  m_pContext = context;
  m_pCanvas = context ? context->GetCanvas() : nullptr;
}

void CKrDisplayDeviceImpl::OnCommandEnded()
{
  UpdateView();
}

void CKrDisplayDeviceImpl::UpdateView()
{
  // Reactors hear both events even when no canvas is bound.
  tell(&CKrDeviceReactor::UpdateStarted);
  if (m_pCanvas)
    m_pCanvas->update();
  tell(&CKrDeviceReactor::UpdateFinished);
}

void CKrDisplayDeviceImpl::tell(void (CKrDeviceReactor::*event)())
{
  if (m_reactors.empty())
    return;
  // Over a copy, asking each time: a reactor told may remove itself or another.
  const std::vector<CKrDeviceReactor*> reactors = m_reactors;
  // Only pointers are compared before the call, so a reactor removed meanwhile is not touched. One
  // added meanwhile waits for the next event.
  for (CKrDeviceReactor* reactor : reactors)
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
      (reactor->*event)();
}

void CKrDisplayDeviceImpl::RefreshGraphics()
{
  if (m_pCanvas)
    m_pCanvas->Regenerate();
}

void CKrDisplayDeviceImpl::Redraw()
{
  if (m_pCanvas)
    m_pCanvas->update();
}

bool CKrDisplayDeviceImpl::CaptureImage(QImage& image) const
{
  if (!m_pCanvas)
    return false;
  // The caller's image is replaced even when the result is null and false is returned.
  image = m_pCanvas->Render();
  return !image.isNull();
}

CKrView* CKrDisplayDeviceImpl::GetActiveView()
{
  return m_pCanvas ? &m_pCanvas->View() : nullptr;
}

void CKrDisplayDeviceImpl::SetBackgroundColor(unsigned int color)
{
  // Red is the lowest byte: 0x336699 gives red 0x99, green 0x66 and blue 0x33. The top byte is
  // ignored.
  if (m_pCanvas)
    m_pCanvas->SetBackground(QColor(int(color & 0xff), int((color >> 8) & 0xff), int((color >> 16) & 0xff)));
}

unsigned int CKrDisplayDeviceImpl::GetBackgroundColor() const
{
  // This 0 is also what a black background gives.
  if (!m_pCanvas)
    return 0;
  const QColor colour = m_pCanvas->Background();
  return unsigned(colour.red()) | unsigned(colour.green()) << 8 | unsigned(colour.blue()) << 16;
}

void CKrDisplayDeviceImpl::ShrinkMemory()
{
  CKrDrawingPainter::ReleaseCaches();
}

void CKrDisplayDeviceImpl::SetDeviceRect(const QPoint& minCorner, const QPoint& maxCorner)
{
  m_rectMin = minCorner;
  m_rectMax = maxCorner;
}

void CKrDisplayDeviceImpl::ShowLayout(const OdDbObjectId& layoutId)
{
  m_layoutId = layoutId;
}

void CKrDisplayDeviceImpl::Invalidate(bool regenerate)
{
  if (regenerate)
    RefreshGraphics();
  else
    Redraw();
}

void CKrDisplayDeviceImpl::OnSize(int width, int height, bool redraw)
{
  // The minimum corner is the lower left with y counted downwards: 800 by 600 gives (0, 600) and
  // (800, 0). Negative sizes count as 0.
  m_rectMin = QPoint(0, std::max(height, 0));
  m_rectMax = QPoint(std::max(width, 0), 0);
  if (redraw)
    Redraw();
}

void CKrDisplayDeviceImpl::LeaveLayout()
{
  m_layoutId = OdDbObjectId::kNull;
}

void CKrDisplayDeviceImpl::AddReactor(CKrDeviceReactor* reactor)
{
  // Refusing duplicates means each reactor is told once per event and a single removal is enough.
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void CKrDisplayDeviceImpl::RemoveReactor(CKrDeviceReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

int CKrDisplayDeviceImpl::GetWidth() const { return m_pCanvas ? m_pCanvas->width() : 0; }

int CKrDisplayDeviceImpl::GetHeight() const { return m_pCanvas ? m_pCanvas->height() : 0; }
