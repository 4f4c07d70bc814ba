/*
 * Gives add-ins points, vectors, transforms and lines as objects over library values, and supplies
 * the point and vector factories and the closest-pair search that the arcs use too. Arguments are
 * recognised by dynamic_cast, so null or an object of another class makes a method answer 0.
 * Methods such as Add, Negate and TransformBy change the object itself, while those that yield
 * another value, such as CrossProduct or Inverse, hand out a new wrapper with the application as
 * its parent. A line owns a segment, a ray or an endless line of the library, and builds a new one
 * whenever an end is put.
 */
#include "omMathObjects.h"

#include "omMathCurves.h"
#include "omMathPlane.h"
#include "base/omWrapperLinks.h"

#include <kit/GeLine3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GeRay3d.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
// One number serves as both the point and the vector tolerance.
OdGeTol toleranceOf(double value) { return OdGeTol(value, value); }

// A dynamic_cast of null gives null, so the callers' single test covers a missing argument and one
// of the wrong class.
template <class T, class A>
T* asValue(A* argument)
{
  return dynamic_cast<T*>(argument);
}

// A direction test of the library, false also when it reports a zero-length vector.
template <class Test>
int directionTest(const OdGeVector3d& mine, omMathVector* other, double tolerance, bool* out, Test test)
{
  omMathVector_o* vector = asValue<omMathVector_o>(other);
  if (vector == nullptr || out == nullptr)
    return 0;
  // The library reports a zero-length vector through this flag. The method still answers 1, with
  // false in *out; 0 is kept for a bad argument or a missing out-parameter.
  OdGe::ErrorCondition flag = OdGe::kOk;
  const bool answer = test(mine, vector->vector(), toleranceOf(tolerance), flag);
  *out = answer && flag == OdGe::kOk;
  return 1;
}

// The steps a point and a vector share: each is three coordinates, compared,
// read, combined with another of its class and transformed alike.
template <class Wrapper, class Value, class Arg>
int sameValue(const Value& mine, Arg* other)
{
  // Equality is the library's, within its default tolerance, so tiny rounding differences don't
  // tell two values apart.
  const Value* theirs = Wrapper::valueOf(other);
  return theirs != nullptr && mine.isEqualTo(*theirs) ? 1 : 0;
}

template <class Value>
int readTriple(const Value& mine, double* x, double* y, double* z)
{
  // Nothing is written unless all three pointers are there.
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  *x = mine.x, *y = mine.y, *z = mine.z;
  return 1;
}

// Adds the other's coordinates, or subtracts them with a sign of -1.
template <class Wrapper, class Value, class Arg>
int addTriple(Value& mine, Arg* other, double sign)
{
  const Value* theirs = Wrapper::valueOf(other);
  if (theirs == nullptr)
    return 0;
  // All three sums are worked out before set() stores them, so other may be the object itself: (1,
  // 2, 3) added to itself gives (2, 4, 6), and subtracted from itself gives zero.
  mine.set(mine.x + sign * theirs->x, mine.y + sign * theirs->y, mine.z + sign * theirs->z);
  return 1;
}

template <class Value>
int transformValue(Value& mine, omMathTransform* transform)
{
  omMathTransform_o* matrix = asValue<omMathTransform_o>(transform);
  if (matrix == nullptr)
    return 0;
  mine.transformBy(matrix->matrix());
  return 1;
}

// The same coordinates as a value of the other class.
template <class Wrapper, class Out, class Value>
int convertTriple(const Value& mine, Out** out)
{
  // The result is a separate copy: later changes to the vector don't reach the point it was made
  // from, or the other way round.
  if (out == nullptr)
    return 0;
  *out = new Wrapper(omWrapperLinks::application(), mine.x, mine.y, mine.z);
  return 1;
}
} // namespace

// The parent is the application rather than the object whose method computed the point.
omMathPoint* omNewMathPoint(const OdGePoint3d& point)
{
  return new omMathPoint_o(omWrapperLinks::application(), point);
}

omMathVector* omNewMathVector(const OdGeVector3d& vector)
{
  return new omMathVector_o(omWrapperLinks::application(), vector);
}

// Finds one point on each curve where the two are nearest. Crossing curves are zero apart, so a
// crossing serves as both points; otherwise the library searches. For the line y = 0 and a circle
// of radius 2 about (0, 5), there is no crossing and the points are (0, 0) on the line and (0, 3)
// on the circle. A null crossing function goes straight to the search. Mind the order of the
// out-parameters: the other curve's point comes first.
int omClosestPair(const OdGeCurve3d& mine, const OdGeCurve3d& other,
                  bool (*crossing)(const OdGeCurve3d& mine, const OdGeCurve3d& other, OdGePoint3d& point),
                  omMathPoint** onOther, omMathPoint** onMine)
{
  if (onOther == nullptr || onMine == nullptr)
    return 0;
  *onOther = *onMine = nullptr;
  OdGePoint3d a, b;
  // The crossing call belongs inside the try as well, since linesCross catches nothing itself.
  try
  {
    if (crossing != nullptr && crossing(mine, other, a))
      b = a;
    else
      a = mine.closestPointTo(other, b);
  }
  catch (const OdError&)
  {
    return 0;
  }
  *onOther = omNewMathPoint(b);
  *onMine = omNewMathPoint(a);
  return 1;
}

// Gives the held value itself, so reading through the pointer needs the wrapper to be alive.
const OdGePoint3d* omMathPoint_o::valueOf(omMathPoint* point)
{
  omMathPoint_o* value = dynamic_cast<omMathPoint_o*>(point);
  return value != nullptr ? &value->m_point : nullptr;
}

const OdGeVector3d* omMathVector_o::valueOf(omMathVector* vector)
{
  omMathVector_o* value = dynamic_cast<omMathVector_o*>(vector);
  return value != nullptr ? &value->m_vector : nullptr;
}

const OdGeMatrix3d* omMathTransform_o::valueOf(omMathTransform* transform)
{
  omMathTransform_o* value = dynamic_cast<omMathTransform_o*>(transform);
  return value != nullptr ? &value->m_matrix : nullptr;
}

// Hands out the wrapper rather than its geometry: rebuild() replaces the geometry object, so a
// pointer to that would dangle once an end is put.
const omMathLine_o* omMathLine_o::valueOf(omMathLine* line)
{
  return dynamic_cast<omMathLine_o*>(line);
}

omMathPoint_o::omMathPoint_o(omObject* parent, const OdGePoint3d& point) : m_point(point)
{
  setOmParent(parent);
  // The four classes here have codes of their own: 75 for a transform, 76 for a point, 77 for a
  // line and 78 for a vector.
  setOmType(static_cast<omObjectType_e>(76));
}

// Delegates, so that the parent and type code are set in one place.
omMathPoint_o::omMathPoint_o(omObject* parent, double x, double y, double z)
    : omMathPoint_o(parent, OdGePoint3d(x, y, z))
{
}

int omMathPoint_o::IsSame(omMathPoint* other) { return sameValue<omMathPoint_o>(m_point, other); }

int omMathPoint_o::GetPosition(double* x, double* y, double* z) { return readTriple(m_point, x, y, z); }

int omMathPoint_o::SetPosition(double x, double y, double z)
{
  m_point.set(x, y, z);
  return 1;
}

int omMathPoint_o::Add(omMathPoint* other) { return addTriple<omMathPoint_o>(m_point, other, 1.0); }

int omMathPoint_o::Subtract(omMathPoint* other) { return addTriple<omMathPoint_o>(m_point, other, -1.0); }

int omMathPoint_o::ScalePoint(omMathPoint* center, double factor)
{
  omMathPoint_o* point = asValue<omMathPoint_o>(center);
  if (point == nullptr)
    return 0;
  // Moves the point along the line through the centre: (3, 0, 0) scaled by 2 about (1, 0, 0)
  // becomes (5, 0, 0). A point that is its own centre stays put.
  m_point.scaleBy(factor, point->m_point);
  return 1;
}

int omMathPoint_o::TransformBy(omMathTransform* transform) { return transformValue(m_point, transform); }

int omMathPoint_o::ConvertToVector(omMathVector** out) { return convertTriple<omMathVector_o>(m_point, out); }

omMathVector_o::omMathVector_o(omObject* parent, const OdGeVector3d& vector) : m_vector(vector)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(78));
}

omMathVector_o::omMathVector_o(omObject* parent, double x, double y, double z)
    : omMathVector_o(parent, OdGeVector3d(x, y, z))
{
}

int omMathVector_o::IsSame(omMathVector* other) { return sameValue<omMathVector_o>(m_vector, other); }

int omMathVector_o::GetCoordinates(double* x, double* y, double* z) { return readTriple(m_vector, x, y, z); }

int omMathVector_o::SetCoordinates(double x, double y, double z)
{
  m_vector.set(x, y, z);
  return 1;
}

int omMathVector_o::Add(omMathVector* other) { return addTriple<omMathVector_o>(m_vector, other, 1.0); }

int omMathVector_o::Subtract(omMathVector* other) { return addTriple<omMathVector_o>(m_vector, other, -1.0); }

// Reversing is Negate: a factor of zero or less, or one that is no number, is refused.
int omMathVector_o::ScaleVector(double factor)
{
  // Written as a negated comparison because any comparison with NaN is false; factor <= 0.0 would
  // let NaN past this half. The second half stops positive infinity.
  if (!(factor > 0.0) || !std::isfinite(factor))
    return 0;
  m_vector.set(m_vector.x * factor, m_vector.y * factor, m_vector.z * factor);
  return 1;
}

// The order counts: this vector comes first. The x axis crossed with the y axis gives z, and the
// other way round gives -z.
int omMathVector_o::CrossProduct(omMathVector* other, omMathVector** out)
{
  omMathVector_o* vector = asValue<omMathVector_o>(other);
  if (vector == nullptr || out == nullptr)
    return 0;
  *out = new omMathVector_o(omWrapperLinks::application(), m_vector.crossProduct(vector->m_vector));
  return 1;
}

int omMathVector_o::DotProduct(omMathVector* other, double* out)
{
  omMathVector_o* vector = asValue<omMathVector_o>(other);
  if (vector == nullptr || out == nullptr)
    return 0;
  *out = m_vector.dotProduct(vector->m_vector);
  return 1;
}

int omMathVector_o::GetLength(double* out)
{
  if (out == nullptr)
    return 0;
  *out = m_vector.length();
  return 1;
}

// Works in place. A vector too short to have a direction is reported through the flag, and the
// answer is then 0.
int omMathVector_o::Normalise()
{
  OdGe::ErrorCondition flag = OdGe::kOk;
  m_vector.normalize(OdGeContext::gTol, flag);
  return flag == OdGe::kOk ? 1 : 0;
}

int omMathVector_o::TransformBy(omMathTransform* transform) { return transformValue(m_vector, transform); }

int omMathVector_o::AngleOnPlane(omMathPlane* plane, double* out)
{
  const OdGePlane* on = omMathPlane_o::valueOf(plane);
  if (on == nullptr || out == nullptr)
    return 0;
  *out = m_vector.angleOnPlane(*on);
  return 1;
}

// No reference vector is given, so the angle is unsigned, from 0 to pi, and the same whichever
// vector asks. From (1, 0, 0) to (0, -1, 0) it is pi/2.
int omMathVector_o::AngleTo(omMathVector* other, double* out)
{
  omMathVector_o* vector = asValue<omMathVector_o>(other);
  if (vector == nullptr || out == nullptr)
    return 0;
  *out = m_vector.angleTo(vector->m_vector);
  return 1;
}

// Both vectors have to point the same way; opposite ones fail here but pass IsParallelTo.
int omMathVector_o::IsCodirectionalTo(omMathVector* other, double tolerance, bool* out)
{
  return directionTest(m_vector, other, tolerance, out,
                       [](const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTol& tol, OdGe::ErrorCondition& flag) {
                         return a.isCodirectionalTo(b, tol, flag);
                       });
}

// Sense doesn't matter: (1, 0, 0) and (-2, 0, 0) are parallel, though not codirectional.
int omMathVector_o::IsParallelTo(omMathVector* other, double tolerance, bool* out)
{
  return directionTest(m_vector, other, tolerance, out,
                       [](const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTol& tol, OdGe::ErrorCondition& flag) {
                         return a.isParallelTo(b, tol, flag);
                       });
}

int omMathVector_o::IsPerpendicularTo(omMathVector* other, double tolerance, bool* out)
{
  return directionTest(m_vector, other, tolerance, out,
                       [](const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTol& tol, OdGe::ErrorCondition& flag) {
                         return a.isPerpendicularTo(b, tol, flag);
                       });
}

int omMathVector_o::Negate()
{
  m_vector.negate();
  return 1;
}

int omMathVector_o::ConvertToPoint(omMathPoint** out) { return convertTriple<omMathPoint_o>(m_vector, out); }

omMathTransform_o::omMathTransform_o(omObject* parent, const OdGeMatrix3d& matrix) : m_matrix(matrix)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(75));
}

int omMathTransform_o::IsSame(omMathTransform* other)
{
  omMathTransform_o* transform = asValue<omMathTransform_o>(other);
  return transform != nullptr && m_matrix == transform->m_matrix ? 1 : 0;
}

// Rows and columns run from 0 to 3; others are refused.
int omMathTransform_o::GetElementAt(long row, long column, double* out)
{
  // The range is checked on the signed values, before the casts: -1 turned into an unsigned int
  // would be a huge index.
  if (out == nullptr || row < 0 || row > 3 || column < 0 || column > 3)
    return 0;
  *out = m_matrix(static_cast<unsigned int>(row), static_cast<unsigned int>(column));
  return 1;
}

// Elements go in one at a time and the matrix as a whole isn't checked, so between two calls it
// may have no inverse. The methods that use it take it as it stands at that moment.
int omMathTransform_o::SetElementAt(long row, long column, double value)
{
  if (row < 0 || row > 3 || column < 0 || column > 3)
    return 0;
  m_matrix(static_cast<unsigned int>(row), static_cast<unsigned int>(column)) = value;
  return 1;
}

// A matrix without an inverse is a failure (0 and null), not a success
// that hands out nothing.
int omMathTransform_o::Inverse(omMathTransform** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  // The inverse is built in a local, and a wrapper is made only once the library has confirmed it.
  // The global point tolerance decides when a matrix counts as having none.
  OdGeMatrix3d inverse;
  if (!m_matrix.inverse(inverse, OdGeContext::gTol.equalPoint()))
    return 0;
  *out = new omMathTransform_o(omWrapperLinks::application(), inverse);
  return 1;
}

// This matrix is the left factor, so the product applies other first and then this one. A rotation
// times a translation moves, then turns; swapping the two gives a different result. Neither
// operand changes.
int omMathTransform_o::Multiply(omMathTransform* other, omMathTransform** out)
{
  omMathTransform_o* transform = asValue<omMathTransform_o>(other);
  if (transform == nullptr || out == nullptr)
    return 0;
  *out = new omMathTransform_o(omWrapperLinks::application(), m_matrix * transform->m_matrix);
  return 1;
}

omMathLine_o::omMathLine_o(omObject* parent, const OdGePoint3d& first, const OdGePoint3d& second,
                           omMathLineType_e kind)
    : m_kind(kind)
{
  // rebuild() picks the class from m_kind, which the initialiser has to have set by now.
  rebuild(first, second);
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(77));
}

// Turns a point and a direction into the two points that the constructor takes. From (1, 0, 0)
// along (0, 2, 0) the second point is (1, 2, 0), so for a segment the length of the direction is
// the length of the line.
omMathLine_o* omMathLine_o::along(omObject* parent, const OdGePoint3d& point, const OdGeVector3d& direction,
                                  omMathLineType_e kind)
{
  return new omMathLine_o(parent, point, point + direction, kind);
}

// Kind 1 makes a segment, 2 a ray, and any other value an endless line. The kind itself stays as
// constructed; only the geometry object is replaced.
void omMathLine_o::rebuild(const OdGePoint3d& first, const OdGePoint3d& second)
{
  if (m_kind == static_cast<omMathLineType_e>(1))
    m_line.reset(new OdGeLineSeg3d(first, second));
  else if (m_kind == static_cast<omMathLineType_e>(2))
    m_line.reset(new OdGeRay3d(first, second));
  else
    m_line.reset(new OdGeLine3d(first, second));
}

// Asks the library about the geometry; the two m_kind values aren't compared here.
int omMathLine_o::IsSame(omMathLine* other)
{
  omMathLine_o* line = asValue<omMathLine_o>(other);
  return line != nullptr && m_line->isEqualTo(*line->m_line) ? 1 : 0;
}

int omMathLine_o::get_StartPoint(omMathPoint** out)
{
  if (out == nullptr)
    return 0;
  *out = new omMathPoint_o(omWrapperLinks::application(), m_line->pointOnLine());
  return 1;
}

int omMathLine_o::put_StartPoint(omMathPoint* point)
{
  omMathPoint_o* start = asValue<omMathPoint_o>(point);
  if (start == nullptr)
    return 0;
  // The end is read from the old geometry before rebuild() replaces it; parameter 1.0 is the
  // second of the two defining points. Putting the start of a segment from (0, 0, 0) to (4, 0, 0)
  // at (1, 0, 0) keeps the end at (4, 0, 0).
  rebuild(start->point(), m_line->evalPoint(1.0));
  return 1;
}

int omMathLine_o::get_EndPoint(omMathPoint** out)
{
  if (out == nullptr)
    return 0;
  *out = new omMathPoint_o(omWrapperLinks::application(), m_line->evalPoint(1.0));
  return 1;
}

int omMathLine_o::put_EndPoint(omMathPoint* point)
{
  omMathPoint_o* end = asValue<omMathPoint_o>(point);
  if (end == nullptr)
    return 0;
  // The start stays and the end moves, so a ray or an endless line turns about its start.
  rebuild(m_line->pointOnLine(), end->point());
  return 1;
}

int omMathLine_o::GetType(omMathLineType_e* out)
{
  if (out == nullptr)
    return 0;
  *out = m_kind;
  return 1;
}

int omMathLine_o::GetDirection(omMathVector** out)
{
  if (out == nullptr)
    return 0;
  *out = new omMathVector_o(omWrapperLinks::application(), m_line->direction());
  return 1;
}

// Only a segment has a length.
int omMathLine_o::GetLength(double* out)
{
  if (out == nullptr)
    return 0;
  *out = 0.0;
  // A ray or an endless line is a failure, yet *out already holds 0.0, so the caller isn't left
  // with a stale number.
  if (m_kind != static_cast<omMathLineType_e>(1))
    return 0;
  *out = m_line->length();
  return 1;
}

int omMathLine_o::IsParallelToLine(omMathLine* other, double tolerance, bool* out)
{
  omMathLine_o* line = asValue<omMathLine_o>(other);
  if (line == nullptr || out == nullptr)
    return 0;
  *out = m_line->isParallelTo(*line->m_line, toleranceOf(tolerance));
  return 1;
}

int omMathLine_o::IsPerpendicularToLine(omMathLine* other, double tolerance, bool* out)
{
  omMathLine_o* line = asValue<omMathLine_o>(other);
  if (line == nullptr || out == nullptr)
    return 0;
  *out = m_line->isPerpendicularTo(*line->m_line, toleranceOf(tolerance));
  return 1;
}

int omMathLine_o::TransformBy(omMathTransform* transform)
{
  omMathTransform_o* matrix = asValue<omMathTransform_o>(transform);
  if (matrix == nullptr)
    return 0;
  // The line is transformed in place, and an error from the library becomes the answer 0.
  try
  {
    m_line->transformBy(matrix->matrix());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// No crossing (parallel, skew or apart): 1 with null.
int omMathLine_o::IntersectWithLinearObject(omMathLine* other, omMathPoint** out)
{
  omMathLine_o* line = asValue<omMathLine_o>(other);
  if (line == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  OdGePoint3d crossing;
  if (m_line->intersectWith(*line->m_line, crossing))
    *out = new omMathPoint_o(omWrapperLinks::application(), crossing);
  return 1;
}

int omMathLine_o::GetClosestPointTo(omMathPoint* point, omMathPoint** out)
{
  omMathPoint_o* from = asValue<omMathPoint_o>(point);
  if (from == nullptr || out == nullptr)
    return 0;
  // *out is assigned only after the library has found the point; on an error it keeps its former
  // value.
  try
  {
    *out = new omMathPoint_o(omWrapperLinks::application(), m_line->closestPointTo(from->point()));
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omMathLine_o::IntersectWithPlane(omMathPlane* plane, omMathPoint** out)
{
  const OdGePlane* with = omMathPlane_o::valueOf(plane);
  if (with == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  OdGePoint3d crossing;
  // Missing the plane is not a failure: the answer is 1 and *out stays null, so callers test the
  // pointer as well.
  if (m_line->intersectWith(*with, crossing))
    *out = omNewMathPoint(crossing);
  return 1;
}

namespace
{
// Has the signature that omClosestPair expects of a crossing test. The casts are unchecked, so it
// may be passed only where both curves are known to be straight.
bool linesCross(const OdGeCurve3d& mine, const OdGeCurve3d& other, OdGePoint3d& point)
{
  return static_cast<const OdGeLinearEnt3d&>(mine).intersectWith(static_cast<const OdGeLinearEnt3d&>(other), point);
}
} // namespace

int omMathLine_o::GetClosestPointToLinearObject(omMathLine* other, omMathPoint** onOther, omMathPoint** onThis)
{
  const omMathLine_o* line = valueOf(other);
  if (line == nullptr)
    return 0;
  return omClosestPair(*m_line, *line->m_line, &linesCross, onOther, onThis);
}

// An arc of no radius is its centre; otherwise a crossing, else the closest pair.
int omMathLine_o::GetClosestPointToCircArc(omMathCircArc* arc, omMathPoint** onArc, omMathPoint** onThis)
{
  const OdGeCircArc3d* with = omMathCircArc_o::valueOf(arc);
  if (with == nullptr || onArc == nullptr || onThis == nullptr)
    return 0;
  // A circle this small is treated as a point. With its centre at (3, 4, 0) and a line along the x
  // axis, the pair is (3, 4, 0) on the arc and (3, 0, 0) on the line.
  if (with->radius() < 1e-10)
  {
    *onArc = omNewMathPoint(with->center());
    *onThis = omNewMathPoint(m_line->closestPointTo(with->center()));
    return 1;
  }
  return omClosestPair(*m_line, *with, &omMathCurveCrossing, onArc, onThis);
}

int omMathLine_o::GetClosestPointToEllipArc(omMathEllipArc* arc, omMathPoint** onArc, omMathPoint** onThis)
{
  const OdGeEllipArc3d* with = omMathEllipArc_o::valueOf(arc);
  if (with == nullptr)
    return 0;
  // Unlike a circle with an ellipse, a line with an ellipse is a pair that omMathCurveCrossing can
  // test, so crossings are tried before the search.
  return omClosestPair(*m_line, *with, &omMathCurveCrossing, onArc, onThis);
}
