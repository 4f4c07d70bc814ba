// The DIESEL evaluator: copying text, reading calls, the function table.
#include "diesel/OdDbDieselEngineEx.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/OdError.h>
#include <kit/SysVarInfo.h>
#include <kit/TimeStamp.h>

#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace
{
const wchar_t kOverflow[] = L" $(++)";
const wchar_t kUnreadable[] = L"$?";
// Two reals closer than this are equal for every comparison.
const double kTolerance = 1e-10;

// Text that does not fit the 512 characters makes vswprintf return a negative number, and the
// result is then empty rather than cut short. A number with 12 decimals fits, as the largest
// double has 309 digits before the point.
std::wstring formatted(const wchar_t* format, ...)
{
  wchar_t buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vswprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), format, args);
  va_end(args);
  return n < 0 ? std::wstring() : std::wstring(buffer);
}

std::wstring upper(const std::wstring& text)
{
  CKrString s(text);
  s.makeUpper();
  return s.str();
}

std::wstring number(long value) { return formatted(L"%ld", value); }
} // namespace

// Names are in upper case because macrovalue raises the name before it compares. The bound must
// equal the number of entries: a spare one would hold a null name, which the search would compare
// with.
const OdDbDieselEngineEx::Entry OdDbDieselEngineEx::s_functions[27] = {
    {L"+", &OdDbDieselEngineEx::f_plus},
    {L"-", &OdDbDieselEngineEx::f_minus},
    {L"*", &OdDbDieselEngineEx::f_times},
    {L"/", &OdDbDieselEngineEx::f_divide},
    {L"=", &OdDbDieselEngineEx::f_equal},
    {L"<", &OdDbDieselEngineEx::f_less},
    {L">", &OdDbDieselEngineEx::f_greater},
    {L"!=", &OdDbDieselEngineEx::f_notequal},
    {L"<=", &OdDbDieselEngineEx::f_lessequal},
    {L">=", &OdDbDieselEngineEx::f_greaterequal},
    {L"AND", &OdDbDieselEngineEx::f_and},
    {L"EQ", &OdDbDieselEngineEx::f_eq},
    {L"EVAL", &OdDbDieselEngineEx::f_eval},
    {L"FIX", &OdDbDieselEngineEx::f_fix},
    {L"IF", &OdDbDieselEngineEx::f_if},
    {L"INDEX", &OdDbDieselEngineEx::f_index},
    {L"NTH", &OdDbDieselEngineEx::f_nth},
    {L"OR", &OdDbDieselEngineEx::f_or},
    {L"STRFILL", &OdDbDieselEngineEx::f_strfill},
    {L"STRLEN", &OdDbDieselEngineEx::f_strlen},
    {L"SUBSTR", &OdDbDieselEngineEx::f_substr},
    {L"UPPER", &OdDbDieselEngineEx::f_upper},
    {L"XOR", &OdDbDieselEngineEx::f_xor},
    {L"EDTIME", &OdDbDieselEngineEx::f_edtime},
    {L"GETENV", &OdDbDieselEngineEx::f_getenv},
    {L"TIME", &OdDbDieselEngineEx::f_time},
    {L"GETVAR", &OdDbDieselEngineEx::f_getvar},
};

int OdDbDieselEngineEx::s_evalNesting = 0;

OdDbDieselEngineEx::OdDbDieselEngineEx(const OdDbDatabasePtr& database) : m_pDatabase(database) {}

// Copies text and replaces each unquoted $( call by its value. Returns 0 when done, -1 for a quote
// left open, and otherwise the position after the failing call. The functions evaluate their
// arguments through this method too, so calls nest by recursion, and a nonzero status inside makes
// the outer function fail.
int OdDbDieselEngineEx::diesel(const std::wstring& input, std::wstring& output)
{
  output.clear();
  bool quoted = false;
  size_t pos = 0;
  for (;;)
  {
    // Reaching the limit ends the copy with the overflow mark but returns 0, so a caller takes the
    // shortened text as a complete result.
    if (output.size() >= kMaxOutput)
    {
      output += kOverflow;
      return 0;
    }
    if (pos >= input.size())
      return quoted ? -1 : 0;
    const wchar_t ch = input[pos];
    if (ch == L'"')
    {
      // Inside quotes a doubled quote stands for one: "a""b" gives a"b. Outside quotes the same
      // pair merely opens and closes, and adds nothing.
      if (quoted && pos + 1 < input.size() && input[pos + 1] == L'"')
      {
        output += L'"';
        pos += 2;
        continue;
      }
      quoted = !quoted;
      ++pos;
      continue;
    }
    if (ch == L'$' && !quoted && pos + 1 < input.size() && input[pos + 1] == L'(')
    {
      size_t after = pos + 1;
      Items items;
      const int count = macromode(input, after, items);
      // Kept at 1 or more, because 0 would tell the caller that the evaluation succeeded.
      const int consumed = int(std::max<size_t>(after, 1));
      if (count < 0)
      {
        output += kUnreadable;
        return consumed;
      }
      std::wstring value;
      const int result = macrovalue(count, items, value);
      if (result == 0)
      {
        output += kUnreadable;
        return consumed;
      }
      if (output.size() + value.size() >= kMaxOutput)
      {
        output += kOverflow;
        return consumed;
      }
      output += value;
      // Status 2 means that the value is an error or overflow mark: it is shown, but the rest of
      // the input is dropped.
      if (result == 2)
        return consumed;
      pos = after;
      quoted = false;
      continue;
    }
    output += ch;
    ++pos;
  }
}

// Splits a call into raw items, with pos on its opening bracket. Nothing is evaluated here, which
// lets IF and NTH evaluate just the argument they choose. Item 0 is the function name, so the
// returned count is the arguments plus one. On success pos is just past the closing bracket. One
// level of quotes is removed, and each item is scanned again when a function evaluates it.
int OdDbDieselEngineEx::macromode(const std::wstring& input, size_t& pos, Items& items)
{
  items.clear();
  if (pos >= input.size() || input[pos] != L'(')
    return -1;
  ++pos;
  std::wstring item;
  size_t used = 0; // the item buffer: every item with its separator
  int level = 0;
  bool quoted = false;
  while (pos < input.size())
  {
    const wchar_t ch = input[pos];
    if (ch == L'"')
    {
      if (quoted && pos + 1 < input.size() && input[pos + 1] == L'"')
      {
        item += L'"';
        ++used;
        pos += 2;
      }
      else
      {
        quoted = !quoted;
        ++pos;
      }
    }
    else if (!quoted && ch == L')' && level == 0)
    {
      ++pos;
      items.push_back(item);
      return int(items.size());
    }
    else if (!quoted && ch == L',' && level == 0)
    {
      // The item after this comma must fit too, so a call holds at most kMaxItems items, name
      // included. Moving pos to the end makes the caller report the whole input as consumed.
      if (items.size() + 1 >= kMaxItems)
      {
        pos = input.size();
        return -1;
      }
      items.push_back(item);
      item.clear();
      ++used;
      ++pos;
    }
    else
    {
      // Commas and brackets of a nested call stay in the item: $(+,1,$(*,2,3)) gives the items +,
      // 1 and $(*,2,3).
      if (!quoted && ch == L'(')
        ++level;
      else if (!quoted && ch == L')')
        --level;
      item += ch;
      ++used;
      ++pos;
    }
    if (used >= kMaxOutput)
    {
      pos = input.size();
      return -1;
    }
  }
  return -1;
}

int OdDbDieselEngineEx::macrovalue(int count, Items& items, std::wstring& output)
{
  // Padded with empty items, while count keeps the number really given. The name is an item as
  // well and is evaluated first, so $($(if,1,+,-),2,3) calls + and gives 5.
  if (items.size() < size_t(kMaxItems))
    items.resize(kMaxItems);
  std::wstring name;
  if (diesel(items[0], name) != 0)
    return 0;
  name = upper(name);
  for (const Entry& entry : s_functions)
  {
    if (name != entry.name)
      continue;
    std::wstring value;
    const int result = (this->*entry.function)(count, items, value);
    if (result == 1 || result == 2)
    {
      output = value;
      return result;
    }
    // The question marks are passed as arguments because two of them followed by a closing bracket
    // form a trigraph, which some compilers would turn into a square bracket.
    output = formatted(L" $(%ls,%lc%lc) ", name.c_str(), L'?', L'?');
    return 2;
  }
  output = formatted(L" $(%ls)?? ", name.c_str());
  return 2;
}

std::wstring OdDbDieselEngineEx::mledreal(double value)
{
  std::wstring text = formatted(L"%.12f", value);
  if (text.find(L'E') == std::wstring::npos && text.find(L'e') == std::wstring::npos &&
      text.find(L'.') != std::wstring::npos)
  {
    // Trailing zeros go, but one stays after the point, so the zeros of a whole number are never
    // touched: 2.500000000000 becomes 2.5, while 100.000000000000 becomes 100.0 and then 100
    // below.
    while (text.size() >= 2 && text.back() == L'0' && text[text.size() - 2] != L'.')
      text.pop_back();
    if (text.size() >= 3 && text.compare(text.size() - 2, 2, L".0") == 0)
      text.resize(text.size() - 2);
  }
  return text;
}

bool OdDbDieselEngineEx::text(const std::wstring& item, std::wstring& value) { return diesel(item, value) == 0; }

bool OdDbDieselEngineEx::real(const std::wstring& item, double& value)
{
  std::wstring t;
  if (!text(item, t))
    return false;
  // Reads the leading number and ignores what follows, so 12abc is 12. Empty text fails, and the
  // finite test refuses the spellings of infinity and NaN that the scan accepts.
  if (std::swscanf(t.c_str(), L"%lf", &value) != 1)
    return false;
  return std::isfinite(value);
}

bool OdDbDieselEngineEx::integer(const std::wstring& item, long& value)
{
  std::wstring t;
  if (!text(item, t))
    return false;
  const wchar_t* begin = t.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  // Base 0 follows the C prefixes: 0x10 is 16 and 010 is 8. Reading stops at the first character
  // that does not fit, so 3.7 gives 3. The INT limits keep the range the same where long has 64
  // bits.
  const long v = std::wcstol(begin, &end, 0);
  if (end == begin || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    return false;
  value = v;
  return true;
}

// op: 0 sum, 1 difference, 2 product, 3 quotient.
int OdDbDieselEngineEx::arithmetic(int count, const Items& items, std::wstring& output, int op)
{
  // This start value is the answer when there are no arguments: 0 for sum and difference, 1 for
  // product and quotient.
  double result = (op >= 2) ? 1.0 : 0.0;
  for (int i = 1; i < count; ++i)
  {
    double v = 0.0;
    if (!real(items[size_t(i)], v))
      return 0;
    // The first argument is the starting point of a difference or quotient: $(-,10,3,2) is 5 and
    // $(/,12,3,2) is 2. A single argument comes back unchanged, neither negated nor inverted.
    if (i == 1 && (op == 1 || op == 3))
      result = v;
    else if (op == 0)
      result += v;
    else if (op == 1)
      result -= v;
    else if (op == 2)
      result *= v;
    else if (v == 0.0)
      return 0; // no infinity: a division by zero is the function's failure
    else
      result /= v;
  }
  if (!std::isfinite(result))
    return 0;
  output = mledreal(result);
  return 1;
}

int OdDbDieselEngineEx::f_plus(int n, const Items& it, std::wstring& out) { return arithmetic(n, it, out, 0); }
int OdDbDieselEngineEx::f_minus(int n, const Items& it, std::wstring& out) { return arithmetic(n, it, out, 1); }
int OdDbDieselEngineEx::f_times(int n, const Items& it, std::wstring& out) { return arithmetic(n, it, out, 2); }
int OdDbDieselEngineEx::f_divide(int n, const Items& it, std::wstring& out) { return arithmetic(n, it, out, 3); }

bool OdDbDieselEngineEx::compare(int count, const Items& items, int& order)
{
  double a = 0.0, b = 0.0;
  if (count != 3 || !real(items[1], a) || !real(items[2], b))
    return false;
  // The tolerance applies to all six comparisons alike: 1 and 1.00000000001 are equal, so <= and
  // >= hold while < and != do not.
  order = std::fabs(a - b) < kTolerance ? 0 : (a < b ? -1 : 1);
  return true;
}

#define KR_DIESEL_COMPARISON(NAME, TEST)                                          \
  int OdDbDieselEngineEx::NAME(int count, const Items& items, std::wstring& out) \
  {                                                                               \
    int order = 0;                                                                \
    if (!compare(count, items, order))                                            \
      return 0;                                                                   \
    out = (TEST) ? L"1" : L"0";                                                   \
    return 1;                                                                     \
  }
KR_DIESEL_COMPARISON(f_equal, order == 0)
KR_DIESEL_COMPARISON(f_less, order < 0)
KR_DIESEL_COMPARISON(f_greater, order > 0)
KR_DIESEL_COMPARISON(f_notequal, order != 0)
KR_DIESEL_COMPARISON(f_lessequal, order <= 0)
KR_DIESEL_COMPARISON(f_greaterequal, order >= 0)
#undef KR_DIESEL_COMPARISON

// op: 0 and, 1 or, 2 xor.
int OdDbDieselEngineEx::bitwise(int count, const Items& items, std::wstring& output, int op)
{
  // The start value matters only without arguments, as the first argument replaces it. The work is
  // on bits, not on truth values: for 6 and 3, AND gives 2, OR gives 7 and XOR gives 5.
  long result = op == 0 ? 1 : 0;
  for (int i = 1; i < count; ++i)
  {
    long v = 0;
    if (!integer(items[size_t(i)], v))
      return 0;
    if (i == 1)
      result = v;
    else if (op == 0)
      result &= v;
    else if (op == 1)
      result |= v;
    else
      result ^= v;
  }
  output = number(result);
  return 1;
}

int OdDbDieselEngineEx::f_and(int n, const Items& it, std::wstring& out) { return bitwise(n, it, out, 0); }
int OdDbDieselEngineEx::f_or(int n, const Items& it, std::wstring& out) { return bitwise(n, it, out, 1); }
int OdDbDieselEngineEx::f_xor(int n, const Items& it, std::wstring& out) { return bitwise(n, it, out, 2); }

int OdDbDieselEngineEx::f_eq(int count, const Items& items, std::wstring& out)
{
  std::wstring a, b;
  if (count != 3 || !text(items[1], a) || !text(items[2], b))
    return 0;
  // Compares the evaluated texts exactly, including case, so 1 and 1.0 differ here although the
  // function = finds them equal.
  out = a == b ? L"1" : L"0";
  return 1;
}

int OdDbDieselEngineEx::f_eval(int count, const Items& items, std::wstring& out)
{
  std::wstring expression;
  // The argument is evaluated twice, first as an argument and then as an expression. The nesting
  // limit stops text that leads back to itself, such as a variable whose value evaluates that same
  // variable. The counter is static, so engines created inside one another share it.
  if (count != 2 || s_evalNesting >= kMaxEvalNesting || !text(items[1], expression))
    return 0;
  ++s_evalNesting;
  const int result = diesel(expression, out);
  --s_evalNesting;
  return result == 0 ? 1 : 0;
}

int OdDbDieselEngineEx::f_fix(int count, const Items& items, std::wstring& out)
{
  double v = 0.0;
  if (count != 2 || !real(items[1], v))
    return 0;
  const double whole = std::trunc(v);
  // Checked before the cast, since converting a double beyond the range of the integer type is
  // undefined. The cut is towards zero: -2.7 gives -2.
  if (whole < double(INT_MIN) || whole > double(INT_MAX))
    return 0;
  out = number(long(whole));
  return 1;
}

int OdDbDieselEngineEx::f_if(int count, const Items& items, std::wstring& out)
{
  long condition = 0;
  if ((count != 3 && count != 4) || !integer(items[1], condition))
    return 0;
  // Just the chosen branch is evaluated, so an error in the other one goes unnoticed. The
  // condition is read as an integer, which makes 0.9 false.
  if (condition != 0)
    return text(items[2], out) ? 1 : 0;
  if (count == 3)
  {
    out.clear();
    return 1;
  }
  return text(items[3], out) ? 1 : 0;
}

int OdDbDieselEngineEx::f_index(int count, const Items& items, std::wstring& out)
{
  long n = 0;
  std::wstring list;
  if (count != 3 || !integer(items[1], n) || n < 0 || !text(items[2], list))
    return 0;
  size_t start = 0;
  // Skips n commas, counting from 0: for n = 1 in a,b,c the search moves start to 2 and the result
  // is b. Running out of commas gives an empty text, not a failure. The list must be quoted in the
  // call, or its commas would separate arguments.
  for (long i = 0; i < n; ++i)
  {
    start = list.find(L',', start);
    if (start == std::wstring::npos)
    {
      out.clear();
      return 1;
    }
    ++start;
  }
  const size_t end = list.find(L',', start);
  out = list.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
  return 1;
}

int OdDbDieselEngineEx::f_nth(int count, const Items& items, std::wstring& out)
{
  long n = 0;
  // Two items, the name and the index, precede the choices: $(nth,1,a,b,c) has count 5 and takes
  // item 3, which is b. Unlike INDEX, a position past the end is a failure.
  if (count < 3 || count > kMaxItems || !integer(items[1], n) || n < 0 || n >= count - 2)
    return 0;
  return text(items[size_t(n) + 2], out) ? 1 : 0;
}

int OdDbDieselEngineEx::f_strfill(int count, const Items& items, std::wstring& out)
{
  std::wstring piece;
  long times = 0;
  if (count != 3 || !text(items[1], piece) || !integer(items[2], times))
    return 0;
  out.clear();
  // Without this return an empty piece would never reach the size limit, and the loop would run
  // the full requested number of times. A zero or negative number of times gives an empty text.
  if (piece.empty())
    return 1;
  for (long i = 0; i < times; ++i)
  {
    if (out.size() + piece.size() >= kMaxOutput - 1)
    {
      out = kOverflow;
      return 2;
    }
    out += piece;
  }
  return 1;
}

int OdDbDieselEngineEx::f_strlen(int count, const Items& items, std::wstring& out)
{
  std::wstring t;
  if (count != 2 || !text(items[1], t))
    return 0;
  out = number(long(t.size()));
  return 1;
}

int OdDbDieselEngineEx::f_substr(int count, const Items& items, std::wstring& out)
{
  std::wstring t;
  long start = 0, length = LONG_MAX;
  if ((count != 3 && count != 4) || !text(items[1], t) || !integer(items[2], start))
    return 0;
  if (count == 4 && !integer(items[3], length))
    return 0;
  out.clear();
  // Positions count from 1. A start outside the text, or a length below 1, gives an empty result
  // and still succeeds.
  if (start < 1 || start > long(t.size()) || length <= 0)
    return 1;
  // The length is cut to what remains: for abcdef with start 3 and length 2, the smaller of 2 and
  // 4 is taken from offset 2, giving cd.
  out = t.substr(size_t(start - 1), size_t(std::min<long>(length, long(t.size()) - start + 1)));
  return 1;
}

int OdDbDieselEngineEx::f_upper(int count, const Items& items, std::wstring& out)
{
  if (count != 2 || !text(items[1], out))
    return 0;
  out = upper(out);
  return 1;
}

int OdDbDieselEngineEx::f_getenv(int count, const Items& items, std::wstring& out)
{
  std::wstring name;
  if (count != 2 || !text(items[1], name))
    return 0;
  bool found = false;
  const std::wstring value = CKrUtilsBase::getenv(CKrString(name), &found).str();
  // The limit is tested here so that a long value becomes the overflow mark with status 2, which
  // ends the evaluation.
  if (value.size() >= kMaxOutput - 1)
  {
    out = kOverflow;
    return 2;
  }
  out = value;
  return 1;
}

int OdDbDieselEngineEx::f_time(int count, const Items&, std::wstring& out)
{
  if (count != 1)
    return 0;
  OdTimeStamp now(OdTimeStamp::kInitUniversalTime);
  out = number(long(now.packedValue()));
  return 1;
}

// The database made here is kept in the member, so later GETVAR calls of this engine reuse it.
// After an error, or without a host, it stays null and the next call tries again.
OdDbDatabasePtr OdDbDieselEngineEx::GetKrDatabase()
{
  if (m_pDatabase.isNull())
  {
    CKrSystemServices* hub = GetKrSystemServices();
    CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
    if (host)
    {
      try
      {
        m_pDatabase = host->createDatabase(true, OdDb::kEnglish);
      }
      catch (const OdError&)
      {
        m_pDatabase.release();
      }
    }
  }
  return m_pDatabase;
}

int OdDbDieselEngineEx::f_getvar(int count, const Items& items, std::wstring& out)
{
  std::wstring name;
  if (count != 2 || !text(items[1], name))
    return 0;
  OdDbDatabasePtr database = GetKrDatabase();
  out.clear();
  // With no database at all the call succeeds with an empty text, even for an unknown name, as the
  // name is looked up only further down.
  if (database.isNull())
    return 1;
  const size_t first = name.find_first_not_of(L" \"'");
  if (first == std::wstring::npos)
    return 0;
  // Spaces and quotes around the name are removed, so ' dwgname ' is looked up as DWGNAME. A name
  // made only of those characters has already failed.
  name = upper(name.substr(first, name.find_last_not_of(L" \"'") - first + 1));
  const OdSysVarInfoPtr info = odSysVarLookup(OdString(name.c_str()));
  if (info.isNull())
    return 0;
  OdResBufPtr value;
  try
  {
    value = info->getValue(database.get());
    if (!value.isNull() && info->m_pMapTypeFn)
      info->m_pMapTypeFn(database.get(), value.get(), false);
  }
  catch (const OdError&)
  {
    return 0;
  }
  if (value.isNull())
    return 0;
  // A database of another class gives null here, and the value is then converted without a units
  // formatter.
  CKrDatabase* kr = CKrDatabase::cast(database.get()).get();
  out = CKrUtils::ConvertToString(value, kr ? kr->GetUnitsFormatter() : nullptr, 0).str();
  return 1;
}

namespace
{
const wchar_t* const kMonths[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                    L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kShortMonths[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                         L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
const wchar_t* const kDays[7] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kShortDays[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};

// The picture holds code at pos, without regard to case.
bool codeAt(const std::wstring& picture, size_t pos, const wchar_t* code)
{
  const size_t n = std::wcslen(code);
  // Checked first so that a code cut off by the end of the picture is no match and the loop stays
  // within the text.
  if (pos + n > picture.size())
    return false;
  for (size_t i = 0; i < n; ++i)
    if (std::towupper(picture[pos + i]) != std::towupper(code[i]))
      return false;
  return true;
}
} // namespace

int OdDbDieselEngineEx::f_edtime(int count, const Items& items, std::wstring& out)
{
  double when = 0.0;
  std::wstring picture;
  if (count != 3 || !real(items[1], when) || !text(items[2], picture))
    return 0;
  OdTimeStamp stamp;
  // A date of zero stands for the present moment, taken in universal time and converted to local
  // time.
  if (std::fabs(when) < kTolerance)
  {
    stamp.getUniversalTime();
    stamp.universalToLocal();
  }
  else
  {
    // A Julian date with its fraction of the day, as DATE gives it (local time).
    if (when < 0.0 || when >= double(OdUInt32(-1)))
      return 0;
    try
    {
      stamp.setJulianFraction(when);
    }
    catch (const OdError&)
    {
      return 0;
    }
  }
  short month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, msec = 0;
  stamp.getDate(month, day, year);
  stamp.getTime(hour, minute, second, msec);
  // Gives 0 for Sunday, matching the day tables: Julian day 2451545, 1 January 2000, leaves 6 and
  // is a Saturday.
  const int weekday = int((stamp.julianDay() + 1) % 7);
  // An AM/PM marker anywhere in the picture changes every hour code to the 12-hour clock, even one
  // before the marker: hour 0 becomes 12 and hour 15 becomes 3.
  const int clockHour = [&] {
    for (const wchar_t* marker : {L"AM/PM", L"A/P", L"am/pm", L"a/p"})
      if (picture.find(marker) != std::wstring::npos)
        return hour % 12 == 0 ? 12 : hour % 12;
    return int(hour);
  }();
  // Clamped so that the index stays inside the month tables whatever the time stamp returns.
  const int monthIndex = std::max(1, std::min(12, int(month))) - 1;

  out.clear();
  size_t pos = 0;
  while (pos < picture.size())
  {
    if (out.size() >= kMaxOutput)
    {
      out += kOverflow;
      return 2;
    }
    // Longer codes must be tested before their own beginnings, or MONTH would be read as MO and
    // DDDD as DD twice. MM is the minute, while MO and M are the month. For 4 July 2021, DD-MON-YY
    // gives 04-Jul-21. Characters that match no code are copied.
    if (codeAt(picture, pos, L"MONTH"))
      out += kMonths[monthIndex], pos += 5;
    else if (codeAt(picture, pos, L"MON"))
      out += kShortMonths[monthIndex], pos += 3;
    else if (codeAt(picture, pos, L"DDDD"))
      out += kDays[weekday], pos += 4;
    else if (codeAt(picture, pos, L"DDD"))
      out += kShortDays[weekday], pos += 3;
    else if (codeAt(picture, pos, L"AM/PM") || codeAt(picture, pos, L"A/P"))
    {
      // The case of the marker's first letter sets the case of the A or P, and the M is copied
      // from the picture. At 15:07, H:MMam/pm gives 3:07pm, while the short form a/p adds a single
      // letter.
      const bool lower = std::iswlower(picture[pos]) != 0;
      out += hour < 12 ? (lower ? L'a' : L'A') : (lower ? L'p' : L'P');
      if (picture[pos + 1] != L'/')
        out += picture[pos + 1];
      pos += codeAt(picture, pos, L"AM/PM") ? 5 : 3;
    }
    else if (codeAt(picture, pos, L"YYYY"))
      out += formatted(L"%02d", int(year)), pos += 4;
    else if (codeAt(picture, pos, L"DD"))
      out += formatted(L"%02d", int(day)), pos += 2;
    else if (codeAt(picture, pos, L"HH"))
      out += formatted(L"%02d", clockHour), pos += 2;
    else if (codeAt(picture, pos, L"MM"))
      out += formatted(L"%02d", int(minute)), pos += 2;
    else if (codeAt(picture, pos, L"MO"))
      out += formatted(L"%02d", int(month)), pos += 2;
    else if (codeAt(picture, pos, L"SS"))
      out += formatted(L"%02d", int(second)), pos += 2;
    else if (codeAt(picture, pos, L"YY"))
      out += formatted(L"%02d", int(year % 100)), pos += 2;
    else if (codeAt(picture, pos, L"D"))
      out += formatted(L"%d", int(day)), pos += 1;
    else if (codeAt(picture, pos, L"H"))
      out += formatted(L"%d", clockHour), pos += 1;
    else if (codeAt(picture, pos, L"M"))
      out += formatted(L"%d", int(month)), pos += 1;
    else
      out += picture[pos++];
  }
  return 1;
}
