#include <kit/DxfGroupWriter.h>
#include <kit/OdError.h>

#include "dxf/stream/DxfStreamRules.h"

#include <cstdio>
#include <cstring>

using namespace dxfstream;

namespace
{
void putLittleEndian(std::string& out, OdUInt64 v, int width)
{
  for (int i = 0; i < width; ++i)
    out += char((v >> (8 * i)) & 0xFF);
}

[[noreturn]] void refuse(OdResult code, int group, const char* what)
{
  OdString text;
  text.format(L"group %d: %s", group, what);
  throw OdError(text, code);
}
} // namespace

OdDxfGroupWriter::OdDxfGroupWriter(OdStreamBuf* stream, OdDxf::StreamFormat format, const OdString& acadVersion)
    : m_stream(stream), m_format(format)
{
  if (!stream)
    throw OdError(OdString(L"no stream to write DXF groups to"), eInvalidInput);
  if (!acadVersion.isEmpty())
  {
    m_codec.setVersion(acadVersion);
    const int n = OdDxfTextCodec::versionNumber(acadVersion);
    if (m_format == OdDxf::kBinary && n > 0 && n <= 1009)
      m_format = OdDxf::kBinaryR12;
  }
}

void OdDxfGroupWriter::put(const std::string& bytes)
{
  if (!m_started && m_format != OdDxf::kAscii)
    m_stream->putBytes(kBinarySentinel, OdUInt32(kSentinelSize));
  m_started = true;
  m_stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  ++m_count;
}

void OdDxfGroupWriter::putCode(std::string& out, int code) const
{
  if (m_format == OdDxf::kAscii)
  {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%3d", code);
    putLine(out, buffer);
  }
  else if (m_format == OdDxf::kBinaryR12 && code >= 0 && code < 255)
    out += char(code);
  else
  {
    if (m_format == OdDxf::kBinaryR12)
      out += char(255);
    putLittleEndian(out, OdUInt64(OdUInt16(OdInt16(code))), 2);
  }
}

void OdDxfGroupWriter::putLine(std::string& out, const std::string& line) const
{
  out += line;
  out += m_lineEnd == OdDxf::kCrLf ? "\r\n" : "\n";
}

void OdDxfGroupWriter::write(const OdDxfGroup& group)
{
  const int code = group.code();
  const OdDxfCode::Type type = group.type();
  if (group.storage() == OdDxfGroup::kNone || code < -32768 || code > 32767)
    refuse(eInvalidGroupCode, code, "the group has no value or its code is out of range");
  if (m_format != OdDxf::kAscii && type == OdDxfCode::Unknown)
    refuse(eInvalidGroupCode, code, "a binary file cannot hold a group code of unknown type");
  std::string out;
  putCode(out, code);
  const bool ascii = m_format == OdDxf::kAscii;
  switch (group.storage())
  {
  case OdDxfGroup::kReal:
    if (ascii)
    {
      std::string text;
      if (!formatReal(group.getDouble(), text))
        refuse(eInvalidInput, code, "an ASCII file cannot hold a real that is not finite");
      putLine(out, text);
    }
    else
    {
      const double v = group.getDouble();
      OdUInt64 bits = 0;
      std::memcpy(&bits, &v, sizeof(double));
      putLittleEndian(out, bits, 8);
    }
    break;
  case OdDxfGroup::kInteger:
    if (ascii)
      putLine(out, std::to_string(group.getInt64()));
    else
      putLittleEndian(out, OdUInt64(group.getInt64()), binaryIntegerWidth(type));
    break;
  case OdDxfGroup::kBinary:
  {
    const OdBinaryData& bytes = group.getBinaryChunk();
    if (ascii)
      putLine(out, formatHex(bytes));
    else
    {
      if (bytes.size() > 255)
        refuse(eInvalidInput, code, "a binary chunk of a binary file holds at most 255 bytes");
      out += char(bytes.size());
      out.append(bytes.begin(), bytes.end());
    }
    break;
  }
  default:
  {
    const std::string bytes = m_codec.encode(group.getString());
    if (ascii)
      putLine(out, bytes);
    else
    {
      out += bytes;
      out += '\0';
    }
    break;
  }
  }
  put(out);
  follow(group);
}

void OdDxfGroupWriter::follow(const OdDxfGroup& group)
{
  if (!m_followHeader || group.storage() != OdDxfGroup::kText)
    return;
  const int code = group.code();
  if (code == 9)
    m_headerVariable = encodingVariable(group.getString());
  else if (code == 0)
    m_headerVariable = 0;
  else if (m_headerVariable == 1 && code == 1)
  {
    m_codec.setVersion(group.getString());
    m_headerVariable = 0;
  }
  else if (m_headerVariable == 2 && code == 3)
  {
    m_codec.setCodePage(group.getString());
    m_headerVariable = 0;
  }
}

void OdDxfGroupWriter::writeString(int code, const OdString& value) { write(OdDxfGroup::text(code, value)); }
void OdDxfGroupWriter::writeDouble(int code, double value) { write(OdDxfGroup::real(code, value)); }
void OdDxfGroupWriter::writeInt(int code, OdInt64 value) { write(OdDxfGroup::integer(code, value)); }
void OdDxfGroupWriter::writeBool(int code, bool value) { write(OdDxfGroup::boolean(code, value)); }
void OdDxfGroupWriter::writeHandle(int code, OdUInt64 value) { write(OdDxfGroup::handle(code, value)); }
void OdDxfGroupWriter::writeBinaryChunk(int code, const OdBinaryData& bytes) { write(OdDxfGroup::binary(code, bytes)); }

void OdDxfGroupWriter::writePoint(int code, const OdGePoint2d& point)
{
  writeDouble(code, point.x);
  writeDouble(code + 10, point.y);
}

void OdDxfGroupWriter::writePoint(int code, const OdGePoint3d& point)
{
  writeDouble(code, point.x);
  writeDouble(code + 10, point.y);
  writeDouble(code + 20, point.z);
}

void OdDxfGroupWriter::writeEof() { writeString(0, OdString(L"EOF")); }
