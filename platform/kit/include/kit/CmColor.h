// Colours as objects and drawings hold them: a method and value, and the
// optional name of a colour from a colour book.
#pragma once

#include <kit/CmEntityColor.h>
#include <kit/OdString.h>

#include <memory>

class KIT_EXPORT OdCmColorBase
{
public:
  virtual ~OdCmColorBase() = default;

  virtual OdCmEntityColor::ColorMethod colorMethod() const = 0;
  virtual void setColorMethod(OdCmEntityColor::ColorMethod method) = 0;
  virtual bool isByColor() const = 0;
  virtual bool isByLayer() const = 0;
  virtual bool isByBlock() const = 0;
  virtual bool isByACI() const = 0;
  virtual bool isForeground() const = 0;
  virtual bool isNone() const = 0;

  virtual OdUInt32 color() const = 0;
  virtual void setColor(OdUInt32 word) = 0;
  virtual void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) = 0;
  virtual OdUInt8 red() const = 0;
  virtual OdUInt8 green() const = 0;
  virtual OdUInt8 blue() const = 0;
  virtual OdInt16 colorIndex() const = 0;
  virtual void setColorIndex(OdInt16 index) = 0;

  virtual bool setNames(const OdString& colorName, const OdString& bookName = OdString()) = 0;
  virtual OdString colorName() const = 0;
  virtual OdString bookName() const = 0;
};

// Every change of the colour value drops the names.
class KIT_EXPORT OdCmColor : public OdCmColorBase
{
public:
  // The highest index that setColorIndex takes for a colour (256: by layer).
  static constexpr OdUInt16 MaxColorIndex = 256;

  // By layer, without names.
  OdCmColor() = default;
  explicit OdCmColor(OdCmEntityColor::ColorMethod method) : m_color(method) {}
  explicit OdCmColor(const OdCmEntityColor& color) : m_color(color) {}
  OdCmColor(const OdCmColor& c) : OdCmColorBase(c), m_color(c.m_color), m_pNames(c.m_pNames ? new Names(*c.m_pNames) : nullptr) {}
  OdCmColor(OdCmColor&&) noexcept = default;
  OdCmColor& operator=(const OdCmColor& c)
  {
    if (this != &c)
    {
      m_color = c.m_color;
      m_pNames.reset(c.m_pNames ? new Names(*c.m_pNames) : nullptr);
    }
    return *this;
  }
  OdCmColor& operator=(OdCmColor&&) noexcept = default;

  OdCmEntityColor::ColorMethod colorMethod() const override { return m_color.colorMethod(); }
  void setColorMethod(OdCmEntityColor::ColorMethod method) override;
  bool isByColor() const override { return m_color.isByColor(); }
  bool isByLayer() const override { return m_color.isByLayer(); }
  bool isByBlock() const override { return m_color.isByBlock(); }
  bool isByACI() const override { return m_color.isByACI(); }
  bool isByPen() const { return m_color.isByPen(); }
  bool isForeground() const override { return m_color.isForeground(); }
  bool isNone() const override { return m_color.isNone(); }

  OdUInt32 color() const override { return m_color.color(); }
  void setColor(OdUInt32 word) override;
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) override;
  OdUInt8 red() const override { return m_color.red(); }
  OdUInt8 green() const override { return m_color.green(); }
  OdUInt8 blue() const override { return m_color.blue(); }
  OdInt16 colorIndex() const override { return m_color.colorIndex(); }
  void setColorIndex(OdInt16 index) override;
  OdInt16 penIndex() const { return m_color.penIndex(); }
  void setPenIndex(OdInt16 index);

  // Names belong to a true colour: false (and nothing kept) for any other
  // method or an empty colour name.
  bool setNames(const OdString& colorName, const OdString& bookName = OdString()) override;
  OdString colorName() const override { return m_pNames ? m_pNames->color : OdString(); }
  OdString bookName() const override { return m_pNames ? m_pNames->book : OdString(); }
  // "ByLayer", "ByBlock", "Foreground", "None", the index ("1" ...) of an
  // index colour, "r,g,b" of a true colour, or its colour name when it has one.
  OdString colorNameForDisplay() const;

  const OdCmEntityColor& entityColor() const { return m_color; }

  bool operator==(const OdCmColor& c) const
  {
    if (m_color != c.m_color || !m_pNames != !c.m_pNames)
      return false;
    return !m_pNames || (m_pNames->color == c.m_pNames->color && m_pNames->book == c.m_pNames->book);
  }
  bool operator!=(const OdCmColor& c) const { return !(*this == c); }

private:
  // The names, held apart: most colours have none, and drawings hold many colours.
  struct Names
  {
    OdString color;
    OdString book;
  };
  void dropNames() { m_pNames.reset(); }

  OdCmEntityColor m_color;
  std::unique_ptr<Names> m_pNames; // only with a colour name
};
