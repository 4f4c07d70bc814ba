/*
 * Writes groups to a stream as ASCII, binary or R12 binary DXF. The typed writers check the value
 * against the code, build the whole group in memory and hand it to put() in one piece, so a
 * refused group leaves no bytes behind. Text that is not plain goes through the codec, which
 * changes as the header's version and code page are written; groups must therefore be written in
 * file order. write() sends a ready group to the writer for its storage.
 */
#include <kit/DxfGroupWriter.h>
#include <kit/OdError.h>

#include "dxf/stream/DxfStreamRules.h"

#include <cstring>

using namespace dxfstream;

namespace
{
char* putLittleEndian(char* out, OdUInt64 v, int width)
{
  // Low byte first: 1000 with width 2 gives E8 03.
  for (int i = 0; i < width; ++i)
    *out++ = char((v >> (8 * i)) & 0xFF);
  return out;
}

[[noreturn]] void refuse(OdResult code, int group, const char* what)
{
  OdString text;
  text.format(L"group %d: %s", group, what);
  throw OdError(text, code);
}

char* lineEnd(char* out, OdDxf::LineEnd kind)
{
  if (kind == OdDxf::kCrLf)
    *out++ = '\r';
  *out++ = '\n';
  return out;
}

bool inRange(int code) { return code >= -32768 && code <= 32767; }

// The codes 0 to 999 right-aligned in three columns.
struct CodeColumns
{
  char text[1000][3];
};
constexpr CodeColumns codeColumns()
{
  CodeColumns c{};
  for (int code = 0; code < 1000; ++code)
  {
    c.text[code][0] = code >= 100 ? char('0' + code / 100) : ' ';
    // The % 10 keeps the tens digit alone: 70 gives " 70", and 100 gives 10 % 10 = 0, so "100".
    c.text[code][1] = code >= 10 ? char('0' + code / 10 % 10) : ' ';
    c.text[code][2] = char('0' + code % 10);
  }
  return c;
}
constexpr CodeColumns kCodeColumns = codeColumns();

// A value of another kind than the code takes goes to the group maker
// (OdDxfGroup::text, real, ...), which raises the error it raises; a code
// outside the 16-bit range is refused as write() refuses it.
template <class Make>
void checkValue(int code, bool fits, Make make)
{
  if (fits && inRange(code))
    return;
  make();
  // Reached when the maker raised nothing, so a bad code cannot slip through to the stream.
  refuse(eInvalidGroupCode, code, "the group has no value or its code is out of range");
}
} // namespace

OdDxfGroupWriter::OdDxfGroupWriter(OdStreamBuf* stream, OdDxf::StreamFormat format, const OdString& acadVersion)
    : m_stream(stream), m_format(format)
{
  if (!stream)
    throw OdError(OdString(L"no stream to write DXF groups to"), eInvalidInput);
  m_codec.setCaretControls(m_format == OdDxf::kAscii);
  if (!acadVersion.isEmpty())
  {
    m_codec.setVersion(acadVersion);
    const int n = OdDxfTextCodec::versionNumber(acadVersion);
    // A version number from 1 to 1009 turns the binary format into its R12 form, whose codes from
    // 0 to 254 take one byte; a number of 0 or less leaves the format as asked.
    if (m_format == OdDxf::kBinary && n > 0 && n <= 1009)
      m_format = OdDxf::kBinaryR12;
  }
}

// Writes a part of the other writer's file: it starts with that writer's format, line end and
// codec. Counting as started, it puts out no sentinel, and it does not follow header variables.
OdDxfGroupWriter::OdDxfGroupWriter(OdStreamBuf* stream, const OdDxfGroupWriter& file)
    : m_stream(stream), m_format(file.m_format), m_lineEnd(file.m_lineEnd), m_codec(file.m_codec),
      m_followHeader(false), m_started(true)
{
  if (!stream)
    throw OdError(OdString(L"no stream to write DXF groups to"), eInvalidInput);
}

void OdDxfGroupWriter::put(const char* bytes, size_t n)
{
  // The sentinel goes out just before the first group, so a writer that never wrote one leaves its
  // stream untouched.
  if (!m_started && m_format != OdDxf::kAscii)
    m_stream->putBytes(kBinarySentinel, OdUInt32(kSentinelSize));
  m_started = true;
  m_stream->putBytes(bytes, OdUInt32(n));
  // Counts calls, so a group has to arrive in a single one.
  ++m_count;
}

char* OdDxfGroupWriter::putCode(char* out, int code) const
{
  if (m_format == OdDxf::kAscii)
  {
    // Right-aligned in three columns.
    if (code >= 0 && code < 1000)
    {
      std::memcpy(out, kCodeColumns.text[code], 3);
      return lineEnd(out + 3, m_lineEnd);
    }
    // Negative codes and those from 1000 on are not in the table: -5 is padded to " -5", and 1071
    // takes four columns.
    char digits[24];
    const size_t n = size_t(formatInteger(code, digits) - digits);
    for (size_t i = n; i < 3; ++i)
      *out++ = ' ';
    std::memcpy(out, digits, n);
    return lineEnd(out + n, m_lineEnd);
  }
  // 255 itself is excluded, since that byte announces a 2-byte code: 1000 is written as FF E8 03.
  if (m_format == OdDxf::kBinaryR12 && code >= 0 && code < 255)
  {
    *out++ = char(code);
    return out;
  }
  if (m_format == OdDxf::kBinaryR12)
    *out++ = char(255);
  // Negative codes go out in two's complement: -1 becomes FF FF.
  const OdUInt16 v = OdUInt16(OdInt16(code));
  *out++ = char(v & 0xFF);
  *out++ = char(v >> 8);
  return out;
}

char* OdDxfGroupWriter::putLineEnd(char* out) const { return lineEnd(out, m_lineEnd); }

void OdDxfGroupWriter::write(const OdDxfGroup& group)
{
  const int code = group.code();
  if (group.storage() == OdDxfGroup::kNone || code < -32768 || code > 32767)
    refuse(eInvalidGroupCode, code, "the group has no value or its code is out of range");
  switch (group.storage())
  {
  case OdDxfGroup::kReal: writeDouble(code, group.getDouble()); break;
  case OdDxfGroup::kInteger: writeInt(code, group.getInt64()); break;
  case OdDxfGroup::kBinary: writeBinaryChunk(code, group.getBinaryChunk()); break;
  default: putText(code, group.getString()); break;
  }
}

void OdDxfGroupWriter::putText(int code, const OdString& value)
{
  // A reader could not tell where the value of such a group ends.
  if (m_format != OdDxf::kAscii && codeType(code) == OdDxfCode::Unknown)
    refuse(eInvalidGroupCode, code, "a binary file cannot hold a group code of unknown type");
  // Short plain text in one piece; other text through the codec.
  char line[256];
  char* text = putCode(line, code);
  // The 2 bytes held back leave room for "\r\n" or the terminating zero.
  if (char* end = encodePlain(value, text, sizeof(line) - size_t(text - line) - 2))
  {
    if (m_format == OdDxf::kAscii)
      end = putLineEnd(end);
    else
      *end++ = '\0';
    put(line, size_t(end - line));
    // Comes after the text is out: a new version or code page applies from the next group on, as
    // it does when the file is read.
    follow(code, value);
    return;
  }
  // The code is already in line and is taken over from there.
  m_out.assign(line, size_t(text - line));
  encodeAppend(m_codec, value, m_out);
  if (m_format == OdDxf::kAscii)
  {
    if (m_lineEnd == OdDxf::kCrLf)
      m_out += '\r';
    m_out += '\n';
  }
  else
    m_out += '\0';
  put(m_out.data(), m_out.size());
  follow(code, value);
}

void OdDxfGroupWriter::follow(int code, const OdString& text)
{
  if (!m_followHeader)
    return;
  // Keeps step with the reader: group 9 names the variable, group 1 or 3 brings its value, and
  // group 0 cancels the wait. If the two differed, later text would be read in another encoding
  // than it was written in.
  if (code == 9)
    m_headerVariable = encodingVariable(text);
  else if (code == 0)
    m_headerVariable = 0;
  else if (m_headerVariable == 1 && code == 1)
  {
    m_codec.setVersion(text);
    m_headerVariable = 0;
  }
  else if (m_headerVariable == 2 && code == 3)
  {
    m_codec.setCodePage(text);
    m_headerVariable = 0;
  }
}

// Each writer checks the value against the code as the group makers do
// (OdDxfGroup::text, real, ...): a value of another kind goes to the maker,
// which raises the error.
void OdDxfGroupWriter::writeString(int code, const OdString& value)
{
  checkValue(code, codeStorage(code) == OdDxfGroup::kText, [&] { OdDxfGroup::text(code, value); });
  putText(code, value);
}

void OdDxfGroupWriter::writeDouble(int code, double value)
{
  checkValue(code, codeStorage(code) == OdDxfGroup::kReal, [&] { OdDxfGroup::real(code, value); });
  char out[16 + kMaxRealText];
  char* end = putCode(out, code);
  if (m_format == OdDxf::kAscii)
  {
    char* text = formatReal(value, end);
    // Only the ASCII form refuses such a value; the binary form below writes the bits of any
    // double.
    if (!text)
      refuse(eInvalidInput, code, "an ASCII file cannot hold a real that is not finite");
    end = putLineEnd(text);
  }
  else
  {
    OdUInt64 bits = 0;
    std::memcpy(&bits, &value, sizeof(double));
    end = putLittleEndian(end, bits, 8);
  }
  put(out, size_t(end - out));
}

void OdDxfGroupWriter::writeInt(int code, OdInt64 value)
{
  const OdDxfCode::Type type = codeType(code);
  OdInt64 cut = 0;
  // cutInteger runs only for a code that takes integers, and cut is what gets written. Where it
  // stays unset, checkValue does not return.
  checkValue(code, codeStorage(code) == OdDxfGroup::kInteger && cutInteger(type, value, cut),
             [&] { OdDxfGroup::integer(code, value); });
  char out[48];
  char* end = putCode(out, code);
  if (m_format == OdDxf::kAscii)
    end = putLineEnd(formatInteger(cut, end));
  else
    end = putLittleEndian(end, OdUInt64(cut), binaryIntegerWidth(type));
  put(out, size_t(end - out));
}

void OdDxfGroupWriter::writeBool(int code, bool value) { writeInt(code, value ? 1 : 0); }

void OdDxfGroupWriter::writeHandle(int code, OdUInt64 value)
{
  checkValue(code, codeStorage(code) == OdDxfGroup::kText, [&] { OdDxfGroup::handle(code, value); });
  if (m_format != OdDxf::kAscii && codeType(code) == OdDxfCode::Unknown)
    refuse(eInvalidGroupCode, code, "a binary file cannot hold a group code of unknown type");
  // Upper-case hexadecimal without leading zeros: plain ASCII, written as is.
  char digits[17];
  int n = 0;
  do
  {
    // Fills the array from its end: 31 puts 'F' at index 16 and '1' at 15, so n is 2 and the text
    // starts at 17 - 2 = 15. Testing after the first digit makes 0 come out as "0"; 64 bits need
    // at most 16 digits.
    digits[16 - n++] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  char out[48];
  char* end = putCode(out, code);
  std::memcpy(end, digits + 17 - n, size_t(n));
  end += n;
  if (m_format == OdDxf::kAscii)
    end = putLineEnd(end);
  else
    *end++ = '\0';
  put(out, size_t(end - out));
  // follow() acts on these codes alone, so for the others no string is built.
  if (m_followHeader && (code == 0 || code == 1 || code == 3 || code == 9))
    follow(code, OdString(std::wstring(digits + 17 - n, digits + 17)));
}

void OdDxfGroupWriter::writeBinaryChunk(int code, const OdBinaryData& bytes)
{
  checkValue(code, codeStorage(code) == OdDxfGroup::kBinary, [&] { OdDxfGroup::binary(code, bytes); });
  // The length is written as one byte; a longer chunk has to be split by the caller. The ASCII
  // form has no such limit here.
  if (m_format != OdDxf::kAscii && bytes.size() > 255)
    refuse(eInvalidInput, code, "a binary chunk of a binary file holds at most 255 bytes");
  char head[16];
  m_out.assign(head, size_t(putCode(head, code) - head));
  if (m_format == OdDxf::kAscii)
  {
    appendHex(m_out, bytes);
    char end[2];
    m_out.append(end, size_t(putLineEnd(end) - end));
  }
  else
  {
    m_out += char(bytes.size());
    m_out.append(bytes.begin(), bytes.end());
  }
  put(m_out.data(), m_out.size());
}

void OdDxfGroupWriter::writePoint(int code, const OdGePoint2d& point)
{
  // The coordinates are separate groups, 10 codes apart: code 11 writes 11 and 21, and a 3d point
  // also 31. An error in a later one leaves the earlier ones written.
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
