// Loads one kit module by name from the staged program folder for a test and
// unloads it afterwards.
#pragma once

#include <kit/RxModule.h>

#include <gtest/gtest.h>

#include <string>

class StagedKitModule : public ::testing::Test
{
protected:
  explicit StagedKitModule(const OdChar* name) : m_name(name) {}

  static OdString binDir() { return OdString::fromUtf8(std::string(OMBREL_STAGE_DIR) + "/bin"); }

  void SetUp() override
  {
    odrxAddModuleFolder(binDir());
    m_module = odrxDynamicLinker()->loadApp(m_name, true);
    ASSERT_FALSE(m_module.isNull()) << m_name.toUtf8();
  }
  void TearDown() override
  {
    m_module.release();
    odrxDynamicLinker()->unloadModule(m_name);
    odrxRemoveModuleFolder(binDir());
  }

  bool unload()
  {
    m_module.release();
    return odrxDynamicLinker()->unloadModule(m_name);
  }

  OdString m_name;
  OdRxModulePtr m_module;
};
