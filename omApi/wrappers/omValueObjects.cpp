#include "omValueObjects.h"

omColor_o::omColor_o(omObject* parent)
{
  setOmParent(parent);
}

int omColor_o::IsSame(omColor* other)
{
  omColor_o* color = dynamic_cast<omColor_o*>(other);
  return color != nullptr && color->m_color == m_color ? 1 : 0;
}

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
  if (index < 0 || index > 256)
    return 0;
  m_color.setColorIndex(static_cast<OdInt16>(index));
  return 1;
}

int omColor_o::SetRGBColor(long red, long green, long blue)
{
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
}

int omHyperLink_o::IsSame(omHyperLink* other)
{
  omHyperLink_o* link = dynamic_cast<omHyperLink_o*>(other);
  if (link == nullptr)
    return 0;
  return link->m_name == m_name && link->m_description == m_description && link->m_subLocation == m_subLocation;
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

int omHyperLink_o::SetFileOrWebPage(const QString& address, const QString& subLocation)
{
  if (address.isEmpty())
    return 0;
  m_name = CKrString(address);
  m_subLocation = CKrString(subLocation);
  return 1;
}

int omHyperLink_o::GetRawData(QString* name, QString* description, QString* subLocation)
{
  if (name == nullptr || description == nullptr || subLocation == nullptr)
    return 0;
  *name = m_name.toQString();
  *description = m_description.toQString();
  *subLocation = m_subLocation.toQString();
  return 1;
}
