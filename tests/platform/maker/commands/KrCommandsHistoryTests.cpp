// The history stacks of the commands library: the stack operations of each,
// the items each refuses, and the entries that lose their object.
#include "CommandsTestSupport.h"

#include <maker/KrCommandsHistory.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Derives straight from the base item, so it matches the item type of no stack below and shows
// whether Push checks what kind of item it is given.
class OtherItem : public CKrHistoryItem
{
};

// One stack kind: how to make it, a valid item of the number given and that
// item's number read back from the top, an item the stack refuses.
struct StackKind
{
  const char* name;
  std::function<std::unique_ptr<CKrHistoryStack>()> make;
  // The number ends up in a different place for each kind: the vertex of a marker, the file name
  // of an autosave item, and nowhere for a dimension item, which is told apart by the handle of
  // its new line.
  std::function<std::unique_ptr<CKrHistoryItem>(OdDbDatabase*, int)> item;
  // Casts down without a check, so it must be given only items of its own kind.
  std::function<int(CKrHistoryItem*)> numberOf;
  std::function<std::unique_ptr<CKrHistoryItem>(OdDbDatabase*)> refused;
};

// Items of the id stacks number themselves by their object's handle.
int handleOf(const OdDbObjectId& id) { return int(id.getHandle().value()); }

std::vector<StackKind> kinds()
{
  return {
    {"VERTEXMARKER", [] { return std::make_unique<CKrPLineVertexHistory>(nullptr); },
     [](OdDbDatabase* db, int n) { return std::make_unique<CKrPLineVertexMarker>(addLine(db), n); },
     [](CKrHistoryItem* item) { return static_cast<CKrPLineVertexMarker*>(item)->GetVertex(); },
     [](OdDbDatabase* db) { return std::make_unique<CKrPLineVertexMarker>(addLine(db), -1); }},
    {"LASTDIM", [] { return std::make_unique<CKrDimensionHistory>(nullptr); },
     [](OdDbDatabase* db, int) { return std::make_unique<CKrDimensionHistoryItem>(addLine(db)); },
     [](CKrHistoryItem* item) { return handleOf(static_cast<CKrDimensionHistoryItem*>(item)->GetDimension()); },
     [](OdDbDatabase*) { return std::make_unique<CKrDimensionHistoryItem>(OdDbObjectId()); }},
    {"AUTOSAVE", [] { return std::make_unique<CKrAutoSaveHistory>(nullptr); },
     [](OdDbDatabase*, int n) {
       // The number 3 becomes the name "3", which numberOf turns back with stoi, so the name must
       // stay a plain number.
       return std::make_unique<CKrAutoSaveHistoryItem>(OdString(std::to_wstring(n).c_str()), OdDbDate());
     },
     [](CKrHistoryItem* item) { return std::stoi(static_cast<CKrAutoSaveHistoryItem*>(item)->GetFileName().toUtf8()); },
     [](OdDbDatabase*) { return std::make_unique<CKrAutoSaveHistoryItem>(OdString(), OdDbDate()); }},
  };
}
} // namespace

TEST(CommandsHistory, EachStackKeepsCopiesNewestOnTopAndRefusesWhatItCannotHold)
{
  for (const StackKind& kind : kinds())
  {
    SCOPED_TRACE(kind.name);
    OdDbDatabasePtr db = newDrawing();
    std::unique_ptr<CKrHistoryStack> stack = kind.make();
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->Top(), nullptr);
    EXPECT_EQ(stack->GetStackDepth(), 0);
    // Popping an empty stack must change nothing: the depth stays 0 and does not drop to -1.
    stack->Pop(); // nothing to take
    EXPECT_EQ(stack->GetStackDepth(), 0);

    std::vector<int> pushed;
    for (int n = 1; n <= 3; ++n)
    {
      std::unique_ptr<CKrHistoryItem> item = kind.item(db, n);
      // Read before the push, because a dimension item's number is the handle of a line created
      // just now and cannot be told from n.
      pushed.push_back(kind.numberOf(item.get()));
      // The item is destroyed at the end of each round, so the numbers read back below hold only
      // if the stack keeps a copy of its own.
      stack->Push(*item);
    }
    OtherItem other;
    stack->Push(other);
    std::unique_ptr<CKrHistoryItem> refused = kind.refused(db);
    stack->Push(*refused);
    EXPECT_FALSE(stack->IsEmpty());
    ASSERT_EQ(stack->GetStackDepth(), 3) << "other kinds of item and refused items are not pushed";

    for (int n = 3; n >= 1; --n)
    {
      ASSERT_NE(stack->Top(), nullptr);
      // Newest first: n = 3 is compared with pushed[2], and the pop after it leaves two entries.
      EXPECT_EQ(kind.numberOf(stack->Top()), pushed[size_t(n - 1)]);
      stack->Pop();
      EXPECT_EQ(stack->GetStackDepth(), n - 1);
    }
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->Top(), nullptr);
  }
}

TEST(CommandsHistory, StacksOfObjectsForgetTheEntriesOfErasedObjects)
{
  OdDbDatabasePtr db = newDrawing();
  const OdDbObjectId first = addLine(db);
  const OdDbObjectId second = addLine(db);

  CKrPLineVertexHistory markers(nullptr);
  // The markers of the first line lie both below and above the one of the second, so erasing it
  // must take entries from the bottom and the top and leave the middle one.
  CKrPLineVertexMarker a(first, 0), b(second, 4), c(first, 2);
  markers.Push(a);
  markers.Push(b);
  markers.Push(c);
  CKrDimensionHistory dimensions(nullptr);
  // Here the entry to be lost lies under the top, so Top alone would not show that it went; the
  // depth does.
  CKrDimensionHistoryItem d(first), e(second);
  dimensions.Push(d);
  dimensions.Push(e);

  erase(first);
  EXPECT_EQ(markers.GetStackDepth(), 1) << "both markers of the erased polyline go";
  ASSERT_NE(markers.Top(), nullptr);
  EXPECT_EQ(markers.Top()->GetPolyline(), second);
  EXPECT_EQ(markers.Top()->GetVertex(), 4);
  ASSERT_NE(dimensions.Top(), nullptr);
  EXPECT_EQ(dimensions.Top()->GetDimension(), second);
  EXPECT_EQ(dimensions.GetStackDepth(), 1);

  erase(second);
  EXPECT_TRUE(markers.IsEmpty());
  EXPECT_EQ(dimensions.Top(), nullptr);
  // The marker b still holds the id of the second line, which is now erased, so Push has to look
  // at the object's state and not just for a null id.
  markers.Push(b);
  EXPECT_TRUE(markers.IsEmpty()) << "an erased polyline's marker is not pushed";
}
