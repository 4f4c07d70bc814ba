// The magnification of the wheel zoom of the drawing window: ZOOMFACTOR per
// notch, ZOOMWHEEL's direction and parts of notches kept for the next turn.
#include <maker/KrMainTracker.h>
#include <maker/KrMouseWheelAccumulator.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(WheelZoom, EachWholeNotchZoomsByTheFactorAndTheRestWaits)
{
  CKrMouseWheelAccumulator::instance().setAccumulatedDelta(0, 0);
  const struct
  {
    const char* label;
    int delta;
    int zoomFactor;
    bool reversed;
    double magnification;
  } turns[] = {
      {"one notch forward", 120, 60, false, 1.25},
      {"one notch back", -120, 60, false, 0.8},
      {"reversed", 120, 60, true, 0.8},
      {"three notches at once", 360, 60, false, 1.25 * 1.25 * 1.25},
      {"another factor", 120, 30, false, 1.0 / 0.9},
      {"half a notch waits", 60, 60, false, 1.0},
      {"the other half completes it", 60, 60, false, 1.25},
      {"nothing left over", 119, 60, false, 1.0},
      {"a part back cancels the part kept", -119, 60, false, 1.0},
  };
  for (const auto& t : turns)
  {
    SCOPED_TRACE(t.label);
    EXPECT_NEAR(t.magnification, CKrMainTracker::WheelMagnification(t.delta, t.zoomFactor, t.reversed), 1e-12);
  }
  EXPECT_EQ(0, CKrMouseWheelAccumulator::instance().getAccumulatedDelta(0, 0));
}
} // namespace
