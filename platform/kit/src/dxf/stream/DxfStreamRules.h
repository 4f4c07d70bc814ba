// Layout rules shared by the DXF group reader and writer.
#pragma once

#include <kit/DxfCode.h>
#include <kit/DxfGroup.h>
#include <kit/DxfTextCodec.h>

#include <string>

// Internal to the library: calls stay direct and can be inlined.
#pragma GCC visibility push(hidden)
namespace dxfstream
{
// binary DXF sentinel
constexpr unsigned char kBinarySentinel[22] = {0x41, 0x75, 0x74, 0x6F, 0x43, 0x41, 0x44, 0x20,
                                               0x42, 0x69, 0x6E, 0x61, 0x72, 0x79, 0x20, 0x44,
                                               0x58, 0x46, 0x0D, 0x0A, 0x1A, 0x00};
constexpr size_t kSentinelSize = sizeof(kBinarySentinel);

// Longest line or binary text that is taken as a value.
constexpr size_t kMaxValueLength = size_t(1) << 20;

// The integer cut to the width that files store for the type (see
// OdDxfGroup::integer); false when it lies outside.
bool cutInteger(OdDxfCode::Type type, OdInt64 value, OdInt64& cut);

// The value type and storage of a group code, from a table made once.
OdDxfCode::Type codeType(int code);
OdDxfGroup::Storage codeStorageOf(int code);
// The storages of codes 0 to 1071 by code, kept as storage + 1 (0: not yet).
extern OdUInt8 g_codeStorages[1072];
inline OdDxfGroup::Storage codeStorage(int code)
{
  if (unsigned(code) < sizeof(g_codeStorages))
  {
    const OdUInt8 v = __atomic_load_n(&g_codeStorages[code], __ATOMIC_RELAXED);
    if (v)
      return OdDxfGroup::Storage(v - 1);
  }
  return codeStorageOf(code);
}

// Bytes of an integer of the type in binary files: booleans 1, 8- and
// 16-bit codes 2, 32-bit 4, 64-bit 8.
int binaryIntegerWidth(OdDxfCode::Type type);

// What a value of the type is, for messages ("a real number").
const char* valueKindName(OdDxfCode::Type type);

// Numbers of ASCII files; blanks around them are allowed.
bool parseInteger(const char* text, size_t length, OdDxfCode::Type type, OdInt64& value);
bool parseReal(const char* text, size_t length, double& value);
bool parseGroupCode(const char* text, size_t length, int& code);
inline bool parseInteger(const std::string& text, OdDxfCode::Type type, OdInt64& value)
{
  return parseInteger(text.data(), text.size(), type, value);
}
inline bool parseReal(const std::string& text, double& value) { return parseReal(text.data(), text.size(), value); }
inline bool parseGroupCode(const std::string& text, int& code) { return parseGroupCode(text.data(), text.size(), code); }

// The shortest text that reads back to the same double, with a decimal point
// or an exponent, written at out (room for kMaxRealText bytes); the end of
// the text, or null for values that are not finite.
constexpr size_t kMaxRealText = 32;
char* formatReal(double value, char* out);
bool formatReal(double value, std::string& text);
// The decimal text of the integer at out (room for 21 bytes); its end.
char* formatInteger(OdInt64 value, char* out);

// Binary chunks of ASCII files as hexadecimal text.
bool parseHex(const char* text, size_t length, OdBinaryData& bytes);
inline bool parseHex(const std::string& text, OdBinaryData& bytes) { return parseHex(text.data(), text.size(), bytes); }
std::string formatHex(const OdBinaryData& bytes);
void appendHex(std::string& out, const OdBinaryData& bytes);

// Text values: the bytes decoded into out (its storage reused), and the
// text encoded and appended to out. Plain ASCII takes a short way.
void decodeInto(const OdDxfTextCodec& codec, const char* bytes, size_t length, OdString& out);
void encodeAppend(const OdDxfTextCodec& codec, const OdString& text, std::string& out);
// Text of bytes that every encoding keeps as they are, written at out (room
// for room bytes); its end, or null for other text or text longer than room.
char* encodePlain(const OdString& text, char* out, size_t room);

// The bytes of group 0 that end a file: "EOF" (blanks around it allowed),
// as the codec decodes them.
bool isEofBytes(const OdDxfTextCodec& codec, const char* bytes, size_t length);

// The text without the blanks, tabs and CRs around it (the same in every locale).
std::wstring trimBlanks(const std::wstring& text);
// The text of group 0 that ends a file: "EOF", blanks around it allowed.
bool isEofText(const OdString& text);

// The header variable that a group 9 names when it is one that sets the
// encoding of text: 1 $ACADVER, 2 $DWGCODEPAGE, 0 any other.
int encodingVariable(const OdString& name);

// The text cut to a readable length for a message, with '?' for bytes that
// are no printable ASCII.
OdString quoted(const std::string& bytes);
} // namespace dxfstream
#pragma GCC visibility pop
