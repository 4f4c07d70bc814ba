// Dimension variables per entity (overrides in the "ACAD" extended data over
// the style's values), the measurement texts they format, and arrowheads by name.
#include "support/Filing.h"

#include <kit/Db3PointAngularDimension.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDmUtil.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbFcf.h>
#include <kit/DbLeader.h>
#include <kit/DbRotatedDimension.h>

#include <cmath>
#include <functional>

namespace
{
// Checks which value a dimension, leader or tolerance reports for a style variable, and the text
// or geometry that follows from it. The fixture builds a database with a second style, and the
// tests set variables on entities, then read them back through the getters and through the raw
// extended data. Later tests attach a leader to a text, compare formatted lengths and angles with
// tables of expected strings, and look up arrowhead blocks. Entities join the database before they
// are given a style, since style ids belong to it.
const double kPi = 3.14159265358979323846;

// Each test gets its own database with two styles. Wide differs from the defaults in text height
// and arrow size, so a result shows where it came from: 0.18 is the default height, 3.5 is Wide's,
// and another number is an override.
struct DimensionStyleTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId standard, wide;

  void SetUp() override
  {
    db->createDefaultSymbolTables();
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite));
    standard = table->getAt(L"Standard");
    OdDbDimStyleTableRecordPtr w = OdDbDimStyleTableRecord::createObject();
    w->setName(L"Wide");
    w->setDimtxt(3.5);
    w->setDimasz(2.0);
    wide = table->add(w);
  }

  // The groups of the "DSTYLE" list: code, then the value's group code.
  static std::vector<std::pair<int, int>> dstyle(const OdDbObject* p)
  {
    // Walks the chain as a small state machine: a 1002 group with "{" opens the list and any other
    // 1002 closes it. Inside, a 1070 is taken as a variable's code and the group after it as its
    // value, so 1070/140 followed by 1040/5.0 gives (140, 1040).
    std::vector<std::pair<int, int>> out;
    OdResBufPtr rb = p->xData(L"ACAD");
    bool in = false;
    for (; !rb.isNull(); rb = rb->next())
    {
      if (rb->restype() == 1002)
        in = rb->getString() == L"{";
      else if (in && rb->restype() == 1070 && !rb->next().isNull())
      {
        out.push_back(std::make_pair(int(rb->getInt16()), rb->next()->restype()));
        // Steps onto the value so that the loop moves past it. Without this, an integer value,
        // itself a 1070 group, would be read as the next code.
        rb = rb->next();
      }
    }
    return out;
  }
};

TEST_F(DimensionStyleTest, VariablesComeFromTheOverrideElseTheStyleElseTheDefault)
{
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  EXPECT_EQ(p->dimtxt(), 0.18); // no style: the kit's default
  db->addOdDbObject(p);
  p->setDimensionStyle(wide);
  EXPECT_EQ(p->dimtxt(), 3.5);
  // Reading a style's value through the entity must not store it as an override.
  EXPECT_TRUE(dstyle(p).empty());
  p->setDimtxt(5.0);
  p->setDimtad(1);
  p->setDimse1(true);
  p->setDimpost(L"<> mm");
  p->setDimtxsty(db->getTextStyleStandardId());
  EXPECT_EQ(p->dimtxt(), 5.0);
  EXPECT_EQ(p->dimtad(), 1);
  EXPECT_TRUE(p->dimse1());
  EXPECT_EQ(p->dimpost(), OdString(L"<> mm"));
  EXPECT_EQ(p->dimtxsty(), db->getTextStyleStandardId());
  EXPECT_EQ(p->dimasz(), 2.0);
  // as files carry them: each value with the group of its kind
  const std::vector<std::pair<int, int>> expected = {{140, 1040}, {77, 1070}, {75, 1070}, {3, 1000}, {340, 1005}};
  // The comparison includes order: single setters append, so the pairs stand in the order of the
  // calls above.
  EXPECT_EQ(dstyle(p), expected);
  // setting again replaces in place
  p->setDimtxt(6.0);
  EXPECT_EQ(dstyle(p).size(), 5u);
  EXPECT_EQ(p->dimtxt(), 6.0);
  // other "ACAD" data stays untouched
  OdDbDimStyleTableRecordPtr copy = OdDbDimStyleTableRecord::createObject();
  // The record receives the effective values: the height 6.0 from the override, the arrow size 2.0
  // from Wide.
  p->getDimstyleData(copy);
  EXPECT_EQ(copy->dimtxt(), 6.0);
  EXPECT_EQ(copy->dimasz(), 2.0);
  EXPECT_EQ(copy->dimtad(), 1);
  copy->setDimtad(0);     // back to the style's value: no override
  copy->setDimgap(1.25);  // a new one
  // Writing a whole record back stores what differs from the style. Code 77 goes because 0 equals
  // Wide's value, 147 comes in for the gap, and the arrow size 2.0 still gets no entry.
  p->setDimstyleData(copy);
  // The list is rebuilt here, so the order is no longer that of the setters: the string comes
  // first, then the reals, the integers and the handle.
  const std::vector<std::pair<int, int>> after = {{3, 1000}, {140, 1040}, {147, 1040}, {75, 1070}, {340, 1005}};
  EXPECT_EQ(dstyle(p), after);
  EXPECT_EQ(p->dimtad(), 0);
  EXPECT_EQ(p->dimgap(), 1.25);
  p->removeDimstyleOverrides();
  // With no overrides left, the "ACAD" data itself is gone, not just emptied, and the height falls
  // back to Wide's 3.5.
  EXPECT_TRUE(p->xData(L"ACAD").isNull());
  EXPECT_EQ(p->dimtxt(), 3.5);
  EXPECT_THROW(p->setDimstyleData(static_cast<const OdDbDimStyleTableRecord*>(nullptr)), OdError);
}

TEST_F(DimensionStyleTest, OverridesReadFromAFileAreTheEntitysVariables)
{
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  db->addOdDbObject(p);
  // Builds the chain by hand as a file would hold it: application name, list name, opening brace,
  // code and value pairs, closing brace. Code 279 carries the text movement 1 and code 41 the
  // arrow size 1.5.
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  OdResBufPtr tail = head;
  for (OdResBufPtr rb : {OdResBuf::newRb(1000, OdString(L"DSTYLE")), OdResBuf::newRb(1002, OdString(L"{")),
                         OdResBuf::newRb(1070, OdInt32(279)), OdResBuf::newRb(1070, OdInt32(1)),
                         OdResBuf::newRb(1070, OdInt32(41)), OdResBuf::newRb(1040, 1.5),
                         OdResBuf::newRb(1002, OdString(L"}"))})
  {
    // Link first, then advance; head keeps the whole chain reachable while tail moves on.
    tail->setNext(rb);
    tail = rb;
  }
  p->setXData(head);
  EXPECT_EQ(p->dimtmove(), 1);
  EXPECT_NEAR(p->dimjogang(), kPi / 4, 1e-15); // not overridden: the style's 45 degrees
  // A setter must extend a list that came in as raw data without losing its entries; the arrow
  // size 1.5 is read again further down.
  p->setDimjogang(kPi / 2);
  EXPECT_EQ(p->dimjogang(), kPi / 2);
  // The accepted range is 5 to 90 degrees in radians, about 0.0873 to 1.5708, so 0.05 is too
  // small. A refused value leaves the previous one in place.
  EXPECT_THROW(p->setDimjogang(0.05), OdError);
  EXPECT_THROW(p->setDimjogang(kPi / 2 + 1e-6), OdError);
  EXPECT_EQ(p->dimjogang(), kPi / 2);
  p->setDimjogang(5.0 * kPi / 180.0); // both bounds are taken
  EXPECT_EQ(p->dimjogang(), 5.0 * kPi / 180.0);
  EXPECT_EQ(p->dimasz(), 1.5);
  // Overrides travel with the entity's extended data, so a clone reports them too.
  OdDbDimensionPtr q = OdDbDimension::cast(p->clone());
  ASSERT_FALSE(q.isNull());
  EXPECT_EQ(q->dimtmove(), 1);
  EXPECT_EQ(q->dimasz(), 1.5);
}

TEST_F(DimensionStyleTest, LeadersAndTolerancesKeepTheirVariablesTheSameWay)
{
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  db->addOdDbObject(leader);
  leader->setDimensionStyle(wide);
  EXPECT_EQ(leader->dimasz(), 2.0);
  leader->setDimldrblk(OdDbObjectId());
  leader->setDimasz(4.0);
  OdDbDimStyleTableRecordPtr data = OdDbDimStyleTableRecord::createObject();
  leader->getDimstyleData(data);
  EXPECT_EQ(data->dimasz(), 4.0);
  EXPECT_EQ(data->dimtxt(), 3.5);
  // One change in the record must add its own override and keep the earlier one, the arrow size
  // 4.0.
  data->setDimsah(true);
  leader->setDimstyleData(data);
  EXPECT_TRUE(leader->dimsah());
  EXPECT_EQ(leader->dimasz(), 4.0);

  OdDbFcfPtr fcf = OdDbFcf::createObject();
  db->addOdDbObject(fcf);
  fcf->setDimensionStyle(standard);
  fcf->setDimclrd(1);
  fcf->setDimscale(2.0);
  EXPECT_EQ(fcf->dimclrd(), 1);
  EXPECT_EQ(fcf->dimscale(), 2.0);
  EXPECT_EQ(fcf->dimensionStyleName(), OdString(L"Standard"));
  OdGeExtents3d ext;
  fcf->setText(L"%%v0.1");
  // Just the status is checked: a tolerance with overrides and text must be able to compute its
  // extents.
  ASSERT_EQ(fcf->getGeomExtents(ext), eOk);
}

TEST_F(DimensionStyleTest, TheTextFillAndTheJogAngleComeFromTheStyleOrTheEntitysOverride)
{
  {
    // The inner block lets go of the style opened for writing before a dimension reads from it.
    OdDbDimStyleTableRecordPtr w = OdDbDimStyleTableRecord::cast(wide.safeOpenObject(OdDb::kForWrite));
    w->setDimtfill(2);
    w->setDimtfillclr(5);
    w->setDimjogang(kPi / 3);
  }
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  EXPECT_EQ(p->dimtfill(), 0); // no style: the defaults
  EXPECT_EQ(p->dimtfillclr(), 0);
  EXPECT_NEAR(p->dimjogang(), kPi / 4, 1e-15);
  db->addOdDbObject(p);
  p->setDimensionStyle(wide);
  EXPECT_EQ(p->dimtfill(), 2);
  EXPECT_EQ(p->dimtfillclr(), 5);
  EXPECT_EQ(p->dimjogang(), kPi / 3);
  p->setDimtfill(1);
  p->setDimtfillclr(1);
  p->setDimjogang(kPi / 6);
  // 69 is the fill mode, 70 the fill colour and 50 the jog angle, which is a real and so takes a
  // 1040 group.
  const std::vector<std::pair<int, int>> expected = {{69, 1070}, {70, 1070}, {50, 1040}};
  EXPECT_EQ(dstyle(p), expected);
  EXPECT_EQ(p->dimtfill(), 1);
  EXPECT_EQ(p->dimtfillclr(), 1);
  EXPECT_EQ(p->dimjogang(), kPi / 6);

  // a leader's style data carries them both ways
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  db->addOdDbObject(leader);
  leader->setDimensionStyle(wide);
  OdDbDimStyleTableRecordPtr data = OdDbDimStyleTableRecord::createObject();
  leader->getDimstyleData(data);
  EXPECT_EQ(data->dimtfillclr(), 5);
  EXPECT_EQ(data->dimjogang(), kPi / 3);
  data->setDimtfillclr(6);
  data->setDimjogang(kPi / 2);
  leader->setDimstyleData(data);
  EXPECT_EQ(leader->dimtfillclr(), 6);
  EXPECT_EQ(leader->dimjogang(), kPi / 2);
  // The fill mode was not changed in the record, so it still equals the style's 2.
  EXPECT_EQ(leader->dimtfill(), 2);
  EXPECT_THROW(leader->setDimjogang(0.0), OdError);
}

TEST_F(DimensionStyleTest, LeadersTakeTheirAnnotationAndItsPlace)
{
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(OdGePoint3d(0, 0, 0));
  leader->appendVertex(OdGePoint3d(4, 3, 0));
  ms->appendOdDbEntity(leader);
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setLocation(OdGePoint3d(5, 3, 0));
  text->setTextHeight(2.5);
  text->setWidth(10.0);
  const OdDbObjectId textId = ms->appendOdDbEntity(text);
  // Lets go of the text before the leader has to reach it through its id.
  text.release();
  EXPECT_THROW(leader->attachAnnotation(OdDbObjectId()), OdError);
  // An id that exists is not enough: a block table record is no annotation and is refused like the
  // null id.
  EXPECT_THROW(leader->attachAnnotation(ms->objectId()), OdError);
  leader->attachAnnotation(textId);
  EXPECT_EQ(leader->annoType(), OdDbLeader::kMText);
  EXPECT_EQ(leader->annotationObjId(), textId);
  EXPECT_EQ(leader->annoHeight(), 2.5);
  EXPECT_EQ(leader->annoWidth(), 10.0);
  // The offset is the text's location minus the last vertex: (5, 3, 0) - (4, 3, 0) = (1, 0, 0).
  EXPECT_EQ(leader->annotationOffset(), OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(leader->hasHookLine()); // the last segment is not horizontal
  EXPECT_TRUE(leader->isHookLineOnHorizontalDirection());
  {
    OdRxObjectPtrArray parts;
    ASSERT_EQ(leader->explode(parts), eOk);
    ASSERT_EQ(parts.size(), 3u); // the segment, the hook line and the arrowhead
    OdDbLinePtr hook = OdDbLine::cast(parts[1]);
    ASSERT_FALSE(hook.isNull());
    EXPECT_EQ(hook->startPoint(), OdGePoint3d(4, 3, 0));
    // The hook line starts at the last vertex and runs along x towards the text, as long as the
    // scaled arrow size.
    EXPECT_EQ(hook->endPoint(), OdGePoint3d(4 + leader->dimasz() * leader->dimscale(), 3, 0));
  }
  leader->detachAnnotation();
  EXPECT_EQ(leader->annoType(), OdDbLeader::kNoAnno);
  // Two vertices mean indexes 0 and 1. Setting past the end returns false, while reading past it
  // throws.
  EXPECT_FALSE(leader->setVertexAt(2, OdGePoint3d()));
  EXPECT_THROW(leader->vertexAt(5), OdError);
  leader->setPlane(OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis));
  // Changing the plane carries the existing vertices onto it, so z goes from 0 to 1 while x and y
  // stay.
  EXPECT_EQ(leader->vertexAt(1), OdGePoint3d(4, 3, 1));
  OdRxObjectPtrArray parts;
  ASSERT_EQ(leader->explode(parts), eOk);
  // Without an annotation the hook line disappears, which leaves one part fewer than before.
  EXPECT_EQ(parts.size(), 2u); // the segment and the arrowhead
}

struct FormatCase
{
  const char* name;
  // Applied after the style is assigned, so what it sets counts as an override on the Standard
  // style.
  std::function<void(OdDbDimension*)> set;
  double value; // what the rotated dimension measures
  const wchar_t* text;
};

TEST_F(DimensionStyleTest, FormatsLengthsByTheUnitsPrecisionAndTexts)
{
  // Some results worked through: 2.3 rounded to steps of 0.5 is 2.5; 2.5 times the factor 10 is
  // 25. For fractions the precision is a power of two, so 3 means eighths (2.375 is 2 3/8) and 2
  // means quarters (30.25 inches is 2'-6 1/4"). A dimpost without "<>" is a suffix, and an own
  // text of one blank suppresses the text.
  const FormatCase cases[] = {
    {"decimal", [](OdDbDimension* d) { d->setDimdec(3); }, 12.5, L"12.500"},
    {"trailing zeros suppressed", [](OdDbDimension* d) { d->setDimzin(8); }, 12.5, L"12.5"},
    {"leading zero suppressed", [](OdDbDimension* d) { d->setDimzin(4); d->setDimdec(2); }, 0.5, L".50"},
    {"comma separator", [](OdDbDimension* d) { d->setDimdsep(','); d->setDimdec(1); }, 2.26, L"2,3"},
    {"rounding", [](OdDbDimension* d) { d->setDimrnd(0.5); d->setDimdec(1); }, 2.3, L"2.5"},
    {"linear factor", [](OdDbDimension* d) { d->setDimlfac(10.0); d->setDimdec(0); }, 2.5, L"25"},
    {"scientific", [](OdDbDimension* d) { d->setDimlunit(1); d->setDimdec(2); }, 1250.0, L"1.25E+03"},
    {"fractional", [](OdDbDimension* d) { d->setDimlunit(5); d->setDimdec(3); }, 2.375, L"2 3/8"},
    {"architectural", [](OdDbDimension* d) { d->setDimlunit(4); d->setDimdec(2); }, 30.25, L"2'-6 1/4\""},
    {"engineering", [](OdDbDimension* d) { d->setDimlunit(3); d->setDimdec(1); }, 30.26, L"2'-6.3\""},
    {"suffix", [](OdDbDimension* d) { d->setDimpost(L" mm"); d->setDimdec(0); }, 40.0, L"40 mm"},
    {"prefix and suffix", [](OdDbDimension* d) { d->setDimpost(L"ca. <> m"); d->setDimdec(0); }, 40.0, L"ca. 40 m"},
    {"own text", [](OdDbDimension* d) { d->setDimensionText(L"Gap"); }, 40.0, L"Gap"},
    {"own text around", [](OdDbDimension* d) { d->setDimensionText(L"<> typ."); d->setDimdec(0); }, 40.0, L"40 typ."},
    {"no text", [](OdDbDimension* d) { d->setDimensionText(L" "); }, 40.0, L""},
  };
  for (const FormatCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
    db->addOdDbObject(p);
    p->setDimensionStyle(standard);
    // The first point and the rotation keep their defaults, so the x coordinate is the measured
    // length.
    p->setXLine2Point(OdGePoint3d(c.value, 0, 0));
    c.set(p);
    EXPECT_EQ(p->formattedMeasurement(), OdString(c.text));
  }
}

TEST_F(DimensionStyleTest, FormatsAnglesByTheirUnitsAndPrecision)
{
  // Unit 0 is decimal degrees, 1 degrees with minutes and seconds, 2 gradians, 3 radians. For unit
  // 1 the precision picks the parts shown: 30.5125 degrees at precision 4 is 30 degrees and 0.5125
  // * 60 = 30.75 minutes, hence 30'45".
  struct Case
  {
    OdInt16 unit, precision;
    double degrees;
    const wchar_t* text;
  } cases[] = {
    {0, 0, 90.0, L"90%%d"},     {0, 2, 45.5, L"45.50%%d"},      {1, 0, 30.0, L"30%%d"},
    {1, 2, 30.5, L"30%%d30'"}, {1, 4, 30.5125, L"30%%d30'45\""}, {2, 1, 90.0, L"100.0g"},
    {3, 3, 180.0, L"3.142r"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.degrees);
    OdDb3PointAngularDimensionPtr p = OdDb3PointAngularDimension::createObject();
    db->addOdDbObject(p);
    p->setDimensionStyle(standard);
    p->setDimaunit(c.unit);
    p->setDimadec(c.precision);
    const double a = c.degrees * kPi / 180.0;
    p->setXLine1Point(OdGePoint3d(1, 0, 0));
    p->setXLine2Point(OdGePoint3d(std::cos(a), std::sin(a), 0));
    // The arc point lies on the bisector, which selects the angle to measure; on the other side a
    // 90 degree case would measure 270.
    p->setArcPoint(OdGePoint3d(std::cos(a / 2), std::sin(a / 2), 0));
    EXPECT_NEAR(p->measurement(), a, 1e-12);
    EXPECT_EQ(p->formattedMeasurement(), OdString(c.text));
  }
}
}

namespace
{
TEST_F(DimensionStyleTest, ArrowheadsByNameMakeTheirBlockOnceAndNameItBack)
{
  EXPECT_TRUE(OdDmUtil::getArrowId(L"", db).isNull());
  EXPECT_TRUE(OdDmUtil::getArrowId(L"closedfilled", db).isNull()); // the default arrowhead
  const OdDbObjectId dot = OdDmUtil::getArrowId(L"DOT", db);
  ASSERT_FALSE(dot.isNull());
  // Names match without regard to case, and the second lookup must find the first block instead of
  // adding another.
  EXPECT_EQ(OdDmUtil::getArrowId(L"Dot", db), dot);
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(dot.safeOpenObject());
    EXPECT_EQ(block->getName(), OdString(L"_Dot"));
    EXPECT_FALSE(block->entityIds().isEmpty());
  }
  EXPECT_EQ(OdDmUtil::arrowName(dot), OdString(L"Dot"));
  // Given a name instead of an id, it drops the underscore and restores the usual spelling.
  EXPECT_EQ(OdDmUtil::arrowName(OdString(L"_OPEN30")), OdString(L"Open30"));
  EXPECT_EQ(OdDmUtil::arrowName(OdDbObjectId()), OdString());
  // every built-in arrowhead but the default gets a block
  for (const wchar_t* name : {L"ArchTick", L"BoxBlank", L"BoxFilled", L"Closed", L"ClosedBlank", L"DatumBlank",
                              L"DatumFilled", L"DotBlank", L"DotSmall", L"Small", L"Integral", L"Oblique", L"Open",
                              L"Open30", L"Origin", L"Origin2", L"Open90", L"None"})
  {
    SCOPED_TRACE(OdAnsiString(OdString(name)).c_str());
    EXPECT_TRUE(OdDmUtil::isBuiltInArrow(name));
    const OdDbObjectId id = OdDmUtil::getArrowId(name, db);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(OdDmUtil::arrowName(id), OdString(name));
  }
  // a block of the drawing is a user arrowhead; other names find nothing
  OdDbBlockTableRecordPtr user = OdDbBlockTableRecord::createObject();
  user->setName(L"Flag");
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId flag = blocks->add(user);
  // The block table was opened for writing, so it is let go before the lookups below need it.
  blocks.release();
  user.release();
  EXPECT_EQ(OdDmUtil::getArrowId(L"flag", db), flag);
  EXPECT_EQ(OdDmUtil::arrowName(flag), OdString(L"Flag"));
  // An unknown name gives a null id, the same result as the default arrowhead, so a caller cannot
  // tell them apart by the id alone.
  EXPECT_TRUE(OdDmUtil::getArrowId(L"Missing", db).isNull());
  EXPECT_FALSE(OdDmUtil::isBuiltInArrow(L"Flag"));
  EXPECT_THROW(OdDmUtil::getArrowId(L"Dot", nullptr), OdError);
}

TEST(DimensionFit, TheOldDimfitFollowsTheFitAndTheTextMovement)
{
  // With text movement 0 the fit value passes through unchanged; movement 1 gives 4 and movement 2
  // gives 5, whatever fit is paired with them here.
  struct Case
  {
    OdInt16 atfit, tmove, dimfit;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {3, 1, 4}, {0, 1, 4}, {3, 2, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(OdDmUtil::dimfit(c.atfit, c.tmove), c.dimfit) << c.atfit << " " << c.tmove;
}
}
