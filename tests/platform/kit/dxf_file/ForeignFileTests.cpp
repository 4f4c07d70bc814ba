// Files of other writers: the case drawings through the converter, checked
// by the independent reader; bad values, handles at the top of the range,
// drawings without tables or version, and fields those files spell.
#include "DxfFileTestSupport.h"

#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

using namespace dxffile;

// (a namespace of its own: the test files are compiled together)
namespace foreign
{
namespace
{
const std::string kCases = std::string(OMBREL_SHARED_DIR) + "/cases/";
const std::string kConverter = std::string(OMBREL_STAGE_DIR) + "/bin/dxfconvert";

// One line per model-space entity as the independent reader sees it, then
// "version AC...": type, layer, colour index, true colour, end points.
const char kDumpScript[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def p(v):
    return '(%g,%g,%g)' % tuple(v) if v is not None else '-'
for e in doc.modelspace():
    d = e.dxf
    print('%s layer=%s color=%s rgb=%s start=%s end=%s' % (e.dxftype(), d.get('layer'), d.get('color'),
          d.get('true_color'), p(d.get('start')) if d.is_supported('start') else '-',
          p(d.get('end')) if d.is_supported('end') else '-'))
print('version ' + doc.dxfversion)
)";

std::vector<std::string> dumpOf(const std::string& path)
{
  const std::string script = tempDir() + "/dump.py";
  writeBytes(script, kDumpScript);
  std::string out, err;
  EXPECT_EQ(run("/usr/bin/python3 '" + script + "' '" + path + "'", out, err), 0) << err;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

int countOf(const std::vector<std::string>& lines, const std::string& prefix)
{
  return int(std::count_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.compare(0, prefix.size(), prefix) == 0; }));
}

// The groups of the first object of the type in DXF bytes (after its group 0).
std::vector<OdDxfGroup> firstObject(const std::string& bytes, const OdString& type)
{
  const std::vector<OdDxfGroup> all = groupsOf(bytes);
  std::vector<OdDxfGroup> out;
  for (size_t i = 0; i < all.size(); ++i)
  {
    if (all[i].code() != 0 || all[i].getString() != type)
      continue;
    for (size_t j = i + 1; j < all.size() && all[j].code() != 0; ++j)
      out.push_back(all[j]);
    break;
  }
  return out;
}

int codeCount(const std::vector<OdDxfGroup>& groups, int code)
{
  return int(std::count_if(groups.begin(), groups.end(), [code](const OdDxfGroup& g) { return g.code() == code; }));
}

std::string section(const std::string& name, const std::string& body)
{
  return "  0\nSECTION\n  2\n" + name + "\n" + body + "  0\nENDSEC\n";
}

std::string line(const std::string& handle, const std::string& x)
{
  return "  0\nLINE\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n" +
         x + "\n 21\n1.0\n 31\n0.0\n";
}

OdResult plainReadResult(const std::string& bytes)
{
  try
  {
    readDrawing(bytes);
    return eOk;
  }
  catch (const OdError& e)
  {
    return e.code();
  }
}

std::vector<OdDbObjectId> modelEntities(OdDbDatabase* pDb)
{
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(pDb->getModelSpaceId().openObject());
  std::vector<OdDbObjectId> ids;
  if (!ms.isNull())
    for (const OdDbObjectId& id : ms->entityIds())
      ids.push_back(id);
  return ids;
}
} // namespace

// Each case drawing converts with what it holds kept, as the independent
// reader finds it in the converted copy.
TEST(ForeignFiles, CaseDrawingsConvertWithWhatTheyHold)
{
  if (!haveChecker())
    GTEST_SKIP() << "the independent reader is not installed";
  const struct
  {
    const char* file;
    const char* option;
    std::vector<std::string> lines; // lines the reader's dump holds
    std::vector<std::pair<std::string, int>> counts; // entities by type
  } cases[] = {
    {"layer_after_subclass.dxf", "", {"LINE layer=RED "}, {{"LINE ", 1}}},
    {"headerless_ellipse.dxf", "", {"version AC1032"}, {{"ELLIPSE ", 2}}},
    {"r10_3dline.dxf", "", {"LINE layer=0 color=None rgb=None start=(2,3,4) end=(51,83,6)"}, {{"LINE ", 2}}},
    {"r10_3dline.dxf", "--version R12", {"LINE layer=0 color=None rgb=None start=(2,3,4) end=(51,83,6)"}, {{"LINE ", 2}}},
    {"aci_with_truecolor.dxf", "", {"LINE layer=0 color=250 rgb=4473924 ", "LINE layer=0 color=178 rgb=0 "}, {}},
    {"nan_then_lines.dxf", "", {}, {{"LINE ", 1001}, {"MTEXT ", 1}}},
    {"visualstyle_roundtrip.dxf", "", {}, {{"LINE ", 4}, {"MTEXT ", 8}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.file) + " " + c.option);
    const std::string target = tempDir() + "/case.dxf";
    std::string out, err;
    ASSERT_EQ(run("'" + kConverter + "' '" + kCases + c.file + "' '" + target + "' " + c.option, out, err), 0) << err;
    int status = 0;
    const std::vector<Summary> summary = runChecker({target}, status);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_TRUE(summary[0].error.empty()) << summary[0].error;
    EXPECT_EQ(summary[0].auditErrors, 0);
    const std::vector<std::string> dump = dumpOf(target);
    for (const std::string& want : c.lines)
      EXPECT_GE(countOf(dump, want), 1) << want;
    for (const auto& count : c.counts)
      EXPECT_EQ(countOf(dump, count.first), count.second) << count.first;
  }
}

// A converted copy writes the common groups once, and the layer that a
// writer put after the subclass marker is the entity's.
TEST(ForeignFiles, CommonGroupsAfterTheSubclassMarkerAreTheEntitysAndWrittenOnce)
{
  OdDbDatabasePtr db = readDrawing(readBytes(kCases + "layer_after_subclass.dxf"));
  const std::vector<OdDbObjectId> ids = modelEntities(db);
  ASSERT_EQ(ids.size(), 1u);
  OdDbEntityPtr ent = OdDbEntity::cast(ids[0].openObject());
  EXPECT_EQ(ent->layer(), OdString(L"RED"));
  EXPECT_EQ(ent->layerId(), OdDbSymbolTable::cast(db->getLayerTableId().openObject())->getAt(L"RED"));
  for (OdDb::DwgVersion version : {OdDb::vAC32, OdDb::vAC09})
    EXPECT_EQ(codeCount(firstObject(writeDrawing(db, version), L"LINE"), 8), 1) << version;
}

// One value that does not fit its group, or an empty line where a code
// belongs, is one repair: the file needs recovery, which reads on.
TEST(ForeignFiles, ABadValueIsOneRepairAndReadingGoesOn)
{
  const struct
  {
    const char* what;
    std::string bad; // a LINE's groups between its marker and its points
    const char* repair;
  } cases[] = {
    {"a real that is no number", " 39\nnan\n", "found \"nan\""},
    {"an integer out of its range", " 62\n99999999\n", "found \"99999999\""},
    {"an empty line where a group code belongs", "\n", "found an empty line"},
  };
  auto drawing = [](const std::string& bad) {
    std::string entities = "  0\nLINE\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n" + bad +
                           " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
    for (int i = 0; i < 20; ++i)
      entities += line(OdDbHandle(0x50 + OdUInt64(i)).ascii().toUtf8(), std::to_string(i + 2) + ".0");
    return section("HEADER", "  9\n$ACADVER\n  1\nAC1015\n") + section("ENTITIES", entities) + "  0\nEOF\n";
  };
  auto repairs = [](const std::string& bytes, OdDbDatabasePtr& db) {
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    db = readDrawing(bytes, &audit);
    return audit.numFixes();
  };
  OdDbDatabasePtr sound;
  const int usual = repairs(drawing(""), sound); // (a drawing without tables has its own)
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    const std::string bytes = drawing(c.bad);
    EXPECT_EQ(plainReadResult(bytes), eDwgNeedsRecovery);
    OdDbDatabasePtr db;
    EXPECT_EQ(repairs(bytes, db), usual + 1);
    EXPECT_EQ(modelEntities(db).size(), 21u);
  }
}

// The nan drawing converts whole: every entity after the bad value is kept.
TEST(ForeignFiles, TheConverterKeepsEverythingAfterABadValue)
{
  const std::string target = tempDir() + "/nan.dxf";
  std::string out, err;
  ASSERT_EQ(run("'" + kConverter + "' '" + kCases + "nan_then_lines.dxf' '" + target + "'", out, err), 0) << err;
  EXPECT_NE(err.find("found \"nan\": read as its default"), std::string::npos) << err;
  EXPECT_NE(out.find(" 1002 entities"), std::string::npos) << out;
}

// A handle seed or handles that leave no room for the handles after them
// open with recovery: what does not fit gets a new handle, and the drawing
// takes new objects.
TEST(ForeignFiles, HandlesAtTheTopOfTheRangeAreRenumberedByRecovery)
{
  const struct
  {
    const char* what;
    const char* seed;
    const char* first;
    const char* second;
    int repairs;
  } cases[] = {
    {"a seed at the top", "FFFFFFFFFFFFFFFF", "40", "41", 1},
    {"handles at the top under a low seed", "50", "FFFFFFFFFFFFFFFE", "FFFFFFFFFFFFFFFF", 2},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    const std::string bytes = section("HEADER", std::string("  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n") + c.seed + "\n") +
                              section("ENTITIES", line(c.first, "1.0") + line(c.second, "2.0")) + "  0\nEOF\n";
    EXPECT_EQ(plainReadResult(bytes), eDwgNeedsRecovery);
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    OdDbDatabasePtr db = readDrawing(bytes, &audit);
    EXPECT_GE(audit.numFixes(), c.repairs);
    std::vector<OdDbObjectId> ids = modelEntities(db);
    ASSERT_EQ(ids.size(), 2u);
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
    const OdDbObjectId added = ms->appendOdDbEntity(OdDbLine::createObject());
    ids.push_back(added);
    for (const OdDbObjectId& id : ids)
      EXPECT_LT(id.getHandle().value(), 0xFFFFFFFF00000000ull) << id.getHandle().ascii().toUtf8();
    ms.release();
    OdDbDatabasePtr again = readDrawing(writeDrawing(db));
    EXPECT_EQ(modelEntities(again).size(), 3u);
  }
}

// Recovery of a drawing without tables keeps every entity's layer, line
// type and text style, making the records they name.
TEST(ForeignFiles, RecoveryOfADrawingWithoutTablesMakesTheRecordsItsEntitiesName)
{
  const std::string bytes =
      section("ENTITIES", "  0\nLINE\n  8\nWALLS\n  6\nDASHED\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
                          "  0\nTEXT\n  8\nNOTES\n  7\nROMANS\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  1\nhello\n") +
      "  0\nEOF\n";
  OdDbAuditInfo audit;
  audit.setFixErrors(true);
  OdDbDatabasePtr db = readDrawing(bytes, &audit);
  EXPECT_EQ(audit.numFixes(), 4); // one for each record made, none for the entities
  const std::vector<OdDbObjectId> ids = modelEntities(db);
  ASSERT_EQ(ids.size(), 2u);
  OdDbEntityPtr lineEnt = OdDbEntity::cast(ids[0].openObject());
  OdDbEntityPtr text = OdDbEntity::cast(ids[1].openObject());
  EXPECT_EQ(lineEnt->layer(), OdString(L"WALLS"));
  EXPECT_EQ(lineEnt->linetype(), OdString(L"DASHED"));
  EXPECT_EQ(text->layer(), OdString(L"NOTES"));
  EXPECT_FALSE(lineEnt->layerId().isNull());
  const std::vector<OdDxfGroup> written = firstObject(writeDrawing(db), L"TEXT");
  EXPECT_NE(std::find_if(written.begin(), written.end(),
                         [](const OdDxfGroup& g) { return g.code() == 7 && g.getString() == L"ROMANS"; }),
            written.end());
}

// A file without $ACADVER is read as the version its content needs: R12
// when all it holds has that form, else the newest; and a save into a
// version that cannot hold an entity the drawing has fails, writing nothing.
TEST(ForeignFiles, AFileWithoutItsVersionIsReadAsItsContentNeeds)
{
  const std::string r12Line = "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
  const std::string ellipse = "  0\nELLIPSE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n2.0\n 21\n0.0\n 31\n0.0\n"
                              " 40\n0.5\n 41\n0.0\n 42\n6.283185307179586\n";
  const struct
  {
    const char* what;
    std::string entities;
    const char* version;
  } cases[] = {
    {"lines of the R12 form", r12Line, "AC1009"},
    {"a line with subclass markers", line("40", "1.0"), "AC1032"},
    {"an ellipse", ellipse, "AC1032"},
    {"a line under a header without the version", r12Line, "AC1009"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    const std::string header = std::string(c.what).find("header") != std::string::npos
                                   ? section("HEADER", "  9\n$INSBASE\n 10\n0.0\n 20\n0.0\n 30\n0.0\n")
                                   : std::string();
    OdDbDatabasePtr db = readDrawing(header + section("ENTITIES", c.entities) + "  0\nEOF\n");
    EXPECT_EQ(odDxfVersionOf(db), c.version);
    OdDbDatabasePtr again = readDrawing(writeDrawing(db, db->originalFileVersion()));
    EXPECT_EQ(modelEntities(again).size(), 1u);
  }
  // (its ellipses' ratios above 1 are repairs)
  OdDbDatabasePtr db = readFileRecovering(kCases + "headerless_ellipse.dxf");
  OdStreamBufPtr out = memoryStream(std::string(), L"out.dxf");
  try
  {
    db->writeFile(out, OdDb::kDxf, OdDb::vAC09);
    FAIL() << "the ellipses were left out";
  }
  catch (const OdError& e)
  {
    EXPECT_NE(e.description().toUtf8().find("ELLIPSE entities (2)"), std::string::npos) << e.description().toUtf8();
  }
  EXPECT_EQ(out->length(), 0u);
}

// What files of other writers spell comes back on save: a leader's
// vectors, the jog angle and a built-in arrowhead of a dimension style, a
// text's background mask in a 2004 file, an R12 block's name once, the
// colour index beside a true colour.
TEST(ForeignFiles, FieldsTheFileSpelledAreWrittenBack)
{
  const std::string leader =
      section("HEADER", "  9\n$ACADVER\n  1\nAC1015\n") +
      section("ENTITIES", "  0\nLEADER\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbLeader\n  3\nStandard\n 76\n2\n"
                          " 10\n0.0\n 20\n0.0\n 30\n0.0\n 10\n5.0\n 20\n5.0\n 30\n0.0\n210\n0.0\n220\n0.0\n230\n-1.0\n"
                          "211\n0.0\n221\n1.0\n231\n0.0\n212\n4.0\n222\n5.0\n232\n0.0\n213\n2.0\n223\n3.0\n233\n0.0\n") +
      "  0\nEOF\n";
  const std::string mtext =
      section("HEADER", "  9\n$ACADVER\n  1\nAC1018\n") +
      section("ENTITIES", "  0\nMTEXT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                          " 40\n2.5\n 71\n1\n  1\nhello\n 90\n1\n 63\n5\n421\n658970\n 45\n1.5\n441\n0\n") +
      "  0\nEOF\n";
  const std::string dimStyles =
      section("HEADER", "  9\n$ACADVER\n  1\nAC1009\n") +
      section("TABLES", "  0\nTABLE\n  2\nDIMSTYLE\n 70\n1\n  0\nDIMSTYLE\n  2\nBOXY\n 70\n0\n  5\nBOXBLANK\n"
                        "  0\nENDTAB\n") +
      "  0\nEOF\n";
  const std::string jog = section("HEADER", "  9\n$ACADVER\n  1\nAC1024\n") +
                          section("TABLES", "  0\nTABLE\n  2\nDIMSTYLE\n  5\nA\n100\nAcDbSymbolTable\n 70\n1\n"
                                            "  0\nDIMSTYLE\n105\n20\n100\nAcDbSymbolTableRecord\n"
                                            "100\nAcDbDimStyleTableRecord\n  2\nJOG\n 70\n0\n 50\n45.0\n  0\nENDTAB\n") +
                          "  0\nEOF\n";
  const std::string block =
      section("HEADER", "  9\n$ACADVER\n  1\nAC1009\n") +
      section("BLOCKS", "  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nBLK\n 70\n0\n"
                        " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nBLK\n  1\n\n  0\nENDBLK\n  5\n22\n100\nAcDbEntity\n  8\n0\n"
                        "100\nAcDbBlockEnd\n") +
      "  0\nEOF\n";
  const struct
  {
    const char* what;
    std::string bytes;
    const char* type;
    std::vector<std::pair<int, std::string>> groups; // groups the written object holds
    std::vector<std::pair<int, int>> counts;          // how many groups of the codes it holds
  } cases[] = {
    {"a leader of a -Z normal", leader, "LEADER", {{221, "1"}, {222, "5"}, {223, "3"}}, {}},
    {"a text's background mask of a 2004 file", mtext, "MTEXT", {{90, "1"}, {63, "5"}, {421, "658970"}, {45, "1.5"}},
     {{441, 1}}},
    {"an R12 style's built-in arrowhead", dimStyles, "DIMSTYLE", {{5, "BOXBLANK"}}, {}},
    {"a jog angle at its default", jog, "DIMSTYLE", {{50, "45"}}, {}},
    {"an R12 block header", block, "BLOCK", {}, {{2, 1}, {3, 1}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    OdDbDatabasePtr db = readDrawing(c.bytes);
    const std::vector<OdDxfGroup> out = firstObject(writeDrawing(db, db->originalFileVersion()), OdString::fromUtf8(c.type));
    for (const auto& want : c.groups)
    {
      const bool found = std::any_of(out.begin(), out.end(), [&](const OdDxfGroup& g) {
        if (g.code() != want.first)
          return false;
        if (g.storage() == OdDxfGroup::kText)
          return g.getString().toUtf8() == want.second;
        if (g.storage() == OdDxfGroup::kReal)
          return g.getDouble() == std::stod(want.second);
        return g.getInt64() == std::stoll(want.second);
      });
      EXPECT_TRUE(found) << want.first << " " << want.second;
    }
    for (const auto& count : c.counts)
      EXPECT_EQ(codeCount(out, count.first), count.second) << count.first;
  }
}

// Both colours of an entity stay as the file gave them, in the drawing too.
TEST(ForeignFiles, AColourIndexBesideATrueColourIsKept)
{
  OdDbDatabasePtr db = readDrawing(readBytes(kCases + "aci_with_truecolor.dxf"));
  std::vector<std::pair<OdInt16, OdUInt32>> colours;
  for (const OdDbObjectId& id : modelEntities(db))
  {
    OdDbEntityPtr ent = OdDbEntity::cast(id.openObject());
    const OdCmColor c = ent->color();
    colours.emplace_back(ent->colorIndex(), (OdUInt32(c.red()) << 16) | (OdUInt32(c.green()) << 8) | c.blue());
  }
  EXPECT_EQ(colours, (std::vector<std::pair<OdInt16, OdUInt32>>{{250, 0x444444}, {178, 0}}));
  // a colour set anew has its own index
  OdDbEntityPtr first = OdDbEntity::cast(modelEntities(db)[0].openObject(OdDb::kForWrite));
  OdCmColor red;
  red.setRGB(255, 0, 0);
  first->setColor(red);
  EXPECT_EQ(first->colorIndex(), 1);
}
} // namespace foreign

namespace foreign
{
// Entities of their own extrusions, as another writer gives them: two
// saves of the unchanged drawing are the same bytes, and the first writes
// the values read; an entity changed writes its own.
TEST(ForeignFiles, SavesOfAnUnchangedDrawingWithExtrusionsSettle)
{
  std::string entities;
  int handle = 0x40;
  for (const char* normal : {"0.0\n220\n0.0\n230\n-1.0", "0.6\n220\n0.0\n230\n0.8", "0.3\n220\n0.4\n230\n0.866"})
  {
    const std::string n = std::string("210\n") + normal + "\n";
    auto next = [&handle] { return OdDbHandle(OdUInt64(handle++)).ascii().toUtf8(); };
    entities += "  0\nTEXT\n  5\n" + next() + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n1.0\n 20\n1.0\n 30\n0.0\n"
                " 40\n2.5\n  1\nhi\n" + n + "100\nAcDbText\n";
    entities += "  0\nMTEXT\n  5\n" + next() + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n1.0\n 20\n1.0\n 30\n0.0\n"
                " 40\n2.5\n  1\nx\n" + n + " 11\n1.0\n 21\n0.0\n 31\n0.0\n";
    entities += "  0\nSOLID\n  5\n" + next() + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbTrace\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                " 11\n1.0\n 21\n0.0\n 31\n0.0\n 12\n0.0\n 22\n1.0\n 32\n0.0\n 13\n0.0\n 23\n1.0\n 33\n0.0\n" + n;
    entities += "  0\nCIRCLE\n  5\n" + next() + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                " 40\n3.0\n" + n;
  }
  const std::string original =
      section("HEADER", "  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n100\n") + section("ENTITIES", entities) + "  0\nEOF\n";
  OdDbDatabasePtr db = readDrawing(original);
  const std::string first = writeDrawing(db, OdDb::vAC24);
  const std::string second = writeDrawing(readDrawing(first), OdDb::vAC24);
  EXPECT_EQ(first, second);
  // the entities' reals as read: none of them moved
  for (const OdString type : {L"TEXT", L"MTEXT", L"SOLID"})
  {
    const std::vector<OdDxfGroup> in = firstObject(original, type), out = firstObject(first, type);
    for (int code : {10, 20, 30, 11, 21, 31})
    {
      auto valueOf = [code](const std::vector<OdDxfGroup>& groups) {
        auto g = std::find_if(groups.begin(), groups.end(), [code](const OdDxfGroup& x) { return x.code() == code; });
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", g == groups.end() ? 0.0 : g->getDouble());
        return g == groups.end() ? std::string("none") : std::string(text);
      };
      if (valueOf(in) != "none")
        EXPECT_EQ(valueOf(out), valueOf(in)) << type.toUtf8() << " " << code;
    }
  }
  // a text moved writes where it is now
  OdDbEntityPtr text = OdDbEntity::cast(modelEntities(db)[0].openObject(OdDb::kForWrite));
  text->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, 5.0)));
  text.release();
  EXPECT_NE(writeDrawing(db, OdDb::vAC24), first);
}
} // namespace foreign
