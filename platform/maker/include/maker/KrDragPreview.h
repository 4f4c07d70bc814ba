// The preview of an editing command: the selected objects drawn as outlines,
// transformed by the cursor's point while the prompt waits. The outlines are
// made at the first drawing: a prompt whose answer is at hand (a script, a
// macro) draws nothing and makes none.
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
  // The objects drawn; makes their outlines when not made yet.
  size_t ShownCount() const;
  bool OutlinesMade() const { return m_made; }

  // The cursor's offset from the base point.
  static Transform Translation(const OdGePoint3d& base);
  // A turn about the base point by the cursor's direction, measured as the
  // angle prompt measures it: from angleBase, clockwise when asked.
  static Transform Rotation(const OdGePoint3d& base, double angleBase, bool clockwise);
  // A scaling about the base point by the cursor's distance from it; none
  // while the cursor sits on the base point.
  static Transform Scaling(const OdGePoint3d& base);

private:
  void makeOutlines() const;

  Transform m_transform;
  std::vector<OdDbObjectId> m_ids;
  mutable std::vector<CKrOutline> m_outlines;
  mutable bool m_made = false;
  OdGePoint3d m_point;
};
