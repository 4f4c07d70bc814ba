// Multi-line texts: their lines without formatting, placed by their
// attachment and wrapped at their width.
#include "KrTextKind.h"

#include <maker/KrMTextCodes.h>

#include <kit/CmEntityColor.h>
#include <kit/DbMText.h>

#include <algorithm>
#include <memory>

namespace
{
// Static columns: their count, each of the text's height; dynamic ones of
// automatic height: as many as the text needs, each of that height; of
// manual height: each its own.
std::shared_ptr<const KrPaint::TextColumns> columnsOf(const OdDbMText& text)
{
  const OdDbMText::ColumnType type = text.columnType();
  if (type == OdDbMText::kNoColumns || text.columnCount() < 1)
    return nullptr;
  auto columns = std::make_shared<KrPaint::TextColumns>();
  columns->width = text.columnWidth() > 0.0 ? text.columnWidth() : text.width();
  columns->gutter = std::max(0.0, text.columnGutterWidth());
  if (type == OdDbMText::kDynamicColumns && !text.columnAutoHeight())
  {
    columns->count = text.columnCount();
    for (int i = 0; i < text.columnCount(); ++i)
      columns->heights.push_back(text.columnHeight(i));
  }
  else
  {
    columns->count = type == OdDbMText::kStaticColumns ? text.columnCount() : 0;
    columns->heights.push_back(text.definedHeight());
  }
  return columns;
}

// The background fill and frame under the text; null for none.
std::shared_ptr<const KrPaint::TextBackground> backgroundOf(const OdDbMText& text)
{
  if (!text.backgroundFillOn() && !text.showBorders())
    return nullptr;
  auto background = std::make_shared<KrPaint::TextBackground>();
  background->fill = text.backgroundFillOn();
  background->canvas = text.useBackgroundColorOn();
  const OdCmColor colour = text.getBackgroundFillColor();
  if (colour.isByColor())
    background->colour = QColor(colour.red(), colour.green(), colour.blue());
  else
  {
    const ODCOLORREF rgb = OdCmEntityColor::lookUpRGB(OdUInt8(colour.isByACI() ? colour.colorIndex() : 7));
    background->colour = QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb));
  }
  // The box grows by the part of the text height the scale adds.
  background->margin = text.textHeight() * std::max(0.0, text.getBackgroundScaleFactor() - 1.0);
  background->frame = text.showBorders();
  return background;
}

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
    run.columns = columnsOf(*text);
    run.background = backgroundOf(*text);
    if (run.columns || run.background || KrMTextHasFormat(contents) || KrMTextHasParagraphLayout(contents))
      run.formatted = contents;
    const KrPaint::StyleFace face = KrPaint::faceOf(text->textStyle(), families);
    run.family = face.family;
    run.bold = face.bold;
    run.italic = face.italic;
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
