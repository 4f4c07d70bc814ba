#include "KrPolylineEditing.h"

#include <kit/GeVector2d.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The unit tangent at b of the circle through a, b and c, pointing from a to
// c; the direction from a to c when the three lie on a line.
OdGeVector2d tangentAt(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  const double ax = a.x - b.x, ay = a.y - b.y, cx = c.x - b.x, cy = c.y - b.y;
  const double d = 2.0 * (ax * cy - ay * cx);
  OdGeVector2d along(c.x - a.x, c.y - a.y);
  if (std::fabs(d) < 1e-12 * (ax * ax + ay * ay + cx * cx + cy * cy))
    return along.length() > 0.0 ? along.normal() : OdGeVector2d(1.0, 0.0);
  // The centre relative to b, then the tangent upright to the radius.
  const double a2 = ax * ax + ay * ay, c2 = cx * cx + cy * cy;
  const double ux = (cy * a2 - ay * c2) / d, uy = (ax * c2 - cx * a2) / d;
  OdGeVector2d t(-uy, ux);
  t.normalize();
  return t.dotProduct(along) < 0.0 ? -t : t;
}

// The signed angle that turns the vector from onto the vector to.
double turn(const OdGeVector2d& from, const OdGeVector2d& to)
{
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
}

// The tangent at vertex i of an open path, its ends taken from the circle of the end three.
OdGeVector2d openTangent(const std::vector<OdGePoint2d>& p, size_t i)
{
  const size_t n = p.size();
  if (i > 0 && i + 1 < n)
    return tangentAt(p[i - 1], p[i], p[i + 1]);
  // At an end: the middle vertex's tangent mirrored about the end chord.
  const size_t mid = i == 0 ? 1 : n - 2;
  const OdGeVector2d tm = tangentAt(p[mid - 1], p[mid], p[mid + 1]);
  OdGeVector2d chord = i == 0 ? OdGeVector2d(p[1].x - p[0].x, p[1].y - p[0].y)
                              : OdGeVector2d(p[n - 1].x - p[n - 2].x, p[n - 1].y - p[n - 2].y);
  chord.normalize();
  const double angle = -turn(chord, tm);
  return OdGeVector2d(chord.x * std::cos(angle) - chord.y * std::sin(angle),
                      chord.x * std::sin(angle) + chord.y * std::cos(angle));
}

OdGePoint2d splinePoint(const OdGePoint2d& p0, const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                        double t)
{
  const double t2 = t * t, t3 = t2 * t;
  const double b0 = (1 - t) * (1 - t) * (1 - t) / 6.0;
  const double b1 = (3 * t3 - 6 * t2 + 4) / 6.0;
  const double b2 = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6.0;
  const double b3 = t3 / 6.0;
  return OdGePoint2d(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y);
}
} // namespace

std::vector<double> KrFitBulges(const std::vector<OdGePoint2d>& points, bool closed)
{
  const size_t n = points.size();
  std::vector<double> bulges(n, 0.0);
  if (n < 3)
    return bulges;
  std::vector<OdGeVector2d> tangents(n);
  for (size_t i = 0; i < n; ++i)
    tangents[i] = closed ? tangentAt(points[(i + n - 1) % n], points[i], points[(i + 1) % n])
                         : openTangent(points, i);
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i)
  {
    const OdGePoint2d& a = points[i];
    const OdGePoint2d& b = points[(i + 1) % n];
    const OdGeVector2d chord(b.x - a.x, b.y - a.y);
    if (chord.length() <= 0.0)
      continue;
    // A circular arc leaves the chord by the angle it comes back with.
    const double half = (turn(chord, tangents[i]) - turn(chord, tangents[(i + 1) % n])) / 2.0;
    if (std::fabs(half) < kPi / 2)
      bulges[i] = std::tan(-half / 2.0);
  }
  return bulges;
}

std::vector<OdGePoint2d> KrSplineFitPoints(const std::vector<OdGePoint2d>& frame, bool closed, int segmentsPerSpan)
{
  const size_t n = frame.size();
  if (n < 3 || segmentsPerSpan < 1)
    return frame;
  std::vector<OdGePoint2d> q;
  if (closed)
    q = frame;
  else
  {
    // The ends repeated: the curve starts and ends on them.
    q.assign(2, frame.front());
    q.insert(q.end(), frame.begin(), frame.end());
    q.push_back(frame.back());
    q.push_back(frame.back());
  }
  const size_t m = q.size();
  const size_t spans = closed ? m : m - 3;
  std::vector<OdGePoint2d> result;
  for (size_t j = 0; j < spans; ++j)
    for (int k = 0; k < segmentsPerSpan; ++k)
      result.push_back(splinePoint(q[j % m], q[(j + 1) % m], q[(j + 2) % m], q[(j + 3) % m],
                                   double(k) / segmentsPerSpan));
  if (!closed)
    result.push_back(frame.back());
  // Repeated points (where the padded ends meet) are dropped.
  std::vector<OdGePoint2d> unique;
  for (const OdGePoint2d& p : result)
    if (unique.empty() || !unique.back().isEqualTo(p))
      unique.push_back(p);
  return unique;
}

std::vector<CKrBulgeVertex> KrReversedPath(const std::vector<CKrBulgeVertex>& path)
{
  const size_t n = path.size();
  std::vector<CKrBulgeVertex> reversed(n);
  for (size_t k = 0; k < n; ++k)
  {
    reversed[k].point = path[n - 1 - k].point;
    reversed[k].bulge = k + 1 < n ? -path[n - 2 - k].bulge : 0.0;
  }
  return reversed;
}

bool KrJoinPath(std::vector<CKrBulgeVertex>& chain, const std::vector<CKrBulgeVertex>& piece, double tolerance)
{
  if (chain.empty() || piece.size() < 2)
    return false;
  auto meets = [tolerance](const OdGePoint2d& a, const OdGePoint2d& b) { return a.distanceTo(b) <= tolerance; };
  const OdGePoint2d head = chain.front().point, tail = chain.back().point;
  std::vector<CKrBulgeVertex> part;
  bool append = true;
  if (meets(piece.front().point, tail))
    part = piece;
  else if (meets(piece.back().point, tail))
    part = KrReversedPath(piece);
  else if (meets(piece.back().point, head))
  {
    part = piece;
    append = false;
  }
  else if (meets(piece.front().point, head))
  {
    part = KrReversedPath(piece);
    append = false;
  }
  else
    return false;
  if (append)
  {
    chain.back().bulge = part.front().bulge;
    chain.insert(chain.end(), part.begin() + 1, part.end());
  }
  else
  {
    part.pop_back();
    chain.insert(chain.begin(), part.begin(), part.end());
  }
  return true;
}
