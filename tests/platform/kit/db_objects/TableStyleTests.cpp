// Table styles: row styles, grid lines, margins and filing.
#include "ObjectsTestSupport.h"

#include <kit/DbTableStyle.h>

#include <functional>

namespace
{
// One row of a table style as drawings file it.
void writeRow(OdDbDxfFiler* f, double height, OdInt16 alignment)
{
  // The order of these writes counts, since the test compares everything the style files with this
  // sample, group by group.
  f->wrString(7, L"Standard");
  f->wrDouble(140, height);
  f->wrInt16(170, alignment);
  f->wrInt16(62, 0);
  f->wrInt16(63, 257);
  f->wrInt16(283, 0);
  f->wrInt32(90, 4);
  f->wrInt32(91, 0);
  f->wrString(1, L"");
  // Each grid line takes one code from each of three runs at the same offset: the fourth (i = 3)
  // is 277, 287 and 67. The test reads the -2 back as kLnWtByBlock and the 1 as kInvisible.
  for (int i = 0; i < 6; ++i)
  {
    f->wrInt16(274 + i, -2);
    f->wrInt16(284 + i, 1);
    f->wrInt16(64 + i, 0);
  }
}

TEST(DbTableStyle, AStyleReadFromAFileIsWrittenBackUnchanged)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbDxfMemoryFilerPtr sample = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  sample->wrHandle(5, OdDbHandle(0x6B));
  // No object was added under 6A, so true is needed to get an id for the handle; the owner only
  // has to be written back as it was read.
  sample->wrObjectId(330, db->getOdDbObjectId(OdDbHandle(0x6A), true));
  sample->wrSubclassMarker(L"AcDbTableStyle");
  sample->wrString(3, L"Standard");
  sample->wrInt16(70, 0);
  sample->wrInt16(71, 0);
  sample->wrDouble(40, 1.5);
  sample->wrDouble(41, 1.5);
  sample->wrInt16(280, 0);
  sample->wrInt16(281, 0);
  // Rows are filed as data, title, header. The checks below rely on this: 6.0 in the second row is
  // the title's height, 2 in the first is kTopCenter for data, and 5 in the third is kMiddleCenter
  // for the header.
  writeRow(sample, 4.5, 2);
  writeRow(sample, 6.0, 5);
  writeRow(sample, 4.5, 5);
  sample->wrString(300, L"CELLSTYLEBEGIN"); // what newer files add is kept as it is
  sample->wrInt32(90, 7);
  sample->rewind();

  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  // The same handle as group 5 of the sample; with another one the data written at the end would
  // differ.
  db->addOdDbObject(style, OdDbObjectId(), OdDbHandle(0x6B));
  ASSERT_EQ(eOk, style->dxfIn(sample));
  EXPECT_EQ(OdString(L"Standard"), style->description());
  EXPECT_EQ(1.5, style->margin(OdDb::kCellMarginLeft, style->cellStyleName(OdDb::kDataRow)));
  EXPECT_EQ(6.0, style->textHeight(OdDb::kTitleRow));
  EXPECT_EQ(OdDb::kTopCenter, style->alignment(OdDb::kDataRow));
  EXPECT_EQ(OdDb::kMiddleCenter, style->alignment(OdDb::kHeaderRow));
  // The row files a colour in group 63 too, but the 0 in group 283 decides that there is no
  // background.
  EXPECT_TRUE(style->isBackgroundColorNone(OdDb::kDataRow));
  EXPECT_EQ(OdDb::kInvisible, style->gridVisibility(OdDb::kVertRight, OdDb::kTitleRow));
  EXPECT_EQ(OdDb::kLnWtByBlock, style->gridLineWeight(OdDb::kHorzTop, OdDb::kHeaderRow));

  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  style->dxfOut(out);
  EXPECT_EQ(sample->data(), out->data());
}

// Setters take masks of rows and grid lines while getters take one of each, so the checks read
// back both what a mask named and something it did not name.
TEST(DbTableStyle, SettersReachTheRowsAndGridLinesNamed)
{
  OdDbTableStylePtr s = OdDbTableStyle::createObject();
  s->setDatabaseDefaults();
  s->setTextHeight(0.5, OdDb::kTitleRow | OdDb::kHeaderRow);
  EXPECT_EQ(0.5, s->textHeight(OdDb::kTitleRow));
  EXPECT_EQ(0.5, s->textHeight(OdDb::kHeaderRow));
  // Not in the mask, so the data row keeps its default height.
  EXPECT_EQ(0.18, s->textHeight(OdDb::kDataRow));
  s->setGridVisibility(OdDb::kInvisible, OdDb::kOuterGridLineTypes, OdDb::kDataRow);
  for (OdDb::GridLineType g : {OdDb::kHorzTop, OdDb::kHorzBottom, OdDb::kVertLeft, OdDb::kVertRight})
    EXPECT_EQ(OdDb::kInvisible, s->gridVisibility(g, OdDb::kDataRow)) << g;
  for (OdDb::GridLineType g : {OdDb::kHorzInside, OdDb::kVertInside})
    EXPECT_EQ(OdDb::kVisible, s->gridVisibility(g, OdDb::kDataRow)) << g;
  // Same grid line, other row: hiding lines in the data row leaves the title row's alone.
  EXPECT_EQ(OdDb::kVisible, s->gridVisibility(OdDb::kHorzTop, OdDb::kTitleRow));
  OdCmColor red;
  red.setRGB(255, 0, 0);
  s->setBackgroundColor(red, OdDb::kDataRow);
  EXPECT_FALSE(s->isBackgroundColorNone(OdDb::kDataRow));
  s->setMargin(OdDb::kCellMarginTop, 0.3);
  EXPECT_EQ(0.3, s->vertCellMargin());
  s->setFlowDirection(OdDb::kBtoT);

  // Setters refuse an empty mask and bits that name no row, such as 8. Getters refuse masks of
  // more than one bit, such as 3, as there is one value to return and the rows may differ.
  struct Case
  {
    const char* what;
    std::function<void()> call;
  } errors[] = {
    {"no row", [&] { s->setTextHeight(1.0, 0); }},
    {"unknown row bit", [&] { s->setTextHeight(1.0, 8); }},
    {"zero height", [&] { s->setTextHeight(0.0, OdDb::kDataRow); }},
    {"two rows to read", [&] { s->textHeight(OdDb::RowType(3)); }},
    {"two grid lines to read", [&] { s->gridColor(OdDb::kHorzGridLineTypes, OdDb::kDataRow); }},
    {"no grid line", [&] { s->setGridColor(red, 0, OdDb::kDataRow); }},
    {"alignment", [&] { s->setAlignment(OdDb::CellAlignment(10), OdDb::kDataRow); }},
    {"margin", [&] { s->setMargin(OdDb::kCellMarginHorzSpacing, 1.0); }},
  };
  for (const Case& c : errors)
    EXPECT_EQ(eInvalidInput, errorCode(c.call)) << c.what;

  // Exact in memory: true colours and all.
  for (OdDb::FilerType type : {OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    OdDbTableStylePtr back = roundTrip<OdDbTableStyle>(s, type);
    EXPECT_TRUE(back->backgroundColor(OdDb::kDataRow) == red) << type;
    // Also shows that the refused setTextHeight calls above left the 0.5 in place.
    EXPECT_EQ(0.5, back->textHeight(OdDb::kHeaderRow)) << type;
    EXPECT_EQ(OdDb::kInvisible, back->gridVisibility(OdDb::kVertLeft, OdDb::kDataRow)) << type;
    EXPECT_EQ(0.3, back->vertCellMargin()) << type;
    EXPECT_EQ(OdDb::kBtoT, back->flowDirection()) << type;
  }
}
}
