// The document's working selection set: there while a drawing is attached,
// and a selection of its own around each object that fills an empty set.
#include "documents/KrDocumentImpl.h"
#include "documents/KrWorkingSelectionSet.h"

#include "DocumentWindowFakes.h"

#include <userinput/KrUserIOImpl.h>

#include <kernel/KrUserIO.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <vector>

namespace
{
// kOdRxObjAttach hands the new object's first reference to the smart pointer without adding
// another. The default symbol tables supply the layer and text style whose ids the append test
// uses.
OdSmartPtr<FakeDatabase> newDrawing()
{
  OdSmartPtr<FakeDatabase> database(new FakeDatabase, kOdRxObjAttach);
  database->createDefaultSymbolTables();
  return database;
}

class WorkingSelectionSet : public ::testing::Test
{
protected:
  // The input side is installed before the document is created, and TearDown() goes the other way:
  // document first, then the factory.
  void SetUp() override
  {
    KrInstallUserInput();
    m_document = CKrDocumentImpl::createObject();
  }
  void TearDown() override
  {
    m_document.release();
    CKrDocumentImpl::SetUserIOFactory(nullptr);
    // Objects given to deleteLater() wait for an event loop, which the test does not run. Sending
    // their events here deletes them before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The scope takes the hub's address, so the hub is declared first; it is then built before the
  // scope and destroyed after it.
  FakeHub m_hub;
  HubScope m_scope{&m_hub};
  CKrDocumentImplPtr m_document;
};

TEST_F(WorkingSelectionSet, LivesWhileADrawingIsAttached)
{
  // The set exists only between AttachDatabase() and DetachDatabase(), so a pointer to it must not
  // be used after the detach.
  EXPECT_EQ(m_document->GetKrWorkingSelectionSet(), nullptr);
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  m_document->AttachDatabase(drawing.get());
  CKrSelectionSet* working = m_document->GetKrWorkingSelectionSet();
  ASSERT_NE(working, nullptr);
  EXPECT_NE(working, m_document->GetKrMainSelectionSet());
  EXPECT_EQ(static_cast<CKrWorkingSelectionSet*>(working)->GetDocument(), m_document.get());
  EXPECT_EQ(m_document->GetKrUserIO()->GetKrCurrentSelectionSet(), working)
      << "without a set of the prompt's own, the current set is the working set";
  m_document->DetachDatabase();
  EXPECT_EQ(m_document->GetKrWorkingSelectionSet(), nullptr);
  EXPECT_EQ(m_document->GetKrUserIO()->GetKrCurrentSelectionSet(), nullptr);
}

// Notes the selections it opens and closes and the objects that join it.
class CountingSet : public CKrWorkingSelectionSet
{
public:
  using CKrWorkingSelectionSet::CKrWorkingSelectionSet;
  std::vector<const char*> steps;

protected:
  void OnSelectionStarted(bool interactive, int method, const OdArray<OdGePoint3d>& points, CKrView* view) override
  {
    // A selection that the set opens by itself is not interactive and has method 0, no points and
    // no view. Other arguments leave a different step behind.
    steps.push_back(!interactive && method == 0 && points.isEmpty() && !view ? "started" : "started oddly");
  }
  void OnObjectAppended(const OdDbObjectId&) override { steps.push_back("appended"); }
  void OnSelectionEnded(bool) override { steps.push_back("ended"); }
};

TEST_F(WorkingSelectionSet, AnObjectThatFillsAnEmptySetComesInItsOwnSelection)
{
  OdSmartPtr<FakeDatabase> drawing = newDrawing();
  m_document->AttachDatabase(drawing.get());
  // A second set built on the same document, apart from the document's own working set, so that
  // its protected notifications can be recorded.
  CountingSet set(m_document.get());
  const OdDbObjectId first = drawing->getLayerZeroId();
  const OdDbObjectId second = drawing->getTextStyleStandardId();
  const struct
  {
    const char* name;
    OdDbObjectId id;
    std::vector<const char*> steps;
    // The cases share one set and depend on their order: the length goes from 0 to 1, then to 2,
    // and stays at 2 when the first id comes again.
    int length;
  } cases[] = {
      {"into the empty set", first, {"started", "appended", "ended"}, 1},
      {"into a set with members", second, {"appended"}, 2},
      {"a member again", first, {}, 2},
  };
  for (const auto& c : cases)
  {
    // Cleared per case, so the steps belong to one Append() call. Appending a member again still
    // returns true but notifies nobody.
    set.steps.clear();
    EXPECT_TRUE(set.Append(c.id, true)) << c.name;
    EXPECT_EQ(set.steps, c.steps) << c.name;
    EXPECT_EQ(set.GetLength(), c.length) << c.name;
  }
  // Ids stay in the order they joined; the repeated append did not move the first one.
  EXPECT_EQ(set.GetIdArray()[0], first);
  EXPECT_EQ(set.GetIdArray()[1], second);
}
} // namespace
