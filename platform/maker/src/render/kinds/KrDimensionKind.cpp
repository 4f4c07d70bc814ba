// Dimensions: their block ("*D..."), placed at their block position; one
// without a block shows the pieces the kit makes of it.
#include "../KrDisplayMaking.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDimension.h>

namespace
{
class DimensionKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    // Checked before either way of making parts, so at the limit a dimension adds neither its
    // block nor pieces.
    if (made.depth >= KrDisplay::kMaxBlockDepth)
      return;
    const OdDbDimension* dimension = static_cast<const OdDbDimension*>(made.entity);
    const KrDisplay::Outer inner = builder.resolver().inside(made.entity, made.outer);
    const OdDbObjectId blockId = dimension->dimBlockId();
    OdDbObjectPtr block = blockId.openObject();
    // Opening the block decides the way: an id that gives no block record falls through to the
    // pieces. The block goes one level deeper, the pieces stay at this depth.
    if (OdDbBlockTableRecord::cast(block.get()).get())
      builder.block(blockId, made.xform * OdGeMatrix3d::translation(dimension->dimBlockPosition().asVector()), inner,
                    made.depth + 1, made.out);
    else
      builder.pieces(made.entity, made.xform, inner, made.depth, made.out);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const override
  {
    const OdDbDimension* dimension = static_cast<const OdDbDimension*>(entity);
    // The block or the pieces are painted inside paintAsBlock(), which gets the dimension as their
    // owner.
    KrPaint::paintAsBlock(dimension, state, depth, [&] {
      const OdDbObjectId blockId = dimension->dimBlockId();
      OdDbObjectPtr block = blockId.openObject();
      if (OdDbBlockTableRecord::cast(block.get()).get())
      {
        // A displacement alone, without turn or scale: at block position (10, 5) the block's point
        // (1, 2) lands on (11, 7). parts() places it alike.
        const OdGeMatrix3d place = OdGeMatrix3d::translation(dimension->dimBlockPosition().asVector());
        KrPaint::paintBlock(blockId, xform * place, state, depth + 1);
      }
      else
        KrPaint::paintPieces(dimension, xform, state, depth);
    });
  }
};

OdStaticRxObject<DimensionKind> s_dimensionKind;
const KrEntityKinds::Row s_dimensionRow(&OdDbDimension::desc, s_dimensionKind);
} // namespace
