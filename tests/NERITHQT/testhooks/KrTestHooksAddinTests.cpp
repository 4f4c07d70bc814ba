// The C add-in of the test hooks loaded into a started hub: it installs its
// own context, compares two equal pictures and prints a message holding
// format marks.
#include "TestHooksFixture.h"
#include "addin/TestHooksAddin.h"

#include <kit/RxModule.h>

#include <QTemporaryDir>

namespace
{
class TestHooksAddin : public TestHooks
{
protected:
  static OdString moduleFolder() { return OdString::fromUtf8(TEST_HOOKS_ADDIN_DIR); }
  void SetUp() override
  {
    TestHooks::SetUp();
    if (HasFatalFailure())
      return;
    odrxAddModuleFolder(moduleFolder());
    m_module = odrxDynamicLinker()->loadApp(L"TestHooksAddin", true);
    ASSERT_FALSE(m_module.isNull());
  }
  void TearDown() override
  {
    m_module.release();
    odrxDynamicLinker()->unloadModule(L"TestHooksAddin");
    odrxRemoveModuleFolder(moduleFolder());
    TestHooks::TearDown();
  }
  OdRxModulePtr m_module;
};

TEST_F(TestHooksAddin, InstallsAContextAndComparesEqualPictures)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string faults =
      static_cast<CTestHooksAddin*>(m_module.get())->Run(*api(), m_document, folder.path().toStdString());
  EXPECT_EQ("", faults);
  EXPECT_FALSE(m_utils->IsRegistered()) << "the add-in's context was the only one";
}
}  // namespace
