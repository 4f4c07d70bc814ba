#include "omPreviewRenderer.h"

#include <om/omMathPoint.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrView.h>
#include <kernel/KrViewDrawInfo.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbViewTable.h>
#include <kit/GiDrawable.h>
#include <kit/GiRasterImage.h>
#include <kit/OdError.h>

#include <kernel/KrRasterImage.h>

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QFileInfo>

#include <cmath>

#include "object/omDbObject.h"

namespace
{
QImage render(OdDbDatabase* database, const OdArray<OdGiDrawable*>& drawables, unsigned int width,
              unsigned int height, CKrViewDrawInfo* info)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (hub == nullptr || database == nullptr || drawables.isEmpty())
    return QImage();
  OdSmartPtr<OdGiRasterImage> raster = hub->CreateDrawablePreview(width, height, database, drawables, info);
  CKrRasterImage* image = dynamic_cast<CKrRasterImage*>(raster.get());
  return image != nullptr ? image->GetImage() : QImage();
}

QColor fromBgr(unsigned int value)
{
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The drawing area's colour of the current profile for the drawing's active space.
QColor background(OdDbDatabase* database)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub != nullptr ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile != nullptr ? profile->GetPreferences() : nullptr;
  CKrPreferencesDisplay* display = preferences != nullptr ? preferences->Display() : nullptr;
  if (display == nullptr)
    return QColor(Qt::white);
  const bool model = database->getActiveLayoutBTRId() == database->getModelSpaceId();
  return fromBgr(model ? display->GetGraphicsWinModelBackgrndColor() : display->GetGraphicsWinLayoutBackgrndColor());
}

// The named view's camera through the kit's view protocol: its field is
// centred on the view's centre in the plane of view, up is the screen's up
// turned by the twist.
bool namedView(OdDbDatabase* database, const QString& name, CKrViewDrawInfo& info)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(database->getViewTableId().openObject());
  const OdDbObjectId id = table.isNull() || name.isEmpty() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
  OdDbObjectPtr view = id.openObject();
  OdAbstractViewPEPtr protocol = OdAbstractViewPE::cast(view.get());
  if (protocol.isNull())
    return false;
  const OdGePoint2d centre = protocol->viewCenter(view);
  OdGePoint3d target(centre.x, centre.y, 0.0);
  target.transformBy(protocol->eyeToWorld(view));
  OdGeVector3d toCamera = protocol->direction(view);
  toCamera = toCamera.isZeroLength() ? OdGeVector3d::kZAxis : toCamera.normal();
  return info.InitializeView(target + toCamera, target, protocol->upVector(view), protocol->fieldWidth(view),
                             protocol->fieldHeight(view));
}

bool windowView(omMathPoint* first, omMathPoint* second, CKrViewDrawInfo& info)
{
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  if (first->GetPosition(&a[0], &a[1], &a[2]) != 1 || second->GetPosition(&b[0], &b[1], &b[2]) != 1)
    return false;
  OdGeExtents3d box(OdGePoint3d(std::min(a[0], b[0]), std::min(a[1], b[1]), std::min(a[2], b[2])),
                    OdGePoint3d(std::max(a[0], b[0]), std::max(a[1], b[1]), std::max(a[2], b[2])));
  const OdGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0;
  const OdGeVector3d half = (box.maxPoint() - box.minPoint()) * 0.6;
  return info.InitializeViewByExtents(OdGeExtents3d(centre - half, centre + half));
}

// Sets the view of the range; false when it cannot be set.
bool setRange(omPreviewRange_e range, CKrDocument* document, OdDbDatabase* database, const QString& viewName,
              omMathPoint* first, omMathPoint* second, CKrViewDrawInfo& info)
{
  switch (static_cast<int>(range))
  {
  case 3: return windowView(first, second, info);
  case 1: return info.InitializeFromKrView(document->GetActiveKrView());
  case 2: return namedView(database, viewName, info);
  default: return true;
  }
}
} // namespace

QImage omPreviewRenderer::filePreview(const QString& path)
{
  if (!QFileInfo(path).isFile())
    return QImage();
  try
  {
    OdSmartPtr<CKrDatabase> database = CKrDatabase::LoadFile(CKrString(path), nullptr, OdString());
    if (database.isNull())
      return QImage();
    OdDbObjectPtr model = database->getModelSpaceId().openObject();
    if (model.isNull())
      return QImage();
    OdArray<OdGiDrawable*> drawables;
    drawables.append(odgiDrawable(model.get()));
    return render(database.get(), drawables, kFileWidth, kFileHeight, nullptr);
  }
  catch (const OdError&)
  {
    return QImage();
  }
}

QImage omPreviewRenderer::entitiesPreview(const QList<omObject*>& objects, omPreviewRange_e range,
                                          const QString& viewName, omMathPoint* first, omMathPoint* second,
                                          long width, long height)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase().get() : nullptr;
  if (database == nullptr)
    return QImage();
  try
  {
    // Entities of another drawing, and objects that are no entity wrappers, are left out.
    std::vector<OdDbEntityPtr> opened;
    OdArray<OdGiDrawable*> drawables;
    for (omObject* object : objects)
    {
      omEntity* entity = dynamic_cast<omEntity*>(object);
      OdDbEntityPtr kit = entity != nullptr ? entity->GetEntityPtr(false) : OdDbEntityPtr();
      if (kit.isNull() || kit->database() != database)
        continue;
      opened.push_back(kit);
      drawables.append(odgiDrawable(kit.get()));
    }
    CKrViewDrawInfo info;
    info.InitializeDatabase(database);
    if (!setRange(range, document, database, viewName, first, second, info))
      return QImage();
    const bool viewed = static_cast<int>(range) >= 1 && static_cast<int>(range) <= 3;
    if (viewed)
      info.SetBackground(background(database));
    return render(database, drawables, static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                  viewed ? &info : nullptr);
  }
  catch (const OdError&)
  {
    return QImage();
  }
}

bool omPreviewRenderer::ConvertImageToFormat(const QImage& image, const char* format, QList<unsigned char>* bytes)
{
  QByteArray data;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, -1))
    return false;
  for (char byte : data)
    bytes->append(static_cast<unsigned char>(byte));
  return true;
}

void omPreviewRenderer::ConvertImageToRGBA(const QImage& image, QList<unsigned char>* bytes)
{
  bytes->reserve(bytes->size() + image.width() * image.height() * 4);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
    {
      const QRgb pixel = image.pixel(x, y);
      bytes->append(static_cast<unsigned char>(qRed(pixel)));
      bytes->append(static_cast<unsigned char>(qGreen(pixel)));
      bytes->append(static_cast<unsigned char>(qBlue(pixel)));
      bytes->append(static_cast<unsigned char>(qAlpha(pixel)));
    }
}

const char* omPreviewRenderer::formatName(omBitmapFormat_e format)
{
  switch (static_cast<int>(format))
  {
  case 1: return "PNG";
  case 2: return "GIF";
  case 3: return "JPG";
  case 4: return "BMP";
  default: return nullptr;
  }
}
