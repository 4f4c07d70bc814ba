/*
 * Exports the drawing of the parent document through CKrExport. The seven picture methods differ
 * in one format value and run through picture() into ExportToRaster, which renders the current
 * layout at the pixel size of the display. ExportToPdf builds its own settings from sheet names
 * and a paper size. Both ways start at document(), which answers null unless the parent can supply
 * a host document and a database. The int result says whether the call could be carried out, while
 * *succeeded says whether the export worked.
 */
#include "omDocumentExporter_o.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrExport.h>

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include "base/omWrapperHome.h"

namespace
{
// The drawing area when the display reports none (no window yet).
const int kDefaultWidth = 1024;
const int kDefaultHeight = 768;
// These two are handed to ConvertUnits as source and target unit, so they must stay equal to the
// kit's own enum values.
const int kPixels = 2;      // OdDbPlotSettings::kPixels
const int kMillimetres = 1; // OdDbPlotSettings::kMillimeters

// Looks the names up in the layout dictionary and keeps the order of sheets. Null entries and
// names without a layout are skipped without notice, and a repeated name gives a repeated id. Two
// known names, one null and one unknown name give two ids.
OdArray<OdDbObjectId> layoutsNamed(OdDbDatabase* database, const QList<QString*>& sheets)
{
  OdArray<OdDbObjectId> layouts;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject());
  if (dictionary.isNull())
    return layouts;
  for (const QString* name : sheets)
  {
    if (name == nullptr)
      continue;
    const OdDbObjectId id = dictionary->getAt(CKrString(*name).toOdString());
    if (!id.isNull())
      layouts.append(id);
  }
  return layouts;
}
} // namespace

omDocumentExporter_o::omDocumentExporter_o(omObject* parent)
{
  setOmParent(parent);
  // 14 is also the position of omDocumentExporter in the table of SameByType, counted from 1, so
  // the two must change together.
  setOmType(static_cast<omObjectType_e>(14));
}

omWrapperHome* omDocumentExporter_o::document()
{
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  // A non-null answer guarantees all three pointers, so the export methods use them without
  // further checks.
  if (document == nullptr || document->GetKRDocument() == nullptr || document->GetKrDatabase() == nullptr)
    return nullptr;
  return document;
}

int omDocumentExporter_o::IsSame(omDocumentExporter* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

bool omDocumentExporter_o::ExportToRaster(const QString& path, int format)
{
  omWrapperHome* owner = document();
  if (owner == nullptr)
    return false;
  OdDbDatabase* database = owner->GetKrDatabase();
  // These start values stand for any resolution that GetScreen leaves unset.
  double xDpi = 96.0, yDpi = 96.0;
  CKrExport::GetScreen(&xDpi, &yDpi, nullptr, nullptr);
  const CKrDisplayDevice* device = owner->GetKRDocument()->GetKrDisplayDevice();
  int width = device != nullptr ? device->GetWidth() : 0;
  int height = device != nullptr ? device->GetHeight() : 0;
  // One bad side replaces both: a display of 800 by 0 exports as 1024 by 768, not as 800 by 768.
  if (width <= 0 || height <= 0)
  {
    width = kDefaultWidth;
    height = kDefaultHeight;
  }
  try
  {
    const OdDbObjectId layoutId = database->currentLayoutId();
    OdDbLayoutPtr current = OdDbLayout::cast(layoutId.openObject());
    if (current.isNull())
      return false;
    // The settings work on this separate layout, which is not added to the database here. It is
    // declared before settings and so outlives them, which keeps the raw pointer valid.
    OdDbLayoutPtr copy = OdDbLayout::createObject();
    KrCopyPlotSettings(current.get(), copy.get());
    CKrExportSettings settings(layoutId, copy.get(), path, false);
    settings.SetDPI(xDpi, yDpi);
    const QRectF pixels(0, 0, width, height);
    // At 96 dpi, 1024 by 768 pixels become about 270.9 by 203.2 mm (pixels / 96 * 25.4).
    const QRectF paper = CKrExportSettings::ConvertUnits(pixels, kPixels, kMillimetres, xDpi, yDpi);
    settings.SetPaperRect_mm(paper);
    // The page gets the same rectangle as the paper, so no margin is left around the picture.
    settings.SetPageRect_mm(CKrExportSettings::ConvertUnits(pixels, kPixels, kMillimetres, xDpi, yDpi));
    QString error;
    const bool written = CKrExport::Export(static_cast<CKrExport::_ExportFormat>(format), settings, &error);
    // A refused EMF picture says why on the command line.
    if (!written && format == CKrExport::eEMF)
      if (CKrSystemServices* hub = GetKrSystemServices())
        hub->Write(CKrString(QStringLiteral("\n") + error), owner->GetKRDocument());
    return written;
  }
  catch (const OdError&)
  {
    return false;
  }
}

int omDocumentExporter_o::picture(const QString& path, int format, bool* succeeded)
{
  // Only a missing succeeded pointer gives 0. Without a usable document the answer is still 1,
  // with *succeeded false.
  if (succeeded == nullptr)
    return 0;
  *succeeded = ExportToRaster(path, format);
  return 1;
}

int omDocumentExporter_o::ExportToBmp(const QString& path, bool* succeeded) { return picture(path, CKrExport::eBMP, succeeded); }
int omDocumentExporter_o::ExportToEmf(const QString& path, bool* succeeded) { return picture(path, CKrExport::eEMF, succeeded); }
int omDocumentExporter_o::ExportToJpg(const QString& path, bool* succeeded) { return picture(path, CKrExport::eJPG, succeeded); }
int omDocumentExporter_o::ExportToPng(const QString& path, bool* succeeded) { return picture(path, CKrExport::ePNG, succeeded); }
int omDocumentExporter_o::ExportToSld(const QString& path, bool* succeeded) { return picture(path, CKrExport::eSLD, succeeded); }
int omDocumentExporter_o::ExportToSvg(const QString& path, bool* succeeded) { return picture(path, CKrExport::eSVG, succeeded); }
int omDocumentExporter_o::ExportToTiff(const QString& path, bool* succeeded) { return picture(path, CKrExport::eTIFF, succeeded); }

int omDocumentExporter_o::ExportToPdf(const QString& path, const QList<QString*>& sheets, double paperWidth,
                                      double paperHeight, bool* succeeded)
{
  // document() is asked only when there is a place for the outcome. On the 0 return *succeeded is
  // not written.
  omWrapperHome* owner = succeeded != nullptr ? document() : nullptr;
  if (owner == nullptr)
    return 0;
  OdDbDatabase* database = owner->GetKrDatabase();
  try
  {
    CKrExportSettings settings(database->currentLayoutId(), nullptr, path, false);
    double xDpi = 96.0, yDpi = 96.0;
    CKrExport::GetScreen(&xDpi, &yDpi, nullptr, nullptr);
    settings.SetDPI(xDpi, yDpi);
    settings.SetPaperRect_mm(QRectF(0, 0, paperWidth, paperHeight));
    const OdArray<OdDbObjectId> layouts = layoutsNamed(database, sheets);
    settings.SetLayoutIdArray(layouts);
    settings.SetScaledToFit(true);
    settings.SetPaperOverride(1);
    CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
    // This comes before Export so that whatever the helper changes in the layouts is there when
    // the PDF is written. With no helper or another database class the step is skipped and the
    // export goes on.
    if (CKrOMAPIHelper* helper = GetOMAPIHelper())
      if (host != nullptr)
        helper->FixEmptyLayouts(layouts, host);
    *succeeded = CKrExport::Export(CKrExport::ePDF, settings);
  }
  catch (const OdError&)
  {
    *succeeded = false;
  }
  // Also reached after a kit error, which shows only in *succeeded.
  return 1;
}
