// The date values of drawings: time stamps under the drawing's name.
#pragma once

#include <kit/TimeStamp.h>

class KIT_EXPORT OdDbDate : public OdTimeStamp
{
public:
  OdDbDate() = default;
  explicit OdDbDate(InitialValue init) : OdTimeStamp(init) {}
  OdDbDate(const OdTimeStamp& t) : OdTimeStamp(t) {}
};
