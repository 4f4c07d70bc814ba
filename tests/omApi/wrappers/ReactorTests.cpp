// The reactor that ties a wrapper to its object, and the lookup through it:
// one wrapper per object and class, made on demand, gone with its object.
#include "WrapperFixture.h"

#include "blocks/omModel_o.h"
#include "object/omDictionary_o.h"
#include "object/omEntityReactor.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/OdError.h>

namespace
{
using ReactorTest = WrapperFixture;

OdResult codeOf(void (*call)())
{
  try
  {
    call();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}

TEST_F(ReactorTest, RegisteringTwiceOrCreatingUnregisteredRaisesTheKitsErrors)
{
  EXPECT_EQ(codeOf(&omEntityReactor::rxInit), eExtendedError);
  omEntityReactor::rxUninit();
  EXPECT_EQ(codeOf(&omEntityReactor::rxUninit), eNotInitializedYet);
  EXPECT_EQ(codeOf([] { omEntityReactor::createObject(); }), eNotInitializedYet);
  omEntityReactor::rxInit();
  EXPECT_FALSE(omEntityReactor::createObject().isNull());
}

TEST_F(ReactorTest, TheLookupMakesOneWrapperPerObjectAndFindsItAgain)
{
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  omLine_o* first = line(id);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getOmParent(), document.get());
  EXPECT_EQ(first->getOmType(), static_cast<omObjectType_e>(21));
  EXPECT_EQ(line(id), first);
  EXPECT_EQ(childCount(), 1);
  EXPECT_EQ(id.safeOpenObject()->getTransientReactors().size(), 1u);

  omObject* found = nullptr;
  EXPECT_TRUE(omWrapperLookup::FindomObjectByHandle<omLine_o>(id, &found));
  EXPECT_EQ(found, first);
  EXPECT_FALSE(omWrapperLookup::FindomObjectByHandle<omDictionary_o>(id, &found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(line(OdDbObjectId()), nullptr);
}

// Asking again for an erased object, or for an object that also carries a
// wrapper of another class, finds the wrapper already made.
TEST_F(ReactorTest, RepeatedLookupsOfErasedOrSharedObjectsLeaveOneWrapper)
{
  const OdDbObjectId erased = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  erase(erased);
  omLine_o* first = line(erased);
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 10000; ++i)
    ASSERT_EQ(line(erased), first) << i;
  EXPECT_EQ(childCount(), 1);

  // The model wrapper opens any object; its reactor comes first on the dictionary.
  const OdDbObjectId shared = db->getNamedObjectsDictionaryId();
  new omModel_o(document.get(), shared);
  omDictionary_o* other = omDocument_o::getOmObject<omDictionary_o>(shared, document.get());
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(omDocument_o::getOmObject<omDictionary_o>(shared, document.get()), other);
  EXPECT_EQ(childCount(), 3);
  EXPECT_EQ(shared.safeOpenObject()->getTransientReactors().size(), 2u);
}

TEST_F(ReactorTest, AWrapperGoesWithItsObjectAndTakesOnlyItsOwnReactorOff)
{
  OdDbDatabasePtr other = newDrawing();
  OdDbLinePtr kept = OdDbLine::createObject();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr model = other->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = model->appendOdDbEntity(kept.get());
  }
  kept = nullptr;
  omLine_o* a = new omLine_o(document.get(), id);
  omLine_o* b = new omLine_o(document.get(), id);
  EXPECT_EQ(id.safeOpenObject()->getTransientReactors().size(), 2u);
  delete a;
  EXPECT_EQ(id.safeOpenObject()->getTransientReactors().size(), 1u);
  EXPECT_EQ(omEntityReactor::find(id.safeOpenObject().get())->GetOmObject(), b);
  EXPECT_EQ(childCount(), 1);
  other = nullptr;  // the drawing leaves memory with its objects: b goes with its line
  EXPECT_EQ(childCount(), 0);
}

// After a swap of ids each wrapper still opens its own object, under the new id.
TEST_F(ReactorTest, WrappersFollowTheirObjectsWhenTheKitSwapsTheirIds)
{
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  omLine_o* first = line(a);
  omLine_o* second = line(b);
  a.safeOpenObject(OdDb::kForWrite)->swapIdWith(b);
  EXPECT_EQ(first->GetObjectId(), b);
  EXPECT_EQ(second->GetObjectId(), a);
  double length = 0;
  ASSERT_EQ(first->GetLength(&length), 1);
  EXPECT_DOUBLE_EQ(length, 1.0);
  ASSERT_EQ(second->GetLength(&length), 1);
  EXPECT_DOUBLE_EQ(length, 2.0);
}

TEST_F(ReactorTest, AWrapperWithoutADocumentGetsNoReactor)
{
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  std::unique_ptr<omLine_o> loose(omDocument_o::getOmObject<omLine_o>(id, nullptr));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->getOmParent(), nullptr);
  EXPECT_TRUE(id.safeOpenObject()->getTransientReactors().empty());
  EXPECT_NE(line(id), loose.get());
}
} // namespace
