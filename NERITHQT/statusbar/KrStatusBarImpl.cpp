// The status bar: construction, the drafting toggles, the texts, the
// coordinates, the progress and the right-click menus.
#include "statusbar/KrStatusBarImpl.h"

#include "diesel/KrDIESELParser.h"
#include "statusbar/KrStatusBarSupport.h"

#include <kernel/KrMenu.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrReactors.h>
#include <kernel/KrRefEditSettings.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrTracker.h>
#include <kernel/KrUnitsFormatter.h>

#include <maker/KrGridTracker.h>
#include <maker/KrInputPointManagerImpl.h>

#include <kit/DbDatabaseReactor.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

using namespace KrStatusBarSupport;

namespace
{
// Builds the drawing window's status bar and keeps its toggles, texts, coordinates and progress
// bar in step with the active drawing. The nested Reactors object listens to documents, commands,
// layouts, drawing variables and the pointer, and passes what it hears to UpdateButtons,
// sysVarChanged or followCursor. State flows both ways: a click runs an On...Button handler that
// writes a variable, while an On...Changed method shows a variable on its button with signals
// blocked, so showing never writes back. Bursts of command ends and variable changes are folded
// into one refresh through zero-delay timers. While m_bFrozen is set, most display updates return
// at once.
QHBoxLayout* rowOf(QWidget* owner, const char* name)
{
  auto* row = new QHBoxLayout(owner);
  row->setObjectName(QString::fromLatin1(name));
  row->setContentsMargins(0, 0, 0, 0);
  return row;
}

// Measures by asking a throwaway label for its size hint, so the result includes a label's own
// margins and not just the width of the letters.
int widthOf(const QString& text)
{
  QLabel probe(text);
  return probe.sizeHint().width();
}

// A value for an application variable that the services may refuse.
template <class Set>
void setVariable(Set set)
{
  // Only OdError is swallowed, and the caller is not told: it carries on as if the value had been
  // taken. Other exceptions pass through.
  try
  {
    set();
  }
  catch (const OdError&)
  {
  }
}
} // namespace

// Follows the documents, the commands, the layouts and the cursor.
class CKrStatusBarImpl::Reactors
{
public:
  // The reactor callbacks reach this object through the bar's m_pReactors, which is assigned only
  // after this constructor has returned. Documents that are already open are therefore tracked
  // directly at the end, not by waiting for an event.
  explicit Reactors(CKrStatusBarImpl* bar)
      : m_documents(bar), m_commands(bar), m_layouts(bar), m_tracker(bar), m_drawing(bar), m_pointer(bar)
  {
    // Installed on the application, the filter sees the events of all its widgets, and so also
    // those of canvases created later. The destructor has no matching call because Qt drops an
    // event filter when the filter object is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance())
      application->installEventFilter(&m_pointer);
    if (CKrSystemServices* hub = GetKrSystemServices())
      if ((m_pDocuments = hub->GetKrDocumentManager()))
        m_pDocuments->AddReactor(&m_documents);
    if (OdEdCommandStackPtr commands = odedRegCmds())
      commands->addReactor(&m_commands);
    odDbLayoutManager()->addReactor(&m_layouts);
    if (m_pDocuments)
      for (CKrDocumentIteratorPtr it = m_pDocuments->CreateDocumentIterator(); !it->Done(); it->Step())
        track(it->Document());
  }
  // Undoes each registration while the member reactors still exist. The kit and the kernel were
  // given plain addresses of these members, so a registration left behind would call into freed
  // memory.
  ~Reactors()
  {
    for (CKrInputPointManager* points : m_tracked)
      points->RemoveTracker(&m_tracker);
    for (auto& entry : m_databases)
      entry.second->removeReactor(&m_drawing);
    odDbLayoutManager()->removeReactor(&m_layouts);
    if (OdEdCommandStackPtr commands = odedRegCmds())
      commands->removeReactor(&m_commands);
    // The manager may already be gone or replaced at shutdown. The stored pointer is only compared
    // with the current manager, and it is used only when both are the same.
    if (m_pDocuments && GetKrSystemServices() && GetKrSystemServices()->GetKrDocumentManager() == m_pDocuments)
      m_pDocuments->RemoveReactor(&m_documents);
  }
  Reactors(const Reactors&) = delete;
  Reactors& operator=(const Reactors&) = delete;

  // Can be called repeatedly for one document: follow does so on creation, attachment and
  // activation. A drawing or input point manager that is already followed is not registered a
  // second time, which would double each notification.
  void track(CKrDocument* document)
  {
    followDrawing(document);
    CKrInputPointManager* points = document ? document->GetKrInputPointManager() : nullptr;
    if (!points || std::find(m_tracked.begin(), m_tracked.end(), points) != m_tracked.end())
      return;
    points->AddTracker(&m_tracker, false);
    m_tracked.push_back(points);
  }
  // The variables of the kit's header reach the drawing's reactors only.
  void followDrawing(CKrDocument* document)
  {
    OdDbDatabasePtr database(document ? document->GetKrDatabase().get() : nullptr);
    auto found = m_databases.find(document);
    // The same database needs no work. If the document now has a different one, or none, the old
    // one is released first and the new one is then registered, so a document has at most one
    // entry in the map.
    if (found != m_databases.end() && found->second.get() == database.get())
      return;
    forgetDrawing(document);
    if (database.isNull())
      return;
    database->addReactor(&m_drawing);
    m_databases[document] = database;
  }
  void forgetDrawing(CKrDocument* document)
  {
    auto found = m_databases.find(document);
    if (found == m_databases.end())
      return;
    found->second->removeReactor(&m_drawing);
    m_databases.erase(found);
  }
  // Runs before the document is destroyed, while its input point manager can still be reached. A
  // null manager finds no match because track never stores null, so the removal below has a real
  // pointer.
  void untrack(CKrDocument* document)
  {
    forgetDrawing(document);
    CKrInputPointManager* points = document ? document->GetKrInputPointManager() : nullptr;
    auto found = std::find(m_tracked.begin(), m_tracked.end(), points);
    if (found == m_tracked.end())
      return;
    points->RemoveTracker(&m_tracker);
    m_tracked.erase(found);
  }

private:
  // The owner holds this reactor by value, so its lifetime is not governed by counting, and addRef
  // and release do nothing. The same holds for the other kit reactors below.
  class Documents : public CKrDocumentManagerReactor
  {
  public:
    explicit Documents(CKrStatusBarImpl* bar) : m_pBar(bar) {}
    void DocumentCreated(CKrDocument* document) override { follow(document); }
    void DatabaseAttached(CKrDocument* document) override { follow(document); }
    void DocumentActivated(CKrDocument* document) override { follow(document); }
    void DocumentBecameCurrent(CKrDocument* document) override { follow(document); }
    void DocumentToBeDestroyed(CKrDocument* document) override { m_pBar->m_pReactors->untrack(document); }
    void DatabaseDetached(CKrDocument* document) override { m_pBar->m_pReactors->forgetDrawing(document); }
    void addRef() override {}
    void release() override {}

  private:
    // Tracking comes first and applies to background documents too. UpdateButtons then returns by
    // itself unless this document is the active one.
    void follow(CKrDocument* document)
    {
      m_pBar->m_pReactors->track(document);
      m_pBar->UpdateButtons(document);
    }
    CKrStatusBarImpl* m_pBar;
  };
  // A command that ends leaves its drawing quiet: the bar shows its state
  // once the events run (a script ends many commands in a row).
  class Commands : public OdEdCommandStackReactor
  {
  public:
    explicit Commands(CKrStatusBarImpl* bar) : m_pBar(bar) {}
    void commandEnded(OdEdCommand*, OdEdCommandContext*) override { m_pBar->scheduleButtons(); }
    void commandCancelled(OdEdCommand*, OdEdCommandContext*) override { m_pBar->scheduleButtons(); }
    void commandFailed(OdEdCommand*, OdEdCommandContext*) override { m_pBar->scheduleButtons(); }
    void addRef() override {}
    void release() override {}

  private:
    CKrStatusBarImpl* m_pBar;
  };
  class Layouts : public OdDbLayoutManagerReactor
  {
  public:
    explicit Layouts(CKrStatusBarImpl* bar) : m_pBar(bar) {}
    void layoutSwitched(const OdString&, const OdDbObjectId& layoutId) override
    {
      CKrDocument* document = ActiveDocument();
      CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
      // A switch in a drawing other than the active one must not change the bar.
      if (!database || layoutId.database() != database)
        return;
      // Between the model and a sheet TILEMODE changes next, and that change updates the bar.
      OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
      // Example: going from the model to a sheet, model is false while TILEMODE is still true, so
      // nothing happens here and the later TILEMODE change does the update. Going from one sheet
      // to another, both are false and no TILEMODE change follows, so the bar is updated now.
      const bool model = !layout.isNull() && layout->getBlockTableRecordId() == database->getModelSpaceId();
      if (database->getTILEMODE() == model)
        m_pBar->UpdateButtons(document);
    }
    void layoutRenamed(const OdString&, const OdString&, const OdDbObjectId&) override
    {
      m_pBar->UpdateButtons(ActiveDocument());
    }
    void addRef() override {}
    void release() override {}

  private:
    CKrStatusBarImpl* m_pBar;
  };
  class Drawing : public OdDbDatabaseReactor
  {
  public:
    explicit Drawing(CKrStatusBarImpl* bar) : m_pBar(bar) {}
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override
    {
      // The cast only fits the parameter type. sysVarChanged and followDrawingVariable compare the
      // pointer and do not write through it.
      m_pBar->sysVarChanged(const_cast<OdDbDatabase*>(database), CKrString(name));
    }
    void addRef() override {}
    void release() override {}

  private:
    CKrStatusBarImpl* m_pBar;
  };
  // While no command runs the prompts' trackers hear nothing: the pointer's
  // moves over the active drawing's canvas are followed here.
  class Pointer : public QObject
  {
  public:
    explicit Pointer(CKrStatusBarImpl* bar) : m_pBar(bar) {}
    // Called for each event of the application, so the cheap type test comes first. It returns
    // false in all cases, so the event still reaches its widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
      if (event->type() == QEvent::MouseMove && watched->isWidgetType())
        follow(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->globalPos());
      return false;
    }

  private:
    void follow(QWidget* widget, const QPoint& global)
    {
      CKrDocument* document = ActiveDocument();
      QWidget* canvas = document ? document->GetOverallWindow() : nullptr;
      // Inside a command the Cursor tracker reports the point, so the two sources do not compete.
      // The moved-over widget must be the canvas itself or lie within it; moves over toolbars or
      // other windows are ignored.
      if (!canvas || document->IsInsideCommand() || (widget != canvas && !canvas->isAncestorOf(widget)))
        return;
      const CKrView* view = document->GetActiveKrView();
      if (!view)
        return;
      // The event may come from a child widget, whose local coordinates have another origin. Going
      // through the global position gives a pixel relative to the whole canvas, matching the
      // canvas size passed along with it.
      const QPointF pixel = canvas->mapFromGlobal(global);
      m_pBar->followCursor(document, CKrHitTestInfoImpl::DeviceToWorld(*view, canvas->size(), pixel));
    }
    CKrStatusBarImpl* m_pBar;
  };
  // Registered with each document's input point manager by track. It supplies the point while
  // prompts are running, and Pointer does so the rest of the time.
  class Cursor : public CKrTracker
  {
  public:
    explicit Cursor(CKrStatusBarImpl* bar) : m_pBar(bar) {}
    void Update(CKrTrackerContext*, CKrHitTestInfo* info) override
    {
      if (info && info->IsMouseMove())
        m_pBar->followCursor(info->GetDocument(), info->GetCursorPoint());
    }
    CKrString GetName() const override { return CKrString(L"StatusBarCoordinates"); }

  private:
    CKrStatusBarImpl* m_pBar;
  };

  Documents m_documents;
  Commands m_commands;
  Layouts m_layouts;
  Cursor m_tracker;
  Drawing m_drawing;
  Pointer m_pointer;
  CKrDocumentManager* m_pDocuments = nullptr;
  // Holds the database each document had when its reactor was added, so that the reactor can be
  // taken off that same database even after the document has moved on to another.
  std::map<CKrDocument*, OdDbDatabasePtr> m_databases;
  // Plain pointers without ownership. An entry must leave through untrack before its document
  // dies, because the destructor calls RemoveTracker on those that remain.
  std::vector<CKrInputPointManager*> m_tracked;
};

CKrStatusBarImpl::CKrStatusBarImpl(QWidget* parent) : QStatusBar(parent)
{
  setObjectName(QStringLiteral("statusBar"));
  m_pLeftLabel = new QLabel(this);
  m_pLeftLabel->setObjectName(QStringLiteral("left_label"));
  m_pLeftLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  addWidget(m_pLeftLabel, 1);

  buildToggles();
  buildAnnotation();
  buildLayoutButtons();

  m_pCoordsLabel = new QLabel(this);
  // A starting width for typical coordinates. SetText raises it when a longer text arrives.
  m_pCoordsLabel->setMinimumWidth(widthOf(QStringLiteral("10000.0000, 10000.0000, 0.0000")));
  m_pCoordsLabel->setObjectName(QStringLiteral("right_label"));
  m_pCoordsLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  addPermanentWidget(m_pCoordsLabel, 1);

  // Shown while the active drawing records an action macro.
  m_pRecordingMark = new QLabel(tr("\u25CF Recording"), this);
  m_pRecordingMark->setObjectName(QStringLiteral("recording_mark"));
  m_pRecordingMark->setStyleSheet(QStringLiteral("color: rgb(220, 0, 0); font-weight: bold;"));
  m_pRecordingMark->hide();
  addPermanentWidget(m_pRecordingMark, 0);

  m_pProgressBar = new QProgressBar(this);
  m_pProgressBar->setRange(0, 100);
  m_pProgressBar->hide();
  m_pProgressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_pProgressBar->setFocusPolicy(Qt::NoFocus);
  addWidget(m_pProgressBar, 1);

  // Must follow the build calls above, since it reaches only buttons that exist by now. Without it
  // the toggles would not hold a state or emit toggled.
  for (QToolButton* button : findChildren<QToolButton*>())
    button->setCheckable(true);
  for (QWidget* widget : std::initializer_list<QWidget*>{m_pSnapButton, m_pGridButton, m_pOrthoButton, m_pPolarButton,
                                                         m_pESnapButton, m_pETrackButton, m_pQInputButton,
                                                         m_pLWeightButton, m_pModelSwitch, m_pModelButton,
                                                         m_pSheetButton, m_pCoordsLabel, m_pAnnotationButton})
    widget->setContextMenuPolicy(Qt::CustomContextMenu);

  const std::pair<QToolButton*, void (CKrStatusBarImpl::*)(bool)> handlers[] = {
      {m_pSnapButton, &CKrStatusBarImpl::OnSNAPButton},       {m_pGridButton, &CKrStatusBarImpl::OnGRIDButton},
      {m_pOrthoButton, &CKrStatusBarImpl::OnORTHOButton},     {m_pPolarButton, &CKrStatusBarImpl::OnPOLARButton},
      {m_pESnapButton, &CKrStatusBarImpl::OnENTSNAPButton},   {m_pETrackButton, &CKrStatusBarImpl::OnENTTRACKButton},
      {m_pQInputButton, &CKrStatusBarImpl::OnDYNButton},      {m_pLWeightButton, &CKrStatusBarImpl::OnLWTButton}};
  // The toggled signal fires on a programmed change as well as on a click. Code that merely shows
  // a state must therefore block the button's signals, as showState does.
  for (const auto& entry : handlers)
  {
    connect(entry.first, &QToolButton::toggled, this, entry.second);
    connect(entry.first, &QWidget::customContextMenuRequested, this, &CKrStatusBarImpl::DisplayContextMenu);
  }
  connect(m_pModelSwitch, &QToolButton::toggled, this, &CKrStatusBarImpl::OnMODELButton);
  connect(m_pCoordsLabel, &QWidget::customContextMenuRequested, this, &CKrStatusBarImpl::DisplayContextMenu);
  setFocusPolicy(Qt::NoFocus);

  // Comes last because a notification can lead to UpdateButtons, which uses the labels and buttons
  // made above.
  m_pReactors = std::make_unique<Reactors>(this);
}

// Reactors is a complete type only in this file, so the destructor has to be defined here. The
// explicit reset unhooks the reactors before any other member or child widget is destroyed.
CKrStatusBarImpl::~CKrStatusBarImpl() { m_pReactors.reset(); }

void CKrStatusBarImpl::buildToggles()
{
  // The object name is the key by which toggle finds the button later, so it has to match the
  // strings in the On...Changed methods. The visible text is only marked for translation at the
  // call and is translated here.
  auto makeToggle = [this](QWidget* owner, QHBoxLayout* row, const char* name, const char* text) {
    auto* button = new QToolButton(owner);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(tr(text));
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
  };
  m_pFirstGroup = new QGroupBox(this);
  QHBoxLayout* first = rowOf(m_pFirstGroup, "hbox_1");
  m_pSnapButton = makeToggle(m_pFirstGroup, first, "SNAP", QT_TR_NOOP("Snap"));
  m_pGridButton = makeToggle(m_pFirstGroup, first, "GRID", QT_TR_NOOP("Grid"));
  m_pOrthoButton = makeToggle(m_pFirstGroup, first, "ORTHO", QT_TR_NOOP("Ortho"));
  addWidget(m_pFirstGroup, 0);

  m_pSecondGroup = new QGroupBox(this);
  QHBoxLayout* second = rowOf(m_pSecondGroup, "hbox_2");
  m_pPolarButton = makeToggle(m_pSecondGroup, second, "POLAR", QT_TR_NOOP("Polar"));
  m_pESnapButton = makeToggle(m_pSecondGroup, second, "ESNAP", QT_TR_NOOP("ESnap"));
  m_pETrackButton = makeToggle(m_pSecondGroup, second, "ETRACK", QT_TR_NOOP("ETrack"));
  m_pQInputButton = makeToggle(m_pSecondGroup, second, "QINPUT", QT_TR_NOOP("QInput"));
  m_pLWeightButton = makeToggle(m_pSecondGroup, second, "LWT", QT_TR_NOOP("LWeight"));
  m_pModelSwitch = makeToggle(m_pSecondGroup, second, "MODEL", QT_TR_NOOP("MODEL"));
  addWidget(m_pSecondGroup, 0);
}

CKrStatusBarImpl* KrStatusBar()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  // Gives null when the services or the main frame are absent, or when the frame's status bar is
  // of another class, so callers have to test the result.
  return frame ? dynamic_cast<CKrStatusBarImpl*>(frame->GetStatusBar()) : nullptr;
}

// --- Showing states ------------------------------------------------------------

QToolButton* CKrStatusBarImpl::toggle(const char* name) const
{
  return findChild<QToolButton*>(QString::fromLatin1(name));
}

// Shows a value that is already set. Without the blocker, setChecked would emit toggled, and the
// click handler would write the variable again and print a message as if the user had clicked.
void CKrStatusBarImpl::showState(const char* name, bool on)
{
  if (m_bFrozen)
    return;
  if (QToolButton* button = toggle(name))
  {
    const QSignalBlocker blocker(button);
    button->setChecked(on);
  }
}

void CKrStatusBarImpl::OnSNAPChanged(bool on) { showState("SNAP", on); }
void CKrStatusBarImpl::OnGRIDChanged(bool on) { showState("GRID", on); }
void CKrStatusBarImpl::OnORTHOChanged(bool on) { showState("ORTHO", on); }
void CKrStatusBarImpl::OnPOLARChanged(bool on) { showState("POLAR", on); }
void CKrStatusBarImpl::OnENTTRACKChanged(bool on) { showState("ETRACK", on); }
void CKrStatusBarImpl::OnDYNChanged(bool on) { showState("QINPUT", on); }
void CKrStatusBarImpl::OnLWTChanged(bool on) { showState("LWT", on); }
// The second flag has no effect on the button.
void CKrStatusBarImpl::OnOSNAPChanged(bool on, bool) { showState("ESNAP", on); }

void CKrStatusBarImpl::OnMODELChanged(bool sheet)
{
  if (m_bFrozen)
    return;
  if (QToolButton* button = toggle("MODEL"))
  {
    const QSignalBlocker blocker(button);
    // The switch stays checked in both spaces and only its text tells them apart. A click thus
    // unchecks it and emits toggled, and the next update checks it again.
    button->setChecked(true);
    button->setText(sheet ? tr("SHEET") : tr("MODEL"));
  }
}

// --- Clicks on the toggles -------------------------------------------------------

void CKrStatusBarImpl::writeSwitch(const char* message)
{
  Write(CKrString(L"&lt;") + CKrString(tr(message)) + L"&gt;", ActiveDocument());
}

void CKrStatusBarImpl::OnSNAPButton(bool on)
{
  toggle("SNAP");
  if (CKrDatabase* database = ActiveDatabase())
    database->setSNAPMODE(on);
  // The message is written even when no drawing is open; only the variable needs a database.
  writeSwitch(on ? QT_TR_NOOP("Snap On") : QT_TR_NOOP("Snap Off"));
}

void CKrStatusBarImpl::OnGRIDButton(bool on)
{
  QToolButton* button = toggle("GRID");
  writeSwitch(on ? QT_TR_NOOP("Grid On") : QT_TR_NOOP("Grid Off"));
  CKrDocument* document = ActiveDocument();
  CKrDatabase* database = ActiveDatabase();
  if (!database)
    return;
  // A grid too dense to draw is still on: the toggle goes on showing GRIDMODE.
  if (on && CKrGridTracker::IsGridTooDense(document))
    Write(CKrString(tr("Grid too dense to display ")), nullptr);
  database->setGRIDMODE(on);
  // Shows the value read back from the drawing, not the clicked state, so the button agrees with
  // what was really stored.
  if (button)
    showState("GRID", database->getGRIDMODE());
}

void CKrStatusBarImpl::OnORTHOButton(bool on)
{
  toggle("ORTHO");
  if (CKrDatabase* database = ActiveDatabase())
    database->setORTHOMODE(on);
  writeSwitch(on ? QT_TR_NOOP("Ortho On") : QT_TR_NOOP("Ortho Off"));
}

void CKrStatusBarImpl::OnPOLARButton(bool on)
{
  toggle("POLAR");
  if (CKrHostAppServices* host = HostApp())
  {
    const short value = host->getDYNASNAP();
    // DYNASNAP is a set of bits, of which this toggle changes only 8. Example: 21 becomes 29 when
    // switched on, and 29 becomes 21 again when switched off; bits 1, 4 and 16 are untouched.
    setVariable([&] { host->setDYNASNAP(short(on ? value | 8 : value & ~8)); });
  }
  writeSwitch(on ? QT_TR_NOOP("Polar On") : QT_TR_NOOP("Polar Off"));
}

void CKrStatusBarImpl::OnENTSNAPButton(bool on)
{
  QToolButton* button = toggle("ESNAP");
  CKrHostAppServices* host = HostApp();
  if (!host)
    return;
  // OSMODE holds the chosen snaps together with one bit that suspends them. Switching off sets
  // that bit and keeps the choice, so switching on again brings back the same snaps.
  const int osmode = host->getOSMODE();
  if (osmode == 0 || (osmode == kSuspendSnapsBit && on))
  {
    // No entity snap would come on: the settings open instead.
    SendMacro(L"^P'_+DRAFTINGOPTIONS 3");
    if (button)
    {
      const QSignalBlocker blocker(button);
      // Puts the button back to its state before the click, since no variable was changed. The
      // blocker keeps this from calling the handler again.
      button->setChecked(!on);
    }
    return;
  }
  setVariable([&] { host->setOSMODE(short(on ? osmode & ~kSuspendSnapsBit : osmode | kSuspendSnapsBit)); });
  writeSwitch(on ? QT_TR_NOOP("ESnaps On") : QT_TR_NOOP("ESnaps Off"));
}

void CKrStatusBarImpl::OnENTTRACKButton(bool on)
{
  toggle("ETRACK");
  if (CKrHostAppServices* host = HostApp())
  {
    const short value = host->getDYNASNAP();
    // Same pattern as the polar toggle, with bit 16 of the shared DYNASNAP. Example: 8 becomes 24
    // when switched on and 8 again when switched off, so the polar bit survives.
    setVariable([&] { host->setDYNASNAP(short(on ? value | 16 : value & ~16)); });
  }
  writeSwitch(on ? QT_TR_NOOP("ETrack On") : QT_TR_NOOP("ETrack Off"));
}

void CKrStatusBarImpl::OnDYNButton(bool on)
{
  toggle("QINPUT");
  if (CKrHostAppServices* host = HostApp())
  {
    const short value = host->getDYNMODE();
    short next = value;
    if (on)
      next = value < 0 ? short(-value) : value == 0 ? short(3) : value;
    else if (value > 0)
      next = short(-value);
    setVariable([&] { host->setDYNMODE(next); });
  }
  writeSwitch(on ? QT_TR_NOOP("QInput On") : QT_TR_NOOP("QInput Off"));
}

void CKrStatusBarImpl::OnLWTButton(bool on)
{
  toggle("LWT");
  if (CKrDatabase* database = ActiveDatabase())
    database->setLWDISPLAY(on);
}

// The checked state is ignored because the switch is kept checked in either space; the drawing
// decides the direction. From the model layout it goes to a sheet by setting TILEMODE to 0, from a
// viewport's model space back to the sheet, and from the sheet into the model space of a viewport.
void CKrStatusBarImpl::OnMODELButton(bool)
{
  CKrDocument* document = ActiveDocument();
  CKrDatabase* database = ActiveDatabase();
  if (!database)
    return;
  // Two cancels come first to leave a running command. The closing kRtNone ends the variable
  // argument list; without it the reader would run past the last argument.
  if (database->IsModelLayoutActive())
    KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"._TILEMODE", OdResBuf::kRtInt32, 0, OdResBuf::kRtNone);
  else if (SheetModelSpaceActive(database))
    KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"._SHEETMODE", OdResBuf::kRtNone);
  else
    KrSendCommand(true, document, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"._MODELMODE", OdResBuf::kRtNone);
}

// --- Texts ---------------------------------------------------------------------

CKrString CKrStatusBarImpl::GetText(bool left) const
{
  return CKrString((left ? m_pLeftLabel : m_pCoordsLabel)->text());
}

// An empty left text asks for the best default. The order is: the evaluated MODEMACRO text, then a
// notice while a reference or block is edited in place, then the product name. A single space
// counts as text and blanks the label.
void CKrStatusBarImpl::SetText(const CKrString& text, bool left)
{
  if (m_bFrozen)
    return;
  if (!left)
  {
    // The field only grows, so that the bar does not jitter with the cursor.
    const int needed = widthOf(text.toQString());
    if (m_pCoordsLabel->width() < needed)
      m_pCoordsLabel->setMinimumWidth(needed);
    m_pCoordsLabel->setText(text.toQString());
    return;
  }
  // With no document open there is no macro text or in-place editing to show, so an empty text
  // leads straight to the product name.
  if (DocumentCount() == 0)
  {
    if (text.isEmpty())
      DisplayApplicationName();
    else
      m_pLeftLabel->setText(text.toQString());
    return;
  }
  if (!text.isEmpty())
  {
    m_pLeftLabel->setText(text.toQString());
    return;
  }
  if (!m_leftText.isEmpty())
  {
    m_pLeftLabel->setText(m_leftText.toQString());
    return;
  }
  CKrHostAppServices* host = HostApp();
  CKrDatabase* database = ActiveDatabase();
  if (!database || !host || host->getREFEDITNAME().isEmpty())
  {
    DisplayApplicationName();
    return;
  }
  CKrDatabaseHistory* histories = database->GetDatabaseHistory();
  CKrHistoryStack* stack = histories ? histories->Get(CKrString(L"REFEDIT")) : nullptr;
  // The top of the REFEDIT history may be missing or of another type. settings is then null, and
  // the choice of text rests on BEDITNAME alone.
  auto* settings = stack ? dynamic_cast<CKrRefEditSettings*>(stack->Top()) : nullptr;
  if ((settings && settings->IsXref()) || !host->getBEDITNAME().isEmpty())
    m_pLeftLabel->setText(tr("Editing Reference In-Place"));
  else
    m_pLeftLabel->setText(tr("Editing Block In-Place"));
}

void CKrStatusBarImpl::DisplayApplicationName()
{
  CKrResources* resources = GetKrResources();
  const CKrString name = resources ? resources->GetProductName() : CKrString();
  // An empty name leaves the label as it is.
  if (!name.isEmpty())
    m_pLeftLabel->setText(name.toQString());
}

// --- Following variables and documents ---------------------------------------------

void CKrStatusBarImpl::followDrawingVariable(OdDbDatabase* database, const CKrString& name)
{
  // An application variable (no drawing) is none of the drawing's buttons.
  if (!database)
    return;
  // A background drawing may change its variables too, for instance when a program edits it. The
  // toggles show the active drawing only.
  CKrDatabase* active = ActiveDatabase();
  if (!active || database != active)
    return;
  // Compared by length first: most names are none of these.
  const std::wstring_view changed(name.str());
  if (changed == L"GRIDMODE")
    OnGRIDChanged(active->getGRIDMODE());
  else if (changed == L"SNAPMODE")
    OnSNAPChanged(active->getSNAPMODE());
  else if (changed == L"LWDISPLAY")
    OnLWTChanged(active->getLWDISPLAY());
  else if (changed == L"ORTHOMODE")
    OnORTHOChanged(active->getORTHOMODE());
  else if (changed == L"TILEMODE" || changed == L"CVPORT")
    UpdateButtons(ActiveDocument());
}

// Toggles are updated at once on each change, while the texts wait. The order matters: with the
// pending test first, a button would miss any change that arrives while a text refresh is queued.
void CKrStatusBarImpl::sysVarChanged(OdDbDatabase* database, const CKrString& name)
{
  followDrawingVariable(database, name);
  // The texts are made again once the events run, whichever variable follows.
  if (m_textsPending)
    return;
  CKrDocument* document = ActiveDocument();
  if (m_bFrozen || !document)
    return;
  CKrDatabase* active = document->GetKrDatabase().get();
  // A change in another drawing is dropped, but a null database, meaning an application variable,
  // goes on because the texts may depend on it.
  if (database && database != active)
    return;
  // A command changes several variables at each prompt: the texts made from
  // them are made again once, when the events run.
  m_textsPending = true;
  QTimer::singleShot(0, this, [this]() {
    // Cleared before the refresh, so that a change made during it can queue another one. With the
    // bar as context object, Qt does not run the timer's function once the bar has been destroyed.
    m_textsPending = false;
    RefreshTexts();
  });
}

void CKrStatusBarImpl::RefreshTexts()
{
  CKrDocument* document = ActiveDocument();
  if (m_bFrozen || !document)
    return;
  if (m_pAnnotationButton)
    onUpdateScaleValue(getUpdatedScaleValue().toQString());
  if (DocumentCount() == 0)
    return;
  CKrHostAppServices* host = HostApp();
  const CKrString macro = host ? CKrString(host->getMODEMACRO()) : CKrString();
  if (macro.isEmpty())
    m_leftText = CKrString();
  else
  {
    CKrDIESELParser parser(document, true);
    OdResBufPtr value;
    const CKrString evaluated = parser.ParseString(macro, value);
    // A macro that evaluates to nothing is shown as it was written. The result is kept in
    // m_leftText, so that a later SetText with an empty text can bring it back.
    m_leftText = evaluated.isEmpty() ? macro : evaluated;
  }
  SetText(m_leftText, true);
}

// Folds many requests into one. Example: a script ending fifty commands before the events run
// causes one UpdateButtons, which then reads the state left by the last of them.
void CKrStatusBarImpl::scheduleButtons()
{
  if (m_buttonsPending)
    return;
  m_buttonsPending = true;
  QTimer::singleShot(0, this, [this]() {
    m_buttonsPending = false;
    UpdateButtons(ActiveDocument());
  });
}

// Reads the whole state anew, so it may be called at any time and in any number. A document that
// is not the active one is ignored.
void CKrStatusBarImpl::UpdateButtons(CKrDocument* document)
{
  if (m_bFrozen || !document || document != ActiveDocument())
    return;
  if (CKrDatabase* database = document->GetKrDatabase().get())
  {
    // The switch reads the space a person is in: the model inside an entered viewport.
    OnMODELChanged(database->getActiveLayoutBTRId() != database->getModelSpaceId() &&
                   !SheetModelSpaceActive(database));
    if (m_pAnnotationButton)
    {
      m_pAnnotationMenu->hide();
      onUpdateScaleValue(getUpdatedScaleValue().toQString());
    }
    const bool ortho = database->getORTHOMODE();
    OnORTHOChanged(ortho);
    // Ortho and polar are not shown on together. This clears only the button; the polar bit in
    // DYNASNAP is not written.
    if (ortho)
      OnPOLARChanged(false);
    OnGRIDChanged(database->getGRIDMODE());
    OnSNAPChanged(database->getSNAPMODE());
    OnLWTChanged(database->getLWDISPLAY());
    // A negative or zero DYNMODE shows as off, in line with the sign that OnDYNButton writes.
    if (CKrHostAppServices* host = HostApp())
      OnDYNChanged(host->getDYNMODE() > 0);
  }
  UpdateLayoutsButtons();
  CKrActionRecorder* recorder = document->GetActionRecorder();
  m_pRecordingMark->setVisible(recorder && recorder->IsRecording());
  RefreshTexts();
}

// --- Coordinates ---------------------------------------------------------------

void CKrStatusBarImpl::followCursor(CKrDocument* document, const OdGePoint3d& point)
{
  if (!document || document != ActiveDocument())
    return;
  CKrInputPointManager* points = document->GetKrInputPointManager();
  OdGePoint3d base;
  const bool hasBase = points && points->GetBasePoint(base);
  RefreshCoords(point, true, hasBase ? &base : nullptr);
}

void CKrStatusBarImpl::RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* basePoint)
{
  CKrDatabase* database = ActiveDatabase();
  CKrUnitsFormatter* formatter = database ? database->GetUnitsFormatter() : nullptr;
  CKrHostAppServices* host = HostApp();
  if (m_bFrozen || !formatter || !host)
    return;
  // Relative display needs all three: a base point, the caller's consent and COORDS equal to 2.
  // Otherwise the plain user coordinates are shown.
  const bool showRelative = basePoint && relative && host->getCOORDS() == 2;
  // Shown in the current user coordinate system, as points are typed.
  const OdGePoint3d user = formatter->WorldToUser(point);
  // Both points are converted before they are subtracted, which cancels the origin of the user
  // coordinate system. Example: a cursor at (15, 8, 0) and a base at (10, 5, 0) in user
  // coordinates give (5, 3, 0).
  const OdGePoint3d base = showRelative ? formatter->WorldToUser(*basePoint) : OdGePoint3d();
  const OdGePoint3d value = showRelative ? OdGePoint3d(user.x - base.x, user.y - base.y, user.z - base.z) : user;
  SetText(formatter->FormatPoint(value, showRelative, -1, -1, L','), false);
}

// --- Progress ------------------------------------------------------------------

void CKrStatusBarImpl::StartProgressor(const CKrString& text)
{
  CKrHostAppServices* host = HostApp();
  // This file sets m_bFrozen nowhere else. Once frozen, the bar stays so through StopProgressor,
  // until a later StartProgressor finds the debug bit cleared or no host.
  m_bFrozen = host && (host->getDEBUGMODE() & kFreezeDebugBit) != 0;
  if (m_bFrozen)
    return;
  {
    const QSignalBlocker blocker(this);
    // The progress bar takes the place of the coordinates, and StopProgressor swaps them back.
    // Calls should therefore come in pairs.
    m_pCoordsLabel->hide();
    m_pProgressBar->reset();
    m_pProgressBar->show();
  }
  SetText(text, true);
}

void CKrStatusBarImpl::StopProgressor()
{
  if (m_bFrozen)
    return;
  {
    const QSignalBlocker blocker(this);
    m_pProgressBar->hide();
    m_pCoordsLabel->show();
    SetText(CKrString(L" "), true);
  }
  // The space clears the old coordinates, and the next cursor move fills the field again.
  SetText(CKrString(L" "), false);
}

void CKrStatusBarImpl::MeterProgress(double percent)
{
  // Converting NaN or infinity to int is undefined in C++, so such values are dropped first.
  // Fractions are cut off: 99.9 shows as 99.
  if (m_bFrozen || !std::isfinite(percent))
    return;
  // The bar ignores values outside its range.
  m_pProgressBar->setValue(int(percent));
}

// --- Showing and hiding --------------------------------------------------------------

void CKrStatusBarImpl::SetVisible(bool visible)
{
  if (m_bFrozen)
    return;
  CKrPreferencesDisplay* display = Display();
  // The model switch and the layout buttons are alternatives: the switch appears when the layout
  // tabs are displayed, the buttons when they are not.
  const bool tabs = display && display->GetDisplayLayoutTabs();
  if (!visible)
  {
    m_pFirstGroup->hide();
    m_pSecondGroup->hide();
  }
  for (QToolButton* button : {m_pSnapButton, m_pGridButton, m_pOrthoButton, m_pPolarButton, m_pESnapButton,
                              m_pETrackButton, m_pQInputButton, m_pLWeightButton})
    button->setVisible(visible);
  m_pModelSwitch->setVisible(visible && tabs);
  m_pCoordsLabel->setVisible(visible);
  m_pLeftLabel->clear();
  m_pLayoutButtons->setVisible(visible && !tabs);
  if (visible)
  {
    m_pFirstGroup->show();
    m_pSecondGroup->show();
  }
  if (m_pAnnotationButton)
  {
    m_pAnnotationGroup->setVisible(visible);
    m_pAnnotationButton->setVisible(visible);
    m_pScaleLabel->setVisible(visible);
  }
  // The label was cleared above, so the product name is all it shows until the next text refresh.
  DisplayApplicationName();
}

// --- Right-click menus -------------------------------------------------------------

void CKrStatusBarImpl::DisplayContextMenu(const QPoint&)
{
  // sender() is valid only while a signal is calling this slot, so a direct call finds no widget
  // and returns.
  auto* widget = qobject_cast<QWidget*>(sender());
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (!widget || !frame)
    return;
  // Made anew for each request; it goes once it has closed.
  auto* menu = new CKrMenu(frame->GetQWidget());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  fillContextMenu(menu, widget);
  // popup returns at once while the menu is still open, which is why the menu lives on the heap
  // and deletes itself on closing.
  menu->popup(QCursor::pos());
}

void CKrStatusBarImpl::fillContextMenu(QMenu* menu, QWidget* widget)
{
  // Each action carries its widget's address as a number, which OnAction reads back to learn which
  // button or label the menu belonged to.
  const QVariant data = QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(widget));
  auto add = [&](const QString& text, bool enabled) {
    QAction* action = menu->addAction(text);
    action->setData(data);
    action->setToolTip(text);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, &CKrStatusBarImpl::OnAction);
  };
  CKrHostAppServices* host = HostApp();
  if (widget == m_pCoordsLabel)
  {
    const int coords = host ? host->getCOORDS() : 0;
    CKrDocument* document = ActiveDocument();
    const bool command = document && document->IsInsideCommand();
    CKrInputPointManager* points = document ? document->GetKrInputPointManager() : nullptr;
    OdGePoint3d base;
    const bool hasBase = points && points->GetBasePoint(base);
    // Example: inside a command with a base point and COORDS 1, Relative and Off can be chosen.
    // Outside a command with COORDS 0 only Absolute can, and with COORDS 2 only Off.
    add(tr("Relative"), coords != 2 && hasBase && command);
    add(tr("Absolute"), (coords != 1 && command) || (coords == 0 && !command));
    add(tr("Off"), coords != 0);
    return;
  }
  if (widget == m_pModelButton || widget == m_pSheetButton)
  {
    add(tr("Display Sheet and Model Tabs"), true);
    return;
  }
  auto* button = qobject_cast<QToolButton*>(widget);
  if (!button)
    return;
  const bool checked = button->isChecked();
  if (button == m_pSnapButton)
  {
    const int type = host ? host->getSNAPTYPE() : 0;
    // The entry for the state already in force is disabled. Example: with type 1 and snap on, Grid
    // Snap On and Off are available; with snap off, both snap types are.
    add(tr("Grid Snap On"), !(type == 0 && checked));
    add(tr("Polar Snap On"), !(type == 1 && checked));
    add(tr("Off"), checked);
  }
  else
  {
    add(tr("On"), !checked);
    add(tr("Off"), checked);
  }
  menu->addSeparator();
  // Ortho has no settings page, and toggleAction has no macro for it either.
  add(tr("Settings..."), button != m_pOrthoButton);
}

void CKrStatusBarImpl::OnAction()
{
  auto* action = qobject_cast<QAction*>(sender());
  const qulonglong address = action ? action->data().toULongLong() : 0;
  if (!address)
    return;
  auto* widget = reinterpret_cast<QWidget*>(quintptr(address));
  // Only widgets of this bar are named by the menus.
  const QList<QWidget*> own = findChildren<QWidget*>();
  // The address is compared with the bar's living children before anything is read through it,
  // because the widget may have gone since the menu was made.
  if (!own.contains(widget))
    return;
  if (widget == m_pCoordsLabel)
    coordinatesAction(action->text());
  else if (auto* button = qobject_cast<QToolButton*>(widget))
    toggleAction(button, action->text());
}

void CKrStatusBarImpl::coordinatesAction(const QString& text)
{
  CKrHostAppServices* host = HostApp();
  if (!host)
    return;
  // Entries are recognised by their translated text, so these strings must stay the same as those
  // in fillContextMenu; a changed label would match nothing here.
  if (text == tr("Relative"))
    setVariable([&] { host->setCOORDS(2); });
  else if (text == tr("Absolute"))
    setVariable([&] { host->setCOORDS(1); });
  else if (text == tr("Off"))
    setVariable([&] { host->setCOORDS(0); });
}

void CKrStatusBarImpl::toggleAction(QToolButton* button, const QString& text)
{
  if (text == tr("Settings..."))
  {
    const std::pair<QToolButton*, const wchar_t*> macros[] = {
        {m_pSnapButton, L"^P'_+DRAFTINGOPTIONS 0 "},  {m_pGridButton, L"^P'_+DRAFTINGOPTIONS 1 "},
        {m_pPolarButton, L"^P'_+DRAFTINGOPTIONS 2 "}, {m_pESnapButton, L"^P'_+DRAFTINGOPTIONS 3 "},
        {m_pETrackButton, L"^P'_+DRAFTINGOPTIONS 4 "}, {m_pQInputButton, L"^P'_+DRAFTINGOPTIONS 5 "},
        {m_pLWeightButton, L"^P'_LINEWEIGHT "}};
    for (const auto& entry : macros)
      if (entry.first == button)
        SendMacro(entry.second);
    return;
  }
  if (button == m_pModelButton || button == m_pSheetButton)
  {
    if (text == tr("Display Sheet and Model Tabs"))
      if (CKrPreferencesDisplay* display = Display())
        display->SetDisplayLayoutTabs(true);
    return;
  }
  if (button == m_pSnapButton)
  {
    // Choosing a snap type also turns snap on, by way of toggled and OnSNAPButton. Off is enabled
    // only while snap is on, so this step is then skipped and the toggle below switches it off.
    if (!button->isChecked())
      button->toggle();
    CKrHostAppServices* host = HostApp();
    if (text == tr("Grid Snap On") && host)
      setVariable([&] { host->setSNAPTYPE(0); });
    else if (text == tr("Polar Snap On") && host)
      setVariable([&] { host->setSNAPTYPE(1); });
    else if (text == tr("Off"))
      button->toggle();
    return;
  }
  // One toggle serves both entries because the menu enables only the one opposite to the button's
  // state. The toggled signal then runs the same handler as a click.
  if (text == tr("On") || text == tr("Off"))
    button->toggle();
}
