// OdDbMlineStyle: elements, caps and fill of multilines.
#include <kit/DbMlineStyle.h>

#include <algorithm>
#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbMlineStyle, OdDbObject, L"AcDbMlineStyle", L"MLINESTYLE", L"")

namespace
{
const double kPi = 3.14159265358979323846;

OdCmColor byLayer()
{
  OdCmColor c;
  c.setColorIndex(256);
  return c;
}

bool inMemory(const OdDbFiler* pFiler)
{
  return pFiler->filerType() != OdDb::kFileFiler && pFiler->filerType() != OdDb::kBagFiler;
}
}

OdDbMlineStyle::OdDbMlineStyle() { reset(); }

void OdDbMlineStyle::reset()
{
  m_name.empty();
  m_description.empty();
  m_flags = 0;
  m_fillColor = byLayer();
  m_startAngle = m_endAngle = kPi / 2;
  m_elements.clear();
}

void OdDbMlineStyle::setDatabaseDefaults(OdDbDatabase*)
{
  assertWriteEnabled();
  const OdString name = m_name;
  reset();
  m_name = name;
  m_elements.push_back(Element{0.5, byLayer(), L"BYLAYER"});
  m_elements.push_back(Element{-0.5, byLayer(), L"BYLAYER"});
}

OdString OdDbMlineStyle::name() const
{
  assertReadEnabled();
  return m_name;
}

void OdDbMlineStyle::setName(const OdString& name)
{
  assertWriteEnabled();
  m_name = name;
}

OdString OdDbMlineStyle::description() const
{
  assertReadEnabled();
  return m_description;
}

void OdDbMlineStyle::setDescription(const OdString& description)
{
  assertWriteEnabled();
  m_description = description;
}

OdInt16 OdDbMlineStyle::flags() const
{
  assertReadEnabled();
  return m_flags;
}

void OdDbMlineStyle::setFlags(OdInt16 flags)
{
  assertWriteEnabled();
  m_flags = flags;
}

bool OdDbMlineStyle::filled() const { return (flags() & kFillOn) != 0; }

void OdDbMlineStyle::setFilled(bool on) { setFlags(on ? OdInt16(m_flags | kFillOn) : OdInt16(m_flags & ~kFillOn)); }

bool OdDbMlineStyle::showMiters() const { return (flags() & kShowMiters) != 0; }

void OdDbMlineStyle::setShowMiters(bool on)
{
  setFlags(on ? OdInt16(m_flags | kShowMiters) : OdInt16(m_flags & ~kShowMiters));
}

OdCmColor OdDbMlineStyle::fillColor() const
{
  assertReadEnabled();
  return m_fillColor;
}

void OdDbMlineStyle::setFillColor(const OdCmColor& color)
{
  assertWriteEnabled();
  m_fillColor = color;
}

double OdDbMlineStyle::startAngle() const
{
  assertReadEnabled();
  return m_startAngle;
}

void OdDbMlineStyle::setStartAngle(double angle)
{
  assertWriteEnabled();
  m_startAngle = angle;
}

double OdDbMlineStyle::endAngle() const
{
  assertReadEnabled();
  return m_endAngle;
}

void OdDbMlineStyle::setEndAngle(double angle)
{
  assertWriteEnabled();
  m_endAngle = angle;
}

int OdDbMlineStyle::numElements() const
{
  assertReadEnabled();
  return int(m_elements.size());
}

int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, const OdString& linetypeName)
{
  assertWriteEnabled();
  size_t i = 0;
  while (i < m_elements.size() && m_elements[i].offset >= offset)
    ++i;
  m_elements.insert(m_elements.begin() + long(i), Element{offset, color, linetypeName});
  return int(i);
}

void OdDbMlineStyle::removeElementAt(int index)
{
  if (index < 0 || index >= int(m_elements.size()))
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_elements.erase(m_elements.begin() + index);
}

void OdDbMlineStyle::getElementAt(int index, double& offset, OdCmColor& color, OdString& linetypeName) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_elements.size()))
    throw OdError(eInvalidIndex);
  offset = m_elements[size_t(index)].offset;
  color = m_elements[size_t(index)].color;
  linetypeName = m_elements[size_t(index)].linetype;
}

void OdDbMlineStyle::setElement(int index, double offset, const OdCmColor& color, const OdString& linetypeName)
{
  if (index < 0 || index >= int(m_elements.size()))
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_elements[size_t(index)] = Element{offset, color, linetypeName};
}

OdResult OdDbMlineStyle::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbMlineStyle"))
    return eBadDxfSequence;
  reset();
  const bool exact = inMemory(pFiler);
  bool inElements = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: m_name = pFiler->rdString(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 3: m_description = pFiler->rdString(); break;
    case 62:
    {
      const OdInt16 index = pFiler->rdInt16();
      OdCmColor& c = inElements && !m_elements.empty() ? m_elements.back().color : m_fillColor;
      try
      {
        c.setColorIndex(index);
      }
      catch (const OdError&)
      {
        // an index no colour has: the default stays
      }
      break;
    }
    case 420:
    {
      const OdInt32 word = pFiler->rdInt32();
      OdCmColor& c = inElements && !m_elements.empty() ? m_elements.back().color : m_fillColor;
      if (exact)
        c.setColor(OdUInt32(word));
      else
        c.setRGB(OdUInt8((word >> 16) & 0xFF), OdUInt8((word >> 8) & 0xFF), OdUInt8(word & 0xFF));
      break;
    }
    case 51:
      m_startAngle = exact ? pFiler->rdDouble() : pFiler->rdDouble() * kPi / 180.0;
      break;
    case 52:
      m_endAngle = exact ? pFiler->rdDouble() : pFiler->rdDouble() * kPi / 180.0;
      break;
    case 71:
      inElements = true;
      m_elements.reserve(size_t(std::max<OdInt16>(0, pFiler->rdInt16())));
      break;
    case 49:
      inElements = true;
      m_elements.push_back(Element{pFiler->rdDouble(), byLayer(), L"BYLAYER"});
      break;
    case 6:
      if (!m_elements.empty())
        m_elements.back().linetype = pFiler->rdString();
      break;
    default: break;
    }
  }
  return eOk;
}

void OdDbMlineStyle::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMlineStyle");
  const bool exact = inMemory(pFiler);
  auto writeColor = [pFiler, exact](const OdCmColor& c) {
    pFiler->wrInt16(62, c.colorIndex());
    if (exact)
      pFiler->wrInt32(420, OdInt32(c.color()));
    else if (c.isByColor())
      pFiler->wrInt32(420, OdInt32((OdUInt32(c.red()) << 16) | (OdUInt32(c.green()) << 8) | c.blue()));
  };
  pFiler->wrString(2, m_name);
  pFiler->wrInt16(70, m_flags);
  pFiler->wrString(3, m_description);
  writeColor(m_fillColor);
  pFiler->wrDouble(51, exact ? m_startAngle : m_startAngle * 180.0 / kPi);
  pFiler->wrDouble(52, exact ? m_endAngle : m_endAngle * 180.0 / kPi);
  pFiler->wrInt16(71, OdInt16(m_elements.size()));
  for (const Element& e : m_elements)
  {
    pFiler->wrDouble(49, e.offset);
    writeColor(e.color);
    pFiler->wrString(6, e.linetype);
  }
}
