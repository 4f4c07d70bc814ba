// The window object over a widget: sizes given height first, the frame
// border kept, states, and a widget destroyed under it.
#include "base/omOMWindow_o.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(WindowObject, FrameSizeRoundTripsAndRefusesLessThanTheBorder)
{
  QWidget widget;
  widget.resize(300, 200);
  widget.show();
  omOMWindow_o window(nullptr, &widget);
  long height = 0, width = 0;
  ASSERT_EQ(1, window.GetFrameSize(&height, &width));
  EXPECT_EQ(widget.frameGeometry().height(), height);
  EXPECT_EQ(widget.frameGeometry().width(), width);
  // Writing back the frame size just read must leave the client area at 300 by 200, because
  // SetFrameSize takes the border off before it resizes the widget.
  ASSERT_EQ(1, window.SetFrameSize(height, width));
  EXPECT_EQ(QSize(300, 200), widget.size());
  const long border = widget.frameGeometry().height() - widget.geometry().height();
  // A frame one pixel shorter than its border would need a client height of -1, so the call
  // answers 0 and the widget keeps its size.
  EXPECT_EQ(0, window.SetFrameSize(border - 1, width));
  EXPECT_EQ(QSize(300, 200), widget.size());
  ASSERT_EQ(1, window.SetGeometrySize(120, 240));
  EXPECT_EQ(QSize(240, 120), widget.size());
}

TEST(WindowObject, UnknownStateChangesNothing)
{
  QWidget widget;
  widget.show();
  omOMWindow_o window(nullptr, &widget);
  // Starting from -1 shows that the 2 checked below was written by the call.
  omWindowState_e state = static_cast<omWindowState_e>(-1);
  ASSERT_EQ(1, window.get_WindowState(&state));
  EXPECT_EQ(2, state);
  // State 3 is answered with 1 like a success, yet the state read back is still 2.
  EXPECT_EQ(1, window.put_WindowState(static_cast<omWindowState_e>(3)));
  ASSERT_EQ(1, window.get_WindowState(&state));
  EXPECT_EQ(2, state);
  EXPECT_EQ(0, window.get_WindowState(nullptr));
}

TEST(WindowObject, EveryOperationFailsOnceTheWidgetIsGone)
{
  auto widget = std::make_unique<QWidget>();
  omOMWindow_o first(nullptr, widget.get()), second(nullptr, widget.get());
  EXPECT_EQ(1, first.IsSame(&second));
  // Both window objects outlive the widget here, so each call below has to notice that it is gone
  // and answer 0. That includes IsSame, which answered 1 for the same pair just before.
  widget.reset();
  long x = 0, y = 0;
  bool visible = false;
  EXPECT_EQ(0, first.IsSame(&second));
  EXPECT_EQ(0, first.GetHWND(&x));
  EXPECT_EQ(0, first.GetFramePosition(&x, &y));
  EXPECT_EQ(0, first.SetGeometryPosition(1, 2));
  EXPECT_EQ(0, first.get_Visible(&visible));
  EXPECT_EQ(0, first.put_WindowState(static_cast<omWindowState_e>(1)));
}
}
