// The application-data progress window.
#include "mainwindow/KrAppDataManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSplashScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace
{
// Keeps one progress window and takes it through a run: the show flag and the number of steps are
// set first, startManager builds the widgets, updateProgressbar moves the bar one step per call,
// and finishManager closes the window and resets the run. Without the show flag, starting and
// updating do nothing. This pointer owns the window until the application object shuts down.
CKrAppDataManager* s_pInstance = nullptr;

void destroyInstance()
{
  delete s_pInstance;
  s_pInstance = nullptr;
}
} // namespace

CKrAppDataManager* CKrAppDataManager::get()
{
  if (!s_pInstance)
  {
    s_pInstance = new CKrAppDataManager();
    // A widget must go before the application object does.
    qAddPostRoutine(destroyInstance);
  }
  return s_pInstance;
}

CKrAppDataManager::CKrAppDataManager() : QDialog(nullptr) { setAttribute(Qt::WA_QuitOnClose, false); }

void CKrAppDataManager::setSteps(int steps) { m_steps = std::max(1, steps); }

void CKrAppDataManager::startManager()
{
  // The flag has to be set before the start, and finishManager clears it, so a further run must
  // set it again.
  if (!m_bShow)
    return;
  // Each start makes its own label and bar; those of an earlier start go.
  delete layout();
  // The old layout is deleted first because setLayout does not replace an existing one. On the
  // first start all three pointers are null and the deletes do nothing.
  delete m_pProgressBar;
  delete m_pLabel;
  m_pProgressBar = new QProgressBar(this);
  m_pLabel = new QLabel(this);
  m_pLabel->setText(
      QCoreApplication::translate("CKrAppDataManager", "Application data is being updated. This can take some time."));
  m_pProgressBar->setRange(0, 100);
  m_pProgressBar->setValue(0);
  m_pProgressBar->setMinimumWidth(400);
  auto* box = new QVBoxLayout;
  box->addWidget(m_pLabel);
  box->addWidget(m_pProgressBar);
  setLayout(box);
  setWindowFlags(Qt::SplashScreen);
  // The size hint is read after the text and layout are in place, since it depends on both.
  const QSize hint = sizeHint();
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen ? screen->availableGeometry().size() : hint;
  setGeometry((available.width() - hint.width()) / 2, (available.height() - hint.height()) / 2, hint.width(),
              hint.height());
  show();
}

void CKrAppDataManager::updateProgressbar()
{
  if (!m_bShow || !m_pProgressBar)
    return;
  // The integer division comes first: with 28 steps the bar ends at 84.
  const long long value = static_cast<long long>(100 / m_steps) * m_step;
  // With 4 steps the calls give 25, 50, 75 and 100; a fifth gives 125 and is held at 100.
  m_pProgressBar->setValue(int(std::min<long long>(value, 100)));
  if (m_step < std::numeric_limits<int>::max())
    ++m_step;
}

void CKrAppDataManager::finishManager()
{
  close();
  // The splash screen is repainted before its pointer is dropped, as repaintSplash does nothing
  // without it.
  repaintSplash();
  m_pSplash = nullptr;
  m_steps = 1;
  m_step = 1;
  m_bShow = false;
}

void CKrAppDataManager::repaintSplash()
{
  if (m_pSplash)
    m_pSplash->repaint();
}
