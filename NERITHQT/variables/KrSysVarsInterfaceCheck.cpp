// The build stops when the kernel's list of application-level variables or
// the kit's list of its host variables disagrees with the variable table:
// same ids in the same order, same names, same value types.
#include "variables/KrSysVars.h"

#include <kernel/KrHostAppVariables.h>

#include <kit/DbHostAppServices.h>

#include <type_traits>

namespace
{
#define KR_ID_OF(NAME, TYPE, ID, ...) ID,
constexpr int kKernelIds[] = {KR_HOST_APP_VARIABLES(KR_ID_OF)};
constexpr int kTableAppIds[] = {KR_SYSVARS_APP(KR_ID_OF)};
constexpr int kTableKitIds[] = {KR_SYSVARS_KIT(KR_ID_OF)};
#undef KR_ID_OF

template <int N, int M>
constexpr bool sameIds(const int (&a)[N], const int (&b)[M])
{
  if (N != M)
    return false;
  for (int i = 0; i < N; ++i)
    if (a[i] != b[i])
      return false;
  return true;
}
static_assert(sameIds(kKernelIds, kTableAppIds), "KR_HOST_APP_VARIABLES and the table's app rows differ in ids or order");

#define KR_CHECK_KERNEL_ROW(NAME, TYPE, ID)                                                   \
  static_assert(KrSysVarId::k##NAME == ID, "kernel id of " #NAME " differs from the table");  \
  static_assert(std::is_same<TYPE, KrSysVarTraits<ID>::Type>::value, "kernel type of " #NAME " differs from the table");
KR_HOST_APP_VARIABLES(KR_CHECK_KERNEL_ROW)
#undef KR_CHECK_KERNEL_ROW

// The kit's list is in id order from 4547 on.
static_assert(OdDbHostAppVar::kCount == sizeof(kTableKitIds) / sizeof(int), "the kit defines another number of host variables");
#define KR_CHECK_KIT_ROW(NAME, KIND, ...)                                                                      \
  static_assert(KrSysVarId::k##NAME == 4547 + OdDbHostAppVar::k##NAME, "kit position of " #NAME " differs from the table"); \
  static_assert(std::is_same<ODDB_HAV_T_##KIND, KrSysVarTraits<KrSysVarId::k##NAME>::Type>::value,                \
                "kit type of " #NAME " differs from the table");
ODDB_HOST_APP_VARS(KR_CHECK_KIT_ROW, KR_CHECK_KIT_ROW)
#undef KR_CHECK_KIT_ROW
}
