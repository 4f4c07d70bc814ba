// Multi-line texts: their lines without formatting, placed by their
// attachment and wrapped at their width (a later column that a file keeps as
// a text of its own at the width of its column).
#include "KrTextKind.h"

#include "../KrPaintState.h"

#include <maker/KrMTextCodes.h>

#include <kit/CmEntityColor.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbMText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/ResBuf.h>

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
// The texts that hold a text's later static columns, as the "ACAD" data
// lists them between ACAD_MTEXT_COLUMNS_BEGIN and ACAD_MTEXT_COLUMNS_END
// (handles, 1005). None when the text keeps its columns itself.
std::vector<OdDbObjectId> columnTextsOf(const OdDbMText& text)
{
  std::vector<OdDbObjectId> ids;
  OdDbDatabase* database = text.database();
  if (!database)
    return ids;
  bool in = false;
  for (OdResBufPtr rb = text.xData(L"ACAD"); !rb.isNull(); rb = rb->next())
  {
    if (rb->restype() == 1000)
      in = rb->getString() == L"ACAD_MTEXT_COLUMNS_BEGIN";
    else if (in && rb->restype() == 1005)
      ids.push_back(database->getOdDbObjectId(OdDbHandle(rb->getHandle())));
  }
  return ids;
}

// Whether the text's data says it may be another's column: its defined
// height without column data of its own.
bool mayBeAColumn(const OdDbMText& text)
{
  if (text.columnType() != OdDbMText::kNoColumns)
    return false;
  bool height = false;
  for (OdResBufPtr rb = text.xData(L"ACAD"); !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1000)
    {
      if (rb->getString() == L"ACAD_MTEXT_COLUMN_INFO_BEGIN")
        return false;
      height = height || rb->getString() == L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN";
    }
  return height;
}

// The main text of each column text, by block: found for a block on the
// first text of it that may be a column, and again for a text that may be
// one and is not found (the block may have changed, or be another
// drawing's in the same place), once for each such text.
struct MainTexts
{
  std::unordered_map<OdDbStub*, OdDbObjectId> of;
  std::unordered_set<OdDbStub*> missed;
};
QMutex s_columnsMutex;
std::unordered_map<OdDbStub*, MainTexts> s_mainTexts;

std::unordered_map<OdDbStub*, OdDbObjectId> mainTextsIn(const OdDbObjectId& blockId)
{
  std::unordered_map<OdDbStub*, OdDbObjectId> mains;
  OdDbObjectPtr object = blockId.openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  if (block.isNull())
    return mains;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr entity = it->objectId().openObject();
    if (const OdDbMText* text = OdDbMText::cast(entity.get()).get())
      if (text->columnType() == OdDbMText::kStaticColumns)
        for (const OdDbObjectId& column : columnTextsOf(*text))
          mains.emplace(column, it->objectId());
  }
  return mains;
}

// The width of the column the text holds for its main text; 0 when it holds none.
double columnWidthOf(const OdDbMText& text)
{
  if (!mayBeAColumn(text) || text.objectId().isNull())
    return 0.0;
  OdDbObjectId mainId;
  {
    QMutexLocker lock(&s_columnsMutex);
    MainTexts& block = s_mainTexts[text.ownerId()];
    auto found = block.of.find(text.objectId());
    if (found == block.of.end() && block.missed.insert(text.objectId()).second)
    {
      block.of = mainTextsIn(text.ownerId());
      found = block.of.find(text.objectId());
    }
    if (found == block.of.end())
      return 0.0;
    mainId = found->second;
  }
  // The main text still lists it (an edit may have changed that since).
  OdDbObjectPtr object = mainId.openObject();
  const OdDbMText* main = OdDbMText::cast(object.get()).get();
  if (!main || main->columnType() != OdDbMText::kStaticColumns || !(main->columnWidth() > 0.0))
    return 0.0;
  const std::vector<OdDbObjectId> columns = columnTextsOf(*main);
  return std::find(columns.begin(), columns.end(), text.objectId()) != columns.end() ? main->columnWidth() : 0.0;
}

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

// The width factor and slant of the text's style: a multi-line text (a
// dimension's text among them) keeps none of its own.
void styleShape(const OdDbObjectId& styleId, KrPaint::TextRun& run)
{
  OdDbObjectPtr object = styleId.openObject();
  const OdDbTextStyleTableRecord* style = OdDbTextStyleTableRecord::cast(object.get()).get();
  if (!style)
    return;
  if (style->xScale() > 0.0)
    run.widthFactor = style->xScale();
  run.oblique = style->obliquingAngle();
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
    styleShape(text->textStyle(), run);
    run.origin = text->location();
    run.direction = text->direction();
    // Its up is the normal across the direction: under a normal against the
    // view's the text shows turned over its baseline.
    run.mirrored = text->normal().z < 0.0;
    run.alignX = column * 0.5;
    run.alignY = row == 0 ? 1.0 : (row == 1 ? 0.5 : 0.0);
    const double columnWidth = columnWidthOf(*text);
    run.wrapWidth = columnWidth > 0.0 ? columnWidth : text->width();
    return true;
  }
};

OdStaticRxObject<MTextKind> s_mtextKind;
const KrEntityKinds::Row s_mtextRow(&OdDbMText::desc, s_mtextKind);
} // namespace

namespace KrPaint
{
void releaseColumnTexts()
{
  QMutexLocker lock(&s_columnsMutex);
  s_mainTexts.clear();
}
} // namespace KrPaint
