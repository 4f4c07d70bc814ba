// Helpers of the host-services tests: services that record what the kit asks
// of them, and a temporary folder that is the current folder while it lives.
#pragma once

#include "../values/ErrorCode.h"

#include <kit/DbHostAppServices.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

inline std::string narrow(const OdString& s) { return s.toUtf8(); }

// A meter that counts the calls it gets.
struct CountingMeter : OdDbHostAppProgressMeter
{
  int starts = 0, stops = 0, steps = 0, limit = -1;
  OdString text;
  void start(const OdString& displayString) override { ++starts; text = displayString; }
  void stop() override { ++stops; }
  void meterProgress() override { ++steps; }
  void setLimit(int max) override { limit = max; }
};

// Undo controller that counts its records and keeps them in memory.
class CountingUndoController : public OdDbUndoController
{
public:
  int pushes = 0;
  void pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options) override
  {
    ++pushes;
    m_inner->pushData(pStream, length, options);
  }
  bool hasData() const override { return m_inner->hasData(); }
  OdUInt32 popData(OdStreamBuf* pStream) override { return m_inner->popData(pStream); }
  OdRxIteratorPtr newRecordStackIterator() const override { return m_inner->newRecordStackIterator(); }
  void clearData() override { m_inner->clearData(); }

private:
  OdDbUndoControllerPtr m_inner = OdDbMemoryUndoController::createObject();
};

// Host services that keep one meter (as hosts do), hand out counting undo
// controllers and keep the warnings they get.
class RecordingServices : public OdDbHostAppServices
{
public:
  CountingMeter meter;
  int meterReleases = 0;
  std::vector<OdSmartPtr<CountingUndoController>> controllers;
  std::vector<std::string> warnings;

  OdDbHostAppProgressMeter* newProgressMeter() override { return &meter; }
  void releaseProgressMeter(OdDbHostAppProgressMeter*) override { ++meterReleases; }
  OdDbUndoControllerPtr newUndoController() override
  {
    controllers.push_back(OdRxObjectImpl<CountingUndoController>::createObject());
    return OdDbUndoControllerPtr(controllers.back().get());
  }
  void warning(const char*, const OdString& message) override { warnings.push_back(narrow(message)); }
  using OdDbHostAppServices::warning;
};

inline OdSmartPtr<RecordingServices> newRecordingServices()
{
  return OdRxObjectImpl<RecordingServices>::createObject();
}

// A fresh folder under the system's temporary folder, the current folder
// while the fixture lives; removed with everything in it afterwards.
class TempFolderTest : public ::testing::Test
{
protected:
  std::filesystem::path root;
  std::filesystem::path previous;

  void SetUp() override
  {
    namespace fs = std::filesystem;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / (std::string("kit-host-") + info->test_suite_name() + "-" + info->name() +
                                        "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    previous = fs::current_path();
    fs::current_path(root);
  }
  void TearDown() override
  {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(root, ec);
  }
  // Writes a small file (folders made as needed); returns its full path.
  std::filesystem::path makeFile(const std::string& relative, const std::string& content = "x")
  {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr) << path;
    if (f)
    {
      std::fwrite(content.data(), 1, content.size(), f);
      std::fclose(f);
    }
    return path;
  }
  OdString text(const std::filesystem::path& path) const { return OdString::fromUtf8(path.u8string()); }
};

// The name an OdError_InvalidSysvarValue that the call raises carries; empty when none is raised.
template <class F>
OdString refusal(F&& f)
{
  try
  {
    f();
  }
  catch (const OdError_InvalidSysvarValue& e)
  {
    return e.name();
  }
  return OdString();
}
