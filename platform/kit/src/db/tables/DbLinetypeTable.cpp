#include <kit/DbLinetypeTable.h>

#include <kit/DbDatabase.h>
#include <kit/OdError.h>

ODDB_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, L"AcDbLinetypeTableRecord", L"LTYPE", L"")
ODDB_DEFINE_MEMBERS(OdDbLinetypeTable, OdDbSymbolTable, L"AcDbLinetypeTable", L"TABLE", L"")

OdRxClass* OdDbLinetypeTable::recordClass() const { return OdDbLinetypeTableRecord::desc(); }

namespace
{
// Element type bits of group 74.
enum { kAbsoluteRotation = 1, kTextElement = 2, kShapeElement = 4, kUpright = 8 };
}

OdString OdDbLinetypeTableRecord::comments() const { assertReadEnabled(); return m_comments; }
void OdDbLinetypeTableRecord::setComments(const OdString& c) { assertWriteEnabled(); m_comments = c; }
double OdDbLinetypeTableRecord::patternLength() const { assertReadEnabled(); return m_patternLength; }
void OdDbLinetypeTableRecord::setPatternLength(double l) { assertWriteEnabled(); m_patternLength = l; }
bool OdDbLinetypeTableRecord::isScaledToFit() const { assertReadEnabled(); return m_scaledToFit; }
void OdDbLinetypeTableRecord::setIsScaledToFit(bool on) { assertWriteEnabled(); m_scaledToFit = on; }
int OdDbLinetypeTableRecord::numDashes() const { assertReadEnabled(); return int(m_dashes.size()); }

void OdDbLinetypeTableRecord::setNumDashes(int count)
{
  if (count < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_dashes.vector().resize(size_t(count));
}

const OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_dashes.size()))
    throw OdError(eInvalidIndex);
  return m_dashes.vector()[size_t(index)];
}

OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dashForWrite(int index)
{
  if (index < 0 || index >= int(m_dashes.size()))
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  return m_dashes.vector()[size_t(index)];
}

double OdDbLinetypeTableRecord::dashLengthAt(int i) const { return dash(i).length; }
void OdDbLinetypeTableRecord::setDashLengthAt(int i, double v) { dashForWrite(i).length = v; }
OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int i) const { return dash(i).styleId; }
void OdDbLinetypeTableRecord::setShapeStyleAt(int i, const OdDbObjectId& v) { dashForWrite(i).styleId = v; }
OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int i) const { return dash(i).shapeNumber; }
void OdDbLinetypeTableRecord::setShapeNumberAt(int i, OdUInt16 v) { dashForWrite(i).shapeNumber = v; }
OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int i) const { return dash(i).offset; }
void OdDbLinetypeTableRecord::setShapeOffsetAt(int i, const OdGeVector2d& v) { dashForWrite(i).offset = v; }
double OdDbLinetypeTableRecord::shapeScaleAt(int i) const { return dash(i).scale; }
void OdDbLinetypeTableRecord::setShapeScaleAt(int i, double v) { dashForWrite(i).scale = v; }
double OdDbLinetypeTableRecord::shapeRotationAt(int i) const { return dash(i).rotation; }
void OdDbLinetypeTableRecord::setShapeRotationAt(int i, double v) { dashForWrite(i).rotation = v; }
bool OdDbLinetypeTableRecord::shapeIsUcsOrientedAt(int i) const { return dash(i).ucsOriented; }
void OdDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int i, bool v) { dashForWrite(i).ucsOriented = v; }
bool OdDbLinetypeTableRecord::shapeIsUprightAt(int i) const { return dash(i).upright; }
void OdDbLinetypeTableRecord::setShapeIsUprightAt(int i, bool v) { dashForWrite(i).upright = v; }
OdString OdDbLinetypeTableRecord::textAt(int i) const { return dash(i).text; }
void OdDbLinetypeTableRecord::setTextAt(int i, const OdString& v) { dashForWrite(i).text = v; }

OdResult OdDbLinetypeTableRecord::subErase(bool erasing)
{
  if (erasing && database())
  {
    const OdDbObjectId id = objectId();
    if (id == database()->getLinetypeByLayerId() || id == database()->getLinetypeByBlockId() ||
        id == database()->getLinetypeContinuousId())
      return eCannotBeErasedByCaller;
  }
  return OdDbSymbolTableRecord::subErase(erasing);
}

OdResult OdDbLinetypeTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbLinetypeTableRecord"))
    return eBadDxfSequence;
  m_dashes.clear();
  Dash* pDash = nullptr;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setSharedFlagsFrom(pFiler->rdInt16()); break;
    case 3: m_comments = pFiler->rdString(); break;
    case 72: m_scaledToFit = pFiler->rdInt16() == L'S'; break;
    case 40: m_patternLength = pFiler->rdDouble(); break;
    case 73: pFiler->rdInt16(); break;
    case 49:
      m_dashes.push_back(Dash());
      pDash = &m_dashes.vector().back();
      pDash->length = pFiler->rdDouble();
      break;
    default:
      if (!pDash)
        break;
      switch (code)
      {
      case 74:
      {
        const int type = pFiler->rdInt16();
        pDash->ucsOriented = (type & kAbsoluteRotation) != 0;
        pDash->upright = (type & kUpright) != 0;
        break;
      }
      case 75: pDash->shapeNumber = OdUInt16(pFiler->rdInt16()); break;
      case 340: pDash->styleId = pFiler->rdObjectId(); break;
      case 46: pDash->scale = pFiler->rdDouble(); break;
      case 50: pDash->rotation = pFiler->rdAngle(); break;
      case 44: pDash->offset.x = pFiler->rdDouble(); break;
      case 45: pDash->offset.y = pFiler->rdDouble(); break;
      case 9: pDash->text = pFiler->rdString(); break;
      default: break;
      }
      break;
    }
  }
  return eOk;
}

void OdDbLinetypeTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLinetypeTableRecord");
  writeNameAndFlags(pFiler, 0);
  pFiler->wrString(3, m_comments);
  pFiler->wrInt16(72, OdInt16(m_scaledToFit ? L'S' : L'A'));
  pFiler->wrInt16(73, OdInt16(m_dashes.size()));
  pFiler->wrDouble(40, m_patternLength);
  for (const Dash& d : m_dashes)
  {
    pFiler->wrDouble(49, d.length);
    OdInt16 type = OdInt16((d.ucsOriented ? kAbsoluteRotation : 0) | (d.upright ? kUpright : 0));
    const bool element = !d.styleId.isNull() || !d.text.isEmpty() || d.shapeNumber != 0;
    if (element)
      type = OdInt16(type | (d.text.isEmpty() ? kShapeElement : kTextElement));
    pFiler->wrInt16(74, type);
    if (!element)
      continue;
    pFiler->wrInt16(75, OdInt16(d.shapeNumber));
    pFiler->wrObjectId(340, d.styleId);
    pFiler->wrDouble(46, d.scale);
    pFiler->wrAngle(50, d.rotation);
    pFiler->wrDouble(44, d.offset.x);
    pFiler->wrDouble(45, d.offset.y);
    if (!d.text.isEmpty())
      pFiler->wrString(9, d.text);
  }
}
