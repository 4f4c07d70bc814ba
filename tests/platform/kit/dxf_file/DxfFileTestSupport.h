// Helpers of the drawing-file tests: reading and writing drawings in
// memory, the independent checker's report, running programs.
#pragma once

#include <kit/DbAuditInfo.h>
#include <kit/DbDatabase.h>
#include <kit/DxfGroupReader.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dxffile
{
// Starts the kit once, with the code-page tables of the staged module.
class KitEnvironment : public ::testing::Environment
{
public:
  void SetUp() override;
};

// A memory stream holding the bytes (with a file name for messages).
OdStreamBufPtr memoryStream(const std::string& bytes, const OdString& name = OdString());
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Reads a drawing; with pAudit it is recovered.
OdDbDatabasePtr readDrawing(const std::string& bytes, OdDbAuditInfo* pAudit = nullptr,
                            const OdString& name = OdString(L"test.dxf"));
// Reads a file the way the converter does: recovering when the reader asks for it.
OdDbDatabasePtr readFileRecovering(const std::string& path, int* pRepairs = nullptr);
// The drawing written in the kind and version.
std::string writeDrawing(OdDbDatabase* pDb, OdDb::DwgVersion version = OdDb::vAC32, bool binary = false);
// "AC1015" ... for the version the drawing was read in.
std::string odDxfVersionOf(OdDbDatabase* pDb);

// The groups of DXF bytes; reals compared within a relative 1e-9.
std::vector<OdDxfGroup> groupsOf(const std::string& bytes);
::testing::AssertionResult sameGroups(const std::string& a, const std::string& b);

// What a drawing holds, as the independent checker reports it.
struct Summary
{
  std::map<std::string, std::map<std::string, int>> layouts; // layout -> type -> count
  std::map<std::string, std::map<std::string, int>> blocks;  // other blocks
  std::vector<std::string> layers;                            // upper case, sorted
  int auditErrors = 0;
  std::string error; // the checker could not read it
};
Summary summaryOf(OdDbDatabase* pDb);

// The checker (/work/shared/tools/dxf-check, or OMBREL_SHARED_DIR/tools).
std::string checkerPath();
bool haveChecker();
// Runs the checker on one or two files: its summaries and exit status.
std::vector<Summary> runChecker(const std::vector<std::string>& files, int& status);

// Runs a command line; its exit status, standard output and standard error.
int run(const std::string& command, std::string& out, std::string& err);
std::string tempDir();
}
