// Tables: cells and their formatting over the style, rows and columns,
// merged cells, filing, the anonymous block and the geometry.
#include "SampleGroups.h"

#include "../values/ErrorCode.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbGroupFiling.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbTable.h>
#include <kit/DbTableStyle.h>

namespace
{
// A table of 4 rows (heights 1..4) and 3 columns (widths 10, 20, 30).
OdDbTablePtr makeTable()
{
  OdDbTablePtr t = OdDbTable::createObject();
  t->setNumColumns(3);
  t->setNumRows(4);
  for (OdUInt32 i = 0; i < 4; ++i)
    t->setRowHeight(i, 1.0 + i);
  for (OdUInt32 j = 0; j < 3; ++j)
    t->setColumnWidth(j, 10.0 * (j + 1));
  t->setPosition(OdGePoint3d(100, 50, 0));
  t->setTextString(0, 0, L"Title");
  for (OdUInt32 i = 1; i < 4; ++i)
    for (OdUInt32 j = 0; j < 3; ++j)
      t->setTextString(i, j, OdString((std::to_wstring(i) + L"," + std::to_wstring(j)).c_str()));
  t->mergeCells(0, 0, 0, 2);
  return t;
}

TEST(Table, RowTypesFollowTheSuppressionOfTitleAndHeader)
{
  OdDbTablePtr t = makeTable();
  EXPECT_EQ(t->rowType(0), OdDb::kTitleRow);
  EXPECT_EQ(t->rowType(1), OdDb::kHeaderRow);
  EXPECT_EQ(t->rowType(3), OdDb::kDataRow);
  EXPECT_EQ(t->cellStyle(1, 2), OdString(L"_HEADER"));
  t->suppressTitleRow(true);
  EXPECT_EQ(t->rowType(0), OdDb::kHeaderRow);
  t->suppressHeaderRow(true);
  EXPECT_EQ(t->rowType(0), OdDb::kDataRow);
  EXPECT_EQ(errorCode([&] { t->rowType(4); }), eInvalidIndex);
  EXPECT_EQ(t->width(), 60.0);
  EXPECT_EQ(t->height(), 10.0);
}

TEST(Table, FormattingComesFromTheStyleUntilACellOverridesIt)
{
  OdDbTablePtr t = makeTable();
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  style->setDatabaseDefaults();
  EXPECT_EQ(t->alignment(2, 1), style->alignment(OdDb::kDataRow));
  EXPECT_EQ(t->textHeight(0, 0), style->textHeight(OdDb::kTitleRow));
  EXPECT_EQ(t->gridVisibility(2, 1, OdDb::kHorzTop), OdDb::kVisible);

  // a row-type setter reaches every cell of those rows, and only those
  t->setAlignment(OdDb::kMiddleRight, OdDb::kDataRow);
  EXPECT_EQ(t->alignment(2, 0), OdDb::kMiddleRight);
  EXPECT_EQ(t->alignment(3, 2), OdDb::kMiddleRight);
  EXPECT_EQ(t->alignment(OdDb::kDataRow), OdDb::kMiddleRight);
  EXPECT_EQ(t->alignment(1, 0), style->alignment(OdDb::kHeaderRow));

  OdCmColor red;
  red.setColorIndex(1);
  t->setGridColor(1, 1, OdDb::kHorzBottom | OdDb::kVertLeft, red);
  EXPECT_EQ(t->gridColor(1, 1, OdDb::kHorzBottom).colorIndex(), 1);
  EXPECT_EQ(t->gridColor(1, 1, OdDb::kVertInside).colorIndex(), 1); // the left edge
  EXPECT_NE(t->gridColor(1, 1, OdDb::kHorzTop).colorIndex(), 1);
  t->setGridVisibility(OdDb::kInvisible, OdDb::kAllGridLineTypes, OdDb::kTitleRow);
  EXPECT_EQ(t->gridVisibility(0, 0, OdDb::kVertRight), OdDb::kInvisible);
  EXPECT_EQ(t->gridVisibility(OdDb::kHorzTop, OdDb::kTitleRow), OdDb::kInvisible);
  t->setGridLineWeight(3, 2, OdDb::kHorzTop, OdDb::kLnWt050);
  EXPECT_EQ(t->gridLineWeight(3, 2, OdDb::kHorzTop), OdDb::kLnWt050);
  t->setTextHeight(0.5, OdDb::kHeaderRow | OdDb::kDataRow);
  EXPECT_EQ(t->textHeight(3, 0), 0.5);
  EXPECT_EQ(t->textHeight(OdDb::kHeaderRow), 0.5);

  // margins: the table's unless the cell has its own
  t->setHorzCellMargin(0.25);
  EXPECT_EQ(t->margin(2, 2, OdDb::kCellMarginRight), 0.25);
  t->setMargin(2, 2, OdDb::kCellMarginLeft, 0.75);
  EXPECT_EQ(t->margin(2, 2, OdDb::kCellMarginLeft), 0.75);
  EXPECT_EQ(t->margin(2, 2, OdDb::kCellMarginTop), t->vertCellMargin());

  // refusals change nothing
  EXPECT_EQ(errorCode([&] { t->gridColor(1, 1, OdDb::kInvalidGridLine); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { t->setGridColor(red, 0, OdDb::kDataRow); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { t->setAlignment(OdDb::kTopLeft, 8); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { t->setAlignment(OdDb::CellAlignment(10), OdDb::kDataRow); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { t->margin(0, 0, OdDb::kCellMarginHorzSpacing); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { t->setTextString(4, 0, L"x"); }), eInvalidIndex);
  EXPECT_EQ(t->alignment(2, 0), OdDb::kMiddleRight);
}

TEST(Table, RowsAndColumnsComeAndGoWithTheirCells)
{
  OdDbTablePtr t = makeTable();
  t->insertRows(2, 7.0, 2);
  ASSERT_EQ(t->numRows(), 6u);
  EXPECT_EQ(t->rowHeight(2), 7.0);
  EXPECT_EQ(t->textString(2, 1), OdString());
  EXPECT_EQ(t->textString(4, 1), OdString(L"2,1"));
  t->insertColumns(0, 5.0);
  ASSERT_EQ(t->numColumns(), 4u);
  EXPECT_EQ(t->textString(5, 3), OdString(L"3,2"));
  EXPECT_EQ(t->textString(0, 1), OdString(L"Title"));
  // the merged title moved with its column: a column deleted inside it unmerges it
  EXPECT_TRUE(t->isMergedCell(0, 3));
  t->deleteColumns(2);
  EXPECT_FALSE(t->isMergedCell(0, 1));
  EXPECT_EQ(t->textString(5, 2), OdString(L"3,2"));
  t->deleteRows(2, 2);
  EXPECT_EQ(t->numRows(), 4u);
  EXPECT_EQ(t->textString(3, 2), OdString(L"3,2"));
  EXPECT_EQ(errorCode([&] { t->deleteRows(3, 2); }), eInvalidIndex);
  EXPECT_EQ(errorCode([&] { t->setRowHeight(0, 0.0); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { t->insertColumns(9, 1.0); }), eInvalidIndex);
}

TEST(Table, MergedRangesMayNotOverlap)
{
  OdDbTablePtr t = makeTable();
  OdUInt32 r0 = 9, r1 = 9, c0 = 9, c1 = 9;
  ASSERT_TRUE(t->isMergedCell(0, 2, &r0, &r1, &c0, &c1));
  EXPECT_EQ(r0, 0u);
  EXPECT_EQ(r1, 0u);
  EXPECT_EQ(c0, 0u);
  EXPECT_EQ(c1, 2u);
  EXPECT_EQ(errorCode([&] { t->mergeCells(0, 1, 1, 1); }), eInvalidInput);
  EXPECT_EQ(errorCode([&] { t->mergeCells(2, 1, 0, 0); }), eInvalidInput);
  t->mergeCells(2, 3, 1, 2);
  EXPECT_TRUE(t->isMergedCell(3, 2, &r0, &r1, &c0, &c1));
  EXPECT_EQ(r0, 2u);
  EXPECT_EQ(c0, 1u);
  t->unmergeCells(2, 3, 1, 2);
  EXPECT_FALSE(t->isMergedCell(3, 2));
  // a column put inside the title's range splits it; one at its side does not
  t->insertColumns(3, 5.0);
  EXPECT_TRUE(t->isMergedCell(0, 2));
  EXPECT_FALSE(t->isMergedCell(0, 3));
  t->insertColumns(1, 5.0);
  EXPECT_FALSE(t->isMergedCell(0, 0));
}

TEST(Table, FilesEveryCellAndComesBackFromEachFiler)
{
  OdDbTablePtr t = makeTable();
  const std::wstring longText(600, L'x');
  t->setTextString(2, 1, OdString((longText + L"end").c_str()));
  t->setAlignment(3, 0, OdDb::kBottomLeft);
  t->setMargin(1, 1, OdDb::kCellMarginTop, 0.3);
  t->setCellStyle(1, 2, L"Mine");
  t->setFlowDirection(OdDb::kBtoT);
  t->setDirection(OdGeVector3d(0, 1, 0));
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbTablePtr q = OdDbTable::cast(dxfRoundTrip(t, type));
    ASSERT_EQ(q->numRows(), 4u);
    ASSERT_EQ(q->numColumns(), 3u);
    for (OdUInt32 i = 0; i < 4; ++i)
    {
      EXPECT_EQ(q->rowHeight(i), t->rowHeight(i));
      for (OdUInt32 j = 0; j < 3; ++j)
      {
        EXPECT_EQ(q->textString(i, j), t->textString(i, j));
        EXPECT_EQ(q->alignment(i, j), t->alignment(i, j));
        EXPECT_EQ(q->isMergedCell(i, j), t->isMergedCell(i, j));
      }
    }
    EXPECT_EQ(q->flowDirection(), OdDb::kBtoT);
    EXPECT_TRUE(pointsNear(OdGePoint3d() + q->direction(), OdGePoint3d(0, 1, 0), 1e-12));
    EXPECT_NEAR(q->rotation(), 3.14159265358979323846 / 2, 1e-12);
    // what only memory filers carry
    const bool memory = type != OdDb::kFileFiler;
    EXPECT_EQ(q->margin(1, 1, OdDb::kCellMarginTop), memory ? 0.3 : q->vertCellMargin());
    EXPECT_EQ(q->cellStyle(1, 2), OdString(memory ? L"Mine" : L"_HEADER"));
    if (memory)
    {
      EXPECT_EQ(filedBytes(q, type), filedBytes(t, type));
    }
  }
  // the long text in pieces of 250 characters, the last as group 1
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  t->dxfOutFields(f);
  int pieces = 0;
  for (const Group& g : written(f))
    if (g.code == 2 && g.value == std::string(250, 'x'))
      ++pieces;
  EXPECT_EQ(pieces, 2);
}

TEST(Table, FilesTheTextsThemselvesBeforeTwoThousandSeven)
{
  OdDbTablePtr t = makeTable();
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->setDwgVersion(OdDb::vAC18);
  t->dxfOutFields(f);
  const Groups g = written(f);
  EXPECT_EQ(std::count_if(g.begin(), g.end(), [](const Group& x) { return x.code == 301; }), 0);
  EXPECT_EQ(std::count_if(g.begin(), g.end(), [](const Group& x) { return x.code == 1 && x.value == "Title"; }), 1);
  f->rewind();
  OdDbTablePtr q = OdDbTable::createObject();
  ASSERT_EQ(q->dxfInFields(f), eOk);
  for (OdUInt32 i = 0; i < 4; ++i)
    for (OdUInt32 j = 0; j < 3; ++j)
      EXPECT_EQ(q->textString(i, j), t->textString(i, j));
  // a text set now gives the cell its value again
  q->setTextString(1, 1, L"new");
  EXPECT_EQ(q->textString(1, 1), OdString(L"new"));
  OdDbTablePtr r = OdDbTable::cast(dxfRoundTrip(q));
  EXPECT_EQ(r->textString(1, 1), OdString(L"new"));
  EXPECT_EQ(r->textString(1, 2), OdString(L"1,2"));
}

TEST(Table, RefusesCellsThatDoNotFillItsRowsAndColumns)
{
  // two rows and columns named, heights and widths given, three cells
  Groups groups = {{100, "AcDbEntity"}, {8, "0"},    {100, "AcDbBlockReference"}, {2, "*T1"}, {10, "0"},
                   {20, "0"},           {30, "0"},   {100, "AcDbTable"},          {91, "2"},  {92, "2"},
                   {141, "1"},          {141, "1"},  {142, "5"},                  {142, "5"}};
  for (int i = 0; i < 3; ++i)
    groups.insert(groups.end(), {{171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"}});
  for (bool complete : {false, true})
  {
    if (complete)
      groups.insert(groups.end(), {{171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "1"}, {176, "1"}});
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
    feed(groups, in, db);
    in->rewind();
    OdDbTablePtr t = OdDbTable::createObject();
    EXPECT_EQ(t->dxfIn(in), complete ? eOk : eBadDxfSequence);
    EXPECT_EQ(t->numRows(), complete ? 2u : 0u);
    EXPECT_EQ(t->numColumns(), complete ? 2u : 0u);
  }
}

TEST(Table, TheSampleTableReadsItsCells)
{
  const Groups all = readGroups(std::string(OMBREL_DXF_SAMPLES) + "/examples/acad_table_with_blk_ref.dxf");
  if (all.empty())
    GTEST_SKIP() << "no sample drawings";
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  for (const EntityGroups& e : entitiesOf(all))
  {
    if (e.type != "ACAD_TABLE")
      continue;
    OdDbTablePtr t = OdDbTable::createObject();
    OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
    feed(e.groups, in, db);
    in->rewind();
    ASSERT_EQ(t->dxfIn(in), eOk);
    EXPECT_EQ(t->numRows(), 10u);
    EXPECT_EQ(t->numColumns(), 5u);
    EXPECT_EQ(t->textString(0, 0), OdString(L"Title"));
    EXPECT_TRUE(t->isMergedCell(0, 4));
    EXPECT_EQ(t->textString(1, 0), OdString(L"1"));
    EXPECT_EQ(t->textString(2, 0), OdString(L"2"));
    EXPECT_EQ(t->columnWidth(0), 40.0);
    EXPECT_EQ(t->blockName(), OdString(L"*T2"));
    bool blockCell = false;
    for (OdUInt32 i = 0; i < t->numRows(); ++i)
      for (OdUInt32 j = 0; j < t->numColumns(); ++j)
        if (t->cellType(i, j) == OdDb::kBlockCell)
        {
          blockCell = true;
          EXPECT_FALSE(t->blockTableRecordId(i, j).isNull());
          EXPECT_NEAR(t->blockScale(i, j), 0.36206721198, 1e-12);
          EXPECT_EQ(t->alignment(i, j), OdDb::kMiddleCenter);
        }
    EXPECT_TRUE(blockCell);
    return;
  }
  FAIL() << "no table in the sample";
}

struct DbTableTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  void SetUp() override { db->createDefaultSymbolTables(); }

  OdDbObjectId addTable()
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return ms->appendOdDbEntity(makeTable());
  }

  // The entities of the table's block by class.
  std::map<std::string, int> blockContents(const OdDbObjectId& tableId)
  {
    std::map<std::string, int> counts;
    OdDbTablePtr t = OdDbTable::cast(tableId.safeOpenObject());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(t->blockTableRecord().safeOpenObject());
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
      ++counts[OdAnsiString(it->objectId().safeOpenObject()->isA()->name()).c_str()];
    return counts;
  }
};

TEST_F(DbTableTest, DrawsItsCellsIntoAnAnonymousBlock)
{
  const OdDbObjectId id = addTable();
  OdDbTablePtr t = OdDbTable::cast(id.safeOpenObject());
  EXPECT_EQ(t->blockName(), OdString(L"*T1"));
  t.release();
  std::map<std::string, int> counts = blockContents(id);
  {
    // on layer "0" with the colours of the cells
    OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast(OdDbTable::cast(id.safeOpenObject())->blockTableRecord().safeOpenObject());
    OdDbEntityPtr first = OdDbEntity::cast(block->newIterator()->objectId().safeOpenObject());
    EXPECT_EQ(first->layer(), OdString(L"0"));
  }
  // ten texts; the merged title is one cell: 4 x 3 cells less two give 10,
  // each with a top and a left edge, and 4 right and 3 bottom edges
  EXPECT_EQ(counts["AcDbMText"], 10);
  EXPECT_EQ(counts["AcDbLine"], 10 * 2 + 4 + 3);
  {
    OdDbTablePtr w = OdDbTable::cast(id.safeOpenObject(OdDb::kForWrite));
    w->setTextString(3, 2, OdString());
    w->setGridVisibility(OdDb::kInvisible, OdDb::kAllGridLineTypes, OdDb::kDataRow);
  }
  counts = blockContents(id);
  EXPECT_EQ(counts["AcDbMText"], 9);
  EXPECT_LT(counts["AcDbLine"], 27);
  // a second table gets a block of its own, and so does a copy
  const OdDbObjectId second = addTable();
  EXPECT_EQ(OdDbTable::cast(second.safeOpenObject())->blockName(), OdString(L"*T2"));
  OdDbTablePtr copy = OdDbTable::cast(OdDbTable::cast(id.safeOpenObject())->clone());
  EXPECT_EQ(copy->blockName(), OdString(L"*T1"));
  const OdDbObjectId copyId = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
                                ->appendOdDbEntity(copy);
  copy.release();
  EXPECT_EQ(OdDbTable::cast(copyId.safeOpenObject())->blockName(), OdString(L"*T3"));
  EXPECT_EQ(blockContents(copyId)["AcDbMText"], 9);

  // the texts sit in their cells: the block's texts, placed by the table,
  // lie inside the table's extents
  OdDbTablePtr r = OdDbTable::cast(id.safeOpenObject());
  OdGeExtents3d box;
  ASSERT_EQ(r->getGeomExtents(box), eOk);
  EXPECT_TRUE(pointsNear(box.minPoint(), OdGePoint3d(100, 40, 0)));
  EXPECT_TRUE(pointsNear(box.maxPoint(), OdGePoint3d(160, 50, 0)));
  OdRxObjectPtrArray parts;
  ASSERT_EQ(r->explode(parts), eOk);
  int texts = 0;
  for (const OdRxObjectPtr& p : parts)
  {
    OdDbMTextPtr m = OdDbMText::cast(p);
    if (m.isNull())
      continue;
    ++texts;
    const OdGePoint3d at = m->location();
    EXPECT_TRUE(at.x >= 100 && at.x <= 160 && at.y >= 40 && at.y <= 50) << at.x << " " << at.y;
  }
  EXPECT_EQ(texts, 9);
}

TEST_F(DbTableTest, UndoRestoresTheCellsAndTheirBlock)
{
  db->startUndoRecord();
  const OdDbObjectId id = addTable();
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  db->startUndoRecord();
  {
    OdDbTablePtr t = OdDbTable::cast(id.safeOpenObject(OdDb::kForWrite));
    t->setTextString(1, 1, L"changed");
    t->insertRows(1, 2.0);
  }
  EXPECT_EQ(OdDbTable::cast(id.safeOpenObject())->numRows(), 5u);
  db->startUndoRecord();
  db->undo();
  OdDbTablePtr t = OdDbTable::cast(id.safeOpenObject());
  EXPECT_EQ(t->numRows(), 4u);
  EXPECT_EQ(t->textString(1, 1), OdString(L"1,1"));
  EXPECT_EQ(filedBytes(t, OdDb::kUndoFiler), before);
  t.release();
  EXPECT_EQ(blockContents(id)["AcDbMText"], 10);
}

TEST(Table, MovesScalesAndTurnsAsAWhole)
{
  OdDbTablePtr t = makeTable();
  ASSERT_EQ(t->transformBy(OdGeMatrix3d::scaling(2.0, OdGePoint3d(100, 50, 0))), eOk);
  EXPECT_EQ(t->rowHeight(3), 8.0);
  EXPECT_EQ(t->columnWidth(2), 60.0);
  EXPECT_EQ(t->scaleFactors().sx, 1.0);
  EXPECT_TRUE(pointsNear(t->position(), OdGePoint3d(100, 50, 0)));
  ASSERT_EQ(t->transformBy(OdGeMatrix3d::rotation(3.14159265358979323846 / 2, OdGeVector3d::kZAxis)), eOk);
  EXPECT_TRUE(pointsNear(OdGePoint3d() + t->direction(), OdGePoint3d(0, 1, 0), 1e-12));
  OdGeExtents3d box;
  ASSERT_EQ(t->getGeomExtents(box), eOk);
  // the table turned about the origin: its corner at (-50, 100), rows up
  EXPECT_TRUE(pointsNear(box.minPoint(), OdGePoint3d(-50, 100, 0), 1e-9));
  EXPECT_TRUE(pointsNear(box.maxPoint(), OdGePoint3d(-30, 220, 0), 1e-9));
  OdGeMatrix3d stretch;
  stretch.setToScaling(OdGeScale3d(1, 2, 1));
  EXPECT_EQ(t->transformBy(stretch), eNotApplicable);
}
}

// Groups that name no block (a table made from a list of groups) resolve:
// the table makes its own block; a block reference without one does not.
TEST_F(DbTableTest, ATableWithoutABlockNameResolvesAndMakesItsOwnBlock)
{
  OdDbTablePtr table = OdDbTable::createObject();
  table->setDatabaseDefaults(db);
  EXPECT_TRUE(odDbResolveRecordNames(table, db));
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(db);
  EXPECT_FALSE(odDbResolveRecordNames(reference, db));
  table->setNumRows(2);
  table->setNumColumns(2);
  table->setRowHeight(1.0);
  table->setColumnWidth(3.0);
  const OdDbObjectId id =
      OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(table);
  table.release();
  EXPECT_FALSE(OdDbTable::cast(id.safeOpenObject())->blockTableRecord().isNull());
}
