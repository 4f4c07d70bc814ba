// The classes the object model finishes: every operation of each is its
// wrapper's own, none is left to the generated default base that answers 0.
// The slot lists come from the class table, so a slot added there and not
// built here fails the test.
#include "app/omApplication_o.h"
#include "document/omDocument_o.h"
#include "values/omValueObjects.h"

#include "omSlotLists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
struct Slot
{
  const char* name;
  bool built;
};

#define OM_DOCUMENT_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omDocument_o::N)},
#define OM_APPLICATION_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omApplication_o::N)},
#define OM_COLOR_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omColor_o::N)},
#define OM_TRANSPARENCY_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&omTransparency_o::N)},

const Slot kSlots[] = {
    OM_SLOTS_omDocument(OM_DOCUMENT_ROW)
    OM_SLOTS_omApplication(OM_APPLICATION_ROW)
    OM_SLOTS_omColor(OM_COLOR_ROW)
    OM_SLOTS_omTransparency(OM_TRANSPARENCY_ROW)
};

// Operations that hand out objects of classes not built yet: each answers 0
// through the default base until its class comes. The list may only shrink.
const std::set<std::string> kWaiting = {};

TEST(FinishedClasses, EveryOperationIsTheWrappersOwn)
{
  std::vector<std::string> unbuilt, builtWhileWaiting;
  for (const Slot& slot : kSlots)
  {
    const bool waiting = kWaiting.count(slot.name) != 0;
    if (!slot.built && !waiting)
      unbuilt.push_back(slot.name);
    if (slot.built && waiting)
      builtWhileWaiting.push_back(slot.name);
  }
  EXPECT_TRUE(unbuilt.empty()) << "left to the default base: " << ::testing::PrintToString(unbuilt);
  EXPECT_TRUE(builtWhileWaiting.empty()) << "built, take them off the waiting list: "
                                         << ::testing::PrintToString(builtWhileWaiting);
}
} // namespace
