// The normal and thickness of a planar entity, kept out of line only while
// one of them is off its default (the Z axis and no thickness), as they are
// for nearly every entity.
#pragma once

#include <kit/GeVector3d.h>

#include <cmath>
#include <memory>

class OdDbExtrusion
{
public:
  const OdGeVector3d& normal() const { return m_pValues ? m_pValues->normal : OdGeVector3d::kZAxis; }
  double thickness() const { return m_pValues ? m_pValues->thickness : 0.0; }
  void setNormal(const OdGeVector3d& normal) { set(normal, thickness()); }
  void setThickness(double thickness) { set(normal(), thickness); }
  void set(const OdGeVector3d& normal, double thickness)
  {
    if (isDefault(normal, thickness))
      m_pValues.reset();
    else if (m_pValues)
      *m_pValues = Values{normal, thickness};
    else
      m_pValues.reset(new Values{normal, thickness});
  }

private:
  struct Values
  {
    OdGeVector3d normal;
    double thickness;
  };
  // exactly the defaults (a signed zero is kept as it is)
  static bool isPlusZero(double v) { return v == 0.0 && !std::signbit(v); }
  static bool isDefault(const OdGeVector3d& n, double thickness)
  {
    return isPlusZero(n.x) && isPlusZero(n.y) && n.z == 1.0 && isPlusZero(thickness);
  }

  std::unique_ptr<Values> m_pValues;
};
