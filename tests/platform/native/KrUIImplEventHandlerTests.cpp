// The input monitor: the bits that input events set, and what the checks
// answer for them. Events pass through the application's filters as the
// event loop delivers them.
// The application object is the test program's (KrSingleInstancePortTests.cpp).
#include <native/KrUIImplEventHandler.h>
#include <native/KrUserBreakExports.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QThread>
#include <QWheelEvent>

#include <dlfcn.h>

#include <functional>
#include <memory>

namespace
{
// Counts what reaches it, to show that the monitor lets events through.
class Receiver : public QObject
{
public:
  int events = 0;
  bool event(QEvent* e) override
  {
    if (e->type() != QEvent::ChildAdded && e->type() != QEvent::ChildRemoved)
      ++events;
    return true;
  }
};

std::unique_ptr<QEvent> mouseEvent(QEvent::Type type)
{
  return std::make_unique<QMouseEvent>(type, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                                       Qt::LeftButton, Qt::NoModifier);
}
std::unique_ptr<QEvent> wheelEvent()
{
  return std::make_unique<QWheelEvent>(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                                       Qt::NoModifier, Qt::NoScrollPhase, false);
}
std::unique_ptr<QEvent> keyEvent(QEvent::Type type, int key, const QString& text = QString())
{
  return std::make_unique<QKeyEvent>(type, key, Qt::NoModifier, text);
}


struct Case
{
  const char* name;
  std::function<std::unique_ptr<QEvent>()> make;
  // Answers to asking for mouse, wheel, move and key each alone.
  bool mouse, wheel, move, key;
};

const Case kCases[] = {
    {"button press", [] { return mouseEvent(QEvent::MouseButtonPress); }, true, false, false, false},
    {"button release", [] { return mouseEvent(QEvent::MouseButtonRelease); }, true, false, false, false},
    {"double click", [] { return mouseEvent(QEvent::MouseButtonDblClick); }, true, false, false, false},
    {"pointer move", [] { return mouseEvent(QEvent::MouseMove); }, true, false, true, false},
    {"title-bar move", [] { return mouseEvent(QEvent::NonClientAreaMouseMove); }, true, false, true, false},
    {"wheel", [] { return wheelEvent(); }, true, true, false, false},
    {"key press", [] { return keyEvent(QEvent::KeyPress, Qt::Key_A, "a"); }, false, false, false, true},
    {"key release", [] { return keyEvent(QEvent::KeyRelease, Qt::Key_Escape); }, false, false, false, true},
    {"shift alone", [] { return keyEvent(QEvent::KeyPress, Qt::Key_Shift); }, false, false, false, false},
    {"control released", [] { return keyEvent(QEvent::KeyRelease, Qt::Key_Control); }, false, false, false, false},
    {"tablet move",
     [] {
       return std::make_unique<QTabletEvent>(QEvent::TabletMove, QPointF(1, 1), QPointF(1, 1), QTabletEvent::Stylus,
                                             QTabletEvent::Pen, 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, 1, Qt::NoButton,
                                             Qt::NoButton);
     },
     false, false, false, false},
    {"timer", [] { return std::make_unique<QEvent>(QEvent::Timer); }, false, false, false, false},
};
}

TEST(InputMonitor, EachKindOfInputSetsItsBits)
{
  CKrUIImplEventHandlerQt monitor;
  ASSERT_TRUE(monitor.IsWatching());
  Receiver receiver;
  for (const Case& c : kCases)
  {
    monitor.ResetEvents();
    std::unique_ptr<QEvent> event = c.make();
    QCoreApplication::sendEvent(&receiver, event.get());
    EXPECT_EQ(monitor.CheckEvents(true, false, false, false), c.mouse) << c.name;
    EXPECT_EQ(monitor.CheckEvents(false, true, false, false), c.wheel) << c.name;
    EXPECT_EQ(monitor.CheckEvents(false, false, true, false), c.move) << c.name;
    EXPECT_EQ(monitor.CheckEvents(false, false, false, true), c.key) << c.name;
  }
  // The monitor only watches: every event reached its receiver.
  EXPECT_EQ(receiver.events, int(sizeof(kCases) / sizeof(kCases[0])));
}

TEST(InputMonitor, BitsGrowUntilTheResetAndStayThroughChecks)
{
  CKrUIImplEventHandlerQt monitor;
  Receiver receiver;
  EXPECT_FALSE(monitor.CheckEvents(true, true, true, true));
  QCoreApplication::sendEvent(&receiver, wheelEvent().get());
  QCoreApplication::sendEvent(&receiver, keyEvent(QEvent::KeyPress, Qt::Key_B, "b").get());
  EXPECT_TRUE(monitor.CheckEvents(false, true, false, false));
  EXPECT_TRUE(monitor.CheckEvents(false, false, false, true));
  EXPECT_TRUE(monitor.CheckEvents(false, true, false, false));
  EXPECT_FALSE(monitor.CheckEvents(false, false, true, false));
  monitor.ResetEvents();
  EXPECT_FALSE(monitor.CheckEvents(true, true, true, true));
  EXPECT_FALSE(monitor.CheckEvents(false, false, false, false));
}

TEST(InputMonitor, AMonitorMadeOffTheGuiThreadNeverSeesInput)
{
  std::unique_ptr<CKrUIImplEventHandlerQt> monitor;
  std::unique_ptr<QThread> thread(QThread::create([&] { monitor.reset(new CKrUIImplEventHandlerQt); }));
  thread->start();
  thread->wait();
  EXPECT_FALSE(monitor->IsWatching());
  Receiver receiver;
  QCoreApplication::sendEvent(&receiver, mouseEvent(QEvent::MouseMove).get());
  EXPECT_FALSE(monitor->CheckEvents(true, true, true, true));
}

TEST(InputMonitor, AGoneMonitorNoLongerWatches)
{
  Receiver receiver;
  {
    std::unique_ptr<CKrUIImplEventHandler> monitor(CreateEventHandler());
    QCoreApplication::sendEvent(&receiver, mouseEvent(QEvent::MouseMove).get());
    EXPECT_TRUE(monitor->CheckEvents(false, false, true, false));
  }
  // Delivered without the monitor's filter (which would now point at freed memory).
  QCoreApplication::sendEvent(&receiver, mouseEvent(QEvent::MouseMove).get());
  EXPECT_EQ(receiver.events, 2);
}

TEST(UserBreakExports, AreExportedWithCLinkage)
{
  using Function = bool (*)();
  auto userBreak = reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, "UserBreak"));
  auto install = reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, "installUserBreak"));
  ASSERT_NE(userBreak, nullptr);
  ASSERT_NE(install, nullptr);
  EXPECT_FALSE(userBreak());
}

TEST(UserBreakExports, TheKeyMonitorKeepsTheLastCharacterAndLetsKeysThrough)
{
  ASSERT_TRUE(installUserBreak());
  EXPECT_TRUE(installUserBreak());
  Receiver receiver;
  testing::internal::CaptureStdout();
  QCoreApplication::sendEvent(&receiver, keyEvent(QEvent::KeyPress, Qt::Key_A, "a").get());
  EXPECT_EQ(KrUserBreakLastKey(), 'a');
  QCoreApplication::sendEvent(&receiver, keyEvent(QEvent::KeyPress, Qt::Key_Left).get());
  EXPECT_EQ(KrUserBreakLastKey(), 255);
  QCoreApplication::sendEvent(&receiver, keyEvent(QEvent::KeyRelease, Qt::Key_A, "a").get());
  EXPECT_EQ(KrUserBreakLastKey(), 255);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "key!!\n...got a pressed key <97>\nkey!!\n");
  EXPECT_EQ(receiver.events, 3);
}
