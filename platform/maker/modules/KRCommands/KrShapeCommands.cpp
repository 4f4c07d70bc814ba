/*
 * Draws rectangles and regular polygons as closed polylines and answers the inquiries DIST, ID and
 * LIST. The drawing commands gather points and sizes in helpers that ask again after unusable
 * input, leave the geometry to the shape functions, and take an empty vertex list from these as a
 * sign to ask again. Rectangle settings live in static variables and so carry over from one
 * command to the next; the polygon's side count is kept in POLYSIDES. The inquiries only read, and
 * format their text with the drawing's units.
 */
#include "KrShapeCommands.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"
#include "KrEntityListing.h"
#include "KrShapeGeometry.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>

#include <kit/DbEntity.h>
#include <kit/DbPolyline.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
QString trRect(const char* text) { return QCoreApplication::translate("CKrRectangCommand", text); }
QString trPolygon(const char* text) { return QCoreApplication::translate("CKrPolygonCommand", text); }
QString trInquiry(const char* text) { return QCoreApplication::translate("CKrInquiryCommand", text); }

// The last rectangle's sides, offered by Dimensions, and the corner and line
// settings that hold for the next rectangles.
double s_lastLength = 10.0, s_lastWidth = 10.0;
// Chamfer and fillet exclude each other: rectangleSetting zeroes the one when the other is set.
// Zero in all three means plain corners.
double s_chamferFirst = 0.0, s_chamferSecond = 0.0, s_filletRadius = 0.0, s_lineWidth = 0.0;
// An elevation of 0 stands for "not set"; the rectangle then lies at the height of its first
// corner.
double s_elevation = 0.0, s_thickness = 0.0, s_rotation = 0.0, s_lastArea = 100.0;

// The closing side comes from the closed flag, so the first point must not be repeated at the end.
// Width is set only above zero, while a thickness may also be negative.
void addClosedPolyline(OdDbDatabase* database, const std::vector<CKrBulgeVertex>& vertices, double elevation,
                       double width = 0.0, double thickness = 0.0)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  for (unsigned int i = 0; i < vertices.size(); ++i)
    polyline->addVertexAt(i, vertices[i].point, vertices[i].bulge);
  polyline->setElevation(elevation);
  polyline->setClosed(true);
  if (width > 0.0)
    polyline->setConstantWidth(width);
  if (thickness != 0.0)
    polyline->setThickness(thickness);
  KrAppendToCurrentSpace(database, polyline.get());
}

// For outlines with straight sides only: each vertex gets a bulge of 0.
void addClosedPolyline(OdDbDatabase* database, const std::vector<OdGePoint2d>& points, double elevation)
{
  std::vector<CKrBulgeVertex> vertices;
  for (const OdGePoint2d& point : points)
    vertices.push_back({point, 0.0});
  addClosedPolyline(database, vertices, elevation);
}

void writeLine(CKrCommandInput& input, const QString& text) { input.write(QLatin1Char('\n') + text); }

// A size above zero (or zero too), asked again until one is given; Enter
// keeps the offered one.
bool askSize(CKrCommandInput& input, const QString& text, double& value, const OdGePoint3d* base,
             bool zeroToo = false)
{
  // The value passed in is the one offered, and it is overwritten only by an accepted answer.
  // Enter keeps it without a check, so callers should offer a usable one.
  for (;;)
  {
    double result = 0.0;
    const CKrAnswer answer = input.distance(text, CKrKeywords(), value, true, result, base);
    if (answer.isEnter())
      return true; // the offered value stands
    if (!answer.isValue())
      continue;
    // The finite check turns away infinity, which would pass the comparison; a NaN already fails
    // the comparisons.
    if ((result > 0.0 || (zeroToo && result == 0.0)) && std::isfinite(result))
    {
      value = result;
      return true;
    }
    writeLine(input, zeroToo ? trRect("The value must not be negative.")
                             : trRect("The value must be greater than zero."));
  }
}

// Dimensions: the length, the width and the side; false when the user ends.
bool rectangleByDimensions(CKrCommandInput& input, const OdGePoint3d& first, OdGePoint3d& opposite)
{
  // Works on copies of the remembered sides. They are stored only after all three answers, so
  // giving up at the last point leaves the old ones on offer.
  double length = s_lastLength, width = s_lastWidth;
  if (!askSize(input, trRect("Specify length for rectangles"), length, &first) ||
      !askSize(input, trRect("Specify width for rectangles"), width, &first))
    return false;
  // Length and width are settled by now; this point tells on which side of the first corner the
  // rectangle goes.
  OdGePoint3d side;
  if (!input.point(trRect("Specify other corner point"), CKrKeywords(), side, &first).isValue())
    return false;
  s_lastLength = length;
  s_lastWidth = width;
  // The side is read in the frame turned by the rotation.
  opposite = KrTurnedAbout(KrRectangleOpposite(first, length, width, KrTurnedAbout(side, first, -s_rotation)), first,
                           s_rotation);
  return true;
}

// Area: the area and one side (Length, the default, or Width); the other
// side follows, the corners' cuts counted. The rectangle lies along the
// rotation from the first corner.
bool rectangleByArea(CKrCommandInput& input, const OdGePoint3d& first, OdGePoint3d& opposite)
{
  const CKrKeywords sides(trRect("Length Width"), QStringLiteral("Length Width"));
  // As with Dimensions, the remembered values change only once a usable rectangle has come out.
  double area = s_lastArea;
  if (!askSize(input, trRect("Enter area of rectangle in current units"), area, nullptr))
    return false;
  const bool byWidth = input.keyword(trRect("Calculate rectangle dimensions from the side"), sides, 0).is(1);
  double side = byWidth ? s_lastWidth : s_lastLength;
  if (!askSize(input, byWidth ? trRect("Enter rectangle width") : trRect("Enter rectangle length"), side, &first))
    return false;
  // A fillet cuts the same length from both sides of a corner, so its radius stands for both cuts;
  // round tells the area formula whether arcs or straight chamfers are taken off.
  const bool round = s_filletRadius > 0.0;
  const double cutFirst = round ? s_filletRadius : s_chamferFirst, cutSecond = round ? s_filletRadius : s_chamferSecond;
  const double other = KrRectangleOtherSide(area, side, cutFirst, cutSecond, round);
  // Puts the asked and the computed side in their places. With plain corners and an area of 100, a
  // Length of 20 gives 20 by 5; the same 20 given as Width gives 5 by 20.
  const double length = byWidth ? other : side, width = byWidth ? side : other;
  // If no finite side fits the area, the command ends with nothing drawn and nothing remembered.
  if (!std::isfinite(length) || !std::isfinite(width))
    return false;
  s_lastArea = area;
  s_lastLength = length;
  s_lastWidth = width;
  // No side is asked for here: before the turn, the rectangle goes from the first corner towards
  // positive X and Y.
  opposite = KrTurnedAbout(OdGePoint3d(first.x + length, first.y + width, first.z), first, s_rotation);
  return true;
}

// Rotation: the angle of the next rectangles' sides.
void rectangleRotation(CKrCommandInput& input, const OdGePoint3d& first)
{
  // Enter or an unusable angle leaves the rotation as it was. The first corner serves as the base
  // point for showing the angle.
  double angle = s_rotation;
  const CKrAnswer answer =
      input.angle(trRect("Specify rotation angle"), CKrKeywords(), s_rotation, true, angle, &first);
  if (answer.isValue() && std::isfinite(angle))
    s_rotation = angle;
}

// Chamfer, Fillet or Width at the first corner's prompt: the setting for
// this and the next rectangles.
void rectangleSetting(CKrCommandInput& input, int keyword)
{
  // The numbers are the places of the keywords in rectangleFirstCorner's list: Chamfer, Fillet,
  // Width, Elevation, Thickness.
  if (keyword == 0)
  {
    askSize(input, trRect("Specify first chamfer distance for rectangles"), s_chamferFirst, nullptr, true);
    // The second distance is offered as it was last, or equal to the first when it was 0: after a
    // first distance of 2, a stored 0 offers 2 and a stored 3 offers 3.
    s_chamferSecond = s_chamferSecond > 0.0 ? s_chamferSecond : s_chamferFirst;
    askSize(input, trRect("Specify second chamfer distance for rectangles"), s_chamferSecond, nullptr, true);
    // Needed because rectangleOutline looks at the fillet radius first; a radius left over would
    // hide the new chamfer.
    s_filletRadius = 0.0;
  }
  else if (keyword == 1)
  {
    askSize(input, trRect("Specify fillet radius for rectangles"), s_filletRadius, nullptr, true);
    s_chamferFirst = s_chamferSecond = 0.0;
  }
  else if (keyword == 2)
    askSize(input, trRect("Specify line width for rectangles"), s_lineWidth, nullptr, true);
  else if (keyword == 3)
  {
    // Elevation is read directly and not through askSize, because it may be negative. The same
    // holds for thickness below.
    double elevation = s_elevation;
    if (input.distance(trRect("Specify the elevation for rectangles"), CKrKeywords(), s_elevation, true, elevation)
            .isValue() &&
        std::isfinite(elevation))
      s_elevation = elevation;
  }
  else if (keyword == 4)
  {
    double thickness = s_thickness;
    if (input.distance(trRect("Specify thickness for rectangles"), CKrKeywords(), s_thickness, true, thickness)
            .isValue() &&
        std::isfinite(thickness))
      s_thickness = thickness;
  }
}

// The first corner, after any settings; false when the user ends.
bool rectangleFirstCorner(CKrCommandInput& input, OdGePoint3d& first)
{
  const CKrKeywords settings(trRect("Chamfer Fillet Width Elevation Thickness"),
                             QStringLiteral("Chamfer Fillet Width Elevation Thickness"));
  // Each setting leads back to the same prompt, so several can be given before the corner.
  for (;;)
  {
    const CKrAnswer answer = input.point(trRect("Specify first corner point"), settings, first);
    if (answer.isValue())
      return true;
    if (answer.isEnter())
      return false;
    rectangleSetting(input, answer.keyword);
  }
}

// The fillet has precedence. With no fillet and no chamfer both cuts are passed as 0.
std::vector<CKrBulgeVertex> rectangleOutline(const std::vector<OdGePoint2d>& corners)
{
  if (s_filletRadius > 0.0)
    return KrRectangleCutCorners(corners, s_filletRadius, s_filletRadius, true);
  return KrRectangleCutCorners(corners, s_chamferFirst, s_chamferSecond, false);
}

// The variable may come as a 16-bit or a 32-bit integer. If it is missing, of another type or
// fails to be read, 4 is offered.
int polygonSidesOffered(OdDbDatabase* database)
{
  try
  {
    OdResBufPtr value = odSysVarGet(database, OdString(L"POLYSIDES"));
    if (!value.isNull() && value->restype() == OdResBuf::kRtInt16)
      return value->getInt16();
    if (!value.isNull() && value->restype() == OdResBuf::kRtInt32)
      return value->getInt32();
  }
  catch (const OdError&)
  {
  }
  return 4;
}

// Called after the polygon is drawn, so a missing, read-only or refusing variable is passed over
// in silence: only the next default is lost. The cast to 16 bits relies on askSides having limited
// the number.
void rememberPolygonSides(OdDbDatabase* database, int sides)
{
  if (OdSysVarInfoPtr info = odSysVarLookup(OdString(L"POLYSIDES")))
    if (!info->isReadOnly())
      try
      {
        info->setValue(database, OdResBuf::newRb(OdResBuf::kRtInt16, OdInt16(sides)).get());
      }
      catch (const OdError&)
      {
      }
}

// The number of sides in range, asked again until one is; Enter takes
// POLYSIDES.
bool askSides(CKrCommandInput& input, OdDbDatabase* database, int& sides)
{
  const int offered = polygonSidesOffered(database);
  for (;;)
  {
    int result = offered;
    const CKrAnswer answer = input.integer(trPolygon("Enter number of sides"), CKrKeywords(), offered, result);
    // Enter's value goes through the range check too, so an offered number out of range is refused
    // and the question comes again.
    if (answer.isEnter())
      result = offered;
    else if (!answer.isValue())
      continue;
    if (result >= kKrPolygonMinSides && result <= kKrPolygonMaxSides)
    {
      sides = result;
      return true;
    }
    writeLine(input, trPolygon("The number of sides must be from 3 to 1024."));
  }
}

// Edge: two different points; false when the user ends.
bool polygonByEdge(CKrCommandInput& input, int sides, std::vector<OdGePoint2d>& vertices, double& elevation)
{
  OdGePoint3d a, b;
  if (!input.point(trPolygon("Specify first endpoint of edge"), CKrKeywords(), a).isValue())
    return false;
  // Only the second point is asked again; the first one stands.
  for (;;)
  {
    if (!input.point(trPolygon("Specify second endpoint of edge"), CKrKeywords(), b, &a).isValue())
      return false;
    vertices = KrPolygonOnEdge(a, b, sides);
    if (!vertices.empty())
    {
      // The vertices are two-dimensional, so the height is passed back separately, from the first
      // point; the second point's height is not used.
      elevation = a.z;
      return true;
    }
    writeLine(input, trPolygon("The two end points of the edge must differ."));
  }
}

// Centre, Inscribed or Circumscribed, and a radius above zero.
bool polygonAboutCenter(CKrCommandInput& input, const OdGePoint3d& center, int sides,
                        std::vector<OdGePoint2d>& vertices)
{
  const CKrKeywords kinds(trPolygon("Inscribed Circumscribed"), QStringLiteral("Inscribed Circumscribed"));
  const CKrAnswer kind =
      input.keyword(trPolygon("Enter an option [Inscribed in circle/Circumscribed about circle]"), kinds, 0);
  // Inscribed is the default: only an explicit Circumscribed gives false.
  const bool inscribed = !kind.is(1);
  for (;;)
  {
    // No radius is offered here, unlike in the rectangle's prompts, so Enter has nothing to accept
    // and ends the command.
    double radius = 0.0;
    const CKrAnswer answer =
        input.distance(trPolygon("Specify radius of circle"), CKrKeywords(), 0.0, false, radius, &center);
    if (answer.isEnter())
      return false;
    if (!answer.isValue())
      continue;
    // The list comes back empty for an unusable radius, and the prompt is repeated. The angle
    // depends on the side count and on the kind, so it is worked out for both.
    vertices = KrPolygonVertices(center, radius, sides, inscribed, KrPolygonUprightAngle(sides, inscribed));
    if (!vertices.empty())
      return true;
    writeLine(input, trPolygon("The value must be greater than zero."));
  }
}

// The drawing's units: the document's formatter, else one over the database.
class Units
{
public:
  // Prefers the formatter of the document's user I/O. When the document, its I/O or the formatter
  // is missing, one is built over the command's database, so m_formatter is set in either case.
  explicit Units(OdEdCommandContext* context)
  {
    CKrDocument* document = KrCommandDocumentOf(context);
    CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
    m_formatter = io ? io->GetUnitsFormatter() : nullptr;
    if (!m_formatter)
    {
      m_own.reset(new CKrUnitsFormatter(KrCommandDatabaseOf(context)));
      m_formatter = m_own.get();
    }
  }
  const CKrUnitsFormatter& operator*() const { return *m_formatter; }

private:
  // Filled only in the fallback case. A formatter taken from the document is not owned here, so
  // this object should live no longer than the command that made it.
  std::unique_ptr<CKrUnitsFormatter> m_own;
  CKrUnitsFormatter* m_formatter = nullptr;
};

// The objects selected (pick-first when there is one); empty when none were.
std::vector<OdDbObjectId> selectObjects(OdEdCommandContext* context, CKrCommandInput&)
{
  // The outcome of the selection call is not looked at: a selection that came to nothing shows as
  // an empty list.
  std::vector<OdDbObjectId> ids;
  KrSelectEntities(context, ids);
  return ids;
}
} // namespace

// ---------------------------------------------------------------------------

OdString CKrRectangCommand::globalName() const { return L"RECTANG"; }

void CKrRectangCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const CKrKeywords options(trRect("Dimensions Area Rotation"), QStringLiteral("Dimensions Area Rotation"));

  OdGePoint3d first;
  if (!rectangleFirstCorner(input, first))
    return;
  // The first corner stays fixed while the loop runs. It ends with a drawn rectangle, with Enter,
  // or when Dimensions or Area is given up.
  for (;;)
  {
    OdGePoint3d opposite;
    const CKrAnswer answer = input.corner(trRect("Specify other corner point"), options, opposite, first);
    if (answer.isEnter())
      return;
    // Dimensions and Area both deliver an opposite corner, which then takes the same way as a
    // picked one.
    if (answer.is(0) || answer.is(1))
    {
      if (!(answer.is(0) ? rectangleByDimensions(input, first, opposite) : rectangleByArea(input, first, opposite)))
        return;
    }
    else if (answer.is(2))
    {
      // The new rotation counts at once: the opposite corner is asked again and read in the turned
      // frame.
      rectangleRotation(input, first);
      continue;
    }
    else if (!answer.isValue())
      continue;
    // An empty list means that the two corners span no area in the rotated frame; the message
    // names the matching condition and the prompt comes back.
    const std::vector<OdGePoint2d> vertices = KrRotatedRectangleVertices(first, opposite, s_rotation);
    if (!vertices.empty())
    {
      // A set elevation replaces the corner's height: with 3 set and a corner at Z 5 the outline
      // lies at 3, with 0 set it lies at 5.
      addClosedPolyline(database, rectangleOutline(vertices), s_elevation != 0.0 ? s_elevation : first.z,
                        s_lineWidth, s_thickness);
      return;
    }
    writeLine(input, s_rotation == 0.0 ? trRect("The corners must differ in both X and Y.")
                                       : trRect("The corners must differ along and across the rotation."));
  }
}

// ---------------------------------------------------------------------------

OdString CKrPolygonCommand::globalName() const { return L"POLYGON"; }

void CKrPolygonCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  int sides = 4;
  if (!askSides(input, database, sides))
    return;
  const CKrKeywords edge(trPolygon("Edge"), QStringLiteral("Edge"));
  OdGePoint3d center;
  const CKrAnswer answer = input.point(trPolygon("Specify center of polygon"), edge, center);
  std::vector<OdGePoint2d> vertices;
  // Has to be read after the prompt has filled center. With Edge, polygonByEdge replaces it by the
  // height of the edge's first point.
  double elevation = center.z;
  if (answer.is(0))
  {
    if (!polygonByEdge(input, sides, vertices, elevation))
      return;
  }
  else if (!answer.isValue() || !polygonAboutCenter(input, center, sides, vertices))
    return;
  addClosedPolyline(database, vertices, elevation);
  // Reached only when a polygon was drawn, so a command given up midway does not change the number
  // offered next.
  rememberPolygonSides(database, sides);
}

// ---------------------------------------------------------------------------

OdString CKrDistCommand::globalName() const { return L"DIST"; }

// The command may run inside another one and changes nothing in the drawing, so it needs no undo
// step.
OdUInt32 CKrDistCommand::flags() const { return kTransparent | kNoUndoRecord; }

void CKrDistCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  const Units units(context);
  OdGePoint3d a, b;
  // The first point is the base for the second prompt; ending either prompt writes nothing.
  if (!input.point(trInquiry("Specify first point"), CKrKeywords(), a).isValue() ||
      !input.point(trInquiry("Specify second point"), CKrKeywords(), b, &a).isValue())
    return;
  input.write(KrDistanceText(*units, a, b));
}

// ---------------------------------------------------------------------------

OdString CKrIdCommand::globalName() const { return L"ID"; }

OdUInt32 CKrIdCommand::flags() const { return kTransparent | kNoUndoRecord; }

void CKrIdCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  const Units units(context);
  OdGePoint3d point;
  if (!input.point(trInquiry("Specify point"), CKrKeywords(), point).isValue())
    return;
  // Shown in the user coordinate system, as the point was typed.
  writeLine(input, KrPointText(*units, (*units).WorldToUser(point)));
}

// ---------------------------------------------------------------------------

OdString CKrListCommand::globalName() const { return L"LIST"; }

// Keeps what the edit command base sets, and adds only that no undo step is recorded.
OdUInt32 CKrListCommand::flags() const { return CKrEditCommand::flags() | kNoUndoRecord; }

void CKrListCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  const Units units(context);
  for (const OdDbObjectId& id : selectObjects(context, input))
  {
    // Each object is opened for reading and released before the next one. An id that does not open
    // as an entity is skipped, and the listing goes on.
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead));
    if (!entity.isNull())
      input.write(KrEntityListText(*units, entity.get()));
  }
}
