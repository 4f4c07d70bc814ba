// The fixed function keys F1 to F12 of the main window.
#include "StatusBarFixture.h"

#include "statusbar/KrPredefinedShortcut.h"

#include <maker/KrNoteEditorTracker.h>

#include <QShortcut>

#include <functional>

namespace
{
// Fires the shortcuts of the main window directly. They are found by object name, which is the
// name of the key, and their activated() signal is emitted by hand, so a test needs neither
// keyboard focus nor a real key event.
class FunctionKeys : public StatusBarWithHub
{
protected:
  void press(const char* key)
  {
    auto* shortcut = m_window->findChild<CKrPredefinedShortcut*>(QString::fromLatin1(key));
    // A failed ASSERT leaves only press(), not the calling test, which goes on with its own
    // checks.
    ASSERT_NE(nullptr, shortcut) << key;
    emit shortcut->activated();
    settle();
  }
  // Looks up the active document at each call, so it needs an open drawing; the F1 test, which has
  // none, does not use it.
  CKrDatabase* database() { return ACTIVE_DOCUMENT()->GetKrDatabase().get(); }
};

// One press of a key: the state before it, the value expected after it and the status bar button
// that must agree. Both functions receive the database and the host because GRIDMODE, ORTHOMODE
// and SNAPMODE are kept in the drawing and the other variables in the host.
struct KeyCase
{
  const char* key;
  // Sets the state before the key and reads the variable after it.
  std::function<void(CKrDatabase*, CKrHostAppServices*)> before;
  std::function<int(CKrDatabase*, CKrHostAppServices*)> read;
  int expected;
  // The toggle that follows the variable, or null.
  const char* toggle;
};

// The rows show how each key changes its value. F10 and F11 flip one bit of DYNASNAP and leave the
// other: 16 becomes 24 by adding 8, and 24 becomes 8 by dropping 16. F3 flips 0x4000 in OSMODE and
// keeps the chosen modes, here 37. F12 changes the sign of DYNMODE, so 2 becomes -2 and -3 becomes
// 3, while 0 becomes 1. F6 turns any of the tested non-zero COORDS values to 0.
const KeyCase kKeyCases[] = {
    {"F4", [](CKrDatabase*, CKrHostAppServices* h) { h->setTABMODE(0); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getTABMODE()); }, 1, nullptr},
    {"F4", [](CKrDatabase*, CKrHostAppServices* h) { h->setTABMODE(1); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getTABMODE()); }, 0, nullptr},
    {"F6", [](CKrDatabase*, CKrHostAppServices* h) { h->setCOORDS(0); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getCOORDS()); }, 1, nullptr},
    {"F6", [](CKrDatabase*, CKrHostAppServices* h) { h->setCOORDS(2); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getCOORDS()); }, 0, nullptr},
    {"F7", [](CKrDatabase* d, CKrHostAppServices*) { d->setGRIDMODE(false); },
     [](CKrDatabase* d, CKrHostAppServices*) { return int(d->getGRIDMODE()); }, 1, "GRID"},
    {"F7", [](CKrDatabase* d, CKrHostAppServices*) { d->setGRIDMODE(true); },
     [](CKrDatabase* d, CKrHostAppServices*) { return int(d->getGRIDMODE()); }, 0, "GRID"},
    {"F8", [](CKrDatabase* d, CKrHostAppServices*) { d->setORTHOMODE(false); },
     [](CKrDatabase* d, CKrHostAppServices*) { return int(d->getORTHOMODE()); }, 1, "ORTHO"},
    {"F9", [](CKrDatabase* d, CKrHostAppServices*) { d->setSNAPMODE(false); },
     [](CKrDatabase* d, CKrHostAppServices*) { return int(d->getSNAPMODE()); }, 1, "SNAP"},
    {"F10", [](CKrDatabase*, CKrHostAppServices* h) { h->setDYNASNAP(16); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getDYNASNAP()); }, 24, "POLAR"},
    {"F11", [](CKrDatabase*, CKrHostAppServices* h) { h->setDYNASNAP(24); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getDYNASNAP()); }, 8, "ETRACK"},
    {"F12", [](CKrDatabase*, CKrHostAppServices* h) { h->setDYNMODE(0); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getDYNMODE()); }, 1, "QINPUT"},
    {"F12", [](CKrDatabase*, CKrHostAppServices* h) { h->setDYNMODE(-3); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getDYNMODE()); }, 3, "QINPUT"},
    {"F12", [](CKrDatabase*, CKrHostAppServices* h) { h->setDYNMODE(2); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getDYNMODE()); }, -2, "QINPUT"},
    {"F3", [](CKrDatabase*, CKrHostAppServices* h) { h->setOSMODE(37); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getOSMODE()); }, 37 | 0x4000, "ESNAP"},
    {"F3", [](CKrDatabase*, CKrHostAppServices* h) { h->setOSMODE(37 | 0x4000); },
     [](CKrDatabase*, CKrHostAppServices* h) { return int(h->getOSMODE()); }, 37, "ESNAP"},
};
} // namespace

TEST_F(FunctionKeys, EachKeyTogglesItsVariableAndTheStatusBarFollows)
{
  ASSERT_NE(nullptr, newDrawing());
  for (const KeyCase& row : kKeyCases)
  {
    SCOPED_TRACE(std::string(row.key) + " to " + std::to_string(row.expected));
    // Each row sets its own start value, so the rows can share one drawing without depending on
    // their order.
    row.before(database(), host());
    settle();
    press(row.key);
    EXPECT_EQ(row.expected, row.read(database(), host()));
    if (row.toggle)
    {
      // The button state is worked out from the expected value. ESNAP is inverted, because 0x4000
      // switches snapping off: 37 means checked and 37 | 0x4000 unchecked. With DYNASNAP at 24
      // POLAR is checked, as bit 8 is set; at 8 ETRACK is not, as bit 16 is clear. The rest are
      // checked for positive values, so a DYNMODE of -2 leaves QINPUT unchecked.
      const bool shown = std::string(row.toggle) == "ESNAP" ? (row.expected & 0x4000) == 0
                         : std::string(row.toggle) == "POLAR" ? (row.expected & 8) != 0
                         : std::string(row.toggle) == "ETRACK" ? (row.expected & 16) != 0
                                                              : row.expected > 0;
      EXPECT_EQ(shown, button(row.toggle)->isChecked());
    }
  }
}

TEST_F(FunctionKeys, F5WalksTheIsometricPlanesAndNamesEach)
{
  CKrDocument* document = newDrawing();
  // From 0, three presses go once round the planes and end at 0 again. The history keeps growing,
  // but each name is looked for right after its own press, so a wrong order still fails.
  database()->setSNAPISOPAIR(0);
  for (const char* plane : {"Top", "Right", "Left"})
  {
    press("F5");
    EXPECT_TRUE(document->GetCommandWindowHistory().toQString().contains(QStringLiteral("<IsometricPlane %1>").arg(plane)))
        << plane;
  }
  EXPECT_EQ(0, database()->getSNAPISOPAIR());
}

TEST_F(FunctionKeys, WhileANoteIsEditedOnlyF1Acts)
{
  newDrawing();
  database()->setGRIDMODE(0);
  {
    // Note editing lasts as long as this object lives. The inner block ends it, after which F7
    // works again.
    CKrNoteEditorTracker editing(OdDbEntityPtr(), 0, nullptr, false, 0);
    press("F7");
    EXPECT_EQ(0, database()->getGRIDMODE()) << "the note keeps F7";
    press("F1");
    EXPECT_EQ(1u, sentTo(QStringLiteral("'_HELP")).size());
  }
  press("F7");
  EXPECT_EQ(1, database()->getGRIDMODE());
}

TEST_F(FunctionKeys, F3WithoutSnapModesOpensTheSettingsInstead)
{
  newDrawing();
  // With no snap mode chosen there is nothing for F3 to switch, so the variable stays 0 without
  // the 0x4000 bit and a command for the settings is sent instead.
  host()->setOSMODE(0);
  press("F3");
  EXPECT_EQ(0, host()->getOSMODE());
  const std::vector<SentChain> sent = sentTo(QStringLiteral("^P'_+DRAFTINGOPTIONS"));
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(QStringList{"^P'_+DRAFTINGOPTIONS 0"}, sent[0].values);
  EXPECT_FALSE(sent[0].plainParser);
}

TEST_F(FunctionKeys, F1AsksForHelpAlsoWithoutADrawing)
{
  // No drawing has been opened here, so the key must work without an active document.
  press("F1");
  const std::vector<SentChain> sent = sentTo(QStringLiteral("'_HELP"));
  ASSERT_EQ(1u, sent.size());
  EXPECT_TRUE(sent[0].plainParser);
  EXPECT_TRUE(sent[0].options.m_bSuppressCommandOutput);
  EXPECT_TRUE(sent[0].options.m_bSuppressCommandNames);
  EXPECT_TRUE(sent[0].options.m_bDisableHistory);
  // Counts everything that was sent, not only the help command.
  EXPECT_EQ(1u, s_sent.size()) << "nothing else without a drawing";
}

TEST_F(FunctionKeys, F2ShowsAndHidesTheTextWindow)
{
  newDrawing();
  // The test compares with the state it finds, so it does not matter whether the text window is
  // visible at first.
  const bool before = m_window->IsTextWindowVisible();
  press("F2");
  EXPECT_NE(before, m_window->IsTextWindowVisible());
  press("F2");
  EXPECT_EQ(before, m_window->IsTextWindowVisible());
}

TEST_F(FunctionKeys, AKeyThatTheWindowHoldsAlreadyGetsNoFixedShortcut)
{
  QWidget window;
  // This shortcut has to exist before the fixed ones are created, since the keys already taken are
  // looked up at that moment. The window owns it and deletes it.
  new QShortcut(QKeySequence(Qt::Key_F7), &window);
  KrCreatePredefinedShortcuts(&window);
  EXPECT_EQ(nullptr, window.findChild<CKrPredefinedShortcut*>(QStringLiteral("F7")));
  EXPECT_NE(nullptr, window.findChild<CKrPredefinedShortcut*>(QStringLiteral("F8")));
  // Twelve keys less F7, which the window holds itself.
  EXPECT_EQ(11, window.findChildren<CKrPredefinedShortcut*>().size());
}
