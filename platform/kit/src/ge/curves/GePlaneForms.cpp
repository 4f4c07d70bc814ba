// Member forms of the plane and line transforms of matrices and points.
#include <kit/GeLine3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>

// The setTo forms assign the result of the matching free function to this matrix and return it, so
// calls can be chained. The static forms further down call the same functions but return the
// matrix by value, with no object to overwrite.
OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlanarEnt& plane) { return *this = odgePlaneToWorld(plane); }
OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlanarEnt& plane) { return *this = odgeWorldToPlane(plane); }
OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlanarEnt& plane) { return *this = odgeMirroring(plane); }
OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGeLinearEnt3d& line) { return *this = odgeMirroring(line); }
OdGeMatrix3d& OdGeMatrix3d::setToProjection(const OdGePlanarEnt& projectionPlane, const OdGeVector3d& projectDir)
{
  return *this = odgeProjection(projectionPlane, projectDir);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlanarEnt& plane) { return odgePlaneToWorld(plane); }
OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlanarEnt& plane) { return odgeWorldToPlane(plane); }
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlanarEnt& plane) { return odgeMirroring(plane); }
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGeLinearEnt3d& line) { return odgeMirroring(line); }
OdGeMatrix3d OdGeMatrix3d::projection(const OdGePlanarEnt& projectionPlane, const OdGeVector3d& projectDir)
{
  return odgeProjection(projectionPlane, projectDir);
}

// Returns the projected point and leaves this one as it was, since the method is const.
OdGePoint3d OdGePoint3d::project(const OdGePlanarEnt& plane, const OdGeVector3d& direction) const
{
  return odgeProject(*this, plane, direction);
}

// The same projection with the plane's own normal as the direction, so both forms share one
// calculation and the direction cannot run parallel to the plane.
OdGePoint3d OdGePoint3d::orthoProject(const OdGePlanarEnt& plane) const
{
  return odgeProject(*this, plane, plane.normal());
}
