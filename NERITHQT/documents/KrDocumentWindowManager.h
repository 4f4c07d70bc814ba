// The drawing area of the main window, as the documents' reactor drives it:
// windows of documents go in and out and one of them is the active one.
#pragma once

class QWidget;

class CKrDocumentWindowManager
{
public:
  virtual ~CKrDocumentWindowManager() = default;

  // Puts the window into the drawing area; returns the frame made for it, or null.
  virtual QWidget* AddWindow(QWidget* documentWindow) = 0;
  // Takes it out and activates the next one.
  virtual void RemoveWindow(QWidget* documentWindow) = 0;
  virtual void SetActiveSubWindow(QWidget* documentWindow) = 0;
  // The active frame, or null.
  virtual QWidget* ActiveSubWindow() const = 0;
  // True when drawings are shown as windows of their own.
  virtual bool IsTopLevelMode() const = 0;
};
