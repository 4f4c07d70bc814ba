// Reading and writing drawings: proxies and kept groups, the DWG refusal,
// errors with their place, recovery, binary and R12 forms, undo across a
// read drawing, damaged input.
#include "DxfFileTestSupport.h"

#include <kit/DbBlockClip.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbIdMapping.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/Db2dPolyline.h>
#include <kit/DbLine.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbPolyline.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbProxyObject.h>
#include <kit/DbSummaryInfo.h>

#include <algorithm>
#include <cctype>
#include <map>

using namespace dxffile;

namespace
{
const std::string kSamples = std::string(OMBREL_SHARED_DIR) + "/dxf/samples/";
const std::string kExamples = std::string(OMBREL_SHARED_DIR) + "/dxf/examples/";

// A small R2000 drawing: a line with a group its class does not read, an
// entity and an object of classes the kit does not know.
std::string smallDrawing()
{
  // Handles are hexadecimal, so the tests look these objects up as 0x50, 0x51 and 0x52. Group 75
  // is the one the line does not read. The shape's 340 names the data object 52, which the
  // dictionary C holds as MY_DATA. The seed 100 lies above them all.
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n"
         "  0\nLINE\n  5\n50\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
         " 11\n3.0\n 21\n4.0\n 31\n0.0\n 75\n7\n"
         "  0\nFANCYSHAPE\n  5\n51\n100\nAcDbEntity\n  8\n0\n100\nAcDbFancyShape\n 90\n3\n 10\n5.0\n 20\n6.0\n"
         "  1\nkept text\n340\n52\n"
         "  0\nENDSEC\n"
         "  0\nSECTION\n  2\nOBJECTS\n"
         "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nMY_DATA\n350\n52\n"
         "  0\nFANCYDATA\n  5\n52\n330\nC\n100\nAcDbFancyData\n 70\n9\n  1\nhello\n"
         "  0\nENDSEC\n  0\nEOF\n";
}

// The groups of the object with the handle in DXF bytes (from its type to the next object).
std::vector<OdDxfGroup> objectGroups(const std::string& bytes, const std::string& handle)
{
  // Works on text and binary bytes alike, as both go through the group reader. The handle must be
  // spelled as in the file and directly follow the type; an object that gives it later or in
  // another group is not found, and the result is empty.
  const std::vector<OdDxfGroup> all = groupsOf(bytes);
  for (size_t i = 0; i + 1 < all.size(); ++i)
  {
    if (all[i].code() != 0 || all[i + 1].code() != 5 || all[i + 1].getString().toUtf8() != handle)
      continue;
    // The search for the end starts behind the object's own type, since that is a group 0 too and
    // would end it at once.
    size_t end = i + 1;
    while (end < all.size() && all[end].code() != 0)
      ++end;
    return std::vector<OdDxfGroup>(all.begin() + long(i), all.begin() + long(end));
  }
  return {};
}

// The value is looked for as a part of the group's text form and not compared whole, so it does
// not prove an exact match.
bool hasGroup(const std::vector<OdDxfGroup>& groups, int code, const std::string& value)
{
  for (const OdDxfGroup& g : groups)
    if (g.code() == code && g.toString().toUtf8().find(value) != std::string::npos)
      return true;
  return false;
}

// The file with $HANDSEED 0.
std::string withoutSeed(const std::string& bytes)
{
  // The seed only grows and is not taken back by undo, so comparing drawings before and after an
  // undo needs it levelled. Bytes that do not name it come back unchanged.
  const size_t at = bytes.find("$HANDSEED");
  if (at == std::string::npos)
    return bytes;
  // The first newline ends the line of the name, the second the line of the code 5; the value
  // begins one character later.
  size_t value = bytes.find('\n', bytes.find('\n', at) + 1) + 1; // the line after the code
  const size_t end = bytes.find('\n', value);
  std::string out = bytes;
  // The replaced stretch runs up to the newline and takes the carriage return with it, which is
  // why the new value brings its own.
  out.replace(value, end - value, "0\r");
  return out;
}

OdDbObjectPtr objectOf(OdDbDatabase* pDb, OdUInt64 handle)
{
  return pDb->getOdDbObjectId(OdDbHandle(handle)).openObject(OdDb::kForRead);
}

TEST(DxfFile, ProxiesKeepTheirGroupsTypeAndHandleAndAreOwnedLikeAnyObject)
{
  OdDbDatabasePtr db = readDrawing(smallDrawing());
  OdDbProxyEntityPtr entity = OdDbProxyEntity::cast(objectOf(db, 0x51));
  ASSERT_FALSE(entity.isNull());
  EXPECT_EQ(entity->originalDxfName(), OdString(L"FANCYSHAPE"));
  // The shape names no owner in the file; standing in the ENTITIES section is what puts it into
  // the model space.
  EXPECT_EQ(entity->ownerId(), db->getModelSpaceId());
  // the groups of its own subclass, in file order, for those who draw it
  const std::vector<OdDxfGroup> own = entity->fileGroups(L"AcDbFancyShape");
  // The five are 90, 10, 20, 1 and 340. The subclass marker is not among them, so index 2 is the y
  // value and index 3 the text.
  ASSERT_EQ(own.size(), 5u);
  EXPECT_EQ(own[0].code(), 90);
  EXPECT_EQ(own[0].getInt32(), 3);
  EXPECT_EQ(own[2].code(), 20);
  EXPECT_EQ(own[2].getDouble(), 6.0);
  EXPECT_EQ(own[3].getString(), OdString(L"kept text"));
  // Asking for a subclass the object does not have gives an empty list, not an error.
  EXPECT_TRUE(entity->fileGroups(L"AcDbOtherShape").empty());
  OdDbProxyObjectPtr object = OdDbProxyObject::cast(objectOf(db, 0x52));
  ASSERT_FALSE(object.isNull());
  EXPECT_EQ(object->originalDxfName(), OdString(L"FANCYDATA"));
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject());
  // The dictionary with owner 0 became the named objects dictionary, and the proxy is reached
  // through it like an object of a known class.
  EXPECT_EQ(nod->getAt(L"MY_DATA"), object->objectId());
  EXPECT_EQ(object->ownerId(), nod->objectId());

  // written back unchanged, as text and as binary
  for (bool binary : {false, true})
  {
    // Written in the version it was read in, so differences would come from the proxies and not
    // from a change of version.
    const std::string out = writeDrawing(db, OdDb::vAC15, binary);
    const std::vector<OdDxfGroup> shape = objectGroups(out, "51");
    EXPECT_TRUE(hasGroup(shape, 100, "AcDbFancyShape")) << binary;
    EXPECT_TRUE(hasGroup(shape, 1, "kept text"));
    EXPECT_TRUE(hasGroup(shape, 340, "52"));
    const std::vector<OdDxfGroup> data = objectGroups(out, "52");
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data[0].getString(), OdString(L"FANCYDATA"));
    EXPECT_TRUE(hasGroup(data, 100, "AcDbFancyData"));
    EXPECT_TRUE(hasGroup(data, 70, "9"));
    EXPECT_TRUE(hasGroup(data, 1, "hello"));
    // reading it again gives the same file
    OdDbDatabasePtr again = readDrawing(out);
    // The second write is compared with the first and not with the source text, because the writer
    // adds much the small source does not have.
    EXPECT_TRUE(sameGroups(out, writeDrawing(again, OdDb::vAC15, binary)));
  }
}

// A copy of a proxy, in its drawing or in a drawing written out of it, has
// the groups of the original; the handles in them name the copies of what
// they named, when those were copied.
TEST(DxfFile, CopiesOfProxiesKeepTheirGroups)
{
  OdDbDatabasePtr db = readDrawing(smallDrawing());
  OdDbObjectIdArray ids;
  ids.push_back(db->getOdDbObjectId(OdDbHandle(0x51)));
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // Only the shape is in the list. The data object it names by handle is not copied along, so the
  // copy goes on naming 52.
  db->deepCloneObjects(ids, db->getModelSpaceId(), *map);
  // The pair starts with the original's id as key; compute fills in the id of the copy, whose
  // handle is new.
  OdDbIdPair pair(ids[0]);
  ASSERT_TRUE(map->compute(pair));
  const std::string inPlace = writeDrawing(db, OdDb::vAC15);
  const std::vector<OdDxfGroup> copy = objectGroups(inPlace, pair.value().getHandle().ascii().toUtf8());
  EXPECT_TRUE(hasGroup(copy, 100, "AcDbFancyShape"));
  EXPECT_TRUE(hasGroup(copy, 1, "kept text"));
  EXPECT_TRUE(hasGroup(copy, 340, "52")) << "the data was not copied: the copy names the original";

  // This copies the whole drawing, the data object included, so here the handles inside the
  // proxies have to change to those of the copies.
  OdDbDatabasePtr out = db->wblock();
  OdDbDictionaryPtr nod = OdDbDictionary::cast(out->getNamedObjectsDictionaryId().openObject());
  // Handles may differ in the new drawing, so the data is found by its dictionary name and the
  // shapes below by their type.
  const OdDbObjectId data = nod->getAt(L"MY_DATA");
  ASSERT_FALSE(data.isNull());
  const std::string written = writeDrawing(out, OdDb::vAC32);
  const std::vector<OdDxfGroup> dataGroups = objectGroups(written, data.getHandle().ascii().toUtf8());
  EXPECT_TRUE(hasGroup(dataGroups, 100, "AcDbFancyData"));
  EXPECT_TRUE(hasGroup(dataGroups, 1, "hello"));
  int shapes = 0;
  const std::vector<OdDxfGroup> all = groupsOf(written);
  for (size_t i = 0; i < all.size(); ++i)
  {
    if (all[i].code() != 0 || all[i].getString() != L"FANCYSHAPE")
      continue;
    ++shapes;
    // The group after the type is taken as the handle, which is the order objectGroups relies on
    // as well.
    const std::vector<OdDxfGroup> shape = objectGroups(written, all[i + 1].getString().toUtf8());
    EXPECT_TRUE(hasGroup(shape, 100, "AcDbFancyShape"));
    EXPECT_TRUE(hasGroup(shape, 340, data.getHandle().ascii().toUtf8()));
  }
  // Two: the shape that was read and its copy made in place above.
  EXPECT_EQ(shapes, 2);
  EXPECT_EQ(readDrawing(written)->getNamedObjectsDictionaryId().isNull(), false);
}

TEST(DxfFile, GroupsAClassDoesNotReadGoBackInTheirSubclassInTheSameFamilyOnly)
{
  OdDbDatabasePtr db = readDrawing(smallDrawing());
  OdDbLinePtr line = OdDbLine::cast(objectOf(db, 0x50));
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 0));
  const std::vector<OdDxfGroup> out = objectGroups(writeDrawing(db, OdDb::vAC27), "50");
  // Looking for group 75 only from the AcDbLine marker on shows that it went back into the
  // subclass it came from and not just somewhere into the entity.
  auto marker = std::find_if(out.begin(), out.end(),
                             [](const OdDxfGroup& g) { return g.code() == 100 && g.getString() == L"AcDbLine"; });
  ASSERT_NE(marker, out.end());
  EXPECT_TRUE(hasGroup(std::vector<OdDxfGroup>(marker, out.end()), 75, "7"));
  // a copy keeps them too
  OdDbLinePtr copy = OdDbLine::cast(line->clone());
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  const OdDbObjectId copyId = ms->appendOdDbEntity(copy);
  copy.release();
  ms.release();
  // The clone carries the unread group with it, although it has a new handle and was never read
  // from a file itself.
  EXPECT_TRUE(hasGroup(objectGroups(writeDrawing(db, OdDb::vAC27), copyId.getHandle().ascii().toUtf8()), 75, "7"));
  // R12 files have no place for them (nor for the proxy, which goes first)
  db->getOdDbObjectId(OdDbHandle(0x51)).openObject(OdDb::kForWrite)->erase();
  EXPECT_FALSE(hasGroup(objectGroups(writeDrawing(db, OdDb::vAC09), "50"), 75, "7"));
}

TEST(DxfFile, DwgIsRefusedWithAClearErrorAndNothingIsWritten)
{
  std::string dwg = "AC1032";
  // Zero bytes have to be appended by count; in a literal the first one would end the text.
  dwg += std::string(64, '\0');
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  try
  {
    db->readFile(memoryStream(dwg, L"drawing.dwg"));
    // FAIL returns from the test and throws nothing, so the handler below does not catch it.
    FAIL() << "a DWG file was read";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eNotImplementedYet);
    EXPECT_NE(e.description().toUtf8().find("DWG format is not available"), std::string::npos);
    EXPECT_NE(e.description().toUtf8().find("drawing.dwg"), std::string::npos);
  }
  OdDbDatabasePtr drawing = readDrawing(smallDrawing());
  OdStreamBufPtr out = memoryStream(std::string(), L"out.dwg");
  EXPECT_THROW(drawing->writeFile(out, OdDb::kDwg, OdDb::vAC32), OdError);
  // A length of 0 shows that the refusal comes before the first byte, so a caller's output is not
  // left half written.
  EXPECT_EQ(out->length(), 0u);
}

TEST(DxfFile, UnreadableFilesNameTheFileAndTheLine)
{
  struct Case
  {
    const char* what;
    std::string bytes;
  };
  // The mistakes stand on different lines: xx on the fifth, the unusable x value on the eighth,
  // the wrong code for the section's name on the third. The test asks only that the message speaks
  // of a line, not which.
  const Case cases[] = {
    {"a group code that is no number", "  0\nSECTION\n  2\nENTITIES\nxx\nLINE\n"},
    {"a value that does not fit its code", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n"},
    {"a section without a name", "  0\nSECTION\n  3\nENTITIES\n  0\nENDSEC\n  0\nEOF\n"},
  };
  for (const Case& c : cases)
  {
    try
    {
      readDrawing(c.bytes, nullptr, L"broken.dxf");
      // Recorded without leaving the test, so the remaining cases are still tried.
      ADD_FAILURE() << c.what << ": read";
    }
    catch (const OdError& e)
    {
      const std::string text = e.description().toUtf8();
      EXPECT_NE(text.find("broken.dxf"), std::string::npos) << c.what << ": " << text;
      EXPECT_NE(text.find("line"), std::string::npos) << c.what << ": " << text;
    }
  }
}

TEST(DxfFile, RecoveryRepairsAndReportsWhatPlainReadingRefuses)
{
  const std::string bytes = readBytes(kSamples + "duplicate_handles.dxf");
  try
  {
    readDrawing(bytes);
    FAIL() << "duplicate handles were read without recovery";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eDwgNeedsRecovery);
    EXPECT_NE(e.description().toUtf8().find("line"), std::string::npos);
  }
  OdDbAuditInfo audit;
  audit.setFixErrors(true);
  OdDbDatabasePtr db = readDrawing(bytes, &audit);
  EXPECT_GT(audit.numErrors(), 0);
  // Equal numbers mean that no error was found and left unrepaired.
  EXPECT_EQ(audit.numFixes(), audit.numErrors());
  // every object has a handle of its own
  const std::vector<OdDxfGroup> out = groupsOf(writeDrawing(db, db->originalFileVersion()));
  std::vector<std::string> handles;
  // Dimension styles give their handle in group 105 instead of 5, so both codes are gathered when
  // they directly follow a type.
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i].code() == 0 && (out[i + 1].code() == 5 || out[i + 1].code() == 105))
      handles.push_back(out[i + 1].getString().toUtf8());
  // adjacent_find sees only neighbours, so equal handles have to be brought side by side first.
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
}

// An INSERT of the model space inside the model space (and of the paper
// space inside itself): plain reading refuses the file as one that needs recovery,
// and the recovered drawing, and so what is written of it, holds no such
// reference; the line beside it stays.
TEST(DxfFile, AReferenceThatPlacesALayoutsBlockInsideItselfNeedsRecovery)
{
  const std::string line = "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
  const struct
  {
    const char* name;
    std::string entities;
  } cases[] = {
      {"the model space", "  0\nINSERT\n  8\n0\n  2\n*Model_Space\n 10\n5.0\n 20\n0.0\n 30\n0.0\n" + line},
      {"the paper space", "  0\nINSERT\n 67\n1\n  8\n0\n  2\n*Paper_Space\n 10\n5.0\n 20\n0.0\n 30\n0.0\n" + line},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The file has neither a header nor tables nor blocks. The layout block that the INSERT names
    // is therefore one the reader has made itself.
    const std::string bytes = "  0\nSECTION\n  2\nENTITIES\n" + c.entities + "  0\nENDSEC\n  0\nEOF\n";
    try
    {
      readDrawing(bytes);
      FAIL() << "read without recovery";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eDwgNeedsRecovery);
      // The text is checked besides the code, because eDwgNeedsRecovery alone is also given for
      // other damage, such as duplicate handles.
      EXPECT_NE(e.description().toUtf8().find("inside itself"), std::string::npos) << e.description().toUtf8();
    }
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    OdDbDatabasePtr db = readDrawing(bytes, &audit);
    EXPECT_GT(audit.numFixes(), 0);
    const std::vector<OdDxfGroup> out = groupsOf(writeDrawing(db));
    // Counted over the whole written file, blocks included, so a reference that had only been
    // moved elsewhere would still be found.
    int inserts = 0, lines = 0;
    for (const OdDxfGroup& g : out)
      if (g.code() == 0)
      {
        inserts += g.getString() == L"INSERT" ? 1 : 0;
        lines += g.getString() == L"LINE" ? 1 : 0;
      }
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(lines, 1);
  }
}

// A drawing whose handle seed is below its handles, with objects the reader
// gives handles (a line without one, the model space record it makes)
// before the lines that have them: the file's handles are kept, the others
// move on to handles of their own.
TEST(DxfFile, AHandleSeedBelowTheFileHandlesRenumbersNoneOfThem)
{
  // The start x marks a line so that it can be found again after handles were given out: -1 for
  // the one without a handle, the index for the others. An empty handle leaves out group 5
  // altogether.
  auto line = [](const std::string& handle, int x) {
    return "  0\nLINE\n" + (handle.empty() ? std::string() : "  5\n" + handle + "\n") +
           "100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n" + std::to_string(x) +
           ".0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
  };
  std::string entities = line("", -1);
  // With the seed at 10, hexadecimal, handles given out in turn would run straight into 11, 12, 13
  // and 14. The 40 stands apart from that run.
  const std::vector<std::string> handles = {"11", "12", "13", "14", "40"};
  for (size_t i = 0; i < handles.size(); ++i)
    entities += line(handles[i], int(i));
  const std::string bytes = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n10\n"
                            "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
  for (bool recover : {false, true})
  {
    // Made new for each round and handed over only when recovering; without it the same file must
    // be read just as well.
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    OdDbDatabasePtr db = readDrawing(bytes, recover ? &audit : nullptr);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    std::map<int, OdUInt64> byX;
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    {
      OdDbLinePtr l = OdDbLine::cast(it->entity());
      ASSERT_FALSE(l.isNull());
      byX[int(l->startPoint().x)] = l->objectId().getHandle().value();
    }
    // Five lines with handles and one without. A smaller map would mean a line was lost or two
    // have the same x.
    ASSERT_EQ(byX.size(), handles.size() + 1);
    // The file's handles are hexadecimal text, so base 16 is needed: "40" is 64.
    for (size_t i = 0; i < handles.size(); ++i)
      EXPECT_EQ(byX[int(i)], std::stoull(handles[i], nullptr, 16)) << "line " << i << (recover ? ", recovered" : "");
    // the others have handles of their own
    std::vector<OdUInt64> all = {byX[-1], model->objectId().getHandle().value()};
    // Seven handles in all: the line without one, the model space record, and the five from the
    // file. After sorting, a clash would show as two equal neighbours.
    for (size_t i = 0; i < handles.size(); ++i)
      all.push_back(byX[int(i)]);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // The seed is where the next handle comes from, so it has to lie above the ones the reader
    // gave out itself.
    EXPECT_GT(db->getHANDSEED().value(), std::max(byX[-1], model->objectId().getHandle().value()));
    // what is written reads without recovery, with the same handles
    const std::string written = writeDrawing(db, OdDb::vAC15);
    OdDbDatabasePtr back = readDrawing(written);
    // The handle given while reading is now in the file, so the line is found under it in the
    // second drawing.
    EXPECT_EQ(back->getOdDbObjectId(OdDbHandle(byX[-1])).openObject()->isKindOf(OdDbLine::desc()), true);
    if (recover)
      EXPECT_EQ(audit.numErrors(), 2) << "the line without a handle and the model space record made";
  }
}

TEST(DxfFile, RecoveryMendsNamesBlocksLayoutsAndTrash)
{
  const struct
  {
    const char* file;
    // Whether reading without an audit succeeds. Several of these faults are let pass then, and
    // the test pins down which, so a stricter or laxer reader shows up here.
    bool plainReads;
  } cases[] = {{"r12_blocks_with_no_names.dxf", false},
               {"r2000_blocks_with_no_names.dxf", true},
               {"r2000_blocks_with_no_name_and_no_block_record.dxf", false},
               {"layout_broken_links.dxf", false},
               {"layout_missing_block_record.dxf", false},
               {"layout_missing_block_definition.dxf", true},
               {"R12_with_trash_beyond_EOF.dxf", true},
               {"empty_handles.dxf", true},
               // block records after the end of their table, no table head
               {"recover02.dxf", false}};
  for (const auto& c : cases)
  {
    const std::string bytes = readBytes(kSamples + c.file);
    bool plain = true;
    try
    {
      readDrawing(bytes);
    }
    catch (const OdError&)
    {
      plain = false;
    }
    EXPECT_EQ(plain, c.plainReads) << c.file;
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    // Declared outside the macro below, whose statement has a scope of its own, since the drawing
    // is needed after it.
    OdDbDatabasePtr db;
    ASSERT_NO_THROW(db = readDrawing(bytes, &audit)) << c.file;
    // Only r2000_blocks_with_no_names.dxf is excused: it reads plainly and has the name part
    // looked for. The other r2000_blocks file is refused by plain reading, so the first condition
    // already demands a repair of it.
    if (!c.plainReads || std::string(c.file).find("r2000_blocks") == std::string::npos)
    {
      EXPECT_GT(audit.numFixes(), 0) << c.file;
    }
    // what recovery made reads without recovery, every layout with its block
    OdDbDatabasePtr again;
    ASSERT_NO_THROW(again = readDrawing(writeDrawing(db, db->originalFileVersion()))) << c.file;
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(again->getLayoutDictionaryId(false).openObject());
    ASSERT_FALSE(layouts.isNull()) << c.file;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
    {
      // Keeps the object open while the plain pointer taken from the cast below is in use.
      OdDbObjectPtr layout = it->getObject();
      OdDbBlockTableRecordPtr block;
      if (OdDbLayout* l = OdDbLayout::cast(layout).get())
        block = OdDbBlockTableRecord::cast(l->getBlockTableRecordId().openObject());
      ASSERT_FALSE(block.isNull()) << c.file << ": " << it->name().toUtf8();
      // The link is checked both ways: the layout names a block, and that block names the same
      // layout.
      EXPECT_EQ(block->getLayoutId(), it->objectId()) << c.file;
    }
  }
}

// A release 12 block without a name, with entities: recovery names it, the
// name is written (also where the block's own groups could not be read and
// its marker is kept as a proxy), and round trips keep the block and its
// entities without recovery.
TEST(DxfFile, AnR12BlockWithoutANameKeepsTheNameRecoveryGaveIt)
{
  const std::string entities = "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
                               "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.0\n";
  const struct
  {
    const char* name;
    // Everything between the BLOCK's layer and its first entity. No group 2 is among them, so the
    // block has no name. In the second row group 10 is not followed by its 20, and the fields are
    // refused.
    const char* groups;
  } cases[] = {{"fields read", " 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"},
               {"fields refused (an x without its y)", " 70\n0\n 10\n0.0\n  1\nX\n"}};
  for (const auto& c : cases)
  {
    const std::string bytes = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                              "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n" + std::string(c.groups) + entities +
                              "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    OdDbDatabasePtr db = readDrawing(bytes, &audit);
    // Taken from the first round and compared in the later ones, so the test does not depend on
    // how recovery forms the name.
    OdString name;
    // Round 0 looks at the recovered drawing, rounds 1 and 2 at what was written in the round
    // before. A name that was held in memory but not filed would be missing from round 1 on.
    for (int round = 0; round < 3; ++round)
    {
      const std::string where = std::string(c.name) + ", round " + std::to_string(round);
      OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
      int named = 0;
      for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
      {
        OdDbBlockTableRecordPtr rec = it->getRecord();
        // The model and paper space records are blocks as well; leaving them out makes the one
        // unnamed block the only one counted.
        if (rec->isLayout())
          continue;
        ++named;
        EXPECT_FALSE(rec->getName().isEmpty());
        if (round == 0)
          name = rec->getName();
        EXPECT_EQ(rec->getName(), name) << where;
        EXPECT_EQ(rec->entityIds().size(), 2u) << where;
      }
      EXPECT_EQ(named, 1) << where;
      const std::string written = writeDrawing(db, OdDb::vAC09);
      bool nameWritten = false;
      const std::vector<OdDxfGroup> groups = groupsOf(written);
      // The name counts only as group 2 between a BLOCK and the next group 0, so the same text
      // elsewhere in the file does not pass for it.
      for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code() == 0 && groups[i].getString() == L"BLOCK")
          for (size_t j = i + 1; j < groups.size() && groups[j].code() != 0; ++j)
            nameWritten = nameWritten || (groups[j].code() == 2 && groups[j].getString() == name);
      EXPECT_TRUE(nameWritten) << where;
      // The drawing is replaced by the one just read back, without an audit, which is what the
      // next round examines.
      ASSERT_NO_THROW(db = readDrawing(written)) << where << ": the written file reads without recovery";
    }
  }
}

TEST(DxfFile, ASecondTableOfAKindJoinsTheFirstInRecovery)
{
  const std::string layerTable = "  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\n%s\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nENDTAB\n";
  auto table = [&](const char* name) {
    std::string t = layerTable;
    // The 2 is the length of the placeholder, so just that is exchanged for the layer's name.
    t.replace(t.find("%s"), 2, name);
    return t;
  };
  const std::string bytes = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n" +
                            table("FIRST") + table("SECOND") + "  0\nENDSEC\n  0\nEOF\n";
  // Without recovery the second LAYER table is an error; the joining tested below belongs to
  // recovery alone.
  EXPECT_THROW(readDrawing(bytes), OdError);
  OdDbAuditInfo audit;
  audit.setFixErrors(true);
  OdDbDatabasePtr db = readDrawing(bytes, &audit);
  EXPECT_GT(audit.numFixes(), 0);
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject());
  // Both are asked for because losing the first table's layers to the second would be as wrong as
  // ignoring the second.
  EXPECT_TRUE(layers->has(L"FIRST"));
  EXPECT_TRUE(layers->has(L"SECOND"));
}

TEST(DxfFile, BinaryAndTextFilesHoldTheSameDrawing)
{
  OdDbDatabasePtr db = readFileRecovering(kExamples + "text.dxf");
  const std::string text = writeDrawing(db, OdDb::vAC27);
  const std::string binary = writeDrawing(db, OdDb::vAC27, true);
  // The 18 characters are the words a binary DXF file begins with. Without this check a writer
  // that ignored the binary flag would pass the comparisons below.
  EXPECT_EQ(binary.compare(0, 18, "AutoCAD Binary DXF"), 0);
  // The group reader takes either kind, so the two can be compared although their bytes have
  // nothing in common.
  EXPECT_TRUE(sameGroups(text, binary));
  OdDbDatabasePtr fromBinary = readDrawing(binary);
  EXPECT_TRUE(sameGroups(text, writeDrawing(fromBinary, OdDb::vAC27)));
}

TEST(DxfFile, TextFilesCarryTheSignificantDigitsAskedFor)
{
  OdDbDatabasePtr db = readDrawing(smallDrawing());
  OdDbLinePtr line = OdDbLine::cast(db->getOdDbObjectId(OdDbHandle(0x50)).openObject(OdDb::kForWrite));
  // A third has no finite decimal form, so the number of digits written decides which value is
  // read back.
  line->setEndPoint(OdGePoint3d(1.0 / 3.0, 2.0, 0.0));
  line.release();
  const struct
  {
    int precision;
    // Sixteen digits are enough to give back the very same double for a third, while 6 digits give
    // 0.333333.
    double expected;
  } cases[] = {{16, 1.0 / 3.0}, {6, 0.333333}, {3, 0.333}};
  for (const auto& c : cases)
  {
    OdStreamBufPtr out = memoryStream(std::string());
    db->writeFile(out, OdDb::kDxf, OdDb::vAC32, false, c.precision);
    // The cast holds because memoryStream makes a class derived from OdMemoryStream; its data is
    // what the writer produced.
    const std::string text = static_cast<OdMemoryStream*>(out.get())->data();
    const std::vector<OdDxfGroup> groups = objectGroups(text, "50");
    auto x = std::find_if(groups.begin(), groups.end(), [](const OdDxfGroup& g) { return g.code() == 11; });
    ASSERT_NE(x, groups.end());
    // An exact comparison works here: the digits in the file and the literal in the table denote
    // the same decimal number and so become the same double.
    EXPECT_EQ(x->getDouble(), c.expected) << c.precision;
  }
}

TEST(DxfFile, R12FilesHaveNoMarkersNorObjectsAndKeepPolylineSequences)
{
  OdDbDatabasePtr db = readFileRecovering(kSamples + "POLI-ALL210_12.DXF");
  EXPECT_EQ(db->originalFileVersion(), OdDb::vAC09);
  const std::string out = writeDrawing(db, OdDb::vAC09);
  const std::vector<OdDxfGroup> groups = groupsOf(out);
  int polylines = 0, vertices = 0, ends = 0;
  for (const OdDxfGroup& g : groups)
  {
    EXPECT_NE(g.code(), 100) << "a subclass marker in an R12 file";
    if (g.code() == 0 && g.getString() == L"OBJECTS")
      ADD_FAILURE() << "objects in an R12 file";
    if (g.code() != 0)
      continue;
    // The comparison gives 1 or 0, which is added to the count.
    polylines += g.getString() == L"POLYLINE";
    vertices += g.getString() == L"VERTEX";
    ends += g.getString() == L"SEQEND";
  }
  // The counts are taken from the sample's own bytes and not from the drawing read, so entities
  // lost while reading would be noticed as well.
  const std::vector<OdDxfGroup> original = groupsOf(readBytes(kSamples + "POLI-ALL210_12.DXF"));
  int originalPolylines = 0, originalVertices = 0;
  for (const OdDxfGroup& g : original)
    if (g.code() == 0)
      originalPolylines += g.getString() == L"POLYLINE", originalVertices += g.getString() == L"VERTEX";
  EXPECT_GT(polylines, 0);
  EXPECT_EQ(polylines, originalPolylines);
  EXPECT_EQ(vertices, originalVertices);
  // There may be more ends than polylines, because a block reference with attributes is closed by
  // a SEQEND too.
  EXPECT_GE(ends, polylines);
  // and the same entities after a detour through R2018
  OdDbDatabasePtr later = readDrawing(writeDrawing(db, OdDb::vAC32));
  OdDbDatabasePtr back = readDrawing(writeDrawing(later, OdDb::vAC09));
  EXPECT_EQ(summaryOf(back).layouts, summaryOf(db).layouts);
  EXPECT_EQ(summaryOf(back).blocks, summaryOf(db).blocks);
}

TEST(DxfFile, LightWeightPolylinesBecomePolylinesInR12Files)
{
  OdDbDatabasePtr db = readFileRecovering(kExamples + "insert_level_1.dxf");
  size_t lightWeight = 0, points = 0;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  // Every block is walked, not just the model space, as polylines may sit inside block
  // definitions.
  for (const OdDbObjectId& id : blocks->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject());
    for (OdDbBlockTableRecordIteratorPtr it = rec->newIterator(); !it->done(); it->step())
      if (OdDbPolylinePtr pl = OdDbPolyline::cast(it->entity()))
        points += pl->numVerts(), ++lightWeight;
  }
  ASSERT_GT(lightWeight, 0u);
  // Release 12 has no lightweight polyline, so each must come back as the older kind with separate
  // vertex entities.
  OdDbDatabasePtr r12 = readDrawing(writeDrawing(db, OdDb::vAC09));
  size_t polylines = 0, vertices = 0;
  // The same variable now holds the table of the drawing read back.
  blocks = OdDbBlockTable::cast(r12->getBlockTableId().openObject());
  for (const OdDbObjectId& id : blocks->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject());
    for (OdDbBlockTableRecordIteratorPtr it = rec->newIterator(); !it->done(); it->step())
      if (OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(it->entity()))
      {
        ++polylines;
        for (OdDbObjectIteratorPtr v = pl->vertexIterator(); !v->done(); v->step())
          ++vertices;
      }
  }
  // An older polyline already in the sample would be counted here too, so the test needs a sample
  // that has none.
  EXPECT_EQ(polylines, lightWeight);
  EXPECT_EQ(vertices, points);
}

TEST(DxfFile, ANewDrawingIsWrittenAndReadBack)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  // The tables come first, then the standard objects, which are tied to the two space ids passed
  // in.
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 5, 0));
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  const OdDbObjectId id = ms->appendOdDbEntity(line);
  line.release();
  ms.release();
  for (OdDb::DwgVersion v : {OdDb::vAC09, OdDb::vAC15, OdDb::vAC18, OdDb::vAC21, OdDb::vAC24, OdDb::vAC27, OdDb::vAC32})
  {
    const std::string out = writeDrawing(db, v);
    OdDbDatabasePtr again = readDrawing(out);
    EXPECT_EQ(again->originalFileVersion(), v);
    // An object id belongs to one database, so the line is looked up in the other by its handle,
    // which the file preserves.
    OdDbLinePtr read = OdDbLine::cast(again->getOdDbObjectId(id.getHandle()).openObject());
    ASSERT_FALSE(read.isNull()) << v;
    EXPECT_EQ(read->endPoint(), OdGePoint3d(10, 5, 0));
    // Holds for R12 as well, whose files carry no layouts: the reader makes the Model layout
    // itself.
    EXPECT_EQ(again->findLayoutNamed(L"Model").isNull(), false);
    EXPECT_TRUE(sameGroups(out, writeDrawing(again, v))) << v;
  }
}

// A line class of a host: derived without a file name of its own, made by
// the kit's line class while it is registered.
class HostLine : public OdDbLine
{
public:
  // Set only while the class is registered. isA returns it, so a HostLine must not be in use
  // before or after that time.
  static OdRxClass* s_desc;
  OdRxClass* isA() const override { return s_desc; }
  // The pointer takes over the first reference of the new object, which is then freed with its
  // last user.
  static OdRxObjectPtr make() { return OdRxObjectPtr(static_cast<OdRxObject*>(new HostLine), kOdRxObjAttach); }
};
OdRxClass* HostLine::s_desc = nullptr;

TEST(DxfFile, AHostClassWithoutAFileNameIsMadeByItsKitClassAndFilesAsIt)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  OdDbLinePtr plain = OdDbLine::createObject();
  plain->setEndPoint(OdGePoint3d(1, 1, 0));
  ms->appendOdDbEntity(plain);
  // Written while lines are still made by the kit's own class, as the measure for what the host's
  // lines are filed as.
  const std::string before = writeDrawing(db, OdDb::vAC15);

  OdRxClass* kitLine = OdDbLine::desc();
  // Kept so that the kit's class can be put back; otherwise the tests after this one would be
  // given host lines.
  const OdPseudoConstructorType former = kitLine->constructor();
  // The description gets the kit's class as its parent and no file name, which is the case tested:
  // the name has to come from the parent.
  HostLine::s_desc = newOdRxClass(L"HostLine", kitLine, &HostLine::make);
  kitLine->setConstructor(&HostLine::make);
  OdDbLinePtr made = OdDbLine::createObject();
  EXPECT_EQ(made->isA(), HostLine::s_desc) << "createObject makes what the class makes";
  // Only this read happens with the host's constructor in place, so the lines in it are made
  // through the host's class.
  OdDbDatabasePtr read = readDrawing(before);
  kitLine->setConstructor(former);

  OdDbBlockTableRecordPtr readSpace = OdDbBlockTableRecord::cast(read->getModelSpaceId().openObject());
  OdDbBlockTableRecordIteratorPtr it = readSpace->newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(it->entity()->isA(), HostLine::s_desc);
  EXPECT_TRUE(sameGroups(writeDrawing(read, OdDb::vAC15), before)) << "the host's lines are filed as lines";
  EXPECT_EQ(OdDbLine::createObject()->isA(), kitLine);
  // Whatever still holds a HostLine is released before the class description is deleted, because
  // the objects return that pointer from isA.
  made.release();
  it.release();
  readSpace.release();
  read.release();
  deleteOdRxClass(HostLine::s_desc);
  HostLine::s_desc = nullptr;
}

// The version last written is the version read until the drawing is
// written again, then the version written.
TEST(DxfFile, TheLastSavedVersionIsTheVersionReadUntilTheDrawingIsWritten)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  // A drawing neither read nor written has no real version to tell, and answers with this value.
  EXPECT_EQ(db->lastSavedAsVersion(), OdDb::kDHL_CURRENT);
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  OdDbDatabasePtr again = readDrawing(writeDrawing(db, OdDb::vAC15));
  EXPECT_EQ(again->lastSavedAsVersion(), OdDb::vAC15);
  // The bytes are not used. Writing is done for its effect on the drawing itself, whose last saved
  // version changes while the version it was read in stays.
  writeDrawing(again, OdDb::vAC24);
  EXPECT_EQ(again->lastSavedAsVersion(), OdDb::vAC24);
  EXPECT_EQ(again->originalFileVersion(), OdDb::vAC15);
}

// The header values of a variable in DXF bytes, one entry a time it occurs.
std::vector<std::string> headerValues(const std::string& bytes, const std::string& name)
{
  std::vector<std::string> values;
  const std::vector<OdDxfGroup> groups = groupsOf(bytes);
  // The value is the group right after the name. One that is not text is returned as "code 70",
  // for example, so that a wrong kind shows in the failure instead of being skipped.
  for (size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code() == 9 && groups[i].getString().toUtf8() == name)
      values.push_back(groups[i + 1].code() == 1 ? groups[i + 1].getString().toUtf8() : "code " +
                                                       std::to_string(groups[i + 1].code()));
  return values;
}

// Who saved a drawing last travels in the header of the versions that hold
// it, from the drawing's summary and back into it, and only once.
TEST(DxfFile, TheLastSaverIsWrittenFromTheSummaryAndReadBackIntoIt)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  EXPECT_TRUE(headerValues(writeDrawing(db, OdDb::vAC32), "$LASTSAVEDBY").empty()) << "no saver, no entry";
  OdDbDatabaseSummaryInfoPtr summary = oddbGetSummaryInfo(db);
  // The letters outside ASCII show that the name also survives the text encoding of each version.
  summary->setLastSavedBy(L"J\u00f6rg M\u00fcller");
  oddbPutSummaryInfo(summary);

  struct Case
  {
    OdDb::DwgVersion version;
    bool binary;
    // Whether the version has a place for the entry: from AC1018 on it has. For older ones the
    // name has to be missing from the file and empty after reading.
    bool held;
  };
  const Case cases[] = {
    {OdDb::vAC09, false, false}, {OdDb::vAC15, false, false}, {OdDb::vAC18, false, true},
    {OdDb::vAC24, false, true},  {OdDb::vAC32, false, true},  {OdDb::vAC32, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "version " << c.version << (c.binary ? " binary" : " text"));
    const std::string out = writeDrawing(db, c.version, c.binary);
    if (!c.binary)
    {
      // The vector is built by count, so it holds the name once or is empty. An entry written
      // twice would fail just as a missing one.
      EXPECT_EQ(headerValues(out, "$LASTSAVEDBY"),
                std::vector<std::string>(c.held ? 1 : 0, OdString(L"J\u00f6rg M\u00fcller").toUtf8()));
    }
    OdDbDatabasePtr again = readDrawing(out);
    EXPECT_EQ(oddbGetSummaryInfo(again)->getLastSavedBy(), c.held ? OdString(L"J\u00f6rg M\u00fcller") : OdString());
    if (c.binary)
      continue;
    // written again as read: one entry, the same file
    const std::string twice = writeDrawing(again, c.version);
    EXPECT_TRUE(sameGroups(out, twice));
    EXPECT_EQ(headerValues(twice, "$LASTSAVEDBY").size(), c.held ? 1u : 0u);
  }
}

TEST(DxfFile, AFileWithALastSaverHandsItToTheSummaryAndNotToTheKeptHeader)
{
  const std::string file = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  9\n$LASTSAVEDBY\n  1\nsomeone\n"
                           "  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n  0\nEOF\n";
  OdDbDatabasePtr db = readDrawing(file);
  EXPECT_EQ(oddbGetSummaryInfo(db)->getLastSavedBy(), OdString(L"someone"));
  OdDbDatabaseSummaryInfoPtr summary = oddbGetSummaryInfo(db);
  summary->setLastSavedBy(L"another");
  oddbPutSummaryInfo(summary);
  // Exactly one entry with the new name. Had the reader also kept "someone" among the header
  // variables it passes through, the list would hold two.
  EXPECT_EQ(headerValues(writeDrawing(db, OdDb::vAC18), "$LASTSAVEDBY"), std::vector<std::string>{"another"});
  summary->setLastSavedBy(OdString());
  oddbPutSummaryInfo(summary);
  EXPECT_TRUE(headerValues(writeDrawing(db, OdDb::vAC18), "$LASTSAVEDBY").empty())
      << "the value read is not kept beside the summary";
}

// The summary's texts and custom entries are filed with the drawing and read
// back in order; an unchanged summary makes no record.
TEST(DxfFile, TheSummaryTextsAndCustomEntriesTravelWithTheDrawing)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  // Taken and put back without a change, which must leave no trace in the drawing's dictionary.
  oddbPutSummaryInfo(oddbGetSummaryInfo(db));
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_TRUE(nod->getAt(L"DWGPROPS").isNull()) << "an empty summary makes no record";

  OdDbDatabaseSummaryInfoPtr summary = oddbGetSummaryInfo(db);
  summary->setTitle(L"Plan");
  summary->setSubject(L"Ground floor");
  summary->setAuthor(L"A. N. Drafter");
  summary->setKeywords(L"walls doors");
  summary->setComments(L"first note; second note");
  EXPECT_EQ(summary->addCustomSummaryInfo(L"Client", L"North"), eOk);
  EXPECT_EQ(summary->addCustomSummaryInfo(L"Sheet", L"2"), eOk);
  EXPECT_EQ(summary->addCustomSummaryInfo(L"", L"x"), eInvalidInput);
  // An existing entry is changed in its place, so Sheet stays second and no third entry appears.
  EXPECT_EQ(summary->setCustomSummaryInfo(L"Sheet", L"3"), eOk);
  EXPECT_EQ(summary->setCustomSummaryInfo(L"sheet", L"4"), eKeyNotFound) << "names are case-sensitive";
  // Counted from 0, so with two entries index 2 is the first one out of range.
  EXPECT_EQ(summary->deleteCustomSummaryInfo(2), eInvalidIndex);
  oddbPutSummaryInfo(summary);

  OdDbDatabasePtr again = readDrawing(writeDrawing(db, OdDb::vAC32));
  OdDbDatabaseSummaryInfoPtr read = oddbGetSummaryInfo(again);
  EXPECT_EQ(read->getTitle(), OdString(L"Plan"));
  EXPECT_EQ(read->getSubject(), OdString(L"Ground floor"));
  EXPECT_EQ(read->getAuthor(), OdString(L"A. N. Drafter"));
  EXPECT_EQ(read->getKeywords(), OdString(L"walls doors"));
  EXPECT_EQ(read->getComments(), OdString(L"first note; second note"));
  // Still two: the calls refused above, with an empty name, with another case and with a bad
  // index, have changed nothing.
  ASSERT_EQ(read->numCustomInfo(), 2);
  OdString key, value;
  // Index 1 is the entry added second, which shows that the order survives the file.
  ASSERT_EQ(read->getCustomSummaryInfo(1, key, value), eOk);
  EXPECT_EQ(key, OdString(L"Sheet"));
  EXPECT_EQ(value, OdString(L"3"));
  EXPECT_EQ(read->deleteCustomSummaryInfo(L"Client"), eOk);
  // The deletion is made on the summary object; putting it back carries it into the drawing, and
  // the next line reads it from there.
  oddbPutSummaryInfo(read);
  EXPECT_EQ(oddbGetSummaryInfo(again)->numCustomInfo(), 1);
}

// Entities read from a file point at the records they name, in any case,
// and carry the records' names; a name without a record stays a name.
TEST(DxfFile, EntitiesReadPointAtTheRecordsTheyName)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  // The spelling here is that of the records and is what the entities are expected to show after
  // reading.
  const OdString layers[] = {L"Walls", L"Doors", L"Windows"};
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite));
    for (const OdString& name : layers)
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(name);
      table->add(layer);
    }
    OdDbSymbolTablePtr linetypes = OdDbSymbolTable::cast(db->getLinetypeTableId().openObject(OdDb::kForWrite));
    OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(L"Dashed");
    linetypes->add(dashed);
    OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite));
    OdDbTextStyleTableRecordPtr notes = OdDbTextStyleTableRecord::createObject();
    notes->setName(L"Notes");
    styles->add(notes);
  }
  std::vector<OdDbObjectId> ids;
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
    // Since 7 leaves 1 when divided by 3, (i * 7) % 3 equals i % 3, so the layers take turns.
    // Every third entity, all of them on Walls, is dashed, and i = 4, 9, ... 29 are the six texts.
    for (int i = 0; i < 30; ++i)
    {
      OdDbEntityPtr e;
      if (i % 5 == 4)
      {
        OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(L"note");
        e = text;
      }
      else
        e = OdDbLine::createObject();
      // Appended first, so that the names set below can be looked up in the tables of the entity's
      // drawing.
      ids.push_back(ms->appendOdDbEntity(e));
      e->setLayer(layers[(i * 7) % 3]);
      if (i % 3 == 0)
        e->setLinetype(L"Dashed");
      if (i % 5 == 4)
        OdDbText::cast(e)->setTextStyle(L"Notes");
    }
  }
  std::string out = writeDrawing(db);
  // the entities name the records in other cases
  const size_t entities = out.find("ENTITIES");
  ASSERT_NE(entities, std::string::npos);
  for (const char* from : {"Walls", "Dashed", "Notes"})
  {
    std::string upper = from;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // The line ends on both sides make it match a whole value, not a part of a longer one.
    const std::string line = std::string("\n") + from + "\r";
    // The upper-case word is as long as the original, so replacing it moves nothing, and the
    // search goes on one character later.
    for (size_t at = out.find(line, entities); at != std::string::npos; at = out.find(line, at + 1))
      out.replace(at + 1, upper.size(), upper);
    ASSERT_NE(out.find("\n" + upper + "\r", entities), std::string::npos) << from;
  }
  OdDbDatabasePtr again = readDrawing(out);
  OdDbSymbolTablePtr layerTable = OdDbSymbolTable::cast(again->getLayerTableId().openObject());
  OdDbSymbolTablePtr linetypeTable = OdDbSymbolTable::cast(again->getLinetypeTableId().openObject());
  OdDbSymbolTablePtr styleTable = OdDbSymbolTable::cast(again->getTextStyleTableId().openObject());
  for (size_t i = 0; i < ids.size(); ++i)
  {
    OdDbEntityPtr e = OdDbEntity::cast(again->getOdDbObjectId(ids[i].getHandle()).openObject());
    ASSERT_FALSE(e.isNull()) << i;
    const OdString& layer = layers[(i * 7) % 3];
    EXPECT_EQ(e->layerId(), layerTable->getAt(layer)) << i;
    // The name comes from the record: an entity that says WALLS in the file answers Walls.
    EXPECT_EQ(e->layer(), layer) << i;
    // An entity that names no linetype points at the ByLayer record, and not at nothing.
    const OdString linetype = i % 3 == 0 ? OdString(L"Dashed") : OdString(L"ByLayer");
    EXPECT_EQ(e->linetypeId(), linetypeTable->getAt(linetype)) << i;
    EXPECT_EQ(e->linetype(), linetype) << i;
    if (i % 5 == 4)
    {
      EXPECT_EQ(OdDbText::cast(e)->textStyle(), styleTable->getAt(L"Notes")) << i;
    }
  }
}

// An entity that gives its layer twice is on the last layer it names, with
// or without a record, whatever the first found.
TEST(DxfFile, AnEntityThatNamesTwoLayersIsOnTheLast)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite));
    for (const wchar_t* name : {L"Walls", L"Doors"})
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(name);
      table->add(layer);
    }
  }
  struct Case
  {
    const char* first;
    const char* second;
    const wchar_t* layer; // as read
    const wchar_t* record; // the record it points at, null for none
  } cases[] = {
    {"Walls", "Nowhere", L"Nowhere", nullptr},
    {"Nowhere", "Doors", L"Doors", L"Doors"},
    {"Doors", "wALLS", L"Walls", L"Walls"},
    {"Walls", "Walls", L"Walls", L"Walls"},
  };
  std::vector<OdDbObjectId> ids;
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
      OdDbLinePtr line = OdDbLine::createObject();
      ids.push_back(ms->appendOdDbEntity(line));
      // All lines start on the same layer, so one search text finds the place to change in each of
      // them.
      line->setLayer(L"Walls");
    }
  }
  std::string out = writeDrawing(db);
  // Holds the padded code and the line ends exactly as the writer puts them; a change of that
  // layout would make the search below fail.
  const std::string group = "  8\r\nWalls\r\n";
  size_t at = out.find("ENTITIES");
  for (const Case& c : cases)
  {
    // Found one after another, the groups belong to the lines in the order they were appended, so
    // case i changes the entity ids[i].
    at = out.find(group, at);
    ASSERT_NE(at, std::string::npos);
    const std::string two = std::string("  8\r\n") + c.first + "\r\n  8\r\n" + c.second + "\r\n";
    out.replace(at, group.size(), two);
    // Moves past the text just put in. The last row contains the searched group itself and would
    // otherwise be found again.
    at += two.size();
  }
  OdDbDatabasePtr again = readDrawing(out);
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(again->getLayerTableId().openObject());
  for (size_t i = 0; i < ids.size(); ++i)
  {
    SCOPED_TRACE(cases[i].second);
    OdDbEntityPtr e = OdDbEntity::cast(again->getOdDbObjectId(ids[i].getHandle()).openObject());
    ASSERT_FALSE(e.isNull());
    EXPECT_EQ(e->layer(), OdString(cases[i].layer));
    if (cases[i].record)
      EXPECT_EQ(e->layerId(), layers->getAt(cases[i].record));
    else
    {
      // The first name did find a record. The second must undo that, even though it has no record
      // of its own to point at.
      EXPECT_NE(e->layerId(), layers->getAt(L"Walls"));
      // Naming a layer that does not exist must not add one to the table.
      EXPECT_FALSE(layers->has(L"Nowhere"));
    }
  }
}

TEST(DxfFile, LinksToErasedObjectsStayOutOfTheFile)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  const OdDbObjectId id = ms->appendOdDbEntity(line);
  ms.release();
  line->createExtensionDictionary();
  const OdDbObjectId dictId = line->extensionDictionary();
  // Gives the line a second kind of link to the same dictionary, so that one erase leaves both an
  // extension dictionary and a reactor without a target.
  line->addPersistentReactor(dictId);
  line.release();
  ASSERT_EQ(OdDbObjectPtr(dictId.safeOpenObject(OdDb::kForWrite))->erase(), eOk);

  const std::string out = writeDrawing(db);
  const size_t at = out.find("\nLINE\r\n");
  ASSERT_NE(at, std::string::npos);
  // Cut out from the type up to the next group 0, so the brackets of other objects, which may well
  // have such links, are not looked at.
  const std::string lineGroups = out.substr(at, out.find("\n  0\r\n", at) - at);
  EXPECT_EQ(lineGroups.find("{ACAD_XDICTIONARY"), std::string::npos) << lineGroups;
  EXPECT_EQ(lineGroups.find("{ACAD_REACTORS"), std::string::npos) << lineGroups;
  OdDbDatabasePtr again = readDrawing(out);
  EXPECT_TRUE(sameGroups(out, writeDrawing(again))) << "read and written again, the same";
  // The drawing itself keeps the links: undo of the erase brings the dictionary back to them.
  EXPECT_EQ(OdDbObjectPtr(id.safeOpenObject())->extensionDictionary(), dictId);
}

TEST(DxfFile, UndoAndRedoRestoreAReadDrawing)
{
  OdDbDatabasePtr db = readFileRecovering(kExamples + "colors.dxf");
  const std::string before = writeDrawing(db, OdDb::vAC32);
  // Everything changed from here on belongs to one undo step, so the single undo below has to take
  // back all of it.
  db->startUndoRecord();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  OdDbObjectIdArray ids = ms->entityIds();
  // The first entity is recoloured and the second erased, so the sample must have two.
  ASSERT_GE(ids.size(), 2u);
  {
    OdDbEntityPtr first = OdDbEntity::cast(ids[0].openObject(OdDb::kForWrite));
    first->setColorIndex(3);
    OdDbEntityPtr second = OdDbEntity::cast(ids[1].openObject(OdDb::kForWrite));
    second->erase();
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  ms->appendOdDbEntity(line);
  line.release();
  ms.release();
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite));
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"ADDED");
  layers->add(layer);
  layer.release();
  layers.release();
  db->setLTSCALE(2.5);
  const std::string after = writeDrawing(db, OdDb::vAC32);
  // Makes sure the changes reach the written file; otherwise the comparison after the undo would
  // pass without proving anything.
  ASSERT_FALSE(sameGroups(before, after));
  // (the handle seed stays where it went)
  db->undo();
  EXPECT_TRUE(sameGroups(withoutSeed(before), withoutSeed(writeDrawing(db, OdDb::vAC32))));
  db->redo();
  EXPECT_TRUE(sameGroups(withoutSeed(after), withoutSeed(writeDrawing(db, OdDb::vAC32))));
}

// Cut and changed copies of real files: read or refused, never a crash or a hang.
TEST(DxfFile, DamagedInputIsReadOrRefusedWithAKitError)
{
  for (const std::string& path : {kExamples + "text_alignments.dxf", kSamples + "bin_dxf_r2000.dxf", kSamples + "ASCII_R12.dxf"})
  {
    const std::string bytes = readBytes(path);
    ASSERT_FALSE(bytes.empty()) << path;
    // A fixed start makes the damage the same on every run, so a failing round can be repeated.
    // The unsigned arithmetic wraps around, which is defined.
    unsigned seed = 12345;
    for (int round = 0; round < 40; ++round)
    {
      std::string damaged = bytes;
      seed = seed * 1103515245u + 12345u;
      // Even rounds cut the file to a random length, possibly to nothing. Odd ones overwrite eight
      // bytes and keep the length.
      if (round % 2 == 0)
        damaged.resize(size_t(seed % damaged.size()));
      else
        for (int k = 0; k < 8; ++k)
        {
          seed = seed * 1103515245u + 12345u;
          // The place comes from the remainder and the new byte from higher bits of the same
          // number.
          damaged[seed % damaged.size()] = char(seed >> 16);
        }
      for (bool recover : {false, true})
      {
        OdDbAuditInfo audit;
        audit.setFixErrors(true);
        try
        {
          OdDbDatabasePtr db = readDrawing(damaged, recover ? &audit : nullptr);
          // Writing is tried as well, because a drawing read from damaged input may hold things
          // only the writer stumbles over.
          writeDrawing(db, db->originalFileVersion());
        }
        catch (const OdError&)
        {
        }
      }
    }
  }
}
}

// A damaged file can leave a block's end marker among the block's entities
// (an ENDBLK copied into another block): the drawing written from it ends
// each block once and reads back without recovery.
TEST(DxfFile, AMarkerLeftAmongABlocksEntitiesIsWrittenAsTheBlocksEndOnly)
{
  OdDbDatabasePtr db = readDrawing(smallDrawing());
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  table->add(block);
  // A real entity beside the stray marker, so the block is not empty when it is written.
  block->appendOdDbEntity(OdDbLine::createObject());
  // a stray end marker linked as an entity, beside the block's own
  block->appendOdDbEntity(OdDbBlockEnd::createObject());
  block.release();
  table.release();
  const std::string text = writeDrawing(db.get());
  // the lines of the file that are exactly the word
  const auto lines = [&text](const std::string& word) {
    size_t count = 0;
    // The character behind the word must be a line end, so BLOCK is not counted in BLOCKS or
    // BLOCK_RECORD. At the very end of the text a newline is assumed.
    for (size_t at = text.find("\n" + word); at != std::string::npos; at = text.find("\n" + word, at + 1))
    {
      const char next = at + 1 + word.size() < text.size() ? text[at + 1 + word.size()] : '\n';
      count += next == '\n' || next == '\r' ? 1 : 0;
    }
    return count;
  };
  // Without this the comparison below would also hold for a file with no blocks at all.
  EXPECT_GT(lines("BLOCK"), 0u);
  EXPECT_EQ(lines("ENDBLK"), lines("BLOCK"));
  EXPECT_NO_THROW(readDrawing(text));
}

// The clip boundaries of block references: the rectangle's two corners and
// the polygons as the file holds them, moved into the block's coordinates by
// the inverse of the reference's transform when it was clipped (one moved
// since, one turned, one whose clip is off), inverted ones as the box
// around the block with the boundary the filter keeps beside cut out of it
// (a rectangle and a concave polygon), and the same after the drawing is
// written and read again.
TEST(DxfFile, BlockReferencesKeepTheirClipBoundaries)
{
  const std::string path = kExamples + "xclip.dxf";
  // readBytes gives nothing for a missing file, so the test is skipped where the sample is not
  // installed.
  if (readBytes(path).empty())
    GTEST_SKIP() << "no " << path;
  const struct
  {
    OdUInt64 handle;
    bool clipped, enabled, inverted;
    size_t points;
    // Rows that differ only in how the reference was placed share this point: 0xCF was moved and
    // 0xF0 turned, yet both start at the same place in the block. Likewise 0x7F7 has the rectangle
    // of 0xB9 with its clip switched off.
    double x0, y0; // the first point in the block's coordinates
  } cases[] = {
      {0xB9, true, true, false, 4, 2.075500508359, -2.077249120108},  // a rectangle
      {0xCF, true, true, false, 4, -1.455812150832, 2.045665322252},  // clipped at (20, 5), moved since
      {0xF0, true, true, false, 4, -1.455812150832, 2.045665322252},  // a copy turned by 45 degrees
      {0xE3, true, true, false, 3, 0.129530713566, -1.253074042277},  // a triangle
      {0x7F7, true, false, false, 4, 2.075500508359, -2.077249120108}, // its clip off
      {0x809, true, true, true, 10, -0.35, -0.35},                     // a rectangle cut out
      {0x822, true, true, true, 14, -0.942758931407, -0.35},           // a concave polygon cut out
      {0x1F, false, false, false, 0, 0.0, 0.0},                        // the model space: no reference
  };
  OdDbDatabasePtr read = readFileRecovering(path);
  // Another name than the sample's, so an error in the written drawing can be told from one in the
  // original.
  OdDbDatabasePtr again = readDrawing(writeDrawing(read, OdDb::vAC32), nullptr, OdString(L"written.dxf"));
  // Plain pointers are enough, as read and again keep the drawings alive throughout the loop.
  for (OdDbDatabase* db : {read.get(), again.get()})
    for (const auto& c : cases)
    {
      SCOPED_TRACE(c.handle);
      OdDbObjectPtr object = db->getOdDbObjectId(OdDbHandle(c.handle)).openObject();
      OdDbBlockClip clip;
      // For the model space record the cast gives null, and the answer expected for that is false,
      // the same as for a reference without a clip.
      ASSERT_EQ(odDbBlockClipOf(OdDbBlockReference::cast(object.get()).get(), clip), c.clipped);
      if (!c.clipped)
        continue;
      // A clip that is switched off is still reported with its boundary; only this flag differs,
      // so whoever draws the reference has to look at it.
      EXPECT_EQ(clip.enabled, c.enabled);
      EXPECT_EQ(clip.inverted, c.inverted);
      EXPECT_FALSE(clip.frontClip || clip.backClip);
      const std::vector<OdGePoint3d> boundary = clip.boundaryInBlock();
      ASSERT_EQ(boundary.size(), c.points);
      // The table gives up to 12 decimals, while the transform and its inverse add rounding, hence
      // a tolerance and no exact comparison.
      EXPECT_NEAR(boundary[0].x, c.x0, 1e-9);
      EXPECT_NEAR(boundary[0].y, c.y0, 1e-9);
      EXPECT_NEAR(boundary[0].z, 0.0, 1e-12);
    }
}
