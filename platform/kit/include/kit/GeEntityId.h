// The kinds of the kit's geometry entities, as OdGeEntity2d/3d::type() reports them.
#pragma once

namespace OdGe
{
enum EntityId
{
  kEntity2d = 0,
  kEntity3d = 1,
  kCurve2d = 8,
  kCurve3d = 9,
  kCircArc2d = 10,
  kCircArc3d = 11,
  kEllipArc2d = 16,
  kEllipArc3d = 17,
  kLine2d = 18,
  kLine3d = 19,
  kLinearEnt2d = 20,
  kLinearEnt3d = 21,
  kLineSeg2d = 22,
  kLineSeg3d = 23,
  kRay2d = 26,
  kRay3d = 27,
  kSplineEnt2d = 40,
  kSplineEnt3d = 41,
  kNurbCurve2d = 42,
  kNurbCurve3d = 43,
  kSurface = 50,
  kPlanarEnt = 51,
  kPlane = 52,
  kBoundBlock3d = 60
};
}
