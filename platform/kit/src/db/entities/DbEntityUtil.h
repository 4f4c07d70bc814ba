// Small helpers shared by the entity classes.
#pragma once

#include <kit/DbFiler.h>
#include <kit/GeMatrix3d.h>
#include <kit/GeVector3d.h>
#include <kit/OdError.h>

#include <cmath>

namespace OdDbEntityUtil
{
const double kTwoPi = 6.28318530717958647692;

// The angle in [0, 2 pi).
inline double normalizeAngle(double a)
{
  if (!std::isfinite(a))
    return 0.0;
  a = std::fmod(a, kTwoPi);
  if (a < 0.0)
    a += kTwoPi;
  if (a >= kTwoPi)
    a = 0.0;
  return a;
}

// A unit normal; a zero vector raises eInvalidInput.
inline OdGeVector3d unitNormal(const OdGeVector3d& n)
{
  const double len = n.length();
  if (!(len > 1e-300) || !std::isfinite(len))
    throw OdError(eInvalidInput);
  return n / len;
}

// A normal read from a file: a zero vector becomes the Z axis.
inline OdGeVector3d readNormal(const OdGeVector3d& n)
{
  const double len = n.length();
  if (!(len > 1e-300) || !std::isfinite(len))
    return OdGeVector3d::kZAxis;
  return n / len;
}

inline OdGeMatrix3d ocsToWorld(const OdGeVector3d& normal) { return OdGeMatrix3d::planeToWorld(normal); }
inline OdGeMatrix3d worldToOcs(const OdGeVector3d& normal) { return OdGeMatrix3d::worldToPlane(normal); }
inline OdGeVector3d ocsXAxis(const OdGeVector3d& normal) { return OdGeMatrix3d::planeToWorld(normal).getCsXAxis(); }

inline bool isZAxis(const OdGeVector3d& n) { return n.x == 0.0 && n.y == 0.0 && n.z == 1.0; }

// Files carry points of planar entities in the coordinates of the normal;
// memory filers (copies, undo) keep world points, exactly.
inline bool usesOcs(OdDbDxfFiler* pFiler, const OdGeVector3d& n)
{
  return pFiler->filerType() == OdDb::kFileFiler && !isZAxis(n);
}

inline void wrNormal(OdDbDxfFiler* pFiler, const OdGeVector3d& n, bool always = false)
{
  if (always || !isZAxis(n))
    pFiler->wrVector3d(210, n);
}

inline void wrThickness(OdDbDxfFiler* pFiler, double t)
{
  if (t != 0.0)
    pFiler->wrDouble(39, t);
}

// The transformed normal, and the factor it was stretched by (signed: the
// thickness follows it).
inline OdGeVector3d transformNormal(const OdGeMatrix3d& xform, const OdGeVector3d& n, double* pStretch = nullptr)
{
  OdGeVector3d v = n;
  v.transformBy(xform);
  // normals transform with the inverse transpose; for conformal matrices
  // the direction is that of the transformed vector
  OdGeVector3d x = ocsXAxis(n), y = n.crossProduct(x);
  x.transformBy(xform);
  y.transformBy(xform);
  OdGeVector3d nn = x.crossProduct(y);
  const double len = nn.length();
  if (!(len > 1e-300))
    throw OdError(eDegenerateGeometry);
  nn /= len;
  if (pStretch)
    *pStretch = v.dotProduct(nn);
  return nn;
}

// The base line and the up direction of a rotation in the plane of the normal.
inline void planeAxes(const OdGeVector3d& normal, double rotation, OdGeVector3d& dir, OdGeVector3d& up)
{
  const OdGeVector3d ox = ocsXAxis(normal);
  const OdGeVector3d oy = normal.crossProduct(ox);
  dir = ox * std::cos(rotation) + oy * std::sin(rotation);
  up = normal.crossProduct(dir);
}

// A rotation in the plane of a normal, moved by a transform: the new normal
// and rotation, the factors the base line and the up direction were scaled by,
// and the normal's stretch (signed).
struct OdDbPlaneFrame
{
  OdGeVector3d normal;
  double rotation = 0.0;
  double dirScale = 1.0;
  double upScale = 1.0;
  double stretch = 1.0;
};

// False when the transform collapses the base line or the up direction.
inline bool transformPlaneFrame(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double rotation,
                                OdDbPlaneFrame& frame)
{
  OdGeVector3d dir, up;
  planeAxes(normal, rotation, dir, up);
  double stretch = 1.0;
  const OdGeVector3d n = transformNormal(xform, normal, &stretch);
  dir.transformBy(xform);
  up.transformBy(xform);
  const double dirLen = dir.length(), upLen = up.length();
  if (!(dirLen > 1e-300) || !(upLen > 1e-300))
    return false;
  const OdGeVector3d nx = ocsXAxis(n), ny = n.crossProduct(nx);
  frame.normal = n;
  frame.rotation = normalizeAngle(std::atan2(dir.dotProduct(ny), dir.dotProduct(nx)));
  frame.dirScale = dirLen;
  frame.upScale = upLen;
  frame.stretch = stretch;
  return true;
}

inline double degrees(double radians) { return radians * 180.0 / 3.14159265358979323846; }
inline double radians(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }
}
