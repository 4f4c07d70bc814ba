// The factory of the geometry value objects (type code 74), one per
// application object, and the distance between two of them.
#pragma once

#include "omMathUtility_u.h"

// Each creator writes its new object through the last parameter and returns an int, so the caller
// provides the pointer variable. CreateTransform counts its values as four rows of four: counted
// from 0, index 7 is row 1, column 3. The class declares no data members of its own, so it keeps
// nothing from one call for the next. The override on each operation ties it to the base: a
// parameter list changed on one side alone stops the build.
class omMathUtility_o : public omMathUtility_u
{
public:
  explicit omMathUtility_o(omObject* parent);

  int IsSame(omMathUtility* other) override;
  // At least 16 values, row after row; further ones are ignored.
  int CreateTransform(const QList<double>& values, omMathTransform** out) override;
  int CreateTransformRotation(omMathPoint* center, omMathVector* axis, double angle, omMathTransform** out) override;
  int CreateTransformMirroringAboutPoint(omMathPoint* point, omMathTransform** out) override;
  int CreateTransformMirroringAboutLine(omMathLine* line, omMathTransform** out) override;
  int CreateTransformMirroringAboutPlane(omMathPlane* plane, omMathTransform** out) override;
  int CreateTransformProjection(omMathPlane* plane, omMathVector* direction, omMathTransform** out) override;
  int CreateTransformScaling(omMathPoint* center, double factor, omMathTransform** out) override;
  int CreateTransformTranslation(omMathVector* offset, omMathTransform** out) override;
  int CreatePoint(double x, double y, double z, omMathPoint** out) override;
  int CreateLine(double x1, double y1, double z1, double x2, double y2, double z2, omMathLineType_e kind,
                 omMathLine** out) override;
  int CreateVector(double x, double y, double z, omMathVector** out) override;
  int CreateXYPlane(omMathPlane** out) override;
  int CreateYZPlane(omMathPlane** out) override;
  int CreateZXPlane(omMathPlane** out) override;
  int CreatePlaneByNormal(omMathPoint* origin, omMathVector* normal, omMathPlane** out) override;
  // The order of u and v matters: u = (1,0,0) and v = (0,1,0) have the cross product (0,0,1), the
  // exchanged pair (0,0,-1), and the compiler accepts either.
  int CreatePlaneByUV(omMathPoint* origin, omMathVector* u, omMathVector* v, omMathPlane** out) override;
  // The first point belongs to the first object, the second to the second;
  // a point argument is handed back itself.
  int Distance(omObject* first, omObject* second, omMathPoint** onFirst, omMathPoint** onSecond,
               double* distance) override;
  int CreateCircle(omMathPoint* center, omMathVector* normal, double radius, omMathCircArc** out) override;
  // radius, start and end are three doubles in a row, so a wrong order still compiles.
  // CreateCircle needs neither the reference vector nor start and end, yet answers with the same
  // type.
  int CreateCircArc(omMathPoint* center, omMathVector* normal, omMathVector* reference, double radius, double start,
                    double end, omMathCircArc** out) override;
  int CreateLineByPointAndDirection(double x, double y, double z, omMathVector* direction, omMathLineType_e kind,
                                    omMathLine** out) override;
  int CreateCircArcBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third,
                             omMathCircArc** out) override;
  int CreateEllipse(omMathPoint* center, omMathVector* major, omMathVector* minor, double majorRadius,
                    double minorRadius, omMathEllipArc** out) override;
  int CreateEllipArc(omMathPoint* center, omMathVector* major, omMathVector* minor, double majorRadius,
                     double minorRadius, double start, double end, omMathEllipArc** out) override;
  // Same parameters and result type as CreateCircArcBy3Points, so the compiler cannot tell when
  // the two calls are exchanged.
  int CreateCircleBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third,
                            omMathCircArc** out) override;
};
