// The temporary vectors of grdraw and grvecs, painted over the drawing's
// view until a redraw, seen in an image grabbed from the document window.
#include "ZPTFixtures.h"

#include <kernel/KrView.h>

#include <QApplication>
#include <cstdlib>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace
{
class ZPTPaintedVectors : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    if (::testing::Test::HasFatalFailure())
      return;
    m_view = m_document->GetOverallWindow();
    ASSERT_NE(nullptr, m_view);
    m_view->window()->resize(480, 360);
    m_view->window()->show();
    settle();
  }
  void settle()
  {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Pixels of the grabbed view close to the colour.
  int pixelsOf(QColor colour)
  {
    settle();
    const QImage image = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
      {
        const QColor p(image.pixel(x, y));
        if (std::abs(p.red() - colour.red()) < 40 && std::abs(p.green() - colour.green()) < 40 &&
            std::abs(p.blue() - colour.blue()) < 40)
          ++n;
      }
    return n;
  }
  // A vector across the whole view whatever it shows: its diagonal.
  void viewDiagonal(zpt_point from, zpt_point to)
  {
    const CKrView* view = m_document->GetActiveKrView();
    ASSERT_NE(nullptr, view);
    const OdGePoint3d centre = view->target();
    const double half = view->fieldWidth() + view->fieldHeight(); // past the view on both sides
    for (int i = 0; i < 2; ++i)
    {
      from[i] = centre[i] - half;
      to[i] = centre[i] + half;
    }
    from[2] = to[2] = 0.0;
  }

  QWidget* m_view = nullptr;
};
} // namespace

TEST_F(ZPTPaintedVectors, VectorsShowOverTheViewUntilARedraw)
{
  const QColor red(255, 0, 0), green(0, 255, 0);
  ASSERT_EQ(0, pixelsOf(red)) << "a new drawing shows nothing red";
  zpt_point from, to;
  viewDiagonal(from, to);
  ASSERT_EQ(5100, api()->zpt_grdraw(from, to, 1, 0));
  const int drawn = pixelsOf(red);
  EXPECT_GT(drawn, 100) << "the red diagonal is painted";
  const zpt_point upLeft = {from[0], to[1], 0.0}, downRight = {to[0], from[1], 0.0};
  zpt_resbufW* list = api()->zpt_buildlistW(5003, short(3), 5009, upLeft, 5009, downRight, 0);
  ASSERT_EQ(5100, api()->zpt_grvecsW(list, nullptr));
  api()->zpt_relrbW(list);
  EXPECT_GT(pixelsOf(green), 100) << "grvecs adds its vectors to those there";
  EXPECT_GT(pixelsOf(red), drawn / 2) << "the first vector stays";

  zpt_name all{0, 0};
  EXPECT_EQ(5100, api()->zpt_redraw(all, 0));
  EXPECT_EQ(0, pixelsOf(red)) << "a redraw clears the vectors";
  EXPECT_EQ(0, pixelsOf(green));
  EXPECT_TRUE(api()->TempVectors().empty());

  // A list that fails part way paints nothing.
  zpt_resbufW* broken = api()->zpt_buildlistW(5003, short(1), 5009, from, 5009, to, 5005, L"not a point", 0);
  EXPECT_EQ(-5001, api()->zpt_grvecsW(broken, nullptr));
  api()->zpt_relrbW(broken);
  EXPECT_EQ(0, pixelsOf(red));
}
