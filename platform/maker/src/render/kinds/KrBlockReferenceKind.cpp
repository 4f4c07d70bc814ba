// Block references (multiple inserts with them): their block placed at each
// copy, then their attributes.
#include "../KrDisplayMaking.h"

#include <kit/DbBlockReference.h>

namespace
{
class BlockReferenceKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    const OdDbBlockReference* reference = static_cast<const OdDbBlockReference*>(made.entity);
    if (made.depth >= KrDisplay::kMaxBlockDepth)
      return;
    const KrDisplay::Outer inner = builder.resolver().inside(made.entity, made.outer);
    for (const OdGeMatrix3d& copy : KrPaint::copiesOf(reference))
    {
      const OdGeMatrix3d placed = made.xform * copy;
      builder.block(reference->blockTableRecord(), placed * reference->blockTransform(), inner, made.depth + 1,
                    made.out);
      // Attributes are placed in the reference's space already.
      for (const OdDbObjectId& id : KrPaint::shownAttributes(reference))
      {
        OdDbObjectPtr object = id.openObject();
        if (const OdDbEntity* attribute = OdDbEntity::cast(object.get()).get())
          builder.entity(attribute, placed, inner, made.depth + 1, made.out);
      }
    }
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const override
  {
    const OdDbBlockReference* reference = static_cast<const OdDbBlockReference*>(entity);
    KrPaint::paintAsBlock(reference, state, depth, [&] {
      for (const OdGeMatrix3d& copy : KrPaint::copiesOf(reference))
      {
        const OdGeMatrix3d placed = xform * copy;
        KrPaint::paintBlock(reference->blockTableRecord(), placed * reference->blockTransform(), state, depth + 1);
        // Attributes are placed in the reference's space already.
        for (const OdDbObjectId& id : KrPaint::shownAttributes(reference))
        {
          OdDbObjectPtr attribute = id.openObject();
          if (const OdDbEntity* text = OdDbEntity::cast(attribute.get()).get())
            KrPaint::paintEntityAt(text, placed, state, depth + 1);
        }
      }
    });
  }
};

OdStaticRxObject<BlockReferenceKind> s_blockReferenceKind;
const KrEntityKinds::Row s_blockReferenceRow(&OdDbBlockReference::desc, s_blockReferenceKind);
} // namespace
