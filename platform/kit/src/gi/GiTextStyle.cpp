#include <kit/GiTextStyle.h>

#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>

#include <filesystem>
#include <system_error>

void OdGiTextStyle::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily)
{
  m_typeface = typeface;
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
}

void OdGiTextStyle::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const
{
  typeface = m_typeface;
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
}

namespace
{
// A shape or big font: a whole path to a file as it stands, else the host's
// preferable file for the name, else its
// substitute, then that file's path. A font that is missing is not reported
// as a missing file; the host's substitution says what it chose, once.
OdString shapeFontPath(OdDbHostAppServices& services, const OdString& name, OdFontType type, OdDbDatabase* pDb,
                       OdDbBaseHostAppServices::FindFileHint hint)
{
  if (name.isEmpty())
    return OdString();
  std::error_code error;
  const std::filesystem::path given = std::filesystem::u8path(name.toUtf8());
  if (given.is_absolute() && std::filesystem::is_regular_file(given, error))
    return name;
  OdString file = services.getPreferableFont(name, type);
  if (file.isEmpty())
    file = services.getSubstituteFont(name, type);
  return file.isEmpty() ? OdString() : services.findFile(file, pDb, hint);
}
} // namespace

void OdGiTextStyle::loadStyleRec(OdDbDatabase* pDb) const
{
  m_ttfPath = m_fontFilePath = m_bigFontFilePath = OdString();
  m_loaded = false;
  OdDbHostAppServices* services = pDb ? pDb->appServices() : nullptr;
  if (!services)
    return;
  typedef OdDbBaseHostAppServices Hint;
  // Empty names are not asked for: there is nothing to find.
  auto find = [&](const OdString& name, Hint::FindFileHint hint) {
    return name.isEmpty() ? OdString() : services->findFile(name, pDb, hint);
  };
  if (isTrueType())
    m_ttfPath = find(m_fileName.isEmpty() ? m_typeface : m_fileName, Hint::kTrueTypeFontFile);
  else if (m_shape)
    m_fontFilePath = shapeFontPath(*services, m_fileName, kFontTypeShape, pDb, Hint::kCompiledShapeFile);
  else
    m_fontFilePath = shapeFontPath(*services, m_fileName, kFontTypeShx, pDb, Hint::kFontFile);
  m_bigFontFilePath = shapeFontPath(*services, m_bigFontFileName, kFontTypeBig, pDb, Hint::kFontFile);
  m_loaded = true;
}

void giFromDbTextStyle(const OdDbTextStyleTableRecord* pRec, OdGiTextStyle& style)
{
  if (!pRec)
    throw OdError(eNullObjectPointer);
  style.setFileName(pRec->fileName());
  style.setBigFontFileName(pRec->bigFontFileName());
  style.setTextSize(pRec->textSize());
  style.setXScale(pRec->xScale());
  style.setObliquingAngle(pRec->obliquingAngle());
  style.setVertical(pRec->isVertical());
  style.setBackward(pRec->isBackwards());
  style.setUpsideDown(pRec->isUpsideDown());
  style.setShape(pRec->isShapeFile());
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  pRec->font(typeface, bold, italic, charset, pitchAndFamily);
  style.setFont(typeface, bold, italic, charset, pitchAndFamily);
}

void giFromDbTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style)
{
  if (styleId.isNull())
    throw OdError(eNullObjectId);
  const OdDbObjectPtr object = styleId.safeOpenObject();
  const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(object.get());
  if (record.isNull())
    throw OdError(eNotThatKindOfClass);
  giFromDbTextStyle(record.get(), style);
}
