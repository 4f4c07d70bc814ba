// The window object of a document, as far as the host drives it.
#pragma once

#include <kernel/KrString.h>

class CKrDocument;
class QWidget;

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
};
