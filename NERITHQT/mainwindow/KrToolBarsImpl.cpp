// The live customised toolbars of the main window.
#include "mainwindow/KrToolBarsImpl.h"

#include "mainwindow/KrFlyoutToolButton.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowSupport.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrUIMenuMacNative.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrSystemServices.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <map>

namespace
{
// Supplies names, icon size, actions and saved data for the toolbars. It is set from outside and
// never deleted here. It may be null, so every use in this file tests it first.
CKrToolBarContent* g_content = nullptr;

CKrMainWindowImpl* mainWindow()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
}

// A set of bits, as the toolbars read it: 1 locks the docked ones and 4 the floating ones. Without
// a host the result is 0, so nothing is locked.
int lockUI()
{
  CKrHostAppServices* host = KrMainWindowSupport::HostApp();
  return host ? host->getLOCKUI() : 0;
}

// Without content the size is invalid; the close button tests for that and falls back to a height
// of 16.
QSize iconSize() { return g_content ? g_content->IconSize() : QSize(-1, -1); }

// The keys of a layout's toolbar map are written and looked up in lower case. Find compares
// without regard to case, so such a key still leads to its live toolbar.
CKrString lower(const CKrString& text) { return CKrString(text.toQString().toLower()); }

CKrString objectNameOf(CKrUIToolbarItem* item) { return item && g_content ? g_content->ObjectName(item) : CKrString(); }

bool itemInMatrix(CKrUIToolbarItem* item) { return item && item->IsInMatrixToolbar(); }

// CreateSubToolbar posts this event and CKrToolBarWidget::event handles it. Because it is posted
// and not sent, the update runs from the event loop, after the toolbar has been filled.
constexpr int kViewTilesEvent = 120;
} // namespace

void KrSetToolBarContent(CKrToolBarContent* content) { g_content = content; }
CKrToolBarContent* KrToolBarContent() { return g_content; }

// Looks the set up through the main frame on each call. The result is null when there is no main
// window, which the toolbars' constructor and destructor have to allow for.
CKrToolBarsImpl* krToolBarsImpl()
{
  CKrMainWindowImpl* window = mainWindow();
  return window ? window->GetToolBarsImpl() : nullptr;
}

// --- The set ------------------------------------------------------------------

CKrToolBarsImpl::~CKrToolBarsImpl()
{
  // Each toolbar's destructor takes itself off m_toolBars through OnToolBarDestroyed, so the loop
  // must run over a copy. The clear() afterwards drops entries that stayed because the set could
  // no longer be found through the main window.
  const std::vector<CKrToolBarImpl*> copy = m_toolBars;
  for (CKrToolBarImpl* toolBar : copy)
    delete toolBar;
  m_toolBars.clear();
}

// Joins the group's id and the item's UID with an underscore: group "G1" and item "T2" give
// "G1_T2". A missing part stays empty but the underscore remains, so no group gives "_T2".
CKrString CKrToolBarsImpl::GetObjectName(CKrUIGroup* group, CKrUIToolbarItem* item)
{
  const CKrString id = group && g_content ? g_content->GroupId(group) : CKrString();
  return CKrString(id.toQString() + QLatin1Char('_') + (item ? item->GetUID().toQString() : QString()));
}

CKrToolBarImpl* CKrToolBarsImpl::Find(const CKrString& objectName) const
{
  for (CKrToolBarImpl* toolBar : m_toolBars)
    if (toolBar->GetObjectName().toQString().compare(objectName.toQString(), Qt::CaseInsensitive) == 0)
      return toolBar;
  return nullptr;
}

// Gives -1 for an item without a live toolbar, 0 for one that floats or has no widget, and 1 to 4
// for left, right, top and bottom. SetState takes the same numbers from 0 to 4.
int CKrToolBarsImpl::GetPlacement(CKrUIToolbarItem* item)
{
  CKrToolBarImpl* toolBar = item ? Find(objectNameOf(item)) : nullptr;
  if (!toolBar)
    return -1;
  if (!toolBar->GetWidget() || toolBar->GetWidget()->isFloating())
    return 0;
  switch (toolBar->GetArea())
  {
  case Qt::LeftToolBarArea: return 1;
  case Qt::RightToolBarArea: return 2;
  case Qt::TopToolBarArea: return 3;
  case Qt::BottomToolBarArea: return 4;
  default: return 0;
  }
}

// True means only that a live toolbar was found; SetState returns without a word when it cannot
// apply the state.
bool CKrToolBarsImpl::SetPlacement(CKrUIToolbarItem* item, int state, int x, int y)
{
  CKrToolBarImpl* toolBar = item ? Find(objectNameOf(item)) : nullptr;
  if (!toolBar)
    return false;
  toolBar->SetState(state, x, y);
  return true;
}

bool CKrToolBarsImpl::IsVisible(CKrUIToolbarItem* item)
{
  CKrToolBarImpl* toolBar = item ? Find(objectNameOf(item)) : nullptr;
  if (!toolBar)
    return false;
  // A toolbar in the matrix has no widget to ask, so its visibility is the flag kept on the item.
  if (item->IsInMatrixToolbar())
    return item->IsVisibleInMatrixToolbar();
  return toolBar->IsWidgetVisible();
}

// A new toolbar enters itself in the set from its constructor, so the set finds it the next time
// and deletes it in the end; callers do not own the result.
CKrToolBarImpl* CKrToolBarsImpl::liveOrNew(CKrUIToolbarItem* item)
{
  CKrToolBarImpl* toolBar = Find(objectNameOf(item));
  return toolBar ? toolBar : new CKrToolBarImpl(item);
}

// Writes the choice into the layouts for both states, with and without a document, before it acts.
// A later RestoreState of either one then finds the toolbar recorded as it was set here.
void CKrToolBarsImpl::SetVisibleKept(CKrUIToolbarItem* item, bool visible)
{
  if (!item)
    return;
  const CKrString name = objectNameOf(item);
  for (int state : {CKrMainWindowLayout::kNoDocumentLayout, CKrMainWindowLayout::kDocumentLayout})
    if (CKrMainWindowLayout* layout = krMainWindowLayout(state))
      if (ToolBarData* entry = layout->toolBarData(name, true))
      {
        // This replaces the whole entry, so the two flags below have to be set after it.
        if (g_content)
          *entry = g_content->Data(item);
        entry->m_bValid = true;
        entry->m_bVisible = visible;
      }
  SetVisibleImpl(item, visible, 0);
}

void CKrToolBarsImpl::SetVisible(CKrUIToolbarItemCollection* items, bool visible)
{
  if (!items)
    return;
  // The live toolbars are gathered first, since liveOrNew may add to the set, and are then changed
  // in one go.
  std::vector<CKrToolBarImpl*> toolBars;
  for (unsigned i = 0; i < items->GetCount(); ++i)
    if (CKrUIToolbarItem* item = items->GetItem(i))
      toolBars.push_back(liveOrNew(item));
  SetVisibleImpl(toolBars, visible, 2, -1);
}

void CKrToolBarsImpl::SetVisibleImpl(CKrUIToolbarItem* item, bool visible, int flags)
{
  if (!item)
    return;
  SetVisibleImpl(std::vector<CKrToolBarImpl*>{liveOrNew(item)}, visible, flags, -1);
}

// The one place where toolbars are shown or hidden. It decides for each toolbar whether it lives
// in the matrix or in a widget of its own, brings that side up to date, then sets the menu action
// and tells the content.
void CKrToolBarsImpl::SetVisibleImpl(const std::vector<CKrToolBarImpl*>& toolBars, bool visible, int flags,
                                     int layoutIndex)
{
  for (CKrToolBarImpl* toolBar : toolBars)
  {
    CKrUIToolbarItem* item = toolBar->GetUIToolBarItem();
    // In top level mode nothing docks. A toolbar without a layout entry goes into the matrix, and
    // one recorded as docked is turned into a floating one. This must come before the matrix test
    // below, which acts on the flag set here.
    if (visible && KrMainWindowSupport::TopLevelModePreference() && !item->IsInMatrixToolbar())
    {
      CKrMainWindowLayout* layout = krMainWindowLayout(layoutIndex);
      ToolBarData* entry = layout ? layout->toolBarData(toolBar->GetObjectName(), false) : nullptr;
      if (!entry)
        item->SetInMatrixToolbar(true);
      else if (!entry->m_bFloating)
        entry->m_bFloating = true;
    }
    // A toolbar kept in the tool matrix has no widget of its own.
    if (item->IsInMatrixToolbar())
    {
      toolBar->DestroyWidget(flags);
      CKrMainWindowImpl* window = mainWindow();
      if (CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr)
      {
        // A toolbar enters the matrix the first time it is shown. One that is to be hidden is not
        // inserted just for that; clearing its flag is enough.
        if (!matrix->HasToolbar(item->GetUID()))
        {
          if (visible)
            matrix->InsertToolbar(item, item->GetMatrixToolbarIndex());
          else
            item->SetVisibleInMatrixToolbar(false);
        }
        matrix->setToolbarVisible(item->GetUID(), visible);
      }
    }
    else if (visible)
      toolBar->CreateWidget(flags);
    else
      toolBar->DestroyWidget(flags);
    // DestroyWidget clears the check mark, also for a toolbar that has just been shown in the
    // matrix, so the mark is set to the wanted state after all the branches.
    toolBar->GetAction()->setChecked(visible);
    if (g_content)
      g_content->VisibilityChanged(item, visible);
  }
}

void CKrToolBarsImpl::SaveState(CKrUIToolbarItem* item)
{
  CKrToolBarImpl* toolBar = item ? Find(objectNameOf(item)) : nullptr;
  if (toolBar)
    SaveState(false, 1, false, toolBar->GetWidget());
}

namespace
{
// The shown toolbars of one area as its layout orders them: line by line,
// then along the line; the floating ones of the area after them.
void recordArea(CKrMainWindowImpl* window, const QList<CKrToolBarWidget*>& widgets, Qt::ToolBarArea area,
                CKrMainWindowLayout::ToolBarsState& map, CKrToolBarWidget* closing)
{
  const bool vertical = area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea;
  // The map sorts by its key: (y, x) in the top and bottom areas, (x, y) at the sides. Top
  // toolbars at x 0 and 200 on y 0 and one at x 0 on y 30 get (0, 0), (0, 200) and (30, 0), which
  // is reading order.
  std::map<std::pair<int, int>, CKrToolBarWidget*> ordered;
  for (CKrToolBarWidget* widget : widgets)
    if (!widget->isFloating() && window->toolBarArea(widget) == area && widget->isVisibleTo(window))
    {
      const QPoint at = widget->pos();
      ordered[vertical ? std::make_pair(at.x(), at.y()) : std::make_pair(at.y(), at.x())] = widget;
    }
  // INT_MAX puts the floating ones behind all docked ones, and the growing map size keeps their
  // keys apart: after three docked toolbars they get (INT_MAX, 3), (INT_MAX, 4) and so on.
  for (CKrToolBarWidget* widget : widgets)
    if (widget->isFloating() && window->toolBarArea(widget) == area && widget->isVisibleTo(window))
      ordered[{INT_MAX, int(ordered.size())}] = widget;
  // The column starts at -1 because it is raised before use. Toolbars A and B on one line and C
  // behind a break are recorded as (0, 0), (0, 1) and (1, 0).
  int row = 0;
  int column = -1;
  for (const auto& entry : ordered)
  {
    CKrToolBarWidget* widget = entry.second;
    ++column;
    if (window->toolBarBreak(widget))
    {
      column = 0;
      ++row;
    }
    ToolBarData data;
    data.m_bValid = true;
    data.m_bVisible = closing == nullptr;
    data.m_bFloating = widget->isFloating();
    data.m_x = widget->pos().x();
    data.m_y = widget->pos().y();
    data.m_area = int(area);
    data.m_row = row;
    data.m_column = column;
    CKrToolBarImpl* toolBar = widget->GetKrToolBar();
    // The toolbar named "Main" is left out of the record, but it has already been counted, so
    // those after it keep their true column.
    if (toolBar && toolBar->GetUIToolBarItem() &&
        toolBar->GetUIToolBarItem()->GetName().toQString().compare(QLatin1String("Main"), Qt::CaseInsensitive) != 0)
      map[lower(toolBar->GetObjectName())] = data;
  }
}

// The toolbars of the workspace that the layout follows; none without one.
CKrUIToolbarItemCollection* workspaceToolBars(int layoutIndex)
{
  // Layout 0 follows the start-up workspace when there is a start-up group, except in top level
  // mode, where it has none. Any other layout, or layout 0 without that group, follows the current
  // workspace.
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  if (ui && (layoutIndex != 0 || !ui->GetStartUpGroup()))
    return ui->GetCurrentWorkspace() ? ui->GetCurrentWorkspace()->GetToolbars() : nullptr;
  if (ui && !KrMainWindowSupport::TopLevelModePreference() && ui->GetStartUpWorkspace())
    return ui->GetStartUpWorkspace()->GetToolbars();
  return nullptr;
}

// The workspace's toolbars, each where the record had it unless cleared;
// those the workspace lacks stay recorded as hidden.
void recordWorkspace(int layoutIndex, bool clear, CKrMainWindowLayout::ToolBarsState& map)
{
  // The copy is needed because the map is emptied and built anew, while the old places are still
  // read from it below. If there are no workspace toolbars, the map stays empty.
  const CKrMainWindowLayout::ToolBarsState previous = map;
  map.clear();
  CKrUIToolbarItemCollection* items = workspaceToolBars(layoutIndex);
  if (!items)
    return;
  for (unsigned i = 0; i < items->GetCount(); ++i)
  {
    CKrUIToolbarItem* item = items->GetItem(i);
    if (!item || !g_content)
      continue;
    ToolBarData data = g_content->Data(item);
    const CKrString key = lower(g_content->ObjectName(item));
    const auto found = previous.find(key);
    // Only the place comes from the old record: area, row, column, floating and position.
    // Visibility and the rest come from the item's own data, so a toolbar switched on in the
    // workspace shows up where it last was.
    if (!clear && found != previous.end() && found->second.m_bValid)
    {
      data.m_area = found->second.m_area;
      data.m_row = found->second.m_row;
      data.m_column = found->second.m_column;
      data.m_bFloating = found->second.m_bFloating;
      data.m_x = found->second.m_x;
      data.m_y = found->second.m_y;
    }
    map[key] = data;
  }
  if (clear)
    return;
  // Entries that the workspace does not have, or for which it gave no valid data, keep their old
  // place but are marked hidden. If such a toolbar returns, its place is still known.
  for (const auto& entry : previous)
  {
    const auto now = map.find(entry.first);
    if (now == map.end() || !now->second.m_bValid)
    {
      ToolBarData kept = entry.second;
      kept.m_bVisible = false;
      map[entry.first] = kept;
    }
  }
}
} // namespace

// Builds the record in three steps, where a later step overwrites an earlier one: the widgets in
// the window, the workspace's toolbars, then those in the matrix. Layout 0 is filled from the
// workspace alone, as the first and last steps skip it.
void CKrToolBarsImpl::SaveState(bool fromWorkspace, int layoutIndex, bool clear, CKrToolBarWidget* closing)
{
  CKrMainWindowLayout* layout = krMainWindowLayout(layoutIndex);
  if (!layout)
    return;
  CKrMainWindowLayout::ToolBarsState& map = layout->toolBarsState();
  CKrMainWindowImpl* window = mainWindow();
  if (clear)
    map.clear();
  else if (layoutIndex != 0 && window)
  {
    const QList<CKrToolBarWidget*> widgets = window->findChildren<CKrToolBarWidget*>();
    for (Qt::ToolBarArea area : {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea, Qt::BottomToolBarArea})
      recordArea(window, widgets, area, map, closing);
  }
  if (fromWorkspace)
  {
    recordWorkspace(layoutIndex, clear, map);
    // Without workspace toolbars recordWorkspace has left the map empty, and it is to stay so; the
    // matrix toolbars are not added either.
    if (!workspaceToolBars(layoutIndex))
      return;
  }
  // Toolbars in the matrix have no widget for recordArea to find, so their data is taken from the
  // content instead.
  if (layoutIndex != 0 && !clear && g_content)
    for (CKrToolBarImpl* toolBar : m_toolBars)
      if (itemInMatrix(toolBar->GetUIToolBarItem()))
        map[lower(toolBar->GetObjectName())] = g_content->Data(toolBar->GetUIToolBarItem());
}

// Brings the live toolbars in line with a layout: first it hides what the layout does not show,
// then it shows what is missing, and last it places anew what was visible already.
void CKrToolBarsImpl::RestoreState(int layoutIndex, int flags)
{
  CKrMainWindowLayout* layout = krMainWindowLayout(layoutIndex);
  if (!layout)
    return;
  // The toolbars are collected before any is changed, so that neither the set nor the layout's map
  // is altered while a loop runs over it.
  std::vector<CKrToolBarImpl*> hide;
  for (CKrToolBarImpl* toolBar : m_toolBars)
  {
    if (!IsVisible(toolBar->GetUIToolBarItem()))
      continue;
    const auto found = layout->toolBarsState().find(lower(toolBar->GetObjectName()));
    if (found == layout->toolBarsState().end() || !found->second.m_bVisible)
      hide.push_back(toolBar);
  }
  SetVisibleImpl(hide, false, 0, layoutIndex);
  // With this flag the call ends after hiding, and nothing is shown or moved.
  if (flags & 0x10)
    return;
  std::vector<CKrToolBarImpl*> show;
  std::vector<CKrToolBarImpl*> replace;
  for (const auto& entry : layout->toolBarsState())
  {
    if (!entry.second.m_bValid || !entry.second.m_bVisible)
      continue;
    // A record alone does not create a toolbar: entries without a live one are passed over.
    CKrToolBarImpl* toolBar = Find(entry.first);
    if (!toolBar)
      continue;
    (IsVisible(toolBar->GetUIToolBarItem()) ? replace : show).push_back(toolBar);
  }
  SetVisibleImpl(show, true, 0, layoutIndex);
  // Hiding and showing again makes CreateWidget run afresh, which puts each of these toolbars at
  // its recorded place.
  SetVisibleImpl(replace, false, 0, layoutIndex);
  SetVisibleImpl(replace, true, 0, layoutIndex);
}

void CKrToolBarsImpl::Destroy(CKrUIToolbarItem* item)
{
  if (!item)
    return;
  // It is hidden while still listed, so that SetVisibleImpl works on this same object. The
  // destructor then takes it off the list.
  CKrToolBarImpl* existing = Find(objectNameOf(item));
  SetVisibleImpl(item, false, 0);
  if (existing)
    delete existing;
}

void CKrToolBarsImpl::OnToolBarCreated(CKrToolBarImpl* toolBar)
{
  // A toolbar is listed once at most, which matters because the set's destructor deletes every
  // entry.
  if (std::find(m_toolBars.begin(), m_toolBars.end(), toolBar) == m_toolBars.end())
    m_toolBars.push_back(toolBar);
}

void CKrToolBarsImpl::OnToolBarDestroyed(CKrToolBarImpl* toolBar)
{
  const auto found = std::find(m_toolBars.begin(), m_toolBars.end(), toolBar);
  if (found != m_toolBars.end())
    m_toolBars.erase(found);
}

// --- One live toolbar ---------------------------------------------------------

CKrUIToolbarItemCollection* CKrToolBarImpl::m_pChildrenViewTiles = nullptr;

CKrToolBarImpl::CKrToolBarImpl(CKrUIToolbarItem* item) : m_item(item), m_action(new QAction)
{
  m_action->setCheckable(true);
  m_action->setText(item ? item->GetName().toQString() : QString());
  // The signal used is triggered, which comes from the user's click, and not toggled, which
  // setChecked would also raise. The code can therefore set the check mark without showing or
  // hiding the toolbar a second time.
  connect(m_action, &QAction::triggered, this, &CKrToolBarImpl::OnToolBarToggled);
  if (CKrToolBarsImpl* set = krToolBarsImpl())
    set->OnToolBarCreated(this);
}

CKrToolBarImpl::~CKrToolBarImpl()
{
  if (CKrToolBarsImpl* set = krToolBarsImpl())
    set->OnToolBarDestroyed(this);
  if (m_widget)
  {
    // The widget may outlive this toolbar: it must not reach back to it.
    m_widget->ForgetOwner();
    m_widget->hide();
    m_widget->deleteLater();
  }
  delete m_action;
}

CKrString CKrToolBarImpl::GetObjectName() const { return objectNameOf(m_item); }

// Tells whether a UID is one of the fixed view tile items; CreateSubToolbar uses it to see when a
// toolbar needs the view tiles update.
bool CKrToolBarImpl::CheckItemOfViewTiles(const CKrString& uid)
{
  for (const char* name : {"TTB_47", "TTB_48", "TTB_49", "TTB_50", "TTB_511", "TTB_512"})
    if (uid.toQString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// Builds the widget, fills it and then places it by the record of layout -1. Flag 4 leaves it
// unshown and flag 8 leaves a floating one unmoved; StartDrag passes both, as it places the widget
// itself.
void CKrToolBarImpl::CreateWidget(int flags)
{
  if (m_widget)
    DestroyWidget(0);
  CKrMainWindowImpl* window = mainWindow();
  auto* widget = new CKrToolBarWidget(window, this);
  m_widget = widget;
  widget->setIconSize(iconSize());
  widget->setFloatable(true);
  widget->setObjectName(GetObjectName().toQString());
  widget->setWindowTitle(m_item->GetName().toQString());
  CreateSubToolbar(widget, m_item->GetChildren());
  if (g_content)
    g_content->WidgetCreated(m_item, widget);
  m_action->setChecked(true);
  CKrMainWindowLayout* layout = krMainWindowLayout(-1);
  ToolBarData* found = layout ? layout->toolBarData(GetObjectName(), true) : nullptr;
  // Without a record or a main window the widget exists and is filled, but it is neither placed
  // nor shown.
  if (!found || !window)
    return;
  ToolBarData record = *found;
  // The fresh data goes into the layout as well as into the local copy, so later readers of the
  // layout see the same place.
  if (!record.m_bValid && g_content)
    record = *found = g_content->Data(m_item);
  if (KrMainWindowSupport::TopLevelModePreference() || record.m_bFloating)
  {
    window->addToolBar(widget);
    widget->setFloatable(true);
    // Changing the window flags hides a widget, so this has to come before show().
    widget->setWindowFlags(widget->windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    if (!(flags & 8))
      widget->move(record.m_x, record.m_y);
    if (!(flags & 4))
    {
      // Set before show(), because the widget's setVisible drops the request while the main window
      // is not initialised. The flag is then all that makes IsWidgetVisible answer true.
      m_shown = true;
      widget->show();
    }
    return;
  }
  placeDocked(record);
  if (!(flags & 4))
  {
    m_shown = true;
    widget->show();
  }
}

// QMainWindow knows only an order of toolbars and breaks between them, not row numbers. The saved
// row and column are therefore turned into a toolbar to insert before, with breaks moved so that
// the other rows stay as they are.
void CKrToolBarImpl::placeDocked(const ToolBarData& record)
{
  CKrMainWindowImpl* window = mainWindow();
  // A record without an area docks at the top.
  const auto area = Qt::ToolBarArea(record.m_area ? record.m_area : int(Qt::TopToolBarArea));
  CKrToolBarsImpl* set = krToolBarsImpl();
  // The other toolbars of the area by saved row, then by (row, column).
  std::map<int, std::vector<std::pair<ToolBarData, CKrToolBarWidget*>>> rows;
  CKrMainWindowLayout* layout = krMainWindowLayout(-1);
  if (set && layout)
    for (CKrToolBarImpl* other : set->ToolBars())
    {
      CKrToolBarWidget* widget = other->GetWidget();
      // Left out are this toolbar itself, those without a widget, floating ones, those in another
      // area and those that the window's layout does not hold, since nothing can be inserted
      // before them here.
      if (other == this || !widget || widget->isFloating() || window->toolBarArea(widget) != area ||
          !window->layout() || window->layout()->indexOf(widget) < 0)
        continue;
      ToolBarData* data = layout->toolBarData(other->GetObjectName(), true);
      if (!data->m_bValid && g_content)
        *data = g_content->Data(other->GetUIToolBarItem());
      rows[data->m_row].push_back({*data, widget});
    }
  // The sort is stable, so toolbars saved with the same column keep the order of the set.
  for (auto& row : rows)
    std::stable_sort(row.second.begin(), row.second.end(), [](const auto& a, const auto& b) {
      return a.first.m_column < b.first.m_column;
    });
  // The first row beyond the wanted one, or the end. With rows 0 and 2 taken and row 1 wanted,
  // there is no row of the same number and this is row 2.
  auto later = rows.upper_bound(record.m_row);
  const auto same = rows.find(record.m_row);
  QToolBar* widget = m_widget;
  if (same != rows.end())
  {
    // The widget goes before the first toolbar with a higher column: among columns 0, 2 and 3,
    // column 1 lands before the 2. An equal column does not count, so the newcomer goes after it.
    for (size_t i = 0; i < same->second.size(); ++i)
    {
      const ToolBarData& data = same->second[i].first;
      if (data.m_column > record.m_column)
      {
        QToolBar* before = same->second[i].second;
        if (window->toolBarBreak(before))
          window->removeToolBarBreak(before);
        // If that toolbar began its row, the break is put back before the widget is inserted. The
        // widget then takes the place between break and toolbar and begins the row itself.
        if (i == 0)
          window->insertToolBarBreak(before);
        window->insertToolBar(before, widget);
        return;
      }
    }
    // No higher column means the end of the row. The next row's first toolbar loses its break, the
    // widget is put before it and so joins the row above, and the break set afterwards parts the
    // two rows again.
    if (later != rows.end())
    {
      QToolBar* before = later->second.front().second;
      if (window->toolBarBreak(before))
        window->removeToolBarBreak(before);
      window->insertToolBar(before, widget);
      window->insertToolBarBreak(before);
      return;
    }
    // The row is the last of the area, so the widget is simply added at its end.
    window->addToolBar(area, widget);
    return;
  }
  // The row does not exist yet but a later one does. One break before and one after the widget
  // give it a line of its own ahead of that row.
  if (later != rows.end())
  {
    QToolBar* before = later->second.front().second;
    if (window->toolBarBreak(before))
      window->removeToolBarBreak(before);
    window->insertToolBarBreak(before);
    window->insertToolBar(before, widget);
    window->insertToolBarBreak(before);
    return;
  }
  // The wanted row lies beyond all others, so a break starts a new line; in an empty area none is
  // needed.
  if (!rows.empty())
    window->addToolBarBreak(area);
  window->addToolBar(area, widget);
}

bool CKrToolBarImpl::CreateSubToolbar(CKrToolBarWidget* widget, CKrUIToolbarItemCollection* items)
{
  if (!widget || !items)
    return true;
  const bool large = g_content && g_content->LargeButtons();
  bool viewTilesSeen = false;
  for (unsigned i = 0; i < items->GetCount(); ++i)
  {
    CKrUIToolbarItem* child = items->GetItem(i);
    // The first view tile item found is enough: the whole collection is remembered and one update
    // is posted, however many such items follow.
    if (!viewTilesSeen && child && CheckItemOfViewTiles(child->GetUID()))
    {
      viewTilesSeen = true;
      m_pChildrenViewTiles = items;
      QCoreApplication::postEvent(widget, new QEvent(QEvent::Type(kViewTilesEvent)));
    }
    if (!child)
      continue;
    switch (int(child->GetType()))
    {
    case CKrUI::kToolbarItem:
      if (child->IsSeparator())
        widget->addSeparator();
      else if (QAction* action = g_content ? g_content->ButtonAction(child, large) : nullptr)
      {
        // The action now belongs to the widget and is deleted with it.
        action->setParent(widget);
        widget->addAction(action);
      }
      break;
    case CKrUI::kToolbarControl:
      // Controls are made only for a horizontal toolbar; OnOrientationChanged likewise hides combo
      // boxes when a toolbar turns vertical.
      if (child->GetDefinition() && widget->orientation() == Qt::Horizontal && g_content)
        if (QWidget* control = g_content->Control(child, widget))
          widget->addWidget(control);
      break;
    case CKrUI::kToolbarFlyout:
      widget->addWidget(new CKrFlyoutToolButton(child, large, widget));
      break;
    default:
      break;
    }
  }
  // Keys stay with the command line: no button of a toolbar takes the focus.
  for (QWidget* child : widget->findChildren<QWidget*>())
    if (child->focusPolicy() != Qt::NoFocus && !qobject_cast<QComboBox*>(child))
      child->setFocusPolicy(Qt::NoFocus);
  widget->resize(widget->sizeHint());
  return true;
}

// Takes the widget out of the window at once but leaves its deletion to the event loop, because
// the call may come from the widget's own event, such as a click on its close button.
void CKrToolBarImpl::DestroyWidget(int)
{
  if (!m_widget)
  {
    m_action->setChecked(false);
    return;
  }
  CKrToolBarWidget* widget = m_widget;
  CKrMainWindowImpl* window = mainWindow();
  if (window && window->layout() && window->layout()->indexOf(widget) >= 0)
    window->removeToolBar(widget);
  widget->hide();
  // Without a parent the widget is no longer among the window's children, so SaveState cannot
  // record it while it waits for deletion.
  widget->setParent(nullptr);
  if (g_content && m_item)
    g_content->Forget(m_item);
  // The loop is over the list that actions() returned, a copy, so removing actions from the widget
  // does not disturb it.
  for (QAction* action : widget->actions())
    widget->removeAction(action);
  widget->deleteLater();
  m_widget = nullptr;
  m_shown = false;
  m_action->setChecked(false);
}

void CKrToolBarImpl::UpdateWidget()
{
  if (m_widget)
    m_widget->setIconSize(iconSize());
}

// With lock 1 a docked toolbar is fixed, while a floating one can still be moved but not docked.
// With lock 4 the floating one is fixed and the docked one stays movable.
void CKrToolBarImpl::OnLOCKUIChanged()
{
  if (!m_widget)
    return;
  const int lock = lockUI();
  if (m_widget->isFloating() && !itemInMatrix(m_item))
  {
    m_widget->setMovable(!(lock & 4));
    m_widget->setAllowedAreas((lock & 1) ? Qt::NoToolBarArea : Qt::AllToolBarAreas);
  }
  else
    m_widget->setMovable(!(lock & 1));
}

bool CKrToolBarImpl::IsWidgetVisible() const
{
  // A widget shown while the main window is not yet shown or initialised counts as shown.
  return m_widget && (m_widget->isVisible() || m_shown);
}

// 0 stands for no area, when the widget or the main window is missing; GetPlacement turns it into
// 0 as well.
int CKrToolBarImpl::GetArea() const
{
  CKrMainWindowImpl* window = mainWindow();
  return m_widget && window ? int(window->toolBarArea(m_widget)) : 0;
}

void CKrToolBarImpl::SetMovable(bool movable)
{
  if (m_widget)
    m_widget->setMovable(movable);
}

void CKrToolBarImpl::SetDisabled(bool disabled)
{
  if (m_widget)
    m_widget->setDisabled(disabled);
}

// State 0 floats the toolbar, 1 to 4 dock it left, right, top or bottom, and 5 hands it to the
// matrix. Apart from 5, a state has no effect without a widget, and other numbers are ignored.
void CKrToolBarImpl::SetState(int state, int x, int y)
{
  CKrMatrixToolbar* matrix = mainWindow() ? mainWindow()->GetMatrixToolbar() : nullptr;
  if (matrix && itemInMatrix(m_item))
    matrix->RemoveToolbar(m_item->GetUID());
  if (m_widget)
    m_widget->setIconSize(iconSize());
  CKrMainWindowImpl* window = mainWindow();
  if (state == 5)
  {
    // This only marks the item for the matrix and drops the widget; the insertion itself is done
    // in SetVisibleImpl.
    DestroyWidget(0);
    m_item->SetInMatrixToolbar(true);
    m_item->SetMatrixToolbarIndex(-1);
    return;
  }
  if (!m_widget || !window || state < 0 || state > 4)
    return;
  if (state == 0)
  {
    // x and y count only when a docked toolbar is taken off; one that floats already stays where
    // it is.
    if (!m_widget->isFloating())
    {
      m_widget->setWindowFlags(m_widget->windowFlags() | Qt::Tool);
      m_widget->move(x, y);
      m_widget->show();
    }
    return;
  }
  // The order has to match the numbers of GetPlacement: state 3 picks areas[2], the top.
  const Qt::ToolBarArea areas[] = {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea,
                                   Qt::BottomToolBarArea};
  // removeToolBar also hides the widget, hence the show() after it has been added again.
  window->removeToolBar(m_widget);
  window->addToolBar(areas[state - 1], m_widget);
  m_widget->show();
}

// Turns a toolbar of the matrix into a floating widget under the mouse and lets the running drag
// go on with it. An item that may not be moved gives true with nothing done; false means there is
// no matrix or no widget.
bool CKrToolBarImpl::StartDrag(const QPoint& global)
{
  if (!m_item->GetMovable())
    return true;
  CKrMainWindowImpl* window = mainWindow();
  CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
  if (!matrix)
    return false;
  // The flag is cleared before the matrix counts its toolbars anew and before the widget is made,
  // so both steps see the item as already outside the matrix.
  m_item->SetInMatrixToolbar(false);
  matrix->UpdateToolbarsIndices();
  CreateWidget(12);
  if (!m_widget)
    return false;
  m_widget->setFloatable(true);
  m_widget->setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                           Qt::WindowStaysOnTopHint);
  m_widget->setOrientation(Qt::Horizontal);
  m_widget->move(global);
  m_widget->show();
  // The drag goes on as if the user had pressed on the widget's handle.
  const QRect children = m_widget->childrenRect();
  // Half the left edge of the children lies in the strip before the first button, where the handle
  // is. Children that start at x 10 and end at y 30 give the point (5, 15).
  const QPoint handle(qRound(children.left() / 2.0), qRound(children.bottom() / 2.0));
  QMouseEvent press(QEvent::MouseButtonPress, handle, m_widget->mapToGlobal(handle), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(m_widget, &press);
  const QPoint at = m_widget->mapFromGlobal(global);
  QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  if (m_widget)
    QCoreApplication::sendEvent(m_widget, &move);
  return true;
}

void CKrToolBarImpl::OnToolBarToggled(bool checked)
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set)
    return;
  // The record is made before hiding, while the widget still has its place in the window;
  // DestroyWidget would take that away.
  if (!checked)
    set->SaveState(false, 1, false, m_widget);
  set->SetVisibleImpl(m_item, checked, 0);
}

// --- The close button ---------------------------------------------------------

CKrCloseButton::CKrCloseButton(QWidget* parent) : QAbstractButton(parent)
{
  const QSize size = iconSize();
  // The button is half as wide as it is high: an icon height of 24 gives 12 by 24, and the
  // fallback gives 8 by 16.
  m_height = size.height() > 0 ? size.height() : 16;
  m_width = m_height / 2;
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  resize(m_width, m_height);
}

void CKrCloseButton::mousePressEvent(QMouseEvent* event)
{
  if (!inSquare(event->pos()))
  {
    // An ignored mouse event goes on to the parent, so a press beside the square reaches the
    // toolbar.
    event->ignore();
    return;
  }
  QAbstractButton::mousePressEvent(event);
}

void CKrCloseButton::mouseReleaseEvent(QMouseEvent* event)
{
  if (!inSquare(event->pos()))
  {
    // The base class does not see this release, so the pressed look has to be taken back here. No
    // click is raised, and the user can call off a close by sliding away.
    setDown(false);
    event->ignore();
    return;
  }
  QAbstractButton::mouseReleaseEvent(event);
}

void CKrCloseButton::enterEvent(QEvent* event)
{
  // The repaint is needed because paintEvent draws the frame differently under the mouse.
  if (isEnabled())
    update();
  QAbstractButton::enterEvent(event);
}

void CKrCloseButton::leaveEvent(QEvent* event)
{
  if (isEnabled())
    update();
  QAbstractButton::leaveEvent(event);
}

void CKrCloseButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  QStyleOptionToolButton option;
  option.initFrom(this);
  // Only a square as wide as the button is drawn, at its top; the rest of the height stays bare.
  option.rect = QRect(0, 0, m_width, m_width);
  option.state |= QStyle::State_AutoRaise;
  // The frame, with its raised, checked and sunken looks, is drawn only in styles that give such
  // buttons one; the icon is drawn in any case.
  if (style()->styleHint(QStyle::SH_DockWidget_ButtonsHaveFrame, nullptr, this))
  {
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
      option.state |= QStyle::State_Raised;
    if (isChecked())
      option.state |= QStyle::State_On;
    if (isDown())
      option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
  }
  option.icon = icon();
  option.subControls = QStyle::SubControls();
  option.activeSubControls = QStyle::SubControls();
  option.features = QStyleOptionToolButton::None;
  option.arrowType = Qt::NoArrow;
  const int small = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  option.iconSize = QSize(small, small);
  style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

// --- The toolbar widget -------------------------------------------------------

CKrToolBarWidget::CKrToolBarWidget(QWidget* parent, CKrToolBarImpl* owner)
    : QToolBar(parent), m_closeButton(nullptr), m_owner(owner)
{
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setAcceptDrops(true);
  setFloatable(true);
  // This is done before the signals are connected, so OnMovableChanged does not run for a widget
  // still being built.
  if (lockUI() & 1)
    setMovable(false);
  connect(this, &QToolBar::movableChanged, this, &CKrToolBarWidget::OnMovableChanged);
  connect(this, &QToolBar::orientationChanged, this, &CKrToolBarWidget::OnOrientationChanged);
  connect(this, &QToolBar::iconSizeChanged, this, &CKrToolBarWidget::OnIconSizeChanged);
  connect(this, &QToolBar::topLevelChanged, this, &CKrToolBarWidget::OnTopLevelChanged);
  // The button is made here but joins the toolbar's actions only when the toolbar is first shown
  // floating, in setVisible.
  m_closeButton = new CKrCloseButton(this);
  m_closeButton->hide();
  connect(m_closeButton, &QAbstractButton::clicked, this, &CKrToolBarWidget::OnCloseButtonClicked);
  setAttribute(Qt::WA_AlwaysShowToolTips, true);
  // A floating toolbar is a window of its own; with this off, it does not count when Qt decides
  // whether the last window has been closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QToolBar::actionTriggered, this, &CKrToolBarWidget::ChangeDefaultAction);
}

// Both show() and hide() come through here. Requests to show are dropped until the main window is
// initialised, and the close button is kept in step with floating or docked.
void CKrToolBarWidget::setVisible(bool visible)
{
  CKrMainWindowImpl* window = mainWindow();
  if (visible && window && !window->GetInitialized())
    return;
  // The owner's flag is cleared only once the window is initialised; a hide before that leaves the
  // toolbar counted as shown.
  if (!visible && m_owner && window && window->GetInitialized())
    m_owner->SetShown(false);
  if (visible && isFloating())
  {
    // Added on first need, so it stands after the buttons already there. From then on it is shown
    // and hidden through its action, as a toolbar rules the visibility of its widgets that way.
    if (!m_closeAction)
      m_closeAction = addWidget(m_closeButton);
    m_closeAction->setVisible(true);
  }
  else if (!isFloating() && m_closeAction)
    m_closeAction->setVisible(false);
  QToolBar::setVisible(visible);
}

// Combo boxes do not fit a vertical toolbar, so they and the close button are hidden there. The
// size is worked out again only if one of them was present.
void CKrToolBarWidget::OnOrientationChanged(Qt::Orientation orientation)
{
  bool found = false;
  for (QAction* action : actions())
    if (qobject_cast<QComboBox*>(widgetForAction(action)))
    {
      action->setVisible(orientation == Qt::Horizontal);
      found = true;
    }
  if (m_closeAction)
  {
    m_closeAction->setVisible(orientation == Qt::Horizontal && isFloating());
    found = true;
  }
  if (found)
    resize(sizeHint());
}

// A drop-down button takes on the action last chosen from its menu, so a plain click repeats it.
void CKrToolBarWidget::ChangeDefaultAction(QAction* action)
{
  for (QToolButton* button : findChildren<QToolButton*>())
    if (button->menu() && button->menu()->actions().contains(action))
      button->setDefaultAction(action);
}

void CKrToolBarWidget::OnCloseButtonClicked(bool)
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set || !m_owner)
    return;
  // Saved first, while the widget is still in the window; hiding the toolbar takes it out.
  set->SaveState(false, 1, false, this);
  set->SetVisible(m_owner->GetUIToolBarItem(), false);
}

bool CKrToolBarWidget::event(QEvent* event)
{
  // Without a backing store there is nothing to paint on, so the request counts as handled and the
  // base class does not get it.
  if (event->type() == QEvent::UpdateRequest && !backingStore())
    return true;
  // The base class acts first, so the cases below find the toolbar already moved, docked or
  // floating.
  const bool result = QToolBar::event(event);
  switch (int(event->type()))
  {
  case QEvent::MouseButtonPress:
    if (isFloating())
      raise();
    break;
  case QEvent::MouseMove:
    if (isMovable())
    {
      const QPoint at = static_cast<QMouseEvent*>(event)->screenPos().toPoint();
      CKrMainWindowImpl* window = mainWindow();
      CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
      const bool over = dragableToMatrixToolbar(at);
      // The toolbar has left the matrix, so the areas put aside get back in force. The value -1
      // means that none are put aside.
      if (!over && m_savedAllowedAreas != -1)
      {
        setAllowedAreas(Qt::ToolBarAreas(m_savedAllowedAreas));
        m_savedAllowedAreas = -1;
      }
      else if (over && matrix && matrix->isVisible())
      {
        // It may not dock while it hovers over the matrix.
        if (m_savedAllowedAreas == -1)
          m_savedAllowedAreas = int(allowedAreas());
        setAllowedAreas(Qt::NoToolBarArea);
        if (m_owner && matrix->dragToolbar(at, m_owner))
        {
          raise();
          event->accept();
        }
      }
    }
    break;
  case QEvent::MouseButtonRelease:
    if (isMovable())
    {
      const QPoint at = static_cast<QMouseEvent*>(event)->screenPos().toPoint();
      CKrMainWindowImpl* window = mainWindow();
      CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
      if (m_owner && matrix && matrix->isVisible() && dragableToMatrixToolbar(at))
      {
        // The areas are restored before the drop, because the widget may be gone after it.
        setAllowedAreas(m_savedAllowedAreas == -1 ? Qt::AllToolBarAreas : Qt::ToolBarAreas(m_savedAllowedAreas));
        m_savedAllowedAreas = -1;
        // The drop takes the widget away: nothing of it is touched afterwards.
        QPointer<CKrToolBarWidget> self(this);
        matrix->dropToolbar(at, m_owner);
        if (!self)
          return result;
      }
    }
    // The end of a drag sets a floating toolbar's movability from lock bit 4 again; one that now
    // belongs to the matrix is left alone.
    if (isFloating() && !(m_owner && itemInMatrix(m_owner->GetUIToolBarItem())))
      setMovable(!(lockUI() & 4));
    // Buttons may have missed their leave event during the drag and would go on looking as if the
    // mouse were over them.
    for (QWidget* child : findChildren<QWidget*>())
      child->setAttribute(Qt::WA_UnderMouse, false);
    break;
  case QEvent::StatusTip:
  {
    CKrMainWindowImpl* window = mainWindow();
    if (window && window->GetStatusBar())
      window->GetStatusBar()->SetText(CKrString(static_cast<QStatusTipEvent*>(event)->tip()), true);
    else
      event->ignore();
    break;
  }
  case kViewTilesEvent:
    if (g_content)
      g_content->ViewTilesUpdate();
    break;
  default:
    break;
  }
  return result;
}

// More than a question: when the mouse is not over the matrix, it also ends the matrix's drag
// display. Lock bit 1 or a hidden matrix gives false before that.
bool CKrToolBarWidget::dragableToMatrixToolbar(const QPoint& global) const
{
  if (lockUI() & 1)
    return false;
  CKrMainWindowImpl* window = mainWindow();
  CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
  if (!matrix || matrix->isHidden())
    return false;
  if (matrix->isMouseOverToolbar(global))
    return true;
  matrix->endDragToolbar();
  return false;
}

void CKrToolBarWidget::showEvent(QShowEvent* event)
{
  QToolBar::showEvent(event);
  // The size hint is taken again once shown, as the close button may have been added since the
  // widget was built.
  if (isFloating())
    resize(sizeHint());
}

// A floating toolbar never goes above the application menu bar; without one
// (height 0) it goes anywhere, also onto a screen above the first.
void CKrToolBarWidget::moveEvent(QMoveEvent* event)
{
  QToolBar::moveEvent(event);
  const int top = CKrUIMenuMacNative::instance()->menuBarHeight();
  // move() raises another move event, but that one stops here: with a bar of 22, y 10 becomes 22,
  // and 22 is not below 22.
  if (top > 0 && isFloating() && event->pos().y() < top)
    move(event->pos().x(), top);
}

void CKrToolBarWidget::keyPressEvent(QKeyEvent* event)
{
  QToolBar::keyPressEvent(event);
  event->ignore();
  CKrMainWindowImpl* window = mainWindow();
  QWidget* commandLine = window ? window->GetCommandLine() : nullptr;
  if (!commandLine)
    return;
  // The focus moves, so later keys go to the command line directly. The present key was already
  // delivered here, so a copy of it is sent on and the first character typed is not lost.
  commandLine->setFocus(Qt::OtherFocusReason);
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                 ushort(event->count()));
  QCoreApplication::sendEvent(commandLine, &copy);
}
