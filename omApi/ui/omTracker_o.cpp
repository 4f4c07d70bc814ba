/*
 * Passes cursor positions to one registered sink and keeps the list of temporary entities for the
 * prompt. SetValue() overwrites a single point object and hands that same object out on each move,
 * so a sink that needs an earlier position must copy its coordinates.
 */
#include "omTracker_o.h"

#include "object/omDbObject.h"
#include <om/omEvents.h>

#include "values/omMathObjects.h"

omTracker_o::omTracker_o(std::function<bool(omObject*)> isTemporary)
    : m_isTemporary(std::move(isTemporary)), m_point(new omMathPoint_o(this))
{
}

// The point is a child of the tracker and goes with it.
omTracker_o::~omTracker_o() = default;

void omTracker_o::SetValue(const OdGePoint3d& point)
{
  m_point->SetPosition(point.x, point.y, point.z);
  if (m_sink != nullptr)
    m_sink->UpdateNotify(m_point);
}

int omTracker_o::IsSame(omTracker* other) { return other == this ? 1 : 0; }

// There is one sink at a time: a second registration replaces the first.
int omTracker_o::RegisterEvents(omTrackerEvents* sink)
{
  m_sink = sink;
  return 1;
}

// The argument is ignored; whichever sink is registered is dropped.
int omTracker_o::UnRegisterEvents(omTrackerEvents*)
{
  m_sink = nullptr;
  return 0;
}

// Returns 0 for a non-entity, an object the predicate rejects, a duplicate, or when no predicate
// was given.
int omTracker_o::AddTemporaryEntity(omObject* object)
{
  auto* entity = dynamic_cast<omEntity*>(object);
  if (entity == nullptr || !m_isTemporary || !m_isTemporary(object) || m_entities.contains(entity))
    return 0;
  m_entities.append(entity);
  return 1;
}

int omTracker_o::RemoveTemporaryEntity(omObject* object)
{
  auto* entity = dynamic_cast<omEntity*>(object);
  return entity != nullptr && m_entities.removeOne(entity) ? 1 : 0;
}
