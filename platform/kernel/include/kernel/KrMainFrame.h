// The main window as the application sees it, with its status bar and toolbar set.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <QtGui/qwindowdefs.h>

#include <vector>

class CKrDocument;
class QMenuBar;
class QScrollBar;
class QWidget;

class CKrUIToolbarItem;
class CKrUIToolbarItemCollection;

class CKrStatusBar
{
public:
  virtual ~CKrStatusBar() = default;

  virtual void StartProgressor(const CKrString& text) = 0;
  virtual void StopProgressor() = 0;
  // The percentage; its whole part is shown.
  virtual void MeterProgress(double percent) = 0;
  virtual CKrString GetText(bool b) const = 0;
  virtual void SetText(const CKrString& text, bool b) = 0;
  virtual void RefreshCoords(const OdGePoint3d& point, bool b, const OdGePoint3d* basePoint) = 0;
  virtual QWidget* GetQWidget() = 0;
  virtual WId GetWindowHandle() const = 0;
  // Button states of the drawing aids; any tells whether any object snap is
  // set. A status bar without such buttons ignores them.
  virtual void OnOSNAPChanged(bool on, bool any) {}
  virtual void OnORTHOChanged(bool on) {}
  virtual void OnPOLARChanged(bool on) {}
  virtual void OnENTTRACKChanged(bool on) {}
  virtual void OnDYNChanged(bool on) {}
  // Follows any other variable change; database is null for application variables.
  virtual void sysVarChanged(OdDbDatabase* database, const CKrString& name) {}
  // Shows the Model/Sheet layout buttons (refreshed) or hides them.
  virtual void ShowLayoutButtons(bool show) {}
};

// The properties palette of the main window.
class CKrPropertiesWindow
{
public:
  virtual ~CKrPropertiesWindow() = default;

  // Shows the properties of the current pick-first selection.
  virtual void UpdateProperties() = 0;
  virtual void On_PICKADD_Changed() = 0;
  // Asks for UpdateProperties once the events queued now are handled (the
  // posted event 1268); requests made before it runs are one update.
  virtual void PostUpdate() { UpdateProperties(); }
};

// A dock palette of the main window.
class CKrDockWidget
{
public:
  virtual ~CKrDockWidget() = default;

  // The dock's own widget (a window of its own while it floats).
  virtual QWidget* GetQWidget() = 0;
  virtual CKrString GetObjectName() const = 0;
  // Docked and not hidden behind another palette docked in the same place.
  virtual bool IsOnTop() const = 0;
  // Shown at the next start whatever its saved state says.
  virtual void SetForceVisible(bool) {}
};

class CKrMainFrame
{
public:
  // The live toolbars of the main window.
  class CKrToolBars
  {
  public:
    virtual bool IsVisible(CKrUIToolbarItem* item) = 0;
    virtual void SetVisible(CKrUIToolbarItem* item, bool visible) = 0;
    virtual void SetVisible(CKrUIToolbarItemCollection* items, bool visible) = 0;
    virtual void SaveState(CKrUIToolbarItem* item) = 0;
    // Where the item's toolbar stands: 0 floating, 1 docked left, 2 right,
    // 3 top, 4 bottom; -1 when the window has no toolbar for it.
    virtual int GetPlacement(CKrUIToolbarItem* item) { return -1; }
    // Places the item's toolbar: 0 floating at the screen position (x, y),
    // 1 to 4 docked as above, 5 into the tool matrix; false when the window
    // has no toolbar for it.
    virtual bool SetPlacement(CKrUIToolbarItem* item, int state, int x, int y) { return false; }
    // Shows or hides the item's toolbar and keeps that, with the item's own
    // placement, in the window's layouts with and without a drawing, so that
    // a change of layout later leaves it so.
    virtual void SetVisibleKept(CKrUIToolbarItem* item, bool visible) { SetVisible(item, visible); }

    virtual ~CKrToolBars() = default;
  };

  // The tool matrix: the main window's palette holding toolbars as sections.
  class CKrToolMatrix
  {
  public:
    // Takes the section of a toolbar (by unique id) out of the matrix.
    virtual void RemoveSection(const CKrString& uid) = 0;
    // -1 when the matrix has no section for it, 0 collapsed, 1 expanded.
    virtual int GetSectionState(const CKrString& uid) const = 0;
    // False when the matrix has no section for it.
    virtual bool ExpandSection(const CKrString& uid, bool expand) = 0;
    // The small view packs the toolbars into columns without sections.
    virtual bool IsSmallView() const = 0;
    // -1 hidden, 0 floating, 1 docked left, 2 right, 3 top, 4 bottom.
    virtual int GetPosition() const = 0;
    // Negative hides it; 0 floats it, 1 and 2 dock it at the left or the
    // right, other values keep its place; it shows for 0 and above.
    virtual void SetPosition(int position) = 0;

    virtual ~CKrToolMatrix() = default;
  };

  struct CKrCommandWindowInfo
  {
    bool m_bCommandWindowVisible = false;
    bool m_bTextWindowVisible = false;
    // Lines that fit in the output pane of each window; -1 without a text window.
    OdInt32 m_commandWindowLines = 0;
    OdInt32 m_textWindowLines = -1;
  };

  virtual ~CKrMainFrame() = default;

  // Null when there is no status bar.
  // The document of the drawing tab that becomes active when the closing
  // document's tab goes, or null (no drawing tabs, or no neighbour).
  virtual CKrDocument* GetNextDocument(CKrDocument* closing) { return nullptr; }
  virtual CKrStatusBar* GetStatusBar() = 0;
  // Whether the window has finished setting itself up.
  virtual bool GetInitialized() const { return true; }
  virtual QMenuBar* GetMenuBar() = 0;
  virtual WId GetWindowHandle() const = 0;
  virtual QWidget* GetQWidget() = 0;
  // The drawing-window area; null when drawings are top-level windows.
  virtual QWidget* GetWorkspace() = 0;
  virtual QWidget* GetCommandLine() = 0;
  // 0 when there is none.
  virtual WId GetCommandLineWindowHandle() = 0;
  virtual WId GetCommandHistoryWindowHandle() = 0;
  // The scroll bars of the active drawing window; null without an active document.
  virtual QScrollBar* GetHorizontalScroller() = 0;
  virtual QScrollBar* GetVerticalScroller() = 0;
  // The text typed on the command line so far.
  virtual CKrString GetInput() const = 0;
  // The text arrives on the command line as if typed.
  virtual void SetInput(const CKrString& text) = 0;
  virtual void ShowPropertiesWindow(bool show) = 0;
  virtual void ShowCommandWindow(bool show) = 0;
  virtual void ShowMatrixToolbarWindow(bool show) = 0;
  virtual bool IsTextWindowVisible() const = 0;
  virtual void ClearCommandWindow() = 0;
  virtual void ShowTextWindow(bool show) = 0;
  // Makes a dock palette for the widget and returns the dock. area and
  // allowedAreas are Qt dock-area values; -1 means no size limit.
  virtual QWidget* AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CKrString& title,
                                     const CKrString& objectName, int minWidth, int minHeight, int maxWidth,
                                     int maxHeight, int reserved1, int reserved2, bool show,
                                     bool forceVisibleOnRestart) = 0;
  virtual void RemoveDockableWidget(QWidget* widget) = 0;
  // Fills the record; the normal result code.
  virtual int GetCommandWindowInfo(CKrCommandWindowInfo& info) const = 0;
  // Hides the floating palettes on top; false shows again exactly those.
  virtual void hideApplicationWindows(bool hide) = 0;
  virtual void SetTitleSuffix(const CKrString& suffix) = 0;
  virtual CKrToolBars* GetToolBars() = 0;
  // Null where the window has no tool matrix.
  virtual CKrToolMatrix* GetToolMatrix() { return nullptr; }
  // Null when the window has no properties palette.
  virtual CKrPropertiesWindow* GetPropertiesWindow() { return nullptr; }
  // The dock palette that holds the properties palette; null without one.
  virtual CKrDockWidget* GetPropertiesDock() { return nullptr; }
  // The dock palettes, in the order they were added.
  virtual std::vector<CKrDockWidget*> GetDockWidgetList() { return {}; }
  // Applies LOCKUI to the docks and toolbars.
  virtual void OnLOCKUIChanged() {}
  // Restyles the command window from the current profile's display preferences.
  virtual void UpdateCommandWindowPreferences() {}
  // Writes prompt or message text for the document to the main command
  // window; false when the window has none.
  virtual bool AddPrompt(const CKrString& text, CKrDocument* document) { return false; }
};
