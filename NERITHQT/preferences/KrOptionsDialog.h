// The OPTIONS dialog: one page per preference group a user sets (display and
// the command window, files and support folders, open and save with
// AutoSave, selection, snap markers), over the current profile's
// preferences and file locations and the application's variables. OK and
// Apply write what was changed and save the profile; Cancel writes nothing.
#pragma once

#include <QDialog>

#include <vector>

class CKrProfile;
class CKrSettingsPage;
class QTabWidget;

class CKrOptionsDialog : public QDialog
{
  Q_OBJECT

public:
  // Without a profile the pages of the preferences are empty.
  explicit CKrOptionsDialog(CKrProfile* profile, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return m_pTabs; }
  // The page that holds the field of that key; none when no page has it.
  CKrSettingsPage* PageOf(const QString& key) const;
  // Writes the changed fields of every page and saves the profile; the number written.
  int ApplyAll();

  void accept() override;

private:
  void addPage(const QString& title, CKrSettingsPage* page);

  CKrProfile* m_pProfile;
  QTabWidget* m_pTabs = nullptr;
  std::vector<CKrSettingsPage*> m_pages;
};
