// The rendering library's display device of a document and the display
// context it draws into (a drawing canvas in the document window).
#pragma once

#include <maker/KrDrawingCanvas.h>

#include <kernel/KrDisplayDevice.h>

#include <QPoint>
#include <QPointer>

#include <vector>

class QWidget;

class CKrDocument;

class CKrDisplayContext
{
public:
  CKrDisplayContext(CKrDrawingCanvas* canvas, int mode) : m_pCanvas(canvas), m_mode(mode) {}

  // The canvas widget; it is a child of the window and goes with it.
  QWidget* GetOverallWindow() const;
  CKrDrawingCanvas* GetCanvas() const { return m_pCanvas; }
  // The drawing mode asked for (1, 3 or 257).
  int GetMode() const { return m_mode; }

private:
  CKrDrawingCanvas* m_pCanvas;
  int m_mode;
};

class CKrDisplayDeviceImpl : public CKrDisplayDevice
{
public:
  // A context whose canvas is a child of parent, painting the document's
  // drawing; owned by the caller.
  static CKrDisplayContext* CreateDisplayContext(QWidget* parent, CKrDocument* document, int mode);

  explicit CKrDisplayDeviceImpl(CKrDocument* document) : m_pDocument(document) {}
  CKrDisplayDeviceImpl(const CKrDisplayDeviceImpl&) = delete;
  CKrDisplayDeviceImpl& operator=(const CKrDisplayDeviceImpl&) = delete;

  // The device draws through the context's canvas from now on (null: none).
  // A canvas that goes away with its window leaves the device without one.
  void Bind(CKrDisplayContext* context);
  CKrDisplayContext* GetContext() const { return m_pCanvas ? m_pContext : nullptr; }
  CKrDocument* GetDocument() const { return m_pDocument; }

  void OnCommandEnded() override;
  void UpdateView() override;
  void RefreshGraphics() override;
  void Redraw() override;
  bool CaptureImage(QImage& image) const override;
  CKrView* GetActiveView() override;
  void SetBackgroundColor(unsigned int color) override;
  unsigned int GetBackgroundColor() const override;
  void ShrinkMemory() override;

  void SetDeviceRect(const QPoint& minCorner, const QPoint& maxCorner) override;
  void ShowLayout(const OdDbObjectId& layoutId) override;
  void Invalidate(bool regenerate) override;
  void OnSize(int width, int height, bool redraw) override;
  void LeaveLayout() override;
  void AddReactor(CKrDeviceReactor* reactor) override;
  void RemoveReactor(CKrDeviceReactor* reactor) override;
  // The canvas's size; no viewport is ever maximized, the canvas shows the
  // model space.
  int GetWidth() const override;
  int GetHeight() const override;

  // What the host last gave the device.
  QPoint DeviceRectMin() const { return m_rectMin; }
  QPoint DeviceRectMax() const { return m_rectMax; }
  OdDbObjectId ShownLayout() const { return m_layoutId; }

private:
  void tell(void (CKrDeviceReactor::*event)());

  CKrDocument* m_pDocument;
  CKrDisplayContext* m_pContext = nullptr;
  QPointer<CKrDrawingCanvas> m_pCanvas;
  std::vector<CKrDeviceReactor*> m_reactors;
  QPoint m_rectMin;
  QPoint m_rectMax;
  OdDbObjectId m_layoutId;
};
