// The main window's events over a fake hub: the close button that asks for
// the exit command, posted open and close requests, status tips, drags and
// drops of files, and command lines of a second start with quotes in them.
#include "mainwindow/KrDlgPassword.h"
#include "mainwindow/KrMainWindowImpl.h"

#include "MainWindowFakes.h"

#include <kernel/KrCustomEvent.h>
#include <kernel/KrDocumentWindow.h>

#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace
{
// Handling one event may post another, so a single round might not be enough. The number of rounds
// is fixed; nothing here waits for a condition.
void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject
{
public:
  explicit EventCounter(int type) : m_type(type) {}
  // Returning false lets the event go on to the watched object, so counting does not change what
  // the window does. The document is read here because the event is gone once it has been
  // delivered.
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (int(event->type()) == m_type)
    {
      ++count;
      document = CKrCustomEvent::DocumentOf(event);
    }
    return false;
  }
  int count = 0;
  CKrDocument* document = nullptr;

private:
  int m_type;
};

// A drawing window as the documents make it: a widget that shows a document.
class DrawingWindow : public QWidget, public CKrDocumentWindow
{
public:
  explicit DrawingWindow(CKrDocument* document) : m_pDocument(document) {}
  void setCurrentFile(const CKrString&, bool) override {}
  QWidget* GetQWidget() override { return this; }
  CKrDocument* GetDocument() override { return m_pDocument; }

private:
  CKrDocument* m_pDocument;
};

// The window is not made in SetUp but by window(), so that a test can arrange things first, such
// as a status bar factory. TearDown destroys it while the hub, its scope and the command recorder
// still exist.
class MainWindowEventsTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odInitialize(nullptr); }
  void TearDown() override { m_window.reset(); }

  // Builds a new window on each call, destroying an earlier one, so a test calls it once and keeps
  // the reference. Showing and settling give the window its real geometry, which the drop tests
  // need to find positions.
  CKrMainWindowImpl& window()
  {
    m_window = std::make_unique<CKrMainWindowImpl>();
    m_hub.mainFrame = m_window.get();
    m_window->show();
    settle();
    return *m_window;
  }
  // An existing file in the test's folder.
  QString file(const QString& name)
  {
    const QString path = m_folder.filePath(name);
    // The file stays empty and is closed when the stream object goes out of scope; just its name
    // and existence matter to these tests.
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    return path;
  }
  // A drop reaches the widget that took the drag's entry, as in a real drag.
  static bool drop(QWidget& target, const QPoint& position, const QMimeData* data)
  {
    QDragEnterEvent enter(position, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(position, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &dropped);
    return dropped.isAccepted();
  }
  static std::unique_ptr<QMimeData> filesData(const QStringList& paths)
  {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
      urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
  }

  QTemporaryDir m_folder;
  MainWindowHub m_hub;
  HubScope m_scope{&m_hub};
  CommandRecorder m_commands;
  std::unique_ptr<CKrMainWindowImpl> m_window;
};
} // namespace

TEST_F(MainWindowEventsTest, TheCloseButtonAsksForTheExitCommandAndTheWindowStays)
{
  CKrMainWindowImpl& main = window();
  WindowedDocument document(0);
  m_hub.list.active = &document;
  EventCounter exits(CKrMainWindowImpl::kExitRequestEvent);
  main.installEventFilter(&exits);
  // A false result means that the window refused the close event. The exit request is posted
  // rather than sent, so it is counted after settling.
  EXPECT_FALSE(main.close());
  settle();
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(m_hub.userBreak) << "running work is asked to stop";
  EXPECT_EQ(1, exits.count);
  EXPECT_EQ(&document, exits.document) << "the exit request names the active document";
  main.removeEventFilter(&exits);
  // The document dies at the end of this body, before TearDown destroys the window, so the hub
  // must not keep pointing to it.
  m_hub.list.active = nullptr;
}

TEST_F(MainWindowEventsTest, PostedRequestsOpenASetOfDrawingsAndCloseADocument)
{
  CKrMainWindowImpl& main = window();
  // A set opens in its order with its flag, also while a modal window is open.
  QEvent blocked(QEvent::WindowBlocked);
  QCoreApplication::sendEvent(&main, &blocked);
  auto* request = new CKrOpenDocumentsRequest;
  request->m_flag = 2;
  // The set names b before a, and the expected order of opening is a, then b.
  request->m_paths = {QStringLiteral("/d/b.dwg"), QStringLiteral("/d/a.dwg")};
  QCoreApplication::postEvent(&main, new CKrCustomEvent(CKrMainWindowImpl::kOpenDocumentsEvent, nullptr, request));
  settle();
  EXPECT_EQ((QStringList{QStringLiteral("/d/a.dwg"), QStringLiteral("/d/b.dwg")}), m_hub.list.opened);
  // The flag 2 from the request is passed on with each of the two drawings, and both open with the
  // same kind.
  EXPECT_EQ((std::vector<int>{2, 2}), m_hub.list.openExtras);
  EXPECT_EQ((std::vector<int>{32, 32}), m_hub.list.openKinds);
  QEvent unblocked(QEvent::WindowUnblocked);
  QCoreApplication::sendEvent(&main, &unblocked);

  WindowedDocument open(0);
  // This document is never entered in the hub's list. Its close request is posted first, so it is
  // also shown that skipping it does not hold up the next one.
  WindowedDocument gone(1);
  m_hub.list.documents = {&open};
  QCoreApplication::postEvent(&main, new CKrCustomEvent(CKrMainWindowImpl::kCloseDocumentEvent, &gone));
  QCoreApplication::postEvent(&main, new CKrCustomEvent(CKrMainWindowImpl::kCloseDocumentEvent, &open));
  settle();
  EXPECT_EQ(std::vector<CKrDocument*>{&open}, m_hub.list.closed) << "a document no longer open is left alone";
}

namespace
{
// A status bar that keeps the texts it is given.
class RecordingBar : public QStatusBar, public CKrStatusBar
{
public:
  explicit RecordingBar(QWidget* parent) : QStatusBar(parent) {}
  void StartProgressor(const CKrString&) override {}
  void StopProgressor() override {}
  void MeterProgress(double) override {}
  CKrString GetText(bool) const override { return CKrString(); }
  // Keeps the side along with the text, so a test can tell the left field from the other one.
  void SetText(const CKrString& text, bool left) override { texts << QPair<QString, bool>(text.toQString(), left); }
  void RefreshCoords(const OdGePoint3d&, bool, const OdGePoint3d*) override {}
  QWidget* GetQWidget() override { return this; }
  WId GetWindowHandle() const override { return 0; }
  QList<QPair<QString, bool>> texts;
};
} // namespace

TEST_F(MainWindowEventsTest, AStatusTipGoesToTheLeftFieldOfTheStatusBar)
{
  RecordingBar* bar = nullptr;
  // The factory must be in place before the window is made, because the window asks it for its
  // bar. It captures a local by reference, so it is removed again as soon as the window exists.
  // The bar is a child of the window and is deleted with it.
  KrSetStatusBarFactory([&bar](CKrMainWindowImpl* main) { return bar = new RecordingBar(main); });
  CKrMainWindowImpl& main = window();
  KrSetStatusBarFactory(nullptr);
  ASSERT_NE(nullptr, bar);
  QStatusTipEvent tip(QStringLiteral("Draws a line"));
  EXPECT_TRUE(QCoreApplication::sendEvent(&main, &tip));
  ASSERT_EQ(1, bar->texts.size());
  EXPECT_EQ(QStringLiteral("Draws a line"), bar->texts.front().first);
  EXPECT_TRUE(bar->texts.front().second);
}

TEST_F(MainWindowEventsTest, AStatusTipWithoutAStatusBarIsSwallowed)
{
  CKrMainWindowImpl& main = window();
  ASSERT_EQ(nullptr, main.GetStatusBar());
  QStatusTipEvent tip(QStringLiteral("Draws a line"));
  // Setting the flag beforehand makes the refusal visible: sendEvent returns true because the
  // window handled the tip, while the flag ends up cleared.
  tip.accept();
  EXPECT_TRUE(QCoreApplication::sendEvent(&main, &tip));
  EXPECT_FALSE(tip.isAccepted());
}

TEST_F(MainWindowEventsTest, ADragQualifiesByItsFirstOpenableFile)
{
  const QString drawing = file(QStringLiteral("PLAN.DWG"));
  const QString text = file(QStringLiteral("notes.txt"));
  const QString bare = file(QStringLiteral("README"));
  const QString script = file(QStringLiteral("setup.scr"));
  struct Case
  {
    const char* name;
    QStringList paths;
    bool insideCommand;
    bool valid;
  };
  // One openable file is enough, wherever it stands in the list: notes.txt followed by PLAN.DWG
  // qualifies, and the suffix counts in capitals too. The file has to exist, so missing.dwg fails
  // despite its suffix. A running command refuses even a drawing that would otherwise qualify.
  const Case cases[] = {
      {"CapitalSuffixBesideAText", {text, drawing}, false, true},
      {"Script", {script}, false, true},
      {"OnlyAText", {text}, false, false},
      {"NameWithoutADot", {bare}, false, false},
      {"MissingFile", {m_folder.filePath(QStringLiteral("missing.dwg"))}, false, false},
      {"FolderNamedLikeADrawing", {m_folder.path()}, false, false},
      {"WhileACommandRuns", {drawing}, true, false},
  };
  CKrMainWindowImpl& main = window();
  for (const Case& c : cases)
  {
    WindowedDocument document(0);
    document.insideCommand = c.insideCommand;
    m_hub.list.active = &document;
    const std::unique_ptr<QMimeData> data = filesData(c.paths);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The event starts out refused, so an accepted state afterwards must come from the window and
    // not from a default.
    enter.ignore();
    EXPECT_EQ(c.valid, CKrMainWindowImpl::checkForValidDDEvent(&enter)) << c.name;
    QCoreApplication::sendEvent(&main, &enter);
    EXPECT_EQ(c.valid, enter.isAccepted()) << c.name;
    // Leaving ends the drag, so that the next case starts without one in progress.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&main, &leave);
    m_hub.list.active = nullptr;
  }
}

TEST_F(MainWindowEventsTest, DroppedFilesOpenUnlessTheyLandOnADrawingOrAreGeometry)
{
  CKrMainWindowImpl& main = window();
  const QString drawing = file(QStringLiteral("PLAN.DWG"));
  const QString text = file(QStringLiteral("notes.txt"));

  // Onto the window's own area (the command window at the bottom): every file goes to the documents.
  const QPoint free = main.GetCommandWindowDock()->geometry().center();
  std::unique_ptr<QMimeData> data = filesData({drawing, text});
  EXPECT_TRUE(drop(main, free, data.get()));
  EXPECT_EQ((QStringList{drawing, text}), m_hub.list.opened);

  // Geometry dragged out of a drawing is refused.
  m_hub.list.opened.clear();
  data = filesData({drawing});
  // The file is the same one that was opened above, so the text alone makes the difference here.
  data->setText(QStringLiteral("._dropgeometry"));
  EXPECT_FALSE(drop(main, free, data.get()));
  EXPECT_TRUE(m_hub.list.opened.isEmpty());

  // Onto an open drawing: the drawing's window handles it, the main window opens nothing.
  WindowedDocument document(0);
  m_hub.list.documents = {&document};
  // The canvas is created on the heap and remains the test's to delete, after RemoveWindow has
  // taken it out of the main window.
  auto* canvas = new DrawingWindow(&document);
  QWidget* frame = main.AddWindow(canvas);
  frame->show();
  settle();
  // The drop is sent to the main window, so the middle of the canvas has to be expressed in the
  // main window's coordinates. The assertion after it makes sure that the canvas, and not its
  // frame or another widget, lies at that point.
  const QPoint onDrawing = canvas->mapTo(&main, canvas->rect().center());
  ASSERT_EQ(canvas, main.childAt(onDrawing));
  data = filesData({drawing});
  // The drop is accepted and yet the hub opens nothing, which tells this case from the refused
  // geometry.
  EXPECT_TRUE(drop(main, onDrawing, data.get()));
  EXPECT_TRUE(m_hub.list.opened.isEmpty());
  main.RemoveWindow(canvas);
  delete canvas;
}

TEST_F(MainWindowEventsTest, ACommandLineWithQuotesInItsArgumentsOpensTheNamedDrawing)
{
  CKrMainWindowImpl& main = window();
  const QString drawing = file(QStringLiteral("a \"b\" c.dxf"));
  QString quoted = drawing;
  // Inside a quoted argument each quote is written twice, so the name a "b" c.dxf travels as a
  // ""b"" c.dxf and has to come out with single quotes again.
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  bool handled = false;
  main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\"").arg(quoted), handled);
  settle();
  EXPECT_TRUE(handled);
  EXPECT_EQ(QStringList{drawing}, m_hub.list.opened);

  // Starting from true shows that handleMessage itself clears the flag for a message it cannot
  // read. The number of opened drawings stays at the one from before.
  handled = true;
  main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1").arg(drawing), handled);
  EXPECT_FALSE(handled) << "an argument never closed";
  EXPECT_EQ(1, m_hub.list.opened.size());
}

TEST_F(MainWindowEventsTest, ADrawingNamedWhileADialogIsOpenOpensOnceTheDialogCloses)
{
  CKrMainWindowImpl& main = window();
  const QString drawing = file(QStringLiteral("waiting.dwg"));
  // The documents know a drawing once it is open.
  WindowedDocument current(0);
  m_hub.list.active = &current;
  CKrDlgPassword dialog(QStringLiteral("other.dwg"), nullptr);
  QStringList openedWhileOpen;
  bool handled = false;
  // The timer fires inside the dialog's own loop. The same drawing is named twice there, and the
  // queue must keep it once. Settling before the list is copied gives an opening that came too
  // early the chance to show.
  QTimer::singleShot(0, [&] {
    main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\"").arg(drawing), handled);
    main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\"").arg(drawing), handled);
    settle();
    openedWhileOpen = m_hub.list.opened;
    dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->click();
  });
  dialog.exec();
  // The queued drawing opens from the event loop after the dialog has gone, so the events have to
  // run before the list is checked.
  settle();
  EXPECT_TRUE(handled);
  EXPECT_TRUE(openedWhileOpen.isEmpty()) << "nothing opens behind the dialog";
  EXPECT_EQ(QStringList{drawing}, m_hub.list.opened) << "once, after the dialog";
  EXPECT_TRUE(main.QueuedDocuments().isEmpty());
  m_hub.list.active = nullptr;
}

TEST(KrHandOverArguments, DoubledQuotesAndMalformedMessages)
{
  struct Case
  {
    const char* name;
    QString message;
    QStringList arguments;
  };
  // A doubled quote is read as one quote before a closing quote is looked for. So in "x"" ""y.dwg"
  // the middle does not split the argument, and the result is x" "y.dwg. Four quotes in a row are
  // an argument that holds a single quote. Blanks around and between arguments do not count. One
  // malformed spot discards everything: the unclosed message gives an empty list although its
  // first argument was complete, the same result as for an empty message.
  const Case cases[] = {
      {"DoubledQuote", QStringLiteral("\"/bin/ombrel\" \"/a \"\"b\"\" c.dwg\""),
       QStringList{QStringLiteral("/bin/ombrel"), QStringLiteral("/a \"b\" c.dwg")}},
      {"SeparatorInsideAnArgument", QStringLiteral("\"/bin/ombrel\" \"x\"\" \"\"y.dwg\""),
       QStringList{QStringLiteral("/bin/ombrel"), QStringLiteral("x\" \"y.dwg")}},
      {"OnlyAQuote", QStringLiteral("\"\"\"\""), QStringList{QStringLiteral("\"")}},
      {"TrailingAndLeadingBlanks", QStringLiteral("  \"a\"   \"b\"  "),
       QStringList{QStringLiteral("a"), QStringLiteral("b")}},
      {"Unclosed", QStringLiteral("\"/bin/ombrel\" \"/a.dwg"), QStringList()},
      {"TextAfterAQuote", QStringLiteral("\"/bin/ombrel\"x \"/a.dwg\""), QStringList()},
      {"BareWordBetween", QStringLiteral("\"/bin/ombrel\" -p \"/a.dwg\""), QStringList()},
      {"Empty", QString(), QStringList()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.arguments, KrHandOverArguments(c.message)) << c.name;
}
