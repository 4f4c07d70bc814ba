// One group of a DXF file: a group code and the value that its type calls for.
#pragma once

#include <kit/DxfCode.h>
#include <kit/OdArray.h>
#include <kit/OdString.h>

namespace OdDxf
{
// How the groups of a DXF file are laid out: text lines, or binary with
// 2-byte group codes, or binary with 1-byte codes (255 escapes a 2-byte code)
// as in AC1009 and earlier files.
enum StreamFormat { kAscii = 0, kBinary = 1, kBinaryR12 = 2 };
// Line ends of ASCII files.
enum LineEnd { kCrLf = 0, kLf = 1 };
}

class KIT_EXPORT OdDxfGroup
{
public:
  // The form in which a group keeps its value.
  enum Storage
  {
    kNone = 0,    // a group made by the default constructor
    kText,        // names, strings, layer names, handles, object ids, codes of unknown type
    kReal,        // doubles, angles and point coordinates
    kInteger,     // booleans and 8- to 64-bit integers
    kBinary       // binary chunks
  };

  OdDxfGroup() = default;

  // The storage that the code's type (OdDxfCode::_getType) calls for.
  static Storage storageOf(int code);

  // Groups made from values. A value of another storage than the code's raises
  // eInvalidGroupCode; an integer outside the code's width raises eInvalidInput.
  // Integers are kept cut to the width that files store: booleans 0..255,
  // 8- and 16-bit codes 16 bits, 32-bit codes 32 bits; an unsigned value of
  // that width (65535 for a 16-bit code) is taken as its signed twin (-1).
  static OdDxfGroup text(int code, const OdString& value);
  static OdDxfGroup real(int code, double value);
  static OdDxfGroup integer(int code, OdInt64 value);
  static OdDxfGroup boolean(int code, bool value);
  // A handle or object id as its hexadecimal text (upper case, no leading zeros).
  static OdDxfGroup handle(int code, OdUInt64 value);
  static OdDxfGroup binary(int code, const OdBinaryData& bytes);

  int code() const { return m_code; }
  // OdDxfCode::_getType(code()), from a table.
  OdDxfCode::Type type() const;
  Storage storage() const { return m_storage; }

  // Where the group was read: the line of its group code in an ASCII file,
  // the byte offset of its group code in a binary file; 0 for a made group.
  OdUInt64 position() const { return m_position; }
  void setPosition(OdUInt64 position) { m_position = position; }

  // The value. An accessor of another storage raises eInvalidInput; the
  // integer accessors cut the value to their width.
  const OdString& getString() const;
  double getDouble() const;
  OdInt64 getInt64() const;
  OdInt32 getInt32() const { return OdInt32(getInt64()); }
  OdInt16 getInt16() const { return OdInt16(getInt64()); }
  OdInt8 getInt8() const { return OdInt8(getInt64()); }
  bool getBool() const { return getInt64() != 0; }
  const OdBinaryData& getBinaryChunk() const;
  // The text read as a hexadecimal handle; false when it is none (empty
  // text, other characters, more than 16 digits).
  bool getHandle(OdUInt64& value) const;

  // Group 0 with the text "EOF" (blanks around it allowed).
  bool isEof() const;

  // Code, storage and value; the position does not count, reals compare bit for bit.
  bool operator==(const OdDxfGroup& other) const;
  bool operator!=(const OdDxfGroup& other) const { return !(*this == other); }

  // "code: value" for messages and test output.
  OdString toString() const;

private:
  friend struct OdDxfGroupAccess; // the group reader fills groups in place
  int m_code = 0;
  Storage m_storage = kNone;
  OdString m_text;
  double m_real = 0.0;
  OdInt64 m_integer = 0;
  OdBinaryData m_binary;
  OdUInt64 m_position = 0;
};
