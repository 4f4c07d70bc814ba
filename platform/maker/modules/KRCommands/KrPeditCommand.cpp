#include "KrPeditCommand.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"
#include "KrPolylineEditing.h"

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

// A polyline's outline as PEDIT changes it and Undo restores it.
struct Shape
{
  std::vector<CKrBulgeVertex> vertices;
  std::vector<std::pair<double, double>> widths;
  bool closed = false;
  double constantWidth = 0.0;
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

void applyShape(OdDbPolyline* polyline, const Shape& shape)
{
  polyline->reset(false, 0);
  for (unsigned int i = 0; i < shape.vertices.size(); ++i)
  {
    const bool hasWidths = i < shape.widths.size();
    polyline->addVertexAt(i, shape.vertices[i].point, shape.vertices[i].bulge,
                          hasWidths ? shape.widths[i].first : 0.0, hasWidths ? shape.widths[i].second : 0.0);
  }
  polyline->setClosed(shape.closed);
  if (shape.constantWidth > 0.0)
    polyline->setConstantWidth(shape.constantWidth);
}

// A line's or a plan arc's path, or empty for any other entity.
std::vector<CKrBulgeVertex> pathOf(const OdDbEntity* entity)
{
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(entity))
    return {{OdGePoint2d(line->startPoint().x, line->startPoint().y), 0.0},
            {OdGePoint2d(line->endPoint().x, line->endPoint().y), 0.0}};
  if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(entity))
  {
    if (!arc->normal().isParallelTo(OdGeVector3d::kZAxis) || arc->normal().z < 0.0)
      return {};
    double sweep = arc->endAngle() - arc->startAngle();
    while (sweep <= 0.0)
      sweep += 2 * kPi;
    const OdGePoint3d c = arc->center();
    const double r = arc->radius(), a = arc->startAngle(), b = arc->endAngle();
    return {{OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)), std::tan(sweep / 4.0)},
            {OdGePoint2d(c.x + r * std::cos(b), c.y + r * std::sin(b)), 0.0}};
  }
  if (const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(entity))
  {
    if (polyline->isClosed())
      return {};
    return shapeOf(polyline).vertices;
  }
  return {};
}

// A polyline in place of the line or arc (its properties kept); its id.
OdDbObjectId turnIntoPolyline(const OdDbObjectId& id)
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
  const std::vector<CKrBulgeVertex> path = pathOf(entity.get());
  if (path.empty())
    return OdDbObjectId();
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setPropertiesFrom(entity.get());
  for (unsigned int i = 0; i < path.size(); ++i)
    polyline->addVertexAt(i, path[i].point, path[i].bulge);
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
  std::vector<OdDbObjectId> others;
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject();
    if (!OdDbPolyline::cast(object).isNull())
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

// The session of one PEDIT: the polylines, their shapes before each option
// (for Undo), and the frames that Fit and Spline started from (for Decurve).
struct Session
{
  std::vector<OdDbObjectId> polylines;
  std::vector<std::vector<Shape>> history;
  std::vector<std::vector<CKrBulgeVertex>> frames;

  std::vector<Shape> current() const
  {
    std::vector<Shape> shapes;
    for (const OdDbObjectId& id : polylines)
      shapes.push_back(shapeOf(OdDbPolyline::cast(id.safeOpenObject()).get()));
    return shapes;
  }

  template <class Change>
  void change(Change&& edit)
  {
    history.push_back(current());
    for (size_t i = 0; i < polylines.size(); ++i)
    {
      OdDbPolylinePtr polyline = OdDbPolyline::cast(polylines[i].safeOpenObject(OdDb::kForWrite));
      Shape shape = shapeOf(polyline.get());
      edit(shape, frames[i]);
      applyShape(polyline.get(), shape);
    }
  }

  bool undo()
  {
    if (history.empty())
      return false;
    for (size_t i = 0; i < polylines.size(); ++i)
      applyShape(OdDbPolyline::cast(polylines[i].safeOpenObject(OdDb::kForWrite)).get(), history.back()[i]);
    history.pop_back();
    return true;
  }
};

void keepFrame(const Shape& shape, std::vector<CKrBulgeVertex>& frame)
{
  if (!frame.empty())
    return;
  frame = shape.vertices;
  for (CKrBulgeVertex& v : frame)
    v.bulge = 0.0;
}

void fit(Shape& shape, std::vector<CKrBulgeVertex>& frame, bool spline)
{
  keepFrame(shape, frame);
  std::vector<OdGePoint2d> points;
  for (const CKrBulgeVertex& v : frame)
    points.push_back(v.point);
  shape.widths.clear();
  shape.vertices.clear();
  if (spline)
  {
    for (const OdGePoint2d& p : KrSplineFitPoints(points, shape.closed, 8))
      shape.vertices.push_back({p, 0.0});
    return;
  }
  const std::vector<double> bulges = KrFitBulges(points, shape.closed);
  for (size_t i = 0; i < points.size(); ++i)
    shape.vertices.push_back({points[i], bulges[i]});
}

void decurve(Shape& shape, std::vector<CKrBulgeVertex>& frame)
{
  if (!frame.empty())
  {
    shape.vertices = frame;
    shape.widths.clear();
    frame.clear();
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
  session.change([&](Shape& shape, std::vector<CKrBulgeVertex>&) {
    if (shape.closed || joined > 0)
      return;
    shape.widths.clear();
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
  session.frames.resize(session.polylines.size());
  for (;;)
  {
    const bool closed = OdDbPolyline::cast(session.polylines.front().safeOpenObject())->isClosed();
    const QString first = closed ? QStringLiteral("Open") : QStringLiteral("Close");
    const CKrKeywords options(tr(closed ? "Open Join Width Fit Spline Decurve Undo eXit"
                                        : "Close Join Width Fit Spline Decurve Undo eXit"),
                              first + QStringLiteral(" Join Width Fit Spline Decurve Undo eXit"));
    const CKrAnswer answer = input.keyword(tr("Enter an option"), options);
    if (answer.isEnter() || answer.is(7))
      return;
    if (answer.is(0))
      session.change([closed](Shape& shape, std::vector<CKrBulgeVertex>&) { shape.closed = !closed; });
    else if (answer.is(1))
      join(context, input, session);
    else if (answer.is(2))
    {
      const double width = askWidth(input);
      session.change([width](Shape& shape, std::vector<CKrBulgeVertex>&) {
        shape.constantWidth = width;
        shape.widths.assign(shape.vertices.size(), {width, width});
      });
    }
    else if (answer.is(3) || answer.is(4))
    {
      const bool spline = answer.is(4);
      session.change([spline](Shape& shape, std::vector<CKrBulgeVertex>& frame) { fit(shape, frame, spline); });
    }
    else if (answer.is(5))
      session.change(decurve);
    else if (answer.is(6) && !session.undo())
      KrWriteLine(input, tr("Nothing to undo."));
  }
}
