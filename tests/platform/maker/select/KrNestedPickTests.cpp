// Picks into block references: the path from the picked reference to the
// innermost entity (through nested references, or to an attribute) and the
// placement of that entity in the world.
#include "SelectionDrawing.h"

#include <maker/KrNestedPick.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbAttribute.h>

#include <functional>

namespace
{
// A point (x, y) of INNER lies at (100 + 2x, 100 + 2(y + 5)) in the world, so its line runs from
// (100, 110) to (120, 110). The picks and placements in the tests follow from this.
class NestedPick : public SelectionDrawing
{
public:
  void SetUp() override
  {
    SelectionDrawing::SetUp();
    // INNER: a line along x; OUTER: INNER raised by 5 and a circle.
    // OUTER is placed at (100, 100) twice as large, with an attribute.
    const OdDbObjectId inner = block(L"INNER");
    innerLine = line(P(0, 0), P(10, 0), inner);
    const OdDbObjectId outer = block(L"OUTER");
    innerRef = reference(inner, P(0, 5), 1.0, outer);
    // Lands at (200, 100) with radius 4, which puts the pick point (200, 104) on the curve.
    outerCircle = circle(P(50, 0), 2.0, outer);
    outerRef = reference(outer, P(100, 100), 2.0);
    OdDbBlockReferencePtr placed = OdDbBlockReference::cast(outerRef.safeOpenObject(OdDb::kForWrite));
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(L"NUMBER");
    attribute->setTextString(L"42");
    attribute->setHeight(2.0);
    // Given in world coordinates: the reference's position and scale are not applied to it, and
    // the pick at (301, 101) finds it there.
    attribute->setPosition(P(300, 100));
    attribute->setLayer(db->getLayerZeroId());
    tag = placed->appendAttribute(attribute.get());
    // Lets go of the reference, open for writing until here, before another entity is added.
    placed.release();
    plain = line(P(0, -50), P(10, -50));
  }
  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  // Without an owner a null id goes on to add(), as for the outer reference; a nested reference
  // names the block record that holds it.
  OdDbObjectId reference(const OdDbObjectId& blockId, const OdGePoint3d& at, double scale,
                         const OdDbObjectId& owner = OdDbObjectId())
  {
    OdDbBlockReferencePtr entity = OdDbBlockReference::createObject();
    entity->setBlockTableRecord(blockId);
    entity->setPosition(at);
    entity->setScaleFactors(OdGeScale3d(scale, scale, scale));
    return add(entity.get(), owner);
  }
  OdDbObjectId innerLine, innerRef, outerCircle, outerRef, tag, plain;
};

TEST_F(NestedPick, APickFollowsTheReferencesToTheInnermostEntity)
{
  const struct
  {
    const char* name;
    OdGePoint3d at;
    // Ordered from the picked reference inwards. The ids belong to the fixture, so each row reads
    // them through it.
    std::function<OdDbObjectIdArray(NestedPick&)> path;
    // Where the entity's own origin and the point (10, 0) lie in the world.
    OdGePoint3d origin, tenAlongX;
  } cases[] = {
      {"two references deep", P(110, 110), [](NestedPick& t) { return OdDbObjectIdArray{t.outerRef, t.innerRef, t.innerLine}; },
       P(100, 110), P(120, 110)},
      {"one reference deep", P(200, 104), [](NestedPick& t) { return OdDbObjectIdArray{t.outerRef, t.outerCircle}; },
       P(100, 100), P(120, 100)},
      {"an attribute lies in the world", P(301, 101), [](NestedPick& t) { return OdDbObjectIdArray{t.outerRef, t.tag}; },
       P(0, 0), P(10, 0)},
      {"an entity of the space", P(5, -50), [](NestedPick& t) { return OdDbObjectIdArray{t.plain}; }, P(0, 0),
       P(10, 0)},
  };
  for (const auto& c : cases)
  {
    // The second argument asks for nested picks; the test below passes false and gets an empty
    // path.
    CKrSelectionSetImplPrivate set(nullptr, true, true, db.get());
    ASSERT_TRUE(set.SelectByPoint(c.at, 0.5, nullptr, nullptr, true)) << c.name;
    const OdDbObjectIdArray expected = c.path(*this);
    EXPECT_EQ(OdDbObjectIdArray{expected[0]}, set.GetIdArray()) << c.name << ": the set holds the top entity";
    const CKrSelectionRecord* record = set.GetEntityData(0);
    // Stops on null, since the record is dereferenced next.
    ASSERT_NE(nullptr, record) << c.name;
    EXPECT_EQ(CKrSelectionRecord::kPick, record->method) << c.name;
    EXPECT_EQ(expected, record->path) << c.name;
    // Combines the references on the path but not the innermost entity's own geometry: for the
    // circle, (0, 0) goes to (100, 100), the origin of OUTER, and not to the circle's centre. For
    // an attribute the matrix leaves points where they are, although a scaled reference precedes
    // it on the path.
    const OdGeMatrix3d placement = KrNestedPathTransform(record->path);
    EXPECT_TRUE((placement * P(0, 0)).isEqualTo(c.origin)) << c.name;
    EXPECT_TRUE((placement * P(10, 0)).isEqualTo(c.tenAlongX)) << c.name;
  }
}

TEST_F(NestedPick, APickThatIsNotNestedKeepsNoPath)
{
  CKrSelectionSetImplPrivate set(nullptr, false, true, db.get());
  ASSERT_TRUE(set.SelectByPoint(P(110, 110), 0.5, nullptr, nullptr, true));
  // The pick still leaves a record; it is the path inside it that stays empty.
  ASSERT_NE(nullptr, set.GetEntityData(0));
  EXPECT_TRUE(set.GetEntityData(0)->path.isEmpty());
  // Nothing of the block near the point: the reference alone.
  EXPECT_EQ(OdDbObjectIdArray{outerRef}, KrNestedPickPath(outerRef, OdGePoint2d(500, 500), 0.5));
  // A null id gives an empty path, not a path holding a null id.
  EXPECT_TRUE(KrNestedPickPath(OdDbObjectId(), OdGePoint2d(110, 110), 0.5).isEmpty());
}
} // namespace
