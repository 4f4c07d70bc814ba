#include "dxf/stream/DxfStreamRules.h"

#include <atomic>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace dxfstream
{
namespace
{
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void trim(const char* text, size_t length, size_t& first, size_t& last)
{
  first = 0;
  last = length;
  while (first < last && isBlank(text[first]))
    ++first;
  while (last > first && isBlank(text[last - 1]))
    --last;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and magnitude of a decimal integer; false when it is none or the
// magnitude passes 64 bits.
bool parseMagnitude(const char* text, size_t length, bool& negative, OdUInt64& magnitude)
{
  size_t i = 0, end = 0;
  trim(text, length, i, end);
  negative = false;
  if (i < end && (text[i] == '-' || text[i] == '+'))
    negative = text[i++] == '-';
  if (i == end)
    return false;
  magnitude = 0;
  for (; i < end; ++i)
  {
    if (!isDigit(text[i]))
      return false;
    const OdUInt64 digit = OdUInt64(text[i] - '0');
    if (magnitude > (std::numeric_limits<OdUInt64>::max() - digit) / 10)
      return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

int hexDigit(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
} // namespace

bool cutInteger(OdDxfCode::Type type, OdInt64 value, OdInt64& cut)
{
  switch (type)
  {
  case OdDxfCode::Bool:
    if (value < 0 || value > 255)
      return false;
    cut = value;
    return true;
  case OdDxfCode::Integer8:
  case OdDxfCode::Integer16:
    if (value < -32768 || value > 65535)
      return false;
    cut = OdInt16(OdUInt16(value));
    return true;
  case OdDxfCode::Integer32:
    if (value < OdInt64(std::numeric_limits<OdInt32>::min()) || value > OdInt64(std::numeric_limits<OdUInt32>::max()))
      return false;
    cut = OdInt32(OdUInt32(value));
    return true;
  case OdDxfCode::Integer64:
    cut = value;
    return true;
  default:
    return false;
  }
}

int binaryIntegerWidth(OdDxfCode::Type type)
{
  switch (type)
  {
  case OdDxfCode::Bool: return 1;
  case OdDxfCode::Integer8:
  case OdDxfCode::Integer16: return 2;
  case OdDxfCode::Integer32: return 4;
  default: return 8;
  }
}

const char* valueKindName(OdDxfCode::Type type)
{
  switch (type)
  {
  case OdDxfCode::Bool: return "a boolean (0 to 255)";
  case OdDxfCode::Integer8:
  case OdDxfCode::Integer16: return "a 16-bit integer";
  case OdDxfCode::Integer32: return "a 32-bit integer";
  case OdDxfCode::Integer64: return "a 64-bit integer";
  case OdDxfCode::Double:
  case OdDxfCode::Angle:
  case OdDxfCode::Point: return "a real number";
  case OdDxfCode::BinaryChunk: return "hexadecimal binary data";
  default: return "text";
  }
}

bool parseInteger(const char* text, size_t length, OdDxfCode::Type type, OdInt64& value)
{
  bool negative = false;
  OdUInt64 magnitude = 0;
  if (!parseMagnitude(text, length, negative, magnitude))
    return false;
  const OdUInt64 limit = OdUInt64(std::numeric_limits<OdInt64>::max());
  OdInt64 signedValue = 0;
  if (negative)
  {
    if (magnitude > limit + 1)
      return false;
    signedValue = magnitude == limit + 1 ? std::numeric_limits<OdInt64>::min() : -OdInt64(magnitude);
  }
  else if (magnitude > limit)
  {
    // Only 64-bit codes take unsigned values past the signed range.
    if (type != OdDxfCode::Integer64)
      return false;
    signedValue = OdInt64(magnitude);
  }
  else
    signedValue = OdInt64(magnitude);
  return cutInteger(type, signedValue, value);
}

namespace
{
// Whether the eight bytes at p are all decimal digits, and their value.
OdUInt64 load8(const char* p)
{
  OdUInt64 v;
  std::memcpy(&v, p, 8);
  return v; // little-endian: p[0] in the low byte
}
bool eightDigits(OdUInt64 v)
{
  return ((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ==
         0x3333333333333333ull;
}
OdUInt64 eightDigitsValue(OdUInt64 v)
{
  v &= 0x0F0F0F0F0F0F0F0Full;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;       // pairs
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;     // fours
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;        // eight
}
bool eightDigits(const char* p) { return eightDigits(load8(p)); }
OdUInt64 eightDigitsValue(const char* p) { return eightDigitsValue(load8(p)); }

// mantissa / 10^fraction for mantissas past 53 bits, through the 64-bit
// significand of the x87 extended type: the integer and the power (up to
// 10^22) are exact there, the quotient is rounded once to 64 bits, and the
// rounding to 53 bits that follows can only differ from rounding the exact
// value when the quotient lies exactly half-way between two doubles; false
// then (and where there is no such type), for the general reader to decide.
bool extendedQuotient(OdUInt64 mantissa, size_t fraction, double& value)
{
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
  static const long double kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                        1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                        1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L};
  const long double q = (long double)mantissa / kPowers[fraction];
  OdUInt64 significand;
  std::memcpy(&significand, &q, sizeof(significand));
  if ((significand & 0x7FF) == 0x400)
    return false;
  value = double(q);
  return true;
#else
  (void)mantissa;
  (void)fraction;
  (void)value;
  return false;
#endif
}

const OdUInt64 kTensBelow9[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The digits of the usual real of a file, 1 to 7 before the point and 8 to 16
// after it (at most 19 in all), as one integer and the count after the point,
// without a loop a digit (whose lengths vary from real to real): the point
// found in the first eight bytes, the digits before it from that load (the
// bytes after them taken as leading zeros), those after it from two loads,
// the first eight and the last eight (the bytes before the last ones taken
// as leading zeros). False for any other text, which the loop reads.
bool commonDigits(const char* p, const char* end, OdUInt64& mantissa, size_t& fraction)
{
  const size_t length = size_t(end - p);
  if (length < 10 || length > 20)
    return false;
  const OdUInt64 head = load8(p);
  const OdUInt64 x = head ^ 0x2E2E2E2E2E2E2E2Eull;
  // (a zero byte of x is a point; the lowest flag is exact)
  const OdUInt64 points = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
  if (!points)
    return false;
  const size_t before = size_t(__builtin_ctzll(points)) >> 3, after = length - before - 1;
  if (before == 0 || after < 8 || after > 16 || before + after > 19)
    return false;
  constexpr OdUInt64 kZeros = 0x3030303030303030ull;
  const unsigned pad = unsigned(8 - before) * 8; // 8 to 56
  const OdUInt64 whole = head << pad | kZeros >> (64 - pad);
  const char* first = p + before + 1;
  const size_t rest = after - 8; // 0 to 8
  const OdUInt64 keep = rest ? ~OdUInt64(0) << (64 - 8 * rest) : 0;
  const OdUInt64 tail = (load8(end - 8) & keep) | (kZeros & ~keep);
  if (!eightDigits(whole) || !eightDigits(first) || !eightDigits(tail))
    return false;
  mantissa = (eightDigitsValue(whole) * 100000000 + eightDigitsValue(first)) * kTensBelow9[rest] +
             eightDigitsValue(tail);
  fraction = after;
  return true;
}

// mantissa / 10^fraction rounded once (fraction at most 22); false when the
// extended quotient cannot tell.
bool quotient(OdUInt64 mantissa, size_t fraction, bool negative, double& value)
{
  static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double v = 0.0;
  if (mantissa <= (OdUInt64(1) << 53))
  {
    v = double(mantissa);
    if (fraction)
      v /= kPowers[fraction];
  }
  else if (!extendedQuotient(mantissa, fraction, v))
    return false;
  value = negative ? -v : v;
  return true;
}

// The common form of reals in files: [-]digits[.digits] without blanks or
// exponent. When the digits, read as one integer, fit 53 bits and there are
// at most 22 after the point, the integer and the power of ten are exact
// doubles and one division rounds the value correctly; false otherwise.
bool parseShortReal(const char* p, const char* end, double& value)
{
  const bool negative = p < end && *p == '-';
  if (negative)
    ++p;
  OdUInt64 mantissa = 0;
  size_t fraction = 0;
  if (commonDigits(p, end, mantissa, fraction))
    return quotient(mantissa, fraction, negative, value);
  // More than 19 digits wrap the integer around; they are refused below.
  const char* first = p;
  while (p < end && isDigit(*p))
    mantissa = mantissa * 10 + OdUInt64(*p++ - '0');
  size_t digits = size_t(p - first);
  if (p < end && *p == '.')
  {
    first = ++p;
    // Eight digits at a time while they are there.
    while (end - p >= 8 && eightDigits(p))
    {
      mantissa = mantissa * 100000000 + eightDigitsValue(p);
      p += 8;
    }
    while (p < end && isDigit(*p))
      mantissa = mantissa * 10 + OdUInt64(*p++ - '0');
    fraction = size_t(p - first);
    digits += fraction;
  }
  if (p != end || digits == 0 || digits > 19 || fraction > 22)
    return false;
  return quotient(mantissa, fraction, negative, value);
}
} // namespace

bool parseReal(const char* text, size_t length, double& value)
{
  if (parseShortReal(text, text + length, value))
    return true;
  size_t i = 0, end = 0;
  trim(text, length, i, end);
  if (i < end && text[i] == '+')
    ++i;
  // [-] digits [. digits] [e [sign] digits], at least one digit before the exponent
  const size_t start = i;
  if (i < end && text[i] == '-')
    ++i;
  size_t digits = 0;
  while (i < end && isDigit(text[i]))
    ++i, ++digits;
  if (i < end && text[i] == '.')
  {
    ++i;
    while (i < end && isDigit(text[i]))
      ++i, ++digits;
  }
  if (digits == 0)
    return false;
  if (i < end && (text[i] == 'e' || text[i] == 'E'))
  {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-'))
      ++i;
    size_t expDigits = 0;
    while (i < end && isDigit(text[i]))
      ++i, ++expDigits;
    if (expDigits == 0)
      return false;
  }
  if (i != end)
    return false;
  const char* first = text + start;
  const char* last = text + end;
  const std::from_chars_result r = std::from_chars(first, last, value);
  if (r.ec == std::errc::result_out_of_range)
  {
    // Underflow reads as zero of its sign; overflow is no value a file can mean.
    const char* exponent = first;
    while (exponent < last && *exponent != 'e' && *exponent != 'E')
      ++exponent;
    bool tiny = exponent < last && exponent + 1 < last && exponent[1] == '-';
    if (exponent == last)
    {
      tiny = true;
      for (const char* p = first; p < last && *p != '.'; ++p)
        tiny = tiny && (*p == '-' || *p == '0');
    }
    if (!tiny)
      return false;
    value = *first == '-' ? -0.0 : 0.0;
    return true;
  }
  return r.ec == std::errc() && r.ptr == last && std::isfinite(value);
}

bool parseGroupCode(const char* text, size_t length, int& code)
{
  // The common form first: up to three columns of blanks, then digits.
  size_t end = length;
  if (end > 0 && text[end - 1] == '\r')
    --end;
  if (end == 3 && isDigit(text[2]))
  {
    // Three columns: "  0", " 10", "100".
    const char a = text[0], b = text[1];
    const int tens = isDigit(b) ? b - '0' : -1, hundreds = isDigit(a) ? a - '0' : -1;
    const int units = text[2] - '0';
    if (a == ' ' && (b == ' ' || tens >= 0))
    {
      code = (tens > 0 ? tens * 10 : 0) + units;
      return true;
    }
    if (hundreds >= 0 && tens >= 0)
    {
      code = hundreds * 100 + tens * 10 + units;
      return true;
    }
  }
  if (end > 0 && end <= 7)
  {
    size_t i = 0;
    while (i < end && text[i] == ' ')
      ++i;
    if (i < end && end - i <= 4)
    {
      int v = 0;
      size_t k = i;
      while (k < end && isDigit(text[k]))
        v = v * 10 + (text[k++] - '0');
      if (k == end)
      {
        code = v;
        return true;
      }
    }
  }
  bool negative = false;
  OdUInt64 magnitude = 0;
  if (!parseMagnitude(text, length, negative, magnitude))
    return false;
  if (negative ? magnitude > 32768 : magnitude > 32767)
    return false;
  code = negative ? -int(magnitude) : int(magnitude);
  return true;
}

namespace
{
const OdUInt64 kTens[] = {1ull,
                          10ull,
                          100ull,
                          1000ull,
                          10000ull,
                          100000ull,
                          1000000ull,
                          10000000ull,
                          100000000ull,
                          1000000000ull,
                          10000000000ull,
                          100000000000ull,
                          1000000000000ull,
                          10000000000000ull,
                          100000000000000ull,
                          1000000000000000ull,
                          10000000000000000ull,
                          100000000000000000ull,
                          1000000000000000000ull,
                          10000000000000000000ull};

// The eight digits of x < 10^8, leading zeros included, at out: the two
// halves of four digits in the 32-bit lanes, then pairs in 16-bit lanes,
// then digits in bytes (the first digit in the lowest byte).
inline __attribute__((always_inline)) void putEightDigits(OdUInt64 x, char* out)
{
  OdUInt64 y = (x / 10000) | ((x % 10000) << 32);
  OdUInt64 z = ((y * 10486) >> 20) & 0x0000007F0000007Full;
  y = z | ((y - z * 100) << 16);
  z = ((y * 103) >> 10) & 0x000F000F000F000Full;
  y = z | ((y - z * 10) << 8);
  y |= 0x3030303030303030ull;
  std::memcpy(out, &y, 8);
}

// The shortest text of a real of the common range, [0.001, 2^53), that is no
// whole number, in fixed form: the one the general formatter gives. The value
// is m / 2^s; the doubles that read back to it lie within 1 / 2^(s+1) of it
// (the bounds included when m is even, as reading rounds ties to even),
// which is symmetric unless m is a power of two (left to the general way).
// The fewest digits after the point, k, are those for which the nearest
// multiple of 10^-k lies in that interval; the nearest, ties to even, is
// then the one the general formatter picks. Null when the value is outside,
// its shortest form is a whole number, or the exponent form would be shorter.
char* formatFixedShortest(double value, char* out)
{
  const double a = std::fabs(value);
  if (!(a >= 0.001 && a < 9007199254740992.0))
    return nullptr;
  OdUInt64 bits;
  std::memcpy(&bits, &a, sizeof(bits));
  const OdUInt64 fraction = bits & ((OdUInt64(1) << 52) - 1);
  const int s = 1075 - int(bits >> 52); // a = m / 2^s, 1 <= s <= 62 when it is no whole number
  if (fraction == 0 || s <= 0)
    return nullptr;
  const OdUInt64 m = fraction | OdUInt64(1) << 52;
  const bool closed = (m & 1) == 0;
  const OdUInt64 one = OdUInt64(1) << s, half = one >> 1;
  // The nearest multiple of 10^-k (as a count of them), and whether it reads back to a.
  auto nearest = [&](int k, OdUInt64& n) {
    const unsigned __int128 t = (unsigned __int128)m * kTens[k];
    const OdUInt64 q = OdUInt64(t >> s), r = OdUInt64(t) & (one - 1);
    const bool up = r + (q & 1) > half;
    n = q + up;
    const OdUInt64 twice = 2 * (up ? one - r : r);
    return closed ? twice <= kTens[k] : twice < kTens[k];
  };
  // the least k with 10^k >= 2^s, ceil(s log10 2): the interval is at least
  // one step wide, so k digits do
  int k = (s * 1233 + 4095) >> 12;
  OdUInt64 n = 0, fewer = 0;
  if (!nearest(k, n))
    return nullptr;
  while (k > 0 && nearest(k - 1, fewer))
  {
    --k;
    n = fewer;
  }
  if (k == 0)
    return nullptr;
  // (n >= 1: the interval holds no zero)
  const int log = (64 - __builtin_clzll(n)) * 1233 >> 12;
  const int length = log + 1 - (n < kTens[log]);
  // fixed: the digits and the point, "0." and zeros before a fraction alone;
  // the exponent form: the digits, a point after the first, "e-XX"
  if ((length > k ? length + 1 : k + 2) > length + (length > 1 ? 1 : 0) + 4 || length > 24)
    return nullptr;
  char digits[24];
  if (length > 16)
    putEightDigits(n / 10000000000000000ull, digits);
  putEightDigits(n / 100000000 % 100000000, digits + 8);
  putEightDigits(n % 100000000, digits + 16);
  const char* first = digits + 24 - length;
  char* p = out;
  if (value < 0)
    *p++ = '-';
  if (length > k)
  {
    std::memcpy(p, first, size_t(length - k));
    p += length - k;
    *p++ = '.';
    std::memcpy(p, first + length - k, size_t(k));
    return p + k;
  }
  *p++ = '0';
  *p++ = '.';
  for (int i = length; i < k; ++i)
    *p++ = '0';
  std::memcpy(p, first, size_t(length));
  return p + length;
}
} // namespace

char* formatReal(double value, char* out)
{
  if (!std::isfinite(value))
    return nullptr;
  // Whole numbers below 10000 (zeros above all): their shortest form is
  // their digits, as the general formatter would find.
  if (value > -10000.0 && value < 10000.0 && value == double(int(value)) && !(value == 0.0 && std::signbit(value)))
  {
    char* end = std::to_chars(out, out + 8, int(value)).ptr;
    end[0] = '.';
    end[1] = '0';
    return end + 2;
  }
  if (char* end = formatFixedShortest(value, out))
    return end;
  // The shortest form is at most 24 bytes ("-2.2250738585072014e-308").
  const std::to_chars_result r = std::to_chars(out, out + kMaxRealText - 2, value);
  for (const char* p = out; p < r.ptr; ++p)
    if (*p == '.' || *p == 'e')
      return r.ptr;
  r.ptr[0] = '.';
  r.ptr[1] = '0';
  return r.ptr + 2;
}

bool formatReal(double value, std::string& text)
{
  char buffer[kMaxRealText];
  const char* end = formatReal(value, buffer);
  if (!end)
    return false;
  text.assign(buffer, size_t(end - buffer));
  return true;
}

char* formatInteger(OdInt64 value, char* out)
{
  return std::to_chars(out, out + 21, value).ptr;
}

bool parseHex(const char* text, size_t length, OdBinaryData& bytes)
{
  size_t i = 0, end = 0;
  trim(text, length, i, end);
  if ((end - i) % 2 != 0)
    return false;
  bytes.clear();
  bytes.reserve(OdUInt32((end - i) / 2));
  for (; i < end; i += 2)
  {
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0)
      return false;
    bytes.append(OdUInt8(hi << 4 | lo));
  }
  return true;
}

void appendHex(std::string& out, const OdBinaryData& bytes)
{
  static const char kDigits[] = "0123456789ABCDEF";
  out.reserve(out.size() + bytes.size() * 2);
  for (const OdUInt8 b : bytes)
  {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
}

std::string formatHex(const OdBinaryData& bytes)
{
  std::string text;
  appendHex(text, bytes);
  return text;
}

namespace
{
// The group-code types of the 16-bit range, each worked out on first use
// (kept as type + 1; 0: not yet). Every thread finds the same value.
std::atomic<OdUInt8> g_codeTypes[65536];
OdDxfGroup::Storage storageOfType(OdDxfCode::Type type)
{
  switch (type)
  {
  case OdDxfCode::Double:
  case OdDxfCode::Angle:
  case OdDxfCode::Point: return OdDxfGroup::kReal;
  case OdDxfCode::Bool:
  case OdDxfCode::Integer8:
  case OdDxfCode::Integer16:
  case OdDxfCode::Integer32:
  case OdDxfCode::Integer64: return OdDxfGroup::kInteger;
  case OdDxfCode::BinaryChunk: return OdDxfGroup::kBinary;
  default: return OdDxfGroup::kText;
  }
}

// Bytes that a codec reads as themselves and writes as themselves in every
// encoding: printable ASCII without the backslash of escapes and the caret
// of caret codes.
bool isPlainByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '\\' && c != '^'; }
} // namespace

OdDxfCode::Type codeType(int code)
{
  if (code < -32768 || code > 32767)
    return OdDxfCode::_getType(code);
  std::atomic<OdUInt8>& slot = g_codeTypes[code + 32768];
  OdUInt8 v = slot.load(std::memory_order_relaxed);
  if (v == 0)
  {
    v = OdUInt8(OdDxfCode::_getType(code) + 1);
    slot.store(v, std::memory_order_relaxed);
  }
  return OdDxfCode::Type(v - 1);
}

OdUInt8 g_codeStorages[1072];

OdDxfGroup::Storage codeStorageOf(int code)
{
  const OdDxfGroup::Storage storage = storageOfType(codeType(code));
  if (unsigned(code) < sizeof(g_codeStorages))
    __atomic_store_n(&g_codeStorages[code], OdUInt8(storage + 1), __ATOMIC_RELAXED);
  return storage;
}

void decodeInto(const OdDxfTextCodec& codec, const char* bytes, size_t length, OdString& out)
{
  // The text's own storage, filled in place: it keeps its capacity from
  // group to group, so that short texts cost no allocation. Bytes of plain
  // ASCII are their characters; escapes, carets and anything else go to the codec.
  std::wstring& text = const_cast<std::wstring&>(out.str());
  text.resize(length);
  wchar_t* to = &text[0];
  for (size_t i = 0; i < length; ++i)
  {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80 || c == '\\' || c == '^')
    {
      out = codec.decode(bytes, length);
      return;
    }
    to[i] = wchar_t(c);
  }
}

char* encodePlain(const OdString& text, char* out, size_t room)
{
  const std::wstring& s = text.str();
  const size_t n = s.size();
  if (n > room)
    return nullptr;
  // (no branch a character: the test of isPlainByte on the whole character)
  OdUInt32 other = 0;
  for (size_t i = 0; i < n; ++i)
  {
    const OdUInt32 c = OdUInt32(s[i]);
    other |= OdUInt32(c - 0x20 >= 0x60) | OdUInt32(c == '\\') | OdUInt32(c == '^');
    out[i] = char(c);
  }
  return other ? nullptr : out + n;
}

void encodeAppend(const OdDxfTextCodec& codec, const OdString& text, std::string& out)
{
  // Plain ASCII is its bytes; anything else goes to the codec.
  const std::wstring& s = text.str();
  const size_t n = s.size(), at = out.size();
  out.resize(at + n);
  char* to = &out[at];
  for (size_t i = 0; i < n; ++i)
  {
    const OdUInt32 c = OdUInt32(s[i]);
    if (c >= 0x80 || !isPlainByte(static_cast<unsigned char>(c)))
    {
      out.resize(at);
      out += codec.encode(text);
      return;
    }
    to[i] = char(c);
  }
}

bool isEofBytes(const OdDxfTextCodec& codec, const char* bytes, size_t length)
{
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80 || bytes[i] == '\\')
      return isEofText(codec.decode(bytes, length));
  size_t first = 0, last = 0;
  trim(bytes, length, first, last);
  return last - first == 3 && bytes[first] == 'E' && bytes[first + 1] == 'O' && bytes[first + 2] == 'F';
}

std::wstring trimBlanks(const std::wstring& text)
{
  const size_t first = text.find_first_not_of(L" \t\r");
  if (first == std::wstring::npos)
    return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t\r") - first + 1);
}

bool isEofText(const OdString& text) { return trimBlanks(text.str()) == L"EOF"; }

int encodingVariable(const OdString& name)
{
  const std::wstring n = trimBlanks(name.str());
  return n == L"$ACADVER" ? 1 : n == L"$DWGCODEPAGE" ? 2 : 0;
}

OdString quoted(const std::string& bytes)
{
  constexpr size_t kShown = 40;
  std::wstring text = L"\"";
  for (size_t i = 0; i < bytes.size() && i < kShown; ++i)
  {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    text += c >= 0x20 && c < 0x7F ? wchar_t(c) : L'?';
  }
  if (bytes.size() > kShown)
    text += L"...";
  text += L'"';
  return OdString(text);
}
} // namespace dxfstream
