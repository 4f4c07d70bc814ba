// Stored profile text of the kit's own variables turned into the value types
// their setters take. No conversion fails: text that does not convert gives
// the type's zero; the range is the setter's business.
#pragma once

#include <kernel/KrString.h>

#include <kit/DbEntityEnums.h>
#include <kit/OdPlatform.h>
#include <kit/OdString.h>

class CKrVariablesConversion
{
public:
  CKrVariablesConversion() = delete;

  // True for "ON", "1" and "true" in any letter case, false for every other text.
  static bool ConvertToODTBOOL(const CKrString& text);
  // Decimal integers; the low 16 bits taken as a signed value.
  static OdInt16 ConvertToOdInt16(const CKrString& text);
  static double ConvertToODTUNITLESS4(const CKrString& text);
  // Any integer, also one that names no line weight.
  static OdDb::LineWeight ConvertToODTDB_LINEWEIGHT(const CKrString& text);
  // The text itself, every character kept.
  static OdString ConvertToOdString(const CKrString& text);
  static bool ConvertTobool(const CKrString& text);
  static OdDb::ProxyImage ConvertToODTDB_PROXYIMAGE(const CKrString& text);
  // The 32 bits of a signed decimal integer taken as unsigned (-1 gives 4294967295).
  static OdUInt32 ConvertToOdUInt32(const CKrString& text);
  static double ConvertToODTDIST(const CKrString& text);
  static double ConvertTodouble(const CKrString& text);
  // The low 8 bits taken as a signed value.
  static OdInt8 ConvertToOdInt8(const CKrString& text);
};
