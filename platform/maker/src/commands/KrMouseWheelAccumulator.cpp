#include <maker/KrMouseWheelAccumulator.h>

CKrMouseWheelAccumulator& CKrMouseWheelAccumulator::instance()
{
  static CKrMouseWheelAccumulator s_accumulator;
  return s_accumulator;
}

int CKrMouseWheelAccumulator::getAccumulatedDelta(int delta, int interfaceId) const
{
  const int rest = interfaceId >= 0 && interfaceId < kInterfaces ? m_rest[interfaceId] : 0;
  return rest + delta;
}

void CKrMouseWheelAccumulator::setAccumulatedDelta(int delta, int interfaceId)
{
  if (interfaceId >= 0 && interfaceId < kInterfaces)
    m_rest[interfaceId] = delta;
}
