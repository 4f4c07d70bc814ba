// A C add-in (the kit module SelsetAddinChecks, kernel and kit headers only)
// selects with a filter and erases the set's entities; UNDO brings them back.
#include "ZPTFixtures.h"

#include "selsetaddin/SelsetAddinCalls.h"

#include <kernel/KrDatabase.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>

#include <dlfcn.h>

namespace
{
const OdString kModule = L"SelsetAddinChecks";

class SelsetAddin : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    if (HasFatalFailure())
      return;
    odrxAddModuleFolder(OdString::fromUtf8(SELSET_ADDIN_DIR));
    m_module = odrxDynamicLinker()->loadApp(kModule, true);
    ASSERT_FALSE(m_module.isNull());
    m_handle = dlopen(SELSET_ADDIN_DIR "/SelsetAddinChecks.tx", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, m_handle) << dlerror();
  }
  void TearDown() override
  {
    if (m_handle)
      dlclose(m_handle);
    m_module.release();
    odrxDynamicLinker()->unloadModule(kModule);
    odrxRemoveModuleFolder(OdString::fromUtf8(SELSET_ADDIN_DIR));
    ZPTDrawing::TearDown();
  }
  OdDbObjectId add(const OdDbEntityPtr& entity)
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(entity.get());
  }
  OdDbObjectId line(double y)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(0, y, 0));
    l->setEndPoint(OdGePoint3d(10, y, 0));
    return add(l);
  }

  OdRxModulePtr m_module;
  void* m_handle = nullptr;
};

TEST_F(SelsetAddin, FilteredSetErasedInOneUndoStep)
{
  auto erase = reinterpret_cast<SelsetAddinErase>(dlsym(m_handle, "selsetAddinErase"));
  ASSERT_NE(nullptr, erase);
  database()->startUndoRecord();
  const OdDbObjectId first = line(0), second = line(10);
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(2);
  const OdDbObjectId round = add(c);
  database()->startUndoRecord();

  int results[3] = {0, 0, 0};
  long count = 0;
  erase(L"LINE", results, &count);
  EXPECT_EQ(5100, results[0]);
  EXPECT_EQ(2, count);
  EXPECT_EQ(5100, results[1]);
  EXPECT_EQ(5100, results[2]);
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_FALSE(round.isErased());

  macro(L"_UNDO 1 ");
  EXPECT_FALSE(first.isErased()) << "UNDO brings the lines back";
  EXPECT_FALSE(second.isErased());
  EXPECT_FALSE(round.isErased());

  erase(L"HATCH", results, &count);
  EXPECT_EQ(-5001, results[0]) << "nothing selected, no set";
  EXPECT_EQ(-5001, results[1]);
}
} // namespace
