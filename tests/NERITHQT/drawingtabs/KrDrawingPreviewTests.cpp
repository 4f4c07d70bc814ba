// The hover preview of a drawing's layouts, over real documents, and the
// usage record of the tabs.
#include "DrawingTabsFixture.h"

#include "drawingtabs/KrCIPDrawingTabsRecorder.h"
#include "drawingtabs/KrDrawingPreview.h"

#include <kernel/KrCIP.h>
#include <kernel/KrHostAppServices.h>

#include <kit/DbLayout.h>

#include <QBuffer>
#include <QDomDocument>
#include <QWheelEvent>

using namespace drawingtabs_test;

namespace
{
// A usage-statistics service that keeps its recorders.
class FakeCIP : public CKrCIP
{
public:
  // Pointers are stored as they come, without ownership and without a check for duplicates, so a
  // recorder registered twice shows up as two entries. The "added once" check further down depends
  // on that.
  void AddRecorder(CKrCIPRecorder* recorder) override { recorders.push_back(recorder); }
  void RemoveRecorder(CKrCIPRecorder* recorder) override
  {
    recorders.erase(std::remove(recorders.begin(), recorders.end(), recorder), recorders.end());
  }
  void OnRecorderDataChanged(CKrCIPRecorder*) override {}
  CKrString GetDocumentId(CKrDocument*) override { return CKrString(); }
  std::vector<CKrCIPRecorder*> recorders;
};

// The names and values the record writes, in order.
std::vector<std::pair<QString, int>> written(CKrCIPRecorder* recorder)
{
  // WriteXML appends its element to the parent it is given, so a throwaway document with a root is
  // built for it on each call. The result therefore shows the counters as they stand at that
  // moment.
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("root"));
  document.appendChild(root);
  recorder->WriteXML(root);
  std::vector<std::pair<QString, int>> values;
  // If the record wrote no such element, this is a null element, the loop does not run and the
  // list comes back empty.
  const QDomElement element = root.firstChildElement(QStringLiteral("DrawingTabs"));
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    values.emplace_back(child.tagName(), child.text().toInt());
  return values;
}

// A name that the record does not hold gives -1, which keeps it apart from a counter that is
// present and still 0. The whole record is written again on each call, so two calls around an
// action show its effect.
int valueOf(CKrCIPRecorder* recorder, const QString& name)
{
  for (const auto& value : written(recorder))
    if (value.first == name)
      return value.second;
  return -1;
}

// Lets a test construct a CKrDrawingPreview of its own, with chosen sizes and screen, instead of
// taking the shared m_Instance that a hover arms. It notes the drawing and layout of the last
// activation.
class StubCallback : public CKrLayoutPreviewInterface
{
public:
  void ActivateLayout(CKrDocument* document, OdString name) override
  {
    picked = document;
    layout = QString::fromStdWString(name.c_str());
  }
  CKrDocument* picked = nullptr;
  QString layout;
};
} // namespace

class DrawingPreview : public DrawingTabsWithHub
{
protected:
  // Hovers the tab so that the preview is armed for its drawing.
  CKrDrawingPreview* hoverTab(int index)
  {
    const QPoint at = bar()->tabRect(index).center();
    // The pointer first goes to a point outside the bar, so that the move after it enters the tab
    // afresh even if an earlier call left it on the same one.
    QMouseEvent away(QEvent::MouseMove, QPoint(-5, -5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &away);
    QMouseEvent move(QEvent::MouseMove, at, bar()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the bar has handled the move before m_Instance is read.
    // The result can be null; the callers assert on it before they use it.
    QCoreApplication::sendEvent(bar(), &move);
    return CKrDrawingPreview::m_Instance;
  }
};

TEST_F(DrawingPreview, HoveringATabArmsTheTilesOfEveryLayoutAndATileClickActivatesItsLayout)
{
  const std::vector<CKrDocument*> opened = openSeveral(2);
  CKrDocument* sheets = opened[1]; // a drawing with sheets
  CKrDrawingPreview* preview = hoverTab(1);
  ASSERT_NE(nullptr, preview);
  EXPECT_EQ(sheets, preview->m_pDocument);
  // Keys are positions in layout order, with the model at 0. The values are layout ids, from which
  // GetLayoutName gives the name.
  const std::map<int, OdDbObjectId> layouts = preview->GetLayoutTabs();
  ASSERT_GE(layouts.size(), 2u) << "the model and at least one sheet";
  EXPECT_TRUE(CKrDrawingPreview::IsModelSpaceLayout(layouts.at(0)));
  EXPECT_EQ(int(layouts.size()), preview->LayoutCount());
  EXPECT_EQ(int(layouts.size()), preview->m_previews.size()) << "an image per layout";
  for (const QImage& image : preview->m_previews)
  {
    EXPECT_LE(image.width(), 140);
    EXPECT_LE(image.height(), 140);
    EXPECT_FALSE(image.isNull());
  }
  const CKrDocumentTabData data = bar()->tabData(1).value<CKrDocumentTabData>();
  EXPECT_EQ(preview->m_previews.keys(), data.m_previews.keys()) << "the images stay with the tab";

  // The show timer opens the window under the tab.
  preview->Show();
  ASSERT_TRUE(preview->isVisible());
  // A narrow screen may have room for fewer tiles than there are layouts, so the expected size
  // follows the smaller number. Two tiles give 2 * 160 + 3 * 10 = 350 pixels of width.
  const int n = std::min(preview->LayoutCount(), preview->TileCapacity());
  EXPECT_EQ(QSize(n * 160 + (n + 1) * 10, 200), preview->size());
  // The window's top edge meets the lower edge of the bar, in global coordinates.
  EXPECT_EQ(preview->geometry().top(), bar()->mapToGlobal(QPoint(0, bar()->height())).y());

  // A click on the second tile activates that sheet in its drawing.
  const int tile = 1;
  // Tiles are 160 wide with gaps of 10, so tile i starts at 10 + i * 170. For tile 1 the click
  // lands 10 + 170 + 80 = 260 pixels from the left and 100 from the top, the middle of that tile.
  const QPoint centre = preview->geometry().topLeft() + QPoint(10 + tile * 170 + 80, 10 + 90);
  // Chains sent before the click are left out of the search below, so they cannot satisfy it.
  const size_t before = sentChains().size();
  QMouseEvent press(QEvent::MouseButtonPress, preview->mapFromGlobal(centre), centre, Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(preview, &press);
  settle();
  // TileSlots turns a position on screen into a layout key, and the key leads to the name. Going
  // through it keeps the expected name right whichever layout the second tile shows.
  const QString name = QString::fromStdWString(
      CKrDrawingPreview::GetLayoutName(layouts.at(preview->TileSlots()[size_t(tile)])).c_str());
  bool sent = false;
  // The loop does not stop at a match, so each matching chain must carry the right drawing and
  // flag.
  for (size_t i = before; i < sentChains().size(); ++i)
    if (sentChains()[i].values == (QStringList{"^C", "^C", "_.SHEET_CONTROL", "_ACTIVATE", name}))
    {
      sent = true;
      EXPECT_EQ(sheets, sentChains()[i].document);
      EXPECT_TRUE(sentChains()[i].ignoreWhiteSpace);
    }
  EXPECT_TRUE(sent) << "the layout chain for " << name.toStdString();
  EXPECT_EQ(sheets, active()) << "the drawing of the tile was switched to first";
  EXPECT_FALSE(preview->isVisible());
}

TEST_F(DrawingPreview, ATileShowsTheStoredThumbnailAndOtherwiseThePlaceholder)
{
  const std::vector<CKrDocument*> opened = openSeveral(1);
  CKrDrawingPreview* preview = hoverTab(0);
  ASSERT_NE(nullptr, preview);
  const OdDbObjectId modelLayout = preview->GetLayoutTabs().at(0);
  OdDbObjectPtr object = modelLayout.openObject(OdDb::kForWrite);
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  ASSERT_FALSE(layout.isNull());
  // FetchLayoutPreviews keys its images by the layout's block table record, not by the layout id,
  // so this id is needed to find the tile.
  const OdDbObjectId modelBlock = layout->getBlockTableRecordId();
  // A minimum below the maximum makes the layout count as set up. The last step of the test turns
  // the two round to get the opposite.
  layout->setExtents(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0));
  // Both smart pointers refer to the one object opened for writing, so both are let go before the
  // preview reads the layout.
  layout.release();
  object.release();
  // QImage equality also compares the pixel format, so both sides are converted to ARGB32 before
  // they are compared.
  const QImage placeholder =
      preview->CreateUnInitializedModelLayoutImage(modelLayout, 140, 140).convertToFormat(QImage::Format_ARGB32);
  // Fetches again on each call, so that each stage of the test sees the layout as it has just been
  // changed.
  const auto tile = [&] { return preview->FetchLayoutPreviews(nullptr).value(modelBlock).convertToFormat(QImage::Format_ARGB32); };
  EXPECT_EQ(placeholder, tile()) << "set up but without a thumbnail: nothing is drawn from the drawing";

  // A stored thumbnail shows, scaled to the tile.
  QImage stored(50, 50, QImage::Format_ARGB32);
  // One flat colour survives both the lossless PNG and the scaling, so the pixel read below can be
  // compared exactly.
  stored.fill(QColor(200, 30, 30));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(stored.save(&buffer, "PNG"));
  OdBinaryData data;
  data.resize(unsigned(png.size()));
  std::copy(png.begin(), png.end(), reinterpret_cast<char*>(data.asArrayPtr()));
  object = modelLayout.openObject(OdDb::kForWrite);
  // The pointer returned by cast is a temporary that ends with this statement, which leaves only
  // object to release.
  OdDbLayout::cast(object.get())->setPreviewImage(data);
  object.release();
  const QImage shown = tile();
  // The 50 by 50 source must come out at the full tile image size, and the size is asserted first
  // because pixel (70, 70) lies outside the stored image.
  ASSERT_EQ(QSize(140, 140), shown.size());
  EXPECT_EQ(QColor(200, 30, 30), QColor(shown.pixel(70, 70)));

  // Never set up (EXTMAX below EXTMIN): the placeholder, even over a stored thumbnail.
  object = modelLayout.openObject(OdDb::kForWrite);
  OdDbLayout::cast(object.get())->setExtents(OdGePoint3d(1, 1, 1), OdGePoint3d(0, 0, 0));
  object.release();
  EXPECT_EQ(placeholder, tile());
  EXPECT_FALSE(preview->IsLayOutInitialized(0));
}

TEST_F(DrawingPreview, TooLittleRoomBesideTheAnchorGivesNoTilesAndNoNegativeSize)
{
  openSeveral(1);
  StubCallback callback;
  // The figures are the gap, the tile width and the tile height that the width formula below uses:
  // n * 160 + (n + 1) * 10.
  CKrDrawingPreview preview(nullptr, &callback, 10, 160, 180);
  preview.m_pDocument = active();
  struct Case
  {
    const char* name;
    QRect screen;
    QPoint anchor;
    int capacity;
  };
  // One tile takes 160 + 10 = 170 pixels. With the anchor at 200 the left side has 200 / 170, so 1
  // tile; at 1500 it has 8. In the second case 160 pixels on the right hold none, and taking off
  // the tile kept free must stop at 0 instead of giving -1.
  const Case cases[] = {
      // Right of the anchor there are 200 pixels: one tile, less the one kept free on that side.
      {"right side, room for one", QRect(0, 0, 300, 600), QPoint(100, 300), 0},
      {"right side, room for less than one", QRect(0, 0, 300, 600), QPoint(140, 300), 0},
      {"left side, room for one", QRect(0, 0, 300, 600), QPoint(200, 300), 1},
      {"wide screen", QRect(0, 0, 1600, 600), QPoint(1500, 300), 8},
  };
  for (const Case& c : cases)
  {
    // The side is set again for each case, so that one settled on during an earlier case cannot
    // carry over.
    preview.m_anchor = CKrDrawingPreview::kLeft;
    preview.m_anchorPoint = c.anchor;
    // CalculateGeometry takes the screen and comes first; capacity, slots and window size are read
    // only after UpdateGeometryData has followed it.
    preview.CalculateGeometry(c.screen);
    preview.UpdateGeometryData();
    EXPECT_EQ(c.capacity, preview.TileCapacity()) << c.name;
    EXPECT_EQ(size_t(c.capacity), preview.TileSlots().size()) << c.name;
    const int n = std::min(c.capacity, preview.LayoutCount());
    EXPECT_EQ(n * 160 + (n + 1) * 10, preview.WindowRect().width()) << c.name;
    // With no tiles the formula leaves the single gap, 0 * 160 + 1 * 10 = 10, which is the least
    // width allowed.
    EXPECT_GE(preview.WindowRect().width(), 10) << c.name;
  }
  // Armed and shown with no room, it paints and slides without touching a tile.
  preview.m_anchorPoint = QPoint(100, 300);
  preview.CalculateGeometry(QRect(0, 0, 300, 600));
  preview.UpdateGeometryData();
  // The call with arguments arms the preview, and the one without opens it, as the show timer
  // would.
  preview.Show(QPoint(), QPoint(100, 300), CKrDrawingPreview::kRight, false, 0);
  preview.Show();
  // repaint() paints at once instead of queuing an update, so the paint code really runs with an
  // empty set of tiles.
  preview.repaint();
  preview.SlideTiles(true);
  // -1 means that no tile lies under the point, which holds even for the middle of the window
  // here.
  EXPECT_EQ(-1, preview.GetTileIndexUndexMouse(preview.geometry().center()));
}

TEST_F(DrawingPreview, MoreLayoutsThanTilesSlideOneTileAtATime)
{
  const std::vector<CKrDocument*> opened = openSeveral(2);
  StubCallback callback;
  CKrDrawingPreview preview(nullptr, &callback, 10, 160, 180);
  preview.m_pDocument = opened[1];
  preview.m_anchor = CKrDrawingPreview::kBelow;
  const int layouts = int(preview.GetLayoutTabs().size());
  // At least two layouts are needed, since the screen below is sized for one tile fewer and must
  // still hold one.
  ASSERT_GE(layouts, 2);
  // A screen with room for one tile fewer than the layouts.
  preview.CalculateGeometry(QRect(0, 0, (layouts - 1) * 170 + 5, 800));
  preview.UpdateGeometryData();
  // With three layouts, for example, the screen is 2 * 170 + 5 = 345 pixels wide, and 345 / 170
  // gives two tiles.
  ASSERT_EQ(layouts - 1, preview.TileCapacity());
  EXPECT_EQ(0, preview.SlideOffset());
  // An angle delta of 120 is one notch of a usual wheel; the negative sign slides towards the
  // later layouts.
  QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&preview, &down);
  EXPECT_EQ(1, preview.SlideOffset()) << "one wheel step, one tile";
  // The slots moved with the offset: the first tile now shows layout 1, and layout 0 is out of
  // view.
  EXPECT_EQ(1, preview.TileSlots()[0]);
  // The offset stops at layouts minus capacity, which is 1 here, so a second notch changes
  // nothing. sendEvent does not take ownership, so the same event can be sent again.
  QCoreApplication::sendEvent(&preview, &down);
  EXPECT_EQ(1, preview.SlideOffset()) << "the last layout is in the last tile";
  QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&preview, &up);
  EXPECT_EQ(0, preview.SlideOffset());
}

TEST_F(DrawingPreview, WithFiletabpreviewZeroTheLayoutsShowAsAList)
{
  const std::vector<CKrDocument*> opened = openSeveral(2);
  // The variable is set before the hover, so that both arming and showing run with it at 0.
  m_hub->GetHostAppServices()->setFILETABPREVIEW(0);
  CKrDrawingPreview* preview = hoverTab(1);
  ASSERT_NE(nullptr, preview);
  // The same Show() call serves both forms: at 0 the tile window stays hidden and the list widget
  // opens in its place.
  preview->Show();
  EXPECT_FALSE(preview->isVisible());
  QListWidget* list = preview->LayoutList();
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(preview->LayoutCount(), list->count());
  EXPECT_EQ(QStringLiteral("Model"), list->item(0)->text());
  EXPECT_EQ(bar()->tabRect(1).width(), list->width()) << "as wide as the tab";
  m_hub->GetHostAppServices()->setFILETABPREVIEW(1);
}

TEST(DrawingPreviewNames, LongNamesAndPathsAreShortened)
{
  struct Case
  {
    QString text, name, wrapped;
  };
  // AbbreviatedName leaves 20 characters alone; 21 become the first 9, three dots and the last 8,
  // which makes 20 again. WrapString keeps the first 6 and last 2 around a tilde, so the 13
  // letters of "Architectural" become the 9 of "Archit~al", while the 7 of "Layout1" stay.
  const Case cases[] = {
      {QStringLiteral("Layout1"), QStringLiteral("Layout1"), QStringLiteral("Layout1")},
      {QString(20, QLatin1Char('a')), QString(20, QLatin1Char('a')), QStringLiteral("aaaaaa~aa")},
      {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("ABCDEFGHI...NOPQRSTU"), QStringLiteral("ABCDEF~TU")},
      {QStringLiteral("Architectural"), QStringLiteral("Architectural"), QStringLiteral("Archit~al")},
      {QStringLiteral("short"), QStringLiteral("short"), QStringLiteral("short")},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.name, CKrDrawingPreview::AbbreviatedName(c.text)) << c.text.toStdString();
    EXPECT_EQ(c.wrapped, CKrDocumentTabBar::WrapString(CKrString(c.text)).toQString()) << c.text.toStdString();
  }
  const QString longPath = QStringLiteral("/Volumes/Projects/Architectural/") + QString(80, QLatin1Char('x')) +
                           QStringLiteral("/plan.dwg");
  // Each folder name is wrapped on its own. "Volumes" and "Projects", with 7 and 8 characters,
  // stay whole, and so does the file name.
  EXPECT_EQ(QStringLiteral("/Volumes/Projects/Archit~al/xxxxxx~xx/plan.dwg"),
            CKrDocumentTabBar::ShortenedPath(CKrString(longPath)).toQString());
  // The angle is in degrees and 90 points up the screen, where y falls: 101.67 - 10 = 91.67, with
  // x unchanged.
  const QPointF p = GetPolarPoint(QPointF(20, 101.67), 10, 90);
  EXPECT_NEAR(20.0, p.x(), 0.01);
  EXPECT_NEAR(91.67, p.y(), 0.01);
}

TEST_F(DrawingPreview, TheUsageRecordCountsTabSwitchesAndClosesOnlyWithTheService)
{
  const std::vector<CKrDocument*> opened = openSeveral(3);
  // The service is a global, so the one in place is kept and put back at the end. The fake is
  // local to this test and must not stay registered after it.
  CKrCIP* const programs = GetKrCIP();
  SetKrCIP(nullptr);
  EXPECT_EQ(nullptr, GetDrawingTabsRecorder()) << "no service, no record";
  clickTab(0);
  FakeCIP service;
  SetKrCIP(&service);
  CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder();
  ASSERT_NE(nullptr, recorder);
  EXPECT_EQ(1u, service.recorders.size());
  EXPECT_EQ(recorder, GetDrawingTabsRecorder());
  EXPECT_EQ(1u, service.recorders.size()) << "added once";
  // The counts are compared as differences from these baselines, because the recorder may not
  // start at zero. The names must match the record's tags letter for letter, or valueOf returns
  // -1.
  const int switches = valueOf(recorder, QStringLiteral("ToatalDocumentSwitchUsingTabs"));
  const int activations = valueOf(recorder, QStringLiteral("ToatalDocumentSwitch"));
  const int closes = valueOf(recorder, QStringLiteral("ToatalDocumentClosedUsingTabs"));

  clickTab(1);
  clickTab(2);
  clickTab(2); // the active drawing's own tab counts nothing
  // Three clicks but two switches, since the last one hits the tab that is already active.
  EXPECT_EQ(switches + 2, valueOf(recorder, QStringLiteral("ToatalDocumentSwitchUsingTabs")));
  EXPECT_EQ(activations + 2, valueOf(recorder, QStringLiteral("ToatalDocumentSwitch")));
  bar()->CloseDocument(opened[0]->GetKrNumber());
  settle();
  EXPECT_EQ(closes + 1, valueOf(recorder, QStringLiteral("ToatalDocumentClosedUsingTabs")));
  // Compared with the baseline of the tab count, so the two close counters must also have started
  // out equal.
  EXPECT_EQ(closes + 1, valueOf(recorder, QStringLiteral("ToatalDocumentClosed")));
  // With the first drawing closed, the one with sheets has moved to tab 0. Hovering it collects
  // its layouts, which raises the maximum to at least 2.
  hoverTab(0);
  EXPECT_GE(valueOf(recorder, QStringLiteral("MaxLayouts")), 2);

  std::vector<QString> names;
  for (const auto& value : written(recorder))
    names.push_back(value.first);
  // Vectors are compared element by element, so a reordered, added or missing entry in the record
  // fails here.
  EXPECT_EQ((std::vector<QString>{"MaxOpenDocs", "MaxLayouts", "ToatalDocumentSwitch",
                                  "ToatalDocumentSwitchUsingTabs", "ToatalLayoutSwitch",
                                  "ToatalLayoutSwitchUsingTabs", "ToatalNewDocumentCreated",
                                  "ToatalNewDocumentCreatedUsingTabs", "ToatalDocumentClosed",
                                  "ToatalDocumentClosedUsingTabs"}),
            names);
  // The fake is withdrawn while it is still alive, and without a service the recorder must be gone
  // again.
  SetKrCIP(nullptr);
  EXPECT_EQ(nullptr, GetDrawingTabsRecorder());
  SetKrCIP(programs);
}
