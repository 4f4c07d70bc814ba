#include "omPolyLine_o.h"

omPolyLine_o::omPolyLine_o(omObject* parent, const OdDbObjectId& id) : omCurveImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(27));
}

omPolyLine_o::omPolyLine_o(omObject* parent, const OdSmartPtr<OdDbCurve>& polyline)
  : omCurveImpl(parent, OdDbObjectPtr(polyline.get()))
{
  setOmType(static_cast<omObjectType_e>(27));
}

omPolyLine3D_o::omPolyLine3D_o(omObject* parent, const OdDbObjectId& id) : omCurveImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(65));
}

omPolyLine3D_o::omPolyLine3D_o(omObject* parent, const OdSmartPtr<OdDb3dPolyline>& polyline)
  : omCurveImpl(parent, OdDbObjectPtr(polyline.get()))
{
  setOmType(static_cast<omObjectType_e>(65));
}
