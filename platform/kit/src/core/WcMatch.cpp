// Wildcard matching of the kit's patterns.
#include <kit/OdString.h>

#include <cwctype>

namespace
{
bool fold(bool noCase, wchar_t a, wchar_t b)
{
  return noCase ? std::towupper(wint_t(a)) == std::towupper(wint_t(b)) : a == b;
}

// Matches one alternative of a pattern (no top-level commas) against the text.
bool matchHere(const wchar_t* t, const wchar_t* p, const wchar_t* pEnd, bool noCase)
{
  while (p < pEnd)
  {
    wchar_t c = *p;
    if (c == L'*')
    {
      ++p;
      for (const wchar_t* s = t;; ++s)
      {
        if (matchHere(s, p, pEnd, noCase)) return true;
        if (!*s) return false;
      }
    }
    if (!*t) return false;
    switch (c)
    {
    case L'?': break;
    case L'#': if (!std::iswdigit(wint_t(*t))) return false; break;
    case L'@': if (!std::iswalpha(wint_t(*t))) return false; break;
    case L'.': if (std::iswalnum(wint_t(*t))) return false; break;
    case L'`':
      if (p + 1 < pEnd) ++p;
      if (!fold(noCase, *p, *t)) return false;
      break;
    case L'[':
    {
      const wchar_t* q = p + 1;
      bool negate = q < pEnd && *q == L'~';
      if (negate) ++q;
      bool hit = false;
      bool first = true;
      while (q < pEnd && (*q != L']' || first))
      {
        first = false;
        wchar_t lo = *q;
        if (lo == L'`' && q + 1 < pEnd) lo = *++q;
        if (q + 2 < pEnd && q[1] == L'-' && q[2] != L']')
        {
          wchar_t hi = q[2];
          wchar_t ct = noCase ? wchar_t(std::towupper(wint_t(*t))) : *t;
          wchar_t l = noCase ? wchar_t(std::towupper(wint_t(lo))) : lo;
          wchar_t h = noCase ? wchar_t(std::towupper(wint_t(hi))) : hi;
          if (ct >= l && ct <= h) hit = true;
          q += 3;
        }
        else
        {
          if (fold(noCase, lo, *t)) hit = true;
          ++q;
        }
      }
      if (q >= pEnd) // no closing bracket: the bracket stands for itself
      {
        if (*t != L'[') return false;
        break;
      }
      if (hit == negate) return false;
      p = q;
      break;
    }
    default:
      if (!fold(noCase, c, *t)) return false;
    }
    ++p;
    ++t;
  }
  return *t == 0;
}

bool wcMatch(const OdString& text, const OdString& pattern, bool noCase)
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
      bool m = matchHere(text.c_str(), a, q, noCase);
      if (m != negate) return true;
      if (q == end) return false;
      start = q + 1;
    }
  }
}
}

bool odutWcMatch(const OdString& text, const OdString& pattern) { return wcMatch(text, pattern, false); }
bool odutWcMatchNoCase(const OdString& text, const OdString& pattern) { return wcMatch(text, pattern, true); }
