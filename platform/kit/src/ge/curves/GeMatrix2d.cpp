/*
 * Implements 3 by 3 matrices that act on column vectors, with the translation in the third column.
 * The setters overwrite the matrix in place and return it, and the static factories apply them to
 * a fresh one. Mapping a point or vector reads the top two rows only, while the determinant,
 * inverse and product use all three.
 */
#include <kit/GeLinearEnt2d.h>
#include <kit/GeMatrix2d.h>
#include <kit/OdError.h>

#include <cmath>

const OdGeMatrix2d OdGeMatrix2d::kIdentity;

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() { return *this = OdGeMatrix2d(); }

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol) const
{
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
    {
      // The two translation entries are lengths and take the point tolerance; the rest take the
      // vector tolerance.
      double t = (c == 2 && r < 2) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[r][c] - m.entry[r][c]) > t)
        return false;
    }
  return true;
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& m) const
{
  // A separate result keeps both operands intact while they are read, so a matrix can be
  // multiplied by itself. Applied to a point, the product acts as m first, then this matrix.
  OdGeMatrix2d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
    {
      double s = 0.0;
      for (int k = 0; k < 3; ++k)
        s += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = s;
    }
  return r;
}

double OdGeMatrix2d::det() const
{
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

bool OdGeMatrix2d::isSingular(const OdGeTol& tol) const
{
  // Dividing the determinant by the column lengths takes the scale out of the test: a uniform
  // scaling by 0.001 has determinant 1e-6, yet its ratio is 1.
  double a = std::hypot(entry[0][0], entry[1][0]), b = std::hypot(entry[0][1], entry[1][1]);
  if (a == 0.0 || b == 0.0)
    return true;
  return std::fabs(det()) / (a * b) <= tol.equalPoint();
}

OdGeMatrix2d OdGeMatrix2d::inverse() const
{
  // The test uses the default tolerance and comes before the divisions by the determinant. The
  // entries below are the transposed cofactors, so the indices look swapped.
  if (isSingular())
    throw OdError(eDegenerateGeometry);
  const auto& e = entry;
  double d = det();
  OdGeMatrix2d r;
  r.entry[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  r.entry[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  r.entry[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  r.entry[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  r.entry[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  r.entry[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  r.entry[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  r.entry[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  r.entry[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  return r;
}

bool OdGeMatrix2d::isUniScaledOrtho(const OdGeTol& tol) const
{
  OdGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  double a = x.length(), b = y.length();
  if (a == 0.0 || b == 0.0)
    return false;
  // Columns must agree in length relative to the longer one, and the cosine of their angle must be
  // near zero. Mirrorings pass too, since the sign of the determinant is not examined.
  return std::fabs(a - b) <= tol.equalVector() * std::fmax(a, b) &&
         std::fabs(x.dotProduct(y)) <= tol.equalVector() * a * b;
}

double OdGeMatrix2d::scale() const
{
  // The longer column decides when the axes scale differently, and a mirroring still gives a
  // positive value.
  return std::fmax(std::hypot(entry[0][0], entry[1][0]), std::hypot(entry[0][1], entry[1][1]));
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& v)
{
  setToIdentity();
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& center)
{
  double c = std::cos(angle), s = std::sin(angle);
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // The translation holds the center still. For a quarter turn about (1, 0) it is (1, -1), up to
  // rounding, which brings the rotated center (0, 1) back to (1, 0).
  entry[0][2] = center.x - (c * center.x - s * center.y);
  entry[1][2] = center.y - (s * center.x + c * center.y);
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToScaling(double factor, const OdGePoint2d& center)
{
  setToIdentity();
  entry[0][0] = entry[1][1] = factor;
  // With factor 3 and center x = 2 the shift is -4, so 2 maps to 3 * 2 - 4 = 2.
  entry[0][2] = center.x * (1.0 - factor);
  entry[1][2] = center.y * (1.0 - factor);
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& mirrorPoint) { return setToScaling(-1.0, mirrorPoint); }

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGeLinearEnt2d& line)
{
  OdGeVector2d u = line.direction();
  if (u.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eInvalidInput);
  OdGePoint2d b = line.pointOnLine();
  // p' = 2 (b + u u.(p - b)) - p
  setToIdentity();
  entry[0][0] = 2.0 * u.x * u.x - 1.0;
  entry[0][1] = 2.0 * u.x * u.y;
  entry[1][0] = 2.0 * u.x * u.y;
  entry[1][1] = 2.0 * u.y * u.y - 1.0;
  // Only the offset of the line from the origin survives: for a horizontal line through (5, 1) the
  // shift is (0, 2), so y becomes 2 - y.
  OdGeVector2d t = b.asVector() * 2.0 - u * (2.0 * u.dotProduct(b.asVector()));
  entry[0][2] = t.x;
  entry[1][2] = t.y;
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& v) { return OdGeMatrix2d().setToTranslation(v); }

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& center)
{
  return OdGeMatrix2d().setToRotation(angle, center);
}

OdGeMatrix2d OdGeMatrix2d::scaling(double factor, const OdGePoint2d& center)
{
  return OdGeMatrix2d().setToScaling(factor, center);
}

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p)
{
  const auto& e = m.entry;
  return OdGePoint2d(e[0][0] * p.x + e[0][1] * p.y + e[0][2], e[1][0] * p.x + e[1][1] * p.y + e[1][2]);
}

OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v)
{
  // The translation column is left out, because moving a figure does not change its directions.
  const auto& e = m.entry;
  return OdGeVector2d(e[0][0] * v.x + e[0][1] * v.y, e[1][0] * v.x + e[1][1] * v.y);
}
