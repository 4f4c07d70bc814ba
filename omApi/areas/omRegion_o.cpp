#include "omRegion_o.h"

#include "values/omMathPlane.h"
#include "base/omWrapperLinks.h"

#include <kit/DbDatabase.h>
#include <kit/GePlane.h>

namespace
{
// The working plane of the drawing's current coordinate system.
OdGePlane workingPlane(OdDbDatabase* database)
{
  const bool model = database->getSysVar(L"TILEMODE")->getInt16() != 0;
  const OdGePoint3d origin = database->getSysVar(model ? L"UCSORG" : L"PUCSORG")->getPoint3d();
  const OdGePoint3d x = database->getSysVar(model ? L"UCSXDIR" : L"PUCSXDIR")->getPoint3d();
  const OdGePoint3d y = database->getSysVar(model ? L"UCSYDIR" : L"PUCSYDIR")->getPoint3d();
  return OdGePlane(origin, x.asVector(), y.asVector());
}
} // namespace

omRegion_o::omRegion_o(omObject* parent, const OdDbObjectId& id) : omFillEntity(parent, id)
{
  setOmType(static_cast<omObjectType_e>(88));
}

omRegion_o::omRegion_o(omObject* parent, const OdSmartPtr<OdDbRegion>& region)
  : omFillEntity(parent, OdDbObjectPtr(region.get()))
{
  setOmType(static_cast<omObjectType_e>(88));
}

int omRegion_o::GetArea(double* out)
{
  OdDbRegionPtr region = OdDbRegion::cast(GetEntityPtr(false).get());
  double area = 0;
  if (out == nullptr || region.isNull() || region->getArea(area) != eOk)
    return 0;
  *out = area;
  return 1;
}

int omRegion_o::GetPerimeter(double* out)
{
  OdDbRegionPtr region = OdDbRegion::cast(GetEntityPtr(false).get());
  double perimeter = 0;
  if (out == nullptr || region.isNull() || region->getPerimeter(perimeter) != eOk)
    return 0;
  *out = perimeter;
  return 1;
}

int omRegion_o::GetPlane(omMathPlane** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbRegionPtr region = OdDbRegion::cast(GetEntityPtr(false).get());
  OdGePlane plane;
  OdDb::Planarity planarity;
  if (region.isNull() || region->getPlane(plane, planarity) != eOk)
    return 0;
  *out = new omMathPlane_o(omWrapperLinks::application(), plane);
  return 1;
}

int omRegion_o::GetNormal(omMathVector** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbRegionPtr region = OdDbRegion::cast(GetEntityPtr(false).get());
  OdGeVector3d normal;
  if (region.isNull() || region->getNormal(normal) != eOk)
    return 0;
  *out = omNewMathVector(normal);
  return 1;
}

int omRegion_o::GetCentroid(omMathPoint** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetKrDatabase();
  OdDbRegionPtr region = OdDbRegion::cast(GetEntityPtr(false).get());
  OdGePlane plane;
  OdDb::Planarity planarity;
  if (database == nullptr || region.isNull() || region->getPlane(plane, planarity) != eOk)
    return 0;
  const OdGePlane working = workingPlane(database);
  if (plane.isCoplanarTo(working, OdGeContext::gTol))
    plane = working;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  plane.get(origin, xAxis, yAxis);
  double perimeter = 0, area = 0, product = 0, moments[2], principal[2], radii[2];
  OdGePoint2d centroid, low, high;
  OdGeVector2d axes[2];
  if (region->getAreaProp(origin, xAxis.normal(), yAxis.normal(), perimeter, area, centroid, moments, product,
                          principal, axes, radii, low, high) != eOk)
    return 0;
  // From the region's plane to the world, then to the working plane's own axes.
  const OdGePoint3d world = origin + xAxis.normal() * centroid.x + yAxis.normal() * centroid.y;
  OdGePoint3d workingOrigin;
  OdGeVector3d u, v;
  working.get(workingOrigin, u, v);
  u.normalize();
  v.normalize();
  const OdGeVector3d offset = world - workingOrigin;
  *out = new omMathPoint_o(omWrapperLinks::application(), offset.dotProduct(u), offset.dotProduct(v),
                           offset.dotProduct(u.crossProduct(v)));
  return 1;
}
