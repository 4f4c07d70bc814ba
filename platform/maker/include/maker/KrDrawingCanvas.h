// The drawing canvas of a document window: shows the model space of the
// document's drawing through its drawing view (kept display geometry and
// frame, see KrDrawingView.h). Trackers draw over the frame as overlays.
#pragma once

#include <maker/KrDrawingView.h>
#include <maker/KrViewImpl.h>

#include <QImage>
#include <QWidget>

class CKrDocument;

class CKrDrawingCanvas : public QWidget, private CKrViewImpl::ExtentsSource
{
  Q_OBJECT

public:
  CKrDrawingCanvas(QWidget* parent, CKrDocument* document);

  // The view of the layout shown; the drawing's extents are read when the
  // view's extents are asked for (a pick asks for the view, not its extents).
  CKrViewImpl& View();
  // The document stops being used (it is being destroyed).
  void ReleaseDocument();
  CKrDocument* Document() const { return m_pDocument; }
  // The drawing's extents are read again and the canvas repaints; the first
  // time a drawing that shows something is visible it is zoomed to its
  // extents. A hidden canvas reads the extents when it is shown or its view
  // is asked for, so a drawing opened without being seen is not walked.
  void Regenerate();
  // The picture of the drawing as the canvas shows it now, without overlays.
  QImage Render() const;
  // The drawing view behind the canvas: its frame, transforms and statistics.
  CKrDrawingView& DrawingView() { return m_drawing; }

  // Overlays are drawn over the kept frame on every paint, in the order
  // added; UpdateOverlays repaints the canvas from the kept frame after an
  // overlay moved. An overlay must be removed before it is destroyed.
  void AddOverlay(CKrViewOverlay* overlay);
  void RemoveOverlay(CKrViewOverlay* overlay);
  void UpdateOverlays();
  QColor Background() const { return m_background; }
  void SetBackground(const QColor& colour);

public slots:
  // The system woke up: the picture is painted again.
  void OSWakeup();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // The drawing view follows the document's database and the canvas's size.
  CKrDrawingView& follow() const;
  void zoomExtentsOnce();
  void refreshExtents();
  void RefreshExtents() override;

  CKrDocument* m_pDocument = nullptr;
  mutable CKrDrawingView m_drawing;
  QColor m_background = Qt::black;
  bool m_zoomed = false;
  bool m_extentsStale = true;
  bool m_refreshing = false;
  // The display geometry's extents when they were last given to the view.
  OdGeExtents3d m_shownExtents;
};
