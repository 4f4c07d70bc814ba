// Fields that must survive reading and writing: angles of release 12 files,
// the columns of multi-line text, layer colours, groups that repeat a code
// with another meaning, dimension styles of release 12, coordinates that
// early writers group by axis. Each case is read, checked in the database,
// written, read back, and the written file checked by the independent reader.
#include "DxfFileTestSupport.h"

#include <kit/Db2dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbDimension.h>
#include <kit/DbEllipse.h>
#include <kit/DbFcf.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>
#include <kit/DbText.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

using namespace dxffile;

namespace
{
// The initialiser runs before main, so the environment is registered before the first test starts.
// GoogleTest takes ownership of the object and deletes it itself. The variable exists to give the
// call a place at namespace scope and must not be deleted.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

const double kPi = 3.14159265358979323846;
double deg(double d) { return d * kPi / 180.0; }

// DXF text from "code value" pairs, one pair a line.
std::string dxf(const std::string& pairs)
{
  // Leading blanks are dropped, the text up to the first blank is the code, and the rest of the
  // line is the value with its own blanks kept. "1 %%v1^ 2" therefore becomes the two lines "1"
  // and "%%v1^ 2". A value that holds a line feed cannot be given this way, since each input line
  // is a pair of its own.
  std::istringstream in(pairs);
  std::string line, out;
  while (std::getline(in, line))
  {
    const size_t start = line.find_first_not_of(' ');
    // Empty lines are skipped, so a fragment may start or end with a line break without putting a
    // stray pair into the file.
    if (start == std::string::npos)
      continue;
    const size_t space = line.find(' ', start);
    // A code without a value has no blank after it. The count passed to substr is then huge and is
    // cut at the end of the line, and an empty value line follows, so codes and values stay in
    // step.
    out += line.substr(start, space - start) + "\n" + (space == std::string::npos ? "" : line.substr(space + 1)) + "\n";
  }
  return out;
}

// The values of Python expressions over the file as the independent reader
// reads it ("doc" the drawing, "msp" its model space), one a line.
std::vector<std::string> independentValues(const std::string& bytes, const std::vector<std::string>& exprs)
{
  // The running number gives each call its own drawing and script, so a test that asks several
  // times does not overwrite the files of an earlier call.
  static int counter = 0;
  const std::string base = tempDir() + "/fidelity" + std::to_string(++counter);
  writeBytes(base + ".dxf", bytes);
  // The script catches the error of each expression and prints it as that expression's line, so
  // one bad expression neither stops the others nor shifts them. Rounding to 9 decimals touches a
  // bare float, not floats inside a tuple or list, so expressions that return those round or
  // format their numbers themselves where it matters.
  std::string script = "import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "msp = doc.modelspace()\n"
                       "for expr in sys.argv[2:]:\n"
                       "    try:\n"
                       "        v = eval(expr)\n"
                       "    except Exception as e:\n"
                       "        v = 'error: %s' % e\n"
                       "    if isinstance(v, float):\n"
                       "        v = round(v, 9)\n"
                       "    print(v)\n";
  writeBytes(base + ".py", script);
  std::string command = "/usr/bin/python3 '" + base + ".py' '" + base + ".dxf'";
  // Each expression becomes one shell argument inside double quotes, which is why the expressions
  // of the tests write their Python strings in single quotes.
  for (const std::string& e : exprs)
    command += " \"" + e + "\"";
  std::string out, err;
  EXPECT_EQ(run(command, out, err), 0) << err;
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  // The result is given one entry for each expression whatever was printed, so callers may index
  // it without a check; after a failed run the missing entries are empty. An expression must print
  // a single line, or the values after it move down. Texts that may hold line feeds are asked for
  // inside a list, where Python prints them escaped.
  lines.resize(exprs.size());
  return lines;
}

// The groups of the first object of the type in DXF bytes.
std::vector<OdDxfGroup> firstObject(const std::string& bytes, const std::string& type, const std::string& name = "")
{
  // An object runs from its group 0 to just before the next group 0, and the group 0 itself is
  // part of the result. Vertices, attributes and SEQEND have a group 0 of their own, so their
  // groups are not mixed with those of the POLYLINE or INSERT before them.
  const std::vector<OdDxfGroup> all = groupsOf(bytes);
  for (size_t i = 0; i < all.size(); ++i)
  {
    if (all[i].code() != 0 || all[i].getString().toUtf8() != type)
      continue;
    size_t end = i + 1;
    // Without a name the first object of the type is taken. With one, the object must hold a group
    // 2 of exactly that text, which is how a LAYER or DIMSTYLE record is picked out of its table.
    bool named = name.empty();
    while (end < all.size() && all[end].code() != 0)
    {
      named = named || (all[end].code() == 2 && all[end].getString().toUtf8() == name);
      ++end;
    }
    if (named)
      return std::vector<OdDxfGroup>(all.begin() + long(i), all.begin() + long(end));
  }
  // No match gives an empty list, so a search in it finds nothing and the caller's expectation
  // fails instead of reading past an end.
  return {};
}

// The values come in file order, one for each occurrence. Comparing the result with a list of one
// value therefore checks both the value and that the code is written exactly once.
std::vector<OdInt64> integersOf(const std::vector<OdDxfGroup>& groups, int code)
{
  std::vector<OdInt64> values;
  for (const OdDxfGroup& g : groups)
    if (g.code() == code)
      values.push_back(g.getInt64());
  return values;
}

// The class test admits derived classes as well, so a caller that needs the exact class checks
// isA() itself, as firstText does. The entities come in the order of the block, which lets tests
// match them with their case tables by index. Callers that change one call upgradeOpen() first.
std::vector<OdDbEntityPtr> modelEntities(OdDbDatabase* pDb, OdRxClass* cls)
{
  std::vector<OdDbEntityPtr> result;
  OdDbBlockTableRecordPtr ms = pDb->getModelSpaceId().safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = ms->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr e = it->entity();
    if (!e.isNull() && e->isKindOf(cls))
      result.push_back(e);
  }
  return result;
}

// The table is opened through the base class of symbol tables, so the same lookup serves blocks,
// layers and dimension styles. The result is an id, which the callers open themselves.
OdDbObjectId recordOf(OdDbDatabase* pDb, const OdDbObjectId& tableId, const OdString& name)
{
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  return table->getAt(name);
}

// A stream prints six significant digits and drops trailing zeros: 20.0 becomes "20" and 7.5 stays
// "7.5". That is exact for the short values in these cases; a value that needs more digits has to
// be formatted another way, as the ellipse test does with 17 digits.
std::string number(double v)
{
  std::ostringstream s;
  s << v;
  return s.str();
}

// --- Release 12 angles ---

std::string r12Drawing()
{
  // Seven angles are given in degrees and no two are equal, so an angle taken from the wrong
  // entity or the wrong group cannot pass unnoticed. The INSERT's 66 announces the attributes that
  // follow it up to SEQEND. As in other release 12 drawings, there are no subclass markers.
  return dxf(R"(0 SECTION
2 HEADER
9 $ACADVER
1 AC1009
0 ENDSEC
0 SECTION
2 BLOCKS
0 BLOCK
8 0
2 B
70 2
10 0.0
20 0.0
30 0.0
3 B
0 ATTDEF
8 0
10 0.0
20 0.0
30 0.0
40 1.0
1 default
50 45.0
51 10.0
3 prompt
2 TAG
70 0
0 ENDBLK
8 0
0 ENDSEC
0 SECTION
2 ENTITIES
0 INSERT
8 0
66 1
2 B
10 5.0
20 5.0
30 0.0
50 225.0
0 ATTRIB
8 0
10 5.0
20 5.0
30 0.0
40 1.0
1 value
2 TAG
70 0
50 60.0
51 -12.0
0 SEQEND
8 0
0 TEXT
8 0
10 1.0
20 2.0
30 0.0
40 2.5
1 hello
50 30.0
51 15.0
41 0.8
0 ENDSEC
0 EOF
)");
}

// One row follows one angle of r12Drawing through both readers. The kit's accessor answers in
// radians, while the Python expression and the expected value are in degrees, so the two need
// different comparisons.
struct AngleCase
{
  const char* name;
  std::function<double(OdDbDatabase*)> kit; // radians
  const char* independent;                  // degrees
  double degrees;
};

// at(0) throws when model space has no insert, so a drawing that lost it ends the test with an
// exception rather than with a read of an element that is not there.
OdDbBlockReferencePtr firstInsert(OdDbDatabase* pDb)
{
  return OdDbBlockReference::cast(modelEntities(pDb, OdDbBlockReference::desc()).at(0));
}

// The iterator is not asked whether it is done: the callers' drawings must have an attribute on
// their first insert.
OdDbAttributePtr firstAttribute(OdDbDatabase* pDb)
{
  OdDbObjectIteratorPtr it = firstInsert(pDb)->attributeIterator();
  return OdDbAttribute::cast(it->entity());
}

// Entities of block B that are no attribute definitions cast to null and are passed over. If none
// is left, the result is null.
OdDbAttributeDefinitionPtr firstDefinition(OdDbDatabase* pDb)
{
  OdDbBlockTableRecordPtr b = recordOf(pDb, pDb->getBlockTableId(), L"B").safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = b->newIterator(); !it->done(); it->step())
  {
    OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::cast(it->entity());
    if (!d.isNull())
      return d;
  }
  return OdDbAttributeDefinitionPtr();
}

// The exact class is compared, because modelEntities also returns objects of classes derived from
// the text class.
OdDbTextPtr firstText(OdDbDatabase* pDb)
{
  for (const OdDbEntityPtr& e : modelEntities(pDb, OdDbText::desc()))
    if (e->isA() == OdDbText::desc())
      return OdDbText::cast(e);
  return OdDbTextPtr();
}

// Each accessor starts from the database it is handed and looks its entity up anew, so the same
// table checks the drawing first read and every copy read back later.
const AngleCase kAngleCases[] = {
  {"INSERT rotation", [](OdDbDatabase* db) { return firstInsert(db)->rotation(); },
   "msp.query('INSERT')[0].dxf.rotation", 225.0},
  {"TEXT rotation", [](OdDbDatabase* db) { return firstText(db)->rotation(); }, "msp.query('TEXT')[0].dxf.rotation",
   30.0},
  {"TEXT oblique", [](OdDbDatabase* db) { return firstText(db)->oblique(); }, "msp.query('TEXT')[0].dxf.oblique",
   15.0},
  {"ATTRIB rotation", [](OdDbDatabase* db) { return firstAttribute(db)->rotation(); },
   "msp.query('INSERT')[0].attribs[0].dxf.rotation", 60.0},
  {"ATTRIB oblique", [](OdDbDatabase* db) { return firstAttribute(db)->oblique(); },
   "msp.query('INSERT')[0].attribs[0].dxf.oblique", -12.0},
  {"ATTDEF rotation", [](OdDbDatabase* db) { return firstDefinition(db)->rotation(); },
   "doc.blocks.get('B').query('ATTDEF')[0].dxf.rotation", 45.0},
  {"ATTDEF oblique", [](OdDbDatabase* db) { return firstDefinition(db)->oblique(); },
   "doc.blocks.get('B').query('ATTDEF')[0].dxf.oblique", 10.0},
};

// The same direction, as degrees may come back as an equal angle of another turn.
bool sameAngle(double a, double b) { return std::fabs(std::remainder(a - b, 2.0 * kPi)) < 1e-9; }
// Whole turns are taken out before comparing: -12 and 348 differ by 360, whose remainder is 0, so
// they count as equal. The tolerance is wider than for radians, as these values come through
// printed text rounded to 9 decimals.
bool sameDegrees(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 1e-6; }

TEST(DxfFieldFidelity, R12AnglesAreDegreesReadAndWritten)
{
  OdDbDatabasePtr db = readDrawing(r12Drawing());
  for (const AngleCase& c : kAngleCases)
    EXPECT_TRUE(sameAngle(c.kit(db), deg(c.degrees))) << c.name << ": " << c.kit(db);
  // The width factor stands among the angles but is a plain ratio. Taken for degrees, 0.8 would
  // come out as about 0.014.
  EXPECT_DOUBLE_EQ(firstText(db)->widthFactor(), 0.8);

  for (OdDb::DwgVersion version : {OdDb::vAC09, OdDb::vAC15})
  {
    const std::string written = writeDrawing(db, version);
    OdDbDatabasePtr back = readDrawing(written);
    for (const AngleCase& c : kAngleCases)
      EXPECT_TRUE(sameAngle(c.kit(back), deg(c.degrees))) << c.name << " read back from version " << version;
    if (version == OdDb::vAC09)
    {
      // A reader and a writer that make opposite mistakes agree with each other, so the group
      // itself is looked at. It must hold 225, not the 3.927 radians the database holds.
      const std::vector<OdDxfGroup> insert = firstObject(written, "INSERT");
      bool found = false;
      for (const OdDxfGroup& g : insert)
        found = found || (g.code() == 50 && std::fabs(g.getDouble() - 225.0) < 1e-9);
      EXPECT_TRUE(found) << "the R12 file holds the rotation in degrees";
    }
    // Without the independent reader the rest of this round is left out, while the kit's own
    // checks above still count for both versions.
    if (!haveChecker())
      continue;
    std::vector<std::string> exprs;
    for (const AngleCase& c : kAngleCases)
      exprs.push_back(c.independent);
    const std::vector<std::string> values = independentValues(written, exprs);
    // An expression that failed prints a text starting with "error", which atof turns into 0. None
    // of the expected angles is 0 or a whole turn, so such a failure is seen here, and the message
    // shows the text.
    for (size_t i = 0; i < exprs.size(); ++i)
      EXPECT_TRUE(sameDegrees(std::atof(values[i].c_str()), kAngleCases[i].degrees))
        << kAngleCases[i].name << " in version " << version << ": " << values[i];
  }
}

// --- Columns of multi-line text ---

struct ColumnCase
{
  const char* name;
  OdDbMText::ColumnType type;
  int count;
  double width, gutter;
  bool autoHeight;
  // The height common to the columns, or 0 where heights are given one by one. The release 2007
  // form leaves its section out when this is 0.
  double definedHeight;
  // One height for each column when they are set by hand, and empty otherwise.
  std::vector<double> heights;
};

// The rows cover the three ways in which columns get their height: static with a defined height,
// dynamic with an automatic one, and dynamic with a height for each column. The gutter of 1.5 in
// the second row also gives the total width a share that is not a whole number for each gap.
const ColumnCase kColumnCases[] = {
  {"static", OdDbMText::kStaticColumns, 3, 20.0, 1.0, false, 100.0, {}},
  {"dynamic, automatic height", OdDbMText::kDynamicColumns, 3, 20.0, 1.5, true, 50.0, {}},
  {"dynamic, manual height", OdDbMText::kDynamicColumns, 3, 20.0, 1.0, false, 0.0, {20.0, 30.0, 0.0}},
};

// The columns in the embedded object of release 2018.
std::string mtext2018(const ColumnCase& c, int handle)
{
  const int n = c.count;
  // After the marker of group 101 the codes change meaning: 40 is the text height before it and
  // the column width after it, and 41 goes from width to defined height. Group 42 is the total
  // width, 3 * 20 + 2 * 1.5 = 63 for the second case. That case writes 72 as 0, so its count has
  // to come from the widths: (63 + 1.5) / (20 + 1.5) = 3.
  std::string s = "0 MTEXT\n5 " + std::to_string(handle) + "\n100 AcDbEntity\n8 0\n100 AcDbMText\n" +
                  "10 0.0\n20 0.0\n30 0.0\n40 1.0\n41 " + number(c.width) + "\n46 " + number(c.definedHeight) +
                  "\n71 1\n1 text\n101 Embedded Object\n70 1\n10 1.0\n20 0.0\n30 0.0\n11 0.0\n21 0.0\n31 0.0\n" +
                  "40 " + number(c.width) + "\n41 " + number(c.definedHeight) + "\n42 " +
                  number(n * c.width + (n - 1) * c.gutter) + "\n43 " + number(c.definedHeight) + "\n71 " +
                  std::to_string(int(c.type)) + "\n72 " +
                  std::to_string(c.type == OdDbMText::kStaticColumns ? n : int(c.heights.size())) + "\n44 " +
                  number(c.width) + "\n45 " + number(c.gutter) + "\n73 " + (c.autoHeight ? "1" : "0") + "\n74 0\n";
  // These 46 groups follow the marker and are the heights of single columns, whereas the 46 before
  // the marker is the defined height of the whole text.
  for (double h : c.heights)
    s += "46 " + number(h) + "\n";
  return s;
}

// The columns in the "ACAD" extended data of releases 2000 to 2013.
std::string mtext2007(const ColumnCase& c, int handle)
{
  // Inside the extended data each item is a pair of groups: a 1070 with the item's number, then a
  // 1070 or 1040 with its value. Here 75 brings the type, 79 the automatic height, 76 the count,
  // 48 the width and 49 the gutter. Unlike the 2018 form, the count is given for every type.
  std::string s = "0 MTEXT\n5 " + std::to_string(handle) + "\n100 AcDbEntity\n8 0\n100 AcDbMText\n" +
                  "10 0.0\n20 0.0\n30 0.0\n40 1.0\n41 " + number(c.width) + "\n71 1\n1 text\n" +
                  "1001 ACAD\n1000 ACAD_MTEXT_COLUMN_INFO_BEGIN\n1070 75\n1070 " + std::to_string(int(c.type)) +
                  "\n1070 79\n1070 " + (c.autoHeight ? "1" : "0") + "\n1070 76\n1070 " + std::to_string(c.count) +
                  "\n1070 78\n1070 0\n1070 48\n1040 " + number(c.width) + "\n1070 49\n1040 " + number(c.gutter) + "\n";
  // The list of heights starts with its length, so for heights 20, 30 and 0 the groups are 50, 3
  // and then three reals. Without heights of their own the item is left out altogether.
  if (!c.heights.empty())
  {
    s += "1070 50\n1070 " + std::to_string(c.heights.size()) + "\n";
    for (double h : c.heights)
      s += "1040 " + number(h) + "\n";
  }
  s += "1000 ACAD_MTEXT_COLUMN_INFO_END\n";
  // The defined height has a section of its own after the column section. Left out, it must be
  // read as 0, which expectColumns checks for the case with manual heights.
  if (c.definedHeight != 0.0)
    s += "1000 ACAD_MTEXT_DEFINED_HEIGHT_BEGIN\n1070 46\n1040 " + number(c.definedHeight) +
         "\n1000 ACAD_MTEXT_DEFINED_HEIGHT_END\n";
  return s;
}

// Entities, tables and objects are passed as "code value" lines and converted here in one go, so
// callers must not convert them before. The sections for tables and objects appear when they have
// content. The handle seed of 400 lies above the handles the cases use. There is no parameter for
// blocks; tests that need them insert the section into the finished text.
std::string drawingOf(const std::string& version, const std::string& entities, const std::string& tables = "",
                      const std::string& objects = "")
{
  return dxf("0 SECTION\n2 HEADER\n9 $ACADVER\n1 " + version + "\n9 $HANDSEED\n5 400\n0 ENDSEC\n" +
             (tables.empty() ? "" : "0 SECTION\n2 TABLES\n" + tables + "0 ENDSEC\n") +
             "0 SECTION\n2 ENTITIES\n" + entities + "0 ENDSEC\n" +
             (objects.empty() ? "" : "0 SECTION\n2 OBJECTS\n" + objects + "0 ENDSEC\n") + "0 EOF\n");
}

// Heights are compared for as many columns as the case lists, so a text whose columns have one
// common or automatic height is not asked for single ones.
void expectColumns(const OdDbMText* m, const ColumnCase& c, const std::string& where)
{
  EXPECT_EQ(m->columnType(), c.type) << where;
  EXPECT_EQ(m->columnCount(), c.count) << where;
  EXPECT_DOUBLE_EQ(m->columnWidth(), c.width) << where;
  EXPECT_DOUBLE_EQ(m->columnGutterWidth(), c.gutter) << where;
  EXPECT_EQ(m->columnAutoHeight(), c.autoHeight) << where;
  EXPECT_DOUBLE_EQ(m->definedHeight(), c.definedHeight) << where;
  for (size_t i = 0; i < c.heights.size(); ++i)
    EXPECT_DOUBLE_EQ(m->columnHeight(int(i)), c.heights[i]) << where << " height " << i;
}

// The index counts texts as the independent reader gives them. It folds linked column texts into
// the text they belong to, so the index matches the case table even for a file that holds more
// MTEXT objects than there are cases.
void expectIndependentColumns(const std::string& bytes, size_t index, const ColumnCase& c, const std::string& where)
{
  const std::string e = "msp.query('MTEXT')[" + std::to_string(index) + "].columns";
  const std::vector<std::string> v = independentValues(
    bytes, {e + ".column_type.value", e + ".count", e + ".width", e + ".gutter_width", e + ".auto_height",
            e + ".defined_height", "[round(h, 6) for h in " + e + ".heights]"});
  EXPECT_EQ(v[0], std::to_string(int(c.type))) << where;
  EXPECT_EQ(v[1], std::to_string(c.count)) << where;
  EXPECT_DOUBLE_EQ(std::atof(v[2].c_str()), c.width) << where;
  EXPECT_DOUBLE_EQ(std::atof(v[3].c_str()), c.gutter) << where;
  // Python prints its truth values as "True" and "False", and the values arrive here as printed
  // text.
  EXPECT_EQ(v[4], c.autoHeight ? "True" : "False") << where;
  EXPECT_DOUBLE_EQ(std::atof(v[5].c_str()), c.definedHeight) << where;
  std::string heights = "[";
  // This rebuilds how Python prints a list of floats: a whole number needs ".0" added and others
  // do not, so 12 and 7.5 give "[12.0, 7.5]". No heights give "[]".
  for (size_t i = 0; i < c.heights.size(); ++i)
    heights += (i ? ", " : "") + number(c.heights[i]) + (std::floor(c.heights[i]) == c.heights[i] ? ".0" : "");
  EXPECT_EQ(v[6], heights + "]") << where;
}

TEST(DxfFieldFidelity, MTextColumnsOfEachFormSurvive)
{
  // Both forms are built from the same cases by functions of the same signature, so each column
  // setting is read from the embedded object as well as from extended data.
  const struct
  {
    const char* form;
    const char* version;
    std::string (*entity)(const ColumnCase&, int);
  } forms[] = {{"embedded object", "AC1032", mtext2018}, {"extended data", "AC1021", mtext2007}};
  for (const auto& form : forms)
  {
    std::string entities;
    int handle = 0x40;
    for (const ColumnCase& c : kColumnCases)
      entities += form.entity(c, handle++);
    OdDbDatabasePtr db = readDrawing(drawingOf(form.version, entities));
    std::vector<OdDbEntityPtr> texts = modelEntities(db, OdDbMText::desc());
    // The count is asserted, not just expected, because the loop below indexes the case table by
    // the position of the text.
    ASSERT_EQ(texts.size(), std::size(kColumnCases)) << form.form;
    for (size_t i = 0; i < texts.size(); ++i)
      expectColumns(OdDbMText::cast(texts[i]), kColumnCases[i], std::string(form.form) + ", " + kColumnCases[i].name);

    // Each drawing is written in all three versions whichever form it came in, so the columns are
    // also converted from extended data to the embedded object and the other way.
    for (OdDb::DwgVersion version : {OdDb::vAC32, OdDb::vAC21, OdDb::vAC15})
    {
      const std::string written = writeDrawing(db, version);
      OdDbDatabasePtr back = readDrawing(written);
      texts = modelEntities(back, OdDbMText::desc());
      // (before 2018 the later columns come back as the linked texts they were written as)
      texts.erase(std::remove_if(texts.begin(), texts.end(),
                                 [](const OdDbEntityPtr& t) {
                                   return OdDbMText::cast(t)->columnType() == OdDbMText::kNoColumns;
                                 }),
                  texts.end());
      // remove_if keeps the order of what stays, so once the linked texts are gone the position of
      // a text is again the position of its case.
      ASSERT_EQ(texts.size(), std::size(kColumnCases));
      for (size_t i = 0; i < texts.size(); ++i)
      {
        const std::string where =
          std::string(form.form) + " written in version " + std::to_string(version) + ", " + kColumnCases[i].name;
        expectColumns(OdDbMText::cast(texts[i]), kColumnCases[i], where);
        if (haveChecker())
          expectIndependentColumns(written, i, kColumnCases[i], where);
      }
    }
  }
}

// Columns are set through the kit rather than read from a file, so neither form exists beforehand
// and the writer has to build each of them from the object's fields.
TEST(DxfFieldFidelity, MTextColumnsMadeInTheKitAreWrittenInBothForms)
{
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1032", ""));
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setContents(L"made");
  m->setColumnType(OdDbMText::kDynamicColumns);
  m->setColumnCount(2);
  m->setColumnWidth(15.0);
  m->setColumnGutterWidth(2.0);
  m->setColumnHeight(0, 12.0);
  m->setColumnHeight(1, 7.5);
  // With two columns the valid indexes are 0 and 1. The refused calls must also leave the text as
  // it was: the width of 15 and the dynamic type set before them are what the files are checked
  // against below.
  EXPECT_THROW(m->setColumnHeight(2, 1.0), OdError);
  EXPECT_THROW(m->setColumnWidth(-1.0), OdError);
  EXPECT_THROW(m->setColumnType(OdDbMText::ColumnType(3)), OdError);
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  ms->appendOdDbEntity(m);
  // Both pointers are let go before the drawing is written, so that neither the text nor the block
  // is still open for writing at that point.
  m = nullptr;
  ms = nullptr;
  // Automatic height and defined height were not set above; false and 0 are the values a new text
  // is expected to have for them.
  const ColumnCase made = {"made", OdDbMText::kDynamicColumns, 2, 15.0, 2.0, false, 0.0, {12.0, 7.5}};
  for (OdDb::DwgVersion version : {OdDb::vAC32, OdDb::vAC24})
  {
    const std::string written = writeDrawing(db, version);
    OdDbDatabasePtr back = readDrawing(written);
    expectColumns(OdDbMText::cast(modelEntities(back, OdDbMText::desc()).at(0)), made,
                  "version " + std::to_string(version));
    if (haveChecker())
      expectIndependentColumns(written, 0, made, "version " + std::to_string(version));
  }
}

// The text arrives with its columns in extended data, and the setters change the object after
// that. If the old data went out unchanged, the file read back would give 3 columns of width 20
// instead of 4 of width 12.
TEST(DxfFieldFidelity, MTextColumnSettersKeepTheExtendedDataInStep)
{
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1021", mtext2007(kColumnCases[0], 0x40)));
  OdDbMTextPtr m = modelEntities(db, OdDbMText::desc()).at(0);
  m->upgradeOpen();
  m->setColumnCount(4);
  m->setColumnWidth(12.0);
  m = nullptr;
  const std::string written = writeDrawing(db, OdDb::vAC21);
  OdDbDatabasePtr back = readDrawing(written);
  OdDbMTextPtr read = modelEntities(back, OdDbMText::desc()).at(0);
  EXPECT_EQ(read->columnCount(), 4);
  EXPECT_DOUBLE_EQ(read->columnWidth(), 12.0);
  // The marker is counted in the written text to see that the new column data replaced the old
  // one. A second section beside the first would make this 2, even if the values read back were
  // right.
  int infos = 0;
  for (const OdDxfGroup& g : firstObject(written, "MTEXT"))
    infos += g.code() == 1000 && g.getString() == L"ACAD_MTEXT_COLUMN_INFO_BEGIN";
  EXPECT_EQ(infos, 1);
}

// A 2013 drawing of two texts whose later columns are texts of their own,
// linked by the first's extended data: release 2018 holds all the columns in
// the one text, with the linked texts' contents (the linked texts and the
// dictionaries they own are left out); the drawing's own version links them
// as it read them.
TEST(DxfFieldFidelity, LinkedColumnTextsAreOneTextFromRelease2018)
{
  const std::string original = readBytes(std::string(OMBREL_SHARED_DIR) + "/dxf/samples/mtext_framed_columns.dxf");
  OdDbDatabasePtr db = readDrawing(original);
  // Counts groups by code and text over the whole file, which gives the number of objects for code
  // 0 and the number of section markers for code 1000.
  auto count = [](const std::string& bytes, int code, const wchar_t* text) {
    int n = 0;
    for (const OdDxfGroup& g : groupsOf(bytes))
      n += g.code() == code && g.getString() == text;
    return n;
  };
  auto mtextObjects = [&count](const std::string& bytes) { return count(bytes, 0, L"MTEXT"); };
  const std::string r2018 = writeDrawing(db, OdDb::vAC32);
  EXPECT_EQ(mtextObjects(r2018), 2);
  EXPECT_EQ(count(r2018, 1000, L"ACAD_MTEXT_COLUMNS_BEGIN"), 0) << "the linked texts are named";
  // Six is two texts of three columns each: every text goes out with two linked ones after it. In
  // the 2018 file above, the same drawing has just the two.
  EXPECT_EQ(mtextObjects(writeDrawing(db, OdDb::vAC27)), 6);
  // read back, the two texts hold what the six did
  OdDbDatabasePtr back = readDrawing(r2018);
  std::vector<OdDbEntityPtr> texts = modelEntities(back, OdDbMText::desc());
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(OdDbMText::cast(texts[0])->columnType(), OdDbMText::kStaticColumns);
  EXPECT_EQ(OdDbMText::cast(texts[1])->columnType(), OdDbMText::kDynamicColumns);
  // Writing the 2018 file, reading it and writing it again must give the same groups, so nothing
  // drifts with repeated saves.
  EXPECT_TRUE(sameGroups(writeDrawing(back, OdDb::vAC32), r2018));
  // and in 2013 again, the later columns are linked texts again
  const std::string again2013 = writeDrawing(back, OdDb::vAC27);
  EXPECT_EQ(mtextObjects(again2013), 6);
  if (!haveChecker())
    return;
  // The text of each column is kept apart here, so the comparison also notices a text cut at
  // another place, which the joined text would hide.
  const std::string pieces = "[[m.text] + [c.text for c in m.columns.linked_columns] for m in msp.query('MTEXT')]";
  EXPECT_EQ(independentValues(again2013, {pieces}), independentValues(original, {pieces}));
  // For the original, the text is joined from all columns; for the 2018 file it is that of the one
  // text. The third expression is the literal 0, the number of audit errors wanted from the
  // written file, so that both lists can be compared as a whole.
  const std::vector<std::string> expected = independentValues(
      original, {"[(m.columns.column_type.value, m.columns.count) for m in msp.query('MTEXT')]",
                 "[m.text + ''.join(c.text for c in m.columns.linked_columns) for m in msp.query('MTEXT')]", "0"});
  const std::vector<std::string> written = independentValues(
      r2018, {"[(m.columns.column_type.value, m.columns.count) for m in msp.query('MTEXT')]",
              "[m.text for m in msp.query('MTEXT')]", "len(doc.audit().errors)"});
  EXPECT_EQ(expected[0], "[(1, 3), (2, 3)]");
  EXPECT_EQ(written, expected);
}

// The other way: texts of 2018 that hold all their columns are written
// before 2018 with their later columns as linked texts (static columns cut
// at their column breaks, dynamic ones empty), handles above the drawing's;
// read back and saved in 2018 again, each text holds what it held.
TEST(DxfFieldFidelity, TextsHoldingTheirColumnsLinkTextsBeforeRelease2018)
{
  const std::string original = readBytes(std::string(OMBREL_SHARED_DIR) + "/dxf/examples/mtext_columns_R2018.dxf");
  OdDbDatabasePtr db = readDrawing(original);
  // The contents are copied out as strings, in the order of model space, so that the comparison
  // further down does not depend on the entities that gave them.
  std::vector<std::wstring> contents;
  for (const OdDbEntityPtr& e : modelEntities(db, OdDbMText::desc()))
    contents.push_back(OdDbMText::cast(e)->contents().c_str());
  ASSERT_EQ(contents.size(), 3u);
  const std::string r2013 = writeDrawing(db, OdDb::vAC27);
  int mtexts = 0;
  for (const OdDxfGroup& g : groupsOf(r2013))
    mtexts += g.code() == 0 && g.getString() == L"MTEXT";
  EXPECT_EQ(mtexts, 9); // three texts of three columns each
  // The 2013 file must be stable as well: read with its linked texts and written in the same
  // version, it comes out with the same groups.
  EXPECT_TRUE(sameGroups(writeDrawing(readDrawing(r2013), OdDb::vAC27), r2013));
  std::vector<std::wstring> back;
  for (const OdDbEntityPtr& e : modelEntities(readDrawing(writeDrawing(readDrawing(r2013), OdDb::vAC32)), OdDbMText::desc()))
    back.push_back(OdDbMText::cast(e)->contents().c_str());
  EXPECT_TRUE(back == contents) << "the texts of a save in 2018 of the 2013 copy differ";
  if (!haveChecker())
    return;
  // Each text is given as type, number of columns and number of linked texts. (1, 3, 2) is a
  // static text of three columns, two of which are texts of their own.
  const std::string linked = "[(m.columns.column_type.value, m.columns.count, len(m.columns.linked_columns)) "
                             "for m in msp.query('MTEXT')]";
  const std::string text = "[m.text + ''.join(c.text for c in m.columns.linked_columns) for m in msp.query('MTEXT')]";
  const std::vector<std::string> written =
      independentValues(r2013, {linked, text, "len(doc.audit().errors)", "[len(c.text) for c in "
                                "msp.query('MTEXT')[0].columns.linked_columns]"});
  EXPECT_EQ(written[0], "[(1, 3, 2), (2, 3, 2), (2, 3, 2)]");
  EXPECT_EQ(written[1], independentValues(original, {text})[0]);
  EXPECT_EQ(written[2], "0");
  EXPECT_EQ(written[3], "[593, 426]"); // the static text cut at its column breaks
}

// --- Layer colours ---

std::string layer(const std::string& name, const std::string& colorGroups, int handle)
{
  // The colour groups come in as ready lines and not as numbers, so that a case can choose which
  // of them are present and in what order.
  return "0 LAYER\n5 " + std::to_string(handle) + "\n100 AcDbSymbolTableRecord\n100 AcDbLayerTableRecord\n2 " +
         name + "\n70 0\n" + colorGroups + "6 Continuous\n";
}

// A layer's group 62 holds two things, the colour index and, by its sign, whether the layer is
// off. A true colour in group 420 comes on top and must not replace either. The case TRUE_FIRST
// gives 420 before 62, so an index read later must not wipe out the true colour.
TEST(DxfFieldFidelity, LayerColoursKeepTheirIndexTrueColourAndOffState)
{
  const struct
  {
    const char* name;
    const char* groups;
    int index;       // the index written (negative: off)
    OdInt64 rgb;     // -1: an index colour
  } cases[] = {
    {"TRUE", "62 5\n420 1193046\n", 5, 0x123456},
    {"TRUE_OFF", "62 -3\n420 16744448\n", -3, 0xFF8000},
    {"INDEX_OFF", "62 -1\n", -1, -1},
    {"INDEX", "62 4\n", 4, -1},
    {"TRUE_FIRST", "420 65280\n62 2\n", 2, 0x00FF00},
  };
  std::string tables = "0 TABLE\n2 LAYER\n5 2\n100 AcDbSymbolTable\n70 5\n";
  int handle = 0x20;
  for (const auto& c : cases)
    tables += layer(c.name, c.groups, handle++);
  tables += "0 ENDTAB\n";
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1015", "", tables));
  auto check = [&cases](OdDbDatabase* pDb, const std::string& where) {
    for (const auto& c : cases)
    {
      OdDbLayerTableRecordPtr l = recordOf(pDb, pDb->getLayerTableId(), c.name).safeOpenObject();
      // The sign is checked apart from the colour: for "62 -3" the layer is off and the index is
      // 3. Where a true colour is present, the colour object is asked for that, and the index is
      // checked in the written file.
      EXPECT_EQ(l->isOff(), c.index < 0) << c.name << where;
      const OdCmColor color = l->color();
      if (c.rgb < 0)
        EXPECT_EQ(color.colorIndex(), std::abs(c.index)) << c.name << where;
      else
      {
        ASSERT_TRUE(color.isByColor()) << c.name << where;
        // The three components are packed the way group 420 holds them: 0x12, 0x34 and 0x56 give
        // 0x123456, which the file spells 1193046. The first one is widened before the shift so
        // that the result has the type of the expected value.
        EXPECT_EQ((OdInt64(color.red()) << 16) | (color.green() << 8) | color.blue(), c.rgb) << c.name << where;
      }
    }
  };
  check(db, "");
  const std::string written = writeDrawing(db, OdDb::vAC15);
  check(readDrawing(written), " read back");
  for (const auto& c : cases)
  {
    const std::vector<OdDxfGroup> groups = firstObject(written, "LAYER", c.name);
    // The whole list is compared, so 62 must stand once in the record with its sign, and a layer
    // with a plain index must have no 420 at all.
    EXPECT_EQ(integersOf(groups, 62), std::vector<OdInt64>{c.index}) << c.name;
    EXPECT_EQ(integersOf(groups, 420), c.rgb < 0 ? std::vector<OdInt64>{} : std::vector<OdInt64>{c.rgb}) << c.name;
  }
  if (!haveChecker())
    return;
  // The reader is asked for a pair, with -1 when there is no true colour. The cases use the same
  // -1 for that, so the expected text can be built from them directly: "(5, 1193046)" or "(-1,
  // -1)".
  std::vector<std::string> exprs;
  for (const auto& c : cases)
    exprs.push_back(std::string("(doc.layers.get('") + c.name + "').dxf.color, doc.layers.get('" + c.name +
                    "').dxf.get('true_color', -1))");
  const std::vector<std::string> values = independentValues(written, exprs);
  for (size_t i = 0; i < exprs.size(); ++i)
    EXPECT_EQ(values[i], "(" + std::to_string(cases[i].index) + ", " + std::to_string(cases[i].rgb) + ")")
      << cases[i].name;
}

// The layer is set by colour components alone, so the writer has to find an index for group 62.
// For 250, 2, 3 that is 1, the red of the index colours, and it is written as -1 because the layer
// is also turned off. Group 420 keeps the exact colour.
TEST(DxfFieldFidelity, ALayerGivenATrueColourWritesItsNearestIndex)
{
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1015", ""));
  OdDbLayerTableRecordPtr l = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
  OdCmColor red;
  red.setRGB(250, 2, 3);
  l->setColor(red);
  l->setIsOff(true);
  l = nullptr;
  const std::vector<OdDxfGroup> groups = firstObject(writeDrawing(db, OdDb::vAC15), "LAYER", "0");
  EXPECT_EQ(integersOf(groups, 62), std::vector<OdInt64>{-1});
  EXPECT_EQ(integersOf(groups, 420), std::vector<OdInt64>{(250 << 16) | (2 << 8) | 3});
}

// A layer's transparency is the extended data of "AcCmTransparency" in the
// file (the application registered), read back as the layer's; by layer
// again, the data goes.
TEST(DxfFieldFidelity, ALayersTransparencyTravelsAsItsExtendedData)
{
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1015", ""));
  OdDbLayerTableRecordPtr l = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
  l->setTransparency(OdCmTransparency(OdUInt8(127)));
  l = nullptr;
  const std::string written = writeDrawing(db, OdDb::vAC15);
  const std::vector<OdDxfGroup> groups = firstObject(written, "LAYER", "0");
  // The lowest byte of the number is the alpha value: 127 is 0x7F.
  EXPECT_EQ(integersOf(groups, 1071), std::vector<OdInt64>{OdInt64(0x0200007F)});
  EXPECT_NE(written.find("AcCmTransparency"), std::string::npos);
  OdDbDatabasePtr again = readDrawing(written);
  OdDbLayerTableRecordPtr read = again->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
  EXPECT_TRUE(read->transparency().isByAlpha());
  EXPECT_EQ(read->transparency().alpha(), 127);
  // The last step works on the object in memory without another file: once the transparency is by
  // layer, the extended data must be gone at once.
  read->setTransparency(OdCmTransparency(OdCmTransparency::kByLayer));
  EXPECT_TRUE(read->transparency().isByLayer());
  EXPECT_TRUE(read->xData(L"AcCmTransparency").isNull());
}

// --- Groups that repeat a code with another meaning ---

// The drawing of groups that repeat a code with another meaning, by section.
namespace
{
// Group 70 stands twice in the record: first the flags, 0, and then 5, the fill colour that goes
// with the 69 before it. A reader that goes by code alone would end with flags of 5. The record's
// handle is in group 105, as group 5 means an arrowhead block in dimension styles.
const char* const kRepeatedCodeTables = R"(0 TABLE
2 DIMSTYLE
5 A
100 AcDbSymbolTable
70 1
100 AcDbDimStyleTable
71 0
0 DIMSTYLE
105 30
100 AcDbSymbolTableRecord
100 AcDbDimStyleTableRecord
2 FILLED
70 0
140 2.5
69 2
70 5
0 ENDTAB
)";

// In attribute definitions a 280 right after the subclass marker is a version, and one after the
// flags of group 70 is the lock. VERSIONED has just the first, with the value 1, and must not come
// out locked; LOCKED has 0 first and 1 later, and must.
const char* const kRepeatedCodeBlocks = R"(0 SECTION
2 BLOCKS
0 BLOCK
5 31
100 AcDbEntity
8 0
100 AcDbBlockBegin
2 B
70 2
10 0.0
20 0.0
30 0.0
3 B
0 ATTDEF
5 32
100 AcDbEntity
8 0
100 AcDbText
10 0.0
20 0.0
30 0.0
40 1.0
1 def
100 AcDbAttributeDefinition
280 1
3 prompt
2 VERSIONED
70 0
0 ATTDEF
5 33
100 AcDbEntity
8 0
100 AcDbText
10 0.0
20 0.0
30 0.0
40 1.0
1 def
100 AcDbAttributeDefinition
280 0
3 prompt
2 LOCKED
70 0
280 1
0 ENDBLK
5 34
100 AcDbEntity
8 0
100 AcDbBlockEnd
0 ENDSEC
)";

// The two attributes repeat the pattern of their definitions, so the same tags are checked in both
// places. The spline is the smallest consistent one for its degree: degree 1, two control points
// and the four knots 0, 0, 1, 1.
const char* const kRepeatedCodeEntities = R"(0 INSERT
5 35
100 AcDbEntity
8 0
100 AcDbBlockReference
66 1
2 B
10 0.0
20 0.0
30 0.0
0 ATTRIB
5 36
100 AcDbEntity
8 0
100 AcDbText
10 0.0
20 0.0
30 0.0
40 1.0
1 v
100 AcDbAttribute
280 1
2 VERSIONED
70 0
0 ATTRIB
5 37
100 AcDbEntity
8 0
100 AcDbText
10 0.0
20 0.0
30 0.0
40 1.0
1 v
100 AcDbAttribute
280 0
2 LOCKED
70 0
280 1
0 SEQEND
5 38
100 AcDbEntity
8 0
0 SPLINE
5 39
100 AcDbEntity
8 0
100 AcDbSpline
210 0.0
220 0.0
230 1.0
70 1160
71 1
72 4
73 2
74 0
40 0.0
40 0.0
40 1.0
40 1.0
10 0.0
20 0.0
30 0.0
10 1.0
20 1.0
30 0.0
)";

// In the inner dictionary 280 says that it owns its entries hard, while in the XRECORD below it
// the same code has another meaning. The handle 3A is fixed, so the test can open the dictionary
// by it before and after the round trip.
const char* const kRepeatedCodeObjects = R"(0 DICTIONARY
5 C
330 0
100 AcDbDictionary
281 1
3 OWNED
350 3A
0 DICTIONARY
5 3A
330 C
100 AcDbDictionary
280 1
281 1
3 INNER
360 3B
0 XRECORD
5 3B
330 3A
100 AcDbXrecord
280 1
1 data
)";

// The lock of each attribute definition and attribute of the repeated-code drawing.
void checkAttributeLocks(OdDbDatabase* pDb, const std::string& where)
{
  const struct
  {
    const char* tag;
    bool locked;
  } attributes[] = {{"VERSIONED", false}, {"LOCKED", true}};
  OdDbBlockTableRecordPtr b = recordOf(pDb, pDb->getBlockTableId(), L"B").safeOpenObject();
  // The locks are collected by tag, so the order of the attributes does not matter. at() throws
  // for a tag that was not read, which keeps a lost attribute from passing as an unlocked one.
  std::map<std::string, bool> defs, attribs;
  for (OdDbBlockTableRecordIteratorPtr it = b->newIterator(); !it->done(); it->step())
    if (OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::cast(it->entity()))
      defs[d->tag().toUtf8()] = d->lockPositionInBlock();
  for (OdDbObjectIteratorPtr it = firstInsert(pDb)->attributeIterator(); !it->done(); it->step())
    if (OdDbAttributePtr a = OdDbAttribute::cast(it->entity()))
      attribs[a->tag().toUtf8()] = a->lockPositionInBlock();
  for (const auto& a : attributes)
  {
    EXPECT_EQ(defs.at(a.tag), a.locked) << "ATTDEF " << a.tag << where;
    EXPECT_EQ(attribs.at(a.tag), a.locked) << "ATTRIB " << a.tag << where;
  }
}
} // namespace

TEST(DxfFieldFidelity, RepeatedCodesAreReadByTheirPlace)
{
  std::string bytes = drawingOf("AC1024", kRepeatedCodeEntities, kRepeatedCodeTables, kRepeatedCodeObjects);
  // The blocks go in just before the entities, whose INSERT refers to block B. The search text is
  // spread over lines because drawingOf has already put each code and value on a line of its own.
  bytes.insert(bytes.find("0\nSECTION\n2\nENTITIES"), dxf(kRepeatedCodeBlocks));
  OdDbDatabasePtr db = readDrawing(bytes);

  OdDbDimStyleTableRecordPtr style = recordOf(db, db->getDimStyleTableId(), L"FILLED").safeOpenObject();
  EXPECT_DOUBLE_EQ(style->dimtxt(), 2.5);
  OdDbDictionaryPtr inner = db->getOdDbObjectId(OdDbHandle(0x3A)).safeOpenObject();
  EXPECT_TRUE(inner->isTreatElementsAsHard());

  checkAttributeLocks(db, "");
  OdDbSplinePtr spline = modelEntities(db, OdDbSpline::desc()).at(0);
  EXPECT_EQ(spline->degree(), 1);

  const std::string written = writeDrawing(db, OdDb::vAC24);
  checkAttributeLocks(readDrawing(written), " read back");
  // The spline's flags are compared as the complete number, so a bit the kit itself has no use for
  // must not get lost on the way.
  EXPECT_EQ(integersOf(firstObject(written, "SPLINE"), 70), std::vector<OdInt64>{1160});
  // Order counts here: the flags come first and the fill colour second, just as they have to be
  // told apart when read.
  EXPECT_EQ(integersOf(firstObject(written, "DIMSTYLE", "FILLED"), 70), (std::vector<OdInt64>{0, 5}));
  OdDbDatabasePtr back = readDrawing(written);
  OdDbDictionaryPtr innerBack = back->getOdDbObjectId(OdDbHandle(0x3A)).safeOpenObject();
  EXPECT_TRUE(innerBack->isTreatElementsAsHard());
  if (!haveChecker())
    return;
  // These expressions go by the meaning the independent reader gives each place: flags 0, fill
  // colour 5 and fill mode 2 for the style, and locks of 0 and 1 in the order the attributes are
  // written.
  const std::vector<std::string> values = independentValues(
    written, {"doc.dimstyles.get('FILLED').dxf.flags", "doc.dimstyles.get('FILLED').dxf.dimtfillclr",
              "doc.dimstyles.get('FILLED').dxf.dimtfill", "msp.query('SPLINE')[0].dxf.flags",
              "[a.dxf.lock_position for a in doc.blocks.get('B').query('ATTDEF')]",
              "[a.dxf.lock_position for a in msp.query('INSERT')[0].attribs]",
              "doc.entitydb.get('3A').dxf.hard_owned"});
  EXPECT_EQ(values[0], "0");
  EXPECT_EQ(values[1], "5");
  EXPECT_EQ(values[2], "2");
  EXPECT_EQ(values[3], "1160");
  EXPECT_EQ(values[4], "[0, 1]");
  EXPECT_EQ(values[5], "[0, 1]");
  EXPECT_EQ(values[6], "1");
}

// --- Release 12 dimension styles and dimensions ---

struct DimVarCase
{
  const char* name;
  int code;
  double value;
  std::function<double(const OdDbDimStyleTableRecord*)> kit;
};

// The same rows build the drawing, check the database, search the written file and name the
// attributes for the independent reader, so a new variable needs one new row. Flags, colours and
// counts are turned into doubles so that they share one comparison with the real values.
const DimVarCase kR12DimVars[] = {
  {"dimtxt", 140, 0.25, [](const OdDbDimStyleTableRecord* r) { return r->dimtxt(); }},
  {"dimcen", 141, 0.125, [](const OdDbDimStyleTableRecord* r) { return r->dimcen(); }},
  {"dimtsz", 142, 0.05, [](const OdDbDimStyleTableRecord* r) { return r->dimtsz(); }},
  {"dimaltf", 143, 10.0, [](const OdDbDimStyleTableRecord* r) { return r->dimaltf(); }},
  {"dimlfac", 144, 2.0, [](const OdDbDimStyleTableRecord* r) { return r->dimlfac(); }},
  {"dimtvp", 145, 0.5, [](const OdDbDimStyleTableRecord* r) { return r->dimtvp(); }},
  {"dimtfac", 146, 0.75, [](const OdDbDimStyleTableRecord* r) { return r->dimtfac(); }},
  {"dimgap", 147, 0.03, [](const OdDbDimStyleTableRecord* r) { return r->dimgap(); }},
  {"dimalt", 170, 1, [](const OdDbDimStyleTableRecord* r) { return double(r->dimalt()); }},
  {"dimaltd", 171, 3, [](const OdDbDimStyleTableRecord* r) { return double(r->dimaltd()); }},
  {"dimtofl", 172, 1, [](const OdDbDimStyleTableRecord* r) { return double(r->dimtofl()); }},
  {"dimsah", 173, 1, [](const OdDbDimStyleTableRecord* r) { return double(r->dimsah()); }},
  {"dimtix", 174, 1, [](const OdDbDimStyleTableRecord* r) { return double(r->dimtix()); }},
  {"dimsoxd", 175, 1, [](const OdDbDimStyleTableRecord* r) { return double(r->dimsoxd()); }},
  {"dimclrd", 176, 1, [](const OdDbDimStyleTableRecord* r) { return double(r->dimclrd()); }},
  {"dimclre", 177, 2, [](const OdDbDimStyleTableRecord* r) { return double(r->dimclre()); }},
  {"dimclrt", 178, 3, [](const OdDbDimStyleTableRecord* r) { return double(r->dimclrt()); }},
  {"dimscale", 40, 4.0, [](const OdDbDimStyleTableRecord* r) { return r->dimscale(); }},
};

std::string r12Dimensions()
{
  // NARROW stands before STANDARD in the table, and the DIMENSION has no group 3 to name a style.
  // Taking the first style for such a dimension would therefore give NARROW and be noticed.
  std::string style = "0 DIMSTYLE\n2 NARROW\n70 0\n";
  for (const DimVarCase& c : kR12DimVars)
    style += std::to_string(c.code) + " " + number(c.value) + "\n";
  return dxf("0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1009\n0 ENDSEC\n0 SECTION\n2 TABLES\n0 TABLE\n2 DIMSTYLE\n70 2\n" +
             style + "0 DIMSTYLE\n2 STANDARD\n70 0\n0 ENDTAB\n0 ENDSEC\n" +
             "0 SECTION\n2 BLOCKS\n0 BLOCK\n8 0\n2 *D1\n70 1\n10 0.0\n20 0.0\n30 0.0\n3 *D1\n0 ENDBLK\n8 0\n"
             "0 ENDSEC\n0 SECTION\n2 ENTITIES\n0 DIMENSION\n8 0\n2 *D1\n10 10.0\n20 0.0\n30 0.0\n11 5.0\n21 1.0\n"
             "31 0.0\n70 0\n13 0.0\n23 0.0\n33 0.0\n14 10.0\n24 0.0\n34 0.0\n0 ENDSEC\n0 EOF\n");
}

TEST(DxfFieldFidelity, R12DimensionStylesKeepTheirVariables)
{
  OdDbDatabasePtr db = readDrawing(r12Dimensions());
  auto check = [](OdDbDatabase* pDb, const std::string& where) {
    OdDbDimStyleTableRecordPtr r = recordOf(pDb, pDb->getDimStyleTableId(), L"NARROW").safeOpenObject();
    for (const DimVarCase& c : kR12DimVars)
      EXPECT_DOUBLE_EQ(c.kit(r), c.value) << c.name << where;
  };
  check(db, "");
  const std::string written = writeDrawing(db, OdDb::vAC09);
  check(readDrawing(written), " read back");
  const std::vector<OdDxfGroup> style = firstObject(written, "DIMSTYLE", "NARROW");
  for (const DimVarCase& c : kR12DimVars)
  {
    bool found = false;
    // A group holds its value as a real or as an integer depending on its code, so the storage is
    // asked first: 140 is read as a real and 170 as an integer.
    for (const OdDxfGroup& g : style)
      found = found || (g.code() == c.code &&
                        std::fabs((g.storage() == OdDxfGroup::kReal ? g.getDouble() : double(g.getInt64())) -
                                  c.value) < 1e-9);
    EXPECT_TRUE(found) << c.name << " in the R12 file";
  }
  // a dimension without a style names the standard one
  bool named = false;
  // The name is compared without regard to case, as the kit may spell the standard style in its
  // own way. The expression for the independent reader uses upper() for the same purpose.
  for (const OdDxfGroup& g : firstObject(written, "DIMENSION"))
    named = named || (g.code() == 3 && g.getString().iCompare(L"STANDARD") == 0);
  EXPECT_TRUE(named);
  if (!haveChecker())
    return;
  std::vector<std::string> exprs;
  for (const DimVarCase& c : kR12DimVars)
    exprs.push_back(std::string("doc.dimstyles.get('NARROW').dxf.") + c.name);
  exprs.push_back("msp.query('DIMENSION')[0].dxf.dimstyle.upper()");
  const std::vector<std::string> values = independentValues(written, exprs);
  for (size_t i = 0; i < std::size(kR12DimVars); ++i)
    EXPECT_NEAR(std::atof(values[i].c_str()), kR12DimVars[i].value, 1e-9) << kR12DimVars[i].name;
  EXPECT_EQ(values.back(), "STANDARD");
}

// --- Coordinates grouped by axis ---

TEST(DxfFieldFidelity, CoordinatesGroupedByAxisPairWithTheirOwnPoint)
{
  // The last digit of a code names the point and the tens name the axis, so 21 is the y of the
  // second point wherever it stands. Pairing by neighbourhood instead would turn "10 11 20 21"
  // into wrong points. Where 30 and 31 are missing, z is 0.
  const struct
  {
    const char* name;
    const char* groups;
    OdGePoint3d start, end;
  } cases[] = {
    {"by axis", "10 1.0\n11 4.0\n20 2.0\n21 6.0\n30 3.0\n31 7.0\n", {1, 2, 3}, {4, 6, 7}},
    {"by axis without z", "10 1.0\n11 4.0\n20 2.0\n21 6.0\n", {1, 2, 0}, {4, 6, 0}},
    {"end first", "11 4.0\n10 1.0\n21 6.0\n20 2.0\n", {1, 2, 0}, {4, 6, 0}},
    {"by point", "10 1.0\n20 2.0\n30 3.0\n11 4.0\n21 6.0\n31 7.0\n", {1, 2, 3}, {4, 6, 7}},
    {"z apart from x and y", "10 1.0\n20 2.0\n11 4.0\n21 6.0\n30 3.0\n31 7.0\n", {1, 2, 3}, {4, 6, 7}},
  };
  for (const char* version : {"AC1009", "AC1015"})
  {
    // Release 12 entities carry no subclass markers, so the coordinates follow the layer directly
    // there; the later version needs the markers before them.
    const bool r12 = std::string(version) == "AC1009";
    std::string entities;
    int handle = 0x50;
    for (const auto& c : cases)
      entities += "0 LINE\n5 " + std::to_string(handle++) + "\n" +
                  (r12 ? "8 0\n" : "100 AcDbEntity\n8 0\n100 AcDbLine\n") + c.groups;
    OdDbDatabasePtr db = readDrawing(drawingOf(version, entities));
    auto check = [&cases](OdDbDatabase* pDb, const std::string& where) {
      std::vector<OdDbEntityPtr> lines = modelEntities(pDb, OdDbLine::desc());
      ASSERT_EQ(lines.size(), std::size(cases));
      for (size_t i = 0; i < lines.size(); ++i)
      {
        OdDbLinePtr l = lines[i];
        EXPECT_EQ(l->startPoint(), cases[i].start) << cases[i].name << where;
        EXPECT_EQ(l->endPoint(), cases[i].end) << cases[i].name << where;
      }
    };
    check(db, std::string(" in ") + version);
    const std::string written = writeDrawing(db, r12 ? OdDb::vAC09 : OdDb::vAC15);
    check(readDrawing(written), std::string(" read back in ") + version);
    if (!haveChecker())
      continue;
    std::vector<std::string> exprs;
    for (size_t i = 0; i < std::size(cases); ++i)
      exprs.push_back("tuple(msp.query('LINE')[" + std::to_string(i) + "].dxf.start) + tuple(msp.query('LINE')[" +
                      std::to_string(i) + "].dxf.end)");
    const std::vector<std::string> values = independentValues(written, exprs);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
      const OdGePoint3d& s = cases[i].start;
      const OdGePoint3d& e = cases[i].end;
      // Python prints the joined tuples as "(1.0, 2.0, 3.0, 4.0, 6.0, 7.0)". Adding ".0" by hand
      // works because every coordinate in the cases is a whole number; a fraction would need
      // another format.
      std::ostringstream expected;
      expected << "(" << s.x << ".0, " << s.y << ".0, " << s.z << ".0, " << e.x << ".0, " << e.y << ".0, " << e.z
               << ".0)";
      EXPECT_EQ(values[i], expected.str()) << cases[i].name << " in " << version;
    }
  }
}

// --- Polylines of release 12 ---

// A polyline's elevation is the z of its group 10, which some writers give
// after other groups; the vertices carry it too.
TEST(DxfFieldFidelity, R12PolylinesKeepTheirElevation)
{
  const struct
  {
    const char* name;
    const char* groups;
    double elevation;
  } cases[] = {
    {"with its point", "10 0.0\n20 0.0\n30 7.5\n70 0\n", 7.5},
    {"z after the flags", "10 0.0\n20 0.0\n70 0\n30 7.5\n", 7.5},
    {"z after the thickness", "10 0.0\n20 0.0\n39 2.0\n30 -3.25\n70 1\n", -3.25},
    {"none", "10 0.0\n20 0.0\n70 0\n", 0.0},
  };
  std::string entities;
  int handle = 0x50;
  // Each polyline takes five handles: one for itself, three for its vertices and one for SEQEND.
  // The vertices repeat the elevation as their own z, so what differs between the cases is where
  // the 30 stands in the POLYLINE's groups.
  for (const auto& c : cases)
  {
    entities += "0 POLYLINE\n5 " + std::to_string(handle++) + "\n8 0\n66 1\n" + c.groups;
    for (const char* xy : {"10 1.0\n20 2.0\n", "10 3.0\n20 4.0\n", "10 5.0\n20 1.0\n"})
      entities += "0 VERTEX\n5 " + std::to_string(handle++) + "\n8 0\n" + xy + "30 " + number(c.elevation) + "\n70 0\n";
    entities += "0 SEQEND\n5 " + std::to_string(handle++) + "\n8 0\n";
  }
  auto check = [&cases](OdDbDatabase* pDb, const std::string& where) {
    std::vector<OdDbEntityPtr> polylines = modelEntities(pDb, OdDb2dPolyline::desc());
    ASSERT_EQ(polylines.size(), std::size(cases)) << where;
    // The comparison is exact. 7.5 and -3.25 have exact binary forms and survive being printed, so
    // any difference is a real change.
    for (size_t i = 0; i < polylines.size(); ++i)
      EXPECT_EQ(OdDb2dPolylinePtr(polylines[i])->elevation(), cases[i].elevation) << cases[i].name << where;
  };
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1009", entities));
  check(db, " read");
  const std::string written = writeDrawing(db, OdDb::vAC09);
  check(readDrawing(written), " read back");
  check(readDrawing(writeDrawing(db, OdDb::vAC09, true)), " read back from binary");
  if (!haveChecker())
    return;
  std::vector<std::string> exprs;
  for (size_t i = 0; i < std::size(cases); ++i)
    exprs.push_back("msp.query('POLYLINE')[" + std::to_string(i) + "].dxf.elevation.z");
  const std::vector<std::string> values = independentValues(written, exprs);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(std::atof(values[i].c_str()), cases[i].elevation, 1e-12) << cases[i].name << ": " << values[i];
}

// --- Texts with control characters ---

// A tolerance's rows are parted by line feeds, which text files spell "^J":
// the text reads the same from a text and a binary file and is written back
// as the file spelled it.
TEST(DxfFieldFidelity, ToleranceContentsSurvive)
{
  // "^J" turns into a line feed in the drawing, while a caret followed by a blank stays as both
  // characters. Each row gives the two spellings, so reading and writing are checked against fixed
  // texts and not just against each other.
  const struct
  {
    const char* name;
    const char* spelled; // in the text file
    const wchar_t* text; // in the drawing
  } cases[] = {
    {"one row", "{\\Fgdt;j}%%v0.1%%vA%%v%%v", L"{\\Fgdt;j}%%v0.1%%vA%%v%%v"},
    {"two rows", "{\\Fgdt;j}%%v0.1%%vA^J{\\Fgdt;r}%%v0.2%%vB", L"{\\Fgdt;j}%%v0.1%%vA\n{\\Fgdt;r}%%v0.2%%vB"},
    {"rows and a datum identifier", "%%v1^J%%v2^J{\\Fgdt;n}A", L"%%v1\n%%v2\n{\\Fgdt;n}A"},
    {"a caret and a blank", "%%v1^ 2", L"%%v1^ 2"},
  };
  std::string entities;
  int handle = 0x50;
  for (const auto& c : cases)
    entities += "0 TOLERANCE\n5 " + std::to_string(handle++) + "\n100 AcDbEntity\n8 0\n100 AcDbFcf\n3 Standard\n"
                "10 1.0\n20 2.0\n30 0.0\n1 " + c.spelled + "\n11 1.0\n21 0.0\n31 0.0\n";
  auto check = [&cases](OdDbDatabase* pDb, const std::string& where) {
    std::vector<OdDbEntityPtr> frames = modelEntities(pDb, OdDbFcf::desc());
    ASSERT_EQ(frames.size(), std::size(cases)) << where;
    for (size_t i = 0; i < frames.size(); ++i)
      EXPECT_EQ(std::wstring(OdDbFcfPtr(frames[i])->text().c_str()), cases[i].text) << cases[i].name << where;
  };
  const std::string original = drawingOf("AC1015", entities);
  OdDbDatabasePtr db = readDrawing(original);
  check(db, " read");
  const std::string written = writeDrawing(db, OdDb::vAC15);
  check(readDrawing(written), " read back");
  OdDbDatabasePtr fromBinary = readDrawing(writeDrawing(db, OdDb::vAC15, true));
  check(fromBinary, " read back from binary");
  // The drawing that went through a binary file must give the same text file as the one read from
  // text, so the line feeds are spelled again however they were held in between.
  EXPECT_TRUE(sameGroups(writeDrawing(fromBinary, OdDb::vAC15), written));
  // The search includes the line ends on both sides, so the spelling must fill a whole value line;
  // a longer text that merely contains it does not count.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NE(written.find(std::string("\n") + cases[i].spelled + "\r\n"), std::string::npos) << cases[i].name;
  if (!haveChecker())
    return;
  std::vector<std::string> exprs;
  for (size_t i = 0; i < std::size(cases); ++i)
    exprs.push_back("msp.query('TOLERANCE')[" + std::to_string(i) + "].dxf.content");
  const std::vector<std::string> values = independentValues(written, exprs);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(values[i], cases[i].spelled) << cases[i].name;
}

// A multi-line text longer than a chunk, with line feeds where the chunks
// part: a binary file holds them as they are, a text file spells them "^J".
// The text is the same from either, and a binary file written and read again
// is written byte for byte the same.
TEST(DxfFieldFidelity, LongMultiLineTextsReadTheSameFromBinaryAndTextFiles)
{
  // A chunk holds 250 characters. 248 letters and two line feeds fill the first one exactly, while
  // 248 letters and "xx" fill it so that the line feed opens the second.
  const std::wstring a(248, L'a'), b(250, L'b');
  const struct
  {
    const char* name;
    std::wstring text;
  } cases[] = {
    {"line feeds at the end of a chunk", a + L"\n\n" + b + L"\n" + b},
    {"line feeds at the start of a chunk", a + L"xx\n" + b + L"\n\n"},
    {"tabs and line feeds", a + L"\t\n\t" + b + b + L"\n"},
    {"a caret and a blank", a + L"\\S1^ 2;\n" + b},
  };
  std::string entities;
  int handle = 0x50;
  // The file is read with a placeholder, and the contents are set through the kit afterwards. A
  // line feed in the pairs given to drawingOf would start a new pair.
  for (size_t i = 0; i < std::size(cases); ++i)
    entities += "0 MTEXT\n5 " + std::to_string(handle++) + "\n100 AcDbEntity\n8 0\n100 AcDbMText\n10 0.0\n20 " +
                number(double(i) * 10.0) + "\n30 0.0\n40 1.0\n1 placeholder\n";
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1015", entities));
  std::vector<OdDbEntityPtr> texts = modelEntities(db, OdDbMText::desc());
  ASSERT_EQ(texts.size(), std::size(cases));
  for (size_t i = 0; i < texts.size(); ++i)
  {
    texts[i]->upgradeOpen();
    OdDbMTextPtr(texts[i])->setContents(OdString(cases[i].text.c_str()));
  }
  // The texts were opened for writing above and are let go here, before the drawing is written.
  texts.clear();
  auto check = [&cases](OdDbDatabase* pDb, const std::string& where) {
    std::vector<OdDbEntityPtr> read = modelEntities(pDb, OdDbMText::desc());
    ASSERT_EQ(read.size(), std::size(cases)) << where;
    for (size_t i = 0; i < read.size(); ++i)
      EXPECT_EQ(std::wstring(OdDbMTextPtr(read[i])->contents().c_str()), cases[i].text) << cases[i].name << where;
  };
  const std::string ascii = writeDrawing(db, OdDb::vAC15);
  OdDbDatabasePtr fromText = readDrawing(ascii);
  check(fromText, " from the text file");
  // a binary file of another program holds the line feeds as they are
  std::string binary = writeDrawing(db, OdDb::vAC15, true);
  // The kit spells a line feed in a binary file with the seven characters of \U+000A, and they are
  // replaced by the one byte. Strings in binary DXF end with a zero byte and carry no length, so
  // shortening them leaves the rest of the file readable.
  for (size_t at = binary.find("\\U+000A"); at != std::string::npos; at = binary.find("\\U+000A", at))
    binary.replace(at, 7, "\n");
  OdDbDatabasePtr fromBinary = readDrawing(binary);
  check(fromBinary, " from the binary file");
  EXPECT_TRUE(sameGroups(writeDrawing(fromBinary, OdDb::vAC15), writeDrawing(fromText, OdDb::vAC15)));
  // The first file is already written from a drawing read from binary, so the second has to match
  // it in every byte, not merely in its groups.
  const std::string first = writeDrawing(fromBinary, OdDb::vAC15, true);
  const std::string second = writeDrawing(readDrawing(first), OdDb::vAC15, true);
  EXPECT_TRUE(first == second) << "the second binary round trip changed the file";
}

// --- Paper space in release 12 ---

// R12 files have no owners: what is on the sheet says so with its group 67,
// so that it is read back into paper space, also a light-weight polyline
// that goes out as a polyline with its vertices.
TEST(DxfFieldFidelity, R12FilesKeepTheEntitiesOfTheSheetInPaperSpace)
{
  OdDbDatabasePtr db = readDrawing(drawingOf("AC1015", "0 LINE\n5 50\n100 AcDbEntity\n8 0\n100 AcDbLine\n"
                                                         "10 0.0\n20 0.0\n30 0.0\n11 1.0\n21 1.0\n31 0.0\n"));
  {
    // The block keeps the sheet, the line and the polyline from staying open for writing while the
    // files are written below.
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(10, 10, 0));
    line->setEndPoint(OdGePoint3d(20, 15, 0));
    paper->appendOdDbEntity(line);
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    pl->addVertexAt(0, OdGePoint2d(0, 0));
    pl->addVertexAt(1, OdGePoint2d(5, 0));
    pl->addVertexAt(2, OdGePoint2d(5, 5));
    paper->appendOdDbEntity(pl);
  }
  // Entities are counted by their DXF names. As the whole map is compared, an entity in the wrong
  // space shows up on both sides, and a vertex read as an entity of its own would add a key.
  auto counts = [](OdDbDatabase* pDb, const OdDbObjectId& blockId) {
    std::map<std::string, int> n;
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
      ++n[it->entity()->isA()->dxfName().toUtf8()];
    return n;
  };
  for (bool binary : {false, true})
  {
    SCOPED_TRACE(binary ? "binary" : "text");
    const std::string written = writeDrawing(db, OdDb::vAC09, binary);
    OdDbDatabasePtr back = readDrawing(written);
    EXPECT_EQ(counts(back, back->getModelSpaceId()), (std::map<std::string, int>{{"LINE", 1}}));
    EXPECT_EQ(counts(back, back->getPaperSpaceId()), (std::map<std::string, int>{{"LINE", 1}, {"POLYLINE", 1}}));
    // The independent reader is asked about the text file; the binary round is checked by the kit
    // alone. The four numbers are the entities of model space, the lines and polylines of the
    // sheet, and the polyline's three vertices.
    if (binary || !haveChecker())
      continue;
    const std::vector<std::string> values = independentValues(
        written, {"len(msp)", "len(doc.active_layout().query('LINE'))", "len(doc.active_layout().query('POLYLINE'))",
                  "len(list(doc.active_layout().query('POLYLINE')[0].vertices))"});
    EXPECT_EQ(values, (std::vector<std::string>{"1", "1", "1", "3"}));
  }
}
}

// --- Directions of multi-line text without group 11 ---

// The world direction a file gives an MTEXT by the groups it has, read by
// the kit, after a round trip, and by the independent reader.
TEST(DxfFieldFidelity, MTextDirectionWithoutGroup11)
{
  // Inside the embedded object, groups 10 to 30 hold the direction and 11 to 31 the position, the
  // reverse of the text's own groups. The position 1, 2 repeats the text's insertion point, so a
  // reader that takes 11 for the direction would give a wrong one and fail.
  const std::string embedded = "101 Embedded Object\n70 1\n10 0.6\n20 0.8\n30 0.0\n11 1.0\n21 2.0\n31 0.0\n40 10.0\n"
                               "41 0.0\n42 10.0\n43 1.0\n71 0\n72 1\n44 10.0\n45 0.0\n73 0\n74 0\n46 0.0\n";
  // With a normal of -Z the plane's own x-axis is the world's -X and its y-axis the world's +Y. An
  // angle of 30 degrees then gives (-0.866, 0.5, 0), while under +Z it gives (0.866, 0.5, 0). With
  // no direction at all, the world's +X is expected under both normals.
  const double c30 = std::cos(deg(30)), s30 = std::sin(deg(30));
  const struct
  {
    const char* name;
    double nz;
    std::string groups;
    OdGeVector3d direction;
  } cases[] = {
    {"under -Z, the embedded object's direction", -1.0, embedded, {0.6, 0.8, 0.0}},
    {"under -Z, nothing: the world's x-axis", -1.0, "", {1.0, 0.0, 0.0}},
    {"under -Z, 30 degrees in the plane's own axes", -1.0, "50 30.0\n", {-c30, s30, 0.0}},
    {"under -Z, group 11 over the embedded object", -1.0, "11 0.0\n21 1.0\n31 0.0\n" + embedded, {0.0, 1.0, 0.0}},
    {"under +Z, 30 degrees", 1.0, "50 30.0\n", {c30, s30, 0.0}},
    {"under +Z, nothing", 1.0, "", {1.0, 0.0, 0.0}},
  };
  for (const auto& c : cases)
  {
    // The groups of the case come last, because everything after the marker of group 101 belongs
    // to the embedded object.
    const std::string bytes = drawingOf("AC1032", "0 MTEXT\n5 40\n100 AcDbEntity\n8 0\n100 AcDbMText\n10 1.0\n20 2.0\n"
                                                  "30 0.0\n40 1.0\n41 10.0\n71 1\n72 5\n1 X\n210 0.0\n220 0.0\n230 " +
                                                    number(c.nz) + "\n" + c.groups);
    OdDbDatabasePtr db = readDrawing(bytes);
    std::vector<OdDbEntityPtr> texts = modelEntities(db, OdDbMText::desc());
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_TRUE(OdDbMText::cast(texts[0])->direction().isEqualTo(c.direction, OdGeTol(1e-9))) << c.name;
    const std::string written = writeDrawing(db, OdDb::vAC32);
    texts = modelEntities(readDrawing(written), OdDbMText::desc());
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_TRUE(OdDbMText::cast(texts[0])->direction().isEqualTo(c.direction, OdGeTol(1e-9))) << c.name << " read back";
    if (!haveChecker())
      continue;
    // The vector is formatted by the expression itself, as the script rounds bare floats and not
    // what is inside a vector. Parted by blanks, the numbers can be read back with a stream below,
    // where the tolerance allows for the printed decimals.
    const std::string ux = "' '.join('%.9f' % v for v in msp.query('MTEXT')[0].ucs().ux)";
    const std::vector<std::string> original = independentValues(bytes, {ux});
    EXPECT_EQ(original, independentValues(written, {ux})) << c.name;
    std::istringstream in(original[0]);
    OdGeVector3d independent;
    in >> independent.x >> independent.y >> independent.z;
    EXPECT_TRUE(independent.isEqualTo(c.direction, OdGeTol(1e-6))) << c.name << ": " << original[0];
  }
}

// --- Arrowheads of release 12 dimension styles ---

TEST(DxfFieldFidelity, R12DimensionStylesKeepTheirArrowheadBlocks)
{
  std::string blocks;
  for (const char* name : {"ARROWA", "ARROWB", "ARROWC"})
    blocks += std::string("0 BLOCK\n8 0\n2 ") + name + "\n70 0\n10 0.0\n20 0.0\n30 0.0\n3 " + name +
              "\n0 LINE\n8 0\n10 0.0\n20 0.0\n30 0.0\n11 1.0\n21 0.0\n31 0.0\n0 ENDBLK\n8 0\n";
  // The style table stands before the blocks, so the names in groups 5, 6 and 7 refer to blocks
  // that have not been read yet, and the kit has to connect them later. MISSING names a block that
  // never comes.
  const std::string bytes =
    dxf("0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1009\n0 ENDSEC\n0 SECTION\n2 TABLES\n0 TABLE\n2 DIMSTYLE\n70 2\n"
        "0 DIMSTYLE\n2 STANDARD\n70 0\n0 DIMSTYLE\n2 ARROWS\n70 0\n5 ARROWA\n6 ARROWB\n7 ARROWC\n173 1\n"
        "0 DIMSTYLE\n2 MISSING\n70 0\n5 NOSUCHBLOCK\n0 ENDTAB\n0 ENDSEC\n0 SECTION\n2 BLOCKS\n" +
        blocks + "0 ENDSEC\n0 SECTION\n2 ENTITIES\n0 ENDSEC\n0 EOF\n");
  // The three ids are listed in the order of groups 5, 6 and 7, and an arrowhead without a block
  // becomes an empty name, so both styles can be compared with plain lists.
  auto blockNames = [](OdDbDatabase* pDb, const OdString& style) {
    OdDbDimStyleTableRecordPtr r = recordOf(pDb, pDb->getDimStyleTableId(), style).safeOpenObject();
    std::vector<std::string> names;
    for (const OdDbObjectId& id : {r->dimblk(), r->dimblk1(), r->dimblk2()})
      names.push_back(id.isNull() ? "" : OdDbSymbolTableRecordPtr(id.safeOpenObject())->getName().toUtf8());
    return names;
  };
  const std::vector<std::string> arrows = {"ARROWA", "ARROWB", "ARROWC"};
  OdDbDatabasePtr db = readDrawing(bytes);
  EXPECT_EQ(blockNames(db, L"ARROWS"), arrows);
  // a name of no block leaves the arrowhead the default one
  EXPECT_EQ(blockNames(db, L"MISSING"), (std::vector<std::string>{"", "", ""}));
  // release 12 names them once each, later releases give the blocks' handles
  const std::string r12 = writeDrawing(db, OdDb::vAC09);
  // The code picks the expected name: 5 gives ARROWA, 6 ARROWB and 7 ARROWC. Comparing with a list
  // of one also fails if a name is written twice.
  for (int code : {5, 6, 7})
  {
    std::vector<std::string> named;
    for (const OdDxfGroup& g : firstObject(r12, "DIMSTYLE", "ARROWS"))
      if (g.code() == code)
        named.push_back(g.getString().toUtf8());
    EXPECT_EQ(named, std::vector<std::string>{arrows[size_t(code - 5)]}) << "group " << code;
  }
  EXPECT_EQ(blockNames(readDrawing(r12), L"ARROWS"), arrows);
  const std::string r2000 = writeDrawing(db, OdDb::vAC15);
  EXPECT_EQ(blockNames(readDrawing(r2000), L"ARROWS"), arrows);
  // The names go through a file that holds handles and back to release 12, so they have to be
  // found again from the blocks alone.
  EXPECT_EQ(blockNames(readDrawing(writeDrawing(readDrawing(r2000), OdDb::vAC09)), L"ARROWS"), arrows);
  if (!haveChecker())
    return;
  for (const std::string* written : {&r12, &r2000})
    EXPECT_EQ(independentValues(*written, {"doc.dimstyles.get('ARROWS').dxf.dimblk",
                                           "doc.dimstyles.get('ARROWS').dxf.dimblk1",
                                           "doc.dimstyles.get('ARROWS').dxf.dimblk2"}),
              arrows);
}

// A release 12 style that names built-in arrowheads without their blocks:
// the style takes the blocks the kit makes for them (none for the default,
// closed filled), so that later releases, which name blocks by handle, keep
// them; release 12 names them as they were read.
TEST(DxfFieldFidelity, R12BuiltInArrowheadsWithoutBlocksGetTheirBlocks)
{
  // The three names test different things: BOXBLANK and the lower-case "dot" must find their
  // built-in arrowheads whatever their case, and CLOSEDFILLED is the default, which has no block
  // and so gives an empty name.
  const std::string bytes =
    dxf("0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1009\n0 ENDSEC\n0 SECTION\n2 TABLES\n0 TABLE\n2 DIMSTYLE\n70 1\n"
        "0 DIMSTYLE\n2 BOXY\n70 0\n5 BOXBLANK\n6 dot\n7 CLOSEDFILLED\n0 ENDTAB\n0 ENDSEC\n0 EOF\n");
  auto blockNames = [](OdDbDatabase* pDb) {
    OdDbDimStyleTableRecordPtr r = recordOf(pDb, pDb->getDimStyleTableId(), L"BOXY").safeOpenObject();
    std::vector<std::string> names;
    for (const OdDbObjectId& id : {r->dimblk(), r->dimblk1(), r->dimblk2()})
      names.push_back(id.isNull() ? "" : OdDbSymbolTableRecordPtr(id.safeOpenObject())->getName().toUtf8());
    return names;
  };
  const std::vector<std::string> made = {"_BoxBlank", "_Dot", ""};
  OdDbDatabasePtr db = readDrawing(bytes);
  EXPECT_EQ(blockNames(db), made);
  const std::string r12 = writeDrawing(db, OdDb::vAC09), r2018 = writeDrawing(db, OdDb::vAC32);
  std::vector<std::string> named;
  // Group 5 can be counted among the arrowheads because a dimension style does not use it for its
  // handle. The names are expected as the file spelled them, not as the blocks are called.
  for (const OdDxfGroup& g : firstObject(r12, "DIMSTYLE", "BOXY"))
    if (g.code() >= 5 && g.code() <= 7)
      named.push_back(g.getString().toUtf8());
  EXPECT_EQ(named, (std::vector<std::string>{"BOXBLANK", "dot", "CLOSEDFILLED"}));
  // read again, the release 12 file finds the blocks it holds now
  OdDbDatabasePtr again = readDrawing(r12);
  EXPECT_EQ(blockNames(again), made);
  EXPECT_TRUE(sameGroups(writeDrawing(again, OdDb::vAC09), r12));
  EXPECT_EQ(blockNames(readDrawing(r2018)), made);
  if (!haveChecker())
    return;
  const std::string style = "doc.dimstyles.get('BOXY').dxf";
  // The reader's own function turns a block name into the arrowhead's name, so "_BoxBlank" is
  // compared as BOXBLANK. The third value asks that its audit finds nothing.
  EXPECT_EQ(independentValues(r2018, {"ezdxf.render.arrows.ARROWS.arrow_name(" + style + ".dimblk)",
                                      "ezdxf.render.arrows.ARROWS.arrow_name(" + style + ".dimblk1)",
                                      "len(doc.audit().errors)"}),
            (std::vector<std::string>{"BOXBLANK", "DOT", "0"}));
}

// --- Radii below 0 ---

// The findings of a recovery, one a line.
class NotingAuditInfo : public OdDbAuditInfo
{
public:
  std::string text;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    // The base class still gets the finding first, so its own bookkeeping goes on as without this
    // class.
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
    // The parts are joined by ": ", and the tests search for fragments in this form, such as
    // "CIRCLE: test.dxf: line ". Another separator or order would break those searches. The
    // validation text is not kept.
    text += name.toUtf8() + ": " + value.toUtf8() + ": " + defaultValue.toUtf8() + "\n";
  }
};

// A negative radius is treated in two ways: a plain read refuses it with the code that asks for
// recovery, and a read with an audit sets it to 0 and reports it. Circles and arcs are tried with
// and without subclass markers, because the place of the radius among the groups differs.
TEST(DxfFieldFidelity, RadiiBelowZeroAreRepairsThatAreReported)
{
  const struct
  {
    const char* version;
    const char* type;
    std::string groups;
  } cases[] = {
    {"AC1009", "CIRCLE", ""},
    {"AC1009", "ARC", "50 0.0\n51 90.0\n"},
    {"AC1015", "CIRCLE", "100 AcDbCircle\n"},
    {"AC1015", "ARC", "100 AcDbCircle\n"},
  };
  for (const auto& c : cases)
  {
    const bool r12 = std::string(c.version) == "AC1009";
    auto drawing = [&](const char* radius) {
      std::string entity = std::string("0 ") + c.type + "\n" + (r12 ? "" : "5 40\n100 AcDbEntity\n") + "8 0\n";
      if (r12)
        entity += "10 1.0\n20 2.0\n30 0.0\n40 " + std::string(radius) + "\n" + c.groups;
      else
        entity += c.groups + "10 1.0\n20 2.0\n30 0.0\n40 " + radius + "\n" +
                  (std::string(c.type) == "ARC" ? "100 AcDbArc\n50 0.0\n51 90.0\n" : "");
      return drawingOf(c.version, entity);
    };
    const std::string where = std::string(c.version) + " " + c.type;
    auto radiusOf = [](OdDbDatabase* pDb) {
      std::vector<OdDbEntityPtr> curves = modelEntities(pDb, OdDbCurve::desc());
      // -99 is a value no check expects, so a drawing without exactly one curve fails the
      // comparison instead of being indexed. Asking for curves finds the circle and the arc alike,
      // and the cast then tells which it is.
      if (curves.size() != 1)
        return -99.0;
      OdDbCirclePtr circle = OdDbCircle::cast(curves[0]);
      return circle.isNull() ? OdDbArcPtr(OdDbArc::cast(curves[0]))->radius() : circle->radius();
    };
    // a radius of 0 is a radius: read as it is
    EXPECT_EQ(radiusOf(readDrawing(drawing("0.0"))), 0.0) << where;
    // The exception is caught by hand because its code and its description are both looked at.
    // Reaching the line after the read is itself a failure.
    try
    {
      readDrawing(drawing("-1.0"));
      ADD_FAILURE() << where << ": a radius of -1 was read without a word";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eDwgNeedsRecovery) << where;
      EXPECT_NE(e.description().toUtf8().find("radius of -1"), std::string::npos) << e.description().toUtf8();
    }
    // Passing an audit object that may fix errors is what turns the same read into a recovery.
    NotingAuditInfo audit;
    audit.setFixErrors(true);
    OdDbDatabasePtr db = readDrawing(drawing("-1.0"), &audit);
    EXPECT_EQ(radiusOf(db), 0.0) << where;
    EXPECT_NE(audit.text.find(std::string(c.type) + ": test.dxf: line "), std::string::npos) << audit.text;
    EXPECT_NE(audit.text.find("radius -1: set to 0"), std::string::npos) << audit.text;
    // what is written reads without recovery
    EXPECT_EQ(radiusOf(readDrawing(writeDrawing(db, db->originalFileVersion()))), 0.0) << where;
  }
}

// The drawing's extents as its file gives them, a 2-D point too, in every
// version; moved out of the plane, a point is written whole.
TEST(DxfFieldFidelity, HeaderPointsGivenInTwoDimensionsAreWrittenSo)
{
  const std::string bytes =
      dxf("0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1009\n9 $EXTMIN\n10 -5.5\n20 -6.25\n9 $EXTMAX\n10 100.0\n20 200.0\n"
          "30 0.0\n0 ENDSEC\n0 SECTION\n2 ENTITIES\n0 LINE\n8 0\n10 0.0\n20 0.0\n30 0.0\n11 1.0\n21 1.0\n31 0.0\n"
          "0 ENDSEC\n0 EOF\n");
  // the codes of the variable's groups in the header written
  auto codesOf = [](const std::string& written, const std::string& var) {
    // A header variable is its name in group 9 and the groups after it up to the next 9 or 0. For
    // a point given as 10 and 20 the result is {10, 20}, so the presence of a z shows without
    // looking at values.
    const std::vector<OdDxfGroup> groups = groupsOf(written);
    std::vector<int> codes;
    for (size_t i = 0; i < groups.size(); ++i)
      if (groups[i].code() == 9 && groups[i].getString().toUtf8() == var)
        for (size_t k = i + 1; k < groups.size() && groups[k].code() != 9 && groups[k].code() != 0; ++k)
          codes.push_back(groups[k].code());
    return codes;
  };
  OdDbDatabasePtr db = readDrawing(bytes);
  for (OdDb::DwgVersion version : {OdDb::vAC09, OdDb::vAC15, OdDb::vAC32})
  {
    const std::string written = writeDrawing(db, version);
    EXPECT_EQ(codesOf(written, "$EXTMIN"), (std::vector<int>{10, 20})) << version;
    EXPECT_EQ(codesOf(written, "$EXTMAX"), (std::vector<int>{10, 20, 30})) << version;
    EXPECT_TRUE(sameGroups(writeDrawing(readDrawing(written), version), written)) << version;
    if (haveChecker())
      EXPECT_EQ(independentValues(written, {"doc.header['$EXTMIN']", "doc.header['$EXTMAX']"}),
                independentValues(bytes, {"doc.header['$EXTMIN']", "doc.header['$EXTMAX']"}))
          << version;
  }
  // The x and y stay the same; the z of 1 alone makes the point need a group 30, although the file
  // gave it in two dimensions.
  db->setEXTMIN(OdGePoint3d(-5.5, -6.25, 1.0));
  EXPECT_EQ(codesOf(writeDrawing(db, OdDb::vAC32), "$EXTMIN"), (std::vector<int>{10, 20, 30}));
}

// A ratio, flag, direction or scale that its class cannot hold is a repair:
// a plain read asks for recovery, which reads the value the class holds and
// reports it; a value in range reads and is written as it came.
TEST(DxfFieldFidelity, ValuesOutOfTheirRangeAreRepairsThatAreReported)
{
  // The vertices and the SEQEND follow the polyline's own groups and use the handles after its 50.
  // Those of the 3-D polyline carry a 70 of their own, which is not the value under test.
  const std::string vertices2d = "0 VERTEX\n5 51\n100 AcDbEntity\n8 0\n100 AcDbVertex\n100 AcDb2dVertex\n"
                                 "10 0.0\n20 0.0\n30 0.0\n0 VERTEX\n5 52\n100 AcDbEntity\n8 0\n100 AcDbVertex\n"
                                 "100 AcDb2dVertex\n10 1.0\n20 1.0\n30 0.0\n0 SEQEND\n5 53\n100 AcDbEntity\n8 0\n";
  const std::string vertices3d = "0 VERTEX\n5 51\n100 AcDbEntity\n8 0\n100 AcDbVertex\n100 AcDb3dPolylineVertex\n"
                                 "10 0.0\n20 0.0\n30 0.0\n70 32\n0 VERTEX\n5 52\n100 AcDbEntity\n8 0\n100 AcDbVertex\n"
                                 "100 AcDb3dPolylineVertex\n10 1.0\n20 1.0\n30 1.0\n70 32\n0 SEQEND\n5 53\n"
                                 "100 AcDbEntity\n8 0\n";
  const std::string block = "0 SECTION\n2 BLOCKS\n0 BLOCK\n8 0\n2 B\n70 0\n10 0.0\n20 0.0\n30 0.0\n3 B\n0 LINE\n8 0\n"
                            "10 0.0\n20 0.0\n30 0.0\n11 1.0\n21 0.0\n31 0.0\n0 ENDBLK\n8 0\n0 ENDSEC\n";
  const std::string head = "5 50\n100 AcDbEntity\n8 0\n";
  // Each row puts one value between the groups of "before" and "after", so the good and the bad
  // drawing differ in that value alone. For flags the repair drops bits and keeps the rest: 3
  // becomes 1, 38 = 32 + 4 + 2 becomes 4, and 136 = 128 + 8 becomes 8. An axis ratio of 4 is kept
  // as its reciprocal, 0.25.
  const struct
  {
    const char* version;
    const char* type;
    int code;
    std::string before, after; // the entity's groups around the value's
    const char* good;          // in range: read and written as it is
    const char* bad;
    double held;               // what the class reads the bad value as
    const char* reported;      // the repair as recovery reports it
  } cases[] = {
    {"AC1015", "ELLIPSE", 40, head + "100 AcDbEllipse\n10 0.0\n20 0.0\n30 0.0\n11 2.0\n21 0.0\n31 0.0\n",
     "41 0.0\n42 6.283185307179586\n", "0.5", "-1.0", 1.0, "axis ratio -1: set to 1"},
    {"AC1015", "ELLIPSE", 40, head + "100 AcDbEllipse\n10 0.0\n20 0.0\n30 0.0\n11 2.0\n21 0.0\n31 0.0\n",
     "41 0.0\n42 6.283185307179586\n", "1.0", "4.0", 0.25, "axis ratio 4: axes swapped, ratio 0.25"},
    {"AC1015", "MTEXT", 72, head + "100 AcDbMText\n10 0.0\n20 0.0\n30 0.0\n40 1.0\n1 x\n", "", "5", "9", 1.0,
     "flow direction 9: set to 1"},
    {"AC1015", "LWPOLYLINE", 70, head + "100 AcDbPolyline\n90 2\n", "10 0.0\n20 0.0\n10 1.0\n20 1.0\n", "129", "3",
     1.0, "flags 3: set to 1"},
    {"AC1015", "POLYLINE", 70, head + "100 AcDb2dPolyline\n66 1\n10 0.0\n20 0.0\n30 0.0\n", vertices2d, "129", "38",
     4.0, "flags 38: set to 4"},
    {"AC1015", "POLYLINE", 70, head + "100 AcDb3dPolyline\n66 1\n10 0.0\n20 0.0\n30 0.0\n", vertices3d, "9", "136",
     8.0, "flags 136: set to 8"},
    {"AC1009", "INSERT", 43, "8 0\n2 B\n10 0.0\n20 0.0\n30 0.0\n41 2.0\n", "", "3.0", "0.0", 1.0,
     "z scale 0: set to 1"},
  };
  for (const auto& c : cases)
  {
    const std::string where = std::string(c.type) + " " + std::to_string(c.code) + " " + c.bad;
    auto drawing = [&](const char* value) {
      std::string bytes = drawingOf(c.version, std::string("0 ") + c.type + "\n" + c.before + std::to_string(c.code) +
                                                   " " + value + "\n" + c.after);
      // The insert needs a block B to refer to, so its drawing gets a blocks section in front of
      // the entities.
      if (std::string(c.type) == "INSERT")
        bytes.insert(bytes.find("0\nSECTION\n2\nENTITIES"), dxf(block));
      return bytes;
    };
    // the value of the code in the written entity (the class's default when it writes none)
    auto written = [&](OdDbDatabase* pDb) {
      // The value is looked for in the groups of the entity itself; the search ends at the first
      // vertex, so a vertex's 70 cannot be mistaken for the polyline's. An insert may leave out a
      // scale of 1, so a missing group counts as 1 there, and for other types as -99, which
      // matches no case.
      const std::vector<OdDxfGroup> groups = firstObject(writeDrawing(pDb, pDb->originalFileVersion()), c.type);
      EXPECT_FALSE(groups.empty()) << where << ": no " << c.type << " written";
      for (const OdDxfGroup& g : groups)
        if (g.code() == c.code)
          return g.storage() == OdDxfGroup::kReal ? g.getDouble() : double(g.getInt64());
      return std::string(c.type) == "INSERT" ? 1.0 : -99.0;
    };
    OdDbDatabasePtr good;
    ASSERT_NO_THROW(good = readDrawing(drawing(c.good))) << where;
    EXPECT_EQ(written(good), std::atof(c.good)) << where;
    try
    {
      readDrawing(drawing(c.bad));
      ADD_FAILURE() << where << ": read without a word";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eDwgNeedsRecovery) << where << ": " << e.description().toUtf8();
    }
    NotingAuditInfo audit;
    audit.setFixErrors(true);
    OdDbDatabasePtr db = readDrawing(drawing(c.bad), &audit);
    EXPECT_NE(audit.text.find(std::string(c.type) + ": test.dxf: line "), std::string::npos) << audit.text;
    EXPECT_NE(audit.text.find(c.reported), std::string::npos) << where << ": " << audit.text;
    // The repaired value is checked in a file written from the recovered drawing, and the next
    // line sees that this file reads without recovery.
    EXPECT_EQ(written(db), c.held) << where;
    EXPECT_NO_THROW(readDrawing(writeDrawing(db, db->originalFileVersion()))) << where;
  }
}

// An ellipse whose ratio names its minor axis major is the same ellipse with
// the axes swapped: a whole one, and an arc of one with its ends in place.
TEST(DxfFieldFidelity, AnEllipseOfARatioAboveOneKeepsItsCurve)
{
  // The three ranges are a whole ellipse, an arc within one turn, and an arc from 5 to 7 that
  // passes the full turn at about 6.283, where a range brought back into one turn could lose its
  // length.
  const struct
  {
    double start, end;
  } cases[] = {{0.0, 2.0 * kPi}, {0.5, 2.0}, {5.0, 7.0}};
  // Seventeen significant digits give back the same double when read. With the six digits of
  // number(), 2 pi would become 6.28319 and no longer be exactly one turn.
  auto exact = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
  };
  for (const auto& c : cases)
  {
    const std::string where = std::to_string(c.start) + " to " + std::to_string(c.end);
    const std::string entity = "0 ELLIPSE\n5 50\n100 AcDbEntity\n8 0\n100 AcDbEllipse\n10 1.0\n20 2.0\n30 0.0\n"
                               "11 2.0\n21 0.0\n31 0.0\n40 4.0\n41 " + exact(c.start) + "\n42 " + exact(c.end) + "\n";
    NotingAuditInfo audit;
    audit.setFixErrors(true);
    OdDbDatabasePtr db = readDrawing(drawingOf("AC1015", entity), &audit);
    std::vector<OdDbEntityPtr> ellipses = modelEntities(db, OdDbEllipse::desc());
    ASSERT_EQ(ellipses.size(), 1u) << where;
    OdDbEllipsePtr e = OdDbEllipse::cast(ellipses[0]);
    // The file gives a major axis of (2, 0, 0) and a ratio of 4, so the other axis is (0, 8, 0)
    // and is the longer one. Swapped, it becomes the major axis, with a ratio of 2 / 8 = 0.25.
    EXPECT_TRUE(e->majorAxis().isEqualTo(OdGeVector3d(0.0, 8.0, 0.0))) << where;
    EXPECT_DOUBLE_EQ(e->radiusRatio(), 0.25) << where;
    // the file's curve (centre + major cos t + minor sin t) lies on the ellipse read
    auto fileCurve = [](double t) { return OdGePoint3d(1.0 + 2.0 * std::cos(t), 2.0 + 8.0 * std::sin(t), 0.0); };
    const double a = e->majorAxis().length(), b = a * e->radiusRatio();
    const OdGeVector3d u = e->majorAxis() / a, v = e->normal().crossProduct(u);
    // Nine points of the file's curve are put into the axes of the ellipse read, with half lengths
    // 8 and 2, and must satisfy its equation. This proves the shape; the parameter range and the
    // end points are checked after it.
    for (int k = 0; k <= 8; ++k)
    {
      const OdGeVector3d d = fileCurve(c.start + (c.end - c.start) * k / 8.0) - e->center();
      EXPECT_NEAR(std::pow(d.dotProduct(u) / a, 2) + std::pow(d.dotProduct(v) / b, 2), 1.0, 1e-9) << where << " " << k;
    }
    // The swap moves the start of the parameter by a quarter turn: the point at t in the file is
    // at t - pi/2 on the new axes. Start and end both move, so their difference is what can be
    // compared. A whole ellipse has no ends and stops here.
    EXPECT_NEAR(e->endParam() - e->startParam(), c.end - c.start, 1e-9) << where;
    if (c.end - c.start >= 2.0 * kPi)
      continue;
    OdGePoint3d s, f;
    e->getStartPoint(s);
    e->getEndPoint(f);
    EXPECT_TRUE(s.isEqualTo(fileCurve(c.start), OdGeTol(1e-9))) << where << ": " << s.x << " " << s.y;
    EXPECT_TRUE(f.isEqualTo(fileCurve(c.end), OdGeTol(1e-9))) << where << ": " << f.x << " " << f.y;
  }
}

// A group 40 below 0 among the groups a circle keeps unread (stray groups of
// the file, written back as they came) is no radius: the drawing reads, and
// so does the file written from it.
TEST(DxfFieldFidelity, AStrayGroupBelowZeroIsNoRadius)
{
  // In the first case the 40 of -1 stands before the circle's subclass marker, and the radius is
  // the 2 after it. In the second there is no marker, so the entity does not become a circle.
  // Neither read may throw.
  const struct
  {
    const char* name;
    const char* entity;
    double radius; // below 0: the entity is not read as a circle (kept as it came)
  } cases[] = {
      {"before the circle's subclass",
       "0 CIRCLE\n5 40\n100 AcDbEntity\n8 0\n9 $X\n40 -1.0\n100 AcDbCircle\n10 1.0\n20 2.0\n30 0.0\n40 2.0\n", 2.0},
      {"without the circle's subclass", "0 CIRCLE\n5 40\n100 AcDbEntity\n8 0\n9 $X\n40 -1.0\n", -1.0},
  };
  for (const auto& c : cases)
  {
    OdDbDatabasePtr db;
    ASSERT_NO_THROW(db = readDrawing(drawingOf("AC1015", c.entity))) << c.name;
    // The first round checks the drawing as read from the case, and the second the copy written
    // from it, so a stray group must not turn into a radius by being written in another place.
    for (int round = 0; round < 2; ++round)
    {
      std::vector<OdDbEntityPtr> circles = modelEntities(db, OdDbCircle::desc());
      ASSERT_EQ(circles.size(), c.radius < 0.0 ? 0u : 1u) << c.name;
      if (!circles.empty())
        EXPECT_EQ(OdDbCirclePtr(OdDbCircle::cast(circles[0]))->radius(), c.radius) << c.name;
      ASSERT_NO_THROW(db = readDrawing(writeDrawing(db, db->originalFileVersion()))) << c.name << ", round " << round;
    }
  }
}
