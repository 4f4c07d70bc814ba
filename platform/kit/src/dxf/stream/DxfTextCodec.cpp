#include <kit/DxfTextCodec.h>
#include <kit/OdCharMapper.h>

#include "dxf/stream/DxfStreamRules.h"

namespace
{
constexpr OdChar kReplacement = 0xFFFD;

int hexDigit(OdUInt32 c)
{
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  return -1;
}

// Four hex digits at s[i..i+3] (bytes or characters).
template <class Text>
bool hex4(const Text& s, size_t n, size_t i, OdUInt32& value)
{
  if (i + 4 > n)
    return false;
  value = 0;
  for (size_t k = 0; k < 4; ++k)
  {
    const int d = hexDigit(OdUInt32(s[i + k]));
    if (d < 0)
      return false;
    value = value << 4 | OdUInt32(d);
  }
  return true;
}

// "\U+XXXX" at s[i]: its code unit.
template <class Text>
bool unicodeEscape(const Text& s, size_t n, size_t i, OdUInt32& unit)
{
  return i + 7 <= n && s[i] == '\\' && s[i + 1] == 'U' && s[i + 2] == '+' && hex4(s, n, i + 3, unit);
}

// "\M+nXXXX" at s[i]: the code page n and the code.
template <class Text>
bool multibyteEscape(const Text& s, size_t n, size_t i, int& page, OdUInt32& code)
{
  if (!(i + 8 <= n && s[i] == '\\' && s[i + 1] == 'M' && s[i + 2] == '+' && s[i + 3] >= '1' && s[i + 3] <= '5'))
    return false;
  page = int(s[i + 3] - '0');
  return hex4(s, n, i + 4, code);
}

OdCodePageId multibytePage(int n)
{
  static const OdCodePageId kPages[] = {CP_UNDEFINED, CP_ANSI_932, CP_ANSI_950, CP_ANSI_949, CP_ANSI_1361, CP_ANSI_936};
  return kPages[n];
}

bool isHighSurrogate(OdUInt32 u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(OdUInt32 u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One byte of the code page (bytes below 0x80 are ASCII).
OdChar singleByte(OdUInt8 b, OdCodePageId codePage)
{
  if (b < 0x80)
    return OdChar(b);
  OdChar ch = 0;
  return OdCharMapper::codepageToUnicode(b, codePage, ch) == eOk ? ch : kReplacement;
}

// A valid UTF-8 sequence at s[i]: its code point and length; 0 when none.
size_t utf8Sequence(const unsigned char* s, size_t n, size_t i, OdUInt32& cp)
{
  const unsigned char c = s[i];
  size_t len = 0;
  OdUInt32 min = 0;
  if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; min = 0x80; }
  else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; min = 0x800; }
  else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; min = 0x10000; }
  else return 0;
  if (i + len > n)
    return 0;
  for (size_t k = 1; k < len; ++k)
  {
    if ((s[i + k] & 0xC0) != 0x80)
      return 0;
    cp = cp << 6 | (s[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

void appendUtf8(std::string& out, OdUInt32 cp)
{
  if (cp < 0x80)
    out += char(cp);
  else if (cp < 0x800)
  {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  }
  else if (cp < 0x10000)
  {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
  else
  {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

void appendEscape(std::string& out, OdUInt32 unit)
{
  static const char kDigits[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += kDigits[(unit >> shift) & 0xF];
}

void appendEscapes(std::string& out, OdUInt32 cp)
{
  if (cp > 0x10FFFF)
    cp = kReplacement;
  if (cp > 0xFFFF)
  {
    cp -= 0x10000;
    appendEscape(out, 0xD800 | (cp >> 10));
    appendEscape(out, 0xDC00 | (cp & 0x3FF));
  }
  else
    appendEscape(out, cp);
}

// The bytes of the character in the code page when they read back to it
// and cannot be mistaken for ASCII, a line end or a string end.
bool codePageBytes(OdChar ch, OdCodePageId codePage, std::string& out)
{
  OdUInt16 code = 0;
  if (OdCharMapper::unicodeToCodepage(ch, codePage, code) != eOk)
    return false;
  OdChar back = 0;
  if (OdCharMapper::codepageToUnicode(code, codePage, back) != eOk || back != ch)
    return false;
  const OdUInt8 lead = OdUInt8(code >> 8), low = OdUInt8(code & 0xFF);
  if (code <= 0xFF)
  {
    if (low < 0x80 || OdCharMapper::isLeadByte(low, codePage))
      return false;
    out += char(low);
    return true;
  }
  if (!OdCharMapper::isLeadByte(lead, codePage) || low == 0 || low == '\n' || low == '\r')
    return false;
  out += char(lead);
  out += char(low);
  return true;
}
// What follows a caret to make a caret code: "A" to "_" (codes 1 to 31).
bool isCaretFollower(OdUInt32 c) { return c >= 0x41 && c <= 0x5F; }
} // namespace

int OdDxfTextCodec::versionNumber(const OdString& acadVersion)
{
  const std::wstring s = dxfstream::trimBlanks(acadVersion.str());
  if (s.size() != 6 || s[0] != L'A' || s[1] != L'C')
    return 0;
  int n = 0;
  for (size_t i = 2; i < 6; ++i)
  {
    if (s[i] < L'0' || s[i] > L'9')
      return 0;
    n = n * 10 + int(s[i] - L'0');
  }
  return n;
}

bool OdDxfTextCodec::setVersion(const OdString& acadVersion)
{
  const int n = versionNumber(acadVersion);
  if (n == 0)
    return false;
  m_utf8 = n >= 1021;
  return true;
}

bool OdDxfTextCodec::setCodePage(const OdString& name)
{
  OdCodePageId id = CP_UNDEFINED;
  if (OdCharMapper::codepageDescToId(OdString(dxfstream::trimBlanks(name.str())), id) != eOk || id == CP_UNDEFINED)
    return false;
  m_codePage = id;
  return true;
}

OdString OdDxfTextCodec::decode(const char* bytes, size_t length) const
{
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  std::wstring out;
  out.reserve(length);
  size_t i = 0;
  while (i < length)
  {
    const unsigned char b = s[i];
    OdUInt32 unit = 0, code = 0;
    int page = 0;
    if (b == '\\' && unicodeEscape(s, length, i, unit))
    {
      i += 7;
      OdUInt32 low = 0;
      if (isHighSurrogate(unit) && unicodeEscape(s, length, i, low) && isLowSurrogate(low))
      {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 7;
      }
      out += OdChar(unit);
    }
    else if (b == '\\' && multibyteEscape(s, length, i, page, code))
    {
      OdChar ch = 0;
      if (OdCharMapper::codepageToUnicode(OdUInt16(code), multibytePage(page), ch) == eOk)
      {
        out += ch;
        i += 8;
      }
      else
      {
        out += L'\\';
        ++i;
      }
    }
    else if (b == '^' && m_caretControls && i + 1 < length && isCaretFollower(s[i + 1]))
    {
      out += OdChar(s[i + 1] - 0x40);
      i += 2;
    }
    else if (b < 0x80)
    {
      out += OdChar(b);
      ++i;
    }
    else if (m_utf8)
    {
      OdUInt32 cp = 0;
      const size_t len = utf8Sequence(s, length, i, cp);
      if (len)
      {
        out += OdChar(cp);
        i += len;
      }
      else
        out += singleByte(s[i++], m_codePage);
    }
    else
    {
      OdChar ch = 0;
      if (i + 1 < length && OdCharMapper::isLeadByte(b, m_codePage) &&
          OdCharMapper::codepageToUnicode(OdUInt16(b << 8 | s[i + 1]), m_codePage, ch) == eOk)
      {
        out += ch;
        i += 2;
      }
      else
        out += singleByte(s[i++], m_codePage);
    }
  }
  return OdString(std::move(out));
}

std::string OdDxfTextCodec::encode(const OdString& text) const
{
  const std::wstring& s = text.str();
  const size_t n = s.size();
  std::string out;
  out.reserve(n);
  size_t caret = std::string::npos; // where the last character, a caret, was written
  for (size_t i = 0; i < n; ++i)
  {
    const OdUInt32 ch = OdUInt32(s[i]);
    const size_t start = out.size();
    appendEncoded(s, n, i, out);
    // A caret must not make a caret code with the escape or caret code that
    // the next character is written as; a caret before a code's letter
    // written as itself is written as it is.
    const bool asItself = out.size() == start + 1 && OdUInt32(OdUInt8(out[start])) == ch;
    if (caret != std::string::npos && !asItself && isCaretFollower(OdUInt8(out[start])))
    {
      std::string escaped;
      appendEscape(escaped, '^');
      out.replace(caret, 1, escaped);
    }
    caret = m_caretControls && ch == '^' ? out.size() - 1 : std::string::npos;
  }
  return out;
}

void OdDxfTextCodec::appendEncoded(const std::wstring& s, size_t n, size_t i, std::string& out) const
{
  const OdUInt32 ch = OdUInt32(s[i]);
  OdUInt32 unit = 0, code = 0;
  int page = 0;
  if (ch == '\\')
  {
    if (unicodeEscape(s, n, i, unit) || multibyteEscape(s, n, i, page, code))
      appendEscape(out, ch);
    else
      out += '\\';
  }
  else if (m_caretControls && ch != 0 && ch < 0x20)
  {
    out += '^';
    out += char(ch + 0x40);
  }
  else if (ch == 0 || ch == '\n' || ch == '\r')
    appendEscape(out, ch);
  else if (ch < 0x80)
    out += char(ch);
  else if (m_utf8)
  {
    if (ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF))
      appendUtf8(out, ch);
    else
      appendEscapes(out, ch);
  }
  else if (!codePageBytes(OdChar(ch), m_codePage, out))
    appendEscapes(out, ch);
}
