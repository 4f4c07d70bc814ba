// Enumerations of entity properties shared by entities and table records.
#pragma once

namespace OdDb
{
// Line weights in hundredths of a millimetre, and the inherited values. The
// type is fixed so that a value read from outside and not yet checked is held
// as it is.
enum LineWeight : int
{
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3
};

enum Visibility { kVisible = 0, kInvisible = 1 };

// How an entity names its plot style.
enum PlotStyleNameType
{
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3
};

// What getPlane finds: no plane, a plane, or a line (any plane through it).
enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

// Whether and how an entity casts and receives shadows.
enum ShadowFlags
{
  kShadowsCastAndReceive = 0,
  kShadowsDoesNotReceive = 1,
  kShadowsDoesNotCast = 2,
  kShadowsIgnore = 3
};

// Polylines and their vertices.
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };

// How entities of classes that are not available (proxies) are shown; a fixed
// type for the same reason.
enum ProxyImage : int { kProxyNotShow = 0, kProxyShow = 1, kProxyBoundingBox = 2 };
}
