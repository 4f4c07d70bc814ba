// The geometry utilities that the hub offers (GetGeomUtils): what nested
// picks and the commands ask of geometry through the drawing's objects.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GeMatrix3d.h>

class CKrGeomUtils
{
public:
  virtual ~CKrGeomUtils() = default;
  // The transformation into world coordinates of an object reached through
  // the block references of the path (outermost first, the object itself
  // last): the product of the references' transformations. Ids that open
  // to no block reference add nothing; an empty path gives the identity.
  virtual OdGeMatrix3d GetTransform(const OdDbObjectIdArray& path) const = 0;
};

class CKrGeomUtilsImpl : public CKrGeomUtils
{
public:
  OdGeMatrix3d GetTransform(const OdDbObjectIdArray& path) const override;
};
