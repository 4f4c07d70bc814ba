// The preview of a grip's Stretch: the objects that have a grip at the hot
// grip drawn as outlines with that grip at the cursor (a copy of each is
// stretched, the drawing is not touched).
#pragma once

#include <kernel/KrTracker.h>

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>

#include <vector>

class CKrGripStretchPreview : public CKrEdInputTracker
{
public:
  // Large selections are shown by their first objects only.
  static constexpr size_t kMaxShown = 500;

  // The grip goes where the cursor is moved from the base point.
  CKrGripStretchPreview(const std::vector<OdDbObjectId>& ids, const OdGePoint3d& grip, const OdGePoint3d& base);

  void setValue(const OdGePoint3d& point) override { m_point = point; }
  void Draw(CKrTrackerContext* context) const override;

private:
  std::vector<OdDbObjectId> m_ids;
  OdGePoint3d m_grip, m_base, m_point;
};
