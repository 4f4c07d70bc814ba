// Block references (multiple inserts with them): their block placed at each
// copy, then their attributes, cut to the reference's clip boundary.
#include "../KrBlockClipping.h"
#include "../KrDisplayMaking.h"
#include "../KrPaintState.h"

#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbMInsertBlock.h>

#include <QPainter>
#include <QPainterPath>

namespace
{
// The display list and the painter follow the same steps for each copy: the block, then the
// attributes, both within the clip boundary. A change to the placing in one belongs in the other.
class BlockReferenceKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    const OdDbBlockReference* reference = static_cast<const OdDbBlockReference*>(made.entity);
    // Ends the descent at the depth limit, so a block that contains itself through its references
    // cannot recurse for ever.
    if (made.depth >= KrDisplay::kMaxBlockDepth)
      return;
    // Worked out once, as the block and the attributes of every copy share it.
    const KrDisplay::Outer inner = builder.resolver().inside(made.entity, made.outer);
    const std::vector<OdGePoint3d> clip = KrDisplay::clipBoundaryOf(reference);
    for (const OdGeMatrix3d& copy : copiesOf(reference))
    {
      const OdGeMatrix3d placed = made.xform * copy;
      // Marks where this copy's items begin in the shared list. It must be taken before the block
      // is added, so that the clip below leaves earlier items alone.
      const size_t first = made.out.size();
      builder.block(reference->blockTableRecord(), placed * reference->blockTransform(), inner, made.depth + 1,
                    made.out);
      // Attributes are placed in the reference's space already.
      for (const OdDbObjectId& id : shownAttributes(reference))
      {
        OdDbObjectPtr object = id.openObject();
        if (const OdDbEntity* attribute = OdDbEntity::cast(object.get()).get())
          builder.entity(attribute, placed, inner, made.depth + 1, made.out);
      }
      // Runs after the attributes are added, so they are cut too. The boundary takes the same
      // matrix as the block's contents.
      if (!clip.empty())
        KrDisplay::clipParts(made.out, first, KrDisplay::placedBoundary(clip, placed * reference->blockTransform()));
    }
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const override
  {
    const OdDbBlockReference* reference = static_cast<const OdDbBlockReference*>(entity);
    const std::vector<OdGePoint3d> clip = KrDisplay::clipBoundaryOf(reference);
    KrPaint::paintAsBlock(reference, state, depth, [&] {
      for (const OdGeMatrix3d& copy : copiesOf(reference))
      {
        const OdGeMatrix3d placed = xform * copy;
        const QPolygonF boundary = KrDisplay::placedBoundary(clip, placed * reference->blockTransform());
        if (!boundary.isEmpty())
        {
          // Saved and restored for each copy; otherwise the next copy would be cut to this one's
          // boundary as well.
          state.painter.save();
          QPainterPath clip;
          clip.setFillRule(Qt::OddEvenFill);
          clip.addPolygon(boundary);
          // Intersecting keeps the clip of an enclosing reference in force; replacing it would let
          // nested contents show outside.
          state.painter.setClipPath(clip, Qt::IntersectClip);
        }
        KrPaint::paintBlock(reference->blockTableRecord(), placed * reference->blockTransform(), state, depth + 1);
        // Attributes are placed in the reference's space already.
        for (const OdDbObjectId& id : shownAttributes(reference))
        {
          OdDbObjectPtr attribute = id.openObject();
          if (const OdDbEntity* text = OdDbEntity::cast(attribute.get()).get())
            KrPaint::paintEntityAt(text, placed, state, depth + 1);
        }
        if (!boundary.isEmpty())
          state.painter.restore();
      }
    });
  }

private:
  // Where the copies of a reference lie: the displacement of each copy of a
  // multiple insert's grid, the identity alone for any other reference.
  static std::vector<OdGeMatrix3d> copiesOf(const OdDbBlockReference* reference)
  {
    const OdDbMInsertBlock* grid = OdDbMInsertBlock::cast(reference).get();
    if (!grid)
      return {OdGeMatrix3d::kIdentity};
    std::vector<OdGeMatrix3d> copies;
    // Copies go row by row: 2 rows of 3 columns give 6 displacements. A grid with no rows or no
    // columns gives none, and then neither the block nor the attributes are drawn.
    for (OdUInt16 row = 0; row < grid->rows(); ++row)
      for (OdUInt16 column = 0; column < grid->columns(); ++column)
        copies.push_back(OdGeMatrix3d::translation(grid->gridOffset(column, row)));
    return copies;
  }

  // The attributes of the reference that show (neither erased nor invisible).
  static std::vector<OdDbObjectId> shownAttributes(const OdDbBlockReference* reference)
  {
    std::vector<OdDbObjectId> ids;
    // A null iterator counts as a reference without attributes.
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); it && !it->done(); it->step())
    {
      OdDbObjectPtr object = it->objectId().openObject();
      const OdDbAttribute* attribute = OdDbAttribute::cast(object.get()).get();
      // The cast gives null for an object that does not open or is no attribute, and its id is
      // left out. The callers open the ids again.
      if (attribute && !attribute->isErased() && !attribute->isInvisible())
        ids.push_back(it->objectId());
    }
    return ids;
  }
};

OdStaticRxObject<BlockReferenceKind> s_blockReferenceKind;
const KrEntityKinds::Row s_blockReferenceRow(&OdDbBlockReference::desc, s_blockReferenceKind);
} // namespace
