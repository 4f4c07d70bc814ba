// The main window.
#include "mainwindow/KrMainWindowImpl.h"

#include "appinterface/KrStartupSwitches.h"
#include "documents/KrCustomImageTransformHelperImpl.h"
#include "mainwindow/KrCommandWindowAccess.h"
#include "mainwindow/KrDocumentWindowManagerImpl.h"
#include "mainwindow/KrMainWindowSupport.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrPropertiesHelperImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCustomEvent.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMenu.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUIItems.h>

#include <kit/ResBuf.h>

#include <maker/KrCommandsBase.h>
#include <maker/KrPropertiesPalette.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
// A static inside a function exists from its first use, so the hooks can be installed or read at
// any time. Callers test each hook before they call it.
CKrMainWindowConnections& connections()
{
  static CKrMainWindowConnections installed;
  return installed;
}

QString translate(const char* text) { return QCoreApplication::translate("CKrMainWindowImpl", text); }

// A drawing path handed over by a second start; the path travels in the event.
class CKrHandOverEvent : public CKrCustomEvent
{
public:
  CKrHandOverEvent(CKrDocument* document, const QString& path)
      : CKrCustomEvent(CKrMainWindowImpl::kOpenHandedOverEvent, document), m_path(path)
  {
  }
  QString m_path;
};

// The path of an open request of type 1278: carried by the event, or a heap
// string in the payload of a plain application event, freed here.
QString takeHandedOverPath(QEvent* event)
{
  // Both kinds of event carry the same type number, so the class decides. Call this once for an
  // event: a string from the second kind is deleted on return.
  if (auto* own = dynamic_cast<CKrHandOverEvent*>(event))
    return own->m_path;
  const CKrCustomEvent* custom = CKrCustomEvent::Of(event);
  std::unique_ptr<QString> path(custom ? static_cast<QString*>(custom->GetData()) : nullptr);
  return path ? *path : QString();
}

CKrSettingsImpl* profileSettings() { return dynamic_cast<CKrSettingsImpl*>(KrMainWindowSupport::Settings()); }

// The suffixes of the files a drop may open, in the order they are tried.
bool isOpenableSuffix(const QString& suffix)
{
  for (const char* known : {"dwg", "dxf"})
    if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
      return true;
  if (CKrResources* resources = GetKrResources())
    if (resources->IsOwnFormatEnabled())
    {
      // Drops the first character, so an extension ".abc" is compared as "abc". If nothing is
      // left, the test is passed over; otherwise a file whose name ends in a dot, with its empty
      // suffix, would match.
      const QString own = resources->GetOwnFormatExtension().toQString().mid(1);
      if (!own.isEmpty() && suffix.compare(own, Qt::CaseInsensitive) == 0)
        return true;
    }
  for (const char* known : {"lsp", "scr", "mcr", "dws"})
    if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// The part of the file name after its last dot, the whole name without a dot.
QString dropSuffix(const QString& path)
{
  const QString name = QFileInfo(path).fileName();
  // "plan.v2.dwg" gives "dwg". A file named just "dwg" gives "dwg" too, and so counts as openable.
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.mid(dot + 1);
}

// Holds the flag while a handed-over drawing opens, also when the open throws.
struct OpeningHandedOver
{
  // The destructor sets the flag to false, not to its earlier value, so two of these must not be
  // nested: both users test the flag before they make one.
  explicit OpeningHandedOver(bool& flag) : m_flag(flag) { m_flag = true; }
  ~OpeningHandedOver() { m_flag = false; }
  OpeningHandedOver(const OpeningHandedOver&) = delete;
  OpeningHandedOver& operator=(const OpeningHandedOver&) = delete;
  bool& m_flag;
};

CKrString programName()
{
  CKrHostAppServices* host = KrMainWindowSupport::HostApp();
  return host ? CKrString(host->program()) : CKrString(QCoreApplication::applicationName());
}

QScrollBar* scroller(bool horizontal)
{
  CKrDocument* document = KrMainWindowSupport::ActiveDocument();
  CKrDocumentWindow* window = document ? document->GetKrDocumentWindow() : nullptr;
  if (!window)
    return nullptr;
  return horizontal ? window->GetHorizontalScroller() : window->GetVerticalScroller();
}

void sendLockInterface(int value)
{
  // Without an active document there is nobody to run the command, and the lock stays as it is.
  // The pairs of type and value end with kRtNone, which carries no value.
  if (CKrDocument* document = KrMainWindowSupport::ActiveDocument())
    KrSendCommand(true, document, nullptr, OdResBuf::kRtString, L"'_LOCKINTERFACE", OdResBuf::kRtInt32, value,
                  OdResBuf::kRtNone);
}

int lockUI()
{
  CKrHostAppServices* host = KrMainWindowSupport::HostApp();
  // Without a host the answer is 0, no bit set, so both lock entries of the popup menu show as
  // off.
  return host ? host->getLOCKUI() : 0;
}
} // namespace

// Replaces the whole set of hooks at once. It has to run before the window is made, since the
// constructor calls registerWindow and the docks it adds consult applyDockState.
void KrInstallMainWindow(const CKrMainWindowConnections& installed) { connections() = installed; }

void KrUpdateDockMenu()
{
  if (connections().dockMenuUpdate)
    connections().dockMenuUpdate();
}

namespace
{
CKrStatusBarFactory& statusBarFactory()
{
  static CKrStatusBarFactory factory;
  return factory;
}
} // namespace

// Set this before the window is made: the constructor asks for the bar there, and nothing asks
// again later.
void KrSetStatusBarFactory(CKrStatusBarFactory factory) { statusBarFactory() = std::move(factory); }

// Splits a message into its quoted arguments, where a doubled quote stands for one quote: "a b"
// "c""d" gives the two arguments a b and c"d. An empty list means either a blank message or a
// malformed one, so the caller can treat both as no hand-over.
QStringList KrHandOverArguments(const QString& message)
{
  QStringList arguments;
  const int size = message.size();
  int i = 0;
  for (;;)
  {
    // Blanks are skipped before the test for the end, so trailing blanks do no harm.
    while (i < size && message.at(i).isSpace())
      ++i;
    if (i == size)
      return arguments;
    // Text outside the quotes, or an argument that is never closed, is no hand-over.
    if (message.at(i) != QLatin1Char('"'))
      return QStringList();
    QString argument;
    bool closed = false;
    for (++i; i < size; ++i)
    {
      if (message.at(i) != QLatin1Char('"'))
      {
        argument += message.at(i);
        continue;
      }
      // The doubled quote has to be tested before the closing one, otherwise the argument would
      // end in its middle.
      if (i + 1 < size && message.at(i + 1) == QLatin1Char('"'))
      {
        argument += QLatin1Char('"');
        ++i;
        continue;
      }
      closed = true;
      ++i;
      break;
    }
    // A closing quote must be followed by a blank or the end: "a"b refuses the whole message,
    // including arguments already read.
    if (!closed || (i < size && !message.at(i).isSpace()))
      return QStringList();
    arguments << argument;
  }
}

CKrMainWindowImpl::CKrMainWindowImpl(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
  if (connections().registerWindow)
    connections().registerWindow(this);
  m_bInitialized = false;
  // Made first, because IsTopLevelMode() asks this manager, and that answer decides which kind of
  // dock AddDockableWidget() creates further down.
  m_pDocumentWindowManager = new CKrDocumentWindowManagerImpl(this, KrMainWindowSupport::TopLevelModePreference());
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(programName().toQString());
  // The palettes made below take their saved places from the document layout.
  LoadLayout();

  m_pCommandWindow = KrCommandWindowAccess::Create(nullptr);
  // The menu bar and the status bar join below.
  const int optionsMode = KrMainWindowSupport::OptionsToolbarModePreference();
  m_pOptionToolBar = KrCommandWindowAccess::CreateOptionToolBar();
  setDockNestingEnabled(false);
  // This replaces the whole set of options, so animated docking and docks side by side in one area
  // go with it.
  setDockOptions(QMainWindow::ForceTabbedDocks);

  auto* palette = new CKrPropertiesPalette(nullptr);
  palette->SetDisabledOnCommand(true);
  m_pPropertiesWindow = palette;
  // The commands library reaches the palette through the helper from now
  // on; the one helper lives as long as the program.
  static CKrPropertiesHelperImpl s_propertiesHelper;
  SetPropertiesHelper(&s_propertiesHelper);
  // The image-transform helper, likewise one for the program's life.
  static CKrCustomImageTransformHelperImpl s_imageTransformHelper;
  SetCustomImageTransformHelper(&s_imageTransformHelper);
  // 282 and 142 are the smallest width and height, and -1 leaves a limit unset. The last two -1
  // land in parameters that AddDockableWidget() does not read. With show false, the dock stays
  // hidden unless the layout says otherwise.
  m_pPropertiesDock = AddDockableWidget(palette, Qt::RightDockWidgetArea,
                                        Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
                                        CKrString(translate("Properties")), CKrString(L"PropertyWindow"), 282, 142, -1,
                                        -1, -1, -1, false, false);
  m_pCommandWindowDock = AddDockableWidget(
      m_pCommandWindow, Qt::BottomDockWidgetArea, Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea,
      CKrString(translate("Command window")), CKrString(L"CommandWindow"), 344, 38, -1, -1, -1, -1, false, false);
  placeOptionToolBar(optionsMode);
  if (QStatusBar* bar = statusBarFactory() ? statusBarFactory()(this) : nullptr)
  {
    // A bar of another class is still put in place, but this pointer stays null.
    m_pStatusBar = dynamic_cast<CKrStatusBar*>(bar);
    // In top-level mode the bar sits at the foot of the command window's own window.
    auto* commandFrame = IsTopLevelMode() ? qobject_cast<QMainWindow*>(m_pCommandWindowDock) : nullptr;
    if (commandFrame)
    {
      // The bar needs room of its own, so its height is added to the minimum: a frame with a
      // minimum height of 38 and a bar of 24 gets 62. The width only grows if the bar asks for
      // more.
      commandFrame->setMinimumSize(std::max(commandFrame->minimumWidth(), bar->sizeHint().width()),
                                   commandFrame->minimumHeight() + bar->height());
      commandFrame->setStatusBar(bar);
    }
    else
      setStatusBar(bar);
  }
  // Needs the option toolbar's and the command window's docks, so it comes after both are placed.
  placeByDisplayPreferences();

  m_pMatrixToolbar = new CKrMatrixToolbar(this);
  m_pMatrixToolbar->SetDisabledOnCommand(false);
  m_pMatrixToolbarDock = AddDockableWidget(m_pMatrixToolbar, Qt::LeftDockWidgetArea,
                                           Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
                                           CKrString(translate("Tool Matrix")), CKrString(L"MatrixToolbarWindow"), -1,
                                           -1, -1, -1, -1, -1, false, false);
  // The dock is known here as a plain QWidget, so the connections go by name. A signature that no
  // longer matches is a warning at run time, not an error when compiling.
  if (m_pMatrixToolbarDock)
  {
    // Both kinds of dock carry these signals, under the same names.
    connect(m_pMatrixToolbarDock, SIGNAL(tabified(bool)), m_pMatrixToolbar, SLOT(onDockWidgetTabified(bool)));
    connect(m_pMatrixToolbarDock, SIGNAL(topLevelChanged(bool)), m_pMatrixToolbar, SLOT(onDockWidgetTopLevel(bool)));
    connect(m_pMatrixToolbarDock, SIGNAL(visibilityChanged(bool)), m_pMatrixToolbar, SLOT(visibilityChanged(bool)));
    connect(m_pMatrixToolbarDock, SIGNAL(positionChanged(QPoint, QPoint)), m_pMatrixToolbar,
            SLOT(positionChanged(QPoint, QPoint)));
  }

  m_pMenuBar = new CKrMenuBarImpl(this);
  setMenuBar(m_pMenuBar);
  setAcceptDrops(true);
  setAnimated(false);
  // This carries the user's choice of a drawing window. SetActiveSubWindow() blocks the manager's
  // signals, so the program's own activations do not come back as switch commands.
  connect(m_pDocumentWindowManager, &CKrDocumentWindowManagerImpl::subWindowActivated, this,
          &CKrMainWindowImpl::OnActiveDocumentChanged);
  // From here on the layout does not force a minimum size on the window; resizeEvent() looks after
  // the floor instead.
  if (layout())
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
  // The separators' look comes from the application's style, which knows the
  // window from here on (a style sheet would have every widget placed in the
  // window restyled as it moves); their width is taken again.
  QEvent styleChange(QEvent::StyleChange);
  QCoreApplication::sendEvent(this, &styleChange);
  setAttribute(Qt::WA_InputMethodEnabled);
  m_bWindowBlocked = false;
  m_previousFullScreenState = windowState();
  // This size is the fallback. The saved geometry is applied after it, and in the other order the
  // fixed size would overwrite the saved one.
  resize(1024, 768);
  GetLayout(CKrMainWindowLayout::kDocumentLayout)->applyTo(this, CKrMainWindowLayout::kGeometry, nullptr);
}

CKrMainWindowImpl::~CKrMainWindowImpl()
{
  // The bar goes with the window's children; nothing reaches it from here on.
  m_pStatusBar = nullptr;
  if (connections().registerWindow)
    connections().registerWindow(nullptr);
}

void CKrMainWindowImpl::LoadLayout()
{
  CKrMainWindowLayout* layout = GetLayout(CKrMainWindowLayout::kDocumentLayout);
  // The record starts afresh, as at a start of the program; without a
  // profile the window keeps its built-in arrangement.
  *layout = CKrMainWindowLayout(CKrMainWindowLayout::kDocumentLayout);
  CKrSettingsImpl* settings = profileSettings();
  if (!settings)
    return;
  layout->load(settings, CKrMainWindowLayout::kToolBars, CKrString());
  layout->load(settings, CKrMainWindowLayout::kDockWidgets, CKrString());
  layout->load(settings, CKrMainWindowLayout::kGeometry, CKrString());
}

void CKrMainWindowImpl::SaveLayout()
{
  CKrMainWindowLayout* layout = GetLayout(CKrMainWindowLayout::kDocumentLayout);
  // A hidden window was captured when it went; its palettes read as hidden now.
  if (isVisible())
    layout->getFrom(this, CKrMainWindowLayout::kAll);
  CKrSettingsImpl* settings = profileSettings();
  // Without a profile nothing is written, but the record in memory has been brought up to date
  // above.
  if (!settings)
    return;
  layout->save(settings, CKrMainWindowLayout::kToolBars);
  layout->save(settings, CKrMainWindowLayout::kGeometry);
  layout->save(settings, CKrMainWindowLayout::kDockWidgets);
}

QWidget* CKrMainWindowImpl::GetWorkspace() { return GetWorkspaceImpl(); }

CKrWorkspaceImpl* CKrMainWindowImpl::GetWorkspaceImpl() const { return m_pDocumentWindowManager->GetWorkspace(); }

QWidget* CKrMainWindowImpl::GetCommandLine() { return KrCommandWindowAccess::CommandLine(m_pCommandWindow); }

WId CKrMainWindowImpl::GetCommandLineWindowHandle()
{
  QWidget* commandLine = GetCommandLine();
  // winId() turns the widget into a native window if it is not one yet. Without a widget the
  // handle is 0.
  return commandLine ? commandLine->winId() : 0;
}

WId CKrMainWindowImpl::GetCommandHistoryWindowHandle()
{
  QWidget* pane = KrCommandWindowAccess::OutputPane(m_pCommandWindow);
  return pane ? pane->winId() : 0;
}

QScrollBar* CKrMainWindowImpl::GetHorizontalScroller() { return scroller(true); }
QScrollBar* CKrMainWindowImpl::GetVerticalScroller() { return scroller(false); }

CKrString CKrMainWindowImpl::GetInput() const { return KrCommandWindowAccess::UserInput(m_pCommandWindow); }

void CKrMainWindowImpl::SetInput(const CKrString& text)
{
  // The whole text travels as the text of one key press with key code 0. The event is posted, so
  // the input changes when the event loop next runs, not before this method returns; Qt deletes
  // the event after delivery.
  if (QWidget* commandLine = GetCommandLine())
    QCoreApplication::postEvent(commandLine,
                                new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text.toQString(), false, 1));
}

CKrPropertiesWindow* CKrMainWindowImpl::GetPropertiesWindow()
{
  return dynamic_cast<CKrPropertiesPalette*>(m_pPropertiesWindow);
}

void CKrMainWindowImpl::ShowPropertiesWindow(bool show)
{
  if (!m_pPropertiesDock)
    return;
  if (!show)
  {
    m_pPropertiesDock->hide();
    return;
  }
  m_pPropertiesDock->show();
  m_pPropertiesDock->raise();
  // The newly shown palette may have taken the activation, so the window that holds the command
  // line is activated again and typing can go on.
  if (QWidget* commandLine = GetCommandLine())
    commandLine->activateWindow();
}

void CKrMainWindowImpl::ShowCommandWindow(bool show)
{
  if (!m_pCommandWindowDock)
    return;
  // close() sends the dock a close event first, which hide() would not do.
  if (show)
    m_pCommandWindowDock->show();
  else
    m_pCommandWindowDock->close();
}

void CKrMainWindowImpl::ShowMatrixToolbarWindow(bool show)
{
  if (!m_pMatrixToolbarDock)
    return;
  if (show)
  {
    m_pMatrixToolbarDock->show();
    m_pMatrixToolbarDock->raise();
  }
  else
    m_pMatrixToolbarDock->hide();
}

void CKrMainWindowImpl::placeOptionToolBar(int mode)
{
  if (!m_pOptionToolBar)
    return;
  // Mode 1 gives the toolbar a floating window; other modes give it a regular palette at the top.
  // This branch does not set m_pOptionToolBarDock, which ShowOptionToolbar() tests before it acts.
  if (mode == 1)
  {
    // Standalone: the toolbar shows and hides its window with the prompt's keywords.
    auto* options = new QDockWidget(this);
    options->setWindowTitle(translate("Options"));
    options->setObjectName(QStringLiteral("OptionsWidget"));
    options->setWidget(m_pOptionToolBar);
    options->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    options->hide();
    // The window joins the main window through a real area, is then set floating, and at last has
    // every area barred, so the user cannot dock it by dragging.
    addDockWidget(Qt::LeftDockWidgetArea, options);
    options->setFloating(true);
    options->setAllowedAreas(Qt::NoDockWidgetArea);
    return;
  }
  m_pOptionToolBarDock = AddDockableWidget(m_pOptionToolBar, Qt::TopDockWidgetArea, Qt::TopDockWidgetArea,
                                           CKrString(translate("Options Toolbar")), CKrString(L"OptionToolBar"), -1,
                                           -1, -1, -1, -1, -1, false, false);
  // The toolbar is told its dock, so the two are linked in both directions.
  KrCommandWindowAccess::SetOptionToolBarDock(m_pOptionToolBar, m_pOptionToolBarDock);
}

// Palettes without a saved place start as the display preferences say: the
// command window as many output lines high as it shows docked, the option
// toolbar shown in its dock at the top. A saved place wins at later starts.
void CKrMainWindowImpl::placeByDisplayPreferences()
{
  CKrMainWindowLayout* layout = GetLayout(CKrMainWindowLayout::kDocumentLayout);
  // The dock is only noted here and shown by showEvent(), because the main window itself is not on
  // screen yet. A saved record, even one that says hidden, outranks the preference.
  if (m_pOptionToolBarDock && !layout->dockWidgetData(CKrString(L"OptionToolBar")) &&
      KrMainWindowSupport::DisplayOptionToolbarPreference())
    ShowWithWindow(m_pOptionToolBarDock);
  auto* dock = qobject_cast<QDockWidget*>(m_pCommandWindowDock);
  if (!dock || IsTopLevelMode())
    return;
  // A saved dock restores its height in pixels, and one that floated gives 0, meaning no docked
  // height to restore. Without a record the wish is kept as a number of lines, turned into pixels
  // by sizeCommandWindowOnce().
  if (const DockWidgetData* saved = layout->dockWidgetData(CKrString(L"CommandWindow")))
    m_commandWindowHeight = saved->m_bFloating ? 0 : saved->m_height;
  else
    m_commandWindowLines = KrMainWindowSupport::DockedVisibleLinesPreference();
  // The dock takes its place in the window's layout once it is docked there.
  connect(dock, &QDockWidget::topLevelChanged, this, [this](bool floating) {
    if (!floating)
      QTimer::singleShot(0, this, &CKrMainWindowImpl::sizeCommandWindowOnce);
  });
}

// The palettes' size policy leaves their height to the window's layout, which
// holds them only once the window shows and the dock is docked; a height set
// before is lost.
void CKrMainWindowImpl::sizeCommandWindowOnce()
{
  auto* dock = qobject_cast<QDockWidget*>(m_pCommandWindowDock);
  // Nothing is cleared on this return, so the wish survives until the window is shown or the dock
  // is docked, when the method is called again.
  if ((m_commandWindowHeight <= 0 && m_commandWindowLines <= 0) || !dock || !isVisible() || !dock->isVisible() ||
      dock->isFloating())
    return;
  // Lines: what the dock holds besides the output's text, and the lines' own height.
  if (m_commandWindowLines > 0)
    if (auto* output = qobject_cast<QPlainTextEdit*>(KrCommandWindowAccess::OutputPane(m_pCommandWindow)))
      m_commandWindowHeight = dock->height() - output->viewport()->height() +
                              int(2 * output->document()->documentMargin()) +
                              m_commandWindowLines * output->fontMetrics().lineSpacing();
  m_commandWindowLines = 0;
  // The palettes' size pins go first, else they hold the old height.
  QEvent release(static_cast<QEvent::Type>(CKrDockWidgetImpl::kReleasePinsEvent));
  QCoreApplication::sendEvent(dock, &release);
  resizeDocks({dock}, {m_commandWindowHeight}, Qt::Vertical);
  // Used up: a later show of the window keeps whatever height the user has given the dock since.
  m_commandWindowHeight = 0;
}

void CKrMainWindowImpl::ShowOptionToolbar(bool show)
{
  if (m_pOptionToolBarDock)
    m_pOptionToolBarDock->setVisible(show);
}

bool CKrMainWindowImpl::IsTextWindowVisible() const
{
  return KrCommandWindowAccess::IsTextWindowVisible(m_pCommandWindow);
}

CKrDocument* CKrMainWindowImpl::GetNextDocument(CKrDocument* closing)
{
  CKrWorkspaceImpl* area = GetWorkspaceImpl();
  CKrDrawingTabStrip* strip = area ? area->GetDrawingTabCtrl() : nullptr;
  // The order of the tabs decides which drawing follows a closing one; without a strip there is no
  // successor.
  return strip ? strip->GetNextDocument(closing) : nullptr;
}

void CKrMainWindowImpl::ClearCommandWindow() { KrCommandWindowAccess::Clear(m_pCommandWindow); }

void CKrMainWindowImpl::ShowTextWindow(bool show) { KrCommandWindowAccess::ShowSecondWindow(m_pCommandWindow, show); }

int CKrMainWindowImpl::GetCommandWindowInfo(CKrCommandWindowInfo& info) const
{
  return KrCommandWindowAccess::GetInfo(m_pCommandWindow, info);
}

bool CKrMainWindowImpl::AddPrompt(const CKrString& text, CKrDocument* document)
{
  return KrCommandWindowAccess::AddPrompt(m_pCommandWindow, text, document);
}

void CKrMainWindowImpl::SetTitleSuffix(const CKrString& suffix)
{
  setWindowTitle(programName().toQString() + suffix.toQString());
}

// --- Dock palettes ---------------------------------------------------------

std::vector<CKrDockWidgetImpl*> CKrMainWindowImpl::GetDockWidgets() const
{
  std::vector<CKrDockWidgetImpl*> palettes;
  // The two modes use different dock classes, so the mode chooses which to look for. The search
  // covers children at any depth; a dock that DetachDockableWidget() left without a parent drops
  // out by itself.
  if (IsTopLevelMode())
    for (CKrDockWidgetMac* palette : findChildren<CKrDockWidgetMac*>())
      palettes.push_back(palette);
  else
    for (CKrDockWidgetWin* palette : findChildren<CKrDockWidgetWin*>())
      palettes.push_back(palette);
  return palettes;
}

std::vector<CKrDockWidget*> CKrMainWindowImpl::GetDockWidgetList()
{
  const std::vector<CKrDockWidgetImpl*> palettes = GetDockWidgets();
  // A vector of derived pointers does not convert to one of base pointers, hence the element-wise
  // copy.
  return std::vector<CKrDockWidget*>(palettes.begin(), palettes.end());
}

CKrDockWidgetImpl* CKrMainWindowImpl::GetDockWidget(QWidget* dock) const
{
  if (!dock)
    return nullptr;
  if (IsTopLevelMode())
    return qobject_cast<CKrDockWidgetMac*>(dock);
  return qobject_cast<CKrDockWidgetWin*>(dock);
}

Qt::DockWidgetArea CKrMainWindowImpl::DockWidgetArea(CKrDockWidgetImpl* palette) const
{
  auto* dock = palette ? qobject_cast<QDockWidget*>(palette->GetQWidget()) : nullptr;
  // A palette that is not a QDockWidget, as in top-level mode, has no area.
  return dock ? dockWidgetArea(dock) : Qt::NoDockWidgetArea;
}

bool CKrMainWindowImpl::SavedDockState(const CKrString& objectName, DockWidgetData& data) const
{
  const CKrString key(objectName.toQString().toLower());
  // The hook's answer is final: when it says no, the layout record is not asked. The hook gets the
  // name in lower case, the record gets it as written.
  if (connections().savedDockState)
    return connections().savedDockState(key, data);
  const DockWidgetData* saved = GetLayout(CKrMainWindowLayout::kDocumentLayout)->dockWidgetData(objectName);
  if (!saved)
    return false;
  data = *saved;
  return true;
}

void CKrMainWindowImpl::ShowWithWindow(QWidget* dock)
{
  // A dock is listed once, however often it is asked for. showEvent() empties the list and
  // DetachDockableWidget() takes a single dock out.
  if (dock && std::find(m_showWithWindow.begin(), m_showWithWindow.end(), dock) == m_showWithWindow.end())
    m_showWithWindow.push_back(dock);
}

QWidget* CKrMainWindowImpl::AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CKrString& title,
                                              const CKrString& objectName, int minWidth, int minHeight, int maxWidth,
                                              int maxHeight, int, int, bool show, bool forceVisibleOnRestart)
{
  if (!widget)
    return nullptr;
  // The object name is the key by which a repeated call and the saved layout find the dock. An
  // empty name is reported, and the dock is made all the same.
  if (objectName.isEmpty())
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->MessageBox(CKrString(translate("Object name is empty for %1 Docking Widget").arg(title.toQString())),
                      CKrString(QCoreApplication::applicationName()), 0x30);

  const auto allowed = static_cast<Qt::DockWidgetAreas>(allowedAreas);
  for (CKrDockWidgetImpl* palette : GetDockWidgets())
  {
    // A name already in use gets its dock back with new content, title and allowed areas. The size
    // limits, the saved state and the show argument play no part on this path.
    if (palette->GetObjectName() != objectName)
      continue;
    QWidget* dock = palette->GetQWidget();
    palette->SetInternalWidget(widget);
    dock->setWindowTitle(title.toQString());
    if (auto* dockWidget = qobject_cast<QDockWidget*>(dock))
      dockWidget->setAllowedAreas(allowed);
    palette->Resize(dock->width(), dock->height());
    return dock;
  }

  // Counted before the new dock exists, since the dock becomes a child of this window at once and
  // would count itself. The number becomes its "index" property, 0 for the first, by which
  // createPopupMenu() sorts.
  const size_t existing = GetDockWidgets().size();
  CKrDockWidgetImpl* palette = nullptr;
  if (IsTopLevelMode())
  {
    auto* mac = new CKrDockWidgetMac(this);
    mac->setWindowFlags(Qt::Tool);
    mac->setWindowFlags(mac->windowFlags() | Qt::CustomizeWindowHint);
    palette = mac;
  }
  else
    palette = new CKrDockWidgetWin(this);
  QWidget* dock = palette->GetQWidget();
  palette->SetForceVisibleRestart(forceVisibleOnRestart);
  palette->SetObjectName(objectName);
  dock->setWindowTitle(title.toQString());
  // Stays hidden until its size, place and saved state are settled, so it does not appear first in
  // one spot and then jump.
  dock->hide();

  widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  // Ignored makes the layout disregard the widget's size hint, so the dock and the window's layout
  // decide how large it is.
  widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  palette->SetInternalWidget(widget);
  auto* dockWidget = qobject_cast<QDockWidget*>(dock);
  if (dockWidget)
    dockWidget->setAllowedAreas(allowed);
  dock->setProperty("index", int(existing));

  palette->SetMinimumSize(minWidth, minHeight);
  palette->SetMaximumSize(maxWidth, maxHeight);
  // A limit reaches the widget only when width and height are both given; -1 in either leaves the
  // widget free.
  if (minWidth >= 0 && minHeight >= 0)
    widget->setMinimumSize(minWidth, minHeight);
  if (maxWidth >= 0 && maxHeight >= 0)
    widget->setMaximumSize(maxWidth, maxHeight);
  // The dock has to belong to the window before a saved state is applied to it below.
  if (dockWidget)
    addDockWidget(static_cast<Qt::DockWidgetArea>(area), dockWidget);

  CKrMainWindowLayout* layout = GetLayout(CKrMainWindowLayout::kDocumentLayout);
  // The first source that applies wins: the hook, then a saved record or a dock forced visible,
  // then the built-in default for the command window.
  if (connections().applyDockState)
    connections().applyDockState(*this, *palette);
  else if (layout->dockWidgetData(objectName) || palette->GetForceVisible())
    layout->applyTo(this, CKrMainWindowLayout::kDockWidgets, palette);
  else if (objectName == CKrString(L"CommandWindow"))
    // Without a saved layout the command window shows at its place.
    dock->setProperty("visibility_flag", 3);

  const QVariant flag = dock->property("visibility_flag");
  const bool valid = flag.isValid();
  // Bit 1 shows the dock and bit 2 raises it: 3 does both, 1 shows it without raising. If nothing
  // has set the property, the show argument decides both.
  const bool shown = valid ? (flag.toInt() & 1) != 0 : show;
  const bool raised = valid ? (flag.toInt() & 2) != 0 : show;
  // The flag is spent once read, so an old wish is not taken for a new one.
  dock->setProperty("visibility_flag", 0);
  if (shown)
    dock->show();
  if (raised)
    dock->raise();
  return dock;
}

bool CKrMainWindowImpl::DetachDockableWidget(QWidget* dock)
{
  CKrDockWidgetImpl* palette = GetDockWidget(dock);
  if (!palette)
    return false;
  // The content is taken out before the dock leaves the window. Afterwards the dock has no parent,
  // so Qt no longer deletes it with the window and the caller has to look after it.
  palette->SetInternalWidget(nullptr);
  // Without this, showEvent() would later find a dock in its list that is no longer part of the
  // window.
  m_showWithWindow.erase(std::remove(m_showWithWindow.begin(), m_showWithWindow.end(), dock), m_showWithWindow.end());
  if (!IsTopLevelMode())
    if (auto* dockWidget = qobject_cast<QDockWidget*>(dock))
      removeDockWidget(dockWidget);
  dock->setParent(nullptr);
  return true;
}

void CKrMainWindowImpl::hideApplicationWindows(bool hide)
{
  // The flags are static because they must last from the call that hides to the one that shows
  // again. They bring back just the windows hidden here; a palette the user had closed stays
  // closed.
  static bool restore_matrix_toolbar = false;
  static bool restore_properties = false;
  static bool restore_command_window = false;
  static bool restore_options = false;
  static bool restore_second_command_window = false;
  const std::pair<QWidget*, bool*> docks[] = {{m_pMatrixToolbarDock, &restore_matrix_toolbar},
                                              {m_pPropertiesDock, &restore_properties},
                                              {m_pCommandWindowDock, &restore_command_window},
                                              {m_pOptionToolBarDock, &restore_options}};
  for (const auto& entry : docks)
  {
    QWidget* dock = entry.first;
    bool& flag = *entry.second;
    if (hide)
    {
      CKrDockWidgetImpl* palette = GetDockWidget(dock);
      // Only a visible palette that is a window of its own qualifies; a docked one goes with the
      // main window. A second call to hide finds nothing visible and leaves the flags as they are.
      if (dock && palette && palette->IsOnTop() && dock->isVisible() &&
          (IsTopLevelMode() || (qobject_cast<QDockWidget*>(dock) && dock->isWindow())))
      {
        dock->hide();
        flag = true;
      }
    }
    else if (flag)
    {
      if (dock)
        dock->show();
      flag = false;
    }
  }
  QWidget* second = KrCommandWindowAccess::SecondWindow(m_pCommandWindow);
  if (!second)
    return;
  // The second command window is no dock palette and so is not in the table, but it follows the
  // same rule.
  if (hide && second->isVisible())
  {
    second->hide();
    restore_second_command_window = true;
  }
  else if (!hide && restore_second_command_window)
  {
    second->show();
    restore_second_command_window = false;
  }
}

// --- Drawing windows -------------------------------------------------------

QWidget* CKrMainWindowImpl::AddWindow(QWidget* documentWindow)
{
  QWidget* added = m_pDocumentWindowManager->AddWindow(documentWindow);
  // The hook is given the drawing's own window, while the caller gets back whatever the manager
  // made of it.
  if (connections().documentWindowAdded)
    connections().documentWindowAdded(documentWindow);
  return added;
}

void CKrMainWindowImpl::RemoveWindow(QWidget* documentWindow) { m_pDocumentWindowManager->RemoveWindow(documentWindow); }

void CKrMainWindowImpl::SetActiveSubWindow(QWidget* documentWindow)
{
  // The program's own activation is no choice of the user's.
  const QSignalBlocker blocker(m_pDocumentWindowManager);
  m_pDocumentWindowManager->SetActiveSubWindow(documentWindow);
}

QWidget* CKrMainWindowImpl::ActiveSubWindow() const { return m_pDocumentWindowManager->ActiveSubWindow(); }

bool CKrMainWindowImpl::IsTopLevelMode() const { return m_pDocumentWindowManager->IsTopLevelMode(); }

void CKrMainWindowImpl::OnActiveDocumentChanged(QWidget* documentWindow)
{
  CKrDocument* active = KrMainWindowSupport::ActiveDocument();
  // If the window already belongs to the active drawing, no command is needed, and an activation
  // that follows a finished switch ends here.
  if (!documentWindow || (active && active->GetDocumentWindow() == documentWindow))
    return;
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  CKrDocument* found = nullptr;
  if (documents)
    for (CKrDocumentIteratorPtr it = documents->CreateDocumentIterator(); !found && !it->Done(); it->Step())
      if (it->Document()->GetDocumentWindow() == documentWindow)
        found = it->Document();
  // The switch runs as a command in the current drawing, so that drawing must have a database and
  // be idle. While it is busy the click is dropped, not kept for later.
  if (!found || !active || active->GetKrDatabase().isNull() || !KrMainWindowSupport::IsQuiescent(active))
    return;
  KrMainWindowSupport::SendSwitchCommand(found->GetKrNumber());
}

// --- Events ----------------------------------------------------------------

void CKrMainWindowImpl::openDrawing(const QString& path, int flag)
{
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  if (!documents || path.isEmpty())
    return;
  // The request lives on the stack and its address travels as a number, so it is valid only until
  // OpenDocument() returns.
  CKrDocumentRequest request;
  request.m_kind = 32;
  request.m_extra = flag;
  documents->OpenDocument(CKrString(path), nullptr, static_cast<OdUInt64>(reinterpret_cast<uintptr_t>(&request)),
                          OdString());
}

void CKrMainWindowImpl::OpenQueuedDocuments()
{
  // Opening a drawing may run the event loop and lead back here; the outer call then carries on
  // with the queue.
  if (m_openingHandedOver)
    return;
  const OpeningHandedOver opening(m_openingHandedOver);
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  // The block is tested before each path, since opening one drawing may bring up a modal dialog.
  // What is left stays queued until the window is unblocked.
  while (!m_queuedDocuments.isEmpty() && !m_bWindowBlocked)
  {
    // Taken off the list before it opens, so a nested run of the event loop does not see the same
    // path again.
    const QString path = m_queuedDocuments.takeFirst();
    if (!documents || !documents->GetDocumentByFileName(CKrString(path)))
      openDrawing(path);
  }
}

void CKrMainWindowImpl::handleMessage(const QString& message, bool& result)
{
  // The answer stays false for a message that is malformed or names no drawing; it turns true once
  // the open request has been delivered to the event queue and processed.
  result = false;
  const QStringList arguments = KrHandOverArguments(message);
  if (arguments.isEmpty())
    return;
  int count = arguments.size();
  CKrStartupSwitches switches(count, nullptr, arguments);
  const CKrString drawing = switches.GetDrawingFile();
  if (drawing.isEmpty())
    return;
  // The running command ends; a drawing that is opening now goes on.
  if (CKrDocument* active = KrMainWindowSupport::ActiveDocument(); active && !m_openingHandedOver)
    KrSendCommand(true, active, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtNone);
  // The path goes through the event queue and processEvents() delivers it at once, together with
  // whatever else is waiting. openHandedOver() then opens the drawing or queues it.
  QCoreApplication::postEvent(this, new CKrHandOverEvent(KrMainWindowSupport::ActiveDocument(), drawing.toQString()));
  QCoreApplication::processEvents();
  result = true;
  // The signal has to get out even if someone has blocked this object's signals; the earlier state
  // is put back afterwards.
  const bool blocked = signalsBlocked();
  blockSignals(false);
  emit needToShow();
  blockSignals(blocked);
}

bool CKrMainWindowImpl::event(QEvent* event)
{
  // The order matters: the program's own events come first, then the Qt events it follows, and
  // QMainWindow gets what neither has consumed.
  if (handleOwnEvent(event) || handleWindowEvent(event))
    return true;
  return QMainWindow::event(event);
}

// The program's posted events, handled here alone; false for any other event.
bool CKrMainWindowImpl::handleOwnEvent(QEvent* event)
{
  // Switched as an int, because the program's own event numbers are not enumerators of
  // QEvent::Type.
  switch (int(event->type()))
  {
  case kOpenDocumentsEvent: openRequestedDocuments(event); return true;
  case kCloseDocumentEvent: closeRequestedDocument(event); return true;
  case kOpenHandedOverEvent: openHandedOver(event); return true;
  case kDeferredStartupEvent:
    if (connections().startup)
      connections().startup();
    return true;
  case kUIUpdateEvent:
    if (connections().uiUpdate)
      connections().uiUpdate();
    return true;
  // Posted when a modal block ends, after a hand-over that left others waiting, and by the retry
  // timer; all three look at the queue in the same way.
  case kWindowUnblockedEvent: openQueuedWhenQuiet(); return true;
  case kPropertiesUpdateEvent:
    if (auto* palette = dynamic_cast<CKrPropertiesPalette*>(m_pPropertiesWindow))
      palette->ForcedUpdate();
    return true;
  default: return false;
  }
}

// The Qt events the window follows before its own handling: true for one
// consumed here, false for one that goes on to the main window's handling.
bool CKrMainWindowImpl::handleWindowEvent(QEvent* event)
{
  switch (event->type())
  {
  case QEvent::MouseButtonPress:
  {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // This only notes that a separator is being dragged; the event goes on, because QMainWindow
    // does the dragging.
    if (mouse->button() == Qt::LeftButton && isSeparator(mouse->localPos().toPoint()))
      m_bSeparatorMoving = true;
    return false;
  }
  case QEvent::MouseButtonRelease:
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    {
      // Has the docks laid out anew once the drag is over. The flag is cleared on any release of
      // the left button, whether a separator was moving or not.
      if (layout())
        layout()->update();
      m_bSeparatorMoving = false;
    }
    return false;
  case QEvent::ContextMenu:
  {
    auto* menu = static_cast<QContextMenuEvent*>(event);
    // A request from a point outside the window's frame is swallowed here, so no menu opens for
    // it.
    if (frameGeometry().contains(mapToGlobal(menu->pos())))
      return false;
    event->accept();
    return true;
  }
  case QEvent::WindowBlocked: m_bWindowBlocked = true; return false;
  case QEvent::WindowUnblocked:
    m_bWindowBlocked = false;
    // Posted and not called directly, so the queued drawings open once this event has been dealt
    // with.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kWindowUnblockedEvent)));
    return false;
  case QEvent::StatusTip:
    if (CKrStatusBar* bar = GetStatusBar())
      bar->SetText(CKrString(static_cast<QStatusTipEvent*>(event)->tip()), true);
    else
      // Without a status bar the tip goes nowhere.
      event->ignore();
    return true;
  default: return false;
  }
}

void CKrMainWindowImpl::openRequestedDocuments(QEvent* event)
{
  const CKrCustomEvent* custom = CKrCustomEvent::Of(event);
  // The payload belongs to this method from here on and is freed at its end, also when opening a
  // drawing throws.
  const std::unique_ptr<CKrOpenDocumentsRequest> request(
      custom ? static_cast<CKrOpenDocumentsRequest*>(custom->GetData()) : nullptr);
  if (request)
    for (const QString& path : request->m_paths)
      openDrawing(path, request->m_flag);
}

void CKrMainWindowImpl::closeRequestedDocument(QEvent* event)
{
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  CKrDocument* document = CKrCustomEvent::DocumentOf(event);
  if (!documents || !document)
    return;
  // A document closed before the event came is not touched.
  for (CKrDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step())
    if (it->Document() == document)
    {
      documents->CloseDocument(document);
      // Closing changes the list the iterator walks over, so the loop must not take another step.
      break;
    }
}

// One drawing opens at a time: one handed over while another opens (its
// start-up runs the event loop) waits for it.
void CKrMainWindowImpl::openHandedOver(QEvent* event)
{
  const QString path = takeHandedOverPath(event);
  if (path.isEmpty())
    return;
  // Blocked by a modal dialog, or while another drawing opens, the path waits in the queue;
  // openQueuedWhenQuiet() picks it up later.
  if (m_bWindowBlocked || m_openingHandedOver)
  {
    m_queuedDocuments.append(path);
    return;
  }
  {
    const OpeningHandedOver opening(m_openingHandedOver);
    openDrawing(path);
  }
  // Paths that came in while this drawing was opening were only queued, so the queue has to be
  // woken for them here.
  if (!m_queuedDocuments.isEmpty() && !m_bWindowBlocked)
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kWindowUnblockedEvent)));
}

void CKrMainWindowImpl::openQueuedWhenQuiet()
{
  // A blocked window needs no retry: the end of the block posts this event again.
  if (m_bWindowBlocked || m_queuedDocuments.isEmpty())
    return;
  CKrDocument* active = KrMainWindowSupport::ActiveDocument();
  // No active drawing counts as quiet, since there is no command that an opening could disturb.
  if (!active || KrMainWindowSupport::IsQuiescent(active))
    OpenQueuedDocuments();
  else
    // A drawing that is busy now opens the queue once it is quiet; nothing handed over waits for ever.
    QTimer::singleShot(50, this, [this] {
      // Each round goes through the event queue and back to the checks above, so a block or a new
      // command in the meantime is noticed.
      QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kWindowUnblockedEvent)));
    });
}

void CKrMainWindowImpl::closeEvent(QCloseEvent* event)
{
  // The window never closes by itself: the exit command decides.
  event->ignore();
  // Asks a running command to stop, so that the exit request posted next does not have to wait for
  // it.
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->SetUserBreak(true);
  QCoreApplication::postEvent(this, new CKrCustomEvent(kExitRequestEvent, KrMainWindowSupport::ActiveDocument()));
}

void CKrMainWindowImpl::hideEvent(QHideEvent* event)
{
  // The program hides its window as it ends: the arrangement is kept then,
  // while the palettes still tell their visibility. Minimizing is no such hide.
  if (!event->spontaneous())
  {
    // Captured here explicitly: the window already counts as invisible at this point, so
    // SaveLayout() would skip its own capture and write the older record.
    GetLayout(CKrMainWindowLayout::kDocumentLayout)->getFrom(this, CKrMainWindowLayout::kAll);
    SaveLayout();
  }
  QMainWindow::hideEvent(event);
}

bool CKrMainWindowImpl::checkForValidDDEvent(QDropEvent* event)
{
  // A drop is refused while a command runs in the active drawing.
  if (CKrDocument* active = KrMainWindowSupport::ActiveDocument(); active && active->IsInsideCommand())
    return false;
  const QMimeData* data = event ? event->mimeData() : nullptr;
  if (!data)
    return false;
  for (const QUrl& url : data->urls())
  {
    const QString path = url.toLocalFile();
    // One openable file is enough for the whole drag to be welcome. Folders and addresses that are
    // not local files do not count.
    if (!path.isEmpty() && QFileInfo(path).isFile() && isOpenableSuffix(dropSuffix(path)))
      return true;
  }
  return false;
}

void CKrMainWindowImpl::dragEnterEvent(QDragEnterEvent* event)
{
  if (checkForValidDDEvent(event))
    event->acceptProposedAction();
}

void CKrMainWindowImpl::dragMoveEvent(QDragMoveEvent* event)
{
  if (checkForValidDDEvent(event))
    event->acceptProposedAction();
}

void CKrMainWindowImpl::dragLeaveEvent(QDragLeaveEvent* event) { event->accept(); }

void CKrMainWindowImpl::dropEvent(QDropEvent* event)
{
  bool onDrawing = false;
  // Climbs from the widget under the pointer to the first drawing window around it. Files dropped
  // on a drawing are not opened by the loop below.
  for (QWidget* widget = childAt(event->pos()); widget && widget != this; widget = widget->parentWidget())
    if (auto* window = dynamic_cast<CKrDocumentWindow*>(widget))
    {
      onDrawing = window->GetDocument() != nullptr;
      break;
    }
  const QMimeData* data = event->mimeData();
  if (data && data->hasText() &&
      data->text().compare(QStringLiteral("._DROPGEOMETRY"), Qt::CaseInsensitive) == 0)
  {
    event->ignore();
    return;
  }
  if (!onDrawing && data)
  {
    const bool designResources = HasDesignResourceData(data);
    for (const QUrl& url : data->urls())
    {
      // A drag with design resources may carry addresses that are not meant as drawings; they are
      // opened only if the drag also offers the file format.
      if (designResources && !data->hasFormat(QStringLiteral("application/nerith.DR.File")))
        continue;
      // An address that is not a local file gives an empty path, which openDrawing() passes over.
      openDrawing(url.toLocalFile());
    }
  }
  event->acceptProposedAction();
  event->accept();
}

void CKrMainWindowImpl::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  // The list is moved out and cleared before any dock is shown, so that a dock which asks for
  // ShowWithWindow() in the process does not change the list being walked.
  const std::vector<QWidget*> waiting = std::move(m_showWithWindow);
  m_showWithWindow.clear();
  for (QWidget* dock : waiting)
    if (GetDockWidget(dock))
      dock->show();
  // Put off by one turn of the event loop, so the layout has taken in the docks just shown before
  // the height is measured.
  if (m_commandWindowHeight > 0 || m_commandWindowLines > 0)
    QTimer::singleShot(0, this, &CKrMainWindowImpl::sizeCommandWindowOnce);
}

void CKrMainWindowImpl::forwardToCommandLine(QEvent* event)
{
  QWidget* commandLine = GetCommandLine();
  if (!commandLine || !commandLine->isEnabled())
    return;
  // With the focus moved, the next keys go straight to the command line. The present event belongs
  // to Qt, so it is sent on at once and not posted.
  commandLine->setFocus(Qt::OtherFocusReason);
  QCoreApplication::sendEvent(commandLine, event);
}

void CKrMainWindowImpl::keyPressEvent(QKeyEvent* event)
{
  QMainWindow::keyPressEvent(event);
  // Only a key that the main window's own handling left ignored goes on to the command line.
  if (event->isAccepted())
    return;
  const int key = event->key();
  // Keys without text, such as Shift alone, stay here; the four arrows are the exception and are
  // forwarded although they carry no text.
  if (!event->text().isEmpty() || key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right ||
      key == Qt::Key_Down)
    forwardToCommandLine(event);
}

void CKrMainWindowImpl::inputMethodEvent(QInputMethodEvent* event)
{
  QMainWindow::inputMethodEvent(event);
  if (event->isAccepted())
    return;
  QWidget* commandLine = GetCommandLine();
  if (!commandLine || !commandLine->isEnabled())
    return;
  // The window's own input-method attribute is off while the focus moves, and is put back only if
  // it was on before. The event itself is sent last, when the command line has the focus.
  const bool enabled = testAttribute(Qt::WA_InputMethodEnabled);
  if (enabled)
    setAttribute(Qt::WA_InputMethodEnabled, false);
  commandLine->setFocus(Qt::OtherFocusReason);
  if (enabled)
    setAttribute(Qt::WA_InputMethodEnabled, true);
  QCoreApplication::sendEvent(commandLine, event);
}

void CKrMainWindowImpl::resizeEvent(QResizeEvent* event)
{
  // Setting a minimum size can resize the window and bring control back here; the flag keeps that
  // inner call from adjusting again.
  if (!m_bAdjustingSize)
  {
    const QSize size = event->size();
    if (size.width() < kFloorWidth || size.height() < kFloorHeight)
    {
      // The earlier minimum is saved only while the floor is not yet in force. Otherwise a second
      // small size would save the floor itself and lose the real minimum.
      if (minimumWidth() != kFloorWidth || minimumHeight() != kFloorHeight)
      {
        m_savedMinimumWidth = minimumWidth();
        m_savedMinimumHeight = minimumHeight();
      }
      m_bAdjustingSize = true;
      setMinimumSize(kFloorWidth, kFloorHeight);
      m_bAdjustingSize = false;
    }
    else if (size.width() > kFloorWidth && size.height() > kFloorHeight &&
             QSize(m_savedMinimumWidth, m_savedMinimumHeight) != minimumSize())
    {
      setMinimumSize(m_savedMinimumWidth, m_savedMinimumHeight);
      m_savedMinimumWidth = m_savedMinimumHeight = 0;
      repaint();
    }
  }
  QMainWindow::resizeEvent(event);
}

// --- The popup menu of the dock areas ----------------------------------------

QMenu* CKrMainWindowImpl::createPopupMenu()
{
  CKrDocumentManager* documents = KrMainWindowSupport::Documents();
  // With no drawing open there is no menu, and Qt then shows none.
  if (!documents || documents->GetDocumentCount() == 0)
    return nullptr;
  auto* menu = new CKrMenu(this);
  // The map sorts by the number AddDockableWidget() gave each dock, so the entries come in the
  // order in which the docks were made.
  std::map<int, CKrDockWidgetImpl*> byIndex;
  for (CKrDockWidgetImpl* palette : GetDockWidgets())
    byIndex[palette->GetQWidget()->property("index").toInt()] = palette;
  for (const auto& entry : byIndex)
  {
    QAction* action = entry.second->GetToggleViewAction();
    {
      // Bringing the check mark up to date must not look like a click, so the action's signals are
      // held back while it changes.
      const QSignalBlocker blocker(action);
      action->setChecked(entry.second->GetQWidget()->isVisible());
    }
    menu->addAction(action);
  }
  menu->addSeparator();
  addToolBarGroupMenus(menu);
  menu->addSeparator();
  QMenu* lock = menu->addMenu(translate("Lock Location"));
  QAction* floating = lock->addAction(translate("Floating Toolbars"));
  floating->setCheckable(true);
  // Bit 4 of the value locks floating toolbars and bit 1 docked ones: 5 checks both entries, 4
  // only this one.
  floating->setChecked((lockUI() & 4) != 0);
  connect(floating, &QAction::triggered, this, &CKrMainWindowImpl::OnLockFloatingToolbar);
  QAction* docking = lock->addAction(translate("Docking Toolbars"));
  docking->setCheckable(true);
  docking->setChecked((lockUI() & 1) != 0);
  connect(docking, &QAction::triggered, this, &CKrMainWindowImpl::OnLockDockingToolbar);
  connect(menu->addAction(translate("Toolbars...")), &QAction::triggered, this, &CKrMainWindowImpl::OnToolbarConfig);
  connect(menu->addAction(translate("Customize Interface...")), &QAction::triggered, this,
          &CKrMainWindowImpl::OnCustomize);
  return menu;
}

// One submenu per customisation group: the actions of its live toolbars, by name.
void CKrMainWindowImpl::addToolBarGroupMenus(QMenu* menu)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* ui = hub ? hub->GetKrUI() : nullptr;
  CKrToolBarContent* content = KrToolBarContent();
  if (!ui || !content)
    return;
  CKrResources* resources = GetKrResources();
  const bool scriptProjects = resources && resources->IsVSTASupported();
  // The iterator belongs to this method and is freed on return; the loop also copes with getting
  // none.
  const std::unique_ptr<CKrUIGroupIterator> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next())
  {
    CKrUIGroup* group = groups->GetItem();
    CKrUIToolbarItemCollection* items = group ? group->GetToolbars() : nullptr;
    if (!items)
      continue;
    // Sorted by name, and one entry for each name: of two toolbars with the same name in a group,
    // the later one is listed.
    std::map<QString, QAction*> byName;
    for (unsigned int i = 0; i < items->GetCount(); ++i)
    {
      CKrUIToolbarItem* item = items->GetItem(i);
      CKrToolBarImpl* toolBar = item ? m_toolBars.Find(content->ObjectName(item)) : nullptr;
      // Left out are toolbars that have no live counterpart in the window, obsolete ones, and the
      // script-project toolbar when such projects are not supported.
      if (!toolBar || item->IsObsolete() ||
          (!scriptProjects && item->GetUID().toQString().compare(QLatin1String("ID_TbVSTA"), Qt::CaseInsensitive) == 0))
        continue;
      if (QAction* action = toolBar->GetAction())
        byName[item->GetName().toQString()] = action;
    }
    // A group with nothing to list gets no empty submenu.
    if (byName.empty())
      continue;
    QMenu* submenu = menu->addMenu(group->GetName().toQString());
    for (const auto& entry : byName)
      submenu->addAction(entry.second);
  }
}

void CKrMainWindowImpl::OnToolbarConfig()
{
  if (CKrDocument* document = KrMainWindowSupport::ActiveDocument())
    KrSendCommand(true, document, nullptr, OdResBuf::kRtString, L"_TOOLBARS", OdResBuf::kRtNone);
}

void CKrMainWindowImpl::OnCustomize()
{
  // The two cancels come first, so that a running command ends before the customisation command
  // starts.
  if (CKrDocument* document = KrMainWindowSupport::ActiveDocument())
    KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"_CUSTOMIZE", OdResBuf::kRtNone);
}

void CKrMainWindowImpl::OnLockFloatingToolbar()
{
  // sender() is null when the slot is called directly, and nothing happens then. The exclusive or
  // flips one bit and keeps the others: 1 becomes 5, and 5 becomes 1 again.
  if (qobject_cast<QAction*>(sender()))
    sendLockInterface(lockUI() ^ 4);
}

void CKrMainWindowImpl::OnLockDockingToolbar()
{
  // Works from the current lock value, not from the menu entry's check mark: 4 becomes 5, and 5
  // becomes 4.
  if (qobject_cast<QAction*>(sender()))
    sendLockInterface(lockUI() ^ 1);
}
