// The document window: its parts and their places, the title, panning by
// the scroll bars, the keys, the close button and what a drop sends.
#include "documents/KrDocumentWindowImpl.h"

#include "documents/KrTabBar.h"

#include "DocumentWindowFakes.h"

#include <kernel/KrFileData.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrPendingDrops.h>
#include <kernel/KrResources.h>

#include <maker/KrDisplayDeviceImpl.h>
#include <maker/KrDrawingCanvas.h>
#include <maker/KrViewImpl.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace
{
// Surrounds one window with fakes for the hub, the database and the document. The window itself is
// made at the first call of window(), so a test can change preferences or fakes before the
// constructor runs.
class DocumentWindow : public ::testing::Test
{
protected:
  // The window's document is also the active one here. Tests that need the two to differ put
  // another document into m_hub.documents.active. A full path setting of 0 makes titles show the
  // bare file name.
  void SetUp() override
  {
    m_hub.frame = std::make_unique<FakeMainFrame>();
    m_hub.frame->commandLine = std::make_unique<QLineEdit>();
    m_hub.documents.active = &m_document;
    m_document.setDatabase(&m_database);
    m_document.setNumber(7);
    m_hub.profiles.profile.preferences.display.SetDisplayScrollBars(true);
    m_hub.profiles.profile.preferences.display.SetDisplayLayoutTabs(true);
    m_hub.profiles.profile.preferences.user.SetUseFullPath(0);
    CKrDocumentWindowImpl::SetRefEditNameSource(nullptr);
  }
  void TearDown() override
  {
    // The window goes while the document and the hub it uses still exist. The two static settings
    // are then cleared, so that the next test does not inherit them and the resources pointer does
    // not outlast m_resources.
    m_window.reset();
    CKrDocumentWindowImpl::SetRefEditNameSource(nullptr);
    SetKrResources(nullptr);
  }
  CKrDocumentWindowImpl& window()
  {
    if (!m_window)
    {
      m_window = std::make_unique<CKrDocumentWindowImpl>(&m_document);
      // The unique_ptr owns the window. With the attribute left on, an accepted close would delete
      // the window as well, and the tests could not look at it afterwards.
      m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *m_window;
  }
  // A file of that name in the temporary folder.
  QString file(const QString& name)
  {
    // A subfolder in the name must exist already, since opening a file does not create folders.
    // The same few bytes are written whatever the extension, and a second call with the same name
    // writes the file anew.
    const QString path = m_files.path() + QLatin1Char('/') + name;
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("0\nEOF\n");
    return path;
  }
  // The product switches of a resources object with those settings.
  void useResources(const QString& settings)
  {
    QFile ini(m_files.path() + QStringLiteral("/product.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(settings.toUtf8());
    // Closing flushes the text to disk before the resources object is built on that folder.
    ini.close();
    m_resources = std::make_unique<CKrResourcesImpl>(m_files.path());
    SetKrResources(m_resources.get());
  }

  FakeHub m_hub;
  // Declared after the hub and so destroyed before it, which keeps the scope from outliving the
  // hub it points to.
  HubScope m_scope{&m_hub};
  FakeDatabase m_database;
  FakeDocument m_document;
  CommandRecorder m_commands;
  QTemporaryDir m_files;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  std::unique_ptr<CKrDocumentWindowImpl> m_window;
};

// --- Parts and places -------------------------------------------------------

TEST_F(DocumentWindow, ANewWindowCentresBothBarsAndIsRestoredMaximized)
{
  CKrDocumentWindowImpl& w = window();
  for (QScrollBar* bar : {w.GetHorizontalScroller(), w.GetVerticalScroller()})
  {
    // The range of 0 to 1000 with 500 as its middle is what the panning tests reckon from: 500 is
    // the resting place, and each end is 500 steps away.
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_EQ(bar->value(), 500);
    EXPECT_EQ(bar->pageStep(), 30);
    EXPECT_EQ(bar->singleStep(), 10);
    EXPECT_TRUE(bar->hasTracking());
  }
  EXPECT_EQ(w.GetSavedWndState(), Qt::WindowStates(Qt::WindowMaximized));
  EXPECT_TRUE(w.acceptDrops());
  // Closing a drawing window must not count towards the application quitting with its last window.
  EXPECT_TRUE(w.testAttribute(Qt::WA_QuitOnClose) == false);
  EXPECT_EQ(static_cast<CKrTabBar*>(w.GetTabBar())->tabText(0), QStringLiteral("Model"));
  ASSERT_NE(w.GetOverallWindow(), nullptr);
  EXPECT_EQ(w.GetOverallWindow()->parentWidget(), &w);
  EXPECT_EQ(w.GetDocument(), &m_document);
}

TEST_F(DocumentWindow, ScrollBarsStartHiddenWhenThePreferenceSaysSo)
{
  // Set before the first call of window(), because the test looks at what the constructor makes of
  // the preference.
  m_hub.profiles.profile.preferences.display.SetDisplayScrollBars(false);
  CKrDocumentWindowImpl& w = window();
  EXPECT_TRUE(w.GetHorizontalScroller()->isHidden());
  EXPECT_TRUE(w.GetVerticalScroller()->isHidden());
}

TEST_F(DocumentWindow, ArrangeWindowsPlacesTabsBarsAndCanvas)
{
  struct Case
  {
    const char* name;
    bool bars, tabs;
    QRect canvas, horizontal, vertical;
  };
  CKrDocumentWindowImpl& w = window();
  auto* tabBar = static_cast<CKrTabBar*>(w.GetTabBar());
  // The height of a tab is also the thickness of both scroll bars, so t appears in each of the
  // expected rectangles.
  const int t = tabBar->tabRect(tabBar->count() - 1).height();
  const int s = tabBar->tabSizeHint(0).width();
  const int width = 900, height = 600;
  // With both bars and tabs shown, the tabs may take two thirds of the width, here 600 of 900, and
  // the horizontal bar starts there.
  const int d = (2 * width) / 3;
  // With t = 25, the first row gives a canvas of 875 by 575 and a horizontal bar at x = 600 that
  // is 900 - 25 - 600 = 275 long. Without tabs the bar starts at 0 and is 875 long.
  const Case cases[] = {
      {"BarsAndTabs", true, true, QRect(0, 0, width - t, height - t), QRect(d, height - t, width - t - d, t),
       QRect(width - t, 0, t, height - t)},
      {"BarsOnly", true, false, QRect(0, 0, width - t, height - t), QRect(0, height - t, width - t, t),
       QRect(width - t, 0, t, height - t)},
      {"TabsOnly", false, true, QRect(0, 0, width, height - t), QRect(), QRect()},
      {"Neither", false, false, QRect(0, 0, width, height), QRect(), QRect()},
  };
  for (const Case& c : cases)
  {
    // One window serves all four cases, so ArrangeWindows has to read both preferences afresh at
    // each call.
    m_hub.profiles.profile.preferences.display.SetDisplayScrollBars(c.bars);
    m_hub.profiles.profile.preferences.display.SetDisplayLayoutTabs(c.tabs);
    w.resize(width, height);
    w.ArrangeWindows();
    EXPECT_EQ(w.GetOverallWindow()->geometry(), c.canvas) << c.name;
    // The tab bar's place is checked even where tabs are switched off. Its width is that of one
    // tab, cut to d when the scroll bars are on and to the window's width when they are off.
    EXPECT_EQ(tabBar->geometry(), QRect(0, height - t, std::min(s, c.bars ? d : width), t)) << c.name;
    // The rows without bars hold empty rectangles that only fill the table, so they are not
    // compared.
    if (c.bars)
    {
      EXPECT_EQ(w.GetHorizontalScroller()->geometry(), c.horizontal) << c.name;
      EXPECT_EQ(w.GetVerticalScroller()->geometry(), c.vertical) << c.name;
      const QRect h = c.horizontal;
      // The page step grows as the horizontal bar gets shorter than the canvas is high. With t =
      // 25 and a bar 275 long it is 30 / (275 / 575), which is 62.7 and is cut to 62.
      EXPECT_EQ(w.GetHorizontalScroller()->pageStep(), int(30 / (double(h.width()) / double(height - t))))
          << c.name;
    }
  }
}

TEST_F(DocumentWindow, AHorizontalBarWithoutLengthKeepsItsPageStep)
{
  CKrDocumentWindowImpl& w = window();
  auto* tabBar = static_cast<CKrTabBar*>(w.GetTabBar());
  const int t = tabBar->tabRect(0).height();
  // Three tab heights wide: two thirds of it is exactly where the vertical bar begins.
  w.resize(3 * t, 200);
  // With t = 25 the window is 75 wide, the tabs end at 50 and the bar is 75 - 25 - 50 = 0 long.
  // The page step formula would then divide by a ratio of zero, so the old step has to stay.
  const int before = w.GetHorizontalScroller()->pageStep();
  w.ArrangeWindows();
  EXPECT_EQ(w.GetHorizontalScroller()->pageStep(), before);
}

// --- Title ------------------------------------------------------------------

TEST_F(DocumentWindow, TitleRules)
{
  struct Case
  {
    const char* name;
    int fullPath;
    QString file;
    bool readOnly;
    QString title;
  };
  const QString existing = file(QStringLiteral("plan.dxf"));
  // The temporary folder may itself be reached through a link. The window reports the resolved
  // path, so the expected value has to be resolved too.
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  const QString sep = QDir::separator();
  // The empty first part makes the joined path begin with a separator. With one-character
  // separators the path is 23 characters long, above both limits used below.
  const QString deep = QStringList{QString(), QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("ccc"),
                                   QStringLiteral("dddd"), QStringLiteral("plan.dwg")}
                           .join(sep);
  // A limit of 0 gives the file name alone, any other value here is a length the path is measured
  // against. At 14 only the first folder stays before the dots, at 20 the first three do, and the
  // file name stays whole in both. The [*] is Qt's placeholder for the mark of a modified window,
  // and windowTitle() returns it as written.
  const Case cases[] = {
      {"FileNameOnly", 0, existing, false, QStringLiteral("plan.dxf[*]")},
      {"ReadOnlyMarkFollowsThePlaceholder", 0, existing, true, QStringLiteral("plan.dxf[*]- Read Only")},
      {"NewDrawingName", 0, QStringLiteral("Drawing1.dwg"), false, QStringLiteral("Drawing1.dwg[*]")},
      {"ShortPathWhole", 200, existing, false, existing + QStringLiteral("[*]")},
      {"ShortenedTo14", 14, deep, false, sep + QStringLiteral("a") + sep + QStringLiteral("...") + sep +
                                             QStringLiteral("plan.dwg[*]")},
      {"ShortenedTo20", 20, deep, false,
       QStringList{QString(), QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("ccc"),
                   QStringLiteral("..."), QStringLiteral("plan.dwg")}
               .join(sep) +
           QStringLiteral("[*]")},
      {"TooFewPartsToShorten", 3, QStringLiteral("a") + sep + QStringLiteral("plan.dwg"), false,
       QStringLiteral("a") + sep + QStringLiteral("plan.dwg[*]")},
  };
  for (const Case& c : cases)
  {
    m_hub.profiles.profile.preferences.user.SetUseFullPath(c.fullPath);
    // The same window takes each row in turn, so a title must not keep anything of the previous
    // one, such as the read-only mark.
    window().setCurrentFile(c.file, c.readOnly);
    EXPECT_EQ(window().windowTitle(), c.title) << c.name;
  }
  window().setCurrentFile(existing, false);
  EXPECT_EQ(window().currentFile(), canonical);
  EXPECT_EQ(window().userFriendlyCurrentFile(), QStringLiteral("plan.dxf"));
  // No such file exists on disk, so there is no canonical path to resolve and the name is kept as
  // it was given.
  window().setCurrentFile(QStringLiteral("Drawing1.dwg"), false);
  EXPECT_EQ(window().currentFile(), QStringLiteral("Drawing1.dwg"));
}

TEST_F(DocumentWindow, AReferenceEditedInPlaceLeadsTheTitle)
{
  // The source is a static callback that gets the window's database. The cast holds because the
  // fixture gives the document a FakeDatabase.
  CKrDocumentWindowImpl::SetRefEditNameSource(
      [](CKrDatabase* database) { return static_cast<FakeDatabase*>(database)->refEditName; });
  const QString drawing = file(QStringLiteral("house.dxf"));
  m_database.refEditName = L"Door";
  window().setCurrentFile(drawing, true);
  EXPECT_EQ(window().windowTitle(), QStringLiteral("Door-in-house.dxf[*]- Read Only"));
  // No name, or no reference-edit history: the plain title.
  m_database.refEditName = CKrString();
  // The title is built anew by this call, so changing the name in the database has to be followed
  // by it.
  window().setCurrentFile(drawing, false);
  EXPECT_EQ(window().windowTitle(), QStringLiteral("house.dxf[*]"));
  m_database.refEditName = L"Door";
  // The name is set again here, so the missing history alone must be enough to drop the prefix.
  m_database.history.hasRefEdit = false;
  window().setCurrentFile(drawing, false);
  EXPECT_EQ(window().windowTitle(), QStringLiteral("house.dxf[*]"));
}

TEST_F(DocumentWindow, TheFrameShowsThePlainFileName)
{
  QWidget frame;
  // Gives the window a parent whose title can be read. The file is set as read-only, yet the
  // parent's title carries neither that mark nor the placeholder.
  window().setParent(&frame);
  window().setCurrentFile(file(QStringLiteral("site.dxf")), true);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("site.dxf"));
  // The frame is a local object and would delete its children when it goes. Detaching the window
  // first leaves it to m_window alone.
  window().setParent(nullptr);
}

TEST_F(DocumentWindow, UpdateLayoutTabsTakesTheFileDataOfTheDrawing)
{
  m_database.fileData = CKrFileData::Create(CKrString(file(QStringLiteral("road.dxf"))));
  m_database.fileData->SetReadOnly(true);
  // No setCurrentFile call comes before this, so both the name and the read-only mark must have
  // come from the database's file data.
  window().UpdateLayoutTabs();
  EXPECT_EQ(window().windowTitle(), QStringLiteral("road.dxf[*]- Read Only"));
}

// --- Scroll bars ----------------------------------------------------------------

class ScrollingWindow : public DocumentWindow
{
protected:
  void SetUp() override
  {
    // The base sets up the fakes but does not build the window, so the view below is in place
    // before a bar can move.
    DocumentWindow::SetUp();
    // A drawing 100 by 100 seen through a field 200 wide and 300 high, centred.
    m_view.SetWorldExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0)));
    // The arguments are position, target, up direction, field width and field height. The position
    // lies one unit above the target, which the panning test uses to check that the direction is
    // kept.
    m_view.setView(OdGePoint3d(50, 50, 1), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 200.0, 300.0);
    m_document.view = &m_view;
  }
  CKrViewImpl m_view;
};

TEST_F(ScrollingWindow, BarValuesPanTheViewAcrossTheExtents)
{
  struct Case
  {
    const char* name;
    bool vertical;
    int value;
    OdGePoint3d target;
  };
  // Half ranges: vertical (300 + 100) / 2 = 200, horizontal (200 + 100) / 2 = 150.
  const Case cases[] = {
      {"TopEnd", true, 0, OdGePoint3d(50, 250, 0)},
      {"UpperQuarter", true, 250, OdGePoint3d(50, 150, 0)},
      {"BottomEnd", true, 1000, OdGePoint3d(50, -150, 0)},
      {"LeftEnd", false, 0, OdGePoint3d(-100, 50, 0)},
      {"RightQuarter", false, 750, OdGePoint3d(125, 50, 0)},
      {"Centre", false, 500, OdGePoint3d(50, 50, 0)},
  };
  for (const Case& c : cases)
  {
    // A fresh window and view for each case: both bars at 500.
    m_window.reset();
    // The previous case has moved this shared view, and the expected targets are reckoned from
    // (50, 50).
    m_view.setView(OdGePoint3d(50, 50, 1), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 200.0, 300.0);
    QScrollBar* bar = c.vertical ? window().GetVerticalScroller() : window().GetHorizontalScroller();
    bar->setValue(c.value);
    const OdGePoint3d target = m_view.target();
    EXPECT_NEAR(target.x, c.target.x, 1e-9) << c.name;
    EXPECT_NEAR(target.y, c.target.y, 1e-9) << c.name;
    // Position and target have to move together. If only the target moved, the view would tilt.
    EXPECT_NEAR(m_view.position().z - target.z, 1.0, 1e-9) << c.name << ": the view keeps its direction";
    EXPECT_DOUBLE_EQ(m_view.fieldWidth(), 200.0) << c.name;
    EXPECT_DOUBLE_EQ(m_view.fieldHeight(), 300.0) << c.name;
    // The first move leaves the bar where it was put, even at an end. Recentring belongs to the
    // move after that, which the next test covers.
    EXPECT_EQ(bar->value(), c.value) << c.name;
  }
}

TEST_F(ScrollingWindow, AfterReachingTheEndTheNextMoveOnlyRecentresTheBar)
{
  QScrollBar* bar = window().GetVerticalScroller();
  // Value 0 is the end of the bar, so this move pans by the full half range: 50 + 200 = 250.
  bar->setValue(0);
  EXPECT_NEAR(m_view.target().y, 250.0, 1e-9);
  bar->setValue(300);
  EXPECT_EQ(bar->value(), 500);
  EXPECT_NEAR(m_view.target().y, 250.0, 1e-9) << "no pan on the move after the end";
  // Value 250 gives y = 150, the same place as in a fresh window, although the view stood at 250
  // before this move.
  bar->setValue(250);
  EXPECT_NEAR(m_view.target().y, 150.0, 1e-9) << "the move after that pans again";
}

TEST_F(ScrollingWindow, ADrawingZoomedToFitPansInProportionToEachBarsTravel)
{
  // The field shows the drawing exactly: a fifth of a bar's travel moves the
  // view by two fifths of the field, along either bar.
  struct Case
  {
    const char* name;
    bool vertical;
    int value;
    OdGeVector3d moved;
  };
  // The half range is (100 + 100) / 2 = 100 on both axes. A move from 500 to 300 is 200 / 500 of
  // it, so the view shifts by 40.
  const Case cases[] = {
      {"Up", true, 300, OdGeVector3d(0, 40, 0)},
      {"Down", true, 700, OdGeVector3d(0, -40, 0)},
      {"Left", false, 300, OdGeVector3d(-40, 0, 0)},
      {"Right", false, 700, OdGeVector3d(40, 0, 0)},
  };
  for (const Case& c : cases)
  {
    m_window.reset();
    // A field of 100 by 100 equals the extents set in SetUp, unlike the larger field the other
    // tests start with.
    m_view.setView(OdGePoint3d(50, 50, 1), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 100.0, 100.0);
    QScrollBar* bar = c.vertical ? window().GetVerticalScroller() : window().GetHorizontalScroller();
    bar->setValue(c.value);
    const OdGeVector3d moved = m_view.target() - OdGePoint3d(50, 50, 0);
    EXPECT_NEAR(moved.x, c.moved.x, 1e-9) << c.name;
    EXPECT_NEAR(moved.y, c.moved.y, 1e-9) << c.name;
  }
}

TEST_F(ScrollingWindow, WithoutAnActiveViewTheCanvasViewPans)
{
  // With no view on the document, the window has to fall back to the view of its own canvas.
  m_document.view = nullptr;
  CKrViewImpl& canvasView = window().GetDisplayContext()->GetCanvas()->View();
  // The half range depends on the extents, so the canvas view needs the same ones. It is then (200
  // + 100) / 2 = 150, and the left end puts x at 50 - 150 = -100.
  canvasView.SetWorldExtents(m_view.WorldExtents());
  canvasView.setView(OdGePoint3d(50, 50, 1), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 200.0, 300.0);
  window().GetHorizontalScroller()->setValue(0);
  EXPECT_NEAR(canvasView.target().x, -100.0, 1e-9);
  // The fixture's view is no longer attached to the document and must stay where it was.
  EXPECT_NEAR(m_view.target().x, 50.0, 1e-9);
}

TEST_F(ScrollingWindow, AWindowWhoseDocumentIsGoneDoesNotPan)
{
  // The fake document still holds m_view, so an unmoved target shows that the window no longer
  // reaches it.
  window().SetDocument(nullptr);
  EXPECT_EQ(window().GetDocument(), nullptr);
  window().GetVerticalScroller()->setValue(0);
  EXPECT_NEAR(m_view.target().y, 50.0, 1e-9);
}

// The conversion is a static function that needs just a scroll bar, so this test does without the
// fixture and its window.
TEST(ScrollBarPosition, APixelStandsForTheValueTheBarWouldTakeThere)
{
  struct Case
  {
    const char* name;
    Qt::Orientation orientation;
    Qt::LayoutDirection direction;
    bool lowEndIsMinimum;
  };
  // Pixel 0 is the left or the top end. In a right-to-left layout the minimum lies at the right,
  // so the two ends change places.
  const Case cases[] = {
      {"Horizontal", Qt::Horizontal, Qt::LeftToRight, true},
      {"RightToLeft", Qt::Horizontal, Qt::RightToLeft, false},
      {"Vertical", Qt::Vertical, Qt::LeftToRight, true},
  };
  for (const Case& c : cases)
  {
    QScrollBar bar(c.orientation);
    bar.setLayoutDirection(c.direction);
    bar.setRange(0, 1000);
    bar.setPageStep(30);
    // The bar is 400 pixels long in either orientation, so the last pixel tried below is 399.
    bar.resize(c.orientation == Qt::Horizontal ? QSize(400, 20) : QSize(20, 400));
    const int length = 400;
    const int low = CKrDocumentWindowImpl::PixelPosToRangeValue(&bar, 0);
    const int high = CKrDocumentWindowImpl::PixelPosToRangeValue(&bar, length - 1);
    const int middle = CKrDocumentWindowImpl::PixelPosToRangeValue(&bar, length / 2);
    EXPECT_EQ(low, c.lowEndIsMinimum ? 0 : 1000) << c.name;
    EXPECT_EQ(high, c.lowEndIsMinimum ? 1000 : 0) << c.name;
    // Arrow buttons and the slider take up room that depends on the style, so the middle is
    // allowed to lie anywhere from 440 to 560.
    EXPECT_NEAR(middle, 500, 60) << c.name;
  }
}

// --- Keys -------------------------------------------------------------------------

// Notes the keys that reach it and may send one back to the window.
class KeyNotingLine : public QLineEdit
{
public:
  QWidget* echoTo = nullptr;
  QList<int> keys;

protected:
  // The key is noted and not passed on to QLineEdit, so the text of the line does not change.
  void keyPressEvent(QKeyEvent* event) override
  {
    keys << event->key();
    // An event sent by the program is not spontaneous, while one from the window system is. This
    // shows that the key came through a send by the window.
    EXPECT_FALSE(event->spontaneous());
    if (echoTo)
    {
      // sendEvent returns after the receiver has handled the event, so the echo reaches the window
      // while it is still busy forwarding the first key.
      QKeyEvent again(QEvent::KeyPress, event->key(), Qt::NoModifier);
      QCoreApplication::sendEvent(echoTo, &again);
    }
  }
};

TEST_F(DocumentWindow, ArrowKeysGoToTheCommandLineOthersStay)
{
  auto line = std::make_unique<KeyNotingLine>();
  // The frame takes over ownership below. The plain pointer stays good as long as the frame keeps
  // this line.
  KeyNotingLine* commandLine = line.get();
  m_hub.frame->commandLine = std::move(line);
  // Typed into the window or into its canvas.
  for (QWidget* receiver : {static_cast<QWidget*>(&window()), window().GetOverallWindow()})
  {
    commandLine->keys.clear();
    // The letter comes last and is missing from the expected list, which shows that keys other
    // than arrows are not forwarded.
    for (int key : {int(Qt::Key_Left), int(Qt::Key_Up), int(Qt::Key_Right), int(Qt::Key_Down), int(Qt::Key_A)})
    {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QCoreApplication::sendEvent(receiver, &press);
    }
    EXPECT_EQ(commandLine->keys,
              (QList<int>{int(Qt::Key_Left), int(Qt::Key_Up), int(Qt::Key_Right), int(Qt::Key_Down)}));
  }
}

TEST_F(DocumentWindow, AnArrowKeyThatComesBackIsNotForwardedAgain)
{
  auto line = std::make_unique<KeyNotingLine>();
  KeyNotingLine* commandLine = line.get();
  // The line now sends each key back. Without a guard in the window, the two would pass the key to
  // each other without end.
  commandLine->echoTo = &window();
  m_hub.frame->commandLine = std::move(line);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(&window(), &press);
  // The line saw the first press once. The echo reached the window and was not forwarded.
  EXPECT_EQ(commandLine->keys.size(), 1);
  // The guard is clear again afterwards.
  commandLine->echoTo = nullptr;
  QCoreApplication::sendEvent(&window(), &press);
  EXPECT_EQ(commandLine->keys.size(), 2);
}

TEST_F(DocumentWindow, WithoutACommandLineArrowKeysAreDroppedUntilThereIsOne)
{
  // Removing the frame takes the command line with it, and the window is then built without
  // either.
  m_hub.frame.reset();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(&window(), &press);
  m_hub.frame = std::make_unique<FakeMainFrame>();
  auto line = std::make_unique<KeyNotingLine>();
  KeyNotingLine* commandLine = line.get();
  m_hub.frame->commandLine = std::move(line);
  // The window finds the new line although it was built without one, so it must look the line up
  // at each key press. One key in the list means that the first press was not stored for later.
  QCoreApplication::sendEvent(&window(), &press);
  EXPECT_EQ(commandLine->keys, QList<int>{int(Qt::Key_Down)});
}

TEST_F(DocumentWindow, ControlAltTShowsTheCountersWhileTimingIsOn)
{
  struct Case
  {
    const char* name;
    bool timing;
    Qt::KeyboardModifiers modifiers;
    bool sent;
  };
  // Control and Alt are both required, and a further modifier such as Shift does no harm.
  const Case cases[] = {
      {"TimingOn", true, Qt::ControlModifier | Qt::AltModifier, true},
      {"OtherModifiersToo", true, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true},
      {"ControlOnly", true, Qt::ControlModifier, false},
      {"TimingOff", false, Qt::ControlModifier | Qt::AltModifier, false},
  };
  FakeDocument active;
  // A second document is active, so the check of the receiver can tell the active document from
  // the window's own.
  m_hub.documents.active = &active;
  for (const Case& c : cases)
  {
    m_commands.sent.clear();
    CKrIncrementalTimerManager::enable(c.timing);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_T, c.modifiers);
    QCoreApplication::sendEvent(&window(), &press);
    // Stops the test on a wrong count, since the first entry is read right below.
    ASSERT_EQ(m_commands.sent.size(), c.sent ? 1u : 0u) << c.name;
    if (c.sent)
    {
      EXPECT_EQ(m_commands.sent[0].document, &active) << c.name;
      EXPECT_TRUE(m_commands.sent[0].plainParser) << c.name;
      EXPECT_EQ(m_commands.sent[0].values,
                (QStringList{QStringLiteral("_STATISTICS"), QStringLiteral("_COUNTERS"), QStringLiteral("_SHOW")}))
          << c.name;
    }
  }
  // The timing switch is global and not part of the fixture, so it is turned off again for the
  // tests that follow.
  CKrIncrementalTimerManager::enable(false);
}

// --- Close ----------------------------------------------------------------------------

TEST_F(DocumentWindow, CloseOfTheActiveDrawingSendsClose)
{
  window().show();
  // The close is refused and the window stays visible. Closing is left to the command that is sent
  // instead.
  EXPECT_FALSE(window().close());
  EXPECT_TRUE(window().isVisible());
  ASSERT_EQ(m_commands.sent.size(), 1u);
  const SentCommand& sent = m_commands.sent[0];
  EXPECT_EQ(sent.document, &m_document);
  EXPECT_TRUE(sent.plainParser);
  EXPECT_FALSE(sent.options.m_bHiddenCommandAllowed);
  // The order matters: both cancels come ahead of the command.
  EXPECT_EQ(sent.values, (QStringList{QStringLiteral("<cancel>"), QStringLiteral("<cancel>"), QStringLiteral("_CLOSE")}));
}

TEST_F(DocumentWindow, CloseOfAnotherDrawingOnlyActivatesIt)
{
  FakeDocument active;
  // The window's document is no longer the active one, which turns a close into a request to
  // activate it.
  m_hub.documents.active = &active;
  // A number above 32767, which a signed 16-bit value could not hold. It has to arrive unchanged
  // as the text 40000.
  m_document.setNumber(40000);
  window().show();
  EXPECT_FALSE(window().close());
  ASSERT_EQ(m_commands.sent.size(), 1u);
  const SentCommand& sent = m_commands.sent[0];
  // The command goes to the active document and names the other one by its number. Unlike the
  // plain close, it is sent with hidden commands allowed.
  EXPECT_EQ(sent.document, &active);
  EXPECT_TRUE(sent.hasOptions);
  EXPECT_TRUE(sent.options.m_bHiddenCommandAllowed);
  EXPECT_EQ(sent.values, (QStringList{QStringLiteral("<cancel>"), QStringLiteral("<cancel>"),
                                      QStringLiteral("_SETACTIVEDOCUMENT"), QStringLiteral("_NU"),
                                      QStringLiteral("40000")}));
}

TEST_F(DocumentWindow, AWindowWithoutAValidDocumentJustCloses)
{
  for (const char* name : {"DocumentGone", "DocumentClosing"})
  {
    // The first case cut its window off from the document, so the second one needs a new window.
    // The valid flag is restored for the same reason.
    m_window.reset();
    m_document.valid = true;
    if (std::string(name) == "DocumentGone")
      window().SetDocument(nullptr);
    else
      m_document.valid = false;
    window().show();
    // Without a document to send a command to, the close is accepted at once. The window object
    // survives it because the fixture turned off deletion on close.
    EXPECT_TRUE(window().close()) << name;
    EXPECT_FALSE(window().isVisible()) << name;
    EXPECT_TRUE(m_commands.sent.empty()) << name;
  }
}

// --- Drag and drop -----------------------------------------------------------

QMimeData* filesData(const QStringList& paths)
{
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths)
    urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

// Sends a drag-enter at a fixed point and returns the window's answer. No drop follows, so this
// covers the test of the files and not the commands.
bool dragAccepted(QWidget& target, QMimeData* data)
{
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &enter);
  return enter.isAccepted();
}

// The toolkit delivers a drop only to the widget that accepted the drag;
// the window's own event handling takes it here directly.
bool dropped(QWidget& target, QMimeData* data, Qt::DropActions actions = Qt::CopyAction)
{
  QDropEvent drop(QPointF(10, 10), actions, data, Qt::LeftButton, Qt::NoModifier);
  // The event starts out refused, so a true result can only come from the window accepting it.
  drop.setAccepted(false);
  // event() is protected in QWidget but public in QObject. The call through the base still reaches
  // the window's own override, because the function is virtual.
  static_cast<QObject&>(target).event(&drop);
  return drop.isAccepted();
}

TEST_F(DocumentWindow, TheDragTestAcceptsTheKindsOfFilesOnly)
{
  struct Case
  {
    const char* name;
    const char* settings;
    const char* file;
    bool accepted;
  };
  // Extensions count without regard to case. A file named just dwg passes on its whole name. DGN,
  // TIFF and the own format each depend on a switch in the settings.
  const Case cases[] = {
      {"Drawing", "", "Plan.DWG", true},
      {"Exchange", "", "plan.dxf", true},
      {"Lisp", "", "lib.LSP", true},
      {"Script", "", "run.Scr", true},
      {"Macro", "", "m.mcr", true},
      {"Photo", "", "photo.JPG", true},
      {"Standards", "", "rules.dws", true},
      {"NameIsTheExtension", "", "dwg", true},
      {"Text", "", "notes.txt", false},
      {"DgnWithoutSupport", "DGNSupported=false\n", "site.dgn", false},
      {"DgnWithSupport", "DGNSupported=true\n", "site.dgn", true},
      {"TiffAccepted", "TIFFSupported=true\n", "scan.tif", true},
      {"TiffRefused", "TIFFSupported=false\n", "scan.tiff", false},
      {"OwnFormat", "OwnFormatEnabled=true\nOwnFormatExtension=.flx\n", "mine.FLX", true},
      {"OwnFormatOff", "OwnFormatEnabled=false\nOwnFormatExtension=.flx\n", "mine.flx", false},
  };
  for (const Case& c : cases)
  {
    // The window stays the same through the whole table while the resources are replaced, so the
    // switches have to be read at each drag.
    useResources(QString::fromLatin1(c.settings));
    std::unique_ptr<QMimeData> data(filesData({file(QString::fromLatin1(c.file))}));
    EXPECT_EQ(dragAccepted(window(), data.get()), c.accepted) << c.name;
  }
  // Dragging over the window is a question and must not send a command, whatever the answer.
  EXPECT_TRUE(m_commands.sent.empty());
}

TEST_F(DocumentWindow, TheDragTestRefusesMissingFilesFoldersAndBusyDrawings)
{
  std::unique_ptr<QMimeData> missing(filesData({m_files.path() + QStringLiteral("/gone.dxf")}));
  EXPECT_FALSE(dragAccepted(window(), missing.get()));
  // A folder can carry the extension of a drawing, so the name alone is not enough to accept it.
  QDir(m_files.path()).mkdir(QStringLiteral("folder.dxf"));
  std::unique_ptr<QMimeData> folder(filesData({m_files.path() + QStringLiteral("/folder.dxf")}));
  EXPECT_FALSE(dragAccepted(window(), folder.get()));
  std::unique_ptr<QMimeData> plan(filesData({file(QStringLiteral("plan.dxf"))}));
  // The same data is refused during a command and accepted after it, which shows that the refusal
  // comes from the document's state and not from the file.
  m_document.insideCommand = true;
  EXPECT_FALSE(dragAccepted(window(), plan.get()));
  m_document.insideCommand = false;
  EXPECT_TRUE(dragAccepted(window(), plan.get()));
  window().SetDocument(nullptr);
  EXPECT_FALSE(dragAccepted(window(), plan.get()));
}

TEST_F(DocumentWindow, ADroppedFileSendsItsCommandToTheWindowsDocument)
{
  struct Case
  {
    const char* name;
    const char* settings;
    QString file;
    QStringList values; // "%1" stands for the quoted path
  };
  const QString sub = QStringLiteral("my plans/");
  // The folder has to exist before file() writes into it.
  QDir(m_files.path()).mkdir(QStringLiteral("my plans"));
  // A path with a blank or a quote is sent in quotes, and a plain one is sent bare. The
  // unsupported DGN row can reach the drop because dropped() skips the drag test. It then falls
  // back to the command used for drawings.
  const Case cases[] = {
      {"Drawing", "", QStringLiteral("Plan.DWG"), {QStringLiteral("_-INSERTBLOCK"), QStringLiteral("%1")}},
      {"Exchange", "", QStringLiteral("plan.dxf"), {QStringLiteral("_-INSERTBLOCK"), QStringLiteral("%1")}},
      {"NoSuffix", "", QStringLiteral("dwg"), {QStringLiteral("_-INSERTBLOCK"), QStringLiteral("%1")}},
      {"Script", "", QStringLiteral("run.Scr"), {QStringLiteral("_LOADSCRIPT"), QStringLiteral("%1")}},
      {"Macro", "", QStringLiteral("m.MCR"), {QStringLiteral("_LOADSCRIPT"), QStringLiteral("%1")}},
      {"Photo", "", QStringLiteral("photo.JPG"),
       {QStringLiteral("_EDITIMAGE"), QStringLiteral("_Attach"), QStringLiteral("%1")}},
      {"Png", "", QStringLiteral("a.png"), {QStringLiteral("_EDITIMAGE"), QStringLiteral("_Attach"), QStringLiteral("%1")}},
      {"Tiff", "TIFFSupported=true\n", QStringLiteral("scan.tif"),
       {QStringLiteral("_EDITIMAGE"), QStringLiteral("_Attach"), QStringLiteral("%1")}},
      {"DgnSupported", "DGNSupported=true\n", QStringLiteral("site.dgn"),
       {QStringLiteral("_-ATTACHDGN"), QStringLiteral("%1")}},
      {"DgnNotSupported", "DGNSupported=false\n", QStringLiteral("site.dgn"),
       {QStringLiteral("_-INSERTBLOCK"), QStringLiteral("%1")}},
      {"BlankInPath", "", sub + QStringLiteral("two words.dxf"),
       {QStringLiteral("_-INSERTBLOCK"), QStringLiteral("\"%1\"")}},
      {"ScriptWithBlank", "", sub + QStringLiteral("run it.scr"),
       {QStringLiteral("_LOADSCRIPT"), QStringLiteral("\"%1\"")}},
      {"QuoteInPath", "", QStringLiteral("say\"hi\".dxf"), {QStringLiteral("_-INSERTBLOCK"), QStringLiteral("\"%1\"")}},
      {"NonAscii", "", QStringLiteral("Pl\u00e4ne \u56f3.png"),
       {QStringLiteral("_EDITIMAGE"), QStringLiteral("_Attach"), QStringLiteral("\"%1\"")}},
  };
  FakeDocument active;
  // Another document is active, so a command sent to the wrong one would show.
  m_hub.documents.active = &active;
  for (const Case& c : cases)
  {
    useResources(QString::fromLatin1(c.settings));
    m_commands.sent.clear();
    const QString path = QFileInfo(file(c.file)).absoluteFilePath();
    std::unique_ptr<QMimeData> data(filesData({path}));
    EXPECT_TRUE(dropped(window(), data.get())) << c.name;
    ASSERT_EQ(m_commands.sent.size(), 1u) << c.name;
    const SentCommand& sent = m_commands.sent[0];
    EXPECT_EQ(sent.document, &m_document) << c.name << ": the window's document, not the active one";
    EXPECT_TRUE(sent.plainParser) << c.name;
    EXPECT_FALSE(sent.options.m_bHiddenCommandAllowed) << c.name;
    QString escaped = path;
    // Escapes are added only inside quotes. Backslashes are doubled first, as otherwise those put
    // in front of quotes would be doubled too. The name say"hi".dxf becomes say\"hi\".dxf.
    if (c.values.last().startsWith(QLatin1Char('"')))
      escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    QStringList expected = c.values;
    // Puts the path in the place of %1 in the last value, which is where each row has it.
    expected.last() = expected.last().arg(escaped);
    EXPECT_EQ(sent.values, expected) << c.name;
  }
}

TEST_F(DocumentWindow, ADroppedLispFileIsLoadedThroughAQuotedLispString)
{
  struct Case
  {
    const char* name;
    QString file;
    QString pathInLisp; // %1 is the absolute folder
  };
  // The path stands in a Lisp string in every row, with or without blanks. A quote gets a
  // backslash before it and a backslash is doubled. Blanks and other letters go through as they
  // are.
  const Case cases[] = {
      {"Plain", QStringLiteral("lib.LSP"), QStringLiteral("%1/lib.LSP")},
      {"Blank", QStringLiteral("my lib.lsp"), QStringLiteral("%1/my lib.lsp")},
      {"Quote", QStringLiteral("say\"hi\".lsp"), QStringLiteral("%1/say\\\"hi\\\".lsp")},
      {"Backslash", QStringLiteral("back\\slash.lsp"), QStringLiteral("%1/back\\\\slash.lsp")},
      {"NonAscii", QStringLiteral("\u00e9t\u00e9 \u56f3.lsp"), QStringLiteral("%1/\u00e9t\u00e9 \u56f3.lsp")},
  };
  const QString folder = QFileInfo(m_files.path()).absoluteFilePath();
  for (const Case& c : cases)
  {
    m_commands.sent.clear();
    std::unique_ptr<QMimeData> data(filesData({file(c.file)}));
    EXPECT_TRUE(dropped(window(), data.get())) << c.name;
    ASSERT_EQ(m_commands.sent.size(), 1u) << c.name;
    // The whole load expression is one value and ends in a newline, unlike the other drops, whose
    // commands and arguments are separate values.
    EXPECT_EQ(m_commands.sent[0].values,
              QStringList{QStringLiteral("(LOAD \"") + c.pathInLisp.arg(folder) + QStringLiteral("\")\n")})
        << c.name;
  }
}

TEST_F(DocumentWindow, SeveralFilesOrNoneAreNotDropped)
{
  // The drag test accepts this pair although the second file is plain text, but the drop then
  // refuses it because there is more than one file.
  std::unique_ptr<QMimeData> two(filesData({file(QStringLiteral("a.dwg")), file(QStringLiteral("b.txt"))}));
  EXPECT_TRUE(dragAccepted(window(), two.get()));
  EXPECT_FALSE(dropped(window(), two.get()));
  auto text = std::make_unique<QMimeData>();
  // This text starts a geometry drop when a file comes with it, as a later test shows. Without a
  // file it does nothing.
  text->setText(QStringLiteral("._DROPGEOMETRY"));
  EXPECT_FALSE(dropped(window(), text.get()));
  EXPECT_TRUE(m_commands.sent.empty());
}

TEST_F(DocumentWindow, ADropFollowsTheInputPointsOnlyWithADocument)
{
  std::unique_ptr<QMimeData> data(filesData({file(QStringLiteral("a.dxf"))}));
  dropped(window(), data.get());
  EXPECT_EQ(m_document.inputPoints.followed, 1);
  // A drag move is followed just like a drop, so the count goes from 1 to 2.
  QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  move.setAccepted(false);
  static_cast<QObject&>(window()).event(&move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(m_document.inputPoints.followed, 2);
  // With the document gone there are no input points to reach, and the count must stay at 2.
  window().SetDocument(nullptr);
  dropped(window(), data.get());
  EXPECT_EQ(m_document.inputPoints.followed, 2);
}

// The cursor point of a drop is where the button was let go: the input
// points follow a mouse move at the drop's place on the screen.
TEST_F(DocumentWindow, ADropMovesTheCursorPointToWhereItLands)
{
  std::unique_ptr<QMimeData> data(filesData({file(QStringLiteral("a.dxf"))}));
  // Two different points, so that a fixed position or one left over from the first drop would not
  // pass.
  for (const QPoint& at : {QPoint(30, 40), QPoint(200, 7)})
  {
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(window()).event(&drop);
    EXPECT_EQ(m_document.inputPoints.followedType, int(QEvent::MouseMove));
    // The drop gives its place within the window, while the input points expect the place on the
    // screen.
    EXPECT_EQ(m_document.inputPoints.followedAt, window().mapToGlobal(at));
  }
}

TEST_F(DocumentWindow, AGeometryDropHandsOverATokenNeverAnAddress)
{
  struct Case
  {
    const char* name;
    Qt::DropActions actions;
    QStringList action;
  };
  const Case cases[] = {
      {"Copy", Qt::CopyAction, {QStringLiteral("COPY")}},
      {"Move", Qt::MoveAction, {QStringLiteral("MOVE")}},
      {"Link", Qt::LinkAction, {QStringLiteral("LINK")}},
  };
  FakeDocument active;
  m_hub.documents.active = &active;
  // Values with a fraction and a minus sign, so that the text (1.5, -2, 0) checks how the point is
  // written out.
  m_document.inputPoints.point = OdGePoint3d(1.5, -2, 0);
  for (const Case& c : cases)
  {
    m_commands.sent.clear();
    const QString temporary = file(QStringLiteral("drag 1.dxf"));
    auto data = std::make_unique<QMimeData>();
    // The marker is in mixed case while the command goes out in capitals, so it is compared
    // without regard to case.
    data->setText(QStringLiteral("._dropGeometry"));
    data->setUrls({QUrl::fromLocalFile(temporary)});
    const QMimeData* found = nullptr;
    // Runs while the command is being sent, which is when the token has to lead to the data. Once
    // the drop returns, the same token finds nothing.
    m_commands.duringSend = [&found](const SentCommand& sent) {
      found = CKrPendingDrops::Find(CKrString(sent.values.last()));
    };
    EXPECT_FALSE(dropped(window(), data.get(), c.actions)) << c.name << ": never accepted";
    // The callback refers to a local variable of this pass and must not stay behind after it.
    m_commands.duringSend = nullptr;
    ASSERT_EQ(m_commands.sent.size(), 1u) << c.name;
    const SentCommand& sent = m_commands.sent[0];
    EXPECT_EQ(sent.document, &m_document) << c.name;
    EXPECT_TRUE(sent.options.m_bHiddenCommandAllowed) << c.name;
    // Five values in this order: the command, the quoted file, the point, the action and the
    // token.
    ASSERT_EQ(sent.values.size(), 5) << c.name;
    EXPECT_EQ(sent.values.mid(0, 4), (QStringList{QStringLiteral("._DROPGEOMETRY "),
                                                  QStringLiteral("\"") + temporary + QStringLiteral("\""),
                                                  QStringLiteral("(1.5, -2, 0)")} +
                                      c.action))
        << c.name;
    const QString token = sent.values.last();
    // The token has a blank in front. The callback handed the value to Find as it was, so Find has
    // to cope with that blank.
    EXPECT_TRUE(token.startsWith(QLatin1Char(' '))) << c.name;
    EXPECT_FALSE(token.contains(QStringLiteral("0x"))) << c.name;
    EXPECT_EQ(found, data.get()) << c.name << ": the command reaches the drag data through the token";
    EXPECT_EQ(CKrPendingDrops::Find(CKrString(token)), nullptr) << c.name << ": withdrawn after the drop";
  }
}

TEST(PendingDrops, TokensAreNewAndOnlyTheirOwnDataAnswers)
{
  QMimeData first, second;
  // Filed by hand, so it stays pending until it is withdrawn below. Both data objects are declared
  // first and outlive their tokens.
  const CKrString a = CKrPendingDrops::File(&first);
  {
    CKrPendingDrops::Scope scope(&second);
    EXPECT_NE(scope.Token().str(), a.str());
    // While two drops are pending, each token must lead to its own data.
    EXPECT_EQ(CKrPendingDrops::Find(scope.Token()), &second);
    EXPECT_EQ(CKrPendingDrops::Find(a), &first);
  }
  EXPECT_EQ(CKrPendingDrops::Find(L"DROP0"), nullptr);
  // The address of data that is still pending, written as text, must not be taken for a token.
  EXPECT_EQ(CKrPendingDrops::Find(CKrString(QStringLiteral("0x") + QString::number(quintptr(&first), 16))), nullptr);
  CKrPendingDrops::Withdraw(a);
  EXPECT_EQ(CKrPendingDrops::Find(a), nullptr);
}

} // namespace
