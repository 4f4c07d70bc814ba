// The small window that reports progress while the application data is
// copied into the user's folders at start-up: one line of text and a
// progress bar, centred on the screen. It shows only when asked to.
#pragma once

#include <kernel/KrAppDataProgress.h>

#include <QDialog>

class QLabel;
class QProgressBar;
class QSplashScreen;

class CKrAppDataManager : public QDialog, public CKrAppDataProgress
{
  Q_OBJECT
public:
  // The one window of the program, made on first use and gone when the program ends.
  static CKrAppDataManager* get();

  void setShowProgressbar(bool show) { m_bShow = show; }
  bool showProgressbar() const { return m_bShow; }
  void setSplashScreen(QSplashScreen* splash) { m_pSplash = splash; }
  // At least 1; smaller values count as 1.
  void setSteps(int steps) override;
  int steps() const { return m_steps; }
  int step() const { return m_step; }

  void startManager() override;
  void updateProgressbar() override;
  void finishManager() override;
  void repaintSplash();

  QProgressBar* progressBar() const { return m_pProgressBar; }
  QLabel* label() const { return m_pLabel; }

private:
  CKrAppDataManager();

  QProgressBar* m_pProgressBar = nullptr;
  QLabel* m_pLabel = nullptr;
  QSplashScreen* m_pSplash = nullptr;
  int m_steps = 1;
  int m_step = 1;
  bool m_bShow = false;
};
