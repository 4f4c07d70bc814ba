// The wrapper of a line segment (type code 21).
#pragma once

#include "object/omCurveImpl.h"
#include "omLine_u.h"

#include <kit/DbLine.h>

// Keeps no line pointer or geometry of its own; every access to the line's own data goes through
// openLine. The first and second point accessors share getPoint and setPoint, where the flag true
// means the start.
class omLine_o : public omCurveImpl<omLine_u, OdDbLine>
{
public:
  omLine_o(omObject* parent, const OdDbObjectId& id);
  omLine_o(omObject* parent, const OdSmartPtr<OdDbLine>& line);

  int GetFirstPoint(double* x, double* y, double* z) override { return getPoint(x, y, z, true); }
  int SetFirstPoint(double x, double y, double z) override { return setPoint(x, y, z, true); }
  int GetSecondPoint(double* x, double* y, double* z) override { return getPoint(x, y, z, false); }
  int SetSecondPoint(double x, double y, double z) override { return setPoint(x, y, z, false); }
  int get_Thickness(double* out) override;
  int put_Thickness(double thickness) override;
  // The base class must be named: an unqualified call would reach this override again and never
  // end.
  int get_LineScale(double* out) override { return omCurveImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl::put_LineScale(scale); }
  int get_MathLine(omMathLine** out) override;
  int put_MathLine(omMathLine* line) override;
  int GetNormal(omMathVector** out) override;
  int SetNormal(omMathVector* normal) override;

private:
  // May return null, so test before use. Hold the result no longer than one operation, as it keeps
  // the line open.
  OdSmartPtr<OdDbLine> openLine(bool forWrite);
  int getPoint(double* x, double* y, double* z, bool first);
  int setPoint(double x, double y, double z, bool first);
};
