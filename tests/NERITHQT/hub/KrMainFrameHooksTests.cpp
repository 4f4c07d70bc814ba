// The hub's hooks around the main window: before the window goes, the
// drawings close first and the customisation root saves and clears last.
#include "../support/HubFixture.h"

#include <string>
#include <vector>

namespace
{
class MainFrameHooks : public hub_test::HubFixture
{
protected:
  int openDocuments() { return m_hub->GetKrDocumentManager()->GetDocumentCount(); }
};

TEST_F(MainFrameHooks, TheDrawingsCloseBeforeTheCustomisationRootSavesAndClears)
{
  std::vector<std::pair<std::string, int>> steps;
  m_hub->SetKrUI(
      std::make_unique<CKrUIImpl>(), [] {}, [&] { steps.emplace_back("save and clear", openDocuments()); },
      [&] { steps.emplace_back("document reactor off", openDocuments()); });
  ASSERT_TRUE(newDrawing());
  ASSERT_TRUE(newDrawing());

  m_hub->OnMainFrameAboutToDestroy();

  const std::vector<std::pair<std::string, int>> expected = {{"document reactor off", 2}, {"save and clear", 0}};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(openDocuments(), 0);
}

// The program hides its window before the hook: the drawings closing there
// leave the customisation root in the document layout it had.
class MainFrameHooksOnProgram : public hub_test::ProgramOnHub
{
};

TEST_F(MainFrameHooksOnProgram, TheDrawingsClosingAtTheEndDoNotSwitchToTheNoDocumentLayout)
{
  ASSERT_TRUE(newDrawing());
  ASSERT_EQ(m_root->GetLayoutState(), 1);
  m_window->hide();
  hub_test::settle();

  m_hub->OnMainFrameAboutToDestroy();

  EXPECT_EQ(m_hub->GetKrDocumentManager()->GetDocumentCount(), 0);
  EXPECT_EQ(m_root->GetLayoutState(), 1);
  m_window.reset();
  hub_test::settle();
}
} // namespace
