// The drawing canvas of a document window: paints the model space of the
// document's drawing through its view.
#pragma once

#include <maker/KrViewImpl.h>

#include <QImage>
#include <QWidget>

class CKrDocument;

class CKrDrawingCanvas : public QWidget
{
  Q_OBJECT

public:
  CKrDrawingCanvas(QWidget* parent, CKrDocument* document);

  // The view, with the drawing's extents as they are now.
  CKrViewImpl& View();
  // The document stops being used (it is being destroyed).
  void ReleaseDocument();
  CKrDocument* Document() const { return m_pDocument; }
  // The drawing's extents are read again and the canvas repaints; the first
  // time a drawing that shows something is visible it is zoomed to its
  // extents. A hidden canvas reads the extents when it is shown or its view
  // is asked for, so a drawing opened without being seen is not walked.
  void Regenerate();
  // The picture as the canvas paints it now.
  QImage Render() const;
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
  void render(QPaintDevice& device) const;
  void zoomExtentsOnce();
  void refreshExtents();

  CKrDocument* m_pDocument = nullptr;
  CKrViewImpl m_view;
  QColor m_background = Qt::black;
  bool m_zoomed = false;
  bool m_extentsStale = true;
};
