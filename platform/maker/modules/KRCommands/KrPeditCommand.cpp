/*
 * Asks for one option at a time until eXit or Enter and applies it to the polylines chosen at the
 * start, where lines and arcs may first be replaced by polylines. An option reads each polyline
 * into a Shape, alters that in memory and writes it back under the same id, so the ids stay good
 * while objects switch between light-weight and 2-D polylines. The shapes from before an option go
 * on a stack, whose top Undo writes back. Reading must come before writing, because writing strips
 * the fit and rebuilds all vertices.
 */
#include "KrPeditCommand.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"
#include "KrPolylineEditing.h"

#include <kit/Db2dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPeditCommand", text); }

const double kPi = 3.14159265358979323846;
const double kJoinTolerance = 1e-6;

// A polyline's outline as PEDIT changes it and Undo restores it: its own
// vertices (the frame of a fitted one, straight) and the fit the kit puts
// on them.
struct Shape
{
  std::vector<CKrBulgeVertex> vertices;
  // Start and end width of the segment at the same index in vertices. The list may be shorter or
  // empty; applyShape takes 0 for what is missing.
  std::vector<std::pair<double, double>> widths;
  bool closed = false;
  double constantWidth = 0.0;
  OdDb::Poly2dType fit = OdDb::k2dSimplePoly;
};

Shape shapeOf(const OdDbPolyline* polyline)
{
  Shape shape;
  for (unsigned int i = 0; i < polyline->numVerts(); ++i)
  {
    CKrBulgeVertex v;
    polyline->getPointAt(i, v.point);
    v.bulge = polyline->getBulgeAt(i);
    shape.vertices.push_back(v);
    double s = 0.0, e = 0.0;
    polyline->getWidthsAt(i, s, e);
    shape.widths.emplace_back(s, e);
  }
  shape.closed = polyline->isClosed();
  shape.constantWidth = polyline->getConstantWidth();
  return shape;
}

Shape shapeOf(const OdDb2dPolyline* polyline)
{
  Shape shape;
  shape.fit = polyline->polyType();
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity());
    // Vertices made by the fit are passed over, or a later fit would take them for points of the
    // frame.
    if (v.isNull() || v->vertexType() == OdDb::k2dSplineFitVertex || v->vertexType() == OdDb::k2dCurveFitVertex)
      continue;
    const OdGePoint3d at = v->position();
    // A fitted polyline's bulges belong to its fit, so its frame gets 0; a plain one keeps its
    // arcs.
    shape.vertices.push_back({OdGePoint2d(at.x, at.y), shape.fit == OdDb::k2dSimplePoly ? v->bulge() : 0.0});
    shape.widths.emplace_back(v->startWidth(), v->endWidth());
  }
  shape.closed = polyline->isClosed();
  return shape;
}

Shape shapeOf(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.safeOpenObject();
  if (const OdDb2dPolyline* heavy = OdDb2dPolyline::cast(object).get())
    return shapeOf(heavy);
  return shapeOf(OdDbPolyline::cast(object).get());
}

// The light-weight polyline of the id, a 2-D one straightened and turned into one in its place.
OdDbPolylinePtr lightAt(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::cast(object);
  if (heavy.isNull())
    return OdDbPolyline::cast(object);
  // The fit goes first, so that the frame alone is converted. The outline to be written is already
  // held in the caller's Shape.
  heavy->straighten();
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  // With true the new polyline takes over the old one's id, so the id is opened again below once
  // the old pointers are let go.
  if (light->convertFrom(heavy.get(), true) != eOk)
    throw OdError(eNotApplicable);
  object = heavy = nullptr;
  return OdDbPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
}

// The shape on the polyline of the id: its frame as a light-weight
// polyline, then, for a fit, a 2-D polyline in its place fitted by the kit.
void applyShape(const OdDbObjectId& id, const Shape& shape)
{
  OdDbPolylinePtr polyline = lightAt(id);
  polyline->reset(false, 0);
  for (unsigned int i = 0; i < shape.vertices.size(); ++i)
  {
    const bool hasWidths = i < shape.widths.size();
    polyline->addVertexAt(i, shape.vertices[i].point, shape.vertices[i].bulge,
                          hasWidths ? shape.widths[i].first : 0.0, hasWidths ? shape.widths[i].second : 0.0);
  }
  polyline->setClosed(shape.closed);
  // Set after the vertices, as it replaces their widths, and only above zero, so that 0 does not
  // wipe out varying ones. A Width answer of 0 still takes effect through the zero pairs in
  // widths.
  if (shape.constantWidth > 0.0)
    polyline->setConstantWidth(shape.constantWidth);
  if (shape.fit == OdDb::k2dSimplePoly || shape.vertices.size() < 2)
    return;
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::createObject();
  if (polyline->convertTo(heavy.get(), true) != eOk)
    return;
  polyline = nullptr;
  heavy = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite));
  heavy->convertToPolyType(shape.fit);
}

// A line's or a plan arc's path, or empty for any other entity.
std::vector<CKrBulgeVertex> pathOf(const OdDbEntity* entity)
{
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(entity))
    return {{OdGePoint2d(line->startPoint().x, line->startPoint().y), 0.0},
            {OdGePoint2d(line->endPoint().x, line->endPoint().y), 0.0}};
  if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(entity))
  {
    // An arc with a downward normal runs clockwise seen from above, which the angles below would
    // not give, so it is refused like a tilted one.
    if (!arc->normal().isParallelTo(OdGeVector3d::kZAxis) || arc->normal().z < 0.0)
      return {};
    double sweep = arc->endAngle() - arc->startAngle();
    // An arc across angle 0 has its end angle below its start: from 3 pi / 2 to pi / 2 the
    // difference is -pi, one turn more makes it pi, and the bulge is tan(pi / 4) = 1, a half
    // circle.
    while (sweep <= 0.0)
      sweep += 2 * kPi;
    const OdGePoint3d c = arc->center();
    const double r = arc->radius(), a = arc->startAngle(), b = arc->endAngle();
    return {{OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)), std::tan(sweep / 4.0)},
            {OdGePoint2d(c.x + r * std::cos(b), c.y + r * std::sin(b)), 0.0}};
  }
  // Open polylines give their vertices, a fitted 2-D one its straight frame; a closed one has no
  // end to join at and gives an empty path.
  if (const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(entity))
    return polyline->isClosed() ? std::vector<CKrBulgeVertex>() : shapeOf(polyline).vertices;
  if (const OdDb2dPolyline* polyline = dynamic_cast<const OdDb2dPolyline*>(entity))
    return polyline->isClosed() ? std::vector<CKrBulgeVertex>() : shapeOf(polyline).vertices;
  return {};
}

// A polyline in place of the line or arc (its properties kept); its id.
OdDbObjectId turnIntoPolyline(const OdDbObjectId& id)
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
  const std::vector<CKrBulgeVertex> path = pathOf(entity.get());
  // Without a path, as for a tilted arc, the entity stays as it is and the null id tells the
  // caller to skip it.
  if (path.empty())
    return OdDbObjectId();
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setPropertiesFrom(entity.get());
  for (unsigned int i = 0; i < path.size(); ++i)
    polyline->addVertexAt(i, path[i].point, path[i].bulge);
  // The polyline goes into the entity's own block under a new id, and the entity is erased only
  // after that.
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(entity->blockId().openObject(OdDb::kForWrite));
  const OdDbObjectId made = owner->appendOdDbEntity(polyline.get());
  entity->erase();
  return made;
}

// The polylines to edit, lines and arcs turned into polylines when the user agrees; false for none.
bool polylinesOf(OdEdCommandContext* context, CKrCommandInput& input, std::vector<OdDbObjectId>& polylines)
{
  std::vector<OdDbObjectId> ids;
  if (!KrSelectEntities(context, ids, tr("Select polyline or [Multiple]")))
    return false;
  // Kept apart so that existing polylines come first in the list: its first entry decides between
  // Close and Open and is the target of Join.
  std::vector<OdDbObjectId> others;
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject();
    if (!OdDbPolyline::cast(object).isNull() || !OdDb2dPolyline::cast(object).isNull())
      polylines.push_back(id);
    else if (!OdDbLine::cast(object).isNull() || !OdDbArc::cast(object).isNull())
      others.push_back(id);
  }
  if (!others.empty())
  {
    const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
    const QString question = ids.size() == 1 ? tr("Object selected is not a polyline. Do you want to turn it into one?")
                                             : tr("Convert Lines and Arcs to polylines?");
    if (input.keyword(question, yesNo, 0).is(0))
      for (const OdDbObjectId& id : others)
      {
        const OdDbObjectId made = turnIntoPolyline(id);
        if (!made.isNull())
          polylines.push_back(made);
      }
  }
  if (polylines.empty())
    KrWriteLine(input, tr("The objects selected are not polylines."));
  return !polylines.empty();
}

// The session of one PEDIT: the polylines and their shapes before each
// option (for Undo).
struct Session
{
  // Filled before the first option and not changed after it, so an index means the same polyline
  // in every history entry.
  std::vector<OdDbObjectId> polylines;
  std::vector<std::vector<Shape>> history;

  std::vector<Shape> current() const
  {
    std::vector<Shape> shapes;
    for (const OdDbObjectId& id : polylines)
      shapes.push_back(shapeOf(id));
    return shapes;
  }

  template <class Change>
  void change(Change&& edit)
  {
    // Taken before any edit, and even when the edit then changes nothing, so that one Undo answers
    // to one option.
    history.push_back(current());
    for (const OdDbObjectId& id : polylines)
    {
      Shape shape = shapeOf(id);
      edit(shape);
      applyShape(id, shape);
    }
  }

  bool undo()
  {
    if (history.empty())
      return false;
    for (size_t i = 0; i < polylines.size(); ++i)
      applyShape(polylines[i], history.back()[i]);
    history.pop_back();
    return true;
  }
};

// Fit and Spline leave the frame as it is and have the kit fit it (a spline
// of the drawing's SPLINETYPE and SPLINESEGS); Decurve takes the fit away,
// or straightens the arcs of a polyline that has none.
void decurve(Shape& shape)
{
  if (shape.fit != OdDb::k2dSimplePoly)
  {
    // The vertices are already the straight frame here, so dropping the fit is enough.
    shape.fit = OdDb::k2dSimplePoly;
    return;
  }
  for (CKrBulgeVertex& v : shape.vertices)
    v.bulge = 0.0;
}

double askWidth(CKrCommandInput& input)
{
  for (;;)
  {
    double width = 0.0;
    const CKrAnswer answer = input.distance(tr("Specify new width for all segments"), CKrKeywords(), 0.0, false, width);
    if (answer.isValue() && width >= 0.0 && std::isfinite(width))
      return width;
    KrWriteLine(input, tr("The width must not be negative."));
  }
}

// Joins the selected lines, arcs and open polylines whose ends meet the
// first polyline's, until none more meet; the joined objects are erased.
void join(OdEdCommandContext* context, CKrCommandInput& input, Session& session)
{
  std::vector<OdDbObjectId> ids;
  if (!KrSelectEntities(context, ids))
    return;
  const OdDbObjectId target = session.polylines.front();
  int joined = 0;
  session.change([&](Shape& shape) {
    // Runs for the polylines in list order; once one has taken a piece, the later ones are left
    // alone.
    if (shape.closed || joined > 0)
      return;
    // The pairs go by vertex index, which joined vertices would upset; a constant width is held
    // apart and survives.
    shape.widths.clear();
    // One pass is not enough, since a piece may meet only what another piece adds. For a polyline
    // ending at 1 and the pieces 2-3 and 1-2 in that order, the first pass takes 1-2 and the
    // second 2-3. A pass that joins nothing is the last.
    for (bool more = true; more;)
    {
      more = false;
      for (OdDbObjectId& id : ids)
      {
        if (id.isNull() || id == target)
          continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (entity.isNull() || !KrJoinPath(shape.vertices, pathOf(entity.get()), kJoinTolerance))
          continue;
        OdDbEntity::cast(id.openObject(OdDb::kForWrite))->erase();
        // Nulled so that later passes do not open the erased object.
        id = OdDbObjectId();
        more = true;
        ++joined;
      }
    }
  });
  KrWriteLine(input, tr("%1 segments added to polyline").arg(joined));
}
} // namespace

OdString CKrPeditCommand::globalName() const { return L"PEDIT"; }
OdUInt32 CKrPeditCommand::flags() const { return OdEdCommand::flags() | kUsePickset; }

void CKrPeditCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  Session session;
  if (!polylinesOf(context, input, session.polylines))
    return;
  for (;;)
  {
    // Read anew each time round, as the last option may have changed it. The first polyline
    // decides for all: when it is open, Close also goes to those that are closed already and
    // leaves them closed.
    const bool closed = OdDbCurve::cast(session.polylines.front().safeOpenObject())->isClosed();
    // Only the word at index 0 changes; the checks below rely on the order of the rest, from Join
    // at 1 to eXit at 7.
    const QString first = closed ? QStringLiteral("Open") : QStringLiteral("Close");
    const CKrKeywords options(tr(closed ? "Open Join Width Fit Spline Decurve Undo eXit"
                                        : "Close Join Width Fit Spline Decurve Undo eXit"),
                              first + QStringLiteral(" Join Width Fit Spline Decurve Undo eXit"));
    const CKrAnswer answer = input.keyword(tr("Enter an option"), options);
    if (answer.isEnter() || answer.is(7))
      return;
    if (answer.is(0))
      session.change([closed](Shape& shape) { shape.closed = !closed; });
    else if (answer.is(1))
      join(context, input, session);
    else if (answer.is(2))
    {
      // Asked before the change, so that nothing goes on the history until there is a valid width.
      const double width = askWidth(input);
      session.change([width](Shape& shape) {
        shape.constantWidth = width;
        shape.widths.assign(shape.vertices.size(), {width, width});
      });
    }
    else if (answer.is(3) || answer.is(4))
    {
      OdDbDatabase* database = KrCommandDatabaseOf(context);
      // SPLINETYPE 5 stands for a quadratic B-spline; other values, or no database, give a cubic
      // one.
      const bool quadratic = database != nullptr && database->getSPLINETYPE() == 5;
      const OdDb::Poly2dType fit = answer.is(3) ? OdDb::k2dFitCurvePoly
                                   : quadratic ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly;
      session.change([fit](Shape& shape) {
        for (CKrBulgeVertex& v : shape.vertices)
          v.bulge = 0.0;
        shape.fit = fit;
      });
    }
    else if (answer.is(5))
      session.change(decurve);
    else if (answer.is(6) && !session.undo())
      KrWriteLine(input, tr("Nothing to undo."));
  }
}
