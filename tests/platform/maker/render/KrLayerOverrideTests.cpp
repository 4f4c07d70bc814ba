// A layer's colour of its own in one viewport: the model shows through that
// viewport in it, and in the layer's colour elsewhere.
#include <maker/KrDrawingPainter.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbLine.h>
#include <kit/DbViewport.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace
{
// Counts the pixels near pure red. The margins let in edges slightly blended with the white
// background, while white, grey and black fail on green and blue or on red.
int redPixels(const QImage& image)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
    {
      const QColor c = image.pixelColor(x, y);
      n += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
    }
  return n;
}

// Paints the layout afresh on white, so pictures taken before and after a change to the drawing
// can be compared.
QImage paint(OdDbDatabase* db, const OdDbObjectId& layoutId)
{
  QImage image(400, 300, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CKrDrawingPainter::PaintLayout(painter, db, layoutId, QRectF(0, 0, 400, 300), Qt::white);
  return image;
}
} // namespace

TEST(LayerOverride, AViewportShowsALayerInItsOwnColour)
{
  // The toolkit is started once for the process, and another test may have done so already.
  if (!odIsInitialized())
    odInitialize(OdRxObjectImpl<OdRxSystemServices>::createObject());
  // Static, so the services outlive the database made from them.
  static OdSmartPtr<OdDbHostAppServices> services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  OdDbDatabasePtr db = services->createDatabase(true, OdDb::kMetric);
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite));
  OdDbLayerTableRecordPtr l1 = OdDbLayerTableRecord::createObject();
  l1->setName(L"L1");
  const OdDbObjectId layerId = layers->add(l1);
  // Closes the table and the layer, as the layer is opened for writing again below.
  layers.release(), l1.release();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  // Set after the defaults, which choose a layer themselves. The line is given no colour of its
  // own, so it follows its layer.
  line->setLayer(layerId);
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(100, 0, 0));
  OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite))->appendOdDbEntity(line);
  line.release();
  odDbLayoutManager()->createLayout(L"S2", db.get());
  const OdDbObjectId layoutId = db->findLayoutNamed(L"S2");
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
  layout->setPlotPaperSize(297, 210);
  layout->setPlotPaperUnits(OdDbPlotSettings::kMillimeters);
  layout->setUseStandardScale(true);
  layout->setStdScaleType(OdDbPlotSettings::k1_1);
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject(OdDb::kForWrite));
  layout.release();
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(db.get());
  // The view is as high as the viewport, 140, so a model unit is a millimetre on the sheet. With
  // view centre x 50 at sheet x 150, the line from 0 to 100 shows from 100 to 200.
  viewport->setCenterPoint(OdGePoint3d(150, 100, 0));
  viewport->setWidth(200);
  viewport->setHeight(140);
  viewport->setViewCenter(OdGePoint2d(50, 0));
  viewport->setViewHeight(140);
  viewport->setOn();
  // The layer's colour is set for a viewport by its id, which exists once the viewport is in the
  // drawing.
  const OdDbObjectId viewportId = sheet->appendOdDbEntity(viewport);
  viewport.release(), sheet.release();

  // This picture proves that the line shows and that nothing is red yet, so red found later can
  // come only from the change.
  const QImage before = paint(db.get(), layoutId);
  int dark = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      dark += qGray(before.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(dark, 20) << "the line shows through the viewport";
  EXPECT_EQ(redPixels(before), 0);
  OdCmColor red;
  red.setColorIndex(1);
  // Passing the viewport's id sets the colour for that viewport alone.
  OdDbLayerTableRecord::cast(layerId.openObject(OdDb::kForWrite))->setColor(red, viewportId);
  EXPECT_GT(redPixels(paint(db.get(), layoutId)), 20) << "the line through the viewport in the layer's colour there";
}
