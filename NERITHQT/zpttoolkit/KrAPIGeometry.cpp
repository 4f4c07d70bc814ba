// Character classes and the plane geometry of the C-level interface: the
// character tests and case conversions, angle, distance, polar point and
// the intersection of two lines or segments. None needs a drawing.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrResultCodes.h>

#include <kit/GeLine3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GeTol.h>

#include <cctype>
#include <cmath>
#include <cwctype>

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

// Codes 0 to 127 go to the C library's table, larger ones to the locale's
// wide classification; negative codes are in no class. Exactly 0 or 1.
int classify(int c, int (*narrow)(int), int (*wide)(wint_t))
{
  if (c < 0)
    return 0;
  if (c < 128)
    return narrow(c) ? 1 : 0;
  return wide(wint_t(c)) ? 1 : 0;
}

// Decimal and hexadecimal digits: the table for codes below 256 only.
int classifyByte(int c, int (*narrow)(int)) { return c >= 0 && c < 256 && narrow(c) ? 1 : 0; }

// The C library's conversion, truncated to 16 bits and sign-extended.
int convert(int c, int (*narrow)(int), wint_t (*wide)(wint_t))
{
  int converted = c;
  if (c >= 0 && c < 128)
    converted = narrow(c);
  else if (c >= 128)
    converted = int(wide(wint_t(c)));
  return int(static_cast<short>(converted));
}

OdGePoint3d pointOf(const zpt_point p) { return OdGePoint3d(p[0], p[1], p[2]); }

void store(const OdGePoint3d& p, zpt_point out)
{
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// A degenerate segment's point against the other segment: it must lie on
// that segment (not merely its line), and between its ends when onSegment
// is set.
int pointAgainstSegment(const OdGePoint3d& p, const OdGePoint3d& from, const OdGePoint3d& to, int onSegment,
                        zpt_point result)
{
  const double tol = OdGeContext::gTol.equalPoint();
  const OdGeLineSeg3d segment(from, to);
  if (segment.distanceTo(p) > tol)
    return kKrResultError;
  if (onSegment && std::fabs(from.distanceTo(to) - (p.distanceTo(from) + p.distanceTo(to))) > tol)
    return kKrResultError;
  store(p, result);
  return kKrResultNormal;
}
} // namespace

int CKrAPIImpl::zpt_isalpha(int c) { return classify(c, ::isalpha, ::iswalpha); }
int CKrAPIImpl::zpt_isupper(int c) { return classify(c, ::isupper, ::iswupper); }
int CKrAPIImpl::zpt_islower(int c) { return classify(c, ::islower, ::iswlower); }
int CKrAPIImpl::zpt_isdigit(int c) { return classifyByte(c, ::isdigit); }
int CKrAPIImpl::zpt_isxdigit(int c) { return classifyByte(c, ::isxdigit); }
int CKrAPIImpl::zpt_isspace(int c) { return classify(c, ::isspace, ::iswspace); }
int CKrAPIImpl::zpt_ispunct(int c) { return classify(c, ::ispunct, ::iswpunct); }
int CKrAPIImpl::zpt_isalnum(int c) { return classify(c, ::isalnum, ::iswalnum); }
int CKrAPIImpl::zpt_isprint(int c) { return classify(c, ::isprint, ::iswprint); }
int CKrAPIImpl::zpt_isgraph(int c) { return classify(c, ::isgraph, ::iswgraph); }
int CKrAPIImpl::zpt_iscntrl(int c) { return classify(c, ::iscntrl, ::iswcntrl); }
int CKrAPIImpl::zpt_toupper(int c) { return convert(c, ::toupper, ::towupper); }
int CKrAPIImpl::zpt_tolower(int c) { return convert(c, ::tolower, ::towlower); }

double CKrAPIImpl::zpt_angle(const zpt_point p1, const zpt_point p2)
{
  const double dx = p2[0] - p1[0], dy = p2[1] - p1[1];
  if (std::fabs(dy) < 1e-10)
    return dx >= 0.0 ? 0.0 : kPi;
  if (std::fabs(dx) < 1e-10)
    return dy >= 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0;
  double angle = std::fmod(std::atan2(dy, dx), kTwoPi);
  if (angle < 0.0)
    angle += kTwoPi;
  return angle;
}

double CKrAPIImpl::zpt_distance(const zpt_point p1, const zpt_point p2)
{
  return pointOf(p1).distanceTo(pointOf(p2));
}

void CKrAPIImpl::zpt_polar(const zpt_point point, double angle, double distance, zpt_point result)
{
  // Read first: the result may be the point itself.
  const double x = point[0] + distance * std::cos(angle), y = point[1] + distance * std::sin(angle), z = point[2];
  result[0] = x;
  result[1] = y;
  result[2] = z;
}

int CKrAPIImpl::zpt_inters(const zpt_point a, const zpt_point b, const zpt_point c, const zpt_point d, int onSegment,
                           zpt_point result)
{
  const OdGePoint3d pa = pointOf(a), pb = pointOf(b), pc = pointOf(c), pd = pointOf(d);
  const bool firstDegenerate = pa.isEqualTo(pb), secondDegenerate = pc.isEqualTo(pd);
  if (firstDegenerate && secondDegenerate)
  {
    if (!pa.isEqualTo(pc))
      return kKrResultError;
    store(pa, result);
    return kKrResultNormal;
  }
  if (firstDegenerate)
    return pointAgainstSegment(pa, pc, pd, onSegment, result);
  if (secondDegenerate)
    return pointAgainstSegment(pc, pa, pb, onSegment, result);
  OdGePoint3d crossing;
  bool found = false;
  if (onSegment)
  {
    const OdGeLineSeg3d first(pa, pb), second(pc, pd);
    found = !first.isParallelTo(second) && first.intersectWith(second, crossing);
  }
  else
  {
    const OdGeLine3d first(pa, pb), second(pc, pd);
    found = !first.isParallelTo(second) && first.intersectWith(second, crossing);
  }
  if (!found)
    return kKrResultError;
  store(crossing, result);
  return kKrResultNormal;
}
