// The geometry value objects that wrappers hand out and take: a point, a
// vector, a transform and a straight line (planes and arcs in
// omMathSurfaces.h). Each is a plain value; every object an operation hands
// back is new and a child of the application object.
#pragma once

#include "omMathLine_u.h"
#include "omMathPoint_u.h"
#include "omMathTransform_u.h"
#include "omMathVector_u.h"

#include <kit/GeLinearEnt3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <memory>

class OdGeCurve3d;

// A new point, vector or transform, a child of the application object.
omMathPoint* omNewMathPoint(const OdGePoint3d& point);
omMathVector* omNewMathVector(const OdGeVector3d& vector);

// The closest pair of two curves of the math objects: the first out-parameter
// gets the point on the other curve, the second the point on this one. A
// crossing that `crossing` finds is the answer in both; otherwise the
// library's closest pair. Both out-parameters are null on entry and on 0.
int omClosestPair(const OdGeCurve3d& mine, const OdGeCurve3d& other,
                  bool (*crossing)(const OdGeCurve3d& mine, const OdGeCurve3d& other, OdGePoint3d& point),
                  omMathPoint** onOther, omMathPoint** onMine);

class omMathPoint_o : public omMathPoint_u
{
public:
  explicit omMathPoint_o(omObject* parent, const OdGePoint3d& point = OdGePoint3d::kOrigin);
  omMathPoint_o(omObject* parent, double x, double y, double z);
  const OdGePoint3d& point() const { return m_point; }
  // The point an argument holds; null for null or another class.
  static const OdGePoint3d* valueOf(omMathPoint* point);

  int IsSame(omMathPoint* other) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int Add(omMathPoint* other) override;
  int Subtract(omMathPoint* other) override;
  int ScalePoint(omMathPoint* center, double factor) override;
  int TransformBy(omMathTransform* transform) override;
  int ConvertToVector(omMathVector** out) override;

private:
  OdGePoint3d m_point;
};

class omMathVector_o : public omMathVector_u
{
public:
  explicit omMathVector_o(omObject* parent, const OdGeVector3d& vector = OdGeVector3d());
  omMathVector_o(omObject* parent, double x, double y, double z);
  const OdGeVector3d& vector() const { return m_vector; }
  static const OdGeVector3d* valueOf(omMathVector* vector);

  int IsSame(omMathVector* other) override;
  int GetCoordinates(double* x, double* y, double* z) override;
  int SetCoordinates(double x, double y, double z) override;
  int Add(omMathVector* other) override;
  int Subtract(omMathVector* other) override;
  int ScaleVector(double factor) override;
  int CrossProduct(omMathVector* other, omMathVector** out) override;
  int DotProduct(omMathVector* other, double* out) override;
  int GetLength(double* out) override;
  int Normalise() override;
  int TransformBy(omMathTransform* transform) override;
  int AngleOnPlane(omMathPlane* plane, double* out) override;
  int AngleTo(omMathVector* other, double* out) override;
  int IsCodirectionalTo(omMathVector* other, double tolerance, bool* out) override;
  int IsParallelTo(omMathVector* other, double tolerance, bool* out) override;
  int IsPerpendicularTo(omMathVector* other, double tolerance, bool* out) override;
  int Negate() override;
  int ConvertToPoint(omMathPoint** out) override;

private:
  OdGeVector3d m_vector;
};

class omMathTransform_o : public omMathTransform_u
{
public:
  explicit omMathTransform_o(omObject* parent, const OdGeMatrix3d& matrix = OdGeMatrix3d());
  const OdGeMatrix3d& matrix() const { return m_matrix; }
  static const OdGeMatrix3d* valueOf(omMathTransform* transform);

  int IsSame(omMathTransform* other) override;
  int GetElementAt(long row, long column, double* out) override;
  int SetElementAt(long row, long column, double value) override;
  int Inverse(omMathTransform** out) override;
  int Multiply(omMathTransform* other, omMathTransform** out) override;

private:
  OdGeMatrix3d m_matrix;
};

// A segment (kind 1), a ray (2) or an unbounded line (any other kind).
class omMathLine_o : public omMathLine_u
{
public:
  omMathLine_o(omObject* parent, const OdGePoint3d& first, const OdGePoint3d& second, omMathLineType_e kind);
  // The line of that kind from the point along the direction (a segment ends at point + direction).
  static omMathLine_o* along(omObject* parent, const OdGePoint3d& point, const OdGeVector3d& direction,
                             omMathLineType_e kind);
  const OdGeLinearEnt3d& geometry() const { return *m_line; }
  omMathLineType_e kind() const { return m_kind; }
  // The base point and the point at parameter 1.
  OdGePoint3d startPoint() const { return m_line->pointOnLine(); }
  OdGePoint3d endPoint() const { return m_line->evalPoint(1.0); }
  static const omMathLine_o* valueOf(omMathLine* line);

  int IsSame(omMathLine* other) override;
  int get_StartPoint(omMathPoint** out) override;
  int put_StartPoint(omMathPoint* point) override;
  int get_EndPoint(omMathPoint** out) override;
  int put_EndPoint(omMathPoint* point) override;
  int GetType(omMathLineType_e* out) override;
  int GetDirection(omMathVector** out) override;
  int GetLength(double* out) override;
  int IsParallelToLine(omMathLine* other, double tolerance, bool* out) override;
  int IsPerpendicularToLine(omMathLine* other, double tolerance, bool* out) override;
  int TransformBy(omMathTransform* transform) override;
  int IntersectWithLinearObject(omMathLine* other, omMathPoint** out) override;
  int IntersectWithPlane(omMathPlane* plane, omMathPoint** out) override;
  int GetClosestPointTo(omMathPoint* point, omMathPoint** out) override;
  // The first point is on the argument, the second on this line (as for
  // every closest pair of two curves).
  int GetClosestPointToLinearObject(omMathLine* other, omMathPoint** onOther, omMathPoint** onThis) override;
  int GetClosestPointToCircArc(omMathCircArc* arc, omMathPoint** onArc, omMathPoint** onThis) override;
  int GetClosestPointToEllipArc(omMathEllipArc* arc, omMathPoint** onArc, omMathPoint** onThis) override;

private:
  void rebuild(const OdGePoint3d& first, const OdGePoint3d& second);

  std::unique_ptr<OdGeLinearEnt3d> m_line;
  omMathLineType_e m_kind;
};
