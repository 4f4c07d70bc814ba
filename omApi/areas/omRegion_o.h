// The wrapper of a region (type code 88): its area, perimeter, plane, normal
// and centroid; the centroid in the coordinates of the drawing's working plane.
#pragma once

#include "object/omFillEntity.h"
#include "omRegion_u.h"

#include <kit/DbRegion.h>

class omRegion_o : public omFillEntity<omRegion_u, OdDbRegion>
{
public:
  omRegion_o(omObject* parent, const OdDbObjectId& id);
  omRegion_o(omObject* parent, const OdSmartPtr<OdDbRegion>& region);

  int GetArea(double* out) override;
  int GetPerimeter(double* out) override;
  int GetPlane(omMathPlane** out) override;
  int GetNormal(omMathVector** out) override;
  int GetCentroid(omMathPoint** out) override;
};
