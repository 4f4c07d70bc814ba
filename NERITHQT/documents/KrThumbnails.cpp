#include "documents/KrThumbnails.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>

#include <QColor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>

namespace
{
CKrPreferences* currentPreferences()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetPreferences() : nullptr;
}

// The main frame's drawing-window area, when it is an MDI area.
const QMdiArea* drawingArea()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? qobject_cast<const QMdiArea*>(frame->GetWorkspace()) : nullptr;
}

// The layout's background, 0x00BBGGRR.
unsigned int backgroundColour(const CKrDocument* document, const OdDbObjectId& layoutId)
{
  CKrPreferences* preferences = currentPreferences();
  const CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  if (IsModelSpaceLayout(layoutId))
  {
    if (CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr)
      return display->GetGraphicsWinModelBackgrndColor();
  }
  else
  {
    CKrPreferencesSystem* system = preferences ? preferences->System() : nullptr;
    if (system && system->GetTopLevelMode() && device)
      return device->GetBackgroundColor();
  }
  if (const QMdiArea* area = drawingArea())
  {
    const QColor colour = area->background().color();
    return unsigned(colour.red()) | unsigned(colour.green()) << 8 | unsigned(colour.blue()) << 16;
  }
  return device ? device->GetBackgroundColor() : 0u;
}
} // namespace

QImage ProcessImage(CKrDocument* document, QImage& image, OdDbObjectId layoutId)
{
  if (image.isNull())
    return QImage();
  QImage result(image.width(), image.height(), QImage::Format_RGB32);
  const unsigned int colour = backgroundColour(document, layoutId);
  // The image's pixels hold red in the third byte and blue in the low one.
  const unsigned int fill = (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
  result.fill(0xFF000000u | fill);
  QPainter painter(&result);
  // A pixmap needs the GUI application; without one the image is drawn as it is.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    painter.drawPixmap(0, 0, QPixmap::fromImage(image));
  else
    painter.drawImage(0, 0, image);
  painter.end();
  return result;
}

bool IsModelSpaceLayout(OdDbObjectId layoutId)
{
  OdDbObjectPtr object = layoutId.openObject();
  const OdDbLayout* layout = OdDbLayout::cast(object.get()).get();
  if (!layout)
    return false;
  const OdDbObjectId block = layout->getBlockTableRecordId();
  const OdDbDatabase* database = block.database();
  return database && !block.isNull() && block == database->getModelSpaceId();
}
