/*
 * Turns handle text into a 64-bit number and back. The constructors and parse() share one strict
 * hexadecimal parser: the constructors make handle 0 of bad text, while parse() returns false and
 * leaves its target alone. Text comes out in upper case without leading zeros.
 */
#include <kit/DbHandle.h>

namespace
{
template <class C>
bool parseHex(const C* text, OdUInt64& value)
{
  if (!text || !*text)
    return false;
  OdUInt64 v = 0;
  int digits = 0;
  for (; *text; ++text)
  {
    const C c = *text;
    int d;
    if (c >= '0' && c <= '9')
      d = int(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = int(c - 'a') + 10;
    else if (c >= 'A' && c <= 'F')
      d = int(c - 'A') + 10;
    else
      return false;
    // Sixteen digits fill the 64 bits. Leading zeros count as digits too.
    if (++digits > 16)
      return false;
    // "1F" gives 1, then 1 * 16 + 15 = 31.
    v = (v << 4) | OdUInt64(d);
  }
  value = v;
  return true;
}
}

OdDbHandle::OdDbHandle(const OdString& text) : OdDbHandle(text.c_str()) {}

OdDbHandle::OdDbHandle(const OdChar* text)
{
  if (!parseHex(text, m_value))
    m_value = 0;
}

OdDbHandle::OdDbHandle(const char* text)
{
  if (!parseHex(text, m_value))
    m_value = 0;
}

bool OdDbHandle::parse(const OdString& text, OdDbHandle& handle)
{
  OdUInt64 v = 0;
  if (!parseHex(text.c_str(), v))
    return false;
  handle = v;
  return true;
}

OdString OdDbHandle::ascii() const
{
  OdChar buffer[17];
  getIntoAsciiBuffer(buffer, 17);
  return OdString(buffer);
}

void OdDbHandle::getIntoAsciiBuffer(OdChar* buffer, size_t size) const
{
  if (!buffer || size == 0)
    return;
  static const char kDigits[] = "0123456789ABCDEF";
  OdChar digits[16];
  int n = 0;
  OdUInt64 v = m_value;
  // The body runs at least once, so handle 0 gives "0".
  do
  {
    digits[n++] = OdChar(kDigits[v & 0xF]);
    v >>= 4;
  } while (v);
  size_t i = 0;
  // The digits were collected lowest first and are copied backwards. A short buffer keeps the
  // leading ones.
  while (n > 0 && i + 1 < size)
    buffer[i++] = digits[--n];
  buffer[i] = 0;
}
