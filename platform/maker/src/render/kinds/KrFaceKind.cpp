// 3-D faces: their visible edges, in their line type.
#include "../KrDisplayMaking.h"

#include <kit/DbFace.h>

namespace
{
// Edge i runs from corner i to the next one, and edge 3 closes the face back to corner 0.
class FaceKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    const OdDbFace* face = static_cast<const OdDbFace*>(made.entity);
    OdGePoint3d corners[4];
    for (OdUInt16 i = 0; i < 4; ++i)
      face->getVertexAt(i, corners[i]);
    // Resolved once, since the four edges share the line type.
    const std::uint16_t pattern = builder.resolver().pattern(made.entity, made.outer, made.scale);
    for (OdUInt16 i = 0; i < 4; ++i)
    {
      bool visible = true;
      face->isEdgeVisibleAt(i, visible);
      const OdGePoint3d& from = corners[i];
      const OdGePoint3d& to = corners[(i + 1) % 4];
      // A triangle stored with its last corner repeated has an edge of no length, which is left
      // out along with the hidden ones.
      if (!visible || from.isEqualTo(to))
        continue;
      // Each edge is an item of its own, so a hidden edge leaves a gap instead of joining its
      // neighbours.
      KrDisplay::Item& item = made.part(KrDisplay::Kind::kPolyline);
      KrDisplay::keepPoints(item, {made.xform * from, made.xform * to});
      item.pattern = pattern;
    }
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    const OdDbFace* face = static_cast<const OdDbFace*>(entity);
    OdGePoint3d corners[4];
    for (OdUInt16 i = 0; i < 4; ++i)
      face->getVertexAt(i, corners[i]);
    for (OdUInt16 i = 0; i < 4; ++i)
    {
      bool visible = true;
      face->isEdgeVisibleAt(i, visible);
      const OdGePoint3d& from = corners[i];
      const OdGePoint3d& to = corners[(i + 1) % 4];
      // The same test as in parts(), so that the painter and the display list show the same edges.
      if (visible && !from.isEqualTo(to))
        KrPaint::strokeLine(QVector<QPointF>{KrPaint::toDevice(xform, from), KrPaint::toDevice(xform, to)}, face,
                            xform, state);
    }
  }
};

OdStaticRxObject<FaceKind> s_faceKind;
const KrEntityKinds::Row s_faceRow(&OdDbFace::desc, s_faceKind);
} // namespace
