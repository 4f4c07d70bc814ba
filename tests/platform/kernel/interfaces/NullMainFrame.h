// Implementations of the main window and its status bar that answer nothing;
// tests override what they need.
#pragma once

#include <kernel/KrMainFrame.h>

class NullStatusBar : public CKrStatusBar
{
public:
  void StartProgressor(const CKrString& text) override {}
  void StopProgressor() override {}
  void MeterProgress(double percent) override {}
  CKrString GetText(bool b) const override { return {}; }
  void SetText(const CKrString& text, bool b) override {}
  void RefreshCoords(const OdGePoint3d& point, bool b, const OdGePoint3d* basePoint) override {}
  QWidget* GetQWidget() override { return nullptr; }
  WId GetWindowHandle() const override { return 0; }
};

class NullMainFrame : public CKrMainFrame
{
public:
  CKrStatusBar* GetStatusBar() override { return nullptr; }
  QMenuBar* GetMenuBar() override { return nullptr; }
  WId GetWindowHandle() const override { return 0; }
  QWidget* GetQWidget() override { return nullptr; }
  QWidget* GetWorkspace() override { return nullptr; }
  QWidget* GetCommandLine() override { return nullptr; }
  WId GetCommandLineWindowHandle() override { return 0; }
  WId GetCommandHistoryWindowHandle() override { return 0; }
  QScrollBar* GetHorizontalScroller() override { return nullptr; }
  QScrollBar* GetVerticalScroller() override { return nullptr; }
  CKrString GetInput() const override { return {}; }
  void SetInput(const CKrString& text) override {}
  void ShowPropertiesWindow(bool show) override {}
  void ShowCommandWindow(bool show) override {}
  void ShowMatrixToolbarWindow(bool show) override {}
  bool IsTextWindowVisible() const override { return false; }
  void ClearCommandWindow() override {}
  void ShowTextWindow(bool show) override {}
  QWidget* AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CKrString& title,
                             const CKrString& objectName, int minWidth, int minHeight, int maxWidth, int maxHeight,
                             int reserved1, int reserved2, bool show, bool forceVisibleOnRestart) override
  {
    return nullptr;
  }
  void RemoveDockableWidget(QWidget* widget) override {}
  int GetCommandWindowInfo(CKrCommandWindowInfo& info) const override { return 0; }
  void hideApplicationWindows(bool hide) override {}
  void SetTitleSuffix(const CKrString& suffix) override {}
  CKrToolBars* GetToolBars() override { return nullptr; }
};
