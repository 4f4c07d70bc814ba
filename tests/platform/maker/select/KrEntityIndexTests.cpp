// The spatial index follows the drawing: appended, changed, erased and
// restored entities, and entities of blocks that are no layout.
#include "SelectionDrawing.h"

#include <maker/KrEntityIndex.h>

#include <algorithm>

namespace
{
class EntityIndex : public SelectionDrawing
{
public:
  std::vector<OdDbObjectId> query(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    std::vector<OdDbObjectId> ids;
    CKrEntityIndex::Of(db.get())->Query(db->getModelSpaceId(), OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y), ids);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void TearDown() override { CKrEntityIndex::Drop(db.get()); }
};

TEST_F(EntityIndex, FollowsTheChangesOfTheDrawing)
{
  const OdDbObjectId before = line(P(0, 0), P(1, 1));
  EXPECT_EQ(std::vector<OdDbObjectId>{before}, query(P(-1, -1), P(2, 2)));

  // Appended after the index was built.
  const OdDbObjectId after = circle(P(50, 50), 1);
  EXPECT_EQ(std::vector<OdDbObjectId>{after}, query(P(45, 45), P(55, 55)));

  // Moved away.
  OdDbEntityPtr moved = OdDbEntity::cast(before.safeOpenObject(OdDb::kForWrite));
  moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  moved.release();
  EXPECT_TRUE(query(P(-1, -1), P(2, 2)).empty());
  EXPECT_EQ(std::vector<OdDbObjectId>{before}, query(P(99, -1), P(102, 2)));

  // Erased and restored.
  after.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_TRUE(query(P(45, 45), P(55, 55)).empty());
  after.openObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(std::vector<OdDbObjectId>{after}, query(P(45, 45), P(55, 55)));
  EXPECT_EQ(2u, CKrEntityIndex::Of(db.get())->Size());
}

// An undo puts back the state before the mark: a line moved and then
// erased comes back where it was, a circle appended goes.
TEST_F(EntityIndex, UndoBringsBackWhatItRestores)
{
  const OdDbObjectId kept = line(P(0, 0), P(1, 1));
  EXPECT_EQ(1u, CKrEntityIndex::Of(db.get())->Size());
  db->startUndoRecord();
  OdDbEntityPtr moved = OdDbEntity::cast(kept.safeOpenObject(OdDb::kForWrite));
  moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  moved.release();
  EXPECT_EQ(std::vector<OdDbObjectId>{kept}, query(P(99, -1), P(102, 2)));
  kept.safeOpenObject(OdDb::kForWrite)->erase();
  const OdDbObjectId added = circle(P(50, 50), 1);
  EXPECT_TRUE(query(P(99, -1), P(102, 2)).empty());
  EXPECT_EQ(std::vector<OdDbObjectId>{added}, query(P(45, 45), P(55, 55)));
  db->startUndoRecord();
  db->undo();
  EXPECT_EQ(std::vector<OdDbObjectId>{kept}, query(P(-1, -1), P(2, 2)));
  EXPECT_TRUE(query(P(99, -1), P(102, 2)).empty());
  EXPECT_TRUE(query(P(45, 45), P(55, 55)).empty());
  EXPECT_EQ(1u, CKrEntityIndex::Of(db.get())->Size());
}

TEST_F(EntityIndex, HoldsOnlyTheEntitiesOfLayouts)
{
  const OdDbObjectId reference = blockReference(P(0, 0), 1.0);
  // The block's own circle is no entity of model space.
  EXPECT_EQ(std::vector<OdDbObjectId>{reference}, query(P(-10, -10), P(10, 10)));
  std::vector<OdDbObjectId> inside;
  CKrEntityIndex::Of(db.get())->QueryInside(db->getModelSpaceId(), OdGePoint2d(-4, -4), OdGePoint2d(4, 4), inside);
  EXPECT_TRUE(inside.empty());
}
} // namespace
