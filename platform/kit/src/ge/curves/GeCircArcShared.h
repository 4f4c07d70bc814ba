// The steps the planar and the spatial circular arc share: an arc is a centre,
// a reference direction x and its perpendicular y in the arc's plane, a
// radius and the sweep from the start to the end angle, whatever the point
// and vector types.
#pragma once

#include "GeCurveNumerics.h"

#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace odge
{
inline void checkArcRadius(double radius)
{
  if (!(radius >= 0.0) || !std::isfinite(radius))
    throw OdError(eInvalidInput);
}

// The point at param and its first numDeriv derivatives.
template <class Point, class Vector>
Point arcPoint(const Point& center, const Vector& x, const Vector& y, double radius, double param, int numDeriv,
               Vector* derivatives)
{
  for (int i = 1; i <= numDeriv; ++i)
  {
    double t = param + i * kPi / 2;
    derivatives[i - 1] = (x * std::cos(t) + y * std::sin(t)) * radius;
  }
  return center + (x * std::cos(param) + y * std::sin(param)) * radius;
}

// The parameter len along the arc from datumParam, clamped to the sweep.
inline double arcParamAtLength(double radius, double startAng, double endAng, double datumParam, double len,
                               bool posParamDir)
{
  if (!std::isfinite(len) || !std::isfinite(datumParam))
    throw OdError(eInvalidInput);
  if (len < 0.0)
  {
    len = -len;
    posParamDir = !posParamDir;
  }
  double t = radius > 0.0 ? len / radius : std::numeric_limits<double>::infinity();
  return posParamDir ? std::min(endAng, datumParam + t) : std::max(startAng, datumParam - t);
}

// Whether the arc is a full turn, and then its period.
inline bool arcIsPeriodic(double startAng, double endAng, double& period)
{
  if (endAng - startAng < kTwoPi - 1e-12)
    return false;
  period = kTwoPi;
  return true;
}

// The angle of point about the arc (its parameter), within tol of the
// sweep or not.
template <class Point, class Vector>
double arcAngleOf(const Point& point, const Point& center, const Vector& x, const Vector& y, double radius,
                  double startAng, double endAng, const OdGeTol& tol, bool& within)
{
  Vector w = point - center;
  double a = std::atan2(w.dotProduct(y), w.dotProduct(x));
  double angTol = radius > 0.0 ? tol.equalPoint() / radius : kPi;
  return angleOnArc(a, startAng, endAng, angTol, within);
}

// Adds to extents the arc's ends and the points of its sweep where one of
// the dims coordinates peaks: r (x_k cos t + y_k sin t) does at
// t = atan2(y_k, x_k) and half a turn on.
template <class Arc, class Extents, class Vector>
void addArcExtents(const Arc& arc, const Vector& x, const Vector& y, unsigned dims, Extents& extents)
{
  // The peak along k lies r h_k from the centre, h_k = |(x_k, y_k)|, at the
  // point whose cosine and sine are x_k / h_k and y_k / h_k: no angle needs
  // evaluating. A full turn reaches both peaks of every coordinate.
  const double r = arc.radius();
  const bool full = arc.endAng() - arc.startAng() >= kTwoPi;
  if (!full)
  {
    extents.addPoint(arc.startPoint());
    extents.addPoint(arc.endPoint());
  }
  for (unsigned k = 0; k < dims; ++k)
  {
    const double h = std::hypot(x[k], y[k]);
    if (!(h > 0.0))
    {
      if (full)
        extents.addPoint(arc.center());
      continue; // the arc keeps this coordinate: its ends give it
    }
    const Vector towards = (x * (x[k] / h) + y * (y[k] / h)) * r;
    const double phi = std::atan2(y[k], x[k]);
    for (int side = 0; side < 2; ++side)
    {
      bool within = full;
      if (!full)
        angleOnArc(side == 0 ? phi : phi + kPi, arc.startAng(), arc.endAng(), 0.0, within);
      if (within)
        extents.addPoint(side == 0 ? arc.center() + towards : arc.center() - towards);
    }
  }
}
} // namespace odge
