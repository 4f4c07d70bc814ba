// The window object of a document, as far as the host drives it.
#pragma once

#include <kernel/KrString.h>

#include <QtCore/qnamespace.h>

class CKrDocument;
class QWidget;

class CKrDisplayContext;
class QScrollBar;

class CKrDocumentWindow
{
public:
  virtual ~CKrDocumentWindow() = default;

  // Shows the file as the window's file; readOnly adds the read-only mark to the title.
  virtual void setCurrentFile(const CKrString& fileName, bool readOnly) = 0;
  // Show or hide the drawing's scroll bars and its layout tab bar.
  virtual void ShowScrollBars(bool show) {}
  virtual void ShowTabBar(bool show) {}

  // The window widget; the document hands it to deferred deletion. A window
  // without a widget is deleted with its document.
  virtual QWidget* GetQWidget() { return nullptr; }
  // The drawing canvas inside the window, or null.
  virtual QWidget* GetOverallWindow() { return nullptr; }
  // The document going away clears it with null.
  virtual void SetDocument(CKrDocument* document) {}
  // Title from the drawing's file data and the layout tabs of its drawing.
  virtual void UpdateLayoutTabs() {}
  // Places the tab bar, the scroll bars and the canvas.
  virtual void ArrangeWindows() {}
  // Ends the display's use for a document being closed.
  virtual void ShutDownDisplay() {}

  // The document shown; null once the document has let go of the window.
  virtual CKrDocument* GetDocument() { return nullptr; }
  // The rendering library's display context whose widget is the canvas.
  virtual CKrDisplayContext* GetDisplayContext() { return nullptr; }
  // The scroll bars that pan the view; null for a window without them.
  virtual QScrollBar* GetHorizontalScroller() { return nullptr; }
  virtual QScrollBar* GetVerticalScroller() { return nullptr; }
  // The state a minimized drawing window goes back to.
  virtual Qt::WindowStates GetSavedWndState() const { return Qt::WindowMaximized; }
  virtual void SetSavedWndState(Qt::WindowStates states) {}
};
