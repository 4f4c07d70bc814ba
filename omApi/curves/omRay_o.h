// The wrappers of a ray (type code 28) and of an infinite line (type code
// 29): a base point and a unit direction, whose second point is the point at
// distance 1 along it. Their parameter range is unbounded, so they evaluate
// at a parameter by their own rule.
#pragma once

#include "object/omCurveImpl.h"
#include "omInfiniteLine_u.h"
#include "omRay_u.h"

#include <kit/DbRay.h>
#include <kit/DbXline.h>

class omMathLine;

template <class U, class Kit>
class omStraightCurve : public omCurveImpl<U, Kit>
{
public:
  using omCurveImpl<U, Kit>::omCurveImpl;

  // A parameter below a ray's start is refused; none is too large. The
  // results of the kit's evaluations are not tested.
  int EvaluateAtParameter(double t, double* x, double* y, double* z, double* distance, QList<double>* first,
                          QList<double>* second) override;
  int get_LineScale(double* out) override { return omCurveImpl<U, Kit>::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl<U, Kit>::put_LineScale(scale); }

protected:
  static Kit* kit(OdDbEntity* entity) { return static_cast<Kit*>(entity); }
  int basePoint(double* x, double* y, double* z);
  int setBasePoint(double x, double y, double z);
  int secondPoint(double* x, double* y, double* z);
  // The direction from the base point to the point, handed to the kit unchanged.
  int setSecondPoint(double x, double y, double z);
  int mathLine(omMathLine** out, int kind);
  int putMathLine(omMathLine* line);
};

class omRay_o : public omStraightCurve<omRay_u, OdDbRay>
{
public:
  omRay_o(omObject* parent, const OdDbObjectId& id);
  omRay_o(omObject* parent, const OdSmartPtr<OdDbRay>& ray);

  int GetBasePoint(double* x, double* y, double* z) override { return basePoint(x, y, z); }
  int SetBasePoint(double x, double y, double z) override { return setBasePoint(x, y, z); }
  int GetThroughPoint(double* x, double* y, double* z) override { return secondPoint(x, y, z); }
  int SetThroughPoint(double x, double y, double z) override { return setSecondPoint(x, y, z); }
  int get_MathLine(omMathLine** out) override { return mathLine(out, 2); }
  int put_MathLine(omMathLine* line) override { return putMathLine(line); }
};

class omInfiniteLine_o : public omStraightCurve<omInfiniteLine_u, OdDbXline>
{
public:
  omInfiniteLine_o(omObject* parent, const OdDbObjectId& id);
  omInfiniteLine_o(omObject* parent, const OdSmartPtr<OdDbXline>& line);

  int GetFirstPoint(double* x, double* y, double* z) override { return basePoint(x, y, z); }
  int SetFirstPoint(double x, double y, double z) override { return setBasePoint(x, y, z); }
  int GetSecondPoint(double* x, double* y, double* z) override { return secondPoint(x, y, z); }
  int SetSecondPoint(double x, double y, double z) override { return setSecondPoint(x, y, z); }
  int get_MathLine(omMathLine** out) override { return mathLine(out, 3); }
  int put_MathLine(omMathLine* line) override { return putMathLine(line); }
};
