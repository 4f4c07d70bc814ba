#include <maker/KrSelectionFilter.h>

#include <kernel/KrAPI.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>

#include <cwctype>
#include <string>

namespace
{
// One alternative of a pattern against the text, from the given places.
bool matchOne(const wchar_t* p, const wchar_t* pEnd, const wchar_t* t)
{
  for (; p < pEnd; ++p)
  {
    const wchar_t c = *p;
    if (c == L'*')
    {
      for (const wchar_t* rest = t;; ++rest)
      {
        if (matchOne(p + 1, pEnd, rest))
          return true;
        if (!*rest)
          return false;
      }
    }
    if (!*t)
      return false;
    const wchar_t ch = *t;
    bool ok = false;
    switch (c)
    {
    case L'?':
      ok = true;
      break;
    case L'#':
      ok = std::iswdigit(ch) != 0;
      break;
    case L'@':
      ok = std::iswalpha(ch) != 0;
      break;
    case L'.':
      ok = !std::iswalnum(ch);
      break;
    case L'`':
      // The next character stands for itself.
      if (p + 1 < pEnd)
        ++p;
      ok = std::towupper(*p) == std::towupper(ch);
      break;
    default:
      ok = std::towupper(c) == std::towupper(ch);
      break;
    }
    if (!ok)
      return false;
    ++t;
  }
  return !*t;
}

struct Value
{
  bool isText = false;
  std::wstring text;
  double number = 0.0;
};

// The entity's value of a group code; false when it has none.
bool valueOf(const OdDbEntity* entity, short code, Value& value)
{
  switch (code)
  {
  case 0:
    value.isText = true;
    value.text = entity->isA()->dxfName().c_str();
    return true;
  case 8:
    value.isText = true;
    value.text = entity->layer().c_str();
    return true;
  case 6:
    value.isText = true;
    value.text = entity->linetype().c_str();
    return true;
  case 2:
  {
    const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity);
    if (!reference)
      return false;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    if (block.isNull())
      return false;
    value.isText = true;
    value.text = block->getName().c_str();
    return true;
  }
  case 62:
    value.number = entity->colorIndex();
    return true;
  case 67:
  {
    const OdDbDatabase* db = entity->database();
    value.number = db && entity->blockId() != db->getModelSpaceId() ? 1.0 : 0.0;
    return true;
  }
  default:
    return false;
  }
}

bool isNumberType(short code) { return code == 62 || code == 67; }

double numberOf(const zpt_resbufW* item)
{
  if (item->type == 62 || item->type == 67)
    return item->value.rvShort;
  return item->value.rvReal;
}

// Evaluates the element at item (and its own group), advancing item past it.
// ok is cleared for a malformed list.
bool evalElement(const OdDbEntity* entity, const zpt_resbufW*& item, bool& ok);

bool isOperator(const zpt_resbufW* item, const wchar_t* text)
{
  return item && item->type == -4 && item->value.rvString && std::wstring(item->value.rvString) == text;
}

// The elements up to the closing word, each evaluated.
bool evalGroup(const OdDbEntity* entity, const zpt_resbufW*& item, const wchar_t* close, int kind, bool& ok)
{
  // kind: 0 AND, 1 OR, 2 NOT (one element), 3 XOR (two elements)
  int count = 0, trues = 0;
  while (ok && item && !isOperator(item, close))
  {
    if (evalElement(entity, item, ok))
      ++trues;
    ++count;
  }
  if (!item)
  {
    ok = false;
    return false;
  }
  item = item->next; // past the closing word
  switch (kind)
  {
  case 0:
    ok = ok && count > 0;
    return trues == count;
  case 1:
    ok = ok && count > 0;
    return trues > 0;
  case 2:
    ok = ok && count == 1;
    return trues == 0;
  default:
    ok = ok && count == 2;
    return trues == 1;
  }
}

bool compare(const std::wstring& op, double a, double b)
{
  if (op == L"*")
    return true;
  if (op == L"=")
    return a == b;
  if (op == L"!=" || op == L"/=" || op == L"<>")
    return a != b;
  if (op == L"<")
    return a < b;
  if (op == L"<=")
    return a <= b;
  if (op == L">")
    return a > b;
  if (op == L">=")
    return a >= b;
  return false;
}

bool evalElement(const OdDbEntity* entity, const zpt_resbufW*& item, bool& ok)
{
  if (item->type == -4)
  {
    const std::wstring word = item->value.rvString ? item->value.rvString : L"";
    item = item->next;
    if (word == L"<AND")
      return evalGroup(entity, item, L"AND>", 0, ok);
    if (word == L"<OR")
      return evalGroup(entity, item, L"OR>", 1, ok);
    if (word == L"<NOT")
      return evalGroup(entity, item, L"NOT>", 2, ok);
    if (word == L"<XOR")
      return evalGroup(entity, item, L"XOR>", 3, ok);
    // A relational test on the element that follows.
    if (!item || item->type == -4)
    {
      ok = false;
      return false;
    }
    const zpt_resbufW* tested = item;
    item = item->next;
    Value value;
    if (!valueOf(entity, tested->type, value))
      return false;
    if (value.isText)
    {
      const bool equal = tested->value.rvString && KrWildcardMatch(tested->value.rvString, value.text.c_str());
      if (word == L"=" || word == L"*")
        return word == L"*" || equal;
      if (word == L"!=" || word == L"/=" || word == L"<>")
        return !equal;
      ok = false;
      return false;
    }
    if (!isNumberType(tested->type))
      return false;
    if (word != L"*" && word != L"=" && word != L"!=" && word != L"/=" && word != L"<>" && word != L"<" &&
        word != L"<=" && word != L">" && word != L">=")
    {
      ok = false;
      return false;
    }
    return compare(word, value.number, numberOf(tested));
  }
  const zpt_resbufW* tested = item;
  item = item->next;
  Value value;
  if (!valueOf(entity, tested->type, value))
    return false;
  if (value.isText)
    return tested->value.rvString && KrWildcardMatch(tested->value.rvString, value.text.c_str());
  return value.number == numberOf(tested);
}
} // namespace

bool KrWildcardMatch(const wchar_t* pattern, const wchar_t* text)
{
  if (!pattern || !text)
    return false;
  bool negate = false;
  if (*pattern == L'~')
  {
    negate = true;
    ++pattern;
  }
  bool any = false;
  const wchar_t* start = pattern;
  for (const wchar_t* p = pattern;; ++p)
  {
    if (*p == L'`' && p[1])
    {
      ++p;
      continue;
    }
    if (*p == L',' || !*p)
    {
      if (matchOne(start, p, text))
        any = true;
      if (!*p)
        break;
      start = p + 1;
    }
  }
  return negate ? !any : any;
}

bool KrEntityPassesFilter(const OdDbEntity* entity, const zpt_resbufW* filter)
{
  if (!filter)
    return true;
  if (!entity)
    return false;
  bool ok = true;
  bool all = true;
  for (const zpt_resbufW* item = filter; item && ok;)
    if (!evalElement(entity, item, ok))
      all = false;
  return ok && all;
}
