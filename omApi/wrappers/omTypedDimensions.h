// The typed dimension wrappers: each hands out the general view of its
// dimension, and accepts the kit class of its kind. Their own operations
// (points, angles, measures) answer 0 (not available) yet.
#pragma once

#include "omAlignedDimension_u.h"
#include "omAngularDimension_u.h"
#include "omArcLengthDimension_u.h"
#include "omDiameterDimension_u.h"
#include "omDimensionImpl.h"
#include "omJoggedDimension_u.h"
#include "omOrdinateDimension_u.h"
#include "omRadialDimension_u.h"
#include "omRotatedDimension_u.h"

#include <kit/DbOrdinateDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>

// U is the abstract interface to implement, Kit the class given to the general base, and Code the
// type code that the object reports. The behaviour comes from the base, so a new kind needs only a
// typedef and a branch in omTypedDimensionOf.
template <class U, class Kit, int Code>
class omTypedDimension_o : public omGeneralDimension_o<U, Kit>
{
public:
  omTypedDimension_o(omObject* parent, const OdDbObjectId& id) : omGeneralDimension_o<U, Kit>(parent, id)
  {
    // Set after the base constructor has run, so this code replaces any the base may have set. The
    // explicit this-> is needed because the base depends on template parameters.
    this->setOmType(static_cast<omObjectType_e>(Code));
  }
  omTypedDimension_o(omObject* parent, const OdDbObjectPtr& object) : omGeneralDimension_o<U, Kit>(parent, object)
  {
    this->setOmType(static_cast<omObjectType_e>(Code));
  }
  int GetGeneralDimension(omGeneralDimension** out) override
  {
    return omGeneralDimension_o<U, Kit>::GetGeneralDimension(out);
  }
};

// With the common OdDbDimension as Kit, the class parameter does not separate aligned from
// angular, arc length or diameter; the interface and the code do. The choice among them is made in
// omTypedDimensionOf.
typedef omTypedDimension_o<omAlignedDimension_u, OdDbDimension, 54> omAlignedDimension_o;
typedef omTypedDimension_o<omAngularDimension_u, OdDbDimension, 52> omAngularDimension_o;
typedef omTypedDimension_o<omArcLengthDimension_u, OdDbDimension, 56> omArcLengthDimension_o;
typedef omTypedDimension_o<omDiameterDimension_u, OdDbDimension, 57> omDiameterDimension_o;
typedef omTypedDimension_o<omJoggedDimension_u, OdDbRadialDimensionLarge, 59> omJoggedDimension_o;
typedef omTypedDimension_o<omOrdinateDimension_u, OdDbOrdinateDimension, 60> omOrdinateDimension_o;
typedef omTypedDimension_o<omRadialDimension_u, OdDbRadialDimension, 58> omRadialDimension_o;
typedef omTypedDimension_o<omRotatedDimension_u, OdDbRotatedDimension, 55> omRotatedDimension_o;
