// The wheel deltas that have not yet made a whole notch, shared by every
// view that zooms with the wheel: one rest per interface (0 the program's
// own views), so that slow wheels and touch pads add up across events.
#pragma once

class CKrMouseWheelAccumulator
{
public:
  static CKrMouseWheelAccumulator& instance();
  // The rest kept for the interface plus delta; the rest itself is not changed.
  int getAccumulatedDelta(int delta, int interfaceId) const;
  // Keeps delta as the interface's rest.
  void setAccumulatedDelta(int delta, int interfaceId);

private:
  static const int kInterfaces = 4;
  int m_rest[kInterfaces] = {0, 0, 0, 0};
};
