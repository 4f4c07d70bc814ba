/*
 * Turns measurements and entities into translated, multi-line text, with lengths and angles
 * written by the units formatter the caller passes in. Entity text is a common header followed by
 * a body chosen by the entity's class, and those bodies write their points through the same
 * function that serves callers directly. Nothing is stored between calls and the entities are only
 * read. The entity and distance texts begin with a line break, while the point text has none, so
 * it can be embedded in a longer line.
 */
#include "KrEntityListing.h"

#include <kernel/KrUnitsFormatter.h>

#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbHandle.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

QString tr(const char* text) { return QCoreApplication::translate("CKrListCommand", text); }

QString linear(const CKrUnitsFormatter& units, double value) { return units.FormatLinear(value).toQString(); }

QString angle(const CKrUnitsFormatter& units, double radians) { return units.FormatAngle(radians).toQString(); }

// Prefers the DXF name and falls back to the class name when the DXF name is empty; without class
// information the generic label is used.
QString kindOf(const OdDbEntity* entity)
{
  OdRxClass* cls = entity->isA();
  if (!cls)
    return tr("ENTITY");
  const OdString dxf = cls->dxfName();
  return QString::fromStdWString(std::wstring((dxf.isEmpty() ? cls->name() : dxf).c_str()));
}

QString spaceOf(const OdDbEntity* entity)
{
  const OdDbDatabase* database = entity->database();
  if (database && entity->ownerId() == database->getModelSpaceId())
    return tr("Model space");
  return tr("Paper space");
}

QString header(const OdDbEntity* entity)
{
  const QString layer = QString::fromStdWString(std::wstring(entity->layer().c_str()));
  const QString handle = QString::fromStdWString(std::wstring(entity->objectId().getHandle().ascii().c_str()));
  // The seven strings go in through one arg call, which substitutes in a single pass, so a layer
  // named "A%5" is printed as it is and not filled in again.
  return QStringLiteral("\n%1  %2 \"%3\"  %4: %5  %6 = %7")
      .arg(kindOf(entity), tr("Layer:"), layer, tr("Space"), spaceOf(entity), tr("Handle"), handle);
}

QString lineText(const CKrUnitsFormatter& units, const OdDbLine* line)
{
  const OdGePoint3d a = line->startPoint(), b = line->endPoint();
  // atan2 takes both differences, which keeps the quadrant: a line from (0,0) to (-1,1) gives 135
  // degrees, not -45.
  return QStringLiteral("\n  %1 %2\n  %3 %4\n  %5 = %6,  %7 = %8")
      .arg(tr("from point,"), KrPointText(units, a), tr("to point,"), KrPointText(units, b), tr("Length"),
           linear(units, a.distanceTo(b)), tr("Angle in XY Plane"),
           angle(units, std::atan2(b.y - a.y, b.x - a.x)));
}

QString circleText(const CKrUnitsFormatter& units, const OdDbCircle* circle)
{
  const double r = circle->radius();
  return QStringLiteral("\n  %1 %2\n  %3 = %4\n  %5 = %6\n  %7 = %8")
      .arg(tr("center point,"), KrPointText(units, circle->center()), tr("Radius"), linear(units, r),
           tr("Circumference"), linear(units, 2.0 * kPi * r), tr("Area"), linear(units, kPi * r * r));
}

QString polylineText(const CKrUnitsFormatter& units, const OdDbPolyline* polyline)
{
  QString text = QStringLiteral("\n  %1").arg(polyline->isClosed() ? tr("Closed") : tr("Open"));
  for (unsigned int i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d point;
    polyline->getPointAt(i, point);
    text += QStringLiteral("\n  %1 %2").arg(tr("at point"), KrPointText(units, point));
  }
  // A query that fails leaves its figure at 0, so the vertices are still listed with the summary
  // line after them.
  double area = 0.0, endParam = 0.0, length = 0.0;
  if (polyline->getArea(area) != eOk)
    area = 0.0;
  // The length is the distance along the curve at its end parameter, so the parameter must be
  // obtained first; the || skips the second call when that fails.
  if (polyline->getEndParam(endParam) != eOk || polyline->getDistAtParam(endParam, length) != eOk)
    length = 0.0;
  // The sign of the area is dropped, so the direction in which the vertices run does not show.
  return text + QStringLiteral("\n  %1 = %2,  %3 = %4")
                    .arg(tr("Area"), linear(units, std::fabs(area)), tr("Length"), linear(units, length));
}
} // namespace

QString KrPointText(const CKrUnitsFormatter& units, const OdGePoint3d& point)
{
  return QStringLiteral("X = %1     Y = %2     Z = %3")
      .arg(linear(units, point.x), linear(units, point.y), linear(units, point.z));
}

QString KrDistanceText(const CKrUnitsFormatter& units, const OdGePoint3d& a, const OdGePoint3d& b)
{
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  // For a = (0,0,0) and b = (3,4,12), planar is 5, the distance 13, the angle in the plane about
  // 53.13 degrees and the angle from it about 67.38. When b is straight above a, planar is 0, so
  // the first angle is set to 0 and the second is 90 degrees.
  const double planar = std::hypot(dx, dy);
  const double inPlane = planar > 0.0 ? std::atan2(dy, dx) : 0.0;
  const double fromPlane = std::atan2(dz, planar);
  // One arg call takes at most nine strings: the first fills %1 to %9 and the second %10 to %12.
  return QStringLiteral("\n%1 = %2,  %3 = %4,  %5 = %6\n%7 = %8,  %9 = %10,  %11 = %12")
      .arg(tr("Distance"), linear(units, a.distanceTo(b)), tr("Angle in XY Plane"), angle(units, inPlane),
           tr("Angle from XY Plane"), angle(units, fromPlane), tr("Delta X"), linear(units, dx), tr("Delta Y"))
      .arg(linear(units, dy), tr("Delta Z"), linear(units, dz));
}

QString KrEntityListText(const CKrUnitsFormatter& units, const OdDbEntity* entity)
{
  if (!entity)
    return QString();
  QString text = header(entity);
  // An entity of another class gets the header alone.
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(entity))
    text += lineText(units, line);
  else if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(entity))
    text += circleText(units, circle);
  else if (const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(entity))
    text += polylineText(units, polyline);
  return text;
}
