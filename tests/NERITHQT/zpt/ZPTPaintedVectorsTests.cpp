// What the interface paints over the drawing's view, seen in images grabbed
// from the document window: the temporary vectors of grdraw and grvecs
// (until a redraw) and the add-in's drag modes; the cursor position in the
// current system and the help of LISP commands.
#include "ZPTFixtures.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrView.h>

#include "commandline/KrLISPCommand.h"

#include <kit/EdCommandStack.h>

#include <QApplication>
#include <cstdlib>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace
{
// Judges painting by counting pixels of a colour in a grab of the shown window, so a test needs no
// knowledge of where a vector lands, only that its colour is absent elsewhere or counted
// beforehand.
class ZPTPaintedVectors : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // code below would go on to use m_document after a failed setup.
    if (::testing::Test::HasFatalFailure())
      return;
    m_view = m_document->GetOverallWindow();
    ASSERT_NE(nullptr, m_view);
    // window() is the top-level widget around the view. Its fixed size keeps the pixel counts in
    // the tests comparable between runs.
    m_view->window()->resize(480, 360);
    m_view->window()->show();
    settle();
  }
  void settle()
  {
    // Runs the event loop for the full 300 ms even when nothing is pending, so that repaints
    // posted late or started by timers are done before the grab.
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
        // Each channel must differ by less than 40: for pure red that means red above 215 with
        // green and blue below 40, so strongly blended edge pixels aren't counted.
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
    // A view 400 wide and 300 high gives half = 700, so the ends lie 700 from the target in x and
    // y, well outside the picture. The line runs at 45 degrees through the target.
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
  ASSERT_EQ(kKrResultNormal, api()->zpt_grdraw(from, to, 1, 0));
  const int drawn = pixelsOf(red);
  EXPECT_GT(drawn, 100) << "the red diagonal is painted";
  // The other diagonal meets the red one only around the centre, so green hides few red pixels and
  // the red count can be expected to stay above half.
  const zpt_point upLeft = {from[0], to[1], 0.0}, downRight = {to[0], from[1], 0.0};
  zpt_resbufW* list = api()->zpt_buildlistW(5003, short(3), 5009, upLeft, 5009, downRight, 0);
  ASSERT_EQ(kKrResultNormal, api()->zpt_grvecsW(list, nullptr));
  // The list is freed before the grab, so the vectors have to be painted without it.
  api()->zpt_relrbW(list);
  EXPECT_GT(pixelsOf(green), 100) << "grvecs adds its vectors to those there";
  EXPECT_GT(pixelsOf(red), drawn / 2) << "the first vector stays";

  zpt_name all{0, 0};
  EXPECT_EQ(kKrResultNormal, api()->zpt_redraw(all, 0));
  EXPECT_EQ(0, pixelsOf(red)) << "a redraw clears the vectors";
  EXPECT_EQ(0, pixelsOf(green));
  // An empty view alone could hide vectors that are still stored and would return with the next
  // paint, so the store is checked as well.
  EXPECT_TRUE(api()->TempVectors().empty());

  // A list that fails part way paints nothing.
  zpt_resbufW* broken = api()->zpt_buildlistW(5003, short(1), 5009, from, 5009, to, 5005, L"not a point", 0);
  // The red pair ahead of the text is complete by itself. The zero count below shows that it is
  // dropped with the rest.
  EXPECT_EQ(kKrResultError, api()->zpt_grvecsW(broken, nullptr));
  api()->zpt_relrbW(broken);
  EXPECT_EQ(0, pixelsOf(red));
}

TEST_F(ZPTPaintedVectors, DragModesDrawFromTheirBasePointUntilTheyEnd)
{
  zpt_point from, to;
  viewDiagonal(from, to);
  // The two ends lie evenly about the view's target, so their midpoint is the target and the base
  // point is certain to be in view.
  const zpt_point centre = {(from[0] + to[0]) / 2, (from[1] + to[1]) / 2, 0.0};
  const double planar[2] = {centre[0], centre[1]};
  // The first three rows use mode 1, which is accepted further down with a single point, so their
  // points are what is refused. The mode 3 row has such a point, so there it is the mode.
  const struct
  {
    int mode;
    zpt_resbufW* points;
    const char* what;
  } refused[] = {
      {1, nullptr, "no point"},
      {1, api()->zpt_buildlistW(5009, centre, 5009, centre, 5009, centre, 0), "three points"},
      {1, api()->zpt_buildlistW(5009, centre, 5005, L"text", 0), "a text"},
      {3, api()->zpt_buildlistW(5009, centre, 0), "mode 3"},
      {0, api()->zpt_buildlistW(5002, planar, 0), "mode 0"},
  };
  for (const auto& c : refused)
  {
    EXPECT_EQ(kKrResultError, api()->zpt_init_dragmodeW(c.mode, c.points)) << c.what;
    api()->zpt_relrbW(c.points);
  }
  // A refused call must not leave a mode half started.
  EXPECT_EQ(CZPTDragModeTracker::kNone, api()->GetDragMode().GetMode());

  const QColor white(255, 255, 255);
  // The view may show white of its own, so the drag line is measured as an increase over this
  // count.
  const int before = pixelsOf(white);
  // Mode 2 starts while mode 1 is still on and has to replace it; the single exit after the loop
  // then ends the drag.
  for (int mode : {1, 2})
  {
    zpt_resbufW* base = api()->zpt_buildlistW(5009, centre, 0);
    ASSERT_EQ(kKrResultNormal, api()->zpt_init_dragmodeW(mode, base));
    api()->zpt_relrbW(base);
    EXPECT_EQ(mode, api()->GetDragMode().GetMode());
    EXPECT_GT(pixelsOf(white), before + 20) << "mode " << mode << " draws from the base to the cursor";
  }
  EXPECT_EQ(kKrResultNormal, api()->zpt_exit_dragmode());
  EXPECT_EQ(CZPTDragModeTracker::kNone, api()->GetDragMode().GetMode());
  EXPECT_LE(pixelsOf(white), before + 2);
}

TEST_F(ZPTPaintedVectors, TheCursorIsGivenInTheCurrentSystem)
{
  EXPECT_EQ(kKrResultError, api()->zpt_getcurr_mousepos(nullptr));
  // Only the origin moves and the axes keep their directions, so a world cursor at (110, 70) must
  // be given as (100, 50), a plain subtraction.
  database()->setUCSORG(OdGePoint3d(10, 20, 0));
  zpt_point point;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getcurr_mousepos(point));
  const OdGePoint3d cursor = m_document->GetKrInputPointManager()->GetRubberLinePoint();
  EXPECT_NEAR(cursor.x - 10, point[0], 1e-9);
  EXPECT_NEAR(cursor.y - 20, point[1], 1e-9);
}

TEST_F(ZPTPaintedVectors, HelpIsKeptForLispCommandsOnly)
{
  zpt_resbufW* result = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->zpt_invoke_lispW(L"(defun c:helpme () 1)", &result));
  api()->zpt_relrbW(result);
  // The order of the rows matters: the last one succeeds, and its file and topic are what the
  // command is checked for after the loop.
  const struct
  {
    const wchar_t* function;
    const wchar_t* file;
    const wchar_t* topic;
    int expected;
  } cases[] = {{L"helpme", L"", L"topic", kKrResultNormal},       {L"HELPME", nullptr, L"", kKrResultError},
               {L"", L"f.chm", L"topic", kKrResultError},        {nullptr, L"f.chm", L"topic", kKrResultError},
               {L"LINE", L"f.chm", L"topic", kKrResultError},    {L"NO_SUCH", L"f.chm", L"topic", kKrResultError},
               {L"helpme", L"my.chm", L"drawing", kKrResultNormal}};
  // The name is turned into a string for the message only when it isn't null, as one row passes
  // null.
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, api()->zpt_setfunhelpW(c.function, c.file, c.topic))
        << (c.function ? CKrString(c.function).ansi_str() : std::string("null"));
  // The smart pointer holds the command while the raw pointer cast from it is in use.
  OdEdCommandPtr command =
      odedRegCmds()->lookupCmd(L"HELPME", 3, CKrLISPCommand::GetLISPGroupName(m_document).toOdString());
  const CKrLISPCommand* lisp = dynamic_cast<const CKrLISPCommand*>(command.get());
  ASSERT_NE(nullptr, lisp);
  EXPECT_EQ(CKrString(L"my.chm"), lisp->GetHelpFile());
  EXPECT_EQ(CKrString(L"drawing"), lisp->GetHelpKey());
  // The same command object is read again, so the narrow variant must have changed it in place.
  EXPECT_EQ(kKrResultNormal, api()->zpt_setfunhelpA("helpme", "other.chm", "intro"));
  EXPECT_EQ(CKrString(L"intro"), lisp->GetHelpKey());
}
