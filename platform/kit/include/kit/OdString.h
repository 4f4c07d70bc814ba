// Wide text of the kit (OdString) and its 8-bit companion (OdAnsiString).
#pragma once

#include <kit/OdPlatform.h>

#include <cstdarg>
#include <iosfwd>
#include <string>

// Keeps text as values, each class wrapping one standard string that copies and frees itself. Wide
// text is the working form; bytes are wrapped separately and turn into wide text and back through
// converting constructors that are not explicit, so a call can convert without showing it. The
// pointers and references handed out point straight into the wrapped string and stay good only
// until it is changed or destroyed. This forward declaration lets the wide class name the 8-bit
// one before it is defined.
class OdAnsiString;

class KIT_EXPORT OdString
{
public:
  OdString() = default;
  OdString(const OdChar* s);
  OdString(const OdChar* s, int length);
  OdString(OdChar ch, int count);
  OdString(const std::wstring& s) : m_s(s) {}
  OdString(std::wstring&& s) : m_s(std::move(s)) {}
  // 8-bit text is taken as UTF-8.
  OdString(const char* s);
  OdString(const OdAnsiString& s);

  static const OdString kEmpty;

  // Counts OdChar units, not UTF-8 bytes: the one-unit text L"é" has length 1, while its toUtf8()
  // form has 2 bytes.
  int getLength() const { return int(m_s.size()); }
  bool isEmpty() const { return m_s.empty(); }
  const OdChar* c_str() const { return m_s.c_str(); }
  // Does not apply to the variable arguments of format, where no parameter type asks for a
  // pointer; pass c_str() there.
  operator const OdChar*() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }

  OdChar getAt(int index) const;
  void setAt(int index, OdChar ch);
  // Returns a copy of the character, so text can't be changed through the brackets; setAt does
  // that.
  OdChar operator[](int index) const { return getAt(index); }

  OdString left(int count) const;
  OdString right(int count) const;
  OdString mid(int start) const;
  OdString mid(int start, int count) const;

  int find(OdChar ch, int start = 0) const;
  int find(const OdChar* s, int start = 0) const;
  int reverseFind(OdChar ch) const;
  int findOneOf(const OdChar* set) const;

  OdString& makeUpper();
  OdString& makeLower();
  OdString& trimLeft();
  OdString& trimLeft(OdChar ch);
  OdString& trimLeft(const OdChar* set);
  OdString& trimRight();
  OdString& trimRight(OdChar ch);
  OdString& trimRight(const OdChar* set);
  int replace(OdChar oldCh, OdChar newCh);
  int replace(const OdChar* oldText, const OdChar* newText);
  int remove(OdChar ch);
  int insert(int index, OdChar ch);
  int insert(int index, const OdChar* s);
  int deleteChars(int index, int count = 1);
  // Empties the text.
  OdString& empty() { m_s.clear(); return *this; }

  // printf-style formatting; "%ls" takes a wide text.
  OdString& format(const OdChar* fmt, ...);
  OdString& formatV(const OdChar* fmt, va_list args);

  int compare(const OdChar* s) const;
  // Passes only a pointer, so the comparison can't see past a null inside either text. operator==
  // between two OdStrings compares full lengths: L"a\0b" held with length 3 differs there from
  // L"a", but is equal here.
  int compare(const OdString& s) const { return compare(s.c_str()); }
  int iCompare(const OdChar* s) const;
  int iCompare(const OdString& s) const { return iCompare(s.c_str()); }
  // Gives the same order as compare; no locale rules come in.
  int collate(const OdChar* s) const { return compare(s); }

  OdString& operator=(const OdChar* s);
  OdString& operator=(const char* s);
  OdString& operator+=(const OdString& s) { m_s += s.m_s; return *this; }
  // A null pointer adds nothing; std::wstring itself must not be given one.
  OdString& operator+=(const OdChar* s) { if (s) m_s += s; return *this; }
  OdString& operator+=(OdChar ch) { m_s += ch; return *this; }

  bool operator==(const OdString& s) const { return m_s == s.m_s; }
  bool operator==(const OdChar* s) const { return compare(s) == 0; }
  bool operator!=(const OdString& s) const { return m_s != s.m_s; }
  bool operator!=(const OdChar* s) const { return compare(s) != 0; }
  // Orders by character value, so case counts and L"Z" comes before L"a".
  bool operator<(const OdString& s) const { return m_s < s.m_s; }
  bool operator>(const OdString& s) const { return m_s > s.m_s; }

  // UTF-8 forms.
  std::string toUtf8() const;
  static OdString fromUtf8(const std::string& s);

private:
  std::wstring m_s;
};

KIT_EXPORT OdString operator+(const OdString& a, const OdString& b);
KIT_EXPORT OdString operator+(const OdString& a, const OdChar* b);
KIT_EXPORT OdString operator+(const OdChar* a, const OdString& b);
KIT_EXPORT OdString operator+(const OdString& a, OdChar b);

// Writes the text as UTF-8.
KIT_EXPORT std::ostream& operator<<(std::ostream& os, const OdString& s);

// Wildcard match of the kit ("*", "?", "#", "@", ".", "~", "[...]", "`", "," lists).
KIT_EXPORT bool odutWcMatch(const OdString& text, const OdString& pattern);
KIT_EXPORT bool odutWcMatchNoCase(const OdString& text, const OdString& pattern);

#include <kit/OdCodePage.h>

// 8-bit text; the code page tells how its bytes map to Unicode.

class KIT_EXPORT OdAnsiString
{
public:
  OdAnsiString() = default;
  // Null becomes empty text, because std::string can't be built from a null pointer.
  OdAnsiString(const char* s) : m_s(s ? s : "") {}
  // Copies exactly length bytes, zeros included. The length must not be negative: the cast would
  // turn -1 into the largest size_t.
  OdAnsiString(const char* s, int length) : m_s(s, size_t(length)) {}
  OdAnsiString(const std::string& s) : m_s(s) {}
  // Converts the wide text to the given code page (UTF-8 when none is given).
  OdAnsiString(const OdString& s);
  OdAnsiString(const OdString& s, OdCodePageId codePage);

  int getLength() const { return int(m_s.size()); }
  bool isEmpty() const { return m_s.empty(); }
  const char* c_str() const { return m_s.c_str(); }
  operator const char*() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }
  OdAnsiString& format(const char* fmt, ...);
  // Compares bytes, so the same text in two code pages can differ: "é" is E9 in Windows-1252 but
  // C3 A9 in UTF-8.
  bool operator==(const OdAnsiString& s) const { return m_s == s.m_s; }
  bool operator!=(const OdAnsiString& s) const { return m_s != s.m_s; }
  bool operator<(const OdAnsiString& s) const { return m_s < s.m_s; }
  OdAnsiString& operator+=(const OdAnsiString& s) { m_s += s.m_s; return *this; }

private:
  // Only the bytes are kept, not their code page; whoever converts to a page other than UTF-8 has
  // to remember which.
  std::string m_s;
};
