#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrApplications.h>
#include <kernel/KrAuditInfo.h>
#include <kernel/KrCIP.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIO.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrNetworkAccessManager.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>
#include <kernel/KrUserIO.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

// Every interface header is included above, so that each compiles on its own
// terms. The ZPT list elements are a binary contract with separately
// compiled add-ins: the char form is packed on two-byte boundaries, the wide
// form keeps the natural alignment.
static_assert(offsetof(zpt_resbufA, type) == sizeof(void*), "char element: type after the link");
static_assert(offsetof(zpt_resbufA, value) == sizeof(void*) + sizeof(short), "char element: packed value");
static_assert(sizeof(zpt_u_valA) == 3 * sizeof(double), "char value: the point is the largest member");
static_assert(offsetof(zpt_u_valA, rvBinary) == 0 && sizeof(short) + sizeof(char*) == 10,
              "char chunk: length directly followed by the pointer");
static_assert(offsetof(zpt_resbufW, value) == 2 * sizeof(void*), "wide element: aligned value");
static_assert(sizeof(zpt_u_valW) == 3 * sizeof(double), "wide value: the point is the largest member");
static_assert(sizeof(zpt_name) == 16 && sizeof(zpt_point) == 24 && sizeof(zpt_matrix) == 128, "ZPT value types");
static_assert(sizeof(CKrExpressionParserData) == 13, "thirteen one-byte parser flags");

// The application's drawing, host services and audit report are the kit's.
static_assert(std::is_base_of<OdDbDatabase, CKrDatabase>::value, "the application's drawing is a kit database");
static_assert(std::is_base_of<OdDbHostAppServices, CKrHostAppServices>::value,
              "the application's host services are the kit's");
static_assert(std::is_base_of<OdDbAuditInfo, CKrAuditInfo>::value, "the application's audit report is the kit's");

namespace
{
class LinesAuditInfo : public CKrAuditInfo
{
public:
  std::vector<std::string> lines;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(name.toUtf8() + "|" + value.toUtf8() + "|" + validation.toUtf8() + "|" + defaultValue.toUtf8());
  }
  void printInfo(const OdString& info) override { lines.push_back(info.toUtf8()); }
};
}

TEST(KrInterfaces, TheKitsAuditFindingsReachTheApplicationsReport)
{
  LinesAuditInfo info;
  OdDbAuditInfo& kit = info;
  kit.reportError(OdDbObjectId(), L"AcDbLine", L"bad", L"checked", L"good", true);
  kit.printInfo(L"done");
  ASSERT_EQ(info.lines.size(), 2u);
  EXPECT_NE(info.lines[0].find("|bad|checked|good"), std::string::npos) << info.lines[0];
  EXPECT_EQ(info.lines[1], "done");
  EXPECT_EQ(kit.numErrors(), 1);
  EXPECT_EQ(kit.numFixes(), 1);
}

TEST(KrInterfaces, PackedCharChunkKeepsLengthAndPointerTogether)
{
  zpt_resbufA item{};
  char byte = 7;
  item.value.rvBinary.length = 1;
  item.value.rvBinary.data = &byte;
  const char* base = reinterpret_cast<const char*>(&item.value);
  EXPECT_EQ(reinterpret_cast<const char*>(&item.value.rvBinary.data) - base, 2);
  EXPECT_EQ(item.value.rvBinary.data[0], 7);
}
