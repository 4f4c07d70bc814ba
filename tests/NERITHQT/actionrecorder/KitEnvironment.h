// The drawing kit started once for the test program (command stack, editor,
// class registry); no hub, so ACTPATH reads as empty.
#pragma once

#include <kit/RxSystemServices.h>
#include <kit/EdCommand.h>

#include <gtest/gtest.h>

namespace recorder_test
{
class KitEnvironment : public ::testing::Environment
{
public:
  void SetUp() override { odInitialize(nullptr); }
  void TearDown() override { odUninitialize(); }
};

// A command of its own group, with the flags a test gives it.
class TestCommand : public OdEdCommand
{
public:
  TestCommand(const wchar_t* name, OdUInt32 flags = 0) : m_name(name), m_flags(flags) {}
  OdString groupName() const override { return L"RECORDER_TESTS"; }
  OdString globalName() const override { return m_name; }
  OdUInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext*) override {}

private:
  OdString m_name;
  OdUInt32 m_flags;
};
} // namespace recorder_test
