// What kinds drawn as the pieces the kit breaks them into share (leaders,
// meshes, multilines): those pieces, each drawn as its own kind.
#pragma once

#include "../KrDisplayMaking.h"

namespace KrKinds
{
class PiecesKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    builder.pieces(made.entity, made.xform, made.outer, made.depth, made.out);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const override
  {
    KrPaint::paintPieces(entity, xform, state, depth);
  }
};
} // namespace KrKinds
