// The interface's character classes, plane geometry, unit conversion with
// the shipped units file (and units files with faults), coordinate systems
// between world, user, display and sheet display in a drawing with a turned
// user system and a sheet viewport, and the spline conversions of polylines.
#include "ZPTFixtures.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResultCodes.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/DbViewport.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <vector>

#include <sys/stat.h>

namespace
{
const double kPi = 3.141592653589793;

// --- Character classes ----------------------------------------------------------

struct ClassRow
{
  // Handed as an int to each of the eleven tests. Answers are compared with EXPECT_EQ, so a
  // nonzero "true" other than 1, such as the C library's own classification functions may give,
  // fails a row.
  int code;
  // alpha upper lower digit xdigit space punct alnum print graph cntrl
  int expected[11];
};

// The rows sit on the edges between classes: a blank is printable but not graphic, a tab is space
// and control but not printable, and negative codes belong to no class. 0xE9 and 0xC9 are letters
// beyond ASCII, so their rows depend on the locale the fixture sets.
const ClassRow kClassRows[] = {
    {'A', {1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0}},  {'z', {1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0}},
    {'7', {0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0}},  {' ', {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
    {'\t', {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}, {'!', {0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0}},
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},    {127, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    {0xE9, {1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0}}, {0xC9, {1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
    {-1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},   {-200, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// Holds an interface object without a document and runs each test under a UTF-8 character locale.
// LC_CTYPE belongs to the whole process, so the fixture has to put it back for the tests that run
// afterwards.
class CharacterClasses : public ::testing::Test
{
protected:
  void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
  CKrAPIImpl api;
};

TEST_F(CharacterClasses, EachTestAnswersExactlyZeroOrOne)
{
  typedef int (CKrAPIImpl::*Test)(int);
  // The order must match the columns of ClassRow::expected, because one index k selects both the
  // method and its expected answer. In a failure message, "test 5" is therefore zpt_isspace.
  const Test tests[11] = {&CKrAPIImpl::zpt_isalpha, &CKrAPIImpl::zpt_isupper, &CKrAPIImpl::zpt_islower,
                          &CKrAPIImpl::zpt_isdigit, &CKrAPIImpl::zpt_isxdigit, &CKrAPIImpl::zpt_isspace,
                          &CKrAPIImpl::zpt_ispunct, &CKrAPIImpl::zpt_isalnum, &CKrAPIImpl::zpt_isprint,
                          &CKrAPIImpl::zpt_isgraph, &CKrAPIImpl::zpt_iscntrl};
  for (const ClassRow& row : kClassRows)
    for (int k = 0; k < 11; ++k)
      EXPECT_EQ(row.expected[k], (api.*tests[k])(row.code)) << "code " << row.code << " test " << k;
}

TEST_F(CharacterClasses, DigitsAreOnlyThoseBelow256)
{
  // Arabic-Indic and full-width digits are digits to the locale, not here.
  for (int code : {0x0660, 0xFF10, 0x10000 + '5'})
  {
    // 0x10000 + '5' has the low sixteen bits of '5'. A code cut to sixteen bits before the range
    // check would pass as a digit here.
    EXPECT_EQ(0, api.zpt_isdigit(code)) << code;
    EXPECT_EQ(0, api.zpt_isxdigit(code)) << code;
  }
  EXPECT_EQ(1, api.zpt_isxdigit('f'));
  EXPECT_EQ(0, api.zpt_isxdigit('g'));
}

TEST_F(CharacterClasses, CaseConversionsAreSixteenBitCodes)
{
  // Results are cut to signed sixteen bits: 0xFFFF comes back as -1, and 0x10000 + 'a' as plain
  // 'a'. That last row expects 'a' from zpt_toupper too, so no case mapping may follow the cut.
  // Negative codes pass through unchanged.
  const struct
  {
    int code, upper, lower;
  } rows[] = {{'a', 'A', 'a'},     {'A', 'A', 'a'},          {'1', '1', '1'},
              {0xE9, 0xC9, 0xE9},  {0xC9, 0xC9, 0xE9},       {-5, -5, -5},
              {0xFFFF, -1, -1},    {0x10000 + 'a', 'a', 'a'}};
  for (const auto& row : rows)
  {
    EXPECT_EQ(row.upper, api.zpt_toupper(row.code)) << row.code;
    EXPECT_EQ(row.lower, api.zpt_tolower(row.code)) << row.code;
  }
}

// --- Plane geometry --------------------------------------------------------------

TEST(PlaneGeometry, AnglesLieInAFullTurnAndIgnoreHeight)
{
  CKrAPIImpl api;
  // Two rows guard the ends of the range. Points that differ only in height have no direction in
  // plan and give 0. The direction to (1, -1e-12) is a hair below the X axis; adding a full turn
  // to it would give almost 2 pi, so it has to come out as 0 instead.
  const struct
  {
    zpt_point from, to;
    double angle;
  } rows[] = {{{0, 0, 0}, {1, 0, 5}, 0.0},           {{0, 0, 0}, {-1, 0, 0}, kPi},
              {{0, 0, 0}, {0, 1, -3}, kPi / 2},      {{0, 0, 0}, {0, -1, 0}, 3 * kPi / 2},
              {{1, 1, 0}, {2, 2, 0}, kPi / 4},       {{0, 0, 0}, {-1, -1, 0}, 5 * kPi / 4},
              {{2, 2, 0}, {2, 2, 9}, 0.0},           {{0, 0, 0}, {1, -1e-12, 0}, 0.0}};
  for (const auto& row : rows)
  {
    const double angle = api.zpt_angle(row.from, row.to);
    EXPECT_NEAR(row.angle, angle, 1e-12);
    // The tolerance above would let a tiny negative angle through for an expected 0. These two
    // checks hold the result to the half-open range from 0 up to, but not including, a full turn.
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, 2 * kPi);
  }
}

TEST(PlaneGeometry, DistanceIsSpatialAndPolarKeepsHeight)
{
  CKrAPIImpl api;
  const zpt_point a = {1, 1, 1}, b = {2, 3, 3};
  // The differences are 1, 2 and 2, so the distance is sqrt(1 + 4 + 4) = 3. Measured in plan it
  // would be sqrt(5), about 2.24.
  EXPECT_DOUBLE_EQ(3.0, api.zpt_distance(a, b));
  zpt_point p = {1, 2, 7};
  // The result may be the point itself.
  api.zpt_polar(p, kPi / 2, 3.0, p);
  EXPECT_NEAR(1.0, p[0], 1e-12);
  EXPECT_NEAR(5.0, p[1], 1e-12);
  // Compared exactly: the height is carried over from the start point, while x and y are computed,
  // here from (1,2) to (1,5).
  EXPECT_EQ(7.0, p[2]);
}

TEST(PlaneGeometry, IntersectionsOfLinesAndSegments)
{
  CKrAPIImpl api;
  // With onSegment 0 two proper lines may meet beyond their ends: y = 0 up to x = 1 and x = 2
  // cross at (2,0), which is refused once onSegment is 1. The skew rows cross in plan but lie at
  // heights 0 and 1, so the meeting must be in space. A pair of equal points stands for a single
  // point, and the other line is not extended to reach it, even with onSegment 0.
  const struct
  {
    const char* what;
    zpt_point a, b, c, d;
    int onSegment;
    int code;
    // Read for rows that expect kKrResultNormal; the zeros in the error rows are fillers and say
    // nothing about what the call leaves in its result.
    double x, y;
  } rows[] = {
      {"crossing segments", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 0, kKrResultNormal, 1, 1},
      {"crossing segments, on them", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 1, kKrResultNormal, 1, 1},
      {"lines crossing outside", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, 0, kKrResultNormal, 2, 0},
      {"lines crossing outside, on them", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, 1, kKrResultError, 0, 0},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0, kKrResultError, 0, 0},
      {"parallel, on them", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 1, kKrResultError, 0, 0},
      {"skew lines", {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 2, 1}, 0, kKrResultError, 0, 0},
      {"point on the second", {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 1, kKrResultNormal, 1, 0},
      {"point on the second's extension", {3, 0, 0}, {3, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0, kKrResultError, 0, 0},
      {"point on the second's extension, on", {3, 0, 0}, {3, 0, 0}, {0, 0, 0}, {2, 0, 0}, 1, kKrResultError, 0, 0},
      {"second a point on the first", {0, 0, 0}, {4, 0, 0}, {3, 0, 0}, {3, 0, 0}, 1, kKrResultNormal, 3, 0},
      {"two equal points", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 1, kKrResultNormal, 1, 1},
      {"two different points", {1, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1, 0}, 0, kKrResultError, 0, 0},
  };
  for (const auto& row : rows)
  {
    zpt_point out = {-9, -9, -9};
    EXPECT_EQ(row.code, api.zpt_inters(row.a, row.b, row.c, row.d, row.onSegment, out)) << row.what;
    if (row.code == kKrResultNormal)
    {
      EXPECT_NEAR(row.x, out[0], 1e-9) << row.what;
      EXPECT_NEAR(row.y, out[1], 1e-9) << row.what;
    }
  }
}

// --- Units ---------------------------------------------------------------------

// The shipped units file, found in the working folder (the test program is
// not in the staged program folder whose support path would hold it).
class UnitConversion : public ZPTDrawing
{
protected:
  // The folder changes before the drawing starts and stays changed through the test body, where
  // the conversions look for the units file. The old folder is stored before the first assertion,
  // because gtest runs TearDown even after a fatal failure in SetUp and would otherwise restore an
  // empty path.
  void SetUp() override
  {
    m_before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(OMBREL_STAGE_DIR "/Default Files/Support")));
    ZPTDrawing::SetUp();
  }
  void TearDown() override
  {
    ZPTDrawing::TearDown();
    QDir::setCurrent(m_before);
  }
  QString m_before;
};

TEST_F(UnitConversion, TheShippedFileConvertsAcrossItsKinds)
{
  // The rows mix full names, abbreviations, plurals and letter case, so they test the name lookup
  // along with the factors. The temperature rows need an offset besides the factor: 100 celsius is
  // 100 * 1.8 + 32 = 212 fahrenheit.
  const struct
  {
    double value;
    const wchar_t *from, *to;
    double expected;
  } rows[] = {
      {1.0, L"inch", L"millimeter", 25.4},        {25.4, L"mm", L"in", 1.0},
      {1.0, L"foot", L"meter", 0.3048},           {1.0, L"mile", L"km", 1.609344},
      {3.0, L"yards", L"feet", 9.0},              {100.0, L"celsius", L"fahrenheit", 212.0},
      {32.0, L"fahrenheit", L"celsius", 0.0},     {0.0, L"celsius", L"kelvin", 273.15},
      {1.0, L"acre", L"hectare", 0.40468564224},  {1.0, L"sq_ft", L"square_inch", 144.0},
      {1.0, L"gallon", L"liter", 3.785411784},    {1.0, L"cubic_foot", L"cubic_inch", 1728.0},
      {180.0, L"degree", L"radian", kPi},         {1.0, L"revolution", L"grad", 400.0},
      {1.0, L"pound", L"gram", 453.59237},        {1.0, L"hour", L"second", 3600.0},
      {2.0, L"METER", L"meters", 2.0},            {7.0, L"Inch", L"INCH", 7.0},
  };
  for (const auto& row : rows)
  {
    // No row expects -1, so a call that answers normal without writing its result fails the
    // comparison below.
    double out = -1.0;
    EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(row.value, row.from, row.to, &out)) << QString::fromWCharArray(row.from).toStdString();
    // The tolerance grows with the expected value, about 4.5e-7 for 453.59237, but never drops
    // below 1e-9, so the row that expects 0 still has room for rounding.
    EXPECT_NEAR(row.expected, out, 1e-9 * std::max(1.0, std::fabs(row.expected)))
        << QString::fromWCharArray(row.from).toStdString() << " to " << QString::fromWCharArray(row.to).toStdString();
  }
  double out = -1.0;
  EXPECT_EQ(kKrResultError, api()->zpt_cvunitW(1.0, L"furlong", L"meter", &out));
  // Both names are units, but a length and a mass share no base, so the chains of the two never
  // meet.
  EXPECT_EQ(kKrResultError, api()->zpt_cvunitW(1.0, L"inch", L"kilogram", &out));
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitA(1.0, "in", "cm", &out));
  EXPECT_NEAR(2.54, out, 1e-12);
  // An empty or blank name is no unit (it matched the first record).
  for (const auto& names : {std::make_pair(L"", L"cm"), std::make_pair(L"in", L""), std::make_pair(L" ", L"cm"),
                            std::make_pair(L"", L"")})
    EXPECT_EQ(kKrResultError, api()->zpt_cvunitW(1.0, names.first, names.second, &out))
        << QString::fromWCharArray(names.first).toStdString() << " to "
        << QString::fromWCharArray(names.second).toStdString();
}

// Feeds units text straight to LoadUnits through a temporary file, so a test controls each record
// and does not depend on the shipped file. The messages are read back from the recorded message
// boxes.
class UnitsFile : public ZPTDrawing
{
protected:
  // Writes to the same path each time, replacing the text before it. The file object goes out of
  // scope on return, which flushes and closes it before LoadUnits opens the path.
  QString write(const QByteArray& text)
  {
    const QString path = m_dir.path() + QStringLiteral("/units.unt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
  }
  int load(const QByteArray& text)
  {
    // Units from an earlier load and its message boxes go first. Otherwise a table-driven test
    // could find a unit of the previous row, or take an old message for the new one.
    api()->FreeUnits();
    CKrMessageBox::clearTestState();
    return api()->LoadUnits(CKrString(write(text)));
  }
  QString lastMessage() const
  {
    const auto& boxes = CKrMessageBox::shownBoxes();
    // An empty text when no box was shown, so a test that expects a message fails on its
    // comparison instead of reaching into an empty list.
    return boxes.empty() ? QString() : boxes.back().text;
  }
  QTemporaryDir m_dir;
};

TEST_F(UnitsFile, ACycleOfUnitsEndsWithAnError)
{
  // alpha leads to beta and beta back to alpha, so a search for gamma from there would go round
  // for ever unless the walk notices the repeat. alpha to beta still works, since the target is
  // met after one step: 1 * 2 = 2.
  ASSERT_EQ(kKrResultNormal, load("$alpha\n=2 beta\n$beta\n=3 alpha\n$gamma\n=5 delta\n"));
  double out = 0.0;
  EXPECT_EQ(kKrResultError, api()->zpt_cvunitW(1.0, L"alpha", L"gamma", &out));
  EXPECT_EQ(kKrResultError, api()->zpt_cvunitW(1.0, L"gamma", L"beta", &out));
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(1.0, L"alpha", L"beta", &out));
  EXPECT_DOUBLE_EQ(2.0, out);
}

TEST_F(UnitsFile, ChainsThroughACommonBaseAndOffsets)
{
  // "%" opens a base, "$" a unit with its synonyms after commas, "=" gives factor and parent, and
  // ">" an offset. Two halves are 1 base, which is 3 thirds. Three warm are 3 * 2 + 10 = 16 base,
  // and the way back subtracts first: (16 - 10) / 2 = 3. From warm to half the 16 base are divided
  // by 0.5, giving 32.
  ASSERT_EQ(kKrResultNormal, load("; two units in one base\n%base,b\n$half\n=0.5 b\n$third,thirds\n=0.333333333333333333 base\n"
                       "$warm\n=2 base\n>10\n"));
  double out = 0.0;
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(2.0, L"half", L"thirds", &out));
  EXPECT_NEAR(3.0, out, 1e-12);
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(3.0, L"warm", L"b", &out));
  EXPECT_NEAR(16.0, out, 1e-12);
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(16.0, L"base", L"warm", &out));
  EXPECT_NEAR(3.0, out, 1e-12);
  // The same unit on both sides of the base, one offset each way.
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(3.0, L"warm", L"half", &out));
  EXPECT_NEAR(32.0, out, 1e-12);
}

TEST_F(UnitsFile, FaultsAreReportedAndKeepWhatWasRead)
{
  const struct
  {
    QByteArray text;
    const char* message;
  } rows[] = {
      {"$one\n=4 base\n$two\n$three\n=1 base\n", "Invalid relation in line 4."},
      {"$one\n=4 base\n$two\n=\n", "Invalid relation in line 4."},
      {"$one\n=4 base\n%syn,other\n=2 base\n", "Error in file"},
      {"$one\n=4 base\n>5\n$two\n=0 base\n", "Invalid relation in line 5."},
  };
  for (const auto& row : rows)
  {
    EXPECT_EQ(kKrResultError, load(row.text)) << row.text.constData();
    EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(row.message))) << lastMessage().toStdString();
    double out = 0.0;
    EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(1.0, L"one", L"base", &out)) << row.text.constData();
    // One bound serves all rows: one is 4 base in the first three, and 4 + 5 = 9 in the last,
    // where the offset was read before the bad line.
    EXPECT_LT(3.0, out);
  }
  // A line without a number is a factor of 1; comments only leave nothing.
  ASSERT_EQ(kKrResultNormal, load("$same\n=base\n"));
  double out = 0.0;
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(6.0, L"same", L"base", &out));
  EXPECT_DOUBLE_EQ(6.0, out);
  ASSERT_EQ(kKrResultNormal, load("; nothing\n;\n"));
  // A file without records loads as a success and leaves the list empty, unlike the refused files
  // of the next test, which also leave it empty but answer an error.
  EXPECT_TRUE(api()->Units().IsEmpty());
}

// Only a regular file within the size bound is read: a FIFO kept the first
// conversion waiting for a writer, a link to an endless device read for ever.
TEST_F(UnitsFile, OnlyRegularFilesWithinTheBoundAreRead)
{
  const QString fifo = m_dir.path() + QStringLiteral("/fifo.unt"), zero = m_dir.path() + QStringLiteral("/zero.unt"),
                big = m_dir.path() + QStringLiteral("/big.unt");
  ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
  // The link itself is harmless to inspect, so the type check has to look at what it points to,
  // the device.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  {
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("$one\n=4 base\n");
    // Growing the file to 33 MB, one above the bound, fills the rest with zero bytes behind a
    // valid record. The empty unit list checked below shows that the file is refused before that
    // record is taken.
    ASSERT_TRUE(file.resize(33L * 1024 * 1024));
  }
  const struct
  {
    QString path;
    const char* message;
  } rows[] = {
      {fifo, "is not a regular file"},
      {zero, "is not a regular file"},
      {m_dir.path(), "is not a regular file"},
      {big, "is larger than 32 MB"},
  };
  for (const auto& row : rows)
  {
    api()->FreeUnits();
    CKrMessageBox::clearTestState();
    EXPECT_EQ(kKrResultError, api()->LoadUnits(CKrString(row.path))) << row.path.toStdString();
    EXPECT_TRUE(lastMessage().contains(row.path) && lastMessage().contains(QLatin1String(row.message)))
        << lastMessage().toStdString();
    EXPECT_TRUE(api()->Units().IsEmpty());
  }
}

// A chain of units, each defined by the one before, is walked in time in
// proportion to its length both ways (each step scanned all records).
TEST_F(UnitsFile, ALongChainConvertsBothWays)
{
  // Odd links have factor 2 and even ones 0.5, so the product swings between 2 and 1 and stays
  // exact at any length. u1 is 2 u0 and u2 is 0.5 * 2 = 1 u0; hence v200000, a synonym of u200000,
  // equals u0, and 3 u0 are 3 / 2 = 1.5 u199999. u0 has no record of its own and exists only as
  // the parent of u1.
  QByteArray text;
  for (int k = 1; k <= 200000; ++k)
    text += "$u" + QByteArray::number(k) + ",v" + QByteArray::number(k) + "\n=" + (k % 2 ? "2" : "0.5") + " u" +
            QByteArray::number(k - 1) + "\n";
  ASSERT_EQ(kKrResultNormal, load(text));
  double out = 0.0;
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(3.0, L"v200000", L"u0", &out));
  EXPECT_DOUBLE_EQ(3.0, out);
  EXPECT_EQ(kKrResultNormal, api()->zpt_cvunitW(3.0, L"u0", L"u199999", &out));
  EXPECT_DOUBLE_EQ(1.5, out);
  EXPECT_EQ(kKrResultError, api()->zpt_cvunitW(1.0, L"u200000", L"nothing", &out));
}

// --- Coordinate systems ----------------------------------------------------------

zpt_resbufW code(short value)
{
  // The braces clear the link and the value, so the element stands alone. Type 5003 marks a short,
  // which zpt_transW reads as a system number: 0 world, 1 user, 2 display, 3 sheet display.
  zpt_resbufW item{};
  item.type = 5003;
  item.value.rvShort = value;
  return item;
}

// A drawing whose user system has its origin at (10,10) and is turned a
// quarter about Z, worked in through a sheet viewport looking from +X at
// the origin (display x is world y, display y world z), twice its size on
// the sheet, its view centre (5,5) at the viewport's centre (100,50).
class CoordinateSystems : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    if (HasFatalFailure())
      return;
    // These three values give the turned user system: its X axis is world Y and its Y axis is
    // world -X. World (12,11) is (2,1) from the origin, which reads as 1 along user X and -2 along
    // user Y.
    database()->setUCSORG(OdGePoint3d(10, 10, 0));
    database()->setUCSXDIR(OdGeVector3d(0, 1, 0));
    database()->setUCSYDIR(OdGeVector3d(-1, 0, 0));
    database()->setTILEMODE(false);
    OdDbBlockTableRecordPtr sheet = database()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(100, 50, 0));
    viewport->setWidth(80);
    viewport->setHeight(40);
    viewport->setViewCenter(OdGePoint2d(5, 5));
    // A height of 40 on the sheet showing 20 units of the model gives the scale of 2. Display
    // (11,0,12) thus lands at 100 + (11 - 5) * 2 = 112 and 50 + (0 - 5) * 2 = 40, with depth 24.
    // Changing any size or centre here changes the expected points of the tests.
    viewport->setViewHeight(20);
    viewport->setViewTarget(OdGePoint3d::kOrigin);
    viewport->setViewDirection(OdGeVector3d(1, 0, 0));
    viewport->setOn();
    // After the sheet's own viewport and the first one it was given.
    viewport->setNumber(3);
    sheet->appendOdDbEntity(viewport);
    // Comes after the viewport has its number and is part of the sheet, so that 3 names a viewport
    // that exists.
    database()->setCVPORT(3);
  }

  int trans(const zpt_point p, const zpt_resbufW& from, const zpt_resbufW& to, zpt_point out, int disp = 0)
  {
    return api()->zpt_transW(p, &from, &to, disp, out);
  }
};

TEST_F(CoordinateSystems, EveryPairOfTheFourSystems)
{
  // One point in each system: world, user, display, sheet display.
  const double points[2][4][3] = {
      {{10, 10, 0}, {0, 0, 0}, {10, 0, 10}, {110, 40, 20}},
      {{12, 11, 0}, {1, -2, 0}, {11, 0, 12}, {112, 40, 24}},
  };
  for (const auto& point : points)
    for (short from = 0; from < 4; ++from)
      for (short to = 0; to < 4; ++to)
      {
        // Pairs of the same system are included, and no expected coordinate is -1, so a conversion
        // that merely copies nothing is noticed too.
        zpt_point out = {-1, -1, -1};
        ASSERT_EQ(kKrResultNormal, trans(point[from], code(from), code(to), out)) << from << " to " << to;
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(point[to][k], out[k], 1e-9) << from << " to " << to << " coordinate " << k;
      }
}

TEST_F(CoordinateSystems, DisplacementsTurnWithoutMoving)
{
  // World X is minus user Y, so east reads (0,-1) in the user system, and user Y is world -X on
  // the way back. World Y is display x, which the sheet doubles to 2; treated as a point, the same
  // vector would land at (92,40).
  const zpt_point east = {1, 0, 0}, north = {0, 1, 0};
  zpt_point out;
  ASSERT_EQ(kKrResultNormal, trans(east, code(0), code(1), out, 1));
  EXPECT_NEAR(0, out[0], 1e-12);
  EXPECT_NEAR(-1, out[1], 1e-12);
  ASSERT_EQ(kKrResultNormal, trans(north, code(1), code(0), out, 1));
  EXPECT_NEAR(-1, out[0], 1e-12);
  EXPECT_NEAR(0, out[1], 1e-12);
  // On the sheet a displacement is scaled, not moved by the viewport's place.
  ASSERT_EQ(kKrResultNormal, trans(north, code(0), code(3), out, 1));
  EXPECT_NEAR(2, out[0], 1e-12);
  EXPECT_NEAR(0, out[1], 1e-12);
}

TEST_F(CoordinateSystems, ConversionsThatCannotBeMadeAreErrors)
{
  const zpt_point p = {3, 4, 5};
  zpt_point out = {7, 7, 7};
  zpt_resbufW bad = code(4);
  EXPECT_EQ(kKrResultError, trans(p, code(0), bad, out));
  zpt_resbufW text{};
  text.type = 5005;
  EXPECT_EQ(kKrResultError, trans(p, text, code(0), out));
  // A 5009 element gives a system by its Z direction. Here all three components are zero, so there
  // is no axis to build one from.
  zpt_resbufW none{};
  none.type = 5009;
  EXPECT_EQ(kKrResultError, trans(p, code(0), none, out));
  // The result held 7s before the first call, so a refused conversion clears it rather than
  // leaving the caller's values.
  EXPECT_EQ(0.0, out[0]);
  // In the model there is no sheet display: an error, the result zero.
  database()->setTILEMODE(true);
  for (short other : {0, 1, 2})
  {
    EXPECT_EQ(kKrResultError, trans(p, code(other), code(3), out)) << other;
    EXPECT_EQ(kKrResultError, trans(p, code(3), code(other), out)) << other;
    EXPECT_EQ(0.0, out[0] + out[1] + out[2]);
  }
  // Source and target are the same, so no viewport is needed and the point passes through even in
  // the model.
  EXPECT_EQ(kKrResultNormal, trans(p, code(3), code(3), out));
  EXPECT_EQ(4.0, out[1]);
}

TEST_F(CoordinateSystems, EntitySystems)
{
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = model->appendOdDbEntity(line);
  zpt_resbufW name{};
  name.type = 5006;
  // An entity name is the pair of integers that zptNameOf makes from the object id; an element of
  // type 5006 with it selects that entity's own system.
  zptNameOf(lineId, name.value.rvName);
  const zpt_point p = {12, 11, 0};
  zpt_point out;
  // A line lies in the world system.
  ASSERT_EQ(kKrResultNormal, trans(p, code(0), name, out));
  EXPECT_NEAR(12, out[0], 1e-12);
  ASSERT_EQ(kKrResultNormal, trans(p, name, code(1), out));
  EXPECT_NEAR(1, out[0], 1e-9);
  EXPECT_NEAR(-2, out[1], 1e-9);
  // A direction down the Z axis mirrors x.
  zpt_resbufW down{};
  down.type = 5009;
  // The length of 2 does not matter, just the direction. By the DXF arbitrary axis rule a Z of
  // (0,0,-1) gives an X axis of (-1,0,0) and keeps Y, so (12,11) becomes (-12,11).
  down.value.rvPoint[2] = -2.0;
  ASSERT_EQ(kKrResultNormal, trans(p, code(0), down, out));
  EXPECT_NEAR(-12, out[0], 1e-12);
  // The same array is source and result, so the input has to be read in full before the output is
  // written.
  ASSERT_EQ(kKrResultNormal, trans(out, down, name, out));
  EXPECT_NEAR(12, out[0], 1e-12);
  EXPECT_NEAR(11, out[1], 1e-12);
}

// --- Spline conversions ----------------------------------------------------------

class PolylineForms : public ZPTDrawing
{
protected:
  // Builds the polyline in model space and returns its id alone. The pointers go out of scope
  // here, so the interface and the helpers below open the object anew through that id.
  OdDbObjectId polyline(const std::vector<OdGePoint3d>& points, bool closed)
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr pline = OdDb2dPolyline::createObject();
    for (const OdGePoint3d& p : points)
    {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      v->setPosition(p);
      pline->appendVertex(v);
    }
    if (closed)
      pline->makeClosed();
    return model->appendOdDbEntity(pline);
  }
  // The vertex types in order, and the positions.
  std::vector<int> types(const OdDbObjectId& id, std::vector<OdGePoint3d>* positions = nullptr)
  {
    // The numbers in these tests are 0 for a plain vertex, 1 for an original point kept as the
    // frame of a curve, and 2 for a generated point. Positions are appended to the caller's
    // vector, which must start empty for its indexes to match the types.
    std::vector<int> out;
    OdDb2dPolylinePtr pline = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = pline->vertexIterator(); !it->done(); it->step())
    {
      OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity());
      out.push_back(int(v->vertexType()));
      if (positions)
        positions->push_back(v->position());
    }
    return out;
  }
  int polyType(const OdDbObjectId& id) { return int(OdDb2dPolylinePtr(id.safeOpenObject())->polyType()); }
  const OdUInt64* name(const OdDbObjectId& id)
  {
    // Returns the fixture's one buffer, so the next call overwrites the name. Use the pointer
    // within the call it is made for and do not hold two at once.
    zptNameOf(id, m_name);
    return m_name;
  }
  OdUInt64 m_name[2];
};

TEST_F(PolylineForms, AnOpenPairOfPointsBecomesOneCurvedSegment)
{
  const OdDbObjectId id = polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)}, false);
  ASSERT_EQ(kKrResultNormal, api()->zpt_poly2catrom_2d(name(id), 4, 0.5));
  std::vector<OdGePoint3d> at;
  const std::vector<int> kinds = types(id, &at);
  // The two points, then the first, the eleven curve points, the segment's end and the last point.
  ASSERT_EQ(16u, kinds.size());
  EXPECT_EQ(1, kinds[0]);
  EXPECT_EQ(1, kinds[1]);
  for (size_t k = 2; k < kinds.size(); ++k)
    EXPECT_EQ(2, kinds[k]) << k;
  EXPECT_TRUE(at[2].isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(at[3].isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_NEAR(10.0, at[13].x, 1e-9);
  EXPECT_TRUE(at[14].isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(at[15].isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(1, polyType(id));
  // And back: the two points, plain.
  ASSERT_EQ(kKrResultNormal, api()->zpt_catrom2poly_2d(name(id)));
  EXPECT_EQ((std::vector<int>{0, 0}), types(id));
  EXPECT_EQ(0, polyType(id));
  // The polyline is plain again, so there is no curve to take away and a second conversion back is
  // refused.
  EXPECT_EQ(kKrResultError, api()->zpt_catrom2poly_2d(name(id)));
}

TEST_F(PolylineForms, AClosedTriangleClosesOnce)
{
  const OdDbObjectId id = polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0)}, true);
  ASSERT_EQ(kKrResultNormal, api()->zpt_poly2catrom_2d(name(id), 4, 1.0));
  std::vector<OdGePoint3d> at;
  const std::vector<int> kinds = types(id, &at);
  // Three segments of eleven points, the last of which (at the end of the
  // third segment) already is the first generated point: the run stops
  // there, and the fourth segment, which starts there, adds nothing.
  ASSERT_EQ(3u + 32u, kinds.size());
  // The generated run follows the three frame vertices and starts at the triangle's last point,
  // not its first. The count is 3 * 11 = 33 points less the closing repeat, so 32.
  EXPECT_TRUE(at[3].isEqualTo(OdGePoint3d(0, 10, 0)));
}

TEST_F(PolylineForms, BadInputChangesNothing)
{
  const OdDbObjectId single = polyline({OdGePoint3d(1, 1, 0)}, false);
  const OdDbObjectId closedSingle = polyline({OdGePoint3d(1, 1, 0)}, true);
  const OdDbObjectId pair = polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0)}, false);
  EXPECT_EQ(kKrResultError, api()->zpt_poly2catrom_2d(name(single), 4, 0.5));
  EXPECT_EQ(kKrResultError, api()->zpt_poly2catrom_2d(name(closedSingle), 4, 0.5));
  EXPECT_EQ(kKrResultError, api()->zpt_poly2bspline(name(single), 0));
  EXPECT_EQ((std::vector<int>{0}), types(single));
  // The last argument has to lie from 0 to 1; 1.0 is accepted in the triangle test, while 1.5 and
  // -0.1 are refused before a vertex changes.
  EXPECT_EQ(kKrResultError, api()->zpt_poly2catrom_2d(name(pair), 4, 1.5));
  EXPECT_EQ(kKrResultError, api()->zpt_poly2catrom_2d(name(pair), 4, -0.1));
  EXPECT_EQ((std::vector<int>{0, 0}), types(pair));
  EXPECT_EQ(kKrResultError, api()->zpt_bspline2poly(name(pair)));
  // A name of two zeros stands for no object, so there is nothing to open and the call answers an
  // error.
  const OdUInt64 nothing[2] = {0, 0};
  EXPECT_EQ(kKrResultError, api()->zpt_poly2catrom_2d(nothing, 4, 0.5));
}

TEST_F(PolylineForms, StepIndexesChooseThePointsOfASegment)
{
  // Indexes 0 to 6 choose from a fixed series of point counts, and those outside it, here 9 and
  // -1, fall back to 20. The total adds the two frame points and the three fixed ones around the
  // curve, so index 4 gives 2 + 3 + 11 = 16, as in the open pair above.
  const struct
  {
    int step;
    size_t points;
  } rows[] = {{0, 100}, {1, 50}, {2, 25}, {3, 20}, {4, 11}, {5, 5}, {6, 2}, {9, 20}, {-1, 20}};
  for (const auto& row : rows)
  {
    const OdDbObjectId id = polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)}, false);
    ASSERT_EQ(kKrResultNormal, api()->zpt_poly2catrom_2d(name(id), row.step, 0.5));
    EXPECT_EQ(2u + 3u + row.points, types(id).size()) << row.step;
  }
}

TEST_F(PolylineForms, SplineFitWithTheDrawingsSegmentsAndBack)
{
  database()->setSPLINESEGS(4);
  const OdDbObjectId id =
      polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0), OdGePoint3d(20, 0, 0), OdGePoint3d(30, 10, 0)}, false);
  // 99 is no special mode here: the fit still comes out as type 3, with the segment count taken
  // from SPLINESEGS.
  ASSERT_EQ(kKrResultNormal, api()->zpt_poly2bspline(name(id), 99));
  std::vector<OdGePoint3d> at;
  const std::vector<int> kinds = types(id, &at);
  // Four frame vertices, one cubic span of four segments: five fit vertices.
  ASSERT_EQ(4u + 5u, kinds.size());
  EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 2}), kinds);
  EXPECT_TRUE(at[4].isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(at[8].isEqualTo(OdGePoint3d(30, 10, 0)));
  // The middle of a cubic span of a uniform clamped spline is the frame's weighted middle.
  EXPECT_NEAR(15.0, at[6].x, 1e-9);
  EXPECT_NEAR(5.0, at[6].y, 1e-9);
  EXPECT_EQ(3, polyType(id));
  ASSERT_EQ(kKrResultNormal, api()->zpt_bspline2poly(name(id)));
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), types(id));
}
TEST_F(PolylineForms, TheSplineFitBelongsToTheEvaluationsUndoRecord)
{
  const OdDbObjectId id = polyline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0), OdGePoint3d(20, 0, 0)}, false);
  // The polyline is made before the evaluation begins, so the undo below takes back the fit but
  // leaves the polyline there to be examined.
  api()->BeginLISP();
  ASSERT_EQ(kKrResultNormal, api()->zpt_poly2bspline(name(id), 0));
  EXPECT_TRUE(api()->IsUndoStarted());
  api()->EndLISP();
  // Confirms that the fit really added vertices and outlives EndLISP; without this the checks
  // after the undo would also pass if nothing had been changed.
  ASSERT_LT(3u, types(id).size());
  database()->undo();
  EXPECT_EQ((std::vector<int>{0, 0, 0}), types(id)) << "one undo takes the fit away";
  EXPECT_EQ(0, polyType(id));
}
} // namespace
