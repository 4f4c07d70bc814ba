// The registry of entity kinds: a facet is the one of the nearest class that
// has one, rows added later are found, and R12 files hold the types they
// always held.
#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbCurve.h>
#include <kit/DbEntityKind.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbText.h>

#include <gtest/gtest.h>

namespace kindtest
{
class TestFacet : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(TestFacet);

public:
  explicit TestFacet(int number = 0) : number(number) {}
  int number;
};
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(TestFacet, OdRxObject)

OdStaticRxObject<TestFacet> s_curve(1), s_circle(2), s_text(3);
const OdDbKindFacets<TestFacet>::Row s_curveRow(&OdDbCurve::desc, s_curve);
const OdDbKindFacets<TestFacet>::Row s_circleRow(&OdDbCircle::desc, s_circle);
} // namespace kindtest

namespace
{
using kindtest::TestFacet;
typedef OdDbKindFacets<TestFacet> Facets;

int facetNumberOf(OdRxClass* cls)
{
  const TestFacet* facet = Facets::of(cls);
  return facet ? facet->number : 0;
}

TEST(EntityKinds, AFacetIsTheOneOfTheNearestClassThatHasOne)
{
  const struct
  {
    const char* name;
    OdRxClass* cls;
    int facet; // 0: none
  } cases[] = {
      {"its own class's", OdDbCircle::desc(), 2},
      {"a base class's", OdDbArc::desc(), 1},
      {"a base class's again", OdDbLine::desc(), 1},
      {"the class of the row", OdDbCurve::desc(), 1},
      {"none above the rows", OdDbEntity::desc(), 0},
      {"none beside them", OdDbPoint::desc(), 0},
      {"none of no class", nullptr, 0},
  };
  // Twice: the second round answers from what the thread kept.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases)
      EXPECT_EQ(facetNumberOf(c.cls), c.facet) << c.name << ", round " << round;
}

TEST(EntityKinds, ARowAddedLaterIsFoundAtTheNextLookUp)
{
  static const Facets::Row* later = nullptr;
  if (!later)
  {
    EXPECT_EQ(facetNumberOf(OdDbText::desc()), 0);
    // As a module loaded later adds its rows.
    static const Facets::Row row(&OdDbText::desc, kindtest::s_text);
    later = &row;
  }
  EXPECT_EQ(facetNumberOf(OdDbText::desc()), 3);
  EXPECT_EQ(facetNumberOf(OdDbCircle::desc()), 2);
}

TEST(EntityKinds, R12FilesHoldTheTypesTheyAlwaysHeld)
{
  for (const OdChar* type : {L"LINE", L"POINT", L"CIRCLE", L"ARC", L"TRACE", L"SOLID", L"TEXT", L"SHAPE", L"INSERT",
                             L"ATTDEF", L"ATTRIB", L"POLYLINE", L"VERTEX", L"SEQEND", L"3DFACE", L"VIEWPORT",
                             L"DIMENSION"})
    EXPECT_TRUE(OdDbEntityKind::isR12Type(type)) << OdString(type).toUtf8();
  // Later kinds, dimensions of later types among them, and what is no type.
  for (const OdChar* type : {L"LWPOLYLINE", L"ELLIPSE", L"SPLINE", L"MTEXT", L"HATCH", L"LEADER", L"WIPEOUT",
                             L"IMAGE", L"REGION", L"ARC_DIMENSION", L"LARGE_RADIAL_DIMENSION", L"ACAD_TABLE",
                             L"BLOCK", L"line", L""})
    EXPECT_FALSE(OdDbEntityKind::isR12Type(type)) << OdString(type).toUtf8();
}
} // namespace
