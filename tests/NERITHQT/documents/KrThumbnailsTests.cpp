// Layout thumbnails: which layouts get one as UPDATETHUMBNAIL says, their
// size, their background colour and the test of the model layout.
#include "documents/KrDocumentImpl.h"
#include "documents/KrThumbnails.h"

#include "DocumentWindowFakes.h"
#include "KeptRasterImage.h"

#include <maker/KrDisplayDeviceImpl.h>
#include <maker/KrDrawingCanvas.h>

#include <kernel/KrDocumentWindow.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMdiArea>

#include <memory>

namespace
{
// Drawings are top-level windows or not, as the test says.
class TopLevelSystem : public CKrPreferencesSystemImpl
{
public:
  bool GetTopLevelMode() const override { return topLevel; }
  bool topLevel = false;
};

// The fakes nest: the hub hands out the profile manager, that its profile, that its preferences,
// and these the system preferences. Each level returns the address of its own member, so a test
// can reach in and change a setting in place.
class ThumbnailPreferences : public FakePreferences
{
public:
  CKrPreferencesSystem* System() override { return &system; }
  TopLevelSystem system;
};

class ThumbnailProfile : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &preferences; }
  ThumbnailPreferences preferences;
};

class ThumbnailProfiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  ThumbnailProfile profile;
};

// Gives the drawing-window area as a real QMdiArea, so that a test can set its background.
class AreaFrame : public NullMainFrame
{
public:
  QWidget* GetWorkspace() override { return &area; }
  QMdiArea area;
};

// The public switches let a test take away one source at a time: the raster images, the profile
// manager or the main frame, which is null until areaFrame is set.
class ThumbnailHub : public FakeHub
{
public:
  CKrProfileManager* GetKrProfileManager() override { return withProfile ? &thumbnailProfiles : nullptr; }
  CKrMainFrame* GetMainFrame() override { return areaFrame.get(); }
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override
  {
    if (!makesImages)
      return {};
    // kOdRxObjAttach takes over the reference the new object starts with; without it the count
    // would stay one too high and the image would leak.
    return OdSmartPtr<OdGiRasterImage>(new OdRxObjectImpl<KeptImage>, kOdRxObjAttach);
  }
  bool makesImages = true;
  bool withProfile = true;
  ThumbnailProfiles thumbnailProfiles;
  std::unique_ptr<AreaFrame> areaFrame;
};

// A drawing that keeps its DBMOD.
class Drawing : public FakeDatabase
{
public:
  short getDBMOD() const override { return dbmod; }
  bool setDBMOD(short value) override
  {
    dbmod = value;
    return true;
  }
  short dbmod = 0;
};

// The caller holds the only reference. The symbol tables are made here because the tests ask for
// the model space, paper space and layer zero ids right away.
OdSmartPtr<Drawing> newDrawing()
{
  OdSmartPtr<Drawing> database(new Drawing, kOdRxObjAttach);
  database->createDefaultSymbolTables();
  return database;
}

// The drawing's layout of the block, made on first use.
OdDbObjectId layoutOf(const OdDbObjectId& blockId)
{
  // Opened for write because the new layout's id is stored in the block below.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite));
  // A block that already has a layout keeps it, so repeated calls give the same id.
  if (!block->getLayoutId().isNull())
    return block->getLayoutId();
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  const OdString name = blockId == blockId.database()->getModelSpaceId() ? L"Model" : L"Layout1";
  layout->setLayoutName(name);
  layout->setBlockTableRecordId(blockId);
  OdDbDictionaryPtr layouts =
      OdDbDictionary::cast(blockId.database()->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite));
  // The layout gets its id only when it enters the dictionary, so the block can be linked to it
  // only after this step.
  const OdDbObjectId id = layouts->setAt(name, layout.get());
  block->setLayoutId(id);
  return id;
}

// The stored preview, decoded; null when there is none.
QImage preview(const OdDbObjectId& layoutId)
{
  OdBinaryData data;
  OdDbLayout::cast(layoutId.safeOpenObject())->getPreviewImage(data);
  QImage image;
  // With no stored bytes the image stays null, which the tests read as no thumbnail.
  if (!data.isEmpty())
    image.loadFromData(data.getPtr(), int(data.size()), "PNG");
  return image;
}

// Each test starts with a document showing a fresh drawing that has one model layout and one sheet
// layout.
class Thumbnails : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Comes first, because the device and the canvas used below are reached through the document.
    m_document->AttachDatabase(m_drawing.get());
    ASSERT_NE(device(), nullptr);
    m_model = layoutOf(m_drawing->getModelSpaceId());
    m_sheet = layoutOf(m_drawing->getPaperSpaceId());
    ASSERT_FALSE(m_model.isNull());
    ASSERT_FALSE(m_sheet.isNull());
    ASSERT_NE(m_model, m_sheet);
    canvas()->resize(1000, 500);
  }
  void TearDown() override
  {
    m_document->OnDestroy();
    m_document.release();
    // No event loop runs here, so objects handed to deleteLater would outlive the test unless
    // their delete events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CKrDisplayDeviceImpl* device() { return dynamic_cast<CKrDisplayDeviceImpl*>(m_document->GetKrDisplayDevice()); }
  CKrDrawingCanvas* canvas() { return m_document->GetKrDocumentWindow()->GetDisplayContext()->GetCanvas(); }
  CKrPreferencesDisplayImpl& display() { return m_hub.thumbnailProfiles.profile.preferences.display; }

  // Members are built in this order: the hub and its scope must be in place before the document is
  // created, and they go away after it.
  ThumbnailHub m_hub;
  HubScope m_scope{&m_hub};
  CKrDocumentImplPtr m_document = CKrDocumentImpl::createObject();
  OdSmartPtr<Drawing> m_drawing = newDrawing();
  OdDbObjectId m_model;
  OdDbObjectId m_sheet;
};

TEST_F(Thumbnails, UpdateThumbnailFlagsChooseTheLayouts)
{
  struct Case
  {
    OdInt16 flags;
    bool sheet;
    bool stored;
  } cases[] = {
      {0, false, false}, {0, true, false}, {1, false, true}, {1, true, false},
      {4, false, false}, {4, true, true},  {8, false, false}, {15, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "UPDATETHUMBNAIL " << c.flags << (c.sheet ? " sheet" : " model"));
    // A new drawing for each case, so that a preview stored by an earlier case can't be taken for
    // this one's.
    OdSmartPtr<Drawing> drawing = newDrawing();
    m_document->AttachDatabase(drawing.get());
    canvas()->resize(1000, 500);
    const OdDbObjectId layout = layoutOf(c.sheet ? drawing->getPaperSpaceId() : drawing->getModelSpaceId());
    drawing->setUPDATETHUMBNAIL(c.flags);
    // Starts from zero, so that the last check sees any value the update leaves behind.
    drawing->setDBMOD(0);
    m_document->UpdateThumbNail(layout);
    EXPECT_EQ(!preview(layout).isNull(), c.stored);
    EXPECT_EQ(drawing->getDBMOD(), 0) << "a thumbnail is no change of the drawing";
  }
}

TEST_F(Thumbnails, NoneWithoutALayoutOfTheDrawingShownOrAnImageOfTheHub)
{
  // No update of m_model may succeed in this test, as its last check would then find the earlier
  // preview.
  m_hub.makesImages = false;
  m_document->UpdateThumbNail(m_model);
  EXPECT_TRUE(preview(m_model).isNull());
  m_hub.makesImages = true;

  // An id that is no layout, a layout of another drawing, and a layout
  // while the document has no display.
  m_document->UpdateThumbNail(m_drawing->getLayerZeroId());
  m_document->UpdateThumbNail(OdDbObjectId());
  // This drawing is never attached to the document, so its layout isn't one the document can show.
  OdSmartPtr<Drawing> other = newDrawing();
  const OdDbObjectId otherModel = layoutOf(other->getModelSpaceId());
  m_document->UpdateThumbNail(otherModel);
  EXPECT_TRUE(preview(otherModel).isNull());

  m_document->DetachDatabase();
  m_document->UpdateThumbNail(m_model);
  EXPECT_TRUE(preview(m_model).isNull());
}

TEST_F(Thumbnails, TheThumbnailFitsIn256By256Pixels)
{
  struct Case
  {
    QSize view;
    QSize thumbnail;
  } cases[] = {
      {QSize(1000, 500), QSize(256, 128)},
      {QSize(300, 600), QSize(128, 256)},
  };
  for (const Case& c : cases)
  {
    canvas()->resize(c.view);
    // The second pass must replace the preview of the first, or the size read back would still be
    // 256 by 128.
    m_document->UpdateThumbNail(m_model);
    EXPECT_EQ(preview(m_model).size(), c.thumbnail) << c.view.width() << " by " << c.view.height();
  }
}

TEST_F(Thumbnails, LeavingALayoutUpdatesItsThumbnailWithBit8)
{
  CKrLayoutManagerReactor* layouts = m_document->GetLayoutReactor();
  // 5 is 1 + 4: both kinds of layout are chosen, but bit 8 is missing.
  m_drawing->setUPDATETHUMBNAIL(5);
  layouts->layoutToBeDeactivated(L"Model", m_model);
  EXPECT_TRUE(preview(m_model).isNull()) << "without bit 8 leaving makes none";

  // 9 is 8 + 1: leaving updates the model only, so the sheet gets no preview.
  m_drawing->setUPDATETHUMBNAIL(9);
  // Shown first, so that the null id afterwards proves that leaving cleared it.
  device()->ShowLayout(m_sheet);
  layouts->layoutToBeDeactivated(L"Layout1", m_sheet);
  EXPECT_TRUE(preview(m_sheet).isNull());
  EXPECT_TRUE(device()->ShownLayout().isNull()) << "the layout is left all the same";

  device()->ShowLayout(m_model);
  layouts->layoutToBeDeactivated(L"Model", m_model);
  // The size follows from the 1000 by 500 canvas of SetUp.
  EXPECT_EQ(preview(m_model).size(), QSize(256, 128));
  EXPECT_TRUE(device()->ShownLayout().isNull());
}

TEST_F(Thumbnails, IsModelSpaceLayoutOpensTheLayout)
{
  EXPECT_TRUE(IsModelSpaceLayout(m_model));
  EXPECT_FALSE(IsModelSpaceLayout(m_sheet));
  EXPECT_FALSE(IsModelSpaceLayout(m_drawing->getLayerZeroId()));
  EXPECT_FALSE(IsModelSpaceLayout(m_drawing->getModelSpaceId())) << "the block is not its layout";
  EXPECT_FALSE(IsModelSpaceLayout(OdDbObjectId()));
}

TEST_F(Thumbnails, ProcessImageFillsWithTheLayoutsBackground)
{
  // Preference colours hold red in the low byte; the picture shows them as
  // the colours they name.
  const unsigned int modelColour = 0x332211, deviceColour = 0x665544;
  const QColor areaColour(0x77, 0x88, 0x99);
  struct Case
  {
    const char* name;
    bool sheet;
    bool withProfile;
    bool topLevel;
    bool withFrame;
    bool withDocument;
    QRgb fill;
  } cases[] = {
      {"model: the display preference", false, true, false, true, true, qRgb(0x11, 0x22, 0x33)},
      {"sheet of top-level drawings: the device's", true, true, true, true, true, qRgb(0x44, 0x55, 0x66)},
      {"sheet: the drawing-window area's", true, true, false, true, true, areaColour.rgb()},
      {"model without a profile: the area's", false, false, false, true, true, areaColour.rgb()},
      {"top-level sheet without a device: the area's", true, true, true, true, false, areaColour.rgb()},
      {"sheet without a main frame: the device's", true, true, false, false, true, qRgb(0x44, 0x55, 0x66)},
      {"nothing to ask: black", true, false, false, false, false, qRgb(0, 0, 0)},
  };
  // The preference, the device and the area each get a different colour, so the fill tells which
  // one was asked.
  display().SetGraphicsWinModelBackgrndColor(modelColour);
  device()->SetBackgroundColor(deviceColour);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.withProfile = c.withProfile;
    m_hub.thumbnailProfiles.profile.preferences.system.topLevel = c.topLevel;
    m_hub.areaFrame.reset(c.withFrame ? new AreaFrame : nullptr);
    if (m_hub.areaFrame)
      m_hub.areaFrame->area.setBackground(areaColour);
    // Clear but for one opaque pixel, which stays over the background.
    QImage view(4, 2, QImage::Format_ARGB32);
    view.fill(Qt::transparent);
    view.setPixel(3, 1, qRgb(0xFF, 0, 0));
    const QImage result = ProcessImage(c.withDocument ? m_document.get() : nullptr, view, c.sheet ? m_sheet : m_model);
    ASSERT_EQ(result.size(), QSize(4, 2));
    // The result has no alpha left, so its pixels compare equal to the opaque qRgb values.
    EXPECT_EQ(result.format(), QImage::Format_RGB32);
    EXPECT_EQ(result.pixel(0, 0), c.fill) << std::hex << result.pixel(0, 0);
    EXPECT_EQ(result.pixel(2, 1), c.fill);
    EXPECT_EQ(result.pixel(3, 1), qRgb(0xFF, 0, 0));
  }
  // A null picture has nothing to fill and must come back null.
  QImage none;
  EXPECT_TRUE(ProcessImage(m_document.get(), none, m_model).isNull());
}
} // namespace
