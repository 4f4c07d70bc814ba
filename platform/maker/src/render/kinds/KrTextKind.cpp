// Texts (attributes and their definitions with them): one line at their
// position or alignment point.
#include "KrTextKind.h"

#include <kit/DbText.h>

#include <cmath>

namespace
{
class SingleLineTextKind : public KrKinds::TextKind
{
public:
  bool textRun(const OdDbEntity* entity, KrPaint::TextRun& run, KrPaint::FamilyCache* families) const override
  {
    const OdDbText* text = static_cast<const OdDbText*>(entity);
    const OdDb::TextHorzMode horizontal = text->horizontalMode();
    const OdDb::TextVertMode vertical = text->verticalMode();
    const bool aligned = !text->isDefaultAlignment() && horizontal != OdDb::kTextAlign && horizontal != OdDb::kTextFit;
    run.origin = aligned ? text->alignmentPoint() : text->position();
    if (aligned)
    {
      if (horizontal == OdDb::kTextCenter || horizontal == OdDb::kTextMid)
        run.alignX = 0.5;
      else if (horizontal == OdDb::kTextRight)
        run.alignX = 1.0;
      if (horizontal == OdDb::kTextMid || vertical == OdDb::kTextVertMid)
        run.alignY = 0.5;
      else if (vertical == OdDb::kTextTop)
        run.alignY = 1.0;
    }
    run.direction = OdGeVector3d(std::cos(text->rotation()), std::sin(text->rotation()), 0.0);
    run.widthFactor = text->widthFactor() > 0.0 ? text->widthFactor() : 1.0;
    run.lines = QStringList{QString::fromStdWString(text->textString().str())};
    run.family = KrPaint::familyOf(text->textStyle(), families);
    run.height = text->height();
    return true;
  }
};

OdStaticRxObject<SingleLineTextKind> s_textKind;
const KrEntityKinds::Row s_textRow(&OdDbText::desc, s_textKind);
} // namespace
