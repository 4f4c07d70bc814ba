// Plotting and export of the maker's libraries: the layouts they plot, the
// plot information and its validation, the preview of a sheet rendered
// level by level on a thread of its own, and the plot of a sheet through
// Qt's print support.
#pragma once

#include <kit/DbLayout.h>
#include <kit/DbObjectId.h>
#include <kit/OdArray.h>
#include <kit/OdString.h>

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPicture>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// A layout of a drawing as the plotting sees it.
class CKrLayout
{
public:
  explicit CKrLayout(const OdDbObjectId& layoutId);

  // Whether the id names a layout.
  bool isValid() const { return !m_layout.isNull(); }
  // The layout's plot settings; null when it is not valid.
  const OdDbPlotSettings* getPlotSettings() const { return m_layout.get(); }

private:
  OdDbLayoutPtr m_layout;
};

// The named plot settings each sheet uses, by sheet name: one map for the
// process, read on first use from the user's configuration folder
// ("sheetplotsettings.ini") and written back by CKrPlotSettingsBase_save.
std::map<OdString, OdString>& CKrPlotSettingsBase_sheet2plotsettings();
// Whether a sheet's plot settings follow it when it is renamed; on at start.
bool CKrPlotSettingsBase_isCopyPlotSettingsEnabled();
void CKrPlotSettingsBase_enableCopyPlotSettings(bool enable);
// The map has changed: the plotting takes it up.
void CKrPlotSettingsBase_update();
// Writes the map; false when the file could not be written.
bool CKrPlotSettingsBase_save();

// Where sheets keep what they print with: 4 for named print configurations,
// any other value for page layouts of the drawing. Read from "StorageType"
// of the map's file (0 when it has none).
class CKrPlotSettingsBase
{
public:
  static int defaultStorageType();
  static void setDefaultStorageType(int type);
};

// --- Plot information, preview and plotting of sheets ----------------------

class OdDbDatabase;
class QPainter;
class QPrinter;

typedef OdArray<OdDbPlotSettingsPtr> CKrPlotSettingsArray;

// Copies what plots a sheet from one set of plot settings to another; a
// layout that receives them keeps its name, its block and whether it is the
// model. Null on either side does nothing.
void KrCopyPlotSettings(const OdDbPlotSettings* from, OdDbPlotSettings* to);

// The settings of an export (and of a prepared preview), and conversions of
// their units.
class CKrExportSettings
{
public:
  CKrExportSettings() = default;
  // The layout to export, plot settings that replace its own (may be null),
  // the file to write and whether the export may ask the user (it never does).
  CKrExportSettings(const OdDbObjectId& layoutId, const OdDbPlotSettings* plotSettings, const QString& path,
                    bool interactive);

  // Units as OdDbPlotSettings::PlotPaperUnits gives them: 0 inches,
  // 1 millimetres, 2 pixels (at the given resolution, dots per inch).
  static QRectF ConvertUnits(const QRectF& rect, int fromUnit, int toUnit, double xResolution, double yResolution);

  int GetPlotRotation() const { return m_rotation; }
  void SetPlotRotation(int rotation) { m_rotation = rotation; }

  const OdDbObjectId& GetLayoutId() const { return m_layoutId; }
  const OdDbPlotSettings* GetPlotSettings() const { return m_plotSettings.get(); }
  const QString& GetPath() const { return m_path; }
  void SetDPI(double x, double y) { m_dpiX = x; m_dpiY = y; }
  double GetDPIX() const { return m_dpiX; }
  double GetDPIY() const { return m_dpiY; }
  // The paper and the part of it the picture fills, in millimetres.
  void SetPaperRect_mm(const QRectF& rect) { m_paper = rect; }
  const QRectF& GetPaperRect_mm() const { return m_paper; }
  void SetPageRect_mm(const QRectF& rect) { m_page = rect; }
  const QRectF& GetPageRect_mm() const { return m_page; }
  // The layouts of a document export (a PDF of several pages), in order.
  void SetLayoutIdArray(const OdArray<OdDbObjectId>& layouts) { m_layouts = layouts; }
  const OdArray<OdDbObjectId>& GetLayoutIdArray() const { return m_layouts; }
  void SetScaledToFit(bool fit) { m_scaledToFit = fit; }
  bool IsScaledToFit() const { return m_scaledToFit; }
  // 1: every page takes the paper size set here, not the layout's own.
  void SetPaperOverride(int mode) { m_paperOverride = mode; }
  int GetPaperOverride() const { return m_paperOverride; }

private:
  int m_rotation = 0;
  OdDbObjectId m_layoutId;
  OdDbPlotSettingsPtr m_plotSettings;
  QString m_path;
  double m_dpiX = 96.0, m_dpiY = 96.0;
  QRectF m_paper, m_page;
  OdArray<OdDbObjectId> m_layouts;
  bool m_scaledToFit = false;
  int m_paperOverride = 0;
};

// The export library: pictures and PDF files of a drawing's layouts.
class CKrExport
{
public:
  // Values of the formats.
  enum _ExportFormat
  {
    eBMP = 1,
    eEMF = 4,
    eJPG = 8,
    ePDF = 16,
    ePNG = 17,
    eSLD = 20,
    eSVG = 24,
    eTIFF = 32
  };
  // The screen's resolution in dots per inch and its size in pixels; any
  // pointer may be null. 96 dots per inch and 1920 x 1080 without a screen.
  static void GetScreen(double* xDpi, double* yDpi, int* width, int* height);
  // Writes the file of the settings: a picture of the settings' layout at
  // the page size (pixels at the resolution), or for PDF one page per layout
  // of the array. An existing file is replaced only by a complete new one.
  // False, with the reason in error, when nothing was written. SLD is a
  // slide of the picture's lines, fills and colours (KrWriteSlide); EMF an
  // enhanced metafile of its lines, areas and texts as outlines (KrWriteEmf).
  static bool Export(_ExportFormat format, const CKrExportSettings& settings, QString* error = nullptr);
};

// What is to be plotted: the layouts and, per layout or for all, the plot
// settings that override their own. The validator fills in the settings
// that the plot uses.
class CKrPlPlotInfo
{
public:
  void setLayouts(const OdArray<OdDbObjectId>& layouts) { m_layouts = layouts; m_validated.release(); }
  const OdArray<OdDbObjectId>& layouts() const { return m_layouts; }
  void setOverrideSettings(const CKrPlotSettingsArray& settings) { m_overrides = settings; m_validated.release(); }
  const CKrPlotSettingsArray& overrideSettingsArray() const { return m_overrides; }
  // The settings the plot uses, unattached; null until validated.
  OdDbPlotSettingsPtr validatedSettings() const { return m_validated; }
  bool isValidated() const { return !m_validated.isNull(); }

private:
  friend class CKrPlPlotInfoValidator;
  OdArray<OdDbObjectId> m_layouts;
  CKrPlotSettingsArray m_overrides;
  OdDbPlotSettingsPtr m_validated;
};

// Checks plot information and completes its settings: the first override
// settings, else the first layout's own; a paper without size is refused or,
// when media are matched, becomes the default paper (Letter in an imperial
// drawing, else ISO A4, portrait), on which a model plots its extents,
// scaled to fit and centred.
class CKrPlPlotInfoValidator
{
public:
  enum MediaMatchingPolicy
  {
    kMatchDisabled = 0,
    kMatchEnabled = 1,
    kMatchEnabledCustom = 2
  };
  void setMediaMatchingPolicy(int policy) { m_policy = policy; }
  int mediaMatchingPolicy() const { return m_policy; }
  // eOk when the info names a layout that opens and has usable settings.
  OdResult validate(CKrPlPlotInfo& info) const;

private:
  int m_policy = kMatchEnabled;
};

// Prepares the preview of a sheet and renders it at any scale. Preparing
// records the sheet as the drawing painter paints it (on the GUI thread,
// where the drawing is read); rendering plays that record back into an
// image and may run on any thread.
class CKrPreviewPlotter
{
public:
  // The largest full-resolution image, in pixels: larger papers render at
  // a lower resolution.
  static const double kMaxFullPixels;
  // The resolution of the printed page the preview compares with.
  static constexpr OdUInt32 kCompatibleDpi = 150;

  // Records the first layout of the validated info with the info's
  // validated settings in place of the layout's own (the caller applies
  // them). Returns the render resolution (x, y dots per inch); (0, 0) when
  // there is nothing to preview.
  std::pair<OdUInt32, OdUInt32> PreparePreview(const CKrPlPlotInfo& info);
  bool IsPrepared() const;
  std::pair<OdUInt32, OdUInt32> GetCompatibleDpi() const { return {kCompatibleDpi, kCompatibleDpi}; }
  std::pair<OdUInt32, OdUInt32> GetRenderDpi() const;
  // The screen's resolution (first two) and its size in pixels (last two);
  // 1920 x 1080 at 96 dots per inch when no screen is reported.
  void GetScreenParameters(unsigned& xDpi, unsigned& yDpi, unsigned& width, unsigned& height) const;
  // The prepared paper in millimetres (turned by the rotation).
  QSizeF GetPaperSize() const;
  // The sheet at full resolution, rendered on first use; null before preparing.
  QImage* GetImage();
  CKrExportSettings GetExportSettingsCopy() const;
  // The preview redraws on zoom from the rendered levels only.
  static int GetZoomRedrawMode() { return 0; }
  // The sheet at scale times the render resolution; a null image when not
  // prepared or empty. Safe on any thread.
  QImage RenderImage(double scale) const;

private:
  mutable std::mutex m_lock;
  std::shared_ptr<const QPicture> m_sheet; // the sheet in paper millimetres, y down
  QSizeF m_paper;                          // millimetres
  std::pair<OdUInt32, OdUInt32> m_renderDpi{0, 0};
  CKrExportSettings m_settings;
  std::unique_ptr<QImage> m_fullImage;
};

// The preview engine the plotting hands the preview dialog.
class CKrPlPreviewEngine
{
public:
  explicit CKrPlPreviewEngine(bool plotAllowed = true) : m_plotAllowed(plotAllowed) {}
  CKrPreviewPlotter* GetPreviewPlotter() { return &m_plotter; }
  bool isPlotAllowed() const { return m_plotAllowed; }

private:
  CKrPreviewPlotter m_plotter;
  bool m_plotAllowed;
};

// The object through which rendered images reach the preview: its signal
// is emitted on the render thread, so receivers connect it queued.
class CKrPrintPreviewDialogBase : public QObject
{
  Q_OBJECT
public:
  explicit CKrPrintPreviewDialogBase(CKrPreviewPlotter* plotter = nullptr, QObject* parent = nullptr);
  CKrPreviewPlotter* GetPlotter() const { return m_plotter; }
  void SetPlotter(CKrPreviewPlotter* plotter) { m_plotter = plotter; }

signals:
  // The image stays valid until the thread handler's resetThread or abortRender.
  void imageRendered(QImage* image, size_t level);

private:
  CKrPreviewPlotter* m_plotter;
};

// Renders one level of the preview at a time on a thread of its own.
class PreviewThreadHandler
{
public:
  explicit PreviewThreadHandler(CKrPrintPreviewDialogBase* dialogBase = nullptr);
  ~PreviewThreadHandler();
  PreviewThreadHandler(const PreviewThreadHandler&) = delete;
  PreviewThreadHandler& operator=(const PreviewThreadHandler&) = delete;

  // Starts rendering the level at scale (of the render resolution); the
  // image arrives through the dialog base. False when a render is still
  // running or there is no dialog base or plotter.
  bool beginRender(unsigned long level, OdDbPlotSettings& settings, double scale);
  // Ends the finished render: joins its thread and frees its image.
  void resetThread();
  // Stops listening to the running render (its image is never delivered);
  // with wait, joins the thread, else lets it finish on its own.
  void abortRender(bool wait);
  bool isRendering() const;

private:
  struct Job;
  CKrPrintPreviewDialogBase* m_base;
  std::thread m_thread;
  std::shared_ptr<Job> m_job; // shared with its thread; holds the image until the next render
};

// The preview dialog the plotting runs (the host registers its own).
class CKrPreviewDialog
{
public:
  virtual ~CKrPreviewDialog() = default;
  // Shows the preview; true when the user left it without choosing Print.
  virtual bool Run(CKrPlPreviewEngine* engine, const CKrPlotSettingsArray& settings,
                   const OdArray<OdDbObjectId>& layouts) = 0;
};
void KrSetPreviewDialog(CKrPreviewDialog* dialog);
CKrPreviewDialog* KrGetPreviewDialog();

// Plots the layout through Qt's print support: one page of the layout's
// paper (turned by its rotation), the sheet painted by the drawing painter at
// the printer's resolution; for the model its plot area (extents, limits,
// window or display) at the plot scale (or fitted), centred or at the plot
// origin. KrPlotLayoutToPdf writes a PDF file.
// False, with the reason in error, when nothing was plotted.
// A sheet plots its layout (the paper at its scale) or, for the extents or
// a window, that part of the sheet placed on the paper like the model's.
// Settings given replace the layout's own for this plot.
bool KrPlotLayout(QPrinter& printer, OdDbDatabase* database, const OdDbObjectId& layoutId, QString* error = nullptr,
                  const OdDbPlotSettings* settings = nullptr);
bool KrPlotLayoutToPdf(OdDbDatabase* database, const OdDbObjectId& layoutId, const QString& path,
                       QString* error = nullptr, const OdDbPlotSettings* settings = nullptr);
// The plot of the settings' device: "PDF" (and "None", which plots to a
// PDF file too) writes path; a printer of the machine prints (to path when
// toFile is set). False, with the reason, when nothing was plotted.
bool KrPlotToDevice(OdDbDatabase* database, const OdDbObjectId& layoutId, const OdDbPlotSettings* settings,
                    const QString& path, bool toFile, int copies, QString* error = nullptr);

// Slide files: the picture in the slide format (a header with the
// picture's size in dots and its aspect ratio, then vectors, filled
// polygons and colour changes, the lower left corner the origin). Writing
// records what paint draws on a recording device of that size: the lines
// and outlines drawn with a pen, in the nearest colour number of the pen,
// and the areas filled with a brush of up to ten corners (the most a
// slide's fill holds), in the nearest colour number of the brush; a larger
// area (a text's glyphs) keeps its outline. Reading gives the size, the
// vectors and the fills (dots, y up) with their colours; false, with the
// reason, for a file that is no slide.
struct KrSlideVector
{
  int fromX, fromY, toX, toY, colour;
};
struct KrSlideFill
{
  std::vector<QPoint> corners;
  int colour;
};
bool KrWriteSlide(const QString& path, const QSize& size, const std::function<bool(QPainter&)>& paint,
                  QString* error = nullptr);
bool KrReadSlide(const QString& path, QSize& size, std::vector<KrSlideVector>& vectors, QString* error = nullptr);
bool KrReadSlide(const QString& path, QSize& size, std::vector<KrSlideVector>& vectors,
                 std::vector<KrSlideFill>& fills, QString* error = nullptr);

// Enhanced metafiles: what paint draws on a recording device of that size
// and resolution, as the file's records: the header, pens and brushes as
// they change, polylines for lines and outlines, polygons for filled areas
// (texts' glyphs as outlines), and the end record. False, with the reason,
// when nothing was written.
bool KrWriteEmf(const QString& path, const QSize& size, int dpi, const std::function<bool(QPainter&)>& paint,
                QString* error = nullptr);

// The plot devices: "None", "PDF" and the printers of the machine, the
// papers each takes (canonical names) and a paper's size and margins in
// millimetres, upright. Margins set for a device's paper hold for the
// process.
struct KrPaper
{
  double width = 0.0, height = 0.0;
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
};
QStringList KrPlotDeviceNames();
// Whether the device is a printer of the machine (not None or PDF).
bool KrIsPrinterDevice(const QString& device);
QStringList KrPlotMediaNames(const QString& device);
// The name of a paper for the user: its canonical name with blanks.
QString KrPlotLocaleMediaName(const QString& canonical);
bool KrPlotMediaGeometry(const QString& device, const QString& media, KrPaper& paper);
bool KrSetPlotMediaMargins(const QString& device, const QString& media, double left, double bottom, double right,
                           double top);
// The device's paper closest to the size (millimetres, either way round); empty when it has none.
QString KrClosestPlotMedia(const QString& device, double width, double height);
// Gives the settings the device's paper: its name, size and margins; false for a paper the device lacks.
bool KrApplyPlotMedia(OdDbPlotSettings* settings, const QString& device, const QString& media);
// A plot upside down (a rotation of 180 or 270 degrees) is its page turned
// half round: turns the painter so about the page's centre, else nothing.
void KrTurnPlotUpsideDown(QPainter& painter, const OdDbPlotSettings* settings, const QRectF& page);
// Paints the layout's plot by the settings onto the page (the whole paper,
// turned by the plot rotation, in the painter's pixels): the plot area at
// the plot scale, centred or at the plot origin, as PLOT prints it. The
// print preview draws from it too. An error of the kit is thrown.
void KrPaintPlotPage(QPainter& painter, OdDbDatabase* database, const OdDbObjectId& layoutId,
                     const OdDbPlotSettings* settings, const QRectF& page);
