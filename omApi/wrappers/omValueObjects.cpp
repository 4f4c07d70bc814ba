/*
 * Value objects for a colour, a transparency and a hyperlink, whose getters and setters work on
 * members held in the object itself. Calls return 1 on success and 0 for a null output, a foreign
 * object or a number out of range, checked before anything is written. A hyperlink stores no kind:
 * GetType derives it from the name and sub-location, and the typed getters rely on that answer.
 */
#include "omValueObjects.h"

omColor_o::omColor_o(omObject* parent)
{
  setOmParent(parent);
}

int omColor_o::IsSame(omColor* other)
{
  // The cast yields null both for a null argument and for another implementation of the interface,
  // so either compares as different.
  omColor_o* color = dynamic_cast<omColor_o*>(other);
  return color != nullptr && color->m_color == m_color ? 1 : 0;
}

// Layer and block colours count as indexed too, not only those with an explicit index.
int omColor_o::IsColorByIndex(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_color.isByACI() || m_color.isByLayer() || m_color.isByBlock();
  return 1;
}

int omColor_o::GetColorIndex(long* out)
{
  if (out == nullptr)
    return 0;
  *out = m_color.colorIndex();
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

int omColor_o::SetColorByIndex(long index)
{
  // Both ends are allowed, 0 and 256, and the check before the cast keeps the value within
  // OdInt16.
  if (index < 0 || index > 256)
    return 0;
  m_color.setColorIndex(static_cast<OdInt16>(index));
  return 1;
}

int omColor_o::SetRGBColor(long red, long green, long blue)
{
  // All three parts are checked before the colour is touched, so 10, 20, 300 leaves the old colour
  // whole.
  for (long part : {red, green, blue})
    if (part < 0 || part > 255)
      return 0;
  m_color.setRGB(static_cast<OdUInt8>(red), static_cast<OdUInt8>(green), static_cast<OdUInt8>(blue));
  return 1;
}

int omColor_o::SetByColor(omColor* other)
{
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
  omTransparency_o* transparency = dynamic_cast<omTransparency_o*>(other);
  return transparency != nullptr && transparency->m_transparency == m_transparency ? 1 : 0;
}

int omTransparency_o::IsByLayer(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_transparency.isByLayer();
  return 1;
}

int omTransparency_o::SetByLayer()
{
  m_transparency.setMethod(OdCmTransparency::kByLayer);
  return 1;
}

int omTransparency_o::IsByBlock(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_transparency.isByBlock();
  return 1;
}

int omTransparency_o::SetByBlock()
{
  m_transparency.setMethod(OdCmTransparency::kByBlock);
  return 1;
}

int omTransparency_o::IsByAlpha(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = m_transparency.isByAlpha();
  return 1;
}

int omTransparency_o::SetByAlpha(long alpha)
{
  // The range check comes before the narrowing cast, which would otherwise turn 256 into 0.
  if (alpha < 0 || alpha > 255)
    return 0;
  m_transparency.setAlpha(static_cast<OdUInt8>(alpha));
  return 1;
}

omHyperLink_o::omHyperLink_o(omObject* parent, const CKrString& name, const CKrString& description,
                             const CKrString& subLocation, bool flag)
    : m_name(name), m_description(description), m_subLocation(subLocation), m_flag(flag)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(64));
}

// Compares identity, unlike the colour and transparency versions: two links with equal texts are
// not the same.
int omHyperLink_o::IsSame(omHyperLink* other)
{
  return other == this ? 1 : 0;
}

namespace
{
// Puts a comma before a non-empty place unless it has one: "View1" becomes ",View1", while
// ",View1" and an empty text stay as they are.
QString placeStored(const QString& place)
{
  return place.isEmpty() || place.startsWith(QLatin1Char(',')) ? place : QLatin1Char(',') + place;
}

// Undoes placeStored by dropping a single leading comma, so ",View1" is shown as "View1".
QString placeShown(const QString& stored)
{
  return stored.startsWith(QLatin1Char(',')) ? stored.mid(1) : stored;
}

const QString kMailTo = QStringLiteral("mailto:");
} // namespace

// Answers 0 for an empty link, 3 for a mail address, 2 for a place in this drawing and 1 for a
// file or web page. The order matters: the mail prefix is tested before the name is taken as a
// file, and an empty name means a place only once the wholly empty link is ruled out.
int omHyperLink_o::GetType(omHyperLinkType_e* out)
{
  if (out == nullptr)
    return 0;
  const QString name = m_name.toQString();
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

// The return value tells whether the pointers were usable, ok whether the link is of this kind.
// When ok is false, target and place keep what they held.
int omHyperLink_o::GetAsFileOrWebPage(QString* target, QString* place, bool* ok)
{
  omHyperLinkType_e type;
  if (target == nullptr || place == nullptr || ok == nullptr || GetType(&type) == 0)
    return 0;
  *ok = static_cast<int>(type) == 1;
  if (*ok)
    *target = m_name.toQString(), *place = placeShown(m_subLocation.toQString());
  return 1;
}

// An empty target turns the link into a place in this drawing, or into an empty link if the place
// is empty too, since GetType looks only at the texts.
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
  // The name must be emptied, or GetType would go on reporting a file or a mail address.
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
  // For "mailto:box?subject=Hi" the rest is "box?subject=Hi" and query is 3, giving address "box"
  // and subject "Hi".
  const QString rest = m_name.toQString().mid(kMailTo.size());
  const int query = rest.indexOf(QLatin1Char('?'));
  // A mail link without a question mark also ends here, with ok false and both texts untouched.
  if (static_cast<int>(type) != 3 || query < 0)
    return 1;
  QString found;
  // There is no early exit, so the last subject parameter wins; without one the subject is empty.
  // The 8 skips the length of "subject=".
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
  // The query part is written even for an empty subject, because GetAsEmailAddress needs the
  // question mark to accept the link.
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
