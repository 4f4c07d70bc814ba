// The wrapper of an ellipse or elliptical arc (type code 26).
#pragma once

#include "object/omCurveImpl.h"
#include "omEllipseArc_f.h"
#include "omEllipseArc_u.h"

#include <kit/DbEllipse.h>

class omEllipseArc_o : public omEllipseArc_f<omCurveImpl<omEllipseArc_u, OdDbEllipse>>
{
public:
  omEllipseArc_o(omObject* parent, const OdDbObjectId& id);
  omEllipseArc_o(omObject* parent, const OdSmartPtr<OdDbEllipse>& ellipse);

  int GetCenter(double* x, double* y, double* z) override;
  int SetCenter(double x, double y, double z) override;
  int get_MajorRadius(double* out) override;
  // Keeps the centre, normal, axis direction, minor radius and angles; a
  // negative radius turns the major axis round.
  int put_MajorRadius(double radius) override;
  int get_MinorRadius(double* out) override;
  int put_MinorRadius(double radius) override;
  int GetStartPoint(double* x, double* y, double* z) override { return endPoint(x, y, z, true); }
  int GetEndPoint(double* x, double* y, double* z) override { return endPoint(x, y, z, false); }
  int GetNormal(omMathVector** out) override;
  int get_LineScale(double* out) override { return omCurveImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl::put_LineScale(scale); }
  // Not in the interface: whether the curve closes (the sketch manager's extend check).
  int get_Closed(bool* out) { return getClosed(out); }

private:
  static OdDbEllipse* kit(OdDbEntity* entity) { return static_cast<OdDbEllipse*>(entity); }
  int endPoint(double* x, double* y, double* z, bool start);
};
