// The dimension classes this object model finishes: the general view, the
// eight typed dimensions, the style, its manager, the overrides object, the
// nine option groups in both forms, the leader, the tolerance and the sketch
// manager's dimension insertions. A slot left to the generated default base
// that answers 0 fails, apart from the waiting list, which may only shrink.
#include "sketch/omSketchManager_o.h"
#include "dimensions/omDimensionStyleGroups.h"
#include "dimensions/omLeaderTolerance_o.h"
#include "dimensions/omTypedDimensions.h"

#include "omSlotLists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
struct Slot
{
  std::string name;
  bool built;
};

#define OM_CLASS_ROWS(Class, Wrapper)                                                                    \
  {                                                                                                      \
    using W = Wrapper;                                                                                   \
    OM_SLOTS_##Class(OM_ONE_ROW)                                                                         \
  }
#define OM_ONE_ROW(C, N, S) rows.push_back(Slot{std::string(#C "::" #N), omSlotBuilt<C##_u, S>(&W::N)});

// The insertions of dimensions, tolerances and leaders among the sketch manager's slots.
bool isDimensionInsertion(const std::string& name)
{
  for (const char* prefix : {"InsertAngularDimension", "InsertAlignedDimension", "InsertRotatedDimension",
                             "InsertArcLengthDimension", "InsertDiameterDimension", "InsertRadialDimension",
                             "InsertJoggedDimension", "InsertOrdinateDimension", "InsertTolerance", "InsertLeader"})
    if (name.rfind(std::string("omSketchManager::") + prefix, 0) == 0)
      return true;
  return false;
}

std::vector<Slot> allRows()
{
  std::vector<Slot> rows;
  OM_CLASS_ROWS(omGeneralDimension, omGeneralDimensionView_o)
  OM_CLASS_ROWS(omAlignedDimension, omAlignedDimension_o)
  OM_CLASS_ROWS(omAngularDimension, omAngularDimension_o)
  OM_CLASS_ROWS(omArcLengthDimension, omArcLengthDimension_o)
  OM_CLASS_ROWS(omRotatedDimension, omRotatedDimension_o)
  OM_CLASS_ROWS(omDiameterDimension, omDiameterDimension_o)
  OM_CLASS_ROWS(omJoggedDimension, omJoggedDimension_o)
  OM_CLASS_ROWS(omOrdinateDimension, omOrdinateDimension_o)
  OM_CLASS_ROWS(omRadialDimension, omRadialDimension_o)
  OM_CLASS_ROWS(omDimensionStyle, omDimensionStyle_o)
  OM_CLASS_ROWS(omDimensionStyleManager, omDimensionStyleManager_o)
  OM_CLASS_ROWS(omDimensionStyleUserData, omDimensionStyleUserData_o)
  OM_CLASS_ROWS(omLeader, omLeader_o)
  OM_CLASS_ROWS(omTolerance, omTolerance_o)
#define OM_GROUP_ROWS(Name)                                                   \
  OM_CLASS_ROWS(omDimensionStyle##Name, omDimensionStyle##Name##_o)           \
  OM_CLASS_ROWS(omDimensionStyle##Name, omDimensionStyleUserData##Name##_o)
  OM_GROUP_ROWS(AngularDimensionOptions)
  OM_GROUP_ROWS(ArrowsOptions)
  OM_GROUP_ROWS(DualDimensionOptions)
  OM_GROUP_ROWS(LinearDimensionOptions)
  OM_GROUP_ROWS(RadialDiameterDimensionOptions)
  OM_GROUP_ROWS(FitOptions)
  OM_GROUP_ROWS(LineOptions)
  OM_GROUP_ROWS(TextOptions)
  OM_GROUP_ROWS(ToleranceOptions)
#undef OM_GROUP_ROWS
  std::vector<Slot> sketch;
  {
    using W = omSketchManager_o;
#define OM_SKETCH_ROW(C, N, S) sketch.push_back(Slot{std::string(#C "::" #N), omSlotBuilt<C##_u, S>(&W::N)});
    OM_SLOTS_omSketchManager(OM_SKETCH_ROW)
#undef OM_SKETCH_ROW
  }
  for (const Slot& slot : sketch)
    if (isDimensionInsertion(slot.name))
      rows.push_back(slot);
  return rows;
}

// Operations that wait for a class another part of the object model builds
// (none now). The list may only shrink.
const std::set<std::string> kWaiting = {};

TEST(DimensionClasses, EveryOperationIsTheWrappersOwn)
{
  std::vector<std::string> unbuilt, builtWhileWaiting;
  for (const Slot& slot : allRows())
  {
    const bool waiting = kWaiting.count(slot.name) != 0;
    if (!slot.built && !waiting)
      unbuilt.push_back(slot.name);
    if (slot.built && waiting)
      builtWhileWaiting.push_back(slot.name);
  }
  EXPECT_TRUE(unbuilt.empty()) << unbuilt.size() << " left to the default base: " << ::testing::PrintToString(unbuilt);
  EXPECT_TRUE(builtWhileWaiting.empty()) << "built, take them off the waiting list: "
                                         << ::testing::PrintToString(builtWhileWaiting);
}
} // namespace
