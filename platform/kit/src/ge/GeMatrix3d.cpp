/*
 * Builds, combines and inverts 4x4 transforms stored as entry[row][column]. Points are columns
 * multiplied from the right: columns 0 to 2 hold the images of the axes, column 3 the translation,
 * and row 3 is 0 0 0 1 unless there is perspective. The setTo methods overwrite the object and
 * return it, and the static functions apply them to a temporary. Degenerate input throws, except
 * in the two-argument inverse, which returns false.
 */
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>

#include <cmath>
#include <utility>

const OdGeMatrix3d OdGeMatrix3d::kIdentity;

namespace
{
// Reads the upper three rows only; a perspective part in row 3 is left out.
OdGeVector3d column(const OdGeMatrix3d& m, int c) { return OdGeVector3d(m.entry[0][c], m.entry[1][c], m.entry[2][c]); }

void setColumn(OdGeMatrix3d& m, int c, double a, double b, double d)
{
  m.entry[0][c] = a;
  m.entry[1][c] = b;
  m.entry[2][c] = d;
}

// Compares exactly, so even a tiny perspective entry sends det and isSingular down their general
// path.
bool isAffine(const OdGeMatrix3d& m)
{
  return m.entry[3][0] == 0.0 && m.entry[3][1] == 0.0 && m.entry[3][2] == 0.0 && m.entry[3][3] == 1.0;
}

// Determinant of the upper left 3x3 block, expanded along its first row.
double det3(const OdGeMatrix3d& m)
{
  const auto& e = m.entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// Works on a copy, and throws eInvalidInput for a zero-length normal, which has no direction.
OdGeVector3d unitNormal(const OdGeVector3d& normal)
{
  OdGeVector3d n = normal;
  if (n.normalizeGetLength() == 0.0)
    throw OdError(eInvalidInput);
  return n;
}
}

OdGeMatrix3d& OdGeMatrix3d::setToIdentity()
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
    {
      // The translation compares as a position, everything else as a direction.
      double t = (c == 3 && r < 3) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[r][c] - m.entry[r][c]) > t)
        return false;
    }
  return true;
}

// The right operand acts first: (a * b) * p equals a * (b * p).
OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const
{
  OdGeMatrix3d result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
    {
      double s = 0.0;
      for (int k = 0; k < 4; ++k)
        s += entry[r][k] * m.entry[k][c];
      result.entry[r][c] = s;
    }
  return result;
}

double OdGeMatrix3d::det() const
{
  // With a last row of 0 0 0 1 the 4x4 determinant equals that of the 3x3 block.
  if (isAffine(*this))
    return det3(*this);
  // Laplace expansion along the last row.
  double result = 0.0;
  for (int skip = 0; skip < 4; ++skip)
  {
    if (entry[3][skip] == 0.0)
      continue;
    OdGeMatrix3d minor;
    // mc advances only for the columns kept: with skip = 1, columns 0, 2 and 3 land in 0, 1 and 2.
    for (int r = 0; r < 3; ++r)
      for (int c = 0, mc = 0; c < 4; ++c)
        if (c != skip)
          minor.entry[r][mc++] = entry[r][c];
    // The sign alternates along the row: minus for skip 0 and 2, plus for 1 and 3.
    double sign = ((3 + skip) % 2 == 0) ? 1.0 : -1.0;
    result += sign * entry[3][skip] * det3(minor);
  }
  return result;
}

// Divides the determinant by the product of the column lengths, so the measure depends on the
// angles between columns and not on the scale. A uniform scaling by 0.001 has determinant 1e-9,
// but the lengths also multiply to 1e-9, so the ratio is 1 and the matrix counts as regular.
bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const
{
  double lengths = 1.0;
  if (isAffine(*this))
  {
    for (int c = 0; c < 3; ++c)
      lengths *= column(*this, c).length();
  }
  else
  {
    for (int c = 0; c < 4; ++c)
      lengths *= std::sqrt(entry[0][c] * entry[0][c] + entry[1][c] * entry[1][c] + entry[2][c] * entry[2][c] +
                           entry[3][c] * entry[3][c]);
  }
  // A zero column would divide by zero. A product that underflows to zero or overflows is reported
  // as singular too.
  if (lengths == 0.0 || !std::isfinite(lengths))
    return true;
  return std::fabs(det()) / lengths <= tol.equalPoint();
}

// Reduces the left half of a 4x8 table to the identity, which turns the right half into the
// inverse. On false, result is left untouched. It is written only at the end, so it may be this
// same matrix.
bool OdGeMatrix3d::inverse(OdGeMatrix3d& result, double tol) const
{
  if (isSingular(OdGeTol(tol, tol)))
    return false;
  // Gauss-Jordan elimination with partial pivoting.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
    {
      a[r][c] = entry[r][c];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c)
  {
    int pivot = c;
    // Taking the largest remaining entry of the column avoids dividing by a small one and
    // magnifying rounding errors.
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
        pivot = r;
    if (a[pivot][c] == 0.0)
      return false;
    if (pivot != c)
      for (int k = 0; k < 8; ++k)
        std::swap(a[c][k], a[pivot][k]);
    // Copied first, because the loop overwrites a[c][c] itself; f below is copied for the same
    // reason.
    double p = a[c][c];
    for (int k = 0; k < 8; ++k)
      a[c][k] /= p;
    for (int r = 0; r < 4; ++r)
    {
      if (r == c || a[r][c] == 0.0)
        continue;
      double f = a[r][c];
      for (int k = 0; k < 8; ++k)
        a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      result.entry[r][c] = a[r][c + 4];
  return true;
}

// Throwing form: eDegenerateGeometry when the matrix counts as singular for the point tolerance.
OdGeMatrix3d OdGeMatrix3d::inverse(const OdGeTol& tol) const
{
  OdGeMatrix3d result;
  if (!inverse(result, tol.equalPoint()))
    throw OdError(eDegenerateGeometry);
  return result;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const
{
  OdGeMatrix3d result;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      result.entry[r][c] = entry[c][r];
  return result;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v)
{
  setToIdentity();
  setColumn(*this, 3, v.x, v.y, v.z);
  return *this;
}

// Turns by angle in radians, counter-clockwise when the axis points at the viewer: a quarter turn
// about Z takes (1,0,0) to (0,1,0). The axis may have any length but zero, which throws before the
// matrix is changed.
OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  OdGeVector3d k = axis;
  if (k.normalizeGetLength() == 0.0)
    throw OdError(eInvalidAxis);
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  // Also clears the old translation, so the product with the centre below is a pure rotation.
  setToIdentity();
  entry[0][0] = c + k.x * k.x * t;
  entry[0][1] = k.x * k.y * t - k.z * s;
  entry[0][2] = k.x * k.z * t + k.y * s;
  entry[1][0] = k.y * k.x * t + k.z * s;
  entry[1][1] = c + k.y * k.y * t;
  entry[1][2] = k.y * k.z * t - k.x * s;
  entry[2][0] = k.z * k.x * t - k.y * s;
  entry[2][1] = k.z * k.y * t + k.x * s;
  entry[2][2] = c + k.z * k.z * t;
  // The centre stays where it is: t = center - R * center.
  OdGeVector3d moved = center.asVector() - *this * center.asVector();
  // For a quarter turn about Z around (1,0,0), the centre turns to (0,1,0), so the translation is
  // (1,-1,0).
  setColumn(*this, 3, moved.x, moved.y, moved.z);
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double factor, const OdGePoint3d& center)
{
  return setToScaling(OdGeScale3d(factor), center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
  setToIdentity();
  entry[0][0] = scale.sx;
  entry[1][1] = scale.sy;
  entry[2][2] = scale.sz;
  // Keeps the centre fixed: with factor 2 and centre x = 3 the translation is -3, and 3 * 2 - 3 is
  // 3 again.
  setColumn(*this, 3, center.x * (1.0 - scale.sx), center.y * (1.0 - scale.sy), center.z * (1.0 - scale.sz));
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& mirrorPoint)
{
  // A scaling by -1 takes p to 2 * centre - p: about x = 1, 4 goes to -2.
  return setToScaling(-1.0, mirrorPoint);
}

// Reflects by subtracting twice the part along the unit normal. For the plane x = 5, entry[0][0]
// becomes -1 and the translation 10, so x = 3 goes to 7.
OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal)
{
  OdGeVector3d n = unitNormal(planeNormal);
  setToIdentity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      entry[r][c] -= 2.0 * n[r] * n[c];
  OdGeVector3d t = n * (2.0 * pointOnPlane.asVector().dotProduct(n));
  setColumn(*this, 3, t.x, t.y, t.z);
  return *this;
}

// Takes the axes as given, without normalizing or checking them; dependent axes give a singular
// matrix.
OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
  setToIdentity();
  setColumn(*this, 0, xAxis.x, xAxis.y, xAxis.z);
  setColumn(*this, 1, yAxis.x, yAxis.y, yAxis.z);
  setColumn(*this, 2, zAxis.x, zAxis.y, zAxis.z);
  setColumn(*this, 3, origin.x, origin.y, origin.z);
  return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
  origin = getCsOrigin();
  xAxis = getCsXAxis();
  yAxis = getCsYAxis();
  zAxis = getCsZAxis();
}

OdGePoint3d OdGeMatrix3d::getCsOrigin() const { return column(*this, 3).asPoint(); }
OdGeVector3d OdGeMatrix3d::getCsXAxis() const { return column(*this, 0); }
OdGeVector3d OdGeMatrix3d::getCsYAxis() const { return column(*this, 1); }
OdGeVector3d OdGeMatrix3d::getCsZAxis() const { return column(*this, 2); }

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                               const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                               const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                               const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis)
{
  OdGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // Read from right to left: the inverse turns world coordinates into coordinates of the first
  // frame, and to places these in the second. Dependent from axes make inverse throw before this
  // matrix is assigned.
  return *this = to * from.inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal)
{
  OdGeVector3d n = unitNormal(normal);
  OdGeVector3d xAxis = n.perpVector();
  // The order n x xAxis makes the frame right-handed: Z x X is Y.
  OdGeVector3d yAxis = n.crossProduct(xAxis).normal();
  return setCoordSystem(OdGePoint3d::kOrigin, xAxis, yAxis, n);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal)
{
  // The plane frame is orthonormal: its inverse is its transpose.
  setToPlaneToWorld(normal);
  // The frame sits at the origin, so its translation is zero and transposing leaves the last row
  // at 0 0 0 1.
  return transposeIt();
}

OdGeVector3d OdGeMatrix3d::translation() const { return column(*this, 3); }

// The largest stretch along an axis, as a length: scale factors 2, -3 and 1 give 3, so mirroring
// does not show.
double OdGeMatrix3d::scale() const
{
  double s = 0.0;
  for (int c = 0; c < 3; ++c)
    s = std::fmax(s, column(*this, c).length());
  return s;
}

// Tests only the angles between the axes: unequal lengths and mirroring pass, and translation and
// row 3 are not looked at.
bool OdGeMatrix3d::isScaledOrtho(const OdGeTol& tol) const
{
  OdGeVector3d a = column(*this, 0), b = column(*this, 1), c = column(*this, 2);
  return a.isPerpendicularTo(b, tol) && b.isPerpendicularTo(c, tol) && a.isPerpendicularTo(c, tol);
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const
{
  if (!isScaledOrtho(tol))
    return false;
  double la = column(*this, 0).length(), lb = column(*this, 1).length(), lc = column(*this, 2).length();
  // The lengths are compared by absolute difference, so the same relative error weighs more in a
  // matrix with large scale.
  return std::fabs(la - lb) <= tol.equalVector() && std::fabs(lb - lc) <= tol.equalVector();
}

// True when the last row differs from 0 0 0 1 by more than the vector tolerance, unlike the exact
// test in isAffine.
bool OdGeMatrix3d::isPerspective(const OdGeTol& tol) const
{
  return std::fabs(entry[3][0]) > tol.equalVector() || std::fabs(entry[3][1]) > tol.equalVector() ||
         std::fabs(entry[3][2]) > tol.equalVector() || std::fabs(entry[3][3] - 1.0) > tol.equalVector();
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v) { return OdGeMatrix3d().setToTranslation(v); }

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
  return OdGeMatrix3d().setToRotation(angle, axis, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& center)
{
  return OdGeMatrix3d().setToScaling(factor, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
  return OdGeMatrix3d().setToScaling(scale, center);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& mirrorPoint) { return OdGeMatrix3d().setToMirroring(mirrorPoint); }

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& pointOnPlane, const OdGeVector3d& planeNormal)
{
  return OdGeMatrix3d().setToMirroring(pointOnPlane, planeNormal);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal) { return OdGeMatrix3d().setToPlaneToWorld(normal); }

// Inverse of planeToWorld for the same normal, since both build the same frame.
OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal) { return OdGeMatrix3d().setToWorldToPlane(normal); }

OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                         const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                         const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis)
{
  return OdGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                           toZAxis);
}
