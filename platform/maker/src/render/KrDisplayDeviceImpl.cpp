#include <maker/KrDisplayDeviceImpl.h>

#include <maker/KrDrawingCanvas.h>

#include <QImage>

QWidget* CKrDisplayContext::GetOverallWindow() const
{
  return m_pCanvas;
}

CKrDisplayContext* CKrDisplayDeviceImpl::CreateDisplayContext(QWidget* parent, CKrDocument* document, int mode)
{
  return new CKrDisplayContext(new CKrDrawingCanvas(parent, document), mode);
}

void CKrDisplayDeviceImpl::Bind(CKrDisplayContext* context)
{
  m_pContext = context;
  if (m_pContext)
    m_pContext->GetCanvas()->Regenerate();
}

void CKrDisplayDeviceImpl::OnCommandEnded()
{
  UpdateView();
}

void CKrDisplayDeviceImpl::UpdateView()
{
  if (m_pContext)
    m_pContext->GetCanvas()->update();
}

void CKrDisplayDeviceImpl::RefreshGraphics()
{
  if (m_pContext)
    m_pContext->GetCanvas()->Regenerate();
}

bool CKrDisplayDeviceImpl::CaptureImage(QImage& image) const
{
  if (!m_pContext)
    return false;
  image = m_pContext->GetCanvas()->Render();
  return !image.isNull();
}

CKrView* CKrDisplayDeviceImpl::GetActiveView()
{
  return m_pContext ? &m_pContext->GetCanvas()->View() : nullptr;
}
