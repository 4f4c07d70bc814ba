// Writes the groups of a DXF file, ASCII or binary, one at a time.
//
// ASCII: the group code right-aligned in 3 columns, then the value on its own
// line; reals in the shortest form that reads back to the same double; line
// ends CR LF (default) or LF. Binary: the binary DXF sentinel before the
// first group, 2-byte group codes (1-byte codes with the 255 escape for
// AC1009 and earlier), little-endian values, zero-terminated text, binary
// chunks behind a length byte.
//
// Text is encoded by codec(): the version given at construction sets it,
// and by default the writer follows the header groups it writes ($ACADVER
// with group 1, $DWGCODEPAGE with group 3), like the reader.
//
// Every group goes to the stream as it is written. Errors raise OdError:
// eInvalidGroupCode for a value of another kind than the code takes (and,
// in binary files, for codes of unknown type), eInvalidInput for integers
// outside the code's width, reals that are not finite (ASCII), binary
// chunks over 255 bytes (binary); stream failures pass through.
#pragma once

#include <kit/DxfGroup.h>
#include <kit/DxfTextCodec.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/OdStreamBuf.h>

#include <string>

class KIT_EXPORT OdDxfGroupWriter
{
public:
  // kBinary becomes kBinaryR12 when the version is AC1009 or earlier; an
  // empty version is the current one.
  OdDxfGroupWriter(OdStreamBuf* stream, OdDxf::StreamFormat format, const OdString& acadVersion = OdString());
  // Goes on with the file that `file` writes, to another stream: its
  // format, line ends and encoding as they are now, no sentinel, header
  // groups not followed. Parts of one file can so be written apart and
  // joined in order.
  OdDxfGroupWriter(OdStreamBuf* stream, const OdDxfGroupWriter& file);
  OdDxfGroupWriter(const OdDxfGroupWriter&) = delete;
  OdDxfGroupWriter& operator=(const OdDxfGroupWriter&) = delete;

  OdDxf::StreamFormat format() const { return m_format; }

  OdDxfTextCodec& codec() { return m_codec; }
  const OdDxfTextCodec& codec() const { return m_codec; }
  // Changes the encoding only; the binary layout stays as constructed.
  bool setVersion(const OdString& acadVersion) { return m_codec.setVersion(acadVersion); }
  bool setCodePage(const OdString& name) { return m_codec.setCodePage(name); }
  void setCodePage(OdCodePageId codePage) { m_codec.setCodePage(codePage); }
  void setFollowHeader(bool follow) { m_followHeader = follow; }
  void setLineEnd(OdDxf::LineEnd lineEnd) { m_lineEnd = lineEnd; }

  void write(const OdDxfGroup& group);
  void writeString(int code, const OdString& value);
  void writeDouble(int code, double value);
  void writeInt(int code, OdInt64 value);
  void writeBool(int code, bool value);
  void writeHandle(int code, OdUInt64 value);
  void writeBinaryChunk(int code, const OdBinaryData& bytes);
  // The coordinates as groups code, code + 10 (and code + 20).
  void writePoint(int code, const OdGePoint2d& point);
  void writePoint(int code, const OdGePoint3d& point);
  // Group 0 EOF.
  void writeEof();

  OdUInt64 groupCount() const { return m_count; }

private:
  // A group is made up in a buffer (numbers and short plain texts on the stack,
  // other texts in m_out), then goes to the stream as one piece.
  char* putCode(char* out, int code) const;
  char* putLineEnd(char* out) const;
  void put(const char* bytes, size_t n);
  void putText(int code, const OdString& value);
  void follow(int code, const OdString& text);

  OdStreamBufPtr m_stream;
  OdDxf::StreamFormat m_format;
  OdDxf::LineEnd m_lineEnd = OdDxf::kCrLf;
  OdDxfTextCodec m_codec;
  bool m_followHeader = true;
  bool m_started = false;
  int m_headerVariable = 0;
  OdUInt64 m_count = 0;
  std::string m_out;
};
