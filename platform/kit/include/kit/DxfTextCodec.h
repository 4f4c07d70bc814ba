// The text encoding of a DXF file.
//
// Before AC1021 text is 8-bit in the drawing's code page ($DWGCODEPAGE),
// converted through OdCharMapper; from AC1021 on it is UTF-8. A character
// that the encoding cannot hold is written as "\U+XXXX" (two such escapes,
// a surrogate pair, above U+FFFF). Reading also decodes "\M+nXXXX", a
// double-byte code XXXX of the code page n (1 ANSI_932, 2 ANSI_950,
// 3 ANSI_949, 4 ANSI_1361, 5 ANSI_936).
//
// Bytes below 0x80 are always ASCII, so that the backslash of an escape is
// never a trail byte. Writing escapes CR, LF and NUL (they would break the
// line or the string that holds the text) and a backslash that would read
// back as an escape, so that every text reads back as it was written (but
// for a caret spelling a control in a text file, see setCaretControls).
// Invalid UTF-8 bytes are read as single bytes of the code page.
#pragma once

#include <kit/OdCodePage.h>
#include <kit/OdString.h>

#include <string>

class KIT_EXPORT OdDxfTextCodec
{
public:
  // Code page ANSI_1252, not UTF-8: the encoding of files that name neither.
  OdDxfTextCodec() = default;

  // The number of a version text ("AC1009" -> 1009, blanks around it
  // allowed), 0 when it is none.
  static int versionNumber(const OdString& acadVersion);

  // Takes the encoding of the version ($ACADVER): UTF-8 from AC1021 on.
  // False, and the encoding kept, when the text is no version.
  bool setVersion(const OdString& acadVersion);
  void setUtf8(bool utf8) { m_utf8 = utf8; }
  bool isUtf8() const { return m_utf8; }

  void setCodePage(OdCodePageId codePage) { m_codePage = codePage; }
  // By the name that drawings store ("ANSI_1252", "dos932", case and blanks ignored);
  // false, and the code page kept, when the name is unknown.
  bool setCodePage(const OdString& name);
  OdCodePageId codePage() const { return m_codePage; }
  // Text files spell the control characters of a text with a caret: "^J"
  // a line feed (a line of its own would end the value), "^I" a tab, "^A"
  // to "^_" the codes 1 to 31. Reading decodes them, so that a text reads
  // into the same characters from text and binary files; any other caret is
  // itself ("^ " stays a caret and a blank, as stacked fractions write it).
  // A caret of the text is written as it is: one before "A" to "_" (a
  // tolerance's "^J" between its rows, set by a program) reads back as the
  // control it spells. Other encodings escape CR and LF as "\U+000D" and
  // "\U+000A" and keep the other controls as they are.
  void setCaretControls(bool caret) { m_caretControls = caret; }
  bool caretControls() const { return m_caretControls; }

  OdString decode(const char* bytes, size_t length) const;
  OdString decode(const std::string& bytes) const { return decode(bytes.data(), bytes.size()); }
  std::string encode(const OdString& text) const;

private:
  // Writes the character at i of s (of n), or the escape it needs.
  void appendEncoded(const std::wstring& s, size_t n, size_t i, std::string& out) const;

  bool m_utf8 = false;
  bool m_caretControls = false;
  OdCodePageId m_codePage = CP_ANSI_1252;
};
