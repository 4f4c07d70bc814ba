// The database hook's thumbnails: the picture of a drawing from its
// document's display or drawn off screen, finished on the background colour
// of the drawing area.
#include "KrDDExtensionImpl.h"
#include "KrThumbnailPainter.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRasterImage.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbViewportTable.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace
{
// A new raster image of the hub holding the picture; null without one.
OdGiRasterImagePtr toRasterImage(const QImage& picture)
{
  CKrSystemServices* pHub = GetKrSystemServices();
  if (!pHub)
    return OdGiRasterImagePtr();
  OdGiRasterImagePtr pImage = pHub->CreateRasterImage();
  CKrRasterImage* pKrImage = dynamic_cast<CKrRasterImage*>(pImage.get());
  if (!pKrImage)
    return OdGiRasterImagePtr();
  const int kAsGiven = 4;
  pKrImage->SetImage(picture, kAsGiven);
  return pImage;
}

CKrPreferencesDisplay* displayPreferences()
{
  CKrSystemServices* pHub = GetKrSystemServices();
  CKrProfileManager* pProfiles = pHub ? pHub->GetKrProfileManager() : nullptr;
  CKrProfile* pProfile = pProfiles ? pProfiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* pPreferences = pProfile ? pProfile->GetPreferences() : nullptr;
  return pPreferences ? pPreferences->Display() : nullptr;
}

// The drawing area's colour (red in the lowest byte); black without preferences.
QColor backgroundColor(OdDbDatabase* pDb)
{
  CKrPreferencesDisplay* pDisplay = displayPreferences();
  if (!pDisplay)
    return QColor(Qt::black);
  const bool model =
    OdDbViewportTableRecord::cast(CKrThumbnailPainter::ActiveViewportId(pDb).openObject()).get() != nullptr;
  const unsigned int value =
    model ? pDisplay->GetGraphicsWinModelBackgrndColor() : pDisplay->GetGraphicsWinLayoutBackgrndColor();
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
}

OdGiRasterImagePtr CKrDbExtensionImpl::GetThumbnailImage2(OdDbDatabase* pDb, int width, int height)
{
  if (!pDb || width <= 0 || height <= 0)
    return OdGiRasterImagePtr();
  QImage picture;
  CKrSystemServices* pHub = GetKrSystemServices();
  CKrDocumentManager* pDocuments = pHub ? pHub->GetKrDocumentManager() : nullptr;
  CKrDocument* pDocument = pDocuments ? pDocuments->GetKrDocument(pDb) : nullptr;
  const CKrDisplayDevice* pDevice = pDocument ? pDocument->GetKrDisplayDevice() : nullptr;
  if (!pDevice || !pDevice->CaptureImage(picture) || picture.isNull())
  {
    // Grey with alpha 0: the picture starts transparent.
    picture = QImage(width, height, QImage::Format_ARGB32);
    picture.fill(0x00CDCDCDu);
    CKrThumbnailPainter::Draw(pDb, picture);
  }
  return toRasterImage(picture);
}

OdGiRasterImagePtr CKrDbExtensionImpl::GetThumbnailImage(OdDbDatabase* pDb, int width, int height)
{
  OdGiRasterImagePtr pRaw = GetThumbnailImage2(pDb, width, height);
  const CKrRasterImage* pRawImage = dynamic_cast<const CKrRasterImage*>(pRaw.get());
  if (!pRawImage)
    return OdGiRasterImagePtr();
  const QImage picture = pRawImage->GetImage();
  if (picture.isNull())
    return OdGiRasterImagePtr();

  QImage canvas(picture.size(), QImage::Format_RGB32);
  canvas.fill(backgroundColor(pDb));
  QImage result;
  {
    QPainter painter(&canvas);
    if (picture.width() == width && picture.height() == height)
      painter.drawImage(0, 0, picture);
    else
    {
      // Every line gains a pixel on each side, so that it survives the scaling.
      for (const QPoint& offset : {QPoint(-1, 1), QPoint(1, 1), QPoint(-1, -1), QPoint(1, -1), QPoint(0, 0)})
        painter.drawImage(offset, picture);
    }
  }
  if (picture.width() == width && picture.height() == height)
    result = canvas;
  else
    result = canvas.scaledToWidth(width >= 4 ? width / 4 * 4 : width, Qt::SmoothTransformation);
  return toRasterImage(result.convertToFormat(QImage::Format_Indexed8));
}
