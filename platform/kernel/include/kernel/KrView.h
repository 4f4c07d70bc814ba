// A view of a drawing on a display device: what it looks at, how much of it
// and from where.
#pragma once

#include <kit/GeBoundBlock3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

class CKrView
{
public:
  enum Projection
  {
    kParallel = 0,
    kPerspective = 1
  };

  virtual ~CKrView() = default;

  virtual OdGePoint3d position() const = 0;
  virtual OdGePoint3d target() const = 0;
  virtual OdGeVector3d upVector() const = 0;
  // The size of the field of view in drawing units.
  virtual double fieldWidth() const = 0;
  virtual double fieldHeight() const = 0;
  virtual bool isPerspective() const = 0;
  // World to eye coordinates: x to the right, y up, z towards the viewer.
  virtual OdGeMatrix3d viewingMatrix() const = 0;
  // The box of what the view shows of the drawing, in eye coordinates;
  // false (extents unchanged) when the drawing shows nothing.
  virtual bool viewExtents(OdGeBoundBlock3d& extents) const = 0;
  // A position equal to the target, or an up vector along the line of sight,
  // leaves the view as it was.
  virtual void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                       double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
};
