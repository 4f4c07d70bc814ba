// Text styles: the table "STYLE" and its records. A record either names a
// font file (and perhaps a big font for Asian texts) or, as a shape file
// record, a file of shapes; the typeface of a system font is kept with it.
#pragma once

#include <kit/DbSymbolTable.h>

class KIT_EXPORT OdDbTextStyleTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

public:
  OdString fileName() const;
  void setFileName(const OdString& fileName);
  OdString bigFontFileName() const;
  void setBigFontFileName(const OdString& fileName);
  // Fixed text height; 0 asks for the height with each text.
  double textSize() const;
  void setTextSize(double size);
  // The width factor.
  double xScale() const;
  void setXScale(double scale);
  double obliquingAngle() const;
  void setObliquingAngle(double angle);
  // The height last used.
  double priorSize() const;
  void setPriorSize(double size);
  bool isShapeFile() const;
  void setIsShapeFile(bool shapeFile);
  bool isVertical() const;
  void setIsVertical(bool vertical);
  bool isBackwards() const;
  void setIsBackwards(bool backwards);
  bool isUpsideDown() const;
  void setIsUpsideDown(bool upsideDown);
  // The flag bits of group 70 (1 shape file, 4 vertical, shared bits) and 71 (2 backwards, 4 upside down).
  OdInt16 flags() const;
  OdInt16 textGenerationFlags() const;
  // The typeface of a system font.
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

  OdResult subErase(bool erasing) override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbTextStyleTableRecord() = default;

private:
  OdString m_fileName;
  OdString m_bigFontFileName;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_oblique = 0.0;
  double m_priorSize = 0.2;
  OdInt16 m_styleFlags = 0; // 1 shape file, 4 vertical
  OdInt16 m_genFlags = 0;   // 2 backwards, 4 upside down
  OdString m_typeface;
  bool m_bold = false;
  bool m_italic = false;
  int m_charset = 0;
  int m_pitchAndFamily = 0;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;

ODDB_DECLARE_SYMBOL_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord);
