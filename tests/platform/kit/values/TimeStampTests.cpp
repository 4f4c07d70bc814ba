#include "ErrorCode.h"

#include <kit/DbDate.h>
#include <kit/TimeStamp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
OdTimeStamp at(short month, short day, short year, short hour = 0, short minute = 0, short second = 0, short ms = 0)
{
  OdTimeStamp t;
  t.setDate(month, day, year);
  t.setTime(hour, minute, second, ms);
  return t;
}

// Runs the test in a fixed time zone and restores the process's zone after.
class TimeZone : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const char* tz = std::getenv("TZ");
    m_hadZone = tz != nullptr;
    if (tz)
      m_zone = tz;
  }
  void TearDown() override
  {
    if (m_hadZone)
      setenv("TZ", m_zone.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void use(const char* zone)
  {
    setenv("TZ", zone, 1);
    tzset();
  }

private:
  bool m_hadZone = false;
  std::string m_zone;
};
}

TEST(TimeStamp, CalendarDatesAndJulianDays)
{
  struct Row
  {
    short month, day, year;
    OdUInt32 julianDay;
  };
  const Row rows[] = {
    {1, 1, 2000, 2451545},  {12, 31, 1999, 2451544}, {2, 29, 2000, 2451604}, {3, 1, 1900, 2415080},
    {1, 1, 1970, 2440588},  {10, 15, 1582, 2299161}, {12, 31, 9999, 5373484}, {11, 24, -4713, 0},
  };
  for (const Row& r : rows)
  {
    OdTimeStamp t;
    t.setDate(r.month, r.day, r.year);
    EXPECT_EQ(t.julianDay(), r.julianDay) << r.month << "/" << r.day << "/" << r.year;
    short m = 0, d = 0, y = 0;
    OdTimeStamp fromDay;
    fromDay.setJulianDay(r.julianDay);
    fromDay.getDate(m, d, y);
    EXPECT_EQ(m, r.month);
    EXPECT_EQ(d, r.day);
    EXPECT_EQ(y, r.year);
  }
}

TEST(TimeStamp, ImpossibleDatesAndTimesChangeNothing)
{
  const OdTimeStamp before = at(6, 15, 2021, 10, 20, 30, 400);
  struct Date
  {
    short month, day, year;
  };
  for (const Date& d : {Date{2, 29, 1900}, Date{13, 1, 2000}, Date{0, 1, 2000}, Date{4, 31, 2021}, Date{1, 0, 2000},
                        Date{1, 1, -4714}})
  {
    OdTimeStamp t = before;
    EXPECT_EQ(errorCode([&] { t.setDate(d.month, d.day, d.year); }), eInvalidInput) << d.month << "/" << d.day;
    EXPECT_EQ(t, before);
  }
  struct Time
  {
    short h, m, s, ms;
  };
  for (const Time& x : {Time{24, 0, 0, 0}, Time{0, 60, 0, 0}, Time{0, 0, 60, 0}, Time{0, 0, 0, 1000}, Time{-1, 0, 0, 0}})
  {
    OdTimeStamp t = before;
    EXPECT_EQ(errorCode([&] { t.setTime(x.h, x.m, x.s, x.ms); }), eInvalidInput);
    EXPECT_EQ(t, before);
  }
  OdTimeStamp t = before;
  EXPECT_EQ(t.hour(), 10);
  EXPECT_EQ(t.millisecond(), 400);
  t.setMinute(59);
  EXPECT_EQ(t.msecsPastMidnight(), OdUInt32(((10 * 60 + 59) * 60 + 30) * 1000 + 400));
  EXPECT_EQ(t.toString(), OdString(L"06/15/2021 10:59:30.400"));
}

TEST(TimeStamp, PackedValueRoundTripAndOrder)
{
  struct Row
  {
    OdUInt32 day, msec;
  };
  const Row rows[] = {{0, 0}, {0, 1}, {2451545, 0}, {2451545, 86399999}, {5373484, 43200000}, {0xFFFFFFFFu, 86399999}};
  OdInt64 previous = -1;
  for (const Row& r : rows)
  {
    OdTimeStamp t;
    t.setJulianDate(r.day, r.msec);
    OdInt64 packed = t.packedValue();
    EXPECT_EQ(packed, OdInt64(r.day) * 86400000 + r.msec);
    EXPECT_GT(packed, previous); // rows are in time order
    previous = packed;
    OdTimeStamp back;
    back.setPackedValue(packed);
    EXPECT_EQ(back.julianDay(), r.day);
    EXPECT_EQ(back.msecsPastMidnight(), r.msec);
  }
  OdTimeStamp t;
  EXPECT_EQ(errorCode([&] { t.setPackedValue(-1); }), eInvalidInput);
  // Milliseconds of a whole day carry into the day.
  t.setJulianDate(10, 86400000 + 5);
  EXPECT_EQ(t.julianDay(), 11u);
  EXPECT_EQ(t.msecsPastMidnight(), 5u);
}

TEST(TimeStamp, JulianFraction)
{
  struct Row
  {
    double value;
    OdUInt32 day, msec;
  };
  const Row rows[] = {
    {2451545.0, 2451545, 0},          {2451545.5, 2451545, 43200000},  {2451545.75, 2451545, 64800000},
    {2451545.9999999999, 2451546, 0}, {0.25, 0, 21600000},
  };
  for (const Row& r : rows)
  {
    OdTimeStamp t;
    t.setJulianFraction(r.value);
    EXPECT_EQ(t.julianDay(), r.day) << r.value;
    EXPECT_EQ(t.msecsPastMidnight(), r.msec) << r.value;
  }
  OdTimeStamp noon = at(1, 1, 2000, 12);
  EXPECT_DOUBLE_EQ(noon.julianFraction(), 2451545.5);
  for (double bad : {-0.5, 1e300, std::nan("")})
  {
    OdTimeStamp t = noon;
    EXPECT_EQ(errorCode([&] { t.setJulianFraction(bad); }), eInvalidInput);
    EXPECT_EQ(t, noon);
  }
}

TEST(TimeStamp, DurationsAndComparisons)
{
  OdTimeStamp start = at(12, 31, 1999, 23, 0, 0, 0);
  OdTimeStamp end = at(1, 1, 2000, 1, 30, 0, 250);
  OdTimeStamp elapsed = end - start;
  EXPECT_EQ(elapsed.julianDay(), 0u);
  EXPECT_EQ(elapsed.msecsPastMidnight(), OdUInt32(150 * 60 * 1000 + 250));
  EXPECT_TRUE((start - end).isZero()); // no negative durations
  EXPECT_EQ(start + elapsed, end);

  OdTimeStamp t = start;
  t += elapsed;
  EXPECT_EQ(t, end);
  t -= elapsed;
  EXPECT_EQ(t, start);
  EXPECT_TRUE(start < end && end > start && start <= start && end >= start && start != end);
}

TEST(TimeStamp, InitialValues)
{
  EXPECT_TRUE(OdTimeStamp().isZero());
  EXPECT_TRUE(OdTimeStamp(OdTimeStamp::kInitZero).isZero());
  OdTimeStamp before(OdTimeStamp::kInitZero);
  before.setPackedValue((OdInt64(std::time(nullptr)) - 1) * 1000 + OdInt64(2440588) * 86400000);
  OdTimeStamp now(OdTimeStamp::kInitUniversalTime);
  EXPECT_GE(now, before);
  EXPECT_GE(now.year(), 2024);

  OdDbDate date(OdTimeStamp::kInitZero);
  EXPECT_TRUE(date.isZero());
  date = at(3, 4, 2005);
  EXPECT_EQ(date.day(), 4);
  const OdTimeStamp& base = date;
  EXPECT_EQ(base.month(), 3);
}

TEST_F(TimeZone, LocalAndUniversalTime)
{
  use("EST5"); // five hours behind universal time, no daylight saving
  OdTimeStamp t = at(6, 1, 2020, 12, 0, 0, 0);
  t.universalToLocal();
  EXPECT_EQ(t, at(6, 1, 2020, 7, 0, 0, 0));
  t.localToUniversal();
  EXPECT_EQ(t, at(6, 1, 2020, 12, 0, 0, 0));

  OdTimeStamp early = at(1, 1, 2000, 2, 0, 0, 0); // crosses midnight backwards
  early.universalToLocal();
  EXPECT_EQ(early, at(12, 31, 1999, 21, 0, 0, 0));

  use("UTC0");
  OdTimeStamp local(OdTimeStamp::kInitLocalTime), universal(OdTimeStamp::kInitUniversalTime);
  EXPECT_LT((universal - local).packedValue(), 5000);
}
