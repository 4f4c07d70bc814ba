// The settings dialogs over the real hub, its current profile and a real
// drawing: OPTIONS shows the profile's preferences, file locations and the
// application's variables and writes back only what the user changed, and
// saves the profile then; DSETTINGS does the same for snap, grid, ortho,
// polar tracking and the object snap bits of the drawing and application.
#include "StatusBarFixture.h"

#include "preferences/KrDraftingSettingsDialog.h"
#include "preferences/KrOptionsDialog.h"
#include "preferences/KrSettingsPage.h"

#include <kernel/KrReactors.h>
#include <kernel/KrSystemFiles.h>

#include <QPointF>

namespace
{
const QColor kAmber(255, 191, 0);

// The field's page and a value put into its editor as the user would.
template <class Dialog> void show(Dialog& dialog, const char* key, const QVariant& value)
{
  CKrSettingsPage* page = dialog.PageOf(QString::fromLatin1(key));
  // The key decides which page holds the field, so a test needs no knowledge of the dialog's
  // layout. The assertion ends only this helper: after a wrong key the test records a failure and
  // goes on without that edit.
  ASSERT_NE(nullptr, page) << key;
  page->Show(QString::fromLatin1(key), value);
}

template <class Dialog> QVariant shown(Dialog& dialog, const char* key)
{
  CKrSettingsPage* page = dialog.PageOf(QString::fromLatin1(key));
  // An unknown key gives an invalid QVariant, which equals none of the expected values, so a
  // misspelt key fails the comparison instead of crashing.
  return page ? page->Shown(QString::fromLatin1(key)) : QVariant();
}
} // namespace

class SettingsDialogs : public StatusBarWithHub
{
protected:
  CKrProfile* profile() const { return m_hub->GetKrProfileManager()->ProfileGetCurrent(); }
};

TEST_F(SettingsDialogs, OptionsShowsTheProfileAndWritesAndKeepsOnlyWhatChanged)
{
  newDrawing();
  display()->SetTextWinTextColor(0xDCDCDC);
  host()->setPICKBOX(3);
  CKrOptionsDialog dialog(profile());
  EXPECT_EQ(QVariant(0xDCDCDCu), shown(dialog, "TextWinTextColor"));
  EXPECT_EQ(QVariant(3), shown(dialog, "PICKBOX"));
  const QStringList support = shown(dialog, "SupportPath").toStringList();
  EXPECT_FALSE(support.isEmpty()) << "the profile's support folders";

  // ApplyAll returns the number of fields it wrote. Asking once before the edits shows that
  // filling the editors does not itself count as a change.
  EXPECT_EQ(0, dialog.ApplyAll()) << "nothing changed, nothing written";
  show(dialog, "TextWinTextColor", CKrSettingsPage::ValueOf(kAmber));
  show(dialog, "DockedVisibleLines", 5);
  show(dialog, "PICKBOX", 7);
  show(dialog, "SupportPath", QStringList(support) << m_home.path());
  const unsigned background = display()->GetTextWinBackgrndColor();
  // One for each edit above: the text colour, the docked lines, PICKBOX and the support path.
  EXPECT_EQ(4, dialog.ApplyAll());
  EXPECT_EQ(CKrSettingsPage::ValueOf(kAmber), display()->GetTextWinTextColor());
  EXPECT_EQ(5, display()->GetDockedVisibleLines());
  EXPECT_EQ(7, host()->getPICKBOX());
  EXPECT_EQ(background, display()->GetTextWinBackgrndColor()) << "an untouched field is not written";
  const std::vector<CKrString> folders = profile()->GetSystemFiles()->GetSupportPath();
  ASSERT_FALSE(folders.empty());
  // Both sides go through cleanPath, so a different separator or a trailing slash in the stored
  // folder does not fail the test.
  EXPECT_EQ(QDir::cleanPath(m_home.path()), QDir::cleanPath(folders.back().toQString())) << "a folder as the profile keeps it";
  EXPECT_EQ(0, dialog.ApplyAll()) << "written once";
}

TEST_F(SettingsDialogs, AChangeIsKeptInTheProfileAtOnce)
{
  // The reactor lives on the stack while the manager holds its address, so it has to be removed
  // before the test returns.
  struct Saves : CKrProfileManagerReactor
  {
    void currentProfileSaved(const CKrString&) override { ++count; }
    int count = 0;
  } saves;
  newDrawing();
  m_hub->GetKrProfileManager()->addReactor(&saves);
  CKrOptionsDialog dialog(profile());
  dialog.ApplyAll();
  EXPECT_EQ(0, saves.count) << "nothing changed, nothing saved";
  show(dialog, "HistoryLines", display()->GetHistoryLines() + 1);
  // Accepting the dialog applies the edit and saves the profile, with no separate ApplyAll call.
  dialog.accept();
  EXPECT_EQ(1, saves.count);
  m_hub->GetKrProfileManager()->removeReactor(&saves);
}

TEST_F(SettingsDialogs, ACancelledOptionsDialogWritesNothing)
{
  newDrawing();
  host()->setPICKBOX(3);
  CKrOptionsDialog dialog(profile());
  show(dialog, "PICKBOX", 9);
  show(dialog, "DisplayScrollBars", !display()->GetDisplayScrollBars());
  const bool bars = display()->GetDisplayScrollBars();
  dialog.reject();
  EXPECT_EQ(3, host()->getPICKBOX());
  EXPECT_EQ(bars, display()->GetDisplayScrollBars());
}

TEST_F(SettingsDialogs, DraftingSettingsWriteTheSpacingsAndSnapBitsThatChanged)
{
  CKrDocument* document = newDrawing();
  CKrDatabase* drawing = document->GetKrDatabase().get();
  drawing->setSNAPUNIT(OdGePoint2d(0.5, 0.5));
  // Endpoint (1) and Center (4) are chosen while 16384 suspends them all. The sum 16389 still fits
  // a short.
  host()->setOSMODE(short(1 | 4 | 16384));
  CKrDraftingSettingsDialog dialog;
  EXPECT_EQ(QVariant(0.5), shown(dialog, "SNAPUNIT.X"));
  EXPECT_EQ(QVariant(true), shown(dialog, "OSMODE.1")) << "Endpoint";
  EXPECT_EQ(QVariant(false), shown(dialog, "OSMODE.16384")) << "running snaps suspended: Object snap off";

  show(dialog, "SNAPUNIT.X", 2.5);
  show(dialog, "OSMODE.1", false);
  show(dialog, "OSMODE.32", true);
  // This field is the reverse of its bit: true means snaps run, so 16384 is cleared. With 1
  // cleared and 32 set as well, 1 + 4 + 16384 ends as 4 + 32 = 36.
  show(dialog, "OSMODE.16384", true);
  show(dialog, "ORTHOMODE", true);
  dialog.accept();
  EXPECT_DOUBLE_EQ(2.5, drawing->getSNAPUNIT().x);
  // Both spacings sit in one point value, so writing X has to carry the present Y along.
  EXPECT_DOUBLE_EQ(0.5, drawing->getSNAPUNIT().y) << "the other spacing stays";
  EXPECT_EQ(4 | 32, host()->getOSMODE()) << "Center kept, Endpoint off, Intersection on, snaps running";
  EXPECT_TRUE(drawing->getORTHOMODE());
}

TEST(DraftingSettingsPages, EachTabNumberShowsItsPage)
{
  // PageForTab is static, so this test needs neither a window nor a drawing. Numbers outside the
  // known tabs, here 5 and -1, fall back to the snap and grid page, as 0 does.
  const struct
  {
    int tab;
    CKrDraftingSettingsDialog::Page page;
  } cases[] = {{0, CKrDraftingSettingsDialog::kSnapAndGrid},  {1, CKrDraftingSettingsDialog::kSnapAndGrid},
               {2, CKrDraftingSettingsDialog::kPolarTracking}, {3, CKrDraftingSettingsDialog::kObjectSnap},
               {4, CKrDraftingSettingsDialog::kObjectSnap},    {5, CKrDraftingSettingsDialog::kSnapAndGrid},
               {-1, CKrDraftingSettingsDialog::kSnapAndGrid}};
  for (const auto& c : cases)
    EXPECT_EQ(c.page, CKrDraftingSettingsDialog::PageForTab(c.tab)) << c.tab;
}
