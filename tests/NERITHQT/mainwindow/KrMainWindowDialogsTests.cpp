// The small dialogs run for real (offscreen) and return what was chosen: the
// drawing password dialog (which never writes the password anywhere), the
// graphics-card settings dialog, and the application-data progress window.
#include "mainwindow/KrAppDataManager.h"
#include "mainwindow/KrDlgPassword.h"
#include "mainwindow/KrDlgSelectGLMode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

#include <functional>

namespace
{
// Runs the step once the dialog's own loop runs.
void whileOpen(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

// Qt takes a plain function as message handler, which cannot carry a target, so the list to fill
// is passed through this pointer. While it is null the texts are dropped.
QStringList* s_messages = nullptr;
void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
  if (s_messages)
    *s_messages << text;
}
} // namespace

TEST(KrDlgPassword, ReturnsTheTypedPasswordInCapitalsAndWritesItNowhere)
{
  // Each case types a text, confirms with OK and compares what getPassword returns, while Qt's log
  // output is captured for the whole run of the dialog.
  struct Case
  {
    const char* name;
    QString typed;
    QString returned;
  };
  // The ü that becomes Ü shows that capitals are made for letters beyond ASCII too, while digits
  // and signs pass through unchanged. An empty entry confirmed with OK is accepted and gives an
  // empty password.
  const Case cases[] = {
      {"LowerCase", QStringLiteral("secret"), QStringLiteral("SECRET")},
      {"DigitsAndSigns", QStringLiteral("a1-b2_ü#"), QStringLiteral("A1-B2_Ü#")},
      {"Empty", QString(), QString()},
  };
  for (const Case& c : cases)
  {
    CKrDlgPassword dialog(QStringLiteral("/drawings/house.dwg"), nullptr);
    EXPECT_EQ(QStringLiteral("Password"), dialog.windowTitle()) << c.name;
    EXPECT_EQ(QStringLiteral("/drawings/house.dwg"), dialog.form().label_drawingName->text()) << c.name;
    EXPECT_EQ(QLineEdit::Password, dialog.form().lePassword->echoMode()) << c.name;
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_QuitOnClose));
    QStringList messages;
    s_messages = &messages;
    // The handler is process-wide, so the previous one is kept and put back after the dialog. The
    // list is local to this round, which is why the pointer to it is cleared there as well.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    // The call to exec returns only when the dialog closes, so the typing and the click have to be
    // queued beforehand. The captured references stay valid because the step runs inside exec.
    whileOpen([&dialog, &c] {
      dialog.form().lePassword->setText(c.typed);
      dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    const int result = dialog.exec();
    qInstallMessageHandler(previous);
    s_messages = nullptr;
    EXPECT_EQ(QDialog::Accepted, result) << c.name;
    EXPECT_EQ(c.returned, dialog.getPassword()) << c.name;
    // An empty text is contained in every string, so the empty case is left out. Ignoring case
    // catches the password both as typed and in capitals.
    for (const QString& message : messages)
      EXPECT_FALSE(!c.typed.isEmpty() && message.contains(c.typed, Qt::CaseInsensitive)) << c.name;
  }

  // Cancel is checked on a dialog of its own and must come back as rejected, without anything
  // typed.
  CKrDlgPassword cancelled(QStringLiteral("x.dwg"), nullptr);
  whileOpen([&cancelled] { cancelled.form().buttonBox->button(QDialogButtonBox::Cancel)->click(); });
  EXPECT_EQ(QDialog::Rejected, cancelled.exec());
}

TEST(KrDlgPassword, ALongDrawingNameWrapsWhole)
{
  const QString name = QStringLiteral("/very/long/folder/name/of/a/project/with/many/levels/and/a drawing.dwg");
  CKrDlgPassword dialog(name, nullptr);
  // Showing the dialog and processing events lets the layout run, so a label that shortened its
  // text to fit would have done so by now.
  dialog.show();
  QApplication::processEvents();
  QLabel* label = dialog.form().label_drawingName;
  EXPECT_TRUE(label->wordWrap());
  EXPECT_EQ(name, label->text()) << "not shortened";
  dialog.hide();
}

TEST(KrDlgSelectGLMode, ReportsTheChosenSettings)
{
  struct Case
  {
    const char* name;
    bool chooseExpert;
    bool optimal;
  };
  // NoChange presses OK on the preset choice and expects the optimal settings. Expert clicks the
  // other radio button first and expects optimalSettings to be false.
  const Case cases[] = {{"NoChange", false, true}, {"Expert", true, false}};
  for (const Case& c : cases)
  {
    CKrDlgSelectGLMode dialog(nullptr);
    EXPECT_EQ(QStringLiteral("Graphic card settings"), dialog.windowTitle());
    // A button box returns null for a standard button it does not contain.
    EXPECT_EQ(nullptr, dialog.form().buttonBox->button(QDialogButtonBox::Cancel)) << "OK only";
    EXPECT_TRUE(dialog.form().rbOptimalSettings->isChecked());
    whileOpen([&dialog, &c] {
      if (c.chooseExpert)
        dialog.form().rbExpertCards->click();
      dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(QDialog::Accepted, dialog.exec()) << c.name;
    EXPECT_EQ(c.optimal, dialog.optimalSettings()) << c.name;
    // For Expert the optimal value is false, so the expert button must be checked; for NoChange it
    // is the reverse.
    EXPECT_NE(c.optimal, dialog.form().rbExpertCards->isChecked()) << "the two exclude each other";
  }
}

namespace
{
// Counts its paints.
class CountingSplash : public QSplashScreen
{
public:
  // A splash screen takes its size from its pixmap, so without a picture there would be nothing to
  // paint and nothing to count.
  CountingSplash()
  {
    QPixmap picture(120, 60);
    picture.fill(Qt::white);
    setPixmap(picture);
  }
  // Paints are counted before the base class handles them, whether they come from the event loop
  // or from a direct repaint.
  bool event(QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    return QSplashScreen::event(event);
  }
  int paints = 0;
};
} // namespace

// The manager is a single shared object, so whatever one run leaves behind would reach the next
// test. This one runs it with the progress bar off and checks that finishing resets the state and
// drops the splash screen.
TEST(KrAppDataManager, StaysHiddenUnlessAskedAndAlwaysResets)
{
  CKrAppDataManager* manager = CKrAppDataManager::get();
  EXPECT_EQ(manager, CKrAppDataManager::get());
  EXPECT_FALSE(manager->showProgressbar()) << "off by default";
  CountingSplash splash;
  splash.show();
  // Until the splash screen has painted once, it is not on the screen yet.
  for (int i = 0; i < 100 && splash.paints == 0; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_GT(splash.paints, 0);
  manager->setSplashScreen(&splash);
  manager->setSteps(5);
  manager->startManager();
  manager->updateProgressbar();
  EXPECT_FALSE(manager->isVisible());
  EXPECT_EQ(nullptr, manager->progressBar());
  EXPECT_EQ(1, manager->step());
  // The count is taken right before finishing, so the paints that showing the splash screen caused
  // are not mistaken for the one that finishManager triggers.
  const int before = splash.paints;
  manager->finishManager();
  EXPECT_GT(splash.paints, before) << "finishing repaints the splash screen";
  // Five steps were set above, and finishing puts the number back to 1.
  EXPECT_EQ(1, manager->steps());
  // The total still stands at one more than before finishing, so this call painted nothing. The
  // splash screen is a local, and the manager must not hold on to it beyond the run.
  manager->repaintSplash();
  EXPECT_EQ(before + 1, splash.paints) << "and forgets it";
}

TEST(KrAppDataManager, AdvancesInWholeStepsCappedAtTheEnd)
{
  struct Case
  {
    const char* name;
    int steps;
    std::vector<int> values;
  };
  // One step is worth 100 divided by the number of steps, rounded down. Three steps give 33 each,
  // so 33, 66 and 99, and the fourth update would reach 132 but is held at 100. With 28 steps the
  // first update shows 3, and with 150 the share is 0 and the bar does not move.
  const Case cases[] = {
      {"ThreeSteps", 3, {33, 66, 99, 100, 100}},
      {"TwentyEightSteps", 28, std::vector<int>(1, 3)},
      {"MoreStepsThanPercent", 150, {0, 0}},
  };
  for (const Case& c : cases)
  {
    CKrAppDataManager* manager = CKrAppDataManager::get();
    // Finishing clears this flag, so each round sets it again, and it has to be set before
    // startManager, which decides on the bar.
    manager->setShowProgressbar(true);
    manager->setSteps(c.steps);
    manager->startManager();
    ASSERT_NE(nullptr, manager->progressBar()) << c.name;
    EXPECT_TRUE(manager->isVisible()) << c.name;
    EXPECT_FALSE(manager->isModal()) << c.name;
    EXPECT_EQ(Qt::SplashScreen, manager->windowType()) << c.name;
    EXPECT_EQ(QStringLiteral("Application data is being updated. This can take some time."),
              manager->label()->text());
    EXPECT_EQ(0, manager->progressBar()->value()) << c.name;
    EXPECT_GE(manager->progressBar()->minimumWidth(), 400);
    for (int value : c.values)
    {
      manager->updateProgressbar();
      EXPECT_EQ(value, manager->progressBar()->value()) << c.name;
    }
    manager->finishManager();
    EXPECT_FALSE(manager->isVisible()) << c.name;
    EXPECT_FALSE(manager->showProgressbar()) << "a later use sets the flag again";
    // The counter reads 1 after five, one or two updates alike, so finishing resets it.
    EXPECT_EQ(1, manager->step());
  }

  // With 28 steps the bar ends at 84.
  CKrAppDataManager* manager = CKrAppDataManager::get();
  manager->setShowProgressbar(true);
  manager->setSteps(28);
  manager->startManager();
  // Rounding down loses 16 percent over the run, since 28 times 3 is 84, and the bar is not pushed
  // to 100 at the last step.
  for (int i = 0; i < 28; ++i)
    manager->updateProgressbar();
  EXPECT_EQ(84, manager->progressBar()->value());
  // Centred on the available area of the screen.
  const QSize hint = manager->sizeHint();
  const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
  // The window's corner lies at half of the space left over: an available width of 800 and a hint
  // of 400 would give x = 200.
  EXPECT_EQ(QPoint((available.width() - hint.width()) / 2, (available.height() - hint.height()) / 2),
            manager->geometry().topLeft());
  manager->finishManager();
}
