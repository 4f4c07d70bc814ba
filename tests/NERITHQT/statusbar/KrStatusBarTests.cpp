// The status bar in the main window: its widgets, the drafting toggles and
// their variables both ways, the texts, the coordinates and the progress.
#include "StatusBarFixture.h"

#include "hostservices/KrProgressor.h"

#include <maker/KrInputPointManagerImpl.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrMenu.h>
#include <kernel/KrUnitsFormatter.h>

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>

#include <algorithm>
#include <functional>
#include <thread>

// The fixture's static members are defined here once for all the tests that share it. They are
// static because a command entry is a plain function with no fixture object to reach them through.
std::vector<SentChain> StatusBarWithHub::s_sent;
KrCommandEntryFn StatusBarWithHub::s_forward = nullptr;
bool StatusBarWithHub::s_forwardChains = true;

namespace
{
// Counts a signal's emissions and keeps the int arguments.
struct SignalRecord
{
  template <class Sender, class Signal>
  SignalRecord(Sender* sender, Signal signal)
  {
    // The generic lambda takes both toggled(bool) and valueChanged(int). It holds this record's
    // address, so a record must stay where it was made; m_context ends the connection when the
    // record is destroyed.
    QObject::connect(sender, signal, &m_context, [this](auto value) { values.push_back(int(value)); });
  }
  int count() const { return int(values.size()); }
  QObject m_context;
  std::vector<int> values;
};

QString history(CKrDocument* document) { return document->GetCommandWindowHistory().toQString(); }

// The bar's coordinates field (the permanent label at the right edge).
QLabel* coordinates(CKrStatusBarImpl* bar)
{
  // The annotation scale's label has the same object name but lies inside another widget, so the
  // parent decides.
  for (QLabel* label : bar->findChildren<QLabel*>(QStringLiteral("right_label")))
    if (label->parentWidget() == bar)
      return label;
  return nullptr;
}
} // namespace

TEST_F(StatusBarWithHub, TheWindowShowsTheBarWithItsWidgetsFoundByName)
{
  CKrStatusBarImpl* statusBar = bar();
  ASSERT_NE(nullptr, statusBar);
  // The pointers are cast to the base class that the other side returns, so the same object is
  // compared through one type.
  EXPECT_EQ(static_cast<QStatusBar*>(statusBar), m_window->statusBar());
  EXPECT_EQ(static_cast<CKrStatusBar*>(statusBar), m_hub->GetMainFrame()->GetStatusBar());
  EXPECT_EQ(m_window->GetStatusBar(), m_window->GetStatusBarImpl());
  EXPECT_EQ(QStringLiteral("statusBar"), statusBar->objectName());
  // Object names, paired by position with the visible texts below; an entry added to one list
  // needs its partner in the other.
  const QStringList names{"SNAP", "GRID", "ORTHO", "POLAR", "ESNAP", "ETRACK", "QINPUT", "LWT",
                          "MODEL", "Model", "Sheet", "Annotation"};
  const QStringList texts{"Snap", "Grid", "Ortho", "Polar", "ESnap", "ETrack", "QInput", "LWeight",
                          "MODEL", "Model", "Sheet", " Annotation"};
  for (int i = 0; i < names.size(); ++i)
  {
    QToolButton* toggle = button(names[i].toLatin1().constData());
    ASSERT_NE(nullptr, toggle) << names[i].toStdString();
    EXPECT_EQ(texts[i], toggle->text());
    EXPECT_TRUE(toggle->isCheckable()) << names[i].toStdString();
    // With NoFocus a click on a toggle leaves the keyboard where it was, for instance in the
    // command line.
    EXPECT_EQ(Qt::NoFocus, toggle->focusPolicy()) << names[i].toStdString();
  }
  QLabel* coords = coordinates(statusBar);
  ASSERT_NE(nullptr, coords);
  EXPECT_EQ(Qt::CustomContextMenu, coords->contextMenuPolicy());
  EXPECT_NE(nullptr, statusBar->findChild<QLabel*>(QStringLiteral("left_label")));
  auto* progress = statusBar->findChild<QProgressBar*>();
  ASSERT_NE(nullptr, progress);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(coords->isVisible());
  // The function keys came with the bar.
  EXPECT_NE(nullptr, m_window->findChild<QObject*>(QStringLiteral("F7")));
}

// --- Clicks: each toggle sets its variable through the accessors ----------------

namespace
{
struct ToggleCase
{
  const char* toggle;
  // Null in both message fields stands for a toggle that writes nothing to the command line.
  const char* onMessage;
  const char* offMessage;
  // The variable's state as the toggle shows it.
  std::function<bool(CKrDatabase*, CKrHostAppServices*)> state;
};

// POLAR and ETRACK are two bits of one variable, 8 and 16 of DYNASNAP. QINPUT is on for a positive
// DYNMODE only. ESNAP is reversed: it is on while the suspending bit 0x4000 of OSMODE is clear.
const ToggleCase kToggleCases[] = {
    {"SNAP", "Snap On", "Snap Off", [](CKrDatabase* db, CKrHostAppServices*) { return db->getSNAPMODE(); }},
    {"GRID", "Grid On", "Grid Off", [](CKrDatabase* db, CKrHostAppServices*) { return db->getGRIDMODE(); }},
    {"ORTHO", "Ortho On", "Ortho Off", [](CKrDatabase* db, CKrHostAppServices*) { return db->getORTHOMODE(); }},
    {"POLAR", "Polar On", "Polar Off",
     [](CKrDatabase*, CKrHostAppServices* host) { return (host->getDYNASNAP() & 8) != 0; }},
    {"ETRACK", "ETrack On", "ETrack Off",
     [](CKrDatabase*, CKrHostAppServices* host) { return (host->getDYNASNAP() & 16) != 0; }},
    {"QINPUT", "QInput On", "QInput Off",
     [](CKrDatabase*, CKrHostAppServices* host) { return host->getDYNMODE() > 0; }},
    {"ESNAP", "ESnaps On", "ESnaps Off",
     [](CKrDatabase*, CKrHostAppServices* host) { return (host->getOSMODE() & 0x4000) == 0; }},
    {"LWT", nullptr, nullptr, [](CKrDatabase* db, CKrHostAppServices*) { return db->getLWDISPLAY(); }},
};
} // namespace

TEST_F(StatusBarWithHub, ClickingAToggleSetsItsVariableAndTellsTheCommandLine)
{
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  CKrDatabase* db = document->GetKrDatabase().get();
  // Some snap modes must be chosen, since a click on ESNAP with none opens the settings instead.
  // The extra bit 0x4000 makes the toggle start in the off state.
  host()->setOSMODE(37 | 0x4000);
  host()->setDYNASNAP(0);
  host()->setDYNMODE(0);
  settle();
  for (const ToggleCase& row : kToggleCases)
  {
    SCOPED_TRACE(row.toggle);
    QToolButton* toggle = button(row.toggle);
    ASSERT_NE(nullptr, toggle);
    // Taken from the variable and not assumed, so the row holds whatever state a new drawing
    // starts with.
    const bool before = row.state(db, host());
    EXPECT_EQ(before, toggle->isChecked()) << "the toggle shows the variable";
    toggle->click();
    settle();
    EXPECT_EQ(!before, row.state(db, host()));
    EXPECT_EQ(!before, toggle->isChecked());
    if (row.onMessage)
    {
      // The message names the new state: a toggle that was off must report its on text, in angle
      // brackets.
      EXPECT_TRUE(history(document).contains(QStringLiteral("<%1>").arg(before ? row.offMessage : row.onMessage)))
          << history(document).toStdString();
    }
    // The second click covers the other direction and puts the variable back, so each row leaves
    // the state as it found it.
    toggle->click();
    settle();
    EXPECT_EQ(before, row.state(db, host()));
    EXPECT_EQ(before, toggle->isChecked());
  }
  EXPECT_FALSE(history(document).contains(QStringLiteral("LWeight"))) << "LWeight writes no message";
}

TEST_F(StatusBarWithHub, ADrawingToggleIsUndoneWithTheDrawing)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  ASSERT_FALSE(db->getSNAPMODE());
  // Opens a record of its own for the click, so the undo below takes back the toggle and not the
  // setup of the drawing.
  db->startUndoRecord();
  button("SNAP")->click();
  // Read before settle: the click handler has written the variable by the time click() returns.
  ASSERT_TRUE(db->getSNAPMODE());
  db->undo();
  settle();
  EXPECT_FALSE(db->getSNAPMODE());
  EXPECT_FALSE(button("SNAP")->isChecked()) << "the toggle follows the undone variable";
}

TEST_F(StatusBarWithHub, TheGridToggleChangesOnlyTheGrid)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  // The neighbouring variables are remembered and not assumed to be off, so the test does not
  // depend on the defaults of a new drawing.
  const bool snap = db->getSNAPMODE();
  const bool ortho = db->getORTHOMODE();
  const bool lineweights = db->getLWDISPLAY();
  button("GRID")->click();
  settle();
  EXPECT_TRUE(db->getGRIDMODE());
  EXPECT_EQ(snap, db->getSNAPMODE());
  EXPECT_EQ(ortho, db->getORTHOMODE());
  EXPECT_EQ(lineweights, db->getLWDISPLAY());
  EXPECT_EQ(snap, button("SNAP")->isChecked());
  EXPECT_TRUE(button("GRID")->isChecked());
}

TEST_F(StatusBarWithHub, AGridTooDenseToDrawIsStillOnAndItsToggleSaysSo)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  ASSERT_NE(nullptr, document->GetActiveKrView());
  // The tiny spacing has to be in place before the click, because switching the grid on is what
  // brings the message.
  db->setGRIDUNIT(OdGePoint2d(1e-6, 1e-6));
  button("GRID")->click();
  settle();
  const QString text = history(document);
  EXPECT_TRUE(text.contains(QStringLiteral("<Grid On>"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Grid too dense to display"))) << text.toStdString();
  // The switch is reported first and the warning after it.
  EXPECT_LT(text.indexOf(QStringLiteral("<Grid On>")), text.indexOf(QStringLiteral("Grid too dense")));
  EXPECT_TRUE(db->getGRIDMODE());
  EXPECT_TRUE(button("GRID")->isChecked()) << "the toggle shows the grid that is on";
  button("GRID")->click();
  EXPECT_FALSE(db->getGRIDMODE()) << "and the next click turns it off";
  EXPECT_FALSE(button("GRID")->isChecked());
}

// --- States follow the variables, without running the click handlers ------------

TEST_F(StatusBarWithHub, TogglesFollowVariablesChangedElsewhereWithTheirSignalsBlocked)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  host()->setOSMODE(0);
  settle();
  // Each record sits in its own allocation: the connections hold its address, which must not
  // change as the vector grows.
  std::vector<std::unique_ptr<SignalRecord>> spies;
  for (const char* name : {"SNAP", "GRID", "ORTHO", "POLAR", "ETRACK", "QINPUT", "ESNAP", "LWT"})
    spies.push_back(std::make_unique<SignalRecord>(button(name), &QToolButton::toggled));
  const QString before = history(document);

  db->setSNAPMODE(true);
  db->setGRIDMODE(true);
  db->setLWDISPLAY(true);
  // Only bit 16 is set, so ETRACK turns on while POLAR, bit 8 of the same variable, stays off.
  host()->setDYNASNAP(16);
  host()->setDYNMODE(2);
  host()->setOSMODE(37);
  settle();
  EXPECT_TRUE(button("SNAP")->isChecked());
  EXPECT_TRUE(button("GRID")->isChecked());
  EXPECT_TRUE(button("LWT")->isChecked());
  EXPECT_FALSE(button("POLAR")->isChecked());
  EXPECT_TRUE(button("ETRACK")->isChecked());
  EXPECT_TRUE(button("QINPUT")->isChecked());
  EXPECT_TRUE(button("ESNAP")->isChecked());

  // Both bits together, 24, light both toggles; a comparison with a single whole value would miss
  // this.
  host()->setDYNASNAP(8 | 16);
  db->setORTHOMODE(true);
  settle();
  EXPECT_TRUE(button("POLAR")->isChecked());
  EXPECT_TRUE(button("ORTHO")->isChecked());

  // The chosen modes in 37 stay and only the suspending bit is added, which must be enough to show
  // ESNAP as off.
  host()->setOSMODE(37 | 0x4000);
  db->setSNAPMODE(false);
  settle();
  EXPECT_FALSE(button("ESNAP")->isChecked()) << "suspended snaps";
  EXPECT_FALSE(button("SNAP")->isChecked());
  // setChecked emits toggled when the state changes, so a count of zero shows that the bar blocked
  // the signals. Otherwise the click handlers would run and write the variables again.
  for (const auto& spy : spies)
    EXPECT_EQ(0, spy->count()) << "a state shown from a variable is no click";
  EXPECT_EQ(before, history(document)) << "no switch message without a click";
}

TEST_F(StatusBarWithHub, AScriptedVariableChangeIsFollowed)
{
  CKrDocument* document = newDrawing();
  // The forwarding entry replaces the recorder so that the typed command is carried out.
  SetKrCommandEntry(s_forward);
  // kRtNone ends the argument list. The spaces separate the answers, and the last one completes
  // the value 1.
  KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText, L"_SETVAR GRIDMODE 1 ", OdResBuf::kRtNone);
  settle();
  // Back to the recorder, as the entry is shared by the whole program.
  SetKrCommandEntry(&StatusBarWithHub::recordingEntry);
  EXPECT_TRUE(document->GetKrDatabase()->getGRIDMODE());
  EXPECT_TRUE(button("GRID")->isChecked());
}

TEST_F(StatusBarWithHub, AFrozenBarFollowsNothingUntilAProgressStartsWithTheBitClear)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  auto* progress = bar()->findChild<QProgressBar*>();
  host()->setDEBUGMODE(CKrStatusBarImpl::kFreezeDebugBit);
  // The freeze bit takes effect when a progress starts, so setting DEBUGMODE is followed by this
  // call.
  bar()->StartProgressor(CKrString(L"Reading"));
  EXPECT_TRUE(bar()->IsFrozen());
  EXPECT_FALSE(progress->isVisible()) << "no progress bar while frozen";
  EXPECT_TRUE(coordinates(bar())->isVisible());
  db->setSNAPMODE(true);
  settle();
  EXPECT_FALSE(button("SNAP")->isChecked());
  host()->setDEBUGMODE(0);
  // Starting again with the bit clear thaws the bar, and now the progress bar takes the place of
  // the coordinates.
  bar()->StartProgressor(CKrString(L"Reading"));
  EXPECT_FALSE(bar()->IsFrozen());
  EXPECT_TRUE(progress->isVisible());
  EXPECT_FALSE(coordinates(bar())->isVisible());
  bar()->StopProgressor();
  // The SNAP change was made while the bar was frozen, so the toggle catches up through this
  // refresh.
  bar()->UpdateButtons(document);
  EXPECT_TRUE(button("SNAP")->isChecked());
}

// --- The entity-snap and dynamic-input rules -----------------------------------

TEST_F(StatusBarWithHub, ESnapWithoutAnySnapModeOpensTheSettingsAndStaysOff)
{
  newDrawing();
  // Neither value chooses a snap mode: 0 is empty and 0x4000 is the suspending bit alone. Clearing
  // that bit would switch on nothing, so the click must leave both values as they are.
  for (int osmode : {0, 0x4000})
  {
    SCOPED_TRACE(osmode);
    host()->setOSMODE(short(osmode));
    settle();
    s_sent.clear();
    button("ESNAP")->click();
    settle();
    EXPECT_FALSE(button("ESNAP")->isChecked());
    EXPECT_EQ(osmode, host()->getOSMODE()) << "the variable stays";
    const std::vector<SentChain> sent = sentTo(QStringLiteral("^P'_+DRAFTINGOPTIONS"));
    ASSERT_EQ(1u, sent.size());
    EXPECT_FALSE(sent[0].plainParser) << "a menu macro";
    // The macro carries a tab number; 3 is the one that PageForTab maps to the object snap page.
    EXPECT_EQ(QStringList{"^P'_+DRAFTINGOPTIONS 3"}, sent[0].values);
  }
}

TEST_F(StatusBarWithHub, QInputKeepsTheChosenModeAndOnlyFlipsItsSign)
{
  newDrawing();
  const struct
  {
    short before;
    bool on;
    short after;
  } cases[] = {{0, true, 3}, {-2, true, 2}, {1, true, 1}, {2, false, -2}, {0, false, 0}, {-3, false, -3}};
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.before);
    host()->setDYNMODE(row.before);
    // Called directly, so each row can ask for a state whatever the toggle shows at that moment.
    bar()->OnDYNButton(row.on);
    EXPECT_EQ(row.after, host()->getDYNMODE());
  }
}

TEST_F(StatusBarWithHub, TheModelSwitchSendsTheCommandOfTheSpaceShown)
{
  CKrDocument* document = newDrawing();

  ASSERT_TRUE(document->GetKrDatabase()->getTILEMODE());
  bar()->OnMODELButton(true);
  const std::vector<SentChain> sent = sentTo(QStringLiteral("._TILEMODE"));
  ASSERT_EQ(1u, sent.size());
  EXPECT_TRUE(sent[0].plainParser);
  // With TILEMODE on, the switch asks for 0, which leaves the model tab.
  EXPECT_EQ((QStringList{"cancel", "cancel", "._TILEMODE", "0"}), sent[0].values);
}

// --- Right-click menus ---------------------------------------------------------

namespace
{
// The menu the bar pops up for the widget, with its entries' enabled states.
QMenu* contextMenuOf(QWidget* widget)
{
  emit widget->customContextMenuRequested(QPoint());
  QMenu* found = nullptr;
  // Visibility is the only sign that a menu belongs to this request, so an earlier menu has to be
  // closed first. Null means that nothing opened.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(top))
      if (menu->isVisible())
        found = menu;
  return found;
}

QStringList entries(QMenu* menu)
{
  // Writes a menu as one list: "-" for a separator and " (off)" after a disabled entry, so order
  // and states are compared together.
  QStringList list;
  for (QAction* action : menu->actions())
    list << (action->isSeparator() ? QStringLiteral("-")
                                   : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
  return list;
}
} // namespace

TEST_F(StatusBarWithHub, TheRightClickMenusOfferWhatTheTogglesCanDo)
{
  newDrawing();
  host()->setSNAPTYPE(0);
  QMenu* ortho = contextMenuOf(button("ORTHO"));
  ASSERT_NE(nullptr, ortho);
  EXPECT_NE(nullptr, dynamic_cast<CKrMenu*>(ortho)) << "the kernel's menu class";
  // The entry for the present state is disabled: ortho is off, so only On can be picked. Ortho has
  // no page of its own to open.
  EXPECT_EQ((QStringList{"On", "Off (off)", "-", "Settings... (off)"}), entries(ortho));
  // A menu left open would be found by the next contextMenuOf call.
  ortho->close();

  // Snap is switched on first, so with SNAPTYPE 0 the grid snap is the present state and its entry
  // is the disabled one.
  button("SNAP")->click();
  QMenu* snap = contextMenuOf(button("SNAP"));
  ASSERT_NE(nullptr, snap);
  EXPECT_EQ((QStringList{"Grid Snap On (off)", "Polar Snap On", "Off", "-", "Settings..."}), entries(snap));
  // Entry 1 is Polar Snap On, which changes the snap type and leaves the snap itself on.
  snap->actions().at(1)->trigger();
  EXPECT_EQ(1, host()->getSNAPTYPE());
  snap->close();

  QMenu* grid = contextMenuOf(button("GRID"));
  ASSERT_NE(nullptr, grid);
  s_sent.clear();
  grid->actions().last()->trigger();
  ASSERT_EQ(1u, sentTo(QStringLiteral("^P'_+DRAFTINGOPTIONS")).size());
  // Tab 1 is the snap and grid page. This macro ends in a space, which the comparison includes.
  EXPECT_EQ(QStringList{"^P'_+DRAFTINGOPTIONS 1 "}, sentTo(QStringLiteral("^P'_+DRAFTINGOPTIONS"))[0].values);
  grid->actions().first()->trigger();
  EXPECT_TRUE(ACTIVE_DOCUMENT()->GetKrDatabase()->getGRIDMODE()) << "On toggles the grid as a click does";
  grid->close();

  host()->setCOORDS(1);
  QMenu* coords = contextMenuOf(coordinates(bar()));
  ASSERT_NE(nullptr, coords);
  EXPECT_EQ((QStringList{"Relative (off)", "Absolute (off)", "Off"}), entries(coords)) << "no command runs";
  // Off is the one entry available without a running command, and it sets COORDS to 0.
  coords->actions().last()->trigger();
  EXPECT_EQ(0, host()->getCOORDS());
  coords->close();

  // All earlier menus are closed by now, so null really means that this click opened none.
  EXPECT_EQ(nullptr, contextMenuOf(button("MODEL"))) << "the MODEL switch has no menu";
  settle();
}

// --- Texts ---------------------------------------------------------------------

TEST_F(StatusBarWithHub, TheLeftFieldShowsTheProductNameOrTheEvaluatedModeMacro)
{
  // An empty text is a request for the default: the evaluated MODEMACRO if there is one, else the
  // product name. Any other text is shown as given.
  bar()->SetText(CKrString(), true);
  EXPECT_EQ(CKrString(L"Ombrel Test"), bar()->GetText(true)) << "no drawing";
  bar()->SetText(CKrString(L"Regenerating"), true);
  EXPECT_EQ(CKrString(L"Regenerating"), bar()->GetText(true));

  CKrDocument* document = newDrawing();
  bar()->SetText(CKrString(), true);
  EXPECT_EQ(CKrString(L"Ombrel Test"), bar()->GetText(true)) << "an empty MODEMACRO";
  host()->setMODEMACRO(L"Layer $(getvar,clayer)");
  settle();
  // The expression is evaluated and not shown literally: the current layer of a new drawing is 0,
  // so the field reads "Layer 0".
  EXPECT_EQ(CKrString(L"Layer 0"), bar()->GetText(true));
  bar()->SetText(CKrString(), true);
  EXPECT_EQ(CKrString(L"Layer 0"), bar()->GetText(true)) << "the stored text";
  // Clearing the macro has to bring back the product name, so the stored text must not outlive its
  // variable.
  host()->setMODEMACRO(L"");
  settle();
  bar()->SetText(CKrString(), true);
  EXPECT_EQ(CKrString(L"Ombrel Test"), bar()->GetText(true));
  (void)document;
}

TEST_F(StatusBarWithHub, CoordinatesAreWrittenInTheDrawingsUnitsAndTheFieldNeverShrinks)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  // Decimal units with two places fix the expected strings, whatever the template of a new drawing
  // says.
  db->setLUNITS(2);
  db->setLUPREC(2);
  host()->setCOORDS(1);
  const OdGePoint3d base(1.0, 1.0, 0.0);
  bar()->RefreshCoords(OdGePoint3d(3.5, 2.25, 0.0), true, &base);
  EXPECT_EQ(CKrString(L"3.50,2.25,0.00"), bar()->GetText(false)) << "absolute while COORDS is 1";
  host()->setCOORDS(2);
  bar()->RefreshCoords(OdGePoint3d(3.5, 2.25, 0.0), true, &base);
  // The difference from the base point, marked with @: 3.5 - 1 = 2.5 and 2.25 - 1 = 1.25. It needs
  // both COORDS 2 and a caller that asks for the relative form, as the next call shows.
  EXPECT_EQ(CKrString(L"@2.50,1.25,0.00"), bar()->GetText(false));
  bar()->RefreshCoords(OdGePoint3d(3.5, 2.25, 0.0), false, &base);
  EXPECT_EQ(CKrString(L"3.50,2.25,0.00"), bar()->GetText(false)) << "relative not wanted";

  QLabel* field = coordinates(bar());
  bar()->SetText(CKrString(L"123456789012345.00,123456789012345.00,123456789012345.00"), false);
  settle();
  // The long text sets the width that the short one must not reduce; otherwise the neighbouring
  // widgets would shift as the cursor moves.
  const int wide = field->minimumWidth();
  bar()->SetText(CKrString(L"1,1,0"), false);
  settle();
  EXPECT_EQ(wide, field->minimumWidth());

  bar()->StartProgressor(CKrString(L"Saving"));
  bar()->StopProgressor();
  // Both fields are left with a single space and not an empty string, since an empty text would
  // bring the default back into the left field.
  EXPECT_EQ(CKrString(L" "), bar()->GetText(false));
  EXPECT_EQ(CKrString(L" "), bar()->GetText(true));
}

TEST_F(StatusBarWithHub, TheCoordinatesFollowTheCursorOverTheDrawing)
{
  CKrDocument* document = newDrawing();
  CKrInputPointManager* points = document->GetKrInputPointManager();
  ASSERT_NE(nullptr, points);
  QWidget* view = document->GetOverallWindow();
  ASSERT_NE(nullptr, view);
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // The event goes straight to the trackers, without passing through the canvas.
  points->UpdateTrackers(&move);
  CKrUnitsFormatter* formatter = document->GetKrDatabase()->GetUnitsFormatter();
  // The expected text is made from the point the manager itself holds, so the test needs no view
  // arithmetic of its own.
  EXPECT_EQ(formatter->FormatPoint(points->GetRubberLinePoint(), false, -1, -1, L','), bar()->GetText(false));
  EXPECT_FALSE(bar()->GetText(false).isEmpty());
}

TEST_F(StatusBarWithHub, WithNoCommandRunningTheCoordinatesFollowThePointerOverTheCanvas)
{
  CKrDocument* document = newDrawing();
  ASSERT_FALSE(document->IsInsideCommand());
  QWidget* canvas = document->GetOverallWindow();
  ASSERT_NE(nullptr, canvas);
  // A fixed size puts both pixels used below inside the canvas.
  canvas->resize(400, 300);
  const CKrView* view = document->GetActiveKrView();
  ASSERT_NE(nullptr, view);
  CKrUnitsFormatter* formatter = document->GetKrDatabase()->GetUnitsFormatter();
  // Two moves delivered as Qt delivers them: each shows its own point.
  QString shown;
  for (const QPoint pixel : {QPoint(40, 30), QPoint(250, 120)})
  {
    QMouseEvent move(QEvent::MouseMove, pixel, canvas->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    // The world point is computed here from the view and the pixel, independent of what the bar
    // did with the event.
    const OdGePoint3d world = CKrHitTestInfoImpl::DeviceToWorld(*view, canvas->size(), QPointF(pixel));
    EXPECT_EQ(formatter->FormatPoint(world, false, -1, -1, L','), bar()->GetText(false)) << pixel.x();
    // In the first round the remembered text is empty, so this also proves that the field was
    // filled; in the second it must differ from the first point's text.
    EXPECT_NE(shown, bar()->GetText(false).toQString()) << "the field moved on with the pointer";
    shown = bar()->GetText(false).toQString();
  }
  // A move over another widget leaves the field alone.
  QWidget elsewhere;
  QMouseEvent away(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // The widget has no connection with the drawing, so the bar must tell by the receiver that this
  // move is not for its field.
  QCoreApplication::sendEvent(&elsewhere, &away);
  EXPECT_EQ(shown, bar()->GetText(false).toQString());
}

// --- The host progress meter on the bar -------------------------------------------

namespace
{
class ClockedProgressor : public CKrProgressor
{
public:
  double now = 100.0;

protected:
  // Replaces the clock with a number the test moves, so the meter's one-second delay is crossed
  // without waiting.
  double nowSeconds() const override { return now; }
};
} // namespace

TEST_F(StatusBarWithHub, TheMeterShowsEachWholePercentOnceAndEndsAtAHundred)
{
  newDrawing();
  auto* progress = bar()->findChild<QProgressBar*>();
  ClockedProgressor meter;
  meter.setLimit(200);
  meter.start(L"Reading");
  // Connected after start, so a value set while the bar is being prepared is not counted.
  SignalRecord values(progress, &QProgressBar::valueChanged);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(CKrString(L"Reading"), bar()->GetText(true));
  for (int i = 0; i < 50; ++i)
    meter.meterProgress();
  EXPECT_EQ(0, values.count()) << "nothing shown in the first second";
  meter.now += 1.0;
  // Two steps make one percent of 200. The 50 silent steps still count, so the next one is the
  // 51st, about 25 %, and the last reaches 100.
  for (int i = 50; i < 200; ++i)
    meter.meterProgress();
  ASSERT_FALSE(values.values.empty());
  EXPECT_EQ(100, progress->value()) << "the steps of the first second count";
  const std::vector<int> shown = values.values;
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // Sorted and without equal neighbours together mean strictly rising, so no percentage was sent
  // twice.
  EXPECT_EQ(shown.end(), std::adjacent_find(shown.begin(), shown.end())) << "each percent once";

  // The thread is joined in the same statement, so the captured reference stays valid and the
  // meter is not used by two threads at once.
  std::thread([&meter] {
    meter.setLimit(10);
    meter.meterProgress();
    meter.stop();
  }).join();
  EXPECT_TRUE(progress->isVisible()) << "a worker thread's stop does nothing";
  // The same call from the main thread ends the progress and gives the coordinates their place
  // back.
  meter.stop();
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(coordinates(bar())->isVisible());
}

namespace
{
// Counts the paint events the widget gets.
class PaintCount : public QObject
{
public:
  // Qt drops the filter when this object is destroyed, so the counter may go before the widget
  // does.
  explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    // False passes the event on; true would swallow it, and the widget would not be painted.
    return false;
  }
  int paints = 0;
};
} // namespace

// The work that reports progress holds the event loop till it ends: the bar
// and its text are painted with its first percentage, and the bar at each
// new one, without the loop's help; work that ends within its first second
// paints nothing.
TEST_F(StatusBarWithHub, TheProgressBarIsLaidOutAndPaintedWhileItsWorkHoldsTheEventLoop)
{
  newDrawing();
  // Lets outstanding paint events happen before the counters are attached.
  settle();
  auto* progress = bar()->findChild<QProgressBar*>();
  PaintCount painted(progress);
  const QLabel* text = bar()->findChild<QLabel*>(QStringLiteral("left_label"));
  ASSERT_NE(nullptr, text);
  // Installing an event filter needs a non-const widget; the label's content is not touched.
  PaintCount paintedText(const_cast<QLabel*>(text));
  ClockedProgressor meter;
  // With four steps each one is worth 25 %, so every step after the delay gives a new percentage.
  meter.setLimit(4);
  meter.start(L"Reading");
  meter.meterProgress();
  // The clock has not moved since start, so this run ends within its first second.
  meter.stop();
  EXPECT_EQ(0, painted.paints) << "a short read paints nothing";
  settle();
  meter.start(L"Reading");
  meter.meterProgress();
  // Reset here so that only what the coming steps paint is counted, not what start caused.
  painted.paints = 0;
  paintedText.paints = 0;
  meter.now += 1.0;
  meter.meterProgress(); // 50 %
  // No events are processed between the step and this check. A paint that was merely scheduled
  // would wait for the loop, so the meter has to paint at once.
  EXPECT_GE(painted.paints, 1) << "painted at 50 %";
  EXPECT_GE(paintedText.paints, 1) << "the text beside it too";
  const int atHalf = painted.paints;
  meter.meterProgress();
  // Three of four steps; the count must grow again, as one paint at the start would not show
  // progress.
  EXPECT_GT(painted.paints, atHalf) << "painted at 75 %";
  // Laid out at once: in the bar, after the text, not where it was hidden.
  const QRect during = progress->geometry();
  // The geometry is relative to the parent, so it can be compared with the bar's own rectangle and
  // with the label beside it.
  EXPECT_TRUE(bar()->rect().contains(during));
  EXPECT_GE(during.left(), text->geometry().right());
  EXPECT_GT(during.width(), 10);
  meter.stop();
}

TEST_F(StatusBarWithHub, ShortRunsOfStepsReportTheirThirds)
{
  newDrawing();
  auto* progress = bar()->findChild<QProgressBar*>();
  ClockedProgressor meter;
  meter.start(L"Writing");
  SignalRecord values(progress, &QProgressBar::valueChanged);
  // The limit may come after start, as here; the percentages follow from it.
  meter.setLimit(3);
  // Past the first second already, so even the first step is shown.
  meter.now += 2.0;
  for (int i = 0; i < 3; ++i)
    meter.meterProgress();
  // Whole percents are cut off and not rounded: 1/3 gives 33, 2/3 gives 66 and not 67, and the
  // last step gives exactly 100.
  EXPECT_EQ((std::vector<int>{33, 66, 100}), values.values);
  meter.stop();
}

TEST_F(StatusBarWithHub, CoordinatesAreShownInTheUserCoordinateSystem)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* db = document->GetKrDatabase().get();
  db->setLUNITS(2);
  db->setLUPREC(2);
  // The user system: origin (10,0), turned a quarter about Z.
  db->setUCSORG(OdGePoint3d(10.0, 0.0, 0.0));
  // The user X axis runs along world Y and the user Y axis along world -X. World (7,4) lies (-3,4)
  // from the origin, which gives 4 along X and 3 along Y.
  db->setUCSXDIR(OdGeVector3d(0.0, 1.0, 0.0));
  db->setUCSYDIR(OdGeVector3d(-1.0, 0.0, 0.0));
  host()->setCOORDS(1);
  const OdGePoint3d base(10.0, 1.0, 0.0);
  bar()->RefreshCoords(OdGePoint3d(7.0, 4.0, 0.0), true, &base);
  EXPECT_EQ(CKrString(L"4.00,3.00,0.00"), bar()->GetText(false));
  host()->setCOORDS(2);
  bar()->RefreshCoords(OdGePoint3d(7.0, 4.0, 0.0), true, &base);
  // The base (10,1) is (1,0) in the user system, and (4,3) - (1,0) = (3,3). The world difference
  // would be (-3,3), so the first sign shows which system was used.
  EXPECT_EQ(CKrString(L"@3.00,3.00,0.00"), bar()->GetText(false)) << "the difference in the user system";
}
