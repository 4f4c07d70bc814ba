// The window object of a document, as far as the host drives it.
#pragma once

#include <kernel/KrString.h>

class CKrDocumentWindow
{
public:
  virtual ~CKrDocumentWindow() = default;

  // Shows the file as the window's file; readOnly adds the read-only mark to the title.
  virtual void setCurrentFile(const CKrString& fileName, bool readOnly) = 0;
  // Show or hide the drawing's scroll bars and its layout tab bar.
  virtual void ShowScrollBars(bool show) {}
  virtual void ShowTabBar(bool show) {}
};
