/*
 * Calls desc() on the entity classes and drops the results, so the calls count only for what
 * desc() does when called. OdDbEntity and OdDbCurve go first, ahead of OdDbLine, OdDbRay and
 * OdDbXline, which name OdDbCurve as their parent.
 */
#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbTrace.h>
#include <kit/DbXline.h>

void odDbInitEntityClasses()
{
  OdDbEntity::desc();
  OdDbCurve::desc();
  OdDbLine::desc();
  OdDbRay::desc();
  OdDbXline::desc();
  OdDbCircle::desc();
  OdDbArc::desc();
  OdDbEllipse::desc();
  OdDbSpline::desc();
  OdDbPolyline::desc();
  OdDb2dPolyline::desc();
  OdDb3dPolyline::desc();
  OdDbVertex::desc();
  OdDb2dVertex::desc();
  OdDb3dPolylineVertex::desc();
  OdDbSequenceEnd::desc();
  OdDbPoint::desc();
  OdDbFace::desc();
  OdDbSolid::desc();
  OdDbTrace::desc();
}
