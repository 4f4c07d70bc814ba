// Wildcard matching of the kit's patterns.
#include <kit/OdWcMatch.h>

#include <cwctype>

namespace
{
// How many steps of a match go between two calls of its check.
const unsigned kStepsPerPoll = 1u << 16;

bool fold(bool noCase, wchar_t a, wchar_t b)
{
  return noCase ? std::towupper(wint_t(a)) == std::towupper(wint_t(b)) : a == b;
}

wchar_t upper(bool noCase, wchar_t c) { return noCase ? wchar_t(std::towupper(wint_t(c))) : c; }

// The check of a long match, called once in a while.
struct Poll
{
  void (*check)(void*);
  void* context;
  unsigned steps = 0;
  void step()
  {
    if (check && ++steps == kStepsPerPoll)
    {
      steps = 0;
      check(context);
    }
  }
};

// Whether the class that opens at p ("[...]", "[~...]") takes c; the
// closing bracket is set in *close, or nullptr when the class does not close.
bool classTakes(const wchar_t* p, const wchar_t* pEnd, wchar_t c, bool noCase, const wchar_t** close)
{
  const wchar_t* q = p + 1;
  const bool negate = q < pEnd && *q == L'~';
  if (negate)
    ++q;
  bool hit = false;
  // A ']' right after the opening stands for itself.
  for (bool first = true; q < pEnd && (*q != L']' || first); first = false)
  {
    wchar_t lo = *q;
    if (lo == L'`' && q + 1 < pEnd)
      lo = *++q;
    if (q + 2 < pEnd && q[1] == L'-' && q[2] != L']')
    {
      const wchar_t ct = upper(noCase, c);
      hit = hit || (ct >= upper(noCase, lo) && ct <= upper(noCase, q[2]));
      q += 3;
      continue;
    }
    hit = hit || fold(noCase, lo, c);
    ++q;
  }
  *close = q < pEnd ? q : nullptr;
  return hit != negate;
}

// Whether the element at p (anything but '*') takes the character c; *next
// is set to the element after it.
bool elementTakes(const wchar_t* p, const wchar_t* pEnd, wchar_t c, bool noCase, const wchar_t** next)
{
  *next = p + 1;
  switch (*p)
  {
  case L'?': return true;
  case L'#': return std::iswdigit(wint_t(c)) != 0;
  case L'@': return std::iswalpha(wint_t(c)) != 0;
  case L'.': return std::iswalnum(wint_t(c)) == 0;
  case L'`':
    // The next character stands for itself; a backquote at the end for itself.
    if (p + 1 < pEnd)
      *next = ++p + 1;
    return fold(noCase, *p, c);
  case L'[':
  {
    const wchar_t* close = nullptr;
    const bool takes = classTakes(p, pEnd, c, noCase, &close);
    // A bracket that does not close stands for itself.
    if (!close)
      return c == L'[';
    *next = close + 1;
    return takes;
  }
  default: return fold(noCase, *p, c);
  }
}

// Matches one alternative of a pattern (no top-level commas) against the
// text. Every element but '*' takes one character, so the last star seen is
// the only place to go back to: when the elements after it fail, it takes
// one character more. That is at most text times pattern steps.
bool matchHere(const wchar_t* t, const wchar_t* p, const wchar_t* pEnd, OdWcElementTest takes, bool noCase,
               Poll& poll)
{
  const wchar_t* afterStar = nullptr;
  const wchar_t* restart = nullptr;
  while (*t)
  {
    poll.step();
    const wchar_t* next = nullptr;
    if (p < pEnd && *p == L'*')
    {
      afterStar = ++p;
      restart = t;
    }
    else if (p < pEnd && takes(p, pEnd, *t, noCase, &next))
    {
      p = next;
      ++t;
    }
    else if (afterStar)
    {
      p = afterStar;
      t = ++restart;
    }
    else
      return false;
  }
  while (p < pEnd && *p == L'*')
    ++p;
  return p == pEnd;
}

bool wcMatch(const OdString& text, const OdString& pattern, bool noCase, Poll poll)
{
  const wchar_t* p = pattern.c_str();
  const wchar_t* end = p + pattern.getLength();
  const wchar_t* start = p;
  bool inBracket = false;
  for (const wchar_t* q = p;; ++q)
  {
    if (q < end && *q == L'`' && q + 1 < end) { ++q; continue; }
    if (q < end && *q == L'[') inBracket = true;
    else if (q < end && *q == L']') inBracket = false;
    if (q == end || (*q == L',' && !inBracket))
    {
      const wchar_t* a = start;
      bool negate = a < q && *a == L'~';
      if (negate) ++a;
      bool m = matchHere(text.c_str(), a, q, elementTakes, noCase, poll);
      if (m != negate) return true;
      if (q == end) return false;
      start = q + 1;
    }
  }
}
} // namespace

bool odutWcMatch(const OdString& text, const OdString& pattern)
{
  return wcMatch(text, pattern, false, Poll{nullptr, nullptr});
}
bool odutWcMatchNoCase(const OdString& text, const OdString& pattern)
{
  return wcMatch(text, pattern, true, Poll{nullptr, nullptr});
}
bool odutWcMatch(const OdString& text, const OdString& pattern, bool noCase, void (*check)(void*), void* context)
{
  return wcMatch(text, pattern, noCase, Poll{check, context});
}
bool odutWcMatchAlternative(const wchar_t* text, const wchar_t* p, const wchar_t* pEnd, OdWcElementTest takes,
                            bool noCase, void (*check)(void*), void* context)
{
  Poll poll{check, context};
  return matchHere(text, p, pEnd, takes, noCase, poll);
}
