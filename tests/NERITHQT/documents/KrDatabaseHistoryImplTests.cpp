// The registry of a drawing's named history stacks.
#include <documents/KrDatabaseHistoryImpl.h>
#include <histories/KrRefEditHistory.h>
#include <histories/KrUcsHistory.h>

#include <maker/KrCommandsHistory.h>

#include "NullKrDatabase.h"

#include <gtest/gtest.h>

namespace
{
// A stack that counts the deletions of its kind.
class CountedStack : public CKrHistoryStack
{
public:
  // The counter stays the test's own and is only referred to, so it has to outlive every stack
  // made with it.
  explicit CountedStack(int& deleted) : m_deleted(deleted) {}
  // The registry deletes through a CKrHistoryStack pointer; as that destructor is virtual, the
  // count still goes up.
  ~CountedStack() override { ++m_deleted; }
  bool IsEmpty() const override { return true; }
  CKrHistoryItem* Top() override { return nullptr; }
  void Pop() override {}
  void Push(CKrHistoryItem&) override {}
  int GetStackDepth() const override { return 0; }

private:
  int& m_deleted;
};

TEST(DatabaseHistory, AFreshRegistryFilesItsStacksUnderTheirExactNames)
{
  CKrDatabaseHistoryImpl history(nullptr);
  CKrHistoryStack* cache = history.Get(L"FINDFILEDATA");
  ASSERT_NE(cache, nullptr);
  // The cache is the one stack that does not start empty: its depth is 1, where the drawing's
  // stacks in the next test begin at 0.
  EXPECT_EQ(cache->GetStackDepth(), 1);
  EXPECT_EQ(history.Get(L"findfiledata"), nullptr);
  EXPECT_NE(dynamic_cast<CKrPLineVertexHistory*>(history.Get(L"VERTEXMARKER")), nullptr);
  EXPECT_NE(dynamic_cast<CKrUCSHistory*>(history.Get(L"CCS")), nullptr);
  EXPECT_NE(dynamic_cast<CKrRefEditHistory*>(history.Get(L"REFEDIT")), nullptr);
  EXPECT_NE(dynamic_cast<CKrRefEditHistoryForUndo*>(history.Get(L"REFEDITUNDO")), nullptr);
  EXPECT_NE(dynamic_cast<CKrDimensionHistory*>(history.Get(L"LASTDIM")), nullptr);
  EXPECT_NE(dynamic_cast<CKrAutoSaveHistory*>(history.Get(L"AUTOSAVE")), nullptr);
  EXPECT_EQ(history.Get(L"refedit"), nullptr);
  EXPECT_EQ(history.Get(L"ccs"), nullptr);
  EXPECT_EQ(history.Get(L"lastdim"), nullptr);
  EXPECT_EQ(history.Get(L""), nullptr);
}

// The stacks of the commands library are made for the registry's drawing and
// start empty; each answers the history-stack operations.
TEST(DatabaseHistory, TheCommandsLibraryStacksBelongToTheRegistrysDrawing)
{
  // The smart pointer takes over the first reference instead of adding one. The database is
  // declared before the registry, so it is destroyed after it.
  OdSmartPtr<NullKrDatabase> database(new NullKrDatabase, kOdRxObjAttach);
  CKrDatabaseHistoryImpl history(database.get());
  struct Case
  {
    const wchar_t* name;
    // Each lambda captures nothing and so fits a plain function pointer. The casts are to
    // references: a stack of the wrong type throws std::bad_cast instead of giving a null to call
    // through.
    CKrDatabase* (*databaseOf)(CKrHistoryStack*);
  };
  const Case cases[] = {
    {L"VERTEXMARKER", [](CKrHistoryStack* s) { return dynamic_cast<CKrPLineVertexHistory&>(*s).GetDatabase(); }},
    {L"LASTDIM", [](CKrHistoryStack* s) { return dynamic_cast<CKrDimensionHistory&>(*s).GetDatabase(); }},
    {L"AUTOSAVE", [](CKrHistoryStack* s) { return dynamic_cast<CKrAutoSaveHistory&>(*s).GetDatabase(); }},
  };
  CKrAutoSaveHistoryItem saved(L"plan_1_1_0001.sv$", OdDbDate());
  for (const Case& c : cases)
  {
    SCOPED_TRACE(CKrString(c.name).toQString().toStdString());
    CKrHistoryStack* stack = history.Get(c.name);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(c.databaseOf(stack), database.get());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->Top(), nullptr);
    EXPECT_EQ(stack->GetStackDepth(), 0);
  }
  CKrHistoryStack* autoSaves = history.Get(L"AUTOSAVE");
  autoSaves->Push(saved);
  ASSERT_EQ(autoSaves->GetStackDepth(), 1);
  // The item is compared by file name, not by address, so the check does not depend on whether the
  // stack keeps the object or a copy.
  EXPECT_EQ(dynamic_cast<CKrAutoSaveHistoryItem*>(autoSaves->Top())->GetFileName(), saved.GetFileName());
  autoSaves->Pop();
  EXPECT_TRUE(autoSaves->IsEmpty());
}

TEST(DatabaseHistory, AddReplacesAnEntryAndTheRegistryDeletesWhatItHolds)
{
  // The counter lives outside the block because the registry's destructor, at the closing brace,
  // still raises it.
  int deleted = 0;
  {
    CKrDatabaseHistoryImpl history(nullptr);
    CountedStack* first = new CountedStack(deleted);
    CountedStack* second = new CountedStack(deleted);
    history.Add(L"REFEDIT", first);
    EXPECT_EQ(history.Get(L"REFEDIT"), first);
    EXPECT_EQ(history.Get(L"refedit"), nullptr);

    history.Add(L"REFEDIT", second);
    EXPECT_EQ(history.Get(L"REFEDIT"), second);
    EXPECT_EQ(deleted, 1) << "the replaced stack is deleted";

    // If replacing did not compare the pointers first, this call would delete the stack it is
    // about to file and the count would be 2.
    history.Add(L"REFEDIT", second);
    EXPECT_EQ(deleted, 1) << "filing the same stack again keeps it";
    history.Add(L"LASTDIM", new CountedStack(deleted));
  }
  // One deletion came from the replacement, and two more come with the registry: second and the
  // LASTDIM stack. The stacks the registry made itself are of other classes and do not count.
  EXPECT_EQ(deleted, 3);
}
} // namespace
