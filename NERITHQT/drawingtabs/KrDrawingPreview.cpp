// The hover preview of a drawing's layouts.
#include "drawingtabs/KrDrawingPreview.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRasterImage.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrDrawingPainter.h>
#include <maker/KrDrawingView.h>

#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Shows a strip of layout tiles, or a plain list, for one drawing, and passes the chosen layout's
// name to the callback interface. FetchLayoutPreviews sets the tile capacity, reads the layouts
// and returns images keyed by block id, the same key paintEvent uses for its lookup in m_previews.
// The Show overloads that take a position place the window and start a delay; the timer then calls
// Show(), which opens the strip or the list. Painting, hit testing and sliding share m_tileSlots,
// which maps a tile's position to a layout index, and m_slideOffset, so the two have to move
// together.
CKrDrawingPreview* CKrDrawingPreview::m_Instance = nullptr;

namespace
{
const char* const kHoverStyle = "QListWidget::item:hover{background-color:rgb(51,153,255)  ;}";
// Both delays are in milliseconds, as QTimer::start takes them.
const int kShowDelay = 1000;
const int kSlideDelay = 500;
const int kAsGiven = 4;

CKrSystemServices* hub() { return GetKrSystemServices(); }

// Null when a link in the chain is missing, so callers test the result.
CKrDocument* activeDocument()
{
  CKrDocumentManager* documents = hub() ? hub()->GetKrDocumentManager() : nullptr;
  return documents ? documents->GetActiveDocument() : nullptr;
}

CKrPreferencesDisplay* displayPreferences()
{
  // A missing link gives null here too; the image code then falls back to a black background.
  CKrProfileManager* profiles = hub() ? hub()->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

// 0x00BBGGRR to a colour.
QColor fromBgr(unsigned int value)
{
  // The shift binds tighter than the mask, so the low byte is red: 0x00FF8000 gives red 0, green
  // 128 and blue 255.
  return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

// The common way from an id to a layout. The result is null for a null id, an object that does not
// open or one that is not a layout, and callers test for that.
OdDbLayoutPtr openLayout(const OdDbObjectId& id)
{
  if (id.isNull())
    return OdDbLayoutPtr();
  OdDbObjectPtr object = id.openObject();
  return OdDbLayout::cast(object.get());
}

// The union of every screen, the desktop.
QRect desktopGeometry()
{
  // Uniting with a null rectangle gives the other one, so the first screen sets the start. A
  // 1920x1080 screen with a 1280x1024 one to its right, tops level, gives 3200x1080.
  QRect all;
  for (QScreen* screen : QGuiApplication::screens())
    all |= screen->geometry();
  return all;
}
} // namespace

// The angle is in degrees and runs counter-clockwise as seen on screen: y is subtracted because
// widget coordinates grow downwards. From (34, 71) with radius 14, an angle of 180 lands at about
// (20, 71).
QPointF GetPolarPoint(QPointF p, double radius, double angle)
{
  const double k = 3.142857142857143 / 180.0;
  return QPointF(p.x() + radius * std::cos(angle * k), p.y() - radius * std::sin(angle * k));
}

// ---------------------------------------------------------------------------
// The list form

CKrLayoutListWidget::CKrLayoutListWidget() : QListWidget(nullptr) { setWindowFlags(Qt::ToolTip); }

// The list closes itself as soon as the pointer leaves it, without a call from the preview.
void CKrLayoutListWidget::leaveEvent(QEvent* event)
{
  QListWidget::leaveEvent(event);
  hide();
}

// ---------------------------------------------------------------------------
// Construction and placement

CKrDrawingPreview::CKrDrawingPreview(QWidget* parent, CKrLayoutPreviewInterface* callback, int spacing,
                                     int tileWidth, int tileHeight)
    : QWidget(parent), m_tileWidth(tileWidth), m_tileHeight(tileHeight), m_spacing(spacing),
      m_pInterface(callback)
{
  // This flag makes the widget a window of its own despite its parent, so its geometry is in
  // screen coordinates. The mouse handlers depend on that when they test global positions against
  // geometry().
  setWindowFlags(Qt::ToolTip);
  setGeometry(0, 0, 3 * tileWidth + 4 * spacing, tileHeight + 2 * spacing);
  QPalette colours = palette();
  colours.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(36, 36, 36)));
  setPalette(colours);
  setAutoFillBackground(true);
  // Without tracking, moves arrive only while a button is down, and hovering would mark no tile.
  setMouseTracking(true);
  m_pTimer = new QTimer(this);
  connect(m_pTimer, &QTimer::timeout, this, static_cast<void (CKrDrawingPreview::*)()>(&CKrDrawingPreview::Show));
  m_pSlideTimer = new QTimer(this);
  connect(m_pSlideTimer, &QTimer::timeout, this, static_cast<void (CKrDrawingPreview::*)()>(&CKrDrawingPreview::SlideTiles));
  // Has to come after both timers exist: it ends in SetHideMode and hideNow, which stops m_pTimer.
  CalculateGeometry(0);
  m_hoveredTile = -1;
  m_previousHoveredTile = -2;
  m_slideOffset = 0;
  m_pLayoutList = new CKrLayoutListWidget();
  connect(m_pLayoutList, &QListWidget::itemEntered, this, &CKrDrawingPreview::OnDocumentPreViewHovered);
  connect(m_pLayoutList, &QListWidget::itemClicked, this, &CKrDrawingPreview::OnDocumentPreViewClicked);
  m_pLayoutList->setStyleSheet(QString::fromLatin1(kHoverStyle));
  // QListWidget sends itemEntered only with mouse tracking on.
  m_pLayoutList->setMouseTracking(true);
  m_pLayoutList->setSelectionRectVisible(false);
  m_bSlideBack = m_bSlideForward = false;
  SetHideMode(true, false);
  m_listWidth = 0;
}

CKrDrawingPreview::~CKrDrawingPreview()
{
  if (m_Instance == this)
    m_Instance = nullptr;
  m_pTimer->stop();
  m_pSlideTimer->stop();
  // The list was made without a parent, so Qt does not delete it. The two timers are children of
  // this widget and go with it.
  delete m_pLayoutList;
}

// An index outside the list, such as -1, falls back to the first screen; with no screen at all the
// rectangle is null.
QRect CKrDrawingPreview::screenGeometry(int index) const
{
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (index >= 0 && index < screens.size())
    return screens[index]->geometry();
  return screens.isEmpty() ? QRect() : screens.front()->geometry();
}

// Looks at x alone and takes the first match. The right edge counts as inside, so with screens at
// 0..1919 and 1920..3839 an x of 1920 still gives index 0. Without a match it returns -1 and
// leaves m_screenIndex as it was.
int CKrDrawingPreview::UpdateCurrentDesktopScreenIndex(int x)
{
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (int i = 0; i < screens.size(); ++i)
  {
    const QRect g = screens[i]->geometry();
    if (g.left() <= x && x <= g.right() + 1)
    {
      m_screenIndex = i;
      return i;
    }
  }
  return -1;
}

void CKrDrawingPreview::CalculateGeometry(int screen) { CalculateGeometry(screenGeometry(screen)); }

// Finds how many tiles fit and resets the slots to -1, so UpdateGeometryData has to run afterwards
// to fill them. It also hides the strip, unless the pointer is inside it.
void CKrDrawingPreview::CalculateGeometry(const QRect& screen)
{
  int available = screen.width();
  // Beside an anchor, the side with more room wins over the side asked for, and a tie goes left.
  // On a 1920 wide screen with the anchor at 500, the left has 500 and the right 1420, so the
  // strip goes right.
  if (m_anchor != kBelow)
  {
    const int left = m_anchorPoint.x() - screen.left();
    const int right = screen.right() + 1 - m_anchorPoint.x();
    if (left < right)
    {
      m_anchor = kRight;
      available = right;
    }
    else
    {
      m_anchor = kLeft;
      available = left;
    }
  }
  // With tiles of 200 and a spacing of 10, 1420 / 210 gives 6, and the right side gives one up,
  // leaving 5. Below the anchor the whole width counts: 1920 / 210 gives 9.
  int capacity = available / (m_tileWidth + m_spacing);
  if (m_anchor == kRight)
    --capacity;
  // Too little room beside the anchor leaves no tile, never a negative count.
  m_tileCapacity = std::max(capacity, 0);
  SetHideMode(true, false);
  m_tileSlots.assign(size_t(m_tileCapacity), -1);
}

int CKrDrawingPreview::visibleTiles() const { return std::max(0, std::min(m_layoutCount, m_tileCapacity)); }

// Reads the layouts of m_pDocument again and starts from the first tile. It relies on
// CalculateGeometry having sized m_tileSlots, because visibleTiles() is bounded by that capacity.
void CKrDrawingPreview::UpdateGeometryData()
{
  m_layouts = GetLayoutTabs();
  m_layoutCount = int(m_layouts.size());
  std::fill(m_tileSlots.begin(), m_tileSlots.end(), -1);
  const int n = visibleTiles();
  for (int i = 0; i < n; ++i)
    m_tileSlots[size_t(i)] = i;
  // There is a gap before the first tile, between tiles and after the last. Three tiles of 200
  // with a spacing of 10 give 3 * 200 + 4 * 10 = 640.
  m_windowWidth = n * m_tileWidth + (n + 1) * m_spacing;
  m_windowHeight = m_tileHeight + 2 * m_spacing;
}

// Keeps the list request for the moment the timer fires; whether the list or the strip appears is
// decided in Show(). A list width of 0 means 200.
void CKrDrawingPreview::Show(QPoint, QPoint pos, DrawingPreviewAnchor anchor, bool ShowListPreview, int listWidth)
{
  if (ShowListPreview)
  {
    m_bListRequested = true;
    m_listPosition = pos;
    m_listWidth = listWidth != 0 ? listWidth : 200;
  }
  else
    m_bListRequested = false;
  m_anchor = anchor;
  PlaceAndStartTimer(pos, 0);
}

void CKrDrawingPreview::Show(QPoint pos, int offset)
{
  PlaceAndStartTimer(pos, offset);
}

// Hides the window, places it by the anchor (offset moves a window to the
// right of its point further right), keeps it on the screen and starts the
// delay after which it shows.
void CKrDrawingPreview::PlaceAndStartTimer(QPoint pos, int offset)
{
  // Hiding first also stops a pending show, so a new position starts the full delay again.
  SetHideMode(true, false);
  m_hoveredTile = -1;
  m_previousHoveredTile = -2;
  m_slideOffset = 0;
  m_pTimer->stop();
  const double w = m_windowWidth, h = m_windowHeight;
  switch (m_anchor)
  {
  case kBelow:
    // Centred under the point: x 500 with a width of 640 gives 180. The left edge is then kept on
    // the screen here, while the right edge is handled in Show().
    m_windowX = int(pos.x() - w / 2);
    m_windowY = pos.y();
    break;
  case kRight:
    m_windowX = pos.x() + offset;
    m_windowY = int(pos.y() - h / 2);
    break;
  case kLeft:
    m_windowX = int(pos.x() - w);
    m_windowY = int(pos.y() - h / 2);
    break;
  default:
    break;
  }
  const QRect screen = screenGeometry(m_screenIndex);
  m_windowX = std::max(m_windowX, screen.left());
  m_windowY = std::max(m_windowY, screen.top());
  const int desktopHeight = desktopGeometry().height();
  // The strip moves up when it would pass the desktop's height: with 1080, a height of 190 and a
  // top of 1000, the top becomes 890.
  if (m_windowY + m_windowHeight > desktopHeight)
    m_windowY = desktopHeight - m_windowHeight;
  // Clears the hide flag set at the start of this method; with the flag still set, Show() would
  // return without opening the strip.
  SetHideMode(false, false);
  m_pTimer->start(kShowDelay);
}

// Runs when the delay is over. The timer repeats, so the paths that open something stop it; while
// the text window is visible it keeps running and the check is made again at the next timeout.
void CKrDrawingPreview::Show()
{
  CKrMainFrame* frame = hub() ? hub()->GetMainFrame() : nullptr;
  if (frame && frame->IsTextWindowVisible())
    return;
  CKrHostAppServices* host = hub() ? hub()->GetHostAppServices() : nullptr;
  if (host && host->getFILETABPREVIEW() == 0 && m_bListRequested)
  {
    m_pTimer->stop();
    ShowDrawingPreviewListView(m_listPosition);
    return;
  }
  if (m_bHideMode)
    return;
  const QRect screen = screenGeometry(m_screenIndex);
  // Pulls the strip left when it passes the right edge: on a screen ending at 1920, x 1500 with a
  // width of 640 becomes 1280.
  if (screen.right() + 1 < m_windowX + m_windowWidth)
    m_windowX = screen.right() + 1 - m_windowWidth;
  setGeometry(m_windowX, m_windowY, m_windowWidth, m_windowHeight);
  show();
  // Slides until the active layout is in view. SlideTiles gets false so that the forward flag
  // survives from step to step, and it stops by itself at the last tile: with 8 layouts, 5 tiles
  // and active index 6, three steps move and the tiles show 3 to 7. An active index of -1 slides
  // nothing.
  m_bSlideForward = true;
  const int active = GetActiveLayoutIndex();
  for (int i = 0; i < active; ++i)
    SlideTiles(false);
  m_bSlideForward = false;
  m_pTimer->stop();
}

void CKrDrawingPreview::hideNow()
{
  m_pTimer->stop();
  hide();
  m_hoveredTile = -1;
  m_previousHoveredTile = -2;
  // An empty rectangle far off the screen; Show() sets the real geometry again before showing.
  setGeometry(QRect(QPoint(-9999, -9999), QPoint(-10000, -10000)));
}

// With force the window goes at once. Otherwise the flag is stored, but a visible window with the
// pointer inside stays open, so that moving from the tab into the preview does not close it.
void CKrDrawingPreview::SetHideMode(bool hide, bool force)
{
  if (force)
  {
    hideNow();
    return;
  }
  m_bHideMode = hide;
  if (isVisible() && IsCursorInside())
    qDebug() << " Inside DrawingPreview ";
  else if (m_bHideMode)
    hideNow();
}

// The pointer is mapped into the widget, so the result follows the widget's present geometry, not
// m_windowX and m_windowY.
bool CKrDrawingPreview::IsCursorInside() const { return rect().contains(mapFromGlobal(QCursor::pos())); }

// ---------------------------------------------------------------------------
// Layouts

std::map<int, OdDbObjectId> CKrDrawingPreview::GetLayoutTabs() const
{
  std::map<int, OdDbObjectId> layouts;
  CKrDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  if (!database)
    return layouts;
  OdDbObjectPtr object = database->getLayoutDictionaryId(true).openObject();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
  if (dictionary.isNull())
    return layouts;
  const OdDbObjectId model = database->getModelSpaceId();
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictSorted); !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
    if (layout.isNull())
      break;
    // Model space takes key 0 whatever its tab order says; paintEvent relies on this when it
    // treats index 0 as the model.
    if (layout->getBlockTableRecordId() == model)
    {
      layouts[0] = it->objectId();
      continue;
    }
    // Sheets start at 1, and a taken key moves on to the next free one: two sheets that both have
    // tab order 0 get 1 and 2.
    int key = std::max(layout->getTabOrder(), 1);
    while (layouts.count(key))
      ++key;
    layouts[key] = it->objectId();
  }
  return layouts;
}

// Extents with low above high on some axis count as uninitialized. Equal values pass, so a flat
// sheet from (0, 0, 0) to (297, 210, 0) is initialized. A layout that does not open gives false.
bool CKrDrawingPreview::IsLayOutInitialized(OdDbObjectId layoutId)
{
  OdDbLayoutPtr layout = openLayout(layoutId);
  if (layout.isNull())
    return false;
  OdGePoint3d low, high;
  layout->getExtents(low, high);
  return high.x >= low.x && high.y >= low.y && high.z >= low.z;
}

// Answers from the results FetchLayoutPreviews stored, so painting does not read the extents
// again; an unknown index gives false.
bool CKrDrawingPreview::IsLayOutInitialized(int index) const { return m_initialized.value(index, false); }

// Compares the layout's block with the model space block of the database that owns that block.
bool CKrDrawingPreview::IsModelSpaceLayout(OdDbObjectId layoutId)
{
  OdDbLayoutPtr layout = openLayout(layoutId);
  if (layout.isNull())
    return false;
  const OdDbObjectId block = layout->getBlockTableRecordId();
  const OdDbDatabase* database = block.database();
  return database && !block.isNull() && block == database->getModelSpaceId();
}

// Compares block ids, not names. A layout that does not open or has no database is not active.
bool CKrDrawingPreview::IsActiveLayout(OdDbObjectId layoutId)
{
  OdDbLayoutPtr layout = openLayout(layoutId);
  if (layout.isNull())
    return false;
  const OdDbObjectId block = layout->getBlockTableRecordId();
  const OdDbDatabase* database = layout->database();
  return database && !block.isNull() && block == database->getActiveLayoutBTRId();
}

OdString CKrDrawingPreview::GetLayoutName(OdDbObjectId layoutId)
{
  OdDbLayoutPtr layout = openLayout(layoutId);
  return layout.isNull() ? OdString() : layout->getLayoutName();
}

// Gives the layout index, not a tile position, or -1 when no layout is active.
int CKrDrawingPreview::GetActiveLayoutIndex() const
{
  for (int i = 0; i < m_layoutCount; ++i)
  {
    auto found = m_layouts.find(i);
    if (found != m_layouts.end() && IsActiveLayout(found->second))
      return i;
  }
  return -1;
}

QString CKrDrawingPreview::AbbreviatedName(const QString& name)
{
  // The short form is 9 + 3 + 8 = 20 characters, the same as the longest name left whole. "Ground
  // floor plan sheet A1" becomes "Ground fl...sheet A1".
  if (name.size() > 20)
    return name.left(9) + QStringLiteral("...") + name.right(8);
  return name;
}

// ---------------------------------------------------------------------------
// Images

QImage CKrDrawingPreview::throughRasterImage(const QImage& image) const
{
  // Passes the picture through the kernel's raster image and back. When none can be made, or it is
  // of another class, the picture is returned unchanged.
  OdSmartPtr<OdGiRasterImage> raster = hub() ? hub()->CreateRasterImage() : OdSmartPtr<OdGiRasterImage>();
  CKrRasterImage* kernelImage = dynamic_cast<CKrRasterImage*>(raster.get());
  if (!kernelImage)
    return image;
  kernelImage->SetImage(image, kAsGiven);
  return kernelImage->GetImage();
}

QImage CKrDrawingPreview::CreateUnInitializedModelLayoutImage(OdDbObjectId, int width, int height) const
{
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(46, 48, 50));
  {
    // The inner block ends the painter before the image is handed on.
    QPainter painter(&image);
    CKrPreferencesDisplay* display = displayPreferences();
    const QColor band = display ? fromBgr(display->GetGraphicsWinModelBackgrndColor()) : QColor(0, 0, 0);
    // The band is the middle half of the picture: a height of 120 gives a band from 30, 60 high.
    painter.fillRect(QRect(0, int(0.25 * height), width, int(0.5 * height)), band);
  }
  return throughRasterImage(image);
}

QImage CKrDrawingPreview::CreateUnInitializedPaperLayoutImage(OdDbObjectId, int width, int height) const
{
  const double s = m_spacing, w = width, h = height;
  QImage image(width, height, QImage::Format_ARGB32);
  // The alpha byte is 0, so the area above and below the white page stays transparent.
  image.fill(0x00FFFFFFu);
  {
    QPainter painter(&image);
    // The page fills the middle two thirds of the height, with a frame inside it. For 180x120 and
    // a spacing of 10, the page starts at y 20 and is 80 high; the frame starts at (20, 35) and is
    // 140x50.
    painter.fillRect(QRect(0, int(h / 6), width, int(4 * h / 6)), Qt::white);
    painter.setPen(QPen());
    painter.drawRect(QRect(int(2 * s), int(h / 6 + 1.5 * s), int(w - 4 * s), int(4 * h / 6 - 3 * s)));
    painter.setPen(QPen(Qt::blue));
    const double wd = w - 4 * s, hb = 4 * h / 6 - 3 * s;
    // The frame's lower left corner, where the triangle and the small square both start; (20, 85)
    // in the sizes above.
    const QPointF p0(2 * s, h / 6 + 1.5 * s + hb);
    QPainterPath path(p0);
    path.lineTo(p0.x() + wd / 3, p0.y());
    path.lineTo(p0.x(), p0.y() - 0.9 * hb);
    path.closeSubpath();
    const double u = wd / 10;
    const QPointF q1(p0.x() + u, p0.y()), q2(p0.x() + u, p0.y() - u);
    const QPointF q3 = GetPolarPoint(q2, u, 180);
    path.moveTo(p0);
    path.lineTo(q1);
    path.lineTo(q2);
    path.lineTo(q3);
    path.lineTo(p0);
    painter.drawPath(path);
    const double f = hb / 10;
    // Two crossing strokes beside the square draw an X; the three strokes from one point above it
    // draw a Y.
    const QPointF m = GetPolarPoint(q1, 0.15 * hb, 30);
    painter.drawLine(GetPolarPoint(m, f, 45), GetPolarPoint(m, f, 225));
    painter.drawLine(GetPolarPoint(m, f, 135), GetPolarPoint(m, f, 315));
    const QPointF n = GetPolarPoint(q3, 0.3 * hb, 75);
    painter.drawLine(n, GetPolarPoint(n, f, 45));
    painter.drawLine(n, GetPolarPoint(n, f, 135));
    painter.drawLine(n, GetPolarPoint(n, f, 270));
  }
  return throughRasterImage(image);
}

// Draws a layout from the drawing itself, at the size of a tile's picture area. A null image means
// there is nothing to show: no database, no room, no valid extents or an OdError on the way.
QImage CKrDrawingPreview::CreateBlockPreviewImage(OdDbObjectId layoutId, CKrDatabase* database) const
{
  const int w = m_tileWidth - 2 * m_spacing, h = m_tileHeight - 4 * m_spacing;
  if (!database || w <= 0 || h <= 0)
    return QImage();
  const bool model = IsModelSpaceLayout(layoutId);
  QImage image(w, h, QImage::Format_ARGB32);
  try
  {
    if (model)
    {
      CKrPreferencesDisplay* display = displayPreferences();
      const QColor background = display ? fromBgr(display->GetGraphicsWinModelBackgrndColor()) : QColor(0, 0, 0);
      // The model on show: what its canvas keeps, without drawing anything again.
      CKrDocumentManager* documents = hub() ? hub()->GetKrDocumentManager() : nullptr;
      CKrDocument* document = documents ? documents->GetKrDocument(database) : nullptr;
      CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
      QImage shown;
      if (device && IsActiveLayout(layoutId) && device->CaptureImage(shown) && !shown.isNull())
        return shown;
      // Otherwise the display geometry of the whole model, drawn at the tile's size.
      CKrDrawingView view;
      view.SetDatabase(database);
      view.Resize(w, h);
      view.SetBackground(background);
      view.SetAntialiasing(true);
      const OdGeExtents3d extents = view.Extents();
      if (!extents.isValidExtents())
      {
        // The view lets go of the database on both ways out of this branch, before it is
        // destroyed.
        view.SetDatabase(nullptr);
        return QImage();
      }
      view.View().SetWorldExtents(extents);
      view.View().ZoomExtents(w, h);
      // copy() makes a deep copy, so the picture does not depend on the view's frame once the view
      // is gone.
      image = view.Frame().copy();
      view.SetDatabase(nullptr);
    }
    else
    {
      // A sheet without a paper size shows nothing: the placeholder stands for it.
      OdDbLayoutPtr layout = openLayout(layoutId);
      if (layout.isNull() || !CKrDrawingPainter::LayoutPaperExtents(layout.get()).isValidExtents())
        return QImage();
      layout.release();
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      CKrDrawingPainter::PaintLayout(painter, database, layoutId, QRectF(0, 0, w, h), Qt::white);
    }
  }
  catch (const OdError&)
  {
    return QImage();
  }
  return image;
}

QImage CKrDrawingPreview::storedThumbnail(OdDbObjectId layoutId) const
{
  OdDbLayoutPtr layout = openLayout(layoutId);
  if (layout.isNull())
    return QImage();
  OdBinaryData data;
  layout->getPreviewImage(data);
  QImage stored;
  // The format is found from the data itself. Bytes that cannot be decoded leave the image null,
  // and FetchLayoutPreviews then uses a placeholder.
  if (!data.isEmpty())
    stored.loadFromData(reinterpret_cast<const uchar*>(data.asArrayPtr()), int(data.size()));
  return stored.isNull() ? QImage() : throughRasterImage(stored);
}

QMap<OdDbObjectId, QImage> CKrDrawingPreview::FetchLayoutPreviews(CKrDatabase*)
{
  QMap<OdDbObjectId, QImage> images;
  // The order matters: this sizes the slots, and UpdateGeometryData fills them and reads the
  // layouts that the loop walks through.
  CalculateGeometry(std::max(m_screenIndex, 0));
  UpdateGeometryData();
  m_initialized.clear();
  const int w = m_tileWidth - 2 * m_spacing, h = m_tileHeight - 4 * m_spacing;
  for (int i = 0; i < m_layoutCount; ++i)
  {
    const OdDbObjectId id = m_layouts[i];
    const bool initialized = IsLayOutInitialized(id);
    m_initialized[i] = initialized;
    QImage image;
    // Only the thumbnail the drawing stores: nothing is drawn from the drawing while the pointer hovers.
    if (initialized)
    {
      image = storedThumbnail(id);
      // Fits the picture into the area while keeping its proportions, so one side may be shorter;
      // PaintImage evens that out.
      if (!image.isNull())
        image = image.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull())
      image = IsModelSpaceLayout(id) ? CreateUnInitializedModelLayoutImage(id, w, h)
                                     : CreateUnInitializedPaperLayoutImage(id, w, h);
    OdDbLayoutPtr layout = openLayout(id);
    if (layout.isNull())
      break;
    // Keyed by the block id, not by the layout id or index; paintEvent looks the picture up the
    // same way.
    images[layout->getBlockTableRecordId()] = image;
  }
  return images;
}

// ---------------------------------------------------------------------------
// Painting

void CKrDrawingPreview::PaintImage(QPainter& painter, const QImage& image, int x, int y) const
{
  const int s = m_spacing;
  int left = x + s, top = y + s;
  // A tall picture is centred across and a wide one up and down; a square one stays at the area's
  // top left. With a tile 200 wide and a spacing of 10, a picture 90 wide gets 90 - 45 + x + 10 =
  // x + 55.
  if (image.width() < image.height())
    left = int((m_tileWidth - 2 * s) / 2.0 - image.width() / 2.0 + x + s);
  else if (image.width() > image.height())
    top = int((m_tileHeight - 4 * s) / 2.0 - image.height() / 2.0 + y + s);
  painter.drawImage(left, top, image);
}

// Outlines an arrow whose tip lies half of size inside the window from p, a point on its edge. For
// size 25 the tip is 12.5 in and the shape ends near 37, which fits the click box from 12 to 37.
// The right arrow mirrors each angle a to 180 - a. The darker blue shows while that direction's
// slide flag is set.
void CKrDrawingPreview::drawChevron(QPainter& painter, const QPointF& p, double size, bool left) const
{
  const bool on = left ? m_bSlideBack : m_bSlideForward;
  const double d = 0.85 * size, t = 0.375 * size;
  QPolygonF outline;
  if (left)
  {
    const QPointF p0 = GetPolarPoint(p, 0.5 * size, 0), p1 = GetPolarPoint(p0, d, 45), p2 = GetPolarPoint(p1, t, 0),
                  p3 = GetPolarPoint(p2, d, 225), p4 = GetPolarPoint(p3, d, 315), p5 = GetPolarPoint(p4, t, 180),
                  p6 = GetPolarPoint(p5, d, 135);
    outline << p0 << p1 << p2 << p3 << p4 << p5 << p6 << p0;
  }
  else
  {
    const QPointF p0 = GetPolarPoint(p, 0.5 * size, 180), p1 = GetPolarPoint(p0, d, 135),
                  p2 = GetPolarPoint(p1, t, 180), p3 = GetPolarPoint(p2, d, 315), p4 = GetPolarPoint(p3, d, 225),
                  p5 = GetPolarPoint(p4, t, 0), p6 = GetPolarPoint(p5, d, 45);
    outline << p0 << p1 << p2 << p3 << p4 << p5 << p6 << p0;
  }
  QPainterPath path;
  path.addPolygon(outline);
  painter.fillPath(path, on ? QColor(Qt::blue) : QColor(0, 162, 232));
  painter.setPen(QPen(Qt::blue, 0));
}

void CKrDrawingPreview::DrawLeftArrow(QPainter& painter, const QPointF& p, double size) const
{
  drawChevron(painter, p, size, true);
}

void CKrDrawingPreview::DrawRightArrow(QPainter& painter, const QPointF& p, double size) const
{
  drawChevron(painter, p, size, false);
}

void CKrDrawingPreview::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const int s = m_spacing, W = m_tileWidth, H = m_tileHeight;
  const int w = m_windowWidth, h = m_windowHeight;
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(0, 0, w, h);
  const int n = visibleTiles();
  for (int i = 0; i < n; ++i)
  {
    const int layoutIndex = m_tileSlots[size_t(i)];
    const int x = s + i * (W + s), y = s;
    // The count test keeps an unknown index from adding an empty entry to m_layouts.
    const OdDbObjectId id = m_layouts.count(layoutIndex) ? m_layouts[layoutIndex] : OdDbObjectId();
    const bool model = layoutIndex == 0 || IsModelSpaceLayout(id);
    const bool initialized = IsLayOutInitialized(layoutIndex);
    OdDbLayoutPtr layout = openLayout(id);
    if (layout.isNull())
    {
      // The layout is gone since the tiles were filled, so the strip closes instead of painting a
      // gap.
      hide();
      return;
    }
    const QImage image = m_previews.value(layout->getBlockTableRecordId());
    if (i == m_hoveredTile)
      painter.fillRect(QRect(x, y, W, H), QColor(218, 238, 242));
    else if (model)
    {
      painter.fillRect(QRect(x, y, W, H), QColor(46, 48, 50));
      // A model placeholder that is not hovered is painted here, the other pictures after the
      // name; the two conditions exclude each other, so a picture is drawn once.
      if (!initialized && !image.isNull())
        PaintImage(painter, image, x, y);
    }
    painter.setPen(QPen(i == m_hoveredTile ? Qt::black : Qt::white, 1));
    const QString name = AbbreviatedName(QString::fromStdWString(layout->getLayoutName().c_str()));
    // The name strip starts where the picture area ends. With a height of 170 and a spacing of 10,
    // the picture takes 20 to 150 and the name 150 to 180, the tile's bottom.
    painter.drawText(QRect(x, H - 2 * s, W, 3 * s), Qt::AlignHCenter | Qt::AlignVCenter, name);
    if (!image.isNull() && (!model || initialized || i == m_hoveredTile))
      PaintImage(painter, image, x, y);
    if (IsActiveLayout(id))
    {
      painter.setPen(QPen(QColor(116, 137, 168), 5));
      painter.drawRect(QRect(x + s, 2 * s, W - 2 * s, H - 4 * s));
    }
  }
  // Arrows appear only when layouts are left over. With 8 layouts and 5 tiles, the right one shows
  // for offsets 0 to 2 and the left one for 1 to 3.
  if (m_layoutCount > m_tileCapacity)
  {
    if (m_slideOffset > 0)
      DrawLeftArrow(painter, QPointF(0, h / 2.0), 25);
    if (m_slideOffset < m_layoutCount - m_tileCapacity)
      DrawRightArrow(painter, QPointF(w, h / 2.0), 25);
  }
}

// ---------------------------------------------------------------------------
// Pointer input

QRect CKrDrawingPreview::LeftArrowBox() const { return QRect(12, int(m_windowHeight / 2.0 - 25), 25, 50); }

// The counterpart of the left box, in window coordinates: a width of 640 gives 602.5, cut to 602.
QRect CKrDrawingPreview::RightArrowBox() const
{
  return QRect(int(m_windowWidth - 25 - 12.499990006669412), int(int(m_windowHeight / 2.0 - 25) + 0.015806111629716124),
               25, 50);
}

// Returns a tile's position, which m_tileSlots turns into a layout index, and also stores it in
// m_hoveredTile for painting. A gap gives -1: with the window at x 100, tiles of 200 and a spacing
// of 10, tile 0 covers 110 to 309 and tile 1 starts at 320.
int CKrDrawingPreview::GetTileIndexUndexMouse(const QPoint& global)
{
  const int s = m_spacing;
  int found = -1;
  // Only the tiles that show can be under the pointer.
  for (int i = 0; i < visibleTiles(); ++i)
    if (QRect(m_windowX + s + i * (m_tileWidth + s), m_windowY + s, m_tileWidth, m_tileHeight).contains(global))
    {
      found = i;
      break;
    }
  m_hoveredTile = found;
  return found;
}

void CKrDrawingPreview::mousePressEvent(QMouseEvent* event)
{
  const QPoint global = event->globalPos();
  if (!geometry().contains(global))
    hide();
  const QPoint local = global - QPoint(m_windowX, m_windowY);
  // The arrow boxes lie over the outer tiles, so they are tested first; otherwise a press on an
  // arrow would activate the layout beneath it.
  if (LeftArrowBox().contains(local))
  {
    m_bSlideBack = true;
    SlideTiles(false);
    return;
  }
  m_bSlideBack = false;
  if (RightArrowBox().contains(local))
  {
    m_bSlideForward = true;
    SlideTiles(false);
    return;
  }
  m_bSlideForward = false;
  const int tile = GetTileIndexUndexMouse(global);
  if (tile >= 0)
    ActivateLayout(m_tileSlots[size_t(tile)]);
}

void CKrDrawingPreview::mouseMoveEvent(QMouseEvent* event)
{
  const QPoint global = event->globalPos();
  if (!geometry().contains(global))
  {
    hide();
    return;
  }
  const QPoint local = global - QPoint(m_windowX, m_windowY);
  const bool back = LeftArrowBox().contains(local), forward = RightArrowBox().contains(local);
  // Away from the arrows both flags are false, and SlideTiles(bool) then returns without moving
  // anything.
  m_bSlideBack = back;
  m_bSlideForward = forward;
  if (back)
    OnHoverOverLeftArrow();
  else if (forward)
    OnHoverOverRightArrow();
  m_previousHoveredTile = GetTileIndexUndexMouse(global);
  update();
}

void CKrDrawingPreview::wheelEvent(QWheelEvent* event)
{
  m_pSlideTimer->stop();
  // Turning the wheel away from the user, a positive delta, goes back. One event moves by one tile
  // at most, since SlideTiles gets a single call.
  const bool back = event->angleDelta().y() > 0;
  m_bSlideBack = back;
  m_bSlideForward = !back;
  SlideTiles(true);
}

void CKrDrawingPreview::leaveEvent(QEvent*)
{
  SetHideMode(true, false);
  // SetHideMode keeps a window that still has the pointer inside by its own test, so the hide is
  // made explicit.
  hide();
  m_pTimer->stop();
}

void CKrDrawingPreview::OnHoverOverLeftArrow()
{
  // A restart on each move over the arrow means that the slide begins once the pointer has rested
  // there for the delay.
  m_pSlideTimer->stop();
  m_pSlideTimer->start(kSlideDelay);
}

void CKrDrawingPreview::OnHoverOverRightArrow()
{
  m_pSlideTimer->stop();
  m_pSlideTimer->start(kSlideDelay);
}

// Moves the strip by one layout, forward first if both flags are set. The offset and all slots
// change together, which keeps slot i at i plus the offset. With 8 layouts and 5 tiles the offset
// stays within 0 to 3. With true the flags are cleared after a step, so the next one needs a new
// request.
void CKrDrawingPreview::SlideTiles(bool bResetCursorPos)
{
  if (m_bSlideForward)
  {
    if (m_slideOffset >= m_layoutCount - m_tileCapacity)
      return;
    ++m_slideOffset;
    for (int& slot : m_tileSlots)
      ++slot;
  }
  else if (m_bSlideBack)
  {
    if (m_slideOffset < 1)
      return;
    --m_slideOffset;
    for (int& slot : m_tileSlots)
      --slot;
  }
  else
    return;
  if (bResetCursorPos)
    m_bSlideBack = m_bSlideForward = false;
  update();
}

// ---------------------------------------------------------------------------
// The list form and activation

void CKrDrawingPreview::ShowDrawingPreviewListView(QPoint pos)
{
  if (!m_pLayoutList)
    return;
  m_pLayoutList->clear();
  QListWidgetItem* activeItem = nullptr;
  for (int i = 0; i < m_layoutCount; ++i)
  {
    const OdDbObjectId id = m_layouts[i];
    auto* item = new QListWidgetItem(AbbreviatedName(QString::fromStdWString(GetLayoutName(id).c_str())));
    // The index travels with the item, because the shown name may be shortened and cannot identify
    // the layout.
    item->setData(kNumberRole, i);
    const bool active = IsActiveLayout(id);
    item->setData(Qt::DecorationRole, QIcon(active ? QStringLiteral(":/images/icons/command/checkmark.png")
                                                   : QStringLiteral(":/images/icons/command/blank.png")));
    item->setSizeHint(QSize(m_listWidth, QFontMetrics(item->font()).height()));
    m_pLayoutList->addItem(item);
    if (active)
      activeItem = item;
  }
  const QRect screen = screenGeometry(m_screenIndex);
  const int x = std::max(pos.x() - m_listWidth / 2, screen.left());
  // The list may take half the room below its point: on a screen 1080 high with y 200 that is 440.
  // Ten rows of 20 fit and give a height of 205; thirty rows need 600, so the list is cut to 440
  // and scrolls.
  const int limit = (screen.bottom() - screen.top() + 1 - pos.y()) / 2;
  const int rows = m_pLayoutList->count();
  const int row = rows ? m_pLayoutList->item(0)->sizeHint().height() : 0;
  if (limit > row * rows)
  {
    m_pLayoutList->setGeometry(x, pos.y(), m_listWidth, row * rows + 5);
    m_pLayoutList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pLayoutList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  else
  {
    m_pLayoutList->setGeometry(x, pos.y(), m_listWidth, limit);
    m_pLayoutList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pLayoutList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // In a cut list the active layout could lie below the visible rows.
    if (activeItem)
      m_pLayoutList->scrollToItem(activeItem, QAbstractItemView::EnsureVisible);
  }
  m_pLayoutList->show();
}

// Shared by tile clicks, the list and the menu. The index is a key of m_layouts; one that is
// unknown or whose layout no longer opens does nothing, and the preview stays as it is.
void CKrDrawingPreview::ActivateLayout(int index)
{
  auto found = m_layouts.find(index);
  if (found == m_layouts.end() || openLayout(found->second).isNull())
    return;
  const OdString name = GetLayoutName(found->second);
  // A minimized window is brought up before the switch, so that the new layout can be seen.
  if (CKrDocument* active = activeDocument())
    if (QWidget* window = active->GetDocumentWindow())
      if (window->isMinimized())
        window->showMaximized();
  if (m_pInterface)
    m_pInterface->ActivateLayout(m_pDocument, name);
  // Forced, because the pointer is normally still over the clicked tile and an unforced hide would
  // leave the window open.
  SetHideMode(true, true);
}

void CKrDrawingPreview::DocumentPreViewMenuTriggered(QAction* action)
{
  if (action)
    ActivateLayout(action->data().toInt());
}

void CKrDrawingPreview::OnDocumentPreViewClicked(QListWidgetItem* item)
{
  // The list is a separate window, so hiding the preview in ActivateLayout does not close it.
  m_pLayoutList->hide();
  if (item)
    ActivateLayout(item->data(kNumberRole).toInt());
}
