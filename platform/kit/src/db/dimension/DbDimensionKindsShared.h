// Geometry and filing pieces shared by the kinds of dimension.
#pragma once

#include "DbDimGraphics.h"

#include "../entities/DbEntityUtil.h"

#include <cmath>

namespace OdDbDimKinds
{
const double kPi = 3.14159265358979323846;

// The angle in [0, 2 pi).
inline double norm(double a) { return OdDbEntityUtil::normalizeAngle(a); }

// A sector about a centre: from start counter-clockwise by span.
struct Sector
{
  double start = 0.0;
  double span = 0.0;
  double end() const { return start + span; }
  double mid() const { return start + span / 2.0; }
};

// The sector between the rays a1 and a2 (angles) that holds the angle ap.
inline Sector sectorOf(double a1, double a2, double ap)
{
  Sector s;
  s.start = a1;
  s.span = norm(a2 - a1);
  if (norm(ap - a1) > s.span + 1e-12)
  {
    s.start = a2;
    s.span = 2.0 * kPi - s.span;
  }
  return s;
}

// The sector of less than half a turn, between a ray of each line through
// the centre, that holds the angle ap.
inline Sector sectorOfLines(double a1, double a2, double ap)
{
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
    {
      const double r1 = a1 + i * kPi, r2 = a2 + j * kPi;
      for (int k = 0; k < 2; ++k)
      {
        const double from = k ? r2 : r1, to = k ? r1 : r2;
        const double span = norm(to - from);
        if (span <= kPi + 1e-12 && norm(ap - from) <= span + 1e-12)
        {
          Sector s;
          s.start = from;
          s.span = span;
          return s;
        }
      }
    }
  return Sector();
}

// Dimension arc, its arrows, extension lines from the features and the text.
void angularGraphics(OdDbDimGraphics& g, const OdGePoint3d& center, const Sector& s, double radius,
                     const OdGePoint3d& feature1, const OdGePoint3d& feature2, const OdString& text,
                     bool flip1, bool flip2);

// Extension lines, dimension line, arrows and text of a linear dimension
// measured along u (a unit vector in the plane).
void linearGraphics(OdDbDimGraphics& g, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& dimLinePoint,
                    const OdGeVector3d& u, double oblique, const OdString& text, bool flip1, bool flip2);

// The place of a text beside a point of a line along dir: on it, or above
// it by DIMGAP and half the text height when DIMTAD is set.
OdGePoint3d textBeside(const OdDbDimGraphics& g, const OdGePoint3d& at, const OdGeVector3d& dir);

// The extension arc angles kept in the "ACAD_DSTYLE_DIMRADIAL_EXTENSION" data.
double extArcAngle(const OdDbObject* pObject, int code);
void setExtArcAngle(OdDbObject* pObject, int code, double angle);
}

// Accessors of a point member, and of the definition point (group 10).
#define ODDB_DIM_POINT(ClassName, getter, setter, member)            \
  OdGePoint3d ClassName::getter() const                              \
  {                                                                  \
    assertReadEnabled();                                             \
    return member;                                                   \
  }                                                                  \
  void ClassName::setter(const OdGePoint3d& point)                   \
  {                                                                  \
    assertWriteEnabled();                                            \
    member = point;                                                  \
    pointsChanged();                                                 \
  }
#define ODDB_DIM_DEFPOINT(ClassName, getter, setter)                 \
  OdGePoint3d ClassName::getter() const { return defPoint(); }       \
  void ClassName::setter(const OdGePoint3d& point) { setDefPoint(point); }
#define ODDB_DIM_EXT_ARC(ClassName)                                                                  \
  double ClassName::extArcStartAngle() const                                                         \
  {                                                                                                  \
    assertReadEnabled();                                                                             \
    return OdDbDimKinds::extArcAngle(this, 388);                                                     \
  }                                                                                                  \
  void ClassName::setExtArcStartAngle(double angle)                                                  \
  {                                                                                                  \
    assertWriteEnabled();                                                                            \
    OdDbDimKinds::setExtArcAngle(this, 388, angle);                                                  \
  }                                                                                                  \
  double ClassName::extArcEndAngle() const                                                           \
  {                                                                                                  \
    assertReadEnabled();                                                                             \
    return OdDbDimKinds::extArcAngle(this, 390);                                                     \
  }                                                                                                  \
  void ClassName::setExtArcEndAngle(double angle)                                                    \
  {                                                                                                  \
    assertWriteEnabled();                                                                            \
    OdDbDimKinds::setExtArcAngle(this, 390, angle);                                                  \
  }
