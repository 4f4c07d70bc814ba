// Reading and writing of lengths, angles, numbers and points in every unit
// format of a drawing, and the command-line texts of result values.
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUtils.h>

#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/ResBuf.h>

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <string>

namespace
{
const double kPi = 3.14159265358979323846;
// Table angles are written in degrees, while FormatAngle, ParseAngle and the drawing's ANGBASE
// work in radians, so they pass through here first: deg(180) is kPi.
double deg(double degrees) { return degrees * kPi / 180.0; }

// Unit variables as a table row states them. The defaults mean decimal lengths with four places
// and whole degrees counted counter-clockwise from zero, so a bare Units() in a row stands for
// plain settings. The base stays in degrees here and becomes radians in apply().
struct Units
{
  int lunits = 2;
  int luprec = 4;
  int aunits = 0;
  int auprec = 0;
  double angbaseDegrees = 0.0;
  bool angdir = false;
};

// Leaves the angle members at their defaults. As apply() writes all six variables, a row built
// here also clears the angle settings of the row before it.
Units linear(int lunits, int luprec)
{
  Units u;
  u.lunits = lunits;
  u.luprec = luprec;
  return u;
}

// The counterpart for angles: lengths stay decimal with four places, which the polar point rows
// rely on when they mix a distance with a special angle base.
Units angular(int aunits, int auprec, double angbaseDegrees = 0.0, bool angdir = false)
{
  Units u;
  u.aunits = aunits;
  u.auprec = auprec;
  u.angbaseDegrees = angbaseDegrees;
  u.angdir = angdir;
  return u;
}

// Turns the result into a std::string so that EXPECT_EQ compares characters with a literal and
// prints both texts when they differ.
std::string text(const CKrString& s) { return s.ansi_str(); }

// A fresh drawing for each test; apply() sets its unit variables.
class UnitsFormatterTest : public ::testing::Test
{
protected:
  // The services object has to exist first because it creates the drawing. The formatter is handed
  // a raw pointer, so the fixture's smart pointer is what keeps the drawing alive.
  void SetUp() override
  {
    m_services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    m_db = m_services->createDatabase(false);
    m_formatter.SetDatabase(m_db.get());
  }
  // Runs in the reverse order of SetUp(): the formatter lets go of its raw pointer before the
  // drawing is released, and the drawing goes before the services that created it.
  void TearDown() override
  {
    m_formatter.SetDatabase(nullptr);
    m_db.release();
    m_services.release();
  }
  // Writes all six variables on each call, so a loop over table rows can reuse one drawing without
  // a setting leaking from one row into the next.
  void apply(const Units& u)
  {
    m_db->setLUNITS(OdInt16(u.lunits));
    m_db->setLUPREC(OdInt16(u.luprec));
    m_db->setAUNITS(OdInt16(u.aunits));
    m_db->setAUPREC(OdInt16(u.auprec));
    m_db->setANGBASE(deg(u.angbaseDegrees));
    m_db->setANGDIR(u.angdir);
  }

  OdSmartPtr<OdDbHostAppServices> m_services;
  OdDbDatabasePtr m_db;
  // One formatter serves a whole test while apply() changes the drawing beneath it. The table
  // loops would therefore fail if it kept settings from an earlier row.
  CKrUnitsFormatter m_formatter;
};

TEST(UnitsFormatterDefaults, WithoutADrawingDecimalFourPlacesAndPlainDegrees)
{
  // SetDatabase() is not called here, so the values below are the formatter's own fallback and
  // must hold without a drawing to ask.
  CKrUnitsFormatter formatter;
  EXPECT_EQ(formatter.LinearUnitsValue(), CKrUnitsFormatter::kDecimal);
  EXPECT_EQ(formatter.LinearPrecision(), 4);
  EXPECT_EQ(formatter.AngularUnitsValue(), CKrUnitsFormatter::kDegrees);
  EXPECT_EQ(formatter.AngularPrecision(), 0);
  EXPECT_EQ(formatter.AngleBase(), 0.0);
  EXPECT_FALSE(formatter.AngleClockwise());
  EXPECT_EQ(text(formatter.FormatLinear(12.5)), "12.5000");
  EXPECT_EQ(text(formatter.FormatAngle(deg(45))), "45");
  EXPECT_EQ(text(formatter.FormatPoint(OdGePoint3d(1, 2.5, -3))), "1.0000,2.5000,-3.0000");
}

TEST_F(UnitsFormatterTest, TheSettingsAreTheDrawingsOwnAtEachCall)
{
  apply(angular(3, 2, 90.0, true));
  EXPECT_EQ(m_formatter.AngularUnitsValue(), CKrUnitsFormatter::kRadians);
  EXPECT_EQ(m_formatter.AngularPrecision(), 2);
  EXPECT_DOUBLE_EQ(m_formatter.AngleBase(), deg(90));
  EXPECT_TRUE(m_formatter.AngleClockwise());
  // Changes the drawing after the formatter has already been read, and must be seen at the next
  // call. 14.75 is then one foot (12) plus 2.75 inches.
  m_db->setLUNITS(4);
  m_db->setLUPREC(3);
  EXPECT_EQ(m_formatter.LinearUnitsValue(), CKrUnitsFormatter::kArchitectural);
  EXPECT_EQ(m_formatter.LinearPrecision(), 3);
  EXPECT_EQ(text(m_formatter.FormatLinear(14.75)), "1'-2 3/4\"");
}

// luprec counts decimal places for LUNITS 1 to 3, but for 4 and 5 it is the power of two of the
// smallest fraction: 4 gives sixteenths, 8 gives 1/256.
struct LinearWriteCase
{
  int lunits;
  int luprec;
  double value;
  const char* expected;
};

// Rounding comes before the split into feet and inches, so it can carry: 14.9 in quarters is 59.6,
// rounded to 60 quarters or 15 inches, hence 1'-3". Fractions are reduced, 8/16 becoming 1/2. A
// negative value that rounds to zero loses its sign, as -0.001 with two places does.
const LinearWriteCase kLinearWrites[] = {
  {1, 4, 12.5, "1.2500E+01"},
  {1, 2, -0.00125, "-1.25E-03"},
  {1, 0, 0.0, "0E+00"},
  {1, 3, -0.0, "0.000E+00"},
  {1, 1, 1e120, "1.0E+120"},
  {2, 4, 12.5, "12.5000"},
  {2, 0, 12.6, "13"},
  {2, 2, -0.001, "0.00"},
  {2, 8, 1.0 / 3.0, "0.33333333"},
  {2, 3, -2.25, "-2.250"},
  {3, 4, 12.5, "1'-0.5000\""},
  {3, 2, 6.0, "0'-6.00\""},
  {3, 4, -30.25, "-2'-6.2500\""},
  {3, 0, 11.9, "1'-0\""},
  {3, 2, -0.001, "0'-0.00\""},
  {4, 4, 14.75, "1'-2 3/4\""},
  {4, 4, 14.5, "1'-2 1/2\""},
  {4, 4, 24.0, "2'-0\""},
  {4, 4, 0.75, "0'-0 3/4\""},
  {4, 2, 14.9, "1'-3\""},
  {4, 8, 1.0 / 256.0, "0'-0 1/256\""},
  {4, 4, -14.75, "-1'-2 3/4\""},
  {4, 0, 11.7, "1'-0\""},
  {5, 4, 14.75, "14 3/4"},
  {5, 4, 0.75, "3/4"},
  {5, 4, 14.0, "14"},
  {5, 0, 14.75, "15"},
  {5, 3, -2.125, "-2 1/8"},
  {5, 4, 0.01, "0"},
  {5, 1, 0.99, "1"},
};

TEST_F(UnitsFormatterTest, LengthsAreWrittenInEachLinearFormatAndPrecision)
{
  for (const LinearWriteCase& c : kLinearWrites)
  {
    SCOPED_TRACE(testing::Message() << "LUNITS " << c.lunits << " LUPREC " << c.luprec << " value " << c.value);
    apply(linear(c.lunits, c.luprec));
    EXPECT_EQ(text(m_formatter.FormatLinear(c.value)), c.expected);
  }
}

TEST_F(UnitsFormatterTest, GivenUnitsAndPrecisionTakeThePlaceOfTheDrawings)
{
  apply(linear(2, 4));
  // An argument left out or given as -1 falls back to the drawing by itself. The second call takes
  // its four places from LUPREC, the third its decimal format from LUNITS. In the first, precision
  // 1 means halves of an inch.
  EXPECT_EQ(text(m_formatter.FormatLinear(12.5, CKrUnitsFormatter::kArchitectural, 1)), "1'-0 1/2\"");
  EXPECT_EQ(text(m_formatter.FormatLinear(12.5, CKrUnitsFormatter::kScientific)), "1.2500E+01");
  EXPECT_EQ(text(m_formatter.FormatLinear(12.5, -1, 1)), "12.5");
  // Values too large to split into feet and fractions are written as decimals.
  EXPECT_EQ(text(m_formatter.FormatLinear(1e17, CKrUnitsFormatter::kFractional, 0)), "100000000000000000");
}

struct LinearReadCase
{
  const char* text;
  double expected;
};

// A foot mark multiplies by 12, and a hyphen or space may join the parts. That hyphen is no minus:
// 14-3/4 is 14.75. A leading sign covers the whole length, so -1'-2" is -(12 + 2) = -14, not -12 +
// 2. The inch mark may be left out.
const LinearReadCase kLinearReads[] = {
  {"12.5", 12.5},
  {"-3", -3.0},
  {"+4", 4.0},
  {".5", 0.5},
  {"5.", 5.0},
  {"1.25E+01", 12.5},
  {"1.2500e1", 12.5},
  {"3/4", 0.75},
  {"-3/4", -0.75},
  {"14 3/4", 14.75},
  {"14-3/4", 14.75},
  {"1'-2 3/4\"", 14.75},
  {"1'2-3/4\"", 14.75},
  {"1'-2\"", 14.0},
  {"1'2", 14.0},
  {"1'", 12.0},
  {"1' 6", 18.0},
  {"1.5'", 18.0},
  {"2'-6.25\"", 30.25},
  {"1'-0.5000\"", 12.5},
  {"-1'-2\"", -14.0},
  {"6\"", 6.0},
  {"2 3/4\"", 2.75},
  {"0'-0 3/4\"", 0.75},
  {"  7 \n", 7.0},
  {"1.0000E+120", 1e120},
};

TEST_F(UnitsFormatterTest, LengthsAreReadInEveryFormatWhateverTheDrawingsUnits)
{
  // Runs the full table under each LUNITS value, because the notation has to be recognised from
  // the text alone.
  for (int lunits = 1; lunits <= 5; ++lunits)
  {
    apply(linear(lunits, 2));
    for (const LinearReadCase& c : kLinearReads)
    {
      SCOPED_TRACE(testing::Message() << "LUNITS " << lunits << " text " << c.text);
      double value = -999.0;
      // An ASSERT rather than an EXPECT: after a refusal, value would still hold -999 and the
      // comparison below would say nothing useful.
      ASSERT_TRUE(m_formatter.ParseLinear(CKrString(c.text), value));
      EXPECT_DOUBLE_EQ(value, c.expected);
    }
  }
}

// Near misses of the accepted forms. A hyphen may join a fraction or the inches after feet, but
// 1-2 joins two whole numbers. A fraction needs whole parts and a nonzero divisor. Overflow such
// as 1e999 is refused instead of becoming infinity, and the words inf and nan are no numbers here.
// A comma belongs to points.
const char* const kRefusedLengths[] = {
  "", "   ", "abc", "1,2x", "1e999", "-1e999'", "1/0", "1.5/2", "3/4/5", "1-2", "1'-2'", "--1", "12x",
  "1 2", "1'-2\"3", "e5", "'", "\"", "1 /2", "-", ".", "1e", "inf", "nan", "1'-", "1'--2", "1\"\"", "1,5",
};

TEST_F(UnitsFormatterTest, TextThatIsNoLengthIsRefusedAndTheValueKept)
{
  for (const char* refused : kRefusedLengths)
  {
    SCOPED_TRACE(refused);
    // The output is written on success alone, so a caller can pass in its current value and keep
    // it when the text is refused. 42 is the mark that shows a stray write.
    double value = 42.0;
    EXPECT_FALSE(m_formatter.ParseLinear(CKrString(refused), value));
    EXPECT_EQ(value, 42.0);
    // ParseReal has to turn down the same list, including the texts that carry foot or inch marks.
    EXPECT_FALSE(m_formatter.ParseReal(CKrString(refused), value));
    EXPECT_EQ(value, 42.0);
  }
}

TEST_F(UnitsFormatterTest, WrittenLengthsReadBackWithinTheirPrecision)
{
  const double values[] = {0.0, 12.5, -30.2817, 1234.56789, 0.0123, 11.999, -0.4};
  for (int lunits = 1; lunits <= 5; ++lunits)
  {
    for (int luprec : {0, 2, 4, 8})
    {
      apply(linear(lunits, luprec));
      const bool binary = lunits == 4 || lunits == 5;
      // The distance between neighbouring values the format can write: with LUPREC 4 this is 1/16
      // for the fraction formats and 0.0001 for the others.
      const double step = binary ? std::ldexp(1.0, -luprec) : std::pow(10.0, -luprec);
      for (double v : values)
      {
        const CKrString written = m_formatter.FormatLinear(v);
        SCOPED_TRACE(testing::Message() << "LUNITS " << lunits << " LUPREC " << luprec << " text " << text(written));
        double back = 0.0;
        ASSERT_TRUE(m_formatter.ParseLinear(written, back));
        // Half a step is the largest rounding error. In scientific format the places belong to the
        // mantissa, so the error grows with the value: 1234.56789 with two places is written
        // 1.23E+03, off by about 4.57, within 1234.57 * 0.01 / 2 = 6.17. The added 1e-9 absorbs
        // floating-point noise.
        const double tolerance = (lunits == 1 ? std::max(1.0, std::fabs(v)) : 1.0) * step / 2.0 + 1e-9;
        EXPECT_NEAR(back, v, tolerance);
      }
    }
  }
}

// The angle is given counter-clockwise from east, as the formatter receives it, before the base
// and direction in units are applied.
struct AngleWriteCase
{
  Units units;
  double degrees;
  const char* expected;
};

// The number shown is the angle minus the base, negated when clockwise, then brought into one
// turn: base 90 clockwise with angle 180 gives -90, shown as 270. Rounding up to a full turn shows
// 0, as with 359.7. For AUNITS 1, AUPREC 0 stops at degrees, 2 at minutes, 4 at seconds, and 6
// adds two places to the seconds. Bearings count from north or south: 30.5 is N 59d30' E, since 90
// - 30.5 = 59.5.
const AngleWriteCase kAngleWrites[] = {
  {angular(0, 0), 45.0, "45"},
  {angular(0, 2), 45.5, "45.50"},
  {angular(0, 0), -90.0, "270"},
  {angular(0, 0), 359.7, "0"},
  {angular(0, 1), 720.26, "0.3"},
  {angular(0, 0, 90.0), 45.0, "315"},
  {angular(0, 0, 90.0), 135.0, "45"},
  {angular(0, 0, 0.0, true), 45.0, "315"},
  {angular(0, 0, 0.0, true), 270.0, "90"},
  {angular(0, 0, 90.0, true), 0.0, "90"},
  {angular(0, 0, 90.0, true), 180.0, "270"},
  {angular(1, 0), 45.25, "45d"},
  {angular(1, 2), 45.5, "45d30'"},
  {angular(1, 4), 45.0 + 30.0 / 60.0 + 15.0 / 3600.0, "45d30'15\""},
  {angular(1, 6), 45.0 + 30.0 / 60.0 + 15.25 / 3600.0, "45d30'15.25\""},
  {angular(1, 3), 359.99999, "0d0'0\""},
  {angular(1, 2, 90.0), 100.5, "10d30'"},
  {angular(2, 0), 45.0, "50g"},
  {angular(2, 2), 90.0, "100.00g"},
  {angular(2, 0, 0.0, true), 90.0, "300g"},
  {angular(3, 4), 45.0, "0.7854r"},
  {angular(3, 2, 90.0), 0.0, "4.71r"},
  {angular(4, 0), 45.0, "N 45d E"},
  {angular(4, 0), 135.0, "N 45d W"},
  {angular(4, 0), 225.0, "S 45d W"},
  {angular(4, 0), 315.0, "S 45d E"},
  {angular(4, 0), 90.0, "N"},
  {angular(4, 0), 0.0, "E"},
  {angular(4, 0), 180.0, "W"},
  {angular(4, 0), -90.0, "S"},
  {angular(4, 2), 30.5, "N 59d30' E"},
  {angular(4, 4), 89.99999, "N"},
  // A bearing names the compass direction: base and direction do not move it.
  {angular(4, 0, 90.0, true), 45.0, "N 45d E"},
};

TEST_F(UnitsFormatterTest, AnglesAreWrittenInEachAngleFormatFromTheBaseInItsDirection)
{
  for (const AngleWriteCase& c : kAngleWrites)
  {
    SCOPED_TRACE(testing::Message() << "AUNITS " << c.units.aunits << " AUPREC " << c.units.auprec << " ANGBASE "
                                    << c.units.angbaseDegrees << " ANGDIR " << c.units.angdir << " angle "
                                    << c.degrees);
    apply(c.units);
    EXPECT_EQ(text(m_formatter.FormatAngle(deg(c.degrees))), c.expected);
  }
}

// Here degrees is the expected result, again counter-clockwise from east, with base and direction
// already removed.
struct AngleReadCase
{
  Units units;
  const char* text;
  double degrees;
};

// A bare number takes the drawing's unit, so 50 under AUNITS 2 is 50 grads or 45 degrees, while a
// suffix overrides it. Base and direction are then undone: base 90 clockwise turns 45 into 90 - 45
// = 45. A leading < means degrees from east counter-clockwise whatever the settings, and a bearing
// ignores base and direction too.
const AngleReadCase kAngleReads[] = {
  {angular(0, 0), "45", 45.0},
  {angular(0, 0), "45d", 45.0},
  {angular(0, 0), "45.5D", 45.5},
  {angular(0, 0), "45d30'15\"", 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
  {angular(0, 0), "45d30'15", 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
  {angular(0, 0), "-45d30'", -45.5},
  {angular(0, 0), "50g", 45.0},
  {angular(0, 0), "0.7853981633974483r", 45.0},
  {angular(0, 0), "-90", -90.0},
  {angular(0, 0), " 1e1 ", 10.0},
  {angular(0, 0), "N45d30'E", 44.5},
  {angular(0, 0), "N 45d W", 135.0},
  {angular(0, 0), "S45W", 225.0},
  {angular(0, 0), "s 45d e", 315.0},
  {angular(0, 0), "N0dE", 90.0},
  {angular(0, 0), "N90dE", 0.0},
  {angular(0, 0), "E", 0.0},
  {angular(0, 0), "n", 90.0},
  {angular(0, 0), "W", 180.0},
  {angular(0, 0), "S", 270.0},
  {angular(0, 0), "<45", 45.0},
  {angular(1, 4), "45", 45.0},
  {angular(2, 0), "50", 45.0},
  {angular(2, 0), "45d", 45.0},
  {angular(3, 2), "1", 180.0 / kPi},
  {angular(3, 2), "90d", 90.0},
  {angular(4, 0), "30", 30.0},
  {angular(0, 0, 90.0), "45", 135.0},
  {angular(0, 0, 90.0), "<45", 45.0},
  {angular(0, 0, 90.0), "N", 90.0},
  {angular(0, 0, 90.0), "E", 0.0},
  {angular(0, 0, 0.0, true), "45", -45.0},
  {angular(0, 0, 90.0, true), "45", 45.0},
  {angular(2, 0, 90.0, true), "100", 0.0},
  {angular(3, 0, 0.0, true), "<90", 90.0},
};

TEST_F(UnitsFormatterTest, AnglesAreReadInEveryFormatWithBaseAndDirectionUndone)
{
  for (const AngleReadCase& c : kAngleReads)
  {
    SCOPED_TRACE(testing::Message() << "AUNITS " << c.units.aunits << " ANGBASE " << c.units.angbaseDegrees
                                    << " ANGDIR " << c.units.angdir << " text " << c.text);
    apply(c.units);
    double radians = -999.0;
    ASSERT_TRUE(m_formatter.ParseAngle(CKrString(c.text), radians));
    // Compared directly and not around the circle: a typed -90 must come back as -90, and 270
    // would fail although it points the same way.
    EXPECT_NEAR(radians, deg(c.degrees), 1e-12);
  }
}

// Marks the limits of the accepted forms. Minutes need their mark, though seconds may omit theirs;
// minutes and seconds of 75 are too large. A bearing goes up to 90 degrees, needs north or south
// first and east or west last, and its angle carries no sign. A space may not separate a number
// from its unit.
const char* const kRefusedAngles[] = {
  "", "  ", "abc", "45x", "45d30", "45d75'", "45d30'75\"", "N95dE", "N45d", "N45dN", "Q", "NE", "1e999", "45dd",
  "<", "<<45", "45g5", "--45", "45 d", "1,2", "45r30", "N-45dE", "EN",
};

TEST_F(UnitsFormatterTest, TextThatIsNoAngleIsRefusedAndTheValueKept)
{
  for (const char* refused : kRefusedAngles)
  {
    SCOPED_TRACE(refused);
    double radians = 42.0;
    EXPECT_FALSE(m_formatter.ParseAngle(CKrString(refused), radians));
    EXPECT_EQ(radians, 42.0);
  }
}

// Angles a full turn apart count as equal. With base 30, clockwise and no places, 359.9 is written
// as 30 and read back as 0: the plain difference is 359.9 degrees, the circular one 0.1. fmod
// comes first because the difference may exceed one turn.
double circularDistance(double a, double b)
{
  const double d = std::fmod(std::fabs(a - b), 2.0 * kPi);
  return std::min(d, 2.0 * kPi - d);
}

TEST_F(UnitsFormatterTest, WrittenAnglesReadBackWithinTheirPrecision)
{
  const double angles[] = {0.0, 45.0, 100.25, 212.3456, 359.9, -30.0};
  const Units settings[] = {angular(0, 0, 30.0, true), angular(0, 4), angular(1, 2, 90.0), angular(1, 8, 0.0, true),
                            angular(2, 3, 45.0), angular(3, 4, 0.0, true), angular(4, 0, 90.0), angular(4, 6)};
  for (const Units& u : settings)
  {
    apply(u);
    // Half of the smallest step the format writes, in degrees.
    double step = std::pow(10.0, -u.auprec);
    // AUNITS 1 and 4 step through degrees, minutes and seconds. The max() makes AUPREC 3 and 4
    // both one second, and beyond that each place divides by ten: 6 gives 0.01 seconds. A grad is
    // 0.9 degrees.
    if (u.aunits == 1 || u.aunits == 4)
      step = u.auprec == 0 ? 1.0 : u.auprec <= 2 ? 1.0 / 60.0 : std::pow(10.0, 4 - std::max(u.auprec, 4)) / 3600.0;
    else if (u.aunits == 2)
      step *= 0.9;
    else if (u.aunits == 3)
      step *= 180.0 / kPi;
    for (double a : angles)
    {
      const CKrString written = m_formatter.FormatAngle(deg(a));
      SCOPED_TRACE(testing::Message() << "AUNITS " << u.aunits << " AUPREC " << u.auprec << " text " << text(written));
      double back = 0.0;
      ASSERT_TRUE(m_formatter.ParseAngle(written, back));
      // step is halved here, being the most that rounding to the nearest written value can move an
      // angle.
      EXPECT_LE(circularDistance(back, deg(a)), deg(step / 2.0) + 1e-12);
    }
  }
}

// elevation supplies z for an absolute point typed with two coordinates. A typed z replaces it,
// and a relative point takes z from the last point.
struct PointCase
{
  Units units;
  const char* text;
  double elevation;
  OdGePoint3d expected;
};

// The base for texts that begin with @. Its nonzero z shows whether relative input keeps the
// height: @1,2 must give z = 5 even with an elevation of 2.5.
const OdGePoint3d kLast(10.0, 20.0, 5.0);

// In a polar text, what follows the first < is read as an angle under the drawing's settings. With
// base 90, @10<90 points at 180 degrees and gives (10 - 10, 20). With a second <, as in @10<<90,
// the base is ignored, the direction is 90 and the result is (10, 20 + 10).
const PointCase kPoints[] = {
  {Units(), "1,2", 0.0, OdGePoint3d(1, 2, 0)},
  {Units(), "1,2", 2.5, OdGePoint3d(1, 2, 2.5)},
  {Units(), "1,2,3", 2.5, OdGePoint3d(1, 2, 3)},
  {Units(), " 1 , 2 ", 0.0, OdGePoint3d(1, 2, 0)},
  {Units(), "-1.5e1,+2", 0.0, OdGePoint3d(-15, 2, 0)},
  {Units(), "1'-2\",3/4,1'", 0.0, OdGePoint3d(14, 0.75, 12)},
  {Units(), "@1,2", 2.5, OdGePoint3d(11, 22, 5)},
  {Units(), "@1,2,3", 0.0, OdGePoint3d(11, 22, 8)},
  {Units(), "@ 3,4", 0.0, OdGePoint3d(13, 24, 5)},
  {Units(), "@", 0.0, kLast},
  {Units(), " @ ", 0.0, kLast},
  {Units(), "10<90", 0.0, OdGePoint3d(0, 10, 0)},
  {Units(), "10<90", 2.5, OdGePoint3d(0, 10, 2.5)},
  {Units(), "2<180", 0.0, OdGePoint3d(-2, 0, 0)},
  {Units(), "@10<90", 2.5, OdGePoint3d(10, 30, 5)},
  {Units(), "@1'<N 0d E", 0.0, OdGePoint3d(10, 32, 5)},
  {Units(), "5<N", 0.0, OdGePoint3d(0, 5, 0)},
  {Units(), "@2<50g", 0.0, OdGePoint3d(10 + std::sqrt(2.0), 20 + std::sqrt(2.0), 5)},
  {angular(0, 0, 90.0), "@10<90", 0.0, OdGePoint3d(0, 20, 5)},
  {angular(0, 0, 90.0), "@10<<90", 0.0, OdGePoint3d(10, 30, 5)},
  {angular(0, 0, 0.0, true), "10<90", 0.0, OdGePoint3d(0, -10, 0)},
  {angular(3, 4), "@10<3.141592653589793", 0.0, OdGePoint3d(0, 20, 5)},
  {linear(4, 4), "1'-2 3/4\",0'-6\"", 0.0, OdGePoint3d(14.75, 6, 0)},
};

TEST_F(UnitsFormatterTest, PointsAreReadAbsoluteRelativePolarAndRelativePolar)
{
  for (const PointCase& c : kPoints)
  {
    SCOPED_TRACE(c.text);
    apply(c.units);
    // No expected point has a coordinate of -1, so one left unwritten shows up.
    OdGePoint3d point(-1, -1, -1);
    ASSERT_TRUE(m_formatter.ParsePoint(CKrString(c.text), kLast, point, c.elevation));
    EXPECT_NEAR(point.x, c.expected.x, 1e-9);
    EXPECT_NEAR(point.y, c.expected.y, 1e-9);
    EXPECT_NEAR(point.z, c.expected.z, 1e-9);
  }
}

// A lone @ repeats the last point, but once something follows it, two coordinates or a distance
// with an angle are required, so @1 fails. Empty coordinates, a fourth coordinate, a second @ and
// a polar text without a distance are refused as well.
const char* const kRefusedPoints[] = {
  "", " ", "1", "1,2x", "1,2,3,4", ",2", "1,", "@1", "1<", "<45", "1<2<3", "@@1,2", "1e999,0", "a,b", "1;2",
  "@1,2,", "@,", "1 2", "x<45", "10<abc", "1,,2",
};

TEST_F(UnitsFormatterTest, TextThatIsNoPointIsRefusedAndThePointKept)
{
  for (const char* refused : kRefusedPoints)
  {
    SCOPED_TRACE(refused);
    OdGePoint3d point(7, 8, 9);
    EXPECT_FALSE(m_formatter.ParsePoint(CKrString(refused), kLast, point));
    EXPECT_EQ(point, OdGePoint3d(7, 8, 9));
  }
  // A relative point beyond the range of a real is refused too.
  OdGePoint3d point(7, 8, 9);
  // Both numbers are finite by themselves; their sum of 2.7e308 exceeds the largest double, about
  // 1.8e308. The range therefore has to be tested after the base is added, not just while the text
  // is read.
  EXPECT_FALSE(m_formatter.ParsePoint(CKrString("@1e308,0"), OdGePoint3d(1.7e308, 0, 0), point));
  EXPECT_EQ(point, OdGePoint3d(7, 8, 9));
}

TEST_F(UnitsFormatterTest, WrittenPointsReadBackInEveryLinearFormat)
{
  const OdGePoint3d p(14.75, -6.5, 1234.125);
  for (int lunits = 1; lunits <= 5; ++lunits)
  {
    apply(linear(lunits, 4));
    const CKrString written = m_formatter.FormatPoint(p);
    SCOPED_TRACE(text(written));
    OdGePoint3d back;
    ASSERT_TRUE(m_formatter.ParsePoint(written, kLast, back));
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
    // Four places in scientific format write 1234.125 as 1.2341E+03, which loses 0.025. The other
    // formats hold all three coordinates exactly.
    EXPECT_NEAR(back.z, p.z, lunits == 1 ? 0.1 : 1e-9);
  }
  apply(linear(4, 4));
  // The zero feet stay in the text so that the minus sign has a place before them. 1234.125 is 102
  // feet (1224) and 10.125 inches.
  EXPECT_EQ(text(m_formatter.FormatPoint(p)), "1'-2 3/4\",-0'-6 1/2\",102'-10 1/8\"");
}

TEST_F(UnitsFormatterTest, IntegersAreSignedDecimalDigitsWithinThirtyTwoBits)
{
  const struct
  {
    const char* text;
    int expected;
  } accepted[] = {{"42", 42}, {"-7", -7}, {"+3", 3}, {" 12 ", 12}, {"007", 7},
                  {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const auto& c : accepted)
  {
    SCOPED_TRACE(c.text);
    int value = 0;
    ASSERT_TRUE(m_formatter.ParseInt(CKrString(c.text), value));
    EXPECT_EQ(value, c.expected);
  }
  // Holds the first value past each limit and one beyond 64 bits, which must not wrap into range.
  // Forms ParseReal would read, such as 1e3 and 3/4, are no integers even where their value is
  // whole.
  for (const char* refused : {"2147483648", "-2147483649", "99999999999999999999", "1.0", "1e3", "", "-", "12a",
                              "1 2", "3/4", "0x10"})
  {
    SCOPED_TRACE(refused);
    int value = 5;
    EXPECT_FALSE(m_formatter.ParseInt(CKrString(refused), value));
    EXPECT_EQ(value, 5);
  }
}

TEST_F(UnitsFormatterTest, PlainRealsDropTrailingZerosBeyondTheirPlaces)
{
  // Architectural units are set on purpose: FormatReal must still write 12.5 rather than feet and
  // inches. LUPREC is used when the precision is -1, which turns 2.256 into 2.26. Only zeros after
  // the decimal point are dropped, so -1500 keeps its own.
  apply(linear(4, 2));
  const struct
  {
    double value;
    int precision;
    const char* expected;
  } cases[] = {{12.5, 4, "12.5"}, {3.0, 4, "3"}, {-0.00001, 4, "0"}, {1.0 / 3.0, 3, "0.333"},
               {2.25, -1, "2.25"}, {2.256, -1, "2.26"}, {-1500.0, 0, "-1500"}, {0.1, 10, "0.1"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(text(m_formatter.FormatReal(c.value, c.precision)), c.expected);
  }
  double value = 0.0;
  ASSERT_TRUE(m_formatter.ParseReal(CKrString("1.5e2"), value));
  EXPECT_EQ(value, 150.0);
}

TEST_F(UnitsFormatterTest, ResultValuesGetTheirCommandLineText)
{
  // Two decimal places make the formatted text differ from the plain one, and the default angle
  // settings that come along write kPi / 2 as 90.
  apply(linear(2, 2));
  const struct
  {
    // Each value has two texts: one in the drawing's units, and a plain one with just the digits
    // the number needs. Codes 8 and 70 are group codes rather than kRt types, and the kind of
    // value has to be found from them too. None, nil and a null pointer give empty text.
    const char* what;
    OdResBufPtr value;
    const char* withFormatter;
    const char* plain;
  } cases[] = {
    {"real", OdResBuf::newRb(OdResBuf::kRtDouble, 12.5), "12.50", "12.5"},
    {"short real", OdResBuf::newRb(OdResBuf::kRtDouble, 0.1), "0.10", "0.1"},
    {"large real", OdResBuf::newRb(OdResBuf::kRtDouble, 1e20), "100000000000000000000.00", "1e+20"},
    {"16-bit", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(7)), "7", "7"},
    {"32-bit", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(-70000)), "-70000", "-70000"},
    {"2-D point", OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(1, 2)), "1.00,2.00", "1,2"},
    {"3-D point", OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 3.5)), "1.00,2.00,3.50", "1,2,3.5"},
    {"angle", OdResBuf::newRb(OdResBuf::kRtAngle, kPi / 2), "90", "1.5707963267948966"},
    {"string", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"a <b>")), "a <b>", "a <b>"},
    {"group-code text", OdResBuf::newRb(8, OdString(L"Walls")), "Walls", "Walls"},
    {"group-code integer", OdResBuf::newRb(70, OdInt32(3)), "3", "3"},
    {"no value", OdResBuf::newRb(OdResBuf::kRtNone), "", ""},
    {"nil", OdResBuf::newRb(OdResBuf::kRtNil), "", ""},
    {"null", OdResBufPtr(), "", ""},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text(CKrUtils::ConvertToString(c.value, &m_formatter, 0)), c.withFormatter);
    EXPECT_EQ(text(CKrUtils::ConvertToString(c.value, nullptr, 0)), c.plain);
    // A last argument of 1 asks for the plain text even though a formatter is passed.
    EXPECT_EQ(text(CKrUtils::ConvertToString(c.value, &m_formatter, 1)), c.plain);
  }
}

TEST(UtilsConvertToString, PlainRealsReadBackExactly)
{
  for (double v : {0.1, 1.0 / 3.0, 1e-7, 123456789.123, -2.5e300, 1e-300, 1e15, -0.0})
  {
    const CKrString written = CKrUtils::ConvertToString(OdResBuf::newRb(OdResBuf::kRtDouble, v), nullptr, 0);
    SCOPED_TRACE(text(written));
    bool ok = false;
    // Exact equality is intended: the plain text must carry enough digits to restore the same
    // double. Very large and very small values cover exponent notation.
    EXPECT_EQ(written.toQString().toDouble(&ok), v);
    EXPECT_TRUE(ok);
  }
}

TEST(UtilsQuoteString, WrapsTheNoticeInStarsAndEscapesRichText)
{
  EXPECT_EQ(text(CKrUtils::quoteString(CKrString("Cancel"), true)), "*Cancel*");
  // The flag escapes the markup characters inside the notice, each one once; the stars are added
  // in either case, so an empty notice becomes two stars.
  EXPECT_EQ(text(CKrUtils::quoteString(CKrString("a<b & \"c\""), true)), "*a&lt;b &amp; &quot;c&quot;*");
  EXPECT_EQ(text(CKrUtils::quoteString(CKrString("a<b"), false)), "*a<b*");
  EXPECT_EQ(text(CKrUtils::quoteString(CKrString(), false)), "**");
}
} // namespace

// Points typed in a user system turned a quarter about Z with its origin at
// (10,10,0): the text is in the user system, the base and the result are world points.
TEST_F(UnitsFormatterTest, PointsAreTypedInTheUserCoordinateSystem)
{
  // User x points along world y and user y along negative world x, so a user point (x, y) lands at
  // (10 - y, 10 + x). The text 1,2,3 thus becomes (8, 11, 3). For @1,0 the step is turned but the
  // origin is not added again: (20, 30) moves to (20, 31).
  m_db->setUCSORG(OdGePoint3d(10, 10, 0));
  m_db->setUCSXDIR(OdGeVector3d(0, 1, 0));
  m_db->setUCSYDIR(OdGeVector3d(-1, 0, 0));
  const struct
  {
    const char* text;
    double elevation;
    OdGePoint3d expected;
  } cases[] = {
      {"0,0", 0.0, OdGePoint3d(10, 10, 0)},     {"10,0", 0.0, OdGePoint3d(10, 20, 0)},
      {"1,2,3", 0.0, OdGePoint3d(8, 11, 3)},    {"2,0", 4.0, OdGePoint3d(10, 12, 4)},
      {"@1,0", 0.0, OdGePoint3d(20, 31, 0)},    {"@", 0.0, OdGePoint3d(20, 30, 0)},
      {"5<90", 0.0, OdGePoint3d(5, 10, 0)},     {"@2<0", 0.0, OdGePoint3d(20, 32, 0)},
  };
  const OdGePoint3d last(20, 30, 0);
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text);
    OdGePoint3d point;
    ASSERT_TRUE(m_formatter.ParsePoint(CKrString(c.text), last, point, c.elevation));
    EXPECT_NEAR(c.expected.x, point.x, 1e-9);
    EXPECT_NEAR(c.expected.y, point.y, 1e-9);
    EXPECT_NEAR(c.expected.z, point.z, 1e-9);
    // The two conversions must undo each other, which is checked on the points just read.
    const OdGePoint3d back = m_formatter.UserToWorld(m_formatter.WorldToUser(point));
    EXPECT_NEAR(point.x, back.x, 1e-9);
    EXPECT_NEAR(point.y, back.y, 1e-9);
  }
  // Directions turn without moving.
  const OdGeVector3d east = m_formatter.WorldToUser(OdGeVector3d(1, 0, 0));
  EXPECT_NEAR(0.0, east.x, 1e-12);
  EXPECT_NEAR(-1.0, east.y, 1e-12);
}

TEST_F(UnitsFormatterTest, AxesThatSpanNoPlaneGiveNoUserSystem)
{
  // The y axis is a multiple of the x axis, so no z axis can be formed. Both conversions must
  // report an error and leave out as it was.
  m_db->setUCSORG(OdGePoint3d(5, 5, 5));
  m_db->setUCSXDIR(OdGeVector3d(1, 0, 0));
  m_db->setUCSYDIR(OdGeVector3d(2, 0, 0));
  OdGePoint3d out(7, 7, 7);
  EXPECT_EQ(kKrResultError, m_formatter.PointFromUCS(OdGePoint3d(1, 2, 3), out));
  EXPECT_EQ(kKrResultError, m_formatter.PointToUCS(OdGePoint3d(1, 2, 3), out));
  EXPECT_EQ(OdGePoint3d(7, 7, 7), out);
  // Typed points then stay as they are written.
  OdGePoint3d typed;
  ASSERT_TRUE(m_formatter.ParsePoint(CKrString("1,2,3"), OdGePoint3d(), typed));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), typed);
  // A leaning y axis is made square to x.
  m_db->setUCSYDIR(OdGeVector3d(1, 1, 0));
  ASSERT_EQ(kKrResultNormal, m_formatter.PointFromUCS(OdGePoint3d(0, 1, 0), out));
  EXPECT_NEAR(5.0, out.x, 1e-12);
  EXPECT_NEAR(6.0, out.y, 1e-12);
}

TEST_F(UnitsFormatterTest, ObjectReferencesAsText)
{
  // A null id gives empty text instead of an error, so callers can pass a reference that was not
  // set.
  EXPECT_TRUE(CKrUnitsFormatter::NameToString(OdDbObjectId()).isEmpty());
  // A second drawing, separate from the fixture's. NameToString is static and gets just the id, so
  // it must find the object without the formatter's database. The local pointers are gone before
  // TearDown() releases the services.
  OdDbDatabasePtr drawing = m_services->createDatabase(true);
  OdDbLayerTablePtr layers = drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr wall = OdDbLayerTableRecord::createObject();
  wall->setName(L"WALL");
  EXPECT_EQ(text(CKrUnitsFormatter::NameToString(layers->add(wall))), "WALL");
  // Objects without a name are named by their handle.
  const OdDbObjectId dictionary = drawing->getNamedObjectsDictionaryId();
  EXPECT_EQ(text(CKrUnitsFormatter::NameToString(dictionary)), dictionary.getHandle().ascii().toUtf8());
}
