// The test host does what the add-in module does: it loads the staged
// interface library by name, connects a stand-in application, connects the
// sample add-in and calls a slot of every class through a client handle.
#include <gtest/gtest.h>

#include <om/omApplication_c.h>
#include <om/omInterface_x.h>
#include <omi/omApiCallLog.h>
#include <omi/omGenerated.h>
#include <omi/omRegistry.h>

#include "standins/omStandIns.h"

#include <QCoreApplication>
#include <QLibrary>

#include <memory>

namespace
{
// The application wrapper: keeps the sink it is given and names no message folder.
class StandInApplication : public omApplication_t
{
public:
  int RegisterEvents(omApplicationEvents* sink) override
  {
    events = sink;
    return omApplication_t::RegisterEvents(sink);
  }
  omApplicationEvents* events = nullptr;
};

class HostTest : public ::testing::Test
{
protected:
  // A failed ASSERT here skips the test body, but TearDown still runs, so bridge may be null
  // there.
  void SetUp() override
  {
    omStandInCalls().clear();
    omStandInsThrow = false;
    interfaceLibrary.setFileName(QStringLiteral(OMBREL_STAGE_DIR "/Frameworks/libomInterface.so"));
    auto entry = reinterpret_cast<omGetOmInterfaceFunc>(interfaceLibrary.resolve("getOmInterface"));
    ASSERT_NE(entry, nullptr) << interfaceLibrary.errorString().toStdString();
    bridge = entry();
    ASSERT_NE(bridge, nullptr);
  }
  // A test that has disconnected the bridge itself sets it to null, so it is not disconnected
  // again here.
  void TearDown() override
  {
    omStandInsThrow = false;
    if (bridge != nullptr)
      bridge->disConnect();
  }
  // Answers -100 when the add-in's symbol cannot be resolved, which differs from the 1, 2 and -1
  // the tests expect.
  int probe()
  {
    auto entry = reinterpret_cast<int (*)()>(addin.resolve("sampleAddinProbe"));
    return entry != nullptr ? entry() : -100;
  }

  // QCoreApplication keeps references to argc and argv, so these three members must be declared
  // before qt and live as long as it does.
  int argc = 1;
  char name[8] = "host";
  char* argv[2] = {name, nullptr};
  QCoreApplication qt{argc, argv};
  QLibrary interfaceLibrary;
  QLibrary addin{QStringLiteral(OM_SAMPLE_ADDIN)};
  omInterface_x* bridge = nullptr;
  StandInApplication application;
};

// The list comparison also fixes the order: the sink is registered before the message folder is
// asked for.
TEST_F(HostTest, ConnectHangsTheRootUnderTheApplication)
{
  omApplication* root = bridge->getOmApplicationI();
  ASSERT_NE(root, nullptr);
  bridge->connect(&application);
  EXPECT_EQ(root->getOmParent(), &application);
  EXPECT_EQ(application.events, omEventManagerOf(root));
  EXPECT_EQ(omStandInCalls(), QStringList({"omApplication::RegisterEvents", "omApplication::GetMessageFolder"}));
  EXPECT_TRUE(auRecordedAPICalls().contains("omApplication_i::GetMessageFolder"));
}

TEST_F(HostTest, TheBridgeIsOnePerProcessUntilDisconnected)
{
  auto entry = reinterpret_cast<omGetOmInterfaceFunc>(interfaceLibrary.resolve("getOmInterface"));
  EXPECT_EQ(entry(), bridge);
  bridge->connect(&application);
  // Made on the first root, this handle outlives it: after disConnect it answers 2, while a handle
  // on the second root answers 1.
  std::unique_ptr<omApplication_c> oldHandle(new omApplication_c(bridge->getOmApplicationI()));
  bridge->disConnect();
  // The new bridge goes into the member so that TearDown disconnects it.
  bridge = entry();
  ASSERT_NE(bridge->getOmApplicationI(), nullptr);
  bridge->connect(&application);
  std::unique_ptr<omApplication_c> newHandle(new omApplication_c(bridge->getOmApplicationI()));
  bool visible = false;
  EXPECT_EQ(oldHandle->get_Visible(&visible), 2);
  EXPECT_EQ(newHandle->get_Visible(&visible), 1);
}

// The probe goes through three states: 1 while connected, 2 once the bridge is gone but the add-in
// still holds its handle, and -1 after the add-in has disconnected.
TEST_F(HostTest, TheSampleAddinConnectsAndItsHandleAnswersTwoAfterDisconnect)
{
  bridge->connect(&application);
  ASSERT_TRUE(bridge->ConnectCppAddinToOmbrel(&addin, 0)) << addin.errorString().toStdString();
  EXPECT_TRUE(omStandInCalls().contains("omApplication::GetVersion"));
  EXPECT_EQ(probe(), 1);
  bridge->disConnect();
  bridge = nullptr;
  EXPECT_EQ(probe(), 2);
  auto disconnect = reinterpret_cast<bool (*)()>(addin.resolve("disconnectFromOmbrel"));
  ASSERT_NE(disconnect, nullptr);
  EXPECT_TRUE(disconnect());
  EXPECT_EQ(probe(), -1);
}

TEST_F(HostTest, AddinsWithoutEntryOrRefusingAreNotConnected)
{
  bridge->connect(&application);
  QLibrary noEntry(QStringLiteral(OMBREL_STAGE_DIR "/Frameworks/libomLibrary.so"));
  EXPECT_FALSE(bridge->ConnectCppAddinToOmbrel(&noEntry, 0));
  omStandInsThrow = true;  // the add-in's first call fails, so it refuses
  EXPECT_FALSE(bridge->ConnectCppAddinToOmbrel(&addin, 0));
  // The refused add-in got as far as its first call, which is recorded even though it fails.
  EXPECT_EQ(omStandInCalls().last(), "omApplication::GetVersion");
}

TEST_F(HostTest, TheRootDyingWithTheApplicationIsNotDeletedTwice)
{
  // Held by pointer so that the application can die while the bridge is still connected to it.
  auto owner = std::make_unique<StandInApplication>();
  bridge->connect(owner.get());
  owner.reset();
  EXPECT_EQ(bridge->getOmApplicationI(), nullptr);
  bridge->disConnect();
  bridge = nullptr;
}

TEST_F(HostTest, EveryClassAnswersThroughItsClientHandle)
{
  bridge->connect(&application);
  // Each class must give three answers: 1 for a normal call, 0 when the wrapper throws and 2 when
  // the wrapper is gone.
  for (int code = 1; code <= 121; ++code) {
    const omObjectType_e type = static_cast<omObjectType_e>(code);
    std::unique_ptr<omObject> wrapper(code == 1 ? nullptr : omMakeStandIn(code));
    omObject* interfaceObject = code == 1 ? bridge->getOmApplicationI() : omGetOmObjectI(type, wrapper.get());
    ASSERT_NE(interfaceObject, nullptr) << code;
    std::unique_ptr<omObject> handle(omGetOmObjectC(type, interfaceObject));
    ASSERT_NE(handle, nullptr) << code;
    EXPECT_EQ(handle->getOmType(), type);

    QString label;
    omStandInCalls().clear();
    EXPECT_EQ(omCallSampleSlot(code, handle.get(), &label), 1) << code;
    EXPECT_EQ(omStandInCalls(), QStringList({label})) << code;

    omStandInsThrow = true;
    EXPECT_EQ(omCallSampleSlot(code, handle.get(), &label), 0) << label.toStdString();
    omStandInsThrow = false;

    // The root's wrapper is the fixture's application, which has to survive until TearDown, so the
    // gone-object step is left out for it.
    if (code == 1)
      continue;
    wrapper.reset();
    EXPECT_EQ(omCallSampleSlot(code, handle.get(), &label), 2) << label.toStdString();
  }
}
}
