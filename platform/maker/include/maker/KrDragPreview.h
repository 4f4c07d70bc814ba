// The preview of an editing command: the selected objects drawn as outlines,
// transformed by the cursor's point while the prompt waits.
#pragma once

#include <kernel/KrTracker.h>

#include <maker/KrEntityOutline.h>

#include <kit/DbObjectId.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>

#include <functional>
#include <vector>

class CKrDragPreview : public CKrEdInputTracker
{
public:
  typedef std::function<OdGeMatrix3d(const OdGePoint3d&)> Transform;

  // Large selections are shown by their first objects only.
  static constexpr size_t kMaxShown = 2000;

  CKrDragPreview(const std::vector<OdDbObjectId>& ids, Transform transform);

  void setValue(const OdGePoint3d& point) override { m_point = point; }
  void Draw(CKrTrackerContext* context) const override;

  // The transformation that the last cursor point shows.
  OdGeMatrix3d CurrentTransform() const { return m_transform(m_point); }
  size_t ShownCount() const { return m_outlines.size(); }

  // The cursor's offset from the base point.
  static Transform Translation(const OdGePoint3d& base);
  // A turn about the base point by the cursor's direction, measured as the
  // angle prompt measures it: from angleBase, clockwise when asked.
  static Transform Rotation(const OdGePoint3d& base, double angleBase, bool clockwise);
  // A scaling about the base point by the cursor's distance from it; none
  // while the cursor sits on the base point.
  static Transform Scaling(const OdGePoint3d& base);

private:
  Transform m_transform;
  std::vector<CKrOutline> m_outlines;
  OdGePoint3d m_point;
};
