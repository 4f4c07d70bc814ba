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

  CKrViewImpl& View() { return m_view; }
  // The document stops being used (it is being destroyed).
  void ReleaseDocument();
  CKrDocument* Document() const { return m_pDocument; }
  // Reads the drawing's extents again and repaints; the first call with a
  // drawing that shows something zooms to its extents.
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

  CKrDocument* m_pDocument = nullptr;
  CKrViewImpl m_view;
  QColor m_background = Qt::black;
  bool m_zoomed = false;
};
