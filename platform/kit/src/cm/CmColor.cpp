#include <kit/CmColor.h>

void OdCmColor::setColorMethod(OdCmEntityColor::ColorMethod method)
{
  m_color.setColorMethod(method);
  if (!m_color.isByColor())
    setNames(OdString(), OdString());
}

void OdCmColor::setColor(OdUInt32 word)
{
  OdCmEntityColor c;
  c.setColor(word);
  if (c != m_color)
  {
    m_color = c;
    dropNames();
  }
}

void OdCmColor::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
  OdCmEntityColor c(red, green, blue);
  if (c != m_color)
  {
    m_color = c;
    dropNames();
  }
}

void OdCmColor::setColorIndex(OdInt16 index)
{
  m_color.setColorIndex(index);
  dropNames();
}

void OdCmColor::setPenIndex(OdInt16 index)
{
  m_color.setPenIndex(index);
  dropNames();
}

bool OdCmColor::setNames(const OdString& colorName, const OdString& bookName)
{
  if (colorName.isEmpty() || !m_color.isByColor())
  {
    dropNames();
    return colorName.isEmpty();
  }
  m_pNames.reset(new Names{colorName, bookName});
  return true;
}

OdString OdCmColor::colorNameForDisplay() const
{
  OdString text;
  switch (m_color.colorMethod())
  {
    case OdCmEntityColor::kByLayer: return OdString(L"ByLayer");
    case OdCmEntityColor::kByBlock: return OdString(L"ByBlock");
    case OdCmEntityColor::kForeground: return OdString(L"Foreground");
    case OdCmEntityColor::kByColor:
      if (m_pNames)
        return m_pNames->color;
      return text.format(L"%d,%d,%d", int(red()), int(green()), int(blue()));
    case OdCmEntityColor::kByACI:
    case OdCmEntityColor::kByPen: return text.format(L"%d", int(colorIndex()));
    default: return OdString(L"None");
  }
}
