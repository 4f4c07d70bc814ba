#include <kernel/KrString.h>

#include <QChar>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace
{
int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

wchar_t upper(wchar_t c) { return wchar_t(QChar::toUpper(uint(c))); }
wchar_t lower(wchar_t c) { return wchar_t(QChar::toLower(uint(c))); }
wchar_t folded(wchar_t c) { return wchar_t(QChar::toCaseFolded(uint(c))); }
bool isSpace(wchar_t c) { return QChar::isSpace(uint(c)); }

// Longest text the formatter builds (characters).
constexpr size_t kMaxFormatted = size_t(1) << 20;
}

CKrString::CKrString(const wchar_t* s)
{
  if (s)
    m_s = s;
}

CKrString::CKrString(const wchar_t* s, int length)
{
  if (s && length > 0)
    m_s.assign(s, size_t(length));
}

CKrString::CKrString(wchar_t ch, int count)
{
  if (count > 0)
    m_s.assign(size_t(count), ch);
}

CKrString::CKrString(const char* s)
{
  if (s)
    m_s = QString::fromUtf8(s).toStdWString();
}

CKrString::CKrString(const std::string& s) : m_s(QString::fromUtf8(s.data(), int(s.size())).toStdWString()) {}

std::string CKrString::ansi_str() const { return toQString().toUtf8().toStdString(); }

CKrString CKrString::from_ansi_str(const char* s) { return CKrString(s); }

wchar_t CKrString::getAt(int index) const
{
  return index >= 0 && index < getLength() ? m_s[size_t(index)] : L'\0';
}

CKrString CKrString::left(int count) const
{
  if (count <= 0)
    return CKrString();
  return CKrString(m_s.substr(0, size_t(count)));
}

CKrString CKrString::right(int count) const
{
  if (count <= 0)
    return CKrString();
  if (count >= getLength())
    return *this;
  return CKrString(m_s.substr(m_s.size() - size_t(count)));
}

CKrString CKrString::mid(int start, int count) const
{
  if (start < 0)
    start = 0;
  if (start >= getLength() || count == 0)
    return CKrString();
  if (count < 0)
    return CKrString(m_s.substr(size_t(start)));
  return CKrString(m_s.substr(size_t(start), size_t(count)));
}

int CKrString::find(wchar_t ch, int start) const
{
  if (start < 0)
    start = 0;
  if (start >= getLength())
    return -1;
  size_t p = m_s.find(ch, size_t(start));
  return p == std::wstring::npos ? -1 : int(p);
}

int CKrString::find(const wchar_t* s, int start) const
{
  if (!s)
    return -1;
  if (start < 0)
    start = 0;
  if (start > getLength())
    return -1;
  size_t p = m_s.find(s, size_t(start));
  return p == std::wstring::npos ? -1 : int(p);
}

int CKrString::reverseFind(wchar_t ch) const
{
  size_t p = m_s.rfind(ch);
  return p == std::wstring::npos ? -1 : int(p);
}

int CKrString::compare(const wchar_t* s) const { return sign(m_s.compare(s ? s : L"")); }

int CKrString::compareNoCase(const wchar_t* s) const
{
  if (!s)
    s = L"";
  const wchar_t* a = m_s.c_str();
  // The text may hold embedded zeros; compare over its whole length.
  size_t n = m_s.size();
  size_t i = 0;
  for (; i < n && s[i]; ++i)
  {
    wchar_t x = folded(a[i]);
    wchar_t y = folded(s[i]);
    if (x != y)
      return x < y ? -1 : 1;
  }
  if (i < n)
    return 1;
  return s[i] ? -1 : 0;
}

CKrString& CKrString::makeUpper()
{
  for (wchar_t& c : m_s)
    c = upper(c);
  return *this;
}

CKrString& CKrString::makeLower()
{
  for (wchar_t& c : m_s)
    c = lower(c);
  return *this;
}

CKrString& CKrString::trimRight()
{
  size_t n = m_s.size();
  while (n > 0 && isSpace(m_s[n - 1]))
    --n;
  m_s.resize(n);
  return *this;
}

CKrString& CKrString::trimRight(wchar_t ch)
{
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] == ch)
    --n;
  m_s.resize(n);
  return *this;
}

CKrString& CKrString::trimLeft()
{
  size_t n = 0;
  while (n < m_s.size() && isSpace(m_s[n]))
    ++n;
  m_s.erase(0, n);
  return *this;
}

CKrString& CKrString::trimLeft(wchar_t ch)
{
  size_t n = 0;
  while (n < m_s.size() && m_s[n] == ch)
    ++n;
  m_s.erase(0, n);
  return *this;
}

int CKrString::replace(wchar_t oldCh, wchar_t newCh)
{
  int count = 0;
  for (wchar_t& c : m_s)
    if (c == oldCh)
    {
      c = newCh;
      ++count;
    }
  return count;
}

int CKrString::replace(const CKrString& oldText, const CKrString& newText)
{
  if (oldText.isEmpty())
    return 0;
  int count = 0;
  std::wstring out;
  size_t from = 0;
  for (size_t p; (p = m_s.find(oldText.m_s, from)) != std::wstring::npos; from = p + oldText.m_s.size())
  {
    out.append(m_s, from, p - from);
    out += newText.m_s;
    ++count;
  }
  if (count)
  {
    out.append(m_s, from, std::wstring::npos);
    m_s.swap(out);
  }
  return count;
}

std::vector<CKrString> CKrString::SplitW(wchar_t separator, bool skipEmpty) const
{
  std::vector<CKrString> parts;
  if (m_s.empty())
    return parts;
  size_t from = 0;
  for (;;)
  {
    size_t p = m_s.find(separator, from);
    size_t end = p == std::wstring::npos ? m_s.size() : p;
    if (!skipEmpty || end > from)
      parts.emplace_back(m_s.substr(from, end - from));
    if (p == std::wstring::npos)
      break;
    from = p + 1;
  }
  return parts;
}

std::vector<std::string> CKrString::SplitA(char separator, bool skipEmpty) const
{
  std::vector<std::string> parts;
  std::string s = ansi_str();
  if (s.empty())
    return parts;
  size_t from = 0;
  for (;;)
  {
    size_t p = s.find(separator, from);
    size_t end = p == std::string::npos ? s.size() : p;
    if (!skipEmpty || end > from)
      parts.push_back(s.substr(from, end - from));
    if (p == std::string::npos)
      break;
    from = p + 1;
  }
  return parts;
}

CKrString& CKrString::EncodeHTML()
{
  // One walk over the text looking for the four characters.
  const auto markup = [](wchar_t c) { return c == L'&' || c == L'<' || c == L'>' || c == L'"'; };
  if (std::none_of(m_s.begin(), m_s.end(), markup))
    return *this;
  std::wstring out;
  out.reserve(m_s.size());
  for (wchar_t c : m_s)
  {
    switch (c)
    {
    case L'&': out += L"&amp;"; break;
    case L'<': out += L"&lt;"; break;
    case L'>': out += L"&gt;"; break;
    case L'"': out += L"&quot;"; break;
    default: out += c;
    }
  }
  m_s.swap(out);
  return *this;
}

CKrString& CKrString::format(const wchar_t* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  vformat(fmt, args);
  va_end(args);
  return *this;
}

CKrString& CKrString::vformat(const wchar_t* fmt, va_list args)
{
  m_s.clear();
  if (!fmt || !*fmt)
    return *this;
  std::vector<wchar_t> buf;
  // The wide formatter reports a short buffer and a bad conversion alike, so
  // the buffer grows up to a bound.
  for (size_t size = 256; size <= kMaxFormatted; size *= 4)
  {
    buf.resize(size);
    va_list copy;
    va_copy(copy, args);
    int n = std::vswprintf(buf.data(), size, fmt, copy);
    va_end(copy);
    if (n >= 0 && size_t(n) < size)
    {
      m_s.assign(buf.data(), size_t(n));
      break;
    }
  }
  return *this;
}

CKrString CKrString::formatted(const wchar_t* fmt, ...)
{
  CKrString s;
  va_list args;
  va_start(args, fmt);
  s.vformat(fmt, args);
  va_end(args);
  return s;
}
