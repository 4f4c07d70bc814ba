#include "KrCurveDrawCommands.h"

#include "KrCommandInput.h"
#include "KrCurveShapes.h"
#include "KrObjectPick.h"

#include <kernel/KrDatabase.h>

#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString trEllipse(const char* text) { return QCoreApplication::translate("CKrEllipseCommand", text); }
QString trSpline(const char* text) { return QCoreApplication::translate("CKrSplineCommand", text); }
QString trDonut(const char* text) { return QCoreApplication::translate("CKrDonutCommand", text); }
QString trXline(const char* text) { return QCoreApplication::translate("CKrXlineCommand", text); }

void writeLine(CKrCommandInput& input, const QString& text) { input.write(QLatin1Char('\n') + text); }

// A point other than the base point, asked again until one is; false on Enter.
bool distinctPoint(CKrCommandInput& input, const QString& text, const OdGePoint3d& base, OdGePoint3d& result,
                   const QString& refusal)
{
  for (;;)
  {
    if (!input.point(text, CKrKeywords(), result, &base).isValue())
      return false;
    if (!result.isEqualTo(base))
      return true;
    writeLine(input, refusal);
  }
}

// ---------------------------------------------------------------------------
// ELLIPSE

// The second axis: a distance from the centre, or Rotation about the first
// axis; false when the user ends.
bool ellipseOtherAxis(CKrCommandInput& input, const OdGePoint3d& center, CKrEllipseAxes& axes)
{
  const CKrKeywords rotation(trEllipse("Rotation"), QStringLiteral("Rotation"));
  for (;;)
  {
    double value = 0.0;
    const CKrAnswer answer =
        input.distance(trEllipse("Specify distance to other axis"), rotation, 0.0, false, value, &center);
    if (answer.isEnter())
      return false;
    if (answer.is(0))
    {
      const CKrAnswer turned = input.angle(trEllipse("Specify rotation around major axis"), CKrKeywords(), 0.0,
                                           false, value, &center);
      if (!turned.isValue())
        return false;
      if (KrEllipseAxesByRotation(axes.first, value, axes))
        return true;
      writeLine(input, trEllipse("The rotation must be from 0 to 89.4 degrees."));
      continue;
    }
    if (answer.isValue() && KrEllipseAxesByDistance(axes.first, value, axes))
      return true;
    writeLine(input, trEllipse("The value must be greater than zero."));
  }
}

// Start and end angles from the first axis; false when the user ends.
bool ellipseArcAngles(CKrCommandInput& input, const OdGePoint3d& center, double& start, double& end)
{
  return input.angle(trEllipse("Specify start angle"), CKrKeywords(), 0.0, false, start, &center).isValue() &&
         input.angle(trEllipse("Specify end angle"), CKrKeywords(), 0.0, false, end, &center).isValue();
}

// The centre and the first half axis, by its two ends or by Center; false when the user ends.
bool ellipseFirstAxis(CKrCommandInput& input, bool& arc, OdGePoint3d& center, OdGeVector3d& half)
{
  const CKrKeywords firstWords(trEllipse("Arc Center"), QStringLiteral("Arc Center"));
  const CKrKeywords centerWord(trEllipse("Center"), QStringLiteral("Center"));
  const QString noLength = trEllipse("The axis must have a length.");
  OdGePoint3d a, b;
  CKrAnswer answer = input.point(trEllipse("Specify axis endpoint of ellipse"), firstWords, a);
  if (answer.is(0))
  {
    arc = true;
    answer = input.point(trEllipse("Specify axis endpoint of elliptical arc"), centerWord, a);
    if (answer.is(0))
      answer.keyword = 1;
  }
  if (answer.is(1))
  {
    if (!input.point(trEllipse("Specify center of ellipse"), CKrKeywords(), center).isValue() ||
        !distinctPoint(input, trEllipse("Specify endpoint of axis"), center, b, noLength))
      return false;
    half = b - center;
    return true;
  }
  if (!answer.isValue() || !distinctPoint(input, trEllipse("Specify other endpoint of axis"), a, b, noLength))
    return false;
  center = a + (b - a) / 2.0;
  half = b - center;
  return true;
}

// ---------------------------------------------------------------------------
// SPLINE

// Fit points until Enter or Close; false when the user ends before two.
bool splineFitPoints(CKrCommandInput& input, CKrSplineInput& spline)
{
  const CKrKeywords tolerance(trSpline("Fit"), QStringLiteral("Fit"));
  const CKrKeywords closeTolerance(trSpline("Close Fit"), QStringLiteral("Close Fit"));
  OdGePoint3d point;
  if (!input.point(trSpline("Specify first point"), CKrKeywords(), point).isValue())
    return false;
  spline.points.push_back(point);
  for (;;)
  {
    const bool canClose = spline.points.size() >= 3;
    const CKrKeywords& words = canClose ? closeTolerance : tolerance;
    const CKrAnswer answer = input.point(trSpline("Specify next point"), words, point, &spline.points.back());
    if (answer.isEnter())
      return spline.points.size() >= 2;
    if (answer.is(words.global.size() - 1)) // Fit tolerance
    {
      double value = spline.tolerance;
      if (input.distance(trSpline("Specify fit tolerance"), CKrKeywords(), value, true, value).isValue() &&
          value >= 0.0)
        spline.tolerance = value;
      else if (value < 0.0)
        writeLine(input, trSpline("The value must not be negative."));
      continue;
    }
    if (answer.is(0) && canClose)
    {
      spline.closed = true;
      return true;
    }
    if (!answer.isValue())
      continue;
    if (point.isEqualTo(spline.points.back()))
      writeLine(input, trSpline("The point is the last point again."));
    else
      spline.points.push_back(point);
  }
}

// A tangent direction from the point, or none on Enter.
OdGeVector3d splineTangent(CKrCommandInput& input, const QString& text, const OdGePoint3d& at)
{
  OdGePoint3d point;
  if (!input.point(text, CKrKeywords(), point, &at).isValue() || point.isEqualTo(at))
    return OdGeVector3d();
  return (point - at).normal();
}

// ---------------------------------------------------------------------------
// DONUT

double drawingValue(OdDbDatabase* database, double (CKrDatabase::*get)() const, double fallback)
{
  CKrDatabase* own = dynamic_cast<CKrDatabase*>(database);
  return own ? (own->*get)() : fallback;
}

// The inside and outside diameters, asked again until they make a ring.
bool donutDiameters(CKrCommandInput& input, double& inside, double& outside)
{
  for (;;)
  {
    double in = inside, out = outside;
    if (input.distance(trDonut("Specify inside diameter of donut"), CKrKeywords(), inside, true, in).isEnter())
      in = inside;
    if (!(in >= 0.0) || !std::isfinite(in))
    {
      writeLine(input, trDonut("The inside diameter must not be negative."));
      continue;
    }
    const double offered = outside > in ? outside : in + 1.0;
    if (input.distance(trDonut("Specify outside diameter of donut"), CKrKeywords(), offered, true, out).isEnter())
      out = offered;
    if (!(out > in) || !std::isfinite(out))
    {
      writeLine(input, trDonut("The outside diameter must be greater than the inside diameter."));
      continue;
    }
    inside = in;
    outside = out;
    return true;
  }
}

// ---------------------------------------------------------------------------
// XLINE and RAY

void addXline(OdDbDatabase* database, const OdGePoint3d& base, const OdGeVector3d& direction)
{
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(base);
  xline->setUnitDir(direction.normal());
  KrAppendToCurrentSpace(database, xline.get());
}

// Through points until Enter, each an infinite line through the base along
// the point's direction (or along the fixed one when given, then through the point).
void xlinesThrough(OdDbDatabase* database, CKrCommandInput& input, const OdGePoint3d* base,
                   const OdGeVector3d* direction)
{
  for (;;)
  {
    OdGePoint3d point;
    if (!input.point(trXline("Specify through point"), CKrKeywords(), point, base).isValue())
      return;
    if (direction)
      addXline(database, point, *direction);
    else if (point.isEqualTo(*base))
      writeLine(input, trXline("The through point must differ from the first point."));
    else
      addXline(database, *base, point - *base);
  }
}

void xlinesByAngle(OdDbDatabase* database, CKrCommandInput& input)
{
  double angle = 0.0;
  const CKrAnswer answer = input.angle(trXline("Enter angle of xline"), CKrKeywords(), 0.0, true, angle);
  if (answer.isEnter())
    angle = 0.0;
  else if (!answer.isValue())
    return;
  const OdGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
  xlinesThrough(database, input, nullptr, &direction);
}

void xlinesBisecting(OdDbDatabase* database, CKrCommandInput& input)
{
  OdGePoint3d vertex, start, end;
  if (!input.point(trXline("Specify angle vertex point"), CKrKeywords(), vertex).isValue() ||
      !distinctPoint(input, trXline("Specify angle start point"), vertex, start,
                     trXline("The point must differ from the vertex.")))
    return;
  for (;;)
  {
    if (!distinctPoint(input, trXline("Specify angle end point"), vertex, end,
                       trXline("The point must differ from the vertex.")))
      return;
    addXline(database, vertex, KrBisector(vertex, start, end));
  }
}

void xlinesOffset(OdEdCommandContext* context, OdDbDatabase* database, CKrCommandInput& input);
} // namespace

// ---------------------------------------------------------------------------

OdString CKrEllipseCommand::globalName() const { return L"ELLIPSE"; }

void CKrEllipseCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  bool arc = false;
  OdGePoint3d center;
  CKrEllipseAxes axes;
  if (!ellipseFirstAxis(input, arc, center, axes.first) || !ellipseOtherAxis(input, center, axes))
    return;
  double start = 0.0, end = 0.0;
  if (arc && !ellipseArcAngles(input, center, start, end))
    return;
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  const CKrEllipseAngles angles = KrEllipseArcAngles(axes, start, end, arc);
  if (ellipse->set(center, OdGeVector3d::kZAxis, axes.major, axes.ratio, angles.start, angles.end) != eOk)
  {
    writeLine(input, trEllipse("The axes do not define an ellipse."));
    return;
  }
  KrAppendToCurrentSpace(database, ellipse.get());
}

// ---------------------------------------------------------------------------

OdString CKrSplineCommand::globalName() const { return L"SPLINE"; }

void CKrSplineCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  CKrSplineInput spline;
  if (!splineFitPoints(input, spline))
    return;
  if (spline.closed)
    spline.startTangent = spline.endTangent = splineTangent(input, trSpline("Specify tangent"), spline.points[0]);
  else
  {
    spline.startTangent = splineTangent(input, trSpline("Specify start tangent"), spline.points.front());
    spline.endTangent = splineTangent(input, trSpline("Specify end tangent"), spline.points.back());
  }
  OdDbSplinePtr curve = OdDbSpline::createObject();
  try
  {
    KrFillSpline(spline, curve.get());
  }
  catch (const OdError&)
  {
    writeLine(input, trSpline("No spline passes through these points."));
    return;
  }
  KrAppendToCurrentSpace(database, curve.get());
}

// ---------------------------------------------------------------------------

OdString CKrDonutCommand::globalName() const { return L"DONUT"; }

void CKrDonutCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  double inside = drawingValue(database, &CKrDatabase::getDONUTID, 0.5);
  double outside = drawingValue(database, &CKrDatabase::getDONUTOD, 1.0);
  if (!donutDiameters(input, inside, outside))
    return;
  if (CKrDatabase* own = dynamic_cast<CKrDatabase*>(database))
  {
    own->setDONUTID(inside);
    own->setDONUTOD(outside);
  }
  for (;;)
  {
    OdGePoint3d center;
    if (!input.point(trDonut("Specify center of donut or <exit>"), CKrKeywords(), center).isValue())
      return;
    const CKrDonut donut = KrDonutOutline(center, inside, outside);
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < 2; ++i)
      polyline->addVertexAt(i, donut.vertices[i].point, donut.vertices[i].bulge);
    polyline->setClosed(true);
    polyline->setConstantWidth(donut.width);
    polyline->setElevation(center.z);
    KrAppendToCurrentSpace(database, polyline.get());
  }
}

// ---------------------------------------------------------------------------

OdString CKrXlineCommand::globalName() const { return L"XLINE"; }

void CKrXlineCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const CKrKeywords kinds(trXline("Hor Ver Ang Bisect Offset"), QStringLiteral("Hor Ver Ang Bisect Offset"));
  OdGePoint3d base;
  const CKrAnswer answer = input.point(trXline("Specify a point"), kinds, base);
  if (answer.isValue())
    xlinesThrough(database, input, &base, nullptr);
  else if (answer.is(0) || answer.is(1))
  {
    const OdGeVector3d direction = answer.is(0) ? OdGeVector3d::kXAxis : OdGeVector3d::kYAxis;
    xlinesThrough(database, input, nullptr, &direction);
  }
  else if (answer.is(2))
    xlinesByAngle(database, input);
  else if (answer.is(3))
    xlinesBisecting(database, input);
  else if (answer.is(4))
    xlinesOffset(context, database, input);
}

// ---------------------------------------------------------------------------

OdString CKrRayCommand::globalName() const { return L"RAY"; }

void CKrRayCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  OdGePoint3d start;
  if (!input.point(trXline("Specify start point"), CKrKeywords(), start).isValue())
    return;
  for (;;)
  {
    OdGePoint3d through;
    if (!distinctPoint(input, trXline("Specify through point"), start, through,
                       trXline("The through point must differ from the start point.")))
      return;
    OdDbRayPtr ray = OdDbRay::createObject();
    ray->setBasePoint(start);
    ray->setUnitDir((through - start).normal());
    KrAppendToCurrentSpace(database, ray.get());
  }
}

// ---------------------------------------------------------------------------

namespace
{
// The line of a line, an xline or a ray: a point on it and its direction.
bool lineOf(const OdDbEntity* entity, OdGePoint3d& point, OdGeVector3d& direction)
{
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(entity))
  {
    point = line->startPoint();
    direction = line->endPoint() - point;
  }
  else if (const OdDbXline* xline = dynamic_cast<const OdDbXline*>(entity))
  {
    point = xline->basePoint();
    direction = xline->unitDir();
  }
  else if (const OdDbRay* ray = dynamic_cast<const OdDbRay*>(entity))
  {
    point = ray->basePoint();
    direction = ray->unitDir();
  }
  else
    return false;
  return !direction.isZeroLength();
}

// Offset: a distance or Through, then lines and sides until Enter; each an
// infinite line parallel to the line picked.
void xlinesOffset(OdEdCommandContext* context, OdDbDatabase* database, CKrCommandInput& input)
{
  const CKrKeywords through(trXline("Through"), QStringLiteral("Through"));
  double distance = 1.0;
  bool byPoint = false;
  for (;;)
  {
    const CKrAnswer answer = input.distance(trXline("Specify offset distance"), through, distance, true, distance);
    byPoint = answer.is(0);
    if (byPoint || (answer.isValue() && distance > 0.0) || answer.isEnter())
      break;
    writeLine(input, trXline("The value must be greater than zero."));
  }
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d picked, side, on;
    OdGeVector3d direction;
    if (!KrPickObject(context, input, trXline("Select a line object"), id, picked))
      return;
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (!lineOf(entity.get(), on, direction))
    {
      writeLine(input, trXline("The object is not a line, an xline or a ray."));
      continue;
    }
    const QString sideText = byPoint ? trXline("Specify through point") : trXline("Specify side to offset");
    if (!input.point(sideText, CKrKeywords(), side).isValue())
      return;
    OdGePoint3d base;
    if (!KrParallelThrough(on, direction, side, byPoint ? -1.0 : distance, base))
    {
      writeLine(input, trXline("The point lies on the line."));
      continue;
    }
    addXline(database, base, direction);
  }
}
} // namespace
