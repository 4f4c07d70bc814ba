/*
 * Gives the modify commands their common groundwork: setting a variable, listing the current
 * space, finding what a rectangle or fence meets, and picking one object with options. Both
 * searches go through the current space entity by entity and return ids with a point, leaving no
 * entity open. The rectangle search works on flattened outlines, the fence search on the curves
 * themselves. The pick turns the host's result codes into the answers that the other prompts give.
 */
#include "KrModifySupport.h"

#include <maker/KrEntityOutline.h>
#include <maker/KrSelectionSetImpl.h>
#include <maker/KrTrimExtend.h>

#include <kernel/KrDocument.h>
#include <kernel/KrKeywordArray.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/GeLineSeg3d.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <algorithm>
#include <limits>

// Setting is a best effort: an unknown or read-only variable, or a value the variable refuses,
// leaves things as they were without a word. The value must lie within -32768 to 32767, as it is
// cast to 16 bits.
void KrSetShortVariable(OdDbDatabase* database, const wchar_t* name, int value)
{
  OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
  if (info.isNull() || info->isReadOnly())
    return;
  try
  {
    info->setValue(database, OdResBuf::newRb(OdResBuf::kRtInt16, OdInt16(value)).get());
  }
  catch (const OdError&)
  {
  }
}

OdDbObjectId KrCurrentSpaceId(OdDbDatabase* database)
{
  const OdDbObjectId id = database->getActiveLayoutBTRId();
  return id.isNull() ? database->getModelSpaceId() : id;
}

// The ids are gathered before any entity is opened, so a caller may work on the entities without
// an iterator running over the block. A space that cannot be opened gives an empty list.
std::vector<OdDbObjectId> KrCurrentSpaceEntities(OdDbDatabase* database)
{
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(KrCurrentSpaceId(database).openObject());
  if (space.isNull())
    return ids;
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

namespace
{
// The middle of the part of the segment inside the rectangle (clipped by
// its four sides); false when none of it is.
bool insidePart(const OdGePoint2d& p, const OdGePoint2d& q, double x0, double y0, double x1, double y1,
                OdGePoint2d& middle)
{
  double t0 = 0.0, t1 = 1.0;
  const double dx = q.x - p.x, dy = q.y - p.y;
  // Each row {d, r} stands for one side: the point p + t * (q - p) is on the inner side where d *
  // t <= r. From (0,0) to (10,0) with x from 2 to 6 and y from -1 to 1, the left side gives t >=
  // 0.2 and the right side t <= 0.6, so the middle is at t = 0.4, the point (4,0).
  const double edges[4][2] = {{-dx, p.x - x0}, {dx, x1 - p.x}, {-dy, p.y - y0}, {dy, y1 - p.y}};
  for (const auto& edge : edges)
  {
    // The segment runs parallel to this side, so it is wholly within or wholly beyond it; dividing
    // by zero is avoided as well.
    if (edge[0] == 0.0)
    {
      if (edge[1] < 0.0)
        return false;
      continue;
    }
    const double t = edge[1] / edge[0];
    // A negative d means the segment enters across this side and raises the start; a positive one
    // means it leaves and lowers the end.
    if (edge[0] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // Equal values still count, so a segment that only touches a corner or an edge is found.
  if (t0 > t1)
    return false;
  const double t = (t0 + t1) / 2.0;
  middle = OdGePoint2d(p.x + dx * t, p.y + dy * t);
  return true;
}

bool pointInside(const CKrOutline& outline, double x0, double y0, double x1, double y1, OdGePoint2d& at)
{
  for (const auto& path : outline.paths)
  {
    // A path of one point, which the loop below would pass over, is tested as a segment of no
    // length: it counts when the point is in the rectangle, and the middle is the point itself.
    if (path.size() == 1 && insidePart(path[0], path[0], x0, y0, x1, y1, at))
      return true;
    for (size_t i = 1; i < path.size(); ++i)
      if (insidePart(path[i - 1], path[i], x0, y0, x1, y1, at))
        return true;
  }
  return false;
}
} // namespace

std::vector<std::pair<OdDbObjectId, OdGePoint3d>> KrEntitiesCrossingRect(OdDbDatabase* database,
                                                                         const OdGePoint3d& a, const OdGePoint3d& b)
{
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  // The outline is as fine as the rectangle calls for: a ten-thousandth of its longer side, so
  // 0.02 for 200 by 50, but at least 1e-6, so that a rectangle of no size still gives a usable
  // tolerance.
  const double tolerance = std::max(1e-6, 1e-4 * std::max(x1 - x0, y1 - y0));
  std::vector<std::pair<OdDbObjectId, OdGePoint3d>> found;
  for (const OdDbObjectId& id : KrCurrentSpaceEntities(database))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (entity.isNull())
      continue;
    CKrOutline outline;
    KrEntityOutline(entity.get(), tolerance, outline);
    OdGePoint2d at;
    // Only the outline counts: an entity that runs right round the rectangle without entering it
    // is not found.
    if (pointInside(outline, x0, y0, x1, y1, at))
    {
      // The outline is flat and only approximates a curve, so for curves the point is moved onto
      // the curve itself.
      OdGePoint3d onEntity(at.x, at.y, 0.0);
      if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get()))
        curve->getClosestPointTo(onEntity, onEntity);
      found.emplace_back(id, onEntity);
    }
  }
  return found;
}

std::vector<std::pair<OdDbObjectId, OdGePoint3d>> KrEntitiesCrossingFence(OdDbDatabase* database,
                                                                          const std::vector<OdGePoint3d>& fence)
{
  std::vector<std::pair<OdDbObjectId, OdGePoint3d>> found;
  for (const OdDbObjectId& id : KrCurrentSpaceEntities(database))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    std::vector<std::unique_ptr<OdGeCurve3d>> pieces;
    const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get());
    // Only curves that can give their geometry take part; anything else in the space is passed
    // over, also an id that does not open.
    if (!curve || curve->getGeCurves(pieces) != eOk)
      continue;
    // The crossing nearest the fence's start: along its legs in order.
    for (size_t leg = 1; leg < fence.size(); ++leg)
    {
      CKrEdgeSet edges;
      edges.add(entity.get(), id);
      std::vector<OdGePoint3d> points;
      edges.meetings(OdGeLineSeg3d(fence[leg - 1], fence[leg]), false, OdDbObjectId(), points);
      if (points.empty())
        continue;
      const OdGePoint3d from = fence[leg - 1];
      // Within a leg the crossings come in no order relied on, so the nearest to the leg's start
      // is taken. With a fence (0,0), (10,0), (10,10) and a curve met at (10,5) and (3,0), the
      // first leg yields (3,0) and the second is not looked at.
      found.emplace_back(id, *std::min_element(points.begin(), points.end(), [&from](const OdGePoint3d& p, const OdGePoint3d& q) {
        return p.distanceTo(from) < q.distanceTo(from);
      }));
      break;
    }
  }
  return found;
}

namespace
{
// A selection-keyword mask that holds none of the selection's keywords.
const int kNoSelectionKeywords = 0x200000;

CKrAnswer typedOption(CKrUserIO* io, const CKrKeywords& keywords)
{
  CKrAnswer answer;
  // The host is given the global names with a leading "_", so one is taken off before matching:
  // "_Fit" and "Fit" name the same option. Empty input is Enter.
  QString typed = io->GetUserInput().toQString().trimmed();
  if (typed.startsWith(QLatin1Char('_')))
    typed.remove(0, 1);
  answer.keyword = typed.isEmpty() ? -1 : keywords.match(typed);
  answer.kind = answer.keyword >= 0 ? CKrAnswer::kKeyword : CKrAnswer::kEnter;
  return answer;
}
} // namespace

// The object and point are written only when a pick succeeds; for a keyword or Enter they keep
// what the caller had. Cancelling leaves by an exception, not by an answer.
CKrAnswer KrPickWithOptions(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                            OdDbObjectId& picked, OdGePoint3d& at)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = KrCommandHostIO(context);
  CKrKeywordArray pairs;
  for (int i = 0; i < keywords.global.size(); ++i)
    pairs.push_back(CKrString(QLatin1Char('_') + keywords.global.at(i)), CKrString(keywords.local.at(i)));
  for (;;)
  {
    // A new set for each try, so nothing of a failed pick is carried into the next.
    CKrSelectionSetImplPrivate set(document, false, true, KrCommandDatabaseOf(context));
    const CKrString prompt(CKrCommandInput::hostPrompt(text, keywords));
    // Keywords set this way hold for the next input only, so they are given again each time round,
    // straight before the pick.
    io->Initget(0, pairs);
    bool pointSet = false;
    OdGePoint3d point;
    const int code = io->DoEntsel(prompt, &set, nullptr, point, pointSet, kNoSelectionKeywords, 0, nullptr);
    if (code == kKrResultCancel)
      throw OdEdCancel();
    // A normal result with an empty set or an erased object is no pick; it falls through to the
    // message below and the prompt is repeated.
    if (code == kKrResultNormal && !set.IsEmpty() && !set.GetId(0).isErased())
    {
      picked = set.GetId(0);
      at = point;
      return CKrAnswer();
    }
    if (code == kKrResultKeyword || code == kKrResultNone)
    {
      const CKrAnswer answer = typedOption(io, keywords);
      if (answer.isEnter() || answer.keyword >= 0)
        return answer;
    }
    else if (code != kKrResultError && code != kKrResultNormal)
      throw OdError(eInvalidInput);
    io->Write(CKrString(QLatin1Char('\n') + QCoreApplication::translate("CKrObjectPick", "Nothing found at that point.")));
  }
}
