#include <maker/KrPickCycle.h>

#include <kit/DbHandle.h>
#include <kit/DbHatch.h>
#include <kit/DbSortentsTable.h>
#include <kit/OdError.h>

#include <algorithm>
#include <map>

namespace
{
// Each hit's place in the draw order: its sort handle where the space has
// a draw-order table, else its own handle.
std::map<OdDbStub*, OdUInt64> drawRanks(const std::vector<CKrPickHit>& hits, const OdDbObjectId& space)
{
  OdDbSortentsTablePtr order;
  try
  {
    order = odDbGetSortentsTable(space, OdDb::kForRead, false);
  }
  catch (const OdError&)
  {
  }
  std::map<OdDbStub*, OdUInt64> ranks;
  for (const CKrPickHit& hit : hits)
  {
    OdDbHandle handle = hit.id.getHandle();
    if (!order.isNull())
      order->getSortHandle(hit.id, handle);
    ranks[hit.id] = OdUInt64(handle);
  }
  return ranks;
}

bool isFill(const OdDbObjectId& id)
{
  const OdRxClass* type = id.objectClass();
  return type && type->isDerivedFrom(OdDbHatch::desc());
}
} // namespace

void KrOrderPickHits(std::vector<CKrPickHit>& hits, double size, const OdDbObjectId& space)
{
  if (hits.size() < 2)
    return;
  const std::map<OdDbStub*, OdUInt64> rank = drawRanks(hits, space);
  std::sort(hits.begin(), hits.end(), [&rank](const CKrPickHit& a, const CKrPickHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : rank.at(a.id) > rank.at(b.id);
  });
  // Hits about as near as the nearest go by draw order, the last drawn
  // first, except that a hatch's fill yields to the edges of the objects it
  // lies round or over.
  const double near = hits.front().distance + size / 4.0;
  const auto end = std::find_if(hits.begin(), hits.end(), [near](const CKrPickHit& h) { return h.distance > near; });
  std::stable_sort(hits.begin(), end, [&rank](const CKrPickHit& a, const CKrPickHit& b) {
    const bool fillA = isFill(a.id), fillB = isFill(b.id);
    return fillA != fillB ? fillB : rank.at(a.id) > rank.at(b.id);
  });
}

CKrPickCycle& CKrPickCycle::Instance()
{
  static CKrPickCycle cycle;
  return cycle;
}

OdDbObjectId CKrPickCycle::Take(const void* set, const OdGePoint2d& point, double size,
                                const std::vector<OdDbObjectId>& ordered, OdDbObjectId& previous)
{
  previous = OdDbObjectId();
  if (ordered.empty())
    return OdDbObjectId();
  const bool repeat = set == m_set && ordered.size() > 1 && ordered == m_hits && (point - m_point).length() <= std::max(size, m_size);
  if (repeat)
  {
    if (m_added)
      previous = m_hits[m_taken];
    m_taken = (m_taken + 1) % m_hits.size();
  }
  else
  {
    m_set = set;
    m_point = point;
    m_size = size;
    m_hits = ordered;
    m_taken = 0;
  }
  m_added = false;
  return m_hits[m_taken];
}

bool CKrPickCycle::Next(const void* set, OdDbObjectId& next, OdDbObjectId& previous)
{
  previous = OdDbObjectId();
  if (set != m_set || m_hits.size() < 2)
    return false;
  if (m_added)
    previous = m_hits[m_taken];
  m_taken = (m_taken + 1) % m_hits.size();
  m_added = false;
  next = m_hits[m_taken];
  return true;
}

void CKrPickCycle::Forget(const void* set)
{
  if (set != m_set)
    return;
  m_set = nullptr;
  m_hits.clear();
  m_taken = 0;
  m_added = false;
}
