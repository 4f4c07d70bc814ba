/*
 * Answers two inquiries, the area of outlines or objects and the mass properties of regions, and
 * changes no entity. Outlines given by points and picked objects are both reduced to a Measure, so
 * the printing and the totals treat them alike. An area inquiry ends by storing its result in the
 * database variables, while the region inquiry only writes to the command line. Keyword answers
 * are told apart by their index in the keyword list, so the order of the words in a list and the
 * index tests belong together.
 */
#include "KrAreaCommands.h"

#include "KrCommandInput.h"
#include "KrObjectPick.h"
#include "KrPathGeometry.h"

#include <kernel/KrDatabase.h>

#include <kit/DbCurve.h>
#include <kit/DbLine.h>
#include <kit/DbRay.h>
#include <kit/DbXline.h>
#include <kit/DbRegion.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
// The translation context is spelled out because these are free functions; the texts of each
// command are looked up under its own context.
QString tr(const char* text) { return QCoreApplication::translate("CKrAreaCommand", text); }
QString trMass(const char* text) { return QCoreApplication::translate("CKrMassPropCommand", text); }

// The line break comes first, so a message starts on a new line even after a prompt.
void writeLine(CKrCommandInput& input, const QString& text) { input.write(QLatin1Char('\n') + text); }

// One measured outline or object. Whether it is added or subtracted is not kept here; the sign is
// applied only when the area enters a total.
struct Measure
{
  double area = 0.0;
  double perimeter = 0.0;
};

// The corners from the first one until Enter; Undo takes the last one back.
Measure outlineByPoints(CKrCommandInput& input, const OdGePoint3d& first)
{
  const CKrKeywords undo(tr("Undo"), QStringLiteral("Undo"));
  // The list starts with the first corner and never gets empty, so corners.back() always gives the
  // next prompt a base point.
  std::vector<OdGePoint3d> corners{first};
  for (;;)
  {
    OdGePoint3d next;
    const CKrAnswer answer =
        input.point(tr("Specify next point or press ENTER for total"), undo, next, &corners.back());
    if (answer.isEnter())
      break;
    if (answer.is(0))
    {
      // Undo stops at the first corner: after three corners two undos take back the third and the
      // second, and one more changes nothing.
      if (corners.size() > 1)
        corners.pop_back();
      continue;
    }
    if (answer.isValue())
      corners.push_back(next);
  }
  CKrPath outline;
  outline.closed = true;
  // Only X and Y are used, so corners at different heights are measured by their projection on the
  // world XY plane.
  for (const OdGePoint3d& p : corners)
    outline.vertices.push_back({OdGePoint2d(p.x, p.y), 0.0});
  return {KrPathArea(outline), KrPathLength(outline)};
}

// The area and perimeter of a curve or a region; false (after a message) for other objects.
bool measureObject(CKrCommandInput& input, const OdDbObjectId& id, Measure& measure)
{
  // An id that gives no entity leaves a null pointer here. Both casts below then yield null as
  // well, and the code ends at the message for objects without area.
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
  if (const OdDbRegion* region = dynamic_cast<const OdDbRegion*>(entity.get()))
  {
    if (region->getArea(measure.area) == eOk && region->getPerimeter(measure.perimeter) == eOk)
      return true;
    writeLine(input, tr("The region holds no boundary to measure."));
    return false;
  }
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get());
  double end = 0.0;
  // A straight piece encloses nothing.
  if (entity.isNull() || entity->isKindOf(OdDbLine::desc()) || entity->isKindOf(OdDbXline::desc()) ||
      entity->isKindOf(OdDbRay::desc()))
    curve = nullptr;
  // The distance at the end parameter is the whole length of the curve. For an open curve, such as
  // an arc, that is its own length without a closing side.
  if (curve && curve->getArea(measure.area) == eOk && curve->getEndParam(end) == eOk &&
      curve->getDistAtParam(end, measure.perimeter) == eOk)
  {
    // The sign can depend on the direction in which the curve runs. It is dropped because
    // keepTotal adds or subtracts by mode, and a negative area would reverse that.
    measure.area = std::fabs(measure.area);
    return true;
  }
  writeLine(input, tr("That object has no area."));
  return false;
}

// An object picked and measured; one without area is refused with a
// message and the prompt comes again. False on Enter.
bool pickMeasure(OdEdCommandContext* context, CKrCommandInput& input, Measure& measure)
{
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d picked;
    if (!KrPickObject(context, input, tr("Select objects"), id, picked))
      return false;
    if (measureObject(input, id, measure))
      return true;
  }
}

void writeMeasure(CKrCommandInput& input, const Measure& measure)
{
  writeLine(input, tr("Area = %1, Perimeter = %2").arg(KrFormatReal(measure.area), KrFormatReal(measure.perimeter)));
}

void setVariables(OdDbDatabase* database, double area, double perimeter)
{
  // Only a CKrDatabase has these setters; with a database of another class the values are shown
  // but not stored.
  if (CKrDatabase* own = dynamic_cast<CKrDatabase*>(database))
  {
    own->setAREA(area);
    own->setPERIMETER(perimeter);
  }
}

// Add or Subtract: outlines and objects counted into the total until Enter
// at the first point; the other mode's keyword switches over.
void keepTotal(OdEdCommandContext* context, CKrCommandInput& input, OdDbDatabase* database, bool adding)
{
  const CKrKeywords words(tr("Object Add Subtract"), QStringLiteral("Object Add Subtract"));
  // The total starts at zero in both modes and may go below it: subtracting an area of 6 and then
  // adding one of 10 writes -6 and then 4.
  double total = 0.0;
  Measure last;
  for (;;)
  {
    OdGePoint3d first;
    const QString mode = adding ? tr("(ADD mode) ") : tr("(SUBTRACT mode) ");
    const CKrAnswer answer = input.point(mode + tr("Specify first corner point"), words, first);
    if (answer.isEnter())
      break;
    if (answer.is(1) || answer.is(2))
    {
      // Only the mode changes; the total gathered so far stays.
      adding = answer.is(1);
      continue;
    }
    std::vector<Measure> measures;
    if (answer.isValue())
      measures.push_back(outlineByPoints(input, first));
    else if (answer.is(0))
    {
      OdDbObjectId id;
      OdGePoint3d picked;
      // Objects are counted one after another in the current mode. When picking ends, the corner
      // prompt comes back, and there the mode can be switched.
      while (KrPickObject(context, input, mode + tr("Select objects"), id, picked))
        if (measureObject(input, id, last))
        {
          measures.push_back(last);
          total += adding ? last.area : -last.area;
          writeMeasure(input, last);
          writeLine(input, tr("Total area = %1").arg(KrFormatReal(total)));
        }
      continue;
    }
    for (const Measure& m : measures)
    {
      last = m;
      total += adding ? m.area : -m.area;
      writeMeasure(input, m);
      writeLine(input, tr("Total area = %1").arg(KrFormatReal(total)));
    }
  }
  // Perimeters are not summed: the area variable gets the total, the perimeter variable that of
  // the last item.
  setVariables(database, total, last.perimeter);
}
} // namespace

OdString CKrAreaCommand::globalName() const { return L"AREA"; }

// The inherited flags are not combined in here: kNoUndoRecord is the whole set.
OdUInt32 CKrAreaCommand::flags() const { return kNoUndoRecord; }

void CKrAreaCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const CKrKeywords words(tr("Object Add Subtract"), QStringLiteral("Object Add Subtract"));
  OdGePoint3d first;
  const CKrAnswer answer = input.point(tr("Specify first corner point"), words, first);
  Measure measure;
  if (answer.isValue())
    measure = outlineByPoints(input, first);
  else if (answer.is(0) || answer.isEnter())
  {
    // Object and a plain Enter both lead here. Ending the pick returns before anything is written,
    // so the stored area and perimeter keep their earlier values.
    if (!pickMeasure(context, input, measure))
      return;
  }
  else
  {
    // Index 1 is Add, so Subtract starts with adding false. keepTotal writes and stores its own
    // results, hence the return.
    keepTotal(context, input, database, answer.is(1));
    return;
  }
  writeMeasure(input, measure);
  setVariables(database, measure.area, measure.perimeter);
}

// ---------------------------------------------------------------------------

namespace
{
QString pair(double a, double b) { return KrFormatReal(a) + QStringLiteral("  ") + KrFormatReal(b); }

void writeRegionProperties(CKrCommandInput& input, const OdDbRegion* region)
{
  double perimeter = 0.0, area = 0.0, product = 0.0, moments[2] = {0, 0}, principal[2] = {0, 0}, radii[2] = {0, 0};
  OdGePoint2d centroid, low, high;
  OdGeVector2d axes[2];
  // The properties are taken from the world origin along the world X and Y axes. The moments, the
  // product and the radii therefore change when the region is moved, while the principal moments
  // refer to the centroid.
  if (region->getAreaProp(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, perimeter, area,
                          centroid, moments, product, principal, axes, radii, low, high) != eOk)
  {
    writeLine(input, trMass("The region holds no boundary to measure."));
    return;
  }
  writeLine(input, trMass("----------------   REGIONS   ----------------"));
  // The padding inside these texts lines the values up in one column, so a translation has to keep
  // the place of %1.
  writeLine(input, trMass("Area:                    %1").arg(KrFormatReal(area)));
  writeLine(input, trMass("Perimeter:               %1").arg(KrFormatReal(perimeter)));
  writeLine(input, trMass("Bounding box:         X: %1").arg(pair(low.x, high.x)));
  writeLine(input, trMass("                      Y: %1").arg(pair(low.y, high.y)));
  writeLine(input, trMass("Centroid:             X: %1").arg(KrFormatReal(centroid.x)));
  writeLine(input, trMass("                      Y: %1").arg(KrFormatReal(centroid.y)));
  writeLine(input, trMass("Moments of inertia:   X: %1").arg(KrFormatReal(moments[0])));
  writeLine(input, trMass("                      Y: %1").arg(KrFormatReal(moments[1])));
  writeLine(input, trMass("Product of inertia:  XY: %1").arg(KrFormatReal(product)));
  writeLine(input, trMass("Radii of gyration:    X: %1").arg(KrFormatReal(radii[0])));
  writeLine(input, trMass("                      Y: %1").arg(KrFormatReal(radii[1])));
  writeLine(input, trMass("Principal moments and X-Y directions about centroid:"));
  for (int i = 0; i < 2; ++i)
    writeLine(input, trMass("     %1 along [%2]").arg(KrFormatReal(principal[i]), pair(axes[i].x, axes[i].y)));
}
} // namespace

OdString CKrMassPropCommand::globalName() const { return L"MASSPROP"; }

OdUInt32 CKrMassPropCommand::flags() const { return kNoUndoRecord; }

void CKrMassPropCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  // An object that is no region gets its message and does not stop the report on the others.
  for (const OdDbObjectId& id : KrSelectObjects(context, input))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (const OdDbRegion* region = dynamic_cast<const OdDbRegion*>(entity.get()))
      writeRegionProperties(input, region);
    else
      writeLine(input, trMass("Mass properties are computed for regions only: the object is no region."));
  }
}
