// The main-window layout records.
#include "mainwindow/KrMainWindowLayout.h"

#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowSupport.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QDataStream>
#include <QDockWidget>
#include <QMainWindow>
#include <QStringList>

#include <algorithm>
#include <memory>

// Keeps two records of the main window's arrangement, one for an open drawing and one for none,
// and moves them between the live window, the customisation's workspace and the settings. load and
// save exchange the toolbar map, the palette map and the geometry bytes with groups under
// "window"; getFrom and getFromWorkspace fill a record, and applyTo puts it back on the window.
// Settings without a version, or with version 1, first pass through importOldLayout, which decodes
// the binary form, stores it in the keyed form and lets load read that back. Map keys are
// lower-case object names, and a Mode bit mask picks the parts that an operation touches.
const QString CKrMainWindowLayout::s_ProfileNames[5] = {QStringLiteral("window"), QStringLiteral("layout"),
                                                         QStringLiteral("dockwidgets"), QStringLiteral("geometry"),
                                                         QStringLiteral("toolbars")};

namespace
{
// The names of the keys of the version 2 form.
struct CKrLayoutStrings
{
  // Filled by the constructor of every layout record, so the key names are set before load or
  // save, both members of a record, can use them. Repeated calls assign the same texts again.
  void assign()
  {
    version = QStringLiteral("version");
    dockwidgets = QStringLiteral("dockwidgets");
    // Palettes and toolbars both use "floating" and "visible" as key texts; they don't collide
    // because their entries lie in different groups, "window/dockwidgets" and "window/toolbars".
    dockFloating = QStringLiteral("floating");
    dockVisible = QStringLiteral("visible");
    x = QStringLiteral("x");
    y = QStringLiteral("y");
    w = QStringLiteral("w");
    h = QStringLiteral("h");
    dockpos = QStringLiteral("dockpos");
    ontop = QStringLiteral("ontop");
    toolbars = QStringLiteral("toolbars");
    toolbarVisible = QStringLiteral("visible");
    area = QStringLiteral("area");
    row = QStringLiteral("row");
    column = QStringLiteral("column");
    toolbarFloating = QStringLiteral("floating");
    position = QStringLiteral("position");
  }
  QString version, dockwidgets, dockFloating, dockVisible, x, y, w, h, dockpos, ontop, toolbars, toolbarVisible,
      area, row, column, toolbarFloating, position;
} g_LayoutStrings;

// save writes this number whatever its mode. load takes it as the keyed form, imports for 1 or for
// no number, and leaves the maps alone for others, so raising it also needs a branch in load for
// settings stored as 2.
const int kFormatVersion = 2;

// Markers of the earlier binary form.
const int kVersionMarker = 255;
// The cast matters: the stream delivers signed bytes, so 0xFE arrives as -2 and would never equal
// a plain int 0xFE, which is 254.
const qint8 kToolBarStateMarker = qint8(0xFE);
const qint8 kToolBarStateMarkerEx = qint8(0xFC);
const qint8 kDockWidgetStateMarker = qint8(0xFD);
// Has the same value as kToolBarStateMarkerEx. The place in the stream tells them apart:
// loadOldLayout looks for the toolbar marker at the start of a section, readDockTree for this one
// inside a dock tree.
const qint8 kSequenceMarker = qint8(0xFC);
const qint8 kTabMarker = qint8(0xFA);
const qint8 kWidgetMarker = qint8(0xFB);
// Nested dock trees deeper than this are taken as damaged data.
const int kMaxDockTreeDepth = 64;

// Makes the look-ups independent of case: "Properties" and "PROPERTIES" give the same key. Code
// that reaches into the maps directly has to lower the name too.
CKrString lowerKey(const CKrString& name) { return CKrString(name.toQString().toLower()); }

// Joins the levels into one settings path, for example "window" and "toolbars" into
// "window/toolbars".
CKrString group(std::initializer_list<QString> levels)
{
  QStringList parts;
  for (const QString& level : levels)
    parts << level;
  return CKrString(parts.join(QLatin1Char('/')));
}

CKrString windowGroup() { return CKrString(CKrMainWindowLayout::s_ProfileNames[CKrMainWindowLayout::kWindow]); }

CKrString toolBarsGroup()
{
  return group({CKrMainWindowLayout::s_ProfileNames[CKrMainWindowLayout::kWindow],
                CKrMainWindowLayout::s_ProfileNames[CKrMainWindowLayout::kToolbars]});
}

CKrString dockWidgetsGroup()
{
  return group({CKrMainWindowLayout::s_ProfileNames[CKrMainWindowLayout::kWindow],
                CKrMainWindowLayout::s_ProfileNames[CKrMainWindowLayout::kDockwidgets]});
}

CKrString key(const QString& name) { return CKrString(name); }

// Qt's tool-bar and dock areas of the area positions 0 left, 1 right, 2 top, 3 bottom.
int toolBarArea(int position) { return 1 << position; }
// Position 2 gives 1 << 2 = 4, which is Qt::TopDockWidgetArea. The position has to pass
// isAreaPosition first, since a shift by a negative or too large count is undefined.
Qt::DockWidgetArea dockArea(int position) { return static_cast<Qt::DockWidgetArea>(1 << position); }
bool isAreaPosition(int position) { return position >= 0 && position <= 3; }

// The palettes of the window when it is the program's main window; none for another window.
std::vector<CKrDockWidgetImpl*> palettesOf(QMainWindow* window)
{
  // qobject_cast gives null for a null window as well as for one of another class, so callers may
  // pass either and get an empty list.
  auto* main = qobject_cast<CKrMainWindowImpl*>(window);
  return main ? main->GetDockWidgets() : std::vector<CKrDockWidgetImpl*>();
}

// The customisation root's arrangement of the palettes, null while there is none.
CKrUI* customisation()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrUI() : nullptr;
}

// The record of a workspace's dock palette: shown, floating or docked in the
// area of its orientation. A workspace gives no size: the palette keeps its
// own (a size of 0 would squeeze it to its minimum).
DockWidgetData dataOf(const CKrUIDockableWindow& window)
{
  DockWidgetData data;
  // The value -1 stands for "no size given", as opposed to a real size of 0.
  data.m_width = -1;
  data.m_height = -1;
  data.m_bVisible = window.GetShow();
  const int orientation = int(window.GetOrientation());
  if (orientation == CKrUI::kOrientationLeft || orientation == CKrUI::kOrientationRight ||
      orientation == CKrUI::kOrientationTop || orientation == CKrUI::kOrientationBottom)
  {
    // With another orientation the floating flag and the area keep the defaults of DockWidgetData.
    // The orientation goes into m_area unconverted, so the four constants have to agree with Qt's
    // dock area values 1, 2, 4 and 8, which the import stores there.
    data.m_bFloating = false;
    data.m_area = orientation;
  }
  return data;
}

// The two records and the state that chooses between them for index -1. The initial state of -1
// counts as "document", because only 0 selects the other record.
struct Layouts
{
  CKrMainWindowLayout document{CKrMainWindowLayout::kDocumentLayout};
  CKrMainWindowLayout noDocument{CKrMainWindowLayout::kNoDocumentLayout};
  int state = -1;
};

// A function-local static is built at the first call, not during the program's static
// initialisation, so the records' constructors don't run before the file's global key strings
// exist.
Layouts& layouts()
{
  static Layouts records;
  return records;
}
} // namespace

CKrMainWindowLayout* krMainWindowLayout(int index)
{
  // Index 1 and 0 name a record outright; any other index follows the state. With state 0, index
  // -1 gives the no-document record; with state 1 or the initial -1 it gives the document record.
  Layouts& records = layouts();
  if (index == 1)
    return &records.document;
  if (index == 0)
    return &records.noDocument;
  return records.state != 0 ? &records.document : &records.noDocument;
}

int KrMainWindowLayoutState() { return layouts().state; }
void KrSetMainWindowLayoutState(int state) { layouts().state = state; }

CKrMainWindowLayout::CKrMainWindowLayout(LayoutState state) : m_layoutState(state) { g_LayoutStrings.assign(); }

CKrMainWindowLayout::~CKrMainWindowLayout() = default;

// Adds a default entry when the name is new, so use it for writing; dockWidgetData looks a palette
// up without adding one. The reference leads into the map, and changes through it change the
// record.
DockWidgetData& CKrMainWindowLayout::dockEntry(const CKrString& objectName)
{
  return m_dockWidgets[lowerKey(objectName)];
}

// Each map that the mode asks for is emptied and read anew from the settings, so entries that
// exist only in memory are lost. The name matters just for the import, where it selects a named
// group to read first.
void CKrMainWindowLayout::load(CKrSettingsImpl* settings, Mode mode, CKrString name)
{
  if (!settings)
    return;
  const CKrString window = windowGroup();
  bool readMaps = true;
  if (settings->HasKey(window, key(g_LayoutStrings.version)))
  {
    const int version = settings->Read<int>(window, key(g_LayoutStrings.version));
    // The import ends by saving in the keyed form, so the reading below finds the imported entries
    // in the settings like any others.
    if (version == 1)
      importOldLayout(settings, name);
    else if (version != kFormatVersion)
      readMaps = false;
  }
  else
    importOldLayout(settings, name);

  if (readMaps && (mode & kToolBars))
  {
    m_toolBars.clear();
    const CKrString parent = toolBarsGroup();
    for (const CKrString& sub : settings->GetGroups(parent))
    {
      const CKrString entryGroup(parent.toQString() + QLatin1Char('/') + sub.toQString());
      ToolBarData data;
      // Without this mark toolBarData would treat the entry as absent and save would leave it out.
      data.m_bValid = true;
      data.m_bVisible = settings->Read<bool>(entryGroup, key(g_LayoutStrings.toolbarVisible));
      data.m_area = settings->Read<int>(entryGroup, key(g_LayoutStrings.area));
      data.m_row = settings->Read<int>(entryGroup, key(g_LayoutStrings.row));
      data.m_column = settings->Read<int>(entryGroup, key(g_LayoutStrings.column));
      data.m_bFloating = settings->Read<bool>(entryGroup, key(g_LayoutStrings.toolbarFloating));
      // The position is one text, "x;y": "120;80" gives x 120 and y 80. A text without a semicolon
      // splits into a single part and leaves the default coordinates.
      const QStringList position =
          settings->Read<QString>(entryGroup, key(g_LayoutStrings.position)).split(QLatin1Char(';'));
      if (position.size() > 1)
      {
        data.m_x = position.at(0).toInt();
        data.m_y = position.at(1).toInt();
      }
      m_toolBars[lowerKey(sub)] = data;
    }
  }
  if (readMaps && (mode & kDockWidgets))
  {
    m_dockWidgets.clear();
    const CKrString parent = dockWidgetsGroup();
    for (const CKrString& sub : settings->GetGroups(parent))
    {
      const CKrString entryGroup(parent.toQString() + QLatin1Char('/') + sub.toQString());
      DockWidgetData data;
      data.m_bFloating = settings->Read<bool>(entryGroup, key(g_LayoutStrings.dockFloating));
      data.m_bVisible = settings->Read<bool>(entryGroup, key(g_LayoutStrings.dockVisible));
      data.m_x = settings->Read<int>(entryGroup, key(g_LayoutStrings.x));
      data.m_y = settings->Read<int>(entryGroup, key(g_LayoutStrings.y));
      data.m_width = settings->Read<int>(entryGroup, key(g_LayoutStrings.w));
      data.m_height = settings->Read<int>(entryGroup, key(g_LayoutStrings.h));
      data.m_area = settings->Read<int>(entryGroup, key(g_LayoutStrings.dockpos));
      data.m_bOnTop = settings->Read<bool>(entryGroup, key(g_LayoutStrings.ontop));
      m_dockWidgets[lowerKey(sub)] = data;
    }
  }
  if (mode & kGeometry)
    m_geometry = settings->Read<QByteArray>(window, CKrString(s_ProfileNames[kGeometryKey]));
}

// Turns the binary form into the keyed one and removes the old keys from the "window" group. The
// palettes' single records are read after the layout state, so they override its visibility,
// position and size; the area comes from the state alone, because a single record holds none.
void CKrMainWindowLayout::importOldLayout(CKrSettingsImpl* settings, const CKrString& name)
{
  const CKrString window = windowGroup();
  const CKrString layoutKey(s_ProfileNames[kLayout]);
  QByteArray state;
  // The layout under "window/" plus the name wins; when that is empty or no name is given, the
  // common one in "window" is used.
  if (!name.isEmpty())
    state = settings->Read<QByteArray>(CKrString(window.toQString() + QLatin1Char('/') + name.toQString()), layoutKey);
  if (state.isEmpty())
    state = settings->Read<QByteArray>(window, layoutKey);
  // The result isn't checked: what was decoded before a damaged spot stays in the maps, and an
  // empty state adds nothing.
  loadOldLayout(state);
  settings->RemoveKey(window, layoutKey);

  const CKrString listKey(s_ProfileNames[kDockwidgets]);
  // The list is one text with the names separated by bars: "a||b" gives a and b, the empty part
  // being dropped. Each name is also the key of that palette's record.
  const QStringList names =
      settings->Read<QString>(window, listKey).split(QLatin1Char('|'), Qt::SkipEmptyParts);
  for (const QString& palette : names)
  {
    const QByteArray record = settings->Read<QByteArray>(window, CKrString(palette));
    if (!record.isEmpty())
      loadOldDockWidgetRecord(CKrString(palette), record);
    settings->RemoveKey(window, CKrString(palette));
  }
  settings->RemoveKey(window, listKey);
  // Has to come before load reads the maps, since load clears them first and would lose the
  // imported entries. It also writes the current version, so the next load doesn't import again.
  save(settings, kAll);
}

void CKrMainWindowLayout::save(CKrSettingsImpl* settings, Mode mode)
{
  if (!settings)
    return;
  const CKrString window = windowGroup();
  settings->Write<int>(window, key(g_LayoutStrings.version), kFormatVersion);
  if (mode & kToolBars)
  {
    const CKrString parent = toolBarsGroup();
    // The whole group goes first, so that a toolbar no longer in the map leaves no old entry
    // behind for the next load.
    settings->RemoveGroup(parent);
    for (const auto& entry : m_toolBars)
    {
      const ToolBarData& data = entry.second;
      // An invalid entry is a placeholder without a stored placement. Skipping it after the group
      // was removed means that it is absent after the next load.
      if (!data.m_bValid)
        continue;
      const CKrString entryGroup(parent.toQString() + QLatin1Char('/') + entry.first.toQString());
      settings->Write<bool>(entryGroup, key(g_LayoutStrings.toolbarVisible), data.m_bVisible);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.area), data.m_area);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.row), data.m_row);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.column), data.m_column);
      settings->Write<bool>(entryGroup, key(g_LayoutStrings.toolbarFloating), data.m_bFloating);
      // Must stay in step with the split in load: x -5 and y 40 are written as "-5;40".
      settings->Write<QString>(entryGroup, key(g_LayoutStrings.position),
                               QStringLiteral("%1;%2").arg(data.m_x).arg(data.m_y));
    }
  }
  if (mode & kDockWidgets)
  {
    const CKrString parent = dockWidgetsGroup();
    settings->RemoveGroup(parent);
    for (const auto& entry : m_dockWidgets)
    {
      const DockWidgetData& data = entry.second;
      const CKrString entryGroup(parent.toQString() + QLatin1Char('/') + entry.first.toQString());
      settings->Write<bool>(entryGroup, key(g_LayoutStrings.dockFloating), data.m_bFloating);
      settings->Write<bool>(entryGroup, key(g_LayoutStrings.dockVisible), data.m_bVisible);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.x), data.m_x);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.y), data.m_y);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.w), data.m_width);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.h), data.m_height);
      settings->Write<int>(entryGroup, key(g_LayoutStrings.dockpos), data.m_area);
      settings->Write<bool>(entryGroup, key(g_LayoutStrings.ontop), data.m_bOnTop);
    }
  }
  if (mode & kGeometry)
    settings->Write<QByteArray>(window, CKrString(s_ProfileNames[kGeometryKey]), m_geometry);
}

// Palette entries are overwritten one by one without clearing the map, so the entry of a palette
// that the window doesn't have at the moment survives. The toolbars come from the application's
// toolbar object, not from the window passed in.
void CKrMainWindowLayout::getFrom(QMainWindow* window, Mode mode)
{
  if (mode & kToolBars)
    if (CKrToolBarsImpl* toolBars = krToolBarsImpl())
      toolBars->SaveState(false, m_layoutState, false, nullptr);
  if (mode & kDockWidgets)
    for (CKrDockWidgetImpl* palette : palettesOf(window))
      if (!palette->GetObjectName().isEmpty())
        dockEntry(palette->GetObjectName()) = palette->SaveState();
  if ((mode & kGeometry) && window)
    m_geometry = window->saveGeometry();
}

void CKrMainWindowLayout::getFromWorkspace(Mode mode, bool clear)
{
  if (mode & kToolBars)
    if (CKrToolBarsImpl* toolBars = krToolBarsImpl())
      toolBars->SaveState(true, m_layoutState, clear, nullptr);
  if (!(mode & kDockWidgets))
    return;
  // The emptying comes before the customisation is looked up, so the shared record of this state
  // has no palettes left when there is no customisation root or no matching workspace.
  krMainWindowLayout(m_layoutState)->m_dockWidgets.clear();
  CKrUI* ui = customisation();
  if (!ui)
    return;
  CKrUIWorkspace* workspace = nullptr;
  // The document layout uses the current workspace, and so does the no-document layout while no
  // start-up group exists. Otherwise the no-document layout takes the start-up workspace, or none
  // at all in top-level mode.
  if (m_layoutState == kDocumentLayout || !ui->GetStartUpGroup())
    workspace = ui->GetCurrentWorkspace();
  else if (!KrMainWindowSupport::TopLevelModePreference())
    workspace = ui->GetStartUpWorkspace();
  CKrUIDockableWindowCollection* windows = workspace ? workspace->GetDockableWindows() : nullptr;
  if (!windows)
    return;
  for (unsigned int i = 0; i < windows->GetCount(); ++i)
    if (CKrUIDockableWindow* item = windows->GetItem(i))
      m_dockWidgets[lowerKey(item->GetObjectName())] = dataOf(*item);
}

// Restores the toolbars, then the palettes, then the geometry. A given palette limits the second
// step to that one, but the toolbars and the geometry still follow the mode. The result is true in
// all cases and says nothing about whether a record was found.
bool CKrMainWindowLayout::applyTo(QMainWindow* window, Mode mode, CKrDockWidgetImpl* only)
{
  if (mode & kToolBars)
    if (CKrToolBarsImpl* toolBars = krToolBarsImpl())
      toolBars->RestoreState(m_layoutState, 0);
  if (mode & kDockWidgets)
  {
    std::vector<CKrDockWidgetImpl*> palettes = palettesOf(window);
    // The palette is used only if it is among the window's own; one that isn't gives an empty
    // list, and nothing is restored for it.
    if (only)
      palettes = std::find(palettes.begin(), palettes.end(), only) != palettes.end()
                     ? std::vector<CKrDockWidgetImpl*>{only}
                     : std::vector<CKrDockWidgetImpl*>();
    for (CKrDockWidgetImpl* palette : palettes)
    {
      QWidget* dock = palette->GetQWidget();
      if (const DockWidgetData* data = dockWidgetData(palette->GetObjectName()))
      {
        // A copy, so that the visibility and on-top steps still use the saved values if restoring
        // the palette changes its entry in the map.
        const DockWidgetData entry = *data;
        palette->RestoreState(entry);
        palette->setVisible(entry.m_bVisible);
        if (entry.m_bVisible && entry.m_bOnTop && !palette->IsOnTop())
          dock->raise();
      }
      // Works once and also for a palette without an entry: it is shown even where the entry says
      // hidden, and the flag is then cleared so that the next call follows the record again.
      if (palette->GetForceVisible())
      {
        dock->show();
        dock->raise();
        palette->SetForceVisible(false);
      }
    }
  }
  if ((mode & kGeometry) && window && !isGeometryEmpty())
    window->restoreGeometry(m_geometry);
  return true;
}

// The pointer leads into the map, so writing through it changes the record. Without create the
// result is null for a missing or invalid entry; with create it is never null, but the entry may
// hold just the defaults when no live toolbar has that name.
ToolBarData* CKrMainWindowLayout::toolBarData(const CKrString& objectName, bool create)
{
  const CKrString entryKey = lowerKey(objectName);
  const auto found = m_toolBars.find(entryKey);
  if (found != m_toolBars.end() && found->second.m_bValid)
    return &found->second;
  if (!create)
    return nullptr;
  // A live toolbar gives its item's own placement.
  ToolBarData& entry = m_toolBars[entryKey];
  // The key may already hold an invalid entry; the reset keeps its old values from showing
  // through.
  entry = ToolBarData();
  CKrToolBarsImpl* toolBars = krToolBarsImpl();
  CKrToolBarImpl* live = toolBars ? toolBars->Find(objectName) : nullptr;
  if (live && KrToolBarContent())
    entry = KrToolBarContent()->Data(live->GetUIToolBarItem());
  return &entry;
}

DockWidgetData* CKrMainWindowLayout::dockWidgetData(const CKrString& objectName) const
{
  const auto found = m_dockWidgets.find(lowerKey(objectName));
  // The cast lets callers change the entry although the look-up itself is const; null means that
  // the record doesn't know the palette.
  return found == m_dockWidgets.end() ? nullptr : const_cast<DockWidgetData*>(&found->second);
}

// --- The earlier binary form --------------------------------------------------

bool CKrMainWindowLayout::loadOldLayout(QByteArray& state)
{
  if (state.isEmpty())
    return false;
  QDataStream stream(&state, QIODevice::ReadOnly);
  qint32 marker = 0;
  qint32 version = 0;
  stream >> marker >> version;
  // Both header numbers must match before anything is stored, so data of another kind leaves the
  // maps untouched. Later failures keep the entries read up to that point.
  if (stream.status() != QDataStream::Ok || marker != kVersionMarker || version != 0)
    return false;
  const bool topLevel = KrMainWindowSupport::TopLevelModePreference();
  while (!stream.atEnd())
  {
    qint8 section = 0;
    stream >> section;
    if (section == kToolBarStateMarker || section == kToolBarStateMarkerEx)
    {
      const bool extended = section == kToolBarStateMarkerEx;
      qint32 lines = 0;
      stream >> lines;
      // The count comes from the data and may be damaged. The status check in each round ends the
      // loop as soon as the stream runs out, whatever the count says.
      for (qint32 line = 0; line < lines; ++line)
      {
        qint32 position = 0;
        qint32 items = 0;
        stream >> position >> items;
        if (stream.status() != QDataStream::Ok || !isAreaPosition(position))
          return false;
        for (qint32 item = 0; item < items; ++item)
        {
          QString name;
          qint8 shown = 0;
          qint32 pos = 0;
          qint32 preferred = 0;
          qint32 geometry0 = 0;
          qint32 geometry1 = 0;
          // The fields have to be read in this order and in full, even those not used, such as pos
          // and preferred, or the next item would start at the wrong byte. The extended form has
          // one number more.
          stream >> name >> shown >> pos >> preferred >> geometry0;
          if (extended)
            stream >> geometry1;
          if (stream.status() != QDataStream::Ok)
            return false;
          // A nameless item can't be keyed and is dropped, but it still uses up a column: in a
          // line of "a", nameless, "b", the last gets column 2.
          if (name.isEmpty())
            continue;
          ToolBarData& data = m_toolBars[lowerKey(CKrString(name))];
          data.m_bValid = true;
          data.m_bVisible = (shown & 1) != 0;
          const bool packedFloating = extended && (geometry0 & 1) != 0;
          data.m_bFloating = packedFloating || topLevel;
          // Bit 0 marks a floating toolbar and the 16 bits above it hold x plus 0x7FFF, so that
          // negative positions fit. For 65735 the shift gives 32867, and less 32767 that is x 100.
          // In y's number the offset value sits in the low 16 bits, without a shift. Toolbars that
          // float only because of top-level mode get 0, 0.
          data.m_x = packedFloating ? int((quint32(geometry0) >> 1) & 0xFFFF) - 0x7FFF : 0;
          data.m_y = packedFloating ? int(quint32(geometry1) & 0xFFFF) - 0x7FFF : 0;
          data.m_area = toolBarArea(position);
          data.m_row = line;
          data.m_column = item;
        }
      }
    }
    else if (section == kDockWidgetStateMarker)
    {
      qint32 areas = 0;
      stream >> areas;
      for (qint32 i = 0; i < areas; ++i)
      {
        qint32 position = 0;
        qint32 width = 0;
        qint32 height = 0;
        // The area's size is read to move on in the stream and isn't kept; the dock tree that
        // follows takes just the area.
        stream >> position >> width >> height;
        if (stream.status() != QDataStream::Ok || !isAreaPosition(position))
          return false;
        if (!loadOldDockWidgets(stream, dockArea(position)))
          return false;
      }
      qint32 width = 0;
      qint32 height = 0;
      stream >> width >> height;
      if (stream.status() != QDataStream::Ok)
        return false;
      // Four more numbers close the section. They are unused but must be consumed, or the loop
      // would take their bytes for the next section marker.
      for (int corner = 0; corner < 4; ++corner)
      {
        qint32 value = 0;
        stream >> value;
      }
    }
    else
      return false;
    if (stream.status() != QDataStream::Ok)
      return false;
  }
  return true;
}

namespace
{
// One dock tree of the earlier form, nested trees read within the depth bound.
bool readDockTree(CKrMainWindowLayout& layout, QDataStream& stream, Qt::DockWidgetArea area, int depth)
{
  // The depth comes from the data, so this bound keeps damaged input from exhausting the stack
  // through the recursion. The outermost tree has depth 0.
  if (depth > kMaxDockTreeDepth)
    return false;
  qint8 marker = 0;
  stream >> marker;
  // A tab group carries the index of its current tab before the common part. The index is dropped,
  // and the tabbed palettes are stored like those side by side.
  if (marker == kTabMarker)
  {
    qint32 currentTab = 0;
    stream >> currentTab;
  }
  else if (marker != kSequenceMarker)
    return false;
  qint8 orientation = 0;
  qint32 count = 0;
  stream >> orientation >> count;
  if (stream.status() != QDataStream::Ok)
    return false;
  // A count that is too large does no harm to the loop: past its end the stream yields 0, which is
  // neither marker, and the reading stops with false.
  for (qint32 i = 0; i < count; ++i)
  {
    qint8 item = 0;
    stream >> item;
    if (item == kWidgetMarker)
    {
      QString name;
      qint8 flags = 0;
      qint32 values[4] = {0, 0, 0, 0};
      stream >> name >> flags >> values[0] >> values[1] >> values[2] >> values[3];
      if (stream.status() != QDataStream::Ok)
        return false;
      if (name.isEmpty())
        continue;
      DockWidgetData& data = layout.dockWidgetsState()[CKrString(name.toLower())];
      // The four numbers are a position and size only for a floating palette; for a docked one
      // they are ignored and the area of the tree counts. Visibility isn't taken from the flags
      // here.
      if (flags & 2)
      {
        data.m_bFloating = true;
        data.m_x = values[0];
        data.m_y = values[1];
        data.m_width = values[2];
        data.m_height = values[3];
      }
      else
      {
        data.m_bFloating = false;
        data.m_area = int(area);
      }
    }
    else if (item == kSequenceMarker)
    {
      // A nested tree has four numbers in front of it, then begins with its own marker, which the
      // recursive call reads.
      qint32 unused[4];
      stream >> unused[0] >> unused[1] >> unused[2] >> unused[3];
      if (stream.status() != QDataStream::Ok || !readDockTree(layout, stream, area, depth + 1))
        return false;
    }
    else
      return false;
  }
  return stream.status() == QDataStream::Ok;
}
} // namespace

bool CKrMainWindowLayout::loadOldDockWidgets(QDataStream& stream, Qt::DockWidgetArea area)
{
  return readDockTree(*this, stream, area, 0);
}

void CKrMainWindowLayout::loadOldDockWidgetRecord(const CKrString& name, const QByteArray& record)
{
  QDataStream stream(record);
  bool visible = false;
  bool floating = false;
  qint32 x = 0;
  qint32 y = 0;
  qint32 width = 0;
  qint32 height = 0;
  bool onTop = false;
  // The order and types fix the record's layout: three one-byte flags and four 32-bit numbers, 19
  // bytes in all. Everything goes into locals first, so a failure halfway can't leave an entry
  // partly changed.
  stream >> visible >> floating >> x >> y >> width >> height >> onTop;
  // A record cut short is damaged: the entry keeps what it had.
  if (stream.status() != QDataStream::Ok)
    return;
  DockWidgetData& data = dockEntry(name);
  data.m_bVisible = visible;
  data.m_bFloating = floating;
  data.m_x = x;
  data.m_y = y;
  data.m_width = width;
  data.m_height = height;
  data.m_bOnTop = onTop;
}
