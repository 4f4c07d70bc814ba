#include "variables/KrVariablesConversion.h"

#include <QString>

namespace
{
bool toTruth(const CKrString& text)
{
  return text.equalNoCase(L"ON") || text.equalNoCase(L"1") || text.equalNoCase(L"true");
}

// QString's parsers work in the C locale; a text that is not a base-10
// integer within 32 bits gives 0.
OdInt32 toInt32(const CKrString& text) { return text.toQString().toInt(nullptr, 10); }

double toReal(const CKrString& text) { return text.toQString().toDouble(); }
}

bool CKrVariablesConversion::ConvertToODTBOOL(const CKrString& text) { return toTruth(text); }

OdInt16 CKrVariablesConversion::ConvertToOdInt16(const CKrString& text)
{
  return static_cast<OdInt16>(static_cast<OdUInt16>(static_cast<OdUInt32>(toInt32(text)) & 0xFFFFu));
}

double CKrVariablesConversion::ConvertToODTUNITLESS4(const CKrString& text) { return toReal(text); }

OdDb::LineWeight CKrVariablesConversion::ConvertToODTDB_LINEWEIGHT(const CKrString& text)
{
  return static_cast<OdDb::LineWeight>(toInt32(text));
}

// Taken from the wide text, not through an 8-bit form: folder and font names
// outside ASCII stay as they were saved.
OdString CKrVariablesConversion::ConvertToOdString(const CKrString& text) { return OdString(text.str()); }

bool CKrVariablesConversion::ConvertTobool(const CKrString& text) { return toTruth(text); }

OdDb::ProxyImage CKrVariablesConversion::ConvertToODTDB_PROXYIMAGE(const CKrString& text)
{
  return static_cast<OdDb::ProxyImage>(toInt32(text));
}

OdUInt32 CKrVariablesConversion::ConvertToOdUInt32(const CKrString& text)
{
  return static_cast<OdUInt32>(toInt32(text));
}

double CKrVariablesConversion::ConvertToODTDIST(const CKrString& text) { return toReal(text); }

double CKrVariablesConversion::ConvertTodouble(const CKrString& text) { return toReal(text); }

OdInt8 CKrVariablesConversion::ConvertToOdInt8(const CKrString& text)
{
  return static_cast<OdInt8>(static_cast<OdUInt8>(static_cast<OdUInt32>(toInt32(text)) & 0xFFu));
}
