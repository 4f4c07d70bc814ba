// The hover preview of a drawing's layouts: a borderless window with one
// tile per layout (or a list of their names), from which a layout is made
// current. One object for the application, driven by the drawing tabs.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

#include <QImage>
#include <QListWidget>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <map>
#include <vector>

class CKrDatabase;
class CKrDocument;
class QAction;
class QTimer;

// Where a picked layout is reported.
class CKrLayoutPreviewInterface
{
public:
  virtual ~CKrLayoutPreviewInterface() = default;
  virtual void ActivateLayout(CKrDocument* document, OdString layoutName) = 0;
};

// The list form of the preview; leaving it hides it.
class CKrLayoutListWidget : public QListWidget
{
  Q_OBJECT
public:
  CKrLayoutListWidget();

protected:
  void leaveEvent(QEvent* event) override;
};

class CKrDrawingPreview : public QWidget
{
  Q_OBJECT

public:
  enum DrawingPreviewAnchor
  {
    kBelow = 0,   // below the anchor point, centred on it
    kRight = 1,   // right of the anchor point, centred vertically
    kUnused = 2,
    kLeft = 3     // left of the anchor point, centred vertically
  };
  // The item data role that carries a layout index or a document number.
  static constexpr int kNumberRole = Qt::UserRole + 1;

  CKrDrawingPreview(QWidget* parent, CKrLayoutPreviewInterface* callback, int spacing, int tileWidth,
                    int tileHeight);
  ~CKrDrawingPreview() override;

  // The one preview, or null.
  static CKrDrawingPreview* m_Instance;

  // Arms the preview beside pos (global); globalEventPos is not used.
  void Show(QPoint globalEventPos, QPoint pos, DrawingPreviewAnchor anchor, bool ShowListPreview, int listWidth);
  // The same for the stored anchor; for anchor kRight the window goes to pos.x + offset.
  void Show(QPoint pos, int offset);

  // How many tiles fit on the screen of that index beside the anchor point.
  void CalculateGeometry(int screen);
  // The same for a screen of that geometry.
  void CalculateGeometry(const QRect& screen);
  void UpdateGeometryData();
  // The index of the first screen that holds x, or -1.
  int UpdateCurrentDesktopScreenIndex(int x);
  void SetHideMode(bool hide, bool force);
  bool IsCursorInside() const;

  // The tile images of the current document's layouts, keyed by their block table record ids.
  QMap<OdDbObjectId, QImage> FetchLayoutPreviews(CKrDatabase* database);
  // Layout index to layout id: 0 the model, the sheets by their tab order.
  std::map<int, OdDbObjectId> GetLayoutTabs() const;

  static bool IsLayOutInitialized(OdDbObjectId layoutId);
  bool IsLayOutInitialized(int index) const;
  static bool IsModelSpaceLayout(OdDbObjectId layoutId);
  static bool IsActiveLayout(OdDbObjectId layoutId);
  static OdString GetLayoutName(OdDbObjectId layoutId);
  int GetActiveLayoutIndex() const;
  // Names longer than 20 characters keep 9 in front and 8 at the end.
  static QString AbbreviatedName(const QString& name);

  QImage CreateUnInitializedModelLayoutImage(OdDbObjectId layoutId, int width, int height) const;
  QImage CreateUnInitializedPaperLayoutImage(OdDbObjectId layoutId, int width, int height) const;
  // The layout at the tile size: the model as its canvas shows it when it is
  // the drawing's layout on show, else from its display geometry zoomed to its
  // extents; a sheet by the program's painter. Null when nothing shows.
  QImage CreateBlockPreviewImage(OdDbObjectId layoutId, CKrDatabase* database) const;

  // What the callers set.
  CKrDocument* m_pDocument = nullptr;
  QPoint m_anchorPoint;
  DrawingPreviewAnchor m_anchor = kBelow;
  QMap<OdDbObjectId, QImage> m_previews;
  bool m_bListRequested = false;

  CKrLayoutListWidget* LayoutList() const { return m_pLayoutList; }
  QTimer* m_pTimer = nullptr;

  // State the tests look at.
  int TileCapacity() const { return m_tileCapacity; }
  int LayoutCount() const { return m_layoutCount; }
  int SlideOffset() const { return m_slideOffset; }
  const std::vector<int>& TileSlots() const { return m_tileSlots; }
  int HoveredTile() const { return m_hoveredTile; }
  bool HideMode() const { return m_bHideMode; }
  QRect WindowRect() const { return QRect(m_windowX, m_windowY, m_windowWidth, m_windowHeight); }
  int ScreenIndex() const { return m_screenIndex; }
  // The visible tile under the global point, or -1.
  int GetTileIndexUndexMouse(const QPoint& global);
  // The rectangles of the arrows' hit boxes, in window coordinates.
  QRect LeftArrowBox() const;
  QRect RightArrowBox() const;

public slots:
  void Show();
  void OnHoverOverLeftArrow();
  void OnHoverOverRightArrow();
  void SlideTiles(bool bResetCursorPos);
  void SlideTiles() { SlideTiles(false); }
  void ActivateLayout(int index);
  void DocumentPreViewMenuTriggered(QAction* action);
  void OnDocumentPreViewHovered(QListWidgetItem* item) {}
  void OnDocumentPreViewClicked(QListWidgetItem* item);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QRect screenGeometry(int index) const;
  void ShowDrawingPreviewListView(QPoint pos);
  void PlaceAndStartTimer(QPoint pos, int offset);
  void PaintImage(QPainter& painter, const QImage& image, int x, int y) const;
  void DrawLeftArrow(QPainter& painter, const QPointF& p, double size) const;
  void DrawRightArrow(QPainter& painter, const QPointF& p, double size) const;
  void drawChevron(QPainter& painter, const QPointF& p, double size, bool left) const;
  // The image through a kernel raster image, as stored thumbnails go.
  QImage throughRasterImage(const QImage& image) const;
  QImage storedThumbnail(OdDbObjectId layoutId) const;
  int visibleTiles() const;
  void hideNow();

  std::map<int, OdDbObjectId> m_layouts;
  int m_tileWidth;
  int m_tileHeight;
  int m_spacing;
  CKrLayoutListWidget* m_pLayoutList = nullptr;
  int m_screenIndex = -1;
  bool m_bHideMode = false;
  bool m_bSlideBack = false;
  bool m_bSlideForward = false;
  int m_windowWidth = 0;
  int m_windowHeight = 0;
  int m_windowX = 0;
  int m_windowY = 0;
  int m_listWidth = 200;
  QPoint m_listPosition;
  int m_hoveredTile = -1;
  int m_previousHoveredTile = -2;
  int m_slideOffset = 0;
  int m_layoutCount = 0;
  int m_tileCapacity = 0;
  std::vector<int> m_tileSlots;
  CKrLayoutPreviewInterface* m_pInterface;
  QMap<int, bool> m_initialized;
  QTimer* m_pSlideTimer = nullptr;
};

// The point at distance radius and angle degrees from p, y growing downwards;
// the angle is converted with 22/7 for pi, as the preview's drawings always were.
QPointF GetPolarPoint(QPointF p, double radius, double angle);
