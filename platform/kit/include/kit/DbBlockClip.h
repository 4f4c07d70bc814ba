// The clip boundary a block reference keeps in its extension dictionary
// (ACAD_FILTER, a SPATIAL filter): a polygon (or the two corners of a
// rectangle) in the plane of its normal through its origin, the transforms
// that lead from the block's coordinates to the boundary's, and the front
// and back clipping planes along the normal.
#pragma once

#include <kit/DbBlockReference.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>

#include <vector>

struct KIT_EXPORT OdDbBlockClip
{
  // As the file holds it: two points are the corners of a rectangle.
  std::vector<OdGePoint2d> boundary;
  // An inverted clip keeps what lies outside invertedBoundary (in the
  // boundary's coordinates too): the filter's boundary then is a loop
  // around the block joined to it, and the filter keeps the boundary
  // itself beside (in its extension dictionary's ACAD_XREC_ROUNDTRIP).
  bool inverted = false;
  std::vector<OdGePoint2d> invertedBoundary;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdGePoint3d origin;
  bool enabled = true;
  bool frontClip = false, backClip = false;
  double frontDistance = 0.0, backDistance = 0.0;
  // The inverse of the reference's block transform when it was clipped,
  // and the transform from there to the boundary's coordinates.
  OdGeMatrix3d inverseBlock, toBoundary;

  // What the clip keeps (even-odd), in the block's coordinates: a
  // rectangle's four corners or the polygon; for an inverted clip the box
  // around the boundary with the inverted boundary cut out of it, the two
  // loops joined by a slit. Empty for fewer than two points or a transform
  // that does not invert.
  std::vector<OdGePoint3d> boundaryInBlock() const;
};

// The clip of the reference's spatial filter; false when it has none (or one
// whose boundary has fewer than two points).
KIT_EXPORT bool odDbBlockClipOf(const OdDbBlockReference* pReference, OdDbBlockClip& clip);
