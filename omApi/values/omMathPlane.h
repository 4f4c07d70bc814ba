// The plane value object (type code 79).
#pragma once

#include "omMathPlane_u.h"

#include <kit/GePlane.h>

// Wraps a library plane as a value object whose operations report 1 for done and 0 for refused.
// Results come back through out-parameters, and a yes or no answer is in the bool, not in the
// return value.
class omMathPlane_o : public omMathPlane_u
{
public:
  explicit omMathPlane_o(omObject* parent, const OdGePlane& plane = OdGePlane());
  const OdGePlane& plane() const { return m_plane; }
  // Null for a null argument or another class; otherwise a pointer into the object, which the
  // caller does not own.
  static const OdGePlane* valueOf(omMathPlane* plane);

  int IsSame(omMathPlane* other) override;
  int GetOrigin(omMathPoint** out) override;
  int GetNormal(omMathVector** out) override;
  int TransformBy(omMathTransform* transform) override;
  int IsCoplanarTo(omMathPlane* other, double tolerance, bool* out) override;
  int IsParallelTo(omMathPlane* other, double tolerance, bool* out) override;
  int IsPerpendicularTo(omMathPlane* other, double tolerance, bool* out) override;
  int ReverseNormal() override;
  // No crossing: 1 with null.
  int IntersectWithLinearObject(omMathLine* line, omMathPoint** out) override;
  // Parallel or coincident planes: 1 with null.
  int IntersectWithPlane(omMathPlane* other, omMathLine** out) override;
  int SetOrigin(omMathPoint* origin) override;
  int SetNormal(omMathVector* normal) override;
  // The foot of the perpendicular from the point.
  int GetClosestPointTo(omMathPoint* point, omMathPoint** out) override;

private:
  template <class Test>
  int test(omMathPlane* other, double tolerance, bool* out, Test test);

  OdGePlane m_plane;
};
