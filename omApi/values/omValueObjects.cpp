/*
 * Reads and changes a kit colour, a kit transparency and the stored texts of a link through
 * methods that return 1, or 0 for an argument they reject. Yes/no answers travel through an out
 * pointer, except for IsSame, which returns them directly. Colour and transparency keep no state
 * beside the kit value, so a query decodes it afresh. A link does not store its kind either:
 * GetType derives it from the name and the sub-location, the typed getters ask it first, and the
 * setters only write the texts.
 */
#include "omValueObjects.h"

omColor_o::omColor_o(omObject* parent)
{
  setOmParent(parent);
}

// Identity, not an equal value: two objects holding one colour are two.
int omColor_o::IsSame(omColor* other)
{
  return other != nullptr && other == static_cast<omColor*>(this) ? 1 : 0;
}

namespace
{
// The colour index of each named colour, 1 (by block) to 9 (white).
const OdInt16 kNamedIndex[] = {0, 256, 1, 2, 3, 4, 5, 6, 7};
}

int omColor_o::IsNamedColor(bool* out)
{
  if (out == nullptr)
    return 0;
  // 0 to 7 and 256 are the indices listed in kNamedIndex; index 8, for example, has no name.
  const OdInt16 index = m_color.colorIndex();
  *out = index < 8 || index == 256;
  return 1;
}

// By layer, by block and by index all count as by index.
int omColor_o::IsColorByIndex(bool* out)
{
  if (out == nullptr)
    return 0;
  // Only a true colour and a pen colour are excluded, so a new method of the kit would count as by
  // index.
  const OdCmEntityColor::ColorMethod method = m_color.colorMethod();
  *out = method != OdCmEntityColor::kByColor && method != OdCmEntityColor::kByPen;
  return 1;
}

// An index without a name leaves the out-value as it was.
int omColor_o::GetNamedColor(omNamedColor_e* out)
{
  if (out == nullptr)
    return 0;
  const OdInt16 index = m_color.colorIndex();
  // The reverse of the lookup in SetNamedColor: index 256 stands at position 1 of the table and so
  // gives the named value 2.
  for (int named = 1; named <= 9; ++named)
    if (kNamedIndex[named - 1] == index)
      *out = static_cast<omNamedColor_e>(named);
  return 1;
}

int omColor_o::GetColorIndex(long* out)
{
  if (out == nullptr)
    return 0;
  const OdInt16 index = m_color.colorIndex();
  // Outside 0 to 256 the out-value is left untouched and the call still returns 1, so a caller
  // should preset it.
  if (index >= 0 && index <= 256)
    *out = index;
  return 1;
}

int omColor_o::GetRGB(long* red, long* green, long* blue)
{
  if (red == nullptr || green == nullptr || blue == nullptr)
    return 0;
  *red = m_color.red();
  *green = m_color.green();
  *blue = m_color.blue();
  return 1;
}

// A value without a name keeps the index and only takes the by-index method.
int omColor_o::SetNamedColor(omNamedColor_e value)
{
  // Read first, as the fallback for a value outside 1 to 9. A value inside picks from the table: 3
  // takes kNamedIndex[2], which is index 1.
  OdInt16 index = m_color.colorIndex();
  const int named = static_cast<int>(value);
  if (named >= 1 && named <= 9)
    index = kNamedIndex[named - 1];
  m_color.setColorMethod(OdCmEntityColor::kByACI);
  m_color.setColorIndex(index);
  return 1;
}

int omColor_o::SetColorByIndex(long index)
{
  // The unsigned cast covers both ends in one test: -1 becomes a huge number and is refused like
  // an index that is too large.
  if (static_cast<unsigned long>(index) > OdCmColor::MaxColorIndex)
    return 0;
  m_color.setColorMethod(OdCmEntityColor::kByACI);
  m_color.setColorIndex(static_cast<OdInt16>(index));
  return 1;
}

// A triple that is exactly one of the index colours is kept as that index.
int omColor_o::SetRGBColor(long red, long green, long blue)
{
  // Checked before the casts to eight bits, where 256 would silently become 0.
  for (long part : {red, green, blue})
    if (part < 0 || part > 255)
      return 0;
  const OdUInt8 r = static_cast<OdUInt8>(red), g = static_cast<OdUInt8>(green), b = static_cast<OdUInt8>(blue);
  // lookUpACI yields some index for any triple, so the way back through lookUpRGB decides whether
  // it is exact. (255,0,0) comes back unchanged from index 1 and is stored as 1; IsColorByIndex
  // then answers true although the colour was given as a triple.
  const OdUInt8 index = OdCmEntityColor::lookUpACI(r, g, b);
  const ODCOLORREF found = OdCmEntityColor::lookUpRGB(index);
  if (ODGETRED(found) == r && ODGETGREEN(found) == g && ODGETBLUE(found) == b)
  {
    m_color.setColorMethod(OdCmEntityColor::kByACI);
    m_color.setColorIndex(index);
    return 1;
  }
  m_color.setColorMethod(OdCmEntityColor::kByColor);
  m_color.setRGB(r, g, b);
  return 1;
}

int omColor_o::SetByColor(omColor* other)
{
  // The cast also gives null for a null argument, so one test covers both cases.
  omColor_o* color = dynamic_cast<omColor_o*>(other);
  if (color == nullptr)
    return 0;
  m_color = color->m_color;
  return 1;
}

omTransparency_o::omTransparency_o(omObject* parent)
{
  setOmParent(parent);
}

int omTransparency_o::IsSame(omTransparency* other)
{
  return other != nullptr && other == static_cast<omTransparency*>(this) ? 1 : 0;
}

// The top byte of the serialized value holds the method: 0 by layer, 1 by block, 2 by alpha.
// SetByLayer and SetByBlock write exactly the values that these queries test for.
int omTransparency_o::IsByLayer(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_transparency.serializeOut() < 0x01000000u;
  return 1;
}

int omTransparency_o::SetByLayer()
{
  m_transparency.serializeIn(0);
  return 1;
}

int omTransparency_o::IsByBlock(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = (m_transparency.serializeOut() >> 24) == 1;
  return 1;
}

int omTransparency_o::SetByBlock()
{
  m_transparency.serializeIn(0x01000000u);
  return 1;
}

int omTransparency_o::IsByAlpha(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = (m_transparency.serializeOut() >> 24) == 2;
  return 1;
}

// Turns transparency into opacity and cuts off the fraction: 0 gives 255, 50 gives 127 (from
// 127.5) and 90 gives 25. It clamps by itself, as it can be called without the range check of
// SetByAlpha: 150 gives 0, -10 gives 255.
OdUInt8 omTransparency_o::alphaOfPercent(long percent)
{
  const double opaque = (100.0 - static_cast<double>(percent)) / 100.0;
  if (opaque < 0.0)
    return 0;
  if (opaque > 1.0)
    return 255;
  return static_cast<OdUInt8>(static_cast<unsigned>(opaque * 255.0) & 0xFF);
}

// The argument is a transparency percentage from 0 (opaque) to 90.
int omTransparency_o::SetByAlpha(long percent)
{
  if (static_cast<unsigned long>(percent) > 90)
    return 0;
  m_transparency.setAlpha(alphaOfPercent(percent));
  return 1;
}

omHyperLink_o::omHyperLink_o(omObject* parent, const CKrString& name, const CKrString& description,
                             const CKrString& subLocation, bool flag)
    : m_name(name), m_description(description), m_subLocation(subLocation), m_flag(flag)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(64));
}

int omHyperLink_o::IsSame(omHyperLink* other)
{
  return other == this ? 1 : 0;
}

namespace
{
// An empty place stays empty, because a lone comma would make GetType see a place where there is
// none. A leading comma is not doubled.
QString placeStored(const QString& place)
{
  return place.isEmpty() || place.startsWith(QLatin1Char(',')) ? place : QLatin1Char(',') + place;
}

// Takes off one comma at most: ",Plan" shows as "Plan".
QString placeShown(const QString& stored)
{
  return stored.startsWith(QLatin1Char(',')) ? stored.mid(1) : stored;
}

const QString kMailTo = QStringLiteral("mailto:");
} // namespace

int omHyperLink_o::GetType(omHyperLinkType_e* out)
{
  if (out == nullptr)
    return 0;
  const QString name = m_name.toQString();
  // 1 is a file or web page, 0 an empty link, 3 a mail link, 2 a place in this drawing. The prefix
  // is compared with its case, so "MAILTO:x" counts as 1. A name outweighs the sub-location:
  // "a.dwg" with ",Plan" is 1, ",Plan" alone is 2.
  int type = 1;
  if (name.isEmpty() && m_subLocation.toQString().isEmpty())
    type = 0;
  else if (name.startsWith(kMailTo, Qt::CaseSensitive))
    type = 3;
  else if (name.isEmpty())
    type = 2;
  *out = static_cast<omHyperLinkType_e>(type);
  return 1;
}

int omHyperLink_o::get_Description(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = m_description.toQString();
  return 1;
}

int omHyperLink_o::put_Description(const QString& description)
{
  m_description = CKrString(description);
  return 1;
}

int omHyperLink_o::GetAsFileOrWebPage(QString* target, QString* place, bool* ok)
{
  omHyperLinkType_e type;
  if (target == nullptr || place == nullptr || ok == nullptr || GetType(&type) == 0)
    return 0;
  *ok = static_cast<int>(type) == 1;
  if (*ok)
    *target = m_name.toQString(), *place = placeShown(m_subLocation.toQString());
  // A link of another kind is no failure: the call returns 1 with ok false and leaves the texts
  // untouched.
  return 1;
}

int omHyperLink_o::SetFileOrWebPage(const QString& target, const QString& place)
{
  m_name = CKrString(target);
  m_subLocation = CKrString(placeStored(place));
  return 1;
}

int omHyperLink_o::GetAsPlaceInThisDrawing(QString* place, bool* ok)
{
  omHyperLinkType_e type;
  if (place == nullptr || ok == nullptr || GetType(&type) == 0)
    return 0;
  *ok = static_cast<int>(type) == 2;
  if (*ok)
    *place = placeShown(m_subLocation.toQString());
  return 1;
}

int omHyperLink_o::SetPlaceInThisDrawing(const QString& place)
{
  // The name must go, since any name left would keep GetType from answering 2.
  m_name = CKrString();
  m_subLocation = CKrString(placeStored(place));
  return 1;
}

int omHyperLink_o::GetAsEmailAddress(QString* address, QString* subject, bool* ok)
{
  omHyperLinkType_e type;
  if (address == nullptr || subject == nullptr || ok == nullptr || GetType(&type) == 0)
    return 0;
  *ok = false;
  const QString rest = m_name.toQString().mid(kMailTo.size());
  const int query = rest.indexOf(QLatin1Char('?'));
  // A mail link without "?" also ends here, with ok false.
  if (static_cast<int>(type) != 3 || query < 0)
    return 1;
  QString found;
  // The loop runs to the end, so the last subject wins: "mailto:X?subject=A&Subject=B" gives
  // address X and subject B. The 8 is the length of "subject=".
  for (const QString& parameter : rest.mid(query + 1).split(QLatin1Char('&')))
    if (parameter.startsWith(QStringLiteral("subject="), Qt::CaseInsensitive))
      found = parameter.mid(8);
  *address = rest.left(query);
  *subject = found;
  *ok = true;
  return 1;
}

int omHyperLink_o::SetEmailAddress(const QString& address, const QString& subject)
{
  // The "?subject=" is written even for an empty subject, because GetAsEmailAddress needs the "?".
  m_name = CKrString(kMailTo + address + QStringLiteral("?subject=") + subject);
  return 1;
}

int omHyperLink_o::GetRawData(QString* name, QString* subLocation, QString* description)
{
  if (name == nullptr || description == nullptr || subLocation == nullptr)
    return 0;
  *name = m_name.toQString();
  *subLocation = m_subLocation.toQString();
  *description = m_description.toQString();
  return 1;
}
