// Follows the cursor while a prompt runs: the add-in hears of each position
// through its sink and hands the prompt the temporary entities to draw with
// it. The entities are the add-in's; the tracker only lists them.
#pragma once

#include "omTracker_u.h"

#include <kit/GePoint3d.h>

#include <QList>

#include <functional>

class omEntity;
class omMathPoint_o;

class omTracker_o : public omTracker_u
{
public:
  // isTemporary tells whether an object is a temporary entity of the application.
  explicit omTracker_o(std::function<bool(omObject*)> isTemporary);
  ~omTracker_o() override;

  const QList<omEntity*>& temporaryEntities() const { return m_entities; }
  omMathPoint_o* point() const { return m_point; }
  // The prompt's cursor moved.
  void SetValue(const OdGePoint3d& point);

  int IsSame(omTracker* other) override;
  int RegisterEvents(omTrackerEvents* sink) override;
  int UnRegisterEvents(omTrackerEvents* sink) override;
  int AddTemporaryEntity(omObject* object) override;
  int RemoveTemporaryEntity(omObject* object) override;

private:
  std::function<bool(omObject*)> m_isTemporary;
  omTrackerEvents* m_sink = nullptr;
  QList<omEntity*> m_entities;
  omMathPoint_o* m_point;
};
