// The add-in interface's tool-matrix functions on the real main window and
// hub, with the shipped customisation: toolbars put into and taken out of
// the matrix, their sections opened and closed, the matrix's own place.
#include "../support/HubFixture.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIToolbarItemImpl.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrMatrixToolbarEntry.h"
#include "zpt/ZPTWrapper.h"

#include <kernel/KrResultCodes.h>

#include <gtest/gtest.h>

#include <QDockWidget>

#include <memory>

namespace
{
using hub_test::settle;

// A toolbar of the shipped main customisation file.
const wchar_t kDrawBar[] = L"{0a5e1d00-0000-4000-8000-000000000055}";

// SetUp opens a drawing and shows the matrix before a test body runs, so the bodies can call the
// interface at once and compare its answers with the live widgets reached through matrix() and
// dock().
class ToolMatrixInterface : public hub_test::ProgramOnHub
{
protected:
  bool withCommandRoad() const override { return true; }
  QSize windowSize() const override { return QSize(1100, 800); }

  void SetUp() override
  {
    ProgramOnHub::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so the failure is
    // asked for here; without the check the next lines would use a window that may not exist.
    if (::testing::Test::HasFatalFailure())
      return;
    newDrawing();
    m_window->ShowMatrixToolbarWindow(true);
    settle();
  }

  CKrMatrixToolbar* matrix() const { return m_window->GetMatrixToolbar(); }
  QDockWidget* dock() const { return qobject_cast<QDockWidget*>(m_window->GetMatrixToolbarDock()); }
  bool inMatrix(const wchar_t* uid) const { return matrix()->HasToolbar(CKrString(uid)); }
  // The interface of a program's document, here without a drawing of its own.
  CZPTWrapper m_api;
};
} // namespace

TEST_F(ToolMatrixInterface, ToolbarsMoveIntoAndOutOfTheMatrix)
{
  ASSERT_NE(nullptr, matrix());
  // A start value that no check expects: the -1 read below proves that the failing call writes its
  // output too.
  int state = 7;
  EXPECT_EQ(kKrResultError, m_api.zpt_toolbarmatrixtoolbarstategetW(L"No Such Toolbar", &state));
  EXPECT_EQ(-1, state);
  EXPECT_EQ(kKrResultError, m_api.zpt_toolbarmatrixtoolbaraddW(L"No Such Toolbar", 0));
  EXPECT_EQ(kKrResultError, m_api.zpt_toolbarmatrixtoolbarremoveW(nullptr));

  ASSERT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbaraddW(kDrawBar, 0));
  settle();
  EXPECT_TRUE(inMatrix(kDrawBar));
  EXPECT_EQ(0, matrix()->GetIndexOf(CKrString(kDrawBar)));
  EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarstategetW(kDrawBar, &state));
  EXPECT_EQ(5, state) << "a shown toolbar of the matrix";
  EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbarstategetW(kDrawBar, &state));
  EXPECT_NE(-1, state);

  // again, at the end: taken out and put in once more
  ASSERT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbaraddA("{0A5E1D00-0000-4000-8000-000000000055}", -1));
  settle();
  EXPECT_TRUE(inMatrix(kDrawBar));
  // Position 0 put the toolbar first and -1 puts it last: with three toolbars in the matrix the
  // index would be 2.
  EXPECT_EQ(matrix()->GetToolbars().size() - 1, matrix()->GetIndexOf(CKrString(kDrawBar)));

  ASSERT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbarremoveW(kDrawBar));
  settle();
  EXPECT_FALSE(inMatrix(kDrawBar));
  EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbarstategetW(kDrawBar, &state));
  EXPECT_EQ(-1, state) << "found, but in no section";
  zpt_resbufW* names = nullptr;
  ASSERT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixgetnameslistW(&names));
  for (const zpt_resbufW* at = names; at; at = at->next)
    if (at->type == 5005 && at->value.rvString)
      EXPECT_NE(std::wstring(kDrawBar), std::wstring(at->value.rvString)) << "a removed toolbar is not listed";
  // The list is the caller's to release, once, after the last read through next.
  m_api.zpt_relrbW(names);
}

TEST_F(ToolMatrixInterface, SectionsOpenAndCloseOutsideTheSmallView)
{
  ASSERT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbaraddW(kDrawBar, 0));
  settle();
  // The checks up to the switch below need the expanded view, because the small view accepts a
  // state even for an unknown toolbar.
  ASSERT_FALSE(matrix()->isSmallView());
  CKrMatrixToolbarWidget* section = matrix()->GetMatrixTooBarWidget(CKrString(kDrawBar));
  ASSERT_NE(nullptr, section);
  int state = -1;
  // Open, closed, open gives a change in both directions whatever state the section starts in; the
  // result is read from the widget and through the interface.
  for (int wanted : {1, 0, 1})
  {
    EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbarstatesetW(kDrawBar, wanted));
    EXPECT_EQ(wanted == 1, section->isExpanded());
    EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbarstategetW(kDrawBar, &state));
    EXPECT_EQ(wanted, state);
  }
  EXPECT_EQ(kKrResultError, m_api.zpt_toolbarmatrixtoolbarstatesetW(L"No Such Toolbar", 1)) << "no section changed";

  matrix()->setSmallView(true);
  settle();
  EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbarstatesetW(kDrawBar, 0)) << "the small view answers at once";
  EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixtoolbarstatesetW(L"No Such Toolbar", 0));
  matrix()->setSmallView(false);
}

TEST_F(ToolMatrixInterface, TheMatrixIsHiddenFloatedAndDockedLeftOrRight)
{
  ASSERT_NE(nullptr, dock());
  int position = 9;
  EXPECT_EQ(kKrResultError, m_api.zpt_toolbarmatrixstategetW(nullptr));
  ASSERT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixstategetW(&position));
  // A fresh matrix may come up floating or docked, so the expected value follows the dock instead
  // of being fixed.
  EXPECT_EQ(dock()->isFloating() ? 0 : 1, position) << "docked at the left, or floating";
  // The order of the steps matters. 3 comes after the hiding -1 and reads back as 2, the place
  // held before; 0 then floats the dock and 1 docks it at the left, which leaves it visible for
  // the last check.
  const struct
  {
    int set;
    int expected;
  } steps[] = {{2, 2}, {-1, -1}, {3, 2}, {0, 0}, {1, 1}};
  for (const auto& step : steps)
  {
    EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixstatesetW(step.set));
    settle();
    // Set through the W function and read through the A one, so both must speak of the same state.
    EXPECT_EQ(kKrResultNormal, m_api.zpt_toolbarmatrixstategetA(&position));
    EXPECT_EQ(step.expected, position) << "after " << step.set;
  }
  EXPECT_TRUE(dock()->isVisible());
}
