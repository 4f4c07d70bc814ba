/*
 * Checks scope timers that a manager keeps by name, and the handling of failed assertions. The
 * timer tests create helper objects in inner blocks, where the end of the block ends the timing,
 * and then read the counters back through the manager. The assertion tests call the handler
 * function directly and look at its counter and at the boxes recorded by the message box class in
 * test mode. Both parts work on state shared by the whole process, so their fixtures put it back
 * before and after a test.
 */
#include <kernel/KrAssert.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrMessageBox.h>

#include <gtest/gtest.h>

namespace
{
class KrTimerTest : public ::testing::Test
{
protected:
  void SetUp() override { CKrIncrementalTimerManager::clear(); }
  // Timing is switched off as well as cleared, because a test left with it on would break the one
  // that expects it off at the start.
  void TearDown() override
  {
    CKrIncrementalTimerManager::enable(false);
    CKrIncrementalTimerManager::clear();
  }
  // Looks a timer up without creating it, so reading can't add to timerCount. An unknown name
  // gives default values.
  static CKrIncrementalTimerInfo info(const wchar_t* name)
  {
    CKrIncrementalTimer* t = CKrIncrementalTimerManager::getTimer(name, false, false);
    return t ? t->getInfo() : CKrIncrementalTimerInfo();
  }
};

class KrAssertTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CKrMessageBox::setTestMode(true);
    SetIgnoreAll(false);
    UseCustomAssert(false);
    ResetNerithAssertCount();
  }
  // Test mode ends last, so it covers the resetting of the assertion state too.
  void TearDown() override
  {
    SetIgnoreAll(false);
    UseCustomAssert(false);
    ResetNerithAssertCount();
    CKrMessageBox::setTestMode(false);
  }
};
}

TEST_F(KrTimerTest, NothingIsTimedWhileTimingIsOff)
{
  ASSERT_FALSE(CKrIncrementalTimerManager::isEnabled());
  {
    // The helper must be gone before the checks, so it sits in a block of its own.
    CKrIncrementalTimerHelper t(L"main::startup", true, true, false);
  }
  EXPECT_EQ(CKrIncrementalTimerManager::timerCount(), 0);
  EXPECT_TRUE(CKrIncrementalTimerManager::report().isEmpty());
}

TEST_F(KrTimerTest, ScopesAddUpUnderTheirName)
{
  CKrIncrementalTimerManager::enable(true);
  for (int i = 0; i < 3; ++i)
  {
    CKrIncrementalTimerHelper t(L"CKrUIImpl::LoadInterface", true, true, false);
  }
  {
    CKrIncrementalTimerHelper outer(L"CKrSettingsImpl::ReadXmlFile");
    CKrIncrementalTimerHelper inner(L"CKrSettingsImpl::ReadXmlFile");
    // Read while both helpers are alive: running counts the open scopes, whereas calls goes up
    // once for the outermost.
    EXPECT_EQ(info(L"CKrSettingsImpl::ReadXmlFile").running, 2);
  }
  CKrIncrementalTimerInfo load = info(L"CKrUIImpl::LoadInterface");
  EXPECT_EQ(load.calls, 3);
  EXPECT_EQ(load.running, 0);
  EXPECT_EQ(load.enabled, 1);
  // Durations vary from run to run, so only their order is checked: minimum, maximum, total.
  EXPECT_GE(load.totalSeconds, 0.0);
  EXPECT_LE(load.minSeconds, load.maxSeconds);
  EXPECT_LE(load.maxSeconds, load.totalSeconds);

  CKrIncrementalTimerInfo nested = info(L"CKrSettingsImpl::ReadXmlFile");
  EXPECT_EQ(nested.calls, 1) << "a nested scope of the same name counts once";
  EXPECT_EQ(nested.maxNesting, 2);

  CKrString report = CKrIncrementalTimerManager::report();
  EXPECT_EQ(report.SplitW(L'\n', true).size(), 2u);
  // Position 0 means that the report begins with this name, as "CKrS" sorts before "CKrU". The
  // column after the name holds the calls.
  EXPECT_EQ(report.find(L"CKrSettingsImpl::ReadXmlFile\t1\t"), 0) << "lines come in name order";
  EXPECT_GT(report.find(L"CKrUIImpl::LoadInterface\t3\t"), 0);
}

TEST_F(KrTimerTest, FlagsOfTheHelper)
{
  CKrIncrementalTimerManager::enable(true);
  {
    // The second argument permits creating a missing timer; with false the scope passes without
    // leaving one behind.
    CKrIncrementalTimerHelper noCreate(L"missing", false, true, false);
  }
  EXPECT_EQ(CKrIncrementalTimerManager::getTimer(L"missing", false, false), nullptr);
  {
    // With the third argument false the timer is created but disabled, so it exists with no calls.
    CKrIncrementalTimerHelper disabled(L"quiet", true, false, false);
  }
  ASSERT_NE(CKrIncrementalTimerManager::getTimer(L"quiet", false, false), nullptr);
  EXPECT_EQ(info(L"quiet").calls, 0);
  EXPECT_EQ(info(L"quiet").enabled, 0);
  {
    CKrIncrementalTimerHelper logged(L"logged", true, true, true);
  }
  EXPECT_EQ(info(L"logged").calls, 1);
}

TEST_F(KrTimerTest, ManagerSwitchesAndResetsEveryTimer)
{
  CKrIncrementalTimerManager::enable(true);
  for (const wchar_t* name : {L"a", L"b"})
  {
    CKrIncrementalTimerHelper t(name);
  }
  CKrIncrementalTimerManager::enableAll(false);
  {
    // A helper with default arguments does not switch a disabled timer back on, so the count stays
    // at 1.
    CKrIncrementalTimerHelper t(L"a");
  }
  EXPECT_EQ(info(L"a").calls, 1);
  EXPECT_EQ(info(L"b").enabled, 0);

  CKrIncrementalTimerManager::enableAll(true);
  // Resetting empties the counters but keeps the timers usable: the next scope counts from 1
  // again.
  CKrIncrementalTimerManager::resetAll();
  EXPECT_EQ(info(L"a").calls, 0);
  EXPECT_EQ(info(L"b").totalSeconds, 0.0);
  {
    CKrIncrementalTimerHelper t(L"b");
  }
  EXPECT_EQ(info(L"b").calls, 1);
}

TEST_F(KrTimerTest, TimersRemovedOrResetWhileAScopeRuns)
{
  CKrIncrementalTimerManager::enable(true);
  {
    CKrIncrementalTimerHelper t(L"gone");
    // The helper outlives its timer here. Its destructor must neither touch the removed timer nor
    // create it anew.
    CKrIncrementalTimerManager::clear();
  }
  EXPECT_EQ(CKrIncrementalTimerManager::timerCount(), 0);
  {
    CKrIncrementalTimerHelper t(L"reset");
    CKrIncrementalTimerManager::resetAll();
    // A reset keeps the open scope in running, otherwise the helper's end would take the number
    // below zero. That end then counts as the first call.
    EXPECT_EQ(info(L"reset").running, 1);
  }
  EXPECT_EQ(info(L"reset").calls, 1);
  EXPECT_EQ(info(L"reset").running, 0);
  {
    // Switched off while the scope runs: the scope it started still ends.
    CKrIncrementalTimerHelper t(L"switched");
    CKrIncrementalTimerManager::enableAll(false);
  }
  EXPECT_EQ(info(L"switched").running, 0);
}

TEST_F(KrAssertTest, WhatAFailedAssertionDoes)
{
  struct Case
  {
    const char* name;
    bool custom;
    bool ignoreAll;
    // A box appears just for a custom handler that is not told to ignore everything.
    bool boxShown;
  };
  const Case cases[] = {
      {"default handler only logs", false, false, false},
      {"custom handler asks", true, false, true},
      {"ignoring all asks nothing", true, true, false},
      {"ignoring all without custom handler", false, true, false},
  };
  for (const Case& c : cases)
  {
    // The cases share one process-wide state, so boxes and count start afresh in each round.
    CKrMessageBox::clearTestState();
    ResetNerithAssertCount();
    UseCustomAssert(c.custom);
    SetIgnoreAll(c.ignoreAll);
    NerithAssertFuncA("DbObject.cpp", 120, "isWriteEnabled()", nullptr, nullptr);
    // An ignored assertion is counted all the same.
    EXPECT_EQ(NerithAssertCount(), 1) << c.name;
    EXPECT_EQ(CKrMessageBox::shownBoxes().size(), c.boxShown ? 1u : 0u) << c.name;
    EXPECT_EQ(IsIgnoreAll(), c.ignoreAll) << c.name << ": the default answer goes on";
  }
}

TEST_F(KrAssertTest, TheBoxNamesTheAssertionAndCanIgnoreAllLaterOnes)
{
  UseCustomAssert(true);
  ASSERT_TRUE(IsCustomAssert());
  // Queued before the assertion, because the handler asks while it runs. The number is the
  // position in the button list: 0 is Ignore, 1 Ignore All, 2 Abort.
  CKrMessageBox::pushCustomAnswer(1); // "Ignore All"
  NerithAssertFuncA("Editor.cpp", 42, "pDb != 0", "no database", "startCommand");
  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes()[0];
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  for (const char* part : {"pDb != 0", "Editor.cpp", "42", "no database", "startCommand"})
    EXPECT_TRUE(box.text.contains(part)) << part << " in " << box.text.toStdString();
  EXPECT_EQ(box.customButtons, QStringList({"Ignore", "Ignore All", "Abort"}));
  EXPECT_TRUE(IsIgnoreAll());

  // The earlier answer holds for this one: no second box, but the count still rises to 2.
  NerithAssertFuncA("Editor.cpp", 43, "second", nullptr, nullptr);
  EXPECT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
  EXPECT_EQ(NerithAssertCount(), 2);
}
