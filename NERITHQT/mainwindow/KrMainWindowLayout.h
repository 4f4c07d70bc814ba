// The saved arrangement of the main window: the placement of every
// customised toolbar and of every dock palette under its lower-case object
// name, and the window geometry, with their form in the profile's settings
// (group "window", format version 2) and the one-time import of the earlier
// binary form.
#pragma once

#include "mainwindow/KrDockWidget.h"

#include <kernel/KrString.h>

#include <QByteArray>
#include <QString>

#include <map>

class CKrSettingsImpl;
class QDataStream;
class QMainWindow;

// The saved placement of one toolbar.
struct ToolBarData
{
  // Set when the entry holds a real placement; only valid entries are saved.
  bool m_bValid = false;
  bool m_bVisible = false;
  // Qt::ToolBarArea: 1 left, 2 right, 4 top, 8 bottom.
  OdInt32 m_area = 0;
  OdInt32 m_row = -1;
  OdInt32 m_column = -1;
  bool m_bFloating = true;
  OdInt32 m_x = 0;
  OdInt32 m_y = 0;
};

// Orders the keys as the kernel's string comparison does.
struct KrLayoutKeyLess
{
  bool operator()(const CKrString& a, const CKrString& b) const { return a.compare(b) < 0; }
};

class CKrMainWindowLayout
{
public:
  typedef int LayoutState;
  static constexpr LayoutState kNoDocumentLayout = 0;
  static constexpr LayoutState kDocumentLayout = 1;

  // What an operation covers; -1 for everything.
  typedef int Mode;
  static constexpr Mode kToolBars = 1;
  static constexpr Mode kDockWidgets = 2;
  static constexpr Mode kGeometry = 4;
  static constexpr Mode kAll = -1;

  typedef std::map<CKrString, ToolBarData, KrLayoutKeyLess> ToolBarsState;
  typedef std::map<CKrString, DockWidgetData, KrLayoutKeyLess> DockWidgetsState;

  // The names of the settings groups and keys of the layout.
  static const QString s_ProfileNames[5];
  enum ProfileName
  {
    kWindow = 0,
    kLayout,
    kDockwidgets,
    kGeometryKey,
    kToolbars
  };

  explicit CKrMainWindowLayout(LayoutState state);
  virtual ~CKrMainWindowLayout();

  LayoutState GetLayoutState() const { return m_layoutState; }

  // name: the subgroup of "window" that may hold an earlier binary layout.
  void load(CKrSettingsImpl* settings, Mode mode, CKrString name);
  void save(CKrSettingsImpl* settings, Mode mode);
  // Captures the live window (toolbars, palettes, geometry).
  void getFrom(QMainWindow* window, Mode mode);
  // Takes the palettes' arrangement from the current customisation workspace.
  void getFromWorkspace(Mode mode, bool clear);
  // Puts the record onto the window; with a palette given only that one is restored.
  bool applyTo(QMainWindow* window, Mode mode, CKrDockWidgetImpl* only);

  // Null for a missing or invalid entry unless create is set.
  ToolBarData* toolBarData(const CKrString& objectName, bool create);
  DockWidgetData* dockWidgetData(const CKrString& objectName) const;

  ToolBarsState& toolBarsState() { return m_toolBars; }
  const ToolBarsState& toolBarsState() const { return m_toolBars; }
  DockWidgetsState& dockWidgetsState() { return m_dockWidgets; }
  const DockWidgetsState& dockWidgetsState() const { return m_dockWidgets; }
  const QByteArray& geometry() const { return m_geometry; }
  void setGeometry(const QByteArray& geometry) { m_geometry = geometry; }
  bool isGeometryEmpty() const { return m_geometry.isEmpty(); }

  // The earlier form: the main window's binary state (state version 0).
  // False when it could not be read whole; what was read stays.
  bool loadOldLayout(QByteArray& state);
  bool loadOldDockWidgets(QDataStream& stream, Qt::DockWidgetArea area);
  // Overlays one earlier per-palette record onto the entry of the name.
  void loadOldDockWidgetRecord(const CKrString& name, const QByteArray& record);

private:
  DockWidgetData& dockEntry(const CKrString& objectName);
  void importOldLayout(CKrSettingsImpl* settings, const CKrString& name);

  LayoutState m_layoutState;
  QByteArray m_geometry;
  DockWidgetsState m_dockWidgets;
  ToolBarsState m_toolBars;
};

// The layout record for an index: 1 the document layout, 0 the no-document
// layout, any other value the one of the current layout state.
CKrMainWindowLayout* krMainWindowLayout(int index);
// The current layout state: -1 until the first switch, then 0 or 1.
int KrMainWindowLayoutState();
void KrSetMainWindowLayoutState(int state);
