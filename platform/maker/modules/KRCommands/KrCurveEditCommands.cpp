/*
 * Cuts, joins and lengthens curves that are already in the drawing. Breaking and lengthening turn
 * the picked object into a flat path plus an elevation, work on the path, and build entities from
 * the result; joining tries common lines and common circles before it falls back to paths. Objects
 * are read first and opened for writing only once the new geometry is known, so a refused request
 * leaves the drawing as it was. Read pointers have to be dropped before that write, which fixes
 * the order of the last steps in each command. The lengthening mode and its values are kept
 * between runs.
 */
#include "KrCurveEditCommands.h"

#include "KrCommandInput.h"
#include "KrObjectPick.h"
#include "KrPathGeometry.h"

#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString trBreak(const char* text) { return QCoreApplication::translate("CKrBreakCommand", text); }
QString trJoin(const char* text) { return QCoreApplication::translate("CKrJoinCommand", text); }
QString trLengthen(const char* text) { return QCoreApplication::translate("CKrLengthenCommand", text); }

void writeLine(CKrCommandInput& input, const QString& text) { input.write(QLatin1Char('\n') + text); }

// The source replaced by new entities with its properties, in its owner.
void replaceByPieces(const OdDbObjectId& id, const std::vector<OdDbEntityPtr>& pieces)
{
  OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(source->blockId().openObject(OdDb::kForWrite));
  // This check comes before the first append, so a missing owner throws while the drawing is still
  // unchanged.
  if (owner.isNull())
    throw OdError(eNoDatabase);
  for (const OdDbEntityPtr& piece : pieces)
  {
    piece->setPropertiesFrom(source.get());
    owner->appendOdDbEntity(piece.get());
  }
  // The source goes last because the loop above still copies its properties to each piece.
  source->erase();
}

// The object to break and its path; false on Enter. Objects without a
// path are refused with a message and asked again.
bool pickPathObject(OdEdCommandContext* context, CKrCommandInput& input, const QString& prompt,
                    const QString& refusal, OdDbObjectId& id, OdGePoint3d& picked, CKrPath& path, double& elevation)
{
  for (;;)
  {
    if (!KrPickObject(context, input, prompt, id, picked))
      return false;
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    // Fills path and elevation for the caller as well as testing the object, so both are valid
    // only when this function returns true.
    if (KrPathOfCurve(dynamic_cast<const OdDbCurve*>(entity.get()), path, elevation))
      return true;
    writeLine(input, refusal);
  }
}

// The two break points: the pick point and a second one, or First point and
// both; false when the user ends.
bool breakPoints(CKrCommandInput& input, const OdGePoint3d& picked, OdGePoint3d& first, OdGePoint3d& second)
{
  const CKrKeywords firstPoint(trBreak("First"), QStringLiteral("First"));
  first = picked;
  // The pick point is also handed over as the base for the second point. A plain point answer ends
  // here, with the pick kept as the first break point.
  const CKrAnswer answer = input.point(trBreak("Specify second break point"), firstPoint, second, &first);
  if (answer.isValue())
    return true;
  if (!answer.is(0))
    return false;
  // The pick point now only identifies the object: first is overwritten, and the second prompt is
  // based on the new value. If the first prompt gets no point, the second is not shown.
  return input.point(trBreak("Specify first break point"), CKrKeywords(), first).isValue() &&
         input.point(trBreak("Specify second break point"), CKrKeywords(), second, &first).isValue();
}
} // namespace

OdString CKrBreakCommand::globalName() const { return L"BREAK"; }

void CKrBreakCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d picked, first, second;
    CKrPath path;
    double elevation = 0.0;
    if (!pickPathObject(context, input, trBreak("Select object"), trBreak("Cannot break that object."), id, picked,
                        path, elevation) ||
        !breakPoints(input, picked, first, second))
      return;
    // Only x and y count, so the height of the picked points has no effect. Each point becomes a
    // position along the path, and the two positions are all that the cut needs.
    const double a = KrPathPositionOf(path, OdGePoint2d(first.x, first.y));
    const double b = KrPathPositionOf(path, OdGePoint2d(second.x, second.y));
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get());
    // One cut cannot divide a circle into two pieces, so equal positions are refused here and the
    // loop starts again from the object pick. For other curves equal positions are allowed and
    // mean a split without a gap.
    if (dynamic_cast<const OdDbCircle*>(curve) && std::fabs(a - b) < 1e-9)
    {
      writeLine(input, trBreak("A circle cannot be broken at one point: give two points."));
      continue;
    }
    std::vector<OdDbEntityPtr> pieces;
    // Pieces without length are dropped. A cut at the very end of an open curve thus adds no
    // degenerate entity beside the remaining one.
    for (const CKrPath& piece : KrBreakPath(path, a, b))
      if (piece.vertices.size() >= 2 && KrPathLength(piece) > 1e-9)
        pieces.push_back(KrCurveOfPath(curve, piece, elevation));
    // The source served as the model for the pieces and is still open for reading. It must be let
    // go before replaceByPieces opens it for writing, and curve must not be used after this line.
    entity.release();
    replaceByPieces(id, pieces);
    return;
  }
}

// ---------------------------------------------------------------------------

namespace
{
// The objects to join, with ids[i] and curves[i] standing for the same object and index 0 for the
// source. The curves hold the objects open for reading; a join function clears them just before it
// writes, and only once it is sure to succeed.
struct JoinSet
{
  std::vector<OdDbObjectId> ids;
  std::vector<OdDbCurvePtr> curves;
};

// Fills the set, and returns false when there are fewer than two objects. A first selection of
// several objects is enough by itself and its first one becomes the source; a single object is
// taken as the source and the rest are asked for, skipping the source if it is picked again. An
// entry that is no curve becomes a null pointer, which the caller has to check.
bool collectJoinSet(OdEdCommandContext* context, CKrCommandInput& input, JoinSet& set)
{
  set.ids = KrSelectObjects(context, input);
  if (set.ids.size() == 1)
  {
    input.write(QLatin1Char('\n') + trJoin("Select objects to join to the source:"));
    for (const OdDbObjectId& id : KrSelectObjects(context, input))
      if (id != set.ids[0])
        set.ids.push_back(id);
  }
  if (set.ids.size() < 2)
  {
    if (!set.ids.empty())
      writeLine(input, trJoin("Nothing to join to the source."));
    return false;
  }
  for (const OdDbObjectId& id : set.ids)
    set.curves.push_back(OdDbCurve::cast(id.openObject()));
  return true;
}

// True for an empty set too, so the caller tests for emptiness before it relies on a first curve.
template <class T>
bool allOf(const JoinSet& set)
{
  for (const OdDbCurvePtr& curve : set.curves)
    if (!dynamic_cast<const T*>(curve.get()))
      return false;
  return true;
}

// Starts at 1 because the source either carries the result or has already been erased by
// replaceByPieces. The curves must be cleared before the call, since the objects are opened for
// writing here.
void eraseJoined(const JoinSet& set)
{
  for (size_t i = 1; i < set.ids.size(); ++i)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(set.ids[i].openObject(OdDb::kForWrite));
    if (!entity.isNull())
      entity->erase();
  }
}

// Changes the source line in place, so it keeps its identity, and erases the others. The caller
// must have checked that every curve is a line, as the casts are static. On false nothing has been
// changed and the curves are still filled, so another way of joining can be tried.
bool joinLines(JoinSet& set)
{
  std::vector<std::pair<OdGePoint2d, OdGePoint2d>> lines;
  double z = 0.0;
  for (const OdDbCurvePtr& curve : set.curves)
  {
    const OdDbLine* line = static_cast<const OdDbLine*>(curve.get());
    const OdGePoint3d a = line->startPoint(), b = line->endPoint();
    if (std::fabs(a.z - b.z) > 1e-9)
      return false;
    z = a.z;
    lines.emplace_back(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y));
  }
  OdGePoint2d start, end;
  if (!KrJoinCollinear(lines, start, end, 1e-9))
    return false;
  set.curves.clear();
  OdDbLinePtr source = OdDbLine::cast(set.ids[0].openObject(OdDb::kForWrite));
  source->setStartPoint(start.convert3d(z));
  source->setEndPoint(end.convert3d(z));
  eraseJoined(set);
  return true;
}

// Joins arcs that share centre, radius and normal; the caller must have checked the types. As with
// lines, false leaves the set intact for the next attempt.
bool joinArcs(JoinSet& set)
{
  const OdDbArc* first = static_cast<const OdDbArc*>(set.curves[0].get());
  std::vector<std::pair<double, double>> arcs;
  for (const OdDbCurvePtr& curve : set.curves)
  {
    const OdDbArc* arc = static_cast<const OdDbArc*>(curve.get());
    if (!arc->center().isEqualTo(first->center()) || std::fabs(arc->radius() - first->radius()) > 1e-9 ||
        !arc->normal().isEqualTo(first->normal()))
      return false;
    // Start and sweep are passed instead of start and end, which avoids the jump at zero: an arc
    // from 350 to 10 degrees is start 350, sweep 20 (in radians here).
    arcs.emplace_back(arc->startAngle(), arc->totalAngle());
  }
  double start = 0.0, sweep = 0.0;
  if (!KrJoinArcs(arcs, start, sweep))
    return false;
  // Copied out because first points into set.curves and is invalid once that is cleared.
  const OdGePoint3d center = first->center();
  const double radius = first->radius();
  set.curves.clear();
  // A full turn cannot stay an arc, so a new circle replaces the source. The small margin lets
  // sweeps that add up to a turn with rounding error still count as full. Below it the source arc
  // just gets new angles.
  if (sweep >= 2.0 * 3.14159265358979323846 - 1e-12)
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    replaceByPieces(set.ids[0], {OdDbEntityPtr(circle)});
  }
  else
  {
    OdDbArcPtr source = OdDbArc::cast(set.ids[0].openObject(OdDb::kForWrite));
    source->setStartAngle(start);
    source->setEndAngle(start + sweep);
  }
  eraseJoined(set);
  return true;
}

// The general case: open paths at one elevation, chained where their ends meet within 1e-9. The
// result is a new polyline even when the source was a line or an arc, so the source is replaced,
// not edited.
bool joinPaths(JoinSet& set)
{
  std::vector<CKrPath> paths;
  double elevation = 0.0, z = 0.0;
  for (size_t i = 0; i < set.curves.size(); ++i)
  {
    CKrPath path;
    // The first path sets the elevation and later ones are read into z and compared with it. A
    // closed path has no free end to join at, so it fails the whole set.
    if (!KrPathOfCurve(set.curves[i].get(), path, i == 0 ? elevation : z) || path.closed ||
        (i > 0 && std::fabs(z - elevation) > 1e-9))
      return false;
    paths.push_back(path);
  }
  CKrPath joined;
  if (!KrJoinPaths(paths, joined, 1e-9))
    return false;
  OdDbPolylinePtr polyline = OdDbPolyline::cast(KrCurveOfPath(nullptr, joined, elevation));
  if (const OdDbPolyline* source = dynamic_cast<const OdDbPolyline*>(set.curves[0].get()))
    polyline->setNormal(source->normal());
  set.curves.clear();
  replaceByPieces(set.ids[0], {OdDbEntityPtr(polyline)});
  eraseJoined(set);
  return true;
}
} // namespace

OdString CKrJoinCommand::globalName() const { return L"JOIN"; }

void CKrJoinCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  JoinSet set;
  if (!collectJoinSet(context, input, set))
    return;
  for (const OdDbCurvePtr& curve : set.curves)
    if (curve.isNull())
    {
      writeLine(input, trJoin("Only lines, arcs and polylines can be joined."));
      return;
    }
  const size_t count = set.ids.size();
  bool joined = false;
  // From the narrowest case to the widest. Lines that are not collinear, or arcs of different
  // circles, are not refused yet: they go on to joinPaths, which accepts them if they meet end to
  // end.
  if (allOf<OdDbLine>(set))
    joined = joinLines(set);
  if (!joined && !set.curves.empty() && allOf<OdDbArc>(set))
    joined = joinArcs(set);
  if (!joined && !set.curves.empty())
    joined = joinPaths(set);
  if (joined)
    writeLine(input, trJoin("%1 objects joined into 1.").arg(count));
  else
    writeLine(input, trJoin("The objects cannot be joined: they do not lie on one line or circle, nor meet end to end."));
}

// ---------------------------------------------------------------------------

namespace
{
// How the new length is found; it holds for the next runs.
enum class LengthMode
{
  // The order must match the keyword list in askLengthMode, because the index of the chosen
  // keyword is cast straight to this type.
  kDelta,
  kPercent,
  kTotal,
  kDynamic
};
// Shared by all runs while the program is running; askLengthMode offers them as defaults and
// newLength reads them.
LengthMode s_mode = LengthMode::kTotal;
double s_delta = 0.0, s_percent = 100.0, s_total = 1.0;

// The mode and its value; false when the user ends.
bool askLengthMode(CKrCommandInput& input)
{
  const CKrKeywords modes(trLengthen("DElta Percent Total DYnamic"), QStringLiteral("DElta Percent Total DYnamic"));
  for (;;)
  {
    const CKrAnswer answer = input.keyword(trLengthen("Enter an option"), modes, int(s_mode));
    if (!answer.isValue() && answer.kind != CKrAnswer::kKeyword)
      return false;
    s_mode = LengthMode(answer.keyword);
    double value = 0.0;
    switch (s_mode)
    {
    case LengthMode::kDelta:
      if (!input.distance(trLengthen("Enter delta length"), CKrKeywords(), s_delta, true, value).isEnter())
        s_delta = value;
      return true;
    case LengthMode::kPercent:
      if (input.distance(trLengthen("Enter percentage length"), CKrKeywords(), s_percent, true, value).isEnter())
        value = s_percent;
      // The stored percentage changes only for a finite value above zero; zero, negative, infinite
      // or NaN input gets the message and returns to the option prompt. The total length below
      // follows the same rule.
      if (value > 0.0 && std::isfinite(value))
      {
        s_percent = value;
        return true;
      }
      break;
    case LengthMode::kTotal:
      if (input.distance(trLengthen("Specify total length"), CKrKeywords(), s_total, true, value).isEnter())
        value = s_total;
      if (value > 0.0 && std::isfinite(value))
      {
        s_total = value;
        return true;
      }
      break;
    case LengthMode::kDynamic:
      return true;
    }
    writeLine(input, trLengthen("The value must be greater than zero."));
  }
}

// The new length of a path for the mode; DYnamic asks the new end point.
bool newLength(CKrCommandInput& input, const CKrPath& path, bool atStart, double& length)
{
  const double now = KrPathLength(path);
  switch (s_mode)
  {
  case LengthMode::kDelta:
    // A negative delta shortens: a length of 10 with a delta of -3 gives 7.
    length = now + s_delta;
    return true;
  case LengthMode::kPercent:
    // For example, a length of 8 at 150 percent gives 12.
    length = now * s_percent / 100.0;
    return true;
  case LengthMode::kTotal:
    length = s_total;
    return true;
  case LengthMode::kDynamic:
    break;
  }
  const OdGePoint2d end = atStart ? path.vertices.front().point : path.vertices.back().point;
  OdGePoint3d point;
  if (!input.point(trLengthen("Specify new end point"), CKrKeywords(), point, nullptr).isValue())
    return false;
  // The end moves by the point's distance along the end's direction.
  const CKrPath tail = KrSubPath(path, atStart ? 0.0 : double(path.segmentCount()) - 1e-6,
                                 atStart ? 1e-6 : double(path.segmentCount()));
  // The tiny tail stands in for the tangent at the chosen end. It runs along the path, which
  // points inwards at the start, hence the sign change there.
  OdGeVector2d out = tail.vertices.back().point - tail.vertices.front().point;
  if (atStart)
    out = -out;
  out = out.isZeroLength() ? OdGeVector2d() : out.normal();
  // Only the part of the move along the end's direction counts. For a line from (0,0) to (10,0)
  // changed at its end, the point (13,5) adds 3 and gives 13; a point behind the end shortens it.
  // With a zero direction the length stays as it is.
  length = now + (OdGePoint2d(point.x, point.y) - end).dotProduct(out);
  return true;
}

// The changed geometry given to the object itself, which keeps its identity.
void applyGeometry(OdDbEntity* target, const OdDbEntity* changed, const CKrPath& path)
{
  // The static casts rely on changed having been built with the target as its model, so both are
  // of one type.
  if (OdDbLine* line = dynamic_cast<OdDbLine*>(target))
  {
    const OdDbLine* from = static_cast<const OdDbLine*>(changed);
    line->setStartPoint(from->startPoint());
    line->setEndPoint(from->endPoint());
  }
  else if (OdDbArc* arc = dynamic_cast<OdDbArc*>(target))
  {
    const OdDbArc* from = static_cast<const OdDbArc*>(changed);
    arc->setStartAngle(from->startAngle());
    arc->setEndAngle(from->endAngle());
  }
  else if (OdDbPolyline* polyline = dynamic_cast<OdDbPolyline*>(target))
  {
    // Only positions and bulges are written, so other vertex data such as widths stays as it was.
    for (unsigned int i = 0; i < path.vertices.size() && i < polyline->numVerts(); ++i)
    {
      polyline->setPointAt(i, path.vertices[i].point);
      polyline->setBulgeAt(i, path.vertices[i].bulge);
    }
  }
}

// One object changed at the end nearest to the pick; false (after a message) when it cannot.
bool lengthenObject(CKrCommandInput& input, const OdDbObjectId& id, const OdGePoint3d& picked)
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get());
  CKrPath path;
  double elevation = 0.0;
  if (!KrPathOfCurve(curve, path, elevation) || path.closed)
  {
    writeLine(input, trLengthen("Cannot lengthen that object: lines, arcs and open polylines only."));
    return false;
  }
  const OdGePoint2d at(picked.x, picked.y);
  // Straight distances decide, and a tie goes to the end. On a line from x = 0 to x = 10, a pick
  // at 3 changes the start and a pick at 5 the end.
  const bool atStart = at.distanceTo(path.vertices.front().point) < at.distanceTo(path.vertices.back().point);
  double length = 0.0;
  if (!newLength(input, path, atStart, length))
    return false;
  if (!KrLengthenPath(path, atStart, length))
  {
    writeLine(input, trLengthen("The object cannot take that length."));
    return false;
  }
  // Built while the source is still open, since curve is its model; the read pointer is then
  // released so that the object can be opened for writing.
  OdDbEntityPtr changed = KrCurveOfPath(curve, path, elevation);
  entity.release();
  applyGeometry(OdDbEntity::cast(id.openObject(OdDb::kForWrite)).get(), changed.get(), path);
  return true;
}
} // namespace

OdString CKrLengthenCommand::globalName() const { return L"LENGTHEN"; }

void CKrLengthenCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  if (!askLengthMode(input))
    return;
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d picked;
    if (!KrPickObject(context, input, trLengthen("Select an object to change"), id, picked))
      return;
    // The result is ignored on purpose of the loop: after a refusal the next object is simply
    // asked for, and earlier changes stay.
    lengthenObject(input, id, picked);
  }
}
