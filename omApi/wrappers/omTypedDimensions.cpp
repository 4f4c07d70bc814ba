/*
 * Picks the wrapper class for a kit dimension by trying runtime casts in a fixed order, the first
 * match deciding. The pointer serves only for these tests: the wrapper is requested from the
 * document by object id. An object that matches no class yields null.
 */
#include "omTypedDimensions.h"

#include "document/omWrapperLookup.h"

#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArcDimension.h>
#include <kit/DbDiametricDimension.h>

// The object must not be null, because its id is read before any test.
omObject* omTypedDimensionOf(const OdDbObjectPtr& object, omDocument_o* document)
{
  const OdDbObjectId id = object->objectId();
  const OdRxObject* o = object.get();
  if (!OdDbRotatedDimension::cast(o).isNull())
    return omDocument_o::getOmObject<omRotatedDimension_o>(id, document);
  if (!OdDbAlignedDimension::cast(o).isNull())
    return omDocument_o::getOmObject<omAlignedDimension_o>(id, document);
  // Two kit classes share one wrapper here, so the wrapper type alone does not tell a two-line
  // angle from a three-point one.
  if (!OdDb2LineAngularDimension::cast(o).isNull() || !OdDb3PointAngularDimension::cast(o).isNull())
    return omDocument_o::getOmObject<omAngularDimension_o>(id, document);
  if (!OdDbArcDimension::cast(o).isNull())
    return omDocument_o::getOmObject<omArcLengthDimension_o>(id, document);
  if (!OdDbDiametricDimension::cast(o).isNull())
    return omDocument_o::getOmObject<omDiameterDimension_o>(id, document);
  if (!OdDbRadialDimensionLarge::cast(o).isNull())
    return omDocument_o::getOmObject<omJoggedDimension_o>(id, document);
  if (!OdDbRadialDimension::cast(o).isNull())
    return omDocument_o::getOmObject<omRadialDimension_o>(id, document);
  if (!OdDbOrdinateDimension::cast(o).isNull())
    return omDocument_o::getOmObject<omOrdinateDimension_o>(id, document);
  return nullptr;
}
