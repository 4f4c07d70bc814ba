// Leaders: the pieces the kit breaks them into.
#include "../KrDisplayMaking.h"

#include <kit/DbLeader.h>

namespace
{
class LeaderKind : public KrEntityKind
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

OdStaticRxObject<LeaderKind> s_leaderKind;
const KrEntityKinds::Row s_leaderRow(&OdDbLeader::desc, s_leaderKind);
} // namespace
