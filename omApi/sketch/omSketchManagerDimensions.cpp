// The sketch manager's dimensions, geometric tolerances and leaders. Points
// are x, y, z lists in world coordinates; the working plane is the plane of
// the drawing's current coordinate system.
#include "omSketchManager_o.h"

#include "document/omDocument_o.h"
#include "object/omWrapperLookup.h"
#include "dimensions/omLeaderTolerance_o.h"
#include "dimensions/omTypedDimensions.h"
#include "base/omWrapperLinks.h"

#include <om/omApplication.h>
#include <om/omCircle.h>
#include <om/omCircleArc.h>
#include <om/omLine.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/GeLine3d.h>
#include <kit/GePlane.h>

#include <kernel/KrDocument.h>

#include <array>

namespace
{
// Upper angle of a whole circle in radians. DimRound starts from 0 to this value, so a circle,
// which has no angles of its own, gets an extension arc covering its full circumference.
const double kDimFullTurn = 6.283185307179586;

// Accepts exactly three finite numbers. The point is written before the finite test, so after a
// false answer it may hold NaN or infinity; callers must return on false and not use it.
bool dimPoint3(const QList<double>& values, OdGePoint3d* point)
{
  if (values.size() != 3)
    return false;
  *point = OdGePoint3d(values[0], values[1], values[2]);
  return std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2]);
}

// The kit entity of a wrapper, opened for read (erased ones too); null when it does not open.
template <class Kit, class Wrapper>
OdSmartPtr<Kit> dimEntityOf(Wrapper* wrapper)
{
  omDbObject* object = dynamic_cast<omDbObject*>(wrapper);
  // The raw wrapper pointer may be null or belong to something that is no database object. Both
  // cases end as a null pointer here, which the fills turn into a refusal.
  OdDbObjectPtr opened = object != nullptr ? object->GetObjectPtr(false, true) : OdDbObjectPtr();
  if (opened.isNull())
    return OdSmartPtr<Kit>();
  return OdSmartPtr<Kit>(opened.get()); // raises the kit's class error for another class
}

// A missing application and a getter that does not answer 1 both count as the mode being off, so
// the insertion then goes the ordinary way into the drawing.
bool dimTemporaryMode()
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  bool mode = false;
  return application != nullptr && application->get_TemporaryEntityMode(&mode) == 1 && mode;
}

// The centre, radius, start point and angles of a circle or an arc.
struct DimRound
{
  OdGePoint3d c;
  // The defaults describe a full circle. dimRoundOf overwrites the two angles for an arc and
  // leaves them alone for a circle.
  double r = 0.0, start = 0.0, end = kDimFullTurn;
  OdGePoint3d first;
  OdDbObjectId id;
};

// Tries the circle first, then takes the object as an arc. An object of neither class raises a kit
// error, which insertDimension catches and answers with 0, so the fills need no class test of
// their own.
template <class Wrapper>
bool dimRoundOf(Wrapper* wrapper, DimRound* round)
{
  omDbObject* object = dynamic_cast<omDbObject*>(wrapper);
  OdDbObjectPtr opened = object != nullptr ? object->GetObjectPtr(false, true) : OdDbObjectPtr();
  // The raw circle pointer stays valid after the temporary smart pointer is gone because opened
  // still holds the object until the function returns.
  if (OdDbCircle* circle = OdDbCircle::cast(opened.get()).get())
  {
    round->c = circle->center(), round->r = circle->radius(), round->id = circle->objectId();
    circle->getStartPoint(round->first);
    return true;
  }
  if (opened.isNull())
    return false;
  OdSmartPtr<OdDbArc> arc(opened.get()); // raises the kit's class error for another class
  round->c = arc->center(), round->r = arc->radius(), round->id = arc->objectId();
  // The arc's own angles replace the full-turn defaults, so the extension arc of a radial or
  // diametric dimension starts from the arc's real ends.
  round->start = arc->startAngle(), round->end = arc->endAngle();
  arc->getStartPoint(round->first);
  return true;
}

// The working plane: the current coordinate system's origin, X axis and normal.
struct WorkingPlane
{
  OdGePoint3d origin;
  // The world XY plane through the origin is the fallback. The constructor keeps these values,
  // origin included, when the coordinate system's axes give no plane.
  OdGeVector3d xAxis = OdGeVector3d::kXAxis, normal = OdGeVector3d::kZAxis;

  explicit WorkingPlane(OdDbDatabase* database)
  {
    // Zero or parallel axes have no cross product to normalise, so they are tested before anything
    // is assigned. The three members therefore change together or not at all.
    const OdGeVector3d x = database->getUCSXDIR(), y = database->getUCSYDIR();
    if (x.isZeroLength() || y.isZeroLength() || x.isParallelTo(y))
      return;
    // The normal is X cross Y, which keeps the system right-handed. With X (1,0,0) and Y (0,0,1)
    // it is (0,-1,0), a plane standing upright and facing towards negative Y.
    origin = database->getUCSORG(), xAxis = x.normal(), normal = x.crossProduct(y).normal();
  }
  // Carries the origin and the normal but not xAxis. Code that needs the direction of X within the
  // plane must read the member, as InsertTolerance does for its frame.
  OdGePlane plane() const { return OdGePlane(origin, normal); }
};

// The unit direction between two points, with world X standing in when they coincide, so the fills
// always get a usable chord direction. From (0,0,0) to (3,4,0) it gives (0.6,0.8,0).
OdGeVector3d dimUnitFrom(const OdGePoint3d& from, const OdGePoint3d& to)
{
  OdGeVector3d v = to - from;
  return v.isZeroLength() ? OdGeVector3d::kXAxis : v.normal();
}
} // namespace

template <class T>
T* omSketchManager_o::createOmDimension(OdDbDimension* dimension, const CKrString& name, const OdDbObjectId& measured,
                                        const OdDbObjectId& second)
{
  // A temporary dimension is wrapped by its object pointer with no document. It leaves before the
  // undo record, the block computation and DIMASSOC, so the drawing is not touched.
  if (dimTemporaryMode())
    return omDocument_o::getOmObject<T>(OdDbObjectPtr(dimension), nullptr);
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  OdDbDatabase* database = GetDatabase();
  if (block.isNull() || database == nullptr)
    return nullptr;
  // Opened after the block and database tests, so a call refused there leaves no undo record
  // behind.
  StartUndoRecord(name);
  // The graphics are computed from the points, text and style before the dimension is either
  // exploded or appended, so both branches below work on finished geometry.
  dimension->recomputeDimBlock(true);
  const int assoc = database->getDIMASSOC();
  // DIMASSOC 0 leaves loose entities instead of a dimension. Pieces that are no entities are
  // passed over, the dimension itself is not appended, and null is returned because there is no
  // dimension to wrap. insertDimension still answers 1 in this case, so a caller can meet success
  // with a null result.
  if (assoc == 0)
  {
    OdRxObjectPtrArray parts;
    dimension->explode(parts);
    for (const OdRxObjectPtr& part : parts)
      if (OdDbEntity* entity = OdDbEntity::cast(part.get()).get())
        block->appendOdDbEntity(entity);
    return nullptr;
  }
  const OdDbObjectId id = block->appendOdDbEntity(dimension);
  // Lets go of the block record before the association and the wrapper lookup. Both work from the
  // id, so the record need not stay open across them.
  block = nullptr;
  // DIMASSOC 1 keeps the dimension without ties to geometry; the other nonzero values tie it to
  // the measured entities. A fill that measures no entity, such as the three-point angle or the
  // ordinate, leaves both ids null.
  if (assoc != 1)
    OdDbDimAssoc::associate(id, measured, second);
  return omDocument_o::getOmObject<T>(id, GetomDoc());
}

namespace
{
// The common steps of a dimension insertion: a given out-parameter, a
// target block and database, the kit dimension with the database's
// defaults, its points and text (fill), then the addition by DIMASSOC. A
// kit error is a failure.
template <class T, class Kit, class Api, class Fill>
int insertDimension(omSketchManager_o* manager, Api** out, const wchar_t* name, const QString& text, Fill fill)
{
  *out = nullptr;
  // Tested before the kit dimension is made, since its defaults come from the database. The
  // out-parameter is already null at this point, so each failure from here on leaves it null.
  if (manager->GetBlockTableRecord().isNull() || manager->GetDatabase() == nullptr)
    return 0;
  try
  {
    OdSmartPtr<Kit> dimension = Kit::createObject();
    // Must come before fill: the defaults would otherwise overwrite what fill sets, and the arc
    // diameter's fill reads DIMTMOVE from the dimension to choose its layout.
    dimension->setDatabaseDefaults(manager->GetDatabase(), true);
    OdDbObjectId measured[2];
    // A false answer ends the call before createOmDimension, so neither an undo record nor an
    // entity remains from a refused geometry.
    if (!fill(dimension.get(), measured))
      return 0;
    dimension->setDimensionText(CKrString(text).toOdString());
    *out = manager->createOmDimension<T>(dimension.get(), CKrString(QString::fromWCharArray(name)), measured[0],
                                         measured[1]);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
} // namespace

int omSketchManager_o::InsertAngularDimension3Point(const QList<double>& center, const QList<double>& first,
                                                    const QList<double>& second, const QList<double>& arc,
                                                    const QString& text, omAngularDimension** out)
{
  OdGePoint3d c, a, b, p;
  // The out-parameter is tested here because insertDimension writes through it at once. A refusal
  // at this stage leaves the caller's pointer as it was, without clearing it.
  if (out == nullptr || !dimPoint3(center, &c) || !dimPoint3(first, &a) || !dimPoint3(second, &b) || !dimPoint3(arc, &p))
    return 0;
  return insertDimension<omAngularDimension_o, OdDb3PointAngularDimension>(
      this, out, L"InsertAngularDimension3Point", text, [&](OdDb3PointAngularDimension* d, OdDbObjectId*) {
        // The arc point serves twice, as the place the dimension arc passes through and as the
        // text position. The ids stay null, as the four points belong to no known entity.
        d->setCenterPoint(c), d->setXLine1Point(a), d->setXLine2Point(b), d->setArcPoint(p), d->setTextPosition(p);
        return true;
      });
}

namespace
{
// An insertion over one curve of the caller: a given out-parameter and
// curve, each point list three finite numbers, then the common steps with
// the fill of the curve and the points.
template <class T, class Kit, size_t N, class Api, class Wrapper, class Fill>
int insertOnCurve(omSketchManager_o* manager, Api** out, const wchar_t* name, Wrapper* curve,
                  const std::array<const QList<double>*, N>& lists, const QString& text, Fill fill)
{
  std::array<OdGePoint3d, N> points;
  // Null arguments are refused before the lists are read, and the lists before the kit is
  // involved. The curve is opened later, inside insertDimension's try, so a curve of the wrong
  // class becomes an answer of 0.
  if (out == nullptr || curve == nullptr)
    return 0;
  for (size_t i = 0; i < N; ++i)
    if (!dimPoint3(*lists[i], &points[i]))
      return 0;
  // Adapts the four-argument fill to the two-argument one insertDimension expects. Capturing by
  // reference is enough because the lambda runs before this call returns.
  return insertDimension<T, Kit>(manager, out, name, text,
                                 [&](Kit* d, OdDbObjectId* measured) { return fill(d, measured, curve, points); });
}

// An arc's angle or length: its centre, the extension points (the arc's
// ends unless given) and the arc point, where the text goes.
template <class Kit>
bool fillArcSpan(Kit* d, OdDbObjectId* measured, omCircleArc* arc, const OdGePoint3d* ends, const OdGePoint3d& point)
{
  // An arc that does not open gives false; an object of another class throws out of this function
  // and is caught by insertDimension.
  OdSmartPtr<OdDbArc> kit = dimEntityOf<OdDbArc>(arc);
  if (kit.isNull())
    return false;
  OdGePoint3d s, e;
  // Given ends are read as two consecutive points. The partial arc length passes its whole array
  // of three, whose first two are the extension points, while the third arrives separately as the
  // arc point.
  if (ends != nullptr)
    s = ends[0], e = ends[1];
  else
    kit->getStartPoint(s), kit->getEndPoint(e);
  d->setCenterPoint(kit->center()), d->setXLine1Point(s), d->setXLine2Point(e);
  d->setArcPoint(point), d->setTextPosition(point);
  *measured = kit->objectId();
  return true;
}
} // namespace

int omSketchManager_o::InsertAngularDimensionArc(omCircleArc* arc, const QList<double>& point, const QString& text,
                                                 omAngularDimension** out)
{
  // Null for the ends makes fillArcSpan measure the whole arc from its start point to its end
  // point.
  return insertOnCurve<omAngularDimension_o, OdDb3PointAngularDimension, 1>(
      this, out, L"InsertAngularDimensionArc", arc, {&point}, text,
      [](OdDb3PointAngularDimension* d, OdDbObjectId* measured, omCircleArc* curve, const std::array<OdGePoint3d, 1>& p) {
        return fillArcSpan(d, measured, curve, nullptr, p[0]);
      });
}

// Parallel lines (one infinite line included) are refused.
int omSketchManager_o::InsertAngularDimension2Line(omLine* first, omLine* second, const QList<double>& point,
                                                   const QString& text, omAngularDimension** out)
{
  OdGePoint3d p;
  if (out == nullptr || first == nullptr || second == nullptr || !dimPoint3(point, &p))
    return 0;
  return insertDimension<omAngularDimension_o, OdDb2LineAngularDimension>(
      this, out, L"InsertAngularDimension2Line", text, [&](OdDb2LineAngularDimension* d, OdDbObjectId* measured) {
        // Both lines are opened before anything is set. A failure of either one refuses the
        // dimension.
        OdSmartPtr<OdDbLine> a = dimEntityOf<OdDbLine>(first);
        OdSmartPtr<OdDbLine> b = dimEntityOf<OdDbLine>(second);
        if (a.isNull() || b.isNull())
          return false;
        // The lines are compared as infinite ones, so their lengths and senses do not matter:
        // directions (1,0,0) and (-2,0,0) are parallel. Such lines do not meet in a single point,
        // and the angle would have no vertex.
        if (OdGeLine3d(a->startPoint(), a->endPoint()).isParallelTo(OdGeLine3d(b->startPoint(), b->endPoint())))
          return false;
        d->setXLine1Start(a->startPoint()), d->setXLine1End(a->endPoint());
        d->setXLine2Start(b->startPoint()), d->setXLine2End(b->endPoint());
        d->setArcPoint(p), d->setTextPosition(p);
        // Two measured entities are reported here, so an associative dimension is tied to both
        // lines and not just to the first.
        measured[0] = a->objectId(), measured[1] = b->objectId();
        return true;
      });
}

namespace
{
// What a linear dimension's points were taken from: the curve ending (or the
// polyline with a vertex) at each; one found for the second point alone goes
// first, as the association ties the second point to the first curve then.
void linearSources(const OdDbObjectId& block, const OdGePoint3d& a, const OdGePoint3d& b, OdDbObjectId* measured)
{
  // The search compares points with the curves of one block, which must be the block the dimension
  // goes into. If nothing ends at the first point and curve C ends at the second, the result is C
  // followed by a null id.
  measured[0] = OdDbDimAssoc::curveEndingAt(block, a);
  measured[1] = OdDbDimAssoc::curveEndingAt(block, b);
  if (measured[0].isNull())
    measured[0] = measured[1], measured[1] = OdDbObjectId();
}
} // namespace

int omSketchManager_o::InsertAlignedDimension(const QList<double>& first, const QList<double>& second,
                                              const QList<double>& line, const QString& text, omAlignedDimension** out)
{
  OdGePoint3d a, b, l;
  if (out == nullptr || !dimPoint3(first, &a) || !dimPoint3(second, &b) || !dimPoint3(line, &l))
    return 0;
  return insertDimension<omAlignedDimension_o, OdDbAlignedDimension>(
      this, out, L"InsertAlignedDimension", text, [&](OdDbAlignedDimension* d, OdDbObjectId* measured) {
        // The third point places the dimension line. It takes no part in the search for measured
        // curves, which looks at the two extension points alone.
        d->setXLine1Point(a), d->setXLine2Point(b), d->setDimLinePoint(l);
        linearSources(GetBlockTableRecord()->objectId(), a, b, measured);
        return true;
      });
}

int omSketchManager_o::InsertRotatedDimension(const QList<double>& first, const QList<double>& second,
                                              const QList<double>& line, const QString& text, double rotation,
                                              omRotatedDimension** out)
{
  OdGePoint3d a, b, l;
  // The angle is tested along with the points, since a NaN or infinite rotation would otherwise
  // reach the kit and spoil the computed graphics.
  if (out == nullptr || !dimPoint3(first, &a) || !dimPoint3(second, &b) || !dimPoint3(line, &l) || !std::isfinite(rotation))
    return 0;
  return insertDimension<omRotatedDimension_o, OdDbRotatedDimension>(
      this, out, L"InsertRotatedDimension", text, [&](OdDbRotatedDimension* d, OdDbObjectId* measured) {
        // The direction of measurement comes from the rotation and not from the two points, which
        // is what sets this apart from the aligned dimension.
        d->setXLine1Point(a), d->setXLine2Point(b), d->setDimLinePoint(l), d->setRotation(rotation);
        linearSources(GetBlockTableRecord()->objectId(), a, b, measured);
        return true;
      });
}

int omSketchManager_o::InsertArcLengthDimension(omCircleArc* arc, const QList<double>& point, const QString& text,
                                                omArcLengthDimension** out)
{
  return insertOnCurve<omArcLengthDimension_o, OdDbArcDimension, 1>(
      this, out, L"InsertArcLengthDimension", arc, {&point}, text,
      [](OdDbArcDimension* d, OdDbObjectId* measured, omCircleArc* curve, const std::array<OdGePoint3d, 1>& p) {
        // Marks the dimension as covering the whole arc, in step with the null ends that make
        // fillArcSpan take the arc's own end points.
        d->setIsPartial(false);
        return fillArcSpan(d, measured, curve, nullptr, p[0]);
      });
}

int omSketchManager_o::InsertArcLengthDimensionPartial(omCircleArc* arc, const QList<double>& first,
                                                       const QList<double>& second, const QList<double>& point,
                                                       const QString& text, omArcLengthDimension** out)
{
  // The order of the lists matters: the fill takes elements 0 and 1 as the extension points and
  // element 2 as the arc point. The undo record bears the same name as the insertion over a whole
  // arc.
  return insertOnCurve<omArcLengthDimension_o, OdDbArcDimension, 3>(
      this, out, L"InsertArcLengthDimension", arc, {&first, &second, &point}, text,
      [](OdDbArcDimension* d, OdDbObjectId* measured, omCircleArc* curve, const std::array<OdGePoint3d, 3>& p) {
        d->setIsPartial(true);
        return fillArcSpan(d, measured, curve, p.data(), p[2]);
      });
}

namespace
{
// A diameter through the start point of the circle or arc.
template <class Wrapper>
bool fillDiameter(OdDbDiametricDimension* d, OdDbObjectId* measured, Wrapper* wrapper,
                  const std::array<OdGePoint3d, 1>& points)
{
  const OdGePoint3d& text = points[0];
  DimRound round;
  if (!dimRoundOf(wrapper, &round))
    return false;
  // The chord is the centre plus and minus one radius along this direction. For centre (10,0,0),
  // radius 5 and start point (15,0,0) the chord points are (15,0,0) and (5,0,0).
  const OdGeVector3d u = dimUnitFrom(round.c, round.first);
  // Tells the kit to keep the text where the caller puts it instead of working out a default
  // place.
  d->useSetTextPosition();
  d->setChordPoint(round.c + u * round.r), d->setFarChordPoint(round.c - u * round.r);
  d->setExtArcStartAngle(round.start), d->setExtArcEndAngle(round.end), d->setTextPosition(text);
  *measured = round.id;
  return true;
}

// Same steps as the diameter, but with the centre and a single chord point, which lies at the
// start point of the circle or arc and does not follow the text.
template <class Wrapper>
bool fillRadius(OdDbRadialDimension* d, OdDbObjectId* measured, Wrapper* wrapper, const std::array<OdGePoint3d, 1>& points)
{
  const OdGePoint3d& text = points[0];
  DimRound round;
  if (!dimRoundOf(wrapper, &round))
    return false;
  d->useSetTextPosition();
  d->setCenter(round.c), d->setChordPoint(round.c + dimUnitFrom(round.c, round.first) * round.r);
  d->setExtArcStartAngle(round.start), d->setExtArcEndAngle(round.end), d->setTextPosition(text);
  *measured = round.id;
  return true;
}

template <class Wrapper>
bool fillJogged(OdDbRadialDimensionLarge* d, OdDbObjectId* measured, Wrapper* wrapper,
                const std::array<OdGePoint3d, 3>& points)
{
  // The order of the three points is fixed by the lists the two jogged insertions pass: the
  // substitute centre, the jog, then the text.
  const OdGePoint3d &center = points[0], &jog = points[1], &text = points[2];
  DimRound round;
  if (!dimRoundOf(wrapper, &round))
    return false;
  d->setCenter(round.c), d->setExtArcStartAngle(round.start), d->setExtArcEndAngle(round.end);
  // The chord point lies on the curve in the direction of the substitute centre, measured from the
  // true one. With the true centre at the origin, radius 100 and substitute (30,40,0) it is
  // (60,80,0). A substitute equal to the true centre falls back to the world X direction.
  d->setOverrideCenter(center), d->setChordPoint(round.c + dimUnitFrom(round.c, center) * round.r);
  d->setJogPoint(jog), d->setTextPosition(text);
  *measured = round.id;
  return true;
}
} // namespace

// An arc's diameter text lies on the working plane. With DIMTMOVE 0 the
// chord runs through the text position (seen along the working plane's
// normal); a text at the centre puts it along the plane's X axis, the text
// half a radius out.
int omSketchManager_o::InsertDiameterDimensionArc(omCircleArc* arc, const QList<double>& text,
                                                  const QString& override, omDiameterDimension** out)
{
  return insertOnCurve<omDiameterDimension_o, OdDbDiametricDimension, 1>(
      this, out, L"InsertDiameterDimensionArc", arc, {&text}, override,
      [this](OdDbDiametricDimension* d, OdDbObjectId* m, omCircleArc* curve, const std::array<OdGePoint3d, 1>& p) {
        DimRound round;
        if (!fillDiameter(d, m, curve, p) || !dimRoundOf(curve, &round))
          return true;
        const WorkingPlane working(GetDatabase());
        // Drops the text onto the working plane by removing its distance along the normal. With
        // the plane at the world origin facing Z, a text at (3,4,7) goes to (3,4,0).
        OdGePoint3d t = p[0] - working.normal * (p[0] - working.origin).dotProduct(working.normal);
        if (d->dimtmove() == 0)
        {
          // Lifts the text to the centre's level along the normal, so the chord stays level with
          // the arc. For centre (0,0,2), radius 5 and text (3,4,0) this point is (3,4,2), and the
          // chord runs from (3,4,2) to (-3,-4,2).
          const OdGePoint3d q = t - working.normal * (t - round.c).dotProduct(working.normal);
          OdGeVector3d along = q - round.c;
          // A text over the centre has no direction to normalise, so both the direction and the
          // text position are replaced before the next step. The new text position lies at the
          // centre's level.
          if (q.isEqualTo(round.c))
            along = working.xAxis, t = round.c + working.xAxis * (0.5 * round.r);
          along.normalize();
          d->setChordPoint(round.c + along * round.r), d->setFarChordPoint(round.c - along * round.r);
        }
        // Runs for other DIMTMOVE values too. These keep the chord through the arc's start point
        // from fillDiameter and change just the text position to the projected one.
        d->setTextPosition(t);
        return true;
      });
}

int omSketchManager_o::InsertDiameterDimensionCircle(omCircle* circle, const QList<double>& text,
                                                     const QString& override, omDiameterDimension** out)
{
  // The fill is passed as it stands, so a circle's text is not projected onto the working plane
  // and its chord does not turn towards the text, unlike the arc's.
  return insertOnCurve<omDiameterDimension_o, OdDbDiametricDimension, 1>(
      this, out, L"InsertDiameterDimensionCircle", circle, {&text}, override, fillDiameter<omCircle>);
}

int omSketchManager_o::InsertRadialDimensionArc(omCircleArc* arc, const QList<double>& text, const QString& override,
                                                omRadialDimension** out)
{
  // The template argument must name the wrapper type, because a template function passed as a fill
  // has nothing else to deduce it from.
  return insertOnCurve<omRadialDimension_o, OdDbRadialDimension, 1>(this, out, L"InsertRadialDimensionArc", arc,
                                                                     {&text}, override, fillRadius<omCircleArc>);
}

int omSketchManager_o::InsertRadialDimensionCircle(omCircle* circle, const QList<double>& text,
                                                   const QString& override, omRadialDimension** out)
{
  return insertOnCurve<omRadialDimension_o, OdDbRadialDimension, 1>(this, out, L"InsertRadialDimensionCircle", circle,
                                                                     {&text}, override, fillRadius<omCircle>);
}

int omSketchManager_o::InsertJoggedDimensionArc(omCircleArc* arc, const QList<double>& center, const QList<double>& jog,
                                                const QList<double>& text, const QString& override,
                                                omJoggedDimension** out)
{
  return insertOnCurve<omJoggedDimension_o, OdDbRadialDimensionLarge, 3>(
      this, out, L"InsertJoggedDimensionArc", arc, {&center, &jog, &text}, override, fillJogged<omCircleArc>);
}

int omSketchManager_o::InsertJoggedDimensionCircle(omCircle* circle, const QList<double>& center,
                                                   const QList<double>& jog, const QList<double>& text,
                                                   const QString& override, omJoggedDimension** out)
{
  return insertOnCurve<omJoggedDimension_o, OdDbRadialDimensionLarge, 3>(
      this, out, L"InsertJoggedDimensionCircle", circle, {&center, &jog, &text}, override, fillJogged<omCircle>);
}

int omSketchManager_o::InsertOrdinateDimension(const QList<double>& feature, const QList<double>& leader,
                                               const QString& text, omOrdinateDimensionMeasure_e measure,
                                               omOrdinateDimension** out)
{
  OdGePoint3d f, l;
  if (out == nullptr || !dimPoint3(feature, &f) || !dimPoint3(leader, &l))
    return 0;
  return insertDimension<omOrdinateDimension_o, OdDbOrdinateDimension>(
      this, out, L"InsertOrdinateDimension", text, [&](OdDbOrdinateDimension* d, OdDbObjectId*) {
        // An ordinate is measured from a datum, here the origin of the current coordinate system
        // as it stands at the time of the call. The leader end also becomes the text position.
        d->setDefiningPoint(f), d->setLeaderEndPoint(l), d->setOrigin(GetDatabase()->getUCSORG());
        // The value 1 measures along X, and other values, unknown ones included, measure along Y.
        static_cast<int>(measure) == 1 ? d->useXAxis() : d->useYAxis();
        d->setTextPosition(l);
        return true;
      });
}

// A frame in the working plane at the position; a host document without an
// active view gives 0.
int omSketchManager_o::InsertTolerance(const QList<double>& position, const QString& text, omTolerance** out)
{
  OdGePoint3d p;
  // An empty text is refused, as the text holds the whole content of the frame. This test comes
  // before the out-parameter is cleared.
  if (out == nullptr || !dimPoint3(position, &p) || text.isEmpty())
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  CKrDocument* host = GetomDoc() != nullptr ? GetomDoc()->GetKRDocument() : nullptr;
  // The view is asked for just when a host document exists, so a drawing without a host passes
  // this test.
  if (GetBlockTableRecord().isNull() || database == nullptr || (host != nullptr && host->GetActiveKrView() == nullptr))
    return 0;
  try
  {
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(database, false);
    const WorkingPlane working(database);
    // Normal and X direction come from the same WorkingPlane, so they are perpendicular unit
    // vectors even when the fallback plane is in use.
    frame->setOrientation(working.normal, working.xAxis);
    frame->setText(CKrString(text).toOdString());
    frame->setLocation(p);
    // In the temporary-entity mode the frame stays out of the drawing.
    if (dimTemporaryMode())
    {
      *out = omDocument_o::getOmObject<omTolerance_o>(OdDbObjectPtr(frame.get()), nullptr);
      return 1;
    }
    // Comes after the temporary exit, so a temporary frame leaves no undo record.
    StartUndoRecord(CKrString(QStringLiteral("InsertTolerance")));
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    const OdDbObjectId id = block->appendOdDbEntity(frame.get());
    // Releases the block record before the wrapper is looked up by the new id.
    block = nullptr;
    *out = omDocument_o::getOmObject<omTolerance_o>(id, GetomDoc());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

namespace
{
// The leader's note: at the last vertex, offset by DIMGAP away from the
// last segment, raised by DIMGAP when DIMTAD is on; DIMTXT times DIMSCALE high.
void attachNote(OdDbLeader* leader, OdDbBlockTableRecord* block, double width, const QString& text)
{
  // The leader must already be in the drawing, as its database is read here, and must have two or
  // more vertices, as the last two are taken below. InsertLeader sees to both.
  OdDbDatabase* database = leader->database();
  OdDbDimStyleTableRecordPtr vars = OdDbDimStyleTableRecord::createObject();
  // Reads the dimension variables in force for this leader, so the gap, scale, text style and
  // vertical placement follow the leader and not just the drawing's current settings.
  leader->getDimstyleData(vars.get());
  const int count = leader->numVertices();
  const OdGePoint3d last = leader->vertexAt(count - 1), before = leader->vertexAt(count - 2);
  const double gap = vars->dimgap();
  // Whether the last segment runs towards -x, seen in the note's own plane.
  const OdGeVector3d normal = WorkingPlane(database).normal;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  // The side decides both the attachment and the sign of the offset. A segment from (20,5,0) to
  // (10,5,0) runs left in a plan view, so the note is attached by its right edge and grows away
  // from the leader.
  const bool left = (toPlane * last).x < (toPlane * before).x;
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(database, true);
  note->setNormal(normal);
  note->setWidth(width);
  note->setContents(CKrString(text).toOdString());
  // The height comes from the database and the scale from the leader's style: 2.5 with a scale of
  // 2 gives 5.
  note->setTextHeight(database->dimtxt() * vars->dimscale());
  if (!vars->dimtxsty().isNull())
    note->setTextStyle(vars->dimtxsty());
  note->setAttachment(vars->dimtad() == 0 ? (left ? OdDbMText::kMiddleRight : OdDbMText::kMiddleLeft)
                                          : (left ? OdDbMText::kBottomRight : OdDbMText::kBottomLeft));
  // With the last vertex at (10,5,0), a gap of 0.5, a leader running left and DIMTAD on, the note
  // goes to (9.5,5.5,0). With DIMTAD off the height is unchanged, giving (9.5,5,0).
  note->setLocation(last + OdGeVector3d(left ? -gap : gap, vars->dimtad() != 0 ? gap : 0.0, 0.0));
  const OdDbObjectId id = block->appendOdDbEntity(note.get());
  // The note is closed before the leader refers to it. The order of the last steps is fixed: the
  // note needs an id to be attached by, and the leader is evaluated once the annotation is known.
  note = nullptr;
  leader->attachAnnotation(id);
  leader->evaluateLeader();
}
} // namespace

// Adjacent equal vertices count once; at least two must remain.
int omSketchManager_o::InsertLeader(const QList<double>& vertices, double width, const QString& text, omLeader** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  // Two points are six numbers, and the list must divide into whole triples. Seven numbers are
  // refused and not cut down to six.
  if (vertices.size() < 6 || vertices.size() % 3 != 0 || !std::isfinite(width))
    return 0;
  QList<OdGePoint3d> kept;
  for (int i = 0; i < vertices.size(); i += 3)
  {
    OdGePoint3d point;
    if (!dimPoint3(vertices.mid(i, 3), &point))
      return 0;
    // Compares with the last kept point alone, so a path may return to an earlier place: A, A, B,
    // A becomes A, B, A, while A, A is refused below for having one point left.
    if (kept.isEmpty() || !kept.last().isEqualTo(point))
      kept.append(point);
  }
  OdDbDatabase* database = GetDatabase();
  if (kept.size() < 2 || GetBlockTableRecord().isNull() || database == nullptr)
    return 0;
  try
  {
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    // Set before the vertices are appended, because the kit projects each vertex onto the leader's
    // plane as it comes in.
    leader->setPlane(WorkingPlane(database).plane());
    leader->setDatabaseDefaults(database, true);
    for (const OdGePoint3d& point : kept)
      leader->appendVertex(point);
    // A temporary leader carries no note, so the text and the width have no effect in this mode: a
    // note is a separate entity that would have to be appended.
    if (dimTemporaryMode())
    {
      *out = omDocument_o::getOmObject<omLeader_o>(OdDbObjectPtr(leader.get()), nullptr);
      return 1;
    }
    StartUndoRecord(CKrString(QStringLiteral("InsertLeader")));
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    // The leader and the block record stay open past this point because attachNote writes to both.
    // The out-parameter is set before the note is tried.
    const OdDbObjectId id = block->appendOdDbEntity(leader.get());
    *out = omDocument_o::getOmObject<omLeader_o>(id, GetomDoc());
    if (!text.isEmpty())
      attachNote(leader.get(), block.get(), width, text);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
