// The main window on a real display, with a drawing window in its area and
// the command window docked below; the picture is kept in the build's tests
// folder as mainwindow.png.
#include "documents/KrDocumentWindowImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"

#include "MainWindowFakes.h"

#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>

#include <set>

namespace
{
// Runs the event loop for the full time given, however soon the queue is empty, because showing,
// maximizing and painting bring further events. Each pass handles events for at most 20 ms before
// the clock is looked at again.
void settle(int milliseconds)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The number of different colours in a band of the picture.
size_t coloursIn(const QImage& image, const QRect& band)
{
  std::set<QRgb> colours;
  // Clipping keeps pixel() within the image. A band wholly outside it leaves an empty rectangle,
  // so neither loop runs and the count is 0.
  const QRect inside = band.intersected(image.rect());
  // Every second row and column is read, about a quarter of the pixels, so a line one pixel wide
  // can be missed.
  for (int y = inside.top(); y <= inside.bottom(); y += 2)
    for (int x = inside.left(); x <= inside.right(); x += 2)
      colours.insert(image.pixel(x, y));
  return colours.size();
}
} // namespace

TEST(MainWindowPicture, TheWindowWithADrawingAndItsCommandWindow)
{
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("offscreen")) << "runs on a display (xvfb-run)";
  odInitialize(nullptr);
  MainWindowHub hub;
  HubScope scope(&hub);
  hub.profiles.profile.preferences.display.SetDisplayLayoutTabs(true);
  hub.mainProfiles.profile.mainPreferences.display.SetDisplayLayoutTabs(true);
  FakeDocument document;

  {
    // The inner block destroys the window while the hub, its scope and the document still exist.
    CKrMainWindowImpl window;
    hub.mainFrame = &window;
    window.resize(1024, 768);
    auto* drawing = new CKrDocumentWindowImpl(&document);
    // The test deletes the drawing window itself at the end, so closing it must not delete it as
    // well.
    drawing->setAttribute(Qt::WA_DeleteOnClose, false);
    drawing->setWindowTitle(QStringLiteral("Drawing1.dwg"));
    QWidget* frame = window.AddWindow(drawing);
    window.show();
    frame->showMaximized();
    settle(800);

    auto* dock = qobject_cast<QDockWidget*>(window.GetCommandWindowDock());
    ASSERT_NE(nullptr, dock);
    ASSERT_TRUE(dock->isVisible());
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString output = QDir::current().absoluteFilePath(QStringLiteral("mainwindow.png"));
    ASSERT_TRUE(picture.save(output)) << output.toStdString();
    std::cout << "picture: " << output.toStdString() << std::endl;

    // Both rectangles are mapped to the window's coordinates to be comparable. QRect::bottom() is
    // the last row inside: 767 for a window 768 high.
    const QRect dockRect(dock->mapTo(&window, QPoint()), dock->size());
    const QRect areaRect(window.GetWorkspace()->mapTo(&window, QPoint()), window.GetWorkspace()->size());
    EXPECT_EQ(window.rect().bottom(), dockRect.bottom()) << "the command window lies at the bottom";
    EXPECT_LE(areaRect.bottom(), dockRect.top()) << "below the drawing area";
    EXPECT_GT(coloursIn(picture, QRect(dockRect.left(), dockRect.top(), dockRect.width(), 24)), 1u)
        << "the dock's title bar is drawn";
    EXPECT_GT(coloursIn(picture, areaRect), 1u) << "the drawing window is drawn in the area";
    // The drawing window leaves the workspace before it is deleted, and the hub's pointer is
    // cleared before the block destroys the main window.
    window.RemoveWindow(drawing);
    delete drawing;
    hub.mainFrame = nullptr;
  }
}
