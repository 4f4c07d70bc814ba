#include <kit/OdCharMapper.h>
#include <kit/OdString.h>

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <ostream>
#include <vector>

const OdString OdString::kEmpty;

namespace
{
std::wstring decodeUtf8(const char* s, size_t n)
{
  std::wstring out;
  out.reserve(n);
  size_t i = 0;
  while (i < n)
  {
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned cp = 0;
    int extra = 0;
    if (c < 0x80) { cp = c; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { out += wchar_t(0xFFFD); ++i; continue; }
    bool ok = i + size_t(extra) < n || extra == 0;
    for (int k = 1; ok && k <= extra; ++k)
    {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) { out += wchar_t(0xFFFD); ++i; continue; }
    out += wchar_t(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

std::string encodeUtf8(const std::wstring& s)
{
  std::string out;
  out.reserve(s.size());
  for (wchar_t wc : s)
  {
    unsigned cp = static_cast<unsigned>(wc);
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) { out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x110000) { out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
    else out += "\xEF\xBF\xBD";
  }
  return out;
}

bool inSet(OdChar ch, const OdChar* set)
{
  for (; set && *set; ++set)
    if (*set == ch) return true;
  return false;
}
}

OdString::OdString(const OdChar* s) : m_s(s ? s : L"") {}
OdString::OdString(const OdChar* s, int length) : m_s(s ? std::wstring(s, size_t(length < 0 ? 0 : length)) : std::wstring()) {}
OdString::OdString(OdChar ch, int count) : m_s(size_t(count < 0 ? 0 : count), ch) {}
OdString::OdString(const char* s) : m_s(s ? decodeUtf8(s, std::strlen(s)) : std::wstring()) {}
OdString::OdString(const OdAnsiString& s) : m_s(decodeUtf8(s.c_str(), size_t(s.getLength()))) {}

OdChar OdString::getAt(int index) const
{
  return index >= 0 && index < getLength() ? m_s[size_t(index)] : OdChar(0);
}

void OdString::setAt(int index, OdChar ch)
{
  if (index >= 0 && index < getLength()) m_s[size_t(index)] = ch;
}

OdString OdString::left(int count) const
{
  if (count <= 0) return OdString();
  return OdString(m_s.substr(0, size_t(count)));
}

OdString OdString::right(int count) const
{
  if (count <= 0) return OdString();
  if (count >= getLength()) return *this;
  return OdString(m_s.substr(m_s.size() - size_t(count)));
}

OdString OdString::mid(int start) const { return mid(start, getLength()); }

OdString OdString::mid(int start, int count) const
{
  if (start < 0) start = 0;
  if (start >= getLength() || count <= 0) return OdString();
  return OdString(m_s.substr(size_t(start), size_t(count)));
}

int OdString::find(OdChar ch, int start) const
{
  if (start < 0) start = 0;
  size_t p = m_s.find(ch, size_t(start));
  return p == std::wstring::npos ? -1 : int(p);
}

int OdString::find(const OdChar* s, int start) const
{
  if (!s || start < 0 || start > getLength()) return -1;
  size_t p = m_s.find(s, size_t(start));
  return p == std::wstring::npos ? -1 : int(p);
}

int OdString::reverseFind(OdChar ch) const
{
  size_t p = m_s.rfind(ch);
  return p == std::wstring::npos ? -1 : int(p);
}

int OdString::findOneOf(const OdChar* set) const
{
  if (!set) return -1;
  size_t p = m_s.find_first_of(set);
  return p == std::wstring::npos ? -1 : int(p);
}

OdString& OdString::makeUpper()
{
  for (auto& c : m_s) c = OdChar(std::towupper(wint_t(c)));
  return *this;
}

OdString& OdString::makeLower()
{
  for (auto& c : m_s) c = OdChar(std::towlower(wint_t(c)));
  return *this;
}

OdString& OdString::trimLeft()
{
  size_t i = 0;
  while (i < m_s.size() && std::iswspace(wint_t(m_s[i]))) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimLeft(OdChar ch)
{
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == ch) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimLeft(const OdChar* set)
{
  size_t i = 0;
  while (i < m_s.size() && inSet(m_s[i], set)) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimRight()
{
  while (!m_s.empty() && std::iswspace(wint_t(m_s.back()))) m_s.pop_back();
  return *this;
}

OdString& OdString::trimRight(OdChar ch)
{
  while (!m_s.empty() && m_s.back() == ch) m_s.pop_back();
  return *this;
}

OdString& OdString::trimRight(const OdChar* set)
{
  while (!m_s.empty() && inSet(m_s.back(), set)) m_s.pop_back();
  return *this;
}

int OdString::replace(OdChar oldCh, OdChar newCh)
{
  int n = 0;
  for (auto& c : m_s)
    if (c == oldCh) { c = newCh; ++n; }
  return n;
}

int OdString::replace(const OdChar* oldText, const OdChar* newText)
{
  if (!oldText || !*oldText) return 0;
  std::wstring from(oldText), to(newText ? newText : L"");
  int n = 0;
  size_t p = 0;
  while ((p = m_s.find(from, p)) != std::wstring::npos)
  {
    m_s.replace(p, from.size(), to);
    p += to.size();
    ++n;
  }
  return n;
}

int OdString::remove(OdChar ch)
{
  size_t before = m_s.size();
  std::wstring out;
  out.reserve(before);
  for (wchar_t c : m_s)
    if (c != ch) out += c;
  m_s.swap(out);
  return int(before - m_s.size());
}

int OdString::insert(int index, OdChar ch)
{
  if (index < 0) index = 0;
  if (index > getLength()) index = getLength();
  m_s.insert(size_t(index), 1, ch);
  return getLength();
}

int OdString::insert(int index, const OdChar* s)
{
  if (!s) return getLength();
  if (index < 0) index = 0;
  if (index > getLength()) index = getLength();
  m_s.insert(size_t(index), s);
  return getLength();
}

int OdString::deleteChars(int index, int count)
{
  if (index >= 0 && index < getLength() && count > 0)
    m_s.erase(size_t(index), size_t(count));
  return getLength();
}

OdString& OdString::format(const OdChar* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  formatV(fmt, args);
  va_end(args);
  return *this;
}

OdString& OdString::formatV(const OdChar* fmt, va_list args)
{
  if (!fmt) { m_s.clear(); return *this; }
  std::vector<wchar_t> buf(256);
  for (;;)
  {
    va_list copy;
    va_copy(copy, args);
    int n = std::vswprintf(buf.data(), buf.size(), fmt, copy);
    va_end(copy);
    if (n >= 0 && size_t(n) < buf.size())
    {
      m_s.assign(buf.data(), size_t(n));
      return *this;
    }
    // vswprintf reports -1 both for a short buffer and for a bad format.
    if (buf.size() > (1u << 24)) { m_s.clear(); return *this; }
    buf.resize(buf.size() * 4);
  }
}

int OdString::compare(const OdChar* s) const
{
  int r = std::wcscmp(m_s.c_str(), s ? s : L"");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int OdString::iCompare(const OdChar* s) const
{
  const wchar_t* a = m_s.c_str();
  const wchar_t* b = s ? s : L"";
  for (;; ++a, ++b)
  {
    wint_t ca = wint_t(*a), cb = wint_t(*b);
    // ASCII folds without the locale's tables; names are mostly ASCII.
    if (ca < 0x80 && cb < 0x80)
    {
      ca = ca >= 'A' && ca <= 'Z' ? ca + 32 : ca;
      cb = cb >= 'A' && cb <= 'Z' ? cb + 32 : cb;
    }
    else
    {
      ca = std::towlower(ca);
      cb = std::towlower(cb);
    }
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

OdString& OdString::operator=(const OdChar* s)
{
  m_s = s ? s : L"";
  return *this;
}

OdString& OdString::operator=(const char* s)
{
  *this = OdString(s);
  return *this;
}

std::string OdString::toUtf8() const { return encodeUtf8(m_s); }

OdString OdString::fromUtf8(const std::string& s) { return OdString(decodeUtf8(s.data(), s.size())); }

OdString operator+(const OdString& a, const OdString& b) { return OdString(a.str() + b.str()); }
OdString operator+(const OdString& a, const OdChar* b) { return OdString(a.str() + (b ? b : L"")); }
OdString operator+(const OdChar* a, const OdString& b) { return OdString((a ? std::wstring(a) : std::wstring()) + b.str()); }
OdString operator+(const OdString& a, OdChar b) { return OdString(a.str() + b); }

OdAnsiString::OdAnsiString(const OdString& s) : m_s(s.toUtf8()) {}

OdAnsiString::OdAnsiString(const OdString& s, OdCodePageId codePage) : m_s(odrxConvertFromUnicode(codePage, s.str())) {}

OdAnsiString& OdAnsiString::format(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n < 0) m_s.clear();
  else
  {
    std::vector<char> buf(size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    m_s.assign(buf.data(), size_t(n));
  }
  va_end(args);
  return *this;
}

std::ostream& operator<<(std::ostream& os, const OdString& s) { return os << s.toUtf8(); }
