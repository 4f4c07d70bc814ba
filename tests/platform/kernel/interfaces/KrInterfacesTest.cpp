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
