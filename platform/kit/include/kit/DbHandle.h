// The 64-bit handle of a database object, with its hexadecimal text form.
#pragma once

#include <kit/OdString.h>

#include <type_traits>

class KIT_EXPORT OdDbHandle
{
public:
  OdDbHandle() = default;
  OdDbHandle(OdUInt64 value) : m_value(value) {}
  // Hexadecimal text (either letter case, no prefix, at most 16 digits);
  // anything else gives the null handle.
  explicit OdDbHandle(const OdString& text);
  explicit OdDbHandle(const OdChar* text);
  explicit OdDbHandle(const char* text);

  OdDbHandle& operator=(OdUInt64 value) { m_value = value; return *this; }

  // Parses hexadecimal text; false (and the handle unchanged) when the text is no handle.
  static bool parse(const OdString& text, OdDbHandle& handle);

  bool isNull() const { return m_value == 0; }
  OdUInt64 value() const { return m_value; }
  operator OdUInt64() const { return m_value; }

  // Upper-case hexadecimal digits without leading zeros; "0" for the null handle.
  OdString ascii() const;
  // The same text into a buffer of at least 17 characters.
  void getIntoAsciiBuffer(OdChar* buffer, size_t size = 17) const;

  OdDbHandle& operator++() { ++m_value; return *this; }
  OdDbHandle operator++(int) { OdDbHandle old(*this); ++m_value; return old; }
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  OdDbHandle& operator+=(T delta) { m_value += OdUInt64(delta); return *this; }
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  OdDbHandle operator+(T delta) const { return OdDbHandle(m_value + OdUInt64(delta)); }

  bool operator==(const OdDbHandle& h) const { return m_value == h.m_value; }
  bool operator!=(const OdDbHandle& h) const { return m_value != h.m_value; }
  bool operator<(const OdDbHandle& h) const { return m_value < h.m_value; }
  bool operator>(const OdDbHandle& h) const { return m_value > h.m_value; }
  bool operator<=(const OdDbHandle& h) const { return m_value <= h.m_value; }
  bool operator>=(const OdDbHandle& h) const { return m_value >= h.m_value; }
  // Comparisons with integers of any type (templates, so that they win over
  // the built-in comparisons reached through the conversion to OdUInt64).
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  bool operator==(T v) const { return m_value == OdUInt64(v); }
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  bool operator!=(T v) const { return m_value != OdUInt64(v); }
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  bool operator<(T v) const { return m_value < OdUInt64(v); }
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  bool operator>(T v) const { return m_value > OdUInt64(v); }
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  bool operator<=(T v) const { return m_value <= OdUInt64(v); }
  template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type>
  bool operator>=(T v) const { return m_value >= OdUInt64(v); }

private:
  OdUInt64 m_value = 0;
};
