// The wrappers of a circle (type code 22) and of a circular arc (type code 23).
#pragma once

#include "omCircleArc_f.h"
#include "omCircleArc_u.h"
#include "omCircle_f.h"
#include "omCircle_u.h"
#include "object/omCurveImpl.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>

class omMathVector;

// Centre, radius and normal, alike in both kit classes.
template <class U, class Kit>
class omRoundCurve : public omCurveImpl<U, Kit>
{
public:
  using omCurveImpl<U, Kit>::omCurveImpl;

  int GetCenter(double* x, double* y, double* z) override;
  int SetCenter(double x, double y, double z) override;
  int get_Radius(double* out) override { return this->get(out, [](OdDbEntity* e) { return kit(e)->radius(); }); }
  // The kit takes the magnitude: a negative radius is its absolute value.
  int put_Radius(double radius) override;
  int GetNormal(omMathVector** out) override;
  int SetNormal(omMathVector* normal) override;
  int get_LineScale(double* out) override { return omCurveImpl<U, Kit>::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl<U, Kit>::put_LineScale(scale); }

protected:
  static Kit* kit(OdDbEntity* entity) { return static_cast<Kit*>(entity); }
  // Runs a kit setter that reports errors only by raising them.
  template <class Change>
  int change(Change apply)
  {
    return this->set([&](OdDbEntity* e) {
      apply(kit(e));
      return eOk;
    });
  }
};

class omCircle_o : public omCircle_f<omRoundCurve<omCircle_u, OdDbCircle>>
{
public:
  omCircle_o(omObject* parent, const OdDbObjectId& id);
  omCircle_o(omObject* parent, const OdSmartPtr<OdDbCircle>& circle);
};

class omCircleArc_o : public omCircleArc_f<omRoundCurve<omCircleArc_u, OdDbArc>>
{
public:
  omCircleArc_o(omObject* parent, const OdDbObjectId& id);
  omCircleArc_o(omObject* parent, const OdSmartPtr<OdDbArc>& arc);

  // Not in the interface: whether the curve closes (the sketch manager's extend check).
  int get_Closed(bool* out) { return getClosed(out); }
};
