// Geometry shared by the kinds of dimension.
#include "DbDimensionKindsShared.h"

#include <kit/DbObject.h>

#include <utility>

namespace OdDbDimKinds
{
// dir has to be a unit vector in the plane, since the offset is multiplied straight onto its
// perpendicular. With a scaled gap of 1 and a scaled text height of 2 the text moves by 1 + 2 / 2
// = 2.
OdGePoint3d textBeside(const OdDbDimGraphics& g, const OdGePoint3d& at, const OdGeVector3d& dir)
{
  if (g.vars().dimtad() == 0)
    return at;
  OdGeVector3d d = dir;
  // "above" as the text reads
  if (g.angleOf(d) > kPi / 2.0 + 1e-9 || g.angleOf(d) <= -kPi / 2.0 - 1e-9)
    d = -d;
  const OdGeVector3d up = g.normal().crossProduct(d);
  return at + up * (g.scaled(g.vars().dimgap()) + g.scaled(g.vars().dimtxt()) / 2.0);
}

void linearGraphics(OdDbDimGraphics& g, const OdGePoint3d& p1In, const OdGePoint3d& p2In,
                    const OdGePoint3d& dimLinePoint, const OdGeVector3d& u, double oblique, const OdString& text,
                    bool flip1, bool flip2)
{
  const OdGePoint3d p1 = g.onPlane(p1In), p2 = g.onPlane(p2In), d = g.onPlane(dimLinePoint);
  const OdGeVector3d& n = g.normal();
  // A non-zero oblique is a direction in the plane, not an angle relative to u; zero means
  // extension lines square to u.
  OdGeVector3d e = oblique != 0.0 ? g.direction(oblique) : n.crossProduct(u);
  double den = e.crossProduct(u).dotProduct(n);
  // An oblique direction parallel to u never meets the dimension line, and den would divide by
  // almost zero below, so the square direction replaces it.
  if (std::fabs(den) < 1e-9)
  {
    e = n.crossProduct(u);
    den = e.crossProduct(u).dotProduct(n);
  }
  // the feature moved along e onto the line through d along u
  auto onDimLine = [&](const OdGePoint3d& p) {
    // With u = (1,0), e = (0,1) and den = -1, the feature (0,0) and a line through (5,3) give t =
    // 3, hence the point (0,3).
    const double t = -((p - d).crossProduct(u).dotProduct(n)) / den;
    return p + e * t;
  };
  const OdGePoint3d q1 = onDimLine(p1), q2 = onDimLine(p2);
  g.extensionLine(p1, q1, 1);
  g.extensionLine(p2, q2, 2);
  const OdGeVector3d along = q2 - q1;
  const double len = along.length();
  // Features that project onto one point leave no direction to normalize, so u stands in; the
  // arrows are skipped but the text is still drawn.
  const OdGeVector3d w = len > 1e-12 ? along / len : u;
  if (len > 1e-12)
  {
    g.arrow(q1, flip1 ? -w : w, 1);
    g.arrow(q2, flip2 ? w : -w, 2);
  }
  const OdGePoint3d mid = q1 + along / 2.0;
  g.text(g.textPosition(textBeside(g, mid, w)), g.angleOf(w), text);
  // The line after the text, so that it keeps clear of a text on it.
  g.dimLineAroundText(q1, q2);
}

void angularGraphics(OdDbDimGraphics& g, const OdGePoint3d& center, const Sector& s, double radius,
                     const OdGePoint3d& feature1, const OdGePoint3d& feature2, const OdString& text, bool flip1,
                     bool flip2)
{
  const OdGePoint3d c = g.onPlane(center);
  const OdGeVector3d w1 = g.direction(s.start), w2 = g.direction(s.end());
  const OdGePoint3d e1 = c + w1 * radius, e2 = c + w2 * radius;
  // each feature goes with the ray it lies on (the sector may start at either)
  OdGePoint3d f1 = g.onPlane(feature1), f2 = g.onPlane(feature2);
  // Distance from the line of the ray, plus a huge penalty for a feature behind the centre, so
  // that the opposite ray is not taken for a match.
  auto offRay = [&](const OdGePoint3d& f, const OdGeVector3d& w) { return std::fabs((f - c).crossProduct(w).dotProduct(g.normal())) + ((f - c).dotProduct(w) < 0.0 ? 1e300 : 0.0); };
  if (offRay(f1, w1) + offRay(f2, w2) > offRay(f1, w2) + offRay(f2, w1))
    std::swap(f1, f2);
  g.extensionLine(f1, e1, 1);
  g.extensionLine(f2, e2, 2);
  if (radius > 1e-12 && s.span > 1e-12)
  {
    // end() may pass a full turn: a start of 270 degrees with a span of 180 ends at 450, which
    // norm brings to 90.
    g.dimArc(c, radius, norm(s.start), norm(s.end()));
    // arrow bodies run along the arc, into it
    const OdGeVector3d t1 = g.direction(s.start + kPi / 2.0), t2 = -g.direction(s.end() + kPi / 2.0);
    g.arrow(e1, flip1 ? -t1 : t1, 1);
    g.arrow(e2, flip2 ? -t2 : t2, 2);
  }
  const OdGeVector3d m = g.direction(s.mid());
  // The text moves outwards along the bisector of the sector, so textBeside with its reading
  // direction is not used here.
  OdGePoint3d at = c + m * radius;
  if (g.vars().dimtad() != 0)
    at += m * (g.scaled(g.vars().dimgap()) + g.scaled(g.vars().dimtxt()) / 2.0);
  g.text(g.textPosition(at), s.mid() + kPi / 2.0, text);
}

namespace
{
const wchar_t kExtApp[] = L"ACAD_DSTYLE_DIMRADIAL_EXTENSION";
}

double extArcAngle(const OdDbObject* pObject, int code)
{
  OdResBufPtr rb = pObject->xData(kExtApp);
  // Starts behind the leading application name and looks for a 1070 holding the code directly
  // followed by a 1040. Missing data gives 0.0, the same as a stored zero.
  for (rb = rb.isNull() ? rb : rb->next(); !rb.isNull() && !rb->next().isNull(); rb = rb->next())
    if (rb->restype() == 1070 && rb->getInt16() == code && rb->next()->restype() == 1040)
      return rb->next()->getDouble();
  return 0.0;
}

void setExtArcAngle(OdDbObject* pObject, int code, double angle)
{
  // The list is rebuilt whole, so the angle not being set is read back first; otherwise setting
  // one would lose the other. One that was never stored is written as 0.0.
  const double start = code == 388 ? angle : extArcAngle(pObject, 388);
  const double end = code == 390 ? angle : extArcAngle(pObject, 390);
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(kExtApp));
  OdResBufPtr tail = head;
  auto append = [&tail](const OdResBufPtr& rb) {
    tail->setNext(rb);
    tail = rb;
  };
  append(OdResBuf::newRb(1070, OdInt32(387)));
  append(OdResBuf::newRb(1070, OdInt32(1)));
  append(OdResBuf::newRb(1070, OdInt32(388)));
  append(OdResBuf::newRb(1040, start));
  append(OdResBuf::newRb(1070, OdInt32(390)));
  append(OdResBuf::newRb(1040, end));
  pObject->setXData(head);
}
}
