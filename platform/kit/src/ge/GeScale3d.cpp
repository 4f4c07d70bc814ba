/*
 * Holds per-axis scale factors and compares them, inverts them, and converts them to and from a
 * matrix.
 */
#include <kit/GeMatrix3d.h>
#include <kit/GeScale3d.h>
#include <kit/OdError.h>

#include <cmath>

const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);

OdGeScale3d OdGeScale3d::inverse() const
{
  if (sx == 0.0 || sy == 0.0 || sz == 0.0)
    throw OdError(eInvalidInput);
  return OdGeScale3d(1.0 / sx, 1.0 / sy, 1.0 / sz);
}

void OdGeScale3d::getMatrix(OdGeMatrix3d& m) const { m.setToScaling(*this); }

OdGeScale3d& OdGeScale3d::extractScale(const OdGeMatrix3d& m)
{
  sx = m.getCsXAxis().length();
  sy = m.getCsYAxis().length();
  sz = m.getCsZAxis().length();
  // Axis lengths carry no sign, so a mirroring matrix, whose axes have a negative triple product,
  // is recorded by negating sx alone: a diagonal of (1, -2, 3) is extracted as (-1, 2, 3).
  if (m.getCsXAxis().dotProduct(m.getCsYAxis().crossProduct(m.getCsZAxis())) < 0.0)
    sx = -sx;
  return *this;
}

bool OdGeScale3d::isProportional(const OdGeTol& tol) const
{
  return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sy - sz) <= tol.equalVector();
}

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTol& tol) const
{
  return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
         std::fabs(sz - s.sz) <= tol.equalVector();
}
