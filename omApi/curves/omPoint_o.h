// The wrapper of a point entity (type code 25); a point is no curve.
#pragma once

#include "object/omEntityImpl.h"
#include "omPoint_f.h"
#include "omPoint_u.h"

#include <kit/DbPoint.h>

// Holds no geometry of its own. Reads pass a lambda to the inherited get, while writes go through
// change.
class omPoint_o : public omPoint_f<omEntityImpl<omPoint_u, OdDbPoint>>
{
public:
  omPoint_o(omObject* parent, const OdDbObjectId& id);
  omPoint_o(omObject* parent, const OdSmartPtr<OdDbPoint>& point);

  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int get_MathPoint(omMathPoint** out) override;
  int put_MathPoint(omMathPoint* point) override;
  int GetNormal(omMathVector** out) override;
  int SetNormal(omMathVector* normal) override;
  int get_LineScale(double* out) override { return omEntityImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omEntityImpl::put_LineScale(scale); }

private:
  // The cast is unchecked, so the entity must already be known to be a point.
  static OdDbPoint* kit(OdDbEntity* entity) { return static_cast<OdDbPoint*>(entity); }
  // Lets a setter that returns nothing be used with set, which expects a status: it applies the
  // change, then reports eOk.
  template <class Change>
  int change(Change apply)
  {
    return set([&](OdDbEntity* e) {
      apply(kit(e));
      return eOk;
    });
  }
};
