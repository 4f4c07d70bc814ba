// The registry of a drawing's named history stacks.
#include <documents/KrDatabaseHistoryImpl.h>
#include <documents/KrRefEditHistory.h>
#include <documents/KrUcsHistory.h>

#include <gtest/gtest.h>

namespace
{
// A stack that counts the deletions of its kind.
class CountedStack : public CKrHistoryStack
{
public:
  explicit CountedStack(int& deleted) : m_deleted(deleted) {}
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
  EXPECT_EQ(cache->GetStackDepth(), 1);
  EXPECT_EQ(history.Get(L"findfiledata"), nullptr);
  EXPECT_NE(dynamic_cast<CKrUCSHistory*>(history.Get(L"CCS")), nullptr);
  EXPECT_NE(dynamic_cast<CKrRefEditHistory*>(history.Get(L"REFEDIT")), nullptr);
  EXPECT_NE(dynamic_cast<CKrRefEditHistoryForUndo*>(history.Get(L"REFEDITUNDO")), nullptr);
  EXPECT_EQ(history.Get(L"refedit"), nullptr);
  EXPECT_EQ(history.Get(L"ccs"), nullptr);
  EXPECT_EQ(history.Get(L""), nullptr);
}

TEST(DatabaseHistory, AddReplacesAnEntryAndTheRegistryDeletesWhatItHolds)
{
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

    history.Add(L"REFEDIT", second);
    EXPECT_EQ(deleted, 1) << "filing the same stack again keeps it";
    history.Add(L"LASTDIM", new CountedStack(deleted));
  }
  EXPECT_EQ(deleted, 3);
}
} // namespace
