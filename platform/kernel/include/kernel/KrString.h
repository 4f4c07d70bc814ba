// Wide text of the kernel, used across every application interface.
#pragma once

#include <kit/OdString.h>

#include <QString>

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

class CKrString
{
public:
  CKrString() = default;
  CKrString(const wchar_t* s);
  CKrString(const wchar_t* s, int length);
  CKrString(wchar_t ch, int count);
  // 8-bit text is taken as UTF-8.
  CKrString(const char* s);
  CKrString(const std::string& s);
  CKrString(const std::wstring& s) : m_s(s) {}
  CKrString(std::wstring&& s) : m_s(std::move(s)) {}
  CKrString(const QString& s) : m_s(s.toStdWString()) {}
  CKrString(const OdString& s) : m_s(s.str()) {}

  // 8-bit form (UTF-8) and back.
  std::string ansi_str() const;
  static CKrString from_ansi_str(const char* s);

  QString toQString() const { return QString::fromStdWString(m_s); }
  OdString toOdString() const { return OdString(m_s); }
  operator OdString() const { return OdString(m_s); }
  const std::wstring& str() const { return m_s; }
  const wchar_t* c_str() const { return m_s.c_str(); }

  int getLength() const { return int(m_s.size()); }
  bool isEmpty() const { return m_s.empty(); }
  void empty() { m_s.clear(); }
  // The character at index, 0 outside the text.
  wchar_t getAt(int index) const;
  wchar_t operator[](int index) const { return getAt(index); }

  // Counts and starts are clamped to the text.
  CKrString left(int count) const;
  CKrString right(int count) const;
  CKrString mid(int start, int count = -1) const;

  // Index of the first match at or after start, -1 when there is none.
  int find(wchar_t ch, int start = 0) const;
  int find(const wchar_t* s, int start = 0) const;
  int find(const CKrString& s, int start = 0) const { return find(s.c_str(), start); }
  int reverseFind(wchar_t ch) const;

  // -1, 0 or 1; a null text counts as empty.
  int compare(const wchar_t* s) const;
  int compare(const CKrString& s) const { return compare(s.c_str()); }
  int compareNoCase(const wchar_t* s) const;
  int compareNoCase(const CKrString& s) const { return compareNoCase(s.c_str()); }
  bool equalNoCase(const wchar_t* s) const { return compareNoCase(s) == 0; }
  bool equalNoCase(const CKrString& s) const { return compareNoCase(s) == 0; }

  CKrString& makeUpper();
  CKrString& makeLower();
  // Without an argument white space is removed; otherwise every trailing (or
  // leading) occurrence of the character.
  CKrString& trimRight();
  CKrString& trimRight(wchar_t ch);
  CKrString& trimRightW(wchar_t ch) { return trimRight(ch); }
  CKrString& trimLeft();
  CKrString& trimLeft(wchar_t ch);
  CKrString& trim() { trimRight(); return trimLeft(); }

  int replace(wchar_t oldCh, wchar_t newCh);
  int replace(const CKrString& oldText, const CKrString& newText);

  // Splits at every separator; empty parts are kept unless skipEmpty is set.
  // An empty text gives no parts.
  std::vector<CKrString> SplitW(wchar_t separator, bool skipEmpty = false) const;
  std::vector<std::string> SplitA(char separator, bool skipEmpty = false) const;

  // Escapes the rich-text markup characters (& < > ") in place; line breaks stay.
  CKrString& EncodeHTML();

  // printf-style formatting into this text; "%ls" takes a wide text, "%s" an
  // 8-bit one. A format that cannot be filled leaves the text empty.
  CKrString& format(const wchar_t* fmt, ...);
  CKrString& vformat(const wchar_t* fmt, va_list args);
  static CKrString formatted(const wchar_t* fmt, ...);

  CKrString& operator+=(const CKrString& s) { m_s += s.m_s; return *this; }
  CKrString& operator+=(const wchar_t* s) { if (s) m_s += s; return *this; }
  CKrString& operator+=(wchar_t ch) { m_s += ch; return *this; }

  bool operator==(const CKrString& s) const { return m_s == s.m_s; }
  bool operator!=(const CKrString& s) const { return m_s != s.m_s; }
  bool operator<(const CKrString& s) const { return m_s < s.m_s; }
  bool operator>(const CKrString& s) const { return m_s > s.m_s; }
  bool operator<=(const CKrString& s) const { return m_s <= s.m_s; }
  bool operator>=(const CKrString& s) const { return m_s >= s.m_s; }
  bool operator==(const wchar_t* s) const { return compare(s) == 0; }
  bool operator!=(const wchar_t* s) const { return compare(s) != 0; }
  bool operator==(const OdString& s) const { return m_s == s.str(); }
  bool operator!=(const OdString& s) const { return m_s != s.str(); }

private:
  std::wstring m_s;
};

inline CKrString operator+(const CKrString& a, const CKrString& b) { CKrString r(a); r += b; return r; }
inline CKrString operator+(const CKrString& a, const wchar_t* b) { CKrString r(a); r += b; return r; }
inline CKrString operator+(const wchar_t* a, const CKrString& b) { CKrString r(a); r += b; return r; }
inline CKrString operator+(const CKrString& a, wchar_t b) { CKrString r(a); r += b; return r; }

namespace std
{
template <>
struct hash<CKrString>
{
  size_t operator()(const CKrString& s) const noexcept { return hash<wstring>()(s.str()); }
};
}
