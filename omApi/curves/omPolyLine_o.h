// The wrappers of a planar polyline (type code 27: a light-weight or a 2-D
// polyline, opened as a curve, whose kind may change under the same id) and
// of a 3-D polyline (type code 65). Their common object, entity and curve
// operations are the templates'. Every change opens the polyline for write
// through the entity level and is refused when that open is not writable (a
// locked layer), vertex changes included. Coordinates of a planar polyline
// are in its own plane (x, y) at its elevation, for both kinds.
#pragma once

#include "object/omCurveImpl.h"
#include "omPolyLine3D_u.h"
#include "omPolyLine_u.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbPolyline.h>

class omPolyLine_o : public omCurveImpl<omPolyLine_u, OdDbCurve>
{
public:
  omPolyLine_o(omObject* parent, const OdDbObjectId& id);
  omPolyLine_o(omObject* parent, const OdSmartPtr<OdDbCurve>& polyline);

  int get_LineScale(double* out) override { return omCurveImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl::put_LineScale(scale); }

  int get_GlobalWidth(double* out) override;
  int put_GlobalWidth(double width) override;
  int get_Closed(bool* out) override { return getClosed(out); }
  int put_Closed(bool closed) override;
  int get_LineStyleGeneration(bool* out) override;
  int put_LineStyleGeneration(bool on) override;
  int get_Elevation(double* out) override;
  int put_Elevation(double elevation) override;
  int get_Thickness(double* out) override;
  int put_Thickness(double thickness) override;
  int get_Type(omPolyLine2DType_e* out) override;
  int GetNormal(omMathVector** out) override;
  int SetNormal(omMathVector* normal) override;

  int GetVerticesCount(long* count) override;
  int GetVertexCoordinate(long index, double* x, double* y, bool* found) override;
  int GetSegmentStartWidth(long index, double* width, bool* found) override { return getWidth(index, width, found, true); }
  int GetSegmentEndWidth(long index, double* width, bool* found) override { return getWidth(index, width, found, false); }
  int SetVertexCoordinate(long index, double x, double y, bool* done) override;
  int SetSegmentStartWidth(long index, double width, bool* done) override { return setWidth(index, width, done, true); }
  int SetSegmentEndWidth(long index, double width, bool* done) override { return setWidth(index, width, done, false); }
  int GetSegmentAngle(long index, double* angle, bool* found) override;
  int SetSegmentAngle(long index, double angle, bool* done) override;
  int GetSegmentType(long index, omPolyLineSegmentType_e* type) override;
  int AddVertexAfter(long index, double x, double y, bool* done) override;
  int RemoveVertex(long index) override;
  int Straighten(long first, long second) override;

  int Split(long index, omPolyLine** piece, bool* done) override;
  int Fit(bool* done) override { return fit(done, false); }
  int Spline(bool* done) override { return fit(done, true); }
  int Decurve(bool* done) override;
  int JoinLine(omLine* line, bool* done) override;
  int JoinCircleArc(omCircleArc* arc, bool* done) override;
  int JoinPolyLine(omPolyLine* other, bool* done) override;

  // The 2-D polyline of the id, a light-weight one converted in its place
  // (the wrappers of the id follow); null for anything else.
  OdSmartPtr<OdDb2dPolyline> ConvertTo2D(const OdDbObjectId& id);
  // The light-weight polyline in place of the 2-D one (its fitting removed).
  static OdSmartPtr<OdDbPolyline> ConvertToSimple(const OdSmartPtr<OdDb2dPolyline>& polyline);

  // The polyline opened for write, null unless it really is writable.
  OdDbCurvePtr openWritable();

private:
  OdDbCurvePtr openCurveFor(bool forWrite);
  int getWidth(long index, double* width, bool* found, bool start);
  int setWidth(long index, double width, bool* done, bool start);
  int fit(bool* done, bool spline);
  int splitPlanar(const OdDbCurvePtr& curve, long index, omPolyLine** piece);
  template <class Join>
  int join(omObject* other, bool* done, Join work);
};

class omPolyLine3D_o : public omCurveImpl<omPolyLine3D_u, OdDb3dPolyline>
{
public:
  omPolyLine3D_o(omObject* parent, const OdDbObjectId& id);
  omPolyLine3D_o(omObject* parent, const OdSmartPtr<OdDb3dPolyline>& polyline);

  int get_LineScale(double* out) override { return omCurveImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omCurveImpl::put_LineScale(scale); }

  int get_Closed(bool* out) override { return getClosed(out); }
  int put_Closed(bool closed) override;
  int get_FitSmooth(omPolyLine3DFitSmooth_e* out) override;
  int put_FitSmooth(omPolyLine3DFitSmooth_e fit) override;
  int GetVerticesCount(long* count) override;
  int GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* done) override;
  int AddVertexAfter(long index, double x, double y, double z, bool* done) override;
  int Split(long index, omPolyLine3D** piece, bool* done) override;
  int Decurve(bool* done) override { return curve(done, false); }
  int Spline(bool* done) override { return curve(done, true); }
  int RemoveVertex(long index) override;
  int Straighten(long first, long second) override;

private:
  OdDb3dPolylinePtr open(bool forWrite);
  int curve(bool* done, bool spline);
};
