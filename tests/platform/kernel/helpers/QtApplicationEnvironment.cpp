// One widget application for the whole test program (message boxes and
// widgets need it); test programs that need one compile this file in.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace
{
class QtApplicationEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "ombrel_tests";
    static char* argv[] = {name, nullptr};
    // No display is needed: boxes are answered, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance())
      m_app.reset(new QApplication(argc, argv));
  }
  void TearDown() override { m_app.reset(); }

private:
  std::unique_ptr<QApplication> m_app;
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
}
