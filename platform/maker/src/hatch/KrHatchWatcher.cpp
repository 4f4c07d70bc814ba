// Associative hatches remade from their changed boundary objects.
#include <maker/KrHatchWatcher.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbHatch.h>
#include <kit/Editor.h>
#include <kit/GeExtents3d.h>
#include <kit/GeCurve2d.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
const double kJoinTolerance = 1e-6;

// No edge ends in the open: every end point meets the end point of another
// edge (or of the same edge, for a closed curve).
bool edgesClose(const OdDbHatch::EdgeArray& edges)
{
  if (edges.isEmpty())
    return false;
  std::vector<OdGePoint2d> points;
  for (OdGeCurve2d* edge : edges)
  {
    OdGePoint2d s, e;
    if (!edge)
      return false;
    if (!edge->hasStartPoint(s) || !edge->hasEndPoint(e))
      continue; // unbounded or periodic: closed on its own
    points.push_back(s);
    points.push_back(e);
  }
  for (size_t i = 0; i < points.size(); ++i)
  {
    bool met = false;
    for (size_t j = 0; j < points.size() && !met; ++j)
      met = j != i && (points[j] - points[i]).length() <= kJoinTolerance;
    if (!met)
      return false;
  }
  return true;
}

// One loop remade from its sources, in a scratch hatch of the same plane.
struct RemadeLoop
{
  int index = 0;
  OdDbObjectIdArray sources;
  OdDbHatchPtr scratch;
};

bool remake(const OdDbHatch* hatch, int index, RemadeLoop& out)
{
  out.index = index;
  hatch->getAssocObjIdsAt(index, out.sources);
  for (const OdDbObjectId& id : out.sources)
    if (id.isNull() || id.isErased())
      return false;
  out.scratch = OdDbHatch::createObject();
  out.scratch->setNormal(hatch->normal());
  out.scratch->setElevation(hatch->elevation());
  const OdInt32 type = hatch->loopTypeAt(index) & ~OdInt32(OdDbHatch::kPolyline | OdDbHatch::kNotClosed);
  try
  {
    out.scratch->appendLoop(type, out.sources);
  }
  catch (const OdError&)
  {
    return false;
  }
  if (out.scratch->loopTypeAt(0) & OdDbHatch::kPolyline)
    return true;
  OdDbHatch::EdgeArray edges;
  out.scratch->getLoopAt(0, edges);
  return edgesClose(edges);
}

void putBack(OdDbHatch* hatch, const RemadeLoop& loop)
{
  const OdInt32 type = loop.scratch->loopTypeAt(0);
  hatch->removeLoopAt(loop.index);
  if (type & OdDbHatch::kPolyline)
  {
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    loop.scratch->getLoopAt(0, vertices, bulges);
    hatch->insertLoopAt(loop.index, type, vertices, bulges);
  }
  else
  {
    OdDbHatch::EdgeArray edges;
    loop.scratch->getLoopAt(0, edges);
    hatch->insertLoopAt(loop.index, type, edges);
  }
  hatch->setAssocObjIdsAt(loop.index, loop.sources);
}

// Whether a loop's sources hold a changed one (every loop, when none are named).
bool touches(const OdDbObjectIdArray& sources, const std::set<OdDbObjectId>& changed)
{
  if (changed.empty())
    return true;
  for (const OdDbObjectId& id : sources)
    if (changed.count(id))
      return true;
  return false;
}

// Whether the point (in world coordinates) lies on one of the sources: on a
// curve, or inside the extents of another object (a text's box).
bool onSources(const OdGePoint3d& point, const OdDbObjectIdArray& sources, double tolerance)
{
  for (const OdDbObjectId& id : sources)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (entity.isNull())
      continue;
    OdGePoint3d closest;
    if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
    {
      if (curve->getClosestPointTo(point, closest) == eOk && closest.distanceTo(point) <= tolerance)
        return true;
      continue;
    }
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) == eOk && extents.isValidExtents())
    {
      extents.expandBy(OdGeVector3d(tolerance, tolerance, tolerance));
      if (extents.contains(point))
        return true;
    }
  }
  return false;
}

// The ends and middles of the loop's pieces as the hatch has them.
std::vector<OdGePoint2d> loopPoints(const OdDbHatch* hatch, int index)
{
  std::vector<OdGePoint2d> points;
  if (hatch->loopTypeAt(index) & OdDbHatch::kPolyline)
  {
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    hatch->getLoopAt(index, vertices, bulges);
    for (unsigned i = 0; i < vertices.size(); ++i)
    {
      const OdGePoint2d a = vertices[i], b = vertices[(i + 1) % vertices.size()];
      const OdGeVector2d chord = b - a;
      // The middle of an arc piece lies off its chord by the sagitta.
      const double bulge = i < bulges.size() ? bulges[i] : 0.0;
      const OdGeVector2d right(chord.y / 2.0, -chord.x / 2.0);
      points.push_back(a);
      points.push_back(a + chord / 2.0 + right * bulge);
    }
    return points;
  }
  OdDbHatch::EdgeArray edges;
  hatch->getLoopAt(index, edges);
  for (OdGeCurve2d* edge : edges)
  {
    OdGeInterval interval;
    OdGePoint2d s, e;
    if (!edge || !edge->hasStartPoint(s) || !edge->hasEndPoint(e))
      continue;
    edge->getInterval(interval);
    points.insert(points.end(), {s, e, edge->evalPoint((interval.lowerBound() + interval.upperBound()) / 2.0)});
  }
  return points;
}

// Whether the loop as it stands (the ends and middles of its pieces) still
// lies on its sources: the boundary still holds the hatch, though it cannot
// be made again from whole sources.
bool liesOnSources(const OdDbHatch* hatch, int index, const OdDbObjectIdArray& sources)
{
  const std::vector<OdGePoint2d> corners = loopPoints(hatch, index);
  if (corners.empty())
    return false;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(hatch->normal());
  double size = 0.0;
  for (const OdGePoint2d& corner : corners)
    size = std::max({size, std::fabs(corner.x), std::fabs(corner.y)});
  const double tolerance = std::max(1e-6, size * 1e-9);
  for (const OdGePoint2d& corner : corners)
    if (!onSources(toWorld * OdGePoint3d(corner.x, corner.y, hatch->elevation()), sources, tolerance))
      return false;
  return true;
}

// Whether a loop made again from its sources is the hatch's loop as it
// stands: the same kind, and the ends and middles of its pieces in place.
bool sameLoop(const OdDbHatch* hatch, int index, const OdDbHatch& scratch)
{
  const OdInt32 kinds = OdDbHatch::kPolyline;
  if ((hatch->loopTypeAt(index) & kinds) != (scratch.loopTypeAt(0) & kinds))
    return false;
  const std::vector<OdGePoint2d> now = loopPoints(hatch, index);
  const std::vector<OdGePoint2d> again = loopPoints(&scratch, 0);
  if (now.size() != again.size())
    return false;
  for (size_t i = 0; i < now.size(); ++i)
    if ((now[i] - again[i]).length() > kJoinTolerance)
      return false;
  return true;
}

class CommandFollower : public OdEdCommandStackReactor
{
public:
  explicit CommandFollower(CKrHatchWatcher* watcher) : m_watcher(watcher) {}
  void commandWillStart(OdEdCommand*, OdEdCommandContext*) override { m_watcher->BeginCommand(); }
  void commandEnded(OdEdCommand*, OdEdCommandContext*) override { m_watcher->EndCommand(); }
  void commandCancelled(OdEdCommand*, OdEdCommandContext*) override { m_watcher->EndCommand(); }
  void commandFailed(OdEdCommand*, OdEdCommandContext*) override { m_watcher->EndCommand(); }

private:
  CKrHatchWatcher* m_watcher;
};

// A save made inside a command takes the hatches that wait for the
// command's end with it: they are remade before the drawing is written.
class SaveFollower : public OdRxEventReactor
{
public:
  explicit SaveFollower(CKrHatchWatcher* watcher) : m_watcher(watcher) {}
  void beginSave(OdDbDatabase* pDb, const OdString&) override { m_watcher->FlushDatabase(pDb); }

private:
  CKrHatchWatcher* m_watcher;
};

struct Registration
{
  OdSmartPtr<CKrHatchWatcher> watcher;
  OdEdCommandStackReactorPtr follower;
  OdRxEventReactorPtr saves;
};

Registration& registration()
{
  static Registration r;
  return r;
}
} // namespace

CKrHatchWatcher::CKrHatchWatcher() = default;
CKrHatchWatcher::~CKrHatchWatcher() = default;

// Whether remaking the loops of the changed sources would change the hatch:
// a loop made again differently, or one that can be neither made nor kept.
bool CKrHatchWatcher::WouldFollow(const OdDbHatch* hatch, const std::set<OdDbObjectId>& changed)
{
  for (int i = 0; i < hatch->numLoops(); ++i)
  {
    OdDbObjectIdArray sources;
    hatch->getAssocObjIdsAt(i, sources);
    if (sources.isEmpty() || !touches(sources, changed))
      continue;
    RemadeLoop loop;
    if (!remake(hatch, i, loop))
    {
      if (!liesOnSources(hatch, i, sources))
        return true;
      continue;
    }
    if (!sameLoop(hatch, i, *loop.scratch))
      return true;
  }
  return false;
}

bool CKrHatchWatcher::FollowSources(OdDbHatch* hatch, const std::set<OdDbObjectId>& changed)
{
  std::vector<RemadeLoop> loops;
  bool sound = true;
  for (int i = 0; i < hatch->numLoops() && sound; ++i)
  {
    OdDbObjectIdArray sources;
    hatch->getAssocObjIdsAt(i, sources);
    if (sources.isEmpty() || !touches(sources, changed))
      continue;
    RemadeLoop loop;
    if (remake(hatch, i, loop))
      loops.push_back(loop);
    else
      sound = liesOnSources(hatch, i, sources);
  }
  if (!sound)
  {
    hatch->setAssociative(false);
    hatch->removeAssocObjIds();
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->WriteLine(CKrString(QCoreApplication::translate(
          "CKrHatchWatcher", "The hatch is no longer associative: its boundary objects no longer enclose it.")));
    return false;
  }
  for (const RemadeLoop& loop : loops)
    putBack(hatch, loop);
  return true;
}

void CKrHatchWatcher::LinkSources(const OdDbHatch* hatch)
{
  const OdDbObjectId hatchId = hatch ? hatch->objectId() : OdDbObjectId();
  if (hatchId.isNull() || !hatch->associative())
    return;
  OdDbObjectIdArray sources;
  hatch->getAssocObjIds(sources);
  // Linking changes the sources, not their geometry: the hatch stays as made.
  CKrHatchWatcher* watcher = Registered();
  const bool watching = watcher && watcher->isEnabled();
  if (watcher)
    watcher->setEnabled(false);
  for (const OdDbObjectId& id : sources)
    if (OdDbObjectPtr source = id.openObject(OdDb::kForWrite))
      source->addPersistentReactor(hatchId);
  if (watcher)
    watcher->setEnabled(watching);
}

void CKrHatchWatcher::evaluate(OdDbHatch* pHatch, const OdDbObjectIdArray& boundaryIds)
{
  if (!m_enabled || !pHatch || !pHatch->associative())
    return;
  const std::set<OdDbObjectId> changed(boundaryIds.begin(), boundaryIds.end());
  if (m_commandDepth > 0 && !pHatch->objectId().isNull())
  {
    m_waiting[pHatch->objectId()].insert(changed.begin(), changed.end());
    return;
  }
  bool wasWritable = false;
  pHatch->upgradeFromNotify(wasWritable);
  FollowSources(pHatch, changed);
  pHatch->downgradeToNotify(wasWritable);
}

void CKrHatchWatcher::setEnabled(bool enabled) { m_enabled = enabled; }
bool CKrHatchWatcher::isEnabled() const { return m_enabled; }

void CKrHatchWatcher::BeginCommand() { ++m_commandDepth; }

void CKrHatchWatcher::EndCommand()
{
  if (m_commandDepth > 0 && --m_commandDepth == 0)
    flush();
}

void CKrHatchWatcher::FlushDatabase(const OdDbDatabase* database)
{
  std::map<OdDbObjectId, std::set<OdDbObjectId>> waiting;
  for (auto it = m_waiting.begin(); it != m_waiting.end();)
    if (it->first.database() == database)
      waiting.insert(*it), it = m_waiting.erase(it);
    else
      ++it;
  follow(waiting);
}

void CKrHatchWatcher::flush()
{
  std::map<OdDbObjectId, std::set<OdDbObjectId>> waiting;
  waiting.swap(m_waiting);
  follow(waiting);
}

void CKrHatchWatcher::follow(const std::map<OdDbObjectId, std::set<OdDbObjectId>>& waiting)
{
  for (const auto& entry : waiting)
  {
    // Opened for write only to change it: a write open alone marks the
    // drawing changed, a saved one too.
    OdDbHatchPtr hatch = OdDbHatch::cast(entry.first.openObject(OdDb::kForRead));
    if (hatch.isNull() || !hatch->associative())
      continue;
    const OdDbDatabase* db = hatch->database();
    if ((db && db->isUndoing()) || !WouldFollow(hatch.get(), entry.second))
      continue;
    hatch->upgradeOpen();
    FollowSources(hatch.get(), entry.second);
  }
}

void CKrHatchWatcher::Register()
{
  Registration& r = registration();
  if (!r.watcher.isNull())
    return;
  r.watcher = OdRxObjectImpl<CKrHatchWatcher>::createObject();
  r.follower = OdEdCommandStackReactorPtr(new OdRxObjectImpl<CommandFollower>(r.watcher.get()), kOdRxObjAttach);
  OdDbHatch::desc()->addX(OdDbEvalWatcherPE::desc(), r.watcher.get());
  if (OdEdCommandStackPtr stack = odedRegCmds())
    stack->addReactor(r.follower.get());
  r.saves = OdRxEventReactorPtr(new OdRxObjectImpl<SaveFollower>(r.watcher.get()), kOdRxObjAttach);
  if (OdEditorPtr editor = odedEditor())
    editor->addReactor(r.saves.get());
}

void CKrHatchWatcher::Unregister()
{
  Registration& r = registration();
  if (r.watcher.isNull())
    return;
  if (OdEdCommandStackPtr stack = odedRegCmds())
    stack->removeReactor(r.follower.get());
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(r.saves.get());
  if (OdDbHatch::desc()->getX(OdDbEvalWatcherPE::desc()).get() == r.watcher.get())
    OdDbHatch::desc()->delX(OdDbEvalWatcherPE::desc());
  r.saves.release();
  r.follower.release();
  r.watcher.release();
}

CKrHatchWatcher* CKrHatchWatcher::Registered() { return registration().watcher.get(); }
