/*
 * Keeps a moment as a Julian day number and the milliseconds past midnight, so the day number
 * changes at midnight and not at noon. Zone shifts, sums and differences work on both joined into
 * one packed count of milliseconds, which setPackedValue checks and splits again. Nothing here
 * records whether a reading is local or universal, so the caller has to know before converting.
 */
#include <kit/OdError.h>
#include <kit/TimeStamp.h>

#include <cmath>
#include <ctime>

namespace
{
const OdInt64 kMsecsPerDay = OdTimeStamp::kMsecsPerDay;
// Julian day number of 1 January 1970, the start of system time.
const OdInt64 kUnixEpochDay = 2440588;

// Counts months from March, so that a leap day falls at the end of the counted year and January
// and February belong to the year before. For 1 January 1970, a is 1, y is 6769 and m is 10, which
// gives 2440588.
OdInt64 dayNumber(OdInt64 year, OdInt64 month, OdInt64 day)
{
  OdInt64 a = (14 - month) / 12;
  OdInt64 y = year + 4800 - a;
  OdInt64 m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// The inverse of dayNumber. It peels off centuries (146097 days in 400 years), then years (1461
// days in four), then months from March (153 days in five).
void calendarDate(OdInt64 julianDay, OdInt64& year, OdInt64& month, OdInt64& day)
{
  OdInt64 a = julianDay + 32044;
  OdInt64 b = (4 * a + 3) / 146097;
  OdInt64 c = a - 146097 * b / 4;
  OdInt64 d = (4 * c + 3) / 1461;
  OdInt64 e = c - 1461 * d / 4;
  OdInt64 m = (5 * e + 2) / 153;
  day = e - (153 * m + 2) / 5 + 1;
  month = m + 3 - 12 * (m / 10);
  year = 100 * b + d - 4800 + m / 10;
}

bool isLeap(OdInt64 y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(OdInt64 year, OdInt64 month)
{
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12 here, which is why setDate tests it earlier in the same condition.
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Milliseconds since the start of system time (universal time).
OdInt64 nowMsecs()
{
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return OdInt64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The local time zone's offset from universal time at the given universal
// time, in seconds.
OdInt64 localOffsetAt(OdInt64 unixSeconds)
{
  time_t t = time_t(unixSeconds);
  tm local;
  if (!localtime_r(&t, &local))
    return 0;
  return local.tm_gmtoff;
}
}

OdTimeStamp::OdTimeStamp(InitialValue init)
{
  if (init == kInitLocalTime)
    getLocalTime();
  else if (init == kInitUniversalTime)
    getUniversalTime();
}

void OdTimeStamp::getUniversalTime() { setPackedValue(nowMsecs() + kUnixEpochDay * kMsecsPerDay); }

void OdTimeStamp::getLocalTime()
{
  getUniversalTime();
  universalToLocal();
}

void OdTimeStamp::universalToLocal()
{
  OdInt64 unixSeconds = (packedValue() - kUnixEpochDay * kMsecsPerDay) / 1000;
  OdInt64 shifted = packedValue() + localOffsetAt(unixSeconds) * 1000;
  // A shift to before day 0 is dropped and the reading stays as it was, where setPackedValue would
  // throw.
  if (shifted >= 0)
    setPackedValue(shifted);
}

void OdTimeStamp::localToUniversal()
{
  // The offset that applies at the universal time sought: start from the
  // offset at the local reading and correct once (enough across a change of
  // daylight saving time).
  OdInt64 localSeconds = (packedValue() - kUnixEpochDay * kMsecsPerDay) / 1000;
  OdInt64 offset = localOffsetAt(localSeconds);
  offset = localOffsetAt(localSeconds - offset);
  OdInt64 shifted = packedValue() - offset * 1000;
  if (shifted >= 0)
    setPackedValue(shifted);
}

void OdTimeStamp::getDate(short& month, short& day, short& year) const
{
  OdInt64 y, m, d;
  calendarDate(m_julianDay, y, m, d);
  month = short(m);
  day = short(d);
  year = short(y);
}

void OdTimeStamp::setDate(short month, short day, short year)
{
  if (year < -4713 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
    throw OdError(eInvalidInput);
  OdInt64 jd = dayNumber(year, month, day);
  // Day 0 is 24 November of year -4713, so earlier dates of that year pass the test above and are
  // refused here.
  if (jd < 0)
    throw OdError(eInvalidInput);
  m_julianDay = OdUInt32(jd);
}

short OdTimeStamp::month() const { short m, d, y; getDate(m, d, y); return m; }
short OdTimeStamp::day() const { short m, d, y; getDate(m, d, y); return d; }
short OdTimeStamp::year() const { short m, d, y; getDate(m, d, y); return y; }
// The other parts are kept and the whole date is checked again: setMonth(2) on 31 January throws.
// Use setDate to change several parts at once.
void OdTimeStamp::setMonth(short month) { setDate(month, day(), year()); }
void OdTimeStamp::setDay(short day) { setDate(month(), day, year()); }
void OdTimeStamp::setYear(short year) { setDate(month(), day(), year); }

void OdTimeStamp::getTime(short& hour, short& minute, short& second, short& millisecond) const
{
  OdUInt32 ms = m_msec;
  millisecond = short(ms % 1000);
  ms /= 1000;
  second = short(ms % 60);
  ms /= 60;
  minute = short(ms % 60);
  hour = short(ms / 60);
}

void OdTimeStamp::setTime(short hour, short minute, short second, short millisecond)
{
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw OdError(eInvalidInput);
  // 01:01:01.001 gives 3661001, and the largest result is 86399999, one short of a full day.
  m_msec = ((OdUInt32(hour) * 60 + OdUInt32(minute)) * 60 + OdUInt32(second)) * 1000 + OdUInt32(millisecond);
}

short OdTimeStamp::hour() const { short h, m, s, ms; getTime(h, m, s, ms); return h; }
short OdTimeStamp::minute() const { short h, m, s, ms; getTime(h, m, s, ms); return m; }
short OdTimeStamp::second() const { short h, m, s, ms; getTime(h, m, s, ms); return s; }
short OdTimeStamp::millisecond() const { short h, m, s, ms; getTime(h, m, s, ms); return ms; }
void OdTimeStamp::setHour(short v) { setTime(v, minute(), second(), millisecond()); }
void OdTimeStamp::setMinute(short v) { setTime(hour(), v, second(), millisecond()); }
void OdTimeStamp::setSecond(short v) { setTime(hour(), minute(), v, millisecond()); }
void OdTimeStamp::setMillisecond(short v) { setTime(hour(), minute(), second(), v); }

// A count of a day or more carries over: 90000000 gives 01:00 on the next day.
void OdTimeStamp::setMsecsPastMidnight(OdUInt32 msec) { setJulianDate(m_julianDay, msec); }

void OdTimeStamp::setJulianDate(OdUInt32 julianDay, OdUInt32 msec)
{
  setPackedValue(OdInt64(julianDay) * kMsecsPerDay + msec);
}

double OdTimeStamp::julianFraction() const { return double(m_julianDay) + double(m_msec) / double(kMsecsPerDay); }

void OdTimeStamp::setJulianFraction(double julianDate)
{
  if (!std::isfinite(julianDate) || julianDate < 0.0 || julianDate >= 4294967296.0)
    throw OdError(eInvalidInput);
  double day = std::floor(julianDate);
  // Rounding can yield a full 86400000 just before midnight. Packing the sum carries that into the
  // next day, so m_msec stays below a day.
  OdInt64 msec = OdInt64(std::llround((julianDate - day) * double(kMsecsPerDay)));
  setPackedValue(OdInt64(day) * kMsecsPerDay + msec);
}

OdInt64 OdTimeStamp::packedValue() const { return OdInt64(m_julianDay) * kMsecsPerDay + m_msec; }

void OdTimeStamp::setPackedValue(OdInt64 packed)
{
  if (packed < 0 || packed / kMsecsPerDay > OdInt64(0xFFFFFFFF))
    throw OdError(eInvalidInput);
  m_julianDay = OdUInt32(packed / kMsecsPerDay);
  m_msec = OdUInt32(packed % kMsecsPerDay);
}

OdString OdTimeStamp::toString() const
{
  short mo, d, y, h, mi, s, ms;
  getDate(mo, d, y);
  getTime(h, mi, s, ms);
  OdString text;
  return text.format(L"%02d/%02d/%04d %02d:%02d:%02d.%03d", int(mo), int(d), int(y), int(h), int(mi), int(s), int(ms));
}

// The days are added along with the time, so t serves as a duration: a t of day 0, 01:00 moves the
// result on by one hour.
OdTimeStamp OdTimeStamp::operator+(const OdTimeStamp& t) const
{
  OdTimeStamp result;
  result.setPackedValue(packedValue() + t.packedValue());
  return result;
}

OdTimeStamp OdTimeStamp::operator-(const OdTimeStamp& t) const
{
  OdTimeStamp result;
  OdInt64 difference = packedValue() - t.packedValue();
  // When t is equal or later, the result stays as constructed and nothing is thrown.
  if (difference > 0)
    result.setPackedValue(difference);
  return result;
}
