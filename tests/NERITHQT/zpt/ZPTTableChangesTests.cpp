// Table records made current, renamed, deleted and checked for references;
// the lists of the records that have their own form (systems, views,
// viewports, dimension styles, groups); the walk of the active layout
// relative to the current entity.
#include "ZPTFixtures.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbGroup.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewportTable.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Gives the first node carrying the group code, so a code that repeats later in the list is never
// reached. The result points into the caller's list and is dead once that list goes to zpt_relrbW;
// null means the code is absent.
const zpt_resbufW* item(const zpt_resbufW* list, int code)
{
  for (; list; list = list->next)
    if (list->type == code)
      return list;
  return nullptr;
}

// The helpers build records and entities straight through the database classes and hand back their
// ids, so the tests can compare what the api answers with an id the api did not supply.
class ZPTTableChanges : public ZPTDrawing
{
protected:
  OdDbObjectId addLayer(const wchar_t* name)
  {
    // The table and the new record stay open for write only until this function returns, so the
    // api call that follows in a test finds them closed.
    OdDbLayerTablePtr layers = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return layers->add(layer);
  }
  OdDbObjectId addLine(const OdDbObjectId& layer = OdDbObjectId(), const OdDbObjectId& owner = OdDbObjectId())
  {
    // A null owner means model space; any other id must be that of a block table record, because
    // the result goes into such a pointer.
    OdDbBlockTableRecordPtr block =
        (owner.isNull() ? database()->getModelSpaceId() : owner).safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(database());
    // The layer is set after the database defaults, which would otherwise replace it. With a null
    // id the line keeps the default layer.
    if (!layer.isNull())
      line->setLayer(layer);
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    return block->appendOdDbEntity(line);
  }
  OdDbObjectId addUcs(const wchar_t* name, const OdGePoint3d& origin)
  {
    OdDbSymbolTablePtr table = database()->getUCSTableId().safeOpenObject(OdDb::kForWrite);
    OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
    ucs->setName(name);
    ucs->setOrigin(origin);
    // The axes are a quarter turn from the world's: X is (0,1,0) and Y is (-1,0,0). A list or
    // setting that fell back to world axes would therefore give different numbers.
    ucs->setXAxis(OdGeVector3d(0, 1, 0));
    ucs->setYAxis(OdGeVector3d(-1, 0, 0));
    return table->add(ucs);
  }
  // The entity the walk answers for a position, null for a refusal.
  OdDbObjectId at(zpt_pos position, int* result = nullptr)
  {
    // The name starts as 7, 7 so that the zero check for a refusal passes only if the call itself
    // wrote the zeros.
    zpt_name name{7, 7};
    const int r = api()->zpt_entpos(position, name);
    if (result)
      *result = r;
    // The id stays null unless the call succeeds, so a refused position also fails any comparison
    // with an expected entity.
    OdDbObjectId id;
    if (r == kKrResultNormal)
      api()->ObjectIdOfName(name, id);
    else
      EXPECT_TRUE(name[0] == 0 && name[1] == 0) << "a refusal clears the name";
    return id;
  }
};
} // namespace

// The check has three answers: normal for a record in use, none for one that exists without
// references, and error where the question cannot be answered. Deletion succeeds only for the
// unreferenced layer here.
TEST_F(ZPTTableChanges, ReferencesDecideWhatMayBeDeleted)
{
  const OdDbObjectId used = addLayer(L"USED");
  addLayer(L"FREE");
  addLine(used);
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblcheckrefW(L"LAYER", L"used"));
  EXPECT_EQ(kKrResultNone, api()->zpt_tblcheckrefW(L"layer", L"FREE"));
  EXPECT_EQ(kKrResultError, api()->zpt_tbldelW(L"LAYER", L"USED"));
  // The refused deletion is checked on the record itself, since the result code alone would not
  // show that it survived.
  EXPECT_FALSE(used.isErased());
  EXPECT_EQ(kKrResultNormal, api()->zpt_tbldelW(L"LAYER", L"FREE"));
  zpt_name gone;
  EXPECT_EQ(kKrResultError, api()->zpt_tblobjnameW(L"LAYER", L"FREE", gone));
  // the layers a drawing cannot do without are referenced by it
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblcheckrefW(L"LAYER", L"0"));
  EXPECT_EQ(kKrResultError, api()->zpt_tbldelW(L"LAYER", L"0"));
  // Two ways to be refused: the table takes no part in these calls, as with VPORT, layout and the
  // unknown NO_TABLE, or the table is fine and the record is missing, as with NO_LAYER. Both calls
  // must refuse each pair.
  const struct
  {
    const wchar_t* table;
    const wchar_t* record;
  } refused[] = {{L"VPORT", L"*Active"}, {L"layout", L"Model"}, {L"NO_TABLE", L"0"}, {L"LAYER", L"NO_LAYER"}};
  for (const auto& c : refused)
  {
    EXPECT_EQ(kKrResultError, api()->zpt_tblcheckrefW(c.table, c.record)) << CKrString(c.table).ansi_str();
    EXPECT_EQ(kKrResultError, api()->zpt_tbldelW(c.table, c.record)) << CKrString(c.table).ansi_str();
  }
  EXPECT_EQ(kKrResultError, api()->zpt_tblcheckrefW(nullptr, L"0"));
}

TEST_F(ZPTTableChanges, RenamesKeepTheRecordAndRefuseWhatWouldClash)
{
  const OdDbObjectId walls = addLayer(L"WALLS");
  addLayer(L"DOORS");
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblrenW(L"LAYER", L"walls", L"Partitions"));
  // The name is read through the id taken before the rename, which proves the same record was
  // renamed and not replaced. It also shows the new name is stored in the letter case given.
  EXPECT_EQ(L"Partitions", std::wstring(OdDbSymbolTableRecord::cast(walls.safeOpenObject())->getName().c_str()));
  // Besides the taken name, the refusals are a character not allowed in names, a missing record,
  // records whose names are fixed (ACAD, *Active, *Model_Space) and a null new name. PARTITIONS
  // clashes only because the rename above already took place.
  const struct
  {
    const wchar_t* table;
    const wchar_t* from;
    const wchar_t* to;
  } refused[] = {
      {L"LAYER", L"DOORS", L"PARTITIONS"}, // taken, in another letter case
      {L"LAYER", L"DOORS", L"BAD<NAME"},   {L"LAYER", L"NO_LAYER", L"X"},       {L"APPID", L"ACAD", L"X"},
      {L"VPORT", L"*Active", L"X"},        {L"BLOCK", L"*Model_Space", L"X"},   {L"LAYER", L"DOORS", nullptr},
  };
  for (const auto& c : refused)
    EXPECT_EQ(kKrResultError, api()->zpt_tblrenW(c.table, c.from, c.to)) << CKrString(c.table).ansi_str() << " "
                                                                  << CKrString(c.from).ansi_str();
  zpt_name doors;
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblobjnameW(L"LAYER", L"DOORS", doors)) << "a refused rename keeps the name";
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
  EXPECT_TRUE(model->isLayout());
  EXPECT_EQ(kKrResultError, api()->zpt_tblrenA("LAYER", "NO_LAYER", "X"));
  // The narrow form finds the table and record without regard to letter case too. It comes last
  // because it takes away the name DOORS that the checks above rely on.
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblrenA("layer", "Doors", "Openings"));
}

// A record found by its name in another letter case keeps its name: the
// table and the name find the record, the rest of the list is filed.
TEST_F(ZPTTableChanges, AChangeFilesTheListBehindTheTableAndTheName)
{
  const OdDbObjectId walls = addLayer(L"WALLS");
  // The list opens with the table name under 5020, then the record name under 2 and the colour
  // under 62. The closing 0 ends the arguments and is not an item.
  zpt_resbufW* list = api()->zpt_buildlistW(5020, L"LAYER", 2, L"walls", 62, 3, 0);
  ASSERT_EQ(kKrResultNormal, api()->zpt_tblmodW(list));
  api()->zpt_relrbW(list);
  OdDbLayerTableRecordPtr layer = walls.safeOpenObject();
  // The stored name still has its capitals although the list said "walls", while the colour below
  // went from the list into the record.
  EXPECT_EQ(L"WALLS", std::wstring(layer->getName().c_str()));
  EXPECT_EQ(3, layer->color().colorIndex());
}

// The records of a dictionary walked as a table come as their entity data,
// their entity name first.
TEST_F(ZPTTableChanges, ALayoutComesAsItsWholeEntityData)
{
  // A nonzero second argument starts the walk from the first record again, so the result does not
  // depend on earlier calls.
  zpt_resbufW* layout = api()->zpt_tblnextW(L"LAYOUT", 1);
  ASSERT_NE(nullptr, layout);
  EXPECT_EQ(-1, layout->type);
  // The kind has to be looked up by its code because the entity name holds the head of the list;
  // in the lists of zpt_tblsearchW below, code 0 is the head itself.
  const zpt_resbufW* kind = item(layout, 0);
  ASSERT_NE(nullptr, kind);
  EXPECT_EQ(L"LAYOUT", std::wstring(kind->value.rvString));
  api()->zpt_relrbW(layout);
}

TEST_F(ZPTTableChanges, RecordsBecomeCurrentByTheirTable)
{
  const OdDbObjectId layer = addLayer(L"WALLS");
  const OdDbObjectId ucs = addUcs(L"TURNED", OdGePoint3d(10, 20, 0));
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblsetW(L"layer", L"walls"));
  EXPECT_EQ(layer, database()->getCLAYER());
  // CCS is accepted as another name for the UCS table, and the record is again found in another
  // letter case.
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblsetA("CCS", "turned"));
  EXPECT_EQ(ucs, database()->getUCSNAME());
  EXPECT_EQ(OdGePoint3d(10, 20, 0), database()->getUCSORG()) << "the named system's frame is current with its name";
  EXPECT_EQ(OdGeVector3d(0, 1, 0), database()->getUCSXDIR());
  // the active tile keeps it by name: its list gives the named system's frame
  zpt_resbufW* tile = api()->zpt_tblsearchW(L"VPORT", L"*ACTIVE", 0);
  ASSERT_NE(nullptr, tile);
  ASSERT_NE(nullptr, item(tile, 110));
  EXPECT_EQ(10.0, item(tile, 110)->value.rvPoint[0]);
  EXPECT_EQ(20.0, item(tile, 110)->value.rvPoint[1]);
  // Code 111 is the X axis. The turned system has (0,1,0), so its x is 0, where the world axis
  // would give 1.
  EXPECT_EQ(0.0, item(tile, 111)->value.rvPoint[0]);
  api()->zpt_relrbW(tile);
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblsetW(L"STYLE", L"Standard"));
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblsetW(L"LTYPE", L"Continuous"));
  EXPECT_EQ(database()->getLinetypeContinuousId(), database()->getCELTYPE());
  EXPECT_EQ(kKrResultNormal, api()->zpt_tblsetW(L"DIMSTYLE", L"Standard"));
  // These tables have no current record to set, or do not exist, so the call must refuse whatever
  // the record name is.
  for (const wchar_t* table : {L"APPID", L"BLOCK", L"VIEW", L"NO_TABLE"})
    EXPECT_EQ(kKrResultError, api()->zpt_tblsetW(table, L"ACAD")) << CKrString(table).ansi_str();
  EXPECT_EQ(kKrResultError, api()->zpt_tblsetW(L"LAYER", L"NO_LAYER"));
  // The failed call for NO_LAYER must leave the earlier current layer in place.
  EXPECT_EQ(layer, database()->getCLAYER());
}

TEST_F(ZPTTableChanges, RecordsWithTheirOwnFormGiveTheirFields)
{
  addUcs(L"TURNED", OdGePoint3d(10, 20, 0));
  {
    // The block closes the view table and its new record before the searches below read them.
    OdDbSymbolTablePtr views = database()->getViewTableId().safeOpenObject(OdDb::kForWrite);
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(L"FRONT");
    view->setHeight(40.0);
    view->setCenterPoint(OdGePoint2d(3, 4));
    views->add(view);
  }
  const OdDbObjectId member = addLine();
  {
    // The argument true has the group dictionary created if the drawing has none yet.
    OdDbDictionaryPtr groups = database()->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr group = OdDbGroup::createObject();
    // The group enters the dictionary first, so it already belongs to the database when the
    // member's id is appended to it.
    groups->setAt(L"PARTS", group);
    group->setDescription(L"the parts");
    group->append(member);
  }
  zpt_resbufW* vport = api()->zpt_tblnextW(L"VPORT", 1);
  ASSERT_NE(nullptr, vport);
  // The name is copied because the list is released on the next line, while the table below keeps
  // using its characters through c_str().
  const std::wstring vportName(item(vport, 2)->value.rvString);
  api()->zpt_relrbW(vport);
  // The y column counts only for points. UCS code 12, for example, expects -1, 0, the Y axis set
  // by addUcs, while VIEW code 40 expects just the height 40.
  const struct
  {
    const wchar_t* table;
    const wchar_t* record;
    int code;
    double x; // a real, a short, or the x of a point
    double y;
  } fields[] = {
      {L"UCS", L"TURNED", 10, 10, 20},  {L"UCS", L"TURNED", 11, 0, 1},     {L"CCS", L"turned", 12, -1, 0},
      {L"UCS", L"TURNED", 79, 0, 0},    {L"VIEW", L"FRONT", 40, 40, 0},    {L"VIEW", L"FRONT", 10, 3, 4},
      {L"VIEW", L"FRONT", 72, 0, 0},    {L"VIEW", L"FRONT", 111, 1, 0},    {L"VPORT", vportName.c_str(), 72, 1000, 0},
      {L"VPORT", vportName.c_str(), 112, 0, 1}, {L"DIMSTYLE", L"Standard", 40, 1.0, 0},
      {L"DIMSTYLE", L"Standard", 271, 4, 0},    {L"DIMSTYLE", L"Standard", 173, 0, 0},
      {L"GROUP", L"PARTS", 71, 1, 0},   {L"GROUP", L"PARTS", 70, 0, 0},
  };
  for (const auto& f : fields)
  {
    const std::string where = std::string(CKrString(f.table).ansi_str()) + " " + std::to_string(f.code);
    zpt_resbufW* list = api()->zpt_tblsearchW(f.table, f.record, 0);
    ASSERT_NE(nullptr, list) << where;
    EXPECT_EQ(0, list->type) << where;
    const zpt_resbufW* found = item(list, f.code);
    ASSERT_NE(nullptr, found) << where;
    // The normalised code tells which member of the value union was filled: 5009 a point, 5001 a
    // real, and here otherwise a short. Reading another member would compare meaningless bits, so
    // a new row of some other kind needs its own branch.
    const int kind = api()->zpt_norm_dxfcode(f.code);
    if (kind == 5009)
    {
      EXPECT_NEAR(f.x, found->value.rvPoint[0], 1e-9) << where;
      EXPECT_NEAR(f.y, found->value.rvPoint[1], 1e-9) << where;
    }
    else if (kind == 5001)
      EXPECT_NEAR(f.x, found->value.rvReal, 1e-9) << where;
    else
      EXPECT_EQ(int(f.x), found->value.rvShort) << where << " kind " << kind;
    api()->zpt_relrbW(list);
  }
  zpt_resbufW* group = api()->zpt_tblsearchW(L"GROUP", L"PARTS", 0);
  ASSERT_NE(nullptr, group);
  EXPECT_EQ(L"GROUP", std::wstring(group->value.rvString));
  EXPECT_EQ(L"the parts", std::wstring(item(group, 300)->value.rvString));
  OdDbObjectId named;
  // Entity names are converted back to ids before comparing, since the two numbers of a name say
  // nothing by themselves.
  ASSERT_EQ(kKrResultNormal, api()->ObjectIdOfName(item(group, 340)->value.rvName, named));
  EXPECT_EQ(member, named);
  api()->zpt_relrbW(group);
  zpt_resbufW* style = api()->zpt_tblsearchW(L"DIMSTYLE", L"Standard", 0);
  ASSERT_NE(nullptr, style);
  ASSERT_EQ(kKrResultNormal, api()->ObjectIdOfName(item(style, 340)->value.rvName, named));
  EXPECT_EQ(database()->getTextStyleStandardId(), named) << "an unset text style is the standard one";
  api()->zpt_relrbW(style);
}

TEST_F(ZPTTableChanges, TheLayoutWalkMovesAroundTheCurrentEntity)
{
  // The declarators run from left to right, so the lines stand in model space in the order first,
  // second, third, which the walk relies on.
  const OdDbObjectId first = addLine(), second = addLine(), third = addLine();
  // A changed entity becomes the current one: start from none.
  api()->SetCurrentEntity(OdDbObjectId());
  EXPECT_EQ(first, at(4)) << "without a current entity the first one becomes current";
  EXPECT_EQ(first, api()->GetCurrentEntity());
  api()->SetCurrentEntity(second);
  // With second current, 0 gives the first, 1 the last, 2 the next, 3 the previous and 4 the
  // current entity. Among three lines next and last coincide here; the check with third current
  // tells them apart.
  const struct
  {
    zpt_pos position;
    OdDbObjectId expected;
  } walk[] = {{0, first}, {1, third}, {2, third}, {3, first}, {4, second}};
  for (const auto& w : walk)
    EXPECT_EQ(w.expected, at(w.position)) << "position " << w.position;
  EXPECT_EQ(second, api()->GetCurrentEntity()) << "positions do not move the current entity";
  api()->SetCurrentEntity(third);
  int result = 0;
  at(2, &result);
  EXPECT_EQ(kKrResultError, result) << "nothing after the last";
  // The valid positions run from 0 to 4, so these are the nearest values on either side.
  for (zpt_pos outside : {-1, 5})
  {
    at(outside, &result);
    EXPECT_EQ(kKrResultError, result) << outside;
  }
  // an erased current entity, or one outside the layout, starts the walk again
  OdDbEntityPtr erased = third.safeOpenObject(OdDb::kForWrite);
  erased->erase();
  // The pointer would otherwise keep the line open for write until the end of the test, while the
  // walk reads the layout.
  erased.release();
  EXPECT_EQ(first, at(4));
  OdDbObjectId block;
  {
    OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"ELSEWHERE");
    block = blocks->add(record);
  }
  api()->SetCurrentEntity(addLine(OdDbObjectId(), block));
  // The current line lies in another block, so the walk first falls back to the first entity and
  // makes it current, then steps to the next one, which is second.
  EXPECT_EQ(second, at(2));
  EXPECT_EQ(first, api()->GetCurrentEntity());
}

// A block's list gives every field of the record: its flags (attribute
// definitions, external reference), its comment, base point, path and the
// name of its first entity, or of its end object when it holds none.
TEST_F(ZPTTableChanges, TheListOfABlockGivesAllItsFields)
{
  OdDbObjectId first, end;
  {
    OdDbBlockTablePtr table = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"TAGGED");
    block->setComments(L"with a tag");
    block->setOrigin(OdGePoint3d(1, 2, 3));
    // The record joins the table before an entity is appended, so that it belongs to the database
    // when it becomes the owner.
    table->add(block);
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag(L"TAG");
    first = block->appendOdDbEntity(definition);
    OdDbBlockTableRecordPtr reference = OdDbBlockTableRecord::createObject();
    reference->setName(L"PART");
    reference->setPathName(L"part.dxf");
    table->add(reference);
    // Nothing is appended to this block, so its end object is what the list must name under -2.
    end = reference->blockEndId();
  }
  // Flag 2 stands for attribute definitions and 4 for an external reference. A null comment or
  // path means that the code must be missing from the list, not that its string is empty.
  const struct
  {
    const wchar_t* name;
    int flags;
    const wchar_t* comment;
    const wchar_t* path;
    OdDbObjectId entity;
  } blocks[] = {{L"TAGGED", 2, L"with a tag", nullptr, first}, {L"part", 4, nullptr, L"part.dxf", end}};
  for (const auto& b : blocks)
  {
    const std::string where = CKrString(b.name).ansi_str();
    zpt_resbufW* list = api()->zpt_tblsearchW(L"BLOCK", b.name, 0);
    ASSERT_NE(nullptr, list) << where;
    EXPECT_EQ(L"BLOCK", std::wstring(list->value.rvString)) << where;
    ASSERT_NE(nullptr, item(list, 70)) << where;
    EXPECT_EQ(b.flags, item(list, 70)->value.rvShort) << where;
    // Compares presence first: both sides missing or both present. This check does not stop the
    // test on failure, so the next condition tests the item again before reading its string.
    EXPECT_EQ(b.comment == nullptr, item(list, 4) == nullptr) << where;
    if (b.comment != nullptr && item(list, 4) != nullptr)
      EXPECT_EQ(std::wstring(b.comment), std::wstring(item(list, 4)->value.rvString)) << where;
    EXPECT_EQ(b.path == nullptr, item(list, 1) == nullptr) << where;
    if (b.path != nullptr && item(list, 1) != nullptr)
      EXPECT_EQ(std::wstring(b.path), std::wstring(item(list, 1)->value.rvString)) << where;
    ASSERT_NE(nullptr, item(list, 10)) << where;
    OdDbObjectId named;
    ASSERT_NE(nullptr, item(list, -2)) << where;
    ASSERT_EQ(kKrResultNormal, api()->ObjectIdOfName(item(list, -2)->value.rvName, named)) << where;
    EXPECT_EQ(b.entity, named) << where;
    api()->zpt_relrbW(list);
  }
  zpt_resbufW* tagged = api()->zpt_tblsearchW(L"BLOCK", L"TAGGED", 0);
  ASSERT_NE(nullptr, tagged);
  // The loop only asks that a base point is there; its value is checked here through z, which is 3
  // and not the 0 of an unset origin.
  EXPECT_NEAR(3, item(tagged, 10)->value.rvPoint[2], 1e-12);
  api()->zpt_relrbW(tagged);
}
