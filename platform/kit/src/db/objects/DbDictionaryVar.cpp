// OdDbDictionaryVar: a value kept as text.
#include <kit/DbDictionaryVar.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cwchar>

// Holds a setting as text and converts it on the way in and out. Each numeric or boolean setter
// ends in the text setter, and the valueAs overloads parse that text again, returning false and
// leaving the result untouched when it does not fit the type. The DXF methods carry the text
// together with a schema number.
ODDB_DEFINE_MEMBERS(OdDbDictionaryVar, OdDbObject, L"AcDbDictionaryVar", L"DICTIONARYVAR", L"")

namespace
{
// The text without surrounding blanks; strtod and strtol accept leading ones only.
bool wholly(const wchar_t* start, const wchar_t* end)
{
  // No characters were converted, as with an empty text. After a number only blanks may follow:
  // "12 " passes, "12a" does not.
  if (end == start)
    return false;
  while (*end == L' ' || *end == L'\t')
    ++end;
  return *end == 0;
}
}

OdString OdDbDictionaryVar::value() const
{
  assertReadEnabled();
  return m_value;
}

void OdDbDictionaryVar::setValue(const OdString& value)
{
  assertWriteEnabled();
  m_value = value;
}

void OdDbDictionaryVar::setValue(double value)
{
  char buffer[64];
  // to_chars gives the shortest text that reads back as the same double, whatever the locale: 0.1
  // becomes "0.1" and 2.0 becomes "2". It writes no terminating zero, hence the string built from
  // the pointer range.
  const auto res = std::to_chars(buffer, buffer + sizeof(buffer), value);
  setValue(OdString(std::string(buffer, res.ptr).c_str()));
}

void OdDbDictionaryVar::setValue(int value) { setValue(OdString(std::to_string(value).c_str())); }

void OdDbDictionaryVar::setValue(bool value) { setValue(value ? 1 : 0); }

bool OdDbDictionaryVar::valueAs(double& result) const
{
  assertReadEnabled();
  const wchar_t* text = m_value.c_str();
  wchar_t* end = nullptr;
  // wcstod sets errno on a range error but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  const double v = std::wcstod(text, &end);
  if (!wholly(text, end) || errno == ERANGE)
    return false;
  result = v;
  return true;
}

bool OdDbDictionaryVar::valueAs(int& result) const
{
  assertReadEnabled();
  const wchar_t* text = m_value.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(text, &end, 10);
  // Where long has 64 bits, 3000000000 converts without ERANGE and only the INT32 limits stop it.
  // "12.5" fails because parsing ends at the point.
  if (!wholly(text, end) || errno == ERANGE || v < long(INT32_MIN) || v > long(INT32_MAX))
    return false;
  result = int(v);
  return true;
}

// Goes through the integer form, so "2" is true and the word "true" is refused.
bool OdDbDictionaryVar::valueAs(bool& result) const
{
  int v = 0;
  if (!valueAs(v))
    return false;
  result = v != 0;
  return true;
}

bool OdDbDictionaryVar::valueAs(OdString& result) const
{
  result = value();
  return true;
}

OdInt16 OdDbDictionaryVar::getSchema() const
{
  assertReadEnabled();
  return m_schema;
}

void OdDbDictionaryVar::setSchema(OdInt16 schema)
{
  assertWriteEnabled();
  m_schema = schema;
}

OdResult OdDbDictionaryVar::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"DictionaryVariables"))
    return eBadDxfSequence;
  m_schema = 0;
  // OdString::empty clears the string; it is not a test. Both fields are reset so that absent
  // groups do not leave old values.
  m_value.empty();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 280: m_schema = pFiler->rdInt16(); break;
    case 1: m_value = pFiler->rdString(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbDictionaryVar::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"DictionaryVariables");
  pFiler->wrInt16(280, m_schema);
  pFiler->wrString(1, m_value);
}
