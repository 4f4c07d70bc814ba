// Multi-line texts: their lines without formatting, placed by their
// attachment and wrapped at their width.
#include "KrTextKind.h"

#include <maker/KrMTextCodes.h>

#include <kit/DbMText.h>

namespace
{
class MTextKind : public KrKinds::TextKind
{
public:
  bool textRun(const OdDbEntity* entity, KrPaint::TextRun& run, KrPaint::FamilyCache* families) const override
  {
    const OdDbMText* text = static_cast<const OdDbMText*>(entity);
    const int attachment = int(text->attachment());
    const int column = (attachment - 1) % 3; // 0 left, 1 centre, 2 right
    const int row = (attachment - 1) / 3;    // 0 top, 1 middle, 2 bottom
    run.height = text->textHeight();
    run.lineStep =
        run.height * 5.0 / 3.0 * (text->lineSpacingFactor() > 0.0 ? text->lineSpacingFactor() : 1.0);
    const QString contents = QString::fromStdWString(text->contents().str());
    run.lines = KrPaint::plainLines(contents);
    if (KrMTextHasFormat(contents) || KrMTextHasParagraphLayout(contents))
      run.formatted = contents;
    run.family = KrPaint::familyOf(text->textStyle(), families);
    run.origin = text->location();
    run.direction = text->direction();
    // Its up is the normal across the direction: under a normal against the
    // view's the text shows turned over its baseline.
    run.mirrored = text->normal().z < 0.0;
    run.alignX = column * 0.5;
    run.alignY = row == 0 ? 1.0 : (row == 1 ? 0.5 : 0.0);
    run.wrapWidth = text->width();
    return true;
  }
};

OdStaticRxObject<MTextKind> s_mtextKind;
const KrEntityKinds::Row s_mtextRow(&OdDbMText::desc, s_mtextKind);
} // namespace
