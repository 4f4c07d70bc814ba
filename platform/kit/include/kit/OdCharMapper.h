// Conversion between the kit's code pages and Unicode.
//
// The code-page tables are not built into the kit: a host module carries them
// and hands its file to initialize. Until then only ASCII (0x00-0x7F) is known.
//
// Code pages and tables (table order of the resource):
//   CP_UNDEFINED, CP_ASCII, CP_8859_1 .. CP_8859_9, CP_DOS437 .. CP_DOS869
//                                   tables 0 .. 21 (0, 1, 2: ISO 8859-1)
//   CP_MACINTOSH                    22 (Central European)
//   CP_JOHAB, CP_ANSI_1361          23
//   CP_DOS866                       24
//   CP_ANSI_1250 .. CP_ANSI_1257    25 .. 32
//   CP_ANSI_874                     33
//   CP_ANSI_932, CP_DOS932          34 (Shift JIS)
//   CP_ANSI_936, CP_GB2312          35 (GBK)
//   CP_ANSI_949, CP_KSC5601         36 (Unified Hangul Code)
//   CP_ANSI_950, CP_BIG5            37 (Big5)
//   CP_ANSI_1200, CP_ANSI_1258      no table (ASCII only)
#pragma once

#include <kit/OdCodePage.h>
#include <kit/OdResult.h>
#include <kit/OdString.h>

#include <string>

class KIT_EXPORT OdCharMapper
{
public:
  enum { kTableCount = 38 };

  // Reads the tables from the file at path: they follow the text
  // "CHARMAP_BEGIN" somewhere inside it (a module carries them as a resource).
  // Returns eOk; eCantOpenFile when the file cannot be read; eCodepageNotFound
  // when it holds no valid tables. A failure keeps the tables in use.
  static OdResult initialize(const OdString& path);
  // Drops the tables; conversions then know ASCII only.
  static void uninitialize();
  static bool isInitialized();
  // The file whose tables are in use; empty when none are.
  static OdString mapFile();

  // The table that serves the code page, -1 when none does.
  static int tableIndex(OdCodePageId codePage);
  // True when the byte starts a double-byte code of the code page.
  static bool isLeadByte(OdUInt8 byte, OdCodePageId codePage);

  // One code (a byte, or lead byte * 256 + trail byte) and its code point.
  // eCharacterNotFound when the code page leaves it undefined (or has no table).
  static OdResult codepageToUnicode(OdUInt16 code, OdCodePageId codePage, OdChar& ch);
  static OdResult unicodeToCodepage(OdChar ch, OdCodePageId codePage, OdUInt16& code);

  // Bytes to text; an undefined code (or a lead byte without a valid trail)
  // gives U+FFFD and the next byte is read afresh.
  static OdString toUnicode(OdCodePageId codePage, const char* bytes, int length);
  // Text to bytes; a character the code page cannot hold becomes replacement,
  // and allMapped (when given) tells whether that never happened.
  static std::string fromUnicode(OdCodePageId codePage, const OdString& text, char replacement = '?',
                                 bool* allMapped = nullptr);

  // Kit identifier <-> ANSI code-page number (CP_ANSI_1252 <-> 1252,
  // CP_ASCII <-> 20127, CP_8859_1 <-> 28591, CP_MACINTOSH <-> 10029, ...).
  // Several identifiers share a number; the number gives the CP_ANSI_ one.
  // On failure (eCodepageNotFound) the output is 0 or CP_UNDEFINED.
  static OdResult acadCpToAnsiCp(OdCodePageId acadCp, OdUInt32& ansiCp);
  static OdResult ansiCpToAcadCp(OdUInt32 ansiCp, OdCodePageId& acadCp);

  // Kit identifier <-> the name drawings store ("ANSI_1252", "ISO8859-1",
  // "DOS437", "BIG5", "JOHAB", "MACINTOSH", ...); names match ignoring case.
  // On failure (eCodepageNotFound) the output is empty or CP_UNDEFINED.
  static OdResult codepageIdToDesc(OdCodePageId id, OdString& desc);
  static OdResult codepageDescToId(const OdString& desc, OdCodePageId& id);
};

// The conversions behind OdAnsiString's code-page constructor.
KIT_EXPORT std::string odrxConvertFromUnicode(OdCodePageId codePage, const std::wstring& text);
KIT_EXPORT std::wstring odrxConvertToUnicode(OdCodePageId codePage, const std::string& bytes);
