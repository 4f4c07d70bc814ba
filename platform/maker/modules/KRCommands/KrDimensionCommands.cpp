/*
 * Runs the commands that create one dimension each. They follow one path: ask for the points or
 * object to measure, build a make function that turns a location into a dimension, and let
 * placeDimension repeat the location prompt until a dimension is added or the user ends. The make
 * and option functions share the command's local variables, so a keyword chosen at the prompt
 * changes what the next make builds. Most commands then tie the new dimension to its source
 * objects when DIMASSOC is 2.
 */
#include "KrDimensionCommands.h"

#include "KrCommandInput.h"
#include "KrDimensionGeometry.h"
#include "KrDimensionPlacement.h"
#include "KrDimensionPick.h"

#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbCircle.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbEntity.h>
#include <kit/DbLine.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>
#include <functional>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrDimensionCommand", text); }

const double kPi = 3.14159265358979323846;

OdDbEntityPtr openEntity(const OdDbObjectId& id) { return OdDbEntity::cast(id.openObject()); }

// An absolute tolerance in drawing units; Z counts as well.
bool samePoint(const OdGePoint3d& a, const OdGePoint3d& b) { return a.distanceTo(b) <= 1e-10; }

// What a linear or aligned dimension measures: two origins, or a circle
// measured across in the dimension's direction.
struct LinearSubject
{
  OdGePoint3d a, b;
  OdDbObjectId picked; // the object selected, when one was
  bool circle = false;
  OdGePoint3d center;
  double radius = 0.0;

  // Sets the origins to the ends of the diameter in this direction: center (5,5), radius 2,
  // rotation 0 gives (3,5) and (7,5). It does nothing for other subjects, so callers needn't check
  // the kind first.
  void across(double rotation)
  {
    if (!circle)
      return;
    const OdGeVector3d u(std::cos(rotation), std::sin(rotation), 0.0);
    a = center - u * radius;
    b = center + u * radius;
  }
};

// The object whose ends (or width, for a circle) are dimensioned.
bool pickSubject(OdEdCommandContext* context, CKrCommandInput& input, LinearSubject& subject)
{
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d at;
    if (!KrPickObject(context, tr("Select object to dimension"), CKrKeywords(), id, at, L"LINE,ARC,CIRCLE,LWPOLYLINE")
             .isValue())
      return false;
    OdDbEntityPtr entity = openEntity(id);
    if (!entity.isNull() && OdDbCircle::cast(entity).get() && KrCircleOf(entity.get(), subject.center, subject.radius))
    {
      subject.circle = true;
      // Gives the origins a first value, because b serves as the base point of the location prompt
      // before make has run for any location.
      subject.across(0.0);
      return true;
    }
    // A span of no length is refused here, as askOrigins refuses a second origin equal to the
    // first.
    if (!entity.isNull() && KrSpanOf(entity.get(), at, subject.a, subject.b) && !samePoint(subject.a, subject.b))
    {
      subject.picked = id;
      return true;
    }
    KrWriteLine(input, tr("The object cannot be dimensioned: select a line, an arc, a circle or a polyline."));
  }
}

// Two origins, or Enter and an object; false when the user ends.
bool askOrigins(OdEdCommandContext* context, CKrCommandInput& input, LinearSubject& subject)
{
  const CKrAnswer first =
      input.point(tr("Specify first extension line origin or <select object>"), CKrKeywords(), subject.a);
  if (first.isEnter())
    return pickSubject(context, input, subject);
  if (!first.isValue())
    return false;
  // Only the second origin is asked again; the first one stands.
  for (;;)
  {
    const CKrAnswer second =
        input.point(tr("Specify second extension line origin"), CKrKeywords(), subject.b, &subject.a);
    if (!second.isValue())
      return false;
    if (!samePoint(subject.a, subject.b))
      return true;
    KrWriteLine(input, tr("The second origin is the first one: specify another point."));
  }
}

// The location prompt with the text options and the command's own ones
// after them; make builds the dimension for a location (the text's default
// is measured with the second origin as the location).
OdDbObjectId placeDimension(OdDbDatabase* database, CKrCommandInput& input, const QString& text,
                            const CKrKeywords& keywords, const OdGePoint3d& base,
                            const std::function<OdDbDimensionPtr(const OdGePoint3d&)>& make,
                            const std::function<void(int)>& option = std::function<void(int)>())
{
  // Lives outside the loop so that text, angle and other choices add up over several keywords
  // until a location is given.
  CKrDimensionText chosen;
  for (;;)
  {
    OdGePoint3d location;
    const CKrAnswer answer = input.point(text, keywords, location, &base);
    if (answer.isEnter())
      return OdDbObjectId();
    // Relies on every keyword list starting with Mtext Text Angle. A command's own keywords
    // therefore begin at index 3, which is the number the option functions test.
    if (answer.kind == CKrAnswer::kKeyword && answer.keyword <= kKrDimAngle)
    {
      // A trial dimension, never added to the drawing, made just to read the measured text offered
      // as the default.
      OdDbDimensionPtr sample = make(base);
      KrAskDimensionText(input, answer.keyword, sample.isNull() ? QString() : KrMeasuredText(database, sample.get()),
                         chosen);
      continue;
    }
    if (answer.kind == CKrAnswer::kKeyword)
    {
      if (option)
        option(answer.keyword);
      continue;
    }
    if (!answer.isValue())
      continue;
    OdDbDimensionPtr dimension = make(location);
    if (dimension.isNull())
    {
      KrWriteLine(input, tr("No dimension fits there: specify another location."));
      continue;
    }
    // The text choices are applied only now, to the dimension that is kept. Its id goes back to
    // the caller, while Enter at the prompt gives a null id.
    return KrAddDimension(database, input, dimension.get(), chosen);
  }
}

const CKrKeywords& textKeywords()
{
  // Built on first use and kept, so the translated keywords stay in the language of that moment.
  static const CKrKeywords keywords(tr("Mtext Text Angle"), QStringLiteral("Mtext Text Angle"));
  return keywords;
}

// With DIMASSOC 2 a new dimension follows the objects it was taken from:
// the circle or arc picked, or the curves that end at a linear one's origins.
void associate(OdDbDatabase* database, const OdDbObjectId& dimension, const OdDbObjectId& picked,
               const LinearSubject* subject = nullptr)
{
  // A null id means that the user ended without placing anything, so callers can pass on the
  // result of placeDimension directly.
  if (dimension.isNull() || database->getDIMASSOC() != 2)
    return;
  // A picked object stands for both ends. Without one, the curves ending at the two typed origins
  // are looked up in the space that owns the dimension. A circle measured across has no picked id
  // and is left out by its flag.
  OdDbObjectId first = picked, second = picked;
  if (picked.isNull() && subject != nullptr && !subject->circle)
  {
    OdDbEntityPtr entity = openEntity(dimension);
    const OdDbObjectId space = entity.isNull() ? OdDbObjectId() : entity->ownerId();
    first = OdDbDimAssoc::curveEndingAt(space, subject->a);
    second = OdDbDimAssoc::curveEndingAt(space, subject->b);
    if (first.isNull())
      first = second, second = OdDbObjectId();
  }
  if (!first.isNull())
    OdDbDimAssoc::associate(dimension, first, second);
}

// A circle or an arc; false when the user ends.
bool pickCircle(OdEdCommandContext* context, CKrCommandInput& input, OdGePoint3d& center, double& radius,
                OdDbObjectId& picked)
{
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d at;
    if (!KrPickObject(context, tr("Select arc or circle"), CKrKeywords(), id, at, L"CIRCLE,ARC").isValue())
      return false;
    OdDbEntityPtr entity = openEntity(id);
    // Set before the object is checked, so the value means something only when the function
    // returns true.
    picked = id;
    if (!entity.isNull() && KrCircleOf(entity.get(), center, radius))
      return true;
    KrWriteLine(input, tr("The object is not a circle or an arc."));
  }
}
} // namespace

// ---------------------------------------------------------------------------

OdString CKrDimLinearCommand::globalName() const { return L"DIMLINEAR"; }

void CKrDimLinearCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  LinearSubject subject;
  if (!askOrigins(context, input, subject))
    return;
  // While kAuto, the rotation is worked out anew from each location; Horizontal, Vertical or
  // Rotated fixes it.
  enum { kAuto, kFixed } mode = kAuto;
  double rotation = 0.0;
  const CKrKeywords keywords(tr("Mtext Text Angle Horizontal Vertical Rotated"),
                             QStringLiteral("Mtext Text Angle Horizontal Vertical Rotated"));
  auto make = [&](const OdGePoint3d& location) {
    const double r = mode == kAuto ? KrLinearAutoRotation(subject.a, subject.b, location) : rotation;
    // Has to come before the dimension is made: for a circle the origins depend on the rotation.
    subject.across(r);
    return OdDbDimensionPtr(KrMakeLinearDimension(subject.a, subject.b, location, r));
  };
  auto option = [&](int keyword) {
    mode = kFixed;
    if (keyword == 3)
      rotation = 0.0;
    else if (keyword == 4)
      rotation = kPi / 2.0;
    else if (!input.angle(tr("Specify angle of dimension line"), CKrKeywords(), rotation, true, rotation).isValue())
      mode = kAuto;
  };
  const OdDbObjectId id =
      placeDimension(database, input, tr("Specify dimension line location"), keywords, subject.b, make, option);
  // The subject is passed too, so that with typed origins the curves ending there can be found.
  associate(database, id, subject.picked, &subject);
}

// ---------------------------------------------------------------------------

OdString CKrDimAlignedCommand::globalName() const { return L"DIMALIGNED"; }

void CKrDimAlignedCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  LinearSubject subject;
  if (!askOrigins(context, input, subject))
    return;
  auto make = [&](const OdGePoint3d& location) {
    if (subject.circle)
    {
      // Across the circle toward the location.
      const OdGeVector3d d(location.x - subject.center.x, location.y - subject.center.y, 0.0);
      // The diameter is taken square to the direction of the location, so the dimension line lies
      // on that side. A location straight above the center gives 90 + 90 = 180 degrees, a
      // horizontal diameter. A location on the center has no direction, and 0 is used.
      subject.across(d.length() > 1e-10 ? std::atan2(d.y, d.x) + kPi / 2.0 : 0.0);
    }
    return OdDbDimensionPtr(KrMakeAlignedDimension(subject.a, subject.b, location));
  };
  const OdDbObjectId id =
      placeDimension(database, input, tr("Specify dimension line location"), textKeywords(), subject.b, make);
  associate(database, id, subject.picked, &subject);
}

// ---------------------------------------------------------------------------

OdString CKrDimRadiusCommand::globalName() const { return L"DIMRADIUS"; }

void CKrDimRadiusCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  OdGePoint3d center;
  double radius = 0.0;
  OdDbObjectId picked;
  if (!pickCircle(context, input, center, radius, picked))
    return;
  // The center and radius are copies taken at the pick, so the circle or arc needn't stay open
  // during the prompts.
  auto make = [&](const OdGePoint3d& location) {
    return OdDbDimensionPtr(KrMakeRadialDimension(center, radius, location));
  };
  // The inner call runs first: the dimension must be in the drawing before it can be associated.
  associate(database,
            placeDimension(database, input, tr("Specify dimension line location"), textKeywords(), center, make),
            picked);
}

// ---------------------------------------------------------------------------

OdString CKrDimDiameterCommand::globalName() const { return L"DIMDIAMETER"; }

void CKrDimDiameterCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  OdGePoint3d center;
  double radius = 0.0;
  OdDbObjectId picked;
  if (!pickCircle(context, input, center, radius, picked))
    return;
  // Differs from the radius command only in the dimension it makes.
  auto make = [&](const OdGePoint3d& location) {
    return OdDbDimensionPtr(KrMakeDiametricDimension(center, radius, location));
  };
  associate(database,
            placeDimension(database, input, tr("Specify dimension line location"), textKeywords(), center, make),
            picked);
}

// ---------------------------------------------------------------------------

namespace
{
OdGeVector3d unitToward(const OdGePoint3d& center, const OdGePoint3d& point)
{
  const OdGeVector3d d = point - center;
  // A point on the center has no direction; the X axis stands in, so callers can multiply by a
  // radius without testing.
  return d.length() > 1e-10 ? d.normal() : OdGeVector3d::kXAxis;
}

// An arc; false when the user ends.
bool pickArc(OdEdCommandContext* context, CKrCommandInput& input, OdDbArcPtr& arc)
{
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d at;
    if (!KrPickObject(context, tr("Select arc"), CKrKeywords(), id, at, L"ARC").isValue())
      return false;
    // The arc is handed back open for reading, and the caller has to let it go.
    arc = OdDbArc::cast(openEntity(id));
    if (!arc.isNull())
      return true;
    KrWriteLine(input, tr("The object is not an arc."));
  }
}
} // namespace

OdString CKrDimArcCommand::globalName() const { return L"DIMARC"; }

void CKrDimArcCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  OdDbArcPtr arc;
  if (!pickArc(context, input, arc))
    return;
  // The whole arc is measured until Partial replaces these points.
  OdGePoint3d first, second;
  arc->getStartPoint(first), arc->getEndPoint(second);
  bool partial = false;
  const OdGePoint3d center = arc->center();
  const double radius = arc->radius();
  auto make = [&](const OdGePoint3d& location) {
    OdDbArcDimensionPtr dimension = OdDbArcDimension::createObject();
    dimension->setCenterPoint(center), dimension->setIsPartial(partial);
    dimension->setXLine1Point(first), dimension->setXLine2Point(second);
    dimension->setArcPoint(location), dimension->setTextPosition(location);
    return OdDbDimensionPtr(dimension.get());
  };
  // Partial: two points of the arc, taken onto it.
  auto option = [&](int) {
    // Both points are read into locals first, so ending at the second prompt leaves the earlier
    // choice as it was. The keyword number is ignored because Partial is the only option after the
    // text ones.
    OdGePoint3d a, b;
    if (!input.point(tr("Specify first point for arc length dimension"), CKrKeywords(), a).isValue() ||
        !input.point(tr("Specify second point for arc length dimension"), CKrKeywords(), b).isValue())
      return;
    // Moves each point along its ray from the center to the arc's radius: with center (0,0) and
    // radius 5, (6,8) becomes (3,4). The points land on the arc's full circle and aren't limited
    // to its ends.
    first = center + unitToward(center, a) * radius, second = center + unitToward(center, b) * radius;
    partial = true;
  };
  const CKrKeywords keywords(tr("Mtext Text Angle Partial"), QStringLiteral("Mtext Text Angle Partial"));
  const OdDbObjectId arcId = arc->objectId();
  // Closes the arc before the dimension is placed and associated; the id, center, radius and end
  // points are already copied.
  arc = nullptr;
  associate(database,
            placeDimension(database, input, tr("Specify arc length dimension location"), keywords, center, make, option),
            arcId);
}

// ---------------------------------------------------------------------------

OdString CKrDimJoggedCommand::globalName() const { return L"DIMJOGGED"; }

void CKrDimJoggedCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  OdGePoint3d center, overrideCenter;
  double radius = 0.0;
  OdDbObjectId picked;
  if (!pickCircle(context, input, center, radius, picked) ||
      !input.point(tr("Specify center location override"), CKrKeywords(), overrideCenter).isValue())
    return;
  // Remembers the location last tried, which becomes the base point of the jog prompt.
  OdGePoint3d at;
  auto make = [&](const OdGePoint3d& location) {
    OdDbRadialDimensionLargePtr dimension = OdDbRadialDimensionLarge::createObject();
    const OdGePoint3d chord = center + unitToward(center, location) * radius;
    dimension->setCenter(center), dimension->setChordPoint(chord), dimension->setOverrideCenter(overrideCenter);
    // A provisional jog halfway from the override center to the chord point, (5,0) for (0,0) and
    // (10,0). It lets the dimension be placed before the jog location is asked.
    dimension->setJogPoint(overrideCenter + (chord - overrideCenter) * 0.5);
    dimension->setTextPosition(location);
    at = location;
    return OdDbDimensionPtr(dimension.get());
  };
  const OdDbObjectId id =
      placeDimension(database, input, tr("Specify dimension line location"), textKeywords(), center, make);
  OdGePoint3d jog;
  OdDbRadialDimensionLargePtr dimension = OdDbRadialDimensionLarge::cast(id.openObject(OdDb::kForWrite));
  // The prompt is skipped when no dimension was placed. Ending it keeps the halfway jog.
  if (!dimension.isNull() && input.point(tr("Specify jog location"), CKrKeywords(), jog, &at).isValue())
  {
    dimension->setJogPoint(jog);
    // The dimension is already in the drawing, so its block must be rebuilt to show the moved jog.
    dimension->recomputeDimBlock(true);
  }
  // Lets go of the write access before associate works on the same dimension.
  dimension = nullptr;
  associate(database, id, picked);
}

// ---------------------------------------------------------------------------

namespace
{
// Vertex and two ends typed; false when the user ends.
bool askThreePoints(CKrCommandInput& input, OdGePoint3d& vertex, OdGePoint3d& p1, OdGePoint3d& p2)
{
  if (!input.point(tr("Specify angle vertex"), CKrKeywords(), vertex).isValue())
    return false;
  // The same checks run for both end points. An end on the vertex would give no direction, so only
  // that end is asked again.
  for (OdGePoint3d* p : {&p1, &p2})
    for (;;)
    {
      const QString text = p == &p1 ? tr("Specify first angle endpoint") : tr("Specify second angle endpoint");
      if (!input.point(text, CKrKeywords(), *p, &vertex).isValue())
        return false;
      if (!samePoint(*p, vertex))
        break;
      KrWriteLine(input, tr("The end point is the vertex: specify another point."));
    }
  return true;
}

// The second line of a two-line angle; false when the user ends.
bool pickSecondLine(OdEdCommandContext* context, CKrCommandInput& input, const OdDbLine* first, OdGePoint3d& b1,
                    OdGePoint3d& b2, OdDbObjectId& picked)
{
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d at;
    if (!KrPickObject(context, tr("Select second line"), CKrKeywords(), id, at, L"LINE").isValue())
      return false;
    OdDbLinePtr line = OdDbLine::cast(id.openObject());
    if (line.isNull())
    {
      KrWriteLine(input, tr("The object is not a line."));
      continue;
    }
    b1 = line->startPoint();
    b2 = line->endPoint();
    picked = id;
    // Builds a dimension merely to see whether the two lines give an angle, then drops it.
    // Checking at the pick spares the user a location prompt that could never succeed.
    if (!KrMakeLinesAngularDimension(first->startPoint(), first->endPoint(), b1, b2, b1).isNull())
      return true;
    KrWriteLine(input, tr("The lines are parallel: select another line."));
  }
}
} // namespace

OdString CKrDimAngularCommand::globalName() const { return L"DIMANGULAR"; }

void CKrDimAngularCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  // Stays empty unless two lines are chosen; the other ways only fill the vertex and end points,
  // and the test after the loop supplies their make.
  std::function<OdDbDimensionPtr(const OdGePoint3d&)> make;
  OdGePoint3d base, a1, a2, b1, b2, vertex;
  // what the dimension follows with DIMASSOC 2: both lines, or the arc
  OdDbObjectId measured, secondLine;
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d at;
    const CKrAnswer answer =
        KrPickObject(context, tr("Select arc, circle, line, or <specify vertex>"), CKrKeywords(), id, at,
                     L"ARC,CIRCLE,LINE");
    if (answer.isEnter())
    {
      if (!askThreePoints(input, vertex, a1, a2))
        return;
      // Nothing is recorded in measured, so an angle from typed points isn't associated.
      break;
    }
    if (!answer.isValue())
      return;
    OdDbEntityPtr entity = openEntity(id);
    double radius = 0.0;
    if (const OdDbLine* line = OdDbLine::cast(entity).get())
    {
      if (!pickSecondLine(context, input, line, b1, b2, secondLine))
        return;
      measured = id;
      const OdGePoint3d s = line->startPoint(), e = line->endPoint();
      // Captures by value: the line is open only within this pass of the loop, while make is
      // called after it.
      make = [=](const OdGePoint3d& location) {
        return OdDbDimensionPtr(KrMakeLinesAngularDimension(s, e, b1, b2, location));
      };
      base = b2;
      break;
    }
    if (const OdDbArc* arc = OdDbArc::cast(entity).get())
    {
      vertex = arc->center();
      radius = arc->radius();
      // End points from the arc's angles: center (0,0), radius 2, from 0 to 90 degrees gives (2,0)
      // and (0,2).
      a1 = vertex + OdGeVector3d(std::cos(arc->startAngle()), std::sin(arc->startAngle()), 0.0) * radius;
      a2 = vertex + OdGeVector3d(std::cos(arc->endAngle()), std::sin(arc->endAngle()), 0.0) * radius;
      measured = id;
      break;
    }
    if (KrCircleOf(entity.get(), vertex, radius))
    {
      // The point where the circle was picked fixes the first side of the angle: center (0,0),
      // radius 5 and a pick at (0,4.9) give (0,5). The second end stays where it is typed.
      const OdGeVector3d d(at.x - vertex.x, at.y - vertex.y, 0.0);
      a1 = vertex + (d.length() > 1e-10 ? d.normal() : OdGeVector3d::kXAxis) * radius;
      if (!input.point(tr("Specify second angle endpoint"), CKrKeywords(), a2, &vertex).isValue())
        return;
      if (samePoint(a2, vertex))
      {
        KrWriteLine(input, tr("The end point is the vertex: select the object again."));
        // Starts over from the object selection, because the first end came from that pick as
        // well.
        continue;
      }
      break;
    }
    KrWriteLine(input, tr("The object cannot be dimensioned: select an arc, a circle or a line."));
  }
  if (!make)
  {
    // Reached with a vertex and two end points, whether typed or taken from an arc or a circle.
    make = [=](const OdGePoint3d& location) {
      return OdDbDimensionPtr(KrMakePointsAngularDimension(vertex, a1, a2, location));
    };
    base = vertex;
  }
  const OdDbObjectId id =
      placeDimension(database, input, tr("Specify dimension arc line location"), textKeywords(), base, make);
  // Calls the kit directly because two different objects may be involved; for an arc the second id
  // is null.
  if (!id.isNull() && !measured.isNull() && database->getDIMASSOC() == 2)
    OdDbDimAssoc::associate(id, measured, secondLine);
}

// ---------------------------------------------------------------------------

OdString CKrDimOrdinateCommand::globalName() const { return L"DIMORDINATE"; }

void CKrDimOrdinateCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  OdGePoint3d feature;
  if (!input.point(tr("Specify feature location"), CKrKeywords(), feature).isValue())
    return;
  enum { kAuto, kX, kY } datum = kAuto;
  // Ordinates are measured from the origin of the current UCS, read once before the prompts.
  const OdGePoint3d origin = database->getUCSORG();
  auto make = [&](const OdGePoint3d& end) {
    // Until a datum is chosen, the position of the leader end against the feature decides between
    // X and Y, anew for each location.
    const bool x = datum == kAuto ? KrOrdinateShowsX(feature, end) : datum == kX;
    return OdDbDimensionPtr(KrMakeOrdinateDimension(origin, feature, end, x));
  };
  // Index 3 is Xdatum and the other one Ydatum. Once chosen, the datum can be switched but doesn't
  // go back to automatic.
  auto option = [&](int keyword) { datum = keyword == 3 ? kX : kY; };
  const CKrKeywords keywords(tr("Mtext Text Angle Xdatum Ydatum"), QStringLiteral("Mtext Text Angle Xdatum Ydatum"));
  // The id is dropped: an ordinate dimension isn't associated with any object here.
  placeDimension(database, input, tr("Specify leader endpoint location"), keywords, feature, make, option);
}
