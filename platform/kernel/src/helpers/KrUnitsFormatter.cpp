/*
 * Turns lengths, angles, points and integers into text and reads typed text back, following the
 * drawing's unit variables or fixed defaults when there is no database. Parsing moves an index
 * over a string view: small readers take what they recognise, and the top-level parsers accept a
 * text only when nothing is left over. Feet, fractions and degree-minute-second output first round
 * to a whole count of the smallest unit and then split that count, so 12 inches or 60 minutes
 * never appear. Points pass between world and user coordinates through userSystem, which reads the
 * drawing's axes afresh on each call.
 */
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>

#include <kernel/KrCCSInfo.h>
#include <kernel/KrUtils.h>

#include <kit/DbDatabase.h>
#include <kit/DbSymbolTableRecord.h>

#include <QLocale>
#include <QString>

#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>
#include <string_view>

namespace
{
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
// Beyond this the integer splits of feet, inches and fractions would overflow.
const double kMaxSplit = 1e15;

// Only ASCII digits count, which lets convertNumber narrow each scanned character to char without
// loss.
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
wchar_t upper(wchar_t c) { return wchar_t(std::towupper(wint_t(c))); }

void skipBlanks(std::wstring_view s, size_t& i)
{
  while (i < s.size() && isBlank(s[i]))
    ++i;
}

// The text without white space at either end, as CKrString::trim takes it off.
std::wstring_view trimmed(std::wstring_view s)
{
  // This takes off more than isBlank knows, line breaks and no-break spaces among them, so the
  // readers below only meet blanks inside the text.
  while (!s.empty() && QChar::isSpace(uint(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && QChar::isSpace(uint(s.back())))
    s.remove_suffix(1);
  return s;
}

// The view owns no characters, so text must outlive every use of it.
std::wstring_view viewOf(const CKrString& text) { return std::wstring_view(text.str()); }

// The scanned characters of a number (digits, a point, an exponent) as a
// double, rounded correctly and whatever the locale.
bool convertNumber(const wchar_t* text, size_t length, double& value)
{
  char narrow[64];
  // from_chars needs no terminator, so the buffer serves up to 63 characters. Longer numbers, such
  // as one with many zeros, go through the C locale of Qt instead of being cut.
  if (length >= sizeof(narrow))
  {
    bool ok = false;
    value = QLocale::c().toDouble(QString::fromWCharArray(text, int(length)), &ok);
    return ok;
  }
  for (size_t k = 0; k < length; ++k)
    narrow[k] = char(text[k]);
  // An out-of-range value such as "1e999" sets ec and is refused, and the pointer test makes sure
  // that every scanned character was used.
  const std::from_chars_result result = std::from_chars(narrow, narrow + length, value);
  return result.ec == std::errc() && result.ptr == narrow + length;
}

// An unsigned decimal number at i: digits with an optional point and an
// optional exponent ("12", "1.5", ".5", "2e3"). integral tells whether only
// digits were written. The position moves only on success.
bool readNumber(std::wstring_view s, size_t& i, double& value, bool* integral = nullptr)
{
  size_t j = i;
  size_t digits = 0;
  while (j < s.size() && isDigit(s[j]))
    ++j, ++digits;
  bool whole = true;
  if (j < s.size() && s[j] == L'.')
  {
    whole = false;
    ++j;
    while (j < s.size() && isDigit(s[j]))
      ++j, ++digits;
  }
  // "5." and ".5" both have a digit and pass; a lone point or an empty text stops here.
  if (digits == 0)
    return false;
  if (j < s.size() && (s[j] == L'e' || s[j] == L'E'))
  {
    // The exponent is scanned with its own index, so an "e" without digits behind it stays unread:
    // "2e" gives 2 and leaves the "e". The bearing "N45E" depends on this, as its last letter must
    // survive the number.
    size_t k = j + 1;
    if (k < s.size() && (s[k] == L'+' || s[k] == L'-'))
      ++k;
    if (k < s.size() && isDigit(s[k]))
    {
      while (k < s.size() && isDigit(s[k]))
        ++k;
      j = k;
      whole = false;
    }
  }
  double v = 0.0;
  if (!convertNumber(s.data() + i, j - i, v) || !std::isfinite(v))
    return false;
  value = v;
  if (integral)
    *integral = whole;
  i = j;
  return true;
}

// "num/den" at i with both parts written as whole numbers, den not 0.
bool readFraction(std::wstring_view s, size_t& i, double& value)
{
  size_t j = i;
  double num = 0.0, den = 0.0;
  bool numWhole = false, denWhole = false;
  // Both parts must be plain digits, so "1.5/2" and "1e1/2" are no fractions. For "3/4" num is 3,
  // j stands on the slash, den is 4 and the value 0.75.
  if (!readNumber(s, j, num, &numWhole) || !numWhole || j >= s.size() || s[j] != L'/')
    return false;
  ++j;
  if (!readNumber(s, j, den, &denWhole) || !denWhole || den == 0.0)
    return false;
  value = num / den;
  i = j;
  return true;
}

// Whether whole-number digits at i are followed by "/" (a fraction may start there).
bool fractionAhead(std::wstring_view s, size_t i)
{
  size_t j = i;
  while (j < s.size() && isDigit(s[j]))
    ++j;
  return j > i && j < s.size() && s[j] == L'/';
}

// An unsigned inch or unit count: "2.5", "3/4", "2 3/4" or "2-3/4".
bool readInches(std::wstring_view s, size_t& i, double& value)
{
  size_t j = i;
  double fraction = 0.0;
  // A fraction that looks right but fails, such as "3/0", falls through to the whole number: 3 is
  // read and "/0" stays behind, which makes parseLength refuse the text.
  if (fractionAhead(s, j) && readFraction(s, j, fraction))
  {
    value = fraction;
    i = j;
    return true;
  }
  double whole = 0.0;
  bool integral = false;
  if (!readNumber(s, j, whole, &integral))
    return false;
  // "2 3/4" and "2-3/4" read 2, step over the separator and add 0.75 for 2.75. If no fraction
  // follows, j stays in front of the separator, so the caller of "2-3" finds "-3" left over and
  // refuses it. A number written with a point or exponent takes no fraction.
  if (integral && j < s.size() && (isBlank(s[j]) || s[j] == L'-'))
  {
    size_t k = j;
    if (s[k] == L'-')
      ++k;
    else
      skipBlanks(s, k);
    if (fractionAhead(s, k) && readFraction(s, k, fraction))
    {
      whole += fraction;
      j = k;
    }
  }
  value = whole;
  i = j;
  return true;
}

// Steps over one sign of either kind and tells whether it was a minus. The number readers take no
// sign themselves, so a sign anywhere but the front makes a text fail.
bool readSign(std::wstring_view s, size_t& i)
{
  if (i < s.size() && (s[i] == L'-' || s[i] == L'+'))
    return s[i++] == L'-';
  return false;
}

bool parseLength(std::wstring_view s, double& value)
{
  size_t i = 0;
  const bool negative = readSign(s, i);
  double total = 0.0;
  size_t j = i;
  double feet = 0.0;
  // Feet are tried with j, so without an apostrophe i still stands at the number and it is read
  // again as inches. For "1'-6 1/2"" feet is 1 and inches 6.5, which gives 18.5. The sign covers
  // the whole sum: "-1'6"" is -18.
  if (readNumber(s, j, feet) && j < s.size() && s[j] == L'\'')
  {
    // Feet, then optionally "-" or blanks and the inches.
    i = j + 1;
    bool dash = false;
    if (i < s.size() && s[i] == L'-')
      ++i, dash = true;
    else
      skipBlanks(s, i);
    double inches = 0.0;
    // After a dash the inches are required: "1'-" fails, while "1'" alone is 12.
    if (dash || i < s.size())
    {
      if (!readInches(s, i, inches))
        return false;
      if (i < s.size() && s[i] == L'"')
        ++i;
    }
    total = feet * 12.0 + inches;
  }
  else
  {
    if (!readInches(s, i, total))
      return false;
    if (i < s.size() && s[i] == L'"')
      ++i;
  }
  // Anything unread makes the whole text invalid, so "12x" is refused instead of being taken as
  // 12. value is written only on success.
  if (i != s.size() || !std::isfinite(total))
    return false;
  value = negative ? -total : total;
  return true;
}

// Degrees with optional minutes and seconds after the "d": "45", "45d",
// "45d30'", "45d30'15\"". The position moves only on success.
bool readDegrees(std::wstring_view s, size_t& i, double& degrees, bool& marked)
{
  size_t j = i;
  double d = 0.0;
  if (!readNumber(s, j, d))
    return false;
  marked = false;
  if (j < s.size() && (s[j] == L'd' || s[j] == L'D' || s[j] == L'\x00B0'))
  {
    marked = true;
    ++j;
    double minutes = 0.0;
    size_t k = j;
    // Minutes count only below 60 and with their closing mark; otherwise the position stays behind
    // the "d" and the caller meets the leftover. Seconds may go without a mark: "45d30'15" is 45 +
    // 30/60 + 15/3600, about 45.5042. Those of 60 or more are likewise left unread.
    if (readNumber(s, k, minutes) && k < s.size() && s[k] == L'\'' && minutes < 60.0)
    {
      j = k + 1;
      d += minutes / 60.0;
      double seconds = 0.0;
      k = j;
      if (readNumber(s, k, seconds) && seconds < 60.0)
      {
        if (k < s.size() && s[k] == L'"')
          ++k;
        j = k;
        d += seconds / 3600.0;
      }
    }
  }
  degrees = d;
  i = j;
  return true;
}

// Surveyor's bearing: "N", "S", "E", "W" or "N45d30'E"; radians counter-
// clockwise from east.
bool parseBearing(std::wstring_view s, double& radians)
{
  if (s.empty())
    return false;
  const wchar_t first = upper(s[0]);
  if (s.size() == 1)
  {
    switch (first)
    {
    case L'E': radians = 0.0; return true;
    case L'N': radians = kPi / 2.0; return true;
    case L'W': radians = kPi; return true;
    case L'S': radians = 1.5 * kPi; return true;
    default: return false;
    }
  }
  // A longer bearing starts from north or south and turns towards east or west, so E and W are
  // valid in front only when they stand alone.
  if (first != L'N' && first != L'S')
    return false;
  size_t i = 1;
  skipBlanks(s, i);
  double bearing = 0.0;
  bool marked = false;
  if (!readDegrees(s, i, bearing, marked) || bearing > 90.0)
    return false;
  skipBlanks(s, i);
  // Exactly one character must be left, the closing E or W, which also keeps the access to s[i] in
  // range.
  if (i + 1 != s.size())
    return false;
  const wchar_t last = upper(s[i]);
  if (last != L'E' && last != L'W')
    return false;
  // The turn is measured from the north or south axis and becomes an angle counter-clockwise from
  // east: "N45d30'E" is 90 - 45.5 = 44.5 degrees, "S30W" is 270 - 30 = 240.
  double degrees = 0.0;
  if (first == L'N')
    degrees = last == L'E' ? 90.0 - bearing : 90.0 + bearing;
  else
    degrees = last == L'W' ? 270.0 - bearing : 270.0 + bearing;
  radians = degrees * kPi / 180.0;
  return true;
}

// A signed angle with an optional unit mark; a bare number is in bareUnits.
// The result is in radians, as written (no base, no direction).
bool parseAngleValue(std::wstring_view s, int bareUnits, double& radians)
{
  size_t i = 0;
  const bool negative = readSign(s, i);
  double value = 0.0;
  bool marked = false;
  if (!readDegrees(s, i, value, marked))
    return false;
  double result = value * kPi / 180.0;
  if (!marked)
  {
    // A "g" or "r" behind the number wins over bareUnits, and a degree mark has already settled
    // the unit. With bare units of degrees, "100g" still gives 100 * pi / 200, a right angle. Any
    // bareUnits other than grads and radians means degrees.
    wchar_t mark = i < s.size() ? upper(s[i]) : 0;
    if (mark == L'G' || mark == L'R')
      ++i;
    else if (bareUnits == CKrUnitsFormatter::kGrads)
      mark = L'G';
    else if (bareUnits == CKrUnitsFormatter::kRadians)
      mark = L'R';
    if (mark == L'G')
      result = value * kPi / 200.0;
    else if (mark == L'R')
      result = value;
  }
  if (i != s.size() || !std::isfinite(result))
    return false;
  radians = negative ? -result : result;
  return true;
}

// Two or three lengths between commas ("1,2", "1, 2 ,3"), each as ParseLinear
// reads it; count tells how many.
bool readCoordinates(std::wstring_view s, double (&c)[3], size_t& count)
{
  count = 0;
  for (size_t from = 0;;)
  {
    const size_t comma = s.find(L',', from);
    const size_t end = comma == std::wstring_view::npos ? s.size() : comma;
    // The count is tested before c[count] is touched, so a fourth part ends the scan without
    // writing past the array. An empty part, as in "1,,2", fails in parseLength, and a single
    // length fails the final test for two. On failure c may already hold the first parts.
    if (count == 3 || !parseLength(trimmed(s.substr(from, end - from)), c[count]))
      return false;
    ++count;
    if (comma == std::wstring_view::npos)
      return count >= 2;
    from = comma + 1;
  }
}

// The sign is judged on the rounded text, not on the value: -0.004 at two places becomes "-0.00"
// and then "0.00", while -0.006 stays "-0.01".
QString fixed(double value, int precision)
{
  QString text = QString::number(value, 'f', precision);
  // A value that rounds to zero is written without a sign.
  if (text.startsWith(QLatin1Char('-')))
  {
    bool zero = true;
    for (QChar c : text)
      zero = zero && (c == QLatin1Char('-') || c == QLatin1Char('0') || c == QLatin1Char('.'));
    if (zero)
      text.remove(0, 1);
  }
  return text;
}

QString scientific(double value, int precision)
{
  // Only a negative zero can round to a zero mantissa.
  QString text = QString::number(value == 0.0 ? 0.0 : value, 'E', precision);
  // At least two digits of exponent: "1.2500E+01".
  const int e = text.indexOf(QLatin1Char('E'));
  if (e >= 0 && text.size() - e == 3)
    text.insert(e + 2, QLatin1Char('0'));
  return text;
}

long long gcd(long long a, long long b)
{
  while (b)
  {
    const long long t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// " 3/4" of a count of 1/den, nothing for 0.
QString fractionText(long long count, long long den)
{
  if (count == 0)
    return QString();
  // den is a positive power of two, so the divisor is never 0. A count of 12 sixteenths has the
  // divisor 4 and becomes "3/4". FormatLinear puts the blank before the fraction itself.
  const long long g = gcd(count, den);
  return QStringLiteral("%1/%2").arg(count / g).arg(den / g);
}

// Degrees, minutes and seconds of a count of units of 1/perDegree degree,
// with the precision of the angle format (0 degrees, 1-2 minutes, 3-4
// seconds, more: decimals of seconds).
QString dmsText(long long count, int precision, long long perDegree)
{
  // count must not be negative, and perDegree must come from dmsPerDegree with the same precision.
  // At precision 4, 163815 / 3600 is 45 with 1815 left, which is 30 minutes and 15 seconds:
  // "45d30'15"". The return at precision 0 comes before perMinute, which would be 0 there and then
  // serve as a divisor.
  QString text = QString::number(count / perDegree) + QLatin1Char('d');
  if (precision <= 0)
    return text;
  long long rest = count % perDegree;
  const long long perMinute = perDegree / 60;
  text += QString::number(rest / perMinute) + QLatin1Char('\'');
  if (precision <= 2)
    return text;
  rest %= perMinute;
  if (precision <= 4)
    return text + QString::number(rest) + QLatin1Char('"');
  return text + QString::number(double(rest) / double(perMinute / 60), 'f', precision - 4) + QLatin1Char('"');
}

// The smallest unit that the precision shows: whole degrees, minutes, seconds, then a tenth of a
// second less for each step beyond 4. Precision 6 gives 360000 units, hundredths of a second.
long long dmsPerDegree(int precision)
{
  if (precision <= 0)
    return 1;
  if (precision <= 2)
    return 60;
  long long per = 3600;
  for (int p = 4; p < precision; ++p)
    per *= 10;
  return per;
}

// A direction in degrees [0, 360) in surveyor's form: "N 45d E", "E".
QString bearingText(double degrees, int precision)
{
  const long long per = dmsPerDegree(precision);
  const long long quarter = 90 * per;
  // Rounding comes before the wrap, so a direction just under 360 degrees turns into 0 and prints
  // as "E". For 135 degrees at precision 0, n is 135 and quarter 90, which gives "N 45d W".
  long long n = std::llround(degrees * double(per)) % (4 * quarter);
  if (n < 0)
    n += 4 * quarter;
  if (n % quarter == 0)
  {
    // n is an exact multiple of a quarter here, so the index runs from 0 to 3 counter-clockwise
    // from east.
    static const char* const kPoints[] = {"E", "N", "W", "S"};
    return QString::fromLatin1(kPoints[n / quarter]);
  }
  if (n < quarter)
    return QStringLiteral("N ") + dmsText(quarter - n, precision, per) + QStringLiteral(" E");
  if (n < 2 * quarter)
    return QStringLiteral("N ") + dmsText(n - quarter, precision, per) + QStringLiteral(" W");
  if (n < 3 * quarter)
    return QStringLiteral("S ") + dmsText(3 * quarter - n, precision, per) + QStringLiteral(" W");
  return QStringLiteral("S ") + dmsText(n - 3 * quarter, precision, per) + QStringLiteral(" E");
}

// The value rounded to precision places in [0, full): a value that rounds up
// to the full circle is 0.
QString circularFixed(double value, double full, int precision)
{
  value = std::fmod(value, full);
  if (value < 0.0)
    value += full;
  const double scale = std::pow(10.0, precision);
  // 359.96 at one place would print as "360.0"; 3599.6 rounds to 3600, reaches the scaled full
  // circle and becomes 0. The circle is rounded too because two pi is no whole number of decimal
  // steps.
  if (std::round(value * scale) >= std::round(full * scale))
    value = 0.0;
  return fixed(value, precision);
}

// A value out of range is replaced by the fallback, not moved to the nearest limit. This is how a
// precision of -1 passed to a Format method selects the drawing's own setting.
int clampInt(int value, int low, int high, int fallback)
{
  return value < low || value > high ? fallback : value;
}
}

CKrUnitsFormatter::CKrUnitsFormatter(OdDbDatabase* database) : m_pDatabase(database) {}

// The range test relies on kScientific to kFractional being numbered in order. No database, or a
// value outside that range, means decimal units.
int CKrUnitsFormatter::LinearUnitsValue() const
{
  return m_pDatabase ? clampInt(m_pDatabase->getLUNITS(), kScientific, kFractional, kDecimal) : kDecimal;
}

int CKrUnitsFormatter::LinearPrecision() const
{
  return m_pDatabase ? clampInt(m_pDatabase->getLUPREC(), 0, 8, 4) : 4;
}

int CKrUnitsFormatter::AngularUnitsValue() const
{
  return m_pDatabase ? clampInt(m_pDatabase->getAUNITS(), kDegrees, kSurveyor, kDegrees) : kDegrees;
}

int CKrUnitsFormatter::AngularPrecision() const
{
  return m_pDatabase ? clampInt(m_pDatabase->getAUPREC(), 0, 8, 0) : 0;
}

double CKrUnitsFormatter::AngleBase() const { return m_pDatabase ? m_pDatabase->getANGBASE() : 0.0; }

bool CKrUnitsFormatter::AngleClockwise() const { return m_pDatabase ? m_pDatabase->getANGDIR() : false; }

CKrString CKrUnitsFormatter::FormatLinear(double value, int units, int precision) const
{
  if (units < kScientific || units > kFractional)
    units = LinearUnitsValue();
  precision = clampInt(precision, 0, 8, LinearPrecision());
  if (!std::isfinite(value))
    return CKrString(QString::number(value));
  if (units == kScientific)
    return CKrString(scientific(value, precision));
  if (units == kDecimal || std::fabs(value) > kMaxSplit)
    return CKrString(fixed(value, precision));

  // The splits below work on the magnitude, and the minus is put back only when the rounded count
  // is not 0, so a tiny negative length does not print as minus zero.
  const bool negative = value < 0.0;
  QString text;
  if (units == kEngineering)
  {
    long long scale = 1;
    for (int p = 0; p < precision; ++p)
      scale *= 10;
    // A long long ends near 9.22e18, and kMaxSplit alone is not enough here: 1e15 at eight places
    // would need 1e23. Such lengths are written as plain decimals.
    if (std::fabs(value) * double(scale) > 9e18)
      return CKrString(fixed(value, precision));
    const long long n = std::llround(std::fabs(value) * double(scale));
    const long long perFoot = 12 * scale;
    // 18.5 at two places gives n = 1850 and perFoot = 1200, so 1 foot and 650 / 100 inches:
    // "1'-6.50"".
    text = QString::number(n / perFoot) + QStringLiteral("'-") +
           QString::number(double(n % perFoot) / double(scale), 'f', precision) + QLatin1Char('"');
    return CKrString((negative && n != 0 ? QStringLiteral("-") : QString()) + text);
  }
  // For fractions the precision is a power of two: 4 means sixteenths, 8 means 1/256. 18.5 at
  // precision 4 is 296 sixteenths; with 192 to the foot that leaves 104, which is 6 inches and
  // 8/16, written "1'-6 1/2"". At kMaxSplit the count stays below 3e17.
  const long long den = 1LL << precision;
  const long long n = std::llround(std::fabs(value) * double(den));
  if (units == kArchitectural)
  {
    const long long perFoot = 12 * den;
    const long long inches = n % perFoot;
    const QString fraction = fractionText(inches % den, den);
    text = QString::number(n / perFoot) + QStringLiteral("'-") + QString::number(inches / den);
    if (!fraction.isEmpty())
      text += QLatin1Char(' ') + fraction;
    text += QLatin1Char('"');
  }
  else
  {
    const QString fraction = fractionText(n % den, den);
    // The whole part is dropped only when a fraction stands in for it: 0.75 is "3/4", 2.75 is "2
    // 3/4", and 0 is still "0".
    if (n / den != 0 || fraction.isEmpty())
      text = QString::number(n / den);
    if (!fraction.isEmpty())
      text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + fraction;
  }
  return CKrString((negative && n != 0 ? QStringLiteral("-") : QString()) + text);
}

CKrString CKrUnitsFormatter::FormatAngle(double radians, int units, int precision) const
{
  if (units < kDegrees || units > kSurveyor)
    units = AngularUnitsValue();
  precision = clampInt(precision, 0, 8, AngularPrecision());
  if (!std::isfinite(radians))
    return CKrString(QString::number(radians));
  // Bearings are absolute, so they leave before the base and direction are applied; parseAngle
  // treats typed bearings the same way.
  if (units == kSurveyor)
    return CKrString(bearingText(radians * 180.0 / kPi, precision));

  // This undoes the last step of parseAngle, and the two must stay in step. With a base of 90
  // degrees and clockwise angles, the direction 0 becomes -90, then 90; parsing "90" gives 90 - 90
  // = 0 again.
  double angle = radians - AngleBase();
  if (AngleClockwise())
    angle = -angle;
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0)
    angle += kTwoPi;
  switch (units)
  {
  case kDegMinSec:
  {
    const long long per = dmsPerDegree(precision);
    // The wrap follows the rounding, so an angle just short of a full turn reads "0d" and not
    // "360d".
    const long long n = std::llround(angle * 180.0 / kPi * double(per)) % (360 * per);
    return CKrString(dmsText(n, precision, per));
  }
  case kGrads:
    return CKrString(circularFixed(angle * 200.0 / kPi, 400.0, precision) + QLatin1Char('g'));
  case kRadians:
    return CKrString(circularFixed(angle, kTwoPi, precision) + QLatin1Char('r'));
  default:
    return CKrString(circularFixed(angle * 180.0 / kPi, 360.0, precision));
  }
}

CKrString CKrUnitsFormatter::FormatPoint(const OdGePoint3d& point) const
{
  return FormatLinear(point.x) + L"," + FormatLinear(point.y) + L"," + FormatLinear(point.z);
}

CKrString CKrUnitsFormatter::FormatPoint(const OdGePoint3d& point, bool relative, int units, int precision,
                                         wchar_t separator) const
{
  const CKrString text = FormatLinear(point.x, units, precision) + separator + FormatLinear(point.y, units, precision) +
                         separator + FormatLinear(point.z, units, precision);
  return relative ? CKrString(L"@") + text : text;
}

CKrString CKrUnitsFormatter::FormatReal(double value, int precision) const
{
  precision = clampInt(precision, 0, 16, LinearPrecision());
  if (!std::isfinite(value))
    return CKrString(QString::number(value));
  QString text = fixed(value, precision);
  // Zeros are cut only behind a point, so 100 at precision 0 keeps its own. "1.5000" becomes
  // "1.5", and "2.0000" loses the zeros and then the point.
  if (text.contains(QLatin1Char('.')))
  {
    while (text.endsWith(QLatin1Char('0')))
      text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
      text.chop(1);
  }
  if (text == QStringLiteral("-0"))
    text = QStringLiteral("0");
  return CKrString(text);
}

int CKrUnitsFormatter::RealToString(CKrString& out, int units, int precision, int, double value) const
{
  if (!std::isfinite(value))
    return kKrResultError;
  // The text is appended, not assigned. Passing kDecimal drops trailing zeros, but an out-of-range
  // units value goes to FormatLinear even if the drawing is decimal: 1.5 at four places is "1.5"
  // in the first case and "1.5000" in the second.
  out += units == kDecimal ? FormatReal(value, precision) : FormatLinear(value, units, precision);
  return kKrResultNormal;
}

int CKrUnitsFormatter::AngleToString(CKrString& out, int units, int precision, int, double radians) const
{
  if (!std::isfinite(radians))
    return kKrResultError;
  out += FormatAngle(radians, units, precision);
  return kKrResultNormal;
}

int CKrUnitsFormatter::IntToString(CKrString& out, int value) const
{
  out += CKrString(std::to_wstring(value));
  return kKrResultNormal;
}

// A 2D point is written as given, without the change to the user system that the 3D overload
// makes.
int CKrUnitsFormatter::PointToString(CKrString& out, const OdGePoint2d& point, int, int units, int precision,
                                     wchar_t separator) const
{
  if (!std::isfinite(point.x) || !std::isfinite(point.y))
    return kKrResultError;
  out += FormatLinear(point.x, units, precision) + separator + FormatLinear(point.y, units, precision);
  return kKrResultNormal;
}

int CKrUnitsFormatter::PointToString(CKrString& out, const OdGePoint3d& point, int, int units, int precision,
                                     wchar_t separator) const
{
  OdGePoint3d user;
  // A point that is not finite, or user axes that span no plane, end the call before out is
  // touched.
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) ||
      PointToUCS(point, user) != kKrResultNormal)
    return kKrResultError;
  out += FormatPoint(user, false, units, precision, separator);
  return kKrResultNormal;
}

bool CKrUnitsFormatter::ParseLinear(const CKrString& text, double& value) const
{
  return parseLength(trimmed(viewOf(text)), value);
}

bool CKrUnitsFormatter::ParseAngle(const CKrString& text, double& radians) const
{
  return parseAngle(trimmed(viewOf(text)), radians);
}

bool CKrUnitsFormatter::parseAngle(std::wstring_view s, double& radians) const
{
  if (s.empty())
    return false;
  double angle = 0.0;
  if (s[0] == L'<')
  {
    s.remove_prefix(1);
    while (!s.empty() && isBlank(s[0]))
      s.remove_prefix(1);
    // Behind "<" a bare number is in degrees whatever the drawing's units, and neither base nor
    // direction is applied.
    if (!parseBearing(s, angle) && !parseAngleValue(s, kDegrees, angle))
      return false;
    radians = angle;
    return true;
  }
  // Bearings are tried first; they start with a letter and angle values with a sign, digit or
  // point, so no text fits both.
  if (parseBearing(s, angle))
  {
    radians = angle;
    return true;
  }
  if (!parseAngleValue(s, AngularUnitsValue(), angle))
    return false;
  radians = AngleBase() + (AngleClockwise() ? -angle : angle);
  return true;
}

// Reals take the same forms as lengths, feet and fractions included: "1'" reads as 12.
bool CKrUnitsFormatter::ParseReal(const CKrString& text, double& value) const { return ParseLinear(text, value); }

bool CKrUnitsFormatter::ParseInt(const CKrString& text, int& value) const
{
  const std::wstring_view s = trimmed(viewOf(text));
  size_t i = 0;
  const bool negative = readSign(s, i);
  if (i == s.size())
    return false;
  long long v = 0;
  for (; i < s.size(); ++i)
  {
    if (!isDigit(s[i]))
      return false;
    v = v * 10 + (s[i] - L'0');
    // The test runs after each digit, so v cannot overflow however long the text is. 2147483648 is
    // let through because its negative is the smallest int; the check after the sign refuses it as
    // a positive value.
    if (v > 2147483648LL)
      return false;
  }
  if (negative)
    v = -v;
  if (v > 2147483647LL)
    return false;
  value = int(v);
  return true;
}

bool CKrUnitsFormatter::parseUserPoint(std::wstring_view s, const OdGePoint3d& lastPoint, OdGePoint3d& point,
                                       double elevation) const
{
  if (s.empty())
    return false;
  const bool relative = s[0] == L'@';
  if (relative)
  {
    s = trimmed(s.substr(1));
    if (s.empty())
    {
      // "@" alone repeats the last point.
      point = lastPoint;
      return true;
    }
  }
  OdGePoint3d result;
  const size_t polar = s.find(L'<');
  if (polar != std::wstring_view::npos)
  {
    double distance = 0.0, angle = 0.0;
    // A second "<" ("10<<45") is handed on: the angle then ignores base and direction.
    if (!parseLength(trimmed(s.substr(0, polar)), distance) || !parseAngle(trimmed(s.substr(polar + 1)), angle))
      return false;
    // With degrees, base 0 and counter-clockwise angles, "@10<90" from (5, 5, 2) gives (5, 15, 2).
    // A relative polar point keeps the last z, an absolute one takes the elevation.
    result = OdGePoint3d(distance * std::cos(angle), distance * std::sin(angle), 0.0);
    if (relative)
      result = OdGePoint3d(lastPoint.x + result.x, lastPoint.y + result.y, lastPoint.z);
    else
      result.z = elevation;
  }
  else
  {
    double c[3] = {0.0, 0.0, 0.0};
    size_t count = 0;
    if (!readCoordinates(s, c, count))
      return false;
    // With two coordinates c[2] is still 0, so a relative point keeps the last z.
    if (relative)
      result = OdGePoint3d(lastPoint.x + c[0], lastPoint.y + c[1], lastPoint.z + c[2]);
    else
      result = OdGePoint3d(c[0], c[1], count == 3 ? c[2] : elevation);
  }
  if (!std::isfinite(result.x) || !std::isfinite(result.y) || !std::isfinite(result.z))
    return false;
  point = result;
  return true;
}

namespace
{
enum class UserSystem
{
  kNone,  // the axes span no plane
  kWorld, // the world's own origin and axes
  kOther
};

// The user system of the space the drawing shows as a matrix to the world.
// Points are parsed and echoed through it several times a prompt: the world
// system, the usual case, skips the matrix.
UserSystem userSystem(const OdDbDatabase* database, OdGeMatrix3d& matrix)
{
  // The matrix is the identity before any early return, so callers have a usable one even for
  // kWorld and kNone.
  matrix.setToIdentity();
  if (!database)
    return UserSystem::kWorld;
  // Paper space keeps its own origin and axes, so origin, x and y must all come from the same set.
  const bool model = CKrUtils::IsModelModeActive(database);
  const OdGePoint3d origin = model ? database->getUCSORG() : database->getPUCSORG();
  OdGeVector3d x = model ? database->getUCSXDIR() : database->getPUCSXDIR();
  const OdGeVector3d yAxis = model ? database->getUCSYDIR() : database->getPUCSYDIR();
  // Exactly the world: the matrix would be the identity.
  if (origin.x == 0.0 && origin.y == 0.0 && origin.z == 0.0 && x.x == 1.0 && x.y == 0.0 && x.z == 0.0 &&
      yAxis.x == 0.0 && yAxis.y == 1.0 && yAxis.z == 0.0)
    return UserSystem::kWorld;
  OdGeVector3d z = x.crossProduct(yAxis);
  // A zero or parallel pair of axes has no cross product to normalize. For leaning axes such as x
  // (1,0,0) and y (1,1,0), z becomes (0,0,1) and y is rebuilt as (0,1,0).
  if (x.isZeroLength() || z.isZeroLength())
    return UserSystem::kNone;
  x.normalize();
  z.normalize();
  // The y axis is made square to the others, as the drawing's may lean.
  const OdGeVector3d y = z.crossProduct(x);
  matrix.setCoordSystem(origin, x, y, z);
  return UserSystem::kOther;
}
} // namespace

// The user system is looked at once; the last point goes to it only for a
// relative point, and the world system (the usual one) needs no matrix.
bool CKrUnitsFormatter::ParsePoint(const CKrString& text, const OdGePoint3d& lastPoint, OdGePoint3d& point,
                                   double elevation) const
{
  const std::wstring_view s = trimmed(viewOf(text));
  OdGeMatrix3d toWorld;
  // Axes that span no plane count as the world here, so the typed point is taken as it stands,
  // whereas PointFromUCS reports an error for them.
  const bool other = userSystem(m_pDatabase, toWorld) == UserSystem::kOther;
  const bool relative = !s.empty() && s[0] == L'@';
  OdGePoint3d user;
  if (!parseUserPoint(s, relative && other ? toWorld.inverse() * lastPoint : lastPoint, user, elevation))
    return false;
  point = other ? toWorld * user : user;
  return true;
}

// The world system also returns true, with the identity matrix; false means only that the axes
// span no plane.
bool CKrUnitsFormatter::UserToWorldMatrix(OdGeMatrix3d& matrix) const
{
  return userSystem(m_pDatabase, matrix) != UserSystem::kNone;
}

int CKrUnitsFormatter::PointFromUCS(const OdGePoint3d& user, OdGePoint3d& world) const
{
  OdGeMatrix3d m;
  const UserSystem system = userSystem(m_pDatabase, m);
  if (system == UserSystem::kNone)
    return kKrResultError;
  world = system == UserSystem::kWorld ? user : m * user;
  return kKrResultNormal;
}

int CKrUnitsFormatter::PointToUCS(const OdGePoint3d& world, OdGePoint3d& user) const
{
  OdGeMatrix3d m;
  const UserSystem system = userSystem(m_pDatabase, m);
  if (system == UserSystem::kNone)
    return kKrResultError;
  user = system == UserSystem::kWorld ? world : m.inverse() * world;
  return kKrResultNormal;
}

// Axes that span no plane give no system: points and vectors stay as they are.
OdGePoint3d CKrUnitsFormatter::WorldToUser(const OdGePoint3d& point) const
{
  // The conversion leaves its output alone on failure, so this first value is what the caller gets
  // back when there is no user system.
  OdGePoint3d user = point;
  PointToUCS(point, user);
  return user;
}

OdGePoint3d CKrUnitsFormatter::UserToWorld(const OdGePoint3d& point) const
{
  OdGePoint3d world = point;
  PointFromUCS(point, world);
  return world;
}

OdGeVector3d CKrUnitsFormatter::WorldToUser(const OdGeVector3d& vector) const
{
  OdGeMatrix3d m;
  return UserToWorldMatrix(m) ? m.inverse() * vector : vector;
}

OdGeVector3d CKrUnitsFormatter::UserToWorld(const OdGeVector3d& vector) const
{
  OdGeMatrix3d m;
  return UserToWorldMatrix(m) ? m * vector : vector;
}

CKrString CKrUnitsFormatter::NameToString(const OdDbObjectId& id)
{
  if (id.isNull())
    return CKrString();
  // The second argument opens erased objects too, so their names can still be given.
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  if (object.isNull())
    return CKrString();
  // object holds the record open, so the raw pointer stays valid after the temporary from cast is
  // gone. Objects that are no symbol table records are named by their handle.
  if (const OdDbSymbolTableRecord* record = OdDbSymbolTableRecord::cast(object.get()).get())
    return CKrString(record->getName());
  return CKrString(id.getHandle().ascii());
}
