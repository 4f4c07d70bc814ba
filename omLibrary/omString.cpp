// Wide-character string of the add-in interface and its character record.
#include <om/omString.h>

#include "omRecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace
{
wchar_t* allocChars(unsigned long count)
{
  if (count > SIZE_MAX / sizeof(wchar_t))
    return nullptr;
  return static_cast<wchar_t*>(std::malloc(count * sizeof(wchar_t)));
}

// A record without buffer (length 0) reads as the empty text.
const wchar_t* textOf(const wchar_t* buffer)
{
  return buffer ? buffer : L"";
}
} // namespace

omString_pimpl::omString_pimpl() : m_buffer(nullptr), m_length(0)
{
  assignBuffer(L"", 1);
}

omString_pimpl::omString_pimpl(const wchar_t* text) : m_buffer(nullptr), m_length(0)
{
  text = textOf(text);
  assignBuffer(text, std::wcslen(text) + 1);
}

omString_pimpl::omString_pimpl(const omString_pimpl& other) : m_buffer(nullptr), m_length(0)
{
  assignBuffer(other.m_buffer, other.m_length);
}

omString_pimpl::~omString_pimpl()
{
  std::free(m_buffer);
}

omString_pimpl& omString_pimpl::operator=(const omString_pimpl& other)
{
  if (this != &other)
    assignBuffer(other.m_buffer, other.m_length);
  return *this;
}

omString_pimpl& omString_pimpl::operator=(const wchar_t* text)
{
  text = textOf(text);
  assignBuffer(text, std::wcslen(text) + 1);
  return *this;
}

// Copies length characters of source into a new buffer and only then frees the
// old one, so source may lie in the old buffer and a failure changes nothing.
// A source of length 0 gives the empty string.
void omString_pimpl::assignBuffer(const wchar_t* source, unsigned long length)
{
  if (length == 0 || !source)
  {
    source = L"";
    length = 1;
  }
  wchar_t* buffer = allocChars(length);
  if (!buffer)
    throw allocationFailed;
  std::wmemcpy(buffer, source, length);
  buffer[length - 1] = L'\0';
  std::free(m_buffer);
  m_buffer = buffer;
  m_length = length;
}

void omString_pimpl::setSize(unsigned long n)
{
  wchar_t* buffer = nullptr;
  if (n)
  {
    buffer = allocChars(n);
    if (!buffer)
      throw allocationFailed;
    std::wmemset(buffer, L'\0', n);
  }
  std::free(m_buffer);
  m_buffer = buffer;
  m_length = n;
}

void omString_pimpl::initStr(const wchar_t* text, unsigned long n)
{
  if (m_length == 0)
    return;
  const unsigned long count = text ? (n < m_length ? n : m_length) : 0;
  if (count)
    std::wmemmove(m_buffer, text, count);
  m_buffer[count ? count - 1 : 0] = L'\0';
  m_buffer[m_length - 1] = L'\0';
}

void omString_pimpl::clear()
{
  std::free(m_buffer);
  m_buffer = nullptr;
  m_length = 0;
}

unsigned long omString_pimpl::getSize() const
{
  return m_length;
}

omString_pimpl::operator wchar_t*() const
{
  return m_buffer;
}

omString_pimpl omString_pimpl::ToUpper() const
{
  omString_pimpl upper(*this);
  for (unsigned long i = 0; i < upper.m_length && upper.m_buffer[i]; ++i)
    upper.m_buffer[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(upper.m_buffer[i])));
  return upper;
}

omString::omString() : m_pimpl(omNewRecord<omString_pimpl>()) {}

omString::omString(const wchar_t* text) : m_pimpl(omNewRecord<omString_pimpl>(text)) {}

omString::omString(const omString& other) : m_pimpl(omNewRecord<omString_pimpl>(*other.m_pimpl)) {}

omString::~omString()
{
  delete m_pimpl;
}

omString& omString::operator=(const omString& other)
{
  if (this != &other)
    *m_pimpl = *other.m_pimpl;
  return *this;
}

omString& omString::operator=(const wchar_t* text)
{
  *m_pimpl = text;
  return *this;
}

omString::operator wchar_t*() const
{
  return *m_pimpl;
}

unsigned long omString::getSize() const
{
  return m_pimpl->getSize();
}

omString_pimpl* omString::getImpl() const
{
  return m_pimpl;
}

int omString::Compare(const omString& other) const
{
  return std::wcscmp(textOf(*m_pimpl), textOf(*other.m_pimpl));
}

int omString::CompareNoCase(const omString& other) const
{
  const omString_pimpl left = m_pimpl->ToUpper();
  const omString_pimpl right = other.m_pimpl->ToUpper();
  return std::wcscmp(left, right);
}

bool omString::operator==(const omString& other) const
{
  return Compare(other) == 0;
}

bool omString::operator!=(const omString& other) const
{
  return Compare(other) != 0;
}

bool omString::operator<(const omString& other) const
{
  return Compare(other) < 0;
}

bool omString::operator<=(const omString& other) const
{
  return Compare(other) <= 0;
}

bool omString::operator>(const omString& other) const
{
  return Compare(other) > 0;
}

bool omString::operator>=(const omString& other) const
{
  return Compare(other) >= 0;
}
