/*
 * Shows a plot sheet as a zoomable, pannable picture, drawn from a chain of images that halve in
 * scale from level to level. The first paint or an earlier fit prepares the sheet; each image that
 * arrives then starts the render of the next. The sheet's place is held twice, exactly in m_sheet
 * and rounded in the geometry of m_holder, so code that moves one must move the other. Zoom counts
 * from the fitted rectangle m_baseRect, and m_reference holds the position a zoom step starts
 * from.
 */
#include "printpreview/KrPlotPreviewScrollArea.h"

#include "printpreview/KrLayoutState.h"

#include <maker/KrMouseWheelAccumulator.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace
{
const double kMaxZoom = 1000000.0;
const double kMinZoom = 0.000001;
const int kWheelNotch = 120;

CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

// The paper of the settings in millimetres, turned by their rotation.
QSizeF turnedPaper(const OdDbPlotSettings* settings)
{
  if (!settings)
    return QSizeF();
  double width = 0.0, height = 0.0;
  settings->getPlotPaperSize(width, height);
  const int rotation = settings->plotRotation();
  // Rotations 1 and 3 are quarter turns, so 210 x 297 becomes 297 x 210.
  if (rotation == 1 || rotation == 3)
    std::swap(width, height);
  return QSizeF(width, height);
}

QString number(double value) { return QString::number(qRound(value * 100.0) * 0.01, 'g', 8); }

QWidget* statusContainer(QStatusBar* statusBar, QWidget* content, int leftMargin)
{
  QWidget* container = new QWidget(statusBar);
  QGridLayout* layout = new QGridLayout(container);
  layout->setContentsMargins(leftMargin, 0, 4, 0);
  // Adding the content to the layout makes the container its parent, so the status bar ends up
  // owning both.
  layout->addWidget(content, 0, 0);
  return container;
}
} // namespace

CKrPlotPreviewScrollArea::CKrPlotPreviewScrollArea(CKrPlPreviewEngine* engine, QStatusBar* statusBar,
                                                   QScrollBar* verticalBar, QScrollBar* horizontalBar,
                                                   const CKrPlotSettingsArray& plotSettings,
                                                   const OdArray<OdDbObjectId>& layouts, QWidget* parent)
    : QFrame(parent), m_verticalBar(verticalBar), m_horizontalBar(horizontalBar), m_engine(engine),
      m_plotSettings(plotSettings), m_layouts(layouts),
      m_dialogBase(engine ? engine->GetPreviewPlotter() : nullptr),
      m_renderThread(std::make_unique<PreviewThreadHandler>())
{
  // Level k has the scale 1 / 2^k: 1, 0.5, 0.25 and so on.
  for (int k = 0; k < kLevels; ++k)
    m_levels[k].scale = std::ldexp(1.0, -k);

  // These widgets start without a parent; one of the two branches below gives them one, which then
  // deletes them.
  m_progressLabel = new QLabel(tr("Generating preview..."));
  m_progress = new QProgressBar();
  m_paperLabel = new QLabel();
  m_qualityLabel = new QLabel();
  m_zoomLabel = new QLabel();
  if (statusBar)
  {
    QWidget* progressContainer = new QWidget(statusBar);
    progressContainer->setMinimumHeight(24);
    QGridLayout* grid = new QGridLayout(progressContainer);
    grid->setContentsMargins(0, 0, 4, 0);
    m_progressLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_progressLabel, 0, 1);
    grid->addWidget(m_progress, 0, 2);
    statusBar->addWidget(statusContainer(statusBar, m_paperLabel, 4));
    statusBar->addWidget(statusContainer(statusBar, m_qualityLabel, 4));
    statusBar->addWidget(statusContainer(statusBar, m_zoomLabel, 4));
    statusBar->addPermanentWidget(progressContainer, 1);
  }
  else
  {
    // Without a status bar the labels belong to the canvas, unseen.
    for (QWidget* label : {static_cast<QWidget*>(m_progressLabel), static_cast<QWidget*>(m_progress),
                           static_cast<QWidget*>(m_paperLabel), static_cast<QWidget*>(m_qualityLabel),
                           static_cast<QWidget*>(m_zoomLabel)})
    {
      label->setParent(this);
      label->hide();
    }
  }
  m_progress->setMinimumWidth(200);
  m_progress->setMaximumWidth(300);
  // An empty range makes the bar show a busy state; the first image switches it to 0 to 100.
  m_progress->setRange(0, 0);
  m_progress->setValue(-1);
  m_progress->setTextVisible(false);

  setMouseTracking(true);
  if (m_verticalBar)
    connect(m_verticalBar, &QScrollBar::valueChanged, this, &CKrPlotPreviewScrollArea::onVSliderChanged);
  if (m_horizontalBar)
    connect(m_horizontalBar, &QScrollBar::valueChanged, this, &CKrPlotPreviewScrollArea::onHSliderChanged);
  const QPixmap zoomPixmap(QStringLiteral(":/images/dzoom.png"));
  m_zoomCursor = zoomPixmap.isNull() ? QCursor(Qt::SizeVerCursor)
                                     : QCursor(zoomPixmap, zoomPixmap.width() / 2, zoomPixmap.height() / 2);
  m_mode = kZoom;
  setActiveMode(kZoom);

  // The label has no parent, so the destructor deletes it. It serves as the sheet's whole-pixel
  // rectangle; the picture itself is drawn by paintEvent.
  m_holder = new QLabel();
  m_holder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_holder->setBackgroundRole(QPalette::Base);
  m_holder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  m_holder->setScaledContents(true);
  m_holder->setPixmap(QPixmap(QStringLiteral(":/images/nopreview.png")));
  const QRect held = m_holder->geometry();
  m_sheet[0] = held.x();
  m_sheet[1] = held.y();
  m_sheet[2] = held.width();
  m_sheet[3] = held.height();
}

CKrPlotPreviewScrollArea::~CKrPlotPreviewScrollArea()
{
  // Rendering is stopped before the connection and the images go, so no late image reaches a
  // canvas that is being taken apart.
  m_renderThread->abortRender(true);
  disconnect(&m_dialogBase, &CKrPrintPreviewDialogBase::imageRendered, this,
             &CKrPlotPreviewScrollArea::imageRendered);
  m_holder->setPixmap(QPixmap());
  delete m_holder;
  for (MipLevel& level : m_levels)
  {
    delete level.image;
    level.image = nullptr;
  }
}

QWidget* CKrPlotPreviewScrollArea::widget() const { return m_holder; }

const QImage* CKrPlotPreviewScrollArea::levelImage(int level) const
{
  return level >= 0 && level < kLevels ? m_levels[level].image : nullptr;
}

bool CKrPlotPreviewScrollArea::levelRequested(int level) const
{
  return level >= 0 && level < kLevels && m_levels[level].requested;
}

// m_mode is the mode the user chose; m_activeMode may differ for a while, as when the middle
// button pans. Releasing the button returns to m_mode.
void CKrPlotPreviewScrollArea::setMode(InteractingMode mode)
{
  m_mode = mode;
  setActiveMode(mode);
}

void CKrPlotPreviewScrollArea::setActiveMode(InteractingMode mode)
{
  // Until the first level in the render order has an image, even an empty one, the wait cursor
  // stays. imageRendered calls this again with the unchanged mode, and m_waitCursor lets that call
  // through to set the real cursor.
  const int initial = m_order[0];
  if (m_levels[initial].image)
  {
    if (!m_waitCursor && mode == m_activeMode)
      return;
    m_waitCursor = false;
    m_activeMode = mode;
    switch (mode)
    {
    case kZoom:
      setCursor(m_zoomCursor);
      break;
    case kZoomWindow:
      setCursor(Qt::ArrowCursor);
      break;
    default:
      setCursor(Qt::OpenHandCursor);
      break;
    }
    return;
  }
  setCursor(Qt::WaitCursor);
  m_waitCursor = true;
  // The mode asked for meanwhile is the one the first image brings.
  m_activeMode = mode;
}

// Takes the first level whose scale lies below the asked one, then may go one finer. For 0.3 that
// is level 2 (0.25), and 0.05 above it is not past the middle of 0.25 to 0.5, so 2 stays; 0.4 is
// 0.15 above and gives level 1.
int CKrPlotPreviewScrollArea::MipLevelFor(double scale)
{
  int level = kLevels - 1;
  for (int k = 0; k < kLevels; ++k)
    if (scale > std::ldexp(1.0, -k))
    {
      level = k;
      break;
    }
  // Scales of 1/128 and less take the coarsest level.
  if (level == 0)
    return 0;
  const double lower = std::ldexp(1.0, -level), upper = lower * 2.0;
  // The step to the finer level applies only where the gap between levels is at least 0.1, which
  // ends with level 3 (0.125 to 0.25); coarser levels are kept as found.
  if (upper - lower >= 0.1 && scale - lower > (upper - lower) / 2.0)
    --level;
  return level;
}

// Puts the wanted level first, then the next finer, the full image, the remaining finer ones and
// last the coarser ones. Starting at 4 the order begins 4, 3, 0, 2, 1, 5. Each level appears once.
std::array<unsigned char, CKrPlotPreviewScrollArea::kLevels> CKrPlotPreviewScrollArea::RenderOrderFor(int first)
{
  first = std::max(0, std::min(kLevels - 1, first));
  std::array<unsigned char, kLevels> order{};
  bool taken[kLevels] = {};
  int count = 0;
  auto take = [&](int level) {
    // Repeats are dropped here: starting at 1, level 0 is offered both as the next finer one and
    // as the full image.
    if (level >= 0 && level < kLevels && !taken[level])
    {
      taken[level] = true;
      order[count++] = static_cast<unsigned char>(level);
    }
  };
  if (first == 0)
    for (int k = 0; k < kLevels; ++k)
      take(k);
  else
  {
    take(first);
    take(first - 1);
    take(0);
    for (int k = first - 2; k >= 1; --k)
      take(k);
    for (int k = first + 1; k < kLevels; ++k)
      take(k);
  }
  return order;
}

// The size of the sheet in pixels at the plotter's compatible dpi, which bounds the zoom and is
// the base of the percentage shown. Before the sheet is prepared it falls back on the first plot
// settings.
QRectF CKrPlotPreviewScrollArea::getDeviceCanvasDimensions() const
{
  const OdDbPlotSettings* settings = m_settings.get();
  if (!settings && !m_plotSettings.empty())
    settings = m_plotSettings.first().get();
  const QSizeF paper = turnedPaper(settings);
  std::pair<OdUInt32, OdUInt32> dpi{CKrPreviewPlotter::kCompatibleDpi, CKrPreviewPlotter::kCompatibleDpi};
  if (m_engine)
    dpi = m_engine->GetPreviewPlotter()->GetCompatibleDpi();
  return CKrExportSettings::ConvertUnits(QRectF(QPointF(0, 0), paper), OdDbPlotSettings::kMillimeters,
                                         OdDbPlotSettings::kPixels, dpi.first, dpi.second);
}

// Width and height come in millimetres whatever the units: 215.9 x 279.4 in inches reads 8.5" x
// 11".
QString CKrPlotPreviewScrollArea::paperText(double width, double height, int units) const
{
  if (units == OdDbPlotSettings::kInches)
  {
    const QRectF inches = CKrExportSettings::ConvertUnits(QRectF(0, 0, width, height), OdDbPlotSettings::kMillimeters,
                                                          OdDbPlotSettings::kInches, 0, 0);
    return tr("Paper size: %1").arg(number(inches.width())) + QLatin1Char('"') +
           tr(" x %2").arg(number(inches.height())) + QLatin1Char('"');
  }
  return tr("Paper size: %1mm x %2mm").arg(number(width), number(height));
}

void CKrPlotPreviewScrollArea::computeInitialRenderSettings()
{
  // Sizes above zero mark the sheet as prepared. While they are zero, a further call runs the
  // whole preparation again.
  if (m_fullWidth > 0.0 && m_fullHeight > 0.0)
    return;
  m_renderThread = std::make_unique<PreviewThreadHandler>(&m_dialogBase);
  // Queued, so the slot runs from the event loop of the canvas's thread; unique, so a repeated
  // preparation does not connect twice.
  connect(&m_dialogBase, &CKrPrintPreviewDialogBase::imageRendered, this, &CKrPlotPreviewScrollArea::imageRendered,
          Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));

  m_settings = OdDbPlotSettings::createObject();
  const OdDbPlotSettings* first = m_plotSettings.empty() ? nullptr : m_plotSettings.first().get();
  // Declared outside the block so that the layout stays open while first points to it.
  OdDbLayoutPtr firstLayout;
  if (!first && !m_layouts.empty())
  {
    firstLayout = OdDbLayout::cast(m_layouts.first().openObject());
    first = firstLayout.get();
  }
  KrCopyPlotSettings(first, m_settings.get());

  CKrPreviewPlotter* plotter = m_engine ? m_engine->GetPreviewPlotter() : nullptr;
  m_renderDpi = {0, 0};
  if (plotter)
  {
    CKrPlPlotInfo info;
    info.setLayouts(m_layouts);
    info.setOverrideSettings(m_plotSettings);
    CKrPlPlotInfoValidator validator;
    validator.setMediaMatchingPolicy(2);
    if (validator.validate(info) == eOk)
    {
      // The settings as they are printed: a sheet without a paper size has the default paper.
      if (!info.validatedSettings().isNull())
        KrCopyPlotSettings(info.validatedSettings().get(), m_settings.get());
      try
      {
        // The layouts carry the previewed settings while the sheet is recorded, and theirs again after.
        CKrLayoutState state(m_layouts, info);
        // The returned dpi sets the size of the full image below. If this raises, the layouts are
        // restored as state leaves its scope, and the dpi goes back to zero.
        m_renderDpi = plotter->PreparePreview(info);
      }
      catch (const OdError&)
      {
        m_renderDpi = {0, 0};
      }
    }
  }

  const QRectF device = getDeviceCanvasDimensions();
  m_deviceWidth = device.width();
  m_deviceHeight = device.height();
  const QSizeF paper = turnedPaper(m_settings.get());

  const std::pair<OdUInt32, OdUInt32> compatible =
      plotter ? plotter->GetCompatibleDpi()
              : std::pair<OdUInt32, OdUInt32>{CKrPreviewPlotter::kCompatibleDpi, CKrPreviewPlotter::kCompatibleDpi};
  m_qualityLabel->setText(compatible.first == compatible.second
                              ? tr("Print quality: %1dpi").arg(compatible.first)
                              : tr("Print quality: %1x%2dpi").arg(compatible.first).arg(compatible.second));
  m_paperLabel->setText(paperText(paper.width(), paper.height(), m_settings->plotPaperUnits()));

  const QRectF full = CKrExportSettings::ConvertUnits(QRectF(QPointF(0, 0), paper), OdDbPlotSettings::kMillimeters,
                                                      OdDbPlotSettings::kPixels, m_renderDpi.first, m_renderDpi.second);
  m_fullWidth = qRound(full.width());
  m_fullHeight = qRound(full.height());

  unsigned xDpi = 0, yDpi = 0, screenWidth = 1920, screenHeight = 1080;
  if (plotter)
    plotter->GetScreenParameters(xDpi, yDpi, screenWidth, screenHeight);
  int firstLevel = kLevels - 1;
  // The first level should suit the fitted sheet, which takes 0.8 of the screen, with 5 percent to
  // spare. For a 6000 x 4000 sheet on 1920 x 1080 the scales are 0.269 and 0.227; the smaller
  // gives level 2, an image of about 1500 x 1000.
  if (m_fullWidth > 0.0 && m_fullHeight > 0.0)
    firstLevel = MipLevelFor(std::min(screenWidth * 0.8 * 1.05 / m_fullWidth, screenHeight * 0.8 * 1.05 / m_fullHeight));
  m_order = RenderOrderFor(firstLevel);
  m_orderPosition = 0;
}

int CKrPlotPreviewScrollArea::computeVisibleMip(QSizeF size) const
{
  if (!(m_fullWidth > 0.0) || !(m_fullHeight > 0.0))
    return kLevels - 1;
  return MipLevelFor(std::min(size.width() / m_fullWidth, size.height() / m_fullHeight));
}

// Asks for one level unless it has an image or is already under way, so callers may repeat a
// request without starting a second render.
void CKrPlotPreviewScrollArea::beginRenderStep(unsigned long level)
{
  if (level >= unsigned(kLevels))
    return;
  MipLevel& mip = m_levels[level];
  if (mip.image || mip.requested)
    return;
  // Nothing was prepared: no render is asked for, the sheet stays grey.
  if (!(m_fullWidth > 0.0) || !(m_fullHeight > 0.0) || m_settings.isNull())
    return;
  mip.requested = true;
  // A refused render clears the mark again, which leaves the level open for a later attempt.
  if (!m_renderThread->beginRender(level, *m_settings.get(), mip.scale))
    mip.requested = false;
}

int CKrPlotPreviewScrollArea::levelWithImageCount() const
{
  int count = 0;
  for (const MipLevel& level : m_levels)
    if (level.image)
      ++count;
  return count;
}

void CKrPlotPreviewScrollArea::imageRendered(QImage* image, size_t level)
{
  if (level >= size_t(kLevels))
    return;
  MipLevel& mip = m_levels[level];
  delete mip.image;
  // The canvas keeps its own copy. A missing image is stored as an empty one, so the level counts
  // as answered and is not asked for again.
  mip.image = image ? new QImage(*image) : new QImage();
  m_renderThread->resetThread();
  update();
  setActiveMode(m_activeMode);

  const int count = levelWithImageCount();
  if (count == 1)
    m_progress->setRange(0, 100);
  // Four levels count as complete: one image shows 25, two 50, three 75, and from the fourth on
  // the bar and its label are hidden.
  const int value = qRound(float(std::min(count, 4)) * 0.25f * 100.0f);
  m_progress->setValue(value);
  if (value >= 100)
  {
    m_progress->hide();
    m_progressLabel->hide();
  }

  // The level that suits the sheet as now zoomed goes ahead of the planned order. Each branch
  // starts at most one render and returns; the next image continues from here.
  const int visible = computeVisibleMip(QSizeF(m_sheet[2], m_sheet[3]));
  if (!m_levels[visible].image && !m_levels[visible].requested)
  {
    beginRenderStep(visible);
    return;
  }
  while (m_orderPosition < kLevels)
  {
    const int next = m_order[m_orderPosition++];
    if (!m_levels[next].image && !m_levels[next].requested)
    {
      beginRenderStep(next);
      return;
    }
  }
  // The order has been walked through by now; this picks up levels whose request was refused.
  for (int k = 0; k < kLevels; ++k)
    if (!m_levels[k].image && !m_levels[k].requested)
    {
      beginRenderStep(k);
      return;
    }
}

// Fills the chain from the plotter's full image without rendering. Levels that already have a
// picture keep it, and the others are halved from the level before, so the loop must run from fine
// to coarse.
void CKrPlotPreviewScrollArea::generateMipMaps()
{
  CKrPreviewPlotter* plotter = m_engine ? m_engine->GetPreviewPlotter() : nullptr;
  QImage* full = plotter ? plotter->GetImage() : nullptr;
  if (!full)
    return;
  delete m_levels[0].image;
  m_levels[0].image = new QImage(*full);
  bool made = false;
  for (int k = 1; k < kLevels; ++k)
  {
    if (m_levels[k].image && !m_levels[k].image->isNull())
      continue;
    const QImage* above = m_levels[k - 1].image;
    delete m_levels[k].image;
    m_levels[k].image = new QImage(above->scaled(int(above->width() * 0.5), int(above->height() * 0.5),
                                                 Qt::KeepAspectRatio, Qt::SmoothTransformation));
    made = true;
  }
  if (made)
    update();
}

// The exact values are kept because repeated zoom steps on rounded ones would drift; the holder
// gets the rounded rectangle that hit tests and scroll bars use.
void CKrPlotPreviewScrollArea::setSheet(double x, double y, double width, double height)
{
  m_sheet[0] = x;
  m_sheet[1] = y;
  m_sheet[2] = width;
  m_sheet[3] = height;
  m_holder->setGeometry(qRound(x), qRound(y), qRound(width), qRound(height));
}

// Panning and the scroll bars move the sheet without coming here, so the press and wheel handlers
// refresh the reference before a zoom reads it.
void CKrPlotPreviewScrollArea::setReference(const double geometry[4])
{
  std::copy(geometry, geometry + 4, m_reference);
}

void CKrPlotPreviewScrollArea::reset()
{
  // The sizes come from the prepared sheet; a fit asked for before the first paint prepares it.
  computeInitialRenderSettings();
  const double fw = qRound(m_fullWidth), fh = qRound(m_fullHeight);
  if (!(fw > 0.0) || !(fh > 0.0))
    return;
  const double cw = width(), ch = height();
  // The sheet takes at most 0.8 of the canvas either way. For 4000 x 2000 on a 1000 x 600 canvas
  // the factor is min(0.2, 0.24) = 0.2, giving 800 x 400 at (100, 100).
  const double g = std::min(cw * 0.8 / fw, 0.8 * ch / fh);
  const double w = qRound(fw * g), h = qRound(g * fh);
  const double x = std::trunc(cw * 0.5) - std::trunc(0.5 * w);
  const double y = std::trunc(ch * 0.5) - std::trunc(h * 0.5);
  setSheet(x, y, w, h);
  setReference(m_sheet);
  // Zoom 1 means this fitted size, so m_zoom and m_baseRect have to be set together.
  m_zoom = 1.0;
  m_baseRect = m_holder->geometry();
  widgetChanged();
  update();
}

// Caps a proposed sheet at the device width and lowers zoom to match. Only the size is corrected
// and the top left corner stays, so callers work out the position again.
QRectF CKrPlotPreviewScrollArea::limitZoom(QRectF proposed, double& zoom)
{
  if (m_baseRect.isEmpty())
    return proposed;
  const QRectF device = getDeviceCanvasDimensions();
  m_deviceWidth = device.width();
  m_deviceHeight = device.height();
  if (!(proposed.width() > m_deviceWidth || proposed.height() > m_deviceHeight))
    return proposed;
  // With a fitted width of 800 and a device width of 2000 the maximum is 2.5; a zoom of 3
  // proposing 2400 comes back as 2000. The fitted size itself is always allowed.
  const double maximum = std::max(m_deviceWidth / m_baseRect.width(), 1.0);
  if (zoom > maximum + 1e-8)
  {
    proposed.setSize(proposed.size() * (maximum / zoom));
    zoom = maximum;
  }
  return proposed;
}

// Scales the sheet about the point c, which stays over the same spot of the drawing. On false
// nothing has changed, and callers need not update the scroll bars.
bool CKrPlotPreviewScrollArea::zoomGeom(double factor, QPointF c, bool)
{
  if (m_zoom > kMaxZoom || m_zoom < kMinZoom)
    return false;
  const double rx = m_reference[0], ry = m_reference[1];
  auto step = [&](double f, double& x, double& y, double& w, double& h) {
    // Both edges move away from c by f. With c at 500, the reference at 100, a width of 800 and f
    // = 1.5, x becomes -100 and the width 400 * 1.5 + 600 = 1200.
    x = c.x() - f * (c.x() - rx);
    y = c.y() - f * (c.y() - ry);
    w = ((m_baseRect.width() * m_zoom) + rx - c.x()) * f + c.x() - x;
    h = ((m_baseRect.height() * m_zoom) + ry - c.y()) * f + c.y() - y;
  };
  double x, y, w, h;
  step(factor, x, y, w, h);
  // A sheet under two pixels both ways is refused, as is a zero or negative factor, which a long
  // drag can produce.
  if (w < 2.0 && h < 2.0)
    return false;
  double zoom = m_zoom * factor;
  const QRectF limited = limitZoom(QRectF(x, y, w, h), zoom);
  if (limited.size() != QSizeF(w, h))
    step(zoom / m_zoom, x, y, w, h); // the step again, to the maximum, about the same point
  m_zoom = zoom;
  setSheet(x, y, w, h);
  setReference(m_sheet);
  return true;
}

bool CKrPlotPreviewScrollArea::zoomGeom(double factor, QPoint centre, bool unused)
{
  return zoomGeom(factor, QPointF(centre), unused);
}

void CKrPlotPreviewScrollArea::widgetChanged()
{
  const QRect sheet = m_holder->geometry();
  auto follow = [](QScrollBar* bar, int position, int length, int extent) {
    if (!bar)
      return;
    // Without the blocker, setting the range and value would call the slider slots, which would
    // move the sheet again.
    const QSignalBlocker blocker(bar);
    if (position >= 0 && position + length <= extent)
    {
      bar->setEnabled(false);
      bar->setRange(0, 0);
      bar->setValue(0);
      return;
    }
    bar->setEnabled(true);
    // The bar value is the sheet's position. A sheet of 1000 at -200 in a canvas of 600 gets the
    // range -401 to 1. The range is widened to take in the present position, since the bar would
    // otherwise clamp it.
    const int m = extent - length - 1;
    if (position >= 0)
      bar->setRange(m, position);
    else
      bar->setRange(std::min(m, position), 1);
    bar->setValue(position);
  };
  follow(m_verticalBar, sheet.y(), sheet.height(), height());
  follow(m_horizontalBar, sheet.x(), sheet.width(), width());
}

void CKrPlotPreviewScrollArea::onVSliderChanged(int value)
{
  // A disabled bar stands for a sheet that fits, whose position the bar's zero does not describe.
  if (!m_verticalBar || !m_verticalBar->isEnabled())
    return;
  m_holder->move(m_holder->x(), value);
  m_sheet[1] = value;
  update();
}

void CKrPlotPreviewScrollArea::onHSliderChanged(int value)
{
  if (!m_horizontalBar || !m_horizontalBar->isEnabled())
    return;
  m_holder->move(value, m_holder->y());
  m_sheet[0] = value;
  update();
}

void CKrPlotPreviewScrollArea::mousePressEvent(QMouseEvent* event)
{
  m_pressPoint = event->pos();
  m_sheetPositionAtPress = m_holder->pos();
  m_savedPosition = m_holder->pos();
  m_savedRect = m_holder->geometry();
  // Dragging to zoom starts from here, so an earlier pan has to be taken into the reference now.
  setReference(m_sheet);
  m_lastPointer = event->pos();
  m_band = QRect();
  // Pans for as long as the button is down; m_mode is left alone for the release to restore.
  if (event->buttons() & Qt::MiddleButton)
    setActiveMode(kPan);
  update();
}

void CKrPlotPreviewScrollArea::mouseMoveEvent(QMouseEvent* event)
{
  const Qt::MouseButtons buttons = event->buttons();
  switch (m_activeMode)
  {
  case kPan:
    if (buttons & (Qt::LeftButton | Qt::MiddleButton))
    {
      // Measured from the press point, not from the last move, so a lost move event leaves no
      // error behind.
      const QPoint to = event->pos() - m_pressPoint + m_sheetPositionAtPress;
      m_holder->move(to);
      m_sheet[0] = to.x();
      m_sheet[1] = to.y();
      widgetChanged();
      update();
    }
    break;
  case kZoom:
    if (buttons & Qt::LeftButton)
    {
      // Dragging up enlarges: 30 pixels up on a canvas 600 high gives 1.05. Each move counts from
      // the last pointer position, as the factors multiply.
      const double factor = double(m_lastPointer.y() - event->pos().y()) / height() + 1.0;
      if (zoomGeom(factor, QPointF(width() * 0.5, height() * 0.5)))
        widgetChanged();
      m_lastPointer = event->pos();
      update();
    }
    break;
  case kZoomWindow:
    if (buttons & Qt::LeftButton)
    {
      m_band = QRect(m_pressPoint, event->pos());
      update();
    }
    else
      update(); // the marker beside the pointer follows it
    break;
  }
}

void CKrPlotPreviewScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
  // On release buttons() no longer holds the button let go, so this waits while the left one is
  // still down.
  if (event->buttons() & Qt::LeftButton)
    return;
  // A sheet that was never fitted has no size to zoom from.
  const bool fitted = !m_baseRect.isEmpty() && m_sheet[2] > 0.0 && m_sheet[3] > 0.0;
  if (fitted && (!m_band.isEmpty() || !m_band.normalized().isEmpty()))
  {
    QRect band = m_band.normalized();
    band.setWidth(band.width() + 1);
    band.setHeight(band.height() + 1);
    const double cw = width(), ch = height();
    // The smaller ratio keeps the whole band in view: a 200 x 150 band on a 1000 x 600 canvas
    // gives min(4, 5) = 4.
    const double s = std::min(ch / band.height(), cw / band.width());
    const QPoint centre(band.x() + band.width() / 2, band.y() + band.height() / 2);
    // The band's centre as a fraction of the sheet, taken before the resize; below, the same
    // fraction of the new size is put at the middle of the canvas.
    const double rx = (centre.x() - m_sheet[0]) / m_sheet[2];
    const double ry = (centre.y() - m_sheet[1]) / m_sheet[3];
    double zoom = m_sheet[2] * s / m_baseRect.width();
    const QRectF size = limitZoom(QRectF(0, 0, m_sheet[2] * s, m_sheet[3] * s), zoom);
    m_zoom = zoom;
    const double x = std::trunc(cw * 0.5) - qRound(rx * size.width());
    const double y = std::trunc(ch * 0.5) - qRound(ry * size.height());
    setSheet(x, y, size.width(), size.height());
    setReference(m_sheet);
    widgetChanged();
    update();
  }
  m_band = QRect();
  setActiveMode(m_mode);
  update();
}

void CKrPlotPreviewScrollArea::wheelEvent(QWheelEvent* event)
{
  // The wheel is swallowed while the middle button is down, so a pan does not turn into a zoom.
  if (event->buttons() & Qt::MiddleButton)
  {
    event->accept();
    return;
  }
  m_savedPosition = m_holder->pos();
  m_savedRect = m_holder->geometry();
  setReference(m_sheet);
  if (m_mode != kZoom)
    return;
  CKrHostAppServices* services = hostServices();
  const double zoomFactor = services ? services->getZOOMFACTOR() : 60;
  const bool reversed = services && services->getZOOMWHEEL() == 1;
  int delta = event->angleDelta().y();
  if (reversed)
    delta = -delta;
  CKrMouseWheelAccumulator& accumulator = CKrMouseWheelAccumulator::instance();
  int accumulated = accumulator.getAccumulatedDelta(delta, 0);
  // A zoom factor of 60 gives 0.9: a notch down multiplies by 0.9 and a notch up by 1 / 0.9, so
  // one undoes the other.
  const double m = 1.0 - zoomFactor / 600.0;
  double factor = 1.0;
  while (std::abs(accumulated) >= kWheelNotch)
  {
    if (accumulated > 0)
    {
      factor *= 1.0 / m;
      accumulated -= kWheelNotch;
    }
    else
    {
      factor *= m;
      accumulated += kWheelNotch;
    }
  }
  // What is left below a full notch is kept for the next event, which lets fine wheels add up: 150
  // makes one notch and leaves 30.
  accumulator.setAccumulatedDelta(accumulated, 0);
  const QPointF at = event->position();
  if (zoomGeom(factor, QPoint(qRound(at.x()), qRound(at.y()))))
    widgetChanged();
  update();
}

void CKrPlotPreviewScrollArea::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  const QRect held = m_holder->geometry();
  const QSize size = event->size();
  // Only a sheet lying wholly inside the new canvas is fitted again; one zoomed or moved past an
  // edge keeps its place and size.
  if (held.x() >= 0 && held.y() >= 0 && held.right() < size.width() && held.bottom() < size.height())
    reset();
}

// Picks the image closest above the shown size, so that it is scaled down and not up. With 4000 x
// 3000, 2000 x 1500 and 1000 x 750 at hand and a sheet of 1200 x 900, the surpluses are 4900, 1400
// and -350, and the second wins. With none larger the finest is used; kLevels means no image.
int CKrPlotPreviewScrollArea::chooseLevel() const
{
  int choice = kLevels;
  for (int k = 0; k < kLevels; ++k)
    if (m_levels[k].image)
    {
      choice = k;
      break;
    }
  const double w = m_sheet[2], h = m_sheet[3];
  if (m_fullWidth * m_fullHeight > w * h)
  {
    int best = 0x0FFFFFFF;
    for (int k = 0; k < kLevels; ++k)
    {
      const QImage* image = m_levels[k].image;
      if (!image)
        continue;
      const int d = int(std::trunc(image->width() - w + image->height() - h));
      if (d > 0 && d < best)
      {
        best = d;
        choice = k;
      }
    }
  }
  return choice;
}

void CKrPlotPreviewScrollArea::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::HighQualityAntialiasing);

  if (!m_levels[kLevels - 1].image && !m_initialRenderStarted)
  {
    m_initialRenderStarted = true;
    computeInitialRenderSettings();
    // The position is not advanced here; imageRendered meets this level again and skips it because
    // it then has an image.
    beginRenderStep(m_order[m_orderPosition]);
  }

  const QRectF sheet = sheetGeometry();
  const double x = sheet.x(), y = sheet.y(), w = sheet.width(), h = sheet.height();
  if (m_deviceWidth > 0.0)
  {
    // 100 percent is the sheet at the plotter's compatible dpi: a width of 1200 against a device
    // width of 2000 shows 60.
    const int percent = qRound(w / m_deviceWidth * 100.0);
    m_zoomLabel->setText(percent == 100 ? tr("Zoom: %1% (maximum)").arg(100) : tr("Zoom: %1%").arg(percent));
  }

  const int choice = chooseLevel();
  const int level = std::min(choice, kLevels - 1);
  const QImage* a = m_levels[level].image;
  const QImage* b = level + 1 < kLevels ? m_levels[level + 1].image : nullptr;
  if (!a || a->isNull())
  {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 245, 245));
    painter.fillRect(sheet, QBrush(Qt::black, Qt::SolidPattern));
  }
  else if (!b || b->isNull())
    painter.drawImage(sheet, *a);
  else
  {
    // Tells how far the sheet has shrunk from the width of a towards that of b: with 2000, 1000
    // and a sheet of 1200 it is 0.8. A sheet wider than a gives a negative value, and only a is
    // drawn.
    const float t = float((a->width() - w) / double(a->width() - b->width()));
    if (t < 0.9999f)
      painter.drawImage(sheet, *a);
    if (t > 0.001f)
    {
      const double opacity = painter.opacity();
      // The tenth power holds the coarser image back until the sheet nears its size: 0.5 gives
      // about 0.001 and 0.8 about 0.11. This softens the change of level while zooming.
      if (t < 1.0f)
        painter.setOpacity(std::pow(double(t), 10.0));
      if (t > 0.05f)
        painter.drawImage(sheet, *b);
      if (t < 1.0f)
        painter.setOpacity(opacity);
    }
  }
  painter.setPen(a ? QColor(Qt::black) : QColor(50, 50, 50));
  painter.drawRect(QRectF(x - 1, y - 1, w + 1, h + 1));

  if (m_activeMode == kZoomWindow)
  {
    painter.setPen(Qt::black);
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    painter.drawRect(QRect(pointer + QPoint(20, 20), pointer + QPoint(35, 30)));
    if (!m_band.isEmpty() || !m_band.normalized().isEmpty())
      painter.drawRect(m_band);
  }

  const QBrush shadow(Qt::black, Qt::SolidPattern);
  // Two strips set off by 10 pixels make a shadow along the bottom and right edges, clear of the
  // sheet itself.
  painter.fillRect(QRectF(x + 10, y + h + 0.5, w, 9.5), shadow);
  painter.fillRect(QRectF(x + w + 0.5, y + 10, 9.5, h), shadow);
}

QSize CKrPlotPreviewScrollArea::getImageSize() const { return QSize(qRound(m_fullWidth), qRound(m_fullHeight)); }

QRect CKrPlotPreviewScrollArea::fitImageAspect(QRect rect) const
{
  if (!(m_fullWidth > 0.0) || !(m_fullHeight > 0.0) || rect.isEmpty())
    return QRect(rect.topLeft(), QSize(0, 0));
  // The smaller ratio fits both sides: 4000 x 2000 into 1000 x 1000 gives 1000 x 500, at the same
  // top left corner and with fractions cut off.
  const double scale = std::min(rect.width() / m_fullWidth, rect.height() / m_fullHeight);
  return QRect(rect.topLeft(), QSize(int(m_fullWidth * scale), int(m_fullHeight * scale)));
}

QSize CKrPlotPreviewScrollArea::getScreenImageSize() const { return fitImageAspect(rect()).size(); }

QRect CKrPlotPreviewScrollArea::computeViewIntersection(const QRect& view) const
{
  return view.intersected(m_holder->geometry());
}

QSize CKrPlotPreviewScrollArea::computeRenderBufferSize() const
{
  QSize screenSize(1920, 1080);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    if (!screen->size().isEmpty())
      screenSize = screen->size();
  const QSize own = size();
  // Width decides and height counts only on a tie, so the result is one of the two sizes whole,
  // never a mix of both.
  if (own.width() != screenSize.width())
    return own.width() > screenSize.width() ? own : screenSize;
  return own.height() >= screenSize.height() ? own : screenSize;
}
