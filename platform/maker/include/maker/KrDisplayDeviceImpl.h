// The rendering library's display device of a document and the display
// context it draws into (a drawing canvas in the document window).
#pragma once

#include <kernel/KrDisplayDevice.h>

class QWidget;

class CKrDocument;
class CKrDrawingCanvas;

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

  // The device draws through the context from now on (null: none).
  void Bind(CKrDisplayContext* context);
  CKrDisplayContext* GetContext() const { return m_pContext; }

  void OnCommandEnded() override;
  void UpdateView() override;
  void RefreshGraphics() override;
  bool CaptureImage(QImage& image) const override;
  CKrView* GetActiveView() override;

private:
  CKrDocument* m_pDocument;
  CKrDisplayContext* m_pContext = nullptr;
};
