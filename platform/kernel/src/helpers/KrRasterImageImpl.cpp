#include <kernel/KrRasterImageImpl.h>

ODRX_CONS_DEFINE_MEMBERS(CKrRasterImageImpl, OdGiRasterImage, CKrRasterImageImpl)

const OdUInt8* CKrRasterImageImpl::scanLines() const
{
  return m_bottomUp.isNull() ? nullptr : m_bottomUp.constBits();
}

void CKrRasterImageImpl::SetImage(const QImage& image, int mode)
{
  const int kAsGiven = 4;
  m_image = mode == kAsGiven ? image : image.convertToFormat(QImage::Format_ARGB32);
  m_bottomUp = m_image.mirrored(false, true);
}
