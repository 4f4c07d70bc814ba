#include <kit/DbTextStyleTable.h>

#include <kit/DbDatabase.h>
#include <kit/OdError.h>

ODDB_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, L"AcDbTextStyleTableRecord", L"STYLE", L"")
ODDB_DEFINE_MEMBERS(OdDbTextStyleTable, OdDbSymbolTable, L"AcDbTextStyleTable", L"TABLE", L"")

OdRxClass* OdDbTextStyleTable::recordClass() const { return OdDbTextStyleTableRecord::desc(); }

namespace
{
enum { kShapeFile = 1, kVertical = 4 };
enum { kBackwards = 2, kUpsideDown = 4 };
const OdInt32 kBoldBit = 0x2000000, kItalicBit = 0x1000000;

OdInt16 withBit(OdInt16 flags, int bit, bool on) { return OdInt16(on ? (flags | bit) : (flags & ~bit)); }
}

OdString OdDbTextStyleTableRecord::fileName() const { assertReadEnabled(); return m_fileName; }
void OdDbTextStyleTableRecord::setFileName(const OdString& v) { assertWriteEnabled(); m_fileName = v; }
OdString OdDbTextStyleTableRecord::bigFontFileName() const { assertReadEnabled(); return m_bigFontFileName; }
void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& v) { assertWriteEnabled(); m_bigFontFileName = v; }
double OdDbTextStyleTableRecord::textSize() const { assertReadEnabled(); return m_textSize; }
void OdDbTextStyleTableRecord::setTextSize(double v)
{
  if (v < 0.0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_textSize = v;
}
double OdDbTextStyleTableRecord::xScale() const { assertReadEnabled(); return m_xScale; }
void OdDbTextStyleTableRecord::setXScale(double v)
{
  if (!(v > 0.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_xScale = v;
}
double OdDbTextStyleTableRecord::obliquingAngle() const { assertReadEnabled(); return m_oblique; }
void OdDbTextStyleTableRecord::setObliquingAngle(double v) { assertWriteEnabled(); m_oblique = v; }
double OdDbTextStyleTableRecord::priorSize() const { assertReadEnabled(); return m_priorSize; }
void OdDbTextStyleTableRecord::setPriorSize(double v) { assertWriteEnabled(); m_priorSize = v; }
bool OdDbTextStyleTableRecord::isShapeFile() const { assertReadEnabled(); return (m_styleFlags & kShapeFile) != 0; }
void OdDbTextStyleTableRecord::setIsShapeFile(bool on) { assertWriteEnabled(); m_styleFlags = withBit(m_styleFlags, kShapeFile, on); }
bool OdDbTextStyleTableRecord::isVertical() const { assertReadEnabled(); return (m_styleFlags & kVertical) != 0; }
void OdDbTextStyleTableRecord::setIsVertical(bool on) { assertWriteEnabled(); m_styleFlags = withBit(m_styleFlags, kVertical, on); }
bool OdDbTextStyleTableRecord::isBackwards() const { assertReadEnabled(); return (m_genFlags & kBackwards) != 0; }
void OdDbTextStyleTableRecord::setIsBackwards(bool on) { assertWriteEnabled(); m_genFlags = withBit(m_genFlags, kBackwards, on); }
bool OdDbTextStyleTableRecord::isUpsideDown() const { assertReadEnabled(); return (m_genFlags & kUpsideDown) != 0; }
void OdDbTextStyleTableRecord::setIsUpsideDown(bool on) { assertWriteEnabled(); m_genFlags = withBit(m_genFlags, kUpsideDown, on); }
OdInt16 OdDbTextStyleTableRecord::flags() const { assertReadEnabled(); return OdInt16(m_styleFlags | sharedFlags()); }
OdInt16 OdDbTextStyleTableRecord::textGenerationFlags() const { assertReadEnabled(); return m_genFlags; }

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily)
{
  assertWriteEnabled();
  m_typeface = typeface;
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
  // Files keep the typeface as extended data of the application "ACAD".
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  if (!typeface.isEmpty())
  {
    const OdInt32 word = OdInt32((bold ? kBoldBit : 0) | (italic ? kItalicBit : 0) | ((charset & 0xFF) << 8) |
                                 (pitchAndFamily & 0xFF));
    OdResBufPtr name = OdResBuf::newRb(1000, typeface);
    name->setNext(OdResBuf::newRb(1071, word));
    head->setNext(name);
  }
  setXData(head);
}

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const
{
  assertReadEnabled();
  if (m_typeface.isEmpty())
  {
    // A record read from a file has it in its extended data only.
    typeface = OdString();
    bold = italic = false;
    charset = pitchAndFamily = 0;
    OdResBufPtr rb = xData(L"ACAD");
    for (const OdResBuf* p = rb.get(); p; p = p->next().get())
    {
      if (p->restype() == 1000 && typeface.isEmpty())
        typeface = p->getString();
      else if (p->restype() == 1071)
      {
        const OdInt32 word = p->getInt32();
        bold = (word & kBoldBit) != 0;
        italic = (word & kItalicBit) != 0;
        charset = (word >> 8) & 0xFF;
        pitchAndFamily = word & 0xFF;
      }
    }
    return;
  }
  typeface = m_typeface;
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
}

OdResult OdDbTextStyleTableRecord::subErase(bool erasing)
{
  if (erasing && database() && objectId() == database()->getTextStyleStandardId())
    return eCannotBeErasedByCaller;
  return OdDbSymbolTableRecord::subErase(erasing);
}

OdResult OdDbTextStyleTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbTextStyleTableRecord"))
    return eBadDxfSequence;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70:
    {
      const OdInt16 f = pFiler->rdInt16();
      setSharedFlagsFrom(f);
      m_styleFlags = OdInt16(f & (kShapeFile | kVertical));
      break;
    }
    case 40: m_textSize = pFiler->rdDouble(); break;
    case 41: m_xScale = pFiler->rdDouble(); break;
    case 50: m_oblique = pFiler->rdAngle(); break;
    case 71: m_genFlags = pFiler->rdInt16(); break;
    case 42: m_priorSize = pFiler->rdDouble(); break;
    case 3: m_fileName = pFiler->rdString(); break;
    case 4: m_bigFontFileName = pFiler->rdString(); break;
    case 300: m_typeface = pFiler->rdString(); break;
    case 290: m_bold = pFiler->rdBool(); break;
    case 291: m_italic = pFiler->rdBool(); break;
    case 91: m_charset = pFiler->rdInt32(); break;
    case 92: m_pitchAndFamily = pFiler->rdInt32(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbTextStyleTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTextStyleTableRecord");
  writeNameAndFlags(pFiler, m_styleFlags);
  pFiler->wrDouble(40, m_textSize);
  pFiler->wrDouble(41, m_xScale);
  pFiler->wrAngle(50, m_oblique);
  pFiler->wrInt16(71, m_genFlags);
  pFiler->wrDouble(42, m_priorSize);
  pFiler->wrString(3, m_fileName);
  pFiler->wrString(4, m_bigFontFileName);
  if (keepsWholeState(pFiler))
  {
    // Files keep the typeface in the record's extended data.
    pFiler->wrString(300, m_typeface);
    pFiler->wrBool(290, m_bold);
    pFiler->wrBool(291, m_italic);
    pFiler->wrInt32(91, m_charset);
    pFiler->wrInt32(92, m_pitchAndFamily);
  }
}
