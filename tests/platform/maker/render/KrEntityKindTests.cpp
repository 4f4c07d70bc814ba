// The view's facets of the entity kinds: every kind it draws has one, kinds
// derived from a drawn kind draw as it, and the kinds it does not draw have none.
#include "KrEntityKind.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbFcf.h>
#include <kit/DbHatch.h>
#include <kit/DbLeader.h>
#include <kit/DbLine.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbMText.h>
#include <kit/DbMline.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolyline.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRay.h>
#include <kit/DbRegion.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbShape.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbTable.h>
#include <kit/DbText.h>
#include <kit/DbTrace.h>
#include <kit/DbViewport.h>
#include <kit/DbXline.h>

#include <gtest/gtest.h>

namespace
{
const KrEntityKind* facetOf(OdRxClass* cls) { return KrEntityKinds::of(cls); }

TEST(EntityKindFacets, EveryKindTheViewDrawsHasOneAndDerivedKindsShareTheirBasesOne)
{
  const struct
  {
    const char* name;
    OdRxClass* kind;
    OdRxClass* drawnAs; // null: its own
  } cases[] = {
      {"line", OdDbLine::desc(), nullptr},
      {"polyline", OdDbPolyline::desc(), nullptr},
      {"circle", OdDbCircle::desc(), nullptr},
      {"arc", OdDbArc::desc(), nullptr},
      {"curve", OdDbCurve::desc(), nullptr},
      {"ellipse", OdDbEllipse::desc(), nullptr},
      {"spline", OdDbSpline::desc(), OdDbCurve::desc()},
      {"old-style polyline", OdDb2dPolyline::desc(), nullptr},
      {"3-D polyline", OdDb3dPolyline::desc(), nullptr},
      {"ray", OdDbRay::desc(), OdDbCurve::desc()},
      {"infinite line", OdDbXline::desc(), OdDbCurve::desc()},
      {"point", OdDbPoint::desc(), nullptr},
      {"solid", OdDbSolid::desc(), nullptr},
      {"trace", OdDbTrace::desc(), nullptr},
      {"face", OdDbFace::desc(), nullptr},
      {"hatch", OdDbHatch::desc(), nullptr},
      {"wipeout", OdDbWipeout::desc(), nullptr},
      {"text", OdDbText::desc(), nullptr},
      {"attribute", OdDbAttribute::desc(), OdDbText::desc()},
      {"attribute definition", OdDbAttributeDefinition::desc(), OdDbText::desc()},
      {"multi-line text", OdDbMText::desc(), nullptr},
      {"dimension", OdDbDimension::desc(), nullptr},
      {"rotated dimension", OdDbRotatedDimension::desc(), OdDbDimension::desc()},
      {"aligned dimension", OdDbAlignedDimension::desc(), OdDbDimension::desc()},
      {"arc dimension", OdDbArcDimension::desc(), OdDbDimension::desc()},
      {"leader", OdDbLeader::desc(), nullptr},
      {"block reference", OdDbBlockReference::desc(), nullptr},
      {"multiple insert", OdDbMInsertBlock::desc(), OdDbBlockReference::desc()},
      {"table", OdDbTable::desc(), OdDbBlockReference::desc()},
  };
  for (const auto& c : cases)
  {
    const KrEntityKind* facet = facetOf(c.kind);
    ASSERT_NE(facet, nullptr) << c.name;
    if (c.drawnAs)
      EXPECT_EQ(facet, facetOf(c.drawnAs)) << c.name;
  }
  // A leader is a curve but shows its pieces.
  EXPECT_NE(facetOf(OdDbLeader::desc()), facetOf(OdDbCurve::desc()));
}

// Both renderers sample a curve along its parameter by how it runs.
TEST(EntityKindFacets, CurvesTellHowTheirParameterRuns)
{
  typedef KrEntityKind::Parameter Parameter;
  const struct
  {
    OdRxClass* kind;
    Parameter parameter;
  } cases[] = {
      {OdDbCircle::desc(), Parameter::kAngle},    {OdDbArc::desc(), Parameter::kAngle},
      {OdDbEllipse::desc(), Parameter::kAngle},   {OdDbPolyline::desc(), Parameter::kVertex},
      {OdDb2dPolyline::desc(), Parameter::kVertex}, {OdDb3dPolyline::desc(), Parameter::kVertex},
      {OdDbSpline::desc(), Parameter::kOther},    {OdDbLine::desc(), Parameter::kOther},
      {OdDbRay::desc(), Parameter::kOther},
  };
  for (const auto& c : cases)
  {
    const KrEntityKind* facet = facetOf(c.kind);
    ASSERT_NE(facet, nullptr) << c.kind->name().toUtf8();
    EXPECT_EQ(facet->parameter(), c.parameter) << c.kind->name().toUtf8();
  }
}

TEST(EntityKindFacets, KindsTheViewDoesNotDrawHaveNone)
{
  for (OdRxClass* kind : {OdDbEntity::desc(), OdDbViewport::desc(), OdDbRasterImage::desc(), OdDbRegion::desc(),
                          OdDbMline::desc(), OdDbShape::desc(), OdDbPolyFaceMesh::desc(), OdDbFcf::desc(),
                          OdDbProxyEntity::desc()})
    EXPECT_EQ(facetOf(kind), nullptr) << kind->name().toUtf8();
}
} // namespace
