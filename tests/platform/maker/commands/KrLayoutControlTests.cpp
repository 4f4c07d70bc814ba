// Readying a drawing's sheet: a sheet without viewports gets one looking at
// the whole model; the model, sheets with viewports and unknown names are
// left as they are.
#include "CommandsTestSupport.h"

#include <kernel/KrResultCodes.h>

#include <maker/KrCommandsBase.h>

#include <kit/DbLayout.h>
#include <kit/DbViewport.h>

#include <gtest/gtest.h>

namespace
{
int viewportsIn(const OdDbObjectId& blockId)
{
  int count = 0;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    count += OdDbViewport::cast(it->entity().get()).isNull() ? 0 : 1;
  return count;
}

// An empty sheet gets its own viewport (number 1) over its limits and a
// first one onto the model inside them, 4% of the smaller side in from
// each edge.
TEST(KrLayoutControl, AnEmptySheetGetsItsOwnViewportAndOneInsideLookingAtTheModel)
{
  OdDbDatabasePtr db = newDrawing();
  {
    OdDbLayoutPtr sheet = OdDbLayout::cast(db->findLayoutNamed(L"Layout1").openObject(OdDb::kForWrite));
    sheet->setLimits(OdGePoint2d(0, 0), OdGePoint2d(400, 200));
  }
  db->setEXTMIN(OdGePoint3d(10, 20, 0));
  db->setEXTMAX(OdGePoint3d(50, 30, 0));
  int result = kKrResultNormal;
  const OdDbObjectId made = CKrLayoutControl::FixEmptyLayout(L"layout1", db, true, &result);
  EXPECT_EQ(result, kKrResultNormal);
  ASSERT_FALSE(made.isNull());
  OdDbViewportPtr viewport = OdDbViewport::cast(made.openObject());
  ASSERT_FALSE(viewport.isNull());
  EXPECT_EQ(viewport->ownerId(), db->getPaperSpaceId());
  EXPECT_EQ(viewport->number(), 2);
  EXPECT_EQ(viewport->centerPoint(), OdGePoint3d(200, 100, 0));
  EXPECT_DOUBLE_EQ(viewport->width(), 384.0);
  EXPECT_DOUBLE_EQ(viewport->height(), 184.0);
  EXPECT_EQ(viewport->viewCenter(), OdGePoint2d(30, 25));
  // The model is 40 by 10, the viewport wider than that: its width decides.
  EXPECT_DOUBLE_EQ(viewport->viewHeight(), 40.0 * 184.0 / 384.0);
  EXPECT_TRUE(viewport->isOn());
  viewport.release();
  OdDbObjectIdArray ids;
  OdDbLayout::cast(db->findLayoutNamed(L"Layout1").openObject())->getViewportArray(ids);
  ASSERT_EQ(2u, ids.size());
  OdDbViewportPtr own = OdDbViewport::cast(ids[0].openObject());
  EXPECT_EQ(own->number(), 1);
  EXPECT_DOUBLE_EQ(own->width(), 400.0);
  EXPECT_DOUBLE_EQ(own->height(), 200.0);
  own.release();
  // Readied once, the sheet is left as it is.
  EXPECT_TRUE(CKrLayoutControl::FixEmptyLayout(L"Layout1", db, false, &result).isNull());
  EXPECT_EQ(viewportsIn(db->getPaperSpaceId()), 2);
}

struct LeftAloneCase
{
  const char* what;
  const wchar_t* name;
  bool withDrawing;
  int result;
};

TEST(KrLayoutControl, TheModelAndWhatIsNoLayoutAreLeftAlone)
{
  const LeftAloneCase cases[] = {
    {"the model", L"Model", true, kKrResultNormal},
    {"no layout of that name", L"Nowhere", true, kKrResultError},
    {"no drawing", L"Layout1", false, kKrResultError},
  };
  for (const LeftAloneCase& c : cases)
  {
    OdDbDatabasePtr db = newDrawing();
    int result = kKrResultNormal;
    EXPECT_TRUE(CKrLayoutControl::FixEmptyLayout(c.name, c.withDrawing ? db.get() : nullptr, true, &result).isNull())
        << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(viewportsIn(db->getModelSpaceId()), 0) << c.what;
    EXPECT_EQ(viewportsIn(db->getPaperSpaceId()), 0) << c.what;
  }
  // Without a result to set, an unknown name is only left alone.
  EXPECT_TRUE(CKrLayoutControl::FixEmptyLayout(L"Nowhere", newDrawing(), true).isNull());
}
} // namespace
