/*
 * Makes and reads single DXF groups, in which the code fixes the kind of value held. The makers go
 * through made(), which refuses a code of another storage with eInvalidGroupCode, and fill in the
 * value afterwards. The getters do not convert: asking for another storage than the group holds
 * raises eInvalidInput through wrongStorage(). Booleans are kept as integers and handles as
 * hexadecimal text, so both share the checks of those makers.
 */
#include <kit/DxfGroup.h>
#include <kit/OdError.h>

#include "dxf/stream/DxfStreamRules.h"

#include <cstring>

namespace
{
const char* storageName(OdDxfGroup::Storage storage)
{
  switch (storage)
  {
  case OdDxfGroup::kText: return "text";
  case OdDxfGroup::kReal: return "a real";
  case OdDxfGroup::kInteger: return "an integer";
  case OdDxfGroup::kBinary: return "binary data";
  default: return "no value";
  }
}

[[noreturn]] void wrongStorage(int code, OdDxfGroup::Storage has, OdDxfGroup::Storage asked, OdResult result)
{
  OdString text;
  text.format(L"group %d holds %s, not %s", code, storageName(has), storageName(asked));
  throw OdError(text, result);
}

OdDxfGroup made(int code, OdDxfGroup::Storage storage)
{
  const OdDxfGroup::Storage wanted = OdDxfGroup::storageOf(code);
  if (wanted != storage)
  {
    OdString text;
    text.format(L"group %d takes %s, not %s", code, storageName(wanted), storageName(storage));
    throw OdError(text, eInvalidGroupCode);
  }
  return OdDxfGroup();
}
} // namespace

OdDxfGroup::Storage OdDxfGroup::storageOf(int code) { return dxfstream::codeStorage(code); }

OdDxfCode::Type OdDxfGroup::type() const { return dxfstream::codeType(m_code); }

OdDxfGroup OdDxfGroup::text(int code, const OdString& value)
{
  OdDxfGroup g = made(code, kText);
  g.m_code = code;
  g.m_storage = kText;
  g.m_text = value;
  return g;
}

OdDxfGroup OdDxfGroup::real(int code, double value)
{
  OdDxfGroup g = made(code, kReal);
  g.m_code = code;
  g.m_storage = kReal;
  g.m_real = value;
  return g;
}

OdDxfGroup OdDxfGroup::integer(int code, OdInt64 value)
{
  OdDxfGroup g = made(code, kInteger);
  // The group keeps what cutInteger gives for the type of the code, which need not be the argument
  // itself. When it returns false the half-made group is dropped by the throw.
  if (!dxfstream::cutInteger(dxfstream::codeType(code), value, g.m_integer))
  {
    OdString text;
    text.format(L"group %d takes %s, not %lld", code, dxfstream::valueKindName(OdDxfCode::_getType(code)),
                static_cast<long long>(value));
    throw OdError(text, eInvalidInput);
  }
  g.m_code = code;
  g.m_storage = kInteger;
  return g;
}

OdDxfGroup OdDxfGroup::boolean(int code, bool value) { return integer(code, value ? 1 : 0); }

OdDxfGroup OdDxfGroup::handle(int code, OdUInt64 value)
{
  // 31 becomes "1F" and 0 becomes "0"; text() then checks that the code takes text.
  OdString hex;
  hex.format(L"%llX", static_cast<unsigned long long>(value));
  return text(code, hex);
}

OdDxfGroup OdDxfGroup::binary(int code, const OdBinaryData& bytes)
{
  OdDxfGroup g = made(code, kBinary);
  g.m_code = code;
  g.m_storage = kBinary;
  g.m_binary = bytes;
  return g;
}

const OdString& OdDxfGroup::getString() const
{
  if (m_storage != kText)
    wrongStorage(m_code, m_storage, kText, eInvalidInput);
  return m_text;
}

double OdDxfGroup::getDouble() const
{
  if (m_storage != kReal)
    wrongStorage(m_code, m_storage, kReal, eInvalidInput);
  return m_real;
}

OdInt64 OdDxfGroup::getInt64() const
{
  if (m_storage != kInteger)
    wrongStorage(m_code, m_storage, kInteger, eInvalidInput);
  return m_integer;
}

const OdBinaryData& OdDxfGroup::getBinaryChunk() const
{
  if (m_storage != kBinary)
    wrongStorage(m_code, m_storage, kBinary, eInvalidInput);
  return m_binary;
}

bool OdDxfGroup::getHandle(OdUInt64& value) const
{
  // A group that is not text raises here; text that is no handle only returns false and leaves
  // value as it was.
  const std::wstring& s = getString().str();
  // Sixteen hexadecimal digits fill 64 bits, so the shift below cannot push a digit out.
  if (s.empty() || s.size() > 16)
    return false;
  OdUInt64 h = 0;
  for (const wchar_t c : s)
  {
    int d = -1;
    if (c >= L'0' && c <= L'9') d = c - L'0';
    else if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
    else if (c >= L'a' && c <= L'f') d = c - L'a' + 10;
    if (d < 0)
      return false;
    // "1f" gives 1, then 1 << 4 | 15 = 31.
    h = h << 4 | OdUInt64(d);
  }
  value = h;
  return true;
}

bool OdDxfGroup::isEof() const
{
  return m_code == 0 && m_storage == kText && dxfstream::isEofText(m_text);
}

bool OdDxfGroup::operator==(const OdDxfGroup& other) const
{
  // The position takes no part: groups read from different places are equal when code, storage and
  // value are.
  if (m_code != other.m_code || m_storage != other.m_storage)
    return false;
  switch (m_storage)
  {
  case kText: return m_text == other.m_text;
  // Reals compare by their bits: a NaN equals the same NaN, while 0.0 and -0.0 differ, which == on
  // doubles would have the other way round.
  case kReal: return std::memcmp(&m_real, &other.m_real, sizeof(double)) == 0;
  case kInteger: return m_integer == other.m_integer;
  case kBinary: return m_binary == other.m_binary;
  default: return true;
  }
}

OdString OdDxfGroup::toString() const
{
  OdString text;
  switch (m_storage)
  {
  case kText: text.format(L"%d: \"%ls\"", m_code, m_text.c_str()); break;
  // Seventeen significant digits tell any two different finite doubles apart.
  case kReal: text.format(L"%d: %.17g", m_code, m_real); break;
  case kInteger: text.format(L"%d: %lld", m_code, static_cast<long long>(m_integer)); break;
  case kBinary: text.format(L"%d: %d bytes", m_code, int(m_binary.size())); break;
  default: text.format(L"%d: (no value)", m_code); break;
  }
  return text;
}
