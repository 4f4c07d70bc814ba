// The preview of a sheet: recorded once from the drawing painter, rendered
// at each level on a thread of its own, the images handed over through a
// queued signal.
#include <maker/KrDrawingPainter.h>
#include <maker/KrExport.h>

#include <kit/DbDatabase.h>
#include <kit/DbPlotSettings.h>
#include <kit/OdError.h>

#include <QGuiApplication>
#include <QMetaType>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace
{
const double kMillimetresPerInch = 25.4;
// The record is kept in tenths of a millimetre: what the painter leaves out
// below a pixel (tiny texts, dense line type patterns) is then below a tenth
// of a millimetre at any level.
const double kRecordUnitsPerMillimetre = 10.0;
const OdUInt32 kRenderDpi = 150;

CKrPreviewDialog* g_previewDialog = nullptr;

// A quarter turn swaps the sides: paper of 297 x 210 with k90degrees gives 210 x 297. A half turn
// keeps them.
QSizeF turnedPaper(const OdDbPlotSettings* settings)
{
  double width = 0.0, height = 0.0;
  settings->getPlotPaperSize(width, height);
  const OdDbPlotSettings::PlotRotation rotation = settings->plotRotation();
  if (rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees)
    std::swap(width, height);
  return QSizeF(width, height);
}

// A queued signal copies its arguments into an event, for which Qt must know their types by name.
// The static makes the registration happen once, however many dialogs and handlers are built.
void registerImageTypes()
{
  static const bool registered = [] {
    qRegisterMetaType<QImage*>("QImage*");
    qRegisterMetaType<size_t>("size_t");
    return true;
  }();
  (void)registered;
}
} // namespace

const double CKrPreviewPlotter::kMaxFullPixels = 16.0e6;

// Everything is reset first, so each early return leaves the plotter unprepared with a resolution
// of 0. Only the first layout is recorded. The lock is held throughout, so the other methods that
// take it wait until the recording is done.
std::pair<OdUInt32, OdUInt32> CKrPreviewPlotter::PreparePreview(const CKrPlPlotInfo& info)
{
  std::lock_guard<std::mutex> guard(m_lock);
  m_sheet.reset();
  m_fullImage.reset();
  m_renderDpi = {0, 0};
  m_paper = QSizeF();
  if (info.layouts().empty())
    return m_renderDpi;
  const OdDbObjectId layoutId = info.layouts().first();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  OdDbDatabase* database = layoutId.database();
  if (layout.isNull() || !database)
    return m_renderDpi;
  // Validated settings take precedence; the layout's own serve when there are none.
  const OdDbPlotSettingsPtr validated = info.validatedSettings();
  const OdDbPlotSettings* settings = validated.isNull() ? layout.get() : validated.get();
  const QSizeF paper = turnedPaper(settings);
  // Written as negations so that a NaN size is refused as well.
  if (!(paper.width() > 0.0) || !(paper.height() > 0.0))
    return m_renderDpi;
  m_settings.SetPlotRotation(settings->plotRotation());
  auto sheet = std::make_shared<QPicture>();
  {
    // The block ends the painter, and with it the recording, before the picture is published in
    // m_sheet.
    QPainter painter(sheet.get());
    const QRectF target(0.0, 0.0, paper.width() * kRecordUnitsPerMillimetre,
                        paper.height() * kRecordUnitsPerMillimetre);
    painter.fillRect(target, Qt::white);
    painter.setClipRect(target);
    KrTurnPlotUpsideDown(painter, settings, target);
    KrPaintPlotPage(painter, database, layoutId, settings, target);
  }
  // Large papers render at a lower resolution.
  const double inches = paper.width() / kMillimetresPerInch * paper.height() / kMillimetresPerInch;
  double dpi = kRenderDpi;
  // A sheet of 841 x 1189 mm is about 1550 square inches, or 34.9 million pixels at 150 dpi, so it
  // drops to floor(sqrt(16e6 / 1550)) = 101 dpi. One of 210 x 297 mm needs about 2.2 million and
  // keeps 150.
  if (inches * dpi * dpi > kMaxFullPixels)
    dpi = std::floor(std::sqrt(kMaxFullPixels / inches));
  m_sheet = sheet;
  m_paper = paper;
  m_renderDpi = {OdUInt32(std::max(1.0, dpi)), OdUInt32(std::max(1.0, dpi))};
  return m_renderDpi;
}

bool CKrPreviewPlotter::IsPrepared() const
{
  std::lock_guard<std::mutex> guard(m_lock);
  return m_sheet != nullptr;
}

std::pair<OdUInt32, OdUInt32> CKrPreviewPlotter::GetRenderDpi() const
{
  std::lock_guard<std::mutex> guard(m_lock);
  return m_renderDpi;
}

// The values set first stand when there is no primary screen; a screen reporting an empty size
// replaces only the resolution.
void CKrPreviewPlotter::GetScreenParameters(unsigned& xDpi, unsigned& yDpi, unsigned& width, unsigned& height) const
{
  xDpi = yDpi = 96;
  width = 1920;
  height = 1080;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QSize size = screen->size();
  if (size.width() > 0 && size.height() > 0)
  {
    width = unsigned(size.width());
    height = unsigned(size.height());
  }
  xDpi = unsigned(std::max(1.0, screen->logicalDotsPerInchX()));
  yDpi = unsigned(std::max(1.0, screen->logicalDotsPerInchY()));
}

QSizeF CKrPreviewPlotter::GetPaperSize() const
{
  std::lock_guard<std::mutex> guard(m_lock);
  return m_paper;
}

// Renders the full image on first use and keeps it. The plotter owns the result, and the pointer
// holds until the next PreparePreview. The lock is let go in between because RenderImage takes the
// same mutex; if two callers render at once, the first image stored is kept.
QImage* CKrPreviewPlotter::GetImage()
{
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_fullImage)
      return m_fullImage.get();
    if (!m_sheet)
      return nullptr;
  }
  QImage image = RenderImage(1.0);
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_fullImage && !image.isNull())
    m_fullImage = std::make_unique<QImage>(std::move(image));
  return m_fullImage.get();
}

CKrExportSettings CKrPreviewPlotter::GetExportSettingsCopy() const
{
  std::lock_guard<std::mutex> guard(m_lock);
  return m_settings;
}

// Takes what it needs under the lock and draws without it. The shared pointer keeps the picture
// alive even if PreparePreview replaces it meanwhile. A null image means nothing is prepared, the
// scale is not a positive finite number, or the image could not be allocated.
QImage CKrPreviewPlotter::RenderImage(double scale) const
{
  std::shared_ptr<const QPicture> sheet;
  QSizeF paper;
  double dpi = 0.0;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    sheet = m_sheet;
    paper = m_paper;
    dpi = m_renderDpi.first;
  }
  if (!sheet || !(scale > 0.0) || !std::isfinite(scale))
    return QImage();
  // At 150 dpi and scale 1 this is about 5.906, so 210 x 297 mm becomes 1240 x 1754 pixels. The
  // record counts in tenths of a millimetre, hence the painter's scale is a tenth of it.
  const double pixelsPerMillimetre = dpi * scale / kMillimetresPerInch;
  const int width = std::max(1, int(std::lround(paper.width() * pixelsPerMillimetre)));
  const int height = std::max(1, int(std::lround(paper.height() * pixelsPerMillimetre)));
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return image;
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(pixelsPerMillimetre / kRecordUnitsPerMillimetre, pixelsPerMillimetre / kRecordUnitsPerMillimetre);
  painter.drawPicture(QPointF(0.0, 0.0), *sheet);
  painter.end();
  return image;
}

CKrPrintPreviewDialogBase::CKrPrintPreviewDialogBase(CKrPreviewPlotter* plotter, QObject* parent)
    : QObject(parent), m_plotter(plotter)
{
  registerImageTypes();
}

// Held by both the handler and the render thread, so it lasts as long as the longer-lived of them.
// The image sent with the signal belongs to it: a receiver must be done with the pointer before
// the handler drops the job.
struct PreviewThreadHandler::Job
{
  std::atomic<bool> aborted{false};
  std::atomic<bool> running{true};
  std::unique_ptr<QImage> image;
};

PreviewThreadHandler::PreviewThreadHandler(CKrPrintPreviewDialogBase* dialogBase) : m_base(dialogBase)
{
  registerImageTypes();
}

PreviewThreadHandler::~PreviewThreadHandler() { abortRender(true); }

bool PreviewThreadHandler::isRendering() const { return m_job && m_job->running.load(); }

bool PreviewThreadHandler::beginRender(unsigned long level, OdDbPlotSettings& /*settings*/, double scale)
{
  // After an abort without waiting, the job still counts as running until its thread notices, so a
  // new render is refused until then.
  if (isRendering() || !m_base || !m_base->GetPlotter())
    return false;
  // A finished thread stays joinable until joined, and assigning to a joinable std::thread ends
  // the program.
  resetThread();
  auto job = std::make_shared<Job>();
  m_job = job;
  const CKrPreviewPlotter* plotter = m_base->GetPlotter();
  CKrPrintPreviewDialogBase* base = m_base;
  // The thread shares only the job: an aborted render may outlive the handler.
  m_thread = std::thread([job, plotter, base, level, scale] {
    QImage image = plotter->RenderImage(scale);
    // The flag is looked at once, after the drawing: an abort does not shorten a render, it only
    // discards the result.
    if (job->aborted.load())
    {
      job->running = false;
      return;
    }
    job->image = std::make_unique<QImage>(std::move(image));
    // Cleared before the signal, so that a slot answering it finds isRendering false.
    job->running = false;
    emit base->imageRendered(job->image.get(), size_t(level));
  });
  return true;
}

void PreviewThreadHandler::resetThread()
{
  if (m_thread.joinable())
    m_thread.join();
  m_job.reset();
}

// With wait the call blocks until the drawing is finished; without it the thread runs on detached.
// The destructor waits, as destroying a joinable std::thread would end the program.
void PreviewThreadHandler::abortRender(bool wait)
{
  if (m_job)
    m_job->aborted = true;
  if (!m_thread.joinable())
    return;
  if (wait)
    m_thread.join();
  else
    m_thread.detach();
}

void KrSetPreviewDialog(CKrPreviewDialog* dialog) { g_previewDialog = dialog; }

CKrPreviewDialog* KrGetPreviewDialog() { return g_previewDialog; }
