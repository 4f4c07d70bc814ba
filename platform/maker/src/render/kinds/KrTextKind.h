// What the text kinds share: their run laid out, as an item, as a part and
// painted; each kind makes its own run.
#pragma once

#include "../KrDisplayMaking.h"

namespace KrKinds
{
class TextKind : public KrEntityKind
{
public:
  void item(KrDisplay::ItemMaking& making) const override
  {
    KrPaint::TextRun run;
    textRun(making.entity, run, &making.resolver.families);
    making.text(std::move(run));
  }

  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    KrPaint::TextRun run;
    textRun(made.entity, run, &builder.resolver().families);
    builder.text(made, std::move(run));
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    KrPaint::paintText(entity, xform, state);
  }
};
} // namespace KrKinds
