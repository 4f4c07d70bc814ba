/*
 * Answers questions about one library plane held by value and changes that plane in place.
 * Arguments arrive as interface pointers; the valueOf functions turn them into the library
 * geometry inside, and null from there ends the call with 0. Results leave through out-parameters
 * as new objects, so a caller who edits a returned origin or normal does not move the plane. The
 * three tolerance tests share one template that checks the arguments and writes the answer.
 */
#include "omMathPlane.h"

#include "omMathObjects.h"
#include "base/omWrapperLinks.h"

#include <kit/GeLine3d.h>
#include <kit/OdError.h>

omMathPlane_o::omMathPlane_o(omObject* parent, const OdGePlane& plane) : m_plane(plane)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(79));
}

const OdGePlane* omMathPlane_o::valueOf(omMathPlane* plane)
{
  // The cast gives null for a null argument as well as for another class, so one test covers both.
  // The result points into the object and is good only while that object lives.
  omMathPlane_o* value = dynamic_cast<omMathPlane_o*>(plane);
  return value != nullptr ? &value->m_plane : nullptr;
}

int omMathPlane_o::IsSame(omMathPlane* other)
{
  const OdGePlane* plane = valueOf(other);
  return plane != nullptr && m_plane.isEqualTo(*plane) ? 1 : 0;
}

int omMathPlane_o::GetOrigin(omMathPoint** out)
{
  if (out == nullptr)
    return 0;
  *out = omNewMathPoint(m_plane.pointOnPlane());
  return 1;
}

int omMathPlane_o::GetNormal(omMathVector** out)
{
  if (out == nullptr)
    return 0;
  *out = omNewMathVector(m_plane.normal());
  return 1;
}

int omMathPlane_o::TransformBy(omMathTransform* transform)
{
  const OdGeMatrix3d* matrix = omMathTransform_o::valueOf(transform);
  if (matrix == nullptr)
    return 0;
  try
  {
    m_plane.transformBy(*matrix);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class Test>
int omMathPlane_o::test(omMathPlane* other, double tolerance, bool* out, Test test)
{
  const OdGePlane* plane = valueOf(other);
  // A refused call leaves *out as it was; 0 must not be read as an answer of false. The one
  // tolerance then serves for both points and vectors.
  if (plane == nullptr || out == nullptr)
    return 0;
  *out = test(*plane, OdGeTol(tolerance, tolerance));
  return 1;
}

int omMathPlane_o::IsCoplanarTo(omMathPlane* other, double tolerance, bool* out)
{
  return test(other, tolerance, out, [&](const OdGePlane& p, const OdGeTol& tol) { return m_plane.isCoplanarTo(p, tol); });
}

int omMathPlane_o::IsParallelTo(omMathPlane* other, double tolerance, bool* out)
{
  return test(other, tolerance, out, [&](const OdGePlane& p, const OdGeTol& tol) { return m_plane.isParallelTo(p, tol); });
}

int omMathPlane_o::IsPerpendicularTo(omMathPlane* other, double tolerance, bool* out)
{
  return test(other, tolerance, out,
              [&](const OdGePlane& p, const OdGeTol& tol) { return m_plane.isPerpendicularTo(p, tol); });
}

int omMathPlane_o::ReverseNormal()
{
  m_plane.reverseNormal();
  return 1;
}

int omMathPlane_o::IntersectWithLinearObject(omMathLine* line, omMathPoint** out)
{
  const omMathLine_o* with = omMathLine_o::valueOf(line);
  if (with == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  OdGePoint3d crossing;
  // No crossing is still a success: the caller gets 1 with null and has to test the pointer too.
  if (m_plane.intersectWith(with->geometry(), crossing))
    *out = omNewMathPoint(crossing);
  return 1;
}

int omMathPlane_o::IntersectWithPlane(omMathPlane* other, omMathLine** out)
{
  const OdGePlane* plane = valueOf(other);
  if (plane == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  OdGeLine3d line;
  // Kind 3 makes the result an unbounded line, so the base point and direction describe it fully.
  if (m_plane.intersectWith(*plane, line))
    *out = omMathLine_o::along(omWrapperLinks::application(), line.pointOnLine(), line.direction(),
                                 static_cast<omMathLineType_e>(3));
  return 1;
}

int omMathPlane_o::SetOrigin(omMathPoint* origin)
{
  const OdGePoint3d* point = omMathPoint_o::valueOf(origin);
  if (point == nullptr)
    return 0;
  OdGePoint3d old;
  OdGeVector3d u, v;
  // The axes are read first and set again with the new point, so the plane shifts without turning.
  // The XY plane moved to (0,0,5) keeps u (1,0,0) and v (0,1,0).
  m_plane.get(old, u, v);
  m_plane.set(*point, u, v);
  return 1;
}

// A normal of no length is refused (0, the plane unchanged).
int omMathPlane_o::SetNormal(omMathVector* normal)
{
  const OdGeVector3d* vector = omMathVector_o::valueOf(normal);
  if (vector == nullptr || vector->isZeroLength(OdGeContext::gTol))
    return 0;
  // The plane turns about its present base point. It is given no axes here, so u and v do not
  // carry over as they do in SetOrigin.
  m_plane.set(m_plane.pointOnPlane(), *vector);
  return 1;
}

int omMathPlane_o::GetClosestPointTo(omMathPoint* point, omMathPoint** out)
{
  const OdGePoint3d* from = omMathPoint_o::valueOf(point);
  if (from == nullptr || out == nullptr)
    return 0;
  *out = omNewMathPoint(m_plane.closestPointTo(*from));
  return 1;
}
