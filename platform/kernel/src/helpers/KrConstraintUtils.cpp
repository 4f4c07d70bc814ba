/*
 * Keeps one process-wide pointer, null until set, without taking ownership.
 */
#include <kernel/KrConstraintUtils.h>

namespace
{
CKrConstraintUtils* g_pConstraintUtils = nullptr;
}

void SetConstraintUtils(CKrConstraintUtils* pUtils) { g_pConstraintUtils = pUtils; }
CKrConstraintUtils* GetConstraintUtils() { return g_pConstraintUtils; }
