#include <maker/KrFilterEvaluator.h>

#include <maker/KrSelectionFilter.h>

#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrBreakCheck.h>
#include <kernel/KrUnitsFormatter.h>

#include <kit/OdString.h>
#include <kit/OdWcMatch.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

namespace
{
enum Mode { kAnd = 0, kOr = 1, kXor = 2, kNot = 3 };

const int kMostDepth = 1000;

// An operator word: at most eight characters, upper-cased, held in place.
struct Word
{
  wchar_t s[12] = {0};
  bool empty() const { return s[0] == 0; }
};

// Whether the two words are the same (short words: compared in place).
inline bool is(const wchar_t* op, const wchar_t* text)
{
  while (*op && *op == *text)
    ++op, ++text;
  return *op == *text;
}

// What a relational operator word tests: told by its characters, as every
// element of every entity's test meets it.
enum Relation { kNoRelation, kAny, kEqual, kUnequal, kLess, kLessOrEqual, kGreater, kGreaterOrEqual, kBits };

Relation relationOf(const wchar_t* w)
{
  if (!w[0] || (w[1] && w[2]))
    return kNoRelation;
  const wchar_t a = w[0], b = w[1];
  switch (a)
  {
  case L'*': return b ? kNoRelation : kAny;
  case L'=': return !b ? kEqual : b == L'<' ? kLessOrEqual : b == L'>' ? kGreaterOrEqual : kNoRelation;
  case L'!': case L'/': return b == L'=' ? kUnequal : kNoRelation;
  case L'<': return !b ? kLess : b == L'=' ? kLessOrEqual : b == L'>' ? kUnequal : kNoRelation;
  case L'>': return !b ? kGreater : b == L'=' ? kGreaterOrEqual : kNoRelation;
  case L'&': return !b || b == L'=' ? kBits : kNoRelation;
  case L'|': return b ? kNoRelation : kBits;
  case L'^': return b == L'=' ? kBits : kNoRelation;
  default: return kNoRelation;
  }
}

// The relational operator of a test: one word, or a triple of them for the
// coordinates of a point (an empty part tests equality).
struct Operator
{
  Relation whole = kEqual; // none for a triple
  Relation parts[3] = {kEqual, kEqual, kEqual};
  bool triple = false;
};

// The state of one evaluation: its nesting and the operand counters.
struct Evaluation
{
  const zpt_resbufW* entity = nullptr;
  const OdDbDatabase* database = nullptr;
  int depth = 0;
  int xorCount = 0;
  int notCount = 0;
  int error = 0;
  Operator op; // the relational operator of the next test
};

std::wstring upper(const wchar_t* text)
{
  std::wstring s = text ? text : L"";
  for (wchar_t& c : s)
    c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

bool solve(int mode, bool accumulated, bool value, int count)
{
  switch (mode)
  {
  case kAnd:
    return value && accumulated;
  case kOr:
    return value || accumulated;
  case kXor:
    return count < 2 ? value : value != accumulated;
  default:
    return !value;
  }
}

bool inRange(int code, int lo, int hi) { return code >= lo && code <= hi; }

// Texts: the names and strings of 0 to 9, the layout's name (410 to 419)
// and those of extended data.
bool isText(int code)
{
  return inRange(code, 0, 9) || inRange(code, 410, 419) || (inRange(code, 1000, 1005) && code != 1004);
}
bool isPoint(int code) { return inRange(code, 10, 19) || inRange(code, 210, 239) || inRange(code, 1010, 1013); }
bool isReal(int code) { return inRange(code, 20, 59) || inRange(code, 120, 149) || inRange(code, 1040, 1042); }
bool isReference(int code) { return inRange(code, 330, 369) || inRange(code, 390, 399); }

bool isInteger(int code)
{
  static const int ranges[][2] = {{60, 79},   {90, 99},   {160, 179}, {270, 289}, {370, 389}, {400, 409},
                                  {420, 427}, {440, 447}, {450, 459}, {960, 979}, {1060, 1071}};
  for (const auto& r : ranges)
    if (inRange(code, r[0], r[1]))
      return true;
  return false;
}

// Integers are read at the width their group stores.
long long integerOf(const zpt_resbufW* item)
{
  const int code = item->type;
  if (inRange(code, 90, 99) || inRange(code, 420, 427) || inRange(code, 440, 459) || code == 1071)
    return item->value.rvLong;
  if (inRange(code, 160, 169))
    return item->value.rvLong;
  return item->value.rvShort;
}

template <class T> bool relate(Relation relation, T e, T f)
{
  switch (relation)
  {
  case kEqual: return e == f;
  case kUnequal: return e != f;
  case kLess: return e < f;
  case kLessOrEqual: return e <= f;
  case kGreater: return e > f;
  case kGreaterOrEqual: return e >= f;
  default: return true;
  }
}

// Texts other than groups 1 and 3 match without regard to case.
bool textTest(Relation relation, const wchar_t* e, const wchar_t* f, bool caseMatters)
{
  if (relation == kAny)
    return true;
  e = e ? e : L"";
  f = f ? f : L"";
  const bool match =
      caseMatters ? odutWcMatch(OdString(e), OdString(f), false, KrPollBreak, nullptr) : KrWildcardMatch(f, e, KrPollBreak);
  if (relation == kEqual)
    return match;
  if (relation == kUnequal)
    return !match;
  return true;
}

bool pointTest(const Operator& op, const double* e, const double* f)
{
  if (op.triple)
    return relate(op.parts[0], e[0], f[0]) && relate(op.parts[1], e[1], f[1]) && relate(op.parts[2], e[2], f[2]);
  if (op.whole == kEqual)
    return e[0] == f[0] && e[1] == f[1] && e[2] == f[2];
  if (op.whole == kUnequal)
    return e[0] != f[0] || e[1] != f[1] || e[2] != f[2];
  return relate(op.whole, e[0], f[0]) && relate(op.whole, e[1], f[1]) && relate(op.whole, e[2], f[2]);
}

std::wstring referenceText(const Evaluation& ev, const zpt_resbufW* item)
{
  OdDbObjectId id;
  if (ev.database && CKrAPI::GetObjectId(item->value.rvName, id, ev.database) == kKrResultNormal)
    return upper(CKrUnitsFormatter::NameToString(id).c_str());
  wchar_t words[48];
  std::swprintf(words, 48, L"%llX:%llX", static_cast<unsigned long long>(item->value.rvName[0]),
                static_cast<unsigned long long>(item->value.rvName[1]));
  return words;
}

const zpt_resbufW* firstOf(const zpt_resbufW* list, int code)
{
  for (; list; list = list->next)
    if (list->type == code)
      return list;
  return nullptr;
}

// A character upper-cased, ASCII ones without the locale's tables.
inline wchar_t upperOf(wchar_t ch)
{
  if (ch < 0x80)
    return ch >= L'a' && ch <= L'z' ? wchar_t(ch - 32) : ch;
  return static_cast<wchar_t>(std::towupper(ch));
}

bool sameText(const wchar_t* a, const wchar_t* b)
{
  if (!a || !b)
    return false;
  for (; *a && *b; ++a, ++b)
    if (upperOf(*a) != upperOf(*b))
      return false;
  return *a == *b;
}

// The entity's type: a block reference carrying cloud data selects as a cloud.
const wchar_t* typeText(const Evaluation& ev, const zpt_resbufW* e)
{
  if (!sameText(e->value.rvString, L"INSERT"))
    return e->value.rvString;
  for (const zpt_resbufW* app = firstOf(ev.entity, 1001); app; app = firstOf(app->next, 1001))
    if (sameText(app->value.rvString, L"PE_CLOUD"))
      return L"CLOUD";
  return e->value.rvString;
}

// One entity element against the test element (same group code).
bool compareOne(const Evaluation& ev, const zpt_resbufW* e, const zpt_resbufW* f)
{
  const int code = f->type;
  const Relation relation = ev.op.whole;
  if (isText(code))
    return textTest(relation, code == 0 ? typeText(ev, e) : e->value.rvString, f->value.rvString,
                    code == 1 || code == 3);
  if (isPoint(code))
    return relation == kAny || pointTest(ev.op, e->value.rvPoint, f->value.rvPoint);
  if (isReal(code))
    return relate(relation, e->value.rvReal, f->value.rvReal);
  if (isInteger(code))
  {
    if (relation == kBits)
      return (integerOf(e) & integerOf(f)) != 0;
    return relate(relation, integerOf(e), integerOf(f));
  }
  if (isReference(code))
    return textTest(relation, referenceText(ev, e).c_str(), referenceText(ev, f).c_str(), false);
  return true;
}

// The value an absent group stands for.
bool passesAsMissing(const zpt_resbufW* f)
{
  switch (f->type)
  {
  case 6:
    return f->value.rvString && std::wcscmp(f->value.rvString, L"BYLAYER") == 0;
  case 8:
    return f->value.rvString && std::wcscmp(f->value.rvString, L"0") == 0;
  case 39:
    return f->value.rvReal == 0.0;
  case 62:
    return f->value.rvShort == 256;
  case 210:
    return f->value.rvPoint[0] == 0.0 && f->value.rvPoint[1] == 0.0 && f->value.rvPoint[2] == 1.0;
  case 370:
    return f->value.rvShort == -1;
  case 380:
    return f->value.rvShort == 0;
  default:
    return false;
  }
}

// An application-name test: the cursor moves onto the name element.
bool applicationTest(Evaluation& ev, const zpt_resbufW*& cursor)
{
  cursor = cursor->next;
  if (!firstOf(ev.entity, -3) || !cursor->value.rvString)
    return false;
  for (const zpt_resbufW* app = firstOf(ev.entity, 1001); app; app = firstOf(app->next, 1001))
    if (app->value.rvString && KrWildcardMatch(cursor->value.rvString, app->value.rvString, KrPollBreak))
      return true;
  return false;
}

// A test element: any of the entity's elements of its code may pass it.
bool testElement(Evaluation& ev, const zpt_resbufW*& cursor)
{
  const zpt_resbufW* f = cursor;
  if (f->type == -3)
    return applicationTest(ev, cursor);
  const zpt_resbufW* e = firstOf(ev.entity, f->type);
  if (f->type == 62 && firstOf(ev.entity, 420))
    return false;
  if (!e)
    return f->type == 380 && firstOf(ev.entity, 390) ? false : passesAsMissing(f);
  for (; e; e = firstOf(e->next, f->type))
    if (compareOne(ev, e, f))
      return true;
  return false;
}

int failWith(Evaluation& ev, int error)
{
  ev.error = error;
  return kKrFilterError;
}

// What an operator word is: a relational test (its test in op), or the
// logical operator that opens or closes a group of the mode; anything else
// is bad. Looked at by its first letter, as every element of every entity's
// test meets it.
struct WordKind
{
  enum { kRelation, kOpens, kCloses, kBad } kind;
  int mode;
};

// Three comma-separated relational parts (an empty one tests equality),
// each at most two long, into op; false for anything else.
bool readTriple(const wchar_t* word, Operator& op)
{
  int part = 0, length = 0;
  wchar_t text[3] = {0, 0, 0};
  for (const wchar_t* at = word;; ++at)
  {
    if (*at == L',' || !*at)
    {
      const Relation relation = length ? relationOf(text) : kEqual;
      if (relation == kNoRelation || part > 2 || (!*at && part != 2))
        return false;
      op.parts[part++] = relation;
      if (!*at)
        break;
      length = 0;
      text[0] = text[1] = 0;
    }
    else if (length == 2)
      return false;
    else
      text[length++] = *at;
  }
  op.whole = kNoRelation;
  op.triple = true;
  return true;
}

WordKind kindOf(const wchar_t* word, Operator& op)
{
  static const wchar_t* const names[] = {L"AND", L"OR", L"XOR", L"NOT"};
  const bool opening = word[0] == L'<';
  const wchar_t* name = opening ? word + 1 : word;
  if (*name == L'A' || *name == L'O' || *name == L'X' || *name == L'N')
    for (int mode = kAnd; mode <= kNot; ++mode)
    {
      const wchar_t* a = name;
      const wchar_t* b = names[mode];
      while (*b && *a == *b)
        ++a, ++b;
      if (!*b && (opening ? !*a : a[0] == L'>' && !a[1]))
        return {opening ? WordKind::kOpens : WordKind::kCloses, mode};
    }
  op.whole = relationOf(word);
  if (op.whole != kNoRelation || readTriple(word, op))
    return {WordKind::kRelation, 0};
  return {WordKind::kBad, 0};
}

// The operator word of a -4 element: its first eight characters, upper-cased.
Word operatorWord(const zpt_resbufW* item)
{
  Word word;
  const wchar_t* text = item->value.rvString ? item->value.rvString : L"";
  for (int k = 0; k < 8 && text[k]; ++k)
    word.s[k] = text[k] < 0x80 ? (text[k] >= L'a' && text[k] <= L'z' ? wchar_t(text[k] - 32) : text[k])
                               : static_cast<wchar_t>(std::towupper(text[k]));
  return word;
}

// Texts and names are matched or not matched: an order or a bit test of
// one is no test.
bool fitsText(int code, const Operator& op)
{
  if (code == -3 || (!isText(code) && !isReference(code)))
    return true;
  return !op.triple && (op.whole == kEqual || op.whole == kUnequal || op.whole == kAny);
}

// One level of the filter: at the outermost the outcome, nested the truth
// of its group (1 or 0) at its closing operator, or a negative outcome.
int checkLevel(Evaluation& ev, const zpt_resbufW*& cursor, int mode)
{
  if (ev.depth >= kMostDepth)
  {
    ev.error = kKrFilterTooDeepNumber;
    return kKrFilterTooDeep;
  }
  ++ev.depth;
  bool accumulated = mode == kAnd || mode == kXor;
  int operands = 0; // of this level's XOR or NOT group
  for (; cursor; cursor = cursor->next)
  {
    if ((mode == kXor && operands > 2) || (mode == kNot && operands >= 2))
      return failWith(ev, kKrFilterTooManyOperands);
    if (cursor->type < -6 || cursor->type > 1099)
      return failWith(ev, kKrFilterBadCode);
    bool value = false;
    if (cursor->type == -4)
    {
      Operator op;
      const WordKind word = kindOf(operatorWord(cursor).s, op);
      if (word.kind == WordKind::kRelation)
      {
        ev.op = op;
        continue;
      }
      if (word.kind == WordKind::kCloses && word.mode == mode && ev.depth > 1)
      {
        --ev.depth;
        return accumulated ? 1 : 0;
      }
      const int nested = word.kind == WordKind::kOpens ? word.mode : -1;
      if (nested < 0 || !cursor->next)
        return failWith(ev, kKrFilterBadOperator);
      cursor = cursor->next;
      const int result = checkLevel(ev, cursor, nested);
      if (result < 0)
        return result;
      value = result == 1;
    }
    else
    {
      if (cursor->type == -3 && !cursor->next)
        return failWith(ev, kKrFilterBadOperator);
      if (!fitsText(cursor->type, ev.op))
        return failWith(ev, kKrFilterBadOperator);
      // An OR already true or an AND already false stays so: the rest of
      // its tests are passed over (their group walked all the same; an
      // extended-data test walks its own elements, so it is made).
      if (cursor->type != -3 && ((mode == kOr && accumulated) || (mode == kAnd && !accumulated)))
      {
        ev.op = Operator();
        continue;
      }
      value = testElement(ev, cursor);
    }
    if (mode == kXor || mode == kNot)
      ++operands;
    accumulated = solve(mode, accumulated, value, operands);
    ev.op = Operator();
  }
  if (ev.depth > 1)
    return failWith(ev, kKrFilterOpenGroup);
  --ev.depth;
  return accumulated ? kKrFilterPass : kKrFilterFail;
}
} // namespace

namespace
{
bool s_filterBrokenOff = false;
}

int KrEvaluateFilter(const zpt_resbufW* filter, const zpt_resbufW* entity, const OdDbDatabase* database,
                     int* errorNumber)
{
  if (errorNumber)
    *errorNumber = 0;
  if (!filter)
    return kKrFilterPass;
  Evaluation ev;
  ev.entity = entity;
  ev.database = database;
  const zpt_resbufW* cursor = filter;
  s_filterBrokenOff = false;
  int result = kKrFilterFail;
  try {
    result = checkLevel(ev, cursor, kAnd);
  } catch (const CKrBreakOff&) {
    s_filterBrokenOff = true;
    return kKrFilterFail;
  }
  if (errorNumber && result < 0)
    *errorNumber = ev.error;
  return result;
}

bool KrFilterBrokenOff() { return s_filterBrokenOff; }
