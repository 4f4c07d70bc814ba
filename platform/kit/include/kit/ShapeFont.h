// A compiled shape file: a header line, an index of shape numbers and byte
// lengths, then each shape's name and the byte codes that move and lift the
// pen (vectors in sixteen directions, arcs, displacements, sub-shapes). The
// reader turns every shape into strokes: polylines in the shape's units, a
// drawn shape being scaled by its size over the font's height above the base.
#pragma once

#include <kit/GePoint2d.h>
#include <kit/GeVector2d.h>
#include <kit/OdResult.h>
#include <kit/OdString.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KIT_EXPORT OdShapeFont
{
public:
  struct Shape
  {
    OdUInt16 number = 0;
    OdString name;
    std::vector<std::vector<OdGePoint2d>> strokes;  // each of two points or more
    OdGeVector2d advance;                           // where the pen ends
  };

  // Reads the file at path; eFileNotFound when it does not open, eInvalidInput
  // (with the reason) when it is no shape file or ends early.
  static OdResult read(const OdString& path, OdShapeFont& font, OdString* reason = nullptr);
  static OdResult readBytes(const std::vector<std::uint8_t>& bytes, OdShapeFont& font, OdString* reason = nullptr);
  // The font of the file, read once and kept while the program runs (again
  // when the file changed); null when it cannot be read.
  static std::shared_ptr<const OdShapeFont> load(const OdString& path, OdString* reason = nullptr);

  const Shape* shape(OdUInt16 number) const;
  // By name, letter case aside.
  const Shape* shape(const OdString& name) const;
  // The shape numbers in file order (the font's own description, number 0, left out).
  const std::vector<OdUInt16>& numbers() const { return m_order; }
  // The font's description and its height above and depth below the base line.
  const OdString& description() const { return m_description; }
  double above() const { return m_above; }
  double below() const { return m_below; }

private:
  std::map<OdUInt16, Shape> m_shapes;
  std::vector<OdUInt16> m_order;
  OdString m_description;
  double m_above = 0.0;
  double m_below = 0.0;
};
