// Dates and times as the kit keeps them: a Julian day number and the
// milliseconds since midnight of that day.
#pragma once

#include <kit/OdPlatform.h>
#include <kit/OdString.h>

// The Julian day number is that of the calendar day (2451545 for
// 1 January 2000). Time stamps serve as points in time and as durations:
// differences and sums work on the total milliseconds; a difference below
// zero gives the zero value.
class KIT_EXPORT OdTimeStamp
{
public:
  enum InitialValue
  {
    kInitZero = 1,
    kInitLocalTime = 2,
    kInitUniversalTime = 3
  };

  enum
  {
    kMsecsPerDay = 86400000
  };

  // The zero value (day 0, midnight).
  OdTimeStamp() = default;
  explicit OdTimeStamp(InitialValue init);

  // The current time.
  void getLocalTime();
  void getUniversalTime();
  void setToZero() { m_julianDay = 0; m_msec = 0; }
  bool isZero() const { return m_julianDay == 0 && m_msec == 0; }

  // Treat the stored time as local time and convert it to universal time, and back.
  void localToUniversal();
  void universalToLocal();

  // Calendar date (Gregorian, also before its introduction); an impossible
  // date raises eInvalidInput and changes nothing.
  void getDate(short& month, short& day, short& year) const;
  void setDate(short month, short day, short year);
  short month() const;
  short day() const;
  short year() const;
  void setMonth(short month);
  void setDay(short day);
  void setYear(short year);

  // Time of day; a value out of range raises eInvalidInput and changes nothing.
  void getTime(short& hour, short& minute, short& second, short& millisecond) const;
  void setTime(short hour, short minute, short second, short millisecond);
  short hour() const;
  short minute() const;
  short second() const;
  short millisecond() const;
  void setHour(short hour);
  void setMinute(short minute);
  void setSecond(short second);
  void setMillisecond(short millisecond);

  OdUInt32 julianDay() const { return m_julianDay; }
  void setJulianDay(OdUInt32 julianDay) { m_julianDay = julianDay; }
  OdUInt32 msecsPastMidnight() const { return m_msec; }
  // Milliseconds of a day or more carry into the day number.
  void setMsecsPastMidnight(OdUInt32 msec);
  void getJulianDate(OdUInt32& julianDay, OdUInt32& msec) const { julianDay = m_julianDay; msec = m_msec; }
  void setJulianDate(OdUInt32 julianDay, OdUInt32 msec);
  // The day number plus the elapsed fraction of the day (the real form of
  // dates in drawings).
  double julianFraction() const;
  // The whole part is the day, the rest the time (to the nearest
  // millisecond); a negative or non-finite value raises eInvalidInput.
  void setJulianFraction(double julianDate);

  // day * 86400000 + milliseconds: one number that orders like the time stamp.
  OdInt64 packedValue() const;
  // A negative value raises eInvalidInput.
  void setPackedValue(OdInt64 packed);

  // "MM/DD/YYYY HH:MM:SS.mmm".
  OdString toString() const;

  bool operator==(const OdTimeStamp& t) const { return packedValue() == t.packedValue(); }
  bool operator!=(const OdTimeStamp& t) const { return packedValue() != t.packedValue(); }
  bool operator<(const OdTimeStamp& t) const { return packedValue() < t.packedValue(); }
  bool operator>(const OdTimeStamp& t) const { return packedValue() > t.packedValue(); }
  bool operator<=(const OdTimeStamp& t) const { return packedValue() <= t.packedValue(); }
  bool operator>=(const OdTimeStamp& t) const { return packedValue() >= t.packedValue(); }
  OdTimeStamp operator+(const OdTimeStamp& t) const;
  OdTimeStamp operator-(const OdTimeStamp& t) const;
  OdTimeStamp& operator+=(const OdTimeStamp& t) { return *this = *this + t; }
  OdTimeStamp& operator-=(const OdTimeStamp& t) { return *this = *this - t; }

private:
  OdUInt32 m_julianDay = 0;
  OdUInt32 m_msec = 0;
};
