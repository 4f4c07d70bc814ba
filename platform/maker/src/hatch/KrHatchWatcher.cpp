// Associative hatches remade from their changed boundary objects.
#include <maker/KrHatchWatcher.h>

#include <kit/DbDatabase.h>
#include <kit/DbHatch.h>
#include <kit/GeCurve2d.h>
#include <kit/OdError.h>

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

struct Registration
{
  OdSmartPtr<CKrHatchWatcher> watcher;
  OdEdCommandStackReactorPtr follower;
};

Registration& registration()
{
  static Registration r;
  return r;
}
} // namespace

CKrHatchWatcher::CKrHatchWatcher() = default;
CKrHatchWatcher::~CKrHatchWatcher() = default;

bool CKrHatchWatcher::FollowSources(OdDbHatch* hatch)
{
  std::vector<RemadeLoop> loops;
  bool sound = true;
  for (int i = 0; i < hatch->numLoops() && sound; ++i)
  {
    OdDbObjectIdArray sources;
    hatch->getAssocObjIdsAt(i, sources);
    if (sources.isEmpty())
      continue;
    loops.emplace_back();
    sound = remake(hatch, i, loops.back());
  }
  if (!sound)
  {
    hatch->setAssociative(false);
    hatch->removeAssocObjIds();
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

void CKrHatchWatcher::evaluate(OdDbHatch* pHatch, const OdDbObjectIdArray&)
{
  if (!m_enabled || !pHatch || !pHatch->associative())
    return;
  if (m_commandDepth > 0 && !pHatch->objectId().isNull())
  {
    m_waiting.insert(pHatch->objectId());
    return;
  }
  bool wasWritable = false;
  pHatch->upgradeFromNotify(wasWritable);
  FollowSources(pHatch);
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

void CKrHatchWatcher::flush()
{
  std::set<OdDbObjectId> waiting;
  waiting.swap(m_waiting);
  for (const OdDbObjectId& id : waiting)
  {
    OdDbHatchPtr hatch = OdDbHatch::cast(id.openObject(OdDb::kForWrite));
    if (hatch.isNull() || !hatch->associative())
      continue;
    const OdDbDatabase* db = hatch->database();
    if (db && db->isUndoing())
      continue;
    FollowSources(hatch.get());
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
}

void CKrHatchWatcher::Unregister()
{
  Registration& r = registration();
  if (r.watcher.isNull())
    return;
  if (OdEdCommandStackPtr stack = odedRegCmds())
    stack->removeReactor(r.follower.get());
  if (OdDbHatch::desc()->getX(OdDbEvalWatcherPE::desc()).get() == r.watcher.get())
    OdDbHatch::desc()->delX(OdDbEvalWatcherPE::desc());
  r.follower.release();
  r.watcher.release();
}

CKrHatchWatcher* CKrHatchWatcher::Registered() { return registration().watcher.get(); }
