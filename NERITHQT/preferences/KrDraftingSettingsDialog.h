// The drafting settings dialog of DSETTINGS: snap and grid spacing with
// ortho, polar tracking, and the running object snap modes with object snap
// tracking, over the active drawing's and the application's variables. OK
// writes what was changed; Cancel writes nothing.
#pragma once

#include <QDialog>

#include <vector>

class CKrSettingsPage;
class QTabWidget;

class CKrDraftingSettingsDialog : public QDialog
{
  Q_OBJECT

public:
  enum Page
  {
    kSnapAndGrid = 0,
    kPolarTracking = 1,
    kObjectSnap = 2
  };

  explicit CKrDraftingSettingsDialog(QWidget* parent = nullptr);

  // The page a tab number of the status bar and the function keys stands
  // for: 0 snap, 1 grid, 2 polar tracking, 3 object snap, 4 object snap
  // tracking; any other number shows the first page.
  static Page PageForTab(int tab);
  void ShowPage(Page page);

  QTabWidget* Tabs() const { return m_pTabs; }
  CKrSettingsPage* PageOf(const QString& key) const;
  int ApplyAll();

  void accept() override;

private:
  void addPage(const QString& title, CKrSettingsPage* page);

  QTabWidget* m_pTabs = nullptr;
  std::vector<CKrSettingsPage*> m_pages;
};
