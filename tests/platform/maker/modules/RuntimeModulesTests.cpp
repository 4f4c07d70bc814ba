// Every runtime module of kit start loads by its name from the program folder
// and unloads again; the build's list of modules names each of them.
#include "ModuleFolder.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace
{
// The modules that kit start loads, in its order; the professional commands,
// the product's extra module and the add-in object model are not built here.
const char* const kRuntimeModules[] = {
    "PdfModuleVI", "TD_DgnUnderlay", "KrAuxCommands", "KRGripPoints",  "KRProperties",   "KRCurves",
    "TD_DynBlocks", "KREvalWatcher", "KrCIP",         "KrConstraints", "KRCommands",     "KRDimCommands",
    "KrDgnIn",      "KrBonusTools",  "KrLispFuncs",   "KrBentText",    "KrStandards",    "KrDesignResources",
    "KrCharMap",    "ThreadPool",    "RxRasterServices"};

std::set<std::string> buildList()
{
  std::set<std::string> names;
  std::stringstream list(OMBREL_RUNTIME_MODULE_LIST);
  for (std::string name; std::getline(list, name, ',');)
    names.insert(name);
  return names;
}

class RuntimeModules : public StagedModules, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(RuntimeModules, LoadsByNameAndUnloads)
{
  const OdString name(GetParam());
  OdRxModulePtr module = load(name);
  ASSERT_FALSE(module.isNull()) << GetParam();
  EXPECT_EQ(module->moduleName(), name);
  EXPECT_EQ(odrxDynamicLinker()->getModule(name).get(), module.get());
  module.release();
  EXPECT_TRUE(odrxDynamicLinker()->unloadModule(name));
  EXPECT_TRUE(odrxDynamicLinker()->getModule(name).isNull());
}

INSTANTIATE_TEST_SUITE_P(KitStart, RuntimeModules, ::testing::ValuesIn(kRuntimeModules),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(RuntimeModuleList, NamesEveryModuleOfKitStartAndNoOther)
{
  std::set<std::string> expected(std::begin(kRuntimeModules), std::end(kRuntimeModules));
  EXPECT_EQ(buildList(), expected);
}

using UnknownModules = StagedModules;

TEST_F(UnknownModules, SilentLoadAnswersNull)
{
  for (const char* name : {"KRCommandsPro", "NoSuchModule", "", "../bin/NoSuchModule"})
    EXPECT_TRUE(load(OdString(name)).isNull()) << name;
}

TEST_F(UnknownModules, LoudLoadRaises)
{
  EXPECT_THROW(odrxDynamicLinker()->loadApp(OdString("NoSuchModule"), false), OdError);
}

using ModuleNames = StagedModules;

// Kit stop unloads two modules under another letter case than kit start loads them.
TEST_F(ModuleNames, UnloadIgnoresLetterCase)
{
  for (auto [loadName, unloadName] : {std::pair<const char*, const char*>{"KrCIP", "KRCIP"},
                                      std::pair<const char*, const char*>{"KREvalWatcher", "KrEvalWatcher"}})
  {
    ASSERT_FALSE(load(OdString(loadName)).isNull()) << loadName;
    EXPECT_TRUE(odrxDynamicLinker()->unloadModule(OdString(unloadName))) << unloadName;
    EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(loadName)).isNull()) << loadName;
  }
}
} // namespace
