// The wrappers of a planar polyline (type code 27: a light-weight or a 2-D
// polyline, opened as a curve) and of a 3-D polyline (type code 65). Their
// common object, entity and curve operations are the templates'; their own
// vertex operations are not built yet and answer 0 from the default bases.
#pragma once

#include "omCurveImpl.h"
#include "omPolyLine3D_u.h"
#include "omPolyLine_u.h"

#include <kit/Db3dPolyline.h>

class omPolyLine_o : public omCurveImpl<omPolyLine_u, OdDbCurve>
{
public:
  omPolyLine_o(omObject* parent, const OdDbObjectId& id);
  omPolyLine_o(omObject* parent, const OdSmartPtr<OdDbCurve>& polyline);

  int get_LineScale(double* out) override { return omCurveImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl::put_LineScale(scale); }
};

class omPolyLine3D_o : public omCurveImpl<omPolyLine3D_u, OdDb3dPolyline>
{
public:
  omPolyLine3D_o(omObject* parent, const OdDbObjectId& id);
  omPolyLine3D_o(omObject* parent, const OdSmartPtr<OdDb3dPolyline>& polyline);

  int get_LineScale(double* out) override { return omCurveImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl::put_LineScale(scale); }
};
