// A C add-in (the kit module SelsetAddinChecks, kernel and kit headers only)
// selects with a filter and erases the set's entities; UNDO brings them back;
// a filter that cannot be evaluated is refused with its error number.
#include "ZPTFixtures.h"

#include "selsetaddin/SelsetAddinCalls.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>

#include <dlfcn.h>

#include <vector>

namespace
{
// Loading and unloading both use this one name, so TearDown always names the module that SetUp
// loaded.
const OdString kModule = L"SelsetAddinChecks";

// Holds the module in two ways: m_module is the reference of the kit's dynamic linker, m_handle a
// dlopen handle through which the tests look up the exported functions with dlsym. Both have to be
// given back in TearDown.
class SelsetAddin : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    // A fatal failure inside the base SetUp only returns from that function, so without this test
    // the module would be loaded with no drawing behind it.
    if (HasFatalFailure())
      return;
    // The folder is added first because loadApp gets the bare module name without a path.
    odrxAddModuleFolder(OdString::fromUtf8(SELSET_ADDIN_DIR));
    m_module = odrxDynamicLinker()->loadApp(kModule, true);
    ASSERT_FALSE(m_module.isNull());
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so this line also
    // proves that loadApp loaded this very file and not another of the same name.
    m_handle = dlopen(SELSET_ADDIN_DIR "/SelsetAddinChecks.tx", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, m_handle) << dlerror();
  }
  void TearDown() override
  {
    // The handle is null when SetUp stopped early. A successful dlopen adds a reference even with
    // RTLD_NOLOAD, and while it is held the library cannot leave the process.
    if (m_handle)
      dlclose(m_handle);
    // The fixture drops its own reference before it asks the linker to unload the module.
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
  // The second record separates the drawing of the entities from the erasing. With a single record
  // "_UNDO 1" would take back the creation too, and the lines would not come back.
  database()->startUndoRecord();

  int results[3] = {0, 0, 0};
  long count = 0;
  erase(L"LINE", results, &count);
  EXPECT_EQ(kKrResultNormal, results[0]);
  EXPECT_EQ(2, count);
  EXPECT_EQ(kKrResultNormal, results[1]);
  EXPECT_EQ(kKrResultNormal, results[2]);
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_FALSE(round.isErased());

  macro(L"_UNDO 1 ");
  EXPECT_FALSE(first.isErased()) << "UNDO brings the lines back";
  EXPECT_FALSE(second.isErased());
  EXPECT_FALSE(round.isErased());

  // The undone lines exist again but none is a hatch, so the selection fails and the step that
  // needs its set fails with it.
  erase(L"HATCH", results, &count);
  EXPECT_EQ(kKrResultError, results[0]) << "nothing selected, no set";
  EXPECT_EQ(kKrResultError, results[1]);
}
// A filter that cannot be evaluated is refused with its error number in
// ERRNO, as the add-in reads it through zpt_getvarW, before anything is selected.
TEST_F(SelsetAddin, AMalformedFilterIsRefusedWithItsErrorNumber)
{
  auto select = reinterpret_cast<SelsetAddinSelect>(dlsym(m_handle, "selsetAddinSelect"));
  ASSERT_NE(nullptr, select);
  line(0);
  // codes[i] belongs to texts[i], so the two vectors must have the same length; select is told
  // only the length of codes.
  struct Case
  {
    const char* name;
    std::vector<int> codes;
    std::vector<const wchar_t*> texts;
    int result, errorNumber;
  };
  // XOR accepts two operands and NOT one, so one operand too many gives 41. A group left open
  // gives 36, and a closing text that does not match its opening, like an operator nobody knows,
  // gives 38.
  const Case cases[] = {
      {"a line", {0}, {L"LINE"}, kKrResultNormal, 0},
      {"xor of three", {-4, 0, 8, 62, -4}, {L"<XOR", L"LINE", L"0", L"1", L"XOR>"}, kKrResultError, 41},
      {"not of two", {-4, 0, 8, -4}, {L"<NOT", L"LINE", L"0", L"NOT>"}, kKrResultError, 41},
      {"an open group", {-4, 0}, {L"<OR", L"LINE"}, kKrResultError, 36},
      {"close of another group", {-4, 0, -4}, {L"<OR", L"LINE", L"AND>"}, kKrResultError, 38},
      {"an unknown operator", {-4, 0}, {L"<<", L"LINE"}, kKrResultError, 38},
  };
  for (const Case& c : cases)
  {
    // The number starts at -1, so the 0 expected of the valid filter must have been written by the
    // call.
    int result = 0, errorNumber = -1;
    select(c.codes.data(), c.texts.data(), int(c.codes.size()), &result, &errorNumber);
    EXPECT_EQ(c.result, result) << c.name;
    EXPECT_EQ(c.errorNumber, errorNumber) << c.name;
  }
}
} // namespace
