// The registration of the program's test utilities with the kernel.
#include <kernel/KrTestUtils.h>

namespace
{
CKrTestUtils* s_pTestUtils = nullptr;
}

void SetKrTestUtils(CKrTestUtils* utils) { s_pTestUtils = utils; }
CKrTestUtils* GetKrTestUtils() { return s_pTestUtils; }
