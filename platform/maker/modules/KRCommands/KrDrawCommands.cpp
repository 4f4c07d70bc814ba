/*
 * The commands ask their questions through a CKrCommandInput, build kit entities from the answers
 * and append them to the current space with KrAppendToCurrentSpace. A keyword comes back as its
 * index in the list offered at that prompt, so the order of the words in a CKrKeywords and the
 * numbers passed to is() must change together. LINE and PLINE append while they are still asking,
 * and keep a list of points next to what is in the drawing, so that Undo can shorten both. CIRCLE
 * and the three-point ARC share KrCircleThrough. The only state kept from one run to the next is
 * the last radius and the cached prompts of LINE.
 */
#include "KrDrawCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrKeptTranslation.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Each helper looks its text up under its own command's class name, so the same word, such as
// "Undo" in LINE and PLINE, can be translated differently. A text without a translation comes back
// unchanged.
QString trLine(const char* text) { return QCoreApplication::translate("CKrLineCommand", text); }
QString trCircle(const char* text) { return QCoreApplication::translate("CKrCircleCommand", text); }
QString trArc(const char* text) { return QCoreApplication::translate("CKrArcCommand", text); }
QString trPline(const char* text) { return QCoreApplication::translate("CKrPlineCommand", text); }
QString trPoint(const char* text) { return QCoreApplication::translate("CKrPointCommand", text); }

// Undo takes entities back with this. An id that opens to nothing is passed over without an error.
void erase(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (!object.isNull())
    object->erase();
}

// In radians from -pi to pi, measured in plan from the X axis; z plays no part. A point straight
// below the centre gives -pi/2. Coinciding points give 0 instead of an error, which is why the arc
// code tests the distances before it asks for angles.
double angleOf(const OdGePoint3d& center, const OdGePoint3d& point)
{
  return std::atan2(point.y - center.y, point.x - center.x);
}

// Heights do not count: (0,0,0) and (3,4,9) are 5 apart.
double planarDistance(const OdGePoint3d& a, const OdGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The arc runs counter-clockwise from startAngle to endAngle, both in radians, so exchanging the
// two draws the other part of the circle: 0 to pi/2 is a quarter, pi/2 to 0 the remaining three
// quarters.
OdDbObjectId addArc(OdDbDatabase* database, const OdGePoint3d& center, double radius, double startAngle,
                    double endAngle)
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(center);
  arc->setRadius(radius);
  arc->setStartAngle(startAngle);
  arc->setEndAngle(endAngle);
  return KrAppendToCurrentSpace(database, arc.get());
}

// The radius offered: CIRCLERAD where the drawing has it, else the last one given.
double s_lastRadius = 0.0;

// A variable that is missing, fails to read or holds something other than a double falls back to
// s_lastRadius. That starts at 0, which CIRCLE takes to mean that there is no default to offer.
double lastRadius(OdDbDatabase* database)
{
  if (OdSysVarInfoPtr info = odSysVarLookup(OdString(L"CIRCLERAD")))
    try
    {
      OdResBufPtr value = info->getValue(database);
      if (!value.isNull() && value->restype() == OdResBuf::kRtDouble)
        return value->getDouble();
    }
    catch (const OdError&)
    {
    }
  return s_lastRadius;
}

// The static is set first, so the radius is remembered even when the variable is missing,
// read-only or refuses the value. It is one value for the whole process, not one for each drawing.
void rememberRadius(OdDbDatabase* database, double radius)
{
  s_lastRadius = radius;
  if (OdSysVarInfoPtr info = odSysVarLookup(OdString(L"CIRCLERAD")))
    if (!info->isReadOnly())
      try
      {
        info->setValue(database, OdResBuf::newRb(OdResBuf::kRtDouble, radius).get());
      }
      catch (const OdError&)
      {
      }
}

// The 3P, 2P and centre forms all end here, so each of them changes the radius that the next
// CIRCLE offers. Callers pass a radius greater than zero.
void addCircle(OdDbDatabase* database, const OdGePoint3d& center, double radius)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setRadius(radius);
  KrAppendToCurrentSpace(database, circle.get());
  rememberRadius(database, radius);
}
} // namespace

// Finds the point equally far from all three. For a (0,0), b (2,0) and c (0,2), d is 8 and both
// squared lengths are 4, so the centre is (1,1) and the radius the square root of 2. On false,
// center and radius keep what they held.
bool KrCircleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                     double& radius)
{
  // Relative to a, so that far-off coordinates keep their precision.
  const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
  // Four times the signed area of the triangle: zero when the points lie on one line or two of
  // them coincide.
  const double d = 2.0 * (bx * cy - by * cx);
  const double size = std::max({std::hypot(bx, by), std::hypot(cx, cy), std::hypot(cx - bx, cy - by)});
  // The limit grows with the square of the longest side, so a shape is judged alike at any scale.
  // With a longest side of 100, a d of up to 0.000001 counts as a straight line. This also keeps
  // the divisions below away from zero.
  if (size <= 0.0 || std::fabs(d) <= 1e-10 * size * size)
    return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  center = OdGePoint3d(a.x + ux, a.y + uy, a.z);
  // The offset (ux, uy) runs from a, a point on the circle, to the centre, so its length is
  // already the radius.
  radius = std::hypot(ux, uy);
  return true;
}

// ---------------------------------------------------------------------------

OdString CKrLineCommand::globalName() const { return L"LINE"; }

namespace
{
// The LINE's prompts with their keywords, made again when the translations change.
struct LinePrompts
{
  // The KrLanguageGeneration value for which the texts were made.
  int generation = 0;
  OdString first;
  OdString next[3]; // without keywords, with Undo, with Undo and Close
  OdString keywords[3];
};

// The texts are rebuilt in place when the language generation has moved on, so the reference
// handed out stays valid but its contents can change at a later call.
const LinePrompts& linePrompts()
{
  static LinePrompts prompts;
  // Needed beside the generation number: if the first generation were 0, it would equal the
  // field's initial value and empty prompts would be handed out.
  static bool made = false;
  const int now = KrLanguageGeneration();
  if (made && prompts.generation == now)
    return prompts;
  // Undo stands first in both lists, so its index is 0 whether or not Close is offered.
  const CKrKeywords choices[3] = {CKrKeywords(), CKrKeywords(trLine("Undo"), QStringLiteral("Undo")),
                                  CKrKeywords(trLine("Undo Close"), QStringLiteral("Undo Close"))};
  prompts.first = CKrCommandInput::prompt(trLine("Specify first point"));
  for (int i = 0; i < 3; ++i)
  {
    prompts.next[i] = CKrCommandInput::prompt(trLine("Specify next point"), choices[i]);
    prompts.keywords[i] = choices[i].kitText();
  }
  prompts.generation = now;
  made = true;
  return prompts;
}
} // namespace

// While prompting, points holds exactly one entry more than segments: segment i joins points[i] to
// points[i + 1]. Every branch that changes one list has to change the other.
void CKrLineCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const LinePrompts& prompts = linePrompts();

  std::vector<OdGePoint3d> points(1);
  if (!input.point(prompts.first, prompts.keywords[0], points[0]).isValue())
    return;
  std::vector<OdDbObjectId> segments;
  for (;;)
  {
    // No segment offers no keywords, one offers Undo, two or more offer Undo and Close, since
    // closing a single segment would only draw it again backwards.
    const int choice = segments.empty() ? 0 : segments.size() < 2 ? 1 : 2;
    OdGePoint3d next;
    const OdGePoint3d base = points.back();
    const CKrAnswer answer = input.point(prompts.next[choice], prompts.keywords[choice], next, &base);
    if (answer.isEnter())
      return;
    if (answer.is(0)) // Undo
    {
      // Undo is offered only when there is a segment, so back() is valid here. Taking back the
      // only segment leaves the start point in points, and the prompt goes on from there.
      erase(segments.back());
      segments.pop_back();
      points.pop_back();
      continue;
    }
    if (answer.is(1)) // Close
    {
      // The closing line is not recorded in segments, because the command ends and no Undo can
      // follow.
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(points.back());
      line->setEndPoint(points.front());
      KrAppendToCurrentSpace(database, line.get());
      return;
    }
    // Any other answer changes nothing and the same question is asked again.
    if (!answer.isValue())
      continue;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(points.back());
    line->setEndPoint(next);
    segments.push_back(KrAppendToCurrentSpace(database, line.get()));
    points.push_back(next);
  }
}

// ---------------------------------------------------------------------------

OdString CKrCircleCommand::globalName() const { return L"CIRCLE"; }

// The first answer chooses the form: a point is the centre, 3P and 2P run their own prompts and
// finish. Only the centre form asks again after a bad value; the other two report it and end.
void CKrCircleCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const CKrKeywords none;
  const CKrKeywords centerKeywords(trCircle("3P 2P"), QStringLiteral("3P 2P"));

  OdGePoint3d center;
  const CKrAnswer first = input.point(trCircle("Specify center point for circle"), centerKeywords, center);
  if (first.isEnter())
    return;
  if (first.is(0)) // 3P
  {
    OdGePoint3d a, b, c;
    if (!input.point(trCircle("Specify first point on circle"), none, a).isValue() ||
        !input.point(trCircle("Specify second point on circle"), none, b, &a).isValue() ||
        !input.point(trCircle("Specify third point on circle"), none, c, &b).isValue())
      return;
    // The first point given sets the height of the circle; the z of the other two is ignored.
    double radius = 0.0;
    if (!KrCircleThrough(a, b, c, center, radius))
    {
      input.write(QLatin1Char('\n') + trCircle("The three points lie on one line: no circle passes through them."));
      return;
    }
    addCircle(database, center, radius);
    return;
  }
  if (first.is(1)) // 2P
  {
    OdGePoint3d a, b;
    if (!input.point(trCircle("Specify first end point of circle's diameter"), none, a).isValue() ||
        !input.point(trCircle("Specify second end point of circle's diameter"), none, b, &a).isValue())
      return;
    const double radius = a.distanceTo(b) / 2.0;
    // Written as a negated test so that a radius that is not a number is refused along with zero.
    // Points (0,0) and (6,8) give radius 5 about (3,4).
    if (!(radius > 0.0))
    {
      input.write(QLatin1Char('\n') + trCircle("The two points are the same: no circle."));
      return;
    }
    addCircle(database, OdGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0), radius);
    return;
  }
  if (!first.isValue())
    return;

  const CKrKeywords diameterKeyword(trCircle("Diameter"), QStringLiteral("Diameter"));
  // Read once, before the loop, so that the default stays the same when the question is repeated.
  const double offered = lastRadius(database);
  for (;;)
  {
    double radius = 0.0;
    const CKrAnswer answer = input.distance(trCircle("Specify radius of circle"), diameterKeyword, offered,
                                            offered > 0.0, radius, &center);
    if (answer.isEnter())
      return;
    if (answer.is(0)) // Diameter
    {
      // The default is doubled to match the question: after a radius of 5 it offers 10, and an
      // answer of 8 draws radius 4.
      double diameter = 0.0;
      const CKrAnswer second = input.distance(trCircle("Specify diameter of circle"), none, offered * 2.0,
                                              offered > 0.0, diameter, &center);
      if (second.isEnter())
        return;
      if (!second.isValue())
        continue;
      radius = diameter / 2.0;
    }
    else if (!answer.isValue())
      continue;
    // Both the radius and the halved diameter come through this test, which also refuses infinite
    // values. After a refusal the radius is asked for again, even if a diameter was typed.
    if (radius > 0.0 && std::isfinite(radius))
    {
      addCircle(database, center, radius);
      return;
    }
    input.write(QLatin1Char('\n') + trCircle("The value must be greater than zero."));
  }
}

// ---------------------------------------------------------------------------

OdString CKrArcCommand::globalName() const { return L"ARC"; }

// The three centre forms differ only in the order of their prompts and meet in centered(). The
// three-point form computes its circle and must then work out which way round to run.
void CKrArcCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const CKrKeywords none;
  const CKrKeywords centerKeyword(trArc("Center"), QStringLiteral("Center"));
  const CKrKeywords centerEnd(trArc("Center End"), QStringLiteral("Center End"));

  // Counter-clockwise about the centre from the start; the end point gives the direction.
  auto centered = [&](const OdGePoint3d& center, const OdGePoint3d& start, const OdGePoint3d& end) {
    // The radius comes from the start point alone. With centre (0,0), start (2,0) and end (0,5),
    // the arc ends at (0,2), not at the point given.
    const double radius = planarDistance(center, start);
    // A point on the centre has no direction; angleOf would return 0 for it and draw an arbitrary
    // arc.
    if (!(radius > 0.0) || planarDistance(center, end) <= 0.0)
    {
      input.write(QLatin1Char('\n') + trArc("The points do not define an arc."));
      return;
    }
    // The height is taken from the start point, so the arc passes through it even when the centre
    // was given at another z.
    addArc(database, OdGePoint3d(center.x, center.y, start.z), radius, angleOf(center, start),
           angleOf(center, end));
  };

  OdGePoint3d start;
  const CKrAnswer first = input.point(trArc("Specify start point of arc"), centerKeyword, start);
  if (first.isEnter())
    return;
  if (first.is(0)) // Center, start, end
  {
    OdGePoint3d center, end;
    if (!input.point(trArc("Specify center point of arc"), none, center).isValue() ||
        !input.point(trArc("Specify start point of arc"), none, start, &center).isValue() ||
        !input.point(trArc("Specify end point of arc"), none, end, &center).isValue())
      return;
    centered(center, start, end);
    return;
  }
  if (!first.isValue())
    return;

  OdGePoint3d second;
  const CKrAnswer answer = input.point(trArc("Specify second point of arc"), centerEnd, second, &start);
  // When a keyword is given here, second holds no point and is not used; start is kept from the
  // first prompt.
  if (answer.is(0)) // start, Center, end
  {
    OdGePoint3d center, end;
    if (!input.point(trArc("Specify center point of arc"), none, center, &start).isValue() ||
        !input.point(trArc("Specify end point of arc"), none, end, &center).isValue())
      return;
    centered(center, start, end);
    return;
  }
  if (answer.is(1)) // start, End, center
  {
    OdGePoint3d end, center;
    if (!input.point(trArc("Specify end point of arc"), none, end, &start).isValue() ||
        !input.point(trArc("Specify center point of arc"), none, center, &end).isValue())
      return;
    centered(center, start, end);
    return;
  }
  if (!answer.isValue())
    return;
  OdGePoint3d end;
  if (!input.point(trArc("Specify end point of arc"), none, end, &second).isValue())
    return;
  OdGePoint3d center;
  double radius = 0.0;
  if (!KrCircleThrough(start, second, end, center, radius))
  {
    input.write(QLatin1Char('\n') + trArc("The three points lie on one line: no arc passes through them."));
    return;
  }
  // Through the second point: counter-clockwise when the points turn left.
  const double turn = (second.x - start.x) * (end.y - second.y) - (second.y - start.y) * (end.x - second.x);
  // Start (1,0), second (0,1), end (-1,0) give a turn of 2, and the arc runs from 0 to pi over the
  // top. With second at (0,-1) the turn is -2, so the ends are exchanged and the arc runs below.
  // The straight case was refused above.
  if (turn > 0.0)
    addArc(database, center, radius, angleOf(center, start), angleOf(center, end));
  else
    addArc(database, center, radius, angleOf(center, end), angleOf(center, start));
}

// ---------------------------------------------------------------------------

OdString CKrPlineCommand::globalName() const { return L"PLINE"; }

// The points list is what counts: the loop changes it first and update() then brings the one
// polyline into line with it.
void CKrPlineCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const CKrKeywords none;
  const CKrKeywords undo(trPline("Undo"), QStringLiteral("Undo"));
  const CKrKeywords closeUndo(trPline("Close Undo"), QStringLiteral("Close Undo"));

  std::vector<OdGePoint3d> points(1);
  if (!input.point(trPline("Specify start point"), none, points[0]).isValue())
    return;
  // Stays 0, leaving the polyline's width alone, when PLINEWID cannot be read or is not a double.
  double width = 0.0;
  try
  {
    OdResBufPtr value = odSysVarGet(database, OdString(L"PLINEWID"));
    if (!value.isNull() && value->restype() == OdResBuf::kRtDouble)
      width = value->getDouble();
  }
  catch (const OdError&)
  {
  }

  // The polyline is in the drawing from its second vertex on, so that a
  // cancel keeps what was drawn. A point given or taken back changes its
  // last vertex only, so that each point costs the same however many came
  // before.
  OdDbObjectId polylineId;
  auto update = [&](bool closed) {
    if (points.size() < 2)
    {
      if (!polylineId.isNull())
        erase(polylineId);
      // The id must be cleared as well, or the next point would try to open the erased polyline
      // instead of making a new one.
      polylineId = OdDbObjectId();
      return;
    }
    OdDbPolylinePtr polyline;
    if (polylineId.isNull())
    {
      polyline = OdDbPolyline::createObject();
      for (unsigned int i = 0; i < points.size(); ++i)
        polyline->addVertexAt(i, OdGePoint2d(points[i].x, points[i].y));
    }
    else
    {
      polyline = OdDbPolyline::cast(polylineId.openObject(OdDb::kForWrite));
      // After an Undo the polyline has one vertex too many, after a new point one too few. The
      // vertex count serves as the index of the next missing point: with 4 vertices and 5 points,
      // points[4] is added at index 4.
      while (polyline->numVerts() > points.size())
        polyline->removeVertexAt(polyline->numVerts() - 1);
      while (polyline->numVerts() < points.size())
      {
        const OdGePoint3d& point = points[polyline->numVerts()];
        polyline->addVertexAt(polyline->numVerts(), OdGePoint2d(point.x, point.y));
      }
    }
    // The polyline is flat, with one height for all vertices: points at z 3 and then 9 both end up
    // at 3.
    polyline->setElevation(points.front().z);
    polyline->setClosed(closed);
    if (polylineId.isNull())
    {
      if (width > 0.0)
        polyline->setConstantWidth(width);
      polylineId = KrAppendToCurrentSpace(database, polyline.get());
    }
  };

  for (;;)
  {
    // Close is offered once there are two segments; its index stays 0 and Undo's 1.
    const bool canClose = points.size() >= 3;
    const CKrKeywords& keywords = canClose ? closeUndo : points.size() >= 2 ? undo : none;
    OdGePoint3d next;
    const OdGePoint3d base = points.back();
    const CKrAnswer answer = input.point(trPline("Specify next point"), keywords, next, &base);
    if (answer.isEnter())
      return;
    const bool isUndo = canClose ? answer.is(1) : answer.is(0);
    if (isUndo)
    {
      // Undo is offered from two points on, so the start point always remains. Going from two
      // points to one removes the polyline, and drawing continues from the start.
      points.pop_back();
      update(false);
      continue;
    }
    if (canClose && answer.is(0))
    {
      // Closing sets a flag and adds no vertex, unlike LINE, which draws one more segment.
      update(true);
      return;
    }
    if (!answer.isValue())
      continue;
    points.push_back(next);
    update(false);
  }
}

// ---------------------------------------------------------------------------

OdString CKrPointCommand::globalName() const { return L"POINT"; }

void CKrPointCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  OdGePoint3d position;
  // Asked once: anything but a point ends the command and draws nothing.
  if (!input.point(trPoint("Specify a point"), CKrKeywords(), position).isValue())
    return;
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(position);
  KrAppendToCurrentSpace(database, point.get());
}
