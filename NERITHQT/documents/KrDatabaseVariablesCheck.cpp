// The build's check that the kernel's lists of the drawing's variables agree
// with the table of variables: the same names, ids, types and read-only
// marks, in the same order.
#include <kernel/KrDatabaseVariables.h>
#include <kernel/KrKitTypes.h>

#include <kit/DbDate.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <variables/KrSysVars.h>

#include <type_traits>

namespace
{
#define KR_CHECK_DRAWING_ROW(NAME, TYPE, ID, READONLY)                                                  \
  static_assert(KrSysVarId::k##NAME == ID, "id of " #NAME);                                            \
  static_assert(std::is_same<KrSysVarTraits<ID>::Type, TYPE>::value, "type of " #NAME);               \
  static_assert(KrSysVarTraits<ID>::readOnly == READONLY, "read-only mark of " #NAME);
KR_DRAWING_OWN_VARIABLES(KR_CHECK_DRAWING_ROW)
KR_DRAWING_COMPUTED_VARIABLES(KR_CHECK_DRAWING_ROW)
#undef KR_CHECK_DRAWING_ROW

// The ids in the kernel's order, and in the table's.
#define KR_ID_OF(NAME, TYPE, ID, READONLY) ID,
constexpr int kKernelOwn[] = {KR_DRAWING_OWN_VARIABLES(KR_ID_OF)};
constexpr int kKernelComputed[] = {KR_DRAWING_COMPUTED_VARIABLES(KR_ID_OF)};
constexpr int kTableOwn[] = {KR_SYSVARS_DRAWING(KR_ID_OF)};
constexpr int kTableComputed[] = {KR_SYSVARS_COMPUTED(KR_ID_OF)};
#undef KR_ID_OF

template <size_t N, size_t M>
constexpr bool sameIds(const int (&a)[N], const int (&b)[M])
{
  if (N != M)
    return false;
  for (size_t i = 0; i < N; ++i)
    if (a[i] != b[i])
      return false;
  return true;
}
static_assert(sameIds(kKernelOwn, kTableOwn), "the drawing's own variables in the table's order");
static_assert(sameIds(kKernelComputed, kTableComputed), "the computed variables in the table's order");
} // namespace
