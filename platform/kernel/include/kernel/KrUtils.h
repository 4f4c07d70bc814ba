// Folders of the running program, the process environment and the user.
#pragma once

#include <kernel/KrString.h>

#include <kit/OdArray.h>
#include <kit/ResBuf.h>

#include <QByteArray>

#include <string>

class CKrLanguageManager;
class CKrTTFStyle;
class CKrUnitsFormatter;
class OdDbDatabase;

class CKrUtilsBase
{
public:
  // The value of an environment variable; found (when given) tells whether it is set.
  static CKrString getenv(const CKrString& name, bool* found = nullptr);
  static CKrString getenvW(const wchar_t* name, bool* found = nullptr);
  static std::string getenvA(const char* name, bool* found = nullptr);
  // The login name of the user; empty when it cannot be told.
  static CKrString getUserName();
};

class CKrUtils : public CKrUtilsBase
{
public:
  // Set once by the program entry; empty before. The working folder is the
  // folder of the drawing named at start-up, empty when there is none.
  static CKrString applicationDirPath();
  static CKrString applicationFilePath();
  static CKrString workingDirPath();
  static void SetApplicationDirPath(const CKrString& path);
  static void SetApplicationFilePath(const CKrString& path);
  static void SetWorkingDirPath(const CKrString& path);

  // The program-wide language manager (never null).
  static CKrLanguageManager* GetLanguageManager();

  // Bytes between the platform's byte array and the kit's binary data.
  static OdBinaryData ConvertToBinaryData(const QByteArray& bytes);
  static QByteArray ConvertToByteArray(const OdBinaryData& data);

  // Whether a file is a font of the kit's font type (0 any file, 1 SHX font,
  // 2 TrueType or OpenType font, 3 shape file, 4 big font), told by its first bytes.
  struct ErrorType
  {
    enum Type
    {
      kNoError = 0,
      kFileNotReadable = 1,
      kWrongFontType = 2
    };
  };
  static ErrorType::Type ValidateFontType(int fontType, const CKrString& path);

  // A font name that is no file as it stands: a TrueType family known to the
  // font database (style gets its regular face, else its first; resolved the
  // face's file name), or a name without suffix whose ".shx", else ".ttf",
  // file the hub's search finds (style null; resolved that file name). False
  // when neither resolves it; the outputs are then left as they were.
  static bool ResolveFontName(const CKrString& name, const CKrTTFStyle** style, CKrString* resolved);

  // The name of a drawing-format version (the kit's OdDb::DwgVersion): its
  // format code ("AC1015"), or with releaseName the release that wrote it
  // ("2000", the code for formats older than "AC1009"); "Unknown" for a
  // value that names no format.
  static CKrString getDWGVersion(int version, bool releaseName);

  // A short text of the kernel for the command line, by its type: 3 is the
  // line written when a command ends with an error; an empty text for a type
  // without one.
  static CKrString getBaseString(int type);

  // Whether a name may name a symbol-table record a user makes: the kit's
  // name rules, and neither "*" (anonymous records) nor "|" (the mark of a
  // record that depends on an external reference) anywhere.
  static bool IsValidBlockName(const CKrString& name);
  // The same for a name that depends on an external reference: one "|",
  // neither first nor last, may stand in it.
  static bool IsValidXRefName(const CKrString& name);

  // Whether the drawing works in model space: on the model tab, or in a
  // model-space viewport of a sheet (CVPORT above 1). True without a drawing.
  static bool IsModelModeActive(const OdDbDatabase* database);

  // The text of a value for the command line. With a formatter and format 0
  // reals are lengths in the drawing's units, points "x,y,z" of such lengths
  // and angles (5004) are in its angle units; without a formatter (or with
  // another format) numbers are plain decimals that read back exactly, an
  // angle as its radians. Integers are decimal digits, texts stand as they
  // are, 2-D points give "x,y". Values without a text form (none, nil,
  // object ids, selection sets) give an empty text.
  static CKrString ConvertToString(const OdResBufPtr& value, CKrUnitsFormatter* formatter, int format);
  // A bracketed notice: "*" + text + "*", rich-text escaped when html is set.
  static CKrString quoteString(const CKrString& text, bool html);
  // The codec name that a text file's bytes tell: its byte-order mark, or
  // "UTF-8" for valid UTF-8 with bytes beyond ASCII; empty when they tell none
  // (the file is plain ASCII, in another encoding, or unreadable).
  static QByteArray DetermineCharFormat(const CKrString& path);
};
