// The canvas of the print preview: the sheet as it will be printed, rendered
// by the export library at eight resolutions (a mip chain from full size down
// to 1/128, one level at a time), painted from the level that best fits the
// zoom with its coarser neighbour faded in. Pans, zooms (drag, wheel,
// window), keeps the dialog's scroll bars in step and reports paper size,
// print quality, zoom and progress in the dialog's status bar.
#pragma once

#include <maker/KrExport.h>

#include <kit/DbPlotSettings.h>
#include <kit/OdArray.h>

#include <QCursor>
#include <QFrame>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <memory>

class QImage;
class QLabel;
class QProgressBar;
class QScrollBar;
class QStatusBar;

class CKrPlotPreviewScrollArea : public QFrame
{
  Q_OBJECT
public:
  enum InteractingMode
  {
    kPan = 0,
    kZoom = 1,
    kZoomWindow = 2
  };
  static constexpr int kLevels = 8;

  CKrPlotPreviewScrollArea(CKrPlPreviewEngine* engine, QStatusBar* statusBar, QScrollBar* verticalBar,
                           QScrollBar* horizontalBar, const CKrPlotSettingsArray& plotSettings,
                           const OdArray<OdDbObjectId>& layouts, QWidget* parent = nullptr);
  ~CKrPlotPreviewScrollArea() override;

  void setMode(InteractingMode mode);
  void setActiveMode(InteractingMode mode);
  InteractingMode mode() const { return m_mode; }
  InteractingMode activeMode() const { return m_activeMode; }

  // Fits the sheet into the canvas (zoom 1).
  void reset();
  // Brings the scroll bars in line with the sheet.
  void widgetChanged();
  // Scales the sheet by factor about centre; false when refused.
  bool zoomGeom(double factor, QPointF centre, bool unused = false);
  bool zoomGeom(double factor, QPoint centre, bool unused = false);

  void computeInitialRenderSettings();
  // The paper in device pixels at the compatible resolution.
  QRectF getDeviceCanvasDimensions() const;
  // The rule of the maximum zoom, applied to a proposed sheet rectangle and zoom.
  QRectF limitZoom(QRectF proposed, double& zoom);
  // The level that shows a sheet of that size best.
  int computeVisibleMip(QSizeF size) const;
  void beginRenderStep(unsigned long level);

  static int GetZoomRedrawMode() { return CKrPreviewPlotter::GetZoomRedrawMode(); }
  QWidget* widget() const;

  // The level for a fitting scale, and the order in which the levels render
  // when that level comes first.
  static int MipLevelFor(double scale);
  static std::array<unsigned char, kLevels> RenderOrderFor(int firstLevel);

  QSize getImageSize() const;
  QRect fitImageAspect(QRect rect) const;
  QSize getScreenImageSize() const;
  QRect computeViewIntersection(const QRect& view) const;
  QSize computeRenderBufferSize() const;
  bool computeRenderSettings(QRect) { return true; }
  int render(QRect) { return 0; }
  int render(QImage&, double, double, double, double) { return -1; }
  int renderScaled(QImage&, double, double) { return -1; }

  // What the canvas shows, for its dialog and its tests.
  QRectF sheetGeometry() const { return QRectF(m_sheet[0], m_sheet[1], m_sheet[2], m_sheet[3]); }
  double zoomFactor() const { return m_zoom; }
  const QImage* levelImage(int level) const;
  bool levelRequested(int level) const;
  std::array<unsigned char, kLevels> renderOrder() const { return m_order; }
  QSizeF fullSize() const { return QSizeF(m_fullWidth, m_fullHeight); }
  QProgressBar* progressBar() const { return m_progress; }
  QLabel* progressLabel() const { return m_progressLabel; }
  QLabel* zoomLabel() const { return m_zoomLabel; }
  QLabel* paperLabel() const { return m_paperLabel; }
  QLabel* qualityLabel() const { return m_qualityLabel; }

public slots:
  void generateMipMaps();
  void onVSliderChanged(int value);
  void onHSliderChanged(int value);
  void imageRendered(QImage* image, size_t level);

signals:
  void zoomWindowFinished();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct MipLevel
  {
    QImage* image = nullptr;
    double scale = 1.0;
    bool requested = false;
  };

  void setSheet(double x, double y, double width, double height);
  void setReference(const double geometry[4]);
  int levelWithImageCount() const;
  int chooseLevel() const;
  QString paperText(double width, double height, int units) const;

  InteractingMode m_mode = kZoom;
  InteractingMode m_activeMode = kZoom;
  QPoint m_pressPoint;
  QPoint m_sheetPositionAtPress;
  QPoint m_lastPointer;
  QRect m_baseRect;
  QRect m_band;
  double m_reference[4] = {0, 0, 0, 0};
  double m_sheet[4] = {0, 0, 0, 0};
  QPoint m_savedPosition;
  QRect m_savedRect;
  QLabel* m_holder = nullptr;
  QScrollBar* m_verticalBar;
  QScrollBar* m_horizontalBar;
  QCursor m_zoomCursor;
  QProgressBar* m_progress = nullptr;
  QLabel* m_progressLabel = nullptr;
  QLabel* m_zoomLabel = nullptr;
  QLabel* m_paperLabel = nullptr;
  QLabel* m_qualityLabel = nullptr;
  MipLevel m_levels[kLevels];
  CKrPlPreviewEngine* m_engine;
  CKrPlotSettingsArray m_plotSettings;
  OdArray<OdDbObjectId> m_layouts;
  bool m_initialRenderStarted = false;
  bool m_waitCursor = false;
  double m_zoom = 1.0;
  CKrPrintPreviewDialogBase m_dialogBase;
  std::unique_ptr<PreviewThreadHandler> m_renderThread;
  std::array<unsigned char, kLevels> m_order{};
  OdDbPlotSettingsPtr m_settings;
  int m_orderPosition = 0;
  double m_fullWidth = -1.0, m_fullHeight = -1.0;
  double m_deviceWidth = -1.0, m_deviceHeight = -1.0;
  std::pair<OdUInt32, OdUInt32> m_renderDpi{0, 0};
};
