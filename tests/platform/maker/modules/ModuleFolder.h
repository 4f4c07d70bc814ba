// Tests load the runtime modules by name from the staged program folder and
// leave none of them loaded.
#pragma once

#include <kit/RxModule.h>

#include <gtest/gtest.h>

#include <string>

class StagedModules : public ::testing::Test
{
protected:
  static OdString binDir() { return OdString::fromUtf8(std::string(OMBREL_STAGE_DIR) + "/bin"); }

  void SetUp() override { odrxAddModuleFolder(binDir()); }
  void TearDown() override
  {
    for (const OdString& name : m_loaded)
      odrxDynamicLinker()->unloadModule(name);
    odrxRemoveModuleFolder(binDir());
  }

  OdRxModulePtr load(const OdString& name)
  {
    m_loaded.push_back(name);
    return odrxDynamicLinker()->loadApp(name, true);
  }

private:
  std::vector<OdString> m_loaded;
};
