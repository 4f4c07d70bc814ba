// The display device of a document: bound to a canvas it answers the
// canvas's view and picture, tells its reactors about updates and lets go of
// a canvas that went with its window.
#include <maker/KrDisplayDeviceImpl.h>
#include <maker/KrDrawingCanvas.h>

#include "KrInterfaceStubs.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes into a log shared by reference, so that the order of calls between several reactors can
// be seen.
class LoggingReactor : public CKrDeviceReactor
{
public:
  LoggingReactor(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
  void UpdateStarted() override
  {
    m_log.push_back(m_name + " started");
    // An empty std::function throws when called, and most reactors here set none. It runs after
    // the entry is logged, while the device is still telling its reactors.
    if (onStart)
      onStart();
  }
  void UpdateFinished() override { m_log.push_back(m_name + " finished"); }
  std::function<void()> onStart;

private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

class BoundDevice : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_parent.resize(120, 80);
    m_context.reset(CKrDisplayDeviceImpl::CreateDisplayContext(&m_parent, &m_document, 3));
    // The canvas gets its size explicitly; the picture and width checks expect exactly 120 by 80.
    m_context->GetCanvas()->resize(120, 80);
    m_device.Bind(m_context.get());
  }

  OdStaticRxObject<NullDocument> m_document;
  QWidget m_parent;
  std::unique_ptr<CKrDisplayContext> m_context;
  // Declared last, so it is destroyed first, while the context, the parent widget and the document
  // it was given still exist.
  CKrDisplayDeviceImpl m_device{&m_document};
};

TEST(DisplayDevice, WithoutACanvasItHasNoViewAndNoPicture)
{
  OdStaticRxObject<NullDocument> document;
  CKrDisplayDeviceImpl device(&document);
  QImage image;
  EXPECT_EQ(device.GetActiveView(), nullptr);
  EXPECT_FALSE(device.CaptureImage(image));
  // Without a canvas these calls have nothing to act on and only need to return.
  device.UpdateView();
  device.RefreshGraphics();
  device.Invalidate(true);
  device.OnSize(10, 20, true);
  // The size 10 by 20 comes back with y turned over: the minimum corner is the bottom left, (0,
  // 20), and the maximum the top right, (10, 0). Width and height stay 0, as OnSize does not stand
  // in for a canvas.
  EXPECT_EQ(device.DeviceRectMin(), QPoint(0, 20));
  EXPECT_EQ(device.DeviceRectMax(), QPoint(10, 0));
  EXPECT_EQ(device.GetWidth(), 0);
  EXPECT_EQ(device.GetHeight(), 0);
}

TEST_F(BoundDevice, AnswersTheCanvasViewPictureAndBackground)
{
  EXPECT_EQ(m_device.GetActiveView(), &m_context->GetCanvas()->View());
  QImage image;
  ASSERT_TRUE(m_device.CaptureImage(image));
  EXPECT_EQ(image.size(), QSize(120, 80));
  EXPECT_EQ(m_device.GetWidth(), 120);
  EXPECT_EQ(m_device.GetHeight(), 80);
  EXPECT_FALSE(m_device.IsViewportMaximized());

  // 0x00BBGGRR: red in the low byte.
  m_device.SetBackgroundColor(0x00336699u);
  // 0x00336699 splits into 0x99 red, 0x66 green and 0x33 blue, so the QColor lists the bytes in
  // the opposite order.
  EXPECT_EQ(m_context->GetCanvas()->Background(), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(m_device.GetBackgroundColor(), 0x00336699u);
  ASSERT_TRUE(m_device.CaptureImage(image));
  EXPECT_EQ(QColor(image.pixel(60, 40)), QColor(0x99, 0x66, 0x33));
}

TEST_F(BoundDevice, LetsGoOfACanvasThatWentWithItsWindow)
{
  // Only the canvas is deleted; the context object lives on, yet the device must drop it too and
  // answer null from GetContext.
  delete m_context->GetCanvas();
  QImage image;
  EXPECT_EQ(m_device.GetActiveView(), nullptr);
  EXPECT_FALSE(m_device.CaptureImage(image));
  EXPECT_EQ(m_device.GetContext(), nullptr);
  EXPECT_EQ(m_device.GetWidth(), 0);
  m_device.UpdateView();
  m_device.RefreshGraphics();
  m_device.SetBackgroundColor(0);
}

TEST_F(BoundDevice, UpdatesAreToldToEachReactorOnce)
{
  std::vector<std::string> log;
  LoggingReactor first(log, "first"), second(log, "second");
  m_device.AddReactor(&first);
  m_device.AddReactor(&second);
  m_device.AddReactor(&first);
  m_device.UpdateView();
  // The first reactor was added twice but is logged once per stage, and every start comes before
  // the first finish.
  EXPECT_EQ(log, (std::vector<std::string>{"first started", "second started", "first finished", "second finished"}));

  // A reactor that takes the other one off while it is told: the other hears no more.
  log.clear();
  // The removal happens in the middle of the round of starts, so the device must notice it at
  // once: the second reactor gets neither its start nor its finish.
  first.onStart = [&] { m_device.RemoveReactor(&second); };
  m_device.UpdateView();
  EXPECT_EQ(log, (std::vector<std::string>{"first started", "first finished"}));

  log.clear();
  // With this the device holds neither reactor, which matters because both are locals and the
  // device outlives them.
  m_device.RemoveReactor(&first);
  m_device.UpdateView();
  EXPECT_TRUE(log.empty());
}
} // namespace
