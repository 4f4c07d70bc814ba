// Inference points: made on their locked layer with their mark, shown,
// hidden, offered to a hit test as tracking nodes, and cleared.
#include "documents/KrInferencePointManagerImpl.h"

#include <maker/KrInputPointManagerImpl.h>
#include <maker/KrViewImpl.h>

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/DbPoint.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbXrecord.h>
#include <kit/ResBuf.h>

#include <gtest/gtest.h>

namespace
{
// Every test starts with a fresh drawing that is already registered with the manager. The database
// is declared before the manager, so it is destroyed after it.
class InferencePoints : public ::testing::Test
{
public:
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    // The layer table and model space that the points need come from this call, so it precedes any
    // use of the manager.
    db->createDefaultSymbolTables();
    manager.AddDatabase(db.get());
  }

  // Returns the manager's own list, not a copy, so each call sees what Add and Clear have done.
  // Use it only while db is registered: a failed lookup is recorded but does not stop the
  // dereference.
  std::vector<OdDbObjectId>& ids()
  {
    std::vector<OdDbObjectId>* list = nullptr;
    EXPECT_TRUE(manager.GetEntities(db.get(), &list));
    return *list;
  }

  OdDbPointPtr point(size_t i) { return OdDbPoint::cast(ids().at(i).safeOpenObject()); }

  // Null when the drawing has no such layer or when the layer was erased; the tests use this to
  // tell whether the manager made it.
  OdDbObjectId layerId() const
  {
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject());
    return layers->getAt(CKrInferencePointManager::KR_POINTS_LAYER);
  }

  OdSmartPtr<OdDbDatabase> db;
  CKrInferencePointManagerImpl manager;
  CKrViewImpl view;
};

TEST_F(InferencePoints, AddMakesMarkedPointsOnTheLockedLayer)
{
  manager.Add(db.get(), OdGePoint3d(1, 2, 0));
  manager.Add(db.get(), OdGePoint3d(1, 2, 0));
  ASSERT_EQ(ids().size(), 2u) << "the same place twice gives two points";
  EXPECT_NE(ids()[0], ids()[1]);
  OdDbPointPtr first = point(0);
  EXPECT_EQ(first->position(), OdGePoint3d(1, 2, 0));
  EXPECT_EQ(first->ownerId(), db->getModelSpaceId());
  EXPECT_EQ(first->layerId(), layerId());
  // Extended data asked for by application name starts with an item holding that name, so the
  // first item is the one to compare.
  OdResBufPtr mark = first->xData(CKrInferencePointManager::KR_POINTS_XDATA_APP);
  ASSERT_FALSE(mark.isNull());
  EXPECT_EQ(mark->getString(), OdString(CKrInferencePointManager::KR_POINTS_XDATA_APP));
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId().safeOpenObject());
  EXPECT_TRUE(layer->isLocked());
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_FALSE(layer->isOff());
}

TEST_F(InferencePoints, DeletedLayerComesBackLocked)
{
  manager.Add(db.get(), OdGePoint3d(0, 0, 0));
  // The points go first, so that none is left on the layer when it is erased.
  manager.Clear(db.get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId().safeOpenObject(OdDb::kForWrite));
  layer->erase();
  ASSERT_TRUE(layerId().isNull());
  manager.Add(db.get(), OdGePoint3d(3, 3, 0));
  ASSERT_FALSE(layerId().isNull());
  EXPECT_TRUE(OdDbLayerTableRecord::cast(layerId().safeOpenObject())->isLocked());
}

TEST_F(InferencePoints, OnlyVisiblePointsAreOfferedToAHitTest)
{
  manager.Add(db.get(), OdGePoint3d(1, 0, 0));
  manager.Add(db.get(), OdGePoint3d(2, 0, 0));
  // Points offered through this object's hit test info turn up in its tracking base points, which
  // is where the test counts them.
  CKrInputPointManagerImpl input(nullptr);
  manager.AddTempPoints(db.get(), &view, &input.GetHitTestInfo());
  ASSERT_EQ(input.GetOtrackBasePoints().size(), 2u);
  EXPECT_EQ(input.GetOtrackBasePoints()[0].mode, CKrOsnapPoint::kOsModeNode);

  // Emptied so that the next count shows only what the following call offers.
  input.ClearOtrackBasePoints();
  // Hiding changes the visibility of the point entities but keeps them in the list, which is why
  // point(0) can still be opened and Show can bring both back.
  manager.Hide(db.get());
  EXPECT_EQ(point(0)->visibility(), OdDb::kInvisible);
  manager.AddTempPoints(db.get(), &view, &input.GetHitTestInfo());
  EXPECT_TRUE(input.GetOtrackBasePoints().empty()) << "hidden points are not offered";

  manager.Show(db.get(), &view);
  EXPECT_EQ(point(1)->visibility(), OdDb::kVisible);
  manager.AddTempPoints(db.get(), &view, &input.GetHitTestInfo());
  EXPECT_EQ(input.GetOtrackBasePoints().size(), 2u);

  input.ClearOtrackBasePoints();
  manager.AddTempPoints(db.get(), &view, nullptr);
  manager.AddTempPoints(db.get(), nullptr, &input.GetHitTestInfo());
  EXPECT_TRUE(input.GetOtrackBasePoints().empty()) << "no hit test or no view offers nothing";
}

TEST_F(InferencePoints, ClearErasesThePointsAndTheOlderDictionary)
{
  manager.Add(db.get(), OdGePoint3d(1, 0, 0));
  // The id is copied, because Clear empties the list it comes from.
  const OdDbObjectId made = ids()[0];
  manager.Clear(db.get());
  EXPECT_TRUE(ids().empty());
  EXPECT_TRUE(made.isErased());

  // An older drawing's dictionary goes even with no points made.
  OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbDictionaryPtr older = OdDbDictionary::createObject();
  // The dictionary joins the drawing before its entry does; only then does adding the entry give
  // it an id that can be checked later.
  const OdDbObjectId olderId = named->setAt(CKrInferencePointManager::KR_INFERENCE_POINTS, older.get());
  OdDbXrecordPtr entry = OdDbXrecord::createObject();
  const OdDbObjectId entryId = older->setAt(L"P1", entry.get());
  manager.Clear(db.get());
  EXPECT_TRUE(named->getAt(CKrInferencePointManager::KR_INFERENCE_POINTS).isNull());
  EXPECT_TRUE(olderId.isErased());
  // Erasing the dictionary must take its entries along, not just remove its name from the parent.
  EXPECT_TRUE(entryId.isErased());
}

TEST_F(InferencePoints, UnregisteredDrawingIsLeftAlone)
{
  OdSmartPtr<OdDbDatabase> other = OdDbDatabase::createObject();
  other->createDefaultSymbolTables();
  manager.Add(other.get(), OdGePoint3d(1, 1, 0));
  // The pointer starts at a real list, so finding it null afterwards proves that a failed lookup
  // resets it.
  std::vector<OdDbObjectId>* list = &ids();
  EXPECT_FALSE(manager.GetEntities(other.get(), &list));
  EXPECT_EQ(list, nullptr);
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(other->getLayerTableId().safeOpenObject());
  // Add must do nothing at all for an unregistered drawing, not even create the layer.
  EXPECT_TRUE(layers->getAt(CKrInferencePointManager::KR_POINTS_LAYER).isNull());

  manager.Add(db.get(), OdGePoint3d(0, 0, 0));
  manager.RemoveDatabase(db.get());
  EXPECT_FALSE(manager.GetEntities(db.get(), nullptr));
  // Registering the same drawing again starts with an empty list, although a point had been added
  // to it before.
  manager.AddDatabase(db.get());
  EXPECT_TRUE(ids().empty()) << "forgotten ids do not come back";
}
} // namespace
