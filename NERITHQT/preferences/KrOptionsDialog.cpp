/*
 * Shows a profile's preferences and file settings on tabbed, scrollable pages and writes them
 * back. The constructor gets the field lists from KrOptionsFields, and each CKrSettingsPage edits
 * and applies its own. OK and Apply both go through ApplyAll, which also saves the profile. The
 * profile is not owned and has to outlive the dialog.
 */
#include "preferences/KrOptionsDialog.h"

#include "preferences/KrOptionsFields.h"
#include "preferences/KrSettingsPage.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

CKrOptionsDialog::CKrOptionsDialog(CKrProfile* profile, QWidget* parent) : QDialog(parent), m_pProfile(profile)
{
  setObjectName(QStringLiteral("OptionsDialog"));
  setWindowTitle(tr("Options"));
  auto* layout = new QVBoxLayout(this);
  m_pTabs = new QTabWidget(this);
  layout->addWidget(m_pTabs);

  // Without a profile the pages are still made, from null preferences and files.
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  addPage(tr("Display"), new CKrSettingsPage(KrOptionsFields::Display(preferences)));
  addPage(tr("Command Window"), new CKrSettingsPage(KrOptionsFields::CommandWindow(preferences)));
  addPage(tr("Files"), new CKrSettingsPage(KrOptionsFields::Files(profile ? profile->GetSystemFiles() : nullptr)));
  addPage(tr("Open and Save"), new CKrSettingsPage(KrOptionsFields::OpenAndSave(preferences)));
  addPage(tr("Selection"), new CKrSettingsPage(KrOptionsFields::Selection(preferences)));
  addPage(tr("Snap Markers"), new CKrSettingsPage(KrOptionsFields::Drafting(preferences)));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CKrOptionsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CKrOptionsDialog::reject);
  // Qt reports Apply neither as accepted nor as rejected, so its click is connected directly. What
  // it writes stays written if Cancel follows.
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { ApplyAll(); });
  layout->addWidget(buttons);
  resize(680, 480);
}

void CKrOptionsDialog::addPage(const QString& title, CKrSettingsPage* page)
{
  // The tab holds the scroller and the scroller owns the page. m_pages keeps the page itself, so
  // PageOf and ApplyAll need not look inside the scrollers.
  auto* scroller = new QScrollArea(m_pTabs);
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidget(page);
  m_pTabs->addTab(scroller, title);
  m_pages.push_back(page);
}

// The first page with an editor for the key wins; null means that no page has one.
CKrSettingsPage* CKrOptionsDialog::PageOf(const QString& key) const
{
  for (CKrSettingsPage* page : m_pages)
    if (page->Editor(key))
      return page;
  return nullptr;
}

int CKrOptionsDialog::ApplyAll()
{
  int written = 0;
  for (CKrSettingsPage* page : m_pages)
    written += page->Apply();
  // Kept at once, not only at the end of the session.
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  // One save covers all pages: counts of 2, 0, 1, 0, 0 and 0 make 3 and save once. With nothing
  // written, or no profile, the save is left out.
  if (written > 0 && m_pProfile && profiles)
    profiles->ProfileSave(m_pProfile->GetName());
  return written;
}

void CKrOptionsDialog::accept()
{
  // Comes before the base class closes the dialog, so OK does what Apply does and then ends it.
  ApplyAll();
  QDialog::accept();
}
