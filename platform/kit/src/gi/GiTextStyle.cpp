/*
 * Keeps the font description of a text style, finds the font files behind it and fills a style
 * from a database record. The id form of the conversion opens the record and hands it to the
 * pointer form, which copies the fields one by one. loadStyleRec works from the names held at the
 * time of the call, so the names must be set first.
 */
#include <kit/GiTextStyle.h>

#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>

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

void OdGiTextStyle::loadStyleRec(OdDbDatabase* pDb) const
{
  // The old paths are cleared before anything can return, so a style without a database or
  // services is left unloaded and with no stale paths.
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
  // A TrueType style may name just a typeface, which then stands in for the file name in the
  // search.
  if (isTrueType())
    m_ttfPath = find(m_fileName.isEmpty() ? m_typeface : m_fileName, Hint::kTrueTypeFontFile);
  else
    m_fontFilePath = find(m_fileName, m_shape ? Hint::kCompiledShapeFile : Hint::kFontFile);
  m_bigFontFilePath = find(m_bigFontFileName, Hint::kFontFile);
  // Set once the search has run, even if it found no file; an empty path tells that.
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
  // The id may belong to an object of another class, in which case the cast yields null.
  const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(object.get());
  if (record.isNull())
    throw OdError(eNotThatKindOfClass);
  giFromDbTextStyle(record.get(), style);
}
