/*
 * Draws database drawables into an ARGB image held in memory. Begin allocates and fills the image
 * and has to succeed before Draw, which returns without drawing while the image is null. The
 * transform and the background kept here go to the painter with each Draw.
 */
#include <maker/KrBitmapDevice.h>

#include <maker/KrDrawingPainter.h>

#include <kit/OdError.h>

#include <QPainter>

ODRX_NO_CONS_DEFINE_MEMBERS(CKrGiXForm, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrBitmapDevice, CKrVectorizeDevice)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrBitmapDeviceImpl, CKrBitmapDevice)

OdSmartPtr<CKrGiXForm> CKrGiXForm::Create(const OdGeMatrix3d& xform)
{
  // Throws where createObject below returns a null pointer for the same unregistered class.
  if (!desc())
    throw OdError(eNotInitializedYet);
  OdSmartPtr<CKrGiXForm> made = OdRxObjectImpl<CKrGiXForm>::createObject();
  made->SetXForm(xform);
  return made;
}

OdSmartPtr<CKrBitmapDevice> CKrBitmapDeviceImpl::createObject()
{
  if (!desc())
    return OdSmartPtr<CKrBitmapDevice>();
  return OdRxObjectImpl<CKrBitmapDeviceImpl, CKrBitmapDevice>::createObject();
}

bool CKrBitmapDeviceImpl::Begin(unsigned int width, unsigned int height, const QColor& background)
{
  // The old image goes first, so a refused size leaves none to draw on; 16384 itself is still
  // accepted.
  m_image = QImage();
  if (width == 0 || height == 0 || width > 16384 || height > 16384)
    return false;
  m_image = QImage(int(width), int(height), QImage::Format_ARGB32);
  if (m_image.isNull())
    return false;
  m_background = background;
  m_image.fill(background);
  return true;
}

void CKrBitmapDeviceImpl::Draw(OdDbDatabase* database, const OdArray<OdGiDrawable*>& drawables)
{
  if (m_image.isNull() || !database)
    return;
  QPainter painter(&m_image);
  painter.setRenderHint(QPainter::Antialiasing);
  CKrDrawingPainter::PaintDrawables(painter, database, drawables, m_xform, m_background);
}
