// A text style as drawing code uses it: the values of a text style record
// and the font files found for it.
#pragma once

#include <kit/OdString.h>

class OdDbDatabase;
class OdDbObjectId;
class OdDbTextStyleTableRecord;

class KIT_EXPORT OdGiTextStyle
{
public:
  OdGiTextStyle() = default;

  // The file of an SHX font or of a shape file, or the file of a TrueType font.
  const OdString& fileName() const { return m_fileName; }
  void setFileName(const OdString& fileName) { m_fileName = fileName; }
  // The SHX font of Asian characters.
  const OdString& bigFontFileName() const { return m_bigFontFileName; }
  void setBigFontFileName(const OdString& fileName) { m_bigFontFileName = fileName; }
  // Fixed text height; 0 when each text gives its own.
  double textSize() const { return m_textSize; }
  void setTextSize(double size) { m_textSize = size; }
  // The width factor.
  double xScale() const { return m_xScale; }
  void setXScale(double scale) { m_xScale = scale; }
  double obliquingAngle() const { return m_obliquingAngle; }
  void setObliquingAngle(double angle) { m_obliquingAngle = angle; }

  bool isVertical() const { return m_vertical; }
  void setVertical(bool vertical) { m_vertical = vertical; }
  bool isBackward() const { return m_backward; }
  void setBackward(bool backward) { m_backward = backward; }
  bool isUpsideDown() const { return m_upsideDown; }
  void setUpsideDown(bool upsideDown) { m_upsideDown = upsideDown; }
  bool isShape() const { return m_shape; }
  void setShape(bool shape) { m_shape = shape; }

  // The TrueType description: a style with a typeface uses a TrueType font.
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  const OdString& typeface() const { return m_typeface; }
  bool isTrueType() const { return !m_typeface.isEmpty(); }

  // Looks the style's fonts up through the services of the database: the
  // TrueType font (the file name, else the typeface) as a TrueType font file;
  // otherwise the file as an SHX font, or as a shape file for a shape style;
  // the big font as an SHX font. The drawing's folder is searched too. A font
  // that is not found leaves its path empty; a database without services
  // finds none. Each call looks the fonts up again.
  void loadStyleRec(OdDbDatabase* pDb) const;
  // Whether loadStyleRec has asked the database's services.
  bool isLoaded() const { return m_loaded; }
  // The full paths found by loadStyleRec; empty when not found.
  const OdString& ttfPath() const { return m_ttfPath; }
  const OdString& fontFilePath() const { return m_fontFilePath; }
  const OdString& bigFontFilePath() const { return m_bigFontFilePath; }

private:
  OdString m_fileName;
  OdString m_bigFontFileName;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  bool m_vertical = false;
  bool m_backward = false;
  bool m_upsideDown = false;
  bool m_shape = false;
  OdString m_typeface;
  bool m_bold = false;
  bool m_italic = false;
  int m_charset = 0;
  int m_pitchAndFamily = 0;

  mutable bool m_loaded = false;
  mutable OdString m_ttfPath;
  mutable OdString m_fontFilePath;
  mutable OdString m_bigFontFilePath;
};

// Fills the style from the record; the fonts are not looked up.
KIT_EXPORT void giFromDbTextStyle(const OdDbTextStyleTableRecord* pRec, OdGiTextStyle& style);
// The same for the record of the id, opened for read. Raises OdError when
// the id opens no text style record.
KIT_EXPORT void giFromDbTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style);
