// The application object: event delivery, translators, posted expressions and
// the queue of file-open requests that waits for the main window.
#include "app/KrApplication.h"

#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <memory>
#include <stdexcept>

namespace
{
// One application object for the test program, as the program entry has one.
class ApplicationEnvironment : public ::testing::Environment
{
public:
  // Order matters here: the platform and the socket folder are set before the application is
  // constructed, and SetApp comes last so that GetApp() returns a finished object.
  void SetUp() override
  {
    // Qt keeps references to argc and argv for the whole life of the application, so they are
    // static and not locals of this call.
    static int argc = 1;
    static char name[] = "nerith_app_tests";
    static char* argv[] = {name, nullptr};
    // Lets the tests run without a display, but keeps a platform that the caller has already
    // chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    // A temporary folder of its own keeps the test's sockets apart from those of a running
    // program.
    m_socketFolder = std::make_unique<QTemporaryDir>();
    CKrSingleApplication::SetPortFolder(m_socketFolder->path());
    m_app = std::make_unique<CKrApplication>(argc, argv);
    SetApp(m_app.get());
  }
  // Clears the global pointer before the object behind it goes. The folder is still there at that
  // point, since it is deleted only with the environment.
  void TearDown() override
  {
    SetApp(nullptr);
    m_app.reset();
  }

private:
  std::unique_ptr<QTemporaryDir> m_socketFolder;
  std::unique_ptr<CKrApplication> m_app;
};

// Registered while statics are initialised, so SetUp runs before the first test without a main
// function in this file. The test framework takes ownership of the object.
const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Throws from event() when it gets QEvent::User, either a kit error or a standard exception. Other
// events go to QObject as usual.
class Thrower : public QObject
{
public:
  enum Kind
  {
    kKitError,
    kOther
  };
  explicit Thrower(Kind kind) : m_kind(kind) {}
  bool event(QEvent* event) override
  {
    if (event->type() != QEvent::User)
      return QObject::event(event);
    if (m_kind == kKitError)
      throw OdError(eInvalidInput);
    throw std::runtime_error("unexpected");
  }

private:
  Kind m_kind;
};

// The handler is a plain function and cannot capture a local, so the count is static and the test
// resets it before use.
int s_unexpected = 0;
void countUnexpected() { ++s_unexpected; }
}

TEST(KrApplicationNotify, ForeignThreadsKitErrorsAndUnexpectedExceptions)
{
  // The thread is never started. Moving the object to it is enough to change its affinity, and
  // that is what notify has to notice.
  QThread worker;
  QObject foreign;
  foreign.moveToThread(&worker);
  QEvent event(QEvent::User);
  EXPECT_FALSE(GetApp()->notify(&foreign, &event)) << "an object of another thread gets nothing";

  // Kit errors pass through notify to the caller; only other exceptions are caught and turned into
  // a call of the handler.
  Thrower kitError(Thrower::kKitError);
  EXPECT_THROW(GetApp()->notify(&kitError, &event), OdError);

  CKrApplication::SetUnexpectedExceptionHandler(countUnexpected);
  Thrower other(Thrower::kOther);
  s_unexpected = 0;
  EXPECT_FALSE(GetApp()->notify(&other, &event));
  EXPECT_EQ(1, s_unexpected) << "the crash handler is raised instead of ending the program";
  CKrApplication::SetUnexpectedExceptionHandler(nullptr);
}

TEST(KrApplicationTranslators, ReplacingRemovesAndDeletesTheOldOnes)
{
  // A QPointer becomes null when its object is deleted, which makes the deletion visible. The
  // translator is not deleted here, because SetTranslators takes it over.
  QPointer<QTranslator> first = new QTranslator;
  OdArray<QTranslator*> list;
  list.push_back(first.data());
  GetApp()->SetTranslators(list);
  EXPECT_EQ(1u, GetApp()->Translators().size());
  GetApp()->SetTranslators(OdArray<QTranslator*>());
  EXPECT_TRUE(first.isNull()) << "a replaced translator is deleted";
  EXPECT_EQ(0u, GetApp()->Translators().size());
}

TEST(KrApplicationExpressions, PostedFirstInFirstOut)
{
  GetApp()->PostExpression(OdResBuf::newRb(5005, OdString(L"first")));
  GetApp()->PostExpression(OdResBuf::newRb(5005, OdString(L"second")));
  EXPECT_EQ(2u, GetApp()->PostedExpressionCount());
  // Each read also removes the expression, so the third call finds the queue empty and returns
  // null.
  EXPECT_EQ(OdString(L"first"), GetApp()->GetPostedExpr()->getString());
  EXPECT_EQ(OdString(L"second"), GetApp()->GetPostedExpr()->getString());
  EXPECT_TRUE(GetApp()->GetPostedExpr().isNull());
}

TEST(KrSingleApplication, FileOpenRequestsWaitForTheWindowAndArriveOnceEach)
{
  CKrApplication* app = GetApp();
  QStringList received;
  // The lambda writes to a local list, so the connection has to be cut before the test returns;
  // the application lives on.
  const QMetaObject::Connection connection = QObject::connect(
      app, &CKrSingleApplication::messageReceived, [&received](const QString& message, bool&) { received << message; });
  // Reset because the flag is static; the true expected below can then come only from the two
  // events.
  CKrSingleApplication::m_bOpenFileOnStartUp = false;
  for (const char* file : {"/d/one.dxf", "/d/two words.dxf"})
  {
    QFileOpenEvent open(QString::fromUtf8(file));
    EXPECT_FALSE(app->event(&open));
  }
  EXPECT_TRUE(CKrSingleApplication::m_bOpenFileOnStartUp);
  // Ten rounds give a request sent too early the chance to show up.
  for (int i = 0; i < 10; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(received.isEmpty()) << "nothing goes out before there is a window";

  QMainWindow window;
  app->setActivationWindow(&window);
  // Polls for at most 50 rounds of 10 ms, about half a second, and stops as soon as both requests
  // are in.
  for (int i = 0; i < 50 && received.size() < 2; ++i)
  {
    QThread::msleep(10);
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(2, received.size());
  // Sorted so that the test does not depend on the order of arrival.
  received.sort();
  // A request arrives as a command line: the quoted program path, a space and the quoted file. The
  // quotes keep the name with a space in one piece.
  const QString program = QLatin1Char('"') + QCoreApplication::applicationFilePath() + QStringLiteral("\" ");
  EXPECT_EQ(program + QStringLiteral("\"/d/one.dxf\""), received[0]);
  EXPECT_EQ(program + QStringLiteral("\"/d/two words.dxf\""), received[1]);
  for (int i = 0; i < 10; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(2, received.size()) << "each request arrives once";
  // The window is a local, so the application has to let go of it before it is destroyed.
  app->setActivationWindow(nullptr);
  QObject::disconnect(connection);
}

TEST(KrSingleApplication, OpenPortReceivesAHandOverIntact)
{
  CKrApplication* app = GetApp();
  app->initialize(false);
  EXPECT_TRUE(app->isRunning());
  QStringList received;
  const QMetaObject::Connection connection = QObject::connect(
      app, &CKrSingleApplication::messageReceived, [&received](const QString& message, bool&) { received << message; });
  // Escaped quotes, letters outside ASCII and a trailing space would show any change made on the
  // way.
  const QString message = QStringLiteral("\"/opt/ombrel\" \"/home/u/a \\\"b\\\" Grüße.dxf\" ");
  // The sender blocks until the receiver answers, so it runs on a thread of its own.
  bool delivered = false;
  std::unique_ptr<QThread> sender(QThread::create([&]() { delivered = app->sendMessage(message, 5000); }));
  sender->start();
  QElapsedTimer timer;
  timer.start();
  // The port answers from this thread's event loop, so the loop must keep turning or the sender
  // would block until its 5 seconds are up. The limit of 10 seconds is longer, so a failed send
  // ends first.
  while (!sender->isFinished() && timer.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Has to come before delivered is read, since the other thread writes it.
  sender->wait();
  QObject::disconnect(connection);
  EXPECT_TRUE(delivered);
  ASSERT_EQ(1, received.size());
  EXPECT_EQ(message, received.front());
}

#include "mainwindow/KrMainWindowImpl.h"

#include <sys/socket.h>
#include <unistd.h>

TEST(KrSingleApplication, AHandOverMessageSplitsBackIntoItsArguments)
{
  // The awkward cases are quotes within a name, a text that looks like the border between two
  // arguments, an empty argument and a lone quote.
  const QStringList arguments{QStringLiteral("/opt/ombrel"), QStringLiteral("/home/u/a \"b\" c.dwg"),
                              QStringLiteral("x\" \"y"), QString(), QStringLiteral("\""), QStringLiteral("Grüße.dxf")};
  const QString message = CKrSingleApplication::HandOverMessage(arguments);
  // Quotes inside an argument are doubled, so x" "y travels as "x"" ""y" and the splitter can tell
  // it from two arguments.
  EXPECT_TRUE(message.startsWith(QStringLiteral("\"/opt/ombrel\" \"/home/u/a \"\"b\"\" c.dwg\"")));
  EXPECT_EQ(arguments, KrHandOverArguments(message));
}

namespace
{
// A Qt message handler is a plain function, so it reaches the test's list through this pointer.
// While it is null, messages are dropped.
QStringList* s_logged = nullptr;
void logTo(QtMsgType, const QMessageLogContext&, const QString& text)
{
  if (s_logged)
    *s_logged << text;
}
}

TEST(KrSingleApplication, OnlyAProcessOfThisUserMayHandOverAndARefusalIsLogged)
{
  QStringList logged;
  s_logged = &logged;
  const QtMessageHandler previous = qInstallMessageHandler(logTo);
  int pair[2] = {-1, -1};
  // Both ends belong to this process, so the peer's user is the current one.
  ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
  EXPECT_TRUE(CKrSingleApplication::AcceptHandOverPeer(pair[0])) << "this process is of this user";
  EXPECT_TRUE(logged.isEmpty());
  int pipeEnds[2] = {-1, -1};
  ASSERT_EQ(0, ::pipe(pipeEnds));
  // No peer credentials: refused like a process of another user.
  EXPECT_FALSE(CKrSingleApplication::AcceptHandOverPeer(pipeEnds[0]));
  EXPECT_FALSE(CKrSingleApplication::AcceptHandOverPeer(-1));
  // The earlier handler goes back before the pointer is cleared and the list goes out of scope.
  // The two lines expected come from the pipe and from descriptor -1; the accepted peer logs
  // nothing.
  qInstallMessageHandler(previous);
  s_logged = nullptr;
  EXPECT_EQ(2, logged.size());
  for (int fd : {pair[0], pair[1], pipeEnds[0], pipeEnds[1]})
    ::close(fd);
}

#include <QDockWidget>
#include <QMenuBar>

TEST(KrHubDisableUI, NestedRequestsAndTheCommandWindow)
{
  QMainWindow window;
  auto* commands = new QDockWidget(&window);
  // Only this object name sets the command window apart from the other dock.
  commands->setObjectName(QStringLiteral("CommandWindow"));
  commands->setWidget(new QWidget);
  auto* palette = new QDockWidget(&window);
  palette->setWidget(new QWidget);
  window.menuBar()->addMenu(QStringLiteral("File"));
  GetApp()->SetMainFrameImpl(&window);
  CKrSystemServicesImpl* hub = GetApp()->GetKrSystemServicesImpl();

  // With the second argument false, the command window and the menu bar stay usable and only the
  // palette is disabled.
  hub->DisableUI(true, false, false);
  EXPECT_FALSE(palette->widget()->isEnabled());
  EXPECT_TRUE(commands->widget()->isEnabled()) << "the command line stays usable";
  EXPECT_TRUE(window.menuBar()->isEnabled());
  // Requests are counted: the one above makes 1, this makes 2, the next call goes back to 1 and
  // the last to 0. Only at 0 is the palette enabled again.
  hub->DisableUI(true, true, false);
  hub->DisableUI(false, true, false);
  EXPECT_FALSE(palette->widget()->isEnabled()) << "one request is still open";
  hub->DisableUI(false, false, false);
  EXPECT_TRUE(palette->widget()->isEnabled());
  EXPECT_EQ(0, CKrSystemServicesImpl::DisableUICount());

  // With the second argument true, the command window and the menu bar are disabled too, and the
  // matching call brings both back.
  hub->DisableUI(true, true, false);
  EXPECT_FALSE(commands->widget()->isEnabled());
  EXPECT_FALSE(window.menuBar()->isEnabled());
  hub->DisableUI(false, true, false);
  EXPECT_TRUE(commands->widget()->isEnabled());
  EXPECT_TRUE(window.menuBar()->isEnabled());
  GetApp()->SetMainFrameImpl(nullptr);
}
