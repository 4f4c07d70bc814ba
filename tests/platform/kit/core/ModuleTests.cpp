/*
 * Loads and unloads test modules through the dynamic linker and checks when they are initialised,
 * refused or reported to reactors. The fixture adds the module folder and publishes an event
 * dictionary in the system registry; the tests count the keys that turn up there to learn whether
 * initApp and uninitApp ran. Each test begins with an empty event dictionary and ends with its
 * modules unloaded, so the counts start at zero.
 */
#include <kit/RxModule.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

namespace
{
class ModuleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    odrxAddModuleFolder(OdString::fromUtf8(TEST_MODULE_DIR));
    m_events = odrxCreateRxDictionary();
    odrxSysRegistry()->putAt(OdString(L"KitTestEvents"), m_events.get());
  }
  void TearDown() override
  {
    // The test body has ended by now and its module pointers are gone, so they no longer block the
    // unload. The modules go first, while the event dictionary is still registered. A name that
    // isn't loaded just answers false.
    for (const wchar_t* name : {L"KitTestModule", L"KitTestFailingInit", L"KitTestOldVersion"})
      odrxDynamicLinker()->unloadModule(OdString(name));
    odrxSysRegistry()->remove(OdString(L"KitTestEvents"));
    odrxRemoveModuleFolder(OdString::fromUtf8(TEST_MODULE_DIR));
  }
  // Counts the keys that begin with the event name. The position must be 0: uninitApp contains
  // initApp at position 2, and a plain search would count it as both.
  int count(const wchar_t* event) const
  {
    int n = 0;
    for (auto it = m_events->newIterator(); !it->done(); it->next())
      if (it->getKey().find(event) == 0)
        ++n;
    return n;
  }
  OdRxDictionaryPtr m_events;
};
}

TEST_F(ModuleTest, LoadsByNameAndInitialisesOnce)
{
  OdRxModulePtr first = odrxDynamicLinker()->loadModule(OdString(L"KitTestModule"), false);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(count(L"initApp"), 1);
  EXPECT_EQ(first->moduleName(), OdString(L"KitTestModule"));

  // By name, with the suffix, and through loadApp: always the same module.
  OdRxModulePtr second = odrxDynamicLinker()->loadModule(OdString(L"KitTestModule.tx"));
  OdRxModulePtr third = odrxDynamicLinker()->loadApp(OdString(L"kittestmodule"));
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first.get(), third.get());
  EXPECT_EQ(count(L"initApp"), 1);
  EXPECT_EQ(odrxDynamicLinker()->getModule(OdString(L"KitTestModule")).get(), first.get());
}

TEST_F(ModuleTest, UnloadRefusedWhileHeldThenUninitialises)
{
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"KitTestModule"));
  ASSERT_FALSE(module.isNull());
  EXPECT_FALSE(odrxDynamicLinker()->unloadModule(OdString(L"KitTestModule")));
  EXPECT_EQ(count(L"uninitApp"), 0);

  // This pointer was what held the module; once it lets go, the unload succeeds and uninitApp
  // runs.
  module.release();
  EXPECT_TRUE(odrxDynamicLinker()->unloadModule(OdString(L"KitTestModule")));
  EXPECT_EQ(count(L"uninitApp"), 1);
  EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(L"KitTestModule")).isNull());
  EXPECT_FALSE(odrxDynamicLinker()->unloadModule(OdString(L"KitTestModule")));

  // A new load after the unload makes a new module object and initialises it again.
  OdRxModulePtr again = odrxDynamicLinker()->loadModule(OdString(L"KitTestModule"));
  ASSERT_FALSE(again.isNull());
  // The event dictionary lasts for the whole test, so the second load adds to the first.
  EXPECT_EQ(count(L"initApp"), 2);
}

// One module that can't be loaded: the name of the test case, the module to ask for and the error
// code that a loud load must raise.
struct BadModuleCase
{
  const char* name;
  const wchar_t* module;
  OdResult code;
};

class BadModuleTest : public ModuleTest, public ::testing::WithParamInterface<BadModuleCase>
{
};

TEST_P(BadModuleTest, SilentLoadGivesNullLoudLoadRaises)
{
  const BadModuleCase& c = GetParam();
  EXPECT_TRUE(odrxDynamicLinker()->loadModule(OdString(c.module), true).isNull());
  try
  {
    // The quiet attempt has already failed once; the loud one must still raise, so that failure
    // may not leave a module behind that would be answered here.
    odrxDynamicLinker()->loadModule(OdString(c.module), false);
    FAIL() << "no error raised";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), c.code);
    EXPECT_FALSE(e.description().isEmpty());
  }
  EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(c.module)).isNull());
}

INSTANTIATE_TEST_SUITE_P(Modules, BadModuleTest,
                         ::testing::Values(BadModuleCase{"Missing", L"NoSuchModule", eFileNotFound},
                                           BadModuleCase{"NoEntryPoints", L"KitTestNotAModule", eTxError},
                                           BadModuleCase{"OtherKitVersion", L"KitTestOldVersion", eTxError},
                                           BadModuleCase{"InitAppFails", L"KitTestFailingInit", eNotApplicable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, ReactorsSeeLoadAndUnload)
{
  struct Reactor : OdStaticRxObject<OdRxDLinkerReactor>
  {
    std::vector<std::wstring> events;
    void rxAppLoaded(OdRxModule* m) override { events.push_back(L"loaded " + m->moduleName().str()); }
    void rxAppLoadAborted(const OdString& n) override { events.push_back(L"aborted " + n.str()); }
    void rxAppUnloaded(const OdString& n) override { events.push_back(L"unloaded " + n.str()); }
  } reactor;
  // The reactor lives on the stack and is registered by address, so it has to be removed before
  // the function ends.
  odrxDynamicLinker()->addReactor(&reactor);
  // The result is dropped at once; a pointer kept here would make the unload below refuse, and its
  // event would be missing.
  odrxDynamicLinker()->loadModule(OdString(L"KitTestModule"));
  odrxDynamicLinker()->loadModule(OdString(L"NoSuchModule"));
  odrxDynamicLinker()->unloadModule(OdString(L"KitTestModule"));
  odrxDynamicLinker()->removeReactor(&reactor);
  std::vector<std::wstring> expected{L"loaded KitTestModule", L"aborted NoSuchModule", L"unloaded KitTestModule"};
  EXPECT_EQ(reactor.events, expected);
}
