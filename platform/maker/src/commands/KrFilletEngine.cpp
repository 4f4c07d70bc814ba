/*
 * Rounds or bevels the corner between two picked objects, or the corners of a whole polyline. The
 * base engine opens the objects, reduces them to plane curves, calls a planner or path editor
 * passed in as a function and writes the result back; the fillet and chamfer engines supply those
 * functions and their sizes. Two picks on one polyline take the path-editor route, picks on two
 * different objects the planner route. Geometry is worked out with the objects open for read, and
 * they are opened for write only once the edit is accepted. A refused edit returns false and
 * leaves its reason in the outcome and message.
 */
#include <maker/KrFilletEngine.h>

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrCornerEngine", text); }

// Tolerance, in drawing units, for equal elevations, zero-length segments and vertices that count
// as unmoved.
const double kFlat = 1e-9;

// isParallelTo also accepts the opposite direction, hence the sign test: with a normal along -Z,
// arc angles would run the other way round in plan view.
bool upright(const OdGeVector3d& normal) { return normal.isParallelTo(OdGeVector3d::kZAxis) && normal.z > 0.0; }

OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

// The entity as a plane piece at its elevation; false for other entities
// and ones that do not lie in a plane parallel to the XY plane.
bool cornerCurveOf(const OdDbEntity* entity, CKrCornerCurve& curve, double& z)
{
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(entity))
  {
    // curve and z are filled even when the result is false, so they mean nothing then. A line
    // qualifies if both ends share one elevation and it has some length.
    const OdGePoint3d a = line->startPoint(), b = line->endPoint();
    z = a.z;
    curve = CKrCornerCurve::line(flat(a), flat(b));
    return std::fabs(a.z - b.z) <= kFlat && a.distanceTo(b) > kFlat;
  }
  if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(entity))
  {
    z = arc->center().z;
    curve = CKrCornerCurve::arc(flat(arc->center()), arc->radius(), arc->startAngle(), arc->endAngle());
    return upright(arc->normal());
  }
  if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(entity))
  {
    z = circle->center().z;
    curve = CKrCornerCurve::circle(flat(circle->center()), circle->radius());
    return upright(circle->normal());
  }
  return false;
}

int segmentAt(const OdDbPolyline* polyline, const OdGePoint3d& point);

// A straight end segment of an open light-weight polyline, picked at the
// point, as a line; segment is its index. The corner edit may move only
// the polyline's free end.
bool polylineEndSegment(const OdDbEntity* entity, const OdGePoint3d& pick, CKrCornerCurve& curve, double& z,
                        int& segment)
{
  const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(entity);
  if (polyline == nullptr || polyline->isClosed() || polyline->numVerts() < 2 || !upright(polyline->normal()))
    return false;
  segment = segmentAt(polyline, pick);
  // With five vertices the segments are 0 to 3, so only 0 and 3 pass. A failed lookup gives -1,
  // which matches neither, because last is at least 0 here.
  const int last = int(polyline->numVerts()) - 2;
  if ((segment != 0 && segment != last) || std::fabs(polyline->getBulgeAt(unsigned(segment))) > 1e-12)
    return false;
  OdGePoint3d a, b;
  polyline->getPointAt(unsigned(segment), a);
  polyline->getPointAt(unsigned(segment + 1), b);
  z = a.z;
  curve = CKrCornerCurve::line(flat(a), flat(b));
  return a.distanceTo(b) > kFlat;
}

// The new segment written to the polyline (write false: only the check);
// false when its inner vertex (one that another segment shares) would move.
bool writeSegment(OdDbPolyline* polyline, int segment, const CKrCornerCurve& curve, bool write = true)
{
  const unsigned int first = unsigned(segment), second = unsigned(segment + 1);
  OdGePoint2d a, b;
  polyline->getPointAt(first, a);
  polyline->getPointAt(second, b);
  // An inner vertex also belongs to the neighbouring segment. Of five vertices, segment 0 has its
  // second vertex inner and segment 3 its first; a polyline of just two vertices has none, so both
  // may move.
  const bool firstInner = first > 0, secondInner = second + 1 < polyline->numVerts();
  if ((firstInner && a.distanceTo(curve.start) > kFlat) || (secondInner && b.distanceTo(curve.end) > kFlat))
    return false;
  if (!write)
    return true;
  polyline->setPointAt(first, curve.start);
  polyline->setPointAt(second, curve.end);
  return true;
}

// The trimmed or extended piece written back to its entity (a circle stays).
void writeBack(OdDbEntity* entity, const CKrCornerCurve& curve, double z)
{
  if (OdDbLine* line = dynamic_cast<OdDbLine*>(entity))
  {
    line->setStartPoint(curve.start.convert3d(z));
    line->setEndPoint(curve.end.convert3d(z));
  }
  else if (OdDbArc* arc = dynamic_cast<OdDbArc*>(entity))
  {
    // Trimming slides the ends along the arc's own circle, so centre and radius stay as they are.
    arc->setStartAngle(curve.startAngle);
    arc->setEndAngle(curve.endAngle);
  }
}

OdDbEntityPtr jointEntity(const CKrCornerCurve& joint, double z)
{
  if (!joint.isArc)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(joint.start.convert3d(z));
    line->setEndPoint(joint.end.convert3d(z));
    return line;
  }
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(joint.center.convert3d(z));
  arc->setRadius(joint.radius);
  arc->setStartAngle(joint.startAngle);
  arc->setEndAngle(joint.endAngle);
  return arc;
}

std::vector<CKrCornerVertex> verticesOf(const OdDbPolyline* polyline)
{
  std::vector<CKrCornerVertex> path;
  for (unsigned int i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint2d p;
    polyline->getPointAt(i, p);
    path.push_back({p, polyline->getBulgeAt(i)});
  }
  return path;
}

// Replaces the whole vertex list, since the edited path may have a different number of vertices.
// The polyline must be open for write.
void setVertices(OdDbPolyline* polyline, const std::vector<CKrCornerVertex>& path)
{
  const double width = polyline->getConstantWidth();
  while (polyline->numVerts() > 0)
    polyline->removeVertexAt(polyline->numVerts() - 1);
  for (unsigned int i = 0; i < path.size(); ++i)
    polyline->addVertexAt(i, path[i].point, path[i].bulge);
  if (width > 0.0)
    polyline->setConstantWidth(width);
}

// The segment of the polyline nearest to the point.
int segmentAt(const OdDbPolyline* polyline, const OdGePoint3d& point)
{
  OdGePoint3d on;
  double param = 0.0;
  if (polyline->getClosestPointTo(point, on) != eOk || polyline->getParamAtPoint(on, param) != eOk)
    return -1;
  const int segments = int(polyline->isClosed() ? polyline->numVerts() : polyline->numVerts() - 1);
  // The whole part of the parameter is the segment index. At the far end of an open polyline with
  // four vertices the parameter is 3, which is clamped to the last segment, 2.
  return std::max(0, std::min(segments - 1, int(std::floor(param))));
}

// The vertex between two adjacent segments, or -1.
int cornerBetween(int a, int b, int segments, bool closed)
{
  if (a > b)
    std::swap(a, b);
  // Segment i runs from vertex i to i + 1, so segments 1 and 2 share vertex 2.
  if (b - a == 1)
    return b;
  // The closing segment meets the first one at vertex 0, as segments 3 and 0 of a closed square
  // do.
  if (closed && a == 0 && b == segments - 1 && segments > 2)
    return 0;
  return -1;
}
} // namespace

CKrCornerEngine::CKrCornerEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord,
                                 const OdDbObjectIdArray& ids, const OdGePoint3dArray& points)
  : m_document(document), m_block(blockRecord), m_ids(ids), m_points(points)
{
  // Trimming is on unless TRIMMODE is 0. The variable is read once here, so a later change to it
  // is not noticed.
  m_trim = KrIntVariable(database(), L"TRIMMODE", 1) != 0;
}

CKrCornerEngine::CKrCornerEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord,
                                 const OdDbObjectId& polylineId)
  : m_document(document), m_block(blockRecord)
{
  // The id goes in first because database() may have to fall back on it. m_points stays empty, so
  // an engine built this way serves whole-polyline edits; editEntities would refuse it.
  m_ids.push_back(polylineId);
  m_trim = KrIntVariable(database(), L"TRIMMODE", 1) != 0;
}

// Tries the block, then the first object, then the document. The result can be null, in which case
// the derived constructors leave their sizes at the initial values.
OdDbDatabase* CKrCornerEngine::database() const
{
  if (!m_block.isNull() && m_block->database())
    return m_block->database();
  if (!m_ids.empty() && m_ids[0].database())
    return m_ids[0].database();
  return m_document ? m_document->GetKrDatabase().get() : nullptr;
}

bool CKrCornerEngine::fail(CKrCornerOutcome outcome, const QString& message)
{
  m_outcome = outcome;
  m_message = message;
  return false;
}

// Maps each pick to a segment and hands the vertex they share to the path editor as the only
// corner to edit. Relies on editEntities having checked that there are two points and that the id
// is a polyline.
bool CKrCornerEngine::editOnePolyline(const PathEditor& editPath)
{
  OdDbPolylinePtr polyline = OdDbPolyline::cast(m_ids[0].openObject());
  const int a = segmentAt(polyline.get(), m_points[0]), b = segmentAt(polyline.get(), m_points[1]);
  const int segments = int(polyline->isClosed() ? polyline->numVerts() : polyline->numVerts() - 1);
  const int corner = cornerBetween(a, b, segments, polyline->isClosed());
  if (corner < 0)
    return fail(CKrCornerOutcome::kInvalid, tr("Select two adjacent segments of the polyline."));
  const std::vector<CKrCornerVertex> edited =
      editPath(verticesOf(polyline.get()), polyline->isClosed(), m_changed, m_tooShort, corner);
  // A count in m_tooShort means the corner qualified but its segments could not hold the edit;
  // without one, the corner was not between two straight segments.
  if (m_changed == 0)
    return fail(m_tooShort ? CKrCornerOutcome::kTooLarge : CKrCornerOutcome::kInvalid,
                m_tooShort ? tr("The segments are too short for that corner.")
                           : tr("Only a corner between two straight segments can be edited."));
  polyline.release();
  OdDbPolylinePtr writable = OdDbPolyline::cast(m_ids[0].openObject(OdDb::kForWrite));
  setVertices(writable.get(), edited);
  return true;
}

// When the planner refuses, this returns false with an empty message, leaving the caller to word
// the outcome for its own command. The other refusals set their own text.
bool CKrCornerEngine::editEntities(const Planner& plan, const PathEditor& editPath, bool fillet)
{
  m_outcome = CKrCornerOutcome::kDone;
  m_message.clear();
  m_jointId = OdDbObjectId();
  m_changed = m_tooShort = 0;
  if (m_ids.size() != 2 || m_points.size() != 2 || m_ids[0].isNull() || m_ids[1].isNull())
    return fail(CKrCornerOutcome::kInvalid, tr("Two objects and the points they were picked at are needed."));
  if (m_ids[0] == m_ids[1])
  {
    if (!OdDbPolyline::cast(m_ids[0].openObject()).isNull())
      return editOnePolyline(editPath);
    return fail(CKrCornerOutcome::kInvalid, tr("Select two different objects."));
  }
  OdDbEntityPtr first = OdDbEntity::cast(m_ids[0].openObject());
  OdDbEntityPtr second = OdDbEntity::cast(m_ids[1].openObject());
  CKrCornerCurve a, b;
  double za = 0.0, zb = 0.0;
  // A polyline takes part with a straight end segment (segment index, else -1).
  int segments[2] = {-1, -1};
  // Plain curves are tried first. Only the polyline branch sets a segment index, so segments[i] >=
  // 0 later chooses writeSegment over writeBack.
  const auto curveOf = [&](const OdDbEntity* entity, int i, CKrCornerCurve& curve, double& z) {
    return entity != nullptr &&
           (cornerCurveOf(entity, curve, z) || polylineEndSegment(entity, m_points[i], curve, z, segments[i]));
  };
  // A bevel takes two lines or a line and an arc, never a circle.
  const auto bevelled = [](const CKrCornerCurve& x, const CKrCornerCurve& y) {
    return !x.isCircle && !y.isCircle && !(x.isArc && y.isArc);
  };
  if (!curveOf(first.get(), 0, a, za) || !curveOf(second.get(), 1, b, zb) || (!fillet && !bevelled(a, b)))
    return fail(CKrCornerOutcome::kInvalid, fillet ? tr("Only lines, arcs, circles and end segments of polylines in the XY plane can be filleted.")
                                                      : tr("Only two lines, or a line and an arc, in the XY plane can be chamfered (a polyline by a straight end segment)."));
  CKrCornerPlan result;
  m_outcome = plan(a, flat(m_points[0]), b, flat(m_points[1]), result);
  if (m_outcome != CKrCornerOutcome::kDone)
    return false;
  // Dry run for both objects before either is written: if the second one must be refused, the
  // first must not have been trimmed already.
  for (int i = 0; i < 2; ++i)
    if (m_trim && segments[i] >= 0 &&
        !writeSegment(static_cast<OdDbPolyline*>((i == 0 ? first : second).get()), segments[i],
                      i == 0 ? result.first : result.second, false))
      return fail(CKrCornerOutcome::kInvalid, tr("The corner must lie at the free end of the polyline."));
  first.release();
  second.release();
  OdDbEntityPtr source;
  for (int i = 0; i < 2; ++i)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(m_ids[i].openObject(OdDb::kForWrite));
    const CKrCornerCurve& piece = i == 0 ? result.first : result.second;
    // With trimming off neither object is reshaped, but the first is still needed as the source of
    // the joint's properties.
    if (m_trim && segments[i] >= 0)
      writeSegment(static_cast<OdDbPolyline*>(entity.get()), segments[i], piece);
    else if (m_trim)
      writeBack(entity.get(), piece, i == 0 ? za : zb);
    if (i == 0)
      source = entity;
  }
  if (result.hasJoint)
  {
    OdDbEntityPtr joint = jointEntity(result.joint, za);
    joint->setPropertiesFrom(source.get());
    // The block given (opened anew for write, whatever its caller opened it for), else the entity's owner.
    const OdDbObjectId ownerId = m_block.isNull() ? source->blockId() : m_block->objectId();
    // A block that has no object id is used as it stands. If there is no block at all, an
    // exception ends the edit instead of a recorded outcome.
    OdDbBlockTableRecordPtr owner =
        ownerId.isNull() ? m_block : OdDbBlockTableRecord::cast(ownerId.openObject(OdDb::kForWrite));
    if (owner.isNull())
      throw OdError(eNoDatabase);
    m_jointId = owner->appendOdDbEntity(joint.get());
  }
  return true;
}

// Works on the first id alone and needs no picks. The -1 passed as corner names no particular
// vertex, unlike the single corner editOnePolyline asks for.
bool CKrCornerEngine::editPolyline(const PathEditor& editPath)
{
  m_outcome = CKrCornerOutcome::kDone;
  m_message.clear();
  m_changed = m_tooShort = 0;
  OdDbPolylinePtr polyline = m_ids.empty() ? OdDbPolylinePtr() : OdDbPolyline::cast(m_ids[0].openObject());
  if (polyline.isNull())
    return fail(CKrCornerOutcome::kInvalid, tr("That is not a polyline."));
  const std::vector<CKrCornerVertex> edited = editPath(verticesOf(polyline.get()), polyline->isClosed(), m_changed,
                                                       m_tooShort, -1);
  if (m_changed == 0)
    return fail(m_tooShort ? CKrCornerOutcome::kTooLarge : CKrCornerOutcome::kNoCorner,
                m_tooShort ? tr("Every segment is too short for that corner.")
                           : tr("The polyline has no corner between two straight segments."));
  polyline.release();
  OdDbPolylinePtr writable = OdDbPolyline::cast(m_ids[0].openObject(OdDb::kForWrite));
  setVertices(writable.get(), edited);
  return true;
}

namespace
{
// Wording for outcomes that arrive without a message. kInvalid can speak of a negative size here
// because editEntities words bad selections itself.
QString outcomeText(CKrCornerOutcome outcome, bool fillet)
{
  switch (outcome)
  {
  case CKrCornerOutcome::kParallel:
    return tr("The lines are parallel: they have no corner.");
  case CKrCornerOutcome::kTooLarge:
    return fillet ? tr("The radius is too large for those objects.") : tr("The distances are too large for those lines.");
  case CKrCornerOutcome::kNoCorner:
    return fillet ? tr("No arc of that radius joins those objects.") : tr("The lines do not meet.");
  case CKrCornerOutcome::kInvalid:
    return fillet ? tr("The radius must not be negative.") : tr("The distances must not be negative.");
  case CKrCornerOutcome::kDone:
    break;
  }
  return QString();
}
} // namespace

CKrFilletEngine::CKrFilletEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord,
                                 const OdDbObjectIdArray& ids, const OdGePoint3dArray& points)
  : CKrCornerEngine(document, blockRecord, ids, points)
{
  if (OdDbDatabase* db = database())
    m_radius = db->getFILLETRAD();
}

CKrFilletEngine::CKrFilletEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord,
                                 const OdDbObjectId& polylineId)
  : CKrCornerEngine(document, blockRecord, polylineId)
{
  if (OdDbDatabase* db = database())
    m_radius = db->getFILLETRAD();
}

bool CKrFilletEngine::FilletEntities()
{
  const double radius = m_radius;
  const Planner plan = [radius](const CKrCornerCurve& a, const OdGePoint2d& pa, const CKrCornerCurve& b,
                                const OdGePoint2d& pb, CKrCornerPlan& result) {
    return KrPlanFillet(a, pa, b, pb, radius, result);
  };
  const PathEditor path = [radius](const std::vector<CKrCornerVertex>& v, bool closed, int& changed, int& tooShort,
                                   int corner) { return KrFilletPathCorners(v, closed, radius, changed, tooShort, corner); };
  // The negated comparison also refuses NaN. Zero is accepted here, whereas FilletPolyline needs a
  // radius above it.
  if (!(radius >= 0.0))
    return fail(CKrCornerOutcome::kInvalid, outcomeText(CKrCornerOutcome::kInvalid, true));
  if (editEntities(plan, path, true))
    return true;
  // A message set by editEntities is more specific and is kept; only a bare planner outcome gets
  // the general text.
  if (message().isEmpty())
    fail(outcome(), outcomeText(outcome(), true));
  return false;
}

bool CKrFilletEngine::FilletPolyline()
{
  const double radius = m_radius;
  if (!(radius > 0.0))
    return fail(CKrCornerOutcome::kInvalid, tr("A polyline's corners need a radius above zero."));
  return editPolyline([radius](const std::vector<CKrCornerVertex>& v, bool closed, int& changed, int& tooShort,
                               int corner) { return KrFilletPathCorners(v, closed, radius, changed, tooShort, corner); });
}

CKrChamferEngine::CKrChamferEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord,
                                   const OdDbObjectIdArray& ids, const OdGePoint3dArray& points)
  : CKrCornerEngine(document, blockRecord, ids, points)
{
  if (OdDbDatabase* db = database())
    setDistances(db->getCHAMFERA(), db->getCHAMFERB());
}

CKrChamferEngine::CKrChamferEngine(CKrDocument* document, const OdDbBlockTableRecordPtr& blockRecord,
                                   const OdDbObjectId& polylineId)
  : CKrCornerEngine(document, blockRecord, polylineId)
{
  if (OdDbDatabase* db = database())
    setDistances(db->getCHAMFERA(), db->getCHAMFERB());
}

namespace
{
// The angle between the directions from the corner of two lines towards their picks.
double cornerAngle(const CKrCornerCurve& a, const OdGePoint2d& pa, const CKrCornerCurve& b, const OdGePoint2d& pb)
{
  const OdGeVector2d d = a.end - a.start, e = b.end - b.start;
  // Parallel lines have no corner, and 0 is returned for them.
  const double cross = d.crossProduct(e);
  if (std::fabs(cross) <= 1e-12)
    return 0.0;
  // For a from (0, 0) to (10, 0) and b from (4, 2) to (4, 8), cross is 60 and the other product
  // 24, so the corner lies 0.4 along a, at (4, 0).
  const OdGePoint2d corner = a.start + d * ((b.start - a.start).crossProduct(e) / cross);
  OdGeVector2d u = pa - corner, v = pb - corner;
  // A pick right on the corner gives no direction, so the line's farther end stands in for it.
  if (u.length() <= 1e-12)
    u = a.end.distanceTo(corner) > a.start.distanceTo(corner) ? a.end - corner : a.start - corner;
  if (v.length() <= 1e-12)
    v = b.end.distanceTo(corner) > b.start.distanceTo(corner) ? b.end - corner : b.start - corner;
  // The pick decides only the sign; the direction comes from the line, so a pick slightly off it
  // does not skew the angle. In the example above, picks at (1, 0) and (4, 5) give (-10, 0) and
  // (0, 6), a right angle.
  u = d * (u.dotProduct(d) >= 0.0 ? 1.0 : -1.0);
  v = e * (v.dotProduct(e) >= 0.0 ? 1.0 : -1.0);
  // Rounding can push the quotient just past 1, where acos would return NaN, hence the clamp.
  return std::acos(std::max(-1.0, std::min(1.0, u.dotProduct(v) / (u.length() * v.length()))));
}
} // namespace

bool CKrChamferEngine::ChamferEntities()
{
  const double first = m_first, second = m_second, angle = m_angle;
  const bool byAngle = m_byAngle;
  const Planner plan = [=](const CKrCornerCurve& a, const OdGePoint2d& pa, const CKrCornerCurve& b,
                           const OdGePoint2d& pb, CKrCornerPlan& result) {
    double other = second;
    // cornerAngle works on straight lines only, so a pair with an arc goes to the planner that
    // takes the angle itself.
    if (byAngle && (a.isArc || b.isArc))
      return KrPlanChamferByAngle(a, pa, b, pb, first, angle, result);
    if (byAngle && !KrChamferDistanceOfAngle(first, angle, cornerAngle(a, pa, b, pb), other))
      return CKrCornerOutcome::kTooLarge;
    return KrPlanChamfer(a, pa, b, pb, first, other, result);
  };
  const PathEditor path = [=](const std::vector<CKrCornerVertex>& v, bool closed, int& changed, int& tooShort,
                              int corner) {
    return byAngle ? KrChamferPathCornersByAngle(v, closed, first, angle, changed, tooShort, corner)
                   : KrChamferPathCorners(v, closed, first, second, changed, tooShort, corner);
  };
  // The second distance plays no part in angle mode, so its value is not checked there.
  if (!(first >= 0.0) || (!byAngle && !(second >= 0.0)))
    return fail(CKrCornerOutcome::kInvalid, outcomeText(CKrCornerOutcome::kInvalid, false));
  if (editEntities(plan, path, false))
    return true;
  if (message().isEmpty())
    fail(outcome(), outcomeText(outcome(), false));
  return false;
}

bool CKrChamferEngine::ChamferPolyline()
{
  const double first = m_first, second = m_second, angle = m_angle;
  const bool byAngle = m_byAngle;
  if (!(first > 0.0) || (!byAngle && !(second > 0.0)))
    return fail(CKrCornerOutcome::kInvalid, tr("A polyline's corners need distances above zero."));
  // In angle mode the angle itself is passed on, because the second distance it yields depends on
  // the angle at each corner.
  return editPolyline([=](const std::vector<CKrCornerVertex>& v, bool closed, int& changed, int& tooShort, int corner) {
    return byAngle ? KrChamferPathCornersByAngle(v, closed, first, angle, changed, tooShort, corner)
                   : KrChamferPathCorners(v, closed, first, second, changed, tooShort, corner);
  });
}
