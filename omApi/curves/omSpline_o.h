// The wrapper of a spline (type code 66): its fit tolerance, and its control
// and fit points read and moved one at a time (never added or removed).
#pragma once

#include "object/omCurveImpl.h"
#include "omSpline_f.h"
#include "omSpline_u.h"

#include <kit/DbSpline.h>

class omSpline_o : public omSpline_f<omCurveImpl<omSpline_u, OdDbSpline>>
{
public:
  omSpline_o(omObject* parent, const OdDbObjectId& id);
  omSpline_o(omObject* parent, const OdSmartPtr<OdDbSpline>& spline);

  int GetControlPointCoordinate(long index, double* x, double* y, double* z, bool* valid) override
  {
    return getPoint(index, x, y, z, valid, true);
  }
  int SetControlPointCoordinate(long index, double x, double y, double z, bool* valid) override
  {
    return setPoint(index, x, y, z, valid, true);
  }
  int GetFitPointCoordinate(long index, double* x, double* y, double* z, bool* valid) override
  {
    return getPoint(index, x, y, z, valid, false);
  }
  int SetFitPointCoordinate(long index, double x, double y, double z, bool* valid) override
  {
    return setPoint(index, x, y, z, valid, false);
  }
  int get_LineScale(double* out) override { return omCurveImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl::put_LineScale(scale); }

private:
  static OdDbSpline* kit(OdDbEntity* entity) { return static_cast<OdDbSpline*>(entity); }
  // Control points (control true) or fit points; valid agrees with the result.
  int getPoint(long index, double* x, double* y, double* z, bool* valid, bool control);
  int setPoint(long index, double x, double y, double z, bool* valid, bool control);
};
